// Constant tables and the server clock.
#include <gtest/gtest.h>

#include "app/common/g_gChinaStr.h"
#include "app/common/g_global.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"

namespace {

// The server clock and the director's device time are global, so both are put back around each
// test; otherwise a time set in one test would leak into the next.
class ServerClock : public ::testing::Test {
  protected:
    void SetUp() override {
        g_resetCursvTime();
        pf::director().setDeviceTime(1700000000);
    }
    void TearDown() override {
        g_resetCursvTime();
        pf::director().reset();
    }
};

// The first read copies the device time and holds it. After that only setting or adding moves the
// clock: 2000 and three steps of 1 give 2003.
TEST_F(ServerClock, HoldsTheFirstDeviceReadingUntilMoved) {
    EXPECT_EQ(g_getCursvTime(), 1700000000);
    pf::director().step(5);  // the device clock moves, the server clock does not
    EXPECT_EQ(g_getCursvTime(), 1700000000);
    g_setCursvTime(2000);
    for (int i = 0; i < 3; ++i) g_addCursvTime(1);
    EXPECT_EQ(g_getCursvTime(), 2003);
}

TEST_F(ServerClock, AddBeforeAnyUseStartsFromTheDeviceClock) {
    EXPECT_EQ(g_addCursvTime(5), 1700000005);
}

TEST_F(ServerClock, SurvivesAReloadOfTheModule) {
    g_setCursvTime(42);
    // ASSERT, because the check below proves nothing unless the module was really loaded again.
    ASSERT_EQ(pf::loadModule("app.common.g_global"), pf::LoadResult::Loaded);
    EXPECT_EQ(g_getCursvTime(), 42);
}

TEST(ConstantTables, QualityColoursWordsAndErrorTexts) {
    EXPECT_EQ(G_tb_TextColor.get(5), 25);
    EXPECT_EQ(G_tb_TextColor.get(8), std::nullopt);
    EXPECT_EQ(G_tb_TextColor2.get(6), 24);
    EXPECT_EQ(G_tb_TextColor3.get(5), 7);
    EXPECT_EQ(g_euqMainAttType.get(4), (std::pair<int, int>{15, 5}));
    EXPECT_EQ(G_tb_starText.get(0), "");
    // These rows fit a digit that rises every six steps and is repeated within them: 7 is one 2,
    // 12 is six 2s and 36 is six 6s. Past 36 there is no entry.
    EXPECT_EQ(G_tb_starText.get(7), "2");
    EXPECT_EQ(G_tb_starText.get(12), "222222");
    EXPECT_EQ(G_tb_starText.get(36), "666666");
    EXPECT_EQ(G_tb_starText.get(37), std::nullopt);
    EXPECT_EQ(G_tb_numTrans.get(10), "十");
    EXPECT_EQ(g_tb_zhuangbeiType_cn.get(6), "戒指");
    EXPECT_EQ(g_serverText.get(1240), "领取物品");
    EXPECT_EQ(g_serverText.get(130), std::nullopt);
    EXPECT_EQ(g_serverText.size(), 90u);
}

}  // namespace
