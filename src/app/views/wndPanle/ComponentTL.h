// The pet skill refine side panel: a pet's skill slots and the refine cost in alchemy
// stones; and Componenttouzi, an empty side panel.
#pragma once

#include <cstdint>

#include "app/common/panleMgr.h"

class ComponentTL : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;  // the pet id
    // Selects page 0 of controller c2 of the host window B_Pet.
    void closeWnd() override;
    // 0 without a skill in the six slots; else needNumTL + (highest grade - 1) x needNumTLRation.
    static double refineCost(const Value& pet);

    int64_t petID = 0;
};

class Componenttouzi : public PanleObj {};
