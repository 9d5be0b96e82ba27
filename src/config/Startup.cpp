/*
 * Brings the client from a bare engine to its loading screen, and answers the questions about
 * version and device that this needs. runStartup drives the steps: platform, search paths,
 * settings, version check, shared definitions, loading screen. The platform has to be set first,
 * because the search paths and the app version both branch on it, and the app version is cached at
 * its first reading. The resource version and the engine's device id live in the settings, so they
 * outlast the process.
 */
#include "config/Startup.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "config/Config.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/native/Native.h"
#include "platform/settings/Settings.h"

pf::Size g_visibleSize;
pf::Rect g_SafeAreaSize;
int GtestLog = 1;
std::string G_PackageName = "D";
// Filled from the setting "PackageName.Taptap" at start-up (nothing reads it).
Value PackageName = Value::object({{"Taptap", Value("")}});

namespace {

// An empty optional means not asked yet, which keeps an empty version text distinct from a missing
// one: it is cached as well.
std::optional<std::string>& cachedAppVersion() {
    static std::optional<std::string> v;
    return v;
}

}  // namespace

std::string nativeDeviceId() {
    const auto id = pf::native().call("API_GetDeviceID");
    return id && id->isString() ? id->asString() : std::string();
}

void resetAppVersionCache() { cachedAppVersion().reset(); }

std::string get_szAppVersion() {
    auto& cached = cachedAppVersion();
    if (cached) return *cached;
    std::string version;
    if (g_Cfg.isWindows()) {
        version = "1.111.6";
    } else if (g_Cfg.isAndroid()) {
        // getAppVersionCode of the host activity: no arguments, an integer answer.
        const auto code = pf::native().callHost("getAppVersionCode", {});
        // A native code of 11 gives "111".
        version =
            code && code->isNumber() ? std::to_string(code->asInt() + 100) : std::string("1.7.6");
    } else {
        const auto text = pf::native().call("API_getAppVer");
        version = text && text->isString() ? text->asString() : std::string();
    }
    cached = version;
    return version;
}

// Read from the settings on every call, so a reset by removeCacheFiles shows at once, unlike the
// cached app version.
std::string get_szCurVersion() { return pf::settings().getString("res-version", "0"); }

std::string get_FullVersion() {
    return fmt::format("{}.{}", get_szAppVersion(), get_szCurVersion());
}

// The id is 32 random hexadecimal digits. It is stored before it is returned, so later calls give
// the same one for as long as the setting survives.
std::string engineDeviceId() {
    auto& s = pf::settings();
    std::string id = s.getString("engineDeviceId", "");
    if (!id.empty()) return id;
    std::random_device rd;
    std::uniform_int_distribution<int> hex(0, 15);
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[hex(rd)];
    s.setString("engineDeviceId", id);
    return id;
}

std::string g_GetDeviceID() {
    if (g_Cfg.isWindows()) return engineDeviceId();
    const std::string id = nativeDeviceId();
    return id.empty() ? engineDeviceId() : id;
}

// The version is reset before the folders are deleted, so a run that stops halfway already counts
// as having no update.
void removeCacheFiles() {
    printLine("removeCacheFiles");
    pf::settings().setString("res-version", "0");
    const std::string writable = pf::fileUtils().writablePath();
    rmdir(writable + "src/");
    rmdir(writable + "res/");
    pf::removeFile(writable + "filelist.json");
}

void checkAppVersion() {
    const std::string appVersion = get_szAppVersion();
    auto& s = pf::settings();
    const std::string stored = s.getString("app-version", "");
    printLine(fmt::format("checkAppVersion: {}->{}", appVersion, stored));
    // With no stored version there is nothing to compare, so the current one is only noted and
    // downloaded files are left alone.
    if (stored.empty()) {
        s.setString("app-version", appVersion);
    } else if (stored != appVersion) {
        // The new version is stored only after the wipe. If the run ends in between, the versions
        // still differ and the next start wipes again.
        removeCacheFiles();
        s.setString("app-version", appVersion);
    }
}

void addSearchPath() { addSearchPath({}); }

void addSearchPath(const std::vector<std::string>& extraPackagedFolders) {
    auto& fu = pf::fileUtils();
    fu.appendSearchPath("src/");
    fu.appendSearchPath("res/");
    for (const auto& folder : extraPackagedFolders) fu.appendSearchPath(folder);
    // Windows stops here and uses the packaged folders alone.
    if (g_Cfg.isWindows()) return;

    const std::string w = fu.writablePath();
    std::vector<std::string> front;
    if (g_Cfg.isAndroid())
        front = {w + "encrypt/", w + "encrypt/src/", w + "encrypt/res/", w, w + "src/", w + "res/"};
    else
        front = {w, w + "src/", w + "res/"};
    // The list is rebuilt with the writable folders ahead of those already there, so downloaded
    // files are looked up before packaged ones. On iOS it begins with w, w + "src/" and w +
    // "res/", and the earlier entries follow in their old order.
    std::vector<std::string> paths = front;
    for (const auto& p : fu.searchPaths()) paths.push_back(p);
    fu.setSearchPaths(paths);

    printLine(fmt::format("dumpSearchPaths:{}", fu.searchPaths().size()));
    for (const auto& p : fu.searchPaths()) printLine(p);
}

pf::LoadResult g_LoadFile(const std::string& name) {
    std::string moduleName = name;
    // Modules are registered under dotted names, so "app/init" is loaded as "app.init"; the log
    // line keeps the name as it was given.
    std::replace(moduleName.begin(), moduleName.end(), '/', '.');
    const pf::LoadResult r = pf::loadModule(moduleName);
    const char* value = r == pf::LoadResult::Loaded    ? "loaded"
                        : r == pf::LoadResult::Missing ? "missing"
                                                       : "failed";
    printLine(fmt::format("LoadFile:{}->{}", value, name));
    return r;
}

bool openLoadingScreen() {
    // Asking first tells a module that is not built from one that fails while loading. Both give
    // false, but only the first gets this line.
    if (!pf::hasModule(kLoadingScreenModule)) {
        printLine(std::string("no loading screen: module ") + kLoadingScreenModule +
                  " is not built");
        return false;
    }
    return g_LoadFile(kLoadingScreenModule) == pf::LoadResult::Loaded;
}

bool runStartup(const StartupOptions& options) {
    auto& director = pf::director();
    g_visibleSize = director.getVisibleSize();
    g_SafeAreaSize = director.getSafeAreaRect();
    bool opened = false;
    // An early return inside the guarded steps leaves opened false while the guard itself may
    // still report success, so the result needs both.
    const bool ok = director.guard([&] {
        // The engine reports the platform before anything runs.
        g_Cfg.Platform = options.platform;
        addSearchPath(options.extraFolders);
        // The settings module.
        PackageName.set(Value("Taptap"), Value(pf::settings().getString("PackageName.Taptap", "")));
        // Runs before any module is loaded, so the loading screen starts with outdated downloads
        // already removed and the resource version back at "0".
        checkAppVersion();
        // The framework: the design size applies to the frame.
        applyDesignResolution(g_visibleSize.width, g_visibleSize.height);
        // A failing module has reached the error hook already; the rest is skipped.
        if (pf::requireModule("public.init") == pf::LoadResult::Failed) return;
        opened = openLoadingScreen();
    });
    return ok && opened;
}
