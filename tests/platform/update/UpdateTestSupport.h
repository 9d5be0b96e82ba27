// Helpers of the update tests: temporary folders, zip files made with libzip, signing
// with the test key and snapshots of a folder tree.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "mkpackage/PackageMaker.h"
#include "platform/fs/FileUtils.h"
#include "support/TestDir.h"

namespace updtest {

namespace fs = std::filesystem;

inline const std::string kTestPrivateKey = GAME_SOURCE_DIR "/res/keys/update_test_priv.pem";
inline const std::string kPublicKey = GAME_SOURCE_DIR "/res/keys/update_pub.pem";

using TempDir = testsupport::TestDir;

inline void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

inline std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ZipEntry {
    ZipEntry(std::string n, std::string d, std::optional<unsigned> mode = std::nullopt,
             bool stored = false)
        : name(std::move(n)), data(std::move(d)), unixMode(mode), store(stored) {}
    std::string name;
    std::string data;
    std::optional<unsigned> unixMode;  // e.g. S_IFLNK | 0777 for a symlink entry
    bool store = false;                // stored uncompressed (to corrupt it on purpose)
};

// Writes a zip holding the entries in order.
inline void writeZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) throw std::runtime_error("zip_open failed");
    for (const auto& e : entries) {
        zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        zip_int64_t idx = e.name.back() == '/' ? zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_RAW)
                                               : zip_file_add(za, e.name.c_str(), src,
                                                              ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
        if (e.name.back() == '/') zip_source_free(src);
        if (idx < 0) throw std::runtime_error("zip add failed: " + e.name);
        const auto i = static_cast<zip_uint64_t>(idx);
        if (e.store) zip_set_file_compression(za, i, ZIP_CM_STORE, 0);
        if (e.unixMode)
            zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(*e.unixMode) << 16);
    }
    if (zip_close(za) != 0) throw std::runtime_error("zip_close failed");
}

// A published package in `dir`: the zip named by its md5 and its signature beside it,
// signed with `privateKey`. Returns the package's file name.
inline std::string publishZip(const fs::path& dir, const std::vector<ZipEntry>& entries,
                              const std::string& privateKey = kTestPrivateKey) {
    fs::create_directories(dir);
    const fs::path tmp = dir / "tmp.zip";
    writeZip(tmp, entries);
    const std::string bytes = readText(tmp);
    const std::string name = pf::md5Hex(bytes) + ".zip";
    fs::rename(tmp, dir / name);
    auto sig = mkpackage::signEd25519(bytes, privateKey);
    if (!sig) throw std::runtime_error("signing failed");
    writeText(dir / (name + ".sig"), *sig);
    return name;
}

// Every entry below `root`: files with their contents, folders as "<dir>", links as
// "<link:target>". Two equal snapshots mean an untouched tree.
inline std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(root, ec))) return out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string rel = fs::relative(it->path(), root).generic_string();
        auto st = it->symlink_status();
        if (fs::is_symlink(st))
            out[rel] = "<link:" + fs::read_symlink(it->path()).string() + ">";
        else if (fs::is_directory(st))
            out[rel] = "<dir>";
        else
            out[rel] = readText(it->path());
    }
    return out;
}

}  // namespace updtest
