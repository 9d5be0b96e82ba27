// Entry point of the client: runs the start-up sequence, then the frame loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/common/WndMgr.h"
#include "app/common/WndProc.h"
#include "app/common/errorHook.h"
#include "app/init/resetGame.h"
#include "app/views/LoginScene.h"
#include "app/views/devRoadWalk.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/fs/FileUtils.h"
#include "platform/native/Native.h"
#include "platform/net/Http.h"
#include "platform/settings/Settings.h"
#ifdef GAME_HAVE_DESKTOP
#include "platform/desktop/Desktop.h"
#endif

namespace {

void usage() {
    std::fprintf(
        stderr,
        "usage: client [--platform windows|android|ios] [--resources DIR] [--writable DIR]\n"
        "              [--window | --headless] [--auto-login] [--capture PNG [--capture-after S]]\n"
        "              [--dev [--walk] [--asset-names]]\n"
        "  --platform      the platform profile (default: the setting \"platform\", else windows)\n"
        "  --resources     the folder holding the packaged src/ and res/ (default: the source "
        "tree)\n"
        "  --writable      the writable directory (default: the per-user data folder)\n"
        "  --window        open the desktop window (fails at once when there is no display)\n"
        "  --headless      run without a window (default when there is no display)\n"
        "  --auto-login    log in with the visitor account once the login screen is up\n"
        "                  (always on when running headless: nobody can press the button)\n"
        "  --capture       run headless, write a PNG of the screen after --capture-after\n"
        "                  seconds (default 5) and stop\n"
        "  --dev           a development run: offers the development shortcuts (the level\n"
        "                  bypass for GM accounts, the GM button on the Windows profile and\n"
        "                  in the test package, the ad count-down, \"testsvr.txt\")\n"
        "  --asset-names   (with --dev) print the names of missing pictures, clips and\n"
        "                  animations on the plain shapes drawn in their place\n"
        "  --walk          walk the main road by the screens' buttons (hub, world map, map 1,\n"
        "                  a fight); without a window the run ends there, exit code 0 when\n"
        "                  the walk got to its end\n"
        "The console shows the road (update, login, hub, walk); the whole log is in the file\n"
        "that the first line names, under <writable dir>/LogFiles/.\n");
}

enum class Front { Automatic, Window, Headless };

// The game's globals (the open connection among them) go while the engine they use is
// still there, not in the order of the program's exit.
void endGame() { resetGameGlobals(); }

// The road's last line: the hub on top once the login went through (again after a relogin).
void watchForTheHub() {
    auto shown = std::make_shared<bool>(false);
    pf::director().getScheduler().scheduleUpdate(
        [shown](double) {
            const bool open = g_GameDataMgr.loginSucc && g_WndMgr &&
                              g_WndMgr->getTopWndID() == std::optional<std::string>("MainScene");
            if (open && !*shown) printRoad("client: the hub is open");
            if (!g_GameDataMgr.loginSucc) *shown = false;
            else if (open) *shown = true;
        },
        "roadHub");
}

}  // namespace

int main(int argc, char** argv) {
    pf::keepTlsUntilExit();
    std::optional<std::string> platformArg;
    std::string resources = GAME_SOURCE_DIR;
    std::optional<std::string> writable;
    Front front = Front::Automatic;
    std::optional<std::string> capturePath;
    double captureAfter = 5;
    bool autoLogin = false;
    bool walk = false;
    bool assetNames = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--platform" && hasValue) {
            platformArg = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            resources = argv[++i];
        } else if (arg == "--writable" && hasValue) {
            writable = argv[++i];
        } else if (arg == "--window") {
            front = Front::Window;
        } else if (arg == "--headless") {
            front = Front::Headless;
        } else if (arg == "--auto-login") {
            autoLogin = true;
        } else if (arg == "--dev") {
            setDevelopmentRun(true);
        } else if (arg == "--walk") {
            walk = true;
        } else if (arg == "--asset-names") {
            assetNames = true;
        } else if (arg == "--capture" && hasValue) {
            capturePath = argv[++i];
        } else if (arg == "--capture-after" && hasValue) {
            captureAfter = std::atof(argv[++i]);
        } else {
            usage();
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }

    if ((walk || assetNames) && !isDevelopmentRun()) {
        std::fprintf(stderr, "client: %s needs --dev\n", walk ? "--walk" : "--asset-names");
        usage();
        return 2;
    }
#ifdef GAME_HAVE_DESKTOP
    pf::desktop::setShowAssetNames(assetNames);
#endif

#ifdef GAME_HAVE_DESKTOP
    // Before anything starts: a window asked for where none can open is a plain refusal.
    const bool noDisplay = !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
                           !std::getenv("WAYLAND_DISPLAY");
    if (front == Front::Window && !capturePath && (noDisplay || !pf::desktop::displayAvailable())) {
        std::fprintf(stderr,
                     "client: --window needs a display, and none can be opened here (DISPLAY "
                     "or WAYLAND_DISPLAY unset or unreachable); run with --headless instead\n");
        return 2;
    }
#endif

    auto& fu = pf::fileUtils();
    fu.setResourceRoot(resources);
    if (writable) fu.setWritablePath(*writable);
    // The console shows the road; every line goes to this run's log file (the stores' notes
    // of a first start among them).
    auto& log = pf::ConsoleLog::instance();
    log.open();
    log.setEcho(false);
    pf::Settings::setDefaultLog([](const std::string& line) { printLine(line); });
    if (log.isOpen()) printRoad("client: the full log is in " + log.filePath());

    const std::string platformName =
        platformArg ? *platformArg : pf::settings().getString("platform", "windows");
    const auto platform = platformFromName(platformName);
    if (!platform) {
        std::fprintf(stderr, "client: unknown platform \"%s\"\n", platformName.c_str());
        usage();
        return 2;
    }

    installErrorHook();
    // The simulated phone of the desktop build.
    pf::DesktopNativeOptions phone;
    phone.deviceId = pf::settings().getString("nativeDeviceId", engineDeviceId());
    phone.androidHost = *platform == kTargetAndroid;
    pf::installDesktopNative(phone);

#ifdef GAME_HAVE_DESKTOP
    const bool windowed =
        !capturePath &&
        (front == Front::Window || (front == Front::Automatic && pf::desktop::displayAvailable()));
#else
    const bool windowed = false;
#endif
    // Without a window nobody can press the login button: headless and scripted runs log in
    // by themselves (a capture shows the screen as it comes, the login screen unpressed).
    if (autoLogin || walk || (!windowed && !capturePath)) setLoginAutoLogin(true);

    StartupOptions options;
    options.platform = *platform;
    // The desktop build's generated data (dbfile/game.db) lies in the build folder; the
    // animation files ("animation/<name>.ExportJson") under res/anim.
    options.extraFolders = {std::string(GAME_BINARY_DIR) + "/", "res/anim/"};
    if (!runStartup(options)) {
        printRoad("client: the loading screen did not open; stopping");
        return 0;
    }
    watchForTheHub();
    // The walk's end: whether it got there; the capture waits for it.
    std::optional<bool> walked;
    if (walk)
        startDevRoadWalk([&walked, &log](bool reached) {
            walked = reached;
            printRoad(reached ? "client: the walk got to its end (back on the field with the drops)"
                              : "client: the walk stopped; its steps are in " + log.filePath());
        });
    if (capturePath) {
#ifdef GAME_HAVE_DESKTOP
        // Real time, so that the answers of the servers arrive as they would on screen.
        bool written = false;
        double elapsed = 0;
        pf::director().getScheduler().scheduleUpdate([&](double dt) {
            if (walk && !walked) return;
            elapsed += dt;
            if (elapsed < captureAfter || written) return;
            written = true;
            if (!pf::desktop::capturePng(*capturePath))
                std::fprintf(stderr, "client: could not write %s\n", capturePath->c_str());
            pf::director().end();
        });
        pf::director().run();
        endGame();
        return written && walked.value_or(true) ? 0 : 1;
#else
        std::fprintf(stderr, "client: built without the desktop front end, no capture\n");
        return 1;
#endif
    }
#ifdef GAME_HAVE_DESKTOP
    if (windowed) {
        pf::desktop::WindowOptions window;
        window.keyHook = WndProc;
        window.tallAsDisplay = true;
        const int rc = pf::desktop::runWindow(window);
        endGame();
        return rc;
    }
    if (front == Front::Automatic) printRoad("client: no display: running headless");
#else
    if (front == Front::Window) {
        std::fprintf(stderr, "client: built without the desktop front end\n");
        return 1;
    }
#endif
    if (walk) {
        // Headless, the walk is the whole run.
        pf::director().getScheduler().scheduleUpdate([&walked](double) {
            if (walked) pf::director().end();
        });
        pf::director().run();
        endGame();
        return walked.value_or(false) ? 0 : 1;
    }
    pf::director().run();
    endGame();
    return 0;
}
