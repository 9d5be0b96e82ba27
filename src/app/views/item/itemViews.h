// The older item views, window classes no row of the window table names: the empty frame
// ComFrame, the hero shard popup, the defeat and victory popups and the boss reward popup. The battle
// control, the heroes' colour grades and the current map they ask for are interfaces here
// that nothing in the game installs (each view then does nothing for them).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/common/WndBase.h"

// The battle starts and the replay the defeat popup asks for, and its cost of a type 4 floor.
class battleControlSource {
  public:
    virtual ~battleControlSource() = default;
    virtual double getFBEquTl(int64_t floorId) const = 0;
    virtual void batBtnContorl_fuben(int64_t floorId) = 0;
    virtual void batBtnContorl(int64_t mapId) = 0;
    virtual int64_t batType() const = 0;
    virtual int64_t batIDTag() const = 0;
    // The replay of a battle of that type and tag.
    virtual void startBattleContorl(int64_t batType, int64_t batIDTag) = 0;
    // Whether the player has the stamina for that floor, a sweep of it, and the map after a map.
    virtual bool getFubenNeedTiLi(int64_t floorId) const = 0;
    virtual void test_BatContorl(int64_t kind, int64_t floorId, int64_t count) = 0;
    virtual int64_t getNextFubenID(int64_t mapId) const = 0;
};
extern std::unique_ptr<battleControlSource> g_battleControlFactory;

// A hero's colour grade with the shards held and needed for the next, and its attack,
// defence and health (`dps`, `def`, `hp`) at a grade.
class heroGradeSource {
  public:
    struct Grade {
        int64_t grade = 0, held = 0, needed = 0;
    };
    virtual ~heroGradeSource() = default;
    virtual Grade mathHeroYanSe(int64_t heroId) const = 0;
    virtual Value mathAtt(int64_t heroId, int64_t grade) const = 0;
    // The hero's animation clip, made from its UI package, and its show row (pos2X, pos2Y,
    // frameZL); no clip when the hero has none.
    struct Clip {
        std::shared_ptr<pf::ui::Widget> clip;
        Value row;
    };
    virtual Clip getShowPlayerMovieClip(int64_t heroId) const {
        (void)heroId;
        return {};
    }
};
extern std::unique_ptr<heroGradeSource> g_heroGradeMsg;

// The key of the map the player is on.
class curMapSource {
  public:
    virtual ~curMapSource() = default;
    virtual int64_t getCurMapKey() const = 0;
};
extern std::unique_ptr<curMapSource> g_mapMsg;

// What the victory popup reads of the battle just won: the line-up's hero ids (0 for an
// empty slot), the battle time in seconds, the player's energy and the 15- and 30-day cards.
class battleWinSource {
  public:
    virtual ~battleWinSource() = default;
    virtual std::vector<int64_t> getbatHeroMsg() const = 0;
    virtual double getBatTime() const = 0;
    virtual int64_t energy() const = 0;
    virtual bool isYueKaOpen15() const = 0;
    virtual bool isYueKaOpen30() const = 0;
};
extern std::unique_ptr<battleWinSource> g_battleWinMsg;
// The place id of the last victory popup opened.
extern int64_t g_WinmapCfgID;

class ComFrame : public WndBase {
  public:
    void initWnd() override {}
    void openWnd(const std::vector<Value>&) override {}
    void closeWnd() override {}
};

// Shows the first entry of a queue of (hero id, shards gained); closing shows the rest.
class Item_HeroSuoPian : public WndBase {
  public:
    static constexpr int64_t kTopGrade = 7;
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

  private:
    void setIcon(int index, int64_t grade);
    void placeClip();
    std::vector<std::pair<int64_t, int64_t>> queue_;
    std::shared_ptr<pf::ui::Widget> clip_;
    int64_t hero_ = 0;
};

// The defeat popup of a dungeon floor (id above 100000), the arena (below 0) or a map.
class battleDropFailItem : public WndBase {
  public:
    void initWnd() override {}
    void openWnd(const std::vector<Value>& args) override;

  private:
    int64_t mapCfgID_ = 0;
};

// The victory popup of a floor or a map, after a fight or a sweep (isSaoDang): the line-up
// with its experience gain and the drops that the answer to request_mapInfo brings.
class battleDropWinItem : public WndBase {
  public:
    void initWnd() override {}
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override { closed_ = true; }
    // The answer: the drop entries (`id`, `addNumber`) and one gain for every hero.
    void onMapInfo(const Value& drops, const Value& gain);

  private:
    void next();
    void redrawHeroes(const Value& gain);
    int64_t mapCfgID_ = 0;
    bool isSaoDang_ = false;
    bool closed_ = false;
    std::vector<int64_t> heroes_;
};

// The boss reward popup: one claim per popup, by button, video or close.
class z_omponent2 : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>&) override {}
    void closeWnd() override;
    void getReward(bool isAds);

  private:
    bool reward_ = false;
};
