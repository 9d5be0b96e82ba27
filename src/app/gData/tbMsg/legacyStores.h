// Stores the older popups read that the running game keeps nowhere: the treasure
// explorations, the heroes' exploration stamina, the current activity, the supply-quest
// slots, the supply picker's equipment view and the main quest. Nothing installs them in
// the program, so each popup reads nothing (an absent record) there; a feature that comes
// to own one of them installs its store behind the interface.
//
// The supply picker's goods and inscriptions are the bag's (`g_goodsMsg` reads g_bagMsg).
#pragma once

#include <array>
#include <cstdint>
#include <map>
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

// What the older hero detail panel, the strengthen popup, the blessing popup and the spirit
// experience popup read from stores that the running game does not hold: the legacy hero
// records (equipment, saved points, runes, used skills), the legacy equipment records, the
// rune counts, the star-link, rank, battle-base, codex and quest stores, the blessing offer
// and the battle spirits. Nothing installs `g_legacyStores` in the game, so every panel
// reads the defaults below (no record, level 0, nothing open); tests install a fake.
class legacyStores {
  public:
    virtual ~legacyStores() = default;

    // Hero store: the record of a hero by config id (`euqMsg`, `tianfuMsg`, `bJihuo`,
    // `fuwen`), nil when absent; the player's level; the hero's final attributes by name.
    virtual Value getHeroMsg(int64_t) const { return {}; }
    virtual int64_t getPlayerLev() const { return 0; }
    virtual Value heroAttributes(int64_t) const { return Value::table(); }
    // The four used skills by slot (0: none); the used-skill slot of a skill; a free slot.
    virtual std::array<int64_t, 4> getHeroUseSkill(int64_t) const { return {0, 0, 0, 0}; }
    virtual std::optional<int> isHeroUseSkill(int64_t, int64_t) const { return std::nullopt; }
    virtual std::optional<int> getHeroUseSkillFreeIndex(int64_t) const { return std::nullopt; }
    // The player's quick-change equipment ids (`changeEquFlash`), 0 for none.
    virtual std::array<int64_t, 8> changeEquFlash() const { return {}; }
    // Whether the quick-change store is open besides the month card.
    virtual bool quickChangeUnlocked() const { return false; }

    // Equipment store: the record of an equipment id (`cfgID`, `qhLev`, `curLev`, `yanse`,
    // `hecID`, `equTTMsg`), nil when absent; the bag pieces that fit a slot.
    virtual Value getequMsg(int64_t) const { return {}; }
    virtual int64_t mathIsEuq(int) const { return 0; }

    // Goods store: loaded yet; rune config id to count in the bag.
    virtual bool goodsLoaded() const { return false; }
    virtual std::map<int64_t, int64_t> getMingWenMsg() const { return {}; }

    // Star-link bonus of a skill type (90005 runes, 90006 attribute points).
    virtual double xinglianBonus(int64_t) const { return 0; }
    // Rank unlock 81 (rune slots 5 and 6, more runes of one kind), at a rank level when given.
    virtual bool isOpenJunxu81(std::optional<int64_t> = std::nullopt) const { return false; }
    // Rank bonus of the equipment effects (`isOpenJunxuSkill2`(71)).
    virtual double junxuEquBonus() const { return 0; }
    // Battle-base store: the level of used-skill slot 1..4.
    virtual int64_t baseBatSkillLev(int) const { return 1; }
    // Skill codex: the collected quality of a hero skill, 0 when not collected.
    virtual int64_t tuJianQuality(int64_t) const { return 0; }
    // A skill's value at a level and codex quality.
    virtual double getSkillValue(int64_t, int64_t, int64_t) const { return 0; }
    // The main-quest store is told to test a quest.
    virtual void isFinishRW2(int64_t) {}
    // The speed conversion shown beside the speed attribute.
    virtual double mathSpeed(double speed) const { return speed; }

    // Blessing store: the `zhufu_D` key offered in slot 1..3, 0 when none.
    virtual int64_t getzhufuMsg(int) const { return 0; }

    // Spirit store: the battle spirit of slot 1..5 (`cfgID`, `star`), nil when empty, and
    // the level of an experience: (level, experience inside the level, the level's need).
    virtual Value getTbBatJLMsg(int) const { return {}; }
    struct SpiritLevel {
        int64_t level = 0;
        double inLevel = 0;
        double need = 0;
    };
    virtual SpiritLevel mathBatLev(int, double) const { return {}; }
    // The spirit screen redraws its battle spirits.
    virtual void raloadBatJL() {}
};

extern std::unique_ptr<legacyStores> g_legacyStores;

// The installed stores, or the defaults when none is installed.
legacyStores& legacy();
