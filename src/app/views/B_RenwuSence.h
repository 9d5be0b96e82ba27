// The expedition screen: the board's three notices with their countdowns, the detail of
// the notice shown with its rewards and dispatch slots, and the slide-in hero list from
// which heroes are picked (the picks live in g_tanxianMsg).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/common/WndBase.h"

class B_RenwuSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    // The whole screen, notice 1 shown.
    void reloadWnd();
    // The detail panel of notice n (absent: the one shown).
    void setDecPanle(std::optional<int64_t> n = std::nullopt);
    void reloadDecPanle() { setDecPanle(); }
    void setBugaoPanleOne(int64_t n);
    // Dispatch slot 1 or 2; reload mode shows only what the notice needs.
    void setHeroTlBtn(int slot, bool reload);
    void showHeroList();
    void setListItemOne(int64_t heroId);

    int64_t curShowIndex() const { return curShowIndex_; }
    // The hero each dispatch slot shows.
    std::optional<int64_t> heroTlBtn(int slot) const { return heroTlBtn_[slot - 1]; }
    ComponentPtr heroListPanle() const { return heroList_; }

    // The description of a notice, as the board and the detail show it.
    static std::string noticeText(const Value& notice);

  private:
    // 0 not taken, 1 running, 2 done; with the time to show.
    struct Timing {
        int state = 0;
        double seconds = 0;
    };
    static Timing timing(const Value& notice);
    void setRewards(int64_t n, const Value& notice);
    void onGet(int64_t n);
    void refreshBoard();
    void giveBean(int64_t heroId, int slot);
    void restoreAll();
    void hideHeroList(bool redrawSlots);
    void drawHeroRow(const ComponentPtr& row, int64_t heroId);

    int64_t curShowIndex_ = 1;
    WidgetPtr curTextTime_;
    std::array<std::optional<int64_t>, 2> heroTlBtn_;
    std::vector<int64_t> heroMsgList_;
    ComponentPtr heroList_;
};
