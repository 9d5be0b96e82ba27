// The equipment store g_zbMsg: every equipment item the player owns (equInfo records keyed
// by instance id, worn or in the bag), another player's cached items, and the four sort
// orders of the bag, the hero screen and the item picker.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/value/Value.h"

class zbMsg {
  public:
    // With a player id: that player's cached item. With an instance id: the own record or
    // nil. With neither: the whole table.
    Value getEuqTbMsg(const Value& id = Value(), const Value& playerId = Value()) const;
    void setEuqTbMsg(const Value& record);
    // Stores the record under the id; without a record the item is removed.
    void setEuqTbMsgByID(const Value& id, const Value& record = Value());
    // Replaces the table (nothing for none) and adds every item not worn to the bag list.
    void setEuqTbMsgAll(const Value& map);

    // Sort the ids in place by that order (a wanted slot first when given) and return them.
    std::vector<int64_t>& sortEuqMsg1(std::vector<int64_t>& ids,
                                      std::optional<int64_t> slot = std::nullopt) const;
    std::vector<int64_t>& sortEuqMsg2(std::vector<int64_t>& ids,
                                      std::optional<int64_t> slot = std::nullopt) const;
    std::vector<int64_t>& sortEuqMsg3(std::vector<int64_t>& ids,
                                      std::optional<int64_t> slot = std::nullopt) const;
    std::vector<int64_t>& sortEuqMsg4(std::vector<int64_t>& ids,
                                      std::optional<int64_t> slot = std::nullopt) const;

    // Comparison steps: -1 the first record comes first, 1 the second, 0 undecided.
    static int sortEuqMsgNew(const Value& a, const Value& b);
    static int sortEuqMsgYanse(const Value& a, const Value& b);
    static int sortEuqMsgLev(const Value& a, const Value& b);
    static int sortEuqMsgPinjie(const Value& a, const Value& b);
    static int sortEuqMsgkong(const Value& a, const Value& b);
    // Slots of the two items against the wanted slot; and the lower slot first.
    static int sortEuqMsgBuwei(int64_t slotA, int64_t slotB, int64_t wanted);
    static int sortEuqMsgBuwei2(int64_t slotA, int64_t slotB);

  private:
    std::vector<int64_t>& sortBy(std::vector<int64_t>& ids, std::optional<int64_t> slot,
                                 int order) const;
    Value table_ = Value::table();
};

extern std::unique_ptr<zbMsg> g_zbMsg;
