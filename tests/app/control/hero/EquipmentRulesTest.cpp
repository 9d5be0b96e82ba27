// Equipment rules and sort orders: appraisal effects, the floor chain, sockets, set pieces
// and tiers, wear level, free materials, recipes, values before a drop; the four equipment
// orders.
#include "HeroEnv.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/JdInfoMsg.h"

namespace {
// An equipment record with the given fields over plain defaults (slot 1 world item).
Value item(int64_t id, std::initializer_list<std::pair<Value, Value>> fields) {
    Value rec = Value::object({{"id", id},
                               {"cfgID", 61000001},
                               {"mainAttValue", Value::array({0, 0})},
                               {"CAttNums", 0}});
    for (const auto& [k, v] : fields) rec.set(k, v);
    return rec;
}
}  // namespace

class EquipmentRulesTest : public HeroEnv {
  protected:
    void put(const Value& rec) { g_zbMsg->setEuqTbMsg(rec); }
    double mainAtt(const Value& rec, int64_t idx) {
        put(rec);
        return g_zbContorl->getEquMainAtt(rec.get("id"), idx);
    }
    double sub(const Value& rec, int64_t idx) {
        put(rec);
        return g_zbContorl->getEquCAtt(rec.get("id"), idx);
    }
    void setSectExp(double exp) { g_baseMsg->setOtherValue(otherDBMsgID.shimenExp, exp); }
};

TEST_F(EquipmentRulesTest, AppraisalEffects) {
    const Value six = Value::array({10, 20, 30, 40, 50, 60});
    const Value sixTypes = Value::array({11, 12, 13, 14, 19, 22});
    auto subs = [&](int64_t jd, std::initializer_list<std::pair<Value, Value>> more = {}) {
        Value rec = item(1, {{"jdValue", jd}, {"CAttType", sixTypes}, {"CAttValue", six},
                             {"CAttNums", 6}});
        for (const auto& [k, v] : more) rec.set(k, v);
        return rec;
    };
    const Value mains = Value::array({10.5, 21});
    // Main attributes.
    EXPECT_EQ(mainAtt(item(1, {{"jdValue", 1}, {"mainAttValue", mains}}), 1), 13);  // 13.65
    EXPECT_EQ(mainAtt(item(1, {{"jdValue", 1}, {"mainAttValue", mains}}), 2), 27);
    EXPECT_EQ(mainAtt(item(1, {{"jdValue", 2}, {"mainAttValue", mains}}), 2), 31);
    EXPECT_EQ(mainAtt(item(1, {{"jdValue", 2}, {"mainAttValue", mains}}), 1), 1);
    EXPECT_EQ(mainAtt(item(1, {{"jdValue", 2}, {"jdResult", 1}, {"mainAttValue", mains}}), 1), 15);
    EXPECT_EQ(mainAtt(item(1, {{"jdValue", 10}, {"mainAttValue", mains}}), 1), 1);
    EXPECT_EQ(mainAtt(item(1, {{"jdValue", 10}, {"mainAttValue", mains}}), 2), 21);
    EXPECT_EQ(mainAtt(item(1, {{"jdValue", 11}, {"mainAttValue", mains}}), 2), 1);
    EXPECT_EQ(mainAtt(item(1, {{"jdValue", 7}, {"mainAttValue", mains}}), 1), 10.5);
    // Sub attributes: index -> value, per appraisal.
    struct Case {
        const char* what;
        Value rec;
        std::vector<double> expected;  // indexes 1..n
    };
    const Case cases[] = {
        {"none", subs(0), {10, 20, 30, 40, 50, 60}},
        {"3 doubles", subs(3, {{"jdResult", 2}}), {10, 40, 30, 40, 50, 60}},
        {"3 negative", subs(3, {{"jdResult", -2}}), {10, -20, 30, 40, 50, 60}},
        {"3 without result", subs(3), {10, 20, 30, 40, 50, 60}},
        {"4 one more", subs(4, {{"CAttValue", Value::array({10, 20, 30, 40, 50, 60, 7})},
                                {"CAttType", Value::array({11, 12, 13, 14, 19, 22, 8})}}),
         {10, 20, 30, 40, 50, 60, 10}},
        {"5", subs(5), {20, 20, 30, 40, 50, 3}},
        {"5 one sub", subs(5, {{"CAttNums", 1}}), {20}},
        {"6", subs(6), {11, 24, 39, 64, 80, 96}},
        {"7", subs(7), {11, 22, 33, 44, 54, 64}},
        {"10", subs(10), {15, 30, 45, 60, 75, 90}},
        {"11", subs(11), {15, 30, 45, 60, 75, 90}},
    };
    for (const auto& c : cases) {
        put(c.rec);
        ASSERT_EQ(g_zbContorl->getEquCAttNums(1), static_cast<int64_t>(c.expected.size())) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_DOUBLE_EQ(g_zbContorl->getEquCAtt(1, static_cast<int64_t>(i + 1)), c.expected[i])
                << c.what << " index " << i + 1;
    }
    // 9: one socket more; 13: wear level - 20 (never below 0).
    EXPECT_EQ(zbContorl::mathZbKongNums(item(1, {{"kongNum", 1}, {"jdValue", 9}})), 2);
    put(item(1, {{"zbLev", 30}, {"jdValue", 13}}));
    EXPECT_DOUBLE_EQ(g_mathConTrol->mathEquCdlev(1), 10);
    put(item(1, {{"zbLev", 15}, {"jdValue", 13}}));
    EXPECT_DOUBLE_EQ(g_mathConTrol->mathEquCdlev(1), 0);
    // 12 and 14 on set items: one piece fewer per tier; bonus x (1 + 0.1 x count) floored.
    put(item(2, {{"cfgID", 63000101}, {"jdValue", 12}}));
    EXPECT_DOUBLE_EQ(g_zbContorl->mathZbTTNeedsValue(2, 2), 3);
    EXPECT_DOUBLE_EQ(g_zbContorl->mathZbTTNeedsValue(2, 2, Value(), true), 4);
    put(item(3, {{"cfgID", 63000101}, {"jdValue", 14}}));
    EXPECT_EQ(g_zbContorl->mathZbTTValue(3, 1, 3), 26.0);  // floor(20 x 1.3)
    EXPECT_EQ(g_zbContorl->mathZbTTValue(3, 2), 200.0);
    EXPECT_FALSE(g_zbContorl->mathZbTTValue(1, 1).has_value());  // not a set item
    EXPECT_DOUBLE_EQ(g_zbContorl->mathZbTTNeedsValue(1, 1), 0);
}

TEST_F(EquipmentRulesTest, FloorChainAndSectSkills) {
    // Quench 0, sect 0, VIP 0: only the one-decimal floor.
    EXPECT_DOUBLE_EQ(mainAtt(item(1, {{"mainAttValue", Value::array({12.34, 0})}}), 1), 12.3);
    // Quench tier 3 on 220: 252.99999999999997 floors to 252.9.
    EXPECT_DOUBLE_EQ(mainAtt(item(1, {{"mainAttValue", Value::array({0, 220})},
                                      {"QHAttLev", Value::array({0, 3})}}),
                             2),
                     252.9);
    // Sect level 20 earns the equipment skills: 18 and 17 raise mains 1 and 2 by 5 %, 16 the
    // subs by 10 %, 15 set bonuses by 10 %, 19 gems by 10 %.
    setSectExp(2100);
    EXPECT_DOUBLE_EQ(mainAtt(item(1, {{"mainAttValue", Value::array({21, 12.34})}}), 1), 22.0);
    EXPECT_DOUBLE_EQ(mainAtt(item(1, {{"mainAttValue", Value::array({21, 12.34})}}), 2), 12.9);
    EXPECT_DOUBLE_EQ(sub(item(1, {{"CAttType", Value::array({8})}, {"CAttValue", Value::array({7.9})},
                                  {"CAttNums", 1}}),
                         1),
                     7.7);  // floor(7.9) = 7, x 1.1 = 7.700000000000001
    put(item(3, {{"cfgID", 63000101}}));
    EXPECT_DOUBLE_EQ(*g_zbContorl->mathZbTTValue(3, 1), 22);
    // Gem 81000005 (7): the raised amount floored to one decimal.
    EXPECT_EQ(g_playerMsg->mathFWValue(81000005), (std::pair<double, double>{7.7, 7.7 - 7}));
}

TEST_F(EquipmentRulesTest, SocketsSetPiecesAndWearLevel) {
    EXPECT_EQ(zbContorl::mathZbKongNums(item(1, {{"kongNum", 2},
                                                 {"runeMsg", Value::array({0, 0, 81000001})}})),
              3);
    EXPECT_EQ(zbContorl::mathZbKongNums(
                  item(1, {{"kongNum", 2}, {"jdValue", 9}, {"runeMsg", Value::array({0, 0, 81000001})}})),
              4);
    EXPECT_EQ(zbContorl::mathZbKongNums(item(1, {{"kongNum", 2}})), 2);  // no gem list
    EXPECT_EQ(zbContorl::mathZbKongNums(item(1, {})), 0);

    loginSample();
    // Worn pieces count; the set piece in the bag (203) does not.
    EquSetCounts counts = g_mathConTrol->mathHeroEquTTNums(kHero1);
    EXPECT_EQ(counts.pieces[1], 4);
    EXPECT_EQ(counts.jd14[1], 1);
    EXPECT_EQ(counts.jd12.count(1), 0u);
    // 63000100 is no set piece; an appraisal-12 piece marks its set.
    put(item(104, {{"cfgID", 63000100}, {"inRole", kHero1}}));
    put(item(106, {{"cfgID", 63000106}, {"jdValue", 12}, {"inRole", kHero1}}));
    counts = g_mathConTrol->mathHeroEquTTNums(kHero1);
    EXPECT_EQ(counts.pieces[1], 4);
    EXPECT_EQ(counts.jd12[1], 1);
    EXPECT_TRUE(g_mathConTrol->mathHeroEquTTNums(90000099).pieces.empty());

    // Wear level: level 10, sub kind 18 of 3 (x 1.2 by appraisal 6 floors to 3), gem of
    // attribute 22 worth 5.
    put(item(7, {{"zbLev", 10}, {"jdValue", 6}, {"CAttType", Value::array({18})},
                 {"CAttValue", Value::array({3})}, {"CAttNums", 1},
                 {"runeMsg", Value::array({81000004, 0, 0, 0, 0, 0, 81000004})}}));
    EXPECT_DOUBLE_EQ(g_mathConTrol->mathEquCdlev(7), 2);
    EXPECT_DOUBLE_EQ(g_mathConTrol->mathEquCdlev(999), 0);  // not held
}

TEST_F(EquipmentRulesTest, SetTiersKindsAndGemsInThePipeline) {
    loginSample();
    const int64_t h = 90000099;  // no role row: only what the items give is told apart
    auto wear = [&](std::vector<Value> items) {
        Value slots = Value::array({0, 0, 0, 0, 0, 0});
        for (const Value& rec : items) {
            put(rec);
            const Value row = g_getNameConTrol->getAllMsgEqu(rec.get("cfgID").asNumber());
            slots.set(row.get("buwei"), rec.get("id"));
        }
        g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", h}, {"tbEquInfo", slots}}));
        g_heroMsg->mathHeroAtt(h);
        return g_heroMsg->getAttValueAll(h);
    };
    auto piece = [](int64_t id, int64_t cfg, int64_t jd = 0) {
        return item(id, {{"cfgID", cfg}, {"jdValue", jd}, {"inRole", 90000099}});
    };
    const double attackBase = wear({piece(901, 63000101)}).get(4).asNumber();
    const double hpBase = wear({piece(901, 63000101)}).get(6).asNumber();
    // Two pieces, needs 2, 4, 6: tier 1 once (attack + 20), not once per piece.
    Value raw = wear({piece(901, 63000101), piece(902, 63000102)});
    EXPECT_DOUBLE_EQ(raw.get(4).asNumber() - attackBase, 20);
    EXPECT_DOUBLE_EQ(raw.get(6).asNumber() - hpBase, 0);
    // With an appraisal-12 piece the needs are 1, 3, 5: still tier 1 with two, tier 2 with three.
    raw = wear({piece(901, 63000101), piece(902, 63000102, 12)});
    EXPECT_DOUBLE_EQ(raw.get(4).asNumber() - attackBase, 20);
    EXPECT_DOUBLE_EQ(raw.get(6).asNumber() - hpBase, 0);
    raw = wear({piece(901, 63000101), piece(902, 63000102, 12), piece(903, 63000103)});
    EXPECT_DOUBLE_EQ(raw.get(4).asNumber() - attackBase, 20);
    EXPECT_DOUBLE_EQ(raw.get(6).asNumber() - hpBase, 200);

    // Sub kinds 18 and 20 always subtract; gems past the sixth slot add nothing.
    const double wearBase = wear({piece(901, 61000001)}).get(22).asNumber();
    Value sub18 = item(904, {{"CAttType", Value::array({18, 18, 20})},
                             {"CAttValue", Value::array({5, -5, 4})},
                             {"CAttNums", 3},
                             {"runeMsg", Value::array({0, 0, 0, 0, 0, 0, 81000004})}});
    raw = wear({sub18});
    EXPECT_DOUBLE_EQ(raw.get(22).asNumber() - wearBase, -10);
    EXPECT_DOUBLE_EQ(raw.get(200).asNumber(), 0);
}

TEST_F(EquipmentRulesTest, FreeMaterialsRecipesAndDropValues) {
    double counters[5] = {0, 0, 0, 0, 0};
    recorded.add(ports::g_taskConTrol.getAchivementFinishNum.connect([&](int64_t kind, int64_t level) {
        EXPECT_EQ(kind, g_TaskStatisticsType.Achivement_FLLB);
        return counters[level];
    }));
    struct Case {
        int lev, counter;
        bool free;
    };
    const Case cases[] = {{10, 1, true}, {10, 2, true},  {10, 4, false}, {5, 1, true},
                          {20, 2, true}, {20, 4, true},  {15, 1, false}, {40, 4, true},
                          {41, 4, false}, {0, 0, false}};
    for (const auto& c : cases) {
        for (double& x : counters) x = 0;
        counters[c.counter] = 1;
        put(item(1, {{"zbLev", c.lev}}));
        EXPECT_EQ(g_zbContorl->mathZbJiandingCL(1), c.free) << c.lev << " " << c.counter;
    }

    // Recipes: role level 6 of the sample account.
    loginSample();
    Value recipe;
    recorded.add(ports::g_liandanMsg.getLianDanMsg.connect([&](const Value&) { return recipe; }));
    EXPECT_TRUE(g_JdInfoMsg->isOpenJDPeifang(2));    // openType 5
    EXPECT_FALSE(g_JdInfoMsg->isOpenJDPeifang(4));   // openType 10
    EXPECT_FALSE(g_JdInfoMsg->isOpenJDPeifang(12));  // -1 without a scroll
    recipe = Value::object({{"status", 0}});
    EXPECT_FALSE(g_JdInfoMsg->isOpenJDPeifang(12));
    recipe = Value::object({{"status", 1}});
    EXPECT_TRUE(g_JdInfoMsg->isOpenJDPeifang(12));
    EXPECT_FALSE(g_JdInfoMsg->isOpenJDPeifang(15));  // -2
    EXPECT_FALSE(g_JdInfoMsg->isOpenJDPeifang(99));

    // Before a drop: special and set items show their row's values; world items the slot
    // formula at minLev + 5, quality 2 (factor 1.2) and grade 3 (factor 1).
    EXPECT_EQ(g_equConTrol->dropZb_mainAttValue(62000001), (std::pair<double, double>{30, 50}));
    EXPECT_EQ(g_equConTrol->dropZb_mainAttValue(63000103), (std::pair<double, double>{8, 220}));
    const auto world = g_equConTrol->dropZb_mainAttValue(61000004);
    ASSERT_TRUE(world);
    EXPECT_DOUBLE_EQ(world->first, (8.5 + 3 * 10.0) * 1.2 * 1);
    EXPECT_DOUBLE_EQ(world->second, (1.5 + 0.5 * 10.0) * 1.2 * 1);
    EXPECT_FALSE(g_equConTrol->dropZb_mainAttValue(86000001));
}

TEST_F(EquipmentRulesTest, SortOrdersAreTotal) {
    // Items 1..8, each differing from the next in one key; slots come from the rows.
    const std::vector<Value> items = {
        item(1, {{"cfgID", 61000001}, {"yanse", 3}, {"zbLev", 10}}),              // slot 1
        item(2, {{"cfgID", 61000002}, {"yanse", 3}, {"zbLev", 10}}),              // slot 2
        item(3, {{"cfgID", 61000002}, {"yanse", 4}, {"zbLev", 5}}),               // slot 2
        item(4, {{"cfgID", 61000003}, {"yanse", 3}, {"zbLev", 10}, {"isNew", 1}}),  // new
        item(5, {{"cfgID", 61000001}, {"yanse", 3}, {"zbLev", 10}, {"pinjie", 2}}),
        item(6, {{"cfgID", 61000001}, {"yanse", 3}, {"zbLev", 10}, {"kongNum", 1}}),
        item(7, {{"cfgID", 63000101}, {"yanse", 3}, {"zbLev", 1}}),
        item(8, {{"cfgID", 61000001}, {"yanse", 3}, {"zbLev", 10}}),
    };
    for (const Value& rec : items) put(rec);
    using Ids = std::vector<int64_t>;
    Ids ids{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(g_zbMsg->sortEuqMsg1(ids), (Ids{4, 3, 5, 6, 8, 2, 1, 7}));
    EXPECT_EQ(g_zbMsg->sortEuqMsg2(ids), (Ids{4, 5, 6, 8, 2, 1, 3, 7}));
    EXPECT_EQ(g_zbMsg->sortEuqMsg3(ids), (Ids{4, 5, 6, 8, 1, 7, 2, 3}));
    EXPECT_EQ(g_zbMsg->sortEuqMsg4(ids), (Ids{4, 7, 2, 3, 5, 6, 8, 1}));
    // A wanted slot comes first even before a new item.
    EXPECT_EQ(g_zbMsg->sortEuqMsg2(ids, 2), (Ids{2, 3, 4, 5, 6, 8, 1, 7}));
    // Order does not depend on the order given.
    Ids reversed{8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(g_zbMsg->sortEuqMsg1(reversed), (Ids{4, 3, 5, 6, 8, 2, 1, 7}));
    // Stores: an unknown id reads nothing; a full load puts only unworn items in the bag.
    EXPECT_TRUE(g_zbMsg->getEuqTbMsg(999).isNil());
    g_bagMsg->setBagEuqTbMsgAll(Value());
    g_zbMsg->setEuqTbMsgAll(Value::object({{1, item(1, {{"inRole", kHero1}})}, {2, item(2, {})},
                                           {3, item(3, {{"inRole", 0}})}}));
    EXPECT_EQ(g_bagMsg->getBagEuqTbMsg().tbl()->size(), 2u);
    EXPECT_TRUE(g_bagMsg->getBagEuqTbMsg().get(1).isNil());
    g_zbMsg->setEuqTbMsgByID(2);
    EXPECT_TRUE(g_zbMsg->getEuqTbMsg(2).isNil());
}
