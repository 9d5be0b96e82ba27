/*
 * Picks which of a pet's skill slots answers a requested kind and applies the result to the fight
 * through the batPetFight interface. A try enters through show, directly or by way of hero,
 * showHero or showByType; find then chooses the skill, controlEffect acts on its control type and
 * kindEffect on its kind. No state is kept here between tries: the units, slots and effects belong
 * to the fight, and the rows come from the shared configuration.
 */
#include "app/control/bat/batPetSkills.h"

#include <cmath>
#include <vector>

#include "app/control/bat/batCfg.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batRoleInfo.h"
#include "app/control/bat/batSkillRules.h"
#include "platform/engine/Random.h"

namespace {
// Falls back to an empty configuration while g_batCfg is null, so callers can use the reference
// without a check.
const batCfg& cfg() {
    static const batCfg empty;
    return g_batCfg ? *g_batCfg : empty;
}
}  // namespace

namespace batPetSkills {

std::optional<int64_t> find(batPetFight& f, const batRoleInfo* pet, int64_t petId, int kind) {
    batPetFight::SlotIds ids{};
    batPetFight::SlotRows rows{};
    f.slots(pet, petId, ids, rows);
    for (size_t i = 0; i < ids.size(); ++i) {
        const int64_t id = ids[i];
        // Tested before the row, so that an empty slot is not reported as a missing row.
        if (id <= 0) continue;
        const batPetSkillRow* row = rows[i];
        if (!row) {
            f.rowMissing(petId, id);
            continue;
        }
        if (row->nType != kind) continue;
        if (row->openRation > 0) {
            // With openRation 30 a draw of 30 answers and 31 does not; a ration of 0 or less
            // answers without a draw.
            if (static_cast<double>(pf::random(1, 100, "havePetSkill")) <= row->openRation) return id;
            return std::nullopt;
        }
        return id;
    }
    return std::nullopt;
}

bool show(batPetFight& f, int kind, int unit, int other, double value) {
    const batRoleInfo* r = f.rec(unit);
    if (!r || !r->isPet || !f.petActs(unit)) return false;
    const auto id = find(f, r, r->petID, kind);
    if (!id) return false;
    // Dereferenced unchecked: find returns only ids whose row was present, which relies on slots()
    // reading the same configuration as cfg().
    const batPetSkillRow& row = *cfg().petSkill(*id);
    controlEffect(f, unit, other, row);
    // Zero turns into "no amount" here, so for kind 31 it is healsWithoutAmount that decides.
    kindEffect(f, unit, other, row, value != 0 ? Amount(value) : std::nullopt);
    return true;
}

void showByType(batPetFight& f, int ctype, int unit, int other) {
    const batRoleInfo* r = f.rec(unit);
    if (!r || !r->isPet || !f.petActs(unit)) return;
    // A pet without a filled slot answers no kind: nothing is drawn or logged for it.
    batPetFight::SlotIds ids{};
    batPetFight::SlotRows rows{};
    f.slots(r, r->petID, ids, rows);
    bool any = false;
    for (int64_t id : ids) any = any || id > 0;
    if (!any) return;
    const std::vector<int64_t>& kinds = cfg().petKindsOfControl(ctype);
    // Each kind runs its own find, so one call can make several draws and several skills can
    // answer.
    for (size_t i = 0; i < kinds.size(); ++i) show(f, static_cast<int>(kinds[i]), unit, other, 0);
}

void hero(batPetFight& f, int hero, int kind, int other, Amount value) {
    if (hero > 10) return;
    const batRoleInfo* pet = f.rec(10 + hero);
    if (!pet || !pet->qbHeroBatIndex) return;
    show(f, kind, 10 + hero, other, value.value_or(0));
}

void showHero(batPetFight& f, int hero, int other) {
    // Qualified because the parameter hero hides the function of that name.
    batPetSkills::hero(f, hero, 24, other, std::nullopt);
    batPetSkills::hero(f, hero, 25, other, std::nullopt);
}

void controlEffect(batPetFight& f, int pet, int other, const batPetSkillRow& row) {
    const batRoleInfo* p = f.rec(pet);
    if (!p) return;
    const int owner = p->qbHeroBatIndex;
    switch (row.nControlType) {
        case 1:
            // Leaves without a caption, yet show still goes on to kindEffect.
            if (row.skillBuf <= 0) return;
            // Ids above 2000 are buffs of the owner, the others debuffs of the other unit.
            if (row.skillBuf > 2000)
                f.giveBuf(owner, static_cast<int>(row.skillBuf), std::nullopt);
            else
                f.giveBuf(other, static_cast<int>(row.skillBuf), pet);
            f.caption(pet, row.name);
            return;
        case 2:
        case 3: {
            const batRoleInfo* u = f.rec(row.nControlType == 2 ? owner : other);
            if (!u || u->att[batAtt::hp] <= 0) return;
            // The owner or other unit is only measured; the pet itself gets the attribute buff. 3
            // lost steps with baseValue1 5 write 15 for one round.
            f.setStatus(pet, static_cast<int>(row.attID1), batRules::lostSteps(*u) * row.baseValue1, 1, pet);
            return;
        }
        default:
            return;
    }
}

void kindEffect(batPetFight& f, int pet, int other, const batPetSkillRow& row, Amount value) {
    const batRoleInfo* p = f.rec(pet);
    if (!p) return;
    const int owner = p->qbHeroBatIndex;
    switch (row.nType) {
        case 24:
            f.giveBuf(owner, 2001, std::nullopt);
            f.caption(pet, "潜逃");
            break;
        case 25:
            f.caption(pet, row.name);
            f.strike(pet, other);
            break;
        case 26:
            // The pet shields its owner: the resistible buff being given is refused.
            f.caption(pet, row.name);
            f.refuse();
            break;
        case 28: {
            const int buf = static_cast<int>(pf::random(1001, 1012, "skillIDContorlPet28"));
            f.giveBuf(other, buf, std::nullopt);
            f.caption(pet, row.name);
            break;
        }
        case 29: {
            const int buf = static_cast<int>(pf::random(2003, 2009, "skillIDContorlPet29"));
            f.giveBuf(owner, buf, std::nullopt);
            f.caption(pet, row.name);
            break;
        }
        case 30:
            // Added, not set, and filed under a fixed source key instead of the pet's id.
            f.addStatus(pet, batAtt::huixin, row.baseValue1, -1, 95001004);
            break;
        case 31:
            // An amount of 150.3 with baseValue1 100 doubles to 300.6 and heals the owner by 300.
            if (value || f.healsWithoutAmount())
                f.heal(pet, owner, std::floor(value.value_or(0) * (1 + row.baseValue1 / 100)));
            break;
        // A kind without a case still counts as answered: its control effect has run and show
        // returns true.
        default:
            break;
    }
}

}  // namespace batPetSkills
