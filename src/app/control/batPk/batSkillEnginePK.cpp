/*
 * Runs the skills of heroes, pets and monsters for both the live fight and the silent simulation;
 * sim_ selects the controller, the cast state and whether there is a screen. Trigger points come
 * in through showSkillFactory2 and fire, which pick the unit's skills from the config rows, test
 * ownership and hand them to a handler. Active casts come in through skillFactoryOn, which works
 * through the targets and fires further points around them. Handlers change the store and call the
 * controller, and that can fire more points, so a record pointer held across such a call must be
 * looked up again by id.
 */
#include "app/control/batPk/batSkillEnginePK.h"

#include <algorithm>
#include <cmath>

#include "app/common/cclog.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batLogKeys.h"
#include "app/control/bat/batPetSkills.h"
#include "app/control/bat/batSkillRules.h"
#include "app/control/bat/batWndContorl.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batMathPK.h"
#include "app/control/batPk/batPkIds.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/shenqiMsg.h"
#include "platform/engine/Random.h"

namespace {

// Needs a store to exist. rec, fin and holdsAny do their own check and answer null, 0 and false
// without one.
batTbMsgPK& st() { return *g_batTbMsgPK; }
batRoleInfo* rec(int id) { return g_batTbMsgPK ? g_batTbMsgPK->getBatInfo(id) : nullptr; }
// Without a loaded config a default-constructed one answers, so callers can query the tables with
// no null check.
const batCfg& cfg() {
    static const batCfg empty;
    return g_batCfg ? *g_batCfg : empty;
}
double fin(int id, int n) { return g_batTbMsgPK ? g_batTbMsgPK->fin(id, n) : 0; }
// A buff held with a value of 0 does not count as held here, since the test is on the value and
// not on the entry.
bool holdsAny(int id, int buf) { return g_batTbMsgPK && g_batTbMsgPK->bufValue(id, buf) != 0; }
int64_t cfgOf(int id) {
    const batRoleInfo* r = rec(id);
    return r ? r->cfgID() : 0;
}
std::string rowName(int64_t id) {
    const batRoleSkillRow* row = cfg().roleSkill(id);
    return row ? row->name : std::string();
}
int64_t rowEffect(int64_t id) {
    const batRoleSkillRow* row = cfg().roleSkill(id);
    return row ? row->effctSkill : 0;
}
// Handed to statusWrite and statusAdd. nullopt keeps a missing row apart from a row whose count is
// 0.
std::optional<int> attCount(int key) {
    const batAttRow* row = cfg().att(key);
    return row ? std::optional<int>(static_cast<int>(row->maxCount)) : std::nullopt;
}
std::string attName(int key) {
    const batAttRow* row = cfg().att(key);
    return row ? row->name : std::string();
}
// Two ids that are no unit of the fight are not on the same side, although their sides are equal.
bool sameSide(int a, int b) { return batPk::side(a) != batPk::noSide && batPk::side(a) == batPk::side(b); }
// Ids of the store's records as they stand (handlers may change the store while a walk runs).
std::vector<int> storeIds() {
    std::vector<int> ids;
    if (!g_batTbMsgPK) return ids;
    for (const batRoleInfo* r : st().roles()) ids.push_back(r->id);
    return ids;
}
// The living units (pets included) of the ids for which `keep` holds.
template <class Keep>
std::vector<int> living(Keep keep) {
    // keep is called for an id only after its record was found alive, so a predicate may use
    // rec(id) without a null check, as h95000604 does.
    std::vector<int> ids;
    for (int id : storeIds())
        if (const batRoleInfo* r = rec(id); r && !r->dead() && keep(id)) ids.push_back(id);
    return ids;
}
}  // namespace

// Both controllers must exist by now, since a null one is passed over. Each gets an engine of its
// own, so the trigger cache, the walk lists and the re-entry flags of the simulation do not mix
// with those of the live fight.
void installBatSkillEnginePK() {
    if (g_batRoleSkillContorlPK) g_batRoleSkillContorlPK->setHooks(std::make_shared<batSkillEnginePK>(false));
    if (g_batRoleSkillContorlMnPK) g_batRoleSkillContorlMnPK->setHooks(std::make_shared<batSkillEnginePK>(true));
}

batContorlPK& batSkillEnginePK::c() const { return sim_ ? *g_batContorlMnPK : *g_batContorlPK; }
batRoleSkillContorlPK& batSkillEnginePK::inst() const {
    return sim_ ? *g_batRoleSkillContorlMnPK : *g_batRoleSkillContorlPK;
}
// Null in the simulation, which is what keeps it silent. Every use of the result has to be guarded
// by a null test.
batWndBridge* batSkillEnginePK::screen() const { return sim_ ? nullptr : &batPkWnd(); }

void batSkillEnginePK::caption(int unit, const std::string& text) {
    if (batWndBridge* w = screen()) w->createHurtPiaozi(unit, Value(text), 5, false);
}

void batSkillEnginePK::effect(int from, int to, int64_t effectId) {
    // An id of 0 or below shows nothing, so rowEffect's 0 for a missing row can be passed in as it
    // is.
    if (batWndBridge* w = screen(); w && effectId > 0) w->showSkillEffctItem(from, to, static_cast<int>(effectId));
}

// The artifact talent value (index 2) of an artifact for the unit: 0 for every hero but the
// artifact's own.
namespace {
double talent(int64_t artifact, int unit) {
    const batRoleInfo* r = rec(unit);
    return r && g_shenqiMsg ? g_shenqiMsg->mathTbTfValuePk(artifact, 2, unit, r->cfgID()) : 0;
}
}  // namespace

// ---------------------------------------------------------------- buffs

void batSkillEnginePK::toBojBuf(int holder, int buf, Amount value, std::optional<int> count,
                                std::optional<int> source) {
    // 2001 and 2002 act at once and are not kept as entries, so they leave before the row lookup
    // and the resistance tests.
    if (buf == 2001 || buf == 2002) {
        threatSwap(holder, buf);
        return;
    }
    batRoleInfo* r = rec(holder);
    if (!r) return;
    // Decided before any trigger runs. A first application is announced through statusContorl
    // further down, while a renewal is only written and logged.
    const bool isNew = r->buf(buf) == nullptr;
    // Under buff 1009 a buff the unit already holds is not renewed, 1009 itself included. A buff
    // it does not hold yet can still be added.
    if (!isNew && r->buf(1009)) return;
    const batRoleSkillRow* row = cfg().roleSkill(buf);
    if (!row) {
        cclog("toBojBuf: a buff without its roleSkill_D row", holder, buf);
        return;
    }
    if (row->bDikang == 1) {
        // Trigger 9 fires before the resistance is read, so a skill that answers it can still
        // change the chance of this very test.
        fire(9, holder, holder);
        const int64_t n = pf::random(1, 10000, "toBojBuf.dikang");
        // A resistance of 25 gives a bound of 2500, so a quarter of the draws from 1 to 10,000
        // turn the buff away.
        if (static_cast<double>(n) <= fin(holder, batAtt::dikang) * 100) {
            toBojBufDikang(holder, buf);
            // The log carries -1 for a buff resisted by the draw and -2 for one stopped by skill
            // 19 or 95002002.
            if (batWndBridge* w = screen())
                w->addTbTextMSg(textBatstrType::buf, holder, Value::object({{batLogKey::skill, -1}}), Value(), -1, {});
            return;
        }
        // Both ownership tests run before either result is used, because isHSkill may take a
        // random draw. Joining the two calls with || would skip the second draw whenever the first
        // succeeds and shift the draws that follow.
        const bool immune19 = isHSkill(holder, 19).has_value();
        const bool immune2002 = isHSkill(holder, 95002002).has_value();
        if (immune19 || immune2002) {
            toBojBufDikang(holder, buf);
            if (batWndBridge* w = screen())
                w->addTbTextMSg(textBatstrType::buf, holder, Value::object({{batLogKey::skill, -2}}), Value(), -1, {});
            return;
        }
        if (!sim_) {
            // petHero has no return value: a pet that refuses the buff sets petRefused_ through
            // PetFight::refuse. The flag is cleared before the call so that an earlier refusal is
            // not read, and cleared again once used.
            petRefused_ = false;
            petHero(holder, 26, 0, std::nullopt);
            if (petRefused_) {
                petRefused_ = false;
                toBojBufDikang(holder, buf);
                return;
            }
        }
    }
    // While aura -304 is up, a buff below 2000 first gives the holder a chance at the buff of
    // skill 95000304. h95000304 calls toBojBuf itself, so this step can be reached again from
    // within; shieldStep_ wraps the nested call.
    const double aura = st().getTbGuanghuanMSg(-304).value_or(0);
    // The simulation shields only the player's side.
    if (aura > 0 && buf < 2000 && (!sim_ || holder < 100))
        shieldStep_.run([&] { h95000304(holder, holder, aura, std::nullopt); });
    // The triggers, the pet and the aura step above may have changed the store, so the pointer
    // taken at the start is replaced here.
    if (!(r = rec(holder))) return;
    // What the caller left out is filled in: value 1, the row's maxCount and source 0. An explicit
    // count is kept as given, even 0.
    const batBufEntry e{buf, value.value_or(1), count ? *count : static_cast<int>(row->maxCount), source.value_or(0)};
    // A unit holds one entry per buff id on this path. Renewing replaces value, count and source
    // together and does not stack them.
    if (batBufEntry* old = r->buf(buf))
        *old = e;
    else
        r->bufMsg.push_back(e);
    r->touch();
    if (batWndBridge* w = screen())
        w->addTbTextMSg(textBatstrType::buf, holder, Value::object({{batLogKey::skill, buf}}), Value(), -1, {});
    if (isNew) {
        c().statusContorl(holder, batStatusTypes::Buf, buf);
        if (batWndBridge* w = screen()) w->setWndbufList(holder);
    }
    // Losing control costs the holder its stacks from skills 95001002 and 95001204; other buffs
    // leave them alone.
    if (buf == batBuf::stun || buf == batBuf::confuse || buf == batBuf::freeze) {
        cleanRoleStatusBuf(holder, 10004, 95001002);
        if (sim_) {
            // No talent spares the stacks, and the armour stack goes too.
            cleanRoleStatusBuf(holder, batAtt::hujia, 95001204);
            cleanRoleStatusBuf(holder, batAtt::duoshan, 95001204);
        } else {
            // The draw runs from 0 to 100 and must be below the talent: a talent of 30 keeps the
            // stack on 0 to 29, which is 30 of 101 values.
            const double t = talent(90000012, holder);
            const bool kept = t > 0 && static_cast<double>(pf::random(0, 100, "toBojBuf.talent90000012")) < t;
            if (!kept) {
                cleanRoleStatusBuf(holder, batAtt::duoshan, 95001204);
                cleanRoleStatusBuf(holder, 10004, 95001002);
            }
        }
        if (batWndBridge* w = screen()) {
            if (buf == batBuf::stun) w->setRoleAnima(holder, animaTypeText::yunxuan, {}, {}, false, 0);
            if (buf == batBuf::freeze) w->setRoleAnima(holder, animaTypeText::Bing, {}, {}, false, 0);
        }
    } else if (buf == 1014) {
        effect(holder, holder, row->effctSkill);
    }
    // Fired last, with the entry already stored. The buff id travels as the amount, and h95001404
    // reads its amount as a buff id.
    fire(3, holder, source.value_or(0), static_cast<double>(buf));
}

void batSkillEnginePK::toBojBufDikang(int holder, int buf) { caption(holder, "【" + rowName(buf) + "】抵抗"); }

bool batSkillEnginePK::cleanRoleBuf(int unit, int buf, bool buffsOnly) {
    batRoleInfo* r = rec(unit);
    if (!r) return false;
    // A positive id answers true whenever the unit exists, even if it did not hold the buff. With
    // 0 or less bufCleanClass decides, and its false tells h95000704 that nothing was stripped.
    if (buf > 0) {
        std::erase_if(r->bufMsg, [buf](const batBufEntry& b) { return b.id == buf; });
        r->touch();
        if (batWndBridge* w = screen()) w->setWndbufList(unit);
        return true;
    }
    if (!batRules::bufCleanClass(*r, buffsOnly)) return false;
    if (batWndBridge* w = screen()) w->setWndbufList(unit);
    return true;
}

std::vector<int> batSkillEnginePK::getbufNums(int unit, int cls, int limit) const {
    const batRoleInfo* r = rec(unit);
    return r ? batRules::bufNums(*r, cls, limit) : std::vector<int>{};
}

std::optional<int> batSkillEnginePK::getBufByID(int unit, const std::vector<int>& ids) const {
    const batRoleInfo* r = rec(unit);
    return r ? batRules::bufByID(*r, ids) : std::nullopt;
}

void batSkillEnginePK::openBufContorl(int unit, int buf) {
    if (buf == 2001 || buf == 2002) {
        threatSwap(unit, buf);
        return;
    }
    const batRoleInfo* r = rec(unit);
    const batBufEntry* b = r ? r->buf(buf) : nullptr;
    // An entry whose count has reached 0 no longer ticks, even if it is still in the list.
    if (!b || b->count == 0) return;
    if (buf == batBuf::dot || buf == 1009) {
        // Both losses are shares of the current health, rounded down: at 1000 health the dot takes
        // 50, and at 950 it takes floor(47.5) = 47. Regeneration below works from the maximum
        // instead.
        c().hurtContorl(unit, std::floor(r->curHp * (buf == batBuf::dot ? 0.05 : 0.08)), batStatusTypes::none, unit);
        effect(unit, unit, rowEffect(buf));
    } else if (buf == batBuf::regen) {
        c().zhiliaoContorl(unit, std::floor(r->att[batAtt::hp] * 0.05), unit);
        effect(unit, unit, rowEffect(buf));
    }
}

void batSkillEnginePK::roleBufTime(int unit) {
    batRoleInfo* r = rec(unit);
    if (!r) return;
    std::vector<int> expired;
    const bool counted = batRules::bufCountDown(*r, expired);
    for (int id : expired) {
        // Of the buffs that ran out, 1009 is the one with a parting effect, 8 per cent of the
        // current health.
        if (id != 1009) continue;
        // The curse's expiry.
        if (const batRoleInfo* now = rec(unit)) {
            c().hurtContorl(unit, std::floor(now->curHp * 0.08), batStatusTypes::none, unit);
            effect(unit, unit, rowEffect(1009));
        }
    }
    // Attribute buffs count down in the same call, so one action takes one step off both lists.
    roleStatusBufTime(unit);
    if (batWndBridge* w = screen(); w && counted) w->setWndbufList(unit);
}

void batSkillEnginePK::threatSwap(int holder, int buf) {
    // The partner comes from the holder's own side.
    const std::vector<int> order = sideHeroes(holder, true, 1);
    if (order.empty()) return;
    // In the side's threat order 2001 picks the last unit and 2002 the first. A holder who is
    // already that unit swaps with nobody.
    const int partner = buf == 2001 ? order.back() : order.front();
    batRoleInfo* a = rec(holder);
    batRoleInfo* b = rec(partner);
    if (!a || !b || partner == holder) return;
    // Only the base threat changes hands; the two units keep their other attributes.
    std::swap(a->att[batAtt::baseCouhen], b->att[batAtt::baseCouhen]);
    a->touch();
    b->touch();
    if (batWndBridge* w = screen())
        w->addTbTextMSg(textBatstrType::buf, holder, Value::object({{batLogKey::skill, buf}}), Value(), -1, {});
    c().statusContorl(holder, batStatusTypes::Buf, buf);
    // The simulation swaps the records only; the tally keeps its values.
    if (sim_) return;
    // The tallies are set, not added to, so both units go on from the swapped base values and the
    // threat gathered so far is replaced.
    st().setFbBatMsg(fbBatMsgKey::chouhenMath, holder, a->att[batAtt::baseCouhen]);
    st().setFbBatMsg(fbBatMsgKey::chouhenMath, partner, b->att[batAtt::baseCouhen]);
}

// ---------------------------------------------------------------- attribute buffs

void batSkillEnginePK::toBojStatusBuf(int unit, int key, double value, std::optional<int> count, int64_t source,
                                      bool show) {
    // Goes through statusWrite, so the value given is also the total shown. addToBojStatusBuf
    // shows the total that statusAdd returns.
    batRoleInfo* r = rec(unit);
    if (!r) return;
    batRules::statusWrite(*r, key, value, count, source, attCount(key));
    statusShown(unit, key, value, value, show);
}

void batSkillEnginePK::statusShown(int unit, int key, double value, double total, bool show) {
    batWndBridge* w = screen();
    // The simulation leaves here, so its attribute buffs are not reported to the controller
    // either.
    if (!w) return;
    if (show) {
        w->addTbTextMSg(textBatstrType::statusBuf, unit, Value::object({{batLogKey::skill, key}, {batLogKey::value, value}}), Value(),
                        -1, {});
        c().statusContorl(unit, batStatusTypes::statusBuf, key, total, attName(key));
    }
    // The list is refreshed even when show is false, which only holds back the log entry and the
    // announcement.
    w->setWndStatusbufList(unit);
}

void batSkillEnginePK::addToBojStatusBuf(int unit, int key, double value, std::optional<int> count,
                                         int64_t source, bool show) {
    batRoleInfo* r = rec(unit);
    if (!r) return;
    // statusAdd runs while the arguments are evaluated, so the entry is changed in the simulation
    // too, where statusShown returns at once.
    statusShown(unit, key, value, batRules::statusAdd(*r, key, value, count, source, attCount(key)), show);
}

void batSkillEnginePK::roleStatusBufTime(int unit, int step) {
    batRoleInfo* r = rec(unit);
    if (!r) return;
    if (batRules::statusCountDown(*r, step))
        if (batWndBridge* w = screen()) w->setWndStatusbufList(unit);
}

void batSkillEnginePK::cleanRoleStatusBuf(int unit, int key, int64_t source) {
    // A key of 0 or below removes nothing. This differs from cleanRoleBuf, where 0 asks for a
    // whole class of buffs.
    if (batRoleInfo* r = rec(unit); r && key > 0) batRules::statusClean(*r, key, source);
}

std::pair<double, int> batSkillEnginePK::getStatusBufByID(int unit, int key, std::optional<int64_t> source) const {
    const batRoleInfo* r = rec(unit);
    // A missing unit reads as value 0 with count 0, and callers take a count of 0 to mean that the
    // entry is not active.
    return r ? batRules::statusGet(*r, key, source) : std::make_pair(0.0, 0);
}

// ---------------------------------------------------------------- ownership and values

std::optional<int> batSkillEnginePK::isHSkill(int unit, int64_t skill) {
    // In the live fight pets own nothing here, as their skills run through batPetSkills. In the
    // simulation they are looked up like any other unit.
    if (!sim_ && batPk::isPet(unit)) return std::nullopt;
    const batRoleInfo* r = rec(unit);
    const batRoleRow* role = r ? cfg().role(r->cfgID()) : nullptr;
    if (!role) return std::nullopt;
    for (int slot = 1; slot <= 4; ++slot) {
        if (role->skill[static_cast<size_t>(slot)] != skill) continue;
        const batRoleSkillRow* row = cfg().roleSkill(skill);
        const int64_t isRation = row ? row->isRation : 0;
        // isRation 0 takes no draw, 1 uses the skill's own value as the chance, and a larger
        // number is the chance itself. Two calls in a row can therefore disagree, so a caller
        // should ask once and keep the slot.
        if (isRation >= 1) {
            const double chance = isRation == 1 ? mathSkillValue(unit, skill, slot) : static_cast<double>(isRation);
            if (!mathRandomOpen(chance)) return std::nullopt;
        }
        // Slot 3 needs the role's zuanzhi1 among the unit's two classes and slot 4 needs zuanzhi2;
        // slots 1 and 2 do not qualify. With classes 5 and 0 and a zuanzhi1 of 5, slot 3 is owned.
        if (row && row->bDikang == 2) {
            // Class-change skill: the record's class changes, the simulation's from the dungeon run.
            int64_t z1 = 0, z2 = 0;
            if (sim_) {
                if (g_fubenMsg) std::tie(z1, z2) = g_fubenMsg->getHeroZhuanZhi(r->cfgID());
            } else if (const batPkUnitExtra* x = st().extra(unit)) {
                z1 = x->zzID1.value_or(0);
                z2 = x->zzID2.value_or(0);
            }
            if (z1 <= 0 && z2 <= 0) continue;
            // The test for z above 0 keeps an unset class in the role's row from matching an unset
            // class of the unit.
            auto match = [z1, z2](int64_t z) { return z > 0 && (z == z1 || z == z2); };
            if (slot == 3 && match(role->zuanzhi1)) return 3;
            if (slot == 4 && match(role->zuanzhi2)) return 4;
            continue;
        }
        return slot;
    }
    return std::nullopt;
}

double batSkillEnginePK::mathSkillValue(int unit, int64_t skill, int slot) {
    if (sim_ && batPk::side(unit) == batPk::opponentSide) {
        // The simulation reads a foe's skill value from the monster table.
        const batEnemySkillRow* row = cfg().enemySkill(skill);
        return row ? row->value : 0;
    }
    const batRoleInfo* r = rec(unit);
    const batRoleRow* role = r ? cfg().role(r->cfgID()) : nullptr;
    if (!role || slot < 1 || slot > 4) return 0;
    // The row is found through the slot, so outside the foe branch the skill argument does not
    // affect the result.
    const batRoleSkillRow* row = cfg().roleSkill(role->skill[static_cast<size_t>(slot)]);
    if (!row) return 0;
    const double lev = st().getHeroSKillLev(unit, r->cfgID(), slot);
    // Level 1 gives the base value alone. A base of 20 with 5 per level gives 20 + 5 * 3 = 35 at
    // level 4.
    return row->baseValue + row->addValue * (lev - 1);
}

// ---------------------------------------------------------------- dispatch

std::vector<batSkillEnginePK::Entry> batSkillEnginePK::getSkillNtype(int unit, int trigger) {
    std::vector<Entry> out;
    const batRoleInfo* r = rec(unit);
    if (!r) return out;
    if (sim_ && batPk::side(unit) == batPk::opponentSide) {
        // A foe's only skill is its monster skill (its ownership test still reads role_D).
        const int64_t sk = cfg().enemySkillId(r->cfgID());
        const batEnemySkillRow* row = sk > 0 ? cfg().enemySkill(sk) : nullptr;
        // Slot 0 marks an entry that comes from the monster table and not from one of the four
        // role slots.
        if (row && row->statuaType == trigger) out.push_back({sk, row->value, 0});
        return out;
    }
    if (!sim_ && batPk::isPet(unit)) return out;
    const batRoleRow* role = cfg().role(r->cfgID());
    if (!role) return out;
    for (int slot = 1; slot <= 4; ++slot) {
        const int64_t sk = role->skill[static_cast<size_t>(slot)];
        const batRoleSkillRow* row = cfg().roleSkill(sk);
        if (!row || row->statuaType != trigger) continue;
        // Ownership is left to the caller, because testing it may take a draw: fire asks isHSkill
        // once for each entry it gets from here.
        out.push_back({sk, mathSkillValue(unit, sk, slot), slot});
    }
    return out;
}

std::vector<batPkSkillHooks::Fired> batSkillEnginePK::showSkillFactory2(int trigger, int unit, int other,
                                                                          double value, bool) {
    // A value of 0 becomes no amount, and handlers that need one, such as h95000501, then do
    // nothing. The build flag is not used: the fired skills are returned in either mode.
    return fire(trigger, unit, other, value != 0 ? Amount(value) : std::nullopt);
}

uint32_t batSkillEnginePK::triggersOf(int unit, const batRoleInfo* r) {
    if (!r) return 0;
    constexpr uint32_t kAll = ~uint32_t{0};
    // Point 4 sets bit 4 and point 8 sets bit 8, so a unit with both has the mask 272. A point
    // outside 0 to 31 sets all bits, so the mask may promise too much but does not hide a skill.
    const auto bit = [](int64_t point) { return point >= 0 && point < 32 ? uint32_t{1} << point : kAll; };
    Kinds* k = nullptr;
    const uint64_t generation = cfg().generation();
    if (unit >= 0 && unit < kKindsUnits) {
        if (kinds_.empty()) kinds_.resize(kKindsUnits);
        k = &kinds_[static_cast<size_t>(unit)];
        // The cached mask holds while both the config generation and the unit's cfgID are
        // unchanged. Generation 0 is not trusted, and ids outside the table are worked out on each
        // call.
        if (k->generation == generation && generation != 0 && k->cfgID == r->cfgID()) return k->triggers;
    }
    uint32_t t = 0;
    // These branches mirror getSkillNtype. If one is changed without the other, the mask can rule
    // out a trigger that the unit does answer.
    if (sim_ && batPk::side(unit) == batPk::opponentSide) {
        const int64_t sk = cfg().enemySkillId(r->cfgID());
        if (const batEnemySkillRow* row = sk > 0 ? cfg().enemySkill(sk) : nullptr) t = bit(row->statuaType);
    } else if (sim_ || !batPk::isPet(unit)) {
        if (const batRoleRow* role = cfg().role(r->cfgID()))
            for (int slot = 1; slot <= 4; ++slot)
                if (const batRoleSkillRow* row = cfg().roleSkill(role->skill[static_cast<size_t>(slot)]))
                    t |= bit(row->statuaType);
    }
    if (k) *k = {r->cfgID(), generation, t};
    return t;
}

std::vector<batPkSkillHooks::Fired> batSkillEnginePK::fire(int p, int u, int o, Amount d) {
    std::vector<Fired> fired;
    if (!sim_ && batPk::isPet(u)) return fired;
    const bool inMask = p >= 0 && p < 32;
    // At these four points the whole field reacts: the skills of all stored units are tried, and u
    // reaches the handlers as the other unit. The list returned stays empty for them.
    if (p == 7 || p == 8 || p == 9 || p == 11) {
        // Every unit's skills of the point, living or dead, both sides; nothing when no
        // unit's rows answer it.
        if (!g_batTbMsgPK) return fired;
        uint32_t any = 0;
        for (const batRoleInfo* r : st().roles()) any |= triggersOf(r->id, r);
        if (!(any >> p & 1u)) return fired;
        // The ids as they stand (handlers may change the store while the walk runs).
        if (walking_ == walks_.size()) walks_.emplace_back();
        // walks_ works as a stack with one reusable list per nesting depth, so a handler that
        // starts another such walk fills the next list and leaves this one intact. The container
        // has to keep its elements in place when it grows, since ids is still being read.
        std::vector<int>& ids = walks_[walking_++];
        ids.clear();
        for (const batRoleInfo* r : st().roles()) ids.push_back(r->id);
        for (int id : ids)
            for (const Entry& e : getSkillNtype(id, p))
                if (isHSkill(id, e.skill)) runHandler(e.skill, id, u, e.value, d);
        --walking_;
        return fired;
    }
    // A unit none of whose rows answers the point has nothing to fire.
    if (inMask && !(triggersOf(u, rec(u)) >> p & 1u)) return fired;
    for (const Entry& e : getSkillNtype(u, p)) {
        // Asked once per entry, because the answer may come from a draw; the slot is kept for
        // showSkill_15.
        const auto slot = isHSkill(u, e.skill);
        if (!slot) continue;
        if (const batRoleSkillRow* row = cfg().roleSkill(e.skill); row && row->piaozi) caption(u, row->name);
        // Point 10 sets an aura and runs no handler. Point 15 adds the extra strike's bonus first
        // and then runs the handler as well.
        if (p == 10) showSkill_10(u, o, e.skill, e.value);
        if (p == 15) showSkill_15(u, o, e.skill, *slot);
        if (p != 10) runHandler(e.skill, u, o, e.value, d);
        // Listed because it was owned and fired, whether or not the table has a handler for it.
        fired.push_back({e.skill, e.value});
    }
    return fired;
}

void batSkillEnginePK::showSkill_10(int unit, int, int64_t skill, double value) {
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    if (!row || row->attID == 0) return;
    // The skill's value is stored under the row's attID. Auras are read back by key elsewhere,
    // such as -304 in toBojBuf and -1104 in skillFactoryOn.
    st().setTbGuanghuanMSg(static_cast<int>(row->attID), value);
    if (skill == 95000802 && !sim_ && rec(unit)) {
        const double t = talent(90000008, unit);
        if (t > 0) st().setTbGuanghuanMSg(batAtt::huixinHurt, t);
    }
}

void batSkillEnginePK::showSkill_15(int unit, int target, int64_t skill, int slot) {
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    if (!row) return;
    // A count of 0 means this skill has not given its attack bonus yet, so repeated extra strikes
    // do not write it again. An attribute of 400 at a skill value of 25 gives 100.
    if (row->attHurtID > 0 && getStatusBufByID(unit, batAtt::dps, skill).second == 0)
        toBojStatusBuf(unit, batAtt::dps,
                       st().getHeroAtt(unit, static_cast<int>(row->attHurtID)) * mathSkillValue(unit, skill, slot) / 100,
                       -1, skill);
    const double rb = row->rationBuf;
    if (rb == 0) return;
    // The buff roll waits for the end of the frame, and the serial number gives each registration
    // a name of its own. The callback holds ids and not records, so the units may change
    // meanwhile, but the engine must still exist when it runs.
    c().registerGameFrameEndFunc("showSkill_15." + std::to_string(++endFuncSerial_), [this, rb, unit, target, skill] {
        if (rb > 0)
            skillIDContorlRationBufByID(target, skill);
        else
            skillIDContorlRationBufByID(unit, skill, unit);
    });
}

std::optional<std::vector<int>> batSkillEnginePK::canOpenSkill(int64_t skill, int caster) {
    // The simulation's foes are turned away here because they cast through canOpenSkillEnemy and
    // skillFactoryEnemy.
    if ((!sim_ && batPk::isPet(caster)) || (sim_ && caster > 100)) return std::nullopt;
    // For a skill with a chance this is a real draw, and skillFactoryOn makes another one of its
    // own when it casts.
    if (!isHSkill(caster, skill)) return std::nullopt;
    const batRoleInfo* r = rec(caster);
    if (!r || r->dead()) return std::nullopt;
    std::vector<int> list = mathSkillToObj(skill, caster);
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    // -1 allows ten targets, other negative numbers and a missing row none. With a limit of 2 the
    // first two of the ordered list stay. An empty list is still an answer, different from
    // nullopt, which means that the skill cannot be cast.
    const int64_t n = row ? (row->attckNum == -1 ? 10 : row->attckNum) : 0;
    if (static_cast<int64_t>(list.size()) > n) list.resize(static_cast<size_t>(std::max<int64_t>(n, 0)));
    return list;
}

bool batSkillEnginePK::skillFactoryOn(int64_t skill, int caster, const std::vector<int>* targets) {
    if ((!sim_ && batPk::isPet(caster)) || (sim_ && caster > 100)) return false;
    const auto slot = isHSkill(caster, skill);
    if (!slot) return false;
    const double v = mathSkillValue(caster, skill, *slot);
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    const int64_t eff = row ? row->effctSkill : 0;
    // An effect of start type 3 plays once on the caster after the loop; the others play at each
    // target.
    const bool effOnce = eff > 0 && cfg().effectStartType(eff) == 3;
    std::vector<int> list;
    // A null targets pointer makes the cast choose for itself, as h95001502 does. A given list is
    // taken without asking canOpenSkill.
    if (targets)
        list = *targets;
    else if (auto found = canOpenSkill(skill, caster))
        list = std::move(*found);
    // The cast is recorded before any of its effects run, so handlers and a later repeat find this
    // skill, its caster and its targets.
    inst().curSkillMsg = {skill, caster, list};
    c().beAttackMsg = list;
    const size_t n = list.size();
    // For each target the order is: point 13, the buffs, the strike or heal, the skill's handler,
    // then points 5, 7 and 14, and last the counter-attack. The loop runs over a local copy, so
    // handlers may change the store meanwhile.
    for (int t : list) {
        fire(13, caster, t);
        if (!sim_)
            for (int64_t art : {int64_t{90000002}, int64_t{90000004}, int64_t{90000005}}) {
                // The three artifacts are tested one by one, and a talent of 0 takes no draw. A
                // success fires point 15 for this target.
                const double tal = talent(art, caster);
                if (tal > 0 && static_cast<double>(pf::random(1, 100, "skillFactory.artifact")) <= tal)
                    fire(15, caster, t);
            }
        if (eff > 0 && !effOnce) effect(caster, t, eff);
        // The sign of rationBuf chooses who gets the buff, the target when positive and the caster
        // when negative. Its size is the chance, and 0 means no roll.
        if (row && row->rationBuf > 0)
            skillIDContorlRationBufByID(t, skill, caster);
        else if (row && row->rationBuf < 0)
            skillIDContorlRationBufByID(caster, skill, caster);
        if (skill == 95000701 && n == 1) toBojStatusBuf(caster, 10008, 200, 1, 95000701);
        // With 95001103 owned, the number of targets decides. One target gives the caster the
        // bonus and a freeze chance of 30, two give the bonus alone, and three or more give, in
        // the live fight, a freeze chance of 20 behind the talent draw.
        if (skill == 95001101 && isHSkill(caster, 95001103)) {
            if (n <= 2) toBojStatusBuf(caster, 10004, v, 1, 95001101);
            if (n == 1) {
                skillIDContorlRationBuf(t, batBuf::freeze, 30, std::nullopt, caster);
            } else if (n >= 3 && !sim_) {
                const double tal = talent(90000011, caster);
                if (tal > 0 && static_cast<double>(pf::random(0, 100, "skillFactory.talent90000011")) < tal)
                    skillIDContorlRationBuf(t, batBuf::freeze, 20, std::nullopt, caster);
            }
        }
        Amount d;
        // A positive attHurtID strikes with that attribute and a negative one heals with it: -3
        // heals from attribute 3. After a heal d stays empty, so point 14 gets no amount and
        // isFanji gets 0.
        if (row && row->attHurtID > 0)
            d = skillIDContorlAttHurt(caster, t, static_cast<int>(row->attHurtID), v);
        else if (row && row->attHurtID < 0)
            skillIDContorlEnemy26(caster, t, v, static_cast<int>(-row->attHurtID));
        runHandler(skill, caster, t, v, d);
        fire(5, t);
        fire(7, t);
        fire(14, caster, t, d);
        c().isFanji(caster, t, d.value_or(0));
    }
    fire(11, caster);
    // Tested once per cast, after all targets are done. Either the aura or the caster's own cfgID
    // is enough.
    if (st().getTbGuanghuanMSg(-1104).value_or(0) > 0 || cfgOf(caster) == 90000011)
        skillIDContorl95001101DD(caster, 20, skill);
    if (effOnce) effect(caster, caster, eff);
    return true;
}

bool batSkillEnginePK::skillIDContorl95001101DD(int, double chance, int64_t skill) {
    const double p = skill == 95001101 ? 30 : chance;
    const int64_t r = pf::random(1, 100, "skillIDContorl95001101DD");
    // A repeat is never set up while one is pending (the repeat's own cast included).
    if (static_cast<double>(r) <= p && !inst().haveOpen) {
        inst().haveOpen = true;
        return true;
    }
    // The cast of a repeat arrives with haveOpen still set, fails the test above and clears it
    // here. That ends the chain after one repeat.
    inst().haveOpen = false;
    return false;
}

void batSkillEnginePK::skillZiliaoRole(int healer, int target, double amount) {
    const bool crit = g_batMathPK->isHuiXin(fin(healer, batAtt::huixin), fin(target, batAtt::huixin)).has_value();
    if (crit) {
        amount = g_batMathPK->mathHuiXinHurt(amount, healer, target);
        // A critical heal uses up the healer's bonus from skill 95001004; a normal heal keeps it.
        cleanRoleStatusBuf(healer, batAtt::huixin, 95001004);
    }
    // The target's healing bonus is in per cent: 200 with a bonus of 50 becomes 300, rounded up.
    amount = std::ceil(amount * (1 + getStatusBufByID(target, batAtt::zhiliaoAdd).first / 100));
    c().zhiliaoContorl(target, amount, healer, crit);
}

// ---------------------------------------------------------------- targets and helpers

std::vector<int> batSkillEnginePK::sideHeroes(int unit, bool own, int order) {
    const bool player = batPk::side(unit) == batPk::playerSide;
    // own is relative to the unit. For 101 with own true, player is false, the two differ, and
    // getEnemy gives the opponent's side.
    return player == own ? c().getMyPlayer(order) : c().getEnemy(order);
}

std::vector<int> batSkillEnginePK::mathSkillToObj(int64_t skill, int caster, std::optional<int> kind,
                                                  std::optional<int> order) {
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    // An order passed in wins over the row's playerType, and 1 is used when neither gives one. The
    // two skills below take order 2 even over an order passed in.
    int ord = order ? *order : (row && row->playerType > 0 ? static_cast<int>(row->playerType) : 1);
    if (skill == 95000301 || skill == 95001501) ord = 2;
    // The simulation's side lists always come in threat order.
    if (sim_) ord = 1;
    if (!kind) {
        kind = row ? static_cast<int>(row->attckObjType) : 0;
        // Reached only when the kind comes from the skill's row; a monster cast passes its kind
        // and takes none of these draws.
        if (!sim_) {
            // The artifact-raised counts are drawn only for a caster that has the skill (its
            // ownership test, with its chance) and its artifact; the cast keeps the row's own
            // number.
            if (isHSkill(caster, 95001304)) {
                if (const double t = talent(90000013, caster); t > 0) {
                    const int64_t r = pf::random(1, 100, "mathSkillToObj.95001304");
                    if (static_cast<double>(r) < t) pf::random(1, 100, "mathSkillToObj.95001304count");
                }
            }
            if (isHSkill(caster, 95001401) && talent(90000014, caster) > 0)
                pf::random(1, 100, "mathSkillToObj.95001401");
        }
    }
    // A unit under stun or hold gets an empty list, so its cast reaches nobody. The confusion draw
    // below is then not taken.
    if (holdsAny(caster, batBuf::stun) || holdsAny(caster, batBuf::hold)) return {};
    const int64_t n = pf::random(1, 100, "mathSkillToObj");
    const batRoleInfo* r = rec(caster);
    // Confusion turns the choice on draws of 60 or less, 60 in 100. The draw is made for
    // unconfused units too.
    const bool turned = r && r->buf(batBuf::confuse) && n <= 60;
    // Kind 1 aims at foes, 2 at the caster and 3 at the own side; 4 is the own side in order 2,
    // whatever order was set. Confusion swaps the side in all of them, but only kind 1 records it
    // in staut1003.
    switch (*kind) {
        case 1:
            inst().staut1003 = turned;
            return sideHeroes(caster, turned, ord);
        case 2:
            return turned ? sideHeroes(caster, false, ord) : std::vector<int>{caster};
        case 3:
            return sideHeroes(caster, !turned, ord);
        case 4:
            return sideHeroes(caster, !turned, 2);
        default:
            return {};
    }
}

bool batSkillEnginePK::mathRandomOpen(double chance) {
    return static_cast<double>(pf::random(1, 10000, "mathRandomOpen")) <= batRules::chanceBound(chance);
}

void batSkillEnginePK::skillIDContorlHurt(int attacker, int defender, double base) {
    c().playerAttack(attacker, defender, base);
}

batSkillEnginePK::Amount batSkillEnginePK::skillIDContorlAttHurt(int attacker, int defender, int att, double x) {
    if (!rec(attacker)) return std::nullopt;
    // An attribute of 500 at x = 120 gives 600. The return value is this base as handed to the
    // attack, not the damage dealt, and point 14 passes it on as its amount.
    const double base = std::ceil(st().getHeroAtt(attacker, att) * x / 100);
    c().playerAttack(attacker, defender, base);
    return base;
}

void batSkillEnginePK::skillIDContorlRationBuf(int holder, int buf, double chance, Amount value,
                                               std::optional<int> source) {
    // The roll comes first. The buff can still be resisted afterwards, because toBojBuf makes its
    // own tests.
    if (!mathRandomOpen(chance)) return;
    toBojBuf(holder, buf, value.value_or(1), std::nullopt, source);
}

void batSkillEnginePK::skillIDContorlRationBufByID(int holder, int64_t skill, std::optional<int> source) {
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    if (!row) return;
    Amount value;
    // Skill 95001901's buff carries the source's agility times the skill's own value in per cent.
    if (skill == 95001901 && source)
        if (const auto slot = isHSkill(*source, skill))
            value = fin(*source, 2) * mathSkillValue(*source, skill, *slot) / 100;
    // Only the size of rationBuf is the chance, as the caller has already used its sign: -40 means
    // 40 here.
    skillIDContorlRationBuf(holder, static_cast<int>(row->rationBufID), std::abs(row->rationBuf), value, source);
}

void batSkillEnginePK::skillIDContorlEnemy26(int healer, int patient, double x, int att) {
    // Critical like skillZiliaoRole's heal, but the amount is not rounded here, the patient's
    // zhiliaoAdd is not applied and the healer's critical bonus is not used up.
    const bool crit = g_batMathPK->isHuiXin(fin(healer, batAtt::huixin), fin(patient, batAtt::huixin)).has_value();
    double amount = fin(healer, att) * x / 100;
    if (crit) amount = g_batMathPK->mathHuiXinHurt(amount, healer, patient);
    c().zhiliaoContorl(patient, amount, healer, crit);
}

// ---------------------------------------------------------------- monster skills (simulation)

bool batSkillEnginePK::canOpenSkillEnemy(int unit) {
    const batRoleInfo* r = rec(unit);
    return sim_ && unit > 100 && r && !r->dead();
}

bool batSkillEnginePK::skillFactoryEnemy(int unit) {
    const batRoleInfo* r = rec(unit);
    if (!sim_ || unit < 100 || !r || r->dead()) return false;
    const int64_t sk = cfg().enemySkillId(r->cfgID());
    const batEnemySkillRow* rowp = sk > 0 ? cfg().enemySkill(sk) : nullptr;
    if (!rowp) return false;
    // Copied because the loop runs handlers and controller calls, and the values must stay the
    // same for all targets.
    const batEnemySkillRow row = *rowp;
    // The kind is passed in because sk is an id of the monster table, while mathSkillToObj would
    // otherwise take it from the hero skill table.
    const std::vector<int> list = mathSkillToObj(sk, unit, static_cast<int>(row.attckObjType));
    const size_t limit = row.attckNum == -1 ? 20 : static_cast<size_t>(std::max<int64_t>(row.attckNum, 0));
    // Read once before the loop and straight from the record, so buffs gained while the targets
    // are worked through do not change the value given to the skill's buff.
    const double baseAttack = r->att[batAtt::dps];
    for (size_t i = 0; i < list.size() && i < limit; ++i) {
        const int t = list[i];
        fire(13, unit, t);
        enemyKind(sk, unit, t, row.value);
        if (row.dpsHurt > 0) skillIDContorlHurt(unit, t, fin(unit, batAtt::dps) * row.value / 100);
        if (row.bufID > 0) {
            // A negative isRandom gives the buff to the caster by chance: -30 passes on draws 1 to
            // 29. Otherwise the target gets it with no roll here.
            if (row.isRandom < 0) {
                if (pf::random(1, 100, "skillFactoryEnemy.isRandom") < -row.isRandom)
                    toBojBuf(unit, static_cast<int>(row.bufID), baseAttack);
            } else {
                toBojBuf(t, static_cast<int>(row.bufID), baseAttack);
            }
        }
        fire(5, t);
        fire(7, t);
        fire(14, unit, t);
        c().isFanji(unit, t, 0);
    }
    fire(11, unit);
    return true;
}

void batSkillEnginePK::enemyKind(int64_t kind, int caster, int target, double value) {
    // Kind 17 wipes the target's base threat, 18 calls the class clean on all living units of the
    // foe side, and 26 heals from the caster's attack. Other kinds need nothing beyond the strike
    // and the buff.
    if (kind == 17) {
        if (batRoleInfo* t = rec(target)) {
            t->att[batAtt::baseCouhen] = 0;
            t->touch();
        }
    } else if (kind == 18) {
        for (int id : living([](int id) { return id > 100; })) cleanRoleBuf(id, 0, false);
    } else if (kind == 26) {
        skillIDContorlEnemy26(caster, target, value, batAtt::dps);
    }
}

void batSkillEnginePK::skillIDContorl95000804(int unit, int other, double aura) { h95000804(unit, other, aura, {}); }

// ---------------------------------------------------------------- pet skills (live fight)

// What the pet skills (batPetSkills) read and do in a PvP fight.
class batSkillEnginePK::PetFight final : public batPetFight {
  public:
    explicit PetFight(batSkillEnginePK& e) : e_(e) {}
    const batRoleInfo* rec(int unit) override { return ::rec(unit); }
    // Live fight only, and only the player's pets: the opponent's are not in the player's
    // pet store.
    bool petActs(int unit) override { return !e_.sim_ && batPk::side(unit) == batPk::playerSide; }
    void slots(const batRoleInfo*, int64_t petId, SlotIds& ids, SlotRows& rows) override {
        ids = batRules::petSlotIds(petId);
        for (size_t i = 0; i < ids.size(); ++i) rows[i] = ids[i] > 0 ? cfg().petSkill(ids[i]) : nullptr;
    }
    void giveBuf(int target, int buf, std::optional<int> source) override {
        // Sent with no value and no count, so toBojBuf fills in its defaults and the target's
        // resistance applies as for any other buff.
        e_.toBojBuf(target, buf, std::nullopt, std::nullopt, source);
    }
    void caption(int unit, const std::string& text) override { e_.caption(unit, text); }
    void setStatus(int unit, int key, double value, int count, int64_t source) override {
        e_.toBojStatusBuf(unit, key, value, count, source);
    }
    void addStatus(int unit, int key, double value, int count, int64_t source) override {
        e_.addToBojStatusBuf(unit, key, value, count, source);
    }
    void heal(int healer, int target, double amount) override { e_.skillZiliaoRole(healer, target, amount); }
    // After the screen's pet animation, on a target with a record, without a counter-attack.
    void strike(int pet, int other) override {
        batWndBridge* w = e_.screen();
        if (!w || !w->screenExists() || !::rec(other)) return;
        // The strike happens later, in the animation's callback. It captures the controller and
        // the two ids because this PetFight lives on the caller's stack and is gone by then.
        batContorlPK* ctl = &e_.c();
        w->getItemAnimaAttackTo(pet, other, [ctl, pet, other] {
            ctl->drive([ctl, pet, other] { ctl->playerAttack(pet, other, std::nullopt, true); });
        });
    }
    // The way a pet's refusal gets back to toBojBuf, which tests the flag right after petHero
    // returns.
    void refuse() override { e_.petRefused_ = true; }

  private:
    batSkillEnginePK& e_;
};

std::optional<int64_t> batSkillEnginePK::havePetSkill(int64_t petId, int kind) {
    PetFight f(*this);
    return batPetSkills::find(f, nullptr, petId, kind);
}

bool batSkillEnginePK::showPetSkillFactory(int kind, int pet, int other, double value) {
    PetFight f(*this);
    return batPetSkills::show(f, kind, pet, other, value);
}

void batSkillEnginePK::showPetSkillFactoryByType(int controlType, int pet, int other) {
    PetFight f(*this);
    batPetSkills::showByType(f, controlType, pet, other);
}

void batSkillEnginePK::showPetSkillFactoryHero(int hero, int other) {
    PetFight f(*this);
    batPetSkills::showHero(f, hero, other);
}

void batSkillEnginePK::petHero(int hero, int kind, int other, Amount amount) {
    PetFight f(*this);
    batPetSkills::hero(f, hero, kind, other, amount);
}

// ---------------------------------------------------------------- hero handlers

const std::map<int64_t, batSkillEnginePK::Handler>& batSkillEnginePK::handlers() {
    // Built once from BAT_HERO_HANDLER_IDS. Each id in that list needs a member function named h
    // plus the id, and a handler left out of the list is not reached through runHandler.
    static const std::map<int64_t, Handler> table = {
#define PK_E(id) {id, &batSkillEnginePK::h##id},
        BAT_HERO_HANDLER_IDS(PK_E)
#undef PK_E
    };
    return table;
}

bool batSkillEnginePK::runHandler(int64_t skill, int unit, int other, double x, Amount amount) {
    // Hero 15's three handlers belong to the simulation alone.
    if (!sim_ && skill >= 95001502 && skill <= 95001504) return false;
    const auto& table = handlers();
    auto it = table.find(skill);
    // A skill without a handler is a normal case: its strike, heal and buff come from the row.
    if (it == table.end()) return false;
    (this->*(it->second))(unit, other, x, amount);
    return true;
}

void batSkillEnginePK::stack(int unit, int key, double x, int64_t skill) {
    const auto [v, n] = getStatusBufByID(unit, key, skill);
    // nextStack turns the present value and count into the count to write next, and an empty
    // answer leaves the stack as it is.
    if (const auto next = batRules::nextStack(v, n)) addToBojStatusBuf(unit, key, x, *next, skill);
}

// Hero 1.
void batSkillEnginePK::h95000101(int unit, int, double, Amount amount) {
    const batRoleInfo* r = rec(unit);
    if (!r || !amount) return;
    // An amount of 200 with a ratio of 2 adds 200 * 2 * 5 = 2000 threat. Without an amount nothing
    // is added.
    c().playerAddChouhen(unit, 0, *amount * r->att[batAtt::CouhenRaionA] * 5);
}
void batSkillEnginePK::h95000102(int unit, int, double x, Amount) {
    const batRoleInfo* r = rec(unit);
    if (!r) return;
    // The simulation keeps the threshold at one half.
    const double t = sim_ ? 0.5 : 0.5 + talent(90000001, unit) / 100;
    // The bonus is written only when the health share crosses the threshold: on with count -1, off
    // with count 0. A share exactly at the threshold counts as low. A talent of 10 moves the live
    // threshold to 0.6.
    const bool active = getStatusBufByID(unit, batAtt::zhiliaoAdd, 95000102).second != 0;
    const double f = batRules::hpShare(*r);
    if (f <= t && !active)
        toBojStatusBuf(unit, batAtt::zhiliaoAdd, x, -1, 95000102);
    else if (f > t && active)
        toBojStatusBuf(unit, batAtt::zhiliaoAdd, x, 0, 95000102);
}
void batSkillEnginePK::h95000103(int, int, double, Amount) {
    // Its row does the work.
}
void batSkillEnginePK::h95000104(int unit, int, double x, Amount) {
    const batRoleInfo* r = rec(unit);
    // At 30 per cent health or less the unit pays nothing and gets nothing.
    if (!r || batRules::hpShare(*r) <= 0.3) return;
    // At 1000 health the cost is 50, and x = 200 turns it into 100 attack. The cost is worked out
    // before the hit, since the hit lowers the health it is based on.
    const double cost = std::floor(r->curHp * 0.05);
    c().hurtContorl(unit, cost, batStatusTypes::none, unit);
    toBojStatusBuf(unit, batAtt::dps, std::floor(cost * x / 100), 1, 95000104, true);
    effect(unit, unit, rowEffect(95000104));
}
// Hero 2.
void batSkillEnginePK::h95000202(int unit, int, double x, Amount) {
    addToBojStatusBuf(unit, 10004, x, -1, 95000202, true);
}
// Hero 3.
void batSkillEnginePK::h95000301(int unit, int other, double x, Amount) {
    const batRoleInfo* r = rec(unit);
    if (!r) return;
    int patient = unit;
    // At full health the talent draw may send the heal to the other unit instead of the healer.
    if (!sim_ && r->curHp >= r->att[batAtt::hp]) {
        const double t = talent(90000003, unit);
        if (t > 0 && static_cast<double>(pf::random(1, 100, "skillIDContorl95000301")) <= t) patient = other;
    }
    skillIDContorlEnemy26(unit, patient, x, 3);
}
void batSkillEnginePK::cleanseOrGive(int unit, int64_t skill, int chosen, const std::vector<int>& found,
                                     const std::vector<int>& cands, int lo, int hi) {
    const int64_t eff = rowEffect(skill);
    // Unit ids start at 1, so 0 means that no candidate had anything to remove. In that case a
    // random candidate gets a random buff from lo to hi, with the buff drawn before the unit.
    if (chosen) {
        for (int b : found) {
            cleanRoleBuf(chosen, b, false);
            effect(unit, chosen, eff);
        }
        return;
    }
    if (cands.empty()) return;
    const int b = static_cast<int>(pf::random(lo, hi, "cleanseOrGive.id"));
    const int k = cands[static_cast<size_t>(pf::random(1, static_cast<int64_t>(cands.size()), "cleanseOrGive.pick") - 1)];
    toBojBuf(k, b);
    effect(unit, k, eff);
}
void batSkillEnginePK::h95000302(int unit, int, double, Amount) {
    // The simulation's candidates are every living unit of the player's side, pets included.
    const std::vector<int> cands =
        sim_ ? living([](int id) { return id <= 100; }) : sideHeroes(unit, true, 0);
    const bool ownerHeld = holdsAny(unit, batBuf::stun) || holdsAny(unit, batBuf::freeze);
    int chosen = 0;
    std::vector<int> found;
    for (int id : cands) {
        const auto f = getbufNums(id, 1, 2);
        if (f.empty()) continue;
        // More removable buffs win, and a tie keeps the earlier unit. getbufNums is asked for 2 at
        // most, so a unit with two cannot be beaten.
        if (f.size() > found.size()) {
            chosen = id;
            // A stunned or frozen owner takes the first unit that does not beat the present choice
            // and stops there. With counts 1, 2, 1 a free owner ends on the second unit and a held
            // one on the third.
            found = f;
        } else if (ownerHeld) {
            chosen = id;
            found = f;
            break;
        }
    }
    cleanseOrGive(unit, 95000302, chosen, found, cands, 2003, 2009);
}
void batSkillEnginePK::h95000303(int unit, int, double, Amount) {
    const std::vector<int> cands =
        sim_ ? living([](int id) { return id > 100; }) : sideHeroes(unit, false, 0);
    int chosen = 0;
    std::vector<int> found;
    // No comparison here: each unit with a match replaces the one before, so the last in the list
    // is cleansed.
    for (int id : cands)
        if (auto f = getbufNums(id, 2, 2); !f.empty()) {
            chosen = id;
            found = std::move(f);
        }
    cleanseOrGive(unit, 95000303, chosen, found, cands, 1001, 1012);
}
void batSkillEnginePK::h95000304(int unit, int, double aura, Amount) {
    // Serves both as a skill handler and as the aura step of toBojBuf. The aura value becomes the
    // value of the buff, and the unit is its own source.
    const batRoleSkillRow* row = cfg().roleSkill(95000304);
    if (!row) return;
    if (static_cast<double>(pf::random(1, 100, "skillIDContorl95000304")) > row->rationBuf) return;
    toBojBuf(unit, static_cast<int>(row->rationBufID), aura, std::nullopt, unit);
}
// Hero 4.
void batSkillEnginePK::h95000401(int, int other, double, Amount) {
    const int64_t r = pf::random(0, 100, "skillIDContorl95000401");
    // Draws 0 to 19 give two debuffs, 20 to 59 one, and 60 to 100 none.
    const int n = r < 20 ? 2 : (r < 60 ? 1 : 0);
    for (int i = 0; i < n; ++i) toBojBuf(other, static_cast<int>(pf::random(1001, 1012, "skillIDContorl95000401.debuf")));
}
void batSkillEnginePK::h95000402(int unit, int other, double x, Amount) {
    const double n = static_cast<double>(getbufNums(other, 0, 0).size());
    // Three buffs on the other unit at x = 5 give 15. With none, nothing is written, so an earlier
    // bonus is not overwritten with 0.
    if (n * x > 0) toBojStatusBuf(unit, 10004, n * x, 1, 95000402);
}
void batSkillEnginePK::h95000403(int unit, int, double x, Amount) {
    // Counts over all living units of the owner's side, its pets included. The product is divided
    // by 100 here, unlike in h95000402.
    double n = 0;
    for (int id : living([unit](int id) { return sameSide(id, unit); }))
        n += static_cast<double>(getbufNums(id, 1, 0).size());
    if (n * x / 100 > 0) toBojStatusBuf(unit, 10004, n * x / 100, 1, 95000403);
}
void batSkillEnginePK::h95000404(int, int other, double x, Amount) {
    // The simulation makes a single pass.
    const int passes = sim_ ? 1 : std::max(1, static_cast<int>(std::ceil(x / 100)));
    for (int i = 0; i < passes; ++i) {
        // Each pass draws its own number of debuffs, 1 to 3. In the live fight x = 250 makes three
        // passes, and x up to 100 makes one.
        const int64_t k = pf::random(1, 3, "skillIDContorl95000404.k");
        for (int64_t j = 0; j < k; ++j)
            toBojBuf(other, static_cast<int>(pf::random(1001, 1012, "skillIDContorl95000404.debuf")));
    }
}
// Hero 5.
void batSkillEnginePK::h95000501(int unit, int other, double, Amount amount) {
    if (!amount) return;
    const double b = getStatusBufByID(other, batAtt::zhiliaoAdd).first;
    // A fifth of the amount, so 1000 heals 200 when there is no healing bonus; the result is
    // rounded up.
    c().zhiliaoContorl(unit, std::ceil(*amount * 0.2 * (1 + b / 100)), unit);
}
void batSkillEnginePK::h95000502(int unit, int, double x, Amount) {
    // The head of the owner's own side by threat takes the dodge, any other unit the critical.
    const auto order = sideHeroes(unit, true, 1);
    if (!order.empty() && order.front() == unit)
        toBojStatusBuf(unit, batAtt::duoshan, x, 1, 95000502);
    else
        toBojStatusBuf(unit, batAtt::huixin, x, 1, 95000502);
}
// Hero 6.
void batSkillEnginePK::h95000602(int unit, int other, double x, Amount) {
    const int round = c().batTrun.value_or(0);
    const batRoleInfo* o = other ? rec(other) : nullptr;
    batRoleInfo* r = rec(unit);
    if (!o || !r || o->trunCout != round) return;
    // trunCout equal to the round means that a unit has acted. Setting it one back makes this unit
    // count as not having acted, and that happens only if the other unit has acted this round.
    r->trunCout = round - 1;
    toBojStatusBuf(unit, 10004, x, 1, 95000602);
    caption(unit, rowName(95000602));
}
void batSkillEnginePK::h95000603(int unit, int, double x, Amount) {
    batRoleInfo* r = rec(unit);
    if (!r) return;
    // After a success the next call only clears the mark, so the skill cannot succeed on two calls
    // in a row.
    if (r->skill95000603) {
        r->skill95000603 = 0;
        return;
    }
    if (pf::random(0, 100, "skillIDContorl95000603") > 20) return;
    const int round = c().batTrun.value_or(0);
    // Kept so that the talent branch can undo the mark of having acted.
    const int before = r->trunCout;
    r->skill95000603 = 1;
    r->trunCout = round;
    auto bonuses = [&] {
        for (int key : {10005, 10004, 10008}) toBojStatusBuf(unit, key, x, 1, 95000603);
    };
    if (!sim_) {
        const double t = talent(90000006, unit);
        if (t > 0 && static_cast<double>(pf::random(0, 100, "skillIDContorl95000603.talent")) < t) {
            // The artifact keeps the action: it is taken normally, with the statuses.
            if ((r = rec(unit))) r->trunCout = before;
            bonuses();
            return;
        }
    }
    // The action is closed first and the bonuses are written after it, so they are not yet on the
    // unit while gameContorlOneEnd runs.
    c().gameContorlOneEnd(unit);
    caption(unit, rowName(95000603));
    bonuses();
}
void batSkillEnginePK::h95000604(int unit, int, double x, Amount) {
    const int round = c().batTrun.value_or(0);
    if (sim_ && unit >= 100) return;
    // The simulation's candidates come from both sides.
    const std::vector<int> cands = living([&](int id) {
        const batRoleInfo* r = rec(id);
        return id != unit && r->trunCout == round && (sim_ || sameSide(id, unit));
    });
    if (cands.empty()) return;
    const int h = cands[static_cast<size_t>(pf::random(1, static_cast<int64_t>(cands.size()), "skillIDContorl95000604") - 1)];
    // The bonus is in place before huanxingContorl is called on the chosen unit.
    toBojStatusBuf(h, 10004, x, 1, 95000604);
    c().huanxingContorl(h);
    effect(unit, h, rowEffect(95000604));
}
// Hero 7.
void batSkillEnginePK::h95000701(int, int, double, Amount) {
    // The cast gives the one-target critical bonus.
}
void batSkillEnginePK::h95000702(int unit, int, double x, Amount) {
    toBojStatusBuf(unit, batAtt::reAttck, 100, 1, 95000702);
    toBojStatusBuf(unit, 10004, x, 1, 95000702);
    skillIDContorlRationBufByID(unit, 95000702);
}
void batSkillEnginePK::h95000704(int, int other, double, Amount) {
    // Armour break is the fallback for a target with nothing to strip. The 2 is the buff's value;
    // its count comes from the row.
    if (!cleanRoleBuf(other, 0, true)) toBojBuf(other, batBuf::armourBreak, 2);
}
// Hero 8.
void batSkillEnginePK::h95000804(int unit, int other, double x, Amount) {
    const batRoleSkillRow* row = cfg().roleSkill(95000804);
    if (!row) return;
    if (static_cast<double>(pf::random(1, 100, "skillIDContorl95000804")) > row->rationBuf) return;
    toBojBuf(other, static_cast<int>(row->rationBufID), 1, 2);
    skillIDContorlHurt(unit, unit, x);
}
// Hero 9.
void batSkillEnginePK::h95000901(int unit, int other, double x, Amount amount) { h95000101(unit, other, x, amount); }
void batSkillEnginePK::h95000902(int unit, int, double x, Amount) {
    const batRoleInfo* r = rec(unit);
    if (!r) return;
    const double s = batRules::lostSteps(*r);
    // The steps of lost health serve twice, as the factor and as the count: three steps at x = 10
    // give 30 with a count of 3.
    toBojStatusBuf(unit, 10004, s * x, static_cast<int>(s), 95000902);
}
void batSkillEnginePK::h95000903(int unit, int, double x, Amount) {
    batRoleInfo* r = rec(unit);
    if (!r) return;
    double th = 0;
    // stage points into the unit's record, so it is marked before toBojBuf may change the store.
    // Marking it first also keeps triggers fired by the new buffs from using the same stage twice.
    int* stage = batRules::invincibleStage(*r, th);
    if (!stage || getBufByID(unit, {1019})) return;
    if (batRules::hpShare(*r) >= th) return;
    *stage = 1;
    toBojBuf(unit, batBuf::invincible);
    toBojStatusBuf(unit, 10004, x, 2, 95000903);
}
std::optional<double> batSkillEnginePK::skillIDContorl95000903DD(int unit, double hpAfter) {
    // The simulation has only the trigger handler.
    if (sim_) return std::nullopt;
    batRoleInfo* r = rec(unit);
    // Called from mathPlayerHurt with the health the blow would leave, before it is written. Pets
    // and other heroes leave at once, ahead of the ownership test.
    if (!r || batPk::isPet(unit) || r->cfgID() != 90000009) return std::nullopt;
    double th = 0;
    if (!batRules::invincibleStage(*r, th) || getBufByID(unit, {1019})) return std::nullopt;
    if (!isHSkill(unit, 95000903)) return std::nullopt;
    const double x = mathSkillValue(unit, 95000903, 3);
    r = rec(unit);
    int* stage = r ? batRules::invincibleStage(*r, th) : nullptr;
    const double m = r ? r->att[batAtt::hp] : 0;
    if (!stage || m <= 0 || hpAfter / m >= th) return std::nullopt;
    *stage = 1;
    toBojBuf(unit, batBuf::invincible);
    toBojStatusBuf(unit, 10004, x, 2, 95000903);
    const double v = talent(90000009, unit);
    // With a maximum of 10,000, a threshold of 0.3 and a talent of 5, the health becomes 10,000 *
    // 0.35 = 3500, and mathPlayerHurt writes that in place of its own result.
    return m * (th + (v > 0 ? v / 100 : 0));
}
void batSkillEnginePK::h95000904(int unit, int other, double x, Amount) {
    // The live fight counts heroes of the owner's side and no pets. The simulation takes any id
    // from 1 to 100.
    const bool counts = sim_ ? other > 0 && other <= 100 : batPk::isHero(other) && sameSide(other, unit);
    if (counts) addToBojStatusBuf(unit, 10004, x, -1, 95000904);
}
// Hero 10.
void batSkillEnginePK::h95001002(int unit, int, double x, Amount) { stack(unit, 10004, x, 95001002); }
void batSkillEnginePK::h95001003(int unit, int, double x, Amount) {
    toBojStatusBuf(unit, 10004, x, 1, 95001003);
    // One round back, so the unit counts as not having acted in the present round.
    if (batRoleInfo* r = rec(unit)) r->trunCout = c().batTrun.value_or(0) - 1;
    caption(unit, rowName(95001003));
}
void batSkillEnginePK::h95001004(int unit, int, double x, Amount) {
    addToBojStatusBuf(unit, batAtt::huixin, x, -1, 95001004);
}
// Hero 11.
void batSkillEnginePK::h95001102(int unit, int, double, Amount amount) {
    // A share never passes itself on.
    if (!amount || sharing_) return;
    const std::vector<int> heroes =
        sim_ ? living([](int id) { return id < 100; }) : sideHeroes(unit, true, 0);
    // Leaves before the division below, which needs at least one hero.
    if (heroes.empty()) return;
    // 1000 over three heroes gives 334 each; rounding up can make the sum a little larger than the
    // amount.
    const double each = std::ceil(*amount / static_cast<double>(heroes.size()));
    sharing_ = true;
    for (int h : heroes) {
        skillZiliaoRole(unit, h, each);
        effect(unit, h, 10070);
    }
    sharing_ = false;
}
// Hero 12.
void batSkillEnginePK::h95001201(int unit, int other, double x, Amount amount) { h95000101(unit, other, x, amount); }
void batSkillEnginePK::h95001204(int unit, int, double x, Amount) {
    // The stack count is read from the armour entry.
    const auto [v, n] = getStatusBufByID(unit, batAtt::hujia, 95001204);
    // Armour and dodge are both written with this one count, so the two stacks rise together.
    const auto next = batRules::nextStack(v, n);
    if (!next) return;
    addToBojStatusBuf(unit, batAtt::hujia, x, *next, 95001204);
    addToBojStatusBuf(unit, batAtt::duoshan, x, *next, 95001204);
}
// Hero 13.
void batSkillEnginePK::h95001302(int unit, int other, double x, Amount) {
    const int round = c().batTrun.value_or(0);
    const int64_t r = pf::random(1, 100, "skillIDContorl95001302");
    batRoleInfo* o = other ? rec(other) : nullptr;
    // Passes on draws 1 to 19, and only for a unit that has not acted this round. Otherwise a
    // second draw gives the owner its bonus in 49 of 100 cases.
    if (r < 20 && o && o->trunCout != round) {
        // The other unit's action ends where it stands; the fight does not move on from here.
        o->trunCout = round;
        c().gameContorlOneEnd(other, true);
        if (batWndBridge* w = screen()) w->addTbTextMSg(textBatstrType::actionEnd, other, Value(), Value(), -1, "行动结束");
        return;
    }
    if (pf::random(1, 100, "skillIDContorl95001302.bonus") < 50) toBojStatusBuf(unit, 10004, x, 1, 95001302);
}
void batSkillEnginePK::h95001303(int unit, int, double x, Amount) {
    toBojStatusBuf(unit, batAtt::reAttck, 100, 1, 95001303);
    // Taken from attribute 2 and rounded up: 300 at x = 50 adds 150 attack.
    toBojStatusBuf(unit, batAtt::dps, std::ceil(fin(unit, 2) * x / 100), 1, 95001303);
}
// Hero 14.
void batSkillEnginePK::h95001402(int unit, int other, double x, Amount) {
    const batRoleInfo* o = rec(other);
    if (!o) return;
    // Grows with the health the other unit has lost: four steps at x = 5 give 20.
    toBojStatusBuf(unit, 10004, batRules::lostSteps(*o) * x, 1, 95001402);
}
void batSkillEnginePK::h95001403(int unit, int other, double x, Amount) {
    const batRoleInfo* o = rec(other);
    // Works only against a unit at 30 per cent of its maximum health or less, the exact mark
    // included.
    if (!o || o->curHp > 0.3 * o->att[batAtt::hp]) return;
    toBojStatusBuf(unit, batAtt::huixin, x, 1, 95001403);
    if (pf::random(1, 100, "skillIDContorl95001403") <= 30) toBojStatusBuf(unit, 10004, 1000, 1, 95001403);
}
void batSkillEnginePK::h95001404(int unit, int, double x, Amount amount) {
    toBojStatusBuf(unit, batAtt::reAttck, 100, 1, 95001404);
    toBojStatusBuf(unit, 10004, x, 1, 95001404);
    // The amount is a buff id here, the one trigger 3 passes on from toBojBuf. The draw comes
    // before the amount is tested, so it is taken without one too.
    if (pf::random(1, 100, "skillIDContorl95001404") <= 20 && amount) cleanRoleBuf(unit, static_cast<int>(*amount), false);
}
// Hero 15 (the simulation's).
void batSkillEnginePK::h95001502(int unit, int other, double x, Amount) {
    // Answers units of the other side only; an other of 0 passes the test.
    if (other && ((other < 100 && unit < 100) || (other > 100 && unit > 100))) return;
    // The counter-cast's own hits never call for another one.
    if (!recasting_) {
        recasting_ = true;
        skillFactoryOn(95001501, unit, nullptr);
        recasting_ = false;
    }
    stack(unit, 10004, x, 95001502);
}
void batSkillEnginePK::h95001503(int unit, int, double x, Amount) {
    batRoleInfo* r = rec(unit);
    // Limited to unit ids below 10 and to one use, because the mark stays on the owner's record
    // once somebody was brought back.
    if (!r || unit >= 10 || r->fuhuo95001503) return;
    int found = 0;
    for (int id : storeIds())
        if (const batRoleInfo* d = rec(id); id < 10 && d->dead()) {
            found = id;
            break;
        }
    if (!found) return;
    r->fuhuo95001503 = 1;
    // An attack of 500 at x = 40 passes 200 to FuhuoContorl. The mark is set before this call, so
    // triggers fired within it cannot use the skill again.
    c().FuhuoContorl(found, fin(unit, batAtt::dps) * x / 100);
}
void batSkillEnginePK::h95001504(int unit, int, double x, Amount) { skillIDContorlEnemy26(unit, unit, x, 3); }
