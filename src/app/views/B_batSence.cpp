/*
 * Shows a dungeon fight and plays the unit animations that the fight asks for. Opening the window
 * clears the last fight's state, fills the panels, lets the heroes walk in and then starts the
 * simulation; a quick mode goes straight to the simulation. An attack or skill becomes an Action
 * kept in acting_ under its unit id, and skeleton events, clip endings or timers run its hit
 * callback first and its end callback later. Heroes play skeletons, monsters play clips and pets
 * throw effects. The remaining methods fill the read-outs, the monster description, the log and
 * the drop panels.
 */
#include "app/views/B_batSence.h"

#include <algorithm>
#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/g_global.h"
#include "app/common/gAction.h"
#include "app/common/gArmature.h"
#include "app/common/errorHook.h"
#include "app/common/shellHooks.h"
#include "app/common/svNumber.h"
#include "app/views/B_batSenceBridge.h"
#include "app/views/fubenViewUtil.h"
#include "config/Config.h"
#include "platform/engine/Random.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/baseConTrol.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/bat/batMath.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Recycled.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using pf::ui::Component;
using pf::ui::Widget;

// Completions of these never end an action.
bool isRestAnimation(const std::string& name) {
    // The search from position 0 is a prefix test, so numbered falls such as knock1 and knock2
    // count as rest animations too.
    return name == "hit" || name == "idle" || name == "knock" || name == "stun" || name == "mov" ||
           name.rfind("knock", 0) == 0;
}

using batUnit::num;
using fubenView::ctrl;
using fubenView::real;
using fubenView::setPage;
using fubenView::str;
using fubenView::sub;
using fubenView::trans;

void sound(int64_t id) {
    // Ids of zero or below stay silent, so callers can pass a configured id without checking it
    // first.
    if (id > 0) batWnd().playEffect(static_cast<int>(id));
}

// A handler of an attack or a skill as the callback type H, held in H's own buffer (no
// allocation per attack): a handler whose captures outgrow the buffer does not build.
template <class H, class Fn>
H inPlace(Fn fn) {
    static_assert(H::template fitsInline<Fn>(), "the handler no longer fits its callback's buffer");
    return H(std::move(fn));
}

}  // namespace

B_batSence::B_batSence() : batUnitWnd(kWndId, batScreenGone) {}

// ---------------------------------------------------------------- window

void B_batSence::setTimeScale(std::optional<int> step) {
    // A missing step counts as step 0, which is normal speed; step 2 gives 1 + 0.4 * 2 = 1.8. The
    // scale belongs to the director, not to this window, so closeWnd has to set it back.
    pf::director().setTimeScale(1 + 0.4 * step.value_or(0));
}

void B_batSence::initWnd() {
    makeOwnNode();
    useBatScreenBridge();
    if (g_itemPoolContorl) g_itemPoolContorl->cleanEffAnima();
    batScreenBridge().initItemPool();
    // Wires one button. With single set, listeners already on the button are cleared first; the
    // boss buttons keep theirs. A missing button is logged and skipped, so the others are still
    // bound.
    auto bind = [this](const std::string& name, std::function<void()> fn, bool single) {
        auto w = child(name);
        if (!w) {
            cclog("B_batSence: no button", name);
            return;
        }
        auto h = bound(std::move(fn));
        if (single) w->clearClick();
        w->addClickListener([h](const WidgetPtr& s) {
            sound(28);
            h(s, Value());
            // The guide step is fetched after the button's own handler has run, and it may be
            // empty.
            if (shellHooks().guideContinuation)
                if (auto step = shellHooks().guideContinuation()) step();
        });
    };
    // A pet dropped in the fight, as the pet answer reports it.
    on(ports::B_batSence.setPetPanleDrop, [this](int64_t petId) { setPetPanleDrop(petId); });
    bind("touchSpeed", [this] { touchSpeed(); }, true);
    for (int k = 1; k <= 3; ++k) bind("btnBoss" + std::to_string(k), [this, k] { showBossMsgDecIndex(k); }, false);
    bind("closeBtnD", [this] {
        // showEnd selects page 1 of c1, so the drop tips appear only when the window is closed
        // from the end panel, and they are raised before the close.
        if (auto c = rootLayout ? rootLayout->getController("c1") : nullptr; c && c->selectedIndex() == 1)
            showmsgListTS();
        if (close) close();
        ports::B_mapFuben2.guideHook();
    }, true);
    restoreSpeed();
    // Callbacks of requests made while another window covered the screen wait for it.
    if (ownNode_) ownNode_->scheduleUpdate(whileAlive([](double) { batScreenBridge().resumeCovered(); }), "covered");
}

void B_batSence::openWnd(const std::vector<Value>& args) {
    // The former fight is stopped and its records, drops and log rows are cleared before reloadWnd
    // fills the panels from the same stores.
    if (g_batContorl) g_batContorl->stopENd();
    if (g_batTbMsg) g_batTbMsg->cleanBatInfo();
    if (g_fubenMsg) g_fubenMsg->setfubenDropTbMsg(Value());
    setmsgListClean();
    // Arguments that were not passed leave the dungeon and the floor at 0.
    fubenID = args.size() > 0 ? num(args[0]) : 0;
    ceng = args.size() > 1 ? num(args[1]) : 0;
    if (g_batTbMsg) g_batTbMsg->cleanFbBatMsg();
    roleMove.clear();
    acting_.clear();
    acting_.reserve(32);
    page("c1", 0);
    reloadWnd();
    showBossMsgDecIndex(1);
    Value map = getCfgMsg(Value("map_D"), Value(fubenID));
    if (g_gameMusic) g_gameMusic->playMusic(map.get(Value("music")), true);
}

// Rebuilds the screen for the current fubenID and ceng. The clip maps are emptied first because
// unit ids repeat from fight to fight, and an old clip would otherwise be found under a new unit's
// id.
void B_batSence::reloadWnd() {
    EnemyMovieClip.clear();
    bossMsg_.clear();
    EnemyMovieClipAttck.clear();
    EnemyMovieSkill.clear();
    heroMovieClip.clear();
    heroMovieClipAnima.clear();
    cfgIDTb.clear();
    setTitlePanle();
    setBatHuihe(1);
    setHeroHeadItemAll();
    setGoodsNum();
    initPetPanle();
    const auto yueka = g_baseConTrol ? g_baseConTrol->getYuekaStatu().second : 0.0;
    const Value finish = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.yuekaFinishBat)) : Value();
    // Quick mode needs both a positive yueka value and a nonzero stored setting. It leaves out
    // hero skeletons, monster panels and the walk-in, and hands the fight directly to initGameMsg
    // below.
    const bool quick = yueka > 0 && real(finish) != 0;
    if (!quick) {
        if (g_itemPoolContorl) g_itemPoolContorl->addEffParent();
        initHeroPanle();
        setBatType();
        return;
    }
    const batMapRow* m = g_batCfg ? g_batCfg->map(fubenID) : nullptr;
    // Floors from cengNum upward are boss floors: with cengNum 10, floor 10 is one and floor 9 is
    // not. A dungeon without a map row has no boss floor.
    isBoss = m && m->cengNum <= ceng;
    page("c2", isBoss ? 1 : 0);
    if (g_batContorlMn) g_batContorlMn->initGameMsg(fubenID, ceng, isBoss);
}

// Ends the walk-in by switching the hero skeletons from "mov" to "idle", then starts the
// simulation with the dungeon, the floor and the boss flag.
void B_batSence::startSimulation() {
    for (auto& [slot, sk] : heroMovieClip) {
        if (sk) sk->setAnimation(0, "idle", true);
        heroMovieClipAnima[slot] = "idle";
    }
    if (g_batContorlMn) g_batContorlMn->initGameMsg(fubenID, ceng, isBoss);
}

void B_batSence::initHeroPanle() {
    const auto lineup = batLineup();
    const bool single = g_fubenMsg && g_fubenMsg->isOpenXMTa(15);
    for (int s = 1; s <= 3; ++s) {
        auto panel = childCom("heroPanle" + std::to_string(s));
        if (!panel) continue;
        const int64_t heroId = lineup[s];
        // With isOpenXMTa(15) only slot 1 fights; setBatType applies the same limit to the
        // monsters.
        if (heroId <= 0 || (single && s > 1)) {
            panel->setVisible(false);
            continue;
        }
        panel->setVisible(true);
        const Value run = g_fubenMsg ? g_fubenMsg->getfubenTbMsgHero(Value(heroId)) : Value();
        auto maxHp = batHeroPets().getAttValue(heroId, batAtt::hp);
        // Health stored for this dungeon run wins over the full attribute: a stored 250 with a
        // maximum of 1000 shows a quarter bar. Without a stored number the bar starts full, and
        // 100 stands in for an unknown maximum.
        double hp = run.get(Value("heroHp")).isNumber() ? real(run.get(Value("heroHp"))) : maxHp.value_or(100);
        if (auto bar = panel->getChildAs<pf::ui::ProgressBar>("hpBar")) {
            bar->setMax(maxHp.value_or(100));
            bar->setValue(hp);
        }
        // The hero is only hidden and the loop goes on, so his id and skeleton are entered in the
        // maps all the same.
        if (hp <= 0) panel->setVisible(false);
        const Value row = getCfgMsg(Value("role_D"), Value(heroId));
        if (auto n = panel->getChild("textName")) n->setText(str(row.get(Value("name"))));
        setPage(panel->getChild("textNamezz"), "c1",
                static_cast<int>(g_gNodeConTrol ? g_gNodeConTrol->setHeroNameIndex(heroId) : 0));
        cfgIDTb[s] = heroId;
        const std::string spine = str(row.get(Value("spine")));
        auto parent = panel->getChildAs<Component>("parentPanle");
        if (!spine.empty() && parent) {
            auto sk = pf::SkeletonAnimation::createWithFile(spine + ".json", spine + ".atlas");
            if (sk) {
                sk->setPosition(pf::Vec2{real(row.get(Value("spinePosX"))) + 70, real(row.get(Value("spinePosY"))) + 26});
                const double sc = real(row.get(Value("spineScale")), 1);
                // A scale of zero or below falls back to 1, which keeps the skeleton from
                // vanishing or being mirrored.
                sk->setScale(sc > 0 ? sc : 1);
                parent->node()->addChild(sk);
                sk->setAnimation(0, "mov", true);
                heroMovieClip[s] = sk;
                heroMovieClipAnima[s] = "mov";
            }
        }
        // Status 3 hides the panel even when the stored health is above zero.
        if (num(run.get(Value("status"))) == 3) panel->setVisible(false);
    }
    // The simulation waits for the end of the t0 transition. Without that transition nothing would
    // call back, so it is started directly.
    if (auto t = rootLayout ? rootLayout->getTransition("t0") : nullptr)
        t->play(whileAlive([this] { startSimulation(); }));
    else
        startSimulation();
}

void B_batSence::setBatType() {
    const batMapRow* m = g_batCfg ? g_batCfg->map(fubenID) : nullptr;
    isBoss = m && m->cengNum <= ceng;
    page("c2", isBoss ? 1 : 0);
    enemyCfg.clear();
    if (m) {
        auto it = m->enemyID.find(ceng);
        // A floor without an entry leaves enemyCfg empty, and the loop below then hides the three
        // panels.
        if (it != m->enemyID.end()) enemyCfg = it->second;
    }
    const bool single = g_fubenMsg && g_fubenMsg->isOpenXMTa(15);
    for (int p = 1; p <= 3; ++p) {
        // Boss panels count from 0 and ordinary ones from 1. For p = 1 a boss gets bossItem0 and
        // id 1000, a monster enemyItem1 and id 1001; in both cases id % 10 leads back to the panel
        // number.
        const std::string name = isBoss ? "bossItem" + std::to_string(p - 1) : "enemyItem" + std::to_string(p);
        auto panel = childCom(name);
        if (!panel) continue;
        if (p > static_cast<int>(enemyCfg.size()) || (single && p > 1)) {
            panel->setVisible(false);
            continue;
        }
        panel->setVisible(true);
        setMonsterPanel(isBoss ? 1000 + p - 1 : 1000 + p, name, enemyCfg[p - 1],
                        isBoss ? "z_BossAnima" : "z_EnemyAnima", isBoss);
    }
}

void B_batSence::setMonsterPanel(int id, const std::string& panelName, int64_t monsterId,
                                 const std::string& package, bool boss) {
    // The panel must exist; setBatType looks it up under the same name before calling.
    auto panel = childCom(panelName);
    const Value row = getCfgMsg(Value("enemy_D"), Value(monsterId));
    if (!boss)
        if (auto n = panel->getChild("textName")) n->setText(str(row.get(Value("name"))));
    // Only the first boss, id 1000, also fills the screen's own name label and the big health bar.
    // Bosses 1001 and 1002 have just their panels.
    if (boss && id == 1000)
        if (auto n = child("textName")) n->setText(str(row.get(Value("name"))));
    cfgIDTb[id] = monsterId;
    auto parent = panel->getChildAs<Component>("parentPanle");
    if (parent) {
        const auto clips = batUnit::makeEnemyClips(*parent, package, row, Value(id % 10), 60, false);
        // Only clips that were really made are entered, so a missing key tells the animation
        // methods that the unit has no such clip.
        if (clips.idle) EnemyMovieClip[id] = clips.idle;
        if (clips.attack) EnemyMovieClipAttck[id] = clips.attack;
        if (clips.skill) EnemyMovieSkill[id] = clips.skill;
    }
    if (auto bar = panel->getChildAs<pf::ui::ProgressBar>("hpBar")) {
        // The maximum is 100 unless a boss already has a record with positive health, in which
        // case that health is used. The bar starts full either way.
        double max = 100;
        if (boss)
            if (auto* r = g_batTbMsg ? g_batTbMsg->getBatInfo(id) : nullptr; r && r->getAtt(batAtt::hp) > 0)
                max = r->getAtt(batAtt::hp);
        bar->setMax(max);
        bar->setValue(max);
        if (boss && id == 1000)
            if (auto big = std::dynamic_pointer_cast<pf::ui::ProgressBar>(child("bossHpBar"))) {
                big->setMax(max);
                big->setValue(max);
            }
    }
}

void B_batSence::initPetPanle() {
    const auto lineup = batLineup();
    for (int s = 1; s <= 3; ++s) {
        // Slot 2 gives petItem12, the name getItem builds from pet id 12.
        auto panel = childCom("petItem1" + std::to_string(s));
        if (!panel) continue;
        // Cleared first and set to 1 only once a pet record was found, so the data marks the
        // panels that hold a pet.
        panel->setData(Value());
        const int64_t heroId = lineup[s];
        auto c1 = panel->getController("c1");
        if (heroId < 0) {
            // Page 2 is for a negative line-up entry, page 1 for an empty slot or a hero without a
            // pet record, page 0 for a pet on show.
            if (c1) c1->setSelectedIndex(2);
            continue;
        }
        if (c1) c1->setSelectedIndex(heroId == 0 ? 1 : 0);
        if (heroId == 0) continue;
        const int64_t petId = batHeroPets().getHeroPetID(heroId);
        const Value pet = petId > 0 ? batHeroPets().getPetTbMsg(petId) : Value();
        if (petId <= 0 || !pet.isTable()) {
            if (c1) c1->setSelectedIndex(1);
            continue;
        }
        const Value row = getCfgMsg(Value("pet_D"), pet.get(Value("cfgID")));
        if (auto b = panel->getChild("textBianyi")) b->setVisible(real(pet.get(Value("isBianyi"))) != 0);
        if (auto l = panel->getChild("textLev")) l->setText(std::to_string(num(pet.get(Value("lev")))));
        if (auto st = panel->getChild("iconStarPet")) {
            const int64_t star = num(pet.get(Value("starLev")));
            st->setVisible(star > 0);
            if (star > 0) st->setIcon(iconConTrol::getRoleStarIcon(star));
        }
        // yanse counts from 1 and the pages from 0, so 3 selects page 2. A missing value counts as
        // 1, and 0 is held at page 0.
        setPage(panel, "c2", static_cast<int>(std::max<int64_t>(0, num(row.get(Value("yanse")), 1) - 1)));
        panel->setData(Value(1));
        // Prepares the pool for the effect this pet throws; attackWith later asks for it by the
        // same effctID.
        batScreenBridge().initItemPetSkillPool(static_cast<int>(num(row.get(Value("effctID")))));
        if (auto icon = panel->getChild("icon")) {
            icon->setIcon(iconConTrol::getPetIcon(str(row.get(Value("icon")))));
            const double sc = real(row.get(Value("nScale")), 1);
            icon->setScale(sc);
            icon->setPosition(real(row.get(Value("offx"))) + 43, real(row.get(Value("offy"))));
        }
    }
}

void B_batSence::closeWnd() {
    setTimeScale(0);
    if (g_svSendMsgControl) {
        g_svSendMsgControl->request_time({}, Value(-1));
    }
    batSendFubenMsg(Value(12), Value(), Value());
    if (g_batTbMsg) g_batTbMsg->cleanFbBatMsg();
    batScreenGone();
    // A new seed ends the sequence used during the fight, so later draws elsewhere do not continue
    // it.
    pf::seed(static_cast<uint64_t>(g_getCursvTime()));
    if (g_gameMusic) g_gameMusic->playMusic(Value(1), true);
    ports::B_mapFuben2.hitEnemyOne();
}

// ---------------------------------------------------------------- panels and animations

WndBase::ComponentPtr B_batSence::getItem(int id) const {
    // Id 2 gives heroPanle2, 12 gives petItem12, and 1001 gives enemyItem1, or bossItem1 on a boss
    // floor. The last case reads isBoss, so that flag has to be set before a monster is looked up.
    std::string name;
    if (batIsHero(id))
        name = "heroPanle" + std::to_string(id);
    else if (batIsPet(id))
        name = "petItem" + std::to_string(id);
    else
        name = (isBoss ? "bossItem" : "enemyItem") + std::to_string(id % 10);
    auto c = childCom(name);
    if (!c) logFault("no panel for unit", id);
    return c;
}

std::shared_ptr<Widget> B_batSence::getItemAnimaClip(int id) const {
    auto it = EnemyMovieClip.find(id);
    return it == EnemyMovieClip.end() ? nullptr : it->second;
}

B_batSence::ActionPtr B_batSence::begin(int id, pf::Callback<void()> hit, pf::Callback<void()> end) {
    // A unit has one current action at a time: whatever is still running is ended before the new
    // request takes its place.
    cutShort(id);
    auto a = pf::makeRecycled<Action>();
    a->hit = std::move(hit);
    a->end = std::move(end);
    acting_[id] = a;
    return a;
}

void B_batSence::cutShort(int id) {
    auto it = acting_.find(id);
    if (it == acting_.end()) return;
    auto a = it->second;
    // The entry goes before the old action is finished, so an action that its callbacks start for
    // this unit is not confused with the old one. One that has already ended is just forgotten.
    acting_.erase(it);
    if (!a->endDone) finishLater(a);
}

// Hero strikes and monster skills name their caster; a monster's plain strike passes none.
void B_batSence::strikeReactions(std::optional<int> caster, bool healing) {
    if (g_batContorl) g_batContorl->playerAttackAnim(caster, healing);
}

void B_batSence::getItemAnimaAttackMove1(int id, pf::Callback<void()> hit, pf::Callback<void()> end,
                                         int firstTarget, int mode, bool allDodged) {
    // Mode 2 is a skill: it plays in place, without the approach, and the target and dodge
    // arguments are not used.
    if (mode == 2) {
        getItemAnimaSkill(id, std::move(hit), std::move(end));
        return;
    }
    auto panel = getItem(id);
    auto t = trans(panel, "attack1");
    if (t) {
        // roleMove notes that the panel has left its place. The action is created before the
        // approach starts, so a request cut short on the way still gets its callbacks.
        roleMove[id] = true;
        auto a = begin(id, std::move(hit), std::move(end));
        t->play(whileAlive([this, id, a, firstTarget, allDodged] {
            // The action may have been ended during the approach, and an attack started now would
            // belong to a request already answered.
            if (a->endDone) return;
            attackWith(id, a, firstTarget, allDodged, false);
        }));
        return;
    }
    getItemAnimaAttack(id, std::move(hit), std::move(end), firstTarget, allDodged, false);
}

void B_batSence::attackWith(int id, const ActionPtr& a, int firstTarget, bool allDodged, bool noReturn) {
    if (batIsPet(id)) {
        if (!firstTarget) {
            // Nothing to throw at: the action still ends.
            finishLater(a);
            return;
        }
        const batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(id) : nullptr;
        const Value pet = batHeroPets().getPetTbMsg(r ? r->petID : 0);
        const Value row = getCfgMsg(Value("pet_D"), pet.get(Value("cfgID")));
        // The flying effect drives the action: its hit callback runs the hit and its end callback
        // finishes the action.
        batScreenBridge().showEffctItemPool(id, firstTarget, static_cast<int>(num(row.get(Value("effctID")))),
                                            [a] { a->runHit(); }, whileAlive([this, id, a] {
                                                a->finish();
                                                // Erased only if the entry is still this action,
                                                // because finish can already have led to the unit's
                                                // next one. The other handlers make the same test.
                                                if (acting_[id] == a) acting_.erase(id);
                                            }));
        return;
    }
    if (batIsHero(id))
        heroAttack(id, a, allDodged, noReturn);
    else
        monsterAttack(id, a, noReturn);
}

void B_batSence::getItemAnimaAttack(int id, pf::Callback<void()> hit, pf::Callback<void()> end,
                                    int firstTarget, bool allDodged, bool noReturn) {
    attackWith(id, begin(id, std::move(hit), std::move(end)), firstTarget, allDodged, noReturn);
}

void B_batSence::heroAttack(int id, const ActionPtr& a, bool allDodged, bool noReturn) {
    auto sk = heroSkeleton(id);
    const Value row = roleRow(id);
    std::string anim = str(row.get(Value("spineAttack")));  // not const: the handler moves it
    // Without a playable animation no skeleton event would ever end the action, so it is finished
    // here and the request is still answered.
    if (!sk || anim.empty() || !sk->hasAnimation(anim)) {
        if (!sk) logFault("no skeleton for unit", id);
        finishLater(a);
        return;
    }
    // The hit callback waits for the last promised strike. With 3, strikes one and two give only
    // sound, reactions and shaking, and the third also runs the hit. A value below 1 counts as 1.
    const int64_t need = std::max<int64_t>(1, num(row.get(Value("spineAttackNums")), 1));
    const int64_t music = num(row.get(Value("attackMusic")));
    // Held in place (the strike count lives in the request).
    sk->setEventListener(inPlace<pf::SkeletonHandler>(whileAlive([this, a, need, music, id, allDodged](const pf::SkeletonEvent& e) {
        if (e.event.name != "onAtk" || a->endDone) return;
        const int64_t count = ++a->strikes;
        // A fully dodged attack gives no sound, reaction or shaking, but its strikes are still
        // counted, so the hit callback comes at its usual time.
        if (!allDodged) {
            sound(music);
            strikeReactions(id, false);
            if (rootLayout) g_action->shakeAction(rootLayout->node(), -5);
        }
        if (count == need) a->runHit();
    })));
    sk->setCompleteListener(inPlace<pf::SkeletonHandler>(whileAlive([this, id, a, anim, noReturn](const pf::SkeletonEvent& e) {
        if (isRestAnimation(e.animation) || a->endDone) return;
        auto s = heroSkeleton(id);
        if (e.animation == anim && s) s->setTimeScale(1);
        // Fewer strike events than the data promised: the hit still comes first.
        a->runHit();
        // With noReturn the action ends where the hero stands; otherwise the end callback waits
        // until the way back is done.
        if (noReturn) {
            a->finish();
        } else {
            getItemAnimaAttackMoveEnd(id, [a] { a->finish(); }, false);
        }
        if (acting_[id] == a) acting_.erase(id);
    })));
    // Attacks play at 1.3 times normal speed; the completion handler sets the speed back to 1. The
    // handlers are attached before the animation starts, so they see its events from the
    // beginning.
    sk->setTimeScale(1.3);
    sk->setAnimation(0, anim, false);
    // "1" notes a plain attack and heroSkill notes "0"; the other methods store an animation name
    // here.
    heroMovieClipAnima[id] = "1";
}

void B_batSence::monsterAttack(int id, const ActionPtr& a, bool noReturn) {
    auto idle = getItemAnimaClip(id);
    auto it = EnemyMovieClipAttck.find(id);
    auto atk = it == EnemyMovieClipAttck.end() ? nullptr : it->second;
    auto mc = atk ? std::dynamic_pointer_cast<pf::ui::MovieClip>(sub(atk, "mc")) : nullptr;
    if (!idle || !atk) {
        logFault("no clip for unit", id);
        finishLater(a);
        return;
    }
    const int64_t music = num(roleRow(id).get(Value("attckMusic")));
    // The idle and attack clips swap visibility for the strike, and the done callback swaps them
    // back.
    idle->setVisible(false);
    atk->setVisible(true);
    // The strike is a member call, not a callback held in both handlers: each handler lies
    // in its callback's own buffer.
    const auto done = inPlace<pf::Callback<void()>>(whileAlive([this, id, a, music, noReturn] {
        if (auto i = getItemAnimaClip(id)) i->setVisible(true);
        if (auto k = EnemyMovieClipAttck[id]) k->setVisible(false);
        monsterStrike(a, music);  // a clip shorter than the strike time still strikes first
        if (noReturn)
            a->finish();
        else
            getItemAnimaAttackMoveEnd(id, [a] { a->finish(); }, false);
        if (acting_[id] == a) acting_.erase(id);
    }));
    // The strike falls 0.3 seconds after the start. The end comes with the last frame of the clip,
    // which plays once, or after 0.6 seconds when the attack widget has no "mc" clip.
    atk->node()->runAction(pf::sequence({pf::delayTime(0.3), pf::callFunc(inPlace<pf::Callback<void()>>(whileAlive([this, a, music] {
                                             if (!a->endDone) monsterStrike(a, music);
                                         })))}));
    if (mc) {
        mc->setPlaySettings(0, -1, 1, -1, done);
    } else {
        atk->node()->runAction(pf::sequence({pf::delayTime(0.6), pf::callFunc(done)}));
    }
}

void B_batSence::monsterStrike(const ActionPtr& a, int64_t music) {
    // Both the timer and the clip's end call this; whichever comes first delivers the hit, the
    // reactions and the sound, and the other finds hitDone set.
    if (a->hitDone) return;
    a->runHit();
    strikeReactions(std::nullopt, false);
    sound(music);
}

std::shared_ptr<Component> B_batSence::movePanel(int id) const {
    // Builds the same names as getItem for heroes and monsters, but a missing panel gives null
    // without a fault entry.
    return childCom(batIsHero(id) ? "heroPanle" + std::to_string(id)
                                  : (isBoss ? "bossItem" : "enemyItem") + std::to_string(id % 10));
}

void B_batSence::getItemAnimaSkill(int id, pf::Callback<void()> hit, pf::Callback<void()> end) {
    if (batIsPet(id)) return;
    auto a = begin(id, std::move(hit), std::move(end));
    if (batIsHero(id))
        heroSkill(id, a);
    else
        monsterSkill(id, a);
}

void B_batSence::heroSkill(int id, const ActionPtr& a) {
    // The keys made once (a key made per skill may miss the short-text cache and allocate).
    static const Value kAnim("spineSkill"), kStrikes("spineSkillAttackNums"), kSkills("roleSkill_D"),
        kSkill("skill1"), kStart("musicEffickStart"), kEach("musicEffick"), kEnd("musicEffickEnd"),
        kAttackMusic("attackMusic"), kTargets("attckObjType");
    auto sk = heroSkeleton(id);
    const Value row = roleRow(id);
    std::string anim = str(row.get(kAnim));  // not const: the handler moves it
    if (!sk || anim.empty() || !sk->hasAnimation(anim)) {
        // No skeleton: hit, then end, at once.
        a->finish();
        acting_.erase(id);
        return;
    }
    const int64_t need = std::max<int64_t>(1, num(row.get(kStrikes), 1));
    const Value skill = getCfgMsg(kSkills, row.get(kSkill));
    const int64_t mStart = num(skill.get(kStart)), mEach = num(skill.get(kEach)), mEnd = num(skill.get(kEnd)),
                  attackMusic = num(row.get(kAttackMusic));
    // Target types 2 and 3 count as healing, the same test as in monsterSkill. The flag is passed
    // on with each strike's reactions.
    const bool healing = num(skill.get(kTargets)) == 2 || num(skill.get(kTargets)) == 3;
    // The name is compared because other animations, such as idle, start on the same skeleton.
    sk->setStartListener([anim, mStart](const pf::SkeletonEvent& e) {
        if (e.animation == anim) sound(mStart);
    });
    // Held in place (the strike count lives in the request).
    sk->setEventListener(inPlace<pf::SkeletonHandler>(whileAlive([this, id, a, need, mEach, mEnd, attackMusic, healing](const pf::SkeletonEvent& e) {
        if (e.event.name != "onAtk" || a->endDone) return;
        const int64_t count = ++a->strikes;
        // Unlike a plain attack, a skill shakes the screen only at the strike that runs the hit.
        // With need 2, strike one gives sound and reactions, and strike two adds the hit, the
        // shake and the closing sound.
        if (count == need) {
            if (!a->hitDone) {
                a->runHit();
                if (rootLayout) g_action->shakeAction(rootLayout->node(), -5);
            }
            sound(mEnd);
        }
        // A skill with its own strike sound plays it once, at the first strike; without one the
        // hero's attack sound accompanies each strike.
        if (mEach > 0) {
            if (count == 1) sound(mEach);
        } else {
            sound(attackMusic);
        }
        strikeReactions(id, healing);
    })));
    sk->setCompleteListener(inPlace<pf::SkeletonHandler>(whileAlive([this, id, a, anim](const pf::SkeletonEvent& e) {
        // The speed is reset before the check on the action, so a skill whose action was ended
        // early still returns to normal speed.
        if (auto s = heroSkeleton(id); s && e.animation == anim) s->setTimeScale(1);
        if (isRestAnimation(e.animation) || a->endDone) return;
        // Idle comes before finish because the end callback may start this hero's next animation,
        // which a later idle would overwrite.
        getItemAnimaIdle(id);
        a->finish();
        if (acting_[id] == a) acting_.erase(id);
    })));
    sk->setTimeScale(1.3);
    sk->setAnimation(0, anim, false);
    heroMovieClipAnima[id] = "0";
}

void B_batSence::monsterSkill(int id, const ActionPtr& a) {
    auto it = EnemyMovieSkill.find(id);
    auto clip = it == EnemyMovieSkill.end() ? nullptr : it->second;
    if (!clip) {
        logFault("no skill clip for unit", id);
        finishLater(a);
        return;
    }
    clip->setVisible(true);
    // The effect enlarges and fades the clip, so its scale is kept here and put back together with
    // full alpha for the next use.
    const double s = clip->scaleX();
    const int64_t music = num(roleRow(id).get(Value("attckMusic")));
    // An enemy without a configuration row looks up skill 0.
    const Value skill = getCfgMsg(Value("enemySkill_D"), Value(g_batCfg && g_batCfg->enemy(cfgIDTb[id]) ? g_batCfg->enemy(cfgIDTb[id])->skillID : 0));
    // The strike reaction keeps the flag only for a skill on the caster's own side.
    const bool healing = num(skill.get(Value("attckObjType"))) == 2 || num(skill.get(Value("attckObjType"))) == 3;
    // A monster's skill has a single moment: reactions, sound, hit and end all run in this
    // handler, once the clip has finished growing.
    g_action->ActionScaleAndFade(clip->node(), 1.2 * s, inPlace<_action::ScaleAndFadeHandler>(whileAlive([this, id, a, clip, s, music, healing](const pf::NodePtr&) {
        strikeReactions(id, healing);
        if (rootLayout) g_action->shakeAction(rootLayout->node(), -5);
        clip->setScale(s);
        clip->setAlpha(1);
        sound(music);
        a->runHit();
        clip->setVisible(false);
        getItemAnimaIdle(id);
        a->finish();
        if (acting_[id] == a) acting_.erase(id);
    })));
}

void B_batSence::getItemAnimaIdle(int id) {
    if (batIsHero(id)) {
        if (auto sk = heroSkeleton(id)) {
            // Attacks, stun and death leave the skeleton at 1.3, 0.5 or 0.3 times speed, so idle
            // has to set 1 again.
            sk->setTimeScale(1);
            sk->setAnimation(0, "idle", true);
            heroMovieClipAnima[id] = "idle";
        }
    } else if (batIsEnemy(id)) {
        if (auto c = getItemAnimaClip(id)) c->setVisible(true);
    }
}

void B_batSence::getItemAnimaDead(int id) {
    auto panel = getItem(id);
    if (batIsHero(id)) {
        // The fall replaces the hero's handlers: an unfinished action of its own ends here.
        cutShort(id);
        auto sk = heroSkeleton(id);
        if (sk && panel) {
            const Value row = roleRow(id);
            // spineDead chooses the fall: 2 plays knock2. A missing value or one below 1 gives
            // knock1.
            const int64_t n = std::max<int64_t>(1, num(row.get(Value("spineDead")), 1));
            if (auto t = trans(panel, "death"))
                t->play(whileAlive([this, id, n] {
                    // The skeleton is looked up again when the transition ends instead of being
                    // held by the handler. The fall then loops at 0.3 speed.
                    if (auto s = heroSkeleton(id)) {
                        s->setTimeScale(0.3);
                        s->setAnimation(0, "knock" + std::to_string(n), true);
                    }
                }));
            setPage(panel, "c1", 1);
            batUnit::fallInStages(*this, panel, sk, n, [this, id] { return heroSkeleton(id); });
            heroMovieClipAnima[id] = "knock1";
            sound(num(row.get(Value("deadMusic"))));
        }
        // Runs even when the hero's skeleton or panel is missing, so the pet's part does not
        // depend on the fall.
        petDead(id);
        return;
    }
    if (!panel) return;
    batUnit::burstAndHide(panel, rootLayout ? rootLayout->node() : nullptr, [id] { cclog("B_batSence: no position for unit", id); });
}

std::shared_ptr<Widget> B_batSence::reviveClip(int id) const {
    auto it = EnemyMovieClipAttck.find(id);
    return it == EnemyMovieClipAttck.end() ? nullptr : it->second;
}

batTbMsg* B_batSence::unitStore() const { return g_batTbMsg.get(); }

void B_batSence::stunLook(int id) {
    // Only heroes with a skeleton show the stun, looped at half speed; for other units nothing
    // changes. getItemAnimaIdle brings back normal speed.
    if (auto sk = batIsHero(id) ? heroSkeleton(id) : nullptr) {
        sk->setTimeScale(0.5);
        sk->setAnimation(0, "stun", true);
        heroMovieClipAnima[id] = "stun";
    }
}

pf::NodePtr B_batSence::showFreeze(int id) { return batScreenBridge().showSkillEffctItemObj(id, id, 10012); }

void B_batSence::getItemAnimaHurt(int id) {
    if (batIsPet(id)) return;
    if (auto t = trans(getItem(id), "t0")) t->play();
}

// ---------------------------------------------------------------- read-outs

void B_batSence::setHeroHeadItemOneMaxDps() {
    // One maximum is worked out for the whole team, so the lengths of the three bars can be
    // compared with each other.
    const double max = g_batTbMsg ? g_batTbMsg->mathFbBatMsgAll(fbBatMsgKey::dpsMath, 100) : 100;
    const auto lineup = batLineup();
    for (int s = 1; s <= 3; ++s)
        if (lineup[s] > 0)
            if (auto b = std::dynamic_pointer_cast<pf::ui::ProgressBar>(sub(child("heroItem" + std::to_string(s)), "barDps"))) b->setMax(max);
}

void B_batSence::setHeroHeadItemOneMaxChuohen() {
    const double max = g_batTbMsg ? g_batTbMsg->mathFbBatMsgAll(fbBatMsgKey::chouhenMath, 100) : 100;
    const auto lineup = batLineup();
    for (int s = 1; s <= 3; ++s)
        if (lineup[s] > 0)
            if (auto b = std::dynamic_pointer_cast<pf::ui::ProgressBar>(sub(child("heroItem" + std::to_string(s)), "barChouhen"))) b->setMax(max);
}

void B_batSence::setHeroHeadItemOne(int slot, bool setUp) {
    auto item = child("heroItem" + std::to_string(slot));
    if (!item) return;
    const auto lineup = batLineup();
    if (auto tile = std::dynamic_pointer_cast<Component>(sub(item, "item"))) {
        if (g_gNodeConTrol) g_gNodeConTrol->setBatHeroItem(slot, tile);
        // The tile was just filled again, so its own health bar is hidden on each call.
        if (auto hp = sub(tile, "hpBar")) hp->setVisible(false);
    }
    auto dps = std::dynamic_pointer_cast<pf::ui::ProgressBar>(sub(item, "barDps"));
    auto ch = std::dynamic_pointer_cast<pf::ui::ProgressBar>(sub(item, "barChouhen"));
    if (lineup[slot] > 0) {
        if (dps) dps->setValue(g_batTbMsg ? g_batTbMsg->getFbBatMsg(fbBatMsgKey::dpsMath, slot) : 0);
        if (ch) ch->setValue(g_batTbMsg ? g_batTbMsg->getFbBatMsg(fbBatMsgKey::chouhenMath, slot) : 0);
    } else if (setUp) {
        // An empty slot is reset to 0 of 100 only during set-up; updates in the fight leave it
        // alone.
        for (auto& b : {dps, ch})
            if (b) {
                b->setMax(100);
                b->setValue(0);
            }
    }
}

void B_batSence::setHeroHeadItemAll() {
    // The maxima are set before the values, so each value is drawn against the right scale.
    setHeroHeadItemOneMaxDps();
    setHeroHeadItemOneMaxChuohen();
    for (int s = 1; s <= 3; ++s) setHeroHeadItemOne(s, true);
}

void B_batSence::setHeroChouhenItemOne(int id) {
    // Head items exist for slots 1 to 3 only, so a pet's or monster's id is ignored.
    if (id < 1 || id > 3) return;
    setHeroHeadItemOne(id, false);
}

void B_batSence::setBatHuihe(std::optional<int> round) {
    // Without an argument the controller's current round is shown, or round 1 when there is no
    // controller or it has no round yet.
    const int r = round.value_or(g_batContorl && g_batContorl->batTrun ? *g_batContorl->batTrun : 1);
    if (auto t = child("textHuihe")) {
        // Written in kept storage: a label set every round builds no string.
        static thread_local std::string label;
        label.assign("战斗回合：").append(std::to_string(r));
        t->setText(label);
    }
    const double bonus = g_batMath ? g_batMath->getMastTrun(r) : 0;
    if (auto t = child("textCJHH")) t->setText(numberToText(bonus) + "%");
    // Page 1 of c6 is chosen only for a bonus above zero; the percentage label is written in both
    // cases.
    page("c6", bonus > 0 ? 1 : 0);
}

void B_batSence::setTitlePanle() {
    const Value map = getCfgMsg(Value("map_D"), Value(fubenID));
    if (auto t = child("fubenName")) t->setText(std::to_string(fubenID) + "." + str(map.get(Value("name"))));
    if (auto bg = child("mapBg")) bg->setIcon(iconConTrol::getBgMapIcon(str(map.get(Value("bgIcon")))));
}

void B_batSence::setGoodsNum() {
    for (int n = 1; n <= 3; ++n)
        if (auto t = child("textGoods" + std::to_string(n)))
            t->setText(std::to_string(g_fubenMsg ? g_fubenMsg->getfubenTbMsgClNum(n) : 0));
}

void B_batSence::showBossMsgDecIndex(int place) {
    std::string floor;
    if (auto n = G_tb_numTrans.get(ceng))
        floor = *n;
    else
        floor = std::to_string(ceng);  // the numerals stop at ten
    if (auto t = child("textMapLev")) t->setText("第" + floor + "层");
    const std::string key = std::to_string(fubenID) + "_" + std::to_string(ceng);
    // The monster list is parsed once per dungeon and floor and kept under a key such as 3_7, so
    // stepping through the monsters does not parse it again. reloadWnd empties the cache.
    if (!bossMsg_.count(key)) {
        const Value cell = getCfgMsg(Value("map_D"), Value(fubenID)).get(Value("enemyID" + std::to_string(ceng)));
        if (cell.isString() && !cell.asString().empty()) bossMsg_[key] = batSplitIds(cell.asString());
        else if (cell.isNumber()) bossMsg_[key] = {cell.asInt()};
    }
    auto it = bossMsg_.find(key);
    const std::vector<int64_t> list = it == bossMsg_.end() ? std::vector<int64_t>{} : it->second;
    for (int k = 1; k <= 3; ++k)
        if (auto b = child("btnBoss" + std::to_string(k))) b->setVisible(static_cast<int>(list.size()) >= k);
    // place counts from 1. The buttons above already match the list when an empty list or a place
    // outside it ends the call.
    if (list.empty() || place < 1 || place > static_cast<int>(list.size())) return;
    const int64_t id = list[place - 1];
    const Value row = getCfgMsg(Value("enemy_D"), Value(id));
    if (auto icon = child("enemyIcon")) {
        const std::string name = str(row.get(Value("icon")));
        // Ids from 1000 upward are bosses: they take the boss icon and, below, the boss mark.
        icon->setIcon(id >= 1000 ? iconConTrol::getBossIcon(name) : iconConTrol::getEnemyIcon(name));
    }
    if (auto mark = child("iconBoss")) mark->setVisible(id >= 1000);
    if (auto t = child("textEnemyName")) t->setText(str(row.get(Value("name"))));
    if (auto t = child("textTalk")) t->setText(str(row.get(Value("nameTalk1"))));
    if (g_batMath) {
        const auto att = g_batMath->mathEnemyAtt(fubenID, id, ceng, place);
        for (int a = 1; a <= 9; ++a)
            if (auto t = child("textAtt" + std::to_string(a))) {
                // The label's data chooses the attribute: label 4 with data 7 shows att.v[7], and
                // without data it shows att.v[4]. Entries outside 1 to 10 are skipped, which
                // bounds the index.
                const int64_t entry = num(t->data(), a);
                if (entry >= 1 && entry <= 10) {
                    t->setVar("value", Value(numberToText(att.v[static_cast<size_t>(entry)])));
                    t->flushVars();
                }
            }
    }
    const Value skill = getCfgMsg(Value("enemySkill_D"), row.get(Value("skillID")));
    if (auto t = child("textAtt10"))
        t->setText(skill.isTable() ? str(skill.get(Value("name"))) + "：" + str(skill.get(Value("dec"))) : "");
}

void B_batSence::setmsgList() {
    auto list = childCom("msgList");
    if (!list || !g_batTbMsg) return;
    const auto& lines = g_batTbMsg->getTbTextMSg();
    // At most the 21 latest lines are shown, and fewer if the list has fewer rows.
    const size_t n = std::min<size_t>(lines.size(), 21);
    const int rows = list->numChildren();
    for (size_t i = 0; i < n && static_cast<int>(i) < rows; ++i) {
        auto row = list->getChildAt(static_cast<int>(i));
        // The newest line comes first: with 30 lines, row 0 shows lines[29] and row 20 shows
        // lines[9].
        row->setText(lines[lines.size() - 1 - i]);
        row->setVisible(true);
    }
}

void B_batSence::showEnd(int status) {
    page("c1", 1);
    auto end = childCom("endPanle");
    // This c1 belongs to the end panel, the one above to the window. Status 0 plays t0 and other
    // values play t1.
    setPage(end, "c1", status);
    if (auto t = trans(end, status == 0 ? "t0" : "t1")) t->play();
}

namespace {
// A drop's id: an equipment's instance id (negative count), else the item's id.
int64_t dropId(const Value& drop) {
    const int64_t id = num(drop.get(Value("id")));
    // Equipment ids are reduced to the remainder: 180000042 gives 42. Counted items keep their id.
    return real(drop.get(Value("addNumber"))) < 0 ? id % 180000000 : id;
}
// The display name and quality of a drop: equipment by the configuration id of its record,
// nothing when the record is missing; a counted item by its id.
std::optional<std::pair<std::string, int>> dropName(const Value& drop) {
    if (real(drop.get(Value("addNumber"))) >= 0) return uiItemNameQuality(static_cast<double>(dropId(drop)));
    const Value equ = g_zbMsg ? g_zbMsg->getEuqTbMsg(Value(dropId(drop))) : Value();
    if (!equ.isTable() || equ.get(Value("cfgID")).isNil()) return std::nullopt;
    return uiItemNameQuality(real(equ.get(Value("cfgID"))));
}
}  // namespace

void B_batSence::setEndDrop() {
    if (g_batTbMsg) g_batTbMsg->addTbTextMSg("战斗胜利");
    const Value drops = g_fubenMsg ? g_fubenMsg->getfubenDropTbMsg() : Value();
    auto end = childCom("endPanle");
    int used = 0;
    // Drops count from 1 and tiles from 0, so drop 1 fills item0. After ten drops the loop ends,
    // and later ones get neither a tile nor a log line here.
    for (int64_t i = 1; drops.isTable() && i <= drops.len() && used < 10; ++i) {
        const Value d = drops.get(Value(i));
        auto tile = end ? std::dynamic_pointer_cast<Component>(end->getChild("item" + std::to_string(used))) : nullptr;
        const double add = real(d.get(Value("addNumber")));
        std::optional<TileName> filled;
        if (tile && g_gNodeConTrol)
            filled = g_gNodeConTrol->setAllItem(Value(dropId(d)), tile, add >= 0 ? Value(add) : Value(), add < 0);
        std::string name = filled ? filled->name : std::string();
        // When there was no tile to fill, or filling gave no name, the name is looked up directly;
        // if that fails too, the line goes out without one.
        if (name.empty())
            if (const auto n = dropName(d)) name = n->first;
        std::string line = "获得：" + name;
        // Only counted items carry an amount, such as x5; a negative addNumber marks equipment.
        if (add >= 0) line += "x" + numberToText(add);
        if (tile) tile->setVisible(true);
        if (g_batTbMsg) g_batTbMsg->addTbTextMSg(line);
        ++used;
    }
    // Tiles beyond the last drop are hidden, so none keeps the content of an earlier fight.
    for (int k = used; k < 10; ++k)
        if (auto tile = end ? end->getChild("item" + std::to_string(k)) : nullptr) tile->setVisible(false);
    // Redrawn after the loop, so the victory line and the drop lines appear together.
    setmsgList();
}

std::vector<std::string> B_batSence::showmsgListTS() {
    std::vector<std::string> out;
    const Value drops = g_fubenMsg ? g_fubenMsg->getfubenDropTbMsg() : Value();
    // Covers the full drop list, without the limit of ten that the end panel has.
    for (int64_t i = 1; drops.isTable() && i <= drops.len(); ++i) {
        const Value d = drops.get(Value(i));
        const double add = real(d.get(Value("addNumber")));
        const auto named = dropName(d);
        if (!named) continue;  // equipment whose record is missing
        const auto& [name, q] = *named;
        std::string text = "获得：" + name + (add >= 0 ? "x" + numberToText(add) : "");
        // A quality without an entry in the colour table uses colour 2.
        uiTip(text, G_tb_TextColor.get(q).value_or(2));
        out.push_back(text);
    }
    return out;
}

void B_batSence::setPetPanleDrop(int64_t petInstanceId) {
    const Value pet = batHeroPets().getPetTbMsg(petInstanceId);
    // An id without a pet record leaves the page as it is, so no empty pet panel opens.
    if (!pet.isTable()) return;
    page("c5", 1);
    auto panel = childCom("petPanle");
    const Value row = getCfgMsg(Value("pet_D"), pet.get(Value("cfgID")));
    if (auto t = sub(panel, "textName")) t->setText(str(row.get(Value("name"))));
    if (auto s = sub(panel, "iconStar")) s->setVisible(false);
    if (auto b = sub(panel, "textBianyi")) b->setVisible(real(pet.get(Value("isBianyi"))) != 0);
    if (auto icon = sub(sub(panel, "petIcon"), "icon")) {
        icon->setIcon(iconConTrol::getPetIcon(str(row.get(Value("icon")))));
        const double sc = real(row.get(Value("nScale")), 1);
        icon->setScale(sc);
        // Uses the configured offsets as they are, while initPetPanle adds 43 to x for its own
        // tiles.
        icon->setPosition(real(row.get(Value("offx"))), real(row.get(Value("offy"))));
    }
}

namespace {
void registerBatScreen() {
    // Runs when the module is registered, so the bridge is installed before this screen's initWnd
    // asks to use it.
    installBatScreenBridge();
    registerFeature("batScreen").screen<B_batSence>("app.views.B_batSence");
}
}  // namespace

PF_REGISTER_MODULE("app.views.B_batSence", [] { registerBatScreen(); });
