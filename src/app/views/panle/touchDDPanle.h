// The input-blocking layer g_touchDDPanle: "ComFrame1" laid over the screen for a few
// seconds; every window switch removes it.
#pragma once

#include <memory>

#include "platform/ui/Widget.h"

class touchDDPanle {
  public:
    // Shows the layer and removes it after that many seconds.
    void openWnd(double seconds = 3);
    // Clears g_erroStr and removes the layer when shown.
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& layer() const { return layer_; }

  private:
    std::shared_ptr<pf::ui::Component> layer_;
};

extern std::unique_ptr<touchDDPanle> g_touchDDPanle;
