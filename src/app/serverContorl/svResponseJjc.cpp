/*
 * Feeds an arena answer into g_jjcMsg and then redraws the parts of the arena screen that its
 * nType concerns. The store is written before the switch, whether or not the screen is open, so a
 * screen opened later still finds the data. Most redraws are gated by one check of b_jjc made
 * before the switch. The shop loop also remembers an id for the redraw of code 3, and status
 * doubles as a packed index for codes 6 and 13.
 */
#include "app/serverContorl/svResponseJjc.h"

#include <functional>

#include "app/common/svNumber.h"
#include "app/control/batPk/batPkFight.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/jjcMsg.h"

namespace {

// Passes key and value, and takes a std::function because the shop loop below needs a capturing
// lambda. A record that is not a table is skipped.
void eachField(const Value& record, const std::function<void(const Value&, const Value&)>& fn) {
    if (record.isTable()) record.tbl()->forEach(fn);
}

}  // namespace

void response_jjcInfo(const Value& r) {
    if (!g_jjcMsg) return;
    const int64_t nType = svNumber(r.get("nType"), SvKind::Code, "nType", -1).value_or(-1);
    const Value status = r.get("status");
    if (nType == 0)
        g_jjcMsg->setjjcMsg(r.get("jjcInfo"));
    else
        eachField(r.get("jjcInfo"), [](const Value& k, const Value& v) { g_jjcMsg->setjjcMsgOne(k, v); });
    eachField(r.get("myJJCInfo"), [](const Value& k, const Value& v) { g_jjcMsg->setMyjjcMsgOne(k, v); });
    // Ends up as the id of the last shop record visited and stays nil when there was none; case 3
    // uses it to find the row to redraw.
    Value bought;
    eachField(r.get("shopInfo"), [&bought](const Value& k, const Value& v) {
        if (!v.isTable()) return;
        // A record without an id takes its key before it is stored: an entry under key 7 gets id
        // 7.
        if (v.get("id").isNil()) v.set("id", k);
        g_jjcMsg->setShopTbMsg(v);
        bought = v.get("id");
    });
    if (r.get("tbUserMsg").isTable()) g_jjcMsg->setUserMsg(r.get("tbUserMsg"));
    const bool open = uiIsWndOpen("b_jjc");
    const int64_t code = svNumber(status, SvKind::Code, "status").value_or(0);
    switch (nType) {
        case 0:
            if (open) ports::b_jjc.reloadWnd();
            break;
        case 1: g_jjcMsg->mathShowPlayerID(); break;
        case 3:
            if (open) {
                // The screen may know no row for the id; pos is then nil and the list is left
                // alone, while the text is still refreshed.
                const Value pos = ports::b_jjc.getShopItem(bought).value_or(Value());
                ports::b_jjc.setTextFBJ();
                if (!pos.isNil()) ports::b_jjc.setShopListItem(pos);
            }
            break;
        case 4:
            // A refusal of the server (status 0 or below) shows its own text when it has
            // one; a granted challenge without anyone to fight tells the player so.
            if (!batPkStartArenaFight(r)) {
                if (code > 0)
                    uiTip(batPkRefusalText(r));
                else if (const std::string t = r.get("szerror").asString(); !t.empty())
                    uiTip(t);
            }
            break;
        case 5:
        case 10:
        case 11:
            if (open) ports::b_jjc.setZyPanleOne(Value(code));
            break;
        case 6:
            // status packs two numbers as first * 100 + second: 305 gives 3 and 5.
            if (open) ports::b_jjc.showRenwuDecItemOne(code / 100, code % 100);
            break;
        case 7:
            g_jjcMsg->setAlltbRank(r.get("tbRank"));
            if (open) ports::b_jjc.setRankList();
            break;
        case 8:
            if (open) {
                // An unset player id is passed on as nil.
                ports::b_jjc.setZyPanleOne(g_jjcMsg->jjcPlayerZyin ? Value(*g_jjcMsg->jjcPlayerZyin) : Value());
                ports::b_jjc.setTextFBJ();
                ports::b_jjc.setMyBatMsg();
            }
            break;
        case 9:
            g_jjcMsg->mathShowPlayerID();
            if (open) ports::b_jjc.setZyPanleOne(Value());
            break;
        case 12:
            g_jjcMsg->setUserMsg(r.get("tbUserMsg"));
            if (open) ports::b_jjc.showPlayerDec();
            break;
        case 13:
            if (!open) break;
            // The sign picks the list: 305 redraws entry 5 of group 3 as in case 6, -4 redraws row
            // 4 of the other list, and 0 redraws nothing.
            if (code > 0)
                ports::b_jjc.showRenwuDecItemOne(code / 100, code % 100);
            else if (code < 0)
                ports::b_jjc.setRWListItem(-code);
            break;
        case 14:
            if (open) ports::b_jjc.setTextFBJ();
            break;
        case 100:
            if (open) ports::b_jjc.setMyOldBatMsg();
            break;
        default: break;
    }
}
