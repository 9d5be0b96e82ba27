// Frame pumping for tests whose game talks to a server on loopback.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/Director.h"

namespace testsupport {

// Steps frames until done() holds, at most maxSteps frames; returns done(). The game clock
// moves with the real time that passes (at most 50 ms a frame): answers from the server
// take real time, and a clock running ahead of it lets time-outs fire before the answers
// arrive on a loaded machine. Tests that need long game times step the Director themselves.
inline bool pumpFrames(const std::function<bool()>& done, int maxSteps) {
    auto last = std::chrono::steady_clock::now();
    for (int i = 0; i < maxSteps; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::min(0.05, std::chrono::duration<double>(now - last).count());
        last = now;
        pf::director().step(dt);
    }
    return done();
}

// Steps frames of a fixed game time, without waiting for the real clock, until done()
// holds, at most maxSteps frames; returns done(). For stretches in which the game waits on
// its own animations and timers alone (a fight played out on the screen), not on a
// server's answer: those take real time, and pumpFrames gives it.
inline bool runGameFrames(const std::function<bool()>& done, int maxSteps, double dt = 0.05) {
    for (int i = 0; i < maxSteps; ++i) {
        if (done()) return true;
        pf::director().step(dt);
    }
    return done();
}

}  // namespace testsupport
