// The VIP panel b_vipPanle: the player's VIP level and progress, one page per VIP level
// with its reward, its privileges and its VIP pack, and the claim of a level's reward.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/ui/UI.h"
#include "platform/value/Value.h"

// The privilege texts page n lists: for levels 1 to n, vipDec1 under its vipDecID (a later
// level replaces an earlier one of the same number), in number order.
std::vector<std::pair<int64_t, std::string>> vipPrivileges(int64_t n);

class b_vipPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    void setHeadPanle();
    void setMymsgPanle();
    void initViplistPanle();
    void setVipLisItem(const WidgetPtr& page, int64_t n);
    void setVipLisItem(int64_t n);
    void setVipDecList(const std::shared_ptr<pf::ui::List>& list, int64_t n);
    void setVipDecLisItem(const WidgetPtr& entry, int64_t position, int64_t n);
    void turnPage(int step);

    int64_t lev = 0;
    int64_t maxNum = 0;
    std::map<int64_t, std::vector<std::pair<int64_t, std::string>>> vipDecMsg;
};

void registerVipScreens();
