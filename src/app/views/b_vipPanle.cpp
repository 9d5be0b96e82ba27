/*
 * Fills a paged window from the VIPLev_D table, with one list page per level row. Opening
 * refreshes the player's own level first, because the start page and the look of the privilege
 * entries both depend on the stored lev. The list then calls the page filler for the pages it
 * renders, and that filler also builds the nested privilege list through vipDecMsg. Reward claims
 * go out as a message, and a port lets other code have a single page filled again.
 */
#include "app/views/b_vipPanle.h"

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

int64_t vipLevelNow() { return g_baseMsg ? g_baseMsg->getResOfVipLev().level : 0; }

// Counts rows upward from level 1 and stops at the first level without a table row, so the levels
// must be numbered without gaps: rows 1, 2, 3 and 5 give 3 pages.
int64_t pageCount() {
    int64_t n = 0;
    while (getCfgMsg("VIPLev_D", n + 1).isTable()) ++n;
    return n;
}

}  // namespace

// The map gives both the replacement and the number order. If levels 1, 2 and 3 carry the numbers
// 1, 2 and 1, the result is number 1 with the text of level 3, then number 2 with the text of
// level 2.
std::vector<std::pair<int64_t, std::string>> vipPrivileges(int64_t n) {
    std::map<int64_t, std::string> byId;
    for (int64_t level = 1; level <= n; ++level) {
        const Value row = getCfgMsg("VIPLev_D", level);
        if (!row.isTable()) break;
        const Value id = row.get("vipDecID");
        // A level may bring no privilege of its own; it is skipped and the walk goes on, while a
        // missing row ends it.
        if (id.isNil()) continue;
        byId[num(id)] = str(row.get("vipDec1"));
    }
    return {byId.begin(), byId.end()};
}

void b_vipPanle::initWnd() {
    if (auto l = list(rootLayout, "vipList")) {
        l->setVirtual();
        // The list counts items from 0 and VIP levels start at 1, so item 0 is filled as level 1.
        l->setItemRenderer(whileAlive([this](int i, const WidgetPtr& p) { setVipLisItem(p, i + 1); }));
    }
    g_SetBtnOne(rootLayout, "btnNext", Value(), bound([this] { turnPage(1); }));
    g_SetBtnOne(rootLayout, "btnPro", Value(), bound([this] { turnPage(-1); }));
    g_SetBtnOne(rootLayout, "btnCz", Value(), bound([this] { close(); }));
    on(ports::b_vipPanle.setVipLisItem, [this](const Value&, const Value& n) { setVipLisItem(num(n)); });
}

// One page on (step 1) or back (-1), animated, while the current page is not the last or
// the first.
void b_vipPanle::turnPage(int step) {
    auto l = list(rootLayout, "vipList");
    auto* pane = l ? l->scrollPane() : nullptr;
    if (!pane) return;
    // Pages count from 0 here: with maxNum 10 the last page is 9, and a step on from there gives
    // 10 and is ignored.
    const int next = pane->currentPageX() + step;
    if (next >= 0 && next < maxNum) pane->setCurrentPageX(next, true);
}

// The order matters: setMymsgPanle stores lev, which initViplistPanle needs to pick the start page
// and the privilege entries need for their state.
void b_vipPanle::openWnd(const std::vector<Value>&) {
    vipDecMsg.clear();
    setHeadPanle();
    setMymsgPanle();
    initViplistPanle();
}

void b_vipPanle::setHeadPanle() {
    if (auto head = childCom("myItem"); head && g_WndMgr) g_WndMgr->setHeadItemIcon(head);
    setText(rootLayout, "textmyName", str(g_GameDataMgr.nickname));
}

void b_vipPanle::setMymsgPanle() {
    const VipLevel v = g_baseMsg ? g_baseMsg->getResOfVipLev() : VipLevel{};
    setText(rootLayout, "textVipLev", std::to_string(v.level));
    if (auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(child("vipBar"))) {
        bar->setMax(v.threshold);
        bar->setValue(v.points);
    }
    // The text shows the points still missing for the next level: with a threshold of 100 and 30
    // points at level 2 it gets 70 and VIP 3.
    if (auto t = child("textCipDec"))
        t->setVar("value1", Value(v.threshold - v.points).toString())
            .setVar("vip", static_cast<int64_t>(v.level + 1))
            .flushVars();
    lev = v.level;
}

void b_vipPanle::initViplistPanle() {
    maxNum = pageCount();
    auto l = list(rootLayout, "vipList");
    if (!l) return;
    l->setNumItems(static_cast<int>(maxNum));
    l->refreshVirtualList();
    // Level 0 has no page, so it starts on the page of level 1. Level 3 opens at index 2.
    const int64_t target = lev > 0 ? lev : 1;
    if (auto* pane = l->scrollPane()) pane->setCurrentPageX(static_cast<int>(target - 1), true);
}

void b_vipPanle::setVipLisItem(int64_t n) {
    if (auto p = shownChild(list(rootLayout, "vipList"), n)) setVipLisItem(p, n);
}

// Fills the page of level n from its config row and the player's counters. Controller c2 shows the
// reward state: 1 while the level is not reached, 2 once the reward counter is 1, otherwise 0 with
// the claim button bound. Controller c1 shows the pack in the same way, with 2 once the purchase
// count reaches the pack's num.
void b_vipPanle::setVipLisItem(const WidgetPtr& page, int64_t n) {
    auto c = page ? page->asCom() : nullptr;
    if (!c) return;
    c->setData(Value(n));
    const Value row = getCfgMsg("VIPLev_D", n);
    for (const char* name : {"textVipLev", "textVipLevD1", "textVipLevD2"}) setText(c, name, std::to_string(n));
    if (auto t = c->getChild("vipRewardTitle")) t->setVar("value", n).flushVars();
    setText(c, "vipRewardDec", str(row.get("goodsDec1")));
    // A row without a buy id gets an empty pack instead of a lookup with a nil key.
    const Value pack = row.get("buy").isNil() ? Value() : getCfgMsg("chongzhi_D", row.get("buy"));
    setText(c, "vipCZTitle", str(pack.get("name")));
    setText(c, "vipCZDec", str(pack.get("dec")));
    const int64_t now = vipLevelNow();
    if (now < n) {
        setPage(c, "c2", 1);
    } else if (achievement(g_TaskStatisticsType.Achivement_VIPReward, n) == 1) {
        setPage(c, "c2", 2);
    } else {
        setPage(c, "c2", 0);
        g_SetBtnOne(c, "btnvipReward", Value(n), bound([](const Value& level) {
                        if (g_svSendMsgControl)
                            g_svSendMsgControl->request_msgString(Value(203), Value(), level);
                    }));
    }
    if (now < n)
        setPage(c, "c1", 1);
    else if (achievement(g_TaskStatisticsType.Achivement_VipCzNum, num(row.get("buy"))) >= num(pack.get("num")))
        setPage(c, "c1", 2);
    else
        setPage(c, "c1", 0);
    setVipDecList(list(c, "vipDecList"), n);
}

void b_vipPanle::setVipDecList(const std::shared_ptr<pf::ui::List>& l, int64_t n) {
    if (!l) return;
    // The texts are stored under their level before any entry is filled, because setVipDecLisItem
    // reads them back from vipDecMsg.
    auto& texts = vipDecMsg[n];
    texts = vipPrivileges(n);
    l->removeChildrenToPool();
    for (size_t i = 0; i < texts.size(); ++i) setVipDecLisItem(l->addItemFromPool(), static_cast<int64_t>(i + 1), n);
    if (!texts.empty()) l->scrollToView(static_cast<int>(texts.size() - 1), true);
}

// Position counts from 1 and is checked against the stored texts before it is used as an index. An
// entry numbered 3 reads "3." and its text; c1 is 1 while the player's level is below the page's
// level.
void b_vipPanle::setVipDecLisItem(const WidgetPtr& entry, int64_t position, int64_t n) {
    const auto& texts = vipDecMsg[n];
    if (!entry || position < 1 || position > static_cast<int64_t>(texts.size())) return;
    const auto& [id, text] = texts[static_cast<size_t>(position - 1)];
    setText(entry, "title", std::to_string(id) + "." + text);
    setPage(entry, "c1", lev < n ? 1 : 0);
}

void registerVipScreens() { registerFeature("vipScreen").screen<b_vipPanle>("app.views.b_vipPanle"); }

PF_REGISTER_MODULE("app.views.b_vipPanle", [] { registerVipScreens(); });
