#include "platform/net/Http.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http.hpp>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "platform/net/TlsContext.h"
#include "platform/net/Url.h"

namespace pf {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace net_detail {

namespace {

// What the default trust store is read from: the file and folder (as the environment
// names them, else OpenSSL's defaults) with their sizes and change times.
std::string trustStoreStamp() {
    std::string stamp;
    auto add = [&](const char* envName, const char* fallback) {
        const char* env = std::getenv(envName);
        const std::string path = env ? env : fallback;
        stamp += path;
        // One stat per path: every connection asks.
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            stamp += '|' + std::to_string(st.st_mtim.tv_sec) + '.' +
                     std::to_string(st.st_mtim.tv_nsec);
            if (S_ISREG(st.st_mode)) stamp += '|' + std::to_string(st.st_size);
        }
        stamp += '\n';
    };
    add(X509_get_default_cert_file_env(), X509_get_default_cert_file());
    add(X509_get_default_cert_dir_env(), X509_get_default_cert_dir());
    return stamp;
}

// Sessions for resumption, one per host and port, of the current client context only: a
// resumed connection skips the certificate check, so a session is taken only from a
// connection that passed it for that same host, and a new trust store (a new context)
// forgets them all.
struct SessionCache {
    std::mutex mutex;
    std::unordered_map<std::string, SSL_SESSION*> byPeer;

    void clear() {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& [peer, session] : byPeer) SSL_SESSION_free(session);
        byPeer.clear();
    }
};

SessionCache& sessions() {
    static SessionCache* cache = new SessionCache;  // outlives every connection at exit
    return *cache;
}

// The connection's "host:port", which names its session.
int peerIndex() {
    static const int index = SSL_get_ex_new_index(
        0, nullptr, nullptr, nullptr,
        [](void*, void* peer, CRYPTO_EX_DATA*, int, long, void*) {
            delete static_cast<std::string*>(peer);
        });
    return index;
}

// A session the server handed out (TLS 1.3: a ticket after the handshake, possibly more
// than one): the newest is kept for the next connection to the same peer.
int keepSession(SSL* tls, SSL_SESSION* session) {
    const auto* peer = static_cast<const std::string*>(SSL_get_ex_data(tls, peerIndex()));
    if (!peer || !SSL_SESSION_is_resumable(session)) return 0;
    // A copy: the connection's own session is marked spent when the connection ends
    // without a closing alert, as ours do.
    SSL_SESSION* copy = SSL_SESSION_dup(session);
    if (!copy) return 0;
    auto& cache = sessions();
    std::lock_guard<std::mutex> lock(cache.mutex);
    SSL_SESSION*& slot = cache.byPeer[*peer];
    if (slot) SSL_SESSION_free(slot);
    slot = copy;
    return 0;  // OpenSSL keeps the original
}

}  // namespace

}  // namespace net_detail

void keepTlsUntilExit() {
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    OPENSSL_init_ssl(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

namespace net_detail {

// Loading the trust store costs far more than a connection (the system's file holds
// every authority), so one context serves every connection while the store it was
// loaded from is the same: a changed SSL_CERT_FILE, SSL_CERT_DIR or file makes a new one.
std::shared_ptr<ssl::context> clientTlsContext() {
    static std::mutex mutex;
    static std::string loadedFrom;
    static std::shared_ptr<ssl::context> shared;
    const std::string stamp = trustStoreStamp();
    std::lock_guard<std::mutex> lock(mutex);
    if (shared && stamp == loadedFrom) return shared;
    auto ctx = std::make_shared<ssl::context>(ssl::context::tls_client);
    ctx->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                     ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    ctx->set_default_verify_paths();
    ctx->set_verify_mode(ssl::verify_peer);
    // Resumption spares the later connections of a start most of the handshake's work
    // (the peer's certificate is neither sent, parsed nor checked again).
    SSL_CTX_set_session_cache_mode(ctx->native_handle(),
                                   SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
    SSL_CTX_sess_set_new_cb(ctx->native_handle(), keepSession);
    sessions().clear();
    shared = ctx;
    loadedFrom = stamp;
    return ctx;
}

bool prepareTlsClient(ssl::stream<tcp::socket>& stream, const std::string& host,
                      std::uint16_t port) {
    SSL* tls = stream.native_handle();
    // The context is part of the name: a connection of an older context still running
    // may keep its session after a new context emptied the cache, and that session must
    // not serve the new one. (A context at the address of a freed one empties the cache
    // again when it is made.)
    auto peer = std::make_unique<std::string>(
        std::to_string(reinterpret_cast<std::uintptr_t>(SSL_get_SSL_CTX(tls))) + '|' + host +
        ':' + std::to_string(port));
    {
        auto& cache = sessions();
        std::lock_guard<std::mutex> lock(cache.mutex);
        auto it = cache.byPeer.find(*peer);
        if (it != cache.byPeer.end() && !SSL_set_session(tls, it->second)) return false;
    }
    if (!SSL_set_ex_data(tls, peerIndex(), peer.get())) return false;
    peer.release();  // the connection owns it now
    beast::error_code addrEc;
    asio::ip::make_address(host, addrEc);
    // OpenSSL checks the name inside its own chain check, so a mismatch comes back as
    // that check's verdict (tlsFailureReason).
    X509_VERIFY_PARAM* param = SSL_get0_param(tls);
    if (addrEc) {
        if (!SSL_set_tlsext_host_name(tls, host.c_str())) return false;
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        if (!X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size())) return false;
    } else if (!X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str())) {
        return false;
    }
    return true;
}

std::string tlsFailureReason(ssl::stream<tcp::socket>& stream) {
    const long verdict = SSL_get_verify_result(stream.native_handle());
    if (verdict == X509_V_OK) return "TLS handshake failed";
    return std::string("TLS: certificate refused: ") + X509_verify_cert_error_string(verdict);
}

}  // namespace net_detail

namespace {

constexpr std::uint64_t kMaxBodySize = 64ull * 1024 * 1024;

enum class Kind { Get, Post, Download };

// Quotes a name for a Content-Disposition header: the characters that would end
// the quoted text or the header line are percent-encoded, as browsers do.
std::string dispositionQuote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out.push_back(c);
    }
    out += '"';
    return out;
}

// 16 random bytes as hex, from the system's generator.
std::string randomHex() {
    unsigned char raw[16];
    if (RAND_bytes(raw, sizeof raw) != 1) throw std::runtime_error("random generator failed");
    static const char* hex = "0123456789abcdef";
    std::string b;
    for (unsigned char c : raw) {
        b.push_back(hex[c >> 4]);
        b.push_back(hex[c & 0xF]);
    }
    return b;
}

std::string randomBoundary() { return "----pfFormBoundary" + randomHex(); }

// The bytes a download into `path` may take: its own bound, and what leaves
// kKeepFreeBytes free on the device of the folder it goes to.
std::uint64_t downloadRoom(const std::string& path, std::uint64_t maxBytes) {
    std::error_code ec;
    const auto dir = std::filesystem::path(path).parent_path();
    const auto space = std::filesystem::space(dir.empty() ? "." : dir, ec);
    if (ec) return maxBytes;
    const std::uint64_t keep = HttpClient::kKeepFreeBytes;
    const std::uint64_t room = space.available > keep ? space.available - keep : 0;
    return std::min(maxBytes, room);
}

// The multipart body and its boundary, which occurs in none of the parts.
std::pair<std::string, std::string> multipartBody(const std::vector<HttpFilePart>& files,
                                                  const std::vector<HttpTextField>& fields) {
    for (;;) {
        const std::string boundary = randomBoundary();
        bool clash = false;
        for (const auto& f : files) clash = clash || f.data.find(boundary) != std::string::npos;
        for (const auto& f : fields) clash = clash || f.value.find(boundary) != std::string::npos;
        if (clash) continue;
        std::string body;
        for (const auto& f : files) {
            body += "--" + boundary + "\r\n";
            body += "Content-Disposition: form-data; name=" + dispositionQuote(f.fieldName) +
                    "; filename=" + dispositionQuote(f.fileName) + "\r\n";
            std::string type = f.contentType.empty() ? "application/octet-stream" : f.contentType;
            type.erase(std::remove_if(type.begin(), type.end(),
                                      [](char c) { return c == '\r' || c == '\n'; }),
                       type.end());
            body += "Content-Type: " + type + "\r\n\r\n";
            body += f.data;
            body += "\r\n";
        }
        for (const auto& f : fields) {
            body += "--" + boundary + "\r\n";
            body += "Content-Disposition: form-data; name=" + dispositionQuote(f.name) + "\r\n\r\n";
            body += f.value;
            body += "\r\n";
        }
        body += "--" + boundary + "--\r\n";
        return {boundary, body};
    }
}

HttpResponse failure(HttpOutcome outcome, std::string reason) {
    HttpResponse r;
    r.outcome = outcome;
    r.error = std::move(reason);
    return r;
}

}  // namespace

// One request in flight. It is kept alive by the client's table and by its own
// pending operations; `done_` makes finishing idempotent, so whatever comes
// first (answer, failure, time-out, cancel) decides and the rest is ignored.
class HttpOp : public std::enable_shared_from_this<HttpOp> {
  public:
    virtual ~HttpOp() = default;
    virtual void start() = 0;
    // Ends the request without calling its handler.
    void abort() {
        if (done_) return;
        done_ = true;
        onDone_ = nullptr;
        onProgress_ = nullptr;
        shutdown();
    }

    HttpRequestId id = 0;

  protected:
    HttpOp(asio::io_context& io, std::weak_ptr<HttpClient::Impl> owner, Kind kind, Url url,
           std::chrono::milliseconds timeout)
        : io_(io),
          owner_(std::move(owner)),
          kind_(kind),
          url_(std::move(url)),
          timeout_(timeout),
          resolver_(io),
          timer_(io),
          deadline_(io) {}

    virtual void closeStream() = 0;

    void shutdown() {
        resolver_.cancel();
        timer_.cancel();
        deadline_.cancel();
        closeStream();
        if (!tempPath_.empty()) {
            std::error_code ec;
            std::filesystem::remove(tempPath_, ec);
            tempPath_.clear();
        }
    }

    void finish(HttpResponse response);

    void armTimer() {
        timer_.expires_after(timeout_);
        timer_.async_wait([self = shared_from_this(), gen = ++timerGen_](beast::error_code ec) {
            if (ec || gen != self->timerGen_ || self->done_) return;
            self->finish(failure(HttpOutcome::TimedOut, "timed out"));
        });
    }

    // The whole download's time limit, armed once at its start.
    void armDeadline(std::chrono::milliseconds limit) {
        deadline_.expires_after(limit);
        deadline_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (ec || self->done_) return;
            self->finish(failure(HttpOutcome::TimedOut, "download time limit reached"));
        });
    }

    void progress(int percent) {
        if (percent <= lastPercent_ || done_) return;
        lastPercent_ = percent;
        if (auto cb = onProgress_) cb(percent);
    }

  public:
    HttpClient::ResponseHandler onDone_;
    HttpClient::ProgressHandler onProgress_;
    http::request<http::string_body> request_;
    std::string path_;  // download destination
    std::uint64_t maxBytes_ = 0;  // a download's bound
    std::chrono::milliseconds timeLimit_{0};  // a download's whole time

  protected:
    asio::io_context& io_;
    std::weak_ptr<HttpClient::Impl> owner_;
    Kind kind_;
    Url url_;
    std::chrono::milliseconds timeout_;
    tcp::resolver resolver_;
    asio::steady_timer timer_;
    asio::steady_timer deadline_;  // a download's whole time
    unsigned timerGen_ = 0;
    bool done_ = false;
    int lastPercent_ = -1;
    std::string tempPath_;
};

struct HttpClient::Impl {
    explicit Impl(asio::io_context& ioc) : io(ioc) {}
    asio::io_context& io;
    std::chrono::milliseconds timeout = HttpClient::kDefaultTimeout;
    std::chrono::milliseconds downloadTimeLimit = HttpClient::kDefaultDownloadTimeLimit;
    HttpRequestId nextId = 1;
    std::unordered_map<HttpRequestId, std::shared_ptr<HttpOp>> ops;

    // Connections left open by an answer that allows it, so that a later GET to the same
    // place skips the connection and the TLS handshake. The key names the scheme, host,
    // port and TLS context (a changed trust store has a new context, so a connection
    // checked under the old one is never reused).
    struct Parked {
        std::string key;
        std::shared_ptr<void> stream;
        std::chrono::steady_clock::time_point since;
    };
    static constexpr std::size_t kMaxParked = 4;
    static constexpr std::chrono::seconds kParkedFor{20};  // servers drop idle ones anyway
    std::vector<Parked> parked;

    void park(std::string key, std::shared_ptr<void> stream) {
        if (parked.size() >= kMaxParked) parked.erase(parked.begin());
        parked.push_back({std::move(key), std::move(stream), std::chrono::steady_clock::now()});
    }
    std::shared_ptr<void> unpark(const std::string& key) {
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(parked, [&](const Parked& p) { return now - p.since > kParkedFor; });
        for (auto it = parked.rbegin(); it != parked.rend(); ++it) {
            if (it->key != key) continue;
            auto stream = std::move(it->stream);
            parked.erase(std::next(it).base());
            return stream;
        }
        return nullptr;
    }
};

void HttpOp::finish(HttpResponse response) {
    if (done_) return;
    done_ = true;
    auto self = shared_from_this();  // the table below may hold the last other reference
    auto handler = std::move(onDone_);
    onDone_ = nullptr;
    onProgress_ = nullptr;
    shutdown();
    if (auto owner = owner_.lock()) owner->ops.erase(id);
    if (handler) handler(response);
}

namespace {

template <class Stream>
class HttpStreamOp : public HttpOp {
  public:
    HttpStreamOp(asio::io_context& io, std::weak_ptr<HttpClient::Impl> owner, Kind kind, Url url,
                 std::chrono::milliseconds timeout, std::shared_ptr<ssl::context> tls)
        : HttpOp(io, std::move(owner), kind, std::move(url), timeout),
          tls_(std::move(tls)),
          parkKey_(url_.scheme + "://" + url_.host + ":" + std::to_string(url_.port) + "#" +
                   std::to_string(reinterpret_cast<std::uintptr_t>(tls_.get()))) {}

    void start() override {
        if (done_) return;
        armTimer();
        if (kind_ == Kind::Download) armDeadline(timeLimit_);
        if (kind_ == Kind::Get) {
            if (auto owner = owner_.lock()) {
                if (auto parked = owner->unpark(parkKey_)) {
                    stream_ = std::static_pointer_cast<Stream>(parked);
                    reused_ = true;
                    return write();
                }
            }
        }
        // Made only for a new connection: a TLS stream costs a session object and its
        // buffers, wasted on a GET that goes over a kept connection.
        stream_ = makeStream(io_, tls_.get());
        resolve();
    }

  private:
    void resolve() {
        // An address needs no look-up (nor the resolver's thread); still connected from
        // the loop, as after a look-up.
        beast::error_code addrEc;
        const auto addr = asio::ip::make_address(url_.host, addrEc);
        if (!addrEc) {
            return asio::post(io_, [self = selfPtr(), to = tcp::endpoint(addr, url_.port)] {
                if (self->done_) return;
                self->connect(std::array<tcp::endpoint, 1>{to});
            });
        }
        resolver_.async_resolve(
            url_.host, std::to_string(url_.port),
            [self = selfPtr()](beast::error_code ec, tcp::resolver::results_type results) {
                if (self->done_) return;
                if (ec) return self->fail("cannot resolve host");
                self->connect(results);
            });
    }

    static std::shared_ptr<Stream> makeStream(asio::io_context& io, ssl::context* tls) {
        if constexpr (std::is_same_v<Stream, tcp::socket>) {
            (void)tls;
            return std::make_shared<tcp::socket>(io);
        } else {
            return std::make_shared<Stream>(io, *tls);
        }
    }

    // A reused connection the server has closed meanwhile fails before any answer: the
    // request goes again over a new one, once.
    bool retried() {
        if (!reused_ || done_) return false;
        reused_ = false;
        closeStream();
        stream_ = makeStream(io_, tls_.get());
        buffer_.clear();
        resolve();
        return true;
    }

    std::shared_ptr<HttpStreamOp> selfPtr() {
        return std::static_pointer_cast<HttpStreamOp>(shared_from_this());
    }

    void fail(std::string reason) { finish(failure(HttpOutcome::Failed, std::move(reason))); }

    void closeStream() override {
        if (keep_) {
            keep_ = false;
            if (auto owner = owner_.lock()) return owner->park(parkKey_, stream_);
        }
        if (!stream_) return;  // ended before it started
        beast::error_code ec;
        beast::get_lowest_layer(*stream_).close(ec);
    }

    template <class Endpoints>
    void connect(const Endpoints& results) {
        asio::async_connect(beast::get_lowest_layer(*stream_), results,
                            [self = selfPtr()](beast::error_code ec, const tcp::endpoint&) {
                                if (self->done_) return;
                                if (ec) return self->fail("cannot connect");
                                self->handshake();
                            });
    }

    void handshake() {
        if constexpr (std::is_same_v<Stream, tcp::socket>) {
            write();
        } else {
            if (!net_detail::prepareTlsClient(*stream_, url_.host, url_.port))
                return fail("TLS set-up failed");
            stream_->async_handshake(
                ssl::stream_base::client, [self = selfPtr()](beast::error_code ec) {
                    if (self->done_) return;
                    if (ec) return self->fail(net_detail::tlsFailureReason(*self->stream_));
                    self->write();
                });
        }
    }

    void write() {
        request_.set(http::field::host, url_.hostHeader());
        request_.target(url_.target);
        request_.prepare_payload();
        http::async_write(*stream_, request_, [self = selfPtr()](beast::error_code ec, std::size_t) {
            if (self->done_) return;
            if (ec && self->retried()) return;
            if (ec) return self->fail("cannot send request");
            if (self->kind_ == Kind::Download)
                self->readDownloadHeader();
            else
                self->readResponse();
        });
    }

    void readResponse() {
        parser_.emplace();
        parser_->body_limit(kMaxBodySize);
        http::async_read(*stream_, buffer_, *parser_,
                         [self = selfPtr()](beast::error_code ec, std::size_t got) {
                             if (self->done_) return;
                             if (ec && got == 0 && self->retried()) return;
                             if (ec) return self->fail("bad or missing answer");
                             HttpResponse r;
                             r.outcome = HttpOutcome::Completed;
                             auto msg = self->parser_->release();
                             // Nothing may follow the answer on a connection kept for the
                             // next request.
                             self->keep_ = self->kind_ == Kind::Get && msg.keep_alive() &&
                                           self->buffer_.size() == 0;
                             r.status = static_cast<int>(msg.result_int());
                             r.body = std::move(msg.body());
                             self->finish(std::move(r));
                         });
    }

    void readDownloadHeader() {
        fileParser_.emplace();
        const std::uint64_t room = downloadRoom(path_, maxBytes_);
        fileParser_->body_limit(room);
        // The temporary file must be open before the header is complete, since
        // the parser starts the body right after it. It is made anew (never opened
        // through a file or link already there) under a name nobody can foresee.
        beast::error_code ec;
        const std::string temp = path_ + ".part" + randomHex();
        fileParser_->get().body().open(temp.c_str(), beast::file_mode::write_new, ec);
        if (ec) return fail("cannot create file");
        tempPath_ = temp;
        http::async_read_header(
            *stream_, buffer_, *fileParser_, [self = selfPtr(), room](beast::error_code ec, std::size_t) {
                if (self->done_) return;
                if (ec == http::error::body_limit) return self->fail("download too large");
                if (ec) return self->fail("bad or missing answer");
                const int status = static_cast<int>(self->fileParser_->get().result_int());
                if (status != 200) {
                    HttpResponse r;
                    r.outcome = HttpOutcome::Completed;
                    r.status = status;
                    return self->finish(std::move(r));
                }
                if (const auto length = self->fileParser_->content_length(); length && *length > room)
                    return self->fail("download too large");
                self->progress(0);
                self->readDownloadBody();
            });
    }

    void readDownloadBody() {
        if (done_) return;  // a progress handler may have cancelled the request
        if (fileParser_->is_done()) return downloadComplete();
        armTimer();  // the time-out bounds each silence, not the whole body
        http::async_read_some(
            *stream_, buffer_, *fileParser_, [self = selfPtr()](beast::error_code ec, std::size_t) {
                if (self->done_) return;
                if (ec == http::error::body_limit) return self->fail("download too large");
                if (ec) return self->fail("download interrupted");
                const auto total = self->fileParser_->content_length();
                const auto left = self->fileParser_->content_length_remaining();
                if (total && left && *total > 0 && !self->fileParser_->is_done())
                    self->progress(static_cast<int>((*total - *left) * 100 / *total));
                self->readDownloadBody();
            });
    }

    void downloadComplete() {
        beast::error_code ec;
        fileParser_->get().body().file().close(ec);
        std::error_code fsec;
        if (!ec) std::filesystem::rename(tempPath_, path_, fsec);
        if (ec || fsec) return fail("cannot store file");
        tempPath_.clear();  // now the destination; keep it
        progress(100);
        HttpResponse r;
        r.outcome = HttpOutcome::Completed;
        r.status = 200;
        finish(std::move(r));
    }

    std::shared_ptr<ssl::context> tls_;
    std::shared_ptr<Stream> stream_;
    const std::string parkKey_;
    bool reused_ = false;  // stream_ came from the client's parked connections
    bool keep_ = false;    // park stream_ when the request ends
    beast::flat_buffer buffer_;
    std::optional<http::response_parser<http::string_body>> parser_;
    std::optional<http::response_parser<http::file_body>> fileParser_;
};

}  // namespace

HttpClient::HttpClient(asio::io_context& io) : impl_(std::make_shared<Impl>(io)) {}

HttpClient::~HttpClient() { cancelAll(); }

void HttpClient::setTimeout(std::chrono::milliseconds timeout) { impl_->timeout = timeout; }

void HttpClient::setDownloadTimeLimit(std::chrono::milliseconds limit) { impl_->downloadTimeLimit = limit; }

std::chrono::milliseconds HttpClient::timeout() const { return impl_->timeout; }

namespace {

std::shared_ptr<HttpOp> makeOp(const std::shared_ptr<HttpClient::Impl>& impl, Kind kind,
                               const Url& url) {
    if (url.secure())
        return std::make_shared<HttpStreamOp<ssl::stream<tcp::socket>>>(
            impl->io, impl, kind, url, impl->timeout,
            net_detail::clientTlsContext());  // the trust store as it is now
    return std::make_shared<HttpStreamOp<tcp::socket>>(impl->io, impl, kind, url, impl->timeout,
                                                       nullptr);
}

HttpRequestId startOp(const std::shared_ptr<HttpClient::Impl>& impl, Kind kind,
                      const std::string& text, http::request<http::string_body> request,
                      std::string path, HttpClient::ProgressHandler onProgress,
                      HttpClient::ResponseHandler onDone, std::uint64_t maxBytes = 0) {
    const HttpRequestId id = impl->nextId++;
    auto url = parseUrl(text);
    if (!url || url->scheme == "ws" || url->scheme == "wss") {
        // Reported from the io_context like every other outcome.
        asio::post(impl->io, [weak = std::weak_ptr(impl), id, cb = std::move(onDone)] {
            auto owner = weak.lock();
            if (!owner || !owner->ops.count(id)) return;
            owner->ops.erase(id);
            if (cb) cb(failure(HttpOutcome::Failed, "bad address"));
        });
        impl->ops.emplace(id, nullptr);
        return id;
    }
    auto op = makeOp(impl, kind, *url);
    op->id = id;
    op->request_ = std::move(request);
    op->path_ = std::move(path);
    op->maxBytes_ = maxBytes;
    op->timeLimit_ = impl->downloadTimeLimit;
    op->onProgress_ = std::move(onProgress);
    op->onDone_ = std::move(onDone);
    impl->ops.emplace(id, op);
    asio::post(impl->io, [op] { op->start(); });
    return id;
}

// A GET leaves its connection open for the next one (HTTP/1.1's default); uploads and
// downloads close theirs.
http::request<http::string_body> baseRequest(http::verb verb, bool keepOpen = false) {
    http::request<http::string_body> req{verb, "/", 11};
    req.set(http::field::user_agent, "pf-http/1");
    if (!keepOpen) req.set(http::field::connection, "close");
    return req;
}

}  // namespace

HttpRequestId HttpClient::get(const std::string& url, ResponseHandler onDone) {
    return startOp(impl_, Kind::Get, url, baseRequest(http::verb::get, true), {}, nullptr,
                   std::move(onDone));
}

HttpRequestId HttpClient::postMultipart(const std::string& url, std::vector<HttpFilePart> files,
                                        std::vector<HttpTextField> fields, ResponseHandler onDone) {
    auto req = baseRequest(http::verb::post);
    auto [boundary, body] = multipartBody(files, fields);
    req.set(http::field::content_type, "multipart/form-data; boundary=" + boundary);
    req.body() = std::move(body);
    return startOp(impl_, Kind::Post, url, std::move(req), {}, nullptr, std::move(onDone));
}

HttpRequestId HttpClient::download(const std::string& url, const std::string& path,
                                   ProgressHandler onProgress, ResponseHandler onDone,
                                   std::uint64_t maxBytes) {
    return startOp(impl_, Kind::Download, url, baseRequest(http::verb::get), path,
                   std::move(onProgress), std::move(onDone), maxBytes);
}

void HttpClient::cancel(HttpRequestId id) {
    auto it = impl_->ops.find(id);
    if (it == impl_->ops.end()) return;
    auto op = std::move(it->second);
    impl_->ops.erase(it);
    if (op) op->abort();
}

void HttpClient::cancelAll() {
    impl_->parked.clear();
    auto ops = std::move(impl_->ops);
    impl_->ops.clear();
    for (auto& [id, op] : ops)
        if (op) op->abort();
}

std::size_t HttpClient::pending() const { return impl_->ops.size(); }

}  // namespace pf
