// Log: the console and this run's log file.
#include "platform/engine/Log.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/fs/FileUtils.h"

namespace pf {

// Sends lines to standard error and to the run's log file through one shared instance, built on
// first use. Before open() succeeds, or after close(), write() reaches the console alone.
ConsoleLog& ConsoleLog::instance() {
    static ConsoleLog log;
    return log;
}

bool ConsoleLog::open(const std::string& writableDir) {
    if (file_.is_open()) return true;
    namespace fs = std::filesystem;
    std::string base = writableDir.empty() ? fileUtils().writablePath() : writableDir;
    // "logs" and "logs/" both lead to "logs/LogFiles/"; an empty base stays empty, which makes the
    // path relative.
    if (!base.empty() && base.back() != '/') base += '/';
    const std::string dir = base + "LogFiles/";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return false;

    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &tm);
    std::string name = std::string("log_") + stamp + ".log";
    // A second run within the same second gets "_2", a third "_3". Without this search the
    // truncating open below would wipe the earlier log.
    for (int n = 2; fs::exists(dir + name, ec); ++n)
        name = std::string("log_") + stamp + "_" + std::to_string(n) + ".log";

    file_.open(dir + name, std::ios::out | std::ios::trunc);
    if (!file_.is_open()) return false;
    // Names are set after the file has opened, so a failed open does not report a file.
    fileName_ = name;
    filePath_ = dir + name;
    return true;
}

void ConsoleLog::write(std::string_view line, bool road) {
    if (echo_ || road) {
        // One write for the line and its end (the console is unbuffered), built in storage
        // kept for the next line.
        static thread_local std::string out;
        out.assign(line).push_back('\n');
        std::cerr.write(out.data(), static_cast<std::streamsize>(out.size()));
    }
    if (file_.is_open()) {
        file_ << line << '\n';
        // Flushed per line, so lines already written are not lost in the stream's buffer if the
        // program crashes.
        file_.flush();
    }
}

void ConsoleLog::close() {
    if (file_.is_open()) file_.close();
    fileName_.clear();
    filePath_.clear();
}

void consoleLog(std::string_view line) { ConsoleLog::instance().write(line); }

void consoleRoad(std::string_view line) { ConsoleLog::instance().write(line, true); }

}  // namespace pf
