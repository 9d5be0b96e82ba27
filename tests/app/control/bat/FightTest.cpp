// Whole fights: the simulation and its replay on the sample first chapter, the messages and
// their order, round 0, the speed order and the round cap.
#include "BatEnv.h"

namespace {


// Records which units start an action, per round.
struct OrderHooks : batSkillHooks {
    std::vector<std::pair<int, int>> actions;  // (round, unit)
    bool replay = false;                       // the instance recorded
    void showSkillFactory2(batRoleSkillContorl& s, int t, int unit, int, double, bool) override {
        if (t == 1 && s.isReplay() == replay)
            actions.emplace_back(s.contorl().batTrun.value_or(-1), unit);
    }
};

class BatFight : public BatEnv {
  protected:
    std::string extraSql() const override {
        return "INSERT INTO map_D (key, name, cengNum, enemyID1, enemyID2, rolelevel) VALUES "
               "(97, 'empty', 2, '', '1001', 50);"
               "INSERT INTO map_D (key, name, cengNum, enemyID1, att1, att4, att10, rolelevel) VALUES "
               "(96, 'harmless', 2, '91_92', 100, 100, 0, 50);"
               "INSERT INTO enemy_D (key, name, skillID, kangxing, att1, att4) VALUES "
               "(91, 'slow', 0, 0, 1, 0.54), (92, 'fast', 0, 0, 1, 0.94);";
    }
    void SetUp() override {
        BatEnv::SetUp();
        setBatFubenRequest([this](const Value& nType, const Value& id, const Value& value,
                                  std::function<void()> cb, const Value& tb1, const Value& tb2) {
            sent.push_back({nType.asInt(0), id, value, tb1, tb2});
            bridge->calls.push_back("send " + std::to_string(nType.asInt(0)));
            if (cb) setResponseTagFunc(svTag::geFubenMsg, [cb](const std::vector<Value>&) { cb(); });
        });
        firstChapterHeroes();
        heroes->heroPet[90000001] = 501;
        heroes->pets[501] = Value::object({{"id", 501}, {"cfgID", 3}});
        heroes->petAtt[501] = {{4, 40}, {6, 300}, {10, 100}, {8, 10}, {18, 65}};
    }
    // A fight from the simulation's start to the replay's result (or the quick result).
    void fight(int64_t map, int64_t floor) {
        const int64_t ceng = g_batCfg->map(map) ? g_batCfg->map(map)->cengNum : 1;
        // What the battle screen does when it opens.
        g_batTbMsg->cleanBatInfo();
        g_batTbMsg->cleanFbBatMsg();
        g_batContorlMn->initGameMsg(map, floor, floor >= ceng);
        answerAttributes();
        pumpReplay();
    }
    std::vector<std::string> callsFrom(const std::string& first) const {
        std::vector<std::string> out;
        bool on = false;
        for (const auto& c : bridge->calls) {
            if (c == first) on = true;
            if (on && (c.rfind("send", 0) == 0 || c.rfind("showEndWnd", 0) == 0)) out.push_back(c);
        }
        return out;
    }
};

TEST_F(BatFight, TheReplayRepeatsTheSimulationDrawForDraw) {
    int reached = 0;
    for (const auto& c : sampleFights()) {
        SCOPED_TRACE("floor " + std::to_string(c.floor) + " seed " + std::to_string(c.seed));
        lineup(c.a, c.b, c.c);
        seedSeconds = c.seed;
        // The simulation alone (quick settlement).
        newRun(true);
        fight(1, c.floor);
        const Trace simTrace = trace;
        const auto simRound = winRound();
        const int64_t simOutcome = outcome();
        ASSERT_NE(simOutcome, 0);
        // The same fight, simulated then replayed.
        newRun(false);
        fight(1, c.floor);
        ASSERT_TRUE(g_batContorl->sendMsg);
        expectReplayRepeats(simTrace, simOutcome, simRound);
        reached += reachesCounterAndCombo(simTrace);
    }
    EXPECT_GT(reached, 0);
}

TEST_F(BatFight, MessageOrderOfQuickSettlementAndReplay) {
    struct Case {
        const char* what;
        bool quick;
        bool win;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"quick win", true, true, {"send 8", "send 3001"}},
        {"quick loss", true, false, {"send 8", "showEndWnd 2"}},
        {"replay win", false, true, {"send 3001", "send 8"}},
        {"replay loss", false, false, {"showEndWnd 2", "send 8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A winning team on floor 1; one hero at 1 health against the boss loses.
        if (c.win)
            lineup(90000001, 90000002, 90000003);
        else
            lineup(90000003, -1, -1);
        Value heroesHp = Value::table();
        for (int64_t h : {90000001, 90000002, 90000003})
            heroesHp.set(Value(h), Value::object({{"id", h}, {"heroHp", c.win ? 900 : 1}, {"heroMaxHp", 900}}));
        runRecord(Value::object({{"tbBatHeroInfo", heroesHp}}));
        quickSettlement(c.quick);
        sent.clear();
        bridge->calls.clear();
        fight(1, c.win ? 1 : 5);
        std::vector<std::string> expected{"send 7"};
        expected.insert(expected.end(), c.order.begin(), c.order.end());
        EXPECT_EQ(callsFrom("send 7"), expected);
        EXPECT_EQ(outcome(), c.win ? 1 : 2);
        if (!c.quick) {
            // The watchdog and later deaths send nothing more.
            const size_t before = sent.size();
            for (int i = 0; i < 100; ++i) pf::director().step(0.1);
            for (int id = 1; id <= 3; ++id)
                if (g_batTbMsg->getBatInfo(id)) g_batContorl->deadContorl(id);
            g_batContorl->isENdContorl();
            EXPECT_EQ(sent.size(), before);
        }
    }
    // The health report carries the three slots, 0 and 0 for an empty one.
    lineup(90000001, 90000002, 0);
    runRecord(Value::table());
    quickSettlement(true);
    sent.clear();
    fight(1, 1);
    const SentMsg& report = sent[1];
    ASSERT_EQ(report.nType, 8);
    EXPECT_EQ(report.tb1.get(Value(3)).asInt(-1), 0);
    EXPECT_EQ(report.tb2.get(Value(3)).asInt(-1), 0);
}

TEST_F(BatFight, EachWinReportKeepsItsOwnRound) {
    // A win report still held by its receiver is never written again by a later win; once
    // let go, the next report is whole and right.
    auto winFight = [&](int64_t floor) {
        lineup(90000001, 90000002, 90000003);
        Value hp = Value::table();
        for (int64_t h : {90000001, 90000002, 90000003})
            hp.set(Value(h), Value::object({{"id", h}, {"heroHp", 900}, {"heroMaxHp", 900}}));
        runRecord(Value::object({{"tbBatHeroInfo", floor == 97 ? Value::table() : hp}}));
        quickSettlement(true);
        fight(floor, 1);
    };
    sent.clear();
    winFight(1);
    const std::optional<int64_t> first = winRound();
    ASSERT_TRUE(first);
    ASSERT_GT(*first, 0);
    const std::vector<SentMsg> held = sent;
    sent.clear();
    winFight(97);  // no monsters: won in round 0
    EXPECT_EQ(winRound(), 0);
    sent = held;
    EXPECT_EQ(winRound(), first);
    EXPECT_EQ(sent.back().tb1.len(), 1);
    sent.clear();
    winFight(1);
    EXPECT_EQ(winRound(), first);
    EXPECT_EQ(sent.back().tb1.len(), 1);
}

TEST_F(BatFight, RoundZeroEnds) {
    quickSettlement(true);
    // An all-dead line-up loses in round 0.
    lineup(90000001, 90000002, -1);
    Value dead = Value::table();
    for (int64_t h : {90000001, 90000002})
        dead.set(Value(h), Value::object({{"id", h}, {"heroHp", 0}, {"heroMaxHp", 900}}));
    runRecord(Value::object({{"tbBatHeroInfo", dead}}));
    sent.clear();
    fight(1, 1);
    EXPECT_EQ(sentTypes(), (std::vector<int64_t>{7, 8}));
    EXPECT_EQ(outcome(), 2);
    EXPECT_TRUE(unit(11).dead());  // the pet of a dead hero is built dead
    // No monsters: won in round 0, the report carries 0 plus the offset.
    runRecord(Value::table());
    sent.clear();
    fight(97, 1);
    EXPECT_EQ(sentTypes(), (std::vector<int64_t>{7, 8, 3001}));
    EXPECT_EQ(winRound(), 0);
    // Tower buff 15 with slot 1 empty builds nobody and loses.
    lineup(0, 90000002, 90000003);
    runRecord(Value::object({{"curXmTa", 15}}));
    sent.clear();
    fight(1, 2);
    EXPECT_EQ(outcome(), 2);
    EXPECT_EQ(g_batTbMsg->getBatInfo(2), nullptr);
    EXPECT_NE(g_batTbMsg->getBatInfo(1001), nullptr);
    EXPECT_EQ(g_batTbMsg->getBatInfo(1002), nullptr);
    // Both sides fallen counts as lost.
    g_batTbMsg->eachRole([](batRoleInfo& r) { r.status = ROLESTATUSS::death; });
    g_batContorlMn->endStatus = 0;
    g_batContorlMn->isEnd();
    EXPECT_EQ(g_batContorlMn->endStatus, 2);
}

TEST_F(BatFight, SpeedOrderAndTheRoundCapInBothInstances) {
    // Units that cannot hurt each other, with no late-round ramp: only the cap ends it.
    for (int64_t h : {90000001, 90000002, 90000003}) heroes->heroAtt[h] = {{6, 100}};
    heroes->heroAtt[90000001][18] = 50;
    heroes->heroAtt[90000002][18] = 50;  // a tie: slot 1 first
    heroes->heroAtt[90000003][18] = 0;   // never acts
    heroes->heroPet.clear();
    lineup(90000001, 90000002, 90000003);
    auto order = std::make_shared<OrderHooks>();
    g_batRoleSkillContorlMn->setHooks(order);
    g_batRoleSkillContorl->setHooks(order);
    for (bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "simulation" : "replay");
        runRecord(Value::object({{"curXmTa", 6}}));
        quickSettlement(quick);
        sent.clear();
        bridge->calls.clear();
        order->actions.clear();
        order->replay = !quick;
        g_batContorlMn->initGameMsg(96, 1, false);
        answerAttributes();
        if (!quick) pumpReplay(400000);
        EXPECT_EQ(outcome(), 2);
        EXPECT_FALSE(winRound());
        std::vector<int> round1;
        int lastRound = 0;
        for (auto [round, id] : order->actions) {
            if (round == 1) round1.push_back(id);
            lastRound = std::max(lastRound, round);
            EXPECT_NE(id, 3);
        }
        EXPECT_EQ(lastRound, kMaxBatTrun);
        // Speeds: 1002 100, 1001 60, 1 and 2 50 (a tie: the first visited), 3 none.
        EXPECT_EQ(round1, (std::vector<int>{1002, 1001, 1, 2}));
    }
}

}  // namespace
