// The crafting store g_liandanMsg: the player's alchemy and forging recipe records as the
// server sends them, the rules the furnace, forging and the recipe book compute with
// (unlock, proficiency, success rate, yield odds, refining time, forging costs), and the
// selection list that the item picker fills for forging and the sect tasks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/gData/tbMsg/idTable.h"
#include "platform/value/Value.h"

// Recipe ids below this are alchemy recipes (daoyao_D), the others forging (hecheng_D).
inline constexpr int64_t kForgingRecipeFirst = 20000;
// The item whose count follows the equipment level for recipes of needClType 1.
inline constexpr int64_t kQihunItem = 12000002;

// The three materials of one forging: item ids and counts.
struct ForgingCost {
    std::array<int64_t, 3> ids{};
    std::array<double, 3> counts{};
};

class liandanMsg {
  public:
    // The record of a recipe (nil when none); with a nil id the whole map.
    Value getLianDanMsg(const Value& id = Value()) const { return records_.get(id); }
    void setLianDanMsg(const Value& id, const Value& record) { records_.setById(id, record); }
    // Replaces the map; a missing map empties it.
    void setLianDanMsgAll(const Value& map) { records_.setAll(map, true); }

    // The recipe's configuration row: daoyao_D below 20000, else hecheng_D.
    static Value getTbMsg(int64_t id);
    // Unlocked by the server's record (status 1 or more) or by the role level reaching a
    // non-negative openLev.
    bool isJIhuo(int64_t id) const;
    // (sldValue of the row, doNums of the record or 0); not capped.
    std::pair<double, double> getShuLD(int64_t id) const;
    // (100, succesInit + doNums x succesInitAdd, at most 100).
    std::pair<double, double> getRation(int64_t id) const;
    // Five (count, odds in percent) pairs, ascending by count; odds floored one by one.
    std::vector<std::pair<double, double>> getNumRation(int64_t id) const;
    // Refining time in whole seconds under proficiency and talent 7.
    double getLianDanTime(int64_t id) const;

    // Whether forging materials are free for the equipment piece (level 10 or less with
    // the first welfare pack bought).
    bool mathZbLQCL(const Value& equId) const;
    // The materials of one forging for the piece (default: the first selected entry), or
    // with maxLev for the highest-level selected piece; nothing when no level results.
    std::optional<ForgingCost> getLQCailiao(int64_t recipe, const Value& equId = Value(),
                                            bool maxLev = false) const;
    // The hechengCailiao_D row giving the count of item 12000002: the last step whose lev
    // is the level or less.
    Value mathCostQhun(const Value& equId, int64_t recipe) const;

    // ---- the selection list ----
    // 1 when the id is in the list, else 0.
    int getSelectID(int64_t id) const;
    // The list itself, in pick order.
    const std::vector<int64_t>& getSelectID() const { return selectID_; }
    // Removes the id when listed, else appends it.
    void setSelectID(int64_t id);
    void cleanSelectID() { selectID_.clear(); }
    size_t getSelectIDNums() const { return selectID_.size(); }
    // Entry n (1-based), nothing when absent.
    std::optional<int64_t> getSelectIDFirst(size_t n = 1) const;
    // (highest zbLev among the selected entries that are equipment, that entry); on equal
    // levels the later entry; (0, 0) when none is equipment.
    std::pair<double, int64_t> getSelectIDMaxLev() const;

    // Set by the furnace or forging when it sends the full fetch, so only the first of
    // them in a run sends it.
    bool init = false;

  private:
    IdTable records_;
    std::vector<int64_t> selectID_;
};

extern std::unique_ptr<liandanMsg> g_liandanMsg;

// The number of a field, def when absent.
double craftNum(const Value& v, double def = 0);
