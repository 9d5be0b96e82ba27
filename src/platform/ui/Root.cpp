// The UI root and the inspection helpers.
#include "platform/ui/Root.h"

#include <sstream>

#include "platform/engine/Director.h"

namespace pf::ui {

namespace {
// The widget that claimed the latest touch (set by the widgets' touch listeners).
WidgetRef g_lastTouched;
}  // namespace

void noteTouched(const WidgetPtr& w) { g_lastTouched = w; }

UIRoot::UIRoot() {
    setName("");
    setSize(kDesignWidth, kDesignHeight);
    // Empty parts of the root let touches through to whatever lies under the UI.
    setOpaque(false);
}

std::shared_ptr<UIRoot> UIRoot::create(const NodePtr& scene) {
    auto root = std::make_shared<UIRoot>();
    root->ensureTouchListener();
    root->attachTo(scene ? scene : NodePtr(director().getRunningScene()));
    return root;
}

void UIRoot::attachTo(const NodePtr& scene) {
    if (!scene) return;
    if (node_->getParent()) node_->removeFromParent(false);
    scene->addChild(node_);
    // The scene's space has y upward from the bottom: the root's top left sits at the top.
    node_->setAnchorPoint({0, 1});
    node_->setPosition(0, kDesignHeight);
}

WidgetPtr UIRoot::createObject(const std::string& package, const std::string& component) {
    return PackageRegistry::instance().createObject(package, component);
}

bool UIRoot::click(const std::string& path) { return ui::click(find(path)); }

std::string UIRoot::textAt(const std::string& path) const {
    auto w = find(path);
    return w ? w->text() : std::string();
}

std::string UIRoot::iconAt(const std::string& path) const {
    auto w = find(path);
    return w ? w->icon() : std::string();
}

bool UIRoot::shownAt(const std::string& path) const {
    auto w = find(path);
    return w && w->isShown();
}

int UIRoot::pageAt(const std::string& path, const std::string& controller) const {
    auto w = find(path);
    auto* c = w ? dynamic_cast<Component*>(w.get()) : nullptr;
    auto ctl = c ? c->getController(controller) : nullptr;
    return ctl ? ctl->selectedIndex() : -1;
}

std::string UIRoot::dump() const {
    std::string out;
    for (const auto& c : children()) out += dumpTree(*c);
    return out;
}

TapResult tapAt(double x, double y) {
    g_lastTouched.reset();
    TapResult r;
    r.claimed = director().getEventDispatcher().tap({x, y});
    r.target = g_lastTouched.lock();
    return r;
}

TapResult probeTap(double x, double y) {
    g_lastTouched.reset();
    TapResult r;
    constexpr int kProbeTouch = 977;
    auto& events = director().getEventDispatcher();
    r.claimed = events.dispatchTouch(TouchPhase::Began, kProbeTouch, {x, y});
    events.dispatchTouch(TouchPhase::Cancelled, kProbeTouch, {x, y});
    r.target = g_lastTouched.lock();
    return r;
}

bool click(const WidgetPtr& w) {
    if (!w || w->isDisposed() || !w->isShown()) return false;
    if (w->width() <= 0 || w->height() <= 0) {
        w->dispatchClick();
        return true;
    }
    Vec2 world = w->node()->convertToWorldSpace({w->width() / 2, w->height() / 2});
    Vec2 ui = worldToUi(world);
    TapResult r = tapAt(ui.x, ui.y);
    for (Widget* t = r.target.get(); t; t = t->parent())
        if (t == w.get()) return true;
    return false;
}

namespace {

void dumpInto(const Widget& w, int depth, bool all, std::ostringstream& out) {
    if (!all && !w.node()->isVisible()) return;
    out << std::string(depth * 2, ' ') << (w.name().empty() ? "(unnamed)" : w.name()) << " ["
        << typeName(w.type()) << "]";
    std::string t = w.text();
    if (!t.empty()) out << " \"" << t << "\"";
    std::string i = w.icon();
    if (!i.empty()) out << " icon=" << i;
    if (auto* c = dynamic_cast<const Component*>(&w))
        for (const auto& ctl : c->controllers())
            out << " " << ctl->name() << "=" << ctl->selectedIndex();
    if (auto* p = dynamic_cast<const ProgressBar*>(&w))
        out << " value=" << Value(p->value()).toString() << "/" << Value(p->max()).toString();
    if (auto* l = dynamic_cast<const List*>(&w)) out << " items=" << l->numItems();
    if (auto* b = dynamic_cast<const Button*>(&w); b && b->selected()) out << " selected";
    if (auto* m = dynamic_cast<const MovieClip*>(&w))
        out << " frame=" << m->frame() << (m->playing() ? " playing" : "");
    if (w.grayed()) out << " grayed";
    if (all && !w.node()->isVisible()) out << " hidden";
    out << "\n";
    if (auto* c = dynamic_cast<const Component*>(&w))
        for (const auto& k : c->children()) dumpInto(*k, depth + 1, all, out);
}

}  // namespace

std::string dumpTree(const Widget& w, bool all) {
    std::ostringstream out;
    dumpInto(w, 0, all, out);
    return out.str();
}

}  // namespace pf::ui
