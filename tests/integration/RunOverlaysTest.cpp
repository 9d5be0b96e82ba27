// The run's overlays over the sample scenario: the tower-buff pick and its single ask, the
// line-up services with their free task, the class materials and the class-change panel,
// the vortex, the task strip and popup, the herb-picking realm (its picture in docs/ comes
// from AnOpenedEventCollapsesIntoTheRealm: RUN_OVERLAYS_PNG=docs/run-overlays.png) and the
// legacy column screen.
#include <algorithm>
#include <cstdlib>

#include "SampleEnv.h"
#include "app/common/cfgMsg.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/serverContorl/svResponseFuben.h"
#include "app/views/B_WorldMap.h"
#include "app/views/B_mapFuben.h"
#include "app/views/B_mapFuben2.h"
#include "app/views/B_mijing.h"
#include "app/views/panle/b_fubenRwPanle.h"
#include "app/views/panle/newGuideWnd.h"
#include "app/views/panle/quedingItem.h"
#include "app/views/wndPanle/b_storyMap.h"
#ifdef GAME_HAVE_DESKTOP
#include "PngSize.h"
#include "platform/desktop/Desktop.h"
#endif
#include "public/define/define.h"

namespace {

class RunOverlays : public SampleLogin {
  protected:
    void SetUp() override {
        SampleLogin::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(loginToHub());
        ASSERT_TRUE(skipTutorial());
        ASSERT_TRUE(tapTab(2));
        ASSERT_TRUE(pump([] { return g_WndMgr->getTopWndID() == std::optional<std::string>("B_WorldMap"); }));
        ASSERT_TRUE(skipTutorial());  // the world map's own tutorial group
        ASSERT_TRUE(tapIn("B_WorldMap", "mapPanle0/node1"));
        ASSERT_TRUE(tapIn("B_WorldMap", "mapDecPanle/btnBat"));
        ASSERT_TRUE(pump([] { return g_WndMgr->getTopWndID() == std::optional<std::string>("B_mapFuben2"); }));
        run = std::dynamic_pointer_cast<B_mapFuben2>(g_WndMgr->getWnd("B_mapFuben2"));
        ASSERT_TRUE(run);
        // The first opening of map 1 shows its chapter card; a touch takes it away.
        if (g_b_storyMap && g_b_storyMap->view()) ASSERT_TRUE(testsupport::tapIn(g_b_storyMap->view(), "touchBg"));
        // The run came without a tower-buff offer: the opening asked for one, whose answer
        // opened the pick over the field. Its close returns to the field.
        pickOpenedOnEntry = pump([this] { return pageOf("", "c5") == 5; });
        ASSERT_TRUE(pickOpenedOnEntry);
        press("xmTaPanle/item1/btnClosd");
        ASSERT_EQ(pageOf("", "c5"), 0);
        tips.clear();
    }
    bool pickOpenedOnEntry = false;
    size_t fuben(int nType) const { return sampleCount("request_geFubenMsg", nType); }
    Value lastFuben(int nType) const {
        Value last;
        for (const auto& m : sample->received("request_geFubenMsg"))
            if (m.record.get("nType").asNumber(-999) == nType) last = m.record;
        return last;
    }
    void press(const std::string& path) { EXPECT_TRUE(testsupport::tapIn(run->rootLayout, path)); }
    std::string textOf(const std::string& path) const {
        auto w = run->rootLayout->getChildByPath(path);
        return w ? w->text() : "<none>";
    }
    int pageOf(const std::string& path, const std::string& c) const {
        auto w = path.empty() ? run->rootLayout : run->rootLayout->getChildByPath(path);
        auto com = w ? w->asCom() : nullptr;
        auto ctrl = com ? com->getController(c) : nullptr;
        return ctrl ? ctrl->selectedIndex() : -1;
    }
    void answer(Value record) { response_geFubenMsg(record); }
    static Value name(const char* table, const Value& key) { return getCfgMsg(Value(table), key).get(Value("name")); }
    bool tipped(const std::string& t) const { return std::find(tips.begin(), tips.end(), t) != tips.end(); }
    std::shared_ptr<B_mapFuben2> run;
};

}  // namespace

TEST_F(RunOverlays, TowerBuffPickAsksOnceAndMarksTheChoice) {
    // The opening asked once (SetUp); the field's button shows the pick again.
    EXPECT_TRUE(pickOpenedOnEntry);
    EXPECT_EQ(fuben(14), 1u);
    press("btnXmTa");
    EXPECT_EQ(pageOf("", "c5"), 5);
    // Buff 1 on slot 1 names the slot hero's second class; buff 2 names its slot.
    const Value cls2 = getCfgMsg(Value("role_D"), Value(90000001)).get(Value("zuanzhi2"));
    EXPECT_EQ(textOf("xmTaPanle/item1/textDec"), "1号位英雄的转职方向将是" + name("roleType_D", cls2).asString());
    EXPECT_EQ(textOf("xmTaPanle/item2/textDec"), "2号位英雄转职需要更多职业材料");
    EXPECT_EQ(textOf("xmTaPanle/item3/title"), "凝滞");
    EXPECT_EQ(textOf("xmTaPanle/item2/heroName"), name("role_D", Value(90000002)).asString());
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(pageOf("xmTaPanle/item" + std::to_string(s), "c1"), 0) << s;

    // A second press with the offer held asks nothing; the item's close returns to the field.
    press("xmTaPanle/item1/btnClosd");
    EXPECT_EQ(pageOf("", "c5"), 0);
    press("btnXmTa");
    settle(30);
    EXPECT_EQ(fuben(14), 1u);

    // An answer 14 without an offer redraws without asking again.
    g_fubenMsg->setfubenTbKey(Value("xmTaInfo"), Value());
    answer(Value::object({{"status", 1}, {"nType", 14}}));
    settle(60);
    EXPECT_EQ(fuben(14), 1u);
    EXPECT_EQ(pageOf("", "c5"), 5);

    // Choosing sends the slot; the answer marks the chosen and the other offers.
    answer(Value::object({{"status", 1}, {"nType", 14}, {"tbfubenInfo", Value::object({{"xmTaInfo",
        Value::array({Value::object({{"value1", 1}}), Value::object({{"value1", 2}}), Value::object({{"value1", 6}})})}})}}));
    press("xmTaPanle/item1/btn");
    ASSERT_TRUE(pump([this] { return fuben(13) == 1; }));
    EXPECT_EQ(lastFuben(13).get(Value("id")).asNumber(0), 1);
    ASSERT_TRUE(pump([this] { return tipped("你选择了：职业启示"); }));
    EXPECT_EQ(pageOf("xmTaPanle/item1", "c1"), 1);
    EXPECT_EQ(pageOf("xmTaPanle/item2", "c1"), 2);
    EXPECT_EQ(pageOf("xmTaPanle/item3", "c1"), 2);
}

TEST_F(RunOverlays, BuffOneForAnEmptySlotReadsRandomWithTheLastFilledHero) {
    g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero), Value::object({{"id", tbIntegerKEy.tbBatHero}, {"value", Value::array({Value(90000001), Value(90000002), Value(0)})}}));
    answer(Value::object({{"status", 1}, {"nType", 14}, {"tbfubenInfo", Value::object({{"xmTaInfo",
        Value::array({Value::object({{"value1", 3}}), Value::object({{"value1", 5}}), Value::object({{"value1", 1}})})}})}}));
    EXPECT_EQ(textOf("xmTaPanle/item3/textDec"), "3号位英雄的转职方向将是(随机)");
    EXPECT_EQ(textOf("xmTaPanle/item3/heroName"), name("role_D", Value(90000002)).asString());
    EXPECT_EQ(textOf("xmTaPanle/item2/textDec"), "怪物闪避与暴击最多10%");
}

TEST_F(RunOverlays, LineupServicesFreeThroughTheTaskAndTheirRequests) {
    struct Case { int64_t decId, status; const char* button; int mode, free; };
    for (const Case c : {Case{12, 1, "btnDw", 1, 1}, Case{12, 0, "btnDw", 1, 0}, Case{12, 2, "btnZl", 2, 0},
                         Case{11, 2, "btnZl", 2, 1}, Case{11, 3, "btnZl", 2, 0}}) {
        g_fubenMsg->setfubenTbKey(Value("renwuInfo"),
                                  Value::object({{"id", 1}, {"decID", c.decId}, {"status", c.status}}));
        press(c.button);
        EXPECT_EQ(pageOf("", "c2"), 1) << c.decId << "/" << c.status;
        EXPECT_EQ(pageOf("fubenSkillPanle", "c2"), c.mode - 1);
        EXPECT_EQ(pageOf("fubenSkillPanle", "c3"), c.free) << c.decId << "/" << c.status;
        press("fubenSkillPanle/Button2");
        EXPECT_EQ(pageOf("", "c2"), 0);
    }
    EXPECT_EQ(textOf("fubenSkillPanle/textCost"), "1");

    // The heal: closes, asks 202; the change of materials: 203 redraws the panel.
    press("btnZl");
    press("fubenSkillPanle/Button1");
    EXPECT_EQ(pageOf("", "c2"), 0);
    ASSERT_TRUE(pump([this] { return fuben(202) == 1; }));
    press("btnZl");
    press("fubenSkillPanle/ButtonChange");
    ASSERT_TRUE(pump([this] { return textOf("fubenSkillPanle/textCost") == "2"; }));
    EXPECT_EQ(textOf("fubenSkillPanle/clNumText1"), "1");
    EXPECT_EQ(pageOf("fubenSkillPanle", "c2"), 1);  // the remembered heal mode

    // The hero change asks 201; after its answer the notice says what the player may do.
    press("fubenSkillPanle/Button2");  // the panel stays open after 203: closed first
    press("btnDw");
    press("fubenSkillPanle/Button1");
    ASSERT_TRUE(pump([this] { return fuben(201) == 1; }));
    ASSERT_TRUE(pump([this] { return g_quedingItem->panel() && root->textAt("queding_panle/text") == "现在可以去更换英雄了,下次战斗后不可再更换"; }));
}

TEST_F(RunOverlays, MaterialsCountedAfterAFight) {
    answer(Value::object({{"status", 1}, {"nType", 8}, {"value", 2},
                          {"tbfubenInfo", Value::object({{"clNum", Value::array({Value(2), Value(0), Value(5)})}})}}));
    EXPECT_EQ(textOf("clNumText1"), "2");
    EXPECT_EQ(textOf("clNumText2"), "0");
    EXPECT_EQ(textOf("clNumText3"), "5");
}

TEST_F(RunOverlays, ClassPanelNeedsFollowTheBuffAndTilesToggleIt) {
    g_fubenMsg->setfubenTbKey(Value("curXmTa"), Value(2));
    g_fubenMsg->setfubenTbKey(Value("curXmTaIndex"), Value(2));
    g_fubenMsg->setfubenTbKey(Value("clNum"), Value::array({Value(3), Value(4), Value(5)}));
    press("batHeroItem2");
    auto panel = run->rootLayout->getChildByPath("B_skillPanle");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(pageOf("", "c3"), 1);
    EXPECT_EQ(pageOf("B_skillPanle", "c2"), 1);
    for (const char* t : {"B_skillPanle/lcItemNum0", "B_skillPanle/lcItemNum1", "B_skillPanle/lcItemNum2"})
        EXPECT_EQ(textOf(t), "8") << t;
    EXPECT_EQ(textOf("B_skillPanle/clNumText2"), "4");
    // The panel's own tile switches to that hero; the slot-1 hero needs 7.
    auto own = run->rootLayout->getChildByPath("B_skillPanle/batHeroItem1");
    ASSERT_TRUE(own);
    EXPECT_TRUE(pf::ui::click(own));
    EXPECT_EQ(pageOf("B_skillPanle", "c2"), 0);
    EXPECT_EQ(textOf("B_skillPanle/lcItemNum0"), "7");
    EXPECT_TRUE(panel->visible());
    // A run screen tile closes it.
    press("batHeroItem3");
    EXPECT_EQ(pageOf("", "c3"), 0);
    EXPECT_FALSE(panel->visible());

    // The second option's details show skill 4; the change asks 9 with hero and class.
    press("btnZZ");
    EXPECT_TRUE(panel->visible());
    press("B_skillPanle/touch2");
    const Value role = getCfgMsg(Value("role_D"), Value(90000001));
    EXPECT_EQ(textOf("B_skillPanle/skillName"), name("roleSkill_D", role.get(Value("skill4"))).asString());
    EXPECT_EQ(textOf("B_skillPanle/btnzz"), "转职" + name("roleType_D", role.get(Value("zuanzhi2"))).asString());
    press("B_skillPanle/btnzz");
    ASSERT_TRUE(pump([this] { return fuben(9) == 1; }));
    EXPECT_EQ(lastFuben(9).get(Value("id")).asNumber(0), 90000001);
    EXPECT_EQ(lastFuben(9).get(Value("value")).asNumber(0), role.get(Value("zuanzhi2")).asNumber(0));
    ASSERT_TRUE(pump([this] { return tipped("转职" + name("roleType_D", Value(1)).asString()); }));
    EXPECT_TRUE(panel->visible());  // redrawn in place
}

TEST_F(RunOverlays, VortexGroupCostsEssenceAndMovesOn) {
    ASSERT_TRUE(run->xuanwoItem);
    EXPECT_TRUE(run->xuanwoItem->visible());
    EXPECT_EQ(run->xuanwoItem->parent(), run->fieldPage().get());
    EXPECT_TRUE(pf::ui::click(run->xuanwoItem));
    EXPECT_EQ(pageOf("", "c5"), 2);
    // Group 1 holds events 11, 12 and 13 (the last stored with a negative row).
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(run->rootLayout->getChildByPath("xuanwoPanle/shijianItems/item" + std::to_string(p))->visible(), p <= 3) << p;
    EXPECT_EQ(pageOf("", "c11"), 0);
    EXPECT_EQ(textOf("xuanwoPanle/shijianItems/item3/TextlukouNamt"), "战士之路");
    EXPECT_EQ(textOf("xuanwoPanle/TextlukouNamt"), "泉水");
    EXPECT_EQ(pageOf("xuanwoPanle/shijianItems/item1", "c1"), 1);
    // The title drawn for an event stays the same on redraws in the run.
    const std::string title = textOf("xuanwoPanle/TextlukouName");
    EXPECT_TRUE(title == "迷雾中的小屋" || title == "倒下的旅人" || title == "闪光的石堆") << title;
    response_geFubenMsg(Value::object({{"status", 1}, {"nType", 3003}}));
    EXPECT_EQ(textOf("xuanwoPanle/TextlukouName"), title);
    // The redraw returns to the field (as after 3002); the vortex opens the events again.
    EXPECT_TRUE(pf::ui::click(run->xuanwoItem));

    // Without essence the hint shows and nothing is sent.
    press("xuanwoPanle/btnLuk1");
    EXPECT_EQ(pageOf("", "c8"), 1);
    settle(30);
    EXPECT_EQ(fuben(3002), 0u);

    // Two lords beaten, none opened: essence 2; the second event is chosen and opened.
    g_fubenMsg->setfubenTbKey(Value("killEnemy"), Value::array({Value(1), Value(2)}));
    press("xuanwoPanle/shijianItems/item2");
    EXPECT_EQ(pageOf("xuanwoPanle/shijianItems/item1", "c1"), 0);
    EXPECT_EQ(pageOf("xuanwoPanle/shijianItems/item2", "c1"), 1);
    EXPECT_EQ(textOf("xuanwoPanle/TextlukouNamt"), "宝箱");
    press("xuanwoPanle/btnLuk1");
    ASSERT_TRUE(pump([this] { return fuben(3002) == 1; }));
    EXPECT_EQ(lastFuben(3002).get(Value("id")).asNumber(0), 1);
    EXPECT_EQ(lastFuben(3002).get(Value("value")).asNumber(0), 12);
    ASSERT_TRUE(pump([this] { return tipped("获得了材料"); }));
    EXPECT_EQ(pageOf("", "c5"), 0);
    EXPECT_EQ(textOf("resTipX/title"), "1");
    EXPECT_EQ(textOf("xuanwoPanle/shijianItems/item1/TextlukouNamt"), "秘境入口");
    EXPECT_FALSE(run->rootLayout->getChildByPath("xuanwoPanle/shijianItems/item3")->visible());

    // Four events in a group: the wide layout; an empty group: the vortex goes.
    Value path = Value::table();
    for (int p = 1; p <= 4; ++p) path.set(Value(20 + p), Value::object({{"id", 20 + p}, {"cfgID", 10}}));
    response_geFubenMsg(Value::object({{"status", 1}, {"nType", 3003}, {"tbfubenInfo", Value::object({{"path", path}})}}));
    EXPECT_EQ(pageOf("", "c11"), 1);
    response_geFubenMsg(Value::object({{"status", 1}, {"nType", 3003},
        {"tbfubenInfo", Value::object({{"openXuanwo", 2}})}}));
    EXPECT_FALSE(run->xuanwoItem->visible());
    EXPECT_EQ(pageOf("", "c5"), 0);
}

TEST_F(RunOverlays, CollapseClipPlaysOnceOverTheRunScreen) {
    response_geFubenMsg(Value::object({{"status", 1}, {"nType", 100}}));
    EXPECT_TRUE(tipped("你周围的空间开始崩塌.."));
    auto clip = run->rootLayout->getChildAt(run->rootLayout->numChildren() - 1);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->scaleX(), 4);
    EXPECT_EQ(clip->x(), 47);
    EXPECT_EQ(clip->y(), 193);
    pf::director().runFor(3, 0.05);
    EXPECT_TRUE(clip->isDisposed());
}

namespace {
Value task(int64_t decId, int64_t status) {
    return Value::object({{"id", 1}, {"enemyID", 1}, {"decID", decId}, {"status", status},
                          {"needID", Value::array({Value(102), Value(3), Value(0)})}});
}
}  // namespace

TEST_F(RunOverlays, TaskStripAsksForAnOfferOnceAndShowsIt) {
    // Opening the run without a task asked for an offer; its answer drew the strip.
    ASSERT_TRUE(pump([this] { return textOf("textRwTitle") == "林中老人"; }));
    settle(30);
    EXPECT_EQ(fuben(4), 1u);
    EXPECT_EQ(lastFuben(4).get(Value("id")).asNumber(0), 1);
    EXPECT_EQ(textOf("textKill2"), "寻找狼牙（0）");
    EXPECT_EQ(pageOf("", "c4"), 0);
    // An offer answer that brings no task leaves the strip as it was and asks nothing more.
    g_fubenMsg->setfubenTbKey(Value("renwuInfo"), Value::table());
    answer(Value::object({{"status", 1}, {"nType", 4}}));
    settle(30);
    EXPECT_EQ(fuben(4), 1u);
    EXPECT_EQ(textOf("textRwTitle"), "林中老人");
}

TEST_F(RunOverlays, TasksOfKindsOneAndFourHandThemselvesIn) {
    ASSERT_TRUE(pump([this] { return fuben(4) == 1 && textOf("textRwTitle") == "林中老人"; }));
    struct Case { int64_t decId, status; std::vector<int> materials; size_t sent; };
    // 104: kind 1 on material 2; 105: kind 4; 102: kind 3 (handed in by the player).
    const Case cases[] = {{104, 1, {0, 1, 0}, 1}, {104, 1, {1, 0, 0}, 0}, {104, 2, {0, 1, 0}, 0},
                          {105, 1, {0, 0, 0}, 1}, {105, 2, {0, 0, 0}, 0}, {102, 1, {0, 5, 0}, 0}};
    for (const Case& c : cases) {
        const size_t before = fuben(101);
        g_fubenMsg->setfubenTbKey(Value("clNum"), Value::array({Value(c.materials[0]), Value(c.materials[1]), Value(c.materials[2])}));
        g_fubenMsg->setfubenTbKey(Value("renwuInfo"), task(c.decId, c.status));
        // A redraw that is not the offer's answer (here a claim answer keeping the task).
        answer(Value::object({{"status", 1}, {"nType", 6}}));
        EXPECT_EQ(pageOf("", "c4"), c.status) << c.decId;
        settle(20);
        EXPECT_EQ(fuben(101) - before, c.sent) << c.decId << "/" << c.status;
    }
    // Every redraw of a fulfilled kind-1 task sends it again until the status turns 2.
    g_fubenMsg->setfubenTbKey(Value("clNum"), Value::array({Value(0), Value(1), Value(0)}));
    g_fubenMsg->setfubenTbKey(Value("renwuInfo"), task(104, 1));
    const size_t before = fuben(101);
    answer(Value::object({{"status", 1}, {"nType", 6}}));
    answer(Value::object({{"status", 1}, {"nType", 6}}));
    ASSERT_TRUE(pump([&] { return fuben(101) - before >= 2; }));
}

TEST_F(RunOverlays, TaskPopupAcceptsHandsInAndClaims) {
    ASSERT_TRUE(pump([this] { return textOf("textRwTitle") == "林中老人"; }));
    press("btnRw");
    ASSERT_TRUE(g_b_fubenRwPanle && g_b_fubenRwPanle->view());
    auto popup = g_b_fubenRwPanle->view();
    auto at = [&](const std::string& path) { return popup->getChildByPath(path); };
    EXPECT_EQ(at("title")->text(), "林中老人");
    EXPECT_EQ(at("textDec1")->text(), "帮我找回狼牙，一共3个。");
    EXPECT_EQ(at("textDec2")->text(), "寻找狼牙");
    EXPECT_EQ(at("item1/title")->text(), "金币");
    EXPECT_EQ(at("item1/textNum")->text(), "x：500");
    // The third reward is equipment instance 7 of the task, shown by its row.
    EXPECT_EQ(at("item3/title")->text(), "破军刀");
    EXPECT_EQ(at("item3/textBg")->text(), "3");
    EXPECT_EQ(at("item3/textNum")->text(), " ");
    EXPECT_EQ(popup->getController("c1")->selectedIndex(), 0);

    EXPECT_TRUE(pf::ui::click(at("btnRW")));  // accept
    ASSERT_TRUE(pump([this] { return tipped("接受任务"); }));
    EXPECT_EQ(lastFuben(5).get(Value("nType")).asNumber(0), 5);
    EXPECT_EQ(popup->getController("c1")->selectedIndex(), 1);
    EXPECT_EQ(pageOf("", "c4"), 1);
    EXPECT_TRUE(at("btnRW")->visible());
    EXPECT_TRUE(pf::ui::click(at("btnRW")));  // hand in; the server reports the task done
    ASSERT_TRUE(pump([this] { return tipped("任务完成"); }));
    EXPECT_EQ(fuben(101), 1u);
    EXPECT_EQ(popup->getController("c1")->selectedIndex(), 2);
    EXPECT_TRUE(pf::ui::click(at("btnRW")));  // claim: the task goes and the strip asks for the next
    ASSERT_TRUE(pump([this] { return fuben(6) == 1 && fuben(4) == 2; }));

    // An accepted task of kind 2, or one whose row hides the button, shows none.
    for (const int64_t decId : {101, 106}) {
        g_fubenMsg->setfubenTbKey(Value("renwuInfo"), task(decId, 1));
        g_b_fubenRwPanle->setPanle();
        EXPECT_FALSE(at("btnRW")->visible()) << decId;
    }
    // The backdrop closes it; redraws of a closed popup do nothing.
    ASSERT_TRUE(root->find("ComFrame"));
    EXPECT_TRUE(pf::ui::tapAt(20, 20).claimed);  // beside the popup
    EXPECT_FALSE(g_b_fubenRwPanle->view());
    EXPECT_TRUE(popup->isDisposed());
    g_b_fubenRwPanle->setPanle();
    EXPECT_FALSE(g_b_fubenRwPanle->view());
}

namespace {
Value realm(std::initializer_list<int> taken) {
    Value spots = Value::table();
    int k = 0;
    for (const int n : taken) {
        ++k;
        spots.set(Value(k), Value::object({{"cfgID", k}, {"haveNums", n}}));
    }
    return spots;
}
}  // namespace

TEST_F(RunOverlays, AnOpenedEventCollapsesIntoTheRealm) {
    g_fubenMsg->setfubenTbKey(Value("killEnemy"), Value::array({Value(1)}));
    EXPECT_TRUE(pf::ui::click(run->xuanwoItem));
    press("xuanwoPanle/btnLuk1");
    // The server answers the event and then with the collapse: the clip, then the realm.
    ASSERT_TRUE(pump([this] { return tipped("你周围的空间开始崩塌.."); }));
    ASSERT_TRUE(pump([] { return g_WndMgr->getTopWndID() == std::optional<std::string>("B_mijing"); }));
    auto realmWnd = std::dynamic_pointer_cast<B_mijing>(g_WndMgr->getWnd("B_mijing"));
    ASSERT_TRUE(realmWnd);
    EXPECT_EQ(root->textAt("B_mijing/countText"), "可采摘10次（1）");
    EXPECT_EQ(root->textAt("B_mijing/item1/title"), "灵草丛");
    EXPECT_EQ(root->textAt("B_mijing/item3/titleNum"), "1");
    // A pick asks the server; its answer 101 names the spot picked.
    ASSERT_TRUE(root->click("B_mijing/item1"));
    ASSERT_TRUE(pump([this] { return fuben(10) == 1; }));
    EXPECT_EQ(lastFuben(10).get(Value("id")).asNumber(0), 1);
    ASSERT_TRUE(pump([&] { return realmWnd->picks() == 2; }));
    EXPECT_EQ(root->textAt("B_mijing/item1/titleNum"), "2");
    EXPECT_EQ(root->textAt("B_mijing/item1/endNums"), "x2");
    EXPECT_EQ(root->textAt("B_mijing/textItem1"), "你误入秘境踩走了：灵草x2");
    EXPECT_EQ(root->textAt("B_mijing/textItem2"), "");

#ifdef GAME_HAVE_DESKTOP
    // The picture of the README (RUN_OVERLAYS_PNG=docs/run-overlays.png writes it there).
    const char* wanted = std::getenv("RUN_OVERLAYS_PNG");
    const std::string png = wanted ? wanted : capturePath("run-overlays.png");
    ASSERT_TRUE(pf::desktop::capturePng(png));
    EXPECT_EQ(pngFileSize(png), std::make_pair(710u, 1440u));
#endif
}

TEST_F(RunOverlays, RealmAllowsTenPicksAndShowsFourLogLines) {
    g_fubenMsg->setfubenTbKey(Value("mjItemInfo"), realm({3, 2, 1, 0, 0, 0}));
    g_WndMgr->showWnd("B_mijing");
    auto realmWnd = std::dynamic_pointer_cast<B_mijing>(g_WndMgr->getWnd("B_mijing"));
    ASSERT_TRUE(realmWnd);
    EXPECT_EQ(root->textAt("B_mijing/countText"), "可采摘10次（6）");
    // Spot 1 holds 3 and gave 3: empty, whatever the picks left.
    EXPECT_EQ(root->textAt("B_mijing/item1/titleNum"), "0");
    ASSERT_TRUE(root->click("B_mijing/item1"));
    EXPECT_TRUE(tipped("此处已无药材"));
    // Picture kinds show a page of their picture, the others the realm icon.
    EXPECT_EQ(root->pageAt("B_mijing/item2", "c2"), 2);
    EXPECT_EQ(root->pageAt("B_mijing/item3", "c2"), 0);
    EXPECT_EQ(root->iconAt("B_mijing/item3/icon"), "ui://b_batSence/mj_jing");

    // Six answered picks: the count reaches 10 (and stops further picks), the log keeps six
    // lines and shows the first four.
    const int spots[] = {4, 4, 5, 6, 6, 6};
    std::vector<int> taken = {3, 2, 1, 0, 0, 0};
    for (const int s : spots) {
        taken[static_cast<size_t>(s - 1)]++;
        answer(Value::object({{"status", s}, {"nType", 101}, {"tbfubenInfo", Value::object({{"mjItemInfo",
            realm({taken[0], taken[1], taken[2], taken[3], taken[4], taken[5]})}})}}));
    }
    EXPECT_EQ(realmWnd->picks(), 12);
    EXPECT_EQ(realmWnd->log().size(), 6u);
    EXPECT_EQ(root->textAt("B_mijing/countText"), "可采摘10次（12）");
    EXPECT_EQ(root->textAt("B_mijing/textItem1"), "你误入秘境踩走了：灵药4x2");
    EXPECT_EQ(root->textAt("B_mijing/textItem3"), "你误入秘境踩走了：灵药6x1");
    EXPECT_EQ(root->textAt("B_mijing/textItem4"), "你误入秘境踩走了：灵药7x1");
    EXPECT_EQ(root->pageAt("B_mijing/item6", "c1"), 1);
    EXPECT_EQ(root->textAt("B_mijing/item6/titleNum"), "0");
    ASSERT_TRUE(root->click("B_mijing/item5"));
    EXPECT_TRUE(tipped("你的次数已用完"));
    settle(20);
    EXPECT_EQ(fuben(10), 0u);
}

namespace {
// A column run of map 1 (5 floors): roads of floors 2 and 3, the second of floor 3 hidden.
Value columnRun(int64_t jindu) {
    Value path = Value::table();
    auto road = [&](int64_t id, int64_t cfg, int64_t result) {
        Value e = Value::object({{"id", id}, {"cfgID", cfg}});
        if (result) e.set(Value("result"), Value(result));
        path.set(Value(id), e);
    };
    road(21, 11, 31);
    road(22, -2, 32);
    road(31, 10, 0);
    road(32, -1, 0);
    road(33, 11, 0);
    return Value::object({{"id", 1}, {"jindu", jindu}, {"path", path},
                          {"LukNums", Value::array({Value(2), Value(2), Value(3), Value(2), Value(2)})}});
}
}  // namespace

class ColumnRun : public RunOverlays {
  protected:
    void open(int64_t jindu) {
        answer(Value::object({{"status", 1}, {"nType", 1}, {"tbfubenInfo", columnRun(jindu)}}));
        legacy = std::dynamic_pointer_cast<B_mapFuben>(g_WndMgr->getWnd("B_mapFuben"));
        ASSERT_TRUE(legacy);
        ASSERT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("B_mapFuben"));
    }
    std::string at(const std::string& path) const { return root->textAt("B_mapFuben/" + path); }
    int pg(const std::string& path, const std::string& c) const {
        return root->pageAt(path.empty() ? "B_mapFuben" : "B_mapFuben/" + path, c);
    }
    std::shared_ptr<pf::ui::Widget> w(const std::string& path) const { return root->find("B_mapFuben/" + path); }
    static std::string col(const std::string& item) { return "fbSrollPanle/panle/" + item; }
    // Drags the column until the item is in view, as the player does, then taps it.
    ::testing::AssertionResult tapCol(const std::string& item) {
        auto scroll = w("fbSrollPanle");
        auto page = w("fbSrollPanle/panle");
        auto it = w(col(item));
        auto pane = scroll && scroll->asCom() ? scroll->asCom()->scrollPane() : nullptr;
        if (!it || !pane) return ::testing::AssertionFailure() << "no " << item;
        double x = 0, y = 0;
        for (const pf::ui::Widget* a = it.get(); a && a != page.get(); a = a->parent()) {
            x += a->x();
            y += a->y();
        }
        pane->scrollToView(x, y, it->width(), it->height());
        return testsupport::tap(it, item);
    }
    std::shared_ptr<B_mapFuben> legacy;
};

TEST_F(ColumnRun, ProgressOpensTheRoadsOfTheFloorWhoseBossFell) {
    open(21);  // floor 3, its boss beaten
    EXPECT_EQ(legacy->floor(), 3);
    EXPECT_EQ(legacy->phase(), 1);
    for (int f = 1; f <= 5; ++f) EXPECT_EQ(pg(col("bossItem" + std::to_string(f)), "c1"), f <= 3 ? 1 : 0) << f;
    EXPECT_FALSE(w(col("bossItem6"))->visible());
    EXPECT_EQ(at(col("bossItem2/title")), "第2层");
    EXPECT_EQ(pg("fbSrollPanle/panle", "c2"), 3);
    EXPECT_EQ(pg("fbSrollPanle/panle", "c1"), 2);
    EXPECT_EQ(pg(col("lukouPanle3"), "c1"), 1);  // three roads
    EXPECT_FALSE(w(col("lukouPanle3/sjItem4"))->visible());
    // The floor's first road is selected and open; the roads of floor 2 are closed.
    EXPECT_EQ(pg("", "c5"), 1);
    EXPECT_EQ(pg("lukouDecPanle", "c1"), 0);
    EXPECT_EQ(at("lukouDecPanle/TextlukouNamt"), "泉水");
    EXPECT_EQ(pg(col("lukouPanle3/sjItem1"), "c2"), 1);
    EXPECT_TRUE(tapCol("lukouPanle2/sjItem1"));
    EXPECT_EQ(pg("lukouDecPanle", "c1"), 2);
    EXPECT_EQ(pg(col("lukouPanle3/sjItem1"), "c2"), 0);
    // The token stands beside the beaten boss.
    auto token = w(col("roleItem"));
    EXPECT_EQ(token->x(), w(col("bossItem3"))->x() + 60);
    // Hidden roads are written back revealed: without a result as the unknown row.
    const Value path = g_fubenMsg->getfubenTbMsg().get(Value("path"));
    EXPECT_EQ(path.get(Value(32)).get(Value("cfgID")).asNumber(0), 33);
    EXPECT_EQ(path.get(Value(22)).get(Value("cfgID")).asNumber(0), 2);
    // A boss behind the player offers no fight.
    EXPECT_TRUE(tapCol("bossItem2"));
    EXPECT_EQ(pg("", "c5"), 0);
    EXPECT_EQ(at("textMapLev"), "第二层");
    EXPECT_EQ(pg("", "startBtn"), 1);
}

TEST_F(ColumnRun, TheTokenTakesHalfASecondOntoARoadThenAsks) {
    open(21);
    EXPECT_TRUE(pf::ui::click(w("lukouDecPanle/btnLuk1")));
    EXPECT_TRUE(legacy->tokenMoving());
    pf::director().runFor(0.3, 0.05);
    EXPECT_TRUE(legacy->tokenMoving());
    settle(1);
    EXPECT_EQ(fuben(3002), 0u);
    // A touch while it moves does nothing.
    EXPECT_TRUE(pf::ui::click(w("lukouDecPanle/btnLuk1")));
    pf::director().runFor(0.3, 0.05);
    EXPECT_FALSE(legacy->tokenMoving());
    auto token = w(col("roleItem"));
    EXPECT_EQ(token->data().asNumber(1), 0);
    EXPECT_EQ(pg(col("roleItem"), "c1"), 1);
    EXPECT_EQ(token->x(), w(col("lukouPanle3"))->x() + w(col("lukouPanle3/sjItem1"))->x());
    ASSERT_TRUE(pump([this] { return fuben(3002) == 1; }));
    EXPECT_EQ(lastFuben(3002).get(Value("id")).asNumber(0), 1);
    EXPECT_EQ(lastFuben(3002).get(Value("value")).asNumber(0), 31);
}

TEST_F(ColumnRun, ATakenRoadShowsItsOutcomeAndTheVideoIsOnlyReported) {
    open(30);  // floor 4 before its boss; floor 3's road taken
    // The token stands on road 31 once the outcome is known.
    Value path = g_fubenMsg->getfubenTbMsg().get(Value("path"));
    path.get(Value(31)).set(Value("result"), Value(31));
    w(col("roleItem"))->setData(Value(0));
    EXPECT_TRUE(tapCol("lukouPanle3/sjItem1"));
    EXPECT_EQ(pg("lukouDecPanle", "c1"), 1);
    EXPECT_EQ(at("lukouDecPanle/TextlukouDec"), "你在泉水找到了一些材料");
    EXPECT_EQ(at("lukouDecPanle/btnLuk1"), "继续前进");
    EXPECT_EQ(at("lukouDecPanle/btnLuk2"), "看视频再拿一份");
    EXPECT_TRUE(tapCol("lukouPanle3/sjItem3"));  // no result: closed
    EXPECT_EQ(pg("lukouDecPanle", "c1"), 2);

    // The second choice plays a video; the reward is reported only after the native side
    // says it was watched.
    EXPECT_TRUE(tapCol("lukouPanle3/sjItem1"));
    auto rewarded = [this] {
        size_t n = 0;
        for (const auto& m : sample->received("request_videoAD"))
            if (m.record.get("status").asNumber(0) == 6) ++n;
        return n;
    };
    EXPECT_TRUE(pf::ui::click(w("lukouDecPanle/btnLuk2")));
    settle(30);
    EXPECT_EQ(rewarded(), 0u);
    g_AdsCallBack(1, 6);
    ASSERT_TRUE(pump([&] { return rewarded() == 1; }));
    for (const auto& m : sample->received("request_videoAD"))
        if (m.record.get("status").asNumber(0) == 6) {
            EXPECT_EQ(m.record.get("resultType").asNumber(0), g_tbAdsReward.fubenLu);
            EXPECT_EQ(m.record.get("value").asNumber(0), 31);
        }

    // The way on walks the token to the next floor's boss, where the fight is offered.
    EXPECT_TRUE(pf::ui::click(w("lukouDecPanle/btnLuk1")));
    pf::director().runFor(0.6, 0.05);
    EXPECT_EQ(pg("", "c5"), 0);
    EXPECT_EQ(at("textMapLev"), "第四层");
    EXPECT_EQ(pg("", "startBtn"), 0);
    // An outcome without a second choice hides it.
    path.get(Value(21)).set(Value("result"), Value(32));
    legacy->setLukouDecPanleSelect(21);
    EXPECT_EQ(pg("lukouDecPanle", "c1"), 0);
    EXPECT_FALSE(w("lukouDecPanle/btnLuk2")->visible());
    EXPECT_EQ(at("lukouDecPanle/TextlukouDec"), "宝箱");
}

TEST_F(ColumnRun, ProgressDecodesFloorAndPhaseOnAFourFloorMap) {
    g_baseMsg->setOtherValue(Value(otherDBMsgID.curMap), Value(2));
    struct Case { int64_t jindu, floor, phase; bool finished; int sections; };
    for (const Case c : {Case{21, 3, 1, false, 3}, Case{30, 4, 0, false, 3}, Case{31, 4, 1, true, 4}}) {
        Value record = columnRun(c.jindu);
        record.set(Value("id"), Value(2));
        answer(Value::object({{"status", 1}, {"nType", 1}, {"tbfubenInfo", record}}));
        legacy = std::dynamic_pointer_cast<B_mapFuben>(g_WndMgr->getWnd("B_mapFuben"));
        ASSERT_TRUE(legacy);
        EXPECT_EQ(legacy->mapCfgID, 2);
        EXPECT_EQ(legacy->floor(), c.floor) << c.jindu;
        EXPECT_EQ(legacy->phase(), c.phase) << c.jindu;
        EXPECT_EQ(legacy->finished(), c.finished) << c.jindu;
        EXPECT_EQ(pg("fbSrollPanle/panle", "c2"), c.sections) << c.jindu;
        EXPECT_EQ(pg("fbSrollPanle/panle", "c1"), 1);
        EXPECT_EQ(pg("", "c5"), c.finished ? 2 : c.phase == 1 ? 1 : 0) << c.jindu;
        EXPECT_FALSE(w(col("bossItem5"))->visible());
    }
}

TEST_F(ColumnRun, AFinishedRunEndsWithTheResetRequest) {
    open(41);  // floor 5 of 5, its boss beaten
    EXPECT_TRUE(legacy->finished());
    EXPECT_EQ(pg("", "c5"), 2);
    EXPECT_EQ(pg(col("bossItem5"), "c3"), 2);
    EXPECT_TRUE(pf::ui::click(w("closeBtnD")));
    ASSERT_TRUE(pump([this] { return fuben(1000) == 1; }));
    ASSERT_TRUE(pump([] { return g_WndMgr->getTopWndID() == std::optional<std::string>("B_WorldMap"); }));
}

TEST_F(ColumnRun, LeavingAnOpenRunAsksWhetherToReset) {
    open(10);
    EXPECT_TRUE(pf::ui::click(w("btnCz")));
    ASSERT_TRUE(g_quedingItem->panel());
    EXPECT_EQ(root->textAt("queding_panle/text"), "退出是否重置副本数据");
    g_quedingItem->closeWnd();
    settle(10);
    EXPECT_EQ(fuben(1000), 0u);
    // The hero tiles and line-up services are the run screen's.
    EXPECT_TRUE(pf::ui::click(w("btnZl")));
    EXPECT_EQ(pg("", "c2"), 1);
    EXPECT_EQ(pg("fubenSkillPanle", "c2"), 1);
}
