/*
 * Shows the places of the recast pool and sends the paid requests, 101 for herbs and 102 for
 * diamonds. The pool lives in g_congzhuInfoMsg: the first plain open hides the panel and asks with
 * 100, and that answer reaches refresh, which opens the panel again with true. Clicks check the
 * stock and leave the list alone; the answers change it, 101 with a highlight and 102 with a
 * redraw.
 */
#include "app/views/wndPanle/Componentchongzhu.h"

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/vemo_GButton.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/congzhuInfoMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "public/define/define.h"

using namespace shopView;

namespace {
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
constexpr int64_t kRecastHerb = 12003008;
constexpr int kPlaces = 9;
// Gives an empty Value without the store, so setList treats the place as unfilled.
Value place(int64_t i) { return g_congzhuInfoMsg ? g_congzhuInfoMsg->getBzInfoTbMsg(Value(i)) : Value(); }
std::string numText(double v) { return std::to_string(static_cast<int64_t>(v)); }
}  // namespace

double Componentchongzhu::recastCost() {
    // At rebirth level 3 the price is chongzhu + 600.
    return tbGameConst.chongzhu + 200 * roleRebirthLevel();
}

void Componentchongzhu::openWnd(const std::vector<Value>& args) {
    if (!rootLayout || !g_congzhuInfoMsg) return;
    // Only a bool true asks for showing; a missing argument or one of another type does not.
    const bool show = !args.empty() && args[0].isBool() && args[0].asBool();
    // The flag is in the shared store, not in the panel, so a panel built afresh later does not
    // ask again but draws what the store holds.
    if (!show && !g_congzhuInfoMsg->init) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_getBaozangMsg(Value(100));
        rootLayout->setVisible(false);
        g_congzhuInfoMsg->init = true;
        return;
    }
    rootLayout->setVisible(true);
    bindButtons();
    setList();
    setText(rootLayout, "needResText", "重铸草：" + numText(recastCost()));
}

void Componentchongzhu::bindButtons() {
    // Bound on every open: the side-panel frame builds the panel's component afresh after a
    // close, and each binding replaces the last, so a button acts once per click however
    // often the panel opens.
    g_SetBtnOne(rootLayout, "btncz", Value(), [](const WidgetPtr&, const Value&) {
        // Stock and price are both read at the click, since either may have changed after the
        // panel was drawn.
        const double herbs = g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(kRecastHerb)).toNumber().value_or(0) : 0;
        if (herbs < recastCost()) {
            uiTip("重铸草不足", 22);
            return;
        }
        if (g_svSendMsgControl) g_svSendMsgControl->request_getBaozangMsg(Value(101));
    });
    g_SetBtnOne(rootLayout, "btnReload", Value(), [](const WidgetPtr&, const Value&) {
        const double diamonds =
            g_baseMsg ? g_baseMsg->getResOfID(Value(g_resCfgId.diamond)).toNumber().value_or(0) : 0;
        if (diamonds < tbGameConst.chongzhuZs) {
            uiTip(uiItemNameQuality(g_resCfgId.diamond).first + "不足");
            return;
        }
        if (g_svSendMsgControl) g_svSendMsgControl->request_getBaozangMsg(Value(102));
    });
    g_SetBtnOne(rootLayout, "btnTj", Value(), [](const WidgetPtr&, const Value&) {
        if (g_WndMgr) g_WndMgr->showWnd("tujianPanle");
    });
}

void Componentchongzhu::setList() {
    if (!rootLayout) return;
    for (int64_t i = 1; i <= kPlaces; ++i) {
        auto item = com(rootLayout, "item" + std::to_string(i));
        if (!item) continue;
        const Value rec = place(i);
        // A place the pool does not fill shows nothing.
        item->setVisible(rec.isTable());
        if (!rec.isTable()) continue;
        const Value boss = getCfgMsg("role_D", rec.get("cfgID"));
        setText(item, "roleName", "【" + str(boss.get("name")) + "】");
        if (auto icon = item->getChild("bossIcon")) icon->setIcon(iconConTrol::getBossIcon(str(boss.get("icon"))));
        // A mutant shows nSortMax instead of nSort. The page of c2 is set in both cases, because
        // the same item is drawn again when the pool is renewed and would otherwise keep the look
        // of the former boss.
        const bool mutant = num(rec.get("bianyi")) == 1;
        setText(item, "zzText", mutant ? "[变异]资质：" + str(boss.get("nSortMax")) : "资质：" + str(boss.get("nSort")));
        setPage(item, "c2", mutant ? 1 : 0);
    }
}

void Componentchongzhu::showAnima(std::optional<int64_t> at, int64_t bossId) {
    if (!rootLayout) return;
    // Without a place the boss is searched for. The loop does not stop at a match, so a boss at
    // places 2 and 7 is highlighted at 7. With no match the call ends before highlight, sound and
    // tip.
    if (!at)
        for (int64_t i = 1; i <= kPlaces; ++i)
            if (num(place(i).get("cfgID")) == bossId) at = i;
    if (!at) return;
    // The former highlight goes off before the new one goes on; the other way round, a second win
    // at the same place would end unlit. At the start curinde is 0, which is none of the nine
    // places.
    if (auto prev = com(rootLayout, "item" + std::to_string(curinde))) setPage(prev, "c1", 0);
    auto item = com(rootLayout, "item" + std::to_string(*at));
    if (item) {
        if (g_gArmature) {
            ArmatureArgs args;
            args.pos = {150, 150};
            if (auto a = g_gArmature->showArmature("FuncShowExplode", item, args)) a->setScale(2);
        }
        setPage(item, "c1", 1);
    }
    uiPlayEffect(44);
    curinde = *at;
    uiTip("获得" + str(getCfgMsg("role_D", Value(bossId)).get("name")));
}

void Componentchongzhu::refresh(int64_t nType, const Value& key) {
    switch (nType) {
        // The true argument passes by the asking branch, so an answer never sets off another
        // request.
        case 100: openWnd({Value(true)}); break;
        case 101: showAnima(std::nullopt, num(key)); break;
        case 102: setList(); break;
        default: break;
    }
}

namespace {
const bool kRegistered = [] {
    registerPanleClass("Componentchongzhu", [] { return std::make_shared<Componentchongzhu>(); });
    return true;
}();
}  // namespace
