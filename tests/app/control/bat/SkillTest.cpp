// The skill and status engine on hand-made records and in whole fights, against both
// instances: buffs, targeting, dispatch, hero handlers, monster and pet skills, draw order.
#include <climits>

#include "BatEnv.h"
#include "app/control/bat/batSkillEngine.h"
#include "support/ScriptedRandom.h"

namespace {

using Draw = std::tuple<int64_t, int64_t, int64_t, std::string>;

class BatSkill : public BatEnv {
  protected:
    std::string extraSql() const override {
        return sampleSkillSql() +
               // Hero 16: a trigger-9 skill and two job-change skills; hero 17: two trigger-15
               // skills, the first with a chance.
               "INSERT INTO role_D (key, name, skill1, skill2, skill3, skill4, zuanzhi1, zuanzhi2) VALUES"
               " (90000016, 'h16', 95000101, 95001602, 95001603, 95001604, 161, 162),"
               " (90000017, 'h17', 95000101, 95001702, 95001703, 95001704, 0, 0),"
               " (90000018, 'h18', 95000101, 95001802, 95001803, 0, 0, 0);"
               // A monster whose skill has no row.
               "INSERT INTO enemy_D (key, name, skillID, kangxing, att1, att2, att3, att4, att5, att6,"
               " att7, att8, att9, att10) VALUES (8099, 'noskill', 99, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1);"
               "INSERT INTO roleSkill_D (key, name, statuaType, isRation, bDikang, attckObjType, attckNum,"
               " baseValue, addValue) VALUES (95001602, 'a', 9, 50, 0, 0, 0, 1, 0),"
               " (95001603, 'b', 12, 50, 2, 0, 0, 1, 0), (95001604, 'c', 12, 0, 2, 0, 0, 1, 0),"
               " (95001702, 'd', 15, 50, 0, 0, 0, 1, 0), (95001703, 'e', 15, 0, 0, 0, 0, 1, 0),"
               " (95001704, 'f', 0, 0, 0, 0, 0, 1, 0);"
               "INSERT INTO roleSkill_D (key, name, statuaType, Piaozi, baseValue, addValue) VALUES"
               " (95001802, 'six', 6, 1, 1, 0), (95001803, 'twelve', 12, 1, 1, 0);"
               "INSERT INTO map_D (key, name, cengNum, enemyID1, enemyID2, att1, att2, att3, att4, att5,"
               " att6, att7, att8, att9, att10, rolelevel) VALUES"
               " (95, 'skills', 2, '8017_8026_8028', '8016_8018_8019', 600, 40, 30, 40, 15, 15, 80, 150,"
               " 0, 30, 50),"
               " (96, 'threat', 1, '8017_8017_8017', '', 600, 40, 30, 40, 15, 15, 80, 150, 0, 30, 50),"
               " (97, 'stun', 1, '8006_8006_8006', '', 600, 40, 30, 40, 15, 15, 80, 150, 0, 30, 50);";
    }
    void SetUp() override {
        BatEnv::SetUp();
        for (auto* c : {g_batContorl.get(), g_batContorlMn.get()}) {
            c->batTrun = 1;
            c->batStatus = gameStatus::batIng;
        }
    }
    batRoleSkillContorl& inst(bool replay) { return replay ? *g_batRoleSkillContorl : *g_batRoleSkillContorlMn; }
    batSkillEngine& eng(bool replay) { return dynamic_cast<batSkillEngine&>(inst(replay).hooks()); }
    batRoleInfo& put(int id, int64_t cfg, std::map<int, double> att = {}, double hp = 1000, double max = 1000) {
        return putUnit(id, cfg, att, hp, max);
    }
    void reset() {
        g_batTbMsg->cleanBatInfo();
        g_batTbMsg->cleanTbGuanghuanMSg();
        for (bool rp : {false, true}) inst(rp).haveOpen = false;
        trace.clear();
    }
    std::vector<std::string> callers() const {
        std::vector<std::string> out;
        for (const auto& d : trace) out.push_back(std::get<3>(d));
        return out;
    }
    size_t count(const std::string& who) const {
        size_t n = 0;
        for (const auto& d : trace) n += std::get<3>(d) == who;
        return n;
    }
    bool hasBuf(int id, int buf) { return unit(id).buf(buf) != nullptr; }
};

// ---------------------------------------------------------------- draw order

TEST_F(BatSkill, GoldenDrawOrderOfAHeroCastAndAMonsterCast) {
    pf::seed(7);
    reset();
    put(4, 90000004, {{4, 100}, {8, 10}, {10, 100}});
    put(1001, 8016, {{4, 50}, {7, 0}, {8, 10}});
    ASSERT_TRUE(eng(false).skillFactory(inst(false), 95000401, 4, std::nullopt));
    // Chance of no skill, the target draw, the hit (dodge, critical), the handler's debuff
    // count and per debuff its id and the resist roll; then nothing more.
    std::vector<std::pair<std::string, std::pair<int64_t, int64_t>>> want = {
        {"mathSkillToObj", {1, 100}}, {"isDuoshan", {1, 10000}}, {"isHuiXin", {1, 10000}},
        {"skillIDContorl95000401", {0, 100}}};
    ASSERT_GE(trace.size(), want.size());
    const int64_t r = std::get<2>(trace[3]);
    const int n = r < 20 ? 2 : (r < 60 ? 1 : 0);
    for (int i = 0; i < n; ++i) {
        want.push_back({"skillIDContorl95000401.debuf", {1001, 1012}});
        want.push_back({"toBojBuf.dikang", {1, 10000}});
    }
    // Trigger 14: the chance of hero 4's 95000404 (it fails on this seed).
    want.push_back({"mathRandomOpen", {1, 10000}});
    ASSERT_EQ(trace.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(std::get<3>(trace[i]), want[i].first) << i;
        EXPECT_EQ(std::get<0>(trace[i]), want[i].second.first) << i;
        EXPECT_EQ(std::get<1>(trace[i]), want[i].second.second) << i;
    }

    // A monster of kind 28 (every hero, damage, the caster's buff with -30 per target).
    reset();
    put(1, 90000017, {{6, 1000}});
    put(2, 90000017, {{6, 1000}});
    put(1001, 8028, {{4, 50}, {8, 10}, {10, 100}});
    eng(false).skillFactoryEnemy(inst(false), 1001);
    std::vector<std::string> got = callers();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "mathSkillToObj");
    size_t at = 1;
    for (int t = 0; t < 2; ++t) {
        ASSERT_LT(at + 2, got.size());
        EXPECT_EQ(got[at++], "isDuoshan");
        if (got[at] == "isHuiXin") ++at;
        EXPECT_EQ(got[at], "skillFactoryEnemy.isRandom");
        const int64_t v = std::get<2>(trace[at++]);
        if (v < 30) EXPECT_EQ(got[at++], "toBojBuf.dikang");
    }
    EXPECT_EQ(at, got.size());
}

// ---------------------------------------------------------------- buffs and debuffs

TEST_F(BatSkill, DamageOverTimeActsTwiceAnActionEndAndOnceAtTheLast) {
    struct Case {
        int count;
        int actionEnds;
        int ticks;
    };
    for (bool rp : {false, true})
        for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 3}, Case{-1, 3, 6}}) {
            SCOPED_TRACE(std::to_string(c.count) + (rp ? " replay" : " simulation"));
            reset();
            put(1, 90000017, {}, 100000, 100000);
            put(1001, 8016);
            unit(1).bufMsg.push_back({batBuf::dot, 1, c.count, 0});
            int ticks = 0;
            double hp = unit(1).curHp;
            for (int i = 0; i < c.actionEnds; ++i) {
                (rp ? *g_batContorl : *g_batContorlMn).gameContorlOneEnd(1, true);
                // every tick is a drop of 5 per cent; count them from the health.
                while (hp > unit(1).curHp + 0.5) {
                    hp -= std::floor(hp * 0.05);
                    ++ticks;
                }
            }
            EXPECT_EQ(ticks, c.ticks);
        }
}

TEST_F(BatSkill, CurseBlocksRefreshAndDealsItsDamageAtExpiry) {
    for (bool rp : {false, true}) {
        reset();
        put(1, 90000017, {}, 1000, 1000);
        put(1001, 8016);
        auto& e = eng(rp);
        e.toBojBuf(inst(rp), 1, 1013, 1, 5);
        e.toBojBuf(inst(rp), 1, 1009, 1, 2);
        e.toBojBuf(inst(rp), 1, 1013, 7, 1);  // held: no refresh under the curse
        EXPECT_EQ(unit(1).buf(1013)->count, 5);
        e.toBojBuf(inst(rp), 1, 1014, 3, 1);  // new: applied as usual
        EXPECT_TRUE(hasBuf(1, 1014));
        auto& c = rp ? *g_batContorl : *g_batContorlMn;
        c.gameContorlOneEnd(1, true);
        EXPECT_DOUBLE_EQ(unit(1).curHp, 1000);
        c.gameContorlOneEnd(1, true);
        EXPECT_DOUBLE_EQ(unit(1).curHp, 920);
        EXPECT_FALSE(hasBuf(1, 1009));
    }
    // Late in a fight the round ramp raises the curse's damage past the carrier's health.
    for (bool rp : {false, true}) {
        reset();
        auto& c = rp ? *g_batContorl : *g_batContorlMn;
        (rp ? *g_batContorlMn : *g_batContorl).batTrun = std::nullopt;  // only this one runs
        c.batTrun = 100;
        put(1, 90000017, {}, 1000, 1000);
        put(2, 90000017, {}, 1000, 1000);
        put(1001, 8016);
        eng(rp).toBojBuf(inst(rp), 1, 1009, 1, 2);
        c.gameContorlOneEnd(1, true);
        EXPECT_FALSE(unit(1).dead());
        c.gameContorlOneEnd(1, true);
        EXPECT_TRUE(unit(1).dead());
        g_batContorl->batTrun = g_batContorlMn->batTrun = 1;
    }
}

TEST_F(BatSkill, ResistanceImmunityAndTheTriggersOfABuff) {
    struct Case {
        const char* what;
        int64_t cfg;
        double dikang;
        bool stored;
    };
    const Case cases[] = {
        {"resistance 0 still draws", 90000014, 0, true},
        {"resistance 100 always resists", 90000014, 100, false},
    };
    for (bool rp : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            reset();
            put(1, c.cfg, {{11, c.dikang}});
            put(2, 90000016);  // a trigger-9 skill with a chance
            put(1001, 8016);
            eng(rp).toBojBuf(inst(rp), 1, 1005);
            EXPECT_EQ(hasBuf(1, 1005), c.stored);
            // Trigger 9 before the roll; trigger 3 (the chance of hero 14's 95001404) only when
            // the buff was stored.
            const auto got = callers();
            ASSERT_GE(got.size(), 2u);
            EXPECT_EQ(got[0], "mathRandomOpen");
            EXPECT_EQ(got[1], "toBojBuf.dikang");
            EXPECT_EQ(count("mathRandomOpen"), c.stored ? 2u : 1u);
        }
    // A monster of kind 19 is immune after the roll.
    reset();
    put(1001, 8019);
    eng(false).toBojBuf(inst(false), 1001, 1001);
    EXPECT_FALSE(hasBuf(1001, 1001));
    EXPECT_EQ(count("toBojBuf.dikang"), 1u);
    // A buff that cannot be resisted takes no draw.
    trace.clear();
    eng(false).toBojBuf(inst(false), 1001, 2005);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(hasBuf(1001, 2005));
}

TEST_F(BatSkill, StunConfusionAndFreezeCostStacksDifferentlyInTheTwoInstances) {
    for (int buf : {batBuf::stun, batBuf::confuse, batBuf::freeze})
        for (bool rp : {false, true}) {
            reset();
            put(1, 90000012, {{11, 0}});
            put(1001, 8016);
            auto& s = inst(rp);
            s.addToBojStatusBuf(1, 5, 4, -2, 95001204);
            s.addToBojStatusBuf(1, 7, 4, -2, 95001204);
            s.addToBojStatusBuf(1, 10004, 5, -2, 95001002);
            // Resisted at resistance 100 costs nothing.
            unit(1).setAtt(11, 100);
            eng(rp).toBojBuf(s, 1, buf);
            EXPECT_EQ(s.getStatusBufByID(1, 5, 95001204).first, 4);
            unit(1).setAtt(11, 0);
            eng(rp).toBojBuf(s, 1, buf);
            EXPECT_EQ(s.getStatusBufByID(1, 5, 95001204).first, rp ? 0 : 4) << buf;
            EXPECT_EQ(s.getStatusBufByID(1, 7, 95001204).first, 0);
            EXPECT_EQ(s.getStatusBufByID(1, 10004, 95001002).first, 0);
        }
}

// ---------------------------------------------------------------- targeting

TEST_F(BatSkill, TargetingTable) {
    struct Case {
        int side;
        std::vector<int> hero, heroTurned, monster, monsterTurned;
    };
    // Heroes 1 (healthy, high threat) and 2 (weak); monsters 1001 (weak) and 1002.
    const Case cases[] = {
        {1, {1002, 1001}, {1, 2}, {1, 2}, {1002, 1001}},
        {2, {1}, {1002, 1001}, {1001}, {1, 2}},
        {3, {1, 2}, {1002, 1001}, {1002, 1001}, {1, 2}},
        {4, {2, 1}, {1001, 1002}, {1001, 1002}, {2, 1}},
    };
    for (bool rp : {false, true})
        for (const auto& c : cases)
            for (bool confused : {false, true})
                for (int caster : {1, 1001}) {
                    SCOPED_TRACE("side " + std::to_string(c.side) + (confused ? " confused " : " ") +
                                 std::to_string(caster));
                    reset();
                    put(1, 90000017, {}, 1000);
                    put(2, 90000017, {}, 300);
                    put(1001, 8016, {}, 200);
                    put(1002, 8016, {}, 900);
                    g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 1, 50);
                    g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 2, 10);
                    g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 1001, 5);
                    g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 1002, 40);
                    if (confused) unit(caster).bufMsg.push_back({batBuf::confuse, 1, 0, 0});
                    const auto got = eng(rp).mathSkillToObj(inst(rp), 95000101, caster, c.side);
                    ASSERT_EQ(trace.size(), 1u);
                    const bool turned = confused && std::get<2>(trace[0]) <= 60;
                    const auto& want = caster == 1 ? (turned ? c.heroTurned : c.hero)
                                                   : (turned ? c.monsterTurned : c.monster);
                    EXPECT_EQ(got, want);
                    if (c.side == 1) EXPECT_EQ(eng(rp).staut1003, turned);
                }
    // Hold: nobody, and no draw.
    reset();
    put(1, 90000017);
    put(1001, 8016);
    unit(1).bufMsg.push_back({batBuf::hold, 1, 1, 0});
    EXPECT_TRUE(eng(false).mathSkillToObj(inst(false), 95000101, 1, 1).empty());
    EXPECT_TRUE(trace.empty());
}

// ---------------------------------------------------------------- dispatch

TEST_F(BatSkill, OwnershipChanceJobChangeOnlySkillAndRecast) {
    reset();
    put(1, 90000016);
    put(1001, 8016);
    // Slot 3: a job-change skill with a chance draws it even while locked.
    EXPECT_FALSE(eng(false).isHSkill(inst(false), 1, 95001603, 0, false));
    EXPECT_EQ(callers(), std::vector<std::string>{"mathRandomOpen"});
    // Slot 4 unlocks through zuanzhi2 matching the second job change alone.
    Value heroesInRun = Value::table();
    heroesInRun.set(Value(90000016), Value::object({{"zzID", 999}, {"zzID2", 162}}));
    runRecord(Value::object({{"tbBatHeroInfo", heroesInRun}}));
    EXPECT_EQ(eng(false).isHSkill(inst(false), 1, 95001604, 0, false), std::optional<int>(4));

    // The only-skill filter: the replay fires only the named skill, the simulation every
    // owned one; both draw the chance of the other.
    for (bool rp : {false, true}) {
        reset();
        put(1, 90000017);
        put(1001, 8016);
        pf::seed(3);
        const auto fired = eng(rp).showSkillFactory2(inst(rp), 15, 1, 1001, std::nullopt, false, 95001703);
        EXPECT_EQ(count("mathRandomOpen"), 1u);
        const bool chancePassed = std::get<2>(trace[0]) <= 5000;
        EXPECT_EQ(fired.size(), rp ? 1u : (chancePassed ? 2u : 1u));
        EXPECT_EQ(fired.back().skill, 95001703);
    }

    // A recast never chains: the recast's own roll finds the flag set and clears it.
    for (bool rp : {false, true}) {
        reset();
        put(1, 90000011, {{4, 100}, {10, 100}});
        put(1001, 8016, {}, 1e9, 1e9);
        auto& s = inst(rp);
        s.curSkillMsg = {95001101, 1, {1001}};
        s.haveOpen = true;
        if (!rp) {
            g_batContorlMn->gameContorlOneEnd(1, true);
            EXPECT_EQ(count("skillIDContorl95001101DD"), 1u);
            EXPECT_FALSE(s.haveOpen);
        }
        // Any roll made while a recast is pending clears it and reports nothing.
        s.haveOpen = true;
        EXPECT_FALSE(eng(rp).skillIDContorl95001101DD(s, 1, 100, 95000101));
        EXPECT_FALSE(s.haveOpen);
    }
}

// ---------------------------------------------------------------- hero handlers

TEST_F(BatSkill, HeroHandlersAgainstBothInstances) {
    // Unit 1 owns the skill (hero HH of 9500HHSS), 1001 is a monster, 2 a second hero.
    struct Case {
        const char* what;
        int64_t skill;
        int other = 1001;
        double x = 10;
        std::optional<double> amount = 100;
        int times = 1;
        std::function<void()> setUp = [] {};
        std::function<void(bool replay)> check = [](bool) {};
    };
    auto& R = *this;
    auto entry = [&](bool rp, int id, int key, int64_t sk) { return R.inst(rp).getStatusBufByID(id, key, sk); };
    auto last = [&]() { return std::get<2>(R.trace.back()); };
    const Case cases[] = {
        {"95000101 threat from the skill damage", 95000101, 1001, 10, 100, 1, [&] { R.unit(1).setAtt(24, 2); },
         [&](bool) { EXPECT_DOUBLE_EQ(R.unit(1).att[batAtt::baseCouhen], 100 * 2 * 5); }},
        {"95000101 without a skill damage", 95000101, 1001, 10, std::nullopt, 1, [&] { R.unit(1).setAtt(24, 2); },
         [&](bool) { EXPECT_DOUBLE_EQ(R.unit(1).att[batAtt::baseCouhen], 0); }},
        {"95000102 at ratio 0.5: healing, and armour only in the replay", 95000102, 1001, 10, 100, 1,
         [&] { R.unit(1).curHp = 500; },
         [&](bool rp) {
             EXPECT_EQ(entry(rp, 1, 26, 95000102).first, 10);
             EXPECT_EQ(entry(rp, 1, 10005, 95000102).first, rp ? 10 : 0);
         }},
        {"95000103 does nothing itself", 95000103, 1001, 10, 100, 1, [] {},
         [&](bool) { EXPECT_TRUE(R.unit(1).statusMsg.empty()); }},
        {"95000104 at ratio 0.4 pays only in the simulation", 95000104, 1001, 10, 100, 1,
         [&] { R.unit(1).curHp = 400; }, [&](bool rp) { EXPECT_DOUBLE_EQ(R.unit(1).curHp, rp ? 400 : 380); }},
        {"95000104 at ratio 0.6 pays in both and gains attack", 95000104, 1001, 50, 100, 1,
         [&] { R.unit(1).curHp = 600; },
         [&](bool rp) {
             EXPECT_DOUBLE_EQ(R.unit(1).curHp, 570);
             EXPECT_EQ(entry(rp, 1, 4, 95000104).first, 15);
         }},
        {"95000202 grows per death", 95000202, 1001, 10, 100, 2, [] {},
         [&](bool rp) { EXPECT_EQ(entry(rp, 1, 10004, 95000202), (std::pair<double, int>{20, -1})); }},
        {"95000301 heals the hero itself by its wisdom", 95000301, 1001, 10, 100, 1,
         [&] { R.unit(1).curHp = 500; R.unit(1).setAtt(3, 200); },
         [&](bool) { EXPECT_DOUBLE_EQ(R.unit(1).curHp, 520); }},
        {"95000302 removes up to two debuffs of a hero", 95000302, 1001, 10, 100, 1,
         [&] { R.unit(1).bufMsg = {{1004, 1, 2, 0}, {1005, 1, 2, 0}, {1006, 1, 2, 0}}; },
         [&](bool) { EXPECT_EQ(R.eng(false).getbufNums(1, 1, -1), std::vector<int>{1006}); }},
        {"95000302 without debuffs gives a drawn buff", 95000302, 1001, 10, 100, 1, [] {},
         [&](bool) {
             ASSERT_EQ(R.callers()[0], "skillIDContorl95000302.buf");
             EXPECT_TRUE(R.hasBuf(1, static_cast<int>(std::get<2>(R.trace[0]))));
         }},
        {"95000303 removes a monster's buffs", 95000303, 1001, 10, 100, 1,
         [&] { R.unit(1001).bufMsg = {{2005, 1, 2, 0}}; },
         [&](bool) { EXPECT_FALSE(R.hasBuf(1001, 2005)); }},
        {"95000304 shields the hero with the aura value on a draw up to 50", 95000304, 1, 300, 100, 1, [] {},
         [&](bool) {
             EXPECT_EQ(R.hasBuf(1, batBuf::shield), std::get<2>(R.trace[0]) <= 50);
             if (R.hasBuf(1, batBuf::shield)) EXPECT_EQ(R.unit(1).buf(batBuf::shield)->value, 300);
         }},
        {"95000401 gives as many debuffs as its first draw says", 95000401, 1001, 10, 100, 1,
         [&] { R.unit(1001).setAtt(11, 100); },
         [&](bool) {
             const int64_t r = std::get<2>(R.trace[0]);
             EXPECT_EQ(R.count("skillIDContorl95000401.debuf"), r < 20 ? 2u : (r < 60 ? 1u : 0u));
         }},
        {"95000402 counts the target's buffs", 95000402, 1001, 10, 100, 1,
         [&] { R.unit(1001).bufMsg = {{2005, 1, 2, 0}, {1004, 1, 1, 0}, {1006, 1, -1, 0}}; },
         [&](bool rp) { EXPECT_EQ(entry(rp, 1, 10004, 95000402).first, 20); }},
        {"95000403 counts the heroes' debuffs", 95000403, 1001, 10, 100, 1,
         [&] { R.unit(1).bufMsg = {{1004, 1, 2, 0}, {1005, 1, 1, 0}}; R.put(2, 90000017).bufMsg = {{1007, 1, 1, 0}}; },
         [&](bool rp) { EXPECT_DOUBLE_EQ(entry(rp, 1, 10004, 95000403).first, 0.3); }},
        {"95000404 x 250: three rounds in the replay, one in the simulation", 95000404, 1001, 250, 100, 1, [] {},
         [&](bool rp) { EXPECT_EQ(R.count("skillIDContorl95000404.k"), rp ? 3u : 1u); }},
        {"95000501 heals a fifth of the skill damage", 95000501, 1001, 10, 100, 1, [&] { R.unit(1).curHp = 500; },
         [&](bool) { EXPECT_DOUBLE_EQ(R.unit(1).curHp, 520); }},
        {"95000502 first in threat gets dodge", 95000502, 1001, 10, 100, 1, [] {},
         [&](bool rp) { EXPECT_EQ(entry(rp, 1, 7, 95000502).first, 10); }},
        {"95000602 acts again when its first target has acted", 95000602, 1001, 10, 100, 1,
         [&] { R.unit(1001).trunCout = 1; R.unit(1).trunCout = 1; },
         [&](bool rp) {
             EXPECT_EQ(R.unit(1).trunCout, 0);
             EXPECT_EQ(entry(rp, 1, 10004, 95000602).first, 10);
         }},
        {"95000603 after a skip takes no roll", 95000603, 1001, 10, 100, 1, [&] { R.unit(1).skill95000603 = 1; },
         [&](bool) {
             EXPECT_TRUE(R.trace.empty());
             EXPECT_EQ(R.unit(1).skill95000603, 0);
         }},
        {"95000604 wakes a hero that has acted", 95000604, 1001, 10, 100, 1,
         [&] { R.put(2, 90000017).trunCout = 1; },
         [&](bool rp) {
             EXPECT_EQ(R.unit(2).trunCout, 0);
             EXPECT_EQ(entry(rp, 2, 10004, 95000604).first, 10);
         }},
        {"95000604 with nobody to wake draws nothing", 95000604, 1001, 10, 100, 1, [] {},
         [&](bool) { EXPECT_TRUE(R.trace.empty()); }},
        {"95000701 does nothing itself", 95000701, 1001, 10, 100, 1, [] {},
         [&](bool) { EXPECT_TRUE(R.trace.empty()); }},
        {"95000702 sure counter, attack, chance buff on itself", 95000702, 1001, 10, 100, 1, [] {},
         [&](bool rp) {
             EXPECT_EQ(entry(rp, 1, 28, 95000702).first, 100);
             EXPECT_EQ(entry(rp, 1, 10004, 95000702).first, 10);
             EXPECT_EQ(R.hasBuf(1, 2005), std::get<2>(R.trace[0]) <= 3000);
         }},
        {"95000704 removes nothing, gives armour break", 95000704, 1001, 10, 100, 1,
         [&] { R.unit(1001).bufMsg = {{2005, 1, -1, 0}}; },
         [&](bool) {
             EXPECT_TRUE(R.hasBuf(1001, batBuf::armourBreak));
             EXPECT_EQ(R.unit(1001).buf(batBuf::armourBreak)->value, 2);
         }},
        {"95000704 removes the target's buffs", 95000704, 1001, 10, 100, 1,
         [&] { R.unit(1001).bufMsg = {{2005, 1, 2, 0}}; },
         [&](bool) { EXPECT_FALSE(R.hasBuf(1001, batBuf::armourBreak) || R.hasBuf(1001, 2005)); }},
        {"95000804 stuns the monster for two and strikes it", 95000804, 1001, 100, 100, 1,
         [&] { R.unit(1001).setAtt(11, 0); },
         [&](bool) {
             const bool hit = std::get<2>(R.trace[0]) <= 40;
             EXPECT_EQ(R.hasBuf(1001, batBuf::stun), hit);
             if (hit) EXPECT_EQ(R.unit(1001).buf(batBuf::stun)->count, 2);
         }},
        {"95000901 threat from the skill damage", 95000901, 1001, 10, 50, 1, [&] { R.unit(1).setAtt(24, 1); },
         [&](bool) { EXPECT_DOUBLE_EQ(R.unit(1).att[batAtt::baseCouhen], 250); }},
        {"95000902 two steps lost: count 1 in the replay, 2 in the simulation", 95000902, 1001, 10, 100, 1,
         [&] { R.unit(1).curHp = 850; },
         [&](bool rp) { EXPECT_EQ(entry(rp, 1, 10004, 95000902), (std::pair<double, int>{20, rp ? 1 : 2})); }},
        {"95000902 at full health removes its bonus", 95000902, 1001, 10, 100, 1,
         [&] { R.inst(false).toBojStatusBuf(1, 10004, 5, 3, 95000902); },
         [&](bool rp) { EXPECT_EQ(entry(rp, 1, 10004, 95000902).first, 0); }},
        {"95000903 below half: invincible and attack for two", 95000903, 1001, 10, 100, 1,
         [&] { R.unit(1).curHp = 400; },
         [&](bool rp) {
             EXPECT_TRUE(R.hasBuf(1, batBuf::invincible));
             EXPECT_EQ(entry(rp, 1, 10004, 95000903).second, 2);
             EXPECT_EQ(R.unit(1).skill9500090350, 1);
         }},
        {"95000904 only a hero's death counts", 95000904, 2, 10, 100, 2, [&] { R.put(2, 90000017); },
         [&](bool rp) { EXPECT_EQ(entry(rp, 1, 10004, 95000904).first, 20); }},
        {"95000904 a monster's death does not", 95000904, 1001, 10, 100, 1, [] {},
         [&](bool rp) { EXPECT_EQ(entry(rp, 1, 10004, 95000904).first, 0); }},
        {"95001002 stacks stop at five", 95001002, 1001, 10, 100, 7, [] {},
         [&](bool rp) { EXPECT_EQ(entry(rp, 1, 10004, 95001002), (std::pair<double, int>{50, -5})); }},
        {"95001003 acts again", 95001003, 1001, 10, 100, 1, [&] { R.unit(1).trunCout = 1; },
         [&](bool rp) {
             EXPECT_EQ(R.unit(1).trunCout, 0);
             EXPECT_EQ(entry(rp, 1, 10004, 95001003).first, 10);
         }},
        {"95001004 critical grows without a limit", 95001004, 1001, 3, 100, 7, [] {},
         [&](bool rp) { EXPECT_EQ(entry(rp, 1, 8, 95001004), (std::pair<double, int>{21, -1})); }},
        {"95001102 shares a damage of 10 only in the simulation", 95001102, 1001, 10, 10, 1,
         [&] { R.unit(1).curHp = 500; }, [&](bool rp) { EXPECT_EQ(R.unit(1).curHp > 500, !rp); }},
        {"95001102 shares a damage of 40 in both", 95001102, 1001, 10, 40, 1,
         [&] { R.unit(1).curHp = 500; R.put(2, 90000017, {}, 500); },
         [&](bool) {
             EXPECT_DOUBLE_EQ(R.unit(1).curHp, 520);
             EXPECT_DOUBLE_EQ(R.unit(2).curHp, 520);
         }},
        {"95001201 threat from the skill damage", 95001201, 1001, 10, 10, 1, [&] { R.unit(1).setAtt(24, 3); },
         [&](bool) { EXPECT_DOUBLE_EQ(R.unit(1).att[batAtt::baseCouhen], 150); }},
        {"95001204 armour and dodge stacks stop at five", 95001204, 1001, 4, 100, 7, [] {},
         [&](bool rp) {
             EXPECT_EQ(entry(rp, 1, 5, 95001204), (std::pair<double, int>{20, -5}));
             EXPECT_EQ(entry(rp, 1, 7, 95001204), (std::pair<double, int>{20, -5}));
         }},
        {"95001302 below 20 takes a monster's action, else a chance of attack", 95001302, 1001, 10, 100, 1,
         [&] { R.unit(1001).trunCout = 0; },
         [&](bool rp) {
             const int64_t r = std::get<2>(R.trace[0]);
             EXPECT_EQ(R.unit(1001).trunCout, r < 20 ? 1 : 0);
             if (r >= 20) EXPECT_EQ(entry(rp, 1, 10004, 95001302).first > 0, last() < 50);
         }},
        {"95001303 sure counter and agility attack", 95001303, 1001, 10, 100, 1,
         [&] { R.heroes->heroAtt[90000013] = {{2, 55}}; },
         [&](bool rp) {
             EXPECT_EQ(entry(rp, 1, 28, 95001303).first, 100);
             EXPECT_EQ(entry(rp, 1, 4, 95001303).first, 6);
         }},
        {"95001402 steps the target lost", 95001402, 1001, 3, 100, 1, [&] { R.unit(1001).curHp = 850; },
         [&](bool rp) { EXPECT_EQ(entry(rp, 1, 10004, 95001402).first, 6); }},
        {"95001403 at exactly 30 per cent gives the critical", 95001403, 1001, 10, 100, 1,
         [&] { R.unit(1001).curHp = 300; },
         [&](bool rp) {
             EXPECT_EQ(entry(rp, 1, 8, 95001403).first, 10);
             EXPECT_EQ(entry(rp, 1, 10004, 95001403).first > 0, last() <= 30);
         }},
        {"95001403 above 30 per cent does nothing and draws nothing", 95001403, 1001, 10, 100, 1,
         [&] { R.unit(1001).curHp = 301; }, [&](bool) { EXPECT_TRUE(R.trace.empty()); }},
        {"95001404 may remove the buff just given", 95001404, 1001, 10, 2005, 1,
         [&] { R.unit(1).bufMsg = {{2005, 1, 2, 0}}; },
         [&](bool rp) {
             EXPECT_EQ(R.hasBuf(1, 2005), last() > 20);
             EXPECT_EQ(entry(rp, 1, 28, 95001404).first, 100);
         }},
        {"95001502 hit by a hero: no cast, no stack", 95001502, 2, 10, 100, 1, [&] { R.put(2, 90000017); },
         [&](bool rp) {
             EXPECT_TRUE(R.trace.empty());
             EXPECT_EQ(entry(rp, 1, 10004, 95001502).first, 0);
         }},
        {"95001502 hit by a monster: casts its heal and stacks", 95001502, 1001, 10, 100, 1,
         [&] { R.unit(1).curHp = 500; R.unit(1).setAtt(3, 100); R.heroes->heroAtt[90000015] = {{3, 100}}; },
         [&](bool rp) {
             EXPECT_EQ(R.inst(rp).curSkillMsg.skillId, 95001501);
             EXPECT_GT(R.unit(1).curHp, 500);
             // In the simulation the heal's own trigger 5 names no attacker, so the hero may
             // cast and stack again.
             if (rp) EXPECT_EQ(entry(rp, 1, 10004, 95001502).first, 10);
             else EXPECT_GE(entry(rp, 1, 10004, 95001502).first, 10);
         }},
        {"95001503 revives the first dead hero once", 95001503, 1001, 50, 100, 2,
         [&] { R.put(2, 90000017).status = ROLESTATUSS::death; },
         [&](bool) {
             EXPECT_FALSE(R.unit(2).dead());
             EXPECT_DOUBLE_EQ(R.unit(2).curHp, 50);
             EXPECT_EQ(R.unit(1).fuhuo95001503, 1);
         }},
        {"95001504 heals itself by its wisdom", 95001504, 1001, 10, 100, 1,
         [&] { R.unit(1).curHp = 500; R.unit(1).setAtt(3, 300); },
         [&](bool) { EXPECT_DOUBLE_EQ(R.unit(1).curHp, 530); }},
    };
    for (bool rp : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (rp ? " (replay)" : " (simulation)"));
            reset();
            pf::seed(11);
            put(1, 90000000 + c.skill / 100 % 100, {{4, 100}, {10, 100}, {11, 0}});
            put(1001, 8016, {{11, 0}}, 1000, 1000);
            c.setUp();
            trace.clear();
            for (int i = 0; i < c.times; ++i)
                ASSERT_TRUE(eng(rp).runHandler(inst(rp), c.skill, 1, c.other, c.x, c.amount));
            c.check(rp);
        }
}

TEST_F(BatSkill, HeroNineHealthFloor) {
    reset();
    put(1, 90000009, {}, 600, 1000);
    put(1001, 8016, {{4, 100}, {10, 100}});
    auto& e = eng(false);
    EXPECT_EQ(e.skillIDContorl95000903DD(inst(false), 1, -100), std::optional<double>(500));
    EXPECT_TRUE(hasBuf(1, batBuf::invincible));
    EXPECT_EQ(e.skillIDContorl95000903DD(inst(false), 1, 100), std::optional<double>(200));
    EXPECT_EQ(e.skillIDContorl95000903DD(inst(false), 1, 10), std::optional<double>(20));
    EXPECT_EQ(e.skillIDContorl95000903DD(inst(false), 1, -5), std::nullopt);  // all spent
    // Under 1019 hits go through.
    reset();
    put(1, 90000009, {}, 600, 1000).bufMsg.push_back({1019, 1, 2, 0});
    EXPECT_EQ(e.skillIDContorl95000903DD(inst(false), 1, -100), std::nullopt);
}

// A hurt asks the health floor of the round's hooks: the engine's holds hero 9 (configuration
// 90000009, 95000903) at half its health on a hit that would take it below; a unit of another
// configuration takes the whole hit; hooks of their own are asked for any unit.
TEST_F(BatSkill, AHurtTakesTheHealthFloorOfTheRoundsHooks) {
    struct FloorAt321 : batSkillHooks {
        std::vector<int> asked;
        std::optional<double> skillIDContorl95000903DD(batRoleSkillContorl&, int unit, double) override {
            asked.push_back(unit);
            return 321;
        }
    };
    struct Case {
        const char* what;
        int64_t cfg;
        bool ownHooks;
        double hp;  // after a hit of 700 on 600 of 1000
    };
    const Case cases[] = {
        {"hero 9 with the engine", 90000009, false, 500},
        {"another hero with the engine", 90000001, false, -100},
        {"hero 9 with hooks of their own", 90000009, true, 321},
        {"another hero with hooks of their own", 90000001, true, 321},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        auto own = std::make_shared<FloorAt321>();
        inst(false).setHooks(c.ownHooks ? std::shared_ptr<batSkillHooks>(own) : std::make_shared<batSkillEngine>());
        put(1, c.cfg, {}, 600, 1000);
        put(1001, 8016, {{4, 100}, {10, 100}});
        ASSERT_TRUE(g_batMath->mathPlayerHurt(1, std::nullopt, 700, true).has_value());
        EXPECT_DOUBLE_EQ(g_batTbMsg->getBatInfo(1)->curHp, c.hp);
        EXPECT_EQ(own->asked, c.ownHooks ? std::vector<int>{1} : std::vector<int>{});
    }
    inst(false).setHooks(std::make_shared<batSkillEngine>());
}

TEST_F(BatSkill, ActiveCastDivergencesOfSkill95001101AndTheSkillDamage) {
    for (bool rp : {false, true})
        for (size_t n : {1u, 2u}) {
            SCOPED_TRACE(std::to_string(n) + (rp ? " replay" : " simulation"));
            reset();
            // Hero 11 owns 95001103 (no chance).
            put(1, 90000011, {{4, 100}, {10, 100}});
            std::vector<int> targets;
            for (size_t i = 0; i < n; ++i) {
                put(static_cast<int>(1001 + i), 8016, {}, 1e9, 1e9);
                targets.push_back(static_cast<int>(1001 + i));
            }
            heroes->heroAtt[90000011] = {{4, 100}};
            ASSERT_TRUE(eng(rp).skillFactory(inst(rp), 95001101, 1, targets));
            const bool buff = inst(rp).getStatusBufByID(1, 10004, 95001101).first > 0;
            EXPECT_EQ(buff, n == 1 || !rp);
            // The freeze chance for one target (20 in the replay, 30 in the simulation), besides
            // the trigger-14 chance of 95001102 on every target.
            EXPECT_EQ(count("mathRandomOpen"), 2u);
        }
}

// ---------------------------------------------------------------- monsters and pets

TEST_F(BatSkill, MonsterKinds) {
    for (bool rp : {false, true}) {
        // 17: base threat 0; the tally only in the replay.
        reset();
        put(1, 90000017, {{25, 70}, {7, 0}});
        g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 1, 70);
        put(1001, 8017, {{4, 10}, {10, 1000}});
        eng(rp).skillFactoryEnemy(inst(rp), 1001);
        EXPECT_EQ(unit(1).att[batAtt::baseCouhen], 0);
        EXPECT_EQ(g_batTbMsg->getFbBatMsg(fbBatMsgKey::chouhenMath, 1), rp ? 0 : 70);
        // 18: every living monster loses its debuffs, keeps buffs and permanent debuffs.
        reset();
        put(1, 90000017);
        put(1001, 8018).bufMsg = {{1004, 1, 2, 0}, {2005, 1, 2, 0}, {1006, 1, -1, 0}};
        put(1002, 8016).bufMsg = {{1007, 1, 1, 0}};
        eng(rp).skillFactoryEnemy(inst(rp), 1001);
        EXPECT_FALSE(hasBuf(1001, 1004));
        EXPECT_TRUE(hasBuf(1001, 2005));
        EXPECT_TRUE(hasBuf(1001, 1006));
        EXPECT_FALSE(hasBuf(1002, 1007));
        // 26: heals the weakest monster by half the caster's attack, with a critical draw.
        reset();
        put(1, 90000017);
        put(1001, 8026, {{4, 200}}, 1000, 1000);
        put(1002, 8016, {}, 100, 1000);
        eng(rp).skillFactoryEnemy(inst(rp), 1001);
        EXPECT_DOUBLE_EQ(unit(1002).curHp, 200);
        EXPECT_EQ(count("isHuiXin"), 1u);
    }
    // A monster skill without a row is no skill.
    reset();
    put(1001, 8099);
    EXPECT_FALSE(eng(false).canOpenSkillEnemy(inst(false), 1001));
    EXPECT_TRUE(eng(false).getSkillNtype(inst(false), 1001, 0).empty());
}

TEST_F(BatSkill, PetSkills) {
    auto pet = [&](std::vector<int64_t> slots) {
        Value msg = Value::table();
        for (size_t i = 0; i < slots.size(); ++i)
            msg.set(Value(static_cast<int64_t>(i + 1)), Value::object({{"cfgID", slots[i]}}));
        heroes->pets[501] = Value::object({{"id", 501}, {"cfgID", 3}, {"skillMsg", msg}});
        put(1, 90000017, {}, 500, 1000);
        batRoleInfo& p = put(11, 3, {{4, 50}, {10, 1000}});
        p.petID = 501;
        p.qbHeroBatIndex = 1;
        put(1001, 8016, {}, 1e9, 1e9);
    };
    for (bool rp : {false, true}) {
        // Two slots of kind 28: only the first is tried.
        reset();
        pet({88000028, 88000128});
        eng(rp).showPetSkillFactory(inst(rp), 28, 11, 1001, 0);
        EXPECT_EQ(count("havePetSkill"), 1u);
        // Kind 31 heals the owner by the damage times 1.2 (chance 50; seed until it passes).
        for (uint64_t seed = 1; seed < 50; ++seed) {
            reset();
            pet({88000031});
            pf::seed(seed);
            if (!eng(rp).showPetSkillFactory(inst(rp), 31, 11, 1001, 200)) continue;
            // 240, or its critical (critical damage 150: 360).
            EXPECT_TRUE(unit(1).curHp == 740 || unit(1).curHp == 860) << unit(1).curHp;
            break;
        }
        // Kind 27 with its chance met makes the pet's attack strike two candidates.
        reset();
        pet({88000027});
        bool twice = false;
        for (uint64_t seed = 1; seed < 20 && !twice; ++seed) {
            pf::seed(seed);
            twice = eng(rp).showPetSkillFactory(inst(rp), 27, 11, 0, 0);
        }
        EXPECT_TRUE(twice);
        // Control type 2: lost health steps times baseValue1 under attID1.
        reset();
        pet({88000201});
        unit(1).curHp = 895;  // 105 lost: two steps
        eng(rp).showPetSkillFactoryByType(inst(rp), 2, 11, 0);
        EXPECT_EQ(inst(rp).getStatusBufByID(11, 10004, 11).first, 8);
        // The instance's forwarders, once a first ask has kept the pet's slots: a kind the
        // pet lacks draws nothing, the kinds it holds still fire.
        reset();
        pet({88000027, 88000201});
        batRoleSkillContorl& s = inst(rp);
        unit(1).curHp = 895;
        s.showPetSkillFactory(28, 11, 1001, 0);
        trace.clear();
        EXPECT_FALSE(s.showPetSkillFactory(28, 11, 1001, 0));
        EXPECT_TRUE(trace.empty());
        s.showPetSkillFactoryByType(2, 11, 0);
        EXPECT_EQ(s.getStatusBufByID(11, 10004, 11).first, 8);
        twice = false;
        for (uint64_t seed = 1; seed < 20 && !twice; ++seed) {
            pf::seed(seed);
            twice = s.showPetSkillFactory(27, 11, 0, 0);
        }
        EXPECT_TRUE(twice);
    }
}

// ---------------------------------------------------------------- whole fights

TEST_F(BatSkill, WithSkillsTheReplayRepeatsTheSimulationDrawForDraw) {
    skillHeroes(1, {{14, 40}});
    struct Case {
        int64_t a, b, c, floor, seed;
    };
    // Line-ups that avoid the listed divergences (no skill whose handler or cast step differs).
    const Case cases[] = {{90000003, 90000006, 90000008, 1, 1700000001},
                          {90000008, 90000010, 90000013, 2, 1700000002},
                          {90000002, 90000014, 90000003, 1, 1700000003}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        lineup(c.a, c.b, c.c);
        seedSeconds = c.seed;
        newRun(true);
        g_batTbMsg->cleanBatInfo();
        g_batTbMsg->cleanFbBatMsg();
        g_batContorlMn->initGameMsg(95, c.floor, c.floor >= 2);
        answerAttributes();
        const auto sim = trace;
        newRun(false);
        g_batTbMsg->cleanBatInfo();
        g_batTbMsg->cleanFbBatMsg();
        g_batContorlMn->initGameMsg(95, c.floor, c.floor >= 2);
        answerAttributes();
        pumpReplay();
        ASSERT_TRUE(g_batContorl->sendMsg);
        ASSERT_GE(trace.size(), sim.size());
        const std::vector<Draw> replay(trace.begin() + static_cast<long>(sim.size()), trace.end());
        ASSERT_LE(replay.size(), sim.size());
        const auto diff = std::mismatch(replay.begin(), replay.end(), sim.begin());
        EXPECT_TRUE(diff.first == replay.end())
            << "first difference at draw " << (diff.first - replay.begin()) << " of " << replay.size()
            << ": " << std::get<3>(*diff.first) << " vs " << std::get<3>(*diff.second);
        EXPECT_GT(replay.size(), 20u);
    }
}

}  // namespace

namespace {
// One fight per listed difference of the two instances: the replay departs from the
// simulation (in its draws or in the units' health at the end).
TEST_F(BatSkill, EachListedDivergenceShowsInAFight) {
    struct Case {
        const char* what;
        int64_t a, b, c;
        int level = 1;
        const char* firstSimDraw = nullptr;  // the simulation's draw where they part, or nullptr
        int64_t map = 95;
        std::map<int, double> att = {};      // attributes of every hero over the common ones
        Value record = Value::table();       // the dungeon run (job changes)
        int64_t petSkill = 0;                // a pet skill of the first hero's pet
        int64_t seed = 1700000000;
    };
    Value jobChange = Value::table();
    jobChange.set(Value(90000001), Value::object({{"zzID", 2}}));
    const Case cases[] = {
        {"trigger 5 passes no attacker: 95001502 casts on its own heal", 90000015, 0, 0, 1, "mathSkillToObj"},
        {"95001101 with one target: attack buff and freeze chance 30", 90000011, 0, 0},
        {"95000104 (unlocked by the job change) pays from a ratio of 0.3", 90000001, 0, 0, 1, nullptr, 95, {},
         Value::object({{"tbBatHeroInfo", jobChange}})},
        {"95000404 makes one round whatever its value", 90000004, 0, 0, 60},
        {"95001102 shares a hit of 10 or less only in the simulation", 90000011, 0, 0, 1, nullptr, 95,
         {{4, 1}, {14, 0}}},
        {"95000902 keeps its bonus for as many actions as steps lost in the simulation", 90000009, 0, 0},
        {"kind 17 empties the threat tally only in the replay", 90000005, 90000006, 90000008, 1, nullptr, 96},
        {"stun costs 95001204's armour in the replay, 95001002's attack in the simulation", 90000010,
         90000012, 0, 1, nullptr, 97},
        {"the kind-25 pet strikes when its throw lands in the replay, at once in the simulation",
         90000005, 90000006, 90000008, 1, nullptr, 95, {}, Value::table(), 88000025},
        {"a counter-attack strikes at its own animation in the replay, at once in the simulation", 90000003,
         90000006, 90000007, 1, nullptr, 95, {}, Value::table(), 0, 1700000001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        skillHeroes(1, c.att);
        onlyPet(c.petSkill ? c.a : 0, c.petSkill);
        setBatSkillLevelSource([l = c.level](int64_t, int) { return l; });
        lineup(c.a, c.b, c.c);
        seedSeconds = c.seed;
        auto run = [&](bool quick) {
            // Each fight from the case's record: the run store writes its hero entries.
            newRun(quick, c.record.deepCopy());
            g_batTbMsg->cleanBatInfo();
            g_batTbMsg->cleanFbBatMsg();
            g_batContorlMn->initGameMsg(c.map, 1, false);
            answerAttributes();
            if (!quick) pumpReplay();
            // Each unit's health and the counts its attribute buffs have left.
            std::vector<double> hp;
            for (const auto& [id, r] : g_batTbMsg->getFbRoleMsg()) {
                hp.push_back(r.curHp);
                for (const auto& e : r.statusMsg) hp.push_back(e.count);
            }
            return hp;
        };
        const auto simHp = run(true);
        const auto sim = trace;
        const auto replayHp = run(false);
        ASSERT_GE(trace.size(), sim.size());
        const std::vector<Draw> replay(trace.begin() + static_cast<long>(sim.size()), trace.end());
        const auto diff = std::mismatch(replay.begin(), replay.end(), sim.begin(), sim.end());
        const bool drawsDiffer = diff.first != replay.end() && diff.second != sim.end();
        EXPECT_TRUE(drawsDiffer || simHp != replayHp);
        if (c.firstSimDraw) {
            ASSERT_TRUE(drawsDiffer);
            EXPECT_EQ(std::get<3>(*diff.second), c.firstSimDraw);
        }
    }
    setBatSkillLevelSource(nullptr);
}

// No step of a fight announces trigger point 6: its skill never fires, while one of trigger
// 12 (start of each round) does.
TEST_F(BatSkill, TriggerSixNeverFires) {
    hero(90000018, {{4, 120}, {5, 40}, {6, 900}, {7, 20}, {8, 30}, {9, 180}, {10, 110}, {14, 40}, {18, 60}});
    lineup(90000018, 0, 0);
    runRecord(Value::table());
    quickSettlement(false);
    g_batTbMsg->cleanBatInfo();
    g_batTbMsg->cleanFbBatMsg();
    bridge->captions.clear();
    g_batContorlMn->initGameMsg(95, 1, false);
    answerAttributes();
    pumpReplay();
    ASSERT_TRUE(g_batContorl->sendMsg);
    const auto& caps = bridge->captions;
    EXPECT_GT(std::count(caps.begin(), caps.end(), "twelve"), 0);
    EXPECT_EQ(std::count(caps.begin(), caps.end(), "six"), 0);
}
}  // namespace

namespace {

// Damage over time whose row names an effect; regeneration's row names none.
class BatSkillTickEffect : public BatSkill {
  protected:
    std::string extraSql() const override {
        return BatSkill::extraSql() + "UPDATE roleSkill_D SET effctSkill = 10071 WHERE key = 1002;";
    }
};

struct EffectBridge : RecordingBridge {
    std::vector<int> effects;
    void showSkillEffctItem(int, int, int effectId) override { effects.push_back(effectId); }
};

// A buff's tick plays the effect of the buff's own row (effctSkill), not the buff id.
TEST_F(BatSkillTickEffect, ABuffTickPlaysTheEffectOfItsRow) {
    auto b = std::make_shared<EffectBridge>();
    setBatWndBridge(b);
    reset();
    put(1, 90000017, {}, 500);
    unit(1).bufMsg.push_back(batBufEntry{batBuf::dot, 1, 3, 1});
    unit(1).bufMsg.push_back(batBufEntry{batBuf::regen, 1, 3, 1});
    eng(true).openBufContorl(inst(true), 1, batBuf::dot);
    eng(true).openBufContorl(inst(true), 1, batBuf::regen);
    EXPECT_EQ(b->effects, std::vector<int>{10071});
}

}  // namespace

namespace {

// A hero's active skill hitting a unit that can strike back: the target roll, the hit's
// dodge and critical rolls, then the counter roll (the simulation strikes at once: its
// dodge and critical), then the combo roll and its strike. The replay strikes the counter
// at its animation, after the combo.
TEST_F(BatSkill, GoldenDrawOrderOfAHeroSkillHitThatIsStruckBack) {
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "simulation");
        reset();
        hero(90000001, {{4, 100}});
        put(1, 90000001, {{4, 100}, {10, 100}, {8, 50}, {29, 10}, {18, 100}});
        put(1001, 1001, {{4, 10}, {10, 100}, {7, 100}, {8, 50}, {28, 10}, {18, 100}});
        testsupport::ScriptedRandom rnd;
        rnd.then({50, 10000, 10000, 1}).then(replay ? std::initializer_list<int64_t>{1, 10000, 10000}
                                                    : std::initializer_list<int64_t>{10000, 10000, 1, 10000, 10000});
        ASSERT_TRUE(eng(replay).skillFactory(inst(replay), 95000101, 1, std::nullopt));
        std::vector<std::pair<std::string, std::pair<int64_t, int64_t>>> want = {
            {"mathSkillToObj", {1, 100}}, {"isDuoshan", {1, 10000}}, {"isHuiXin", {1, 10000}},
            {"counter", {1, 1000}}};
        if (!replay) {
            want.push_back({"isDuoshan", {1, 10000}});
            want.push_back({"isHuiXin", {1, 10000}});
        }
        want.push_back({"combo", {1, 1000}});
        want.push_back({"isDuoshan", {1, 10000}});
        want.push_back({"isHuiXin", {1, 10000}});
        if (replay) {
            // The counter strikes when the target's attack animation reaches its strike.
            EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "getItemAnimaAttack 1001"), 1);
            rnd.then({10000, 10000});
            for (int i = 0; i < 5; ++i) pf::director().step(0.1);
            want.push_back({"isDuoshan", {1, 10000}});
            want.push_back({"isHuiXin", {1, 10000}});
        }
        const auto& got = rnd.draws();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].caller, want[i].first) << i;
            EXPECT_EQ(got[i].m, want[i].second.first) << i;
            EXPECT_EQ(got[i].n, want[i].second.second) << i;
        }
        EXPECT_EQ(rnd.left(), 0u);
    }
}

// ---------------------------------------------------------------- kept final attributes

// Inside a drive a unit's final attributes are kept as read; each change the engine's
// setters make drops the ones it feeds and leaves the others, so that every kept value
// equals the one computed afresh after any of them.
TEST_F(BatSkill, KeptFinalAttributesEqualFreshOnesAfterEveryChange) {
    auto& sk = inst(false);
    auto& en = eng(false);
    const int u = 1;
    struct Change {
        std::string name;
        std::function<void()> apply;
    };
    std::vector<Change> changes;
    for (int key : {4, 7, 8, 9, 26, 28, 29, 10004, 10007, 10028, 10029}) {
        const std::string k = std::to_string(key);
        changes.push_back({"write " + k, [&, key] { sk.toBojStatusBuf(u, key, 33, 2, 95000202); }});
        changes.push_back({"overwrite " + k, [&, key] { sk.toBojStatusBuf(u, key, 17, 1, 7); }});
        changes.push_back({"write 0 " + k, [&, key] { sk.toBojStatusBuf(u, key, 0, 1, 7); }});
        changes.push_back({"add " + k, [&, key] { sk.addToBojStatusBuf(u, key, 5, -1, 7); }});
        changes.push_back({"clean " + k, [&, key] { sk.cleanRoleStatusBuf(u, key); }});
        changes.push_back({"clean source " + k, [&, key] { sk.cleanRoleStatusBuf(u, key, 7); }});
    }
    changes.push_back({"status count-down", [&] { sk.roleStatusBufTime(u); }});
    for (int buf : {batBuf::stun, batBuf::freeze, batBuf::armourBreak, batBuf::regen, batBuf::attackUp,
                    batBuf::critUp, batBuf::precisionUp, batBuf::dodgeUp}) {
        const std::string b = std::to_string(buf);
        changes.push_back({"give " + b, [&, buf] { en.toBojBuf(sk, u, buf, 1.0, 2); }});
        changes.push_back({"remove " + b, [&, buf] { sk.cleanRoleBuf(u, buf); }});
    }
    changes.push_back({"buff count-down", [&] { sk.roleBufTime(u); }});
    changes.push_back({"cleanse buffs", [&] { en.cleanRoleBuf(sk, u, 0, true); }});
    changes.push_back({"cleanse debuffs", [&] { en.cleanRoleBuf(sk, u, 0, false); }});
    changes.push_back({"threat swap", [&] { en.openBufContorl(sk, u, 2001); }});

    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        reset();
        std::map<int, double> att;
        for (int n = 1; n <= batAtt::kCount; ++n) att[n] = 100 + 7 * n;
        att[batAtt::kPctBase + batAtt::dps] = 10;
        att[batAtt::kPctBase + batAtt::duoshan] = 20;
        put(u, 90000017, att);
        put(2, 90000017, att);
        put(1001, 8016);
        batRoleInfo& r = unit(u);
        r.bufMsg = {{batBuf::attackUp, 1, 1, 0}, {batBuf::critUp, 1, 2, 0}, {batBuf::precisionUp, 1, -1, 0},
                    {batBuf::dodgeUp, 1, 1, 0}, {batBuf::dot, 1, 1, 0}, {batBuf::stun, 1, 1, 0}};
        r.statusMsg = {{batAtt::dps, 7, 1, 40}, {10004, 7, -1, 25}, {batAtt::duoshan, 95000202, 2, 15},
                       {batAtt::reAttck, 7, 1, 30}, {10007, 8, 1, 50}};
        batTowerScope drive;
        for (int n = 1; n <= batAtt::kCount; ++n)
            for (bool plain : {false, true}) g_batTbMsg->fin(u, n, plain);
        c.apply();
        const batRoleInfo& after = unit(u);
        for (int n = 1; n <= batAtt::kCount; ++n)
            for (bool plain : {false, true})
                EXPECT_EQ(g_batTbMsg->fin(u, n, plain), batTbMsg::computeFinalAtt(after, n, plain))
                    << "attribute " << n << (plain ? " without attribute buffs" : "");
    }
}

// ---------------------------------------------------------------- kept turn order

// The frames' kept turn order answers what the walk over the store answers, to the last
// choice of the round, after each way a speed changes in the drive that made the order
// (each changes who is first, so an order not made again would choose the unit it chose
// before), after a wake-up, another action given by the skill engine and a revival (found
// without making it again), a record stored, the round stopping with an attribute buff of
// the speed held, and a new drive.
TEST_F(BatSkill, KeptTurnOrderFollowsEveryChangeOfASpeed) {
    auto& sk = inst(false);
    auto& en = eng(false);
    const int round = 3;
    using Drive = std::optional<batTowerScope>;
    struct Case {
        const char* what;
        std::function<void()> before;  // before the drive
        std::function<void(Drive&)> change;
        int first, then;
    };
    const auto slow = [this](int id, int count) { unit(id).bufMsg.push_back({batBuf::slow, 1, count, 0}); };
    const auto speedBuf = [this](int id, int key, double v, int count) {
        unit(id).statusMsg.push_back({key, 300, count, v});
    };
    const Case cases[] = {
        {"a slow buff given", nullptr, [&](Drive&) { en.toBojBuf(sk, 1, batBuf::slow, 1.0, 2); }, 1, 2},
        {"a slow buff removed", [&] { slow(1, 2); }, [&](Drive&) { sk.cleanRoleBuf(1, batBuf::slow); }, 2, 1},
        {"a slow buff cleansed", [&] { slow(1, 2); }, [&](Drive&) { en.cleanRoleBuf(sk, 1, 0, false); }, 2, 1},
        {"a slow buff runs out", [&] { slow(1, 1); }, [&](Drive&) { sk.roleBufTime(1); }, 2, 1},
        {"a slow buff counts down and stays", [&] { slow(1, 2); }, [&](Drive&) { sk.roleBufTime(1); }, 2, 2},
        {"a speed attribute buff given", nullptr,
         [&](Drive&) { sk.toBojStatusBuf(2, 10000 + batAtt::speed, 50, 2, 300); }, 1, 2},
        {"a flat one added to", nullptr,
         [&](Drive&) { sk.addToBojStatusBuf(2, batAtt::speed, 30, 2, 300); }, 1, 2},
        {"a speed attribute buff runs out", [&] { speedBuf(2, batAtt::speed, 50, 1); },
         [&](Drive&) { sk.roleStatusBufTime(2); }, 2, 1},
        {"a speed attribute buff cleaned", [&] { speedBuf(2, batAtt::speed, 50, 2); },
         [&](Drive&) { sk.cleanRoleStatusBuf(2, batAtt::speed); }, 2, 1},
        {"another attribute buff leaves it", nullptr,
         [&](Drive&) { sk.toBojStatusBuf(2, 10000 + batAtt::dps, 50, 2, 300); }, 1, 1},
        {"a speed written", nullptr, [&](Drive&) { unit(1).setAtt(batAtt::speed, 10); }, 1, 2},
        {"a record stored", nullptr, [&](Drive&) { put(3, 90000017, {{batAtt::speed, 150}}); }, 1, 3},
        {"the round stops with a speed attribute buff held", [&] { speedBuf(2, batAtt::speed, 50, 2); },
         [&](Drive&) {
             for (auto* c : {g_batContorl.get(), g_batContorlMn.get()}) c->batTrun.reset();
         },
         2, 1},
        {"a unit woken up", [&] { unit(1).trunCout = round; },
         [&](Drive&) { batWakeUp(*g_batTbMsg, nullptr, 1, round); }, 2, 1},
        {"another action from the skill engine (95001003)", [&] { unit(1).trunCout = round; },
         [&](Drive&) {
             for (auto* c : {g_batContorl.get(), g_batContorlMn.get()}) c->batTrun = round;
             ASSERT_TRUE(en.runHandler(sk, 95001003, 1, 0, 10, std::nullopt));
         },
         2, 1},
        {"another action after its first target acted (95000602)",
         [&] { unit(1).trunCout = unit(2).trunCout = round; },
         [&](Drive&) {
             for (auto* c : {g_batContorl.get(), g_batContorlMn.get()}) c->batTrun = round;
             ASSERT_TRUE(en.runHandler(sk, 95000602, 1, 2, 10, std::nullopt));
         },
         1001, 1},
        {"a unit revived", [&] { unit(1).status = ROLESTATUSS::death; },
         [&](Drive&) { batRevive(*g_batTbMsg, nullptr, 1, 500); }, 2, 1},
        {"equal speeds: the store's order", [&] { unit(1001).setAtt(batAtt::speed, 100); },
         [&](Drive&) { unit(1).trunCout = round; }, 1, 1001},
        {"a speed written between drives", nullptr,
         [&](Drive& drive) {
             drive.reset();
             unit(1001).att[batAtt::speed] = 300;
             drive.emplace();
         },
         1, 1001},
    };
    // The simulation's order, and the replay's, whose drives walk at their first two choices.
    for (int walks : {0, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(walks);
            reset();
            for (auto* ctl : {g_batContorl.get(), g_batContorlMn.get()}) ctl->batTrun = 1;
            put(1, 90000017, {{batAtt::speed, 100}});
            put(2, 90000017, {{batAtt::speed, 80}});
            put(1001, 8016, {{batAtt::speed, 60}});
            if (c.before) c.before();
            Drive drive;
            drive.emplace();
            batTurnOrder order(walks);
            const batTbMsg& st = *g_batTbMsg;
            // The order is made at the choice after the walks.
            for (int choice = 0; choice <= walks; ++choice) EXPECT_EQ(order.next(st, round), c.first);
            c.change(drive);
            EXPECT_EQ(order.next(st, round), c.then);
            // The rest of the round, each chosen unit acting in turn.
            for (int left = 5; left > 0; --left) {
                const int walk = batChooseNext(st, round);
                EXPECT_EQ(order.next(st, round), walk);
                if (!walk) break;
                unit(walk).trunCout = round;
            }
            EXPECT_EQ(order.next(st, round), 0);
            // Nobody acted below the lowest round.
            EXPECT_EQ(order.next(st, INT_MIN), 0);
        }
    }
}

// Outside a drive nothing the order is made from is watched: every choice walks the store.
TEST_F(BatSkill, TurnOrderOutsideADriveWalksTheStore) {
    reset();
    put(1, 90000017, {{batAtt::speed, 100}});
    put(2, 90000017, {{batAtt::speed, 80}});
    batTurnOrder order;
    EXPECT_EQ(order.next(*g_batTbMsg, 3), 1);
    unit(2).bufMsg.push_back({batBuf::slow, 1, 2, 0});
    unit(1).bufMsg.push_back({batBuf::slow, 1, 2, 0});
    unit(1).att[batAtt::speed] = 40;
    EXPECT_EQ(order.next(*g_batTbMsg, 3), 2);
}

// A slot's skill value (base + add x (level - 1)) is kept during a drive; the next drive and
// a new skill-level source read the level again.
TEST_F(BatSkill, SkillValuesReadTheLevelAgainInEachDriveAndForANewSource) {
    reset();
    put(1, 90000004);
    int lev = 1;
    setBatSkillLevelSource([&lev](int64_t, int) { return lev; });
    auto value = [&] { return eng(false).mathSkillValue(inst(false), 1, 95000402); };  // 5 + 1 per level
    {
        batTowerScope drive;
        EXPECT_EQ(value(), 5);
        lev = 3;
        setBatSkillLevelSource([&lev](int64_t, int) { return lev; });
        EXPECT_EQ(value(), 7);
    }
    lev = 6;
    {
        batTowerScope drive;
        EXPECT_EQ(value(), 10);
    }
    EXPECT_EQ(value(), 10);
    setBatSkillLevelSource(nullptr);
}

// The instance's forwarders answer "nothing to do" and "not owned" from the rows the unit's
// record keeps, and read them again once the unit's hero changed in place; a pet answers
// nothing of its own.
TEST_F(BatSkill, ForwardersAnswerFromTheKeptRowsAndReadThemAgainForANewHero) {
    for (bool rp : {false, true}) {
        reset();
        batRoleSkillContorl& s = inst(rp);
        put(1, 90000016);  // no trigger-15 slot
        put(11, 90000017);
        put(1001, 8016);
        s.showSkillFactory2(15, 1, 1001);
        s.showSkillFactory2(15, 11, 1001);
        EXPECT_TRUE(trace.empty());
        EXPECT_FALSE(s.isHSkill(1, 95001703));
        EXPECT_FALSE(s.isHSkill(11, 95001703));
        // A job-change slot is not owned without its job change, a slot with a chance rolls
        // at every ask, a slot without either is owned (each asked twice: the first ask
        // reads the rows).
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_FALSE(s.isHSkill(1, 95001604));
            EXPECT_EQ(s.isHSkill(1, 95000101), std::optional<int>(1));
            s.isHSkill(1, 95001602);
        }
        EXPECT_EQ(callers(), (std::vector<std::string>{"mathRandomOpen", "mathRandomOpen"}));
        trace.clear();
        // Hero 17's first trigger-15 slot rolls its chance; its third slot is owned without one.
        unit(1).setCfgID(90000017);
        s.showSkillFactory2(15, 1, 1001);
        EXPECT_EQ(callers(), std::vector<std::string>{"mathRandomOpen"});
        // Asked again with the rows now read for hero 17, the slot rolls its chance again.
        trace.clear();
        s.showSkillFactory2(15, 1, 1001);
        EXPECT_EQ(callers(), std::vector<std::string>{"mathRandomOpen"});
        trace.clear();
        EXPECT_EQ(s.isHSkill(1, 95001703), std::optional<int>(3));
        EXPECT_FALSE(s.isHSkill(1, 95001602));
        // A monster owns its skill (slot 0) only when the skill has a row (each asked twice:
        // the first ask reads the rows).
        put(1002, 8099);
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(s.isHSkill(1001, 16), std::optional<int>(0));
            EXPECT_FALSE(s.isHSkill(1001, 17));
            EXPECT_FALSE(s.isHSkill(1002, 99));
        }
    }
}

// A unit's cfgID written mid-fight, in place or on a copy of its record stored again, makes
// the next ask read the rows of the new id: the trigger-15 slot's chance, ownership and a
// monster's skill, through the forwarders and the engine (asked twice before the write so
// that the rows are the kept ones when it happens).
TEST_F(BatSkill, ACfgIdWrittenMidFightIsAnsweredFromTheNewIdsRows) {
    struct Side {
        int64_t cfg;
        bool rolls15;                   // hero: point 15 draws its slot's chance
        std::optional<int> owns;        // isHSkill(unit, skill)
    };
    struct Case {
        int unit;
        int64_t skill;
        Side from, to;
    };
    const Case cases[] = {
        {1, 95001703, {90000016, false, std::nullopt}, {90000017, true, 3}},
        {1, 95001703, {90000017, true, 3}, {90000016, false, std::nullopt}},
        {1001, 16, {8016, false, 0}, {8099, false, std::nullopt}},
        {1001, 99, {8099, false, std::nullopt}, {8016, false, std::nullopt}},
    };
    for (bool rp : {false, true})
        for (bool copy : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message() << "unit " << c.unit << " " << c.from.cfg << " -> " << c.to.cfg
                                                  << (rp ? " replay" : " simulation") << (copy ? " copy" : " in place"));
                reset();
                batRoleSkillContorl& s = inst(rp);
                put(1001, 8016);
                put(c.unit, c.from.cfg);
                batTowerScope drive;
                auto expect = [&](const Side& side) {
                    for (int ask = 0; ask < 2; ++ask) {
                        trace.clear();
                        if (batIsHero(c.unit)) {
                            s.showSkillFactory2(15, c.unit, 1001);
                            EXPECT_EQ(callers(), side.rolls15 ? std::vector<std::string>{"mathRandomOpen"}
                                                              : std::vector<std::string>{});
                        }
                        EXPECT_EQ(s.isHSkill(c.unit, c.skill), side.owns);
                        EXPECT_EQ(eng(rp).isHSkill(s, c.unit, c.skill), side.owns);
                    }
                };
                expect(c.from);
                if (copy) {
                    batRoleInfo again = unit(c.unit);
                    again.setCfgID(c.to.cfg);
                    g_batTbMsg->setBatInfo(again);
                } else {
                    unit(c.unit).setCfgID(c.to.cfg);
                }
                expect(c.to);
            }
}

// A scanning point (9) that nobody answers is answered without a call during a drive, and
// asked again once a record is stored: hero 16's trigger-9 slot rolls its chance.
TEST_F(BatSkill, ForwardersAskAScanningPointAgainOnceARecordIsStored) {
    for (bool rp : {false, true}) {
        reset();
        batRoleSkillContorl& s = inst(rp);
        put(1, 90000017);
        put(1001, 8016);
        batTowerScope drive;
        s.showSkillFactory2(9, 1001);
        s.showSkillFactory2(9, 1001);
        EXPECT_TRUE(trace.empty());
        put(2, 90000016);
        s.showSkillFactory2(9, 1001);
        EXPECT_EQ(callers(), std::vector<std::string>{"mathRandomOpen"});
    }
}

// A hit's grouped asks (before and after the strike) and the action end's two ticks draw
// what the single asks draw, in the same order, and leave the same buffs and attribute
// buffs, for heroes and monsters that answer these points and that do not (hero 4: 13, 14
// and 15; hero 7: 5 and 14; hero 17: a chance at 15).
TEST_F(BatSkill, GroupedAsksOfAHitDrawAsTheSingleAsks) {
    struct Case {
        int attacker;
        int64_t attackerCfg;
        int target;
        int64_t targetCfg;
    };
    const Case cases[] = {
        {1, 90000017, 1001, 8016}, {1, 90000016, 1001, 8016}, {1, 90000004, 1001, 8017},
        {1, 90000010, 1001, 8026}, {1, 90000012, 1001, 8028}, {1001, 8016, 1, 90000017},
        {1001, 8017, 1, 90000004}, {1001, 8026, 1, 90000010}, {1001, 8028, 1, 90000012},
        {1, 90000007, 1001, 8016},  {1001, 8016, 1, 90000007},  {1001, 8017, 1, 90000009},
    };
    using State = std::vector<std::tuple<int, int, double, int>>;
    auto state = [&] {
        State out;
        for (int id : {1, 2, 1001, 1002})
            if (const batRoleInfo* r = g_batTbMsg->getBatInfo(id)) {
                for (const batBufEntry& b : r->bufMsg) out.emplace_back(id, b.id, b.value, b.count);
                for (const batStatusEntry& e : r->statusMsg) out.emplace_back(id, -e.key, e.value, e.count);
                out.emplace_back(id, 0, r->curHp, 0);
            }
        return out;
    };
    for (bool rp : {false, true})
        for (const Case& c : cases) {
            std::vector<Draw> traces[2];
            State states[2];
            for (int grouped = 0; grouped < 2; ++grouped) {
                reset();
                batRoleSkillContorl& s = inst(rp);
                put(c.attacker, c.attackerCfg, {{batAtt::dps, 100}}, 800);
                put(c.target, c.targetCfg, {{batAtt::dps, 100}}, 700);
                put(c.attacker == 1 ? 2 : 1002, c.attacker == 1 ? 90000004 : 8017);
                unit(c.attacker).bufMsg.push_back(batBufEntry{batBuf::dot, 1, 2, c.target});
                unit(c.attacker).bufMsg.push_back(batBufEntry{batBuf::regen, 1, 2, c.attacker});
                pf::seed(77);
                batTowerScope drive;
                for (int round = 0; round < 6; ++round) {
                    if (grouped) {
                        s.beforeStrike(c.attacker, c.target);
                        s.afterStrike(c.attacker, c.target, 40);
                        s.tickDotAndRegen(c.attacker);
                    } else {
                        s.showSkillFactory2(15, c.attacker, c.target);
                        s.showSkillFactory2(13, c.attacker, c.target);
                        s.showSkillFactory2(5, c.target, c.attacker);
                        s.showSkillFactory2(7, c.target, c.attacker);
                        s.showSkillFactory2(14, c.attacker, c.target, 40);
                        s.showPetSkillFactoryHero(c.target, c.attacker);
                        s.openBufContorl(c.attacker, batBuf::dot);
                        s.openBufContorl(c.attacker, batBuf::regen);
                    }
                }
                traces[grouped] = trace;
                states[grouped] = state();
            }
            EXPECT_EQ(traces[1], traces[0]) << c.attackerCfg << " on " << c.targetCfg << (rp ? " replay" : "");
            EXPECT_EQ(states[1], states[0]) << c.attackerCfg << " on " << c.targetCfg << (rp ? " replay" : "");
        }
}

}  // namespace

// Two ownership asks of one unit in a row (ownsThen) answer as the two single asks would,
// with what runs between them where the first is owned: a unit whose rows say no to the
// first is answered the second from the same rows; one that owns the first is asked the
// second after the call between, from the rows as that call left them (here it gives the
// unit another hero's id).
TEST_F(BatSkill, TwoOwnershipAsksInARowAnswerAsTheSingleAsks) {
    struct Case {
        const char* what;
        int unit;
        int64_t cfg;  // 0: no record
        int64_t first, second;
        int64_t cfgBetween;  // written between the asks where the first is owned (0: none)
        bool between, owned;
        std::vector<std::string> draws;
    };
    const Case cases[] = {
        {"owns both without a draw", 1, 90000017, 95001703, 95001704, 0, true, true, {}},
        {"owns the first, the call between takes the second", 1, 90000017, 95001703, 95001703, 90000016, true,
         false, {}},
        {"owns the first, the call between gives the second", 1, 90000016, 95000101, 95001703, 90000017, true,
         true, {}},
        {"neither", 1, 90000016, 95001703, 95001704, 0, false, false, {}},
        {"not the first, the second a locked job change", 1, 90000016, 95001703, 95001604, 0, false, false, {}},
        {"not the first, the second draws its chance", 1, 90000016, 95001703, 95001602, 0, false, false,
         {"mathRandomOpen"}},
        {"a monster, its own skill second", 1001, 8016, 95001703, 16, 0, false, true, {}},
        {"no record", 5, 0, 95001703, 95001704, 0, false, false, {}},
    };
    for (bool rp : {false, true}) {
        reset();
        for (bool single : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(::testing::Message() << c.what << (rp ? " replay" : " simulation")
                                                  << (single ? " single asks" : " ownsThen"));
                batRoleSkillContorl& s = inst(rp);
                g_batTbMsg->cleanBatInfo();
                if (c.cfg) put(c.unit, c.cfg);
                batTowerScope drive;
                // Rows kept before the asks, as in a fight.
                s.isHSkill(c.unit, c.first);
                trace.clear();
                bool ran = false;
                const auto between = [&] {
                    ran = true;
                    if (c.cfgBetween) unit(c.unit).setCfgID(c.cfgBetween);
                };
                bool owned = false;
                if (single) {
                    if (s.isHSkill(c.unit, c.first)) between();
                    owned = s.isHSkill(c.unit, c.second).has_value();
                } else {
                    owned = s.ownsThen(c.unit, c.first, between, c.second);
                }
                EXPECT_EQ(ran, c.between);
                if (c.draws.empty()) EXPECT_EQ(owned, c.owned);
                EXPECT_EQ(callers(), c.draws);
            }
    }
}
