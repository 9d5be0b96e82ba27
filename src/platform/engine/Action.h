// Action: timed changes of a node (move, scale, fade, rotate, jump, bezier, blink, delay,
// easing, sequence, spawn, repeat, call) and the factory functions that make them.
//
// Rules every action keeps:
//  - It runs on one node at a time, started by Node::runAction, advanced once per frame
//    by the frame time times the Director's time scale, from the frame after its start.
//  - It ends in its exact end state whatever the frame times: a move to (x, y) ends at
//    exactly (x, y), a fade to 0 at exactly 0.
//  - A stopped action (stopAction, stopActionByTag, stopAllActions, the node's removal
//    with clean-up) is never advanced again: a call inside it never runs.
//  - An action whose node is gone does nothing.
//  - Movement is in the node's parent space, where y grows upward.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Callback.h"
#include "platform/engine/Node.h"

namespace pf {

constexpr int kInvalidActionTag = -1;

// In-out easing: t' = 0.5 (2t)^rate for t < 0.5, 1 - 0.5 (2 - 2t)^rate after.
double easeInOutRate(double t, double rate);
// Whole rates (the usual 2 or 3) multiply, which costs far less than pow: the rate as a
// whole power 1..8, or 0 for another rate.
inline int wholeRatePower(double rate) {
    return rate >= 1 && rate <= 8 && rate == static_cast<int>(rate) ? static_cast<int>(rate) : 0;
}
inline double easeInOutPower(double t, int power) {
    auto raise = [power](double x) {
        double p = x;
        for (int i = power; i > 1; --i) p *= x;
        return p;
    };
    t *= 2;
    if (t < 1) return 0.5 * raise(t);
    return 1.0 - 0.5 * raise(2 - t);
}

class Action : public std::enable_shared_from_this<Action> {
  public:
    virtual ~Action() = default;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Node* getTarget() const { return target_; }
    double getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }

    // Finished by running its course. Never true before the action has finished (an
    // override may only say no: the frame asks only finished actions).
    virtual bool isDone() const;
    // Stopped before or after it finished.
    bool isStopped() const { return stopped_; }

    // Engine internals, public for composite actions.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds (already scaled).
    virtual void step(double dt);
    // Progress 0..1 of the whole action; 1 sets the exact end state.
    virtual void update(double t) = 0;
    // The same, for an action driven by a clock of its own: `local` is its time in seconds
    // and t = local / duration (1 at the end). Composites place their children by `local`,
    // so a sequence's items see the same times whether it runs alone or inside a repeat.
    virtual void advance(double local, double t);
    // Ends the action where it is (blink restores the visibility here).
    virtual void stop();

    using Segment = ActionSegment;
    // The stretch the action is in at its time `local`, as its last update left it (false:
    // the next update may do more than move a leaf).
    virtual bool segment(double local, Segment& s) const;
    // The full step of a running top-level action (Node internals); returns the stretch
    // its state is in afterwards, if any, for the frames that follow.
    bool stepAndFindSegment(double dt, Segment& found);

  protected:
    friend class Node;
    friend void finishAction(Action& a);
    explicit Action(double duration) : duration_(duration < 0 ? 0 : duration) {}
    Node* target_ = nullptr;
    double duration_ = 0;
    // Progress is time times this, the same product wherever it is taken (set at the start,
    // once composites know their durations).
    double inverseDuration_ = 0;
    // The action's own time (a repeat-forever: the time into the current repetition).
    double elapsed_ = 0;
    bool started_ = false;
    bool stopped_ = false;
    bool finished_ = false;

  private:
    int tag_ = kInvalidActionTag;
};

// Inside the stretch found after the last full step, the leaf is updated directly: one
// call instead of a walk down the composites, with the very same progress values, and
// the action itself is only written to (its time).
inline bool Node::stepWithinSegment(ActionSlot& slot, double dt) {
    ActionSegment& s = slot.segment;
    if (!s.leaf) return false;
    const double time = s.time + dt;
    if (!(time < s.end)) return false;
    s.time = time;
    slot.action->elapsed_ = time;
    double t = (time - s.begin) * s.scale;
    if (s.eased) t = s.power ? easeInOutPower(t, s.power) : easeInOutRate(t, s.rate);
    s.apply(s.leaf, t);
    return true;
}

inline bool Node::stepLoneActionWithinSegment(double dt, uint64_t frame) {
    if (actions_.size() != 1) return false;
    ActionSlot& slot = actions_.front();
    return slot.startFrame < frame && stepWithinSegment(slot, dt);
}

// Settles the action at its end if it is not there yet, then stops it (composite
// actions use this for the children they have passed).
void finishAction(Action& a);

// Bezier curve relative to the start (bezierBy) or absolute (bezierTo).
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// --- factories ---
ActionPtr moveTo(double duration, const Vec2& position);
ActionPtr moveBy(double duration, const Vec2& delta);
ActionPtr scaleTo(double duration, double scale);
ActionPtr scaleTo(double duration, double sx, double sy);
// Multiplies the scale at the start by the factor.
ActionPtr scaleBy(double duration, double factor);
ActionPtr scaleBy(double duration, double fx, double fy);
// From the opacity at the start to 255 / 0 / the given one.
ActionPtr fadeIn(double duration);
ActionPtr fadeOut(double duration);
ActionPtr fadeTo(double duration, int opacity);
// Turns by the shorter way to the angle (degrees) and ends exactly on it.
ActionPtr rotateTo(double duration, double degrees);
ActionPtr rotateBy(double duration, double degrees);
// `jumps` parabolic hops of peak `height`, ending displaced by `delta`.
ActionPtr jumpBy(double duration, const Vec2& delta, double height, int jumps);
ActionPtr bezierBy(double duration, const BezierConfig& config);
ActionPtr bezierTo(double duration, const BezierConfig& config);
ActionPtr delayTime(double duration);
// Toggles the visibility `times` times over the duration; the visibility from the start
// is restored at the end (also when stopped early).
ActionPtr blink(double duration, int times);
// In-out easing: t' = 0.5 (2t)^rate for t < 0.5, 1 - 0.5 (2 - 2t)^rate after.
ActionPtr easeInOut(const ActionPtr& inner, double rate);
// Both take a list in braces ({a, b, c}) or any contiguous run of actions (a vector).
ActionPtr sequence(std::span<const ActionPtr> actions);
ActionPtr sequence(std::initializer_list<ActionPtr> actions);
ActionPtr spawn(std::span<const ActionPtr> actions);
ActionPtr spawn(std::initializer_list<ActionPtr> actions);
// Runs `inner` `times` times in a row. Catch-up rule: when one frame covers several
// repetitions, each of them is completed in turn inside that frame (calls included), so
// the repetitions done always equal the whole number of inner durations passed.
ActionPtr repeat(const ActionPtr& inner, int times);
// Runs `inner` again and again until stopped, with the same catch-up rule; an inner
// action of no duration runs once per frame.
ActionPtr repeatForever(const ActionPtr& inner);
// Calls fn once, at its place in the enclosing sequence, through Director::guard.
ActionPtr callFunc(Callback<void()> fn);
// The same with room for a callable of up to 128 bytes (one that holds a node's weak
// reference beside a handler of its own), still held without an allocation.
ActionPtr callFuncWide(Callback<void(), 128> fn);

}  // namespace pf
