// The game server's file transfers against the development server on loopback: the
// database download (default name, truncation), the upload form, and the names refused
// before anything is sent.
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "DevServer.h"
#include "TestEnv.h"
#include "app/common/network.h"

class FileTransferTest : public StartupEnv {
  protected:
    void SetUp() override {
        StartupEnv::SetUp();
        served = root / "served";
        uploads = root / "uploads";
        std::filesystem::create_directories(served / "clientdb");
        std::ofstream(served / "clientdb" / "gamelog.db") << "sqlite bytes";
        std::ofstream(served / "clientdb" / "big.db") << std::string(4096, 'b');
        devserver::DevServerConfig config;
        config.root = served.string();
        config.uploadDir = uploads.string();
        config.rules["/clientdb/big.db"] = *devserver::parseRule("truncate");
        config.rules["/clientdb/broken.db"] = *devserver::parseRule("status:500");
        server = std::make_unique<devserver::DevServerThread>(config);
        g_GameDataMgr.rootSvrIp = server->url("/");
        net = std::make_unique<network>(pf::director().io());
    }
    void TearDown() override {
        net.reset();
        server.reset();
        StartupEnv::TearDown();
    }

    // Runs frames until the transfer has ended.
    void drain() {
        for (int i = 0; i < 5000 && net->client().pending() > 0; ++i) {
            pf::director().step(0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(net->client().pending(), 0u);
    }
    netTransferHandler record() {
        return [this](const netTransferEvent& e) { events.push_back(e); };
    }
    const netTransferEvent& last() const { return events.back(); }

    std::filesystem::path served, uploads;
    std::unique_ptr<devserver::DevServerThread> server;
    std::unique_ptr<network> net;
    std::vector<netTransferEvent> events;
};

TEST_F(FileTransferTest, DownloadWithoutANameFetchesTheGameLogDatabase) {
    ASSERT_TRUE(net->downloadFile("", "clientdb/local.db", record()));
    drain();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(last().name, "completed");
    EXPECT_EQ(last().status, 200);
    EXPECT_EQ(last().length, 12u);
    EXPECT_EQ(*pf::readFile(writable + "clientdb/local.db"), "sqlite bytes");
}

TEST_F(FileTransferTest, TruncatedDownloadFailsAndLeavesNoFile) {
    writeWritable("clientdb/big.db", "the old copy");
    ASSERT_TRUE(net->downloadFile("big.db", "clientdb/big.db", record()));
    drain();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(last().name, "failed");
    EXPECT_EQ(*pf::readFile(writable + "clientdb/big.db"), "the old copy");
    for (const auto& e : std::filesystem::directory_iterator(writable + "clientdb"))
        EXPECT_EQ(e.path().filename(), "big.db") << "a partial file was left behind";
}

TEST_F(FileTransferTest, AnErrorStatusIsAFailedDownloadThatKeepsTheOldFile) {
    writeWritable("clientdb/local.db", "the old copy");
    for (const auto& [name, status] : {std::pair{"missing.db", 404}, std::pair{"broken.db", 500}}) {
        events.clear();
        ASSERT_TRUE(net->downloadFile(name, "clientdb/local.db", record()));
        drain();
        ASSERT_FALSE(events.empty()) << name;
        EXPECT_EQ(last().name, "failed") << name;
        EXPECT_EQ(last().status, status) << name;
        EXPECT_EQ(*pf::readFile(writable + "clientdb/local.db"), "the old copy") << name;
    }
}

TEST_F(FileTransferTest, RefusedNamesSendNothing) {
    std::filesystem::create_directories(root / "outside");
    std::filesystem::create_symlink(root / "outside", writable + "linked");
    writeWritable("clientdb/gamelog.db", "db");
    struct Case {
        const char* what;
        std::function<std::optional<pf::HttpRequestId>()> call;
    };
    const Case cases[] = {
        {"server name climbing", [&] { return net->downloadFile("../secret", "clientdb/a.db", record()); }},
        {"server name with a folder", [&] { return net->downloadFile("a/b.db", "clientdb/a.db", record()); }},
        {"server name escaped", [&] { return net->downloadFile("%2e%2e", "clientdb/a.db", record()); }},
        {"server name dots", [&] { return net->downloadFile("..", "clientdb/a.db", record()); }},
        {"local name climbing", [&] { return net->downloadFile("gamelog.db", "../a.db", record()); }},
        {"local name absolute", [&] { return net->downloadFile("gamelog.db", (root / "a.db").string(), record()); }},
        {"local name through a link", [&] { return net->downloadFile("gamelog.db", "linked/a.db", record()); }},
        {"upload of another file", [&] { return net->uploadDBFile("clientdb/other.db", "", "", record()); }},
        {"upload to another address", [&] { return net->uploadDBFile("clientdb/gamelog.db", "", "http://elsewhere/", record()); }},
        {"upload under a bad name", [&] { return net->uploadDBFile("clientdb/gamelog.db", "x y", "", record()); }},
    };
    for (const auto& c : cases) {
        events.clear();
        EXPECT_FALSE(c.call()) << c.what;
        ASSERT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(last().name, "failed") << c.what;
        EXPECT_EQ(net->client().pending(), 0u) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(root / "outside" / "a.db"));
    EXPECT_FALSE(std::filesystem::exists(root / "a.db"));
}

TEST_F(FileTransferTest, UploadPostsTheFileAndBothFieldsToTheUploadPage) {
    writeWritable("clientdb/gamelog.db", "the log database");
    ASSERT_TRUE(net->uploadDBFile("clientdb/gamelog.db", "user7.db", "", record()));
    drain();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(last().name, "completed");
    EXPECT_EQ(last().status, 200);
    std::ifstream in(uploads / "upload-1" / "record.json");
    const auto r = nlohmann::json::parse(in);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]["name"], "filepath");
    EXPECT_EQ(r[0]["filename"], "user7.db");
    EXPECT_EQ(*pf::readFile((uploads / "upload-1" / r[0]["file"].get<std::string>()).string()),
              "the log database");
    EXPECT_EQ(r[1]["name"], "op");
    EXPECT_EQ(r[1]["value"], "upload");
    EXPECT_EQ(r[2]["name"], "act");
    EXPECT_EQ(r[2]["value"], "upload");

    // The whole address of the upload page is accepted too; the file keeps its own name.
    events.clear();
    ASSERT_TRUE(net->uploadDBFile("clientdb/gamelog.db", "", server->url("/html/uploadfile/"), record()));
    drain();
    EXPECT_EQ(last().status, 200);
    std::ifstream in2(uploads / "upload-2" / "record.json");
    EXPECT_EQ(nlohmann::json::parse(in2)[0]["filename"], "gamelog.db");
}
