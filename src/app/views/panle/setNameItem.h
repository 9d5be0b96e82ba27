// The rename popup g_setNameItem: the player types a new name, sent when a rename ticket
// is held.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Widget.h"

inline constexpr int64_t kRenameTicketId = 12000027;

class setNameItem {
  public:
    // Shows the popup; the function runs once after the server has answered the rename.
    void openWnd(std::function<void()> onRenamed = {});
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }

  private:
    void submit();
    std::shared_ptr<pf::ui::Component> backdrop_, panel_;
    std::function<void()> onRenamed_;
};

extern std::unique_ptr<setNameItem> g_setNameItem;
