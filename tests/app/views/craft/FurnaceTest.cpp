// The alchemy furnace on the stepped clock against the sample server: states, countdown,
// effect, and the five operations with their guards.
#include "CraftScreenEnv.h"

#include "app/common/g_Function.h"

namespace {

// Drives the furnace window against a sample server whose answers arrive only while the clock is
// pumped. Request codes are 0 fetch, 1 start, 2 finish now, 3 cancel and 4 collect; page c1 is 0
// idle, 1 refining and 2 done. The running refining is held in two shared values, the recipe id
// and the start time, and a nil recipe id means idle. Tests that depend on the refining time first
// wait for the fetched record, since the pills made enter into it.
class Furnace : public CraftScreenEnv {};

TEST_F(Furnace, FirstOpeningShowsTheStoredRecipeAndFetchesOnce) {
    auto f = openFurnace();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->shownRecipe(), 10001);
    EXPECT_EQ(pageOf(f, "c1"), 0);
    EXPECT_EQ(pageOf(f, "c2"), 0);
    ASSERT_TRUE(waitOp("request_geLiandanMsg", 0));
    // The sample answer: 25 pills made, so 70 per cent and its odds.
    ASSERT_TRUE(pump([] { return g_liandanMsg->getShuLD(10001).second == 25; }));
    // The wait above ends when the answer is stored, and the reload then draws the texts from it.
    f->reloadWnd(Value(), true);
    EXPECT_EQ(textOf(f, "decPanle/title"), "攻击丹");
    EXPECT_EQ(textOf(f, "getList/item1/titleD"), "37.8%");
    EXPECT_EQ(textOf(f, "decPanle/textCl1"), "灵草x2");
    EXPECT_EQ(textOf(f, "textNums2"), "(6)") << "herbs of the sample bag";
    g_WndMgr->closeWnd("c_liandan");
    openFurnace();
    // Closing and opening again must not add a second fetch, so the count stays at 1.
    EXPECT_EQ(settledCount("request_geLiandanMsg"), 1u) << "one fetch per run";
}

TEST_F(Furnace, ARefiningCountsDownOnTheServerClockAndIsCollected) {
    herbs();
    // The 3240 s expected below holds for talent 0 and 25 pills made.
    setRefineTalent(0);
    auto f = openFurnace();
    ASSERT_TRUE(f);
    ASSERT_TRUE(pump([] { return g_liandanMsg->getShuLD(10001).second == 25; }));
    ASSERT_TRUE(tap(f, "btnLDStart"));
    ASSERT_TRUE(waitOp("request_geLiandanMsg", 1));
    EXPECT_EQ(sent("request_geLiandanMsg").back().get("id").asInt(), 10001);
    // The sample server sets the values first, then answers: refining from kNow.
    ASSERT_TRUE(pump([&] { return pageOf(f, "c1") == 1; }));
    EXPECT_TRUE(hasTip("开始炼丹"));
    EXPECT_EQ(pageOf(f, "c2"), 1);
    EXPECT_TRUE(f->countdownRunning());
    const double need = g_liandanMsg->getLianDanTime(10001);
    EXPECT_EQ(need, 3240);
    runSeconds(5);
    // The elapsed time is read from the clock instead of taken as 5, so time that passed while
    // waiting for the answer is counted too. With exactly 5 s gone, 3235 s would be shown.
    EXPECT_EQ(textOf(f, "textLDTime"), "正在炼丹中：" + getStrTimeByS(need - (g_getCursvTime() - kNow)));
    EXPECT_GE(soundCount(kFurnaceSound), 3) << "the furnace effect steps every 1.3 s";

    // Another recipe is refused while refining.
    tips.clear();
    // The refusal leaves the shown recipe as it was, so the countdown keeps belonging to 10001.
    f->reloadWnd(Value(10002), false);
    EXPECT_TRUE(hasTip("正在炼丹中,无法切换"));
    EXPECT_EQ(f->shownRecipe(), 10001);

    // Jumps to 3238 s after the start; 3 more seconds pass the end at 3240. The text must stop at
    // zero and not go negative.
    g_setCursvTime(kNow + need - 2);
    runSeconds(3);
    EXPECT_EQ(pageOf(f, "c1"), 2);
    EXPECT_FALSE(f->countdownRunning());
    EXPECT_EQ(textOf(f, "textLDTime"), "正在炼丹中：" + getStrTimeByS(0));

    ASSERT_TRUE(tap(f, "btnLDGet"));
    ASSERT_TRUE(waitOp("request_geLiandanMsg", 4));
    ASSERT_TRUE(pump([&] { return pageOf(f, "c1") == 0; }));
    EXPECT_EQ(pageOf(f, "c2"), 0);
    EXPECT_TRUE(hasTip("领取丹药"));
    EXPECT_TRUE(g_baseMsg->getOther(Value(otherDBMsgID.curLiandanCfgID)).isNil());
    EXPECT_EQ(g_bagMsg->getGoodsTbMsg(Value(12000101)).asInt(), 3);
    // Idle: the effect and its sound stop.
    EXPECT_FALSE(f->effectRunning());
    // 4 s would hold three more steps of 1.3 s, so an effect left running would raise the count.
    const int heard = soundCount(kFurnaceSound);
    runSeconds(4);
    EXPECT_EQ(soundCount(kFurnaceSound), heard);
}

TEST_F(Furnace, StartIsGuardedByUnlockAndMaterials) {
    auto f = openFurnace();
    ASSERT_TRUE(f);
    // Two herbs are short and the third is sufficient, which shows that the later shortage wins
    // over the earlier one.
    setGoods(22000001, 1);  // one short of two
    setGoods(12000311, 0);
    setGoods(12000312, 3);
    f->reloadWnd(Value(), true);
    EXPECT_EQ(f->shortage(), std::optional<std::string>("赤阳草不足")) << "the last short one";
    ASSERT_TRUE(tap(f, "btnLDStart"));
    EXPECT_TRUE(hasTip("赤阳草不足"));
    // 10003 is locked (its record only unlocks it).
    f->reloadWnd(Value(10003), false);
    EXPECT_EQ(f->shownRecipe(), 10003);
    ASSERT_TRUE(tap(f, "btnLDStart"));
    EXPECT_TRUE(hasTip("配方未获得"));
    EXPECT_EQ(settledCount("request_geLiandanMsg"), 1u) << "only the fetch";
    // Finish and cancel need the shown recipe to be the one refining.
    f->touchFinish();
    f->touchCancel();
    EXPECT_TRUE(hasTip("出错l32,请重进界面"));
    EXPECT_TRUE(hasTip("出错l33,请重进界面"));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(Furnace, FinishNowAndCancelAskFirstAndWaitForTheServer) {
    setOther(otherDBMsgID.curLiandanCfgID, Value(10001));
    // 600 s of the refining are already gone when the window opens, so it starts on the refining
    // page.
    setOther(otherDBMsgID.curLiandanStarTime, Value(kNow - 600));
    setRecord(10001, 1, 0);
    setRefineTalent(0);
    auto f = openFurnace();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->shownRecipe(), 10001);
    EXPECT_EQ(pageOf(f, "c1"), 1);

    // Cancel: the values stay until the answer confirms it.
    ASSERT_TRUE(tap(f, "btnDel"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "是否取消本次炼丹，材料不会返还");
    confirm();
    // Confirming only sends the request. The recipe id is cleared by the server's side, so a lost
    // answer would leave the refining intact.
    EXPECT_EQ(g_baseMsg->getOther(Value(otherDBMsgID.curLiandanCfgID)).asInt(), 10001);
    ASSERT_TRUE(waitOp("request_geLiandanMsg", 3));
    ASSERT_TRUE(pump([&] { return pageOf(f, "c1") == 0; }));
    EXPECT_TRUE(hasTip("炼丹取消"));
    EXPECT_TRUE(g_baseMsg->getOther(Value(otherDBMsgID.curLiandanCfgID)).isNil());

    // Finish now: with the sample's 25 pills made the refining takes 3240 s; 2640 s left
    // cost 2 x (2640 / 60) diamonds.
    ASSERT_TRUE(pump([] { return g_liandanMsg->getShuLD(10001).second == 25; }));
    // Only the recipe id is put back; the start time set at the top still applies, which gives the
    // 2640 s left.
    setOther(otherDBMsgID.curLiandanCfgID, Value(10001));
    f->reloadWnd(Value(), true);
    ASSERT_EQ(pageOf(f, "c1"), 1);
    ASSERT_TRUE(tap(f, "btnJS"));
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1], "花费88元宝立刻完成炼丹");
    // The balance is changed with the dialog already open: it is checked on confirming, and 50 is
    // less than the 88 asked, so nothing is sent. The second confirm, with 500, goes through.
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(50));
    confirm();
    EXPECT_TRUE(hasTip("钻石不足"));
    EXPECT_EQ(sentOp("request_geLiandanMsg", 2), 0u);
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(500));
    confirm();
    ASSERT_TRUE(waitOp("request_geLiandanMsg", 2));
    ASSERT_TRUE(pump([&] { return pageOf(f, "c1") == 2; }));
    EXPECT_TRUE(hasTip("炼丹加速完毕"));
}

TEST_F(Furnace, CollectIsSentOnlyWhenDone) {
    setOther(otherDBMsgID.curLiandanCfgID, Value(10001));
    setOther(otherDBMsgID.curLiandanStarTime, Value(kNow));
    auto f = openFurnace();
    ASSERT_TRUE(f);
    ASSERT_EQ(pageOf(f, "c1"), 1);
    // Called directly instead of through the button, so the method's own guard is what stops the
    // request.
    f->touchCollect();
    EXPECT_EQ(sentOp("request_geLiandanMsg", 4), 0u);
    EXPECT_EQ(g_baseMsg->getOther(Value(otherDBMsgID.curLiandanCfgID)).asInt(), 10001);
}

TEST_F(Furnace, OpeningOnARunningRefiningShowsItAndTheChoiceAfterCollecting) {
    pf::settings().setInt("curDYPeifan", 10001);
    setLevel(40);
    setOther(otherDBMsgID.curLiandanCfgID, Value(10002));
    // The start lies far enough back for the refining to be over at opening. The running recipe
    // 10002 takes precedence over the stored choice 10001.
    setOther(otherDBMsgID.curLiandanStarTime, Value(kNow - 100000));
    auto f = openFurnace();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->shownRecipe(), 10002);
    EXPECT_EQ(pageOf(f, "c1"), 2) << "done already";
    // The collect answer is fed in by hand, with no request sent. The window turns idle but stays
    // on 10002 and doesn't return to the stored 10001.
    liandanAnswer(Value::object({{"status", 1}, {"nType", 4}}));
    EXPECT_EQ(f->shownRecipe(), 10002) << "the recipe chosen at opening";
    EXPECT_EQ(pageOf(f, "c1"), 0);
}

}  // namespace
