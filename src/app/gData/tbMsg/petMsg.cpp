// The pet store: records, attributes, list orders and bonds.
#include "app/gData/tbMsg/petMsg.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/control/heroRuleLinks.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "public/define/define.h"

std::unique_ptr<petMsg> g_petMsg;

namespace {
constexpr int64_t kMaxCostLevel = 240;

// One attribute computed from an aptitude: its id, the share of the aptitude gained per level, and
// the 1-based place of that aptitude in the list from getZizi.
struct BaseAtt {
    int64_t id;
    double growth;
    int64_t aptitude;
};
constexpr BaseAtt kBaseAtts[] = {{4, 0.6, 2}, {8, 0.05, 3}, {10, 0.05, 4}, {18, 0.05, 5}};

// Comparison result for descending order: -1 puts a first, 0 leaves the decision to the next
// criterion.
int higherFirst(double a, double b) { return a > b ? -1 : (a < b ? 1 : 0); }
}  // namespace

// ---- records ----

Value petMsg::getPetTbMsg(const Value& id) const { return id.isNil() ? pets_ : pets_.get(id); }

namespace {
// The numbers of a pet record that become ids, levels and counts; a record with any of them
// out of range is refused (the store keeps what it held).
const std::initializer_list<SvField> kPetNumbers = {
    {"id", SvKind::Id},          {"cfgID", SvKind::Id},   {"inHero", SvKind::Id},
    {"lev", SvKind::Level},      {"starLev", SvKind::Level}, {"skillNum", SvKind::Count},
    {"isClock", SvKind::Code}};
}  // namespace

void petMsg::setPetTbMsg(const Value& record) {
    // Validation comes before the write, so a refused record leaves the pet's previous one in
    // place.
    if (!record.isTable() || !svRecordOk(record, kPetNumbers)) return;
    const Value id = record.get("id");
    if (!id.isNil()) pets_.set(id, record);
}

void petMsg::delPetTbMsg(const Value& id) {
    // Storing nil under the id removes the entry.
    if (!id.isNil()) pets_.set(id, Value());
}

void petMsg::setPetTbMsgAll(const Value& map) {
    if (map.isTable()) pets_ = svRecordsOk(map, kPetNumbers);
}

Value petMsg::getPetDanshopTbMsg(const Value& slot) const {
    return slot.isNil() ? danShop_ : danShop_.get(slot);
}

void petMsg::setPetDanshopTbMsg(const Value& entry) {
    if (entry.isTable() && !entry.get("id").isNil()) danShop_.set(entry.get("id"), entry);
}

void petMsg::setPetDanshopTbMsgAll(const Value& map) {
    if (map.isTable()) danShop_ = map;
}

// ---- attributes ----

std::vector<double> petMsg::getZizi(const Value& id, const Value& record) const {
    const Value rec = record.isTable() ? record : pets_.get(id);
    const double star = num(rec.get("starLev"));
    const Value zizhi = rec.get("zizhi");
    std::vector<double> out(5);
    // Each star adds 20 percent of the stored aptitude: 100 at two stars becomes 140. The record
    // itself keeps the plain value.
    for (int64_t i = 1; i <= 5; ++i) out[i - 1] = numAt(zizhi, i) * (1 + 0.2 * star);
    return out;
}

// Computes a pet's attributes in a fixed order: base values with bond bonuses, then the four skill
// slots, then the sect skills. Later steps multiply what earlier ones left, so reordering them
// changes the results. Works on the given record, or on the stored one when none is given, and
// returns nil when neither is a table.
Value petMsg::mathPetAtt(const Value& id, const Value& record) {
    const bool passed = record.isTable();
    const Value rec = passed ? record : pets_.get(id);
    if (!rec.isTable()) return Value();
    const Value petKey = passed ? rec.get("id") : id;
    const int64_t petId = petKey.asInt();
    const double lev = num(rec.get("lev"), 1);
    const std::vector<double> apt = getZizi(petKey, rec);
    Value att = Value::table();
    for (const BaseAtt& b : kBaseAtts) {
        const double a = apt[static_cast<size_t>(b.aptitude - 1)];
        const double flat = num(getAddQbPetAtt(petKey, Value(b.id)));
        const double pct = num(getAddQbPetAtt(petKey, Value(kAttPercentOffset + b.id)));
        // The flat bond bonus is added before the percentage applies. With growth 0.6, level 10,
        // aptitude 100, flat 20 and 10 percent, floor1 receives (600 + 100 + 20) x 1.1 = 792.
        att.set(Value(b.id), floor1((b.growth * lev * a + a + flat) * (1 + pct / 100)));
    }
    // setAddSkillHeroAtt accumulates, so without this clearing each recomputation would add the
    // same skills again.
    addSkillHeroAtt_[petId].clear();
    const Value skills = rec.get("skillMsg");
    for (int64_t slot = 1; slot <= 4; ++slot) {
        const double skillId = num(skills.get({Value(slot), Value("cfgID")}));
        if (skillId <= 0) continue;
        const Value row = getCfgMsg("petSkill_D", Value(skillId));
        const double att0 = num(row.get("attID0")), att2 = num(row.get("attID2"));
        const double base = num(row.get("baseValue1"));
        // A skill with attID0 changes the pet's own attribute: huixinHurt grows by the plain
        // number, others by a percentage rounded up. Slots compound, so 101 with two 10 percent
        // skills becomes 112 and then 124. attID2 is considered just when attID0 is not positive,
        // and goes to the pet's separate sums instead of into att.
        if (att0 > 0) {
            const double held = num(att.get(Value(att0)));
            if (att0 == G_heroAttMsg.huixinHurt)
                att.set(Value(att0), held + base);
            else
                att.set(Value(att0), std::ceil(held * (1 + base / 100)));
        } else if (att2 > 0) {
            setAddSkillHeroAtt(petId, static_cast<int64_t>(att2), base);
        }
    }
    // The sect bonuses come last and multiply values that already contain the pet's skills,
    // rounding up once more.
    const double speedPct = ruleSectSkill(7);
    if (speedPct > 0)
        att.set(G_heroAttMsg.speed,
                std::ceil(num(att.get(G_heroAttMsg.speed)) * (1 + speedPct / 100)));
    const double attackPct = ruleSectSkill(11);
    if (attackPct > 0)
        att.set(G_heroAttMsg.dps, std::ceil(num(att.get(G_heroAttMsg.dps)) * (1 + attackPct / 100)));
    // The result is written into the record's own table, so a caller that passed a record finds
    // att in it afterwards.
    rec.set("att", att);
    const double owner = num(rec.get("inHero"));
    // A passed record also refreshes the bonds of the hero carrying the pet; recomputing from the
    // store by id skips that and saves the record instead.
    if (passed && owner > 0)
        if (const auto hero = svId(owner, "inHero")) mathPetQBContorlOne(*hero);
    if (!passed) setPetTbMsg(rec);
    return rec;
}

std::optional<double> petMsg::getPetAtt(const Value& id, int64_t attId, const Value& record) {
    Value rec = record.isTable() ? record : pets_.get(id);
    if (!rec.isTable()) return std::nullopt;
    // Attributes are computed on first use. Passing rec makes mathPetAtt write att into this same
    // table, which the read below relies on; it also means that reading a carried pet's attribute
    // can trigger the bond refresh of its hero.
    if (!rec.get("att").isTable()) mathPetAtt(id, rec);
    const Value v = rec.get({Value("att"), Value(attId)});
    // An attribute the pet lacks gives nothing rather than 0, so callers choose their own default.
    if (!v.isNumber()) return std::nullopt;
    return v.asNumber();
}

void petMsg::delPetAtt(const Value& id) {
    const Value rec = pets_.get(id);
    if (!rec.isTable()) return;
    // With att gone, the next getPetAtt computes the attributes afresh.
    rec.set("att", Value());
    setPetTbMsg(rec);
}

Value petMsg::mathLevUpRes(int64_t level) const {
    // Levels above the cap use the row of the cap: level 300 reads row 240.
    return getCfgMsg("petStarLevExp_D", Value(std::min(level, kMaxCostLevel))).get("getExp");
}

double petMsg::mathMaxPetBagNum() const {
    const double base = num(getCfgMsg("zz_game_D", Value(11)).get("value"));
    const double bought = g_baseMsg ? num(g_baseMsg->getOther(otherDBMsgID.petbagBuyNum)) : 0;
    // Capacity is the configured base, plus a fixed step for each purchase, plus the sect skill's
    // amount. Without g_baseMsg the purchases count as 0.
    return base + static_cast<double>(tbGameConst.petBagBuyaddNum) * bought + ruleSectSkill(2);
}

std::pair<int64_t, double> petMsg::getMaxPetBag() const {
    return {static_cast<int64_t>(pets_.tbl()->size()), mathMaxPetBagNum()};
}

int petMsg::sortPetByPinzi(const Value& a, const Value& b) {
    // Compares the first aptitude as stored, without the star bonus that getZizi applies.
    return higherFirst(numAt(a.get("zizhi"), 1), numAt(b.get("zizhi"), 1));
}
int petMsg::sortPetByYanse(const Value& a, const Value& b) {
    return higherFirst(num(a.get("cfgID")), num(b.get("cfgID")));
}
int petMsg::sortPetByLev(const Value& a, const Value& b) {
    return higherFirst(num(a.get("lev")), num(b.get("lev")));
}

namespace {
using PetStep = int (*)(const Value&, const Value&);
// Sorts the ids in place by the given criteria in turn and returns the same vector the caller
// passed.
std::vector<int64_t>& sortPets(const Value& pets, std::vector<int64_t>& ids,
                               std::initializer_list<PetStep> steps,
                               std::optional<int64_t> preferred) {
    std::vector<std::pair<int64_t, Value>> items;
    items.reserve(ids.size());
    for (int64_t id : ids) {
        Value rec = pets.get(id);
        // An id without a record gets an empty table, so it stays in the list and the vector keeps
        // its length.
        items.emplace_back(id, rec.isTable() ? rec : Value::table());
    }
    auto decide = [&](const std::pair<int64_t, Value>& a, const std::pair<int64_t, Value>& b) {
        // Pets of the preferred kind form a group ahead of the rest; inside each group the normal
        // criteria decide.
        if (preferred) {
            const bool pa = num(a.second.get("cfgID")) == static_cast<double>(*preferred);
            const bool pb = num(b.second.get("cfgID")) == static_cast<double>(*preferred);
            if (pa != pb) return pa ? -1 : 1;
        }
        for (PetStep s : steps)
            if (int c = s(a.second, b.second)) return c;
        // The higher id wins a full tie, so distinct ids come out in the same order whatever order
        // they arrived in.
        return higherFirst(static_cast<double>(a.first), static_cast<double>(b.first));
    };
    std::stable_sort(items.begin(), items.end(),
                     [&](const auto& a, const auto& b) { return decide(a, b) < 0; });
    for (size_t i = 0; i < items.size(); ++i) ids[i] = items[i].first;
    return ids;
}
}  // namespace

std::vector<int64_t>& petMsg::sortEuqMsg1(std::vector<int64_t>& ids,
                                          std::optional<int64_t> cfgId) const {
    return sortPets(pets_, ids, {sortPetByPinzi, sortPetByYanse, sortPetByLev}, cfgId);
}
std::vector<int64_t>& petMsg::sortEuqMsg2(std::vector<int64_t>& ids) const {
    return sortPets(pets_, ids, {sortPetByLev, sortPetByYanse, sortPetByPinzi}, std::nullopt);
}
std::vector<int64_t>& petMsg::sortEuqMsg3(std::vector<int64_t>& ids) const {
    return sortPets(pets_, ids, {sortPetByYanse, sortPetByPinzi, sortPetByLev}, std::nullopt);
}

Value petMsg::sumsToValue(const AttSums& sums) {
    Value out = Value::table();
    for (const auto& [k, v] : sums) out.set(Value(k), Value(v));
    return out;
}

Value petMsg::lookupSums(const std::map<int64_t, AttSums>& table, const Value& key,
                         const Value& attId) {
    // The result depends on what is missing. Without an attribute id, an unknown key gives nil and
    // a known one its table. With an attribute id, an unknown key gives 0, but a known key lacking
    // that attribute gives nil. A key whose sums were cleared still counts as known.
    auto it = key.isNumber() ? table.find(key.asInt()) : table.end();
    if (attId.isNil()) return it == table.end() ? Value() : sumsToValue(it->second);
    if (it == table.end()) return Value(0);
    auto v = it->second.find(attId.asInt());
    return v == it->second.end() ? Value() : Value(v->second);
}

Value petMsg::getAddSkillHeroAtt(const Value& petId, const Value& attId) const {
    return lookupSums(addSkillHeroAtt_, petId, attId);
}

void petMsg::setAddSkillHeroAtt(int64_t petId, int64_t attId, double value) {
    // Adds to the sum, creating it at 0 when absent, so two skills on one attribute stack.
    addSkillHeroAtt_[petId][attId] += value;
}

// ---- bonds ----

std::vector<int64_t> petMsg::bondJobTypes(int64_t value) {
    // A value above 10 packs two job types as decimal digits: 23 gives 3 and 2, while 7 or 10
    // stays a single type.
    if (value > 10) return {value % 10, value / 10};
    return {value};
}

bool petMsg::heroHasJob(int64_t heroId, const std::vector<int64_t>& jobs) const {
    const Value row = getCfgMsg("role_D", Value(heroId));
    for (const char* col : {"zuanzhi1", "zuanzhi2"}) {
        const Value j = row.get(col);
        // Either column may match; one that holds no number is passed over.
        if (j.isNumber() && std::find(jobs.begin(), jobs.end(), j.asInt()) != jobs.end())
            return true;
    }
    return false;
}

// Tells whether the bond at the given place of the pet is active, as 1 or 0. A pet that no hero
// carries has no active bond, whatever its configuration says.
int petMsg::mathPetQb(const Value& petId, int64_t place) const {
    const Value pet = pets_.get(petId);
    const double owner = num(pet.get("inHero"));
    if (owner <= 0) return 0;
    const Value kind = getCfgMsg("pet_D", pet.get("cfgID"));
    const double cond = num(kind.get("qbName" + std::to_string(place)));
    if (cond <= 0) return 0;
    const std::vector<int64_t> jobs =
        bondJobTypes(static_cast<int64_t>(num(getCfgMsg("petQban_D", Value(cond)).get("value"))));
    // A team bond needs a matching hero in all three battle slots, so one empty slot is enough to
    // switch it off. Other bonds look at the carrying hero alone.
    if (isTeamBond(static_cast<int64_t>(cond))) {
        const Value team = linkBatTeam();
        int matching = 0;
        for (int64_t s = 1; s <= 3; ++s) {
            const double hero = num(team.get(s));
            if (hero > 0 && heroHasJob(svId(hero, "tbBatHero").value_or(0), jobs)) ++matching;
        }
        return matching >= 3 ? 1 : 0;
    }
    return heroHasJob(svId(owner, "inHero").value_or(0), jobs) ? 1 : 0;
}

// Calls fn for each active bond of the pet that has an effect. The kind and attribute come from
// the effect's row, but the amount comes from the pet's own row, so two pets can share an effect
// with different strengths.
void petMsg::eachActiveBond(double petId,
                            const std::function<void(const ActiveBond&)>& fn) const {
    const Value pet = pets_.get(petId);
    if (petId <= 0 || !pet.isTable()) return;
    const Value kind = getCfgMsg("pet_D", pet.get("cfgID"));
    for (int64_t place = 1; place <= 3; ++place) {
        if (!mathPetQb(Value(petId), place)) continue;
        const std::string p = std::to_string(place);
        const double effect = num(kind.get("qbDec" + p));
        if (effect <= 0) continue;
        const Value eff = getCfgMsg("petQbanDec_D", Value(effect));
        fn(ActiveBond{static_cast<int64_t>(effect), static_cast<int64_t>(num(eff.get("nType"))),
                      static_cast<int64_t>(num(eff.get("attID"))), num(kind.get("qbValue" + p))});
    }
}

// Rebuilds the bond sums of one hero and of the pet it carries. skipTeam leaves out the pass over
// the battle team, for callers that run it themselves afterwards.
void petMsg::mathPetQBContorlOne(int64_t heroId, bool skipTeam) {
    // Cleared even when the hero carries no pet, so the bonuses of a removed pet disappear.
    addQbHeroAtt_[heroId].clear();
    // A change to a hero in the battle team can switch team bonds on or off, hence the recount of
    // the shared table.
    if (linkBatIndex(heroId) && !skipTeam) mathPetQBContorlAll();
    const Value hero = g_heroMsg ? g_heroMsg->getheroInfoTbMsg().get(heroId) : Value();
    const double petId = num(hero.get("petID"));
    const auto pet = petId > 0 ? svId(petId, "petID") : std::nullopt;
    if (pet) {
        // mathQbAddValue adds to these sums, so they must start empty.
        addQbPetAtt_[*pet].clear();
        eachActiveBond(petId, [&](const ActiveBond& b) {
            // Kind 2 bonuses belong to the all-hero table, which mathPetQBContorlAll fills from
            // the battle team.
            if (b.kind != 2)
                mathQbAddValue(b.kind, *pet, b.attId, b.amount, heroId);
        });
    }
    // Comes last so that the hero's attributes are refreshed after the new sums are in place.
    if (g_heroMsg) g_heroMsg->reloadRoleByNil(heroId);
}

bool petMsg::mathPetQBContorlAll() {
    // Every hero carries the all-hero table, so any change of it, to empty included, makes
    // every hero's cached attributes stale.
    const auto before = addQbAllHeroAtt_;
    addQbAllHeroAtt_.clear();
    const Value team = linkBatTeam();
    for (int64_t s = 1; s <= 3; ++s) {
        const auto heroId = svId(num(team.get(s)), "tbBatHero");
        if (!heroId || *heroId <= 0 || !g_heroMsg) continue;
        const double petId = num(g_heroMsg->getheroInfoTbMsg().get({Value(*heroId), Value("petID")}));
        eachActiveBond(petId, [&](const ActiveBond& b) {
            // For kind 2 the second argument is the effect id, not the pet id, so equal effects
            // from different heroes meet in one entry.
            if (b.kind == 2)
                mathQbAddValue(2, b.effectId, b.attId, b.amount, *heroId);
        });
    }
    const bool active = !addQbAllHeroAtt_.empty();
    // An active table triggers the reload even when it equals the previous one; an empty table
    // does so just when it replaced a filled one.
    if (g_heroMsg && (active || before != addQbAllHeroAtt_)) g_heroMsg->reloadRoleAll();
    return active;
}

void petMsg::initPetQBContorlAll() {
    const Value roles = getCfgMsg("role_D");
    if (roles.isTable())
        for (const auto& [key, row] : roles.tbl()->entries())
            if (num(row.get("isOen")) != -1) mathPetQBContorlOne(key.asInt(), true);
    mathPetQBContorlAll();
}

void petMsg::delAddQbPetAtt(const Value& petId) {
    // Empties the sums but keeps the pet's key, so a later query for one attribute gives nil
    // rather than 0.
    if (petId.isNumber()) addQbPetAtt_[petId.asInt()].clear();
}

void petMsg::mathQbAddValue(int64_t kind, int64_t petOrEffectId, int64_t attId, double amount,
                            int64_t heroId) {
    // Kinds 1 and 3 add up, on the hero and on the pet.
    if (kind == 1) {
        addQbHeroAtt_[heroId][attId] += amount;
    } else if (kind == 3) {
        addQbPetAtt_[petOrEffectId][attId] += amount;
    } else if (kind == 2) {
        auto it = addQbAllHeroAtt_.find(petOrEffectId);
        // The same effect does not stack; the largest amount stays. After 5 and then 8 the entry
        // holds 8, and a following 6 leaves it unchanged.
        if (it == addQbAllHeroAtt_.end() || amount > it->second.second)
            addQbAllHeroAtt_[petOrEffectId] = {attId, amount};
    }
}

Value petMsg::getAddQbHeroAtt(const Value& heroId, const Value& attId) const {
    return lookupSums(addQbHeroAtt_, heroId, attId);
}

Value petMsg::getAddQbPetAtt(const Value& petId, const Value& attId) const {
    return lookupSums(addQbPetAtt_, petId, attId);
}

Value petMsg::getAddQbAllHeroAtt(const Value& attId) const {
    if (attId.isNil()) {
        Value out = Value::table();
        for (const auto& [effect, pair] : addQbAllHeroAtt_)
            out.set(Value(effect),
                    Value::object({{"attID", Value(pair.first)}, {"value", Value(pair.second)}}));
        return out;
    }
    for (const auto& [effect, pair] : addQbAllHeroAtt_)
        if (pair.first == attId.asInt()) return Value(pair.second);
    return Value(0);
}

std::vector<std::pair<int64_t, double>> petMsg::allHeroBonds() const {
    std::vector<std::pair<int64_t, double>> out;
    out.reserve(addQbAllHeroAtt_.size());
    // The effect id is dropped, so an attribute raised by two effects appears in two pairs.
    for (const auto& [effect, pair] : addQbAllHeroAtt_) out.push_back(pair);
    return out;
}
