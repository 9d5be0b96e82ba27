// The schema list module ("public.protocol.init") and the joined schema text.
#include "public/protocol/init.h"

#include <optional>

#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "public/protocol/SchemaParser.h"

namespace {
std::optional<std::string>& cachedText() {
    static std::optional<std::string> text;
    return text;
}
}  // namespace

const std::vector<std::string>& protoModuleList() {
    static const std::vector<std::string> list = {"login_proto", "common_proto", "battle_proto",
                                                  "player_proto"};
    return list;
}

std::string protoFileName(const std::string& module) { return "protocol/" + module + ".txt"; }

const std::string& joinedProtoText() {
    auto& cache = cachedText();
    if (!cache) {
        std::string joined;
        for (const auto& m : protoModuleList()) {
            auto text = pf::fileUtils().getStringFromFile(protoFileName(m));
            if (!text) throw ProtocolError("schema text not found: " + protoFileName(m));
            joined += *text;
        }
        cache = std::move(joined);
    }
    return *cache;
}

void resetProtoTextCache() { cachedText().reset(); }

// The list is a constant; loading the module only makes sure it is in place.
PF_REGISTER_MODULE("public.protocol.init", [] { (void)protoModuleList(); });
