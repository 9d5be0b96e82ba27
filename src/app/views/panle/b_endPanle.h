// The battle-end window of an earlier battle screen: the result, the drops revealed one
// by one, the main quest's story talks of the map, and the way back to the hub or the
// dungeon map. No window row names it: a host that adds one opens it with (result code,
// drops, sweep flag, map id).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/WndMgr.h"

class b_endPanle : public WndObj {
  public:
    // The main quest's talks of a map by step (2 to 5; no map for step 5), and the note
    // that a talk has been read. The game keeps no such quest store: tests install one.
    struct TalkSource {
        virtual ~TalkSource() = default;
        virtual std::optional<int64_t> getMainRWTalkIndex(std::optional<int64_t> mapId, int step) const = 0;
        virtual void isFinishRW(int64_t talkId) = 0;
    };
    // The battle data of the older battle screen: cleared on leaving, a map's battle
    // started again. Tests install one.
    struct BatSource {
        virtual ~BatSource() = default;
        virtual void cleanBatDB() = 0;
        virtual void getBatDBMsg(int64_t mapId) = 0;
        // What the statistics page reads: a battle counter by name (absent 0), the hero id of
        // battle hero 1 or 2 (0 none), the battle's map record (`startTime`) and the base
        // record of battle hero 1 or 2 (`cfgID`). The defaults read an empty battle.
        virtual double getTbBatCountMsg(const std::string&) const { return 0; }
        virtual int64_t getbaseBatMsgHero(int) const { return 0; }
        virtual Value getMapBatInfo() const { return {}; }
        virtual Value getHeroBaseInfo(int) const { return {}; }
    };
    static std::unique_ptr<TalkSource> talks;
    static std::unique_ptr<BatSource> bat;

    static constexpr int kTiles = 10;
    static constexpr double kRevealPeriod = 0.1;

    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    // Hides the window and opens the hub (a step-5 talk or maxMapID 5 or less) or the
    // dungeon map.
    void closeWnd() override;
    // Leaving: the battle data cleared, the window closed, an icon tip per drop.
    void closeTouch();
    // Fills the statistics page: reward lines, battle counters, the battle time and the
    // page of hero 1; "btnHero1" / "btnHero2" switch the hero.
    void initBatMsg();
    // The page of battle hero 1 or 2; without a battle hero the tip "无出战英雄" only.
    void showHero(int hero);

    int64_t mapId() const { return mapId_; }
    const std::vector<Value>& drops() const { return drops_; }

  private:
    void revealNext();
    void playTalks();
    std::shared_ptr<pf::ui::Widget> tile(int i) const;
    int64_t mapId_ = 0;
    std::vector<Value> drops_;
    size_t revealed_ = 0;
};
