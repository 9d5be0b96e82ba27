// The island store g_daoyuMsg: the spots as the island answers carry them (keyed by spot
// id), the display pages of the island screen, the domain of the day, the defence log with
// its sorted view and the log request's throttle. It computes only what the screen shows:
// the occupation cap, the held time and an estimate of the yield so far.
//
// A spot id's tens digit is its island kind 1-4 (`daoyuKind`). Times are the server clock's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/gData/tbMsg/idTable.h"
#include "platform/value/Value.h"

// The island kind of a spot id: floor(id / 10) mod 10.
int64_t daoyuKind(int64_t spotId);

class daoyuMsg {
  public:
    static constexpr int kPages = 5;
    static constexpr int kPerPage = 8;

    int64_t getlingyuCfgID() const { return lingyuCfgID_; }
    void setlingyuCfgID(const Value& id);

    // One spot record (nil when absent), or without an id the whole table.
    Value getTbDaoyuMsg(const Value& id = Value()) const { return spots_.get(id); }
    void setTbDaoyuMsg(const Value& record);
    // Replaces the spot table; no map empties it.
    void setTbDaoyuMsgAll(const Value& map) { spots_.setAll(map, true); }

    // Rebuilds the display pages from the spot table (see the implementation).
    void sortDuInfo();
    // The spot record shown at slot 1-9 of the tab of a kind, or nil.
    Value getDyInfoByIndex(int64_t kind, int64_t slot) const;
    // The page list of a kind (spot ids); empty for a kind without a page.
    const std::vector<int64_t>& getDyInfoByIndex(int64_t kind) const;

    // The defence log, keyed by entry id.
    Value getTbDaoyuBatMsg() const { return log_.get(); }
    // Replaces the log (no map empties it) and empties the sorted view.
    void setTbDaoyuBatMsg(const Value& map);
    // Stores one entry under its id; the sorted view is not touched.
    void setTbDaoyuBatMsgOne(const Value& entry) {
        if (entry.isTable()) log_.setRecord(entry);
    }
    // Builds the sorted view from the whole log (newest first, ties by higher id) and
    // returns it with the number of entries that were new, whose flags it removes.
    std::pair<const std::vector<Value>*, int64_t> mathSortTbOldDaoyuMsg();
    // Entry n (1-based) of the sorted view, nil past its end.
    Value getSortDaoyuBatMsg(int64_t position) const;
    const std::vector<Value>& getSortDaoyuBatMsg() const { return sorted_; }

    // The occupation cap in seconds: 3 h plus whole hours of VIP privilege 8 and sect skill 14.
    double getMAxTime() const;
    // Seconds the spot has been held by the server clock, 0..cap; its start counts as now
    // when absent.
    double mathZLTime(const Value& spotId) const;
    // Today's raid result digit against the user (0 lost, other won), nothing when not
    // fought today.
    std::optional<int64_t> isBat(int64_t userId) const;
    // The yield estimate text of a spot (its kind from the id) or of a kind, for the held
    // seconds (clamped to 0..cap); empty for a kind without estimate.
    std::string daoyuDrop(const Value& spotId, double held, int64_t kind = 0) const;
    // (Raid attempts left today, daily attempts); the first may be 0 or below.
    std::pair<int64_t, int64_t> MathqiangduoNUm() const;
    // Coins per boss kill of a map (boosMoney of map_D), 0 without the row.
    double getEnemtAchi(const Value& mapId) const;

    // Device time in seconds at which the island screen last asked for the log; kept here
    // so that it outlives the screen.
    std::optional<double> sendMyMsgTime;
    // The device clock in seconds (replaceable for tests).
    std::function<double()> deviceClock;
    double deviceNow() const;

  private:
    int64_t lingyuCfgID_ = 0;
    IdTable spots_;
    IdTable log_;
    std::array<std::vector<int64_t>, kPages> pages_{};
    std::vector<Value> sorted_;
};

// The player's own spot id (other value daoyukey), 0 when none.
int64_t daoyuOwnSpot();

extern std::unique_ptr<daoyuMsg> g_daoyuMsg;
