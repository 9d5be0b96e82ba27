// The legacy dungeon-run screen B_mapFuben: the run as a column of floors, each floor's
// boss followed by roads (the floor's events) of which the player takes one, and a token
// where the player stands. Progress is the record's jindu: floor = jindu / 10 + 1, phase
// jindu % 10 (0 before that floor's boss, 1 boss beaten and its roads open). Overlay c5:
// 0 a floor's boss, 1 a road, 2 the finished run. It opens only on the server's code 1.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/common/WndBase.h"

class B_mapFuben : public WndBase {
  public:
    static constexpr int kFloorItems = 8;
    static constexpr int kRoadPanels = 7;
    static constexpr double kMoveTime = 0.5;

    void initWnd() override;
    // (map id [, add the monster animation packages]).
    void openWnd(const std::vector<Value>& args) override;

    void reloadBatHeroPanle();
    void reloadWnd();
    // Shows the outcome of a taken road (the remembered one when 0).
    void setLukouDecPanleSelect(int64_t roadId = 0);

    int64_t floor() const;
    int64_t phase() const;
    bool finished() const;
    bool tokenMoving() const { return moving_; }
    int64_t mapCfgID = 0;

  private:
    Value mapRow() const;
    int64_t cengNum() const;
    ComponentPtr column() const;
    WidgetPtr floorItem(int64_t f) const;
    WidgetPtr roadItem(int64_t roadId) const;
    const std::vector<int64_t>& group(int64_t f);
    void placeToken();
    void setColumn();
    void select(const WidgetPtr& item);
    void showFloorDec(int64_t f);
    void showRoadDec(int64_t roadId);
    void startBat();
    void moveToken(const WidgetPtr& target, std::function<void()> arrived);
    void closeBtnD();
    void leave();

    std::map<int64_t, std::vector<int64_t>> groups_;
    WidgetPtr selected_;
    int64_t shownFloor_ = 0;
    int64_t curCeng_ = 0;
    int64_t curLukou_ = 0;
    bool moving_ = false;
    bool animaAdded_ = false;
};

void registerMapFuben();
