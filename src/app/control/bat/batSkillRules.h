// The rules of the buff and attribute-buff tables and the small skill formulas that every
// skill engine uses alike (the dungeon's and the player-versus-player one): they work on one
// unit record and know no store, controller or screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/control/bat/batRoleInfo.h"

// The hero skill ids that have a handler of their own, in both engines (each engine builds
// its fixed table of handlers from this list).
#define BAT_HERO_HANDLER_IDS(X) \
    X(95000101) X(95000102) X(95000103) X(95000104) X(95000202) \
    X(95000301) X(95000302) X(95000303) X(95000304) \
    X(95000401) X(95000402) X(95000403) X(95000404) \
    X(95000501) X(95000502) X(95000602) X(95000603) X(95000604) \
    X(95000701) X(95000702) X(95000704) X(95000804) \
    X(95000901) X(95000902) X(95000903) X(95000904) \
    X(95001002) X(95001003) X(95001004) X(95001102) \
    X(95001201) X(95001204) X(95001302) X(95001303) \
    X(95001402) X(95001403) X(95001404) \
    X(95001502) X(95001503) X(95001504)

namespace batRules {

// ---- what a change of the record feeds: its kept final attributes (batRoleInfo::finals) ----
// The engine's writers of attributes, buffs and attribute buffs drop only the kept final
// attributes the change feeds (batTbMsg::finalAtt reads, for attribute n, the record's
// attribute n and its percent part, the buffs below and the attribute buffs under keys n and
// 10000 + n), so the others stay kept; touch() drops them all.
// Attribute n (1..40) or its percent part changed: final attribute n, with and without
// attribute buffs.
inline void attChanged(batRoleInfo& r, int n) {
    if (static_cast<unsigned>(n - 1) >= static_cast<unsigned>(batAtt::kCount)) return;
    if (n == batAtt::speed) batSpeedChanged();
    const uint64_t keep = ~(uint64_t{1} << n);
    r.finals.valid[0] &= keep;
    r.finals.valid[1] &= keep;
}
// The attribute buffs under `key` (n flat, 10000 + n percent) changed: final attribute n with
// attribute buffs (and, for key 28, the counter and combo chances, which a store reading the
// key-28 sum adds to either reading).
inline void statusChanged(batRoleInfo& r, int key) {
    const int n = key > 10000 ? key - 10000 : key;
    if (n == batAtt::reAttck) {
        attChanged(r, batAtt::reAttck);
        attChanged(r, batAtt::CAttck);
        return;
    }
    if (n == batAtt::speed) batSpeedChanged();
    if (static_cast<unsigned>(n - 1) < static_cast<unsigned>(batAtt::kCount))
        r.finals.valid[0] &= ~(uint64_t{1} << n);
}
// A buff was given, changed or went: the final attribute it scales (attack, critical,
// precision and dodge buffs; stun and freeze, which zero the dodge), none for the others;
// the slow buff halves the speed the turn choice reads.
inline void bufChanged(batRoleInfo& r, int buf) {
    switch (buf) {
        case batBuf::attackUp: attChanged(r, batAtt::dps); break;
        case batBuf::critUp: attChanged(r, batAtt::huixin); break;
        case batBuf::precisionUp: attChanged(r, batAtt::jingzhun); break;
        case batBuf::dodgeUp:
        case batBuf::stun:
        case batBuf::freeze: attChanged(r, batAtt::duoshan); break;
        case batBuf::slow: batSpeedChanged(); break;
        default: break;
    }
}

// ---- the attribute-buff table statusMsg (key n flat, 10000 + n percent; by source) ----
// Replaces the source's entry under the key (count nullopt: `defaultCount`); a value of 0
// removes it.
void statusWrite(batRoleInfo& r, int key, double value, std::optional<int> count, int64_t source,
                 std::optional<int> defaultCount);
// Adds to the source's entry (a new one as statusWrite makes it; an existing one takes the
// count when given); the new total.
double statusAdd(batRoleInfo& r, int key, double value, std::optional<int> count, int64_t source,
                 std::optional<int> defaultCount);
// Every positive count changes by `step`; an entry reaching 0 goes. True when one counted.
bool statusCountDown(batRoleInfo& r, int step);
// The source's entry under the key, or the whole key without a source.
void statusClean(batRoleInfo& r, int key, std::optional<int64_t> source);
// With a source its (value, count) while its count is not 0, else (0, 0); without one the
// sum of the active values and 0.
std::pair<double, int> statusGet(const batRoleInfo& r, int key, std::optional<int64_t> source);

// ---- the buff table bufMsg ----
// One action end: positive counts drop by one and every entry at 0 goes (its id into
// `expired`). True when one counted or went.
bool bufCountDown(batRoleInfo& r, std::vector<int>& expired);
// Held ids with a positive count of a class (0 all, 1 debuffs up to 1012, 2 buffs above
// 2000), at most `limit` of them (0 or less: no limit).
std::vector<int> bufNums(const batRoleInfo& r, int cls, int limit);
// How many entries bufNums would list without a limit (nothing is built).
size_t bufCount(const batRoleInfo& r, int cls);
// The count of the first held id of the list whose count is not 0.
std::optional<int> bufByID(const batRoleInfo& r, const std::vector<int>& ids);
// Removes the class's entries with a positive count (buffs: ids above 2000, else ids up to
// 1012); true when one went.
bool bufCleanClass(batRoleInfo& r, bool buffs);

// ---- small formulas ----
// Current over maximum health (0 without a maximum).
inline double hpShare(const batRoleInfo& r) {
    const double m = r.att[6];
    return m > 0 ? r.curHp / m : 0;
}
// Ten-per-cent steps of health lost: 0 at full health, 10 near death.
double lostSteps(const batRoleInfo& r);
// The count of the next of at most five stacks (the entry's count, -1 for the first stack
// down to -5, keeps it for the fight), nullopt when five are held.
inline std::optional<int> nextStack(double value, int count) {
    if (value != 0 && count <= -5) return std::nullopt;
    return count == 0 ? -1 : count - 1;
}
// A chance in per cent with two decimals as the bound of a draw from 1 to 10,000 (rounded
// so that 0.29 x 100 does not fall short of 29).
double chanceBound(double chance);
// The first unspent stage of skill 95000903's floor (50 %, 20 %, 2 %): its marker and
// fraction, nullptr when all are spent.
int* invincibleStage(batRoleInfo& r, double& fraction);
// The skill ids of a pet record's slots 1..6 (0 where a slot holds none).
std::array<int64_t, 6> petSlotIds(int64_t petId);

// Skill 95000304's shield before a debuff: the buff its row names goes through the buff
// operation again, and that inner put never takes the shield step itself, so a row naming a
// debuff with a chance of 100 cannot recurse without end. run(f) runs f unless it is running.
class ShieldStep {
  public:
    template <class F>
    void run(F&& f) {
        if (running_) return;
        running_ = true;
        struct Done {
            bool& r;
            ~Done() { r = false; }
        } done{running_};
        f();
    }

  private:
    bool running_ = false;
};

}  // namespace batRules
