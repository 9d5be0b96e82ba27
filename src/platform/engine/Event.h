// Event: the custom-event dispatcher (named events with a Value payload) and touch
// listeners on nodes with hit testing and swallowing.
//
// Touches are injected at DESIGN coordinates: origin at the top left of the 710 x 1440
// design screen, y growing downward (the UI runtime's convention). Listeners see both
// that point (Touch::ui) and the world point (Touch::location, y upward), and hit testing
// runs in world space through each node's world transform and content size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/value/Value.h"

namespace pf {

using ListenerId = uint64_t;

struct Touch {
    int id = 0;
    Vec2 location;       // world space, y up
    Vec2 ui;             // design space, y down
    Vec2 startLocation;  // world space, where the touch began
    Vec2 previousLocation;
};

// Callbacks of a touch listener. onBegan is called only when the touch hits the node
// (its content rectangle, through its world transform) and the node is running, visible
// and touchable in its whole tree; returning true claims the touch, and the claimed
// listener then gets the moves, the end or the cancel of that touch. An empty onBegan
// claims every hit.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // A claiming listener with swallowing keeps the touch from the listeners below it.
    bool swallow = true;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
  public:
    // --- custom events ---
    // Listeners run in order of registration. A listener removed during a dispatch is not
    // called afterwards in it; one added during a dispatch is first called by the next.
    ListenerId addCustomListener(const std::string& name, std::function<void(const Value&)> fn);
    void dispatchCustomEvent(const std::string& name, const Value& payload = Value());
    size_t customListenerCount(const std::string& name) const;

    // --- touches ---
    // Listeners are ordered by their nodes' drawing order in the running scene: the node
    // drawn last (in front) is asked first. Ends with the node.
    ListenerId addTouchListener(const NodePtr& node, TouchListener listener);
    // Injects one touch event at design coordinates (y down). Returns true when some
    // listener claimed the touch (Began) or the touch was claimed before (other phases).
    bool dispatchTouch(TouchPhase phase, int touchId, const Vec2& uiPoint);
    // Convenience: began + ended at one point (a tap). True when claimed.
    bool tap(const Vec2& uiPoint, int touchId = 0);

    // Removes a custom or touch listener; safe during dispatch.
    void removeListener(ListenerId id);
    void removeListenersForNode(const Node* node);
    void clear();

  private:
    struct Custom {
        ListenerId id;
        std::string name;
        std::function<void(const Value&)> fn;
        bool removed = false;
    };
    struct TouchEntry {
        ListenerId id;
        NodeWeak node;
        TouchListener listener;
        bool removed = false;
    };
    struct Claim {
        int touchId;
        std::vector<ListenerId> listeners;
        Vec2 start;
        Vec2 previous;
    };
    void purge();

    std::vector<std::shared_ptr<Custom>> custom_;
    std::vector<std::shared_ptr<TouchEntry>> touch_;
    std::vector<Claim> claims_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace pf
