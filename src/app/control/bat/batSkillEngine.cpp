/*
 * Runs the skills of heroes, monsters and pets in a fight. A trigger point comes in through
 * showSkillFactory2 or dispatch, is dropped early when the unit's cached rows hold nothing for it,
 * and is otherwise collected into entries, tested for ownership and passed to a handler found by
 * skill id. skillFactoryOn and skillFactoryEnemy carry out casts: they choose targets, fire
 * trigger points around each hit and apply damage, healing and buffs. Handlers can give buffs or
 * start casts themselves, so the code is re-entrant and records are looked up again after such
 * calls. The replay and the simulation share this path and part where isReplay is asked.
 */
#include "app/control/bat/batSkillEngine.h"

#include <algorithm>
#include <cmath>

#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/bat/batMath.h"
#include "app/control/bat/batPetSkills.h"
#include "app/control/bat/batSkillRules.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "config/Config.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"

namespace {

// Gives the level of a hero's skill from hero id and slot. While it is empty, slotValueOf asks
// g_heroMsg instead, and without that too the level stays 1.
std::function<int(int64_t, int)> g_skillLevel;
// Moves on with every change of the skill-level source (kept skill values are of one source).
uint64_t g_skillLevelSerial = 1;

// Needs a store in place, since it dereferences the pointer without a test; rec below answers
// nullptr without one and suits callers that may run outside a fight.
batTbMsg& st() { return *g_batTbMsg; }
batRoleInfo* rec(int id) { return g_batTbMsg ? g_batTbMsg->getBatInfo(id) : nullptr; }
// Falls back to an empty configuration, so look-ups through it need no null test of their own.
// Code that must tell a loaded configuration from none asks g_batCfg itself.
[[gnu::always_inline]] inline const batCfg& cfg() {
    static const batCfg empty;
    return g_batCfg ? *g_batCfg : empty;
}
int64_t cfgOf(int id) {
    const batRoleInfo* r = rec(id);
    return r ? r->cfgID() : 0;
}
// Artifact talent 2 of the artifact of `art` for the unit's hero (0 for every other hero).
double talent(int64_t art, int unit) { return batHeroPets().mathTbTfValue(art, 2, cfgOf(unit)); }
// In force with any value other than 0 (stun, freeze, hold tests).
bool holdsAny(int id, int buf) { return g_batTbMsg && g_batTbMsg->bufValue(id, buf) != 0; }
double ratio(const batRoleInfo& r) { return batRules::hpShare(r); }
double lostSteps(const batRoleInfo& r) { return batRules::lostSteps(r); }
int round(batRoleSkillContorl& s) { return s.contorl().batTrun.value_or(0); }
double heroAtt(int64_t heroId, int att) { return batHeroPets().getAttValue(heroId, att).value_or(0); }
// Both numbers are 0 without g_fubenMsg. heroOwns reads that as no choice made and then does not
// grant a slot whose row has bDikang 2.
std::pair<int64_t, int64_t> zhuanZhi(int64_t heroId) {
    if (!g_fubenMsg) return {0, 0};
    const Value e = batRunHeroEntry(heroId);
    return {e.get(Value("zzID")).asInt(0), e.get(Value("zzID2")).asInt(0)};
}
// The hero that a unit id names: the saved team's slot during trigger 10, else the record's.
int64_t heroOf(int unit, int trigger) {
    if (trigger == 10) {
        const auto lineup = batLineup();
        return unit >= 1 && unit <= 3 ? lineup[static_cast<size_t>(unit)] : 0;
    }
    return cfgOf(unit);
}
// The unit's resolved rows (batResolveRows).
const batUnitCache& resolved(const batRoleInfo& r) { return batResolveRows(r); }
// The role row of the hero a unit id names and, when it is the record's own, the unit's
// resolved rows (nullptr during trigger 10 or without a record).
[[gnu::always_inline]] inline const batRoleRow* roleOf(int unit, int trigger, const batUnitCache** rows) {
    *rows = nullptr;
    if (trigger != 10)
        if (const batRoleInfo* r = rec(unit)) {
            *rows = &resolved(*r);
            return (*rows)->role;
        }
    return cfg().role(heroOf(unit, trigger));
}
// The unit's resolved rows when they are current, without reading them again (nullptr
// when batResolveRows would read them).
[[gnu::always_inline]] inline const batUnitCache* currentRows(const batRoleInfo& r) {
    const batCfg* c = g_batCfg.get();
    const batUnitCache& u = r.rows;
    // The key is built from the loaded generation and the unit id, so rows kept from another
    // configuration load or for another id do not match and are not used.
    if (c && u.key == batUnitCache::keyOf(c->loadedGeneration(), r.id)) return &u;
    return nullptr;
}
// The unit's record where no call is needed to find it: `known` false when the id is looked
// up otherwise (rec finds it).
[[gnu::always_inline]] inline const batRoleInfo* recFast(int id, bool& known) {
    if (!g_batTbMsg) {
        known = true;
        return nullptr;
    }
    return g_batTbMsg->directBatInfo(id, known);
}
// The trigger points any unit of the store answers (read by the instance's forwarders too).
batSkillAsk::AnswerSet& g_answers = batSkillAsk::answers;
// Whether, during a drive, no unit of the store answers the trigger point (so that its
// dispatch has nothing to look at). The set of points is read once per drive and again when
// a record is stored or the configuration loaded; outside a drive it says nothing.
bool noneAnswers(int trigger) {
    const uint64_t drive = batDriveSerial();
    // False is the cautious answer: the caller then goes on to collect the entries and finds out
    // for itself. Trigger 10 is left out because it works from the saved line-up rather than from
    // the store's records.
    if (!drive || trigger == 10 || trigger < 0 || trigger >= batUnitCache::kTriggers || !g_batTbMsg) return false;
    batSkillAsk::AnswerSet& m = g_answers;
    const batCfg& c = cfg();
    const uint64_t store = st().version(), gen = c.generation();
    // A changed drive, store version, generation or configuration object forces the bits to be
    // gathered again. Without the store version, a unit stored in the middle of a drive could have
    // its trigger points passed over.
    if (m.drive != drive || m.store != store || m.generation != gen || m.cfg != &c) {
        uint32_t bits = 0;
        for (const batRoleInfo* r : st().roles()) {
            const batUnitCache& u = batResolveRows(*r);
            if (batIsEnemy(r->id))
                bits |= u.enemyTriggers;
            else if (!batIsPet(r->id))
                bits |= u.slotTriggers;
        }
        m = {&batDetail::driveSerial, drive, store, gen, &c, bits};
    }
    // One bit stands for one trigger point. With points 7 and 9 answered the bits are 0x280;
    // asking for point 8 tests 0x100, finds it clear and reports that nobody answers.
    return !(m.bits & (1u << trigger));
}
using batSkillAsk::kScanTriggers;
// Whether a dispatch of the point to the unit has nothing to do (batSkillAsk::quietState,
// which the instance's forwarders ask as well).
using batSkillAsk::Quiet;
[[gnu::always_inline]] inline Quiet quietFast(int trigger, int unit) {
    return batSkillAsk::quietState<batTbMsg, batCfg>(g_batTbMsg.get(), g_batCfg.get(), trigger, unit);
}
// The same, reading what needs reading.
inline bool quiet(int trigger, int unit) {
    // The cast to unsigned lets one comparison refuse negative numbers along with those past the
    // end, before the number is used as a shift count below.
    if (static_cast<unsigned>(trigger) >= static_cast<unsigned>(batUnitCache::kTriggers) || trigger == 10)
        return false;
    if (kScanTriggers >> trigger & 1u) return noneAnswers(trigger);
    const batRoleInfo* r = rec(unit);
    if (!r || batIsPet(unit)) return true;
    const batUnitCache& u = resolved(*r);
    return !((batIsEnemy(unit) ? u.enemyTriggers : u.slotTriggers) >> trigger & 1u);
}
// A point of the unit's own (batSkillAsk::kOwnPoints) with the unit's rows current: they
// answer the quiet test (`quiet`) and, where it does not hold, are the rows the collection
// would read (`rows`, in `u`). `unknown` for every other point and where the rows would be
// read again first (the full tests answer).
enum class OwnPoint : uint8_t { unknown, quiet, rows };
[[gnu::always_inline]] inline OwnPoint ownPoint(int trigger, int unit, const batUnitCache*& u) {
    if (static_cast<unsigned>(trigger) >= static_cast<unsigned>(batUnitCache::kTriggers) ||
        !(batSkillAsk::kOwnPoints >> trigger & 1u))
        return OwnPoint::unknown;
    bool none = false;
    u = batSkillAsk::currentRows(g_batTbMsg.get(), g_batCfg.get(), unit, none);
    // The two results of currentRows are different answers: none set means there is nothing to do
    // for the unit, whereas a null u without it means that the rows are not current and the slower
    // tests must decide.
    if (none) return OwnPoint::quiet;
    if (!u) return OwnPoint::unknown;
    return u->quietTriggers >> trigger & 1u ? OwnPoint::quiet : OwnPoint::rows;
}
// isHSkill where the unit's current rows (`rows` when given: current for the unit; else
// those of its record when they are) answer it without a draw (batSkillAsk::ownedBy), else
// the full test: for a hero from those rows (what isHSkill would read), otherwise from the
// record.
[[gnu::always_inline]] inline std::optional<int> ownedSlot(batSkillEngine& e, batRoleSkillContorl& s, int unit,
                                                           int64_t skill, int trigger, bool build,
                                                           const batUnitCache* rows = nullptr) {
    if (trigger != 10 && !build) {
        if (!rows) {
            bool none = false;
            rows = batSkillAsk::currentRows(g_batTbMsg.get(), g_batCfg.get(), unit, none);
            if (none) return std::nullopt;
        }
        if (rows) {
            const int k = batSkillAsk::ownedBy(rows, unit, skill);
            // Three outcomes: not owned ends here, a slot number is returned as it stands, and
            // kAsk means that the rows alone cannot settle it. A hero then goes straight to
            // heroOwns with the rows in hand, while monsters and pets take the full isHSkill.
            if (k == batSkillAsk::kNotOwned) return std::nullopt;
            if (k != batSkillAsk::kAsk) return k;
            if (!batIsEnemy(unit) && !batIsPet(unit)) return e.heroOwns(s, unit, skill, trigger, rows->role, rows);
        }
    }
    return e.isHSkill(s, unit, skill, trigger, build);
}
// A monster's skill row; nullptr when its skill has none (treated as no skill).
const batEnemySkillRow* monsterSkill(int unit, int64_t* id = nullptr) {
    if (const batRoleInfo* r = rec(unit)) {
        const batUnitCache& u = resolved(*r);
        // The id is written even when nullptr is returned for want of a row, so a caller has to
        // test the returned row before it relies on the id.
        if (id) *id = u.enemySkillId;
        return u.enemySkillId > 0 ? u.enemySkill : nullptr;
    }
    const int64_t sk = cfg().enemySkillId(0);
    if (id) *id = sk;
    return sk > 0 ? cfg().enemySkill(sk) : nullptr;
}
// Whether the rows' kept slot values are those of the drive for the unit and the skill-level
// source in place.
[[gnu::always_inline]] inline bool valuesFor(const batUnitCache& u, int unit, uint64_t drive) {
    return u.valueDrive == drive && u.valueSource == g_skillLevelSerial && u.valueUnit == unit;
}
// Whether the rows hold the slot's value as computed during this drive for the unit and the
// skill-level source in place (keptSlotValue returns it then).
[[gnu::always_inline]] inline bool keptValue(const batUnitCache& u, int unit, int slot) {
    const uint64_t drive = batDriveSerial();
    // Outside a drive (serial 0) nothing counts as kept, even where the fields still hold numbers
    // from an earlier drive.
    return drive && valuesFor(u, unit, drive) && (u.valueSet >> slot & 1u);
}
// The effect a buff's tick plays: its row's effctSkill (0: none).
int64_t tickEffect(int buf) {
    const batRoleSkillRow* row = cfg().roleSkill(buf);
    return row ? row->effctSkill : 0;
}
}  // namespace

// The serial must move together with the source. Without it, a change in the middle of a drive
// would leave slot values of the former source in use until the drive ends.
void setBatSkillLevelSource(std::function<int(int64_t, int)> source) {
    g_skillLevel = std::move(source);
    ++g_skillLevelSerial;
}

PF_REGISTER_MODULE("app.control.bat.batSkillEngine", [] { installBatSkillEngine(); });

// Gives each of the two controllers an engine of its own, so the state held in the engine (the
// fired auras, the pet's refusal flag, the shield step) is not shared between them. A controller
// that does not exist when this runs is passed over, so both have to be created first.
void installBatSkillEngine() {
    if (g_batRoleSkillContorl) g_batRoleSkillContorl->setHooks(std::make_shared<batSkillEngine>());
    if (g_batRoleSkillContorlMn) g_batRoleSkillContorlMn->setHooks(std::make_shared<batSkillEngine>());
}

// ---------------------------------------------------------------- screen helpers (replay)

void batSkillEngine::caption(batRoleSkillContorl& s, int unit, const std::string& t) {
    if (s.isReplay()) batWnd().createHurtPiaozi(unit, Value(t), 5, false);
}

void batSkillEngine::effect(batRoleSkillContorl& s, int from, int to, int64_t effectId) {
    if (s.isReplay() && effectId > 0) batWnd().showSkillEffctItem(from, to, static_cast<int>(effectId));
}

// ---------------------------------------------------------------- buffs and debuffs

void batSkillEngine::toBojBuf(batRoleSkillContorl& s, int target, int buf, Amount value,
                              std::optional<int> count, std::optional<int> source) {
    // Gives the target a buff. The refusals come in a fixed order: the resistance roll, the two
    // immunities, the pet's refusal. A buff that passes them is stored, shown in the replay and at
    // last announced through trigger point 3. Ids 2001 and 2002 are no lasting buffs: they
    // exchange threat at once and leave no entry.
    if (buf == 2001 || buf == 2002) {
        openBufContorl(s, target, buf);
        return;
    }
    batRoleInfo* r = rec(target);
    if (!r) return;
    const bool isNew = r->buf(buf) == nullptr;
    // While the target has buff 1009, buffs it already carries are not renewed, 1009 itself
    // included; a buff it does not have yet can still be added.
    if (!isNew && r->buf(1009)) return;
    const batRoleSkillRow* row = cfg().roleSkill(buf);
    if (!row) return;
    if (row->bDikang == 1) {
        // Point 9 is put to the skills of every unit in the store, and this happens before the
        // resistance is read, so whatever their handlers change already counts in the roll below.
        dispatch(s, 9, target, 0, std::nullopt, false, std::nullopt, nullptr);
        const int64_t n = pf::random(1, 10000, "toBojBuf.dikang");
        // The draw runs from 1 to 10000 and the resistance is in per cent: 25 refuses the draws 1
        // to 2500, and 0 refuses none because the lowest draw is 1.
        if (static_cast<double>(n) <= 100 * st().fin(target, batAtt::dikang)) {
            toBojBufDikang(s, target, buf);
            if (s.isReplay())
                batWnd().addTbTextMSg(textBatstrType::buf, target, Value::object({{"skill", -1}}), Value(), -1, {});
            return;
        }
        // Both immunities from the target's rows, taken once where they are current (the first
        // ask reads nothing again then; where they are not, each ask takes them as before).
        bool none = false;
        const batUnitCache* tr = batSkillAsk::currentRows(g_batTbMsg.get(), g_batCfg.get(), target, none);
        const bool immune19 = !none && ownedSlot(*this, s, target, 19, 0, false, tr).has_value();
        const bool immune2002 = !none && ownedSlot(*this, s, target, 95002002, 0, false, tr).has_value();
        // Both immunities have been asked by now, whatever the first one answered. An ownership
        // test may draw, so joining the two calls in one short-circuit condition would change the
        // sequence of draws.
        if (immune19 || immune2002) {
            toBojBufDikang(s, target, buf);
            if (s.isReplay())
                batWnd().addTbTextMSg(textBatstrType::buf, target, Value::object({{"skill", -2}}), Value(), -1, {});
            return;
        }
        // The pet answers through this flag and not through a result: PetFight::refuse sets it
        // while petHero runs. It is cleared beforehand so that a refusal of some earlier call is
        // not taken for this one.
        petRefused_ = false;
        petHero(s, target, 26, 0, buf);
        if (petRefused_) {
            petRefused_ = false;
            toBojBufDikang(s, target, buf);
            return;
        }
    }
    const double aura = st().getTbGuanghuanMSg(-304).value_or(0);
    // h95000304 gives its own buff through toBojBuf, so the method is entered again before the
    // present buff is stored; shieldStep_ wraps that nested run. The step is for heroes and for
    // buff ids below 2000.
    if (aura > 0 && target < 10 && buf < 2000) shieldStep_.run([&] { h95000304(s, target, target, aura, std::nullopt); });
    // The dispatches and the nested buff above can change the store, so the record is fetched
    // again before it is written, and the buff is dropped if the target has gone.
    r = rec(target);
    if (!r) return;
    // Without arguments the value is 1, the count comes from the row's maxCount and the source is
    // 0. An entry with the same id is overwritten as a whole below: values and counts are not
    // added up.
    batBufEntry e{buf, value ? *value : 1, count ? *count : static_cast<int>(row->maxCount),
                  source.value_or(0)};
    batRules::bufChanged(*r, buf);
    if (batBufEntry* old = r->buf(buf))
        *old = e;
    else
        r->bufMsg.push_back(e);
    if (s.isReplay()) {
        batWnd().addTbTextMSg(textBatstrType::buf, target, Value::object({{"skill", buf}}), Value(), -1, {});
        if (isNew) {
            s.contorl().statusContorl(target, batStatusTypes::Buf, buf);
            batWnd().setWndbufList(target);
        }
    }
    // These three buffs cost the target the stacks built by skills 95001204 and 95001002. The
    // first clearing, which differs between replay and simulation, happens in any case; the two
    // after the roll are left out when the artifact talent spares the unit.
    if (buf == batBuf::stun || buf == batBuf::confuse || buf == batBuf::freeze) {
        if (s.isReplay())
            s.cleanRoleStatusBuf(target, batAtt::hujia, 95001204);
        else
            s.cleanRoleStatusBuf(target, 10004, 95001002);
        const double t = talent(90000012, target);
        bool spared = false;
        // The draw has 101 possible values, so a talent of 10 spares the stacks for 0 to 9, that
        // is in 10 cases of 101.
        if (t > 0) spared = static_cast<double>(pf::random(0, 100, "toBojBuf.talent90000012")) < t;
        if (!spared) {
            s.cleanRoleStatusBuf(target, batAtt::duoshan, 95001204);
            s.cleanRoleStatusBuf(target, 10004, 95001002);
        }
        if (s.isReplay() && buf == batBuf::stun)
            batWnd().setRoleAnima(target, animaTypeText::yunxuan, {}, {}, false, 0);
        if (s.isReplay() && buf == batBuf::freeze)
            batWnd().setRoleAnima(target, animaTypeText::Bing, {}, {}, false, 0);
    } else if (buf == 1014) {
        effect(s, target, target, row->effctSkill);
    }
    // Comes last so that the handlers find the buff already stored. The buff's id travels as the
    // amount, which is how a handler learns which buff was given.
    dispatch(s, 3, target, source.value_or(0), static_cast<double>(buf), false, std::nullopt, nullptr);
}

void batSkillEngine::toBojBufDikang(batRoleSkillContorl& s, int target, int buf) {
    const batRoleSkillRow* row = cfg().roleSkill(buf);
    if (s.isReplay()) caption(s, target, "【" + (row ? row->name : std::string()) + "】抵抗");
}

// Has two modes. A positive id clears that one buff and answers true without looking whether the
// unit had it; 0 or less clears a whole class chosen by isZY and answers whether anything was
// removed. h95000704 builds on the second answer.
bool batSkillEngine::cleanRoleBuf(batRoleSkillContorl& s, int unit, int buf, bool isZY) {
    batRoleInfo* r = rec(unit);
    if (!r) return false;
    if (buf > 0) {
        s.cleanRoleBuf(unit, buf);
        return true;
    }
    if (!batRules::bufCleanClass(*r, isZY)) return false;
    if (s.isReplay()) batWnd().setWndbufList(unit);
    return true;
}

namespace {
// How many entries getbufNums would list (without a limit).
size_t countBufNums(int unit, int nType) {
    const batRoleInfo* r = rec(unit);
    return r ? batRules::bufCount(*r, nType) : 0;
}
}  // namespace

std::vector<int> batSkillEngine::getbufNums(int unit, int nType, int nums) const {
    const batRoleInfo* r = rec(unit);
    return r ? batRules::bufNums(*r, nType, nums) : std::vector<int>{};
}

std::optional<int> batSkillEngine::getBufByID(int unit, const std::vector<int>& ids) const {
    const batRoleInfo* r = rec(unit);
    return r ? batRules::bufByID(*r, ids) : std::nullopt;
}

void batSkillEngine::openBufContorl(batRoleSkillContorl& s, int unit, int buf) {
    if (buf == 2001 || buf == 2002) return threatSwap(s, unit, buf);
    bool known = false;
    // Ends the common case early, when the record is found without a call and has no running
    // entry. If the id has to be looked up otherwise, the same tests are made in bufTick, which is
    // why they appear there again.
    if (const batRoleInfo* r = recFast(unit, known); known) {
        if (!r) return;
        const batBufEntry* b = r->buf(buf);
        if (!b || b->count == 0) return;
    }
    return bufTick(s, unit, buf);
}

void batSkillEngine::bufTick(batRoleSkillContorl& s, int unit, int buf) {
    const batRoleInfo* r = rec(unit);
    if (!r) return;
    const batBufEntry* b = r->buf(buf);
    if (!b || b->count == 0) return;
    batContorl& c = s.contorl();
    if (buf == batBuf::dot) {
        // The loss is a share of the current health, so it shrinks from tick to tick: 1234 health
        // loses 61. Rounding down means that a unit with 19 health loses nothing, so this tick
        // alone does not bring a unit down.
        c.hurtContorl(unit, std::floor(r->curHp * 0.05), batStatusTypes::none, unit);
        effect(s, unit, unit, tickEffect(1002));
    } else if (buf == 1009) {
        c.hurtContorl(unit, std::floor(r->curHp * 0.08), batStatusTypes::none, unit);
        effect(s, unit, unit, tickEffect(1009));
    } else if (buf == batBuf::regen) {
        // Regeneration is measured by the health attribute and not by the current health, so
        // unlike the losses above it gives the same amount however badly the unit is hurt.
        c.zhiliaoContorl(unit, std::floor(r->att[batAtt::hp] * 0.05), unit);
        effect(s, unit, unit, tickEffect(2003));
    }
}

// Buff 1009 strikes once more when it runs out, by the same 8 per cent of current health as its
// tick. It works from the record alone and does not look for the entry, which is just ending.
void batSkillEngine::roleBufExpired(batRoleSkillContorl& s, int unit, int buf) {
    if (buf != 1009) return;
    const batRoleInfo* r = rec(unit);
    if (!r) return;
    s.contorl().hurtContorl(unit, std::floor(r->curHp * 0.08), batStatusTypes::none, unit);
    effect(s, unit, unit, tickEffect(1009));
}

// Exchanges the base threat of the unit with that of the last hero in the list (2001) or the first
// (2002). With 300 on the unit and 900 on the last hero, 2001 leaves 900 on the unit and 300 on
// the hero. Nothing happens when the unit would be its own partner.
void batSkillEngine::threatSwap(batRoleSkillContorl& s, int unit, int buf) {
    batContorl& c = s.contorl();
    const auto heroes = c.getMyPlayer();
    if (!heroes || heroes->empty()) return;
    const int partner = buf == 2001 ? heroes->back() : heroes->front();
    batRoleInfo* a = rec(unit);
    batRoleInfo* b = rec(partner);
    if (!a || !b || partner == unit) return;
    std::swap(a->att[batAtt::baseCouhen], b->att[batAtt::baseCouhen]);
    // The attributes are written directly here, so attChanged has to be told for both records, and
    // in the simulation as well, before the replay-only part begins.
    batRules::attChanged(*a, batAtt::baseCouhen);
    batRules::attChanged(*b, batAtt::baseCouhen);
    if (!s.isReplay()) return;
    batWnd().addTbTextMSg(textBatstrType::buf, unit, Value::object({{"skill", buf}}), Value(), -1, {});
    c.statusContorl(unit, batStatusTypes::Buf, buf);
    st().setFbBatMsg(fbBatMsgKey::chouhenMath, partner, b->att[batAtt::baseCouhen]);
    st().setFbBatMsg(fbBatMsgKey::chouhenMath, unit, a->att[batAtt::baseCouhen]);
}

// ---------------------------------------------------------------- values, heals, revival

std::optional<double> batSkillEngine::mathSkillValue(batRoleSkillContorl&, int unit, int64_t skill,
                                                     int slot, int trigger) {
    // A monster's value stands in its skill row and needs no slot. A pet has no value in this
    // sense, which is told apart from a value of 0 by the empty result.
    if (batIsEnemy(unit)) {
        const batEnemySkillRow* row = cfg().enemySkill(skill);
        return row ? row->value : 0;
    }
    if (batIsPet(unit)) return std::nullopt;
    const batUnitCache* rows = nullptr;
    const batRoleRow* role = roleOf(unit, trigger, &rows);
    // The bounds matter beyond this method: the slot later indexes the role's skills, the kept
    // values and the bits of valueSet, where 1 to 4 are the places in use.
    if (!role || slot < 1 || slot > 4) return 0;
    return keptSlotValue(unit, trigger, role, rows, slot);
}

// Works out a hero's slot value once per drive and then hands out the kept number. Without rows,
// as for trigger 10, or outside a drive nothing is kept and the value is computed at every call.
double batSkillEngine::keptSlotValue(int unit, int trigger, const batRoleRow* role, const batUnitCache* rows,
                                     int slot) {
    // Kept per slot during a drive (the rows' cache goes with them when they are read again).
    const uint64_t drive = batDriveSerial();
    // The rows serve as a cache, and what is written through this cast are their value fields
    // alone; the configuration rows they point to stay untouched.
    batUnitCache* kept = rows && drive ? const_cast<batUnitCache*>(rows) : nullptr;
    if (kept) {
        // One changed condition drops all four slots together by clearing the bits. The old
        // numbers stay in slotValue but cannot be reached, since a slot is read only when its bit
        // is set.
        if (!valuesFor(*kept, unit, drive)) {
            kept->valueDrive = drive;
            kept->valueSource = g_skillLevelSerial;
            kept->valueUnit = unit;
            kept->valueSet = 0;
        }
        if (kept->valueSet >> slot & 1u) return kept->slotValue[static_cast<size_t>(slot)];
    }
    const double v = slotValueOf(unit, trigger, role, rows, slot);
    if (kept) {
        kept->slotValue[static_cast<size_t>(slot)] = v;
        kept->valueSet = static_cast<uint8_t>(kept->valueSet | 1u << slot);
    }
    return v;
}

double batSkillEngine::slotValueOf(int unit, int trigger, const batRoleRow* role, const batUnitCache* rows,
                                   int slot) {
    const int64_t hero = rows ? rows->cfgID : heroOf(unit, trigger);
    int lev = 1;
    if (g_skillLevel)
        lev = g_skillLevel(hero, slot);
    else if (g_heroMsg)
        lev = static_cast<int>(g_heroMsg->getHeroSkilllev(hero, slot).first);
    // Adds ten levels rather than a percentage, so the gain depends on the row's addValue, and
    // slots 1 and 2 do not profit.
    if ((slot == 3 || slot == 4) && batTowerBuff(4, unit % 10)) lev += 10;
    const batRoleSkillRow* row = rows ? rows->rows[static_cast<size_t>(slot)]
                                      : cfg().roleSkill(role->skill[static_cast<size_t>(slot)]);
    if (!row) return 0;
    // Level 1 gives the base value alone. With a base of 20 and 2 per level, level 5 gives 28, and
    // with the ten levels added above, level 15 gives 48.
    return row->baseValue + row->addValue * (lev - 1);
}

namespace {
// The first slot 1..4 of the role row holding the skill (1 where none does).
int slotHolding(const batRoleRow& role, int64_t skill) {
    for (int i = 1; i <= 4; ++i)
        if (role.skill[static_cast<size_t>(i)] == skill) return i;
    return 1;
}
}  // namespace

// Finds the slot from the skill id first. A skill that the hero does not hold is answered with the
// value of slot 1 and not with 0, so a caller that cares has to test ownership itself.
double batSkillEngine::mathSkillValue(batRoleSkillContorl& s, int unit, int64_t skill) {
    // A hero's current rows are those both look-ups below would read.
    if (!batIsEnemy(unit) && !batIsPet(unit)) {
        bool none = false;
        if (const batUnitCache* u = batSkillAsk::currentRows(g_batTbMsg.get(), g_batCfg.get(), unit, none)) {
            if (!u->role) return 0;
            return keptSlotValue(unit, 0, u->role, u, slotHolding(*u->role, skill));
        }
    }
    const batRoleInfo* r = rec(unit);
    const batRoleRow* role = r ? resolved(*r).role : cfg().role(0);
    return mathSkillValue(s, unit, skill, role ? slotHolding(*role, skill) : 1, 0).value_or(0);
}

// Heals with the healer's chance of a critical heal and the target's own healing bonus. An amount
// of 101 at a bonus of 25 gives 126.25 and is rounded up to 127.
void batSkillEngine::skillZiliaoRole(batRoleSkillContorl& s, int healer, int target, double amount) {
    const bool crit = g_batMath->isHuiXin(st().fin(healer, batAtt::huixin), st().fin(target, batAtt::huixin),
                                          std::nullopt)
                          .has_value();
    if (crit) {
        amount = g_batMath->mathHuiXinHurtClamp(amount, healer);
        // A critical heal uses up the bonus that h95001004 has been adding. It is cleared after
        // the roll, so it still counted for the heal that consumes it.
        s.cleanRoleStatusBuf(healer, batAtt::huixin, 95001004);
    }
    const double bonus = s.getStatusBufByID(target, batAtt::zhiliaoAdd).first;
    s.contorl().zhiliaoContorl(target, std::ceil(amount * (1 + bonus / 100)), healer,
                               crit ? batStatusTypes::HX : batStatusTypes::com);
}

void batSkillEngine::fuhuoRole(batRoleSkillContorl& s, int target, double hp) {
    s.contorl().FuhuoContorl(target, hp);
}

// ---------------------------------------------------------------- dispatch

// The entry points the controllers call at every hit test what answers without calling
// anything and hand the rest on in a tail call, so that their common answer (nothing to do)
// costs no stack frame.
void batSkillEngine::showSkillFactory2(batRoleSkillContorl& s, int trigger, int unit, int other,
                                       double value, bool build) {
    const batUnitCache* u = nullptr;
    const OwnPoint own = ownPoint(trigger, unit, u);
    if (own == OwnPoint::quiet) return;
    if (own == OwnPoint::rows) {
        fireOn(s, trigger, unit, other, value, build, *u);
        return;
    }
    const Quiet q = quietFast(trigger, unit);
    if (q == Quiet::yes) return;
    // The open question is passed on as a flag instead of being settled here, so the slower test
    // runs inside fire and this entry point keeps to cheap checks.
    fire(s, trigger, unit, other, value, (build ? kBuild : 0) | (q == Quiet::ask ? kAsk : 0));
}

// A value of 0 is turned into no amount, here as in fire. Handlers that need an amount, such as
// h95000101 and h95000501, therefore do nothing for 0 when they are reached this way.
void batSkillEngine::fireOn(batRoleSkillContorl& s, int trigger, int unit, int other, double value, bool build,
                            const batUnitCache& u) {
    Entries found;
    collectFrom(u, unit, trigger, found);
    fireEntries(s, trigger, unit, other, value != 0 ? Amount(value) : std::nullopt, build, std::nullopt, nullptr,
                found);
}

std::optional<int> batSkillEngine::isHSkill(batRoleSkillContorl& s, int unit, int64_t skill) {
    return ownedSlot(*this, s, unit, skill, 0, false);
}

void batSkillEngine::fire(batRoleSkillContorl& s, int trigger, int unit, int other, double value, int flags) {
    if (flags & kAsk && quiet(trigger, unit)) return;
    Entries fired;
    dispatchOn(s, trigger, unit, other, value != 0 ? Amount(value) : std::nullopt, flags & kBuild, std::nullopt,
               trigger == 10 ? &fired : nullptr);
    if (trigger != 10) return;
    // The list is replaced and not extended, so auraSkills gives the skills of the latest
    // trigger-10 run for that unit. A run that fires nothing leaves an empty list.
    auto& names = auraFired_[unit];
    names.clear();
    for (int i = 0; i < fired.n; ++i) names.push_back(fired.e[i].skill);
}

std::vector<int64_t> batSkillEngine::auraSkills(batRoleSkillContorl&, int slot) {
    auto it = auraFired_.find(slot);
    return it == auraFired_.end() ? std::vector<int64_t>{} : it->second;
}

std::vector<batSkillEngine::Entry> batSkillEngine::showSkillFactory2(
    batRoleSkillContorl& s, int trigger, int unit, int other, Amount amount, bool build,
    std::optional<int64_t> onlySkill) {
    Entries fired;
    dispatch(s, trigger, unit, other, amount, build, onlySkill, &fired);
    return std::vector<Entry>(fired.e, fired.e + fired.n);
}

// Tries the unit's current rows first, then the cheap quiet test, then the full one, and collects
// through dispatchOn when none of them can rule the trigger point out. These steps save work and
// must agree with what dispatchOn would find.
void batSkillEngine::dispatch(batRoleSkillContorl& s, int trigger, int unit, int other, Amount amount,
                              bool build, std::optional<int64_t> onlySkill, Entries* fired) {
    const batUnitCache* u = nullptr;
    const OwnPoint own = ownPoint(trigger, unit, u);
    if (own == OwnPoint::quiet) return;
    if (own == OwnPoint::rows) {
        Entries found;
        collectFrom(*u, unit, trigger, found);
        fireEntries(s, trigger, unit, other, amount, build, onlySkill, fired, found);
        return;
    }
    const Quiet q = quietFast(trigger, unit);
    if (q == Quiet::yes || (q == Quiet::ask && quiet(trigger, unit))) return;
    dispatchOn(s, trigger, unit, other, amount, build, onlySkill, fired);
}

void batSkillEngine::dispatchOn(batRoleSkillContorl& s, int trigger, int unit, int other, Amount amount,
                                bool build, std::optional<int64_t> onlySkill, Entries* fired) {
    // These four points concern everyone: each unit in the store is asked, and the unit given here
    // becomes the other party of the handlers. build, onlySkill and the fired list have no part on
    // this path.
    if (trigger == 7 || trigger == 8 || trigger == 9 || trigger == 11) {
        getSkillNtypeFriend(s, trigger, unit, unit, amount);
        return;
    }
    Entries found;
    collectSkillNtype(s, unit, trigger, found);
    fireEntries(s, trigger, unit, other, amount, build, onlySkill, fired, found);
}

void batSkillEngine::fireEntries(batRoleSkillContorl& s, int trigger, int unit, int other, Amount amount,
                                 bool build, std::optional<int64_t> onlySkill, Entries* fired,
                                 const Entries& found) {
    for (int i = 0; i < found.n; ++i) {
        const Entry& e = found.e[i];
        // The collected rows are used for the first entry alone. By the second one a handler has
        // possibly run and caused the rows to be read again, so ownership is looked up afresh.
        const auto slot = ownedSlot(*this, s, unit, e.skill, trigger, build, i == 0 ? found.rows : nullptr);
        // Ownership, with the draw it may need, is settled before the only-skill filter, so an
        // entry that the replay skips has made its draw just as in the simulation.
        if (!slot) continue;
        // The replay honours the only-skill id; the simulation fires every owned entry.
        if (s.isReplay() && onlySkill && *onlySkill != e.skill) continue;
        if (s.isReplay()) {
            if (batIsEnemy(unit)) {
                const batEnemySkillRow* row = cfg().enemySkill(e.skill);
                if (row && row->piaozi) caption(s, unit, row->name);
            } else if (const batRoleSkillRow* row = cfg().roleSkill(e.skill); row && row->piaozi) {
                caption(s, unit, row->name);
            }
        }
        // Trigger 10 sets aura values and runs no handler. Trigger 15 makes its own step first and
        // then runs the handler as well, which is why h95000103 can be empty and still have an
        // effect.
        if (trigger == 10) showSkill_10(s, unit, e.skill, e.value);
        if (trigger == 15) showSkill_15(s, unit, other, e.skill, e.value, *slot);
        if (trigger != 10) runHandler(s, e.skill, unit, other, e.value, amount);
        if (fired) fired->add({e.skill, e.value, *slot});
    }
}

std::vector<batSkillEngine::Entry> batSkillEngine::getSkillNtype(batRoleSkillContorl& s, int unit,
                                                                 int trigger) {
    Entries found;
    collectSkillNtype(s, unit, trigger, found);
    return std::vector<Entry>(found.e, found.e + found.n);
}

void batSkillEngine::collectSkillNtype(batRoleSkillContorl& s, int unit, int trigger, Entries& out) {
    const batRoleInfo* r = rec(unit);
    // Trigger 10 may name a line-up slot that has no record in the store yet, so it alone goes on
    // without one.
    if (!r && trigger != 10) return;
    // Rows read for this unit, of the configuration in place, are the ones the ownership
    // test would find current.
    auto current = [&](const batUnitCache& u) {
        return u.askUnit == unit && g_batCfg && u.cfg == g_batCfg.get() ? &u : nullptr;
    };
    if (batIsEnemy(unit)) {
        if (r) {
            const batUnitCache& u = resolved(*r);
            collectFrom(u, unit, trigger, out);
            if (out.n) out.rows = current(u);
            return;
        }
        int64_t id = 0;
        const batEnemySkillRow* row = monsterSkill(unit, &id);
        if (row && row->statuaType == trigger) out.add({id, row->value, 0});
        return;
    }
    if (batIsPet(unit)) return;
    if (r && trigger != 10) {
        const batUnitCache& u = resolved(*r);
        if (!u.role) return;
        collectFrom(u, unit, trigger, out);
        out.rows = current(u);
        return;
    }
    // Heroes get here for trigger 10 alone. The saved line-up names the hero, so the four slots
    // are read from the configuration and no cached rows are offered to the ownership test.
    const batRoleRow* role = cfg().role(heroOf(unit, trigger));
    if (!role) return;
    for (int slot = 1; slot <= 4; ++slot) {
        const int64_t sk = role->skill[static_cast<size_t>(slot)];
        const batRoleSkillRow* row = cfg().roleSkill(sk);
        if (!row || row->statuaType != trigger) continue;
        out.add({sk, mathSkillValue(s, unit, sk, slot, trigger).value_or(0), slot});
    }
}

// Reads the entries from rows that the caller holds already. A monster has at most one, reported
// with slot 0; a hero has up to four, in ascending slot order, so they fire in that order.
void batSkillEngine::collectFrom(const batUnitCache& u, int unit, int trigger, Entries& out) {
    if (batIsEnemy(unit)) {
        const batEnemySkillRow* row = u.enemySkillId > 0 ? u.enemySkill : nullptr;
        if (row && row->statuaType == trigger) {
            out.add({u.enemySkillId, row->value, 0});
            out.rows = &u;
        }
        return;
    }
    if (batIsPet(unit) || !u.role) return;
    out.rows = &u;
    // Only the slots whose row answers this trigger point (slotsOf holds just those; outside
    // 0..16 each slot's row is tested).
    const bool small = trigger >= 0 && trigger < batUnitCache::kTriggers;
    const unsigned mask = small ? u.slotsOf[static_cast<size_t>(trigger)] : 0x1eu;
    // The slots 1..4 of the mask in ascending order.
    for (unsigned m = mask & 0x1eu; m; m &= m - 1) {
        const int slot = __builtin_ctz(m);
        if (!small) {
            const batRoleSkillRow* row = u.rows[static_cast<size_t>(slot)];
            if (!row || row->statuaType != trigger) continue;
        }
        const int64_t sk = u.role->skill[static_cast<size_t>(slot)];
        // mathSkillValue of a hero with its record, its rows in hand (the value kept for this
        // drive without a call where there is one).
        out.add({sk, keptValue(u, unit, slot) ? u.slotValue[static_cast<size_t>(slot)]
                                              : keptSlotValue(unit, trigger, u.role, &u, slot),
                 slot});
    }
}

void batSkillEngine::getSkillNtypeFriend(batRoleSkillContorl& s, int trigger, int, int other,
                                         Amount amount) {
    // The ids as they stand before the first handler runs (in ascending id).
    const auto& roles = st().roles();
    int fixed[32];
    std::vector<int> more;
    const size_t n = roles.size();
    int* ids = fixed;
    if (n > 32) {
        more.resize(n);
        ids = more.data();
    }
    for (size_t i = 0; i < n; ++i) ids[i] = roles[i]->id;
    for (size_t i = 0; i < n; ++i) {
        const int id = ids[i];
        Entries found;
        // The entries are collected anew for each id, so a unit whose record was removed by an
        // earlier handler adds nothing, and changed rows are read as they stand now.
        collectSkillNtype(s, id, trigger, found);
        for (int k = 0; k < found.n; ++k) {
            const Entry& e = found.e[k];
            // The handler's unit is the owner of the skill, and the unit that set off the trigger
            // is its other party. Ownership is asked with trigger 0, so a chance in the skill's
            // row is still drawn.
            if (ownedSlot(*this, s, id, e.skill, 0, false, k == 0 ? found.rows : nullptr))
                runHandler(s, e.skill, id, other, e.value, amount);
        }
    }
}

std::optional<int> batSkillEngine::isHSkill(batRoleSkillContorl& s, int unit, int64_t skill,
                                            int trigger, bool build) {
    const batRoleInfo* r = rec(unit);
    // Without a record only a call with build set goes on. The hero then comes from heroOf, which
    // for trigger 10 reads the saved line-up.
    if (!r && !build) return std::nullopt;
    if (batIsEnemy(unit)) {
        int64_t id = 0;
        // A monster owns at most its one skill, reported as slot 0. Callers must therefore test
        // whether there is a result and not whether the slot is different from 0.
        if (r && monsterSkill(unit, &id) && id == skill) return 0;
        return std::nullopt;
    }
    if (batIsPet(unit)) return std::nullopt;
    const batUnitCache* rows = nullptr;
    const batRoleRow* role = roleOf(unit, trigger, &rows);
    return heroOwns(s, unit, skill, trigger, role, rows);
}

// Answers whether the skill opens now, not merely whether the hero has it. For a row with a chance
// each call draws again, so two calls in a row can differ; callers keep the result instead of
// asking twice without need.
std::optional<int> batSkillEngine::heroOwns(batRoleSkillContorl& s, int unit, int64_t skill, int trigger,
                                            const batRoleRow* role, const batUnitCache* rows) {
    if (!role) return std::nullopt;
    for (int slot = 1; slot <= 4; ++slot) {
        if (role->skill[static_cast<size_t>(slot)] != skill) continue;
        const batRoleSkillRow* row = rows ? rows->rows[static_cast<size_t>(slot)] : cfg().roleSkill(skill);
        const int64_t hero = rows ? rows->cfgID : heroOf(unit, trigger);
        const int64_t isRation = row ? row->isRation : 0;
        if (isRation >= 1) {
            // mathSkillValue of the slot (the record's rows in hand when there are).
            const double chance = isRation != 1 ? static_cast<double>(isRation)
                                  : rows        ? (keptValue(*rows, unit, slot) ? rows->slotValue[static_cast<size_t>(slot)]
                                                                                : keptSlotValue(unit, trigger, role, rows, slot))
                                                : mathSkillValue(s, unit, skill, slot, trigger).value_or(0);
            // A failed draw ends the search at once; a later slot with the same skill gets no
            // second chance.
            if (!mathRandomOpen(chance)) return std::nullopt;
        }
        // Such a skill depends on the choice stored for the hero: slot 3 needs zuanzhi1 among the
        // two stored numbers, slot 4 needs zuanzhi2. A number of 0 matches nothing, so an unset
        // field of the role row does not grant the skill. A draw required above has been made by
        // then.
        if (row && row->bDikang == 2) {
            const auto [z1, z2] = zhuanZhi(hero);
            if (z1 > 0 || z2 > 0) {
                auto match = [z1 = z1, z2 = z2](int64_t z) { return z > 0 && (z == z1 || z == z2); };
                if (slot == 3 && match(role->zuanzhi1)) return 3;
                if (slot == 4 && match(role->zuanzhi2)) return 4;
            }
            continue;
        }
        return slot;
    }
    return std::nullopt;
}

void batSkillEngine::showSkill_10(batRoleSkillContorl&, int unit, int64_t skill, double value) {
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    // An attID of 0 means that the skill carries no aura, so nothing is stored for it.
    if (!row || row->attID == 0) return;
    st().setTbGuanghuanMSg(static_cast<int>(row->attID), value);
    // The talent is looked up through the record's hero, and a trigger-10 run may have no record,
    // hence the test before it is asked.
    if (skill == 95000802 && rec(unit)) {
        const double t = talent(90000008, unit);
        if (t > 0) st().setTbGuanghuanMSg(batAtt::huixinHurt, t);
    }
}

void batSkillEngine::showSkill_15(batRoleSkillContorl& s, int caster, int target, int64_t skill,
                                  double, int slot) {
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    if (!row) return;
    // A count of 0 means that no entry of this skill is running, so repeated firing does not pile
    // up the attack bonus. A hero attribute of 400 at a skill value of 50 gives a bonus of 200.
    if (row->attHurtID > 0 && s.getStatusBufByID(caster, batAtt::dps, skill).second == 0) {
        const double amt = heroAtt(cfgOf(caster), static_cast<int>(row->attHurtID)) *
                           mathSkillValue(s, caster, skill, slot, 0).value_or(0) / 100;
        s.toBojStatusBuf(caster, batAtt::dps, amt, -1, skill, false);
    }
    const double rb = row->rationBuf;
    batRoleSkillContorl* inst = &s;
    // Each under a key of its own (the former key was a running serial).
    ++endFuncSerial_;
    // The buff waits for the end of the frame. The function keeps unit ids and a copy of the
    // chance instead of pointers to records or rows, which need not be valid by then; the engine
    // and the controller themselves have to outlive the frame. A positive chance goes to the
    // target, a negative one to the caster.
    s.contorl().registerGameFrameEndFuncOnce([this, inst, rb, caster, target, skill] {
                                             if (rb > 0)
                                                 skillIDContorlRationBufByID(*inst, target, skill);
                                             else if (rb < 0)
                                                 skillIDContorlRationBufByID(*inst, caster, skill, caster);
                                         });
}

std::optional<std::vector<int>> batSkillEngine::canOpenSkill(batRoleSkillContorl& s, int64_t skill,
                                                             int caster) {
    std::vector<int> list;
    if (!canOpenSkillInto(s, skill, caster, list)) return std::nullopt;
    return list;
}

bool batSkillEngine::canOpenSkillInto(batRoleSkillContorl& s, int64_t skill, int caster, std::vector<int>& list) {
    return canOpenSkillOn(s, skill, caster, list, nullptr);
}

bool batSkillEngine::canOpenSkillOn(batRoleSkillContorl& s, int64_t skill, int caster, std::vector<int>& list,
                                    const CastRows* cast) {
    if (caster > 10) return false;
    // When skillFactoryOn chooses the targets through this method, it has tested ownership once
    // already, so a skill with a chance must pass a draw in both places.
    if (!ownedSlot(*this, s, caster, skill, 0, false, cast ? cast->rows : nullptr)) return false;
    const batRoleInfo* r = cast ? cast->record : rec(caster);
    if (!r || r->dead()) return false;
    mathSkillToObjInto(s, skill, caster, std::nullopt, std::nullopt, list);
    const batRoleSkillRow* row = cast && cast->hero ? cast->row : cfg().roleSkill(skill);
    // An attckNum of -1 allows ten targets, and a missing row allows none, which leaves an empty
    // list but still answers true. The list is cut from its end: of five targets with attckNum 3
    // the first three remain, so the order of the target choice decides who is hit.
    const int64_t n = row ? (row->attckNum == -1 ? 10 : row->attckNum) : 0;
    if (static_cast<int64_t>(list.size()) > n) list.resize(static_cast<size_t>(std::max<int64_t>(n, 0)));
    return true;
}

// Carries out a hero's cast. The value and the targets are settled first; then for each target
// come trigger 13, the artifact procs, the row's buff, the damage or heal, the skill's handler,
// triggers 5, 7 and 14 and the test for a counter-attack. Trigger 11 closes the cast once. It
// answers false when the skill did not open.
bool batSkillEngine::skillFactoryOn(batRoleSkillContorl& s, int64_t skill, int caster,
                                    const std::vector<int>* targets) {
    if (caster > 10) return false;
    // The caster's current rows answer every look-up of its record and rows below (nothing
    // before the targets' loop writes the record's id or loads a configuration).
    bool none = false;
    const batUnitCache* u = batSkillAsk::currentRows(g_batTbMsg.get(), g_batCfg.get(), caster, none);
    if (none) return false;
    const auto slot = ownedSlot(*this, s, caster, skill, 0, false, u);
    if (!slot) return false;
    // A hero's slot holding the skill: its role row and the slot's row are those that
    // mathSkillValue and the configuration's look-up would read.
    CastRows cast;
    cast.rows = u;
    cast.hero = u && u->role && !batIsEnemy(caster) && !batIsPet(caster) && *slot >= 1 && *slot <= 4 &&
                u->role->skill[static_cast<size_t>(*slot)] == skill;
    if (cast.hero) {
        cast.record = rec(caster);
        cast.row = u->rows[static_cast<size_t>(*slot)];
    }
    double value = cast.hero ? (keptValue(*u, caster, *slot) ? u->slotValue[static_cast<size_t>(*slot)]
                                                              : keptSlotValue(caster, 0, u->role, u, *slot))
                             : mathSkillValue(s, caster, skill, *slot, 0).value_or(0);
    const batRoleSkillRow* row = cast.hero ? cast.row : cfg().roleSkill(skill);
    const int64_t eff = row ? row->effctSkill : 0;
    // Start type 3 plays the effect once, on the caster after the last target; every other type
    // plays it at each target.
    const bool effOnce = eff > 0 && cfg().effectStartType(eff) == 3;
    const bool effEach = eff > 0 && !effOnce;
    // The two tower buffs exclude each other here: if both hold, the raise by a tenth wins and the
    // cut is not applied. The changed value is the one the whole cast uses.
    if (batTowerBuff(13, caster % 10))
        value *= 1.1;
    else if (batTowerBuff(14, caster % 10))
        value *= 0.9;
    // The cast needs a list of its own, because a handler can start another cast while the loop
    // below is still walking its targets, as h95001502 does.
    batIdLease lease;
    std::vector<int>& list = *lease;
    if (!targets) {
        if (!canOpenSkillOn(s, skill, caster, list, cast.hero ? &cast : nullptr)) return false;
    } else {
        list.assign(targets->begin(), targets->end());
    }
    // These are copies for readers outside this method. A nested cast overwrites them, so the loop
    // walks the leased list and not the copies.
    s.curSkillMsg.skillId = skill;
    s.curSkillMsg.caster = caster;
    s.curSkillMsg.targets.assign(list.begin(), list.end());
    s.contorl().beAttackMsg.assign(list.begin(), list.end());
    const int64_t hero = cast.hero ? (cast.record ? cast.record->cfgID() : 0) : cfgOf(caster);
    for (int t : list) {
        dispatch(s, 13, caster, t, std::nullopt, false, std::nullopt, nullptr);
        static const std::pair<int64_t, int64_t> kProcs[] = {
            {90000002, 95000203}, {90000004, 95000403}, {90000005, 95000504}};
        for (const auto& [art, paired] : kProcs) {
            const double tal = batHeroPets().mathTbTfValue(art, 2, hero);
            // Without the talent no draw is made. With a talent of 15 the draws 1 to 15 of 100
            // fire trigger 15 for the paired skill, before this target is hit.
            if (tal <= 0) continue;
            if (static_cast<double>(pf::random(1, 100, "skillFactory.artifact")) <= tal)
                dispatch(s, 15, caster, t, std::nullopt, false, paired, nullptr);
        }
        if (effEach) effect(s, caster, t, eff);
        // The sign of rationBuf chooses who gets the buff and its size is the chance: 25 gives it
        // to the target with a chance of 25, -25 to the caster with the same chance.
        if (row && row->rationBuf > 0)
            skillIDContorlRationBufByID(s, t, skill, caster);
        else if (row && row->rationBuf < 0)
            skillIDContorlRationBufByID(s, caster, skill, caster);
        const size_t n = list.size();
        // Given ahead of the damage step so that it is in place for the hit. It depends on the
        // length of the target list, which the skill's own handler does not receive, so h95000701
        // stays empty.
        if (skill == 95000701 && n == 1) s.toBojStatusBuf(caster, 10008, 200, 1, 95000701);
        if (skill == 95001101 && ownedSlot(*this, s, caster, 95001103, 0, false)) {
            auto artifactFreeze = [&] {
                const double tal = batHeroPets().mathTbTfValue(90000011, 2, hero);
                if (tal > 0 && static_cast<double>(pf::random(0, 100, "skillFactory.talent90000011")) < tal)
                    skillIDContorlRationBuf(s, t, batBuf::freeze, 20, std::nullopt, caster);
            };
            // The two instances differ by the number of targets. With two of them the replay asks
            // the artifact's freeze alone, while the simulation gives the 10004 bonus and asks no
            // freeze. With one target both give the bonus, and the freeze has a chance of 20 in
            // the replay and 30 in the simulation.
            if (s.isReplay()) {
                if (n == 1) {
                    s.toBojStatusBuf(caster, 10004, value, 1, 95001101);
                    skillIDContorlRationBuf(s, t, batBuf::freeze, 20, std::nullopt, caster);
                } else if (n >= 2) {
                    artifactFreeze();
                }
            } else {
                if (n == 1 || n == 2) s.toBojStatusBuf(caster, 10004, value, 1, 95001101);
                if (n == 1) skillIDContorlRationBuf(s, t, batBuf::freeze, 30, std::nullopt, caster);
                if (n > 2) artifactFreeze();
            }
        }
        Amount dmg;
        // The sign of attHurtID tells damage from healing. A negative one heals by the attribute
        // with the positive number and leaves dmg empty, so the handler and trigger 14 get no
        // amount and the counter-attack test gets 0.
        if (row && row->attHurtID > 0)
            dmg = skillIDContorlAttHurt(s, caster, t, static_cast<int>(row->attHurtID), value);
        else if (row && row->attHurtID < 0)
            skillIDContorlEnemy26(s, caster, t, value, static_cast<int>(-row->attHurtID));
        // Has to follow the damage step: h95000101, h95000501 and h95001102 work from the amount
        // that it produced.
        runHandler(s, skill, caster, t, value, dmg);
        if (s.isReplay())
            dispatch(s, 5, t, caster, dmg, false, std::nullopt, nullptr);
        else
            dispatch(s, 5, t, 0, std::nullopt, false, std::nullopt, nullptr);
        dispatch(s, 7, t, 0, std::nullopt, false, std::nullopt, nullptr);
        dispatch(s, 14, caster, t, dmg, false, std::nullopt, nullptr);
        s.contorl().isFanji(caster, t, dmg.value_or(0));
    }
    dispatch(s, 11, caster, 0, std::nullopt, false, std::nullopt, nullptr);
    // Runs once per cast, after every target is done. Since the skill is passed on, 95001101 is
    // tested with a chance of 30 there and any other skill with the 20 given here.
    if (st().getTbGuanghuanMSg(-1104).value_or(0) > 0 || hero == 90000011)
        skillIDContorl95001101DD(s, caster, 20, skill);
    if (effOnce) effect(s, caster, caster, eff);
    return true;
}

bool batSkillEngine::skillIDContorl95001101DD(batRoleSkillContorl& s, int, std::optional<double> chance,
                                              std::optional<int64_t> skill) {
    double c = chance.value_or(30);
    if (!skill || *skill == 95001101) c = 30;
    const int64_t r = pf::random(1, 100, "skillIDContorl95001101DD");
    // A success sets haveOpen, and while it is set the next call fails and clears it, whatever was
    // drawn. The test can therefore not succeed twice running, and the draw is made in either
    // case.
    if (static_cast<double>(r) <= c && !s.haveOpen) {
        s.haveOpen = true;
        return true;
    }
    s.haveOpen = false;
    return false;
}

// ---------------------------------------------------------------- targeting, generic effects

void batSkillEngine::raisedCountDraws(batRoleSkillContorl& s, int caster) {
    // The raised count is drawn in both instances alike and, as the cast cuts the list to
    // the skill's own number, changes nothing else.
    if (!batIsHero(caster)) return;
    if (ownedSlot(*this, s, caster, 95001304, 0, false)) {
        const int64_t r = pf::random(1, 100, "mathSkillToObj.95001304");
        const double t = talent(90000013, caster);
        // Both results are thrown away; what counts is that the draws take place. The second is
        // made only when the talent exists and the first draw lies under it.
        if (t > 0 && static_cast<double>(r) < t) pf::random(1, 100, "mathSkillToObj.95001304count");
    }
    if (ownedSlot(*this, s, caster, 95001401, 0, false)) {
        pf::random(1, 100, "mathSkillToObj.95001401");
    }
}

std::vector<int> batSkillEngine::mathSkillToObj(batRoleSkillContorl& s, int64_t skill, int caster,
                                                std::optional<int> side, std::optional<int> order) {
    std::vector<int> out;
    mathSkillToObjInto(s, skill, caster, side, order, out);
    return out;
}

// Fills out with the targets, in the order the controller gives them for ord. It leaves the list
// uncut, so limiting the number is the caller's task. An empty list is a normal result, for
// instance for a stunned caster or an id from 10 to 100.
void batSkillEngine::mathSkillToObjInto(batRoleSkillContorl& s, int64_t skill, int caster,
                                        std::optional<int> side, std::optional<int> order,
                                        std::vector<int>& out) {
    out.clear();
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    int ord = order ? *order : (row && row->playerType > 0 ? static_cast<int>(row->playerType) : 1);
    if (skill == 95000301 || skill == 95001501) ord = 2;
    // A cast that leaves the side open takes it from the skill's row and makes the extra draws.
    // skillFactoryEnemy passes the side and so skips them.
    if (!side) {
        side = row ? static_cast<int>(row->attckObjType) : 0;
        raisedCountDraws(s, caster);
    }
    if (holdsAny(caster, batBuf::stun) || holdsAny(caster, batBuf::hold)) return;
    // Drawn for every caster that can act, confused or not, so that having the confusion buff does
    // not change the number of draws made here.
    const int64_t n = pf::random(1, 100, "mathSkillToObj");
    const batRoleInfo* r = rec(caster);
    const bool turned = r && r->buf(batBuf::confuse) && n <= 60;
    batContorl& c = s.contorl();
    const bool hero = caster < 10;
    if (!hero && caster <= 100) return;
    // The two helpers are relative to the caster: own is getMyPlayerInto for a hero but
    // getEnemyInto for a monster. A confused monster with side 1 therefore strikes at other
    // monsters.
    auto own = [&](int o) { hero ? c.getMyPlayerInto(o, out) : c.getEnemyInto(o, out); };
    auto foe = [&](int o) { hero ? c.getEnemyInto(o, out) : c.getMyPlayerInto(o, out); };
    switch (*side) {
        case 1:
            turned ? own(ord) : foe(ord);
            // Noted for side 1 alone; the other sides leave the value of an earlier call in place.
            staut1003 = turned;
            break;
        case 2:
            if (turned) foe(ord);
            else out.assign(1, caster);
            break;
        case 3:
            turned ? foe(ord) : own(ord);
            break;
        case 4:
            turned ? foe(2) : own(2);
            break;
        default:
            break;
    }
}

bool batSkillEngine::mathRandomOpen(double chance) {
    const double limit = batRules::chanceBound(chance);
    // The draw is made even when the outcome is already certain. A bound of 0 does not open, since
    // the lowest draw is 1, and a bound of 10000 or more opens every time.
    return static_cast<double>(pf::random(1, 10000, "mathRandomOpen")) <= limit;
}

batSkillEngine::Amount batSkillEngine::skillIDContorlHurt(batRoleSkillContorl& s, int attacker,
                                                          int target, double base) {
    return s.contorl().playerAttack(attacker, target, base);
}

batSkillEngine::Amount batSkillEngine::skillIDContorlAttHurt(batRoleSkillContorl& s, int caster,
                                                             int target, int att, double value) {
    const batRoleInfo* r = rec(caster);
    if (!r) return std::nullopt;
    // The value is a percentage of the hero's own attribute, rounded up: 350 at a value of 125
    // gives 437.5 and so 438. The attribute comes from the hero's data and not from the fight's
    // record.
    const double dmg = std::ceil(heroAtt(r->cfgID(), att) * value / 100);
    const Amount dealt = s.contorl().playerAttack(caster, target, dmg);
    // The simulation hands on the computed damage, dodged or not.
    if (!s.isReplay()) return dmg;
    // An attack without a result becomes 0 and not an empty amount, so handlers that merely test
    // for an amount still run after it.
    return dealt.value_or(0);
}

void batSkillEngine::skillIDContorlRationBuf(batRoleSkillContorl& s, int target, int buf,
                                             double chance, Amount value, std::optional<int> giver) {
    if (!mathRandomOpen(chance)) return;
    toBojBuf(s, target, buf, value ? *value : 1, std::nullopt, giver);
}

void batSkillEngine::skillIDContorlRationBufByID(batRoleSkillContorl& s, int target, int64_t skill,
                                                 std::optional<int> giver) {
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    if (!row) return;
    Amount value;
    // Skill 95001901's buff carries the giver's agility times the skill's own value in per cent.
    if (skill == 95001901 && giver)
        value = st().fin(*giver, 2) * mathSkillValue(s, *giver, skill) / 100;
    // The sign of rationBuf has already been used by the caller to choose the target, so only its
    // size goes on as the chance.
    skillIDContorlRationBuf(s, target, static_cast<int>(row->rationBufID), std::abs(row->rationBuf), value,
                            giver);
}

// ---------------------------------------------------------------- monster skills

bool batSkillEngine::canOpenSkillEnemy(batRoleSkillContorl&, int unit) {
    const batRoleInfo* r = rec(unit);
    return unit >= 100 && r && !r->dead() && monsterSkill(unit);
}

// Carries out a monster's cast in the same rhythm as skillFactoryOn, but with the side, the number
// of targets, the damage and the buff taken from the monster's skill row. Without a living record,
// an id of at least 100 and a skill row it does nothing.
void batSkillEngine::skillFactoryEnemy(batRoleSkillContorl& s, int unit) {
    const batRoleInfo* r = rec(unit);
    if (unit < 100 || !r || r->dead()) return;
    int64_t sk = 0;
    const batEnemySkillRow* rowp = monsterSkill(unit, &sk);
    if (!rowp) return;
    const batEnemySkillRow& row = *rowp;
    batIdLease lease;
    std::vector<int>& list = *lease;
    mathSkillToObjInto(s, sk, unit, static_cast<int>(row.attckObjType), std::nullopt, list);
    // Here start type 0 plays at every target and any other type once on the caster, which is a
    // different rule from the one for heroes.
    const bool effEach = row.anima > 0 && cfg().effectStartType(row.anima) == 0;
    const bool effOnce = row.anima > 0 && !effEach;
    const size_t limit = row.attckNum == -1 ? 20 : static_cast<size_t>(std::max<int64_t>(row.attckNum, 0));
    // Copied before the loop, because the dispatches inside it may change the store and r is not
    // looked up again. It becomes the value of the buff given below.
    const double baseAttack = r->att[batAtt::dps];
    for (size_t i = 0; i < list.size() && i < limit; ++i) {
        const int t = list[i];
        dispatch(s, 13, unit, t, std::nullopt, false, std::nullopt, nullptr);
        if (effEach) effect(s, unit, t, row.anima);
        // The skill id serves as the kind, and its special effect comes before the damage. The
        // result is not used, so a kind that answers false still goes on to the damage and the
        // buff.
        enemyKind(s, static_cast<int>(sk), unit, t, row.value);
        Amount amount;
        if (row.dpsHurt > 0) amount = skillHurtByDps(s, unit, t, row.value);
        if (row.bufID > 0) {
            // A negative isRandom sends the buff to the monster itself, subject to a draw;
            // otherwise the target receives it without one, though it can still resist in
            // toBojBuf.
            if (row.isRandom < 0) {
                if (pf::random(1, 100, "skillFactoryEnemy.isRandom") < -row.isRandom)
                    toBojBuf(s, unit, static_cast<int>(row.bufID), baseAttack);
            } else {
                toBojBuf(s, t, static_cast<int>(row.bufID), baseAttack);
            }
        }
        dispatch(s, 5, t, 0, std::nullopt, false, std::nullopt, nullptr);
        dispatch(s, 7, t, 0, std::nullopt, false, std::nullopt, nullptr);
        dispatch(s, 14, unit, t, amount, false, std::nullopt, nullptr);
        // The pet of the struck hero may answer with its kinds 24 and 25. petHero ignores targets
        // above 10, so a confused monster that hits its own side sets off nothing here.
        petHero(s, t, 24, unit, std::nullopt);
        petHero(s, t, 25, unit, std::nullopt);
        s.contorl().isFanji(unit, t, amount.value_or(0));
    }
    dispatch(s, 11, unit, 0, std::nullopt, false, std::nullopt, nullptr);
    if (effOnce) effect(s, unit, unit, row.anima);
}

batSkillEngine::Amount batSkillEngine::skillHurtByDps(batRoleSkillContorl& s, int caster, int target,
                                                      double value) {
    return skillIDContorlHurt(s, caster, target, st().fin(caster, batAtt::dps) * value / 100);
}

void batSkillEngine::skillIDContorlEnemy26(batRoleSkillContorl& s, int healer, int target, double value,
                                           int att) {
    const bool crit = g_batMath->isHuiXin(st().fin(healer, batAtt::huixin), st().fin(target, batAtt::huixin),
                                          std::nullopt)
                          .has_value();
    // Heals by a share of the healer's attribute: 500 at a value of 120 gives 600. Unlike
    // skillZiliaoRole it neither rounds, nor adds the target's healing bonus, nor uses up the
    // healer's critical entry, so the two are not interchangeable. Hero skills use it too, through
    // a negative attHurtID or from their handlers.
    double amount = st().fin(healer, att) * value / 100;
    if (crit) amount = g_batMath->mathHuiXinHurtClamp(amount, healer);
    s.contorl().zhiliaoContorl(target, amount, healer, crit ? batStatusTypes::HX : batStatusTypes::com);
}

bool batSkillEngine::enemyKind(batRoleSkillContorl& s, int kind, int caster, int target, double value) {
    // Kind 16 just reports whether the caster is at half health or below. Kind 19 does nothing
    // here because it works in toBojBuf, where owning it refuses the resistible buffs.
    switch (kind) {
        case 16: {
            const batRoleInfo* r = rec(caster);
            return r && ratio(*r) <= 0.5;
        }
        case 17: {
            batRoleInfo* t = rec(target);
            if (!t) return false;
            t->att[batAtt::baseCouhen] = 0;
            batRules::attChanged(*t, batAtt::baseCouhen);
            if (s.isReplay() && target < 10) st().setFbBatMsg(fbBatMsgKey::chouhenMath, target, 0);
            return true;
        }
        case 18: {
            // The ids are gathered first, so that the clearing does not run while the store is
            // being walked.
            std::vector<int> ids;
            for (const auto& [id, r] : st().getFbRoleMsg())
                if (id > 100 && !r.dead()) ids.push_back(id);
            for (int id : ids) cleanRoleBuf(s, id, 0, false);
            return true;
        }
        case 19:
        case 28:
            return true;
        case 26:
            skillIDContorlEnemy26(s, caster, target, value, batAtt::dps);
            return true;
        default:
            return false;
    }
}

void batSkillEngine::skillIDContorl95000804(batRoleSkillContorl& s, int unit, int other, double aura) {
    h95000804(s, unit, other, aura, std::nullopt);
}

// ---------------------------------------------------------------- pet skills

namespace {
std::array<int64_t, 6> petSlots(int64_t petId) { return batRules::petSlotIds(petId); }
// The pet unit's slots for its pet, read from the pet store once per record.
const batUnitCache& petRows(const batRoleInfo& pet, int64_t petId) {
    batUnitCache& u = pet.rows;
    // Comes before the flag is tested: reading the rows again starts their cache afresh, and the
    // pet slots kept in it would then have to be filled once more.
    resolved(pet);
    if (!u.petSkillsSet || u.petID != petId) {
        u.petSkillsSet = true;
        u.petID = petId;
        u.petSkillIds = petSlots(petId);
        u.petKinds = 0;
        u.petRowMissing = false;
        for (size_t i = 0; i < 6; ++i) {
            const batPetSkillRow* row = u.petSkillIds[i] > 0 ? cfg().petSkill(u.petSkillIds[i]) : nullptr;
            u.petSkillRows[i] = row;
            // Records the kinds as bits, so petLacks can rule a kind out with a single test. A
            // slot id of 0 or less is an empty slot; a positive id without a row is marked as
            // missing, and petLacks then refuses to shortcut, so the search still runs and can
            // report it.
            if (row)
                u.petKinds |= batCfg::petKindBit(row->nType);
            else if (u.petSkillIds[i] > 0)
                u.petRowMissing = true;
        }
    }
    return u;
}
// Whether the pet unit's kept slots (current, for its own pet) hold no skill of the kinds of
// the mask and miss no row, so that asking them draws nothing and logs nothing (false when
// they may, or are not kept).
[[gnu::always_inline]] inline bool petLacks(const batRoleInfo& pet, uint64_t kinds) {
    const batUnitCache* u = currentRows(pet);
    return u && u->petSkillsSet && u->petID == pet.petID && !u->petRowMissing && !(u->petKinds & kinds);
}
}  // namespace

// What the pet skills (batPetSkills) read and do in a dungeon fight, through one instance.
class batSkillEngine::PetFight final : public batPetFight {
  public:
    PetFight(batSkillEngine& e, batRoleSkillContorl& s) : e_(e), s_(s) {}
    // The leading colons reach the look-up function near the top; a plain rec here would be this
    // method calling itself.
    const batRoleInfo* rec(int unit) override { return ::rec(unit); }
    void slots(const batRoleInfo* pet, int64_t petId, SlotIds& ids, SlotRows& rows) override {
        if (pet) {
            const batUnitCache& u = petRows(*pet, petId);
            ids = u.petSkillIds;
            rows = u.petSkillRows;
            return;
        }
        // A pet without a record has nowhere to keep its slots, so they are read anew at each
        // call.
        ids = petSlots(petId);
        for (size_t i = 0; i < 6; ++i) rows[i] = ids[i] > 0 ? cfg().petSkill(ids[i]) : nullptr;
    }
    // The simulation logs the slot (with the debug log forced on), the replay says nothing.
    void rowMissing(int64_t petId, int64_t id) override {
        if (s_.isReplay()) return;
        const Value was = g_Cfg.Debug;
        g_Cfg.Debug = true;
        cclog("pet skill without a petSkill_D row", petId, id);
        g_Cfg.Debug = was;
    }
    void giveBuf(int target, int buf, std::optional<int> source) override {
        e_.toBojBuf(s_, target, buf, std::nullopt, std::nullopt, source);
    }
    void caption(int unit, const std::string& text) override { e_.caption(s_, unit, text); }
    void setStatus(int unit, int key, double value, int count, int64_t source) override {
        s_.toBojStatusBuf(unit, key, value, count, source);
    }
    void addStatus(int unit, int key, double value, int count, int64_t source) override {
        s_.addToBojStatusBuf(unit, key, value, count, source);
    }
    void heal(int healer, int target, double amount) override { e_.skillZiliaoRole(s_, healer, target, amount); }
    // The simulation strikes at once; the replay after the screen's pet animation (none
    // without the screen).
    void strike(int pet, int other) override {
        if (!s_.isReplay()) {
            s_.contorl().playerAttack(pet, other);
        } else if (batWnd().screenExists()) {
            // The attack happens later, when the screen calls back. By then this PetFight, which
            // lives for one call, is gone, so the function takes the controller's pointer and the
            // two ids and not this. It opens a drive of its own around the attack.
            batContorl* c = &s_.contorl();
            batWnd().getItemAnimaAttack(pet, [c, pet, other] {
                c->drive([c, pet, other] { c->playerAttack(pet, other); });
            });
        }
    }
    void refuse() override { e_.petRefused_ = true; }
    // Kind 31 without an amount heals by 0.
    bool healsWithoutAmount() const override { return true; }

  private:
    batSkillEngine& e_;
    batRoleSkillContorl& s_;
};

// Takes the first pet record with this petID. If the pet is not in the fight the search goes on
// with a null record, and its slots are then read by id.
std::optional<int64_t> batSkillEngine::havePetSkill(batRoleSkillContorl& s, int64_t petId, int kind) {
    const batRoleInfo* pet = nullptr;
    for (const batRoleInfo* r : st().roles())
        if (r->isPet && r->petID == petId) {
            pet = r;
            break;
        }
    return havePetSkillOn(s, pet, petId, kind);
}

std::optional<int64_t> batSkillEngine::havePetSkillOn(batRoleSkillContorl& s, const batRoleInfo* pet,
                                                      int64_t petId, int kind) {
    PetFight f(*this, s);
    return batPetSkills::find(f, pet, petId, kind);
}

bool batSkillEngine::showPetSkillFactory(batRoleSkillContorl& s, int kind, int unit, int other,
                                         double value) {
    bool known = false;
    // Refuses early when the record is known and is no pet or has no skill of this kind. An id
    // that cannot be found directly is not refused here but goes through the full search.
    if (const batRoleInfo* r = recFast(unit, known);
        known && (!r || !r->isPet || petLacks(*r, batCfg::petKindBit(kind))))
        return false;
    PetFight f(*this, s);
    return batPetSkills::show(f, kind, unit, other, value);
}

void batSkillEngine::showPetSkillFactoryByType(batRoleSkillContorl& s, int ctype, int unit, int other) {
    bool known = false;
    if (const batRoleInfo* r = recFast(unit, known);
        known && (!r || !r->isPet || (g_batCfg && petLacks(*r, g_batCfg->petKindMaskOfControl(ctype)))))
        return;
    PetFight f(*this, s);
    batPetSkills::showByType(f, ctype, unit, other);
}

void batSkillEngine::showPetSkillFactoryHero(batRoleSkillContorl& s, int unit, int other, int) {
    if (unit > 10) return;
    bool known = false;
    // A hero's pet stands at the hero's id plus 10, so the pet of hero 2 is unit 12. Without
    // qbHeroBatIndex the pet is not taken as belonging to a hero and does not answer.
    if (const batRoleInfo* pet = recFast(10 + unit, known);
        known && (!pet || !pet->qbHeroBatIndex || !pet->isPet ||
                  petLacks(*pet, batCfg::petKindBit(24) | batCfg::petKindBit(25))))
        return;
    PetFight f(*this, s);
    batPetSkills::showHero(f, unit, other);
}

void batSkillEngine::petHero(batRoleSkillContorl& s, int hero, int kind, int other, Amount value) {
    // Accepts any unit id from its callers and drops those above 10, so they need not test for a
    // hero first.
    if (hero > 10) return;
    if (const batRoleInfo* pet = rec(10 + hero);
        !pet || !pet->qbHeroBatIndex || !pet->isPet || petLacks(*pet, batCfg::petKindBit(kind)))
        return;
    PetFight f(*this, s);
    batPetSkills::hero(f, hero, kind, other, value);
}

// ---------------------------------------------------------------- hero handlers

namespace {
// The hero handler ids are 950HHSS: hero HH 1..15, slot SS 1..4.
constexpr bool handlerIdFits(int64_t id) {
    // 95001204 leaves 1204, which splits into hero 12 and slot 4. The assertions below apply this
    // to every listed id, so an id that would fall outside the table stops the build.
    const int64_t k = id - 95000000;
    return k / 100 >= 1 && k / 100 <= 15 && k % 100 >= 1 && k % 100 <= 4;
}
#define BAT_E(id) static_assert(handlerIdFits(id));
BAT_HERO_HANDLER_IDS(BAT_E)
#undef BAT_E
// By id - 95000000 (0..1599) the handler's place in `h` (0: none), so that a look-up
// divides nothing.
#define BAT_E(id) +1
constexpr int kHandlers = 0 BAT_HERO_HANDLER_IDS(BAT_E);
#undef BAT_E
// The place of a handler is kept in one byte, so the list may not grow to 256 handlers or more.
static_assert(kHandlers < 256);
struct HandlerTable {
    uint8_t at[1600]{};
    batSkillEngine::Handler h[kHandlers + 1]{};
};
}  // namespace

// Turns a skill id into its handler through two small arrays built at compile time: the id's
// offset gives a place, and the place gives the method. Place 0 stays null, and every offset
// without a handler points to it.
batSkillEngine::Handler batSkillEngine::handlerOf(int64_t skill) {
    static constexpr HandlerTable table = [] {
        HandlerTable t{};
        int n = 0;
#define BAT_E(id) \
    t.h[++n] = &batSkillEngine::h##id; \
    t.at[id - 95000000] = static_cast<uint8_t>(n);
        BAT_HERO_HANDLER_IDS(BAT_E)
#undef BAT_E
        return t;
    }();
    // The unsigned offset makes ids below 95000000 wrap round to huge numbers, so one comparison
    // refuses both ends. Monster skill 19 is such a case and gets nullptr.
    const uint64_t k = static_cast<uint64_t>(skill - 95000000);
    return k < 1600 ? table.h[table.at[k]] : nullptr;
}

bool batSkillEngine::runHandler(batRoleSkillContorl& s, int64_t skill, int unit, int other, double x,
                                Amount amount) {
    const Handler h = handlerOf(skill);
    if (!h) return false;
    (this->*h)(s, unit, other, x, amount);
    return true;
}

void batSkillEngine::stack(batRoleSkillContorl& s, int unit, int key, double x, int64_t skill) {
    // The entry's present value and count decide through nextStack whether another stack fits.
    // With no answer nothing is added, and the running entry keeps its count.
    const auto [v, c] = s.getStatusBufByID(unit, key, skill);
    if (const auto next = batRules::nextStack(v, c)) s.addToBojStatusBuf(unit, key, x, *next, skill);
}

// Hero 1.
void batSkillEngine::h95000101(batRoleSkillContorl& s, int unit, int, double, Amount amount) {
    const batRoleInfo* r = rec(unit);
    if (!r || !amount) return;
    // The third argument scales the damage by the unit's own factor and by 5: 100 damage with a
    // factor of 1.5 gives 750. Heroes 9 and 12 share this handler.
    s.contorl().playerAddChouhen(unit, *amount, *amount * r->att[batAtt::CouhenRaionA] * 5);
}
void batSkillEngine::h95000102(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    const batRoleInfo* r = rec(unit);
    if (!r) return;
    // The simulation keeps the threshold at one half and switches only the healing entry.
    const double t = s.isReplay() ? 0.5 + talent(90000001, unit) / 100 : 0.5;
    const double h = s.getStatusBufByID(unit, batAtt::zhiliaoAdd, 95000102).first;
    const double q = ratio(*r);
    // The healing entry doubles as the switch's state, so the bonus is given once on reaching the
    // threshold and withdrawn once above it, with a count of 0. In the replay a talent of 10 moves
    // the threshold from 0.5 to 0.6.
    if (q <= t && h <= 0) {
        s.toBojStatusBuf(unit, batAtt::zhiliaoAdd, x, -1, 95000102);
        if (s.isReplay()) s.toBojStatusBuf(unit, 10005, x, -1, 95000102);
    } else if (q > t && h > 0) {
        s.toBojStatusBuf(unit, batAtt::zhiliaoAdd, x, 0, 95000102);
        if (s.isReplay()) s.toBojStatusBuf(unit, 10005, x, 0, 95000102);
    }
}
void batSkillEngine::h95000103(batRoleSkillContorl&, int, int, double, Amount) {
    // Acts through the trigger-15 step alone.
}
void batSkillEngine::h95000104(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    const batRoleInfo* r = rec(unit);
    if (!r) return;
    if (ratio(*r) <= (s.isReplay() ? 0.5 : 0.3)) return;
    // Pays 5 per cent of the current health for an attack bonus: at 1000 health and x 200 the cost
    // is 50 and the bonus 100. The cost is worked out before the health is taken, and the bonus
    // rests on that figure.
    const double cost = std::floor(r->curHp * 0.05);
    s.contorl().hurtContorl(unit, cost, batStatusTypes::none, unit);
    s.toBojStatusBuf(unit, batAtt::dps, std::floor(cost * x / 100), 1, 95000104, true);
    if (const batRoleSkillRow* row = cfg().roleSkill(95000104)) effect(s, unit, unit, row->effctSkill);
}
// Hero 2.
void batSkillEngine::h95000202(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    s.addToBojStatusBuf(unit, 10004, x, -1, 95000202, true);
}
// Hero 3.
void batSkillEngine::h95000301(batRoleSkillContorl& s, int unit, int other, double x, Amount) {
    const batRoleInfo* r = rec(unit);
    if (!r) return;
    const double t = talent(90000003, unit);
    int target = unit;
    // At full health the heal would be wasted on the unit itself, so the talent can pass it to the
    // other party. The draw is made only at full health and with the talent.
    if (r->curHp >= r->att[batAtt::hp] && t > 0 &&
        static_cast<double>(pf::random(1, 100, "skillIDContorl95000301")) <= t)
        target = other;
    skillIDContorlEnemy26(s, unit, target, x, 3);
}
// Shared ending of 95000302 and 95000303. With a chosen unit the listed buffs are cleared; with
// none, a random living candidate gets a random buff from the id range. The buff is drawn before
// the unit, and with no candidates neither draw is made.
void batSkillEngine::cleanseOrGive(batRoleSkillContorl& s, int unit, int64_t skill, int chosen,
                                   const std::vector<int>& found, const std::vector<int>& cands,
                                   std::pair<int, int> ids, std::pair<const char*, const char*> callers) {
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    const int64_t eff = row ? row->effctSkill : 0;
    if (chosen) {
        for (int b : found) {
            cleanRoleBuf(s, chosen, b);
            effect(s, unit, chosen, eff);
        }
        return;
    }
    if (cands.empty()) return;
    const int b = static_cast<int>(pf::random(ids.first, ids.second, callers.first));
    const int k = static_cast<int>(pf::random(1, static_cast<int64_t>(cands.size()), callers.second));
    toBojBuf(s, cands[static_cast<size_t>(k - 1)], b);
    effect(s, unit, cands[static_cast<size_t>(k - 1)], eff);
}

void batSkillEngine::h95000302(batRoleSkillContorl& s, int unit, int, double, Amount) {
    const bool ownerHeld = holdsAny(unit, batBuf::stun) || holdsAny(unit, batBuf::freeze);
    std::vector<int> cands, found;
    int chosen = 0;
    size_t largest = 0;
    for (const auto& [id, r] : st().getFbRoleMsg()) {
        if (id > 10 || r.dead()) continue;
        cands.push_back(id);
        const auto f = getbufNums(id, 1, 2);
        if (f.empty()) continue;
        // The hero with the most debuffs wins, and on a tie the first one met. If the owner is
        // stunned or frozen, the next hero met with no more than that takes over and the search
        // stops: with one debuff each on two heroes the second is chosen.
        if (f.size() > largest) {
            chosen = id;
            found = f;
            largest = f.size();
        } else if (ownerHeld) {
            chosen = id;
            found = f;
            break;
        }
    }
    cleanseOrGive(s, unit, 95000302, chosen, found, cands, {2003, 2009},
                  {"skillIDContorl95000302.buf", "skillIDContorl95000302.pick"});
}
void batSkillEngine::h95000303(batRoleSkillContorl& s, int unit, int, double, Amount) {
    std::vector<int> cands, found;
    int chosen = 0;
    for (const auto& [id, r] : st().getFbRoleMsg()) {
        if (id <= 100 || r.dead()) continue;
        cands.push_back(id);
        const auto f = getbufNums(id, 2, 2);
        // Each later match replaces the earlier one, so the last living monster with something to
        // clear is chosen, without regard to how much it has.
        if (!f.empty()) {
            chosen = id;
            found = f;
        }
    }
    cleanseOrGive(s, unit, 95000303, chosen, found, cands, {1001, 1012},
                  {"skillIDContorl95000303.debuf", "skillIDContorl95000303.pick"});
}
void batSkillEngine::h95000304(batRoleSkillContorl& s, int unit, int, double aura, Amount) {
    const batRoleSkillRow* row = cfg().roleSkill(95000304);
    if (!row) return;
    // A rationBuf of 30 lets the draws 1 to 30 through. The aura's value then becomes the value of
    // the buff, with the unit as its own source.
    if (static_cast<double>(pf::random(1, 100, "skillIDContorl95000304")) > row->rationBuf) return;
    toBojBuf(s, unit, static_cast<int>(row->rationBufID), aura, std::nullopt, unit);
}
// Hero 4.
void batSkillEngine::h95000401(batRoleSkillContorl& s, int, int other, double, Amount) {
    const int64_t r = pf::random(0, 100, "skillIDContorl95000401");
    // Of the 101 possible draws, 0 to 19 give two debuffs, 20 to 59 give one and the remaining 41
    // give none. The two ids are drawn separately and can be the same.
    const int n = r < 20 ? 2 : (r < 60 ? 1 : 0);
    for (int i = 0; i < n; ++i)
        toBojBuf(s, other, static_cast<int>(pf::random(1001, 1012, "skillIDContorl95000401.debuf")));
}
void batSkillEngine::h95000402(batRoleSkillContorl& s, int unit, int other, double x, Amount) {
    const double n = static_cast<double>(countBufNums(other, 0));
    // Three entries on the other unit at x 15 give 45. h95000403 below divides by 100 as well, so
    // its x is on another scale.
    if (n * x > 0) s.toBojStatusBuf(unit, 10004, n * x, 1, 95000402);
}
void batSkillEngine::h95000403(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    // The debuffs of every living hero (a sum of counts: the visiting order gives the same).
    double c = 0;
    for (const batRoleInfo* r : st().idsBelow10())
        if (r->id < 10 && !r->dead()) c += static_cast<double>(batRules::bufCount(*r, 1));
    if (c * x / 100 > 0) s.toBojStatusBuf(unit, 10004, c * x / 100, 1, 95000403);
}
void batSkillEngine::h95000404(batRoleSkillContorl& s, int, int other, double x, Amount) {
    // The simulation always makes one round.
    const int rounds = s.isReplay() ? std::max(1, static_cast<int>(std::ceil(x / 100))) : 1;
    for (int i = 0; i < rounds; ++i) {
        const int64_t k = pf::random(1, 3, "skillIDContorl95000404.k");
        for (int64_t j = 0; j < k; ++j)
            toBojBuf(s, other, static_cast<int>(pf::random(1001, 1012, "skillIDContorl95000404.debuf")));
    }
}
// Hero 5.
void batSkillEngine::h95000501(batRoleSkillContorl& s, int unit, int, double, Amount amount) {
    if (!amount) return;
    const double b = s.getStatusBufByID(unit, batAtt::zhiliaoAdd).first;
    // Returns a fifth of the damage as health, raised by the unit's healing bonus: 333 damage at a
    // bonus of 50 gives 99.9, rounded up to 100. No critical roll is made here.
    s.contorl().zhiliaoContorl(unit, std::ceil(*amount * 0.2 * (1 + b / 100)), unit);
}
void batSkillEngine::h95000502(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    const auto list = s.contorl().getMyPlayer();
    // The hero at the front of the list gets the dodge value, any other the critical one. With no
    // list or an empty one the second case applies.
    if (list && !list->empty() && list->front() == unit)
        s.toBojStatusBuf(unit, batAtt::duoshan, x, 1, 95000502);
    else
        s.toBojStatusBuf(unit, batAtt::huixin, x, 1, 95000502);
}
// Hero 6.
void batSkillEngine::h95000602(batRoleSkillContorl& s, int unit, int other, double x, Amount) {
    batRoleInfo* o = other ? rec(other) : nullptr;
    batRoleInfo* r = rec(unit);
    // trunCout holds the round of a unit's last turn. The skill works only when the other party
    // has had its turn in this round. In round 4 the unit's own mark then goes back to 3, so it
    // counts as not having acted, and batTurnRewound has to be told of it.
    if (!o || !r || o->trunCout != round(s)) return;
    r->trunCout = round(s) - 1;
    batTurnRewound();
    s.toBojStatusBuf(unit, 10004, x, 1, 95000602);
    if (const batRoleSkillRow* row = cfg().roleSkill(95000602)) caption(s, unit, row->name);
}
void batSkillEngine::h95000603(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    batRoleInfo* r = rec(unit);
    if (!r) return;
    // The mark set further down makes the next call do nothing but clear it, so the extra turn
    // cannot win another one straight away.
    if (r->skill95000603) {
        r->skill95000603 = 0;
        return;
    }
    // The draws 0 to 20 pass, which is 21 cases of 101.
    if (pf::random(0, 100, "skillIDContorl95000603") > 20) return;
    const int noted = r->trunCout;
    r->trunCout = round(s);
    r->skill95000603 = 1;
    if (const batRoleSkillRow* row = cfg().roleSkill(95000603)) caption(s, unit, row->name);
    auto bonuses = [&] {
        for (int key : {10005, 10004, 10008}) s.toBojStatusBuf(unit, key, x, 1, 95000603);
    };
    const double t = talent(90000006, unit);
    if (t > 0 && static_cast<double>(pf::random(0, 100, "skillIDContorl95000603.talent")) < t) {
        if (batRoleInfo* again = rec(unit)) {
            // With the talent the turn mark goes back to its earlier value and the action is not
            // ended, so the unit gets the bonuses and keeps its regular turn.
            again->trunCout = noted;
            batTurnRewound();
        }
        bonuses();
        return;
    }
    // The order matters: the running action is ended first, the bonuses, which have a count of 1,
    // are given next, and only then does the controller move on from this unit.
    s.contorl().gameContorlOneEnd(unit, true);
    bonuses();
    s.contorl().gameContorlOneEndNext(unit);
}
void batSkillEngine::h95000604(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    std::vector<int> cands;
    // Only other living heroes whose turn in this round is over qualify, since the skill wakes the
    // chosen one to act again.
    for (const auto& [id, r] : st().getFbRoleMsg())
        if (id < 10 && id != unit && !r.dead() && r.trunCout == round(s)) cands.push_back(id);
    if (cands.empty()) return;
    const int h = cands[static_cast<size_t>(
        pf::random(1, static_cast<int64_t>(cands.size()), "skillIDContorl95000604") - 1)];
    s.toBojStatusBuf(h, 10004, x, 1, 95000604);
    s.contorl().huanxingContorl(h);
    if (const batRoleSkillRow* row = cfg().roleSkill(95000604)) effect(s, unit, h, row->effctSkill);
}
// Hero 7.
void batSkillEngine::h95000701(batRoleSkillContorl&, int, int, double, Amount) {
    // The cast's own step gives the single-target critical bonus.
}
void batSkillEngine::h95000702(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    s.toBojStatusBuf(unit, batAtt::reAttck, 100, 1, 95000702);
    s.toBojStatusBuf(unit, 10004, x, 1, 95000702);
    skillIDContorlRationBufByID(s, unit, 95000702);
}
void batSkillEngine::h95000704(batRoleSkillContorl& s, int, int other, double, Amount) {
    // The debuff is the second choice: it is given only when the other unit had nothing of that
    // class to remove.
    if (!cleanRoleBuf(s, other, 0, true)) toBojBuf(s, other, batBuf::armourBreak, 2);
}
// Hero 8.
void batSkillEngine::h95000804(batRoleSkillContorl& s, int unit, int, double aura, Amount) {
    const batRoleSkillRow* row = cfg().roleSkill(95000804);
    if (!row) return;
    if (static_cast<double>(pf::random(1, 100, "skillIDContorl95000804")) > row->rationBuf) return;
    // Unlike h95000304 the buff has the fixed value 1 and a count of 2. The aura's value is used
    // below as the damage of an attack in which the unit is attacker and target alike.
    toBojBuf(s, unit, static_cast<int>(row->rationBufID), 1, 2);
    skillIDContorlHurt(s, unit, unit, aura);
}
// Hero 9.
void batSkillEngine::h95000901(batRoleSkillContorl& s, int unit, int other, double x, Amount amount) {
    h95000101(s, unit, other, x, amount);
}
void batSkillEngine::h95000902(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    const batRoleInfo* r = rec(unit);
    if (!r) return;
    const double steps = lostSteps(*r);
    // The simulation lets the bonus last as many actions as steps were lost.
    s.toBojStatusBuf(unit, 10004, steps * x, s.isReplay() ? 1 : static_cast<int>(steps), 95000902);
}
namespace {
int* firstStage(batRoleInfo& r, double& threshold) { return batRules::invincibleStage(r, threshold); }
}  // namespace
void batSkillEngine::h95000903(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    batRoleInfo* r = rec(unit);
    if (!r) return;
    double th = 0;
    int* stage = firstStage(*r, th);
    // Nothing happens when no stage is left or while buff 1019 is running. The stage mark is set
    // before the buffs are given, so a nested call finds it already used.
    if (!stage || getBufByID(unit, {1019})) return;
    if (ratio(*r) >= th) return;
    *stage = 1;
    toBojBuf(s, unit, batBuf::invincible);
    s.toBojStatusBuf(unit, 10004, x, 2, 95000903);
}
std::optional<double> batSkillEngine::skillIDContorl95000903DD(batRoleSkillContorl& s, int unit,
                                                               double hpAfter) {
    // Asked at every hit: only hero 9's record goes on.
    bool known = false;
    if (const batRoleInfo* r = recFast(unit, known); known && (!r || r->cfgID() != 90000009)) return std::nullopt;
    return healthFloor903(s, unit, hpAfter);
}

// Tests a hit before it lands. When the health left would fall under the threshold, the stage is
// used up, the buffs are given and the health to keep is returned; an empty result leaves the hit
// as it is. With 1000 health, a threshold of 0.3 and a talent of 10, a hit down to 250 gives 400.
std::optional<double> batSkillEngine::healthFloor903(batRoleSkillContorl& s, int unit, double hpAfter) {
    batRoleInfo* r = rec(unit);
    if (!r || r->cfgID() != 90000009) return std::nullopt;
    double th = 0;
    if (!firstStage(*r, th)) return std::nullopt;
    if (!ownedSlot(*this, s, unit, 95000903, 0, false)) return std::nullopt;
    if (getBufByID(unit, {1019})) return std::nullopt;
    const double x = mathSkillValue(s, unit, 95000903, 3, 0).value_or(0);
    // The ownership test and the value may read the records again, so the record and its stage are
    // fetched anew before they are written.
    r = rec(unit);
    int* stage = r ? firstStage(*r, th) : nullptr;
    const double m = r ? r->att[batAtt::hp] : 0;
    if (!stage || m <= 0 || hpAfter / m >= th) return std::nullopt;
    *stage = 1;
    toBojBuf(s, unit, batBuf::invincible);
    s.toBojStatusBuf(unit, 10004, x, 2, 95000903);
    const double t = talent(90000009, unit);
    return m * (th + (t > 0 ? t / 100 : 0));
}
void batSkillEngine::h95000904(batRoleSkillContorl& s, int unit, int other, double x, Amount) {
    if (batIsHero(other)) s.addToBojStatusBuf(unit, 10004, x, -1, 95000904);
}
// Hero 10.
void batSkillEngine::h95001002(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    stack(s, unit, 10004, x, 95001002);
}
void batSkillEngine::h95001003(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    batRoleInfo* r = rec(unit);
    if (!r) return;
    s.toBojStatusBuf(unit, 10004, x, 1, 95001003);
    // Looked up again because giving the status above may have touched the store. Setting the mark
    // one round back lets the unit act once more in this round.
    if ((r = rec(unit))) {
        r->trunCout = round(s) - 1;
        batTurnRewound();
    }
    if (const batRoleSkillRow* row = cfg().roleSkill(95001003)) caption(s, unit, row->name);
}
void batSkillEngine::h95001004(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    // Grows with every firing; skillZiliaoRole clears the sum at the healer's next critical heal.
    s.addToBojStatusBuf(unit, batAtt::huixin, x, -1, 95001004);
}
// Hero 11.
void batSkillEngine::h95001102(batRoleSkillContorl& s, int unit, int, double, Amount amount) {
    const auto list = s.contorl().getMyPlayer();
    if (!list || list->empty() || !amount) return;
    // The replay shares out only a damage above 10; the simulation any damage.
    if (s.isReplay() && *amount <= 10) return;
    // The share is rounded up, so the sum can exceed the damage: 100 among three heroes gives 34
    // each. Every share is a heal of its own with its own critical roll.
    const double each = std::ceil(*amount / static_cast<double>(list->size()));
    for (int h : *list) {
        skillZiliaoRole(s, unit, h, each);
        effect(s, unit, h, 10070);
    }
}
// Hero 12.
void batSkillEngine::h95001201(batRoleSkillContorl& s, int unit, int other, double x, Amount amount) {
    h95000101(s, unit, other, x, amount);
}
void batSkillEngine::h95001204(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    const auto [v, c] = s.getStatusBufByID(unit, batAtt::hujia, 95001204);
    // The count of the hujia entry decides for both attributes, so the two stacks grow in step.
    const auto next = batRules::nextStack(v, c);
    if (!next) return;
    s.addToBojStatusBuf(unit, batAtt::hujia, x, *next, 95001204);
    s.addToBojStatusBuf(unit, batAtt::duoshan, x, *next, 95001204);
}
// Hero 13.
void batSkillEngine::h95001302(batRoleSkillContorl& s, int unit, int other, double x, Amount) {
    const int64_t r = pf::random(1, 100, "skillIDContorl95001302");
    batRoleInfo* o = rec(other);
    // The draws 1 to 19 end the other unit's turn before it has acted. If the draw fails, or the
    // unit has already had its turn or does not exist, a second draw decides about the caster's
    // bonus.
    if (r < 20 && o && o->trunCout != round(s)) {
        o->trunCout = round(s);
        s.contorl().gameContorlOneEnd(other, true);
        if (s.isReplay())
            batWnd().addTbTextMSg(textBatstrType::actionEnd, other, Value(), Value(), -1, "行动结束");
        return;
    }
    if (pf::random(1, 100, "skillIDContorl95001302.bonus") < 50) s.toBojStatusBuf(unit, 10004, x, 1, 95001302);
}
void batSkillEngine::h95001303(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    s.toBojStatusBuf(unit, batAtt::reAttck, 100, 1, 95001303);
    const double a = heroAtt(cfgOf(unit), 2);
    // The hero's attribute 2 is turned into attack for one count: 333 at x 50 gives 166.5, rounded
    // up to 167.
    s.toBojStatusBuf(unit, batAtt::dps, std::ceil(a * x / 100), 1, 95001303);
}
// Hero 14.
void batSkillEngine::h95001402(batRoleSkillContorl& s, int unit, int other, double x, Amount) {
    const batRoleInfo* o = rec(other);
    if (!o) return;
    s.toBojStatusBuf(unit, 10004, lostSteps(*o) * x, 1, 95001402);
}
void batSkillEngine::h95001403(batRoleSkillContorl& s, int unit, int other, double x, Amount) {
    const batRoleInfo* o = rec(other);
    // Exactly 30 per cent health still counts: at most 300 of 1000.
    if (!o || o->curHp > 0.3 * o->att[batAtt::hp]) return;
    s.toBojStatusBuf(unit, batAtt::huixin, x, 1, 95001403);
    if (pf::random(1, 100, "skillIDContorl95001403") <= 30) s.toBojStatusBuf(unit, 10004, 1000, 1, 95001403);
}
void batSkillEngine::h95001404(batRoleSkillContorl& s, int unit, int, double x, Amount amount) {
    s.toBojStatusBuf(unit, batAtt::reAttck, 100, 1, 95001404);
    s.toBojStatusBuf(unit, 10004, x, 1, 95001404);
    // The amount is taken as a buff id, the form in which toBojBuf passes it with trigger 3, so
    // this can remove the buff just received. The draw comes first and is made even without an
    // amount.
    if (pf::random(1, 100, "skillIDContorl95001404") <= 20 && amount)
        cleanRoleBuf(s, unit, static_cast<int>(*amount));
}
// Hero 15.
void batSkillEngine::h95001502(batRoleSkillContorl& s, int unit, int other, double x, Amount) {
    // Skips a partner of the unit's own side; an other of 0 means nobody and passes. The follow-up
    // cast picks its own targets, and the stack is added whether or not it opened.
    if (other && ((other < 100 && unit < 100) || (other > 100 && unit > 100))) return;
    skillFactory(s, 95001501, unit, std::nullopt);
    stack(s, unit, 10004, x, 95001502);
}
void batSkillEngine::h95001503(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    int found = 0;
    for (const auto& [id, r] : st().getFbRoleMsg())
        if (id <= 10 && r.dead()) {
            found = id;
            break;
        }
    batRoleInfo* r = rec(unit);
    // Works once per record. The mark is set just before the revival and only when a fallen hero
    // was found, so a call without one does not use it up. The health given back is a share of the
    // reviver's attack.
    if (!found || !r || r->fuhuo95001503) return;
    r->fuhuo95001503 = 1;
    fuhuoRole(s, found, st().fin(unit, batAtt::dps) * x / 100);
}
void batSkillEngine::h95001504(batRoleSkillContorl& s, int unit, int, double x, Amount) {
    skillIDContorlEnemy26(s, unit, unit, x, 3);
}
