/*
 * Carries out the player-versus-player fight's requests on the battle screen: log lines, buff
 * strips, floating texts, skill effects and the end panel. Log lines go to the record store
 * whether or not the screen is on top, while the direct visual calls mostly test onTop() first and
 * give up when it is covered. Flying effects and the end panel's timer pass through whenOnTop
 * instead. The drawing is left to the batScreen helpers, which reach unit panels through getItem
 * of the screen.
 */
#include "app/views/B_batPKSenceBridge.h"

#include "app/control/batPk/batRoleSkillContorlPK.h"

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/bat/batDefine.h"
#include "app/control/batPk/batPkIds.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "app/views/B_batPKSence.h"
#include "app/views/batScreenParts.h"
#include "platform/engine/Action.h"
#include "platform/engine/Random.h"
#include "platform/ui/UI.h"

namespace {

using WidgetPtr = std::shared_ptr<pf::ui::Widget>;

// Numbers are written out as text, and a value that is neither string nor number becomes an empty
// string, so a nil name cell gives an empty name.
std::string text(const Value& v) {
    return v.isString() ? v.asString() : v.isNumber() ? numberToText(v.asNumber()) : std::string();
}
std::string cfgName(const char* table, int64_t id) {
    return text(getCfgMsg(Value(table), Value(id)).get(Value("name")));
}

// A widget's top left in design points from the top of its widget tree.
pf::Vec2 treePos(const pf::ui::Widget* w) {
    pf::Vec2 p{0, 0};
    // Adds up the plain offsets of the widget and its ancestors; scale and rotation do not enter
    // the sum. A null widget gives (0, 0).
    for (; w; w = w->parent()) {
        p.x += w->x();
        p.y += w->y();
    }
    return p;
}
// Places an item of another tree (the effect layer) at a unit panel's top left plus an offset.
void placeAt(const WidgetPtr& item, const WidgetPtr& panel, double dx, double dy) {
    const auto p = treePos(panel.get());
    const auto base = treePos(item->parent());
    // Subtracting the tree position of the item's parent gives local coordinates. A panel at (300,
    // 200), a layer at (20, 0) and an offset of (50, 5) put the item at (330, 205).
    item->setPosition(p.x - base.x + dx, p.y - base.y + dy);
}

}  // namespace

batTbMsg* batWndContorlPK::store() const { return g_batTbMsgPK.get(); }
std::optional<int> batWndContorlPK::turn() const { return g_batContorlPK ? g_batContorlPK->batTrun : std::nullopt; }

std::string batWndContorlPK::getName(int unit) const {
    const batRoleInfo* r = record(unit);
    // A unit without a record has an empty name, so a log line can still be built for it.
    if (!r) return {};
    return cfgName(batPk::isPet(unit) ? "pet_D" : "role_D", r->cfgID());
}

void batWndContorlPK::addTbTextMSg(int kind, int unit, const Value& detail, const Value& target, int outcome,
                                 const std::string& extra) {
    // Unit 0 stands for a line without an acting unit. The lambda lets logLine name other units by
    // the same getName rule.
    const std::string line = batScreen::logLine(kind, unit ? getName(unit) : std::string(), detail, target, outcome, extra,
                                                [this](int id) { return getName(id); }, true);
    if (g_batTbMsgPK) g_batTbMsgPK->addTbTextMSg(line);
}

void batWndContorlPK::reloadBatMSgWnd() {
    if (onTop()) screen()->setmsgList();
}

void batWndContorlPK::cleanTbTextMSg() {
    if (g_batTbMsgPK) g_batTbMsgPK->cleanTbTextMSg();
    if (onTop()) screen()->setmsgListClean();
}

void batWndContorlPK::setWndbufList(int unit) {
    if (!onTop() || !g_batTbMsgPK) return;
    auto s = screen();
    const batRoleInfo* r = record(unit);
    auto panel = s->getItem(unit);
    if (!r) return;
    auto shown = batScreen::drawBufStrip(panel, *r, [](const batBufEntry& b) { return std::to_string(b.count); });
    // Without a drawn strip, neither the looks nor the remaining readings are touched.
    if (!shown) return;
    showBufLooks(*s, unit, *shown);
    batScreen::hideSpentBufs(panel, *r, [&](int id) { return bufReading(unit, id); });
}

void batWndContorlPK::createHurtPiaozi(int unit, const Value& t, int kind, bool crit) {
    if (!onTop()) return;
    const auto style = batScreen::floatStyle(kind, crit);
    auto item = style ? batScreen::takeFloat(*style, t) : nullptr;
    // Leaving here, before the draws below, keeps the random sequence unchanged for a text that
    // cannot be shown.
    if (!item) return;
    if (unit)
        if (auto panel = screen()->getItem(unit)) {
            // Two draws from the fight's own sequence, as the fight shows them.
            const double r1 = pf::random(-60, 60, "batWndContorlPK.createHurtPiaozi");
            // The horizontal offset is drawn before the vertical one, and swapping them would
            // change positions for the same sequence. Draws of -60 and 20 put the text 10 points
            // left of the panel's edge and 20 below its top.
            const double r2 = pf::random(-20, 20, "batWndContorlPK.createHurtPiaozi");
            placeAt(item, panel, 50 + r1, r2);
        }
    batScreen::playFloat(item, style->pool, style->transition);
}

void batWndContorlPK::createStausPiaozi(int unit, const std::string& t) {
    if (!onTop() || !g_itemPoolContorl) return;
    auto item = g_itemPoolContorl->getItemPool("stausText");
    if (!item) return;
    item->setText(t);
    // Without a unit or its panel the item keeps the position it came with from the pool.
    if (unit)
        if (auto panel = screen()->getItem(unit)) placeAt(item, panel, -10, -10);
    batScreen::playFloat(item, "stausText", "t3");
}

void batWndContorlPK::showSkillEffctItemPool(int caster, int64_t skillId, int target, std::function<void()> done) {
    if (!onTop()) {
        if (done) done();
        return;
    }
    const int effect = batScreen::skillEffect(skillId);
    // Nothing to show: the caller's continuation still runs.
    if (effect <= 0 || !showSkillEffctItemObj(caster, target, effect, done))
        if (done) done();
}

void batWndContorlPK::showSkillEffctItem(int caster, int target, int effectId) {
    showSkillEffctItemObj(caster, target, effectId);
}

pf::NodePtr batWndContorlPK::showSkillEffctItemObj(int caster, int target, int effectId, std::function<void()> done) {
    auto s = screen();
    if (!s) return nullptr;
    // The skill engine's confusion flag: the last target choice turned a cast on its own
    // side, so a field-wide effect covers the caster's side.
    const bool confused = g_batRoleSkillContorlPK && g_batRoleSkillContorlPK->staut1003;
    // Caster ids up to 100 give true and confusion flips the result: caster 2 gives true normally
    // and false when confused, caster 1002 the reverse.
    const bool right = (caster <= 100) != confused;
    return batScreen::playEffect(s->childCom("effctPanle"), [s](int id) -> WidgetPtr { return s->getItem(id); },
                                 caster, target, effectId, right, std::move(done));
}

void batWndContorlPK::showEffctItemPool(int caster, int target, int effectId, std::function<void()> hit,
                                        std::function<void()> end) {
    // The screen is fetched when the request runs, since it may have waited behind another window.
    // Both callbacks are moved out on that run, so the closure serves for one run.
    whenOnTop([this, caster, target, effectId, hit = std::move(hit), end = std::move(end)]() mutable {
        auto s = screen();
        if (!s) return;
        batScreen::flyEffect([s](int id) -> WidgetPtr { return s->getItem(id); }, caster, target, effectId,
                             std::move(hit), std::move(end));
    });
}

void batWndContorlPK::setEndWnd(int outcome) {
    if (!onTop()) return;
    // The end sound is played here only, once.
    if (outcome == 1) {
        screen()->showEnd(1);
        playEffect(55);
    } else if (outcome == 2) {
        playEffect(25);
        screen()->showEnd(0);
    }
}

void batWndContorlPK::showEndWnd(int outcome) {
    addTbTextMSg(textBatstrType::isEnd, 0, Value(), Value(), outcome, {});
    reloadBatMSgWnd();
    // Other outcomes get their log line but no end panel.
    if (outcome != 1 && outcome != 2) return;
    // The one-second timer waits for the screen like the fight's animations do.
    whenOnTop([this, outcome] {
        auto s = screen();
        auto node = s ? s->endNode() : nullptr;
        if (!node) return;
        // Stopping the earlier timer makes a repeated request restart the one-second wait; two
        // timers would show the panel and play the sound twice.
        node->stopActionByTag(485);
        auto a = pf::sequence({pf::delayTime(1), pf::callFunc([this, outcome] { setEndWnd(outcome); })});
        a->setTag(485);
        node->runAction(a);
    });
}

void batWndContorlPK::initItemPool() { batScreen::initFloatPools(false, true); }

void batWndContorlPK::initItemPetSkillPool(int effectId) { batScreen::initPetSkillPool(effectId); }

namespace {
using Installed = batScreen::InstalledBridge<batWndContorlPK, batPkWndBridge, batPkWnd, setBatPkWndBridge>;
}  // namespace

batWndContorlPK& batPkScreenBridge() { return Installed::get(); }

void useBatPkScreenBridge() { Installed::use(); }

void resetBatPkScreenBridge() { Installed::reset(); }
