// Appraisal recipes.
#include "app/gData/tbMsg/JdInfoMsg.h"

#include "app/common/cfgMsg.h"
#include "app/control/heroRuleLinks.h"

// Decides from the config row and the player's record whether a recipe is open, and stores nothing
// itself.
std::unique_ptr<JdInfoMsg> g_JdInfoMsg;

Value JdInfoMsg::getjiandingInfoTbMsg(const Value& recipeId) const {
    return linkLianDanRecord(recipeId);
}

// With openType 30 the recipe opens at role level 30. An openType that is not a number, or a
// negative one other than -1, keeps it closed.
bool JdInfoMsg::isOpenJDPeifang(const Value& recipeId) const {
    const Value openType = getCfgMsg("jianDingD", recipeId).get("openType");
    if (!openType.isNumber()) return false;
    const double t = openType.asNumber();
    if (t >= 0) return ruleRoleLev() >= t;
    if (t == -1) return num(getjiandingInfoTbMsg(recipeId).get("status")) == 1;
    return false;
}
