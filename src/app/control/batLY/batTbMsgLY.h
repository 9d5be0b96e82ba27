// The record store g_batTbMsgLY of a tower trial fight: the dungeon store's records,
// tallies, buff readings, target sorts and aura table, with the trial's builders (the
// line-up's heroes at full health, their pets, the floor's five enemies from its wjsy_D
// row) and the trial's reading of final attributes (attribute buffs count whenever a unit
// holds them; counter and combo chance take the attribute-buff sum of key 28).
//
// Battle ids: heroes 1-3 by line-up slot, their pets 11-13, the floor's enemies 1001-1005
// with the boss at 1003 (batIsHero, batIsPet, batIsEnemy of batRoleInfo.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/control/bat/batTbMsg.h"

namespace batLY {
inline constexpr int kBossId = 1003;
inline constexpr int kFirstEnemy = 1001, kLastEnemy = 1005;
// The aura keys skill code reads (not attributes).
inline constexpr int kAuraGuard = -304, kAuraCounter = -804, kAuraRecast = -1104, kAuraEnemyCrit = -2702;
}  // namespace batLY

class batTbMsgLY : public batTbMsg {
  public:
    batTbMsgLY() {
        statusBufsAlways_ = true;
        key28Counts_ = true;
    }

    // A hero of the line-up: the hero store's final attributes plus the aura, at full health
    // (the caller sets index, id and cfgID and stores it).
    batRoleInfo initHeroMsg(int64_t heroId) const;
    // The pet record is the dungeon's (batTbMsg::initPetMsg).
    // The enemy of slot 1..5 of the current floor: the wjsy_D row's twelve attributes times
    // 1 (slot 3) or 0.7, crit less the aura value -2702 (at least 1), the slot's domain skill.
    batRoleInfo initEnemyMsg(int slot) const;
};

extern std::unique_ptr<batTbMsgLY> g_batTbMsgLY;
