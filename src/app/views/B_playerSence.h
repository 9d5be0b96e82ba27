// The hero screen B_playerSence: the three line-up slots with their unlock, joining, leaving
// and activating heroes, the hero list, and the detail of the current hero (header and star
// bar, texts, attributes, pet slot, artifact tile), its six equipment slots with the
// equipment panel and the two presets, its four skills with the skill panel and the three
// attribute pills.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

inline constexpr int64_t kStartHero = 90000001;
// Pill items of kinds 1 to 3 (attack, armour, health).
inline constexpr int64_t kPillItem[3] = {12000207, 12000208, 12000209};
inline constexpr int kPillsPerLevel = 100;

// The rules the screen applies, kept apart so they read the stores alone.
namespace heroScreen {
// role_D rows whose isOen is 1, ascending by sort (then by id).
std::vector<int64_t> orderedHeroes();
// The three slot entries of tbBatHero; {0, -1, -1} when the list is absent.
std::vector<int64_t> lineupSlots();
// The first slot holding a hero, else the starting hero.
int64_t defaultHero(const std::vector<int64_t>& slots);
// Coin price of opening slot 2 or 3: zz_game_D row slot + 1.
double slotPrice(int slot);
// Joining or leaving is held back while a run is on whose team change is pending
// (changeTeam's first entry not -1) and the tutorial overlay is showing.
bool joinBlocked();
// The star threshold the bar fills toward: zz_game_D row 4 + min(star level + 1, 6).
double starBarMax(int64_t starLev);
// Whether the hero is still behind its dungeon progress (maxMap below openLev).
bool heroLocked(int64_t heroId);
double maxMap();
double roleLevel();
// Pills of one kind a hero may take: role level x 100.
double pillLimit();
// The hero's figure in the named child of c: its picture at its scale, placed at the
// layout's position plus the row's offset.
void setFigure(const std::shared_ptr<pf::ui::Component>& c, const std::string& name, int64_t heroId);
}  // namespace heroScreen

class B_playerSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    // ---- line-up and detail ----
    void reloadHeroDecPanle(int64_t heroId);
    void setBatHeroPanle();
    void setBatHeroPanleOne(int slot);
    void touchBatSlot(int slot);
    void setHeroIcon(int64_t heroId);
    void setStarBar(int64_t heroId);
    void setHeroText(int64_t heroId);
    void reloadHeroDecPanleAtt(int64_t heroId);
    void setBatBtn();
    // Joins (1) or leaves (2) with the hero unless the join block holds.
    void batHero(int64_t heroId, int code);
    void setPetPanle();
    void touchPet();
    void showHeroList();
    void hideHeroList(bool animated);
    void setHeroList();
    void setListItemOne(int64_t heroId, int flag);
    void stepHero(int delta);
    void setZzBadge(const ComponentPtr& badge, int64_t heroId) const;

    // ---- equipment ----
    void setHeroEquPanle();
    void showEquDecPanle(const Value& wornId, int slot, bool refresh);
    void closeEquDecPanle();
    void setEquSlot(int slot);
    void setWornPiece();
    void setEuqList();
    void touchCandidate(int64_t equId);
    void showCandidate(const Value& equId);
    void showEquChange(bool refresh);
    void reloadHeroDecPanleByEqu(int64_t heroId, const Value& equId);
    // Bag pieces of the slot in the list's order.
    std::vector<int64_t> candidates(int slot) const;

    // ---- skills and pills ----
    void reloadHeroSkillPanle(int64_t heroId);
    void showSkillPanle(int skill);
    void closeSkillPanle();
    void setSkillDec(int skill);
    void levUpSkill();
    void setGoodsText();
    void useGoods(int kind);

    // ---- artifact tile ----
    void setSqItem();

    int64_t heroID = kStartHero;
    std::vector<int64_t> heroList;
    ComponentPtr heroListPanle;
    ComponentPtr euqDecPanle;
    ComponentPtr equChangePanle;
    ComponentPtr skillPanle;
    // The equipment panel: slot shown, worn piece shown, selected candidate, list order.
    int equSlot = 1;
    Value wornId;
    Value touchEuqID;
    std::vector<int64_t> euqIds;
    int skillIndex = 1;

  private:
    int64_t heroAt(int slot) const;
    ComponentPtr listRow(int64_t heroId) const;
    void drawListRow(const ComponentPtr& row, int64_t heroId);
    void bindPorts();
};

void registerHeroScreen();
