// The battle screen: speed control, the two opening paths, the leave sequence, the unit
// animations' callbacks, the covered screen, the read-outs and the end views.
#include <cstdlib>

#include "BatScreenEnv.h"

#include "app/common/panleMgr.h"

#include "app/common/gAction.h"
#include "app/control/bat/batSkillEngine.h"
#include "app/views/batScreenParts.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "platform/anim/Armature.h"
#include "platform/engine/Random.h"

namespace {

class BatScreen : public BatScreenEnv {
  protected:
    // Coins of the drop pool on their way.
    static int coinsInUse() {
        int n = 0;
        for (const auto& s : g_itemPoolContorl->pool("DropCoinPool")->slots) n += s.status;
        return n;
    }
};

TEST_F(BatScreen, TheSpeedCyclesThroughItsStepsAndIsStored) {
    open(1, 1, false);
    EXPECT_EQ(pageOf("", "c3"), 3);
    EXPECT_DOUBLE_EQ(pf::director().getTimeScale(), 2.2);
    const struct {
        int step;
        double scale;
    } cycle[] = {{0, 1.0}, {1, 1.4}, {2, 1.8}, {3, 2.2}};
    for (const auto& c : cycle) {
        EXPECT_TRUE(pf::ui::click(at("touchSpeed")));
        EXPECT_EQ(pageOf("", "c3"), c.step);
        EXPECT_NEAR(pf::director().getTimeScale(), c.scale, 1e-9);
        EXPECT_EQ(pf::settings().getInt("batSpeed", -1), c.step);
        EXPECT_EQ(tips.back(), "游戏加速 +" + std::to_string(c.step));
    }
    // The next screen starts with the stored step.
    pf::settings().setInt("batSpeed", 1);
    leave();
    open(1, 1, false);
    EXPECT_EQ(pageOf("", "c3"), 1);
    EXPECT_NEAR(pf::director().getTimeScale(), 1.4, 1e-9);
}

TEST_F(BatScreen, AStoredSpeedOutsideTheFourStepsIsHeldToThem) {
    // A step of -4 or less would give a time scale of 0 or below and freeze the fight.
    const struct {
        int64_t stored;
        int step;
        double scale;
        int next;  // the step after one press of the speed button
    } cases[] = {{-4, 0, 1.0, 1}, {-100, 0, 1.0, 1}, {-1, 0, 1.0, 1}, {4, 3, 2.2, 0}, {99, 3, 2.2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        pf::settings().setInt("batSpeed", c.stored);
        open(1, 1, false);
        EXPECT_EQ(pageOf("", "c3"), c.step);
        EXPECT_NEAR(pf::director().getTimeScale(), c.scale, 1e-9);
        EXPECT_TRUE(pf::ui::click(at("touchSpeed")));
        EXPECT_EQ(pf::settings().getInt("batSpeed", -1), c.next);
        leave();
    }
}

TEST_F(BatScreen, QuickSettlementStartsTheSimulationInsideOpenWithoutIntroOrPanels) {
    quickSettlement(true);
    open(1, 1, false);
    ASSERT_EQ(sentTypes(), std::vector<int64_t>{7});
    EXPECT_TRUE(screen()->heroMovieClip.empty());
    EXPECT_TRUE(screen()->EnemyMovieClip.empty());
    EXPECT_FALSE(screen()->rootLayout->getTransition("t0")->playing());
    // The animated path asks for the attributes only when the intro has ended.
    leave();
    sent.clear();
    quickSettlement(false);
    open(1, 1, false);
    EXPECT_TRUE(sentTypes().empty());
    EXPECT_EQ(screen()->heroMovieClip.size(), 3u);
    EXPECT_EQ(screen()->EnemyMovieClip.size(), 2u);
    step(1.1);
    EXPECT_EQ(sentTypes(), std::vector<int64_t>{7});
    EXPECT_EQ(screen()->heroMovieClip[1]->getCurrentAnimation(), "idle");
}

TEST_F(BatScreen, LeavingRestoresTheScaleSendsTwelveEmptiesTalliesAndReseeds) {
    open(1, 1);
    step(3);
    g_batTbMsg->addFbBatMsg(fbBatMsgKey::dpsMath, 1, 50);
    sent.clear();
    leave();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_DOUBLE_EQ(pf::director().getTimeScale(), 1.0);
    EXPECT_EQ(sentTypes(), std::vector<int64_t>{12});
    EXPECT_DOUBLE_EQ(g_batTbMsg->mathFbBatMsgAll(fbBatMsgKey::dpsMath), 0);
    // The generator was reseeded from the server clock.
    const int64_t next = pf::random(1, 1000000);
    pf::seed(static_cast<uint64_t>(g_getCursvTime()));
    EXPECT_EQ(next, pf::random(1, 1000000));
    // The abandoned replay stays where it was: no result went out.
    step(5);
    EXPECT_EQ(sentTypes(), std::vector<int64_t>{12});
}

// Callback order of one request.
struct Calls {
    std::vector<std::string> log;
    std::vector<double> at;
    std::function<void()> hit() {
        return [this] { add("hit"); };
    }
    std::function<void()> end() {
        return [this] { add("end"); };
    }
    void add(const std::string& s) {
        log.push_back(s);
        at.push_back(pf::director().getTotalTime());
    }
};

TEST_F(BatScreen, AttackAndSkillRunTheirHitOnceBeforeTheirEnd) {
    pf::settings().setInt("batSpeed", 0);
    open(1, 1, false);
    step(1.1);  // the intro
    auto s = screen();
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        Calls c;
        s->getItemAnimaAttackMove1(1, c.hit(), c.end(), 1001, mode, false);
        step(3);
        EXPECT_EQ(c.log, (std::vector<std::string>{"hit", "end"}));
        EXPECT_EQ(s->heroMovieClip[1]->getCurrentAnimation(), "idle");
    }
    // A monster strikes 0.3 s after its clip starts and ends after the clip and step back.
    Calls m;
    const double t0 = pf::director().getTotalTime();
    s->getItemAnimaAttackMove1(1001, m.hit(), m.end(), 1, 1, false);
    step(3, 0.01);
    ASSERT_EQ(m.log, (std::vector<std::string>{"hit", "end"}));
    // The step out (0.2 s) comes first; the clip starts after it.
    EXPECT_NEAR(m.at[0] - t0, 0.2 + 0.3, 0.03);
    EXPECT_GT(m.at[1], m.at[0]);
    EXPECT_TRUE(s->EnemyMovieClip[1001]->visible());
    EXPECT_FALSE(s->EnemyMovieClipAttck[1001]->visible());
}

TEST_F(BatScreen, AnActionCutShortStillRunsHitThenEndOnce) {
    pf::settings().setInt("batSpeed", 0);
    open(1, 1, false);
    step(1.1);  // the intro
    auto s = screen();
    // The hero falls during its own attack.
    Calls c;
    s->getItemAnimaAttackMove1(1, c.hit(), c.end(), 1001, 1, false);
    step(0.1);
    s->getItemAnimaDead(1);
    step(2);
    EXPECT_EQ(c.log, (std::vector<std::string>{"hit", "end"}));
    EXPECT_EQ(s->heroMovieClip[1]->getCurrentAnimation(), "knock2");
    // A unit with nothing to animate (a pet without a target, a monster without clips).
    Calls p, q;
    s->getItemAnimaAttack(11, p.hit(), p.end(), 0, false, false);
    s->EnemyMovieClip.erase(1002);
    s->getItemAnimaAttackMove1(1002, q.hit(), q.end(), 1, 1, false);
    step(1);
    EXPECT_EQ(p.log, (std::vector<std::string>{"hit", "end"}));
    EXPECT_EQ(q.log, (std::vector<std::string>{"hit", "end"}));
}

TEST_F(BatScreen, AnAllDodgedAttackNeitherShakesNorReacts) {
    pf::settings().setInt("batSpeed", 0);
    open(1, 1, false);
    auto s = screen();
    for (bool dodged : {true, false}) {
        SCOPED_TRACE(dodged);
        Calls c;
        bool shook = false;
        s->getItemAnimaAttackMove1(2, c.hit(), c.end(), 1001, 1, dodged);
        for (int i = 0; i < 300; ++i) {
            pf::director().step(0.01);
            if (s->rootLayout->node()->getActionByTag(kShakeTag)) shook = true;
        }
        EXPECT_EQ(c.log, (std::vector<std::string>{"hit", "end"}));
        EXPECT_EQ(shook, !dodged);
    }
}

TEST_F(BatScreen, RequestsWhileCoveredWaitAndResumeOnTop) {
    pf::settings().setInt("batSpeed", 0);
    open(1, 1, false);
    g_WndMgr->showWnd("b_mail");
    ASSERT_EQ(g_WndMgr->getTopWndID().value_or(""), "b_mail");
    Calls c;
    wnd().setRoleAnima(1, animaTypeText::Attack, c.hit(), c.end(), false, 1001);
    step(3);
    EXPECT_TRUE(c.log.empty());
    EXPECT_EQ(wnd().coveredCount(), 1u);
    g_WndMgr->closeWnd("b_mail");
    ASSERT_EQ(g_WndMgr->getTopWndID().value_or(""), "B_batSence");
    step(3);
    EXPECT_EQ(c.log, (std::vector<std::string>{"hit", "end"}));
    EXPECT_EQ(wnd().coveredCount(), 0u);
}

// A replay abandoned under a cover, by the leave button or by a removal without the
// screen's close, sends nothing into the next fight: its waiting requests go with the
// screen, and its replay stops (the second guard: a stopped replay takes no step and its
// end watchdog is off). The next fight waits a minute of frames, past the abandoned
// replay's own end check, before the answer to its operation 7.
TEST_F(BatScreen, AReplayAbandonedUnderACoverSendsNothingIntoTheNextFight) {
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "removed");
        pf::settings().setInt("batSpeed", 0);
        seedSeconds = 1700000000;
        open(1, 1);
        step(2);
        ASSERT_FALSE(g_batContorl->sendMsg);
        g_WndMgr->showWnd("b_mail");
        step(3);
        ASSERT_GT(wnd().coveredCount(), 0u);
        if (closed) {
            leave();
            g_WndMgr->closeWnd("b_mail");
        } else {
            g_WndMgr->popWnd("MainScene");
        }
        ASSERT_EQ(screen(), nullptr);
        EXPECT_EQ(wnd().coveredCount(), 0u);
        sent.clear();
        open(1, 2, false);
        step(65);
        EXPECT_EQ(sentTypes(), std::vector<int64_t>{7});
        answerAttributes();
        pumpScreen();
        EXPECT_TRUE(g_batContorl->sendMsg);
        leave();
    }
}

TEST_F(BatScreen, FloatingTextsTakeTheOffsetsInTurn) {
    open(1, 1);
    step(0.1);
    const int start = wnd().PosRationCOunt;
    for (int i = 0; i < 21; ++i) wnd().createHurtPiaozi(1001, Value(-5), 0, false);
    EXPECT_EQ(wnd().PosRationCOunt, (start + 20) % 20 + 1);
    // No unit: the cursor stays.
    wnd().createHurtPiaozi(0, Value("x"), 5, false);
    EXPECT_EQ(wnd().PosRationCOunt, (start + 20) % 20 + 1);
    // A hero's text sits 50 further right than a monster's with the same offset.
    auto place = [&](int unit) {
        wnd().PosRationCOunt = 0;
        wnd().createHurtPiaozi(unit, Value(-1), 1, false);
        const auto* pool = g_itemPoolContorl->pool("baoji");
        for (const auto& slot : pool->slots)
            if (slot.status == 1)
                if (auto w = slot.item.lock()) return w->node()->getPosition().x;
        return 0.0;
    };
    const double monsterX = place(1001);
    step(2);
    auto hero = screen()->getItem(1), monster = screen()->getItem(1001);
    const double heroX = place(1);
    const double worldShift = hero->node()->convertToWorldSpace({0, 0}).x -
                              monster->node()->convertToWorldSpace({0, 0}).x;
    EXPECT_NEAR(heroX - monsterX - worldShift, 50, 1e-6);
}

// A status text stays out of its pool while its transition plays and goes back when it
// ends; one whose component lacks the transition goes back at once instead of staying taken.
TEST_F(BatScreen, AStatusTextGoesBackToItsPoolWithOrWithoutItsTransition) {
    open(1, 1, false);  // no fight runs: only this test's texts are out
    step(0.1);
    const auto taken = [] {
        int n = 0;
        for (const auto& slot : g_itemPoolContorl->pool("stausText")->slots) n += slot.status == 1;
        return n;
    };
    ASSERT_EQ(taken(), 0);
    wnd().createStausPiaozi(1001, "眩晕");
    EXPECT_EQ(taken(), 1);
    step(2);  // past the 0.8 s transition
    EXPECT_EQ(taken(), 0);
    auto item = g_itemPoolContorl->getItemPool("stausText");
    ASSERT_TRUE(item);
    EXPECT_EQ(taken(), 1);
    batScreen::playFloat(item, "stausText", "noSuchTransition");
    EXPECT_EQ(taken(), 0);
}

TEST_F(BatScreen, TheLogRowsShowTheNewestTwentyOne) {
    open(1, 1, false);
    g_batTbMsg->cleanTbTextMSg();
    for (int i = 1; i <= 3; ++i) g_batTbMsg->addTbTextMSg("line" + std::to_string(i));
    screen()->setmsgList();
    EXPECT_EQ(shownLog(), (std::vector<std::string>{"line3", "line2", "line1"}));
    for (int i = 4; i <= 25; ++i) g_batTbMsg->addTbTextMSg("line" + std::to_string(i));
    screen()->setmsgList();
    std::vector<std::string> want;
    for (int i = 25; i >= 5; --i) want.push_back("line" + std::to_string(i));
    EXPECT_EQ(shownLog(), want);
    screen()->setmsgListClean();
    EXPECT_TRUE(shownLog().empty());
}

TEST_F(BatScreen, TwelveDropsFillTenTilesAndGiveTwelveTips) {
    open(1, 1, false);
    Value drops = Value::table();
    for (int i = 1; i <= 12; ++i) drops.push(Value::object({{"id", 100 + i}, {"addNumber", 3}}));
    g_fubenMsg->setfubenDropTbMsg(drops);
    g_batTbMsg->cleanTbTextMSg();
    wnd().setEndWnd(1);
    EXPECT_EQ(pageOf("", "c1"), 1);
    EXPECT_EQ(pageOf("endPanle", "c1"), 0);
    auto end = at("endPanle")->asCom();
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(end->getChild("item" + std::to_string(k))->visible()) << k;
    const auto& log = g_batTbMsg->getTbTextMSg();
    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(log[0], "战斗胜利");
    EXPECT_EQ(log[1].rfind("获得：", 0), 0u);
    EXPECT_EQ(log[1].substr(log[1].size() - 2), "x3");
    tips.clear();
    EXPECT_TRUE(pf::ui::click(at("closeBtnD")));
    EXPECT_EQ(tips.size(), 12u);
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(BatScreen, MonstersDropCoinsUnlessSwitchedOff) {
    open(1, 1);
    step(0.1);
    pf::settings().setInt("dropCoin", 1);
    wnd().setRoleAnima(1001, animaTypeText::dead, {}, {}, false, 0);
    EXPECT_EQ(coinsInUse(), 0);
    pf::settings().setInt("dropCoin", 0);
    wnd().setRoleAnima(1002, animaTypeText::dead, {}, {}, false, 0);
    EXPECT_EQ(coinsInUse(), 3);
    EXPECT_FALSE(screen()->getItem(1002)->visible());
    step(8);
    EXPECT_EQ(coinsInUse(), 0);
}

TEST_F(BatScreen, TheSettingsPanelsCoinSwitchIsWhatTheScreenReads) {
    // The settings side panel shown over the battle screen (a row this test adds).
    std::string err;
    ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackageFile(
        std::string(GAME_SOURCE_DIR) + "/res/ui/B_World.json", &err))
        << err;
    ASSERT_EQ(pf::loadModule("app.common.panleMgr"), pf::LoadResult::Loaded);
    panleMsg()["ComponentSet"] = PanleRow{"B_World", {"B_batSence"}, std::nullopt, 0, 0, std::nullopt};
    pf::settings().remove("dropCoin");
    open(1, 1);
    step(0.1);
    auto panel = g_panleMgr->showWndPanle("ComponentSet");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(pf::ui::click(panel->getChild("checkBtnClose1")));
    EXPECT_EQ(pf::settings().getInt("dropCoin", -1), 1);
    wnd().setRoleAnima(1001, animaTypeText::dead, {}, {}, false, 0);
    EXPECT_EQ(coinsInUse(), 0);
    EXPECT_TRUE(pf::ui::click(panel->getChild("checkBtnClose1")));
    wnd().setRoleAnima(1002, animaTypeText::dead, {}, {}, false, 0);
    EXPECT_EQ(coinsInUse(), 3);
    panleMsg().erase("ComponentSet");
    pf::settings().remove("dropCoin");
}

TEST_F(BatScreen, TheBossFloorUsesTheBossLayout) {
    open(1, 5, false);
    EXPECT_TRUE(screen()->isBoss);
    EXPECT_EQ(pageOf("", "c2"), 1);
    EXPECT_EQ(screen()->getItem(1000), at("bossItem0"));
    EXPECT_EQ(screen()->getItem(1001), at("bossItem1"));
    EXPECT_EQ(at("textName")->text(), "森林之王");
    EXPECT_EQ(screen()->EnemyMovieClip.count(1000), 1u);
    leave();
    open(1, 2, false);
    EXPECT_EQ(pageOf("", "c2"), 0);
    EXPECT_EQ(screen()->getItem(1001), at("enemyItem1"));
    EXPECT_TRUE(at("btnBoss3")->visible());
}

TEST_F(BatScreen, RoundCounterBonusAndFloorLabel) {
    open(1, 3, false);
    EXPECT_EQ(at("textHuihe")->text(), "战斗回合：1");
    EXPECT_EQ(at("textCJHH")->text(), "0%");
    EXPECT_EQ(pageOf("", "c6"), 0);
    screen()->setBatHuihe(6);
    EXPECT_EQ(at("textCJHH")->text(), "15%");
    EXPECT_EQ(pageOf("", "c6"), 1);
    EXPECT_EQ(at("textMapLev")->text(), "第三层");
    screen()->ceng = 12;
    screen()->showBossMsgDecIndex(1);
    EXPECT_EQ(at("textMapLev")->text(), "第12层");
    // Every head item starts with both bars at 0 of 100.
    for (int s = 1; s <= 3; ++s) {
        auto item = at("heroItem" + std::to_string(s))->asCom();
        auto dps = item->getChildAs<pf::ui::ProgressBar>("barDps");
        EXPECT_EQ(dps->value(), 0);
        EXPECT_EQ(dps->max(), 100);
    }
}

TEST_F(BatScreen, FreezeShowsTheIceArmatureAtTheUnitUntilItStops) {
    open(1, 1, false);
    auto s = screen();
    s->getItemAnimaBing(1, false);
    ASSERT_EQ(s->bingItem.count(1), 1u);
    auto ice = std::dynamic_pointer_cast<pf::Armature>(s->bingItem[1]);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->getName(), "Bingdong");
    auto panel = s->getItem(1);
    EXPECT_DOUBLE_EQ(ice->getPositionX(), panel->x());
    EXPECT_DOUBLE_EQ(ice->getPositionY(), 730 - panel->y());
    step(2);
    EXPECT_TRUE(ice->isVisible());  // it stays past its animation
    s->getItemAnimaBing(1, true);
    EXPECT_FALSE(ice->isVisible());
    s->getItemAnimaBing(1, true);  // nothing to stop
    // The pool hands the same armature to the next frozen unit.
    s->getItemAnimaBing(2, false);
    EXPECT_EQ(s->bingItem[2], ice);
    EXPECT_TRUE(ice->isVisible());
}

// An armature effect placed on the caster's own panel that hides when it has played.
class BatScreenPanelEffect : public BatScreenEnv {
    std::string moreSql() const override {
        return "INSERT INTO animaEffct_D (key, ntype, name, startType, scale, OnlyOne) VALUES"
               " (99001, 1, 'Bingdong', 1, 0, 0);";
    }
};

TEST_F(BatScreenPanelEffect, AnArmatureOnTheCasterPanelSitsAtItsCornerAndGoesBackWhenPlayed) {
    open(1, 1, false);
    auto s = screen();
    auto arm = std::dynamic_pointer_cast<pf::Armature>(wnd().showSkillEffctItemObj(1, 1001, 99001));
    ASSERT_NE(arm, nullptr);
    EXPECT_DOUBLE_EQ(arm->getPositionX(), 88);
    EXPECT_DOUBLE_EQ(arm->getPositionY(), 117);
    EXPECT_DOUBLE_EQ(arm->getScaleX(), 1);  // no scale given
    step(1);
    EXPECT_FALSE(arm->isVisible());
    // Played out, it is the one the pool gives next.
    EXPECT_EQ(wnd().showSkillEffctItemObj(1, 1001, 99001), arm);
    // A hidden caster panel shows nothing.
    s->getItem(2)->setVisible(false);
    EXPECT_EQ(wnd().showSkillEffctItemObj(2, 1001, 99001), nullptr);
}

// Played out on one hero's panel, the pooled armature moves to the next caster's panel.
TEST_F(BatScreenPanelEffect, APooledArmatureMovesToTheNextCastersPanel) {
    open(1, 1, false);
    auto s = screen();
    auto arm = std::dynamic_pointer_cast<pf::Armature>(wnd().showSkillEffctItemObj(1, 1001, 99001));
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getParent(), s->getItem(1)->node().get());
    step(1);
    ASSERT_EQ(wnd().showSkillEffctItemObj(2, 1001, 99001), arm);
    EXPECT_EQ(arm->getParent(), s->getItem(2)->node().get());
    EXPECT_TRUE(arm->isVisible());
}

TEST_F(BatScreen, AFieldWideEffectCoversTheSideConfusionTurnedTheSkillOn) {
    open(1, 1, false);
    auto* engine = dynamic_cast<batSkillEngine*>(&g_batRoleSkillContorl->hooks());
    ASSERT_NE(engine, nullptr);
    const struct {
        int caster;
        bool turned;
        double x;
    } cases[] = {{1, false, 400}, {1, true, 100}, {1001, false, 100}, {1001, true, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.caster) + (c.turned ? " turned" : ""));
        engine->staut1003 = c.turned;
        auto clip = wnd().showSkillEffctItemObj(c.caster, c.caster == 1 ? 1001 : 1, 10071);
        ASSERT_NE(clip, nullptr);
        EXPECT_DOUBLE_EQ(clip->getPositionX(), c.x);
        step(1);  // played out and back in its pool
    }
    engine->staut1003 = false;
}

TEST_F(BatScreen, TheSpeedButtonWorksDuringTheReplay) {
    pf::settings().setInt("batSpeed", 0);
    seedSeconds = 1700000000;
    open(1, 1);
    step(3);
    ASSERT_FALSE(g_batContorl->sendMsg);
    ASSERT_TRUE(g_batContorl->batTrun.has_value());
    // A tap through the hit testing: nothing the replay shows covers the button.
    ASSERT_TRUE(pf::ui::click(at("touchSpeed")));
    EXPECT_NEAR(pf::director().getTimeScale(), 1.4, 1e-9);
    EXPECT_EQ(pf::settings().getInt("batSpeed", -1), 1);
    EXPECT_EQ(pageOf("", "c3"), 1);
    const int frames = pumpScreen();
    ASSERT_TRUE(g_batContorl->sendMsg);
    EXPECT_GT(frames, 0);
    EXPECT_NEAR(pf::director().getTimeScale(), 1.4, 1e-9);
}

TEST_F(BatScreen, AWholeFightEndsOnTheScreen) {
    seedSeconds = 1700000000;
    open(1, 1);
    pumpScreen();
    ASSERT_TRUE(g_batContorl->sendMsg);
    // A lost fight shows the defeat page a second after the end; a won one waits for the
    // server's answer.
    const auto types = sentTypes();
    const bool lost = std::find(types.begin(), types.end(), 3001) == types.end();
    EXPECT_EQ(pageOf("", "c1"), lost ? 1 : 0);
    EXPECT_FALSE(shownLog().empty());
}

}  // namespace

namespace {

// Buffs with a resistance column, and a monster whose skill 19 makes it immune.
class BatScreenBuffLog : public BatScreenEnv {
  protected:
    std::string moreSql() const override {
        return "ALTER TABLE roleSkill_D ADD COLUMN bDikang INTEGER;"
               "UPDATE roleSkill_D SET bDikang = 1 WHERE key = 1001;"
               "INSERT INTO enemySkill_D (key, name, skillType, statuaType) VALUES (19, '免疫', 2, 0);"
               "INSERT INTO enemy_D (key, name, skillID) VALUES (1019, '石像', 19);";
    }
};

// Log lines of a buff received, resisted and ignored name the unit and the buff.
TEST_F(BatScreenBuffLog, BuffLinesNameTheBuffTheResistanceAndTheImmunity) {
    open(1, 1, false);
    auto& engine = dynamic_cast<batSkillEngine&>(g_batRoleSkillContorl->hooks());
    auto put = [](int id, int64_t cfg, double resistance) {
        batRoleInfo r;
        r.id = id;
        r.setCfgID(cfg);
        r.att[batAtt::hp] = r.curHp = 100;
        r.att[batAtt::dikang] = resistance;
        g_batTbMsg->setBatInfo(r);
    };
    put(1, 90000001, 0);
    put(2, 90000002, 100);
    put(1001, 1019, 0);
    g_batTbMsg->cleanTbTextMSg();
    // 2005 cannot be resisted; 1001 can: resistance 100 always resists, skill 19 ignores it.
    engine.toBojBuf(*g_batRoleSkillContorl, 1, 2005, 1.0, 2);
    engine.toBojBuf(*g_batRoleSkillContorl, 2, 1001, 1.0, 2);
    engine.toBojBuf(*g_batRoleSkillContorl, 1001, 1001, 1.0, 2);
    const auto& log = g_batTbMsg->getTbTextMSg();
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.end()),
              (std::vector<std::string>{"剑士[狂暴]", "法师抵抗", "石像免疫"}));
}

}  // namespace

namespace {

// The read-outs with the shared tile filler and the equipment store loaded.
class BatScreenReadOuts : public BatScreenEnv {
  protected:
    // A floor whose first monster has an ordinary id (below 1000).
    std::string moreSql() const override {
        return "INSERT INTO enemy_D (key, name, icon) VALUES (999, '小鬼', 'imp');"
               "INSERT INTO map_D (key, name, cengNum, enemyID1) VALUES (94, 'imps', 5, '999_1005');";
    }
    void SetUp() override {
        BatScreenEnv::SetUp();
        if (HasFatalFailure()) return;
        for (const char* m : {"app.control.gNodeConTrol", "app.gData.tbMsg.zbMsg"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        uiLink().itemNameQuality = [](double id) {
            return std::make_pair("N" + std::to_string(static_cast<int64_t>(id)), 3);
        };
    }
    void TearDown() override {
        uiLink().itemNameQuality = nullptr;
        BatScreenEnv::TearDown();
    }
    std::string iconOf(const std::string& path) const { return at(path) ? at(path)->icon() : "?"; }
};

TEST_F(BatScreenReadOuts, PanelsTitleCountsAndDescriptionComeFromTheRunAndTheShapedNames) {
    lineup(90000001, 0, -1);
    Value runHeroes = Value::table();
    runHeroes.set(Value(90000001), Value::object({{"id", 90000001}, {"zzID", 2}, {"zzID2", 3}}));
    runRecord(Value::object({{"tbBatHeroInfo", runHeroes}, {"clNum", Value::array({Value(4), Value(0), Value(7)})}}));
    onlyPet(90000001, 88000025);
    heroes->pets[501].set(Value("isBianyi"), Value(1));
    heroes->pets[501].set(Value("starLev"), Value(2));
    open(1, 1, false);
    // The class-change name page: 7 with both class changes.
    EXPECT_EQ(pageOf("heroPanle1/textNamezz", "c1"), 7);
    // Head tiles: the hero, an empty slot, a locked slot; the tile's own bar hidden.
    EXPECT_EQ(pageOf("heroItem1/item/headItem", "c1"), 1);
    EXPECT_EQ(pageOf("heroItem2/item/headItem", "c1"), 3);
    EXPECT_EQ(pageOf("heroItem3/item/headItem", "c1"), 0);
    EXPECT_FALSE(at("heroItem1/item/hpBar")->visible());
    EXPECT_EQ(iconOf("mapBg"), "ui://b_batSence/bg_forest");
    EXPECT_EQ(at("textGoods1")->text(), "4");
    EXPECT_EQ(at("textGoods2")->text(), "0");
    EXPECT_EQ(at("textGoods3")->text(), "7");
    EXPECT_EQ(iconOf("enemyIcon"), "ui://z_BossAnima/wolf");  // 1001: an id of 1000 or more
    // The pet of slot 1: mutated, two stars.
    EXPECT_TRUE(at("petItem11/textBianyi")->visible());
    EXPECT_EQ(iconOf("petItem11/iconStarPet"), "ui://p_plist/Icon_StarLevel2");
    screen()->setPetPanleDrop(501);
    EXPECT_TRUE(at("petPanle/textBianyi")->visible());
    heroes->pets[501].set(Value("isBianyi"), Value(0));
    screen()->setPetPanleDrop(501);
    EXPECT_FALSE(at("petPanle/textBianyi")->visible());
}

TEST_F(BatScreenReadOuts, TheDescriptionTakesTheOrdinaryOrTheBossIconByTheMonsterId) {
    open(94, 1, false);
    EXPECT_EQ(iconOf("enemyIcon"), "ui://z_EnemyAnima/imp");
    EXPECT_FALSE(at("iconBoss")->visible());
    screen()->showBossMsgDecIndex(2);
    EXPECT_EQ(iconOf("enemyIcon"), "ui://z_BossAnima/forestKing");
    EXPECT_TRUE(at("iconBoss")->visible());
}

// Victory tiles through the shared filler; an equipment drop is named from its record's
// configuration id and gets no tip without a record.
TEST_F(BatScreenReadOuts, EquipmentDropsAreNamedFromTheirRecord) {
    open(1, 1, false);
    g_zbMsg->setEuqTbMsg(Value::object({{"id", 77}, {"cfgID", 61000005}}));
    Value drops = Value::table();
    drops.push(Value::object({{"id", 180000077}, {"addNumber", -1}}));
    drops.push(Value::object({{"id", 180000078}, {"addNumber", -1}}));
    drops.push(Value::object({{"id", 12000001}, {"addNumber", 3}}));
    g_fubenMsg->setfubenDropTbMsg(drops);
    g_batTbMsg->cleanTbTextMSg();
    wnd().setEndWnd(1);
    const auto& log = g_batTbMsg->getTbTextMSg();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1], "获得：N61000005");
    EXPECT_EQ(log[3], "获得：N12000001x3");
    for (const char* tile : {"endPanle/item0", "endPanle/item1", "endPanle/item2"}) EXPECT_TRUE(at(tile)->visible()) << tile;
    EXPECT_FALSE(at("endPanle/item3")->visible());
    EXPECT_EQ(screen()->showmsgListTS(), (std::vector<std::string>{"获得：N61000005", "获得：N12000001x3"}));
}

}  // namespace

namespace {

// A monster whose active skill heals its own side, and a turning projectile of kind 2.
class BatScreenHealAndThrow : public BatScreenEnv {
  protected:
    std::string moreSql() const override {
        return "INSERT INTO enemySkill_D (key, name, skillType, statuaType, value, attckObjType, attckNum)"
               " VALUES (30, '回春', 1, 0, 50, 3, 3);"
               "UPDATE enemy_D SET skillID = 30 WHERE key = 1001;"
               "INSERT INTO animaEffct_D VALUES (10090, 2, 'eff_petBall', 0, 0, 0, 1, 0, 1, 't0', 0, 0);";
    }
};

// The strike of a monster's heal keeps its healing flag: its own side gets no hurt animation.
TEST_F(BatScreenHealAndThrow, AMonsterHealSparesItsOwnSideTheHurtAnimation) {
    pf::settings().setInt("batSpeed", 0);
    open(1, 1, false);
    step(1.1);  // the intro; the simulation builds the records and waits for its answer
    ASSERT_NE(g_batTbMsg->getBatInfo(1001), nullptr);
    g_batContorl->beAttackMsg = {1002};
    auto hurt = screen()->getItem(1002)->getTransition("t0");
    ASSERT_NE(hurt, nullptr);
    Calls c;
    bool played = false;
    screen()->getItemAnimaAttackMove1(1001, c.hit(), c.end(), 0, 2, false);
    for (int i = 0; i < 200; ++i) {
        pf::director().step(0.01);
        played = played || hurt->playing();
    }
    EXPECT_EQ(c.log, (std::vector<std::string>{"hit", "end"}));
    EXPECT_FALSE(played);
}

// A projectile with isRate turns by the negative of its flight's angle.
TEST_F(BatScreenHealAndThrow, AProjectileTurnsAlongItsFlight) {
    onlyPet(90000001, 88000025);
    open(1, 1, false);
    wnd().initItemPetSkillPool(10090);
    Calls c;
    wnd().showEffctItemPool(11, 1001, 10090, c.hit(), c.end());
    std::shared_ptr<pf::ui::Widget> ball;
    for (const auto& s : g_itemPoolContorl->pool("eff_petBall")->slots)
        if (s.status == 1) ball = s.item.lock();
    ASSERT_NE(ball, nullptr);
    const auto a = screen()->getItem(11)->node()->convertToWorldSpace(pf::Vec2{0, 0});
    const auto b = screen()->getItem(1001)->node()->convertToWorldSpace(pf::Vec2{0, 0});
    EXPECT_NEAR(ball->node()->getRotation(), -std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI, 1e-9);
    EXPECT_NE(ball->node()->getRotation(), 0);
    step(0.5);
    EXPECT_EQ(c.log, (std::vector<std::string>{"hit", "end"}));
}

// The program's end with the screen open in a fight: see the arena screen's test of the same.
TEST_F(BatScreen, TheProgramEndsCleanlyWithTheScreenOpen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            open(1, 1);
            step(2.0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
