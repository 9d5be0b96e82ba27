/*
 * Walks a fixed list of module names in order, reports a missing one on stderr and carries on, but
 * stops with false at the first that fails.
 */
#include "public/init/init.h"

#include <cstdio>

#include "platform/module/Module.h"

const std::vector<std::string>& publicInitList() {
    static const std::vector<std::string> list = {"public.define", "public.protocol.init"};
    return list;
}

bool loadPublicInit() {
    for (const auto& name : publicInitList()) {
        const pf::LoadResult r = pf::requireModule(name);
        if (r == pf::LoadResult::Missing)
            std::fprintf(stderr, "public.init: no module %s\n", name.c_str());
        if (r == pf::LoadResult::Failed) return false;
    }
    return true;
}
