// Program settings (g_Cfg) and login state (g_GameDataMgr) that live for the whole process,
// the engine settings applied at start-up, file helpers and the splitter of list cells.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace pf::ui {
class UIRoot;
}

// Platform codes as the engine reports them. Every platform that is neither Windows nor
// Android takes the iOS branches.
inline constexpr int kTargetWindows = 0;
inline constexpr int OS_WINDOWS = 0;
inline constexpr int kTargetAndroid = 3;
inline constexpr int OS_ANDROID = 3;
inline constexpr int kTargetIphone = 4;
inline constexpr int kTargetIpad = 5;

// Program settings. Survives every reload of the game's modules.
struct CfgSettings {
    bool ShowFps = false;
    static constexpr int test = 0;    // game type: development build
    static constexpr int shenhe = 1;  // game type: review build
    static constexpr int online = 2;  // game type: live build
    int curGameType = online;
    int Platform = kTargetWindows;
    // Logging switch: logging is on only while this is exactly the boolean true (1 is not).
    Value Debug = 1;
    // Version of the update package being downloaded; nil when none.
    Value CurDownloadVer;

    bool isWindows() const { return Platform == kTargetWindows; }
    bool isAndroid() const { return Platform == kTargetAndroid; }
    // Neither Windows nor Android.
    bool isIos() const { return !isWindows() && !isAndroid(); }
};
extern CfgSettings g_Cfg;

// The state of the current connection and login. Written by the boot road and the login
// screen; kept across a return to the loading screen until the next login answer.
struct GameDataMgrState {
    std::string SvrIp;      // chosen game server, "host:port"
    std::string rootSvrIp;  // HTTP root of the game server, "http://<SvrIp>/" or "https://"
                            // (serverHttpRoot)
    // The UI root every screen is added to (stored by the login screen).
    std::shared_ptr<pf::ui::UIRoot> rootObj;
    // The logged-in account as the server returns it (nil before the first login).
    Value type, sex, nickname, headimgurl, userid, bindwechat, gm, newplayer, create_time;
    bool loginSucc = false;
};
extern GameDataMgrState g_GameDataMgr;

// Design size: always shown whole, scaled uniformly to fit the screen.
inline constexpr double kDesignWidth = 710;
inline constexpr double kDesignHeight = 1440;

// A development run: the client's --dev option, which `./dev.sh run` passes. Only a
// development run offers the development shortcuts (the ad count-down of the Windows
// profile, "testsvr.txt", the GM button on the Windows profile and in the test package, and
// with gmShortcuts() the level bypass), whatever the platform profile. Off unless set; kept for the process.
void setDevelopmentRun(bool on);
bool isDevelopmentRun();
// An account whose login answer carried gm true; the stored "gm" setting grants nothing.
bool gmAccount();
// The level bypass (windows opened below their required level): only in a development run,
// and only for a gm account.
bool gmShortcuts();
// The hub's GM button and the GM panels: for a gm account in every run (the server judges
// each command), and in a development run also on the Windows profile and in the test
// package (the channel "Test" of PackageName naming the installed package).
bool gmEntryShown();

// Writes one line to the engine's console log (written whatever the logging switches say).
void printLine(const std::string& line);
// A line of the road a person running the client follows (update, login, hub, a stop and
// why): to the log and always to the console, which otherwise may show nothing
// (pf::ConsoleLog::setEcho).
void printRoad(const std::string& line);

// Platform code from its name ("windows", "android", "ios"); nullopt for anything else.
std::optional<int> platformFromName(const std::string& name);
std::string platformName(int platform);

// Applies the design size for a screen frame of the given size: logs
// "widthRate=%f, heightRate=%f" and returns the uniform scale that shows the whole
// design inside the frame.
double applyDesignResolution(double frameWidth, double frameHeight);

// Whether the engine's file utilities find the directory / file (full path or through
// the search paths).
bool isDirectoryExist(const std::string& path);
bool isFileExist(const std::string& path);
// Deletes a directory tree (the path ends with "/"): files, then sub-directories after
// their contents, then the directory itself. A path that is not a directory does nothing;
// an entry that cannot be removed is skipped.
void rmdir(const std::string& path);

// Splits a list-valued configuration cell at a one-character separator ("|" when empty),
// never inside a multi-byte character. nType 1 turns fields into numbers (empty and
// non-numeric fields add nothing); otherwise fields stay texts, empty ones included.
// No text, or an empty text, gives nil. A number is split as its decimal text.
Value g_inalienContentByCfgMsg(const Value& text, int nType = 0,
                               const std::string& separator = "|");
