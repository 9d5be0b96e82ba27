// g_mathConTrol: the wear level of an item and the set pieces a hero wears.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/value/Value.h"

// Set counts of a hero's worn items, keyed by set key.
struct EquSetCounts {
    std::map<int64_t, int64_t> pieces;
    std::map<int64_t, int64_t> jd14;
    std::map<int64_t, int64_t> jd12;
};

class mathConTrol {
  public:
    EquSetCounts mathHeroEquTTNums(int64_t heroId, const Value& playerId = Value()) const;
    // Role level needed to wear the item; 0 for an item that is not found.
    double mathEquCdlev(const Value& id, const Value& playerId = Value()) const;
};

extern std::unique_ptr<mathConTrol> g_mathConTrol;
