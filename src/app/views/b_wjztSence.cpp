/*
 * Shows the current trial floor and decides whether its fight may start. The first open only
 * requests the data and hides the window; reloadWnd, reached through a port, then builds and
 * reveals it, while later opens build at once. Each build refreshes the line-up slots, which leave
 * their result in StrError and heroDeadCount. touchTz reads that result to refuse, to offer a
 * revive or to go on to the fight screen, so the slots must be refreshed whenever the line-up or
 * the dead heroes change.
 */
#include "app/views/b_wjztSence.h"

#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/batLY/batWndContorlLY.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/shilianMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/activityParts.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using activity::com;
using activity::setPage;
using activity::setText;

constexpr const char* kDeadText = "队伍有英雄已死亡，是否需要复活";
constexpr const char* kNoHeroText = "请先上阵出战英雄";
// Price per dead hero as shown in the confirm text: two dead heroes read 240.
constexpr int kReviveCost = 120;

// Reads a task counter, with level as an optional second key. Without the task control, or when
// the result is not a number, it counts as 0.
double counter(int64_t id, const Value& level = Value()) {
    return g_taskConTrol ? g_taskConTrol->getTaskFinishNum(Value(id), level).asNumber(0) : 0;
}
int64_t floorNow() { return g_shilianMsg ? g_shilianMsg->getInfoCeng() : 1; }
Value floorRow(const char* table) { return getCfgMsg(table, Value(floorNow())); }

std::string numberText(double v) { return numberToText(v); }

}  // namespace

void b_wjztSence::initWnd() {
    g_SetBtnOne(rootLayout, "btnRank", Value(1), bound([] {}));
    g_SetBtnOne(rootLayout, "btnTz", Value(1), bound([this] { touchTz(); }));
    // The two buttons switch the attribute texts between the boss (0) and a minion (1).
    g_SetBtn(rootLayout, "btnBoss1", Value(1), bound([this] { setEnemyAtt(0); }));
    g_SetBtn(rootLayout, "btnBoss2", Value(1), bound([this] { setEnemyAtt(1); }));
    if (auto b = child("closeBtn")) g_SetBtnOne(rootLayout, "closeBtn", Value(1), bound([this] {
                                                    if (close) close();
                                                }));
    on(ports::b_wjztSence.reloadWnd, [this] { reloadWnd(); });
    on(ports::b_wjztSence.setHeroItem, [this] { setHeroItem(); });
}

void b_wjztSence::openWnd(const std::vector<Value>&) {
    auto& reg = pf::ui::PackageRegistry::instance();
    // The enemy clips are created from these two packages, so they are loaded before anything is
    // built. The check avoids adding a package that is already there.
    for (const char* p : {"z_EnemyAnima", "z_BossAnima"})
        if (!reg.hasPackage(p)) reg.addPackage(p);
    if (g_shilianMsg && !g_shilianMsg->init) {
        // The first open of a run fetches and stays hidden until the answer.
        g_shilianMsg->init = true;
        if (g_svSendMsgControl) g_svSendMsgControl->request_shilianInfo(Value(0));
        if (rootLayout) rootLayout->setVisible(false);
        return;
    }
    build();
}

// Gives back the packages that openWnd loads; the next open adds them again before it builds.
void b_wjztSence::closeWnd() {
    auto& reg = pf::ui::PackageRegistry::instance();
    reg.removePackage("z_EnemyAnima");
    reg.removePackage("z_BossAnima");
}

// Builds first and shows afterwards, so a window hidden by its first open appears with its content
// in place.
void b_wjztSence::reloadWnd() {
    build();
    if (rootLayout) rootLayout->setVisible(true);
}

void b_wjztSence::build() {
    setEnemySkill();
    setEnemyAtt(0);
    setHeroItem();
    setTextTitle();
}

// The checks run in a fixed order, and the first that applies ends the call: floor beyond the last
// one, no hero or dead heroes, the day's fights used up. The fight screen opens when none of them
// applies.
void b_wjztSence::touchTz() {
    if (floorNow() > MaxShiLianLev) {
        uiTip("目前版本只开放到" + std::to_string(MaxShiLianLev) + "层", 2);
        return;
    }
    if (StrError) {
        // StrError has two sources. With no dead hero recorded it can only be the empty line-up,
        // which gets a tip; otherwise the revive dialog follows.
        if (heroDeadCount.empty()) {
            uiTip(*StrError, 2);
            return;
        }
        std::string text = std::string(kDeadText) + "\n是否花费";
        // The counter changes the wording alone: at 0 the text names a price of 0, later 120 for
        // each dead hero. The request sent on confirm is the same in both cases.
        if (counter(g_TaskStatisticsType.Daily_LYHeroHfNumFree) == 0)
            text += "0元宝复活队伍英雄\n(每天首次免费)";
        else
            text += std::to_string(kReviveCost * static_cast<int64_t>(heroDeadCount.size())) + "元宝复活队伍英雄";
        // The dialog gets a list of its own, because a slot refresh clears heroDeadCount and could
        // run while the question is still open.
        Value dead = Value::table();
        for (int64_t h : heroDeadCount) dead.push(Value(h));
        // The shared two-button confirm ("确定", "取消").
        uiAskDialog(text, [dead] {
            if (g_svSendMsgControl) g_svSendMsgControl->request_shilianInfo(Value(2), Value(), dead);
        });
        return;
    }
    if (counter(g_TaskStatisticsType.Daily_LYBatNums) >= static_cast<double>(MaxSLBatNum)) {
        uiTip("今日挑战次数已用完,请明日再来。", 2);
        return;
    }
    batLYWnd().openScreen();
}

// Starts from a clean state, since the slot calls append to heroDeadCount and set StrError;
// without the reset, a revived hero would still block the start. The empty line-up text cannot
// hide a dead hero, because a dead hero still counts as a filled slot.
void b_wjztSence::setHeroItem() {
    StrError.reset();
    heroDeadCount.clear();
    herosCount = 0;
    const auto lineup = batLineup();
    for (int s = 1; s <= 3; ++s) herosCount += setBatHeroItem(s, lineup[static_cast<size_t>(s)]);
    if (herosCount == 0) StrError = kNoHeroText;
}

// Draws one slot and returns 1 if it holds a hero, dead or alive, else 0. Ids of 0 and below mean
// no hero, and the head shows page 3 for 0 and page 0 for a negative id.
int b_wjztSence::setBatHeroItem(int slot, int64_t hero) {
    auto item = childCom("batHeroItem" + std::to_string(slot));
    setPage(item, "c4", 1);
    auto head = item ? com(item->getChild("headItem")) : nullptr;
    if (hero <= 0) {
        setPage(head, "c1", hero < 0 ? 0 : 3);
        return 0;
    }
    setPage(head, "c1", 1);
    if (g_gNodeConTrol && head) g_gNodeConTrol->setHeroHeadItem(com(head->getChild("heroItem")), hero);
    // The death counter is keyed by the last two digits of the hero id: hero 1205 is looked up
    // under 5.
    const bool dead = counter(g_TaskStatisticsType.Daily_deadHero, Value(hero % 100)) > 0;
    setPage(head, "c2", dead ? 1 : 0);
    if (dead) {
        heroDeadCount.push_back(hero);
        StrError = kDeadText;
    }
    return 1;
}

// Page 0 asks mathEnemyAtt for kind 3, any other page for kind 2. Without the trial store the
// values are all 0.
void b_wjztSence::setEnemyAtt(std::optional<int> page) {
    if (!page) {
        const auto c2 = rootLayout ? rootLayout->getController("c2") : nullptr;
        page = c2 ? c2->selectedIndex() : 0;
    }
    const auto att = g_shilianMsg ? g_shilianMsg->mathEnemyAtt(*page == 0 ? 3 : 2) : std::array<double, 13>{};
    for (int i = 1; i <= 12; ++i) {
        auto t = child("textAtt" + std::to_string(i));
        if (!t) continue;
        // A text can name the attribute it shows in its data; without one it shows the attribute
        // of its own number. The array has 13 entries so that 1 to 12 index it directly, and other
        // values are skipped.
        const int64_t k = t->data().asInt(i);
        if (k < 1 || k > 12) continue;
        const double v = att[static_cast<size_t>(k)];
        // Texts 9 and 10 keep their fraction, the others are rounded up: 10.2 shows as 11. The
        // choice goes by the number of the text, not by the attribute k.
        t->setVar("value", Value(numberText(i == 9 || i == 10 ? v : std::ceil(v))));
        t->flushVars();
    }
}

void b_wjztSence::setDropItem() {
    const Value row = floorRow("wjsyReward_D");
    for (int i = 0; i <= 3; ++i) {
        auto tile = childCom("dropItem" + std::to_string(i));
        // Tiles count from 0 and the config columns from 1: dropItem0 takes goodsID1 and number1,
        // dropItem3 takes goodsID4 and number4.
        const std::string n = std::to_string(i + 1);
        if (tile && g_gNodeConTrol) g_gNodeConTrol->setGoodsItem(row.get("goodsID" + n), tile, row.get("number" + n));
    }
}

void b_wjztSence::setEnemyIcon() {
    const Value row = floorRow("wjsy_D");
    for (int s = 1; s <= 5; ++s) {
        auto holder = childCom("enemy" + std::to_string(s));
        if (!holder) continue;
        // Every build comes through here, so the former clip is removed first; otherwise the clips
        // would pile up in the holder.
        holder->removeChildren(true);
        // Slot 3 is the boss, with its own id column and package. The other four slots share one
        // enemyID and so show the same minion.
        const Value enemy = getCfgMsg("enemy_D", row.get(s == 3 ? "bossId" : "enemyID"));
        const std::string clip = enemy.get("anima1").asString();
        if (clip.empty()) continue;
        auto w = pf::ui::PackageRegistry::instance().createObject(s == 3 ? "z_BossAnima" : "z_EnemyAnima", clip);
        if (!w) continue;
        w->setData(Value(s));
        const double scale = enemy.get("scale").asNumber(1);
        w->setScale(scale, scale);
        w->setPosition(enemy.get("posX").asNumber(0), enemy.get("posy").asNumber(0));
        holder->addChild(w);
    }
}

// Besides the two skill texts this also refreshes the enemy clips and the drops, so build does not
// call those two itself.
void b_wjztSence::setEnemySkill() {
    const Value row = floorRow("wjsy_D");
    if (auto t = child("textLingYu1"))
        t->setText("BOSS：" + getCfgMsg("wjsySkill_D", row.get("skillID1")).get("dec").asString());
    if (auto t = child("textLingYu2"))
        t->setText("小怪：" + getCfgMsg("wjsySkill_D", row.get("skillID2")).get("dec").asString());
    setEnemyIcon();
    setDropItem();
}

void b_wjztSence::setTextTitle() {
    if (auto t = child("textTitle")) t->setText("上古炼狱（" + std::to_string(floorNow()) + "层）");
    if (auto t = child("txextQDNum")) {
        t->setVar("num", Value(numberText(counter(g_TaskStatisticsType.Daily_LYBatNums))));
        t->setVar("maxNum", Value(MaxSLBatNum));
        t->flushVars();
    }
}

PF_REGISTER_MODULE("app.views.b_wjztSence",
                   [] { registerFeature("trialLobby").screen<b_wjztSence>("app.views.b_wjztSence"); });
