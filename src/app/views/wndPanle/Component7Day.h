// The 30-day sign-in calendar side panel: a row per day with its reward, today's sign-in,
// make-up sign-ins of missed days and their videos.
#pragma once

#include <cstdint>
#include <memory>

#include "app/common/panleMgr.h"
#include "platform/ui/UI.h"

class Component7Day : public PanleObj {
  public:
    // Row pages of controller c1.
    enum Page { kToday = 0, kMissed = 1, kSigned = 2, kNotReached = 3 };
    void openWnd(const std::vector<Value>& args) override;
    // The load answer (0) fills the list again; a sign-in answer (1) the changed day's row.
    void refresh(int64_t nType, const Value& key) override;
    // Fills the row of the day; without a row, the drawn row whose custom data is the day
    // (nothing when it is out of view).
    void setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t day);

    // The page of a day's row: the first match of not reached, signed, today, missed.
    static Page rowPage(int64_t day);
    // Make-up sign-ins allowed a day: 1 plus VIP privilege 9.
    static int64_t makeUpLimit();
};

// The panel object the top window holds, or nullptr.
std::shared_ptr<Component7Day> openComponent7Day();
