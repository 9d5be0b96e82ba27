// The player-versus-player battle screen and its driver, with the sample server's challenge
// answer: the fight plays through the real screen to its end panel, stalls under a covering
// window and resumes, and the driver's steps, texts, strips, floats and speed follow their
// rules.
#include <cstdlib>

#include "ArenaEnv.h"

#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/g_global.h"
#include "config/Startup.h"
#include "app/control/bat/batDefine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Random.h"
#include "support/Tap.h"

namespace {

class PkScreen : public ArenaEnv {
  protected:
    void SetUp() override {
        ArenaEnv::SetUp();
        if (HasFatalFailure()) return;
        g_visibleSize = {710, 1440};
        g_SafeAreaSize = {0, 0, 710, 1440};
    }
    // The sample challenge: both teams built, the screen opened over the hub.
    void challenge() {
        serveArena(4, Value(2002));
        ASSERT_NE(pkScreen(), nullptr);
    }
    batWndContorlPK& wnd() { return batPkScreenBridge(); }
    std::shared_ptr<pf::ui::Widget> at(const std::string& path) const { return pkRoot()->getChildByPath(path); }
    int pageOf(const std::shared_ptr<pf::ui::Widget>& w, const std::string& c) const {
        auto k = w && w->asCom() ? w->asCom()->getController(c) : nullptr;
        return k ? k->selectedIndex() : -1;
    }
};

TEST_F(PkScreen, AChallengePlaysToItsEndPanelOneScaledSecondAfterTheResultWithOneEndSound) {
    challenge();
    // Both teams of the sample answer stand on the screen, the title is the arena's.
    for (const char* p : {"heroPanle1", "heroPanle2", "heroPanle3", "heroPanle101", "heroPanle102", "heroPanle103"})
        EXPECT_TRUE(at(p)->visible()) << p;
    EXPECT_EQ(pageOf(at("petItem11"), "c1"), 0);
    EXPECT_EQ(pageOf(at("petItem111"), "c5"), 1);
    EXPECT_EQ(at("fubenName")->text(), "赛季竞技场");
    EXPECT_FALSE(at("zzItem")->visible());  // no ban chosen
    EXPECT_EQ(at("textHuihe")->text(), "战斗回合：1");
    // No stored speed: step 3, time scale 1.9.
    EXPECT_EQ(pageOf(pkRoot(), "c3"), 3);
    EXPECT_DOUBLE_EQ(pf::director().getTimeScale(), 1.9);
    EXPECT_EQ(g_batContorlPK->batStatus, gameStatus::stop);
    step(1.0);  // the intro (1 s of game time) starts the fight
    EXPECT_EQ(g_batContorlPK->batStatus, gameStatus::batIng);
    ASSERT_TRUE(fightToEnd());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].get("nType").asInt(0), 8);
    EXPECT_EQ(results[0].get("id"), Value(2002));
    const int outcome = g_batContorlPK->endStatus;
    ASSERT_TRUE(outcome == 1 || outcome == 2);
    EXPECT_EQ(g_batTbMsgPK->getTbTextMSg().back(), outcome == 1 ? "战斗结束--胜利" : "战斗结束--失败");
    step(0.45);  // 0.86 s of game time
    EXPECT_EQ(pageOf(pkRoot(), "c1"), 0);
    step(0.2);
    EXPECT_EQ(pageOf(pkRoot(), "c1"), 1);
    EXPECT_EQ(pageOf(at("endPanle"), "c1"), outcome == 1 ? 1 : 0);
    EXPECT_EQ(countEffect(outcome == 1 ? "win.mp3" : "lose.mp3"), 1u);
    step(5);
    EXPECT_EQ(results.size(), 1u);
    // Leaving restores the time scale; the stored step stays.
    testsupport::tap(at("closeBtnD"));
    EXPECT_EQ(pkScreen(), nullptr);
    EXPECT_DOUBLE_EQ(pf::director().getTimeScale(), 1.0);
}

TEST_F(PkScreen, ACoveredScreenHoldsTheFightsCallbacksAndTheFightResumesWhenUncovered) {
    challenge();
    step(1.0);
    ASSERT_EQ(g_batContorlPK->batStatus, gameStatus::batIng);
    g_WndMgr->showWnd("b_mail");
    ASSERT_EQ(*g_WndMgr->getTopWndID(), "b_mail");
    // Texts still go to the list; the animation's steps wait; a skill effect's callback runs.
    int hits = 0, ends = 0, effects = 0;
    const size_t lines = g_batTbMsgPK->getTbTextMSg().size();
    wnd().addTbTextMSg(textBatstrType::attck, 1, Value(), Value(), -1, {});
    EXPECT_EQ(g_batTbMsgPK->getTbTextMSg().size(), lines + 1);
    wnd().showSkillEffctItemPool(1, 95000101, 101, [&] { ++effects; });
    EXPECT_EQ(effects, 1);
    const size_t waiting = wnd().coveredCount();
    wnd().setRoleAnima(3, animaTypeText::Attack, [&] { ++hits; }, [&] { ++ends; }, false, 101);
    EXPECT_EQ(wnd().coveredCount(), waiting + 1);
    for (int i = 0; i < 600; ++i) pf::director().step(0.05);
    EXPECT_EQ(hits + ends, 0);
    EXPECT_TRUE(results.empty());
    // Uncovered: what waited runs in order and the fight goes on to its result.
    if (auto cover = g_WndMgr->getWnd("b_mail"); cover && cover->close) cover->close();
    ASSERT_TRUE(fightToEnd());
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(wnd().coveredCount(), 0u);
}

TEST_F(PkScreen, AnAttackRunsItsHitAtTheFirstStrikeAndItsEndOnceAndADodgedOneStillRunsBoth) {
    challenge();
    // Once the fight is over its animations no longer take the skeletons' handlers.
    step(1.0);
    ASSERT_TRUE(fightToEnd());
    step(2);
    int unit = 0;
    for (int id : {1, 2, 3, 101, 102, 103})
        if (!unit && g_batTbMsgPK->getBatInfo(id) && g_batTbMsgPK->getBatInfo(id)->status == ROLESTATUSS::living)
            unit = id;
    ASSERT_GT(unit, 0);
    for (bool dodged : {false, true}) {
        pf::Audio::instance().clearHistory();
        int hits = 0, ends = 0;
        auto s = pkScreen();
        s->getItemAnimaAttack(unit, [&] { ++hits; }, [&] { ++ends; }, unit > 100 ? 1 : 101, dodged, false);
        auto sk = s->heroSkeleton(unit);
        ASSERT_NE(sk, nullptr);
        for (int i = 0; i < 200 && ends == 0; ++i) pf::director().step(0.02);
        EXPECT_EQ(hits, 1) << dodged;
        EXPECT_EQ(ends, 1) << dodged;
        // The sword's attack sound (role_D attackMusic) only when something was struck.
        const Value row = getCfgMsg(Value("role_D"), Value(g_batTbMsgPK->getBatInfo(unit)->cfgID()));
        const Value music = getCfgMsg(Value("music_D"), row.get("attackMusic")).get("value");
        if (music.isString()) EXPECT_EQ(countEffect(music.asString()) > 0, !dodged) << dodged;
        step(2);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(PkScreen, AHeroThatDiesWhileActingEndsItsActionAndItsPetTurnsDead) {
    challenge();
    step(1.0);
    // Let the fight run until a hero of the player acts, then kill it in its own action.
    int actor = 0;
    for (int i = 0; i < 4000 && !actor; ++i) {
        pf::director().step(0.05);
        if (g_batContorlPK->curPlayer && *g_batContorlPK->curPlayer < 10) actor = *g_batContorlPK->curPlayer;
    }
    ASSERT_GT(actor, 0);
    const int round = g_batContorlPK->batTrun.value_or(0);
    g_batContorlPK->drive([&] {
        g_batTbMsgPK->getBatInfo(actor)->curHp = 0;
        g_batContorlPK->deadContorl(actor);
    });
    EXPECT_EQ(pageOf(at("heroPanle" + std::to_string(actor)), "c1"), 1);
    EXPECT_EQ(pageOf(at("petItem" + std::to_string(actor + 10)), "dead"), 1);
    EXPECT_EQ(g_batTbMsgPK->getBatInfo(actor + 10)->status, ROLESTATUSS::death);
    // Another unit acts next: the dead hero's action is over.
    step(1.0);
    EXPECT_TRUE(g_batContorlPK->curPlayer != actor || g_batContorlPK->batTrun.value_or(0) > round);
    EXPECT_TRUE(fightToEnd());
}

TEST_F(PkScreen, SpeedTapsCycleTheStepsWithTheirTimeScales) {
    challenge();
    const double scales[] = {1.0, 1.3, 1.6, 1.9};
    for (int expected : {0, 1, 2, 3, 0}) {
        testsupport::tap(at("touchSpeed"));
        EXPECT_EQ(pf::settings().getInt("batSpeed", -1), expected);
        EXPECT_EQ(pageOf(pkRoot(), "c3"), expected);
        EXPECT_DOUBLE_EQ(pf::director().getTimeScale(), scales[expected]);
        EXPECT_TRUE(tipped("游戏加速 +" + std::to_string(expected)));
    }
}

TEST_F(PkScreen, BattleTextsFollowTheirTable) {
    challenge();
    const std::string sword = getCfgMsg(Value("role_D"), Value(g_batTbMsgPK->getBatInfo(1)->cfgID())).get("name").asString();
    const std::string foe = getCfgMsg(Value("role_D"), Value(g_batTbMsgPK->getBatInfo(101)->cfgID())).get("name").asString();
    const std::string pet = getCfgMsg(Value("pet_D"), Value(g_batTbMsgPK->getBatInfo(11)->cfgID())).get("name").asString();
    struct Case {
        int kind, unit;
        Value detail, target;
        int outcome;
        std::string text, want;
    };
    const Case cases[] = {
        {textBatstrType::dead, 1, Value(), Value(), -1, "", ""},
        {textBatstrType::actionEnd, 11, Value(), Value(), -1, "", pet + "行动结束"},
        {textBatstrType::isEnd, 0, Value(), Value(), 0, "", "战斗结束--平局"},
        {textBatstrType::isEnd, 0, Value(), Value(), 7, "", ""},
        {textBatstrType::attck, 1, Value(), Value(), -1, "", sword + "开始攻击"},
        {textBatstrType::fuhuo, 1, Value::object({{"xixue", 1200}}), Value(), -1, "", sword + "复活/获得血量1200"},
        {textBatstrType::fuhuo, 1, Value(), Value(), -1, "", sword + "复活"},
        {textBatstrType::buf, 1, Value::object({{"skill", -1}}), Value(), -1, "", sword + "抵抗"},
        {textBatstrType::buf, 1, Value::object({{"skill", -2}}), Value(), -1, "", sword + "免疫"},
        {textBatstrType::attckNumber, 1, Value(), Value::object({{"id", 101}, {"status", 2}}), -1, "", foe + "躲闪了攻击;"},
        {textBatstrType::attckNumber, 1, Value(), Value::object({{"id", 101}, {"status", 1}, {"hurt", 35}}), -1, "",
         "造成" + foe + "35点伤害(暴击);"},
        {textBatstrType::zhiliao, 1, Value::object({{"hurt", 40}, {"status", 1}}), Value(), -1, "", sword + "获得40治疗(暴击);"},
        {textBatstrType::xixue, 1, Value::object({{"hurt", 12}}), Value(), -1, "", sword + "吸血12点"},
        {textBatstrType::fantan, 1, Value::object({{"hurt", 9}}), Value(), -1, "", sword + "反弹9伤害"},
        {textBatstrType::yun, 101, Value(), Value(), -1, "", foe + "晕眩中"},
        {0, 101, Value(), Value(), -1, "被唤醒", foe + "被唤醒"},
    };
    for (const auto& c : cases) {
        wnd().addTbTextMSg(c.kind, c.unit, c.detail, c.target, c.outcome, c.text);
        EXPECT_EQ(g_batTbMsgPK->getTbTextMSg().back(), c.want) << c.kind;
    }
}

TEST_F(PkScreen, TheEnginesRevivalAndCriticalHealReachTheLogWithTheirAmountAndTag) {
    challenge();
    const std::string sword = getCfgMsg(Value("role_D"), Value(g_batTbMsgPK->getBatInfo(1)->cfgID())).get("name").asString();
    g_batTbMsgPK->getBatInfo(1)->curHp = 0;
    g_batContorlPK->FuhuoContorl(1, 1200);
    EXPECT_EQ(g_batTbMsgPK->getTbTextMSg().back(), sword + "复活/获得血量1200");
    g_batContorlPK->zhiliaoContorl(1, 40, 2, true, false, true);
    EXPECT_EQ(g_batTbMsgPK->getTbTextMSg().back(), sword + "获得40治疗(暴击);");
    g_batContorlPK->zhiliaoContorl(1, 40, 2, false, false, true);
    EXPECT_EQ(g_batTbMsgPK->getTbTextMSg().back(), sword + "获得40治疗");
}

TEST_F(PkScreen, AFlatAndAPercentBuffOfOneAttributeShareOneStripEntry) {
    challenge();
    auto* r = g_batTbMsgPK->getBatInfo(1);
    r->statusMsg.push_back({4, 95000101, 2, 10});
    r->statusMsg.push_back({10004, 95000102, 2, -30});
    wnd().setWndStatusbufList(1);
    auto list = std::dynamic_pointer_cast<pf::ui::List>(at("heroPanle1/listView_statusBuff"));
    ASSERT_NE(list, nullptr);
    int shown = 0;
    for (const auto& e : list->children())
        if (e->visible()) {
            ++shown;
            EXPECT_EQ(e->data(), Value(4));
            EXPECT_EQ(e->text(), getCfgMsg(Value("att_D"), Value(4)).get("decDD").asString());
            EXPECT_EQ(pageOf(e, "c1"), 1);  // the sum is below 0
        }
    EXPECT_EQ(shown, 1);
    // A buff entry shows its count; one that runs out leaves the strip at its next drawing.
    r->bufMsg.push_back({1003, 0, 2, 101});
    wnd().setWndbufList(1);
    auto bufs = std::dynamic_pointer_cast<pf::ui::List>(at("heroPanle1/listView_buff"));
    ASSERT_GE(bufs->numChildren(), 1);
    EXPECT_EQ(bufs->getChildAt(0)->text(), "2");
    r->bufMsg.clear();
    wnd().setWndbufList(1);
    EXPECT_FALSE(bufs->getChildAt(0)->visible());
}

TEST_F(PkScreen, AHitFloatOverAUnitDrawsItsOffsetFromTheFightsGenerator) {
    challenge();
    auto panel = at("heroPanle2");
    std::vector<std::string> callers;
    pf::setRandomTraceHook([&](int64_t, int64_t, int64_t, const char* c) { callers.push_back(c); });
    for (int i = 0; i < 20; ++i) {
        callers.clear();
        wnd().createHurtPiaozi(2, Value(100), 0, false);
        EXPECT_EQ(callers.size(), 2u);
    }
    pf::setRandomTraceHook(nullptr);
    // Every float of the pool stands 10 left to 110 right of the panel and within 20 of it.
    double px = 0, py = 0;
    for (auto w = panel.get(); w; w = w->parent()) px += w->x(), py += w->y();
    int seen = 0;
    for (const auto& item : g_itemPoolContorl->effParent()->children()) {
        if (!item->visible() || item->text() != "100") continue;
        ++seen;
        double ix = 0, iy = 0;
        for (auto w = item.get(); w; w = w->parent()) ix += w->x(), iy += w->y();
        EXPECT_GE(ix - px, -10);
        EXPECT_LE(ix - px, 110);
        EXPECT_LE(std::abs(iy - py), 20);
    }
    EXPECT_GT(seen, 0);
    // Covered, a float draws nothing.
    g_WndMgr->showWnd("b_mail");
    callers.clear();
    pf::setRandomTraceHook([&](int64_t, int64_t, int64_t, const char* c) { callers.push_back(c); });
    wnd().createHurtPiaozi(2, Value(100), 0, false);
    pf::setRandomTraceHook(nullptr);
    EXPECT_TRUE(callers.empty());
}

TEST_F(PkScreen, ASkillEffectRunsItsCallbackWhenItEndsAndAtOnceWhenNothingIsShown) {
    challenge();
    int done = 0;
    // A skill without an effect row shows nothing and goes on.
    wnd().showSkillEffctItemPool(1, 95099999, 101, [&] { ++done; });
    EXPECT_EQ(done, 1);
    // The sword's active skill has an effect: its callback runs when it has played.
    const int64_t skill = getCfgMsg(Value("role_D"), Value(g_batTbMsgPK->getBatInfo(1)->cfgID())).get("skill1").asInt(0);
    const int64_t effect = getCfgMsg(Value("roleSkill_D"), Value(skill)).get("effctSkill").asInt(0);
    wnd().showSkillEffctItemPool(1, skill, 101, [&] { ++done; });
    if (effect > 0 && getCfgMsg(Value("animaEffct_D"), Value(effect)).isTable()) EXPECT_EQ(done, 1);
    step(3);
    EXPECT_EQ(done, 2);
}

TEST_F(PkScreen, APetsStrikeOnItsMastersAttackerFliesThereAndLandsOnArrival) {
    challenge();
    int strikes = 0;
    // The driver's call for a pet's strike of kind 25 (pet 11 on the foe 101).
    batWndBridge& driver = wnd();
    driver.getItemAnimaAttackTo(11, 101, [&] { ++strikes; });
    EXPECT_EQ(strikes, 0) << "a projectile, not a blow at once";
    step(0.1);
    EXPECT_EQ(strikes, 0);
    step(0.2);
    EXPECT_EQ(strikes, 1) << "on arrival, 0.2 s after it left";
    step(1);
    EXPECT_EQ(strikes, 1);
}

TEST_F(PkScreen, AFlyingEffectWithoutATargetStillRunsItsHitAndEnd) {
    challenge();
    int hits = 0, ends = 0;
    const int64_t effect = getCfgMsg(Value("pet_D"), Value(g_batTbMsgPK->getBatInfo(11)->cfgID())).get("effctID").asInt(0);
    wnd().showEffctItemPool(11, 0, static_cast<int>(effect), [&] { ++hits; }, [&] { ++ends; });
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(ends, 1);
    // With a target the projectile flies 0.2 s, then hit and end, once each.
    wnd().showEffctItemPool(11, 101, static_cast<int>(effect), [&] { ++hits; }, [&] { ++ends; });
    step(0.3);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(ends, 2);
}

// The program's end with the screen open in a fight: the window manager goes with the
// other globals, in whatever order they end, and the screen's end reaches neither it nor
// a controller that is gone already (the sanitizer build sees any such reach).
TEST_F(PkScreen, TheProgramEndsCleanlyWithTheScreenOpen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            challenge();
            step(2.0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
