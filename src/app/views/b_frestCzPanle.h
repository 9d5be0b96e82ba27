// The reward windows b_frestCzPanle (one entry per activity type with its current stage,
// its reward and a claim or a way to where the stage is done) and b_frestHBPanle (red
// packets, each opened once with enough activated heroes).
#pragma once

#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The activity types listed: every distinct nType of 12 or less of firstChongzhi_D, the
// largest first.
std::vector<int64_t> activityTypes();
// The firstChongzhi_D key an entry of type t shows: the next stage after the claimed ones;
// past the last row the stage claimed (6 at most).
int64_t activityStageKey(int64_t type);
// Activated heroes: records with a status of 0 or more, and hero 90000001 whatever its status.
int64_t activatedHeroes();

class b_frestCzPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;
    void setList();
    void setListItem(const WidgetPtr& entry, int64_t type);
    void setListItem(int64_t type);
    void touchBtn(int64_t type);

    int64_t touchType = 0;
    std::vector<int64_t> types;

  private:
    void showTime();
};

class b_frestHBPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    int64_t mathJIhuoNums();
    void setListItem(const WidgetPtr& entry, int64_t i);
    void setListItem(int64_t i);
    void showAnima(int64_t i);
    void touchPacket(int64_t i);

    int64_t count = 0;
    int64_t seleIndex = 0;

  private:
    // The counter of each packet as its entry was last drawn.
    std::vector<int64_t> drawnOpened_;
};

void registerActivityScreens();
