/*
 * Draws both teams and the two player heads from the battle store, the player data and the rank
 * data, then plays an intro and hands over to the fight controller. From then on the animation
 * methods are called with a hit and an end step, which they run from skeleton events. Skeletons
 * are found by unit id in heroMovieClip, which reloadWnd empties and setHeroPanle refills, so
 * animations need the panels drawn first. Where a skeleton or animation is missing, the hero
 * attack and skill methods run the steps at once. Closing restores the global time scale, clears
 * the battle store and reports the screen gone.
 */
#include "app/views/B_batPKSence.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/gAction.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/common/shellHooks.h"
#include "app/common/svNumber.h"
#include "app/control/bat/batDefine.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batPkIds.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/init/Feature.h"
#include "app/views/B_batPKSenceBridge.h"
#include "app/views/batScreenParts.h"
#include "app/views/batUnitParts.h"
#include "app/views/fubenViewUtil.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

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

std::shared_ptr<Component> subCom(const std::shared_ptr<Widget>& w, const std::string& name) {
    auto s = sub(w, name);
    return s ? s->asCom() : nullptr;
}
batRoleInfo* record(int id) { return g_batTbMsgPK ? g_batTbMsgPK->getBatInfo(id) : nullptr; }

// Completions that never end an attack.
bool isRest(const std::string& name) {
    // Names must match exactly, so a numbered fall such as "knock2" is not caught here; heroAttack
    // adds a prefix test for those.
    return name == "idle" || name == "mov" || name == "knock" || name == "stun";
}

// One attack or skill sequence: the hit runs at most once, the end at most once (every
// end here follows the hit).
using Steps = batUnit::Action;

}  // namespace

B_batPKSence::B_batPKSence() : batUnitWnd(kWndId, [] { batPkScreenBridge().screenGone(); }) {}

// ---------------------------------------------------------------- window

void B_batPKSence::setTimeScale(std::optional<int> step) { pf::director().setTimeScale(1 + 0.3 * step.value_or(0)); }

void B_batPKSence::initWnd() {
    // Runs before the item pool request below, which goes through the same bridge.
    useBatPkScreenBridge();
    if (g_itemPoolContorl) g_itemPoolContorl->cleanEffAnima();
    batPkScreenBridge().initItemPool();
    // Binds a button by name; a layout without that widget is skipped. Clearing first leaves the
    // widget with this one listener.
    auto bind = [this](const std::string& name, std::function<void()> fn) {
        auto w = child(name);
        if (!w) return;
        auto h = bound(std::move(fn));
        w->clearClick();
        // The guide hook is asked only after the handler has run, so its next step follows what
        // the click did.
        w->addClickListener([h](const WidgetPtr& s) {
            sound(28);
            h(s, Value());
            if (shellHooks().guideContinuation)
                if (auto step = shellHooks().guideContinuation()) step();
        });
    };
    bind("closeBtnD", [this] {
        if (close) close();
    });
    bind("touchSpeed", [this] { touchSpeed(); });
    restoreSpeed();
    // Must come before the scheduling below, which is skipped while ownNode_ is null.
    makeOwnNode();
    // Requests made while another window covered the screen run once it is on top.
    if (ownNode_) ownNode_->scheduleUpdate(whileAlive([](double) { batPkScreenBridge().resumeCovered(); }), "covered");
}

// Takes the island id and then the opponent's user id; a missing argument becomes nil. A nil daoID
// means the arena: lingyuText picks the title by it and setHeroPanle skips the pkNumber check.
// Both ids must be set before reloadWnd, because the intro it starts passes them to initGameMsg.
void B_batPKSence::openWnd(const std::vector<Value>& args) {
    daoID = args.size() > 0 ? args[0] : Value();
    userID = args.size() > 1 ? args[1] : Value();
    setmsgListClean();
    if (g_itemPoolContorl) g_itemPoolContorl->addEffParent();
    if (g_batTbMsgPK) g_batTbMsgPK->cleanFbBatMsg();
    // Drops the movement marks of an earlier fight, which getItemAnimaAttackMove1 sets per unit.
    roleMove.clear();
    page("c1", 0);
    reloadWnd();
    // The music row is drawn separately from the background row in reloadWnd, so the two can come
    // from different maps. A row without music leaves the current track playing.
    const Value music = getCfgMsg(Value("map_D"), Value(pf::random(1, 50, "B_batPKSence.music"))).get(Value("music"));
    if (g_gameMusic && !music.isNil()) g_gameMusic->playMusic(music, true);
    lingyuText();
    setHeadItemALl();
}

void B_batPKSence::reloadWnd() {
    heroMovieClip.clear();
    // setHeroPanle adds entries only for units it gets to draw, so without this an empty slot
    // would still find the skeleton of the previous fight.
    cfgIDTb.clear();
    const Value map = getCfgMsg(Value("map_D"), Value(pf::random(1, 60, "B_batPKSence.mapBg")));
    const std::string bg = str(map.get(Value("bgIcon")));
    // A name that fails the check sets an empty icon, so the last background does not stay on.
    if (auto w = child("mapBg")) w->setIcon(batScreen::safeName(bg) ? iconConTrol::getBgMapIcon(bg) : std::string());
    // The round is passed explicitly, so a count still held by the controller is not shown.
    setBatHuihe(1);
    for (int id : {1, 2, 3}) setHeroPanle(id);
    setHeroPanleMove();
    for (int id : {101, 102, 103}) setHeroPanle(id);
}

// Draws one hero and its pet. The pet tile is updated first, so it is refreshed even when the
// hero's panel ends up hidden by one of the early returns.
void B_batPKSence::setHeroPanle(int id) {
    setPetPanle(id);
    auto panel = childCom("heroPanle" + std::to_string(id));
    if (!panel) return;
    const batRoleInfo* r = record(id);
    // A record with a cfgID of 0 or less counts as an empty slot, the same as no record.
    if (!r || r->cfgID() <= 0) {
        panel->setVisible(false);
        return;
    }
    // Applies to island fights only; with a nil daoID the hero is shown without asking the
    // controller.
    if (!daoID.isNil() && g_batContorlPK && !g_batContorlPK->pkNumber(id)) {
        panel->setVisible(false);
        return;
    }
    panel->setVisible(true);
    setPage(panel, "c1", 0);
    setPage(panel, "c2", 0);
    const double max = g_batTbMsgPK ? g_batTbMsgPK->getHeroAtt(id, batAtt::hp) : 0;
    const double hp = r->curHp;
    if (auto bar = panel->getChildAs<pf::ui::ProgressBar>("hpBar")) {
        // A maximum of 0 is replaced by 100 to keep the bar's range above zero: with 50 hp and no
        // known maximum it shows 50 of 100.
        bar->setMax(max != 0 ? max : 100);
        bar->setValue(hp);
    }
    // A hero without hp is hidden but still gets its skeleton below, so getItemAnimaFuhuo can show
    // it again without reloading.
    if (hp <= 0) panel->setVisible(false);
    const Value row = getCfgMsg(Value("role_D"), Value(r->cfgID()));
    if (auto n = panel->getChild("textName")) n->setText(str(row.get(Value("name"))));
    const batPkUnitExtra* ex = g_batTbMsgPK ? g_batTbMsgPK->extra(id) : nullptr;
    const int64_t zzPage = g_gNodeConTrol ? g_gNodeConTrol->setHeroNameIndex(r->cfgID(), ex && ex->zzID1 ? *ex->zzID1 : 0,
                                                                             ex && ex->zzID2 ? *ex->zzID2 : 0)
                                          : 0;
    setPage(panel->getChild("textNamezz"), "c1", static_cast<int>(zzPage));
    // Stored before the skeleton is loaded, so a hero whose files are missing still has its config
    // id.
    cfgIDTb[id] = r->cfgID();
    const std::string spine = str(row.get(Value("spine")));
    auto parent = panel->getChildAs<Component>("parentPanle");
    // Removes the earlier figure; otherwise a second opening would stack two skeletons in the same
    // panel.
    if (parent) parent->node()->removeAllChildren();
    // The name is checked before it becomes part of a file path. On failure the panel stays
    // visible without a figure, and heroAttack then takes its branch without animation.
    if (!batScreen::safeName(spine) || !parent) return;
    auto sk = pf::SkeletonAnimation::createWithFile(spine + ".json", spine + ".atlas");
    if (!sk) return;
    sk->setPosition(pf::Vec2{real(row.get(Value("spinePosX"))) + 70, real(row.get(Value("spinePosY"))) + 26});
    const double sc = real(row.get(Value("spineScale")), 1);
    // A zero or negative scale falls back to 1, so the figure can neither vanish nor flip.
    sk->setScale(sc > 0 ? sc : 1);
    parent->node()->addChild(sk);
    // Own heroes (1 to 3) move during the intro, and setHeroPanleMove turns them to idle at its
    // end. The opponent's ids are above 10, so those heroes stand idle from the start.
    sk->setAnimation(0, id > 10 ? "idle" : "mov", true);
    heroMovieClip[id] = sk;
}

// Fills the tile of a hero's pet, whose id is the hero's plus 10: hero 1 uses petItem11, hero 102
// uses petItem112.
void B_batPKSence::setPetPanle(int heroId) {
    auto panel = childCom("petItem" + std::to_string(heroId + 10));
    if (!panel) return;
    // The tile's data is nil while it is empty and 1 once it is filled. It is reset up front so
    // that the early return below leaves it nil.
    panel->setData(Value());
    const batRoleInfo* hero = record(heroId);
    const batRoleInfo* pet = record(heroId + 10);
    if (!hero || hero->cfgID() <= 0 || hero->petID <= 0 || !pet) {
        setPage(panel, "c1", 1);
        return;
    }
    setPage(panel, "c1", 0);
    setPage(panel, "dead", 0);
    const batPkUnitExtra* ex = g_batTbMsgPK ? g_batTbMsgPK->extra(heroId + 10) : nullptr;
    const Value petRec = ex ? ex->pet : Value();
    if (auto b = panel->getChild("textBianyi")) b->setVisible(real(petRec.get(Value("isBianyi"))) != 0);
    if (auto l = panel->getChild("textLev")) l->setText(std::to_string(num(petRec.get(Value("lev")))));
    if (auto st = panel->getChild("iconStarPet")) {
        // Whether the star shows depends on the iconStarPet field being present, while its picture
        // comes from starLev.
        const bool shown = !petRec.get(Value("iconStarPet")).isNil();
        st->setVisible(shown);
        if (shown) st->setIcon(iconConTrol::getRoleStarIcon(num(petRec.get(Value("starLev")))));
    }
    const Value row = getCfgMsg(Value("pet_D"), Value(pet->cfgID()));
    // The colour counts from 1 and the pages from 0: colour 3 gives page 2, and a colour of 0 is
    // clamped to page 0 instead of -1.
    setPage(panel, "c2", static_cast<int>(std::max<int64_t>(0, num(row.get(Value("yanse")), 1) - 1)));
    if (auto icon = panel->getChild("icon")) {
        const std::string name = str(row.get(Value("icon")));
        icon->setIcon(batScreen::safeName(name) ? iconConTrol::getPetIcon(name) : std::string());
        const double sc = real(row.get(Value("nScaleBat")), 1);
        icon->setScale(sc);
        // The two sides use separate offset pairs. An offset missing from the row keeps the icon's
        // present coordinate.
        if (heroId < 100) {
            setPage(panel, "c5", 0);
            icon->setPosition(real(row.get(Value("batOffx1")), icon->x()), real(row.get(Value("batOffy1")), icon->y()));
        } else {
            setPage(panel, "c5", 1);
            icon->setPosition(real(row.get(Value("batOffx2")), icon->x()), real(row.get(Value("batOffy2")), icon->y()));
        }
    }
    // Prepares the pool for the effctID that getItemAnimaAttack later passes to showEffctItemPool
    // when this pet attacks.
    batPkScreenBridge().initItemPetSkillPool(static_cast<int>(num(row.get(Value("effctID")))));
    panel->setData(Value(1));
}

void B_batPKSence::setHeadItemALl() {
    setHeadItemALlOne(1);
    setHeadItemALlOne(2);
}

// Fills one player's head, three line-up slots and win count. Side 1 reads the player's own data,
// side 2 the rank record of userID. Slot widgets are named by side and slot, so slot 3 of side 2
// is batHeroItem23.
void B_batPKSence::setHeadItemALlOne(int side) {
    auto head = childCom("headItem" + std::to_string(side));
    int64_t wins = 0;
    auto slot = [this, side](int s) { return childCom("batHeroItem" + std::to_string(side) + std::to_string(s)); };
    if (side == 1) {
        if (g_WndMgr && head) g_WndMgr->setHeadItemIcon(head);
        wins = g_baseMsg ? num(g_baseMsg->getOther(Value(otherDBMsgID.DaoyuWin))) : 0;
        Value line = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.tbBatHero)) : Value();
        for (int s = 1; s <= 3; ++s) {
            auto item = slot(s);
            if (!item) continue;
            // Without a saved line-up slot 1 reads 0 and the others -1. Only ids above 0 count as
            // a hero, so all three then show the empty page.
            const int64_t heroId = line.isTable() ? num(line.get(Value(s)), s == 1 ? 0 : -1) : (s == 1 ? 0 : -1);
            setPage(item, "c2", 0);
            if (heroId > 0) {
                setPage(item, "c1", 1);
                if (g_gNodeConTrol)
                    if (auto tile = subCom(item, "heroItem")) g_gNodeConTrol->setHeroHeadItem(tile, heroId);
            } else {
                setPage(item, "c1", 3);
                setPage(item, "c3", 0);
            }
        }
    } else {
        const Value user = g_rankMsg ? g_rankMsg->getTbUserMsg(userID) : Value();
        const Value headMsg = user.get(Value("headMsg"));
        if (g_gNodeConTrol && head)
            g_gNodeConTrol->setPlayerHeadItem(head, headMsg.get(Value(1)), headMsg.get(Value(2)), headMsg.get(Value(3)),
                                              user.get(Value("roleLev")), user.get(Value("nickName")));
        wins = num(user.get(Value("DaoyuWinNum")));
        const Value heroes = user.get(Value("heroInfo"));
        for (int s = 1; s <= 3; ++s) {
            auto item = slot(s);
            if (!item) continue;
            const Value hero = heroes.get(Value(s));
            setPage(item, "c2", 0);
            // A slot counts as filled only if its entry is a table with an id; anything else shows
            // the empty page.
            if (hero.isTable() && !hero.get(Value("id")).isNil()) {
                setPage(item, "c1", 1);
                if (g_gNodeConTrol)
                    if (auto tile = subCom(item, "heroItem")) g_gNodeConTrol->setPlayerHeroHeadItem(tile, hero);
                setPage(item, "c3", 1);
            } else {
                setPage(item, "c3", 0);
                setPage(item, "c1", 3);
            }
        }
    }
    if (auto t = child("textWinNum" + std::to_string(side))) {
        t->setVar("num", Value(wins));
        t->flushVars();
    }
}

// Sets the title: the arena name with an optional ban badge when daoID is nil, otherwise a name
// joined from two config rows.
void B_batPKSence::lingyuText() {
    auto ly = child("textLY");
    auto badge = childCom("zzItem");
    if (daoID.isNil()) {
        if (ly) ly->setText("");
        if (auto n = child("fubenName")) n->setText("赛季竞技场");
        const std::optional<int64_t> ban =
            g_batContorlPK && g_batContorlPK->links.arenaBan ? g_batContorlPK->links.arenaBan() : std::nullopt;
        setPage(badge, "c2", 1);
        if (badge) badge->setVisible(ban.has_value());
        // Ban values start at 2 and pages at 0, so ban 2 shows page 0 and ban 4 shows page 2.
        if (ban) setPage(badge, "c1", static_cast<int>(*ban - 2));
        return;
    }
    if (badge) badge->setVisible(false);
    if (auto deco = child("titleDeco")) deco->setVisible(false);
    // The id packs two row numbers into its digits. For 23 the units digit gives row 3 + 7 = 10
    // and the tens digit gives row 2; the text is the name of row 10 followed by that of row 2.
    const int64_t d = g_batContorlPK ? g_batContorlPK->lingyuCfgID() : 0;
    const std::string a = str(getCfgMsg(Value("daoyuLY_D"), Value(d % 10 + 7)).get(Value("name")));
    const std::string b = str(getCfgMsg(Value("daoyuLY_D"), Value(d / 10)).get(Value("name")));
    if (ly) ly->setText(a + b);
}

// Plays the intro and starts the fight at its end. A layout without "t0" calls the same step
// directly, so the fight is not left waiting for a transition that cannot finish.
void B_batPKSence::setHeroPanleMove() {
    auto start = whileAlive([this] {
        for (int s = 1; s <= 3; ++s)
            if (auto sk = heroSkeleton(s)) sk->setAnimation(0, "idle", true);
        if (g_batContorlPK) g_batContorlPK->initGameMsg(daoID, userID);
    });
    if (auto t = rootLayout ? rootLayout->getTransition("t0") : nullptr)
        t->play(start);
    else
        start();
}

void B_batPKSence::closeWnd() {
    // The scale belongs to the director, not to this window, and would otherwise carry over to
    // other screens. Step 0 gives 1 + 0.3 x 0 = 1, normal speed; step 2 would give 1.6.
    setTimeScale(0);
    if (g_batTbMsgPK) g_batTbMsgPK->cleanFbBatMsg();
    batPkScreenBridge().screenGone();
    // Restarts the random sequence from the time value, so later draws do not continue from where
    // the fight left the generator.
    pf::seed(static_cast<uint64_t>(g_getCursvTime()));
    if (uiIsWndOpen("B_WorldMap")) ports::B_WorldMap.reloadMapDecPanleHero();
    if (g_gameMusic) g_gameMusic->playMusic(Value(1), true);
}

// ---------------------------------------------------------------- panels and animations

WndBase::ComponentPtr B_batPKSence::getItem(int id) const {
    // Pets and heroes have differently named widgets: 12 gives petItem12, 102 gives heroPanle102.
    return childCom((batPk::isPet(id) ? "petItem" : "heroPanle") + std::to_string(id));
}

void B_batPKSence::getItemAnimaAttackMove1(int id, std::function<void()> hit, std::function<void()> end, int target,
                                           int kind, bool allDodged) {
    // Kind 2 is a skill, played without the "attack1" movement; target and allDodged are not
    // passed on.
    if (kind == 2) {
        getItemAnimaSkill(id, std::move(hit), std::move(end));
        return;
    }
    auto t = trans(getItem(id), "attack1");
    if (!t) {
        getItemAnimaAttack(id, std::move(hit), std::move(end), target, allDodged, false);
        return;
    }
    // Marked only when the "attack1" transition exists; the direct attack above leaves the unit
    // unmarked.
    roleMove[id] = true;
    t->play(whileAlive([this, id, hit = std::move(hit), end = std::move(end), target, allDodged] {
        getItemAnimaAttack(id, hit, end, target, allDodged, false);
    }));
}

void B_batPKSence::getItemAnimaAttack(int id, std::function<void()> hit, std::function<void()> end, int target,
                                      bool allDodged, bool noEnd) {
    setPage(getItem(id), "c2", 0);
    // A pet has no skeleton here: the effect pool receives both steps and becomes responsible for
    // running them. allDodged and noEnd have no influence on this path.
    if (batPk::isPet(id)) {
        const batRoleInfo* r = record(id);
        const int64_t effect = r ? num(getCfgMsg(Value("pet_D"), Value(r->cfgID())).get(Value("effctID"))) : 0;
        batPkScreenBridge().showEffctItemPool(id, target, static_cast<int>(effect), std::move(hit), std::move(end));
        return;
    }
    heroAttack(id, std::move(hit), std::move(end), allDodged, noEnd);
}

// Plays a hero's normal attack. An "onAtk" event lands the hit and the completed animation leads
// to the end. Both listeners share one Steps object, which remembers what has already run, because
// the listeners stay on the skeleton after the attack.
void B_batPKSence::heroAttack(int id, std::function<void()> hit, std::function<void()> end, bool allDodged,
                              bool noEnd) {
    auto steps = std::make_shared<Steps>();
    steps->hit = std::move(hit);
    steps->end = std::move(end);
    auto sk = heroSkeleton(id);
    const Value row = roleRow(id);
    const std::string anim = str(row.get(Value("spineAttack")));
    if (!sk || anim.empty() || !sk->hasAnimation(anim)) {
        // Nothing to play: the blow still lands, then the action ends.
        steps->runHit();
        if (!noEnd) steps->endOnly();
        return;
    }
    const int64_t music = num(row.get(Value("attackMusic")));
    sk->setEventListener(whileAlive([this, id, steps, music, allDodged](const pf::SkeletonEvent& e) {
        if (e.event.name != "onAtk") return;
        // A fully dodged attack skips sound, attack animation call and shake, but runHit below
        // still happens, since the fight waits for it. With several strike events the effects
        // repeat while the hit runs once.
        if (!allDodged) {
            sound(music);
            if (g_batContorlPK) g_batContorlPK->playerAttackAnim(id);
            if (rootLayout && g_action) g_action->shakeAction(rootLayout->node(), -5);
        }
        steps->runHit();
    }));
    sk->setCompleteListener(whileAlive([this, id, steps, anim, noEnd](const pf::SkeletonEvent& e) {
        auto s = heroSkeleton(id);
        // Takes back the 1.3 boost given at the start of the attack.
        if (e.animation == anim && s) s->setTimeScale(speedFactor_);
        // Falls may be numbered, hence the prefix test. A hero knocked down during its attack must
        // not have the fall counted as the attack's completion.
        if (isRest(e.animation) || e.animation.rfind("knock", 0) == 0) return;
        if (steps->endDone) return;
        // An animation with fewer strike events than promised still lands first.
        steps->runHit();
        // With noEnd the end step is never called from here. Marking it done makes the completion
        // of a later animation return early instead of starting the move back.
        if (noEnd) {
            steps->endDone = true;
            return;
        }
        getItemAnimaAttackMoveEnd(id, [steps] { steps->endOnly(); }, false);
    }));
    // Listeners are attached before the animation starts, so its first events are not missed. The
    // boost multiplies the set speed: a factor of 2 plays at 2.6.
    sk->setTimeScale(1.3 * speedFactor_);
    sk->setAnimation(0, anim, false);
}

// Plays a skill on the spot. The hit lands on the configured strike, or at completion if the
// animation has fewer strikes, and the end follows straight after completion.
void B_batPKSence::getItemAnimaSkill(int id, std::function<void()> hit, std::function<void()> end) {
    auto steps = std::make_shared<Steps>();
    steps->hit = std::move(hit);
    steps->end = std::move(end);
    setPage(getItem(id), "c2", 0);
    auto sk = heroSkeleton(id);
    const Value row = roleRow(id);
    const std::string anim = str(row.get(Value("spineSkill")));
    if (!sk || anim.empty() || !sk->hasAnimation(anim)) {
        steps->runHit();
        steps->endOnly();
        return;
    }
    // At least 1, because the strike count starts at 1 and would never equal 0.
    const int64_t need = std::max<int64_t>(1, num(row.get(Value("spineSkillAttackNums")), 1));
    const Value skill = getCfgMsg(Value("roleSkill_D"), row.get(Value("skill1")));
    const int64_t mStart = num(skill.get(Value("musicEffickStart"))), mEach = num(skill.get(Value("musicEffick"))),
                  mEnd = num(skill.get(Value("musicEffickEnd"))), attackMusic = num(row.get(Value("attackMusic")));
    auto count = std::make_shared<int64_t>(0);
    // This listener remains after the skill, and the name test keeps later animations from
    // repeating the start sound.
    sk->setStartListener([anim, mStart](const pf::SkeletonEvent& e) {
        if (e.animation == anim) sound(mStart);
    });
    sk->setEventListener(whileAlive([this, id, steps, need, mEach, mEnd, attackMusic, count](const pf::SkeletonEvent& e) {
        if (e.event.name != "onAtk") return;
        ++*count;
        // With a count of 3, strikes 1 and 2 only make sound and the third runs the hit, the shake
        // and the end sound. Testing for equality keeps extra strikes from repeating the end
        // sound.
        if (*count == need) {
            if (!steps->hitDone) {
                steps->runHit();
                if (rootLayout && g_action) g_action->shakeAction(rootLayout->node(), -5);
            }
            sound(mEnd);
        }
        // A skill with its own strike sound plays it once, on the first strike; otherwise the
        // attack sound is played per strike.
        if (mEach > 0) {
            if (*count == 1) sound(mEach);
        } else {
            sound(attackMusic);
        }
        if (g_batContorlPK) g_batContorlPK->playerAttackAnim(id, true);
    }));
    sk->setCompleteListener(whileAlive([this, id, steps, anim](const pf::SkeletonEvent& e) {
        // Only the skill's own completion counts. If a fall replaces the animation, neither step
        // is run from here.
        if (e.animation != anim) return;
        if (auto s = heroSkeleton(id)) s->setTimeScale(speedFactor_);
        // Idle comes before the steps: they may start another animation on this hero, which a
        // later idle would overwrite.
        getItemAnimaIdle(id);
        steps->runHit();
        steps->endOnly();
    }));
    sk->setTimeScale(1.3 * speedFactor_);
    sk->setAnimation(0, anim, false);
}

void B_batPKSence::getItemAnimaIdle(int id) {
    if (auto sk = heroSkeleton(id)) {
        // Resets the speed as well, since an interrupted attack leaves 1.3 times the set speed and
        // a fall leaves 0.3 times.
        sk->setTimeScale(speedFactor_);
        sk->setAnimation(0, "idle", true);
    }
}

void B_batPKSence::getItemAnimaDead(int id) {
    auto panel = getItem(id);
    // A pet has no death of its own; its tile changes through petDead when its hero falls.
    if (batPk::isPet(id)) return;
    // The engine ends the action of a hero that dies in it (g_batContorlPK.deadContorl).
    auto sk = heroSkeleton(id);
    if (sk && panel) {
        const Value row = roleRow(id);
        const int64_t n = std::max<int64_t>(1, num(row.get(Value("spineDead")), 1));
        if (auto t = trans(panel, "death"))
            t->play(whileAlive([this, id, n] {
                // Looked up again because the transition ends later, when the skeleton may have
                // been replaced or removed.
                if (auto s = heroSkeleton(id)) {
                    s->setTimeScale(0.3 * speedFactor_);
                    s->setAnimation(0, "knock" + std::to_string(n), true);
                }
            }));
        batUnit::fallInStages(*this, panel, sk, n, [this, id] { return heroSkeleton(id); }, speedFactor_);
        sound(num(row.get(Value("deadMusic"))));
    }
    // Done even without a skeleton, so panel and pet show the death when no fall can be played.
    setPage(panel, "c1", 1);
    petDead(id);
}

// Undoes getItemAnimaDead. The panel is also made visible, because setHeroPanle hides a hero that
// had no hp when drawn.
void B_batPKSence::getItemAnimaFuhuo(int id) {
    auto panel = getItem(id);
    getItemAnimaIdle(id);
    setPage(panel, "c1", 0);
    if (panel) panel->setVisible(true);
    petFuhuo(id);
}

pf::NodePtr B_batPKSence::showFreeze(int id) { return batPkScreenBridge().showSkillEffctItemObj(id, id, 10012); }

void B_batPKSence::getItemAnimaHurt(int id, bool noShake, int) {
    if (noShake) return;
    if (auto t = trans(getItem(id), "t0")) t->play();
}

batTbMsg* B_batPKSence::unitStore() const { return g_batTbMsgPK.get(); }

// ---------------------------------------------------------------- read-outs

void B_batPKSence::setBatHuihe(std::optional<int> round) {
    // An explicit round wins; without one the controller's count is used, and 1 if the fight has
    // none yet.
    int n = round.value_or(0);
    if (!round) n = g_batContorlPK && g_batContorlPK->batTrun ? *g_batContorlPK->batTrun : 1;
    if (auto t = child("textHuihe")) t->setText("战斗回合：" + std::to_string(n));
}

// The result doubles as the page number of the end panel, and 1 selects transition "t1", anything
// else "t0". The screen stays on its end page until openWnd sets page 0 again.
void B_batPKSence::showEnd(int win) {
    page("c1", 1);
    auto end = childCom("endPanle");
    setPage(end, "c1", win);
    if (auto t = trans(end, win == 1 ? "t1" : "t0")) t->play();
    const Value user = g_rankMsg ? g_rankMsg->getTbUserMsg(userID) : Value();
    const Value headMsg = user.get(Value("headMsg"));
    if (g_gNodeConTrol)
        if (auto p = subCom(end, "playerItem"))
            g_gNodeConTrol->setPlayerHeadItem(p, headMsg.get(Value(1)), headMsg.get(Value(2)), headMsg.get(Value(3)),
                                              user.get(Value("roleLev")), user.get(Value("nickName")));
    if (g_WndMgr)
        if (auto m = subCom(end, "myItem")) g_WndMgr->setHeadItemIcon(m);
}

namespace {
void registerPkScreen() {
    // Set up at registration, ahead of the first opening. initWnd calls it again, so it has to
    // tolerate repeated calls.
    useBatPkScreenBridge();
    registerFeature("batPkScreen").screen<B_batPKSence>("app.views.B_batPKSence");
}
}  // namespace

PF_REGISTER_MODULE("app.views.B_batPKSence", [] { registerPkScreen(); });
