/*
 * Runs the idle fight: a scheduled tick fills the pets' timers, a full timer triggers one action,
 * and an action flows from target choice through dodge, strike and damage to death handling and
 * the closing triggers. Unit records live in g_batTbMsgGJ, with pets under ids 11 to 20, waves
 * under 101 to 300 and bosses under 101 to 103. Skill effects go through batGJHooks() and display
 * through the window bridge. initGameMsg has to come first, since it clears the store, builds the
 * pets and starts the tick. Lists of living units are cached against the store's version counters,
 * so a status change must be followed by livingChanged().
 */
#include "app/control/batGJ/batContorlGJ.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "app/common/cfgMsg.h"
#include "app/control/bat/batCfg.h"
#include "app/control/batGJ/batMathGJ.h"
#include "app/control/batGJ/batRoleSkillContorlGJ.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/batGJ/batWndContorlGJ.h"
#include "app/common/svNumber.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/fubenFZMsg.h"
#include "platform/engine/Random.h"

std::unique_ptr<batContorlGJ> g_batContorlGJ;

namespace {
batTbMsgGJ& store() { return *g_batTbMsgGJ; }
std::shared_ptr<batGJView> view() { return g_batWndContorlGJ ? g_batWndContorlGJ->view() : nullptr; }
// Falls back to an empty static bridge, so callers can use the reference without a null check.
const batWndContorlGJ& bridge() {
    static const batWndContorlGJ none;
    return g_batWndContorlGJ ? *g_batWndContorlGJ : none;
}
bool holds(int id, int buf) { return store().bufValue(id, buf) > 0; }
// holds on a record in hand: a buff with a count other than 0 and a value above 0.
bool holdsOn(const batRoleInfo& r, int buf) {
    const batBufEntry* b = r.buf(buf);
    return b && b->count != 0 && b->value > 0;
}
// Index into GGjShowTime and GGjShowNums; 1 when the placement store does not exist.
int difficulty() { return g_fubenFZMsg ? g_fubenFZMsg->getfubenFzMapType() : 1; }
constexpr const char* kTickKey = "batGJTick";
}  // namespace

// The order matters: the store is emptied before the pets are written to it, and the tick starts
// last, once pets and enemies have been set up. Callbacks left from an earlier fight are dropped
// here so they cannot run at the end of the new fight's first action. The pets' level comes from
// batGJLevel() in initHeroMsg.
void batContorlGJ::initGameMsg(int64_t, bool boss) {
    if (!g_batTbMsgGJ) return;
    store().cleanFbBatMsg();
    sendMsg = 0;
    isBoss = boss;
    batTrun = 0;
    endStatus = 0;
    beAttackMsg.clear();
    tbRoleActionEndFunc.clear();
    batStatus = gameStatus::batIng;
    batGJHooks().newFight();
    initHeroMsg();
    pf::seed(static_cast<uint64_t>(std::time(nullptr)));
    isBossContorl();
    gameContorlFrame();
}

// Rebuilds the ten pet places from the placement list. Slot 3 becomes id 13, for example, and an
// empty or unusable entry removes that id, so no pet of an earlier placement stays behind.
void batContorlGJ::initHeroMsg() {
    if (!g_batTbMsgGJ) return;
    store().cleanTbGuanghuanMSg();
    const int64_t level = batGJLevel();
    for (int s = 1; s <= 10; ++s) {
        const int id = 10 + s;
        const Value entry = g_fubenFZMsg ? g_fubenFZMsg->getfubenFzHero(s) : Value();
        // The team list's ids are the server's: one out of range leaves the place empty.
        const auto pet = entry.isNumber() ? svId(entry.asNumber(), "fangzhiInfo.hero") : std::nullopt;
        if (pet && *pet > 0) {
            gjRole r = store().initPetMsg(*pet, level);
            r.id = id;
            store().setBatInfo(r, true);
            if (auto v = view()) v->setSpeedBar(id, true);
        } else {
            store().delBatInfo(id);
        }
    }
}

void batContorlGJ::isBossContorl() {
    if (isBoss)
        showEnemyBOSS();
    else
        showEnemyNext();
}

// Sets the wave period even when no window is open, but then starts no tick. The scheduled
// function looks the controller up through the global each time instead of holding a pointer to
// it.
void batContorlGJ::gameContorlFrame() {
    period_ = GGjShowTime[static_cast<size_t>(difficulty())];
    countdown_ = period_;
    auto v = view();
    pf::NodePtr node = v ? v->tickNode() : nullptr;
    if (!node) return;
    node->schedule([](double) {
        if (g_batContorlGJ) g_batContorlGJ->tick();
    }, kTick, pf::kRepeatForever, kTickKey);
}

// endStatus is refreshed first because addCount reads it: with no enemy standing the timers pause,
// while the wave countdown below goes on and brings the next enemies.
void batContorlGJ::tick(double dt) {
    isEnd();
    if (batStatus != gameStatus::batIng || !g_batTbMsgGJ) return;
    store().addCountTime(dt);
    // Enemies never act: the walk stops at the first of them (records are in ascending id).
    // The list is made again when a record was stored or removed since; each record is
    // taken from it while no record was stored or removed during the walk.
    if (walkSeen_ != store().unitsVersion()) {
        walk_.clear();
        walkRecs_.clear();
        for (const auto& [id, r] : store().getFbRoleMsg()) {
            if (batGJ::isEnemy(id)) break;
            walk_.push_back(id);
            walkRecs_.push_back(store().getBatInfo(id));
        }
        walkSeen_ = store().unitsVersion();
    }
    // An action during the walk can store or remove records, which may leave the pointers in
    // walkRecs_ stale. Once the store's version differs from this one, the remaining ids are
    // looked up afresh, and an id that is gone gives null, which addCount skips.
    const uint64_t version = walkSeen_;
    // The window on top, once for the tick's action bars.
    const std::shared_ptr<batGJView> top = bridge().topView();
    for (size_t i = 0; i < walk_.size(); ++i)
        addCount(walk_[i], store().unitsVersion() == version ? walkRecs_[i] : store().getBatInfo(walk_[i]), dt,
                 top.get());
    // A boss fight has no following wave, so it neither counts down nor updates the time text.
    if (isBoss) return;
    countdown_ -= dt;
    // With a period of 15 s, a wave would come about every 300 ticks of 0.05 s. The text shows
    // whole seconds rounded down, so 14.95 reads as 14.
    if (countdown_ <= 0) {
        countdown_ = period_;
        showEnemyNext();
    }
    if (auto v = view()) v->setTextNextTime(std::floor(countdown_));
}

void batContorlGJ::gameRoleAddCount(int id, double seconds) {
    addCount(id, store().getBatInfo(id), seconds, bridge().topView().get());
}

// Advances one pet's timer and lets it act when full. Stun, hold and freeze stop the timer where
// it is instead of resetting it; the test for an empty buff list comes first and saves three
// lookups on each tick. A speedCount of 2 is reached after about 40 ticks, and any excess is
// dropped because the timer restarts from 0.
void batContorlGJ::addCount(int id, gjRole* r, double seconds, batGJView* top) {
    if (!r || r->dead() || batGJ::isEnemy(id) || endStatus == 1) return;
    if (!r->bufMsg.empty() && (holdsOn(*r, batBuf::stun) || holdsOn(*r, batBuf::hold) || holdsOn(*r, batBuf::freeze)))
        return;
    r->count += seconds;
    if (top && batGJ::isPet(id)) top->setSpeedBar(id, false);  // the bridge's setRoleActionBar
    if (r->count >= r->speedCount) {
        isEnd();
        gameContorlOne(id);
        // The action may have replaced or removed the record, so r is not used again and the id is
        // looked up anew.
        if (gjRole* again = store().getBatInfo(id)) again->count = 0;
    }
}

// Fills one enemy place. A wave enemy still standing there gets a bigger stack, while an empty or
// dead place, or a boss, gets a newly built record. That new record enters the store only when the
// window runs the callback, so without a window it is never stored.
void batContorlGJ::spawnPlace(int id, int n, bool boss) {
    gjRole* stored = boss ? nullptr : store().getBatInfo(id);
    gjRole fresh;
    if (stored && stored->number > 0) {
        // The stack is capped at two waves' worth and its health refilled: with n = 5, a stack of
        // 3 grows to 8 and one of 8 stops at 10.
        stored->number = std::min(stored->number + n, 2 * n);
        stored->curHp = batTbMsgGJ::finOf(*stored, batAtt::hp);
        fresh = *stored;
    } else {
        fresh = store().initEnemyMsg(id, boss);
        fresh.number = std::min(n, 2 * n);
        fresh.curHp = batTbMsgGJ::finOf(fresh, batAtt::hp);
    }
    auto v = view();
    if (!v) return;
    // Everything is captured by value, so the callback stays valid if it runs after this method
    // has returned. For a grown stack it keeps the stored record, with whatever happened to it
    // meanwhile, and falls back to the copy only if that record is gone.
    auto shown = [id, fresh, grown = stored != nullptr && stored->number > 0]() {
        if (!g_batTbMsgGJ) return;
        gjRole* r = g_batTbMsgGJ->getBatInfo(id);
        if (!grown || !r) r = g_batTbMsgGJ->setBatInfo(fresh, true);
        r->status = ROLESTATUSS::living;
        g_batTbMsgGJ->livingChanged();
        const double full = batTbMsgGJ::finOf(*r, batAtt::hp);
        if (auto w = view()) w->setEnemyPanleNumber(id, r->number, r->curHp, full);
    };
    // The window numbers the bosses by place, so boss id 102 is passed as 2.
    v->randomEnemyPos(boss ? id - 100 : id, shown);
}

// Each of the ten teams owns 20 ids: team 2, place 3 is 100 + 40 + 3 = 143. After team 9 the count
// returns to 0, so a team's survivors meet their own next wave ten waves later and grow in
// spawnPlace.
void batContorlGJ::showEnemyNext() {
    endStatus = 0;
    const int n = GGjShowNums[static_cast<size_t>(difficulty())];
    for (int place = 1; place <= 20; ++place) spawnPlace(100 + curEnemyTeam * 20 + place, n, false);
    uiPlayEffect(45);
    curEnemyTeam = (curEnemyTeam + 1) % 10;
}

void batContorlGJ::showEnemyBOSS() {
    // Wave enemies and bosses share the ids from 101 on, so the old enemies have to go first.
    store().cleanEnemyMsg();
    const int n = GGjShowNums[static_cast<size_t>(difficulty())];
    for (int place = 1; place <= 3; ++place) {
        spawnPlace(100 + place, n, true);
        if (auto v = view()) v->showEnemyPanle(place, {});
    }
    uiPlayEffect(45);
}

// Sets endStatus to 1 when no enemy stands and back to 0 as soon as one does; it does not touch
// batStatus, so the tick keeps running between waves.
void batContorlGJ::isEnd() {
    if (!g_batTbMsgGJ) return;
    endStatus = store().enemyStanding() ? 0 : 1;
}

// Handles a health bar that ran out. An enemy record stands for a stack: one member is taken off,
// and while others remain the record lives on with full health, so a stack of 3 takes three deaths
// to clear. Each member lost counts as one kill and drops its own coins.
void batContorlGJ::deadContorl(int id, int killer) {
    gjRole* r = store().getBatInfo(id);
    if (!r) return;
    if (batGJ::isEnemy(id)) {
        r->number -= 1;
        if (auto v = view()) {
            const double full = batTbMsgGJ::finOf(*r, batAtt::hp);
            if (r->number > 0) {
                r->curHp = full;
                v->setEnemyPanleNumber(id, r->number, r->curHp, full);
            } else {
                r->status = ROLESTATUSS::death;
                store().livingChanged();
                v->setEnemyPanleNumber(id, 0, 0.0, std::nullopt);
            }
        }
        store().addFbBatDPSMsg(killer, 1);
        bridge().dropCoin(id, 2);
        uiPlayEffect(20);
    } else {
        r->status = ROLESTATUSS::death;
        store().livingChanged();
    }
    bridge().setRoleAnima(id, animaTypeText::dead);
    isEnd();
}

// Returns the living enemies in the order of sortType; other values than 1 to 3 give a random
// order. The reference points to a member that the next call overwrites, so copy the list before
// calling anything that may ask again.
const std::vector<int>& batContorlGJ::getEnemy(int sortType) {
    // The living enemies, listed again only when a record or a status changed since.
    if (livingSeen_ != store().livingVersion()) {
        living_.clear();
        for (const auto& [id, r] : store().getFbRoleMsg())
            if (batGJ::isEnemy(id) && !r.dead()) living_.push_back(id);
        livingSeen_ = store().livingVersion();
    }
    std::vector<int>& out = enemies_;
    // Sorting works on a copy, which leaves living_ in ascending id for the next call.
    out.assign(living_.begin(), living_.end());
    switch (sortType) {
        case 1: store().sortPlayerChouhen(out); break;
        case 2: store().sortPlayerDHp(out); break;
        case 3: store().sortPlayerMinHp(out); break;
        default: store().sortPlayerRandom(out); break;
    }
    return out;
}

// Lists the living units below id 100, pets included, afresh on each call. Here 4 is the random
// order and the default is by threat, unlike in getEnemy.
const std::vector<int>& batContorlGJ::getMyPlayer(int sortType) {
    std::vector<int>& out = mine_;
    out.clear();
    for (const auto& [id, r] : store().getFbRoleMsg())
        if (id < 100 && !r.dead()) out.push_back(id);
    switch (sortType) {
        case 2: store().sortPlayerDHp(out); break;
        case 3: store().sortPlayerMinHp(out); break;
        case 4: store().sortPlayerRandom(out); break;
        default: store().sortPlayerChouhen(out); break;
    }
    return out;
}

// Chooses the candidates for a unit's attack. Stun or hold gives an empty list. A confused unit
// turns on its own side when the draw is 60 or less, a 60 percent chance, and skill 95000204
// switches the order to sort type 3 on either side.
const std::vector<int>& batContorlGJ::getToPlayer(int id) {
    if (holds(id, batBuf::stun) || holds(id, batBuf::hold)) return none_;
    const int64_t r = pf::random(1, 100, "getToPlayerGJ");
    const bool top = batGJHooks().isHSkill(id, 95000204);
    const bool confused = holds(id, batBuf::confuse) && r <= 60;
    if (id < 100) return confused ? getMyPlayer(top ? 3 : 1) : getEnemy(top ? 3 : 4);
    return confused ? getEnemy(top ? 3 : 4) : getMyPlayer(top ? 3 : 1);
}

// Luck plays no part in the decision: the skill opens once skillRation reaches 100, and a seal
// takes 80 off. A value of 150 under seal gives 70 and no cast, while 180 gives exactly 100 and
// casts. Ids 11 to 14 never cast here.
std::optional<int64_t> batContorlGJ::isOpenSkill(int id) {
    if (id >= 11 && id <= 14) return std::nullopt;
    pf::random(0, 100, "isOpenSkillGJ");
    const double chance = store().fin(id, batAtt::skillRation) - (holds(id, batBuf::seal) ? 80 : 0);
    if (chance < 100) return std::nullopt;
    const gjRole* r = store().getBatInfo(id);
    const Value row = r ? getCfgMsg("role_D", Value(r->cfgID())) : Value();
    const double skill = row.get("skill1").asNumber(0);
    if (skill <= 0) return std::nullopt;
    return static_cast<int64_t>(skill);
}

// Trigger 1 fires before the stun and freeze test, so the test sees buffs that trigger may have
// changed. After that the pet either casts its skill or makes normal strikes, and each path closes
// with gameContorlOneEnd. A skill that is due but refused by canOpenSkill ends the action without
// a normal strike.
void batContorlGJ::gameContorlOne(int id) {
    if (batStatus == gameStatus::isEnd) return;
    ++actions_;
    batGJSkillHooks& hooks = batGJHooks();
    hooks.showSkillFactory2(1, id, 0, 0);
    if (holds(id, batBuf::stun) || holds(id, batBuf::freeze)) return gameContorlOneEnd(id);
    if (const auto skill = isOpenSkill(id)) {
        if (auto targets = hooks.canOpenSkill(*skill, id)) {
            beAttackMsg = *targets;
            hooks.skillFactory(*skill, id, *targets);
            bridge().setRoleAnima(id, animaTypeText::skill, {}, {}, false, targets->empty() ? 0 : targets->front());
            // Cleared before the action is closed, so trigger 2 gets 0 as its other unit.
            beAttackMsg.clear();
            gameContorlOneEnd(id);
            const std::string name = getCfgMsg("roleSkill_D", Value(*skill)).get("name").asString();
            bridge().createHurtPiaozi(id, name, 5, false);
            return;
        }
        return gameContorlOneEnd(id);
    }
    // Copied, because hooks called below may ask for another list and overwrite the controller's
    // own.
    candidates_ = getToPlayer(id);
    const gjRole* me = store().getBatInfo(id);
    int hits = me ? std::max(1, me->attackNum) : 1;
    // Only a pet acts here, and the skill engine looks up no skill of ids 11 to 99, so the
    // hero skills that change the hit count (95001203, 95001304) never apply: of them only
    // the pet kind 27 is asked.
    if (hooks.showPetSkillFactory(27, id, 0, 0)) hits = 2;
    hooks.showPetSkillFactoryByType(2, id, candidates_.empty() ? 0 : candidates_.front());
    beAttackMsg.clear();
    // Dodges are decided for all targets before any damage is dealt. Each hit takes the next
    // candidate, so 3 hits on 2 candidates strike twice and the third finds subject 0 and does
    // nothing. Ids 10 to 99 are never put on the strike list.
    for (int i = 0; i < hits; ++i) {
        const int subject = static_cast<size_t>(i) < candidates_.size() ? candidates_[static_cast<size_t>(i)] : 0;
        bool dodged = false;
        if (subject != 0 && (subject < 10 || subject >= 100)) {
            dodged = g_batMathGJ->isDuoshan(store().fin(id, batAtt::jingzhun), store().fin(subject, batAtt::duoshan), id);
            if (dodged)
                statusContorl(subject, batStatusTypes::DS);
            else
                beAttackMsg.push_back(subject);
        }
        if (subject != 0) bridge().setRoleAnima(id, animaTypeText::Attack, {}, {}, dodged, subject);
    }
    // The loop runs over its own copy, so a hook that changes beAttackMsg cannot disturb it.
    struck_ = beAttackMsg;
    for (int target : struck_) {
        if (auto v = view()) v->showHitAnima(target);
        hooks.showSkillFactory2(15, id, target, 0);
        hooks.showSkillFactory2(13, id, target, 0);
        // mustHit is true because the dodge was already rolled above; a second roll would lower
        // the chance to hit.
        const double dealt = playerAttack(id, target, std::nullopt, true).value_or(0);
        hooks.showSkillFactory2(5, target, 0, 0);
        hooks.showSkillFactory2(7, target, 0, 0);
        hooks.showSkillFactory2(14, id, target, dealt);
        hooks.showPetSkillFactoryByType(1, id, target);
        hooks.showPetSkillFactoryHero(target, id);
        hooks.showPetSkillFactory(31, id, target, dealt);
        isFanji(id, target);
    }
    beAttackMsg.clear();
    hooks.showPetSkillFactoryByType(3, id, candidates_.empty() ? 0 : candidates_.front());
    gameContorlOneEnd(id);
}

// The pending second cast is taken first, so its effects are in place before the buffs act and
// count down.
void batContorlGJ::gameContorlOneEnd(int id, bool noNext) {
    batGJSkillHooks& hooks = batGJHooks();
    if (const auto again = hooks.takeSecondCast(id)) {
        bridge().setRoleAnima(id, animaTypeText::skill);
        const std::string name = getCfgMsg("roleSkill_D", Value(*again)).get("name").asString();
        bridge().createHurtPiaozi(id, name + "x2", 5, false);
    }
    hooks.openBufContorl(id, batBuf::dot);
    hooks.openBufContorl(id, batBuf::regen);
    hooks.roleBufTime(id);
    hooks.showSkillFactory2(2, id, beAttackMsg.empty() ? 0 : beAttackMsg.front(), 0);
    hooks.openBufContorl(id, batBuf::dot);
    hooks.openBufContorl(id, batBuf::regen);
    // With noNext the callbacks stay queued for a later action's end.
    if (noNext || tbRoleActionEndFunc.empty()) return;
    // The list is moved out before it runs: a callback that registers another one adds to the
    // emptied member, which waits for the next action's end, and the loop's vector is not changed
    // underneath it.
    auto fns = std::move(tbRoleActionEndFunc);
    tbRoleActionEndFunc.clear();
    for (auto& fn : fns) fn();
}

// An empty result means dodged, while 0 means the strike landed without effect. The critical roll
// comes after the basic damage, which mathHuiXinHurt then raises, and the outcome travels on to
// hurtContorl for display.
std::optional<double> batContorlGJ::playerAttack(int attacker, int target, std::optional<double> damage,
                                                bool mustHit) {
    if (!mustHit &&
        g_batMathGJ->isDuoshan(store().fin(attacker, batAtt::jingzhun), store().fin(target, batAtt::duoshan), attacker)) {
        statusContorl(target, batStatusTypes::DS);
        return std::nullopt;
    }
    double d = g_batMathGJ->mathEnemyComHurt(attacker, target, damage);
    const bool crit = g_batMathGJ->isHuiXin(store().fin(attacker, batAtt::huixin), store().fin(target, batAtt::huixin));
    if (crit) d = g_batMathGJ->mathHuiXinHurt(d, attacker);
    return hurtContorl(target, d, attacker, crit ? batStatusTypes::HX : batStatusTypes::com);
}

// Ids below 100 are turned away at once, so pets lose no health through this path. The amount
// reported is what mathPlayerHurt returned, which may differ from the damage asked for.
double batContorlGJ::hurtContorl(int target, double damage, int source, int outcome) {
    if (target < 100 || damage <= 0) return 0;
    const auto res = g_batMathGJ->mathPlayerHurt(target, damage);
    if (!res) return 0;
    const double dealt = res->first;
    // Striking a marked target heals the source by 40 percent of the damage dealt, 80 for 200,
    // unless the source is a pet or the target itself.
    if (holds(target, batBuf::mark) && source != target && !batGJ::isPet(source))
        zhiliaoContorl(source, 0.4 * dealt, std::nullopt, false);
    // A critical blow floats in its own look, and "会心" stands over the attacker.
    bridge().createNumberPiaozi(target, '-', static_cast<int64_t>(dealt), outcome == batStatusTypes::HX ? 1 : 0, false);
    statusContorl(source, outcome);
    bridge().setWndHp(target);
    // Death is handled last, after the blow has been shown; for a stack it also refills the health
    // bar for the next member.
    if (res->second) deadContorl(target, source);
    return dealt;
}

// Healing is rounded up before lessHeal cuts it to 40 percent: 10.2 becomes 11 and then 4.4, of
// which the float shows 4. An amount of 0 or less only shows the outcome over the source, and a
// unit without health is not healed, since that takes FuhuoContorl.
void batContorlGJ::zhiliaoContorl(int id, double amount, std::optional<int> source, bool crit) {
    amount = std::ceil(amount);
    if (batGJ::isPet(id)) return;
    if (holds(id, batBuf::lessHeal)) amount *= 0.4;
    if (amount <= 0) {
        if (source) statusContorl(*source, crit ? batStatusTypes::HX : batStatusTypes::com);
        return;
    }
    const gjRole* r = store().getBatInfo(id);
    if (!r || r->curHp <= 0) return;
    // A heal is passed as negative damage.
    g_batMathGJ->mathPlayerHurt(id, -amount);
    bridge().createNumberPiaozi(id, '+', static_cast<int64_t>(amount), 3, crit);
    bridge().setWndHp(id);
}

void batContorlGJ::FuhuoContorl(int id, double hp) {
    gjRole* r = store().getBatInfo(id);
    if (!r) return;
    r->status = ROLESTATUSS::living;
    // Without this the cached list of living enemies would go on leaving the unit out.
    store().livingChanged();
    r->curHp = hp;
    bridge().setRoleAnima(id, animaTypeText::fuhuo);
    bridge().setWndHp(id);
}

void batContorlGJ::huanxingContorl(int id) {
    gjRole* r = store().getBatInfo(id);
    // Puts the unit's round one behind the current one: in round 0 it becomes -1.
    if (r && !r->dead()) r->trunCout = batTrun - 1;
}

void batContorlGJ::playerAddChouhen(int id, double damage, std::optional<double> added) {
    gjRole* r = store().getBatInfo(id);
    if (!r) return;
    // A given amount replaces the computed one; otherwise 200 damage at a rate of 1.5 adds 300.
    r->att[batAtt::baseCouhen] += added ? *added : damage * r->att[batAtt::CouhenRaionA];
    r->touch();
}

// The kind decides which arguments count: buf is read just for Buf, value and text just for
// statusBuf. Kinds without a case, such as a plain hit, show nothing.
void batContorlGJ::statusContorl(int id, int kind, int buf, double value, const std::string& text) {
    switch (kind) {
        case batStatusTypes::HX:
            bridge().createHurtPiaozi(id, "会心", 5, false);
            break;
        case batStatusTypes::DS:
            bridge().createStausPiaozi(id, "k");
            uiPlayEffect(16);
            break;
        case batStatusTypes::Buf: {
            const batRoleSkillRow* row = g_batCfg ? g_batCfg->roleSkill(buf) : nullptr;
            if (row && !row->nTypeStr.empty()) bridge().createStausPiaozi(id, row->nTypeStr);
            if (row && row->attckObjType == 1) bridge().getItemStatusUp(id, 1, row->name);
            if (row && row->attckObjType == 2) bridge().getItemStatusUp(id, 0, row->name);
            break;
        }
        // A negative value passes 1 and a positive one 0, the same flags the Buf case uses for
        // attckObjType 1 and 2.
        case batStatusTypes::statusBuf:
            if (value != 0) bridge().getItemStatusUp(id, value < 0 ? 1 : 0, text);
            break;
        default:
            break;
    }
}

void batContorlGJ::isFanji(int attacker, int target) {
    const double rebound = store().fin(target, 27);
    // The roles swap: the struck unit becomes the source of the rebound.
    if (rebound > 0) hurtContorl(attacker, rebound, target);
}
