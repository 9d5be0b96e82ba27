// The dungeon-run store g_fubenMsg: the client's copy of the current run record
// `tbfubenInfo` as the dungeon answers leave it, the drop list of the last fight or sweep,
// and the cache of the class changes in force for the line-up during the run. The server
// owns the run; only the dungeon answer's handler writes the record.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "app/common/svNumber.h"
#include "platform/value/Value.h"

class fubenMsg {
  public:
    // The live record (the same table on every call, shared with the caller); an empty
    // record before the first dungeon answer.
    Value getfubenTbMsg() const { return run_; }
    // Replaces the record; anything but a table stores an empty record.
    // The record as the server sent it; a hero entry's `heroHp` that is not finite, or a
    // `status` out of a code's range, is refused (taken out: full health, no status).
    void setfubenTbMsg(const Value& record);
    // Sets one top-level field; a nested table replaces the field whole.
    void setfubenTbKey(const Value& key, const Value& value);

    // clNum[index] (materials 1..3), 0 when absent.
    int64_t getfubenTbMsgClNum(int64_t index) const;
    // Class materials the hero of a line-up slot needs: 8 under tower buff 2 on that slot,
    // else 6 under buff 9 on that slot, else 7.
    int64_t zzNeedNums(int64_t slot) const;
    // Whether the chosen tower buff (curXmTa) is that id and, with a slot, was chosen for
    // that slot (curXmTaIndex).
    bool isOpenXMTa(int64_t buffId, std::optional<int64_t> slot = std::nullopt) const;

    // The class-change cache: hero id -> {first, second} changes in force.
    void cleanHeroMsg() { heroZZ_.reset(); }
    void mathfubenTbMsgHeroZZ();
    // {[1], [2]} of a line-up hero (computed first when absent); nil outside the line-up.
    Value getfubenTbMsgHeroZZ(int64_t heroId);

    // The hero's entry of tbBatHeroInfo, or an empty table (never nil).
    Value getfubenTbMsgHero(const Value& heroId) const;
    // zzID and zzID2 of the hero entry whose `id` is the hero (0, 0 when none matches).
    std::pair<int64_t, int64_t> getHeroZhuanZhi(int64_t heroId) const;

    // A spot of mjItemInfo, or the whole list without an index; nil when absent.
    Value getfubenTbMjItemInfo(std::optional<int64_t> index = std::nullopt) const;
    // `path`, or 0 when absent.
    Value getfubenTbPath() const;
    // `renwuInfo`, or an empty table.
    Value getfubenRenwuInfo() const;
    // Values of the placeholders x, y, z of the task texts (x nil where the kind has none).
    std::array<Value, 3> getfubenRenwuInfoTbValueMsgStr() const;
    // The title row of an event (drawn once per run stamp, kept in the settings).
    int64_t getfubenTbDec(int64_t eventId) const;
    // The event's outcome row (`result`), 0 when none.
    int64_t getfubenTbSelctDec(int64_t eventId) const;
    // Draws an outcome text of an event's row into the settings (no screen calls it).
    int64_t getfubenTbSelctDecText(int64_t eventId) const;

    Value getfubenDropTbMsg() const { return drops_; }
    // Nil empties it.
    void setfubenDropTbMsg(const Value& drops) { drops_ = drops; }

  private:
    Value event(int64_t eventId) const;
    // A row id drawn from an event row's "_"-joined column, kept in the settings under
    // rowKey + event id for the run stamp kept under stampKey + event id.
    int64_t drawKept(int64_t eventId, const char* column, const char* rowKey, const char* stampKey) const;

    Value run_ = Value::table();
    Value drops_;
    std::optional<std::map<int64_t, std::array<int64_t, 2>>> heroZZ_;
};

extern std::unique_ptr<fubenMsg> g_fubenMsg;

// The store's feature entry (store and the methods other modules reach through its port).
void registerFubenStore();
