/*
 * Shows the shop's places with a detail area and a buy button for the selected one. touchIndex
 * ties them together: selectIndex moves it, rows compare themselves with it, and the buy button
 * and detail area read their record through it. When no record is loaded, openWnd hides the layout
 * and requests the shop, and it builds the panel only on a call that finds records. Purchases go
 * out either as a server request or through an ad.
 */
#include "app/views/wndPanle/ComponentShop.h"

#include "app/common/bigInt.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/gArmature.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/baseConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/shopMsg.h"
#include "app/gData/tbMsg/viplevMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "app/views/wndPanle/panleCommon.h"
#include "app/views/wndPanle/panleStores.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

Value rowOf(const Value& rec) { return getCfgMsg("shop_D", rec.get("cfgID")); }

// A missing price is shown as the short form of 0.
std::string shortForm(const Value& v) { return getBigIntByStr2(v.isNil() ? Value(0) : v).first.toString(); }

}  // namespace

// The base number from tbGameConst plus the value of VIP privilege 5: a base of 10 and a value of
// 3 allow 13 refreshes.
int64_t ComponentShop::refreshLimit() {
    const double vip = g_viplevMsg ? g_viplevMsg->getVipValue(5) : 0;
    return tbGameConst.reloadShopNum + static_cast<int64_t>(vip);
}

Value ComponentShop::record(int64_t place) { return g_ShopMsg ? g_ShopMsg->getShopTbMsg(Value(place)) : Value(); }

// Counts up from place 1 to the first absent record, so places must be numbered without a gap:
// records 1, 2 and 4 count as two.
int64_t ComponentShop::places() {
    int64_t n = 0;
    while (record(n + 1).isTable()) ++n;
    return n;
}

std::string ComponentShop::priceText(const Value& rec) {
    const Value row = rowOf(rec);
    // CostType picks both the source and the treatment of the price. Type 1 runs value10 through
    // mathShopCoin, or shows it as it is when g_shopCoinMath is absent; type 2 has no price; any
    // other type, a missing one included, shows value11 unchanged.
    switch (num(rec.get("CostType"))) {
        case 2: return "免费";
        case 1: {
            const Value base = row.get("value10");
            return shortForm(g_shopCoinMath ? g_shopCoinMath->mathShopCoin(base) : base);
        }
        default: return shortForm(row.get("value11"));
    }
}

void ComponentShop::openWnd(const std::vector<Value>&) {
    if (!rootLayout) return;
    // Place 1 stands for the whole shop: if it has no record, nothing has been loaded.
    if (!record(1).isTable()) {
        rootLayout->setVisible(false);
        if (g_svSendMsgControl) g_svSendMsgControl->request_getShopMsg(Value(0));
        return;
    }
    std::weak_ptr<PanleObj> weak = weak_from_this();
    g_SetBtnOne(rootLayout, "btnMain3", Value(), [](const auto&, const Value&) {
        // Read at the tap, so a VIP level gained while the panel is open counts. With a limit of
        // 13, the refresh is refused once the daily count is 13.
        const int64_t limit = refreshLimit();
        if (daily(g_TaskStatisticsType.Daily_reloadShopNum, 0) >= limit) {
            uiTip("今日刷新次数已满" + std::to_string(limit) + "次");
            return;
        }
        // Checked after the daily limit, so a player who has used up the refreshes is told that
        // first.
        if (!g_baseConTrol || !g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(tbGameConst.reloadShop)))
            return;
        if (g_svSendMsgControl) g_svSendMsgControl->request_getShopMsg(Value(2));
    });
    g_SetBtnOne(rootLayout, "btnBuy", Value(), [weak](const auto&, const Value&) {
        auto self = std::static_pointer_cast<ComponentShop>(weak.lock());
        if (!self) return;
        // The place is taken from touchIndex at the tap, so this one handler serves whichever row
        // is selected.
        const int64_t place = self->touchIndex;
        if (auto item = shownChild(list(self->rootLayout, "shopList"), place); item && g_gArmature) {
            ArmatureArgs a;
            a.pos = pf::Vec2{60, 70};
            if (auto anim = g_gArmature->showArmature("texiao28", item, a)) anim->setScale(2);
        }
        const Value rec = record(place);
        // Tested before the ad branch, so a sold place starts neither an ad nor a request.
        if (num(rec.get("sellStatus")) == 1) {
            uiTip("已购买");
            return;
        }
        // Either condition alone sends the purchase through an ad: a value2 of 1 in the shop_D
        // row, or a CostType of 2 in the record.
        if (num(rowOf(rec).get("value2")) == 1 || num(rec.get("CostType")) == 2) {
            setADSFunc(Value(g_tbAdsReward.shopFree), [weak] {
                if (auto s = std::static_pointer_cast<ComponentShop>(weak.lock())) s->reloadIndexItem();
            });
            g_API_playAds(Value(g_tbAdsReward.shopFree), Value(place));
            return;
        }
        if (g_svSendMsgControl) g_svSendMsgControl->request_getShopMsg(Value(1), Value(place));
    });
    // Set before the list is filled, because each row compares its place with touchIndex to choose
    // its c1 page.
    touchIndex = 1;
    rootLayout->setVisible(true);
    if (auto l = list(rootLayout, "shopList")) {
        l->setVirtual();
        l->setItemRenderer([weak](int i, const std::shared_ptr<pf::ui::Widget>& row) {
            if (auto self = std::static_pointer_cast<ComponentShop>(weak.lock())) self->setListItem(row, i + 1);
        });
        l->setNumItems(static_cast<int>(places()));
    }
    // Filling the list marks the row but leaves the detail area alone; this call fills that too.
    selectIndex(1);
}

void ComponentShop::setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t place) {
    auto rc = row ? row->asCom() : nullptr;
    if (!rc) return;
    rc->setData(Value(place));
    const Value rec = record(place);
    // The record holds what changes per place, such as CostType and sellStatus; the goods, amount
    // and prices come from the shop_D row its cfgID names.
    const Value r = rowOf(rec);
    const double goods = static_cast<double>(num(r.get("value4")));
    if (auto t = rc->getChild("title")) {
        t->setText(wndPanle::itemName(goods) + "x" + str(r.get("value6")));
        g_setTextColor(t, wndPanle::qualityColour(goods));
    }
    setPage(rc, "c2", static_cast<int>(num(rec.get("CostType"))));
    setText(rc, "textRes", priceText(rec));
    setPage(rc, "c1", place == touchIndex ? 1 : 0);
    setPage(rc, "c3", static_cast<int>(num(rec.get("sellStatus"))));
    std::weak_ptr<PanleObj> weak = weak_from_this();
    g_SetBtnOne(rc, "", Value(place), [weak](const auto&, const Value& p) {
        if (auto self = std::static_pointer_cast<ComponentShop>(weak.lock())) self->selectIndex(num(p));
    }, rc);
}

void ComponentShop::selectIndex(int64_t place) {
    auto l = list(rootLayout, "shopList");
    // The old row is found through touchIndex, so it must be unmarked before the index moves. From
    // place 2 to place 5, row 2 goes to page 0 and then row 5 to page 1. Choosing the same place
    // again turns its mark off and on.
    if (auto old = shownChild(l, touchIndex)) setPage(old, "c1", 0);
    touchIndex = place;
    if (auto now = shownChild(l, place)) setPage(now, "c1", 1);
    reloadIndexItem();
}

void ComponentShop::reloadIndexItem() {
    const Value rec = record(touchIndex);
    const Value r = rowOf(rec);
    const double goods = static_cast<double>(num(r.get("value4")));
    const int colour = wndPanle::qualityColour(goods);
    if (auto t = rootLayout ? rootLayout->getChild("textName") : nullptr) {
        t->setText(wndPanle::itemName(goods) + "x" + str(r.get("value6")));
        g_setTextColor(t, colour);
    }
    if (auto t = rootLayout ? rootLayout->getChild("textDec") : nullptr) {
        // Without g_getNameConTrol the description is emptied, so the text of the place selected
        // before does not stay.
        t->setText(g_getNameConTrol ? str(g_getNameConTrol->getAllMsg(goods).row.get("dec")) : "");
        g_setTextColor(t, colour);
    }
    setPage(rootLayout, "c2", static_cast<int>(num(rec.get("CostType"))));
    setText(rootLayout, "textRes2", priceText(rec));
    setPage(rootLayout, "c1", static_cast<int>(num(rec.get("sellStatus"))));
    // Redraws the list row along with the detail area, so both show the same price and sold state
    // after a purchase. A row scrolled out of view is skipped and drawn from its record later.
    if (auto item = shownChild(list(rootLayout, "shopList"), touchIndex)) setListItem(item, touchIndex);
}

namespace {
const bool kRegistered = wndPanle::registerPanle<ComponentShop>("ComponentShop");
}  // namespace
