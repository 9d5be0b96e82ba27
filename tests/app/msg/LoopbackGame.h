// Test fixture: the client's connection object against the development server's game
// endpoint on 127.0.0.1, both on the Director's io_context.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "support/FramePump.h"
#include "support/TestDir.h"
#include "DevServer.h"
#include "GameEndpoint.h"
#include "app/init/resetGame.h"
#include "app/msg/WebSocket.h"
#include "config/Config.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/fs/FileUtils.h"
#include "platform/settings/Settings.h"
#include "public/protocol/init.h"

// SetUp builds a fresh server and client for each test, and pump steps the frames that let the two
// talk inside one process. A test therefore sends, pumps until its condition holds, and then reads
// what the endpoint received or what its handlers collected. TearDown drops the client before the
// server and the log before the temporary directory.
class LoopbackGame : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::director().reset();
        // Must come before the platform and address are set below, since it puts g_Cfg back to its
        // defaults.
        resetGameGlobals();
        dir_ = tmp_.emplace("conn-test").path();
        pf::fileUtils().setWritablePath(dir_.string() + "/");
        pf::fileUtils().setSearchPaths({std::string(GAME_SOURCE_DIR) + "/res/"});
        g_Cfg.Platform = kTargetWindows;
        endpoint = devserver::GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) +
                                                            "/res/protocol");
        devserver::DevServerConfig config;
        config.wsFactory = endpoint->factory();
        server = std::make_unique<devserver::DevServer>(pf::director().io(), config);
        // The port is known only once the server has been constructed, so the address is built
        // from it afterwards.
        g_GameDataMgr.SvrIp = "127.0.0.1:" + std::to_string(server->port());
        WebSocket = std::make_unique<WebSocketMgr>();
    }

    void TearDown() override {
        resetGameGlobals();
        server->stop();
        // The predicate never holds, so this runs its 20 steps to let work left by the stop finish
        // while the server object still exists.
        pump([] { return false; }, 20);
        server.reset();
        // A test may have opened the log inside the temporary directory, so it is closed before
        // that directory is released.
        pf::ConsoleLog::instance().close();
        tmp_.reset();
    }

    bool pump(const std::function<bool()>& done, int maxSteps = 3000) {
        return testsupport::pumpFrames(done, maxSteps);
    }

    bool scenario(const std::string& json) {
        std::string err;
        bool ok = endpoint->loadScenario(json, &err);
        EXPECT_TRUE(ok) << err;
        return ok;
    }

    size_t receivedCount() const { return endpoint->received().size(); }

    std::filesystem::path dir_;

    std::optional<testsupport::TestDir> tmp_;
    std::shared_ptr<devserver::GameEndpoint> endpoint;
    std::unique_ptr<devserver::DevServer> server;
};
