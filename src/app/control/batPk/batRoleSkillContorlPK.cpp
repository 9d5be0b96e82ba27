/*
 * Holds the two skill controllers and the default hook bodies that take a buff or an attribute
 * buff off a unit.
 */
#include "app/control/batPk/batRoleSkillContorlPK.h"

#include <algorithm>

#include "app/control/bat/batSkillRules.h"
#include "app/control/batPk/batTbMsgPK.h"

std::unique_ptr<batRoleSkillContorlPK> g_batRoleSkillContorlPK;
std::unique_ptr<batRoleSkillContorlPK> g_batRoleSkillContorlMnPK;

void batPkSkillHooks::cleanRoleBuf(int unit, int buf) {
    batRoleInfo* r = g_batTbMsgPK ? g_batTbMsgPK->getBatInfo(unit) : nullptr;
    if (!r) return;
    // Removes the entries with this id; touch() follows even when none matched.
    std::erase_if(r->bufMsg, [buf](const batBufEntry& b) { return b.id == buf; });
    r->touch();
}

void batPkSkillHooks::cleanRoleStatusBuf(int unit, int key, int64_t source) {
    batRoleInfo* r = g_batTbMsgPK ? g_batTbMsgPK->getBatInfo(unit) : nullptr;
    if (!r) return;
    batRules::statusClean(*r, key, source);
}
