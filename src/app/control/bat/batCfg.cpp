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
// A caption column: a number above 0, or a text that is not a number.
bool flag(const Value& row, const char* col) {
    const Value v = row.get(Value(col));
    if (v.isNil()) return false;
    if (auto n = v.toNumber()) return *n > 0;
    return !v.toString().empty();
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
    petSkills_.clear();
    effectStart_.clear();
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
        batEnemySkillRow r;
        r.name = text(row, "name");
        r.skillType = inum(row, "skillType");
        r.statuaType = inum(row, "statuaType");
        r.value = num(row, "value");
        r.attckObjType = inum(row, "attckObjType");
        r.attckNum = inum(row, "attckNum");
        r.anima = inum(row, "anima");
        r.dpsHurt = num(row, "dpsHurt");
        r.bufID = inum(row, "bufID");
        r.isRandom = inum(row, "isRandom");
        r.piaozi = flag(row, "Piaozi");
        r.attID = inum(row, "attID");
        enemySkills_[id] = std::move(r);
    });
    eachRow("role_D", [&](int64_t id, const Value& row) {
        batRoleRow r;
        for (int i = 1; i <= 4; ++i) r.skill[static_cast<size_t>(i)] = inum(row, ("skill" + std::to_string(i)).c_str());
        r.zuanzhi1 = inum(row, "zuanzhi1");
        r.zuanzhi2 = inum(row, "zuanzhi2");
        r.name = text(row, "name");
        roles_[id] = std::move(r);
    });
    eachRow("roleSkill_D", [&](int64_t id, const Value& row) {
        batRoleSkillRow r;
        r.name = text(row, "name");
        r.nameJian = text(row, "nameJian");
        r.nTypeStr = text(row, "nTypeStr");
        r.statuaType = inum(row, "statuaType");
        r.isRation = inum(row, "isRation");
        r.bDikang = inum(row, "bDikang");
        r.piaozi = flag(row, "Piaozi");
        r.attID = inum(row, "attID");
        r.attHurtID = inum(row, "attHurtID");
        r.rationBuf = num(row, "rationBuf");
        r.rationBufID = inum(row, "rationBufID");
        r.effctSkill = inum(row, "effctSkill");
        r.attckObjType = inum(row, "attckObjType");
        r.attckNum = inum(row, "attckNum");
        r.playerType = inum(row, "playerType");
        r.baseValue = num(row, "baseValue");
        r.addValue = num(row, "addValue");
        r.maxCount = inum(row, "maxCount");
        roleSkills_[id] = std::move(r);
    });
    eachRow("petSkill_D", [&](int64_t id, const Value& row) {
        batPetSkillRow r;
        r.name = text(row, "name");
        r.nType = inum(row, "nType");
        r.nControlType = inum(row, "nControlType");
        r.openRation = num(row, "openRation");
        r.skillBuf = inum(row, "skillBuf");
        r.baseValue1 = num(row, "baseValue1");
        r.attID1 = inum(row, "attID1");
        petSkills_[id] = std::move(r);
    });
    eachRow("animaEffct_D", [&](int64_t id, const Value& row) { effectStart_[id] = inum(row, "startType"); });
    eachRow("att_D", [&](int64_t id, const Value& row) {
        atts_[id] = batAttRow{text(row, "name"), inum(row, "maxCount")};
    });
}
