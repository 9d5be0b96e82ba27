// The HTTP client against the development server on 127.0.0.1.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <atomic>
#include <thread>
#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "NetTestSupport.h"
#include "platform/net/Http.h"

namespace {

using devserver::Rule;
using nettest::TempDir;
using pf::HttpClient;
using pf::HttpOutcome;
using pf::HttpResponse;

// Gives each test its own folders and io_context. The client's work advances only while the test
// runs `io`, through runUntil or drain, so no locking is needed around the variables its callbacks
// fill.
class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        nettest::writeFile(root.path() / "serverlist.lua", "{[1]={ip=\"127.0.0.1:8096\"}}");
        nettest::writeFile(root.path() / "UpdatePackage" / "versionlist.json",
                           "{\"AppVer\":\"1\"}");
        // Lies outside the served folder, as bait for the tests that try to get out of it.
        nettest::writeFile(outside.path() / "secret.txt", "secret");
    }

    // Rules are keyed by request path; paths without one are served from `root`. Files a test
    // needs are written before this call.
    std::unique_ptr<devserver::DevServerThread> startServer(
        std::map<std::string, Rule> rules = {}) {
        devserver::DevServerConfig cfg;
        cfg.root = root.str();
        cfg.uploadDir = uploads.str();
        cfg.rules = std::move(rules);
        return std::make_unique<devserver::DevServerThread>(cfg);
    }

    // The text must be a valid rule, since the result is dereferenced without a check.
    static Rule rule(const std::string& text) { return *devserver::parseRule(text); }

    TempDir root, uploads, outside, downloads;
    boost::asio::io_context io;
};

TEST_F(HttpTest, GetReportsStatusBodyFailureAndTimeOutDistinctly) {
    auto server = startServer({{"/error", rule("status:500")},
                               {"/moved", rule("status:302")},
                               {"/drop", rule("drop")},
                               {"/hang", rule("hang")}});
    // Nothing listens on this port, so connecting to it is refused.
    const std::string refused = "http://127.0.0.1:" + std::to_string(nettest::refusedPort());
    struct Case {
        std::string url;
        HttpOutcome outcome;
        int status;
        std::string body;
    };
    // Completed means that an answer arrived, whatever its status, so 404 and 500 belong there.
    // Failed covers a dropped or refused connection and addresses that cannot be used: no scheme,
    // a scheme other than HTTP, or port 99999, which is above 65535. A silent server is TimedOut.
    // Without an answer the status is 0 and the body empty. The query after "?" plays no part in
    // finding the file.
    const std::vector<Case> cases = {
        {server->url("/serverlist.lua"), HttpOutcome::Completed, 200,
         "{[1]={ip=\"127.0.0.1:8096\"}}"},
        {server->url("/UpdatePackage/versionlist.json"), HttpOutcome::Completed, 200,
         "{\"AppVer\":\"1\"}"},
        {server->url("/serverlist.lua?x=1"), HttpOutcome::Completed, 200,
         "{[1]={ip=\"127.0.0.1:8096\"}}"},
        {server->url("/missing.lua"), HttpOutcome::Completed, 404, "not found\n"},
        {server->url("/error"), HttpOutcome::Completed, 500, ""},
        {server->url("/moved"), HttpOutcome::Completed, 302, ""},  // never followed
        {server->url("/drop"), HttpOutcome::Failed, 0, ""},
        {server->url("/hang"), HttpOutcome::TimedOut, 0, ""},
        {refused + "/serverlist.lua", HttpOutcome::Failed, 0, ""},
        {"not an address", HttpOutcome::Failed, 0, ""},
        {"ftp://127.0.0.1/x", HttpOutcome::Failed, 0, ""},
        {"http://127.0.0.1:99999/x", HttpOutcome::Failed, 0, ""},
    };

    HttpClient client(io);
    // Kept short because the hanging request has to use up all of it before the test can end.
    client.setTimeout(std::chrono::milliseconds(300));
    // One list per request, so that a callback made twice shows up as a second entry. The outer
    // vector is sized before the callbacks store references to it.
    std::vector<std::vector<HttpResponse>> got(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        client.get(cases[i].url, [&got, i](const HttpResponse& r) { got[i].push_back(r); });
    // Nothing is reported from inside get().
    for (const auto& g : got) EXPECT_TRUE(g.empty());

    ASSERT_TRUE(nettest::runUntil(io, [&] { return client.pending() == 0; }));
    // Runs whatever is still queued, so that a late second callback is counted by the size check
    // below.
    nettest::drain(io);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_EQ(got[i].size(), 1u);
        EXPECT_EQ(got[i][0].outcome, cases[i].outcome) << got[i][0].error;
        EXPECT_EQ(got[i][0].status, cases[i].status);
        EXPECT_EQ(got[i][0].body, cases[i].body);
        // ok() asks for more than completion: the 302, 404 and 500 rows are completed but not ok.
        EXPECT_EQ(got[i][0].ok(), cases[i].status == 200);
    }
}

TEST_F(HttpTest, ServerKeepsRequestsInsideItsFolder) {
    // The served folder sits beside another one; no path may reach it.
    std::filesystem::create_symlink(outside.path() / "secret.txt", root.path() / "link.txt");
    auto server = startServer();
    HttpClient client(io);
    // The two temporary folders share a parent, so one step up from the root and then this name
    // reaches the file.
    const std::string sibling = outside.path().filename().string() + "/secret.txt";
    // The climbs are written plainly and percent-encoded in both letter cases, since %2e becomes a
    // dot only on decoding. The third climbs twice, once out of UpdatePackage and once out of the
    // root. The others are a link to the file outside, a name with an encoded NUL and a plain
    // folder, which is not served either.
    const std::vector<std::string> paths = {
        "/../" + sibling, "/%2e%2e/" + sibling, "/UpdatePackage/%2E%2E/%2E%2E/" + sibling,
        "/link.txt",      "/%00serverlist.lua", "/UpdatePackage"};
    std::vector<HttpResponse> got(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        client.get(server->url(paths[i]), [&got, i](const HttpResponse& r) { got[i] = r; });
    ASSERT_TRUE(nettest::runUntil(io, [&] { return client.pending() == 0; }));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_TRUE(got[i].completed());
        EXPECT_EQ(got[i].status, 404);
        // Guards against an answer that has the right status but still carries the file's
        // contents.
        EXPECT_EQ(got[i].body.find("secret"), std::string::npos);
    }
}

TEST_F(HttpTest, CancelledOrAbandonedRequestsNeverCallBack) {
    auto server = startServer({{"/hang", rule("hang")}});
    int calls = 0;
    bool done = false;
    {
        HttpClient abandoned(io);
        abandoned.get(server->url("/hang"), [&](const HttpResponse&) { ++calls; });
        // This fails without any network traffic, so its report is merely waiting to be delivered.
        // Destroying the client has to drop that as well.
        abandoned.get("bad address", [&](const HttpResponse&) { ++calls; });
    }  // destroyed with both requests pending
    HttpClient client(io);
    auto id = client.get(server->url("/hang"), [&](const HttpResponse&) { ++calls; });
    // The request has not started to run yet, because `io` has not been run since get().
    client.cancel(id);
    client.cancel(id + 1000);  // unknown ids are ignored
    EXPECT_EQ(client.pending(), 0u);
    // Shows that the client still works after a cancel, and keeps `io` running long enough for a
    // stray callback to appear.
    client.get(server->url("/serverlist.lua"), [&](const HttpResponse& r) { done = r.ok(); });
    ASSERT_TRUE(nettest::runUntil(io, [&] { return done; }));
    nettest::drain(io);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpTest, MultipartPostSendsFilePartThenFieldsInOrder) {
    auto server = startServer();
    // Log bytes that look like a part boundary and carry NULs and CR LF.
    const std::string log = std::string("line 1\r\n--boundary\r\n\0\x01\xff tail", 28);
    HttpClient client(io);
    std::optional<HttpResponse> got;
    client.postMultipart(
        server->url("/uploadfile"), {{"filepath", "12345_3_117.log", "multipart/form-data", log}},
        {{"op", "upload"}, {"act", "upload"}}, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(nettest::runUntil(io, [&] { return got.has_value(); }));
    ASSERT_TRUE(got->ok()) << got->error << " " << got->status;

    const auto record = nettest::readFile(uploads.path() / "upload-1" / "record.json");
    ASSERT_TRUE(record);
    const auto parts = nlohmann::json::parse(*record);
    // One file and two fields. Had the "--boundary" inside the log been taken for a real one, the
    // parts would not match.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]["name"], "filepath");
    EXPECT_EQ(parts[0]["filename"], "12345_3_117.log");
    EXPECT_EQ(parts[0]["contentType"], "multipart/form-data");
    // The record names the stored file in "file", so the contents are compared byte for byte
    // outside the JSON.
    EXPECT_EQ(nettest::readFile(uploads.path() / "upload-1" / parts[0]["file"].get<std::string>()),
              log);
    EXPECT_EQ(parts[1]["name"], "op");
    EXPECT_EQ(parts[1]["value"], "upload");
    EXPECT_EQ(parts[2]["name"], "act");
    EXPECT_EQ(parts[2]["value"], "upload");
}

TEST_F(HttpTest, MultipartNamesCannotBreakOutOfTheirHeader) {
    auto server = startServer();
    HttpClient client(io);
    std::optional<HttpResponse> got;
    // A bare quote would end the quoted name and a CR LF would start a new header line. In names
    // they are percent-encoded, so a quote becomes %22 and CR LF becomes %0D%0A. In the content
    // type the CR LF is removed, which joins "text/plain" and "X: y".
    client.postMultipart(server->url("/game/uploadfile"),
                         {{"file\"path", "a\r\nX-Injected: 1\".log", "text/plain\r\nX: y", "data"}},
                         {{"op\r\n\r\nevil", "upload"}}, [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(nettest::runUntil(io, [&] { return got.has_value(); }));
    ASSERT_TRUE(got->ok());
    const auto parts =
        nlohmann::json::parse(*nettest::readFile(uploads.path() / "upload-1" / "record.json"));
    // Two parts still arrive, so the blank line hidden in the field name did not end its header
    // early.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]["name"], "file%22path");
    EXPECT_EQ(parts[0]["filename"], "a%0D%0AX-Injected: 1%22.log");
    EXPECT_EQ(parts[0]["contentType"], "text/plainX: y");
    EXPECT_EQ(parts[1]["name"], "op%0D%0A%0D%0Aevil");
    EXPECT_EQ(parts[1]["value"], "upload");
}

TEST_F(HttpTest, DownloadReportsProgressAndPlacesFileOnlyWhenComplete) {
    // Large enough, at 3 MiB, that the body cannot arrive in a single piece.
    const std::string package = nettest::binaryBytes(3 * 1024 * 1024);
    nettest::writeFile(root.path() / "UpdatePackage" / "pkg.zip", package);
    auto server = startServer();
    const std::string dest = downloads.str("pkg.zip");
    HttpClient client(io);
    std::vector<int> progress;
    bool fileSeenEarly = false;
    std::optional<HttpResponse> got;
    client.download(
        server->url("/UpdatePackage/pkg.zip"), dest,
        [&](int percent) {
            progress.push_back(percent);
            // The target may appear only once the transfer is complete, so seeing it at any lower
            // percentage is an error.
            if (percent < 100 && std::filesystem::exists(dest)) fileSeenEarly = true;
        },
        [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(nettest::runUntil(io, [&] { return got.has_value(); }));
    ASSERT_TRUE(got->ok()) << got->error;
    // A downloaded body goes to the file and is not also held in the response.
    EXPECT_TRUE(got->body.empty());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    // Sorted, and without equal neighbours on the next line, together means strictly rising: no
    // percentage is reported twice.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end());
    EXPECT_FALSE(fileSeenEarly);
    EXPECT_EQ(nettest::readFile(dest), package);
    // Only the finished file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(downloads.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(HttpTest, FailedDownloadsLeaveNoFileAndKeepAnOldOne) {
    nettest::writeFile(root.path() / "big.zip", nettest::binaryBytes(512 * 1024));
    nettest::writeFile(root.path() / "cut.zip", nettest::binaryBytes(512 * 1024));
    auto server = startServer({{"/cut.zip", rule("truncate")},
                               {"/drop.zip", rule("drop")},
                               {"/hang.zip", rule("hang")},
                               {"/denied.zip", rule("status:403")}});
    nettest::writeFile(downloads.path() / "old.zip", "old contents");
    struct Case {
        std::string path, dest;
        HttpOutcome outcome;
        int status;
    };
    // cut.zip is fetched twice, once to a new name and once onto old.zip, which must survive. A
    // 403 or 404 is a completed exchange, but its body must not be saved as the package. big.zip
    // is served in full and fails only because its target folder does not exist, and the client
    // does not create one.
    const std::vector<Case> cases = {
        {"/cut.zip", "cut.zip", HttpOutcome::Failed, 0},
        {"/drop.zip", "drop.zip", HttpOutcome::Failed, 0},
        {"/hang.zip", "hang.zip", HttpOutcome::TimedOut, 0},
        {"/denied.zip", "denied.zip", HttpOutcome::Completed, 403},
        {"/missing.zip", "missing.zip", HttpOutcome::Completed, 404},
        {"/cut.zip", "old.zip", HttpOutcome::Failed, 0},
        {"/big.zip", "no/such/folder/big.zip", HttpOutcome::Failed, 0},
    };
    HttpClient client(io);
    client.setTimeout(std::chrono::milliseconds(300));
    std::vector<std::optional<HttpResponse>> got(cases.size());
    // Starts at -1 for requests that never report progress, which still passes the check for less
    // than 100.
    std::vector<int> lastProgress(cases.size(), -1);
    for (std::size_t i = 0; i < cases.size(); ++i)
        client.download(
            server->url(cases[i].path), downloads.str(cases[i].dest),
            [&, i](int p) { lastProgress[i] = p; }, [&, i](const HttpResponse& r) { got[i] = r; });
    ASSERT_TRUE(nettest::runUntil(io, [&] { return client.pending() == 0; }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path + " -> " + cases[i].dest);
        ASSERT_TRUE(got[i]);
        EXPECT_EQ(got[i]->outcome, cases[i].outcome) << got[i]->error;
        EXPECT_EQ(got[i]->status, cases[i].status);
        EXPECT_FALSE(got[i]->ok());
        // 100 is reserved for a file that is complete and in place.
        EXPECT_LT(lastProgress[i], 100);
    }
    // Nothing but the old file, unchanged.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(downloads.path()))
        left.push_back(e.path().filename().string());
    // The exact list also rules out leftover temporary files, not just finished targets.
    EXPECT_EQ(left, std::vector<std::string>{"old.zip"});
    EXPECT_EQ(nettest::readFile(downloads.path() / "old.zip"), "old contents");
}

// A bare HTTP server on a thread of its own that counts the connections it accepts and
// answers every request "ok" with the connection left open; `dropAfterAnswer` closes
// each one silently after its first answer, as a server does with idle connections.
class CountingServer {
  public:
    // Port 0 takes any free port, which url() reads back from the acceptor.
    explicit CountingServer(bool dropAfterAnswer)
        : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}),
          drop_(dropAfterAnswer),
          thread_([this] { serve(); }) {}
    ~CountingServer() {
        // Must be set before the connection below. serve() looks at the flag when accept returns;
        // if it were still false, serve() would treat the connection as a client and block again.
        stopping_ = true;
        boost::system::error_code ec;
        // Wakes the accept with one last connection of our own.
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket s(io);
        s.connect(acceptor_.local_endpoint(), ec);
        // Waits for serve(), which in turn waits for its sessions. Without `drop_` a session ends
        // only when the client closes its connection, so the client has to let go first.
        thread_.join();
    }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/x";
    }
    // The destructor's own connection is not counted, since serve() tests the flag before
    // counting.
    int connections() const { return connections_; }

  private:
    // Uses blocking calls with one thread per connection, so a connection left open does not hold
    // up the next accept. The sessions use members of this object and are joined before the
    // function returns.
    void serve() {
        std::vector<std::thread> sessions;
        while (true) {
            boost::asio::ip::tcp::socket s(io_);
            boost::system::error_code ec;
            acceptor_.accept(s, ec);
            if (ec || stopping_) break;
            ++connections_;
            // The socket is moved into the session, which then owns it; `mutable` is needed
            // because reading and writing change it.
            sessions.emplace_back([this, s = std::move(s)]() mutable {
                std::string in;
                boost::system::error_code rec;
                // Returns the number of bytes up to the end of the blank line, or 0 on error, so
                // the loop ends when the client closes.
                while (boost::asio::read_until(s, boost::asio::dynamic_buffer(in), "\r\n\r\n", rec)) {
                    // read_until may take in more than one header, so only the first is removed,
                    // with 4 for the blank line itself. The rest stays in the buffer for the next
                    // round.
                    in.erase(0, in.find("\r\n\r\n") + 4);
                    // The length tells the client where the body ends, which lets the connection
                    // stay open afterwards.
                    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
                    boost::asio::write(s, boost::asio::buffer(answer), rec);
                    if (rec || drop_) break;
                }
            });
        }
        for (auto& t : sessions) t.join();
    }
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    const bool drop_;
    // Atomic, like the counter, because the test's thread and the server's threads both use it.
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    // Declared last so that it starts after every other member has been initialised; serve() uses
    // them at once.
    std::thread thread_;
};

TEST_F(HttpTest, GetsInTurnShareOneConnectionAndOutliveItsClosing) {
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "the server closes each connection" : "the server keeps them");
        CountingServer server(drop);
        HttpClient client(io);
        client.setTimeout(std::chrono::milliseconds(2000));
        for (int i = 0; i < 3; ++i) {
            std::optional<HttpResponse> got;
            client.get(server.url(), [&](const HttpResponse& r) { got = r; });
            ASSERT_TRUE(nettest::runUntil(io, [&] { return got.has_value(); }));
            EXPECT_TRUE(got->ok()) << got->error;
            EXPECT_EQ(got->body, "ok");
            // Let the server's closing reach the client before the next request.
            if (drop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A server that keeps its connection sees one for all three requests. One that closes it
        // sees three, and each request must still succeed although the kept connection is dead.
        EXPECT_EQ(server.connections(), drop ? 3 : 1);
        client.cancelAll();  // closes the kept connection, which ends the server's session
        nettest::drain(io);
    }
}

// A bare HTTP server that answers each download with a header announcing 100 bytes, then
// sends them one at a time, 20 ms apart: a server that keeps a transfer open for ever
// without ever falling silent long enough for the client's silence time-out.
class TrickleServer {
  public:
    TrickleServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}), thread_([this] { serve(); }) {}
    ~TrickleServer() {
        // The session loop reads this flag too, so a transfer in progress stops after its current
        // pause and the join does not wait for all 100 bytes.
        stopping_ = true;
        boost::system::error_code ec;
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket s(io);
        s.connect(acceptor_.local_endpoint(), ec);
        thread_.join();
    }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/slow.zip";
    }

  private:
    void serve() {
        std::vector<std::thread> sessions;
        while (true) {
            boost::asio::ip::tcp::socket s(io_);
            boost::system::error_code ec;
            acceptor_.accept(s, ec);
            if (ec || stopping_) break;
            sessions.emplace_back([this, s = std::move(s)]() mutable {
                std::string in;
                boost::system::error_code rec;
                // One request is answered per connection, so there is no loop here and the buffer
                // is not reused.
                if (!boost::asio::read_until(s, boost::asio::dynamic_buffer(in), "\r\n\r\n", rec)) return;
                const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n";
                boost::asio::write(s, boost::asio::buffer(head), rec);
                // Ends early when a write fails because the client has gone. Left alone, the
                // transfer would take about 2 seconds: 100 bytes at 20 ms each.
                for (int i = 0; i < 100 && !rec && !stopping_; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    boost::asio::write(s, boost::asio::buffer("x", 1), rec);
                }
            });
        }
        for (auto& t : sessions) t.join();
    }
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

TEST_F(HttpTest, DownloadsStayInTheirFolderAndWithinTheirBounds) {
    const std::string package = nettest::binaryBytes(256 * 1024);
    nettest::writeFile(root.path() / "pkg.zip", package);
    auto server = startServer();
    HttpClient client(io);
    // Downloads one file and waits for the answer. It uses EXPECT because the ASSERT macros return
    // without a value and cannot be used in a lambda that returns one; value_or then supplies a
    // blank response if none came.
    auto run = [&](const std::string& url, const std::string& dest, std::uint64_t maxBytes) {
        std::optional<HttpResponse> got;
        client.download(url, dest, nullptr, [&](const HttpResponse& r) { got = r; }, maxBytes);
        EXPECT_TRUE(nettest::runUntil(io, [&] { return got.has_value(); }));
        return got.value_or(HttpResponse{});
    };

    // Links planted at every temporary name a download once used (the target's name and a
    // small counter) are never written through: the file outside keeps its bytes.
    const std::string dest = downloads.str("pkg.zip");
    for (int id = 0; id < 16; ++id)
        std::filesystem::create_symlink(outside.path() / "secret.txt", dest + ".part" + std::to_string(id));
    HttpResponse r = run(server->url("/pkg.zip"), dest, HttpClient::kDefaultMaxDownloadBytes);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(nettest::readFile(dest), package);
    // Reading through the path of the outside file would show any bytes written through one of the
    // links.
    EXPECT_EQ(nettest::readFile(outside.path() / "secret.txt"), "secret");
    // Deletes the links and not the file they point to, so that the final listing holds only
    // downloads.
    for (int id = 0; id < 16; ++id) std::filesystem::remove(dest + ".part" + std::to_string(id));

    // A body larger than the download's bound fails before it is stored.
    r = run(server->url("/pkg.zip"), downloads.str("small.zip"), package.size() - 1);
    EXPECT_EQ(r.outcome, HttpOutcome::Failed);
    // The text tells this failure apart from a broken connection, which is also Failed.
    EXPECT_EQ(r.error, "download too large");
    EXPECT_FALSE(std::filesystem::exists(downloads.path() / "small.zip"));
    // The bound is inclusive: 262143 bytes was too small for this file, while 262144, its exact
    // size, is enough.
    r = run(server->url("/pkg.zip"), downloads.str("exact.zip"), package.size());
    EXPECT_TRUE(r.ok()) << r.error;

    // A transfer that never falls silent still ends at its time limit.
    TrickleServer slow;
    // The silence limit is far longer than the 20 ms between bytes, so it cannot fire. The limit
    // of 300 ms on the whole download is well below the 2 seconds the transfer needs, so it has to
    // be what ends it.
    client.setTimeout(std::chrono::milliseconds(1000));
    client.setDownloadTimeLimit(std::chrono::milliseconds(300));
    r = run(slow.url(), downloads.str("slow.zip"), HttpClient::kDefaultMaxDownloadBytes);
    EXPECT_EQ(r.outcome, HttpOutcome::TimedOut);
    EXPECT_EQ(r.error, "download time limit reached");
    EXPECT_FALSE(std::filesystem::exists(downloads.path() / "slow.zip"));

    // Only the finished files are left in the folder.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(downloads.path()))
        left.push_back(e.path().filename().string());
    // A directory iterator gives entries in no particular order, so they are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"exact.zip", "pkg.zip"}));
}

}  // namespace
