// The pet level-up and star-up side panels of the pet window: the level-up fruit cost and
// the attribute gains of the next level; the choice among the seven star stones.
#pragma once

#include <cstdint>

#include "app/common/panleMgr.h"

class ComponentLevUp : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;  // the pet id; none keeps the last
    // Selects page 0 of controller c2 of the host window B_Pet.
    void closeWnd() override;
    // The level-up fruits a pet of a level needs: 100 + (level - 1) x 50.
    static double needFruit(double level);

    int64_t petID = 0;
};

class ComponentLevUpStar : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;
    // Marks tile k (1 to 7) selected and shows its stone's description.
    void selectStone(int64_t k);
    static int64_t stoneOf(int64_t k) { return 12003020 + k; }

    int64_t stone = 1;  // the selected tile
};
