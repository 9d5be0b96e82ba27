// Fuzz target: the UI-package loader, and the builder on every component of a package
// that loads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/ui/UI.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        pf::ui::PackageRegistry::instance().setDiagnostics([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const pf::ui::PackagePtr p = pf::ui::parsePackage(text, "fuzz.json", error);
    if (!p) {
        FUZZ_CHECK(error.rfind("fuzz.json: ", 0) == 0);
        return 0;
    }
    for (const auto& name : p->componentOrder)
        FUZZ_CHECK(pf::ui::buildComponent(p, *p->component(name)) != nullptr);
    return 0;
}
