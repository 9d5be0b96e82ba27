/*
 * Sorts one ranking reply by its nType into the ranking store, then has the panel redraw the part
 * that changed. The store is filled before the panel is called, so the panel can read the new
 * records. The response tag comes last, after both.
 */
#include "app/serverContorl/svResponseRank.h"

#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {

// A plain function pointer is enough because the callbacks capture nothing and reach the store
// through a global. A value that is not a table counts as an empty list.
void eachRecord(const Value& list, void (*fn)(const Value&)) {
    if (!list.isTable()) return;
    for (const auto& entry : list.tbl()->entries()) fn(entry.second);
}

}  // namespace

void response_rankInfo(const Value& r) {
    const int64_t nType = r.get("nType").asInt(0);
    // Without a store nothing is kept or redrawn, yet the tag below still runs.
    if (g_rankMsg) switch (nType) {
            case 1:
                eachRecord(r.get("tbRank"), [](const Value& e) { g_rankMsg->setRankMsg(e); });
                eachRecord(r.get("tbUserMsg"), [](const Value& u) { g_rankMsg->setTbUserMsg(u); });
                ports::b_rankPanle.setList();
                break;
            case 2:
                eachRecord(r.get("tbUserMsg"), [](const Value& u) {
                    if (!u.isTable()) return;
                    u.set("isALL", Value(true));
                    g_rankMsg->setTbUserMsg(u, true);
                });
                ports::b_rankPanle.setDecPanle(r.get("status"));
                break;
            case 3:
                g_rankMsg->setMyRank(r.get("myRank"));
                eachRecord(r.get("tbUserMsg"), [](const Value& u) { g_rankMsg->setTbUserMsg(u); });
                ports::b_rankPanle.setMyItem();
                break;
            case 4: {
                const Value user = g_rankMsg->getTbUserMsg(r.get("userID"));
                // A like for a player not cached changes nothing and runs no tag.
                if (!user.isTable()) return;
                user.set("dianzanNum", r.get("status"));
                g_rankMsg->setTbUserMsg(user);
                ports::b_rankPanle.dianzanReload(r.get("userID"));
                break;
            }
            default:
                break;
        }
    openResponseTagFunc(svTag::rankInfo);
}
