// The pet picker B_petBagSence: every pet of the store with a toggle on the rows the mode
// allows. Closed by its own close control it hands the choice over: a pet for the hero
// shown on the hero screen (mode 1), the idle placement (mode 2), or the materials of the
// star-up panel (no mode).
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "app/common/WndBase.h"

class B_petBagSence : public WndBase {
  public:
    void initWnd() override;
    // Arguments: base pet id, cap, mode (each may be nil).
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    // The toggle of a row: false when the cap refuses the pick.
    bool toggle(int64_t petId);
    // Whether the pet's row offers a toggle in this opening.
    bool offers(int64_t petId) const;

    const std::vector<int64_t>& listIds() const { return listIds_; }
    const std::set<int64_t>& selection() const { return selection_; }
    bool changed() const { return changed_; }

  private:
    void drawRow(const ComponentPtr& row, int64_t petId);
    void setPetItemOne(int64_t petId);
    void showDetail(int64_t petId);
    void selectDetail();
    Value selectionList() const;

    std::vector<int64_t> listIds_;
    std::set<int64_t> selection_;
    bool changed_ = false;
    Value basePet_;
    int64_t cap_ = 0;
    Value mode_;
    Value detailPet_;
};
