// The tower trial store g_shilianMsg: the trial record shilianInfo as the server sends it
// (the current floor `ceng`, `batHero`, `startTime`), the lobby's first-open flag, the
// trial's limits and the enemy attribute preview of the current floor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/value/Value.h"

// The highest floor that can be fought, and the trial fights of a day.
inline constexpr int64_t MaxShiLianLev = 350;
inline constexpr int64_t MaxSLBatNum = 20;

class shilianMsg {
  public:
    shilianMsg();
    Value getshilianTbMsg() const { return info_; }
    // Replaces the record; a value that is not a record changes nothing. A floor that is
    // not a whole number from 1 is held as 1.
    void setshilianTbMsg(const Value& record);
    // The current floor (1 when the record has none).
    int64_t getInfoCeng();
    Value getInfoBatHero() const { return info_.get("batHero"); }
    Value getInfoStartTime() const { return info_.get("startTime"); }
    // Entries 1..12 of the current floor's wjsy_D attributes, times 1 for type 3 (the boss)
    // and 0.7 for any other type; 0 for a floor without a row. Entry 0 is unused.
    std::array<double, 13> mathEnemyAtt(int type);

    // Set by the lobby at its first open in a program run.
    bool init = false;

  private:
    Value info_;
};

extern std::unique_ptr<shilianMsg> g_shilianMsg;
