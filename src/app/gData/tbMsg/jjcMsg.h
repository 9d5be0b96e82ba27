// The arena store g_jjcMsg: the season's world record, the player's own arena record, the
// opponents shown in each camp, the arena shop's stock, the ranking list, the log of
// challenges against the player with its sorted view and point sums, the class-change ban
// chosen, and the context of the challenge under way. Other players' records go to the
// shared cache of g_rankMsg. Every arena answer ("response_jjcInfo") writes it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/gData/tbMsg/idTable.h"
#include "platform/value/Value.h"

class jjcMsg {
  public:
    jjcMsg();

    // ---- the world record (jjcInfo) ----
    void setjjcMsg(const Value& record);
    // "tbUserMsg" merges its records into the cache and stores nothing.
    void setjjcMsgOne(const Value& key, const Value& value);
    const Value& getjjcMsg() const { return world_; }

    // ---- the player's record (myJJCInfo) ----
    // "tbUserMsg" also merges into the cache; "oldBatInfo" also rebuilds the sorted log and
    // the point sums.
    void setMyjjcMsgOne(const Value& key, const Value& value);
    const Value& getMyjjcMsg() const { return mine_; }

    // ---- other players ----
    void setUserMsg(const Value& records);
    Value getUserMsg(const Value& userId) const;

    // ---- shown opponents: places 1..6 of camp 1 or 2, 0 for an empty place ----
    void mathShowPlayerID();
    const std::array<int64_t, 6>& getShowPlayerID(int camp) const;

    void setAlltbRank(const Value& list) { rank_ = list.isTable() ? list : Value::table(); }
    const Value& gettbRank() const { return rank_; }

    // The player's tier 1 to 3 by role level (up to 50, up to 85, above).
    int getMyJJCLev() const;
    static int tierOfLevel(double roleLevel);
    // The result of today's fight against the player (0 lost, 1 won), nothing without one.
    std::optional<int64_t> isStackPlayer(const Value& userId) const;
    // Attacks on the player today, and whether they reached 3 (the champion's sparring test).
    int64_t attackNums(const Value& userId) const;
    bool isQiecuo(const Value& userId) const { return attackNums(userId) >= 3; }

    // The ban (3 to 9: class-change kind ban - 2); noType also shows "禁用" and the kind.
    void noType(int64_t ban);
    std::optional<int64_t> getNoType() const { return ban_; }

    // ---- shop stock (jjcShop_D rows) ----
    void setShopTbMsg(const Value& record) { shop_.setRecord(record); }
    Value getShopTbMsg(const Value& key = Value()) const { return shop_.get(key); }
    // Purchases left: sellNum2 minus buyNums, 0 once reached.
    int64_t isHaveNums(int64_t key) const;

    // ---- the challenge log ----
    // One entry of the sorted log (1-based), or nothing; the whole sorted log.
    Value getSortDaoyuBatMsg(size_t position) const;
    const std::vector<Value>& sortedLog() const { return sorted_; }
    // Points won (entry 1, sum of the positive myIsJL) and lost (entry 2, negative).
    std::pair<double, double> addJfOldBat{0, 0};
    // Whether a log row may ask for the records of its entry: once per entry id until the
    // arena screen opens again (forgetLogAsks), however often the log arrives meanwhile.
    bool askForLogEntry(int64_t entryId);
    void forgetLogAsks() { asked_.clear(); }

    // Attempts left today (may be 0 or below) and the daily maximum.
    std::pair<int64_t, int64_t> MathqiangduoNUm() const;

    // ---- the challenge under way ----
    std::optional<int64_t> jjcPlayerZyin;
    bool isQcuo = false;
    bool init = false;
    bool rankSend = false;

  private:
    Value world_, mine_, rank_;
    IdTable shop_;
    std::array<std::array<int64_t, 6>, 2> shown_{};
    std::vector<Value> sorted_;
    std::set<int64_t> asked_;
    std::optional<int64_t> ban_;
};

extern std::unique_ptr<jjcMsg> g_jjcMsg;
