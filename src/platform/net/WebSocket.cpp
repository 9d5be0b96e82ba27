/*
 * Runs one WebSocket connection as a chain of asynchronous steps on the io_context.
 * StreamTransport resolves, connects, does the TLS handshake where needed and sends the HTTP
 * upgrade; Impl then feeds the received bytes to a FrameReader, acts on its events and queues
 * outgoing frames. The pending steps hold shared pointers, so transport and Impl outlive the
 * client object until their handlers have run. Those late handlers test the ended flag or the
 * state first, and finishClose and fail set that flag before they report, which keeps the final
 * report single.
 */
#include "platform/net/WebSocket.h"

#include <algorithm>
#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http.hpp>
#include <deque>
#include <optional>

#include "platform/net/TlsContext.h"
#include "platform/net/Url.h"
#include "platform/net/WsFrame.h"

namespace pf {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// Only the header value is lowered, so the token must be passed in lower case. "keep-alive,
// Upgrade" matches "upgrade"; a missing header arrives as an empty value and matches nothing.
bool headerHasToken(beast::string_view value, beast::string_view token) {
    // Comma-separated tokens compared without regard to case.
    std::string v(value);
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string t(token);
    std::size_t pos = 0;
    while (pos <= v.size()) {
        std::size_t end = v.find(',', pos);
        if (end == std::string::npos) end = v.size();
        std::string item = v.substr(pos, end - pos);
        const auto first = item.find_first_not_of(" \t");
        const auto last = item.find_last_not_of(" \t");
        // An item of blanks only, as in "a, ,b", has no first character and is skipped.
        if (first != std::string::npos && item.substr(first, last - first + 1) == t) return true;
        pos = end + 1;
    }
    return false;
}

// The byte stream under a connection: connect with the upgrade handshake, then
// raw reads and writes. One read and one write may be pending at a time.
class WsTransport {
  public:
    using OpenDone = std::function<void(const std::string& error, std::string leftover)>;
    using WriteDone = std::function<void(bool ok)>;
    using ReadDone = std::function<void(bool ok, std::string_view bytes)>;
    virtual ~WsTransport() = default;
    virtual void open(const Url& url, OpenDone done) = 0;
    virtual void write(std::string data, WriteDone done) = 0;
    virtual void read(ReadDone done) = 0;
    virtual void close() = 0;
};

// One implementation for plain and TLS streams; the few differences are chosen at compile time by
// the stream type. Each asynchronous step captures a shared pointer to this object, because the
// buffers, the request and the parser it works on are members and must live until its handler has
// run. The object must therefore be owned by a shared_ptr before open is called.
template <class Stream>
class StreamTransport : public WsTransport,
                        public std::enable_shared_from_this<StreamTransport<Stream>> {
  public:
    StreamTransport(asio::io_context& io, std::shared_ptr<ssl::context> tls)
        : tls_(std::move(tls)), resolver_(io), stream_(makeStream(io, tls_.get())) {}

    void open(const Url& url, OpenDone done) override {
        url_ = url;
        openDone_ = std::move(done);
        // An address needs no look-up (nor the resolver's thread); still connected from
        // the loop, as after a look-up.
        beast::error_code addrEc;
        const auto addr = asio::ip::make_address(url_.host, addrEc);
        if (!addrEc) {
            asio::post(resolver_.get_executor(),
                       [self = this->shared_from_this(), to = tcp::endpoint(addr, url_.port)] {
                           // Cancelling the resolver does not stop a posted function, so a close()
                           // made in between is noticed here. Without the test the connect would
                           // open the socket again after it was closed.
                           if (self->closed_) return self->openFailed("cannot connect");
                           self->connect(std::array<tcp::endpoint, 1>{to});
                       });
            return;
        }
        resolver_.async_resolve(url_.host, std::to_string(url_.port),
                                [self = this->shared_from_this()](
                                    beast::error_code ec, tcp::resolver::results_type results) {
                                    if (ec) return self->openFailed("cannot resolve host");
                                    self->connect(results);
                                });
    }

    template <class Endpoints>
    void connect(const Endpoints& endpoints) {
        // The endpoints are tried in turn until one accepts. The connect works on the TCP socket
        // itself, which for TLS lies beneath the encrypting stream.
        asio::async_connect(
            beast::get_lowest_layer(stream_), endpoints,
            [self = this->shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                if (ec) return self->openFailed("cannot connect");
                self->tlsHandshake();
            });
    }

    // The bytes move into a member because the asynchronous write reads them until it completes. A
    // second write started before that would replace them under the first; Impl's writing flag
    // keeps the calls apart.
    void write(std::string data, WriteDone done) override {
        writing_ = std::move(data);
        asio::async_write(stream_, asio::buffer(writing_),
                          [self = this->shared_from_this(), done = std::move(done)](
                              beast::error_code ec, std::size_t) { done(!ec); });
    }

    // Hands over whatever has arrived, up to 16 KiB, without regard to frame borders. The view
    // points into readBuf_, which the next read overwrites, so the callee must copy what it wants
    // to keep.
    void read(ReadDone done) override {
        stream_.async_read_some(asio::buffer(readBuf_),
                                [self = this->shared_from_this(), done = std::move(done)](
                                    beast::error_code ec, std::size_t n) {
                                    done(!ec, std::string_view(self->readBuf_.data(), ec ? 0 : n));
                                });
    }

    // Calls no handler itself: pending operations complete later from the io_context with an
    // error. The flag is set first so that a failed opening is then reported as "cancelled" and
    // not as a network fault.
    void close() override {
        closed_ = true;
        resolver_.cancel();
        beast::error_code ec;
        beast::get_lowest_layer(stream_).close(ec);
    }

  private:
    // A plain socket ignores the context, which may be null; a TLS stream dereferences it, so
    // there it must be set.
    static Stream makeStream(asio::io_context& io, ssl::context* tls) {
        if constexpr (std::is_same_v<Stream, tcp::socket>) {
            (void)tls;
            return tcp::socket(io);
        } else {
            return Stream(io, *tls);
        }
    }

    void openFailed(const std::string& why) {
        // Moving the callback out before the call makes a second report impossible. It also drops
        // the shared pointer to Impl that the callback holds; Impl owns this transport, so the two
        // would otherwise keep each other alive.
        auto done = std::move(openDone_);
        openDone_ = nullptr;
        if (done) done(closed_ ? "cancelled" : why, {});
    }

    void tlsHandshake() {
        if constexpr (std::is_same_v<Stream, tcp::socket>) {
            upgrade();
        } else {
            if (!net_detail::prepareTlsClient(stream_, url_.host, url_.port))
                return openFailed("TLS set-up failed");
            stream_.async_handshake(ssl::stream_base::client,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (ec)
                                            return self->openFailed(
                                                net_detail::tlsFailureReason(self->stream_));
                                        self->upgrade();
                                    });
        }
    }

    void upgrade() {
        // The key is kept in a member because readUpgrade needs it to check the server's answer.
        // The request is a member too, since it must stay in place until the write has completed.
        key_ = ws::randomHandshakeKey();
        request_ = {http::verb::get, url_.target, 11};
        request_.set(http::field::host, url_.hostHeader());
        request_.set(http::field::upgrade, "websocket");
        request_.set(http::field::connection, "Upgrade");
        request_.set(http::field::sec_websocket_key, key_);
        request_.set(http::field::sec_websocket_version, "13");
        request_.set(http::field::user_agent, "pf-ws/1");
        http::async_write(stream_, request_,
                          [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                              if (ec) return self->openFailed("cannot send handshake");
                              self->readUpgrade();
                          });
    }

    void readUpgrade() {
        parser_.emplace();
        parser_->body_limit(64 * 1024);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec) return self->openFailed("bad handshake answer");
                const auto& res = self->parser_->get();
                if (res.result() != http::status::switching_protocols)
                    return self->openFailed("handshake refused with status " +
                                            std::to_string(res.result_int()));
                // All three headers must agree. The accept value is compared exactly with the one
                // computed from our own key, which shows that the answer belongs to this request.
                if (!headerHasToken(res[http::field::upgrade], "websocket") ||
                    !headerHasToken(res[http::field::connection], "upgrade") ||
                    res[http::field::sec_websocket_accept] != ws::acceptKey(self->key_))
                    return self->openFailed("bad handshake answer");
                // The request offers no extension. One that the server switched on regardless
                // could change the meaning of the frames, and FrameReader refuses frames with
                // reserved bits set.
                if (!res[http::field::sec_websocket_extensions].empty())
                    return self->openFailed("unrequested extension");
                // The read may take in more than the header, as a server can send its first frames
                // right behind the answer. Later reads go straight to the stream and not through
                // buffer_, so these bytes have to be handed on here or they are lost.
                auto data = self->buffer_.data();
                std::string leftover(static_cast<const char*>(data.data()), data.size());
                self->buffer_.consume(data.size());
                auto done = std::move(self->openDone_);
                self->openDone_ = nullptr;
                if (done) done({}, std::move(leftover));
            });
    }

    std::shared_ptr<ssl::context> tls_;
    tcp::resolver resolver_;
    Stream stream_;
    Url url_;
    OpenDone openDone_;
    bool closed_ = false;
    std::string key_;
    http::request<http::empty_body> request_;
    beast::flat_buffer buffer_;
    std::optional<http::response_parser<http::empty_body>> parser_;
    std::string writing_;
    std::array<char, 16 * 1024> readBuf_{};
};

}  // namespace

// The connection's state, shared between the client object and the pending callbacks. The state
// moves forward only: Connecting, Open, Closing, Closed, with steps left out when an attempt fails
// or is dropped. Closing still awaits a final report, while ended means that nothing more may be
// reported.
struct WebSocketClient::Impl : std::enable_shared_from_this<Impl> {
    Impl(asio::io_context& ioc, std::string u, WebSocketOptions o)
        : io(ioc),
          urlText(std::move(u)),
          options(o),
          timer(ioc),
          reader(ws::FrameReader::Role::Client, o.maxMessageSize) {}

    asio::io_context& io;
    std::string urlText;
    WebSocketOptions options;
    asio::steady_timer timer;
    ws::FrameReader reader;
    std::shared_ptr<WsTransport> transport;
    State state = State::Connecting;
    bool ended = false;  // the final report is out (or the owner has gone)
    // True while a write is out; frames queued meanwhile wait in the outbox, which keeps the
    // transport to one write at a time.
    bool writing = false;
    bool closeAfterWrites = false;  // the peer's close is answered: drop TCP once sent
    // Stays 0 until a close frame arrives; a connection that drops while closing is then reported
    // with 1006.
    std::uint16_t peerCloseCode = 0;
    std::string peerCloseReason;
    std::deque<std::string> outbox;

    OpenHandler onOpen;
    MessageHandler onMessage;
    CloseHandler onClose;
    ErrorHandler onError;

    void start() {
        // The client may have been closed or destroyed before this first posted step runs.
        if (ended || state != State::Connecting) return;
        auto url = parseUrl(urlText);
        // parseUrl also accepts http and https, which are no WebSocket addresses.
        if (!url || (url->scheme != "ws" && url->scheme != "wss")) return fail("bad address");
        if (url->secure())
            transport = std::make_shared<StreamTransport<ssl::stream<tcp::socket>>>(
                io, net_detail::clientTlsContext());
        else
            transport = std::make_shared<StreamTransport<tcp::socket>>(io, nullptr);
        armTimer(options.openTimeout, "timed out while connecting");
        transport->open(
            *url, [self = shared_from_this()](const std::string& error, std::string leftover) {
                // After a time-out or a close() the result of the attempt comes too late and is
                // dropped; the report is made elsewhere.
                if (self->ended || self->state != State::Connecting) return;
                if (!error.empty()) return self->fail(error);
                self->opened(std::move(leftover));
            });
    }

    // One timer serves both the opening and the closing deadline. Setting a new expiry cancels the
    // earlier wait, whose handler then gets an error and returns. The state at the moment of
    // expiry decides the outcome: while closing it counts as a close with 1006 and the text is not
    // used, which is why the closing callers pass an empty one.
    void armTimer(std::chrono::milliseconds d, std::string why) {
        timer.expires_after(d);
        timer.async_wait([self = shared_from_this(), why = std::move(why)](beast::error_code ec) {
            if (ec || self->ended) return;
            if (self->state == State::Closing)
                self->finishClose(1006, {});
            else
                self->fail(why);
        });
    }

    void opened(std::string leftover) {
        timer.cancel();
        state = State::Open;
        // The handler is called through a copy, because destroying the client inside it clears the
        // member while the handler is still running. The ended test below catches that case.
        if (auto cb = onOpen) cb();
        if (ended) return;
        // Bytes that came with the handshake answer precede all later ones in the stream, so they
        // are handled before the first read starts.
        if (!leftover.empty()) reader.feed(leftover);
        if (!processEvents()) return;
        readMore();
    }

    // Each completed read starts the next one, so at most one is pending. The chain stops once the
    // connection has ended or processEvents returns false, which includes the time in which our
    // answer to the peer's close is still being sent.
    void readMore() {
        transport->read([self = shared_from_this()](bool ok, std::string_view bytes) {
            if (self->ended) return;
            if (!ok) {
                // We had already started to close, so losing the connection completes the close
                // and is no error.
                if (self->state == State::Closing)
                    return self->finishClose(self->peerCloseCode ? self->peerCloseCode : 1006,
                                             self->peerCloseReason);
                return self->fail("connection lost");
            }
            self->reader.feed(bytes);
            if (!self->processEvents()) return;
            self->readMore();
        });
    }

    // Handles what the reader holds; false once the connection has ended (also
    // when a handler ended it or dropped its owner).
    bool processEvents() {
        // Tested again after each event, because a message handler may have destroyed the client.
        while (!ended) {
            auto ev = reader.next();
            if (!ev) return true;
            switch (ev->kind) {
                case ws::Event::Kind::Message:
                    // Messages that arrive after our own close() are dropped, yet reading goes on,
                    // since the peer's close frame may stand behind them.
                    if (state == State::Open)
                        if (auto cb = onMessage) cb(ev->payload);
                    break;
                case ws::Event::Kind::Ping:
                    // A pong carries the ping's payload back. As with every frame sent here it
                    // gets a fresh mask, which the protocol demands of clients.
                    queue(
                        ws::encodeFrame(ws::Opcode::Pong, ev->payload, true, ws::randomMaskKey()));
                    break;
                case ws::Event::Kind::Pong:
                    break;
                case ws::Event::Kind::Close:
                    peerCloseCode = ev->closeCode;
                    peerCloseReason = ev->payload;
                    if (state == State::Closing) {
                        // The answer to our close frame.
                        finishClose(ev->closeCode, ev->payload);
                        return false;
                    }
                    // The peer closes: answer with its code, then drop TCP.
                    state = State::Closing;
                    // The "no status" code stands for a missing code and may not be sent, so such
                    // a close is answered with an empty payload.
                    queue(ws::encodeFrame(ws::Opcode::Close,
                                          ev->closeCode == ws::kCloseNoStatus
                                              ? std::string()
                                              : ws::closePayload(ev->closeCode),
                                          true, ws::randomMaskKey()));
                    // Setting this after queue() is early enough: the write completes from the
                    // io_context, so writeNext cannot find the outbox empty before this function
                    // has returned.
                    closeAfterWrites = true;
                    armTimer(options.closeTimeout, {});
                    return false;
                case ws::Event::Kind::Error:
                    fail("protocol error: " + ev->error);
                    return false;
            }
        }
        return false;
    }

    void queue(std::string frame) {
        outbox.push_back(std::move(frame));
        if (!writing) writeNext();
    }

    // Sends what is waiting, and is called again by each finished write until the outbox is empty.
    // Only then is a close asked for by the peer completed, so our answer and the frames queued
    // before it go out first.
    void writeNext() {
        if (outbox.empty()) {
            if (closeAfterWrites) finishClose(peerCloseCode, peerCloseReason);
            return;
        }
        writing = true;
        // Every frame queued while the last write was out goes in one write: one system
        // call and one TLS record for a burst of requests, the same bytes on the wire.
        std::string frames = std::move(outbox.front());
        outbox.pop_front();
        // Frames of 10, 20 and 30 bytes that are waiting together go out as one write of 60 bytes,
        // in the order they were queued.
        if (!outbox.empty()) {
            size_t size = frames.size();
            for (const auto& f : outbox) size += f.size();
            frames.reserve(size);
            for (const auto& f : outbox) frames += f;
            outbox.clear();
        }
        transport->write(std::move(frames), [self = shared_from_this()](bool ok) {
            self->writing = false;
            if (self->ended) return;
            if (!ok) {
                if (self->state == State::Closing)
                    return self->finishClose(self->peerCloseCode ? self->peerCloseCode : 1006,
                                             self->peerCloseReason);
                return self->fail("connection lost");
            }
            self->writeNext();
        });
    }

    // True means that the frame was queued, not that it reached the peer; a later failure shows up
    // through onError or onClose.
    bool sendText(std::string_view bytes) {
        if (ended || state != State::Open) return false;
        queue(ws::encodeFrame(ws::Opcode::Text, bytes, true, ws::randomMaskKey()));
        return true;
    }

    void close() {
        if (ended || state == State::Closing || state == State::Closed) return;
        if (state == State::Connecting) {
            // Drop the attempt; the report comes from the io_context like every other.
            state = State::Closing;
            // The aborted attempt still calls the open callback, but the state is no longer
            // Connecting, so it is ignored there. The function posted below makes the report,
            // unless the client is destroyed first.
            if (transport) transport->close();
            timer.cancel();
            asio::post(io, [self = shared_from_this()] {
                if (!self->ended) self->finishClose(ws::kCloseNormal, {});
            });
            return;
        }
        state = State::Closing;
        queue(ws::encodeFrame(ws::Opcode::Close, ws::closePayload(ws::kCloseNormal), true,
                              ws::randomMaskKey()));
        armTimer(options.closeTimeout, {});
    }

    // Common last step of finishClose, fail and detach. It reports nothing itself; callers take
    // the final handler out beforehand. Clearing the handlers also releases whatever they
    // captured. Pending operations still complete afterwards and find ended set.
    void end() {
        ended = true;
        state = State::Closed;
        timer.cancel();
        if (transport) transport->close();
        outbox.clear();
        onOpen = nullptr;
        onMessage = nullptr;
    }

    void finishClose(std::uint16_t code, std::string reason) {
        if (ended) return;
        // The handler is moved to a local before end(), and is called as the last step. It may
        // therefore destroy the client: the nested detach() finds everything already cleared, and
        // this function touches no member afterwards.
        auto cb = std::move(onClose);
        onClose = nullptr;
        onError = nullptr;
        end();
        if (cb) cb(code, reason);
    }

    void fail(const std::string& why) {
        if (ended) return;
        auto cb = std::move(onError);
        onError = nullptr;
        onClose = nullptr;
        end();
        if (cb) cb(why);
    }

    // Clears both final handlers before ending, so that destroying the client is silent.
    void detach() {
        onClose = nullptr;
        onError = nullptr;
        end();
    }
};

WebSocketClient::WebSocketClient(asio::io_context& io, std::string url, WebSocketOptions options)
    : impl_(std::make_shared<Impl>(io, std::move(url), options)) {
    // The posted function holds Impl, not the client, so the client may be destroyed before it
    // runs; start() then finds ended set and returns.
    asio::post(io, [impl = impl_] { impl->start(); });
}

// Does not wait for pending operations. Their callbacks keep Impl alive until they have run.
WebSocketClient::~WebSocketClient() { impl_->detach(); }

void WebSocketClient::onOpen(OpenHandler handler) { impl_->onOpen = std::move(handler); }
void WebSocketClient::onMessage(MessageHandler handler) { impl_->onMessage = std::move(handler); }
void WebSocketClient::onClose(CloseHandler handler) {
    // Once the final report is out a new handler would never be called, so it is not stored, and
    // neither is what it captured.
    if (!impl_->ended) impl_->onClose = std::move(handler);
}
void WebSocketClient::onError(ErrorHandler handler) {
    if (!impl_->ended) impl_->onError = std::move(handler);
}

bool WebSocketClient::sendText(std::string_view bytes) { return impl_->sendText(bytes); }

void WebSocketClient::close() { impl_->close(); }

WebSocketClient::State WebSocketClient::state() const { return impl_->state; }

const std::string& WebSocketClient::url() const { return impl_->urlText; }

}  // namespace pf
