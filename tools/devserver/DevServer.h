// The development server: serves a folder of files over HTTP on 127.0.0.1,
// stores multipart uploads, answers chosen paths with failures for tests, and
// accepts WebSocket upgrades at "/1.0/websocket" (see WsSession.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WsSession.h"

namespace boost {
namespace asio {
class io_context;
}
}  // namespace boost

namespace devserver {

// How the server answers one path instead of its usual answer.
struct Rule {
    enum class Action {
        Status,    // answer with `status` and an empty body
        Delay,     // wait `delay`, then answer as usual
        Drop,      // close the connection without answering
        Truncate,  // send the header with the full length, half the body, then close
        Hang,      // read the request and never answer (until the server stops)
    };
    Action action = Action::Status;
    int status = 200;
    std::chrono::milliseconds delay{0};
};

// Reads a rule as written on the command line: "status:404", "delay:1500",
// "drop", "truncate" or "hang".
std::optional<Rule> parseRule(const std::string& text);

struct DevServerConfig {
    std::string root;        // folder served at "/"; empty: nothing is served
    std::string uploadDir;   // where uploads are stored; empty: uploads are refused (503)
    std::uint16_t port = 0;  // 0: any free port
    std::map<std::string, Rule> rules;  // by request path (without the query)
    // Free-form settings for endpoint handlers ("--set key=value").
    std::map<std::string, std::string> settings;
    // The WebSocket handler; empty: defaultWsSessionFactory() at each upgrade.
    WsSessionFactory wsFactory;
    // TLS mode: every connection (HTTP and WebSocket alike) is TLS with this certificate
    // chain and key (PEM files; see res/keys/README.md for the test authority). Both
    // empty: plain connections.
    std::string tlsCertFile;
    std::string tlsKeyFile;
};

// The server on a caller's io_context. It listens from construction on; stop()
// (or destruction) closes the listener and every connection. Throws when the TLS
// certificate or key cannot be read.
class DevServer {
  public:
    DevServer(boost::asio::io_context& io, DevServerConfig config);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    std::uint16_t port() const;
    bool secure() const;  // the TLS mode
    void stop();

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

// A DevServer with an io_context on a thread of its own, for tests in the same
// process: it listens when the constructor returns and is stopped and joined by
// the destructor.
class DevServerThread {
  public:
    explicit DevServerThread(DevServerConfig config);
    ~DevServerThread();
    DevServerThread(const DevServerThread&) = delete;
    DevServerThread& operator=(const DevServerThread&) = delete;

    std::uint16_t port() const;
    // "http://127.0.0.1:<port>" ("https://" in the TLS mode) followed by `path`.
    std::string url(const std::string& path) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
