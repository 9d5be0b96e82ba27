// Program-wide constants of the shared layer: overlay z-orders, colour indexes by quality,
// equipment-slot main attributes, the store page, the player-group list and the server clock.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A constant table from whole-number keys to values; get gives nothing for a missing key.
template <class V>
struct IndexTable {
    std::map<int64_t, V> entries;
    std::optional<V> get(int64_t key) const {
        auto it = entries.find(key);
        if (it == entries.end()) return std::nullopt;
        return it->second;
    }
    bool has(int64_t key) const { return entries.count(key) != 0; }
    size_t size() const { return entries.size(); }
};

// Z-orders of overlays: effects at G_maxLocalZOrder, floating tips at
// G_maxLocalZOrder + g_ts_hszzOrder, a dialog at G_tishiLocalZOrder + 4 over its backdrop at
// G_tishiLocalZOrder - 5.
inline constexpr int G_maxLocalZOrder = 1000;
inline constexpr int G_FrameLocalZOrder = 1001;
inline constexpr int g_ts_hszzOrder = 1000;
inline constexpr int G_tishiLocalZOrder = 1100;

// Colour indexes (into tbtextColor) by item and hero quality 0..7, by new-pet aptitude 1..6
// and by strengthening tier 0..8 of an equipment main attribute.
extern const IndexTable<int> G_tb_TextColor;
extern const IndexTable<int> G_tb_TextColor2;
extern const IndexTable<int> G_tb_TextColor3;

// Main attributes of equipment slots 1..6: two keys of the table additionalAttributeD each.
extern const IndexTable<std::pair<int, int>> g_euqMainAttType;

// Texture source of the image loader: both the engine's "local file" source.
inline constexpr int kTextureLocalFile = 0;
inline constexpr int g_PlistType = kTextureLocalFile;
inline constexpr int g_PlistType1 = kTextureLocalFile;

// One player group: its number (decimal digits) and its join key (64 hex digits, a secret
// that never reaches a log).
struct QQGroupEntry {
    std::string number;
    std::string key;
};
// The player groups; replaced whole by the downloaded list. Reset to the built-in entry at
// every load of this module: its number comes from the setting "qqGroupNumber", its join key
// from the protected setting "qqGroupKey" (no entry while either is unset).
extern std::vector<QQGroupEntry> G_QQunNum;

// This app's store page (setting "appURL"), read at every load of this module.
extern std::string appURL;

// Resets the tables above to their initial values (what loading the module does).
void g_globalReset();

// The server clock, seconds since 1970-01-01 UTC. It is not reset by a reload. Before it is
// first set it takes the device clock at its first use and stands still until moved.
double g_getCursvTime();
void g_setCursvTime(double seconds);
double g_addCursvTime(double seconds);
// Forgets the clock, as if never set or read (tests).
void g_resetCursvTime();
