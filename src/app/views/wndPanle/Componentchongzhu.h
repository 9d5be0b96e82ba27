// The boss recast side panel: nine places of the recast pool, a recast for recast herbs and
// a pool refresh for diamonds.
#pragma once

#include <cstdint>
#include <optional>

#include "app/common/panleMgr.h"
#include "app/control/roleRebirth.h"

class Componentchongzhu : public PanleObj {
  public:
    // With a true first argument the pool is shown; otherwise the first open asks for it.
    void openWnd(const std::vector<Value>& args) override;
    // The recast answers: 100 the pool arrived, 101 a recast gave the boss `key`, 102 renewed.
    void refresh(int64_t nType, const Value& key) override;
    void setList();
    void showAnima(std::optional<int64_t> place, int64_t bossId);
    // chongzhu + 200 x the rebirth level.
    static double recastCost();

    int64_t curinde = 0;  // the place last highlighted

  private:
    void bindButtons();
};
