// Module registry: modules by dotted name, each with a loader that creates its singletons afresh.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pf {

using ModuleLoader = std::function<void()>;

enum class LoadResult { Loaded, Missing, Failed };

// Registers (or replaces) the loader of a module.
void registerModule(const std::string& name, ModuleLoader loader);
bool hasModule(const std::string& name);
// Every registered name, sorted.
std::vector<std::string> moduleNames();

// Runs the module's loader, again on every call. A loader that throws does not escape:
// the failure goes to the error hook and Failed is returned. Unknown names give Missing
// and one line to the missing hook.
LoadResult loadModule(const std::string& name);

// Loads a module only the first time it is asked for (for modules outside the load lists).
LoadResult requireModule(const std::string& name);

// Runs loadModule over the list in order; skips missing modules; stops at the first
// failing one. Returns the number of modules loaded.
size_t loadModuleList(const std::vector<std::string>& names);

// Hooks filled by the game's start-up: a failing loader (module name, message) and a
// name that has no module.
void setModuleErrorHook(std::function<void(const std::string& module, const std::string& what)> hook);
void setModuleMissingHook(std::function<void(const std::string& module)> hook);

// Forget all registrations (tests).
void clearModules();

}  // namespace pf

namespace pf {
// Registers a module from a static initialiser: PF_REGISTER_MODULE("app.common.WndMgr", [] {...});
// (the app library is linked whole, so such registrations are never dropped by the linker).
struct ModuleRegistrar {
    ModuleRegistrar(const char* name, ModuleLoader loader) { registerModule(name, std::move(loader)); }
};
}  // namespace pf
#define PF_MODULE_CONCAT2(a, b) a##b
#define PF_MODULE_CONCAT(a, b) PF_MODULE_CONCAT2(a, b)
#define PF_REGISTER_MODULE(name, ...) \
    static ::pf::ModuleRegistrar PF_MODULE_CONCAT(pfModuleRegistrar_, __LINE__)(name, __VA_ARGS__)
