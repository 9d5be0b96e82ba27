// The timed notice g_quedingItem2: a text shown for one run of the panel's transition.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

class quedingItem2 {
  public:
    // Shows the text (on the shown panel when there is one) and plays "t0"; when the play
    // completes the function runs and the notice closes.
    void openWnd(const std::string& text, std::function<void()> onEnd = {});
    // Removes the notice at once without running its function; clears g_erroStr.
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }

  private:
    std::shared_ptr<pf::ui::Component> panel_;
};

extern std::unique_ptr<quedingItem2> g_quedingItem2;
