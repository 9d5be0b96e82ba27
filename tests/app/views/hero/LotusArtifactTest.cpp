// The lotus screen, the talent and artifact answers, and the artifact screen, over the
// sample account and the sample server's answers.
#include "HeroScreenEnv.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/shenqiMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/views/b_qinglianScene.h"
#include "app/views/b_shenqi.h"
#include "config/Config.h"

namespace {

using pf::ui::Component;

class Lotus : public HeroScreenEnv {
  protected:
    void SetUp() override {
        HeroScreenEnv::SetUp();
        if (HasFatalFailure()) return;
        // The whole 8 x 4 tree of the development server's talent load.
        deliver("response_getTianfuMsg", answer("request_getTianfuMsg", Value::object({{"nType", 0}})));
        ASSERT_EQ(g_tianfuMsg->getTianfuTbMsg().tbl()->size(), 32u);
    }
    std::shared_ptr<b_qinglianScene> openLotus() { return open<b_qinglianScene>("b_qinglianScene"); }
    void setLotus(double lev, double exp) {
        g_tianfuMsg->setQinglianTbMsg(Value::object({{"lev", lev}, {"nExp", exp}}));
    }
    std::shared_ptr<Component> place(const std::shared_ptr<b_qinglianScene>& s, int64_t id) {
        auto tf = s->childCom("tfList");
        auto g = tf ? tf->getChild("itemPanle" + std::to_string(id / 10))->asCom() : nullptr;
        return g ? g->getChild("item" + std::to_string(id % 10))->asCom() : nullptr;
    }
};

TEST_F(Lotus, TreeOfEightByFourWithItsNumbersAndDetail) {
    auto s = openLotus();
    ASSERT_TRUE(s);
    EXPECT_EQ(pageOf(s->rootLayout, "c2"), 1);
    EXPECT_EQ(text(place(s, 11), "title"), "坚甲2/5");
    EXPECT_EQ(text(place(s, 84), "title"), "洞察0/5");
    EXPECT_TRUE(shown(place(s, 21), "needMark"));
    EXPECT_FALSE(shown(place(s, 11), "needMark"));
    auto group1 = s->childCom("tfList")->getChild("itemPanle1")->asCom();
    EXPECT_EQ(text(group1, "titlePoint"), "4");  // 2 + 1 + 1 + 0
    // Lotus level 12: 3 + 2 x 2 points, 7 used; 3 x 2 attribute points, 3 used.
    EXPECT_EQ(text(s->rootLayout, "textFreeTf"), "天赋点：0/7");
    EXPECT_EQ(text(s->rootLayout, "textFreeAttNum"), "空闲属性点：3/6");
    EXPECT_EQ(text(s->rootLayout, "textAtt1"), "闪避+2");
    EXPECT_EQ(text(s->rootLayout, "title"), "本命青莲12级");
    EXPECT_EQ(text(s->rootLayout, "resItemTf"), "2200");  // costCoin of row 12

    ASSERT_TRUE(tap(place(s, 11)->parentPtr(), "item1"));
    EXPECT_EQ(s->touchID, 11);
    EXPECT_EQ(pageOf(s->rootLayout, "c2"), 0);
    EXPECT_EQ(pageOf(place(s, 11), "c1"), 1);
    EXPECT_EQ(text(s->rootLayout, "textTfName"), "坚甲");
    EXPECT_EQ(text(s->rootLayout, "textLev"), "2/5");
    EXPECT_EQ(s->rootLayout->getChild("textTfDec")->plainText(), "主属性转化护甲提高10%");
    EXPECT_EQ(text(s->rootLayout, "textNextLev"), "下一级：+15%");
    // Talent 19 has no number for its next level; talent 26 sits at its top level.
    ASSERT_TRUE(tap(place(s, 13)->parentPtr(), "item3"));
    EXPECT_EQ(pageOf(place(s, 11), "c1"), 0);
    EXPECT_EQ(text(s->rootLayout, "textNextLev"), "已满");  // level 1 of 1
    g_tianfuMsg->setTianfuTbMsg(Value::object({{"id", 13}, {"cfgID", 19}, {"lev", 0}}));
    s->showTfDecPanle();
    EXPECT_EQ(text(s->rootLayout, "textNextLev"), "（无数值）");
}

TEST_F(Lotus, PointButtonsGuardTheFreePoints) {
    auto s = openLotus();
    s->touchPlace(14);
    ASSERT_TRUE(tap(s->rootLayout, "btnAddPoint"));
    EXPECT_TRUE(hasTip("没有空闲天赋点"));
    ASSERT_TRUE(tap(s->rootLayout, "btnAtt2"));
    ASSERT_TRUE(waitSent("request_getTianfuMsg", 1));
    flush();
    EXPECT_TRUE(sentCode("request_getTianfuMsg", 1).empty());
    ASSERT_EQ(sentCode("request_getTianfuMsg", 4).size(), 1u);
    EXPECT_EQ(sentCode("request_getTianfuMsg", 4)[0].get("id"), Value(2));
    // The answer redraws the attribute panel and drops every hero's attributes.
    ASSERT_TRUE(pump([&] { return hasTip("加点完成"); }));
    EXPECT_EQ(text(s->rootLayout, "textAtt3"), "命中+1");
    // With free points the place is sent; the development code only for a GM account on
    // the Windows build, whatever was picked in the handbook.
    g_tianfuMsg->setQinglianTbMsg(Value::object({{"lev", 30}, {"nExp", 0}}));
    s->tjPick = 5;
    ASSERT_TRUE(tap(s->rootLayout, "btnAddPoint"));
    setDevelopmentRun(true);
    g_GameDataMgr.gm = Value(true);
    ASSERT_TRUE(tap(s->rootLayout, "btnAddPoint"));
    setDevelopmentRun(false);
    g_GameDataMgr.gm = Value();
    ASSERT_TRUE(pump([&] { return sentCode("request_getTianfuMsg", 2000).size() == 1; }));
    flush();
    ASSERT_EQ(sentCode("request_getTianfuMsg", 1).size(), 1u);
    EXPECT_EQ(sentCode("request_getTianfuMsg", 1)[0].get("id"), Value(14));
    EXPECT_EQ(sentCode("request_getTianfuMsg", 2000)[0].get("value"), Value(5));
}

TEST_F(Lotus, LevelUpRefusalOrderWithTheCoinsWinning) {
    Connections counter;
    double fllb = 0;
    counter.add(ports::g_taskConTrol.getAchivementFinishNum.connect(
        [&fllb](int64_t kind, int64_t lev) { return kind == 22 && lev == 3 ? fllb : 0.0; }));
    struct Case {
        double lev, exp, coins, counter;
        const char* error;
    };
    const Case cases[] = {
        {240, 0, 0, 0, "青莲等级已达上限"},
        {240, 1e9, 1e9, 1, "青莲等级已达上限"},
        {12, 0, 1e9, 0, "青莲成长不足,可使用光阴水滴"},
        {12, 0, 0, 0, "金币不足"},
        {12, 1e9, 0, 0, "金币不足"},
        {12, 1e9, 1e9, 0, ""},
        {50, 0, 1e9, 1, ""},
        {51, 0, 1e9, 1, "青莲成长不足,可使用光阴水滴"},
    };
    for (const auto& c : cases) {
        setLotus(c.lev, c.exp);
        setCoins(c.coins);
        fllb = c.counter;
        EXPECT_EQ(lotusScreen::levUpError(), c.error) << c.lev << " " << c.exp << " " << c.coins;
    }
    // Level 239 reads the row of level 240; the button shows the pending text.
    setLotus(239, 0);
    setCoins(0);
    auto s = openLotus();
    auto bar = s->child("barHl")->asProgress();
    EXPECT_EQ(bar->max(), 24000);
    EXPECT_EQ(text(s->rootLayout, "resItem"), "120000");
    tips.clear();
    ASSERT_TRUE(tap(s->rootLayout, "btnLevUp"));
    EXPECT_TRUE(hasTip("金币不足"));
    flush();
    EXPECT_TRUE(sentCode("request_getTianfuMsg", 3).empty());
}

TEST_F(Lotus, ResetsAskTheirPricesAndGuardThem) {
    auto s = openLotus();
    struct Case {
        double used;
        const char* dialog;
    };
    for (const Case c : {Case{0, "是否花费200元宝逆天改命"}, Case{3, "是否花费500元宝逆天改命"},
                         Case{50, "是否花费1000元宝逆天改命"}}) {
        g_baseMsg->setOtherValue(Value(otherDBMsgID.reloadTreeNums), Value(c.used));
        dialogs.clear();
        ASSERT_TRUE(tap(s->rootLayout, "btnReloadTfTree"));
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0], c.dialog);
    }
    confirm();  // 50 used of 2: none left
    EXPECT_TRUE(hasTip("没有次数"));
    setCoins(100);
    ASSERT_TRUE(tap(s->rootLayout, "btnReloadTf"));
    EXPECT_TRUE(hasTip("金币不足"));
    setCoins(5000);
    ASSERT_TRUE(tap(s->rootLayout, "btnReloadTf"));
    ASSERT_TRUE(pump([&] { return hasTip("天赋重置"); }));
    EXPECT_TRUE(sentCode("request_getTianfuMsg", 6).empty());
    EXPECT_EQ(text(place(s, 11), "title"), "坚甲0/5");
    EXPECT_EQ(text(s->rootLayout, "textFreeTf"), "天赋点：7/7");
}

TEST_F(Lotus, TalentAnswersStoreTipAndDropAttributesByCode) {
    // The lotus screen closed: the answers still store, tip, sound and drop the caches.
    g_heroMsg->getAttValue(90000001, 4);
    ASSERT_TRUE(g_heroMsg->isAttCached(90000001));
    deliver("response_getTianfuMsg",
            wire("response_getTianfuMsg",
                 Value::object({{"nType", 1}, {"tianfuInfo", Value::array({Value::object({{"id", 14}, {"cfgID", 1}, {"lev", 1}})})}})));
    EXPECT_TRUE(hasTip("加点完成"));
    EXPECT_EQ(sounds.back(), 58);
    EXPECT_EQ(g_tianfuMsg->getTianfuTbMsg(Value(14)).get("lev"), Value(1));
    EXPECT_EQ(g_tianfuMsg->getTianfuTbMsg().tbl()->size(), 32u);
    EXPECT_FALSE(g_heroMsg->isAttCached(90000001));
    // A lotus level-up replaces the lotus record and keeps the caches.
    g_heroMsg->getAttValue(90000001, 4);
    deliver("response_getTianfuMsg",
            wire("response_getTianfuMsg",
                 Value::object({{"nType", 3}, {"qinglianInfo", Value::object({{"lev", 13}, {"nExp", 0}})}})));
    EXPECT_TRUE(hasTip("青莲升级"));
    EXPECT_EQ(g_tianfuMsg->getQinglianTbMsg().get("lev"), Value(13));
    EXPECT_TRUE(g_heroMsg->isAttCached(90000001));
    // A load without records empties the tree.
    deliver("response_getTianfuMsg", wire("response_getTianfuMsg", Value::object({{"nType", 0}})));
    EXPECT_EQ(g_tianfuMsg->getTianfuTbMsg().tbl()->size(), 0u);
}

TEST_F(Lotus, HandbookTabsKeepTheLastChoice) {
    auto s = openLotus();
    auto tj = s->childCom("tujianPanle");
    auto list = tj->getChild("tjList")->asList();
    EXPECT_EQ(text(tj, "textNameDD"), "第1-2阶");
    // Tab 1 holds the talents 1, 6, 11, 16, 21, 26 in key order.
    ASSERT_EQ(list->numChildren(), 6);
    EXPECT_EQ(text(list->getChildAt(0)->asCom(), "title"), "强身");
    EXPECT_EQ(text(list->getChildAt(0)->asCom(), "textDec"), "生命提高x%");
    EXPECT_EQ(text(list->getChildAt(0)->asCom(), "textNum"), "1个");
    ASSERT_TRUE(tap(tj, "btn3"));
    EXPECT_EQ(text(tj, "textNameDD"), "第5-6阶");
    EXPECT_EQ(text(list->getChildAt(0)->asCom(), "title"), "锋芒");
    ASSERT_TRUE(pf::ui::click(list->getChildAt(1)));
    EXPECT_EQ(s->tjPick, 8);
    EXPECT_TRUE(hasTip("8"));
    g_WndMgr->closeWnd("b_qinglianScene");
    s = openLotus();
    EXPECT_EQ(s->tjTab, 3);
}

// ---- artifacts ---------------------------------------------------------------------------

class Artifacts : public HeroScreenEnv {};

TEST_F(Artifacts, AwakeningsFillFiveLevelsAtATime) {
    struct Case {
        Value level;  // nil: no record
        const char *lev1, *lev2;
        int page1, page2;
        const char* dec1;
    };
    const Case cases[] = {
        {Value(), "0/5", "0/5", 0, 0, "攻击+0(每点提高:3%)"},
        {Value(7), "5/5", "2/5", 1, 1, "攻击+15(每点提高:3%)"},
        {Value(10), "5/5", "5/5", 1, 1, "攻击+15(每点提高:3%)"},
    };
    for (const auto& c : cases) {
        Value rec = Value::object({{"id", 1}, {"spNums", 4}});
        if (!c.level.isNil()) rec.set("SqLev", c.level);
        g_shenqiMsg->setAllshenqi(c.level.isNil() ? Value::table() : Value::array({rec}));
        auto s = open<b_shenqi>("b_shenqi");
        ASSERT_TRUE(s);
        EXPECT_EQ(s->heroID, 90000001);
        auto tf = s->childCom("spDecPanle")->getChild("tfList")->asCom();
        auto item1 = tf->getChild("item1")->asCom(), item2 = tf->getChild("item2")->asCom();
        EXPECT_EQ(text(item1, "textLev"), c.lev1);
        EXPECT_EQ(text(item2, "textLev"), c.lev2);
        EXPECT_EQ(pageOf(item1, "c1"), c.page1);
        EXPECT_EQ(pageOf(item2, "c1"), c.page2);
        EXPECT_EQ(item1->getChild("textDec")->plainText(), c.dec1);
        if (c.page1) EXPECT_NE(text(item1, "textDec").find("[color=#006600]"), std::string::npos);
        g_WndMgr->closeWnd("b_shenqi");
    }
}

TEST_F(Artifacts, ListEntriesAndSelection) {
    auto s = open<b_shenqi>("b_shenqi", {Value(90000002)});
    auto list = s->child("sqList")->asList();
    ASSERT_EQ(list->numChildren(), 3);
    EXPECT_EQ(text(list->getChildAt(1)->asCom(), "title"), "太乙镜");
    EXPECT_EQ(text(list->getChildAt(1)->asCom(), "titleRole"), "法师");
    EXPECT_EQ(pageOf(list->getChildAt(1)->asCom(), "c1"), 1);
    EXPECT_EQ(pageOf(list->getChildAt(0)->asCom(), "c1"), 0);
    // Artifact 1 at level 12 with 40 fragments: the bar fills toward row 13 (130).
    auto bar = list->getChildAt(0)->asCom()->getChild("sqItem")->asCom()->getChild("spBar")->asProgress();
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(bar->max(), 130);
    ASSERT_TRUE(pf::ui::click(list->getChildAt(0)));
    EXPECT_EQ(s->heroID, 90000001);
    EXPECT_EQ(text(s->childCom("spDecPanle"), "textName"), "赤霄剑");
    EXPECT_EQ(pageOf(list->getChildAt(1)->asCom(), "c1"), 0);
}

TEST_F(Artifacts, AnswersReplaceOnLoadAndPatchOnFragments) {
    deliver("response_shenqiInfo",
            wire("response_shenqiInfo",
                 Value::object({{"nType", 1}, {"shenqiInfo", Value::array({Value::object({{"id", 2}, {"SqLev", 4}, {"spNums", 9}})})}})));
    EXPECT_EQ(g_shenqiMsg->getshenqi(Value(2)).get("SqLev"), Value(4));
    EXPECT_EQ(g_shenqiMsg->getshenqi(Value(1)).get("SqLev"), Value(12));
    deliver("response_shenqiInfo",
            wire("response_shenqiInfo",
                 Value::object({{"nType", 0}, {"shenqiInfo", Value::array({Value::object({{"id", 3}, {"SqLev", 1}})})}})));
    EXPECT_TRUE(g_shenqiMsg->getshenqi(Value(1)).isNil());
    EXPECT_EQ(g_shenqiMsg->getshenqi(Value(3)).get("SqLev"), Value(1));
}

}  // namespace
