/*
 * Connects the skill engine with the idle fight in both directions. The batGJIdleFight methods
 * answer the engine's questions and carry out its effects through the idle store, controller,
 * maths and window bridge, while batGJSkillEngineHooks passes the controller's triggers to the
 * engine. Most of the fight methods check that their global exists and otherwise do nothing or
 * return a neutral value. installBatGJSkillEngine creates the hooks and hands them to
 * g_batRoleSkillContorlGJ, which must exist by then for them to take effect.
 */
#include "app/control/batGJ/batGJSkillEngine.h"

#include "app/control/bat/batDefine.h"
#include "app/control/batGJ/batContorlGJ.h"
#include "app/control/batGJ/batMathGJ.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/batGJ/batWndContorlGJ.h"
#include "platform/module/Module.h"

namespace {
// The controller's hooks write "no unit" as 0, the engine as an empty optional.
std::optional<int> given(int id) { return id ? std::optional<int>(id) : std::nullopt; }
const batWndContorlGJ& bridge() {
    static const batWndContorlGJ none;
    return g_batWndContorlGJ ? *g_batWndContorlGJ : none;
}
}  // namespace

// ---------------------------------------------------------------- the fight

std::vector<int> batGJIdleFight::unitIds() {
    std::vector<int> ids;
    unitIdsInto(ids);
    return ids;
}
void batGJIdleFight::unitIdsInto(std::vector<int>& out) {
    out.clear();
    if (g_batTbMsgGJ)
        for (const auto& [id, r] : g_batTbMsgGJ->getFbRoleMsg()) out.push_back(id);
}
// Lets the engine notice a changed set of units or a rewritten configuration id by comparing one
// number.
uint64_t batGJIdleFight::unitsStamp() {
    // Both counts only grow: their sum moves whenever either does.
    return g_batTbMsgGJ ? g_batTbMsgGJ->unitsVersion() + batRoleInfo::cfgIdWrites : 0;
}
void batGJIdleFight::setThreatTally(int id, double value) {
    if (g_batTbMsgGJ) g_batTbMsgGJ->setFbBatMsg(id, value);
}
int batGJIdleFight::round() { return g_batContorlGJ ? g_batContorlGJ->batTrun : 0; }
void batGJIdleFight::atActionEnd(std::function<void()> fn) {
    if (g_batContorlGJ) g_batContorlGJ->registerGameFrameEndFunc(std::move(fn));
}
void batGJIdleFight::hurt(int id, double amount, int, std::optional<int> source) {
    // Damage without a source is booked under id 0.
    if (g_batContorlGJ) g_batContorlGJ->hurtContorl(id, amount, source.value_or(0));
}
std::optional<double> batGJIdleFight::attack(int attacker, int target, std::optional<double> base, bool,
                                             bool mustHit) {
    return g_batContorlGJ ? g_batContorlGJ->playerAttack(attacker, target, base, mustHit) : std::nullopt;
}
// Returns false, with out emptied, when there is no controller or the sort type lies outside 1 to
// 4. The numbers keep the meaning they have in getMyPlayer and getEnemy, so 4 is random for both
// sides.
bool batGJIdleFight::units(bool heroes, int sort, std::vector<int>& out) {
    out.clear();
    if (!g_batContorlGJ || sort < 1 || sort > 4) return false;
    // getMyPlayer lists all units below 100, so the filter on ids below 10 keeps the pets, 11 to
    // 20, out of the heroes.
    for (int id : heroes ? g_batContorlGJ->getMyPlayer(sort) : g_batContorlGJ->getEnemy(sort))
        if (heroes ? id < 10 : id > 100) out.push_back(id);
    return true;
}
void batGJIdleFight::fanji(int attacker, int target, double) {
    if (g_batContorlGJ) g_batContorlGJ->isFanji(attacker, target);
}
bool batGJIdleFight::crit(int healer, int target) {
    return g_batMathGJ && g_batMathGJ->isHuiXin(fin(healer, batAtt::huixin, false), fin(target, batAtt::huixin, false));
}
// Without the maths module the amount comes back unchanged, as if no critical had happened.
double batGJIdleFight::critAmount(double amount, int healer, int) {
    return g_batMathGJ ? g_batMathGJ->mathHuiXinHurt(amount, healer) : amount;
}
void batGJIdleFight::piaozi(int id, const std::string& text, int kind) { bridge().createHurtPiaozi(id, text, kind, false); }
void batGJIdleFight::bufList(int id) { bridge().setWndbufList(id); }
void batGJIdleFight::statusList(int id) { bridge().setWndStatusbufList(id); }
void batGJIdleFight::effect(int from, int to, int64_t effectId) {
    bridge().showSkillEffctItem(from, to, static_cast<int>(effectId));
}
void batGJIdleFight::anima(int id, int kind) { bridge().setRoleAnima(id, kind); }
std::optional<double> batGJIdleFight::skillLevel(int unit, int64_t, int slot) {
    return g_batTbMsgGJ ? std::optional<double>(g_batTbMsgGJ->getHeroSKillLev(unit, slot)) : std::nullopt;
}
// An unknown unit gives the pair 0, 0 and not an empty optional.
std::optional<std::pair<int64_t, int64_t>> batGJIdleFight::classChanges(int unit, int64_t) {
    const gjRole* r = g_batTbMsgGJ ? g_batTbMsgGJ->getBatInfo(unit) : nullptr;
    return r ? std::make_pair(r->zzID1, r->zzID2) : std::make_pair(int64_t{0}, int64_t{0});
}

// ---------------------------------------------------------------- the seam

void batGJSkillEngineHooks::newFight() { engine.resetFight(); }
void batGJSkillEngineHooks::showSkillFactory2(int trigger, int unit, int other, double value) {
    engine.showSkillFactory2(trigger, unit, given(other), value);
}
// The hook takes the kind first, the engine the unit first; both are integers, so a mix-up would
// compile.
bool batGJSkillEngineHooks::showPetSkillFactory(int kind, int unit, int other, double value) {
    return engine.showPetSkillFactory(unit, kind, given(other), value);
}
void batGJSkillEngineHooks::showPetSkillFactoryByType(int controlType, int unit, int other) {
    engine.showPetSkillFactoryByType(unit, given(other), controlType);
}
// Asks for both hero kinds, 24 and then 25, with the struck unit as the owner and the attacker as
// the other unit.
void batGJSkillEngineHooks::showPetSkillFactoryHero(int struck, int attacker) {
    engine.showPetSkillFactoryHero(struck, 24, given(attacker));
    engine.showPetSkillFactoryHero(struck, 25, given(attacker));
}
// Repeats the cast the engine has noted, with the caster and targets stored in it, and returns its
// skill so that the controller can show the name. The message is copied first, because the
// repeated cast may overwrite curSkillMsg. haveOpen is cleared after the cast, so a further repeat
// requested during it is dropped and one action gets at most one.
std::optional<int64_t> batGJSkillEngineHooks::takeSecondCast(int) {
    if (!engine.haveOpen) return std::nullopt;
    const batLYSkillEngine::SkillMsg msg = engine.curSkillMsg;
    engine.skillFactory(msg.skill, msg.caster, msg.targets);
    engine.haveOpen = false;
    return msg.skill;
}

// ---------------------------------------------------------------- install

namespace {
// The static is created on first use, so it is ready whenever module registration calls for it.
std::shared_ptr<batGJSkillEngineHooks>& installed() {
    static std::shared_ptr<batGJSkillEngineHooks> h;
    return h;
}
}  // namespace

// Each call builds a new engine with fresh state. The pointer kept here lets batGJEngine recognise
// its own hooks later.
void installBatGJSkillEngine() {
    installed() = std::make_shared<batGJSkillEngineHooks>();
    if (g_batRoleSkillContorlGJ) g_batRoleSkillContorlGJ->setHooks(installed());
}

// Gives the engine only while the hooks installed here are the active ones; if others were set
// since, or nothing is installed, the caller gets null and has to check for it.
batLYSkillEngine* batGJEngine() {
    if (!installed() || !g_batRoleSkillContorlGJ || &g_batRoleSkillContorlGJ->hooks() != installed().get())
        return nullptr;
    return &installed()->engine;
}

PF_REGISTER_MODULE("app.control.batGJ.batGJSkillEngine", [] { installBatGJSkillEngine(); });
