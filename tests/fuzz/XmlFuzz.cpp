// Fuzz target: the XML reader (update details, particle lists).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/data/Data.h"

namespace {

// Every attribute is found by its name, and names on one element are unique.
void walk(const pf::XmlElement& e) {
    for (const auto& [k, v] : e.attributes) FUZZ_CHECK(e.attribute(k) == &v);
    for (const auto& c : e.children) walk(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pf::XmlResult r = pf::parseXml(text);
    if (r)
        walk(*r.root);
    else
        FUZZ_CHECK(!r.error.empty());
    return 0;
}
