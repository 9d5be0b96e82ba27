/*
 * Reads the battle configuration tables into typed rows indexed by id, and resolves for each unit
 * the rows and skill answers its cfgID leads to. The column lists tie table column names to record
 * fields, and the template readers fill the records from them. Every load takes a new generation
 * number. batResolveRowsSlow compares that number with the one kept in the unit to decide whether
 * its resolved rows still hold.
 */
#include "app/control/bat/batCfg.h"

#include <cstdlib>
#include <variant>

#include "app/common/cfgMsg.h"
#include "app/control/bat/batRoleInfo.h"

std::unique_ptr<batCfg> g_batCfg;

namespace {

double num(const Value& row, const char* col) { return row.get(Value(col)).toNumber().value_or(0); }
// Cuts the fraction toward zero, so a cell of 2.9 reads as 2.
int64_t inum(const Value& row, const char* col) { return static_cast<int64_t>(num(row, col)); }
std::string text(const Value& row, const char* col) {
    const Value v = row.get(Value(col));
    return v.isNil() ? std::string() : v.toString();
}
// A caption column: a number above 0, or a text that is not a number.
bool flag(const Value& row, const char* col) {
    const Value v = row.get(Value(col));
    if (v.isNil()) return false;
    // The number test comes first so that a cell holding the text "0" counts as off; a caption
    // such as "abc" counts as on.
    if (auto n = v.toNumber()) return *n > 0;
    return !v.toString().empty();
}

// Calls fn(id, row) for every row of a table with a numeric key.
template <class Fn>
void eachRow(const char* table, Fn fn) {
    // A missing table yields no rows and no error, and entries with a non-numeric key or a
    // non-table value are skipped.
    const Value t = getCfgMsg(Value(table));
    if (!t.isTable()) return;
    t.tbl()->forEach([&](const Value& key, const Value& row) {
        if (auto id = key.toNumber(); id && row.isTable()) fn(static_cast<int64_t>(*id), row);
    });
}

// A cell read by the type of the field it goes to: numbers (0 when missing), texts
// (empty when missing), caption flags.
void readCell(const Value& row, const char* col, int64_t& out) { out = inum(row, col); }
// The overloads are chosen by the type of the target field, so changing a field's type in a record
// also changes how its cell is read.
void readCell(const Value& row, const char* col, double& out) { out = num(row, col); }
void readCell(const Value& row, const char* col, std::string& out) { out = text(row, col); }
void readCell(const Value& row, const char* col, bool& out) { out = flag(row, col); }

// The numbered columns <prefix>1 .. <prefix>N-1 into out[1] .. out[N-1].
template <class T, size_t N>
void readNumbered(const Value& row, const std::string& prefix, std::array<T, N>& out) {
    // Element 0 is left untouched so that the index equals the column's number: "att3" lands in
    // out[3]. The array must be one longer than the number of columns.
    for (size_t i = 1; i < N; ++i) readCell(row, (prefix + std::to_string(i)).c_str(), out[i]);
}

// One column of a row record: its name in the table and the field it fills.
template <class Row>
struct Column {
    // The variant takes the field's type from the member pointer. A field of a type outside these
    // four does not compile, and a new one also needs a readCell overload.
    const char* name;
    std::variant<int64_t Row::*, double Row::*, std::string Row::*, bool Row::*> field;
};

// Indexes every row of a table by id: the listed columns, then what `rest` reads besides.
template <class Row, size_t N, class Index, class Rest>
void readTable(const char* table, const Column<Row> (&columns)[N], Index& index, Rest rest) {
    eachRow(table, [&](int64_t id, const Value& row) {
        // Each record starts fresh, and `rest` runs after the listed columns, so it can overwrite
        // what they set. Fields that neither reads keep the record's defaults.
        Row r;
        for (const Column<Row>& c : columns)
            std::visit([&](auto field) { readCell(row, c.name, r.*field); }, c.field);
        rest(row, r);
        index[id] = std::move(r);
    });
}
template <class Row, size_t N, class Index>
void readTable(const char* table, const Column<Row> (&columns)[N], Index& index) {
    readTable(table, columns, index, [](const Value&, Row&) {});
}

// Floor number -> monster list of each `enemyID<floor>` column of a map row.
void readEnemyLists(const Value& row, batMapRow& m) {
    // The floors are found by walking the row's columns, because their numbers are not known
    // beforehand.
    row.tbl()->forEach([&](const Value& col, const Value& cell) {
        if (!col.isString()) return;
        const std::string& c = col.asString();
        // The bare name "enemyID" has no floor number and is passed over. "enemyID12" gives floor
        // 12, while "enemyID3x" is dropped below because the number does not reach the end of the
        // name.
        if (c.size() <= 7 || c.compare(0, 7, "enemyID") != 0) return;
        char* stop = nullptr;
        const long floor = std::strtol(c.c_str() + 7, &stop, 10);
        if (!stop || *stop != '\0') return;
        m.enemyID[floor] = batSplitIds(cell.isNil() ? std::string() : cell.toString());
    });
}

using Map = batMapRow;
using Enemy = batEnemyRow;
using EnemySkill = batEnemySkillRow;
using Role = batRoleRow;
using RoleSkill = batRoleSkillRow;
using PetSkill = batPetSkillRow;
using Att = batAttRow;

// The columns of each record besides its numbered ones.
const Column<Map> kMapColumns[] = {{"cengNum", &Map::cengNum}, {"name", &Map::name}};
const Column<Enemy> kEnemyColumns[] = {
    {"skillID", &Enemy::skillID}, {"kangxing", &Enemy::kangxing}, {"name", &Enemy::name}};
// The first text of each pair is the key looked up in the table and has to match its spelling, as
// in Piaozi; the field's name is free to differ.
const Column<EnemySkill> kEnemySkillColumns[] = {
    {"name", &EnemySkill::name}, {"skillType", &EnemySkill::skillType},
    {"statuaType", &EnemySkill::statuaType}, {"value", &EnemySkill::value},
    {"attckObjType", &EnemySkill::attckObjType}, {"attckNum", &EnemySkill::attckNum},
    {"anima", &EnemySkill::anima}, {"dpsHurt", &EnemySkill::dpsHurt}, {"bufID", &EnemySkill::bufID},
    {"isRandom", &EnemySkill::isRandom}, {"Piaozi", &EnemySkill::piaozi},
    {"attID", &EnemySkill::attID}};
const Column<Role> kRoleColumns[] = {
    {"zuanzhi1", &Role::zuanzhi1}, {"zuanzhi2", &Role::zuanzhi2}, {"name", &Role::name}};
const Column<RoleSkill> kRoleSkillColumns[] = {
    {"name", &RoleSkill::name}, {"nameJian", &RoleSkill::nameJian},
    {"nTypeStr", &RoleSkill::nTypeStr}, {"statuaType", &RoleSkill::statuaType},
    {"isRation", &RoleSkill::isRation}, {"bDikang", &RoleSkill::bDikang},
    {"Piaozi", &RoleSkill::piaozi}, {"attID", &RoleSkill::attID},
    {"attHurtID", &RoleSkill::attHurtID}, {"rationBuf", &RoleSkill::rationBuf},
    {"rationBufID", &RoleSkill::rationBufID}, {"effctSkill", &RoleSkill::effctSkill},
    {"attckObjType", &RoleSkill::attckObjType}, {"attckNum", &RoleSkill::attckNum},
    {"playerType", &RoleSkill::playerType}, {"baseValue", &RoleSkill::baseValue},
    {"addValue", &RoleSkill::addValue}, {"maxCount", &RoleSkill::maxCount}};
const Column<PetSkill> kPetSkillColumns[] = {
    {"name", &PetSkill::name}, {"nType", &PetSkill::nType},
    {"nControlType", &PetSkill::nControlType}, {"openRation", &PetSkill::openRation},
    {"skillBuf", &PetSkill::skillBuf}, {"baseValue1", &PetSkill::baseValue1},
    {"attID1", &PetSkill::attID1}};
const Column<Att> kAttColumns[] = {{"name", &Att::name}, {"maxCount", &Att::maxCount}};

}  // namespace

// Splits an underscore-separated id list, keeping order and duplicates. Empty pieces and pieces
// that are not wholly a number are dropped: "101_102__x5" gives 101 and 102.
std::vector<int64_t> batSplitIds(const std::string& text) {
    std::vector<int64_t> out;
    size_t start = 0;
    // The bound includes text.size() so that a text ending in "_" still has its last, empty piece
    // looked at; the next start lies past the end and stops the loop.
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

void batCfg::load() const {
    // The counter is shared by all batCfg objects, so no two loads get the same generation, even
    // when a new object takes the address of an old one.
    static uint64_t loads = 0;
    generation_ = ++loads;
    loaded_ = true;
    // Everything is emptied first, so rows that are gone from the tables do not linger. This also
    // destroys the old records, and pointers to them must not be used after a load.
    petKindsByControl_.clear();
    maps_.clear();
    enemies_.clear();
    enemySkills_.clear();
    roles_.clear();
    roleSkills_.clear();
    atts_.clear();
    petSkills_.clear();
    effectStart_.clear();
    readTable("map_D", kMapColumns, maps_, [](const Value& row, batMapRow& m) {
        readNumbered(row, "att", m.att);
        readEnemyLists(row, m);
    });
    readTable("enemy_D", kEnemyColumns, enemies_,
              [](const Value& row, batEnemyRow& e) { readNumbered(row, "att", e.att); });
    readTable("enemySkill_D", kEnemySkillColumns, enemySkills_);
    readTable("role_D", kRoleColumns, roles_,
              [](const Value& row, batRoleRow& r) { readNumbered(row, "skill", r.skill); });
    readTable("roleSkill_D", kRoleSkillColumns, roleSkills_);
    readTable("petSkill_D", kPetSkillColumns, petSkills_);
    // Derived from petSkills_, so it has to come after that table is read. Each row adds its nType
    // under its nControlType, repeated kinds included.
    for (const auto& [id, row] : petSkills_) petKindsByControl_[row.nControlType].push_back(row.nType);
    // A direct lookup for the small control types. Types that are negative or past the array's end
    // get no mask here and are found only in petKindsByControl_.
    petKindMaskSmall_ = {};
    for (const auto& [ctype, kinds] : petKindsByControl_)
        if (ctype >= 0 && ctype < static_cast<int64_t>(petKindMaskSmall_.size()))
            petKindMaskSmall_[static_cast<size_t>(ctype)] = petKindMask(kinds);
    eachRow("animaEffct_D", [&](int64_t id, const Value& row) { effectStart_[id] = inum(row, "startType"); });
    readTable("att_D", kAttColumns, atts_);
}

// The unit's resolved rows (read again when its cfgID changed or the configuration was
// loaded again since).
const batUnitCache& batResolveRowsSlow(const batRoleInfo& r) {
    // Stands in while g_batCfg is null, so the code below needs no null checks. Being static, it
    // keeps one address, which the cfg comparison relies on.
    static const batCfg empty;
    const batCfg& c = g_batCfg ? *g_batCfg : empty;
    batUnitCache& u = r.rows;
    const uint64_t gen = c.generation();
    // The row pointers depend on the configuration, its generation and the cfgID, but the answers
    // at the end also depend on the unit's id. Rows resolved under another id are therefore
    // returned without renewing the key.
    if (u.cfg == &c && u.generation == gen && u.cfgID == r.cfgID()) {
        // Read for this cfgID already (the id written again, the same value): current again
        // where they were read for this unit.
        if (u.askUnit == r.id) u.key = batUnitCache::keyOf(gen, r.id);
        return u;
    }
    // When only the cfgID changed, the pet's rows are still valid and are carried over. After a
    // new load or with another batCfg they are not, and the pet fields start from their defaults.
    const bool keepPet = u.cfg == &c && u.generation == gen;
    batUnitCache fresh;
    if (keepPet) {
        fresh.petSkillsSet = u.petSkillsSet;
        fresh.petID = u.petID;
        fresh.petSkillIds = u.petSkillIds;
        fresh.petSkillRows = u.petSkillRows;
        fresh.petKinds = u.petKinds;
        fresh.petRowMissing = u.petRowMissing;
    }
    fresh.cfg = &c;
    fresh.generation = gen;
    fresh.cfgID = r.cfgID();
    fresh.role = c.role(r.cfgID());
    if (fresh.role)
        for (int slot = 1; slot <= 4; ++slot) {
            // Records which slots answer each trigger, one bit per slot. A skill with statuaType 2
            // in slot 3 sets bit 3 (value 8) in slotsOf[2] and bit 2 (value 4) in slotTriggers.
            // The range check guards both the array index and the shift.
            const batRoleSkillRow* row = c.roleSkill(fresh.role->skill[static_cast<size_t>(slot)]);
            fresh.rows[static_cast<size_t>(slot)] = row;
            if (row && row->statuaType >= 0 && row->statuaType < batUnitCache::kTriggers) {
                fresh.slotsOf[static_cast<size_t>(row->statuaType)] |= static_cast<uint8_t>(1u << slot);
                fresh.slotTriggers |= 1u << row->statuaType;
            }
        }
    fresh.enemySkillId = c.enemySkillId(r.cfgID());
    // An id of 0 or less means no monster skill. Without a row, or with a statuaType out of range,
    // enemyTriggers is not set from a skill.
    fresh.enemySkill = fresh.enemySkillId > 0 ? c.enemySkill(fresh.enemySkillId) : nullptr;
    if (fresh.enemySkill && fresh.enemySkill->statuaType >= 0 &&
        fresh.enemySkill->statuaType < batUnitCache::kTriggers)
        fresh.enemyTriggers = 1u << fresh.enemySkill->statuaType;
    // The engine's own answers (batSkillEngine): a pet answers no point of its own and owns
    // no skill; a monster its skill row's point and skill id; every other unit its slots'.
    constexpr uint32_t kOwnPoints = ((1u << batUnitCache::kTriggers) - 1) & ~(1u << 7 | 1u << 8 | 1u << 9 | 1u << 10 | 1u << 11);
    // Both stamps name the unit the following answers are made for; the key joins its id with the
    // generation.
    fresh.askUnit = r.id;
    fresh.key = batUnitCache::keyOf(gen, r.id);
    if (batIsPet(r.id)) {
        // A set bit marks a trigger the unit has no answer to. Bits 7 to 11 are left out of
        // kOwnPoints, so they are not marked quiet for any kind of unit.
        fresh.quietTriggers = kOwnPoints;
    } else if (batIsEnemy(r.id)) {
        // A monster whose skill has statuaType 3 is quiet at every own point except bit 3.
        fresh.quietTriggers = kOwnPoints & ~fresh.enemyTriggers;
        fresh.mayOwn[0] = fresh.enemySkillId;
    } else {
        fresh.quietTriggers = kOwnPoints & ~fresh.slotTriggers;
        if (fresh.role)
            for (int slot = 1; slot <= 4; ++slot) {
                // Slots 1 to 4 go to mayOwn[0] to mayOwn[3]. The id is kept even when its skill
                // row is missing, and such a slot also gets its ownsPlain bit. With a row, the bit
                // needs isRation below 1 and bDikang other than 2.
                fresh.mayOwn[static_cast<size_t>(slot - 1)] = fresh.role->skill[static_cast<size_t>(slot)];
                const batRoleSkillRow* row = fresh.rows[static_cast<size_t>(slot)];
                if (!row || (row->isRation < 1 && row->bDikang != 2))
                    fresh.ownsPlain = static_cast<uint8_t>(fresh.ownsPlain | 1u << slot);
            }
    }
    // Folds the ids into one bit set for a quick refusal: an id whose bit is absent is not in
    // mayOwn, while a present bit still needs the ids compared.
    fresh.mayOwnBits = 0;
    for (int64_t id : fresh.mayOwn) fresh.mayOwnBits |= batUnitCache::ownBit(id);
    // The finished copy replaces the cache in one step, so nothing resolved for the earlier cfgID
    // is left, apart from the pet fields kept on purpose.
    u = fresh;
    return u;
}
