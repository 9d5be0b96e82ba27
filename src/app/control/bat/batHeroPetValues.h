// What the battle reads of the player's heroes, pets and artifacts: the narrow view of the
// hero, pet and artifact stores that the record build and the formulas need. The stores
// install their own implementation when they load (wired to g_heroMsg, g_petMsg and
// g_shenqiMsg once those stores land); until then the default knows no hero and no pet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/value/Value.h"

class batHeroPetValues {
  public:
    virtual ~batHeroPetValues() = default;
    // getAttValue of g_heroMsg: the hero's final attribute outside battle; nullopt when the
    // hero has none.
    virtual std::optional<double> getAttValue(int64_t heroId, int attId) const = 0;
    // `petID` of getheroInfoTbMsg of g_heroMsg: the carried pet's instance id, 0 for none.
    virtual int64_t getHeroPetID(int64_t heroId) const = 0;
    // getPetTbMsg of g_petMsg: the pet record ({id, cfgID, lev, ...}), nil when unknown.
    virtual Value getPetTbMsg(int64_t petId) const = 0;
    // getPetAtt of g_petMsg: the pet's attribute, nullopt when it lacks it.
    virtual std::optional<double> getPetAtt(int64_t petId, int attId) const = 0;
    // setPetTbMsg of g_petMsg, then mathPetAtt of g_petMsg for that pet.
    virtual void setPetTbMsg(const Value& petRecord) = 0;
    virtual void mathPetAtt(int64_t petId) = 0;
    // mathTbTfValue of g_shenqiMsg (artifact hero id, talent index, acting hero id).
    virtual double mathTbTfValue(int64_t artifactHeroId, int talent, int64_t heroId) const = 0;
};

// No hero, no pet, no artifact.
class batNoHeroPetValues : public batHeroPetValues {
  public:
    std::optional<double> getAttValue(int64_t, int) const override { return std::nullopt; }
    int64_t getHeroPetID(int64_t) const override { return 0; }
    Value getPetTbMsg(int64_t) const override { return Value(); }
    std::optional<double> getPetAtt(int64_t, int) const override { return std::nullopt; }
    void setPetTbMsg(const Value&) override {}
    void mathPetAtt(int64_t) override {}
    double mathTbTfValue(int64_t, int, int64_t) const override { return 0; }
};

// The view in use (never null: the default when nothing was installed).
batHeroPetValues& batHeroPets();
// Installs a view; nullptr goes back to the default.
void setBatHeroPetValues(std::shared_ptr<batHeroPetValues> values);
