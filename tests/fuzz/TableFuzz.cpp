// Fuzz target: the table-literal reader (server lists, remote lists, native payloads).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "app/common/tableLiteral.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Value t = g_readTableText(text);
    FUZZ_CHECK(t.isNil() || t.isTable());
    if (t.isTable()) FUZZ_CHECK(!sz_T2S(t).empty());
    return 0;
}
