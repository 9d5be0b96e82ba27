// Talents and the lotus.
#include "app/gData/tbMsg/tianfuMsg.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/control/heroRuleLinks.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "public/define/define.h"

std::unique_ptr<tianfuMsg> g_tianfuMsg;

namespace {
double zz(int64_t row) { return num(getCfgMsg("zz_game_D", Value(row)).get("value")); }
constexpr int64_t kLotusMax = 240;
constexpr double kTreeResetCap = 1000;
}  // namespace

Value tianfuMsg::getTianfuTbMsg(const Value& id) const {
    return id.isNil() ? talents_ : talents_.get(id);
}

void tianfuMsg::setTianfuTbMsg(const Value& record) {
    if (record.isTable() && !record.get("id").isNil()) talents_.set(record.get("id"), record);
}

void tianfuMsg::setTianfuTbMsgAll(const Value& map) {
    // Anything but a table is ignored, which keeps talents_ a table as the loops over its entries
    // require.
    if (map.isTable()) talents_ = map;
}

void tianfuMsg::setQinglianTbMsg(const Value& record) {
    // The record is replaced whole, not merged, so fields absent from the new one are gone.
    if (record.isTable()) qinglian_ = record;
}

double tianfuMsg::lotusLev() const { return num(qinglian_.get("lev")); }

double tianfuMsg::getValuetianfu(int64_t talentId, int64_t level) const {
    if (level <= 0) return 0;
    // Talent 12 at level 3 reads row 12003.
    return num(getCfgMsg("tianfuLev_D", Value(talentId * 1000 + level)).get("value1"));
}

// Several tree slots may hold the same talent, so the whole tree is walked and each match adds to
// both results.
std::pair<double, int64_t> tianfuMsg::getTianfuOpenValue(int64_t talentId) const {
    double value = 0;
    int64_t levels = 0;
    for (const auto& [slot, rec] : talents_.tbl()->entries()) {
        if (num(rec.get("cfgID")) != static_cast<double>(talentId)) continue;
        // A level that svLevel does not accept counts as 0, and the slot is skipped.
        const int64_t lev = svLevel(num(rec.get("lev")), "lev").value_or(0);
        if (lev <= 0) continue;
        // Talent 19 in two slots at levels 2 and 3 gives (5, 5); for other talents the value is
        // the sum of the value1 cells, while the second result is still 5.
        value += (talentId == 19 || talentId == 26) ? static_cast<double>(lev)
                                                    : getValuetianfu(talentId, lev);
        levels += lev;
    }
    return {value, levels};
}

std::tuple<double, double, double> tianfuMsg::getTfFreeNums() const {
    // Points come in steps of five lotus levels: level 14 counts as 2 steps, so the total is row
    // 90 plus twice row 91.
    const double n = std::floor(lotusLev() / 5);
    const double total = zz(90) + zz(91) * n;
    double used = 0;
    for (const auto& [slot, rec] : talents_.tbl()->entries()) used += num(rec.get("lev"));
    return {total - used, used, total};
}

std::tuple<double, double, double> tianfuMsg::getAttFreeNums() const {
    const double n = std::floor(lotusLev() / 5);
    // Unlike the talent points there is no base amount, so the total is 0 below lotus level 5.
    const double total = zz(92) * n;
    const Value adds = qinglian_.get("attAdd");
    const double used = numAt(adds, 1) + numAt(adds, 2) + numAt(adds, 3);
    return {total - used, used, total};
}

std::tuple<double, double, double> tianfuMsg::getAttValue(int64_t slot) const {
    const double points = numAt(qinglian_.get("attAdd"), slot);
    return {points * zz(94), points * zz(95), points};
}

std::pair<double, double> tianfuMsg::getTfReloadNums() const {
    const double total = zz(96) * std::floor(lotusLev() / 5);
    const double done = g_baseMsg ? num(g_baseMsg->getOther(otherDBMsgID.reloadTreeNums)) : 0;
    return {total, total - done};
}

double tianfuMsg::getTfTreeReloadCost() const {
    const double done = g_baseMsg ? num(g_baseMsg->getOther(otherDBMsgID.reloadTreeNums)) : 0;
    // The cost rises with each reset done until the cap: if row 97 held 100, 3 resets done would
    // give 500, and 8 or more would give 1000.
    return std::min(200 + zz(97) * done, kTreeResetCap);
}

double tianfuMsg::mathReloadTfNeedZs() const {
    const double lev = lotusLev();
    if (lev <= 0) return 0;
    // The row of the current lotus level sets this cost, whereas mathNeedCose reads the row of the
    // next level.
    return num(getCfgMsg("tianfuLevRes_D", Value(lev)).get("costCoin"));
}

std::tuple<double, double, double> tianfuMsg::mathNeedCose() const {
    double lev = lotusLev();
    // At the top level this steps back by one, so the lookup below reads row 240 and not a row
    // beyond it.
    if (lev >= kLotusMax) lev = kLotusMax - 1;
    const Value row = getCfgMsg("tianfuLevRes_D", Value(lev + 1));
    // The VIP bonus is a percentage taken off the growth only: getExp 500 with a bonus of 10 needs
    // 450, and the coins stay as configured.
    const double need = num(row.get("getExp")) * (1 - ruleVipBonus(2) / 100);
    return {need, num(row.get("needCoin")), num(qinglian_.get("nExp"))};
}

bool tianfuMsg::mathQLFress() const {
    // Level 50 still qualifies, and the linked count must be above 0 as well.
    return lotusLev() <= 50 &&
           linkAchievementCount(g_TaskStatisticsType.Achivement_FLLB, 3) > 0;
}
