/*
 * Resolves file names against an ordered list of search paths and does the client's disk work:
 * reading, replacing, copying, deleting, listing and MD5 hashing. A look-up tries each search path
 * in order and remembers a found file in a cache, which changes to the search paths or resource
 * root empty. Reads by name resolve first and then go through readFile, while the free functions
 * take paths as given and know nothing of the search paths. Plain writes and copies end in
 * writeFileAtomic, which fills a temporary beside the target and renames it into place.
 */
#include "platform/fs/FileUtils.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace fsys = std::filesystem;

namespace pf {

namespace {

// Held in a function-local static, so it exists from the first use on; the setter and the writer
// share it through the reference.
std::function<void(const std::string&)>& atomicWriteHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// An empty string stays empty: adding a slash would turn "no directory" into the file system root.
std::string withSlash(std::string s) {
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

// The first usable source wins: the explicit directory, then an absolute XDG_DATA_HOME, then HOME,
// then the system's temporary folder. With only HOME=/home/u set, the result is
// /home/u/.local/share/game-client/. Nothing is created here.
std::string defaultWritablePath() {
    const char* explicitDir = std::getenv("GAME_WRITABLE_DIR");
    if (explicitDir && *explicitDir) return withSlash(explicitDir);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return withSlash(xdg) + "game-client/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withSlash(home) + ".local/share/game-client/";
    std::error_code ec;
    return withSlash((fsys::temp_directory_path(ec) / "game-client").string());
}

std::string currentDir() {
    std::error_code ec;
    auto p = fsys::current_path(ec);
    return ec ? std::string("./") : withSlash(p.string());
}

bool isAbsolute(const std::string& name) { return !name.empty() && name[0] == '/'; }

// write() may take fewer bytes than asked, so the loop goes on from where the last call stopped; a
// call interrupted by a signal is repeated, not counted as a failure.
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is an entry in the directory, so the directory itself has to be synced for the new name
// to outlast a power cut. This is best effort: a directory that cannot be opened is skipped.
void syncDirectoryOf(const fsys::path& path) {
    fsys::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Appends the entries of dir to out, sorted by name within each folder and with a folder directly
// before its contents, for example a, a/x, b. The sort makes the result independent of the order
// the file system reports. A folder that cannot be opened adds nothing.
void walkInto(const fsys::path& dir, const std::string& prefix, bool recursive,
              std::vector<DirEntry>& out) {
    std::error_code ec;
    std::vector<DirEntry> here;
    for (fsys::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        // A symbolic link is listed as what it is, never followed, so a link to a parent
        // cannot make the walk loop and a delete of its entries never leaves the folder.
        bool isDir = it->symlink_status(sec).type() == fsys::file_type::directory;
        here.push_back({prefix + it->path().filename().string(), isDir});
    }
    std::sort(here.begin(), here.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    for (auto& e : here) {
        out.push_back(e);
        if (recursive && e.isDirectory) {
            // The entry's name already carries the prefix from the walk's root, so just its last
            // part is joined to dir; the full name becomes the prefix one level down.
            walkInto(dir / fsys::path(e.name).filename(), e.name + "/", true, out);
        }
    }
}

}  // namespace

FileUtils::FileUtils() : resourceRoot_(currentDir()), writablePath_(defaultWritablePath()) {}

// Relative search paths are resolved here at look-up time, not when they are set, so a later
// setResourceRoot moves them along.
std::string FileUtils::absoluteSearchPath(const std::string& path) const {
    std::string p = withSlash(path);
    return isAbsolute(p) ? p : resourceRoot_ + p;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths)
        if (!p.empty()) searchPaths_.push_back(withSlash(p));
    cache_.clear();
}

void FileUtils::insertSearchPathFront(const std::string& path) {
    if (path.empty()) return;
    searchPaths_.insert(searchPaths_.begin(), withSlash(path));
    // A path put in front can shadow files already resolved further back, so the remembered
    // results no longer hold.
    cache_.clear();
}

void FileUtils::appendSearchPath(const std::string& path) {
    if (path.empty()) return;
    searchPaths_.push_back(withSlash(path));
    cache_.clear();
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resourceRoot_ = withSlash(dir);
    cache_.clear();
}

// Look-ups do not read the writable path, so the cache can stay.
void FileUtils::setWritablePath(const std::string& dir) { writablePath_ = withSlash(dir); }

std::optional<std::string> FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (isAbsolute(name)) return fileExists(name) ? std::optional<std::string>(name) : std::nullopt;
    // A hit is returned without touching the disk. After a cached file is deleted, or a new one
    // appears in an earlier search path, the entry has to be purged for the look-up to notice; the
    // write and remove functions below do not do this.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    // Each candidate is built in kept storage (the search paths end with a slash): a name
    // found nowhere, asked again and again, costs no allocation.
    for (const auto& sp : searchPaths_) {
        probe_.clear();
        if (!isAbsolute(sp)) probe_ += resourceRoot_;
        probe_ += sp;
        probe_ += name;
        if (fileExists(probe_)) {
            cache_.emplace(name, probe_);
            return probe_;
        }
    }
    // Misses are not remembered, so a file created later is found by the next call.
    return std::nullopt;
}

// Directories are looked up afresh on each call and bypass the cache. The result ends with a
// slash, ready for a file name to be appended.
std::optional<std::string> FileUtils::fullPathForDirectory(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    if (isAbsolute(name))
        return directoryExists(name) ? std::optional<std::string>(withSlash(name)) : std::nullopt;
    for (const auto& sp : searchPaths_) {
        std::string candidate = absoluteSearchPath(sp) + name;
        if (directoryExists(candidate)) return withSlash(candidate);
    }
    return std::nullopt;
}

void FileUtils::purgeCachedEntry(const std::string& name) { cache_.erase(name); }

void FileUtils::purgeCachedEntries() { cache_.clear(); }

bool FileUtils::isFileExist(const std::string& name) {
    return fullPathForFilename(name).has_value();
}

bool FileUtils::isDirectoryExist(const std::string& name) const {
    return fullPathForDirectory(name).has_value();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) {
    auto full = fullPathForFilename(name);
    if (!full) return std::nullopt;
    return readFile(*full);
}

std::optional<std::string> FileUtils::getDataFromFile(const std::string& name) {
    return getStringFromFile(name);
}

// Built on the first call, which is when the environment and the current directory are read for
// the defaults; later changes to either have no effect on it.
FileUtils& fileUtils() {
    static FileUtils instance;
    return instance;
}

// Plain stat and read calls: these run for every look-up through the search paths, and
// std::filesystem would build and split a path object for each.
bool fileExists(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts as a file, whereas
    // walkDirectory reports the link itself as a non-directory.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> readFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checked on the open descriptor, not the path, so the file tested is the very one that gets
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // The size read first sizes the buffer; a file that grows meanwhile is read to its end.
    std::string data(static_cast<size_t>(st.st_size), '\0');
    size_t have = 0;
    char more[4096];
    for (;;) {
        // Once the buffer is full, further reads go to the side buffer. For a file of unchanged
        // size that read returns 0 and ends the loop; otherwise its bytes are appended, which
        // keeps data.size() equal to have.
        const bool inPlace = have < data.size();
        const ssize_t n = inPlace ? ::read(fd, data.data() + have, data.size() - have)
                                  : ::read(fd, more, sizeof more);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (!inPlace) data.append(more, static_cast<size_t>(n));
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    // Cuts off the unused tail if the file turned out shorter than its reported size.
    data.resize(have);
    return data;
}

// Readers of path see either the old content or the complete new one. The order matters: the data
// is written and synced before the rename, so the name cannot come to point at a half-written
// file. Missing parent folders are created, and a failure there shows up when the temporary is
// opened. The umask still applies to mode.
bool writeFileAtomic(const std::string& path, const std::string& data, unsigned mode) {
    if (path.empty() || directoryExists(path)) return false;
    fsys::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fsys::create_directories(target.parent_path(), ec);
    // The temporary lies in the target's own folder because rename() cannot move a file across
    // file systems.
    std::string temp = path + ".tmp";
    // A temporary left by a crash may carry another mode: remove it so that O_EXCL
    // creates the file afresh with ours.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC,
                    static_cast<mode_t>(mode));
    if (fd < 0) return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // close() comes first in the expression so that the descriptor is released even after a failed
    // write; its own error counts as a failure too.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Runs when the temporary is complete and closed but the target is still untouched.
    if (auto& hook = atomicWriteHook()) hook(temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectoryOf(target);
    return true;
}

bool writeFile(const std::string& path, const std::string& data) {
    return writeFileAtomic(path, data, 0644);
}

bool copyFile(const std::string& from, const std::string& to) {
    if (!fileExists(from)) return false;
    std::error_code ec;
    // Two names for the same file, such as a hard link, need no copy and count as success.
    if (fsys::exists(to, ec) && fsys::equivalent(from, to, ec)) return true;
    auto data = readFile(from);
    return data && writeFile(to, *data);
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    // The status is that of the path itself, so a symbolic link is removed as a link and its
    // target stays. A missing path or a directory gives false.
    auto st = fsys::symlink_status(path, ec);
    if (ec || st.type() == fsys::file_type::not_found || st.type() == fsys::file_type::directory)
        return false;
    return fsys::remove(path, ec) && !ec;
}

bool createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fsys::create_directories(path, ec);
    // Judged by the outcome, so a directory that already existed is a success.
    return directoryExists(path);
}

bool removeDirectory(const std::string& path) {
    if (!directoryExists(path)) return false;
    std::error_code ec;
    fsys::remove_all(path, ec);
    return !ec;
}

std::vector<DirEntry> walkDirectory(const std::string& dir, bool recursive) {
    std::vector<DirEntry> out;
    if (directoryExists(dir)) walkInto(fsys::path(dir), "", recursive, out);
    return out;
}

namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// An MD5 computation fed in pieces. A failure at any step clears ok_, after which updates do
// nothing and hex() returns nullopt, so callers check once at the end. hex() finishes the context,
// so it is called once, last.
class Md5 {
  public:
    Md5() : ctx_(EVP_MD_CTX_new()) {
        ok_ = ctx_ && EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) == 1;
    }
    void update(const char* p, size_t n) {
        if (ok_ && n) ok_ = EVP_DigestUpdate(ctx_.get(), p, n) == 1;
    }
    std::optional<std::string> hex() {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned len = 0;
        if (!ok_ || EVP_DigestFinal_ex(ctx_.get(), md, &len) != 1) return std::nullopt;
        static const char digits[] = "0123456789abcdef";
        std::string out;
        for (unsigned i = 0; i < len; ++i) {
            // High half first: the byte 0x3c becomes "3c", and the 16-byte digest 32 characters.
            out += digits[md[i] >> 4];
            out += digits[md[i] & 15];
        }
        return out;
    }

  private:
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx_;
    bool ok_ = false;
};

}  // namespace

std::optional<std::string> md5File(const std::string& path) {
    if (!fileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Md5 md;
    char buf[64 * 1024];
    while (in) {
        in.read(buf, sizeof buf);
        // The last read usually comes up short and puts the stream in a failed state, yet gcount()
        // still tells how many bytes arrived. A file of 100000 bytes is hashed as 65536 and then
        // 34464.
        md.update(buf, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end sets failbit as well, so bad() is what tells a real read error from a
    // normal finish.
    if (in.bad()) return std::nullopt;
    return md.hex();
}

std::string md5Hex(const std::string& data) {
    Md5 md;
    md.update(data.data(), data.size());
    return md.hex().value_or(std::string());
}

std::optional<std::string> joinInside(const std::string& base, const std::string& relative) {
    if (relative.empty() || isAbsolute(relative)) return std::nullopt;
    // Normalising folds inner ".." parts, so any that climb above the start end up in front and
    // testing the first part is enough: "a/../b" becomes "b" and is accepted, "a/../../b" becomes
    // "../b" and is refused. The test works on the text alone and does not look at the disk.
    fsys::path rel = fsys::path(relative).lexically_normal();
    if (rel.empty()) return std::nullopt;
    auto first = *rel.begin();
    if (first == ".." || rel.is_absolute()) return std::nullopt;
    return withSlash(base) + rel.string();
}

// An empty function switches the hook off, since the writer tests it before calling.
void setAtomicWriteHook(std::function<void(const std::string& tempPath)> hook) {
    atomicWriteHook() = std::move(hook);
}

}  // namespace pf
