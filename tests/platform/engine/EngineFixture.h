// Fixture shared by the engine tests: a fresh Director before and after every test.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Director.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { pf::director().reset(); }
    void TearDown() override { pf::director().reset(); }

    pf::Director& dir() { return pf::director(); }
    // A node attached to the running scene, so its actions and schedules run.
    pf::NodePtr attached() {
        auto n = pf::Node::create();
        dir().getRunningScene()->addChild(n);
        return n;
    }
    // Steps frames of dt until the node has no running action; returns the frames used
    // (or -1 after maxFrames).
    int stepUntilIdle(const pf::NodePtr& n, double dt, int maxFrames = 10000) {
        for (int i = 1; i <= maxFrames; ++i) {
            dir().step(dt);
            if (n->getNumberOfRunningActions() == 0) return i;
        }
        return -1;
    }
};
