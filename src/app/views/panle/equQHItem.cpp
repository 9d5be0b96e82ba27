/*
 * Shows an item at its present and next strengthening level with the iron needed, and sends the
 * request to strengthen it. openWnd draws everything from the stored record of euqID_, and
 * strengthen reads that record again before sending. Nothing is raised locally: equQHContorlRe
 * reopens the popup with a result, which redraws it, and runs the stored callback on result 1.
 */
#include "app/views/panle/equQHItem.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/getNameConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/views/panle/popupParts.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

std::unique_ptr<equQHItem> g_equQHItem;

namespace {
std::shared_ptr<pf::ui::Component> childCom(const std::shared_ptr<pf::ui::Component>& c, const std::string& n) {
    auto w = c ? c->getChild(n) : nullptr;
    return w ? w->asCom() : nullptr;
}

Value equRow(const Value& record) {
    return g_getNameConTrol ? g_getNameConTrol->getAllMsg(record.get("cfgID").toNumber().value_or(0)).row : Value();
}

// 348 from the left and 600 below the top of the design screen, in node coordinates.
ArmatureArgs effectAt() {
    ArmatureArgs a;
    a.pos = pf::Vec2{348, 1440 - 600};
    return a;
}

double ironHeld() {
    return g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(equQHItem::kIron)).toNumber().value_or(0) : 0;
}
}  // namespace

// The affix is the record's hecID; 7 has its own limit of 15.
int64_t equQHItem::maxLevel(int64_t affixId) { return affixId == 7 ? 15 : g_MAXEquQH; }

// The price is for the step from level to level + 1, rounded up: at 2.5 per level, going from 3 to
// 4 costs 10 and from 4 to 5 costs 13.
double equQHItem::cost(int64_t level, double perLevel) { return std::ceil((level + 1) * perLevel); }

// The configured value may be text or a number; one that cannot be read counts as 0, which makes
// the cost 0 too.
double equQHItem::ironPerLevel() {
    const Value v = getCfgMsg("zz_game_D", Value(23)).get("value");
    if (v.isString()) return textToNumber(v.asString()).value_or(0);
    return v.toNumber().value_or(0);
}

// Gives no value for an effect outside 1 to 50000. An item level of 0 or less counts as 1, and the
// ration term adds nothing at qhLev 1.
std::optional<double> equQHItem::mathEquSkillValue(int64_t effectId, int64_t qhLev, int64_t equLev,
                                                   double quality, int64_t affixId) {
    if (effectId <= 0 || effectId >= 50001) return std::nullopt;
    const Value row = getCfgMsg("att_D", Value(effectId));
    const double base = row.get("baseValue").toNumber().value_or(0);
    const double perLev = row.get("value1").toNumber().value_or(0);
    const double ration = row.get("ration").toNumber().value_or(0);
    const double lev = equLev > 0 ? static_cast<double>(equLev) : 1;
    // With base 10, perLev 2, ration 1, item level 5, qhLev 3 and quality 2 this is 10 + (10 + 2)
    // * 2 = 34. The bonuses below are summed before multiplying, so affix 8 with an equipment
    // bonus of 0.1 gives 34 * 1.6 = 54.4.
    const double v = base + ((lev * perLev) + (qhLev - 1) * ration) * quality;
    return v * (1 + legacy().junxuEquBonus() + (affixId == 8 ? 0.5 : 0));
}

void equQHItem::openWnd(int64_t equId, int result, Callback callback) {
    euqID_ = equId;
    // A popup that is still alive is reused, so its close handlers are bound only when it is
    // built.
    if (!rootLayout_ || rootLayout_->isDisposed()) {
        rootLayout_ = popup::makeFrom("a_mainSence", "ComponentQHPanle", 0, 0, G_tishiLocalZOrder + 18);
        if (!rootLayout_) return;
        auto close = [](const auto&, const Value&) {
            if (g_equQHItem) g_equQHItem->closeWnd();
        };
        for (const char* n : {"closeBg", "colseBtn"})
            if (rootLayout_->getChild(n)) g_SetBtnOne(rootLayout_, n, Value(), close);
    }
    const Value record = legacy().getequMsg(euqID_);
    // Result 1 and result 2 each play their own effect; another value only selects the page.
    setPage(rootLayout_, "c3", result);
    if (result == 1) {
        if (auto t = rootLayout_->getTransition("t4")) t->play();
        if (g_gArmature) g_gArmature->showArmature("FuncShowExplode", rootLayout_, effectAt());
    } else if (result == 2) {
        if (g_gArmature) g_gArmature->showArmature("FateSellAnimation", rootLayout_, effectAt());
    }
    if (auto t = rootLayout_->getTransition("t5")) t->play();
    drawPanel(1, record);
    drawPanel(2, record);
    drawCost(record);
    if (rootLayout_->getChild("btn"))
        g_SetBtnOne(rootLayout_, "btn", Value(), [](const auto&, const Value&) {
            if (g_equQHItem) g_equQHItem->strengthen();
        });
    // A call without a callback keeps the earlier one. equQHContorlRe depends on this, as it
    // reopens the popup without passing any.
    if (callback) QHcallback_ = std::move(callback);
    rootLayout_->setVisible(true);
}

void equQHItem::drawPanel(int index, const Value& record) {
    auto panel = childCom(rootLayout_, "euqPanle" + std::to_string(index));
    if (!panel) return;
    const int64_t qh = record.get("qhLev").asInt(0);
    const int64_t top = maxLevel(record.get("hecID").asInt(0));
    // Panel 2 previews the next level but stops at the limit: an item at 3 shows +3 and +4, one
    // already at a limit of 15 shows +15 twice.
    const int64_t shown = std::min<int64_t>(qh + (index == 2 ? 1 : 0), top);
    const Value row = equRow(record);
    setText(panel, "euqName", str(row.get("name")));
    if (auto tile = childCom(panel, "iconItem")) {
        const CfgItemInfo info =
            g_getNameConTrol ? g_getNameConTrol->getAllMsg(record.get("cfgID").toNumber().value_or(0)) : CfgItemInfo{};
        if (auto icon = tile->getChild("icon")) icon->setIcon(info.icon);
    }
    setText(panel, "qhLev", "+" + std::to_string(shown));
    const int64_t effect = row.get("isSkill").asInt(0);
    const Value att = getCfgMsg("att_D", Value(effect));
    const auto v = mathEquSkillValue(effect, shown, record.get("curLev").asInt(0),
                                     record.get("yanse").toNumber().value_or(0), record.get("hecID").asInt(0));
    // No value (an effect of 50001 and above): the text keeps its placeholder.
    const std::string text = v ? g_inalienContentByTbNumber(str(att.get("dec")), {"x"}, {Value(*v)}, "#00FF00")
                               : str(att.get("dec"));
    // Effects 40004 to 40007 use the other page, which has its own text field and an icon.
    const bool setEffect = effect >= 40004 && effect <= 40007;
    setPage(panel, "c1", setEffect ? 1 : 0);
    if (setEffect) {
        setText(panel, "skillAttHurt", text);
        if (auto icon = panel->getChild("skillAttHurticon")) icon->setIcon("ui://y_goods/" + str(att.get("icon")));
    } else {
        setText(panel, "skillText", text);
    }
}

void equQHItem::drawCost(const Value& record) {
    const int64_t qh = record.get("qhLev").asInt(0);
    // At the limit there is no next step to pay for, so the price and the button are hidden while
    // the iron held stays visible.
    const bool atTop = qh >= maxLevel(record.get("hecID").asInt(0));
    if (auto need = rootLayout_->getChild("resItem")) {
        need->setVisible(!atTop);
        setText(rootLayout_, "resItem/textNum", std::to_string(static_cast<int64_t>(cost(qh, ironPerLevel()))));
    }
    setText(rootLayout_, "resItem0/textNum", std::to_string(static_cast<int64_t>(ironHeld())));
    if (auto btn = rootLayout_->getChild("btn")) btn->setVisible(!atTop);
}

// The limit and the iron are checked against the stores at the time of the tap, not against what
// was drawn. Holding exactly the cost is enough.
void equQHItem::strengthen() {
    const Value record = legacy().getequMsg(euqID_);
    if (record.isNil()) return;
    const int64_t qh = record.get("qhLev").asInt(0);
    if (qh >= maxLevel(record.get("hecID").asInt(0))) return;
    if (ironHeld() < cost(qh, ironPerLevel())) return uiTip("精铁不足");
    if (g_svSendMsgControl) g_svSendMsgControl->request_getGoodsMsg(Value(kStrengthenOp), Value(euqID_));
}

// Dropping the callback here keeps it from running for an item opened later.
void equQHItem::closeWnd() {
    popup::remove(rootLayout_);
    QHcallback_ = nullptr;
}

// Items of nType 8 get only a tip, and the popup is neither opened nor redrawn for them.
void equQHContorlRe(int64_t equId, int result) {
    const Value row = equRow(legacy().getequMsg(equId));
    if (row.get("nType").asInt(0) == 8) return uiTip("饰品部位装备无法强化");
    if (!g_equQHItem) return;
    g_equQHItem->openWnd(equId, result);
    if (result == 1 && g_equQHItem->QHcallback_) {
        // The callback runs from a copy because it is given the popup and may close or reopen it,
        // which would replace QHcallback_ while it is still running.
        auto cb = g_equQHItem->QHcallback_;
        cb(*g_equQHItem);
    }
}

// The object is created when the module loads; until then the pointer is null, which is why the
// handlers test it.
PF_REGISTER_MODULE("app.views.panle.equQHItem", [] { g_equQHItem = std::make_unique<equQHItem>(); });
