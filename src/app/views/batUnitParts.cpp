/*
 * Carries out the battle windows' shared work on panels found by unit id: page switches,
 * transitions, timed skeleton animations and clip creation. Unit state lives in maps keyed by that
 * id, which the move, freeze and configuration row code reads before it touches a panel. Deferred
 * work runs as engine actions or transition callbacks wrapped in whileAlive, so it is dropped once
 * the window has gone. makeOwnNode has to run before later or finishLater, because without that
 * node their callbacks are discarded. Enemies get their clips from makeEnemyClips and leave
 * through burstAndHide, while heroes fall through fallInStages.
 */
#include "app/views/batUnitParts.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/g_Function.h"
#include "app/common/gArmature.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/common/svNumber.h"
#include "app/control/uiLink.h"
#include "platform/settings/Settings.h"
#include "config/Config.h"
#include "platform/engine/Action.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batTbMsg.h"
#include "app/views/batScreenParts.h"
#include "app/views/fubenViewUtil.h"
#include "platform/ui/UI.h"

namespace {
// A pet tile's data: 1 while it holds a pet.
bool holdsPet(const Value& d) { return batUnit::num(d) == 1; }
}  // namespace

batUnitWnd::~batUnitWnd() {
    // Ended with the whole screen layer: neither the manager nor what waited for the window
    // may be reached any more.
    if (WndMgr::tearingDown()) return;
    // Removed without its close (the hub's shortcut): what waited for this window goes with
    // it, unless a newer window of the id already holds the place.
    auto shown = g_WndMgr ? g_WndMgr->getWnd(wndId_) : nullptr;
    if (gone_ && (!shown || shown.get() == this)) gone_();
}

void batUnitWnd::makeOwnNode() {
    if (!rootLayout) return;
    ownNode_ = pf::Node::create();
    rootLayout->node()->addChild(ownNode_);
}

// Without the own node or the root layout fn is dropped, not run at once, so a caller must not
// count on it for cleanup.
void batUnitWnd::later(pf::Callback<void()> fn) {
    if (!ownNode_ || !rootLayout) return;
    ownNode_->runAction(pf::sequence({pf::delayTime(0), pf::callFunc(whileAlive(std::move(fn)))}));
}

// The lambda's copy of the shared pointer keeps the request alive until the callback. If the hit
// or the end has run by then, the request's flags make finish() skip that part.
void batUnitWnd::finishLater(const ActionPtr& a) {
    later([a] { a->finish(); });
}

pf::NodePtr batUnitWnd::roundNode() const {
    auto n = child("textHuihe");
    return n ? n->node() : nullptr;
}
pf::NodePtr batUnitWnd::endNode() const {
    auto n = child(endTimerName());
    return n ? n->node() : nullptr;
}

namespace {
// The stored speed step (3 when none), held to the four steps 0 to 3: a stored value outside
// them (a step of -4 or less would set the time scale to 0 or below and freeze the fight).
int storedSpeed() {
    const int64_t step = pf::settings().getInt("batSpeed", 3);
    // The clamp works on 64 bits before the narrowing cast. Cast first, a stored 4294967297 would
    // wrap to 1 instead of being held to 3.
    return static_cast<int>(std::clamp<int64_t>(step, 0, 3));
}
}  // namespace

int batUnitWnd::restoreSpeed() {
    const int step = storedSpeed();
    page("c3", step);
    applySpeed(step);
    return step;
}

void batUnitWnd::touchSpeed() {
    // The step wraps from 3 to 0: with nothing stored, the first touch gives (3 + 1) % 4 = 0, and
    // a stored 9 is held to 3 and also gives 0.
    const int step = (storedSpeed() + 1) % 4;
    applySpeed(step);
    uiTip("游戏加速 +" + std::to_string(step));
    page("c3", step);
    pf::settings().setInt("batSpeed", step);
}

namespace {
// A log row's room: longer than any battle log line (names, skill and a few numbers).
constexpr size_t kLogRowBytes = 256;
}  // namespace

void batUnitWnd::setmsgListClean() {
    auto list = childCom("msgList");
    if (!list) return;
    // Room for the longest line once, so showing the log later allocates nothing.
    for (const auto& row : list->children()) {
        row->setVisible(false);
        row->reserveText(kLogRowBytes);
    }
}

pf::SkeletonPtr batUnitWnd::heroSkeleton(int id) const {
    // find, unlike operator[], adds no empty entry for an unknown unit, which also lets this stay
    // const.
    auto it = heroMovieClip.find(id);
    return it == heroMovieClip.end() ? nullptr : it->second;
}

bool batUnitWnd::heroRow(int id) const { return batIsHero(id); }

Value batUnitWnd::roleRow(int id) const {
    auto it = cfgIDTb.find(id);
    if (it == cfgIDTb.end()) return Value();
    return getCfgMsg(Value(heroRow(id) ? "role_D" : "enemy_D"), Value(it->second));
}

void batUnitWnd::logFault(const std::string& what, int id) const {
    // The flag is forced on just for this one line and put back before the upload, so a fault
    // leaves the logging setting as it was.
    const Value was = g_Cfg.Debug;
    g_Cfg.Debug = Value(true);
    cclog(std::string(wndId_) + ":", what, id);
    g_Cfg.Debug = was;
    g_suploadlog1();
}

void batUnitWnd::getItemAnimaDun(int id, bool off) { fubenView::setPage(getItem(id), "dun", off ? 0 : 1); }
void batUnitWnd::getItemAnimaWudi(int id, bool off) { fubenView::setPage(getItem(id), "wudi", off ? 0 : 1); }

void batUnitWnd::getItemAnimaAttackDuoshan(int id) {
    if (auto t = fubenView::trans(getItem(id), "duoshan")) t->play();
}

void batUnitWnd::setRoleGuanhuan(int id, const std::string& text) {
    auto panel = getItem(id);
    // The controller is checked first so that a panel without it keeps its label text untouched as
    // well.
    if (!fubenView::ctrl(panel, "guanhuanC")) return;
    fubenView::setPage(panel, "guanhuanC", 1);
    if (auto t = fubenView::sub(panel, "textGuanhuan")) t->setText(text);
}

void batUnitWnd::getItemAnimaYun(int id, bool off) {
    auto panel = getItem(id);
    if (off) {
        getItemAnimaIdle(id);
        fubenView::setPage(panel, "c2", 0);
        return;
    }
    fubenView::setPage(panel, "c2", 1);
    stunLook(id);
}

// The slot is appended as text, not added: hero 2 has the tile "petItem12". The pet's record is
// found by sum, 10 + 2 = 12, so the two agree only for one-digit slots.
std::shared_ptr<pf::ui::Component> batUnitWnd::petTile(int hero) const { return childCom("petItem1" + std::to_string(hero)); }

void batUnitWnd::petDead(int hero) {
    auto panel = petTile(hero);
    if (!panel || !holdsPet(panel->data())) return;
    fubenView::setPage(panel, "dead", 1);
    // The record is looked up only after the tile is known to hold a pet. A missing store or
    // record leaves just the page changed.
    if (auto* r = unitStore() ? unitStore()->getBatInfo(10 + hero) : nullptr) r->status = ROLESTATUSS::death;
}

void batUnitWnd::petFuhuo(int hero) {
    auto panel = petTile(hero);
    if (!panel || !holdsPet(panel->data())) return;
    fubenView::setPage(panel, "dead", 0);
    if (auto* r = unitStore() ? unitStore()->getBatInfo(10 + hero) : nullptr) r->status = ROLESTATUSS::living;
}

void batUnitWnd::getItemAnimaFuhuo(int id) {
    auto panel = getItem(id);
    if (batIsHero(id)) {
        getItemAnimaIdle(id);
        fubenView::setPage(panel, "c1", 0);
        petFuhuo(id);
    } else if (auto clip = reviveClip(id)) {
        clip->setVisible(false);
    }
    // Runs for heroes and enemies alike, and undoes the hiding that burstAndHide does to a fallen
    // enemy's panel.
    if (panel) panel->setVisible(true);
}

void batUnitWnd::getItemStatusUp(int id, int kind, const std::string& text) {
    auto panel = getItem(id);
    if (!panel) return;
    fubenView::setPage(panel, "c4", 1);
    auto marker = fubenView::sub(panel, "piaoStatus");
    fubenView::setPage(marker, "status", kind);
    if (marker) marker->setText(text);
    if (auto t = fubenView::trans(marker, "t" + std::to_string(kind)))
        t->play(whileAlive([this, id] { fubenView::setPage(getItem(id), "c4", 0); }));
    else
        fubenView::setPage(panel, "c4", 0);
}

void batUnitWnd::getItemAnimaBing(int id, bool off) {
    if (off) {
        auto it = bingItem.find(id);
        if (it == bingItem.end()) return;
        if (it->second && g_itemPoolContorl) g_itemPoolContorl->returnEffAnimaNode("Bingdong", it->second);
        // The entry goes even when its node is null or the pool is gone. A second `off` then finds
        // nothing and cannot give the same node back twice.
        bingItem.erase(it);
        return;
    }
    if (auto node = showFreeze(id)) bingItem[id] = node;
}

void batUnitWnd::getItemAnimaAttackMoveEnd(int id, pf::Callback<void()> end, bool skill) {
    auto t = fubenView::trans(movePanel(id), "attack2");
    // For a skill the test stops before roleMove is read, so a pending way back stays recorded.
    // Otherwise operator[] adds a unit not seen before as false, which means it has not moved.
    if (skill || !roleMove[id] || !t) {
        getItemAnimaIdle(id);
        if (end) end();
        return;
    }
    // Cleared before the transition starts, so another call during the move back takes the
    // immediate branch instead of playing it again.
    roleMove[id] = false;
    t->play(whileAlive([this, id, end] {
        getItemAnimaIdle(id);
        if (end) end();
    }));
}

namespace batUnit {

int64_t num(const Value& v, int64_t def) {
    if (v.isNumber()) return v.asInt(def);
    if (v.isString()) return svNumber(v, SvKind::Id, "battle number", def).value_or(def);
    return def;
}

void sound(int64_t id) {
    if (id > 0 && g_gameMusic) g_gameMusic->playEffect(Value(id));
}

void fallInStages(const WndBase& wnd, const std::shared_ptr<pf::ui::Widget>& panel, const pf::SkeletonPtr& sk,
                  int64_t n, std::function<pf::SkeletonPtr()> skeleton, double speed) {
    // With n = 4 the stages knock2, knock3 and knock4 are queued at 0.1, 0.2 and 0.3 s. With n = 1
    // nothing is queued and knock1 simply keeps looping.
    for (int64_t j = 1; j < n; ++j) {
        const int64_t k = j + 1;
        panel->node()->runAction(pf::sequence({pf::delayTime(0.1 * static_cast<double>(j)),
                                               pf::callFunc(wnd.whileAlive([skeleton, k, n, speed] {
                                                   auto s = skeleton();
                                                   if (!s) return;
                                                   // Stages before the last set their own mix from the
                                                   // previous knock. The last one slows the whole
                                                   // skeleton instead, to 0.5 * speed, and that time
                                                   // scale stays on the skeleton afterwards.
                                                   if (k < n) {
                                                       s->setMix("knock" + std::to_string(k - 1), "knock" + std::to_string(k), 0.1);
                                                       s->setAnimation(0, "knock" + std::to_string(k), false);
                                                   } else {
                                                       s->setTimeScale(0.5 * speed);
                                                       s->setAnimation(0, "knock" + std::to_string(n), false);
                                                   }
                                               }))}));
    }
    // Both handlers are replaced before knock1 starts. It loops, so a completion handler left from
    // an earlier attack could otherwise be called by the fall.
    sk->setCompleteListener([](const pf::SkeletonEvent&) {});
    sk->setEventListener(nullptr);
    sk->setAnimation(0, "knock1", true);
}

void burstAndHide(const std::shared_ptr<pf::ui::Widget>& panel, const pf::NodePtr& root,
                  const std::function<void()>& noPosition) {
    // The position is read while the panel is still shown, and the panel ends hidden on both
    // paths, even when no burst can be played.
    auto pos = getWorildPos(panel->node().get());
    if (!pos) {
        if (noPosition) noPosition();
        panel->setVisible(false);
        return;
    }
    if (g_gArmature && root && !g_Cfg.isAndroid()) g_gArmature->showParticle("dead_bao", root, 100, *pos);
    panel->setVisible(false);
}

EnemyClips makeEnemyClips(pf::ui::Component& parent, const std::string& package, const Value& row,
                          const Value& data, double skillY, bool plainOnly) {
    // Old clips are removed first, so calling this again for the same panel does not stack a
    // second set. Pointers kept from an earlier EnemyClips no longer refer to children of the
    // panel.
    parent.removeChildren(true);
    const double sc = fubenView::real(row.get(Value("scale")), 1);
    const double x = fubenView::real(row.get(Value("posX"))), y = fubenView::real(row.get(Value("posy")));
    // Returns null for a refused name or a component that cannot be created. Each clip is made on
    // its own, so callers must check all three members separately.
    auto make = [&](const std::string& comp) -> std::shared_ptr<pf::ui::Widget> {
        if (plainOnly && !batScreen::safeName(comp)) return nullptr;
        auto w = pf::ui::UIRoot::createObject(package, comp);
        if (!w) return nullptr;
        w->setData(data);
        w->setScale(sc);
        w->setPosition(x, y);
        parent.addChild(w);
        return w;
    };
    const std::string a1 = fubenView::str(row.get(Value("anima1"))), a2 = fubenView::str(row.get(Value("anima2")));
    EnemyClips clips;
    clips.idle = make(a1);
    if ((clips.attack = make(a2))) clips.attack->setVisible(false);
    // The skill clip is a second instance of the idle component, not of anima2. It keeps the row's
    // scale, but its position from the row is replaced below.
    if ((clips.skill = make(a1))) {
        clips.skill->setVisible(false);
        // The pivot is set as the anchor before the position, so that (90, skillY) places the
        // clip's centre and not its corner.
        clips.skill->setPivot(0.5, 0.5, true);
        clips.skill->setPosition(90, skillY);
    }
    return clips;
}

}  // namespace batUnit
