// The arena store and its answers: replace and merge, the shown opponents, the log's order,
// badge and sums, the tiers, the purchases left, and the challenge's start.
#include "ArenaEnv.h"

#include "app/control/gNodeConTrol.h"
#include "app/control/uiPorts.h"
#include "app/serverContorl/svResponseJjc.h"

namespace {

class ArenaStore : public ArenaEnv {
  protected:
    // Caches players of a camp under consecutive ids.
    void cachePlayers(int64_t first, int n, int camp) {
        for (int i = 0; i < n; ++i)
            g_rankMsg->setTbUserMsg(Value::object({{"id", first + i}, {"zyIndex", camp}}));
    }
    void showIds(std::initializer_list<int64_t> ids) {
        Value list = Value::table();
        for (int64_t id : ids) list.push(Value(id));
        g_jjcMsg->setMyjjcMsgOne(Value("showPlayerID"), list);
        g_jjcMsg->mathShowPlayerID();
    }
    std::vector<int64_t> camp(int c) const {
        const auto& a = g_jjcMsg->getShowPlayerID(c);
        return {a.begin(), a.end()};
    }
};

TEST_F(ArenaStore, AnswerZeroReplacesTheWorldRecordOtherAnswersPatchItAndRecordsMerge) {
    g_rankMsg->setTbUserMsg(Value::object({{"id", 3003}, {"nickName", "old"}, {"roleLev", 7}}));
    response_jjcInfo(Value::object({{"nType", 0},
                                    {"jjcInfo", Value::object({{"status", 1}, {"startTime", 100},
                                                               {"tbUserMsg", Value::object({{3003, Value::object({{"id", 3003}, {"nickName", "new"}})}})}})}}));
    EXPECT_EQ(g_jjcMsg->getjjcMsg().get("status"), Value(1));
    // Merged: the new field overwrites, the others stay; answer 0 also keeps the field.
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(3003)).get("nickName"), Value("new"));
    EXPECT_EQ(g_rankMsg->getTbUserMsg(Value(3003)).get("roleLev"), Value(7));
    EXPECT_TRUE(g_jjcMsg->getjjcMsg().get("tbUserMsg").isTable());
    response_jjcInfo(Value::object({{"nType", 5}, {"jjcInfo", Value::object({{"status", 2}})}}));
    EXPECT_EQ(g_jjcMsg->getjjcMsg().get("status"), Value(2));
    EXPECT_EQ(g_jjcMsg->getjjcMsg().get("startTime"), Value(100));
    response_jjcInfo(Value::object({{"nType", 0}, {"jjcInfo", Value::object({{"status", 1}})}}));
    EXPECT_TRUE(g_jjcMsg->getjjcMsg().get("startTime").isNil());
    // The player's record is patched field by field, each field whole.
    response_jjcInfo(Value::object({{"nType", 8}, {"myJJCInfo", Value::object({{"jifen", 12}, {"rank", 3}})}}));
    response_jjcInfo(Value::object({{"nType", 8}, {"myJJCInfo", Value::object({{"jifen", 20}})}}));
    EXPECT_EQ(g_jjcMsg->getMyjjcMsg().get("jifen"), Value(20));
    EXPECT_EQ(g_jjcMsg->getMyjjcMsg().get("rank"), Value(3));
}

TEST_F(ArenaStore, ShownOpponentsFillAFreePlaceOfTheOtherCampFromTheSparePool) {
    cachePlayers(101, 9, 1);
    cachePlayers(201, 3, 2);
    showIds({101, 102, 103, 104, 105, 106, 107, 108, 109, 201, 202, 203});
    EXPECT_EQ(camp(1), (std::vector<int64_t>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(camp(2), (std::vector<int64_t>{201, 202, 203, 109, 108, 107}));
    // Two a camp and three placeholders: places 3 (camp 1), 3 (camp 2), 4 (camp 1), last first.
    showIds({101, -1, 102, 201, -2, 202, -3});
    EXPECT_EQ(camp(1), (std::vector<int64_t>{101, 102, -3, -1, 0, 0}));
    EXPECT_EQ(camp(2), (std::vector<int64_t>{201, 202, -2, 0, 0, 0}));
    // A positive id whose record is not cached is left out.
    showIds({101, 999});
    EXPECT_EQ(camp(1), (std::vector<int64_t>{101, 0, 0, 0, 0, 0}));
}

TEST_F(ArenaStore, ALogSortsNewestFirstPutsItsNewEntriesOnTheBadgeAndSumsItsPoints) {
    int64_t badge = -1;
    Connections c;
    c.add(ports::g_gNodeConTrol.showNewNumberNode.connect([&](const std::string& tag, const Value& n) {
        if (tag == "tipJJcBat") badge = n.asInt(0);
    }));
    Value log = Value::table();
    auto entry = [&](int64_t id, int64_t t, int isNew, const Value& jl) {
        Value e = Value::object({{"id", id}, {"batPlayer", 2002}, {"startTime", t}, {"isNew", isNew}});
        if (!jl.isNil()) e.set("myIsJL", jl);
        log.set(Value(id), e);
    };
    entry(1, 500, 1, Value(12));
    entry(2, 900, 1, Value(-5));
    entry(3, 900, 1, Value(-7));
    entry(4, 100, 0, Value());
    g_jjcMsg->setMyjjcMsgOne(Value("oldBatInfo"), log);
    std::vector<int64_t> order;
    for (const Value& e : g_jjcMsg->sortedLog()) order.push_back(e.get("id").asInt(0));
    EXPECT_EQ(order, (std::vector<int64_t>{3, 2, 1, 4}));
    EXPECT_EQ(badge, 3);
    EXPECT_EQ(g_jjcMsg->getSortDaoyuBatMsg(1).get("isNew").asInt(-1), 0);
    EXPECT_DOUBLE_EQ(g_jjcMsg->addJfOldBat.first, 12);
    EXPECT_DOUBLE_EQ(g_jjcMsg->addJfOldBat.second, -12);
    // A log without new entries leaves the badge as it is.
    badge = -1;
    g_jjcMsg->setMyjjcMsgOne(Value("oldBatInfo"), log);
    EXPECT_EQ(badge, -1);
}

TEST_F(ArenaStore, TiersPurchasesAndAttemptsFollowTheirRows) {
    for (auto [lev, tier] : std::vector<std::pair<double, int>>{{1, 1}, {50, 1}, {51, 2}, {85, 2}, {86, 3}})
        EXPECT_EQ(jjcMsg::tierOfLevel(lev), tier) << lev;
    // Row 1 of the sample shop: sellNum2 2.
    EXPECT_EQ(g_jjcMsg->isHaveNums(1), 2);
    g_jjcMsg->setShopTbMsg(Value::object({{"id", 1}, {"buyNums", 1}}));
    EXPECT_EQ(g_jjcMsg->isHaveNums(1), 1);
    for (int bought : {2, 3}) {
        g_jjcMsg->setShopTbMsg(Value::object({{"id", 1}, {"buyNums", bought}}));
        EXPECT_EQ(g_jjcMsg->isHaveNums(1), 0) << bought;
    }
    const auto [left, max] = g_jjcMsg->MathqiangduoNUm();
    EXPECT_EQ(max, tbGameConst.fudiQDMax);
    EXPECT_EQ(left, max);
    g_taskConTrol->setTaskFinishNum(Value(taskConTrol::dailyKey(g_TaskStatisticsType.Daily_JJCNums, Value())), 7);
    EXPECT_EQ(g_jjcMsg->MathqiangduoNUm().first, max - 7);
}

TEST_F(ArenaStore, AChallengeBuildsBothSidesAfresh_ARefusedOneShowsItsTextAndBuildsNothing) {
    // A unit of an earlier fight is gone once the challenge's answer comes.
    g_batTbMsgPK->mathRoleAttInfo(90000001, Value::table(), 103);
    serveArena(4, Value(2002));
    ASSERT_NE(pkScreen(), nullptr);
    std::set<int> ids;
    for (const auto& [id, r] : g_batTbMsgPK->getFbRoleMsg()) ids.insert(id);
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 11, 12, 13, 101, 102, 103}));
    EXPECT_EQ(pkScreen()->userID, Value(2002));
    EXPECT_TRUE(pkScreen()->daoID.isNil());
    if (auto s = pkScreen(); s->close) s->close();
    // A refusal: no fight, the answer's text.
    response_jjcInfo(Value::object({{"nType", 4}, {"status", -1}, {"szerror", "对手正在被挑战"}}));
    EXPECT_EQ(pkScreen(), nullptr);
    EXPECT_TRUE(tipped("对手正在被挑战"));
    // An answer holding only the player's own record fights the user in status from the
    // record the cache holds for it (2002 came with the first challenge)...
    Value users = Value::table();
    users.set(Value(1001), g_rankMsg->getTbUserMsg(Value(1001)));
    response_jjcInfo(Value::object({{"nType", 4}, {"status", 2002}, {"tbUserMsg", users}}));
    ASSERT_NE(pkScreen(), nullptr);
    EXPECT_EQ(pkScreen()->userID, Value(2002));
    ids.clear();
    for (const auto& [id, r] : g_batTbMsgPK->getFbRoleMsg()) ids.insert(id);
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 11, 12, 13, 101, 102, 103}));
    if (auto s = pkScreen(); s->close) s->close();
    // ...and opens nothing for a user it holds no record of: the player is told.
    response_jjcInfo(Value::object({{"nType", 4}, {"status", 3003}, {"tbUserMsg", users}}));
    EXPECT_EQ(pkScreen(), nullptr);
    EXPECT_TRUE(tipped("未找到对手信息"));
}

TEST_F(ArenaStore, AnswersRedrawTheOpenScreensPartsTheirStatusNames) {
    g_WndMgr->openWnd("b_jjc");
    ASSERT_TRUE(pump([] { return g_jjcMsg->getjjcMsg().get("startTime").isNumber(); }));
    std::vector<std::string> calls;
    Connections c;
    c.add(ports::b_jjc.showRenwuDecItemOne.connect(
        [&](int64_t task, int64_t level) { calls.push_back("level " + std::to_string(task) + " " + std::to_string(level)); }));
    c.add(ports::b_jjc.setRWListItem.connect([&](int64_t task) { calls.push_back("task " + std::to_string(task)); }));
    c.add(ports::b_jjc.setZyPanleOne.connect([&](const Value& camp) { calls.push_back("camp " + camp.toString()); }));
    struct Case {
        int nType, status;
        const char* call;
    };
    const Case cases[] = {{6, 305, "level 3 5"}, {13, 204, "level 2 4"}, {13, -4, "task 4"},
                          {5, 2, "camp 2"},      {10, 1, "camp 1"},     {11, 2, "camp 2"}};
    for (const auto& k : cases) {
        calls.clear();
        response_jjcInfo(Value::object({{"nType", k.nType}, {"status", k.status}}));
        EXPECT_EQ(calls, (std::vector<std::string>{k.call})) << k.nType << " " << k.status;
    }
    // Closed, the screen is not redrawn; the store still takes the answer.
    if (auto w = g_WndMgr->getWnd("b_jjc"); w && w->close) w->close();
    calls.clear();
    response_jjcInfo(Value::object({{"nType", 6}, {"status", 305}, {"myJJCInfo", Value::object({{"jifen", 77}})}}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(g_jjcMsg->getMyjjcMsg().get("jifen"), Value(77));
}

}  // namespace
