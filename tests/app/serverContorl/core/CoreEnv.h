// Fixture of the response-controller tests: the stores' fixture plus the connection object
// against the development server's game endpoint on 127.0.0.1, the response controller
// registered on it, and windows that tests open by id (small UI packages beside the tests).
#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "support/FramePump.h"
#include "DevServer.h"
#include "GameEndpoint.h"
#include "app/gData/StoreEnv.h"
#include "app/msg/WebSocket.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/ui/UI.h"

class CoreEnv : public StoreEnv {
  protected:
    void SetUp() override {
        StoreEnv::SetUp();
        if (HasFatalFailure()) return;
        pf::ui::PackageRegistry::instance().addSearchDir(std::string(GAME_SOURCE_DIR) +
                                                         "/tests/app/serverContorl/core/ui");
        endpoint = devserver::GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) +
                                                            "/res/protocol");
        devserver::DevServerConfig config;
        config.wsFactory = endpoint->factory();
        config.uploadDir = (root / "uploads").string();
        std::filesystem::create_directories(config.uploadDir);
        server = std::make_unique<devserver::DevServer>(pf::director().io(), config);
        g_GameDataMgr.SvrIp = "127.0.0.1:" + std::to_string(server->port());
        g_GameDataMgr.rootSvrIp = "http://" + g_GameDataMgr.SvrIp + "/";
        WebSocket = std::make_unique<WebSocketMgr>();
        ASSERT_EQ(pf::loadModule("app.serverContorl.svResponseMsgControl"), pf::LoadResult::Loaded);
    }

    void TearDown() override {
        resetGameGlobals();
        if (server) server->stop();
        pump([] { return false; }, 20);
        server.reset();
        pf::ui::PackageRegistry::instance().clearSearchDirs();
        pf::ui::PackageRegistry::instance().removeAll();
        StoreEnv::TearDown();
    }

    // Hands a decoded record to the handler the connection holds for its name.
    void deliver(const std::string& name, const Value& record) {
        auto it = WebSocket->tbWebSCallBackFunc.find(name);
        ASSERT_NE(it, WebSocket->tbWebSCallBackFunc.end()) << name;
        it->second(record);
    }

    bool pump(const std::function<bool()>& done, int maxSteps = 3000) {
        return testsupport::pumpFrames(done, maxSteps);
    }

    size_t receivedCount(const std::string& name) const { return endpoint->received(name).size(); }

    // Opens a window of the window table with a plain screen object (in place of the
    // window's own screen class, whose methods tests record themselves).
    void openWindow(const std::string& wndId) {
        makeUiRoot();
        const WndRow* row = g_WndMgr->getTbWndMsg(wndId);
        ASSERT_NE(row, nullptr) << wndId;
        const std::string module = wndModuleName(*row);
        registerWndClass(module, [] { return std::make_shared<WndObj>(); });
        g_WndMgr->openWnd(wndId);
        ASSERT_NE(g_WndMgr->getWnd(wndId), nullptr) << wndId;
    }

    std::shared_ptr<devserver::GameEndpoint> endpoint;
    std::unique_ptr<devserver::DevServer> server;
};
