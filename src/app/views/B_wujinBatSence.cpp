/*
 * Draws the trial battle and plays the actions the battle controller asks for. Opening the window
 * empties what the last fight left, has the controller fill the unit store, draws heroes, pets and
 * enemies from it and then starts the fight with a seed. Units are addressed by id throughout: 1
 * to 3 for heroes, 11 to 13 for their pets, 1001 to 1005 for enemies. An animation method takes a
 * hit callback and an end callback and keeps them in a shared Action, whose hitDone and endDone
 * flags stop late events. A hero's running Action is also kept in animaFunc_, so that a stun or
 * death can close it early.
 */
#include "app/views/B_wujinBatSence.h"

#include <algorithm>
#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/gAction.h"
#include "app/common/gArmature.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/common/svNumber.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batLYSkillSeam.h"
#include "app/control/batLY/batMathLY.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/shilianMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/B_wujinBatSenceBridge.h"
#include "app/views/fubenViewUtil.h"
#include "config/Config.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

namespace {

using pf::ui::Component;
using pf::ui::Widget;

using batUnit::num;
using batUnit::sound;
using fubenView::ctrl;
using fubenView::real;
using fubenView::setPage;
using fubenView::str;
using fubenView::sub;
using fubenView::trans;

// Null stands for a missing store as well as an unknown id, so the result has to be checked before
// use.
batRoleInfo* rec(int id) { return g_batTbMsgLY ? g_batTbMsgLY->getBatInfo(id) : nullptr; }

}  // namespace

B_wujinBatSence::B_wujinBatSence() : batUnitWnd(kWndId, trialScreenGone) {}

std::shared_ptr<pf::ui::Component> B_wujinBatSence::effectLayer() const { return childCom("effctPanle"); }

// ---------------------------------------------------------------- window

void B_wujinBatSence::applySpeed(int step) { pf::director().setTimeScale(timeScaleOf(step)); }

void B_wujinBatSence::initWnd() {
    makeOwnNode();
    // The bridge has to be switched to the trial screen before its item pool is set up two lines
    // below.
    useTrialScreenBridge();
    if (g_itemPoolContorl) g_itemPoolContorl->cleanEffAnima();
    trialScreenBridge().initItemPool();
    // Paths that are not in the layout are skipped. With single set, earlier click handlers are
    // removed first, so one press runs one handler.
    auto bind = [this](const std::string& name, std::function<void()> fn, bool single) {
        auto w = rootLayout ? rootLayout->getChildByPath(name) : nullptr;
        if (!w) return;
        auto h = bound(std::move(fn));
        if (single) w->clearClick();
        w->addClickListener([h](const WidgetPtr& s) {
            sound(28);
            h(s, Value());
        });
    };
    bind("btnCz", [this] { if (close) close(); }, true);
    bind("endPanle/btnCz1", [this] { if (close) close(); }, true);
    bind("touchSpeed", [this] { touchSpeed(); }, true);
    bind("btnBoss1", [this] { setEnemyAtt(0); }, true);
    bind("btnBoss2", [this] { setEnemyAtt(1); }, true);
    // The ranking's two pages, rewritten at once.
    bind("btnRank0", [this] { page("c5", 0); setTextRank(0); }, true);
    bind("btnRank1", [this] { page("c5", 1); setTextRank(1); }, true);
    restoreSpeed();
}

void B_wujinBatSence::openWnd(const std::vector<Value>&) {
    // The maps are keyed by unit id, and the ids repeat from fight to fight. An entry left behind
    // would point at a clip or action of the previous fight.
    nickName.clear();
    cfgIDTb.clear();
    heroMovieClip.clear();
    EnemyMovieClip.clear();
    EnemyMovieClipAttck.clear();
    EnemyMovieSkill.clear();
    roleMove.clear();
    animaFunc_.clear();
    bingItem.clear();
    page("c1", 0);
    setTextTitle();
    // The order matters: the store is emptied, then filled with heroes and enemies, and then the
    // panels read it through rec. A panel drawn earlier would find no record and hide itself.
    if (g_batTbMsgLY) g_batTbMsgLY->cleanBatInfo();
    if (g_batContorlLY) {
        g_batContorlLY->initHeroMsg();
        g_batContorlLY->initEnemyMsg();
    }
    setHeroPanle();
    setEnemyPanle();
    initPetPanle();
    setBatHuihe(1);
    setEnemyAtt(0);
    // Needs setHeroPanle to have run, because the ranking takes its names from nickName.
    setTextRank(0);
    if (g_itemPoolContorl) g_itemPoolContorl->addEffParent();
    const auto seed = static_cast<int64_t>(std::floor(pf::director().getDeviceTime()));
    // Comes last, so the fight starts with the panels, clips and effect parents in place.
    if (g_batContorlLY) g_batContorlLY->initGameMsg(seed);
}

void B_wujinBatSence::closeWnd() {
    // The time scale belongs to the director, not to this window. Without the reset a sped-up
    // fight would leave the following screens running fast.
    pf::director().setTimeScale(1);
    if (g_svSendMsgControl) g_svSendMsgControl->request_time({}, Value(-1));
    if (g_batTbMsgLY) g_batTbMsgLY->cleanFbBatMsg();
    trialScreenGone();
    // This window's pooled effects go with it.
    if (g_itemPoolContorl) g_itemPoolContorl->cleanEffAnima();
    pf::seed(static_cast<uint64_t>(g_getCursvTime()));
    if (g_gameMusic) g_gameMusic->playMusic(Value(1), true);
}

void B_wujinBatSence::setTextTitle() {
    const int64_t floor = g_shilianMsg ? g_shilianMsg->getInfoCeng() : 1;
    if (auto t = child("fubenName")) t->setText("遗忘者试炼（" + std::to_string(floor) + "层）");
}

// ---------------------------------------------------------------- panels

void B_wujinBatSence::setHeroPanle() {
    for (int s = 1; s <= 3; ++s) setHeroPanleOne(s);
}

// Draws one hero from its unit record, or hides the panel if there is none. Name and health bar
// are set before the figure, so a hero whose figure cannot be loaded still shows both. Such a hero
// gets no entry in heroMovieClip.
void B_wujinBatSence::setHeroPanleOne(int s) {
    auto panel = childCom("heroPanle" + std::to_string(s));
    if (!panel) return;
    const batRoleInfo* r = rec(s);
    if (!r || r->cfgID() <= 0) {
        panel->setVisible(false);
        return;
    }
    panel->setVisible(true);
    const int64_t heroId = r->cfgID();
    cfgIDTb[s] = heroId;
    const Value row = getCfgMsg(Value("role_D"), Value(heroId));
    nickName[s] = str(row.get(Value("name")));
    if (auto n = panel->getChild("textName")) n->setText(nickName[s]);
    // The bar starts full. A hero without a health value gets 100, which keeps the maximum above
    // zero.
    const double maxHp = batHeroPets().getAttValue(heroId, batAtt::hp).value_or(100);
    if (auto bar = panel->getChildAs<pf::ui::ProgressBar>("hpBar")) {
        bar->setMax(maxHp);
        bar->setValue(maxHp);
    }
    setPage(panel->getChild("textNamezz"), "c1",
            static_cast<int>(g_gNodeConTrol ? g_gNodeConTrol->setHeroNameIndex(heroId) : 0));
    const std::string spine = str(row.get(Value("spine")));
    auto parent = panel->getChildAs<Component>("parentPanle");
    if (!parent || !batScreen::safeName(spine)) return;
    // Clears the old figure first, otherwise drawing the panel again would stack two skeletons.
    parent->removeChildren(true);
    auto sk = pf::SkeletonAnimation::createWithFile(spine + ".json", spine + ".atlas");
    if (!sk) return;
    // The row's offsets are added to a fixed base point: a spinePosX of 5 puts the figure at x 75.
    sk->setPosition(pf::Vec2{real(row.get(Value("spinePosX"))) + 70, real(row.get(Value("spinePosY"))) + 26});
    const double sc = real(row.get(Value("spineScale")), 1);
    sk->setScale(sc > 0 ? sc : 1);
    parent->node()->addChild(sk);
    sk->setAnimation(0, "idle", true);
    heroMovieClip[s] = sk;
}

void B_wujinBatSence::initPetPanle() {
    for (int s = 1; s <= 3; ++s) setPetPanle(s);
}

// Picks one of three pages: 2 for a negative line-up entry, 1 for a place without a hero or pet, 0
// for a pet to show. The panel's data is cleared at the start and becomes 1 once a pet is there,
// so it tells whether the place is filled.
void B_wujinBatSence::setPetPanle(int s) {
    auto panel = childCom("petItem1" + std::to_string(s));
    if (!panel) return;
    panel->setData(Value());
    const int64_t heroId = batLineup()[static_cast<size_t>(s)];
    if (heroId < 0) {
        setPage(panel, "c1", 2);
        return;
    }
    const int64_t petId = heroId > 0 ? batHeroPets().getHeroPetID(heroId) : 0;
    const Value pet = petId > 0 ? batHeroPets().getPetTbMsg(petId) : Value();
    if (!pet.isTable()) {
        setPage(panel, "c1", 1);
        return;
    }
    setPage(panel, "c1", 0);
    setPage(panel, "dead", 0);
    const Value row = getCfgMsg(Value("pet_D"), pet.get(Value("cfgID")));
    if (auto b = panel->getChild("textBianyi")) b->setVisible(real(pet.get(Value("isBianyi"))) != 0);
    if (auto l = panel->getChild("textLev")) l->setText(std::to_string(num(pet.get(Value("lev")))));
    if (auto st = panel->getChild("iconStarPet")) {
        const bool has = !pet.get(Value("iconStarPet")).isNil();
        st->setVisible(has);
        if (has) st->setIcon(iconConTrol::getRoleStarIcon(num(pet.get(Value("starLev")))));
    }
    // Colours count from 1 and pages from 0, so colour 3 is page 2. A missing colour counts as 1,
    // and the lower bound keeps the page from going negative.
    setPage(panel, "c2", static_cast<int>(std::max<int64_t>(0, num(row.get(Value("yanse")), 1) - 1)));
    panel->setData(Value(1));
    // Prepares the pool for the same effctID that getItemAnimaAttack plays when this pet strikes.
    trialScreenBridge().initItemPetSkillPool(static_cast<int>(num(row.get(Value("effctID")))));
    if (auto icon = panel->getChild("icon")) {
        icon->setIcon(iconConTrol::getPetIcon(str(row.get(Value("icon")))));
        icon->setScale(real(row.get(Value("nScale")), 1));
        icon->setPosition(real(row.get(Value("offx"))) + 43, real(row.get(Value("offy"))));
    }
}

void B_wujinBatSence::setEnemyPanle() {
    // The middle place, 3, is the boss. That choice decides the clip component and whether a
    // health bar is filled.
    for (int i = 1; i <= 5; ++i) setEnemyPanleOne(i, i == 3);
}

void B_wujinBatSence::setEnemyPanleOne(int slot, bool boss) {
    auto panel = childCom("enemyItem" + std::to_string(slot));
    if (!panel) return;
    // Place 3 becomes unit 1003. getItem reverses this with id % 10, which works because the
    // places stay below 10.
    const int id = 1000 + slot;
    const batRoleInfo* r = rec(id);
    if (!r || r->cfgID() <= 0) {
        panel->setVisible(false);
        return;
    }
    panel->setVisible(true);
    cfgIDTb[id] = r->cfgID();
    const Value row = getCfgMsg(Value("enemy_D"), Value(r->cfgID()));
    auto parent = panel->getChildAs<Component>("parentPanle");
    if (parent) {
        // The trial's skill clip stands above the centre; its clips carry the unit's id.
        const auto clips = batUnit::makeEnemyClips(*parent, boss ? "z_BossAnima" : "z_EnemyAnima", row, Value(id), -60, true);
        // Clips that could not be made get no entry. The attack and skill methods look for that
        // and finish the action without animation.
        if (clips.idle) EnemyMovieClip[id] = clips.idle;
        if (clips.attack) EnemyMovieClipAttck[id] = clips.attack;
        if (clips.skill) EnemyMovieSkill[id] = clips.skill;
    }
    if (auto t = panel->getChild("textName")) t->setVisible(false);
    if (boss)
        if (auto bar = panel->getChildAs<pf::ui::ProgressBar>("hpBar")) {
            const double max = r->att[batAtt::hp] > 0 ? r->att[batAtt::hp] : 100;
            bar->setMax(max);
            bar->setValue(max);
        }
}

// ---------------------------------------------------------------- animations

WndBase::ComponentPtr B_wujinBatSence::getItem(int id) const {
    if (batIsHero(id)) return childCom("heroPanle" + std::to_string(id));
    // Pet ids already contain the leading 1 of their panel names: pet 12 is "petItem12", the panel
    // setPetPanle fills for place 2.
    if (batIsPet(id)) return childCom("petItem" + std::to_string(id));
    return childCom("enemyItem" + std::to_string(id % 10));
}

std::shared_ptr<Widget> B_wujinBatSence::getItemAnima(int id) const {
    auto it = EnemyMovieClip.find(id);
    return it == EnemyMovieClip.end() ? nullptr : it->second;
}

// Wraps the two callbacks into one Action. Only heroes are entered in animaFunc_, where a newer
// action replaces an older one. That is why the listeners compare the entry with their own action
// before erasing it.
B_wujinBatSence::ActionPtr B_wujinBatSence::begin(int id, std::function<void()> hit, std::function<void()> end) {
    auto a = std::make_shared<Action>();
    a->hit = std::move(hit);
    a->end = std::move(end);
    if (batIsHero(id)) animaFunc_[id] = a;
    return a;
}

// Runs the forward move and then the attack. Kind 2 goes to the skill instead, without the move. A
// panel without an "attack1" transition attacks from where it stands, and roleMove is left unset
// for it.
void B_wujinBatSence::getItemAnimaAttackMove1(int id, std::function<void()> hit, std::function<void()> end,
                                              int target, int kind, bool allDodged) {
    if (kind == 2) {
        getItemAnimaSkill(id, std::move(hit), std::move(end));
        return;
    }
    auto t = trans(getItem(id), "attack1");
    if (!t) {
        getItemAnimaAttack(id, std::move(hit), std::move(end), target, allDodged, false);
        return;
    }
    roleMove[id] = true;
    auto a = std::make_shared<Action>();
    a->hit = std::move(hit);
    a->end = std::move(end);
    t->play(whileAlive([this, id, a, target, allDodged] {
        // The attack creates an Action of its own, whose callbacks pass through to this outer one.
        getItemAnimaAttack(id, [a] { a->runHit(); }, [a] { a->endOnly(); }, target, allDodged, false);
    }));
}

// Sends the attack to the pet, hero or enemy version. The target is used for pets, whose effect
// travels through the bridge, and allDodged matters to heroes alone. With endsNothing, heroes and
// enemies finish the animation without running the end callback.
void B_wujinBatSence::getItemAnimaAttack(int id, std::function<void()> hit, std::function<void()> end, int target,
                                         bool allDodged, bool endsNothing) {
    auto a = begin(id, std::move(hit), std::move(end));
    if (batIsPet(id)) {
        const batRoleInfo* r = rec(id);
        const Value pet = batHeroPets().getPetTbMsg(r ? r->petID : 0);
        const Value row = getCfgMsg(Value("pet_D"), pet.get(Value("cfgID")));
        trialScreenBridge().showEffctItemPool(id, target, static_cast<int>(num(row.get(Value("effctID")))),
                                              [a] { a->runHit(); }, [a] { a->endOnly(); });
        return;
    }
    if (batIsHero(id))
        heroAttack(id, a, allDodged, endsNothing);
    else
        enemyAttack(id, a, endsNothing);
}

// Hands back the skeleton and, through anim, the animation name from the given column. A null
// result means the action is already being finished here, so the caller just returns and must not
// finish it again.
pf::SkeletonPtr B_wujinBatSence::heroAnimation(int id, const ActionPtr& a, const char* column, std::string& anim) {
    auto sk = heroSkeleton(id);
    anim = str(roleRow(id).get(Value(column)));
    if (sk && !anim.empty() && sk->hasAnimation(anim)) return sk;
    // Nothing to play: the hit, then the end, on the next frame.
    finishLater(a);
    return nullptr;
}

// stunLook replaces the running animation on the same track, so the attack's own completion may
// not arrive. The attack's listener is still attached and sees the stun loop complete instead.
// Without this check the action would stay open.
bool B_wujinBatSence::endedByStun(int id, const ActionPtr& a, const std::string& completed) {
    if (completed != "stun") return false;
    // A hero stunned in the middle of its action: the first stun loop ends it.
    a->endOnly();
    animaFunc_.erase(id);
    return true;
}

// Plays the attack and ties the hit to the skeleton's "onAtk" events. With spineAttackNums 3,
// sound, target animation and shake come at each of the three strikes and the hit callback at the
// third. If everyone dodged, those effects are left out but the hit still runs.
void B_wujinBatSence::heroAttack(int id, const ActionPtr& a, bool allDodged, bool endsNothing) {
    std::string anim;
    auto sk = heroAnimation(id, a, "spineAttack", anim);
    if (!sk) return;
    const Value row = roleRow(id);
    const int64_t need = std::max<int64_t>(1, num(row.get(Value("spineAttackNums")), 1));
    const int64_t music = num(row.get(Value("attackMusic")));
    // Shared, because the listener goes on counting after this method has returned.
    auto count = std::make_shared<int64_t>(0);
    sk->setEventListener(whileAlive([this, id, a, need, music, allDodged, count](const pf::SkeletonEvent& e) {
        if (e.event.name != "onAtk" || a->endDone) return;
        ++*count;
        if (!allDodged) {
            sound(music);
            if (g_batContorlLY) g_batContorlLY->playerAttackAnim(id, false);
            if (rootLayout && g_action) g_action->shakeAction(rootLayout->node(), -5);
        }
        if (*count == need) a->runHit();
    }));
    sk->setCompleteListener(whileAlive([this, id, a, anim, endsNothing](const pf::SkeletonEvent& e) {
        // The listener stays on the skeleton after the attack, so completions of other animations,
        // such as the idle loop, have to be ignored.
        if (a->endDone || endedByStun(id, a, e.animation) || e.animation != anim) return;
        if (auto s = heroSkeleton(id)) s->setTimeScale(1);
        a->runHit();  // fewer strike events than the data promised: the hit still comes first
        if (endsNothing) {
            // Marks the action as over without calling its end callback, and skips the move back.
            a->endDone = true;
        } else {
            getItemAnimaAttackMoveEnd(id, [a] { a->endOnly(); }, false);
        }
        // The callbacks may already have started a new action for this hero. Its entry must stay.
        if (animaFunc_[id] == a) animaFunc_.erase(id);
    }));
    sk->setTimeScale(1.3);
    sk->setAnimation(0, anim, false);
}

// Swaps the idle clip for the attack clip, strikes after 0.3 seconds and swaps back when the clip
// ends. An enemy lacking either clip skips the animation and just finishes its action.
void B_wujinBatSence::enemyAttack(int id, const ActionPtr& a, bool endsNothing) {
    auto idle = getItemAnima(id);
    auto it = EnemyMovieClipAttck.find(id);
    auto atk = it == EnemyMovieClipAttck.end() ? nullptr : it->second;
    if (!idle || !atk) {
        finishLater(a);
        return;
    }
    const int64_t music = num(roleRow(id).get(Value("attckMusic")));
    idle->setVisible(false);
    atk->setVisible(true);
    // Called from the timer and again at the end of the clip; hitDone lets the first one through.
    // A clip lasting 0.2 seconds strikes at its end, and the timer at 0.3 then does nothing.
    auto strike = [a, music] {
        if (a->hitDone) return;
        a->runHit();
        if (g_batContorlLY) g_batContorlLY->playerAttackAnim(std::nullopt, false);
        sound(music);
    };
    auto done = whileAlive([this, id, a, strike, endsNothing] {
        if (auto i = getItemAnima(id)) i->setVisible(true);
        if (auto k = EnemyMovieClipAttck[id]) k->setVisible(false);
        strike();
        if (endsNothing)
            a->endDone = true;
        else
            getItemAnimaAttackMoveEnd(id, [a] { a->endOnly(); }, false);
    });
    atk->node()->runAction(pf::sequence({pf::delayTime(0.3), pf::callFunc(whileAlive([a, strike] {
                                             if (!a->endDone) strike();
                                         }))}));
    // A clip without a movie child has no end to report, so a timer of 0.6 seconds stands in for
    // it.
    auto mc = std::dynamic_pointer_cast<pf::ui::MovieClip>(sub(atk, "mc"));
    if (mc)
        mc->setPlaySettings(0, -1, 1, -1, done);
    else
        atk->node()->runAction(pf::sequence({pf::delayTime(0.6), pf::callFunc(done)}));
}

void B_wujinBatSence::getItemAnimaSkill(int id, std::function<void()> hit, std::function<void()> end) {
    // For a pet neither callback runs. Pets strike through getItemAnimaAttack.
    if (batIsPet(id)) return;
    auto a = begin(id, std::move(hit), std::move(end));
    if (batIsHero(id))
        heroSkill(id, a);
    else
        enemySkill(id, a);
}

// Follows the pattern of heroAttack, with the skill's own animation and sounds. With
// spineSkillAttackNums 4, the hit, the shake and the closing sound come once, at the fourth
// strike. If the skill has a strike sound it plays at the first strike only; otherwise the hero's
// attack sound plays at each one.
void B_wujinBatSence::heroSkill(int id, const ActionPtr& a) {
    std::string anim;
    auto sk = heroAnimation(id, a, "spineSkill", anim);
    if (!sk) return;
    const Value row = roleRow(id);
    const int64_t need = std::max<int64_t>(1, num(row.get(Value("spineSkillAttackNums")), 1));
    const Value skill = getCfgMsg(Value("roleSkill_D"), row.get(Value("skill1")));
    const int64_t mStart = num(skill.get(Value("musicEffickStart"))), mEach = num(skill.get(Value("musicEffick"))),
                  mEnd = num(skill.get(Value("musicEffickEnd"))), attackMusic = num(row.get(Value("attackMusic")));
    auto count = std::make_shared<int64_t>(0);
    // The start listener also stays attached, so the name check keeps the skill's sound from
    // playing when idle or another animation starts.
    sk->setStartListener([anim, mStart](const pf::SkeletonEvent& e) {
        if (e.animation == anim) sound(mStart);
    });
    sk->setEventListener(whileAlive([this, id, a, need, mEach, mEnd, attackMusic, count](const pf::SkeletonEvent& e) {
        if (e.event.name != "onAtk" || a->endDone) return;
        ++*count;
        if (*count == need && !a->hitDone) {
            a->runHit();
            if (rootLayout && g_action) g_action->shakeAction(rootLayout->node(), -5);
            sound(mEnd);
        }
        if (mEach > 0) {
            if (*count == 1) sound(mEach);
        } else {
            sound(attackMusic);
        }
        if (g_batContorlLY) g_batContorlLY->playerAttackAnim(id, true);
    }));
    sk->setCompleteListener(whileAlive([this, id, a, anim](const pf::SkeletonEvent& e) {
        if (a->endDone || endedByStun(id, a, e.animation) || e.animation != anim) return;
        if (auto s = heroSkeleton(id)) s->setTimeScale(1);
        // Idle is set before the callbacks run. The other way round it would overwrite an
        // animation that they start on this hero.
        getItemAnimaIdle(id);
        a->finish();
        if (animaFunc_[id] == a) animaFunc_.erase(id);
    }));
    sk->setTimeScale(1.3);
    sk->setAnimation(0, anim, false);
}

// Shows the skill clip, lets it grow and fade, and only then lands the hit and ends the action. A
// missing clip is logged, and the action still finishes so the fight can go on.
void B_wujinBatSence::enemySkill(int id, const ActionPtr& a) {
    auto it = EnemyMovieSkill.find(id);
    auto clip = it == EnemyMovieSkill.end() ? nullptr : it->second;
    if (!clip) {
        logFault("no skill clip for unit", id);
        finishLater(a);
        return;
    }
    clip->setVisible(true);
    // The effect scales up to 1.2 times this value, for example from 0.5 to 0.6, and fades the
    // clip. Scale and alpha are put back afterwards, because the same clip is used for the next
    // skill.
    const double s = clip->scaleX();
    const int64_t music = num(roleRow(id).get(Value("attckMusic")));
    auto done = whileAlive([this, id, a, clip, s, music](const pf::NodePtr&) {
        if (g_batContorlLY) g_batContorlLY->playerAttackAnim(id, true);
        if (rootLayout && g_action) g_action->shakeAction(rootLayout->node(), -5);
        clip->setScale(s);
        clip->setAlpha(1);
        sound(music);
        a->runHit();
        clip->setVisible(false);
        getItemAnimaIdle(id);
        a->finish();
    });
    if (g_action)
        g_action->ActionScaleAndFade(clip->node(), 1.2 * s, done);
    else
        finishLater(a);
}

// Heroes also get their normal speed back, since attacks, stun and death change it. For enemies it
// is enough to show the idle clip again; pets have no idle state here.
void B_wujinBatSence::getItemAnimaIdle(int id) {
    if (batIsHero(id)) {
        if (auto sk = heroSkeleton(id)) {
            sk->setTimeScale(1);
            sk->setAnimation(0, "idle", true);
        }
    } else if (batIsEnemy(id)) {
        if (auto c = getItemAnima(id)) c->setVisible(true);
    }
}

// A fallen hero takes its pet along. An enemy bursts and its panel is hidden.
void B_wujinBatSence::getItemAnimaDead(int id) {
    if (batIsHero(id)) {
        getItemAnimaDeadMy(id);
        petDead(id);
        return;
    }
    auto panel = getItem(id);
    if (!panel) return;
    batUnit::burstAndHide(panel, rootLayout ? rootLayout->node() : nullptr, [this, id] { logFault("no position for unit", id); });
}

void B_wujinBatSence::getItemAnimaDeadMy(int id) {
    auto panel = getItem(id);
    // The hero whose action is running falls: that action ends here, and its own end
    // callback never runs afterwards.
    if (g_batContorlLY && g_batContorlLY->curPlayer && *g_batContorlLY->curPlayer == id) {
        if (auto it = animaFunc_.find(id); it != animaFunc_.end()) {
            it->second->endDone = true;
            it->second->hitDone = true;
            // The entry is removed before the controller is told, so the controller finds no
            // running action for this hero if it moves on at once.
            animaFunc_.erase(it);
        }
        g_batContorlLY->gameContorlOneEnd(id);
    }
    auto sk = heroSkeleton(id);
    // Checked after the turn has been handed on, so a hero without a figure does not hold up the
    // fight.
    if (!sk || !panel) return;
    const Value row = roleRow(id);
    const int64_t n = std::max<int64_t>(1, num(row.get(Value("spineDead")), 1));
    if (auto t = trans(panel, "death"))
        t->play(whileAlive([this, id, n] {
            if (auto s = heroSkeleton(id)) {
                s->setTimeScale(0.3);
                s->setAnimation(0, "knock" + std::to_string(n), true);
            }
            // Closes an action that is still registered when the death transition ends. If the
            // hero was the current player its entry is already gone, so the controller is not told
            // twice about one action.
            if (auto it = animaFunc_.find(id); it != animaFunc_.end()) {
                it->second->endDone = true;
                animaFunc_.erase(it);
                if (g_batContorlLY) g_batContorlLY->gameContorlOneEnd(id);
            }
        }));
    setPage(panel, "c1", 1);
    batUnit::fallInStages(*this, panel, sk, n, [this, id] { return heroSkeleton(id); });
    sound(num(row.get(Value("deadMusic"))));
}

std::shared_ptr<Widget> B_wujinBatSence::reviveClip(int id) const {
    auto it = EnemyMovieClipAttck.find(id);
    return it == EnemyMovieClipAttck.end() ? nullptr : it->second;
}

batTbMsg* B_wujinBatSence::unitStore() const { return g_batTbMsgLY.get(); }

// Plays on the track the attacks use and leaves their listeners attached; endedByStun depends on
// both. Units other than heroes are left as they are.
void B_wujinBatSence::stunLook(int id) {
    if (auto sk = batIsHero(id) ? heroSkeleton(id) : nullptr) {
        sk->setTimeScale(0.5);
        sk->setAnimation(0, "stun", true);
    }
}

pf::NodePtr B_wujinBatSence::showFreeze(int id) { return trialScreenBridge().showSkillEffctItemObj(id, id, 10012); }

void B_wujinBatSence::getItemAnimaHurt(int id, bool skipHero) {
    if (batIsPet(id) || (skipHero && batIsHero(id))) return;
    auto panel = getItem(id);
    if (!panel) {
        logFault("no element for unit", id);
        return;
    }
    if (auto t = trans(panel, "t0")) t->play();
}

// ---------------------------------------------------------------- read-outs

void B_wujinBatSence::setBatHuihe(std::optional<int> round) {
    const int r = round.value_or(1);
    if (auto t = child("textHuihe")) t->setText("战斗回合：" + std::to_string(r));
    const double bonus = g_batMathLY ? g_batMathLY->getMastTrun(r) : 0;
    if (auto t = child("textCJHH")) t->setText(numberToText(bonus) + "%");
    page("c6", bonus > 0 ? 1 : 0);
}

// Without a tab it redraws the page that c5 currently shows. Page 0 sorts and prints the
// chouhenMath tally, any other page dpsMath, so sorting and figures have to be chosen from the
// same t.
void B_wujinBatSence::setTextRank(std::optional<int> tab) {
    const int t = tab.value_or(rootLayout && rootLayout->getController("c5")
                                   ? rootLayout->getController("c5")->selectedIndex()
                                   : 0);
    std::vector<int> heroes;
    if (g_batTbMsgLY)
        for (const batRoleInfo* r : g_batTbMsgLY->roles())
            if (r->id < 10) heroes.push_back(r->id);
    const int tally = t == 0 ? fbBatMsgKey::chouhenMath : fbBatMsgKey::dpsMath;
    if (g_batTbMsgLY) {
        if (t == 0)
            g_batTbMsgLY->sortPlayerChouhen(heroes);
        else
            g_batTbMsgLY->sortPlayerDPS(heroes);
    }
    for (int line = 1; line <= 4; ++line) {
        auto n = child("textRankN" + std::to_string(line));
        auto v = child("textRank" + std::to_string(line));
        const bool has = line <= static_cast<int>(heroes.size());
        if (n) n->setVisible(has);
        if (v) v->setVisible(has);
        if (!has) continue;
        const int id = heroes[static_cast<size_t>(line - 1)];
        if (n) n->setText(std::to_string(line) + "." + nickName[id]);
        if (v) v->setText("：" + numberToText(g_batTbMsgLY->getFbBatMsg(tally, id)));
    }
}

// Redraws only if the changed tally is the one on display. The other page is rebuilt when its
// button is pressed.
void B_wujinBatSence::changeTextRank(int tab) {
    auto c = rootLayout ? rootLayout->getController("c5") : nullptr;
    if ((c ? c->selectedIndex() : 0) == tab) setTextRank(tab);
}

// Without an argument it keeps the page c4 shows. Page 0 describes the boss and page 1 the small
// enemies, and the choice selects the skill column, the label and the number given to
// mathEnemyAtt.
void B_wujinBatSence::setEnemyAtt(std::optional<int> which) {
    const int p = which.value_or(rootLayout && rootLayout->getController("c4")
                                     ? rootLayout->getController("c4")->selectedIndex()
                                     : 0);
    page("c4", p);
    const int64_t floor = g_shilianMsg ? g_shilianMsg->getInfoCeng() : 1;
    const Value row = getCfgMsg(Value("wjsy_D"), Value(floor));
    const Value skill = getCfgMsg(Value("wjsySkill_D"), row.get(Value(p == 0 ? "skillID1" : "skillID2")));
    if (auto t = child("textmyName1"))
        t->setText(std::string(p == 0 ? "BOSS：" : "小怪：") + str(skill.get(Value("dec"))));
    if (!g_shilianMsg) return;
    const auto att = g_shilianMsg->mathEnemyAtt(p == 0 ? 3 : 2);
    for (int s = 1; s <= 12; ++s) {
        auto t = child("textAtt" + std::to_string(s));
        if (!t) continue;
        // A text may name its attribute in its data; otherwise its own position counts. Values
        // outside 1 to 12 are skipped, which keeps the index inside the attribute array.
        const int64_t k = num(t->data(), s);
        if (k < 1 || k > 12) continue;
        const double v = att[static_cast<size_t>(k)];
        // Texts 9 and 10 keep their fraction. The rest are rounded up, so 120.2 is passed on as
        // 121.
        t->setVar("value", Value(numberToText(s == 9 || s == 10 ? v : std::ceil(v))));
        t->flushVars();
    }
}

// The result p selects both the page of the end panel and the transition played on it, so a new
// result needs a page and a "t" transition with the same number. The ten item tiles start out
// hidden.
void B_wujinBatSence::showEnd(int p) {
    page("c1", 1);
    auto end = childCom("endPanle");
    setPage(end, "c1", p);
    for (int i = 0; i <= 9; ++i)
        if (auto tile = sub(end, "item" + std::to_string(i))) tile->setVisible(false);
    if (auto t = trans(end, "t" + std::to_string(p))) t->play();
}

namespace {
void registerTrialScreen() {
    installTrialScreenBridge();
    // Returns false if the trial screen is missing or not on top. The hit callback has not run in
    // that case, so the caller has to deal with the hit itself.
    setTrialPetStrike([](int pet, int target, std::function<void()> hit) {
        auto& b = trialScreenBridge();
        auto s = b.screen();
        if (!s || !b.onTop()) return false;
        // The end callback is empty because a pet's strike here does not end a turn.
        s->getItemAnimaAttack(pet, std::move(hit), {}, target, false, true);
        return true;
    });
    registerFeature("trialScreen").screen<B_wujinBatSence>("app.views.B_wujinBatSence");
}
}  // namespace

PF_REGISTER_MODULE("app.views.B_wujinBatSence", [] { registerTrialScreen(); });
