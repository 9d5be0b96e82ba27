#include "app/control/bat/batCfg.h"

#include <cstdlib>

#include "app/common/cfgMsg.h"

std::unique_ptr<batCfg> g_batCfg;

namespace {

double num(const Value& row, const char* col) { return row.get(Value(col)).toNumber().value_or(0); }
int64_t inum(const Value& row, const char* col) { return static_cast<int64_t>(num(row, col)); }
std::string text(const Value& row, const char* col) {
    const Value v = row.get(Value(col));
    return v.isNil() ? std::string() : v.toString();
}

// Calls fn(id, row) for every row of a table with a numeric key.
template <class Fn>
void eachRow(const char* table, Fn fn) {
    const Value t = getCfgMsg(Value(table));
    if (!t.isTable()) return;
    t.tbl()->forEach([&](const Value& key, const Value& row) {
        if (auto id = key.toNumber(); id && row.isTable()) fn(static_cast<int64_t>(*id), row);
    });
}

void readAtt(const Value& row, std::array<double, 11>& att) {
    for (int i = 1; i <= 10; ++i) att[i] = num(row, ("att" + std::to_string(i)).c_str());
}

}  // namespace

std::vector<int64_t> batSplitIds(const std::string& text) {
    std::vector<int64_t> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('_', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (!piece.empty()) {
            char* stop = nullptr;
            const double v = std::strtod(piece.c_str(), &stop);
            if (stop && *stop == '\0') out.push_back(static_cast<int64_t>(v));
        }
        start = end + 1;
    }
    return out;
}

void batCfg::load() {
    maps_.clear();
    enemies_.clear();
    enemySkills_.clear();
    roles_.clear();
    roleSkills_.clear();
    atts_.clear();
    eachRow("map_D", [&](int64_t id, const Value& row) {
        batMapRow m;
        m.cengNum = inum(row, "cengNum");
        readAtt(row, m.att);
        m.name = text(row, "name");
        row.tbl()->forEach([&](const Value& col, const Value& cell) {
            if (!col.isString()) return;
            const std::string& c = col.asString();
            if (c.size() <= 7 || c.compare(0, 7, "enemyID") != 0) return;
            char* stop = nullptr;
            const long floor = std::strtol(c.c_str() + 7, &stop, 10);
            if (!stop || *stop != '\0') return;
            m.enemyID[floor] = batSplitIds(cell.isNil() ? std::string() : cell.toString());
        });
        maps_[id] = std::move(m);
    });
    eachRow("enemy_D", [&](int64_t id, const Value& row) {
        batEnemyRow e;
        e.skillID = inum(row, "skillID");
        e.kangxing = num(row, "kangxing");
        readAtt(row, e.att);
        e.name = text(row, "name");
        enemies_[id] = std::move(e);
    });
    eachRow("enemySkill_D", [&](int64_t id, const Value& row) {
        batEnemySkillRow s;
        s.skillType = inum(row, "skillType");
        s.statuaType = inum(row, "statuaType");
        s.value = num(row, "value");
        s.attckObjType = inum(row, "attckObjType");
        s.attID = inum(row, "attID");
        s.name = text(row, "name");
        enemySkills_[id] = std::move(s);
    });
    eachRow("role_D", [&](int64_t id, const Value& row) {
        batRoleRow r;
        for (int i = 1; i <= 4; ++i) r.skill[i] = inum(row, ("skill" + std::to_string(i)).c_str());
        r.name = text(row, "name");
        roles_[id] = std::move(r);
    });
    eachRow("roleSkill_D", [&](int64_t id, const Value& row) {
        batRoleSkillRow s;
        s.name = text(row, "name");
        s.nameJian = text(row, "nameJian");
        s.nTypeStr = text(row, "nTypeStr");
        s.attckObjType = inum(row, "attckObjType");
        roleSkills_[id] = std::move(s);
    });
    eachRow("att_D", [&](int64_t id, const Value& row) {
        atts_[id] = batAttRow{text(row, "name"), inum(row, "maxCount")};
    });
}
