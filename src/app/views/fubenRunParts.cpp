/*
 * Carries out the steps that the dungeon-run screens have in common, working on whichever WndBase
 * the caller passes in. The functions keep no state of their own: they read player values through
 * other(), run data from g_fubenMsg and rows from the configuration, then write to named children
 * of the screen. Most children are looked up and skipped when absent, so screens with different
 * layouts can use the same code. Changes to player or run data go out as server requests, while
 * the shown-once mark of a chapter card is kept in the local settings.
 */
#include "app/views/fubenRunParts.h"

#include <optional>

#include "app/common/WndBase.h"
#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/shellHooks.h"
#include "app/control/baseConTrol.h"
#include "app/control/bat/batMath.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/fubenViewUtil.h"
#include "app/views/panle/quedingItem.h"
#include "config/Config.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

namespace fubenRun {

using fubenView::num;
using fubenView::str;

// Gives def both when g_baseMsg is not there and when the value is no usable number.
int64_t other(int64_t id, int64_t def) { return g_baseMsg ? num(g_baseMsg->getOther(Value(id)), def) : def; }
int64_t maxMap() { return other(otherDBMsgID.maxMap, 1); }

// The hook is optional; when it is not set, no tutorial step is started.
void guide(const std::string& wndId) {
    if (shellHooks().isGuideContorlWnd) shellHooks().isGuideContorlWnd(wndId);
}

void openWorldMap() {
    if (!g_WndMgr) return;
    if (g_Cfg.isAndroid())
        g_WndMgr->openWnd("B_WorldMap", {Value(true)});
    else
        g_WndMgr->openWnd("B_WorldMap");
    guide("B_WorldMap");
}

namespace {
// Either sign is enough: a positive yuekaNum or a first status value of 2.
bool monthCard() {
    if (other(otherDBMsgID.yuekaNum, 0) > 0) return true;
    return g_baseConTrol && g_baseConTrol->getYuekaStatu().first == 2;
}
}  // namespace

void setQuickSwitch(WndBase& screen) {
    // Without the card, page c7 and the button text are left untouched.
    if (!monthCard()) return;
    screen.page("c7", 1);
    if (auto b = screen.child("checkBtn")) b->setText(std::to_string(other(otherDBMsgID.yuekaFinishBat, 0)));
}

void touchCheckBtn(WndBase& screen) {
    // This checks the second status value, not monthCard(), so a switch that is shown can still
    // answer with the tip.
    if (!g_baseConTrol || g_baseConTrol->getYuekaStatu().second <= 0) {
        uiTip("需要开启月卡");
        return;
    }
    // Flips the stored choice: 0 gives (0 + 1) % 2 = 1, and 1 gives 0.
    const int64_t choice = (other(otherDBMsgID.yuekaFinishBat, 0) + 1) % 2;
    // The label changes at once, without waiting for an answer to the request.
    if (auto b = screen.child("checkBtn")) b->setText(std::to_string(choice));
    if (g_svSendMsgControl) g_svSendMsgControl->request_msgString(Value(13), Value(), Value(choice));
    uiTip(choice == 1 ? "开启快速结算" : "关闭快速结算");
}

void setStoryMap(int64_t mapId) {
    const std::string key = "storyMap" + std::to_string(mapId);
    // Below map 3 it returns without setting the mark, so the card can still appear on a later
    // call.
    if (pf::settings().getInt(key, 0) != 0 || maxMap() < 3) return;
    pf::settings().setInt(key, 1);
    ports::g_b_storyMap.openWnd(Value(mapId));
}

void reloadBatHeroPanle(WndBase& screen, bool showClass) {
    if (!g_gNodeConTrol) return;
    for (int s = 1; s <= 3; ++s)
        g_gNodeConTrol->setBatHeroItem(s, screen.childCom("batHeroItem" + std::to_string(s)), showClass);
}

void showEnemy(WndBase& screen, int64_t mapId, int64_t floor, int index, const std::vector<int64_t>& ids) {
    // index counts from 1; one outside the group leaves the panel as it was.
    if (index < 1 || index > static_cast<int>(ids.size())) return;
    const int64_t id = ids[static_cast<size_t>(index - 1)];
    const Value row = getCfgMsg(Value("enemy_D"), Value(id));
    // Ids from 1000 up are bosses, which changes the icon source and shows the boss mark.
    const bool boss = id >= 1000;
    if (auto icon = screen.child("iconEnemy"))
        icon->setIcon(boss ? iconConTrol::getBossIcon(str(row.get(Value("icon"))))
                           : iconConTrol::getEnemyIcon(str(row.get(Value("icon")))));
    if (auto mark = screen.child("iconBoss")) mark->setVisible(boss);
    if (auto t = screen.child("textEnemyName")) t->setText(str(row.get(Value("name"))));
    if (auto t = screen.child("textTalk")) t->setText(str(row.get(Value("nameTalk1"))));
    // Without g_batMath a default EnemyAtt stands in, so the panel can still be filled.
    const batMath::EnemyAtt att = g_batMath ? g_batMath->mathEnemyAtt(mapId, id, floor, index) : batMath::EnemyAtt{};
    for (int n = 1; n <= 9; ++n) {
        auto t = screen.child("textAtt" + std::to_string(n));
        if (!t) continue;
        // The widget's own data chooses the attribute, with its number as the fallback: textAtt3
        // holding 7 shows v[7], and holding nothing it shows v[3]. Outside 1 to 10 the text shows
        // 0.
        const int64_t at = num(t->data(), n);
        const double v = at >= 1 && at <= 10 ? att.v[static_cast<size_t>(at)] : 0;
        t->setVar("value", Value(v)).flushVars();
    }
    const Value skill = getCfgMsg(Value("enemySkill_D"), row.get(Value("skillID")));
    if (auto t = screen.child("textAtt10"))
        t->setText(skill.isTable() ? str(skill.get(Value("name"))) + "：" + str(skill.get(Value("dec"))) : "");
}

// Health comes from the run's record first, then from the hero's own value if that is above 0, and
// is otherwise taken as 100. A recorded 0 therefore counts as fallen, while a hero with no record
// counts as alive.
bool livingHeroOrAsk(const char* secondButton) {
    const Value team = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.tbBatHero)) : Value();
    for (int s = 1; s <= 3; ++s) {
        const int64_t heroId = team.isTable() ? num(team.get(Value(s))) : 0;
        // Empty slots are passed over, so a line-up without heroes also ends in the confirm.
        if (heroId <= 0) continue;
        const Value entry = g_fubenMsg ? g_fubenMsg->getfubenTbMsgHero(Value(heroId)) : Value();
        double hp = 100;
        if (entry.get(Value("heroHp")).isNumber())
            hp = entry.get(Value("heroHp")).asNumber();
        else if (g_heroMsg && g_heroMsg->getAttValue(heroId, G_heroAttMsg.hp) > 0)
            hp = g_heroMsg->getAttValue(heroId, G_heroAttMsg.hp);
        if (hp > 0) return true;
    }
    if (g_quedingItem)
        g_quedingItem->openWnd(tbQDMsg{"无存活英雄可进入战斗，是否退出重置副本数据", std::string("好"),
                                       secondButton ? std::optional<std::string>(secondButton) : std::nullopt,
                                       [] {
                                           if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(1000));
                                       },
                                       {}});
    // Returned as soon as the confirm is opened; the player's answer only reaches the callback, so
    // the caller must not start the fight.
    return false;
}

}  // namespace fubenRun
