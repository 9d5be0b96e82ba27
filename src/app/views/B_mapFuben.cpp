/*
 * Shows a dungeon map as a column of floors joined by roads, with a detail panel for whichever
 * floor or road is selected. Progress is a single number, jindu, from which floor() and phase()
 * are worked out; setColumn redraws the column from it and selects the current boss or the first
 * road. Taking a road walks the token there, sends the choice on arrival, and
 * setLukouDecPanleSelect then shows the outcome and offers the walk to the next floor. The token's
 * data (1 at a floor, 0 on a road) and moving_ link the walk with the panels.
 */
#include "app/views/B_mapFuben.h"

#include <cstdlib>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/B_mapFuben2Lineup.h"
#include "app/views/fubenRunParts.h"
#include "app/views/fubenTaskStrip.h"
#include "app/views/fubenViewUtil.h"
#include "app/views/panle/quedingItem.h"
#include "platform/engine/Action.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using namespace fubenView;
using pf::ui::Component;

// The config row shown for a road whose real content is still hidden.
constexpr int64_t kHiddenRoadRow = 33;
// How far beside the floor item the token stands once that floor's boss is beaten.
constexpr double kPassedOffset = 60;
constexpr int kMoveSound = 54;

// Gives an empty table when there is no dungeon message, so field reads on the result yield nil.
Value run() { return g_fubenMsg ? g_fubenMsg->getfubenTbMsg() : Value::table(); }
// Yields nil unless the entry is a table, and setColumn uses that to hide road items with no
// entry.
Value pathEntry(int64_t roadId) {
    const Value path = run().get(Value("path"));
    const Value e = path.isTable() ? path.get(Value(roadId)) : Value();
    return e.isTable() ? e : Value();
}
Value roadRow(int64_t roadId) {
    // A negative cfgID marks a hidden road, so the sign is dropped before the lookup.
    return getCfgMsg(Value("mapShiJian_D"), Value(std::llabs(num(pathEntry(roadId).get(Value("cfgID"))))));
}
int64_t jindu() { return num(run().get(Value("jindu"))); }
// Two message types are used here: 3002 reports the road taken, and 1000 ends or resets the run.
// cb, where given, runs on the answer.
void request(int64_t nType, Value id = {}, Value value = {}, Cb cb = {}) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(nType), id, value, std::move(cb));
}
void text(const std::shared_ptr<pf::ui::Widget>& parent, const std::string& name, const std::string& t) {
    if (auto w = sub(parent, name)) w->setText(t);
}
std::string cnNumber(int64_t n) {
    static const char* const digits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    // Chinese numerals cover 1 to 10; anything outside that, such as 11, is written in digits.
    return n >= 1 && n <= 10 ? digits[n - 1] : std::to_string(n);
}
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again. from must not be empty, since an empty match would be
    // found without end.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

Value B_mapFuben::mapRow() const { return getCfgMsg(Value("map_D"), Value(mapCfgID)); }
int64_t B_mapFuben::cengNum() const { return num(mapRow().get(Value("cengNum"))); }
// jindu 0 is floor 1 with its boss waiting (phase 0), 1 is floor 1 beaten with a road to choose
// (phase 1), and 10 is floor 2 with its boss waiting.
int64_t B_mapFuben::floor() const { return jindu() / 10 + 1; }
int64_t B_mapFuben::phase() const { return jindu() % 10; }

bool B_mapFuben::finished() const {
    // The current map from the base message is preferred, and this screen's own map is used when
    // that is missing or not positive.
    const int64_t current = g_baseMsg ? svId(g_baseMsg->getCurMap(), "curMap").value_or(0) : mapCfgID;
    const int64_t floors = num(getCfgMsg(Value("map_D"), Value(current > 0 ? current : mapCfgID)).get(Value("cengNum")));
    // The run is over when the last floor's boss is beaten: with 3 floors that is jindu 21, floor
    // 3 in phase 1.
    return floor() > floors || (floor() == floors && phase() == 1);
}

B_mapFuben::ComponentPtr B_mapFuben::column() const {
    auto scroll = childCom("fbSrollPanle");
    return scroll ? std::dynamic_pointer_cast<Component>(scroll->getChild("panle")) : nullptr;
}
B_mapFuben::WidgetPtr B_mapFuben::floorItem(int64_t f) const { return sub(column(), "bossItem" + std::to_string(f)); }
// The tens of a road id name the floor's panel and the last digit the slot: 23 is sjItem3 in
// lukouPanle2.
B_mapFuben::WidgetPtr B_mapFuben::roadItem(int64_t roadId) const {
    return sub(sub(column(), "lukouPanle" + std::to_string(roadId / 10)), "sjItem" + std::to_string(roadId % 10));
}

// Enemy ids are parsed on first use and kept per floor. The key holds no map id, so openWnd must
// clear the cache when the map may have changed.
const std::vector<int64_t>& B_mapFuben::group(int64_t f) {
    auto it = groups_.find(f);
    if (it == groups_.end())
        it = groups_.emplace(f, idList(mapRow().get(Value("enemyID" + std::to_string(f))))).first;
    return it->second;
}

// ---------------------------------------------------------------- window

void B_mapFuben::initWnd() {
    auto btn = [this](const std::string& name, std::function<void()> fn) {
        // Buttons absent from the layout are skipped, so the list below may name more than a given
        // layout has.
        if (child(name)) g_SetBtnOne(rootLayout, name, Value(1), bound(std::move(fn)));
    };
    // curCeng_ is read when the button is pressed, so one binding serves whichever floor is
    // selected.
    for (int i = 1; i <= 3; ++i)
        btn("btnBoss" + std::to_string(i), [this, i] { fubenRun::showEnemy(*this, mapCfgID, curCeng_, i, group(curCeng_)); });
    btn("closeBtnD", [this] { closeBtnD(); });
    btn("btnCz", [this] { leave(); });
    btn("checkBtn", [this] { fubenRun::touchCheckBtn(*this); });
    btn("btnStartBat", [this] { startBat(); });
    on(ports::B_mapFuben.reloadBatHeroPanle, [this] { reloadBatHeroPanle(); });
    // Callers of this port name no road; the one last walked to is used, and before any road has
    // been taken the call does nothing.
    on(ports::B_mapFuben.setLukouDecPanleSelect, [this] {
        if (curLukou_ > 0) setLukouDecPanleSelect(curLukou_);
    });
    on(ports::B_mapFuben.close, [this] {
        if (close) close();
    });
    on(ports::B_mapFuben.showRenwu, [this](bool fromOffer) { fubenTask::showRenwu(*this, mapCfgID, fromOffer, false); });
    attachLegacyLineup(*this, [this] { return cengNum(); });
}

void B_mapFuben::openWnd(const std::vector<Value>& args) {
    // A nil or missing first argument keeps the map already set.
    if (!args.empty() && !args[0].isNil()) mapCfgID = num(args[0]);
    // A true second argument asks for the animation packages. Those already loaded are not added
    // again, and animaAdded_ tells leave() to unload them.
    if (args.size() > 1 && args[1].truthy()) {
        auto& reg = pf::ui::PackageRegistry::instance();
        for (const char* p : {"z_EnemyAnima", "z_BossAnima"})
            if (!reg.hasPackage(p)) reg.addPackage(p);
        animaAdded_ = true;
    }
    groups_.clear();
    reloadBatHeroPanle();
    ports::B_mapFuben.setMapGoodsNum();
    if (auto t = child("textFBName")) t->setText(str(mapRow().get(Value("name"))));
    placeToken();
    setColumn();
    if (auto token = sub(column(), "roleItem")) {
        const Value head = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.headID)) : Value();
        // Row 1001 supplies the portrait when no head is recorded.
        const Value row = getCfgMsg(Value("headKuang_D"), Value(head.isNil() ? int64_t{1001} : num(head)));
        if (auto icon = sub(token, "icon")) icon->setIcon(iconConTrol::getHeadIcon(str(row.get(Value("icon2")))));
    }
    fubenTask::showRenwu(*this, mapCfgID, false, false);
    fubenRun::setQuickSwitch(*this);
    if (finished()) page("c5", 2);
    fubenRun::setStoryMap(mapCfgID);
}

void B_mapFuben::reloadBatHeroPanle() { fubenRun::reloadBatHeroPanle(*this, false); }

void B_mapFuben::reloadWnd() {
    if (finished()) page("c5", 2);
    reloadBatHeroPanle();
    placeToken();
    setColumn();
}

void B_mapFuben::placeToken() {
    auto token = sub(column(), "roleItem");
    // floor() can run past the floor items the column has, so the token is held at the last one.
    auto at = floorItem(std::min<int64_t>(floor(), kFloorItems));
    if (!token || !at) return;
    token->node()->stopAllActions();
    // stopAllActions also drops the callback that would have cleared moving_; without this reset
    // the walk buttons would stay dead after an interrupted walk.
    moving_ = false;
    token->setPosition(at->x() + (phase() == 1 ? kPassedOffset : 0), at->y());
    setPage(token, "c1", phase() == 1 ? 1 : 0);
    // Marks the token as standing at a floor. showRoadDec reads this to tell whether the road's
    // event is open.
    token->setData(Value(1));
}

void B_mapFuben::setColumn() {
    auto col = column();
    const int64_t floors = cengNum();
    const int64_t f0 = floor(), ph = phase();
    const Value lukNums = run().get(Value("LukNums"));
    Value path = run().get(Value("path"));
    for (int64_t f = 1; f <= kFloorItems; ++f) {
        auto item = floorItem(f);
        auto roads = f <= kRoadPanels ? sub(col, "lukouPanle" + std::to_string(f)) : nullptr;
        // The layout has a fixed number of floor items; those above the map's floor count are
        // hidden together with their roads.
        const bool shown = f <= floors;
        if (item) item->setVisible(shown);
        if (roads) roads->setVisible(shown);
        if (!shown) continue;
        if (item) {
            text(item, "title", "第" + std::to_string(f) + "层");
            if (auto icon = sub(item, "icon")) icon->setIcon(iconConTrol::getBossTextIcon(str(mapRow().get(Value("nType")))));
            // Floors carry a negative number and roads a positive one, so select() can tell them
            // apart by sign alone.
            item->setData(Value(-f));
            setPage(item, "c1", f0 > f || (f0 == f && ph == 1) ? 1 : 0);
            // setColumn runs again on each reload, and without clearing, the click listeners would
            // pile up on the same item.
            item->clearClick();
            item->addClickListener(whileAlive([this](const WidgetPtr& w) { select(w); }));
        }
        if (roads) {
            // The number of roads defaults to 2. The panel's pages start at two roads, so 2 gives
            // page 0, 3 gives 1 and 5 gives 3.
            const int64_t count = lukNums.isTable() ? num(lukNums.get(Value(f)), 2) : 2;
            setPage(roads, "c1", static_cast<int>(std::max<int64_t>(0, count - 2)));
            for (int p = 1; p <= 5; ++p) {
                const int64_t id = 10 * f + p;
                auto road = roadItem(id);
                if (!road) continue;
                Value e = pathEntry(id);
                road->setVisible(e.isTable());
                if (!e.isTable()) continue;
                // A hidden road is revealed in the record: the unknown row until it has a result.
                const int64_t cfg = num(e.get(Value("cfgID")));
                // cfgID -12 turns into 33 while the result is 0 and into 12 once there is one; a
                // positive id is left as it is.
                if (cfg < 0) e.set(Value("cfgID"), Value(num(e.get(Value("result"))) != 0 ? -cfg : kHiddenRoadRow));
                if (auto icon = sub(road, "icon"))
                    icon->setIcon(iconConTrol::getFubenShijianIcon(str(roadRow(id).get(Value("icon")))));
                road->setData(Value(id));
                road->clearClick();
                road->addClickListener(whileAlive([this](const WidgetPtr& w) { select(w); }));
            }
        }
        // The current floor opens on its boss while that is unbeaten, otherwise on its first road,
        // so a detail panel is filled without a tap.
        if (f == f0) select(ph == 0 ? item : roadItem(10 * f + 1));
    }
    if (col) {
        // Counts the floors beaten: jindu 0 gives 0, 1 and 10 give 1, and 11 gives 2.
        setPage(col, "c2", static_cast<int>((jindu() + 9) / 10));
        // Maps of up to three floors use page 0; five floors use page 2.
        setPage(col, "c1", static_cast<int>(std::max<int64_t>(0, floors - 3)));
    }
    // Has to follow the loop, because selecting an item there switches c5 to a floor or road page
    // and would hide the finished one.
    if (finished()) {
        setPage(floorItem(floors), "c3", 2);
        page("c5", 2);
    }
}

void B_mapFuben::select(const WidgetPtr& item) {
    if (!item) return;
    // The previous item loses its mark only if it is a different one. selected_ outlives a redraw,
    // so the highlight does not end up on two items.
    if (selected_ && selected_ != item) setPage(selected_, "c2", 0);
    selected_ = item;
    setPage(item, "c2", 1);
    const int64_t id = num(item->data());
    if (id < 0)
        showFloorDec(-id);
    else if (id > 0)
        showRoadDec(id);
}

// ---------------------------------------------------------------- details

void B_mapFuben::showFloorDec(int64_t f) {
    page("c5", 0);
    // c6 goes back to its first page on a change of floor; selecting the same floor again leaves
    // it as it was.
    if (f != shownFloor_) page("c6", 0);
    shownFloor_ = f;
    curCeng_ = f;
    if (auto t = child("textMapLev")) t->setText("第" + cnNumber(f) + "层");
    const auto& ids = group(f);
    // A floor with two enemy ids shows the first two buttons and hides the third.
    for (int i = 1; i <= 3; ++i)
        if (auto b = child("btnBoss" + std::to_string(i))) b->setVisible(static_cast<int>(ids.size()) >= i);
    fubenRun::showEnemy(*this, mapCfgID, f, 1, ids);
    // Page 0 offers the fight, which needs the selected floor to be the current one with its boss
    // unbeaten. startBat tests the same two conditions again.
    page("startBtn", f == floor() && phase() == 0 ? 0 : 1);
}

void B_mapFuben::startBat() {
    // A fight is offered only at the current floor's boss.
    if (curCeng_ != floor() || phase() != 0) return;
    // Returning here leaves the screen open and no battle window is shown.
    if (!fubenRun::livingHeroOrAsk(nullptr)) return;
    if (g_WndMgr) g_WndMgr->showWnd("B_batSence", {Value(mapCfgID), Value(curCeng_)});
}

void B_mapFuben::showRoadDec(int64_t roadId) {
    const int64_t f = roadId / 10;
    page("c5", 1);
    page("startBtn", 0);
    auto dec = childCom("lukouDecPanle");
    if (!dec) return;
    const Value row = roadRow(roadId);
    const int64_t rowId = std::llabs(num(pathEntry(roadId).get(Value("cfgID"))));
    if (auto icon = dec->getChild("lukouIcon")) icon->setIcon(iconConTrol::getFubenShijianIcon(str(row.get(Value("icon")))));
    text(dec, "TextlukouNamt", str(row.get(Value("name"))));
    text(dec, "luIcon1", str(row.get(Value("icon2"))));
    // Rows 1 to 9 get an extra label, and the hero panel is told through its second argument.
    const bool classRoad = rowId >= 1 && rowId <= 9;
    if (auto t = dec->getChild("TextlukouNamtDD")) t->setVisible(classRoad);
    fubenRun::reloadBatHeroPanle(*this, classRoad);

    auto token = sub(column(), "roleItem");
    // Data 0 is set when a walk ends on a road. Missing data counts as 1, at a floor.
    const bool onRoad = token && num(token->data(), 1) == 0;
    const bool hasResult = num(pathEntry(roadId).get(Value("result"))) != 0;
    // Pages: 0 may be chosen now, 1 event open, 2 already behind, 3 not reached yet. For a road of
    // floor 2, jindu 11 gives 0, 10 gives 3 and 21 gives 2; 20 gives 1 if the token stands on a
    // road and this one has a result, otherwise 2.
    int state = 3;
    if (jindu() > 10 * f)
        state = 2;
    else if (jindu() == 10 * f)
        state = onRoad && hasResult ? 1 : 2;
    else if (phase() == 1 && jindu() + 9 == 10 * f)
        state = 0;
    setPage(dec, "c1", state);
    const Value title = getCfgMsg(Value("mapShiJian_D"), Value(g_fubenMsg ? g_fubenMsg->getfubenTbDec(roadId) : 0));
    text(dec, "TextlukouDec", str(title.get(Value("dec"))));
    text(dec, "btnLuk1", "我们走这边看看");
    text(dec, "btnLuk2", "还是算了，这条路看上去很危险");
    if (auto b = dec->getChild("btnLuk2")) b->setVisible(state == 0 || state == 1);
    // The outcome view rewrites the description, both buttons and page c1, so the bindings for
    // choosing a road must not follow it.
    if (state == 1) {
        setLukouDecPanleSelect(roadId);
        return;
    }
    if (state != 0) return;
    g_SetBtnOne(dec, "btnLuk1", Value(1), bound([this, roadId] {
        // Ignores taps during a walk, so a second road cannot be chosen before the first is
        // reported.
        if (moving_) return;
        uiPlayEffect(kMoveSound);
        moveToken(roadItem(roadId), [this, roadId] {
            auto tok = sub(column(), "roleItem");
            if (tok) {
                // The token is marked as on a road, and curLukou_ is set, before the request goes
                // out, so both are in place when the outcome comes to be shown.
                tok->setData(Value(0));
                if (g_gArmature) g_gArmature->showArmature("FuncShowExplode", tok);
                setPage(tok, "c1", 1);
            }
            curLukou_ = roadId;
            request(3002, Value(mapCfgID), Value(roadId));
        });
    }));
    g_SetBtnOne(dec, "btnLuk2", Value(1), [](const WidgetPtr&, const Value&) { uiTip("相信你的第六感，我们去别的路看看~"); });
}

void B_mapFuben::setLukouDecPanleSelect(int64_t roadId) {
    // Zero or a negative id stands for the road last walked to; if there is none either, nothing
    // is drawn.
    if (roadId <= 0) roadId = curLukou_;
    auto dec = childCom("lukouDecPanle");
    if (!dec || roadId <= 0) return;
    page("c5", 1);
    const Value road = roadRow(roadId);
    // The result is itself a row key in the same table as the roads, and that row supplies the
    // outcome text and the button labels.
    const Value outcome = getCfgMsg(Value("mapShiJian_D"), pathEntry(roadId).get(Value("result")));
    const std::string sel = str(outcome.get(Value("selDec1")));
    // An x in the text is replaced by the road's name; with no text the name stands alone.
    text(dec, "TextlukouDec", sel.empty() ? str(road.get(Value("name"))) : replaced(sel, "x", str(road.get(Value("name")))));
    text(dec, "btnLuk1", str(outcome.get(Value("showBtn1"))));
    const std::string second = str(outcome.get(Value("showBtn2")));
    // Here page c1 depends on the number of choices: 0 for one button, 1 for two. The second
    // button appears only when its label is not empty.
    setPage(dec, "c1", second.empty() ? 0 : 1);
    if (auto b = dec->getChild("btnLuk2")) b->setVisible(!second.empty());
    if (!second.empty()) {
        text(dec, "btnLuk2", second);
        // The reward is asked of the server only once the native layer reports the video
        // watched (or the server's no-ads privilege lets it through): nothing is claimed here.
        g_SetBtnOne(dec, "btnLuk2", Value(1), [roadId](const WidgetPtr&, const Value&) {
            g_API_playAds(Value(g_tbAdsReward.fubenLu), Value(roadId));
        });
    }
    // Roads lead up from their own floor, so road 23 continues to floor 3.
    const int64_t next = roadId / 10 + 1;
    g_SetBtnOne(dec, "btnLuk1", Value(1), bound([this, next] {
        if (moving_) return;
        moveToken(floorItem(next), [this, next] {
            // Set before select(), so the token already counts as standing at a floor when the new
            // detail is drawn.
            if (auto tok = sub(column(), "roleItem")) tok->setData(Value(1));
            select(floorItem(next));
        });
    }));
}

void B_mapFuben::moveToken(const WidgetPtr& target, std::function<void()> arrived) {
    auto token = sub(column(), "roleItem");
    // Without a token or a target there is no walk and arrived is not called, so the request tied
    // to it is not sent either.
    if (!token || !target) return;
    // Road items stand inside their panel: the target's place on the column page.
    double x = target->x(), y = target->y();
    // A road item at x 30 in a panel at x 200 gives 230; floor items sit directly on the column
    // and need no shift.
    if (auto* p = target->parent(); p && p != column().get()) {
        x += p->x();
        y += p->y();
    }
    moving_ = true;
    token->node()->stopAllActions();
    const WidgetPtr from = token;
    std::weak_ptr<pf::ui::Widget> weak = from;
    // The engine's y grows upward: move the widget, then hand the node its new place.
    const pf::Vec2 start{token->node()->getPosition()};
    // Setting the widget's position makes the engine work out the end point in its own
    // coordinates; the node is then put back to start so the walk has somewhere to begin.
    token->setPosition(x, y);
    const pf::Vec2 end{token->node()->getPosition()};
    token->node()->setPosition(start);
    token->node()->runAction(pf::sequence({pf::moveTo(kMoveTime, end), pf::callFunc(whileAlive([this, weak, x, y, arrived] {
        // Released before arrived() runs, so the callback finds the token free to move again.
        moving_ = false;
        if (auto t = weak.lock()) t->setPosition(x, y);
        if (arrived) arrived();
    }))}));
}

// ---------------------------------------------------------------- leaving

void B_mapFuben::closeBtnD() {
    // A finished run is closed first and the world map opens from the answer; an unfinished one
    // keeps its progress and the map opens at once.
    if (finished()) {
        request(1000, {}, {}, [](const std::vector<Value>&) { fubenRun::openWorldMap(); });
        return;
    }
    fubenRun::openWorldMap();
}

void B_mapFuben::leave() {
    // The packages are dropped before any of the exits below, so they go even if the player then
    // chooses to stay away without a reset.
    if (animaAdded_) {
        auto& reg = pf::ui::PackageRegistry::instance();
        reg.removePackage("z_EnemyAnima");
        reg.removePackage("z_BossAnima");
        animaAdded_ = false;
    }
    ports::B_WorldMap.setMapPanleYun();
    // With no progress recorded there is nothing to reset, so no question is asked.
    if (run().get(Value("jindu")).isNil()) {
        fubenRun::openWorldMap();
        return;
    }
    // A run beaten to its last floor is reset without asking, and unlike closeBtnD this does not
    // wait for the answer.
    if (floor() >= cengNum() && phase() == 1) {
        request(1000);
        fubenRun::openWorldMap();
        return;
    }
    // In mid-run the player decides: the first choice sends the reset, the second closes the
    // screen and keeps the progress.
    if (g_quedingItem)
        g_quedingItem->openWnd(tbQDMsg{"退出是否重置副本数据", std::string("重置"), std::string("暂离"),
                                       [] { request(1000); },
                                       whileAlive([this] {
                                           if (close) close();
                                           fubenRun::guide("B_WorldMap");
                                       })});
}

// Ties the feature name to the screen class; the module below calls it when it is loaded.
void registerMapFuben() { registerFeature("mapFuben").screen<B_mapFuben>("app.views.B_mapFuben"); }

PF_REGISTER_MODULE("app.views.B_mapFuben", [] { registerMapFuben(); });
