// Log: the engine's console. Every line goes to standard error (when echo is on) and to
// this run's log file in "<writable dir>/LogFiles/"; road lines (the few a person running
// the program follows) go to standard error whether echo is on or not. One file per run; its bare name is
// queryable so that the log rotation can keep it.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace pf {

class ConsoleLog {
  public:
    static ConsoleLog& instance();

    // Opens this run's file under "<writableDir>/LogFiles/" (the folder is created). An
    // empty writableDir takes the writable path of pf::fileUtils(). The name is
    // "log_<YYYYMMDD>_<HHMMSS>.log" of the local time, with "_<n>" added when a file of
    // that name exists already. Opening again while open keeps the file. False when the
    // file cannot be created.
    bool open(const std::string& writableDir = "");
    bool isOpen() const { return file_.is_open(); }
    // Bare file name ("log_20261227_114500.log"), empty before open().
    const std::string& fileName() const { return fileName_; }
    // Full path, empty before open().
    const std::string& filePath() const { return filePath_; }
    // Writes one line (a newline is added) and flushes it; a road line is shown on the
    // console also while echo is off.
    void write(std::string_view line, bool road = false);
    void setEcho(bool echo) { echo_ = echo; }
    bool echo() const { return echo_; }
    // Closes the file; the next open() starts a new one (tests).
    void close();

  private:
    std::ofstream file_;
    std::string fileName_;
    std::string filePath_;
    bool echo_ = true;
};

// ConsoleLog::instance().write(line).
void consoleLog(std::string_view line);
// ConsoleLog::instance().write(line, true).
void consoleRoad(std::string_view line);

}  // namespace pf
