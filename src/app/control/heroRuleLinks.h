// What the hero, equipment and pet rules read from modules outside them (dungeon run, battle
// records, tasks, recipes, other players, VIP level, talents, sect), and the values that stay
// fixed while one computation runs. Every read of a module that is not built yet goes
// through its port here, so that wiring it is one place.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/value/Value.h"

// A number field: its number, or def when absent or not a number.
inline double num(const Value& v, double def = 0) { return v.isNumber() ? v.asNumber() : def; }
// Floored to one decimal.
inline double floor1(double x) { return std::floor(x * 10) / 10; }
// Entry i (1-based) of a list field as a number; def when absent.
inline double numAt(const Value& list, int64_t i, double def = 0) {
    return num(list.get(Value(i)), def);
}

// The worn slots of a hero's slot list to walk: 1 to 6. An item listed past slot 6 (a server
// answer out of range) is logged and never counted.
int64_t wornSlotCount(const Value& slots);

// Scope of one computation (a hero's attributes, a sort): while one is alive, VIP bonuses
// and talent values are read once and reused, so inner loops never walk a configuration
// table or the talent table again. Scopes nest; the outermost one owns the memo.
class RuleScope {
  public:
    RuleScope();
    ~RuleScope();
    RuleScope(const RuleScope&) = delete;
    RuleScope& operator=(const RuleScope&) = delete;
};

// VIP bonus n: value1 of VIPLev_D row n once the VIP level reaches n, else 0.
double ruleVipBonus(int64_t n);
// Talent value n (getTianfuOpenValue of g_tianfuMsg), 0 when not learnt.
double ruleTalent(int64_t n);
// Sect skill n (getSmSkillValue of g_shimenMsg), 0 when not earned.
double ruleSectSkill(int64_t n);
// Role level, at least 1.
double ruleRoleLev();

// The current dungeon-run record (g_fubenMsg); an empty record while none is held.
Value linkFubenRecord();
// Whether the run's chosen tower buff is this one (for this slot when given).
bool linkIsOpenXMTa(int64_t buffId, std::optional<int64_t> slot = std::nullopt);
// Critical-damage conversion of the battle records: floor(value / (ceil(maxMap x 10 / 25)
// / 10)), maxMap the account's furthest map (1 when absent).
double linkMathHuiXinHurt(double value);
// The slot 1 to 3 of the saved battle team that holds the hero; nothing when none does.
std::optional<int64_t> linkBatIndex(int64_t heroId);
// The saved battle team (three slots; 0 open, -1 locked), {0, -1, -1} when absent.
Value linkBatTeam();
// Lifetime achievement counter of a kind and level (g_taskConTrol), 0 when absent.
double linkAchievementCount(int64_t kind, int64_t level);
// The player's recipe record (g_liandanMsg), nil when none.
Value linkLianDanRecord(const Value& recipeId);
// Another player's cached item and hero record (g_rankMsg), nil when not cached.
Value linkOtherPlayerEqu(const Value& playerId, const Value& equId);
Value linkOtherPlayerHero(const Value& playerId, const Value& heroId);
// A player-versus-player unit record by battle id (g_batTbMsgPK), nil when none.
Value linkPkUnit(int64_t battleId);

// Installs the name and icon services of the window shell (shellHooks). Idempotent; run by
// the name and icon modules when they load.
void installHeroRuleLinks();
