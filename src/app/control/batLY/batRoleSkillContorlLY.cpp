/*
 * Gives the skill seam its defaults for removing buffs and reading attribute-buff sums, working
 * directly on the records of g_batTbMsgLY. Without the store or the unit, a removal does nothing
 * and a sum is 0.
 */
#include "app/control/batLY/batRoleSkillContorlLY.h"

#include <algorithm>

#include "app/control/batLY/batTbMsgLY.h"

std::unique_ptr<batRoleSkillContorlLY> g_batRoleSkillContorlLY;

void batLYSkillHooks::cleanRoleBuf(int unit, int buf) {
    batRoleInfo* r = g_batTbMsgLY ? g_batTbMsgLY->getBatInfo(unit) : nullptr;
    if (!r) return;
    std::erase_if(r->bufMsg, [buf](const batBufEntry& b) { return b.id == buf; });
    r->touch();
}

void batLYSkillHooks::cleanRoleStatusBuf(int unit, int key, int64_t source) {
    batRoleInfo* r = g_batTbMsgLY ? g_batTbMsgLY->getBatInfo(unit) : nullptr;
    if (!r) return;
    // Key and source must both match, so buffs of other sources under the same key stay.
    std::erase_if(r->statusMsg, [&](const batStatusEntry& e) { return e.key == key && e.source == source; });
    r->touch();
}

double batLYSkillHooks::getStatusBufByID(int unit, int key) {
    const auto s = g_batTbMsgLY ? g_batTbMsgLY->getInfoStatusBuf(unit, key) : std::nullopt;
    return s ? s->first : 0;
}
