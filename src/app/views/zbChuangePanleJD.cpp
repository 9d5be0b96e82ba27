/*
 * Lets the player pick an appraisal recipe for a piece, shows the materials and sends the request.
 * Opening restores the recipe from the settings store, builds the sorted rows in pfMsg and draws
 * card, materials and description. setDaojuItem also leaves a shortage message in ClStr, and
 * pressAppraise reads it, so the materials must be redrawn whenever the bag or the piece changes.
 * The ports setEuqHeadItem, setDaojuItem and setArmature let other code refresh the panel after a
 * try.
 */
#include "app/views/zbChuangePanleJD.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/gArmature.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/getNameConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/JdInfoMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/zbChuangePanleParts.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

namespace {
constexpr const char* kWndId = "zbChuangePanleJD";
constexpr const char* kRecipeKey = "jiandingCfgID";
// Used both as the description while no recipe is chosen and as the tip when the button is pressed
// too early.
constexpr const char* kNoRecipe = "请先选择鉴定词条";
constexpr int kShortColour = 24;
constexpr int kEnoughColour = 2;

using ComPtr = std::shared_ptr<pf::ui::Component>;
ComPtr com(const std::shared_ptr<pf::ui::Widget>& w) { return w ? w->asCom() : nullptr; }

// Copies a config table into a vector ordered by numeric key, since materialRow depends on that
// order; entries that are not tables are dropped, and an unknown table gives an empty vector.
std::vector<std::pair<double, Value>> rowsByKey(const char* table) {
    std::vector<std::pair<double, Value>> rows;
    const Value all = getCfgMsg(Value(table));
    if (all.isTable())
        for (const auto& [key, row] : all.tbl()->entries())
            if (row.isTable()) rows.emplace_back(key.asNumber(0), row);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows;
}

// The recipe list sits inside the pop-up peifangPanle; null comes back when either the pop-up or
// the list is absent.
std::shared_ptr<pf::ui::List> recipeList(const ComPtr& root) {
    auto panel = root ? com(root->getChild("peifangPanle")) : nullptr;
    return std::dynamic_pointer_cast<pf::ui::List>(panel ? panel->getChild("pfList") : nullptr);
}
}  // namespace

std::vector<Value> zbChuangePanleJD::recipeRows() {
    std::vector<Value> rows;
    // A row without openType gets -2 and is left out, as are rows with keys of 0 or less; an
    // openType of -1 still passes.
    for (const auto& [key, row] : rowsByKey("jianDingD"))
        if (row.get("openType").asNumber(-2) > -2 && key > 0) rows.push_back(row);
    // Rows without a sort figure count as 0. Equal figures fall back to the key, so the order is
    // the same at each opening.
    std::stable_sort(rows.begin(), rows.end(), [](const Value& a, const Value& b) {
        const double sa = a.get("sort").asNumber(0), sb = b.get("sort").asNumber(0);
        if (sa != sb) return sa < sb;
        return a.get("key").asNumber(0) < b.get("key").asNumber(0);
    });
    return rows;
}

// Picks the last row whose lev does not exceed the piece's level. If rows 1, 2 and 3 have lev 1,
// 30 and 50, level 40 stops at row 3 and gives 2.
int64_t zbChuangePanleJD::materialRow(double zbLev) {
    int64_t chosen = 0;
    for (const auto& [key, row] : rowsByKey("hechengCailiao_D")) {
        // Stopping at the first higher row is right only while lev rises with the key, a rule the
        // table has to keep.
        if (row.get("lev").asNumber(0) > zbLev) break;
        chosen = static_cast<int64_t>(key);
    }
    // A piece below the first row's level, or an empty table, falls back to row 1.
    return chosen > 0 ? chosen : 1;
}

ComPtr zbChuangePanleJD::card() const { return childCom("zbCard"); }

void zbChuangePanleJD::initWnd() {
    auto& p = ports::zbChuangePanleJD;
    on(p.setArmature, [this] { setArmature(); });
    on(p.setEuqHeadItem, [this](const Value& id) { setEuqHeadItem(id); });
    on(p.setDaojuItem, [this] { setDaojuItem(); });
    g_SetBtnOne(rootLayout, "btn", Value(1), bound([this] { pressAppraise(); }));
    // The renderer is set once; later openings change pfMsg and the item count.
    if (auto l = recipeList(rootLayout)) {
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int i, const auto& w) { renderRecipe(i, com(w)); }));
    }
}

void zbChuangePanleJD::openWnd(const std::vector<Value>& args) {
    const int64_t stored = pf::settings().getInt(kRecipeKey, 0);
    // With nothing stored, a choice already held by this panel is kept.
    if (stored > 0) curSelectCfgID = stored;
    euqID = args.empty() ? Value() : args[0];
    pfMsg = recipeRows();
    // Stays -1 when the chosen recipe is not among the rows, though curSelectCfgID keeps its
    // value.
    curSelectIndex = -1;
    for (size_t i = 0; i < pfMsg.size(); ++i)
        if (pfMsg[i].get("key").asInt(0) == curSelectCfgID) curSelectIndex = static_cast<int>(i);
    // pfMsg and the chosen key have to be in place by now, because renderRecipe reads both.
    if (auto l = recipeList(rootLayout)) {
        l->setNumItems(static_cast<int>(pfMsg.size()));
    }
    setEuqHeadItem(euqID);
    setDaojuItem();
    setDescription();
    auto panel = childCom("peifangPanle");
    // The pop-up is held weakly and looked up at the click, so the handler does not extend its
    // life.
    g_SetBtnOne(rootLayout, "btnPf", Value(1), [weak = pf::ui::WidgetRef(panel)](const auto&, const Value&) {
        if (auto w = weak.lock()) w->setVisible(true);
    });
    if (panel)
        g_SetBtnOne(panel, "closeBtn", Value(1), [weak = pf::ui::WidgetRef(panel)](const auto&, const Value&) {
            if (auto w = weak.lock()) w->setVisible(false);
        });
}

void zbChuangePanleJD::closeWnd() { workshop::closed(kWndId, reload); }

void zbChuangePanleJD::renderRecipe(int index, const ComPtr& row) {
    if (!row || index < 0 || index >= static_cast<int>(pfMsg.size())) return;
    const Value& rec = pfMsg[static_cast<size_t>(index)];
    const int64_t key = rec.get("key").asInt(0);
    // choose compares this key to find which visible rows to tick.
    row->setData(Value(key));
    gnode::setText(row, "textIndex", std::to_string(index + 1) + gnode::txt(rec.get("name2")));
    gnode::setText(row, "textDec", gnode::txt(rec.get("dec")));
    // Without the recipe store a row counts as locked.
    const bool open = g_JdInfoMsg && g_JdInfoMsg->isOpenJDPeifang(Value(key));
    gnode::setPage(row, "c1", open ? 0 : 1);
    gnode::setText(row, "textLock", gnode::txt(rec.get("nDec")));
    // The tick box is driven by its text: "1" is ticked and "0" is not.
    gnode::setText(row, "checkBut", key == curSelectCfgID ? "1" : "0");
    // A cell is reused for other rows as the list scrolls: a locked row takes away the tick
    // handler an open row left on it.
    if (open)
        g_SetBtnOne(row, "checkBut", Value(index), bound([this, key](const Value& i) {
            choose(key, static_cast<int>(i.asInt()));
        }));
    else if (auto box = row->getChild("checkBut"))
        box->clearClick();
}

void zbChuangePanleJD::choose(int64_t key, int index) {
    // Rewrites the tick on each existing row, which clears the former choice; rows drawn later
    // compare with curSelectCfgID.
    if (auto l = recipeList(rootLayout))
        for (const auto& w : l->children())
            if (auto row = com(w)) gnode::setText(row, "checkBut", row->data().asInt(0) == key ? "1" : "0");
    curSelectCfgID = key;
    curSelectIndex = index;
    setDescription();
    setDaojuItem();
    // Saved at once under the same key openWnd reads, so the choice outlives the panel.
    pf::settings().setInt(kRecipeKey, key);
}

void zbChuangePanleJD::setDescription() {
    const Value row = curSelectCfgID > 0 ? getCfgMsg(Value("jianDingD"), Value(curSelectCfgID)) : Value();
    if (auto t = child("textJDDec")) t->setText(row.isTable() ? gnode::txt(row.get("dec")) : kNoRecipe);
}

void zbChuangePanleJD::setDaojuItem() {
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(euqID) : Value();
    // The material row follows the level of the piece, not the chosen recipe.
    const Value row = getCfgMsg(Value("hechengCailiao_D"), Value(materialRow(rec.get("zbLev").asNumber(0))));
    // Cleared before the count, or a shortage that has since been filled would go on blocking the
    // button.
    ClStr.reset();
    for (int i = 1; i <= 3; ++i) {
        // The tiles count from 1 but the fields used here from 3: djItem1 shows cailiao3 and Num3,
        // djItem3 shows cailiao5 and Num5.
        const std::string n = std::to_string(2 + i);
        const double material = row.get("cailiao" + n).asNumber(0);
        const double amount = row.get("Num" + n).asNumber(0);
        auto tile = childCom("djItem" + std::to_string(i));
        auto have = child("textNum" + std::to_string(i));
        if (tile) tile->setVisible(amount > 0);
        if (have) have->setVisible(amount > 0);
        // A material with no amount is hidden above and cannot cause a shortage.
        if (amount <= 0) continue;
        const double held = workshop::held(material);
        if (g_gNodeConTrol) g_gNodeConTrol->setGoodsItem(Value(material), tile, Value(amount));
        if (have) have->setText("(" + Value(held).toString() + ")");
        // Holding exactly the amount is enough: 8 of 8 passes, 5 of 8 is short.
        const bool shortOf = held < amount;
        g_setTextColor(tile ? tile->getChild("textNum") : nullptr, shortOf ? kShortColour : kEnoughColour);
        // Each short material overwrites the message, so with several short the tip names the last
        // one.
        if (shortOf) {
            std::string msg = uiItemNameQuality(material).first + "不足";
            if (static_cast<int64_t>(material) == kAppraisalScroll) msg += "。来源：探险/秘境/商店/装备礼包";
            ClStr = msg;
        }
    }
    // A piece for which mathZbJiandingCL holds needs no materials; pressAppraise asks the same
    // question, so page and button agree.
    const bool free = g_zbContorl && g_zbContorl->mathZbJiandingCL(euqID);
    page("c1", free ? 1 : 0);
}

void zbChuangePanleJD::pressAppraise() {
    if (curSelectCfgID <= 0) {
        uiTip(kNoRecipe);
        return;
    }
    const bool free = g_zbContorl && g_zbContorl->mathZbJiandingCL(euqID);
    // ClStr is filled even for a free try, which is why it is tested only together with free.
    if (!free && ClStr) {
        uiTip(*ClStr);
        return;
    }
    // Reached only when a try is really due, so presses refused above leave the flag alone.
    reload = true;
    if (g_svSendMsgControl) g_svSendMsgControl->request_getEquMsg(Value(11), euqID, Value(curSelectCfgID));
}

// The effect plays on the piece's icon inside the card, so it needs the card view to be present.
void zbChuangePanleJD::setArmature() {
    if (g_gArmature) g_gArmature->showArmature("FuncShowExplode", card() ? card()->getChild("euqItem") : nullptr);
}

void zbChuangePanleJD::setEuqHeadItem(const Value& equId) {
    auto c = card();
    if (!c || !g_gNodeConTrol) return;
    // The card without its own buttons; the lock is this panel's.
    g_gNodeConTrol->setEuqDecItem(equId, c, true);
    // Comes after the shared drawing so that these buttons end up hidden whatever that call
    // showed.
    for (const char* b : {"btnFj", "btnXQ", "btnCL", "btnJd", "btnCD", "chenBtnMos"}) gnode::setShown(c, b, false);
    for (int i = 1; i <= 2; ++i) workshop::fillMainAtt(c->getChild("textmainAtt" + std::to_string(i)), equId, i);
    // This card names the quench level also at 0, and its sockets show no charm line, as on
    // the gem panel.
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(equId) : Value();
    if (rec.isTable()) gnode::setText(c, "textQh", "(+" + Value(rec.get("qhLev").asNumber(0)).toString() + ")");
    for (int n = 0; n <= 5; ++n) gnode::setShown(gnode::kidCom(c, "itemBS" + std::to_string(n)), "textLY1", false);
    // The lock is drawn and bound again for the id passed in, since the port can call this for
    // another piece.
    workshop::showLock(c, equId);
    workshop::bindLock(c, equId, whileAlive([this] { reload = true; }));
}

void registerAppraisalPanel() {
    registerFeature("appraisalPanel").screen<zbChuangePanleJD>("app.views.zbChuangePanleJD");
}

// Ties the module name to the registration, under the same string the screen is given above.
PF_REGISTER_MODULE("app.views.zbChuangePanleJD", [] { registerAppraisalPanel(); });
