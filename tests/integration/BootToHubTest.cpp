// The client from its first frame to the main hub against the development server's sample:
// server list, remote switches, the signed update package, the automatic login and the
// sample scenario, all over loopback and all over TLS, as `./dev.sh run` does it. A
// certificate the client does not trust, or one for another host, stops the boot road at
// its first fetch, with no plain retry.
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
#include "support/TestCerts.h"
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
#include "platform/module/Module.h"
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
        ASSERT_TRUE(endpoint->loadScenarioFile((dir_ / "site/scenario.json").string(), &err)) << err;
        devserver::DevServerConfig config;
        config.root = (dir_ / "site").string();
        config.wsFactory = endpoint->factory();
        config.tlsCertFile = keys() + "dev_tls_server.pem";
        config.tlsKeyFile = keys() + "dev_tls_server_key.pem";
        server = std::make_unique<devserver::DevServerThread>(config);
        address = "https://127.0.0.1:" + std::to_string(server->port());
        trust(keys() + "dev_tls_ca.pem");
        // The sample names the fixed port of the run command; here the server's own port.
        for (const char* f : {"serverlist.lua", "serverlistAndroid.lua"}) {
            std::string text = readFile(dir_ / "site" / f);
            const std::string fixed = "https://127.0.0.1:8096";
            for (size_t at = text.find(fixed); at != std::string::npos; at = text.find(fixed, at))
                text.replace(at, fixed.size(), address), at += address.size();
            std::ofstream(dir_ / "site" / f, std::ios::binary) << text;
        }

        pf::director().reset();
        resetGameGlobals();
        // The reset drops the server-list node, and the loading screen asks for its module
        // only once per process: loaded afresh here, so a boot after another test's boot
        // fetches the list too.
        pf::loadModule("app.checkUpdate.fwqNode");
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
        ::unsetenv("SSL_CERT_FILE");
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
    static std::string keys() { return std::string(GAME_SOURCE_DIR) + "/res/keys/"; }
    // The authorities the client trusts from now on (OpenSSL's SSL_CERT_FILE).
    static void trust(const std::string& pem) { ::setenv("SSL_CERT_FILE", pem.c_str(), 1); }
    bool boot() {
        StartupOptions options;
        options.platform = kTargetWindows;
        options.extraFolders = {std::string(GAME_BINARY_DIR) + "/"};
        return runStartup(options);
    }
    // The boot road stopped at the server list: no login screen, nothing reached the game
    // endpoint, and the console names the refused certificate.
    void expectRefusedAtTheFirstFetch(const std::string& reason) {
        expectStoppedAtTheFirstFetch("TLS: certificate refused: " + reason);
    }
    void expectStoppedAtTheFirstFetch(const std::string& failure) {
        ASSERT_TRUE(pf::ConsoleLog::instance().open());
        ASSERT_TRUE(boot());
        pump([] { return HttpGetPending() == 0; }, 2000);
        pump([] { return false; }, 50);
        EXPECT_EQ(HttpGetPending(), 0u);
        EXPECT_FALSE(instLoadScene);
        EXPECT_TRUE(endpoint->connections().empty());
        const std::string log = readFile(pf::ConsoleLog::instance().filePath());
        EXPECT_NE(log.find("serverlist.lua failed: " + failure),
                  std::string::npos)
            << log;
    }

    fs::path dir_;

    std::optional<testsupport::TestDir> tmp_;
    std::string address;
    std::shared_ptr<devserver::GameEndpoint> endpoint;
    std::unique_ptr<devserver::DevServerThread> server;
};

}  // namespace

TEST_F(BootToHub, FromTheFirstFrameToTheHubWithTheClockRunning) {
    ASSERT_TRUE(boot());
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
    // The socket went over TLS too: the server list named an https address.
    EXPECT_EQ(g_GameDataMgr.SvrIp, address);
    EXPECT_EQ(g_GameDataMgr.rootSvrIp, address + "/");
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

TEST_F(BootToHub, ACertificateOfAnotherAuthorityIsRefused) {
    const auto other = dir_ / "other";
    fs::create_directories(other);
    testsupport::makeCertificate(other, "IP:127.0.0.1");
    trust((other / "cert.pem").string());
    expectRefusedAtTheFirstFetch("unable to get local issuer certificate");
}

TEST_F(BootToHub, ACertificateForAnotherHostNameIsRefused) {
    // The development certificate names 127.0.0.1 only.
    pf::settings().setString("listSvrIp", "https://localhost:" + std::to_string(server->port()));
    expectRefusedAtTheFirstFetch("hostname mismatch");
}

TEST_F(BootToHub, AnExpiredCertificateIsRefused) {
    // A trusted certificate for the address whose time ran out yesterday.
    const auto expired = dir_ / "expired";
    fs::create_directories(expired);
    testsupport::makeCertificate(expired, "IP:127.0.0.1", -2 * 24 * 3600, -24 * 3600);
    devserver::DevServerConfig config;
    config.root = (dir_ / "site").string();
    config.wsFactory = endpoint->factory();
    config.tlsCertFile = (expired / "cert.pem").string();
    config.tlsKeyFile = (expired / "key.pem").string();
    devserver::DevServerThread stale(config);
    trust((expired / "cert.pem").string());
    pf::settings().setString("listSvrIp", "https://127.0.0.1:" + std::to_string(stale.port()));
    expectRefusedAtTheFirstFetch("certificate has expired");
}

TEST_F(BootToHub, APlainServerOnATlsAddressIsNotAskedInPlain) {
    // The same site served without TLS, named by an https:// address.
    devserver::DevServerConfig config;
    config.root = (dir_ / "site").string();
    config.wsFactory = endpoint->factory();
    devserver::DevServerThread plain(config);
    pf::settings().setString("listSvrIp", "https://127.0.0.1:" + std::to_string(plain.port()));
    expectStoppedAtTheFirstFetch("TLS");
}
