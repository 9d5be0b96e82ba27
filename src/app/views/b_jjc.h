// The arena screen "b_jjc": the season row and top counts, the two camps with their champion
// seats and shown opponents, the opponent detail with the class-change ban, the attack with
// its daily limits, sparring, the purchase of attempts and the video refresh of a camp
// (b_jjc.cpp); the tasks, the shop, the ranking and the log with the player's own arena
// panel (b_jjcTabs.cpp). Everything comes from the arena store g_jjcMsg and the shared cache
// of other players; every action is an arena request, whose answer redraws the part named.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/common/WndBase.h"

class b_jjc : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    // ---- camps and challenges ----
    void reloadWnd();
    void setTextFBJ();
    void setDataText();
    void setZyPanle();
    void setZyPanleOne(std::optional<int64_t> camp);
    void touchPlayerDec(int64_t userId, int64_t camp, bool champion);
    void showPlayerDec(std::optional<int64_t> userId = std::nullopt, std::optional<int64_t> camp = std::nullopt,
                       std::optional<bool> champion = std::nullopt);
    // A pet tile of a hero's petInfo (nothing without a tile).
    static void setPetPanle(const Value& pet, const ComponentPtr& tile);
    // The season state shown: 0 running, 1 resting, 2 day count at zero.
    int seasonState() const;

    // ---- tasks, shop, ranking and log ----
    void setRwPanle();
    void setRWListItem(const WidgetPtr& row, int64_t task);
    void showRenwuDec(int64_t task);
    void showRenwuDecItemOne(const WidgetPtr& row, int64_t task, int64_t level);
    void setRewardGoodsItem(const ComponentPtr& tile, int64_t goodsId, int64_t count, bool withText = true,
                            bool ornament = true);
    void setShopList();
    void setShopListItem(const WidgetPtr& row, int position);
    WidgetPtr getShopListItem(int position) const;
    std::optional<int> getShopItem(int64_t key) const;
    void touchItem(std::optional<int> position, std::optional<int64_t> goodsId = std::nullopt,
                   std::optional<int64_t> count = std::nullopt);
    void setRankList();
    void setRankListItem(const ComponentPtr& row, int64_t userId, std::optional<int> position, bool detail);
    void setMyItem();
    void touchPlayerItem(int64_t userId, int position);
    void setDecPanle(int64_t userId);
    void showMylist();
    void setMyOldBatMsg();
    void setMyOldListItem(const ComponentPtr& row, int position);
    void setMyBatMsg();

    // Screen state.
    int64_t PlayerDecUserID = 0, PlayerDeczyIndex = 1;
    bool PlayerDecisJL = false;
    std::optional<int64_t> adsIndex;
    WidgetPtr touchRwItem;
    std::vector<Value> cfgShopMsg;  // the shop rows of the player's tier in display order
    std::vector<int64_t> tbSmg;     // the sorted ranking ids shown
    std::optional<int> rankMy;
    int64_t curPlayer = 0;
    int curIndexD = 0;

  private:
    void attack(int64_t userId, int64_t camp, bool champion);
    void startChallenge(int64_t userId, int64_t camp, bool sparring);
    void buyAttempts();
    void refreshCamp(int64_t camp);
    void drawHeroPlaces(const ComponentPtr& panel, const Value& user, bool withBadges);
    void send(int64_t nType, const Value& id = Value());
    int64_t decHero_ = 0;
    bool decPending_ = false;  // a tap asked for a player's record
};
