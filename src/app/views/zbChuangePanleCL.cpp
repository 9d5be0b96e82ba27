/*
 * Shows one piece's quench odds, cost and aids and sends the tries to the server. Opening stores
 * the piece id and draws everything from the equipment record, the strengthenD row of the next
 * level and the bag; the record is read afresh in each step, so no copy can go stale. Choosing an
 * aid changes selectDaoju and redraws the slot and the odds. A press checks iron, then the level
 * cap, then sends. The outcome comes back through the ports reloadWnd and setEquCLStatus, and the
 * reload flag is handed on at closing.
 */
#include "app/views/zbChuangePanleCL.h"

#include <algorithm>
#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/quedingItem.h"
#include "app/views/zbChuangePanleParts.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {
constexpr const char* kWndId = "zbChuangePanleCL";
// The list shows ten cells though there are four aids, so cells 4 to 9 are drawn blank.
constexpr int kAidCells = 10;
// This 14 is a VIP level and the next one a quench level; they are equal by chance of value and
// must be changed separately.
constexpr int kQuenchVipLevel = 14;
constexpr int64_t kMaxWithAppraisal = 14;
constexpr double kAppraisalRaisingMax = 16;

using ComPtr = std::shared_ptr<pf::ui::Component>;
// Passes null through, so callers test the result once for both a missing widget and one that is
// not a component.
ComPtr com(const std::shared_ptr<pf::ui::Widget>& w) { return w ? w->asCom() : nullptr; }

// Two buttons with their own labels; the confirm dialog when it is loaded.
void ask(const std::string& text, const std::string& yes, std::function<void()> onYes) {
    // Without the dialog object nothing is asked and onYes never runs, so a try at the level cap
    // is not sent in that case.
    if (!g_quedingItem) return;
    tbQDMsg msg;
    msg.dec = text;
    msg.text1 = yes;
    msg.text2 = "取消";
    msg.qdFunc = std::move(onYes);
    g_quedingItem->openWnd(msg);
}
}  // namespace

QuenchChances zbChuangePanleCL::chances(double sucRate, double aidBonus, double vipBonus,
                                        double zbLev, int64_t aid) {
    QuenchChances c;
    // The bonuses are in percent points and are scaled by 100 to match sucRate: 5000 with an aid
    // bonus of 5 and no VIP bonus gives 5500.
    c.success = std::floor(sucRate + aidBonus * 100 + vipBonus * 100);
    const double rest = c.success >= 10000 ? 0 : 10000 - c.success;
    // What success leaves is split by level. With 5500 success and level 50 the rest is 4500, the
    // share is 5000 + 50 x 20 = 6000, so drop is 2700 and fail 1800. From level 250 on the share
    // reaches 10000 and min keeps drop within the rest.
    c.drop = aid == kNoDropAid ? 0 : std::min(rest, std::floor(rest * (5000 + zbLev * 20) / 10000));
    c.fail = rest - c.drop;
    return c;
}

int64_t zbChuangePanleCL::level() const {
    return g_zbMsg ? g_zbMsg->getEuqTbMsg(euqID).get("qhLev").asInt(0) : 0;
}

int64_t zbChuangePanleCL::maxLevel() const {
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(euqID) : Value();
    // The appraisal value has to equal 16 exactly; any other value, or a missing record, gives the
    // common cap.
    return rec.get("jdValue").asNumber(0) == kAppraisalRaisingMax ? kMaxWithAppraisal : g_MAXEquQH;
}

QuenchChances zbChuangePanleCL::currentChances() const {
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(euqID) : Value();
    // The row is that of the level being tried for: a piece at 6 reads row 7.
    const Value row = getCfgMsg(Value("strengthenD"), Value(level() + 1));
    // An aid counts only while the bag holds one: an aid not held is not sent either.
    const int64_t aid = selectDaoju > 0 && workshop::held(static_cast<double>(selectDaoju)) >= 1 ? selectDaoju : 0;
    double aidBonus = 0;
    // Only the first two aids add to success, by value7 of their goods row. The third acts inside
    // chances by its id, and the fourth changes none of the three figures.
    if (aid == kQuenchAids[0] || aid == kQuenchAids[1])
        aidBonus = getCfgMsg(Value("goods_D"), Value(aid)).get("value7").asNumber(0);
    const double vip = g_baseConTrol ? g_baseConTrol->isOpenVipLev(kQuenchVipLevel).first.asNumber(0) : 0;
    return chances(row.get("sucRate").asNumber(0), aidBonus, vip, rec.get("zbLev").asNumber(0), aid);
}

double zbChuangePanleCL::ironNeeded() const {
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(euqID) : Value();
    const Value row = getCfgMsg(Value("strengthenD"), Value(level() + 1));
    // Here zbLev is the piece's own level, not its quench level: a base of 20 at level 60 needs 20
    // + 300 = 320 iron.
    return row.get("materialNum").asNumber(0) + rec.get("zbLev").asNumber(0) * 5;
}

void zbChuangePanleCL::initWnd() {
    auto& p = ports::zbChuangePanleCL;
    on(p.reloadWnd, [this](const Value& v) { reloadWnd(v); });
    on(p.setEquCLStatus, [this](const Value& s) { setEquCLStatus(s); });
    // The buttons are bound once here and their handlers read the members at the press, so opening
    // for another piece needs no new binding.
    g_SetBtnOne(rootLayout, "btn", Value(1), bound([this] { pressQuench(); }));
    g_SetBtnOne(rootLayout, "btnDjClose", Value(1), bound([this] { clearAid(); }));
    if (auto l = std::dynamic_pointer_cast<pf::ui::List>(child("bagList"))) {
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int i, const auto& w) { renderAid(i, com(w)); }));
    }
}

void zbChuangePanleCL::openWnd(const std::vector<Value>& args) {
    euqID = args.empty() ? Value() : args[0];
    // Clears the highlight of the piece shown before. The chosen aid is left as it was, which is
    // why the slot and the odds are drawn from selectDaoju next.
    highlight = Value(0);
    workshop::fillHeader(rootLayout, euqID);
    workshop::bindLock(rootLayout, euqID, whileAlive([this] { reload = true; }));
    drawAidSlot();
    drawAtts();
    drawChances();
    page("c1", 0);
    if (auto l = std::dynamic_pointer_cast<pf::ui::List>(child("bagList"))) {
        l->setNumItems(kAidCells);
    }
}

void zbChuangePanleCL::closeWnd() { workshop::closed(kWndId, reload); }

void zbChuangePanleCL::renderAid(int index, const ComPtr& tile) {
    if (!tile) return;
    const int64_t aid = index < 4 ? kQuenchAids[index] : 0;
    // The id is stored on the cell for two readers: the tap handler below and touchAid, which
    // compares it to move the mark.
    tile->setData(Value(aid));
    if (auto m = tile->getChild("selectMark")) m->setVisible(aid != 0 && aid == selectDaoju);
    g_SetBtnOne(tile, "", Value(), bound([this](const std::shared_ptr<pf::ui::Widget>& w, const Value&) {
        touchAid(w ? w->data().asInt(0) : 0);
    }), tile);
    // Cells are reused by the virtual list, so a blank one has to wipe the icon and texts of the
    // aid it showed before.
    if (aid == 0) {
        tile->setIcon("");
        tile->setText("");
        gnode::setText(tile, "textNum", "");
        return;
    }
    if (g_gNodeConTrol) g_gNodeConTrol->setGoodsItem(Value(aid), tile, Value(workshop::held(static_cast<double>(aid))));
}

// Blank cells carry 0 and are ignored. An aid the bag lacks can still be chosen and shown; it just
// does not count in currentChances or send.
void zbChuangePanleCL::touchAid(int64_t aidId) {
    if (aidId <= 0) return;
    selectDaoju = aidId;
    // Moves the mark on the cells that exist now; cells made later take theirs from renderAid.
    if (auto l = std::dynamic_pointer_cast<pf::ui::List>(child("bagList")))
        for (const auto& w : l->children())
            if (auto m = com(w) ? com(w)->getChild("selectMark") : nullptr)
                m->setVisible(w->data().asInt(0) == aidId);
    drawAidSlot();
    drawChances();
}

void zbChuangePanleCL::clearAid() {
    selectDaoju = 0;
    if (auto l = std::dynamic_pointer_cast<pf::ui::List>(child("bagList")))
        for (const auto& w : l->children())
            if (auto m = com(w) ? com(w)->getChild("selectMark") : nullptr) m->setVisible(false);
    drawAidSlot();
    drawChances();
}

void zbChuangePanleCL::drawAidSlot() {
    page("c2", selectDaoju > 0 ? 1 : 0);
    auto slot = childCom("daojuItem");
    if (selectDaoju > 0) {
        if (g_gNodeConTrol) g_gNodeConTrol->setGoodsItem(Value(selectDaoju), slot, Value(1));
        if (auto t = child("textDJDec"))
            t->setText(gnode::txt(getCfgMsg(Value("goods_D"), Value(selectDaoju)).get("dec")));
    } else if (slot) {
        slot->setIcon("");
        slot->setText("");
        gnode::setText(slot, "textNum", "");
    }
    for (const char* n : {"btnDjClose", "textDJDec"})
        if (auto w = child(n)) w->setVisible(selectDaoju > 0);
}

void zbChuangePanleCL::drawChances() {
    const QuenchChances c = currentChances();
    const std::pair<const char*, double> lines[] = {
        {"textRation1", c.success}, {"textRation2", c.fail}, {"textRation3", c.drop}};
    for (const auto& [name, v] : lines)
        if (auto t = child(name)) {
            // The odds are kept in hundredths of a percent, so 5500 is shown as 55.
            t->setVar("value", Value(v / 100));
            t->flushVars();
        }
    drawCost();
}

void zbChuangePanleCL::drawCost() {
    const bool atMax = level() >= maxLevel();
    // At the cap the page changes and the cost tile is left undrawn.
    page("c3", atMax ? 1 : 0);
    if (!atMax && g_gNodeConTrol) g_gNodeConTrol->setGoodsItem(Value(kBlackIron), childCom("resItem"), Value(ironNeeded()));
}

void zbChuangePanleCL::drawAtts() {
    for (int i = 1; i <= 2; ++i) workshop::fillMainAtt(child("textAtt1" + std::to_string(i)), euqID, i);
    page("c4", static_cast<int>(highlight.asInt(0)));
}

// Redraws what depends on the record and the bag. The odds lines are not among it; setEquCLStatus
// draws those.
void zbChuangePanleCL::reloadWnd(const Value& h) {
    highlight = h.isNil() ? Value(0) : h;
    workshop::fillHeader(rootLayout, euqID);
    drawAidSlot();
    drawAtts();
    drawCost();
    if (auto l = std::dynamic_pointer_cast<pf::ui::List>(child("bagList"))) {
        l->setNumItems(kAidCells);
    }
}

void zbChuangePanleCL::setEquCLStatus(const Value& status) {
    // A missing status becomes -100 and lands on page 0; a default of 0 would wrongly select page
    // 2, which belongs to status 0.
    const int64_t s = status.asInt(-100);
    const int pageOf = s == 1 ? 1 : s == 0 ? 2 : s == -1 ? 3 : s == 2 ? 4 : 0;
    page("c1", pageOf);
    drawChances();
    drawAidSlot();
    if (g_gArmature) g_gArmature->showArmature("FuncShowExplode", child("euqItem"));
    if (auto t = rootLayout ? rootLayout->getTransition("t0") : nullptr) t->play();
}

void zbChuangePanleCL::send() {
    if (!g_svSendMsgControl) return;
    // The bag is asked again at sending, by the same test as in currentChances, so the server is
    // told of an aid exactly when the odds counted it.
    const bool held = selectDaoju > 0 && workshop::held(static_cast<double>(selectDaoju)) >= 1;
    g_svSendMsgControl->request_getEquMsg(Value(3), euqID, held ? Value(selectDaoju) : Value());
}

void zbChuangePanleCL::pressQuench() {
    // Set before the checks, so the card is told to reload even when a dialog ends the press.
    reload = true;
    // Iron is tested first: a piece at the cap without enough iron gets the shop offer, not the
    // warning about losing a level.
    if (workshop::held(static_cast<double>(kBlackIron)) < ironNeeded()) {
        ask("黑铁不足,分解装备获得，或前往商店购买", "商店", [] {
            if (g_WndMgr) g_WndMgr->showWnd("b_shop");
        });
        return;
    }
    if (level() >= maxLevel()) {
        ask("目前淬炼已达上限，继续淬炼必定-1级,是否继续", "继续", whileAlive([this] { send(); }));
        return;
    }
    send();
}

// The string must agree with the module name registered below.
void registerQuenchPanel() {
    registerFeature("quenchPanel").screen<zbChuangePanleCL>("app.views.zbChuangePanleCL");
}

PF_REGISTER_MODULE("app.views.zbChuangePanleCL", [] { registerQuenchPanel(); });
