// The confirm dialog g_quedingItem: a question with one or two buttons that runs the
// caller's function for the button pressed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Widget.h"

// The confirm request.
struct tbQDMsg {
    std::string dec;                   // the question
    std::optional<std::string> text1;  // confirm label (absent: as designed)
    std::optional<std::string> text2;  // cancel label; selects the two-button layout
    std::function<void()> qdFunc;      // on a confirm button
    std::function<void()> qxFunc;      // on a cancel button
};

class quedingItem {
  public:
    // Shows the dialog, replacing a shown one (whose functions are dropped); page is the
    // layout of "c1" for a request without text2.
    void openWnd(const tbQDMsg& msg, int page = 1);
    // Removes the dialog without running either function; clears g_erroStr.
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }
    const std::shared_ptr<pf::ui::Component>& backdrop() const { return backdrop_; }

  private:
    void pressed(int tag, uint64_t shown);
    std::shared_ptr<pf::ui::Component> backdrop_, panel_;
    std::function<void()> qdFunc_, qxFunc_;
    uint64_t serial_ = 0;  // which open the shown dialog belongs to
};

extern std::unique_ptr<quedingItem> g_quedingItem;
