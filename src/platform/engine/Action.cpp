// Action: the timed actions and their composition.
#include "platform/engine/Action.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <cmath>
#include <span>

#include "platform/engine/Director.h"
#include "platform/engine/Recycled.h"

namespace pf {

namespace {

// Summed frame times carry rounding; a time this close to an end counts as the end.
constexpr double kTimeEps = 1e-9;

// The factories at the end build through here, so each action comes from makeRecycled and is
// handed out as a base-class pointer.
template <class A, class... Args>
ActionPtr make(Args&&... args) {
    return makeRecycled<A>(std::forward<Args>(args)...);
}

}  // namespace

bool Action::isDone() const { return finished_; }

// Resets the whole run state, so the same object can be run again, as the repeats do after each
// round. The inverse is taken once to spare a division per frame; an action without duration gets
// 0 and never uses it for progress.
void Action::startWithTarget(Node* target) {
    target_ = target;
    inverseDuration_ = duration_ > 0 ? 1 / duration_ : 0;
    elapsed_ = 0;
    started_ = true;
    stopped_ = false;
    finished_ = false;
}

// Turns frame time into progress from 0 to 1: with a duration of 0.5, an elapsed 0.1 gives t =
// 0.2. An action without duration reaches 1 on its first step, and near the end t becomes exactly
// 1, which the updates test for to set their exact end values.
void Action::step(double dt) {
    if (stopped_ || finished_ || !target_) return;
    elapsed_ += dt;
    double t = duration_ <= 0 ? 1.0 : elapsed_ * inverseDuration_;
    if (elapsed_ >= duration_ - kTimeEps) t = 1.0;
    t = std::clamp(t, 0.0, 1.0);
    // Set before advance(), because a callback in there may restart this action; setting it
    // afterwards would mark the new run as finished.
    if (t >= 1.0) finished_ = true;
    advance(elapsed_, t);
}

// Passes on progress alone. Sequence overrides this to use the seconds themselves, which spares it
// from working them back out of t.
void Action::advance(double, double t) { update(t); }

// By default an action offers no stretch and has to be stepped each frame.
bool Action::segment(double, Segment&) const { return false; }

bool Action::stepAndFindSegment(double dt, Segment& found) {
    step(dt);
    // A call inside the step may have stopped or restarted the action: the stretch is
    // read from whatever state it left.
    found = Segment{};
    if (stopped_ || finished_ || !target_ || !segment(elapsed_, found)) return false;
    // The stretch is measured on this action's own clock, so it starts from the time already
    // reached.
    found.time = elapsed_;
    return true;
}

void Action::stop() {
    stopped_ = true;
    target_ = nullptr;  // a stopped action is done with its node for good
}

// Brings an action to its end state outside step(), for parents that keep the time themselves.
// Progress 1 is applied at most once, since finished_ is set first, and the action is then stopped
// and lets go of its node. An update that stopped the action itself is not followed by a second
// stop.
void finishAction(Action& a) {
    if (!a.finished_ && !a.stopped_) {
        a.finished_ = true;
        a.update(1.0);
    }
    if (!a.stopped_) a.stop();
}

namespace {

// A leaf action of some duration whose update depends on its progress alone: any stretch
// short of its end only moves itself. The stretch names the leaf's own update, so a frame
// calls it without reading the leaf's virtual table first.
template <typename Leaf>
class Interval : public Action {
  public:
    explicit Interval(double d) : Action(d) {}
    bool segment(double local, Segment& s) const override {
        // Without a duration there is no progress to scale, and before a start there is no node to
        // move.
        if (duration_ <= 0 || !started_) return false;
        s = Segment{};
        // The query is const, but the stretch has to call update() later, which changes the leaf.
        s.leaf = const_cast<Interval*>(this);
        s.apply = [](Action* a, double t) { static_cast<Leaf*>(a)->Leaf::update(t); };
        s.scale = inverseDuration_;
        // Stops short of the end on purpose: the last frame must go through step(), which marks
        // the action finished.
        s.end = duration_ - kTimeEps;
        // Direct means the times are the leaf's own. Sequence and RepeatForever clear it on the
        // stretches they pass on, and Sequence and EaseInOut refuse a stretch without it.
        s.direct = true;
        return local < s.end;
    }
};

// Moves that add an offset to where they started. When something else moves the node
// meanwhile (another action, the caller), the start shifts by that change, so offsets
// stack; otherwise the end is exactly start + offset. The offset is the derived class's
// (no virtual call per frame).
template <typename Derived>
class OffsetAction : public Interval<Derived> {
  public:
    explicit OffsetAction(double d) : Interval<Derived>(d) {}
    void startWithTarget(Node* t) override {
        Interval<Derived>::startWithTarget(t);
        start_ = prev_ = t->getPosition();
    }
    void update(double t) override {
        Node* const target = this->target_;
        if (!target) return;
        const Vec2 cur = target->getPosition();
        // A position other than the one last set means something else moved the node. With start 0
        // and an offset of 100, t = 0.5 sets 50; if another action then makes it 60, the start
        // becomes 10 and t = 0.6 sets 70.
        if (cur != prev_) start_ = start_ + (cur - prev_);
        const Vec2 next = start_ + static_cast<const Derived*>(this)->offset(t);
        target->setPosition(next);
        // Must be exactly the position just set, or the next frame would take this action's own
        // move for a foreign one.
        prev_ = next;
    }

  protected:
    Vec2 start_, prev_;
};

class MoveBy final : public OffsetAction<MoveBy> {
  public:
    MoveBy(double d, Vec2 delta) : OffsetAction(d), delta_(delta) {}
    // The full offset is returned as given at the end, free of rounding from the product.
    Vec2 offset(double t) const { return t >= 1 ? delta_ : delta_ * t; }

  private:
    Vec2 delta_;
};

// Works from fixed end points, so unlike the offset moves it overrides whatever else moves the
// node meanwhile.
class MoveTo final : public Interval<MoveTo> {
  public:
    MoveTo(double d, Vec2 to) : Interval(d), to_(to) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        // Read at the start and not at construction, so in a sequence the move begins where the
        // item before it left the node.
        from_ = t->getPosition();
    }
    void update(double t) override {
        if (!target_) return;
        target_->setPosition(t >= 1 ? to_ : from_ + (to_ - from_) * t);
    }

  private:
    Vec2 from_, to_;
};

class JumpBy final : public OffsetAction<JumpBy> {
  public:
    JumpBy(double d, Vec2 delta, double height, int jumps)
        : OffsetAction(d), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    Vec2 offset(double t) const {
        if (t >= 1) return delta_;
        // Progress within the current hop. The parabola 4 * frac * (1 - frac) is 0 at both ends
        // and 1 in the middle: with two jumps, t = 0.25 gives frac 0.5, the full height plus a
        // quarter of delta.y.
        const double frac = std::fmod(t * jumps_, 1.0);
        const double y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
        return {delta_.x * t, y};
    }

  private:
    Vec2 delta_;
    double height_;
    int jumps_;
};

Vec2 bezierAt(const BezierConfig& c, double t) {
    const double u = 1 - t;
    auto axis = [&](double b, double cc, double d) {
        return 3 * t * u * u * b + 3 * t * t * u * cc + t * t * t * d;
    };
    return {axis(c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x),
            axis(c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y)};
}

// Serves both bezier factories. Absolute points are turned into offsets from the start, so the
// curve itself is always worked out relative to it.
class BezierBy final : public OffsetAction<BezierBy> {
  public:
    BezierBy(double d, const BezierConfig& c, bool absolute)
        : OffsetAction(d), config_(c), absolute_(absolute) {}
    void startWithTarget(Node* t) override {
        // Has to come first: it sets start_, which is subtracted from the absolute points below.
        OffsetAction::startWithTarget(t);
        rel_ = config_;
        if (absolute_) {
            rel_.controlPoint1 = config_.controlPoint1 - start_;
            rel_.controlPoint2 = config_.controlPoint2 - start_;
            rel_.endPosition = config_.endPosition - start_;
        }
    }
    void update(double t) override {
        if (absolute_ && t >= 1 && target_) {
            // An absolute curve ends on the point asked for, even if other moves shifted its start
            // on the way.
            target_->setPosition(config_.endPosition);
            prev_ = config_.endPosition;
            return;
        }
        OffsetAction::update(t);
    }

    Vec2 offset(double t) const { return t >= 1 ? rel_.endPosition : bezierAt(rel_, t); }

  private:
    BezierConfig config_, rel_;
    bool absolute_;
};

class ScaleTo final : public Interval<ScaleTo> {
  public:
    ScaleTo(double d, double sx, double sy, bool relative)
        : Interval(d), argX_(sx), argY_(sy), relative_(relative) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        fromX_ = t->getScaleX();
        fromY_ = t->getScaleY();
        // A relative scale multiplies the scale found at the start: from 2 with a factor of 1.5 it
        // goes to 3. A repeated run therefore builds on the result of the run before.
        toX_ = relative_ ? fromX_ * argX_ : argX_;
        toY_ = relative_ ? fromY_ * argY_ : argY_;
    }
    void update(double t) override {
        if (!target_) return;
        if (t >= 1)
            target_->setScale(toX_, toY_);
        else
            target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }

  private:
    double argX_, argY_;
    bool relative_;
    double fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

class FadeTo final : public Interval<FadeTo> {
  public:
    // The target is held to 0..255, the range the rounding below relies on for a value that is
    // never negative.
    FadeTo(double d, int to) : Interval(d), to_(std::clamp(to, 0, 255)) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        from_ = t->getOpacity();
    }
    void update(double t) override {
        if (!target_) return;
        if (t >= 1) return target_->setOpacity(to_);
        // Rounds half up as lround does (the value is never negative), without the call.
        const double v = from_ + (to_ - from_) * t;
        const int whole = static_cast<int>(v);
        // From 255 to 0 at t = 0.5, v is 127.5 and whole 127, so the opacity becomes 128.
        target_->setOpacity(v - whole >= 0.5 ? whole + 1 : whole);
    }

  private:
    int from_ = 255, to_;
};

class RotateTo final : public Interval<RotateTo> {
  public:
    RotateTo(double d, double deg, bool relative)
        : Interval(d), arg_(deg), relative_(relative) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        from_ = t->getRotation();
        if (relative_) {
            // A relative turn is taken as it is and may go round more than once.
            diff_ = arg_;
            to_ = from_ + arg_;
        } else {
            // The shorter way round; the end is exactly the angle asked for.
            diff_ = std::fmod(arg_ - from_, 360.0);
            if (diff_ > 180) diff_ -= 360;
            if (diff_ < -180) diff_ += 360;
            to_ = arg_;
        }
    }
    void update(double t) override {
        if (!target_) return;
        target_->setRotation(t >= 1 ? to_ : from_ + diff_ * t);
    }

  private:
    double arg_;
    bool relative_;
    double from_ = 0, diff_ = 0, to_ = 0;
};

// Only takes up time; as a leaf it still offers a stretch, one whose update does nothing.
class DelayTime final : public Interval<DelayTime> {
  public:
    explicit DelayTime(double d) : Interval(d) {}
    void update(double) override {}
};

class Blink final : public Interval<Blink> {
  public:
    Blink(double d, int times) : Interval(d), times_(times) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        // The state to come back to, read afresh on every start.
        original_ = t->isVisible();
    }
    void update(double t) override {
        if (!target_) return;
        if (t >= 1 || times_ <= 0) {
            target_->setVisible(original_);
            return;
        }
        // With two blinks a slice is 0.5 long: t = 0.1 shows the opposite state, t = 0.3 the
        // original one again.
        const double slice = 1.0 / times_;
        const double m = std::fmod(t, slice);
        // Each slice starts in the opposite state and returns to the original in its
        // second half.
        target_->setVisible(m > slice / 2 ? original_ : !original_);
    }
    void stop() override {
        // Stopped halfway, the node might be left in the opposite state. This must come before
        // Action::stop(), which clears the target.
        if (target_ && started_ && !stopped_) target_->setVisible(original_);
        Action::stop();
    }

  private:
    int times_;
    bool original_ = true;
};

// Has no duration, so its first update already carries progress 1 and makes the call.
template <std::size_t Size>
class CallFunc : public Action {
  public:
    explicit CallFunc(Callback<void(), Size> fn) : Action(0), fn_(std::move(fn)) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        // Cleared on each start, so inside a repeat the callback runs once per round.
        called_ = false;
    }
    void update(double t) override {
        if (t < 1 || called_ || stopped_ || !target_) return;
        // Set before the call, so a callback that leads back into this update does not run a
        // second time.
        called_ = true;
        if (fn_) Director::instance().guard(fn_);
    }

  private:
    Callback<void(), Size> fn_;
    bool called_ = false;
};

class EaseInOut : public Action {
  public:
    // The base class is initialised before inner_, so the duration is read before the pointer is
    // moved away.
    EaseInOut(ActionPtr inner, double rate)
        : Action(inner ? inner->getDuration() : 0), inner_(std::move(inner)), rate_(rate) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        if (inner_) inner_->startWithTarget(t);
    }
    void update(double t) override {
        if (!inner_) return;
        // Bends the progress and hands it straight to the inner action, whose own clock stays
        // unused. The end is passed as exactly 1 so that the inner action sets its exact end
        // state.
        inner_->update(t >= 1 ? 1.0 : easeInOutRate(t, rate_));
    }
    // The inner leaf's stretch, eased (an eased composite has none: its items would see
    // eased times).
    bool segment(double local, Segment& s) const override {
        // The local time can be passed on unchanged, since both actions have the same duration.
        if (!inner_ || !started_ || !inner_->segment(local, s)) return false;
        // A stretch holds a single easing, so one that is already eased is refused as well.
        if (!s.direct || s.eased) return false;
        s.eased = true;
        s.rate = rate_;
        s.power = wholeRatePower(rate_);
        return true;
    }
    void stop() override {
        if (inner_ && !inner_->isStopped()) inner_->stop();
        Action::stop();
    }

  private:
    ActionPtr inner_;
    double rate_;
};

// Lays its items end to end on one time line and starts each only when its turn comes. run() does
// the work; update() and advance() differ only in how they arrive at the seconds.
class Sequence : public Action {
  public:
    explicit Sequence(std::span<const ActionPtr> acts) : Action(0) {
        for (auto& a : acts) {
            if (!a) continue;
            const double d = a->getDuration();
            // Each item begins at the total so far: durations 1, 0 and 2 begin at 0, 1 and 1 and
            // add up to 3.
            items_.push_back({a, duration_, d, d > 0 ? 1 / d : 0, false, false});
            duration_ += d;
        }
    }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        // Only the marks are reset. Starting the items here would make them all read the node's
        // state before the first one has changed it.
        for (auto& it : items_) it.started = it.done = false;
        next_ = 0;
    }
    // A parent that knows only progress comes in here; the end uses duration_ itself, so no item
    // falls short through rounding.
    void update(double t) override { run(t >= 1, t >= 1 ? duration_ : t * duration_); }
    void advance(double local, double t) override { run(t >= 1, t >= 1 ? duration_ : local); }
    // Inside the current item's stretch, when that item is a leaf (or an eased leaf).
    bool segment(double local, Segment& s) const override {
        if (stopped_) return false;
        // next_ may lag behind, as run() moves it past a finished item only on the following call;
        // hence the look past the done ones.
        size_t k = next_;
        while (k < items_.size() && items_[k].done) ++k;
        if (k == items_.size()) return false;
        const Item& it = items_[k];
        const double end = it.begin + it.length;
        // Refused before the item has started or once it is due to end, because starting and
        // finishing take a call to run().
        if (!it.started || local < it.begin || !(local < end - kTimeEps)) return false;
        // An item's own checks are not asked here: only a leaf (or an eased leaf) moves
        // exactly as the sequence places it.
        if (!it.action->segment(local - it.begin, s) || !s.direct) return false;
        // Rewrites the leaf's stretch on the sequence's clock: a leaf of 0.5 seconds that begins
        // at 2 now runs from 2 to just short of 2.5.
        s.begin = it.begin;
        s.scale = it.scale;
        s.end = end - kTimeEps;
        s.direct = false;
        return true;
    }
    void stop() override {
        // Items not yet reached have no run to stop, and the done ones were stopped by
        // finishAction().
        for (auto& it : items_)
            if (it.started && !it.done && !it.action->isStopped()) it.action->stop();
        Action::stop();
    }

  private:
    // Moves the sequence to its time `local` (seconds); atEnd settles every item.
    void run(bool atEnd, double local) {
        // Items finish in order: those before next_ are done and need no look.
        for (size_t k = next_; k < items_.size(); ++k) {
            Item& it = items_[k];
            if (stopped_) return;  // a call inside stopped this sequence
            if (it.done) {
                // Moves on only over an unbroken run of finished items, so next_ never skips one
                // that is still to run.
                if (k == next_) ++next_;
                continue;
            }
            const double d = it.length;
            const double end = it.begin + d;
            if (atEnd || local >= end - kTimeEps) {
                // A long frame can pass over a whole item. It is still started first, so that it
                // reads its start values before being brought to its end.
                if (!it.started) it.started = true, it.action->startWithTarget(target_);
                // Marked before the callbacks run, so that a stop() of the sequence from inside
                // one of them leaves this item to finishAction().
                it.done = true;
                finishAction(*it.action);
                continue;
            }
            // An item may finish up to kTimeEps early, and the next one's begin is then still just
            // ahead; it starts on a later call.
            if (local >= it.begin) {
                if (!it.started) it.started = true, it.action->startWithTarget(target_);
                const double into = local - it.begin;
                it.action->advance(into, d <= 0 ? 1.0 : into * it.scale);
            }
            // The first unfinished item ends the pass, since those behind it have to wait for it.
            return;
        }
    }
    struct Item {
        ActionPtr action;
        double begin;
        double length;  // the item's duration, which never changes
        double scale;   // 1 / length, as the item's own progress takes it
        bool started;
        bool done;
    };
    // Items lie in the sequence itself (a frame reads them next to it); six cover the
    // longest sequences the screens build (a falling coin's).
    boost::container::small_vector<Item, 6> items_;
    size_t next_ = 0;  // first item that may not be done
};

// Runs its items side by side from a common start and lasts as long as the longest; shorter ones
// finish on the way.
class Spawn : public Action {
  public:
    explicit Spawn(std::span<const ActionPtr> acts) : Action(0) {
        for (auto& a : acts)
            if (a)
                items_.push_back({a, a->getDuration(), false}),
                    duration_ = std::max(duration_, a->getDuration());
    }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        for (auto& it : items_) {
            it.done = false;
            // All start before any is updated, so they read the same initial state of the node.
            it.action->startWithTarget(t);
        }
    }
    void update(double t) override {
        const double local = t >= 1 ? duration_ : t * duration_;
        for (auto& it : items_) {
            if (stopped_) return;
            if (it.done) continue;
            const double d = it.length;
            // An item without duration always ends here, so the division below never has a zero
            // length.
            if (t >= 1 || local >= d - kTimeEps) {
                it.done = true;
                finishAction(*it.action);
            } else {
                // In a spawn of 2 seconds, t = 0.25 is 0.5 seconds in, which is half of an item
                // lasting 1 second.
                it.action->update(local / d);
            }
        }
    }
    void stop() override {
        for (auto& it : items_)
            if (!it.done && !it.action->isStopped()) it.action->stop();
        Action::stop();
    }

  private:
    struct Item {
        ActionPtr action;
        double length;
        bool done;
    };
    boost::container::small_vector<Item, 4> items_;
};

// Runs one inner action several times by finishing and restarting it. A negative count is taken as
// 0, which gives no duration and no calls to the inner action.
class Repeat : public Action {
  public:
    Repeat(ActionPtr inner, int times)
        : Action(inner ? inner->getDuration() * std::max(times, 0) : 0),
          inner_(std::move(inner)),
          innerDuration_(inner_ ? inner_->getDuration() : 0),
          times_(std::max(times, 0)) {}
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        done_ = 0;
        if (inner_ && times_ > 0) inner_->startWithTarget(t);
    }
    void update(double t) override {
        if (!inner_ || done_ >= times_) return;
        const double d = innerDuration_;
        // Stands at the end, or when the inner action takes no time: all remaining rounds are then
        // due at once.
        int due = times_;
        double local = duration_;
        if (t < 1 && d > 0) {
            local = t * duration_;
            // With rounds of 0.5 and local 1.2, two are due and the third stands at (1.2 - 1.0) /
            // 0.5 = 0.4. The epsilon keeps a round that ends on this very frame from slipping to
            // the next.
            due = std::min(times_, static_cast<int>(std::floor((local + kTimeEps) / d)));
        }
        // Every repetition that has fallen due completes, in order (catch-up).
        while (done_ < due) {
            finishAction(*inner_);
            // A callback in the finished round may have stopped the repeat; restarting would then
            // run the inner action on a cleared target.
            if (stopped_) return;
            ++done_;
            // The last round is not followed by a restart, so the inner action stays stopped in
            // its end state.
            if (done_ < times_) inner_->startWithTarget(target_);
        }
        if (done_ < times_ && d > 0) inner_->update(std::clamp((local - done_ * d) / d, 0.0, 1.0));
    }
    void stop() override {
        if (inner_ && done_ < times_ && !inner_->isStopped()) inner_->stop();
        Action::stop();
    }

  private:
    // Declared before innerDuration_, whose initialiser reads it; the constructor's argument has
    // been moved away by then.
    ActionPtr inner_;
    double innerDuration_;  // an action's duration never changes
    int times_;
    int done_ = 0;
};

class RepeatForever : public Action {
  public:
    explicit RepeatForever(ActionPtr inner)
        : Action(0),
          inner_(std::move(inner)),
          innerDuration_(inner_ ? inner_->getDuration() : 0),
          innerScale_(innerDuration_ > 0 ? 1 / innerDuration_ : 0) {}
    bool isDone() const override { return false; }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        if (inner_) inner_->startWithTarget(t);
    }
    // Replaces the base step, which would finish on the first frame because this action's own
    // duration is 0.
    void step(double dt) override {
        if (stopped_ || !target_ || !inner_) return;
        const double d = innerDuration_;
        if (d <= 0) {
            // Nothing to wait for: one repetition per frame.
            finishAction(*inner_);
            if (!stopped_) inner_->startWithTarget(target_);
            return;
        }
        // elapsed_ is the time into the current repetition.
        elapsed_ += dt;
        // Completes each round the frame has passed and carries the rest over: with rounds of 0.5
        // and 1.2 elapsed, two complete and the third is 0.2 in. Dropping the rest would make the
        // loop drift.
        while (elapsed_ >= d - kTimeEps) {
            finishAction(*inner_);
            if (stopped_) return;
            // A round can end up to kTimeEps early, which would leave a tiny negative time.
            elapsed_ = std::max(0.0, elapsed_ - d);
            inner_->startWithTarget(target_);
        }
        inner_->advance(elapsed_, elapsed_ * innerScale_);
    }
    // Progress means nothing without an end; step() does the work.
    void update(double) override {}
    // The current repetition's stretch, up to where the repetition ends.
    bool segment(double local, Segment& s) const override {
        const double d = innerDuration_;
        if (!inner_ || d <= 0 || !inner_->segment(local, s)) return false;
        // Kept within the round, because finishing and restarting the inner action takes a real
        // step.
        s.end = std::min(s.end, d - kTimeEps);
        s.direct = false;
        return local < s.end;
    }
    void stop() override {
        if (inner_ && !inner_->isStopped()) inner_->stop();
        Action::stop();
    }

  private:
    ActionPtr inner_;
    double innerDuration_;
    double innerScale_;  // 1 / innerDuration_, as the inner action's progress takes it
};

}  // namespace

// Two mirrored halves that meet at 0.5: at rate 2.5, t = 0.25 gives about 0.088 and t = 0.75 about
// 0.912. Rates with a whole power take the shortcut and need no std::pow.
double easeInOutRate(double t, double rate) {
    if (const int power = wholeRatePower(rate)) return easeInOutPower(t, power);
    t *= 2;
    if (t < 1) return 0.5 * std::pow(t, rate);
    return 1.0 - 0.5 * std::pow(2 - t, rate);
}

ActionPtr moveTo(double d, const Vec2& p) { return make<MoveTo>(d, p); }
ActionPtr moveBy(double d, const Vec2& delta) { return make<MoveBy>(d, delta); }
ActionPtr scaleTo(double d, double s) { return make<ScaleTo>(d, s, s, false); }
ActionPtr scaleTo(double d, double sx, double sy) {
    return make<ScaleTo>(d, sx, sy, false);
}
ActionPtr scaleBy(double d, double f) { return make<ScaleTo>(d, f, f, true); }
ActionPtr scaleBy(double d, double fx, double fy) {
    return make<ScaleTo>(d, fx, fy, true);
}
ActionPtr fadeIn(double d) { return make<FadeTo>(d, 255); }
ActionPtr fadeOut(double d) { return make<FadeTo>(d, 0); }
ActionPtr fadeTo(double d, int opacity) { return make<FadeTo>(d, opacity); }
ActionPtr rotateTo(double d, double deg) { return make<RotateTo>(d, deg, false); }
ActionPtr rotateBy(double d, double deg) { return make<RotateTo>(d, deg, true); }
ActionPtr jumpBy(double d, const Vec2& delta, double height, int jumps) {
    return make<JumpBy>(d, delta, height, jumps);
}
ActionPtr bezierBy(double d, const BezierConfig& c) {
    return make<BezierBy>(d, c, false);
}
// Shares its class with bezierBy; the flag says that the points are positions and not offsets.
ActionPtr bezierTo(double d, const BezierConfig& c) {
    return make<BezierBy>(d, c, true);
}
ActionPtr delayTime(double d) { return make<DelayTime>(d); }
ActionPtr blink(double d, int times) { return make<Blink>(d, times); }
ActionPtr easeInOut(const ActionPtr& inner, double rate) {
    return make<EaseInOut>(inner, rate);
}
// The items are held by pointer and not cloned, so one action put in two places shares its target
// and clock between them.
ActionPtr sequence(std::span<const ActionPtr> actions) { return make<Sequence>(actions); }
ActionPtr sequence(std::initializer_list<ActionPtr> actions) {
    // The list's array lives only for this call, which is enough because the constructor copies
    // the pointers out of it.
    return make<Sequence>(std::span<const ActionPtr>(actions.begin(), actions.size()));
}
ActionPtr spawn(std::span<const ActionPtr> actions) { return make<Spawn>(actions); }
ActionPtr spawn(std::initializer_list<ActionPtr> actions) {
    return make<Spawn>(std::span<const ActionPtr>(actions.begin(), actions.size()));
}
ActionPtr repeat(const ActionPtr& inner, int times) {
    return make<Repeat>(inner, times);
}
ActionPtr repeatForever(const ActionPtr& inner) { return make<RepeatForever>(inner); }
ActionPtr callFunc(Callback<void()> fn) { return make<CallFunc<64>>(std::move(fn)); }
ActionPtr callFuncWide(Callback<void(), 128> fn) { return make<CallFunc<128>>(std::move(fn)); }

}  // namespace pf
