/*
 * Builds the chapter card on demand, fills it from a row of map_D and fades in its texts in the
 * order title, testDec, testDec2. The view is kept between calls, so openWnd on a card still shown
 * refills it and starts the fades over. Closing disposes the view, and the next opening builds
 * another. Outside callers reach openWnd through the port offered in registerStoryMap.
 */
#include "app/views/wndPanle/b_storyMap.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/common/gAction.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

std::unique_ptr<b_storyMap> g_b_storyMap;

namespace {

constexpr double kFade = 1;

std::string str(const Value& v) { return v.isString() ? v.asString() : v.isNumber() ? v.toString() : ""; }

}  // namespace

void b_storyMap::openWnd(const Value& mapId) {
    auto root = g_GameDataMgr.rootObj;
    // The pointer alone does not tell enough: the widget may have been disposed while view_ still
    // holds it.
    if (!view_ || view_->isDisposed()) {
        auto& reg = pf::ui::PackageRegistry::instance();
        if (!reg.hasPackage("b_batSence")) reg.addPackage("b_batSence");
        auto made = pf::ui::UIRoot::createObject("b_batSence", "b_storyMap");
        view_ = made ? made->asCom() : nullptr;
        if (!view_ || !root) {
            // Dropping the view here makes the next call try again, instead of filling a card that
            // was never added to a root.
            view_.reset();
            return;
        }
        view_->setName("b_storyMap");
        // While g_visibleSize has no width yet, the director's size is used.
        const pf::Size vis = g_visibleSize.width > 0 ? g_visibleSize : pf::director().getVisibleSize();
        view_->setSize(vis.width, vis.height);
        root->addChild(view_);
        if (view_->getChild("touchBg"))
            g_SetBtnOne(view_, "touchBg", Value(1), [this](const std::shared_ptr<pf::ui::Widget>&, const Value&) { closeWnd(); });
    }
    // An id that svNumber does not accept is kept as 0; the row below is still looked up with the
    // value as given.
    mapId_ = svNumber(mapId, SvKind::Id, "map id").value_or(0);
    const Value row = getCfgMsg(Value("map_D"), mapId);
    if (auto bg = view_->getChild("mapBg")) bg->setIcon(iconConTrol::getBgMapIcon(str(row.get(Value("bgIcon")))));
    auto title = view_->getChild("title");
    auto dec = view_->getChild("testDec");
    auto dec2 = view_->getChild("testDec2");
    if (title) title->setText(str(row.get(Value("name"))));
    if (dec) dec->setText(str(row.get(Value("dec"))));
    if (dec2) dec2->setText(str(row.get(Value("otherDec"))));
    for (const auto& w : {title, dec, dec2})
        if (w) {
            // A refill can come in the middle of a fade. Stopping the old actions and hiding the
            // texts first keeps an earlier fade from mixing with the new chain.
            w->node()->stopAllActions();
            w->setAlpha(0);
        }
    if (!g_action || !title) return;
    // Each text fades in when the one before it is done; a closed card stops the chain.
    std::weak_ptr<pf::ui::Widget> weakDec = dec, weakDec2 = dec2;
    // Weak pointers keep the chain from holding the texts alive, and isDisposed is asked too,
    // because a disposed widget can still be held elsewhere.
    g_action->ActionScaleAndFadeIn(title->node(), 1, [weakDec, weakDec2](const pf::NodePtr&) {
        auto d = weakDec.lock();
        if (!d || d->isDisposed() || !g_action) return;
        g_action->ActionScaleAndFadeIn(d->node(), 1, [weakDec2](const pf::NodePtr&) {
            auto d2 = weakDec2.lock();
            if (d2 && !d2->isDisposed() && g_action) g_action->ActionScaleAndFadeIn(d2->node(), 1, {}, kFade);
        }, kFade);
    }, kFade);
}

void b_storyMap::closeWnd() {
    if (view_ && !view_->isDisposed()) view_->dispose();
    view_.reset();
}

void registerStoryMap() {
    registerFeature("storyMap")
        .panel(g_b_storyMap)
        .offer(ports::g_b_storyMap.openWnd, [](const Value& m) {
            // The pointer is tested at each call, not when the port is filled.
            if (g_b_storyMap) g_b_storyMap->openWnd(m);
        });
}

PF_REGISTER_MODULE("app.views.wndPanle.b_storyMap", [] { registerStoryMap(); });
