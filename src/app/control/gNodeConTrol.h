// The shared widget filler g_gNodeConTrol: fills the small UI-package components that stand
// for a hero, a line-up slot, a player, a pet, an equipment item, a goods item or a drop list
// wherever a screen shows them, the equipment detail card and the shared popups, and keeps
// the red-dot badges. Tiles only read the stores; the only requests sent are the ones the
// player's touches on a card or popup ask for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Widget.h"
#include "platform/value/Value.h"

// Counted badges (the number shown on the dot).
struct MaoPaoNumTags {
    int64_t mail = 1;
    int64_t mainRw = 2;
    int64_t tipBat = 3;
    int64_t tipJJcBat = 4;
    // The tag of a name ("mail"), nothing for an unknown name.
    std::optional<int64_t> byName(const std::string& name) const;
};
inline constexpr MaoPaoNumTags GMaoPaoNumTag{};

// Typed flags that a store or handler raises or clears.
struct MaoPaoMsgTypes {
    int64_t Daliy = 112;
    int64_t loginReward = 131;
    int64_t baozang = 133;
    std::optional<int64_t> byName(const std::string& name) const;
};
inline constexpr MaoPaoMsgTypes G_MaoPaoMsgType{};

// What a tile shows as its name, with the item's quality.
struct TileName {
    std::string name;
    Value quality;
};

// One entry of a drop or reward list.
struct DropEntry {
    Value id;         // configuration id
    Value addNumber;  // amount
    Value name;       // title in place of the item's name
    Value yanse;      // quality in place of the item's
    Value path;       // icon address in place of the item's
    Value dec;        // description for the popup
    static DropEntry fromValue(const Value& v);
};

class gNodeConTrol {
  public:
    using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
    using ComponentPtr = std::shared_ptr<pf::ui::Component>;

    gNodeConTrol();
    ~gNodeConTrol();

    // ---- hero, player and pet tiles ----
    void setHeroHeadItem(const ComponentPtr& tile, int64_t heroId, bool showJobs = false);
    void setPlayerHeroHeadItem(const ComponentPtr& tile, const Value& hero);
    void setBatHeroItem(int slot, const ComponentPtr& slotTile, bool showJobs = false);
    // The page of a name tag's job-change style; a job change not given is read from the
    // hero's run record.
    int64_t setHeroNameIndex(int64_t heroId, std::optional<int64_t> first = std::nullopt,
                             std::optional<int64_t> second = std::nullopt) const;
    void setPlayerHeadItem(const ComponentPtr& widget, const Value& avatarId, const Value& frameId,
                           const Value& specialFrameId, const Value& level,
                           const Value& nickname = Value());
    void setPetItem(const ComponentPtr& tile, const Value& petId);

    // ---- equipment ----
    // (icon, name) of the tier row of a world-equipment instance above its row's level range.
    std::optional<std::pair<std::string, std::string>> setEuqItemIcon(
        const Value& equId, const Value& playerId = Value()) const;
    std::optional<TileName> setEuqItem(const Value& equId, const ComponentPtr& tile,
                                       const Value& playerId = Value());
    void cleanEuqNew();
    const std::vector<int64_t>& newMarks() const { return newMarks_; }
    void setEuqDecItem(const Value& equId, const ComponentPtr& card, bool noButtons = false,
                       const Value& playerId = Value());
    void showEquDecPanle(const ComponentPtr& card);
    void hitEquDecPanle(const ComponentPtr& card);
    void showEuqDecPanle(const Value& cfgId);
    void setTujianEuqDecPanle(const Value& cfgId);
    // The equipment windows opened from a card call this when they close, with whether
    // something on the item changed: the card is filled again then, and shown again.
    void equWndClosed(const std::string& wndId, bool changed);
    // The shared preview popup while it exists.
    ComponentPtr euqDecPanle() const { return euqPreview_; }

    // ---- goods, gems, pet-skill books and drops ----
    std::optional<TileName> setGoodsItem(const Value& cfgId, const ComponentPtr& tile,
                                         const Value& count = Value());
    std::optional<TileName> setruneItem(const Value& cfgId, const ComponentPtr& tile,
                                        const Value& count = Value());
    std::optional<TileName> setPetSKillItem(const Value& cfgId, const ComponentPtr& tile,
                                            const Value& count = Value());
    std::optional<TileName> setPetSKillItem2(const Value& cfgId, const ComponentPtr& tile,
                                             const Value& count = Value());
    std::optional<TileName> setDaojuItem(const Value& cfgId, const ComponentPtr& tile,
                                         const Value& count = Value());
    void setGoodsDecPanle(const Value& cfgId, const ComponentPtr& popup,
                          const Value& count = Value());
    void setRuneDecPanle(const Value& cfgId, const ComponentPtr& popup,
                         const Value& count = Value());
    // The detail of an item (not a rune or pet skill) as setGoodsDecPanle draws it, with the
    // caller's button flag deciding whether the popup's button "btn" shows (nil leaves it).
    void setGoodsDecItem(const Value& cfgId, const ComponentPtr& popup, const Value& count,
                         const Value& btnFlag);
    void setPetSkillDecItem(const ComponentPtr& popup, const Value& cfgId,
                            const Value& count = Value());
    // With reload: the remembered popup and id, the count from the bag.
    void setDaojuDecPanle(const Value& cfgId, const ComponentPtr& popup,
                          const Value& count = Value(), bool reload = false);
    void showGoodsDecPanle(const Value& cfgId, const Value& count = Value(),
                           const Value& dec = Value());
    ComponentPtr goodsDecPanle() const { return goodsPopup_; }
    void setGoodsListViewItem1(const DropEntry& entry, const ComponentPtr& tile,
                               bool greyed = false, bool noTouch = false, bool hidden = false);
    void setDropIDList(const Value& dropId, const std::shared_ptr<pf::ui::List>& list,
                       bool greyed = false, const std::vector<DropEntry>& entries = {},
                       const std::vector<Value>& extraDropIds = {});
    // The entries a drop list shows, in order.
    std::vector<DropEntry> dropEntries(const Value& dropId, const std::vector<DropEntry>& entries,
                                       const std::vector<Value>& extraDropIds) const;
    std::optional<TileName> setAllItem(const Value& id, const ComponentPtr& tile,
                                       const Value& count = Value(), bool equipment = false);

    // ---- red-dot badges ----
    void setItemCallback(int64_t tag, const std::string& wndId, int64_t key,
                         const WidgetPtr& badge);
    void showNewNumberNode(int64_t tag, const Value& count);
    void setMaoPaoMsg(int64_t type, const Value& value);
    void setMaoPaoMsgFunc(int64_t type, std::function<void()> fn);
    Value getMaoPaoMsgFunc(int64_t type) const;

  private:
    struct BadgeEntry {
        Value num;
        std::function<void()> func;
    };
    struct BadgeHandle {
        pf::ui::WidgetRef widget;
        std::string shown;  // the text last shown on it, so a repeat does not restart the dot
    };
    static void showBadge(BadgeHandle& handle, const Value& count);
    void bindCardButtons(const Value& equId, const ComponentPtr& card, int filledSockets);
    void decompose(const Value& equId, int filledSockets);
    void toggleDisplayMode(const ComponentPtr& card);
    void applyDisplayMode(const ComponentPtr& card);

    std::vector<int64_t> newMarks_;
    std::map<std::string, std::function<void(bool changed)>> equWndClose_;
    ComponentPtr euqPreview_;
    ComponentPtr goodsPopup_;
    Value lastGoodsId_;
    pf::ui::WidgetRef lastGoodsPopup_;
    std::map<int64_t, BadgeEntry> badgeNum_;
    std::map<int64_t, std::map<std::string, std::map<int64_t, BadgeHandle>>> badges_;
};

extern std::unique_ptr<gNodeConTrol> g_gNodeConTrol;

void registerGNodeConTrol();
