/*
 * Builds the bubble for one guide row, puts it above the UI root and waits for a tap. One bubble
 * exists at a time: openWnd closes the former one, and touch closes the bubble before running the
 * callback.
 */
#include "app/views/panle/b_talk.h"

#include "app/common/cclog.h"
#include "app/common/errorHook.h"
#include "app/common/gAction.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/newGuide.h"
#include "config/Config.h"
#include "platform/ui/UI.h"

std::unique_ptr<b_talk> g_b_talk;

namespace {

constexpr const char* kPackage = "b_newGuild";

std::string text(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

}  // namespace

void b_talk::openWnd(int64_t key, Callback callback) {
    // The row is checked before the old bubble is closed, so an unknown key leaves the current one
    // untouched.
    const Value row = guideRow(key);
    if (row.isNil()) return;
    closeWnd();
    auto uiRoot = g_GameDataMgr.rootObj;
    if (!uiRoot) return;
    auto& reg = pf::ui::PackageRegistry::instance();
    std::string err;
    if (!reg.hasPackage(kPackage) && !reg.addPackage(kPackage, &err)) cclog("b_talk:", err);
    auto built = pf::ui::UIRoot::createObject(kPackage, "b_talk");
    rootLayout = built ? built->asCom() : nullptr;
    if (!rootLayout) {
        cclog("b_talk: no component b_talk");
        return;
    }
    key_ = key;
    // This has to follow closeWnd, which clears callback_; the callback of a replaced bubble is
    // dropped without being run.
    callback_ = std::move(callback);
    rootLayout->setName("b_talk");
    rootLayout->setPosition(0, 0);
    uiRoot->addChild(rootLayout);
    rootLayout->setSortingOrder(G_tishiLocalZOrder + 4);
    // The look: "c1" takes the second column, "c2" the first.
    if (auto c1 = rootLayout->getController("c1"))
        c1->setSelectedIndex(static_cast<int>(row.get("contorl2").asInt(0)));
    if (auto c2 = rootLayout->getController("c2"))
        c2->setSelectedIndex(static_cast<int>(row.get("contorl1").asInt(0)));
    if (auto name = rootLayout->getChild("name")) name->setText(text(row.get("name1")));
    if (auto dec = rootLayout->getChild("Dec"))
        showTextActionFGUI(dec, text(row.get("des")), kTypingPeriod);
    g_SetBtnOne(
        rootLayout, "touchBg", Value(1),
        [](const auto&, const Value&) {
            if (g_b_talk) g_b_talk->touch();
        },
        nullptr, true);
}

void b_talk::touch() {
    // The key and callback are taken out first because closeWnd clears the callback, and the
    // callback may itself open the next bubble.
    const int64_t key = key_;
    Callback cb = std::move(callback_);
    closeWnd();
    if (cb) cb(key);
}

void b_talk::closeWnd() {
    g_erroStr.clear();
    callback_ = nullptr;
    if (rootLayout) {
        // The member is emptied before dispose, so code reached during disposal already sees no
        // open bubble.
        auto root = rootLayout;
        rootLayout.reset();
        root->dispose();
    }
}
