// The shipped sample scenarios as a run plays them: the rich account's purchases, collects,
// fights and claims move what the later answers show, and its fights put it against
// opponents of its own strength.
#include <gtest/gtest.h>

#include <string>

#include "GameEndpoint.h"

namespace {

using devserver::GameEndpoint;
using devserver::ScenarioAction;

// Drives an endpoint inside the test's own process, the frames passed as plain calls. load() must
// come first, as ep stays null until then; after it, ask() sends requests on the one open
// connection, and answer(), total() and initTotal() read the results.
class SampleAccounts : public ::testing::Test {
  protected:
    // Builds a new endpoint each time, so a second load in one test starts again from the file's
    // own values. The uid in the query, 1001, is the id by which a fight's answer marks this
    // account. The function returns void because the ASSERT macros need that.
    void load(const std::string& file) {
        ep = GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) + "/res/protocol");
        std::string err;
        ASSERT_TRUE(ep->loadScenarioFile(std::string(GAME_SOURCE_DIR) + "/tools/devserver/sample/" + file, &err)) << err;
        connection = ep->openConnection("/1.0/websocket", "uid=1001&deviceuid=d&appVer=1&resVer=1");
    }
    // The request as the client frames it; the answers, each framed in the schema's types.
    ScenarioAction ask(const std::string& message, const Value& record) {
        auto f = ep->frame(message, record);
        EXPECT_TRUE(f) << message;
        ScenarioAction a = f ? ep->onFrame(connection, *f) : ScenarioAction{};
        for (const auto& s : a.sends) EXPECT_TRUE(ep->frame(s.message, s.record)) << s.message;
        return a;
    }
    static Value answer(const ScenarioAction& a, const std::string& message) {
        // The first match wins. Without one the result is nil, which the tests use to show that an
        // answer was not sent.
        for (const auto& s : a.sends)
            if (s.message == message) return s.record;
        return {};
    }
    // The totals a drop answer sets, by resource id.
    static int64_t total(const ScenarioAction& a, int64_t id) {
        const Value list = answer(a, "response_dropResMsg").get("tbResValue");
        // Lists count from 1, as Lua tables do, and the isTable check skips the loop when the
        // answer or the list is absent. The result is then -1, which differs from a real total of
        // 0.
        for (int64_t i = 1; list.isTable() && i <= list.len(); ++i)
            if (list.get(Value(i)).get("id").asInt() == id) return list.get(Value(i)).get("number").asInt();
        return -1;
    }
    // Sends a request of its own, so it shows what a login now would be told, where total() reads
    // only the answer it is given.
    int64_t initTotal(int64_t id) {
        const Value list = answer(ask("request_getInitMsg", Value::object({{"nType", 0}})), "response_getInitMsg").get("tbResValue");
        for (int64_t i = 1; list.isTable() && i <= list.len(); ++i)
            if (list.get(Value(i)).get("id").asInt() == id) return list.get(Value(i)).get("number").asInt();
        return -1;
    }
    std::shared_ptr<GameEndpoint> ep;
    int connection = 0;
};

constexpr int64_t kDiamond = 11000001, kGold = 11000002, kTili = 11000003;

TEST_F(SampleAccounts, BothScenariosLoad) {
    for (const char* f : {"scenario.json", "rich.json"}) {
        SCOPED_TRACE(f);
        load(f);
    }
}

TEST_F(SampleAccounts, APurchaseTakesItsPriceAndAddsWhatTheRowSells) {
    load("rich.json");
    ASSERT_EQ(initTotal(kGold), 250000);
    ASSERT_EQ(initTotal(kDiamond), 900);
    // The cases run in order on one world, so each row's totals build on the one before: diamonds
    // 900 - 50 = 850, then 800; gold 250000 + 1000 + 100 * 35 = 254500, then 259000. A total of -1
    // marks a purchase that must be refused.
    struct Case {
        int64_t row;
        int64_t diamonds;    // after the purchase
        int64_t res, total;  // what the row sells, its total after
    };
    // The gold bag: 50 diamonds for 1000 + 100 a level (35); the potion: 20 for 50 stamina.
    const Case cases[] = {{1, 850, kGold, 254500}, {1, 800, kGold, 259000}, {2, 780, kTili, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const ScenarioAction a = ask("request_getShopMsg", Value::object({{"nType", 1}, {"id", c.row}}));
        if (c.total < 0) {
            // The sample's potion is sold out today: refused, nothing taken.
            EXPECT_FALSE(answer(a, "response_error").isNil());
            // Read from the world itself, as the refusal is not expected to carry totals; the
            // price of 20 would have left 780.
            EXPECT_EQ(ep->worldValue("diamond"), 800);
            continue;
        }
        EXPECT_EQ(total(a, kDiamond), c.diamonds);
        EXPECT_EQ(total(a, c.res), c.total);
        EXPECT_EQ(answer(a, "response_getShopMsg").get("shopInfo").get(Value(1)).get("id").asInt(), c.row);
    }
    // The shop list shows the two gold bags bought today, and the next login the totals.
    const Value list = answer(ask("request_getShopMsg", Value::object({{"nType", 0}})), "response_getShopMsg").get("shopInfo");
    EXPECT_EQ(list.get(Value(1)).get("id").asInt(), 1);
    EXPECT_EQ(list.get(Value(1)).get("buyNums").asInt(), 2);
    EXPECT_EQ(initTotal(kGold), 259000);
    EXPECT_EQ(initTotal(kDiamond), 800);
}

TEST_F(SampleAccounts, TheGoldBagSellsGoldAndTheBagsSlotsAreRefusedWithoutTheirPrice) {
    load("scenario.json");  // the new account: level 6, 120 diamonds, 5000 gold
    // This purchase also sets up the refusal below: it takes 50 of the 120 diamonds, and the 70
    // left are fewer than the 100 the slots cost.
    const ScenarioAction gold = ask("request_getShopMsg", Value::object({{"nType", 1}, {"id", 1}}));
    EXPECT_EQ(answer(gold, "response_getShopMsg").get("shopInfo").get(Value(1)).get("id").asInt(), 1);
    EXPECT_TRUE(answer(gold, "response_msgString").isNil()) << "the gold bag adds no bag slots";
    EXPECT_EQ(total(gold, kGold), 5000 + 1600);  // 1000 + 100 a level
    EXPECT_EQ(total(gold, kDiamond), 70);
    // Five bag slots cost 100 diamonds: refused, nothing taken, no slot added.
    const ScenarioAction bag = ask("request_getShopMsg", Value::object({{"nType", 1}, {"id", 3}}));
    EXPECT_FALSE(answer(bag, "response_error").isNil());
    EXPECT_TRUE(answer(bag, "response_msgString").isNil());
    EXPECT_EQ(ep->worldValue("diamond"), 70);
    EXPECT_EQ(ep->worldValue("bagBuys"), 0);
}

TEST_F(SampleAccounts, AnIslandCollectAddsTheYieldItAnnounces) {
    load("rich.json");
    for (int64_t n = 1; n <= 2; ++n) {
        const ScenarioAction a = ask("request_daoyuMsg", Value::object({{"nType", 4}}));
        const Value drop = answer(a, "response_dropResMsg").get("tbResValue").get(Value(1));
        // addNumber is the change and number the new total, so the two collects show 251543 and
        // then 253086: the second must build on the first.
        EXPECT_EQ(drop.get("addNumber").asInt(), 1543);
        EXPECT_EQ(drop.get("number").asInt(), 250000 + 1543 * n);
    }
}

TEST_F(SampleAccounts, ArenaFightsTakeTheDaysFiveAttemptsAndTheCounterShowsThem) {
    load("rich.json");
    for (int64_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const ScenarioAction a = ask("request_jjcInfo", Value::object({{"nType", 4}, {"id", 2002}}));
        const Value counter = answer(a, "response_taskInfo").get("taskStatisticsInfo").get("taskStatisticsInfo").get(Value(1));
        EXPECT_EQ(counter.get("id").asInt(), 33);  // the arena's daily fights
        // The counter counts attempts used, so it climbs from 1 to 5 and does not fall.
        EXPECT_EQ(counter.get("num").asInt(), n);
        EXPECT_FALSE(answer(a, "response_jjcInfo").isNil());
    }
    const ScenarioAction sixth = ask("request_jjcInfo", Value::object({{"nType", 4}, {"id", 2002}}));
    EXPECT_TRUE(answer(sixth, "response_jjcInfo").isNil());
    EXPECT_EQ(answer(sixth, "response_error").get("szerror").asString(), "无挑战次数");
    // A new day brings them back.
    ep->advanceWorldClock(86400);
    EXPECT_FALSE(answer(ask("request_jjcInfo", Value::object({{"nType", 4}, {"id", 2002}})), "response_jjcInfo").isNil());
}

// Island raids and exploration raids take the day's attempts on both accounts, each answer
// carrying the feature's daily counter; none left, the raid is refused until the next day.
TEST_F(SampleAccounts, RaidsTakeTheDaysAttemptsOnBothAccounts) {
    // counterId is the id the feature's daily counter has in response_taskInfo, attempts how many
    // raids a day allows, and answer the message that must be absent once they are used up.
    struct Case {
        const char* request;
        Value record;
        int64_t counterId, attempts;
        const char* answer;
    };
    const Case cases[] = {
        {"request_daoyuMsg", Value::object({{"nType", 9}, {"id", 2002}, {"value", 1}}), 20, 5, "response_daoyuMsg"},
        {"request_fubenPk", Value::object({{"nType", 5}, {"id", 2101}}), 15, 10, "response_fubenPk"},
    };
    for (const char* file : {"scenario.json", "rich.json"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(file) + " " + c.request);
            // Loading inside the inner loop gives each request an untouched world, so the second
            // case does not start with what the first used up or with its advanced clock.
            load(file);
            for (int64_t n = 1; n <= c.attempts; ++n) {
                SCOPED_TRACE(n);
                const ScenarioAction a = ask(c.request, c.record);
                const Value counter =
                    answer(a, "response_taskInfo").get("taskStatisticsInfo").get("taskStatisticsInfo").get(Value(1));
                EXPECT_EQ(counter.get("id").asInt(), c.counterId);
                EXPECT_EQ(counter.get("num").asInt(), n);
                EXPECT_FALSE(answer(a, c.answer).isNil());
            }
            const ScenarioAction over = ask(c.request, c.record);
            EXPECT_TRUE(answer(over, c.answer).isNil());
            EXPECT_EQ(answer(over, "response_error").get("szerror").asString(), "无挑战次数");
            ep->advanceWorldClock(86400);
            EXPECT_FALSE(answer(ask(c.request, c.record), c.answer).isNil());
        }
    }
}

TEST_F(SampleAccounts, TheRichAccountFightsAtItsOpponentsStrength) {
    load("rich.json");
    struct Fight {
        const char* message;
        int64_t nType;
    };
    for (const Fight& f : {Fight{"request_jjcInfo", 4}, Fight{"request_daoyuMsg", 9}, Fight{"request_daoyuMsg", 2}}) {
        SCOPED_TRACE(std::string(f.message) + " " + std::to_string(f.nType));
        const ScenarioAction a = ask(f.message, Value::object({{"nType", f.nType}, {"id", 2002}}));
        Value users;
        // The fighters are looked for by their field in all the answers, so the test need not know
        // which message carries them; the last such answer counts.
        for (const auto& s : a.sends)
            if (s.record.get("tbUserMsg").isTable()) users = s.record.get("tbUserMsg");
        ASSERT_TRUE(users.isTable());
        Value mine, theirs;
        // The fighter with id 1001 is the account that load() connected; anyone else is stored as
        // the opponent.
        users.tbl()->forEach([&](const Value&, const Value& u) { (u.get("id").asInt() == 1001 ? mine : theirs) = u; });
        ASSERT_TRUE(mine.isTable() && theirs.isTable());
        EXPECT_EQ(mine.get("roleLev").asInt(), 35);
        // Reads the value of attribute 4 from the first RoleAttInfo entry; the attributes are a
        // list of id and value pairs, so the id has to be searched for.
        const auto attack = [](const Value& u) {
            const Value att = u.get("RoleAttInfo").get(Value(1)).get("attInfo");
            for (int64_t i = 1; i <= att.len(); ++i)
                if (att.get(Value(i)).get("id").asInt() == 4) return att.get(Value(i)).get("attValue").asInt();
            return int64_t{-1};
        };
        EXPECT_EQ(attack(mine), attack(theirs));
    }
}

TEST_F(SampleAccounts, AVipClaimMarksTheLevelItClaimed) {
    load("rich.json");
    for (int64_t level : {1, 3, 7}) {
        SCOPED_TRACE(level);
        const ScenarioAction a = ask("request_msgString", Value::object({{"nType", 203}, {"value1", level}}));
        const Value mark = answer(a, "response_taskInfo").get("taskStatisticsInfo").get("taskStatisticsInfo").get(Value(1));
        // Each level has a mark of its own, 1101000000 plus the level: claiming 3 sets 1101000003
        // to 1.
        EXPECT_EQ(mark.get("id").asInt(), 1101000000 + level);
        EXPECT_EQ(mark.get("num").asInt(), 1);
    }
}

TEST_F(SampleAccounts, TimeAnswersAndTheIdleStartFollowTheClock) {
    load("rich.json");
    const auto serverTime = [&] { return answer(ask("request_time", Value::object({{"nType", 101}})), "response_time").get("nValue").asInt(); };
    const int64_t first = serverTime();
    ep->advanceWorldClock(300);
    // At least, not exactly, because the clock also runs on with real time between the two
    // requests.
    EXPECT_GE(serverTime(), first + 300);
    // The idle reward's start stays two hours before the clock.
    const Value idle = answer(ask("request_fangzhiInfo", Value::object({{"nType", 0}})), "response_fangzhiInfo");
    EXPECT_EQ(idle.get("fangzhiInfo").get("getRewardTime").asInt(), ep->worldNow() - 7200);
}

}  // namespace
