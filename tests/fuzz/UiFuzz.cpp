// Fuzz target: the UI-package loader, and the builder on every component of a package
// that loads. The loader's quick JSON reader must read every text it takes as nlohmann's
// reader does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/ui/JsonDoc.h"
#include "platform/ui/UI.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        pf::ui::PackageRegistry::instance().setDiagnostics([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        pf::ui::json_detail::Doc quick, library;
        std::string libraryError;
        const bool libraryRead = library.parseWithLibrary(text, libraryError);
        if (quick.parseQuick(text))
            FUZZ_CHECK(libraryRead && sameValue(quick.root(), library.root()));
    }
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
