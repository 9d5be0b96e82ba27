// The supply-quest hand-in picker g_b_selectbag: for one slot of the supply quests it lists
// what meets the slot's ordinary and perfect requirements (bag equipment, or goods and
// inscriptions held), the player ticks one entry and the close button hands it in. Only an
// explicit tick selects: the entry whose detail was touched is remembered while the picker
// is open, never handed in for it, and forgotten on close.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Widget.h"
#include "platform/value/Value.h"

class b_selectbag {
  public:
    using Ids = std::vector<int64_t>;

    void openWnd(int64_t tag, int64_t jxIndex = 0);
    void closeWnd();
    // The close button: the hand-in of the ticked entry (within the day's limit), then the close.
    void handIn();
    // Ticks an entry (ticking the ticked one again un-ticks it); touches an entry's detail.
    void tick(int64_t id);
    void touch(int64_t id);
    // Shows the tab of the hand-in type (1 ordinary, 2 perfect).
    void showTab(int type);

    const std::shared_ptr<pf::ui::Component>& view() const { return panel_; }
    int64_t selectedId() const { return selected_; }
    int64_t touchedId() const { return touched_; }
    const Ids& shown() const { return type_ == 1 ? pt_ : wm_; }

    // Ordinary and perfect lists of a goods or inscription requirement.
    static std::pair<Ids, Ids> mathGoodsPt(int64_t xqID);
    // Bag equipment that meets an ordinary requirement, in display order.
    static Ids mathEquPt(int64_t xqID);
    // The candidates that also meet the perfect requirement, in display order.
    static Ids mathEquWM(int64_t wmID, const Ids& candidates);
    // The day's cap of hand-ins of one kind.
    static int64_t dailyCap();

  private:
    bool equView() const { return tag_ == 0; }
    void load(int type);
    void drawRow(const std::shared_ptr<pf::ui::Widget>& row, int64_t id);
    std::shared_ptr<pf::ui::Widget> rowOf(int64_t id) const;
    Value slot() const;

    std::shared_ptr<pf::ui::Component> panel_;
    int64_t tag_ = 0;
    int64_t slot_ = 0;
    int type_ = 1;
    Ids pt_, wm_;
    bool ptDone_ = false, wmDone_ = false;
    int64_t selected_ = 0;
    int64_t touched_ = 0;
};

extern std::unique_ptr<b_selectbag> g_b_selectbag;
