// The ranking board b_rankPanle: the best 50 players by world-map progress from the
// other-player cache g_rankMsg, the player's own row, and a listed player's detail page
// (talents, the three heroes with attributes, skills, pets and equipment, likes). The board
// keeps no game data: it draws from the cache and asks the server through request_rankInfo.
#pragma once

#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The user ids of the board: cached rank entries only, by maxMap (higher first), then
// maxMapIDTime (earlier first), then user id (lower first), at most 50.
std::vector<int64_t> rankBoardOrder();
// The rank text of a row: the rank, "未进榜" above 200.
std::string rankText(int64_t rank);

class rankPanle : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    void setList();
    void setMyItem();
    void setDecPanle(const Value& playerId);
    void dianzanReload(const Value& playerId);
    void setDecHeroPanle(const Value& hero);
    void selectEuq(int slot);

    std::vector<int64_t> tbSmg;
    Value curPlayer;
    int64_t curIndexD = 0;
    Value heroID;
    int curToucIndex = 0;
    int64_t rankMy = 0;

  private:
    void drawRow(const ComponentPtr& row, const Value& user, int64_t rank, bool own, bool tappable);
    void drawPet(const ComponentPtr& slot, const Value& pet);
    void touchPlayer(const Value& userId, int64_t rank);
};

void registerRankBoard();
