/*
 * Fills a popup from one mainBtnShow_D row and wires its buttons: the close buttons remove it,
 * while btnGo hands a main-scene touch to g_WndMgr. The close handler captures nothing and reaches
 * the popup through the global pointer. closeWnd is the common way out, also used before a reopen
 * and for a row that is not shown, and it puts the director's time scale back to 1.
 */
#include "app/views/panle/ComponentShowMainBtn.h"

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/shellHooks.h"
#include "app/common/vemo_GButton.h"
#include "app/views/panle/popupParts.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"

std::unique_ptr<ComponentShowMainBtn> g_ComponentShowMainBtn;

namespace {

void closeUnlocked(const std::shared_ptr<pf::ui::Widget>&, const Value&) {
    if (g_ComponentShowMainBtn) g_ComponentShowMainBtn->closeWnd();
}

void goToHub(const std::shared_ptr<pf::ui::Widget>&, const Value&) {
    if (!g_WndMgr) return;
    // With the battle window up, the battle's time scale goes to 0 before the touch is passed on.
    if (g_WndMgr->getWnd("B_batSence")) shellHooks().setBattleTimeScale(0);
    g_WndMgr->touchMainBtn2(nullptr, touchMainBtn_MainScene);
}

}  // namespace

void ComponentShowMainBtn::openWnd(const Value& index) {
    if (panel_) closeWnd();
    panel_ = popup::make("ComponentShowMainBtn", 0, 0, std::nullopt);
    if (!panel_) return;
    if (panel_->getChild("n340")) g_SetBtnOne(panel_, "n340", 1, closeUnlocked);
    g_SetBtnOne(panel_, "closeBtn", 1, closeUnlocked);
    g_SetBtnOne(panel_, "btnGo", 1, goToHub);
    const Value row = getCfgMsg("mainBtnShow_D", index);
    // A missing row, or one whose isOpen is 1, has nothing to announce, so the panel built above
    // is taken down again before its texts are filled.
    if (!row.isTable() || row["isOpen"].asNumber() == 1) {
        closeWnd();
        return;
    }
    if (auto icon = panel_->getChild("icon"))
        icon->setIcon(
            shellHooks().getMainBtnIcon(row["icon"].isNil() ? "" : row["icon"].toString()));
    if (auto t = panel_->getChild("textDec"))
        t->setText(row["dec"].isNil() ? "" : row["dec"].toString());
    if (auto t = panel_->getChild("titleItem"))
        t->setText(row["name"].isNil() ? "" : row["name"].toString());
}

void ComponentShowMainBtn::closeWnd() {
    g_erroStr.clear();
    popup::remove(panel_);
    pf::director().setTimeScale(1);
}

PF_REGISTER_MODULE("app.views.panle.ComponentShowMainBtn",
                   [] { g_ComponentShowMainBtn = std::make_unique<ComponentShowMainBtn>(); });
