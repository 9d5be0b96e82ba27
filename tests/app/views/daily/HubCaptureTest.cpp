// The three screens opened from the hub's feature list with the sample server's answers,
// and drawn offscreen to PNGs (the pictures in docs/ come from this test:
// DAILY_PNG_DIR=docs runs it into daily-*.png there).
#include "DailyEnv.h"

#ifdef GAME_HAVE_DESKTOP
#include "platform/desktop/Desktop.h"
#endif

namespace {

// Drives the hub as a player would: a tap in its feature list opens a window, and the frame is
// then written to a PNG. The first test walks a table of buttons, waits until the matching store
// is filled, compares one label and also captures the overlays of two of the screens. The second
// test swaps the hook that reports the role's level and expects the same buttons to open no window
// and send no farm request.
class DailyHub : public DailyEnv {
  protected:
    void SetUp() override {
        DailyEnv::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // checked before going on.
        if (HasFatalFailure()) return;
        // The shipped hub, not the plain view the answer tests search first.
        std::string err;
        ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackageFile(
            std::string(GAME_SOURCE_DIR) + "/res/ui/a_mainSence.json", &err))
            << err;
    }
    std::shared_ptr<pf::ui::Component> featureList() {
        g_WndMgr->openWnd("MainScene");
        auto hub = g_WndMgr->getWnd("MainScene");
        EXPECT_TRUE(hub && hub->rootLayout);
        // EXPECT_TRUE does not stop the function. The null return avoids the dereference, and the
        // caller's ASSERT_TRUE(list) then ends the test.
        if (!hub || !hub->rootLayout) return nullptr;
        auto list = hub->rootLayout->getChildByPath("mainlist/item");
        return list ? list->asCom() : nullptr;
    }
    void capture(const std::string& name) {
#ifdef GAME_HAVE_DESKTOP
        const char* dir = std::getenv("DAILY_PNG_DIR");
        const std::string path = (dir ? std::string(dir) : root.string()) + "/" + name + ".png";
        EXPECT_TRUE(pf::desktop::capturePng(path)) << path;
#else
        (void)name;
#endif
    }
};

}  // namespace

TEST_F(DailyHub, FeatureButtonsOpenTheScreensWithTheSampleAnswers) {
    g_setCursvTime(1766836800);
    struct Case {
        std::string button, wnd;
        std::function<bool()> drawn;
        std::string path, shows;
    } cases[] = {
        {"btn9", "B_RenwuSence", [] { return g_tanxianMsg->getTanxianInfo(Value(3)).isTable(); },
         "item1/textName", "山贼作乱"},
        {"btn3", "B_mainRenwuSence", [] { return g_shimenMsg->init; }, "textName", "寻找利器"},
        {"btn14", "b_farmSence", [] { return g_farmMsg->getfarmMsg(Value(4)).isTable(); },
         "textNums", "5/6"},
    };
    for (const auto& c : cases) {
        // Fetched again in each round, because featureList opens the hub anew and a list kept from
        // the round before could belong to a closed view.
        auto list = featureList();
        ASSERT_TRUE(list);
        ASSERT_TRUE(tap(list, c.button)) << c.button;
        auto wnd = g_WndMgr->getWnd(c.wnd);
        ASSERT_TRUE(wnd) << c.wnd;
        ASSERT_TRUE(pump(c.drawn)) << c.wnd;
        // The drawn condition looks at the store, not at the window, so the view gets another half
        // second before its label is read.
        run(0.5);
        EXPECT_EQ(text(wnd->rootLayout, c.path), c.shows) << c.wnd;
        capture("daily-" + c.wnd);
        // The overlays: the board's hero list and the sect's title ladder.
        if (auto board = std::dynamic_pointer_cast<B_RenwuSence>(wnd)) {
            board->showHeroList();
            run(0.3);
            capture("daily-heroList");
        } else if (auto sect = std::dynamic_pointer_cast<B_mainRenwuSence>(wnd)) {
            sect->showSMYueli();
            ASSERT_TRUE(sect->yueliPanle());
            capture("daily-B_yueliSence");
            sect->yueliPanle()->setVisible(false);
        }
    }
}

TEST_F(DailyHub, BelowTheirLevelsTheScreensStayShut) {
    shellHooks().getRoleLev = [] { return std::pair<int64_t, bool>{10, false}; };
    auto list = featureList();
    ASSERT_TRUE(list);
    for (const char* b : {"btn3", "btn9", "btn14"}) tap(list, b);
    for (const char* w : {"B_mainRenwuSence", "B_RenwuSence", "b_farmSence"}) EXPECT_FALSE(g_WndMgr->getWnd(w)) << w;
    // An absence cannot be waited for: the condition is never true, so the pump uses up its 20
    // steps and gives a late request time to show up.
    pump([] { return false; }, 20);
    EXPECT_TRUE(sent("request_farmInfo").empty());
}
