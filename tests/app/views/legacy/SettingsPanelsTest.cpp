// The bond, statistics and settings side panels: their texts, the stored switches and the
// salvage switches answered by the sample server.
#include "PanelsEnv.h"
#include "app/common/cfgMsg.h"
#include "app/common/gameMusic.h"
#include "app/gData/tbMsg/petMsg.h"
#include "config/Config.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/views/wndPanle/settingsPanles.h"
#include "platform/audio/Audio.h"
#include "platform/native/Native.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Widget.h"

namespace {

class SettingsPanelsTest : public PanelsEnv {
  protected:
    void SetUp() override {
        PanelsEnv::SetUp();
        // The settings outlive a single test, so both keys are removed to make the panel start
        // from its defaults.
        pf::settings().remove("dropCoin");
        pf::settings().remove("batTalk");
    }
};

TEST_F(SettingsPanelsTest, SwitchesStartFromTheirDefaultsAndAreStored) {
    auto p = show("MainScene", "ComponentSet");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pageOf(p, "c3"), 0);  // the coins drop
    EXPECT_EQ(pageOf(p, "c4"), 1);  // battle talk off
    ASSERT_TRUE(testsupport::tapIn(p, "checkBtnClose1"));
    // The fallback -1 tells a missing key from a stored 0. For dropCoin a stored 1 means off,
    // which is page 1.
    EXPECT_EQ(pf::settings().getInt("dropCoin", -1), 1);
    EXPECT_EQ(pageOf(p, "c3"), 1);
    EXPECT_TRUE(tipped("关闭"));
    ASSERT_TRUE(testsupport::tapIn(p, "checkBtnClose2"));
    // Battle talk starts on page 1 with nothing stored, so its first tap stores 0, the value for
    // on.
    EXPECT_EQ(pf::settings().getInt("batTalk", -1), 0);
    EXPECT_TRUE(tipped("开启"));
    // A later open shows what is stored.
    ASSERT_TRUE(testsupport::tapIn(p, "checkBtnClose1"));
    // Switching back writes 0 and does not remove the key; the fallback would give -1 for a
    // missing one.
    EXPECT_EQ(pf::settings().getInt("dropCoin", -1), 0);
    p = g_panleMgr->showWndPanle("ComponentSet");
    EXPECT_EQ(pageOf(p, "c3"), 0);
    EXPECT_EQ(pageOf(p, "c4"), 0);
    // Music off and on again.
    if (!g_gameMusic) g_gameMusic = std::make_unique<gameMusic>();
    p = g_panleMgr->showWndPanle("ComponentSet");
    ASSERT_TRUE(testsupport::tapIn(p, "checkBtnMusicClose"));
    EXPECT_EQ(pageOf(p, "c1"), 0);
    EXPECT_FALSE(g_gameMusic->getBCanPlayMusic());
    ASSERT_TRUE(testsupport::tapIn(p, "checkBtnMusicOpen"));
    EXPECT_TRUE(g_gameMusic->getBCanPlayMusic());
}

// The music slider sets the volume by the whole part of its value: on Android the phone's
// media volume through the host, elsewhere the audio engine's music volume; once a change
// however often the panel opened over the same view.
TEST_F(SettingsPanelsTest, TheMusicSliderGoesToThePhoneOnAndroid) {
    // host lists the values the phone's volume method should receive, in order; engine is the
    // audio engine's volume expected after the drag.
    struct Case {
        int platform;
        double drag;
        std::vector<int64_t> host;
        double engine;
    };
    // On Windows 37.8 is cut to 37 and sets the engine to 0.37, with no host call. On Android 64.2
    // reaches the host as 64 and the engine stays at its starting 0.5.
    const Case cases[] = {{kTargetWindows, 37.8, {}, 0.37}, {kTargetAndroid, 64.2, {64}, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        g_Cfg.Platform = c.platform;
        std::vector<int64_t> asked;
        pf::native().registerHostMethod("setMediaVolume", [&asked](const std::vector<pf::HostArg>& a) {
            // The volume is the second argument, so a shorter call is not recorded.
            if (a.size() > 1) asked.push_back(static_cast<int64_t>(a[1].number));
            return std::optional<Value>(Value());
        });
        // A known starting volume lets the Android case show that the engine was left alone.
        pf::Audio::instance().setMusicVolume(0.5);
        auto p = show("MainScene", "ComponentSet");
        ASSERT_TRUE(p);
        auto bar = std::dynamic_pointer_cast<pf::ui::Slider>(p->getChild("musicbar1"));
        ASSERT_TRUE(bar);
        bar->dragTo(c.drag);
        // Comparing the whole list also checks the number of calls: a listener added twice would
        // give 64, 64 in the second pass, where the panel is opened again.
        EXPECT_EQ(asked, c.host);
        EXPECT_NEAR(pf::Audio::instance().getMusicVolume(), c.engine, 1e-9);
        // The handler holds a reference to asked, which ends with this pass of the loop, so it
        // must be removed here.
        pf::native().clearHostMethods();
    }
    // The platform is a global setting that later tests read too.
    g_Cfg.Platform = kTargetWindows;
}

TEST_F(SettingsPanelsTest, SalvageSwitchesSendTheNextStateAndShowTheServersList) {
    countSentFromHere({"request_msgString"});
    auto p = show("MainScene", "ComponentSet");
    // The first open is compared with whatever list the account already holds, where any entry
    // other than 0 reads "1".
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(textOf(p, "checkBtn" + std::to_string(i)), ComponentSet::listEntry(tbIntegerKEy.equFj, i) == 0 ? "0" : "1");
    setIntegerList(tbIntegerKEy.equFj, {});  // an empty list reads 0 everywhere
    p = g_panleMgr->showWndPanle("ComponentSet");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(textOf(p, "checkBtn" + std::to_string(i)), "0") << i;
    ASSERT_TRUE(testsupport::tapIn(p, "checkBtn4"));
    // The button shows its new state at once, before the server's list has come back.
    EXPECT_EQ(textOf(p, "checkBtn4"), "1");
    ASSERT_TRUE(waitSent("request_msgString", 1));
    auto s = sent("request_msgString")[0];
    // The request carries the switch number in value1 and the state to change to in value2, here
    // switch 4 to 1.
    EXPECT_EQ(s.get("nType").asInt(), 206);
    EXPECT_EQ(s.get("value1").asInt(), 4);
    EXPECT_EQ(s.get("value2").asInt(), 1);
    // The server's list arrives; the pet switches use code 207 and their own list.
    ASSERT_TRUE(pump([&] { return ComponentSet::listEntry(tbIntegerKEy.equFj, 1) == 1; }));
    ASSERT_TRUE(testsupport::tapIn(p, "checkPetBtn7"));
    ASSERT_TRUE(waitSent("request_msgString", 2));
    // Sent requests pile up in order, so the pet switch is at index 1, behind the equipment one.
    s = sent("request_msgString")[1];
    EXPECT_EQ(s.get("nType").asInt(), 207);
    EXPECT_EQ(s.get("value1").asInt(), 7);
    EXPECT_EQ(s.get("value2").asInt(), 1);
    // The wait looks at entry 1 although switch 7 was tapped: it is the arrival of the server's
    // own list that matters here, not an echo of the tap.
    ASSERT_TRUE(pump([&] { return ComponentSet::listEntry(tbIntegerKEy.cwFj, 1) == 1; }));
}

TEST_F(SettingsPanelsTest, StatisticsTexts) {
    // 3725 s is 3600 + 120 + 5, shown as 1 hour 2 minutes 5 seconds.
    setOther(otherDBMsgID.onlineTime, Value(3725));
    g_GameDataMgr.nickname = Value("小明");
    auto p = show("MainScene", "ComponentRoleInfo");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(textOf(p, "textName"), "名字：小明");
    // rfind with position 0 is a test for a prefix; the rest of the text depends on values this
    // test does not set.
    EXPECT_EQ(textOf(p, "textLogin").rfind("登录游戏：", 0), 0u);
    EXPECT_EQ(textOf(p, "textGametime"), "游戏时间：1小时2分5秒");
    EXPECT_EQ(textOf(p, "textSkillEnemy").rfind("击杀数量：", 0), 0u);
    EXPECT_EQ(textOf(p, "textCreateTime").rfind("创建时间：", 0), 0u);
}

TEST_F(SettingsPanelsTest, BondsOfThePetAndTheHostPageOnClose) {
    // The fixture has no host for B_Pet, so the first host's entry is reused under that name. It
    // must be there before the window is opened.
    wndMsgExtra().push_back({"B_Pet", wndMsgExtra()[0].second});
    const Value pets = g_petMsg->getPetTbMsg();
    ASSERT_TRUE(pets.isTable());
    const auto entries = pets.tbl()->entries();
    ASSERT_FALSE(entries.empty());
    const Value petId = entries.begin()->first;
    const Value pet = entries.begin()->second;
    // The panel gets the pet's id, while its texts come from the pet_D row named by that pet's
    // cfgID.
    auto p = show("B_Pet", "ComponentQB", {petId});
    ASSERT_NE(p, nullptr);
    const Value row = getCfgMsg("pet_D", pet.get("cfgID"));
    EXPECT_EQ(textOf(p, "qbName1"), row.get("qbName1").toString());
    EXPECT_EQ(textOf(p, "qbDec3"), row.get("qbDec3").toString());
    // The page is moved off 0 by hand so that the return to 0 on closing can be seen.
    host("B_Pet")->getController("c2")->setSelectedIndex(1);
    g_panleMgr->closeWndPanle(true);
    EXPECT_EQ(pageOf(host("B_Pet"), "c2"), 0);
}

}  // namespace
