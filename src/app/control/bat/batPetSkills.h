// The pet skills of a battle: which of a pet's six skill slots answers a kind (with the one
// draw of its opening chance), the effect of its control type (1: a buff, 2 and 3: an
// attribute buff by the lost health of the owner or of the other unit) and the effect of
// its kind (24-31). One body serves the dungeon engine (batSkillEngine, both instances) and
// the PvP engine (batSkillEnginePK); each hands it the fight it acts in as a batPetFight,
// which names what the engines do differently.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct batRoleInfo;
struct batPetSkillRow;

// What the pet-skill body reads of its fight and does in it.
class batPetFight {
  public:
    using Amount = std::optional<double>;
    using SlotIds = std::array<int64_t, 6>;
    using SlotRows = std::array<const batPetSkillRow*, 6>;

    virtual const batRoleInfo* rec(int unit) = 0;
    // Whether the pet unit's skills act in this fight (asked of a pet record before its slots).
    virtual bool petActs(int /*unit*/) { return true; }
    // The slots of pet `petId` (0: empty) and their petSkill_D rows (nullptr: no row); `pet`
    // is its unit's record, nullptr when only the pet store is known.
    virtual void slots(const batRoleInfo* pet, int64_t petId, SlotIds& ids, SlotRows& rows) = 0;
    // A filled slot whose id has no petSkill_D row: it is passed over.
    virtual void rowMissing(int64_t /*petId*/, int64_t /*id*/) {}

    // The buff `buf` given to `target` (by `source` when given).
    virtual void giveBuf(int target, int buf, std::optional<int> source) = 0;
    // The pet's caption over a unit.
    virtual void caption(int unit, const std::string& text) = 0;
    // Attribute buff `key` of `unit` written (set) or raised (add) for `count` rounds.
    virtual void setStatus(int unit, int key, double value, int count, int64_t source) = 0;
    virtual void addStatus(int unit, int key, double value, int count, int64_t source) = 0;
    virtual void heal(int healer, int target, double amount) = 0;
    // Kind 25: the pet strikes `other`.
    virtual void strike(int pet, int other) = 0;
    // Kind 26: the resistible buff being given to the owner is refused.
    virtual void refuse() = 0;
    // Kind 31 asked without an amount: whether it still heals (by 0).
    virtual bool healsWithoutAmount() const { return false; }

  protected:
    ~batPetFight() = default;
};

namespace batPetSkills {
using Amount = batPetFight::Amount;

// The slot answering `kind`: the lowest slot whose row has that kind decides (an opening
// chance is drawn once, "havePetSkill", with no fallback to a later slot).
std::optional<int64_t> find(batPetFight& f, const batRoleInfo* pet, int64_t petId, int kind);
// The pet unit's try of `kind` (a value of 0 passes no amount): its control type's effect,
// then its kind's. True when a slot answered.
bool show(batPetFight& f, int kind, int unit, int other, double value);
// One try for every kind that has a row of the control type.
void showByType(batPetFight& f, int controlType, int unit, int other);
// The try of the struck hero's pet (unit 10 + hero; heroes 1-10, a pet with an owner).
void hero(batPetFight& f, int hero, int kind, int other, Amount value);
// The owner-side tries of a hit on a hero: kind 24, then kind 25.
void showHero(batPetFight& f, int hero, int other);

void controlEffect(batPetFight& f, int pet, int other, const batPetSkillRow& row);
void kindEffect(batPetFight& f, int pet, int other, const batPetSkillRow& row, Amount value);
}  // namespace batPetSkills
