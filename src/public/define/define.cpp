/*
 * Gathers the id lists that the define macros expand to into one static list of named tables, and
 * answers lookups from it. g_defineTable finds a list by name, g_defineId searches that list for a
 * key, and g_defineTablesValue copies all of it into nested Value tables along with a few extra
 * constants. g_getTypeByCfgID stands apart: it works out a type from the number alone.
 */
#include "public/define/define.h"

#include <cmath>
#include <string>

#include "platform/module/Module.h"

namespace {

using IdList = std::vector<std::pair<std::string_view, int64_t>>;

// Names are views, so the text behind them must outlive the static list; the string literals used
// below do.
struct NamedTable {
    std::string_view name;
    IdList ids;
};

const std::vector<NamedTable>& allTables() {
    // Built once, on the first call, and never changed after, so references into it stay good for
    // later callers.
    static const std::vector<NamedTable> tables = {
        {"g_LoginType", {GAME_LOGIN_TYPES(GAME_DEFINE_PAIR)}},
        {"g_resCfgId", {GAME_RES_CFG_IDS(GAME_DEFINE_PAIR)}},
        {"g_cfgType", {GAME_CFG_TYPES(GAME_DEFINE_PAIR)}},
        {"g_TaskType", {GAME_TASK_TYPES(GAME_DEFINE_PAIR)}},
        {"g_TaskStatisticsType", {GAME_TASK_STATISTICS_TYPES(GAME_DEFINE_PAIR)}},
        {"otherDBMsgID", {GAME_OTHER_DB_MSG_IDS(GAME_DEFINE_PAIR)}},
        {"otherStrDBMsgID", {GAME_OTHER_STR_DB_MSG_IDS(GAME_DEFINE_PAIR)}},
        {"tbIntegerKEy", {GAME_INTEGER_KEYS(GAME_DEFINE_PAIR)}},
        {"g_tbAdsReward", {GAME_ADS_REWARDS(GAME_DEFINE_PAIR)}},
        {"tbRoleBaseID", {GAME_ROLE_BASE_IDS(GAME_DEFINE_PAIR)}},
        {"TBCountKEY", {GAME_COUNT_KEYS(GAME_DEFINE_PAIR)}},
        {"tbGameConst", {GAME_CONST_NUMBERS(GAME_DEFINE_PAIR)}},
        {"g_errorKind", {GAME_ERROR_KINDS(GAME_DEFINE_PAIR)}},
        {"g_errorNumber", {GAME_ERROR_NUMBERS(GAME_DEFINE_PAIR)}},
        {"g_msgStringStatus", {GAME_MSG_STRING_STATUSES(GAME_DEFINE_PAIR)}},
        {"G_heroAttMsg", {GAME_HERO_ATT_IDS(GAME_DEFINE_PAIR)}},
    };
    return tables;
}

}  // namespace

std::optional<int64_t> g_getTypeByCfgID(double cfgId) {
    // Beyond 2^53 a number is no id (and its prefix no integer the switch may take).
    if (!std::isfinite(cfgId) || std::fabs(cfgId) > 9007199254740992.0) return std::nullopt;
    // Must come before the prefix test: these short ids all have prefix 0, which the switch would
    // turn into nothing.
    if (cfgId >= 1001 && cfgId <= 4106) return g_cfgType.touxiang;
    // The millions part selects the type: 12345678 gives 12, so goods, and 180000001 gives 180, so
    // enemy.
    const double prefix = std::floor(cfgId / 1000000.0);
    switch (static_cast<int64_t>(prefix)) {
        case 11:
            return g_cfgType.res;
        case 12:
        case 13:
        case 14:
        case 15:
            return g_cfgType.goods;
        case 22:
            return g_cfgType.cailiao;
        case 61:
            return g_cfgType.equ;
        case 62:
            return g_cfgType.equss;
        case 63:
            return g_cfgType.equT;
        case 81:
            return g_cfgType.mingwen;
        case 86:
            return g_cfgType.pet;
        case 87:
            return g_cfgType.petSkill;
        case 90:
            return g_cfgType.hero;
        case 180:
            return g_cfgType.enemy;
        default:
            return std::nullopt;
    }
}

const std::vector<std::pair<std::string_view, int64_t>>& g_defineTable(std::string_view tableName) {
    // Static because the function returns a reference; an unknown table name gives this empty
    // list.
    static const IdList kNone;
    for (const auto& t : allTables())
        if (t.name == tableName) return t.ids;
    return kNone;
}

// An unknown table and an unknown key both give nullopt, so an id of 0 remains distinct from a
// miss.
std::optional<int64_t> g_defineId(std::string_view tableName, std::string_view key) {
    for (const auto& [k, id] : g_defineTable(tableName))
        if (k == key) return id;
    return std::nullopt;
}

// Each call builds new tables, so a caller may change the result without touching the static
// lists.
Value g_defineTablesValue() {
    Value all = Value::table();
    for (const auto& t : allTables()) {
        Value tbl = Value::table();
        for (const auto& [k, id] : t.ids) tbl.set(Value(k), Value(id));
        all.set(Value(t.name), tbl);
    }
    // This shares the table already held in all, so the sets below show up there without storing
    // it again.
    Value consts = all.get(Value("tbGameConst"));
    Value ration = Value::table();
    // Keys start at 0, outside the 1-based sequence: three ratios take keys 0 to 2, and len()
    // gives 2.
    for (size_t q = 0; q < tbGameConst.jichengRation.size(); ++q)
        ration.set(Value(static_cast<int64_t>(q)), Value(tbGameConst.jichengRation[q]));
    consts.set(Value("jichengRation"), ration);
    // Unlike the ratios, these rows sit at 1..n, each an array with goods at 1 and count at 2.
    Value rows = Value::table();
    for (const auto& [goods, count] : tbGameConst.jichengCL)
        rows.push(Value::array({Value(goods), Value(count)}));
    consts.set(Value("jichengCL"), rows);
    all.set(Value("saodangFreeNum"), Value(saodangFreeNum));
    return all;
}

// The shared definitions are constants: loading the module (once, by the entry script) only
// makes them known to the load list.
PF_REGISTER_MODULE("public.define", [] {});
