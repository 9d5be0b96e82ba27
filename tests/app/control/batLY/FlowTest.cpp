// The trial's turn loop: speed order and ties, a slow unit falling behind mid-round, the
// round start, the end and its one result request, the watchdog, the mended endless rounds
// and round cap, the death of an acting hero.
#include "LYEnv.h"
#include "app/control/batLY/batLYSkillSeam.h"
#include "support/ScriptedRandom.h"

namespace {
class LYFlow : public LYEnv {};
}  // namespace

TEST_F(LYFlow, FastestFirstTiesToTheLowerIdAndTheRoundStartsWithTriggerTwelve) {
    threeHeroes({{4, 1}});
    floor(1);
    build();
    std::vector<std::string> events;
    hooks->events = &events;
    bridge->instant = true;
    g_batContorlLY->initGameMsg(seed);
    const auto order = attackers();
    ASSERT_GE(order.size(), 8u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 8),
              (std::vector<int>{1, 2, 1003, 3, 1001, 1002, 1004, 1005}));
    // Trigger 12 for all eight before the first action, with round 1 shown.
    size_t firstAction = 0;
    while (firstAction < events.size() && events[firstAction].rfind("T1 ", 0) != 0) ++firstAction;
    int starts = 0;
    for (size_t i = 0; i < firstAction; ++i) starts += events[i].rfind("T12 ", 0) == 0;
    EXPECT_EQ(starts, 8);
    const auto round1 = std::find(bridge->calls.begin(), bridge->calls.end(), "round 1");
    const auto anima = std::find_if(bridge->calls.begin(), bridge->calls.end(),
                                    [](const std::string& c) { return c.rfind("anima ", 0) == 0; });
    EXPECT_LT(round1, anima);
}

TEST_F(LYFlow, AUnitSlowedDuringTheRoundWaitsBehindTheNowFaster) {
    threeHeroes();
    hero(90000003, 500, 1, 10, {{14, -1}});
    floor(1);
    build();
    hooks->onFire = [this](int trigger, int u) {
        if (trigger == 2 && u == 1 && !unit(2).buf(batBuf::slow)) giveBuf(2, batBuf::slow, 1);
    };
    bridge->instant = true;
    // Keep everybody alive through round 1: the heroes strike for 1.
    for (int id : {1, 2}) heroes->heroAtt[90000000 + id][4] = 1;
    g_batTbMsgLY->cleanBatInfo();
    build();
    g_batContorlLY->initGameMsg(seed);
    const auto order = attackers();
    ASSERT_GE(order.size(), 8u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 8),
              (std::vector<int>{1, 1003, 1001, 1002, 1004, 1005, 2, 3}));
}

TEST_F(LYFlow, AWinIsSentOnceAtTheDeathWithTheRoundAndTheDeadHeroes) {
    threeHeroes();
    hero(90000003, 1, 1000, 40, {{14, -1}, {25, 1000}});
    floor(1);
    build();
    fight();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, 1);
    EXPECT_EQ(sent[0].id, Value(1));
    EXPECT_EQ(listText(sent[0].tbClientMsg), "90000003");
    EXPECT_EQ(sent[0].value.asInt(0), *g_batContorlLY->batTrun + offset());
    EXPECT_EQ(g_batContorlLY->endStatus, 1);
    // The win, then its end panel; no action starts after it.
    const auto end = std::find(bridge->calls.begin(), bridge->calls.end(), "showEndWnd 1");
    ASSERT_NE(end, bridge->calls.end());
    const size_t before = attackers().size();
    bridge->calls.erase(bridge->calls.begin(), end);
    EXPECT_EQ(attackers().size(), 0u) << before;
    // The watchdog keeps running and sends nothing more.
    for (int i = 0; i < 200; ++i) pf::director().step(0.1);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(bridge->watchTick);
}

TEST_F(LYFlow, BothSidesDeadIsALoss) {
    threeHeroes();
    floor(1);
    build();
    for (const batRoleInfo* r : g_batTbMsgLY->roles()) unit(r->id).status = ROLESTATUSS::death;
    g_batContorlLY->isEnd();
    EXPECT_EQ(g_batContorlLY->batStatus, gameStatus::isEnd);
    EXPECT_EQ(g_batContorlLY->endStatus, 2);
    EXPECT_EQ(g_batContorlLY->deadHero, (std::vector<int64_t>{90000001, 90000002, 90000003}));
}

TEST_F(LYFlow, ARoundNobodyCanActInIsALossNotAnEndlessLoop) {
    hero(90000001, 500, 10, 0);
    lineup(90000001, 0, -1);
    floor(2);  // enemies of speed 0
    build();
    fight();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, 3);
    EXPECT_EQ(sent[0].value.asInt(0), 1 + offset());
    EXPECT_EQ(listText(sent[0].tbClientMsg), "");
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "showEndWnd 2"), 1);
}

TEST_F(LYFlow, AFightNobodyCanWinIsLostWhenARoundRepeatsAnEarlierOne) {
    threeHeroes();
    floor(1);
    build();
    for (const batRoleInfo* r : g_batTbMsgLY->roles()) giveBuf(r->id, batBuf::invincible, 1);
    bridge->instant = true;
    g_batContorlLY->initGameMsg(seed);
    // Round 7 ends in round 6's state (the first rounds compared, the late-round increase
    // running).
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, 3);
    EXPECT_EQ(sent[0].value.asInt(0), 7 + offset());
    EXPECT_EQ(g_batContorlLY->endStatus, 2);
}

TEST_F(LYFlow, ASlowFightIsWonPastTheOldRoundCap) {
    // Hero 1 (speed 20) strikes enemy 1001 (speed 30, no damage, no armour, the others down)
    // for 1 and, from round 6, for the late-round bonus of 15 % a round after round 5
    // (ceil 0.15 x (r - 5)) on top: 6944 through round 299, 46 more in round 300.
    hero(90000001, 1e6, 1, 20, {{14, -1}});
    lineup(90000001, 0, 0);
    floor(1);
    build();
    batRoleInfo& e = unit(1001);
    e.att = {};
    e.att[batAtt::hp] = 6970;
    e.att[batAtt::speed] = 30;
    e.att[batAtt::jingzhun] = 100;
    e.curHp = 6970;
    e.skillID = 0;
    e.touch();
    for (int id = 1002; id <= 1005; ++id) {
        unit(id).status = ROLESTATUSS::death;
        unit(id).skillID = 0;
    }
    testsupport::ScriptedRandom r;
    std::vector<std::string> expected;
    for (int round = 1; round <= 300; ++round) {
        // 1001: its target, no dodge, no critical, its combo roll (speed 30 on 20) misses;
        // hero 1: no skill, its target, no dodge, no critical, no combo chance.
        r.then({50, 10000, 10000, 1000, 100, 50, 10000, 10000});
        for (const char* c :
             {"getToPlayer", "isDuoshan", "isHuiXin", "combo", "isOpenSkill", "getToPlayer", "isDuoshan", "isHuiXin"})
            expected.push_back(c);
    }
    bridge->instant = true;
    g_batContorlLY->initGameMsg(seed);
    std::vector<std::string> got;
    for (const auto& d : r.draws()) got.push_back(d.caller);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(r.left(), 0u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, 1);
    EXPECT_EQ(sent[0].value.asInt(0), 300 + offset());
}

TEST_F(LYFlow, AnActingHerosDeathKillsItsPetAndClosesTheActionOnce) {
    threeHeroes();
    hero(90000001, 1, 1, 99, {{14, -1}});
    heroes->heroPet[90000001] = 77;
    heroes->pets[77] = Value::object({{"id", 77}, {"cfgID", 2001}});
    heroes->petAtt[77] = {{4, 1}, {18, 1}};
    floor(1);
    build();
    for (int id = 1001; id <= 1005; ++id) unit(id).att[batAtt::fantan] = 100;
    int closes = 0, nextBefore = 0;
    hooks->onFire = [&](int trigger, int u) {
        if (trigger == 2 && u == 1) ++closes;
        if (trigger == 1 && u == 2 && closes == 0) ++nextBefore;
    };
    fight();
    EXPECT_TRUE(unit(1).dead());
    EXPECT_TRUE(unit(11).dead());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(nextBefore, 0);
    EXPECT_EQ(hooks->times(1, 1), 1);
}

TEST_F(LYFlow, ASecondCastPlaysAgainAndClosesOnce) {
    threeHeroes();
    hero(90000001, 500, 1000, 99, {{14, 100}});
    floor(1);
    build();
    hooks->skillTargets = std::vector<int>{1001};
    std::vector<std::string> events;
    hooks->events = &events;
    // The first action of hero 1 asks for a second cast.
    hooks->onFire = [&](int trigger, int u) {
        if (trigger == 1 && u == 1 && g_batContorlLY->batTrun == 1) {
            g_batRoleSkillContorlLY->haveOpen = true;
            g_batRoleSkillContorlLY->curSkillMsg = {95000101, 1, {1001}};
        }
    };
    bridge->instant = true;
    g_batContorlLY->initGameMsg(seed);
    // Cast, cast again, then the close (trigger 2) once.
    std::vector<std::string> first;
    for (const auto& e : events) {
        if (e == "cast 95000101 1" || e.rfind("T2 1 ", 0) == 0) first.push_back(e);
        if (first.size() == 3) break;
    }
    EXPECT_EQ(first, (std::vector<std::string>{"cast 95000101 1", "cast 95000101 1", "T2 1 1001"}));
    EXPECT_NE(std::find(bridge->calls.begin(), bridge->calls.end(), "float 1 旋风斩x2 5"), bridge->calls.end());
    EXPECT_FALSE(g_batRoleSkillContorlLY->haveOpen);
    EXPECT_EQ(hooks->times(2, 1), hooks->times(1, 1));
}

namespace {
// One draw as the rules' steps make it: its caller and the value the script answers.
struct Step {
    std::string caller;
    int64_t value;
};
using Steps = std::vector<Step>;
Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<std::string> names(const Steps& steps) {
    std::vector<std::string> out;
    for (const auto& s : steps) out.push_back(s.caller);
    return out;
}
}  // namespace

TEST_F(LYFlow, AHeroKilledInItsOwnActionAsCurrentPlayerStartsTheNextActionAtItsDeath) {
    // Hero 1 (10 health, combo chance 10) strikes enemy 1001, whose rebound of 100 kills
    // it; hero 2 (threat 50, the enemy's target) then kills 1001 with one blow. Enemies
    // 1002 to 1005 are down before the fight; no domain skill. Nobody dodges or is
    // critical; every combo roll of 1000 misses.
    const Steps heroStart = {{"isOpenSkill", 100}, {"getToPlayer", 50}, {"isDuoshan", 10000}};
    const Steps hero1Strike = {{"isHuiXin", 10000},   // hero 1's must-hit blow on 1001
                               {"isDuoshan", 10000},  // 1001's rebound on hero 1: dodge test,
                               {"isHuiXin", 10000}};  // its critical roll; hero 1 dies
    const Steps hero1Combo = {{"combo", 1000}};       // the rest of hero 1's hit step
    const Steps enemyStart = {{"getToPlayer", 50}, {"isDuoshan", 10000}};  // an enemy draws no skill roll
    const Steps enemyHit = {{"isHuiXin", 10000}, {"combo", 1000}};         // speed 50 on hero 2's 30
    const Steps hero2Hit = {{"isHuiXin", 10000},   // hero 2's blow kills 1001: the win is sent
                            {"isDuoshan", 10000},  // the fallen 1001's rebound
                            {"isHuiXin", 10000}};
    struct Case {
        const char* what;
        double speed1;  // hero 1's speed against 1001's 50 and hero 2's 30
        Steps draws;
    };
    const std::vector<Case> cases = {
        // 1001 opens round 1; hero 1 is the current player: its action ends at its death
        // and hero 2's starts there, before hero 1's combo roll.
        {"the current player", 40,
         enemyStart + enemyHit + heroStart + hero1Strike + heroStart + hero1Combo + hero2Hit},
        // Hero 1 opens round 1 (no current player): its action closes once its hit step is
        // over, then 1001 acts.
        {"the round's first actor", 60,
         heroStart + hero1Strike + hero1Combo + enemyStart + enemyHit + heroStart + hero2Hit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        hooks->fired.clear();
        hero(90000001, 10, 1, c.speed1, {{14, -1}, {29, 10}});
        hero(90000002, 1e6, 1000, 30, {{14, -1}, {25, 50}});
        lineup(90000001, 90000002, 0);
        floor(1);
        build();
        batRoleInfo& e = unit(1001);
        e.att = {};
        e.att[batAtt::hp] = 500;
        e.att[batAtt::speed] = 50;
        e.att[batAtt::jingzhun] = 100;
        e.att[batAtt::fantan] = 100;
        e.curHp = 500;
        e.skillID = 0;
        e.touch();
        for (int id = 1002; id <= 1005; ++id) {
            unit(id).status = ROLESTATUSS::death;
            unit(id).skillID = 0;
        }
        testsupport::ScriptedRandom r;
        for (const Step& s : c.draws) r.then({s.value});
        std::vector<std::string> got;
        fight();
        for (const auto& d : r.draws()) got.push_back(d.caller);
        EXPECT_EQ(got, names(c.draws));
        EXPECT_EQ(r.left(), 0u);
        EXPECT_TRUE(unit(1).dead());
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].nType, 1);
        EXPECT_EQ(sent[0].value.asInt(0), 1 + offset());
        // Hero 1's action closed once, its end steps included.
        EXPECT_EQ(hooks->times(2, 1), 1);
    }
}

TEST_F(LYFlow, NoCurrentPlayerDuringTheFirstActionOfARound) {
    threeHeroes({{4, 0}});
    hero(90000001, 1e6, 0, 99, {{14, -1}});
    floor(1);
    build();
    for (const batRoleInfo* r : g_batTbMsgLY->roles()) giveBuf(r->id, batBuf::invincible, 1);
    std::vector<std::string> seen;
    hooks->onFire = [&](int trigger, int u) {
        if (trigger != 1 || g_batContorlLY->batTrun > 2 || (u != 1 && u != 2)) return;
        const auto& cur = g_batContorlLY->curPlayer;
        seen.push_back(std::to_string(u) + ":" + (cur ? std::to_string(*cur) : "-"));
    };
    fight(200);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:-", "2:2", "1:-", "2:2"}));
}

namespace {
// The real trial skill engine with a hero (90000006) whose second slot holds skip with
// bonuses (95000603: trigger 1, value 15).
const char* const kSkipSql = R"sql(
DROP TABLE roleSkill_D;
CREATE TABLE roleSkill_D (key INTEGER, name TEXT, nameJian TEXT, nTypeStr TEXT, statuaType INTEGER,
  isRation INTEGER, bDikang INTEGER, Piaozi INTEGER, attID INTEGER, attHurtID INTEGER, rationBuf REAL,
  rationBufID INTEGER, effctSkill INTEGER, attckObjType INTEGER, attckNum INTEGER, playerType INTEGER,
  baseValue REAL, addValue REAL, maxCount INTEGER);
INSERT INTO roleSkill_D VALUES
 (95000603, '蓄势', '', '', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0);
INSERT INTO role_D VALUES (90000006, '乙', 0, 95000603, 0, 0);
CREATE TABLE att_D (key INTEGER, name TEXT, maxCount INTEGER, decDD TEXT);
INSERT INTO att_D VALUES (10004, '攻击%', 1, '攻'), (10005, '护甲%', 1, '甲'), (10008, '会心%', 1, '会');
)sql";

class LYSkip : public LYEnv {
  protected:
    std::string extraSql() const override { return kSkipSql; }
    // The hero's attribute buffs of 95000603: key -> (value, count).
    std::map<int, std::pair<double, int>> bonuses() {
        std::map<int, std::pair<double, int>> out;
        for (const batStatusEntry& s : unit(1).statusMsg)
            if (s.source == 95000603) out[s.key] = {s.value, s.count};
        return out;
    }
};
}  // namespace

TEST_F(LYSkip, SkipWithBonusesEndsTheActionFirstSoItsBonusesCarryIntoTheNextAction) {
    installBatLYSkillEngine();
    // Hero 1 (speed 60) against enemy 1001 (speed 50, 1 health, no damage; the others down).
    hero(90000006, 1e6, 1000, 60);
    lineup(90000006, 0, 0);
    floor(1);
    build();
    batRoleInfo& e = unit(1001);
    e.att = {};
    e.att[batAtt::hp] = 1;
    e.att[batAtt::speed] = 50;
    e.att[batAtt::jingzhun] = 100;
    e.curHp = 1;
    e.skillID = 0;
    e.touch();
    for (int id = 1002; id <= 1005; ++id) {
        unit(id).status = ROLESTATUSS::death;
        unit(id).skillID = 0;
    }
    const Steps draws = {
        {"skillIDContorl95000603", 20},  // round 1, hero 1's trigger 1: 20 skips (no talent)
        {"getToPlayer", 50},             // 1001's action: its target,
        {"isDuoshan", 10000},            // no dodge,
        {"isHuiXin", 10000},             // no critical; no combo chance (speed 50 on 60)
        // Round 2: hero 1's trigger 1 drops the mark without a draw, then it acts.
        {"isOpenSkill", 100},
        {"getToPlayer", 50},
        {"isDuoshan", 10000},
        {"isHuiXin", 10000},  // the blow kills 1001
        {"combo", 1000},      // combo chance of speed 60 on 50
    };
    testsupport::ScriptedRandom r;
    for (const Step& s : draws) r.then({s.value});
    g_batContorlLY->initGameMsg(seed);
    // Round 1: hero 1's action ended (its countdown ran) before the bonuses were set; 1001
    // now acts.
    EXPECT_EQ(g_batContorlLY->batTrun, 1);
    EXPECT_EQ(unit(1).trunCout, 1);
    EXPECT_EQ(bonuses(), (std::map<int, std::pair<double, int>>{{10004, {15, 1}}, {10005, {15, 1}}, {10008, {15, 1}}}));
    EXPECT_EQ(unit(1).skill95000603, 1);
    pump();
    std::vector<std::string> got;
    for (const auto& d : r.draws()) got.push_back(d.caller);
    EXPECT_EQ(got, names(draws));
    EXPECT_EQ(r.left(), 0u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, 1);
    EXPECT_EQ(sent[0].value.asInt(0), 2 + offset());
    // Hero 1's round-2 action ended: the bonuses counted down and went; the mark is gone.
    EXPECT_TRUE(bonuses().empty());
    EXPECT_EQ(unit(1).skill95000603, 0);
}
