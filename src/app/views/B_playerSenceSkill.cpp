// The hero screen's skills (icons, the skill panel with its training) and attribute pills.
#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/gArmature.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/B_playerSence.h"
#include "app/views/b_shenqi.h"
#include "app/views/panle/b_helpPanle.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

using namespace gnode;
using namespace heroScreen;

namespace {

// Takes two lookups: column skill1 to skill4 of the hero's row holds an id, and that id selects
// the row in roleSkill_D.
Value skillRow(int64_t heroId, int k) {
    const Value id = getCfgMsg(Value("role_D"), Value(heroId)).get("skill" + std::to_string(k));
    return getCfgMsg(Value("roleSkill_D"), id);
}

void setSkillIcon(const ComponentPtr& icon, int64_t heroId, int k) {
    if (!icon || !g_heroMsg) return;
    icon->setIcon(iconConTrol::getRoleSkillIcon(txt(skillRow(heroId, k).get("icon"))));
    // The pair holds the effective level first and the trained level second. The icon shows the
    // effective one, while levUpSkill checks the trained one.
    const auto [effective, trained] = g_heroMsg->getHeroSkilllev(heroId, k);
    (void)trained;
    setText(icon, "textLev", Value(effective).toString());
}

// Kinds run from 1 to 3, as in kPillItem. A hero without the table has used 0.
double usedPills(int64_t heroId, int kind) {
    const Value used = g_heroMsg ? g_heroMsg->getheroInfoTbMsg(Value(heroId)).get("goodsAttNums") : Value();
    return used.isTable() ? used.get(kind).asNumber(0) : 0;
}

}  // namespace

void B_playerSence::reloadHeroSkillPanle(int64_t id) {
    for (int k = 1; k <= 4; ++k) setSkillIcon(childCom("skillIcon" + std::to_string(k)), id, k);
}

// Creates the panel and its buttons on first use, then refreshes the hero's figure, name and class
// tiles at every call, since heroID may have changed while the panel was hidden.
void B_playerSence::showSkillPanle(int k) {
    if (!skillPanle) {
        auto w = pf::ui::UIRoot::createObject("b_playerSence", "B_skillPanle");
        skillPanle = w ? w->asCom() : nullptr;
        if (!skillPanle || !rootLayout) return;
        skillPanle->setName("skillPanle");
        rootLayout->addChild(skillPanle);
        g_SetBtnOne(skillPanle, "closeBtn", Value(1), bound([this] { closeSkillPanle(); }));
        g_SetBtnOne(skillPanle, "touch1", Value(3), bound([this] { setSkillDec(3); }));
        g_SetBtnOne(skillPanle, "touch2", Value(4), bound([this] { setSkillDec(4); }));
        g_SetBtnOne(skillPanle, "btnLevUp", Value(1), bound([this] { levUpSkill(); }));
        g_SetBtnOne(skillPanle, "btnHelp", Value(1), [](const WidgetPtr& b, const Value&) {
            if (g_b_helpPanle && b) g_b_helpPanle->openWnd(b->data());
        });
    }
    skillPanle->setVisible(true);
    // Switches the window itself to the page that goes with the open panel; closeSkillPanle sets
    // it back to 0.
    page("c1", 1);
    heroScreen::setFigure(kidCom(skillPanle, "figure"), "icon", heroID);
    setText(skillPanle, "heroName", txt(getCfgMsg(Value("role_D"), Value(heroID)).get("name")));
    const Value r = getCfgMsg(Value("role_D"), Value(heroID));
    for (int i = 1; i <= 2; ++i) {
        const std::string n = std::to_string(i);
        // The two class tiles belong to skills 3 and 4, hence i + 2. The class id from zuanzhi1 or
        // zuanzhi2 serves directly as the page number of its tile.
        setSkillIcon(kidCom(skillPanle, "zzSkillItem" + n), heroID, i + 2);
        const Value cls = r.get("zuanzhi" + n);
        setPage(kidCom(skillPanle, "zzItem" + n), "c1", cls.asInt(0));
        setText(skillPanle, "lcItem" + n, txt(getCfgMsg(Value("roleType_D"), cls).get("needCl")));
    }
    setZzBadge(kidCom(skillPanle, "zzBadge"), heroID);
    setSkillDec(k);
}

void B_playerSence::closeSkillPanle() {
    if (skillPanle) skillPanle->setVisible(false);
    page("c1", 0);
}

// Makes k the current skill, which levUpSkill and its answer read later. Pages count from zero, so
// skill 3 is page 2.
void B_playerSence::setSkillDec(int k) {
    if (!skillPanle || !g_heroMsg) return;
    skillIndex = k;
    setPage(skillPanle, "c1", k - 1);
    const Value row = skillRow(heroID, k);
    const auto [effective, trained] = g_heroMsg->getHeroSkilllev(heroID, k);
    setSkillIcon(kidCom(skillPanle, "skillIcon"), heroID, k);
    setText(skillPanle, "skillName", txt(row.get("name")));
    setText(skillPanle, "title", txt(row.get("nTypeStr")));
    setText(skillPanle, "title2", txt(row.get("nTypeStr")));
    setText(skillPanle, "resItem", txt(g_heroMsg->getHeroSkilllevCost(heroID, k)));
    if (auto t = kid(skillPanle, "textneedLev")) t->setVar("lev", Value(trained)).flushVars();
    const double value = g_heroMsg->mathHeroSkillValue(heroID, k, static_cast<double>(effective));
    setText(skillPanle, "skillDec",
            g_inalienContentByTbNumber(txt(row.get("dec")), {"x"}, {Value(value)}, std::string("#336600")));
    // The preview is worked out from the effective level plus one: at effective level 12 it shows
    // the value for 13.
    const double next = g_heroMsg->mathHeroSkillValue(heroID, k, static_cast<double>(effective + 1));
    if (auto t = kid(skillPanle, "textNextvalue")) t->setVar("value", Value(next)).flushVars();
}

// Checks the coins first, then the level, and sends nothing if either fails. A nil cost counts as
// 0.
void B_playerSence::levUpSkill() {
    if (!g_heroMsg || !g_baseConTrol) return;
    const int k = skillIndex;
    const Value cost = g_heroMsg->getHeroSkilllevCost(heroID, k);
    if (!g_baseConTrol->resEnough(Value(g_resCfgId.coin), cost.isNil() ? Value(0) : cost)) return;
    const int64_t trained = g_heroMsg->getHeroSkilllev(heroID, k).second;
    // The trained level may not pass the role level. With both at 30 the request is held back and
    // the tip names 31; at 29 it goes out.
    if (static_cast<double>(trained) >= roleLevel()) {
        uiTip("需要玩家等级：" + std::to_string(trained + 1));
        return;
    }
    if (!g_svSendMsgControl) return;
    g_svSendMsgControl->request_getHeroMsg(Value(5), Value(heroID), Value(k),
                                           whileAlive([this](const std::vector<Value>&) {
                                               // The answer arrives later, when another skill or
                                               // hero may be showing. It therefore redraws from the
                                               // current skillIndex and heroID, not from the k that
                                               // was sent.
                                               setSkillDec(skillIndex);
                                               reloadHeroSkillPanle(heroID);
                                               if (g_gArmature && skillPanle)
                                                   g_gArmature->showArmature("FuncShowExplode",
                                                                             kid(skillPanle, "skillIcon"));
                                           }));
}

// Writes two figures per kind: the pills in the bag and the pills this hero has already taken. The
// kinds start at 1 and the item array at 0, hence i - 1.
void B_playerSence::setGoodsText() {
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const Value have = g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(kPillItem[i - 1])) : Value();
        setText(rootLayout, "textGoods" + n, "(" + Value(have.asNumber(0)).toString() + ")");
        setText(rootLayout, "textAddAtt" + n, "(+" + Value(usedPills(heroID, i)).toString() + ")");
    }
}

// The kind must be 1 to 3, as it indexes kPillItem unchecked. At role level 12 the limit is 1200:
// with 1199 used the request goes out, with 1200 the tip appears instead.
void B_playerSence::useGoods(int kind) {
    const double limit = pillLimit();
    if (usedPills(heroID, kind) >= limit) {
        uiTip("已达上限" + Value(limit).toString() + "，人物每升1级可使用100颗属性丹");
        return;
    }
    if (g_svSendMsgControl)
        g_svSendMsgControl->request_getBagMsg(Value(10), Value(kPillItem[kind - 1]), Value(heroID));
}

void B_playerSence::setSqItem() {
    auto tile = childCom("sqItem");
    // The artifact helper fills the tile and its result decides whether the tile stays visible.
    // The separate openSq element is shown up to and including role level 20.
    const bool shown = shenqiScreen::setSqItem(tile, heroID, true);
    if (tile) tile->setVisible(shown);
    setShown(rootLayout, "openSq", roleLevel() <= 20);
}
