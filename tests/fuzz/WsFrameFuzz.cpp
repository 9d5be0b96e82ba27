// Fuzz target: the WebSocket frame reader. The first byte picks the side that reads
// (even: the client, odd: the server), the second how many bytes arrive at a time; the
// rest is the stream.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/net/WsFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    using pf::ws::FrameReader;
    constexpr std::size_t kMax = 64 * 1024;
    FrameReader reader(data[0] & 1 ? FrameReader::Role::Server : FrameReader::Role::Client, kMax);
    const std::size_t step = data[1] + 1u;
    std::string_view stream(reinterpret_cast<const char*>(data) + 2, size - 2);
    while (!stream.empty() && !reader.finished()) {
        const std::size_t n = stream.size() < step ? stream.size() : step;
        reader.feed(stream.substr(0, n));
        stream.remove_prefix(n);
        while (auto e = reader.next()) {
            FUZZ_CHECK(e->payload.size() <= kMax);
            if (e->kind == pf::ws::Event::Kind::Error) FUZZ_CHECK(!e->error.empty());
        }
    }
    if (reader.finished()) FUZZ_CHECK(!reader.next());
    return 0;
}
