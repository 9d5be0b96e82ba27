// The running screen drawn offscreen to a PNG, for the tests that make the pictures of docs/.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "integration/PngSize.h"
#include "platform/desktop/Desktop.h"

namespace testsupport {

// Draws the screen into the file the environment variable `variable` names (how a picture of
// docs/ is made again), else into `fallback`: success when a 710 x 1440 PNG was written.
inline ::testing::AssertionResult captureScreen(const char* variable, const std::filesystem::path& fallback) {
    const char* wanted = std::getenv(variable);
    const std::string path = wanted ? wanted : fallback.string();
    if (!pf::desktop::capturePng(path)) return ::testing::AssertionFailure() << "nothing drawn to " << path;
    const auto size = pngFileSize(path);
    if (!size) return ::testing::AssertionFailure() << path << " is no PNG";
    if (*size != std::make_pair(710u, 1440u))
        return ::testing::AssertionFailure() << path << " is " << size->first << " x " << size->second;
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
