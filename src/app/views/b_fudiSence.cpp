/*
 * Draws the island screen from g_daoyuMsg and turns clicks into numbered requests. It handles no
 * answer itself: the redraws arrive through the port callbacks that initWnd connects. openWnd asks
 * for data, fills the attempt counter and picks the c1 tab, while reloadItemAll draws the nine
 * slots through setFudiItem and then selects one with touchItem, which calls showDecPanle. curType
 * and curIndex keep that selection for reloadTouchItem. The raid log runs separately through
 * initMyBatlist and setListItem, and openWnd and showMylist share one time stamp to limit its
 * requests.
 */
#include "app/views/b_fudiSence.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/common/svNumber.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/daoyuMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/activityParts.h"
#include "app/views/panle/newPayerRw.h"
#include "app/views/panle/quedingItem.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using activity::com;
using activity::setBar;
using activity::setPage;
using activity::setText;

constexpr const char* kWnd = "b_fudiSence";
constexpr double kLogThrottle = 300;
constexpr int kBuyCost = 50;
const char* const fudiName[4] = {"财源福地", "材料福地", "装备福地", "宝石福地"};

void request(int nType, Value id = {}, Value value = {}, Value value1 = {}) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_daoyuMsg(Value(nType), id, value, {}, value1);
}

void ask(const std::string& text, const std::string& yes, const std::string& no, std::function<void()> onConfirm) {
    // The fallback dialog is not given the two button captions. onConfirm is moved away on this
    // path, so it must return before the second move below.
    if (!g_quedingItem) {
        uiAskDialog(text, std::move(onConfirm));
        return;
    }
    tbQDMsg msg;
    msg.dec = text;
    msg.text1 = yes;
    msg.text2 = no;
    msg.qdFunc = std::move(onConfirm);
    g_quedingItem->openWnd(msg);
}

// 0 stands for a free slot: a record without a usable user id counts as unheld, and the callers
// branch on that.
int64_t holderId(const Value& spot) {
    return svNumber(spot.get("tbUserMsg").get("id"), SvKind::Id, "daoyuInfo.tbUserMsg.id").value_or(0);
}

// Seconds since the spot was taken, by the server clock; its start counts as now when absent.
double heldSince(const Value& spot) {
    const double now = g_getCursvTime();
    return now - static_cast<double>(svNumber(spot.get("startTime"), SvKind::Time, "daoyuInfo.startTime",
                                              static_cast<int64_t>(now))
                                         .value_or(static_cast<int64_t>(now)));
}

Value slotRow(int64_t slot) { return getCfgMsg("daoyu_D", Value(slot)); }

int64_t ownSpot() { return daoyuOwnSpot(); }

std::string whole(double x) { return std::to_string(static_cast<long long>(std::floor(x))); }

}  // namespace

void b_fudiSence::initWnd() {
    g_SetBtnOne(rootLayout, "btnReload", Value(1), bound([] {
                    ask("是否播放广告刷新玩家", "确定", "取消", [] { g_API_playAds(Value(g_tbAdsReward.fudiReload)); });
                }));
    g_SetBtnOne(rootLayout, "btnAdd", Value(1), bound([] {
                    // The balance is checked when the player confirms, not when the dialog opens.
                    ask("花费" + std::to_string(kBuyCost) + "元宝回复挑战次数(每天可购买一次)", "确定", "取消", [] {
                        if (g_baseConTrol && g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(kBuyCost)))
                            request(7);
                    });
                }));
    g_SetBtnOne(rootLayout, "btnBatNsg", Value(1), bound([this] { showMylist(); }));
    g_SetBtnOne(rootLayout, "btnLogBack", Value(1), bound([this] { page("c5", 0); }));
    g_SetBtnOne(rootLayout, "btnQD2", Value(1), bound([this] {
                    request(4, Value(), Value(1));
                    page("c4", 0);
                }));
    g_SetBtnOne(rootLayout, "btnClean", Value(1), bound([] { request(10); }));
    for (int k = 1; k <= 4; ++k)
        g_SetBtnOne(rootLayout, "btn" + std::to_string(k), Value(k), bound([this, k] {
                        // The tab is set first because reloadItemAll gets no argument here and
                        // reads the kind back from c1.
                        page("c1", k - 1);
                        reloadItemAll();
                    }));
    if (auto list = rootLayout->getChildAs<pf::ui::List>("mylist")) {
        list->setVirtual();
        // The list counts rows from 0 and the sorted log from 1, so row 0 shows position 1.
        list->setItemRenderer(whileAlive([this](int i, const WidgetPtr& row) { setListItem(row, i + 1); }));
    }
    auto& port = ports::b_fudiSence;
    on(port.reloadItemAll, [this] { reloadItemAll(); });
    on(port.lingyuText, [this] { lingyuText(); });
    on(port.setShowMyIcon, [this] { setShowMyIcon(); });
    on(port.resItem, [this] { resItem(); });
    on(port.showMyOldDecPanle, [this] { showMyOldDecPanle(); });
    on(port.reloadTouchItem, [this] { reloadTouchItem(); });
    on(port.initMyBatlist, [this](bool sort) { initMyBatlist(sort); });
    on(port.clearZlTime, [this] { zlTime.reset(); });
    on(port.showType, [this] { return showType; });
}

void b_fudiSence::openWnd(const std::vector<Value>&) {
    if (g_newPayerRw) g_newPayerRw->openWnd(Value(2));
    resItem();
    request(3);
    if (g_daoyuMsg) {
        const double now = g_daoyuMsg->deviceNow();
        // After a log request at 1000, reopening at 1200 only redraws the stored log, while
        // reopening at 1300 asks again.
        if (!g_daoyuMsg->sendMyMsgTime || now - *g_daoyuMsg->sendMyMsgTime >= kLogThrottle) {
            request(8);
            g_daoyuMsg->sendMyMsgTime = now;
        } else {
            initMyBatlist(false);
        }
    }
    if (g_gNodeConTrol) g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.tipBat, kWnd, 1, child("tipBat"));
    showMyOldDecPanle();
    // Opens on the tab of the player's own spot, or on the first tab without one. The slots are
    // not drawn here; that is left to reloadItemAll.
    page("c1", setShowMyIcon());
}

// Pages count from 0 and kinds from 1. An index of -1 gives 0, which reloadItemAll and setFudiItem
// turn away.
int64_t b_fudiSence::tab() const {
    auto c = rootLayout ? rootLayout->getController("c1") : nullptr;
    return c ? c->selectedIndex() + 1 : 1;
}

b_fudiSence::ComponentPtr b_fudiSence::slotItem(int64_t slot) const { return childCom("item" + std::to_string(slot)); }

void b_fudiSence::reloadItemAll(const Value& kindArg) {
    int64_t kind = 0;
    if (!kindArg.isNil()) {
        kind = kindArg.asInt(0);
        page("c1", static_cast<int>(kind - 1));
    } else {
        kind = tab();
    }
    if (kind < 1 || kind > 4) return;
    for (int64_t s = 1; s <= 9; ++s) setFudiItem(kind, s);
    touchItem(kind, 1);
}

void b_fudiSence::setFudiItem(int64_t kind, int64_t slot) {
    auto item = slotItem(slot);
    if (!item || !g_daoyuMsg || kind < 1 || kind > 4) return;
    const Value spot = g_daoyuMsg->getDyInfoByIndex(kind, slot);
    setPage(item, "c3", slot == 1 ? 1 : 0);
    // A mark of today's raid belongs to the holder drawn last.
    setPage(item, "c4", 0);
    setText(item, "title", fudiName[kind - 1]);
    if (auto icon = item->getChild("icon")) icon->setIcon(iconConTrol::getFudiIcon(slotRow(slot).get("icon").asString()));
    // The same nine widgets serve four kinds, so the handler is bound again at each draw; an older
    // one would open the detail of the kind drawn before.
    g_SetBtnOne(item, "", Value(slot), bound([this, kind, slot] { touchItem(kind, slot); }), item);
    const int64_t holder = holderId(spot);
    if (holder == 0) {
        setPage(item, "c1", 1);
        return;
    }
    setPage(item, "c1", 0);
    const Value user = spot.get("tbUserMsg");
    const Value head = user.get("headMsg");
    if (g_gNodeConTrol)
        g_gNodeConTrol->setPlayerHeadItem(com(item->getChild("headItem")), head.get(Value(1)), head.get(Value(2)),
                                          head.get(Value(3)), user.get("roleLev"), user.get("nickName"));
    setText(item, "textName", user.get("nickName").asString());
    const int64_t id = svNumber(spot.get("id"), SvKind::Id, "daoyuInfo.id").value_or(0);
    // The player's own spot takes its limit from the store, another one from its slot row. The bar
    // stops there: 5000 held with a cap of 3600 shows 3600 of 3600.
    const double cap = id == ownSpot() ? g_daoyuMsg->getMAxTime() : slotRow(slot).get("maxTime").asNumber(0);
    setBar(item->getChild("resBar"), std::min(heldSince(spot), cap), cap);
    if (holder == g_GameDataMgr.userid.asInt(-1)) {
        // The widget that last showed the own spot is redrawn for the current tab, so that it does
        // not keep a mark that has moved. curMyItem_ is replaced only afterwards: in the inner
        // call item equals it, which ends the recursion after one level.
        if (curMyItem_ && curMyItem_ != item) setFudiItem(tab(), curMySlot_);
        setPage(item, "c3", 1);
        curMyItem_ = item;
        curMySlot_ = slot;
    } else {
        // No raid today gives page 0, a stored 0 (lost, as startBat words it) page 2, and another
        // value (won) page 1.
        const auto fought = g_daoyuMsg->isBat(holder);
        setPage(item, "c4", !fought ? 0 : (*fought == 0 ? 2 : 1));
    }
}

void b_fudiSence::touchItem(int64_t kind, int64_t slot) {
    if (curItem_) setPage(curItem_, "c2", 0);
    curItem_ = slotItem(slot);
    setPage(curItem_, "c2", 1);
    showDecPanle(kind, slot);
    if (auto icon = child("iconFd")) icon->setIcon(iconConTrol::getFudiIcon(slotRow(slot).get("icon").asString()));
    curType = kind;
    curIndex = slot;
}

// Keeps the selected slot, unlike reloadItemAll, which goes back to slot 1. Before the first
// touchItem curType is 0 and there is nothing to redraw.
void b_fudiSence::reloadTouchItem() {
    if (curType < 1) return;
    setFudiItem(curType, curIndex);
    showDecPanle(curType, curIndex);
}

// Chooses the c2 page from slot and holder: slot 1 is 1 when free (occupy) and 2 when held
// (harvest); another slot is 3 when free (no button) and 0 when held (raid). Slot 1 is handled
// first and returns, so it never reaches the raid branch. The cases share btnQD, whose title and
// handler have to change with the page.
void b_fudiSence::showDecPanle(int64_t kind, int64_t slot) {
    if (!g_daoyuMsg) return;
    const Value spot = g_daoyuMsg->getDyInfoByIndex(kind, slot);
    const int64_t holder = holderId(spot);
    auto btn = child("btnQD");
    // Undoes the hiding that the free-slot case may have done in an earlier call.
    if (btn) btn->setVisible(true);
    const auto bind = [&](const std::string& title, std::function<void()> fn) {
        if (!btn) return;
        btn->setTitle(title);
        g_SetBtnOne(rootLayout, "btnQD", Value(1), bound(std::move(fn)));
    };
    if (slot == 1 && holder == 0) {
        page("c2", 1);
        if (auto t = child("textResdy")) {
            t->setVar("value", Value(""));
            t->flushVars();
        }
        bind("占领", [kind] {
            // The own spot is looked up at the click, so one gained or lost since the drawing
            // counts. Occupying gives up a spot held elsewhere, hence the question.
            if (ownSpot() > 0)
                ask("你已是其他福地岛主,占领此地会自动退出另外福地", "占领", "取消", [kind] { request(11, Value(kind)); });
            else
                request(11, Value(kind));
        });
        return;
    }
    if (slot == 1) {
        page("c2", 2);
        const double cap = g_daoyuMsg->getMAxTime();
        // A start ahead of the server clock would give a negative time and is raised to 0; the
        // upper bound holds yield and percentage at the cap. With a cap of 7200, 1800 held shows
        // as 25%. A cap of 0 shows 0% instead of dividing by it.
        const double t = std::clamp(heldSince(spot), 0.0, cap);
        const Value id = spot.get("id");
        setText(rootLayout, "textGetRev", "已获得" + g_daoyuMsg->daoyuDrop(id, t));
        setText(rootLayout, "myDaoTime",
                "占领中：" + getStrTimeByS(t, 2) + "（" + whole(cap > 0 ? t * 100 / cap : 0) + "%）");
        bind("收获", [this, id] {
            page("c5", 0);
            request(4, id);
        });
        setScheduTime();
        return;
    }
    if (holder == 0) {
        // A free slot offers nothing: the button neither shows nor keeps the last handler.
        page("c2", 3);
        if (btn) {
            g_SetBtnOne(rootLayout, "btnQD", Value(1), [](const WidgetPtr&, const Value&) {});
            btn->setVisible(false);
        }
        return;
    }
    page("c2", 0);
    const double held = std::min(heldSince(spot), slotRow(slot).get("maxTime").asNumber(0));
    if (auto t = child("textResdy")) {
        t->setVar("value", Value(getStrTimeByS(held, 2)));
        t->flushVars();
    }
    bind("挑战", [this, holder] {
        // Attempts are read again at the click, since they may have changed after the button was
        // drawn.
        if (g_daoyuMsg->MathqiangduoNUm().first <= 0) {
            uiTip("无挑战次数");
            return;
        }
        startBat(holder);
    });
}

// Asks isBat whether this holder was already fought today. Only a holder without a result leads to
// request 9; a defeat or a victory ends in a tip.
void b_fudiSence::startBat(int64_t userId) {
    page("c5", 0);
    const auto fought = g_daoyuMsg ? g_daoyuMsg->isBat(userId) : std::nullopt;
    if (!fought) {
        // The tab is stored as well as sent, because the port hands showType out later.
        showType = Value(tab());
        request(9, Value(userId), showType);
    } else if (*fought == 0) {
        uiTip("今天你已被他赶跑,请明天再来");
    } else {
        uiTip("今天你已战胜过,请明天再来");
    }
}

void b_fudiSence::setScheduTime() {
    auto label = child("myDaoTime");
    if (ownSpot() <= 0 || !label || !g_scheduleTime) return;
    pf::ui::WidgetRef ref = label;
    g_scheduleTime->scheduleForever(label->node(), 1.0, whileAlive([this, ref](const pf::NodePtr&) {
        const int64_t own = ownSpot();
        auto c2 = rootLayout->getController("c2");
        const bool onPanel = c2 && c2->selectedIndex() == 2;
        // A tick is counted only while the tab of the own spot's kind or c2 page 2 is showing.
        if (tab() != daoyuKind(own) && !onPanel) return;
        // The store is read only while zlTime is empty, after which the seconds are counted here.
        // A stored 120 shows as 121 on this tick and 122 on the next, until clearZlTime drops the
        // value.
        if (!zlTime && g_daoyuMsg) zlTime = g_daoyuMsg->mathZLTime(Value(own));
        *zlTime += 1;
        if (auto t = ref.lock()) t->setText("占领中：" + getStrTimeByS4(*zlTime));
    }));
}

void b_fudiSence::resItem() {
    auto t = child("txextQDNum");
    if (!t || !g_daoyuMsg) return;
    const auto [left, max] = g_daoyuMsg->MathqiangduoNUm();
    t->setVar("num", Value(left));
    t->setVar("maxNum", Value(max));
    t->flushVars();
}

int b_fudiSence::setShowMyIcon() {
    const int64_t own = ownSpot();
    if (own > 0) {
        const int k = static_cast<int>(daoyuKind(own)) - 1;
        page("c3", k);
        // openWnd uses the result as a c1 page, so it is never negative; kind 3 returns 2.
        return std::max(k, 0);
    }
    page("c3", 4);
    return 0;
}

void b_fudiSence::lingyuText() {
    // The id packs two daoyuLY_D rows: its last digit plus 7, and the id without that digit. For
    // 23 the text joins the names of rows 10 and 2.
    const int64_t d = g_daoyuMsg ? g_daoyuMsg->getlingyuCfgID() : 0;
    setText(rootLayout, "textLY",
            "今日领域：" + getCfgMsg("daoyuLY_D", Value(d % 10 + 7)).get("name").asString() +
                getCfgMsg("daoyuLY_D", Value(d / 10)).get("name").asString());
}

void b_fudiSence::showMylist() {
    if (!g_daoyuMsg) return;
    page("c5", 1);
    const double now = g_daoyuMsg->deviceNow();
    // Uses the same stamp as openWnd, so opening the screen and soon afterwards its log sends one
    // request. When none is sent, the stored log is what the player sees and the badge is cleared.
    if (!g_daoyuMsg->sendMyMsgTime || now - *g_daoyuMsg->sendMyMsgTime >= kLogThrottle) {
        request(8);
        g_daoyuMsg->sendMyMsgTime = now;
    } else if (g_gNodeConTrol) {
        g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.tipBat, Value(0));
    }
}

void b_fudiSence::initMyBatlist(bool sort) {
    if (!g_daoyuMsg) return;
    int64_t fresh = 0;
    // A log that came while the screen was closed has no view yet: it is built now.
    const bool build = sort || (g_daoyuMsg->getSortDaoyuBatMsg().empty() &&
                                g_daoyuMsg->getTbDaoyuBatMsg().tbl()->size() > 0);
    // Only a sort yields the number of new entries; a plain redraw leaves fresh at 0 and therefore
    // the badge as it was.
    if (build) fresh = g_daoyuMsg->mathSortTbOldDaoyuMsg().second;
    if (auto list = rootLayout->getChildAs<pf::ui::List>("mylist")) {
        list->setNumItems(static_cast<int>(g_daoyuMsg->getSortDaoyuBatMsg().size()));
        list->refreshVirtualList();
    }
    if (build && fresh > 0 && g_gNodeConTrol) g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.tipBat, Value(fresh));
}

void b_fudiSence::setListItem(const WidgetPtr& w, int64_t position) {
    auto item = com(w);
    if (!item || !g_daoyuMsg) return;
    const Value entry = g_daoyuMsg->getSortDaoyuBatMsg(position);
    const Value user = entry.get("tbUserMsg");
    const int64_t uid = svNumber(user.get("id"), SvKind::Id, "daoyuOldInfo.tbUserMsg.id").value_or(0);
    // Without the attacker's id there is no head, hero or like button to fill, so the row stays on
    // c2 page 1 as unknown.
    if (uid == 0) {
        setText(item, "title", "未知");
        setPage(item, "c2", 1);
        return;
    }
    setPage(item, "c2", 0);
    const Value head = user.get("headMsg");
    if (g_gNodeConTrol)
        g_gNodeConTrol->setPlayerHeadItem(com(item->getChild("headItem")), head.get(Value(1)), head.get(Value(2)),
                                          head.get(Value(3)), user.get("roleLev"));
    const std::string name = user.get("nickName").asString();
    // Seen from the defender: 0 means the attacker lost, 1 that he won. A missing result reads as
    // 0.
    const int64_t result = svNumber(entry.get("result"), SvKind::Code, "daoyuOldInfo.result").value_or(0);
    if (result == 0)
        setText(item, "title", "【" + name + "】前来挑战，被你战败,灰溜溜的跑了");
    else if (result == 1)
        setText(item, "title", "【" + name + "】前来把你击败,很嚣张的摇了摇手指");
    else
        setText(item, "title", name);
    const auto when = svNumber(entry.get("nTime"), SvKind::Time, "daoyuOldInfo.nTime");
    setText(item, "titleTime", when ? getStrTime(static_cast<double>(*when), std::nullopt, true) : "");
    if (result == 0 || result == 1) setPage(item, "c1", static_cast<int>(result));
    const Value heroes = user.get("heroInfo");
    for (int p = 1; p <= 3; ++p) {
        auto slot = com(item->getChild("batHeroItem" + std::to_string(p)));
        if (!slot) continue;
        setPage(slot, "c2", 0);
        const Value hero = heroes.get(Value(p));
        if (hero.get("id").isNumber()) {
            setPage(slot, "c1", 1);
            if (g_gNodeConTrol) g_gNodeConTrol->setPlayerHeroHeadItem(com(slot->getChild("heroItem")), hero);
        } else {
            setPage(slot, "c3", 0);
            setPage(slot, "c1", 3);
        }
    }
    // Bound at each draw with its own copy of uid, so a reused row likes the player it shows now.
    g_SetBtnOne(item, "btnDZ", Value(uid), bound([uid] {
                    if (g_svSendMsgControl) g_svSendMsgControl->request_rankInfo(Value(4), Value(uid));
                    uiTip("你给他点了个赞");
                }));
}

// Draws nothing: it puts c5 back to page 0 and so leaves the log that showMylist opened with page
// 1.
void b_fudiSence::showMyOldDecPanle() { page("c5", 0); }

PF_REGISTER_MODULE("app.views.b_fudiSence",
                   [] { registerFeature("islandScreen").screen<b_fudiSence>("app.views.b_fudiSence"); });
