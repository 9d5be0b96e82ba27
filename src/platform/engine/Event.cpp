// Event: custom events and touch dispatch.
#include "platform/engine/Event.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Director.h"

namespace pf {

// Keeps listeners for named events and for touches in two lists with one id counter, and delivers
// events to them. Removal sets a flag, and purge() erases flagged entries once depth_ is back at
// zero, so a handler may remove listeners or dispatch again during a walk. Began settles who owns
// a touch: the listeners that accept it are stored as a claim under the touch id, and later phases
// go to those listeners without a new hit test.
ListenerId EventDispatcher::addCustomListener(const std::string& name,
                                              std::function<void(const Value&)> fn) {
    if (!fn) return 0;
    auto c = std::make_shared<Custom>();
    c->id = nextId_++;
    c->name = name;
    c->fn = std::move(fn);
    custom_.push_back(c);
    return c->id;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, const Value& payload) {
    // The copy keeps the loop valid when a handler adds a listener and custom_ reallocates. The
    // entries themselves are shared, so a removed flag set by an earlier handler is still seen
    // below.
    const auto snapshot = custom_;
    ++depth_;
    for (const auto& c : snapshot) {
        if (c->removed || c->name != name) continue;
        Director::instance().guard([&] { c->fn(payload); });
    }
    --depth_;
    purge();
}

size_t EventDispatcher::customListenerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(custom_.begin(), custom_.end(), [&](const auto& c) {
        // Flagged entries can stay in the list until the outermost dispatch ends, so they are left
        // out here.
        return !c->removed && c->name == name;
    }));
}

ListenerId EventDispatcher::addTouchListener(const NodePtr& node, TouchListener listener) {
    if (!node) return 0;
    auto t = std::make_shared<TouchEntry>();
    t->id = nextId_++;
    t->node = node;
    t->listener = std::move(listener);
    touch_.push_back(t);
    return t->id;
}

namespace {
// Drawing order of the running scene: children below zero, the node, the other children.
void numberDrawOrder(const Node* n, std::unordered_map<const Node*, size_t>& order) {
    // The list comes sorted by z order, so the negative children are at its front and one index
    // serves both loops.
    const auto children = n->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberDrawOrder(children[i].get(), order);
    // The right side is evaluated before the insertion, so numbers run from 0. A node with
    // children at z -1 and 0 gives the first child 0, itself 1 and the second child 2.
    order[n] = order.size();
    for (; i < children.size(); ++i) numberDrawOrder(children[i].get(), order);
}
}  // namespace

bool EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& uiPoint) {
    Director& dir = Director::instance();
    Touch touch;
    touch.id = touchId;
    touch.ui = uiPoint;
    touch.location = uiToWorld(uiPoint);
    ++depth_;
    bool claimed = false;

    if (phase == TouchPhase::Began) {
        // Drops a claim left by an earlier touch of this id that got no end or cancel; later
        // phases would otherwise find that one first.
        std::erase_if(claims_, [&](const Claim& c) { return c.touchId == touchId; });
        touch.startLocation = touch.previousLocation = touch.location;
        std::unordered_map<const Node*, size_t> order;
        numberDrawOrder(dir.getRunningScene().get(), order);
        struct Candidate {
            std::shared_ptr<TouchEntry> entry;
            NodePtr node;
            size_t order;
            size_t index;
        };
        std::vector<Candidate> cands;
        for (size_t i = 0; i < touch_.size(); ++i) {
            const auto& e = touch_[i];
            if (e->removed) continue;
            NodePtr n = e->node.lock();
            if (!n || !n->isRunning()) continue;
            auto it = order.find(n.get());
            // A node outside the running scene's tree has no number and gets no touch.
            if (it == order.end()) continue;
            cands.push_back({e, n, it->second, i});
        }
        // Front-most first; listeners of one node in order of registration.
        std::sort(cands.begin(), cands.end(), [](const Candidate& l, const Candidate& r) {
            if (l.order != r.order) return l.order > r.order;
            return l.index < r.index;
        });
        Claim claim{touchId, {}, touch.location, touch.location};
        for (const auto& c : cands) {
            // Tested just before each call, not while collecting, because an earlier onBegan may
            // have hidden, moved or removed this node.
            if (c.entry->removed || !c.node->isRunning() || !c.node->isVisibleInTree() ||
                !c.node->isTouchableInTree() || !c.node->hitTest(touch.location))
                continue;
            bool took = true;
            if (c.entry->listener.onBegan) {
                took = false;
                dir.guard([&] { took = c.entry->listener.onBegan(touch); });
            }
            if (!took) continue;
            claim.listeners.push_back(c.entry->id);
            if (c.entry->listener.swallow) break;
        }
        claimed = !claim.listeners.empty();
        if (claimed) claims_.push_back(std::move(claim));
    } else {
        auto it = std::find_if(claims_.begin(), claims_.end(),
                               [&](const Claim& c) { return c.touchId == touchId; });
        if (it != claims_.end()) {
            claimed = true;
            // Copied because the entry may be erased below and handlers may change claims_. The
            // copy also keeps the old previous point: after moves to y 30 and then y 50, the
            // second call reports 30 as previous.
            Claim claim = *it;
            if (phase == TouchPhase::Moved)
                it->previous = touch.location;
            else
                claims_.erase(it);
            touch.startLocation = claim.start;
            touch.previousLocation = claim.previous;
            for (ListenerId id : claim.listeners) {
                auto e = std::find_if(touch_.begin(), touch_.end(),
                                      [&](const auto& t) { return t->id == id; });
                // Claims hold ids, so a listener removed since Began is skipped here; the touch
                // still counts as claimed.
                if (e == touch_.end() || (*e)->removed || (*e)->node.expired()) continue;
                const auto entry = *e;  // the handler may remove listeners
                const TouchListener& l = entry->listener;
                const auto& fn = phase == TouchPhase::Moved   ? l.onMoved
                                 : phase == TouchPhase::Ended ? l.onEnded
                                                              : l.onCancelled;
                if (fn) dir.guard([&] { fn(touch); });
            }
        }
    }
    --depth_;
    purge();
    return claimed;
}

bool EventDispatcher::tap(const Vec2& uiPoint, int touchId) {
    const bool claimed = dispatchTouch(TouchPhase::Began, touchId, uiPoint);
    // An unclaimed Began stores no claim, so an Ended would reach nobody.
    if (claimed) dispatchTouch(TouchPhase::Ended, touchId, uiPoint);
    return claimed;
}

void EventDispatcher::removeListener(ListenerId id) {
    for (auto& c : custom_)
        if (c->id == id) c->removed = true;
    for (auto& t : touch_)
        if (t->id == id) t->removed = true;
    purge();
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    for (auto& t : touch_) {
        NodePtr n = t->node.lock();
        // Entries whose node is already gone are flagged along with the requested ones.
        if (!n || n.get() == node) t->removed = true;
    }
    purge();
}

void EventDispatcher::clear() {
    for (auto& c : custom_) c->removed = true;
    for (auto& t : touch_) t->removed = true;
    claims_.clear();
    purge();
}

void EventDispatcher::purge() {
    // A dispatch nested in a handler brings depth_ from 2 to 1 and erases nothing; the outer one
    // does it at 0.
    if (depth_ > 0) return;
    std::erase_if(custom_, [](const auto& c) { return c->removed; });
    // Touch listeners of destroyed nodes are erased here, at the next purge after the node's end.
    std::erase_if(touch_, [](const auto& t) { return t->removed || t->node.expired(); });
}

}  // namespace pf
