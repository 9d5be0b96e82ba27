// The expedition board and its hero list over the shipped package and the sample server's
// expedition answers (notices at the sample time 1766836800).
#include "DailyEnv.h"

namespace {

constexpr double kNow = 1766836800;

class ExpeditionScreen : public DailyEnv {
  protected:
    std::shared_ptr<B_RenwuSence> openBoard() {
        g_setCursvTime(kNow);
        auto w = open<B_RenwuSence>("B_RenwuSence");
        EXPECT_TRUE(w);
        if (!w) return w;
        EXPECT_EQ(pageOf(w->rootLayout, "c6"), 1);
        // The opening's answer runs its callback through tag 17.
        EXPECT_TRUE(pump([&] { return pageOf(w->rootLayout, "c6") == 0; }));
        return w;
    }
    std::shared_ptr<pf::ui::Component> item(const std::shared_ptr<B_RenwuSence>& w, int n) {
        return w->rootLayout->getChild("item" + std::to_string(n))->asCom();
    }
    std::shared_ptr<pf::ui::Component> heroRow(const std::shared_ptr<B_RenwuSence>& w, int64_t hero) {
        auto list = w->heroListPanle()->getChildAs<pf::ui::List>("heroList");
        for (int i = 0; i < list->numChildren(); ++i)
            if (list->getChildAt(i)->data().asInt() == hero) return list->getChildAt(i)->asCom();
        return nullptr;
    }
};

}  // namespace

TEST_F(ExpeditionScreen, BoardDetailTextsAndRewards) {
    auto w = openBoard();
    ASSERT_TRUE(w);
    auto root = w->rootLayout;
    EXPECT_EQ(w->curShowIndex(), 1);
    EXPECT_EQ(at(item(w, 1), "textName"), "山贼作乱");
    EXPECT_EQ(pageOf(item(w, 1), "c1"), 0);
    EXPECT_EQ(at(item(w, 1), "textTime"), "1小时0分");
    EXPECT_EQ(pageOf(item(w, 2), "c1"), 1);                  // 1800 of 7200 s gone
    EXPECT_EQ(at(item(w, 2), "textTime"), "1小时30分");
    EXPECT_EQ(pageOf(item(w, 3), "c1"), 2);                  // done
    EXPECT_EQ(at(item(w, 1), "textDec"),
              "我们希望雇佣2位[color=#336600]圣骑士[/color]职业的英雄,你是否愿意");
    EXPECT_EQ(at(item(w, 2), "textDec"),
              "我们希望雇佣1位主属性为[color=#336600]智慧[/color]的英雄,你是否愿意");
    EXPECT_EQ(at(item(w, 3), "textDec"),
              "我们希望雇佣[color=#336600]剑士|游侠[/color],你是否愿意");
    const std::string dec = at(root, "textDec");
    EXPECT_EQ(dec.front(), '"');
    EXPECT_EQ(dec.back(), '"');
    EXPECT_EQ(dec.rfind("\"山贼作乱山下的村庄被山贼骚扰我们希望雇佣2位", 0), 0u) << dec;
    // Rewards: the equipment reward takes the notice's quality; no third id hides nothing here.
    auto rewards = root->getChild("listView")->asCom();
    EXPECT_TRUE(shown(rewards, "item3"));
    EXPECT_EQ(at(rewards, "item2/textNum"), "数量：1");

    // Notice 3 shows its rewards hidden (its own entry of isShow is 2).
    ASSERT_TRUE(pf::ui::click(item(w, 3)));
    EXPECT_EQ(pageOf(root, "c1"), 2);
    EXPECT_EQ(pageOf(root, "c2"), 2);
    EXPECT_FALSE(shown(rewards, "item2"));
    EXPECT_EQ(at(rewards, "item1/textNum"), "");

    // Collect on page 2.
    ASSERT_TRUE(tap(root, "btnGet"));
    ASSERT_TRUE(waitSent("request_tanxianMsg", 2));
    EXPECT_EQ(sent("request_tanxianMsg")[1].get("nType"), Value(4));
    EXPECT_EQ(sent("request_tanxianMsg")[1].get("id"), Value(3));
}

TEST_F(ExpeditionScreen, RefreshIsFreeTwiceADay) {
    auto w = openBoard();
    ASSERT_TRUE(w);
    for (int done : {0, 1, 2, 3}) {
        setCounter(g_TaskStatisticsType.Daily_tanxianNum, done);
        ASSERT_TRUE(tap(w->rootLayout, "btnReloadBg"));
        EXPECT_EQ(dialogs.back(), done < 2 ? "是否花费0元宝刷新布告(每天2次免费)" : "是否花费20元宝刷新布告")
            << done;
    }
    // 20 diamonds held of 120: sent; then short.
    confirm();
    ASSERT_TRUE(waitSent("request_tanxianMsg", 2));
    EXPECT_EQ(sent("request_tanxianMsg")[1].get("nType"), Value(3));
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(19));
    confirm();
    EXPECT_TRUE(tipped("钻石不足"));
    pump([] { return false; }, 20);
    EXPECT_EQ(sent("request_tanxianMsg").size(), 2u);
}

TEST_F(ExpeditionScreen, PicksStaminaAndDispatch) {
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero1}, {"status", 0}, {"tiliValue", 24}}));
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero3}, {"status", 10}, {"tiliValue", 25}}));
    auto w = openBoard();
    ASSERT_TRUE(w);
    auto root = w->rootLayout;
    // Dispatch with nothing picked: a tip and no request.
    ASSERT_TRUE(tap(root, "btnGet"));
    EXPECT_TRUE(tipped("请先选择派出英雄"));
    // Notice 1 needs 2 heroes of job 1: slot 1 and 2 show "needed".
    EXPECT_EQ(pageOf(root->getChild("heroItem1")->asCom(), "c1"), 2);
    ASSERT_TRUE(tap(root, "heroItem1/heroItem"));
    ASSERT_TRUE(w->heroListPanle());
    EXPECT_EQ(pageOf(root, "c3"), 1);
    auto r1 = heroRow(w, kHero1), r3 = heroRow(w, kHero3), r2 = heroRow(w, kHero2);
    ASSERT_TRUE(r1 && r2 && r3);
    // Hero 1 fits at 24 stamina: refused. Hero 3 away on an expedition but fits at 25: picked.
    EXPECT_EQ(pageOf(r1, "c4"), 2);
    ASSERT_TRUE(tap(r1, "selectBtn"));
    EXPECT_TRUE(tipped("英雄体力不足，需要25点体力"));
    EXPECT_EQ(pageOf(r3, "c4"), 2);
    ASSERT_TRUE(tap(r3, "selectBtn"));
    EXPECT_EQ(at(r3, "selectBtn"), "1");
    // The bean button of a pickable row does not pick.
    ASSERT_TRUE(tap(r3, "btnXd2"));
    EXPECT_EQ(g_tanxianMsg->getTbSelectHeroMsg(), (std::vector<int64_t>{kHero3}));
    EXPECT_EQ(pageOf(r2, "c4"), 0);  // does not fit: no taps
    EXPECT_EQ(at(r2, "textState"), "");
    // The bean: none held.
    ASSERT_TRUE(tap(r1, "btnXd2"));
    EXPECT_TRUE(tipped("仙豆不足"));
    // Closing with "确定" redraws the slots with the pick.
    ASSERT_TRUE(tap(w->heroListPanle(), "closeBtnD"));
    run(0.3);
    EXPECT_FALSE(w->heroListPanle()->visible());
    EXPECT_EQ(w->heroTlBtn(1), kHero3);
    EXPECT_EQ(pageOf(root, "c4"), 1);
    ASSERT_TRUE(tap(root, "btnGet"));
    ASSERT_TRUE(waitSent("request_tanxianMsg", 2));
    const Value dispatch = sent("request_tanxianMsg")[1];
    EXPECT_EQ(dispatch.get("nType"), Value(1));
    EXPECT_EQ(dispatch.get("id"), Value(1));
    EXPECT_EQ(dispatch.get("tbMsg").get(1), Value(kHero3));
    // The answer redraws the notice: running, with the heroes sent shown from the notice.
    ASSERT_TRUE(pump([&] { return pageOf(root, "c2") == 1; }));
    EXPECT_TRUE(g_tanxianMsg->getTbSelectHeroMsg().empty());
    // The redraw shows the picks once, then drops them; the next shows the heroes sent.
    EXPECT_EQ(w->heroTlBtn(1), kHero3);
    ASSERT_TRUE(pf::ui::click(item(w, 1)));
    EXPECT_EQ(w->heroTlBtn(1), kHero1);
    EXPECT_EQ(pageOf(root->getChild("heroItem2")->asCom(), "c1"), 2);  // needed, none sent

    // Finish now costs by the time left.
    ASSERT_TRUE(tap(root, "btnGet"));
    EXPECT_NE(dialogs.back().find("元宝立刻完成探索"), std::string::npos);
}

TEST_F(ExpeditionScreen, ACountdownEndingOnTheShownNoticeFlipsItToCollect) {
    auto w = openBoard();
    ASSERT_TRUE(w);
    auto root = w->rootLayout;
    // Notice 2 ends in 5400 s; notice 1 (not taken) is shown, then a pick is made on 2.
    ASSERT_TRUE(pf::ui::click(item(w, 2)));
    EXPECT_EQ(pageOf(root, "c2"), 1);
    g_tanxianMsg->setTbSelectHeroMsg(kHero2, true);
    g_addCursvTime(5400);
    run(1.1);
    EXPECT_EQ(pageOf(item(w, 2), "c1"), 1);  // remaining exactly 0: not below it yet
    g_addCursvTime(1);
    run(1.1);
    EXPECT_EQ(pageOf(item(w, 2), "c1"), 2);
    EXPECT_EQ(pageOf(root, "c2"), 2);
    EXPECT_TRUE(g_tanxianMsg->getTbSelectHeroMsg().empty());
    EXPECT_FALSE(g_scheduleTime->isScheduleForever(item(w, 2)->getChild("textTime")->node()));

    // While notice 1 is shown, notice 2 of a fresh board runs out on its item alone.
    g_setCursvTime(kNow);
    tap(root, "closeBtn");
    ASSERT_FALSE(g_WndMgr->getWnd("B_RenwuSence"));
    w = openBoard();
    ASSERT_TRUE(w);
    root = w->rootLayout;
    g_tanxianMsg->setTbSelectHeroMsg(kHero2, true);
    g_addCursvTime(5401);
    run(1.1);
    EXPECT_EQ(pageOf(item(w, 2), "c1"), 2);
    EXPECT_EQ(pageOf(root, "c2"), 0);
    EXPECT_EQ(g_tanxianMsg->getTbSelectHeroMsg().size(), 1u);
}

TEST_F(ExpeditionScreen, StaminaRestoreAndBeans) {
    auto w = openBoard();
    ASSERT_TRUE(w);
    ASSERT_TRUE(tap(w->rootLayout, "btnReloadTl"));
    EXPECT_EQ(dialogs.back(), "是否花费50元宝恢复全部英雄体力");
    confirm();
    ASSERT_TRUE(waitSent("request_tanxianMsg", 2));
    EXPECT_EQ(sent("request_tanxianMsg")[1].get("nType"), Value(5));

    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 12000215}, {"number", 2}}));
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero1}, {"status", 0}, {"tiliValue", 100}}));
    ASSERT_TRUE(tap(w->rootLayout, "heroItem1/heroItem"));
    ASSERT_TRUE(tap(heroRow(w, kHero1), "btnXd2"));
    EXPECT_TRUE(tipped("英雄满体力"));
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero1}, {"status", 0}, {"tiliValue", 40}}));
    w->setListItemOne(kHero1);
    ASSERT_TRUE(tap(heroRow(w, kHero1), "btnXd2"));
    ASSERT_TRUE(waitSent("request_tanxianMsg", 3));
    EXPECT_EQ(sent("request_tanxianMsg")[2].get("nType"), Value(6));
    EXPECT_EQ(sent("request_tanxianMsg")[2].get("id"), Value(kHero1));
    ASSERT_TRUE(pump([&] { return heroStamina(kHero1) == 100; }));
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(heroRow(w, kHero1)->getChild("tlBar1"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->value(), 100);
}

TEST_F(ExpeditionScreen, HeroesNotOwnedShowTheirPrice) {
    // The starting hero counts as owned whatever its record says.
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero1}, {"status", -1}}));
    g_heroMsg->setheroInfoTbMsgOne(Value::object({{"id", kHero2}, {"status", -1}}));
    auto w = openBoard();
    ASSERT_TRUE(w);
    ASSERT_TRUE(tap(w->rootLayout, "heroItem1/heroItem"));
    auto r1 = heroRow(w, kHero1), r2 = heroRow(w, kHero2);
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(pageOf(r1, "c1"), 0);
    EXPECT_EQ(pageOf(r2, "c1"), 1);
    EXPECT_EQ(pageOf(r2, "c2"), 2);
    EXPECT_EQ(at(r2, "textState"), "未获得");
    ASSERT_TRUE(tap(r2, "btn"));
    EXPECT_TRUE(tipped("英雄未获得"));
    // Asked again while shown, the list hides at once.
    w->showHeroList();
    EXPECT_FALSE(w->heroListPanle()->visible());
}
