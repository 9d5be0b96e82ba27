/*
 * Works out what the currency shop lists, how many more of a shop_D row can be bought and what the
 * row costs now. Row data comes from getCfgMsg, player counters from g_baseMsg and held recipes
 * from g_liandanMsg; a store that does not exist counts as zero or as not held. The list is fixed
 * at its first request, while stock and price are worked out again on each call.
 */
#include "app/gData/tbMsg/shopMsg.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/shellHooks.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/liandanMsg.h"
#include "app/gData/tbMsg/viplevMsg.h"
#include "public/define/define.h"

std::unique_ptr<ShopMsg> g_ShopMsg;

namespace {

constexpr int64_t kExpansionRow = 3;
constexpr int64_t kFirstTier = 4, kLastTier = 9;
constexpr int64_t kVipDiscountLevel = 9;
constexpr int kTuesday = 2;
constexpr double kTuesdayDiscount = 30;

// A cell that gives no number reads as 0, so the sums and comparisons below need no checks of
// their own.
double cell(const Value& row, const char* column) { return row.get(column).toNumber().value_or(0); }

double roleLevel() {
    const auto& hook = shellHooks().getRoleLev;
    return hook ? static_cast<double>(hook().first) : 1;
}

double other(int64_t key) {
    return g_baseMsg ? g_baseMsg->getOther(Value(key)).toNumber().value_or(0) : 0;
}

}  // namespace

double ShopMsg::isHaveNums(int64_t rowId) const {
    const Value row = getCfgMsg(Value("shop_D"), Value(rowId));
    if (!row.isTable()) return 0;
    double left = 0;
    switch (static_cast<int64_t>(cell(row, "sellType"))) {
        case 1:
            // With sellNum 10 and 4 expansions bought, 6 are left.
            left = cell(row, "sellNum") - other(otherDBMsgID.bagBuyBum);
            break;
        case 4: {
            const Value held = g_liandanMsg ? g_liandanMsg->getLianDanMsg(row.get("id")) : Value();
            left = held.isNil() ? 1 : 0;
            break;
        }
        default:
            left = cell(row, "sellNum2") - getShopTbMsg(Value(rowId)).get("buyNums").toNumber().value_or(0);
    }
    return std::max(left, 0.0);
}

const std::vector<ShopListEntry>& ShopMsg::getShopListMsg() {
    if (built_) return list_;
    // Set before anything is read, so whatever this first pass yields, even an empty list, is what
    // later calls return.
    built_ = true;
    const double level = roleLevel();
    int64_t tier = 0;
    // The last open row wins: if rows 4, 5 and 6 open at levels 1, 20 and 40, level 25 gives tier
    // 5. With none open the tier stays 0 and no tier row is listed.
    for (int64_t k = kFirstTier; k <= kLastTier; ++k) {
        const Value row = getCfgMsg(Value("shop_D"), Value(k));
        if (row.isTable() && cell(row, "openLev") <= level) tier = k;
    }
    // Keys must run without a gap, since the first missing row ends the list. Positions differ
    // from keys after the tiers: with tier 5 listed, key 10 stands at position 5.
    for (int64_t k = 1;; ++k) {
        const Value row = getCfgMsg(Value("shop_D"), Value(k));
        if (!row.isTable()) break;
        if (k >= kFirstTier && k <= kLastTier) {
            if (k == tier) list_.push_back({k, cell(row, "numbers")});
        } else if (cell(row, "sellType") == 3) {
            // The amount grows with the role level: numbers 100 and levRation 5 list 200 at level
            // 20.
            list_.push_back({k, cell(row, "numbers") + level * cell(row, "levRation")});
        } else {
            list_.push_back({k, cell(row, "numbers")});
        }
    }
    return list_;
}

const ShopListEntry* ShopMsg::getShopListMsgByID(int64_t index) {
    const auto& list = getShopListMsg();
    if (index < 1 || index > static_cast<int64_t>(list.size())) return nullptr;
    // The pointer stays valid for the store's life because the list is not changed after it is
    // built.
    return &list[static_cast<size_t>(index - 1)];
}

double ShopMsg::price(int64_t rowId) const {
    const Value row = getCfgMsg(Value("shop_D"), Value(rowId));
    const double base = cell(row, "sellValue");
    if (rowId == kExpansionRow)
        return base + other(otherDBMsgID.bagBuyBum) * static_cast<double>(tbGameConst.BagBuyZs);
    if (cell(row, "sellType") == 4) return base;
    double vip = 0;
    // Higher VIP levels also use row 9, so the percentage does not grow beyond that level.
    if (vipLevelOf(g_baseMsg ? g_baseMsg->getResOfVipJifen() : 0).level >= kVipDiscountLevel)
        vip = cell(getCfgMsg(Value("VIPLev_D"), Value(kVipDiscountLevel)), "value1");
    const double week = getWeekNum2() == kTuesday ? kTuesdayDiscount : 0;
    // The two percentages are added, not applied in turn: 200 with 20 for VIP and 30 for Tuesday
    // costs 100.
    return base * (1 - vip / 100 - week / 100);
}
