// Golden draw traces and chance boundaries, written from the rules' own steps: the draws
// are scripted (testsupport::ScriptedRandom), so every roll is set by the test and a roll
// exactly at a threshold is seen. The skill engine is replaced by hooks that record where
// the controller calls it, in one list with the draws.
#include "BatEnv.h"
#include "support/ScriptedRandom.h"

#include <set>

#include "app/control/bat/batSkillEngine.h"

namespace {

using testsupport::ScriptedRandom;

// Skill hooks that record every call into the shared event list and own what the test says.
struct TraceHooks : batSkillHooks {
    std::vector<std::string>* events = nullptr;
    std::map<std::pair<int, int64_t>, double> owned;  // (unit, skill) -> value
    std::set<int> kind27;                             // pets whose kind-27 skill fires
    void add(const std::string& e) { events->push_back(e); }
    static std::string n(int64_t v) { return std::to_string(v); }
    void showSkillFactory2(batRoleSkillContorl&, int t, int unit, int other, double, bool) override {
        add("T" + n(t) + " " + n(unit) + " " + n(other));
    }
    std::optional<int> isHSkill(batRoleSkillContorl&, int unit, int64_t skill) override {
        add("own " + n(skill));
        return owned.count({unit, skill}) ? std::optional<int>(1) : std::nullopt;
    }
    double mathSkillValue(batRoleSkillContorl&, int unit, int64_t skill) override {
        auto it = owned.find({unit, skill});
        return it == owned.end() ? 0 : it->second;
    }
    bool showPetSkillFactory(batRoleSkillContorl&, int kind, int unit, int other, double) override {
        add("pet " + n(kind) + " " + n(unit) + " " + n(other));
        return kind == 27 && kind27.count(unit);
    }
    void showPetSkillFactoryByType(batRoleSkillContorl&, int ctype, int unit, int other) override {
        add("ctype " + n(ctype) + " " + n(unit) + " " + n(other));
    }
    void showPetSkillFactoryHero(batRoleSkillContorl&, int unit, int other, int) override {
        add("owner " + n(unit) + " " + n(other));
    }
    void openBufContorl(batRoleSkillContorl&, int unit, int buf) override { add("tick " + n(buf) + " " + n(unit)); }
    void roleBufExpired(batRoleSkillContorl&, int unit, int buf) override { add("expired " + n(buf) + " " + n(unit)); }
    bool skillFactory(batRoleSkillContorl&, int64_t skill, int caster, const std::vector<int>&) override {
        add("cast " + n(skill) + " " + n(caster));
        return true;
    }
};

class BatTrace : public BatEnv {
  protected:
    // A resistible stun, and skill values for the first hero's slots.
    std::string extraSql() const override {
        return "ALTER TABLE roleSkill_D ADD COLUMN bDikang INTEGER;"
               "ALTER TABLE roleSkill_D ADD COLUMN baseValue REAL;"
               "ALTER TABLE roleSkill_D ADD COLUMN addValue REAL;"
               "UPDATE roleSkill_D SET bDikang = 1 WHERE key = 1001;"
               "UPDATE roleSkill_D SET baseValue = 120, addValue = 10 WHERE key = 95000101;"
               "INSERT INTO roleSkill_D (key, name, baseValue, addValue) VALUES"
               " (95000102, 'b', 5, 0.5), (95000103, 'c', 50, 5), (95000104, 'd', 30, 3);";
    }
    void SetUp() override {
        BatEnv::SetUp();
        hooks = std::make_shared<TraceHooks>();
        hooks->events = &events;
        g_batRoleSkillContorlMn->setHooks(hooks);
        // Draws join the same list as the hook calls.
        pf::setRandomTraceHook([this](int64_t m, int64_t n, int64_t, const char* c) {
            events.push_back("draw " + std::string(c) + " " + std::to_string(m) + ".." + std::to_string(n));
        });
        mn().batTrun = 1;
        // The action ends without going on into a fight of these hand-made records.
        mn().batStatus = gameStatus::isEnd;
    }
    batRoleInfo& put(int id, int64_t cfg, std::map<int, double> att, double hp = 100000) {
        return putUnit(id, cfg, att, hp, hp);
    }
    batContorl& mn() { return *g_batContorlMn; }
    // Two monsters that counter-attack (chance 10) and are as fast as the attacker (no combo
    // bonus from speed).
    void twoMonsters() {
        for (int id : {1001, 1002})
            put(id, 1001, {{batAtt::duoshan, 100}, {batAtt::huixin, 50}, {batAtt::reAttck, 10},
                           {batAtt::speed, 100}, {batAtt::dps, 10}, {batAtt::jingzhun, 100}});
    }
    // The expected events of one target of the hit step with no critical, counter or combo
    // (scripted to fail): triggers 15 and 13, the critical roll, trigger 4 of the damage,
    // triggers 5, 7 and 14, the owner's pet, the counter and combo rolls.
    static std::vector<std::string> plainHit(int p, int t, bool pet = false) {
        const std::string P = std::to_string(p), T = std::to_string(t);
        std::vector<std::string> out = {"T15 " + P + " " + T, "T13 " + P + " " + T, "draw isHuiXin 1..10000",
                                        "T4 " + T + " " + P,  "T5 " + T + " " + P,  "T7 " + T + " " + P,
                                        "T14 " + P + " " + T};
        if (pet) out.push_back("ctype 1 " + P + " " + T);
        out.push_back("owner " + T + " " + P);
        if (pet) out.push_back("pet 31 " + P + " " + T);
        out.push_back("draw counter 1..1000");
        out.push_back("draw combo 1..1000");
        return out;
    }
    static std::vector<std::string> endOfAction(int p, int first) {
        const std::string P = std::to_string(p);
        return {"tick 1002 " + P, "tick 2003 " + P, "T2 " + P + " " + std::to_string(first),
                "tick 1002 " + P, "tick 2003 " + P};
    }
    static void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
        to.insert(to.end(), more.begin(), more.end());
    }
    // Every dodge roll asks, after its draw, whether the attacker holds monster skill 27.
    void expectEvents(std::vector<std::string> want) {
        for (size_t i = 0; i < want.size(); ++i)
            if (want[i] == "draw isDuoshan 1..10000") want.insert(want.begin() + static_cast<long>(++i), "own 27");
        const size_t n = std::min(want.size(), events.size());
        for (size_t i = 0; i < n; ++i) ASSERT_EQ(events[i], want[i]) << "event " << i;
        EXPECT_EQ(events.size(), want.size());
    }
    std::shared_ptr<TraceHooks> hooks;
    std::vector<std::string> events;
};

// A hero's normal attack through every roll: the skill roll, the candidates, skills 95001203
// and 95001304 against two candidates, for each extra hit the pick before the dodge roll of
// the candidate at that position, the artifact talent, then target by target the hit
// triggers, the critical roll, the counter and the combo; then the end of the action.
TEST_F(BatTrace, AHerosNormalAttackDrawsInTheOrderOfItsSteps) {
    put(1, 90000001, {{batAtt::dps, 100}, {batAtt::jingzhun, 100}, {batAtt::huixin, 50}, {batAtt::CAttck, 10},
                      {batAtt::speed, 100}, {batAtt::duoshan, 0}});
    unit(1).proToBoj = 1002;
    heroes->artifact[90000001] = 50;
    twoMonsters();
    hooks->owned = {{{1, 95001203}, 50}, {{1, 95001304}, 20}};
    ScriptedRandom rnd;
    // Skill roll (no cast), target roll, 95001304's roll (3 hits), dodge of candidate 1, the
    // second hit's pick (2) and dodge of candidate 2, the third hit's pick (1) with no
    // candidate at position 3, the talent; first target: critical, counter (struck at once:
    // its dodge and critical), combo (its dodge and critical); then plain targets.
    rnd.then({100, 50, 5, 10000, 2, 10000, 1, 80})
        .then({1, 1, 10000, 10000, 1, 10000, 10000})
        .then({10000, 1000, 1000, 10000, 1000, 1000});
    mn().gameContorlOne(1);
    std::vector<std::string> want = {
        "T1 1 0",
        "draw isOpenSkill 0..100",
        "draw getToPlayer 1..100", "own 95000204",
        "own 95001203",
        "own 95001304", "draw skill95001304 1..100",
        "draw isDuoshan 1..10000",
        "draw skill95001304pick 1..2", "draw isDuoshan 1..10000",
        "draw skill95001304pick 1..2",
        "draw talent90000010 0..100",
        // First target 1001: a critical hit, a counter at once and a combo.
        "T15 1 1001", "T13 1 1001", "draw isHuiXin 1..10000", "T4 1001 1", "T5 1001 1", "T7 1001 1",
        "T14 1 1001", "owner 1001 1",
        "draw counter 1..1000", "draw isDuoshan 1..10000", "draw isHuiXin 1..10000", "T4 1 1001",
        "draw combo 1..1000", "draw isDuoshan 1..10000", "draw isHuiXin 1..10000", "T4 1001 1",
        // Second target 1002: 95001203's base from the second target on.
        "own 95001203"};
    append(want, plainHit(1, 1002));
    append(want, plainHit(1, 1001));
    append(want, endOfAction(1, 1001));
    expectEvents(want);
    EXPECT_EQ(rnd.left(), 0u);
    EXPECT_EQ(mn().beAttackMsg, (std::vector<int>{}));  // emptied by the next frame step
}

// A pet's normal attack: its kind-27 skill (two hits) and control type 2 before the hits,
// no pick draw without skill 95001304, control type 3 after the target choice, and its
// on-hit skills (control type 1, kind 31) in the hit step.
TEST_F(BatTrace, APetsNormalAttackDrawsInTheOrderOfItsSteps) {
    put(1, 90000001, {{batAtt::speed, 10}});
    put(11, 3, {{batAtt::dps, 40}, {batAtt::jingzhun, 100}, {batAtt::huixin, 50}, {batAtt::speed, 100},
                {batAtt::CAttck, 10}});
    twoMonsters();
    hooks->kind27 = {11};
    ScriptedRandom rnd;
    rnd.then({0, 50, 10000, 10000}).then({10000, 1000, 1000, 10000, 1000, 1000});
    mn().gameContorlOne(11);
    std::vector<std::string> want = {
        "T1 11 0",
        "draw isOpenSkill 0..100",  // a pet draws, and never casts
        "draw getToPlayer 1..100", "own 95000204",
        "own 95001203",
        "own 95001304",
        "pet 27 11 0", "ctype 2 11 0",
        "draw isDuoshan 1..10000", "draw isDuoshan 1..10000",
        "ctype 3 11 1001"};
    append(want, plainHit(11, 1001, true));
    want.push_back("own 95001203");
    append(want, plainHit(11, 1002, true));
    append(want, endOfAction(11, 1001));
    expectEvents(want);
}

// The end of an action: the recast first (its second start finds it done), the ticks, the
// countdown with the curse that runs out, trigger 2 with the first unit hit, the ticks
// again, then the callbacks registered for the action's end.
TEST_F(BatTrace, TheEndOfAnActionRunsItsStepsInOrder) {
    put(1, 90000001, {});
    unit(1).bufMsg.push_back(batBufEntry{1009, 1, 1, 1});
    g_batRoleSkillContorlMn->haveOpen = true;
    g_batRoleSkillContorlMn->curSkillMsg = {95000101, 1, {1001}};
    mn().beAttackMsg = {1002, 1001};
    mn().registerGameFrameEndFunc("a", [this] { events.push_back("end callback"); });
    ScriptedRandom rnd;
    mn().gameContorlOneEnd(1);
    std::vector<std::string> want = {"cast 95000101 1", "tick 1002 1", "tick 2003 1", "expired 1009 1",
                                     "T2 1 1002", "tick 1002 1", "tick 2003 1", "end callback"};
    expectEvents(want);
    EXPECT_FALSE(g_batRoleSkillContorlMn->haveOpen);
    EXPECT_TRUE(rnd.draws().empty());
}

// Every chance test with the roll at its threshold and one step either side.
TEST_F(BatTrace, EveryChanceAtItsThresholdAndOneStepEitherSide) {
    auto& replayEngine = dynamic_cast<batSkillEngine&>(g_batRoleSkillContorl->hooks());
    batRoleSkillContorl& rs = *g_batRoleSkillContorl;
    // Units: hero 1 (attacker), hero 2, monster 1001; no dodge of their own.
    auto fresh = [&] {
        g_batTbMsg->cleanBatInfo();
        put(1, 90000001, {{batAtt::dps, 100}, {batAtt::jingzhun, 100}, {batAtt::speed, 100}});
        put(2, 90000002, {{batAtt::speed, 100}, {batAtt::dikang, 12}});
        put(1001, 1001, {{batAtt::speed, 100}, {batAtt::jingzhun, 100}});
    };
    // Each case: what it tests, the roll, whether it succeeds, and the chance test itself,
    // which answers whether it succeeded.
    struct Case {
        std::string what;
        int64_t roll;
        bool success;
        std::function<bool()> test;
    };
    auto isFanji = [&](bool counter, int64_t r) {
        // Counter chance 10 (target) or combo chance 10 (attacker); a strike shows as its
        // two rolls.
        ScriptedRandom rnd;
        rnd.then({r, 10000, 10000});
        if (counter) unit(1001).setAtt(batAtt::reAttck, 10);
        else unit(1).setAtt(batAtt::CAttck, 10);
        mn().isFanji(1, 1001);
        return rnd.draws().size() == 3;
    };
    auto hits = [&](int64_t r) {
        // Skill 95001304 with value 20 against one monster: 3, 2 or 1 hits (one critical
        // roll each).
        hooks->owned = {{{1, 95001304}, 20}};
        const int n = r < 10 ? 3 : (r < 30 ? 2 : 1);
        ScriptedRandom rnd;
        rnd.then({100, 50, r, 10000});
        for (int i = 1; i < n; ++i) rnd.then({1});
        for (int i = 0; i < n; ++i) rnd.then({10000});
        mn().gameContorlOne(1);
        hooks->owned.clear();
        return rnd.left() == 0 && rnd.draws().size() == static_cast<size_t>(4 + (n - 1) + n);
    };
    auto confused = [&](int64_t r) {
        unit(1).bufMsg.push_back(batBufEntry{batBuf::confuse, 1, 2, 1});
        ScriptedRandom rnd;
        rnd.then({r});
        const auto list = mn().getToPlayer(1);
        return !list.empty() && list.front() < 10;
    };
    auto one = [](int64_t r, const std::function<bool()>& fn) {
        ScriptedRandom rnd;
        rnd.then({r});
        return fn();
    };
    auto resisted = [&](int64_t r) {
        ScriptedRandom rnd;
        rnd.then({r});
        replayEngine.toBojBuf(rs, 2, batBuf::stun, 1.0, 2);
        return unit(2).buf(batBuf::stun) == nullptr;
    };
    auto recast = [&](int64_t skill, int64_t r) {
        ScriptedRandom rnd;
        rnd.then({r});
        rs.haveOpen = false;
        return replayEngine.skillIDContorl95001101DD(rs, 1, 20, skill);
    };
    std::vector<Case> cases;
    for (int64_t d : {-1, 0, 1}) {
        const std::string at = d == 0 ? " at" : d < 0 ? " below" : " above";
        cases.push_back({"dodge 5000" + at, 5000 + d, d <= 0,
                         [=] { return one(5000 + d, [] { return g_batMath->isDuoshan(100, 100, 1, 2).has_value(); }); }});
        cases.push_back({"critical 3000" + at, 3000 + d, d <= 0,
                         [=] { return one(3000 + d, [] { return g_batMath->isHuiXin(30, 70, std::nullopt).has_value(); }); }});
        cases.push_back({"counter 100" + at, 100 + d, d < 0, [=] { return isFanji(true, 100 + d); }});
        cases.push_back({"combo 100" + at, 100 + d, d < 0, [=] { return isFanji(false, 100 + d); }});
        cases.push_back({"three hits at 10" + at, 10 + d, true, [=] { return hits(10 + d); }});
        cases.push_back({"two hits at 30" + at, 30 + d, true, [=] { return hits(30 + d); }});
        cases.push_back({"confusion 60" + at, 60 + d, d <= 0, [=] { return confused(60 + d); }});
        cases.push_back({"chance 0.29" + at, 29 + d, d <= 0,
                         [&, d] { return one(29 + d, [&] { return replayEngine.mathRandomOpen(0.29); }); }});
        cases.push_back({"chance 12.34" + at, 1234 + d, d <= 0,
                         [&, d] { return one(1234 + d, [&] { return replayEngine.mathRandomOpen(12.34); }); }});
        cases.push_back({"resistance 12" + at, 1200 + d, d <= 0, [=] { return resisted(1200 + d); }});
        cases.push_back({"recast of 95001101, 30" + at, 30 + d, d <= 0, [=] { return recast(95001101, 30 + d); }});
        cases.push_back({"recast of another skill, 20" + at, 20 + d, d <= 0, [=] { return recast(95000101, 20 + d); }});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        events.clear();
        EXPECT_EQ(c.test(), c.success);
    }
}

// The caps on a monster's dodge and critical chance, at every monster place, the boss
// (1000) included, with and without tower buff 5; a hero is never capped.
TEST_F(BatTrace, TheMonsterCapsHoldAtEveryPlace) {
    put(1, 90000001, {});
    for (bool tower5 : {false, true}) {
        runRecord(tower5 ? Value::object({{"curXmTa", 5}}) : Value::table());
        const int64_t cap = tower5 ? 1000 : 2000;
        for (int id : {1000, 1001, 1002, 1003}) {
            SCOPED_TRACE(std::to_string(id) + (tower5 ? " tower 5" : ""));
            put(id, 1001, {});
            for (int64_t d : {0, 1}) {
                ScriptedRandom rnd;
                rnd.then({cap + d, cap + d});
                EXPECT_EQ(g_batMath->isDuoshan(100, 900, 1, id).has_value(), d == 0);
                EXPECT_EQ(g_batMath->isHuiXin(900, 100, id).has_value(), d == 0);
            }
        }
        ScriptedRandom rnd;
        rnd.then({9000, 9000});
        EXPECT_TRUE(g_batMath->isDuoshan(100, 900, 1001, 1).has_value());
        EXPECT_TRUE(g_batMath->isHuiXin(900, 100, 1).has_value());
    }
}

// A skill's value from its row: level 1 the base, each level more the increase; tower buff
// 4 adds ten levels to slots 3 and 4 of the team slot it was chosen for.
TEST_F(BatTrace, SkillValuesComeFromTheirRowAndTowerBuffFour) {
    put(1, 90000001, {});
    put(2, 90000001, {});
    auto& e = dynamic_cast<batSkillEngine&>(g_batRoleSkillContorl->hooks());
    batRoleSkillContorl& rs = *g_batRoleSkillContorl;
    struct Case {
        int level, slot, unit;
        bool tower4;
        double value;
    };
    const Case cases[] = {
        {1, 1, 1, false, 120}, {2, 1, 1, false, 130}, {1, 3, 1, false, 50}, {2, 3, 1, false, 55},
        {2, 2, 1, true, 5.5},  {2, 3, 1, true, 105},  {1, 4, 1, true, 60},  {2, 3, 2, true, 55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " slot " + std::to_string(c.slot) + " unit " + std::to_string(c.unit));
        runRecord(c.tower4 ? Value::object({{"curXmTa", 4}, {"curXmTaIndex", 1}}) : Value::table());
        setBatSkillLevelSource([l = c.level](int64_t, int) { return l; });
        const int64_t skill = 95000100 + c.slot;
        EXPECT_DOUBLE_EQ(e.mathSkillValue(rs, c.unit, skill, c.slot, 0).value_or(-1), c.value);
    }
    setBatSkillLevelSource(nullptr);
}

// A final attribute: the percent part, the buff factors, then a flat and a percentage
// attribute buff on the same attribute; freeze, like stun, makes dodge 0.
TEST_F(BatTrace, FinalAttributesTakeFlatThenPercentageBuffsAndFreezeStopsDodge) {
    put(1, 90000001, {{batAtt::dps, 100}, {batAtt::kPctBase + batAtt::dps, 10}, {batAtt::duoshan, 40}});
    g_batRoleSkillContorlMn->toBojStatusBuf(1, batAtt::dps, 20, 2, 1);
    g_batRoleSkillContorlMn->toBojStatusBuf(1, 10000 + batAtt::dps, 50, 2, 2);
    EXPECT_DOUBLE_EQ(g_batTbMsg->fin(1, batAtt::dps), (110 + 20) * 1.5);
    EXPECT_DOUBLE_EQ(g_batTbMsg->fin(1, batAtt::dps, true), 110);
    unit(1).bufMsg.push_back(batBufEntry{batBuf::attackUp, 1, 2, 1});
    EXPECT_DOUBLE_EQ(g_batTbMsg->fin(1, batAtt::dps), (110 * 1.3 + 20) * 1.5);
    for (int buf : {batBuf::stun, batBuf::freeze}) {
        SCOPED_TRACE(buf);
        unit(1).bufMsg = {batBufEntry{batBuf::dodgeUp, 1, 2, 1}};
        EXPECT_DOUBLE_EQ(g_batTbMsg->fin(1, batAtt::duoshan), 60);
        unit(1).bufMsg.push_back(batBufEntry{buf, 1, 2, 1});
        EXPECT_DOUBLE_EQ(g_batTbMsg->fin(1, batAtt::duoshan), 0);
    }
}

// Dodge reads each of its buffs (dodge up x1.5; stun or freeze: 0) through the unit's first
// entry of that buff, which acts with a count other than 0 and a value above 0.
TEST_F(BatTrace, DodgeReadsEachOfItsBuffsThroughItsFirstEntry) {
    put(1, 90000001, {{batAtt::duoshan, 40}});
    const batBufEntry upOn{batBuf::dodgeUp, 1, 2, 1}, upOff{batBuf::dodgeUp, 1, 0, 1};
    const batBufEntry stunOn{batBuf::stun, 1, 2, 1}, stunOff{batBuf::stun, 0, 2, 1};
    const batBufEntry freezeOn{batBuf::freeze, 1, -1, 1}, freezeOff{batBuf::freeze, 1, 0, 1};
    struct Case {
        const char* name;
        std::vector<batBufEntry> bufs;
        double dodge;
    };
    const Case cases[] = {
        {"none", {}, 40},
        {"dodge up", {upOn}, 60},
        {"dodge up after one with count 0", {upOff, upOn}, 40},
        {"dodge up, then one with count 0", {upOn, upOff}, 60},
        {"stun with value 0, then an acting one", {upOn, stunOff, stunOn}, 60},
        {"stun with value 0, then an acting freeze", {stunOff, upOn, freezeOn}, 0},
        {"freeze with count 0, then an acting stun", {freezeOff, stunOn}, 0},
        {"freeze with count 0, then an acting one", {upOn, freezeOff, freezeOn}, 60},
        {"acting stun before dodge up", {stunOn, upOn}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unit(1).bufMsg = c.bufs;
        EXPECT_DOUBLE_EQ(g_batTbMsg->fin(1, batAtt::duoshan), c.dodge);
    }
}

// A normal attack that strikes three times runs the before-the-hit trigger 13 once per
// hit, each before that hit's critical roll.
TEST_F(BatTrace, TriggerThirteenRunsOncePerHitBeforeTheHit) {
    put(1, 90000001, {{batAtt::dps, 100}, {batAtt::jingzhun, 100}, {batAtt::speed, 100}});
    put(1001, 1001, {{batAtt::speed, 100}});
    hooks->owned = {{{1, 95001304}, 20}};
    ScriptedRandom rnd;
    rnd.then({100, 50, 1, 10000, 1, 1, 10000, 10000, 10000});
    mn().gameContorlOne(1);
    std::vector<std::string> seen;
    for (const auto& e : events)
        if (e.rfind("T13 ", 0) == 0 || e == "draw isHuiXin 1..10000") seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"T13 1 1001", "draw isHuiXin 1..10000", "T13 1 1001",
                                              "draw isHuiXin 1..10000", "T13 1 1001", "draw isHuiXin 1..10000"}));
}

// The health report carries whole numbers: a fraction of health rounds up, a fallen hero
// reports 0; the run record keeps the fight's own value.
TEST_F(BatTrace, TheHealthReportCarriesWholeNumbers) {
    lineup(90000001, 90000002, 0);
    Value run = Value::table();
    run.set(Value(90000001), Value::object({{"id", 90000001}}));
    runRecord(Value::object({{"tbBatHeroInfo", run}}));
    put(1, 90000001, {}, 1000).curHp = 12.3;
    put(2, 90000002, {}, 1000).curHp = -4.5;
    unit(2).status = ROLESTATUSS::death;
    g_batTbMsg->sendBatMsg(2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nType, 8);
    const int64_t hp[] = {13, 0, 0}, state[] = {0, 3, 0};
    for (int64_t k = 1; k <= 3; ++k) {
        EXPECT_TRUE(sent[0].tb1.get(Value(k)).isInt()) << k;
        EXPECT_EQ(sent[0].tb1.get(Value(k)).asInt(-1), hp[k - 1]) << k;
        EXPECT_EQ(sent[0].tb2.get(Value(k)).asInt(-1), state[k - 1]) << k;
    }
    EXPECT_DOUBLE_EQ(g_fubenMsg->getfubenTbMsgHero(Value(90000001)).get(Value("heroHp")).asNumber(0), 12.3);
}

}  // namespace
