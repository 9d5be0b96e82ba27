// Fuzz target: the address parser. An address it reads is written back from its parts
// and read again to the same parts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto u = pf::parseUrl(text);
    if (!u) return 0;
    FUZZ_CHECK(!u->host.empty() && u->port != 0);
    FUZZ_CHECK(!u->target.empty() && u->target.front() == '/');
    for (unsigned char c : u->target) FUZZ_CHECK(c > 0x20 && c < 0x7F);
    const auto again = pf::parseUrl(u->scheme + "://" + u->hostHeader() + u->target);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->scheme == u->scheme && again->host == u->host && again->port == u->port &&
               again->target == u->target);
    return 0;
}
