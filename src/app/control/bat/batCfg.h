// The configuration rows a fight reads, indexed by integer id once per load of the
// configuration cache, so that the turn loop never walks a table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
    int64_t skillType = 0;
    int64_t statuaType = 0;
    double value = 0;
    int64_t attckObjType = 0;
    int64_t attID = 0;
    std::string name;
};

struct batRoleRow {
    std::array<int64_t, 5> skill{};  // skill1..skill4 at 1..4
    std::string name;
};

struct batRoleSkillRow {
    std::string name, nameJian, nTypeStr;
    int64_t attckObjType = 0;
};

struct batAttRow {
    std::string name;
    int64_t maxCount = 0;
};

class batCfg {
  public:
    // Rebuilds every index from the configuration cache g_cfgMsg (empty without it).
    void load();

    const batMapRow* map(int64_t id) const { return find(maps_, id); }
    const batEnemyRow* enemy(int64_t id) const { return find(enemies_, id); }
    const batEnemySkillRow* enemySkill(int64_t id) const { return find(enemySkills_, id); }
    const batRoleRow* role(int64_t id) const { return find(roles_, id); }
    const batRoleSkillRow* roleSkill(int64_t id) const { return find(roleSkills_, id); }
    const batAttRow* att(int64_t key) const { return find(atts_, key); }

  private:
    template <class Row>
    static const Row* find(const std::unordered_map<int64_t, Row>& m, int64_t id) {
        auto it = m.find(id);
        return it == m.end() ? nullptr : &it->second;
    }
    std::unordered_map<int64_t, batMapRow> maps_;
    std::unordered_map<int64_t, batEnemyRow> enemies_;
    std::unordered_map<int64_t, batEnemySkillRow> enemySkills_;
    std::unordered_map<int64_t, batRoleRow> roles_;
    std::unordered_map<int64_t, batRoleSkillRow> roleSkills_;
    std::unordered_map<int64_t, batAttRow> atts_;
};

// Created by the record store's module; loaded when the battle modules load.
extern std::unique_ptr<batCfg> g_batCfg;

// A "_"-separated list of numbers (a monster list cell); pieces that are not numbers
// are left out.
std::vector<int64_t> batSplitIds(const std::string& text);
