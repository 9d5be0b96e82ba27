// The UI root and the inspection helpers.
#include "platform/ui/Root.h"

#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/engine/Director.h"

namespace pf::ui {

namespace {
// While a tap runs: the widget that claimed it, held, with its ancestors and path as they
// stood when it was touched, so a widget whose own click closes its window is still named.
struct TapCapture {
    WidgetPtr target;
    // The owning pointer above covers the target alone, so an ancestor may already be destroyed
    // when the tap returns. Matching addresses is the one use these pointers allow.
    std::vector<const Widget*> chain;  // the target and its ancestors, compared only
    std::string path;
};
// Points at a TapCapture on the stack of the tap or probe now running and is null otherwise.
// Whoever installs one puts the previous pointer back, so a click handler that taps something
// itself does not overwrite the outer tap's record.
TapCapture* g_capture = nullptr;

// The capture is filled by noteTouched while the dispatcher runs the tap, so it is complete once
// tap returns. The outer pointer must be restored before the local capture is handed back. claimed
// may be null.
TapCapture tapCaptured(double x, double y, bool* claimed) {
    TapCapture c;
    TapCapture* outer = std::exchange(g_capture, &c);
    const bool took = director().getEventDispatcher().tap({x, y});
    g_capture = outer;
    if (claimed) *claimed = took;
    return c;
}
}  // namespace

// Called by the widgets' touch listeners when one claims a touch.
void noteTouched(const WidgetPtr& w) {
    if (!g_capture) return;
    g_capture->target = w;
    g_capture->chain.clear();
    // Starts at the widget itself and ends at the root, so click can count a touch on an inner
    // part as a touch on the button around it.
    for (const Widget* a = w.get(); a; a = a->parent()) g_capture->chain.push_back(a);
    g_capture->path = w->path();
}

UIRoot::UIRoot() {
    // path() skips unnamed widgets, so the empty name keeps the root out of reported paths, and
    // they begin at its children just as find expects.
    setName("");
    setSize(kDesignWidth, kDesignHeight);
    // Empty parts of the root let touches through to whatever lies under the UI.
    setOpaque(false);
}

std::shared_ptr<UIRoot> UIRoot::create(const NodePtr& scene) {
    auto root = std::make_shared<UIRoot>();
    // The listener holds weak_from_this, which is empty inside the constructor, so it can be made
    // only once make_shared has returned. Other widgets get theirs in insertChild.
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

Tap UIRoot::click(const std::string& path) {
    auto w = find(path);
    // The qualifier is needed: inside the class, the member click hides the free function of the
    // same name.
    if (w) return ui::click(w);
    Tap t{false, "no widget at " + path};
    std::fprintf(stderr, "tap: %s\n", t.why.c_str());
    return t;
}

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
    TapResult r;
    r.target = tapCaptured(x, y, &r.claimed).target;
    return r;
}

TapResult probeTap(double x, double y) {
    TapCapture c;
    TapCapture* outer = std::exchange(g_capture, &c);
    TapResult r;
    constexpr int kProbeTouch = 977;
    auto& events = director().getEventDispatcher();
    // Began alone settles the target, since noteTouched is called from onBegan. Cancelled has to
    // carry the same touch id to close that touch, and because Ended is not sent, dispatchClick
    // does not run.
    r.claimed = events.dispatchTouch(TouchPhase::Began, kProbeTouch, {x, y});
    events.dispatchTouch(TouchPhase::Cancelled, kProbeTouch, {x, y});
    g_capture = outer;
    r.target = c.target;
    return r;
}

namespace {

// An empty answer means nothing about the widget itself rules out a tap; its position is checked
// later in click. The null test must stay first because the others dereference the widget.
std::string whyNot(const WidgetPtr& w) {
    if (!w) return "no widget";
    if (w->isDisposed()) return "disposed";
    if (!w->isShown()) return "hidden";
    if (w->width() <= 0 || w->height() <= 0) return "no area (size 0)";
    return {};
}

}  // namespace

Tap click(const WidgetPtr& w) {
    Tap t;
    t.why = whyNot(w);
    if (t.why.empty()) {
        // The centre has the same coordinates whether y runs up or down, so the widget's size can
        // be used in node space without a flip.
        Vec2 world = w->node()->convertToWorldSpace({w->width() / 2, w->height() / 2});
        Vec2 ui = worldToUi(world);
        // The right and bottom edges are exclusive: with a width of 710, x = 709.5 is on the
        // screen and x = 710 is off it.
        if (ui.x < 0 || ui.y < 0 || ui.x >= kDesignWidth || ui.y >= kDesignHeight) {
            t.why = "off screen at (" + Value(ui.x).toString() + ", " + Value(ui.y).toString() + ")";
        } else {
            const TapCapture c = tapCaptured(ui.x, ui.y, nullptr);
            // Uses the chain recorded at touch time, because the click has already run and may
            // have taken the widget out of its parent.
            for (const Widget* a : c.chain)
                if (a == w.get()) return Tap{true, {}};
            t.why = c.target ? "taken by " + c.path : "nothing took the touch";
        }
    }
    std::fprintf(stderr, "tap: %s not taken: %s\n", w ? w->path().c_str() : "(null)", t.why.c_str());
    return t;
}

namespace {

void dumpInto(const Widget& w, int depth, bool all, std::ostringstream& out) {
    // isVisible is the node's own flag, so returning here drops the whole subtree. With all set
    // the walk goes on and the line is marked hidden instead.
    if (!all && !w.node()->isVisible()) return;
    out << std::string(depth * 2, ' ') << (w.name().empty() ? "(unnamed)" : w.name()) << " ["
        << typeName(w.type()) << "]";
    std::string t = w.text();
    if (!t.empty()) out << " \"" << t << "\"";
    std::string i = w.icon();
    if (!i.empty()) out << " icon=" << i;
    // The type checks below are independent, not alternatives: a slider is also a component and a
    // progress bar, so its line can carry controller pages and a value.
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
