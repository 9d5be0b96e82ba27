// The story card g_A_story: a title and a passage of the opening story, one card after
// another on one panel; every tap finishes the card's group, and the last card hands the
// hub back to the tutorial.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Widget.h"

class A_story {
  public:
    void openWnd(int64_t key);
    // Removes the card and shows the bottom bar again.
    void closeWnd();

    int64_t cfgID = 0;
    std::shared_ptr<pf::ui::Component> rootLayout;

    // Only cards up to this key lead on to another card.
    static constexpr int64_t kLastChainKey = 103;
    static constexpr double kTitleFade = 1;
    static constexpr double kPassageFade = 3;

  private:
    void touch();
};

extern std::unique_ptr<A_story> g_A_story;
