// The lotus screen b_qinglianScene: the 8 x 4 talent tree, the talent and attribute points,
// the lotus level with its growth bar, the three resets, and the talent handbook.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

inline constexpr double kLotusMaxLev = 240;

namespace lotusScreen {
// The level-up refusal text, empty when the level-up may be sent: the cap first, then the
// growth (unless the level-up is free), then the coins, the later failing check winning.
std::string levUpError();
// Whether the development request (code 2000) may be sent: Windows build, GM account.
bool devTalentAllowed();
}  // namespace lotusScreen

class b_qinglianScene : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    void reloadWndTf();
    void reloadWndQl();
    void setTitlePanle();
    void setAttAddFreeNum();
    void setAttAddPanle();
    void setAttBarPanle();
    void setTfFreeNumber();
    void setTfListPanle(int group);
    void touchPlace(int64_t place);
    void showTfDecPanle();
    void showTfAnima();
    void setTujianList(int tab);

    void btnLevUp();
    void btnReloadTfTree();
    void btnReloadTf();
    void btnAddPoint();
    void btnAtt(int slot);

    int64_t touchID = 0;
    std::string levUpErr;
    int tjTab = 1;
    std::map<int, std::vector<int64_t>> tjRows;
    int64_t tjPick = 0;

  private:
    bool tujianBuilt_ = false;
    void initTujian();
};

void registerLotusScreen();
