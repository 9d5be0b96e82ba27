// The shop and reward windows by taps from the rich sample account's hub against the
// sample server: each opens with its sample content, and one purchase or claim reaches the
// server and its answer shows.
#include "SampleEnv.h"

#include "app/common/WndMgr.h"
#include "app/common/g_global.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "config/Config.h"

namespace {

class ShopRoadBase : public SampleLogin {
  protected:
    static pf::ui::WidgetPtr at(const char* wnd, const std::string& path) {
        auto w = g_WndMgr->getWnd(wnd);
        return w && w->rootLayout ? w->rootLayout->getChildByPath(path) : nullptr;
    }
    static int page(const char* wnd, const std::string& path, const char* ctl) {
        auto w = path.empty() ? (g_WndMgr->getWnd(wnd) ? g_WndMgr->getWnd(wnd)->rootLayout : nullptr) : at(wnd, path);
        auto c = w ? w->asCom() : nullptr;
        auto k = c ? c->getController(ctl) : nullptr;
        return k ? k->selectedIndex() : -1;
    }
    bool onTop(const char* wnd) {
        return pump([wnd] { return g_WndMgr->getTopWndID() == std::optional<std::string>(wnd); });
    }
    bool back(const char* wnd) {
        if (!tapIn(wnd, "closeBtn") && !tapIn(wnd, "btnCz")) return false;
        return onTop("MainScene");
    }
    std::string textAt(const char* wnd, const std::string& path) {
        auto w = at(wnd, path);
        return w ? w->text() : "<missing>";
    }
};

// The rich account (level 35): every entry its hub shows.
class ShopRoad : public ShopRoadBase {
  protected:
    std::string scenarioFile() const override { return "rich.json"; }
    void SetUp() override {
        ShopRoadBase::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(loginToHub());
        settle(60);
        ASSERT_TRUE(closeOfflinePanel());
    }
};

// The new account (level 6), three days old on a phone: its hub also shows the material
// packs (hidden above level 30) and the lifetime cards (on phones from the third day).
class ShopRoadNew : public ShopRoadBase {
  protected:
    void SetUp() override {
        ShopRoadBase::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(loginToHub());
        settle(60);
        ASSERT_TRUE(skipTutorial());
        g_Cfg.Platform = kTargetIphone;
        g_setCursvTime(1766836800 + 3 * 86400);
        g_WndMgr->openWnd("MainScene");
        settle(10);
        ASSERT_TRUE(closeOfflinePanel());
    }
};

TEST_F(ShopRoad, EachWindowOpensFromTheHubAndActs) {
    // The shop: the stock fetch draws the list; buying the bag expansion (position 3).
    ASSERT_TRUE(tapIn("MainScene", "mainlist/item/btn8"));
    ASSERT_TRUE(onTop("b_shop"));
    ASSERT_TRUE(pump([this] { return textAt("b_shop", "shopList/0/textBuyNums") != "<missing>"; }) ||
                pump([] { return at("b_shop", "shopList") != nullptr; }));
    const size_t bought = sampleCount("request_getShopMsg", 1);
    auto list = at("b_shop", "shopList");
    ASSERT_TRUE(list);
    pf::ui::WidgetPtr third;
    ASSERT_TRUE(pump([&] {
        for (const auto& r : list->asCom()->children())
            if (r->data().isNumber() && r->data().asInt() == 3) third = r;
        return third != nullptr;
    }));
    ASSERT_TRUE(testsupport::tapIn(third->asCom(), "btn"));
    ASSERT_TRUE(pump([&] { return sampleCount("request_getShopMsg", 1) == bought + 1; }));
    ASSERT_TRUE(pump([&] { return third->asCom()->getChild("itemRes")->text() == "150"; }));
    ASSERT_TRUE(back("b_shop"));

    // Mail: the first opening fetches; mail 1 is claimed and the server confirms it.
    ASSERT_TRUE(tapIn("MainScene", "btnMail"));
    ASSERT_TRUE(onTop("b_mail"));
    ASSERT_TRUE(pump([] { return g_mailMsg && g_mailMsg->getTbMailMsg(Value(5)).isTable(); }));
    auto rows = at("b_mail", "mialList");
    pf::ui::WidgetPtr mail1;
    ASSERT_TRUE(pump([&] {
        for (const auto& r : rows->asCom()->children())
            if (r->data().isNumber() && r->data().asInt() == 4) mail1 = r;
        return mail1 != nullptr;
    }));
    ASSERT_TRUE(pf::ui::click(mail1));
    ASSERT_TRUE(tapIn("b_mail", "decPanle/Button"));
    ASSERT_TRUE(pump([this] { return sampleCount("request_mail", 1) == 1; }));
    EXPECT_EQ(g_mailMsg->getTbMailMsg(Value(1)).get("status").asInt(), 1);
    ASSERT_TRUE(back("b_mail"));

    // VIP: the rich account's 120 points reach VIP 2.
    ASSERT_TRUE(tapIn("MainScene", "btnVip"));
    ASSERT_TRUE(onTop("b_vipPanle"));
    EXPECT_EQ(textAt("b_vipPanle", "textVipLev"), "2");
    pf::director().runFor(0.6, 0.05);
    // The list opens on page 2; the previous page is VIP 1's, whose reward is claimed.
    ASSERT_TRUE(tapIn("b_vipPanle", "btnPro"));
    pf::director().runFor(0.6, 0.05);
    auto pages = at("b_vipPanle", "vipList");
    pf::ui::WidgetPtr page1;
    for (const auto& p : pages->asCom()->children())
        if (p->isShown() && p->data().isNumber() && p->data().asInt() == 1) page1 = p;
    ASSERT_TRUE(page1);
    ASSERT_TRUE(testsupport::tapIn(page1->asCom(), "btnvipReward"));
    ASSERT_TRUE(pump([this] { return sampleCount("request_msgString", 203) == 1; }));
    ASSERT_TRUE(pump([&] { return page1->asCom()->getController("c2")->selectedIndex() == 2; }));
    ASSERT_TRUE(back("b_vipPanle"));

    // Seven days: day 2 claimed and confirmed.
    ASSERT_TRUE(tapIn("MainScene", "btnQd"));
    ASSERT_TRUE(onTop("b_7DatePanle"));
    ASSERT_TRUE(tapIn("b_7DatePanle", "list/item2/btn"));
    ASSERT_TRUE(pump([] { return page("b_7DatePanle", "list/item2", "c1") == 1; }));
    ASSERT_TRUE(back("b_7DatePanle"));

    // Level rewards: row 1's free column.
    ASSERT_TRUE(tapIn("MainScene", "btnLev"));
    ASSERT_TRUE(onTop("b_levPanle"));
    ASSERT_TRUE(pump([] { return at("b_levPanle", "levWarldList") != nullptr; }));
    ASSERT_TRUE(pump([this] {
        auto l = at("b_levPanle", "levWarldList");
        for (const auto& r : l->asCom()->children())
            if (r->data().isNumber() && r->data().asInt() == 1) return testsupport::tapIn(r->asCom(), "touch1") == true;
        return false;
    }));
    ASSERT_TRUE(pump([this] { return sampleCount("request_getShopMsg", 100) == 1; }));
    ASSERT_TRUE(back("b_levPanle"));

    // The activity: type 1's finished stage (its second) claimed.
    ASSERT_TRUE(tapIn("MainScene", "btnFirst"));
    ASSERT_TRUE(onTop("b_frestCzPanle"));
    EXPECT_NE(textAt("b_frestCzPanle", "textTime").find("活动即将结束:"), std::string::npos);
    pf::ui::WidgetPtr type1;
    ASSERT_TRUE(pump([&] {
        for (const auto& r : at("b_frestCzPanle", "list")->asCom()->children())
            if (r->data().isNumber() && r->data().asInt() == 1) type1 = r;
        return type1 != nullptr;
    }));
    ASSERT_TRUE(testsupport::tapIn(type1->asCom(), "btn"));
    ASSERT_TRUE(pump([this] { return sampleCount("request_msgString", 1001) == 1; }));
    ASSERT_TRUE(pump([&] { return type1->asCom()->getChild("textDec")->text() == "奖励：钻石x150"; }));
    ASSERT_TRUE(back("b_frestCzPanle"));

    // Red packets, the month cards and the offer windows open with their content.
    for (const auto& [button, wnd, path] : std::vector<std::tuple<const char*, const char*, std::string>>{
             {"btnhb", "b_frestHBPanle", "list"},
             {"yuakaBtn", "b_yuekaPanle", "checkBtn"},
             {"btnFL", "b_flkPanle", "npanle1/title"}}) {
        ASSERT_TRUE(tapIn("MainScene", button)) << button;
        ASSERT_TRUE(onTop(wnd)) << wnd;
        EXPECT_TRUE(at(wnd, path)) << wnd;
        ASSERT_TRUE(back(wnd)) << wnd;
    }
}

}  // namespace

namespace {

TEST_F(ShopRoadNew, MaterialPacksAndLifetimeCards) {
    // Material packs: series 1 at stage 2 (row 903); an entry's details.
    ASSERT_TRUE(tapIn("MainScene", "btnCl"));
    ASSERT_TRUE(onTop("b_clLibaoPanle"));
    EXPECT_EQ(textAt("b_clLibaoPanle", "title"), "强化材料礼包3阶");
    ASSERT_TRUE(tapIn("b_clLibaoPanle", "btn2"));
    EXPECT_EQ(textAt("b_clLibaoPanle", "title"), "宠物材料礼包1阶");
    ASSERT_TRUE(back("b_clLibaoPanle"));

    // Lifetime cards: card 2 held, today's reward claimed and confirmed.
    ASSERT_TRUE(tapIn("MainScene", "btnzsk"));
    ASSERT_TRUE(onTop("b_zskPanle"));
    EXPECT_EQ(page("b_zskPanle", "panle1", "c3"), 0);
    ASSERT_TRUE(tapIn("b_zskPanle", "panle2/btnGet"));
    ASSERT_TRUE(pump([this] { return sampleCount("request_msgString", 211) == 1; }));
    ASSERT_TRUE(pump([] { return page("b_zskPanle", "panle2", "c2") == 1; }));
    ASSERT_TRUE(back("b_zskPanle"));
}

}  // namespace
