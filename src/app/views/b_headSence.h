// The portrait collection b_headSence: avatars, frames and decorations of headKuang_D in
// three lists, one entry in detail, equip of an owned entry and purchase of one for sale
// (both judged by the server through request_headShop), over the ownership store g_headMsg.
#pragma once

#include <map>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The kind of an entry: its id / 1000 (1 avatar, 2 frame, 3 decoration).
int64_t headKind(int64_t id);
// The listed entries of a kind (orderD above 0) by orderD, then id.
std::vector<int64_t> headListOf(int64_t kind);
// Fragments held and needed as the bars show them: 1 of 1 for an entry with num 0.
std::pair<int64_t, int64_t> headProgress(int64_t id);
bool headOwned(int64_t id);
// The equipped entry of a kind: headID (1001), headKuangID (2004), headSP (0).
int64_t headEquipped(int64_t kind);
// The detail page of an entry: 2 in use, 0 use, 3 buy, 1 locked.
int headStatePage(int64_t id);

class b_headSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void reloadWnd();
    void showDecPanle(int64_t id);

    std::map<int64_t, std::vector<int64_t>> headKuangMsg;
    int64_t touchHeadCfgID = 0, touchKuangCfgID = 0, touchSpCfgID = 0;
    int64_t curHeadID = 0, curHeadKuangID = 0, curHeadSP = 0;

  private:
    void drawRow(int64_t kind, const WidgetPtr& row, int64_t id);
    void selectRow(int64_t kind, int64_t id);
    void redrawRow(int64_t kind, int64_t id);
    int64_t& touched(int64_t kind);
    int64_t& equippedRow(int64_t kind);
};

void registerAvatarScreen();
