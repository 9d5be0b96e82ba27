// The offer windows of chongzhi_D: top-up offers (b_zsPanle), material packs in four series
// (b_clLibaoPanle), welfare packs (b_flkPanle) and the new-player pack (b_xinshuoCzPanle).
// They show what each offer gives and, where the server reports it, whether the player has
// it; none sends a request, and every opening draws them from the stores.
#pragma once

#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The chongzhi_D row a material series shows: its stage from Achivement_libao (0 when
// missing, 5 from 6 on), row 900 + (tab - 1) x 10 + stage + 1.
int64_t materialPackRow(int64_t tab);

class b_zsPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void setList();
    void setListItemOne(int64_t i);
};

class b_clLibaoPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void setList(int64_t tab);
    void setListItem(const WidgetPtr& entry, int64_t position);
    void touchItem(const Value& itemId, const Value& count);

    int64_t nType = 1;
    int64_t key = 0;
    std::vector<Value> dropMsg;
};

class b_flkPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void setPanleAll();
    void setPanleOne(int64_t i);
};

class b_xinshuoCzPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void setBtn();
    void setList();
};

void registerOfferScreens();
