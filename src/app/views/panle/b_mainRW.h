// The main-quest card g_b_mainRW and the story screen g_b_story, popups over the UI root.
// The card shows the current main quest (g_mainRWMsg, legacyStores.h) with the one button
// its status asks for: accept (request 2) or claim (10); the story screen types the
// quest's text over its big picture first and opens the card when tapped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Widget.h"

class b_mainRW {
  public:
    void openWnd(std::optional<int64_t> questId = std::nullopt, std::optional<int64_t> excludedId = std::nullopt,
                 std::optional<int64_t> requiredStatus = std::nullopt,
                 std::optional<int64_t> status = std::nullopt);
    // Fills the card (or another component of its layout); the status replaces the store's.
    void setWnd(std::shared_ptr<pf::ui::Component> panel = nullptr, std::optional<int64_t> status = std::nullopt);
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& view() const { return panel_; }

  private:
    void show(std::optional<int64_t> status);
    std::shared_ptr<pf::ui::Component> panel_;
};

class b_story {
  public:
    void openWnd(int64_t questId, std::function<void()> callback);
    const std::shared_ptr<pf::ui::Component>& view() const { return panel_; }

  private:
    void close();
    std::shared_ptr<pf::ui::Component> panel_;
    std::function<void()> callback_;
};

extern std::unique_ptr<b_mainRW> g_b_mainRW;
extern std::unique_ptr<b_story> g_b_story;
