// Fuzz target: the JSON reader, and the writer on what it read: the text written for a
// value read back is JSON again, and writes the same text a second time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/data/Data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pf::ParseResult r = pf::parseJson(text);
    if (!r) {
        FUZZ_CHECK(!r.error.empty());
        return 0;
    }
    const auto written = pf::toJson(*r.value);
    FUZZ_CHECK(written.has_value());
    const pf::ParseResult again = pf::parseJson(*written);
    FUZZ_CHECK(again.value.has_value());
    FUZZ_CHECK(pf::toJson(*again.value) == written);
    return 0;
}
