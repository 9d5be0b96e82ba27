/*
 * Turns the trial controller's display calls into work on the open battle screen: unit animations,
 * buff rows, floating texts, skill clips, coins and the end panel. Calls that draw on a unit ask
 * onTop() first, then find the unit's record or panel by its id. When the screen is not on top,
 * purely visual calls do nothing, while those that carry an action's hit and end pass both to
 * nextFrame, because the fight advances on these callbacks. Floating texts come from named pools
 * that initItemPool must have filled. The free functions at the bottom manage the single installed
 * bridge.
 */
#include "app/views/B_wujinBatSenceBridge.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/gAction.h"
#include "app/common/gArmature.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batLYSkillSeam.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/views/B_wujinBatSence.h"
#include "app/views/fubenViewUtil.h"
#include "platform/engine/Action.h"
#include "platform/engine/Random.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

namespace {

using pf::ui::Widget;
using WidgetPtr = std::shared_ptr<Widget>;

// Converts a config cell to display text. A cell that is neither string nor number gives an empty
// string, so a row with no such column gets a blank label.
std::string text(const Value& v) {
    return v.isString() ? v.asString() : v.isNumber() ? numberToText(v.asNumber()) : std::string();
}
using fubenView::real;

}  // namespace

batWndContorlLY::batWndContorlLY() : DrawnOffsets("batWndContorlLY.PosRation", "batWndContorlLY.coimJumRan") {}

batTbMsg* batWndContorlLY::store() const { return g_batTbMsgLY.get(); }
// Without a controller there is no turn, which callers see as nullopt and not as turn 0.
std::optional<int> batWndContorlLY::turn() const { return g_batContorlLY ? g_batContorlLY->batTrun : std::nullopt; }

// Units numbered 1000 or below fall without coins or sound here.
void batWndContorlLY::fell(int unit) {
    if (unit > 1000) {
        dropCoin(unit, 3);
        playEffect(19);
    }
}

// With no screen, fn is dropped without being called, so its captures must not be the only way to
// release something.
void batWndContorlLY::nextFrame(std::function<void()> fn) {
    // On the window's own node: a fight abandoned by closing the window goes no further.
    if (auto s = screen()) s->later(std::move(fn));
}

void batWndContorlLY::setRoleAnima(int unit, int kind, pf::Callback<void()> hit, pf::Callback<void()> end,
                                   bool allDodged, int target) {
    // Only attacks and skills have their callbacks run while the screen is covered; for the other
    // kinds hit and end are discarded there.
    const bool action = kind == animaTypeText::Attack || kind == animaTypeText::skill;
    if (!onTop()) {
        // Nothing shown: an action still lands and closes, once, on the next frame.
        if (action)
            nextFrame([hit = std::move(hit), end = std::move(end)] {
                // The hit comes before the end, the same order as a played action, so the blow is
                // settled before the action closes.
                if (hit) hit();
                if (end) end();
            });
        return;
    }
    playAnima(*screen(), unit, kind, std::move(hit), std::move(end), allDodged, target);
}

// Shows one row per attribute key, not per entry, by first summing the record's entries under each
// key.
void batWndContorlLY::setWndStatusbufList(int unit) {
    if (!onTop()) return;
    const batRoleInfo* r = record(unit);
    auto panel = r ? screen()->getItem(unit) : nullptr;
    auto list = panel ? panel->getChildAs<pf::ui::List>("listView_statusBuff") : nullptr;
    if (!list) return;
    std::set<int64_t> shown;
    for (const auto& item : list->children())
        if (item->visible()) shown.insert(item->data().asInt(0));
    // Attribute keys in ascending order, each with whether it has active entries and their sum.
    std::map<int, std::pair<bool, double>> keys;
    for (const auto& e : r->statusMsg) {
        auto& k = keys[e.key];
        // An entry with count 0 still creates its key but leaves the flag false, so a key with
        // only such entries gets no row. Live entries of 5 and -8 under one key sum to -3.
        if (e.count != 0) {
            k.first = true;
            k.second += e.value;
        }
    }
    int slot = 0;
    for (const auto& [key, live] : keys) {
        if (!live.first) continue;
        ++slot;
        // The remainder picks the att_D row: keys 1003 and 2003 both lead to row 3.
        const int a = key % 1000;
        if (shown.count(a)) continue;
        WidgetPtr item = slot <= list->numChildren() ? list->getChildAt(slot - 1) : list->addItemFromPool();
        if (!item) continue;
        item->setVisible(true);
        item->setData(Value(a));
        item->setText(text(getCfgMsg(Value("att_D"), Value(a)).get(Value("decDD"))));
        // The sign of the sum chooses the page: -3 gives page 1, while 0 or more gives page 0.
        if (auto c = item->asCom() ? item->asCom()->getController("c1") : nullptr)
            c->setSelectedIndex(live.second < 0 ? 1 : 0);
    }
    for (int i = slot; i < list->numChildren(); ++i) list->getChildAt(i)->setVisible(false);
}

void batWndContorlLY::setWndbufList(int unit) {
    if (!onTop() || !g_batTbMsgLY) return;
    auto s = screen();
    const batRoleInfo* r = record(unit);
    auto panel = r ? s->getItem(unit) : nullptr;
    auto list = panel ? panel->getChildAs<pf::ui::List>("listView_buff") : nullptr;
    if (!list) return;
    std::set<int64_t> shown;
    for (const auto& item : list->children())
        if (item->visible()) shown.insert(item->data().asInt(0));
    std::vector<const batBufEntry*> bufs;
    // Pointers are sorted instead of the entries, so the record keeps its own order. They stay
    // valid only while bufMsg is not changed during this call.
    for (const auto& b : r->bufMsg) bufs.push_back(&b);
    std::sort(bufs.begin(), bufs.end(), [](auto* a, auto* b) { return a->id < b->id; });
    int slot = 0;
    for (const batBufEntry* b : bufs) {
        ++slot;
        if (b->count == 0 || shown.count(b->id)) continue;
        WidgetPtr item = slot <= list->numChildren() ? list->getChildAt(slot - 1) : list->addItemFromPool();
        if (!item) continue;
        const Value row = getCfgMsg(Value("roleSkill_D"), Value(b->id));
        item->setVisible(true);
        item->setData(Value(b->id));
        item->setText(text(row.get(Value("nameJian"))));
        const std::string icon = text(row.get(Value("icon")));
        if (batScreen::safeName(icon)) item->setIcon("ui://b_batSenceOld/" + icon);
        // Marking the id here stops a second entry with the same id from taking another row in
        // this pass.
        shown.insert(b->id);
    }
    showBufLooks(*s, unit, shown);
    if (slot < list->numChildren())
        for (const auto& item : list->children()) {
            // Rows are checked against the store by the id kept in their data; an absent buff or a
            // zero first value hides the row and clears that id.
            auto b = g_batTbMsgLY->getInfoBuf(unit, static_cast<int>(item->data().asInt(0)));
            if (!b || b->first == 0) {
                item->setVisible(false);
                item->setData(Value(0));
            }
        }
}

void batWndContorlLY::createHurtPiaozi(int unit, const Value& t, int kind, bool critical) {
    // The trial shows no mana float (kind 4).
    if (!onTop() || kind == 4) return;
    // A kind without a style yields no item, and the call ends with nothing shown.
    const auto style = batScreen::floatStyle(kind, critical);
    auto item = style ? batScreen::takeFloat(*style, t) : nullptr;
    if (!item) return;
    item->setVisible(true);
    // Unit 0 means no panel: the float still plays, but at the position it already has.
    if (unit)
        if (auto panel = screen()->getItem(unit)) {
            const auto [dx, dy] = nextFloat();
            // Units numbered 10 or below get their floats 50 further along x. With local.x 200 and
            // dx 7, unit 3 lands at 257 and unit 1001 at 207.
            const double extra = unit > 10 ? 0 : 50;
            const auto local = batScreen::atPanel(item, panel);
            item->node()->setPosition(pf::Vec2{local.x + extra + dx, local.y - dy});
        }
    batScreen::playFloat(item, style->pool, style->transition);
}

void batWndContorlLY::createStausPiaozi(int unit, const std::string& t) {
    if (!onTop() || !g_itemPoolContorl) return;
    auto item = g_itemPoolContorl->getItemPool("stausText");
    if (!item) return;
    item->setVisible(true);
    item->setText(t);
    // As with the hurt floats, unit 0 or a unit without a panel skips only the placement, not the
    // playing.
    if (unit)
        if (auto panel = screen()->getItem(unit)) {
            const auto local = batScreen::atPanel(item, panel);
            item->node()->setPosition(pf::Vec2{local.x - 10, local.y + 10});
        }
    batScreen::playFloat(item, "stausText", "t3");
}

void batWndContorlLY::dropCoin(int unit, int count) {
    if (onTop()) dropCoins(screen()->getItem(unit), pf::Vec2{0, 0}, count, false);
}

void batWndContorlLY::showSkillEffctItemPool(int caster, int64_t skillId, int target) {
    if (!onTop()) return;
    // An effect id of 0 means the skill has no clip.
    if (const int effect = batScreen::skillEffect(skillId)) showSkillEffctItemObj(caster, target, effect);
}

pf::NodePtr batWndContorlLY::showSkillEffctItemObj(int caster, int target, int effectId) {
    auto s = screen();
    if (!onTop() || !s) return nullptr;
    // A field-wide clip covers the side opposite the caster's, or its own when confused.
    const bool right = (caster <= 100) != trialConfusedCast();
    return batScreen::playEffect(s->effectLayer(), [s](int id) -> WidgetPtr { return s->getItem(id); }, caster, target,
                                 effectId, right, nullptr, pf::Vec2{0, 0});
}

void batWndContorlLY::showEffctItemPool(int caster, int target, int effectId, std::function<void()> hit,
                                        std::function<void()> end) {
    // Nothing to fly (or not on top): the pet's hit and its end still come, on the next frame.
    auto nextFrameOnly = [this](std::function<void()> fn) { nextFrame(std::move(fn)); };
    auto s = screen();
    if (!onTop() || !s) {
        nextFrameOnly([hit = std::move(hit), end = std::move(end)] {
            if (hit) hit();
            if (end) end();
        });
        return;
    }
    // flyEffect also receives the next-frame helper, so its own deferred calls run on the window's
    // node like those above.
    batScreen::flyEffect([s](int id) -> WidgetPtr { return s->getItem(id); }, caster, target, effectId, std::move(hit),
                         std::move(end), nextFrameOnly);
}

void batWndContorlLY::showEndWnd(int outcome) {
    if (!onTop()) return;
    auto node = screen()->endNode();
    if (!node) return;
    // A later call replaces a delay still running: the end panel shows once.
    node->stopActionByTag(4601);
    // The panel waits one second, and setEndWnd asks onTop() again because the window may have
    // been covered meanwhile.
    auto seq = pf::sequence({pf::delayTime(1), pf::callFunc([this, outcome] { setEndWnd(outcome); })});
    // This tag must equal the one stopped above; it is the only link between a new call and the
    // delay it replaces.
    seq->setTag(4601);
    node->runAction(seq);
}

// Outcome 1 opens page 0 and outcome 2 opens page 1, each with its own sound. Any other value
// shows nothing and leaves endShown unchanged.
void batWndContorlLY::setEndWnd(int outcome) {
    if (!onTop()) return;
    if (outcome == 1) {
        ++endShown;
        screen()->showEnd(0);
        playEffect(55);
    } else if (outcome == 2) {
        ++endShown;
        playEffect(25);
        screen()->showEnd(1);
    }
}

void batWndContorlLY::initItemPool() {
    if (!g_itemPoolContorl) return;
    // The first name of each pair is the key by which floats are taken and played, as "stausText"
    // is in createStausPiaozi, so both places must change together.
    static const std::pair<const char*, const char*> kPools[] = {
        {"hurt", "Component_show_value_hurt"},       {"baoji", "Component_show_value_hurtBao"},
        {"zhiliao", "Component_show_value_zhiliao"}, {"TextShow", "Component_show_value_04"},
        {"attackRe", "Component_show_attack"},       {"stausText", "Component_show_tips"}};
    g_itemPoolContorl->initItemPool("DropCoinPool", 20, "b_batSenceOld", "ComponentDropCoin", true);
    for (const auto& [pool, comp] : kPools) g_itemPoolContorl->initItemPool(pool, 5, "b_batSenceOld", comp, true);
}

void batWndContorlLY::initItemPetSkillPool(int effectId) { batScreen::initPetSkillPool(effectId); }

void batWndContorlLY::changeTextRank(int page) {
    if (auto s = screen()) s->changeTextRank(page);
}
void batWndContorlLY::getItemAnimaAttack(int unit, std::function<void()> strike) {
    if (!onTop()) return;
    auto s = screen();
    const batRoleInfo* r = record(unit);
    int target = 0;
    // Only a pet gets a target, the front entry of beAttackMsg. For any other unit, or when that
    // list is empty, target stays 0.
    if (r && batIsPet(unit) && g_batContorlLY && !g_batContorlLY->beAttackMsg.empty())
        target = g_batContorlLY->beAttackMsg.front();
    // The end callback is empty and endsNothing is true: this attack reports its strike but closes
    // no action.
    s->getItemAnimaAttack(unit, std::move(strike), {}, target, false, true);
}

namespace {
using Installed = batScreen::InstalledBridge<batWndContorlLY, batLYWndBridge, batLYWnd, setBatLYWndBridge>;
}  // namespace

batWndContorlLY& trialScreenBridge() { return Installed::get(); }

void installTrialScreenBridge() { Installed::install(); }

void useTrialScreenBridge() { Installed::use(); }

// Tells the controller to stop once the screen is gone; a fight whose controller no longer exists
// needs nothing.
void trialScreenGone() {
    if (g_batContorlLY) g_batContorlLY->stopENd();
}

void resetTrialScreenBridge() { Installed::reset(); }
