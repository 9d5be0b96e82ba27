// The sect store g_shimenMsg: the sect task records, and what the sect experience gives:
// the sect level, the attribute bonuses of the levels reached and the sect skills.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/value/Value.h"

class shimenMsg {
  public:
    Value getTbshimenMsg(const Value& id = Value()) const;
    void setTbshimenMsg(const Value& record);
    void setTbshimenMsgAll(const Value& map);
    bool init = false;

    // (sect level, experience beyond the level's threshold).
    std::pair<int64_t, double> mathSMLev() const;
    // Attribute id -> summed bonus of the levels reached.
    std::map<int64_t, double> getSmAddAtt() const;
    double getSmSkillValue(int64_t stageType) const;

    bool isRightGoods(const Value& rowKey, const Value& goodsId, const Value& count = Value(),
                      const Value& minGrade = Value()) const;
    bool isRightRune(const Value& rowKey, const Value& runeId, const Value& count = Value(),
                     const Value& minLevel = Value()) const;
    bool isRightEquItem(const Value& rowKey, const Value& equId) const;
    int64_t getAdsFreeNum() const;

    // How often the level table has been walked (once per change of the experience).
    int64_t levelTableWalks() const { return walks_; }

  private:
    // What one sect experience gives; computed again only when the experience changes.
    struct Derived {
        double exp = -1;
        int64_t level = 0;
        double into = 0;
        std::map<int64_t, double> addAtt;
        std::map<int64_t, double> skills;
    };
    const Derived& derived() const;
    Value tasks_ = Value::table();
    mutable Derived derived_;
    mutable bool derivedValid_ = false;
    mutable int64_t walks_ = 0;
};

extern std::unique_ptr<shimenMsg> g_shimenMsg;
