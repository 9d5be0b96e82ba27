// Gem effect text and the other-player cache.
#include "app/gData/tbMsg/playerMsg.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/control/heroRuleLinks.h"
#include "public/define/define.h"

std::unique_ptr<playerMsg> g_playerMsg;

// The two bonuses, both percentages, add up before they multiply: a base of 10 with bonuses of 20
// and 5 gives 10 x 1.25 = 12.5, which floor1 then rounds. The second number is the gain after that
// rounding, so base plus gain equals the raised amount.
std::pair<double, double> playerMsg::mathFWValue(double gemId) const {
    const double base = num(getCfgMsg("rune_D", Value(gemId)).get("value"));
    const double raised = floor1(base * (1 + ruleVipBonus(18) / 100 + ruleSectSkill(19) / 100));
    return {raised, raised - base};
}

std::string playerMsg::mathFWValueStr(double gemId) const {
    const Value row = getCfgMsg("rune_D", Value(gemId));
    const Value dec = row.get("dec");
    // The plain text `dec` already shows the base value, so it is used unless a bonus applies; it
    // is also the fallback when the row has no template `dex`.
    if (ruleVipBonus(18) <= 0 && ruleSectSkill(19) <= 0) return dec.isNil() ? "" : dec.toString();
    const Value dex = row.get("dex");
    if (!dex.isString()) return dec.isNil() ? "" : dec.toString();
    return g_inalienContentByTbNumber(dex.asString(), {"x"}, {Value(mathFWValue(gemId).first)});
}

void playerMsg::saveGetUserIDMsg1(const Value& answer) {
    const Value res = answer.get("tbResValue");
    // Reset first, so an answer without the jifen record does not leave the previous player's
    // points.
    otherVipJifen = 0;
    if (res.isTable())
        for (const auto& [k, rec] : res.tbl()->entries())
            if (num(rec.get("id"), num(k)) == static_cast<double>(g_resCfgId.jifen))
                otherVipJifen = num(rec.get("number"));
    if (answer.get("thOtherMsg").isTable()) otherValues = answer.get("thOtherMsg");
    const Value name = answer.get("szerror");
    otherNickname = name.isNil() ? std::string() : name.toString();
}

void playerMsg::saveGetUserIDMsg4(const Value& answer) {
    if (answer.get("tbEquInfo").isTable()) otherEquInfo = answer.get("tbEquInfo");
}

void playerMsg::saveGetUserIDMsg6(const Value& answer) {
    // Cleared even when the answer has no skills, unlike the equipment cache, which keeps its old
    // content then.
    otherRoleSkillInfo = Value::table();
    if (answer.get("roleSkillInfo").isTable()) otherRoleSkillInfo = answer.get("roleSkillInfo");
}
