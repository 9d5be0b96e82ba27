// The ranking board: its order and rank texts from the other-player cache, and the board
// opened against the sample server (list, own row, a player's detail, a like, the throttle).
#include "AccountEnv.h"

#include "app/views/rankPanle.h"

namespace {

class Rank : public AccountEnv {};

Value player(int64_t id, int64_t map, int64_t time) {
    return Value::object({{"id", id}, {"nickName", "p" + std::to_string(id)}, {"maxMap", map}, {"maxMapIDTime", time}});
}

TEST_F(Rank, BoardKeepsTheBestFiftyCachedPlayersInOrder) {
    // 60 cached players on maps 1..6, one entry without a cached record.
    for (int64_t i = 0; i < 60; ++i) {
        g_rankMsg->setTbUserMsg(player(5000 + i, 1 + i % 6, 1000 - i));
        g_rankMsg->setRankMsg(Value::object({{"id", i + 1}, {"value", 5000 + i}}));
    }
    g_rankMsg->setRankMsg(Value::object({{"id", 61}, {"value", 9999}}));
    // Same map and time: the lower id first; same map: the earlier time first.
    g_rankMsg->setTbUserMsg(player(4001, 7, 50));
    g_rankMsg->setTbUserMsg(player(4000, 7, 50));
    g_rankMsg->setTbUserMsg(player(4002, 7, 40));
    for (int64_t i = 0; i < 3; ++i) g_rankMsg->setRankMsg(Value::object({{"id", 70 + i}, {"value", 4000 + i}}));
    const auto order = rankBoardOrder();
    ASSERT_EQ(order.size(), 50u);
    EXPECT_EQ(order[0], 4002);
    EXPECT_EQ(order[1], 4000);
    EXPECT_EQ(order[2], 4001);
    // Map 6 next (i = 5, 11, ...: ten of them), the latest reached last.
    EXPECT_EQ(order[3], 5000 + 59);
    EXPECT_EQ(order[12], 5005);
    EXPECT_EQ(std::count(order.begin(), order.end(), 9999), 0);
    for (size_t i = 1; i < order.size(); ++i) {
        const Value a = g_rankMsg->getTbUserMsg(Value(order[i - 1])), b = g_rankMsg->getTbUserMsg(Value(order[i]));
        EXPECT_GE(a.get("maxMap").asInt(), b.get("maxMap").asInt());
    }
    EXPECT_EQ(rankText(1), "1");
    EXPECT_EQ(rankText(200), "200");
    EXPECT_EQ(rankText(201), "未进榜");
}

TEST_F(Rank, OpenedListDetailLikeAndThrottle) {
    auto board = open<rankPanle>("b_rankPanle");
    ASSERT_TRUE(board && board->rootLayout);
    auto root = board->rootLayout;
    ASSERT_TRUE(waitSent("request_rankInfo", 2));
    EXPECT_EQ(sent("request_rankInfo")[0].get("nType").asInt(), 1);
    EXPECT_EQ(sent("request_rankInfo")[0].get("value2").asInt(), 50);
    EXPECT_EQ(sent("request_rankInfo")[1].get("nType").asInt(), 3);
    ASSERT_TRUE(pump([&] { return rowOf(root, "rankList", 1003) != nullptr && board->rankMy != 0; }));
    // Entry 4 names a player the answer did not send: three rows. 1002 and 1003 share map 8,
    // 1003 reached it first.
    EXPECT_EQ(board->tbSmg, (std::vector<int64_t>{1003, 1002, 1004}));
    EXPECT_EQ(text(rowOf(root, "rankList", 1003), "textRank"), "1");
    EXPECT_EQ(text(rowOf(root, "rankList", 1002), "textJindu").rfind("进度：8.", 0), 0u);
    EXPECT_EQ(pageOf(com(rowOf(root, "rankList", 1004), "batHeroItem2"), "c1"), 3);
    EXPECT_EQ(text(root, "myItem/textRank"), "未进榜");
    EXPECT_EQ(pageOf(root, "c2"), 1);

    // A tap on 1002's row (rank 2) asks for the detail; the answer draws it.
    ASSERT_TRUE(testsupport::tap(rowOf(root, "rankList", 1002)));
    ASSERT_TRUE(waitSent("request_rankInfo", 3));
    EXPECT_EQ(sent("request_rankInfo")[2].get("nType").asInt(), 2);
    EXPECT_EQ(sent("request_rankInfo")[2].get("id").asInt(), 1002);
    ASSERT_TRUE(pump([&] { return pageOf(root, "c1") == 1; }));
    auto dec = com(root, "decPanle");
    EXPECT_EQ(text(dec, "batHeroItem/textRank"), "2");
    auto tf = list(dec, "tfList");
    ASSERT_TRUE(tf);
    run(0.1);
    ASSERT_EQ(tf->numItems(), 3);
    // Talents 17, 5, 10 as sent: listed 5, 10, 17.
    std::vector<std::string> lines;
    for (const auto& c : tf->children()) lines.push_back(c->text());
    EXPECT_EQ(lines, (std::vector<std::string>{"【坚甲】1", "【聚财】3", "【体魄】2"}));
    EXPECT_EQ(text(dec, "danyao1"), "3");
    EXPECT_EQ(text(dec, "textAtt1"), "力量：120.5");
    EXPECT_EQ(pageOf(com(dec, "euqPanle"), "c3"), 1) << "no equipment in slot 1";
    auto pet = com(com(dec, "batHeroItem"), "petItem1");
    EXPECT_EQ(pageOf(pet, "c1"), 0);
    EXPECT_TRUE(shown(pet, "textBianyi"));
    EXPECT_EQ(pageOf(com(com(dec, "batHeroItem"), "petItem2"), "c1"), 1) << "hero 2 has no pet";

    // The detail is cached now: going back and tapping again sends nothing.
    ASSERT_TRUE(tap(root, "backBtn"));
    ASSERT_TRUE(testsupport::tap(rowOf(root, "rankList", 1002)));
    EXPECT_EQ(pageOf(root, "c1"), 1);
    run(0.2);
    EXPECT_EQ(sent("request_rankInfo").size(), 3u);

    // A like: the answer's count shows on the detail page and the row, whose rank stays.
    ASSERT_TRUE(tap(dec, "btnDZ"));
    ASSERT_TRUE(waitSent("request_rankInfo", 4));
    EXPECT_EQ(sent("request_rankInfo")[3].get("nType").asInt(), 4);
    ASSERT_TRUE(pump([&] { return text(dec, "textDZ") == "4"; }));
    EXPECT_EQ(text(rowOf(root, "rankList", 1002), "textDZ"), "4");
    EXPECT_EQ(text(rowOf(root, "rankList", 1002), "textRank"), "2");

    // A like answer for a player not cached changes nothing.
    deliver("response_rankInfo", wire("response_rankInfo", Value::object({{"status", 9}, {"nType", 4}, {"userID", 7777}})));
    EXPECT_TRUE(g_rankMsg->getTbUserMsg(Value(7777)).isNil());
    EXPECT_EQ(text(dec, "textDZ"), "4");

    // Closed and opened again within 600 s: nothing sent, the list at once.
    g_WndMgr->closeWnd("b_rankPanle");
    clock += 599;
    board = open<rankPanle>("b_rankPanle");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->tbSmg.size(), 3u);
    EXPECT_TRUE(shown(board->rootLayout, "rankList"));
    run(0.2);
    EXPECT_EQ(sent("request_rankInfo").size(), 4u);
    g_WndMgr->closeWnd("b_rankPanle");
    clock += 1;
    open<rankPanle>("b_rankPanle");
    ASSERT_TRUE(waitSent("request_rankInfo", 6)) << "stale at 600 s";
}

// The player's own record listed among the best without a rank of its own: the own row shows
// the list place (here 2, behind a player on a later map), not "未进榜".
TEST_F(Rank, OwnRecordListedWithoutRankTakesItsPlace) {
    g_GameDataMgr.userid = Value(1001);
    std::string err;
    ASSERT_TRUE(endpoint->loadScenario(R"({"rules": [
      {"message": "request_rankInfo", "nType": 1, "answers": [{"message": "response_rankInfo", "record":
        {"status": 1, "nType": 1,
         "tbRank": [{"id": 1, "value": 1002}, {"id": 2, "value": 1001}, {"id": 3, "value": 1004}],
         "tbUserMsg": [
           {"id": 1002, "nickName": "青山", "roleLev": 30, "maxMap": 9, "maxMapIDTime": 1766700000},
           {"id": 1001, "nickName": "游客1001", "roleLev": 26, "maxMap": 8, "maxMapIDTime": 1766750400},
           {"id": 1004, "nickName": "白石", "roleLev": 25, "maxMap": 6, "maxMapIDTime": 1766500000}]}}]},
      {"message": "request_rankInfo", "nType": 3, "answers": [{"message": "response_rankInfo", "record":
        {"status": 1, "nType": 3,
         "tbUserMsg": [{"id": 1001, "nickName": "游客1001", "roleLev": 26, "maxMap": 8, "maxMapIDTime": 1766750400}]}}]}
    ]})", &err)) << err;
    auto board = open<rankPanle>("b_rankPanle");
    ASSERT_TRUE(board && board->rootLayout);
    auto root = board->rootLayout;
    ASSERT_TRUE(waitSent("request_rankInfo", 2));
    ASSERT_TRUE(pump([&] { return board->tbSmg.size() == 3 && text(root, "myItem/textJindu").rfind("进度：8.", 0) == 0; }));
    run(0.2);
    EXPECT_EQ(board->tbSmg, (std::vector<int64_t>{1002, 1001, 1004}));
    EXPECT_EQ(text(rowOf(root, "rankList", 1001), "textRank"), "2");
    EXPECT_EQ(text(root, "myItem/textRank"), "2");
    EXPECT_EQ(board->rankMy, 2);
}

}  // namespace
