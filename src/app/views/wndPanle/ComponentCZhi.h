// The offer-list side panels over chongzhi_D (ComponentCZhi, _cw, _equ, _xsmf): each offer
// is claimed free after a rewarded video or paid with vouchers, within a daily limit; and
// the one-off new-player pack ComponentCzhixinshou.
#pragma once

#include <cstdint>
#include <vector>

#include "app/common/panleMgr.h"

class ComponentCZhi : public PanleObj {
  public:
    struct Kind {
        int64_t nType;        // the list's chongzhi_D nType
        bool rewardFromName2; // textReWard shows name2 (else dec)
        bool dropColour;      // title in the drop item's quality colour, textReWard colour 21
        int64_t privilege;    // VIP privilege added to the limit
        bool coolDown;
    };
    ComponentCZhi() : ComponentCZhi(Kind{1, true, false, 6, false}) {}
    explicit ComponentCZhi(Kind kind) : kind_(kind) {}
    void openWnd(const std::vector<Value>& args) override;
    void setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t place);
    // num plus the VIP privilege.
    static double limit(double num, double privilege);
    const std::vector<int64_t>& offers() const { return offers_; }

  private:
    void tap(int64_t key);
    Kind kind_;
    std::vector<int64_t> offers_;  // offer keys by place
};

class ComponentCzhixinshou : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
    // The server changed xinshouLib.
    void refresh(int64_t nType, const Value& key) override;
    void setBtn();
};
