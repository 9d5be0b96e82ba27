// The idle placement store: idle time and its cap, the kill-rate estimate, random rounding,
// the offline reward estimate and the placement answer.
#include "GjEnv.h"

#include "app/gData/tbMsg/countMsg.h"
#include "app/gData/tbMsg/zbMsg.h"

namespace {

// Nothing is added to the shared environment; the name only groups the tests of the store.
class IdleStore : public GjEnv {};

// The idle time is the clock less getRewardTime, held at a cap of 8 hours, plus 4 from vip 8 on,
// plus the hours the sect skill grants.
TEST_F(IdleStore, IdleTimeIsCappedByBaseVipAndSectHours) {
    EXPECT_EQ(g_fubenFZMsg->getOffTime(), 0) << "no collection time: no idle time";
    g_fubenFZMsg->setfubenFzTbMsgOne(Value("getRewardTime"), Value(kNow - 1000));
    EXPECT_EQ(g_fubenFZMsg->getOffTime(), 1000);
    // 100,000 s is longer than the largest cap below (14 hours, 50,400 s), so in each case
    // getOffTime has to return the cap itself.
    g_fubenFZMsg->setfubenFzTbMsgOne(Value("getRewardTime"), Value(kNow - 100000));
    struct Case {
        int vip;
        double sectHours, cap;
    };
    // Vip 7 and 8 stand on either side of the step, and 2 sect hours add 7,200 s on both: 28,800
    // becomes 36,000 and 43,200 becomes 50,400.
    for (const Case& c : {Case{0, 0, 8 * 3600}, Case{7, 0, 8 * 3600}, Case{8, 0, 12 * 3600}, Case{9, 0, 12 * 3600},
                          Case{7, 2, 10 * 3600}, Case{8, 2, 14 * 3600}}) {
        vip(c.vip);
        Connections sect;
        // Only kind 13 is answered with hours. Asking for another kind would give 0 and fail the
        // two cases with sect hours.
        sect.add(ports::g_shimenMsg.getSmSkillValue.connect([c](int kind) { return kind == 13 ? c.sectHours : 0.0; }));
        EXPECT_EQ(g_fubenFZMsg->getMAxOffTime(), c.cap) << "vip " << c.vip << " sect " << c.sectHours;
        EXPECT_EQ(g_fubenFZMsg->getOffTime(), c.cap);
    }
}

TEST_F(IdleStore, OnePetsKillsPerMinute) {
    gjRole enemy;
    enemy.att[batAtt::hp] = 30;
    enemy.att[batAtt::duoshan] = 25;
    gjRole p;
    p.att[batAtt::dps] = 40;
    p.att[batAtt::jingzhun] = 100;
    // The dodge share is 25 / (25 + 100) = 0.2, and 60 s / 1.5 s makes 40 actions a minute, so 40
    // x 0.8 = 32 kills.
    p.speedCount = 1.5;
    // One hit a kill, 1.5 s an action, dodge share 0.2: ceil(400 x 0.8) / 10.
    EXPECT_DOUBLE_EQ(g_fubenFZMsg->mathKill(p, enemy, 80), 32.0);
    // Attack 50 against health 130, 2 s, critical damage 150 at a share of 0.5, dodge 0.2.
    enemy.att[batAtt::hp] = 130;
    enemy.att[batAtt::huixin] = 10;
    p.att[batAtt::dps] = 50;
    p.att[batAtt::huixin] = 10;
    p.att[batAtt::huixinHurt] = 150;
    p.speedCount = 2;
    // 2 s an action is 30 actions a minute. Health 130 takes three blows, which leaves 10 kills,
    // and the dodge share of 0.2 brings them to 8.
    EXPECT_DOUBLE_EQ(g_fubenFZMsg->mathKill(p, enemy, 80), 8.0);
    // A rate above the maximum is held there.
    p.att[batAtt::dps] = 1000;
    // One blow now kills, and 120 actions a minute x 0.8 would be 96, above the maximum of 80
    // passed in.
    p.speedCount = 0.5;
    EXPECT_DOUBLE_EQ(g_fubenFZMsg->mathKill(p, enemy, 80), 80.0);
}

TEST_F(IdleStore, RandomRoundingAndKillsCounted) {
    // 60 minutes x 0.3 is exactly 18. With no fraction to round, twenty runs must agree whatever
    // is drawn.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(g_fubenFZMsg->mathGetNUm(3600, 0.3), 18);
    // 90 s at 0.3: x = 0.45, one more below a draw of 45.
    for (const auto& [u, want] : {std::pair{44, 1}, std::pair{45, 0}, std::pair{1, 1}, std::pair{100, 0}}) {
        // The init-capture copies the value because a lambda cannot capture a structured binding
        // by name before C++20.
        pf::setRandomSource([u = u](int64_t, int64_t, const char*) { return u; });
        EXPECT_EQ(g_fubenFZMsg->mathGetNUm(90, 0.3), want) << u;
    }
    pf::setRandomSource(nullptr);
    place(1, 2);
    // The maximum grows with the time: 360 a minute over 60 minutes here, and 80 a minute over one
    // minute for the other placement.
    EXPECT_EQ(g_fubenFZMsg->getMaxNumber(3600), 21600);
    place(1, 1);
    EXPECT_EQ(g_fubenFZMsg->getMaxNumber(60), 80);
}

TEST_F(IdleStore, OfflineEstimateOfTheWorkedExample) {
    place(10, 1, {1});
    // A pet that kills in one hit every 1.5 s, never dodged: 40 kills a minute (e = 0.5).
    pet(1, {{batAtt::dps, 100}, {batAtt::jingzhun, 1e12}}, 1.5);
    // The precision of 1e12 makes the dodge share vanish, so 60 / 1.5 gives 40 with no loss. The
    // tally must start afresh on each run, or the second call would report 80 kills.
    g_fubenFZMsg->mathDPS();
    EXPECT_DOUBLE_EQ(g_fubenFZMsg->getTbDPSTotal(), 40);
    EXPECT_EQ(g_fubenFZMsg->getTbDPSCount(), 1);
    g_fubenFZMsg->mathDPS();
    EXPECT_DOUBLE_EQ(g_fubenFZMsg->getTbDPSTotal(), 40) << "running it twice counts once";

    g_fubenFZMsg->setfubenFzTbMsgOne(Value("getRewardTime"), Value(kNow - 300));
    EXPECT_TRUE(g_fubenFZMsg->mathDropNum().empty()) << "300 s: empty";
    // The limit is exclusive: 300 s still gives an empty map, and one second more gives all nine
    // entries.
    g_fubenFZMsg->setfubenFzTbMsgOne(Value("getRewardTime"), Value(kNow - 301));
    EXPECT_EQ(g_fubenFZMsg->mathDropNum().size(), 9u);

    g_fubenFZMsg->setfubenFzTbMsgOne(Value("getRewardTime"), Value(kNow - 3600));
    // Comparing whole maps also requires the zero entries 5 and 7 to be present. Entry 0 follows
    // the formula used below for 8 hours: one hour gives R(10) = 600, 0.75 x 600 x 0.4 = 180, and
    // 4 x 10 x 180 = 7200.
    const std::map<int, double> want{{0, 7200}, {1, 1800}, {2, 13}, {3, 4}, {4, 12},
                                     {5, 0},    {6, 90},   {7, 0},  {8, 13}};
    EXPECT_EQ(g_fubenFZMsg->mathDropNum(), want);
    // Beyond the cap the cap counts: 8 hours give R(10) = 4800.
    g_fubenFZMsg->setfubenFzTbMsgOne(Value("getRewardTime"), Value(kNow - 90000));
    EXPECT_DOUBLE_EQ(g_fubenFZMsg->mathDropNum().at(0), 4 * 10 * std::floor(0.75 * 4800 * 0.4));
    // No pet placed: every entry 0.
    g_batTbMsgGJ->delBatInfo(0, true);
    // The tally is taken again once the pets are gone, so that the estimate does not rest on the
    // 40 kills counted before.
    g_fubenFZMsg->mathDPS();
    for (const auto& [k, v] : g_fubenFZMsg->mathDropNum()) EXPECT_EQ(v, 0) << k;
}

TEST_F(IdleStore, AnswerChecksDifficultyAndLevelsAndDropsEquipment) {
    // The answers below reach the equipment store, so a module that fails to load ends the test
    // here.
    for (const char* m : {"app.gData.tbMsg.zbMsg", "app.gData.tbMsg.bagMsg", "app.gData.tbMsg.countMsg"})
        ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
    struct Case {
        Value type, lev;
        int wantType;
        int64_t wantLev;
    };
    // Type and level are checked separately: a type of 0 falls back to 1 while its level 12 is
    // kept. A level past 2400 is not clamped to 2400 but goes back to 1, as do 0 and negative
    // levels; a fractional type is refused too.
    for (const Case& c : {Case{Value(0), Value(12), 1, 12}, Case{Value(3), Value(2400), 3, 2400},
                          Case{Value(7), Value(2401), 1, 1}, Case{Value(-1), Value(-5), 1, 1},
                          Case{Value(2.5), Value(0), 1, 1}}) {
        response_fangzhiInfo(Value::object(
            {{"nType", 3}, {"fangzhiInfo", Value::object({{"mapType", c.type}, {"mapLev", c.lev}})}}));
        EXPECT_EQ(g_fubenFZMsg->getfubenFzMapType(), c.wantType) << c.type.toString();
        // The getter and the stored record must agree, so the corrected type is what gets saved.
        EXPECT_EQ(g_fubenFZMsg->getfubenFzTbMsg().get("mapType").asNumber(), c.wantType);
        EXPECT_EQ(g_fubenFZMsg->getfubenFzTbMsgLev(), c.wantLev) << c.lev.toString();
    }
    // The sounds are compared as a whole list below, so those of earlier answers must go first.
    sounds.clear();
    response_fangzhiInfo(Value::object(
        {{"nType", 100},
         {"tbEquInfo", Value::array({Value::object({{"id", 9101}, {"cfgID", 61000001}}),
                                     Value::object({{"id", 9102}, {"cfgID", 61000001}})})}}));
    // Both records share one cfgID and still count as two pieces.
    EXPECT_EQ(tips.back(), "掉落装备x2件");
    EXPECT_EQ(sounds, std::vector<int>{33});
    // The record is found by its id, not its cfgID, and is marked as new.
    EXPECT_EQ(g_zbMsg->getEuqTbMsg(Value(9101)).get("isNew").asNumber(), 1);
    response_fangzhiInfo(Value::object({{"nType", 100}}));
    EXPECT_EQ(tips.back(), "掉落装备x0件") << "no equipment records count as none";
}

TEST_F(IdleStore, TakingAPetOut) {
    place(1, 1, {7, 8});
    // The result is the position in the placement, counted from 1: pet 8 is second.
    EXPECT_EQ(g_fubenFZMsg->mathHeroISBat(8), 2);
    // This runs before the real removal, while the tip list is still empty, so a wrong tip would
    // show.
    g_fubenFZMsg->isDelPet(9);
    EXPECT_TRUE(tips.empty()) << "a pet not placed: nothing";
    g_fubenFZMsg->isDelPet(8);
    EXPECT_EQ(tips, std::vector<std::string>{"撤下宠物"});
    EXPECT_FALSE(g_fubenFZMsg->mathHeroISBat(8));
    // The position stays in the record and holds 0 once its pet is out.
    EXPECT_EQ(g_fubenFZMsg->getfubenFzHero(2).asNumber(), 0);
}

}  // namespace
