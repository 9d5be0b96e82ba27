// Entry point of the client: runs the start-up sequence, then the frame loop.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/common/errorHook.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/fs/FileUtils.h"
#include "platform/native/Native.h"
#include "platform/settings/Settings.h"

namespace {

void usage() {
    std::fprintf(
        stderr,
        "usage: client [--platform windows|android|ios] [--resources DIR] [--writable DIR]\n"
        "  --platform   the platform profile (default: the setting \"platform\", else windows)\n"
        "  --resources  the folder holding the packaged src/ and res/ (default: the source tree)\n"
        "  --writable   the writable directory (default: the per-user data folder)\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> platformArg;
    std::string resources = GAME_SOURCE_DIR;
    std::optional<std::string> writable;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--platform" && hasValue) {
            platformArg = argv[++i];
        } else if (arg == "--resources" && hasValue) {
            resources = argv[++i];
        } else if (arg == "--writable" && hasValue) {
            writable = argv[++i];
        } else {
            usage();
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }

    auto& fu = pf::fileUtils();
    fu.setResourceRoot(resources);
    if (writable) fu.setWritablePath(*writable);

    const std::string platformName =
        platformArg ? *platformArg : pf::settings().getString("platform", "windows");
    const auto platform = platformFromName(platformName);
    if (!platform) {
        std::fprintf(stderr, "client: unknown platform \"%s\"\n", platformName.c_str());
        usage();
        return 2;
    }
    pf::ConsoleLog::instance().open();

    installErrorHook();
    // The simulated phone of the desktop build.
    pf::DesktopNativeOptions phone;
    phone.deviceId = pf::settings().getString("nativeDeviceId", engineDeviceId());
    pf::installDesktopNative(phone);

    StartupOptions options;
    options.platform = *platform;
    // The desktop build's generated data (dbfile/game.db) lies in the build folder.
    options.extraFolders = {std::string(GAME_BINARY_DIR) + "/"};
    if (!runStartup(options)) {
        printLine("client: the loading screen did not open; stopping");
        return 0;
    }
    pf::director().run();
    return 0;
}
