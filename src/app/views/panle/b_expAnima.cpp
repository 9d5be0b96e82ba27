/*
 * Shows how fed experience raises the spirits in five slots. openWnd draws each slot as it stood
 * before the gain; drawSlot then plays the item's transition and hands over to animateBar, which
 * compares the levels of the old and new totals and runs the bar through the difference. The
 * delayed callbacks hold the item weakly, so they end quietly once it is gone.
 */
#include "app/views/panle/b_expAnima.h"

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_GButton.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

std::unique_ptr<b_expAnima> g_b_expAnima;

namespace {
std::shared_ptr<pf::ui::ProgressBar> barOf(const std::shared_ptr<pf::ui::Component>& item) {
    // Gives null for a missing item, a missing child and a child that isn't a progress bar, so
    // callers need a single check.
    return std::dynamic_pointer_cast<pf::ui::ProgressBar>(item ? item->getChild("bar") : nullptr);
}
// The fraction is cut off: 12.9 reads "+12". Zero and negative values give an empty text.
std::string plusOrNothing(double v) { return v > 0 ? "+" + std::to_string(static_cast<int64_t>(v)) : ""; }
}  // namespace

int b_expAnima::openSlots() { return 1 + static_cast<int>(other(otherDBMsgID.jlBatNuyNum)); }

void b_expAnima::openWnd(const std::array<double, 5>& gains, const std::array<double, 5>& olds, int64_t itemId,
                         int64_t count) {
    if (!pair_.open("g_node", "ButtonCloseBg", "b_jitanSence", "b_expAnima", [] {
            if (g_b_expAnima) g_b_expAnima->closeWnd();
        }, std::pair<double, double>{0, 0}))
        return;
    // Slots count from 1 and the arrays from 0. An old total of 150 and a gain of 80 become old
    // 150, now 230, gain 80.
    for (int s = 1; s <= 5; ++s) drawSlot(s, Exp{olds[s - 1], olds[s - 1] + gains[s - 1], gains[s - 1]});
    if (auto t = pair_.panel->getChild("danNum")) {
        t->setVar("numa", g_getNameConTrol ? g_getNameConTrol->getGoodsName(static_cast<double>(itemId)) : Value(""));
        t->setVar("num", Value(count));
        t->flushVars();
    }
    if (pair_.panel->getChild("btnOk"))
        g_SetBtnOne(pair_.panel, "btnOk", Value(), [](const auto&, const Value&) {
            // The spirit data is reloaded on this button; the close handler given to pair_.open
            // closes without it.
            legacy().raloadBatJL();
            if (g_b_expAnima) g_b_expAnima->closeWnd();
        });
}

void b_expAnima::drawSlot(int slot, const Exp& exp) {
    auto item = com(pair_.panel, "batJLItem" + std::to_string(slot));
    auto lock = pair_.panel->getChild("clickBat" + std::to_string(slot));
    if (!item) return;
    // Page c1 tells three cases apart: 2 for a slot not yet open, covered by its clickBat child, 1
    // for an open slot without a spirit, 0 for a spirit. With jlBatNuyNum at 2, slots 1 to 3 are
    // open.
    if (slot > openSlots()) {
        if (lock) lock->setVisible(true);
        setPage(item, "c1", 2);
        return;
    }
    if (lock) lock->setVisible(false);
    const Value spirit = legacy().getTbBatJLMsg(slot);
    if (spirit.isNil()) {
        setPage(item, "c1", 1);
        return;
    }
    setPage(item, "c1", 0);
    const Value row = getCfgMsg("jingling_D", spirit.get("cfgID"));
    // The text holds one "1" per star, so 2 stars give "11". The clamp also keeps a negative count
    // from turning into a huge string length.
    const int64_t star = std::clamp<int64_t>(spirit.get("star").asInt(0), 0, 3);
    setText(item, "star", std::string(static_cast<size_t>(star), '1'));
    setText(item, "title", str(row.get("yanse")));
    if (auto icon = item->getChild("icon")) icon->setIcon("ui://z_pet/" + str(row.get("icon")));
    setPage(item, "c3", row.get("yanse").asInt(0) == 6 ? 1 : 0);
    setPage(item, "c4", 1);
    setText(item, "exp", plusOrNothing(exp.gain));
    // Level and bar start from the old total, because animateBar moves them on from there.
    const auto before = legacy().mathBatLev(slot, exp.old);
    setText(item, "lev", plusOrNothing(static_cast<double>(before.level)));
    if (auto bar = barOf(item)) {
        bar->setMax(before.need);
        bar->setValue(before.inLevel);
    }
    // The transition may end after the popup has closed, so its callback must not keep the item
    // alive or assume it exists.
    std::weak_ptr<pf::ui::Component> weak = item;
    auto t0 = item->getTransition("t0");
    auto start = [slot, exp, weak] {
        if (g_b_expAnima && !weak.expired()) g_b_expAnima->animateBar(slot, exp);
    };
    if (t0)
        t0->play(start);
    else
        start();
}

void b_expAnima::animateBar(int slot, const Exp& exp) {
    auto item = com(pair_.panel, "batJLItem" + std::to_string(slot));
    auto bar = barOf(item);
    if (!bar) return;
    const auto before = legacy().mathBatLev(slot, exp.old);
    const auto after = legacy().mathBatLev(slot, exp.now);
    const int64_t gained = after.level - before.level;
    // No level was gained, so a single tween within the same level is enough.
    if (gained <= 0) {
        bar->setMax(after.need);
        bar->setValue(before.inLevel);
        bar->tweenValue(after.inLevel, kStep);
        return;
    }
    // The levels passed through are drawn on a scale of 100, whatever they need; the last step
    // sets the real need of the level reached.
    bar->setMax(100);
    auto levText = item->getChild("lev");
    std::weak_ptr<pf::ui::Component> weak = item;
    // The counter is shared because the scheduler gets a copy of step; with a plain captured value
    // the copy would start again at 0.
    auto k = std::make_shared<int64_t>(0);
    auto step = [weak, k, gained, before, after] {
        auto it = weak.lock();
        auto b = barOf(it);
        if (!b) return;
        const int64_t i = (*k)++;
        // From level 3 to 5, gained is 2: run 0 shows "+4" and fills the bar, run 1 shows "+5",
        // empties it and fills it again, and run 2 moves to the experience left in level 5.
        if (i < gained) {
            setText(it, "lev", "+" + std::to_string(before.level + i + 1));
            if (i > 0) b->setValue(0);
            b->tweenValue(100, kStep);
        } else if (i == gained) {
            b->setMax(after.need);
            b->setValue(0);
            b->tweenValue(after.inLevel, kStep);
        }
    };
    // One run now and gained runs on the timer make gained + 1, the last of them being the final
    // partial fill.
    step();
    if (g_scheduleTime && levText) g_scheduleTime->scheduleByTimes(levText, kStep, static_cast<int>(gained), step);
}

void b_expAnima::closeWnd() {
    g_erroStr.clear();
    pair_.close();
}

PF_REGISTER_MODULE("app.views.panle.b_expAnima", [] { g_b_expAnima = std::make_unique<b_expAnima>(); });
