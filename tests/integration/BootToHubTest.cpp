// The client from its first frame to the main hub against the development server's sample:
// server list, remote switches, the signed update package, the automatic login and the
// sample scenario, all over loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/control/baseConTrol.h"
#include "app/init/resetGame.h"
#include "support/FramePump.h"
#include "support/TestDir.h"
#ifdef GAME_HAVE_DESKTOP
#include "PngSize.h"
#include "platform/desktop/Desktop.h"
#endif
#include "DevServer.h"
#include "GameEndpoint.h"
#include "app/checkUpdate/updatewnd.h"
#include "app/common/WndMgr.h"
#include "app/common/errorHook.h"
#include "app/common/g_global.h"
#include "app/msg/WebSocket.h"
#include "app/views/LoginScene.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/fs/FileUtils.h"
#include "platform/native/Native.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/protocol/init.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class BootToHub : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = tmp_.emplace("boot-hub").path();
        fs::create_directories(dir_ / "w");
        fs::copy(fs::path(GAME_SOURCE_DIR) / "tools/devserver/sample", dir_ / "site",
                 fs::copy_options::recursive);

        endpoint = devserver::GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) +
                                                            "/res/protocol");
        std::string err;
        ASSERT_TRUE(endpoint->loadScenario(readFile(dir_ / "site/scenario.json"), &err)) << err;
        devserver::DevServerConfig config;
        config.root = (dir_ / "site").string();
        config.wsFactory = endpoint->factory();
        server = std::make_unique<devserver::DevServerThread>(config);
        address = "127.0.0.1:" + std::to_string(server->port());
        // The sample names the fixed port of the run command; here the server's own port.
        for (const char* f : {"serverlist.lua", "serverlistAndroid.lua"}) {
            std::string text = readFile(dir_ / "site" / f);
            const std::string fixed = "127.0.0.1:8096";
            for (size_t at = text.find(fixed); at != std::string::npos; at = text.find(fixed, at))
                text.replace(at, fixed.size(), address), at += address.size();
            std::ofstream(dir_ / "site" / f, std::ios::binary) << text;
        }

        pf::director().reset();
        resetGameGlobals();
        pf::native().reset();
        auto& fu = pf::fileUtils();
        fu.setResourceRoot(GAME_SOURCE_DIR);
        fu.setWritablePath((dir_ / "w").string() + "/");
        fu.purgeCachedEntries();
        for (auto* s : {&pf::settings(), &pf::protectedSettings()})
            for (const auto& key : s->keys()) s->remove(key);
        auto& s = pf::settings();
        s.setString("listSvrIp", address);
        s.setString("publicSvrIp", address);
        s.setString("GtestServer", address);
        s.setInt("devUserId", 1001);
        s.setString("devDeviceToken", "dev-device");
        pf::ui::PackageRegistry::instance().removeAll();
        pf::ui::PackageRegistry::instance().clearSearchDirs();
        pf::ui::PackageRegistry::instance().useSearchPaths();
        setLoginAutoLogin(true);
    }
    void TearDown() override {
        setLoginAutoLogin(false);
        if (WebSocket) WebSocket->Close();
        HttpGetCancelAll();
        for (int i = 0; i < 10; ++i) pf::director().step(0.016);
        resetGameGlobals();
        server.reset();
        pf::director().reset();
        pf::ConsoleLog::instance().close();
        tmp_.reset();
    }
    bool pump(const std::function<bool()>& done, int maxSteps) {
        return testsupport::pumpFrames(done, maxSteps);
    }

    fs::path dir_;

    std::optional<testsupport::TestDir> tmp_;
    std::string address;
    std::shared_ptr<devserver::GameEndpoint> endpoint;
    std::unique_ptr<devserver::DevServerThread> server;
};

}  // namespace

TEST_F(BootToHub, FromTheFirstFrameToTheHubWithTheClockRunning) {
    StartupOptions options;
    options.platform = kTargetWindows;
    options.extraFolders = {std::string(GAME_BINARY_DIR) + "/"};
    ASSERT_TRUE(runStartup(options));
    ASSERT_TRUE(pump(
        [] {
            return g_WndMgr && g_WndMgr->getTopWndID() == std::optional<std::string>("MainScene");
        },
        20000));
    // The update applied the sample package before the login.
    EXPECT_EQ(pf::settings().getString("res-version"), "1");
    EXPECT_TRUE(g_GameDataMgr.loginSucc);
    EXPECT_EQ(g_GameDataMgr.userid.asInt(), 1001);
    ASSERT_EQ(endpoint->received("req_login").size(), 1u);
    EXPECT_EQ(endpoint->received("req_login")[0].record.get("openid").toString(), "1001");

    // The game clock runs and the keep-alive keeps asking for the time.
    // The answer to the hub's time request starts the one-second clock: wait for a tick
    // before running the game clock ahead.
    ASSERT_TRUE(g_baseConTrol);
    const double online = g_baseConTrol->onlineTime;
    ASSERT_TRUE(pump([&] { return g_baseConTrol->onlineTime > online; }, 4000));
    const size_t before = endpoint->received("request_time").size();
    const double clock = g_getCursvTime();
    // Checked before the keep-alive's answer sets the clock to the sample server's time.
    pf::director().runFor(25, 0.1);
    EXPECT_GE(g_getCursvTime() - clock, 25);
    pf::director().runFor(6, 0.1);
    EXPECT_TRUE(pump([&] { return endpoint->received("request_time").size() > before; }, 2000));
    EXPECT_TRUE(WebSocket && WebSocket->bConnectSucc);
#ifdef GAME_HAVE_DESKTOP
    // The desktop front end captures the hub offscreen at the design size.
    const auto png = dir_ / "hub.png";
    ASSERT_TRUE(pf::desktop::capturePng(png.string()));
    const std::string bytes = readFile(png);
    EXPECT_EQ(pngSize(bytes), std::make_pair(710u, 1440u));
#endif
}
