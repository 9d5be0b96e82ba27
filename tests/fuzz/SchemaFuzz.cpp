// Fuzz target: the schema-text parser. Every text is either parsed or refused with a
// ProtocolError; any other exception escapes and counts as a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "public/protocol/SchemaParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const ParsedProtocol p = parseProtocolText(text);
        FUZZ_CHECK(p.schema != nullptr);
        FUZZ_CHECK(p.proto2id.size() == p.messageNames.size());
        // The parse checked the bundle's limits: building it cannot fail.
        FUZZ_CHECK(!p.bundle().empty());
    } catch (const ProtocolError&) {
    }
    return 0;
}
