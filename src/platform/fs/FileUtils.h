// File utilities: ordered search paths, the writable directory and whole-file operations.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf {

// Search paths and the writable directory of one process. A name is resolved by trying
// each search path in order; the first existing regular file wins and is cached until
// the cache entry is dropped or the search paths change.
class FileUtils {
  public:
    FileUtils();

    // Search paths always end with "/". Relative search paths are taken relative to the
    // resource root (the working directory at start-up unless set).
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    void insertSearchPathFront(const std::string& path);
    void appendSearchPath(const std::string& path);
    void setResourceRoot(const std::string& dir);
    const std::string& resourceRoot() const { return resourceRoot_; }

    // The per-user folder the program may write, ending with "/". Defaults to
    // $GAME_WRITABLE_DIR, else $XDG_DATA_HOME/game-client/, else ~/.local/share/game-client/.
    void setWritablePath(const std::string& dir);
    const std::string& writablePath() const { return writablePath_; }

    // The full path of a regular file found through the search paths (or the name itself
    // when it is absolute and exists); nullopt when no search path has it.
    std::optional<std::string> fullPathForFilename(const std::string& name);
    // The full path of a directory found through the search paths; not cached.
    std::optional<std::string> fullPathForDirectory(const std::string& name) const;
    // Forget the cached resolution of one name / of every name.
    void purgeCachedEntry(const std::string& name);
    void purgeCachedEntries();
    size_t cachedEntryCount() const { return cache_.size(); }

    // Existence as a regular file or directory, by full path or through the search paths.
    bool isFileExist(const std::string& name);
    bool isDirectoryExist(const std::string& name) const;

    // Whole contents of a file found by full path or through the search paths.
    std::optional<std::string> getStringFromFile(const std::string& name);
    std::optional<std::string> getDataFromFile(const std::string& name);

  private:
    std::string absoluteSearchPath(const std::string& path) const;

    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    std::string writablePath_;
    std::unordered_map<std::string, std::string> cache_;
    std::string probe_;  // the candidate path of a look-up
};

// The process-wide instance the game uses.
FileUtils& fileUtils();

// Operations on full paths. None of them throws; failures give false or nullopt.

bool fileExists(const std::string& path);  // a regular file
bool directoryExists(const std::string& path);
std::optional<std::string> readFile(const std::string& path);
// Writes the whole file atomically: a temporary file beside it is written, synced to disk
// and renamed over the target, so readers (and a crash) see either the old or the new
// contents. Missing parent folders are created. The temporary file is created with `mode`
// (before the umask); the target takes that mode from the rename.
bool writeFileAtomic(const std::string& path, const std::string& data, unsigned mode = 0644);
bool writeFile(const std::string& path, const std::string& data);  // atomic, mode 0644
bool copyFile(const std::string& from, const std::string& to);     // overwrites `to`
bool removeFile(const std::string& path);                          // false when absent
bool createDirectory(const std::string& path);                     // with parents; true if present
bool removeDirectory(const std::string& path);                     // recursive; false when absent

struct DirEntry {
    std::string name;  // path relative to the walked folder, "/" separated
    bool isDirectory = false;
};
// Entries of a folder sorted by name (recursive: each folder followed by its contents).
// An absent folder gives an empty list.
std::vector<DirEntry> walkDirectory(const std::string& dir, bool recursive = false);

// md5 of a file's contents / of bytes, as 32 lower-case hex digits.
std::optional<std::string> md5File(const std::string& path);
std::string md5Hex(const std::string& data);

// `relative` joined under `base` when it stays inside it (no absolute path, no ".."
// climbing out); nullopt otherwise. For names that come from outside the program.
std::optional<std::string> joinInside(const std::string& base, const std::string& relative);

// Test hook: called by writeFileAtomic after the temporary file is synced and before the
// rename, with the temporary path. Empty by default.
void setAtomicWriteHook(std::function<void(const std::string& tempPath)> hook);

}  // namespace pf
