// The typed calls that rules, stores and answer handlers make into screens and into
// services of other modules. One port per target, named as its window id or service; the
// target connects its methods while it is open (screens, through WndBase::on) or while its
// feature is loaded (services, through FeatureEntry::offer). A port nobody connected is a
// no-op and its queries answer empty, so the callers need not know whether the target is
// built. Callers include this header, never the target's.
//
// To add a call: add the signal to the target's port (or a new port, registered under the
// target's name), emit it where the rules need it, connect it in the target.
#pragma once

#include <string>
#include <vector>

#include "app/common/Signal.h"
#include "platform/value/Value.h"

// A named target: a window id of wndMsg, or a service with the module that will offer it
// (empty while no module of the game is to offer it). Every port lists itself for the
// registry check.
struct UiPort {
    UiPort(const char* name, const char* module = "");
    UiPort(const UiPort&) = delete;
    UiPort& operator=(const UiPort&) = delete;
    const char* const name;
    const char* const module;
};

// Every port, in declaration order.
const std::vector<const UiPort*>& uiPorts();

namespace ports {

// ---- screens ----

struct MainScenePort : UiPort {
    MainScenePort() : UiPort("MainScene") {}
    // Shows the level locks of the feature buttons again; with announcements of new ones.
    Signal<void(bool showPanle)> showClockBtnAll;
    Signal<void()> setVipPanle;
    Signal<void(const Value& count)> setMailNum;
};
inline MainScenePort MainScene;

struct B_playerSencePort : UiPort {
    B_playerSencePort() : UiPort("B_playerSence") {}
    Signal<void()> setHeroList;
    // The hero shown.
    Signal<int64_t()> heroID;
    Signal<void()> setBatBtn;
    Signal<void(const Value& slot)> setBatHeroPanleOne;
    Signal<void(const Value& item, const Value& heroId, int flag)> setListItemOne;
    Signal<void(const Value& heroId)> reloadHeroDecPanleAtt;
    Signal<void(const Value& heroId)> setHeroIcon;
    Signal<void(bool show)> showEquChange;
    Signal<void()> setHeroEquPanle;
    Signal<void(const Value& heroId)> reloadHeroSkillPanle;
    Signal<void(const Value& heroId, const Value& equId)> reloadHeroDecPanleByEqu;
    Signal<void()> setGoodsText;
    // Its pet panel, and its pet popup page (`c3`) back to 0 once the popup closes.
    Signal<void()> setPetPanle;
    Signal<void()> petDecClosed;
};
inline B_playerSencePort B_playerSence;

// The lotus screen: the redraws the talent answers call, and the tree place selected.
struct b_qinglianScenePort : UiPort {
    b_qinglianScenePort() : UiPort("b_qinglianScene") {}
    Signal<void()> reloadWndTf;
    Signal<void()> setTitlePanle;
    Signal<void()> setAttAddFreeNum;
    Signal<void()> setAttAddPanle;
    Signal<void()> setAttBarPanle;
    Signal<void()> setTfFreeNumber;
    Signal<void(int group)> setTfListPanle;
    Signal<void()> showTfDecPanle;
    Signal<void()> showTfAnima;
    Signal<int64_t()> touchID;
};
inline b_qinglianScenePort b_qinglianScene;

// The pet management screen.
struct B_petSencePort : UiPort {
    B_petSencePort() : UiPort("B_petSence") {}
    Signal<void()> setPetList;
    Signal<void()> setResItem;
    Signal<void(const Value& petId)> setPetItemOne;
    Signal<void(const Value& petId)> setPetDecPanle;
    Signal<void(const Value& petId)> setPetDecPanleAtt;
    Signal<void(const Value& petId)> setPetDecPanleClock;
    Signal<void()> initPetSkillList;
    // Its book detail (`c8`) hidden.
    Signal<void()> hideSkillBookDec;
    Signal<void(const Value& bookId)> showSkillBookDec;
    Signal<void(const Value& bookId)> setPetSkillItemOne;
    // The pet and the book it shows.
    Signal<Value()> touchPetID;
    Signal<Value()> showSkillID;
};
inline B_petSencePort B_petSence;

// The pet star-up panel: the pet it raises, its material list and slots.
struct ComponentAHuaXingPort : UiPort {
    ComponentAHuaXingPort() : UiPort("ComponentAHuaXing") {}
    Signal<Value()> petCfgID;
    Signal<void(const Value& petIds)> setSelPetMsg;
    Signal<void()> setClItemALl;
    // Opened again for its own pet, then the success animations.
    Signal<void()> reopen;
    Signal<void()> showAnima;
};
inline ComponentAHuaXingPort ComponentAHuaXing;

// The pet picker: its detail page (`c1`) back to 0 once the pet popup closes.
struct B_petBagSencePort : UiPort {
    B_petBagSencePort() : UiPort("B_petBagSence") {}
    Signal<void()> petDecClosed;
};
inline B_petBagSencePort B_petBagSence;

// The pet-egg shop.
struct B_petGetSencePort : UiPort {
    B_petGetSencePort() : UiPort("B_petGetSence") {}
    Signal<void()> setDanItemALl;
    Signal<void(const Value& slot)> setDanItemOne;
    // The selection cleared and the detail hidden.
    Signal<void()> touchDanItem;
    Signal<void(const Value& slot)> showAnima;
    Signal<void()> setText;
    Signal<void()> setResItem;
};
inline B_petGetSencePort B_petGetSence;

// The idle battle screen: its overlay page (`c2`) back to 0 once the pet popup closes.
struct B_mapFuben3Port : UiPort {
    B_mapFuben3Port() : UiPort("B_mapFuben3") {}
    Signal<void()> petDecClosed;
    // The idle placement answer: pet cards, the tutorial check, the level list built anew,
    // the enemy field cleared, and the screen opened again in normal mode.
    Signal<void()> setHeroPanleAll;
    Signal<void()> newGuid;
    Signal<void()> clearInitLst;
    Signal<void()> reloadWnd;
    Signal<void()> reopen;
};
inline B_mapFuben3Port B_mapFuben3;

// The exploration field: what the field's answer redraws on the open window.
struct B_mapFubenPlayerPort : UiPort {
    B_mapFubenPlayerPort() : UiPort("B_mapFubenPlayer") {}
    Signal<void()> setBatMsgList;
    Signal<void()> setPlayerPanle;
    // A raid's answer: its status, the raided user, both sides' hero values, the spoils.
    Signal<void(const Value& status, const Value& userId, const Value& value1, const Value& value2,
                const Value& dropItem)>
        showBatAnima;
    Signal<void(const Value& userId)> delPlayerPanle;
    Signal<void()> setResItem;
    Signal<void()> setTextFBName;
};
inline B_mapFubenPlayerPort B_mapFubenPlayer;

// The dungeon battle screen: its pet panel shows a pet dropped in the fight.
struct B_batSencePort : UiPort {
    B_batSencePort() : UiPort("B_batSence") {}
    Signal<void(int64_t petId)> setPetPanleDrop;
};
inline B_batSencePort B_batSence;

struct b_setSencePort : UiPort {
    b_setSencePort() : UiPort("b_setSence") {}
    Signal<void()> setTextName;
    Signal<void()> setGoodsItem;
};
inline b_setSencePort b_setSence;

struct b_zskPanlePort : UiPort {
    b_zskPanlePort() : UiPort("b_zskPanle") {}
    Signal<void(const Value& value)> setItemOne;
    Signal<void()> setZskPanle;
};
inline b_zskPanlePort b_zskPanle;

struct b_vipPanlePort : UiPort {
    b_vipPanlePort() : UiPort("b_vipPanle") {}
    Signal<void(const Value& item, const Value& value)> setVipLisItem;
};
inline b_vipPanlePort b_vipPanle;

struct b_yuekaPanlePort : UiPort {
    b_yuekaPanlePort() : UiPort("b_yuekaPanle") {}
    Signal<void()> setBtn;
    Signal<void()> setBtn68;
};
inline b_yuekaPanlePort b_yuekaPanle;

struct b_frestHBPanlePort : UiPort {
    b_frestHBPanlePort() : UiPort("b_frestHBPanle") {}
    Signal<void()> setListItem;
    Signal<void()> showAnima;
};
inline b_frestHBPanlePort b_frestHBPanle;

struct b_frestCzPanlePort : UiPort {
    b_frestCzPanlePort() : UiPort("b_frestCzPanle") {}
    Signal<void()> setListItem;
};
inline b_frestCzPanlePort b_frestCzPanle;

struct b_7DatePanlePort : UiPort {
    b_7DatePanlePort() : UiPort("b_7DatePanle") {}
    Signal<void()> setGoodsItem7;
    Signal<void(const Value& day)> setGoodsItem;
};
inline b_7DatePanlePort b_7DatePanle;

// The currency shop: the list, and the row it remembers as bought with its animation.
struct b_shopPort : UiPort {
    b_shopPort() : UiPort("b_shop") {}
    Signal<void()> setShopList;
    Signal<void()> setListItem;
    Signal<void()> showAnima;
};
inline b_shopPort b_shop;

struct b_bagSencePort : UiPort {
    b_bagSencePort() : UiPort("b_bagSence") {}
    Signal<void()> setTextBagNum;
    // The equipment item selected in the bag.
    Signal<Value()> touchEuqEuqID;
    Signal<void(bool noAnimation)> setEquList;
    Signal<void(const Value& equId)> setEquListItemOne;
    Signal<void(bool show)> showEquDecPanle;
    Signal<void(int kind)> setGoodsList;
    Signal<void(const Value& goodsId, bool show)> touchGoodsItem;
    // Pet-skill books: one entry redrawn; the book detail shown again refreshed (true) or
    // hidden (false).
    Signal<void(const Value& bookId)> setPetSkillListItemOne;
    Signal<void(bool show)> showSkillDecPanle;
};
inline b_bagSencePort b_bagSence;

// The equipment picker: its list, one cell, its detail panel closed, its goods tabs.
struct b_seleEuqSencePort : UiPort {
    b_seleEuqSencePort() : UiPort("b_seleEuqSence") {}
    Signal<Value()> isLqi;
    Signal<void(bool reload, const Value& isLqi)> setEquList;
    Signal<void(const Value& equId)> setEquListItemOne;
    Signal<void()> hideEquDecPanle;
    Signal<void(int kind)> setGoodsList;
    // The picker has closed with its selection final; the caller named when it was opened
    // (its window id) reads the selection of g_liandanMsg.
    Signal<void(const std::string& caller)> closed;
};
inline b_seleEuqSencePort b_seleEuqSence;

// The alchemy furnace: a redraw (a recipe taken from the book, or reload after an answer).
struct c_liandanPort : UiPort {
    c_liandanPort() : UiPort("c_liandan") {}
    Signal<void(const Value& recipe, bool reload)> reloadWnd;
};
inline c_liandanPort c_liandan;

// Forging: a redraw, and the outcome of a forging shown on its slots.
struct c_lianqiPort : UiPort {
    c_lianqiPort() : UiPort("c_lianqi") {}
    Signal<void(const Value& recipe, bool reload, bool keepSelection)> reloadWnd;
    Signal<void(const Value& resultId)> reloadEuqItemResult;
};
inline c_lianqiPort c_lianqi;

// The quench panel.
struct zbChuangePanleCLPort : UiPort {
    zbChuangePanleCLPort() : UiPort("zbChuangePanleCL") {}
    Signal<void(const Value& value)> reloadWnd;
    Signal<void(const Value& result)> setEquCLStatus;
};
inline zbChuangePanleCLPort zbChuangePanleCL;

// The gem panel: its gem list and the open detail, drawn again with the bag's counts.
struct zbChuangePanleFWPort : UiPort {
    zbChuangePanleFWPort() : UiPort("zbChuangePanleFW") {}
    Signal<void()> setRuneList;
};
inline zbChuangePanleFWPort zbChuangePanleFW;

// The appraisal panel.
struct zbChuangePanleJDPort : UiPort {
    zbChuangePanleJDPort() : UiPort("zbChuangePanleJD") {}
    Signal<void()> setArmature;
    Signal<void(const Value& equId)> setEuqHeadItem;
    Signal<void()> setDaojuItem;
};
inline zbChuangePanleJDPort zbChuangePanleJD;

struct b_mailPort : UiPort {
    b_mailPort() : UiPort("b_mail") {}
    Signal<void()> reloadWnd;
    // The rows of one mail and, when it is selected, the detail panel drawn again.
    Signal<void(const Value& mailId)> setMailOne;
};
inline b_mailPort b_mail;

struct b_headSencePort : UiPort {
    b_headSencePort() : UiPort("b_headSence") {}
    Signal<void()> reloadWnd;
};
inline b_headSencePort b_headSence;

// The legacy dungeon-run screen (road columns).
struct B_mapFubenPort : UiPort {
    B_mapFubenPort() : UiPort("B_mapFuben") {}
    // Redraws its hero panel from the run record.
    Signal<void()> reloadBatHeroPanle;
    // Shows the outcome of the road it chose last.
    Signal<void()> setLukouDecPanleSelect;
    // Leaves the screen (the run was left on the server).
    Signal<void()> close;
    // The task strip, the material counts, the line-up service panel and the class panel,
    // as on the current run screen.
    Signal<void(bool fromOffer)> showRenwu;
    Signal<void()> setMapGoodsNum;
    Signal<void()> showFubenSkillPanle;
    Signal<void()> showSkillPanle1;
};
inline B_mapFubenPort B_mapFuben;

// The dungeon-run screen (lords on an open field). The overlays of the run (vortex events,
// tower buffs, line-up services, the task strip) connect their own entries here.
struct B_mapFuben2Port : UiPort {
    B_mapFuben2Port() : UiPort("B_mapFuben2") {}
    // Plays the defeat of the lord the last win killed, if any.
    Signal<void()> hitEnemyOne;
    // Its tutorial hook after the battle screen closes.
    Signal<void()> guideHook;
    // Redraws the hero tiles; with class information on request.
    Signal<void(bool showClass)> reloadBatHeroPanle;
    Signal<void()> setbarKill;
    Signal<void()> setresTipX;
    // Keeps what the win answer said until the battle screen closes: the beaten floor
    // (killInt) and mjNumbers (isFirst).
    Signal<void(const Value& floor, const Value& mjNumbers)> setKillInfo;
    // Selects a page of the overlay controller c5.
    Signal<void(int page)> setOverlay;
    // Vortex events and the realm's collapse clip; initXuanwoAll on a full open.
    Signal<void()> initXuanwoAll;
    Signal<void()> reloadXuanwoAll;
    Signal<void()> showMovieClip;
    // Tower buffs, materials, line-up services and class change.
    Signal<void()> setXmTa;
    Signal<void()> setMapGoodsNum;
    Signal<void()> showFubenSkillPanle;
    Signal<void()> showSkillPanle1;
    // The task strip, which runs the automatic hand-in: fromOffer (the answer to the offer
    // request, or the accept) draws without asking for an offer again.
    Signal<void(bool fromOffer)> showRenwu;
};
inline B_mapFuben2Port B_mapFuben2;

// The expedition board: the notice shown, one notice of the board, the whole board, one
// row of its hero list.
struct B_RenwuSencePort : UiPort {
    B_RenwuSencePort() : UiPort("B_RenwuSence") {}
    Signal<void()> reloadDecPanle;
    Signal<void(int64_t notice)> setBugaoPanleOne;
    Signal<void()> reloadWnd;
    Signal<void(int64_t heroId)> setListItemOne;
    Signal<int64_t()> curShowIndex;
};
inline B_RenwuSencePort B_RenwuSence;

// The sect-task screen: the daily bar, the task list, one task's detail.
struct B_mainRenwuSencePort : UiPort {
    B_mainRenwuSencePort() : UiPort("B_mainRenwuSence") {}
    Signal<void()> setDayBar;
    Signal<void()> setRwList;
    Signal<void(const Value& taskId)> setDecPanle;
    // The task selected (nil when none).
    Signal<Value()> touchID;
};
inline B_mainRenwuSencePort B_mainRenwuSence;

// The herb farm: the plot list, the plot count, one plot and its effects, the selection.
struct b_farmSencePort : UiPort {
    b_farmSencePort() : UiPort("b_farmSence") {}
    Signal<void()> setFarmList;
    Signal<void()> setFarmNums;
    Signal<void(int64_t plot)> setFarmListOne;
    // Selects a plot; with reselect the selected one again.
    Signal<void(int64_t plot, bool reselect)> touchItem;
    Signal<void(int64_t plot)> showZZAnima;
    Signal<void(int64_t plot)> showZZAnima2;
    Signal<void(int64_t plot, const Value& herbId)> showStatusAnima;
};
inline b_farmSencePort b_farmSence;

// The tower trial lobby: a rebuild (fetch, won fight) and the line-up slots (revive, lost
// fight).
struct b_wjztSencePort : UiPort {
    b_wjztSencePort() : UiPort("b_wjztSence") {}
    Signal<void()> reloadWnd;
    Signal<void()> setHeroItem;
};
inline b_wjztSencePort b_wjztSence;
// The island screen.
struct b_fudiSencePort : UiPort {
    b_fudiSencePort() : UiPort("b_fudiSence") {}
    // Draws the tab selected on c1 and selects its slot 1.
    Signal<void()> reloadItemAll;
    Signal<void()> lingyuText;
    Signal<void()> setShowMyIcon;
    Signal<void()> resItem;
    Signal<void()> showMyOldDecPanle;
    Signal<void()> reloadTouchItem;
    // Fills the defence log list; with sort the store builds its view and counts the new.
    Signal<void(bool sort)> initMyBatlist;
    // Forgets the own-spot timer's count (a collection).
    Signal<void()> clearZlTime;
    // The kind tab of the last raid.
    Signal<Value()> showType;
};
inline b_fudiSencePort b_fudiSence;

// The world map.
struct B_WorldMapPort : UiPort {
    B_WorldMapPort() : UiPort("B_WorldMap") {}
    // Draws the detail panel for a map (nil: the map it shows).
    Signal<void(const Value& mapId)> setMapDecPanle;
    Signal<void()> showMapShaoDanPanle;
    Signal<void()> reloadMapDecPanleHero;
    Signal<void()> setMapPanleYun;
};
inline B_WorldMapPort B_WorldMap;

// The first-clear list.
struct b_firstKillSencePort : UiPort {
    b_firstKillSencePort() : UiPort("b_firstKillSence") {}
    Signal<void()> setListPanle;
    // Redraws the shown row of a map (nothing when it is scrolled away).
    Signal<void(const Value& mapId)> setListItem;
};
inline b_firstKillSencePort b_firstKillSence;

// The ranking board.
struct b_rankPanlePort : UiPort {
    b_rankPanlePort() : UiPort("b_rankPanle") {}
    Signal<void()> setList;
    // The detail panel of a player (the answer's status names it).
    Signal<void(const Value& status)> setDecPanle;
    Signal<void()> setMyItem;
    Signal<void(const Value& userId)> dianzanReload;
};
inline b_rankPanlePort b_rankPanle;

// The herb-picking realm.
struct B_mijingPort : UiPort {
    B_mijingPort() : UiPort("B_mijing") {}
    Signal<void(const Value& spot)> showStatusAnima;
};
inline B_mijingPort B_mijing;

// The arena: camps and challenges, tasks, shop, ranking and log.
struct b_jjcPort : UiPort {
    b_jjcPort() : UiPort("b_jjc") {}
    Signal<void()> reloadWnd;
    Signal<void()> setTextFBJ;
    // One camp panel; nil for the camp whose refresh video was started last.
    Signal<void(const Value& camp)> setZyPanleOne;
    Signal<void()> setMyBatMsg;
    // The opponent detail of the opponent last tapped.
    Signal<void()> showPlayerDec;
    // The position of a shop row in the shop list (nil when not listed), and redrawing it.
    Signal<Value(const Value& key)> getShopItem;
    Signal<void(const Value& position)> setShopListItem;
    // A task level in the level row last used for a claim; a task row of the task list.
    Signal<void(int64_t task, int64_t level)> showRenwuDecItemOne;
    Signal<void(int64_t task)> setRWListItem;
    Signal<void()> setRankList;
    Signal<void()> setMyOldBatMsg;
};
inline b_jjcPort b_jjc;

// ---- panels ----

struct g_GMcPanlePort : UiPort {
    g_GMcPanlePort() : UiPort("g_GMcPanle", "app.views.panle.GMcPanle") {}
    Signal<void()> openWnd;
};
inline g_GMcPanlePort g_GMcPanle;

struct g_GMcPanle2Port : UiPort {
    g_GMcPanle2Port() : UiPort("g_GMcPanle2", "app.views.panle.GMcPanle2") {}
    Signal<void(const Value& info)> setDltbInfo;
    Signal<void(const Value& info)> setCztbInfo;
    Signal<bool()> hasRootLayout;
    Signal<void()> initDLList;
    Signal<void()> initCzList;
    Signal<void(int index)> touch;
};
inline g_GMcPanle2Port g_GMcPanle2;

// The chapter card over the UI root.
struct g_b_storyMapPort : UiPort {
    g_b_storyMapPort() : UiPort("g_b_storyMap", "app.views.wndPanle.b_storyMap") {}
    Signal<void(const Value& mapId)> openWnd;
};
inline g_b_storyMapPort g_b_storyMap;

// The dungeon task popup over the UI root: built by the run screens' task strip, redrawn by
// the task answers while it is open.
struct g_b_fubenRwPanlePort : UiPort {
    g_b_fubenRwPanlePort() : UiPort("g_b_fubenRwPanle", "app.views.panle.b_fubenRwPanle") {}
    Signal<void()> openWnd;
    Signal<void()> setPanle;
    Signal<void()> closeWnd;
};
inline g_b_fubenRwPanlePort g_b_fubenRwPanle;

// The shared pet detail popup, shown over any window.
struct g_ComponentPetDecPanlePort : UiPort {
    g_ComponentPetDecPanlePort()
        : UiPort("g_ComponentPetDecPanle", "app.views.wndPanle.ComponentPetDecPanle") {}
    // A hero id above 0: the recall button; below 0: the idle removal; nil: no action.
    Signal<void(const Value& petId, const Value& heroId)> openWnd;
    Signal<void()> closeWnd;
};
inline g_ComponentPetDecPanlePort g_ComponentPetDecPanle;

// ---- services ----

struct g_gNodeConTrolPort : UiPort {
    g_gNodeConTrolPort() : UiPort("g_gNodeConTrol", "app.control.gNodeConTrol") {}
    // The number badge under a tag ("mail": unread mail).
    Signal<void(const std::string& tag, const Value& count)> showNewNumberNode;
    Signal<void(const std::string& tag, int show)> setMaoPaoMsg;
    Signal<void()> setDaojuDecPanle;
};
inline g_gNodeConTrolPort g_gNodeConTrol;

struct g_taskConTrolPort : UiPort {
    g_taskConTrolPort() : UiPort("g_taskConTrol", "app.control.taskConTrol") {}
    Signal<void(const Value& record)> taskInfo;
    Signal<void(const Value& record)> taskReward;
    Signal<double(int64_t type, int64_t group)> getAchivementFinishNum;
    Signal<double(int64_t type)> getTaskFinishNum;
};
inline g_taskConTrolPort g_taskConTrol;

struct g_playerMsgPort : UiPort {
    g_playerMsgPort() : UiPort("g_playerMsg", "app.gData.tbMsg.playerMsg") {}
    Signal<void(const Value& record)> saveGetUserIDMsg1;
    // Another user's achievements.
    Signal<void(const Value& record)> saveGetUserIDMsg6;
};
inline g_playerMsgPort g_playerMsg;

// The dungeon-run store: the run record, its tower buff, the heroes' class-change cache.
struct g_fubenMsgPort : UiPort {
    g_fubenMsgPort() : UiPort("g_fubenMsg", "app.gData.tbMsg.fubenMsg") {}
    Signal<Value()> getfubenTbMsg;
    Signal<bool(int64_t buffId, const Value& slot)> isOpenXMTa;
    Signal<void()> cleanHeroMsg;
    // A line-up hero's record of the running trip (empty when none) and the job changes in
    // force for it (first, second; nil for a hero outside the line-up).
    Signal<Value(int64_t heroId)> getfubenTbMsgHero;
    Signal<Value(int64_t heroId)> getfubenTbMsgHeroZZ;
};
inline g_fubenMsgPort g_fubenMsg;

// The dungeon battle records: the critical-damage conversion by the furthest map.
struct g_batTbMsgPort : UiPort {
    g_batTbMsgPort() : UiPort("g_batTbMsg", "app.control.bat.batContorl") {}
    Signal<double(double value)> mathHuiXinHurt;
};
inline g_batTbMsgPort g_batTbMsg;

// The player-versus-player battle records: a unit record by battle id.
struct g_batTbMsgPKPort : UiPort {
    g_batTbMsgPKPort() : UiPort("g_batTbMsgPK", "app.control.batPk.init") {}
    Signal<Value(int64_t battleId)> getBatInfo;
};
inline g_batTbMsgPKPort g_batTbMsgPK;

struct g_batWndContorlPort : UiPort {
    g_batWndContorlPort() : UiPort("g_batWndContorl") {}
    Signal<void(const Value& mapId)> gotoFuben;
};
inline g_batWndContorlPort g_batWndContorl;

// The recipe store.
struct g_liandanMsgPort : UiPort {
    g_liandanMsgPort() : UiPort("g_liandanMsg", "app.gData.tbMsg.liandanMsg") {}
    Signal<Value(const Value& recipeId)> getLianDanMsg;
    // The ids the item picker selected, in order, and their removal.
    Signal<Value()> getSelectID;
    Signal<void()> cleanSelectID;
};
inline g_liandanMsgPort g_liandanMsg;

// The cache of other players' records.
struct g_rankMsgPort : UiPort {
    g_rankMsgPort() : UiPort("g_rankMsg", "app.gData.tbMsg.rankMsg") {}
    Signal<Value(const Value& playerId, const Value& equId)> getTbUserMsgEuq;
    Signal<Value(const Value& playerId, const Value& heroId)> getRoleInfo;
};
inline g_rankMsgPort g_rankMsg;

struct g_heroMsgPort : UiPort {
    g_heroMsgPort() : UiPort("g_heroMsg", "app.gData.tbMsg.heroMsg") {}
    Signal<void()> reloadRoleAll;
};
inline g_heroMsgPort g_heroMsg;

struct g_petMsgPort : UiPort {
    g_petMsgPort() : UiPort("g_petMsg", "app.gData.tbMsg.petMsg") {}
    Signal<void()> initPetQBContorlAll;
};
inline g_petMsgPort g_petMsg;

struct g_shimenMsgPort : UiPort {
    g_shimenMsgPort() : UiPort("g_shimenMsg", "app.gData.tbMsg.shimenMsg") {}
    Signal<double(int skill)> getSmSkillValue;
};
inline g_shimenMsgPort g_shimenMsg;

struct g_IapCallBackPort : UiPort {
    g_IapCallBackPort() : UiPort("g_IapCallBack", "app.common.vemo_GCCFunc") {}
    Signal<void(const Value& nType, const Value& productID)> getIapFunc;
};
inline g_IapCallBackPort g_IapCallBack;

struct g_batContorlGJPort : UiPort {
    g_batContorlGJPort() : UiPort("g_batContorlGJ", "app.control.batGJ.batContorlGJ") {}
    Signal<void()> initHeroMsg;
};
inline g_batContorlGJPort g_batContorlGJ;

// The idle play store.
struct g_fubenFZMsgPort : UiPort {
    g_fubenFZMsgPort() : UiPort("g_fubenFZMsg", "app.gData.tbMsg.fubenFZMsg") {}
    Signal<double()> getOffTime;
    Signal<double()> getMAxOffTime;
    Signal<Value()> getfubenFzTbMsg;
    Signal<Value(double offTime)> getMaxNumber;
    Signal<Value()> getTbDPS;
    Signal<Value()> mathDropNum;
    Signal<void()> mathDPS;
    // The idle placement slot holding the pet (nil when none); taking the pet out of it.
    Signal<Value(int64_t petId)> mathHeroISBat;
    Signal<void(int64_t petId)> isDelPet;
};
inline g_fubenFZMsgPort g_fubenFZMsg;

}  // namespace ports
