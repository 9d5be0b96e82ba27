/*
 * Opens a name input over a backdrop and, on submit, checks the name and the ticket count before
 * sending the rename. A failed check shows a hint and leaves the popup and its stored function as
 * they were.
 */
#include "app/views/panle/setNameItem.h"

#include "app/common/errorHook.h"
#include "app/common/gAction.h"
#include "app/common/g_global.h"
#include "app/common/shellHooks.h"
#include "app/common/vemo_GButton.h"
#include "app/views/panle/popupParts.h"
#include "platform/module/Module.h"

std::unique_ptr<setNameItem> g_setNameItem;

namespace {
void closeRename(const std::shared_ptr<pf::ui::Widget>&, const Value&) {
    if (g_setNameItem) g_setNameItem->closeWnd();
}
}  // namespace

void setNameItem::openWnd(std::function<void()> onRenamed) {
    if (panel_ || backdrop_) closeWnd();
    // Stored after the closeWnd() above, which clears onRenamed_ and would otherwise drop the new
    // function.
    onRenamed_ = std::move(onRenamed);
    backdrop_ = popup::make("ComFrame", 0, 0, G_tishiLocalZOrder - 5);
    if (backdrop_) g_SetBtnOne(backdrop_, "", 1, closeRename, backdrop_);
    panel_ = popup::make("setName_panle", 355, 600, G_tishiLocalZOrder + 4);
    if (!panel_) return;
    g_SetBtnOne(panel_, "closeBtn", 1, closeRename);
    g_SetBtnOne(panel_, "Button", 1, [](const std::shared_ptr<pf::ui::Widget>&, const Value&) {
        if (g_setNameItem) g_setNameItem->submit();
    });
}

void setNameItem::submit() {
    auto input = panel_ ? panel_->getChild("textName") : nullptr;
    // A missing panel or input field counts as an empty name and ends in the same hint.
    const std::string name = input ? input->text() : std::string();
    if (name.empty()) {
        if (g_action) g_action->ts_hszz_antion("请输入名字", 2);
        return;
    }
    // The count is only tested here; nothing in this method takes a ticket away.
    if (shellHooks().getGoodsTbMsg(kRenameTicketId) < 1) {
        if (g_action) g_action->ts_hszz_antion("改名卷不足,可前往商店购买");
        return;
    }
    // The completion carries the opener's function: the popup closes before the answer.
    auto done = std::move(onRenamed_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    onRenamed_ = nullptr;
    shellHooks().request_setName(name, [done] {
        if (done) done();
    });
    // Clearing the members here cannot lose the callback, because the request already holds its
    // own copy.
    closeWnd();
}

void setNameItem::closeWnd() {
    g_erroStr.clear();
    popup::remove(panel_);
    popup::remove(backdrop_);
    onRenamed_ = nullptr;
}

PF_REGISTER_MODULE("app.views.panle.setNameItem",
                   [] { g_setNameItem = std::make_unique<setNameItem>(); });
