// The main hub and its panels, opened by the window manager over the game's modules.
#include "platform/settings/Settings.h"
#include <cmath>

#include "LoginEnv.h"

#include "config/Startup.h"
#include "app/common/shellHooks.h"
#include "app/control/baseConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/views/a_mainSence.h"
#include "app/views/panle/ComponentShowMainBtn.h"
#include "app/views/panle/quedingItem.h"
#include "public/define/define.h"

namespace {

// The scenario started here has an empty rule list, so levels, times, mail counts and store
// answers are written straight into the game's modules by the tests instead of coming from the
// server.
class HubEnv : public LoginEnv {
  protected:
    void SetUp() override { start(kTargetIphone); }

    // Repeats the whole set-up in a fixed order: environment, login screen with the game's
    // modules, role hook, clock. It is apart from SetUp so that a table test can call TearDown and
    // start again with another platform inside one test body.
    void start(int platform) {
        prepare(platform);
        openLogin(R"({"rules": []})");
        // The window shell reads the role level through its hook; the base controller
        // is its source.
        shellHooks().getRoleLev = [] {
            const auto [lev, capped] = g_baseConTrol->getRoleLev();
            return std::pair<int64_t, bool>{static_cast<int64_t>(lev), capped};
        };
        // This is the same second that prepare gives the device clock, so tests can compute
        // account ages and purchase times from one known now.
        g_setCursvTime(1766836800);
    }
    void setLevel(double lev, double points) {
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(lev));
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.jifen), Value(points));
    }
    // Gives null both when no MainScene window is there and when the window has another type,
    // which is why callers assert on the result before using the hub.
    std::shared_ptr<a_mainSence> openHub() {
        g_WndMgr->openWnd("MainScene");
        return std::dynamic_pointer_cast<a_mainSence>(g_WndMgr->getWnd("MainScene"));
    }
    // A missing hub, layout or controller gives -1. The tests expect pages 0 and 1, so a missing
    // controller fails the comparison instead of dereferencing null.
    int pageOf(const std::string& c) const {
        auto hub = g_WndMgr->getWnd("MainScene");
        auto ctrl = hub && hub->rootLayout ? hub->rootLayout->getController(c) : nullptr;
        return ctrl ? ctrl->selectedIndex() : -1;
    }
    // The idle play store's answers, as that store offers them by name.
    void idleStore(double offTime, double maxTime, Value drops) {
        // A further call adds slots beside the earlier ones, which stay connected until offers is
        // cleared. The offline test calls this three times in a row and expects the hub to see the
        // values of the latest call.
        auto& idle = ports::g_fubenFZMsg;
        offers.add(idle.getOffTime.connect([offTime] { return offTime; }));
        offers.add(idle.getMAxOffTime.connect([maxTime] { return maxTime; }));
        offers.add(idle.getfubenFzTbMsg.connect([] {
            Value t = Value::table();
            t.set("mapType", Value(2));
            return t;
        }));
        // Three kills for each full minute: 3600 seconds give 60 minutes and so 180, the number
        // the offline panel is expected to show.
        offers.add(idle.getMaxNumber.connect(
            [](double off) { return Value(std::floor(off / 60) * 3); }));
        offers.add(idle.getTbDPS.connect([] {
            Value t = Value::table();
            t.set(1, Value::table());
            t.set(2, Value(3));
            t.set(3, Value(1));
            return t;
        }));
        offers.add(idle.mathDropNum.connect([drops] { return drops; }));
        offers.add(idle.mathDPS.connect([] {}));
    }
    Connections offers;
    void TearDown() override {
        // The ports are globals that outlive the test, so the stub answers are disconnected first,
        // before the base class closes the connection and resets the game's state.
        offers.clear();
        LoginEnv::TearDown();
    }
};

}  // namespace

TEST_F(HubEnv, VisibilityRulesByLevelPointsAndPlatform) {
    struct Case {
        int platform;
        double lev, points;
        int c1, c3, c5, c6, c10, c12;
    };
    // The first two rows differ in platform alone, and only c6 changes between them: at level 6
    // with 20 points it is 1 on iPhone and 0 on Android. The third row shows Android reaching 1 by
    // level 9 with 28 points.
    const Case cases[] = {
        {kTargetIphone, 6, 20, 0, 0, 1, 1, 1, 0},  {kTargetAndroid, 6, 20, 0, 0, 1, 0, 1, 0},
        {kTargetAndroid, 9, 28, 1, 1, 1, 1, 1, 0}, {kTargetAndroid, 2, 10, 0, 0, 0, 0, 0, 0},
        {kTargetIphone, 20, 40, 1, 1, 1, 1, 1, 1}, {kTargetIphone, 2, 0, 0, 0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.platform) + " lev " + std::to_string(c.lev));
        // SetUp has already started an iPhone environment, so it is taken down before the case's
        // own is built. The environment of the last case is left to the framework's TearDown.
        TearDown();
        start(c.platform);
        // Exactly 86400 seconds before the hub clock, so the account is one day old in every case
        // and its age cannot explain a difference between rows.
        g_GameDataMgr.create_time = Value("1766750400");
        setLevel(c.lev, c.points);
        ASSERT_TRUE(openHub());
        EXPECT_EQ(pageOf("c1"), c.c1);
        EXPECT_EQ(pageOf("c3"), c.c3);
        EXPECT_EQ(pageOf("c5"), c.c5);
        EXPECT_EQ(pageOf("c6"), c.c6);
        EXPECT_EQ(pageOf("c9"), 1);
        EXPECT_EQ(pageOf("c10"), c.c10);
        EXPECT_EQ(pageOf("c12"), c.c12);
        EXPECT_EQ(pageOf("GM"), 0);
    }
}

TEST_F(HubEnv, AccountAgeRules) {
    struct Case {
        int platform;
        double daysAgo;
        bool packShown;
        int c8;
    };
    // On iPhone the pack is still offered at 2.5 days and gone at 8, while c8 turns to 1 somewhere
    // between 1 and 2.5 days. The Windows row repeats the age of 2.5 days to show that c8 stays 0
    // there.
    const Case cases[] = {{kTargetIphone, 8, false, 1},
                          {kTargetIphone, 2.5, true, 1},
                          {kTargetIphone, 1, true, 0},
                          {kTargetWindows, 2.5, true, 0}};
    for (const auto& c : cases) {
        TearDown();
        start(c.platform);
        g_GameDataMgr.create_time =
            Value(std::to_string(static_cast<int64_t>(1766836800 - c.daysAgo * 86400)));
        setLevel(5, 0);
        ASSERT_TRUE(openHub());
        EXPECT_EQ(root->find("MainScene/btnXs")->visible(), c.packShown) << c.daysAgo;
        EXPECT_EQ(pageOf("c8"), c.c8) << c.daysAgo;
        EXPECT_EQ(pageOf("c7"), 1);
    }
    g_GameDataMgr.create_time = Value("1703000000");
    // Opening the existing window again makes it work out its pages anew. The new creation time
    // lies about 739 days before the clock, and c7 drops from 1 to 0.
    g_WndMgr->getWnd("MainScene")->openWnd({});
    EXPECT_EQ(pageOf("c7"), 0);
}

TEST_F(HubEnv, LockLabelsFollowTheRequiredLevels) {
    // Level 13 equals the requirement of slot 5, so the checks below cover the edge: a feature is
    // open at its required level, not one level later.
    setLevel(13, 0);
    // The new-player pack was offered on this device before (the hub offers it once).
    pf::settings().setInt("newPlayerLibao", 1);
    ASSERT_TRUE(openHub());
    // Slot 1 locks the ranking board (6), slot 3 the herb farm (11), slot 5 the pet-egg
    // shop (13), slot 6 the handbook (15), slot 12 forging (30).
    EXPECT_FALSE(root->find("MainScene/mainlist/item/lockItem1")->visible());
    EXPECT_FALSE(root->find("MainScene/mainlist/item/lockItem5")->visible());
    EXPECT_TRUE(root->find("MainScene/mainlist/item/lockItem6")->visible());
    EXPECT_EQ(root->textAt("MainScene/mainlist/item/lockItem6"), "15级开启");
    EXPECT_EQ(root->textAt("MainScene/mainlist/item/lockItem12"), "30级开启");
    EXPECT_EQ(root->pageAt("MainScene/mainlist/item", "show5"), 1);
    EXPECT_EQ(root->pageAt("MainScene/mainlist/item", "show6"), 0);
    // A locked feature opens nothing; feature 7 is not in this version outside Windows.
    tips.clear();
    // Tips were cleared just before, so the tip expected below has to come from these clicks and
    // not from the hub's opening.
    root->click("MainScene/mainlist/item/btn4");
    EXPECT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("MainScene"));
    root->click("MainScene/mainlist/item/btn7");
    EXPECT_TRUE(hasTip("该版本未开启"));
}

TEST_F(HubEnv, TheGmButtonShowsForAGmAccountAndForDevelopmentProfiles) {
    // A gm account (the login answer's gm, never the stored setting) sees the button in every
    // run; the Windows profile and the test package show it only in a development run.
    const std::string shipped = G_PackageName;
    for (const int platform : {kTargetWindows, kTargetAndroid, kTargetIphone}) {
        for (const bool testPackage : {false, true}) {
            for (const bool dev : {false, true}) {
                for (const bool gm : {false, true}) {
                    SCOPED_TRACE(platformName(platform) + (testPackage ? " test package" : "") + (dev ? " dev" : "") +
                                 (gm ? " gm" : ""));
                    TearDown();
                    start(platform);
                    setDevelopmentRun(dev);
                    PackageName.set(Value("Test"), Value("com.game.test"));
                    G_PackageName = testPackage ? "com.game.test" : shipped;
                    // The stored setting is true in every combination. A hub that read it instead
                    // of the login answer would show the button in the rows where gm is false, and
                    // the page check would fail.
                    pf::settings().setBool("gm", true);
                    g_GameDataMgr.gm = Value(gm);
                    ASSERT_TRUE(openHub());
                    // For example, without a gm account a development run on Android shows the
                    // button under the test package name and hides it under the shipped one.
                    const bool shown = gm || (dev && (platform == kTargetWindows || testPackage));
                    EXPECT_EQ(pageOf("GM"), shown ? 1 : 0);
                    setDevelopmentRun(false);
                    G_PackageName = shipped;
                }
            }
        }
    }
    PackageName.set(Value("Test"), Value());
}

TEST_F(HubEnv, MailBadgeShowsTheCountOfUnreadMail) {
    ASSERT_TRUE(openHub());
    EXPECT_FALSE(root->shownAt("MainScene/tipMail"));
    struct Case {
        int count;
        bool shown;
        const char* text;
    };
    // The limit for showing the number lies between 99 and 120, beyond which dots replace it. The
    // last row leaves the badge visible, as the animation check after the loop needs.
    const Case cases[] = {{3, true, "3"}, {120, true, "..."}, {99, true, "99"}};
    for (const auto& c : cases) {
        Value r = Value::table();
        r.set("status", Value(1));
        r.set("count", Value(c.count));
        g_svResponseMsgControl->response_mial(r);
        EXPECT_EQ(root->shownAt("MainScene/tipMail"), c.shown) << c.count;
        if (c.shown) {
            EXPECT_EQ(root->textAt("MainScene/tipMail"), c.text);
        }
    }
    auto act = root->find("MainScene/tipMail")->asCom()->getTransition("numAct");
    ASSERT_TRUE(act);
    EXPECT_TRUE(act->playing());
    // No unread mail left: the badge hides.
    std::dynamic_pointer_cast<a_mainSence>(g_WndMgr->getWnd("MainScene"))->setMailNum(Value(0));
    EXPECT_FALSE(root->shownAt("MainScene/tipMail"));
    EXPECT_FALSE(act->playing());
}

// A mail count reported before the hub exists shows when the hub registers its badge.
TEST_F(HubEnv, MailCountReportedBeforeTheHubShowsOnIt) {
    Value r = Value::table();
    r.set("status", Value(1));
    r.set("count", Value(5));
    // No hub window exists at this point, so the count of 5 has to be kept outside the window
    // until the opening below picks it up.
    g_svResponseMsgControl->response_mial(r);
    ASSERT_TRUE(openHub());
    EXPECT_TRUE(root->shownAt("MainScene/tipMail"));
    EXPECT_EQ(root->textAt("MainScene/tipMail"), "5");
    auto tip = root->find("MainScene/tipMail");
    ASSERT_TRUE(tip && tip->asCom());
    EXPECT_TRUE(tip->asCom()->getTransition("numAct")->playing());
}

TEST_F(HubEnv, OfflinePanelFromOneHourAway) {
    Value drops = Value::table();
    // Each entry holds ten times its index, so the text x40 for drop 4 proves that the panel pairs
    // labels with the right entries.
    for (int i = 0; i <= 8; ++i) drops.set(i, Value(i * 10));
    idleStore(3599, 8 * 3600, drops);
    auto hub = openHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(root->find("ComponentGjOff"), nullptr);

    // One second more than before: 3599 seconds must leave the panel closed and 3600 must open it.
    // The hub is reopened because the check runs on opening.
    idleStore(3600, 8 * 3600, drops);
    hub->openWnd({});
    ASSERT_TRUE(root->shownAt("ComponentGjOff"));
    EXPECT_EQ(root->textAt("ComponentGjOff/textType"), "当前模式：困难");
    EXPECT_EQ(root->textAt("ComponentGjOff/textKillNum"), "已击杀怪物：180");
    EXPECT_EQ(root->textAt("ComponentGjOff/textDPS"), "DPS：3怪/每分钟");
    EXPECT_EQ(root->textAt("ComponentGjOff/textDrop4"), "x40");
    auto bar = root->find("ComponentGjOff/barTime")->asProgress();
    EXPECT_EQ(bar->value(), 3600);
    EXPECT_EQ(bar->max(), 8 * 3600);

    // Beyond the maximum the bar and the text show the maximum; no estimate shows zeros.
    idleStore(40 * 3600, 8 * 3600, Value(300));
    root->click("ComponentGjOff/btnCLose");
    EXPECT_FALSE(root->shownAt("ComponentGjOff"));
    hub->openWnd({});
    EXPECT_TRUE(root->shownAt("ComponentGjOff"));
    // Forty hours are 144000 seconds, cut to the maximum of 28800. The bar was fetched at the
    // first opening, so the panel's objects have to survive its closing. The drops were offered as
    // the plain number 300, not a table, which is the case without an estimate.
    EXPECT_EQ(bar->value(), 8 * 3600);
    EXPECT_EQ(root->textAt("ComponentGjOff/textDrop4"), "x0");
    root->click("ComponentGjOff/btnGet");
    EXPECT_FALSE(root->shownAt("ComponentGjOff"));
    EXPECT_TRUE(pump([this] {
        for (const auto& m : endpoint->received("request_fangzhiInfo"))
            if (m.record.get("nType").asInt() == 3) return true;
        return false;
    }));
}

TEST_F(HubEnv, VoucherOfferByTodaysCount) {
    auto hub = openHub();
    ASSERT_TRUE(hub);
    struct Case {
        int count;
        const char* dialog;  // nullptr: only the tip
    };
    // A voucher comes with every fifth video: after 3 today 2 remain, while after 4 or 19 the next
    // one is the fifth of its group. At 20 the daily limit stops the offer.
    const Case cases[] = {
        {0, "播放广告获得7元宝(还有5次可获得一张代金券)。此处广告无法使用如意玉宝"},
        {3, "播放广告获得7元宝(还有2次可获得一张代金券)。此处广告无法使用如意玉宝"},
        {4, "播放广告获得7元宝(本次可获得代金券)。此处无法使用如意玉宝跳过"},
        {19, "播放广告获得7元宝(本次可获得代金券)。此处无法使用如意玉宝跳过"},
        {20, nullptr}};
    for (const auto& c : cases) {
        // Without this the slot of the previous case would stay connected and answer
        // getTaskFinishNum beside the new one.
        offers.clear();
        offers.add(ports::g_taskConTrol.getTaskFinishNum.connect([n = c.count](int64_t type) {
            return type == g_TaskStatisticsType.Daily_DJzADSNums ? double(n) : 0.0;
        }));
        g_quedingItem->closeWnd();
        tips.clear();
        hub->showDJZPanle();
        if (c.dialog) {
            ASSERT_TRUE(g_quedingItem->panel()) << c.count;
            EXPECT_NE(pf::ui::dumpTree(*g_quedingItem->panel()).find(c.dialog), std::string::npos)
                << c.count;
        } else {
            EXPECT_TRUE(hasTip("每天只能播放20次"));
            EXPECT_TRUE(!g_quedingItem->panel() || !g_quedingItem->panel()->isShown());
        }
    }
}

TEST_F(HubEnv, AndroidMonthCardClaimsTheVoucherVideoAtOnce) {
    TearDown();
    start(kTargetAndroid);
    Value rec = Value::table();
    Value item = Value::table();
    item.set("id", Value(otherDBMsgID.yuekaBuyTime68));
    item.set("value", Value(1766836800 - 3 * 86400));
    rec.set(otherDBMsgID.yuekaBuyTime68, item);
    g_baseMsg->setOther(rec);
    auto hub = openHub();
    ASSERT_TRUE(hub);
    hub->showDJZPanle();
    ASSERT_TRUE(pump([this] { return count("request_videoAD") == 2; }));
    // The order matters as well as the count: status 4 has to reach the server before the status 6
    // message that names the reward.
    const auto sent = endpoint->received("request_videoAD");
    EXPECT_EQ(sent[0].record.get("status").asInt(), 4);
    EXPECT_EQ(sent[1].record.get("status").asInt(), 6);
    EXPECT_EQ(sent[1].record.get("resultType").asInt(), g_tbAdsReward.djz);
    EXPECT_FALSE(g_quedingItem->panel() && g_quedingItem->panel()->isShown());
}

TEST_F(HubEnv, WeeklyActivityPanel) {
    auto hub = openHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(root->textAt("MainScene/textHuoDong").rfind("今日活动：", 0), 0u);
    root->click("MainScene/btnHD");
    ASSERT_TRUE(root->shownAt("ComponentHuoDongDec"));
    root->click("ComponentHuoDongDec/btnClosd");
    EXPECT_FALSE(root->shownAt("ComponentHuoDongDec"));
}

TEST_F(HubEnv, ALevelUpAnnouncesTheFeaturesUnlockedAtExactlyThatLevel) {
    struct Case {
        double lev;
        const char* announced;  // nullptr: no panel stays
    };
    // Slot 5 locks the pet-egg shop (13), slot 2 alchemy (10), slot 1 the ranking board (6),
    // whose row announces nothing.
    const Case cases[] = {{13, "炼丹已开启，炼制丹药提升属性。"},
                          {10, "宠物系统已开启，快去领取你的第一只宠物吧！"},
                          {6, nullptr},
                          {14, nullptr}};
    // Level 14 is above the requirements of slots 1, 2 and 5 but equals none of them, so the
    // choice must go by equality and not by what is unlocked.
    for (const auto& c : cases) {
        TearDown();
        start(kTargetIphone);
        setLevel(c.lev, 0);
        ASSERT_TRUE(openHub());
        EXPECT_FALSE(g_ComponentShowMainBtn->panel()) << "an opening announces nothing";
        // The error handler reports a level-up with announcements.
        EXPECT_EQ(ports::MainScene.showClockBtnAll.num_slots(), 1u) << "the open hub listens";
        // The check above wants exactly one listener, since hubs from earlier rounds of this loop
        // must have disconnected; a leftover one would handle this signal too.
        ports::MainScene.showClockBtnAll(true);
        const auto panel = g_ComponentShowMainBtn->panel();
        if (c.announced) {
            ASSERT_TRUE(panel) << c.lev;
            EXPECT_NE(pf::ui::dumpTree(*panel).find(c.announced), std::string::npos) << c.lev;
        } else {
            EXPECT_FALSE(panel) << c.lev;
        }
    }
}
