/*
 * Fills four spirit tiles from one configuration row, plays a chain of two transitions with
 * sounds, and sends the fusion request when the confirm button is pressed. The panel and backdrop
 * are built anew on each open by the local make() and released by drop(). The animation callbacks
 * hold the panel weakly, so closing the popup midway stops the chain.
 */
#include "app/views/panle/tujianHCAnima.h"

#include <algorithm>

#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/gArmature.h"
#include "app/common/g_global.h"
#include "app/common/gameMusic.h"
#include "app/common/vemo_GButton.h"
#include "app/views/shopViewParts.h"
#include "config/Config.h"
#include "platform/module/Module.h"

using namespace shopView;

std::unique_ptr<tujianHCAnima> g_tujianHCAnima;

namespace {
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
// Adds the package first if needed, since the component is created from it. Returns nullptr when
// either the UI root or the component is missing, so callers must test the result.
std::shared_ptr<pf::ui::Component> make(const std::string& package, const std::string& component, int z) {
    auto root = g_GameDataMgr.rootObj;
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage(package)) reg.addPackage(package);
    auto built = pf::ui::UIRoot::createObject(package, component);
    auto c = built ? built->asCom() : nullptr;
    if (!root || !c) {
        cclog("tujianHCAnima: no component", component);
        return nullptr;
    }
    c->setName(component);
    root->addChild(c);
    c->setPosition(0, 0);
    c->setSortingOrder(z);
    return c;
}
// The pointer is reset in either case, but a component that was already disposed elsewhere is not
// disposed a second time. A null pointer is accepted, which lets openWnd call closeWnd before
// anything was built.
void drop(std::shared_ptr<pf::ui::Component>& c) {
    if (c && !c->isDisposed()) c->dispose();
    c.reset();
}
}  // namespace

// Clamping comes before the cast to size_t, where a negative count would turn into a huge length:
// -2 gives an empty string and 5 gives "111".
std::string tujianHCAnima::starText(int64_t stars) {
    return std::string(static_cast<size_t>(std::clamp<int64_t>(stars, 0, kMaxStars)), '1');
}

void tujianHCAnima::openWnd(const Value& record, const Value& fusionList) {
    closeWnd();
    backdrop_ = make("g_node", "ButtonCloseBg", G_tishiLocalZOrder - 5);
    if (backdrop_)
        g_SetBtnOne(backdrop_, "", Value(), [](const WidgetPtr&, const Value&) {
            if (g_tujianHCAnima) g_tujianHCAnima->closeWnd();
        }, backdrop_);
    panel_ = make("b_jitanSence", "b_tujianHCAnima", G_tishiLocalZOrder + 4);
    if (!panel_) return;
    cfgID = num(record.get("cfgID"));
    star = num(record.get("star"));
    const Value row = getCfgMsg("jingling_D", Value(cfgID));
    const int64_t quality = num(row.get("yanse"));
    // Slot 0 is the fused result and slots 1 to 3 are the copies; all four share the same name,
    // icon and quality.
    for (int i = 0; i <= 3; ++i) {
        auto slot = com(panel_, "item" + std::to_string(i));
        if (!slot) continue;
        setPage(slot, "c1", 1);
        setText(slot, "name", str(row.get("name")));
        setText(slot, "title", std::to_string(quality));
        auto tile = com(slot, "item");
        if (!tile) continue;
        tile->setText(std::to_string(quality));
        tile->setIcon("ui://y_goods/" + str(row.get("icon")));
        // Bounded before the fused result's star is added: the record's count is the server's.
        const int64_t shown = std::clamp<int64_t>(star, 0, kMaxStars);
        // With star 2 the result shows "111" and the copies "11". With star 3 the sum is 4, which
        // starText cuts back, so all four show "111".
        setText(tile, "star", starText(i == 0 ? shown + 1 : shown));
        setPage(tile, "c3", quality == 6 ? 1 : 0);
    }
    setPage(panel_, "c1", 0);
    std::weak_ptr<pf::ui::Component> weak = panel_;
    auto t3 = panel_->getTransition("t3");
    // Last step of the chain: once t0 ends, the panel turns to page 1 and the explosion plays on
    // the result slot.
    auto afterT0 = [weak] {
        auto p = weak.lock();
        if (!p || p->isDisposed()) return;
        setPage(p, "c1", 1);
        if (auto slot = p->getChild("item0"); slot && g_gArmature) {
            ArmatureArgs args;
            args.pos = {80, 160};
            if (auto a = g_gArmature->showArmature("FuncShowExplode", slot, args)) a->setScale(3);
        }
        if (g_gameMusic) g_gameMusic->playEffect(Value(70));
    };
    // Runs when t3 ends and starts t0 with its sound. The disposed check covers a panel that
    // something else still holds after closing.
    auto afterT3 = [weak, afterT0] {
        auto p = weak.lock();
        if (!p || p->isDisposed()) return;
        if (auto t0 = p->getTransition("t0")) t0->play(afterT0);
        if (g_gameMusic) g_gameMusic->playEffect(Value(71));
    };
    if (t3) t3->play(afterT3);
    const Value list = fusionList;
    // Bound without waiting for the animation, so a confirm can come while it still plays.
    g_SetBtnOne(panel_, "btnOk", Value(), [list](const WidgetPtr&, const Value&) {
        if (!g_tujianHCAnima) return;
        if (g_tujianHCAnima->request_geJinglingMsg) g_tujianHCAnima->request_geJinglingMsg(3, list);
        g_tujianHCAnima->closeWnd();
    });
}

void tujianHCAnima::closeWnd() {
    g_erroStr.clear();
    drop(panel_);
    drop(backdrop_);
}

PF_REGISTER_MODULE("app.views.panle.tujianHCAnima", [] { g_tujianHCAnima = std::make_unique<tujianHCAnima>(); });
