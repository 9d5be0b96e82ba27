// The spirit experience popup g_b_expAnima: for five battle-spirit slots the experience an
// item fed them, the level-ups played one after another on each slot's bar, and the item
// used. Spirits and their levels come from the legacy spirit store (legacyStores.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/views/panle/popupParts.h"

class b_expAnima {
  public:
    struct Exp {
        double old = 0, now = 0, gain = 0;
    };
    static constexpr double kStep = 0.5;

    void openWnd(const std::array<double, 5>& gains, const std::array<double, 5>& olds, int64_t itemId,
                 int64_t count);
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return pair_.panel; }
    // Open slots: 1 + the account's other value jlBatNuyNum.
    static int openSlots();

  private:
    void drawSlot(int slot, const Exp& exp);
    void animateBar(int slot, const Exp& exp);
    popup::Pair pair_;
};

extern std::unique_ptr<b_expAnima> g_b_expAnima;
