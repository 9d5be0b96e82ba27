// The idle placement answer response_fangzhiInfo, and the equipment that idle play drops
// (its push 100).
#include <string>

#include "app/common/svNumber.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/countMsg.h"
#include "app/gData/tbMsg/fubenFZMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "public/define/define.h"

namespace {
// Placement records are stored first, whatever the code, and nType then decides what is
// recalculated and redrawn. Calls into the idle screen are made only while its window is open,
// whereas the recalculation runs regardless. Code 100 takes a separate path that stores dropped
// equipment and announces it.
constexpr const char* kIdleWnd = "B_mapFuben3";

void eachEntry(const Value& list, const std::function<void(const Value&)>& fn) {
    if (!list.isTable()) return;
    for (const auto& entry : list.tbl()->entries()) fn(entry.second);
}

void equipmentDropped(const Value& r) {
    // These entries are bare ids that go straight to the bag list; the full records come in
    // tbEquInfo below.
    eachEntry(r.get("tbAddBagMsg"), [](const Value& id) {
        if (g_bagMsg) g_bagMsg->setBagEuqTbMsg(id);
    });
    int n = 0;
    eachEntry(r.get("tbEquInfo"), [&n](const Value& rec) {
        // Entries that are not tables are neither stored nor counted: two records and one stray
        // value give "掉落装备x2件".
        if (!rec.isTable()) return;
        // Marked before it is stored, so the stored record carries the mark.
        rec.set("isNew", 1);
        if (g_zbMsg) g_zbMsg->setEuqTbMsg(rec);
        if (g_bagMsg) g_bagMsg->setBagEuqTbMsg(rec.get("id"));
        ++n;
    });
    uiTip("掉落装备x" + std::to_string(n) + "件");
    if (g_countMsg) g_countMsg->addTbCount(TBCountKEY.euqNum, Value(1));
    uiPlayEffect(33);
    // The bag list is rebuilt only while the bag is the top window.
    if (uiTopWndId() == std::string("b_bagSence")) ports::b_bagSence.setEquList(false);
}
}  // namespace

void response_fangzhiInfo(const Value& r) {
    // Must stay ahead of the switch, because mathDPS below has to work on the new records.
    if (g_fubenFZMsg) {
        const Value info = r.get("fangzhiInfo");
        if (info.isTable())
            info.tbl()->forEach([](const Value& k, const Value& v) { g_fubenFZMsg->setfubenFzTbMsgOne(k, v); });
    }
    // Without a usable number the code becomes -1, so the records are still stored but nothing
    // else happens.
    const int64_t op = svNumber(r.get("nType"), SvKind::Code, "fangzhiInfo.nType", -1).value_or(-1);
    const bool open = uiIsWndOpen(kIdleWnd);
    switch (op) {
        case 0:
            if (g_fubenFZMsg) g_fubenFZMsg->mathDPS();
            break;
        case 2:
            if (g_fubenFZMsg) g_fubenFZMsg->mathDPS();
            if (open) {
                ports::B_mapFuben3.setHeroPanleAll();
                ports::g_batContorlGJ.initHeroMsg();
                ports::B_mapFuben3.setHeroPanleAll();
                ports::B_mapFuben3.newGuid();
            }
            break;
        case 5:
            if (open) {
                ports::B_mapFuben3.clearInitLst();
                ports::B_mapFuben3.reopen();
            }
            break;
        case 6:
            if (g_fubenFZMsg) g_fubenFZMsg->mathDPS();
            if (open) {
                ports::B_mapFuben3.reloadWnd();
                ports::B_mapFuben3.reopen();
            }
            break;
        case 100:
            equipmentDropped(r);
            break;
        default:
            break;
    }
}
