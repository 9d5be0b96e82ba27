// Floating tips, the action library, component pools, music and sound, and animations.
#include "WndEnv.h"
#include "app/common/gAction.h"
#include "app/common/gArmature.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"

using namespace wndtest;

namespace {

// Measures from the node's position plus its content height, so both must be final when this is
// called. The tests compare the results with exact equality.
double yOf(const pf::NodePtr& tipNode) {
    // The tip's widget position: design y of its display node in the root.
    return pf::worldToUi(tipNode->convertToWorldSpace({0, tipNode->getContentSize().height})).y;
}

}  // namespace

class TipTest : public WndEnv {
  protected:
    // Shows a plain text tip through the action library and returns its display node. The result
    // is null when no tip was shown, either because its once key is still taken or because there
    // is no root object, so tests that expect a refusal compare with nullptr.
    pf::NodePtr text(const std::string& t = "提示", std::optional<int> colour = std::nullopt,
                     const TipOptions& o = {}) {
        return g_action->ts_hszz_antion(t, colour, Value(), Value(), o);
    }
};

// Slots lie 60 apart, so the first three tips stand at 460, 460 + 60 = 520 and 460 + 120 = 580. A
// slot is held for a time counted from its own tip, and the column starts at 460 again once no
// slot is held.
TEST_F(TipTest, SlotsStackAndStartAgainWhenReleased) {
    std::vector<double> ys;
    for (int i = 0; i < 3; ++i) ys.push_back(yOf(text()));
    EXPECT_EQ(ys, (std::vector<double>{460, 520, 580}));
    run(1.75, 0.05);
    EXPECT_EQ(yOf(text()), 640);  // the three still hold their slots
    // The first three tips are now 1.85 s old and past their hold, while the fourth is 0.1 s old
    // and keeps the column from starting over.
    run(0.1, 0.05);               // the first three have held (1.8 s): one slot remains
    // This brings the fourth tip to 0.1 + 1.8 = 1.9 s, just past the same hold.
    run(1.8, 0.05);               // and the fourth has released too
    EXPECT_EQ(yOf(text()), 460);
}

// No time runs between the calls, so no slot is released and the counter can only climb. The
// sixteenth tip stands at 460 + 15 * 60 = 1360, the last place in the column, and the seventeenth
// is back at 460.
TEST_F(TipTest, AnUnbrokenRunWrapsAfterTheLowestSlot) {
    std::vector<double> ys;
    for (int i = 0; i < 17; ++i) ys.push_back(yOf(text()));
    EXPECT_EQ(ys[15], 1360);
    EXPECT_EQ(ys[16], 460);
    // An equipment tip with stacking right after a wrap stands at -6.
    for (int i = 0; i < 14; ++i) text();  // 520 .. 1300
    // This tip takes the last place again, which sets up the wrap that the equipment tip on the
    // next line runs into.
    EXPECT_EQ(yOf(text()), 1360);
    // A stacked equipment tip at slot -2 stands at 520, as the next test shows. Slot -6 is four
    // steps lower, so 520 - 4 * 60 = 280.
    EXPECT_EQ(yOf(g_action->ts_hszz_antionEqu("剑", Value::table(), std::nullopt, true)), 280);
}

TEST_F(TipTest, KindsShareTheColumnWithTheirOwnStarts) {
    EXPECT_EQ(yOf(g_action->ts_hszz_antionEqu("剑", Value::table(), std::nullopt, true)), 520);
    // Three seconds outlast the hold, so the icon tip below starts from a released column and not
    // from the slot after the equipment tip.
    run(3, 0.1);
    EXPECT_EQ(yOf(g_action->ts_hszz_antionIcon("+5", std::nullopt, "ui://d_node/x")), 700);
    EXPECT_EQ(yOf(text()), 760);  // under the icon tip
    // Without stacking the equipment tip takes its slot and leaves the counters alone.
    EXPECT_EQ(yOf(g_action->ts_hszz_antionEqu("盾", Value::table(), 4)), 880);
    // The last text tip stood at 760, so 820 is the very next step. Had the unstacked equipment
    // tip at 880 moved the counter, this tip would stand further on.
    EXPECT_EQ(yOf(text()), 820);
}

// A once key blocks further tips with the same key until the running one has ended. The order of
// the steps matters here, since the pool counts below depend on which tips are still on screen.
TEST_F(TipTest, OnceKeysPoolGrowthColoursAndTheEnd) {
    TipOptions once;
    once.onlyOne = "lv";
    int ended = 0;
    // The callback holds a reference to a local, so a tip carrying it must end before the test
    // body returns. The run of 3 s further down sees to that for the second keyed tip.
    once.callBack = [&] { ++ended; };
    auto first = text("升级", std::nullopt, once);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text("升级", std::nullopt, once), nullptr);
    run(2.7, 0.05);
    EXPECT_EQ(ended, 0);
    // At 2.7 s the tip's slot is long released, but its key is not: the key lasts until the tip
    // ends, which is also when the callback runs.
    EXPECT_EQ(text("升级", std::nullopt, once), nullptr);
    run(0.2, 0.05);
    EXPECT_EQ(ended, 1);
    // The key is free again. This tip stays on screen and holds one pooled item during the loop
    // that follows.
    ASSERT_NE(text("升级", std::nullopt, once), nullptr);

    // Ten pooled items; the eleventh tip in one frame makes one more, for good.
    for (int i = 0; i < 10; ++i) text();
    // One item is held by the keyed tip and ten by the loop, so 1 + 10 = 11 are needed at once
    // from a pool of ten.
    EXPECT_EQ(g_itemPoolContorl->pool("tipsItem")->slots.size(), 11u);
    // Ends all eleven tips, so the next three find free items and the pool has no reason to grow.
    run(3, 0.1);
    for (int i = 0; i < 3; ++i) text();
    EXPECT_EQ(g_itemPoolContorl->pool("tipsItem")->slots.size(), 11u);

    // White by default; the icon tip keeps the design's colour without one.
    auto tip = text("x");
    // The newest tip is the last child of the root. The node comparison below confirms that this
    // is the item of the tip just shown before its looks are checked.
    auto item = root->getChildAt(root->numChildren() - 1)->asCom();
    EXPECT_EQ(item->node(), tip);
    EXPECT_EQ(item->getChild("title")->color(), "#FFFFFF");
    EXPECT_EQ(item->sortingOrder(), 2000);
    EXPECT_FALSE(item->touchable());
    text("y", 14);
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1)->asCom()->getChild("title")->color(),
              "#FF0000");
    g_action->ts_hszz_antionIcon("z", std::nullopt, "ui://d_node/x");
    auto icon = root->getChildAt(root->numChildren() - 1)->asCom();
    EXPECT_EQ(icon->getChild("title")->color(), "#FFE08A");
    EXPECT_EQ(icon->getChild("icon")->icon(), "ui://d_node/x");
    // An ended tip is hidden, back at its slot, free for the next one.
    run(3, 0.1);
    EXPECT_FALSE(item->visible());
}

// The missing root is noticed before anything is changed: the slot counter still reads -2 and the
// tip pool has not even been created.
TEST_F(TipTest, NoRootShowsNothing) {
    g_GameDataMgr.rootObj.reset();
    EXPECT_EQ(text(), nullptr);
    EXPECT_EQ(tipSlots().curAddCount, -2);
    EXPECT_EQ(g_itemPoolContorl->pool("tipsItem"), nullptr);
}

// ---- effects ----

class ActionTest : public WndEnv {};

// Steps the scene by hand to read the offset at single points of the shake, then restarts it half
// way.
TEST_F(ActionTest, ShakeAmplitudesAndARestartThatNeverCallsBack) {
    auto node = pf::Node::create();
    pf::director().getRunningScene()->addChild(node);
    int first = 0, second = 0;
    g_action->shakeAction(node, -5, [&] { ++first; });
    const double frames[] = {0.02, 0.02, 0.016, 0.016};
    // The values fit swings of -5, +4, -3.2 and +2.56, each 0.8 of the one before and in the
    // opposite direction: -5 + 4 = -1, -1 - 3.2 = -4.2, -4.2 + 2.56 = -1.64.
    const double ys[] = {-5, -1, -4.2, -1.64};
    for (int i = 0; i < 4; ++i) {
        pf::director().step(frames[i]);
        EXPECT_NEAR(node->getPositionY(), ys[i], 1e-9) << i;
    }
    // A hit during the shake restarts it; the first one's callback never runs.
    g_action->shakeAction(node, -5, [&] { ++second; });
    run(0.2, 0.01);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The restart came while the node stood at y -1.64. Ending at the origin shows that this
    // offset was not taken as the new resting place, so repeated hits do not make a node drift.
    EXPECT_EQ(node->getPosition(), pf::Vec2(0, 0));
}

// Runs the movement and fade effects one after another. Each part checks the end state and that
// the callback ran exactly as often as expected.
TEST_F(ActionTest, FlightDropBurstAndFadeIn) {
    auto node = pf::Node::create();
    pf::director().getRunningScene()->addChild(node);
    int flown = 0;
    g_action->moveByAction(
        node, pf::Vec2{10, 10}, {30, -20}, [&] { ++flown; }, true);
    EXPECT_NEAR(node->getRotation(), -33.690067525979785, 1e-9);               // tangent 20 / -30
    // Without a start position the flight begins where the node stands. No frame has run since the
    // first call put it at (10, 10), so it ends at (10 + 5, 10 + 5). Adding 10 instead of 1 tells
    // the two callbacks apart: a total of 11 would mean that the replaced one ran too.
    g_action->moveByAction(node, std::nullopt, {5, 5}, [&] { flown += 10; });  // replaces it
    run(0.5, 0.05);
    EXPECT_EQ(flown, 10);
    EXPECT_EQ(node->getPosition(), pf::Vec2(15, 15));

    // Each row gives a jump count, whether the coin stays visible at the end, and two times
    // between which the callback must come. A count of 0 takes longer than a count of 1, so it
    // does not mean a drop without jumps that ends sooner.
    struct Drop {
        int jumps;
        bool show;
        double before, after;
    } drops[] = {{1, false, 2.15, 2.25}, {0, true, 2.55, 2.65}};
    for (const auto& d : drops) {
        auto coin = pf::Node::create();
        pf::director().getRunningScene()->addChild(coin);
        int done = 0;
        g_action->dropAction(
            coin, std::nullopt, 50, std::nullopt, [&](const pf::NodePtr& n) { done += n == coin; },
            0.2, d.jumps, d.show);
        run(d.before, 0.05);
        EXPECT_EQ(done, 0) << d.jumps;
        run(d.after - d.before, 0.05);
        EXPECT_EQ(done, 1) << d.jumps;
        EXPECT_EQ(coin->isVisible(), d.show);
    }
    // Null nodes must be accepted by both effects; the test merely needs these calls to return.
    g_action->dropAction(nullptr);
    g_action->ActionScaleAndFade(nullptr, 2);

    auto fig = pf::Node::create();
    pf::director().getRunningScene()->addChild(fig);
    fig->setScale(2);
    int burst = 0;
    // The factor applies to the current scale, not to 1: 2 * 1.2 = 2.4. The node is left in the
    // scene at that scale with opacity 0, which is the state the fade-in below starts from.
    g_action->ActionScaleAndFade(fig, 1.2, [&](const pf::NodePtr&) { ++burst; });
    run(0.6, 0.05);
    EXPECT_EQ(burst, 1);
    EXPECT_NEAR(fig->getScale(), 2.4, 1e-9);
    EXPECT_EQ(fig->getOpacity(), 0);
    int faded = 0;
    g_action->ActionScaleAndFadeIn(
        fig, 1.5, [&](const pf::NodePtr&) { ++faded; }, 0.1);
    // Checked before any frame runs: the fade-in jumps at once to 2.4 * 1.5 = 3.6 and then shrinks
    // back to the 2.4 it found.
    EXPECT_NEAR(fig->getScale(), 3.6, 1e-9);
    run(0.2, 0.05);
    EXPECT_EQ(faded, 1);
    EXPECT_NEAR(fig->getScale(), 2.4, 1e-9);
    EXPECT_EQ(fig->getOpacity(), 255);
}

// The text mixes three-byte and one-byte UTF-8 characters, so cutting by bytes would show broken
// text on the first steps.
TEST_F(ActionTest, TypingShowsWholeCharactersAndEndsOneIntervalAfterTheLast) {
    pf::ui::PackageRegistry::instance().addPackage("d_node");
    auto tip = pf::ui::UIRoot::createObject("d_node", "tipsItem")->asCom();
    root->addChild(tip);
    auto title = tip->getChild("title");
    int ended = 0;
    showTextActionFGUI(title, "你好a", 0.05, [&] { ++ended; });
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        pf::director().step(0.05);
        seen.push_back(title->text());
    }
    // Three characters take three intervals. The fourth changes nothing on screen and is the one
    // after which the callback has run.
    EXPECT_EQ(seen, (std::vector<std::string>{"你", "你好", "你好a", "你好a"}));
    EXPECT_EQ(ended, 1);
    // With no characters to show, the rule of one interval after the last still holds, so the
    // callback comes after a single step and not during the call.
    showTextActionFGUI(title, "", 0.05, [&] { ++ended; });
    pf::director().step(0.05);
    EXPECT_EQ(ended, 2);
}

// ---- pools ----

class PoolTest : public WndEnv {};

// Items of a template pool live as children of the effect layer, so the layer is made first and
// its child count follows the size of the pool.
TEST_F(PoolTest, TemplatePoolsGrowOnDemandAndReuse) {
    auto& pools = *g_itemPoolContorl;
    pools.initItemPoolParentD();
    ASSERT_NE(pools.effParent(), nullptr);
    pools.initItemPool("hurt", 5, "d_node", "tipsItem");
    EXPECT_EQ(pools.effParent()->numChildren(), 5);
    // Compares widgets by address: six different addresses mean that no item was handed out twice
    // while in use.
    std::set<pf::ui::Widget*> taken;
    std::vector<PoolWidget> items;
    for (int i = 0; i < 6; ++i) items.push_back(pools.getItemPool("hurt"));
    for (auto& it : items) taken.insert(it.get());
    EXPECT_EQ(taken.size(), 6u);
    EXPECT_EQ(pools.effParent()->numChildren(), 6);
    for (auto& it : items) pools.returnItemPool("hurt", it);
    pools.returnItemPool("hurt", items[0]);  // twice: recorded free once
    // If the double return had freed the same item twice, it would be handed out twice here and
    // this set would be smaller than the first.
    std::set<pf::ui::Widget*> again;
    for (int i = 0; i < 6; ++i) again.insert(pools.getItemPool("hurt").get());
    EXPECT_EQ(again, taken);
    EXPECT_NE(pools.getItemPool("hurt"), nullptr);  // a seventh is made
    EXPECT_EQ(pools.pool("hurt")->slots.size(), 7u);

    pools.initItemPool("hurt", 7, "d_node", "tipsItem", true);  // re-initialise hides them
    // A slot holds a weak reference, so the pool does not keep its items alive; their parent layer
    // does. That is why lock() can be used here without a null check.
    for (const auto& s : pools.pool("hurt")->slots) EXPECT_FALSE(s.item.lock()->visible());
    // The count is a target size and not a number to add: the pool goes from 7 to 9, not to 16.
    pools.initItemPool("hurt", 9, "d_node", "tipsItem");
    EXPECT_EQ(pools.pool("hurt")->slots.size(), 9u);

    // Forgetting keeps the root pools only; a forgotten pool has no template.
    pools.initItemPoolRootObj("tipsItem", 2, "d_node", "tipsItem");
    pools.cleanEffAnima();
    EXPECT_NE(pools.pool("tipsItem"), nullptr);
    EXPECT_EQ(pools.getItemPool("hurt"), nullptr);
}

// These pools are keyed by item name and window name, and make an item by calling the factory when
// none is free.
TEST_F(PoolTest, FactoryPoolsAndWindowPoolsHoldNoDeadItems) {
    auto& pools = *g_itemPoolContorl;
    g_WndMgr->openWnd("MainScene");
    g_WndMgr->openWnd("b_mail");
    auto view = g_WndMgr->getWnd("b_mail")->rootLayout;
    int made = 0;
    // Captures the view by reference, so after the window switch below the same factory adds its
    // widgets to the new window's view.
    auto factory = [&]() -> PoolWidget {
        ++made;
        auto w = pf::ui::UIRoot::createObject("d_node", "tipsItem");
        view->addChild(w);
        return w;
    };
    auto a = pools.initItemCom("marker", "b_mail", factory);
    pools.returnItemCom("marker", "b_mail", a);
    EXPECT_EQ(pools.initItemCom("marker", "b_mail", factory), a);
    EXPECT_EQ(made, 1);
    pools.returnItemCom("marker", "b_mail", a);
    pools.returnItemCom("marker", "b_zsPanle", a);  // a window without pools: nothing
    // Gives up the test's own reference, so that holding it here does not keep the old item alive
    // past its window.
    a.reset();
    g_WndMgr->openWnd("b_zsPanle");  // drops b_mail and its view
    view = g_WndMgr->getWnd("b_zsPanle")->rootLayout;
    auto b = pools.initItemCom("marker", "b_mail", factory);
    EXPECT_EQ(made, 2);  // the dropped window's item is not handed out
    EXPECT_EQ(b->parent(), view.get());

    auto node = pools.getEffAnimaNode("fly", [] { return pf::Node::create(); });
    EXPECT_EQ(node->getTag(), 1);
    pools.returnEffAnimaNode("fly", node);
    EXPECT_FALSE(node->isVisible());
    // A null factory is fine here because the returned node is free and gets reused, so nothing
    // has to be made.
    EXPECT_EQ(pools.getEffAnimaNode("fly", nullptr), node);
    // A factory that makes nothing leads to a null result, which callers have to expect.
    EXPECT_EQ(pools.getEffAnima("none", [] { return PoolWidget(); }), nullptr);
}

// A higher root index is drawn in front. The layer is created before the hub window and so starts
// behind it, until addEffParent moves it up.
TEST_F(PoolTest, TheEffectLayerComesToTheFront) {
    auto& pools = *g_itemPoolContorl;
    pools.initItemPoolParentD();
    g_WndMgr->openWnd("MainScene");
    auto hub = g_WndMgr->getWnd("MainScene")->rootLayout;
    EXPECT_LT(rootIndex(pools.effParent()), rootIndex(hub));
    pools.addEffParent();
    EXPECT_GT(rootIndex(pools.effParent()), rootIndex(hub));
    pools.hitPanle();
    EXPECT_FALSE(pools.effParent()->visible());
    pools.showPanle();
    EXPECT_TRUE(pools.effParent()->visible());
}

// ---- music and sound ----

class MusicTest : public WndEnv {
  protected:
    // Turns the audio history into short strings in playing order, so a test can compare a whole
    // sequence at once. A stop carries no path.
    std::vector<std::string> music() const {
        std::vector<std::string> out;
        for (const auto& r : pf::Audio::instance().history())
            out.push_back(r.kind == pf::AudioRecord::Kind::MusicPlay   ? "play " + r.path
                          : r.kind == pf::AudioRecord::Kind::MusicStop ? "stop"
                                                                       : "effect " + r.path);
        return out;
    }
};

// Requests are compared with the current path: the same track is left alone, while another one
// stops the old before it starts. The seven expected-looking calls are therefore judged by the
// history they leave, not by a return value.
TEST_F(MusicTest, TracksSwitchesAndEffects) {
    auto& m = *g_gameMusic;
    m.playMusic(1);
    m.playMusic(1);              // same track goes on
    m.playMusic(3);              // one track at a time
    m.playMusic(999);            // no row: logged, music goes on
    m.playMusic(3, true, true);  // reload restarts
    EXPECT_EQ(music(), (std::vector<std::string>{"play music/music/main_theme.mp3", "stop",
                                                 "play music/music/battle.mp3", "stop",
                                                 "play music/music/battle.mp3"}));
    pf::Audio::instance().clearHistory();
    m.setBCanPlayMusic(false);
    // Refused while music is off, and the current path stays at track 3. Otherwise the plain
    // playMusic(3) below would count as a change of track and start playing.
    m.playMusic(1);
    m.setBCanPlayMusic(true);
    EXPECT_FALSE(pf::Audio::instance().isMusicPlaying());
    m.playMusic(3);  // still the current path: needs the reload flag
    EXPECT_FALSE(pf::Audio::instance().isMusicPlaying());
    m.playMusic(3, true, true);
    EXPECT_TRUE(pf::Audio::instance().isMusicPlaying());
    EXPECT_EQ(m.getCurMusicName(), "music/music/battle.mp3");

    pf::Audio::instance().clearHistory();
    m.playEffect();  // row 1 from "music/"
    m.playEffect(28);
    // The given name replaces the file name of the row but keeps its folder, which gives
    // music/own.mp3.
    m.playEffect(28, "own.mp3");
    m.playEffect(999);
    m.setBCanPlayEffect(false);
    // Refused by the switch, as the call before it was for lack of a row, so five calls leave
    // three effects.
    m.playEffect(28);
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/main_theme.mp3", "music/click.mp3",
                                                   "music/own.mp3"}));
    // The fallback passed here is true, so false can only come from a stored value: the switch is
    // saved in the settings.
    EXPECT_FALSE(pf::settings().getBool("bCanPlayEffect", true));
}

TEST_F(MusicTest, AndroidPlaysTheTrackAsALoopingSoundAndStopsItByHandle) {
    // The platform is set before the shell is reloaded, so the reloaded code sees it.
    g_Cfg.Platform = kTargetAndroid;
    reloadShell();
    g_gameMusic->playMusic(1);
    auto loops = pf::Audio::instance().playingLoops();
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(pf::Audio::instance().history().back().volume, 0.3);
    reloadShell();  // a reload still stops the track that plays
    g_gameMusic->playMusic(3);
    // One loop and not two shows that the handle of the first track outlived the reload; with the
    // handle lost, the old loop would play on under the new one.
    loops = pf::Audio::instance().playingLoops();
    ASSERT_EQ(loops.size(), 1u);
    g_gameMusic->stopMusic();
    EXPECT_TRUE(pf::Audio::instance().playingLoops().empty());
}

// ---- animations ----

class ArmatureTest : public WndEnv {
  protected:
    // The base set-up comes first because it provides the root that the holder is added to, and
    // the package must be loaded before an object can be created from it.
    void SetUp() override {
        WndEnv::SetUp();
        pf::fileUtils().setSearchPaths(
            {std::string(GAME_SOURCE_DIR) + "/res/anim/", std::string(GAME_BINARY_DIR) + "/"});
        pf::ui::PackageRegistry::instance().addPackage("d_node");
        holder = pf::ui::UIRoot::createObject("d_node", "tipsItem")->asCom();
        root->addChild(holder);
    }
    std::shared_ptr<pf::ui::Component> holder;
};

TEST_F(ArmatureTest, CompletionRules) {
    const auto& parent = holder->node();
    // The holder's node may have children of its own, so the test counts from this number and not
    // from zero.
    const size_t before = parent->getChildrenCount();
    int completed = 0;
    ArmatureArgs once;
    once.complete = [&](pf::Armature*, pf::MovementEventType, const std::string&) { ++completed; };
    auto a1 = g_gArmature->showArmature("FuncShowExplode", holder, once);
    // By default a second call makes a second armature, even with the same name and parent. Each
    // one completes by itself and is then removed.
    auto a2 = g_gArmature->showArmature("FuncShowExplode", holder, once);
    ASSERT_NE(a1, nullptr);
    EXPECT_NE(a1, a2);
    EXPECT_EQ(parent->getChildrenCount(), before + 2);
    EXPECT_EQ(a1->getAnchorPoint(), pf::Vec2(0.5, 0.5));
    run(0.7, 0.05);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(parent->getChildByName("FuncShowExplode"), nullptr);

    ArmatureArgs kept = once;
    // With this setting an armature is hidden at its end and stays with its parent, and the next
    // call for it gets the same one back.
    kept.bStain = ArmatureStain::True;
    auto k1 = g_gArmature->showArmature("FuncShowExplode", holder, kept);
    k1->setPosition(40, 40);
    kept.pos = {5, 5};
    auto k2 = g_gArmature->showArmature("FuncShowExplode", holder, kept);
    EXPECT_EQ(k1, k2);
    EXPECT_EQ(k2->getPosition(), pf::Vec2(40, 40));  // a reused one keeps its place
    run(0.7, 0.05);
    EXPECT_FALSE(k2->isVisible());
    EXPECT_EQ(k2->getParent(), parent.get());

    ArmatureArgs one;
    // Shows the armature without playing it, so it stands still and visible.
    one.bStain = ArmatureStain::One;
    auto o = g_gArmature->showArmature("FuncShowExplode", holder, one);
    EXPECT_TRUE(o->isVisible());
    EXPECT_FALSE(o->getAnimation()->isPlaying());

    ArmatureArgs looping;
    looping.loop = 1;
    auto l = g_gArmature->showOtherArmature("FuncShowExplode", parent, looping, "animation/");
    // Well over twice the 0.7 s in which the one-shot armatures above finished and were removed.
    run(2, 0.05);
    EXPECT_EQ(l->getParent(), parent.get());  // a looping one is never removed
    EXPECT_EQ(l->getLocalZOrder(), 1000);
}

// The third argument names the armature within its parent, and a later call with that name finds
// it again unless the last argument forces a new one.
TEST_F(ArmatureTest, ByNumsReusesUnlessForcedAndParticlesAreReplaced) {
    auto node = pf::Node::create();
    pf::director().getRunningScene()->addChild(node);
    ArmatureArgs hidden;
    // Index -1 prepares the armature without showing or playing it; the next call with default
    // arguments reuses it and starts it.
    hidden.index = -1;
    auto a = g_gArmature->showArmatureByNums("FuncShowExplode", node, "fx", hidden);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    auto b = g_gArmature->showArmatureByNums("FuncShowExplode", node, "fx");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b->getAnimation()->isPlaying());
    auto c = g_gArmature->showArmatureByNums("FuncShowExplode", node, "fx", {}, true);
    EXPECT_NE(c, b);
    EXPECT_EQ(node->getChildrenCount(), 2u);
    EXPECT_EQ(g_gArmature->tbArmaturePath().size(), 2u);
    g_gArmature->closeArmature("fx", node);
    // Two armatures shared the name, and closing it once took away one of them. The one left over
    // counts in the check after the particles.
    EXPECT_EQ(node->getChildrenCount(), 1u);

    auto p = g_gArmature->showParticle("sparks", node, 100, {1, 2}, 1, false, false, true);
    ASSERT_NE(p.first, nullptr);
    g_gArmature->showParticle("sparks", node, 100, {1, 2}, 1, false, false, true);
    // One remaining armature plus one particle system makes two; without the replacement there
    // would be three.
    EXPECT_EQ(node->getChildrenCount(), 2u);  // replaced, not added
    auto batch = g_gArmature->showParticle("sparks", node, 7, {3, 4}, 2, true, true);
    ASSERT_NE(batch.second, nullptr);
    EXPECT_EQ(batch.second->getName(), "BatchNode");
    EXPECT_TRUE(batch.first->isEndless());
    // An unknown particle name gives a null first member, so callers must check it before use.
    EXPECT_EQ(g_gArmature->showParticle("nothing", node).first, nullptr);
}
