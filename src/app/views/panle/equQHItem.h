// The equipment strengthen popup g_equQHItem: one legacy equipment piece at its strengthen
// level and at the next, the iron the next level costs, the strengthen button and the
// result of the last attempt. Its opener equQHContorlRe refuses accessories. The piece's
// record comes from the legacy equipment store (legacyStores.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/UI.h"
#include "platform/value/Value.h"

class equQHItem {
  public:
    using Callback = std::function<void(equQHItem&)>;
    static constexpr int64_t kIron = 12004002;
    static constexpr int kStrengthenOp = 12;

    // The highest strengthen level: 12, or 15 for a piece of affix id 7.
    static int64_t maxLevel(int64_t affixId);
    // ceil((level + 1) x iron per level).
    static double cost(int64_t level, double perLevel);
    // The iron per level: zz_game_D row 23, read as a number.
    static double ironPerLevel();
    // The effect value of a piece's effect at a strengthen level; nothing for no effect or
    // an id of 50001 and above.
    static std::optional<double> mathEquSkillValue(int64_t effectId, int64_t qhLev, int64_t equLev,
                                                   double quality, int64_t affixId);

    void openWnd(int64_t equId, int result = 0, Callback callback = {});
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& root() const { return rootLayout_; }
    bool hasCallback() const { return static_cast<bool>(QHcallback_); }

  private:
    void drawPanel(int index, const Value& record);
    void drawCost(const Value& record);
    void strengthen();

    int64_t euqID_ = 0;
    std::shared_ptr<pf::ui::Component> rootLayout_;
    Callback QHcallback_;
    friend void equQHContorlRe(int64_t, int);
};

extern std::unique_ptr<equQHItem> g_equQHItem;

// The opener: an accessory (equipment row nType 8) is refused with a tip; otherwise the
// popup opens with the result and, for result 1, runs its stored callback.
void equQHContorlRe(int64_t equId, int result);
