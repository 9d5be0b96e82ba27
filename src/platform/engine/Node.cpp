// Node: tree, transforms, actions and schedules of one scene-graph node.
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Action.h"
#include "platform/engine/Director.h"

namespace pf {

namespace {
uint64_t g_nextArrival = 1;
ScheduleId g_nextScheduleId = 1;
// Time comparisons forgive the rounding of summed frame times.
constexpr double kTimeEps = 1e-9;
// Schedules that ended with nobody holding them, kept for the next ones (their key texts
// keep their capacity): scheduling allocates no record once warm. `S` is Node::Schedule,
// named where its members may name it.
constexpr size_t kSpareSchedules = 256;
constexpr size_t kKeyRoom = 48;
// nullptr once the thread's list is gone: nodes that end later (windows destroyed at the
// program's exit) make and drop their records as they are.
thread_local bool t_spareGone = false;
template <class S>
std::vector<std::shared_ptr<S>>* spareSchedules() {
    struct List {
        std::vector<std::shared_ptr<S>> records;
        ~List() { t_spareGone = true; }
    };
    if (t_spareGone) return nullptr;
    static thread_local List spare;
    return &spare.records;
}
// Keeps an ended schedule for the next one when nothing else holds it; one held elsewhere
// (a step's snapshot, while it may be running) is dropped by that holder.
template <class S>
void retireSchedule(std::shared_ptr<S> s) {
    if (!s || s.use_count() != 1) return;
    // Its callable goes now, as it would with the record.
    s->fn = nullptr;
    auto* spare = spareSchedules<S>();
    if (spare && spare->size() < kSpareSchedules) spare->push_back(std::move(s));
}
}  // namespace

AffineTransform AffineTransform::concat(const AffineTransform& in) const {
    AffineTransform r;
    r.a = a * in.a + c * in.b;
    r.b = b * in.a + d * in.b;
    r.c = a * in.c + c * in.d;
    r.d = b * in.c + d * in.d;
    r.tx = a * in.tx + c * in.ty + tx;
    r.ty = b * in.tx + d * in.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    const double det = a * d - b * c;
    AffineTransform r;
    if (det == 0) {
        r.a = r.b = r.c = r.d = 0;  // a degenerate node maps everything to its origin
        return r;
    }
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

Vec2 uiToWorld(const Vec2& ui) {
    const Director& d = Director::instance();
    return {d.getVisibleOrigin().x + ui.x,
            d.getVisibleOrigin().y + d.getVisibleSize().height - ui.y};
}

Vec2 worldToUi(const Vec2& world) {
    const Director& d = Director::instance();
    return {world.x - d.getVisibleOrigin().x,
            d.getVisibleOrigin().y + d.getVisibleSize().height - world.y};
}

NodePtr Node::create() { return std::make_shared<Node>(); }

Node::Node() : orderOfArrival_(g_nextArrival++) {}

Node::~Node() {
    for (auto& c : children_) c->parent_ = nullptr;
    for (auto& slot : actions_) {
        slot.action->target_ = nullptr;
        slot.action->stopped_ = true;
    }
}

void Node::setOpacity(int o) { opacity_ = std::clamp(o, 0, 255); }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

bool Node::isTouchableInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->touchable_) return false;
    return true;
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    orderOfArrival_ = g_nextArrival++;
    if (parent_) parent_->childrenDirty_ = true;
}

// --- tree ---

void Node::addChild(const NodePtr& child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(const NodePtr& child, int localZOrder) {
    if (!child || child.get() == this) return;
    insertChild(child, localZOrder);
}

void Node::addChild(const NodePtr& child, int localZOrder, int tag) {
    if (!child || child.get() == this) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(const NodePtr& child, int localZOrder, const std::string& name) {
    if (!child || child.get() == this) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(const NodePtr& child, int z) {
    if (child->parent_ == this) {
        // Adding a child again puts it in front of its equals.
        child->setLocalZOrder(z);
        return;
    }
    // A node never becomes a child of its own descendant.
    for (Node* p = this; p; p = p->parent_)
        if (p == child.get()) return;
    if (child->parent_) child->parent_->removeChild(child.get(), false);
    child->localZOrder_ = z;
    child->orderOfArrival_ = g_nextArrival++;
    child->parent_ = this;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->setRunningRecursive(true);
}

void Node::detachChild(size_t index, bool cleanup) {
    NodePtr child = children_[index];  // keeps it alive until we are done
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) child->setRunningRecursive(false);
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
}

void Node::removeChild(const NodePtr& child, bool cleanup) { removeChild(child.get(), cleanup); }

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (NodePtr c = getChildByTag(tag)) removeChild(c.get(), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (NodePtr c = getChildByName(name)) removeChild(c.get(), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), [](const NodePtr& l, const NodePtr& r) {
        if (l->localZOrder_ != r->localZOrder_) return l->localZOrder_ < r->localZOrder_;
        return l->orderOfArrival_ < r->orderOfArrival_;
    });
    childrenDirty_ = false;
}

NodePtr Node::getChildByTag(int tag) const {
    sortChildrenIfNeeded();
    for (const auto& c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

NodePtr Node::getChildByName(const std::string& name) const {
    sortChildrenIfNeeded();
    for (const auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

std::vector<NodePtr> Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

NodePtr Node::getParentPtr() const { return parent_ ? parent_->shared_from_this() : nullptr; }

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setRunningRecursive(bool running) {
    if (running_ == running) return;
    running_ = running;
    if (running)
        onEnter();
    else
        onExit();
    for (const NodePtr& c : getChildren()) c->setRunningRecursive(running);
}

void Node::onEnter() {}
void Node::onExit() {}

// --- transforms ---

AffineTransform Node::nodeToParentTransform() const {
    const double rad = rotation_ * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    AffineTransform t;
    // Clockwise rotation after scaling, about the anchor point.
    t.a = scaleX_ * cs;
    t.b = -scaleX_ * sn;
    t.c = scaleY_ * sn;
    t.d = scaleY_ * cs;
    const double ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& p) const { return nodeToWorldTransform().apply(p); }

Vec2 Node::convertToNodeSpace(const Vec2& p) const { return worldToNodeTransform().apply(p); }

bool Node::hitTest(const Vec2& worldPoint) const {
    return getContentRect().contains(convertToNodeSpace(worldPoint));
}

// --- actions ---

void Node::enrollForActions() {
    if (actionsEnrolled_) return;
    NodePtr self = weak_from_this().lock();
    if (!self) return;  // not owned by a shared_ptr: nothing can drive it
    actionsEnrolled_ = true;
    Director::instance().enrollActionNode(self);
}

ActionPtr Node::runAction(const ActionPtr& action) {
    if (!action) return nullptr;
    // An action runs on one node at a time: running it here takes it from where it ran.
    if (Node* old = action->getTarget(); old && !action->isStopped()) old->stopAction(action);
    action->startWithTarget(this);
    actions_.push_back({action, Director::instance().getFrameCount(), {}});
    enrollForActions();
    return action;
}

void Node::stopAction(const ActionPtr& action) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].action == action) {
            ActionPtr a = actions_[i].action;
            actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
            if (actions_.empty()) Director::instance().noteActionsEnded();
            a->stop();
            if (steppingActions_ > 0) retired_.push_back(std::move(a));
            return;
        }
    }
}

void Node::stopRunning(Action& action) {
    if (ActionSlot* slot = slotOf(action)) stopAction(ActionPtr(slot->action));
}

Node::ActionSlot* Node::slotOf(const Action& action) {
    for (auto& slot : actions_)
        if (slot.action.get() == &action) return &slot;
    return nullptr;
}

void Node::stopActionByTag(int tag) {
    if (tag == kInvalidActionTag) return;
    for (const auto& slot : actions_) {
        if (slot.action->getTag() == tag) {
            stopAction(ActionPtr(slot.action));
            return;
        }
    }
}

void Node::stopAllActionsByTag(int tag) {
    if (tag == kInvalidActionTag) return;
    while (ActionPtr a = getActionByTag(tag)) stopAction(a);
}

void Node::stopAllActions() {
    decltype(actions_) old;
    old.swap(actions_);
    if (!old.empty()) Director::instance().noteActionsEnded();
    for (auto& slot : old) slot.action->stop();
    if (steppingActions_ > 0)
        for (auto& slot : old) retired_.push_back(std::move(slot.action));
}

ActionPtr Node::getActionByTag(int tag) const {
    if (tag == kInvalidActionTag) return nullptr;
    for (const auto& slot : actions_)
        if (slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const { return actions_.size(); }

void Node::stepActions(double dt, uint64_t frame) {
    // Most frames of a lone action only move the leaf it is in: nothing calls out or
    // stops, so none of the care below is needed.
    if (stepLoneActionWithinSegment(dt, frame)) return;
    // Steps may run or stop actions of this node. Stopped ones wait in retired_ until the
    // walk ends; several actions go through a snapshot, as a step may run new ones.
    struct Walk {
        Node& n;
        explicit Walk(Node& node) : n(node) { ++n.steppingActions_; }
        ~Walk() {
            if (--n.steppingActions_ > 0 || n.retired_.empty()) return;
            // The last reference to this node may be in a stopped action's call.
            Director::instance().holdSteppingNode();
            n.retired_.clear();
        }
    } walk(*this);
    // An action's full step. The stretch found afterwards goes to the action's slot,
    // wherever that is now (a call may have run the action again in a new slot).
    auto stepFully = [&](Action& a) {
        ActionSegment found;
        const bool inSegment = a.stepAndFindSegment(dt, found);
        // Only a finished action can be done (the virtual call is skipped otherwise).
        if (!a.isStopped() && a.finished_ && a.isDone()) return stopRunning(a);
        if (ActionSlot* slot = slotOf(a)) slot->segment = inSegment ? found : ActionSegment{};
    };
    if (actions_.size() == 1) {
        ActionSlot& slot = actions_.front();
        if (slot.startFrame < frame && !slot.action->isStopped()) stepFully(*slot.action);
        return;
    }
    // A snapshot, as steps may run new actions; an action stopped meanwhile stays alive
    // in retired_, so the snapshot holds no references. It lies on the stack.
    boost::container::small_vector<std::pair<Action*, uint64_t>, 4> snapshot;
    for (const auto& slot : actions_) snapshot.emplace_back(slot.action.get(), slot.startFrame);
    for (const auto& [a, startFrame] : snapshot) {
        if (a->isStopped() || startFrame >= frame) continue;
        if (ActionSlot* slot = slotOf(*a); slot && stepWithinSegment(*slot, dt)) continue;
        stepFully(*a);
    }
}

// --- schedules ---

void Node::enrollForSchedules() {
    if (schedulesEnrolled_) return;
    NodePtr self = weak_from_this().lock();
    if (!self) return;
    schedulesEnrolled_ = true;
    Director::instance().enrollScheduleNode(self);
}

ScheduleId Node::schedule(ScheduleFn fn, double interval, int count,
                          const std::string& key) {
    if (!key.empty()) unschedule(key);
    if (!fn || count == 0 || count < kRepeatForever) return 0;
    auto* spare = spareSchedules<Schedule>();
    std::shared_ptr<Schedule> s;
    if (!spare || spare->empty()) {
        s = std::make_shared<Schedule>();
        // Room for the usual keys ("ui.transition." and a name): a kept record takes the
        // next one without allocating.
        s->key.reserve(kKeyRoom);
    } else {
        s = std::move(spare->back());
        spare->pop_back();
    }
    s->id = g_nextScheduleId++;
    s->key = key;
    s->fn = std::move(fn);
    s->interval = interval < 0 ? 0 : interval;
    s->remaining = count;
    s->elapsed = 0;
    s->startFrame = Director::instance().getFrameCount();
    s->stopped = false;
    schedules_.push_back(s);
    enrollForSchedules();
    return s->id;
}

ScheduleId Node::scheduleUpdate(ScheduleFn fn, const std::string& key) {
    return schedule(std::move(fn), 0, kRepeatForever, key);
}

void Node::unschedule(ScheduleId id) {
    for (size_t i = 0; i < schedules_.size(); ++i) {
        if (schedules_[i]->id == id) {
            schedules_[i]->stopped = true;
            std::shared_ptr<Schedule> ended = std::move(schedules_[i]);
            schedules_.erase(schedules_.begin() + static_cast<std::ptrdiff_t>(i));
            retireSchedule(std::move(ended));
            return;
        }
    }
}

void Node::unschedule(const std::string& key) {
    if (key.empty()) return;
    for (size_t i = 0; i < schedules_.size(); ++i) {
        if (schedules_[i]->key == key) {
            schedules_[i]->stopped = true;
            std::shared_ptr<Schedule> ended = std::move(schedules_[i]);
            schedules_.erase(schedules_.begin() + static_cast<std::ptrdiff_t>(i));
            retireSchedule(std::move(ended));
            return;
        }
    }
}

bool Node::isScheduled(ScheduleId id) const {
    for (const auto& s : schedules_)
        if (s->id == id) return true;
    return false;
}

bool Node::isScheduled(const std::string& key) const {
    if (key.empty()) return false;
    for (const auto& s : schedules_)
        if (s->key == key) return true;
    return false;
}

void Node::unscheduleAll() {
    // The records go back to the kept ones (a node cleaned up on its window's close leaves
    // them for the next window's schedules).
    auto ended = std::move(schedules_);
    schedules_.clear();
    for (auto& s : ended) {
        s->stopped = true;
        retireSchedule(std::move(s));
    }
}

void Node::stepSchedules(double dt, uint64_t frame) {
    // A snapshot, as callbacks may add and remove schedules; a node has few, so it lies
    // on the stack (no allocation per frame).
    boost::container::small_vector<std::shared_ptr<Schedule>, 4> snapshot(schedules_.begin(), schedules_.end());
    Director& dir = Director::instance();
    for (auto& s : snapshot) {
        if (s->stopped || s->startFrame >= frame) continue;
        if (s->interval <= 0) {
            dir.guard([&] { s->fn(dt); });
            if (!s->stopped && s->remaining > 0 && --s->remaining == 0) unschedule(s->id);
            continue;
        }
        // Catch-up: one call for every whole interval that has passed.
        s->elapsed += dt;
        while (!s->stopped && s->elapsed >= s->interval - kTimeEps) {
            s->elapsed -= s->interval;
            dir.guard([&] { s->fn(s->interval); });
            if (!s->stopped && s->remaining > 0 && --s->remaining == 0) unschedule(s->id);
        }
    }
    // Those that ended in this step and that the snapshot alone holds go where the snapshot
    // would have dropped them.
    for (auto& s : snapshot)
        if (s->stopped && s.use_count() == 1) retireSchedule(std::move(s));
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (const NodePtr& c : getChildren()) c->cleanup();
}

// --- scene ---

ScenePtr Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() { setContentSize({kDesignWidth, kDesignHeight}); }

}  // namespace pf
