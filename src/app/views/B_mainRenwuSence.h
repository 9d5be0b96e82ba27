// The sect-task screen: the day's sect tasks, the selected task's requirements and hand-in
// slot, the daily bar with its six reward boxes, the list refresh, and the title ladder
// popup of the sect level's stages.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/common/WndBase.h"

class B_mainRenwuSence : public WndBase {
  public:
    // Hand-ins needed for reward boxes 1 to 6.
    static constexpr int kBoxNeeds[6] = {4, 8, 13, 17, 21, 25};
    enum class Met { unmet = 0, normal = 1, perfect = 2 };

    // The title popup lives on the UI root; it goes with the screen.
    ~B_mainRenwuSence() override;
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    void setRwList();
    void setDayBar();
    void setDecPanle(const Value& taskId);
    void pickerClosed();
    void showSMYueli();

    const Value& touchID() const { return touchID_; }
    const std::optional<std::string>& errorText() const { return error_; }
    Met met() const { return met_; }
    // Box i (1..6): 0 locked, 1 claimable, 2 claimed.
    static int boxState(int box);
    ComponentPtr yueliPanle() const { return yueli_; }

  private:
    void touchTask(const Value& taskId);
    void setHandIn(const Value& itemId, const Value& count);
    void normalCheck();
    void perfectCheck();
    void refresh();
    void refreshStep();
    void setYueliStage(int64_t stage);
    Value selectedItem() const;

    std::vector<Value> taskIds_;
    Value touchID_;
    std::optional<std::string> error_;
    Met met_ = Met::unmet;
    ComponentPtr yueli_;
    int64_t yueliStage_ = 1;
    std::map<int64_t, int64_t> stageFirstRow_;
};
