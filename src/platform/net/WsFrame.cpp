/*
 * Turns payloads into WebSocket frames and received bytes back into events, and computes the keys
 * of the upgrade handshake; it does no network work. The encoding functions keep no state, while
 * FrameReader gathers bytes given to feed() until next() can take out a whole frame. Callers feed
 * a chunk and then call next() until it returns nothing. Fragments are joined across calls and
 * come out as one message. A close frame or a fault finishes the reader: later bytes are ignored
 * and no further event comes.
 */
#include "platform/net/WsFrame.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace pf::ws {

namespace {

constexpr std::string_view kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

std::string base64(const unsigned char* data, std::size_t n) {
    // Three bytes become four characters, rounded up: 16 bytes give 24 and 20 give 28.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string out(4 * ((n + 2) / 3), '\0');
    int len =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(n));
    out.resize(static_cast<std::size_t>(len));
    return out;
}

void randomBytes(unsigned char* out, int n) {
    // Throws when no random bytes are to be had, so that a key left at its initial value is never
    // used.
    if (RAND_bytes(out, n) != 1) throw std::runtime_error("random generator failed");
}

// Control opcodes are those with bit 3 set: 0x8, 0x9 and 0xA among the known ones.
bool isControl(Opcode op) { return (static_cast<std::uint8_t>(op) & 0x8) != 0; }

bool isKnown(std::uint8_t op) {
    return op == 0x0 || op == 0x1 || op == 0x2 || op == 0x8 || op == 0x9 || op == 0xA;
}

}  // namespace

std::string encodeFrame(Opcode opcode, std::string_view payload, bool fin,
                        const std::optional<MaskKey>& mask) {
    std::string out;
    // The longest header takes 14 bytes: 2 fixed, 8 of extended length and 4 of mask.
    out.reserve(payload.size() + 14);
    out.push_back(static_cast<char>((fin ? 0x80 : 0x00) | static_cast<std::uint8_t>(opcode)));
    const std::uint8_t maskBit = mask ? 0x80 : 0x00;
    const std::uint64_t n = payload.size();
    // The shortest form that fits must be used, and the reader insists on it too. A payload of 5
    // bytes has its length in the second byte; one of 300 writes 126 there, followed by 0x01 0x2C.
    if (n < 126) {
        out.push_back(static_cast<char>(maskBit | n));
    } else if (n <= 0xFFFF) {
        out.push_back(static_cast<char>(maskBit | 126));
        out.push_back(static_cast<char>((n >> 8) & 0xFF));
        out.push_back(static_cast<char>(n & 0xFF));
    } else {
        out.push_back(static_cast<char>(maskBit | 127));
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>((n >> shift) & 0xFF));
    }
    if (mask) {
        for (std::uint8_t b : *mask) out.push_back(static_cast<char>(b));
        const std::size_t start = out.size();
        out.append(payload);
        // Byte i is XORed with key byte i mod 4; applying the same key again restores the payload,
        // which is how next() unmasks.
        for (std::size_t i = 0; i < payload.size(); ++i)
            out[start + i] =
                static_cast<char>(static_cast<std::uint8_t>(out[start + i]) ^ (*mask)[i % 4]);
    } else {
        out.append(payload);
    }
    return out;
}

std::string closePayload(std::uint16_t code, std::string_view reason) {
    std::string out;
    out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
    // The code takes 2 of those bytes, which leaves 123; a longer reason is cut by bytes, without
    // regard to characters.
    out.append(reason.substr(0, 123));  // a control payload holds at most 125 bytes
    return out;
}

MaskKey randomMaskKey() {
    MaskKey key{};
    randomBytes(key.data(), static_cast<int>(key.size()));
    return key;
}

std::string randomHandshakeKey() {
    unsigned char raw[16];
    randomBytes(raw, sizeof raw);
    return base64(raw, sizeof raw);
}

// Hashes the key in its base64 text form with the fixed GUID behind it, then encodes the 20 raw
// digest bytes as 28 characters.
std::string acceptKey(std::string_view handshakeKey) {
    std::string text(handshakeKey);
    text.append(kAcceptGuid);
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return base64(digest, sizeof digest);
}

FrameReader::FrameReader(Role role, std::size_t maxMessageSize)
    : role_(role), maxMessageSize_(maxMessageSize) {}

void FrameReader::feed(std::string_view bytes) {
    if (finished_) return;
    // Drop what has been consumed before growing the buffer.
    if (offset_ > 0 && offset_ >= buffer_.size() / 2) {
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<Event> FrameReader::fail(std::uint16_t code, std::string what) {
    finished_ = true;
    buffer_.clear();
    offset_ = 0;
    message_.clear();
    Event e;
    e.kind = Event::Kind::Error;
    e.closeCode = code;
    e.error = std::move(what);
    return e;
}

// Nothing is consumed until a whole frame is present: offset_ moves only after the last length
// check, so a partial frame is simply parsed again from its start on a later call. The header
// checks come before the wait for the payload, so a bad or oversized frame is refused without
// buffering its body.
std::optional<Event> FrameReader::next() {
    while (!finished_) {
        const std::size_t avail = buffer_.size() - offset_;
        if (avail < 2) return std::nullopt;
        const auto* p = reinterpret_cast<const std::uint8_t*>(buffer_.data() + offset_);
        const bool fin = (p[0] & 0x80) != 0;
        if ((p[0] & 0x70) != 0) return fail(kCloseProtocolError, "reserved bits set");
        const std::uint8_t rawOp = p[0] & 0x0F;
        if (!isKnown(rawOp)) return fail(kCloseProtocolError, "unknown opcode");
        const auto op = static_cast<Opcode>(rawOp);
        const bool masked = (p[1] & 0x80) != 0;
        if (role_ == Role::Server && !masked)
            return fail(kCloseProtocolError, "client frame not masked");
        if (role_ == Role::Client && masked)
            return fail(kCloseProtocolError, "server frame masked");
        std::uint64_t len = p[1] & 0x7F;
        std::size_t header = 2;
        if (len == 126) {
            if (avail < 4) return std::nullopt;
            // The length is big-endian: 0x01 0x2C gives 300. A value below 126 should have used
            // the short form and is refused.
            len = (std::uint64_t{p[2]} << 8) | p[3];
            header = 4;
            if (len < 126) return fail(kCloseProtocolError, "length not in shortest form");
        } else if (len == 127) {
            if (avail < 10) return std::nullopt;
            len = 0;
            for (int i = 0; i < 8; ++i) len = (len << 8) | p[2 + i];
            header = 10;
            if (len >> 63) return fail(kCloseProtocolError, "length has its top bit set");
            if (len <= 0xFFFF) return fail(kCloseProtocolError, "length not in shortest form");
        }
        // Control frames may stand between the fragments of a message, so this branch leaves
        // inMessage_ and message_ alone.
        if (isControl(op)) {
            if (!fin) return fail(kCloseProtocolError, "fragmented control frame");
            if (len > 125) return fail(kCloseProtocolError, "control frame too long");
        } else {
            if (op == Opcode::Continuation && !inMessage_)
                return fail(kCloseProtocolError, "continuation without a message");
            if (op != Opcode::Continuation && inMessage_)
                return fail(kCloseProtocolError, "new message inside a fragmented one");
            // The limit covers the whole message and not just one frame: with a limit of 100 and
            // 60 bytes gathered, a fragment of 50 is refused.
            const std::uint64_t sofar = inMessage_ ? message_.size() : 0;
            if (len > maxMessageSize_ || sofar + len > maxMessageSize_)
                return fail(kCloseTooBig, "message too big");
        }
        if (masked) header += 4;
        // The header is subtracted from what is available, not added to len, because a huge
        // announced length could make such a sum wrap round.
        if (avail < header || avail - header < len) return std::nullopt;

        // The payload is copied and unmasked before the buffer is touched, since p and key point
        // into that buffer.
        std::string payload(buffer_.data() + offset_ + header, static_cast<std::size_t>(len));
        if (masked) {
            const std::uint8_t* key = p + header - 4;
            for (std::size_t i = 0; i < payload.size(); ++i)
                payload[i] = static_cast<char>(static_cast<std::uint8_t>(payload[i]) ^ key[i % 4]);
        }
        offset_ += header + static_cast<std::size_t>(len);
        if (offset_ == buffer_.size()) {
            buffer_.clear();
            offset_ = 0;
        }

        Event e;
        switch (op) {
            case Opcode::Ping:
                e.kind = Event::Kind::Ping;
                e.payload = std::move(payload);
                return e;
            case Opcode::Pong:
                e.kind = Event::Kind::Pong;
                e.payload = std::move(payload);
                return e;
            case Opcode::Close:
                // A close payload is either empty or starts with a two-byte code, so a single byte
                // is a fault.
                if (payload.size() == 1) return fail(kCloseProtocolError, "bad close payload");
                finished_ = true;
                e.kind = Event::Kind::Close;
                if (payload.size() >= 2) {
                    // The code is big-endian: 0x03 0xE8 gives 1000. What follows it is the reason.
                    e.closeCode =
                        static_cast<std::uint16_t>((static_cast<std::uint8_t>(payload[0]) << 8) |
                                                   static_cast<std::uint8_t>(payload[1]));
                    e.payload = payload.substr(2);
                } else {
                    e.closeCode = kCloseNoStatus;
                }
                // Whatever was received behind the close frame is discarded.
                buffer_.clear();
                offset_ = 0;
                return e;
            case Opcode::Text:
            case Opcode::Binary:
                if (fin) {
                    e.kind = Event::Kind::Message;
                    e.messageOpcode = op;
                    e.payload = std::move(payload);
                    return e;
                }
                // First fragment of a longer message: its opcode is kept, because the continuation
                // frames do not repeat it. No event is due yet, so the loop goes on to the next
                // frame in the buffer.
                inMessage_ = true;
                messageOpcode_ = op;
                message_ = std::move(payload);
                break;
            case Opcode::Continuation:
                message_.append(payload);
                if (fin) {
                    inMessage_ = false;
                    e.kind = Event::Kind::Message;
                    e.messageOpcode = messageOpcode_;
                    e.payload = std::move(message_);
                    // A moved-from string has no guaranteed content, so it is emptied before the
                    // next message.
                    message_.clear();
                    return e;
                }
                break;
        }
    }
    return std::nullopt;
}

}  // namespace pf::ws
