// Director: the frame loop. Owns the clock, the global time scale, the running scene, the
// per-frame scheduler, the event dispatcher and the one io_context of the program.
//
// One frame (step(dt)), in this order:
//   1. the frame counter and the clocks advance by dt (unscaled);
//   2. functions posted before this frame run;
//   3. the io_context is polled: ready network handlers run here;
//   4. per-frame entries run with dt * timeScale (frame timers);
//   5. node schedules run with dt * timeScale;
//   6. node actions run with dt * timeScale;
//   7. scenes replaced during the frame are released.
// Nodes are visited in the order they first got an action / a schedule. Everything that
// runs a callback goes through guard(): an exception reaches the error hook and the loop
// carries on. Nothing here is locked; everything runs on the thread that runs the loop.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace boost {
namespace asio {
class io_context;
}
}  // namespace boost

namespace pf {

// Design screen size in points.
constexpr double kDesignWidth = 710;
constexpr double kDesignHeight = 1440;

using ErrorHook = std::function<void(const std::string& message, const std::string& trace)>;

class Director {
  public:
    static Director& instance();
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Back to a fresh state (tests): a new empty running scene, no entries, listeners,
    // posted functions or recorded addresses, time scale 1, frame 0, clocks at 0, the
    // default sizes, no hooks, not ended. The io_context is kept (sockets made on it stay
    // valid); handlers already queued on it run at the next poll.
    void reset();

    // --- loop ---
    // One frame of dt seconds (no sleeping, no wall clock).
    void step(double dt);
    // Steps frames of frameDt until `seconds` have passed; the last frame is shortened so
    // the total is exact. Stops early when end() is called. Returns the frames stepped.
    int runFor(double seconds, double frameDt);
    // Real time: steps frames at the animation interval, sleeping between them, with the
    // measured frame time, until end() is called.
    void run();
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // Ends the program: run() returns after the current frame.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // --- time ---
    uint64_t getFrameCount() const { return frame_; }
    // Unscaled seconds stepped since the start (or reset).
    double getTotalTime() const { return totalTime_; }
    // Device clock, in seconds since the epoch: the wall clock until a test sets it;
    // once set, it advances only with the frames (unscaled).
    double getDeviceTime() const;
    void setDeviceTime(double seconds);
    // Global time scale: multiplies the frame time given to entries, schedules, actions
    // and animations. Negative values count as 0.
    void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    double getTimeScale() const { return timeScale_; }

    // --- scene ---
    // Never null: the Director starts with an empty scene.
    const ScenePtr& getRunningScene() const { return runningScene_; }
    // Makes `scene` the running scene at once; the old one stops running and is released
    // at the end of the frame (so callbacks running on it finish safely).
    void replaceScene(const ScenePtr& scene);
    void runWithScene(const ScenePtr& scene) { replaceScene(scene); }

    // --- services ---
    Scheduler& getScheduler() { return scheduler_; }
    EventDispatcher& getEventDispatcher() { return events_; }
    boost::asio::io_context& io();
    // Runs fn at the start of the next frame (guarded). Safe from any callback, on the
    // loop's thread only; other threads use boost::asio::post(io(), fn).
    void post(std::function<void()> fn);

    // --- errors ---
    // Receives every exception that a guarded callback lets out: its message and a
    // stack trace (of the catching point). Without a hook, both go to the console log.
    void setErrorHook(ErrorHook hook) { errorHook_ = std::move(hook); }
    // Runs fn (any callable taking nothing); an exception goes to the error hook. Returns
    // false when fn threw.
    template <class F>
    bool guard(F&& fn) {
        holdSteppingNode();
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            reportError(e.what());
        } catch (...) {
            reportError("unknown exception");
        }
        return false;
    }
    // Reports an error as guard() would (for callers that catch themselves).
    void reportError(const std::string& message);

    // --- screen ---
    // Visible size in design points (710 x 1440 unless set) and the origin of the visible
    // area in world space.
    const Size& getVisibleSize() const { return visibleSize_; }
    void setVisibleSize(const Size& s);
    const Vec2& getVisibleOrigin() const { return visibleOrigin_; }
    void setVisibleOrigin(const Vec2& o) { visibleOrigin_ = o; }
    Size getDesignSize() const { return {kDesignWidth, kDesignHeight}; }
    // The part of the screen not covered by notches and rounded corners, in world space
    // (y up); the whole visible area unless set.
    const Rect& getSafeAreaRect() const { return safeArea_; }
    void setSafeAreaRect(const Rect& r) { safeArea_ = r; }

    // --- outside ---
    // Opens a web address: recorded, then handed to the handler when one is set (the
    // desktop front end opens a browser). Returns false for an empty address.
    bool openURL(const std::string& url);
    const std::vector<std::string>& getOpenedURLs() const { return openedURLs_; }
    void setOpenURLHandler(std::function<void(const std::string&)> h) {
        openURLHandler_ = std::move(h);
    }

    // Nodes that got actions / schedules register here (Node internals).
    void enrollActionNode(const NodePtr& node);
    void enrollScheduleNode(const NodePtr& node);
    // The node whose actions are stepping is not held by the walk; whatever may drop its
    // last reference (a callback, releasing stopped actions) calls this first, and the
    // walk lets go of it once its step is over (Node internals).
    // A node's last action stopped: its entry may go at the end of the frame.
    void noteActionsEnded() { ++actionListsEnded_; }
    void holdSteppingNode() {
        if (steppingNode_ && !steppingHold_) steppingHold_ = steppingNode_->weak_from_this().lock();
    }

  private:
    void pollIo();
    struct Impl;
    std::unique_ptr<Impl> impl_;

    Scheduler scheduler_;
    EventDispatcher events_;
    ScenePtr runningScene_;
    std::vector<ScenePtr> droppedScenes_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedRunning_;  // kept so its capacity is reused
    // An enrolled node with its address: while `weak` has not expired the node lives, so
    // the end-of-frame sweep reads it without taking a reference.
    struct Enrolled {
        NodeWeak weak;
        Node* node;
    };
    std::vector<Enrolled> actionNodes_;
    std::vector<Enrolled> scheduleNodes_;
    uint64_t resets_ = 0;  // counts reset(), which replaces the enrolled lists
    uint64_t actionListsEnded_ = 0;
    Node* steppingNode_ = nullptr;
    NodePtr steppingHold_;
    std::vector<std::string> openedURLs_;
    std::function<void(const std::string&)> openURLHandler_;
    ErrorHook errorHook_;
    uint64_t frame_ = 0;
    double totalTime_ = 0;
    double timeScale_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool deviceTimeSet_ = false;
    double deviceTime_ = 0;
    bool ended_ = false;
    bool inErrorHook_ = false;
    Size visibleSize_{kDesignWidth, kDesignHeight};
    Vec2 visibleOrigin_;
    Rect safeArea_{0, 0, kDesignWidth, kDesignHeight};
};

// Director::instance().
inline Director& director() { return Director::instance(); }

}  // namespace pf
