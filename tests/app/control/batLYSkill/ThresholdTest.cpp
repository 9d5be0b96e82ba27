// Draw limits of the trial's hero skill handlers, at each limit and one step either side.
#include "SkillEnv.h"

#include "platform/engine/Random.h"

namespace {
class TrialHandlerThreshold : public TrialSkillEnv {};
}  // namespace

// 95000401: per target a draw d from 0 to 100; below 20 two random debuffs, below 60 one,
// otherwise none. The debuff ids are drawn from 1001 to 1012; every other draw of their
// application answers the top of its range (no resistance).
TEST_F(TrialHandlerThreshold, SkillFourOOneGivesTwoDebuffsBelowTwentyOneBelowSixty) {
    fight.unit(1, 1000, 90000004);
    struct Case {
        int64_t d;
        size_t debuffs;
    };
    for (const Case& c : {Case{0, 2}, Case{19, 2}, Case{20, 1}, Case{21, 1}, Case{59, 1}, Case{60, 0},
                          Case{61, 0}, Case{100, 0}}) {
        fight.unit(1001, 1000, 18000001);
        size_t picked = 0, handlerDraws = 0;
        pf::setRandomSource([&](int64_t m, int64_t n, const char* caller) {
            const std::string who = caller ? caller : "";
            if (who == "skillIDContorl95000401") {
                ++handlerDraws;
                return c.d;
            }
            if (who == "skillIDContorl95000401.debuf") {
                ++picked;
                EXPECT_EQ(m, 1001);
                EXPECT_EQ(n, 1012);
                return int64_t{1001} + static_cast<int64_t>(picked);  // 1002, 1003: distinct ids
            }
            return n;
        });
        ASSERT_TRUE(engine->runHandler(95000401, 1, 1001, 0, std::nullopt)) << c.d;
        pf::setRandomSource(nullptr);
        EXPECT_EQ(handlerDraws, 1u) << c.d;
        EXPECT_EQ(picked, c.debuffs) << "draw " << c.d;
    }
}
