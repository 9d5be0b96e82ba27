// Director: the frame loop and its services.
#include "platform/engine/Director.h"

#include <boost/asio/io_context.hpp>
#include <boost/stacktrace.hpp>
#include <chrono>
#include <exception>
#include <sstream>
#include <thread>

#include "platform/engine/Action.h"
#include "platform/engine/Log.h"

namespace pf {

struct Director::Impl {
    boost::asio::io_context io;
};

Director& Director::instance() {
    static Director d;
    return d;
}

Director::Director() : impl_(std::make_unique<Impl>()) {
    runningScene_ = Scene::create();
    runningScene_->setRunningRecursive(true);
}

Director::~Director() = default;

void Director::reset() {
    scheduler_.clear();
    events_.clear();
    posted_.clear();
    for (auto& e : actionNodes_)
        if (!e.weak.expired()) e.node->actionsEnrolled_ = false;
    for (auto& e : scheduleNodes_)
        if (!e.weak.expired()) e.node->schedulesEnrolled_ = false;
    actionNodes_.clear();
    scheduleNodes_.clear();
    ++resets_;
    if (runningScene_) {
        runningScene_->setRunningRecursive(false);
        runningScene_->cleanup();
    }
    droppedScenes_.clear();
    openedURLs_.clear();
    openURLHandler_ = nullptr;
    errorHook_ = nullptr;
    frame_ = 0;
    totalTime_ = 0;
    timeScale_ = 1;
    animationInterval_ = 1.0 / 60;
    deviceTimeSet_ = false;
    deviceTime_ = 0;
    ended_ = false;
    visibleSize_ = {kDesignWidth, kDesignHeight};
    visibleOrigin_ = {};
    safeArea_ = {0, 0, kDesignWidth, kDesignHeight};
    runningScene_ = Scene::create();
    runningScene_->setRunningRecursive(true);
}

boost::asio::io_context& Director::io() { return impl_->io; }

void Director::post(std::function<void()> fn) {
    if (fn) posted_.push_back(std::move(fn));
}

void Director::pollIo() {
    auto& io = impl_->io;
    io.restart();
    // A handler that throws leaves poll(); the remaining ready handlers run on the next
    // round of this loop.
    for (;;) {
        try {
            io.poll();
            return;
        } catch (const std::exception& e) {
            reportError(e.what());
        } catch (...) {
            reportError("unknown exception");
        }
    }
}

namespace {
// Steps every node of an enrolment list in place. Nodes enrolled meanwhile are appended
// past the walked part and wait for the next frame; a reset (which bumps `resets`)
// replaces the list and ends the walk.
// A node is held while it steps: its own step may drop the last other reference to it.
template <typename List, typename Step>
void stepEnrolled(List& list, const uint64_t& resets, Step&& stepOne) {
    const uint64_t before = resets;
    const size_t count = list.size();
    for (size_t i = 0; i < count && resets == before; ++i)
        if (NodePtr n = list[i].weak.lock()) stepOne(*n);
}
}  // namespace

void Director::step(double dt) {
    if (!(dt > 0)) dt = 0;
    ++frame_;
    totalTime_ += dt;
    if (deviceTimeSet_) deviceTime_ += dt;

    // The functions posted meanwhile go to posted_ again, which keeps its buffer; a
    // nested step (from a posted function) finds postedRunning_ busy and uses its own.
    std::vector<std::function<void()>> posted;
    posted.swap(postedRunning_);
    posted.swap(posted_);
    for (auto& fn : posted) guard(fn);
    posted.clear();
    if (postedRunning_.capacity() < posted.capacity()) postedRunning_.swap(posted);

    pollIo();

    const double scaled = dt * timeScale_;
    scheduler_.update(scaled, frame_);

    // Nodes left without work are dropped once every node has stepped: one that a later
    // node gives work again keeps its place in the order.
    stepEnrolled(scheduleNodes_, resets_, [&](Node& n) {
        if (n.running_) n.stepSchedules(scaled, frame_);
    });
    std::erase_if(scheduleNodes_, [](const Enrolled& e) {
        if (e.weak.expired()) return true;
        if (!e.node->schedules_.empty()) return false;
        e.node->schedulesEnrolled_ = false;
        return true;
    });

    // Action steps run without taking a reference: a live entry's node cannot go away
    // unless its own step calls out (or releases stopped actions), and those places take
    // the hold first (holdSteppingNode).
    // The sweep after the walk is skipped when no entry can have gone idle: none was seen
    // gone or without actions, and no node's last action stopped meanwhile. (An entry
    // whose node ends after its visit is seen, and swept, in a later frame.)
    bool idleSeen = false;
    const uint64_t endedBefore = actionListsEnded_;
    {
        const uint64_t before = resets_;
        Node* const outerNode = steppingNode_;  // a step nested in a callback
        NodePtr outerHold = std::move(steppingHold_);
        const size_t count = actionNodes_.size();
        for (size_t i = 0; i < count && resets_ == before; ++i) {
            // The walk is bound by memory: ask for the next node while this one steps
            // (a prefetch of a node gone meanwhile reads nothing).
            if (i + 1 < count) __builtin_prefetch(actionNodes_[i + 1].node);
            const Enrolled& e = actionNodes_[i];
            if (e.weak.expired()) {
                idleSeen = true;
                continue;
            }
            Node* const n = e.node;
            if (n->actions_.empty()) idleSeen = true;
            if (!n->running_ || n->stepLoneActionWithinSegment(scaled, frame_)) continue;
            steppingNode_ = n;
            n->stepActions(scaled, frame_);
            steppingNode_ = nullptr;
            steppingHold_.reset();  // may end the node, now that its step is over
        }
        steppingNode_ = outerNode;
        steppingHold_ = std::move(outerHold);
    }
    if (idleSeen || actionListsEnded_ != endedBefore)
        std::erase_if(actionNodes_, [](const Enrolled& e) {
            if (e.weak.expired()) return true;
            if (!e.node->actions_.empty()) return false;
            e.node->actionsEnrolled_ = false;
            return true;
        });

    std::vector<ScenePtr> dropped;
    dropped.swap(droppedScenes_);
    dropped.clear();
}

int Director::runFor(double seconds, double frameDt) {
    if (!(frameDt > 0)) frameDt = seconds;
    double remaining = seconds;
    int frames = 0;
    while (remaining > 1e-12 && !ended_) {
        // The last frame takes what is left, so the total is exact.
        const double d = remaining - frameDt < 1e-9 ? remaining : frameDt;
        step(d);
        remaining -= d;
        ++frames;
    }
    return frames;
}

void Director::run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    bool first = true;
    while (!ended_) {
        const auto start = clock::now();
        const double dt =
            first ? animationInterval_ : std::chrono::duration<double>(start - last).count();
        first = false;
        last = start;
        step(dt);
        std::this_thread::sleep_until(start +
                                      std::chrono::duration_cast<clock::duration>(
                                          std::chrono::duration<double>(animationInterval_)));
    }
}

double Director::getDeviceTime() const {
    if (deviceTimeSet_) return deviceTime_;
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Director::setDeviceTime(double seconds) {
    deviceTimeSet_ = true;
    deviceTime_ = seconds;
}

void Director::replaceScene(const ScenePtr& scene) {
    if (!scene || scene == runningScene_) return;
    if (scene->getParent()) scene->removeFromParent(false);
    ScenePtr old = runningScene_;
    runningScene_ = scene;
    scene->setContentSize(visibleSize_);
    if (old) {
        old->setRunningRecursive(false);
        droppedScenes_.push_back(old);
    }
    scene->setRunningRecursive(true);
}

void Director::reportError(const std::string& message) {
    std::ostringstream trace;
    trace << boost::stacktrace::stacktrace();
    if (!errorHook_ || inErrorHook_) {
        consoleLog("error: " + message);
        consoleLog(trace.str());
        return;
    }
    inErrorHook_ = true;
    try {
        errorHook_(message, trace.str());
    } catch (const std::exception& e) {
        consoleLog(std::string("error hook failed: ") + e.what());
    } catch (...) {
        consoleLog("error hook failed");
    }
    inErrorHook_ = false;
}

void Director::setVisibleSize(const Size& s) {
    visibleSize_ = s;
    if (runningScene_) runningScene_->setContentSize(s);
}

bool Director::openURL(const std::string& url) {
    if (url.empty()) return false;
    openedURLs_.push_back(url);
    if (openURLHandler_) {
        auto h = openURLHandler_;
        guard([&] { h(url); });
    }
    return true;
}

void Director::enrollActionNode(const NodePtr& node) { actionNodes_.push_back({node, node.get()}); }
void Director::enrollScheduleNode(const NodePtr& node) {
    scheduleNodes_.push_back({node, node.get()});
}

}  // namespace pf
