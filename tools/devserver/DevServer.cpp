/*
 * Serves a folder over HTTP or HTTPS on the loopback address, stores uploaded forms and hands
 * WebSocket upgrades to session objects, while rules make chosen paths fail on purpose. A
 * connection starts as an HttpSession, which answers one request after another; an upgrade moves
 * its socket into a WsConnection. Both stay alive through the shared pointer in their pending
 * handlers, and the server's shared state lists them weakly so that a stop can close them. That
 * state has no lock, so once the io_context runs it must be touched on its thread alone.
 */
#include "DevServer.h"

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/net/WsFrame.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace fs = std::filesystem;
namespace ws = pf::ws;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using TlsStream = ssl::stream<tcp::socket>;

namespace {

constexpr std::uint64_t kMaxRequestBody = 64ull * 1024 * 1024;
constexpr std::size_t kMaxWsMessage = 64 * 1024 * 1024;
constexpr std::string_view kWsPath = "/1.0/websocket";

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string trim(std::string_view s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(" \t");
    return std::string(s.substr(a, b - a + 1));
}

// Looks for one entry of a comma-separated header value, so "keep-alive, Upgrade" holds "upgrade".
// Only the value is lowered, so the token must be passed in lower case.
bool hasToken(std::string_view value, std::string_view token) {
    std::string v = lower(value);
    std::stringstream in(v);
    std::string item;
    while (std::getline(in, item, ','))
        if (trim(item) == token) return true;
    return false;
}

// Percent-decoding of a request path; nothing when it is malformed or holds a NUL.
std::optional<std::string> percentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out.push_back(s[i]);
            continue;
        }
        // Two hex digits must follow the percent sign: "%4" and "%zz" make the whole path
        // malformed, while "%41" becomes "A". Checking them first also keeps stoi from throwing.
        if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
            return std::nullopt;
        out.push_back(static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16)));
        i += 2;
    }
    if (out.find('\0') != std::string::npos) return std::nullopt;
    return out;
}

// The file under `root` that a request path names, or nothing when the path
// leaves the folder (by "..", by a symlink) or names no regular file.
std::optional<fs::path> resolveFile(const std::string& root, const std::string& requestPath) {
    if (root.empty()) return std::nullopt;
    // Decoding comes before the check for "..", so "%2e%2e" is caught as well.
    auto decoded = percentDecode(requestPath);
    if (!decoded) return std::nullopt;
    // relative_path drops the leading slash; joining an absolute path to base would replace base
    // instead of extending it.
    fs::path rel = fs::path(*decoded).relative_path();
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    const fs::path base = fs::canonical(root, ec);
    if (ec) return std::nullopt;
    // weakly_canonical follows symlinks in the part that exists and accepts a missing tail, so the
    // comparison below sees the real place of the file. A link that points outside the folder
    // becomes its target here and fails.
    const fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) return std::nullopt;
    // Compared element by element, not as text: base must be used up before the paths differ.
    // Under /srv/site, /srv/site/a.lua passes, while /srv/site2/a.lua differs at site2 although
    // the text begins alike.
    auto [mismatch, unused] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    (void)unused;
    if (mismatch != base.end()) return std::nullopt;
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    return full;
}

std::string contentTypeFor(const fs::path& p) {
    const std::string ext = lower(p.extension().string());
    if (ext == ".json") return "application/json";
    if (ext == ".xml") return "application/xml";
    if (ext == ".lua" || ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".zip") return "application/zip";
    return "application/octet-stream";
}

// Nothing means the file could not be opened. An empty file gives an empty string instead, so it
// is answered with 200 and not 404.
std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Parameters of a header like `form-data; name="a"; filename="b"`.
std::map<std::string, std::string> headerParams(std::string_view value) {
    // The leading item is lowered and stored under its own key, which upload() reads as the
    // content type. Keys are lowered, other values keep their case, a later duplicate replaces an
    // earlier one, and a later item without "=" is dropped.
    std::map<std::string, std::string> out;
    std::size_t pos = 0;
    bool first = true;
    while (pos <= value.size()) {
        // Split at ';' outside quotes.
        std::size_t end = pos;
        bool quoted = false;
        // A quote flips the state, so in filename="a;b" the semicolon belongs to the name and does
        // not end the item.
        while (end < value.size() && (quoted || value[end] != ';')) {
            if (value[end] == '"') quoted = !quoted;
            ++end;
        }
        std::string item = trim(value.substr(pos, end - pos));
        if (first) {
            out[""] = lower(item);
            first = false;
        } else if (auto eq = item.find('='); eq != std::string::npos) {
            std::string key = lower(trim(item.substr(0, eq)));
            std::string val = trim(item.substr(eq + 1));
            if (val.size() >= 2 && val.front() == '"' && val.back() == '"')
                val = val.substr(1, val.size() - 2);
            out[key] = val;
        }
        pos = end + 1;
    }
    return out;
}

struct FormPart {
    std::string name;
    // Its presence, not its text, makes the part a file: storeUpload writes such a part to disk
    // and keeps other parts as values in the record.
    std::optional<std::string> fileName;
    std::string contentType;
    std::string data;
};

// Splits a multipart/form-data body; nothing when it is malformed.
std::optional<std::vector<FormPart>> parseMultipart(const std::string& body,
                                                    const std::string& boundary) {
    if (boundary.empty()) return std::nullopt;
    // The line break put in front lets a boundary at the very start of the body match the same
    // delimiter as later ones. The break before a boundary thus belongs to the delimiter and does
    // not end up in a part's data.
    const std::string text = "\r\n" + body;
    const std::string delim = "\r\n--" + boundary;
    std::vector<FormPart> parts;
    std::size_t pos = text.find(delim);
    if (pos == std::string::npos) return std::nullopt;
    for (;;) {
        pos += delim.size();
        // Here pos stands just behind a boundary: "--" marks the last one and ends the parse, a
        // line break starts another part, and anything else makes the body malformed.
        if (text.compare(pos, 2, "--") == 0) return parts;
        if (text.compare(pos, 2, "\r\n") != 0) return std::nullopt;
        pos += 2;
        const std::size_t headEnd = text.find("\r\n\r\n", pos);
        if (headEnd == std::string::npos) return std::nullopt;
        FormPart part;
        std::string_view heads(text.data() + pos, headEnd - pos);
        std::size_t lineStart = 0;
        while (lineStart <= heads.size()) {
            std::size_t lineEnd = heads.find("\r\n", lineStart);
            if (lineEnd == std::string_view::npos) lineEnd = heads.size();
            std::string_view line = heads.substr(lineStart, lineEnd - lineStart);
            if (auto colon = line.find(':'); colon != std::string_view::npos) {
                const std::string key = lower(trim(line.substr(0, colon)));
                const std::string_view val = line.substr(colon + 1);
                if (key == "content-disposition") {
                    auto params = headerParams(val);
                    part.name = params["name"];
                    if (auto it = params.find("filename"); it != params.end())
                        part.fileName = it->second;
                } else if (key == "content-type") {
                    part.contentType = trim(val);
                }
            }
            lineStart = lineEnd + 2;
        }
        const std::size_t dataStart = headEnd + 4;
        // A part with no content finds the delimiter at once and gets an empty string. A body that
        // ends without another delimiter is refused whole, not returned in part.
        const std::size_t next = text.find(delim, dataStart);
        if (next == std::string::npos) return std::nullopt;
        part.data = text.substr(dataStart, next - dataStart);
        parts.push_back(std::move(part));
        pos = next;
    }
}

}  // namespace

// Reads "status:503", "delay:250", "drop", "truncate" or "hang". The part after the colon is
// required for the first two and forbidden for the others, so "status" and "drop:" both give
// nothing.
std::optional<Rule> parseRule(const std::string& text) {
    Rule r;
    const auto colon = text.find(':');
    const std::string kind = text.substr(0, colon);
    const std::string arg = colon == std::string::npos ? "" : text.substr(colon + 1);
    auto number = [&](int lo, int hi) -> std::optional<int> {
        // Digits only, at most nine, so that stoi can neither throw nor overflow an int (999999999
        // fits), and signs or spaces are refused.
        if (arg.empty() || arg.size() > 9 ||
            !std::all_of(arg.begin(), arg.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const int v = std::stoi(arg);
        if (v < lo || v > hi) return std::nullopt;
        return v;
    };
    if (kind == "status") {
        auto v = number(100, 999);
        if (!v) return std::nullopt;
        r.action = Rule::Action::Status;
        r.status = *v;
    } else if (kind == "delay") {
        auto v = number(0, 3600000);
        if (!v) return std::nullopt;
        r.action = Rule::Action::Delay;
        r.delay = std::chrono::milliseconds(*v);
    } else if (colon == std::string::npos && kind == "drop") {
        r.action = Rule::Action::Drop;
    } else if (colon == std::string::npos && kind == "truncate") {
        r.action = Rule::Action::Truncate;
    } else if (colon == std::string::npos && kind == "hang") {
        r.action = Rule::Action::Hang;
    } else {
        return std::nullopt;
    }
    return r;
}

// Anything the server must be able to shut when it stops.
class Closable {
  public:
    virtual ~Closable() = default;
    virtual void closeNow() = 0;
};

// Lives in a shared pointer because the pending accept and the connections hold it too, so it can
// outlast the DevServer object that made it.
struct DevServer::Impl : std::enable_shared_from_this<Impl> {
    Impl(asio::io_context& ioc, DevServerConfig cfg)
        : io(ioc), config(std::move(cfg)), acceptor(ioc) {}

    asio::io_context& io;
    DevServerConfig config;
    tcp::acceptor acceptor;
    std::unique_ptr<ssl::context> tls;  // set in the TLS mode
    bool stopped = false;
    std::vector<std::weak_ptr<Closable>> connections;

    void track(const std::shared_ptr<Closable>& c) {
        std::erase_if(connections, [](const auto& w) { return w.expired(); });
        connections.push_back(c);
    }

    void accept();
    void stop() {
        // A stop can come twice, from DevServerThread's posted call and again from the DevServer
        // destructor; the second does nothing.
        if (stopped) return;
        stopped = true;
        beast::error_code ec;
        acceptor.close(ec);
        // The list is moved out first, so nothing that closing a connection sets off can change it
        // during the loop.
        auto all = std::move(connections);
        connections.clear();
        for (auto& w : all)
            if (auto c = w.lock()) c->closeNow();
    }

    // Stores an upload; returns the folder it went to.
    std::optional<fs::path> storeUpload(const std::vector<FormPart>& parts) {
        std::error_code ec;
        fs::create_directories(config.uploadDir, ec);
        for (int n = 1; n < 100000; ++n) {
            fs::path dir = fs::path(config.uploadDir) / ("upload-" + std::to_string(n));
            // create_directory itself claims the number: it returns false without an error when
            // the folder exists, and the next number is tried. With upload-1 and upload-2 there,
            // this upload gets upload-3; when all up to 99999 are taken, it fails.
            if (!fs::create_directory(dir, ec)) {
                if (ec) return std::nullopt;
                continue;  // taken
            }
            nlohmann::json record = nlohmann::json::array();
            for (std::size_t i = 0; i < parts.size(); ++i) {
                const auto& p = parts[i];
                nlohmann::json entry;
                entry["index"] = i;
                entry["name"] = p.name;
                if (p.fileName) {
                    // The client's file name is recorded, never used as a path.
                    const std::string stored = "part-" + std::to_string(i) + ".bin";
                    std::ofstream out(dir / stored, std::ios::binary);
                    out.write(p.data.data(), static_cast<std::streamsize>(p.data.size()));
                    if (!out) return std::nullopt;
                    entry["filename"] = *p.fileName;
                    entry["contentType"] = p.contentType;
                    entry["file"] = stored;
                    entry["size"] = p.data.size();
                } else {
                    entry["value"] = p.data;
                }
                record.push_back(entry);
            }
            std::ofstream out(dir / "record.json", std::ios::binary);
            // The replace handler puts a replacement character where bytes are not valid UTF-8; by
            // default dump throws on them, and names and field values come straight from the
            // request.
            out << record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
            if (!out) return std::nullopt;
            return dir;
        }
        return std::nullopt;
    }
};

namespace {

// Shuts a connection of either kind at once (no TLS close_notify: the peer sees the
// connection end, as it would on a dropped line).
template <class Stream>
void closeStream(Stream& s) {
    beast::error_code ec;
    // The lowest layer is the TCP socket for both stream types, so one function fits both. Errors
    // are ignored, as the peer may already be gone.
    auto& sock = beast::get_lowest_layer(s);
    sock.shutdown(tcp::socket::shutdown_both, ec);
    sock.close(ec);
}

// One WebSocket connection after the upgrade, on a plain or a TLS stream.
template <class Stream>
class WsConnection : public Closable,
                     public WsLink,
                     public std::enable_shared_from_this<WsConnection<Stream>> {
  public:
    using std::enable_shared_from_this<WsConnection<Stream>>::shared_from_this;

    WsConnection(std::shared_ptr<DevServer::Impl> server, Stream socket,
                 std::unique_ptr<WsSession> session)
        : server_(std::move(server)),
          socket_(std::move(socket)),
          timer_(socket_.get_executor()),
          reader_(ws::FrameReader::Role::Server, kMaxWsMessage),
          session_(std::move(session)) {}

    void start(const std::string& path, const std::string& query, const std::string& leftover) {
        // The session gets its link before onOpen, so it can send or close from there. Bytes the
        // client sent right behind the upgrade request arrive as leftover and must be fed before
        // the first socket read, or the frames would be out of order.
        session_->attach(this);
        session_->onOpen(path, query);
        if (ended_) return;
        if (!leftover.empty()) reader_.feed(leftover);
        if (process()) readMore();
    }

    void send(std::string_view bytes) override {
        // Nothing may follow a Close frame, so messages are dropped without notice once closing
        // has begun from either side.
        if (ended_ || closing_) return;
        queue(ws::encodeFrame(ws::Opcode::Text, bytes, true, std::nullopt));
    }

    void close(std::uint16_t code, std::string_view reason) override {
        if (ended_ || closing_) return;
        // From here on send() is ignored and process() takes the peer's Close as the answer to
        // ours. Messages queued earlier still go out first.
        closing_ = true;
        queue(
            ws::encodeFrame(ws::Opcode::Close, ws::closePayload(code, reason), true, std::nullopt));
        // Gives a peer that does not answer the Close five seconds. end() cancels the timer, which
        // calls the handler with an error, so it does nothing then.
        timer_.expires_after(std::chrono::seconds(5));
        timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->end();
        });
    }

    asio::io_context& io() override { return server_->io; }
    const DevServerConfig& config() const override { return server_->config; }

    void closeNow() override { end(); }

  private:
    void readMore() {
        socket_.async_read_some(asio::buffer(buf_),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (self->ended_) return;
                                    if (ec) return self->end();
                                    self->reader_.feed(std::string_view(self->buf_.data(), n));
                                    if (self->process()) self->readMore();
                                });
    }

    // Takes complete events out of the reader one by one. True means it needs more bytes and
    // reading goes on; false means the connection is over or only its last writes remain.
    bool process() {
        while (!ended_) {
            auto ev = reader_.next();
            if (!ev) return true;
            switch (ev->kind) {
                case ws::Event::Kind::Message:
                    if (!closing_) session_->onMessage(ev->payload);
                    break;
                case ws::Event::Kind::Ping:
                    queue(ws::encodeFrame(ws::Opcode::Pong, ev->payload, true, std::nullopt));
                    break;
                case ws::Event::Kind::Pong:
                    break;
                case ws::Event::Kind::Close:
                    if (closing_) {
                        end();  // the answer to our close
                    } else {
                        closing_ = true;
                        // The peer closed first: its code goes back, and the connection ends once
                        // the outbox is empty. A Close without a code is answered without one,
                        // since "no status" is a local marker that may not be sent.
                        endAfterWrites_ = true;
                        queue(ws::encodeFrame(ws::Opcode::Close,
                                              ev->closeCode == ws::kCloseNoStatus
                                                  ? std::string()
                                                  : ws::closePayload(ev->closeCode),
                                              true, std::nullopt));
                    }
                    return false;
                case ws::Event::Kind::Error:
                    closing_ = true;
                    endAfterWrites_ = true;
                    // The reader supplies the code for the Close. Frames already queued go out
                    // before it, and nothing more is read.
                    queue(ws::encodeFrame(ws::Opcode::Close, ws::closePayload(ev->closeCode), true,
                                          std::nullopt));
                    return false;
            }
        }
        return false;
    }

    void queue(std::string frame) {
        outbox_.push_back(std::move(frame));
        // Only one async_write may run on a stream at a time, as a second could mix its bytes into
        // the first. While one runs, the frame waits in the outbox and the completion handler
        // picks it up.
        if (!writing_) writeNext();
    }

    void writeNext() {
        if (ended_) return;
        if (outbox_.empty()) {
            if (endAfterWrites_) end();
            return;
        }
        writing_ = true;
        // The buffer points into the front string, so that string stays in the deque until the
        // write completes. Pushing at the back of a deque leaves references to its elements valid.
        asio::async_write(socket_, asio::buffer(outbox_.front()),
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              self->writing_ = false;
                              if (self->ended_) return;
                              self->outbox_.pop_front();
                              if (ec) return self->end();
                              self->writeNext();
                          });
    }

    void end() {
        // Reached from reads, writes, the timer, the peer's Close and the server's stop; the flag
        // lets only the first through, so onClose runs once.
        if (ended_) return;
        ended_ = true;
        timer_.cancel();
        closeStream(socket_);
        // The session is handed a null link before onClose, as the connection may be destroyed
        // soon after.
        session_->attach(nullptr);
        session_->onClose();
    }

    std::shared_ptr<DevServer::Impl> server_;
    Stream socket_;
    asio::steady_timer timer_;
    ws::FrameReader reader_;
    std::unique_ptr<WsSession> session_;
    std::deque<std::string> outbox_;
    bool writing_ = false;
    bool closing_ = false;
    bool endAfterWrites_ = false;
    bool ended_ = false;
    std::array<char, 16 * 1024> buf_{};
};

// One HTTP connection; requests are answered one after another. On a TLS stream the
// handshake comes first.
template <class Stream>
class HttpSession : public Closable, public std::enable_shared_from_this<HttpSession<Stream>> {
  public:
    using std::enable_shared_from_this<HttpSession<Stream>>::shared_from_this;

    HttpSession(std::shared_ptr<DevServer::Impl> server, Stream socket)
        : server_(std::move(server)), socket_(std::move(socket)), timer_(socket_.get_executor()) {}

    void start() {
        if constexpr (std::is_same_v<Stream, tcp::socket>) {
            read();
        } else {
            timer_.expires_after(std::chrono::seconds(10));  // a silent peer is let go
            timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
                if (!ec) self->closeNow();
            });
            socket_.async_handshake(ssl::stream_base::server,
                                    [self = shared_from_this()](beast::error_code ec) {
                                        self->timer_.cancel();
                                        if (self->closed_) return;
                                        if (ec) return self->closeNow();
                                        self->read();
                                    });
        }
    }

    void read() {
        // A Beast parser reads a single message, so each request gets a new one. buffer_ stays, as
        // it may already hold the start of the next request on the same connection.
        parser_.emplace();
        parser_->body_limit(kMaxRequestBody);
        http::async_read(socket_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (self->closed_) return;
                             if (ec) return self->closeNow();
                             self->request_ = self->parser_->release();
                             self->dispatch();
                         });
    }

    void closeNow() override {
        // After an upgrade closed_ is already true, so this leaves the handed-over socket alone.
        if (closed_) return;
        closed_ = true;
        timer_.cancel();
        closeStream(socket_);
    }

  private:
    void dispatch() {
        const std::string target(request_.target());
        const auto q = target.find('?');
        // Without a query q is npos and substr takes the whole target. The path is kept as sent,
        // so rules are matched against the still encoded text.
        path_ = target.substr(0, q);
        query_ = q == std::string::npos ? "" : target.substr(q + 1);

        // Tested before the rules, so a rule set on this path touches only requests without the
        // upgrade header.
        if (path_ == kWsPath && hasToken(request_[http::field::upgrade], "websocket"))
            return upgrade();

        const auto& rules = server_->config.rules;
        if (auto it = rules.find(path_); it != rules.end()) {
            const Rule rule = it->second;
            switch (rule.action) {
                case Rule::Action::Status:
                    return respond(static_cast<http::status>(rule.status), {}, "text/plain");
                case Rule::Action::Delay:
                    timer_.expires_after(rule.delay);
                    return timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
                        if (ec || self->closed_) return;
                        self->answer(false);
                    });
                case Rule::Action::Drop:
                    return closeNow();
                case Rule::Action::Truncate:
                    return answer(true);
                case Rule::Action::Hang:
                    return hang();
            }
        }
        answer(false);
    }

    // Keeps the connection open without answering until the peer or the server
    // closes it.
    void hang() {
        socket_.async_read_some(asio::buffer(scratch_),
                                [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                    if (self->closed_) return;
                                    if (ec) return self->closeNow();
                                    self->hang();
                                });
    }

    // Truncation applies to files alone: an upload, a wrong method or a missing file gets its
    // whole normal answer even under that rule.
    void answer(bool truncate) {
        const auto method = request_.method();
        if (method == http::verb::post && isUploadPath(path_)) return upload();
        if (method != http::verb::get && method != http::verb::head)
            return respond(http::status::method_not_allowed, "method not allowed\n", "text/plain");
        auto file = resolveFile(server_->config.root, path_);
        std::optional<std::string> body = file ? readFile(*file) : std::nullopt;
        if (!body) return respond(http::status::not_found, "not found\n", "text/plain");
        if (truncate) return sendTruncated(std::move(*body));
        respond(http::status::ok, std::move(*body), contentTypeFor(*file),
                method == http::verb::head);
    }

    // "…uploadfile" (the error hook's) or "…uploadfile/" (the database file's).
    static bool isUploadPath(std::string_view path) {
        // One trailing slash is dropped, then the last ten characters, the length of "uploadfile",
        // are compared. "/x/uploadfile/" matches, and so does "/myuploadfile", as only the ending
        // counts.
        if (!path.empty() && path.back() == '/') path.remove_suffix(1);
        return path.size() >= 10 && path.substr(path.size() - 10) == "uploadfile";
    }

    void upload() {
        if (server_->config.uploadDir.empty())
            return respond(http::status::service_unavailable, "uploads off\n", "text/plain");
        auto params = headerParams(request_[http::field::content_type]);
        if (params[""] != "multipart/form-data")
            return respond(http::status::bad_request, "not a form\n", "text/plain");
        auto parts = parseMultipart(request_.body(), params["boundary"]);
        if (!parts) return respond(http::status::bad_request, "bad form\n", "text/plain");
        if (!server_->storeUpload(*parts))
            return respond(http::status::internal_server_error, "cannot store\n", "text/plain");
        respond(http::status::ok, "ok\n", "text/plain");
    }

    void respond(http::status status, std::string body, const std::string& type,
                 bool headOnly = false) {
        // Shared with the handler because async_write only refers to the response; a local one
        // would be gone before the write ends.
        auto res = std::make_shared<http::response<http::string_body>>(status, request_.version());
        res->set(http::field::server, "devserver");
        res->set(http::field::content_type, type);
        res->keep_alive(request_.keep_alive());
        res->body() = std::move(body);
        res->prepare_payload();
        // prepare_payload sets Content-Length from the body, so it must run before the body is
        // cleared: a HEAD answer announces the file's size and sends none of it.
        if (headOnly) res->body().clear();
        http::async_write(socket_, *res,
                          [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                              if (self->closed_) return;
                              // need_eof is true when the connection has to close after the
                              // message, as for a client that did not ask to keep it; otherwise
                              // the next request is read.
                              if (ec || res->need_eof()) return self->closeNow();
                              self->read();
                          });
    }

    // The header announces the whole file, but only half of it is sent.
    void sendTruncated(std::string body) {
        // respond() cannot do this, as prepare_payload makes the length match the body. Here a
        // body of 5 bytes announces 5, sends 5 / 2 = 2 and then closes, so the client sees the
        // transfer cut short.
        std::ostringstream head;
        head << "HTTP/1.1 200 OK\r\nServer: devserver\r\nContent-Type: application/octet-stream"
             << "\r\nContent-Length: " << body.size() << "\r\nConnection: close\r\n\r\n";
        auto out = std::make_shared<std::string>(head.str());
        out->append(body, 0, body.size() / 2);
        asio::async_write(
            socket_, asio::buffer(*out),
            [self = shared_from_this(), out](beast::error_code, std::size_t) { self->closeNow(); });
    }

    void upgrade() {
        const std::string key(request_[http::field::sec_websocket_key]);
        if (request_.method() != http::verb::get || key.empty() ||
            request_[http::field::sec_websocket_version] != "13" ||
            !hasToken(request_[http::field::connection], "upgrade"))
            return respond(http::status::bad_request, "bad upgrade\n", "text/plain");
        auto res = std::make_shared<http::response<http::empty_body>>(
            http::status::switching_protocols, 11);
        res->set(http::field::server, "devserver");
        res->set(http::field::upgrade, "websocket");
        res->set(http::field::connection, "Upgrade");
        res->set(http::field::sec_websocket_accept, ws::acceptKey(key));
        http::async_write(socket_, *res,
                          [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                              if (self->closed_) return;
                              if (ec) return self->closeNow();
                              self->startWebSocket();
                          });
    }

    void startWebSocket() {
        auto data = buffer_.data();
        // Bytes read past the end of the HTTP request are already WebSocket frames. They are
        // copied out because consume makes the view invalid.
        std::string leftover(static_cast<const char*>(data.data()), data.size());
        buffer_.consume(data.size());
        const auto& factory =
            server_->config.wsFactory ? server_->config.wsFactory : defaultWsSessionFactory();
        auto session = factory();
        if (!session) return closeNow();
        closed_ = true;  // the socket belongs to the WebSocket connection from now on
        timer_.cancel();
        auto conn =
            std::make_shared<WsConnection<Stream>>(server_, std::move(socket_), std::move(session));
        // Tracked before start, so a stop that comes while the session opens already finds it.
        server_->track(conn);
        conn->start(path_, query_, leftover);
    }

    std::shared_ptr<DevServer::Impl> server_;
    Stream socket_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::request<http::string_body> request_;
    std::string path_;
    std::string query_;
    bool closed_ = false;
    std::array<char, 1024> scratch_{};
};

}  // namespace

void DevServer::Impl::accept() {
    acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
        // Closing the acceptor completes the pending accept with an error; without this check the
        // server would try to go on accepting after a stop.
        if (self->stopped) return;
        if (!ec && self->tls) {
            auto session = std::make_shared<HttpSession<TlsStream>>(
                self, TlsStream(std::move(socket), *self->tls));
            self->track(session);
            session->start();
        } else if (!ec) {
            auto session = std::make_shared<HttpSession<tcp::socket>>(self, std::move(socket));
            self->track(session);
            session->start();
        }
        self->accept();
    });
}

DevServer::DevServer(asio::io_context& io, DevServerConfig config)
    : impl_(std::make_shared<Impl>(io, std::move(config))) {
    // Either file name switches TLS on, so a half-filled pair goes to the file loading below and
    // not silently to plain HTTP.
    if (!impl_->config.tlsCertFile.empty() || !impl_->config.tlsKeyFile.empty()) {
        // Throws, naming the file, when the certificate or key cannot be read.
        impl_->tls = std::make_unique<ssl::context>(ssl::context::tls_server);
        impl_->tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                                ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                                ssl::context::no_tlsv1_1);
        impl_->tls->use_certificate_chain_file(impl_->config.tlsCertFile);
        impl_->tls->use_private_key_file(impl_->config.tlsKeyFile, ssl::context::pem);
    }
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), impl_->config.port);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    // The first accept starts here and not in Impl's constructor, since shared_from_this works
    // only once make_shared has finished.
    impl_->accept();
}

DevServer::~DevServer() { impl_->stop(); }

std::uint16_t DevServer::port() const {
    beast::error_code ec;
    // With port 0 in the config the system picks a free one, and the acceptor tells which. After a
    // stop the acceptor is closed, the call fails and the result is 0.
    return impl_->acceptor.local_endpoint(ec).port();
}

void DevServer::stop() { impl_->stop(); }

bool DevServer::secure() const { return impl_->tls != nullptr; }

struct DevServerThread::Impl {
    asio::io_context io;
    std::unique_ptr<DevServer> server;
    // port and tls are copies taken before the thread starts, so port() and url() can be called
    // from other threads without touching the server.
    std::uint16_t port = 0;
    bool tls = false;
    std::thread thread;
};

DevServerThread::DevServerThread(DevServerConfig config) : impl_(std::make_unique<Impl>()) {
    // Binding happens on the caller's thread, so a port in use or an unreadable certificate throws
    // out of this constructor before a thread exists.
    impl_->server = std::make_unique<DevServer>(impl_->io, std::move(config));
    impl_->port = impl_->server->port();
    impl_->tls = impl_->server->secure();
    impl_->thread = std::thread([io = &impl_->io] { io->run(); });
}

DevServerThread::~DevServerThread() {
    // The stop is posted because the server's state belongs to the io thread while that runs. The
    // join comes next, and only then is the server destroyed, when that thread can run no more
    // handlers.
    asio::post(impl_->io, [impl = impl_.get()] {
        impl->server->stop();
        impl->io.stop();
    });
    impl_->thread.join();
    impl_->server.reset();
}

std::uint16_t DevServerThread::port() const { return impl_->port; }

std::string DevServerThread::url(const std::string& path) const {
    return (impl_->tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(impl_->port) +
           path;
}

}  // namespace devserver
