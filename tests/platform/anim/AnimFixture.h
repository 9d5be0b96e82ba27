// Fixture of the animation tests: a fresh Director, and the sample data of res/anim and
// the fixtures beside these tests on the search paths.
#pragma once

#include <gtest/gtest.h>

#include "platform/anim/AnimData.h"
#include "platform/anim/Armature.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"

class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::director().reset();
        pf::purgeAllAnimData();
        pf::ArmatureDataManager::instance().clear();
        pf::fileUtils().setSearchPaths(
            {GAME_SOURCE_DIR "/res/anim/", GAME_SOURCE_DIR "/tests/platform/anim/fixtures/"});
    }
    void TearDown() override {
        pf::director().reset();
        pf::purgeAllAnimData();
        pf::ArmatureDataManager::instance().clear();
    }
    pf::Director& dir() { return pf::director(); }
};
