/*
 * Draws the dispatch panel from a record read afresh from the store on each use, and turns button
 * clicks into numbered server requests. openWnd builds the panel when none is live, then draws the
 * header, both slots and the state; startRe redraws only the state and slots. The value of
 * nStarTime decides what shows: negative is not started, zero is finished with finds to collect,
 * and positive is running. While it runs, a one-second schedule on the tsTime node drives tick
 * until the time is out. The chosen heroes stay in sel_ and go out only with a start or raise
 * request.
 */
#include "app/views/panle/ComponentShaoDang.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/baseConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendLegacy.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/popupParts.h"
#include "app/views/shopViewParts.h"
#include "platform/ui/Package.h"
#include "config/Config.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

std::unique_ptr<ComponentShaoDang> g_ComponentShaoDang;

namespace {

using namespace shopView;
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;

constexpr double kPanelX = 50, kPanelY = 116;
// From this grade on the raise button is hidden and a raise is refused.
constexpr int kTopGrade = 7;
// The question text in drawHeroItem spells out the same 30, so the two must change together.
constexpr double kRestoreCost = 30;
// In seconds. The random ages in drawEventLines span the same 900, so a new range has to be set
// there as well.
constexpr double kEventPeriod = 900;
constexpr double kAdCool = 300;
constexpr int64_t kAdsPerDay = 5;

// These numbers go out as the first argument of request_BZContorl, so they are part of the message
// format and must not be renumbered.
enum Op { kStart = 2, kRaise = 3, kFinishNow = 4, kCollect = 5, kTimeUp = 7 };

// Without a heroes argument a nil value is sent. Start and raise pass an array of two ids in slot
// order.
void send(int64_t op, int64_t id, const Value& heroes = Value()) {
    svSendLegacy::request_BZContorl(Value(op), Value(id), heroes);
}

// Stamina of a hero: absent counts as full.
double stamina(int64_t heroId) {
    // A missing store or hero record ends in nil as well, so such a hero also reads as 100.
    const Value h = g_exploreHeroMsg ? g_exploreHeroMsg->getHeroMsg(heroId) : Value();
    const Value t = h.isTable() ? h.get("bzTli") : Value();
    return t.isNil() ? 100 : t.asNumber(100);
}
// The opposite default to stamina(): without a store or a record the hero counts as not owned.
bool owned(int64_t heroId) {
    const Value h = g_exploreHeroMsg ? g_exploreHeroMsg->getHeroMsg(heroId) : Value();
    return h.isTable() && h.get("bJihuo").asNumber(0) > 0;
}
// Whether the hero stands in the hero list of any exploration.
bool sentOnAny(int64_t heroId) {
    // Only the heroID lists are looked at, not nStarTime, so a hero stays taken for as long as a
    // record lists it. The open treasure's own record counts too.
    const Value all = g_baozangMsg ? g_baozangMsg->getbaozangMsg() : Value();
    if (!all.isTable()) return false;
    for (const auto& [k, rec] : all.tbl()->entries()) {
        const Value ids = rec.isTable() ? rec.get("heroID") : Value();
        if (!ids.isTable()) continue;
        for (const auto& [i, h] : ids.tbl()->entries())
            if (num(h) == heroId) return true;
    }
    return false;
}
std::string heroName(int64_t heroId) { return str(getCfgMsg("role_D", Value(heroId)).get("name")); }
std::string heroIcon(int64_t heroId) {
    return iconConTrol::getRoleIcon(str(getCfgMsg("role_D", Value(heroId)).get("heroHead")));
}
WidgetPtr child(const WidgetPtr& parent, const std::string& name) {
    auto c = parent ? parent->asCom() : nullptr;
    return c ? c->getChild(name) : nullptr;
}
// Reads the entries 1 to len() in order. Anything that is not a table gives an empty vector, so
// callers can loop without a check.
std::vector<Value> sequence(const Value& list) {
    std::vector<Value> out;
    if (!list.isTable()) return out;
    for (int64_t i = 1; i <= list.len(); ++i) out.push_back(list.get(Value(i)));
    return out;
}
// A reward tile: the item's name and icon.
void fillTile(const WidgetPtr& tile, int64_t cfgId, int64_t amount) {
    if (!tile) return;
    const CfgItemInfo info = g_getNameConTrol ? g_getNameConTrol->getAllMsg(static_cast<double>(cfgId)) : CfgItemInfo{};
    tile->setIcon(info.icon);
    // An amount of 3 gives the name followed by "x3"; zero or less gives the bare name, which the
    // equipment tiles use.
    tile->setText(amount > 0 ? info.name + "x" + std::to_string(amount) : info.name);
}

}  // namespace

std::string ComponentShaoDang::eventLine(int64_t ageSeconds, const std::string& text) {
    return "(" + getStrTimeByS4(static_cast<double>(ageSeconds)) + "前)" + text;
}

// Returns an empty table instead of nil, so callers can read fields without a check. On an empty
// table nStarTime falls back to -1 in drawSlot and drawState, which shows the treasure as not
// started.
Value ComponentShaoDang::record() const {
    const Value r = g_baozangMsg ? g_baozangMsg->getbaozangMsg(Value(id_)) : Value();
    return r.isTable() ? r : Value::table();
}

// In seconds. The record's needTIme wins whenever it is present, even at 0; otherwise the grade's
// needTime counts as hours, so 2 gives 7200.
double ComponentShaoDang::duration() const {
    const Value rec = record();
    if (!rec.get("needTIme").isNil()) return rec.get("needTIme").asNumber(0);
    return getCfgMsg("baozang_D", rec.get("levPJ")).get("needTime").asNumber(0) * 3600;
}

// Meaningful only while nStarTime is positive. With a start at 1000, a duration of 7200 and the
// clock at 1600, 6600 seconds are left; once the time is over the result is zero or negative.
double ComponentShaoDang::timeLeft() const {
    return duration() - (g_getCursvTime() - record().get("nStarTime").asNumber(0));
}

void ComponentShaoDang::openWnd(int64_t treasureId) {
    // The map scene's package, whose pictures the panel's tiles name.
    pf::ui::PackageRegistry::instance().addPackage("b_mapSence");
    // Must be set before any drawing, because record() looks the treasure up by id_. The selection
    // is cleared so that heroes picked for another treasure do not carry over.
    id_ = treasureId;
    sel_ = {0, 0};
    if (!panel_ || panel_->isDisposed()) build();
    if (!panel_) return;
    drawHeader();
    drawSlot(1);
    drawSlot(2);
    drawState(true);
}

// Unlike openWnd this keeps sel_, so heroes already picked survive a refresh. The id is taken over
// even when no panel is open.
void ComponentShaoDang::startRe(int64_t treasureId) {
    id_ = treasureId;
    if (!panel_ || panel_->isDisposed()) return;
    drawState(true);
    drawSlot(1);
    drawSlot(2);
}

void ComponentShaoDang::closeWnd() {
    g_erroStr.clear();
    popup::remove(panel_);
    popup::remove(backdrop_);
    // Otherwise the first click on the same tile after reopening would be taken as a click to
    // close its detail.
    openTile_ = 0;
}

void ComponentShaoDang::build() {
    // Placed below the panel in z-order, so clicks beside the panel reach it and close the popup.
    backdrop_ = popup::make("ComFrame", 0, 0, G_tishiLocalZOrder - 5);
    if (backdrop_)
        backdrop_->addClickListener([](const WidgetPtr&) {
            if (g_ComponentShaoDang) g_ComponentShaoDang->closeWnd();
        });
    panel_ = popup::makeFrom("a_mainSence", "ComponentShaoDang", kPanelX, kPanelY, G_tishiLocalZOrder + 4);
    if (!panel_) {
        // Removes the backdrop that was just added, which would otherwise stay on screen without a
        // panel.
        closeWnd();
        return;
    }
    g_SetBtnOne(panel_, "colseBtn", Value(1), [](const WidgetPtr&, const Value&) {
        if (g_ComponentShaoDang) g_ComponentShaoDang->closeWnd();
    });
    if (auto l = list(panel_, "heroList")) {
        l->setVirtual();
        // heroRows_ is filled by drawState, which also sets the item count from its size; an index
        // outside the rows is ignored.
        l->setItemRenderer([this](int i, const WidgetPtr& item) {
            if (i < 0 || static_cast<size_t>(i) >= heroRows_.size()) return;
            drawHeroItem(item, heroRows_[static_cast<size_t>(i)]);
        });
    }
    bindButtons();
}

void ComponentShaoDang::drawHeader() {
    const Value rec = record();
    const Value grade = getCfgMsg("baozang_D", rec.get("levPJ"));
    setText(panel_, "sdName", str(getCfgMsg("baozangName_D", rec.get("mapID")).get("name")));
    setText(panel_, "saodanLev", std::to_string(num(rec.get("levPJ"))));
    if (auto need = panel_->getChild("needMsg")) {
        need->setVar("value", Value(num(rec.get("needTiliValue"))));
        need->flushVars();
    }
    setText(panel_, "needTime", getStrTimeByS4(duration()));
    setText(panel_, "resText", std::to_string(num(grade.get("levUpZs"))));

    std::vector<Value> equ = sequence(rec.get("dropEqu"));
    // Sorting by id gives the two tiles a fixed order whatever order the record holds. Only the
    // first two entries are shown.
    std::sort(equ.begin(), equ.end(), [](const Value& a, const Value& b) { return num(a.get("id")) < num(b.get("id")); });
    for (int t = 1; t <= 2; ++t) {
        auto tile = panel_->getChild("item" + std::to_string(t));
        if (!tile) continue;
        const bool has = static_cast<size_t>(t) <= equ.size();
        tile->setVisible(has);
        if (!has) continue;
        const Value entry = equ[static_cast<size_t>(t - 1)];
        // An entry without a cfgID, or with 0, uses its id as the configuration id.
        fillTile(tile, num(entry.get("cfgID")) ? num(entry.get("cfgID")) : num(entry.get("id")), 0);
        g_SetBtnOne(panel_, "item" + std::to_string(t), Value(t), [this, entry](const WidgetPtr&, const Value& tag) {
            showEquDetail(static_cast<int>(num(tag)), entry);
        });
    }
    for (const Value& g : sequence(rec.get("dropGoods")))
        fillTile(panel_->getChild("item3"), num(g.get("id")), num(g.get("addNumber")));
    if (auto lev = panel_->getChild("btnLev")) lev->setVisible(num(rec.get("levPJ")) < kTopGrade);
}

// Acts as a toggle, with openTile_ mirroring page c3. Clicking tile 1 opens page 1, then tile 2
// switches to page 2, and tile 2 again returns to page 0.
void ComponentShaoDang::showEquDetail(int tile, const Value& entry) {
    if (openTile_ == tile) {
        openTile_ = 0;
        setPage(panel_, "c3", 0);
        return;
    }
    openTile_ = tile;
    setPage(panel_, "c3", tile);
    auto detail = panel_->getChild("equDecPanle");
    setPage(detail, "c1", 4);
    const int64_t cfg = num(entry.get("cfgID")) ? num(entry.get("cfgID")) : num(entry.get("id"));
    const CfgItemInfo info = g_getNameConTrol ? g_getNameConTrol->getAllMsg(static_cast<double>(cfg)) : CfgItemInfo{};
    setText(detail, "title", info.name);
    if (auto c = detail ? detail->asCom() : nullptr)
        g_SetBtnOne(c, "closeBtn", Value(1), [this](const WidgetPtr&, const Value&) {
            // Both have to be reset together; with openTile_ left set, the next click on that tile
            // would only close an already closed detail.
            openTile_ = 0;
            setPage(panel_, "c3", 0);
        });
}

// slot counts from 1, while sel_ is indexed from 0. Before the start the hero comes from sel_,
// afterwards from the record's heroID list, and a finished exploration (nStarTime 0) counts as
// started here.
void ComponentShaoDang::drawSlot(int slot) {
    auto item = panel_ ? panel_->getChild("heroItem" + std::to_string(slot)) : nullptr;
    if (!item) return;
    const Value rec = record();
    const bool notStarted = rec.get("nStarTime").asNumber(-1) < 0;
    int64_t hero = sel_[static_cast<size_t>(slot - 1)];
    if (!notStarted) hero = num(rec.get("heroID").get(Value(slot)));
    if (notStarted && hero == 0) {
        setPage(item, "c3", 1);
        return;
    }
    setPage(item, "c3", 2);
    drawHeroItem(item, hero);
}

void ComponentShaoDang::drawState(bool rebuildHeroes) {
    const double start = record().get("nStarTime").asNumber(-1);
    auto heroes = list(panel_, "heroList");
    // Reads role_D again only on request or while there are no rows yet. The ids are sorted so
    // that the list does not depend on the order of the table's entries.
    auto showHeroes = [&](bool rebuild) {
        if (rebuild || heroRows_.empty()) {
            heroRows_.clear();
            const Value all = getCfgMsg("role_D");
            if (all.isTable())
                for (const auto& [k, row] : all.tbl()->entries()) heroRows_.push_back(num(row.get("key")));
            std::sort(heroRows_.begin(), heroRows_.end());
        }
        if (heroes) heroes->setNumItems(static_cast<int>(heroRows_.size()));
    };
    if (start < 0) {
        setPage(panel_, "c1", 0);
        setPage(panel_, "c2", 0);
        showHeroes(rebuildHeroes);
    } else if (start == 0) {
        setPage(panel_, "c1", 1);
        setPage(panel_, "c2", 0);
        if (auto found = list(panel_, "ywItemList")) {
            // Emptied first, since a repeated redraw would otherwise append the same finds again.
            found->removeChildrenToPool();
            for (const Value& g : sequence(record().get("dropGoods2")))
                fillTile(found->addItemFromPool(), num(g.get("id")), num(g.get("addNumber")));
        }
    } else {
        setPage(panel_, "c1", 0);
        setPage(panel_, "c2", 1);
        startCountdown();
        showHeroes(false);
    }
}

// Draws both the rows of the hero list and the two slots, so a change here shows in both places.
void ComponentShaoDang::drawHeroItem(const WidgetPtr& item, int64_t heroId) {
    auto c = item ? item->asCom() : nullptr;
    if (!c) return;
    c->setData(Value(heroId));
    auto head = c->getChild("heroHead");
    if (auto icon = child(head, "icon")) icon->setIcon(heroIcon(heroId));
    setText(c, "heroName", heroName(heroId));
    if (auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(c->getChild("tiliBar"))) {
        bar->setMax(100);
        bar->setValue(stamina(heroId));
    }
    // An empty slot also holds 0, so without the first test an id of 0 would match it and appear
    // chosen.
    const bool inSlot = heroId != 0 && (sel_[0] == heroId || sel_[1] == heroId);
    setPage(c, "c2", inSlot ? 1 : 0);
    if (sentOnAny(heroId) || !owned(heroId)) {
        // Being sent out takes precedence over not being owned: page 2 for the first, page 3 for
        // the second.
        setPage(c, "c1", sentOnAny(heroId) ? 2 : 3);
        setPage(head, "c1", 2);
        // The item may have been drawn before for a selectable hero, whose click handler would
        // otherwise remain.
        if (head) head->clearClick();
        return;
    }
    setPage(c, "c1", 0);
    setPage(head, "c1", 0);
    g_SetBtnOne(c, "addtili", Value(heroId), [](const WidgetPtr&, const Value& tag) {
        const int64_t hero = num(tag);
        // Checked at the click and not at drawing, as the stamina may have changed in between.
        if (stamina(hero) >= 100) {
            uiTip("该英雄体力已满");
            return;
        }
        uiAskDialog("是否花费30元宝恢复该英雄体力", [hero] {
            if (!g_baseConTrol || !g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(kRestoreCost))) return;
            if (g_svSendMsgControl) g_svSendMsgControl->request_getHeroMsg(Value(14), Value(hero));
        });
    });
    if (head)
        g_SetBtnOne(c, "heroHead", Value(heroId), [](const WidgetPtr&, const Value& tag) {
            if (g_ComponentShaoDang) g_ComponentShaoDang->touchHero(num(tag));
        });
}

// With slots {5, 0}, touching 8 gives {5, 8}, touching 5 then gives {0, 8}, and touching 9 gives
// {9, 8}. The search for a chosen hero must come first; otherwise a hero in slot 2 would also be
// put into an empty slot 1.
void ComponentShaoDang::touchHero(int64_t heroId) {
    if (!panel_) return;
    auto item = shownChild(list(panel_, "heroList"), heroId);
    if (!item) return;
    for (int s = 0; s < 2; ++s)
        if (sel_[static_cast<size_t>(s)] == heroId) {
            sel_[static_cast<size_t>(s)] = 0;
            setPage(item, "c2", 0);
            drawSlot(s + 1);
            return;
        }
    for (int s = 0; s < 2; ++s)
        if (sel_[static_cast<size_t>(s)] == 0) {
            // Stamina equal to the need is enough. It is tested only when selecting, so
            // deselecting always works.
            if (stamina(heroId) < record().get("needTiliValue").asNumber(0)) {
                uiTip(heroName(heroId) + "体力不足");
                return;
            }
            sel_[static_cast<size_t>(s)] = heroId;
            setPage(item, "c2", 1);
            drawSlot(s + 1);
            return;
        }
    uiTip("探索未知已满");
}

void ComponentShaoDang::startCountdown() {
    auto t = panel_ ? panel_->getChild("tsTime") : nullptr;
    if (!t || !g_scheduleTime) return;
    // drawState and onAdReward can both come here during a running countdown, so the earlier
    // schedule is stopped before a new one starts.
    g_scheduleTime->stopScheduleForever(t->node());
    dots_ = 1;
    drawEventLines();
    // Shows the time at once instead of a second later. If the time is already over, this call
    // sends kTimeUp and the test below starts no schedule.
    tick();
    if (timeLeft() > 0)
        g_scheduleTime->scheduleForever(t->node(), 1, [](const pf::NodePtr&) {
            if (g_ComponentShaoDang) g_ComponentShaoDang->tick();
        });
}

void ComponentShaoDang::tick() {
    if (!panel_) return;
    const double left = timeLeft();
    setText(panel_, "tsTime", getStrTimeByS(left));
    // Cycles through 1 to 4: 1 becomes 2, and 4 becomes 1 again.
    dots_ = dots_ % 4 + 1;
    setText(panel_, "tsDec", "正在探索中" + std::string(static_cast<size_t>(dots_), '.'));
    if (left > 0) return;
    // The schedule is stopped before the request goes out, so one countdown does not send kTimeUp
    // every second.
    if (auto t = panel_->getChild("tsTime"); t && g_scheduleTime) g_scheduleTime->stopScheduleForever(t->node());
    send(kTimeUp, id_);
}

void ComponentShaoDang::drawEventLines() {
    auto& s = pf::settings();
    const double now = g_getCursvTime();
    // Both lines are kept in the settings and replaced only after more than 900 seconds, so
    // reopening the panel shows the same events. The keys hold no treasure id, so all treasures
    // share them. A missing time reads as 0, which makes the first call draw new lines.
    if (now - static_cast<double>(s.getInt("tsShiTime", 0)) > kEventPeriod) {
        s.setInt("tsShiTime", static_cast<int64_t>(now));
        // The first age comes from the lower half of the period and the second from the upper
        // half, so the first line is never the older one. The age is stored as finished text and
        // does not grow while the line is kept.
        const int64_t age1 = pf::random(1, 450, "tsShiTime");
        const std::string text1 = str(getCfgMsg("cnStr_D", Value(pf::random(101, 118, "tsShiTime"))).get("des"));
        const int64_t age2 = pf::random(450, 900, "tsShiTime");
        const std::string text2 = str(getCfgMsg("cnStr_D", Value(pf::random(101, 118, "tsShiTime"))).get("des"));
        s.setString("tsShiTimeStr1", eventLine(age1, text1));
        s.setString("tsShiTimeStr2", eventLine(age2, text2));
    }
    setText(panel_, "shijianDec1", s.getString("tsShiTimeStr1", ""));
    setText(panel_, "shijianDec2", s.getString("tsShiTimeStr2", ""));
}

// Runs when the panel is built and again after a rewarded video. The handlers read the record and
// sel_ at the click, so they need no rebinding when those change.
void ComponentShaoDang::bindButtons() {
    g_SetBtnOne(panel_, "btnLev", Value(1), [this](const WidgetPtr&, const Value&) {
        const Value rec = record();
        const double cost = getCfgMsg("baozang_D", rec.get("levPJ")).get("levUpZs").asNumber(0);
        if (!g_baseConTrol || !g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(cost))) return;
        if (num(rec.get("levPJ")) >= kTopGrade) {
            uiTip("已是最高级");
            return;
        }
        // A positive addlevPJ marks an exploration whose grade has already been raised, which
        // allows one raise per exploration.
        if (num(rec.get("addlevPJ")) > 0) {
            uiTip("本次探索已升级过");
            return;
        }
        send(kRaise, id_, Value::array({Value(sel_[0]), Value(sel_[1])}));
    });
    g_SetBtnOne(panel_, "btnGotoD", Value(1), [this](const WidgetPtr&, const Value&) {
        if (sel_[0] == 0 || sel_[1] == 0) {
            uiTip("需要派出2个英雄");
            return;
        }
        // Only the request is sent; nothing changes on the panel until it is redrawn from the
        // store.
        send(kStart, id_, Value::array({Value(sel_[0]), Value(sel_[1])}));
    });
    g_SetBtnOne(panel_, "btnGoto1", Value(1), [this](const WidgetPtr&, const Value&) {
        // Worked out once at the click, so the amount asked about does not drift while the dialog
        // is open. The id is kept as well, so the answer applies to the treasure the question was
        // about, even if id_ has changed since.
        const double cost = g_baseConTrol ? g_baseConTrol->mathNeedZsByTime(timeLeft()) : 0;
        const int64_t id = id_;
        uiAskDialog("是否花费" + std::to_string(static_cast<int64_t>(cost)) + "元宝立刻完成探索", [id, cost] {
            if (!g_baseConTrol || !g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(cost))) return;
            send(kFinishNow, id);
        });
    });
    g_SetBtnOne(panel_, "btnGet", Value(1), [this](const WidgetPtr&, const Value&) { send(kCollect, id_); });
    bindAdRow();
}

void ComponentShaoDang::onAdReward() {
    // The video can end after the panel was closed.
    if (!panel_) return;
    if (record().get("nStarTime").asNumber(-1) > 0) startCountdown();
    // Repeated for its last step, bindAdRow, which brings the cooldown or the remaining daily
    // count up to date.
    bindButtons();
    uiTip("宝藏时间减少");
}

// An event with hdCfgID 1 takes precedence over the daily allowance. Page c4 is 1 when the event
// video is ready, 2 while it cools down, 3 when no video is offered and 4 for the daily one.
void ComponentShaoDang::bindAdRow() {
    const auto play = [this](int64_t purpose) {
        const int64_t id = id_;
        g_SetBtnOne(panel_, "btnAds", Value(purpose), [id](const WidgetPtr&, const Value& tag) {
            // The reward callback is set before the video is requested, so it is in place when the
            // video ends.
            setADSFunc(tag, [] {
                if (g_ComponentShaoDang) g_ComponentShaoDang->onAdReward();
            });
            g_API_playAds(tag, Value(id));
        });
    };
    // The event's purpose is bound first; the daily branch at the end replaces it with its own.
    play(g_tbAdsReward.adsHDNum);
    const Value event = g_HDMsg ? g_HDMsg->getTbHDMsg() : Value();
    if (event.isTable() && num(event.get("hdCfgID")) == 1) {
        if (!g_HDMsg || g_HDMsg->hubStatus() != 1) {
            setPage(panel_, "c4", 3);
            return;
        }
        setPage(panel_, "c4", 1);
        const double last = other(otherDBMsgID.adsHDTime);
        if (g_getCursvTime() - last <= kAdCool) {
            startAdTicker(last);
            setPage(panel_, "c4", 2);
        } else {
            setText(panel_, "asdtime", "播放视频广告(" + std::to_string(static_cast<int64_t>(other(otherDBMsgID.adsHDNum))) + ")");
        }
        return;
    }
    // After 2 videos today 3 are left; at 5 the label still shows 0 before the row switches to
    // page 3.
    const int64_t left = kAdsPerDay - daily(g_TaskStatisticsType.Daily_adsBaozhangNum, 0);
    setText(panel_, "asdtimeD", "今日次数：" + std::to_string(left));
    if (left <= 0) {
        setPage(panel_, "c4", 3);
        return;
    }
    setPage(panel_, "c4", 4);
    play(g_tbAdsReward.adsHDNumBZ);
}

void ComponentShaoDang::startAdTicker(double lastAd) {
    auto t = panel_ ? panel_->getChild("asdtime") : nullptr;
    if (!t || !g_scheduleTime) return;
    // The schedule holds the panel weakly, so it does not keep a closed panel alive, and a tick
    // after its end does nothing.
    std::weak_ptr<pf::ui::Component> weak = panel_;
    auto tick = [weak, lastAd](const pf::NodePtr& node) {
        auto p = weak.lock();
        if (!p) return;
        // With the last video at 1000 and the clock at 1100, 200 seconds of cooldown remain.
        const double left = kAdCool - (g_getCursvTime() - lastAd);
        if (left > 0) {
            setText(p, "asdtime", "冷却：" + getStrTimeByS(left));
        } else {
            setText(p, "asdtime", "播放视频广告(" + std::to_string(static_cast<int64_t>(other(otherDBMsgID.adsHDNum))) + ")");
            if (g_scheduleTime && node) g_scheduleTime->stopScheduleForever(node);
            setPage(p, "c4", 1);
        }
        // Comes last so that an event that is no longer active overrides the page 1 set when the
        // cooldown ends.
        if (!g_HDMsg || g_HDMsg->hubStatus() != 1) setPage(p, "c4", 3);
    };
    tick(t->node());
    if (kAdCool - (g_getCursvTime() - lastAd) > 0) g_scheduleTime->scheduleForever(t->node(), 1, tick);
}

namespace {
// g_ComponentShaoDang is empty until it has been filled, which is why the callbacks that go
// through it test it first.
void registerComponentShaoDang() { registerFeature("ComponentShaoDang").panel(g_ComponentShaoDang); }
}  // namespace

PF_REGISTER_MODULE("app.views.panle.ComponentShaoDang", [] { registerComponentShaoDang(); });
