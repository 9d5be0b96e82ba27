/*
 * Keeps the island spots and the defence log in tables by id, and derives the screen's views from
 * them: pages of spot ids and a sorted list of log entries. Neither view follows its table by
 * itself, so sortDuInfo has to run after the spots change and mathSortTbOldDaoyuMsg after the log
 * does. Held time and yield are computed on request from the server clock, the account store and
 * the VIP and sect bonuses, and both are limited by getMAxTime.
 */
#include "app/gData/tbMsg/daoyuMsg.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/control/baseConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "public/define/define.h"

std::unique_ptr<daoyuMsg> g_daoyuMsg;

namespace {

int64_t idOf(const Value& v) { return svNumber(v, SvKind::Id, "daoyuInfo.id").value_or(0); }

std::string whole(double x) { return std::to_string(static_cast<long long>(std::floor(x))); }

double counter(int64_t id) { return ports::g_taskConTrol.getTaskFinishNum(id).value_or(0); }

bool holderOf(const Value& spot) { return spot.get("tbUserMsg").get("id").isNumber(); }

}  // namespace

// Spots 37 and 137 both give kind 3.
int64_t daoyuKind(int64_t spotId) { return (spotId / 10) % 10; }

int64_t daoyuOwnSpot() {
    const Value v = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.daoyukey)) : Value();
    return svNumber(v, SvKind::Id, "daoyukey").value_or(0);
}

// Only a number of 0 or more replaces the id; with anything else the one held so far stays.
void daoyuMsg::setlingyuCfgID(const Value& id) {
    if (auto d = svNumber(id, SvKind::Code, "lingyuCfgID", -1); d && *d >= 0) lingyuCfgID_ = *d;
}

void daoyuMsg::setTbDaoyuMsg(const Value& record) {
    if (record.isTable()) spots_.setRecord(record);
}

// Every spot but the player's own goes to the page of its place in the walk, eight to a
// page (the fifth takes all beyond the thirty-second and is never shown). A spot marked as
// the player's that is not the own spot shows as free. Pages 1-4 are sorted: marked first,
// then by id.
void daoyuMsg::sortDuInfo() {
    for (auto& p : pages_) p.clear();
    const int64_t own = daoyuOwnSpot();
    int64_t c = 1;
    spots_.get().tbl()->forEach([&](const Value&, const Value& spot) {
        if (!spot.isTable()) return;
        const int64_t id = idOf(spot.get("id"));
        if (id == own) return;
        // The position counts from 1 and the division rounds up: spots 1 to 8 give page 1, the
        // ninth gives (9 + 7) / 8 = 2, and the limit sends the fortieth and all later ones to page
        // 5.
        const int64_t page = std::min<int64_t>((c + kPerPage - 1) / kPerPage, kPages);
        pages_[static_cast<size_t>(page - 1)].push_back(id);
        ++c;
        if (spot.get("isMy").asInt(0) == 1) {
            spot.set("isMy", Value(0));
            spot.set("tbUserMsg", Value::table());
        }
    });
    for (int k = 0; k < kPages - 1; ++k) {
        std::stable_sort(pages_[k].begin(), pages_[k].end(), [this](int64_t a, int64_t b) {
            const int64_t ma = spots_.get(Value(a)).get("isMy").asInt(0);
            const int64_t mb = spots_.get(Value(b)).get("isMy").asInt(0);
            if (ma != mb) return ma > mb;
            return a < b;
        });
    }
}

// A kind out of range gets a reference to a static empty list, so the result can be used without a
// check. The pages are refilled in place, so a reference that is kept sees the next rebuild.
const std::vector<int64_t>& daoyuMsg::getDyInfoByIndex(int64_t kind) const {
    static const std::vector<int64_t> none;
    if (kind < 1 || kind > kPages) return none;
    return pages_[static_cast<size_t>(kind - 1)];
}

// Slot 1 is reserved for the player's own spot and is nil on the tabs of other kinds. Slots 2 to 9
// read page entries 0 to 7: on a page of three spots, slot 4 shows the last one and slot 5 gives
// nil.
Value daoyuMsg::getDyInfoByIndex(int64_t kind, int64_t slot) const {
    if (slot == 1) {
        const int64_t own = daoyuOwnSpot();
        if (own > 0 && daoyuKind(own) == kind) return spots_.get(Value(own));
        return Value();
    }
    const auto& page = getDyInfoByIndex(kind);
    if (slot < 2 || static_cast<size_t>(slot - 1) > page.size()) return Value();
    return spots_.get(Value(page[static_cast<size_t>(slot - 2)]));
}

void daoyuMsg::setTbDaoyuBatMsg(const Value& map) {
    log_.setAll(map, true);
    sorted_.clear();
}

// Counting the new entries also removes their flags, so a second call right after the first
// returns 0 new ones. The pointer leads to the member list, which the next build or
// setTbDaoyuBatMsg empties.
std::pair<const std::vector<Value>*, int64_t> daoyuMsg::mathSortTbOldDaoyuMsg() {
    // Built afresh from the log, so that a second build never lists an entry twice.
    sorted_.clear();
    int64_t fresh = 0;
    log_.get().tbl()->forEach([&](const Value&, const Value& e) {
        if (!e.isTable()) return;
        sorted_.push_back(e);
        if (e.get("isNew").asInt(0) == 1) {
            ++fresh;
            e.set("isNew", Value());
        }
    });
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Value& a, const Value& b) {
        // An entry without a readable time counts as time 0 and so sinks to the end.
        const int64_t ta = svNumber(a.get("nTime"), SvKind::Time, "daoyuOldInfo.nTime").value_or(0);
        const int64_t tb = svNumber(b.get("nTime"), SvKind::Time, "daoyuOldInfo.nTime").value_or(0);
        if (ta != tb) return ta > tb;
        return idOf(a.get("id")) > idOf(b.get("id"));
    });
    return {&sorted_, fresh};
}

Value daoyuMsg::getSortDaoyuBatMsg(int64_t position) const {
    if (position < 1 || static_cast<size_t>(position) > sorted_.size()) return Value();
    return sorted_[static_cast<size_t>(position - 1)];
}

// A VIP value of 2 and a sect value of 1 give 3 + 2 + 1 hours, 21,600 seconds. A missing
// controller or sect store adds nothing.
double daoyuMsg::getMAxTime() const {
    const double vip = g_baseConTrol ? g_baseConTrol->isOpenVipLev(8).first.asNumber(0) : 0;
    const double sect = g_shimenMsg ? g_shimenMsg->getSmSkillValue(14) : 0;
    return 3 * 3600 + 3600 * vip + 3600 * sect;
}

double daoyuMsg::mathZLTime(const Value& spotId) const {
    const double now = g_getCursvTime();
    const Value start = spots_.get(spotId).get("startTime");
    const double from =
        static_cast<double>(svNumber(start, SvKind::Time, "daoyuInfo.startTime", static_cast<int64_t>(now))
                                .value_or(static_cast<int64_t>(now)));
    // A start later than the server clock gives 0 and not a negative time; with a cap of 3 hours,
    // a spot held for 5 hours gives 10,800.
    return std::clamp(now - from, 0.0, getMAxTime());
}

// Each entry packs the user id and a result digit into one number: 123451 means user 12345 with
// result 1. The first match counts, and later entries are skipped because the walk itself runs on
// to the end.
std::optional<int64_t> daoyuMsg::isBat(int64_t userId) const {
    const Value list = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.fudiBatPlayer)) : Value();
    if (!list.isTable()) return std::nullopt;
    std::optional<int64_t> found;
    list.tbl()->forEach([&](const Value&, const Value& v) {
        if (found) return;
        const auto e = svNumber(v, SvKind::Id, "fudiBatPlayer", -1);
        if (!e || *e < 0) return;
        if (*e / 10 == userId) found = *e % 10;
    });
    return found;
}

std::string daoyuMsg::daoyuDrop(const Value& spotId, double held, int64_t kind) const {
    // A spot id takes precedence over the kind passed in.
    if (!spotId.isNil()) kind = daoyuKind(idOf(spotId));
    const double t = std::clamp(held, 0.0, getMAxTime());
    switch (kind) {
        case 1: {
            const Value maxMap = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.maxMap)) : Value();
            // An hour gives floor(3600 / 72) = 50 times the coins of the player's highest map, or
            // of map 1 when none is stored.
            const double coins = std::floor(t / 72) * getEnemtAchi(maxMap.isNil() ? Value(1) : maxMap);
            std::string text = "金币" + whole(coins) + "|";
            double p = std::floor(t / 180);
            const double used = counter(g_TaskStatisticsType.Daily_DaoyuReward);
            const double cap = tbGameConst.fudiYuanbao;
            if (used >= cap) return text + "元宝上限";
            // An hour gives 20, cut to what the day's cap still allows: with 15 left the text ends
            // in 15/0, the yield and what would then remain.
            const double left = cap - used;
            if (p > left) p = left;
            return text + "元宝" + whole(p) + "/" + whole(left - p);
        }
        case 2: return "材料" + whole(std::floor(t / 36) * 20);
        case 3: {
            // At level 35 an hour gives 360 * (3 + 1) = 1,440 stones and 10 pieces of equipment.
            // Without the controller the level counts as 1, which makes the factor 1.
            const double level = g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1;
            return "太初补天石" + whole(std::floor(t / 10) * (std::floor(level / 10) + 1)) + "|装备" +
                   whole(std::floor(t / 360));
        }
        case 4: return "宝石|生命原石" + whole(std::floor(t / 720));
        default: return {};
    }
}

std::pair<int64_t, int64_t> daoyuMsg::MathqiangduoNUm() const {
    const int64_t max = tbGameConst.fudiQDMax;
    return {max - static_cast<int64_t>(counter(g_TaskStatisticsType.Daily_FudiNums)), max};
}

double daoyuMsg::deviceNow() const {
    return deviceClock ? deviceClock() : static_cast<double>(std::time(nullptr));
}

double daoyuMsg::getEnemtAchi(const Value& mapId) const {
    return getCfgMsg("map_D", mapId).get("boosMoney").asNumber(0);
}
