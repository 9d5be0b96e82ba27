#include "app/control/bat/batContorl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>

#include "app/common/cclog.h"
#include "app/control/baseConTrol.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/bat/batMath.h"
#include "app/control/bat/batMathOf.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batSkillRules.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "config/Config.h"
#include "platform/engine/Random.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

std::unique_ptr<batContorl> g_batContorl;
std::unique_ptr<batContorl> g_batContorlMn;

namespace {
std::function<int64_t()>& seedClock() {
    static std::function<int64_t()> clock;
    return clock;
}
int64_t deviceSeconds() {
    if (seedClock()) return seedClock()();
    return static_cast<int64_t>(std::time(nullptr));
}
batTbMsg& store() { return *g_batTbMsg; }
batWndBridge& wnd() { return batWnd(); }
[[gnu::always_inline]] inline double fin(int id, int n) { return g_batTbMsg->fin(id, n); }
// The same two tests on a record already looked up (bufValue's answer for a buff id,
// 100..10000; nullptr: no record).
[[gnu::always_inline]] inline double bufOf(const batRoleInfo* r, int buffId) {
    const batBufEntry* b = r ? r->buf(buffId) : nullptr;
    return b && b->count != 0 ? b->value : 0;
}
bool holds(const batRoleInfo* r, int buffId) { return bufOf(r, buffId) > 0; }
bool holdsAny(const batRoleInfo* r, int buffId) { return bufOf(r, buffId) != 0; }
Value detail(std::initializer_list<std::pair<Value, Value>> fields) { return Value::object(fields); }
// A skill's log line detail, one table kept and filled again while nobody else holds it
// (the screens' logs read it at once); a bridge that kept the last one gets a new table.
const Value& skillDetail(int64_t sid) {
    static const Value key("skill");
    static thread_local Value kept;
    if (kept.isTable() && kept.tablePtr().use_count() == 2)
        kept.set(key, Value(sid));
    else
        kept = Value::object({{key, Value(sid)}});
    return kept;
}
double currentRoleLev() {
    return g_baseConTrol ? std::max(1.0, g_baseConTrol->getRoleLev().first) : 1;
}
}  // namespace

void setBatSeedClock(std::function<int64_t()> clock) { seedClock() = std::move(clock); }

int64_t batCheckOffset() { return pf::settings().getInt(kBatCheckOffsetKey, kBatCheckOffset); }

batContorl::batContorl(Instance instance) : instance_(instance) {}


namespace {
// The skill instance of the replay or of the simulation, where the caller knows which.
[[gnu::always_inline]] inline batRoleSkillContorl& skillOf(bool replay) {
    return replay ? *g_batRoleSkillContorl : *g_batRoleSkillContorlMn;
}
}  // namespace

batRoleSkillContorl& batContorl::skill() const { return skillOf(isReplay()); }

void batContorl::drive(const std::function<void()>& fn) {
    if (driving_) {
        fn();
        return;
    }
    driving_ = true;
    const batTowerScope tower;
    fn();
    while (framePending_) {
        framePending_ = false;
        frameStep();
    }
    driving_ = false;
}

// ---------------------------------------------------------------- fight flow

void batContorl::initGameMsg(int64_t mapId, int64_t floor, bool boss) {
    // Simulation start.
    if (g_batContorl) {
        g_batContorl->stopENd();
        g_batContorl->batTrun.reset();
        g_batContorl->isinit = false;
    }
    mapID = mapId;
    ceng = floor;
    isBoss = boss;
    batTrun = 0;
    endStatus = 0;
    tbRoleActionEndFunc.clear();
    batStatus = gameStatus::batIng;
    randomseed = deviceSeconds();
    pf::seed(static_cast<uint64_t>(randomseed));
    initHeroMsg();
    initEnemyMsg();
    batSendFubenMsg(Value(7), Value(mapID), Value(ceng), [] {
        if (g_batContorlMn) g_batContorlMn->startBatContorl();
    });
}

void batContorl::initGameMsg(int64_t mapId, int64_t floor, bool boss, int64_t seed) {
    // Replay start.
    store().cleanFbBatMsg();
    isinit = true;
    pf::seed(static_cast<uint64_t>(seed));
    sendMsg = false;
    mapID = mapId;
    ceng = floor;
    isBoss = boss;
    batTrun = 0;
    endStatus = 0;
    tbRoleActionEndFunc.clear();
    batStatus = gameStatus::batIng;
    wnd().cleanTbTextMSg();
    roleLev = currentRoleLev();
    initHeroMsg();
    initEnemyMsg();
    drive([this] { gameContorlFrame(); });
    scheduENd();
}

void batContorl::startBatContorl() {
    if (batStatus != gameStatus::batIng) return;
    roleLev = currentRoleLev();
    drive([this] { gameContorlFrame(); });
}


namespace {

// The slow buff's halving of a speed (a buff of count other than 0 and value above 0).
[[gnu::always_inline]] inline double slowedSpeed(const batRoleInfo& r, double speed) {
    for (const batBufEntry& b : r.bufMsg)
        if (b.id == batBuf::slow) return b.count != 0 && b.value > 0 ? speed / 2 : speed;
    return speed;
}

// A unit's speed as the turn choice reads it where the kept value does not hold: finOf, the
// slow buff halving it. Out of line so that the walk keeps the best speed and the drive's
// serial in registers.
[[gnu::noinline, gnu::cold]] double turnSpeedSlow(const batTbMsg& st, const batRoleInfo& r) {
    return slowedSpeed(r, st.finOf(r, batAtt::speed));
}

// The walk for a store whose kept speeds can be read (KeptReadable: not statusBufsAlways):
// the kept value where finalAtt's first test would find it, otherwise turnSpeedSlow; the
// first unit of the highest speed wins, as before. Buffs leave the speed attribute as it
// is (only attribute buffs feed it), so a unit holding buffs reads its kept speed too and
// scans them for the slow buff here.
template <bool KeptReadable>
int chooseNextIn(const batTbMsg& st, int round) {
    int chosen = 0;
    double best = 0;
    const uint64_t drive = batDriveSerial();
    for (const batRoleInfo* r : st.roles()) {
        if (r->dead() || r->trunCout >= round) continue;
        const batFinalCache& c = r->finals;
        double speed;
        // finalAtt's test: a kept value holds in the running drive and, for a unit with
        // attribute buffs, while the round's running state is the one it was computed at.
        if (KeptReadable && (c.valid[0] >> batAtt::speed & 1u) && c.drive == drive &&
            (r->statusMsg.empty() || c.running == batMath::runningRound().has_value())) [[likely]] {
            speed = c.v[0][static_cast<size_t>(batAtt::speed)];
            if (!r->bufMsg.empty()) [[unlikely]]
                speed = slowedSpeed(*r, speed);
        } else {
            speed = turnSpeedSlow(st, *r);
        }
        if (speed > best) {
            best = speed;
            chosen = r->id;
        }
    }
    return chosen;
}

}  // namespace

int batChooseNext(const batTbMsg& st, int round) {
    return st.statusBufsAlways() ? chooseNextIn<false>(st, round) : chooseNextIn<true>(st, round);
}

namespace {
// The end of a kept turn order: living, acted at no round.
const batRoleInfo& turnOrderEnd() {
    static const batRoleInfo end = [] {
        batRoleInfo r;
        r.trunCout = INT_MIN;
        return r;
    }();
    return end;
}
}  // namespace

[[gnu::always_inline]] inline int batTurnOrder::pick(const batTbMsg& st, int round) {
    if (serial_ != batDetail::turnSerial || store_ != &st ||
        (byRunning_ && running_ != batMath::runningRound().has_value())) [[unlikely]]
        return remade(st, round);
    // The units that have acted in the round lie before the place kept for it (the round
    // count only goes down through batTurnRewound, which brings the place back).
    if (round != round_) [[unlikely]] {
        round_ = round;
        at_ = units_;
    }
    const batRoleInfo* const* u = at_;
    while ((*u)->trunCout >= round) ++u;
    at_ = u;
    // A dead unit that has not acted stays in the walk: it may be revived.
    while ((*u)->dead()) do
            ++u;
        while ((*u)->trunCout >= round);
    return (*u)->id;
}

// No unit has acted at a round below INT_MIN, so none is left in it (and the order's end
// would be passed over); the frames' rounds count from 0.
int batTurnOrder::next(const batTbMsg& st, int round) { return round == INT_MIN ? 0 : pick(st, round); }

[[gnu::always_inline]] inline int batContorl::chooseNext() { return turnOrder_.pick(store(), batTrun.value_or(0)); }

[[gnu::noinline, gnu::cold]] int batTurnOrder::remade(const batTbMsg& st, int round) {
    // Only round counts lowered since: the order holds, its place goes back.
    if (store_ == &st && batDetail::turnSerial - serial_ == batDetail::turnRewinds - rewinds_ &&
        !(byRunning_ && running_ != batMath::runningRound().has_value())) {
        serial_ = batDetail::turnSerial;
        rewinds_ = batDetail::turnRewinds;
        at_ = units_;
        return pick(st, round);
    }
    if (walksPerDrive_) {
        const uint64_t drive = batDriveSerial();
        if (drive != walkDrive_) {
            walkDrive_ = drive;
            walks_ = 0;
        }
        if (walks_ < walksPerDrive_) {
            ++walks_;
            return batChooseNext(st, round);
        }
    }
    if (!make(st)) return batChooseNext(st, round);
    return pick(st, round);
}

bool batTurnOrder::make(const batTbMsg& st) {
    store_ = nullptr;
    if (!batDriveSerial() || st.roles().size() > kMax) return false;
    double speeds[kMax];
    uint32_t n = 0;
    byRunning_ = false;
    for (const batRoleInfo* r : st.roles()) {
        // Only an attribute buff of the speed makes it depend on the running round.
        if (!st.statusBufsAlways())
            for (const batStatusEntry& e : r->statusMsg)
                byRunning_ |= e.key == batAtt::speed || e.key == 10000 + batAtt::speed;
        // The walk's reading (a speed that is not above 0 never wins it).
        const double speed = slowedSpeed(*r, st.finOf(*r, batAtt::speed));
        if (!(speed > 0)) continue;
        // After every unit at least as fast: equal speeds keep the store's order.
        uint32_t i = n++;
        for (; i > 0 && speeds[i - 1] < speed; --i) {
            speeds[i] = speeds[i - 1];
            units_[i] = units_[i - 1];
        }
        speeds[i] = speed;
        units_[i] = r;
    }
    units_[n] = &turnOrderEnd();
    at_ = units_;
    store_ = &st;
    serial_ = batDetail::turnSerial;
    rewinds_ = batDetail::turnRewinds;
    running_ = batMath::runningRound().has_value();
    return true;
}

[[gnu::always_inline]] inline bool batContorl::roundCapReached() {
    if (batTrun.value_or(0) < kMaxBatTrun) [[likely]]
        return false;
    return roundCapEnd();
}

bool batContorl::roundCapEnd() {
    if (isCclogOn()) {
        // The line cclog writes for these values, built in kept storage.
        static thread_local std::string line;
        line.assign(" battle: round cap reached, the fight is lost ");
        line += numberToText(mapID);
        line += ' ';
        line += numberToText(ceng);
        printLine(line);
    }
    batStatus = gameStatus::isEnd;
    endStatus = 2;
    return true;
}

void batContorl::gameContorlFrame() { frameStep(); }

[[gnu::always_inline]] inline void batContorl::frameStep() {
    if (endTestEveryChoice()) {
        // Replay: nothing once it has ended or was abandoned.
        if (batStatus != gameStatus::batIng) return;
        cleanplayerAttack();
        const int chosen = chooseNext();
        isEnd();
        if (chosen && batStatus != gameStatus::isEnd) {
            gameContorlOne(chosen);
            return;
        }
        if (batStatus != gameStatus::isEnd && !roundCapReached()) {
            batTrun = batTrun.value_or(0) + 1;
            wnd().setBatHuihe(*batTrun);
            wnd().setHaveAttckAll(0);
            gameContorlFrameStart();
            framePending_ = true;
            return;
        }
        isENdSendMsg();
        batTrun.reset();
        return;
    }
    // Simulation.
    cleanplayerAttack();
    if (batStatus == gameStatus::isEnd) return;
    const int chosen = chooseNext();
    if (chosen) {
        actionStep(chosen, false);
        return;
    }
    endTest();
    if (batStatus != gameStatus::isEnd && !roundCapReached()) {
        batTrun = batTrun.value_or(0) + 1;
        gameContorlFrameStart();
        framePending_ = true;
        return;
    }
    simulationEnd();
}

void batContorl::gameContorlFrameStart() {
    // The skill instance once for the round (nothing a trigger runs replaces it).
    batRoleSkillContorl& sk = skill();
    batEachLiving(store(), [&sk](int id) { sk.showSkillFactory2(12, id); });
}

void batContorl::isEnd() { endTest(); }

[[gnu::always_inline]] inline void batContorl::endTest() {
    // A living hero (ids 1..10) and a living monster: the heroes below 10 lie in the first
    // slice, the monsters in the second; an id of 10 (none in a dungeon fight) is looked for
    // among the rest.
    const batTbMsg& st = store();
    const auto living = [](batTbMsg::Slice s, auto side) {
        for (const batRoleInfo* r : s)
            if (!r->dead() && side(r->id)) return true;
        return false;
    };
    const batTbMsg::Slice all{st.roles().data(), st.roles().data() + st.roles().size()};
    const bool players = living(st.idsBelow10(), batIsHero) || living(all, [](int id) { return id == 10; });
    const bool enemies = living(st.idsAbove100(), batIsEnemy);
    batEndFromSides(players, enemies, batStatus, endStatus);
}

void batEndFromSides(bool playerSide, bool enemySide, int& batStatus, int& endStatus) {
    if (!playerSide) {
        batStatus = gameStatus::isEnd;
        endStatus = 2;
    } else if (!enemySide) {
        batStatus = gameStatus::isEnd;
        endStatus = 1;
    }
}

void batContorl::simulationEnd() {
    const double cards = g_baseConTrol ? g_baseConTrol->getYuekaStatu().second : 0;
    const double choice =
        g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.yuekaFinishBat)).toNumber().value_or(0) : 0;
    if (cards > 0 && choice != 0) {
        // Quick settlement: the health report first.
        store().sendBatMsg(endStatus);
        if (endStatus == 2)
            wnd().showEndWnd(2);
        else
            sendWinReport(batTrun);
        batTrun.reset();
        return;
    }
    batTrun.reset();
    if (g_batContorl) g_batContorl->initGameMsg(mapID, ceng, isBoss, randomseed);
}

void batContorl::sendWinReport(std::optional<int> round) {
    // The report's table is kept for the next win report: emptied and filled again when
    // nobody else holds it since it was sent, else a new one.
    static thread_local Value tb;
    if (tb.isTable() && tb.tablePtr().use_count() == 2)
        tb.tbl()->clear();
    else
        tb = Value::table();
    tb.push(Value(static_cast<int64_t>(round.value_or(0)) + batCheckOffset()));
    batSendFubenMsg(Value(3001), Value(mapID), Value(ceng), {}, tb);
}

void batContorl::isENdContorl() {
    isEnd();
    if (batStatus == gameStatus::isEnd) isENdSendMsg();
}

void batContorl::isENdSendMsg() {
    if (batStatus != gameStatus::isEnd || sendMsg) return;
    sendMsg = true;
    if (endStatus == 2) {
        wnd().showEndWnd(2);
        store().sendBatMsg(2);
    } else {
        sendWinReport(batTrun);
        store().sendBatMsg(1);
    }
}

void batContorl::scheduENd() {
    if (!wnd().screenExists()) return;
    watchdog_.start(wnd(), [this] { drive([this] { isENdContorl(); }); });
}

void batContorl::stopENd() { watchdog_.stop(wnd()); }

void batEndWatchdog::start(batWndBridge& w, std::function<void()> tick) {
    const uint64_t generation = ++generation_;
    w.scheduleWatchdog(4.0, [this, generation, tick = std::move(tick)] {
        if (generation == generation_) tick();
    });
}

void batEndWatchdog::stop(batWndBridge& w) {
    ++generation_;
    w.stopWatchdog();
}

void batContorl::stopReplay() {
    if (!isReplay()) return;
    if (batStatus == gameStatus::batIng) batStatus = gameStatus::stop;
    stopENd();
}

// ---------------------------------------------------------------- record builds

void batContorl::initHeroMsg() {
    store().cleanTbGuanghuanMSg();
    const auto lineup = batLineup();
    const int last = batTowerBuff(15) ? 1 : 3;
    for (int s = 1; s <= last; ++s) {
        if (lineup[static_cast<size_t>(s)] <= 0) continue;
        skill().showSkillFactory2(10, s, 0, 0, true);
        if (!screenCalls()) continue;
        std::string names;
        for (int64_t id : skill().hooks().auraSkills(skill(), s))
            if (const batRoleSkillRow* row = g_batCfg->roleSkill(id)) names += "[" + row->nameJian + "]";
        if (!names.empty()) wnd().setRoleGuanhuan(s, names);
    }
    for (int s = 1; s <= last; ++s) {
        // The line-up as read above (no step of the build writes it).
        setHeroMsgOne(s, lineup[static_cast<size_t>(s)]);
        if (!store().getBatInfo(s)) continue;
        for (int64_t sk : {int64_t{95000304}, int64_t{95000804}}) {
            if (!skill().isHSkill(s, sk)) continue;
            const double v = skill().mathSkillValue(s, sk);
            skill().hooks().showSkill_10(skill(), s, sk, fin(s, batAtt::dps) * v / 100);
        }
        if (screenCalls() && wnd().screenExists()) {
            wnd().setHeroHeadItemOneMaxChuohen();
            wnd().setHeroChouhenItemOne(s);
        }
    }
}

void batContorl::setHeroMsgOne(int slot) { setHeroMsgOne(slot, batLineup()[static_cast<size_t>(slot)]); }

void batContorl::setHeroMsgOne(int slot, int64_t heroId) {
    if (heroId <= 0) return;
    batRoleInfo rec = store().initHeroMsg(heroId);
    rec.index = slot;
    rec.id = slot;
    rec.setCfgID(heroId);
    store().setBatInfo(rec);
    if (screenCalls()) wnd().setWndHp(slot, true);
    skill().showSkillFactory2(16, slot);
    const batRoleInfo* hero = store().getBatInfo(slot);
    if (!hero) return;
    store().addFbBatMsg(fbBatMsgKey::chouhenMath, slot, hero->att[batAtt::baseCouhen]);
    const batRoleInfo* pet = batStorePet(store(), slot, heroId, hero->status);
    if (pet && screenCalls() && pet->status == ROLESTATUSS::death) wnd().petDead(slot);
}

const batRoleInfo* batStorePet(batTbMsg& st, int slot, int64_t heroId, int heroStatus) {
    auto& values = batHeroPets();
    const int64_t petId = values.getHeroPetID(heroId);
    if (petId <= 0) return nullptr;
    batRoleInfo pet = st.initPetMsg(petId);
    pet.id = pet.index = 10 + slot;
    pet.setCfgID(values.getPetTbMsg(petId).get(Value("cfgID")).asInt(0));
    pet.petID = petId;
    pet.qbHero = heroId;
    pet.qbHeroBatIndex = slot;
    pet.status = heroStatus;
    return &st.setBatInfo(pet);
}

void batContorl::initEnemyMsg() {
    enemyCfgTb.clear();
    if (const batMapRow* m = g_batCfg ? g_batCfg->map(mapID) : nullptr) {
        auto it = m->enemyID.find(ceng);
        if (it != m->enemyID.end()) enemyCfgTb = it->second;
    }
    const size_t last = batTowerBuff(15) ? std::min<size_t>(1, enemyCfgTb.size()) : enemyCfgTb.size();
    for (size_t p = 0; p < last; ++p) setEnemyMsgOne(static_cast<int>(p + 1), enemyCfgTb[p]);
}

void batContorl::setEnemyMsgOne(int pos, int64_t enemyId) {
    if (!g_batCfg || !g_batCfg->enemy(enemyId)) {
        cclog("battle: no enemy_D row, monster left out", enemyId, mapID, ceng);
        return;
    }
    batRoleInfo rec = store().initEnemyMsg(mapID, enemyId, ceng, pos);
    rec.index = pos;
    rec.setCfgID(enemyId);
    rec.id = isBoss ? 1000 + pos - 1 : 1000 + pos;
    store().setBatInfo(rec);
    if (screenCalls()) wnd().setWndHp(rec.id, true);
    skill().showSkillFactory2(16, rec.id);
}

// ---------------------------------------------------------------- the hit chain
//
// One strike runs playerAttack -> the damage -> the critical -> hurtContorl -> the damage's
// application -> the leech -> its heal in one pass over the two records it looked up at its
// start (batMathOf.h says why a record found before a hook is read after it as a new look-up
// would read it). Where a step ran code that could store a record (the dodge's and the
// critical's skill asks, the hurt with its hooks), the store's version tells whether to look
// the two up again. The public members (playerAttack, hurtContorl, zhiliaoContorl, isXixue)
// are these steps with their own look-ups.

namespace {

// The screen's and the log's requests of the chain, out of line (the simulation sends none).
[[gnu::noinline]] void showHeal(int id, double amount, int outcome) {
    wnd().createHurtPiaozi(id, Value("+" + numberToText(amount)), batStatusTypes::zl, outcome == batStatusTypes::HX);
    wnd().setWndHp(id, false);
}
[[gnu::noinline]] void showMarkHeal(int source, double heal) {
    wnd().addTbTextMSg(textBatstrType::zhiliao, source, detail({{"hurt", heal}, {"str", "标记"}}), Value(), -1, {});
}
[[gnu::noinline]] void showHurt(batContorl& c, int id, double applied, int outcome, bool hasSource, int source) {
    wnd().createHurtPiaozi(id, Value(-applied), outcome == batStatusTypes::HX ? batStatusTypes::HX : batStatusTypes::com,
                           false);
    if (hasSource) c.statusContorl(source, outcome);
}
[[gnu::noinline]] void showLeech(int attacker, double amount) {
    wnd().addTbTextMSg(textBatstrType::xixue, attacker, detail({{"hurt", amount}}), Value(), -1, {});
}
[[gnu::noinline]] void showHit(int attacker, int target, double dmg, int outcome) {
    // One hit detail filled again for every hit while nobody else holds it (tablePtr's copy
    // is the second holder); a bridge that kept the last one keeps it as it was.
    static thread_local Value hitDetail;
    if (!hitDetail.isTable() || hitDetail.tablePtr().use_count() != 2)
        hitDetail = detail({{"id", 0}, {"hurt", 0}, {"status", 0}});
    hitDetail.set(Value("id"), Value(target));
    hitDetail.set(Value("hurt"), Value(dmg));
    hitDetail.set(Value("status"), Value(outcome));
    wnd().addTbTextMSg(textBatstrType::attckNumber, attacker, Value(), hitDetail, outcome, {});
}

// A heal of 0 and less, dealt as damage (healOf's other branch, out of line).
void healAsHurt(batContorl& c, batTbMsg& st, batRoleInfo* r, int id, double amount, int outcome, bool hasSource,
                int source, batMathOf::Running& run);

// zhiliaoContorl: a heal of id (pets take none), the mark's or the leech's; an amount of
// 0 and less is dealt as damage.
// run: the running fight as the caller read it (batMathOf::Running).
// healOn: the same for an amount already rounded up, of a unit other than a pet, on its
// record r (nullptr: none) as a look-up would find it now.
[[gnu::always_inline]] inline void healOn(batContorl& c, batTbMsg& st, batRoleInfo* r, int id, double amount,
                                          bool hasSource, int source, int outcome, batMathOf::Running& run);
[[gnu::always_inline]] inline void healOf(batContorl& c, batTbMsg& st, int id, double amount, bool hasSource,
                                          int source, int outcome, batMathOf::Running& run) {
    amount = batCeil(amount);
    if (batIsPet(id)) return;
    healOn(c, st, st.getBatInfo(id), id, amount, hasSource, source, outcome, run);
}

[[gnu::always_inline]] inline void healOn(batContorl& c, batTbMsg& st, batRoleInfo* r, int id, double amount,
                                          bool hasSource, int source, int outcome, batMathOf::Running& run) {
    if (batMathOf::holds(r, batBuf::lessHeal)) amount *= 0.4;
    if (amount <= 0) {
        healAsHurt(c, st, r, id, amount, outcome, hasSource, source, run);
        return;
    }
    if (!r || r->curHp <= 0) return;
    double applied = 0;
    bool died = false;
    batMathOf::playerHurt(st, r, id, hasSource, source, -amount, !c.screenCalls(), applied, died, run);
    if (c.screenCalls()) showHeal(id, amount, outcome);
    c.skill().showSkillFactory2(16, id);
}

// hurtContorl on the record r of id (nullptr: none).
// sourceReads: a run of reads of the source's record begun by the caller (nullptr: none).
[[gnu::always_inline]] inline void hurtOf(batContorl& c, batTbMsg& st, batRoleInfo* r, int id, double amount,
                                          int outcome, bool hasSource, int source, batMathOf::Running& run,
                                          const batMathOf::Kept* sourceReads = nullptr) {
    double applied = 0;
    bool died = false;
    if (!batMathOf::playerHurt(st, r, id, hasSource, source, amount, !c.screenCalls(), applied, died, run,
                               sourceReads))
        return;
    if (batMathOf::holds(r, batBuf::mark) && hasSource && source != id) {
        const double heal = 0.4 * applied;
        if (c.screenCalls()) showMarkHeal(source, heal);
        healOf(c, st, source, heal, true, source, -1, run);
    }
    if (c.screenCalls()) showHurt(c, id, applied, outcome, hasSource, source);
    if (died) c.deadContorl(id);
    if (c.screenCalls()) wnd().setWndHp(id, false);
}

[[gnu::noinline]] void healAsHurt(batContorl& c, batTbMsg& st, batRoleInfo* r, int id, double amount, int outcome,
                                  bool hasSource, int source, batMathOf::Running& run) {
    hurtOf(c, st, r, id, amount, outcome, hasSource, source, run);
    if (c.screenCalls() && hasSource) c.statusContorl(source, outcome);
}

// isXixue on the attacker's record a (nullptr: none): the leech heals its share of the
// healing gain.
// a is the record a look-up finds now; nothing below runs code before the heal, which takes
// it as its own look-up and the amount as it was rounded here (ceil of a whole is itself).
[[gnu::always_inline]] inline void xixueOf(batContorl& c, batTbMsg& st, batRoleInfo* a, int attacker,
                                           batMathOf::Running& run) {
    double amount = a ? st.finOf(*a, batAtt::xixue) : 0;
    if (amount <= 0) return;
    // getStatusBufByID's sum for the record found above (0 without attribute buffs).
    const double gain = a->statusMsg.empty() ? 0 : batRules::statusGet(*a, batAtt::zhiliaoAdd, std::nullopt).first;
    amount = batCeil(batRaisedBy(amount, gain));
    if (!batIsPet(attacker)) healOn(c, st, a, attacker, amount, false, 0, -1, run);
    if (c.screenCalls()) showLeech(attacker, amount);
}

// Whether the record holds an attribute buff entry of the key from the source (what
// statusClean would erase).
[[gnu::noinline]] bool holdsStatus(const batRoleInfo& r, int key, int64_t source) {
    return std::any_of(r.statusMsg.begin(), r.statusMsg.end(),
                       [&](const batStatusEntry& e) { return e.key == key && e.source == source; });
}

// playerAttack: the damage dealt (0 and more), or kNoStrike (nothing dealt) without both
// records or on a dodge (rolled here unless dodgeRolled). base: the damage instead of the
// attacker's attack (nullptr: none).
constexpr double kNoStrike = -1;
double strike(batContorl& c, int attacker, int target, const double* base, bool dodgeRolled) {
    batTbMsg& st = store();
    batRoleInfo* a = st.getBatInfo(attacker);
    batRoleInfo* t = st.getBatInfo(target);
    if (!a || !t) return kNoStrike;
    uint64_t version = st.version();
    batMathOf::Running run = batMathOf::Running::now();
    const auto again = [&] {
        if (st.version() == version) return;
        version = st.version();
        a = st.getBatInfo(attacker);
        t = st.getBatInfo(target);
        run = batMathOf::Running::now();
    };
    if (!dodgeRolled) {
        // playerIsDuoshan on the two records held.
        if (batMathOf::dodges(st.finOf(*a, batAtt::jingzhun), st.finOf(*t, batAtt::duoshan), attacker, target,
                              run.skill, &st, a)) {
            c.playerIsDuoshanControl(attacker, target);
            return kNoStrike;
        }
        again();  // the dodge asked the skill instance
    }
    // From here to the critical's draw no hook runs: one run of reads for each record.
    batMathOf::Kept ak(st, a, run);
    const batMathOf::Kept tk(st, t, run);
    // The damage's four reads and the critical's two (the damage changes no record): where
    // both runs keep them all (the common case) they are read without the runs' bit tests.
    constexpr uint64_t attackerBits = uint64_t{1} << batAtt::chuantou | uint64_t{1} << batAtt::zsHurt |
                                      uint64_t{1} << batAtt::huixin;
    constexpr uint64_t targetBits = uint64_t{1} << batAtt::hujia | uint64_t{1} << batAtt::huixin;
    double armour, penetration, trueDamage, damage, crit, otherCrit;
    if (ak.keeps(attackerBits) && tk.keeps(targetBits) && (base || ak.keeps(uint64_t{1} << batAtt::dps, 1)))
        [[likely]] {
        const auto& av = a->finals.v[0];
        const auto& tv = t->finals.v[0];
        armour = tv[batAtt::hujia];
        penetration = av[batAtt::chuantou];
        trueDamage = av[batAtt::zsHurt];
        damage = base ? *base : a->finals.v[1][batAtt::dps];
        crit = av[batAtt::huixin];
        otherCrit = tv[batAtt::huixin];
    } else {
        armour = tk(batAtt::hujia);
        penetration = ak(batAtt::chuantou);
        trueDamage = ak(batAtt::zsHurt);
        damage = base ? *base : ak(batAtt::dps, true);
        crit = ak(batAtt::huixin);
        otherCrit = tk(batAtt::huixin);
    }
    double dmg = batMathOf::comHurtOf(a, t, armour, penetration, trueDamage, damage, attacker, run);
    int outcome = batStatusTypes::com;
    if (batMathOf::crits(crit, otherCrit, true, attacker)) {
        // mathHuiXinHurtClamp: the attacker's critical damage, 150 without a record.
        dmg = batMath::huiXinHurt(dmg, a ? ak(batAtt::huixinHurt) : 150);
        outcome = batStatusTypes::HX;
        // The removal of the critical's attribute buff (cleanRoleStatusBuf, which only looks
        // the record up and erases its matching entries, and changes nothing where none
        // matches) is asked only of a record that holds an entry of it.
        if (a && !a->statusMsg.empty() && holdsStatus(*a, batAtt::huixin, 95001004)) [[unlikely]] {
            c.skill().cleanRoleStatusBuf(attacker, batAtt::huixin, 95001004);
            again();
            ak = batMathOf::Kept(st, a, run);  // a new run after the removal
        }
    }
    // Tower buffs 13 and 14 on a slot: chosen for any slot first (the slot is read only then).
    // Inside a drive that chose another buff both answer false (batTowerBuff's first two
    // tests, kept by the drive's scope for the two).
    if (attacker < 100 && batDetail::tower.asks13or14 && (batTowerBuff(13) || batTowerBuff(14))) [[unlikely]] {
        const int slot = attacker % 10;
        if (batTowerBuff(13, slot))
            dmg *= 0.9;
        else if (batTowerBuff(14, slot))
            dmg *= 1.1;
    }
    // The tower test ran no code: the hurt's threat reads the attacker's run.
    hurtOf(c, st, t, target, dmg, outcome, true, attacker, run, &ak);
    if (c.screenCalls()) showHit(attacker, target, dmg, outcome);
    again();  // the hurt ran the hooks
    xixueOf(c, st, a, attacker, run);
    return dmg;
}

// isOpenSkill on the unit's record (not null).
[[gnu::always_inline]] inline std::optional<int64_t> openSkillOf(const batContorl& c, const batRoleInfo* r, int id) {
    // (Read where it is compared: a monster without an active skill never reads it.)
    const auto seal = [r] { return holds(r, batBuf::seal) ? 80.0 : 0.0; };
    const batUnitCache& rows = batResolveRows(*r);
    const batTbMsg& st = store();
    if (batIsEnemy(id)) {
        // The enemy_D row's skill (none without a row or with an id of 0 or less).
        const int64_t skillId = rows.enemySkillId;
        if (skillId <= 0) return std::nullopt;
        const batEnemySkillRow* s = rows.enemySkill;
        if (!s || s->skillType != 1) return std::nullopt;
        const int64_t n = pf::random(0, 100, "isOpenSkill");
        if (static_cast<double>(n) <= st.finOf(*r, batAtt::skillRation) - seal()) return skillId;
        return std::nullopt;
    }
    const int64_t n = pf::random(0, 100, "isOpenSkill");
    const batRoleRow* role = rows.role;
    if (!role) return std::nullopt;
    // The tower's first-turn skill (buff 12 in the unit's slot): inside a drive that chose
    // another buff, batTowerBuff's answer is false whatever the slot, so the slot is worked
    // out only where it can be compared.
    const auto towerFirstTurn = [&c, id] {
        const batDetail::TowerState& t = batDetail::tower;
        if (t.active != 12 && t.depth != 0) [[likely]]
            return false;
        return batTowerBuff(12, id % 10) && c.batTrun.value_or(0) == 1;
    };
    if (static_cast<double>(n) <= st.finOf(*r, batAtt::skillRation) - seal() || towerFirstTurn())
        return role->skill[1];
    return std::nullopt;
}
// playerIsDuoshan for a target: the roll, and the dodge shown where it dodged. Inline in the
// action, which rolls it for each of its hits.
[[gnu::always_inline]] inline bool dodgeRoll(batContorl& c, int attacker, int target) {
    const batTbMsg& st = store();
    const batRoleInfo* a = st.getBatInfo(attacker);
    const batRoleInfo* t = st.getBatInfo(target);
    if (!batMathOf::dodges(a ? st.finOf(*a, batAtt::jingzhun) : 0, t ? st.finOf(*t, batAtt::duoshan) : 0, attacker,
                           target, batMath::formulaSkill(), &st, a))
        return false;
    // What the dodge shows (nothing without the screen).
    if (c.screenCalls()) c.playerIsDuoshanControl(attacker, target);
    return true;
}

// Sorts the list by the kind; false for another kind (the list is left unsorted).
bool sortIds(std::vector<int>& ids, int sortKind) { return batSortTargets(*g_batTbMsg, ids, sortKind); }

// The units of `from` (the slice of class `cls` of the store's records) that pick()
// takes, in the store's order, sorted by threat: what sortPlayerChouhen makes of that list
// (the same insertion sort over the same keys, read in the same order; no key read for a
// list of one), gathered on the stack. The order is kept for the next list of the same
// units while none of their threats was written (keptThreatOrder): the keys it would read
// again are the ones read last, their cells made then. A slice of more than 16 records
// goes through sortPlayerChouhen itself.
template <class Pick>
[[gnu::noinline]] void gatherManyByThreat(batTbMsg& st, batTbMsg::Slice from, std::vector<int>& out, Pick pick) {
    out.clear();
    for (const batRoleInfo* r : from)
        if (pick(*r)) out.push_back(r->id);
    st.sortPlayerChouhen(out);
}

// The gather of a slice of at most 16 records into ids (room for 16): the count.
template <class Pick>
[[gnu::always_inline]] inline size_t gatherThreatInto(batTbMsg& st, int cls, batTbMsg::Slice from, int (&ids)[16],
                                                    Pick pick, uint32_t& picked) {
    size_t n = 0;
    picked = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        const batRoleInfo* r = from.b[i];
        if (!pick(*r)) continue;
        picked |= 1u << i;
        ids[n++] = r->id;
    }
    if (n >= 2) {
        if (st.keptThreatOrder(cls, picked, n, ids)) return n;
        double keys[16];
        for (size_t i = 0; i < n; ++i) keys[i] = st.threat(ids[i]);
        for (size_t i = 1; i < n; ++i) {
            const int id = ids[i];
            const double k = keys[i];
            size_t j = i;
            for (; j > 0 && k > keys[j - 1]; --j) {
                ids[j] = ids[j - 1];
                keys[j] = keys[j - 1];
            }
            ids[j] = id;
            keys[j] = k;
        }
        st.keepThreatOrder(cls, picked, ids, n);
    }
    return n;
}

template <class Pick>
[[gnu::always_inline]] inline void gatherByThreat(batTbMsg& st, int cls, batTbMsg::Slice from, std::vector<int>& out,
                                                  Pick pick) {
    if (from.size() > 16) {
        gatherManyByThreat(st, from, out, pick);
        return;
    }
    int ids[16];
    uint32_t picked;
    const size_t n = gatherThreatInto(st, cls, from, ids, pick, picked);
    // (A few push_backs into the lent list cost less than assign's copy call.)
    out.clear();
    for (size_t i = 0; i < n; ++i) out.push_back(ids[i]);
}

struct OwnSide {
    bool operator()(const batRoleInfo& r) const { return r.id < 10 && !r.dead(); }
};
struct EnemySide {
    bool operator()(const batRoleInfo& r) const { return batIsEnemy(r.id) && !r.dead(); }
};

template <class Pick>
[[gnu::noinline]] bool gatherByKind(batTbMsg::Slice from, int sortKind, std::vector<int>& out, Pick pick) {
    out.clear();
    for (const batRoleInfo* r : from)
        if (pick(*r)) out.push_back(r->id);
    if (sortIds(out, sortKind)) return true;
    out.clear();
    return false;
}

template <class Pick>
[[gnu::always_inline]] inline bool gatherSorted(batTbMsg& st, int cls, batTbMsg::Slice from, int sortKind, std::vector<int>& out, Pick pick) {
    if (sortKind == 0 || sortKind == 1) {
        gatherByThreat(st, cls, from, out, pick);
        return true;
    }
    return gatherByKind(from, sortKind, out, pick);
}

// An action's target list: on the stack for a list sorted by threat from a slice of up to
// 16 records (the lists an action chooses), in a lent list for the other kinds.
struct batTargets {
    int local[16];
    const int* d = local;
    size_t n = 0;
    std::optional<batIdLease> lease;
    bool empty() const { return n == 0; }
    size_t size() const { return n; }
    int operator[](size_t i) const { return d[i]; }
    int front() const { return d[0]; }
};

// gatherSorted into the target list.
template <class Pick>
[[gnu::always_inline]] inline void gatherTargets(batTbMsg& st, int cls, batTbMsg::Slice from, int sortKind,
                                                 batTargets& out, Pick pick) {
    // A slice of its class alone needs no id test.
    if ((sortKind == 0 || sortKind == 1) && from.size() <= 16 && st.exactSides()) [[likely]] {
        if (st.keptSideUnits(cls, out.local, out.n)) return;
        uint32_t picked;
        out.n = gatherThreatInto(st, cls, from, out.local, [](const batRoleInfo& r) { return !r.dead(); }, picked);
        st.keepSide(cls, out.local, out.n, picked);
        return;
    }
    if (!out.lease) out.lease.emplace();
    std::vector<int>& v = **out.lease;
    gatherSorted(st, cls, from, sortKind, v, pick);
    out.d = v.data();
    out.n = v.size();
}

// targetsOf into an action's target list, inline in the action.
// (replay: the instance is the replay's.)
[[gnu::always_inline]] inline void targetsFor(const batRoleInfo* r, int id, batTargets& out, bool replay) {
    if (holdsAny(r, batBuf::stun) || holdsAny(r, batBuf::hold)) return;
    const bool confused = r && r->buf(batBuf::confuse) != nullptr;
    const int64_t n = pf::random(1, 100, "getToPlayer");
    // getMyPlayerInto and getEnemyInto, inline.
    batTbMsg& st = store();
    // A threat-ordered list kept since the side's last gather (nothing it reads moved) is
    // copied without a call.
    const auto own = [&](int kind) {
        if ((kind == 0 || kind == 1) && st.keptSide(0, out.local, out.n)) return;
        [&]() __attribute__((noinline)) { gatherTargets(st, 0, st.idsBelow10(), kind, out, OwnSide{}); }();
    };
    const auto foe = [&](int kind) {
        if ((kind == 0 || kind == 1) && st.keptSide(1, out.local, out.n)) return;
        [&]() __attribute__((noinline)) { gatherTargets(st, 1, st.idsAbove100(), kind, out, EnemySide{}); }();
    };
    if (id < 100) {
        const int sortKind = skillOf(replay).isHSkill(id, 95000204) ? 3 : 0;
        if (confused && n <= 60)
            own(sortKind);
        else
            foe(sortKind);
    } else if (confused) {
        foe(1);
    } else {
        own(1);
    }
}
}  // namespace

// ---------------------------------------------------------------- the action step

template <class Hit>
void batContorl::castSkill(int p, Hit&& hit, const std::string& name) {
    if (waitsForAnimation()) {
        wnd().setRoleAnima(p, animaTypeText::skill, [this, hit] { drive(std::cref(hit)); },
                           [this, p] { drive([this, p] { gameContorlOneEnd(p); }); }, false, 0);
        wnd().createHurtPiaozi(p, Value(name), 5, false);
    } else {
        hit();
        gameContorlOneEnd(p);
    }
}

void batContorl::gameContorlOne(int p) { actionStep(p, isReplay()); }

[[gnu::always_inline]] inline void batContorl::actionStep(int p, bool replay) {
    const uint64_t endsBefore = actionEnds;
    skillOf(replay).showSkillFactory2(1, p);
    if (actionEnds != endsBefore) return;
    batRoleInfo* rec = store().getBatInfo(p);
    if (!rec) return;
    rec->trunCout = batTrun.value_or(0);
    if (replay) wnd().setHaveAttck(p, 1);
    if (holdsAny(rec, batBuf::stun) || holdsAny(rec, batBuf::freeze)) {
        gameContorlOneEnd(p);
        return;
    }
    std::optional<int64_t> skillId = openSkillOf(*this, rec, p);
    int hits = rec->attackNum;
    if (skillId && batIsEnemy(p)) {
        const batUnitCache& rows = batResolveRows(*rec);
        const batEnemySkillRow* s = rows.enemySkillId > 0 ? rows.enemySkill : nullptr;
        if (!s || s->skillType != 1) skillId.reset();
    }
    if (skillId && p < 100) {
        batRoleSkillContorl& sk = skillOf(replay);
        if (!sk.hooks().canOpenSkillInto(sk, *skillId, p, beAttackMsg)) {
            gameContorlOneEnd(p);
            return;
        }
        // The casts out of line: the normal attack's frame stays small.
        [this, sid = *skillId, p]() __attribute__((noinline)) {
            auto hit = [this, sid, p] {
                skill().hooks().skillFactory(skill(), sid, p, beAttackMsg);
                if (screenCalls())
                    wnd().addTbTextMSg(textBatstrType::skill, p, skillDetail(sid), Value(), -1, {});
            };
            static const std::string none;
            const batRoleSkillRow* row = g_batCfg->roleSkill(sid);
            castSkill(p, hit, row ? row->name : none);
        }();
        return;
    }
    if (skillId) {
        // A monster's active skill.
        batRoleSkillContorl& sk = skillOf(replay);
        if (!sk.hooks().canOpenSkillEnemy(sk, p)) {
            gameContorlOneEnd(p);
            return;
        }
        [this, sid = *skillId, p]() __attribute__((noinline)) {
            auto hit = [this, sid, p] {
                skill().hooks().skillFactoryEnemy(skill(), p);
                if (screenCalls())
                    wnd().addTbTextMSg(textBatstrType::skill, p, skillDetail(sid), Value(), -1, {});
                const double aura = store().getTbGuanghuanMSg(-804).value_or(0);
                if (aura > 0) skill().hooks().skillIDContorl95000804(skill(), p, p, aura);
            };
            static const std::string none;
            const batEnemySkillRow* row = g_batCfg->enemySkill(sid);
            castSkill(p, hit, row ? row->name : none);
        }();
        return;
    }

    // The normal attack. (The target list goes before the hand-over, which is the action's
    // last call.)
    int first = 0;  // the first target, 0 for none
    {
        batTargets candidates;
        targetsFor(rec, p, candidates, replay);
        batRoleSkillContorl& sk = skillOf(replay);
        const bool has1304 = sk.ownsThen(
            p, 95001203,
            [&] {
                sk.mathSkillValue(p, 95001203);
                hits = 2;
            },
            95001304);
        if (has1304) {
            const double v = sk.mathSkillValue(p, 95001304);
            const int64_t r = pf::random(1, 100, "skill95001304");
            if (r < 10)
                hits = 3;
            else if (static_cast<double>(r) < v + 10)
                hits = 2;
        }
        if (batIsPet(p) && sk.showPetSkillFactory(27, p, 0, 0)) hits = 2;
        if (batIsPet(p)) sk.showPetSkillFactoryByType(2, p, 0);
        for (int i = 1; i <= hits; ++i) {
            size_t pick = static_cast<size_t>(i);
            if (has1304 && i > 1) {
                // Nothing to draw from: the extra hit does nothing, in both instances.
                if (candidates.empty()) continue;
                pick = static_cast<size_t>(
                    pf::random(1, static_cast<int64_t>(candidates.size()), "skill95001304pick"));
            }
            if (pick > candidates.size()) continue;
            bool dodged = false;
            if (static_cast<size_t>(i) <= candidates.size())
                dodged = dodgeRoll(*this, p, candidates[static_cast<size_t>(i) - 1]);
            if (!dodged) beAttackMsg.push_back(candidates[pick - 1]);
        }
        if (!beAttackMsg.empty()) {
            rec = store().getBatInfo(p);
            if (rec && rec->proToBoj && !candidates.empty() && *rec->proToBoj != candidates.front()) {
                // A new first target costs the stacks of 95001002 unless the talent's draw keeps
                // them; the removal (cleanRoleStatusBuf) erases only matching attribute buffs,
                // so a record without any gets no call (the draw stays).
                const double t = batHeroPets().mathTbTfValue(90000010, 2, rec->cfgID());
                bool clean = true;
                if (t > 0) {
                    const int64_t r = pf::random(0, 100, "talent90000010");
                    clean = static_cast<double>(r) >= t;
                }
                if (clean && !rec->statusMsg.empty()) skillOf(replay).cleanRoleStatusBuf(p, 10004, 95001002);
                // Looked up again after the hero values' and the removal's calls only.
                rec = store().getBatInfo(p);
            }
            if (rec && !candidates.empty()) rec->proToBoj = candidates.front();
        }
        first = candidates.empty() ? 0 : candidates.front();
        if (batIsPet(p)) skillOf(replay).showPetSkillFactoryByType(3, p, first);
    }
    if (replay) [[unlikely]] {
        attackAtAnimation(p, first);
        return;
    }
    hitStep(p);
    // (Not waiting for the animation: the simulation's instance.)
    actionEnd(p, false, false, false);
}

// The replay's normal attack: its hit and its end from the attack animation. Out of line: the
// screen's calls need a frame the simulation's action does without.
void batContorl::attackAtAnimation(int p, int first) {
    auto hit = [this, p] {
        hitStep(p);
        if (screenCalls()) wnd().addTbTextMSg(textBatstrType::attck, p, Value(), Value(), -1, {});
    };
    wnd().setRoleAnima(p, animaTypeText::Attack, [this, hit] { drive(hit); },
                       [this, p] { drive([this, p] { gameContorlOneEnd(p); }); }, beAttackMsg.empty(), first);
}

// One hit of the hit step on a target: the asks before the strike, the strike, the asks after
// it and the counter step.
[[gnu::always_inline]] inline void batContorl::hitOn(batRoleSkillContorl& sk, int p, int t, const double* base) {
    sk.beforeStrike(p, t);
    // (The damage is 0 and more where dealt; the hooks are told 0 where nothing was.)
    const double dmg = std::max(strike(*this, p, t, base, true), 0.0);
    sk.afterStrike(p, t, dmg);
    counterStep(p, t);
}

void batContorl::hitStep(int p) {
    const size_t n = beAttackMsg.size();
    if (n == 0) return;
    // One target (the common case): its id read before the hooks run; the hits after the
    // first, and their ask of 95001203, only come with more.
    if (n == 1) [[likely]] {
        hitOn(skill(), p, beAttackMsg[0], nullptr);
        return;
    }
    hitStepMany(p, n);
}

[[gnu::noinline]] void batContorl::hitStepMany(int p, size_t n) {
    // The targets as the action chose them, copied (the hooks of a hit may change the list):
    // up to 16 on the stack, more in a lent list.
    int local[16];
    const int* targets = local;
    std::optional<batIdLease> lease;
    if (n <= 16) [[likely]] {
        for (size_t k = 0; k < n; ++k) local[k] = beAttackMsg[k];
    } else {
        lease.emplace();
        (*lease)->assign(beAttackMsg.begin(), beAttackMsg.end());
        targets = (*lease)->data();
    }
    double baseValue = 0;
    const double* base = nullptr;  // the damage of the hits after the first (none: the attack)
    batRoleSkillContorl& sk = skill();
    for (size_t k = 1; k <= n; ++k) {
        if (k == 2 && sk.isHSkill(p, 95001203)) {
            baseValue = fin(p, batAtt::dps) * sk.mathSkillValue(p, 95001203) / 100;
            base = &baseValue;
        }
        hitOn(sk, p, targets[k - 1], base);
    }
}

// ---------------------------------------------------------------- unit actions

void batContorl::statusContorl(int id, int kind, int buffId, double value, const std::string& text) {
    if (!screenCalls()) return;
    batShowStatus(wnd(), id, kind, buffId, value, text);
}

void batShowStatus(batWndBridge& w, int id, int kind, int buffId, double value, const std::string& text) {
    switch (kind) {
        case batStatusTypes::HX:
            w.createHurtPiaozi(id, Value("会心"), 5, false);
            break;
        case batStatusTypes::DS:
            w.createStausPiaozi(id, "k");
            w.playEffect(16);
            break;
        case batStatusTypes::Buf: {
            const batRoleSkillRow* row = g_batCfg ? g_batCfg->roleSkill(buffId) : nullptr;
            if (!row) break;
            if (!row->nTypeStr.empty()) w.createStausPiaozi(id, row->nTypeStr);
            if (row->attckObjType == 1) w.getItemStatusUp(id, 1, row->name);
            else if (row->attckObjType == 2) w.getItemStatusUp(id, 0, row->name);
            break;
        }
        case batStatusTypes::statusBuf:
            if (value < 0) w.getItemStatusUp(id, 1, text);
            else if (value > 0) w.getItemStatusUp(id, 0, text);
            break;
        default:
            break;
    }
}

void batContorl::zhiliaoContorl(int id, double amount, std::optional<int> source, int outcome) {
    batMathOf::Running run = batMathOf::Running::now();
    healOf(*this, store(), id, amount, source.has_value(), source.value_or(0), outcome, run);
}

void batContorl::hurtContorl(int id, double amount, int outcome, std::optional<int> source) {
    batTbMsg& st = store();
    batMathOf::Running run = batMathOf::Running::now();
    hurtOf(*this, st, st.getBatInfo(id), id, amount, outcome, source.has_value(), source.value_or(0), run);
}

void batContorl::deadContorl(int id) {
    batRoleInfo* r = store().getBatInfo(id);
    if (!r) return;
    r->status = ROLESTATUSS::death;
    if (screenCalls()) {
        wnd().addTbTextMSg(textBatstrType::dead, id, Value(), Value(), -1, {});
        wnd().setRoleAnima(id, animaTypeText::dead, {}, {}, false, 0);
    }
    if (batIsHero(id)) {
        if (batRoleInfo* pet = store().getBatInfo(10 + id)) pet->status = ROLESTATUSS::death;
    }
    if (endTestAtDeath()) {
        isEnd();
        if (batStatus == gameStatus::isEnd) isENdSendMsg();
    }
}

void batContorl::FuhuoContorl(int id, double hp) {
    if (!store().getBatInfo(id)) return;
    batRevive(store(), screenCalls() ? &wnd() : nullptr, id, hp);
    skill().showSkillFactory2(16, id);
}

void batRevive(batTbMsg& st, batWndBridge* w, int id, double hp) {
    batRoleInfo* r = st.getBatInfo(id);
    if (!r) return;
    r->status = ROLESTATUSS::living;
    r->curHp = hp;
    if (!w) return;
    w->addTbTextMSg(textBatstrType::fuhuo, id, detail({{"hurt", hp}}), Value(), -1, {});
    w->setRoleAnima(id, animaTypeText::fuhuo, {}, {}, false, 0);
    w->setWndHp(id, false);
}

void batContorl::huanxingContorl(int id) {
    batWakeUp(store(), screenCalls() ? &wnd() : nullptr, id, batTrun.value_or(0));
}

void batWakeUp(batTbMsg& st, batWndBridge* w, int id, int round) {
    batRoleInfo* r = st.getBatInfo(id);
    if (!r) return;
    if (!r->dead()) {
        r->trunCout = round - 1;
        batTurnRewound();
    }
    if (!w) return;
    w->setHaveAttck(id, 0);
    w->addTbTextMSg(textBatstrType::none, id, Value(), Value(), -1, "被唤醒");
}

void batContorl::playerAddChouhen(int id, double damage, std::optional<double> amount) {
    batRoleInfo* r = store().getBatInfo(id);
    if (!r) return;
    const double gain = amount ? *amount : damage * r->att[batAtt::CouhenRaionA];
    r->att[batAtt::baseCouhen] += gain;
    r->touch();
    store().setFbBatMsg(fbBatMsgKey::chouhenMath, id, r->att[batAtt::baseCouhen]);
    if (screenCalls() && batIsHero(id) && wnd().screenExists()) wnd().setHeroChouhenItemOne(id);
}

std::optional<int> batContorl::playerIsDuoshan(int attacker, std::optional<int> target) {
    if (!target || !dodgeRoll(*this, attacker, *target)) return std::nullopt;
    return batStatusTypes::DS;
}

void batContorl::playerIsDuoshanControl(int attacker, int target) {
    statusContorl(target, batStatusTypes::DS);
    if (screenCalls()) {
        // Kept and filled again like the hit's detail (see playerAttack).
        static thread_local Value dodgeDetail;
        if (!dodgeDetail.isTable() || dodgeDetail.tablePtr().use_count() != 2)
            dodgeDetail = detail({{"id", 0}, {"status", 0}});
        dodgeDetail.set(Value("id"), Value(target));
        dodgeDetail.set(Value("status"), Value(batStatusTypes::DS));
        wnd().addTbTextMSg(textBatstrType::attckNumber, attacker, Value(), dodgeDetail, batStatusTypes::DS, {});
        wnd().setRoleAnima(target, animaTypeText::duoshan, {}, {}, false, 0);
    }
}

std::optional<double> batContorl::playerAttack(int attacker, int target, std::optional<double> base,
                                               bool, bool dodgeRolled) {
    const double dmg = strike(*this, attacker, target, base ? &*base : nullptr, dodgeRolled);
    if (dmg == kNoStrike) return std::nullopt;
    return dmg;
}

void batContorl::isXixue(int attacker, double) {
    batTbMsg& st = store();
    batMathOf::Running run = batMathOf::Running::now();
    xixueOf(*this, st, st.getBatInfo(attacker), attacker, run);
}

void batContorl::isFanji(int attacker, int target, double) { counterStep(attacker, target); }

[[gnu::always_inline]] inline void batContorl::counterStep(int attacker, int target) {
    // Each record looked up once for the five reads (a missing one reads 0, as fin does), in
    // one run of reads each (no hook runs between them); where both records keep all five
    // (the common case) they are read without a run.
    const batTbMsg& st = store();
    const batRoleInfo* tr = st.getBatInfo(target);
    const batRoleInfo* ar = st.getBatInfo(attacker);
    const bool running = batMath::runningRound().has_value();
    constexpr uint64_t targetBits = uint64_t{1} << batAtt::fantan | uint64_t{1} << batAtt::reAttck |
                                    uint64_t{1} << batAtt::speed;
    constexpr uint64_t attackerBits = uint64_t{1} << batAtt::CAttck | uint64_t{1} << batAtt::speed;
    double reflect, counter, combo;
    if (batMathOf::Kept::keepsAll(st, tr, running, targetBits) &&
        batMathOf::Kept::keepsAll(st, ar, running, attackerBits)) [[likely]] {
        const auto& t = tr->finals.v[0];
        const auto& a = ar->finals.v[0];
        reflect = t[batAtt::fantan];
        counter = t[batAtt::reAttck];
        combo = a[batAtt::CAttck] + batMath::comboChance(a[batAtt::speed], t[batAtt::speed]);
    } else {
        const batMathOf::Kept tk(st, tr, running), ak(st, ar, running);
        reflect = tk(batAtt::fantan);
        counter = tk(batAtt::reAttck);
        // mathRoleCAttact's chance.
        combo = ak(batAtt::CAttck) + batMath::comboChance(ak(batAtt::speed), tk(batAtt::speed));
    }
    if (reflect > 0) {
        strike(*this, target, attacker, &reflect, false);
        if (screenCalls()) [target]() __attribute__((noinline)) {
            wnd().addTbTextMSg(textBatstrType::reHurt, target, Value(), Value(), -1, {});
        }();
    }
    if (counter > 0) {
        const int64_t r = pf::random(1, 1000, "counter");
        const batRoleInfo* now = store().getBatInfo(target);
        if (static_cast<double>(r) < counter * 10 && !holdsAny(now, batBuf::stun) &&
            !holdsAny(now, batBuf::freeze) && !holdsAny(now, batBuf::hold)) {
            if (!counterAtAnimation()) {
                strike(*this, target, attacker, nullptr, false);
            } else if (wnd().screenExists()) {
                // The counter at the animation's hit, out of line.
                [this, target, attacker]() __attribute__((noinline)) {
                    wnd().getItemAnimaAttack(target, [this, target, attacker] {
                        drive([this, target, attacker] { playerAttack(target, attacker); });
                    });
                    wnd().addTbTextMSg(textBatstrType::fanji, target, Value(), Value(), -1, {});
                    wnd().createHurtPiaozi(target, Value(1), 6, false);
                }();
            }
        }
    }
    if (combo > 0) {
        const int64_t r = pf::random(1, 1000, "combo");
        if (static_cast<double>(r) < combo * 10) {
            strike(*this, attacker, target, nullptr, false);
            if (screenCalls()) [attacker]() __attribute__((noinline)) {
                wnd().createHurtPiaozi(attacker, Value(2), 6, false);
            }();
        }
    }
}

std::optional<int64_t> batContorl::isOpenSkill(int id) {
    const batRoleInfo* r = store().getBatInfo(id);
    if (!r) return std::nullopt;
    return openSkillOf(*this, r, id);
}

bool batSortTargets(batTbMsg& st, std::vector<int>& ids, int sortKind) {
    switch (sortKind) {
        case 0:
        case 1:
            st.sortPlayerChouhen(ids);
            return true;
        case 2:
            st.sortPlayerDHp(ids);
            return true;
        case 3:
            st.sortPlayerMinHp(ids);
            return true;
        default:
            return false;
    }
}

bool batContorl::getMyPlayerInto(int sortKind, std::vector<int>& out) {
    batTbMsg& st = store();
    return gatherSorted(st, 0, st.idsBelow10(), sortKind, out, OwnSide{});
}

bool batContorl::getEnemyInto(int sortKind, std::vector<int>& out) {
    batTbMsg& st = store();
    return gatherSorted(st, 1, st.idsAbove100(), sortKind, out, EnemySide{});
}

std::optional<std::vector<int>> batContorl::getMyPlayer(int sortKind) {
    std::vector<int> ids;
    ids.reserve(4);
    if (!getMyPlayerInto(sortKind, ids)) return std::nullopt;
    return ids;
}

std::optional<std::vector<int>> batContorl::getEnemy(int sortKind) {
    std::vector<int> ids;
    ids.reserve(4);
    if (!getEnemyInto(sortKind, ids)) return std::nullopt;
    return ids;
}

void batContorl::getToPlayerInto(int id, std::vector<int>& out) { targetsOf(store().getBatInfo(id), id, out); }

void batContorl::targetsOf(const batRoleInfo* r, int id, std::vector<int>& out) {
    batTargets t;
    targetsFor(r, id, t, isReplay());
    out.assign(t.d, t.d + t.n);
}

std::vector<int> batContorl::getToPlayer(int id) {
    std::vector<int> out;
    getToPlayerInto(id, out);
    return out;
}

void batContorl::registerGameFrameEndFunc(const std::string& key, std::function<void()> fn) {
    tbRoleActionEndFunc.add(key, std::move(fn));
}

void batContorl::registerGameFrameEndFuncOnce(batEndFunc fn) { tbRoleActionEndFunc.addOnce(std::move(fn)); }

void batContorl::gameContorlOneEndFunc(int) { tbRoleActionEndFunc.runAll(); }

void batActionEndFuncs::add(const std::string& key, std::function<void()> fn) {
    for (auto& e : funcs_)
        if (!e.own && e.key == key) {
            e.fn = std::move(fn);
            return;
        }
    funcs_.push_back({key, false, std::move(fn)});
}

void batActionEndFuncs::addOnce(batEndFunc fn) { funcs_.push_back({std::string(), true, std::move(fn)}); }

void batActionEndFuncs::runRegistered() {
    // The callbacks registered so far; those they register wait for the next action end.
    std::vector<EndFunc> funcs;
    if (!pool_.empty()) {
        funcs = std::move(pool_.back());
        pool_.pop_back();
    }
    funcs.swap(funcs_);
    for (auto& e : funcs)
        if (e.fn) e.fn();
    funcs.clear();
    pool_.push_back(std::move(funcs));
}

void batContorl::gameContorlOneEnd(int id, bool noNext, bool recastDone) {
    actionEnd(id, noNext, recastDone, isReplay());
}

[[gnu::always_inline]] inline void batContorl::actionEnd(int id, bool noNext, bool recastDone, bool replay) {
    if (!recastDone) ++actionEnds;
    batRoleSkillContorl& sk = replay ? *g_batRoleSkillContorl : *g_batRoleSkillContorlMn;
    // The recast's own roll still sees the pending flag (so a recast never chains); it is
    // cleared once the recast is done.
    if (recastDone) sk.haveOpen = false;
    // The recast (a copy of the skill message and its closures) out of line: the frame of
    // the common end stays small and holds nothing on the stack.
    if (sk.haveOpen && !recastDone) [[unlikely]] {
        recastAndEnd(sk, id, noNext);
        return;
    }
    sk.tickDotAndRegen(id);
    // The count-down changes nothing on a unit without buffs and attribute buffs (nor
    // without a record): no call.
    if (const batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(id) : nullptr;
        r && (!r->bufMsg.empty() || !r->statusMsg.empty()))
        sk.roleBufTime(id);
    if (replay) wnd().reloadBatMSgWnd();
    sk.showSkillFactory2(2, id, beAttackMsg.empty() ? 0 : beAttackMsg.front());
    if (replay) wnd().setHaveAttck(id, 1);
    sk.tickDotAndRegen(id);
    if (noNext) return;
    handOn();
}

void batContorl::recastAndEnd(batRoleSkillContorl& sk, int id, bool noNext) {
    const auto msg = sk.curSkillMsg;
    auto recast = [this, msg, id] {
        const bool cast = skill().hooks().skillFactory(skill(), msg.skillId, msg.caster, msg.targets);
        if (cast && screenCalls()) {
            const batRoleSkillRow* row = g_batCfg ? g_batCfg->roleSkill(msg.skillId) : nullptr;
            wnd().createHurtPiaozi(id, Value((row ? row->name : std::string()) + "x2"), 5, false);
        }
    };
    if (waitsForAnimation()) {
        wnd().setRoleAnima(id, animaTypeText::skill, [this, recast] { drive(recast); },
                           [this, id, noNext] { drive([this, id, noNext] { gameContorlOneEnd(id, noNext, true); }); },
                           false, 0);
        return;
    }
    recast();
    gameContorlOneEnd(id, noNext, true);
}

void batContorl::gameContorlOneEndNext(int) { handOn(); }

void batContorl::handOn() {
    tbRoleActionEndFunc.runAll();
    // The loop goes on from the driver, not from inside this call.
    framePending_ = true;
    if (!driving_) driveFrames();
}

void batContorl::driveFrames() { drive([] {}); }

void batContorl::playerAttackAnim(std::optional<int> caster, bool healing) {
    if (!isReplay()) return;
    if (healing && caster) {
        const batRoleInfo* r = store().getBatInfo(*caster);
        if (!r) return;
        int64_t objType = 0;
        if (*caster < 100) {
            const batRoleRow* role = g_batCfg->role(r->cfgID());
            if (!role) return;
            const batRoleSkillRow* s = g_batCfg->roleSkill(role->skill[1]);
            objType = s ? s->attckObjType : 0;
        } else {
            const batEnemyRow* e = g_batCfg->enemy(r->cfgID());
            const batEnemySkillRow* s = e ? g_batCfg->enemySkill(e->skillID) : nullptr;
            objType = s ? s->attckObjType : 0;
        }
        healing = objType == 3;
    }
    for (int id : beAttackMsg) {
        if (healing && caster && ((id < 100) == (*caster < 100))) continue;
        if (!healing) wnd().setRoleAnima(id, animaTypeText::hurt, {}, {}, false, 0);
        wnd().showSkillEffctItem(caster.value_or(0), id, 10069);
    }
}
