/*
 * Draws the alchemy furnace from the recipe's row and the player's stored values, and turns its
 * buttons into numbered requests. reloadWnd decides which recipe is shown, and the set functions
 * it then calls in turn all read showPfKey_. setFurnaceState puts controller c1 on page 0 when
 * idle, 1 while refining and 2 when finished; reloadWnd and touchCollect later read that page back
 * as the furnace's state. setMaterials leaves any shortage in ClStr_ for touchStart, so a start
 * relies on the last redraw. The countdown and the effect are separate schedules on the nodes of
 * textLDTime and dyIcon.
 */
#include "app/views/c_liandan.h"

#include "app/common/WndMgr.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/baseConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/liandanMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/craftParts.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

namespace {

constexpr int64_t kDefaultRecipe = 10001;

// Gives 0 both without g_baseMsg and for a value that is not a number, so callers can read 0 as no
// refining.
double other(int64_t id) {
    const Value v = g_baseMsg ? g_baseMsg->getOther(Value(id)) : Value();
    return v.isNumber() ? v.asNumber() : 0;
}
double refining() { return other(otherDBMsgID.curLiandanCfgID); }
double startTime() { return other(otherDBMsgID.curLiandanStarTime); }

// The types sent from this screen are 0 on the first opening, 1 to start (the only one with a
// recipe id), 2 to finish at once, 3 to cancel and 4 to collect.
void send(int nType, const Value& id = Value()) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_geLiandanMsg(Value(nType), id);
}

CfgItemInfo itemInfo(double cfgId) {
    return g_getNameConTrol ? g_getNameConTrol->getAllMsg(cfgId) : CfgItemInfo{};
}

// The icon column of the item's row wins; info.icon serves only when there is no row or the column
// is empty.
std::string itemIcon(const CfgItemInfo& info) {
    const Value icon = info.row.isTable() ? info.row.get("icon") : Value();
    return icon.isNil() ? info.icon : iconConTrol::getGoodsIcon(icon.toString());
}

}  // namespace

void c_liandan::initWnd() {
    g_SetBtnOne(rootLayout, "btnPeifang", Value(1), bound([] {
                    if (g_WndMgr) g_WndMgr->showWnd("d_peifangPanleD", {Value(0)});
                }));
    g_SetBtnOne(rootLayout, "btnLDStart", Value(1), bound([this] { touchStart(); }));
    g_SetBtnOne(rootLayout, "btnJS", Value(1), bound([this] { touchFinish(); }));
    g_SetBtnOne(rootLayout, "btnDel", Value(1), bound([this] { touchCancel(); }));
    g_SetBtnOne(rootLayout, "btnLDGet", Value(1), bound([this] { touchCollect(); }));
    g_SetBtnOne(rootLayout, "btnAds", Value(1),
                bound([] { g_API_playAds(Value(g_tbAdsReward.liandan)); }));
    on(ports::c_liandan.reloadWnd,
       [this](const Value& recipe, bool reload) { reloadWnd(recipe, reload); });
}

void c_liandan::openWnd(const std::vector<Value>&) {
    // The flag lives in g_liandanMsg, not in the window, and is set when the request goes out
    // rather than when the answer comes, so reopening does not ask again while it is set.
    if (g_liandanMsg && !g_liandanMsg->init) {
        send(0);
        g_liandanMsg->init = true;
    }
    // A refining under way decides the recipe; the stored choice, or 10001 without one, counts
    // only when curLiandanCfgID is 0.
    const double cur = refining();
    curTouchKey_ = cur != 0 ? svId(cur, "curLiandanCfgID").value_or(0)
                            : pf::settings().getInt("curDYPeifan", kDefaultRecipe);
    page("c2", 0);
    reloadWnd(Value(), false);
}

// Both schedules are stopped here because they hang on nodes of the window and would otherwise go
// on ticking and sounding after it closes.
void c_liandan::closeWnd() {
    curTouchKey_ = 0;
    stopCountdown();
    stopEffect();
}

void c_liandan::reloadWnd(const Value& recipe, bool reload) {
    if (!rootLayout) return;
    // Picking the recipe already chosen returns before any redraw, even with reload set. A nil
    // recipe passes on, which is how a plain redraw is asked for.
    if (recipe.isNumber() && recipe.asInt() == curTouchKey_) return;
    // Any page but 0 blocks the call, so a finished but uncollected furnace (page 2) refuses as a
    // running one does. A redraw in these states must set reload.
    if (craft::pageOf(rootLayout, "c1") != 0 && !reload) {
        uiTip("正在炼丹中,无法切换");
        return;
    }
    if (recipe.isNumber()) {
        curTouchKey_ = recipe.asInt();
        showPfKey_ = curTouchKey_;
    } else {
        // Without a recipe the one being refined is shown, and curTouchKey_ keeps the player's own
        // choice for when the furnace is idle again.
        const double cur = refining();
        showPfKey_ = cur != 0 ? svId(cur, "curLiandanCfgID").value_or(0) : curTouchKey_;
    }
    setDecPanle();
    setBars();
    setOdds();
    setFurnaceState();
    setMaterials();
}

void c_liandan::setDecPanle() {
    auto panel = childCom("decPanle");
    const Value row = liandanMsg::getTbMsg(showPfKey_);
    if (!panel || !row.isTable()) return;
    panel->setText(row.get("name").toString());
    panel->setIcon(itemIcon(itemInfo(craftNum(row.get("goodsID")))));
    craft::setText(panel, "textBg", row.get("yanse").toString());
    craft::setText(panel, "textDec", row.get("dec").toString());
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        auto text = panel->getChild("textCl" + n);
        if (!text) continue;
        text->setText(row.get("clName" + n).toString() + "x" + row.get("needNum" + n).toString());
        const CfgItemInfo info = itemInfo(craftNum(row.get("needCl" + n)));
        // The material's name and amount take the colour of its quality, with 0 when the item has
        // none.
        g_setTextColor(text, G_tb_TextColor.get(info.quality.asInt(0)));
    }
    const double t = g_liandanMsg ? g_liandanMsg->getLianDanTime(showPfKey_) : 0;
    craft::setText(panel, "textNtime", "炼丹时间：" + getStrTimeByS(t, 2));
}

void c_liandan::setBars() {
    if (!g_liandanMsg) return;
    const auto [maxNum, made] = g_liandanMsg->getShuLD(showPfKey_);
    craft::setBar(rootLayout, "bar1", maxNum, made);
    const auto [m, s] = g_liandanMsg->getRation(showPfKey_);
    craft::setBar(rootLayout, "bar2", m, s);
}

void c_liandan::setOdds() {
    const Value row = liandanMsg::getTbMsg(showPfKey_);
    if (!g_liandanMsg || !row.isTable()) return;
    craft::setText(rootLayout, "getName", itemInfo(craftNum(row.get("goodsID"))).name);
    auto list = childCom("getList");
    if (!list) return;
    // The list is zero-based while the widgets run from item1 to item5, hence k - 1; the second of
    // each pair is the percentage.
    const auto odds = g_liandanMsg->getNumRation(showPfKey_);
    for (int k = 1; k <= 5; ++k) {
        auto item = craft::com(list->getChild("item" + std::to_string(k)));
        craft::setText(item, "titleD", craft::numberText(odds[k - 1].second) + "%");
    }
}

// Compares the server clock with the stored start on each redraw, so the state is right after a
// reopening too. The duration is that of showPfKey_, which must therefore already be set.
void c_liandan::setFurnaceState() {
    const double cur = refining();
    if (cur <= 0) {
        page("c1", 0);
        page("c2", 0);
        stopCountdown();
        // Idle: the furnace goes out with its sound.
        stopEffect();
        return;
    }
    page("c2", 1);
    const double start = startTime();
    const double need = g_liandanMsg ? g_liandanMsg->getLianDanTime(showPfKey_) : 0;
    // With a start at 1000 and a need of 600, a clock of 1599 still counts down and 1600 is
    // finished.
    if (g_getCursvTime() - start >= need) {
        page("c1", 2);
        // Only the countdown stops here; the effect, if it is on, lasts until the furnace is idle
        // or the window closes.
        stopCountdown();
        return;
    }
    startCountdown(need, start);
    page("c1", 1);
    startEffect();
}

void c_liandan::startCountdown(double need, double start) {
    auto text = child("textLDTime");
    if (!text || !g_scheduleTime) return;
    scheduling_ = true;
    auto tick = whileAlive([this, need, start] {
        // Worked out anew from the server clock at each tick, so late or lost ticks add no error:
        // need 600, start 1000 and clock 1450 leave 150.
        const double remaining = need - (g_getCursvTime() - start);
        craft::setText(rootLayout, "textLDTime", "正在炼丹中：" + getStrTimeByS(remaining));
        if (remaining <= 0) {
            stopCountdown();
            // Page 2 is what lets touchCollect through, so the furnace becomes collectable without
            // a redraw.
            page("c1", 2);
        }
    });
    g_scheduleTime->scheduleForever(text->node(), 1, [tick](const pf::NodePtr&) { tick(); });
    // The first tick fills the text without waiting a second. It follows the scheduling so that,
    // if the time is already up, its stopCountdown has a schedule to end.
    tick();
}

void c_liandan::stopCountdown() {
    scheduling_ = false;
    if (auto text = child("textLDTime"); text && g_scheduleTime)
        g_scheduleTime->stopScheduleForever(text->node());
}

void c_liandan::startEffect() {
    auto icon = child("dyIcon");
    if (!icon || !g_scheduleTime) return;
    page("c2", 1);
    for (int i = 1; i <= 3; ++i)
        if (auto e = child("effct" + std::to_string(i))) e->setVisible(false);
    effectOn_ = true;
    // Index 0 means that no effect image has been shown yet, so the first step shows effct1.
    effectIndex_ = 0;
    auto step = whileAlive([this] { effectStep(); });
    g_scheduleTime->scheduleForever(icon->node(), kFurnaceEffectPeriod,
                                    [step](const pf::NodePtr&) { step(); });
}

void c_liandan::effectStep() {
    if (auto prev = child("effct" + std::to_string(effectIndex_ == 0 ? 3 : effectIndex_)))
        prev->setVisible(false);
    // Runs 1, 2, 3 and back to 1, as 3 % 3 + 1 is 1. The image hidden above is the one before it,
    // taken as 3 for the starting index 0.
    effectIndex_ = effectIndex_ % 3 + 1;
    if (auto e = child("effct" + std::to_string(effectIndex_))) e->setVisible(true);
    uiPlayEffect(kFurnaceSound);
}

void c_liandan::stopEffect() {
    // effectOn_ is set only once startEffect has found its icon and scheduler, so repeated stops
    // end here.
    if (!effectOn_) return;
    effectOn_ = false;
    if (auto icon = child("dyIcon"); icon && g_scheduleTime)
        g_scheduleTime->stopScheduleForever(icon->node());
    for (int i = 1; i <= 3; ++i)
        if (auto e = child("effct" + std::to_string(i))) e->setVisible(false);
}

void c_liandan::setMaterials() {
    // Cleared before the row is checked, so a shortage of the recipe shown before cannot block
    // this one.
    ClStr_.reset();
    const Value row = liandanMsg::getTbMsg(showPfKey_);
    if (!row.isTable()) return;
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const int64_t id = static_cast<int64_t>(craftNum(row.get("needCl" + n)));
        const double need = craftNum(row.get("needNum" + n));
        const double held = craft::heldCount(id);
        if (auto tile = childCom("cailiaoItem" + n)) {
            tile->setText(row.get("clName" + n).toString());
            tile->setIcon(itemIcon(itemInfo(static_cast<double>(id))));
            craft::setText(tile, "cailiaoNums", "x" + row.get("needNum" + n).toString());
        }
        craft::setText(rootLayout, "textNums" + n, "(" + craft::numberText(held) + ")");
        // Each short material overwrites the one before: with 5 needed of each and 2, 9 and 1
        // held, the tip names the third.
        if (held < need) ClStr_ = row.get("clName" + n).toString() + "不足";
    }
    const CfgItemInfo product = itemInfo(craftNum(row.get("goodsID")));
    if (auto icon = child("dyIcon")) icon->setIcon(itemIcon(product));
    craft::setText(rootLayout, "dyName", product.name);
    if (auto frame = child("yanseKuang")) frame->setIcon(iconConTrol::getBgIcon(product.quality.asInt(0)));
}

void c_liandan::touchStart() {
    if (showPfKey_ <= 0 || !g_liandanMsg) return;
    if (!g_liandanMsg->isJIhuo(showPfKey_)) {
        uiTip("配方未获得");
        return;
    }
    // This is the shortage found at the last redraw; the bag is not counted again here.
    if (ClStr_) {
        uiTip(*ClStr_);
        return;
    }
    send(1, Value(showPfKey_));
}

void c_liandan::touchFinish() {
    // The recipe shown must be the one being refined. An id that svId cannot give compares unequal
    // and is refused as well.
    if (showPfKey_ <= 0 || showPfKey_ != svId(refining(), "curLiandanCfgID") || !g_liandanMsg) {
        uiTip("出错l32,请重进界面");
        return;
    }
    double remaining = g_liandanMsg->getLianDanTime(showPfKey_) - (g_getCursvTime() - startTime());
    // Past the end the difference is negative, for example 600 - (1700 - 1000) = -100, and is
    // priced as no time left.
    if (remaining < 0) remaining = 0;
    const double cost = g_baseConTrol ? g_baseConTrol->mathNeedZsByTime(remaining) : 0;
    // The cost is captured when the dialog opens, so the diamonds are checked against the amount
    // the player was shown.
    uiAskDialog("花费" + craft::numberText(cost) + "元宝立刻完成炼丹", [cost] {
        if (g_baseConTrol && g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(cost)))
            send(2);
    });
}

void c_liandan::touchCancel() {
    if (showPfKey_ <= 0 || showPfKey_ != svId(refining(), "curLiandanCfgID")) {
        uiTip("出错l33,请重进界面");
        return;
    }
    // The values clear when the server's answer confirms the cancel.
    uiAskDialog("是否取消本次炼丹，材料不会返还", [] { send(3); });
}

// Goes by the page on the screen, not by the clock, so either setFurnaceState or the last
// countdown tick must have set page 2 first.
void c_liandan::touchCollect() {
    const double cur = refining();
    if (cur < 0) {
        uiTip("出错l34,请重进界面");
        return;
    }
    // Only a finished refining is collected; the answer clears the values.
    if (cur == 0 || craft::pageOf(rootLayout, "c1") != 2) return;
    send(4);
}

void registerFurnace() { registerFeature("furnace").screen<c_liandan>("app.views.c_liandan"); }

PF_REGISTER_MODULE("app.views.c_liandan", [] { registerFurnace(); });
