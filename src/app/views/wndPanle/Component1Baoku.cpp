/*
 * Shows one vault, chosen at opening by index_, and sends its upgrade request. setPanle does the
 * whole drawing from g_batVaultMath and the account's vault level, and refresh simply runs it
 * again. While the panel is open its host stands on page 1 of c2, and closeWnd puts it back to 0.
 */
#include "app/views/wndPanle/Component1Baoku.h"

#include "app/common/bigInt.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "app/views/wndPanle/panleCommon.h"
#include "app/views/wndPanle/panleStores.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

std::string shortForm(const Value& v) { return getBigIntByStr2(v.isNil() ? Value(0) : v).first.toString(); }

// The level is entry 1 of the stored list. An absent list or a level of 0 or less counts as level
// 1.
int64_t vaultLevel() {
    const Value list = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.baokulev)) : Value();
    const int64_t l = list.isTable() ? num(list.get(1)) : 0;
    return l > 0 ? l : 1;
}

}  // namespace

void Component1Baoku::openWnd(const std::vector<Value>& args) {
    const int64_t given = args.empty() ? 0 : num(args[0]);
    const int64_t type = static_cast<int64_t>(other(otherDBMsgID.mapType));
    // An argument of 0 or less counts as not given: argument 0 with mapType 3 opens vault 3.
    index_ = given > 0 ? given : type > 0 ? type : 1;
    wndPanle::setHostPage(*this, "c2", 1);
    setPanle();
}

void Component1Baoku::closeWnd() { wndPanle::setHostPage(*this, "c2", 0); }

void Component1Baoku::refresh(int64_t, const Value&) { setPanle(); }

void Component1Baoku::setPanle() {
    if (!rootLayout) return;
    const int64_t level = vaultLevel();
    setText(rootLayout, "textLev", "lv." + std::to_string(level));
    const batVaultMath* math = g_batVaultMath.get();
    const Value cap = math ? math->mathBatMaxRes(index_) : Value(0);
    const double coins = math ? math->baokuRes(index_) : 0;
    setText(rootLayout, "textMaxNUm", shortForm(cap));
    setText(rootLayout, "textCurNum", shortForm(Value(coins)));
    if (auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(rootLayout->getChild("barExp"))) {
        bar->setMax(100);
        // The bar is fixed at 100 and gets the result of porBigInt, so the amounts themselves
        // aren't put on the bar.
        bar->setValue(porBigInt(Value(coins), cap, true));
    }
    setText(rootLayout, "textnext", shortForm(math ? math->mathBatMaxRes(index_, level + 1) : Value(0)));
    const Value cost = math ? math->mathBatMaxNeedCoin(index_, level) : Value(0);
    setText(rootLayout, "textRes", shortForm(cost));
    const int64_t index = index_;
    // The handler keeps the index and cost of this drawing. After an upgrade setPanle must run
    // again, or the coin check would still use the old cost.
    g_SetBtnOne(rootLayout, "btn", Value(), [index, cost](const auto&, const Value&) {
        if (!g_baseConTrol || !g_baseConTrol->resEnough(Value(g_resCfgId.coin), cost)) return;
        if (g_svSendMsgControl) g_svSendMsgControl->request_geBatMsg(Value(101), Value(index));
    });
}

namespace {
const bool kRegistered = wndPanle::registerPanle<Component1Baoku>("Component1Baoku");
}  // namespace
