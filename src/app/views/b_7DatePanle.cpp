/*
 * Draws the seven-day cards and the level-reward list from configuration rows and achievement
 * counters, and sends the claims to the server. sevenDayPage and levRowPages turn the counters
 * into controller pages; on cards 1 to 6 and in the level rows the page also decides whether a
 * click claims. A claim changes nothing on screen by itself: the cards are redrawn through the
 * port handlers, a level row from the answer to its own request.
 */
#include "app/views/b_7DatePanle.h"

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

constexpr const char* kNumerals[] = {"一", "二", "三", "四", "五", "六", "七"};

void claimDay(int64_t day) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_msgString(Value(202), Value(), Value(day));
}

// Column and widget share the number k: with prefix "goodsItem", goodsID2 and number2 go to the
// child goodsItem2.
void fillRewards(const std::shared_ptr<pf::ui::Component>& parent, const std::string& prefix, int64_t day) {
    const Value row = getCfgMsg("day7Get_D", day);
    if (!g_gNodeConTrol) return;
    for (int k = 1; k <= 2; ++k)
        g_gNodeConTrol->setGoodsItem(row.get("goodsID" + std::to_string(k)),
                                     com(parent, prefix + std::to_string(k)), row.get("number" + std::to_string(k)));
}

}  // namespace

// Page 2 is a day not reached yet, 1 a claimed one, 0 one that can be claimed. With 3 login days,
// day 4 gives 2, and day 2 gives 0 until its reward counter rises above 0.
int sevenDayPage(int64_t day) {
    const int64_t days = achievement(g_TaskStatisticsType.Achivement_7DayLogin, 1);
    if (days < day) return 2;
    return achievement(g_TaskStatisticsType.Achivement_7DayLoginReward, day) > 0 ? 1 : 0;
}

LevRowPages levRowPages(int64_t key) {
    LevRowPages p;
    const Value row = getCfgMsg("levReward", key);
    // Below the row's level the defaults of LevRowPages are returned unchanged.
    if (roleLev() < static_cast<double>(num(row.get("lev")))) return p;
    if (achievement(g_TaskStatisticsType.Achivement_levRewad, key) == 0)
        p.c1 = 0, p.c3 = 1;
    else
        p.c1 = 1, p.c3 = 0;
    // The claimed state is tested before the purchase, so c2 is 1 when claimed, 2 when not bought
    // and 0 when it can be claimed. c4 is 1 only in that last case.
    if (achievement(g_TaskStatisticsType.Achivement_levZSRewad, key) != 0)
        p.c2 = 1, p.c4 = 0;
    else if (other(otherDBMsgID.BuyLevReward) == 0)
        p.c2 = 2, p.c4 = 0;
    else
        p.c2 = 0, p.c4 = 1;
    return p;
}

// ---- seven days ----

void b_7DatePanle::initWnd() {
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    g_SetBtnOne(rootLayout, "Button", Value(7), bound([] { claimDay(7); }));
    on(ports::b_7DatePanle.setGoodsItem7, [this] { setGoodsItem7(); });
    on(ports::b_7DatePanle.setGoodsItem, [this](const Value& d) { setGoodsItem(num(d)); });
}

void b_7DatePanle::openWnd(const std::vector<Value>&) {
    setGoodsItemAll();
    setGoodsItem7();
}

void b_7DatePanle::setGoodsItemAll() {
    for (int64_t d = 1; d <= 6; ++d) setGoodsItem(d);
}

void b_7DatePanle::setGoodsItem(int64_t day) {
    // The day can come from the port and indexes kNumerals, so it is checked first. Day 7 has no
    // card here; setGoodsItem7 draws it.
    if (day < 1 || day > 6) return;
    auto card = com(rootLayout, "list/item" + std::to_string(day));
    if (!card) return;
    fillRewards(card, "goodsItem", day);
    setText(card, "title", std::string("第") + kNumerals[day - 1] + "天");
    const int p = sevenDayPage(day);
    setPage(card, "c1", p);
    // The handler is set again on every draw. The empty one replaces an earlier claim, so a card
    // that is no longer on page 0 stops sending.
    if (p == 0)
        g_SetBtnOne(card, "btn", Value(day), bound([](const Value& d) { claimDay(num(d)); }));
    else
        g_SetBtnOne(card, "btn", Value(day), bound([] {}));
}

void b_7DatePanle::setGoodsItem7() {
    fillRewards(rootLayout, "item7", 7);
    page("c1", sevenDayPage(7));
}

// ---- level rewards ----

void b_levPanle::initWnd() {
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    if (auto l = list(rootLayout, "levWarldList")) {
        l->setVirtual();
        // The list counts rows from 0 and the configuration from 1, so row 0 shows key 1.
        l->setItemRenderer(whileAlive([this](int i, const WidgetPtr& r) { setLisItem(r, i + 1); }));
    }
}

void b_levPanle::openWnd(const std::vector<Value>&) { initListWnd(); }

void b_levPanle::initListWnd() {
    // Counts up to the first missing key, so keys must run without gaps: 1, 2, 4 would give two
    // rows.
    int64_t n = 0;
    while (getCfgMsg("levReward", n + 1).isTable()) ++n;
    page("c1", other(otherDBMsgID.BuyLevReward) == 0 ? 0 : 1);
    if (auto l = list(rootLayout, "levWarldList")) {
        l->setNumItems(static_cast<int>(n));
        l->refreshVirtualList();
    }
}

void b_levPanle::setLisItem(const WidgetPtr& row, int64_t key) {
    auto c = row ? row->asCom() : nullptr;
    if (!c) return;
    // A virtual list reuses its row widgets, so the row remembers which key it shows now.
    c->setData(Value(key));
    const Value cfg = getCfgMsg("levReward", key);
    setText(c, "title", str(cfg.get("name")));
    if (g_gNodeConTrol) {
        g_gNodeConTrol->setGoodsItem(cfg.get("goodsID"), com(c, "item1"), cfg.get("num"));
        g_gNodeConTrol->setGoodsItem(Value(g_resCfgId.diamond), com(c, "item2"), cfg.get("zsValue"));
    }
    const LevRowPages p = levRowPages(key);
    setPage(c, "c1", p.c1);
    setPage(c, "c2", p.c2);
    setPage(c, "c3", p.c3);
    setPage(c, "c4", p.c4);
    const pf::ui::WidgetRef ref(row);
    auto claim = [this, ref, key](int column) {
        if (!g_svSendMsgControl) return;
        g_svSendMsgControl->request_getShopMsg(Value(100), Value(key), Value(column),
                                               whileAlive([this, ref, key](const std::vector<Value>&) {
                                                   // By the time the answer arrives the row may be gone
                                                   // or show another key; it is redrawn only if it
                                                   // still holds the claimed one.
                                                   if (auto r = ref.lock(); r && num(r->data()) == key)
                                                       setLisItem(r, key);
                                               }));
    };
    // p holds the pages from this draw; the redraw after the answer installs new handlers with the
    // new pages.
    g_SetBtnOne(c, "touch1", Value(key), bound([claim, p] { if (p.c1 == 0) claim(1); }));
    g_SetBtnOne(c, "touch2", Value(key), bound([claim, p] { if (p.c2 == 0) claim(2); }));
}

void registerLoginRewardScreens() {
    registerFeature("loginRewardScreens")
        .screen<b_7DatePanle>("app.views.b_7DatePanle")
        .screen<b_levPanle>("app.views.b_levPanle");
}

PF_REGISTER_MODULE("app.views.b_7DatePanle", [] { registerLoginRewardScreens(); });
PF_REGISTER_MODULE("app.views.b_levPanle", [] { registerLoginRewardScreens(); });
