// WebSocket framing (RFC 6455) without any I/O: frame encoding, an incremental
// reader that reassembles messages, and the handshake's accept key. Text frames
// are treated as bytes: no UTF-8 check is made on either side.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf::ws {

enum class Opcode : std::uint8_t {
    Continuation = 0x0,
    Text = 0x1,
    Binary = 0x2,
    Close = 0x8,
    Ping = 0x9,
    Pong = 0xA,
};

// Close codes used by this layer.
inline constexpr std::uint16_t kCloseNormal = 1000;
inline constexpr std::uint16_t kCloseNoStatus = 1005;  // reported when a close frame had no code
inline constexpr std::uint16_t kCloseProtocolError = 1002;
inline constexpr std::uint16_t kCloseTooBig = 1009;

using MaskKey = std::array<std::uint8_t, 4>;

// One whole frame. With a mask key the payload is masked and the mask bit set
// (a client's frames); without one it is sent as is (a server's frames).
std::string encodeFrame(Opcode opcode, std::string_view payload, bool fin,
                        const std::optional<MaskKey>& mask);

// The payload of a close frame: the code in network order, then the reason.
std::string closePayload(std::uint16_t code, std::string_view reason = {});

// A fresh random mask key (from OpenSSL's generator).
MaskKey randomMaskKey();

// A random Sec-WebSocket-Key value (16 random bytes in base64).
std::string randomHandshakeKey();

// The Sec-WebSocket-Accept value for a Sec-WebSocket-Key.
std::string acceptKey(std::string_view handshakeKey);

// What the reader found in the bytes fed so far.
struct Event {
    enum class Kind { Message, Ping, Pong, Close, Error };
    Kind kind = Kind::Error;
    Opcode messageOpcode = Opcode::Text;  // Text or Binary, for a Message
    std::string payload;                  // message bytes, ping/pong payload, close reason
    std::uint16_t closeCode = 0;          // Close: the peer's code (kCloseNoStatus if none);
                                          // Error: the code to close with
    std::string error;                    // Error: what was wrong
};

// Reads frames from a byte stream, checks them and reassembles fragmented
// messages. A server reads masked frames only, a client unmasked ones. After an
// Error (or a Close) the reader yields nothing more. The size limit is checked
// against each frame's announced length before its payload is stored, so a
// hostile length never makes it allocate.
class FrameReader {
  public:
    enum class Role { Client, Server };

    FrameReader(Role role, std::size_t maxMessageSize);

    // Takes more bytes from the stream.
    void feed(std::string_view bytes);

    // The next event, if the bytes fed so far hold one.
    std::optional<Event> next();

    // True after an Error or a Close has been returned.
    bool finished() const { return finished_; }

  private:
    std::optional<Event> fail(std::uint16_t code, std::string what);

    Role role_;
    std::size_t maxMessageSize_;
    std::string buffer_;
    std::size_t offset_ = 0;  // start of unread bytes in buffer_
    bool finished_ = false;
    bool inMessage_ = false;  // a fragmented message is under way
    Opcode messageOpcode_ = Opcode::Text;
    std::string message_;
};

}  // namespace pf::ws
