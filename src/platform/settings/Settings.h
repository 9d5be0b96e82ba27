// Key-value settings kept in one file of the writable directory, plus the protected store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pf {

// Text, integer and boolean values by key. Every change is written to disk at once and
// atomically (temporary file, fsync, rename), so a crash leaves the old or the new store.
// A protected store is created readable by the owner only (mode 0600) and its contents
// never reach a log line.
class Settings {
  public:
    using Log = std::function<void(const std::string&)>;

    Settings();
    ~Settings();
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;

    // Binds the store to a file and reads it. A missing or broken file reads as empty,
    // with one line to `log` (when empty, to the default log, else to stderr). Returns
    // false in that case.
    bool open(const std::string& filePath, bool isProtected = false, Log log = {});
    // The log of every store opened without one (a program's log file; empty: stderr).
    static void setDefaultLog(Log log);
    bool isOpen() const;
    const std::string& filePath() const;
    bool isProtected() const;

    // Values: a stored integer or boolean reads as text by the number-to-text rule or as
    // "true"/"false"; a stored text of a number reads as that integer (truncated), and
    // "true"/"false" as a boolean. Anything else gives the default.
    std::string getString(const std::string& key, const std::string& def = "") const;
    int64_t getInt(const std::string& key, int64_t def = 0) const;
    bool getBool(const std::string& key, bool def = false) const;
    bool has(const std::string& key) const;
    std::vector<std::string> keys() const;

    // Each returns whether the store reached the disk.
    bool setString(const std::string& key, const std::string& value);
    bool setInt(const std::string& key, int64_t value);
    bool setBool(const std::string& key, bool value);
    bool remove(const std::string& key);
    bool flush();

    // Several values set with one write: all of them are on disk when it returns true;
    // when the write fails none of them is kept. Values equal to the stored ones write
    // nothing.
    using Entry = std::pair<std::string, std::variant<std::string, std::int64_t, bool>>;
    bool setAll(const std::vector<Entry>& entries);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The process-wide stores, in the writable directory of fileUtils() as "settings.json"
// and "protected.json"; rebound when the writable directory changes.
Settings& settings();
Settings& protectedSettings();

}  // namespace pf
