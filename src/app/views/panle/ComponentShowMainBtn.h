// The feature-unlocked popup g_ComponentShowMainBtn: announces a hub feature that the
// player's new level has opened, with a button back to the hub.
#pragma once

#include <memory>

#include "platform/ui/Widget.h"
#include "platform/value/Value.h"

class ComponentShowMainBtn {
  public:
    // Shows the announcement of hub button `index`, replacing a shown one.
    void openWnd(const Value& index);
    // Removes it and sets the game back to normal speed.
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }

  private:
    std::shared_ptr<pf::ui::Component> panel_;
};

extern std::unique_ptr<ComponentShowMainBtn> g_ComponentShowMainBtn;
