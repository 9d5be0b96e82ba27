// The help text popup g_setHelptem: the `des` of one help_D row (row 1 without an id).
#pragma once

#include <memory>
#include <optional>

#include "app/views/panle/popupParts.h"

class setHelptem {
  public:
    void openWnd(std::optional<int64_t> helpId = std::nullopt);
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return pair_.panel; }

  private:
    popup::Pair pair_;
};

extern std::unique_ptr<setHelptem> g_setHelptem;
