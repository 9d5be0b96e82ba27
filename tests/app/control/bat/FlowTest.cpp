// The dungeon answer, the battle log bound, and the end watchdog's tie to one fight.
#include "BatEnv.h"
#include "app/control/uiPorts.h"
#include "app/init/Feature.h"

namespace {

class BatFlow : public BatEnv {
  protected:
    void SetUp() override {
        BatEnv::SetUp();
        hero(90000001, {{4, 500}, {6, 900}, {10, 100}, {18, 60}});
        lineup(90000001, -1, -1);
    }
};

TEST_F(BatFlow, TheDungeonAnswerKeepsRunHealthDropsAndTheEndPanel) {
    Value heroes = Value::object(
        {{90000001, Value::object({{"id", 90000001}, {"heroMaxHp", 901}, {"status", 0}})}});
    runRecord(Value::object({{"tbBatHeroInfo", heroes}}));
    int callbacks = 0, reloads = 0;
    Connections screen;
    screen.add(ports::B_mapFuben.reloadBatHeroPanle.connect([&] { ++reloads; }));
    setResponseTagFunc(svTag::geFubenMsg, [&](const std::vector<Value>&) { ++callbacks; });
    // 2002 with status 4: 70 per cent of the maximum, rounded up.
    response_geFubenMsg(Value::object({{"nType", 2002}, {"status", 4}, {"value", 90000001},
                                       {"tbfubenInfo", Value::object({{"openXuanwo", 2}})}}));
    const Value entry = g_fubenMsg->getfubenTbMsgHero(Value(90000001));
    EXPECT_EQ(entry.get(Value("heroHp")).asNumber(), std::ceil(901 * 0.7));
    EXPECT_EQ(g_fubenMsg->getfubenTbMsg().get(Value("openXuanwo")).asInt(), 2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(reloads, 1);
    // The run store's feature entry handles the answer.
    const auto& features = registeredFeatures();
    ASSERT_TRUE(features.count("fubenMsg"));
    EXPECT_EQ(features.at("fubenMsg")->answers(), (std::vector<std::string>{"response_geFubenMsg"}));
    // 3001 keeps the drops and opens the victory panel.
    Value drops = Value::array({Value::object({{"id", 11000002}, {"addNumber", 50}})});
    response_geFubenMsg(Value::object({{"nType", 3001}, {"dropItem", drops}}));
    EXPECT_EQ(g_fubenMsg->getfubenDropTbMsg().get({Value(1), Value("addNumber")}).asInt(), 50);
    EXPECT_EQ(bridge->calls.back(), "setEndWnd 1");
    // A hero without an entry changes nothing.
    g_batTbMsg->setHeroHpMsg(90000009, 5);
    EXPECT_TRUE(g_fubenMsg->getfubenTbMsgHero(Value(90000009)).tbl()->empty());
}

TEST_F(BatFlow, TheTaskCutStartsFromTheHealthTheHeroCarries) {
    // The hero's final health is 900; the cut keeps ceil(0.7 x the health it starts from).
    struct Case {
        const char* what;
        Value entry;
        double expected;
    };
    const Case cases[] = {
        {"carried health", Value::object({{"id", 90000001}, {"heroHp", 401}, {"heroMaxHp", 1000}}), 281},
        {"none carried: the entry's maximum", Value::object({{"id", 90000001}, {"heroMaxHp", 1000}}), 700},
        {"neither: the hero's final health", Value::object({{"id", 90000001}, {"status", 0}}), 630},
        {"down at 0 stays 0", Value::object({{"id", 90000001}, {"heroHp", 0}}), 0},
    };
    for (const auto& c : cases) {
        runRecord(Value::object({{"tbBatHeroInfo", Value::object({{90000001, c.entry}})}}));
        response_geFubenMsg(Value::object({{"nType", 2002}, {"status", 4}, {"value", 90000001}}));
        EXPECT_EQ(g_fubenMsg->getfubenTbMsgHero(Value(90000001)).get(Value("heroHp")), Value(c.expected))
            << c.what;
    }
}

TEST_F(BatFlow, TheBattleLogStaysBounded) {
    for (size_t i = 0; i < kMaxBatTextLines + 5; ++i) g_batTbMsg->addTbTextMSg(std::to_string(i));
    EXPECT_EQ(g_batTbMsg->getTbTextMSg().size(), kMaxBatTextLines);
    EXPECT_EQ(g_batTbMsg->getTbTextMSg(1), std::optional<std::string>("5"));
}

// The log's strings are kept: a cleared log and a full one write new lines into the storage
// of the lines they dropped, and what the log shows is only the lines since the clean.
TEST(BatLogLines, WritesNewLinesIntoTheStorageOfDroppedOnes) {
    batLogLines log;
    const std::string longLine(100, 'a');
    log.push(longLine, 3);
    log.push("b", 3);
    const char* kept = log[0].data();
    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.begin(), log.end());
    log.push("short", 3);
    EXPECT_EQ(log[0], "short");
    EXPECT_EQ(log[0].data(), kept);  // the long line's storage, not a new one
    for (const char* l : {"2", "3", "4", "5"}) log.push(l, 3);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.end()), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(log.front(), "3");
    EXPECT_EQ(log.back(), "5");
    log.set(1, "x");
    EXPECT_EQ(log[1], "x");
}

TEST_F(BatFlow, AWatchdogOfAnEarlierFightNeverActsOnALaterOne) {
    quickSettlement(false);
    // A replay that halts: the screen is covered, so no animation completes.
    g_batTbMsg->cleanBatInfo();
    g_batContorlMn->initGameMsg(1, 1, false);
    answerAttributes();
    ASSERT_TRUE(bridge->watchTick);
    auto staleTick = bridge->watchTick;
    bridge->pending.clear();
    EXPECT_FALSE(g_batContorl->sendMsg);
    // The next fight, settled at once; its records show a fallen line-up.
    quickSettlement(true);
    g_batContorlMn->initGameMsg(1, 1, false);
    EXPECT_EQ(bridge->watchTick, nullptr);  // stopped at the start
    g_batTbMsg->getBatInfo(1)->status = ROLESTATUSS::death;
    const size_t before = sent.size();
    staleTick();
    EXPECT_EQ(sent.size(), before);
    EXPECT_FALSE(g_batContorl->sendMsg);
}

// Aura skills for slot 1 and skill 95000304 owned with value 20.
struct AuraHooks : batSkillHooks {
    std::vector<int64_t> auraSkills(batRoleSkillContorl&, int slot) override {
        return slot == 1 ? std::vector<int64_t>{95000101, 95000201} : std::vector<int64_t>{};
    }
    std::optional<int> isHSkill(batRoleSkillContorl&, int unit, int64_t skill) override {
        return unit == 1 && skill == 95000304 ? std::optional<int>(4) : std::nullopt;
    }
    double mathSkillValue(batRoleSkillContorl&, int, int64_t) override { return 20; }
};

TEST_F(BatFlow, TheLineUpBuildAurasAndTheReplaysCaptions) {
    hero(90000002, {{4, 100}, {6, 500}});
    lineup(90000001, 90000002, -1);
    heroes->heroPet[90000002] = 7;
    heroes->pets[7] = Value::object({{"id", 7}, {"cfgID", 3}});
    Value run = Value::object(
        {{90000002, Value::object({{"id", 90000002}, {"heroHp", 0}, {"heroMaxHp", 500}})}});
    runRecord(Value::object({{"tbBatHeroInfo", run}}));
    auto hooks = std::make_shared<AuraHooks>();
    g_batRoleSkillContorl->setHooks(hooks);
    g_batRoleSkillContorlMn->setHooks(hooks);
    g_batContorlMn->initHeroMsg();
    EXPECT_EQ(g_batTbMsg->getTbGuanghuanMSg(-304), 100);  // attack 500 x 20 / 100
    EXPECT_TRUE(bridge->calls.empty());                   // the simulation shows nothing
    g_batContorl->initHeroMsg();
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"setRoleGuanhuan 1 [旋][火]", "petDead 2"}));
    EXPECT_EQ(unit(12).cfgID(), 3);
    EXPECT_EQ(unit(12).qbHeroBatIndex, 2);
    EXPECT_TRUE(unit(12).dead());
    EXPECT_EQ(g_batTbMsg->getFbBatMsg(fbBatMsgKey::chouhenMath, 1), 0);
}

}  // namespace
