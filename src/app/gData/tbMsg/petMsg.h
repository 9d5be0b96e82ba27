// The pet store g_petMsg: the player's pets (PetInfo records keyed by pet id, plus the
// computed attribute cache `att`), the egg-shop stock, the pet attribute rules, the
// pet-skill bonuses a pet gives its owner, and the pet bonds with their three bonus tables.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

class petMsg {
  public:
    // ---- records ----
    Value getPetTbMsg(const Value& id = Value()) const;
    void setPetTbMsg(const Value& record);
    void delPetTbMsg(const Value& id);
    void setPetTbMsgAll(const Value& map);
    Value getPetDanshopTbMsg(const Value& slot = Value()) const;
    void setPetDanshopTbMsg(const Value& entry);
    void setPetDanshopTbMsgAll(const Value& map);
    bool danInfoStatus = false;

    // ---- attributes ----
    // The five aptitudes x (1 + 0.2 x star level).
    std::vector<double> getZizi(const Value& id, const Value& record = Value()) const;
    // The pet's value of the attribute (computing first when `att` is absent); nothing for an
    // absent pet or attribute.
    std::optional<double> getPetAtt(const Value& id, int64_t attId, const Value& record = Value());
    void delPetAtt(const Value& id);
    // Recomputes `att` and the pet-skill hero bonuses; returns the record (nil when none).
    Value mathPetAtt(const Value& id, const Value& record = Value());
    Value mathLevUpRes(int64_t level) const;
    double mathMaxPetBagNum() const;
    std::pair<int64_t, double> getMaxPetBag() const;
    std::vector<int64_t>& sortEuqMsg1(std::vector<int64_t>& ids,
                                      std::optional<int64_t> cfgId = std::nullopt) const;
    std::vector<int64_t>& sortEuqMsg2(std::vector<int64_t>& ids) const;
    std::vector<int64_t>& sortEuqMsg3(std::vector<int64_t>& ids) const;
    // Per-key comparisons: -1 the first pet first, 1 the second, 0 equal.
    static int sortPetByPinzi(const Value& a, const Value& b);
    static int sortPetByYanse(const Value& a, const Value& b);
    static int sortPetByLev(const Value& a, const Value& b);
    // With an attribute id: the bonus (0 when the pet has no table, nothing when the table
    // lacks the id). Without: the table (attribute -> value) or nil.
    Value getAddSkillHeroAtt(const Value& petId, const Value& attId = Value()) const;
    void setAddSkillHeroAtt(int64_t petId, int64_t attId, double value);

    // ---- bonds ----
    int mathPetQb(const Value& petId, int64_t place) const;
    void mathPetQBContorlOne(int64_t heroId, bool skipTeam = false);
    bool mathPetQBContorlAll();
    void initPetQBContorlAll();
    void delAddQbPetAtt(const Value& petId);
    void mathQbAddValue(int64_t kind, int64_t petOrEffectId, int64_t attId, double amount,
                        int64_t heroId);
    Value getAddQbHeroAtt(const Value& heroId, const Value& attId = Value()) const;
    Value getAddQbPetAtt(const Value& petId, const Value& attId = Value()) const;
    // Without an attribute id: effect id -> {attribute id, amount} as a table of
    // {attID = .., value = ..}; with one: the amount of an entry of that attribute, 0 if none.
    Value getAddQbAllHeroAtt(const Value& attId = Value()) const;
    // The all-hero effects as (attribute id, amount) pairs, in effect-id order.
    std::vector<std::pair<int64_t, double>> allHeroBonds() const;

    // Team bonds: the conditions 77000007 to 77000015.
    static bool isTeamBond(int64_t conditionId) {
        return conditionId >= 77000007 && conditionId <= 77000015;
    }
    // The job types a condition value names: its last digit and the number before it
    // when above 10.
    static std::vector<int64_t> bondJobTypes(int64_t value);

  private:
    struct ActiveBond {
        int64_t effectId, kind, attId;
        double amount;
    };
    // The active bonds of a pet, place 1 to 3, with an effect.
    void eachActiveBond(double petId, const std::function<void(const ActiveBond&)>& fn) const;
    using AttSums = std::map<int64_t, double>;
    static Value sumsToValue(const AttSums& sums);
    static Value lookupSums(const std::map<int64_t, AttSums>& table, const Value& key,
                            const Value& attId);
    bool heroHasJob(int64_t heroId, const std::vector<int64_t>& jobs) const;

    Value pets_ = Value::table();
    Value danShop_ = Value::table();
    std::map<int64_t, AttSums> addSkillHeroAtt_;
    std::map<int64_t, AttSums> addQbHeroAtt_;
    std::map<int64_t, AttSums> addQbPetAtt_;
    // effect id -> (attribute id, amount)
    std::map<int64_t, std::pair<int64_t, double>> addQbAllHeroAtt_;
};

extern std::unique_ptr<petMsg> g_petMsg;
