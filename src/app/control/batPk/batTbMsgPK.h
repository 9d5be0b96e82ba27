// The record store g_batTbMsgPK of a player-versus-player fight: the dungeon store's
// records, tallies, buff readings, target sorts, aura and log, built instead from the
// server's snapshot of both teams (hundredths), with what a fighter of this kind carries
// beyond a dungeon unit: its skill levels, artifact levels, class changes and, for a pet,
// the server's pet record. Attribute buffs count whenever a unit holds them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "app/control/bat/batTbMsg.h"
#include "platform/value/Value.h"

// What a fighter carries beyond the shared unit record.
struct batPkUnitExtra {
    // Skill levels 202-205 (skillLev1..4) as sent, divided by 100.
    std::array<std::optional<double>, 5> skillLev{};
    Value sqLev = Value::table();  // artifact id -> level
    std::optional<int> zzID1, zzID2;
    Value pet;                     // the server's pet record (a deep copy), pets only
    int64_t userId = 0;
};

class batTbMsgPK : public batTbMsg {
  public:
    batTbMsgPK() { statusBufsAlways_ = true; }

    // Builds the hero's record and its pet's (arena: the arena flag set and the snapshot's
    // user id). An island hero beyond the day's team size gets none.
    void mathRoleAttInfo(int64_t heroCfgId, const Value& attInfo, int battleId,
                         const Value& petInfo = Value(), const Value& sqLev = Value(),
                         bool arena = false, int64_t userId = 0);
    void mathRolePetAttInfo(const Value& petRecord, int petBattleId, int64_t ownerCfgId);

    // getPlayerAttFinally (the shared reading) with attribute buffs.
    double getHeroAtt(int id, int n) const { return fin(id, n); }
    // The skill level a fight uses for slot 1..4 of hero cfg on unit id.
    double getHeroSKillLev(int id, int64_t cfgId, int slot) const;

    const batPkUnitExtra* extra(int id) const;
    batPkUnitExtra& extraOf(int id) { return extra_[id]; }
    // Removes every record and what they carry.
    void cleanAll();

    // The unit as a record of named fields (the artifact rules read its sqLev).
    Value unitValue(int id) const;

  private:
    std::map<int, batPkUnitExtra> extra_;
};

extern std::unique_ptr<batTbMsgPK> g_batTbMsgPK;
