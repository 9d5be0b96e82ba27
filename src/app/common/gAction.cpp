/*
 * Shows floating tips and runs short motion effects on nodes. A tip call turns down a key already
 * on show, finds a parent, obtains an item, places it by the column state in tipSlots() and hands
 * it to runTip, which gives back the slot, frees the key and returns or disposes of the item. The
 * tip kinds share that one column, so a slot counted when taken must be released once. The effects
 * keep their state in the actions on the node, and an end callback that needs the node holds it
 * weakly.
 */
#include "app/common/gAction.h"

#include <cmath>
#include <numbers>

#include "app/common/cclog.h"
#include "app/common/g_Function.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/itemPoolContorl.h"
#include "config/Config.h"
#include "platform/engine/Action.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

std::unique_ptr<_action> g_action;

namespace {

using ComPtr = std::shared_ptr<pf::ui::Component>;
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;

constexpr double kSlotTop = 700;
constexpr double kSlotStep = 60;
constexpr double kWrapY = 1350;

enum class TipKind { Text, Icon, Equ };

// Slot 1 lies at 700 and lower numbers lie before it: slot -3 gives 460, slot -6 gives 280. Slot
// 12 gives 1360 and is the first to reach kWrapY.
double slotY(int slot) { return kSlotTop + (slot - 1) * kSlotStep; }

// The count is clamped at 0 because wrapIfLow zeroes it while older tips are still running, and
// those release later.
void releaseSlot() {
    auto& s = tipSlots();
    s.curAddCountTimes -= 1;
    if (s.curAddCountTimes <= 0) {
        s.curAddCountTimes = 0;
        s.curAddCount = -3;
    }
}

// Takes the next slot of the common column and advances it.
int takeSlot(int restart) {
    // restart matters only while no slot is counted. From idle with -3, three calls give -3, -2
    // and -1; an icon tip shown next goes on at 0 although its own restart is 1.
    auto& s = tipSlots();
    if (s.curAddCountTimes == 0) s.curAddCount = restart;
    const int slot = s.curAddCount;
    s.curAddCountTimes += 1;
    s.curAddCount += 1;
    return slot;
}

// Call this after the slot is taken: the current tip keeps its y, and the cleared count is for the
// next one. takeSlot then puts its own restart over the -6, whereas a counting Equ tip without
// testIndex can start from it.
void wrapIfLow(double y) {
    if (y < kWrapY) return;
    auto& s = tipSlots();
    s.curAddCountTimes = 0;
    s.curAddCount = -6;
}

struct TipPlan {
    TipKind kind;
    double rise, hold, fade;
    bool releases;  // gives its slot back after the hold
    const char* poolName;
};

// Runs the rise, hold, release, fade and end of one tip on its item.
pf::NodePtr runTip(const WidgetPtr& item, const TipPlan& plan, const TipOptions& opts) {
    const pf::NodePtr node = item->node();
    // The item must be in place before this call. The two moves add 70 and 20, and this saved
    // position takes the 90 back when a pooled item is returned.
    const pf::Vec2 start = node->getPosition();
    // A strong pointer inside the action would keep the item alive for as long as the action
    // exists.
    std::weak_ptr<pf::ui::Widget> weakItem = item;
    std::optional<std::string> key = opts.onlyOne;
    auto callBack = opts.callBack;
    auto rise =
        pf::spawn({pf::easeInOut(pf::moveBy(plan.rise, {0, 70}), 2), pf::fadeIn(plan.rise)});
    auto release = pf::callFunc([releases = plan.releases] {
        if (releases) releaseSlot();
    });
    auto fade =
        pf::spawn({pf::easeInOut(pf::moveBy(plan.fade, {0, 20}), 2), pf::fadeOut(plan.fade)});
    // callBack runs while the key is still held, so a tip it shows under the same key is turned
    // down. The key is freed even when the item is gone. An Equ tip has no pool name, and the null
    // is replaced because a std::string cannot be made from it.
    auto end = pf::callFunc([weakItem, key, callBack, start, kind = plan.kind,
                             poolName = std::string(plan.poolName ? plan.poolName : "")] {
        if (callBack) callBack();
        if (key) tipSlots().tbOnlyOne.erase(*key);
        auto it = weakItem.lock();
        if (!it) return;
        if (kind == TipKind::Equ) {
            it->dispose();
            return;
        }
        if (g_itemPoolContorl) g_itemPoolContorl->returnItemPool(poolName, it);
        it->node()->setPosition(start);
    });
    // The slot is released before the fade, so a new tip may take the place of one still fading. A
    // text tip with default times releases at 1.8 and ends at 2.8.
    node->runAction(pf::sequence({rise, pf::delayTime(plan.hold), release, fade, end}));
    return node;
}

// Returns null without the pool object or a free item; the tip methods then stop before they take
// a key or a slot.
WidgetPtr pooledTip(const char* poolName, const char* component, const ComPtr& parent) {
    if (!g_itemPoolContorl) return nullptr;
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage("d_node")) reg.addPackage("d_node");
    g_itemPoolContorl->initItemPoolRootObj(poolName, 10, "d_node", component);
    auto item = g_itemPoolContorl->getItemPoolRootObj(poolName);
    if (item && parent) parent->addChild(item);
    return item;
}

WidgetPtr titleOf(const WidgetPtr& item) {
    auto com = item ? item->asCom() : nullptr;
    return com ? com->getChild("title") : nullptr;
}

ComPtr tipParent(const TipOptions& opts) {
    return opts.parent ? opts.parent
                       : std::static_pointer_cast<pf::ui::Component>(g_GameDataMgr.rootObj);
}

}  // namespace

TipSlots& tipSlots() {
    static TipSlots slots;
    return slots;
}

pf::NodePtr _action::ts_hszz_antion(const std::string& text, std::optional<int> colorID,
                                    const Value&, const Value&, const TipOptions& opts,
                                    const Value&, const Value&) {
    auto& s = tipSlots();
    if (opts.onlyOne && s.tbOnlyOne.count(*opts.onlyOne)) return nullptr;
    ComPtr parent = tipParent(opts);
    if (!parent) return nullptr;
    cclog("ts_hszz_antion", text, colorID ? Value(*colorID) : Value());
    auto item = pooledTip("tipsItem", "tipsItem", parent);
    if (!item) return nullptr;
    // The key is entered only once an item exists: runTip's end step is what erases it, so a key
    // entered before an early return would block later tips.
    if (opts.onlyOne) s.tbOnlyOne.insert(*opts.onlyOne);
    item->setTouchable(false);
    const int slot = takeSlot(-3);
    const double y = slotY(slot);
    wrapIfLow(y);
    item->setPosition(0, y);
    auto title = titleOf(item);
    if (title) {
        title->setText(text);
        if (opts.scale) title->setScale(*opts.scale);
    }
    item->setSortingOrder(kTipZOrder);
    if (title) g_setTextColor(title, colorID.value_or(2));
    return runTip(
        item,
        {TipKind::Text, opts.nTime1.value_or(1), 0.8, opts.nTime2.value_or(1), true, "tipsItem"},
        opts);
}

pf::NodePtr _action::ts_hszz_antionIcon(const std::string& text, std::optional<int> colorID,
                                        const std::string& icon, const TipOptions& opts) {
    auto& s = tipSlots();
    if (opts.onlyOne && s.tbOnlyOne.count(*opts.onlyOne)) return nullptr;
    ComPtr parent = tipParent(opts);
    if (!parent) return nullptr;
    cclog("ts_hszz_antionIcon", text, icon);
    auto item = pooledTip("tipsicon", "tips_icon", parent);
    if (!item) return nullptr;
    if (opts.onlyOne) s.tbOnlyOne.insert(*opts.onlyOne);
    item->setTouchable(false);
    if (auto com = item->asCom())
        if (auto i = com->getChild("icon")) i->setIcon(icon);
    // An icon tip starts an idle column at slot 1, y 700, where a text tip starts at slot -3, y
    // 460.
    const int slot = takeSlot(1);
    const double y = slotY(slot);
    wrapIfLow(y);
    item->setPosition(0, y);
    auto title = titleOf(item);
    if (title) title->setText(text);
    item->setSortingOrder(kTipZOrder);
    if (title && colorID) g_setTextColor(title, *colorID);
    return runTip(
        item,
        {TipKind::Icon, opts.nTime1.value_or(0.8), 0.5, opts.nTime2.value_or(1), true, "tipsicon"},
        opts);
}

pf::NodePtr _action::ts_hszz_antionEqu(const std::string& text, const Value& equMsg,
                                       std::optional<int> testIndex, bool addCount,
                                       const TipOptions& opts) {
    auto& s = tipSlots();
    if (opts.onlyOne && s.tbOnlyOne.count(*opts.onlyOne)) return nullptr;
    ComPtr parent = tipParent(opts);
    if (!parent) return nullptr;
    cclog("ts_hszz_antionEqu", text);
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage("d_node")) reg.addPackage("d_node");
    auto built = pf::ui::UIRoot::createObject("d_node", "tips_Euq");
    if (!built) return nullptr;
    if (opts.onlyOne) s.tbOnlyOne.insert(*opts.onlyOne);
    parent->addChild(built);
    built->setTouchable(false);
    // Without addCount the slot is testIndex itself, or 1, and the shared count is left alone:
    // testIndex 3 gives y 820. With addCount, testIndex only sets the start of an idle column;
    // otherwise the tip joins the column at its next slot.
    int slot = testIndex.value_or(1);
    if (addCount) {
        if (testIndex && s.curAddCountTimes == 0) s.curAddCount = *testIndex;
        slot = s.curAddCount;
        s.curAddCountTimes += 1;
        s.curAddCount += 1;
    }
    const double y = slotY(slot);
    wrapIfLow(y);
    built->setPosition(0, y);
    auto title = titleOf(built);
    if (title) title->setText(text);
    built->setSortingOrder(kTipZOrder);
    const Value colour = equMsg["colorID"];
    if (title) g_setTextColor(title, colour.isNumber() ? static_cast<int>(colour.asInt()) : 2);
    TipOptions o = opts;
    o.nTime1 = 0.8;
    o.nTime2 = 1;
    // addCount doubles as the release flag, so a tip that counted no slot gives none back.
    return runTip(built, {TipKind::Equ, 0.8, 0.5, 1, addCount, nullptr}, o);
}

// ---- effects ----

void _action::shakeAction(const pf::NodePtr& node, double offY, std::function<void()> endCallBack) {
    if (!node) return;
    // Two shakes running together would add their offsets, so a new one replaces the old.
    node->stopActionByTag(kShakeTag);
    pf::NodeWeak weak = node;
    auto action = pf::sequence({
        pf::moveBy(0.02, {0, offY}),
        pf::moveBy(0.02, {0, -0.8 * offY}),
        pf::moveBy(0.016, {0, 0.64 * offY}),
        pf::moveBy(0.016, {0, -0.512 * offY}),
        pf::moveBy(0.016, {0, 0.4096 * offY}),
        pf::callFunc([weak, endCallBack] {
            // The five moves do not cancel out: offY 10 gives 10 - 8 + 6.4 - 5.12 + 4.096 = 7.376.
            // Setting the position ends the shake cleanly, which requires a node whose resting
            // place is (0, 0).
            if (auto n = weak.lock()) n->setPosition(0, 0);
            if (endCallBack) endCallBack();
        }),
    });
    action->setTag(kShakeTag);
    node->runAction(action);
}

// bRotate has an effect only together with atPos, from which the angle is worked out: atPos (0, 0)
// and toPos (100, 100) give 45 degrees. Without atPos the node starts where it stands and keeps
// its rotation.
void _action::moveByAction(const pf::NodePtr& node, std::optional<pf::Vec2> atPos, pf::Vec2 toPos,
                           std::function<void()> callBack, bool bRotate, double nTime) {
    if (!node) return;
    if (atPos) {
        node->setPosition(*atPos);
        if (bRotate) {
            const double dy = toPos.y - atPos->y;
            const double dx = toPos.x - atPos->x;
            // The angle whose tangent is dx / dy (a vertical flight when dy is 0).
            double deg = 0;
            if (dy != 0)
                deg = std::atan(dx / dy) * 180.0 / std::numbers::pi;
            else if (dx != 0)
                deg = dx > 0 ? 90 : -90;
            node->setRotation(deg);
        }
    }
    node->stopActionByTag(kFlightTag);
    auto action = pf::sequence({pf::moveBy(nTime, toPos), pf::callFunc([callBack] {
                                    if (callBack) callBack();
                                })});
    action->setTag(kFlightTag);
    node->runAction(action);
}

void _action::dropAction(const pf::NodePtr& node, std::optional<pf::Vec2> pos, double height,
                         std::optional<pf::Vec2> toPos,
                         std::function<void(const pf::NodePtr&)> callBack, double ntime,
                         int jumpTimes, bool show) {
    if (!node) return;
    const pf::Vec2 p = pos.value_or(pf::Vec2{0, -30});
    std::vector<pf::ActionPtr> steps;
    steps.push_back(pf::easeInOut(pf::jumpBy(ntime, p, height, 1), 2));
    // A jumpTimes of 1 gives one jump, 2 gives two, and any other value, 0 included, gives three.
    // With p (40, -30) and height 80 the jumps are (40, -30) at 80, (20, 0) at 40 and (10, 0) at
    // 20, so the node lands 70 across and 30 down.
    if (jumpTimes != 1) {
        steps.push_back(pf::easeInOut(pf::jumpBy(ntime, {p.x / 2, 0}, height / 2, 1), 2));
        if (jumpTimes != 2)
            steps.push_back(pf::easeInOut(pf::jumpBy(ntime, {p.x / 4, 0}, height / 4, 1), 2));
    }
    if (toPos) steps.push_back(pf::moveTo(0.5, *toPos));
    steps.push_back(pf::delayTime(1));
    steps.push_back(pf::blink(1, 8));
    pf::NodeWeak weak = node;
    // callBack comes before the hiding, so with show false the node ends up hidden even if
    // callBack made it visible.
    steps.push_back(pf::callFunc([weak, callBack, show] {
        auto n = weak.lock();
        if (callBack && n) callBack(n);
        if (n && !show) n->setVisible(false);
    }));
    node->runAction(pf::sequence(std::move(steps)));
}

void _action::ActionScaleAndFade(const pf::NodePtr& node, double nScaleBy,
                                 ScaleAndFadeHandler callBack, double ntime) {
    if (!node) return;
    pf::NodeWeak weak = node;
    auto end = [weak, callBack = std::move(callBack)] {
        if (auto n = weak.lock(); n && callBack) callBack(n);
    };
    // The build stops here if a larger capture no longer fits the inline room of the wide
    // callback.
    static_assert(pf::Callback<void(), 128>::fitsInline<decltype(end)>());
    node->runAction(pf::sequence(
        {pf::spawn({pf::easeInOut(pf::scaleBy(ntime, nScaleBy), 2), pf::fadeOut(ntime)}),
         pf::callFuncWide(std::move(end))}));
}

void _action::ActionScaleAndFadeIn(const pf::NodePtr& node, double scaleBy,
                                   std::function<void(const pf::NodePtr&)> callBack, double ntime,
                                   double nDelayTime) {
    if (!node) return;
    // The scale at the time of the call is the one returned to, so the node should be at its
    // resting scale: from 1 with scaleBy 1.5 it jumps to 1.5 and shrinks back to 1.
    const double s = node->getScale();
    node->setScale(s * scaleBy);
    pf::NodeWeak weak = node;
    auto scaling = pf::sequence({pf::easeInOut(pf::scaleTo(ntime, s), 2), pf::delayTime(nDelayTime),
                                 pf::callFunc([weak, callBack] {
                                     if (auto n = weak.lock(); n && callBack) callBack(n);
                                 })});
    auto fading = pf::sequence({pf::fadeIn(ntime), pf::delayTime(nDelayTime)});
    node->runAction(pf::spawn({scaling, fading}));
}

void showTextActionFGUI(const std::shared_ptr<pf::ui::Widget>& text, const std::string& strText,
                        double nTime, std::function<void()> endCallBack) {
    if (!text || !g_scheduleTime) return;
    text->setText("");
    // The progress is held by shared pointers so that copies of the handler continue the same
    // text.
    auto typed = std::make_shared<std::string>();
    auto at = std::make_shared<size_t>(0);
    std::weak_ptr<pf::ui::Widget> weak = text;
    g_scheduleTime->scheduleForever(
        text->node(), nTime, [weak, strText, typed, at, endCallBack](const pf::NodePtr& node) {
            auto t = weak.lock();
            if (!t) return;
            // The end is noticed one tick after the last character; an empty text ends on the
            // first tick. The test is >= because a step of 3 can pass the end.
            if (*at >= strText.size()) {
                if (g_scheduleTime) g_scheduleTime->stopScheduleForever(node);
                if (endCallBack) endCallBack();
                return;
            }
            const unsigned char first = static_cast<unsigned char>(strText[*at]);
            // Steps by bytes, for text made of ASCII and three-byte UTF-8 characters: one ASCII
            // letter and one such character make 4 bytes and appear in two ticks. substr cuts a
            // step that reaches past the end.
            const size_t n = (first >= 1 && first <= 127) ? 1 : 3;
            typed->append(strText.substr(*at, n));
            *at += n;
            t->setText(*typed);
        });
}

// Running the module body again replaces g_action and empties the column and the held keys.
PF_REGISTER_MODULE("app.common.gAction", [] {
    g_action = std::make_unique<_action>();
    tipSlots() = TipSlots{};
});
