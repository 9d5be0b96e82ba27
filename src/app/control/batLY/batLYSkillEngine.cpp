// Buffs and attribute buffs, the trigger dispatch, the active cast and the generic effects
// of the trial skill engine (the hero, domain and pet handlers are in batLYSkillHandlers.cpp).
#include "app/control/batLY/batLYSkillEngine.h"

#include <algorithm>
#include <cmath>

#include "app/control/bat/batCfg.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "platform/engine/Random.h"

namespace {
// Falls back to one shared empty table while g_batCfg is null, so callers can look rows up without
// testing the pointer first.
const batCfg& cfg() {
    static const batCfg empty;
    return g_batCfg ? *g_batCfg : empty;
}
// Only the last digit of the unit id is passed on, so unit 12 asks with 2. Without g_fubenMsg the
// answer is false.
bool towerBuff(int64_t id, int unit) { return g_fubenMsg && g_fubenMsg->isOpenXMTa(id, unit % 10); }
}  // namespace

double batLYRules::lostSteps(double maxHp, double curHp) {
    if (maxHp <= 0) return 0;
    return std::ceil((maxHp - curHp) / (maxHp * 0.1));
}

// Starts from the default rules and overrides the listed ones, so a rule added to the struct keeps
// its default here until it is set too.
batLYSkillRules batLYSkillRules::idle() {
    batLYSkillRules r;
    r.domainSkills = false;
    r.idleUnits = true;
    r.resistWithStatus = true;
    r.immunityBySkill = true;
    r.shieldAuraAnyReceiver = true;
    r.buffActionsOnPets = true;
    r.threatRanking = false;
    r.towerBuffs = false;
    r.attributesFromRecord = true;
    r.talentsByBattleId = true;
    r.castTalents = {90000002, 90000004, 90000005};
    r.singleFreezeChance = 30;
    r.ownerSides = true;
    r.shareNeedsTen = false;
    r.guardArmour = false;
    r.furyAbove = 0.3;
    r.turnSkills = false;
    r.stepsLast = true;
    r.skipTurnBranch = false;
    r.handlers1502to1504 = false;
    r.attHurtGivesDealt = false;
    return r;
}

// Under the idle rules these two id ranges hold no skills: every lookup, dispatch and cast below
// asks here first and gives up for them.
bool batLYSkillEngine::silent(int unit) const {
    return rules_.idleUnits && ((unit >= 11 && unit <= 99) || (unit >= 111 && unit <= 119));
}

// The same talent is looked up by unit id or by hero id, depending on the rules; the id that is
// not chosen is ignored, so callers may pass 0 for an unknown hero.
double batLYSkillEngine::talent(int64_t art, int unit, int64_t hero) const {
    return batHeroPets().mathTbTfValue(art, 2, rules_.talentsByBattleId ? unit : hero);
}

// Empty when the unit has no record. Otherwise the value is the record's final attribute or the
// one listed for its config id, as the rules choose.
std::optional<double> batLYSkillEngine::attOf(int unit, int att) {
    const batRoleInfo* r = f_.rec(unit);
    if (!r) return std::nullopt;
    if (rules_.attributesFromRecord) return f_.fin(unit, att);
    return batHeroPets().getAttValue(r->cfgID(), att);
}

// Clears what one fight must not hand to the next. The per-unit trigger cache may stay, because
// triggersOf compares config id and table generation before it reuses an entry.
void batLYSkillEngine::resetFight() {
    haveOpen = false;
    curSkillMsg = {};
    staut1003 = false;
    deadCount.clear();
    shareHit_ = false;
}

// ---------------------------------------------------------------- buffs

void batLYSkillEngine::toBojBuf(std::optional<int> target, int buf, Amount value, std::optional<int> count,
                                std::optional<int> source) {
    // These two ids are instant actions, not buffs: they run at once, are not stored, and skip
    // resistance and immunity.
    if (buf == 2001 || buf == 2002) {
        if (target) openBufContorl(*target, buf);
        return;
    }
    if (!target) return;
    const int R = *target;
    batRoleInfo* r = f_.rec(R);
    if (!r) return;
    // A unit under 1009 refuses to have a held buff renewed, 1009 itself included, but can still
    // receive a buff it does not hold.
    const bool isNew = r->buf(buf) == nullptr;
    if (!isNew && r->buf(1009)) return;
    const batRoleSkillRow* row = cfg().roleSkill(buf);
    if (row && row->bDikang == 1) {
        // Trigger 9 goes out before resistance is read, so whatever its handlers change already
        // counts in this roll.
        showSkillFactory2(9, R);
        const int64_t n = pf::random(1, 10000, "toBojBuf.dikang");
        // Resistance is a percentage rolled in hundredths: a value of 25 resists when the number
        // is 2500 or less.
        if (static_cast<double>(n) <= 100 * f_.fin(R, batAtt::dikang, !rules_.resistWithStatus)) {
            toBojBufDikang(R, buf);
            return;
        }
        // After a failed resistance roll, immunity is a second chance to refuse the buff. One rule
        // set asks for two hero skills, the other asks the enemy-side handler and marks the text
        // differently.
        if (rules_.immunityBySkill) {
            if (isHSkill(R, 19) || isHSkill(R, 95002002)) {
                toBojBufDikang(R, buf);
                return;
            }
        } else if (skillFactoryEnemyBe(4, R)) {
            toBojBufDikang(R, buf, "免疫");
            return;
        }
        showPetSkillFactoryHero(R, 26);
    }
    // A positive aura -304 triggers the shield handler on the receiver. It is limited to ids below
    // 2000, and to units below 10 unless the rules open it to all receivers.
    const double aura = f_.aura(-304).value_or(0);
    if (aura > 0 && (R < 10 || rules_.shieldAuraAnyReceiver) && buf < 2000)
        shieldStep_.run([&] { skillIDContorl95000304(R, R, aura); });
    // The handlers above can act on the fight, so the record is looked up again before it is
    // written.
    r = f_.rec(R);
    if (!r) return;
    // A missing value becomes 1 and a missing count comes from the row. Without a row the count is
    // 0, which getBufByID and openBufContorl treat as not held.
    batBufEntry e{buf, value.value_or(1), count ? *count : static_cast<int>(row ? row->maxCount : 0),
                  source.value_or(0)};
    r->touch();
    // A held buff is overwritten, not stacked, which keeps the one-entry-per-id rule that
    // roleBufTime relies on.
    if (batBufEntry* old = r->buf(buf))
        *old = e;
    else
        r->bufMsg.push_back(e);
    if (source && buf < 2000) skillFactoryEnemyBe(24, R, *source, buf);
    // Only a first application is announced and redrawn; a renewal changes value and count without
    // either.
    if (isNew) {
        f_.status(R, batStatusTypes::Buf, buf, 0, {});
        f_.bufList(R);
    }
    // Losing control of the unit also ends certain attribute buffs. The talent roll decides
    // whether key 7 from 95001204 survives.
    if (buf == batBuf::stun || buf == batBuf::confuse || buf == batBuf::freeze) {
        cleanRoleStatusBuf(R, 10004, 95001002);
        const batRoleInfo* cur = f_.rec(R);
        const double v = talent(90000012, R, cur ? cur->cfgID() : 0);
        bool keep = false;
        if (v > 0) keep = static_cast<double>(pf::random(0, 100, "toBojBuf.talent90000012")) < v;
        if (!keep) {
            cleanRoleStatusBuf(R, 7, 95001204);
            cleanRoleStatusBuf(R, 10004, 95001002);
        }
        if (buf == batBuf::stun) f_.anima(R, animaTypeText::yunxuan);
        if (buf == batBuf::freeze) f_.anima(R, animaTypeText::Bing);
    } else if (buf == 1014 && row) {
        f_.effect(R, R, row->effctSkill);
    }
    // Trigger 3 comes last, when the buff is already stored, and runs for renewals too. The buff
    // id travels in the amount argument.
    showSkillFactory2(3, R, source, static_cast<double>(buf));
}

// Shows only the refusal text; the caller returns right after, so nothing is stored. An unknown
// buff gives empty brackets.
void batLYSkillEngine::toBojBufDikang(int unit, int buf, const std::string& suffix) {
    const batRoleSkillRow* row = cfg().roleSkill(buf);
    f_.piaozi(unit, "【" + (row ? row->name : std::string()) + "】" + suffix, 5);
}

// The step is added, so a countdown passes -1. It has to land exactly on 0 to expire an entry,
// since a negative count means the buff has no time limit.
void batLYSkillEngine::roleBufTime(int unit, int step) {
    batRoleInfo* r = f_.rec(unit);
    if (!r) return;
    r->touch();
    // Each buff entry in turn (a unit holds one entry of an id); an expired curse hits at
    // once, before the entries after it and before the attribute buffs count down. The hit
    // may change the list, so the next entry is found afresh by the ids already counted.
    std::vector<int> done;
    for (;;) {
        // The record is fetched on each round because the damage dealt further down may have
        // changed the fight.
        if (!(r = f_.rec(unit))) return;
        const auto it = std::find_if(r->bufMsg.begin(), r->bufMsg.end(), [&](const batBufEntry& b) {
            return std::find(done.begin(), done.end(), b.id) == done.end();
        });
        if (it == r->bufMsg.end()) break;
        done.push_back(it->id);
        // With a step of -1, a count of 2 becomes 1 and stays, and a count of 1 becomes 0 and is
        // removed. A count of -1 is skipped and lasts.
        if (it->count > 0) it->count += step;
        if (it->count != 0) continue;
        // The id is copied before the erase, which invalidates the iterator.
        const int id = it->id;
        r->bufMsg.erase(it);
        r->touch();
        // The curse costs 8% of current health, rounded down: 1250 left loses 100. Its entry is
        // already gone, so handlers reached through the hit no longer see the unit as cursed. Pets
        // just lose the entry.
        if (id == 1009 && !batIsPet(unit)) {
            f_.hurt(unit, std::floor(r->curHp * 0.08), batStatusTypes::com, unit);
            skillEffect(unit, 1009);
        }
    }
    // Attribute buffs count down after the normal ones. Their list is redrawn only when at least
    // one of them had a running count.
    const bool counted = roleStatusBufTime(unit, step);
    f_.bufList(unit);
    if (counted) f_.statusList(unit);
}

void batLYSkillEngine::skillEffect(int unit, int64_t skill) {
    if (const batRoleSkillRow* row = cfg().roleSkill(skill))
        if (row->effctSkill > 0) f_.effect(unit, unit, row->effctSkill);
}

// Carries out what a buff does when it acts. Apart from the two instant ids, the unit must really
// hold the buff with a non-zero count.
void batLYSkillEngine::openBufContorl(int unit, int buf) {
    batRoleInfo* r = f_.rec(unit);
    if (!r || (batIsPet(unit) && !rules_.buffActionsOnPets)) return;
    if (buf != 2001 && buf != 2002) {
        const batBufEntry* b = r->buf(buf);
        if (!b || b->count == 0) return;
    }
    switch (buf) {
    case 2001:
    case 2002: {
        // Swaps base threat with the hero at one end of the ordered list, the last for 2001 and
        // the first for 2002. With 50 against 120, the unit ends on 120 and the other on 50.
        // Nothing happens if the unit is that hero itself.
        std::vector<int> heroes;
        f_.units(true, 1, heroes);
        if (heroes.empty()) return;
        const int o = buf == 2001 ? heroes.back() : heroes.front();
        batRoleInfo* other = f_.rec(o);
        if (o == unit || !other) return;
        const double mine = r->att[batAtt::baseCouhen];
        r->setAtt(batAtt::baseCouhen, other->att[batAtt::baseCouhen]);
        other->setAtt(batAtt::baseCouhen, mine);
        // The threat tallies are set to the swapped values as well, and this must precede the
        // ranking call so that it can work from them.
        f_.setThreatTally(unit, r->att[batAtt::baseCouhen]);
        f_.setThreatTally(o, other->att[batAtt::baseCouhen]);
        f_.status(unit, batStatusTypes::Buf, buf, 0, {});
        if (rules_.threatRanking) f_.rank(0);
        return;
    }
    case 1002:
    case 1009:
        // Damage is a share of current health, 5% for 1002 and 8% for 1009, rounded down, so it
        // shrinks as the unit weakens: 1990 left loses 99 to 1002.
        f_.hurt(unit, std::floor(r->curHp * (buf == 1002 ? 0.05 : 0.08)), batStatusTypes::com, unit);
        skillEffect(unit, buf);
        return;
    case 2003:
        // The heal is 5% of the stored health attribute, not of current health, so it stays the
        // same however wounded the unit is.
        f_.heal(unit, std::floor(r->att[batAtt::hp] * 0.05), unit, batStatusTypes::com);
        skillEffect(unit, buf);
        return;
    default:
        return;
    }
}

// Works in two ways. A positive id removes that buff and reports success with 1 even if it was not
// held; an id of 0 or less removes a whole class and reports how many entries went.
std::pair<bool, int> batLYSkillEngine::cleanRoleBuf(int unit, int buf, bool positive) {
    batRoleInfo* r = f_.rec(unit);
    if (!r) return {buf > 0, buf > 0 ? 1 : 0};
    size_t n = 0;
    if (buf > 0) {
        n = std::erase_if(r->bufMsg, [&](const batBufEntry& b) { return b.id == buf; });
    } else {
        // The class form takes only entries with a running count, so buffs without a time limit
        // survive it, while the form by id removes them too.
        n = std::erase_if(r->bufMsg, [&](const batBufEntry& b) {
            return b.count > 0 && (positive ? batLYRules::positive(b.id) : batLYRules::negative(b.id));
        });
    }
    if (n > 0) {
        r->touch();
        f_.bufList(unit);
    }
    if (buf > 0) return {true, 1};
    return {n > 0, static_cast<int>(n)};
}

// Lists ids with a running count: class 0 takes all, 1 the negative, 2 the positive; a limit of 0
// or less means no limit. Sorting precedes the cut, so 1014, 1002 and 1009 with limit 2 and class
// 0 give 1002 and 1009.
std::vector<int> batLYSkillEngine::getbufNums(int unit, int cls, int limit) {
    std::vector<int> out;
    batRoleInfo* r = f_.rec(unit);
    if (!r) return out;
    std::vector<int> ids;
    for (const auto& b : r->bufMsg)
        if (b.count > 0 && (cls == 0 || (cls == 1 && batLYRules::negative(b.id)) ||
                            (cls == 2 && batLYRules::positive(b.id))))
            ids.push_back(b.id);
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        if (limit > 0 && static_cast<int>(out.size()) >= limit) break;
        out.push_back(id);
    }
    return out;
}

// Gives the count of the lowest held id among those asked for, not the longest: with 1009 at 2 and
// 1002 at 3 the answer is 3. Empty means none is held; a negative count is a held buff without
// time limit.
std::optional<int> batLYSkillEngine::getBufByID(int unit, const std::vector<int>& ids) {
    batRoleInfo* r = f_.rec(unit);
    if (!r) return std::nullopt;
    std::vector<const batBufEntry*> held;
    for (const auto& b : r->bufMsg)
        if (b.count != 0 && std::find(ids.begin(), ids.end(), b.id) != ids.end()) held.push_back(&b);
    if (held.empty()) return std::nullopt;
    return (*std::min_element(held.begin(), held.end(), [](auto* a, auto* b) { return a->id < b->id; }))->count;
}

// ---------------------------------------------------------------- attribute buffs

namespace {
// Key and source together identify an entry, so two skills can raise the same attribute side by
// side. The pointer is good only until the list is changed.
batStatusEntry* statusOf(batRoleInfo& r, int key, int64_t source) {
    for (auto& e : r.statusMsg)
        if (e.key == key && e.source == source) return &e;
    return nullptr;
}
// The count used when a caller gives none; 0 for an attribute without a row, which
// getStatusBufByID does not count.
int defaultCount(int key) {
    const batAttRow* a = cfg().att(key);
    return a ? static_cast<int>(a->maxCount) : 0;
}
std::string attName(int key) {
    const batAttRow* a = cfg().att(key);
    return a ? a->name : std::string();
}
}  // namespace

// Sets the entry of this key and source, replacing its old value; use addToBojStatusBuf to
// accumulate.
void batLYSkillEngine::toBojStatusBuf(int unit, int key, double value, std::optional<int> count, int64_t source,
                                      bool show) {
    batRoleInfo* r = f_.rec(unit);
    if (!r) return;
    r->touch();
    // A value of 0 is the way to remove an entry. The announcement and the redraw below still
    // happen.
    if (value == 0) {
        std::erase_if(r->statusMsg, [&](const batStatusEntry& e) { return e.key == key && e.source == source; });
    } else if (batStatusEntry* e = statusOf(*r, key, source)) {
        e->count = count.value_or(defaultCount(key));
        e->value = value;
    } else {
        r->statusMsg.push_back({key, source, count.value_or(defaultCount(key)), value});
    }
    if (show) f_.status(unit, batStatusTypes::statusBuf, key, value, attName(key));
    f_.statusList(unit);
}

// Adds to the value already held from the same source and restarts its count: 10 held plus 5 gives
// 15. Without an entry it is the same as setting one.
void batLYSkillEngine::addToBojStatusBuf(int unit, int key, double value, std::optional<int> count,
                                         int64_t source, bool show) {
    batRoleInfo* r = f_.rec(unit);
    if (!r) return;
    batStatusEntry* e = statusOf(*r, key, source);
    if (!e) {
        toBojStatusBuf(unit, key, value, count, source, show);
        return;
    }
    r->touch();
    e->value += value;
    e->count = count.value_or(defaultCount(key));
    if (show) f_.status(unit, batStatusTypes::statusBuf, key, e->value, attName(key));
    f_.statusList(unit);
}

// Returns whether any entry was counting, which roleBufTime uses to decide on a redraw. Entries
// with a negative count are left alone until something cleans them.
bool batLYSkillEngine::roleStatusBufTime(int unit, int step) {
    batRoleInfo* r = f_.rec(unit);
    if (!r) return false;
    bool counted = false;
    for (auto& e : r->statusMsg)
        if (e.count > 0) {
            e.count += step;
            counted = true;
        }
    if (counted) {
        r->touch();
        std::erase_if(r->statusMsg, [](const batStatusEntry& e) { return e.count == 0; });
    }
    return counted;
}

// Without a source the key is removed for all sources. Keys of 0 or less are ignored.
void batLYSkillEngine::cleanRoleStatusBuf(int unit, int key, std::optional<int64_t> source) {
    batRoleInfo* r = f_.rec(unit);
    if (!r || key <= 0) return;
    r->touch();
    std::erase_if(r->statusMsg,
                  [&](const batStatusEntry& e) { return e.key == key && (!source || e.source == *source); });
}

// With a source the pair is that entry's value and count. Without one it is the sum over all
// sources and the second number is 0, so only a query with a source can tell whether an entry
// exists.
std::pair<double, int> batLYSkillEngine::getStatusBufByID(int unit, int key, std::optional<int64_t> source) {
    batRoleInfo* r = f_.rec(unit);
    if (!r) return {0, 0};
    if (source) {
        const batStatusEntry* e = statusOf(*r, key, *source);
        return e && e->count != 0 ? std::pair<double, int>{e->value, e->count} : std::pair<double, int>{0, 0};
    }
    double sum = 0;
    for (const auto& e : r->statusMsg)
        if (e.key == key && e.count != 0) sum += e.value;
    return {sum, 0};
}

// Heals an amount the caller has already worked out, whereas skillIDContorlZhiliao derives it from
// an attribute.
void batLYSkillEngine::skillZiliaoRole(int healer, int target, double amount) {
    const bool crit = f_.crit(healer, target);
    if (crit) {
        amount = f_.critAmount(amount, healer, target);
        // A critical heal uses up the healer's key 8 buff from 95001004, so it must be removed
        // after the crit was rolled with it.
        cleanRoleStatusBuf(healer, 8, 95001004);
    }
    // Key 26 on the target raises healing by its percentage, summed over sources: 200 with a sum
    // of 25 becomes 250. The result is rounded up.
    amount = std::ceil(amount * (1 + getStatusBufByID(target, 26).first / 100));
    f_.heal(target, amount, healer, crit ? batStatusTypes::HX : batStatusTypes::com);
}

// ---------------------------------------------------------------- ownership and values

int64_t batLYSkillEngine::heroOf(int unit, int trigger) {
    // Trigger 10 may be asked before a unit has a record, so outside the idle rules the hero is
    // read from the line-up, for units 1 to 3 only. Otherwise the record decides, and 0 means no
    // hero.
    if (trigger == 10 && !rules_.idleUnits) return unit >= 1 && unit <= 3 ? f_.lineupHero(unit) : 0;
    const batRoleInfo* r = f_.rec(unit);
    return r ? r->cfgID() : 0;
}

// Answers the slot, 1 to 4, or 0 for an enemy, so test whether there is a value and not whether it
// is non-zero. For a skill with a chance each call rolls anew, so two calls can disagree.
std::optional<int> batLYSkillEngine::isHSkill(int unit, int64_t skill, int trigger, bool build) {
    if (silent(unit)) return std::nullopt;
    const batRoleInfo* r = f_.rec(unit);
    // While the fight is being built a missing record is accepted, because heroOf can take the
    // hero from the line-up.
    if (!r && !build) return std::nullopt;
    if (!rules_.idleUnits) {
        if (batIsEnemy(unit)) {
            if (r && cfg().enemySkillId(r->cfgID()) == skill) return 0;
            return std::nullopt;
        }
        if (batIsPet(unit)) return std::nullopt;
    }
    const int64_t hero = heroOf(unit, trigger);
    const batRoleRow* role = cfg().role(hero);
    if (!role) return std::nullopt;
    for (int p = 1; p <= 4; ++p) {
        // Only the first slot holding the skill is examined; if it fails a condition below, the
        // search does not go on.
        if (role->skill[static_cast<size_t>(p)] != skill) continue;
        const batRoleSkillRow* row = cfg().roleSkill(skill);
        if (!row) return p;
        // A ration of 1 means the skill's own value is the chance, a larger one is the percentage
        // itself. At 35, numbers up to 3500 of 10000 pass.
        if (row->isRation >= 1) {
            const double c = row->isRation == 1 ? mathSkillValue(unit, skill, p, trigger).value_or(0)
                                                : static_cast<double>(row->isRation);
            const int64_t n = pf::random(1, 10000, "isHSkill");
            if (static_cast<double>(n) > 100 * c) return std::nullopt;
        }
        // These skills need a class change: slot 3 must match zuanzhi1 and slot 4 zuanzhi2, and
        // other slots fail. If the hero's two values are 5 and 0, a slot requiring 5 passes and
        // one requiring 6 does not.
        if (row->bDikang == 2) {
            int64_t a = 0, b = 0;
            // The fight's own answer takes precedence; the player's data is read only when the
            // fight has none.
            if (const auto own = f_.classChanges(unit, hero)) {
                a = own->first;
                b = own->second;
            } else if (g_fubenMsg) {
                const Value zz = g_fubenMsg->getfubenTbMsgHeroZZ(hero);
                a = zz.get(Value(1)).asInt(0);
                b = zz.get(Value(2)).asInt(0);
            }
            if (a <= 0 && b <= 0) return std::nullopt;
            const int64_t need = p == 3 ? role->zuanzhi1 : p == 4 ? role->zuanzhi2 : -1;
            if (need <= 0 || (need != a && need != b)) return std::nullopt;
        }
        return p;
    }
    return std::nullopt;
}

// Enemies take the value from their row regardless of slot. For heroes the slot decides: the row
// comes from the role's slot, not from the skill argument, so the two must belong together.
batLYSkillEngine::Amount batLYSkillEngine::mathSkillValue(int unit, int64_t skill, int slot, int trigger) {
    if (!rules_.idleUnits) {
        if (batIsEnemy(unit)) {
            const batEnemySkillRow* row = cfg().enemySkill(skill);
            return row ? row->value : 0;
        }
        if (batIsPet(unit)) return std::nullopt;
    }
    const int64_t hero = heroOf(unit, trigger);
    const batRoleRow* role = cfg().role(hero);
    if (!role || slot < 1 || slot > 4) return 0;
    double lev = 1;
    if (const auto own = f_.skillLevel(unit, hero, slot))
        lev = *own;
    else if (g_heroMsg)
        lev = static_cast<double>(g_heroMsg->getHeroSkilllev(hero, slot).first);
    // The tower buff adds ten levels to slots 3 and 4 for the calculation only.
    if (rules_.towerBuffs && (slot == 3 || slot == 4) && towerBuff(4, unit)) lev += 10;
    const batRoleSkillRow* row = cfg().roleSkill(role->skill[static_cast<size_t>(slot)]);
    if (!row) return 0;
    // Level 1 gives the bare base value. With base 100 and 5 per level, level 3 gives 110, and 160
    // with the ten tower levels.
    return row->baseValue + row->addValue * (lev - 1);
}

// Builds a mask with one bit for each trigger point the unit's skills answer, so that a dispatch
// can skip a unit without reading its rows.
uint32_t batLYSkillEngine::triggersOf(int unit, const batRoleInfo* r) {
    if (!r) return 0;
    constexpr uint32_t kAll = ~uint32_t{0};
    // A point that does not fit into 32 bits sets all of them, so such a unit is looked at in full
    // instead of being skipped by mistake.
    const auto bit = [](int64_t point) { return point >= 0 && point < 32 ? uint32_t{1} << point : kAll; };
    Kinds* k = nullptr;
    const uint64_t generation = cfg().generation();
    if (unit >= 0 && unit < kKindsUnits) {
        if (kinds_.empty()) kinds_.resize(kKindsUnits);
        k = &kinds_[static_cast<size_t>(unit)];
        // An entry is reused only for the same hero and table generation. Generation 0 does not
        // count as a match, so the mask is then worked out again each time.
        if (k->generation == generation && generation != 0 && k->cfgID == r->cfgID()) return k->triggers;
    }
    uint32_t t = 0;
    if (batIsEnemy(unit) && !rules_.idleUnits) {
        const int64_t id = cfg().enemySkillId(r->cfgID());
        if (const batEnemySkillRow* row = id > 0 ? cfg().enemySkill(id) : nullptr) t = bit(row->statuaType);
    } else if (!batIsPet(unit) || rules_.idleUnits) {
        if (const batRoleRow* role = cfg().role(r->cfgID()))
            for (int p = 1; p <= 4; ++p)
                if (const batRoleSkillRow* row = cfg().roleSkill(role->skill[static_cast<size_t>(p)]))
                    t |= bit(row->statuaType);
    }
    if (k) *k = {r->cfgID(), generation, t};
    return t;
}

// A quick test before walking all units: false means no unit has a skill for the point, true only
// that one may. It answers true when either stamp is 0, as a cached mask could not be checked. The
// trigger must be between 0 and 31.
bool batLYSkillEngine::anyAnswers(int trigger) {
    const uint64_t stamp = f_.unitsStamp();
    const uint64_t generation = cfg().generation();
    if (stamp == 0 || generation == 0) return true;
    if (stamp != scanStamp_ || generation != scanGeneration_) {
        // Borrows the list at the current depth without claiming it. That works because nothing in
        // this scan runs a handler, so no nested walk can overwrite it.
        if (walking_ == walks_.size()) walks_.emplace_back();
        std::vector<int>& ids = walks_[walking_];
        f_.unitIdsInto(ids);
        uint32_t t = 0;
        for (int id : ids)
            if (!silent(id)) t |= triggersOf(id, f_.rec(id));
        scanTriggers_ = t;
        scanStamp_ = stamp;
        scanGeneration_ = generation;
    }
    return (scanTriggers_ >> trigger & 1u) != 0;
}

// Collects the skills that answer a point with their values, without rolling any chance; that is
// left to isHSkill. Enemies have one skill and report slot 0.
std::vector<batLYSkillEngine::Candidate> batLYSkillEngine::getSkillNtype(int unit, int trigger) {
    std::vector<Candidate> out;
    if (silent(unit)) return out;
    const batRoleInfo* r = f_.rec(unit);
    // A unit none of whose rows answers the point has nothing to collect.
    if (trigger != 10 && trigger >= 0 && trigger < 32 && !(triggersOf(unit, r) >> trigger & 1u)) return out;
    if (batIsEnemy(unit) && !rules_.idleUnits) {
        if (!r) return out;
        const int64_t id = cfg().enemySkillId(r->cfgID());
        const batEnemySkillRow* row = id > 0 ? cfg().enemySkill(id) : nullptr;
        if (row && row->statuaType == trigger) out.push_back({id, row->value, 0});
        return out;
    }
    if ((batIsPet(unit) && !rules_.idleUnits) || (!r && trigger != 10)) return out;
    const batRoleRow* role = cfg().role(heroOf(unit, trigger));
    if (!role) return out;
    for (int p = 1; p <= 4; ++p) {
        const int64_t id = role->skill[static_cast<size_t>(p)];
        const batRoleSkillRow* row = cfg().roleSkill(id);
        if (row && row->statuaType == trigger) out.push_back({id, mathSkillValue(unit, id, p, trigger).value_or(0), p});
    }
    return out;
}

// ---------------------------------------------------------------- dispatch

std::optional<std::vector<batLYSkillEngine::Fired>> batLYSkillEngine::showSkillFactory2(int trigger, int unit,
                                                                                       std::optional<int> other,
                                                                                       Amount amount, bool build) {
    if (silent(unit)) return std::nullopt;
    // These four points are broadcast: each unit with a matching skill is the owner, and the unit
    // passed in becomes the other party. Nothing is reported back.
    if (trigger == 7 || trigger == 8 || trigger == 9 || trigger == 11) {
        // Every unit of the fight, dead or alive, of both sides.
        if (!anyAnswers(trigger)) return std::nullopt;
        if (walking_ == walks_.size()) walks_.emplace_back();
        // Handlers can dispatch again during this walk, so each depth claims its own list, and the
        // decrement below must match. The reference is held meanwhile, so walks_ must not move its
        // elements when it grows.
        std::vector<int>& ids = walks_[walking_++];
        f_.unitIdsInto(ids);
        for (int id : ids)
            for (const Candidate& c : getSkillNtype(id, trigger))
                if (isHSkill(id, c.skill)) runHandler(c.skill, id, unit, c.value, amount);
        --walking_;
        return std::nullopt;
    }
    // The other points concern only the passed unit. The result names the skills that fired, and
    // is empty rather than a list of none.
    const std::vector<Candidate> cands = getSkillNtype(unit, trigger);
    if (cands.empty()) return std::nullopt;
    std::vector<Fired> fired;
    for (const Candidate& c : cands) {
        if (!isHSkill(unit, c.skill, trigger, build)) continue;
        if (batIsEnemy(unit) && !rules_.idleUnits) {
            const batEnemySkillRow* row = cfg().enemySkill(c.skill);
            if (row && row->piaozi) caption(unit, row->name);
        } else if (const batRoleSkillRow* row = cfg().roleSkill(c.skill); row && row->piaozi) {
            caption(unit, row->name);
        }
        // Trigger 10 only sets auras and runs no handler; trigger 15 prepares its attack bonus
        // first and then runs the handler as well.
        if (trigger == 10) showSkill_10(unit, c.skill, c.value);
        if (trigger == 15) showSkill_15(unit, other, c.skill, c.value, c.slot);
        if (trigger != 10) runHandler(c.skill, unit, other, c.value, amount);
        fired.push_back({c.skill, c.value});
    }
    if (fired.empty()) return std::nullopt;
    return fired;
}

// Publishes the skill's value as an aura under the row's attribute id. 95000802 also sets aura 9
// when its owner has talent 90000008.
void batLYSkillEngine::showSkill_10(int owner, int64_t skill, double value) {
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    if (row && row->attID != 0) f_.setAura(static_cast<int>(row->attID), value);
    if (skill == 95000802) {
        const double v = talent(90000008, owner, heroOf(owner, 10));
        if (v > 0) f_.setAura(9, v);
    }
}

void batLYSkillEngine::showSkill_15(int owner, std::optional<int> target, int64_t skill, double value, int slot) {
    (void)slot;
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    if (!row) return;
    // A count of 0 means this skill has no bonus in place yet, so firing again for further targets
    // does not renew it. The bonus has no time limit: an attribute of 500 at 20% adds 100.
    if (row->attHurtID > 0 && getStatusBufByID(owner, 4, skill).second == 0) {
        const double att = attOf(owner, static_cast<int>(row->attHurtID)).value_or(0);
        toBojStatusBuf(owner, 4, att * value / 100, -1, skill);
    }
    const double rb = row->rationBuf;
    // The buff roll waits for the end of the action, after this call has returned, so everything
    // is captured by value. A positive ration goes to the target, a negative one to the owner.
    f_.atActionEnd([this, owner, target, skill, rb] {
        if (rb > 0 && target)
            skillIDContorlRationBufByID(*target, skill);
        else if (rb < 0)
            skillIDContorlRationBufByID(owner, skill, owner);
    });
}

// Asking already rolls the chance of a skill that has one. No value means the hero cannot cast; an
// empty list means it can but finds no target.
std::optional<std::vector<int>> batLYSkillEngine::canOpenSkill(int64_t skill, int hero) {
    if (rules_.idleUnits ? silent(hero) : !batIsHero(hero)) return std::nullopt;
    if (!isHSkill(hero, skill)) return std::nullopt;
    const batRoleInfo* r = f_.rec(hero);
    if (!r || r->dead()) return std::nullopt;
    std::vector<int> list = mathSkillToObj(skill, hero);
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    // An attack number of -1 stands for up to 10 targets. The list is cut from the end, so its
    // order decides who is hit: with a number of 3, the first three of five remain.
    const int64_t n = row ? (row->attckNum == -1 ? 10 : row->attckNum) : 0;
    if (static_cast<int64_t>(list.size()) > n) list.resize(static_cast<size_t>(std::max<int64_t>(0, n)));
    return list;
}

// Runs one whole cast and returns false only when the caster may not use the skill; a cast without
// targets still returns true. Given targets are taken as they are, without the cut made in
// canOpenSkill.
bool batLYSkillEngine::skillFactory(int64_t skill, int caster, std::optional<std::vector<int>> targets) {
    if (rules_.idleUnits ? silent(caster) : caster > 10) return false;
    const std::optional<int> slot = isHSkill(caster, skill);
    if (!slot) return false;
    double v = mathSkillValue(caster, skill, *slot).value_or(0);
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    const int64_t eff = row ? row->effctSkill : 0;
    // An effect of start type 3 plays once on the caster after the loop instead of once on each
    // target.
    const bool onceAtEnd = eff > 0 && cfg().effectStartType(eff) == 3;
    // Tower buff 13 is asked first, so with both open only the raise applies: 200 becomes 220, and
    // 180 with 14 alone.
    if (rules_.towerBuffs && towerBuff(13, caster))
        v *= 1.1;
    else if (rules_.towerBuffs && towerBuff(14, caster))
        v *= 0.9;
    std::vector<int> list = targets ? *targets : canOpenSkill(skill, caster).value_or(std::vector<int>{});
    // The cast and its struck list are published before the loop, so that handlers running inside
    // it see the full set of targets.
    curSkillMsg = {skill, caster, list};
    f_.struck() = list;
    const int64_t att = row ? row->attHurtID : 0;
    for (int t : list) {
        // Trigger 13 and the cast talents come before the hit, so bonuses they grant already count
        // in it. Each talent rolls separately for each target, and each success fires trigger 15.
        showSkillFactory2(13, caster, t);
        for (int64_t art : rules_.castTalents) {
            const batRoleInfo* c = f_.rec(caster);
            const double tv = talent(art, caster, c ? c->cfgID() : 0);
            if (tv > 0 && static_cast<double>(pf::random(1, 100, "skillFactory.talent")) <= tv)
                showSkillFactory2(15, caster, t);
        }
        if (eff > 0 && !onceAtEnd) f_.effect(caster, t, eff);
        // The sign of the ration chooses the receiver, positive for the target and negative for
        // the caster; its size is the chance.
        if (row && row->rationBuf > 0)
            skillIDContorlRationBufByID(t, skill, caster);
        else if (row && row->rationBuf < 0)
            skillIDContorlRationBufByID(caster, skill, caster);
        if (skill == 95000701 && list.size() == 1) toBojStatusBuf(caster, 10008, 200, 1, 95000701);
        // With 95001103 the number of targets decides: one or two give the caster key 10004, a
        // single one also risks being frozen, and from three on a talent roll opens a 20% freeze
        // chance.
        if (skill == 95001101 && isHSkill(caster, 95001103)) {
            if (list.size() <= 2) toBojStatusBuf(caster, 10004, v, 1, 95001101);
            if (list.size() == 1) {
                skillIDContorlRationBuf(t, batBuf::freeze, rules_.singleFreezeChance);
            } else if (list.size() >= 3) {
                const batRoleInfo* c = f_.rec(caster);
                const double tv = talent(90000011, caster, c ? c->cfgID() : 0);
                if (tv > 0 && static_cast<double>(pf::random(0, 100, "skillFactory.talent90000011")) < tv)
                    skillIDContorlRationBuf(t, batBuf::freeze, 20);
            }
        }
        // The sign of the attribute id separates harm from healing, with its size naming the
        // attribute. The amount stays empty for a heal, and the counter-attack below then receives
        // 0.
        Amount d;
        if (att > 0)
            d = skillIDContorlAttHurt(caster, t, static_cast<int>(att), v);
        else if (att < 0)
            skillIDContorlZhiliao(caster, t, v, static_cast<int>(-att));
        runHandler(skill, caster, t, v, d, &list);
        // Reactions follow the handler, when damage and buffs are in place: first the target's,
        // then the broadcast, then the caster's and the enemy-side ones. The counter-attack closes
        // each target's turn.
        showSkillFactory2(5, t);
        showSkillFactory2(7, t);
        showSkillFactory2(14, caster, t, d);
        skillFactoryEnemyBe(19, t);
        skillFactoryEnemyBe(31, t, caster);
        f_.fanji(caster, t, d.value_or(0));
    }
    showSkillFactory2(11, caster);
    const batRoleInfo* c = f_.rec(caster);
    // The result is dropped here on purpose of the loop being over; the outcome stays in haveOpen.
    if (f_.aura(-1104).value_or(0) > 0 || (c && c->cfgID() == 90000011))
        skillIDContorl95001101DD(caster, 20, skill);
    if (onceAtEnd) f_.effect(caster, caster, eff);
    return true;
}

// ---------------------------------------------------------------- targets and generic effects

std::vector<int> batLYSkillEngine::mathSkillToObj(std::optional<int64_t> skill, int unit, std::optional<int> kind,
                                                  std::optional<int> order) {
    // Ids up to 1000 are not looked up among hero skills; the enemy table is tried for them below.
    // An explicit kind takes precedence over both tables, and kind 0 yields no targets.
    const batRoleSkillRow* row = skill && *skill > 1000 ? cfg().roleSkill(*skill) : nullptr;
    std::optional<int> ordering = order;
    if (!ordering && row && row->playerType > 0) ordering = static_cast<int>(row->playerType);
    // These two skills use order 2 even when the caller asked for another.
    if (skill && (*skill == 95000301 || *skill == 95001501)) ordering = 2;
    int k = kind ? *kind : row ? static_cast<int>(row->attckObjType) : 0;
    if (!kind && skill && !row)
        if (const batEnemySkillRow* er = cfg().enemySkill(*skill)) k = static_cast<int>(er->attckObjType);
    std::vector<int> out;
    batRoleInfo* r = f_.rec(unit);
    auto holds = [&](int b) {
        const batBufEntry* e = r ? r->buf(b) : nullptr;
        return e && e->count != 0;
    };
    // A stunned or held unit finds no targets at all, and no random number is drawn for it.
    if (holds(batBuf::stun) || holds(batBuf::hold)) return out;
    // The number is drawn whether or not the unit is confused. Confusion turns the choice of side
    // around at 60 or less, that is in 60% of cases.
    const int64_t n = pf::random(1, 100, "mathSkillToObj");
    const bool turned = holds(batBuf::confuse) && n <= 60;
    if (batIsPet(unit) || !r) return out;
    const bool mineHeroes = rules_.idleUnits ? unit < 100 : batIsHero(unit);
    // Sides are relative to the caster, so one switch serves heroes and enemies alike.
    auto side = [&](bool own, std::optional<int> sort) {
        std::vector<int> ids;
        const bool heroes = own ? mineHeroes : !mineHeroes;
        f_.units(heroes, sort.value_or(rules_.idleUnits && !heroes ? 4 : 1), ids);
        return ids;
    };
    const std::optional<int> sort = ordering;
    // Kind 1 aims at the opposing side, 2 at the caster, 3 and 4 at the caster's own side, 4 in
    // fixed order 2. When turned, kind 1 hits its own side and the others go to the opponents.
    switch (k) {
    case 1:
        staut1003 = turned;
        return side(turned, sort);
    case 2:
        if (turned) return side(false, sort);
        out.push_back(unit);
        return out;
    case 3:
        return side(!turned, sort);
    case 4:
        return side(!turned, 2);
    default:
        return out;
    }
}

bool batLYSkillEngine::mathRandomOpen(double chance) {
    const int64_t n = pf::random(1, 10000, "mathRandomOpen");
    // The chance is a percentage with two usable decimals: 12.5 passes up to 1250. Rounding
    // removes floating-point noise, since 0.29 times 100 comes out just under 29 and would lose
    // the number 29.
    return static_cast<double>(n) <= std::round(chance * 100 * 1e6) / 1e6;
}

void batLYSkillEngine::skillIDContorlHurt(int attacker, int target, double base) {
    f_.attack(attacker, target, base, false, false);
}

// The base is a percentage of the attacker's attribute, rounded up: 50% of 333 gives 167. The
// rules decide whether the caller gets this base or the damage actually dealt.
batLYSkillEngine::Amount batLYSkillEngine::skillIDContorlAttHurt(int attacker, int target, int att, double pct) {
    const std::optional<double> a = attOf(attacker, att);
    if (!f_.rec(attacker)) return std::nullopt;
    const double base = std::ceil(a.value_or(0) * pct / 100);
    const double dealt = f_.attack(attacker, target, base, false, false).value_or(0);
    return rules_.attHurtGivesDealt ? dealt : base;
}

// No count is passed on, so the buff runs for its row's default, and it can still be resisted in
// toBojBuf.
void batLYSkillEngine::skillIDContorlRationBuf(int unit, int buf, double chance, Amount value,
                                               std::optional<int> source) {
    if (mathRandomOpen(chance)) toBojBuf(unit, buf, value.value_or(1), std::nullopt, source);
}

void batLYSkillEngine::skillIDContorlRationBufByID(int unit, int64_t skill, std::optional<int> source) {
    const batRoleSkillRow* row = cfg().roleSkill(skill);
    if (!row) return;
    // The sign has already served to pick the receiver, so only the size is used as the chance.
    skillIDContorlRationBuf(unit, static_cast<int>(row->rationBufID), std::fabs(row->rationBuf), 1, source);
}

// Takes a percentage of the healer's final attribute, dps if none is named. Unlike skillZiliaoRole
// it neither rounds up nor applies the target's key 26.
void batLYSkillEngine::skillIDContorlZhiliao(int healer, int target, double value, std::optional<int> att) {
    const bool crit = f_.crit(healer, target);
    double amount = f_.fin(healer, att.value_or(batAtt::dps)) * value / 100;
    if (crit) amount = f_.critAmount(amount, healer, target);
    f_.heal(target, amount, healer, crit ? batStatusTypes::HX : batStatusTypes::com);
}

// 95001101 has a fixed chance of 30, other skills the given one or 20. A success sets haveOpen,
// which makes the next call fail and clear it, so two successes cannot follow each other directly.
bool batLYSkillEngine::skillIDContorl95001101DD(int, std::optional<double> chance, int64_t skill) {
    const double c = skill == 95001101 ? 30 : chance.value_or(20);
    const int64_t n = pf::random(1, 100, "skillIDContorl95001101DD");
    if (static_cast<double>(n) <= c && !haveOpen) {
        haveOpen = true;
        return true;
    }
    haveOpen = false;
    return false;
}
