// Fuzz target: the record decoder under the game's own schema. An input is a type name,
// a zero byte, then the record's bytes (a name the schema lacks is refused too).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/codec/RecordCodec.h"
#include "public/protocol/SchemaParser.h"
#include "public/protocol/init.h"

namespace {

const pf::codec::RecordCodec& codec() {
    static const pf::codec::RecordCodec c = [] {
        std::string joined;
        for (const auto& m : protoModuleList()) {
            std::ifstream in(std::string(GAME_SOURCE_DIR "/res/") + protoFileName(m),
                             std::ios::binary);
            joined.append(std::istreambuf_iterator<char>(in), {});
        }
        return pf::codec::RecordCodec(parseProtocolText(joined).schema);
    }();
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto zero = input.find('\0');
    if (zero == std::string_view::npos) return 0;
    std::string error;
    const auto v = codec().decode(input.substr(0, zero), input.substr(zero + 1), &error);
    FUZZ_CHECK(v ? v->isTable() : !error.empty());
    return 0;
}
