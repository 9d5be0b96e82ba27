// The hero store g_heroMsg: the player's heroes as the server sends them (heroInfo records
// keyed by hero id), their skills, and each hero's attribute table with the flag that says
// whether it is current. The attribute pipeline that fills the table lives in heroMsgAtt.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/value/Value.h"

class heroMsg {
  public:
    heroMsg();

    // ---- records ----
    // With an id: the stored record, or a fresh empty record (not stored); nil id: table.
    Value getheroInfoTbMsg(const Value& id = Value()) const;
    // Replaces the whole table; nothing for none.
    void setAllHeroInfoTbMsg(const Value& map);
    // Stores or replaces one record under its id; nothing for none.
    void setheroInfoTbMsgOne(const Value& record);
    // Copies every field of the partial record into the stored record of its id.
    void reloadHeroInfoTy(const Value& partial);
    // Stamina back to 100 for the hero, or every hero when no id is given.
    void reloadHeroInfoTl(const Value& id = Value());
    // Writes the instance id into the hero's slot list: the item's own slot when the id is
    // above 0, else the slot given. Slots outside 1..6 are refused (logged).
    void setheroInfoEuq(int64_t heroId, int64_t equId, int64_t slot);
    // Activated: status 0 or more, or hero 90000001.
    bool isJIhuo(int64_t heroId) const;

    // ---- skills ----
    // (effective level, learned level) of skill 1..4.
    std::pair<int64_t, int64_t> getHeroSkilllev(int64_t heroId, int64_t index);
    // getExp of the skillLev_D row of the learned level; nil without a row.
    Value getHeroSkilllevCost(int64_t heroId, int64_t index) const;
    // baseValue + addValue x (level - 1) of the hero's skill; 0 without a skill row.
    double mathHeroSkillValue(int64_t heroId, int64_t index, double level) const;

    // ---- attribute state ----
    void cleanAttValue(int64_t heroId);
    void cleanAttValueAll();
    // The raw table (key -> sum) as a Value; nil before the first computation.
    Value getAttValueAll(int64_t heroId) const;
    // Star level 0..6 from the star value; stores both under 201 and 200.
    int64_t mathStarLev(int64_t heroId, double starValue);
    // Growth of main stat 1..3 per role level at the hero's current star level.
    double mathHeroMainAttZzAdd(int64_t heroId, int64_t mainStat) const;
    void reloadRoleByNil(int64_t heroId);
    void reloadRoleAll();
    // With a hero id: that hero's cache. Else the wearer of the item (recomputed at once
    // with the flag).
    void reloadRoleByZb(const Value& equId, const Value& heroId = Value(), bool recompute = false);
    bool isAttCached(int64_t heroId) const { return heroChangeAtt_.count(heroId) != 0; }

    // ---- attribute pipeline ----
    // Keys up to 100: final value (computing first unless cached or noCompute); larger keys:
    // the raw sum, 0 when absent.
    double getAttValue(int64_t heroId, int64_t key, bool noCompute = false);
    // The whole computation; sets the cached flag.
    void mathHeroAtt(int64_t heroId);
    // floor(B x (100 + P) / 100 x 10) / 10 from the current sums (P taken as 0 for 19).
    double mathHeroAttResut(int64_t heroId, int64_t key) const;
    void addAtt(int64_t heroId, int64_t key, double value);
    // Base main stat 1..3 at the current role level and stored star level.
    double mathHeroBaseMainAtt(int64_t heroId, int64_t mainStat) const;

    // The steps of mathHeroAtt, in their order.
    void mathEquHeroAtt(int64_t heroId);
    void mathSelfHeroAtt(int64_t heroId);
    void mathFubenHeroAtt(int64_t heroId);
    void mathPetHeroAtt(int64_t heroId);
    void mathHeroAttBool(int64_t heroId);
    void mathHeroQinglianTf(int64_t heroId);
    void mathHeroQinglianAtt(int64_t heroId);
    void mathHeadAtt(int64_t heroId);
    void mathHeroAttSkill(int64_t heroId);
    void mathHeroShenqiTf(int64_t heroId);
    void mathSmADDAtt(int64_t heroId);
    void mathHeroAtt4(int64_t heroId);
    void LevChangeRation(int64_t heroId);
    void setRoleMainDps(int64_t heroId);
    void lilangChangeHp(int64_t heroId);
    void minjieChangeSpeed(int64_t heroId);
    void ZhiChangeRation(int64_t heroId);

  private:
    using AttTable = std::unordered_map<int64_t, double>;
    double sum(int64_t heroId, int64_t key) const;
    Value roleRow(int64_t heroId) const;

    Value heroes_;
    std::unordered_map<int64_t, AttTable> tbHeroAttMsg_;
    std::unordered_set<int64_t> heroChangeAtt_;
    // Set ids whose bonus the running computation has added.
    std::set<int64_t> heroTaoAttHav_;
    // Heroes whose computation is running (reads inside it use the partial sums).
    std::unordered_set<int64_t> computing_;
};

extern std::unique_ptr<heroMsg> g_heroMsg;

