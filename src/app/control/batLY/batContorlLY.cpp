/*
 * Plays one trial fight from the building of the unit records to the report of its outcome.
 * initHeroMsg and initEnemyMsg fill the record store, then initGameMsg resets the state, seeds the
 * random source and enters the loop. Each frame picks one unit for gameContorlOne, which settles
 * the targets and hands the screen two callbacks, one for the hit and one for the close of the
 * action. The hit callback applies damage through playerAttack and hurtContorl, and the close asks
 * the loop for another frame. The steps share beAttackMsg, batStatus and the random sequence, so
 * moving a draw or a clear changes the fights that follow.
 */
#include "app/control/batLY/batContorlLY.h"

#include <cmath>

#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/control/bat/batCfg.h"
#include "app/control/batLY/batMathLY.h"
#include "app/control/batLY/batRoleSkillContorlLY.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/control/batLY/batWndContorlLY.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/gData/tbMsg/shilianMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/engine/Random.h"

std::unique_ptr<batContorlLY> g_batContorlLY;

namespace {
// Result operations of request_shilianInfo.
constexpr int kWon = 1, kLost = 3;
// Hero skills the action reads, and the artifact talent that may keep 95001002's bonus.
constexpr int64_t kGuard = 95000304, kCounterEffect = 95000804, kLowestHp = 95000204, kDoubleStrike = 95001203,
                  kMultiStrike = 95001304, kStackAttack = 95001002, kStackCrit = 95001004, kKeepTalent = 90000010;

batLYRequest& requestHolder() {
    static batLYRequest r;
    return r;
}
// These shortcuts dereference the module globals without a test, so the record store, the maths
// and the skill control must exist before a hero, an enemy or a fight is set up.
batTbMsgLY& store() { return *g_batTbMsgLY; }
batLYWndBridge& wnd() { return batLYWnd(); }
batLYSkillHooks& hooks() { return g_batRoleSkillContorlLY->hooks(); }
batRoleSkillContorlLY& skill() { return *g_batRoleSkillContorlLY; }
batMathLY& maths() { return *g_batMathLY; }
double fin(int id, int n, bool noStatusBuf = false) { return g_batTbMsgLY->fin(id, n, noStatusBuf); }
// A buff that counts when its value is above 0, and one that counts when it is not 0.
bool holds(int id, int buf) { return g_batTbMsgLY->bufValue(id, buf) > 0; }
bool holdsAny(int id, int buf) { return g_batTbMsgLY->bufValue(id, buf) != 0; }
// Fires a skill trigger for a unit and drops the list of fired skills. initHeroMsg needs that list
// for trigger 10, so it calls the hook itself and passes true as the last argument.
void fire(int trigger, int unit, int other = 0, double value = 0) {
    hooks().showSkillFactory2(trigger, unit, other, value, false);
}
std::string skillName(int64_t id) {
    const batRoleSkillRow* row = g_batCfg ? g_batCfg->roleSkill(id) : nullptr;
    return row ? row->name : std::string();
}
// An installed request function replaces the server call entirely; without either of them the
// outcome is dropped silently.
void sendRequest(int nType, const Value& id, const Value& tbClientMsg, const Value& value) {
    if (requestHolder()) {
        requestHolder()(Value(nType), id, tbClientMsg, value);
        return;
    }
    if (g_svSendMsgControl) g_svSendMsgControl->request_shilianInfo(Value(nType), id, tbClientMsg, value);
}
// The living heroes (ids below 10) or enemies (above 100), sorted by kind, into ids
// (emptied first); false for another kind.
bool living(std::vector<int>& ids, bool heroes, int sortKind) {
    // The list is emptied before the kind is checked, so a refused kind leaves no old targets in
    // it. Ids from 10 to 100 belong to neither side here: the pet of hero 2 has id 12 and is
    // therefore not a target.
    ids.clear();
    if (sortKind < 1 || sortKind > 3) return false;
    for (const batRoleInfo* r : store().roles())
        if (!r->dead() && (heroes ? r->id < 10 : r->id > 100)) ids.push_back(r->id);
    batSortTargets(store(), ids, sortKind);
    return true;
}
// nullopt means an unknown sort kind, while an empty list means that nobody on that side is alive.
std::optional<std::vector<int>> living(bool heroes, int sortKind) {
    std::vector<int> ids;
    if (!living(ids, heroes, sortKind)) return std::nullopt;
    return ids;
}
}  // namespace

void setBatLYRequest(batLYRequest r) { requestHolder() = std::move(r); }

// ---------------------------------------------------------------- the loop

void batContorlLY::dropOpenSkill() { skill().haveOpen = false; }

// ---------------------------------------------------------------- set-up

void batContorlLY::initHeroMsg() {
    // Both tables are emptied first because the loops below fill them again; values of the
    // previous fight would otherwise mix with the new ones.
    store().cleanFbBatMsg();
    store().cleanTbGuanghuanMSg();
    const auto lineup = batLineup();
    for (int s = 1; s <= 3; ++s) {
        if (lineup[static_cast<size_t>(s)] <= 0) continue;
        // Trigger 10 runs for the whole line-up before the second loop builds the first record, so
        // what one hero's aura stores is already there when any of the heroes is built.
        const auto fired = hooks().showSkillFactory2(10, s, 0, 0, true);
        if (fired.empty() || !wnd().screenExists()) continue;
        std::string names;
        for (const auto& f : fired)
            if (const batRoleSkillRow* row = g_batCfg ? g_batCfg->roleSkill(f.skill) : nullptr)
                names += "[" + row->nameJian + "]";
        wnd().setRoleGuanhuan(s, names);
    }
    for (int s = 1; s <= 3; ++s) {
        if (lineup[static_cast<size_t>(s)] <= 0) continue;
        setHeroMsgOne(s);
        if (!store().getBatInfo(s)) continue;
        for (int64_t sk : {kGuard, kCounterEffect}) {
            const auto slot = hooks().isHSkill(s, sk);
            if (!slot) continue;
            // The value passed is a percentage of the hero's dps: with a dps of 500 and a skill
            // value of 20 it is 100. The record must be stored before this, since fin reads from
            // the store.
            hooks().showSkill_10(s, s, sk, fin(s, batAtt::dps) * hooks().mathSkillValue(s, sk, *slot) / 100);
        }
    }
}

void batContorlLY::setHeroMsgOne(int slot) {
    const int64_t heroId = batLineup()[static_cast<size_t>(slot)];
    if (heroId <= 0) return;
    // The record is built from the hero's id but filed under the slot, so from here on ids 1 to 3
    // mean places in the line-up. setBatInfo must come after the id is set.
    batRoleInfo built = store().initHeroMsg(heroId);
    built.index = built.id = slot;
    built.setCfgID(heroId);
    const int status = store().setBatInfo(built).status;
    wnd().setWndHp(slot, true);
    fire(16, slot);
    // The starting threat is read back from the stored record after trigger 16, not from the local
    // copy, so a change the trigger made to it is included.
    store().addFbBatMsg(fbBatMsgKey::chouhenMath, slot, store().getBatInfo(slot)->att[batAtt::baseCouhen]);
    batStorePet(store(), slot, heroId, status);
}

void batContorlLY::initEnemyMsg() {
    for (int s = 1; s <= 5; ++s) setEnemyMsgOne(s);
}

void batContorlLY::setEnemyMsgOne(int slot) {
    // Without the trial data the fight falls back to floor 1, the same fallback that isENdSendMsg
    // uses when it reports the floor.
    const int64_t floor = g_shilianMsg ? g_shilianMsg->getInfoCeng() : 1;
    const Value row = getCfgMsg("wjsy_D", Value(floor));
    batRoleInfo enemy = store().initEnemyMsg(slot);
    enemy.index = slot;
    // The middle place, slot 3, takes the floor's boss; the other four share one enemy id. A
    // missing cell gives config id 0.
    enemy.setCfgID(row.get(slot == 3 ? "bossId" : "enemyID").asInt(0));
    // Enemies get ids 1001 to 1005, which keeps them above the limit of 100 that living, isEnd and
    // playerAttackAnim use to tell the sides apart.
    enemy.id = 1000 + slot;
    store().setBatInfo(enemy);
    wnd().setWndHp(enemy.id, true);
    fire(16, enemy.id);
}

// Expects the records to be built already: it resets the flow state but does not touch the store.
// The seed is set before the loop starts, so the same records and seed repeat a fight only while
// the random draws keep their number and order.
void batContorlLY::initGameMsg(int64_t seed) {
    deadHero.clear();
    pf::seed(static_cast<uint64_t>(seed));
    sendMsg = false;
    batTrun = 0;
    endStatus = 0;
    tbRoleActionEndFunc.clear();
    batStatus = gameStatus::batIng;
    beAttackMsg.clear();
    curPlayer.reset();
    action_ = 0;
    actor_ = 0;
    // No action is open at the start. With this flag true, deadContorl does not take a death for
    // the end of a running action.
    actionEnded_ = true;
    actedInRound_ = 0;
    roundGuard_.reset();
    framePending_ = actorDied_ = roundOpening_ = false;
    skill().haveOpen = false;
    wnd().cleanTbTextMSg();
    // Paired with dropRoleLevel in isENdSendMsg, which runs when the outcome is sent.
    if (g_batMathLY) g_batMathLY->holdRoleLevel();
    drive([this] { gameContorlFrame(); });
    scheduENd();
}

// ---------------------------------------------------------------- turns

void batContorlLY::gameContorlFrame() {
    if (batStatus == gameStatus::isEnd) return;
    cleanplayerAttack();
    // The next unit is chosen before the hooks of the fallen run, so their effects on the records
    // do not alter this choice. The sides are counted only after the hooks, so the end check does
    // see those effects.
    const int chosen = batChooseNext(store(), round());
    {
        // The ids are copied out first because a hook may change the records, and that must not
        // happen while roles() is being walked.
        batIdLease dead;
        for (const batRoleInfo* r : store().roles())
            if (r->dead()) dead->push_back(r->id);
        for (int id : *dead) {
            domainHook(23, id);
            domainHook(34, id);
        }
    }
    isEnd();
    if (chosen && batStatus != gameStatus::isEnd) {
        choseActor(chosen);
        gameContorlOne(chosen);
        return;
    }
    // Reached when nobody is left to act in this round or when the fight has just ended; both
    // cases leave no current player.
    curPlayer.reset();
    if (batStatus != gameStatus::isEnd && roundGuard_.stuck(store(), round(), actedInRound_)) {
        // A fight has no round limit; one that cannot end by itself (nobody acted in the
        // round, or the round repeats an earlier round's state) ends as lost.
        cclog("batContorlLY: the fight cannot go on, it is lost", round(), actedInRound_);
        batStatus = gameStatus::isEnd;
        endStatus = 2;
    }
    if (batStatus == gameStatus::isEnd) {
        isENdSendMsg();
        return;
    }
    batTrun = round() + 1;
    // Cleared only after the stuck test above has read it, since that test needs the count of the
    // round that is closing.
    actedInRound_ = 0;
    wnd().setBatHuihe(round());
    wnd().setHaveAttckAll(0);
    gameContorlFrameStart();
    openRound();
    // The first choice of the new round is left to drive(), which makes it after this frame has
    // returned, with trigger 12 already fired for the living units.
    framePending_ = true;
}

void batContorlLY::gameContorlFrameStart() {
    batEachLiving(store(), [](int id) { fire(12, id); });
}

void batContorlLY::gameContorlOne(int p) {
    ++actedInRound_;
    ++action_;
    actor_ = p;
    actionEnded_ = false;
    fire(1, p);
    // The record is fetched after trigger 1, because a skill fired there may have changed the
    // store or removed the unit.
    batRoleInfo* rec = store().getBatInfo(p);
    if (!rec || rec->trunCout == round()) {
        // A skill at trigger 1 took the action (and closed it).
        if (!actionEnded_) gameContorlOneEnd(p);
        return;
    }
    // Marks the turn as used before the stun test, so a stunned or frozen unit loses this turn and
    // is not chosen again in the same round. It still goes through gameContorlOneEnd, where its
    // buffs are handled.
    rec->trunCout = round();
    wnd().setHaveAttck(p, 1);
    if (holdsAny(p, batBuf::stun) || holdsAny(p, batBuf::freeze)) {
        gameContorlOneEnd(p);
        return;
    }
    std::optional<int64_t> sk = isOpenSkill(p);
    const int hits = rec->attackNum;
    // An enemy skill whose type is not 1 is not cast as an action, so the enemy makes a normal
    // attack instead. A missing config row has the same result.
    if (sk && batIsEnemy(p)) {
        const batEnemySkillRow* row = g_batCfg ? g_batCfg->enemySkill(g_batCfg->enemySkillId(rec->cfgID())) : nullptr;
        if (!row || row->skillType != 1) sk.reset();
    }
    if (!sk) {
        normalAttack(p, hits);
        return;
    }
    const int64_t sid = *sk;
    if (!batIsEnemy(p)) {
        const auto targets = hooks().canOpenSkill(sid, p);
        // Once the skill roll has succeeded, a skill without valid targets ends the action; there
        // is no fallback to a normal attack.
        if (!targets) {
            gameContorlOneEnd(p);
            return;
        }
        beAttackMsg = *targets;
        // The callback owns a copy of the targets, because beAttackMsg is shared and may be
        // changed before the animation reaches its hit moment.
        wnd().setRoleAnima(p, animaTypeText::skill, actionStep([sid, p, t = *targets] { hooks().skillFactory(sid, p, t); }),
                           actionEndStep(p, false, false), false, 0);
        wnd().createHurtPiaozi(p, Value(skillName(sid)), 5, false);
        return;
    }
    if (!hooks().canOpenSkillEnemy(p)) {
        gameContorlOneEnd(p);
        return;
    }
    wnd().setRoleAnima(p, animaTypeText::skill, actionStep([p] {
                           hooks().skillFactoryEnemy(p);
                           const double v = store().getTbGuanghuanMSg(batLY::kAuraCounter).value_or(0);
                           if (v > 0) hooks().skillIDContorl95000804(p, v);
                       }),
                       actionEndStep(p, false, false), false, 0);
}

// Settles the number of blows and who is struck, with dodges already rolled, then starts the
// animation. The damage itself waits for the hit moment, where attackHit reads beAttackMsg.
void batContorlLY::normalAttack(int p, int hits) {
    std::vector<int>& list = attackList_;
    toPlayer(p, list);
    std::optional<double> secondValue;
    if (const auto slot = hooks().isHSkill(p, kDoubleStrike)) {
        secondValue = hooks().mathSkillValue(p, kDoubleStrike, *slot);
        hits = 2;
    }
    const auto multi = hooks().isHSkill(p, kMultiStrike);
    if (multi) {
        const double v = hooks().mathSkillValue(p, kMultiStrike, *multi);
        const int64_t r = pf::random(1, 100, "skill95001304");
        // With v = 20, rolls 1 to 9 give three hits, 10 to 29 give two, and 30 to 100 leave the
        // count as it was.
        if (r < 10)
            hits = 3;
        else if (static_cast<double>(r) < v + 10)
            hits = 2;
    }
    if (hooks().showPetSkillFactory(27, p, 0, 0)) hits = 2;
    hooks().showPetSkillFactoryByType(2, p, 0);
    const size_t n = list.size();
    for (int i = 1; i <= hits; ++i) {
        const size_t pos = static_cast<size_t>(i);
        // Hit i goes to the i-th target in sort order. A unit with three hits and two targets
        // strikes both once and the third hit is dropped, unless the multi-strike skill redirects
        // it.
        std::optional<int> subject = pos <= n ? std::optional<int>(list[pos - 1]) : std::nullopt;
        std::optional<int> struck = subject;
        if (multi && i >= 2) {
            struck.reset();
            // From the second hit on, multi-strike picks from the whole list, so one unit can
            // appear in beAttackMsg more than once; each entry is a separate blow.
            if (n > 0) struck = list[static_cast<size_t>(pf::random(1, static_cast<int64_t>(n), "skill95001304pick")) - 1];
        }
        if (!struck) continue;
        if (!playerIsDuoshan(p, subject)) beAttackMsg.push_back(*struck);
    }
    const bool allDodged = beAttackMsg.empty();
    if (!allDodged) {
        batRoleInfo* rec = store().getBatInfo(p);
        // proToBoj holds the first target of the previous attack that landed. Changing to another
        // first target removes the stacked dps bonus, unless the keep talent wins its roll;
        // staying on the same target keeps the stacks without a roll.
        if (rec && rec->proToBoj && *rec->proToBoj != list.front()) {
            const double t = batHeroPets().mathTbTfValue(kKeepTalent, 2, rec->cfgID());
            const bool keep = t > 0 && static_cast<double>(pf::random(0, 100, "skill95001002keep")) < t;
            if (!keep) hooks().cleanRoleStatusBuf(p, 10000 + batAtt::dps, kStackAttack);
        }
        // Fetched again because the buff removal above may have changed the store.
        if ((rec = store().getBatInfo(p))) rec->proToBoj = list.front();
    }
    const int first = n > 0 ? list.front() : 0;
    hooks().showPetSkillFactoryByType(3, p, first);
    // The animation is played even when every blow was dodged or there was no target, because its
    // end step is what closes the action.
    wnd().setRoleAnima(p, animaTypeText::Attack, actionStep([this, p, secondValue] { attackHit(p, secondValue); }),
                       actionEndStep(p, false, false), allDodged, first);
}

void batContorlLY::attackHit(int p, std::optional<double> secondValue) {
    // An answer from hook 22 replaces the attacker's whole hit, including all triggers below.
    if (domainHook(22, p)) return;
    // The struck units as the hit began (the hits may change beAttackMsg), in a list kept for
    // its capacity; a hit inside another's (never seen) gets a list of its own.
    std::vector<int> own;
    std::vector<int>& struck = hitting_ ? own : struck_;
    struck.assign(beAttackMsg.begin(), beAttackMsg.end());
    const bool outer = !hitting_;
    hitting_ = true;
    for (size_t k = 0; k < struck.size(); ++k) {
        const int t = struck[k];
        std::optional<double> given;
        // Blows after the first use the double-strike share: with a dps of 400 and a value of 60
        // they deal a given 240. The first blow keeps the normal formula.
        if (secondValue && k >= 1) given = fin(p, batAtt::dps) * *secondValue / 100;
        fire(15, p, t);
        fire(13, p, t);
        // The last argument marks the blow as certain to land, because normalAttack has already
        // rolled the dodge; rolling it here again would give the target a second chance.
        const double d = playerAttack(p, t, given, true, true).value_or(0);
        fire(5, t, p);
        fire(7, t, p);
        fire(14, p, t, d);
        hooks().showPetSkillFactoryByType(1, p, t);
        hooks().showPetSkillFactoryHero(t, p);
        hooks().showPetSkillFactory(31, p, t, d);
        domainHook(3, p, t);
        // At most one of these calls reaches the skill hooks, since domainHook answers only for
        // the number equal to the owner's skillID.
        for (int hook = 5; hook <= 18; ++hook) domainHook(hook, p, t);
        domainHook(19, t);
        domainHook(31, t, p);
        isFanji(p, t, d);
    }
    if (outer) hitting_ = false;
}

void batContorlLY::gameContorlOneEnd(int id, bool noNext, bool recastDone) {
    const bool actor = id == actor_;
    if (actor) {
        if (actionEnded_) return;
        // A skill that has set haveOpen is cast once more before the action closes. The action
        // stays open meanwhile, and the second close arrives with recastDone true, which lets it
        // pass this test.
        if (skill().haveOpen && !recastDone) {
            const auto msg = skill().curSkillMsg;
            wnd().setRoleAnima(id, animaTypeText::skill, actionStep([msg, id] {
                                   const auto cast = hooks().skillFactory(msg.skillId, msg.caster, msg.targets);
                                   skill().haveOpen = false;
                                   wnd().createHurtPiaozi(id, Value(skillName(cast.second) + "x2"), 5, false);
                               }),
                               actionEndStep(id, noNext, true), false, 0);
            return;
        }
        // Set before the buffs are handled: if damage over time kills the actor below, deadContorl
        // sees a finished action and does not close it a second time.
        actionEnded_ = true;
    }
    hooks().openBufContorl(id, batBuf::dot);
    hooks().openBufContorl(id, batBuf::regen);
    hooks().roleBufTime(id);
    wnd().reloadBatMSgWnd();
    fire(2, id, beAttackMsg.empty() ? 0 : beAttackMsg.front());
    wnd().setHaveAttck(id, 1);
    hooks().openBufContorl(id, batBuf::dot);
    hooks().openBufContorl(id, batBuf::regen);
    // A unit closed while another's action runs (a skill that marks a waiting unit) hands
    // nothing on.
    if (noNext || (!actor && !actionEnded_)) return;
    gameContorlOneEndFunc(id);
    framePending_ = true;
    // Inside drive() the pending frame is picked up by the running loop. A close that comes from
    // outside needs an empty step to start the loop, or the fight would stop here.
    if (!driving_) drive([] {});
}

// ---------------------------------------------------------------- the end

void batContorlLY::isEnd() {
    // Once sent, the outcome stands.
    if (sendMsg) return;
    bool players = false, enemies = false;
    // Rebuilt on each count, so a hero who has been revived drops out of the list of the dead.
    // Pets, with ids 11 to 13, count for neither side and cannot keep a fight going.
    deadHero.clear();
    for (const batRoleInfo* r : store().roles()) {
        if (r->id <= 10) {
            if (r->dead()) deadHero.push_back(r->cfgID());
            else players = true;
        } else if (r->id > 100 && !r->dead()) {
            enemies = true;
        }
    }
    batEndFromSides(players, enemies, batStatus, endStatus);
}

void batContorlLY::isENdSendMsg() {
    // deadContorl and gameContorlFrame both call this; sendMsg makes sure that only the first call
    // after the end sends a request.
    if (batStatus != gameStatus::isEnd || sendMsg) return;
    sendMsg = true;
    if (g_batMathLY) g_batMathLY->dropRoleLevel();
    Value dead = Value::table();
    for (int64_t h : deadHero) dead.push(Value(h));
    const Value floor(g_shilianMsg ? g_shilianMsg->getInfoCeng() : int64_t{1});
    const Value value(static_cast<int64_t>(round()) + batCheckOffset());
    if (endStatus == 2) {
        wnd().showEndWnd(2);
        sendRequest(kLost, floor, dead, value);
        return;
    }
    sendRequest(kWon, floor, dead, value);
    wnd().showEndWnd(1);
}

batWndBridge& batContorlLY::fightScreen() const { return wnd(); }

// ---------------------------------------------------------------- one action

std::optional<int64_t> batContorlLY::isOpenSkill(int id) {
    const batRoleInfo* r = store().getBatInfo(id);
    if (!r) return std::nullopt;
    const double seal = holds(id, batBuf::seal) ? 80 : 0;
    if (batIsEnemy(id)) {
        if (r->skillID <= 0 || r->skillISOpen != 1) return std::nullopt;
        const int64_t n = pf::random(0, 100, "isOpenSkill");
        // The roll runs from 0 to 100 and the skill opens when it does not exceed the rate. A rate
        // of 90 under a seal drops to 10, so rolls 0 to 10 still open it.
        if (static_cast<double>(n) > fin(id, batAtt::skillRation) - seal) return std::nullopt;
        return r->skillID;
    }
    // Drawn before the checks, so a pet or a hero without a skill uses up one roll too, whereas an
    // enemy whose skill is not open returns before drawing.
    const int64_t n = pf::random(0, 100, "isOpenSkill");
    const batRoleRow* role = batIsPet(id) || !g_batCfg ? nullptr : g_batCfg->role(r->cfgID());
    if (!role || static_cast<double>(n) > fin(id, batAtt::skillRation) - seal || role->skill[1] <= 0)
        return std::nullopt;
    return role->skill[1];
}

std::optional<std::vector<int>> batContorlLY::getMyPlayer(int sortKind) { return living(true, sortKind); }
std::optional<std::vector<int>> batContorlLY::getEnemy(int sortKind) { return living(false, sortKind); }

std::vector<int> batContorlLY::getToPlayer(int id) {
    std::vector<int> list;
    toPlayer(id, list);
    return list;
}

void batContorlLY::toPlayer(int id, std::vector<int>& out) {
    out.clear();
    if (holdsAny(id, batBuf::stun) || holdsAny(id, batBuf::hold)) return;
    // Drawn for every unit that can choose, confused or not, which keeps the number of draws
    // independent of the buff.
    const int64_t r = pf::random(1, 100, "getToPlayer");
    const batRoleInfo* rec = store().getBatInfo(id);
    const bool confused = rec && rec->buf(batBuf::confuse) != nullptr;
    if (!batIsEnemy(id)) {
        const int kind = hooks().isHSkill(id, kLowestHp) ? 3 : 1;
        // A confused hero turns on the heroes' own side for rolls 1 to 60, and that list may
        // include the hero itself. A confused enemy picks from the enemies without regard to the
        // roll.
        living(out, confused && r <= 60, kind);
    } else {
        living(out, !confused, 1);
    }
    // For an enemy with one of these domain kinds the answer replaces the whole list, even with an
    // empty one; heroes keep the list chosen above.
    for (int hook : {25, 26, 35}) {
        batLYHookAnswer a = domainHook(hook, id);
        if (!a) continue;
        out.assign(a.units.begin(), a.units.end());
        break;
    }
}

// More than a test: a dodge also shows its animation and status and asks hook 20. nullopt means
// that the blow lands or that there is no target.
std::optional<int> batContorlLY::playerIsDuoshan(int attacker, std::optional<int> target) {
    if (!target) return std::nullopt;
    if (!maths().isDuoshan(fin(attacker, batAtt::jingzhun), fin(*target, batAtt::duoshan), attacker, *target))
        return std::nullopt;
    playerIsDuoshanControl(attacker, *target);
    domainHook(20, attacker, *target);
    return batStatusTypes::DS;
}

void batContorlLY::playerIsDuoshanControl(int attacker, int target) {
    statusContorl(target, batStatusTypes::DS);
    wnd().setRoleAnima(target, animaTypeText::duoshan, {}, {}, false, attacker);
}

// Resolves one blow in a fixed order: dodge, damage, critical, loss of health, life steal, hook
// 27. The returned figure is the computed damage, which can differ from the amount mathPlayerHurt
// reports as dealt.
std::optional<double> batContorlLY::playerAttack(int a, int t, std::optional<double> hurt, bool noReAttck, bool isMz,
                                                 std::optional<double> addHurt) {
    if (!store().getBatInfo(a) || !store().getBatInfo(t)) return std::nullopt;
    if (!isMz && playerIsDuoshan(a, t)) return std::nullopt;
    double dmg = isMz && hurt ? *hurt : maths().mathEnemyComHurt(a, t, false, hurt, addHurt);
    int outcome = batStatusTypes::com;
    // The roll is drawn for every blow; a must-hit blow is never critical.
    if (maths().isHuiXin(fin(a, batAtt::huixin), fin(t, batAtt::huixin), a) && !isMz) {
        dmg = maths().mathHuiXinHurt(dmg, a, t);
        // A critical blow uses up the critical bonus that this skill has stacked.
        hooks().cleanRoleStatusBuf(a, batAtt::huixin, kStackCrit);
        outcome = batStatusTypes::HX;
    }
    hurtContorl(t, dmg, outcome, a, noReAttck);
    isXixue(a, dmg);
    domainHook(27, a, 0, dmg);
    return dmg;
}

void batContorlLY::isXixue(int attacker, double) {
    const double steal = fin(attacker, batAtt::xixue);
    if (steal <= 0) return;
    // The heal comes from the attribute itself, adjusted by the healing bonus and rounded up; the
    // damage of the blow plays no part.
    zhiliaoContorl(attacker, std::ceil(batRaisedBy(steal, hooks().getStatusBufByID(attacker, batAtt::zhiliaoAdd))));
}

// Runs after a resolved blow: the target's rebound, then its counter-attack, then the attacker's
// combo. Their blows go through playerAttack, which does not call this method itself, so a combo
// does not start another combo.
void batContorlLY::isFanji(int a, int t, double) {
    if (const double rebound = fin(t, batAtt::fantan); rebound > 0) playerAttack(t, a, rebound, true);
    if (const double counter = fin(t, batAtt::reAttck); counter > 0) {
        const int64_t r = pf::random(1, 1000, "counter");
        // Rolls from 1 to 1000 allow tenths of a percent: a counter of 25 succeeds on 1 to 249.
        if (static_cast<double>(r) < counter * 10 && !holdsAny(t, batBuf::stun) && !holdsAny(t, batBuf::hold) &&
            !holdsAny(t, batBuf::freeze) && wnd().screenExists()) {
            // The counter's damage lands when its animation reaches the callback, so it goes
            // through drive() like other screen callbacks.
            wnd().getItemAnimaAttack(t, [this, t, a] { drive([this, t, a] { playerAttack(t, a, std::nullopt, true); }); });
            wnd().createHurtPiaozi(t, Value(1), 6, false);
        }
    }
    const double combo = fin(a, batAtt::CAttck) + maths().mathRoleCAttact(a, t);
    if (combo > 0) {
        const int64_t r = pf::random(1, 1000, "combo");
        if (static_cast<double>(r) < combo * 10) {
            playerAttack(a, t);
            wnd().createHurtPiaozi(a, Value(2), 6, false);
        }
    }
}

void batContorlLY::playerAddChouhen(int id, double damage, std::optional<double> added) {
    batRoleInfo* r = store().getBatInfo(id);
    if (!r) return;
    // A given amount replaces the computed one. Otherwise threat grows by damage times the unit's
    // ratio: 200 damage at 1.5 adds 300.
    r->att[batAtt::baseCouhen] += added ? *added : damage * r->att[batAtt::CouhenRaionA];
    r->touch();
    store().setFbBatMsg(fbBatMsgKey::chouhenMath, id, r->att[batAtt::baseCouhen]);
    wnd().changeTextRank(1);
}

void batContorlLY::zhiliaoContorl(int id, double amount, std::optional<int> source, bool crit, bool noFloat) {
    amount = std::ceil(amount);
    if (batIsPet(id)) return;
    // Applied after the rounding, so a heal of 101 becomes 40.4.
    if (holds(id, batBuf::lessHeal)) amount *= 0.4;
    const int outcome = crit ? batStatusTypes::HX : batStatusTypes::com;
    if (amount <= 0) {
        hurtContorl(id, amount, outcome, source);
        if (source) statusContorl(*source, outcome);
        return;
    }
    const batRoleInfo* r = store().getBatInfo(id);
    // Healing does not bring back a fallen unit; that goes through FuhuoContorl.
    if (!r || r->curHp <= 0) return;
    maths().mathPlayerHurt(id, source, -amount);
    if (!noFloat) wnd().createHurtPiaozi(id, Value("+" + numberToText(amount)), 3, crit);
    wnd().setWndHp(id, false);
    fire(16, id);
}

void batContorlLY::hurtContorl(int id, double amount, int outcome, std::optional<int> source, bool noReAttck) {
    const auto res = maths().mathPlayerHurt(id, source, amount, false, false, noReAttck);
    if (!res) return;
    const auto [dealt, died] = *res;
    // Striking a marked unit heals the striker by 40% of the damage dealt: 250 gives 100. Damage a
    // unit does to itself is excluded.
    if (holds(id, batBuf::mark) && source && *source != id) zhiliaoContorl(*source, 0.4 * dealt);
    wnd().createHurtPiaozi(id, Value(-dealt), outcome == batStatusTypes::HX ? 1 : 0, false);
    if (source) statusContorl(*source, outcome);
    if (died) deadContorl(id);
    wnd().setWndHp(id, false);
}

void batContorlLY::deadContorl(int id) {
    batRoleInfo* r = store().getBatInfo(id);
    if (!r) return;
    // The acting hero's own action (the screen may end it at its death animation).
    const bool ownAction = id < 10 && id == actor_ && !actionEnded_;
    r->status = ROLESTATUSS::death;
    wnd().setRoleAnima(id, animaTypeText::dead, {}, {}, false, 0);
    // A hero's pet is filed under 10 plus the hero's id, so the death of hero 2 also takes down
    // unit 12, and this happens before the end check and the next choice.
    if (id < 10)
        if (batRoleInfo* pet = store().getBatInfo(10 + id)) pet->status = ROLESTATUSS::death;
    isEnd();
    isENdSendMsg();
    // The current player's action ends at its death and, while the fight goes on, the next
    // action starts there, before the rest of the step that killed it (its pet is down
    // first); a round's first actor closes once that step is over.
    if (ownAction) {
        actorFell(batStatus != gameStatus::isEnd);
        if (!driving_) drive([] {});
    }
}

void batContorlLY::FuhuoContorl(int id, double hp) {
    batRevive(store(), &wnd(), id, hp);
    fire(16, id);
}

void batContorlLY::huanxingContorl(int id) { batWakeUp(store(), &wnd(), id, round()); }

void batContorlLY::statusContorl(int id, int outcome, int buffId, double value, const std::string& text) {
    batShowStatus(wnd(), id, outcome, buffId, value, text);
}

// Shows the reaction of the units in beAttackMsg, so the targets must be settled before the screen
// calls it. It changes no health.
void batContorlLY::playerAttackAnim(std::optional<int> attacker, bool isSkill) {
    bool heals = false;
    if (isSkill && attacker) {
        const batRoleInfo* r = store().getBatInfo(*attacker);
        if (!r) return;
        int64_t skillId = 0;
        if (*attacker < 100) {
            const batRoleRow* role = g_batCfg ? g_batCfg->role(r->cfgID()) : nullptr;
            if (!role) return;
            skillId = role->skill[1];
            const batRoleSkillRow* s = g_batCfg->roleSkill(skillId);
            heals = s && s->attckObjType == 3;
        } else if (g_batCfg) {
            const batEnemySkillRow* s = g_batCfg->enemySkill(g_batCfg->enemySkillId(r->cfgID()));
            heals = s && s->attckObjType == 3;
        }
    }
    const int caster = attacker.value_or(0);
    const bool casterSide = caster <= 100;
    for (int id : beAttackMsg) {
        if (heals) {
            // A healing skill plays no hurt animation, and its effect appears only on targets from
            // the side opposite the caster.
            if ((id <= 100) != casterSide) wnd().showSkillEffctItem(caster, id, 10069);
            continue;
        }
        wnd().setRoleAnima(id, animaTypeText::hurt, {}, {}, false, caster);
        wnd().showSkillEffctItem(caster, id, 10069);
    }
}

batLYHookAnswer batContorlLY::domainHook(int hook, int owner, int other, double value) {
    const batRoleInfo* r = store().getBatInfo(owner);
    // For heroes, pets, missing records and other domain kinds the answer is empty and tests as
    // false, so callers can ask any hook for any unit.
    if (!r || !batIsEnemy(owner) || r->skillID != hook) return {};
    return hooks().skillFactoryEnemyBe(hook, owner, other, value);
}
