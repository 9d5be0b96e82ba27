// The entry point's globals and steps: version texts, device id, search paths, the
// app-version check and wipe of downloaded files, and the module loader g_LoadFile.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/module/Module.h"
#include "platform/value/Value.h"

// The engine's visible size and safe-area rectangle, read at start-up before the design
// size applies. g_SafeAreaSize keeps its first value.
extern pf::Size g_visibleSize;
extern pf::Rect g_SafeAreaSize;

// Lets the error hook upload the log while it is 1.
extern int GtestLog;
// Distribution channel's package name ("D"; on Android replaced by the native package info).
extern std::string G_PackageName;
// Channel name to package identifier ({Taptap = ...}).
extern Value PackageName;

// App version: Windows "1.111.6"; Android the native version code + 100 in decimal
// ("1.7.6" when the native call fails); iOS the native text. Cached for the process.
std::string get_szAppVersion();
// Resource version: the "res-version" setting ("0" when absent).
std::string get_szCurVersion();
// "<app version>.<resource version>".
std::string get_FullVersion();
// Windows: the engine's device id; elsewhere the native one, falling back to the engine's.
std::string g_GetDeviceID();

// Forgets the downloaded update: "res-version" back to "0", the writable directory's
// "src/" and "res/" trees and its "filelist.json" deleted.
void removeCacheFiles();
// Compares the installed app version with the "app-version" setting; wipes the
// downloaded files when they differ and stores the new version.
void checkAppVersion();
// Puts the packaged "src/" and "res/" folders on the search list and, on phones, the
// writable directory's folders in front of them.
void addSearchPath();

// Loads a module afresh (its loader runs again), prints "LoadFile:<result>-><name>" and
// returns the result. "app/init" and "app.init" name the application list.
pf::LoadResult g_LoadFile(const std::string& name);

// Test hook: forget the cached app version.
void resetAppVersionCache();

// The native device id (API_GetDeviceID); empty when the native layer has none.
std::string nativeDeviceId();

// The engine's own device id: a random id made once and kept in the setting
// "engineDeviceId".
std::string engineDeviceId();

// addSearchPath with further packaged folders appended after "src/" and "res/" (the
// desktop build's generated data folder).
void addSearchPath(const std::vector<std::string>& extraPackagedFolders);

// Module of the loading and update screen: its loader creates a fresh screen and opens it.
inline constexpr const char* kLoadingScreenModule = "app.checkUpdate.updatewnd";
// Opens the loading screen through its module; false, with one log line, while no such
// module is registered.
bool openLoadingScreen();

struct StartupOptions {
    int platform = 0;                       // kTargetWindows, kTargetAndroid or an iOS code
    std::vector<std::string> extraFolders;  // packaged folders after "src/" and "res/"
};
// The start-up sequence: search paths, settings, app-version check, design size, shared
// definitions, loading screen. An error in a step goes to the error hook and skips the
// rest. True when the loading screen opened.
bool runStartup(const StartupOptions& options);
