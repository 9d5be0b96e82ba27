// The quench, gem and appraisal panels opened from the bag's equipment card on the sample
// account: their chances, costs, sockets, recipes and materials, and the requests that
// reach the sample server.
#include <cmath>

#include "BagEnv.h"
#include "app/views/b_bagSence.h"
#include "app/views/zbChuangePanleCL.h"
#include "app/views/zbChuangePanleFW.h"
#include "app/views/zbChuangePanleJD.h"
#include "app/control/uiPorts.h"
#include "public/define/define.h"
#include "platform/settings/Settings.h"

namespace {

class Workshop : public BagEnv {
  protected:
    // The bag with the card of the piece shown, then the panel opened from the card.
    template <class Panel>
    std::shared_ptr<Panel> fromCard(int64_t equId, const char* button, const char* wndId) {
        auto b = open<b_bagSence>("b_bagSence");
        if (!b) return nullptr;
        b->touchEuqEuqID = Value(equId);
        b->showEquDecPanle(true);
        bagCard = b->decPanle;
        if (!tap(bagCard, button)) return nullptr;
        return std::dynamic_pointer_cast<Panel>(g_WndMgr->getWnd(wndId));
    }
    void setGoods(int64_t id, double n) { g_bagMsg->setGoodsTbMsg(Value::object({{"id", id}, {"number", n}})); }
    std::shared_ptr<pf::ui::Component> bagCard;
};

TEST(QuenchChances, ByRateAidVipAndLevel) {
    struct Case {
        double sucRate, aidBonus, vip, lev;
        int64_t aid;
        double s, f, d;
    };
    for (const Case& c : std::vector<Case>{{6000, 0, 0, 50, 0, 6000, 1600, 2400},
                                           {6000, 0, 0, 50, 12000212, 6000, 4000, 0},
                                           {10000, 10, 0, 50, 12000210, 11000, 0, 0},
                                           {5000, 0, 0, 300, 0, 5000, 0, 5000},
                                           {6000, 0, 5, 0, 0, 6500, 1750, 1750}}) {
        const QuenchChances q = zbChuangePanleCL::chances(c.sucRate, c.aidBonus, c.vip, c.lev, c.aid);
        EXPECT_EQ(q.success, c.s) << c.sucRate << " " << c.aid;
        EXPECT_EQ(q.fail, c.f) << c.sucRate << " " << c.aid;
        EXPECT_EQ(q.drop, c.d) << c.sucRate << " " << c.aid;
    }
}

TEST_F(Workshop, QuenchShowsItsChancesAndReachesTheServer) {
    auto cl = fromCard<zbChuangePanleCL>(201, "btnCL", "zbChuangePanleCL");
    ASSERT_TRUE(cl);
    EXPECT_FALSE(bagCard->visible());  // the card waits under the panel
    auto v = cl->rootLayout;
    // Level 0 to 1: row 1 succeeds always.
    EXPECT_EQ(text(v, "textRation1"), "成功率：100%");
    EXPECT_EQ(text(v, "textRation3"), "失败降级：0%");
    EXPECT_EQ(cl->ironNeeded(), 20 + 5 * 5);
    EXPECT_EQ(pageOf(v, "c3"), 0);
    EXPECT_EQ(text(v, "resItem/textNum"), "45");
    EXPECT_EQ(pageOf(v, "c1"), 0);
    EXPECT_EQ(text(v, "textQh"), "(+0)");
    // An aid: the slot shows it with its text.
    cl->touchAid(12000212);
    EXPECT_EQ(pageOf(v, "c2"), 1);
    EXPECT_EQ(text(v, "textDJDec"), "淬炼失败不会降级");
    ASSERT_TRUE(tap(v, "btn"));
    ASSERT_TRUE(waitSent("request_getEquMsg", 1));
    const Value req = sent("request_getEquMsg")[0];
    EXPECT_EQ(req.get("nType").asInt(), 3);
    EXPECT_EQ(req.get("id").asInt(), 201);
    EXPECT_EQ(req.get("value").asInt(), 12000212);
    // The sample answer: one level up, the success page, the tip.
    ASSERT_TRUE(pump([&] { return pageOf(v, "c1") == 1; }));
    EXPECT_EQ(g_zbMsg->getEuqTbMsg(Value(201)).get("qhLev").asInt(), 1);
    EXPECT_EQ(text(v, "textQh"), "(+1)");
    EXPECT_EQ(pageOf(v, "c4"), 1);
    EXPECT_NE(tipsText().find("淬炼完成"), std::string::npos);
    EXPECT_TRUE(cl->reload);
    // Closing hands the change back: the card is filled again and shown.
    cl->close();
    EXPECT_TRUE(bagCard->visible());
    EXPECT_EQ(text(bagCard, "textQh"), "(+1)");
}

TEST_F(Workshop, AnAidNotHeldNeitherCountsNorIsSent) {
    auto cl = fromCard<zbChuangePanleCL>(207, "btnCL", "zbChuangePanleCL");
    ASSERT_TRUE(cl);
    // Level 2 to 3 of a level-20 piece: row 3 gives 8400.
    const QuenchChances plain = cl->currentChances();
    EXPECT_EQ(plain.success, 8400);
    EXPECT_EQ(plain.drop, std::floor(1600.0 * 5400 / 10000));
    cl->touchAid(12000211);  // none in the bag
    EXPECT_EQ(cl->currentChances().success, 8400);
    EXPECT_EQ(text(cl->rootLayout, "textRation1"), "成功率：84%");
    cl->touchAid(12000210);  // two held: +10 points
    EXPECT_EQ(cl->currentChances().success, 9400);
    cl->touchAid(12000211);
    tap(cl->rootLayout, "btn");
    ASSERT_TRUE(waitSent("request_getEquMsg", 1));
    EXPECT_TRUE(sent("request_getEquMsg")[0].get("value").isNil());
    // Taking the aid off the slot clears the choice.
    tap(cl->rootLayout, "btnDjClose");
    EXPECT_EQ(cl->selectDaoju, 0);
    EXPECT_EQ(pageOf(cl->rootLayout, "c2"), 0);
}

TEST_F(Workshop, QuenchAtItsMaximumAndWithoutBlackIronAsksFirst) {
    g_zbMsg->getEuqTbMsg(Value(207)).set("qhLev", Value(12));
    auto cl = fromCard<zbChuangePanleCL>(207, "btnCL", "zbChuangePanleCL");
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->maxLevel(), 12);
    EXPECT_EQ(pageOf(cl->rootLayout, "c3"), 1);
    setGoods(12000001, 0);
    tap(cl->rootLayout, "btn");
    EXPECT_NE(dialogText().find("黑铁不足,分解装备获得，或前往商店购买"), std::string::npos);
    EXPECT_NE(dialogText().find("商店"), std::string::npos);
    g_quedingItem->closeWnd();
    setGoods(12000001, 500);
    tap(cl->rootLayout, "btn");
    EXPECT_NE(dialogText().find("目前淬炼已达上限，继续淬炼必定-1级,是否继续"), std::string::npos);
    pump([] { return false; }, 20);
    EXPECT_TRUE(sent("request_getEquMsg").empty());
    EXPECT_TRUE(pf::ui::click(g_quedingItem->panel()->getChild("Button")));
    ASSERT_TRUE(waitSent("request_getEquMsg", 1));
    EXPECT_EQ(sent("request_getEquMsg")[0].get("nType").asInt(), 3);
    // Appraisal 16 raises the maximum to 14.
    g_zbMsg->getEuqTbMsg(Value(207)).set("jdValue", Value(16));
    EXPECT_EQ(cl->maxLevel(), 14);
}

TEST_F(Workshop, GemPanelSocketsInlayRemovalAndMerge) {
    auto fw = fromCard<zbChuangePanleFW>(207, "btnXQ", "zbChuangePanleFW");
    ASSERT_TRUE(fw);
    auto v = fw->rootLayout;
    // Three usable sockets, gems in 1 and 3.
    EXPECT_TRUE(shown(v, "itemBS2"));
    EXPECT_FALSE(shown(v, "itemBS3"));
    EXPECT_EQ(text(v, "itemBS1/textBS1"), "无");
    EXPECT_EQ(text(v, "itemBS1/textBSIcon1"), "0");
    EXPECT_EQ(text(v, "itemBS2/textBSIcon1"), "2");
    EXPECT_EQ(text(v, "textBsKong"), "宝石孔：2/3");
    tap(v, "itemBS1");  // empty: nothing
    tap(v, "itemBS2");
    ASSERT_TRUE(waitSent("request_getEquMsg", 1));
    EXPECT_EQ(sent("request_getEquMsg")[0].get("nType").asInt(), 201);
    EXPECT_EQ(sent("request_getEquMsg")[0].get("value").asInt(), 3);
    // Every gem kind the bag knows, 0 counts included, in at least 20 cells.
    g_bagMsg->setRuneTbMsg(Value::object({{"id", 81000002}, {"number", 0}}));
    fw->setRuneList();
    EXPECT_EQ(fw->runes, (std::vector<int64_t>{81000001, 81000002, 81000003, 81002001}));
    auto l = std::dynamic_pointer_cast<pf::ui::List>(v->getChild("bagList"));
    EXPECT_EQ(l->numItems(), kRuneCells);
    // An empty cell chooses nothing, whatever its pooled tile showed before.
    for (const auto& w : l->children())
        if (w->data().asInt(-1) == 0) {
            EXPECT_TRUE(pf::ui::click(w));
            break;
        }
    EXPECT_EQ(fw->touchGoodsID, 0);
    // Choosing a gem shows its detail; merge only where a next gem exists.
    fw->touchRune(81000003);
    auto d = v->getChild("decPanle")->asCom();
    EXPECT_TRUE(d->visible());
    EXPECT_FALSE(shown(d, "btnSell"));
    fw->touchRune(81000001);
    EXPECT_TRUE(shown(d, "btnSell"));
    EXPECT_EQ(text(d, "btnUse"), "镶嵌");
    tap(d, "btnUse");
    tap(d, "btnSell");
    ASSERT_TRUE(waitSent("request_getEquMsg", 2));
    ASSERT_TRUE(waitSent("request_getBagMsg", 1));
    EXPECT_EQ(sent("request_getEquMsg")[1].get("nType").asInt(), 200);
    EXPECT_EQ(sent("request_getEquMsg")[1].get("id").asInt(), 207);
    EXPECT_EQ(sent("request_getEquMsg")[1].get("value").asInt(), 81000001);
    EXPECT_EQ(sent("request_getBagMsg")[0].get("nType").asInt(), 4);
    EXPECT_EQ(sent("request_getBagMsg")[0].get("id").asInt(), 81000001);
    // The merge answer's counts reach the open detail.
    ASSERT_TRUE(pump([&] { return g_bagMsg->getRuneTbMsg(Value(81000001)).asNumber() == 0; }));
    EXPECT_NE(text(d, "textNum").find("0"), std::string::npos);
}

TEST_F(Workshop, AppraisalRecipesMaterialsAndTheirTips) {
    // Rows -2 and below never listed; by sort then key.
    const auto rows = zbChuangePanleJD::recipeRows();
    std::vector<int64_t> keys;
    for (const auto& r : rows) keys.push_back(r.get("key").asInt());
    EXPECT_EQ(keys, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 16}));
    for (const auto& [lev, row] : std::vector<std::pair<double, int64_t>>{
             {1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {300, 3}, {0, 1}})
        EXPECT_EQ(zbChuangePanleJD::materialRow(lev), row) << lev;

    auto jd = fromCard<zbChuangePanleJD>(201, "btnJd", "zbChuangePanleJD");
    ASSERT_TRUE(jd);
    auto v = jd->rootLayout;
    EXPECT_EQ(text(v, "textJDDec"), "请先选择鉴定词条");
    tap(v, "btn");
    EXPECT_EQ(tips.back().text, "请先选择鉴定词条");
    EXPECT_EQ(text(v, "zbCard/zbLevText"), "5级");
    // This card names the quench level at 0 too, and its sockets show no charm line.
    EXPECT_EQ(text(v, "zbCard/textQh"), "(+0)");
    int sockets = 0;
    for (int n = 0; n <= 5; ++n)
        if (v->getChildByPath("zbCard/itemBS" + std::to_string(n) + "/textLY1")) {
            ++sockets;
            EXPECT_FALSE(shown(v, "zbCard/itemBS" + std::to_string(n) + "/textLY1")) << n;
        }
    EXPECT_EQ(sockets, 6);
    // Level 5: scroll x1 and black iron x5, both held.
    EXPECT_EQ(text(v, "textNum1"), "(3)");
    EXPECT_EQ(text(v, "textNum2"), "(300)");
    EXPECT_FALSE(shown(v, "djItem3"));
    EXPECT_FALSE(jd->ClStr);
    // A recipe opened at level 30 is locked at the sample's level; one at 0 can be ticked.
    auto list = std::dynamic_pointer_cast<pf::ui::List>(v->getChildByPath("peifangPanle/pfList"));
    ASSERT_TRUE(tap(v, "btnPf"));
    list->scrollPane()->setPosY(list->scrollPane()->contentHeight());
    std::shared_ptr<pf::ui::Component> locked;
    for (const auto& w : list->children())
        if (w->data().asInt(0) == 16) locked = w->asCom();
    ASSERT_TRUE(locked);
    EXPECT_EQ(pageOf(locked, "c1"), 1);
    EXPECT_EQ(text(locked, "textLock"), "角色30级开启");
    // Its cell drew an open row before the scroll: the locked row leaves it no tick handler.
    ASSERT_TRUE(locked->getChild("checkBut"));
    EXPECT_FALSE(locked->getChild("checkBut")->hasClickListener());
    EXPECT_FALSE(tap(locked, "checkBut"));
    EXPECT_EQ(jd->curSelectCfgID, 0);
    list->scrollPane()->setPosY(0);
    std::shared_ptr<pf::ui::Component> first;
    for (const auto& w : list->children())
        if (w->data().asInt(0) == 1) first = w->asCom();
    ASSERT_TRUE(first);
    EXPECT_EQ(text(first, "textIndex"), "1锋锐");
    ASSERT_TRUE(tap(first, "checkBut"));
    EXPECT_EQ(text(first, "checkBut"), "1");
    EXPECT_EQ(pf::settings().getInt("jiandingCfgID", 0), 1);
    EXPECT_EQ(text(v, "textJDDec"), "主属性提高30%");
    // The scroll short: its name, "不足" and where it comes from.
    setGoods(kAppraisalScroll, 0);
    jd->setDaojuItem();
    ASSERT_TRUE(jd->ClStr);
    EXPECT_EQ(*jd->ClStr, "鉴定卷轴不足。来源：探险/秘境/商店/装备礼包");
    tap(v, "btn");
    EXPECT_EQ(tips.back().text, *jd->ClStr);
    pump([] { return false; }, 20);
    EXPECT_TRUE(sent("request_getEquMsg").empty());
    setGoods(kAppraisalScroll, 3);
    jd->setDaojuItem();
    tap(v, "btn");
    ASSERT_TRUE(waitSent("request_getEquMsg", 1));
    EXPECT_EQ(sent("request_getEquMsg")[0].get("nType").asInt(), 11);
    EXPECT_EQ(sent("request_getEquMsg")[0].get("value").asInt(), 1);
    ASSERT_TRUE(pump([] { return g_zbMsg->getEuqTbMsg(Value(201)).get("jdValue").asInt(0) == 1; }));
    EXPECT_NE(tipsText().find("装备鉴定完成"), std::string::npos);
    // Within the welfare pack's level band the materials are free: sent though short.
    recorded.add(ports::g_taskConTrol.getAchivementFinishNum.connect([](int64_t kind, int64_t band) -> double {
        return kind == g_TaskStatisticsType.Achivement_FLLB && band == 1 ? 1 : 0;
    }));
    setGoods(kAppraisalScroll, 0);
    jd->setDaojuItem();
    EXPECT_TRUE(jd->ClStr);
    EXPECT_EQ(pageOf(v, "c1"), 1);
    tap(v, "btn");
    ASSERT_TRUE(waitSent("request_getEquMsg", 2));
    EXPECT_EQ(sent("request_getEquMsg")[1].get("nType").asInt(), 11);
    // The stored recipe comes back at the next open.
    jd->close();
    auto again = show<zbChuangePanleJD>("zbChuangePanleJD", {Value(201)});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->curSelectCfgID, 1);
}

}  // namespace
