// Values the older side panels need from stores the game does not keep: the battle
// vault's formulas and coins. Nothing installs them in the running game (the panels then
// show their empty forms); tests install fakes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/value/Value.h"

class batVaultMath {
  public:
    virtual ~batVaultMath() = default;
    // The vault's capacity: the current one (level absent) or the one at a level, as a
    // number or a decimal text.
    virtual Value mathBatMaxRes(int64_t index, std::optional<int64_t> level = std::nullopt) const = 0;
    // The coin cost of raising the vault from the level.
    virtual Value mathBatMaxNeedCoin(int64_t index, int64_t level) const = 0;
    // The coins the vault holds now.
    virtual double baokuRes(int64_t index) const = 0;
};
extern std::unique_ptr<batVaultMath> g_batVaultMath;

// The coin price of a diamond-shop row from its base (shop_D value10), as a number or a
// decimal text.
class shopCoinMath {
  public:
    virtual ~shopCoinMath() = default;
    virtual Value mathShopCoin(const Value& base) const = 0;
};
extern std::unique_ptr<shopCoinMath> g_shopCoinMath;
