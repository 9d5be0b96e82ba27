/*
 * Joins a skill engine to the running fight in both directions. The first half offers the fight as
 * small queries and actions that forward to the global controllers, most of them giving a neutral
 * result when the controller is null. The second half receives hook calls, reshapes their
 * arguments and results for the engine, and after the calls that run skills copies the engine's
 * open-skill state back to the skill controller. Installing creates one shared hooks object, and
 * the accessors at the end reach its engine only while the controller still uses that object.
 */
#include "app/control/batLY/batLYSkillSeam.h"

#include "app/control/bat/batDefine.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batMathLY.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/control/batLY/batWndContorlLY.h"
#include "platform/module/Module.h"

namespace {
// A function-local static is built on first call, so a strike can be set during another file's
// static initialisation whatever the order.
std::function<bool(int, int, std::function<void()>)>& petStrikeHook() {
    static std::function<bool(int, int, std::function<void()>)> h;
    return h;
}
// Callers pass 0 for "no unit", while the engine takes an optional: given(0) is nullopt,
// given(102) holds 102.
std::optional<int> given(int id) { return id ? std::optional<int>(id) : std::nullopt; }
}  // namespace

// Replaces the earlier strike; passing an empty function removes it, and petStrike then returns
// false.
void setTrialPetStrike(std::function<bool(int, int, std::function<void()>)> strike) {
    petStrikeHook() = std::move(strike);
}

// ---------------------------------------------------------------- the fight

std::vector<int> batLYTrialFight::unitIds() {
    std::vector<int> ids;
    if (g_batTbMsgLY)
        for (const batRoleInfo* r : g_batTbMsgLY->roles()) ids.push_back(r->id);
    return ids;
}
void batLYTrialFight::setThreatTally(int id, double value) {
    if (g_batTbMsgLY) g_batTbMsgLY->setFbBatMsg(fbBatMsgKey::chouhenMath, id, value);
}
int batLYTrialFight::round() { return g_batContorlLY ? g_batContorlLY->batTrun.value_or(0) : 0; }
// Slots count from 1 and index the line-up directly, so slot 3 reads element 3, while 0 or 4 gives
// 0.
int64_t batLYTrialFight::lineupHero(int slot) {
    return slot >= 1 && slot <= 3 ? batLineup()[static_cast<size_t>(slot)] : 0;
}
// Nullopt for an unknown unit, an id below 100, or a skillID that is not positive.
std::optional<batLYDomain> batLYTrialFight::domain(int id) {
    const batRoleInfo* r = rec(id);
    if (!r || id < 100 || r->skillID <= 0) return std::nullopt;
    return batLYDomain{r->skillID, r->skillValue, r->skillISOpen, r->skilldebufID};
}
void batLYTrialFight::atActionEnd(std::function<void()> fn) {
    // The counter is raised before use, so each registration gets its own key: with endKey_ at 4
    // the next is "batLYSkill.5". With no controller, fn is dropped and never runs.
    if (g_batContorlLY) g_batContorlLY->registerGameFrameEndFunc("batLYSkill." + std::to_string(++endKey_), std::move(fn));
}
void batLYTrialFight::hurt(int id, double amount, int outcome, std::optional<int> source) {
    if (g_batContorlLY) g_batContorlLY->hurtContorl(id, amount, outcome, source);
}
std::optional<double> batLYTrialFight::attack(int attacker, int target, std::optional<double> base, bool noCounter,
                                              bool mustHit) {
    return g_batContorlLY ? g_batContorlLY->playerAttack(attacker, target, base, noCounter, mustHit) : std::nullopt;
}
// False means there was no list at all; an empty list still returns true. The vector is cleared
// first, so old ids never remain after a failure.
bool batLYTrialFight::units(bool heroes, int sort, std::vector<int>& out) {
    out.clear();
    if (!g_batContorlLY) return false;
    auto list = heroes ? g_batContorlLY->getMyPlayer(sort) : g_batContorlLY->getEnemy(sort);
    if (!list) return false;
    out = std::move(*list);
    return true;
}
void batLYTrialFight::fanji(int attacker, int target, double damage) {
    if (g_batContorlLY) g_batContorlLY->isFanji(attacker, target, damage);
}
bool batLYTrialFight::crit(int healer, int target) {
    // Only the presence of a result counts as a crit; the value inside it is discarded.
    return g_batMathLY && g_batMathLY->isHuiXin(fin(healer, batAtt::huixin, false), fin(target, batAtt::huixin, false))
                              .has_value();
}
double batLYTrialFight::critAmount(double amount, int healer, int target) {
    return g_batMathLY ? g_batMathLY->mathHuiXinHurt(amount, healer, target) : amount;
}
void batLYTrialFight::piaozi(int id, const std::string& text, int kind) {
    batLYWnd().createHurtPiaozi(id, Value(text), kind, false);
}
void batLYTrialFight::bufList(int id) { batLYWnd().setWndbufList(id); }
void batLYTrialFight::statusList(int id) { batLYWnd().setWndStatusbufList(id); }
void batLYTrialFight::anima(int id, int kind) { batLYWnd().setRoleAnima(id, kind, {}, {}, false, 0); }
void batLYTrialFight::effect(int from, int to, int64_t effectId) {
    if (effectId > 0) batLYWnd().showSkillEffctItem(from, to, static_cast<int>(effectId));
}
void batLYTrialFight::rank(int tab) { batLYWnd().changeTextRank(tab); }
bool batLYTrialFight::petStrike(int pet, int target, std::function<void()> hit) {
    // The first test keeps an empty std::function from being called, which would throw; in that
    // case hit is not called either.
    return petStrikeHook() && petStrikeHook()(pet, target, std::move(hit));
}

// ---------------------------------------------------------------- the seam

std::vector<batLYSkillHooks::Fired> batLYSkillEngineHooks::showSkillFactory2(int trigger, int unit, int other,
                                                                            double value, bool setUp) {
    // The auras of a fight's set-up come before any of its records: a new fight.
    if (trigger == 10 && setUp && g_batTbMsgLY && g_batTbMsgLY->roles().empty()) engine.resetFight();
    std::vector<Fired> out;
    // No answer from the engine and an empty answer both come back as an empty list.
    if (auto fired = engine.showSkillFactory2(trigger, unit, given(other), value, setUp))
        for (const auto& f : *fired) out.push_back({f.skill, f.value});
    syncOut();
    return out;
}

std::optional<std::vector<int>> batLYSkillEngineHooks::canOpenSkill(int64_t skill, int unit) {
    return engine.canOpenSkill(skill, unit);
}

std::pair<int, int64_t> batLYSkillEngineHooks::skillFactory(int64_t skill, int caster, const std::vector<int>& targets) {
    // The controller's haveOpen is taken in first because syncOut later overwrites it with the
    // engine's copy; without this, changes made on the controller's side would be lost.
    if (g_batRoleSkillContorlLY) engine.haveOpen = g_batRoleSkillContorlLY->haveOpen;
    const bool cast = engine.skillFactory(skill, caster, targets);
    syncOut();
    return {cast ? 1 : 0, skill};
}

void batLYSkillEngineHooks::syncOut() {
    if (!g_batRoleSkillContorlLY) return;
    g_batRoleSkillContorlLY->haveOpen = engine.haveOpen;
    g_batRoleSkillContorlLY->curSkillMsg = {engine.curSkillMsg.skill, engine.curSkillMsg.caster,
                                            engine.curSkillMsg.targets};
}

batLYHookAnswer batLYSkillEngineHooks::skillFactoryEnemyBe(int hook, int owner, int other, double value) {
    batLYHookAnswer a;
    // Cleared before the call so that units left by an earlier hook cannot appear in this answer.
    engine.lastUnit_ = 0;
    engine.lastUnits_.clear();
    const auto r = engine.skillFactoryEnemyBe(hook, owner, given(other), value);
    if (!r) return a;
    a.given = true;
    a.number = r;
    // Hooks 25 and 26 name at most one unit and hook 35 a list; for other hooks units is not
    // filled here. With hook 25 and lastUnit_ at 102, units becomes {102}.
    if ((hook == 25 || hook == 26) && engine.lastUnit_) a.units = {engine.lastUnit_};
    if (hook == 35) a.units = engine.lastUnits_;
    return a;
}

void batLYSkillEngineHooks::skillFactoryEnemy(int enemy) {
    engine.skillFactoryEnemy(enemy);
    syncOut();
}

bool batLYSkillEngineHooks::showPetSkillFactory(int kind, int unit, int other, double value) {
    // The engine takes the unit before the kind, the reverse of this method's parameters; both are
    // ints, so a swap would compile unnoticed.
    return engine.showPetSkillFactory(unit, kind, given(other), value);
}
void batLYSkillEngineHooks::showPetSkillFactoryByType(int controlType, int unit, int other) {
    engine.showPetSkillFactoryByType(unit, given(other), controlType);
}
void batLYSkillEngineHooks::showPetSkillFactoryHero(int struck, int attacker) {
    // Both kinds run for the struck unit, 24 before 25, with the attacker as the other unit.
    engine.showPetSkillFactoryHero(struck, 24, given(attacker));
    engine.showPetSkillFactoryHero(struck, 25, given(attacker));
}

// ---------------------------------------------------------------- install

namespace {
std::shared_ptr<batLYSkillEngineHooks>& installed() {
    static std::shared_ptr<batLYSkillEngineHooks> h;
    return h;
}
}  // namespace

void installBatLYSkillEngine() {
    // Each call makes a new engine, so state held in the previous one is not carried over. With no
    // controller the object is only stored, not handed over.
    installed() = std::make_shared<batLYSkillEngineHooks>();
    if (g_batRoleSkillContorlLY) g_batRoleSkillContorlLY->setHooks(installed());
}

// Compares addresses, so it returns null once other hooks have been set on the controller. The
// pointer is borrowed from the installed object; fetch it again after a new install instead of
// keeping it.
batLYSkillEngine* batLYEngine() {
    if (!installed() || !g_batRoleSkillContorlLY || &g_batRoleSkillContorlLY->hooks() != installed().get())
        return nullptr;
    return &installed()->engine;
}

bool trialConfusedCast() {
    const batLYSkillEngine* e = batLYEngine();
    return e && e->staut1003;
}

PF_REGISTER_MODULE("app.control.batLY.batLYSkillEngine", [] { installBatLYSkillEngine(); });
