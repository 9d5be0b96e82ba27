// The configuration rows a fight reads (the battle core's and the skill engine's alike),
// indexed by integer id once per load of the configuration cache, so that the turn loop
// never walks a table.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/control/bat/batRoleInfo.h"

struct batMapRow {
    int64_t cengNum = 0;
    // Floor number -> monster ids of its `enemyID<floor>` column, in list order.
    std::unordered_map<int64_t, std::vector<int64_t>> enemyID;
    std::array<double, 11> att{};  // att1..att10 at 1..10
    std::string name;
};

struct batEnemyRow {
    int64_t skillID = 0;
    double kangxing = 0;
    std::array<double, 11> att{};
    std::string name;
};

struct batEnemySkillRow {
    std::string name;
    int64_t skillType = 0, statuaType = 0, attckObjType = 0, attckNum = 0, anima = 0, attID = 0;
    int64_t bufID = 0, isRandom = 0;
    double value = 0, dpsHurt = 0;
    bool piaozi = false;
};

struct batRoleRow {
    std::array<int64_t, 5> skill{};  // skill1..skill4 at 1..4
    int64_t zuanzhi1 = 0, zuanzhi2 = 0;
    std::string name;
};

// Hero skills and the buff rows (one id space).
struct batRoleSkillRow {
    std::string name, nameJian, nTypeStr;
    int64_t statuaType = 0, isRation = 0, bDikang = 0, attID = 0, attHurtID = 0;
    double rationBuf = 0, baseValue = 0, addValue = 0;
    int64_t rationBufID = 0, effctSkill = 0, attckObjType = 0, attckNum = 0, playerType = 0;
    int64_t maxCount = 0;
    bool piaozi = false;
};

struct batPetSkillRow {
    std::string name;
    int64_t nType = 0, nControlType = 0, skillBuf = 0, attID1 = 0;
    double openRation = 0, baseValue1 = 0;
};

struct batAttRow {
    std::string name;
    int64_t maxCount = 0;
};

class batCfg {
  public:
    // Rebuilds every index from the configuration cache g_cfgMsg (empty without it).
    // Without a call the indexes are built on their first use, so that a start that
    // fights no battle does not read the battle's tables.
    void load() const;

    const batMapRow* map(int64_t id) const { return find(ready().maps_, id); }
    const batEnemyRow* enemy(int64_t id) const { return find(ready().enemies_, id); }
    const batEnemySkillRow* enemySkill(int64_t id) const { return find(ready().enemySkills_, id); }
    const batRoleRow* role(int64_t id) const { return find(ready().roles_, id); }
    const batRoleSkillRow* roleSkill(int64_t id) const { return find(ready().roleSkills_, id); }
    const batAttRow* att(int64_t key) const { return find(ready().atts_, key); }
    // The monster's skill id (enemy_D skillID), 0 without a row.
    int64_t enemySkillId(int64_t enemyId) const {
        const batEnemyRow* e = enemy(enemyId);
        return e ? e->skillID : 0;
    }
    const batPetSkillRow* petSkill(int64_t id) const { return find(ready().petSkills_, id); }
    // The pet skill kinds (nType) of the rows of a control type (nControlType), one entry
    // per row in ascending row id.
    const std::vector<int64_t>& petKindsOfControl(int64_t ctype) const {
        static const std::vector<int64_t> none;
        const auto& byType = ready().petKindsByControl_;
        auto it = byType.find(ctype);
        return it == byType.end() ? none : it->second;
    }
    // Changes with every load of any instance: a row pointer kept with the generation it
    // was read at is valid while this still returns it.
    uint64_t generation() const { return ready().generation_; }
    // The same without loading: 0 before the first load.
    uint64_t loadedGeneration() const { return generation_; }
    // The kinds (bit n for nType n) of the rows of a control type 0..7 as the last load
    // read them; every bit when one of them lies outside 0..63, for another control type
    // and before the first load. A pet whose kinds share no bit with it has none of them.
    uint64_t petKindMaskOfControl(int64_t ctype) const {
        if (!loaded_ || ctype < 0 || ctype >= static_cast<int64_t>(petKindMaskSmall_.size())) return ~uint64_t{0};
        return petKindMaskSmall_[static_cast<size_t>(ctype)];
    }
    static uint64_t petKindBit(int64_t kind) {
        return kind >= 0 && kind < 64 ? uint64_t{1} << kind : ~uint64_t{0};
    }
    static uint64_t petKindMask(const std::vector<int64_t>& kinds) {
        uint64_t m = 0;
        for (int64_t k : kinds) m |= petKindBit(k);
        return m;
    }
    // Every pet skill row, by ascending id (the one order both fight instances walk).
    const std::map<int64_t, batPetSkillRow>& petSkills() const { return ready().petSkills_; }
    // animaEffct_D startType of an effect, 0 without a row.
    int64_t effectStartType(int64_t effectId) const {
        const auto& starts = ready().effectStart_;
        auto it = starts.find(effectId);
        return it == starts.end() ? 0 : it->second;
    }

  private:
    const batCfg& ready() const {
        if (!loaded_) load();
        return *this;
    }
    template <class M>
    static const typename M::mapped_type* find(const M& m, int64_t id) {
        auto it = m.find(id);
        return it == m.end() ? nullptr : &it->second;
    }
    // Indexes of g_cfgMsg's rows, filled by load() (the first lookup calls it).
    mutable bool loaded_ = false;
    mutable std::unordered_map<int64_t, batMapRow> maps_;
    mutable std::unordered_map<int64_t, batEnemyRow> enemies_;
    mutable std::unordered_map<int64_t, batEnemySkillRow> enemySkills_;
    mutable std::unordered_map<int64_t, batRoleRow> roles_;
    mutable std::unordered_map<int64_t, batRoleSkillRow> roleSkills_;
    mutable std::unordered_map<int64_t, batAttRow> atts_;
    mutable std::map<int64_t, batPetSkillRow> petSkills_;
    mutable std::unordered_map<int64_t, std::vector<int64_t>> petKindsByControl_;
    mutable std::array<uint64_t, 8> petKindMaskSmall_{};
    mutable uint64_t generation_ = 0;
    mutable std::unordered_map<int64_t, int64_t> effectStart_;
};

// Created by the record store's module; its indexes are read on first use.
extern std::unique_ptr<batCfg> g_batCfg;

// The unit's configuration rows as its record's cache holds them (batUnitCache), read again
// when its cfgID was written or the configuration was loaded again since (the rows' key).
const batUnitCache& batResolveRowsSlow(const batRoleInfo& r);
inline const batUnitCache& batResolveRows(const batRoleInfo& r) {
    const batCfg* c = g_batCfg.get();
    const batUnitCache& u = r.rows;
    // Before the first load the generation is 0, which no key holds: the slow road loads.
    if (c && u.key == batUnitCache::keyOf(c->loadedGeneration(), r.id)) return u;
    return batResolveRowsSlow(r);
}

// A "_"-separated list of numbers (a monster list cell); pieces that are not numbers
// are left out.
std::vector<int64_t> batSplitIds(const std::string& text);
