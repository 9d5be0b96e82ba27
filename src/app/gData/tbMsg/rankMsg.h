// The ranking store g_rankMsg: the ranking board's entries by place, the player's own
// place, and the cache of other players' records (tbUserMsg) by user id, which the
// ranking, detail, arena and island answers fill. Records are replaced or merged, never
// removed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/gData/tbMsg/idTable.h"
#include "platform/value/Value.h"

class rankMsg {
  public:
    // A ranking entry (`id` the place, `value` the user id) under its place.
    void setRankMsg(const Value& entry) { rank_.setRecord(entry); }
    Value getRankMsg(const Value& place = Value()) const { return rank_.get(place); }
    // Stores a player's record under its `id`; with merge, writes its fields into the
    // cached record (storing it whole when none is cached).
    void setTbUserMsg(const Value& record, bool merge = false);
    // The cached record of a user, nil when not cached; without an id the whole cache.
    Value getTbUserMsg(const Value& userId = Value()) const { return users_.get(userId); }
    void setAllTbUserMsg(const Value& table) { users_.setAll(table, true); }
    void setAllRankMsg(const Value& table) { rank_.setAll(table, true); }
    // A cached hero's RoleAttInfo entry (an empty table when absent) or its field under the
    // key; nil when the user is not cached.
    Value getRoleAttInfo(const Value& userId, const Value& heroId, const Value& key = Value()) const;
    // The refresh throttle of the ranking board: false (and ranking requests 1 and 3 sent)
    // before the first send, 600 s after the last one or while no own rank is known; true
    // while the cache is recent.
    bool getSendTime();
    // The device clock in whole seconds and the ranking request of an operation
    // (request_rankInfo of g_svSendMsgControl); replaceable for tests.
    std::function<int64_t()> deviceClock;
    std::function<void(int64_t nType)> sendRanking;
    void setMyRank(const Value& place) { myRank_ = place; }
    Value getMyRank() const { return myRank_; }
    // A cached player's equipment record by instance id; nil when absent.
    Value getTbUserMsgEuq(const Value& userId, const Value& equId) const;
    // The entry of a cached player's heroInfo list whose `id` is the hero; nil when none.
    Value getRoleInfo(const Value& userId, const Value& heroId) const;

  private:
    IdTable rank_, users_;
    Value myRank_;
    int64_t sendTime_ = 0;
};

extern std::unique_ptr<rankMsg> g_rankMsg;
