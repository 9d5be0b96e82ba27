#include "platform/module/Module.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>

namespace pf {
namespace {

struct Registry {
    std::map<std::string, ModuleLoader> loaders;
    std::set<std::string> loadedOnce;
    std::function<void(const std::string&, const std::string&)> errorHook;
    std::function<void(const std::string&)> missingHook;
};

Registry& reg() {
    static Registry r;
    return r;
}

}  // namespace

void registerModule(const std::string& name, ModuleLoader loader) { reg().loaders[name] = std::move(loader); }

bool hasModule(const std::string& name) { return reg().loaders.count(name) != 0; }

std::vector<std::string> moduleNames() {
    std::vector<std::string> out;
    for (const auto& [k, v] : reg().loaders) out.push_back(k);
    return out;
}

LoadResult loadModule(const std::string& name) {
    auto it = reg().loaders.find(name);
    if (it == reg().loaders.end()) {
        if (reg().missingHook) reg().missingHook(name);
        return LoadResult::Missing;
    }
    ModuleLoader loader = it->second;  // the loader may re-register modules
    try {
        loader();
    } catch (const std::exception& e) {
        if (reg().errorHook) reg().errorHook(name, e.what());
        return LoadResult::Failed;
    } catch (...) {
        if (reg().errorHook) reg().errorHook(name, "unknown exception");
        return LoadResult::Failed;
    }
    reg().loadedOnce.insert(name);
    return LoadResult::Loaded;
}

LoadResult requireModule(const std::string& name) {
    if (reg().loadedOnce.count(name)) return LoadResult::Loaded;
    return loadModule(name);
}

size_t loadModuleList(const std::vector<std::string>& names) {
    size_t n = 0;
    for (const auto& name : names) {
        LoadResult r = loadModule(name);
        if (r == LoadResult::Failed) break;
        if (r == LoadResult::Loaded) ++n;
    }
    return n;
}

void setModuleErrorHook(std::function<void(const std::string&, const std::string&)> hook) {
    reg().errorHook = std::move(hook);
}
void setModuleMissingHook(std::function<void(const std::string&)> hook) { reg().missingHook = std::move(hook); }

void clearModules() {
    reg().loaders.clear();
    reg().loadedOnce.clear();
}

}  // namespace pf
