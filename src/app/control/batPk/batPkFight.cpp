#include "app/control/batPk/batPkFight.h"

#include <limits>
#include <optional>

#include "app/common/cclog.h"
#include "app/common/svNumber.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "config/Config.h"

namespace {
// Merges every record of tbUserMsg, builds the heroes of each and gives the opponent: the
// user other than the player whose heroes were built last (or `opponent` when none).
Value buildBothTeams(const Value& users, bool arena, Value opponent) {
    if (g_batTbMsgPK) g_batTbMsgPK->cleanAll();
    if (!users.isTable()) return opponent;
    const Value own = g_GameDataMgr.userid;
    users.tbl()->forEach([&](const Value& key, const Value& record) {
        if (!record.isTable()) return;
        const Value uid = record.get("id").isNil() ? key : record.get("id");
        if (g_rankMsg) g_rankMsg->setTbUserMsg(record, true);
        const bool mine = uid.asInt(0) == own.asInt(-1);
        const Value heroes = record.get("RoleAttInfo");
        if (!heroes.isTable() || !g_batTbMsgPK) return;
        heroes.tbl()->forEach([&](const Value& heroKey, const Value& h) {
            if (!h.isTable()) return;
            const int64_t cfg = h.get("id").isNil() ? heroKey.asInt(0) : h.get("id").asInt(0);
            // The slot goes through the checked conversion; one whose battle id would not
            // fit is skipped.
            const std::optional<int64_t> slot = svNumber(h.get("batIndex"), SvKind::Index, "batIndex");
            if (!slot) return;
            const int64_t id = *slot + (mine ? 0 : 100);
            if (id > std::numeric_limits<int>::max()) return;
            const int bid = static_cast<int>(id);
            if (!mine) opponent = uid;
            g_batTbMsgPK->mathRoleAttInfo(cfg, h.get("attInfo"), bid, h.get("petInfo"), h.get("SqLev"), arena,
                                          uid.asInt(0));
        });
    });
    return opponent;
}
}  // namespace

bool batPkStartArenaFight(const Value& answer) {
    // A refused challenge (status 0 or below) builds nothing; neither does one whose
    // opponent brought no hero.
    if (answer.get("status").asNumber(0) <= 0) return false;
    const Value opponent = buildBothTeams(answer.get("tbUserMsg"), true, answer.get("status"));
    bool foe = false;
    if (g_batTbMsgPK)
        for (const auto& [id, r] : g_batTbMsgPK->getFbRoleMsg()) foe = foe || id > 100;
    if (!foe) {
        cclog("batPk: arena fight not started, no opponent's unit was built", answer.get("status"));
        return false;
    }
    batPkWnd().openScreen(Value(), opponent);
    return true;
}

void batPkStartIslandFight(const Value& answer) {
    if (!g_batContorlPK || g_batContorlPK->lingyuCfgID() == 0) {
        cclog("batPk: island fight not started, the domain of the day is unknown", answer.get("daoyuID"));
        return;
    }
    const Value opponent = buildBothTeams(answer.get("tbUserMsg"), false, Value());
    const Value dao = answer.get("daoyuID").isNil() ? Value(1) : answer.get("daoyuID");
    batPkWnd().openScreen(dao, opponent);
}
