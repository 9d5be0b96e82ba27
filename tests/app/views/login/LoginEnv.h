// Fixture of the login and hub tests: a fresh writable folder and settings, the game's
// modules over the shipped UI packages and sample data, the development server's game
// endpoint on 127.0.0.1 (same io_context, stepped frames), and the tips and notices kept.
#pragma once

#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/FramePump.h"
#include "support/TestDir.h"
#include "DevServer.h"
#include "GameEndpoint.h"
#include "app/checkUpdate/checkupdate.h"
#include "app/checkUpdate/fwqNode.h"
#include "app/checkUpdate/updatewnd.h"
#include "app/common/WndMgr.h"
#include "app/common/errorHook.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/common/vemo_GCCFunc_android.h"
#include "app/control/uiLink.h"
#include "app/init/resetGame.h"
#include "app/msg/WebSocket.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "app/views/LoginScene.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/native/Native.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/protocol/init.h"

// Client and development server share one process and one io_context, so messages move when a test
// pumps frames. The game's state is global: prepare builds it and TearDown takes it down, and
// tests that need another platform call the two in turn.
class LoginEnv : public ::testing::Test {
  protected:
    void SetUp() override { prepare(kTargetIphone); }

    // Everything but the login screen, for the platform given.
    void prepare(int platform) {
        pf::director().reset();
        resetGameGlobals();
        pf::director().setDeviceTime(1766836800);
        pf::native().reset();
        dir_ = tmp_.emplace("login").path();
        auto& fu = pf::fileUtils();
        fu.setWritablePath(dir_.string() + "/");
        fu.setSearchPaths(
            {std::string(GAME_SOURCE_DIR) + "/res/", std::string(GAME_BINARY_DIR) + "/"});
        fu.purgeCachedEntries();
        // Both stores outlive a test. A token, agreement flag or group flag left by an earlier one
        // would send the login down another path, so tests write their settings after prepare.
        for (auto* s : {&pf::settings(), &pf::protectedSettings()})
            for (const auto& key : s->keys()) s->remove(key);
        pf::ui::PackageRegistry::instance().removeAll();
        pf::ui::PackageRegistry::instance().clearSearchDirs();
        pf::ui::PackageRegistry::instance().useSearchPaths();
        g_Cfg.Platform = platform;
        pf::native().registerFunction("API_GetDeviceID",
                                      [](const pf::NativeArgs&) { return Value("dev-1"); });
        // Tips from the UI and from the socket manager land in the same list, so a test that
        // counts tips counts both sources.
        uiLink().tip = [this](const std::string& text, int) { tips.push_back(text); };
        uiLink().notice = [this](const std::string& text) { notices.push_back(text); };
        WebSocketMgr::setTipHandler([this](const std::string& text) { tips.push_back(text); });

        endpoint = devserver::GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) +
                                                            "/res/protocol");
        devserver::DevServerConfig config;
        config.wsFactory = endpoint->factory();
        server = std::make_unique<devserver::DevServer>(pf::director().io(), config);
        // The port is known once the server exists, so the addresses are filled in here, before
        // the module that holds the server choice is loaded.
        g_GameDataMgr.SvrIp = "127.0.0.1:" + std::to_string(server->port());
        g_GameDataMgr.rootSvrIp = "http://" + g_GameDataMgr.SvrIp + "/";
        pf::loadModule("app.checkUpdate.fwqNode");
        SvRecord sv;
        sv.svID = 7;
        sv.status = 1;
        sv.ip = g_GameDataMgr.SvrIp;
        sv.name = "测试服";
        // The first entry is the chosen server and the second stays empty. The svID of 7 is what
        // the account test later finds in the login record.
        fwqNode->tbFWQMsgMy = {sv, std::nullopt};
        root = pf::ui::UIRoot::create();
    }

    void TearDown() override {
        // The order matters: the screen goes first, then the socket closes and the server stops.
        // The ten steps that follow let the closing run on the shared io_context before the server
        // object is destroyed and the globals are reset.
        screen.reset();
        if (WebSocket) WebSocket->Close();
        server->stop();
        pump([] { return false; }, 10);
        server.reset();
        resetGameGlobals();
        // The handler captures this fixture, so it must not remain set once the fixture is gone.
        WebSocketMgr::setTipHandler(nullptr);
        HttpGetCancelAll();
        pf::director().reset();
        pf::ConsoleLog::instance().close();
        tmp_.reset();
    }

    // Opens the login screen (loading the game's modules) and lets its one-second set-up run.
    void openLogin(const std::string& scenarioJson = "") {
        if (!scenarioJson.empty()) scenario(scenarioJson);
        screen = std::make_shared<loadScene>();
        screen->openWnd(root, false);
        // The switch table goes in after the screen opens and before time runs, because the
        // delayed set-up reads it. It replaces the earlier table, so a test that wants other
        // switches sets them after this call.
        switches = Value::table();
        G_tableMsgList = switches;
        // Runs 22 steps of 0.05 seconds, just past the one-second mark at which the set-up fires.
        pf::director().runFor(1.1, 0.05);
    }

    bool scenario(const std::string& json) {
        std::string err;
        const bool ok = endpoint->loadScenario(json, &err);
        EXPECT_TRUE(ok) << err;
        return ok;
    }

    bool pump(const std::function<bool()>& done, int maxSteps = 3000) {
        return testsupport::pumpFrames(done, maxSteps);
    }
    // Lets in-flight frames arrive: a fixed number of short steps.
    void settle(int steps = 60) {
        // The condition is false throughout, so the full number of steps is used. Tests call this
        // before checking that something was not sent.
        pump([] { return false; }, steps);
    }

    std::vector<std::string> receivedNames() const {
        std::vector<std::string> names;
        for (const auto& m : endpoint->received()) names.push_back(m.name);
        return names;
    }
    size_t count(const std::string& name) const { return endpoint->received(name).size(); }
    bool hasTip(const std::string& text) const {
        for (const auto& t : tips)
            if (t == text) return true;
        return false;
    }

    std::filesystem::path dir_;

    std::optional<testsupport::TestDir> tmp_;
    std::shared_ptr<devserver::GameEndpoint> endpoint;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<pf::ui::UIRoot> root;
    std::shared_ptr<loadScene> screen;
    Value switches;
    // Neither prepare nor TearDown empties these lists, so a test that needs the tips of one
    // action clears them just before it.
    std::vector<std::string> tips, notices;
};

// A login answer that accepts user 1001 and answers the time request of the handshake.
inline const char* kAcceptScenario = R"({"rules": [
  {"message": "req_login", "answers": [{"message": "res_login", "record":
     {"ok": true, "type": 5, "userid": 1001, "nickname": "游客", "gm": false, "create_time": "1766750400"}}]},
  {"message": "request_time", "answers": [{"message": "response_time", "record": {"status": 1, "nValue": 1766836800}}]}
]})";
