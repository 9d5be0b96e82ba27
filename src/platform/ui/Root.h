// The UI root on a scene, and the inspection helpers that tests drive screens with.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace pf::ui {

// What a tap on a widget came to: taken (true) when the widget, or one inside it, took
// the touch; otherwise why not, naming the widget that took it instead.
struct Tap {
    bool taken = false;
    std::string why;  // "" when taken
    explicit operator bool() const { return taken; }
};

// The top of the UI tree: a component of the design size (710 x 1440) whose display node
// sits on an engine scene with its top left at the screen's top left. Windows, bars and
// tips are its children.
class UIRoot : public Component {
  public:
    UIRoot();
    // A root on the scene (the running scene when none is given).
    static std::shared_ptr<UIRoot> create(const NodePtr& scene = nullptr);
    // Moves the root onto another scene node.
    void attachTo(const NodePtr& scene);

    // A fresh object of a package component (nullptr when absent). Not yet added.
    static WidgetPtr createObject(const std::string& package, const std::string& component);

    // --- inspection (tests) ---
    // The widget at a path of child names from the root ("MainScene/btnBag"), or nullptr.
    WidgetPtr find(const std::string& path) const { return getChildByPath(path); }
    // Clicks the widget at the path as a touch would (see click below).
    Tap click(const std::string& path);
    // Text, icon, shown state and a controller's page of the widget at a path; "" / false
    // / -1 when the path names nothing.
    std::string textAt(const std::string& path) const;
    std::string iconAt(const std::string& path) const;
    bool shownAt(const std::string& path) const;
    int pageAt(const std::string& path, const std::string& controller) const;
    // The shown tree as indented lines.
    std::string dump() const;
};

using UIRootPtr = std::shared_ptr<UIRoot>;

// What a touch at a design point (y down) reached: the widget that took it, or nullptr
// when nothing did.
struct TapResult {
    bool claimed = false;
    WidgetPtr target;
};
TapResult tapAt(double x, double y);
// What a touch at a design point would reach, found by the same hit testing: the touch
// begins and is cancelled, so no click runs (layout checks of live screens).
TapResult probeTap(double x, double y);

// Clicks a widget by a tap at its centre through the engine's hit testing, as a player's
// finger would. A hidden or disposed widget, one without an area (size 0) and one whose
// centre lies off the screen are not tapped; a widget above it takes the touch instead.
// A tap that does not reach the widget writes its reason to stderr, so a failing test
// says what took the touch.
Tap click(const WidgetPtr& w);

// The shown subtree of a widget, one line per widget, two spaces per level:
//   name [type] "text" icon=ui://pkg/item c1=1 value=3/10 items=5 selected grayed
// Hidden widgets and their subtrees are left out unless `all` is set.
std::string dumpTree(const Widget& w, bool all = false);

}  // namespace pf::ui
