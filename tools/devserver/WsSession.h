// The development server's WebSocket endpoint: the handler interface that a game
// endpoint implements, its registration, and the echo handler used by default.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace boost {
namespace asio {
class io_context;
}
}  // namespace boost

namespace devserver {

struct DevServerConfig;

// What a handler can do with its connection; implemented by the server.
class WsLink {
  public:
    virtual ~WsLink() = default;
    virtual void send(std::string_view bytes) = 0;
    virtual void close(std::uint16_t code, std::string_view reason) = 0;
    virtual boost::asio::io_context& io() = 0;
    virtual const DevServerConfig& config() const = 0;
};

// One WebSocket connection's handler. The server creates one per accepted upgrade
// at "/1.0/websocket" and calls it from its io_context only: onOpen once, then
// onMessage for each whole message (bytes, whatever the frame kind), then onClose
// once when the connection has ended (either side, or a fault). send() and close()
// work from onOpen until onClose; afterwards they do nothing.
class WsSession {
  public:
    virtual ~WsSession() = default;

    // The upgrade's path ("/1.0/websocket") and query (the text after "?", or "").
    virtual void onOpen(const std::string& path, const std::string& query) {
        (void)path;
        (void)query;
    }
    virtual void onMessage(const std::string& bytes) = 0;
    virtual void onClose() {}

    // Sends one text frame holding `bytes` as they are (no UTF-8 check).
    void send(std::string_view bytes);
    // Starts the close handshake.
    void close(std::uint16_t code = 1000, std::string_view reason = {});
    // The server's io_context (for timers) and configuration; only valid while open.
    boost::asio::io_context& io();
    const DevServerConfig& config() const;
    bool connected() const { return link_ != nullptr; }

    // Set by the server around the connection's life.
    void attach(WsLink* link) { link_ = link; }

  private:
    WsLink* link_ = nullptr;  // the connection that owns this session
};

using WsSessionFactory = std::function<std::unique_ptr<WsSession>()>;

// Sends every message back unchanged.
class EchoSession : public WsSession {
  public:
    void onMessage(const std::string& bytes) override { send(bytes); }
};

// The handler that servers use unless their configuration names one; the echo
// handler until something is registered. A game endpoint registers itself from
// its own .cpp with a static WsSessionRegistrar.
void setDefaultWsSessionFactory(WsSessionFactory factory);
WsSessionFactory defaultWsSessionFactory();

struct WsSessionRegistrar {
    explicit WsSessionRegistrar(WsSessionFactory factory) {
        setDefaultWsSessionFactory(std::move(factory));
    }
};

}  // namespace devserver
