// Width and height from the header of PNG bytes; none when the bytes are not a PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

inline std::optional<std::pair<uint32_t, uint32_t>> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return std::nullopt;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return std::make_pair(be32(16), be32(20));  // IHDR width and height
}
