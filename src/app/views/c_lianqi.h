// Forging c_lianqi: a forging recipe from the recipe book, its slots filled through the item
// picker, its material cost, the client's checks of the selection and the forging request;
// the answer redraws the screen and plays the result over the slot.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/common/WndBase.h"

// The tip that refuses a three-slot forging of these picks, nothing when they pass.
std::optional<std::string> forgeEntriesCheck(int64_t recipe, const std::vector<int64_t>& picks);
// The tip that refuses a one-piece forging of the piece, nothing when it passes.
std::optional<std::string> forgePieceCheck(int64_t recipe, int64_t equId);

class c_lianqi : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    void reloadWnd(const Value& recipe = Value(), bool reload = false, bool keepSelection = false);
    void reloadEuqItemResult(const Value& resultId);
    void forge();
    void openPicker();

    int64_t shownRecipe() const { return showPfKey_; }
    const std::optional<std::string>& shortage() const { return ClStr_; }
    bool isFree() const { return Free_; }

  private:
    void setDescription();
    void setSlots();
    void setSingleSlot(const std::optional<int64_t>& first);
    void setCostTiles(int64_t first);
    void setThreeSlots();
    void setCostState();
    void playResult(const std::string& slot);

    int64_t showPfKey_ = 0;
    std::optional<std::string> ClStr_;
    bool Free_ = false;
    std::map<std::string, std::shared_ptr<pf::ui::Component>> clips_;
};

void registerForging();
