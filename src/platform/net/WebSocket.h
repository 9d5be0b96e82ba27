// WebSocket client on the frame loop's io_context ("ws://" plain, "wss://" TLS).
#pragma once

#include <chrono>
#include <cstddef>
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

namespace pf {

struct WebSocketOptions {
    // Longest wait for the connection and the upgrade handshake.
    std::chrono::milliseconds openTimeout{30000};
    // Longest wait for the peer's answer to our close frame.
    std::chrono::milliseconds closeTimeout{5000};
    // Largest message accepted (after reassembly of fragments); a larger one
    // ends the connection with an error.
    std::size_t maxMessageSize = 16 * 1024 * 1024;
};

// One WebSocket connection. It starts connecting as soon as it is created (the
// first step runs from the io_context, so handlers set right after creation are in
// place before anything is reported). Handlers run from the io_context only.
// A connection ends with exactly one of onClose (a close handshake by either
// side, or close()) and onError (bad address, refused or dropped connection, a
// failed handshake or TLS check, a time-out, a protocol fault); after that
// nothing more is reported. onOpen comes at most once, before any onMessage.
// Payloads are bytes: text frames are neither checked nor expected to be UTF-8.
// The object may be destroyed at any time, also from inside one of its handlers;
// no handler runs after its destruction. The io_context must outlive the client.
class WebSocketClient {
  public:
    using OpenHandler = std::function<void()>;
    using MessageHandler = std::function<void(const std::string& bytes)>;
    using CloseHandler = std::function<void(int code, const std::string& reason)>;
    using ErrorHandler = std::function<void(const std::string& reason)>;

    enum class State { Connecting, Open, Closing, Closed };

    WebSocketClient(boost::asio::io_context& io, std::string url, WebSocketOptions options = {});
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    void onOpen(OpenHandler handler);
    void onMessage(MessageHandler handler);  // one call per whole message, whatever its frame kind
    void onClose(CloseHandler handler);      // code 1005 when the peer's close frame had none
    void onError(ErrorHandler handler);

    // Sends one text frame carrying `bytes` as they are. Returns false (and sends
    // nothing) unless the connection is open.
    bool sendText(std::string_view bytes);

    // Starts the close handshake (code 1000); onClose follows once the peer answers
    // or the close time-out passes. While still connecting, the attempt is dropped
    // and onClose follows at once. Does nothing once closing or closed.
    void close();

    State state() const;
    const std::string& url() const;

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace pf
