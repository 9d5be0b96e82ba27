/*
 * Fills the level-up, evolution and rebirth panels and sends their requests, with the codes 1, 2
 * and 3, through g_legacyRoleMath. Opening a panel works out the cost, selects the page for enough
 * or too little, and binds the button. The role's level is read again at the click, as it may have
 * changed since. Some texts name the attribute they show in their custom data, which attOfData
 * reads and showAtt hands to g_roleAttConTrol. Absent stores mostly read as 0, so the panels still
 * open without them.
 */
#include "app/views/wndPanle/roleGrowthPanles.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/roleAttConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/legacyPetSource.h"
#include "app/views/shopViewParts.h"

using namespace shopView;

namespace {

using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
constexpr int64_t kCoin = 11000002;  // the coin resource
constexpr int64_t kEvolveMaterial = 12003006, kRebirthMaterial = 12003007, kRecastHerb = 12003008;

// An attribute the role lacks reads as 0, just as a missing role store does.
double roleValue(int64_t attId) {
    if (g_roleMsg)
        if (auto v = g_roleMsg->getRoleAttValue(attId)) return v->value;
    return 0;
}
double held(int64_t goods) {
    return g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(goods)).toNumber().value_or(0) : 0;
}
std::string numText(double v) { return std::to_string(static_cast<int64_t>(v)); }
// A text whose custom data names an attribute shows it in its variable "number".
bool showAtt(const std::shared_ptr<pf::ui::Component>& root, const std::string& name) {
    // False means the widget is missing, names no attribute or cannot be filled; the evolution
    // panel uses this result to decide on its stage name.
    auto t = root ? root->getChild(name) : nullptr;
    auto att = t ? attOfData(t->data()) : std::nullopt;
    if (!att || !g_roleAttConTrol) return false;
    g_roleAttConTrol->setAttItemByChangeNumber(*att, t);
    return true;
}

}  // namespace

std::optional<int64_t> attOfData(const Value& data) {
    if (!data.isString()) return std::nullopt;
    const std::string& s = data.asString();
    // Only one to three digits pass: "12" gives 12 and "007" gives 7, while "", "-5", "1.5" and
    // "1000" give nothing. The test must stay ahead of stoll, which throws on text it cannot
    // convert and on numbers out of range.
    if (s.empty() || s.size() > 3 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(s);
}

bool LvUpPanle::levelUpAllowed(double roleLevel, double mapLevel) {
    // Both conditions must hold for a refusal. At dungeon level 10 the limit is 15: role level 14
    // may rise, 15 may not. At dungeon level 0, role level 10 may still rise but 11 may not.
    return !(roleLevel > 10 && roleLevel >= 1.5 * mapLevel);
}

void LvUpPanle::openWnd(const std::vector<Value>&) {
    if (!rootLayout) return;
    // Each step pairs a level count with its own controller, as one step can be affordable while a
    // larger one is not. The count also forms the names of the cost text and the button.
    const std::pair<int64_t, const char*> steps[] = {{1, "c1"}, {10, "c2"}, {50, "c3"}};
    for (const auto& [n, ctl] : steps) {
        const auto cost = g_legacyRoleMath ? g_legacyRoleMath->mathLevUpNeedCoin(n) : legacyRoleMath::Cost{};
        setText(rootLayout, "res" + std::to_string(n), cost.text);
        const bool enough = g_baseConTrol && g_baseConTrol->resEnough(Value(kCoin), Value(cost.amount), true);
        setPage(rootLayout, ctl, enough ? 0 : 1);
        if (!enough) continue;
        // Captures nothing: the step comes back as the button's tag and goes into the request, so
        // the same code serves all three buttons.
        g_SetBtnOne(rootLayout, "btn" + std::to_string(n), Value(n), [](const WidgetPtr&, const Value& tag) {
            const double mapLev = g_legacyRoleMath ? g_legacyRoleMath->getMapLev() : 0;
            if (!levelUpAllowed(roleValue(RoleAttMsg::level), mapLev)) {
                uiTip("等级无法超过副本进度的1.5倍");
                return;
            }
            if (g_legacyRoleMath) g_legacyRoleMath->request_getRoleMsg(1, tag.asInt());
        });
    }
    showAtt(rootLayout, "roleLevText");
    const double cap = g_roleAttConTrol ? g_roleAttConTrol->getMaxLev() : 0;
    setText(rootLayout, "textMaxLev", numText(cap) + "级");
    setText(rootLayout, "zizhi", "资质：" + numText(g_roleAttConTrol ? g_roleAttConTrol->getZizhi() : 0));
    // The two columns find their attribute differently: curAtt through the widget's custom data,
    // addAtt through the place i. A layout must keep both in the same order for the rows to match.
    for (int64_t i = 1; i <= 6; ++i) {
        showAtt(rootLayout, "curAtt" + std::to_string(i));
        setText(rootLayout, "addAtt" + std::to_string(i),
                "+" + numText(g_legacyRoleMath ? g_legacyRoleMath->mathMainAttAdd(i) : 0));
    }
}

void jinhuaPanle::openWnd(const std::vector<Value>&) {
    if (!rootLayout) return;
    // Without the role formulas the need is 0, which any stock meets, so the panel shows the page
    // for enough.
    const double need = g_legacyRoleMath ? g_legacyRoleMath->mathJHNeedClNum() : 0;
    setText(rootLayout, "textCailiao1", numText(need));
    const bool enough = held(kEvolveMaterial) >= need;
    setPage(rootLayout, "c1", enough ? 0 : 1);
    const double cap = g_roleAttConTrol ? g_roleAttConTrol->getMaxLev() : 0;
    // Whether the material suffices and the level cap are fixed at opening; the level is compared
    // at the click. A shortage returns without a tip, as page 1 of c1 already marks it.
    g_SetBtnOne(rootLayout, "btn1", Value(), [enough, cap](const WidgetPtr&, const Value&) {
        if (!enough) return;
        // Evolution asks for a role that has reached its present cap: with a cap of 100, level 99
        // gets the tip and level 100 sends the request.
        if (roleValue(RoleAttMsg::level) < cap) {
            uiTip("需要等级达到" + numText(cap));
            return;
        }
        if (g_legacyRoleMath) g_legacyRoleMath->request_getRoleMsg(2, 0);
    });
    const double stage = roleValue(RoleAttMsg::jinhua);
    // The order matters: at stage 0 showAtt is not called, so the stage text is not filled. The
    // else branch clears the name, which may remain from an earlier opening.
    if (stage >= 1 && showAtt(rootLayout, "TextcurJHLev")) {
        const Value row = getCfgMsg("roleJinJieLev_D", Value(static_cast<int64_t>(stage)));
        if (auto t = rootLayout->getChild("TextcurJHLevName")) {
            t->setText("| " + str(row.get("name")));
            // Types above 7 share the colour of 7: type 9 looks up entry 7. An entry missing from
            // the table falls back to 2.
            const int q = static_cast<int>(std::min<int64_t>(num(row.get("nType")), 7));
            g_setTextColor(t, G_tb_TextColor.get(q).value_or(2));
        }
    } else {
        setText(rootLayout, "TextcurJHLevName", "");
    }
    setText(rootLayout, "textMaxJHLev",
            "进化 " + numText(g_roleAttConTrol ? g_roleAttConTrol->getRoleMaxJinHua() : 0));
    setText(rootLayout, "texteed", "等级达到" + numText(cap) + "级");
}

void zhuanshengPanle::openWnd(const std::vector<Value>&) {
    if (!rootLayout) return;
    showAtt(rootLayout, "textLev");
    setText(rootLayout, "textLevMax", "|" + numText(g_legacyRoleMath ? g_legacyRoleMath->maxZhuanShengLev() : 0));
    const double needLev = g_roleAttConTrol ? g_roleAttConTrol->mathZuansNeedLev() : 0;
    setText(rootLayout, "textNeedLev", "角色达到" + numText(needLev) + "级");
    const double need = g_legacyRoleMath ? g_legacyRoleMath->mathZhuansNeedClNum() : 0;
    setText(rootLayout, "res1", numText(need));
    const bool enough = held(kRebirthMaterial) >= need;
    setPage(rootLayout, "c1", enough ? 0 : 1);
    // This page only shows whether 1000 herbs are held; the button's handler does not look at it.
    setPage(rootLayout, "c2", held(kRecastHerb) >= 1000 ? 0 : 1);
    // Follows the evolution button: the stock result and needed level come from the opening, the
    // role's level from the click. Exactly the needed level is enough.
    g_SetBtnOne(rootLayout, "btn1", Value(), [enough, needLev](const WidgetPtr&, const Value&) {
        if (!enough) return;
        if (roleValue(RoleAttMsg::level) < needLev) {
            uiTip("需要等级达到" + numText(needLev));
            return;
        }
        if (g_legacyRoleMath) g_legacyRoleMath->request_getRoleMsg(3, 0);
    });
}

namespace {
const bool kRegistered = [] {
    registerPanleClass("LvUpPanle", [] { return std::make_shared<LvUpPanle>(); });
    registerPanleClass("jinhuaPanle", [] { return std::make_shared<jinhuaPanle>(); });
    registerPanleClass("zhuanshengPanle", [] { return std::make_shared<zhuanshengPanle>(); });
    // tuanfuPanle adds nothing to PanleObj; it is registered so that its id can be opened like the
    // others.
    registerPanleClass("tuanfuPanle", [] { return std::make_shared<tuanfuPanle>(); });
    return true;
}();
}  // namespace
