// The check offset that a dungeon win report adds to its round count; the game server
// subtracts the same number. A plain protocol constant shared with the server, no secret.
#pragma once

#include <cstdint>

inline constexpr int64_t kBatCheckOffset = 1357;
// The device setting that may carry another offset for a server that moved it; it
// defaults to the constant.
inline constexpr const char* kBatCheckOffsetKey = "batCheckOffset";
