// "https://" and "wss://" against a TLS server on 127.0.0.1 whose certificate the
// test makes: the peer's certificate and host name are always verified.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "NetTestSupport.h"
#include "platform/net/Http.h"
#include "platform/net/WebSocket.h"
#include "platform/net/WsFrame.h"
#include "support/TestCerts.h"

namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Answers every HTTP request with "ok" and every WebSocket upgrade with 101,
// over TLS, on a thread of its own until destroyed.
class TlsServer {
  public:
    explicit TlsServer(const std::filesystem::path& dir)
        : tls_(ssl::context::tls_server), acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
        tls_.use_certificate_file((dir / "cert.pem").string(), ssl::context::pem);
        tls_.use_private_key_file((dir / "key.pem").string(), ssl::context::pem);
        accept();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~TlsServer() {
        asio::post(io_, [this] { io_.stop(); });
        thread_.join();
    }
    int port() const { return acceptor_.local_endpoint().port(); }
    // Handshakes so far, and how many of them resumed an earlier session.
    int handshakes() const { return handshakes_; }
    int resumed() const { return resumed_; }

  private:
    struct Conn {
        Conn(tcp::socket s, ssl::context& c) : stream(std::move(s), c) {}
        ssl::stream<tcp::socket> stream;
        std::string in;
        std::string out;
        std::array<char, 4096> buf{};
    };

    void accept() {
        acceptor_.async_accept([this](boost::system::error_code ec, tcp::socket s) {
            if (ec) return;
            auto c = std::make_shared<Conn>(std::move(s), tls_);
            c->stream.async_handshake(ssl::stream_base::server,
                                      [this, c](boost::system::error_code ec) {
                                          if (ec) return;
                                          ++handshakes_;
                                          if (SSL_session_reused(c->stream.native_handle()))
                                              ++resumed_;
                                          read(c);
                                      });
            accept();
        });
    }

    void read(const std::shared_ptr<Conn>& c) {
        c->stream.async_read_some(
            asio::buffer(c->buf), [this, c](boost::system::error_code ec, std::size_t n) {
                if (ec) return;
                c->in.append(c->buf.data(), n);
                const auto end = c->in.find("\r\n\r\n");
                if (end == std::string::npos) return read(c);
                const auto keyAt = c->in.find("Sec-WebSocket-Key: ");
                if (keyAt != std::string::npos) {
                    const auto keyEnd = c->in.find("\r\n", keyAt);
                    const std::string key = c->in.substr(keyAt + 19, keyEnd - keyAt - 19);
                    c->out =
                        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                        "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                        pf::ws::acceptKey(key) + "\r\n\r\n";
                } else {
                    c->out = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                }
                asio::async_write(
                    c->stream, asio::buffer(c->out), [c](boost::system::error_code, std::size_t) {
                        // Keep the connection until the client leaves.
                        c->stream.async_read_some(asio::buffer(c->buf),
                                                  [c](boost::system::error_code, std::size_t) {});
                    });
            });
    }

    std::atomic<int> handshakes_{0};
    std::atomic<int> resumed_{0};
    asio::io_context io_;
    ssl::context tls_;
    tcp::acceptor acceptor_;
    std::thread thread_;
};

struct Outcome {
    bool httpOk = false;
    bool wsOpened = false;
    std::string httpError;
    std::string wsError;
};

// One GET and one WebSocket connection to the server at `host`.
Outcome connectTo(const std::string& host, int port) {
    asio::io_context io;
    pf::HttpClient http(io);
    std::optional<pf::HttpResponse> got;
    http.get("https://" + host + ":" + std::to_string(port) + "/x",
             [&](const pf::HttpResponse& r) { got = r; });
    pf::WebSocketClient ws(io, "wss://" + host + ":" + std::to_string(port) + "/1.0/websocket");
    int opened = 0, ended = 0;
    std::string wsError;
    ws.onOpen([&] { ++opened; });
    ws.onError([&](const std::string& why) {
        ++ended;
        wsError = why;
    });
    ws.onClose([&](int, const std::string&) { ++ended; });
    EXPECT_TRUE(nettest::runUntil(io, [&] { return got && (opened || ended); }));
    Outcome o;
    o.httpOk = got && got->ok() && got->body == "ok";
    o.wsOpened = opened == 1 && ended == 0;
    o.httpError = got ? got->error : "";
    o.wsError = wsError;
    return o;
}

class TlsTest : public ::testing::Test {
  protected:
    void TearDown() override { ::unsetenv("SSL_CERT_FILE"); }
    void trustCertificate() { ::setenv("SSL_CERT_FILE", (dir.path() / "cert.pem").c_str(), 1); }
    nettest::TempDir dir;
};

TEST_F(TlsTest, TrustedCertificateForTheAddressConnects) {
    testsupport::makeCertificate(dir.path(), "IP:127.0.0.1,DNS:localhost");
    TlsServer server(dir.path());
    trustCertificate();
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        const Outcome o = connectTo(host, server.port());
        EXPECT_TRUE(o.httpOk);
        EXPECT_TRUE(o.wsOpened);
    }
}

TEST_F(TlsTest, UntrustedCertificateIsRefused) {
    testsupport::makeCertificate(dir.path(), "IP:127.0.0.1");
    TlsServer server(dir.path());
    const Outcome o = connectTo("127.0.0.1", server.port());
    EXPECT_FALSE(o.httpOk);
    EXPECT_FALSE(o.wsOpened);
    // The reason names the certificate check, for HTTP and the socket alike.
    EXPECT_NE(o.httpError.find("TLS: certificate refused: self-signed certificate"),
              std::string::npos)
        << o.httpError;
    EXPECT_EQ(o.wsError, o.httpError);
}

TEST_F(TlsTest, CertificateForAnotherHostIsRefused) {
    testsupport::makeCertificate(dir.path(), "DNS:game.example");
    TlsServer server(dir.path());
    trustCertificate();
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        const Outcome o = connectTo(host, server.port());
        EXPECT_FALSE(o.httpOk);
        EXPECT_FALSE(o.wsOpened);
        const std::string why = host == "localhost"
                                    ? "TLS: certificate refused: hostname mismatch"
                                    : "TLS: certificate refused: IP address mismatch";
        EXPECT_EQ(o.httpError, why);
        EXPECT_EQ(o.wsError, why);
    }
}

TEST_F(TlsTest, ExpiredCertificateIsRefused) {
    // Trusted and for the address, but its time ran out yesterday.
    testsupport::makeCertificate(dir.path(), "IP:127.0.0.1", -2 * 24 * 3600, -24 * 3600);
    TlsServer server(dir.path());
    trustCertificate();
    const Outcome o = connectTo("127.0.0.1", server.port());
    EXPECT_FALSE(o.httpOk);
    EXPECT_FALSE(o.wsOpened);
    EXPECT_EQ(o.httpError, "TLS: certificate refused: certificate has expired");
    EXPECT_EQ(o.wsError, o.httpError);
}

// A server that speaks plain HTTP on an address given as TLS: the handshake fails and
// neither the GET nor the socket falls back to plain text.
TEST_F(TlsTest, PlainServerOnATlsAddressIsNotSpokenToInPlain) {
    asio::io_context serverIo;
    tcp::acceptor acceptor(serverIo, {asio::ip::make_address("127.0.0.1"), 0});
    std::atomic<int> plainRequests{0};
    std::function<void()> accept = [&] {
        acceptor.async_accept([&](boost::system::error_code ec, tcp::socket s) {
            if (ec) return;
            auto sock = std::make_shared<tcp::socket>(std::move(s));
            auto buf = std::make_shared<std::array<char, 4096>>();
            sock->async_read_some(asio::buffer(*buf), [&, sock, buf](boost::system::error_code ec, std::size_t n) {
                if (ec) return;
                if (std::string(buf->data(), n).rfind("GET ", 0) == 0) ++plainRequests;
                static const std::string reply =
                    "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                asio::async_write(*sock, asio::buffer(reply), [sock](boost::system::error_code, std::size_t) {});
            });
            accept();
        });
    };
    accept();
    std::thread thread([&] { serverIo.run(); });
    const Outcome o = connectTo("127.0.0.1", acceptor.local_endpoint().port());
    asio::post(serverIo, [&] { serverIo.stop(); });
    thread.join();
    EXPECT_FALSE(o.httpOk);
    EXPECT_FALSE(o.wsOpened);
    EXPECT_EQ(o.httpError.rfind("TLS", 0), 0u) << o.httpError;
    EXPECT_EQ(o.wsError.rfind("TLS", 0), 0u) << o.wsError;
    EXPECT_EQ(plainRequests, 0);
}

// A later connection to the same host and port resumes the session of an earlier one;
// another host name, or a changed trust store, starts afresh and checks the certificate.
TEST_F(TlsTest, LaterConnectionsToTheSamePeerResumeUntilTheTrustStoreChanges) {
    testsupport::makeCertificate(dir.path(), "IP:127.0.0.1,DNS:localhost");
    TlsServer server(dir.path());
    trustCertificate();
    // A round's GET and socket start together. In a first round the one that starts second
    // may still find the other's fresh session when its handshake is slow to begin (a busy
    // machine), so a first round resumes at most one; a later round resumes both.
    auto expectRound = [&](const std::string& host, int atLeast, int atMost) {
        const int before = server.resumed(), handshakesBefore = server.handshakes();
        const Outcome o = connectTo(host, server.port());
        EXPECT_TRUE(o.httpOk) << o.httpError;
        EXPECT_TRUE(o.wsOpened) << o.wsError;
        EXPECT_EQ(server.handshakes() - handshakesBefore, 2);
        EXPECT_GE(server.resumed() - before, atLeast);
        EXPECT_LE(server.resumed() - before, atMost);
    };
    expectRound("127.0.0.1", 0, 1);
    expectRound("127.0.0.1", 2, 2);
    expectRound("localhost", 0, 1);
    expectRound("localhost", 2, 2);

    // The same authority in another file: a new store, whose first round checks again.
    std::filesystem::copy_file(dir.path() / "cert.pem", dir.path() / "again.pem");
    ::setenv("SSL_CERT_FILE", (dir.path() / "again.pem").c_str(), 1);
    expectRound("127.0.0.1", 0, 1);
    expectRound("127.0.0.1", 2, 2);
}

}  // namespace
