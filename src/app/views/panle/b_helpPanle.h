// The help popup g_b_helpPanle: the title and text of one help_D row.
#pragma once

#include <memory>

#include "platform/ui/Widget.h"
#include "platform/value/Value.h"

class b_helpPanle {
  public:
    // Shows the help of the id (a number or a text that reads as one), replacing a shown one.
    void openWnd(const Value& helpId);
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }

  private:
    std::shared_ptr<pf::ui::Component> backdrop_, panel_;
};

extern std::unique_ptr<b_helpPanle> g_b_helpPanle;
