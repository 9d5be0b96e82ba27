// The development server's world: values that rules change and answers show, refused
// changes, daily values back at a new day, and a clock that runs; the frames go through
// the endpoint's decoding and rule choice as a client's frames do.
#include <gtest/gtest.h>

#include <string>

#include "GameEndpoint.h"

namespace {

using devserver::GameEndpoint;
using devserver::ScenarioAction;

// SetUp gives each test an endpoint without a scenario, so a test can either call load() or try
// loadScenario itself and look at the refusal. ask() needs the connection that load() opens.
class SampleWorldTest : public ::testing::Test {
  protected:
    void SetUp() override { ep = GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) + "/res/protocol"); }
    void load(const std::string& json) {
        std::string err;
        ASSERT_TRUE(ep->loadScenario(json, &err)) << err;
        connection = ep->openConnection("/1.0/websocket", "uid=1001&deviceuid=d&appVer=1&resVer=1");
        ASSERT_GT(connection, 0);
    }
    // A request as the client frames it; the answers the server sends back.
    ScenarioAction ask(const std::string& message, const Value& record) {
        auto f = ep->frame(message, record);
        EXPECT_TRUE(f) << message;
        return f ? ep->onFrame(connection, *f) : ScenarioAction{};
    }
    // Every answer can be framed in the schema's types.
    void framed(const ScenarioAction& a) {
        // Kept apart from ask(), so a test calls it where the form of the answers matters; it
        // shows that values filled in from the world still fit the schema.
        for (const auto& s : a.sends) EXPECT_TRUE(ep->frame(s.message, s.record)) << s.message;
    }
    std::shared_ptr<GameEndpoint> ep;
    int connection = 0;
};

// gold and slots are plain values, tries is a daily one that starts at 2. atLeast guards an
// effect: with 100 gold, 100 - 300 is below 0, so the request gets the refused answer and neither
// gold nor slots change. In answers, $value puts in a world value as it stands after the effects,
// and $now the clock plus an offset in seconds.
const char* const kShop = R"({
  "world": { "clock": 1766836800, "values": { "gold": 1000, "slots": 20 }, "daily": { "tries": 2 } },
  "rules": [
    { "message": "request_getShopMsg", "nType": 2, "match": { "id": 7 },
      "effects": [ { "value": "gold", "add": -300, "atLeast": 0 }, { "value": "slots", "add": 5 } ],
      "answers": [ { "message": "response_dropResMsg", "record": {
        "tbResValue": [ { "id": 11000002, "number": { "$value": "gold" }, "addNumber": -300 } ] } } ],
      "refused": { "error": { "status": -1, "szerror": "金币不足" } } },
    { "message": "request_getShopMsg", "nType": 2,
      "answers": [ { "message": "response_getShopMsg", "record": { "status": 0, "nType": 2 } } ] },
    { "message": "request_jjcInfo", "nType": 4,
      "effects": [ { "value": "tries", "add": -1, "atLeast": 0 } ],
      "answers": [ { "message": "response_jjcInfo", "record": { "status": 1, "nType": 4 } } ],
      "refused": { "error": { "status": -1, "szerror": "次数不足" } } },
    { "message": "request_jjcInfo", "nType": 1,
      "answers": [ { "message": "response_jjcInfo", "record": { "status": 1, "nType": 1,
        "myJJCInfo": { "batMsg": [ { "$value": "tries" }, 2 ] } } } ] },
    { "message": "request_time",
      "answers": [ { "message": "response_time", "record": { "status": 1, "nValue": { "$now": 0 } } },
                   { "message": "response_time", "record": { "status": 1, "nValue": { "$now": -7200 } } } ] }
  ]
})";

Value shopBuy(int64_t id) { return Value::object({{"nType", 2}, {"id", id}}); }

TEST_F(SampleWorldTest, APurchaseTakesItsPriceAndAddsWhatWasBoughtUntilTheGoldRunsOut) {
    load(kShop);
    struct Step {
        int64_t gold;  // after the purchase
        bool sold;
    };
    // 1000 gold at 300 each: three sales, then refusals that change nothing.
    const Step steps[] = {{700, true}, {400, true}, {100, true}, {100, false}, {100, false}};
    // Counted by the test beside the table: 20 grows to 35 over the three sales and must stay
    // there, which shows that a refusal holds back the second effect too.
    int64_t slots = 20;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.gold);
        const ScenarioAction a = ask("request_getShopMsg", shopBuy(7));
        ASSERT_EQ(a.sends.size(), 1u);
        framed(a);
        if (s.sold) {
            slots += 5;
            EXPECT_EQ(a.sends[0].message, "response_dropResMsg");
            EXPECT_EQ(a.sends[0].record.get("tbResValue").get(Value(1)).get("number"), Value(s.gold));
        } else {
            EXPECT_EQ(a.sends[0].message, "response_error");
            EXPECT_EQ(a.sends[0].record.get("szerror").asString(), "金币不足");
        }
        EXPECT_EQ(ep->worldValue("gold"), s.gold);
        EXPECT_EQ(ep->worldValue("slots"), slots);
    }
    // Another item falls to the rule without fields to match: no price taken.
    const ScenarioAction other = ask("request_getShopMsg", shopBuy(8));
    ASSERT_EQ(other.sends.size(), 1u);
    EXPECT_EQ(other.sends[0].message, "response_getShopMsg");
    EXPECT_EQ(ep->worldValue("gold"), 100);
}

TEST_F(SampleWorldTest, AttemptsGoDownToNoneAndComeBackAtTheNextDay) {
    load(kShop);
    // Asks for the number through a request and not from the world, so a daily reset must have
    // taken place by the time an answer is built.
    const auto triesShown = [&] {
        const ScenarioAction a = ask("request_jjcInfo", Value::object({{"nType", 1}}));
        framed(a);
        return a.sends.at(0).record.get("myJJCInfo").get("batMsg").get(Value(1));
    };
    // at() throws on an empty list, so a fight without any answer fails the test and does not read
    // past the end.
    const auto fight = [&] { return ask("request_jjcInfo", Value::object({{"nType", 4}})).sends.at(0).message; };
    EXPECT_EQ(triesShown(), Value(2));
    EXPECT_EQ(fight(), "response_jjcInfo");
    EXPECT_EQ(triesShown(), Value(1));
    EXPECT_EQ(fight(), "response_jjcInfo");
    EXPECT_EQ(triesShown(), Value(0));
    // Both tries are gone: 0 - 1 is below the limit of 0, so the fight is refused and the count
    // stays at 0.
    EXPECT_EQ(fight(), "response_error");
    EXPECT_EQ(triesShown(), Value(0));
    // The clock starts at 12:00 UTC (1766836800): the next day comes twelve hours later.
    ep->advanceWorldClock(43199);
    EXPECT_EQ(triesShown(), Value(0));
    ep->advanceWorldClock(1);
    EXPECT_EQ(triesShown(), Value(2));
    // Values that are not daily stay.
    EXPECT_EQ(ep->worldValue("gold"), 1000);
}

TEST_F(SampleWorldTest, TimeAnswersCarryTheClockAsItRuns) {
    load(kShop);
    // Both times come from one request, so the second is exactly 7200 below the first however the
    // clock runs.
    const auto times = [&] {
        const ScenarioAction a = ask("request_time", Value::object({{"nType", 101}}));
        framed(a);
        return std::make_pair(a.sends.at(0).record.get("nValue"), a.sends.at(1).record.get("nValue"));
    };
    const auto first = times();
    EXPECT_GE(first.first.asInt(), 1766836800);
    // The clock moves with real time from the scenario's start value, so the test allows a minute
    // for loading and asking.
    EXPECT_LT(first.first.asInt(), 1766836800 + 60);
    EXPECT_EQ(first.second.asInt(), first.first.asInt() - 7200);
    ep->advanceWorldClock(600);
    const auto later = times();
    EXPECT_GE(later.first.asInt(), first.first.asInt() + 600);
    EXPECT_EQ(later.first.asInt(), ep->worldNow());
}

TEST_F(SampleWorldTest, AScenarioNamingAValueItDoesNotDeclareIsRefused) {
    std::string err;
    EXPECT_FALSE(ep->loadScenario(R"({ "rules": [ { "message": "request_time",
        "answers": [ { "message": "response_time", "record": { "nValue": { "$value": "gold" } } } ] } ] })",
                                  &err));
    // The scenario has no world block, so gold is undeclared, and the message has to name it. The
    // two cases reach the check from an answer's $value and from a rule's effect.
    EXPECT_NE(err.find("gold"), std::string::npos) << err;
    EXPECT_FALSE(ep->loadScenario(R"({ "rules": [ { "message": "request_time",
        "effects": [ { "value": "gold" } ] } ] })",
                                  &err));
    EXPECT_NE(err.find("gold"), std::string::npos) << err;
}

}  // namespace
