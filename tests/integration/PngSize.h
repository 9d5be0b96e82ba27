// Width and height from the header of PNG bytes or a PNG file, and the folder of the
// tests' offscreen captures.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

// None when the bytes are not a PNG.

inline std::optional<std::pair<uint32_t, uint32_t>> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return std::nullopt;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return std::make_pair(be32(16), be32(20));  // IHDR width and height
}

// None when the file is missing or not a PNG.
inline std::optional<std::pair<uint32_t, uint32_t>> pngFileSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return pngSize(bytes.str());
}

// The file of that name in the build's captures folder (or in CAPTURE_DIR when that is
// set, as tools/captures.sh sets it), which is made when missing.
inline std::string capturePath(const std::string& name) {
    const char* env = std::getenv("CAPTURE_DIR");
    const std::string dir = env && *env ? std::string(env) : std::string(GAME_BINARY_DIR) + "/captures";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}
