// Shared ids: the kind of a configuration id, the bound values, and unique ids per table.
#include <gtest/gtest.h>

#include <set>

#include "platform/module/Module.h"
#include "public/define/define.h"

namespace {

// The kind follows from the range an id lies in, with both ends included: 1001 and 4106 have one,
// 1000 and 4107 don't. Some kinds span several millions, as goods do from 12000000 to 15999999.
// Zero and negative ids have no kind.
TEST(Define, KindOfConfigurationIdAtTheBoundaries) {
    struct Case {
        double id;
        std::optional<int64_t> kind;
    };
    // Equal leading digits are not enough: 180000123 is an enemy, while 18000012, one digit
    // shorter, has no kind.
    const std::vector<Case> cases = {
        {1001, g_cfgType.touxiang},
        {4106, g_cfgType.touxiang},
        {1000, std::nullopt},
        {4107, std::nullopt},
        {11000002, g_cfgType.res},
        {12000000, g_cfgType.goods},
        {15999999, g_cfgType.goods},
        {16000000, std::nullopt},
        {22000001, g_cfgType.cailiao},
        {61000001, g_cfgType.equ},
        {62000001, g_cfgType.equss},
        {63999999, g_cfgType.equT},
        {81000001, g_cfgType.mingwen},
        {86000001, g_cfgType.pet},
        {87000001, g_cfgType.petSkill},
        {90000002, g_cfgType.hero},
        {180000123, g_cfgType.enemy},
        {18000012, std::nullopt},
        {0, std::nullopt},
        {-11000002, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(g_getTypeByCfgID(c.id), c.kind) << c.id;
}

// The same ids can be reached as struct members, by table and key name, and as one nested Value,
// and the three have to agree. An unknown table or key gives no value rather than 0, which could
// pass for an id.
TEST(Define, BoundValuesAndLookupByName) {
    EXPECT_EQ(pf::loadModule("public.define"), pf::LoadResult::Loaded);
    EXPECT_EQ(g_TaskStatisticsType.Achivement_FLLB, 22);
    EXPECT_EQ(g_TaskStatisticsType.Daily_zskGetTime, 503);
    EXPECT_EQ(g_TaskStatisticsType.Daily_doShimenRwGet, 504);
    EXPECT_EQ(g_TaskStatisticsType.Achivement_zskOpenReward, 1114);
    EXPECT_EQ(otherDBMsgID.danUser, 80);
    EXPECT_EQ(g_tbAdsReward.JJCReload, 7);
    EXPECT_EQ(g_defineId("otherDBMsgID", "zskGetTime3"), otherDBMsgID.zskGetTime3);
    EXPECT_EQ(g_defineId("tbGameConst", "adsMax4"), tbGameConst.adsMax4);
    EXPECT_EQ(g_defineId("g_LoginType", "loginTypeQQAndroid"), 10);
    EXPECT_EQ(g_defineId("otherDBMsgID", "nope"), std::nullopt);
    EXPECT_EQ(g_defineId("nope", "danUser"), std::nullopt);
    const Value all = g_defineTablesValue();
    EXPECT_EQ(all.get({"g_resCfgId", "coin"}).asInt(), 11000002);
    EXPECT_EQ(all.get({"tbGameConst", "jichengCL"}).len(), 20);
    // Single constants sit at the top level of this Value, beside the tables.
    EXPECT_EQ(all.get(Value("saodangFreeNum")).asInt(), 3);
}

// The per-level daily counters must lie at or above Daily_mathlev and the plain ones below it,
// and no two keys of a table may share an id: the server would mix their values.
TEST(Define, IdsAreUniqueAndCountersSitOnTheRightSideOfTheLevelMark) {
    for (const char* name :
         {"g_LoginType", "g_resCfgId", "g_cfgType", "g_TaskType", "otherDBMsgID", "otherStrDBMsgID",
          "tbIntegerKEy", "g_tbAdsReward", "tbRoleBaseID", "TBCountKEY"}) {
        // A new set for each table, since an id may occur again in another table.
        std::set<int64_t> seen;
        for (const auto& [key, id] : g_defineTable(name))
            EXPECT_TRUE(seen.insert(id).second) << name << "." << key;
        // An empty table would run the loop above zero times and pass unnoticed, so it counts as a
        // failure.
        EXPECT_FALSE(seen.empty()) << name;
    }
    std::set<int64_t> daily, achievement;
    for (const auto& [key, id] : g_defineTable("g_TaskStatisticsType")) {
        // A key without the Daily_ prefix is counted as an achievement, whatever its own prefix or
        // spelling. The two groups are kept apart, so only a clash within one group fails.
        auto& ids = key.substr(0, 6) == "Daily_" ? daily : achievement;
        EXPECT_TRUE(ids.insert(id).second) << key;
    }
    // The mark itself belongs to the per-level side. Daily_zskGetTime is 503, so at level 7 its
    // key is 503 * 100 + 7 = 50307.
    const int64_t mark = g_TaskStatisticsType.Daily_mathlev;
    EXPECT_LT(g_TaskStatisticsType.Daily_guajiNums, mark);
    EXPECT_LT(g_TaskStatisticsType.Daily_saodangFreeNum, mark);
    EXPECT_GE(g_TaskStatisticsType.Daily_deadHero, mark);
    EXPECT_GE(g_TaskStatisticsType.Daily_zskGetTime, mark);
    // Per-level keys (id * 100 + level) stay far below the achievement keys (type * 1000000).
    EXPECT_LT(*daily.rbegin() * 100 + 99, 1000000);
}

}  // namespace
