// VIP levels g_viplevMsg: the one reading of a VIP level from VIP points (vipLevelOf, which
// the account store's getResOfVipLev and this store's mathRoleVIPlev both use) and the
// privilege sums of the levels reached. Public to the VIP panel, the shop's discount and
// the side panels.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

// A VIP level, the points it was read from and the getMathExp of the first VIPLev_D row
// still ahead (of the last row once all are reached).
struct VipLevel {
    int64_t level = 0;
    double points = 0;
    double threshold = 0;
};

// The level is the number of leading VIPLev_D rows (keys 1, 2, ...) whose getMathExp the
// points reach: exactly a row's getMathExp reaches that row.
VipLevel vipLevelOf(double points);

class viplevMsg {
  public:
    // The VIP level of the points (the player's by default), at most maxVip.
    int64_t mathRoleVIPlev(std::optional<double> points = std::nullopt) const;
    // The sum of value1 over the rows 1 to the player's VIP level whose nTypeID is the
    // type; kept per type while the level stays the same.
    double getVipValue(int64_t type);

  private:
    int64_t cachedLevel_ = -1;
    std::map<int64_t, double> values_;
};

extern std::unique_ptr<viplevMsg> g_viplevMsg;
