// Fixture of the tests over the shipped sample scenario: a development server on its own
// thread answers from tools/devserver/sample/scenario.json (with its scenario.d rules),
// and the client logs in against it.
#pragma once

#include <memory>
#include <string>

#include "../app/views/login/LoginEnv.h"
#include "app/common/WndMgr.h"
#include "app/control/bat/batContorl.h"
#include "app/views/panle/A_story.h"
#include "app/views/panle/b_talk.h"
#include "app/views/panle/newGuideWnd.h"
#include "support/Tap.h"

class SampleLogin : public LoginEnv {
  protected:
    static std::string samplePath(const std::string& file = "scenario.json") {
        return std::string(GAME_SOURCE_DIR) + "/tools/devserver/sample/" + file;
    }
    // The account the sample server plays: the new one, or "rich.json" (every built
    // screen open).
    virtual std::string scenarioFile() const { return "scenario.json"; }
    void SetUp() override {
        LoginEnv::SetUp();
        sample = devserver::GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) +
                                                          "/res/protocol");
        std::string err;
        ASSERT_TRUE(sample->loadScenarioFile(samplePath(scenarioFile()), &err)) << err;
        devserver::DevServerConfig config;
        config.wsFactory = sample->factory();
        thread = std::make_unique<devserver::DevServerThread>(config);
        const std::string addr = "127.0.0.1:" + std::to_string(thread->port());
        g_GameDataMgr.SvrIp = addr;
        fwqNode->tbFWQMsgMy[0]->ip = addr;
    }
    void TearDown() override {
        if (WebSocket) WebSocket->Close();
        thread.reset();
        LoginEnv::TearDown();
    }
    size_t sampleCount(const std::string& name, int nType) const {
        size_t n = 0;
        for (const auto& m : sample->received(name))
            if (m.record.get("nType").asNumber(-999) == nType) ++n;
        return n;
    }
    // The automatic visitor login, up to the hub.
    bool loginToHub() {
        setLoginAutoLogin(true);
        screen = std::make_shared<loadScene>();
        screen->openWnd(root, false);
        const bool ok = pump(
            [] {
                return g_WndMgr && g_WndMgr->getTopWndID() == std::optional<std::string>("MainScene");
            },
            6000);
        setLoginAutoLogin(false);
        return ok;
    }
    // The hub's offline-reward panel, shown when the account was away long enough (the
    // second sample account), closed as a player closes it.
    ::testing::AssertionResult closeOfflinePanel() {
        auto off = g_GameDataMgr.rootObj ? g_GameDataMgr.rootObj->find("ComponentGjOff") : nullptr;
        if (!off || !off->isShown()) return ::testing::AssertionSuccess();
        if (auto r = testsupport::tapIn(off->asCom(), "btnCLose"); !r) return r;
        if (!pump([off] { return !off->isShown(); })) return ::testing::AssertionFailure() << "the offline panel stays";
        return ::testing::AssertionSuccess();
    }
    // Taps the widget at a path of a window's view.
    static ::testing::AssertionResult tapIn(const char* wnd, const std::string& path) {
        auto w = g_WndMgr ? g_WndMgr->getWnd(wnd) : nullptr;
        if (!w || !w->rootLayout) return ::testing::AssertionFailure() << "no window " << wnd;
        return testsupport::tapIn(w->rootLayout, path);
    }
    // Gets the tutorial out of the way as a player does: the overlay's skip button, and a
    // touch on a dialogue bubble or story page that a later group shows.
    static ::testing::AssertionResult skipTutorial() {
        for (int i = 0; i < 20; ++i) {
            ::testing::AssertionResult r = ::testing::AssertionSuccess();
            if (g_b_talk && g_b_talk->rootLayout && g_b_talk->rootLayout->isShown())
                r = testsupport::tapIn(g_b_talk->rootLayout, "touchBg");
            else if (g_A_story && g_A_story->rootLayout && g_A_story->rootLayout->isShown())
                r = testsupport::tapIn(g_A_story->rootLayout, "touchBg");
            else if (g_newGuideWnd && g_newGuideWnd->rootLayout)
                r = testsupport::tapIn(g_newGuideWnd->rootLayout, "btnSkip");
            else
                return ::testing::AssertionSuccess();
            if (!r) return r;
        }
        return ::testing::AssertionFailure() << "the tutorial keeps showing";
    }
    // The battle screen's fight is replayed once the server has answered the simulation's
    // request, and its end panel opens on the server's answer to the fight's report: a
    // test waits for these, however long the answers take.
    static bool replayStarted() { return g_batContorl && g_batContorl->isinit; }
    static bool battleEndShown() {
        auto w = g_WndMgr ? g_WndMgr->getWnd("B_batSence") : nullptr;
        auto c = w && w->rootLayout ? w->rootLayout->getController("c1") : nullptr;
        return c && c->selectedIndex() == 1;
    }
    // A tab of the bottom bar (1 heroes, 2 world map, 3 hub, 5 bag).
    static ::testing::AssertionResult tapTab(int n) {
        auto bar = g_WndMgr ? g_WndMgr->mainBtn : nullptr;
        return testsupport::tapIn(bar, "btn" + std::to_string(n));
    }
    std::shared_ptr<devserver::GameEndpoint> sample;
    std::unique_ptr<devserver::DevServerThread> thread;
};
