// Talents and lotus, gem texts and the other-player cache, artifacts, the equipment
// collection and the sect store.
#include <algorithm>

#include "HeroEnv.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/roleTuJianMsg.h"
#include "app/gData/tbMsg/shimenMsg.h"

class TalentArtifactSectTest : public HeroEnv {
  protected:
    void setSectExp(double exp) { g_baseMsg->setOtherValue(otherDBMsgID.shimenExp, exp); }
    void setLotus(Value lev) {
        Value rec = Value::object({{"nExp", 300}, {"attAdd", Value::array({2, 1, 0})}});
        if (!lev.isNil()) rec.set("lev", lev);
        g_tianfuMsg->setQinglianTbMsg(rec);
    }
    void setOther(int64_t id, double v) { g_baseMsg->setOtherValue(id, v); }
};

TEST_F(TalentArtifactSectTest, TalentPointsResetsAndLotusCosts) {
    loginSample();  // lotus 12, talents learned 2 + 1 + 1 + 1 + 1 + 1, two tree resets done
    EXPECT_EQ(g_tianfuMsg->getTfFreeNums(), std::make_tuple(0.0, 7.0, 7.0));  // 3 + 2 x 2
    EXPECT_EQ(g_tianfuMsg->getAttFreeNums(), std::make_tuple(3.0, 3.0, 6.0));
    EXPECT_EQ(g_tianfuMsg->getAttValue(1), std::make_tuple(4.0, 2.0, 2.0));
    EXPECT_EQ(g_tianfuMsg->getTfReloadNums(), (std::pair<double, double>{2, 0}));
    for (const Value& lev : {Value(0), Value(4), Value()}) {
        setLotus(lev);
        EXPECT_EQ(std::get<2>(g_tianfuMsg->getTfFreeNums()), 3) << lev.toString();
        EXPECT_EQ(std::get<2>(g_tianfuMsg->getAttFreeNums()), 0);
        EXPECT_EQ(g_tianfuMsg->getTfReloadNums().first, 0);
        // A talent reset is free only while the lotus has no level.
        EXPECT_EQ(g_tianfuMsg->mathReloadTfNeedZs(), lev.asNumber(0) == 4 ? 1400 : 0);
    }
    // Tree reset: 200 + 100 per reset done, never above 1000.
    for (const auto& [done, cost] : std::vector<std::pair<double, double>>{
             {0, 200}, {3, 500}, {8, 1000}, {9, 1000}, {20, 1000}}) {
        setOther(otherDBMsgID.reloadTreeNums, done);
        EXPECT_EQ(g_tianfuMsg->getTfTreeReloadCost(), cost) << done;
    }
    // Next lotus level: the row above the level, 240 for 239 and for 240; VIP privilege 2
    // (2 at VIP level 2) cuts the growth need.
    setLotus(12);
    EXPECT_EQ(g_tianfuMsg->mathReloadTfNeedZs(), 2200);
    EXPECT_EQ(g_tianfuMsg->mathNeedCose(), std::make_tuple(1300.0, 6500.0, 300.0));
    setLotus(239);
    EXPECT_EQ(g_tianfuMsg->mathNeedCose(), std::make_tuple(24000.0, 120000.0, 300.0));
    setLotus(240);
    EXPECT_EQ(std::get<0>(g_tianfuMsg->mathNeedCose()), 24000);
    g_baseConTrol->setBaseMsg(g_resCfgId.jifen, 50);
    EXPECT_DOUBLE_EQ(std::get<0>(g_tianfuMsg->mathNeedCose()), 24000 * (1 - 2.0 / 100));
    // Free level-up: lotus 50 or below with welfare pack 3.
    recordMethod(ports::g_taskConTrol.getAchivementFinishNum, "g_taskConTrol.getAchivementFinishNum", 1.0);
    setLotus(50);
    EXPECT_TRUE(g_tianfuMsg->mathQLFress());
    setLotus(51);
    EXPECT_FALSE(g_tianfuMsg->mathQLFress());
    EXPECT_EQ(callArgs.front(), (std::vector<Value>{g_TaskStatisticsType.Achivement_FLLB, 3}));
}

TEST_F(TalentArtifactSectTest, TalentValuesOverTheTree) {
    loginSample();
    EXPECT_EQ(g_tianfuMsg->getTianfuOpenValue(5), (std::pair<double, int64_t>{10, 2}));
    EXPECT_EQ(g_tianfuMsg->getTianfuOpenValue(7), (std::pair<double, int64_t>{0, 0}));
    EXPECT_EQ(g_tianfuMsg->getValuetianfu(5, 0), 0);
    // Talent 19 in two slots at level 2: levels, whatever its values (-1 in the table).
    g_tianfuMsg->setTianfuTbMsg(Value::object({{"id", 13}, {"cfgID", 19}, {"lev", 2}}));
    g_tianfuMsg->setTianfuTbMsg(Value::object({{"id", 41}, {"cfgID", 19}, {"lev", 2}}));
    EXPECT_EQ(g_tianfuMsg->getTianfuOpenValue(19), (std::pair<double, int64_t>{4, 4}));
    g_tianfuMsg->setTianfuTbMsgAll(Value());  // nothing for none
    EXPECT_EQ(g_tianfuMsg->getTianfuTbMsg().tbl()->size(), 7u);
}

TEST_F(TalentArtifactSectTest, GemTextAndOtherPlayerCache) {
    EXPECT_EQ(g_playerMsg->mathFWValueStr(81000001), "攻击+15");
    setSectExp(2100);  // sect skill 19: gems + 10 %
    EXPECT_EQ(g_playerMsg->mathFWValue(81000001), (std::pair<double, double>{16.5, 1.5}));
    EXPECT_EQ(g_playerMsg->mathFWValueStr(81000001), "攻击+16.5");
    EXPECT_EQ(g_playerMsg->mathFWValueStr(81000003), "暴击+2.7%");  // 2.75 floors to 2.7

    const Value init = wire("response_getInitMsg", Value::object({
        {"status", 10},
        {"szerror", "对手"},
        {"tbResValue", Value::array({Value::object({{"id", 11000005}, {"number", 77}})})},
        {"thOtherMsg", Value::array({Value::object({{"id", 25}, {"value", 9}})})},
    }));
    deliver("response_getInitMsg", init);
    EXPECT_EQ(g_playerMsg->otherVipJifen, 77);
    EXPECT_EQ(g_playerMsg->otherNickname, "对手");
    EXPECT_EQ(g_playerMsg->otherValues.get({25, "value"}), Value(9));
    g_playerMsg->saveGetUserIDMsg4(Value::object({{"tbEquInfo", Value::object({{5, Value::object({{"id", 5}})}})}}));
    g_playerMsg->saveGetUserIDMsg4(Value::object({{"nType", 1000}}));
    EXPECT_FALSE(g_playerMsg->otherEquInfo.get(5).isNil());
    g_playerMsg->saveGetUserIDMsg6(Value::object({{"roleSkillInfo", Value::object({{1, Value::object({{"id", 1}})}})}}));
    EXPECT_EQ(g_playerMsg->otherRoleSkillInfo.tbl()->size(), 1u);
    g_playerMsg->saveGetUserIDMsg6(Value::object({{"nType", 1000}}));  // an achievement answer
    EXPECT_EQ(g_playerMsg->otherRoleSkillInfo.tbl()->size(), 0u);
}

TEST_F(TalentArtifactSectTest, ArtifactSlotsAndBonuses) {
    const std::vector<std::pair<double, std::vector<int64_t>>> cases = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}}, {5, {5, 0, 0, 0, 0, 0, 0, 0}},
        {6, {5, 1, 0, 0, 0, 0, 0, 0}}, {7, {5, 2, 0, 0, 0, 0, 0, 0}},
        {10, {5, 5, 0, 0, 0, 0, 0, 0}}, {40, {5, 5, 5, 5, 5, 5, 5, 5}}};
    for (const auto& [lev, slots] : cases) {
        g_shenqiMsg->setshenqi(Value::object({{"id", 1}, {"SqLev", lev}}));
        for (int64_t s = 1; s <= 8; ++s)
            EXPECT_EQ(g_shenqiMsg->mathTbTfLev(1, s), slots[s - 1]) << lev << " slot " << s;
    }
    EXPECT_EQ(g_shenqiMsg->mathTbTfLev(3, 1), 0);  // no record
    g_shenqiMsg->setshenqi(Value::object({{"id", 1}, {"SqLev", 12}}));
    EXPECT_EQ(g_shenqiMsg->mathTbTfValue(90000001, 2, 90000001), 10);  // value2 2 x 5
    EXPECT_EQ(g_shenqiMsg->mathTbTfValue(90000001, 2, 90000002), 0);
    Value unit = Value::object({{"sqLev", Value::object({{90000001, 7}})}});
    recorded.add(ports::g_batTbMsgPK.getBatInfo.connect([&](int64_t) { return unit; }));
    EXPECT_EQ(g_shenqiMsg->mathTbTfValuePk(90000001, 2, 1, 90000001), 10);  // 7 capped at 5
    unit = Value::object({{"sqLev", Value::table()}});
    EXPECT_EQ(g_shenqiMsg->mathTbTfValuePk(90000001, 2, 1, 90000001), 0);
    g_shenqiMsg->setAllshenqi(Value());
    EXPECT_EQ(g_shenqiMsg->getshenqi().tbl()->size(), 0u);
}

TEST_F(TalentArtifactSectTest, CollectionProgressAndAffixPools) {
    EXPECT_EQ(g_TujianMsg->mathEquPro(6), 0);
    EXPECT_EQ(g_TujianMsg->mathEquSSPro(3), 0);
    EXPECT_EQ(g_TujianMsg->mathEquTaoPro(), 0);
    loginSample();
    // World: qualities 2 + 3 + 3 + 4 of six listed kinds; special 2 of 3; set 5 of the 6 open.
    EXPECT_EQ(g_TujianMsg->counts[1], 12);
    EXPECT_EQ(g_TujianMsg->counts[2], 2);
    EXPECT_EQ(g_TujianMsg->counts[3], 5);
    // floor(12 x 1000 / 36) / 100, floor(2 x 1000 / 18) / 100, floor(5 x 1000 / 36) / 100.
    EXPECT_DOUBLE_EQ(g_TujianMsg->mathEquPro(6), 3.33);
    EXPECT_DOUBLE_EQ(g_TujianMsg->mathEquSSPro(3), 1.11);
    EXPECT_DOUBLE_EQ(g_TujianMsg->mathEquTaoPro(), 1.38);
    EXPECT_EQ(g_TujianMsg->mathEquPro(0), 0);
    // A complete group: floor(36 x 1000 / 36) / 100 for six sixth-quality world pieces,
    // floor(3 x 1000 / 18) / 100 for three special pieces of three.
    Value all = Value::table();
    for (int64_t id = 61000001; id <= 61000006; ++id)
        all.set(id, Value::object({{"id", id}, {"yanse", 6}}));
    for (int64_t id : {62000001, 62000002, 62000005}) all.set(id, Value::object({{"id", id}}));
    g_TujianMsg->setTbTujianMsgAll(all);
    EXPECT_DOUBLE_EQ(g_TujianMsg->mathEquPro(6), 10);
    EXPECT_DOUBLE_EQ(g_TujianMsg->mathEquSSPro(3), 1.66);
    EXPECT_EQ(g_TujianMsg->counts[3], 0);
    // Three world kinds collected at qualities 6, 5 and 0 of twelve listed:
    // floor(11 x 1000 / 72) / 100.
    all = Value::table();
    const int64_t qualities[3] = {6, 5, 0};
    for (int64_t i = 0; i < 3; ++i)
        all.set(61000001 + i, Value::object({{"id", 61000001 + i}, {"yanse", qualities[i]}}));
    g_TujianMsg->setTbTujianMsgAll(all);
    EXPECT_DOUBLE_EQ(g_TujianMsg->mathEquPro(12), 1.52);
    // Row 5 has chance 0 on slot 3: in its impossible list only, pools in ascending id.
    auto ids = [](const Value& list) {
        std::vector<int64_t> out;
        for (int64_t i = 1; i <= list.len(); ++i) out.push_back(list.get({Value(i), Value(1)}).asInt());
        return out;
    };
    const auto possible = ids(g_TujianMsg->getDbAttMsg(3));
    const auto impossible = ids(g_TujianMsg->getDbAttNotMsg(3));
    EXPECT_EQ(std::count(possible.begin(), possible.end(), 5), 0);
    EXPECT_EQ(std::count(impossible.begin(), impossible.end(), 5), 1);
    EXPECT_TRUE(std::is_sorted(possible.begin(), possible.end()));
    EXPECT_EQ(possible.size() + impossible.size(), 26u);
    EXPECT_EQ(g_TujianMsg->getDbAttMsg(3, 1).get(1), Value(1));
    EXPECT_EQ(g_TujianMsg->getDbAttMsg(3, 1).get(2), Value(5));
}

TEST_F(TalentArtifactSectTest, SectLevelsSkillsAndBonuses) {
    struct Case {
        double exp;
        int64_t level;
        double into;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{9, 0, 9}, Case{10, 1, 0}, Case{29, 1, 19},
                          Case{30, 2, 0}, Case{2100, 20, 0}, Case{2500, 20, 400}}) {
        setSectExp(c.exp);
        EXPECT_EQ(g_shimenMsg->mathSMLev(), (std::pair<int64_t, double>{c.level, c.into})) << c.exp;
    }
    // Stage 1 spans levels 1 and 2: its skill (5) comes at level 2 and stays.
    setSectExp(10);
    EXPECT_EQ(g_shimenMsg->getSmSkillValue(1), 0);
    setSectExp(30);
    EXPECT_EQ(g_shimenMsg->getSmSkillValue(1), 5);
    EXPECT_EQ(g_shimenMsg->getSmSkillValue(2), 0);  // a later stage
    setSectExp(60);
    EXPECT_EQ(g_shimenMsg->getSmSkillValue(1), 5);
    EXPECT_EQ(g_shimenMsg->getSmSkillValue(2), 2);
    EXPECT_EQ(g_shimenMsg->getSmSkillValue(19), 0);
    EXPECT_EQ(g_shimenMsg->getSmSkillValue(42), 0);  // no such stage
    // Bonuses of levels 1 to 3, then two rows of health into one entry at level 4.
    EXPECT_EQ(g_shimenMsg->getSmAddAtt(), (std::map<int64_t, double>{{4, 5}, {5, 4}, {6, 20}}));
    setSectExp(100);
    EXPECT_EQ(g_shimenMsg->getSmAddAtt().at(6), 50);
    // The level table is walked once per change of the experience, not per call.
    const int64_t walks = g_shimenMsg->levelTableWalks();
    for (int i = 0; i < 100; ++i) g_shimenMsg->getSmSkillValue(i % 20);
    EXPECT_EQ(g_shimenMsg->levelTableWalks(), walks);
    setSectExp(150);
    g_shimenMsg->getSmSkillValue(1);
    g_shimenMsg->getSmAddAtt();
    EXPECT_EQ(g_shimenMsg->levelTableWalks(), walks + 1);
    EXPECT_EQ(g_shimenMsg->getAdsFreeNum(), 5);
}

TEST_F(TalentArtifactSectTest, SectRequirementChecks) {
    loginSample();
    auto put = [](const std::vector<std::pair<Value, Value>>& fields) {
        Value rec = Value::object({{"id", 700}, {"cfgID", 61000002}});
        for (const auto& [k, v] : fields) rec.set(k, v);
        g_zbMsg->setEuqTbMsg(rec);
    };
    struct Case {
        int64_t row;
        std::vector<std::pair<Value, Value>> fields;
        bool passes;
    };
    const Case cases[] = {
        {1, {{"yanse", 5}}, true},          {1, {{"yanse", 4}}, false},
        {4, {{"jdValue", 1}, {"zbLev", 10}}, true}, {4, {{"jdValue", 1}, {"zbLev", 9}}, false},
        {5, {{"kongNum", 2}}, true},        {5, {{"kongNum", 1}}, false},
        {2, {{"pinjie", 2}}, true},         {2, {{"pinjie", 1}}, false},
        {6, {{"qhLev", 3}}, true},          {6, {}, false},
        {7, {{"CAttType", Value::array({5, 11})}}, true}, {7, {{"CAttType", Value::array({5})}}, false},
        {8, {}, true},                      {8, {{"cfgID", 61000001}}, false},
        {9, {{"jdValue", 3}}, true},        {9, {}, false},
        {10, {{"runeMsg", Value::array({0, 81000001})}}, true}, {10, {{"runeMsg", Value::array({0, 0})}}, false},
        {11, {{"yanse", 7}}, false},
    };
    for (const auto& c : cases) {
        put(c.fields);
        EXPECT_EQ(g_shimenMsg->isRightEquItem(c.row, 700), c.passes) << "row " << c.row;
    }
    EXPECT_FALSE(g_shimenMsg->isRightEquItem(1, 999));
    EXPECT_FALSE(g_shimenMsg->isRightEquItem(99, 700));
    // Goods: the kind key; the count, and with it the grade, only when a count is given.
    EXPECT_TRUE(g_shimenMsg->isRightGoods(12, 12000101));  // not held
    EXPECT_FALSE(g_shimenMsg->isRightGoods(12, 12000027));
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 12000101}, {"number", 1}}));
    EXPECT_FALSE(g_shimenMsg->isRightGoods(12, 12000101, 2));
    EXPECT_TRUE(g_shimenMsg->isRightGoods(12, 12000101, 1));
    EXPECT_TRUE(g_shimenMsg->isRightGoods(12, 12000101, 1, 3));
    EXPECT_FALSE(g_shimenMsg->isRightGoods(12, 12000101, 1, 4));
    EXPECT_TRUE(g_shimenMsg->isRightGoods(12, 12000101, Value(), 4));
    // Runes: the last two digits of the id; the count and the level only with a count.
    EXPECT_TRUE(g_shimenMsg->isRightRune(3, 81000001));
    EXPECT_FALSE(g_shimenMsg->isRightRune(3, 81000002));
    EXPECT_TRUE(g_shimenMsg->isRightRune(3, 81000001, 3));
    EXPECT_FALSE(g_shimenMsg->isRightRune(3, 81000001, 4));
    EXPECT_FALSE(g_shimenMsg->isRightRune(3, 81000001, 2, 2));
    EXPECT_TRUE(g_shimenMsg->isRightRune(3, 81000001, Value(), 2));
}
