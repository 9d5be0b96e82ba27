// The update manager against the development server on loopback, both on one io_context.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <random>

#include "DevServer.h"
#include "UpdateTestSupport.h"
#include "platform/update/UpdateManager.h"

using namespace updtest;

namespace {

// The server and the manager share one io_context and no extra thread is started, so requests and
// replies advance only while a test runs the loop. The handlers turn each report into a string in
// events, and the tests compare that list and a snapshot of storage with what they expect.
class UpdateManagerTest : public ::testing::Test {
  protected:
    // Declared first so that it is destroyed last, after the server and the manager that hold a
    // reference to it.
    boost::asio::io_context io;
    TempDir tmp;
    fs::path www = tmp / "www";
    fs::path pkgDir = www / "UpdatePackage";
    fs::path storage = tmp / "storage";
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<pf::UpdateManager> mgr;
    std::vector<std::string> events;

    void SetUp() override {
        fs::create_directories(pkgDir);
        writeText(storage / "keep.txt", "kept");
        writeText(storage / "src" / "old.lua", "old");
    }

    // Starts the server (with failure rules by path) and a manager for its update root.
    void start(std::map<std::string, devserver::Rule> rules = {}) {
        devserver::DevServerConfig cfg;
        cfg.root = www.string();
        cfg.rules = std::move(rules);
        // The server has to exist before the manager is built, because url() asks it for its port.
        server = std::make_unique<devserver::DevServer>(io, std::move(cfg));
        mgr = std::make_unique<pf::UpdateManager>(io, url("/UpdatePackage/"),
                                                  url("/UpdatePackage/versionlist.json"),
                                                  storage.string(), kPublicKey);
        // Handlers capture the fixture, which owns the manager. Tests that need other behaviour
        // replace the success handler after start().
        mgr->setErrorHandler(
            [this](int code) { events.push_back("error " + std::to_string(code)); });
        mgr->setProgressHandler(
            [this](int p) { events.push_back("progress " + std::to_string(p)); });
        mgr->setSuccessHandler([this] { events.push_back("success"); });
    }

    // Before start() there is no server and the port comes out as 0, so URLs must be built
    // afterwards. Each new server may get another port, which makes older URLs stale.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server ? server->port() : 0) + path;
    }

    // Runs the loop until `n` reports other than progress have arrived. The bound only
    // keeps a broken build from hanging; no outcome depends on it.
    void runUntilReports(size_t n = 1) {
        // rfind with position 0 tests only the beginning of the string, so it works as a "starts
        // with" check.
        auto count = [&] {
            return static_cast<size_t>(std::count_if(
                events.begin(), events.end(), [](auto& e) { return e.rfind("progress", 0) != 0; }));
        };
        const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Handles at most one event, or waits up to 50 ms, and then counts again, so the loop ends
        // soon after the awaited report.
        while (count() < n && std::chrono::steady_clock::now() < stopAt)
            io.run_one_for(std::chrono::milliseconds(50));
    }

    // The reports without progress.
    std::vector<std::string> finals() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind("progress", 0) != 0) out.push_back(e);
        return out;
    }
};

TEST_F(UpdateManagerTest, CheckReportsManifestArrivalOrNetError) {
    writeText(pkgDir / "versionlist.json", R"({"AppVer":"1.111.6","ResVer":{"12":"ab.zip"}})");
    start({{"/UpdatePackage/gone.json", {devserver::Rule::Action::Status, 500, {}}},
           {"/UpdatePackage/drop.json", {devserver::Rule::Action::Drop, 0, {}}}});
    // Until a check has finished, the text is empty and the parsed manifest is nil.
    EXPECT_EQ(mgr->manifestText(), "");
    EXPECT_TRUE(mgr->manifest().isNil());

    mgr->checkUpdate();
    runUntilReports();
    // The arrival of a manifest is reported through the error handler too, as code 2, and the
    // success handler stays silent. Code 1 is the real failure.
    EXPECT_EQ(events, std::vector<std::string>{"error 2"});
    // manifestText() keeps the reply exactly as served, while manifest() gives the parsed tree, in
    // which get() follows a list of keys downwards.
    EXPECT_EQ(mgr->manifestText(), readText(pkgDir / "versionlist.json"));
    EXPECT_EQ(mgr->manifest().get({"AppVer"}).asString(), "1.111.6");
    EXPECT_EQ(mgr->manifest().get({"ResVer", "12"}).asString(), "ab.zip");

    // A port nothing listens on: bind one, note it, close it.
    uint16_t closedPort;
    {
        // Port 0 lets the system pick a free port. Leaving the block closes the acceptor, so a
        // later connection to that port is refused.
        boost::asio::ip::tcp::acceptor a(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        closedPort = a.local_endpoint().port();
    }
    // Each failure keeps its reason for the log: the status, or the transport's error.
    const std::pair<std::string, std::string> failures[] = {
        {url("/UpdatePackage/missing.json"), "update list status 404"},
        {url("/UpdatePackage/gone.json"), "update list status 500"},
        {url("/UpdatePackage/drop.json"), ""},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/versionlist.json", ""},
        {"not an address", ""}};
    // An empty reason stands for a transport error whose wording is not fixed. For those rows it
    // is enough that some text was recorded.
    for (const auto& [where, reason] : failures) {
        events.clear();
        // A new manager for each row keeps lastFailure() from carrying over. The package root can
        // be empty because only the manifest is requested.
        pf::UpdateManager m(io, "", where, storage.string(), kPublicKey);
        m.setErrorHandler([this](int code) { events.push_back("error " + std::to_string(code)); });
        m.checkUpdate();
        runUntilReports();
        EXPECT_EQ(events, std::vector<std::string>{"error 1"}) << where;
        if (reason.empty())
            EXPECT_FALSE(m.lastFailure().empty()) << where;
        else
            EXPECT_EQ(m.lastFailure(), reason) << where;
    }
}

TEST_F(UpdateManagerTest, ManifestThatNeverComesTimesOut) {
    writeText(pkgDir / "versionlist.json", "{}");
    start({{"/UpdatePackage/versionlist.json", {devserver::Rule::Action::Hang, 0, {}}}});
    // Far shorter than the 30-second bound in runUntilReports, so the manager's own timeout has to
    // produce the error before the loop gives up.
    mgr->setConnectionTimeout(std::chrono::milliseconds(100));
    mgr->checkUpdate();
    runUntilReports();
    EXPECT_EQ(events, std::vector<std::string>{"error 1"});
}

TEST_F(UpdateManagerTest, GoodPackagesDownloadVerifyAndUnpackInOrder) {
    // Incompressible bytes large enough to arrive in several pieces.
    std::string big(600 * 1024, '\0');
    // The fixed seed gives the same bytes, and therefore the same package, in every run.
    std::mt19937 rng(7);
    for (auto& c : big) c = static_cast<char>(rng());
    const std::string first =
        publishZip(pkgDir, {{"src/old.lua", "new"}, {"res/big.bin", big, std::nullopt, true}});
    const std::string second = publishZip(pkgDir, {{"res/ui/a.json", "{}"}});
    // Left by a run that was killed: a new manager clears them away.
    writeText(storage / ".download-old1" / "package.zip", "partial");
    // Both leftovers must exist before start(), because it is the construction of the manager that
    // removes them.
    writeText(storage / ".unpack-old1" / "src" / "x.lua", "partial");
    start();
    // The next package starts from the success handler, as the update driver does.
    mgr->setSuccessHandler([&] {
        events.push_back("success");
        // The success just recorded is included in the count, so only the first one starts another
        // download. Without the condition every success would request the second package again,
        // without end.
        if (std::count(events.begin(), events.end(), "success") == 1)
            mgr->downloadPackage(url("/UpdatePackage/" + second));
    });
    mgr->downloadPackage(url("/UpdatePackage/" + first));
    runUntilReports(2);

    ASSERT_EQ(finals(), (std::vector<std::string>{"success", "success"})) << mgr->lastFailure();
    // Progress grows to 100 before each success.
    int last = -1;
    for (const auto& e : events) {
        // Each package counts its progress from the start again, so a success checks that 100 was
        // reached and then resets the lower bound.
        if (e == "success") {
            EXPECT_EQ(last, 100);
            last = -1;
            continue;
        }
        // "progress " has nine characters, so "progress 42" yields 42.
        int p = std::stoi(e.substr(9));
        // Repeated values are allowed; progress just may not go back.
        EXPECT_GE(p, last);
        last = p;
    }
    // Two successes and a single 100 for each package already make four events, so a fifth proves
    // that a value was reported along the way.
    EXPECT_GT(events.size(), 4u) << "the big package reports progress on the way";
    std::map<std::string, std::string> want = {
        {"keep.txt", "kept"}, {"src", "<dir>"},    {"src/old.lua", "new"},  {"res", "<dir>"},
        {"res/big.bin", big}, {"res/ui", "<dir>"}, {"res/ui/a.json", "{}"},
    };
    EXPECT_EQ(snapshot(storage), want);  // no work folder left behind
}

TEST_F(UpdateManagerTest, PackagesFailingACheckGiveCode4AndChangeNothing) {
    ASSERT_TRUE(
        mkpackage::generateKeyPair((tmp / "other.pem").string(), (tmp / "other_pub.pem").string()));
    const std::vector<ZipEntry> good = {{"src/old.lua", "new"}, {"added.txt", "a"}};
    // Publishes the good entries plus the bad one under the right digest and with a valid
    // signature, so these packages pass verification and are refused only at unpacking.
    auto withBad = [&](ZipEntry bad) {
        auto entries = good;
        entries.push_back(std::move(bad));
        return publishZip(pkgDir, entries);
    };
    // Published under a name that is not its md5.
    const std::string real = publishZip(pkgDir, good);
    const std::string misnamed = std::string(32, 'a') + ".zip";
    fs::copy_file(pkgDir / real, pkgDir / misnamed);
    // The signature is copied along and still fits the bytes, so the digest in the name is the
    // only thing wrong.
    fs::copy_file(pkgDir / (real + ".sig"), pkgDir / (misnamed + ".sig"));
    // Signed by someone else; and one with no signature on the server.
    const std::string foreign =
        publishZip(tmp / "foreign", {{"x.txt", "x"}}, (tmp / "other.pem").string());
    fs::copy_file(tmp / "foreign" / foreign, pkgDir / foreign);
    fs::copy_file(tmp / "foreign" / (foreign + ".sig"), pkgDir / (foreign + ".sig"));
    const std::string unsigned_ = publishZip(tmp / "unsigned", {{"y.txt", "y"}});
    // Only the zip is copied and its ".sig" stays behind. A signature the server doesn't have
    // gives code 4, whereas one whose transfer breaks off gives code 1.
    fs::copy_file(tmp / "unsigned" / unsigned_, pkgDir / unsigned_);

    struct Case {
        const char* what;
        std::string name;
    } cases[] = {
        {"wrong md5", misnamed},
        {"bad signature", foreign},
        {"no signature", unsigned_},
        {"entry ../x", withBad({"../x", "x"})},
        {"absolute entry", withBad({"/tmp/x", "x"})},
        {"symlink entry", withBad({"src/link", "/etc/passwd", S_IFLNK | 0777})},
    };
    start();
    // Taken after start(), so that any clean-up by the new manager is already part of the state
    // compared.
    const auto before = snapshot(storage);
    for (const auto& c : cases) {
        events.clear();
        mgr->downloadPackage(url("/UpdatePackage/" + c.name));
        runUntilReports();
        EXPECT_EQ(finals(), std::vector<std::string>{"error 4"}) << c.what;
        EXPECT_EQ(snapshot(storage), before) << c.what;
    }
}

TEST_F(UpdateManagerTest, DownloadFailuresGiveCode1AndLeaveNoPartialFile) {
    const std::string name = publishZip(pkgDir, {{"a.txt", std::string(200000, 'a')}});
    // The prefixed copies give each failure rule a path of its own. Their names no longer match
    // their digest, but the transfer breaks before that check, so the result is code 1 and not 4.
    fs::copy_file(pkgDir / name, pkgDir / ("t" + name));
    fs::copy_file(pkgDir / name, pkgDir / ("d" + name));
    start({{"/UpdatePackage/t" + name, {devserver::Rule::Action::Truncate, 0, {}}},
           {"/UpdatePackage/d" + name, {devserver::Rule::Action::Drop, 0, {}}},
           {"/UpdatePackage/" + name + ".sig", {devserver::Rule::Action::Drop, 0, {}}}});
    const auto before = snapshot(storage);
    // Absent, cut short, dropped, and a good package whose signature download drops.
    for (const std::string& n : {std::string("missing.zip"), "t" + name, "d" + name, name}) {
        events.clear();
        mgr->downloadPackage(url("/UpdatePackage/" + n));
        runUntilReports();
        EXPECT_EQ(finals(), std::vector<std::string>{"error 1"}) << n;
        // The comparison covers work folders too, so a partly downloaded package left in storage
        // would fail it.
        EXPECT_EQ(snapshot(storage), before) << n;
    }
}

TEST_F(UpdateManagerTest, NoReportAfterReleaseAndAHandlerMayDropTheManager) {
    const std::string name = publishZip(pkgDir, {{"a.txt", "a"}});
    start();
    mgr->downloadPackage(name);  // a name under the package root
    mgr->checkUpdate();
    // Both operations have been started but the loop has not run yet, so everything they complete
    // later happens after the release and must stay unreported.
    mgr->release();
    // A second manager's whole download runs on the same loop meanwhile.
    pf::UpdateManager other(io, url("/UpdatePackage/"), "", storage.string(), kPublicKey);
    bool otherDone = false;
    // This handler destroys a different manager, whose cancelled work may still be queued on the
    // same loop.
    other.setSuccessHandler([&] {
        otherDone = true;
        mgr.reset();  // the way the loading screen lets its manager go
    });
    other.setErrorHandler([&](int code) {
        ADD_FAILURE() << "error " << code;
        // Set on failure as well, so the loop below ends at once and does not wait out its bound.
        otherDone = true;
    });
    other.downloadPackage(name);
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!otherDone && std::chrono::steady_clock::now() < stopAt)
        io.run_one_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(otherDone);
    // Runs whatever is ready without waiting, so late completions of the destroyed manager get
    // their chance to report before events is checked.
    io.poll();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(readText(storage / "a.txt"), "a");

    // The manager's own handler may destroy it, right after its success.
    start();
    mgr->setSuccessHandler([&] {
        events.push_back("success");
        // The reset comes last because the manager that holds this handler is gone afterwards. The
        // manager in turn may not touch its own members once the call returns.
        mgr.reset();
    });
    // The earlier download already left "a" in this file, so the content is changed to make the
    // second unpack visible.
    writeText(storage / "a.txt", "changed");
    mgr->downloadPackage(name);
    runUntilReports();
    // Only the last event is compared, since progress reports may come before it.
    EXPECT_EQ(events.back(), "success");
    EXPECT_EQ(mgr, nullptr);
    EXPECT_EQ(readText(storage / "a.txt"), "a");
}

}  // namespace
