// The exploration field's store g_fubenMsgPK: the cards of the other players on the field
// (by user id) and the raid log, both filled only from the answer response_fubenPk.
//
// The values the field window uses as controller pages are checked here: a log entry's
// `result` (0 repelled, 1 raider won) and `status` (0 unclaimed, 1 claimed) outside 0-1
// are stored as 1, the page without a claim button.
#pragma once

#include <deque>
#include <functional>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/serverContorl/responseTag.h"
#include "platform/value/Value.h"

class fubenMsgPK {
  public:
    // One card, or the whole map without a user id.
    Value getfubenTbMsg(const Value& userId = {}) const;
    void setfubenTbMsg(const Value& cards);
    // One log entry (position 1..n), or the whole log without a position.
    Value getTbfubenBatMsg(std::optional<int64_t> pos = std::nullopt) const;
    void setTbfubenBatMsg(const Value& entries);
    // Empties the log; with entries, copies them in sorted by batTime, then id, both
    // decreasing.
    void sortBatMSgList(const Value& entries);
    // Entries with result 0 and status 0 (the badge of the log).
    int64_t unclaimedCount() const;

    // A claim sent (nType 2 of request_fubenPk for the entry id). The field's polls share
    // the request's answer tag and run while a claim waits, so the claim is not left as
    // the tag's callback: the store keeps the claims sent, in order, and each nType 2
    // answer settles the oldest one. It marks that entry claimed (and calls `claimed`)
    // when its status is 0 or more; a refusal settles it without a mark. Answers of
    // other operations leave the claims waiting.
    void claimSent(int64_t entryId, std::function<void(int64_t)> claimed = {});
    // Settles the oldest waiting claim with an nType 2 answer; true when it marked one.
    bool settleClaim(const Value& answer);
    // Claims sent and not yet answered.
    size_t waitingClaims() const { return claims_.size(); }

  private:
    Value cards_ = Value::table();
    std::vector<Value> log_;
    struct Claim {
        int64_t entryId;
        std::function<void(int64_t)> claimed;
    };
    std::deque<Claim> claims_;
};

extern std::unique_ptr<fubenMsgPK> g_fubenMsgPK;

// The feature entry (store and answer), run by the store's module.
void registerFubenPkStore();
// The answer of request_fubenPk.
void response_fubenPk(const Value& r);
