// The treasure-exploration dispatch popup g_ComponentShaoDang: two heroes are sent on a
// treasure's exploration, the grade raised once, the exploration finished for diamonds or
// shortened by a video, and the found items collected. While it runs a countdown and two
// event lines with random ages show. The treasures come from g_baozangMsg, the heroes'
// stamina from g_exploreHeroMsg (legacyStores.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Widget.h"
#include "platform/value/Value.h"

class ComponentShaoDang {
  public:
    void openWnd(int64_t treasureId);
    // Redraws the state view and both slots from the store.
    void startRe(int64_t treasureId);
    void closeWnd();

    const std::shared_ptr<pf::ui::Component>& view() const { return panel_; }
    // The heroes chosen for slots 1 and 2 (0: empty).
    const std::array<int64_t, 2>& selection() const { return sel_; }
    // Selects or deselects a hero whose list item is on screen.
    void touchHero(int64_t heroId);

    // The event line: "(", the age, "前)" and the event text.
    static std::string eventLine(int64_t ageSeconds, const std::string& text);

  private:
    Value record() const;
    double duration() const;
    double timeLeft() const;
    void build();
    void drawHeader();
    void drawSlot(int slot);
    void drawState(bool rebuildHeroes);
    void drawHeroItem(const std::shared_ptr<pf::ui::Widget>& item, int64_t heroId);
    void startCountdown();
    void tick();
    void drawEventLines();
    void bindButtons();
    void bindAdRow();
    void startAdTicker(double lastAd);
    void onAdReward();
    void showEquDetail(int tile, const Value& entry);

    std::shared_ptr<pf::ui::Component> panel_;
    std::shared_ptr<pf::ui::Component> backdrop_;
    int64_t id_ = 0;
    std::array<int64_t, 2> sel_{};
    std::vector<int64_t> heroRows_;
    int openTile_ = 0;
    int dots_ = 0;
    bool sentOver_ = false;
};

extern std::unique_ptr<ComponentShaoDang> g_ComponentShaoDang;
