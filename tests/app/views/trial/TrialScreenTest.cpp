// The trial battle screen and its display bridge: the speed steps, the ranking, the floor's
// enemy attributes, a whole fight to its end panel (also covered, also twice), the
// animations' callbacks, the offsets in turn, coins, the end delay and the close.
#include <cstdlib>

#include "TrialScreenEnv.h"

#include "platform/engine/Random.h"

namespace {

class TrialScreen : public TrialScreenEnv {};

// Whether a node stands below another.
bool under(const pf::NodePtr& n, const pf::NodePtr& top) {
    for (const pf::Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
        if (p == top.get()) return true;
    return false;
}

struct Calls {
    std::vector<std::string> log;
    std::function<void()> hit() {
        return [this] { log.push_back("hit"); };
    }
    std::function<void()> end() {
        return [this] { log.push_back("end"); };
    }
};

TEST_F(TrialScreen, TheSpeedStepsThreeZeroOneTwoThreeAndCloseGoesBackToOne) {
    open();
    EXPECT_EQ(pageOf("", "c3"), 3);
    EXPECT_NEAR(pf::director().getTimeScale(), 1.9, 1e-9);
    const struct {
        int step;
        double scale;
    } cycle[] = {{0, 1.0}, {1, 1.3}, {2, 1.6}, {3, 1.9}};
    for (const auto& c : cycle) {
        ASSERT_TRUE(pf::ui::click(at("touchSpeed")));
        EXPECT_EQ(pageOf("", "c3"), c.step);
        EXPECT_NEAR(pf::director().getTimeScale(), c.scale, 1e-9);
        EXPECT_EQ(pf::settings().getInt("batSpeed", -1), c.step);
        EXPECT_EQ(tips.back(), "游戏加速 +" + std::to_string(c.step));
    }
    // Closing: scale 1, the tallies emptied, the generator reseeded from the server clock.
    g_batTbMsgLY->addFbBatMsg(fbBatMsgKey::dpsMath, 1, 50);
    ASSERT_TRUE(pf::ui::click(at("btnCz")));
    EXPECT_EQ(screen(), nullptr);
    EXPECT_DOUBLE_EQ(pf::director().getTimeScale(), 1.0);
    EXPECT_DOUBLE_EQ(g_batTbMsgLY->mathFbBatMsgAll(fbBatMsgKey::dpsMath), 0);
    const int64_t next = pf::random(1, 1000000);
    pf::seed(static_cast<uint64_t>(g_getCursvTime()));
    EXPECT_EQ(next, pf::random(1, 1000000));
    // The abandoned fight sends nothing.
    step(20);
    EXPECT_TRUE(sent.empty());
}

TEST_F(TrialScreen, OpeningBuildsTheFloorsPanelsRankingAndEnemyAttributes) {
    open();
    auto s = screen();
    EXPECT_EQ(at("fubenName")->text(), "遗忘者试炼（1层）");
    EXPECT_EQ(s->heroMovieClip.size(), 3u);
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(at("enemyItem" + std::to_string(i))->visible()) << i;
    // Boss attributes unscaled, slots 9 and 10 unrounded; the minions' at 0.7.
    const auto boss = g_shilianMsg->mathEnemyAtt(3);
    EXPECT_EQ(at("textAtt1")->text(), "生命：" + numberToText(std::ceil(boss[1])));
    EXPECT_EQ(at("textmyName1")->text().rfind("BOSS：", 0), 0u);
    ASSERT_TRUE(pf::ui::click(at("btnBoss2")));
    const auto minion = g_shilianMsg->mathEnemyAtt(2);
    EXPECT_EQ(at("textAtt1")->text(), "生命：" + numberToText(std::ceil(minion[1])));
    EXPECT_EQ(at("textAtt9")->text(), "真伤：" + numberToText(minion[9]));
    EXPECT_EQ(at("textmyName1")->text().rfind("小怪：", 0), 0u);
    // The threat ranking: three heroes, the fourth line hidden.
    EXPECT_EQ(pageOf("", "c5"), 0);
    EXPECT_TRUE(at("textRankN3")->visible());
    EXPECT_FALSE(at("textRankN4")->visible());
    EXPECT_EQ(at("textRankN1")->text().substr(0, 2), "1.");
}

TEST_F(TrialScreen, TheRankingFollowsThreatOrDamageByItsPage) {
    lineup(90000001, 90000002, -1);
    open();
    g_batTbMsgLY->setFbBatMsg(fbBatMsgKey::dpsMath, 2, 900);
    g_batTbMsgLY->setFbBatMsg(fbBatMsgKey::dpsMath, 1, 100);
    ASSERT_TRUE(pf::ui::click(at("btnRank1")));
    EXPECT_EQ(pageOf("", "c5"), 1);
    EXPECT_EQ(at("textRankN1")->text(), "1." + screen()->nickName[2]);
    EXPECT_EQ(at("textRank1")->text(), "：900");
    EXPECT_EQ(at("textRank2")->text(), "：100");
    EXPECT_FALSE(at("textRankN3")->visible());
    // A change of the threat page does not rewrite the damage page.
    g_batTbMsgLY->setFbBatMsg(fbBatMsgKey::dpsMath, 1, 5000);
    wnd().changeTextRank(0);
    EXPECT_EQ(at("textRank1")->text(), "：900");
    wnd().changeTextRank(1);
    EXPECT_EQ(at("textRank1")->text(), "：5000");
}

TEST_F(TrialScreen, AFloorFightPlaysToItsEndPanelOnceAndReportsOnce) {
    open();
    ASSERT_TRUE(fightToEnd());
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].nType == 1 || sent[0].nType == 3);
    EXPECT_EQ(pageOf("", "c1"), 1);
    EXPECT_EQ(pageOf("endPanle", "c1"), sent[0].nType == 1 ? 0 : 1);
    EXPECT_EQ(wnd().endShown, 1);
    // Floor 1's boss takes 1 from every blow up to round 5 (its domain skill, kind 21).
    EXPECT_GT(g_batContorlLY->batTrun.value_or(0), 5);
    for (int i = 0; i <= 9; ++i) EXPECT_FALSE(at("endPanle/item" + std::to_string(i))->visible());
    step(10);
    EXPECT_EQ(sent.size(), 1u);
    // A clip and an armature of this window go back to their pools...
    ASSERT_NE(wnd().showSkillEffctItemObj(1, 1001, 10069), nullptr);
    ASSERT_NE(wnd().showSkillEffctItemObj(1, 1, 10012), nullptr);
    step(3);
    // ...the end panel's leave button closes the window; a second fight in a new window, as
    // the lobby opens it again, takes effects of the same names under its own layer.
    ASSERT_TRUE(pf::ui::click(at("endPanle/btnCz1")));
    EXPECT_EQ(screen(), nullptr);
    sent.clear();
    open();
    auto clip = wnd().showSkillEffctItemObj(1, 1001, 10069);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(under(clip, screen()->effectLayer()->node()));
    auto arm = wnd().showSkillEffctItemObj(1, 1, 10012);
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(under(arm, screen()->effectLayer()->node()));
    ASSERT_TRUE(fightToEnd());
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(TrialScreen, CoveredTheFightStillEndsAndReportsOnce) {
    open();
    step(1);
    g_WndMgr->showWnd("b_mail");  // another window on top: nothing of the fight is shown
    ASSERT_TRUE(fightToEnd());
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(wnd().endShown, 0);
    step(10);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(TrialScreen, AttackAndSkillRunOneHitBeforeTheirEndAndNothingAnimatesIsNextFrame) {
    pf::settings().setInt("batSpeed", 0);
    open();
    g_batContorlLY->stopENd();
    g_batContorlLY->batStatus = gameStatus::stop;
    auto s = screen();
    for (int kind : {1, 2}) {
        Calls c;
        s->getItemAnimaAttackMove1(1, c.hit(), c.end(), 1001, kind, false);
        step(3);
        EXPECT_EQ(c.log, (std::vector<std::string>{"hit", "end"})) << kind;
    }
    // Not on top: the request is not shown, and runs hit then end on the next frame.
    g_WndMgr->showWnd("b_mail");
    Calls covered;
    wnd().setRoleAnima(1, animaTypeText::Attack, covered.hit(), covered.end(), false, 1001);
    EXPECT_TRUE(covered.log.empty());
    pf::director().step(0.05);
    EXPECT_EQ(covered.log, (std::vector<std::string>{"hit", "end"}));
    // A pet projectile whose pool was never made: the same.
    Calls pet;
    wnd().showEffctItemPool(11, 1001, 999999, pet.hit(), pet.end());
    pf::director().step(0.05);
    EXPECT_EQ(pet.log, (std::vector<std::string>{"hit", "end"}));
}

// A pet projectile with nowhere to fly takes no item from its pool for good; its hit and end
// still come, on the next frame.
TEST_F(TrialScreen, AProjectileWithoutATargetLeavesItsPoolAsItWas) {
    open();
    g_batContorlLY->stopENd();
    g_batContorlLY->batStatus = gameStatus::stop;
    wnd().initItemPetSkillPool(10080);
    auto busy = [] {
        int n = 0;
        if (const ItemPool* p = g_itemPoolContorl->pool("eff_petBall"))
            for (const auto& slot : p->slots) n += slot.status == 1 ? 1 : 0;
        return n;
    };
    ASSERT_NE(g_itemPoolContorl->pool("eff_petBall"), nullptr);
    const int before = busy();
    Calls pet;
    wnd().showEffctItemPool(11, 0, 10080, pet.hit(), pet.end());
    EXPECT_EQ(busy(), before);
    EXPECT_TRUE(pet.log.empty());
    pf::director().step(0.05);
    EXPECT_EQ(pet.log, (std::vector<std::string>{"hit", "end"}));
}

TEST_F(TrialScreen, AStunsCompletionEndsTheHerosPendingAction) {
    pf::settings().setInt("batSpeed", 0);
    open();
    g_batContorlLY->stopENd();
    g_batContorlLY->batStatus = gameStatus::stop;
    auto s = screen();
    Calls c;
    s->getItemAnimaAttack(1, c.hit(), c.end(), 1001, false, false);
    s->getItemAnimaYun(1, false);  // the stun loop (1 s at half speed) replaces the attack
    step(2.2);
    EXPECT_EQ(c.log, std::vector<std::string>{"end"});
    step(3);
    EXPECT_EQ(c.log, std::vector<std::string>{"end"});
}

TEST_F(TrialScreen, FloatsAndCoinsTakeTheirOffsetsInTurnWithoutADraw) {
    open();
    g_batContorlLY->stopENd();
    g_batContorlLY->batStatus = gameStatus::stop;
    auto& b = wnd();
    const uint64_t draws = pf::randomDrawCount();
    const int floats = b.PosRationCOunt, coins = b.coimJumRanCOunt;
    for (int i = 0; i < 21; ++i) b.createHurtPiaozi(1001, Value("-5"), 0, false);
    EXPECT_EQ(b.PosRationCOunt, floats % 20 + 1);  // the 21st took the entry of the 1st again
    for (int i = 0; i < 7; ++i) b.dropCoin(1001, 3);
    EXPECT_EQ(b.coimJumRanCOunt, coins % 20 + 1);
    EXPECT_EQ(pf::randomDrawCount(), draws);
}

TEST_F(TrialScreen, DropCoinOneShowsNoCoinsAndNoCoinSoundButTheDeathSound) {
    open();
    g_batContorlLY->stopENd();
    g_batContorlLY->batStatus = gameStatus::stop;
    pf::settings().setInt("dropCoin", 1);
    auto& b = wnd();
    auto& audio = pf::Audio::instance();
    const int before = b.coimJumRanCOunt;
    audio.clearHistory();
    b.setRoleAnima(1002, animaTypeText::dead, {}, {}, false, 0);
    EXPECT_EQ(b.coimJumRanCOunt, before);
    EXPECT_FALSE(at("enemyItem2")->visible());
    EXPECT_EQ(audio.playedEffects(), std::vector<std::string>{"music/dead19.mp3"});
    // The key never stored: three coins, one coin sound, then the death sound.
    pf::settings().remove("dropCoin");
    audio.clearHistory();
    b.setRoleAnima(1004, animaTypeText::dead, {}, {}, false, 0);
    EXPECT_EQ(b.coimJumRanCOunt, before + 3);
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"music/coin78.mp3", "music/dead19.mp3"}));
}

TEST_F(TrialScreen, TwoEndCallsWithinASecondShowTheEndPanelOnceForTheSecond) {
    open();
    g_batContorlLY->stopENd();
    g_batContorlLY->batStatus = gameStatus::stop;
    pf::Audio::instance().clearHistory();
    wnd().showEndWnd(1);
    step(0.5);
    wnd().showEndWnd(2);
    step(2);
    EXPECT_EQ(wnd().endShown, 1);
    EXPECT_EQ(pageOf("endPanle", "c1"), 1);
    EXPECT_EQ(pf::Audio::instance().playedEffects(), std::vector<std::string>{"music/lose25.mp3"});
    // A draw shows nothing.
    wnd().showEndWnd(0);
    step(2);
    EXPECT_EQ(wnd().endShown, 1);
}

// The program's end with the screen open in a fight: see the arena screen's test of the same.
TEST_F(TrialScreen, TheProgramEndsCleanlyWithTheScreenOpen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            open();
            step(2.0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
