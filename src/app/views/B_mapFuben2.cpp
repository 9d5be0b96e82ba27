/*
 * Runs one dungeon run as an open field. A full open resets the per-map state, places the lords
 * and fills the panels, while a refresh only updates what already stands there. Tapping a lord or
 * the boss button leads through showFloorDec and startBat to the battle screen; setKillInfo stores
 * the win, and hitEnemyOne plays it on the field. Other code reaches the screen through the port
 * entries that initWnd binds. Progress is read from the run record on each use, so the screen
 * itself keeps only the floor in view, the pending win, the placed items and small caches.
 */
#include "app/views/B_mapFuben2.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/shellHooks.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/bat/batMath.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/B_WorldMap.h"
#include "app/views/B_mapFuben2Lineup.h"
#include "app/views/B_mapFuben2Xuanwo.h"
#include "app/views/fubenRunParts.h"
#include "app/views/fubenTaskStrip.h"
#include "app/views/fubenViewUtil.h"
#include "app/views/panle/quedingItem.h"
#include "config/Config.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using namespace fubenView;


using pf::ui::Component;

constexpr const char* kWndId = "B_mapFuben2";
// Divides a lord's x to get the scroll position of the field. The largest x among the spawn spots
// is 1313, which gives about 0.84, so the result stays below 1.
constexpr double kFieldWidth = 1564;
constexpr double kLordScale = 0.9;




// Without g_fubenMsg this yields an empty table, so callers can read fields without a check:
// killed() then finds no kill list and answers false.
Value run() { return g_fubenMsg ? g_fubenMsg->getfubenTbMsg() : Value::table(); }
using fubenRun::guide;
using fubenRun::maxMap;
using fubenRun::openWorldMap;

}  // namespace

const std::vector<std::pair<double, double>>& B_mapFuben2::spawnSpots() {
    static const std::vector<std::pair<double, double>> spots = {
        {293, 739},  {184, 487},  {305, 474},  {462, 682},  {415, 241}, {629, 268},
        {902, 289},  {514, 426},  {752, 440},  {1020, 442}, {1313, 468}, {166, 733},
        {325, 736},  {686, 632},  {981, 619},  {1162, 582}, {630, 771}, {991, 798},
        {1206, 778}, {443, 951},  {843, 941},  {1095, 1000}};
    return spots;
}

Value B_mapFuben2::mapRow() const { return getCfgMsg(Value("map_D"), Value(mapCfgID)); }
int64_t B_mapFuben2::cengNum() const { return num(mapRow().get(Value("cengNum"))); }

// Searches the run's kill list, which holds floor numbers. An entry that is not a number falls
// back to -1 and can't match, since floors count from 1.
bool B_mapFuben2::killed(int64_t floor) const {
    const Value kills = run().get(Value("killEnemy"));
    if (!kills.isTable()) return false;
    for (int64_t i = 1; i <= kills.len(); ++i)
        if (num(kills.get(Value(i)), -1) == floor) return true;
    return false;
}

// Parses a floor's monster ids once and keeps them. The key is the floor alone, without the map,
// so openWnd must clear groups_ when the map changes. The returned reference points into the map
// and holds until that clear.
const std::vector<int64_t>& B_mapFuben2::group(int64_t floor) {
    auto it = groups_.find(floor);
    if (it == groups_.end())
        it = groups_.emplace(floor, idList(mapRow().get(Value("enemyID" + std::to_string(floor))))).first;
    return it->second;
}

B_mapFuben2::ComponentPtr B_mapFuben2::fieldPage() const {
    auto field = childCom("fieldPanle");
    return field ? std::dynamic_pointer_cast<Component>(field->getChild("page")) : nullptr;
}

std::optional<std::pair<double, double>> B_mapFuben2::takeSpawnSpot() {
    if (pool_.empty()) return std::nullopt;
    // Map 1 keeps index 0, so its lords stand in list order: floor 1 at (293, 739), floor 2 at
    // (184, 487). Other maps draw 1 to the pool size and subtract 1, so a full pool of 22 gives 0
    // to 21.
    size_t at = 0;
    if (mapCfgID != 1)
        at = static_cast<size_t>(pf::random(1, static_cast<int64_t>(pool_.size()), "B_mapFuben2.spot") - 1);
    const auto spot = pool_[at];
    // The spot leaves the pool, so two items of one open can't share a place.
    pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(at));
    return spot;
}

// ---------------------------------------------------------------- window

void B_mapFuben2::initWnd() {
    // Wires a button only if the layout has it, so a layout without one of these names still
    // opens.
    auto btn = [this](const std::string& name, std::function<void()> fn) {
        if (child(name)) g_SetBtnOne(rootLayout, name, Value(1), bound(std::move(fn)));
    };
    btn("btnBoss", [this] { showFloorDec(cengNum()); });
    for (int i = 1; i <= 3; ++i) btn("btnBoss" + std::to_string(i), [this, i] { showBossMsgDecIndex(i); });
    btn("closeBtnD", [this] { closeWndD(); });
    btn("btnCz", [this] { closeWndD(); });
    btn("btnIsEnd", [] {
        if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(1000));
    });
    btn("checkBtn", [this] { touchCheckBtn(); });
    btn("decBg", [this] { page("c5", 0); });
    btn("btnHeroOk", [this] { page("c5", 0); });

    // The port entries let the battle screen, the server answers and the overlays drive this
    // window without holding a pointer to it.
    on(ports::B_mapFuben2.hitEnemyOne, [this] { hitEnemyOne(); });
    on(ports::B_mapFuben2.guideHook, [] { guide(kWndId); });
    on(ports::B_mapFuben2.reloadBatHeroPanle, [this](bool showClass) { reloadBatHeroPanle(showClass); });
    on(ports::B_mapFuben2.setbarKill, [this] { setbarKill(); });
    on(ports::B_mapFuben2.setresTipX, [this] { setresTipX(); });
    on(ports::B_mapFuben2.setKillInfo, [this](const Value& f, const Value& m) { setKillInfo(f, m); });
    on(ports::B_mapFuben2.setOverlay, [this](int p) { page("c5", p); });
    on(ports::B_mapFuben2.showRenwu, [this](bool fromOffer) { fubenTask::showRenwu(*this, mapCfgID, fromOffer, true); });
    attachMapFuben2Lineup(*this);
    attachMapFuben2Xuanwo(*this);
}

void B_mapFuben2::openWnd(const std::vector<Value>& args) {
    // Any call without a map id, such as openWnd({}), also ends up in the refresh branch below;
    // only a map id without a truthy second argument rebuilds the field.
    const bool refreshOnly = args.size() > 1 && args[1].truthy();
    if (!args.empty() && !args[0].isNil() && !refreshOnly) {
        pool_ = spawnSpots();
        if (g_WndMgr) g_WndMgr->hitMainBtn();
        auto& reg = pf::ui::PackageRegistry::instance();
        for (const char* p : {"z_EnemyAnima", "z_BossAnima"})
            if (!reg.hasPackage(p)) reg.addPackage(p);
        // The map id has to be set before refreshCleared and placeLords, because the floor count
        // and the monster groups are read from that map's row.
        mapCfgID = num(args[0]);
        removeFieldItems();
        groups_.clear();
        killInt = Value();
        isFirst = Value();
        refreshCleared();
        // With the boss beaten, the field stays empty: c9 already shows the cleared state, and no
        // lords, bar or task strip are set up.
        if (cleared_) return;
        reloadBatHeroPanle();
        placeLords();
        setbarKill();
        setresTipX();
        ports::B_mapFuben2.initXuanwoAll();
        fubenTask::showRenwu(*this, mapCfgID, false, true);
        if (auto t = child("textFBName")) t->setText(std::to_string(mapCfgID) + "." + str(mapRow().get(Value("name"))));
        setQuickSwitch();
        // Resets the overlay before setNewHero, which may switch c5 to its notice. The other way
        // round, the notice would be closed as soon as it opened.
        page("c5", 0);
        setStoryMap();
        setNewHero();
        if (drawXmTaOnOpen) drawXmTaOnOpen();
        if (auto bg = child("mapBg"))
            bg->setIcon(mapCfgID > 60 ? "ui://y_newPng3/png1" : "ui://y_newPng1/ongSD");
        return;
    }
    // Refresh only: what an open field shows.
    if (curEnemyIndex > 0) showFloorDec(curEnemyIndex);
    // A refresh neither refills the pool nor places items, so lords keep their spots. It only
    // switches newly beaten ones to their defeated page.
    reloadBatHeroPanle();
    refreshCleared();
    setbarKill();
    setresTipX();
    for (auto& [floor, item] : enemyItems)
        if (killed(floor)) setPage(item, "c2", 1);
    setStoryMap();
    setNewHero();
}

void B_mapFuben2::reloadWnd() {
    reloadBatHeroPanle();
    page("c5", 0);
}

void B_mapFuben2::refreshCleared() {
    // The boss floor is the last one. With cengNum 5 the lords are floors 1 to 4, and the run is
    // cleared once 5 is in the kill list. The check above 0 keeps a missing map row from counting
    // as cleared.
    cleared_ = cengNum() > 0 && killed(cengNum());
    page("c9", cleared_ ? 1 : 0);
}

void B_mapFuben2::placeLords() {
    auto parent = fieldPage();
    double lastX = 0;
    // Stops short of cengNum because the boss has a fixed button instead of a field item. That is
    // also why enemyItems has no entry for the boss floor.
    for (int64_t floor = 1; floor < cengNum(); ++floor) {
        const auto spot = takeSpawnSpot();
        // Ends the placing when the pool is empty, so at most 22 lords can stand on the field.
        if (!spot) break;
        auto made = pf::ui::UIRoot::createObject("b_batSence", "ComponentCxEnemy(1");
        if (!made || !parent) {
            cclog("B_mapFuben2: no lord item");
            break;
        }
        made->setName("enemy" + std::to_string(floor));
        made->setPosition(spot->first, spot->second);
        made->setScale(kLordScale);
        made->setData(Value(100 + floor));
        parent->addChild(made);
        enemyItems[floor] = made;
        lastX = spot->first;
        // The first monster of the floor's group gives the lord its name and its figure; the
        // others appear only in the detail. An empty group leaves the row nil.
        const auto& ids = group(floor);
        const Value row = ids.empty() ? Value() : getCfgMsg(Value("enemy_D"), Value(ids.front()));
        auto com = made->asCom();
        if (auto t = com ? com->getChild("title") : nullptr) t->setText(str(row.get(Value("name"))));
        if (auto holder = com ? std::dynamic_pointer_cast<Component>(com->getChild("parentPanle")) : nullptr) {
            if (auto anima = pf::ui::UIRoot::createObject("z_EnemyAnima", str(row.get(Value("anima1"))))) {
                const auto sc = row.get(Value("scale")).toNumber().value_or(1);
                // A missing, zero or negative scale falls back to 1, so a gap in the table can't
                // make the figure vanish or flip.
                anima->setScale(sc > 0 ? sc : 1);
                anima->setPosition(row.get(Value("posX")).toNumber().value_or(0), row.get(Value("posy")).toNumber().value_or(0));
                holder->addChild(anima);
            }
        }
        // Lords beaten earlier in the run are still placed, already on their defeated page, and
        // showFloorDec turns taps on them away.
        if (killed(floor)) setPage(made, "c2", 1);
        made->addClickListener(whileAlive([this, floor](const WidgetPtr&) { showFloorDec(floor); }));
    }
    auto field = childCom("fieldPanle");
    // Scrolls to the lord placed last. On map 1 with three lords that is x 305, so 305 / 1564,
    // about 0.2.
    if (auto* pane = field ? field->scrollPane() : nullptr) pane->setPercX(lastX / kFieldWidth, true);
}

// Disposes the lords and the vortex item and forgets them. A full open needs this so that items
// don't pile up, and leaving needs it before the animation packages go. Clearing the map and the
// pointer keeps later refreshes off disposed widgets.
void B_mapFuben2::removeFieldItems() {
    for (auto& [floor, item] : enemyItems)
        if (item) item->dispose();
    enemyItems.clear();
    if (xuanwoItem) xuanwoItem->dispose();
    xuanwoItem.reset();
}

void B_mapFuben2::setbarKill() {
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(child("barKill"));
    if (!bar) return;
    const Value kills = run().get(Value("killEnemy"));
    // The bar's full length counts lords only: with cengNum 5 it runs to 4, as the boss is left
    // out.
    bar->setMax(static_cast<double>(cengNum() - 1));
    bar->setValue(static_cast<double>(kills.isTable() ? kills.len() : 0));
    bar->setVar("num", Value(cengNum() - 1)).flushVars();
}

void B_mapFuben2::setresTipX() {
    auto tip = childCom("resTipX");
    if (!tip) return;
    const Value kills = run().get(Value("killEnemy"));
    // Each kill adds one and openXuanwo is taken off: 5 kills with an openXuanwo of 2 show 3.
    const int64_t essence = (kills.isTable() ? kills.len() : 0) - num(run().get(Value("openXuanwo")));
    if (auto t = tip->getChild("title")) t->setText(std::to_string(essence));
    if (tip->getChild("btn"))
        g_SetBtnOne(tip, "btn", Value(1), [](const WidgetPtr&, const Value&) {
            if (g_quedingItem) g_quedingItem->openWnd(tbQDMsg{"精血击杀领主掉落", std::string("确定"), std::nullopt, {}, {}});
        });
}

// Parks the win until the battle screen closes and hitEnemyOne consumes it. A nil killInt means
// there is no defeat to play.
void B_mapFuben2::setKillInfo(const Value& floor, const Value& mjNumbers) {
    killInt = floor;
    isFirst = mjNumbers;
}

void B_mapFuben2::reloadBatHeroPanle(bool showClass) {
    fubenRun::reloadBatHeroPanle(*this, showClass);
}

void B_mapFuben2::setQuickSwitch() {
    fubenRun::setQuickSwitch(*this);
}

void B_mapFuben2::touchCheckBtn() {
    fubenRun::touchCheckBtn(*this);
}

void B_mapFuben2::setStoryMap() {
    fubenRun::setStoryMap(mapCfgID);
}

void B_mapFuben2::setNewHero() {
    // The new hero is announced only on the highest map reached, so replaying an older map shows
    // nothing.
    if (maxMap() != mapCfgID) return;
    const Value heroes = getCfgMsg(Value("role_D"));
    if (!heroes.isTable()) return;
    std::vector<int64_t> keys;
    for (const auto& entry : heroes.tbl()->entries())
        if (entry.first.isNumber()) keys.push_back(entry.first.asInt());
    // Sorting makes the lowest matching id win, whatever order the table delivers its entries in.
    std::sort(keys.begin(), keys.end());
    Value row;
    int64_t heroId = 0;
    for (const int64_t k : keys) {
        const Value r = heroes.get(Value(k));
        // A hero fits when its openLev is one above this map: on map 4, openLev 5. A missing isOen
        // reads as -1 and rules the hero out.
        if (num(r.get(Value("openLev"))) - 1 == mapCfgID && num(r.get(Value("isOen")), -1) >= 0) {
            row = r;
            heroId = k;
            break;
        }
    }
    if (!row.isTable()) return;
    if (auto panel = childCom("openHeroPanle")) {
        // The page is mainAtt - 1, held at 0 so that a missing value doesn't ask for page -1.
        setPage(panel, "c1", static_cast<int>(std::max<int64_t>(0, num(row.get(Value("mainAtt"))) - 1)));
        if (auto icon = panel->getChild("icon")) {
            icon->setIcon("ui://y_role/" + str(row.get(Value("icon"))));
            const auto sc = row.get(Value("nScale")).toNumber().value_or(1);
            icon->setScale(sc > 0 ? sc : 1);
            icon->setPosition(row.get(Value("offx")).toNumber().value_or(0), row.get(Value("offy")).toNumber().value_or(0));
        }
        if (auto t = panel->getChild("textName")) t->setText(str(row.get(Value("name"))));
        const std::string a = str(getCfgMsg(Value("roleType_D"), row.get(Value("zuanzhi1"))).get(Value("name2")));
        const std::string b = str(getCfgMsg(Value("roleType_D"), row.get(Value("zuanzhi2"))).get(Value("name2")));
        if (auto t = panel->getChild("textZZ")) t->setText(a + "|" + b);
        if (auto t = panel->getChild("textDec")) t->setText("开启新英雄：" + str(row.get(Value("name"))));
    }
    page("c10", 1);
    const std::string key = "OpenHeroMsg" + std::to_string(heroId);
    // A setting per hero id lets the c5 notice pop up once only, while c10 is switched on at each
    // open that finds a hero. The flag is written before the notice is shown.
    if (pf::settings().getInt(key, 0) == 0) {
        pf::settings().setInt(key, 1);
        page("c5", 4);
    }
}

// ---------------------------------------------------------------- lords and fights

void B_mapFuben2::showFloorDec(int64_t floor) {
    // Looks at the item's page rather than the kill list. The boss floor has no item, so it passes
    // straight to the detail.
    auto it = enemyItems.find(floor);
    if (it != enemyItems.end() && pageOf(it->second, "c2") == 1) {
        uiTip("已被击杀");
        return;
    }
    curEnemyIndex = floor;
    // Must be set before showBossMsgDecIndex, which takes its monsters from group(curCeng);
    // startBat later sends the same floor into the battle.
    curCeng = floor;
    page("c6", 0);
    page("c5", 1);
    const auto& ids = group(floor);
    // Shows as many monster buttons as the group has ids, up to three: two ids leave btnBoss3
    // hidden.
    for (int i = 1; i <= 3; ++i)
        if (auto b = child("btnBoss" + std::to_string(i))) b->setVisible(static_cast<int>(ids.size()) >= i);
    showBossMsgDecIndex(1);
    if (child("btnStartBat")) g_SetBtnOne(rootLayout, "btnStartBat", Value(1), bound([this] { startBat(); }));
}

void B_mapFuben2::showBossMsgDecIndex(int index) {
    fubenRun::showEnemy(*this, mapCfgID, curCeng, index, group(curCeng));
}

void B_mapFuben2::startBat() {
    // Without a living hero the helper takes over, and the detail stays open because c5 hasn't
    // been touched yet.
    if (!fubenRun::livingHeroOrAsk("取消")) return;
    page("c5", 0);
    if (g_WndMgr) g_WndMgr->showWnd("B_batSence", {Value(mapCfgID), Value(curCeng)});
}

void B_mapFuben2::hitEnemyOne() {
    // Nothing was won, for instance after a lost fight, so the field stays as it is and the guide
    // isn't run either.
    if (killInt.isNil()) return;
    refreshCleared();
    const int64_t floor = num(killInt);
    auto it = enemyItems.find(floor);
    if (it != enemyItems.end() && it->second) {
        setPage(it->second, "c1", 1);
        setPage(it->second, "c2", 1);
        auto com = it->second->asCom();
        // killInt is kept until the transition ends and then cleared. Without a transition, or
        // without an item as for the boss floor, it's cleared at once, so the same win isn't
        // played again.
        if (auto t = com ? com->getTransition("t0") : nullptr)
            t->play(whileAlive([this] { killInt = Value(); }));
        else
            killInt = Value();
    } else {
        killInt = Value();
    }
    // Must be read before isFirst is cleared below. Only the value 2 brings up the clear page.
    if (num(isFirst) == 2) page("c5", 3);
    guide(kWndId);
    isFirst = Value();
}

// ---------------------------------------------------------------- leaving

void B_mapFuben2::closeWndD() {
    // Items go first, since their figures come from the z_EnemyAnima package removed right after.
    removeFieldItems();
    auto& reg = pf::ui::PackageRegistry::instance();
    reg.removePackage("z_EnemyAnima");
    reg.removePackage("z_BossAnima");
    if (g_WndMgr) g_WndMgr->showMainBtn();
    if (mapCfgID == maxMap()) G_curMAP = Value();
    if (g_WndMgr && g_WndMgr->getWnd("B_WorldMap"))
        if (auto world = g_WndMgr->getWnd("B_WorldMap")) world->openWnd({});
    const Value record = run();
    // A record without jindu holds no run to reset or keep, so the world map opens without a
    // request or a question.
    if (record.get(Value("jindu")).isNil()) {
        openWorldMap();
        return;
    }
    bool sentMoveOn = false;
    if (pageOf(rootLayout, "c5") == 3) {
        // From the clear page, the role level is compared with minlevel of the highest map's row.
        // Below it, request 1000 goes out and leaving ends here; from that level on, 1001 goes out
        // instead.
        const int64_t need = num(getCfgMsg(Value("map_D"), Value(maxMap())).get(Value("minlevel")));
        const double lev = g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1;
        if (lev < static_cast<double>(need)) {
            if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(1000));
            return;
        }
        if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(1001));
        sentMoveOn = true;
    }
    // A beaten boss leaves nothing to ask about. sentMoveOn prevents a 1000 from following the
    // 1001 just sent.
    if (cengNum() > 0 && killed(cengNum())) {
        if (!sentMoveOn && g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(1000));
        return;
    }
    // An unfinished run asks first: one button sends request 1000 to reset it, the other only
    // opens the world map and sends nothing, so the run stays. Neither callback captures the
    // screen, so the dialog doesn't depend on it.
    if (g_quedingItem)
        g_quedingItem->openWnd(tbQDMsg{"退出是否重置副本数据", std::string("重置"), std::string("暂离"),
                                       [] {
                                           if (g_svSendMsgControl)
                                               g_svSendMsgControl->request_geFubenMsg(Value(1000));
                                       },
                                       [] { openWorldMap(); }});
}

void registerMapFuben2() { registerFeature("mapFuben2").screen<B_mapFuben2>("app.views.B_mapFuben2"); }

PF_REGISTER_MODULE("app.views.B_mapFuben2", [] { registerMapFuben2(); });
