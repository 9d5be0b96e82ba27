// The turn loop, the end test and the outcome of a player-versus-player fight, and the
// three faults of the literal steps: a counter that took over its attacker's own animation
// (the action never ended), the round of a fight lost by the acting hero's death (sent as
// round 1), and a double fall sent as a win.
#include "PkEnv.h"
#include "support/ScriptedRandom.h"

namespace {

class PkFlow : public PkEnv {
  protected:
    // The fields of the one result request.
    void expectOneResult(const std::string& name, int64_t nType, int64_t value, const Value& extra) {
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, name);
        EXPECT_EQ(sent[0].nType, nType);
        EXPECT_EQ(sent[0].id, Value(2002));
        EXPECT_EQ(sent[0].value, Value(value));
        EXPECT_EQ(listText(sent[0].extra), listText(extra));
    }
    Value roundField(int round) { return Value::array({Value(round + offset()), Value(2)}); }
    // A hero 1 that wins at its first strike, or a 101 that does.
    void oneSided(bool playerWins) {
        lineup(90000001, 0, 0);
        build(1, 90000001, plain(playerWins ? 1000 : 10, playerWins ? 1000 : 0, playerWins ? 100 : 10));
        build(101, 90000002, plain(playerWins ? 10 : 1000, playerWins ? 0 : 1000, playerWins ? 10 : 100));
    }
};

}  // namespace

namespace {
// One draw as the rules' steps make it: its caller and the value the script answers.
struct Step {
    std::string caller;
    int64_t value;
};
std::vector<std::string> names(const std::vector<Step>& steps) {
    std::vector<std::string> out;
    for (const auto& s : steps) out.push_back(s.caller);
    return out;
}
std::vector<std::string> names(const testsupport::ScriptedRandom& r) {
    std::vector<std::string> out;
    for (const auto& d : r.draws()) out.push_back(d.caller);
    return out;
}
// The plain draws of one action's start: no skill (100 is above the skill chance), the
// target roll, the one dodge roll (no dodge at 10,000).
std::vector<Step> actionStart() { return {{"isOpenSkill", 100}, {"getToPlayer", 50}, {"isDuoshan", 10000}}; }
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

TEST_F(PkFlow, UnitsActFastestFirstSlowedAtHalfSpeedAndNeverAtSpeedZero) {
    lineup(90000001, 90000002, 90000003);
    const Value pet = Value::object({{"id", 5}, {"cfgID", 86000001},
                                     {"attInfo", Value::array({Value::object({{"id", 18}, {"attValue", 45}}),
                                                               Value::object({{"id", 4}, {"attValue", 1}})})}});
    g_batTbMsgPK->mathRoleAttInfo(90000001, atts(plain(1e6, 1, 50)), 1, pet);
    build(2, 90000002, plain(1e6, 1, 80));
    giveBuf(2, batBuf::slow, 1);
    build(3, 90000003, plain(1e6, 1, 0));
    build(101, 90000001, plain(1e6, 1, 50));
    build(102, 90000002, plain(1e6, 1, 60));
    g_batContorlPK->initGameMsg(Value(), Value(2002), seed);
    for (int i = 0; i < 200 && attackers().size() < 10; ++i) pf::director().step(0.1);
    const std::vector<int> order = attackers();
    ASSERT_GE(order.size(), 10u);
    // Ties go to the first in the store's order; the pet takes its turn.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 10),
              (std::vector<int>{102, 1, 101, 11, 2, 102, 1, 101, 11, 2}));
    EXPECT_EQ(hooks->times(1, 3), 0);
}

TEST_F(PkFlow, ADoubleFallIsLostAndAPetNeverCountsAsAFighter) {
    // Hero 1 kills 101, whose reflect kills hero 1 in the same strike; hero 1's pet lives.
    lineup(90000001, 0, 0);
    const Value pet = Value::object({{"id", 5}, {"cfgID", 86000001},
                                     {"attInfo", Value::array({Value::object({{"id", 18}, {"attValue", 5}})})}});
    g_batTbMsgPK->mathRoleAttInfo(90000001, atts(plain(100, 1000, 100)), 1, pet);
    auto a = plain(10, 0, 10);
    a[27] = 500;
    build(101, 90000002, a);
    fight();
    EXPECT_TRUE(unit(1).dead());
    EXPECT_TRUE(unit(101).dead());
    EXPECT_EQ(g_batContorlPK->endStatus, 2);
    expectOneResult("request_jjcInfo", 8, 0, roundField(1));
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "showEndWnd 2"), 1);
    // A pet standing alone is no fighter: the fight is won at once.
    sent.clear();
    g_batTbMsgPK->cleanAll();
    build(1, 90000001, plain(100, 10, 10));
    g_batTbMsgPK->mathRolePetAttInfo(pet, 111, 90000002);
    fight();
    expectOneResult("request_jjcInfo", 8, 1, roundField(1));
}

TEST_F(PkFlow, EachFightSendsOneOutcomeByItsFeature) {
    struct Case {
        const char* what;
        bool island, playerWins, sparring, windowOpen;
        std::string name;
        int64_t nType, value;
        bool sends;
    };
    const std::vector<Case> cases = {
        {"arena win", false, true, false, true, "request_jjcInfo", 8, 1, true},
        {"arena win while sparring", false, true, true, true, "request_jjcInfo", 15, 1, true},
        {"arena win, arena window gone", false, true, false, false, "", 0, 0, false},
        {"arena loss, arena window gone", false, false, false, false, "request_jjcInfo", 8, 0, true},
        {"island loss", true, false, false, true, "request_daoyuMsg", 5, 0, true},
        {"island win", true, true, false, true, "request_daoyuMsg", 5, 1, true},
        {"island win, island window gone", true, true, false, false, "", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        g_batTbMsgPK->cleanAll();
        oneSided(c.playerWins);
        g_batContorlPK->links.sparring = [&c] { return c.sparring; };
        g_batContorlPK->links.islandKind = [] { return Value(3); };
        open.clear();
        if (c.windowOpen) open = {"b_jjc", "b_fudiSence"};
        fight(c.island ? Value(6) : Value());
        // Later watchdog ticks send nothing more.
        for (int i = 0; i < 100; ++i) pf::director().step(0.1);
        EXPECT_TRUE(g_batContorlPK->sendMsg);
        if (!c.sends) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        const Value extra = c.island ? (c.value ? Value(3) : Value()) : roundField(1);
        expectOneResult(c.name, c.nType, c.value, extra);
    }
}

TEST_F(PkFlow, AFightThatCannotEndByItselfIsLost) {
    lineup(90000001, 0, 0);
    build(1, 90000001, plain(100, 10, 0));
    build(101, 90000002, plain(100, 10, 0));
    fight();
    EXPECT_EQ(g_batContorlPK->endStatus, 2);
    expectOneResult("request_jjcInfo", 8, 0, roundField(1));
    // Units that do no damage: every round ends in the same state. Round 7 ends as round 6
    // did (the first rounds compared, the late-round increase running), so it is lost then.
    sent.clear();
    g_batTbMsgPK->cleanAll();
    build(1, 90000001, plain(100, 0, 20));
    build(101, 90000002, plain(100, 0, 10));
    fight(Value(), 400000);
    expectOneResult("request_jjcInfo", 8, 0, roundField(7));
}

TEST_F(PkFlow, ASlowFightIsWonPastTheOldRoundCap) {
    // 101 (speed 30, no damage) acts first in every round, hero 1 (speed 20) strikes it for
    // 1 and, from round 6, for the late-round extra of 15 % a round after round 5 (ceil
    // 0.15 x (r - 5)) on top: 6944 through round 299, 46 more in round 300. 101 has 6970.
    lineup(90000001, 0, 0);
    build(1, 90000001, plain(1e6, 1, 20));
    build(101, 90000002, plain(6970, 0, 30));
    testsupport::ScriptedRandom r;
    std::vector<std::string> expected;
    for (int round = 1; round <= 300; ++round) {
        // 101: no skill, its target, no dodge, no critical, its combo roll (speed 30 on 20)
        // misses; hero 1 the same without a combo roll (speed 20 on 30: no chance).
        r.then({100, 50, 10000, 10000, 1000, 100, 50, 10000, 10000});
        for (const char* c : {"isOpenSkill", "getToPlayer", "isDuoshan", "isHuiXin", "combo", "isOpenSkill",
                              "getToPlayer", "isDuoshan", "isHuiXin"})
            expected.push_back(c);
    }
    fight(Value(), 400000);
    EXPECT_EQ(names(r), expected);
    EXPECT_EQ(r.left(), 0u);
    EXPECT_TRUE(unit(101).dead());
    expectOneResult("request_jjcInfo", 8, 1, roundField(300));
}

TEST_F(PkFlow, ALastHeroKilledByReflectInItsOwnActionSendsItsRoundAndTheFightGoesOnAtOnce) {
    // 101 acts first in every round and does no damage; hero 1 strikes second and takes
    // 100 back each time: it dies in its action of round 3.
    lineup(90000001, 0, 0);
    build(1, 90000001, plain(250, 0, 10));
    auto a = plain(1e6, 0, 50);
    a[27] = 100;
    build(101, 90000002, a);
    fight();
    ASSERT_TRUE(unit(1).dead());
    expectOneResult("request_jjcInfo", 8, 0, roundField(3));
    EXPECT_EQ(hooks->times(2, 1), 3);
}

TEST_F(PkFlow, AConfusedUnitCounteringItsOwnStrikeStillEndsItsAction) {
    // Hero 1 is confused (it strikes itself in most actions) and counters almost always.
    lineup(90000001, 0, 0);
    auto h = plain(3000, 10, 50);
    h[28] = 100;
    build(1, 90000001, h);
    giveBuf(1, batBuf::confuse, 1);
    build(101, 90000002, plain(1e6, 400, 10));
    fight();
    ASSERT_TRUE(g_batContorlPK->sendMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, Value(0));
    // It struck itself at least once, and every action it began ended exactly once.
    EXPECT_GT(hooks->hits.count({1, 1}), 0u);
    EXPECT_EQ(hooks->times(2, 1), hooks->times(1, 1));
}


TEST_F(PkFlow, AUnitKilledInItsOwnActionStartsTheNextActionAtItsDeath) {
    // Hero 1 (10 health, combo chance 10) strikes 101, whose rebound of 100 kills it; hero
    // 2 (threat 50, 101's target) then kills 101 with one blow. No unit dodges or is
    // critical; every combo roll of 1000 misses.
    const std::vector<Step> hero1Strike = {{"isHuiXin", 10000},   // hero 1's blow on 101
                                           {"isDuoshan", 10000},  // 101's rebound on hero 1: dodge test,
                                           {"isHuiXin", 10000}};  // its critical roll; hero 1 dies
    const std::vector<Step> hero1Combo = {{"combo", 1000}};       // the rest of hero 1's hit step
    const std::vector<Step> opponentAction = actionStart() + std::vector<Step>{
                                                                 {"isHuiXin", 10000},  // 101's blow on hero 2
                                                                 {"combo", 1000}};     // 101's combo (speed 50 on 30)
    const std::vector<Step> hero2Action = actionStart() + std::vector<Step>{
                                                              {"isHuiXin", 10000},  // hero 2's blow kills 101
                                                              {"isDuoshan", 10000},  // the fallen 101's rebound
                                                              {"isHuiXin", 10000}};
    struct Case {
        const char* what;
        double speed1;  // hero 1's speed against 101's 50 and hero 2's 30
        std::vector<Step> draws;
        int endSteps;  // trigger 2 and the buff countdown of hero 1
    };
    const std::vector<Case> cases = {
        // 101 opens round 1; hero 1 is the current player: its action ends at its death and
        // hero 2's action starts there, before hero 1's combo roll.
        {"the current player", 40,
         opponentAction + actionStart() + hero1Strike + std::vector<Step>{{"isOpenSkill", 100}, {"getToPlayer", 50},
                                                                          {"isDuoshan", 10000}} +
             hero1Combo + std::vector<Step>(hero2Action.begin() + 3, hero2Action.end()),
         1},
        // Hero 1 opens round 1 (no current player): its end steps are skipped and 101's
        // action starts at the death, before hero 1's combo roll.
        {"the round's first actor", 60,
         actionStart() + hero1Strike + std::vector<Step>(opponentAction.begin(), opponentAction.begin() + 3) +
             hero1Combo + std::vector<Step>(opponentAction.begin() + 3, opponentAction.end()) + hero2Action,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        g_batTbMsgPK->cleanAll();
        hooks->fired.clear();
        hooks->countdowns.clear();
        lineup(90000001, 90000002, 0);
        auto h1 = plain(10, 1, c.speed1);
        h1[29] = 10;
        build(1, 90000001, h1);
        auto h2 = plain(1e6, 1000, 30);
        h2[25] = 50;
        build(2, 90000002, h2);
        auto o = plain(500, 0, 50);
        o[27] = 100;
        build(101, 90000001, o);
        testsupport::ScriptedRandom r;
        for (const Step& s : c.draws) r.then({s.value});
        fight();
        EXPECT_EQ(names(r), names(c.draws));
        EXPECT_EQ(r.left(), 0u);
        EXPECT_TRUE(unit(1).dead());
        expectOneResult("request_jjcInfo", 8, 1, roundField(1));
        EXPECT_EQ(hooks->times(2, 1), c.endSteps);
        EXPECT_EQ(hooks->countdowns[1], c.endSteps);
    }
}

TEST_F(PkFlow, NoCurrentPlayerDuringTheFirstActionOfARound) {
    lineup(90000001, 90000002, 0);
    build(1, 90000001, plain(1e6, 1, 60));
    build(2, 90000002, plain(1e6, 1, 40));
    build(101, 90000001, plain(1e6, 1, 50));
    std::vector<std::string> seen;
    hooks->onFire = [&](int trigger, int u) {
        if (trigger != 1 || g_batContorlPK->batTrun > 2) return;
        const auto& cur = g_batContorlPK->curPlayer;
        seen.push_back(std::to_string(u) + ":" + (cur ? std::to_string(*cur) : "-"));
    };
    g_batContorlPK->initGameMsg(Value(), Value(2002), seed);
    for (int i = 0; i < 200 && seen.size() < 6; ++i) pf::director().step(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:-", "101:101", "2:2", "1:-", "101:101", "2:2"}));
}
