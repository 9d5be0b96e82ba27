// The agreement check: sample fights, each settled silently and then replayed headless on
// the stepped clock through the real battle screen, bridge and unit animations, must give
// the same outcome, round count and draw trace.
#include "BatScreenEnv.h"

namespace {

using Trace = std::vector<std::tuple<int64_t, int64_t, int64_t, std::string>>;

class BatAgreement : public BatScreenEnv {
  protected:
    std::optional<int64_t> winRound() const {
        for (const auto& m : sent)
            if (m.nType == 3001) return m.tb1.get(Value(1)).asInt(0) - kBatCheckOffset;
        return std::nullopt;
    }
    int64_t outcome() const {
        for (const auto& m : sent)
            if (m.nType == 8) return m.id.asInt(0);
        return 0;
    }
};

TEST_F(BatAgreement, EverySampleFightsReplayOnTheScreenAgreesWithItsSimulation) {
    struct Case {
        int64_t floor;
        int64_t a, b, c;
        int64_t seed;
    };
    const Case cases[] = {
        {1, 90000001, 90000002, 90000003, 1700000000}, {2, 90000001, 90000002, 90000003, 1700000123},
        {3, 90000002, 0, 90000003, 1700004242},        {4, 90000001, 90000003, -1, 1700009999},
        {5, 90000001, 90000002, 90000003, 1700012345}, {5, 90000003, -1, -1, 1700054321},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("floor " + std::to_string(c.floor) + " seed " + std::to_string(c.seed));
        lineup(c.a, c.b, c.c);
        seedSeconds = c.seed;
        // Quick settlement: the simulation alone, started inside openWnd.
        runRecord(Value::table());
        quickSettlement(true);
        sent.clear();
        trace.clear();
        open(1, c.floor, false);
        answerAttributes();
        const Trace simTrace = trace;
        const auto simRound = winRound();
        const int64_t simOutcome = outcome();
        ASSERT_NE(simOutcome, 0);
        leave();
        // The animated path: intro, simulation, replay on the screen.
        runRecord(Value::table());
        quickSettlement(false);
        sent.clear();
        trace.clear();
        open(1, c.floor);
        pumpScreen();
        ASSERT_TRUE(g_batContorl->sendMsg);
        ASSERT_GE(trace.size(), simTrace.size());
        const Trace replayTrace(trace.begin() + static_cast<long>(simTrace.size()), trace.end());
        EXPECT_EQ(outcome(), simOutcome);
        EXPECT_EQ(winRound(), simRound);
        // The replay stops at the deciding death; the simulation lets the rest of the round
        // act against nobody, drawing only the skill and target rolls.
        ASSERT_LE(replayTrace.size(), simTrace.size());
        const auto diff = std::mismatch(replayTrace.begin(), replayTrace.end(), simTrace.begin());
        EXPECT_TRUE(diff.first == replayTrace.end())
            << "first difference at draw " << (diff.first - replayTrace.begin()) << ": "
            << std::get<3>(*diff.first) << " vs " << std::get<3>(*diff.second);
        for (size_t i = replayTrace.size(); i < simTrace.size(); ++i) {
            const std::string& who = std::get<3>(simTrace[i]);
            EXPECT_TRUE(who == "isOpenSkill" || who == "getToPlayer") << who;
        }
        EXPECT_GT(replayTrace.size(), 10u);
        // The screen and bridge drew nothing during the fight (every draw is named by the
        // engine that made it).
        for (const auto& t : trace) EXPECT_EQ(std::get<3>(t).rfind("batWndContorl", 0), std::string::npos);
        leave();
    }
}

}  // namespace
