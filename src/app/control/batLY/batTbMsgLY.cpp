/*
 * Builds the records a trial fight starts from: heroes from the dungeon's builder, reset to living
 * and full health, and enemies from the floor's wjsy_D row. Nothing is stored here; the caller
 * gets a record by value.
 */
#include "app/control/batLY/batTbMsgLY.h"

#include "app/common/cfgMsg.h"
#include "app/gData/tbMsg/shilianMsg.h"

std::unique_ptr<batTbMsgLY> g_batTbMsgLY;

batRoleInfo batTbMsgLY::initHeroMsg(int64_t heroId) const {
    // The dungeon's hero, without the run record's health: a trial fight starts every placed
    // hero alive at full health.
    batRoleInfo r = batTbMsg::initHeroMsg(heroId);
    r.curHp = r.att[batAtt::hp];
    r.status = ROLESTATUSS::living;
    return r;
}

batRoleInfo batTbMsgLY::initEnemyMsg(int slot) const {
    batRoleInfo r;
    const int64_t floor = g_shilianMsg ? g_shilianMsg->getInfoCeng() : 1;
    const Value row = getCfgMsg("wjsy_D", Value(floor));
    const auto a = g_shilianMsg ? g_shilianMsg->mathEnemyAtt(slot) : std::array<double, 13>{};
    r.att[batAtt::hp] = a[1];
    r.att[batAtt::dps] = a[2];
    r.att[batAtt::hujia] = a[3];
    r.att[batAtt::speed] = a[4];
    // The aura is read once, while the record is built, so it must be in the table by then. A
    // value of 50 less an aura of 60 gives -10, which is raised to 1.
    r.att[batAtt::huixin] = a[5] - getTbGuanghuanMSg(batLY::kAuraEnemyCrit).value_or(0);
    if (r.att[batAtt::huixin] < 1) r.att[batAtt::huixin] = 1;
    r.att[batAtt::duoshan] = a[6];
    r.att[batAtt::jingzhun] = a[7];
    r.att[batAtt::huixinHurt] = a[8];
    r.att[batAtt::zsHurt] = a[9];
    r.att[batAtt::skillRation] = a[10];
    r.att[batAtt::baseCouhen] = a[11];
    // Without att11 in the row the threat ratio falls back to 1.
    r.att[batAtt::CouhenRaionA] = row.get("att11").isNil() ? 1 : a[11];
    r.att[batAtt::dikang] = a[12];
    r.curHp = r.att[batAtt::hp];
    const Value skill = getCfgMsg("wjsySkill_D", row.get(slot == 3 ? "skillID1" : "skillID2"));
    r.skillID = skill.get("nType").asInt(0);
    r.skillValue = skill.get("value").asNumber(0);
    r.skillISOpen = skill.get("isRation").asInt(0);
    r.skilldebufID = skill.get("debufID").asInt(0);
    return r;
}
