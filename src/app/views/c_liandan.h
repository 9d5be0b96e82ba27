// The alchemy furnace c_liandan: one alchemy recipe at a time, started with its three
// materials, counted down on the server's clock, finished at once for diamonds, cancelled or
// collected. The state shown follows the player's values curLiandanCfgID and
// curLiandanStarTime at each redraw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/WndBase.h"

// The furnace's sound of each effect step.
inline constexpr int kFurnaceSound = 46;
// Seconds between the furnace's effect steps.
inline constexpr double kFurnaceEffectPeriod = 1.3;

class c_liandan : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    // Redraws; a recipe (from the recipe book) becomes the chosen one unless a refining is
    // shown and reload is not set.
    void reloadWnd(const Value& recipe = Value(), bool reload = false);

    int64_t chosenRecipe() const { return curTouchKey_; }
    int64_t shownRecipe() const { return showPfKey_; }
    const std::optional<std::string>& shortage() const { return ClStr_; }
    bool countdownRunning() const { return scheduling_; }
    bool effectRunning() const { return effectOn_; }

    // The buttons' actions.
    void touchStart();
    void touchFinish();
    void touchCancel();
    void touchCollect();

  private:
    void setDecPanle();
    void setBars();
    void setOdds();
    void setFurnaceState();
    void setMaterials();
    void startCountdown(double need, double start);
    void stopCountdown();
    void startEffect();
    void stopEffect();
    void effectStep();

    int64_t curTouchKey_ = 0;
    int64_t showPfKey_ = 0;
    std::optional<std::string> ClStr_;
    bool scheduling_ = false;
    bool effectOn_ = false;
    int effectIndex_ = 0;
};

void registerFurnace();
