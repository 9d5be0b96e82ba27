/*
 * Turns the replay's events into things seen on the battle screen: log rows, floating numbers,
 * effects, coins and the end view. Most drawing calls first ask onTop() or test screen(), so they
 * do nothing when there is no screen to draw on, while log lines go to the fight's store whatever
 * window is on top. Units are plain numbers, and their ranges decide which config table, bar or
 * side applies. The layout and pool work is handed to the batScreen helpers, and the single bridge
 * instance is kept by Installed at the end.
 */
#include "app/views/B_batSenceBridge.h"

#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/gAction.h"
#include "app/common/gArmature.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batSkillEngine.h"
#include "app/control/bat/batTbMsg.h"
#include "app/views/B_batSence.h"
#include "app/views/batScreenParts.h"
#include "platform/engine/Action.h"
#include "platform/engine/Random.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

namespace {

using pf::ui::Widget;
using WidgetPtr = std::shared_ptr<Widget>;

// Numbers are turned into text and any other kind of value gives an empty string, so a missing
// config field shows as blank.
std::string text(const Value& v) { return v.isString() ? v.asString() : v.isNumber() ? numberToText(v.asNumber()) : std::string(); }
std::string cfgName(const char* table, int64_t id) { return text(getCfgMsg(Value(table), Value(id)).get(Value("name"))); }

// Whether the replay's last enemy-targeted skill was turned on its own side by confusion
// (the replay skill engine's staut1003).
bool batConfusedCast() {
    // With no skill controller, or when its hooks are not a batSkillEngine (the cast then gives
    // null), the cast counts as not confused.
    if (!g_batRoleSkillContorl) return false;
    const auto* engine = dynamic_cast<const batSkillEngine*>(&g_batRoleSkillContorl->hooks());
    return engine && engine->staut1003;
}

}  // namespace

batWndContorl::batWndContorl() : DrawnOffsets("batWndContorl.PosRation", "batWndContorl.coimJumRan") {}

batTbMsg* batWndContorl::store() const { return g_batTbMsg.get(); }
std::optional<int> batWndContorl::turn() const { return g_batContorl ? g_batContorl->batTrun : std::nullopt; }

// Units below 1000, the heroes and pets, match neither branch and fall without coins or sound.
void batWndContorl::fell(int unit) {
    if (unit == 1000) {
        dropCoin(unit, 6);
    } else if (unit > 1000) {
        dropCoin(unit, 3);
        playEffect(19);
    }
}

void batWndContorl::hurt(B_batSence& s, int unit, bool, int) { s.getItemAnimaHurt(unit); }

std::shared_ptr<pf::ui::ProgressBar> batWndContorl::hpBar(B_batSence& s, int unit) const {
    if (unit == 1000) return std::dynamic_pointer_cast<pf::ui::ProgressBar>(s.child("bossHpBar"));
    return ScreenBridge::hpBar(s, unit);
}

void batWndContorl::screenGone() {
    dropCovered();
    if (g_batContorl) g_batContorl->stopReplay();
}

// The tests run from low to high, so their order matters: 3 is looked up in role_D, 12 in pet_D,
// and 100 or more in enemy_D. A unit the store does not know gets an empty name.
std::string batWndContorl::getName(int unit) const {
    const batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(unit) : nullptr;
    if (!r) return {};
    if (unit < 10) return cfgName("role_D", r->cfgID());
    if (unit < 100) return cfgName("pet_D", r->cfgID());
    return cfgName("enemy_D", r->cfgID());
}

// Unit 0 stands for a line with no acting unit, so its name stays empty. logLine writes into
// line_, which is then handed to the store; there is no onTop() test, so lines logged while the
// screen is covered are still in the list when it is next redrawn.
void batWndContorl::addTbTextMSg(int kind, int unit, const Value& detail, const Value& target, int outcome,
                                 const std::string& extra) {
    batScreen::logLine(line_, kind, unit ? getName(unit) : std::string(), detail, target, outcome, extra,
                       [this](int id) { return getName(id); }, false);
    if (g_batTbMsg) g_batTbMsg->addTbTextMSg(line_);
}

void batWndContorl::reloadBatMSgWnd() {
    if (onTop()) screen()->setmsgList();
}

void batWndContorl::cleanTbTextMSg() {
    batWndBridge::cleanTbTextMSg();
    if (onTop()) screen()->setmsgListClean();
}

void batWndContorl::reloadBatCountListWnd() {
    if (!onTop()) return;
    screen()->setHeroHeadItemOneMaxDps();
    screen()->setHeroHeadItemOneMaxChuohen();
}

// The strip is drawn first, because its result feeds showBufLooks; when drawBufStrip returns
// nothing, the looks and the hiding of spent entries are skipped too.
void batWndContorl::setWndbufList(int unit) {
    if (!onTop() || !g_batTbMsg) return;
    auto s = screen();
    const batRoleInfo* r = g_batTbMsg->getBatInfo(unit);
    auto panel = s->getItem(unit);
    if (!r) return;
    auto shown = batScreen::drawBufStrip(panel, *r, [](const batBufEntry& b) {
        return text(getCfgMsg(Value("roleSkill_D"), Value(b.id)).get(Value("nameJian")));
    });
    if (!shown) return;
    showBufLooks(*s, unit, *shown);
    batScreen::hideSpentBufs(panel, *r, [&](int id) { return bufReading(unit, id); });
}

// An unknown style or an empty pool result ends the call before anything is placed. With unit 0 or
// no panel the item plays without being positioned here, and nextFloat() is not asked for an
// offset.
void batWndContorl::createHurtPiaozi(int unit, const Value& t, int style, bool critHeal) {
    if (!onTop()) return;
    const auto fs = batScreen::floatStyle(style, critHeal);
    auto item = fs ? batScreen::takeFloat(*fs, t) : nullptr;
    if (!item) return;
    if (unit) {
        if (auto panel = screen()->getItem(unit)) {
            const auto [dx, dy] = nextFloat();
            // Units up to 10 get 50 more to the right. For unit 3 with local (300, 400), a 200 x
            // 100 panel and an offset of (10, -5), x is 300 + 10 + 50 + 100 - 80 = 380 and y is
            // 400 - 5 + 50 = 445.
            const double extra = unit <= 10 ? 50 : 0;
            const auto local = batScreen::atPanel(item, panel);
            item->node()->setPosition(pf::Vec2{local.x + dx + extra + panel->width() / 2 - 80, local.y + dy + panel->height() / 2});
        }
    }
    batScreen::playFloat(item, fs->pool, fs->transition);
}

void batWndContorl::createStausPiaozi(int unit, const std::string& t) {
    if (!onTop() || !g_itemPoolContorl) return;
    auto item = g_itemPoolContorl->getItemPool("stausText");
    if (!item) return;
    item->setText(t);
    if (auto panel = screen()->getItem(unit)) {
        const auto local = batScreen::atPanel(item, panel);
        item->node()->setPosition(pf::Vec2{local.x - 10 + panel->width() / 2, local.y - 10 + panel->height()});
    }
    batScreen::playFloat(item, "stausText", "t3");
}

void batWndContorl::dropCoin(int unit, int coins) {
    auto s = screen();
    if (auto panel = s ? s->getItem(unit) : nullptr) dropCoins(panel, pf::Vec2{panel->width() / 2, 0}, coins, true);
}

// An effect number of 0 means the skill has nothing to show.
void batWndContorl::showSkillEffctItemPool(int caster, int64_t skillId, int target) {
    if (!onTop()) return;
    if (const int effect = batScreen::skillEffect(skillId)) showSkillEffctItemObj(caster, target, effect);
}

void batWndContorl::showSkillEffctItem(int caster, int target, int effectId) {
    showSkillEffctItemObj(caster, target, effectId);
}

pf::NodePtr batWndContorl::showSkillEffctItemObj(int caster, int target, int effectId) {
    auto s = screen();
    if (!s) return nullptr;
    // Confusion flips the side: caster 3 gives true normally and false when confused, caster 1001
    // gives false normally and true when confused.
    const bool right = (caster <= 100) != batConfusedCast();
    return batScreen::playEffect(s->childCom("effctPanle"), [s](int id) -> WidgetPtr { return s->getItem(id); }, caster,
                                 target, effectId, right, nullptr);
}

// When the screen is not on top this returns without running hit or end; otherwise both are moved
// into flyEffect, which owns them from then on.
void batWndContorl::showEffctItemPool(int attacker, int target, int effectId,
                                      std::function<void()> hit, std::function<void()> end) {
    auto s = screen();
    if (!onTop() || !s) return;
    batScreen::flyEffect([s](int id) -> WidgetPtr { return s->getItem(id); }, attacker, target, effectId,
                         std::move(hit), std::move(end));
}

// Outcome 1 fills in the drops before its end view is shown; outcome 2 shows the other view
// without drops. Any other outcome shows nothing.
void batWndContorl::setEndWnd(int outcome) {
    if (!onTop()) return;
    if (outcome == 1) {
        screen()->setEndDrop();
        screen()->showEnd(0);
        playEffect(55);
    } else if (outcome == 2) {
        playEffect(25);
        screen()->showEnd(1);
    }
}

// The closing log line is stored before the onTop() test, so it is kept even when no end view
// follows. The view itself waits behind delayTime(1) on the end node, and setEndWnd tests onTop()
// again because another window may have opened meanwhile. The action holds a plain this, so the
// bridge has to outlive it.
void batWndContorl::showEndWnd(int outcome) {
    addTbTextMSg(textBatstrType::isEnd, 0, Value(), Value(), outcome, {});
    reloadBatMSgWnd();
    if (!onTop()) return;
    if (auto node = screen()->endNode())
        node->runAction(pf::sequence({pf::delayTime(1), pf::callFunc([this, outcome] { setEndWnd(outcome); })}));
}

void batWndContorl::initItemPool() { batScreen::initFloatPools(true, false); }

void batWndContorl::initItemPetSkillPool(int effectId) { batScreen::initPetSkillPool(effectId); }

// This and the next method need only a screen, not one on top, so the read-outs also change while
// it is covered.
void batWndContorl::setHeroHeadItemOneMaxChuohen() {
    if (auto s = screen()) s->setHeroHeadItemOneMaxChuohen();
}
void batWndContorl::setHeroChouhenItemOne(int unit) {
    if (auto s = screen()) s->setHeroChouhenItemOne(unit);
}
namespace {
using Installed = batScreen::InstalledBridge<batWndContorl, batWndBridge, batWnd, setBatWndBridge>;
}  // namespace

batWndContorl& batScreenBridge() { return Installed::get(); }

// A new bridge at every load of the screen's module: new offsets, cursors at 0.
void installBatScreenBridge() { Installed::install(); }

// Asks current() rather than get(), since get() would create a bridge only to clear it.
void batScreenGone() {
    if (Installed::current()) Installed::current()->screenGone();
}

void resetBatScreenBridge() { Installed::reset(); }

void useBatScreenBridge() { Installed::use(); }
