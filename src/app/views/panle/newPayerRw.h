// The new-player reward popup g_newPayerRw: on a young player's first visits to a feature
// it explains the feature and shows its reward item.
#pragma once

#include <memory>

#include "platform/ui/Widget.h"
#include "platform/value/Value.h"

inline constexpr int64_t kNewPlayerRewardMaxLev = 10;

class newPayerRw {
  public:
    // Shows the popup of the key unless the counter reads 1 or the level is above 10.
    void openWnd(const Value& key);
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }

  private:
    std::shared_ptr<pf::ui::Component> panel_;
};

extern std::unique_ptr<newPayerRw> g_newPayerRw;
