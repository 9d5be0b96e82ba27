// The dialogue bubble g_b_talk: one line of a named speaker, typed out; a tap closes it
// and hands the step key back to the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/Widget.h"

class b_talk {
  public:
    using Callback = std::function<void(int64_t key)>;
    // Nothing is shown, and the callback never runs, for a key without a row.
    void openWnd(int64_t key, Callback callback = {});
    void closeWnd();

    std::shared_ptr<pf::ui::Component> rootLayout;

    static constexpr double kTypingPeriod = 0.05;

  private:
    void touch();
    int64_t key_ = 0;
    Callback callback_;
};

extern std::unique_ptr<b_talk> g_b_talk;
