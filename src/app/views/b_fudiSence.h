// The island screen: four island kinds as tabs of nine slots, the detail of the selected
// slot (occupy, the own spot with its timer and yield estimate, raid a holder), the defence
// log, the raid attempts and the domain of the day. Everything it shows comes from the
// island store; every action is an island request whose answer redraws it.
#pragma once

#include <cstdint>
#include <memory>

#include "app/common/WndBase.h"

class b_fudiSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    // Draws the slots of the kind (nil: the tab selected on c1) and selects slot 1.
    void reloadItemAll(const Value& kind = Value());
    void setFudiItem(int64_t kind, int64_t slot);
    void touchItem(int64_t kind, int64_t slot);
    void reloadTouchItem();
    void showDecPanle(int64_t kind, int64_t slot);
    void startBat(int64_t userId);
    void setScheduTime();
    void resItem();
    // c3 to the own spot's kind - 1 (returned), or 4 and 0 without a spot.
    int setShowMyIcon();
    void lingyuText();
    void showMylist();
    void initMyBatlist(bool sort);
    void showMyOldDecPanle();

    // The kind tab 1-4 at the last raid (nil before one).
    Value showType;
    // Seconds shown by the own-spot timer; absent: taken again from the store.
    std::optional<double> zlTime;
    int64_t curType = 0, curIndex = 0;

  private:
    ComponentPtr slotItem(int64_t slot) const;
    int64_t tab() const;
    void setListItem(const WidgetPtr& item, int64_t position);
    ComponentPtr curItem_, curMyItem_;
    int64_t curMySlot_ = 0;
};
