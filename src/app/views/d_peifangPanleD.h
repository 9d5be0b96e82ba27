// The recipe book d_peifangPanleD: the alchemy (tab 0) or forging (tab 1) recipes with
// their unlock state, one recipe's details, and the choice handed back to the furnace or to
// forging, which remember it in "curDYPeifan" or "curLQPeifan".
#pragma once

#include <cstdint>
#include <vector>

#include "app/common/WndBase.h"

class d_peifangPanleD : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    // Makes the recipe current and shows it when its row is built.
    void touchRecipe(int64_t recipe);
    void confirm();

    // Alchemy and forging recipes in book order: unlocked first, then sort, then id.
    const std::vector<int64_t>& list(int tab) const { return tab == 0 ? alchemy_ : forging_; }
    int64_t current() const { return curTouchKey_; }
    int tab() const { return tag_; }

  private:
    void buildLists();
    void setRow(int index, const std::shared_ptr<pf::ui::Widget>& row);
    std::shared_ptr<pf::ui::Component> builtRow(int64_t recipe) const;
    void showDetails();

    int tag_ = 0;
    bool built_ = false;
    std::vector<int64_t> alchemy_, forging_;
    int64_t curTouchKey_ = 0;
};

void registerRecipeBook();
