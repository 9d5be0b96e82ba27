// Pet attributes, list orders, bag capacity and bonds.
#include <cmath>

#include "HeroEnv.h"

namespace {
Value pet(int64_t id, std::initializer_list<std::pair<Value, Value>> fields) {
    Value rec = Value::object({{"id", id}, {"cfgID", 86000003}, {"zizhi", Value::array({50, 30, 10, 10, 10})}});
    for (const auto& [k, v] : fields) rec.set(k, v);
    return rec;
}
Value skills(std::initializer_list<int64_t> ids) {
    Value list = Value::table();
    int64_t slot = 1;
    for (int64_t id : ids) list.set(slot, Value::object({{"id", slot}, {"cfgID", id}})), ++slot;
    return list;
}
}  // namespace

class PetBondTest : public HeroEnv {
  protected:
    double att(int64_t id, int64_t attId) { return g_petMsg->getPetAtt(id, attId).value_or(-1); }
};

TEST_F(PetBondTest, AttributesFromAptitudesLevelsSkillsAndSect) {
    // Level 10, attack aptitude 30, no stars, bonds or skills: 0.6 x 10 x 30 + 30 = 210.
    g_petMsg->setPetTbMsg(pet(1, {{"lev", 10}}));
    EXPECT_EQ(att(1, 4), 210);
    EXPECT_EQ(att(1, 8), 15);  // 0.05 x 10 x 10 + 10
    // No level: level 1. Three stars: aptitudes x 1.6.
    g_petMsg->setPetTbMsg(pet(2, {{"starLev", 3}}));
    EXPECT_EQ(g_petMsg->getZizi(2), (std::vector<double>{80, 48, 16, 16, 16}));
    EXPECT_DOUBLE_EQ(att(2, 4), std::floor((0.6 * 1 * 48 + 48) * 10) / 10);
    // Two +20 % skills on attack 100 give 120, then 144; a +10 % skill on 100 lies above 110
    // as a double and goes up to 111.
    g_petMsg->setPetTbMsg(pet(3, {{"zizhi", Value::array({1, 62.5, 0, 0, 0})},
                                  {"skillMsg", skills({87000001, 87000001})}}));
    EXPECT_EQ(att(3, 4), 144);
    g_petMsg->setPetTbMsg(pet(4, {{"zizhi", Value::array({1, 62.5, 0, 0, 0})},
                                  {"skillMsg", skills({87000001})}}));
    EXPECT_EQ(att(4, 4), 120);
    g_petMsg->setPetTbMsg(pet(5, {{"lev", 20}, {"zizhi", Value::array({1, 0, 0, 0, 50})},
                                  {"skillMsg", skills({87000004})}}));
    EXPECT_DOUBLE_EQ(100 * (1 + 10.0 / 100), 110.00000000000001);
    EXPECT_EQ(att(5, 18), 111);
    // A percentage skill on an attribute without value leaves 0; crit damage adds its amount;
    // a hero-bonus skill goes to the owner; a fifth slot counts nothing.
    g_petMsg->setPetTbMsg(pet(6, {{"zizhi", Value::array({1, 0, 0, 0, 0})},
                                  {"skillMsg", skills({87000001, 87000003, 87000002, 0, 87000001})}}));
    EXPECT_EQ(att(6, 4), 0);
    EXPECT_EQ(att(6, 9), 15);
    EXPECT_EQ(g_petMsg->getAddSkillHeroAtt(6, 6), Value(150.0));
    EXPECT_TRUE(g_petMsg->getAddSkillHeroAtt(6, 4).isNil());
    EXPECT_EQ(g_petMsg->getAddSkillHeroAtt(99, 4), Value(0));
    EXPECT_FALSE(g_petMsg->getPetAtt(99, 4).has_value());
    // Sect stage 7 (speed +10 %) at level 8 and stage 11 (attack +10 %) at level 12: both up.
    g_baseMsg->setOtherValue(otherDBMsgID.shimenExp, 780);
    g_petMsg->delPetAtt(1);
    EXPECT_EQ(att(1, 4), 232);  // 210 x 1.1 is 231.00000000000003
    EXPECT_EQ(att(1, 18), 17);  // 15 x 1.1
}

TEST_F(PetBondTest, CostsCapacityAndOrders) {
    EXPECT_EQ(g_petMsg->mathLevUpRes(1), Value(20));
    EXPECT_EQ(g_petMsg->mathLevUpRes(240), g_petMsg->mathLevUpRes(500));
    // Empty table: (0, 20 base + 5 per purchase x 0 + sect 0).
    EXPECT_EQ(g_petMsg->getMaxPetBag(), (std::pair<int64_t, double>{0, 20}));
    loginSample();  // one purchase, sect stage 2 (+2)
    EXPECT_EQ(g_petMsg->getMaxPetBag(), (std::pair<int64_t, double>{3, 27}));

    g_petMsg->setPetTbMsgAll(Value::object({
        {1, pet(1, {{"cfgID", 86000001}, {"zizhi", Value::array({80})}, {"lev", 5}})},
        {2, pet(2, {{"cfgID", 86000002}, {"zizhi", Value::array({90})}, {"lev", 5}})},
        {3, pet(3, {{"cfgID", 86000001}, {"zizhi", Value::array({80})}, {"lev", 9}})},
        {4, pet(4, {{"cfgID", 86000001}, {"zizhi", Value::array({80})}, {"lev", 5}})},
        {5, pet(5, {{"cfgID", 86000003}, {"zizhi", Value::array({70})}})},
    }));
    using Ids = std::vector<int64_t>;
    Ids ids{1, 2, 3, 4, 5};
    EXPECT_EQ(g_petMsg->sortEuqMsg1(ids), (Ids{2, 3, 4, 1, 5}));
    EXPECT_EQ(g_petMsg->sortEuqMsg1(ids, 86000001), (Ids{3, 4, 1, 2, 5}));
    EXPECT_EQ(g_petMsg->sortEuqMsg2(ids), (Ids{3, 2, 4, 1, 5}));
    EXPECT_EQ(g_petMsg->sortEuqMsg3(ids), (Ids{5, 2, 3, 4, 1}));
}

TEST_F(PetBondTest, BondConditionsAndSums) {
    EXPECT_EQ(petMsg::bondJobTypes(23), (std::vector<int64_t>{3, 2}));
    EXPECT_EQ(petMsg::bondJobTypes(7), (std::vector<int64_t>{7}));
    loginSample();
    // Pet 1 on hero 1 (jobs 1, 2): the owner bond (12) and the team bond (32: every slot
    // holds a job 2 or 3 hero) hold; the pet bond (1) too. Pet 3 has no owner.
    EXPECT_EQ(g_petMsg->mathPetQb(1, 1), 1);
    EXPECT_EQ(g_petMsg->mathPetQb(1, 2), 1);
    EXPECT_EQ(g_petMsg->mathPetQb(1, 3), 1);
    EXPECT_EQ(g_petMsg->mathPetQb(3, 1), 0);
    EXPECT_EQ(g_petMsg->mathPetQb(99, 1), 0);
    EXPECT_EQ(g_petMsg->getAddQbHeroAtt(kHero1, 4), Value(30.0));
    EXPECT_EQ(g_petMsg->getAddQbPetAtt(1, 10004), Value(10.0));
    EXPECT_TRUE(g_petMsg->getAddQbHeroAtt(kHero3, 4).isNil());  // a table without 4
    EXPECT_EQ(g_petMsg->getAddQbHeroAtt(90000004, 4), Value(0));  // not in play: no table
    // Pets 1 and 2 share the all-hero effect 78000002 with 5 and 8: every hero gets 8.
    EXPECT_EQ(g_petMsg->getAddQbAllHeroAtt(10004), Value(8.0));
    EXPECT_EQ(g_petMsg->getAddQbAllHeroAtt(6), Value(0));

    // With the third slot empty or locked the team bond ends; pet 2's own all-hero bond stays.
    for (int64_t third : {0, -1}) {
        g_baseMsg->setTbIntegerByID(
            tbIntegerKEy.tbBatHero,
            Value::object({{"id", 1}, {"value", Value::array({kHero1, kHero2, third})}}));
        EXPECT_EQ(g_petMsg->mathPetQb(1, 2), 0);
        EXPECT_TRUE(g_petMsg->mathPetQBContorlAll());
        EXPECT_EQ(g_petMsg->getAddQbAllHeroAtt(10004), Value(8.0));
    }
    // Recalling a pet empties its sums; the next count fills them again.
    g_petMsg->delAddQbPetAtt(1);
    EXPECT_TRUE(g_petMsg->getAddQbPetAtt(1).tbl()->empty());
    g_petMsg->mathPetQBContorlOne(kHero1);
    EXPECT_EQ(g_petMsg->getAddQbPetAtt(1, 10004), Value(10.0));
    // A pet without an owner has no bond, whatever its kind.
    g_petMsg->getPetTbMsg(1).set("inHero", 0);
    EXPECT_EQ(g_petMsg->mathPetQb(1, 1), 0);
}

TEST_F(PetBondTest, AllHeroEffectsOfDifferentIdsAdd) {
    loginSample();
    g_petMsg->mathQbAddValue(2, 78000009, 10004, 5, kHero1);
    g_petMsg->mathQbAddValue(2, 78000002, 10004, 3, kHero1);  // smaller: the 8 stays
    const auto bonds = g_petMsg->allHeroBonds();
    double sum = 0;
    for (const auto& [attId, amount] : bonds)
        if (attId == 10004) sum += amount;
    EXPECT_EQ(sum, 13);
}
