/*
 * Runs the real startup in a desktop window for a limited number of frames and saves a picture
 * every 60 frames. Folders, log and error hook are set before runStartup; if that fails, the
 * program ends with code 1 and no window opens.
 */
#include <cstdio>
#include "app/common/WndProc.h"
#include "app/common/errorHook.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/desktop/Desktop.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/fs/FileUtils.h"
int main(int argc, char** argv) {
    auto& fu = pf::fileUtils();
    fu.setResourceRoot(GAME_SOURCE_DIR);
    fu.setWritablePath("/tmp/desk-boot-writable/");
    pf::ConsoleLog::instance().open();
    installErrorHook();
    StartupOptions options;
    options.platform = *platformFromName("windows");
    options.extraFolders = {std::string(GAME_BINARY_DIR) + "/"};
    if (!runStartup(options)) { std::puts("no loading screen"); return 1; }
    pf::desktop::WindowOptions wo;
    wo.keyHook = WndProc;
    int frames = 0;
    int limit = argc > 1 ? std::atoi(argv[1]) : 180;
    // With the default limit of 180, pictures are taken at frames 60, 120 and 180, the last one
    // just before the director is told to end.
    wo.onFrame = [&] {
        ++frames;
        if (frames % 60 == 0) pf::desktop::capturePng("/tmp/desk-boot-" + std::to_string(frames / 60) + ".png");
        if (frames >= limit) pf::director().end();
    };
    return pf::desktop::runWindow(wo);
}
