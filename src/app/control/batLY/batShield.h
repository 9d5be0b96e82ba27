// The shield (buff 2004) in front of a hit, as the trial and the idle battle take it: it
// absorbs up to its value; what it cannot hold goes through and the shield breaks. The
// caller removes a broken shield its own way and stamps the record.
#pragma once

#include <optional>

#include "app/control/bat/batRoleInfo.h"

struct batShieldHit {
    double through = 0;  // what goes on to the unit's health
    bool broke = false;  // the shield is spent and must be removed
};

// nullopt when the unit holds no standing shield (count other than 0, value above 0).
inline std::optional<batShieldHit> batAbsorbShield(batRoleInfo& unit, double h) {
    batBufEntry* shield = unit.buf(batBuf::shield);
    if (!shield || shield->count == 0 || shield->value <= 0) return std::nullopt;
    if (h <= shield->value) {
        shield->value -= h;
        return batShieldHit{0, false};
    }
    return batShieldHit{h - shield->value, true};
}
