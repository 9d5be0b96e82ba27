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

namespace {
bool opponentBuilt() {
    if (!g_batTbMsgPK) return false;
    for (const auto& [id, r] : g_batTbMsgPK->getFbRoleMsg())
        if (id > 100) return true;
    return false;
}

// The opponent's heroes from the record the other-player cache already holds for it, when
// the answer brought only the player's own record.
void buildFromCache(const Value& opponent, bool arena) {
    if (!g_rankMsg || !g_batTbMsgPK || opponent.isNil() || opponent.asInt(0) == g_GameDataMgr.userid.asInt(-1))
        return;
    const Value heroes = g_rankMsg->getTbUserMsg(opponent).get("RoleAttInfo");
    if (!heroes.isTable()) return;
    heroes.tbl()->forEach([&](const Value& heroKey, const Value& h) {
        if (!h.isTable()) return;
        const int64_t cfg = h.get("id").isNil() ? heroKey.asInt(0) : h.get("id").asInt(0);
        const int bid = static_cast<int>(h.get("batIndex").asInt(0)) + 100;
        g_batTbMsgPK->mathRoleAttInfo(cfg, h.get("attInfo"), bid, h.get("petInfo"), h.get("SqLev"), arena,
                                      opponent.asInt(0));
    });
}
}  // namespace

bool batPkStartArenaFight(const Value& answer) {
    // A refused challenge (status 0 or below) builds nothing; neither does one whose
    // opponent has no hero in the answer nor in the cache: that fight would be won against
    // nobody.
    if (answer.get("status").asNumber(0) <= 0) return false;
    const Value opponent = buildBothTeams(answer.get("tbUserMsg"), true, answer.get("status"));
    if (!opponentBuilt()) buildFromCache(opponent, true);
    if (!opponentBuilt()) {
        cclog("batPk: arena fight not started, no opponent's unit was built", answer.get("status"));
        return false;
    }
    batPkWnd().openScreen(Value(), opponent);
    return true;
}

bool batPkStartIslandFight(const Value& answer) {
    const Value opponent = buildBothTeams(answer.get("tbUserMsg"), false, Value());
    const Value dao = answer.get("daoyuID").isNil() ? Value(1) : answer.get("daoyuID");
    // While the day's domain is unknown nobody takes part and the fight is lost at its first
    // frame, which reports the raid the server granted. With the domain known, an answer
    // that names no opponent would be a fight won against nobody.
    const bool domain = g_batContorlPK && g_batContorlPK->lingyuCfgID() != 0;
    if (domain && opponent.isNil()) {
        cclog("batPk: island fight not started, the answer names no opponent", answer.get("daoyuID"));
        return false;
    }
    batPkWnd().openScreen(dao, opponent);
    return true;
}

std::string batPkRefusalText(const Value& answer) {
    const std::string t = answer.get("szerror").asString();
    return t.empty() ? std::string("未找到对手信息") : t;
}
