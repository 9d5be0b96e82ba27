// An arena fight against the shipped sample server: the challenge's answer builds both
// teams, the fight runs headless on the stepped clock (animations completed by a recording
// screen bridge) and its result reaches the server once.
#include "SampleEnv.h"

#include "../app/control/batPk/PkEnv.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {

class ArenaFight : public SampleLogin {};

}  // namespace

TEST_F(ArenaFight, AChallengeOnTheSampleServerIsFoughtAndReportedOnce) {
    ASSERT_TRUE(loginToHub());
    auto bridge = std::make_shared<PkBridge>();
    bridge->attach();
    bridge->onOpen = [](const Value& dao, const Value& user) {
        g_batContorlPK->initGameMsg(dao, user, 1700000000);
    };
    setBatPkWndBridge(bridge);
    g_svSendMsgControl->request_jjcInfo(Value(4), Value(2002));
    ASSERT_TRUE(pump([&] { return sampleCount("request_jjcInfo", 8) > 0; }, 40000));
    settle(200);
    EXPECT_EQ(sampleCount("request_jjcInfo", 8), 1u);
    EXPECT_EQ(sampleCount("request_jjcInfo", 15), 0u);
    // Both teams came from the answer; the sample opponent is the stronger.
    EXPECT_EQ(g_batTbMsgPK->getFbRoleMsg().size(), 9u);
    EXPECT_EQ(g_batContorlPK->endStatus, 2);
    Value result;
    for (const auto& m : sample->received("request_jjcInfo"))
        if (m.record.get("nType").asInt(0) == 8) result = m.record;
    EXPECT_EQ(result.get("id"), Value(2002));
    EXPECT_EQ(result.get("value").asInt(0), 0);
    const int64_t round = result.get({Value("tbClientMsg"), Value(1)}).asInt(0) - kBatCheckOffset;
    EXPECT_GE(round, 1);
    EXPECT_LE(round, 3);
    EXPECT_EQ(bridge->calls.front(), "openScreen nil 2002");
}
