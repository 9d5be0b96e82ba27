// The dungeon task popup g_b_fubenRwPanle: the run's task (giver, texts, up to three
// rewards) over the UI root with a backdrop, and the one button its status asks for:
// accept (request 5), hand in (101) or claim (6). Built anew on every open; the task
// answers redraw it only while it is open.
#pragma once

#include <memory>

#include "platform/ui/Widget.h"

class b_fubenRwPanle {
  public:
    void openWnd();
    // Redraws the open popup from the run record; nothing while it is closed or hidden.
    void setPanle();
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& view() const { return panel_; }

  private:
    std::shared_ptr<pf::ui::Component> panel_;
    std::shared_ptr<pf::ui::Component> backdrop_;
};

extern std::unique_ptr<b_fubenRwPanle> g_b_fubenRwPanle;

void registerFubenRwPanle();
