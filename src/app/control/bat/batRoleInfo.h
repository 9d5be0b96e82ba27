// The battle unit record batRoleInfo: one per hero, pet and monster of a fight, keyed by
// battle id (heroes 1-3, their pets 10 + slot, monsters from 1000).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/control/bat/batDefine.h"

// One buff or debuff on a unit (its table bufMsg). `count` counts the carrier's action
// ends; negative lasts the fight.
struct batBufEntry {
    int id = 0;
    double value = 0;
    int count = 0;
    int fromId = 0;  // the unit that put it on
};

// One attribute buff (its table statusMsg): attribute key (n flat, 10000 + n percent) and
// source key (a skill id, or a pet's battle id).
struct batStatusEntry {
    int key = 0;
    int64_t source = 0;
    int count = 0;
    double value = 0;
};

struct batRoleRow;
struct batRoleSkillRow;
struct batEnemySkillRow;
struct batPetSkillRow;
class batCfg;

// What the skill engine resolved of a unit's configuration rows, kept with the record: the
// hero's role row and its four skill rows, the slots that answer each trigger point, the
// monster's skill row, the pet's skill slots. It is read again when the unit's `cfgID` or
// `petID` changes, when the configuration was loaded again, and when the record is built
// anew (a builder's record carries none); `petSkillsSet` drops the pet's slots when its
// pet record changed.
struct batUnitCache {
    static constexpr int kTriggers = 17;
    // The rows are current for unit `unit` of the configuration loaded as `generation` (the
    // generations are unique over all instances) while `key` is keyOf(generation, unit):
    // one compare. Set where the rows are read (or found current) for the record's cfgID;
    // every write of the record's cfgID sets it to kNoKey (batRoleInfo::setCfgID).
    static constexpr uint64_t kNoKey = ~uint64_t{0};
    static constexpr uint64_t keyOf(uint64_t generation, int unit) {
        return generation << 32 | static_cast<uint32_t>(unit);
    }
    uint64_t key = kNoKey;
    const batCfg* cfg = nullptr;
    uint64_t generation = 0;
    int64_t cfgID = 0;
    // Hero: role row and skill rows by slot 1..4; per trigger point 0..16 the slots
    // (bits 1..4) whose row's statuaType is that point.
    const batRoleRow* role = nullptr;
    std::array<const batRoleSkillRow*, 5> rows{};
    std::array<uint8_t, kTriggers> slotsOf{};
    // A statuaType outside 0..16 is answered by the slow road.
    bool otherTriggers = false;
    // The trigger points 0..16 (bit n for point n) that the hero's slots answer, and the
    // one that the monster's skill answers (0 without a row): what a dispatch to the unit
    // tests before it collects anything.
    uint32_t slotTriggers = 0;
    uint32_t enemyTriggers = 0;
    // What the skill instance's forwarders answer without a call, for the unit `askUnit`
    // the rows were read for: the trigger points of its own (not 10, not the scanning 7,
    // 8, 9, 11) at which a dispatch to it does nothing (every one for a pet), and the skill
    // ids it may own (the hero's role row's four, the monster's skill; kNoSkill for none).
    static constexpr int64_t kNoSkill = INT64_MIN;
    int askUnit = 0;
    uint32_t quietTriggers = 0;
    std::array<int64_t, 4> mayOwn{kNoSkill, kNoSkill, kNoSkill, kNoSkill};
    // Bit (id & 63) of each of mayOwn's ids (kNoSkill's is bit 0): an id whose bit is not
    // set is none of them, without the four compares.
    uint64_t mayOwnBits = 1;
    static constexpr uint64_t ownBit(int64_t id) { return uint64_t{1} << (static_cast<uint64_t>(id) & 63u); }
    // Hero: the slots 1..4 (bit n for slot n) owned without a draw when they are the first
    // slot holding the id (no chance, not a job-change slot).
    uint8_t ownsPlain = 0;
    // Monster: the skill id of its enemy_D row and that skill's row.
    int64_t enemySkillId = 0;
    const batEnemySkillRow* enemySkill = nullptr;
    // Pet: the skill ids of its slots 1..6 (0 for none) and their rows, read from the pet
    // store's record for `petID`.
    bool petSkillsSet = false;
    int64_t petID = 0;
    std::array<int64_t, 6> petSkillIds{};
    std::array<const batPetSkillRow*, 6> petSkillRows{};
    // The kinds (nType 0..63, bit n for kind n; every bit for a kind outside) that the
    // slots' rows hold, and whether a filled slot has no row (which each ask logs): a kind
    // the pet lacks is answered without walking the slots when no row is missing.
    uint64_t petKinds = 0;
    bool petRowMissing = false;
    // Hero: the skill values of slots 1..4 (bit n of valueSet for slot n) as computed during
    // drive `valueDrive` for unit `valueUnit` and the skill-level source `valueSource`
    // (nothing a drive runs changes skill levels or the tower buff they read).
    uint64_t valueDrive = 0, valueSource = 0;
    int valueUnit = 0;
    uint8_t valueSet = 0;
    std::array<double, 5> slotValue{};
};

// Final attributes 1..40 of a unit as computed during one drive (with and without the
// attribute buffs), kept until the record is touched (which empties it) and while the
// running-round state is the one they were computed at.
struct batFinalCache {
    uint64_t drive = 0;
    bool running = false;
    std::array<uint64_t, 2> valid{};
    std::array<std::array<double, 41>, 2> v{};
};

namespace batDetail {
// Moves with every change the engine makes that may change a unit's speed as the turn
// choice reads it (batRoleInfo::touch, the narrow drops of the speed's kept value, a slow
// buff given, changed or gone), whenever a store stores a record or is emptied and whenever
// a drive begins or ends: a turn order kept while it stands still holds.
inline uint64_t turnSerial = 0;
// Moves, with turnSerial, whenever the engine lowers a unit's round count (another action in
// the round it acted in, a wake-up, a round count given back): a kept order stays as it is,
// its place in the round goes back to its first unit.
inline uint64_t turnRewinds = 0;
}  // namespace batDetail
inline void batSpeedChanged() { ++batDetail::turnSerial; }
inline void batTurnRewound() {
    ++batDetail::turnSerial;
    ++batDetail::turnRewinds;
}

namespace batDetail {
// Moves with every write that changes a unit's status (living, dead): a list of the living
// units of a side kept while it and the store's version stand still holds.
inline uint64_t statusSerial = 0;
}  // namespace batDetail

// A unit's status (ROLESTATUSS), read as an int. Every write that changes it, a whole
// record's assignment included, moves batDetail::statusSerial.
class batUnitStatus {
  public:
    batUnitStatus(int v = ROLESTATUSS::living) : v_(v) {}
    batUnitStatus(const batUnitStatus&) = default;
    batUnitStatus& operator=(const batUnitStatus& o) { return *this = o.v_; }
    batUnitStatus& operator=(int v) {
        if (v != v_) {
            v_ = v;
            ++batDetail::statusSerial;
        }
        return *this;
    }
    operator int() const { return v_; }

  private:
    int v_;
};

struct batRoleInfo {
    // Attributes 1..40 and their percent parts 1001..1040.
    std::array<double, batAtt::kCount + 1> att{};
    std::array<double, batAtt::kCount + 1> pct{};
    int id = 0;
    int index = 0;
    // The unit's configuration id (hero, pet or monster row). Written only through
    // setCfgID, which drops the rows' key so that the next ask reads them for the new id.
    int64_t cfgID() const { return cfgID_; }
    void setCfgID(int64_t v) {
        cfgID_ = v;
        rows.key = batUnitCache::kNoKey;
        ++cfgIdWrites;
    }
    // Writes of any record's cfgID so far (a store's stamp of its units adds them).
    static inline uint64_t cfgIdWrites = 0;
    double curHp = 0;
    batUnitStatus status = ROLESTATUSS::living;
    int trunCout = 0;
    int attackNum = 1;
    std::vector<batBufEntry> bufMsg;
    std::vector<batStatusEntry> statusMsg;
    int isPet = 0;
    int64_t petID = 0;
    int64_t qbHero = 0;
    int qbHeroBatIndex = 0;
    std::optional<int> proToBoj;
    // A trial enemy's floor domain skill (its wjsySkill_D row): kind, value, whether it may
    // be cast (isRation), the debuff it places.
    int64_t skillID = 0;
    double skillValue = 0;
    int64_t skillISOpen = 0;
    int64_t skilldebufID = 0;
    // Once-per-fight and skip-turn markers of single skills.
    int skill95000603 = 0, skill9500090350 = 0, skill9500090320 = 0, skill9500090302 = 0,
        fuhuo95001503 = 0;
    // Resolved configuration rows (see batUnitCache).
    mutable batUnitCache rows;
    // Moves on with every change the engine makes to what final attributes are computed
    // from (attributes, buffs, attribute buffs); each move drops the final attributes kept
    // for the running drive (see batTbMsg::finalAtt).
    uint64_t stamp = 0;
    mutable batFinalCache finals;
    void touch() {
        ++stamp;
        batSpeedChanged();
        finals.valid = {0, 0};
    }

    // Whether n names a record attribute (1..40) or a percent part (1001..1040).
    static bool validAtt(int n) {
        return (n >= 1 && n <= batAtt::kCount) ||
               (n > batAtt::kPctBase && n <= batAtt::kPctBase + batAtt::kCount);
    }
    double getAtt(int n) const {
        if (n >= 1 && n <= batAtt::kCount) return att[static_cast<size_t>(n)];
        if (n > batAtt::kPctBase && n <= batAtt::kPctBase + batAtt::kCount)
            return pct[static_cast<size_t>(n - batAtt::kPctBase)];
        return 0;
    }
    // False (and nothing stored) for an id outside both ranges.
    bool setAtt(int n, double v) {
        touch();
        if (n >= 1 && n <= batAtt::kCount) {
            att[static_cast<size_t>(n)] = v;
            return true;
        }
        if (n > batAtt::kPctBase && n <= batAtt::kPctBase + batAtt::kCount) {
            pct[static_cast<size_t>(n - batAtt::kPctBase)] = v;
            return true;
        }
        return false;
    }
    bool dead() const { return status == ROLESTATUSS::death; }
    const batBufEntry* buf(int buffId) const {
        for (const auto& b : bufMsg)
            if (b.id == buffId) return &b;
        return nullptr;
    }
    batBufEntry* buf(int buffId) {
        for (auto& b : bufMsg)
            if (b.id == buffId) return &b;
        return nullptr;
    }

  private:
    int64_t cfgID_ = 0;
};

// Classes of battle ids.
inline bool batIsHero(int id) { return id > 0 && id <= 10; }
inline bool batIsPet(int id) { return id > 10 && id < 100; }
inline bool batIsEnemy(int id) { return id > 100; }
