// The card windows: b_yuekaPanle (the month card and the second month card, their daily
// claims, the quick-settlement switch and the automatic-decomposition settings) and
// b_zskPanle (two lifetime cards with their daily claims and opening rewards). The server
// owns every card state; these windows read it and send claims.
#pragma once

#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// Days left on the second month card: whole days between the server time now and the local
// midnight that begins the day of yuekaBuyTime68; 0 when that time is 0.
int64_t secondCardDays();

class b_yuekaPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    void setBtn();
    void setBtn68();
    void sertYuekaPanle68();
    void setDropList();
    void touchCheckBtn();
    void setFenjiePanle();
    // Taps on the decomposition items: k 1 to 6, 0 for all.
    void touchFenjie(int k);
    void sendFenjie();

    std::vector<int64_t> equFj;
    bool isChange = false;

  private:
    void showFenjie();
};

class b_zskPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    void setItemOne(int64_t i);
    void setZskPanle();
    void setZskPanleOne(int64_t i);
};

void registerCardScreens();
