// The world map B_WorldMap: the dungeon maps as nodes on two pages of 60 (maps 1..60 and
// 61..120), the player's marker and progress, and the detail panel of one map (texts,
// line-up, drops, floors and their enemies) from which the player enters a run, sweeps a
// cleared map or withdraws from the run in progress. Every action is a dungeon request;
// the answers store the run and open the run screen or refresh this one.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The map last shown in the detail panel (nil: none); the run screen clears it when it
// leaves a run of the frontier map.
extern Value G_curMAP;

// Free entries a day, and the daily caps of tickets and sweeps shared with the server.
inline constexpr int64_t kFreeFubenEntries = 20;
inline constexpr int64_t maxFubenNum = 10;
inline constexpr int64_t kDungeonTicket = 12000026;
inline constexpr int64_t kSweepToken = 12000013;

class B_WorldMap : public WndBase {
  public:
    static constexpr int kNodesPerPage = 60;
    // The page (0, 1) and node (1..60) of a map id.
    static std::pair<int, int> nodeOf(int64_t mapId);

    void initWnd() override;
    // (noReload): with it set only the connecting overlay closes.
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    void setMapPanle(int page);
    void setMapPanleYun();
    // Draws the detail panel of a map (nil: the one shown).
    void setMapDecPanle(const Value& mapId);
    void reloadMapDecPanleHero();
    void showCeng(int floor, int enemy = 1);
    void showEnemy(int enemy);
    void touchBat();
    void touchSaoDang();
    void showMapShaoDanPanle();
    void touchShiqu();
    void showQuedingPanle(int kind);
    void touchRwDec();

    int curPage = 0;
    int64_t showMapCfgID = 0;
    int curCeng = 1;
    // State page of the detail panel (2 locked, 3 frontier, 0 current, 1 cleared).
    int decState = 1;

  private:
    WidgetPtr node(int page, int index) const;
    void markNode(int64_t mapId, bool entering);
    void plainNode(int64_t mapId);
    int64_t freeLeft();
    const std::vector<int64_t>& enemies(int64_t mapId, int floor);

    std::optional<int64_t> markedMap_;
    std::optional<int64_t> markerMap_;
    std::map<std::pair<int64_t, int>, std::vector<int64_t>> enemyCache_;
    ComponentPtr rwDec_;
};

void registerWorldMap();
