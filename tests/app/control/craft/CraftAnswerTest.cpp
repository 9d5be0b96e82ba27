// The alchemy and forging answer: records replaced or patched by code, the furnace's own
// values cleared only by a success answer, refusals that change nothing, and the forging
// answer's equipment changes.
#include "CraftEnv.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {

// Counts the runs of the alchemy answer's tag callback and logs the two craft windows' redraw
// calls, so each test can tell which steps an answer reached.
class CraftAnswer : public CraftEnv {
  protected:
    // A fatal assertion in the base SetUp only returns from that function, so the check for
    // failure keeps the rest from running on a half-built environment.
    void SetUp() override {
        CraftEnv::SetUp();
        if (HasFatalFailure()) return;
        recordMethod(ports::c_liandan.reloadWnd, "c_liandan.reloadWnd");
        recordMethod(ports::c_lianqi.reloadWnd, "c_lianqi.reloadWnd");
        recordMethod(ports::c_lianqi.reloadEuqItemResult, "c_lianqi.reloadEuqItemResult");
        setResponseTagFunc(svTag::geLiandanMsg, [this](const std::vector<Value>&) { ++tagRuns; });
    }
    // Puts recipe 10001 in the furnace, started at kNow. Collecting empties both values, so a test
    // must call this again before each answer that should find a running furnace.
    void refining() {
        setOther(otherDBMsgID.curLiandanCfgID, Value(10001));
        setOther(otherDBMsgID.curLiandanStarTime, Value(kNow));
    }
    Value other(int64_t id) const { return g_baseMsg->getOther(Value(id)); }
    int tagRuns = 0;
};

TEST_F(CraftAnswer, FetchReplacesTheRecordsAndOtherCodesPatchThem) {
    setRecord(10002, 1, 4);
    liandanAnswer(Value::object({{"status", 1}, {"nType", 3}, {"LiandanInfo",
        Value::array({Value::object({{"id", 10001}, {"status", 1}, {"doNums", 7}})})}}));
    // Code 3 patches by id: 10001 is added with 7 made, while 10002, which the answer doesn't
    // name, keeps its 4.
    EXPECT_EQ(g_liandanMsg->getLianDanMsg(Value(10001)).get("doNums").asInt(), 7);
    EXPECT_EQ(g_liandanMsg->getLianDanMsg(Value(10002)).get("doNums").asInt(), 4);
    EXPECT_EQ(tagRuns, 1);
    liandanAnswer(Value::object({{"status", 1}, {"nType", 0}}));
    // Code 0 replaces the whole store, and an answer without LiandanInfo counts as an empty list,
    // so both earlier records go.
    EXPECT_TRUE(g_liandanMsg->getLianDanMsg(Value(10001)).isNil());
    EXPECT_EQ(g_liandanMsg->getLianDanMsg().tbl()->size(), 0u);
}

TEST_F(CraftAnswer, FurnaceCodesRedrawOnlyAnOpenFurnaceAndTip) {
    struct Case {
        int nType;
        const char* tip;
    };
    for (const auto& c : std::vector<Case>{{1, "开始炼丹"}, {2, "炼丹加速完毕"}, {3, "炼丹取消"},
                                           {4, "领取丹药"}, {200, nullptr}, {5, nullptr}}) {
        // Each round starts without old tips and with a new callback, since an answer uses up the
        // stored one. Six rounds therefore give six runs.
        tips.clear();
        setResponseTagFunc(svTag::geLiandanMsg, [this](const std::vector<Value>&) { ++tagRuns; });
        liandanAnswer(Value::object({{"status", 1}, {"nType", c.nType}}));
        EXPECT_EQ(hasTip(c.tip ? c.tip : ""), c.tip != nullptr) << c.nType;
    }
    EXPECT_EQ(callCount("c_liandan.reloadWnd"), 0) << "the furnace is closed";
    EXPECT_EQ(tagRuns, 6);
}

TEST_F(CraftAnswer, CancelAndCollectClearTheFurnaceOnlyOnSuccess) {
    refining();
    // A refusal shows its text and changes nothing.
    liandanAnswer(Value::object({{"status", -1}, {"szerror", "炼丹未完成"}, {"nType", 4},
        {"LiandanInfo", Value::array({Value::object({{"id", 10001}, {"status", 1}, {"doNums", 9}})})}}));
    EXPECT_TRUE(hasTip("炼丹未完成"));
    EXPECT_FALSE(hasTip("领取丹药"));
    EXPECT_EQ(other(otherDBMsgID.curLiandanCfgID).asInt(), 10001);
    EXPECT_EQ(other(otherDBMsgID.curLiandanStarTime).asNumber(), kNow);
    // The refusal carried a record with 9 made; nil shows that its list was not applied.
    EXPECT_TRUE(g_liandanMsg->getLianDanMsg(Value(10001)).isNil());
    // Its tag runs all the same: no callback stays stored for a later answer.
    EXPECT_EQ(tagRuns, 1);
    EXPECT_FALSE(getResponseTagFunc(svTag::geLiandanMsg));

    liandanAnswer(Value::object({{"status", 1}, {"nType", 3}}));
    EXPECT_TRUE(other(otherDBMsgID.curLiandanCfgID).isNil());
    EXPECT_EQ(other(otherDBMsgID.curLiandanStarTime).asNumber(), kNow) << "cancel clears the recipe only";

    // The cancel above left the recipe nil, so both values are set again to give the collect
    // answer something to clear.
    refining();
    liandanAnswer(Value::object({{"status", 1}, {"nType", 4}}));
    EXPECT_TRUE(other(otherDBMsgID.curLiandanCfgID).isNil());
    EXPECT_TRUE(other(otherDBMsgID.curLiandanStarTime).isNil());
}

TEST_F(CraftAnswer, ForgingStoresTheEquipmentAndStopsOnStatus1) {
    addPiece(5001, 61000001, 12);
    addPiece(5002, 61000001, 12);
    const Value forged = Value::object({{"id", 5003}, {"cfgID", 61000002}, {"zbLev", 13}, {"yanse", 4}});
    // With the window open, the zero redraws after the first answer come from status 1 and not
    // from a closed window.
    g_WndMgr->openWnd("c_lianqi");
    ASSERT_TRUE(uiIsWndOpen("c_lianqi"));
    // Opening sent the fetch, whose sender cleared the tag.
    setResponseTagFunc(svTag::geLiandanMsg, [this](const std::vector<Value>&) { ++tagRuns; });
    // Drops whatever opening the window logged, because the check after the second answer compares
    // the whole call list, order included.
    calls.clear();
    liandanAnswer(Value::object({{"status", 1}, {"nType", 101}, {"equInfo", forged},
                                 {"tbEquMsg", Value::array({5001, 5002})}, {"goodsID", 5003}}));
    EXPECT_EQ(g_zbMsg->getEuqTbMsg(Value(5003)).get("zbLev").asInt(), 13);
    EXPECT_FALSE(g_bagMsg->getBagEuqTbMsg().get(5003).isNil()) << "the new piece lies in the bag";
    for (int64_t gone : {5001, 5002}) {
        EXPECT_TRUE(g_zbMsg->getEuqTbMsg(Value(gone)).isNil()) << gone;
        EXPECT_TRUE(g_bagMsg->getBagEuqTbMsg().get(gone).isNil()) << gone;
    }
    EXPECT_EQ(callCount("c_lianqi.reloadWnd"), 0);
    // Status 1 ends before the tag, so the callback stays stored until the status 2 answer runs it
    // once.
    EXPECT_EQ(tagRuns, 0);

    // This answer brings no equipment data; its goodsID is handed to the result display as first
    // argument.
    liandanAnswer(Value::object({{"status", 2}, {"nType", 101}, {"goodsID", 5003}}));
    EXPECT_EQ(calls, (std::vector<std::string>{"c_lianqi.reloadWnd", "c_lianqi.reloadEuqItemResult"}));
    EXPECT_EQ(callArgs.back()[0].asInt(), 5003);
    EXPECT_EQ(tagRuns, 1);
}

}  // namespace
