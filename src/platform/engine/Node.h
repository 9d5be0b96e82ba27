// Node: the scene-graph node, the scene, and the plain geometry types they use.
//
// Coordinate conventions (engine side):
//  - World space is the design screen of 710 x 1440 points with the origin at the bottom
//    left and y growing UPWARD. The UI runtime and the touch injection API use design
//    coordinates with y growing DOWNWARD; convert with uiToWorld / worldToUi.
//  - A node's own space has its origin at the bottom-left corner of its content
//    rectangle (0, 0)-(width, height). Its position is where its anchor point (a fraction
//    of the content size, default (0, 0)) sits in the parent's space.
//  - Rotation is in degrees; positive turns clockwise on screen.
#pragma once

#include <any>
#include <boost/container/small_vector.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Callback.h"

namespace pf {

struct Vec2 {
    double x = 0;
    double y = 0;
    Vec2() = default;
    Vec2(double x_, double y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // Half-open: [x, x + width) x [y, y + height).
    bool contains(const Vec2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied after `inner`.
    AffineTransform concat(const AffineTransform& inner) const;
    AffineTransform inverse() const;
};

// Design coordinates (y down, origin top left) to world (y up, origin bottom left) and
// back, over the design height of the Director.
Vec2 uiToWorld(const Vec2& ui);
Vec2 worldToUi(const Vec2& world);

class Node;
class Scene;
class Action;
using NodePtr = std::shared_ptr<Node>;
using NodeWeak = std::weak_ptr<Node>;
using ScenePtr = std::shared_ptr<Scene>;
using ActionPtr = std::shared_ptr<Action>;

// A stretch of a running action's own time over which each frame only moves one leaf
// action, at leaf progress ease((time - begin) * scale), while time < end; no child
// starts, finishes or calls out meanwhile (see Action::segment). A node keeps the one its
// action is in next to the action, so a frame inside it reads nothing of the action.
struct ActionSegment {
    Action* leaf = nullptr;  // none: the next frame takes the action's full step
    void (*apply)(Action* leaf, double t) = nullptr;  // the leaf's update
    double time = 0;         // the action's own time
    double begin = 0;
    double scale = 0;  // 1 / the leaf's duration
    double end = 0;
    double rate = 0;
    int power = 0;  // wholeRatePower(rate)
    bool eased = false;
    // The leaf is the action itself or eased straight inside it, so the leaf's progress
    // is the action's own (a composite may then stand in for the leaf).
    bool direct = false;
};

// Node schedules: an id names one schedule for unschedule().
using ScheduleId = uint64_t;
constexpr int kRepeatForever = -1;

// A node of the scene graph. A parent owns its children (shared_ptr); everything else
// holds nodes by NodePtr or NodeWeak. Actions and schedules run only while the node is
// running, that is, attached (through its parents) to the running scene.
class Node : public std::enable_shared_from_this<Node> {
  public:
    static NodePtr create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- properties ---
    void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(double x, double y) { position_ = {x, y}; }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(double x) { position_.x = x; }
    void setPositionY(double y) { position_.y = y; }
    double getPositionX() const { return position_.x; }
    double getPositionY() const { return position_.y; }

    // Fraction of the content size; (0, 0) bottom left, (0.5, 0.5) centre.
    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }

    void setContentSize(const Size& s) { contentSize_ = s; }
    const Size& getContentSize() const { return contentSize_; }

    // Degrees, positive clockwise.
    void setRotation(double deg) { rotation_ = deg; }
    double getRotation() const { return rotation_; }

    void setScale(double s) { scaleX_ = scaleY_ = s; }
    void setScale(double sx, double sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(double s) { scaleX_ = s; }
    void setScaleY(double s) { scaleY_ = s; }
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }
    // The x scale (the common scale when both are equal).
    double getScale() const { return scaleX_; }

    // 0 (transparent) to 255 (opaque).
    void setOpacity(int o);
    int getOpacity() const { return opacity_; }

    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;

    void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // A free value of the owner's choosing.
    void setUserObject(std::any v) { userObject_ = std::move(v); }
    const std::any& getUserObject() const { return userObject_; }

    // Touch hit testing: an untouchable node (and everything below it) never receives
    // touches; they pass on to the nodes underneath.
    void setTouchable(bool t) { touchable_ = t; }
    bool isTouchable() const { return touchable_; }
    bool isTouchableInTree() const;

    // Local z-order among siblings: lower first (further back). Equal z-orders keep the
    // order in which the children were added; setting the z-order of a child puts it in
    // front of its siblings of the same z-order (it counts as the latest arrival).
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // --- tree ---
    // Adds a child (removing it from a former parent first, without clean-up). A child
    // added while this node runs starts running at once.
    void addChild(const NodePtr& child);
    void addChild(const NodePtr& child, int localZOrder);
    void addChild(const NodePtr& child, int localZOrder, int tag);
    void addChild(const NodePtr& child, int localZOrder, const std::string& name);
    // Removing a child with clean-up stops the actions and schedules of the child and its
    // whole subtree; without clean-up they are kept (paused while the child is off the
    // running scene). Safe from inside any callback of the child or of another node.
    void removeChild(const NodePtr& child, bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // The first child with that tag / name, or nullptr.
    NodePtr getChildByTag(int tag) const;
    NodePtr getChildByName(const std::string& name) const;
    // Children in drawing order (z-order, then order of arrival).
    std::vector<NodePtr> getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    NodePtr getParentPtr() const;
    // The scene at the top of this node's tree, or nullptr.
    Scene* getScene() const;
    // Attached to the running scene.
    bool isRunning() const { return running_; }

    // --- transforms ---
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The content rectangle in this node's own space: (0, 0, width, height).
    Rect getContentRect() const { return {0, 0, contentSize_.width, contentSize_.height}; }
    // The world point lies on the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // --- actions (see Action.h) ---
    // Starts an action on this node and returns it (an action running on another node
    // is stopped there first). The action is first advanced in the frame after the one in
    // which it was started. A callback that holds its own node strongly keeps the node
    // alive while the action runs; removal with clean-up breaks that.
    ActionPtr runAction(const ActionPtr& action);
    void stopAction(const ActionPtr& action);
    // Stops the first running action with that tag (none: nothing).
    void stopActionByTag(int tag);
    // Stops every running action with that tag.
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    // The first running action with that tag, or nullptr.
    ActionPtr getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- schedules ---
    // Calls fn(dt) every `interval` seconds of scaled time, `count` times (kRepeatForever:
    // until stopped). The first call comes one interval after the start (interval 0: every
    // frame from the next one on, dt being the frame time). A non-empty key replaces an
    // earlier schedule of this node with the same key. Ends with the node.
    // Catch-up rule: when several intervals fall into one frame, the schedule is called
    // once for each of them (each with dt = interval), so after any run of frames the
    // number of calls is the whole number of intervals that have passed.
    // The callable is held in the schedule's record (kept for the next schedule once it
    // ended): one of up to 192 bytes (room for a transition's 128-byte completion and a
    // few values beside it) costs no allocation.
    using ScheduleFn = Callback<void(double dt), 192>;
    ScheduleId schedule(ScheduleFn fn, double interval, int count = kRepeatForever,
                        const std::string& key = "");
    // Every frame, with the scaled frame time.
    ScheduleId scheduleUpdate(ScheduleFn fn, const std::string& key = "");
    void unschedule(ScheduleId id);
    void unschedule(const std::string& key);
    bool isScheduled(ScheduleId id) const;
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();

    // Stops every action and schedule of this node and its subtree.
    void cleanup();

    // Advances this node's actions / schedules by one frame; the Director calls these.
    void stepActions(double dt, uint64_t frame);
    void stepSchedules(double dt, uint64_t frame);
    // The usual frame of a node: its one action moves only the leaf it is in, which calls
    // nothing out and stops nothing. False: stepActions has to do the frame (defined in
    // Action.h).
    inline bool stepLoneActionWithinSegment(double dt, uint64_t frame);

  protected:
    // Called when the node joins / leaves the running scene (recursively).
    virtual void onEnter();
    virtual void onExit();

  private:
    friend class Scene;
    friend class Director;
    struct ActionSlot {
        ActionPtr action;
        uint64_t startFrame = 0;
        // Starts empty with the slot: running or stopping the action makes a new slot or
        // none. (An action run on a node is stepped by that node alone.)
        ActionSegment segment;
    };
    static inline bool stepWithinSegment(ActionSlot& slot, double dt);
    struct Schedule {
        ScheduleId id = 0;
        std::string key;
        ScheduleFn fn;
        double interval = 0;
        int remaining = kRepeatForever;
        double elapsed = 0;
        uint64_t startFrame = 0;
        bool stopped = false;
    };

    void insertChild(const NodePtr& child, int z);
    void detachChild(size_t index, bool cleanup);
    void setRunningRecursive(bool running);
    void enrollForActions();
    void enrollForSchedules();
    void sortChildrenIfNeeded() const;

    // What a frame of actions reads and writes comes first, so that stepping a node
    // touches few cache lines: its place, scale, opacity, running flag and actions.
    Vec2 position_;
    double scaleX_ = 1, scaleY_ = 1;
    double rotation_ = 0;
    int opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    bool actionsEnrolled_ = false;
    bool touchable_ = true;
    // While the actions step, those stopped are kept here until the walk ends, so that no
    // action is freed inside its own step and a step takes no reference of its own.
    int steppingActions_ = 0;
    Color3B color_;
    // Most nodes run one action at a time: it lies in the node itself.
    boost::container::small_vector<ActionSlot, 1> actions_;
    boost::container::small_vector<ActionPtr, 1> retired_;  // a new node's first stop allocates nothing

    Vec2 anchor_;
    Size contentSize_;
    int tag_ = -1;
    int localZOrder_ = 0;
    std::string name_;
    std::any userObject_;
    uint64_t orderOfArrival_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<NodePtr> children_;
    mutable bool childrenDirty_ = false;

    void stopRunning(Action& a);  // stopAction by address
    ActionSlot* slotOf(const Action& a);
    // A node has few schedules at a time: up to two lie in the node itself.
    boost::container::small_vector<std::shared_ptr<Schedule>, 2> schedules_;
    bool schedulesEnrolled_ = false;
};

// The root of a tree shown on screen. Its content size is the visible size.
class Scene : public Node {
  public:
    static ScenePtr create();
    Scene();
};

}  // namespace pf
