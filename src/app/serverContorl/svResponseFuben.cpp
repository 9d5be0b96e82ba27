/*
 * Applies dungeon answers to the run record and drives the two run screens, B_mapFuben and
 * B_mapFuben2, along with the world map. The operation code selects a branch, which may replace
 * the record, store drops, open or close windows and show tips. Many branches call both run
 * screens without asking which one is open. After the switch the class data is computed again and
 * the response tag runs, so a callback meets the finished state.
 */
#include "app/serverContorl/svResponseFuben.h"

#include <string>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/gAction.h"
#include "app/common/shellHooks.h"
#include "app/common/svNumber.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/firstOpenMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/ui/UI.h"
#include "config/Config.h"

namespace {

constexpr int kLeaveSound = 54;
constexpr int kClassSound = 30;
constexpr int kRealmSound = 50;
constexpr int kTaskSound = 33;

// True for a window the manager holds, even if it is hidden; use visible() when the player must be
// able to see it.
bool exists(const char* wndId) { return g_WndMgr && g_WndMgr->getWnd(wndId); }
bool visible(const char* wndId) {
    auto w = g_WndMgr ? g_WndMgr->getWnd(wndId) : nullptr;
    // The root may be missing or already disposed while the manager still holds the window, so
    // both are tested before it is asked.
    return w && w->rootLayout && !w->rootLayout->isDisposed() && w->rootLayout->visible();
}
void guide(const char* wndId) {
    // The hook is optional; without one the guide step is skipped.
    if (shellHooks().isGuideContorlWnd) shellHooks().isGuideContorlWnd(wndId);
}

// A tip with the `name` of a row; none for a status that names no row.
void rowTip(const char* table, const Value& status, const std::string& prefix = "") {
    // A nil status, a missing row and an empty name all end without a tip. The prefix is shown
    // only together with a name.
    if (status.isNil()) return;
    const Value name = getCfgMsg(Value(table), status).get(Value("name"));
    if (name.isString() && !name.asString().empty()) uiTip(prefix + name.asString());
}

// Back to the world map when the run screen stood over it.
void openWorldMap() {
    // Does nothing unless B_mapFuben2 exists, so leaving a run of the other screen does not open
    // the map here.
    if (!exists("B_mapFuben2") || !g_WndMgr) return;
    // On Android the window receives one extra argument, true.
    if (g_Cfg.isAndroid())
        g_WndMgr->openWnd("B_WorldMap", {Value(true)});
    else
        g_WndMgr->openWnd("B_WorldMap");
    guide("B_WorldMap");
}

void storeDrops(const Value& r) {
    const Value drops = r.get(Value("dropItem"));
    // An answer without drops stores an empty table, so the drops of an earlier fight do not
    // remain.
    if (g_fubenMsg) g_fubenMsg->setfubenDropTbMsg(drops.isTable() ? drops : Value::table());
}

// The hero data is cleared before it is computed, so no entry of an earlier line-up survives. Both
// steps read or change the run store, hence the order.
void recomputeClasses() {
    if (!g_fubenMsg) return;
    g_fubenMsg->cleanHeroMsg();
    g_fubenMsg->mathfubenTbMsgHeroZZ();
}

// The task strip of whichever run screen is open.
void showTaskStrip(bool fromOffer) {
    ports::B_mapFuben2.showRenwu(fromOffer);
    ports::B_mapFuben.showRenwu(fromOffer);
}

}  // namespace

void response_geFubenMsg(const Value& r) {
    // A missing code is read as 0, the code that replaces the run record, and not as -1 as in the
    // other answer handlers.
    const int64_t nType = r.get(Value("nType")).asInt(0);
    const Value status = r.get(Value("status"));
    const Value info = r.get(Value("tbfubenInfo"));
    // Always a table, so the patch loop and the id lookups below work without records. For the
    // replacing codes an empty one means an empty run record.
    const Value record = info.isTable() ? info : Value::table();
    // Patch first, also before a replace, so holders of the old record see the new fields.
    if (nType != 0 && nType != 1 && g_fubenMsg)
        record.tbl()->forEach([](const Value& k, const Value& v) { g_fubenMsg->setfubenTbKey(k, v); });
    switch (nType) {
        case 0:
            if (g_fubenMsg) g_fubenMsg->setfubenTbMsg(record);
            recomputeClasses();
            break;
        case 1:
            if (g_fubenMsg) g_fubenMsg->setfubenTbMsg(record);
            // Done before the window opens, so that the window is built on class data of the new
            // run.
            recomputeClasses();
            if (g_WndMgr) g_WndMgr->showWnd("B_mapFuben", {record.get(Value("id"))});
            break;
        case 2:
            // Drops are stored before the end window is set, which receives no drops as an
            // argument.
            storeDrops(r);
            batWnd().setEndWnd(1);
            break;
        case 3:
            ports::B_mapFuben.setLukouDecPanleSelect();
            rowTip("mapShiJian_D", status);
            break;
        case 4:
            showTaskStrip(true);
            break;
        case 5:
            // The strip's redraw runs the automatic hand-in once.
            showTaskStrip(true);
            ports::g_b_fubenRwPanle.setPanle();
            uiTip("接受任务");
            break;
        case 6:
            showTaskStrip(false);
            ports::g_b_fubenRwPanle.setPanle();
            break;
        case 7:
            if (g_batTbMsg) g_batTbMsg->mathRoleAttInfo(r.get(Value("RoleAttInfo")));
            break;
        case 8: {
            const int64_t value = r.get(Value("value")).asInt(0);
            // The status names the material by its offset from the first one (an id's range).
            const auto offset = svNumber(status, SvKind::Id, "status");
            // The floating text needs a positive amount. A status of 2 looks up entry 11000010 for
            // the icon; if the status is not accepted or the hook is missing, the amount floats
            // with an empty icon.
            if (value > 0 && g_action) {
                const std::string icon = offset && shellHooks().getAllMsg
                                             ? shellHooks().getAllMsg(11000008 + *offset).icon
                                             : "";
                g_action->ts_hszz_antionIcon("+" + std::to_string(value), std::nullopt, icon);
            }
            ports::B_mapFuben2.setMapGoodsNum();
            ports::B_mapFuben.setMapGoodsNum();
            break;
        }
        case 9: {
            const Value hero = r.get(Value("heroInfo"));
            // The hero is stored first, then the classes are computed, then the panels are
            // redrawn; another order would let the panels draw the class from before the change.
            if (hero.isTable() && g_heroMsg) g_heroMsg->setheroInfoTbMsgOne(hero);
            rowTip("roleType_D", status, "转职");
            uiPlayEffect(kClassSound);
            recomputeClasses();
            ports::B_mapFuben2.reloadBatHeroPanle(false);
            ports::B_mapFuben.reloadBatHeroPanle();
            ports::B_mapFuben2.showSkillPanle1();
            ports::B_mapFuben.showSkillPanle1();
            break;
        }
        case 11:
            storeDrops(r);
            // The drops are kept even when the map is hidden; only the panel depends on it.
            if (visible("B_WorldMap")) ports::B_WorldMap.showMapShaoDanPanle();
            break;
        case 12:
            ports::B_mapFuben.reloadBatHeroPanle();
            ports::B_mapFuben2.reloadBatHeroPanle(false);
            break;
        case 13:
            ports::B_mapFuben2.setXmTa();
            rowTip("fubenSKill_D", status, "你选择了：");
            break;
        case 14:
            ports::B_mapFuben2.setXmTa();
            ports::B_mapFuben2.setOverlay(5);
            break;
        case 99:
            // The status chooses here: 5 and 6 redraw the heroes on a visible map, other values do
            // nothing.
            if ((status.asInt(0) == 5 || status.asInt(0) == 6) && visible("B_WorldMap"))
                ports::B_WorldMap.reloadMapDecPanleHero();
            break;
        case 100:
            uiTip("你周围的空间开始崩塌..");
            ports::B_mapFuben2.showMovieClip();
            uiPlayEffect(kRealmSound);
            break;
        case 101:
            ports::B_mijing.showStatusAnima(status);
            break;
        case 202:
            ports::B_mapFuben2.reloadBatHeroPanle(false);
            ports::B_mapFuben.reloadBatHeroPanle();
            break;
        case 203:
            ports::B_mapFuben2.showFubenSkillPanle();
            ports::B_mapFuben.showFubenSkillPanle();
            break;
        case 1000:
            // The guide moves to the map only if this screen was there to close; openWorldMap
            // makes the same call for the other run screen.
            if (exists("B_mapFuben")) {
                ports::B_mapFuben.close();
                guide("B_WorldMap");
            }
            // A nil id is passed because no dungeon is selected after leaving.
            if (visible("B_WorldMap")) ports::B_WorldMap.setMapDecPanle(Value());
            openWorldMap();
            if (g_WndMgr) g_WndMgr->showMainBtn();
            uiTip("退出了副本");
            uiPlayEffect(kLeaveSound);
            break;
        case 1001:
            // The fields were already patched into the old record above; now the record itself is
            // replaced, before the map is opened and shown the new id.
            if (g_fubenMsg) g_fubenMsg->setfubenTbMsg(record);
            openWorldMap();
            ports::B_WorldMap.setMapDecPanle(record.get(Value("id")));
            guide("B_WorldMap");
            break;
        case 2000:
            if (g_firstOpenMsg) g_firstOpenMsg->setfirstOpenTbMsgAll(r.get(Value("firstRewInfo")));
            recomputeClasses();
            ports::b_firstKillSence.setListPanle();
            break;
        case 2001: {
            const Value claims = r.get(Value("firstRewInfo"));
            // Keeps the id of the last claim, so an answer with several claims stores them all but
            // redraws one row. With no claims, nothing is redrawn.
            Value last;
            if (claims.isTable() && g_firstOpenMsg)
                for (const auto& entry : claims.tbl()->entries()) {
                    g_firstOpenMsg->setfirstOpenTbMsg(entry.second);
                    last = entry.second.get(Value("id"));
                }
            if (!last.isNil()) ports::b_firstKillSence.setListItem(last);
            break;
        }
        case 2002: {
            const int64_t value = r.get(Value("value")).asInt(0);
            // Health changes only for status 4 with a positive value; the strip, tip and sound
            // below follow for any status.
            if (status.asInt(0) == 4 && value > 0 && g_batTbMsg) g_batTbMsg->setHeroHpMsg(value, 0, 0.7);
            showTaskStrip(false);
            ports::g_b_fubenRwPanle.setPanle();
            uiTip("任务完成");
            uiPlayEffect(kTaskSound);
            break;
        }
        case 3000:
            // Same steps as code 1, but for B_mapFuben2: replace, compute, then open with the
            // record's id.
            if (g_fubenMsg) g_fubenMsg->setfubenTbMsg(record);
            recomputeClasses();
            if (g_WndMgr) g_WndMgr->showWnd("B_mapFuben2", {record.get(Value("id"))});
            break;
        case 3001:
            // As with code 2, drops go in before the end window; the kill displays of B_mapFuben2
            // follow.
            storeDrops(r);
            batWnd().setEndWnd(1);
            ports::B_mapFuben2.setbarKill();
            ports::B_mapFuben2.setresTipX();
            ports::B_mapFuben2.setKillInfo(r.get(Value("value")), r.get(Value("mjNumbers")));
            recomputeClasses();
            break;
        case 3002:
            ports::B_mapFuben2.reloadXuanwoAll();
            // The column screen's roads are answered with the same code.
            ports::B_mapFuben.setLukouDecPanleSelect();
            rowTip("mapShiJian_D", status);
            guide("B_mapFuben2");
            ports::B_mapFuben2.setresTipX();
            break;
        case 3003:
            ports::B_mapFuben2.setresTipX();
            ports::B_mapFuben2.reloadXuanwoAll();
            break;
        default:
            break;
    }
    // Repeated for every code, since most branches do not compute the classes themselves although
    // the patch above may have changed the record. It must stay ahead of the tag.
    recomputeClasses();
    // Also runs for codes the switch does not know, so a waiting callback is not left behind.
    openResponseTagFunc(svTag::geFubenMsg);
}
