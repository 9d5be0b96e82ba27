// The dungeon-run store g_fubenMsg: the current run record `tbfubenInfo` as the dungeon
// answers leave it (per-hero health in `tbBatHeroInfo`, the chosen tower buff), and the
// drop list of the last answer. What the battle reads of it; the world map adds the rest.
#pragma once

#include <memory>
#include <optional>

#include "platform/value/Value.h"

class fubenMsg {
  public:
    // The live run record; an empty record before the first dungeon answer.
    Value getfubenTbMsg() const { return run_; }
    void setfubenTbMsg(const Value& record) { run_ = record.isTable() ? record : Value::table(); }
    // Writes every key of an answer's tbfubenInfo into the run record.
    void mergefubenTbMsg(const Value& tbfubenInfo);
    // The hero's entry of tbBatHeroInfo, or an empty entry (never nil).
    Value getfubenTbMsgHero(const Value& heroId) const;
    // Whether the run's chosen tower buff (curXmTa) is that id and, with a slot, was chosen
    // for that slot (curXmTaIndex).
    bool isOpenXMTa(int buffId, std::optional<int> slot = std::nullopt) const;
    Value getfubenDropTbMsg() const { return drops_; }
    // Nil empties it.
    void setfubenDropTbMsg(const Value& drops) { drops_ = drops; }

  private:
    Value run_ = Value::table();
    Value drops_;
};

extern std::unique_ptr<fubenMsg> g_fubenMsg;
