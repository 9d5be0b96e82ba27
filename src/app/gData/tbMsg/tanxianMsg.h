// The expedition store g_tanxianMsg: the board's notices as the server sends them (keyed by
// their place 1..3) and the heroes the player has picked for the notice shown.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/gData/tbMsg/idTable.h"
#include "platform/value/Value.h"

class tanxianMsg {
  public:
    // One notice by id, or the whole board without one.
    Value getTanxianInfo(const Value& id = Value()) const { return notices_.get(id); }
    void setTanxianInfo(const Value& record) {
        if (record.isTable()) notices_.setRecord(record);
    }

    // Whether the hero fits the notice's kind of heroes; false without such a notice.
    bool isRightHero(const Value& noticeId, int64_t heroId) const;

    // The n-th picked hero (from 1), nil when fewer are picked.
    Value getTbSelectHeroMsgByIndex(size_t n) const;
    // With a hero: that id when picked, else nil.
    Value getTbSelectHeroMsg(int64_t heroId) const;
    const std::vector<int64_t>& getTbSelectHeroMsg() const { return picks_; }
    // add: append the hero; otherwise remove its first occurrence.
    void setTbSelectHeroMsg(int64_t heroId, bool add);
    void cleanSelectHeroMsg() { picks_.clear(); }

  private:
    IdTable notices_;
    std::vector<int64_t> picks_;
};

// A hero's stamina: absent counts as full (100).
double heroStamina(int64_t heroId);

extern std::unique_ptr<tanxianMsg> g_tanxianMsg;
