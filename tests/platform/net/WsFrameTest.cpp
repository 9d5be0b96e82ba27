// WebSocket framing: encoding, reassembly and hostile input, without any I/O.
#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "platform/net/WsFrame.h"

namespace {

using namespace pf::ws;

// Takes ints so that byte values above 0x7f can be written in braces without a narrowing error.
// Each is cast to char and appended, so a zero byte stays in the string and does not end it.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

// The sizes sit on both sides of each change of length form: up to 125 the length fits in the
// second header byte, 126 to 65535 adds two bytes, and from 65536 it adds eight.
TEST(WsFrame, LengthFormsRoundTripMaskedAndPlain) {
    const MaskKey key{0x37, 0xfa, 0x21, 0x3d};
    struct Case {
        std::size_t size;
        std::size_t headerSize;  // without the mask key
    };
    for (const Case c : {Case{0, 2}, Case{125, 2}, Case{126, 4}, Case{5000, 4}, Case{65535, 4},
                         Case{65536, 10}, Case{70000, 10}}) {
        SCOPED_TRACE(c.size);
        const std::string payload = nettest::binaryBytes(c.size);
        const std::string masked = encodeFrame(Opcode::Text, payload, true, key);
        const std::string plain = encodeFrame(Opcode::Text, payload, true, std::nullopt);
        // For a 126-byte payload the masked frame is 4 + 4 + 126 = 134 bytes and the plain one
        // 130, because masking adds the four key bytes and leaves the payload length alone.
        EXPECT_EQ(masked.size(), c.headerSize + 4 + c.size);
        EXPECT_EQ(plain.size(), c.headerSize + c.size);

        // The limit of 1048576 bytes is well above the largest case, so only framing is tested
        // here. The roles matter: a server reader takes masked frames and a client reader unmasked
        // ones, and swapping them gives a protocol error.
        FrameReader server(FrameReader::Role::Server, 1 << 20);
        server.feed(masked);
        auto ev = server.next();
        ASSERT_TRUE(ev);
        EXPECT_EQ(ev->kind, Event::Kind::Message);
        EXPECT_EQ(ev->messageOpcode, Opcode::Text);
        EXPECT_EQ(ev->payload, payload);

        FrameReader client(FrameReader::Role::Client, 1 << 20);
        client.feed(plain);
        ev = client.next();
        ASSERT_TRUE(ev);
        EXPECT_EQ(ev->payload, payload);
        // One frame gives exactly one event, so nothing of it may be left in the buffer to be read
        // as another.
        EXPECT_FALSE(client.next());
    }
}

// The mask key repeats every four bytes: 'H' 0x48 ^ 0x37 gives 0x7f, and the fifth byte 'o' 0x6f
// meets 0x37 again and gives 0x58. The second header byte 0x85 is the mask bit 0x80 plus the
// length 5.
TEST(WsFrame, KnownBytesOfRfcExamples) {
    // A single-frame masked text "Hello" and its unmasked form.
    EXPECT_EQ(encodeFrame(Opcode::Text, "Hello", true, MaskKey{0x37, 0xfa, 0x21, 0x3d}),
              bytes({0x81, 0x85, 0x37, 0xfa, 0x21, 0x3d, 0x7f, 0x9f, 0x4d, 0x51, 0x58}));
    EXPECT_EQ(encodeFrame(Opcode::Text, "Hello", true, std::nullopt),
              bytes({0x81, 0x05, 0x48, 0x65, 0x6c, 0x6c, 0x6f}));
    EXPECT_EQ(acceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    // The key is random, so only its length can be checked: 16 bytes in base64 take 24 characters,
    // padding included.
    EXPECT_EQ(randomHandshakeKey().size(), 24u);
}

TEST(WsFrame, ReassemblesFragmentsAroundControlFramesFedByteByByte) {
    // The third argument marks the last frame of a message. False here keeps the binary message
    // open until "ef" arrives, with a ping allowed in between.
    std::string stream = encodeFrame(Opcode::Binary, "ab", false, std::nullopt);
    stream += encodeFrame(Opcode::Ping, "p", true, std::nullopt);
    stream += encodeFrame(Opcode::Continuation, "cd", false, std::nullopt);
    stream += encodeFrame(Opcode::Continuation, "ef", true, std::nullopt);
    stream += encodeFrame(Opcode::Text, "next", true, std::nullopt);
    stream += encodeFrame(Opcode::Close, closePayload(1000, "bye"), true, std::nullopt);
    // Must never come out as an event: the reader stops at the close frame, which is why four
    // events are expected and not five.
    stream += encodeFrame(Opcode::Text, "after close", true, std::nullopt);

    FrameReader reader(FrameReader::Role::Client, 1024);
    std::vector<Event> events;
    for (char c : stream) {
        // The view points at the loop's own variable, which holds another byte on the next pass,
        // so the reader has to keep its own copy of what it is fed.
        reader.feed(std::string_view(&c, 1));
        while (auto ev = reader.next()) events.push_back(*ev);
    }
    // The ping comes first although its frame was sent after "ab", because the message is complete
    // only with its last fragment. That message reports the opcode of its first frame, not
    // Continuation.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Event::Kind::Ping);
    EXPECT_EQ(events[0].payload, "p");
    EXPECT_EQ(events[1].kind, Event::Kind::Message);
    EXPECT_EQ(events[1].messageOpcode, Opcode::Binary);
    EXPECT_EQ(events[1].payload, "abcdef");
    EXPECT_EQ(events[2].payload, "next");
    EXPECT_EQ(events[3].kind, Event::Kind::Close);
    EXPECT_EQ(events[3].closeCode, 1000);
    EXPECT_EQ(events[3].payload, "bye");
    EXPECT_TRUE(reader.finished());
}

// An empty close payload is valid and is reported with a stand-alone code, unlike a payload of one
// byte, which is a protocol error.
TEST(WsFrame, CloseWithoutCodeReportsNoStatus) {
    FrameReader reader(FrameReader::Role::Client, 1024);
    reader.feed(encodeFrame(Opcode::Close, "", true, std::nullopt));
    auto ev = reader.next();
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->kind, Event::Kind::Close);
    EXPECT_EQ(ev->closeCode, kCloseNoStatus);
}

TEST(WsFrame, HostileInputEndsInAnErrorWithoutAllocating) {
    // Only a header, with no payload after it: 0x7f selects the 64-bit length, here 2^63 - 1. The
    // error therefore has to come from the announced length, before any payload arrives.
    const std::string lengthMax =
        bytes({0x81, 0x7f, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff});
    // The top bit of a 64-bit length must be zero, so this is a malformed frame and not merely one
    // that is too big.
    const std::string lengthTopBit = bytes({0x81, 0x7f, 0x80, 0, 0, 0, 0, 0, 0, 0x10});
    struct Case {
        const char* what;
        FrameReader::Role role;
        std::string input;
        std::uint16_t code;
    };
    // The limit used below is 1024 bytes and counts the whole message: two fragments of 600 each
    // pass alone but reach 1200 together. Inputs that encodeFrame does not produce, such as a
    // reserved opcode or a ping without the final bit (0x09), are written out as bytes.
    const std::vector<Case> cases = {
        {"huge 64-bit length", FrameReader::Role::Client, lengthMax, kCloseTooBig},
        {"length with top bit", FrameReader::Role::Client, lengthTopBit, kCloseProtocolError},
        {"over the message limit", FrameReader::Role::Client,
         encodeFrame(Opcode::Text, std::string(2000, 'x'), true, std::nullopt), kCloseTooBig},
        {"fragments over the limit", FrameReader::Role::Client,
         encodeFrame(Opcode::Text, std::string(600, 'x'), false, std::nullopt) +
             encodeFrame(Opcode::Continuation, std::string(600, 'x'), true, std::nullopt),
         kCloseTooBig},
        {"reserved opcode 3", FrameReader::Role::Client, bytes({0x83, 0x00}), kCloseProtocolError},
        {"reserved opcode 0xB", FrameReader::Role::Client, bytes({0x8B, 0x00}),
         kCloseProtocolError},
        {"reserved bit", FrameReader::Role::Client, bytes({0xC1, 0x00}), kCloseProtocolError},
        {"unmasked frame to a server", FrameReader::Role::Server, bytes({0x81, 0x01, 'a'}),
         kCloseProtocolError},
        {"masked frame to a client", FrameReader::Role::Client,
         encodeFrame(Opcode::Text, "a", true, MaskKey{1, 2, 3, 4}), kCloseProtocolError},
        {"fragmented ping", FrameReader::Role::Client, bytes({0x09, 0x00}), kCloseProtocolError},
        {"long ping", FrameReader::Role::Client,
         encodeFrame(Opcode::Ping, std::string(126, 'p'), true, std::nullopt), kCloseProtocolError},
        {"continuation first", FrameReader::Role::Client,
         encodeFrame(Opcode::Continuation, "x", true, std::nullopt), kCloseProtocolError},
        {"new message inside a fragmented one", FrameReader::Role::Client,
         encodeFrame(Opcode::Text, "a", false, std::nullopt) +
             encodeFrame(Opcode::Text, "b", true, std::nullopt),
         kCloseProtocolError},
        {"one-byte close payload", FrameReader::Role::Client, bytes({0x88, 0x01, 0x03}),
         kCloseProtocolError},
        {"16-bit length that fits 7 bits", FrameReader::Role::Client,
         bytes({0x81, 0x7e, 0x00, 0x05, 'h', 'e', 'l', 'l', 'o'}), kCloseProtocolError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameReader reader(c.role, 1024);
        reader.feed(c.input);
        // The error must be the first event, so in the cases with two frames the opening fragment
        // may not produce one of its own.
        auto ev = reader.next();
        ASSERT_TRUE(ev);
        EXPECT_EQ(ev->kind, Event::Kind::Error);
        EXPECT_EQ(ev->closeCode, c.code);
        EXPECT_TRUE(reader.finished());
        // An error is final: input fed afterwards yields no event, not even a second error.
        reader.feed(encodeFrame(Opcode::Text, "more", true, std::nullopt));
        EXPECT_FALSE(reader.next());
    }
}

// The frame is 2 + 2 + 4 + 300 = 308 bytes, so cuts 0 to 7 fall before or inside the header and
// the length or key arrives in pieces. An incomplete frame is neither an event nor an error, and
// the rest must complete it.
TEST(WsFrame, TruncatedFramesWaitForMoreAtEveryCut) {
    const std::string frame =
        encodeFrame(Opcode::Text, std::string(300, 'z'), true, MaskKey{9, 8, 7, 6});
    for (std::size_t cut = 0; cut < frame.size(); ++cut) {
        FrameReader reader(FrameReader::Role::Server, 1024);
        reader.feed(std::string_view(frame).substr(0, cut));
        EXPECT_FALSE(reader.next()) << cut;
        EXPECT_FALSE(reader.finished());
        reader.feed(std::string_view(frame).substr(cut));
        auto ev = reader.next();
        ASSERT_TRUE(ev) << cut;
        EXPECT_EQ(ev->payload, std::string(300, 'z'));
    }
}

}  // namespace
