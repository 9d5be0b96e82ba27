/*
 * Draws the shop's stock and sends purchases to the server. Opening sends a fetch and draws
 * nothing itself; the list is drawn when the setShopList port is called. Entries are addressed by
 * list position counted from 1, which is stored in each drawn row and in its buttons. A purchase
 * remembers its position in curBuyIndex, and the ports for redrawing an entry and for the
 * animation work on that position. The remaining counts as last drawn decide whether a purchase
 * request goes out.
 */
#include "app/views/b_shop.h"

#include <cstdio>

#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/vemo_GButton.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/shopMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/fubenViewUtil.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

namespace {

using namespace fubenView;

double roleLevel() { return shopView::roleLev(); }

std::string amountText(double v) { return shopPriceText(v); }

// "限购" n "个" for rows with a life limit, else "今日可购" n "次".
std::string limitText(const Value& row, double left) {
    if (row.get("sellNum").toNumber().value_or(0) > 0) return "限购" + amountText(left) + "个";
    return "今日可购" + amountText(left) + "次";
}

void setChildText(const std::shared_ptr<pf::ui::Component>& c, const std::string& name,
                  const std::string& t) {
    if (auto w = c ? c->getChild(name) : nullptr) w->setText(t);
}

}  // namespace

// Rounding to 14 digits hides binary fractions: 7 times 0.1 is held as 0.7000000000000001 and
// prints as 0.7. From 1e14 on the text switches to exponent form.
std::string shopPriceText(double price) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14g", price);
    return buf;
}

void b_shop::initWnd() {
    if (auto list = std::dynamic_pointer_cast<pf::ui::List>(child("shopList"))) {
        list->setVirtual();
        // The list counts its rows from 0 and the shop data from 1, hence i + 1.
        list->setItemRenderer(
            whileAlive([this](int i, const WidgetPtr& row) { setListItem(row, i + 1); }));
    }
    // This closeBtn belongs to the detail panel and just turns the page back to the list; the one
    // on the root closes the whole screen.
    if (auto back = childCom("decPanle"))
        g_SetBtnOne(back, "closeBtn", Value(), bound([this] { page("c1", 0); }));
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    on(ports::b_shop.setShopList, [this] { setShopList(); });
    on(ports::b_shop.setListItem, [this] { setListItem(curBuyIndex); });
    on(ports::b_shop.showAnima, [this] { showAnima(curBuyIndex); });
}

void b_shop::openWnd(const std::vector<Value>&) {
    // Returns to the list page, in case the details were showing when the screen was last used.
    page("c1", 0);
    if (g_svSendMsgControl) g_svSendMsgControl->request_getShopMsg(Value(0));
}

void b_shop::setShopList() {
    auto list = std::dynamic_pointer_cast<pf::ui::List>(child("shopList"));
    if (!list || !g_ShopMsg) return;
    // Positions may stand for other entries after a new fetch, so the old counts must go before
    // the rows are drawn and record theirs.
    drawnLeft_.clear();
    list->setNumItems(static_cast<int>(g_ShopMsg->getShopListMsg().size()));
    list->refreshVirtualList();
}

// A virtual list has row objects just for the visible part, so the row is searched by the position
// stored in its data. The result is null while the entry is scrolled out of view.
b_shop::WidgetPtr b_shop::shownEntry(int64_t index) const {
    auto list = std::dynamic_pointer_cast<pf::ui::List>(child("shopList"));
    if (!list) return nullptr;
    for (const auto& row : list->children())
        if (row && num(row->data()) == index) return row;
    return nullptr;
}

void b_shop::setListItem(int64_t index) {
    if (auto row = shownEntry(index)) setListItem(row, index);
}

void b_shop::setListItem(const WidgetPtr& obj, int64_t index) {
    auto com = obj ? obj->asCom() : nullptr;
    const ShopListEntry* entry = g_ShopMsg ? g_ShopMsg->getShopListMsgByID(index) : nullptr;
    if (!com || !entry) return;
    // Rows are recycled while scrolling, so the position must be stored anew on each draw;
    // shownEntry would otherwise return the wrong row.
    com->setData(Value(index));
    const Value row = getCfgMsg(Value("shop_D"), Value(entry->key));
    const double left = g_ShopMsg->isHaveNums(entry->key);
    drawnLeft_[index] = left;
    const double openLev = row.get("openLev").toNumber().value_or(0);
    // The level lock comes before the stock: a locked entry shows page 2 even when nothing is
    // left. Otherwise page 1 means sold out and page 0 on sale.
    if (roleLevel() < openLev) {
        setPage(com, "c1", 2);
        if (auto t = com->getChild("textLevOpen"))
            t->setVar("lev", static_cast<int64_t>(openLev)).flushVars();
    } else {
        setPage(com, "c1", left <= 0 ? 1 : 0);
        setChildText(com, "textBuyNums", limitText(row, left));
    }
    if (auto tile = std::dynamic_pointer_cast<pf::ui::Component>(com->getChild("item"))) {
        setChildText(tile, "title", str(row.get("name")));
        setChildText(tile, "textNum", "x" + amountText(entry->amount));
        setChildText(tile, "textBg", str(row.get("colour")));
        if (auto icon = tile->getChild("icon")) icon->setIcon(iconConTrol::getGoodsIcon(str(row.get("icon"))));
        g_SetBtnOne(com, "item", Value(index), bound([this](const Value& i) { touchItem(num(i)); }));
    }
    setChildText(com, "itemRes", shopPriceText(g_ShopMsg->price(entry->key)));
    g_SetBtnOne(com, "btn", Value(index), bound([this](const Value& i) { buy(num(i)); }));
}

void b_shop::buy(int64_t index) {
    const ShopListEntry* entry = g_ShopMsg ? g_ShopMsg->getShopListMsgByID(index) : nullptr;
    if (!entry) return;
    auto it = drawnLeft_.find(index);
    // A position that has not been drawn since the last fetch has no count here and is passed on
    // to the server.
    if (it != drawnLeft_.end() && it->second <= 0) {
        uiTip("今日该物品已售罄", 1);
        return;
    }
    // Set before the request goes out, so that the ports called afterwards find the position that
    // was bought.
    curBuyIndex = index;
    if (g_svSendMsgControl) g_svSendMsgControl->request_getShopMsg(Value(1), Value(entry->key));
}

void b_shop::touchItem(int64_t index) {
    const ShopListEntry* entry = g_ShopMsg ? g_ShopMsg->getShopListMsgByID(index) : nullptr;
    auto panel = childCom("decPanle");
    if (!entry || !panel) return;
    const Value row = getCfgMsg(Value("shop_D"), Value(entry->key));
    page("c1", 1);
    setChildText(panel, "title", str(row.get("name")));
    if (auto icon = panel->getChild("icon")) icon->setIcon(iconConTrol::getGoodsIcon(str(row.get("icon"))));
    setChildText(panel, "textDec", str(row.get("desc")));
    setChildText(panel, "textBg", str(row.get("colour")));
    // Same level test as in the list, but the remaining count is asked from the store again
    // instead of being taken from drawnLeft_.
    const double openLev = row.get("openLev").toNumber().value_or(0);
    setChildText(panel, "textType",
                 roleLevel() < openLev ? amountText(openLev) + "级后可购买"
                                       : limitText(row, g_ShopMsg->isHaveNums(entry->key)));
    setChildText(panel, "textNum", "数量：" + amountText(entry->amount));
    if (auto t = panel->getTransition("t0")) t->play();
}

void b_shop::showAnima(int64_t index) {
    // With the entry out of view there is no row to attach the animation to, and nothing plays.
    auto row = shownEntry(index);
    if (!row || !g_gArmature) return;
    ArmatureArgs args;
    args.pos = {80, 133};
    g_gArmature->showArmature("FateSellAnimation", row, args);
}

void registerShopScreen() { registerFeature("shopScreen").screen<b_shop>("app.views.b_shop"); }

PF_REGISTER_MODULE("app.views.b_shop", [] { registerShopScreen(); });
