/*
 * Builds a dialog panel over a tappable backdrop and hands each button press to pressed(), which
 * runs the stored confirm or cancel function and then closes. The click handlers reach the dialog
 * through the global g_quedingItem and do nothing when it is null. Each open takes a new serial
 * number, by which a press can tell whether its dialog is still the current one.
 */
#include "app/views/panle/quedingItem.h"

#include "app/common/errorHook.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/views/panle/popupParts.h"
#include "platform/module/Module.h"

std::unique_ptr<quedingItem> g_quedingItem;

void quedingItem::openWnd(const tbQDMsg& msg, int page) {
    if (panel_ || backdrop_) closeWnd();
    const uint64_t shown = ++serial_;
    backdrop_ = popup::make("ComFrame", 0, 0, G_tishiLocalZOrder - 5);
    if (backdrop_)
        g_SetBtnOne(
            backdrop_, "", 2,
            [](const std::shared_ptr<pf::ui::Widget>&, const Value&) {
                if (g_quedingItem) g_quedingItem->closeWnd();
            },
            backdrop_);
    panel_ = popup::make("queding_panle", 355, 688, G_tishiLocalZOrder + 4);
    qdFunc_ = msg.qdFunc;
    qxFunc_ = msg.qxFunc;
    if (!panel_) return;
    if (auto t = panel_->getChild("text")) t->setText(msg.dec);
    // Tag 1 leads to qdFunc and tag 2 to qxFunc. A name the panel lacks is skipped, so one table
    // serves several layouts.
    const std::pair<const char*, int> buttons[] = {
        {"Button", 1}, {"Button2", 2}, {"btnCZ", 2}, {"btnJX", 1}, {"btn1", 1}};
    for (const auto& [name, tag] : buttons) {
        auto btn = panel_->getChild(name);
        if (!btn) continue;
        g_SetBtnOne(
            panel_, name, tag,
            [shown](const std::shared_ptr<pf::ui::Widget>&, const Value& t) {
                if (g_quedingItem) g_quedingItem->pressed(static_cast<int>(t.asInt()), shown);
            },
            btn, true);
    }
    if (msg.text1)
        if (auto b = panel_->getChild("Button")) b->setText(*msg.text1);
    if (msg.text2)
        if (auto b = panel_->getChild("Button2")) b->setText(*msg.text2);
    // A request with text2 gets page 0 whatever page was passed.
    if (auto c = panel_->getController("c1")) c->setSelectedIndex(msg.text2 ? 0 : page);
}

void quedingItem::pressed(int tag, uint64_t shown) {
    // Copied out because the function may call openWnd or closeWnd, which overwrite both members
    // while it is still running.
    auto fn = tag == 1 ? qdFunc_ : qxFunc_;
    if (fn) fn();
    // A function that opened a new dialog keeps it: only this open is closed.
    if (serial_ == shown) closeWnd();
}

void quedingItem::closeWnd() {
    g_erroStr.clear();
    popup::remove(backdrop_);
    popup::remove(panel_);
    qdFunc_ = nullptr;
    qxFunc_ = nullptr;
}

PF_REGISTER_MODULE("app.views.panle.quedingItem",
                   [] { g_quedingItem = std::make_unique<quedingItem>(); });
