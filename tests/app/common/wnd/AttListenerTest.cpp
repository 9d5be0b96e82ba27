// The role-attribute listeners the older panels register: the delete the window stack makes
// for every window it takes off, the label and function notices, and the role template's
// formulas over its own rows in a copy of the sample database.
#include "WndEnv.h"
#include "app/common/g_global.h"
#include "app/control/roleAttConTrol.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "platform/db/Database.h"
#include "platform/ui/Widget.h"

using namespace wndtest;

namespace {

// The template role, as a panel's tests set it.
class FakeRole : public roleAttSource {
  public:
    // Both maps start empty, and a missing id reads as nullopt or as an empty Value, so a test
    // that stores nothing exercises the defaults.
    std::map<int64_t, AttValue> atts;
    std::map<int64_t, Value> base;
    std::optional<AttValue> getRoleAttValue(int64_t id) const override {
        const auto it = atts.find(id);
        if (it == atts.end()) return std::nullopt;
        return it->second;
    }
    Value getRoleBaseInfoTbMsg(int64_t id) const override {
        const auto it = base.find(id);
        return it == base.end() ? Value() : it->second;
    }
};

}  // namespace

// Gives each test its own writable copy of the sample database, the config modules loaded from it,
// a fresh role template and an empty FakeRole behind g_roleMsg.
class AttListenerTest : public WndEnv {
  protected:
    void SetUp() override {
        WndEnv::SetUp();
        // The template's rows beside the sample tables.
        const auto dir = writable / "cfg" / "dbfile";
        std::filesystem::create_directories(dir);
        // The script below alters and drops tables, so it has to work on a copy; the built
        // database is shared with other tests.
        std::filesystem::copy_file(std::string(GAME_BINARY_DIR) + "/dbfile/game.db", dir / "game.db");
        pf::Database db;
        ASSERT_TRUE(db.openReadWrite((dir / "game.db").string(), false));
        // The three isDanwen values drive the label test: 1 for key 4, 2 for key 5 and 0 for the
        // rest. The two role rows differ in every column, so a formula that reads the wrong row or
        // column shows up in its result.
        ASSERT_TRUE(db.execScript(R"sql(
            ALTER TABLE att_D ADD COLUMN isDanwen INTEGER;
            UPDATE att_D SET isDanwen = 0;
            UPDATE att_D SET isDanwen = 1 WHERE key = 4;
            UPDATE att_D SET isDanwen = 2 WHERE key = 5;
            CREATE TABLE roleJinJieLev_D (key INTEGER, name TEXT, nType INTEGER);
            INSERT INTO roleJinJieLev_D VALUES (1, '初醒', 2), (2, '天选', 9);
            DROP TABLE role_D;
            CREATE TABLE role_D (key INTEGER, name TEXT, icon TEXT, nSort INTEGER, nSortMax INTEGER);
            INSERT INTO role_D VALUES (90000001, '剑客', 'role_1', 30, 45), (90000002, '刀客', 'role_2', 20, 25);
        )sql"));
        // The writing connection is closed before the config modules open the same file.
        db.close();
        // Lookups now go to the copy. The cache is purged as well, since a path resolved earlier
        // would otherwise still lead to the old file.
        pf::fileUtils().setSearchPaths({(writable / "cfg").string() + "/"});
        pf::fileUtils().purgeCachedEntries();
        for (const char* m : {"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        g_cfgMsg->loadAllDb();
        // This table exists only in the altered copy, so finding its row proves that the copy was
        // the one loaded.
        ASSERT_TRUE(getCfgMsg("roleJinJieLev_D", 1).isTable());
        roleLev = 99;  // above every window's level gate
        ASSERT_EQ(pf::loadModule("app.control.roleAttConTrol"), pf::LoadResult::Loaded);
        ASSERT_TRUE(g_roleAttConTrol);
        // g_roleMsg owns the fake, and role is a plain pointer for filling it in. It is valid
        // until TearDown resets g_roleMsg.
        auto fake = std::make_unique<FakeRole>();
        role = fake.get();
        g_roleMsg = std::move(fake);
    }
    void TearDown() override {
        g_roleMsg.reset();
        g_roleAttConTrol.reset();
        WndEnv::TearDown();
    }
    static roleAttConTrol::Label label(const std::string& text) {
        auto t = std::make_shared<pf::ui::TextWidget>(pf::ui::WidgetType::Text);
        t->setText(text);
        return t;
    }

    FakeRole* role = nullptr;
};

TEST_F(AttListenerTest, ClosingWindowsDropsExactlyTheirLabelsAndNeverFails) {
    auto& c = *g_roleAttConTrol;
    g_WndMgr->openWnd("MainScene");
    g_WndMgr->showWnd("b_shop");
    g_WndMgr->closeWnd("b_shop");  // nothing registered: nothing happens, nothing fails
    EXPECT_EQ(c.labelCount(), 0u);

    g_WndMgr->showWnd("b_shop");
    g_WndMgr->showWnd("b_mail");
    // Two windows with two attributes each give 4 labels, so a delete that matched by attribute
    // alone, or took too much, would change the wrong counts.
    for (const char* wnd : {"b_shop", "b_mail"})
        for (int64_t att : {1, 17}) c.registerAttLisener(att, wnd, label("{number=0}"));
    ASSERT_EQ(c.labelCount(), 4u);
    // An id under which nothing was registered must leave all 4 labels in place.
    c.delRegisterAttLisener("C");
    EXPECT_EQ(c.labelCount(), 4u);

    g_WndMgr->closeWnd("b_mail");  // the stack's pop step passes the id
    EXPECT_EQ(c.labelCount(1, "b_mail") + c.labelCount(17, "b_mail"), 0u);
    EXPECT_EQ(c.labelCount(1, "b_shop"), 1u);
    EXPECT_EQ(c.labelCount(17, "b_shop"), 1u);
    // Opening a window already on the stack pops it and everything above it.
    g_WndMgr->showWnd("b_mail");
    // Closing b_mail dropped its labels, so it needs a new one here for the next pop to have
    // something to remove.
    c.registerAttLisener(1, "b_mail", label("{number=0}"));
    g_WndMgr->openWnd("b_shop");
    EXPECT_EQ(c.labelCount(1, "b_mail"), 0u);
}

TEST_F(AttListenerTest, LabelsTakeTheValueAtRegistrationOnlyByTheirKind) {
    auto& c = *g_roleAttConTrol;
    // The number and the short text are chosen to differ, so each label shows which of the two it
    // was given: 1234.9 against "1.2K", 880.6 against "880".
    role->atts[4] = {1234.9, "1.2K"};
    role->atts[6] = {880.6, "880"};
    role->atts[17] = {125.7, "125"};
    role->atts[5] = {50, "50"};
    auto attack = label("攻击{number=0}");
    auto health = label("生命{number=0}");
    // Attribute 17 fills two places: 125.7 is floored to 125, and the second place shows a
    // hundredth of that, 1.25.
    auto speed = label("{number=0}({number1=0})");
    auto armour = label("护甲{number=0}");
    c.registerAttLisener(4, "b_shop", attack);   // isDanwen 1: the short text
    c.registerAttLisener(6, "b_shop", health);   // 0: the value, floored
    c.registerAttLisener(17, "b_shop", speed);   // 0 and 17: the speed form too
    c.registerAttLisener(5, "b_shop", armour);   // 2: left as it was
    EXPECT_EQ(attack->text(), "攻击1.2K");
    EXPECT_EQ(health->text(), "生命880");
    EXPECT_EQ(speed->text(), "125(1.25)");
    EXPECT_EQ(armour->text(), "护甲{number=0}");

    // The stored value changes only after registration. The notice leaves the text at 880, and the
    // label moves on only when setAttItemByChangeNumber is handed the new value, 77.
    role->atts[6] = {999, "999"};
    c.attItemByChangeNumber(6);
    EXPECT_EQ(health->text(), "生命880") << "a notice rewrites no label";
    c.setAttItemByChangeNumber(6, health, 77, "77");
    EXPECT_EQ(health->text(), "生命77");
}

TEST_F(AttListenerTest, LabelNoticesPassToTheDependentAttributes) {
    auto& c = *g_roleAttConTrol;
    // A notice goes on from an attribute only if that one has a label. 14 has none here, so it is
    // recorded in the path but leads no further; in the same way 7 and 1 below give a path of one
    // entry.
    for (int64_t att : {4, 15, 12}) c.registerAttLisener(att, "b_shop", label("{number=0}"));
    c.attItemByChangeNumber(4);
    EXPECT_EQ(c.lastNoticePath(), (std::vector<int64_t>{4, 15, 12, 14}));
    c.attItemByChangeNumber(7);
    EXPECT_EQ(c.lastNoticePath(), (std::vector<int64_t>{7}));
    c.registerAttLisener(7, "b_shop", label("{number=0}"));
    c.attItemByChangeNumber(7);
    EXPECT_EQ(c.lastNoticePath(), (std::vector<int64_t>{7})) << "7 has no dependents";
    c.attItemByChangeNumber(1);  // no label under 1: its dependents hear nothing
    EXPECT_EQ(c.lastNoticePath(), (std::vector<int64_t>{1}));
}

TEST_F(AttListenerTest, FunctionNoticesReachOnlyOpenWindows) {
    auto& c = *g_roleAttConTrol;
    std::vector<int64_t> heard;
    // The function is filed under both the attribute and the window: attribute 5 decides which
    // notice reaches it, b_mail decides whether it may run at that moment.
    c.registerAttLisenerFunc(5, "b_mail", [&](int64_t att) { heard.push_back(att); });
    EXPECT_TRUE(heard.empty()) << "registering calls nothing";
    c.attFuncmByChangeNumber(5);
    EXPECT_TRUE(heard.empty()) << "b_mail is not open";
    g_WndMgr->openWnd("MainScene");
    g_WndMgr->showWnd("b_mail");
    c.attFuncmByChangeNumber(5);
    // Nothing is registered under 6, so this notice adds no second entry to heard.
    c.attFuncmByChangeNumber(6);
    EXPECT_EQ(heard, (std::vector<int64_t>{5}));
    // Unlike labels, functions outlive the close. They are skipped while the window is shut and
    // run again once it is back, without a new registration.
    g_WndMgr->closeWnd("b_mail");
    c.attFuncmByChangeNumber(5);
    EXPECT_EQ(heard.size(), 1u);
    g_WndMgr->showWnd("b_mail");
    c.attFuncmByChangeNumber(5);
    EXPECT_EQ(heard.size(), 2u) << "the close keeps the window's functions";
}

TEST_F(AttListenerTest, TemplateFormulas) {
    auto& c = *g_roleAttConTrol;
    const double addMaxLev = tbGameConst::addMaxLev;
    // Nothing stored: the defaults.
    EXPECT_EQ(c.getRoleNeedExp(), 0);
    EXPECT_EQ(c.getRoleMaxJinHua(), tbGameConst::baseMaxJinjie);
    EXPECT_EQ(c.getMaxLev(), addMaxLev);
    EXPECT_EQ(c.getZizhi(), 30);
    EXPECT_EQ(std::get<0>(c.getBossName()), "剑客");
    EXPECT_EQ(std::get<3>(c.getBossName()), 1);

    role->atts[RoleAttMsg::level] = {10, "10"};
    EXPECT_EQ(c.getRoleNeedExp(), 1100);
    // An explicit argument n gives (n + 1) * addMaxLev, so 0 gives one step and 2 gives three.
    EXPECT_EQ(c.getMaxLev(0), addMaxLev);
    EXPECT_EQ(c.getMaxLev(2), 3 * addMaxLev);
    role->atts[RoleAttMsg::zhuansheng] = {2, "2"};
    // Each zhuansheng raises the cap by addJinjie, here by two steps above the base.
    // mathZuansNeedLev then builds on that raised cap.
    EXPECT_EQ(c.getRoleMaxJinHua(), tbGameConst::baseMaxJinjie + 2 * tbGameConst::addJinjie);
    EXPECT_EQ(c.mathZuansNeedLev(), (c.getRoleMaxJinHua() + 1) * addMaxLev);

    // The jinhua value picks the row of roleJinJieLev_D: row 1 puts "初醒" before the role name and
    // its nType 2 becomes the colour level. Row 2, used at the end, has nType 9.
    role->atts[RoleAttMsg::jinhua] = {1, "1"};
    role->atts[RoleAttMsg::zizhi] = {4, "4"};
    role->base[tbRoleBaseID::BOSSID] = Value(90000002);
    role->base[tbRoleBaseID::BOSSIDBianyi] = Value(1);
    // The 25 matches nSortMax of role 90000002, not its nSort of 20; the stored zizhi of 4 is
    // added on top.
    EXPECT_EQ(c.getZizhi(), 25 + 1 * tbGameConst::addzizhi + 4);
    const auto [name, colour, icon, level] = c.getBossName();
    EXPECT_EQ(name, "初醒·刀客");
    EXPECT_EQ(icon, "role_2");
    EXPECT_EQ(level, 2);
    EXPECT_EQ(colour, G_tb_TextColor.get(2).value_or(-1));
    role->atts[RoleAttMsg::jinhua] = {2, "2"};
    EXPECT_EQ(std::get<3>(c.getBossName()), 7) << "colour level 9 is capped at 7";
}

TEST_F(AttListenerTest, FloorNameOfTheCurrentMap) {
    g_baseMsg = std::make_unique<baseMsg>();
    // The expected names come from the table, so the test holds when the sample data renames a
    // map.
    const std::string map1 = getCfgMsg("map_D", 1, "name").toString();
    const std::string map2 = getCfgMsg("map_D", 2, "name").toString();
    ASSERT_FALSE(map2.empty());
    // With nothing stored the result falls back to map 1 and floor 1.
    EXPECT_EQ(g_roleAttConTrol->getFubenName(), std::make_pair(map1 + "[1]层", map1));
    g_baseMsg->setOtherValue(Value("mapType"), 2);
    // Floors are kept per map. Map 1 has 7 and map 2 has 3, so "[3]" shows that the entry of the
    // current map was read.
    Value floors = Value::table();
    floors.set(1, 7);
    floors.set(2, 3);
    Value rec = Value::table();
    rec.set("id", "fubenCurLev");
    rec.set("value", floors);
    g_baseMsg->setTbIntegerByID(Value("fubenCurLev"), rec);
    EXPECT_EQ(g_roleAttConTrol->getFubenName(), std::make_pair(map2 + "[3]层", map2));
}
