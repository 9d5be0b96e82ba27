// The idle battle engine: enemy records from the level, attack intervals, orderings, kill
// statistics, the hit maths, and the real-time loop on the stepped engine clock.
#include "GjEnv.h"

namespace {

class IdleRecords : public GjEnv {};

// In the ordinary rows attack is level squared plus 18 (level 50 gives 2518), dodge 2 x level and
// critical 3 x level. Health is 3 x level + 2 in the rows up to 50 (152) and 26 x level - 13 in
// those from 51 (1313 at 51). The boss row of level 50 mixes both sides: attack and dodge of level
// 51, but health by the lower rule, (3 x 51 + 2) x 15 = 2325.
TEST_F(IdleRecords, EnemiesFromTheLevel) {
    struct Case {
        int64_t level, maxLevel;
        bool boss;
        double attack, hp, dodge, crit, speed;
    };
    for (const Case& c : {Case{1, 1, false, 19, 5, 2, 3, 5}, Case{50, 50, false, 2518, 152, 100, 150, 4.9},
                          Case{51, 51, false, 2619, 1313, 102, 153, 4.9},
                          Case{100, 100, false, 10018, 2587, 200, 300, 4.75},
                          // A boss: fifteen times the enemy of the current level + 1, whatever
                          // the highest level opened; the health rule of the current level.
                          Case{5, 50, true, 54 * 15, 20 * 15, 12, 18, 5},
                          Case{12, 50, true, 187 * 15, 41 * 15, 26, 39, 5},
                          Case{50, 50, true, 39285, 2325, 102, 153, 4.9},
                          Case{100, 100, true, 10219 * 15, 2613 * 15, 202, 303, 4.75},
                          Case{1200, 1200, false, 1440018, 31187, 2400, 3600, 2},
                          Case{1400, 1400, false, 1960018, 36387, 2800, 4200, 2}}) {
        // place() writes the level, the difficulty and the pets but not the highest level opened,
        // so that is set separately in each round; otherwise the previous row's value would
        // remain.
        place(c.level);
        g_fubenFZMsg->setfubenFzTbMsgOne(Value("maxMapLev"), Value(c.maxLevel));
        const gjRole e = g_batTbMsgGJ->initEnemyMsg(101, c.boss);
        EXPECT_EQ(e.att[batAtt::dps], c.attack) << c.level << (c.boss ? " boss" : "");
        EXPECT_EQ(e.att[batAtt::hp], c.hp) << c.level;
        EXPECT_EQ(e.curHp, c.hp);
        EXPECT_EQ(e.att[batAtt::duoshan], c.dodge);
        EXPECT_EQ(e.att[batAtt::huixin], c.crit);
        EXPECT_DOUBLE_EQ(e.att[batAtt::speed], c.speed);
        EXPECT_DOUBLE_EQ(e.speedCount, c.speed);
        EXPECT_EQ(e.att[batAtt::huixinHurt], 150);
        EXPECT_DOUBLE_EQ(e.att[batAtt::hujia], c.attack * 0.15);
        // The random source is not scripted here, so the threat can only be pinned by its range.
        const double threat = e.att[batAtt::baseCouhen];
        EXPECT_TRUE(threat >= 100 && threat <= 200);
        // Id 101 is created again in every round, so equality here also shows that a new record
        // replaces the threat kept for the id instead of adding to it.
        EXPECT_EQ(g_batTbMsgGJ->getFbBatMsg(101), threat);
    }
}

TEST_F(IdleRecords, AttackIntervalBetweenItsBounds) {
    // Level 15: bounds (2 + 2) x 1.2 x 10 = 48 and (2 + 2) x 2.2 x 12 = 105.6.
    struct Case {
        double speed;
        int64_t level;
        double interval;
    };
    // The interval is 3 - 2.5 x (whole part of speed - lower) / (upper - lower), clamped to 3 and
    // 0.5 outside the bounds. At level 5 the band runs from 0 to 5, so 2.5 counts as 2 and gives 2
    // s. At level 15 the speed 48.9 counts as 48 and still gives 3 s, and 105.6 counts as 105, 57
    // steps into a band of 57.6.
    for (const Case& c : {Case{5, 5, 0.5}, Case{9, 5, 0.5}, Case{0, 5, 3}, Case{2.5, 5, 3 - 2.5 * 2 / 5.0},
                          Case{48, 15, 3}, Case{48.9, 15, 3}, Case{106, 15, 0.5}, Case{105.6, 15, 3 - 2.5 * 57 / 57.6},
                          Case{77, 15, 3 - 2.5 * 29 / 57.6}}) {
        EXPECT_DOUBLE_EQ(batTbMsgGJ::mathSpeed(c.speed, c.level), c.interval) << c.speed << " at " << c.level;
    }
    // Falls from 3 s to 0.5 s as speed rises, never below the upper bound's 0.5 s.
    double last = 3;
    // The sweep starts below the lower bound of 48 and ends above the upper bound of 105.6, so it
    // crosses both flat ends as well as the slope; that is why equal neighbours are allowed.
    for (double s = 40; s <= 110; s += 1) {
        const double t = batTbMsgGJ::mathSpeed(s, 15);
        EXPECT_LE(t, last) << s;
        EXPECT_GE(t, 0.5) << s;
        last = t;
    }
    // With the fixture's rows the value is (ras1 + ras2 x first argument) x the factor of the
    // third argument. For attribute 18 that is (1 + 0.5 x 10) x 1.5 = 9, negated. Its maxValue of
    // 0 means no cap. Attribute 20 gives (10 + 10) x 1.5 = 30, cut to its maxValue 12 and then
    // negated, and attribute 5 gives (2 + 2) x 1.2 = 4.8, which stays positive.
    EXPECT_DOUBLE_EQ(batTbMsgGJ::dropZhuangbei_CAttValue(10, 18, 3), -9);
    EXPECT_DOUBLE_EQ(batTbMsgGJ::dropZhuangbei_CAttValue(10, 20, 3), -12) << "capped, then negated";
    EXPECT_DOUBLE_EQ(batTbMsgGJ::dropZhuangbei_CAttValue(2, 5, 2), 4.8);
}

TEST_F(IdleRecords, RandomOrderingAndLateUpdates) {
    std::vector<int> one{101};
    int draws = 0;
    // The comma expression counts the draw and then answers the lowest value of the range asked
    // for.
    pf::setRandomSource([&draws](int64_t m, int64_t, const char*) { return ++draws, m; });
    g_batTbMsgGJ->sortPlayerRandom(one);
    EXPECT_EQ(one, std::vector<int>{101});
    EXPECT_EQ(draws, 1) << "a list of one still draws";
    std::vector<int> none;
    g_batTbMsgGJ->sortPlayerRandom(none);
    EXPECT_EQ(draws, 1) << "an empty list draws nothing";
    pf::setRandomSource([](int64_t, int64_t, const char*) { return 3; });
    std::vector<int> three{101, 102, 103};
    g_batTbMsgGJ->sortPlayerRandom(three);
    EXPECT_EQ(three, (std::vector<int>{103, 102, 103}));

    gjRole r;
    r.id = 150;
    // The flag separates creating from updating. An update for an id without a record returns null
    // and stores nothing, so a late update cannot bring back a unit that has already been removed.
    EXPECT_EQ(g_batTbMsgGJ->setBatInfo(r, false), nullptr) << "not stored without init";
    g_batTbMsgGJ->setBatInfo(r, true);
    g_batTbMsgGJ->delBatInfo(150);
    EXPECT_EQ(g_batTbMsgGJ->setBatInfo(r, false), nullptr) << "a removed record stays removed";
    EXPECT_EQ(g_batTbMsgGJ->getBatInfo(150), nullptr);
}

TEST_F(IdleRecords, KillStatistics) {
    auto& s = *g_batTbMsgGJ;
    s.cleanFbBatMsg();
    EXPECT_EQ(s.getFbBatDPSMsgValue(), (std::pair<double, double>{0, 0})) << "no time measured: 0";
    // The rates are kills per minute, so 120 s of measured time turns 30 kills into 15 and 10
    // kills into 5.
    s.addCountTime(120);
    s.addFbBatDPSMsg(11, 30);  // the first kill after a reset derives at once
    EXPECT_EQ(s.lastDerivationTime(), kNow);
    s.addFbBatDPSMsg(12, 10);  // within 20 s: not derived again
    EXPECT_EQ(s.getFbBatDPSMsgOne(11), 15);
    EXPECT_FALSE(s.getFbBatDPSMsgOne(12));
    // Exactly 20 s after the last derivation is still too early, because the comparison is strict;
    // the next step moves on to 21 s.
    g_setCursvTime(kNow + 20);
    s.addFbBatDPSMsg(12, 0);
    EXPECT_FALSE(s.getFbBatDPSMsgOne(12)) << "20 s is not more than 20";
    g_setCursvTime(kNow + 21);
    // Adding zero kills leaves the count at 10 but still gives the store an occasion to derive, so
    // the rate of 12 appears only now.
    s.addFbBatDPSMsg(12, 0);
    EXPECT_EQ(s.getFbBatDPSMsgOne(11), 15);
    EXPECT_EQ(s.getFbBatDPSMsgOne(12), 5);
    // The first number is the sum of the derived rates, 15 + 5.
    EXPECT_EQ(s.getFbBatDPSMsgValue(), (std::pair<double, double>{20, 10}));
    // The reset clears the measured time as well as the kills. The next kill therefore derives at
    // once with a time of zero, which must not become a division by zero.
    s.cleanFbBatMsg();
    s.addFbBatDPSMsg(11, 3);
    EXPECT_EQ(s.getFbBatDPSMsgValue(), (std::pair<double, double>{0, 0})) << "zero time gives 0";
}

// Every test starts from the same pair: enemy 101 with 1000 health and no other attributes, and
// pet 11 with attack 100, added damage 15 and penetration 20. The enemy is built by hand because a
// generated one would bring a random threat and armour derived from its level.
class IdleMaths : public GjEnv {
  protected:
    void SetUp() override {
        GjEnv::SetUp();
        gjRole e;
        e.id = 101;
        e.att[batAtt::hp] = 1000;
        e.curHp = 1000;
        g_batTbMsgGJ->setBatInfo(e, true);
        pet(1, {{batAtt::dps, 100}, {batAtt::zsHurt, 15}, {batAtt::chuantou, 20}}, 1);
    }
    // Every draw answers r whatever range was asked for, so a test can sit exactly on a threshold.
    static void draw(int64_t r) {
        pf::setRandomSource([r](int64_t, int64_t, const char*) { return r; });
    }
};

// The threshold is 100 x dodge / (dodge + precision), and a draw equal to it still dodges. With
// 100 against 100 it is 50, so 50 dodges and 51 does not; with no precision it reaches its top
// value of 100. The critical check with equal values has the same threshold of 50.
TEST_F(IdleMaths, DodgeAndCriticalOnAHundredthOfTheScale) {
    auto& m = *g_batMathGJ;
    for (const auto& [r, dodged] : {std::pair{50, true}, std::pair{51, false}}) {
        draw(r);
        EXPECT_EQ(m.isDuoshan(100, 100, 11), dodged) << r;
    }
    draw(100);
    EXPECT_TRUE(m.isDuoshan(0, 5, 11)) << "no precision: 1 %";
    draw(101);
    EXPECT_FALSE(m.isDuoshan(0, 5, 11));
    // The third argument of isDuoshan is the attacker's id, so the blindness is put on pet 11. The
    // draw of 1 that follows would dodge without it, since the threshold for these values is 100.
    g_batTbMsgGJ->getBatInfo(11)->bufMsg.push_back({batBuf::blind, 1, 2, 0});
    draw(1);
    EXPECT_FALSE(m.isDuoshan(0, 5, 11)) << "a blinded attacker is never dodged";
    draw(50);
    EXPECT_TRUE(m.isHuiXin(30, 30));
    draw(51);
    EXPECT_FALSE(m.isHuiXin(30, 30));
}

TEST_F(IdleMaths, DamageAndItsLanding) {
    auto& m = *g_batMathGJ;
    EXPECT_EQ(m.mathEnemyComHurt(11, 101, std::nullopt), 138) << "(100 + 15) x 1.2, whatever the armour";
    // Penetration 20 gave the factor 1.2. A value of 150 counts as 100, so the factor stops at 2
    // and the result is 115 x 2 = 230.
    g_batTbMsgGJ->getBatInfo(11)->att[batAtt::chuantou] = 150;
    EXPECT_EQ(m.mathEnemyComHurt(11, 101, std::nullopt), 230) << "penetration counts up to 100";

    auto* e = g_batTbMsgGJ->getBatInfo(101);
    e->bufMsg.push_back({batBuf::shield, 300, -1, 0});
    // The shield takes 300 of the 500 and the remaining 200 reaches the health, 1000 - 200 = 800.
    // The pair holds the damage that landed and whether it killed.
    EXPECT_EQ(m.mathPlayerHurt(101, 500), (std::pair<double, bool>{200, false}));
    EXPECT_EQ(e->curHp, 800);
    EXPECT_FALSE(e->buf(batBuf::shield)) << "a broken shield is removed";
    e->bufMsg.push_back({batBuf::invincible, 1, -1, 0});
    EXPECT_EQ(m.mathPlayerHurt(101, 500), (std::pair<double, bool>{0, false}));
    e->bufMsg.clear();
    // The blow exceeds the 800 health left, yet the full 900 is reported; the amount is not cut
    // down to the remaining health.
    EXPECT_EQ(m.mathPlayerHurt(101, 900), (std::pair<double, bool>{900, true}));
    // A refusal is an empty result, unlike the {0, false} of an invincible enemy. Callers can thus
    // tell a blow that did nothing from a target that is not an enemy or has no record.
    EXPECT_FALSE(m.mathPlayerHurt(11, 10)) << "a pet is refused";
    EXPECT_FALSE(m.mathPlayerHurt(150, 10));
}

class IdleLoop : public GjEnv {
  protected:
    // The fight started by hand on the records the test built (as initGameMsg would, without
    // rebuilding the pets).
    void start() {
        auto& c = *g_batContorlGJ;
        c.batStatus = gameStatus::batIng;
        c.endStatus = 0;
        // This call starts the loop but adds nothing to the timers; they advance with the
        // director's steps, as the exact tick counts in the tests below rely on.
        c.gameContorlFrame();
    }
    // An enemy that no hit kills.
    void wall(int id = 101) {
        gjRole e;
        e.id = id;
        e.att[batAtt::hp] = 1e9;
        e.curHp = 1e9;
        // A stack of one with health far beyond the pets' attack of 1 keeps the field occupied, so
        // the timers are not halted by a lack of enemies.
        e.number = 1;
        g_batTbMsgGJ->setBatInfo(e, true);
    }
    // Each enemy of a wave asks the view for one position, so a full wave adds 20 to this count.
    int positions() const {
        return static_cast<int>(std::count_if(view->calls.begin(), view->calls.end(),
                                              [](const std::string& s) { return s.rfind("pos ", 0) == 0; }));
    }
};

TEST_F(IdleLoop, TimersSumTicksAndCompareAfterwards) {
    place(1, 3);
    wall();
    pet(1, {{batAtt::dps, 1}}, 1.2);
    pet(2, {{batAtt::dps, 1}}, 3);
    start();
    auto acted = [] { return g_batContorlGJ->actions(); };
    // A tick is 0.05 s, so 1.2 s needs 24 of them and the 23rd must not act yet.
    step(23);
    EXPECT_EQ(acted(), 0u);
    step(1);
    EXPECT_EQ(acted(), 1u) << "1.2 s on the 24th tick";
    EXPECT_EQ(g_batTbMsgGJ->getBatInfo(11)->count, 0) << "what exceeded the interval is dropped";
    // This makes 60 ticks in all. They come to 3 s on paper, but the sum kept in the timer does
    // not pass the comparison until one more tick is added.
    step(36);
    EXPECT_EQ(g_batTbMsgGJ->getBatInfo(12)->count > 2.9, true);
    const uint64_t before = acted();
    step(1);
    EXPECT_EQ(acted(), before + 1) << "3 s only on the 61st tick (the 48th of the first pet is later)";
    // The wave period of difficulty 3 (5 s) ends on the 101st tick.
    view->calls.clear();
    // 61 ticks have passed, so these 39 bring the count to 100; the wave of the 5 s period arrives
    // one tick later for the same reason as the 3 s attack.
    step(39);
    EXPECT_EQ(positions(), 0);
    step(1);
    EXPECT_EQ(positions(), 20);
}

TEST_F(IdleLoop, StacksGrowUpToTwiceTheWaveAndGroupsTakeTurns) {
    for (const auto& [type, n] : {std::pair{2, 3}, std::pair{3, 6}}) {
        // The records and the group index outlive a round of the loop. Without both resets the
        // second difficulty would pile its waves on the stacks of the first.
        g_batTbMsgGJ->delBatInfo(0, true);
        g_batContorlGJ->curEnemyTeam = 0;
        place(1, type);
        g_batContorlGJ->showEnemyNext();
        EXPECT_EQ(g_batContorlGJ->curEnemyTeam, 1);
        for (int place = 1; place <= 20; ++place) EXPECT_EQ(g_batTbMsgGJ->getBatInfo(100 + place)->number, n);
        EXPECT_EQ(view->shownCount[101], n);
        // Ten groups of 20 take the ids 101 to 300, so the ten waves so far have filled every
        // group once and 300 is the last unit of the tenth.
        for (int w = 1; w < 10; ++w) g_batContorlGJ->showEnemyNext();
        EXPECT_EQ(g_batContorlGJ->curEnemyTeam, 0) << "back to the first group after ten";
        EXPECT_TRUE(g_batTbMsgGJ->getBatInfo(300));
        // The health is lowered so that the healing by the next wave can be seen. That wave is the
        // eleventh and falls on the first group again, raising its stack from n to 2n.
        g_batTbMsgGJ->getBatInfo(101)->curHp = 1;
        g_batContorlGJ->showEnemyNext();
        EXPECT_EQ(g_batTbMsgGJ->getBatInfo(101)->number, 2 * n) << "difficulty " << type;
        EXPECT_EQ(g_batTbMsgGJ->getBatInfo(101)->curHp, g_batTbMsgGJ->fin(101, batAtt::hp)) << "healed to full";
        // Ten further waves bring the turn to the first group for a third time; difficulty 2 stays
        // at 6 and difficulty 3 at 12.
        for (int w = 0; w < 10; ++w) g_batContorlGJ->showEnemyNext();
        EXPECT_EQ(g_batTbMsgGJ->getBatInfo(101)->number, 2 * n) << "capped";
    }
}

TEST_F(IdleLoop, AnEnemyEntersOnlyWhenShown) {
    place(1, 1);
    view->holdAppearances = true;
    g_batContorlGJ->showEnemyNext();
    EXPECT_EQ(g_batTbMsgGJ->getBatInfo(101), nullptr);
    // The record is created by the callback handed to the view, not by the call that asks for the
    // wave. Running the first pending callback lets in unit 101.
    view->pending.front()();
    EXPECT_TRUE(g_batTbMsgGJ->getBatInfo(101));
    g_batWndContorlGJ->setView({});
    g_batContorlGJ->showEnemyNext();
    // The second wave belongs to the second group, whose ids begin at 121.
    EXPECT_EQ(g_batTbMsgGJ->getBatInfo(121), nullptr) << "no window: the wave never enters";
}

TEST_F(IdleLoop, AKillTakesOneOffTheStack) {
    place(1, 2);
    // The random source below answers the lowest value each time, which would normally dodge. The
    // huge precision pushes the dodge threshold close to zero, below even that draw.
    pet(1, {{batAtt::dps, 100}, {batAtt::jingzhun, 1e12}}, 1);
    g_batContorlGJ->batStatus = gameStatus::batIng;
    g_batContorlGJ->showEnemyNext();
    g_batTbMsgGJ->cleanFbBatMsg();
    g_batTbMsgGJ->addCountTime(60);
    // With 102 to 120 gone, 101 is the only possible target and the field is empty once its stack
    // of three is used up.
    for (int id = 102; id <= 120; ++id) g_batTbMsgGJ->delBatInfo(id);
    sounds.clear();
    view->calls.clear();
    pf::setRandomSource([](int64_t m, int64_t, const char*) { return m; });
    g_batContorlGJ->gameContorlOne(11);
    const gjRole* e = g_batTbMsgGJ->getBatInfo(101);
    EXPECT_EQ(e->number, 2);
    EXPECT_EQ(e->curHp, 5) << "full health again";
    EXPECT_EQ(view->shownCount[101], 2);
    EXPECT_EQ(g_batTbMsgGJ->getFbBatDPSMsg(11), 1);
    EXPECT_EQ(sounds, (std::vector<int>{78, 20}));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"hit 101", "coin 101 2"}));
    // Two more blows finish the remaining two of the stack. The record then stays in the table as
    // dead instead of being removed.
    g_batContorlGJ->gameContorlOne(11);
    g_batContorlGJ->gameContorlOne(11);
    EXPECT_TRUE(g_batTbMsgGJ->getBatInfo(101)->dead());
    EXPECT_EQ(view->shownCount[101], 0);
    EXPECT_EQ(g_batContorlGJ->endStatus, 1) << "no enemy left";
}

TEST_F(IdleLoop, ADodgeShowsKWithItsSoundAndACriticalBlowShowsHuixinOverThePet) {
    struct Case {
        const char* name;
        bool dodge, crit;
        std::vector<std::string> floats;
        bool sound16;
    };
    // The level-1 enemy has dodge 2 and critical 3; the pet has no precision and critical 30.
    const Case cases[] = {
        {"dodged before the blow", true, false, {"101:k/status"}, true},
        {"a critical blow", false, true, {"101:-N/1", "11:会心/5"}, false},
        {"a plain blow", false, false, {"101:-N/0"}, false},
    };
    // Each case clears the first group before and after calling its wave. The earlier units would
    // otherwise be stacked up, and with one enemy left the floats can only belong to 101 or to the
    // pet.
    for (const Case& c : cases) {
        place(1, 2);
        pet(1, {{batAtt::dps, 100}, {batAtt::huixin, 30}}, 1);
        g_batContorlGJ->batStatus = gameStatus::batIng;
        for (int id = 101; id <= 120; ++id) g_batTbMsgGJ->delBatInfo(id);
        g_batContorlGJ->curEnemyTeam = 0;
        g_batContorlGJ->showEnemyNext();
        for (int id = 102; id <= 120; ++id) g_batTbMsgGJ->delBatInfo(id);
        sounds.clear();
        view->floats.clear();
        // The draws are told apart by the name passed with them. The lowest value makes a check
        // succeed and the highest makes it fail, so dodge and critical are chosen independently.
        pf::setRandomSource([&c](int64_t m, int64_t n, const char* what) {
            const std::string w = what ? what : "";
            if (w == "isDuoshanGJ") return c.dodge ? m : n;
            if (w == "isHuiXinGJ") return c.crit ? m : n;
            return m;
        });
        g_batContorlGJ->gameContorlOne(11);
        // The damage's amount is the hit maths' own matter: only its look is read here.
        std::vector<std::string> shown;
        // The float is copied because its amount is replaced: "101:-138/1" becomes "101:-N/1".
        // Texts without ":-", such as the status float, pass unchanged.
        for (std::string f : view->floats) {
            if (const size_t minus = f.find(":-"), slash = f.rfind('/'); minus != std::string::npos)
                f.replace(minus + 2, slash - minus - 2, "N");
            shown.push_back(f);
        }
        EXPECT_EQ(shown, c.floats) << c.name;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 16), c.sound16 ? 1 : 0) << c.name;
    }
}

TEST_F(IdleLoop, AnEmptyFieldStopsThePetsButNotTheWaves) {
    place(1, 1);
    pet(1, {{batAtt::dps, 1}}, 1);
    start();
    g_batTbMsgGJ->delBatInfo(101);
    for (int id = 101; id <= 120; ++id) g_batTbMsgGJ->delBatInfo(id);
    // Ten ticks are 0.5 s, so the 15 s wave period of difficulty 1 has 14.5 s left while the pet's
    // timer has not moved.
    step(10);
    EXPECT_EQ(g_batContorlGJ->endStatus, 1);
    EXPECT_EQ(g_batTbMsgGJ->getBatInfo(11)->count, 0) << "timers stand still";
    EXPECT_NEAR(g_batContorlGJ->waveCountdown(), 14.5, 1e-9) << "the countdown goes on";
    // A stunned pet's timer stands still and goes on where it stopped.
    wall();
    // The new enemy alone sets the pets going again; the test does not reset endStatus. All ticks
    // from here on stay under the pet's interval of 1 s, so no attack clears the timer between the
    // readings.
    step(4);
    const double at = g_batTbMsgGJ->getBatInfo(11)->count;
    EXPECT_GT(at, 0);
    g_batTbMsgGJ->getBatInfo(11)->bufMsg.push_back({batBuf::stun, 1, 1, 0});
    step(5);
    EXPECT_EQ(g_batTbMsgGJ->getBatInfo(11)->count, at);
    g_batTbMsgGJ->getBatInfo(11)->bufMsg.clear();
    step(1);
    EXPECT_NEAR(g_batTbMsgGJ->getBatInfo(11)->count, at + 0.05, 1e-12);
}

TEST_F(IdleLoop, ABossChallengeHasThreeBossesAndNoWaves) {
    place(12, 2, {1});
    g_fubenFZMsg->setfubenFzTbMsgOne(Value("maxMapLev"), Value(50));
    g_batContorlGJ->initGameMsg(12, true);
    for (int id = 101; id <= 103; ++id) {
        const gjRole* b = g_batTbMsgGJ->getBatInfo(id);
        ASSERT_TRUE(b) << id;
        EXPECT_EQ(b->number, 3);
        // Challenging level 12 uses level 13: attack 13 x 13 + 18 = 187 and health 3 x 13 + 2 =
        // 41, each times 15. The highest level of 50 set above plays no part.
        EXPECT_EQ(b->att[batAtt::dps], 187 * 15) << "a boss of level 13";
        EXPECT_EQ(b->att[batAtt::hp], 41 * 15) << "a boss of level 13";
    }
    EXPECT_EQ(g_batTbMsgGJ->getBatInfo(104), nullptr);
    EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "pos 1"), 1) << "bosses by slot";
    view->calls.clear();
    // 400 ticks are 20 s, well past the 15 s wave period of difficulty 1.
    step(400);
    EXPECT_EQ(positions(), 0) << "no wave in a boss challenge";
    EXPECT_TRUE(g_batTbMsgGJ->getBatInfo(11)) << "the placed pet is built";
}

// Three refusals with different reasons: 11 has more than enough chance but sits in a slot up to
// four, 15 is one point short of 100, and 16 meets both conditions but has no skill to cast.
TEST_F(IdleLoop, OnlyPetsBeyondSlotFourCastAndOnlyAtFullChance) {
    pet(1, {{batAtt::skillRation, 300}}, 1);
    pet(5, {{batAtt::skillRation, 99}}, 1);
    pet(6, {{batAtt::skillRation, 100}}, 1);
    EXPECT_FALSE(g_batContorlGJ->isOpenSkill(11));
    EXPECT_FALSE(g_batContorlGJ->isOpenSkill(15));
    // Full chance, but no role row names its skill: no cast.
    EXPECT_FALSE(g_batContorlGJ->isOpenSkill(16));
}

}  // namespace
