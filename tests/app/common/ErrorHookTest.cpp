// The error hook: de-duplicated uploads, the counter and file name, the multipart form
// the development server receives, and the errors that reach the hook.
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "DevServer.h"
#include "TestEnv.h"
#include "app/common/network.h"
#include "platform/module/Module.h"

namespace {

nlohmann::json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

}  // namespace

class ErrorHookTest : public StartupEnv {
  protected:
    void SetUp() override {
        StartupEnv::SetUp();
        uploads = root / "uploads";
        devserver::DevServerConfig config;
        config.uploadDir = uploads.string();
        server = std::make_unique<devserver::DevServerThread>(config);
        g_GameDataMgr.rootSvrIp = server->url("/");
        auto& s = pf::settings();
        s.setInt("userid", 12345);
        s.setString("current-version-code", "117");
        s.setString("curLogFile", "log_a.log");
        writeWritable("LogFiles/log_a.log", "line one\nline two\n");
    }
    void TearDown() override {
        drain();
        server.reset();
        StartupEnv::TearDown();
    }

    // Runs frames until every request of the upload client has finished.
    void drain() {
        for (int i = 0; i < 5000 && processNetwork().client().pending() > 0; ++i) {
            pf::director().step(0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(processNetwork().client().pending(), 0u);
    }
    // The records of the stored uploads, oldest first.
    std::vector<nlohmann::json> received() {
        drain();
        std::vector<nlohmann::json> out;
        for (int n = 1; std::filesystem::exists(uploads / ("upload-" + std::to_string(n))); ++n)
            out.push_back(readJson(uploads / ("upload-" + std::to_string(n)) / "record.json"));
        return out;
    }
    std::string uploadedFile(int n, const nlohmann::json& record) {
        std::ifstream in(uploads / ("upload-" + std::to_string(n)) /
                         record[0]["file"].get<std::string>());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path uploads;
    std::unique_ptr<devserver::DevServerThread> server;
};

TEST_F(ErrorHookTest, UploadIsAMultipartFormWithTheFieldsInOrder) {
    pf::settings().setInt("LogFileName", 2);
    g_suploadlog1();
    const auto got = received();
    ASSERT_EQ(got.size(), 1u);
    const auto& r = got[0];
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]["name"], "filepath");
    EXPECT_EQ(r[0]["filename"], "12345_3_117.log");
    EXPECT_EQ(r[0]["contentType"], "multipart/form-data");
    EXPECT_EQ(uploadedFile(1, r), "line one\nline two\n");
    EXPECT_EQ(r[1]["name"], "op");
    EXPECT_EQ(r[1]["value"], "upload");
    EXPECT_EQ(r[2]["name"], "act");
    EXPECT_EQ(r[2]["value"], "upload");
    EXPECT_EQ(pf::settings().getInt("LogFileName"), 3);
    EXPECT_EQ(pf::settings().getString("suploadLogFileName"), "log_a.log");
}

TEST_F(ErrorHookTest, PhoneUploadsEachNewErrorOnce) {
    g_Cfg.Platform = kTargetAndroid;
    __G__TRACKBACK__("boom", "trace");
    __G__TRACKBACK__("boom", "trace");  // same error again: no upload
    EXPECT_EQ(received().size(), 1u);

    g_erroStr.clear();  // a confirm dialog closed
    __G__TRACKBACK__("boom", "trace");
    __G__TRACKBACK__("other", "trace");
    const auto got = received();
    ASSERT_EQ(got.size(), 3u);
    // One log file in this process: the counter rose once, at the first upload.
    for (const auto& r : got) EXPECT_EQ(r[0]["filename"], "12345_2_117.log");
    EXPECT_EQ(g_erroStr, "other\ntrace");
}

TEST_F(ErrorHookTest, CounterRisesAtTheFirstUploadOfEachStartAndEachNewFile) {
    auto& s = pf::settings();
    s.setInt("LogFileName", 5);
    s.setString("suploadLogFileName", "log_a.log");  // the same file as at the last start
    g_suploadlog1();
    g_suploadlog1();
    writeWritable("LogFiles/log_b.log", "b");
    s.setString("curLogFile", "log_b.log");
    g_suploadlog1();
    resetUploadState();  // a new start of the program
    g_suploadlog1();
    const auto got = received();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0][0]["filename"], "12345_6_117.log");
    EXPECT_EQ(got[1][0]["filename"], "12345_6_117.log");
    EXPECT_EQ(got[2][0]["filename"], "12345_7_117.log");
    EXPECT_EQ(got[3][0]["filename"], "12345_8_117.log");
    EXPECT_EQ(uploadedFile(3, got[2]), "b");
}

TEST_F(ErrorHookTest, WindowsHookNeverUploadsButADirectReportDoes) {
    g_Cfg.Platform = kTargetWindows;
    __G__TRACKBACK__("boom", "trace");
    EXPECT_EQ(g_erroStr, "boom\ntrace");
    EXPECT_EQ(received().size(), 0u);
    g_suploadlog1();
    EXPECT_EQ(received().size(), 1u);
}

TEST_F(ErrorHookTest, NothingIsUploadedWithoutServerSwitchOrSafeFile) {
    g_Cfg.Platform = kTargetAndroid;
    GtestLog = 0;
    __G__TRACKBACK__("switch off", "");
    GtestLog = 1;
    g_GameDataMgr.rootSvrIp.clear();
    __G__TRACKBACK__("no server", "");
    g_GameDataMgr.rootSvrIp = server->url("/");
    pf::settings().setString("curLogFile", "../settings.json");  // outside the log folder
    __G__TRACKBACK__("escaping name", "");
    pf::settings().setString("curLogFile", "absent.log");
    __G__TRACKBACK__("missing file", "");
    EXPECT_EQ(received().size(), 0u);
}

TEST_F(ErrorHookTest, DeviceIdNamesTheUploadBeforeAnyLogin) {
    pf::settings().setInt("userid", 0);
    pf::native().registerFunction("API_GetDeviceID",
                                  [](const pf::NativeArgs&) { return Value("dev-9"); });
    g_suploadlog1();
    const auto got = received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0][0]["filename"], "dev-9_2_117.log");
}

TEST_F(ErrorHookTest, ErrorsOfCallbacksAndModuleLoadersReachTheHook) {
    g_Cfg.Platform = kTargetIphone;
    std::vector<std::string> events;
    pf::director().getEventDispatcher().addCustomListener(
        "__G__TRACKBACK__", [&](const Value& v) { events.push_back(v.asString()); });
    pf::director().post([] { throw std::runtime_error("frame callback failed"); });
    pf::director().step(0.016);
    pf::registerModule("test.hook.broken", [] { throw std::runtime_error("loader failed"); });
    EXPECT_EQ(pf::loadModule("test.hook.broken"), pf::LoadResult::Failed);
    pf::director().step(0.016);  // the game carries on

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].rfind("frame callback failed", 0), 0u);
    EXPECT_NE(events[1].find("test.hook.broken"), std::string::npos);
    EXPECT_NE(events[1].find("loader failed"), std::string::npos);
    // The stack names the functions it passed through, not only their addresses.
    EXPECT_NE(events[0].find("pf::Director::step"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find("pf::loadModule"), std::string::npos) << events[1];
    EXPECT_EQ(received().size(), 2u);
}

TEST_F(ErrorHookTest, AnHttpsRootUploadsOverTlsAndNeverInPlain) {
    const std::string keys = std::string(GAME_SOURCE_DIR) + "/res/keys/";
    devserver::DevServerConfig config;
    config.uploadDir = uploads.string();
    config.tlsCertFile = keys + "dev_tls_server.pem";
    config.tlsKeyFile = keys + "dev_tls_server_key.pem";
    server = std::make_unique<devserver::DevServerThread>(config);
    g_GameDataMgr.rootSvrIp = serverHttpRoot("https://127.0.0.1:" + std::to_string(server->port()));
    ASSERT_EQ(g_GameDataMgr.rootSvrIp, server->url("/"));
    // Not trusted (another authority): refused, and not sent again in plain.
    ::setenv("SSL_CERT_FILE", (keys + "dev_tls_server.pem").c_str(), 1);
    g_suploadlog1();
    EXPECT_TRUE(received().empty());
    ::setenv("SSL_CERT_FILE", (keys + "dev_tls_ca.pem").c_str(), 1);
    resetUploadState();
    g_suploadlog1();
    const auto got = received();
    ::unsetenv("SSL_CERT_FILE");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(uploadedFile(1, got[0]), "line one\nline two\n");
}
