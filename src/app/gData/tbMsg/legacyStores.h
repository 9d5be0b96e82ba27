// Stores the older popups read that the running game keeps nowhere: the treasure
// explorations, the heroes' exploration stamina, the current activity, the supply-quest
// slots, the supply picker's equipment view and the main quest. Nothing installs them in
// the program, so each popup reads nothing (an absent record) there; a feature that comes
// to own one of them installs its store behind the interface.
//
// The supply picker's goods and inscriptions are the bag's (`g_goodsMsg` reads g_bagMsg).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/value/Value.h"

// Treasure records by treasure id: `nStarTime`, `needTIme`, `needTiliValue`, `heroID`,
// `mapID`, `levPJ`, `addlevPJ`, `dropEqu`, `dropGoods`, `dropGoods2`.
class baozangSource {
  public:
    virtual ~baozangSource() = default;
    // The record of the id; without an id every record by treasure id.
    virtual Value getbaozangMsg(const Value& id = Value()) const = 0;
};
extern std::unique_ptr<baozangSource> g_baozangMsg;

// A hero's exploration values: `bzTli` (stamina 0..100) and `bJihuo` (owned when above 0).
class exploreHeroSource {
  public:
    virtual ~exploreHeroSource() = default;
    virtual Value getHeroMsg(int64_t heroId) const = 0;
};
extern std::unique_ptr<exploreHeroSource> g_exploreHeroMsg;

// The current activity record (`hdCfgID`) and the main hub's activity flag `hdStatu`.
class activitySource {
  public:
    virtual ~activitySource() = default;
    virtual Value getTbHDMsg() const = 0;
    virtual int64_t hubStatus() const = 0;
};
extern std::unique_ptr<activitySource> g_HDMsg;

// Supply-quest slot records (`xqID`, `wmID`) by slot index.
class junxuSource {
  public:
    virtual ~junxuSource() = default;
    virtual Value getjunxuMsg(int64_t slot) const = 0;
};
extern std::unique_ptr<junxuSource> g_junxuMsg;

// The supply picker's equipment: records (`cfgID`, `yanse`, `qhLev`, `hecID`, `tbAtt`,
// `tbAttValue`, `clock`), the bag's ids and the display order.
class equPickSource {
  public:
    virtual ~equPickSource() = default;
    virtual Value getequMsg(int64_t id) const = 0;
    virtual std::vector<int64_t> getTbBagEquMsg() const = 0;
    virtual std::vector<int64_t> sortTab(std::vector<int64_t> ids) const = 0;
};
extern std::unique_ptr<equPickSource> g_equMsg;

// The main quest: its id (nothing without one) and status 0 offered, 1 accepted, 2 done.
class mainRWSource {
  public:
    virtual ~mainRWSource() = default;
    virtual std::optional<int64_t> getMainRWMsgCfgID() const = 0;
    virtual int64_t getMainRWMsgStatus() const = 0;
};
extern std::unique_ptr<mainRWSource> g_mainRWMsg;

// Goods and inscriptions held, read from the bag.
namespace g_goodsMsg {
// The number held of a goods id, 0 when none.
int64_t getGoodsMsg(int64_t id);
// The inscriptions held: id -> record with `number`.
Value getMingWenMsg();
}  // namespace g_goodsMsg
