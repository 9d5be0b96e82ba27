// The herb farm screen: the plots with their growth timers, the seed list and the detail
// of the selected plot. Every action is a farm request; the answers redraw it.
#pragma once

#include <cstdint>
#include <memory>

#include "app/common/WndBase.h"

class b_farmSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    // Every plot row in view; the open plot count; one plot's row when it is in view.
    void setFarmList();
    void setFarmNums();
    void setFarmListOne(int64_t plot);
    // Selects plot n (marks its row, shows its detail); with reselect the selected plot again.
    void touchItem(int64_t plot, bool reselect = false);
    void showZZAnima(int64_t plot);
    void showZZAnima2(int64_t plot);
    void showStatusAnima(int64_t plot, const Value& herbId);

    int64_t selected() const { return selected_; }

  private:
    WidgetPtr rowOf(int64_t plot) const;
    void drawPlot(const ComponentPtr& item, int64_t plot, bool inDetail);
    void setDetail(int64_t plot);
    void setSeedRow(int index, const WidgetPtr& row);
    void plant(int64_t herb);

    int64_t selected_ = 0;
};
