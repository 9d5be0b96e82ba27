// Shared fixture of the start-up tests: a fresh writable directory, settings and search
// paths per test, the Director reset and the program settings back to their start.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/TestDir.h"
#include "app/common/errorHook.h"
#include "app/init/resetGame.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/native/Native.h"
#include "platform/settings/Settings.h"

class StartupEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        root = tmp_.emplace("sub1a").path();
        std::filesystem::create_directories(root / "w");
        std::filesystem::create_directories(root / "pkg");
        writable = (root / "w").string() + "/";
        auto& fu = pf::fileUtils();
        fu.setWritablePath(writable);
        fu.setResourceRoot((root / "pkg").string());
        fu.setSearchPaths({});
        fu.purgeCachedEntries();
        auto& settings = pf::settings();
        for (const auto& key : settings.keys()) settings.remove(key);
        pf::director().reset();
        resetGameGlobals();
        pf::native().reset();
    }
    void TearDown() override {
        resetGameGlobals();
        pf::director().reset();
        tmp_.reset();
    }

    // Writes a file (creating folders) below the writable directory.
    void writeWritable(const std::string& rel, const std::string& data = "x") {
        ASSERT_TRUE(pf::writeFile(writable + rel, data));
    }
    bool existsWritable(const std::string& rel) const {
        return std::filesystem::exists(writable + rel);
    }

    std::optional<testsupport::TestDir> tmp_;
    std::filesystem::path root;
    std::string writable;
};
