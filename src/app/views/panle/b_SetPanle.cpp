/*
 * Shows the battle settings: four behaviours with three values each, the quick mode buttons and
 * two switches. A choice passes through touchChoice, which updates the store, tells the server and
 * moves the mark; the switches work on the store and the local settings instead. marked_ remembers
 * the lit value per behaviour and is rebuilt from the store on each opening. The store may be
 * empty, so each use of it is guarded.
 */
#include "app/views/panle/b_SetPanle.h"

#include "app/common/errorHook.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/uiLink.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

using namespace shopView;

std::unique_ptr<b_SetPanle> g_b_SetPanle;
std::unique_ptr<b_SetPanle::Store> b_SetPanle::store;

namespace {
constexpr const char* kPackage = "b_senceBat";

int pageOf(const std::shared_ptr<pf::ui::Widget>& w) {
    auto c = w ? w->asCom() : nullptr;
    auto ctrl = c ? c->getController("c1") : nullptr;
    return ctrl ? ctrl->selectedIndex() : 0;
}
}  // namespace

std::shared_ptr<pf::ui::Component> b_SetPanle::choice(int64_t behaviour, int64_t value) const {
    auto group = com(rootLayout, "groupAI");
    // The child name joins both numbers: behaviour 2 with value 3 is "btn23".
    auto w = group ? group->getChild("btn" + std::to_string(behaviour * 10 + value)) : nullptr;
    return w ? w->asCom() : nullptr;
}

void b_SetPanle::openWnd() {
    closeWnd();
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage(kPackage)) reg.addPackage(kPackage);
    auto built = pf::ui::UIRoot::createObject(kPackage, "b_SetPanle");
    rootLayout = built ? built->asCom() : nullptr;
    if (!rootLayout || !g_GameDataMgr.rootObj) return;
    rootLayout->setPosition(0, 0);
    g_GameDataMgr.rootObj->addChild(rootLayout);
    rootLayout->setSortingOrder(G_tishiLocalZOrder + 4);
    g_SetBtnOne(rootLayout, "closeBtn", Value(), [](const auto&, const Value&) {
        if (g_b_SetPanle) g_b_SetPanle->closeWnd();
    });
    // Indexed by behaviour from 1 to 4, with 0 meaning that no value is lit.
    marked_.fill(0);
    for (int64_t b = 1; b <= 4; ++b) {
        // Without a store this is 0, which equals none of the values 1 to 3, so no button starts
        // marked.
        const int64_t stored = store ? store->getbatAISetMsg(b) : 0;
        for (int64_t v = 1; v <= 3; ++v) {
            auto btn = choice(b, v);
            if (!btn) continue;
            setPage(btn, "c1", stored == v ? 1 : 0);
            if (stored == v) marked_[static_cast<size_t>(b)] = v;
            // The tag packs both numbers and the handler takes them apart again: 23 / 10 is
            // behaviour 2 and 23 % 10 is value 3.
            g_SetBtnOne(btn, "", Value(b * 10 + v), [](const auto&, const Value& tag) {
                if (g_b_SetPanle) g_b_SetPanle->touchChoice(num(tag) / 10, num(tag) % 10);
            }, btn);
        }
    }
    // Shared by both quick mode buttons; the panel closes after either choice.
    auto quick = [](int64_t on) {
        if (store) store->setISAI(on);
        if (on == 1)
            uiTip("保存设置", 2);
        else
            uiTip("快速模式关闭", 1);
        if (g_b_SetPanle) g_b_SetPanle->closeWnd();
    };
    g_SetBtnOne(rootLayout, "btnOpen", Value(), [quick](const auto&, const Value&) { quick(1); });
    g_SetBtnOne(rootLayout, "btnEnd", Value(), [quick](const auto&, const Value&) { quick(0); });

    // Held weakly so that the handler bound to this button does not keep the button itself alive;
    // lock() gives null once it is gone, and pageOf then answers 0.
    std::weak_ptr<pf::ui::Widget> weak000 = rootLayout->getChild("btn000");
    setPage(weak000.lock(), "c1", static_cast<int>(pf::settings().getInt("btn000", 1)));
    g_SetBtnOne(rootLayout, "btn000", Value(), [weak000](const auto&, const Value&) {
        auto auto000 = weak000.lock();
        const int64_t need = store ? store->aiMap2() : 0;
        double maxMap = other(otherDBMsgID.maxMapID);
        if (maxMap <= 0) maxMap = 1;
        // The switch opens only past the required map: with need 5, a maxMap of 5 is refused and 6
        // passes. A maxMap of 0 or less counts as 1, so a need of 0 never blocks.
        if (maxMap <= static_cast<double>(need)) {
            uiTip("通关第" + std::to_string(need) + "个副本后开启", 1);
            return;
        }
        if (pageOf(auto000) == 1) {
            setPage(auto000, "c1", 0);
            uiTip("自动模式关闭", 1);
            if (store) store->setBtn000(0);
        } else {
            setPage(auto000, "c1", 1);
            uiTip("自动模式开启", 1);
            pf::settings().setInt("btn000", 1);
            if (store) store->setBtn000(1);
        }
    });
    std::weak_ptr<pf::ui::Widget> weak111 = rootLayout->getChild("btn111");
    setPage(weak111.lock(), "c1", static_cast<int>(pf::settings().getInt("btn111", 0)));
    g_SetBtnOne(rootLayout, "btn111", Value(), [weak111](const auto&, const Value&) {
        auto box = weak111.lock();
        // Page 1 stands for the explanation boxes being off, the reverse of btn000, where page 1
        // means the mode is on.
        if (pageOf(box) == 1) {
            setPage(box, "c1", 0);
            uiTip("说明框开启", 1);
            if (store) store->setBtn111(0);
        } else {
            setPage(box, "c1", 1);
            uiTip("说明框关闭", 1);
            pf::settings().setInt("btn111", 1);
            if (store) store->setBtn111(1);
        }
    });
}

void b_SetPanle::touchChoice(int64_t behaviour, int64_t value) {
    const size_t b = static_cast<size_t>(behaviour);
    // A negative behaviour becomes a huge size_t and fails the upper bound. The range tests come
    // first so that marked_ is never read out of range, and choosing the lit value again sends
    // nothing.
    if (b < 1 || b > 4 || marked_[b] == value) return;
    // The old mark has to go out before marked_ is overwritten, since marked_ alone tells which
    // button is lit.
    if (marked_[b] > 0) setPage(choice(behaviour, marked_[b]), "c1", 0);
    if (store) store->setTbAISetMsg2(behaviour, value);
    if (g_svSendMsgControl) g_svSendMsgControl->request_batAISet(Value(behaviour), Value(value));
    marked_[b] = value;
    setPage(choice(behaviour, value), "c1", 1);
}

void b_SetPanle::closeWnd() {
    // With no panel up, nothing happens and g_erroStr stays untouched, so openWnd can call this
    // unconditionally.
    if (!rootLayout) return;
    g_erroStr.clear();
    rootLayout->removeFromParent();
    rootLayout.reset();
}

PF_REGISTER_MODULE("app.views.panle.b_SetPanle", [] { g_b_SetPanle = std::make_unique<b_SetPanle>(); });
