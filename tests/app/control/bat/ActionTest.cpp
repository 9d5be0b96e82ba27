// Unit actions and attribute buffs, on the simulation instance with hand-made records.
#include "BatEnv.h"
#include "app/control/bat/batMathOf.h"
#include "app/control/bat/batSkillEngine.h"
#include "support/ScriptedRandom.h"

namespace {

// Skill hooks that record the trigger points and tick damage over time while it is held.
struct RecordingHooks : batSkillHooks {
    std::vector<std::tuple<int, int, int>> triggers;  // (trigger, unit, other)
    int ticks = 0;
    void showSkillFactory2(batRoleSkillContorl&, int t, int unit, int other, double, bool) override {
        triggers.emplace_back(t, unit, other);
    }
    void openBufContorl(batRoleSkillContorl&, int unit, int buffId) override {
        if (buffId == batBuf::dot && g_batTbMsg->bufValue(unit, batBuf::dot) > 0) ++ticks;
    }
};

class BatAction : public BatEnv {
  protected:
    void SetUp() override {
        BatEnv::SetUp();
        hooks = std::make_shared<RecordingHooks>();
        g_batRoleSkillContorlMn->setHooks(hooks);
        g_batContorlMn->batTrun = 1;
        g_batContorlMn->batStatus = gameStatus::batIng;
    }
    batRoleInfo& put(int id, std::map<int, double> att, double hp = 500, double max = 1000) {
        batRoleInfo r;
        r.id = id;
        for (auto& [k, v] : att) r.setAtt(k, v);
        r.att[batAtt::hp] = max;
        r.curHp = hp;
        r.isPet = batIsPet(id) ? 1 : 0;
        return g_batTbMsg->setBatInfo(r);
    }
    void giveBuf(int id, int buffId, double value, int count = 2) {
        unit(id).bufMsg.push_back(batBufEntry{buffId, value, count, id});
    }
    batContorl& mn() { return *g_batContorlMn; }
    batRoleSkillContorl& sk() { return *g_batRoleSkillContorlMn; }
    std::shared_ptr<RecordingHooks> hooks;
};

TEST_F(BatAction, HealingCases) {
    struct Case {
        const char* what;
        int id;
        double hp, amount;
        bool lessHeal;
        double after;
    };
    const Case cases[] = {
        {"reduced healing", 1, 500, 7, true, 502.8},
        {"rounded up first", 1, 500, 6.2, false, 507},
        {"up to the maximum", 1, 990, 50, false, 1000},
        {"the dead are not healed", 1, 0, 50, false, 0},
        {"a pet is never healed", 11, 500, 50, false, 500},
        {"a heal of 0 goes down the damage path", 1, 500, 0, false, 500},
    };
    for (const auto& c : cases) {
        put(c.id, {}, c.hp);
        if (c.lessHeal) giveBuf(c.id, batBuf::lessHeal, 1);
        hooks->triggers.clear();
        mn().zhiliaoContorl(c.id, c.amount);
        EXPECT_NEAR(unit(c.id).curHp, c.after, 1e-9) << c.what;
    }
}

TEST_F(BatAction, MarkLifestealAndThreat) {
    put(1, {{batAtt::dps, 1000}, {batAtt::CouhenRaionA, 1}}, 500);
    put(1001, {}, 1000);
    giveBuf(1001, batBuf::mark, 1);
    mn().hurtContorl(1001, 100, batStatusTypes::com, 1);
    EXPECT_EQ(unit(1001).curHp, 900);
    EXPECT_EQ(unit(1).curHp, 540);
    // Damage over time from the unit itself heals nobody.
    mn().hurtContorl(1001, 100, batStatusTypes::com, 1001);
    EXPECT_EQ(unit(1001).curHp, 800);
    EXPECT_EQ(unit(1).curHp, 540);
    // Lifesteal 30 with a healing bonus of 50 heals 45, whatever the hit did.
    put(2, {{batAtt::xixue, 30}}, 100);
    sk().toBojStatusBuf(2, batAtt::zhiliaoAdd, 50, -1, 9);
    mn().isXixue(2);
    EXPECT_EQ(unit(2).curHp, 145);
    // Threat gain: damage x ratio onto the base threat, and the tally takes it.
    put(3, {{batAtt::CouhenRaionA, 2}, {batAtt::baseCouhen, 10}});
    mn().playerAddChouhen(3, 20);
    EXPECT_EQ(unit(3).att[batAtt::baseCouhen], 50);
    EXPECT_EQ(g_batTbMsg->getFbBatMsg(fbBatMsgKey::chouhenMath, 3), 50);
}

TEST_F(BatAction, LifestealRaisedByItsHealingBonusRoundsUpTheExactAmount) {
    // amount x (1 + bonus / 100), rounded up: 50 with 10 heals 55 (50 x 1.1 in doubles is
    // just above 55), 7 with 50 heals 11 (10.5).
    struct Case {
        double steal, bonus, healed;
    };
    for (const Case& c : {Case{50, 10, 55}, Case{50, 20, 60}, Case{7, 50, 11}, Case{30, 0, 30}}) {
        SCOPED_TRACE(testing::Message() << c.steal << " with " << c.bonus);
        g_batTbMsg->cleanBatInfo();
        put(2, {{batAtt::xixue, c.steal}}, 100);
        if (c.bonus) sk().toBojStatusBuf(2, batAtt::zhiliaoAdd, c.bonus, -1, 9);
        mn().isXixue(2);
        EXPECT_EQ(unit(2).curHp, 100 + c.healed);
    }
}

TEST_F(BatAction, DeathTakesThePetAndRevivalLeavesItDead) {
    put(1, {}, 10);
    put(11, {}, 300);
    put(1001, {{batAtt::dps, 100}});
    mn().hurtContorl(1, 50, batStatusTypes::com, 1001);
    EXPECT_TRUE(unit(1).dead());
    EXPECT_TRUE(unit(11).dead());
    EXPECT_EQ(std::count(hooks->triggers.begin(), hooks->triggers.end(), std::make_tuple(8, 1, 1001)), 1);
    mn().FuhuoContorl(1, 5000);
    EXPECT_FALSE(unit(1).dead());
    EXPECT_EQ(unit(1).curHp, 5000);
    EXPECT_TRUE(unit(11).dead());
    // Waking a dead unit leaves its round alone; a living one may act again.
    unit(11).trunCout = 1;
    mn().huanxingContorl(11);
    EXPECT_EQ(unit(11).trunCout, 1);
    unit(1).trunCout = 1;
    mn().huanxingContorl(1);
    EXPECT_EQ(unit(1).trunCout, 0);
}

TEST_F(BatAction, CounterChanceDrawsEveryTimeAndStunnedTargetsDoNotStrike) {
    put(1, {{batAtt::dps, 10}, {batAtt::jingzhun, 100}}, 1000, 1000);
    for (bool stunned : {false, true}) {
        put(1001, {{batAtt::reAttck, 10}, {batAtt::dps, 10}}, 1000, 1000);
        if (stunned) giveBuf(1001, batBuf::stun, 1);
        int counters = 0;
        for (int i = 0; i < 300; ++i) {
            trace.clear();
            mn().isFanji(1, 1001);
            ASSERT_GE(trace.size(), 1u);
            EXPECT_EQ(std::get<3>(trace[0]), "counter");
            const bool struck = trace.size() > 1;
            EXPECT_EQ(struck, !stunned && std::get<2>(trace[0]) < 100);
            if (struck) {
                ++counters;
                EXPECT_EQ(std::get<3>(trace[1]), "isDuoshan");
            }
        }
        if (!stunned) {
            EXPECT_GT(counters, 0);
        }
    }
    // A reflect strikes back through the attacker's armour with its own rolls.
    put(1002, {{batAtt::fantan, 50}});
    put(2, {}, 1000);
    trace.clear();
    mn().isFanji(2, 1002);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(std::get<3>(trace[0]), "isDuoshan");
}

TEST_F(BatAction, SkillRollAndTargetLists) {
    put(1, {{batAtt::skillRation, 0}});
    unit(1).setCfgID(90000001);
    put(11, {{batAtt::skillRation, 100}});
    put(1001, {});
    unit(1001).setCfgID(1001);  // no monster skill: no draw
    put(1002, {{batAtt::skillRation, 100}});
    unit(1002).setCfgID(1002);  // passive skill: no draw
    trace.clear();
    EXPECT_FALSE(mn().isOpenSkill(1001));
    EXPECT_FALSE(mn().isOpenSkill(1002));
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(mn().isOpenSkill(11));  // a pet draws but never casts
    EXPECT_EQ(trace.size(), 1u);
    for (int i = 0; i < 300; ++i) {
        trace.clear();
        const auto s = mn().isOpenSkill(1);
        EXPECT_EQ(s.has_value(), std::get<2>(trace[0]) == 0);
        if (s) {
            EXPECT_EQ(*s, 95000101);
        }
    }
    // Under seal only tower buff 12 in round 1 casts.
    giveBuf(1, batBuf::seal, 1);
    runRecord(Value::object({{"curXmTa", 12}, {"curXmTaIndex", 1}}));
    EXPECT_EQ(mn().isOpenSkill(1), 95000101);
    EXPECT_FALSE(mn().getMyPlayer(4));
    // A stunned unit gets an empty list without a draw; a confused monster hits monsters.
    giveBuf(1001, batBuf::stun, 1);
    trace.clear();
    EXPECT_TRUE(mn().getToPlayer(1001).empty());
    EXPECT_TRUE(trace.empty());
    giveBuf(1002, batBuf::confuse, 0, 0);
    EXPECT_EQ(mn().getToPlayer(1002), (std::vector<int>{1001, 1002}));
}

TEST_F(BatAction, ActionEndTicksTwiceAndTheNoNextFlagKeepsCallbacks) {
    struct Case {
        int count;
        int ticks;
    };
    for (const Case c : {Case{3, 2}, Case{1, 1}}) {
        put(1, {});
        giveBuf(1, batBuf::dot, 5, c.count);
        hooks->ticks = 0;
        mn().gameContorlOneEnd(1, true);
        EXPECT_EQ(hooks->ticks, c.ticks) << c.count;
    }
    int ran = 0;
    mn().registerGameFrameEndFunc("a", [&] { ++ran; });
    mn().registerGameFrameEndFunc("a", [&] { ++ran; });
    hooks->triggers.clear();
    mn().beAttackMsg = {1001};
    mn().gameContorlOneEnd(1, true);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(hooks->triggers, (std::vector<std::tuple<int, int, int>>{{2, 1, 1001}}));
    mn().gameContorlOneEndFunc();
    EXPECT_EQ(ran, 1);
}

TEST_F(BatAction, AttributeBuffCountsAndRemoval) {
    put(1, {});
    sk().toBojStatusBuf(1, 10004, 20, 1, 100);
    sk().toBojStatusBuf(1, 10004, 30, -1, 200);
    sk().toBojStatusBuf(1, 10004, 40, 0, 300);
    EXPECT_EQ(sk().getStatusBufByID(1, 10004), std::make_pair(50.0, 0));
    EXPECT_EQ(sk().getStatusBufByID(1, 10004, 300), std::make_pair(0.0, 0));
    EXPECT_EQ(sk().getStatusBufByID(1, 10004, 200), std::make_pair(30.0, -1));
    // The default count comes from att_D.
    sk().toBojStatusBuf(1, 4, 5, std::nullopt, 100);
    EXPECT_EQ(sk().getStatusBufByID(1, 4, 100).second, 2);
    // One action end: count 1 goes, -1 and 0 stay.
    sk().roleStatusBufTime(1);
    EXPECT_EQ(sk().getStatusBufByID(1, 10004), std::make_pair(30.0, 0));
    EXPECT_EQ(unit(1).statusMsg.size(), 3u);
    // Growing sets the count; a value of 0 keeps the entry, toBojStatusBuf with 0 removes.
    sk().addToBojStatusBuf(1, 10004, 10, -2, 200);
    EXPECT_EQ(sk().getStatusBufByID(1, 10004, 200), std::make_pair(40.0, -2));
    sk().addToBojStatusBuf(1, 10004, 0, 3, 300);
    EXPECT_EQ(sk().getStatusBufByID(1, 10004, 300), std::make_pair(40.0, 3));
    sk().toBojStatusBuf(1, 10004, 0, -1, 300);
    EXPECT_EQ(sk().getStatusBufByID(1, 10004, 300), std::make_pair(0.0, 0));
    // Removing one source leaves the others; without a source the key goes.
    sk().cleanRoleStatusBuf(1, 4, 100);
    EXPECT_EQ(sk().getStatusBufByID(1, 4), std::make_pair(0.0, 0));
    sk().cleanRoleStatusBuf(1, 10004);
    EXPECT_EQ(sk().getStatusBufByID(1, 10004), std::make_pair(0.0, 0));
    sk().cleanRoleStatusBuf(1, 77);  // never had it
    EXPECT_EQ(sk().getStatusBufByID(9, 4), std::make_pair(0.0, 0));  // no record
}

// Owns skill 95001304 with value 100: two or three hits every time.
struct MultiHitHooks : RecordingHooks {
    std::optional<int> isHSkill(batRoleSkillContorl&, int unit, int64_t skill) override {
        return unit == 1 && skill == 95001304 ? std::optional<int>(3) : std::nullopt;
    }
    double mathSkillValue(batRoleSkillContorl&, int, int64_t) override { return 100; }
};

TEST_F(BatAction, ExtraHitsOfSkill95001304) {
    g_batRoleSkillContorlMn->setHooks(std::make_shared<MultiHitHooks>());
    // The action ends without continuing into a fight of these hand-made records.
    mn().batStatus = gameStatus::isEnd;
    const auto count = [&](const std::string& who) {
        return std::count_if(trace.begin(), trace.end(),
                             [&](const auto& t) { return std::get<3>(t) == who; });
    };
    for (int round = 1; round <= 20; ++round) {
        mn().batTrun = round;
        // A single monster: every extra hit lands on it without a dodge roll of its own.
        put(1, {{batAtt::dps, 100}, {batAtt::jingzhun, 100}});
        put(1001, {}, 100000, 100000);
        trace.clear();
        mn().gameContorlOne(1);
        const int64_t roll = std::get<2>(*std::find_if(trace.begin(), trace.end(), [](const auto& t) {
            return std::get<3>(t) == "skill95001304";
        }));
        const long hits = roll < 10 ? 3 : 2;
        EXPECT_EQ(count("skill95001304pick"), hits - 1);
        EXPECT_EQ(count("isDuoshan"), 1);
        EXPECT_EQ(count("isHuiXin"), hits);
        // Under hold there is no candidate: no pick is drawn and nobody is hit.
        giveBuf(1, batBuf::hold, 1);
        trace.clear();
        mn().gameContorlOne(1);
        EXPECT_EQ(count("skill95001304"), 1);
        EXPECT_EQ(count("skill95001304pick"), 0);
        EXPECT_EQ(count("isHuiXin"), 0);
    }
}

// The normal attack strikes the head of its target list, whichever way the list was made:
// by threat from a side of up to 16 (the highest first, the store's order between equals),
// by threat from a larger side, and lowest health first for a hero owning 95000204.
struct LowestFirstHooks : RecordingHooks {
    std::optional<int> isHSkill(batRoleSkillContorl&, int unit, int64_t skill) override {
        return unit == 1 && skill == 95000204 ? std::optional<int>(1) : std::nullopt;
    }
};

TEST_F(BatAction, TheAttackStrikesTheHeadOfItsTargetList) {
    struct Case {
        const char* what;
        int monsters;
        bool lowestFirst;
        int head;
    };
    // Threats: 1001 reads 0, the others id % 4 (so 1003 leads among the first three, and
    // among twenty before 1007, 1011, 1015 and 1019, stored later); health: 1002 the lowest.
    const Case cases[] = {
        {"by threat, three monsters", 3, false, 1003},
        {"by threat, twenty monsters", 20, false, 1003},
        {"lowest health first", 3, true, 1002},
    };
    for (const Case& c : cases) {
        g_batTbMsg->cleanBatInfo();
        g_batTbMsg->cleanFbBatMsg();
        if (c.lowestFirst)
            g_batRoleSkillContorlMn->setHooks(std::make_shared<LowestFirstHooks>());
        else
            g_batRoleSkillContorlMn->setHooks(std::make_shared<RecordingHooks>());
        mn().batStatus = gameStatus::isEnd;
        // Precision against no dodge: the roll never dodges.
        put(1, {{batAtt::dps, 100}, {batAtt::jingzhun, 100}});
        for (int id = 1001; id < 1001 + c.monsters; ++id) {
            put(id, {}, id == 1002 ? 50000 : 90000, 100000);
            g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, id, id == 1001 ? 0 : id % 4);
        }
        mn().gameContorlOne(1);
        EXPECT_EQ(unit(1).proToBoj, c.head) << c.what;
        for (int id = 1001; id < 1001 + c.monsters; ++id) {
            const double before = id == 1002 ? 50000 : 90000;
            if (id == c.head)
                EXPECT_LT(unit(id).curHp, before) << c.what << " " << id;
            else
                EXPECT_EQ(unit(id).curHp, before) << c.what << " " << id;
        }
    }
}

// A normal attack whose first target differs from the last one's costs the attacker the
// attack stacks of skill 95001002 (attribute 10004 from that source; others stay), unless
// the draw of talent 90000010 comes out under its value. The talent's draw happens whether
// or not the record holds attribute buffs; the same first target keeps everything and draws
// nothing.
TEST_F(BatAction, ANewFirstTargetCostsTheStacksOf95001002) {
    struct Case {
        const char* name;
        int last;          // the attacker's last first target
        double talent;     // talent 90000010 (0: none, no draw)
        int64_t draw;      // the talent's draw (0..100)
        bool holds;        // the attacker holds the stacks (and an entry of another source)
        bool stacksLeft;   // 95001002's entry after the action
    };
    const Case cases[] = {
        {"new target, no talent", 1002, 0, -1, true, false},
        {"new target, the draw at the talent's value", 1002, 50, 50, true, false},
        {"new target, the draw under the talent's value", 1002, 50, 49, true, true},
        {"the same target", 1001, 0, -1, true, true},
        {"the same target, with a talent", 1001, 50, -1, true, true},
        {"new target, no talent, no attribute buffs", 1002, 0, -1, false, false},
        {"new target, talent, no attribute buffs", 1002, 50, 80, false, false},
    };
    mn().batStatus = gameStatus::isEnd;  // the action ends without going on into a fight
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batRoleInfo& a = put(1, {{batAtt::dps, 100}, {batAtt::jingzhun, 100}});
        a.setCfgID(90000001);
        a.proToBoj = c.last;
        if (c.holds) {
            a.statusMsg.push_back(batStatusEntry{10004, 95001002, -1, 30});
            a.statusMsg.push_back(batStatusEntry{10004, 95000001, -1, 7});
        }
        put(1001, {}, 100000, 100000);
        heroes->artifact[90000001] = c.talent;
        testsupport::ScriptedRandom rnd;
        // No skill, the target roll, no dodge, [the talent], no critical (the fight has
        // ended: no counter or combo roll).
        rnd.then({100, 50, 10000});
        if (c.draw >= 0) rnd.then({c.draw});
        rnd.then({10000});
        mn().gameContorlOne(1);
        EXPECT_EQ(rnd.left(), 0u);
        std::vector<std::string> callers;
        for (const auto& d : rnd.draws()) callers.push_back(d.caller);
        std::vector<std::string> want = {"isOpenSkill", "getToPlayer", "isDuoshan"};
        if (c.draw >= 0) want.push_back("talent90000010");
        want.push_back("isHuiXin");
        EXPECT_EQ(callers, want);
        const batRoleInfo& after = unit(1);
        EXPECT_EQ(after.proToBoj, std::optional<int>(1001));
        EXPECT_EQ(sk().getStatusBufByID(1, 10004, 95001002).first, c.stacksLeft ? 30 : 0);
        EXPECT_EQ(sk().getStatusBufByID(1, 10004, 95000001).first, c.holds ? 7 : 0);
        EXPECT_EQ(after.statusMsg.size(), (c.holds ? 1u : 0u) + (c.stacksLeft ? 1u : 0u));
    }
}

}  // namespace

namespace {

// A critical strike takes the attacker's critical-chance entry of skill 95001004 away and
// leaves every other entry (another key of that skill, the same key of another source); a
// strike that is not critical takes nothing.
TEST_F(BatAction, ACriticalTakesOnlyTheEntryOf95001004) {
    struct Case {
        const char* what;
        bool critical;
        std::vector<batStatusEntry> held;
        std::vector<std::pair<int, int64_t>> left;  // the entries kept (key, source), in order
    };
    const batStatusEntry own{batAtt::huixin, 95001004, -1, 20};
    const batStatusEntry otherSource{batAtt::huixin, 95000001, -1, 5};
    const batStatusEntry otherKey{batAtt::speed, 95001004, -1, 5};
    const Case cases[] = {
        {"critical, its entry alone", true, {own}, {}},
        {"critical, its entry among others", true, {otherSource, own, otherKey},
         {{batAtt::huixin, 95000001}, {batAtt::speed, 95001004}}},
        {"critical, only other entries", true, {otherSource, otherKey},
         {{batAtt::huixin, 95000001}, {batAtt::speed, 95001004}}},
        {"not critical", false, {own, otherSource}, {{batAtt::huixin, 95001004}, {batAtt::huixin, 95000001}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        batRoleInfo& a = put(1, {{batAtt::dps, 100}, {batAtt::huixin, 100}});
        a.statusMsg = c.held;
        a.touch();
        // The target's critical 100 against the attacker's 100 (+20 or +5 from the entries)
        // puts the chance near half: 1 is critical, 10000 is not.
        put(1001, {{batAtt::huixin, 100}}, 100000, 100000);
        testsupport::ScriptedRandom rnd;
        rnd.then({c.critical ? 1 : 10000});
        ASSERT_TRUE(mn().playerAttack(1, 1001, std::nullopt, false, true).has_value());
        EXPECT_EQ(rnd.left(), 0u);
        std::vector<std::pair<int, int64_t>> left;
        for (const batStatusEntry& e : unit(1).statusMsg) left.emplace_back(e.key, e.source);
        EXPECT_EQ(left, c.left);
    }
}

// An entry stored with count 0 (a confusion or a curse given so) goes at the carrier's next
// action end; a permanent one stays.
TEST_F(BatAction, AnEntryStoredWithCountZeroGoesAtTheNextActionEnd) {
    put(1, {});
    giveBuf(1, batBuf::confuse, 1, 0);
    giveBuf(1, batBuf::blind, 1, -1);
    mn().gameContorlOneEnd(1, true);
    EXPECT_EQ(unit(1).buf(batBuf::confuse), nullptr);
    ASSERT_NE(unit(1).buf(batBuf::blind), nullptr);
    EXPECT_EQ(unit(1).buf(batBuf::blind)->count, -1);
}

}  // namespace

namespace {
// Target lists by threat: highest first, equal threats in ascending id; a list of one
// leaves the unit's threat tally unmade; past 16 units the same order holds.
TEST_F(BatAction, ThreatOrderedTargetLists) {
    put(1, {});
    put(2, {});
    put(3, {});
    put(4, {});
    g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 2, 5);
    g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 3, 9);
    g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 4, 5);
    EXPECT_EQ(*mn().getMyPlayer(1), (std::vector<int>{3, 2, 4, 1}));
    EXPECT_EQ(*mn().getMyPlayer(0), (std::vector<int>{3, 2, 4, 1}));

    put(1001, {});
    EXPECT_EQ(*mn().getEnemy(1), (std::vector<int>{1001}));
    EXPECT_EQ(g_batTbMsg->getFbBatMsg(fbBatMsgKey::chouhenMath).count(1001), 0u);

    // 20 monsters: threat id % 4 (1001 reads 1, 1004 reads 0), so four groups of five.
    for (int id = 1002; id <= 1020; ++id) put(id, {});
    for (int id = 1001; id <= 1020; ++id) g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, id, id % 4);
    unit(1007).status = ROLESTATUSS::death;
    std::vector<int> want;
    for (int key = 3; key >= 0; --key)
        for (int id = 1001; id <= 1020; ++id)
            if (id % 4 == key && id != 1007) want.push_back(id);
    EXPECT_EQ(*mn().getEnemy(1), want);
}

// The threat order of a side is kept from list to list: every change that can alter it
// (a threat written by hand or by a hit, a death, a revival, a record stored, the store or
// the tallies emptied) gives the order the rule gives, and a change of the other side
// leaves it as it was.
TEST_F(BatAction, ThreatOrderFollowsEveryChange) {
    const auto heroes = [&] {
        for (int id : {1, 2, 3}) put(id, {});
    };
    const auto monsters = [&](int first, int count) {
        for (int id = first; id < first + count; ++id) put(id, {{batAtt::CouhenRaionA, 1}});
    };
    const auto threat = [](int id, double v) { g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, id, v); };
    heroes();
    monsters(1001, 3);
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<int> enemies, own;
    };
    const Step steps[] = {
        {"all even", [] {}, {1001, 1002, 1003}, {1, 2, 3}},
        {"a monster's threat", [&] { g_batTbMsg->addFbBatMsg(fbBatMsgKey::chouhenMath, 1003, 5); },
         {1003, 1001, 1002}, {1, 2, 3}},
        {"a hero's threat", [&] { threat(2, 7); }, {1003, 1001, 1002}, {2, 1, 3}},
        {"a pet's threat changes neither", [&] { threat(11, 50); }, {1003, 1001, 1002}, {2, 1, 3}},
        {"a death", [&] { unit(1003).status = ROLESTATUSS::death; }, {1001, 1002}, {2, 1, 3}},
        {"two threats", [&] { threat(1001, 1), threat(1002, 2); }, {1002, 1001}, {2, 1, 3}},
        {"the leader's threat grows", [&] { threat(1002, 4); }, {1002, 1001}, {2, 1, 3}},
        {"the leader falls to a tie", [&] { threat(1002, 1); }, {1001, 1002}, {2, 1, 3}},
        {"the tie broken", [&] { threat(1002, 2); }, {1002, 1001}, {2, 1, 3}},
        {"the last overtakes the first", [&] { threat(3, 8); }, {1002, 1001}, {3, 2, 1}},
        {"the first falls to the last", [&] { threat(3, 0); }, {1002, 1001}, {2, 1, 3}},
        {"a revival", [&] { unit(1003).status = ROLESTATUSS::living; }, {1003, 1002, 1001}, {2, 1, 3}},
        // Threat ratio 1: the hit adds a tenth of its 100.
        {"a hit of 1001", [&] { mn().hurtContorl(1, 100, batStatusTypes::com, 1001); },
         {1001, 1003, 1002}, {2, 1, 3}},
        {"a record stored", [&] { put(1004, {}); }, {1001, 1003, 1002, 1004}, {2, 1, 3}},
        {"a record stored again, dead", [&] { put(1001, {}).status = ROLESTATUSS::death; },
         {1003, 1002, 1004}, {2, 1, 3}},
        {"the tallies emptied", [] { g_batTbMsg->cleanFbBatMsg(); }, {1002, 1003, 1004}, {1, 2, 3}},
        {"the store emptied and filled with other monsters",
         [&] {
             g_batTbMsg->cleanBatInfo();
             heroes();
             monsters(1005, 4);
             unit(1005).status = ROLESTATUSS::death;
         },
         {1006, 1007, 1008}, {1, 2, 3}},
    };
    for (const Step& st : steps) {
        st.change();
        // Twice: the second list is the kept one. (The last step leaves the same records of
        // the slice picked as the one before, on other units.)
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(*mn().getEnemy(1), st.enemies) << st.what;
            EXPECT_EQ(*mn().getMyPlayer(0), st.own) << st.what;
        }
    }
}

// The action's own target choice (getToPlayer: a hero's list of monsters, a monster's list
// of heroes) keeps each side's threat-ordered list from choice to choice: every change that
// can alter it gives the list the rule gives. Deaths and revivals written in place and a
// whole record assigned in place are among them; a hero owning 95000204 gets the lowest
// health first whatever list was kept.
TEST_F(BatAction, TheActionsTargetListFollowsEveryChange) {
    const auto heroes = [&] {
        for (int id : {1, 2, 3}) put(id, {});
    };
    // Health: 1002 the lowest, then 1001.
    const auto monsters = [&](int first, int count) {
        for (int id = first; id < first + count; ++id)
            put(id, {{batAtt::CouhenRaionA, 1}}, id == 1002 ? 200 : id == 1001 ? 300 : 400);
    };
    const auto threat = [](int id, double v) { g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, id, v); };
    heroes();
    monsters(1001, 3);
    // A dead copy of 1001, made before the first list.
    batRoleInfo dead1001 = unit(1001);
    dead1001.status = ROLESTATUSS::death;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<int> heroChooses, monsterChooses;
    };
    const Step steps[] = {
        {"all even", [] {}, {1001, 1002, 1003}, {1, 2, 3}},
        {"a death written in place", [&] { unit(1003).status = ROLESTATUSS::death; }, {1001, 1002}, {1, 2, 3}},
        {"a revival written in place", [&] { unit(1003).status = ROLESTATUSS::living; }, {1001, 1002, 1003},
         {1, 2, 3}},
        {"a hero's death", [&] { unit(3).status = ROLESTATUSS::death; }, {1001, 1002, 1003}, {1, 2}},
        {"a dead record assigned in place", [&] { unit(1001) = dead1001; }, {1002, 1003}, {1, 2}},
        {"a monster's threat", [&] { threat(1003, 5); }, {1003, 1002}, {1, 2}},
        {"a hero's threat", [&] { threat(2, 5); }, {1003, 1002}, {2, 1}},
        // Lists that are not the action's own (the skills' getEnemy and getMyPlayer) read
        // the new order first.
        {"threats that change both orders, read first by other lists",
         [&] {
             threat(1002, 9);
             threat(1, 9);
             EXPECT_EQ(*mn().getEnemy(1), (std::vector<int>{1002, 1003}));
             EXPECT_EQ(*mn().getMyPlayer(0), (std::vector<int>{1, 2}));
         },
         {1002, 1003}, {1, 2}},
        {"and back",
         [&] {
             threat(1002, 0);
             threat(1, 0);
             EXPECT_EQ(*mn().getEnemy(1), (std::vector<int>{1003, 1002}));
             EXPECT_EQ(*mn().getMyPlayer(0), (std::vector<int>{2, 1}));
         },
         {1003, 1002}, {2, 1}},
        {"hero 1 owns 95000204: lowest health first",
         [&] { g_batRoleSkillContorlMn->setHooks(std::make_shared<LowestFirstHooks>()); }, {1002, 1003}, {2, 1}},
        {"back to the threat order",
         [&] { g_batRoleSkillContorlMn->setHooks(std::make_shared<RecordingHooks>()); }, {1003, 1002}, {2, 1}},
        // Threat ratio 1: the hit adds a tenth of its 100.
        {"a hit of 1002", [&] { mn().hurtContorl(1, 100, batStatusTypes::com, 1002); }, {1002, 1003}, {2, 1}},
        {"a death by a hit", [&] { mn().hurtContorl(1002, 100000, batStatusTypes::com, 1); }, {1003}, {2, 1}},
        {"a record stored", [&] { put(1004, {}); }, {1003, 1004}, {2, 1}},
        {"a record stored again, living", [&] { put(1001, {}); }, {1003, 1001, 1004}, {2, 1}},
        {"the tallies emptied", [] { g_batTbMsg->cleanFbBatMsg(); }, {1001, 1003, 1004}, {1, 2}},
        {"the store emptied and filled with other monsters",
         [&] {
             g_batTbMsg->cleanBatInfo();
             heroes();
             monsters(1005, 3);
         },
         {1005, 1006, 1007}, {1, 2, 3}},
    };
    for (const Step& st : steps) {
        st.change();
        // Twice: the second list is the kept one.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(mn().getToPlayer(1), st.heroChooses) << st.what << " " << pass;
            EXPECT_EQ(mn().getToPlayer(1003), st.monsterChooses) << st.what << " " << pass;
        }
    }
}

// The own side is every id below 10 (0 included), the enemies every id above 100; isEnd
// counts ids 1..10 as heroes, so a hero at 10 alone still stands.
TEST_F(BatAction, SidesByIdClass) {
    for (int id : {0, 5, 9, 10, 11, 99, 100, 101, 1000}) put(id, {});
    g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 9, 1);
    EXPECT_EQ(*mn().getMyPlayer(1), (std::vector<int>{9, 0, 5}));
    EXPECT_EQ(*mn().getEnemy(1), (std::vector<int>{101, 1000}));
    EXPECT_EQ(*mn().getEnemy(3), (std::vector<int>{101, 1000}));
    unit(1000).curHp = 1;
    EXPECT_EQ(*mn().getEnemy(3), (std::vector<int>{1000, 101}));
    struct Case {
        const char* what;
        std::vector<int> dead;
        int batStatus, endStatus;
    };
    const Case cases[] = {
        {"both sides stand", {}, gameStatus::batIng, 0},
        {"a hero at 10 alone", {5, 9}, gameStatus::batIng, 0},
        {"no hero: lost (0 and 11 are none)", {5, 9, 10}, gameStatus::isEnd, 2},
        {"no monster: won", {101, 1000}, gameStatus::isEnd, 1},
    };
    for (const Case& c : cases) {
        for (int id : {0, 5, 9, 10, 11, 99, 100, 101, 1000}) unit(id).status = ROLESTATUSS::living;
        for (int id : c.dead) unit(id).status = ROLESTATUSS::death;
        mn().batStatus = gameStatus::batIng;
        mn().endStatus = 0;
        mn().isEnd();
        EXPECT_EQ(mn().batStatus, c.batStatus) << c.what;
        EXPECT_EQ(mn().endStatus, c.endStatus) << c.what;
    }
}
// Records stored under keys that their ids do not follow: each side's slice is then the
// whole list, and the threat-ordered lists (the action's own choice among them) still
// hold only their side's ids, the dead left out.
TEST_F(BatAction, SidesOfAStoreWhoseIdsDoNotFollowTheirKeys) {
    batTbMsg::RoleMap roles;
    const std::pair<int, int> keyed[] = {{1, 1}, {2, 1001}, {3, 1002}, {4, 2}, {5, 1003}, {6, 3}};
    for (const auto& [key, id] : keyed) {
        batRoleInfo r;
        r.id = id;
        r.att[batAtt::hp] = 1000;
        r.curHp = 500;
        if (id == 1003 || id == 3) r.status = ROLESTATUSS::death;
        roles.emplace(key, r);
    }
    g_batTbMsg->setFbRoleMsg(std::move(roles));
    g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 1002, 5);
    g_batTbMsg->setFbBatMsg(fbBatMsgKey::chouhenMath, 2, 3);
    for (int pass = 0; pass < 2; ++pass) {  // the second list is the kept order
        EXPECT_EQ(mn().getToPlayer(1), (std::vector<int>{1002, 1001})) << pass;
        EXPECT_EQ(*mn().getEnemy(1), (std::vector<int>{1002, 1001})) << pass;
        EXPECT_EQ(*mn().getMyPlayer(0), (std::vector<int>{2, 1})) << pass;
    }
}

// The turn choice: the fastest living unit that has not acted this round, the first in the
// store's order on a tie, a slow buff (count other than 0, value above 0) halving the speed;
// no unit above speed 0: none. Asked twice in one drive (the second reads kept speeds) and
// again after a speed is written in the same drive.
TEST_F(BatAction, TurnChoice) {
    struct Case {
        const char* what;
        double s1, s2, s101;
        std::function<void()> change;
        int chosen;
    };
    const int round = 3;
    const Case cases[] = {
        {"fastest", 80, 100, 90, nullptr, 2},
        {"tie: first in store order", 100, 100, 100, nullptr, 1},
        {"the dead are skipped", 100, 90, 80, [this] { unit(1).status = ROLESTATUSS::death; }, 2},
        {"acted this round", 100, 90, 80, [this] { unit(1).trunCout = round; }, 2},
        {"acted last round still acts", 100, 90, 80, [this] { unit(1).trunCout = round - 1; }, 1},
        {"slow halves", 100, 60, 40, [this] { giveBuf(1, batBuf::slow, 1); }, 2},
        {"slow halves to a tie: first wins", 100, 50, 40, [this] { giveBuf(1, batBuf::slow, 1); }, 1},
        {"slow of count 0", 100, 60, 40, [this] { giveBuf(1, batBuf::slow, 1, 0); }, 1},
        {"slow of value 0", 100, 60, 40, [this] { giveBuf(1, batBuf::slow, 0); }, 1},
        {"another buff does not slow", 100, 60, 40, [this] { giveBuf(1, batBuf::stun, 1); }, 1},
        {"slow behind other buffs", 100, 60, 40,
         [this] {
             giveBuf(1, batBuf::stun, 1);
             giveBuf(1, batBuf::dot, 5);
             giveBuf(1, batBuf::slow, 1);
         },
         2},
        {"the first slow entry decides", 100, 60, 40,
         [this] {
             giveBuf(1, batBuf::slow, 1, 0);
             giveBuf(1, batBuf::slow, 1);
         },
         1},
        {"a speed attribute buff set in the drive", 100, 80, 40,
         [this] { sk().toBojStatusBuf(2, 10000 + batAtt::speed, 50, 2, 300); }, 2},
        {"a speed attribute buff beside a slow", 100, 80, 40,
         [this] {
             giveBuf(2, batBuf::slow, 1);
             sk().toBojStatusBuf(2, batAtt::speed, 150, 2, 300);
         },
         2},
        {"another attribute buff leaves the speed", 100, 80, 40,
         [this] { sk().toBojStatusBuf(2, batAtt::dps, 500, 2, 300); }, 1},
        {"a monster slowed", 10, 60, 150, [this] { giveBuf(101, batBuf::slow, 1); }, 101},
        {"all acted", 100, 90, 80,
         [this] {
             for (int id : {1, 2, 101}) unit(id).trunCout = round;
         },
         0},
        {"speed 0 is none", 0, 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        g_batTbMsg->cleanBatInfo();
        put(1, {{batAtt::speed, c.s1}});
        put(2, {{batAtt::speed, c.s2}});
        put(101, {{batAtt::speed, c.s101}});
        const batTowerScope drive;
        batChooseNext(*g_batTbMsg, round);  // keeps the speeds
        if (c.change) c.change();
        EXPECT_EQ(batChooseNext(*g_batTbMsg, round), c.chosen) << c.what;
        EXPECT_EQ(batChooseNext(*g_batTbMsg, round), c.chosen) << c.what << " (kept)";
        if (c.chosen != 0) {
            // A speed written in the drive is read at once.
            unit(c.chosen).setAtt(batAtt::speed, 1);
            EXPECT_NE(batChooseNext(*g_batTbMsg, round), c.chosen) << c.what << " (written)";
        }
    }
}

// A unit given another action in the round it has acted in (from a hook at an action's end:
// a wake-up, or the skill engine's 95001003 and 95000602) acts again at the next choice,
// before the slower units that have not acted yet; the frames' choices run in one drive, so
// it is the kept order that has to find it.
TEST_F(BatAction, AUnitGivenAnotherActionByAHookActsAgainInTheRound) {
    struct AgainHooks : RecordingHooks {
        int at = 0;  // the unit whose action end gives another action
        std::function<void(batRoleSkillContorl&)> give;
        std::vector<int> starts;
        void showSkillFactory2(batRoleSkillContorl& s, int t, int unit, int other, double v, bool b) override {
            RecordingHooks::showSkillFactory2(s, t, unit, other, v, b);
            if (t == 1) {
                starts.push_back(unit);
                // Four actions, then the fight stops at the next frame.
                if (starts.size() == 4) s.contorl().batStatus = gameStatus::isEnd;
            }
            if (t == 2 && unit == at && give) {
                give(s);
                give = nullptr;
            }
        }
    };
    struct Case {
        const char* what;
        int at;
        std::function<void(batRoleSkillContorl&)> give;
        std::vector<int> starts;
    };
    batSkillEngine engine;
    const Case cases[] = {
        {"nothing given", 2, nullptr, {1, 2, 1001, 1002}},
        {"unit 1 woken after unit 2's action", 2, [](batRoleSkillContorl& s) { s.contorl().huanxingContorl(1); },
         {1, 2, 1, 1001}},
        {"95001003 at unit 1's own action end", 1,
         [&](batRoleSkillContorl& s) { engine.runHandler(s, 95001003, 1, 0, 10, std::nullopt); }, {1, 1, 2, 1001}},
        {"95000602 for unit 1 once unit 2 has acted", 2,
         [&](batRoleSkillContorl& s) { engine.runHandler(s, 95000602, 1, 2, 10, std::nullopt); }, {1, 2, 1, 1001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_batTbMsg->cleanFbBatMsg();
        put(1, {{batAtt::speed, 100}}, 1e9, 1e9);
        put(2, {{batAtt::speed, 80}}, 1e9, 1e9);
        put(1001, {{batAtt::speed, 60}}, 1e9, 1e9);
        put(1002, {{batAtt::speed, 40}}, 1e9, 1e9);
        auto h = std::make_shared<AgainHooks>();
        h->at = c.at;
        h->give = c.give;
        sk().setHooks(h);
        mn().batTrun = 1;
        mn().batStatus = gameStatus::batIng;
        mn().drive([this] { mn().gameContorlFrame(); });
        EXPECT_EQ(h->starts, c.starts);
    }
    sk().setHooks(hooks);
}

// Attribute buffs feed the speed only while a round runs: a speed kept while one runs is
// not the speed once none does, in the same drive, and again once one runs.
TEST_F(BatAction, TurnChoiceFollowsTheRunningRound) {
    const int round = 3;
    put(1, {{batAtt::speed, 100}});
    put(2, {{batAtt::speed, 120}});
    unit(1).statusMsg.push_back(batStatusEntry{batAtt::speed, 400, 2, 50});
    unit(2).bufMsg.push_back(batBufEntry{batBuf::dot, 5, 2, 2});
    // (The replay's instance runs no round here, so the simulation's decides.)
    ASSERT_FALSE(g_batContorl && g_batContorl->batTrun);
    const auto setRunning = [this](bool on) {
        if (on)
            mn().batTrun = 1;
        else
            mn().batTrun.reset();
    };
    const batTowerScope drive;
    setRunning(true);
    for (const char* when : {"first", "kept"}) EXPECT_EQ(batChooseNext(*g_batTbMsg, round), 1) << when;
    setRunning(false);
    for (const char* when : {"first", "kept"}) EXPECT_EQ(batChooseNext(*g_batTbMsg, round), 2) << when;
    setRunning(true);
    EXPECT_EQ(batChooseNext(*g_batTbMsg, round), 1);
    // The slow buff halves the speed with its attribute buffs (150 / 2 against 120).
    unit(1).bufMsg.push_back(batBufEntry{batBuf::slow, 1, 2, 2});
    EXPECT_EQ(batChooseNext(*g_batTbMsg, round), 2);
}

// A run of final-attribute reads (the strike's and the counter step's) answers what finOf
// answers: the value kept in this drive while the record is untouched, a fresh one after a
// write, in a new drive, and, for a unit holding an attribute buff (which counts only while
// a round runs), once a round starts or stops; 0 without a record.
TEST_F(BatAction, RunOfFinalAttributeReads) {
    struct Case {
        const char* what;
        bool attributeBuff;  // speed +50 while a round runs
        bool roundAtFirstRead;
        std::function<void(std::optional<batTowerScope>&)> change;
        double expected;
    };
    const Case cases[] = {
        {"kept, untouched", false, true, nullptr, 100},
        {"written in the drive", false, true, [this](auto&) { unit(1).setAtt(batAtt::speed, 120); }, 120},
        {"written between drives", false, true,
         [this](std::optional<batTowerScope>& drive) {
             drive.reset();
             unit(1).att[batAtt::speed] = 120;
             drive.emplace();
         },
         120},
        {"a round starts", true, false, [this](auto&) { mn().batTrun = 1; }, 150},
        {"a round stops", true, true, [this](auto&) { mn().batTrun.reset(); }, 100},
        {"kept with the buff counted", true, true, nullptr, 150},
    };
    for (const Case& c : cases) {
        g_batTbMsg->cleanBatInfo();
        put(1, {{batAtt::speed, 100}});
        if (c.attributeBuff) {
            unit(1).statusMsg.push_back(batStatusEntry{batAtt::speed, 95000001, 2, 50});
            unit(1).touch();
        }
        if (c.roundAtFirstRead)
            mn().batTrun = 1;
        else
            mn().batTrun.reset();
        std::optional<batTowerScope> drive;
        drive.emplace();
        const batTbMsg& st = *g_batTbMsg;
        st.finOf(unit(1), batAtt::speed);  // kept
        if (c.change) c.change(drive);
        const bool running = batMath::runningRound().has_value();
        const batMathOf::Kept reads(st, &unit(1), running);
        EXPECT_EQ(reads(batAtt::speed), c.expected) << c.what;
        EXPECT_EQ(st.finOf(unit(1), batAtt::speed), c.expected) << c.what;
        EXPECT_EQ(batMathOf::Kept(st, nullptr, running)(batAtt::speed), 0) << c.what;
    }
}

// Hooks that write an attribute of the unit of a trigger point when the hit step asks it
// (point 5: the target after the strike; 14: the attacker), and give hero 1 the extra hits
// of 95001304 when `multi` is set.
struct WritingHooks : RecordingHooks {
    int point = 0;
    int att = 0;
    double value = 0;
    bool multi = false;
    void showSkillFactory2(batRoleSkillContorl& s, int t, int unit, int other, double v, bool build) override {
        RecordingHooks::showSkillFactory2(s, t, unit, other, v, build);
        if (t == point) g_batTbMsg->getBatInfo(unit)->setAtt(att, value);
    }
    std::optional<int> isHSkill(batRoleSkillContorl&, int unit, int64_t skill) override {
        return multi && unit == 1 && skill == 95001304 ? std::optional<int>(3) : std::nullopt;
    }
    double mathSkillValue(batRoleSkillContorl&, int, int64_t) override { return 100; }
};

// The counter step of each hit reads the reflect, the counter and the combo chances as the
// hooks asked after the strike left them, though the same values were read (and kept) in
// the drive before the hit: a counter draw exactly where the target's counter is above 0,
// a combo draw where the attacker's combo is, a reflect strike (its own dodge roll) where
// the target's reflect is; for one target and for the extra hits of 95001304.
TEST_F(BatAction, TheCounterStepReadsWhatTheHitsHooksWrote) {
    struct Case {
        const char* what;
        int targetCounter;  // the target's counter before the hit
        int point, att;
        double value;
        int counters, combos, reflects;  // per hit
    };
    const Case cases[] = {
        {"nothing written", 0, 0, 0, 0, 0, 0, 0},
        {"the target's counter given", 0, 5, batAtt::reAttck, 10, 1, 0, 0},
        {"the target's counter taken", 10, 5, batAtt::reAttck, 0, 0, 0, 0},
        {"the target's reflect given", 0, 5, batAtt::fantan, 50, 0, 0, 1},
        {"the attacker's combo given", 0, 14, batAtt::CAttck, 10, 0, 1, 0},
    };
    const auto count = [&](const std::string& who) {
        return std::count_if(trace.begin(), trace.end(), [&](const auto& t) { return std::get<3>(t) == who; });
    };
    for (const bool multi : {false, true})
        for (const Case& c : cases) {
            auto w = std::make_shared<WritingHooks>();
            w->point = c.point;
            w->att = c.att;
            w->value = c.value;
            w->multi = multi;
            sk().setHooks(w);
            mn().batStatus = gameStatus::isEnd;
            g_batTbMsg->cleanBatInfo();
            put(1, {{batAtt::dps, 100}, {batAtt::jingzhun, 100}}, 100000, 100000);
            put(1001, {{batAtt::reAttck, static_cast<double>(c.targetCounter)}}, 100000, 100000);
            batTowerScope drive;
            for (const int id : {1, 1001})
                for (const int n : {batAtt::fantan, batAtt::reAttck, batAtt::CAttck, batAtt::speed})
                    g_batTbMsg->fin(id, n);
            trace.clear();
            mn().gameContorlOne(1);
            const long hits = multi ? count("skill95001304pick") + 1 : 1;
            if (multi) {
                EXPECT_GE(hits, 2) << c.what;
            }
            EXPECT_EQ(count("counter"), c.counters * hits) << c.what << (multi ? ", extra hits" : "");
            EXPECT_EQ(count("combo"), c.combos * hits) << c.what << (multi ? ", extra hits" : "");
            // Dodge rolls: the action's, each reflect's, and each counter's or combo's that
            // came out under its chance (10: under 100 of 1000).
            const long struck = std::count_if(trace.begin(), trace.end(), [](const auto& t) {
                return (std::get<3>(t) == "counter" || std::get<3>(t) == "combo") && std::get<2>(t) < 100;
            });
            EXPECT_EQ(count("isDuoshan"), 1 + c.reflects * hits + struck) << c.what << (multi ? ", extra hits" : "");
        }
}

// The strike's reading of the running fight answers what runningRound and formulaSkill
// answer: the replay's round first (a round of 0 is a round), then the main controller's,
// else none, with the skill instance of the controller that runs it.
TEST_F(BatAction, TheStrikesRunningFightIsTheRunningRound) {
    // The main controller and its skill instance, made here where the fixture has none.
    const bool madeMain = !g_batContorl, madeSkill = !g_batRoleSkillContorl;
    if (madeMain) g_batContorl = std::make_unique<batContorl>(batContorl::Instance::Replay);
    if (madeSkill) g_batRoleSkillContorl = std::make_unique<batRoleSkillContorl>(true);
    batContorl& main = *g_batContorl;
    const std::optional<int> mainRound = main.batTrun;
    const bool mainInit = main.isinit;
    struct Case {
        const char* what;
        std::optional<int> replay, running;
        bool mainInit;
        std::optional<int> round;
        batRoleSkillContorl* owner;
    };
    batRoleSkillContorl* const replayOwner = g_batRoleSkillContorlMn.get();
    batRoleSkillContorl* const mainOwner = g_batRoleSkillContorl.get();
    const Case cases[] = {
        {"none runs", std::nullopt, std::nullopt, false, std::nullopt, nullptr},
        {"the replay's round", 3, std::nullopt, false, 3, replayOwner},
        {"the replay's round 0", 0, std::nullopt, true, 0, replayOwner},
        {"the replay's before the main one's", 2, 7, true, 2, replayOwner},
        {"the main controller's round", std::nullopt, 7, true, 7, mainOwner},
        {"the main controller's round 0", std::nullopt, 0, false, 0, mainOwner},
    };
    for (const Case& c : cases) {
        mn().batTrun = c.replay;
        main.batTrun = c.running;
        main.isinit = c.mainInit;
        const batMathOf::Running run = batMathOf::Running::now();
        batRoleSkillContorl* owner = replayOwner;
        EXPECT_EQ(batMath::runningRound(&owner), c.round) << c.what;
        EXPECT_EQ(owner, c.owner) << c.what;
        EXPECT_EQ(run.round, c.round) << c.what;
        EXPECT_EQ(run.roundOwner, c.owner) << c.what;
        EXPECT_EQ(run.skill, c.mainInit ? mainOwner : replayOwner) << c.what;
        EXPECT_EQ(run.skill, batMath::formulaSkill()) << c.what;
    }
    main.batTrun = mainRound;
    main.isinit = mainInit;
    mn().batTrun = 1;
    if (madeMain) g_batContorl.reset();
    if (madeSkill) g_batRoleSkillContorl.reset();
}

// Hooks that do not answer from the rows get every ask of a hit's groups and of the action
// end's ticks, in the hit step's order, with its arguments; a pet attacker's asks as well.
TEST_F(BatAction, GroupedAsksReachHooksThatDoNotAnswerFromTheRows) {
    struct AllAsks : batSkillHooks {
        std::vector<std::string> asks;
        void showSkillFactory2(batRoleSkillContorl&, int t, int unit, int other, double v, bool) override {
            asks.push_back("point " + std::to_string(t) + " " + std::to_string(unit) + " " + std::to_string(other) +
                           " " + std::to_string(static_cast<int>(v)));
        }
        bool showPetSkillFactory(batRoleSkillContorl&, int kind, int unit, int other, double v) override {
            asks.push_back("pet " + std::to_string(kind) + " " + std::to_string(unit) + " " + std::to_string(other) +
                           " " + std::to_string(static_cast<int>(v)));
            return false;
        }
        void showPetSkillFactoryByType(batRoleSkillContorl&, int ctype, int unit, int other) override {
            asks.push_back("type " + std::to_string(ctype) + " " + std::to_string(unit) + " " + std::to_string(other));
        }
        void showPetSkillFactoryHero(batRoleSkillContorl&, int owner, int other, int) override {
            asks.push_back("owner " + std::to_string(owner) + " " + std::to_string(other));
        }
        void openBufContorl(batRoleSkillContorl&, int unit, int buf) override {
            asks.push_back("tick " + std::to_string(unit) + " " + std::to_string(buf));
        }
    };
    auto all = std::make_shared<AllAsks>();
    sk().setHooks(all);
    put(1, {});
    put(11, {});
    put(1001, {});
    struct Case {
        int attacker, target;
        std::vector<std::string> asks;
    };
    const Case cases[] = {
        {1, 1001,
         {"point 15 1 1001 0", "point 13 1 1001 0", "point 5 1001 1 0", "point 7 1001 1 0", "point 14 1 1001 9",
          "owner 1001 1", "tick 1 1002", "tick 1 2003"}},
        {11, 1001,
         {"point 15 11 1001 0", "point 13 11 1001 0", "point 5 1001 11 0", "point 7 1001 11 0",
          "point 14 11 1001 9", "type 1 11 1001", "owner 1001 11", "pet 31 11 1001 9", "tick 11 1002",
          "tick 11 2003"}},
        {1001, 1,
         {"point 15 1001 1 0", "point 13 1001 1 0", "point 5 1 1001 0", "point 7 1 1001 0", "point 14 1001 1 9",
          "owner 1 1001", "tick 1001 1002", "tick 1001 2003"}},
    };
    for (const Case& c : cases) {
        all->asks.clear();
        sk().beforeStrike(c.attacker, c.target);
        sk().afterStrike(c.attacker, c.target, 9);
        sk().tickDotAndRegen(c.attacker);
        EXPECT_EQ(all->asks, c.asks) << c.attacker << " on " << c.target;
    }
}

}  // namespace

namespace {
// Owns nothing; its ask of skill 27 for unit 1001 stores that unit's record again, with the
// blind buff given or taken away (restore: 0 nothing stored, 1 with blind, -1 without).
struct RestoringHooks : RecordingHooks {
    int restore = 0;
    std::optional<int> isHSkill(batRoleSkillContorl&, int unit, int64_t skill) override {
        if (skill == 27 && unit == 1001 && restore != 0) {
            batRoleInfo r = *g_batTbMsg->getBatInfo(1001);
            r.bufMsg.clear();
            if (restore > 0) r.bufMsg.push_back(batBufEntry{batBuf::blind, 1, 2, 1001});
            g_batTbMsg->setBatInfo(r);
        }
        return std::nullopt;
    }
};

// The dodge of the action (playerIsDuoshan) and the strike's own (playerAttack rolling it)
// add 8000 for a blind attacker, the blind read as the ask of skill 27 leaves the record:
// precision 100 against dodge 100 on a hero is 5000 of 10000, 13000 (always) when blind.
TEST_F(BatAction, DodgeReadsTheBlindAsTheSkill27AskLeavesIt) {
    struct Case {
        const char* what;
        bool blind;
        int restore;
        double chance;
    };
    const Case cases[] = {
        {"not blind", false, 0, 5000},
        {"blind", true, 0, 13000},
        {"made blind by the ask", false, 1, 13000},
        {"cured by the ask", true, -1, 5000},
    };
    auto restoring = std::make_shared<RestoringHooks>();
    g_batRoleSkillContorlMn->setHooks(restoring);
    for (const Case& c : cases) {
        for (int entry = 0; entry < 2; ++entry) {
            for (int i = 0; i < 100; ++i) {
                put(1001, {{batAtt::jingzhun, 100}, {batAtt::dps, 10}});
                put(1, {{batAtt::duoshan, 100}}, 100000, 100000);
                if (c.blind) giveBuf(1001, batBuf::blind, 1);
                restoring->restore = c.restore;
                trace.clear();
                const bool dodged = entry == 0 ? mn().playerIsDuoshan(1001, 1).has_value()
                                               : !mn().playerAttack(1001, 1, std::nullopt, false, false).has_value();
                ASSERT_FALSE(trace.empty()) << c.what;
                ASSERT_EQ(std::get<3>(trace[0]), "isDuoshan") << c.what;
                EXPECT_EQ(dodged, std::get<2>(trace[0]) <= c.chance) << c.what << (entry ? " (strike)" : " (action)");
            }
        }
    }
}
// A buff's expiry hook that empties the store and stores the records again (the acting
// unit's old storage now holds unit 2): the status count-down after the hooks counts down
// the record stored for the unit, and leaves unit 2 as it is.
TEST_F(BatAction, StatusCountDownAfterAnExpiryHookThatStoresAgainTakesTheStoredRecord) {
    struct Restore : batSkillHooks {
        batRoleInfo one, two;
        int expired = 0;
        void roleBufExpired(batRoleSkillContorl&, int, int) override {
            ++expired;
            g_batTbMsg->cleanBatInfo();
            g_batTbMsg->setBatInfo(two);
            g_batTbMsg->setBatInfo(one);
        }
    };
    auto restore = std::make_shared<Restore>();
    g_batRoleSkillContorlMn->setHooks(restore);
    batRoleInfo& u = put(1, {});
    restore->one = u;
    restore->one.statusMsg = {{7, 300, 3, 10}};
    restore->two = u;
    restore->two.id = restore->two.index = 2;
    restore->two.statusMsg = {{7, 300, 9, 10}};
    u.bufMsg.push_back({batBuf::slow, 0, 1, 0});  // runs out at this count-down
    u.statusMsg.push_back({7, 300, 5, 10});
    const batRoleInfo* before = &u;

    g_batRoleSkillContorlMn->roleBufTime(1);

    EXPECT_EQ(restore->expired, 1);
    const batRoleInfo* one = g_batTbMsg->getBatInfo(1);
    const batRoleInfo* two = g_batTbMsg->getBatInfo(2);
    ASSERT_TRUE(one && two);
    ASSERT_EQ(two, before) << "the store no longer reuses the old storage for unit 2";
    ASSERT_EQ(one->statusMsg.size(), 1u);
    EXPECT_EQ(one->statusMsg[0].count, 2);
    ASSERT_EQ(two->statusMsg.size(), 1u);
    EXPECT_EQ(two->statusMsg[0].count, 9);
}

}  // namespace

namespace {
// Hooks for the forwarders' calls: each logs the asks it overrides ("name unit ...").
struct LogHooks : batSkillHooks {
    std::vector<std::string>* log = nullptr;
    void note(const std::string& s) { log->push_back(s); }
};
// Owns skill 95001203 through slot 2 and nothing else (the asks the bench's hooks count).
struct OwnsOnly : LogHooks {
    std::optional<int> isHSkill(batRoleSkillContorl&, int unit, int64_t skill) override {
        note("owns " + std::to_string(unit) + " " + std::to_string(skill));
        return skill == 95001203 ? std::optional<int>(2) : std::nullopt;
    }
};
// A second level of overrides, and a class below it with none of its own.
struct Deeper : OwnsOnly {
    void showSkillFactory2(batRoleSkillContorl&, int t, int unit, int other, double v, bool) override {
        note("point " + std::to_string(t) + " " + std::to_string(unit) + " " + std::to_string(other) + " " +
             std::to_string(static_cast<int>(v)));
    }
    double mathSkillValue(batRoleSkillContorl&, int unit, int64_t) override {
        note("value " + std::to_string(unit));
        return 7;
    }
    std::optional<double> skillIDContorl95000903DD(batRoleSkillContorl&, int unit, double hp) override {
        note("floor " + std::to_string(unit) + " " + std::to_string(static_cast<int>(hp)));
        return 1;
    }
};
struct Deepest : Deeper {};
// The hooks as the second base of a class: the calls reach the override with the whole
// object (the pet asks and the tick write its own fields).
struct Elsewhere {
    virtual ~Elsewhere() = default;
    int pad = 0;
};
struct Second : Elsewhere, LogHooks {
    int fired = 0;
    bool showPetSkillFactory(batRoleSkillContorl&, int kind, int unit, int, double) override {
        ++fired;
        note("pet " + std::to_string(kind) + " " + std::to_string(unit));
        return true;
    }
    void showPetSkillFactoryByType(batRoleSkillContorl&, int ctype, int unit, int) override {
        ++fired;
        note("type " + std::to_string(ctype) + " " + std::to_string(unit));
    }
    void showPetSkillFactoryHero(batRoleSkillContorl&, int owner, int other, int) override {
        ++fired;
        note("owner " + std::to_string(owner) + " " + std::to_string(other));
    }
    void openBufContorl(batRoleSkillContorl&, int unit, int buf) override {
        ++fired;
        note("tick " + std::to_string(unit) + " " + std::to_string(buf));
    }
};

// Every forwarder once, with what it answered.
std::vector<std::string> askAll(batRoleSkillContorl& sk, const batRoleInfo& r, std::vector<std::string>& log) {
    log.clear();
    sk.showSkillFactory2(3, 1, 2, 4.5);
    const std::optional<int> slot = sk.isHSkill(1, 95001203);
    log.push_back("-> " + (slot ? std::to_string(*slot) : std::string("none")));
    log.push_back("-> " + std::to_string(static_cast<int>(sk.mathSkillValue(1, 95001203))));
    log.push_back(std::string("-> ") + (sk.showPetSkillFactory(27, 11, 0, 0) ? "fired" : "quiet"));
    sk.showPetSkillFactoryByType(2, 11, 0);
    sk.showPetSkillFactoryHero(1, 1001);
    sk.openBufContorl(1, batBuf::dot);
    double floor = -1;
    const bool floored = sk.healthFloor(1, r, 5, floor);
    log.push_back("-> " + (floored ? std::to_string(static_cast<int>(floor)) : std::string("no floor")));
    return log;
}
}  // namespace

// The forwarders call the override the installed object's class has for each ask, however
// deep it is declared or wherever the hooks sit in the object, and give the defaults of
// batSkillHooks for the rest: the answers the defaults themselves give.
TEST_F(BatAction, ForwardersReachEachOverrideAndGiveTheDefaultsOtherwise) {
    const batRoleInfo& r = put(1, {});
    put(11, {});
    batSkillHooks defaults;
    const std::vector<std::string> defaultAnswers = {"-> none", "-> 0", "-> quiet", "-> no floor"};
    // The defaults' own answers, called on the base class.
    ASSERT_FALSE(defaults.isHSkill(sk(), 1, 95001203));
    ASSERT_EQ(defaults.mathSkillValue(sk(), 1, 95001203), 0);
    ASSERT_FALSE(defaults.showPetSkillFactory(sk(), 27, 11, 0, 0));
    ASSERT_FALSE(defaults.skillIDContorl95000903DD(sk(), 1, 5));

    std::vector<std::string> log;
    const std::vector<std::string> owns = {"owns 1 95001203", "-> 2", "-> 0", "-> quiet", "-> no floor"};
    const std::vector<std::string> deeper = {"point 3 1 2 4", "owns 1 95001203", "-> 2", "value 1", "-> 7",
                                             "-> quiet", "floor 1 5", "-> 1"};
    const std::vector<std::string> second = {"-> none", "-> 0", "pet 27 11", "-> fired", "type 2 11",
                                             "owner 1 1001", "tick 1 1002", "-> no floor"};
    struct Case {
        const char* what;
        std::shared_ptr<LogHooks> hooks;
        const std::vector<std::string>* asks;
    };
    const Case cases[] = {
        {"defaults", std::make_shared<LogHooks>(), &defaultAnswers},
        {"isHSkill alone", std::make_shared<OwnsOnly>(), &owns},
        {"a second level", std::make_shared<Deeper>(), &deeper},
        {"inherited from the second level", std::make_shared<Deepest>(), &deeper},
        {"the hooks as a second base", std::make_shared<Second>(), &second},
    };
    for (const Case& c : cases) {
        c.hooks->log = &log;
        sk().setHooks(c.hooks);
        EXPECT_EQ(askAll(sk(), r, log), *c.asks) << c.what;
    }
    auto s = std::make_shared<Second>();
    s->log = &log;
    sk().setHooks(s);
    askAll(sk(), r, log);
    EXPECT_EQ(s->fired, 4) << "the second base's calls reach the whole object";
    // Back to no hooks: the defaults again, nothing of the last hooks called.
    sk().setHooks(nullptr);
    EXPECT_EQ(askAll(sk(), r, log), defaultAnswers);
    EXPECT_EQ(s->fired, 4);
}

// A hook that installs other hooks: the next ask of the same group goes to the new ones.
TEST_F(BatAction, AsksAfterAHookInstalledOtherHooksReachTheNewOnes) {
    std::vector<std::string> log;
    struct Switching : LogHooks {
        std::shared_ptr<batSkillHooks> next;
        void showSkillFactory2(batRoleSkillContorl& s, int t, int unit, int, double, bool) override {
            note("first " + std::to_string(t) + " " + std::to_string(unit));
            if (next) s.setHooks(next);
        }
    };
    struct Second : LogHooks {
        void showSkillFactory2(batRoleSkillContorl&, int t, int unit, int, double, bool) override {
            note("second " + std::to_string(t) + " " + std::to_string(unit));
        }
    };
    struct Cases {
        const char* what;
        bool toDefaults;
        std::vector<std::string> asks;
    };
    const Cases cases[] = {
        {"to other hooks", false,
         {"first 15 1", "second 13 1", "second 5 1001", "second 7 1001", "second 14 1"}},
        {"to the defaults", true, {"first 15 1"}},
    };
    for (const Cases& c : cases) {
        auto first = std::make_shared<Switching>();
        auto second = std::make_shared<Second>();
        first->log = second->log = &log;
        first->next = c.toDefaults ? std::make_shared<batSkillHooks>() : std::shared_ptr<batSkillHooks>(second);
        log.clear();
        sk().setHooks(first);
        sk().beforeStrike(1, 1001);
        sk().afterStrike(1, 1001, 9);
        EXPECT_EQ(log, c.asks) << c.what;
    }
}
