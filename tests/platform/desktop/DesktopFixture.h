// Shared set-up of the desktop front-end tests: SDL without a display or a sound card, a
// fresh Director, the sample package (copied into a temporary folder beside a picture of
// its own) and a UI root.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/desktop/Desktop.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"
#include "support/TestDir.h"

namespace desktoptest {

namespace fs = std::filesystem;

inline const std::string kFixtures =
    std::string(GAME_SOURCE_DIR) + "/tests/platform/desktop/fixtures";

// Call this before SDL's video and audio start, since SDL picks its drivers from these variables
// then. The final 1 replaces values already in the environment, so a developer's own setting can't
// bring up a real display.
inline void useHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A solid picture written as PNG.
inline bool writeSolidPng(const std::string& path, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A derived fixture that overrides TearDown() drops its own window or renderer first and then
// calls this one, so that object goes while the widgets and the director's state still stand.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        useHeadlessSdl();
        pf::director().reset();
        dir = tmp_.emplace("desktop-test").path();
        // IMG_SavePNG creates no folders, so "desk" has to exist before the picture is written.
        fs::create_directories(dir / "desk");
        fs::copy_file(kFixtures + "/desk.json", dir / "desk.json");
        ASSERT_TRUE(writeSolidPng((dir / "desk" / "red.png").string(), 255, 0, 0));
        auto& reg = pf::ui::PackageRegistry::instance();
        // The registry is shared by the whole process: packages and search folders left by an
        // earlier test would otherwise still be found here.
        reg.removeAll();
        reg.clearSearchDirs();
        reg.addSearchDir(dir.string());
        ASSERT_TRUE(reg.addPackage("desk")) << reg.lastError();
        root = pf::ui::UIRoot::create();
        screen = open("Screen", "Screen");
    }

    // Also runs after an ASSERT in SetUp() has failed, when root and screen are still null;
    // resetting them is then harmless.
    void TearDown() override {
        screen.reset();
        root.reset();
        pf::ui::PackageRegistry::instance().removeAll();
        pf::ui::PackageRegistry::instance().clearSearchDirs();
        pf::director().reset();
        tmp_.reset();
    }

    // A failed creation is recorded but doesn't stop the test: the caller gets null.
    std::shared_ptr<pf::ui::Component> open(const std::string& comp, const std::string& name) {
        auto w = pf::ui::UIRoot::createObject("desk", comp);
        EXPECT_NE(w, nullptr) << comp;
        if (!w) return nullptr;
        w->setName(name);
        root->addChild(w);
        return w->asCom();
    }

    pf::ui::WidgetPtr child(const std::string& name) const { return screen->getChild(name); }

    std::optional<testsupport::TestDir> tmp_;

    fs::path dir;
    pf::ui::UIRootPtr root;
    std::shared_ptr<pf::ui::Component> screen;
};

}  // namespace desktoptest
