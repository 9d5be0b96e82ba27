// The WebSocket client against the development server and against a peer of
// another make (the npm package ws, run by Node.js), both on 127.0.0.1.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <mutex>

#include "DevServer.h"
#include "NetTestSupport.h"
#include "platform/net/WebSocket.h"

namespace {

using pf::WebSocketClient;

// What the development server's sessions saw; written on the server's thread.
struct ServerLog {
    // Guards the fields below. Tests read them from their own thread while sessions are still
    // writing, so both sides take the lock.
    std::mutex mutex;
    // The "?" is added even when the query is empty, so a plain connection is logged as
    // "/1.0/websocket?".
    std::vector<std::string> opens;  // path + "?" + query
    int closes = 0;
    int messages = 0;
};

// Echoes, and closes at once when the query asks for it.
class TestSession : public devserver::WsSession {
  public:
    explicit TestSession(std::shared_ptr<ServerLog> log) : log_(std::move(log)) {}
    void onOpen(const std::string& path, const std::string& query) override {
        {
            // The inner scope releases the lock before close() is called. The mutex is not
            // recursive, so an onClose() reached from inside close() could not take it otherwise.
            std::lock_guard lock(log_->mutex);
            log_->opens.push_back(path + "?" + query);
        }
        // Only a query that is exactly "close" triggers this, which is what closingUrl() appends.
        // The code and reason must stay in step with ServerCloseFiresOneCloseCallback, which
        // expects 1000 and "bye" from either peer.
        if (query == "close") close(1000, "bye");
    }
    void onMessage(const std::string& bytes) override {
        {
            std::lock_guard lock(log_->mutex);
            ++log_->messages;
        }
        send(bytes);
    }
    void onClose() override {
        std::lock_guard lock(log_->mutex);
        ++log_->closes;
    }

  private:
    // Shared with the fixture, so the log stays valid for as long as a session exists.
    std::shared_ptr<ServerLog> log_;
};

// Everything one connection reported.
struct Record {
    // Counters rather than flags, so that a callback fired twice shows up as 2.
    int opens = 0, closes = 0, errors = 0;
    int closeCode = 0;
    std::string closeReason, error;
    std::vector<std::string> messages;
    // Waits include this beside the event they hope for, so a failed connection ends them at once
    // instead of using up the 30 seconds of runUntil().
    bool ended() const { return closes + errors > 0; }
};

// The callbacks keep a reference to `r`, so the record must stay at the same address for as long
// as the client can still report something.
void watch(WebSocketClient& ws, Record& r) {
    ws.onOpen([&r] { ++r.opens; });
    ws.onMessage([&r](const std::string& m) { r.messages.push_back(m); });
    ws.onClose([&r](int code, const std::string& reason) {
        ++r.closes;
        r.closeCode = code;
        r.closeReason = reason;
    });
    ws.onError([&r](const std::string& why) {
        ++r.errors;
        r.error = why;
    });
}

enum class PeerKind { DevServer, Node };

// Each TEST_P runs once per peer kind. SetUp() fills either `node_` or `server_`, and the URL
// helpers and tests use whichever is set to tell the peers apart.
class WebSocketPeerTest : public ::testing::TestWithParam<PeerKind> {
  protected:
    void SetUp() override {
        if (GetParam() == PeerKind::Node) {
            std::string whyNot;
            node_ = nettest::NodePeer::start(whyNot);
            // A skip in SetUp() also keeps the test body from running, so no helper gets to use
            // `server_` while both peers are unset.
            if (!node_) GTEST_SKIP() << whyNot;
        } else {
            devserver::DevServerConfig cfg;
            // Captures a copy of the shared pointer, not the fixture, because the factory serves
            // the server's sessions. Every call makes a new session writing to the same log.
            cfg.wsFactory = [log = log_] { return std::make_unique<TestSession>(log); };
            server_ = std::make_unique<devserver::DevServerThread>(cfg);
        }
    }

    std::string echoUrl() const {
        return node_ ? node_->url("/echo")
                     : "ws://127.0.0.1:" + std::to_string(server_->port()) + "/1.0/websocket";
    }
    std::string closingUrl() const { return node_ ? node_->url("/close") : echoUrl() + "?close"; }

    // Sends each payload on one connection and returns what came back.
    std::vector<std::string> roundTrip(const std::string& url,
                                       const std::vector<std::string>& payloads) {
        WebSocketClient ws(io_, url);
        Record r;
        watch(ws, r);
        // Nothing has run `io_` since the client was made, so it cannot be open yet. The text must
        // be refused, not queued: a queued one would come back as an extra first message.
        EXPECT_FALSE(ws.sendText("too early"));
        EXPECT_TRUE(nettest::runUntil(io_, [&] { return r.opens > 0 || r.ended(); }));
        // EXPECT rather than ASSERT, because the fatal macros return without a value and this
        // method returns a vector.
        EXPECT_EQ(r.opens, 1) << r.error;
        for (const auto& p : payloads) EXPECT_TRUE(ws.sendText(p));
        EXPECT_TRUE(nettest::runUntil(
            io_, [&] { return r.messages.size() >= payloads.size() || r.ended(); }));
        EXPECT_EQ(r.errors + r.closes, 0) << r.error;
        return r.messages;
    }

    // Run on the test's own thread by runUntil() and drain(), so client callbacks and checks never
    // overlap and Record needs no lock.
    boost::asio::io_context io_;
    std::shared_ptr<ServerLog> log_ = std::make_shared<ServerLog>();
    std::unique_ptr<devserver::DevServerThread> server_;
    std::optional<nettest::NodePeer> node_;
};

TEST_P(WebSocketPeerTest, BinaryTextFramesComeBackUnchanged) {
    // A 7-bit length reaches 125 and a 16-bit one 65,535, so 200 and 70,000 each force the next
    // form. The binary payloads are not valid UTF-8, so they survive only if neither end rejects
    // or repairs text. The empty string must still arrive as a message of its own.
    const std::vector<std::string> payloads = {
        "001" + nettest::binaryBytes(4997),  // 5,000 bytes, a message id and a binary record
        nettest::binaryBytes(70000),         // 64-bit length
        nettest::binaryBytes(200),           // 16-bit length
        "005",                               // 7-bit length
        "",
    };
    EXPECT_EQ(roundTrip(echoUrl(), payloads), payloads);
    if (node_) {
        // The peer sends each message back in three fragments.
        EXPECT_EQ(roundTrip(node_->url("/fragment"), payloads), payloads);
    }
}

TEST_P(WebSocketPeerTest, ServerCloseFiresOneCloseCallback) {
    WebSocketClient ws(io_, closingUrl());
    Record r;
    watch(ws, r);
    ASSERT_TRUE(nettest::runUntil(io_, [&] { return r.ended(); }));
    // runUntil() stops at the first end callback. Running what is already queued gives a wrongly
    // repeated callback the chance to be counted.
    nettest::drain(io_);
    EXPECT_EQ(r.opens, 1);
    EXPECT_EQ(r.closes, 1);
    EXPECT_EQ(r.errors, 0) << r.error;
    EXPECT_EQ(r.closeCode, 1000);
    EXPECT_EQ(r.closeReason, "bye");
    EXPECT_EQ(ws.state(), WebSocketClient::State::Closed);
    EXPECT_FALSE(ws.sendText("late"));
}

TEST_P(WebSocketPeerTest, ClientCloseFiresOneCloseCallback) {
    WebSocketClient ws(io_, echoUrl());
    Record r;
    watch(ws, r);
    ASSERT_TRUE(nettest::runUntil(io_, [&] { return r.opens > 0 || r.ended(); }));
    ASSERT_EQ(r.opens, 1) << r.error;
    ws.close();
    ws.close();  // once closing, nothing more
    // `io_` has not run since close(), so the state must change within the call itself, while the
    // callback comes later through `io_`.
    EXPECT_EQ(ws.state(), WebSocketClient::State::Closing);
    ASSERT_TRUE(nettest::runUntil(io_, [&] { return r.ended(); }));
    nettest::drain(io_);
    EXPECT_EQ(r.closes, 1);
    EXPECT_EQ(r.errors, 0) << r.error;
    EXPECT_EQ(r.closeCode, 1000);
    if (server_) {
        // The server's session ends too.
        ASSERT_TRUE(nettest::runUntil(io_, [&] {
            // The server's thread changes the log without waking `io_`; runUntil() notices because
            // it checks again after each wait of at most 50 ms. The lock is held only for the
            // check, leaving the session free to write in between.
            std::lock_guard lock(log_->mutex);
            return log_->closes == 1;
        }));
    }
}

TEST(WebSocketNodeTest, PingIsAnsweredWithItsPayload) {
    std::string whyNot;
    auto node = nettest::NodePeer::start(whyNot);
    if (!node) GTEST_SKIP() << whyNot;
    boost::asio::io_context io;
    WebSocketClient ws(io, node->url("/ping"));
    Record r;
    watch(ws, r);
    ASSERT_TRUE(nettest::runUntil(io, [&] { return !r.messages.empty() || r.ended(); }));
    // The test sends nothing itself, so this one message from the peer is its evidence that the
    // ping was answered.
    EXPECT_EQ(r.messages, std::vector<std::string>{"are you there"});
    EXPECT_EQ(r.errors, 0) << r.error;
}

INSTANTIATE_TEST_SUITE_P(Peers, WebSocketPeerTest,
                         ::testing::Values(PeerKind::DevServer, PeerKind::Node),
                         [](const auto& info) {
                             // Becomes the end of the test name, as in
                             // "Peers/WebSocketPeerTest.ClientCloseFiresOneCloseCallback/Node".
                             // The names must be unique and made of letters, digits or
                             // underscores.
                             return info.param == PeerKind::Node ? "Node" : "DevServer";
                         });

class WebSocketTest : public ::testing::Test {
  protected:
    void SetUp() override {
        devserver::DevServerConfig cfg;
        cfg.wsFactory = [log = log_] { return std::make_unique<TestSession>(log); };
        cfg.rules["/hang"] = *devserver::parseRule("hang");
        server_ = std::make_unique<devserver::DevServerThread>(cfg);
    }
    std::string base() const { return "ws://127.0.0.1:" + std::to_string(server_->port()); }

    boost::asio::io_context io_;
    std::shared_ptr<ServerLog> log_ = std::make_shared<ServerLog>();
    std::unique_ptr<devserver::DevServerThread> server_;
};

TEST_F(WebSocketTest, ConnectionsThatCannotOpenFireOneErrorCallback) {
    const std::vector<std::string> urls = {
        "ws://127.0.0.1:" + std::to_string(nettest::refusedPort()) + "/1.0/websocket",
        "not a url",
        "http://127.0.0.1:" + std::to_string(server_->port()) + "/1.0/websocket",
        "ws://",
        base() + "/somewhere/else",  // answered by HTTP 404, not an upgrade
        base() + "/hang",            // never answers the handshake
    };
    pf::WebSocketOptions options;
    // Ends the "/hang" attempt, and has to stay well below the 30-second cap of runUntil().
    options.openTimeout = std::chrono::milliseconds(300);
    std::vector<std::unique_ptr<WebSocketClient>> clients;
    // Sized up front because watch() keeps references to the elements; growing the vector later
    // would leave them dangling.
    std::vector<Record> records(urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        clients.push_back(std::make_unique<WebSocketClient>(io_, urls[i], options));
        // Callbacks are attached only after construction, so even "not a url" has to report its
        // error later, through `io_`, to be counted.
        watch(*clients.back(), records[i]);
    }
    ASSERT_TRUE(nettest::runUntil(io_, [&] {
        return std::all_of(records.begin(), records.end(),
                           [](const Record& r) { return r.ended(); });
    }));
    nettest::drain(io_);
    for (std::size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_EQ(records[i].errors, 1);
        EXPECT_EQ(records[i].opens, 0);
        EXPECT_EQ(records[i].closes, 0);
        EXPECT_EQ(clients[i]->state(), WebSocketClient::State::Closed);
    }
}

TEST_F(WebSocketTest, MessageOverTheLimitEndsInOneError) {
    pf::WebSocketOptions options;
    options.maxMessageSize = 1000;
    WebSocketClient ws(io_, base() + "/1.0/websocket", options);
    Record r;
    watch(ws, r);
    ASSERT_TRUE(nettest::runUntil(io_, [&] { return r.opens > 0 || r.ended(); }));
    // The limit is inclusive: 1,000 bytes come back as a message, while 1,001 end the connection.
    // Both sends must be accepted, the oversized one included.
    ASSERT_TRUE(ws.sendText(std::string(1000, 'a')));
    ASSERT_TRUE(ws.sendText(std::string(1001, 'b')));
    ASSERT_TRUE(nettest::runUntil(io_, [&] { return r.ended(); }));
    nettest::drain(io_);
    EXPECT_EQ(r.messages, std::vector<std::string>{std::string(1000, 'a')});
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.closes, 0);
}

TEST_F(WebSocketTest, ServerSessionGetsPathAndQuery) {
    const std::string query = "uid=0&deviceuid=windos&appVer=1.111.6&resVer=0";
    WebSocketClient ws(io_, base() + "/1.0/websocket?" + query);
    Record r;
    watch(ws, r);
    ASSERT_TRUE(nettest::runUntil(io_, [&] { return r.opens > 0 || r.ended(); }));
    ASSERT_EQ(r.opens, 1) << r.error;
    // The server's session may open just after the client has seen the upgrade.
    ASSERT_TRUE(nettest::runUntil(io_, [&] {
        std::lock_guard lock(log_->mutex);
        return !log_->opens.empty();
    }));
    // Declared last and so released first, before `ws` and the server go away; the session's
    // onClose() needs this mutex.
    std::lock_guard lock(log_->mutex);
    EXPECT_EQ(log_->opens, std::vector<std::string>{"/1.0/websocket?" + query});
}

TEST_F(WebSocketTest, CloseWhileConnectingFiresOneCloseCallback) {
    WebSocketClient ws(io_, base() + "/1.0/websocket");
    Record r;
    watch(ws, r);
    // Called before `io_` has run at all, so the attempt is still pending. Giving up on purpose
    // must be reported as a close, not as an error.
    ws.close();
    ASSERT_TRUE(nettest::runUntil(io_, [&] { return r.ended(); }));
    nettest::drain(io_);
    EXPECT_EQ(r.opens, 0);
    EXPECT_EQ(r.closes, 1);
    EXPECT_EQ(r.errors, 0);
}

TEST_F(WebSocketTest, ClientMayBeDestroyedInsideItsHandlers) {
    // Dropped from its message handler while more messages are on the way.
    auto ws = std::make_unique<WebSocketClient>(io_, base() + "/1.0/websocket");
    int messages = 0, others = 0;
    ws->onOpen([&] {
        for (int i = 0; i < 3; ++i) ws->sendText("m");
    });
    ws->onMessage([&](const std::string&) {
        // Counted before the reset, since destroying the client may destroy this handler and its
        // captures too.
        ++messages;
        ws.reset();
    });
    ws->onClose([&](int, const std::string&) { ++others; });
    ws->onError([&](const std::string&) { ++others; });
    ASSERT_TRUE(nettest::runUntil(io_, [&] { return messages > 0; }));
    // The server's session ends once the connection is dropped.
    ASSERT_TRUE(nettest::runUntil(io_, [&] {
        std::lock_guard lock(log_->mutex);
        return log_->closes == 1;
    }));
    nettest::drain(io_);
    // Three messages were sent, but the echoes after the first must not reach a handler of the
    // dropped client. Destroying it must not fire a close or error callback either.
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(others, 0);

    // Dropped from its error handler.
    auto bad = std::make_unique<WebSocketClient>(io_, "not a url");
    int errors = 0;
    bad->onError([&](const std::string&) {
        ++errors;
        bad.reset();
    });
    ASSERT_TRUE(nettest::runUntil(io_, [&] { return errors > 0; }));
    nettest::drain(io_);
    EXPECT_EQ(errors, 1);
}

}  // namespace
