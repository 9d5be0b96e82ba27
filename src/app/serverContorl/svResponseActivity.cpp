/*
 * Turns server answers into store writes followed by redraws through the window ports. The
 * operation code picks the branch: code 0 of the sect and farm answers replaces the whole store,
 * while other codes patch it record by record. Stores are written before the redraws, which mostly
 * receive just an index or nothing. Only the expedition handler runs a response tag, on both of
 * its ways out.
 */
#include "app/serverContorl/svResponseActivity.h"

#include <functional>

#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/farmMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "app/gData/tbMsg/tanxianMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {

constexpr int kRefreshSound = 57;

// Gives -1 when the code is missing. No branch matches that, but the expedition and sect handlers
// still store the records such an answer carries.
int64_t code(const Value& r) {
    const Value n = r.get("nType");
    return n.isNumber() ? n.asInt() : -1;
}

// A refusal: its text is shown and the stores stay as they are.
bool refused(const Value& r) {
    const Value status = r.get("status");
    // Only a negative number refuses: -1 does, while 0, a positive id or a missing status goes on
    // as accepted.
    if (!status.isNumber() || status.asNumber() >= 0) return false;
    const std::string error = r.get("szerror").asString();
    if (!error.empty()) uiTip(error);
    return true;
}

// Passes the key along as well, because the farm handler reads the plot number from it. A list
// that is not a table means no calls.
void eachRecord(const Value& list, const std::function<void(const Value& key, const Value&)>& fn) {
    if (!list.isTable()) return;
    for (const auto& [key, rec] : list.tbl()->entries()) fn(key, rec);
}

void storeHeroes(const Value& r) {
    eachRecord(r.get("tbHeroInfo"), [](const Value&, const Value& rec) {
        if (g_heroMsg) g_heroMsg->setheroInfoTbMsgOne(rec);
    });
}

// The board redraws the notice it shows, in the panel and on the board.
void redrawShownNotice() {
    ports::B_RenwuSence.reloadDecPanle();
    // The notice on the board is redrawn only when the board reports a shown index.
    if (auto shown = ports::B_RenwuSence.curShowIndex()) ports::B_RenwuSence.setBugaoPanleOne(*shown);
}

}  // namespace

void response_tanxianMsg(const Value& r) {
    if (refused(r)) {
        // The stores stay as they are; the request's callback still runs on this answer.
        openResponseTagFunc(svTag::tanxianMsg);
        return;
    }
    // Records are stored before the code is looked at, so an unknown code still updates the store.
    eachRecord(r.get("tbTanxianInfo"), [](const Value&, const Value& rec) {
        if (g_tanxianMsg) g_tanxianMsg->setTanxianInfo(rec);
    });
    switch (code(r)) {
        case 1:
            storeHeroes(r);
            uiTip("派出英雄");
            redrawShownNotice();
            break;
        case 2:
            uiTip("探索完毕");
            redrawShownNotice();
            break;
        case 3:
            uiTip("刷新布告");
            ports::B_RenwuSence.reloadWnd();
            uiPlayEffect(kRefreshSound);
            break;
        case 4:
            storeHeroes(r);
            uiTip("有新的布告");
            redrawShownNotice();
            break;
        case 5:
            if (g_heroMsg) g_heroMsg->reloadHeroInfoTl();
            uiTip("英雄体力恢复");
            break;
        case 6: {
            // The status names the hero whose stamina came back.
            const Value hero = r.get("status");
            uiTip("英雄体力恢复");
            // Reloads one hero, where code 5 reloads without naming any. The tip appears even if
            // the status holds no number.
            if (g_heroMsg && hero.isNumber()) g_heroMsg->reloadHeroInfoTl(hero);
            if (hero.isNumber()) ports::B_RenwuSence.setListItemOne(hero.asInt());
            break;
        }
        default:
            break;
    }
    // Runs last, so a callback finds the stores and the board already updated.
    openResponseTagFunc(svTag::tanxianMsg);
}

void response_smInfo(const Value& r) {
    // The sect answers run no tag: a callback stored with a request stays stored, unrun,
    // until the next request replaces it, a refusal too.
    if (refused(r)) return;
    // Without a sect store the redraws are skipped too.
    if (!g_shimenMsg) return;
    const int64_t n = code(r);
    const Value list = r.get("smInfo");
    if (n == 0) {
        g_shimenMsg->setTbshimenMsgAll(list);
        // The list has arrived: later openings draw from the store.
        g_shimenMsg->init = true;
    } else {
        // Any code but 0 patches, even one the switch below does not know.
        eachRecord(list, [](const Value&, const Value& rec) { g_shimenMsg->setTbshimenMsg(rec); });
    }
    auto& wnd = ports::B_mainRenwuSence;
    switch (n) {
        case 0:
            wnd.setDayBar();
            wnd.setRwList();
            break;
        case 1:
            wnd.setRwList();
            break;
        case 2:
            wnd.setDayBar();
            // The optional may be empty or hold nil; both mean no task is selected, and the detail
            // panel is left alone.
            if (auto id = wnd.touchID(); id && !id->isNil()) wnd.setDecPanle(*id);
            break;
        case 3:
            wnd.setDayBar();
            break;
        default:
            break;
    }
}

void response_farmInfo(const Value& r) {
    if (!g_farmMsg) return;
    const int64_t n = code(r);
    const Value list = r.get("farmInfo");
    auto& wnd = ports::b_farmSence;
    const bool open = uiIsWndOpen("b_farmSence");
    if (n == 0) {
        g_farmMsg->setAllfarmMsg(list);
        wnd.setFarmList();
        wnd.setFarmNums();
        return;
    }
    // Codes outside this list change nothing, neither the store nor the window.
    if (n != 1 && n != 2 && n != 4 && n != 5) return;
    eachRecord(list, [&](const Value& key, const Value& rec) {
        g_farmMsg->setfarmMsg(rec);
        // The plot number is the record's key; if that gives no integer, its id is used, and
        // failing that 0. A record under key 3 redraws plot 3.
        const int64_t plot = key.asInt(rec.get("id").asInt(0));
        if (n == 5) {
            // Leaves only the lambda: this record is already stored, and the loop goes on to the
            // next. With the window closed, code 5 therefore updates the store without tip or
            // animation.
            if (!open) return;
            uiTip("开启田园");
        }
        wnd.setFarmListOne(plot);
        if (n == 1 || n == 5) wnd.showZZAnima(plot);
        if (n == 2) {
            // The animation needs the earlier config id, which the record brings along as
            // oldCfgID.
            wnd.showStatusAnima(plot, rec.get("oldCfgID"));
            wnd.showZZAnima2(plot);
        }
    });
    if (n == 5) return;
    // Reached by codes 1, 2 and 4, even when the answer carried no records; code 5 returned just
    // above.
    wnd.touchItem(0, true);
    if (n == 4) uiTip("取消培养");
}
