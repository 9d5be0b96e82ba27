/*
 * Shows the outcome of a battle and leads the player back out of it. openWnd stores the map id and
 * the drops, reveals the drop tiles on a timer and starts the chain of story talks. The buttons go
 * through closeTouch, which clears the battle data, calls the close hook and shows a tip per drop;
 * closeWnd then picks the next screen. The statistics page filled by initBatMsg and showHero reads
 * the drops stored by openWnd, so it needs an opened window to list rewards. The static sources
 * talks and bat may both be null, and the code checks them before use.
 */
#include "app/views/panle/b_endPanle.h"

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/gAction.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_GButton.h"
#include "app/control/getNameConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/init/Feature.h"
#include "app/views/panle/b_talk.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

// Both sources start null: until one is installed no talk is found, and the counters read 0.
std::unique_ptr<b_endPanle::TalkSource> b_endPanle::talks;
std::unique_ptr<b_endPanle::BatSource> b_endPanle::bat;

namespace {

// The furthest map, 1 when absent.
int64_t maxMap() {
    // A stored value of zero or below also counts as map 1, so the comparisons below work with at
    // least 1.
    const int64_t m = static_cast<int64_t>(other(otherDBMsgID.maxMapID));
    return m > 0 ? m : 1;
}

// Step 5 is asked for without a map, which is why the map is optional here.
std::optional<int64_t> talkOf(std::optional<int64_t> map, int step) {
    return b_endPanle::talks ? b_endPanle::talks->getMainRWTalkIndex(map, step) : std::nullopt;
}

// Shows a talk and runs next when it is closed; next at once without a talk or bubble.
void showTalk(int64_t id, std::function<void()> next) {
    if (!g_b_talk) {
        next();
        return;
    }
    g_b_talk->openWnd(id, [next = std::move(next)](int64_t) { next(); });
}

}  // namespace

void b_endPanle::initWnd() {
    g_SetBtnOne(rootLayout, "closeBtn", Value(), [this](const auto&, const Value&) { closeTouch(); });
}

std::shared_ptr<pf::ui::Widget> b_endPanle::tile(int i) const {
    return rootLayout ? rootLayout->getChild("item" + std::to_string(i)) : nullptr;
}

void b_endPanle::openWnd(const std::vector<Value>& args) {
    // A short argument list reads as empty Values instead of indexing past its end.
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    const int64_t result = num(arg(0));
    // The map id is the fourth argument; the third, the sweep flag, is not read here.
    mapId_ = num(arg(3));
    g_SetBtnOne(rootLayout, "getBtn", Value(), [this](const auto&, const Value&) { closeTouch(); });
    g_SetBtnOne(rootLayout, "getBtnIntoBat", Value(), [this](const auto&, const Value&) {
        // The map id is copied before leaving. The new battle is requested after closeTouch
        // because closeTouch runs cleanBatDB, which would otherwise wipe the data of the battle
        // just started.
        const int64_t map = mapId_;
        closeTouch();
        if (bat) bat->getBatDBMsg(map);
    });
    setPage(rootLayout, "c4", mapId_ == maxMap() ? 0 : 1);
    setPage(rootLayout, "c3", static_cast<int>(result));
    drops_.clear();
    const Value list = arg(1);
    // Anything but a table leaves drops_ empty. The keys are dropped and the order of the entries
    // decides the tile: drops_[0] belongs to item1.
    if (list.isTable())
        for (const auto& [key, e] : list.tbl()->entries()) {
            (void)key;
            drops_.push_back(e);
        }
    for (int i = 1; i <= kTiles; ++i) {
        auto t = tile(i);
        if (!t) continue;
        // Each tile is hidden first, so a tile without a drop this time doesn't keep showing the
        // one from an earlier opening. Drops past the tenth get no tile but stay in drops_ for the
        // tips and the reward list.
        t->setVisible(false);
        if (static_cast<size_t>(i) > drops_.size()) continue;
        const Value& e = drops_[static_cast<size_t>(i - 1)];
        if (num(e.get("id")) > 0) {
            t->setData(e.get("id"));
            if (g_gNodeConTrol) g_gNodeConTrol->setGoodsListViewItem1(DropEntry::fromValue(e), t->asCom());
            // Hidden again after the fill, so that revealNext decides when the tile appears,
            // whatever the fill did to its visibility.
            t->setVisible(false);
        }
    }
    revealed_ = 0;
    // The first tile appears at once and the timer brings the others. With 4 drops, revealNext
    // runs once here and 3 times at intervals of 0.1.
    if (!drops_.empty()) {
        revealNext();
        if (drops_.size() > 1 && g_scheduleTime)
            g_scheduleTime->scheduleByTimes(rootLayout, kRevealPeriod, static_cast<int>(drops_.size() - 1),
                                            [this] { revealNext(); });
    }
    uiPlayEffect(result == 0 ? 24 : 23);
    playTalks();
    if (rootLayout) rootLayout->setVisible(true);
    setPage(rootLayout, "c1", 3);
}

void b_endPanle::revealNext() {
    // The counter is raised first, so i is the tile number, starting at 1, and its drop is
    // drops_[i - 1]. With 12 drops, runs 11 and 12 stop at the limit of kTiles. A drop without a
    // positive id uses up its turn but stays hidden.
    const size_t i = ++revealed_;
    if (i > drops_.size() || i > static_cast<size_t>(kTiles)) return;
    if (auto t = tile(static_cast<int>(i))) t->setVisible(num(drops_[i - 1].get("id")) > 0);
}

void b_endPanle::playTalks() {
    // The talks belong to the early game: once the furthest map is above 20, none is played.
    if (maxMap() > 20) return;
    const std::optional<int64_t> map = mapId_;
    // Plays step 3 and then step 4, each started by the closing of the one before. The map is
    // captured by value, not through the window, so the chain can go on after the window is
    // closed. A missing step 3 goes straight to step 4, which is then reported as read when it
    // closes.
    auto afterTwo = [map] {
        if (const auto t3 = talkOf(map, 3)) {
            showTalk(*t3, [map] {
                if (const auto t4 = talkOf(map, 4)) showTalk(*t4, [] {});
            });
            return;
        }
        if (const auto t4 = talkOf(map, 4)) {
            const int64_t id = *t4;
            showTalk(id, [id] {
                if (talks) talks->isFinishRW(id);
            });
        }
    };
    // Without a step 2 talk the chain starts at step 3 at once.
    if (const auto t2 = talkOf(map, 2))
        showTalk(*t2, afterTwo);
    else
        afterTwo();
}

void b_endPanle::closeTouch() {
    // The battle data is cleared before the close hook runs, so whatever opens next doesn't meet
    // the old battle.
    if (bat) bat->cleanBatDB();
    if (close) close();
    // Goes through the stored drops, not the tiles, so drops past the tenth get a tip too. An id
    // that isn't a number is looked up as 0.
    for (const auto& e : drops_) {
        const double id = e.get("id").toNumber().value_or(0);
        const std::string icon = g_getNameConTrol ? g_getNameConTrol->getAllMsg(id).icon : std::string();
        if (g_action) g_action->ts_hszz_antionIcon("+" + str(e.get("addNumber")), 1, icon);
    }
}

void b_endPanle::closeWnd() {
    g_erroStr.clear();
    if (rootLayout) rootLayout->setVisible(false);
    if (!g_WndMgr) return;
    // With a furthest map of 8 and no step 5 talk the dungeon map opens; an absent furthest map
    // counts as 1 and leads to the hub.
    if (talkOf(std::nullopt, 5) || maxMap() <= 5)
        g_WndMgr->openWnd("MainScene", {Value(0)});
    else
        g_WndMgr->openWnd("b_mapSence", {Value(0)});
}

void b_endPanle::initBatMsg() {
    if (!rootLayout) return;
    if (auto l = list(rootLayout, "rewardList")) {
        // The old lines go back to the pool first, otherwise a second fill would append to them.
        l->removeChildrenToPool();
        int n = 0;
        for (const auto& e : drops_) {
            auto line = l->addItemFromPool();
            if (!line) break;
            const std::string dec = str(getCfgMsg("batReward_D", e.get("id")).get("dec"));
            setText(line, "title", std::to_string(++n) + "." + dec + "(x" + str(e.get("addNumber")) + ")");
        }
    }
    auto count = [](const std::string& name) { return bat ? bat->getTbBatCountMsg(name) : 0.0; };
    auto setValue = [this](const std::string& text, std::initializer_list<std::pair<const char*, Value>> vars) {
        auto t = rootLayout->getChild(text);
        if (!t) return;
        for (const auto& [k, v] : vars) t->setVar(k, v);
        t->flushVars();
    };
    // The order is the link to the layout: entry 0 fills batText1 and entry 8 fills batText9, so
    // moving a name moves its figure to another row.
    static const char* const kCounters[] = {"killEnemy", "useJZ",   "useHP",     "useMP",   "delSB",
                                            "delEqu",    "getEqu",  "openThing", "allSteep"};
    for (int i = 1; i <= 9; ++i) setValue("batText" + std::to_string(i), {{"value", Value(count(kCounters[i - 1]))}});
    setValue("batText11", {{"value", Value(count("allShibei"))}});
    setValue("batText10", {{"value", Value(count("qiantaoLostNum"))}, {"max", Value(count("qiantaoNum"))}});
    const double now = g_getCursvTime();
    const Value start = bat ? bat->getMapBatInfo().get("startTime") : Value();
    // A missing start time falls back to now, which gives an elapsed time of 0 instead of the
    // whole server clock.
    setValue("batText12", {{"value", Value(getStrTimeByS(now - start.toNumber().value_or(now), 2))}});
    for (int h = 1; h <= 2; ++h)
        g_SetBtnOne(rootLayout, "btnHero" + std::to_string(h), Value(), [this, h](const auto&, const Value&) { showHero(h); });
    showHero(1);
}

void b_endPanle::showHero(int hero) {
    if (!rootLayout) return;
    const Value base = bat ? bat->getHeroBaseInfo(hero) : Value();
    // Returns before the page changes, so a press on the button of an absent hero leaves the
    // current hero on view.
    if (num(base.get("cfgID")) <= 0) {
        uiTip("无出战英雄");
        return;
    }
    setPage(rootLayout, "c2", hero - 1);
    const int64_t heroId = bat ? bat->getbaseBatMsgHero(hero) : 0;
    if (heroId <= 0) return;
    const Value row = getCfgMsg("role_D", Value(heroId));
    setText(rootLayout, "heroTitle", "战斗数据 - " + str(row.get("name")));
    if (auto item = com(rootLayout, "heroItem")) {
        if (auto icon = item->getChild("icon")) icon->setIcon(iconConTrol::getRoleIcon(str(row.get("icon"))));
        setText(item, "title", str(row.get("name")));
        if (auto add = item->getChild("addBat")) add->setVisible(false);
    }
    const auto skills = legacy().getHeroUseSkill(heroId);
    for (int i = 1; i <= 4; ++i) {
        auto tile = com(rootLayout, "skill" + std::to_string(i));
        if (!tile) continue;
        const int64_t skill = skills[static_cast<size_t>(i - 1)];
        // A slot without a skill gets page 1 and the fixed text "1"; a filled slot gets page 0,
        // and its quality is raised to at least 1, so a quality of 0 also reads "1".
        if (skill <= 0) {
            setText(tile, "text", "1");
            setPage(tile, "c1", 1);
            continue;
        }
        setText(tile, "text", std::to_string(std::max<int64_t>(1, legacy().tuJianQuality(skill))));
        setPage(tile, "c1", 0);
        if (auto icon = tile->getChild("icon"))
            icon->setIcon(iconConTrol::getRoleSkillIcon(str(getCfgMsg("roleSkill_D", Value(skill)).get("icon"))));
    }
    static const char* const kHero[] = {"heroBJNum",  "heroBeBJNum", "heroSkillNum", "heroBeAttckNum", "heroMaxDPs",
                                        "heroSBNum",  "heroMaxHurt", "dpsCount",     "hurtCount",      "ZhiliaoCount"};
    for (int i = 1; i <= 10; ++i) {
        auto t = rootLayout->getChild("heroText" + std::to_string(i));
        if (!t) continue;
        // The hero number is appended to the counter name: heroText3 reads "heroSkillNum2" for
        // hero 2. Without a battle source 0 is written, so no figure of the other hero remains.
        t->setVar("value", Value(bat ? bat->getTbBatCountMsg(kHero[i - 1] + std::to_string(hero)) : 0.0));
        t->flushVars();
    }
}

void registerEndPanle() { registerFeature("endPanle").screen<b_endPanle>("app.views.panle.b_endPanle"); }

PF_REGISTER_MODULE("app.views.panle.b_endPanle", [] { registerEndPanle(); });
