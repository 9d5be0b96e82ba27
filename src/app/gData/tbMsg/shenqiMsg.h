// The artifact store g_shenqiMsg: artifact records keyed by artifact id (hero id modulo
// 100), the levels of the eight talent slots and the bonus of a slot.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/value/Value.h"

class shenqiMsg {
  public:
    void setAllshenqi(const Value& map);
    void setshenqi(const Value& record);
    Value getshenqi(const Value& id = Value()) const;
    // Level 0..5 of slot 1..8: the artifact level fills the slots five levels at a time.
    int64_t mathTbTfLev(int64_t artifactId, int64_t slot) const;
    // The slot's bonus for the acting unit in dungeon-type battles.
    double mathTbTfValue(int64_t heroCfgId, int64_t slot, int64_t actingCfgId) const;
    // The same in a player-versus-player battle, from the fighter's artifact-level table.
    double mathTbTfValuePk(int64_t heroCfgId, int64_t slot, int64_t battleId,
                           int64_t actingCfgId) const;
    static int64_t slotLevel(double artifactLev, int64_t slot);

  private:
    Value table_ = Value::table();
};

extern std::unique_ptr<shenqiMsg> g_shenqiMsg;
