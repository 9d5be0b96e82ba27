/*
 * Shows one reward popup at a time, filled from the row of the given key. openWnd checks the
 * counter and the level, replaces any popup still up, then fills the texts and the item tile; both
 * buttons lead to closeWnd through the global object.
 */
#include "app/views/panle/newPayerRw.h"

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/g_global.h"
#include "app/common/shellHooks.h"
#include "app/common/vemo_GButton.h"
#include "app/views/panle/popupParts.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

std::unique_ptr<newPayerRw> g_newPayerRw;

namespace {

void closeReward(const std::shared_ptr<pf::ui::Widget>&, const Value&) {
    if (g_newPayerRw) g_newPayerRw->closeWnd();
}

std::string textOf(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

}  // namespace

void newPayerRw::openWnd(const Value& key) {
    auto& hooks = shellHooks();
    const int64_t kind = g_TaskStatisticsType.Achivement_firstnewRw;
    const int64_t counter = hooks.getAchivementFinishNum(kind, key.asInt(1));
    const int64_t lev = hooks.getRoleLev().first;
    // Level 10 still gets the popup and 11 does not. Returning here leaves a popup that is already
    // shown untouched.
    if (counter == 1 || lev > kNewPlayerRewardMaxLev) return;
    if (panel_) popup::remove(panel_);
    panel_ = popup::make("ComponentShowHero", 0, 0, G_tishiLocalZOrder + 4);
    if (!panel_) return;
    if (panel_->getChild("bgBtn")) g_SetBtnOne(panel_, "bgBtn", 1, closeReward);
    g_SetBtnOne(panel_, "closeBtn", 1, closeReward);
    // The row is read after the panel is built, so a key without a row must take the panel down
    // again.
    const Value row = getCfgMsg("newPayerRw_D", key);
    if (!row.isTable()) {
        closeWnd();
        return;
    }
    if (auto t = panel_->getChild("textDec1")) t->setText(textOf(row["ndec1"]));
    if (auto t = panel_->getChild("textDec2")) t->setText(textOf(row["ndec2"]));
    if (auto tile = panel_->getChild("equIten"); tile && tile->asCom()) {
        auto com = tile->asCom();
        const CfgItemInfo info = hooks.getAllMsg(row["goodsID"].asInt());
        if (auto t = com->getChild("textName")) t->setText(info.displayName);
        if (auto c = com->getController("c1")) c->setSelectedIndex(1);
        com->setIcon(info.icon);
        com->setTitle(textOf(info.quality));
        if (auto t = com->getChild("textPj")) t->setText(textOf(row["pinjie"]));
    }
    if (auto t = panel_->getChild("itemName")) t->setText(textOf(row["ndec3"]));
}

void newPayerRw::closeWnd() {
    if (!panel_) return;
    // Cleared only when a popup was really open, since the check above returns first.
    g_erroStr.clear();
    popup::remove(panel_);
}

// The global stays empty until this registered function has run, which is why closeReward tests
// it.
PF_REGISTER_MODULE("app.views.panle.newPayerRw",
                   [] { g_newPayerRw = std::make_unique<newPayerRw>(); });
