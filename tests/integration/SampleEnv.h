// Fixture of the tests over the shipped sample scenario: a development server on its own
// thread answers from tools/devserver/sample/scenario.json (with its scenario.d rules),
// and the client logs in against it.
#pragma once

#include <memory>
#include <string>

#include "../app/views/login/LoginEnv.h"

class SampleLogin : public LoginEnv {
  protected:
    static std::string samplePath() {
        return std::string(GAME_SOURCE_DIR) + "/tools/devserver/sample/scenario.json";
    }
    void SetUp() override {
        LoginEnv::SetUp();
        sample = devserver::GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) +
                                                          "/res/protocol");
        std::string err;
        ASSERT_TRUE(sample->loadScenarioFile(samplePath(), &err)) << err;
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
    std::shared_ptr<devserver::GameEndpoint> sample;
    std::unique_ptr<devserver::DevServerThread> thread;
};
