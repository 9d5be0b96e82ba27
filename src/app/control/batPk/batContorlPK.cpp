/*
 * Runs a fight between two sides of heroes, 1 to 3 against 101 to 103, as a chain of frames. A
 * frame picks the next unit, which strikes or casts in the hit step of an animation, and the end
 * of the action asks for the next frame, so progress depends on the bridge running its callbacks.
 * Records live in g_batTbMsgPK, formulas in g_batMathPK and skills behind the hooks of the seam
 * that sim_ selects. The simulation shares this code over a silent bridge, and can then hand its
 * starting records and seed to the shown fight.
 */
#include "app/control/batPk/batContorlPK.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batLogKeys.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/batPk/batMathPK.h"
#include "app/control/batPk/batPkIds.h"
#include "app/control/batPk/batRoleSkillContorlPK.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "app/control/baseConTrol.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "public/define/define.h"
#include "app/gData/tbMsg/shenqiMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/engine/Random.h"

std::unique_ptr<batContorlPK> g_batContorlPK;
std::unique_ptr<batContorlMnPK> g_batContorlMnPK;

namespace {
// The installed bridge as setBatPkWndBridge last set it (nullptr before: the holder's).
batPkWndBridge* liveBridge = nullptr;
std::shared_ptr<batPkWndBridge>& bridgeHolder() {
    static std::shared_ptr<batPkWndBridge> b = std::make_shared<batPkWndBridge>();
    return b;
}
batPkRequest& requestHolder() {
    static batPkRequest r;
    return r;
}
std::function<int64_t()>& seedClock() {
    static std::function<int64_t()> c;
    return c;
}
batTbMsgPK& store() { return *g_batTbMsgPK; }
// The simulation's screen: none. Animations run their hit and end steps at once, so a
// simulated fight runs to its end inside one call.
struct batPkSilentBridge : batPkWndBridge {
    void setRoleAnima(int, int, pf::Callback<void()> hit, pf::Callback<void()> end, bool, int) override {
        if (hit) hit();
        if (end) end();
    }
    void getItemAnimaAttack(int, std::function<void()> strike) override {
        if (strike) strike();
    }
    void cleanTbTextMSg() override {}
    void openScreen(const Value&, const Value&) override {}
};
double fin(int id, int n) { return g_batTbMsgPK->fin(id, n); }
bool holds(int id, int buf) { return g_batTbMsgPK->bufValue(id, buf) > 0; }
// Also true for a buff with a negative value, which holds does not count.
bool holdsAny(int id, int buf) { return g_batTbMsgPK->bufValue(id, buf) != 0; }
Value detail(std::initializer_list<std::pair<Value, Value>> fields) { return Value::object(fields); }
// The keys of the log details, made once.
const Value& key(int k) {
    static const Value keys[] = {Value(batLogKey::id), Value(batLogKey::hurt), Value(batLogKey::status),
                                 Value(batLogKey::str)};
    return keys[k];
}
// These index the array in key, so their order must follow the order of the entries there.
enum { kId, kHurt, kStatus, kStr };
// A log detail of one shape, filled again for every line while nobody else holds it (the
// copy tablePtr returns is the second holder); a bridge that kept the last one keeps it as
// it was, and the next line gets a new table.
template <class Shape>
Value& reusedDetail(Value& slot, Shape shape) {
    if (!slot.isTable() || slot.tablePtr().use_count() != 2) slot = shape();
    return slot;
}
// The reference points at a table that the next call on the same thread may fill again, so use it
// at once and don't keep it across another hit.
const Value& hitDetail(int target, double dmg, int outcome) {
    static thread_local Value d;
    reusedDetail(d, [] { return Value::object({{key(kId), 0}, {key(kHurt), 0}, {key(kStatus), 0}}); });
    d.set(key(kId), Value(target));
    d.set(key(kHurt), Value(dmg));
    d.set(key(kStatus), Value(outcome));
    return d;
}
const Value& dodgeDetail(int target) {
    static thread_local Value d;
    reusedDetail(d, [] { return Value::object({{key(kId), 0}, {key(kStatus), batStatusTypes::DS}}); });
    d.set(key(kId), Value(target));
    return d;
}
const Value& hurtDetail(double amount) {
    static thread_local Value d;
    reusedDetail(d, [] { return Value::object({{key(kHurt), 0}}); });
    d.set(key(kHurt), Value(amount));
    return d;
}
const Value& markDetail(double heal) {
    static thread_local Value d;
    reusedDetail(d, [] { return Value::object({{key(kHurt), 0}, {key(kStr), "标记"}}); });
    d.set(key(kHurt), Value(heal));
    return d;
}
std::string skillName(int64_t id) {
    const batRoleSkillRow* row = g_batCfg ? g_batCfg->roleSkill(id) : nullptr;
    return row ? row->name : std::string();
}
// An installed request handler takes the whole message and nothing goes to the server from here.
// Otherwise a name other than request_jjcInfo goes out as request_daoyuMsg.
void sendRequest(const std::string& name, const Value& nType, const Value& id, const Value& value,
                 const Value& extra) {
    if (requestHolder()) {
        requestHolder()(name, nType, id, value, extra);
        return;
    }
    if (!g_svSendMsgControl) return;
    if (name == "request_jjcInfo")
        g_svSendMsgControl->request_jjcInfo(nType, id, value, extra);
    else
        g_svSendMsgControl->request_daoyuMsg(nType, id, value, {}, extra);
}
}  // namespace

void batPkWndBridge::openScreen(const Value& daoID, const Value& userID) {
    if (g_WndMgr) g_WndMgr->showWnd("B_batPKSence", {daoID, userID});
}
batPkWndBridge& batPkWnd() { return *bridgeHolder(); }
// liveBridge is a bare pointer into the holder, so the two must change together; otherwise w()
// would go on using a bridge that the holder has released.
void setBatPkWndBridge(std::shared_ptr<batPkWndBridge> b) {
    bridgeHolder() = b ? std::move(b) : std::make_shared<batPkWndBridge>();
    liveBridge = bridgeHolder().get();
}
void setBatPkRequest(batPkRequest r) { requestHolder() = std::move(r); }
void setBatPkSeedClock(std::function<int64_t()> clock) { seedClock() = std::move(clock); }

// A simulation gets the silent bridge whatever screen is installed, so it neither draws nor waits.
batWndBridge& batContorlPK::w() const {
    static batPkSilentBridge silent;
    if (sim_) return silent;
    return liveBridge ? *liveBridge : batPkWnd();
}
batRoleSkillContorlPK& batContorlPK::sk() const { return sim_ ? *g_batRoleSkillContorlMnPK : *g_batRoleSkillContorlPK; }
batPkSkillHooks& batContorlPK::hk() const { return sk().hooks(); }

// ---------------------------------------------------------------- the loop

void batContorlPK::dropOpenSkill() { sk().haveOpen = false; }

// ---------------------------------------------------------------- fight flow

int64_t batContorlPK::lingyuCfgID() const { return links.lingyuCfgID ? links.lingyuCfgID() : 0; }

// The last digit of the domain id is the number of slots that take part, and the digits before it
// are what getzzDate returns. With id 42, units 1, 2, 101 and 102 fight, 3 and 103 stay out, and
// getzzDate gives 4.
bool batContorlPK::pkNumber(int id) const { return id % 10 <= lingyuCfgID() % 10; }

int64_t batContorlPK::getzzDate() const { return lingyuCfgID() / 10; }

void batContorlPK::initGameMsg(const Value& dao, const Value& user, std::optional<int64_t> seed) {
    // Without the day's domain no hero of either side takes part in an island fight: its
    // first frame finds the player's side down and the fight is lost, and reported, at once.
    prepareFight(dao, user);
    initHeroMsg();
    initPlayerHeroMsg();
    const int64_t now = seedClock() ? seedClock()() : static_cast<int64_t>(std::time(nullptr));
    // Seeded after the aura passes of both sides, just as startBatContorl does it, so the seeded
    // sequence begins with the first frame in the simulation and in the shown fight alike.
    pf::seed(static_cast<uint64_t>(seed ? *seed : now));
    drive([this] { gameContorlFrame(); });
    scheduENd();
}

// Clears what the last fight left, for the shown fight and the simulation. It must run before the
// hero set-up, which adds starting threat to the tally emptied here. The role level held at the
// end is let go in isENdSendMsg.
void batContorlPK::prepareFight(const Value& dao, const Value& user) {
    store().cleanFbBatMsg();
    sendMsg = false;
    daoID = dao;
    userID = user;
    batTrun = 0;
    endStatus = 0;
    endTrun_ = 0;
    chosenInRound_ = 0;
    tbRoleActionEndFunc.clear();
    roundGuard_.reset();
    batStatus = gameStatus::batIng;
    beAttackMsg.clear();
    curPlayer.reset();
    curPlayerID = 0;
    action_ = 0;
    actor_ = 0;
    actionEnded_ = true;
    actorAnimating_ = false;
    framePending_ = outcomePending_ = actorDied_ = roundOpening_ = false;
    sk().resetFight();
    w().cleanTbTextMSg();
    if (g_batMathPK) g_batMathPK->holdRoleLevel();
}

namespace {
// The aura label of a unit from the skills that fired at its aura pass.
void auraLabel(batWndBridge& wnd, int id, const std::vector<batPkSkillHooks::Fired>& fired) {
    if (fired.empty() || !wnd.screenExists()) return;
    std::string names;
    for (const auto& f : fired)
        if (const batRoleSkillRow* row = g_batCfg ? g_batCfg->roleSkill(f.skill) : nullptr)
            names += "[" + row->nameJian + "]";
    wnd.setRoleGuanhuan(id, names);
}
}  // namespace

// Fires the aura skills of the whole side before setHeroMsgOne reads a hero's final attributes, so
// that no hero is set up ahead of a team-mate's aura. It also empties the aura table, so it has to
// run before initPlayerHeroMsg, which adds the other side's auras without emptying it.
void batContorlPK::initHeroMsg() {
    store().cleanTbGuanghuanMSg();
    const auto lineup = batLineup();
    std::vector<int> ids;
    for (int s = 1; s <= 3; ++s) {
        // A line-up value of 0 or less is an empty slot. The domain's slot limit applies to an
        // island fight, where daoID is set, and not to the simulation.
        if (lineup[static_cast<size_t>(s)] <= 0 || (!sim_ && !daoID.isNil() && !pkNumber(s))) continue;
        if (!store().getBatInfo(s)) {
            cclog("batContorlPK: no record for a hero of the line-up", s, lineup[static_cast<size_t>(s)]);
            continue;
        }
        ids.push_back(s);
    }
    for (int id : ids) auraLabel(w(), id, hk().showSkillFactory2(10, id, 0, 0, true));
    for (int id : ids) setHeroMsgOne(id);
}

void batContorlPK::initPlayerHeroMsg() {
    std::vector<int> ids;
    for (int id = 101; id <= 103; ++id)
        if (store().getBatInfo(id) && (sim_ || daoID.isNil() || pkNumber(id))) ids.push_back(id);
    for (int id : ids) auraLabel(w(), id, hk().showSkillFactory2(10, id, 0, 0, true));
    for (int id : ids) setHeroMsgOne(id);
}

void batContorlPK::setHeroMsgOne(int id) {
    const batRoleInfo* r = store().getBatInfo(id);
    if (!r) return;
    w().setWndHp(id, true);
    store().addFbBatMsg(fbBatMsgKey::chouhenMath, id, r->att[batAtt::baseCouhen]);
    for (int64_t sk : {int64_t{95000304}, int64_t{95000804}}) {
        const auto slot = hk().isHSkill(id, sk);
        if (!slot) continue;
        // The skill value is a percentage of the final attack: 40 with an attack of 500 records
        // 200.
        const double v = hk().mathSkillValue(id, sk, *slot) * fin(id, batAtt::dps) / 100;
        hk().showSkill_10(id, id, sk, v);
    }
}

// Does one step of the fight. If a unit can still act in this round, it acts; if none can, the
// round is closed and the next one opened, or the outcome is sent. Once batStatus is isEnd, a late
// call does nothing.
void batContorlPK::gameContorlFrame() {
    if (batStatus == gameStatus::isEnd) return;
    cleanplayerAttack();
    const int chosen = batChooseNext(store(), batTrun.value_or(0));
    // The simulation tests the end only when nobody is left to act in the round.
    if (!sim_ || !chosen) isEnd();
    if (chosen && batStatus != gameStatus::isEnd) {
        if (!sim_) choseActor(chosen);
        gameContorlOne(chosen);
        return;
    }
    if (batStatus != gameStatus::isEnd) {
        // A fight has no round limit; one that cannot end by itself (nobody acted in the
        // round, or the round repeats an earlier round's state) ends as lost.
        const int round = batTrun.value_or(0);
        if (roundGuard_.stuck(store(), round, chosenInRound_)) {
            cclog("batContorlPK: the fight cannot go on, it is lost", round, chosenInRound_);
            batStatus = gameStatus::isEnd;
            endStatus = 2;
            endTrun_ = round;
        }
    }
    curPlayer.reset();
    if (batStatus != gameStatus::isEnd) {
        batTrun = batTrun.value_or(0) + 1;
        chosenInRound_ = 0;
        w().setBatHuihe(*batTrun);
        w().setHaveAttckAll(0);
        gameContorlFrameStart();
        openRound();
        // The next frame is asked for by this flag instead of a direct call, so rounds do not nest
        // inside each other.
        framePending_ = true;
        return;
    }
    // The outcome uses endTrun_, which was saved when the end was found, so the running round can
    // be dropped first.
    batTrun.reset();
    isENdSendMsg();
}

void batContorlPK::gameContorlFrameStart() {
    batEachLiving(store(), [this](int id) { hk().showSkillFactory2(12, id, 0, 0, false); });
}

// Plays one unit's action: trigger 1, then a pass, a skill or a normal attack. The record is
// looked up after the trigger, since a skill may have changed the store.
void batContorlPK::gameContorlOne(int p) {
    ++chosenInRound_;
    curPlayerID = p;
    ++action_;
    actor_ = p;
    actionEnded_ = false;
    actorAnimating_ = false;
    hk().showSkillFactory2(1, p, 0, 0, false);
    batRoleInfo* rec = store().getBatInfo(p);
    if (!rec || rec->trunCout == batTrun.value_or(0)) return;
    // Stamped before the unit acts; the test above turns away a unit that already carries the
    // current round.
    rec->trunCout = batTrun.value_or(0);
    w().setHaveAttck(p, 1);
    // A stunned or frozen unit loses its strike but still goes through the end of an action, where
    // its buffs act and roleBufTime runs.
    if (holdsAny(p, batBuf::stun) || holdsAny(p, batBuf::freeze)) {
        gameContorlOneEnd(p);
        return;
    }
    const std::optional<int64_t> skillId = isOpenSkill(p);
    if (sim_ && skillId && batPk::side(p) == batPk::opponentSide) {
        // A foe's monster skill (the simulation reads foes as monsters).
        if (hk().canOpenSkillEnemy(p)) {
            hk().skillFactoryEnemy(p);
            if (const double aura = store().getTbGuanghuanMSg(-804).value_or(0); aura > 0)
                hk().skillIDContorl95000804(p, p, aura);
        }
        gameContorlOneEnd(p);
        return;
    }
    if (!skillId) {
        normalAttack(p, rec->attackNum > 0 ? rec->attackNum : 1);
        return;
    }
    // A skill that finds no target uses up the action; the unit does not fall back on a normal
    // attack.
    const auto targets = hk().canOpenSkill(*skillId, p);
    if (!targets) {
        gameContorlOneEnd(p);
        return;
    }
    beAttackMsg = *targets;
    const int64_t sid = *skillId;
    // Set before the animation is requested, because the silent bridge runs the hit and end steps
    // inside that call. Set afterwards, it would stay true for an action that has already closed.
    actorAnimating_ = true;
    w().setRoleAnima(p, animaTypeText::skill, actionStep([this, sid, p] {
                           // A copy: a death in the cast may start the next action, which
                           // empties the list.
                           const std::vector<int> targets = beAttackMsg;
                           hk().skillFactory(sid, p, targets);
                           w().addTbTextMSg(textBatstrType::skill, p, detail({{batLogKey::skill, sid}}), Value(), -1, {});
                       }),
                       actionEndStep(p, false, false), false, 0);
    w().createHurtPiaozi(p, Value(skillName(sid)), 5, false);
}

// Settles the number of hits, rolls the dodges and fills beAttackMsg with the units that will be
// struck; the damage follows in attackHit, when the animation reaches its hit. Later rules
// overwrite earlier ones, so a pet skill of kind 27 sets 2 hits even where 3 were rolled.
void batContorlPK::normalAttack(int p, int hits) {
    std::vector<int>& list = attackList_;
    toPlayer(p, list);
    std::optional<double> secondBase;
    if (const auto slot = hk().isHSkill(p, 95001203)) {
        secondBase = hk().mathSkillValue(p, 95001203, *slot);
        hits = 2;
    }
    const auto slot1304 = hk().isHSkill(p, 95001304);
    if (slot1304) {
        const double w = hk().mathSkillValue(p, 95001304, *slot1304);
        // With a skill value of 20, rolls 1 to 9 give 3 hits, rolls 10 to 29 give 2, and the rest
        // leave the number as it was.
        const int64_t r = pf::random(1, 100, "skill95001304");
        if (r < 10)
            hits = 3;
        else if (static_cast<double>(r) < w + 10)
            hits = 2;
    }
    if (batPk::isPet(p)) {
        if (hk().showPetSkillFactory(27, p, 0, 0)) hits = 2;
        hk().showPetSkillFactoryByType(2, p, 0);
    }
    for (int i = 1; i <= hits; ++i) {
        size_t pos = static_cast<size_t>(i);
        // From the second hit on, this skill strikes a random listed unit, possibly one already
        // struck. With the list {101, 103} and a pick of 1, hit 2 rolls the dodge of 103 but lands
        // on 101. The pick is drawn before the size test below, so a skipped hit uses up a number
        // too.
        if (slot1304 && i >= 2 && !list.empty())
            pos = static_cast<size_t>(pf::random(1, static_cast<int64_t>(list.size()), "skill95001304pick"));
        // There are no more hits than listed units: 3 hits on a side with one hero standing come
        // down to 1.
        if (static_cast<size_t>(i) > list.size()) continue;
        // The dodge is the i-th listed unit's, shown there, whichever unit is struck.
        if (!playerIsDuoshan(p, list[static_cast<size_t>(i) - 1])) beAttackMsg.push_back(list[pos - 1]);
    }
    const bool allDodged = beAttackMsg.empty();
    batRoleInfo* rec = store().getBatInfo(p);
    if (!allDodged && rec) {
        // The attack buff of skill 95001002 lasts while the first listed target stays the same. On
        // a change it is removed, unless a roll from 0 to 100 falls below t; a t of 30 keeps it on
        // 0 to 29. When t is 0, as in the simulation, nothing is rolled.
        if (rec->proToBoj && *rec->proToBoj != list.front()) {
            const double t = !sim_ && g_shenqiMsg ? g_shenqiMsg->mathTbTfValuePk(90000010, 2, p, rec->cfgID()) : 0;
            bool keep = false;
            if (t > 0) keep = static_cast<double>(pf::random(0, 100, "skill95001002keep")) < t;
            if (!keep) hk().cleanRoleStatusBuf(p, 10000 + batAtt::dps, 95001002);
        }
        // The record is looked up again because the hook above may have touched the store. What is
        // remembered is the first listed unit, even if that one dodged and another was struck.
        if ((rec = store().getBatInfo(p))) rec->proToBoj = list.front();
    }
    if (batPk::isPet(p) && !list.empty()) hk().showPetSkillFactoryByType(3, p, list.front());
    actorAnimating_ = true;
    w().setRoleAnima(p, animaTypeText::Attack, actionStep([this, p, secondBase] { attackHit(p, secondBase); }),
                       actionEndStep(p, false, false), allDodged, list.empty() ? 0 : list.front());
}

void batContorlPK::attackHit(int p, std::optional<double> secondBase) {
    // The struck units as the hit began (the hits may change beAttackMsg), in a list kept for
    // its capacity; a hit inside another's (never seen) gets a list of its own.
    std::vector<int> own;
    std::vector<int>& struck = hitting_ ? own : struck_;
    struck.assign(beAttackMsg.begin(), beAttackMsg.end());
    const bool outer = !hitting_;
    hitting_ = true;
    for (size_t k = 0; k < struck.size(); ++k) {
        const int u = struck[k];
        std::optional<double> base;
        // Counted over the units really struck: if the first listed unit dodges, the next one is
        // at index 0 and takes the full attack. With an attack of 500 and a value of 60, a later
        // one takes a base of 300.
        if (secondBase && k >= 1) base = fin(p, batAtt::dps) * *secondBase / 100;
        hk().showSkillFactory2(15, p, u, 0, false);
        hk().showSkillFactory2(13, p, u, 0, false);
        // The last argument makes the hit sure, since normalAttack has already rolled the dodge;
        // without it the target would get a second chance to dodge.
        const double dmg = playerAttack(p, u, base, false, true).value_or(0);
        hk().showSkillFactory2(5, u, p, 0, false);
        hk().showSkillFactory2(7, u, 0, 0, false);
        // dmg is the damage worked out for the strike, or 0 when there was none. It is not the
        // loss of health, which mathPlayerHurt may have changed.
        hk().showSkillFactory2(14, p, u, dmg, false);
        if (batPk::isPet(p)) hk().showPetSkillFactoryByType(1, p, u);
        hk().showPetSkillFactoryHero(u, p);
        if (batPk::isPet(p)) hk().showPetSkillFactory(31, p, u, dmg);
        isFanji(p, u, dmg);
    }
    if (outer) hitting_ = false;
    w().addTbTextMSg(textBatstrType::attck, p, Value(), Value(), -1, {});
}

// Closes an action: a due second cast goes first, then the buffs act and count down, trigger 2
// fires and the next frame is requested. For the acting unit this happens once, while a call for
// another unit skips that guard. noNext does the buff part without going on to the next unit.
void batContorlPK::gameContorlOneEnd(int id, bool noNext, bool nothaveOpen) {
    if (id == actor_) {
        // An action ends once, however its animations and deaths call for it.
        if (actionEnded_) return;
        if (sk().haveOpen && !nothaveOpen) {
            const auto msg = sk().curSkillMsg;
            actorAnimating_ = true;
            // The cast is captured by value because it runs later, from the animation. Its end
            // step passes nothaveOpen as true and haveOpen is cleared after the cast, so a second
            // cast cannot bring on a third.
            w().setRoleAnima(id, animaTypeText::skill, actionStep([this, msg, id] {
                                   hk().skillFactory(msg.skillId, msg.caster, msg.targets);
                                   sk().haveOpen = false;
                                   w().createHurtPiaozi(id, Value(skillName(msg.skillId) + "x2"), 5, false);
                               }),
                               actionEndStep(id, noNext, true), false, 0);
            return;
        }
        actionEnded_ = true;
        actorAnimating_ = false;
    }
    hk().openBufContorl(id, batBuf::dot);
    hk().openBufContorl(id, batBuf::regen);
    hk().roleBufTime(id);
    w().reloadBatMSgWnd();
    // The other unit is the first one struck, or 0 when nobody was and in the simulation.
    hk().showSkillFactory2(2, id, sim_ || beAttackMsg.empty() ? 0 : beAttackMsg.front(), 0, false);
    w().setHaveAttck(id, 1);
    hk().openBufContorl(id, batBuf::dot);
    hk().openBufContorl(id, batBuf::regen);
    if (noNext) return;
    gameContorlOneEndFunc(id);
    framePending_ = true;
    // framePending_ is just a request. When the action ends in a callback outside a running drive,
    // an empty one is started to take it up.
    if (!driving_) drive([] {});
}

// Pets do not count, so a side whose heroes have all fallen is down even with a pet left.
std::pair<bool, bool> batContorlPK::sidesStanding() const {
    bool player = false, opponent = false;
    for (const batRoleInfo* r : store().roles()) {
        if (r->dead() || !batPk::isHero(r->id)) continue;
        if (batPk::side(r->id) == batPk::playerSide) player = true;
        else opponent = true;
    }
    return {player, opponent};
}

void batContorlPK::isEnd() {
    // Once sent, the outcome stands.
    if (sendMsg) return;
    const auto [player, opponent] = sidesStanding();
    if (player && opponent) return;
    if (batStatus != gameStatus::isEnd) endTrun_ = batTrun.value_or(endTrun_);
    batStatus = gameStatus::isEnd;
    // The player's side has to be standing to win; if both sides fall together, the fight is lost.
    endStatus = player ? 1 : 2;
}

void batContorlPK::isENdSendMsg() {
    if (batStatus != gameStatus::isEnd || sendMsg) return;
    // Set before anything is sent, so a repeated call stops at the test above and the outcome goes
    // out once.
    sendMsg = true;
    // Must come before finishSimulation: a replay started there holds the level again in the same
    // g_batMathPK, and dropping it afterwards would take it from the running fight.
    if (g_batMathPK) g_batMathPK->dropRoleLevel();
    if (sim_) {
        finishSimulation();
        return;
    }
    w().showEndWnd(endStatus);
    const int won = endStatus == 1 ? 1 : 0;
    const auto windowOpen = [this](const std::string& w) {
        if (links.windowOpen) return links.windowOpen(w);
        return g_WndMgr && g_WndMgr->getWnd(w) != nullptr;
    };
    if (daoID.isNil()) {
        // A win is reported only while this window is open, whereas a loss goes out regardless.
        if (won && !windowOpen("b_jjc")) return;
        const int code = links.sparring && links.sparring() ? 15 : 8;
        Value tb = Value::table();
        // A fight decided before its first round has endTrun_ 0 and counts as one round.
        tb.push(Value(static_cast<int64_t>(std::max(1, endTrun_)) + batCheckOffset()));
        tb.push(links.camp ? links.camp() : Value());
        sendRequest("request_jjcInfo", Value(code), userID, Value(won), tb);
        return;
    }
    if (won && !windowOpen("b_fudiSence")) return;
    sendRequest("request_daoyuMsg", Value(5), userID, Value(won),
                won && links.islandKind ? links.islandKind() : Value());
}

// ---------------------------------------------------------------- actions

std::optional<int64_t> batContorlPK::isOpenSkill(int id) {
    if (batPk::isPet(id)) return std::nullopt;
    const batRoleInfo* r = store().getBatInfo(id);
    if (!r) return std::nullopt;
    int64_t monster = 0;
    if (sim_ && batPk::side(id) == batPk::opponentSide) {
        // The simulation rolls a foe's monster skill, and only an active one.
        monster = g_batCfg ? g_batCfg->enemySkillId(r->cfgID()) : 0;
        const batEnemySkillRow* row = monster > 0 ? g_batCfg->enemySkill(monster) : nullptr;
        if (!row || row->skillType != 1) return std::nullopt;
    }
    const double seal = holds(id, batBuf::seal) ? 80 : 0;
    const int64_t n = pf::random(0, 100, "isOpenSkill");
    // The roll has 101 values and equality passes. A rate of 90 under a seal becomes 10, so 0 to
    // 10 cast, which is 11 of 101.
    if (static_cast<double>(n) > fin(id, batAtt::skillRation) - seal) return std::nullopt;
    if (monster > 0) return monster;
    const batRoleRow* role = g_batCfg ? g_batCfg->role(r->cfgID()) : nullptr;
    if (!role || role->skill[1] <= 0) return std::nullopt;
    return role->skill[1];
}

namespace {
// The standing heroes of a side, sorted, into ids (emptied first).
void standing(std::vector<int>& ids, batPk::Side s, int sortKind) {
    ids.clear();
    for (const batRoleInfo* r : g_batTbMsgPK->roles())
        if (batPk::isHero(r->id) && batPk::side(r->id) == s && !r->dead()) ids.push_back(r->id);
    // If the sort reports failure the list is emptied, so callers see the same result as for a
    // side with nobody standing.
    if (!batSortTargets(*g_batTbMsgPK, ids, sortKind)) ids.clear();
}
std::vector<int> standing(batPk::Side s, int sortKind) {
    std::vector<int> ids;
    ids.reserve(4);
    standing(ids, s, sortKind);
    return ids;
}
}  // namespace

std::vector<int> batContorlPK::getMyPlayer(int sortKind) { return standing(batPk::playerSide, sortKind); }
std::vector<int> batContorlPK::getEnemy(int sortKind) { return standing(batPk::opponentSide, sortKind); }

std::vector<int> batContorlPK::getToPlayer(int id) {
    std::vector<int> ids;
    toPlayer(id, ids);
    return ids;
}

void batContorlPK::toPlayer(int id, std::vector<int>& out) {
    out.clear();
    if (holdsAny(id, batBuf::stun) || holdsAny(id, batBuf::hold)) return;
    // Drawn before it is known whether the unit is confused, so confusion does not shift the rolls
    // that follow. A stunned or held unit has left above, without a draw and with an empty list.
    const int64_t n = pf::random(1, 100, "getToPlayer");
    if (sim_ && batPk::side(id) == batPk::opponentSide) {
        // A confused foe of the simulation always strikes its own side.
        const batRoleInfo* f = store().getBatInfo(id);
        standing(out, f && f->buf(batBuf::confuse) ? batPk::opponentSide : batPk::playerSide, 1);
        return;
    }
    const int kind = hk().isHSkill(id, 95000204) ? 3 : 1;
    const batRoleInfo* r = store().getBatInfo(id);
    // A confused unit turns on its own side on rolls 1 to 60 and strikes the other side on 61 to
    // 100. Its own side includes the unit itself.
    const bool confused = r && r->buf(batBuf::confuse) != nullptr && n <= 60;
    const batPk::Side own = batPk::side(id);
    const batPk::Side other = own == batPk::playerSide ? batPk::opponentSide : batPk::playerSide;
    standing(out, confused ? own : other, kind);
}

std::optional<int> batContorlPK::playerIsDuoshan(int attacker, int target) {
    const auto ds = g_batMathPK->isDuoshan(fin(attacker, batAtt::jingzhun), fin(target, batAtt::duoshan), attacker);
    if (!ds) return std::nullopt;
    playerIsDuoshanControl(attacker, target);
    return batStatusTypes::DS;
}

void batContorlPK::playerIsDuoshanControl(int attacker, int target) {
    statusContorl(target, batStatusTypes::DS);
    w().addTbTextMSg(textBatstrType::attckNumber, attacker, Value(), dodgeDetail(target), batStatusTypes::DS, {});
    w().setRoleAnima(target, animaTypeText::duoshan, {}, {}, false, attacker);
}

// Resolves one strike: dodge unless the hit is sure, damage, critical, loss of health, log, then
// the attacker's life steal. It gives nullopt when a record is missing or the target dodges. It
// does not call isFanji, so a counter or combo struck through it sets off no further round of
// counters.
std::optional<double> batContorlPK::playerAttack(int attacker, int target, std::optional<double> base, bool,
                                                 bool sureHit, std::optional<double> extraPct) {
    if (!store().getBatInfo(attacker) || !store().getBatInfo(target)) return std::nullopt;
    if (!sureHit && playerIsDuoshan(attacker, target)) return std::nullopt;
    double dmg = g_batMathPK->mathEnemyComHurt(attacker, target, base, extraPct);
    int outcome = batStatusTypes::com;
    if (g_batMathPK->isHuiXin(fin(attacker, batAtt::huixin), fin(target, batAtt::huixin))) {
        dmg = g_batMathPK->mathHuiXinHurt(dmg, attacker, target);
        // Removed after the critical roll has read it, so the buff of skill 95001004 is spent by
        // the critical hit it helped to bring about.
        hk().cleanRoleStatusBuf(attacker, batAtt::huixin, 95001004);
        outcome = batStatusTypes::HX;
    }
    hurtContorl(target, dmg, outcome, attacker);
    w().addTbTextMSg(textBatstrType::attckNumber, attacker, Value(), hitDetail(target, dmg, outcome), outcome, {});
    isXixue(attacker, dmg);
    return dmg;
}

// The heal comes from the attribute itself, raised by the attacker's healing buff and rounded up;
// the damage passed in plays no part.
void batContorlPK::isXixue(int attacker, double) {
    const double steal = fin(attacker, batAtt::xixue);
    if (steal <= 0) return;
    const double amount = std::ceil(batRaisedBy(
        steal, store().getInfoStatusBuf(attacker, batAtt::zhiliaoAdd).value_or(std::make_pair(0.0, 0)).first));
    zhiliaoContorl(attacker, amount);
    w().addTbTextMSg(textBatstrType::xixue, attacker, hurtDetail(amount), Value(), -1, {});
}

// Handles three separate replies to a strike, in this order: the target's reflected damage, its
// counter and the attacker's combo. More than one of them can follow the same strike.
void batContorlPK::isFanji(int attacker, int target, double) {
    if (fin(target, batAtt::fantan) > 0) {
        playerAttack(target, attacker, fin(target, batAtt::fantan));
        w().addTbTextMSg(textBatstrType::reHurt, target, Value(), Value(), -1, {});
    }
    if (const double counter = fin(target, batAtt::reAttck); counter > 0) {
        const int64_t r = pf::random(1, 1000, "counter");
        const bool held = holdsAny(target, batBuf::stun) || holdsAny(target, batBuf::hold) ||
                          holdsAny(target, batBuf::freeze);
        // The simulation lets a held unit counter, and has no screen to wait for.
        if (static_cast<double>(r) < counter * 10 && (sim_ || (!held && w().screenExists()))) {
            if (sim_ || (target == actor_ && actorAnimating_)) {
                // The unit's own attack is playing (a confused unit struck itself): a second
                // animation would take that attack's end over, so the counter lands at once.
                playerAttack(target, attacker);
            } else {
                // The strike comes back from the screen's animation, so it goes through drive for
                // whatever it sets off, such as a death, to be taken up.
                w().getItemAnimaAttack(target, [this, target, attacker] {
                    drive([this, target, attacker] { playerAttack(target, attacker); });
                });
            }
            w().addTbTextMSg(textBatstrType::fanji, target, Value(), Value(), -1, {});
            w().createHurtPiaozi(target, Value(1), 6, false);
        }
    }
    // The attribute and the speed-based chance add up: 5 and 7 make 12, which passes on rolls 1 to
    // 119.
    const double combo = fin(attacker, batAtt::CAttck) + g_batMathPK->mathRoleCAttact(attacker, target);
    if (combo > 0) {
        const int64_t r = pf::random(1, 1000, "combo");
        if (static_cast<double>(r) < combo * 10) {
            playerAttack(attacker, target);
            w().createHurtPiaozi(attacker, Value(2), 6, false);
            w().addTbTextMSg(textBatstrType::fanji, attacker, Value(), Value(), -1, {});
        }
    }
}

void batContorlPK::playerAttackAnim(int unit, bool isSkill) {
    bool allies = false;
    if (isSkill) {
        const batRoleInfo* r = store().getBatInfo(unit);
        const batRoleRow* role = r && g_batCfg ? g_batCfg->role(r->cfgID()) : nullptr;
        const batRoleSkillRow* s = role ? g_batCfg->roleSkill(role->skill[1]) : nullptr;
        // For a skill with target type 3, units on the caster's own side get neither the hurt
        // animation nor this effect.
        allies = s && s->attckObjType == 3;
    }
    for (int id : beAttackMsg) {
        if (allies) {
            if (batPk::side(id) != batPk::side(unit)) w().showSkillEffctItem(unit, id, 10069);
            continue;
        }
        w().setRoleAnima(id, animaTypeText::hurt, {}, {}, false, unit);
        w().showSkillEffctItem(unit, id, 10069);
    }
}

void batContorlPK::playerAddChouhen(int id, double amount, std::optional<double> fixed) {
    batRoleInfo* r = store().getBatInfo(id);
    if (!r) return;
    // A fixed amount ignores the unit's threat ratio. Otherwise 50 at a ratio of 2 adds 100, and
    // the tally is then set to the new base instead of being added to.
    r->att[batAtt::baseCouhen] += fixed ? *fixed : amount * r->att[batAtt::CouhenRaionA];
    store().setFbBatMsg(fbBatMsgKey::chouhenMath, id, r->att[batAtt::baseCouhen]);
}

void batContorlPK::statusContorl(int id, int kind, int buffId, double value, const std::string& text) {
    if (sim_) return;
    batShowStatus(w(), id, kind, buffId, value, text);
}

// Rounds the heal up, cuts it under lessHeal and passes it to mathPlayerHurt as negative damage.
// The cut comes after the rounding, so 100.5 becomes 101 and then 40.4. Pets are left out, and a
// unit at 0 health gets nothing, as bringing it back is the work of FuhuoContorl.
void batContorlPK::zhiliaoContorl(int id, double amount, std::optional<int> healer, bool crit, bool noNumber,
                                  bool log) {
    amount = std::ceil(amount);
    if (batPk::isPet(id)) return;
    if (holds(id, batBuf::lessHeal)) amount *= 0.4;
    if (amount <= 0) {
        hurtContorl(id, amount, batStatusTypes::com, healer);
        if (healer) statusContorl(*healer, crit ? batStatusTypes::HX : batStatusTypes::com);
        return;
    }
    const batRoleInfo* r = store().getBatInfo(id);
    if (!r || r->curHp <= 0) return;
    g_batMathPK->mathPlayerHurt(id, healer, -amount, false, this);
    if (!noNumber) {
        w().createHurtPiaozi(id, Value("+" + numberToText(amount)), batStatusTypes::zl, crit);
        w().setWndHp(id, false);
    }
    if (log)
        w().addTbTextMSg(textBatstrType::zhiliao, id,
                         detail({{batLogKey::hurt, amount}, {batLogKey::healCrit, crit ? 1 : 0}}), Value(), -1, {});
}

void batContorlPK::hurtContorl(int id, double amount, int outcome, std::optional<int> attacker) {
    const batRoleInfo* before = store().getBatInfo(id);
    // Read before the damage is applied, so that a further hit on a unit already dead does not run
    // deadContorl a second time.
    const bool wasDead = before && before->dead();
    const auto res = g_batMathPK->mathPlayerHurt(id, attacker, amount, false, this);
    if (!res) return;
    const auto [applied, died] = *res;
    // A marked unit heals whoever strikes it by 40 % of the applied damage: 500 gives 200. Pets
    // and a unit striking itself get nothing.
    if (holds(id, batBuf::mark) && attacker && *attacker != id && !batPk::isPet(*attacker)) {
        const double heal = 0.4 * applied;
        w().addTbTextMSg(textBatstrType::zhiliao, *attacker, markDetail(heal), Value(), -1, {});
        zhiliaoContorl(*attacker, heal);
    }
    w().createHurtPiaozi(id, Value(-applied), outcome == batStatusTypes::HX ? 1 : 0, false);
    if (attacker) statusContorl(*attacker, outcome);
    if (died && !wasDead) deadContorl(id);
    w().setWndHp(id, false);
}

void batContorlPK::deadContorl(int id) {
    batRoleInfo* r = store().getBatInfo(id);
    if (!r) return;
    r->status = ROLESTATUSS::death;
    r->touch();
    // The simulation only marks the unit dead; its end comes at the round's end.
    if (sim_) return;
    w().addTbTextMSg(textBatstrType::dead, id, Value(), Value(), -1, {});
    w().setRoleAnima(id, animaTypeText::dead, {}, {}, false, 0);
    if (batPk::isHero(id)) {
        // A pet's id is its hero's plus 10, so 112 falls with 102. It is marked directly, without
        // a death pass of its own.
        if (batRoleInfo* pet = store().getBatInfo(id + 10)) pet->status = ROLESTATUSS::death;
        w().petDead(id);
    }
    // The outcome is decided once the strike's last effect is over. A unit that dies in its
    // own action ends it at the death, and while the fight goes on the next action starts
    // there, before the rest of the step that killed it.
    outcomePending_ = true;
    // sidesStanding already sees this death, because the status was set above; the next action is
    // allowed only if both sides still have a hero.
    if (id == actor_ && !actionEnded_) {
        const auto [player, opponent] = sidesStanding();
        actorFell(batStatus != gameStatus::isEnd && player && opponent);
    }
    if (!driving_) drive([] {});
}

void batContorlPK::FuhuoContorl(int id, double hp) { batRevive(store(), &w(), id, hp); }

void batContorlPK::huanxingContorl(int id) { batWakeUp(store(), &w(), id, batTrun.value_or(0)); }

// ---------------------------------------------------------------- the simulation

void batContorlMnPK::initGameMsg(const Value& dao, const Value& user) {
    // Taken before the auras and the fight change the records, as the replay has to start from
    // these.
    before_ = store().getFbRoleMsg();
    prepareFight(dao, user);
    initHeroMsg();
    initPlayerHeroMsg();
    // The first frame waits for the ranking reply, but the content of the reply is not used.
    auto answered = [this] { startBatContorl(); };
    if (rankRequest) {
        rankRequest(user, answered);
    } else if (g_svSendMsgControl) {
        g_svSendMsgControl->request_rankInfo(Value(2), user, Value(), Value(), Value(),
                                             [answered](const std::vector<Value>&) { answered(); });
    }
}

void batContorlMnPK::startBatContorl(std::optional<int64_t> seed) {
    // Kept because finishSimulation passes it on to the shown fight.
    randomseed = seed ? *seed : static_cast<int64_t>(std::time(nullptr));
    pf::seed(static_cast<uint64_t>(*randomseed));
    drive([this] { gameContorlFrame(); });
}

void batContorlMnPK::finishSimulation() {
    // Nothing takes the simulated outcome beyond the hand-over below.
    cclog("batContorlMnPK: simulated outcome", endStatus, userID);
    const int outcome = endStatus;
    bool quick = false;
    if (quickSettlement) {
        quick = quickSettlement();
    } else {
        const double months = g_baseConTrol ? g_baseConTrol->getYuekaStatu().second : 0;
        const Value finish = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.yuekaFinishBat)) : Value();
        // Without an override, skipping the replay takes both an active month card and the setting
        // turned on.
        quick = months > 0 && finish.asInt(0) != 0;
    }
    if (!quick) {
        // The replay plays the fight from the records as they were.
        store().setFbRoleMsg(before_);
        // The shown fight starts from the same seed but draws its own rolls, and some branches
        // differ from the simulation's. The result it reaches itself is the one it reports.
        if (g_batContorlPK) g_batContorlPK->initGameMsg(daoID, userID, randomseed);
        return;
    }
    if (outcome == 2) batPkWnd().showEndWnd(2);
}
