/*
 * Turns a caught error into one text, shows it, remembers it and, where onChangeState allows,
 * sends the current log file to the game server. Both installed hooks end in __G__TRACKBACK__,
 * which feeds onChangeState and then the event listeners. Two memories limit the work: g_erroStr
 * holds back a repeat of the last text, and lastUploadedFile() keeps the upload number steady
 * while the log file stays the same.
 */
#include "app/common/errorHook.h"

#include <fmt/format.h>

#include <boost/stacktrace.hpp>
#include <sstream>

#include "app/common/network.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"

std::string g_erroStr;

namespace {

// Name of the log file uploaded last in this process; none at start.
std::optional<std::string>& lastUploadedFile() {
    static std::optional<std::string> name;
    return name;
}

std::string currentStack() {
    std::ostringstream out;
    out << boost::stacktrace::stacktrace();
    return out.str();
}

const char* const kBanner = "----------------------------------------";

}  // namespace

void resetUploadState() { lastUploadedFile().reset(); }

std::string __G__TRACKBACK__(const std::string& message) {
    return __G__TRACKBACK__(message, currentStack());
}

std::string __G__TRACKBACK__(const std::string& message, const std::string& trace) {
    std::string text = message;
    if (!trace.empty()) text += "\n" + trace;
    try {
        printLine(kBanner);
        printRoad("ERROR: " + text);  // also on a console that shows only the road
        printLine(kBanner);
        // Runs before the event, so a listener already finds this text in g_erroStr.
        onChangeState(text);
        pf::director().getEventDispatcher().dispatchCustomEvent("__G__TRACKBACK__", Value(text));
    } catch (const std::exception& e) {
        // The hook never lets an error out: the game carries on.
        printLine(std::string("__G__TRACKBACK__ failed: ") + e.what());
    }
    return text;
}

void onChangeState(const std::string& text) {
    // Only the last text is compared: where uploads are on, an error raised every frame uploads
    // once, while A, B, A uploads three times.
    if (text == g_erroStr) return;
    g_erroStr = text;
    if (g_Cfg.isWindows()) return;
    if (GtestLog == 1) g_suploadlog1();
}

std::string uploadLogFileName(const std::string& user, long long counter,
                              const std::string& version) {
    return fmt::format("{}_{}_{}.log", user, counter, version);
}

void g_suploadlog1() {
    if (g_GameDataMgr.rootSvrIp.empty()) {
        printLine("g_suploadlog1: no server yet");
        return;
    }
    auto& s = pf::settings();
    std::string user = std::to_string(s.getInt("userid", 0));
    // User id 0 counts as no user; a device id then names the file, the engine's when the native
    // one is empty.
    if (user == "0") {
        const std::string id = nativeDeviceId();
        user = id.empty() ? engineDeviceId() : id;
    }
    const std::string logName = s.getString("curLogFile", "");
    const std::string version = s.getString("current-version-code", get_szAppVersion());

    long long counter = s.getInt("LogFileName", 1);
    // The number moves on when the log name changes and at the first upload of a process: with
    // nothing stored, the first file gets 2, and a second upload of it gets 2 again. It is stored
    // before the file is read, so a missing file uses up a number too.
    if (!lastUploadedFile() || *lastUploadedFile() != logName) {
        counter += 1;
        s.setInt("LogFileName", counter);
        s.setString("suploadLogFileName", logName);
        lastUploadedFile() = logName;
    }
    const std::string uploadName = uploadLogFileName(user, counter, version);

    // The stored name is only trusted to name a file inside the log folder.
    const auto path = pf::joinInside(pf::fileUtils().writablePath() + "LogFiles/", logName);
    std::optional<std::string> bytes;
    if (path && !logName.empty()) bytes = pf::readFile(*path);
    if (!bytes) {
        printLine("g_suploadlog1: no log file");
        return;
    }
    pf::HttpFilePart part{"filepath", uploadName, "multipart/form-data", std::move(*bytes)};
    processNetwork().uploadFile(
        g_GameDataMgr.rootSvrIp + "uploadfile", std::move(part),
        {{"op", "upload"}, {"act", "upload"}},
        [](int status) { printLine(fmt::format("REQUEST getResponseStatusCode() = {}", status)); });
}

void installErrorHook() {
    pf::director().setErrorHook([](const std::string& message, const std::string& trace) {
        __G__TRACKBACK__(message, trace);
    });
    // A module error brings no trace, so the one-argument form takes the stack here.
    pf::setModuleErrorHook([](const std::string& module, const std::string& what) {
        __G__TRACKBACK__(fmt::format("module {}: {}", module, what));
    });
}
