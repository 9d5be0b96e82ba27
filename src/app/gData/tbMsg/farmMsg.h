// The herb farm store g_farmMsg: the plots as the server sends them (keyed by plot number),
// the number of plots open to the player and the herbs' growth times.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/gData/tbMsg/idTable.h"
#include "platform/value/Value.h"

class farmMsg {
  public:
    // The plot's record (nil when absent); without a plot the whole map.
    Value getfarmMsg(const Value& plot = Value()) const { return plots_.get(plot); }
    void setfarmMsg(const Value& record) {
        if (record.isTable()) plots_.setRecord(record);
    }
    // Replaces every plot; no map empties the farm.
    void setAllfarmMsg(const Value& map) { plots_.setAll(map, true); }

    // Plots open to the player: the first five and those bought since.
    int64_t getfarmNumsMsg() const;
    // The lowest open plot with nothing growing, nothing when every open plot grows a herb.
    std::optional<int64_t> getFreeIndex() const;

  private:
    IdTable plots_;
};

// Plots the farm shows.
int64_t farmPlotCount();
// The herb's growth time in seconds on the local weekday of the moment (absent: the server
// clock): halved on Wednesdays, whatever the day it was planted.
double farmGrowTime(const Value& herbId, std::optional<double> now = std::nullopt);
// Seconds the plot's herb still needs (negative once ripe); its planting time counts as now
// when absent.
double farmTimeLeft(const Value& plot, std::optional<double> now = std::nullopt);

extern std::unique_ptr<farmMsg> g_farmMsg;
