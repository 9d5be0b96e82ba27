// Kept apart: the template role's header names constants of its own that the shared
// definitions name too.
#include "app/control/roleAttConTrol.h"

double roleRebirthLevel() {
    if (g_roleMsg)
        if (auto v = g_roleMsg->getRoleAttValue(RoleAttMsg::zhuansheng)) return v->value;
    return 0;
}
