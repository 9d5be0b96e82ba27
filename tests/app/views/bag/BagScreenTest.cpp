// The bag window on the sample account: the equipment grid with its filter, sort and
// selection, bulk decompose, the expansion, the open arguments, and the four item tabs with
// their detail panels and actions, against the sample server on loopback.
#include "BagEnv.h"
#include "app/views/b_bagSence.h"
#include "platform/settings/Settings.h"
#ifdef GAME_HAVE_DESKTOP
#include "integration/PngSize.h"
#include "platform/desktop/Desktop.h"
#endif

namespace {

class BagScreen : public BagEnv {
  protected:
    std::shared_ptr<b_bagSence> bag() { return open<b_bagSence>("b_bagSence"); }
    std::shared_ptr<pf::ui::List> grid(const std::shared_ptr<b_bagSence>& b, const char* name = "euqList") {
        return std::dynamic_pointer_cast<pf::ui::List>(b->rootLayout->getChild(name));
    }
    // The built cell showing that value, nullptr when none is.
    std::shared_ptr<pf::ui::Component> cellOf(const std::shared_ptr<pf::ui::List>& l, int64_t value) {
        for (const auto& w : l->children())
            if (w->data().asInt(0) == value) return w->asCom();
        return nullptr;
    }
    double capacity() const { return g_bagMsg->getBagMaxNum(); }
};

TEST(BagFilter, QualityButtonsMapAndGroupsFollowTheirMembers) {
    BagFilter f;
    // Six members stand for 1, 2, 3, 4, 6 and 7; quality 5 has no button.
    EXPECT_EQ(BagFilter::keyOf(5), 6);
    EXPECT_EQ(BagFilter::keyOf(6), 7);
    EXPECT_EQ(BagFilter::keyOf(14), 14);
    f.press(5);
    EXPECT_FALSE(f.passes(6, 1, 1));
    EXPECT_TRUE(f.passes(5, 1, 1));
    EXPECT_EQ(f.shown(0), 0);
    // Pressing the member again ticks every member, so the group's all button follows.
    f.press(5);
    EXPECT_EQ(f.shown(0), 1);
    // Unticking 7, then the all button: every member ticked again.
    f.press(6);
    EXPECT_FALSE(f.passes(7, 1, 1));
    f.press(0);
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(f.shown(b), 1) << b;
    EXPECT_TRUE(f.passes(7, 1, 1));
    // Pieces without sockets follow the socket group's all key: shown in a new bag, hidden
    // while the group is narrowed or its all button is off.
    BagFilter fresh;
    EXPECT_TRUE(fresh.passes(2, 0, 1));
    fresh.press(13);
    EXPECT_FALSE(fresh.passes(2, 0, 1));
    EXPECT_TRUE(fresh.passes(2, 2, 1));
    fresh.press(10);  // the all button: its key toggles (now 1), every member ticked
    EXPECT_TRUE(fresh.passes(2, 0, 1));
    EXPECT_TRUE(fresh.passes(2, 3, 1));
    fresh.press(10);
    EXPECT_FALSE(fresh.passes(2, 0, 1));
    EXPECT_TRUE(fresh.passes(2, 3, 1));
}

TEST_F(BagScreen, OpensWithTheSampleItemsSortedAndTheCapacityLine) {
    auto b = bag();
    ASSERT_TRUE(b);
    // Every piece of the bag, with or without sockets; new first, then by quality.
    ASSERT_EQ(b->tbEquMsg.size(), 10u);
    EXPECT_EQ(b->tbEquMsg.front(), 202);
    EXPECT_EQ(b->tbEquMsg[1], 209);  // quality 7, grade 3
    EXPECT_EQ(b->tbEquMsg[2], 203);  // quality 7, grade 2
    auto l = grid(b);
    EXPECT_EQ(l->numItems(), static_cast<int>(capacity()));
    EXPECT_EQ(text(b->rootLayout, "textBagNum"), "10/" + Value(capacity()).toString());
    // An empty cell carries its position; a tile's tap opens the card and a second closes it.
    auto emptyCell = cellOf(l, static_cast<int64_t>(b->tbEquMsg.size()) + 1);
    ASSERT_TRUE(emptyCell);
    EXPECT_FALSE(shown(emptyCell, "touchItem"));
    ASSERT_TRUE(tap(cellOf(l, 207), "touchItem"));
    EXPECT_EQ(b->touchEuqEuqID, Value(207));
    ASSERT_TRUE(b->decPanle && b->decPanle->visible());
    EXPECT_EQ(b->overlay(), 1);
    // What the card shows and its buttons do is the filler's (EquTiles); here, that the bag
    // opens it as the top window, which leaves out the wearing button.
    EXPECT_FALSE(shown(b->decPanle, "btnCD"));
    b->showEquDecPanle();  // a tap on any tile while it is shown
    EXPECT_FALSE(b->decPanle->visible());
    EXPECT_EQ(b->overlay(), 0);
    // Sort by slot, stored on the device.
    b->openSaixuan();
    EXPECT_EQ(pageOf(b->saixuanPanle, "c1"), 0);
    ASSERT_TRUE(tap(b->saixuanPanle, "item100"));
    ASSERT_TRUE(tap(b->saixuanPanle, "item101"));
    EXPECT_EQ(pf::settings().getInt("sortEquYanse", -1), 2);
    tap(b->saixuanPanle, "closeBtn");
    EXPECT_EQ(b->tbEquMsg.front(), 202);  // new first whatever the order
    EXPECT_EQ(b->tbEquMsg[1], 207);       // slot 1
}

TEST_F(BagScreen, FilterClosedByItsOpenerWaitsForTheNextCloseByThePanel) {
    auto b = bag();
    const size_t all = b->tbEquMsg.size();
    ASSERT_TRUE(tap(b->rootLayout, "btnSx"));
    ASSERT_TRUE(b->saixuanPanle && b->saixuanPanle->visible());
    EXPECT_EQ(b->overlay(), 2);
    ASSERT_TRUE(tap(b->saixuanPanle, "item5"));  // quality 6 off
    EXPECT_EQ(text(b->saixuanPanle, "item5"), "0");
    EXPECT_EQ(text(b->saixuanPanle, "item0"), "0");
    ASSERT_TRUE(tap(b->rootLayout, "btnSx"));
    EXPECT_FALSE(b->saixuanPanle->visible());
    EXPECT_EQ(b->tbEquMsg.size(), all);
    EXPECT_TRUE(b->reloadEquList);
    tap(b->rootLayout, "btnSx");
    ASSERT_TRUE(pf::ui::tapAt(10, 700).claimed);  // the background beside the panel
    EXPECT_FALSE(b->saixuanPanle->visible());
    EXPECT_FALSE(b->reloadEquList);
    // 202 and 207 are of quality 6; quality 5 (206) still shows.
    EXPECT_EQ(b->tbEquMsg.size(), all - 2);
    EXPECT_EQ(std::count(b->tbEquMsg.begin(), b->tbEquMsg.end(), 206), 1);
}

TEST_F(BagScreen, SelectAllTakesBuiltUnlockedTilesAndDecomposeSendsOneRequest) {
    auto b = bag();
    auto l = grid(b);
    // Nothing happens without the selection mode's choice.
    ASSERT_TRUE(tap(b->rootLayout, "btnFj"));
    EXPECT_TRUE(shown(b->rootLayout, "btnQding"));
    EXPECT_FALSE(shown(cellOf(l, 206), "selectBtn"));  // locked
    EXPECT_TRUE(shown(cellOf(l, 205), "selectBtn"));
    tap(cellOf(l, 205), "selectBtn");
    tap(cellOf(l, 208), "selectBtn");
    EXPECT_EQ(b->selectEquMsg, (std::vector<int64_t>{205, 208}));
    EXPECT_EQ(text(cellOf(l, 205), "selectBtn"), "1");
    tap(b->rootLayout, "btnFj");
    tap(b->rootLayout, "btnFj");
    EXPECT_TRUE(b->selectEquMsg.empty());
    EXPECT_EQ(text(cellOf(l, 205), "selectBtn"), "0");
    tap(b->rootLayout, "btnQding");
    pump([] { return false; }, 20);
    EXPECT_TRUE(sent("request_getEquMsg").empty());

    // Select-all: every unlocked piece among the built tiles, in grid order; the locked
    // one never.
    ASSERT_TRUE(tap(b->rootLayout, "btnSelectAll"));
    std::vector<int64_t> expected;
    for (int64_t id : b->tbEquMsg)
        if (id != 206) expected.push_back(id);
    EXPECT_EQ(b->selectEquMsg, expected);
    EXPECT_EQ(text(b->rootLayout, "showEquCheck"), "1");
    ASSERT_TRUE(tap(b->rootLayout, "btnQding"));
    ASSERT_TRUE(waitSent("request_getEquMsg", 1));
    const Value req = sent("request_getEquMsg")[0];
    EXPECT_EQ(req.get("nType").asInt(), 9);
    ASSERT_EQ(req.get("tbClientMsg").len(), static_cast<int64_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(req.get("tbClientMsg").get(static_cast<int64_t>(i) + 1).asInt(), expected[i]);
    EXPECT_TRUE(b->selectEquMsg.empty());
    // The sample answer takes 204 out of the stores; the mode stays on.
    ASSERT_TRUE(pump([] { return g_bagMsg->getBagEuqTbMsg().get(204).isNil(); }));
    EXPECT_TRUE(b->showCheckBtn);
    EXPECT_EQ(text(b->rootLayout, "textBagNum"), "9/" + Value(capacity()).toString());
}

TEST_F(BagScreen, SelectAllOnAScrolledGridLeavesTheTilesOutOfView) {
    // Forty more pieces with a socket: the grid scrolls.
    Value more = Value::table();
    for (int64_t id = 1001; id <= 1040; ++id) {
        more.push(Value::object({{"id", id}, {"cfgID", 61000001}, {"zbLev", 1}, {"yanse", 1}, {"pinjie", 1},
                                 {"kongNum", 1}, {"runeMsg", Value::array({0, 0, 0, 0, 0, 0})}}));
        g_bagMsg->setBagEuqTbMsg(Value(id));
    }
    storeEquipment(more);
    auto b = bag();
    auto l = grid(b);
    EXPECT_EQ(l->numItems(), std::max(50, static_cast<int>(capacity())));
    l->scrollPane()->setPosY(l->scrollPane()->contentHeight());
    tap(b->rootLayout, "btnFj");
    tap(b->rootLayout, "btnSelectAll");
    const size_t built = b->selectEquMsg.size();
    EXPECT_GT(built, 0u);
    EXPECT_LT(built, 49u);
    const int64_t first = b->tbEquMsg.front();
    EXPECT_EQ(b->selectEquMsgID.count(first), 0u);
    l->scrollPane()->setPosY(0);
    EXPECT_EQ(text(cellOf(l, first), "selectBtn"), "0");
    // The next press clears.
    tap(b->rootLayout, "btnSelectAll");
    EXPECT_TRUE(b->selectEquMsg.empty());
    EXPECT_EQ(text(b->rootLayout, "showEquCheck"), "0");
}

TEST_F(BagScreen, FullNoticeOncePerOpenAndTheExpansion) {
    EXPECT_EQ(b_bagSence::expansionPrice(100, 3, 50), 250);
    // Capacity of the sample: fill it up to the last cell.
    const int64_t cap = static_cast<int64_t>(capacity());
    Value more = Value::table();
    for (int64_t id = 2001; id <= 2000 + cap - 10; ++id) {
        more.push(Value::object({{"id", id}, {"cfgID", 61000001}, {"zbLev", 1}, {"yanse", 1}, {"pinjie", 1},
                                 {"kongNum", 1}}));
        g_bagMsg->setBagEuqTbMsg(Value(id));
    }
    storeEquipment(more);
    auto b = bag();
    const std::string full = "装备包裹已满，可选择不需要的装备分解";
    auto count = [&] { return std::count_if(tips.begin(), tips.end(), [&](const auto& t) { return t.text == full; }); };
    EXPECT_EQ(count(), 1);
    b->setTextBagNum();
    b->setEquList(true);
    EXPECT_EQ(count(), 1);

    // Three bought: 100 + 3 x 50 diamonds; the sample account holds 120.
    g_baseMsg->setOtherByID(Value(otherDBMsgID.bagBuyBum), Value(3));
    ASSERT_TRUE(tap(b->rootLayout, "btnBuy"));
    ASSERT_EQ(dialogs.size(), 0u);
    EXPECT_NE(dialogText().find("花费250钻石开启5格背包"), std::string::npos);
    g_quedingItem->closeWnd();
    g_baseMsg->setOtherByID(Value(otherDBMsgID.bagBuyBum), Value(0));
    tap(b->rootLayout, "btnBuy");
    ASSERT_NE(dialogText().find("花费100钻石开启5格背包"), std::string::npos);
    EXPECT_TRUE(pf::ui::click(g_quedingItem->panel()->getChild("Button")));
    ASSERT_TRUE(waitSent("request_getShopMsg", 1));
    EXPECT_EQ(sent("request_getShopMsg")[0].get("nType").asInt(), 1);
    EXPECT_EQ(sent("request_getShopMsg")[0].get("id").asInt(), 3);
    // The answer counts the purchase: five more cells on the line.
    ASSERT_TRUE(pump([&] { return text(b->rootLayout, "textBagNum") == Value(cap).toString() + "/" +
                                                                          Value(cap + 5).toString(); }));
    // Sold out: all twenty bought.
    g_baseMsg->setOtherByID(Value(otherDBMsgID.bagBuyBum), Value(20));
    g_quedingItem->closeWnd();
    tap(b->rootLayout, "btnBuy");
    EXPECT_EQ(tips.back().text, "今日该物品已售罄");
    EXPECT_EQ(dialogText(), "");
}

TEST_F(BagScreen, OpenedOverTheHeroScreenOnTheGoodsTab) {
    g_WndMgr->initBomBtn2();
    g_WndMgr->initHeadItem();
    auto b = show<b_bagSence>("b_bagSence", {Value(1), Value(1), Value(true)});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tab(), 1);
    EXPECT_EQ(pageOf(b->rootLayout, "c4"), 1);
    EXPECT_FALSE(g_WndMgr->mainBtn->visible());
    b->close();
    EXPECT_TRUE(g_WndMgr->mainBtn->visible());
    if (g_WndMgr->headPanle) EXPECT_FALSE(g_WndMgr->headPanle->visible());
}

TEST_F(BagScreen, ItemTabsListTheirKindsInAscendingOrder) {
    // A goods entry at 0, and one the goods tab never lists.
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 12000030}, {"number", 0}}));
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 12009001}, {"number", 4}}));
    g_bagMsg->setPetSkillMsg(Value::object({{"id", 87000001}, {"number", 1}}));
    g_bagMsg->setPetSkillMsg(Value::object({{"id", 88000101}, {"number", 1}}));
    EXPECT_EQ(b_bagSence::tabIds(1),
              (std::vector<int64_t>{12000001, 12000010, 12000025, 12000027, 12000135, 12000210, 12000212}));
    EXPECT_EQ(b_bagSence::tabIds(2), (std::vector<int64_t>{81000001, 81000003, 81002001}));
    EXPECT_EQ(b_bagSence::tabIds(3), (std::vector<int64_t>{22000001}));
    EXPECT_EQ(b_bagSence::tabIds(4), (std::vector<int64_t>{87000001}));
    auto b = bag();
    EXPECT_EQ(grid(b, "goodsList")->numItems(), static_cast<int>(capacity()));
    // Materials, books, materials: the shared grid follows each press.
    auto cl = grid(b, "goodsListCl");
    tap(b->rootLayout, "btnType4");
    EXPECT_EQ(b->tab(), 3);
    EXPECT_TRUE(cellOf(cl, 22000001));
    tap(b->rootLayout, "btnType5");
    EXPECT_TRUE(cellOf(cl, 87000001));
    EXPECT_FALSE(cellOf(cl, 22000001));
    EXPECT_TRUE(shown(cellOf(cl, 87000001), "petSkillItem"));
    EXPECT_FALSE(shown(cellOf(cl, 87000001), "goodsItem"));
    tap(b->rootLayout, "btnType4");
    EXPECT_TRUE(cellOf(cl, 22000001));
    EXPECT_TRUE(shown(cellOf(cl, 22000001), "goodsItem"));
}

TEST_F(BagScreen, DetailPanelsOfferTheActionsOfTheirItems) {
    auto b = bag();
    struct Case {
        int64_t id;
        bool use, sell, split;
        std::string useText;
    };
    for (const Case& c : std::vector<Case>{{81000001, true, false, false, "5合1"},
                                           {81002001, false, false, true, ""},
                                           {81000003, false, false, false, ""},
                                           {12000135, false, true, false, ""},
                                           {12000010, true, false, false, "使用"},
                                           {12000027, false, false, false, ""}}) {
        b->touchGoodsItem(Value(c.id), true);
        auto p = b->goodsDecPanle;
        ASSERT_TRUE(p && p->visible()) << c.id;
        EXPECT_EQ(shown(p, "btnUse"), c.use) << c.id;
        EXPECT_EQ(shown(p, "btnSell"), c.sell) << c.id;
        EXPECT_EQ(shown(p, "btnCF"), c.split) << c.id;
        if (c.use) EXPECT_EQ(text(p, "btnUse"), c.useText) << c.id;
        if (c.sell) EXPECT_EQ(text(p, "btnSell"), "5合1");
    }
    EXPECT_FALSE(b_bagSence::isMergeGoods(12000134));
    EXPECT_TRUE(b_bagSence::isMergeGoods(12000141));
    EXPECT_FALSE(b_bagSence::isMergeGoods(12000142));
    // A second tap hides the panel.
    b->touchGoodsItem(Value(12000010), false);
    EXPECT_FALSE(b->goodsDecPanle->visible());
    EXPECT_EQ(b->overlay(), 0);

    // Use, 5-in-1 of goods and gems, split (which closes the panel): one request each.
    b->touchGoodsItem(Value(12000010), true);
    tap(b->goodsDecPanle, "btnUse");
    b->touchGoodsItem(Value(12000135), true);
    tap(b->goodsDecPanle, "btnSell");
    b->touchGoodsItem(Value(81000001), true);
    tap(b->goodsDecPanle, "btnUse");
    b->touchGoodsItem(Value(81002001), true);
    tap(b->goodsDecPanle, "btnCF");
    EXPECT_FALSE(b->goodsDecPanle->visible());
    ASSERT_TRUE(waitSent("request_getBagMsg", 4));
    const auto reqs = sent("request_getBagMsg");
    const std::pair<int, int64_t> expected[] = {{10, 12000010}, {5, 12000135}, {4, 81000001}, {7, 81002001}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(reqs[i].get("nType").asInt(), expected[i].first) << i;
        EXPECT_EQ(reqs[i].get("id").asInt(), expected[i].second) << i;
        EXPECT_TRUE(reqs[i].get("value").isNil()) << i;
    }
    // The answers: the gem split brings the new counts into the rune tab, the use re-shows
    // the used item's panel with its tip.
    ASSERT_TRUE(pump([] { return g_bagMsg->getRuneTbMsg(Value(81002001)).asNumber() == 0; }));
    EXPECT_EQ(b_bagSence::tabIds(2), (std::vector<int64_t>{81000001, 81000003}));
    ASSERT_TRUE(pump([&] { return tipsText().find("使用代金券") != std::string::npos; }));
    EXPECT_EQ(b->touchGoodsID, Value(12000010));
    EXPECT_TRUE(b->goodsDecPanle->visible());
}

TEST_F(BagScreen, PetSkillBookPanelToggles) {
    g_bagMsg->setPetSkillMsg(Value::object({{"id", 87000001}, {"number", 1}}));
    auto b = bag();
    tap(b->rootLayout, "btnType5");
    auto cl = grid(b, "goodsListCl");
    ASSERT_TRUE(tap(cellOf(cl, 87000001), "petSkillItem"));
    ASSERT_TRUE(b->petDecPanle && b->petDecPanle->visible());
    EXPECT_FALSE(shown(b->petDecPanle, "btnUse"));
    EXPECT_EQ(b->overlay(), 2);
    tap(cellOf(cl, 87000001), "petSkillItem");
    EXPECT_FALSE(b->petDecPanle->visible());
    b->showSkillDecPanle(false);  // hidden stays hidden
    EXPECT_FALSE(b->petDecPanle->visible());
    b->showSkillDecPanle(true);
    EXPECT_TRUE(b->petDecPanle->visible());
    b->showSkillDecPanle(true);  // shown again, not toggled
    EXPECT_TRUE(b->petDecPanle->visible());
    b->showSkillDecPanle(false);
    EXPECT_FALSE(b->petDecPanle->visible());
    b->showSkillDecPanle(true);
    // Its devour button is the filler's: one pet request with the book.
    before["request_petMsg"] = endpoint->received("request_petMsg").size();
    ASSERT_TRUE(tap(b->petDecPanle, "btnSell"));
    ASSERT_TRUE(waitSent("request_petMsg", 1));
    EXPECT_EQ(sent("request_petMsg")[0].get("nType").asInt(), 11);
    EXPECT_EQ(sent("request_petMsg")[0].get("id").asInt(), 87000001);
    b->showSkillDecPanle(true);
    tap(b->petDecPanle, "closeBtn");
    EXPECT_FALSE(b->petDecPanle->visible());
    EXPECT_EQ(b->overlay(), 0);
}

TEST_F(BagScreen, BottomBarTabOfTheHubOpensTheBag) {
    g_WndMgr->initBomBtn2();
    ASSERT_TRUE(g_WndMgr->mainBtn);
    g_WndMgr->showBomBtn2("b_bagSence");
    EXPECT_TRUE(pf::ui::click(g_WndMgr->mainBtn->getChild("btn5")));
    EXPECT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("b_bagSence"));
    auto b = std::dynamic_pointer_cast<b_bagSence>(g_WndMgr->getWnd("b_bagSence"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tbEquMsg.size(), 10u);
#ifdef GAME_HAVE_DESKTOP
    // The bag of the sample account, drawn offscreen at the design size.
    const std::string path = capturePath("bag.png");
    ASSERT_TRUE(pf::desktop::capturePng(path));
    EXPECT_EQ(pngFileSize(path), std::make_pair(710u, 1440u));
#endif
}

}  // namespace
