// The hero attribute pipeline: every source of a hero's attributes in one fixed order.
// The later steps convert the final values of the earlier ones, so the order matters.
#include <algorithm>
#include <cmath>

#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/control/a_mathConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/heroRuleLinks.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/headMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/gData/tbMsg/shenqiMsg.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "public/define/define.h"

namespace {
const HeroAttFactors& F = g_heroAttFactor;

// attID of an additionalAttributeD row; nothing when the row or column is missing.
std::optional<int64_t> equAttId(const Value& rowKey) {
    const Value id = getCfgMsg("additionalAttributeD", rowKey).get("attID");
    if (!id.isNumber()) return std::nullopt;
    return id.asInt();
}
}  // namespace

double heroMsg::getAttValue(int64_t heroId, int64_t key, bool noCompute) {
    // With noCompute the sums are read as they stand, which is 0 for a hero never computed. The
    // computing_ test lets a step of the running computation read its own partial sums instead of
    // starting over.
    if (!noCompute && !isAttCached(heroId) && !computing_.count(heroId)) mathHeroAtt(heroId);
    if (key <= 100) return mathHeroAttResut(heroId, key);
    return sum(heroId, key);
}

double heroMsg::mathHeroAttResut(int64_t heroId, int64_t key) const {
    const double b = sum(heroId, key);
    // The percentage sits in the same table, kAttPercentOffset above the flat key. For allAtt it
    // is left out here because mathHeroAtt4 hands it to the three main stats separately; applying
    // it here as well would count it twice.
    const double p = key == G_heroAttMsg.allAtt ? 0 : sum(heroId, kAttPercentOffset + key);
    // Rounds down to one decimal. A sum of 123 with 15 percent gives 141.45, which becomes 141.4.
    return std::floor(b * (100 + p) / 100 * 10) / 10;
}

void heroMsg::addAtt(int64_t heroId, int64_t key, double value) {
    // A missing table or key starts at 0, so sources can be added without setting anything up.
    // Nothing here drops the cached flag.
    tbHeroAttMsg_[heroId][key] += value;
}

double heroMsg::mathHeroBaseMainAtt(int64_t heroId, int64_t mainStat) const {
    const Value row = roleRow(heroId);
    const std::string i = std::to_string(mainStat);
    const double lev = ruleRoleLev();
    // Level 1 gives the base alone. At level 11 with base 20, mainAtt 2, star level 3 and
    // starRation 0.5 the result is 20 + 10 x 3.5 = 55.
    return num(row.get("basemainAtt" + i)) +
           (lev - 1) * (num(row.get("mainAtt" + i)) +
                        sum(heroId, G_heroAttMsg.starLev) * num(row.get("starRation" + i)));
}

void heroMsg::mathHeroAtt(int64_t heroId) {
    if (computing_.count(heroId)) return;  // never re-entered for the same hero
    computing_.insert(heroId);
    RuleScope scope;
    // The list of sets already paid is one member for all heroes, so it has to start empty for
    // each computation; otherwise a set paid to the previous hero would be withheld from this one.
    heroTaoAttHav_.clear();
    // The steps only add, so sums left from an earlier run would be counted a second time.
    cleanAttValue(heroId);
    mathEquHeroAtt(heroId);
    // Must follow mathEquHeroAtt, which has just stored the star level that the growth per role
    // level uses.
    for (int64_t i = 1; i <= 3; ++i) addAtt(heroId, i, mathHeroBaseMainAtt(heroId, i));
    mathSelfHeroAtt(heroId);
    mathFubenHeroAtt(heroId);
    mathPetHeroAtt(heroId);
    mathHeroAttBool(heroId);
    mathHeroQinglianTf(heroId);
    mathHeroQinglianAtt(heroId);
    mathHeadAtt(heroId);
    mathHeroAttSkill(heroId);
    mathHeroShenqiTf(heroId);
    mathSmADDAtt(heroId);
    // The split of the all-stats bonus waits until the sources above have been added. It must also
    // come before the conversions below, which read the final main stats.
    mathHeroAtt4(heroId);
    LevChangeRation(heroId);
    setRoleMainDps(heroId);
    lilangChangeHp(heroId);
    minjieChangeSpeed(heroId);
    ZhiChangeRation(heroId);
    AttTable& table = tbHeroAttMsg_[heroId];
    // Only a key that some step has written is lifted, so 0.4 becomes 1 while a key never written
    // stays absent and reads 0.
    for (int64_t key : {int64_t{23}, G_heroAttMsg.CouhenRaionA}) {
        auto it = table.find(key);
        if (it != table.end() && it->second < 1) it->second = 1;
    }
    heroChangeAtt_.insert(heroId);
    // Read before the next line overwrites the same key. The converted amount replaces the
    // gathered sum instead of adding to it, so this pair may run only once per filled table; a
    // second pass would convert a value already converted.
    const double crit = mathHeroAttResut(heroId, G_heroAttMsg.huixinHurt);
    table[G_heroAttMsg.huixinHurt] = 150 + linkMathHuiXinHurt(crit);
    computing_.erase(heroId);
}

// Step 2: worn items, their gems and set bonuses, then the star level.
void heroMsg::mathEquHeroAtt(int64_t heroId) {
    const Value rec = heroes_.get(heroId);
    double starValue = 0;
    // If the record or one of the stores is missing, the items are skipped, but the star level is
    // still written at the end, as 0.
    if (rec.isTable() && g_zbMsg && g_zbContorl && g_getNameConTrol) {
        const EquSetCounts sets =
            g_mathConTrol ? g_mathConTrol->mathHeroEquTTNums(heroId) : EquSetCounts{};
        // The two percentages are added together, not multiplied: 10 and 5 give a factor of 1.15.
        const double gemFactor = 1 + ruleVipBonus(18) / 100 + ruleSectSkill(19) / 100;
        const Value slots = rec.get("tbEquInfo");
        const int64_t n = wornSlotCount(slots);
        for (int64_t s = 1; s <= n; ++s) {
            const Value equId = slots.get(s);
            // An empty slot holds 0 and is not looked up; it and an id the item store does not
            // know are both passed over.
            const Value item = num(equId) > 0 ? g_zbMsg->getEuqTbMsg(equId) : Value();
            if (!item.isTable()) continue;
            const double cfgId = num(item.get("cfgID"));
            const Value row = g_getNameConTrol->getAllMsgEqu(cfgId);
            // The item's body part picks two rows of additionalAttributeD, and those name the
            // attributes that its first and second main values go to.
            const auto kinds = g_euqMainAttType.get(row.get("buwei").asInt());
            if (kinds) {
                const int mainRows[2] = {kinds->first, kinds->second};
                for (int64_t idx = 1; idx <= 2; ++idx)
                    if (auto att = equAttId(Value(mainRows[idx - 1])))
                        addAtt(heroId, *att, g_zbContorl->getEquMainAtt(equId, idx));
            }
            const Value types = item.get("CAttType");
            const Value values = item.get("CAttValue");
            // Entries past the kinds list are empty; a count past it is not walked.
            const int64_t subCount = std::min(g_zbContorl->getEquCAttNums(equId), types.len());
            for (int64_t i = 1; i <= subCount; ++i) {
                const double t = numAt(types, i);
                if (t <= 0 || values.get(i).isNil()) continue;
                double v = g_zbContorl->getEquCAtt(equId, i);
                // Types 18 and 20 count downwards: a stored 3 is added as -3, and a value already
                // negative keeps its sign.
                if ((t == 18 || t == 20) && v > 0) v = -v;
                if (auto att = equAttId(Value(t))) addAtt(heroId, *att, v);
            }
            const Value gems = item.get("runeMsg");
            for (int64_t g = 1; g <= 6; ++g) {
                const double gem = numAt(gems, g);
                if (gem <= 0) continue;
                const Value gemRow = getCfgMsg("rune_D", Value(gem));
                if (!gemRow.isTable()) continue;
                addAtt(heroId, gemRow.get("attID").asInt(), num(gemRow.get("value")) * gemFactor);
                // The star value takes the gem's plain Lyvalue; gemFactor raises only the
                // attribute.
                starValue += num(gemRow.get("Lyvalue"));
            }
            if (g_getTypeByCfgID(cfgId) == g_cfgType.equT) {
                const int64_t setId = row.get("nType").asInt();
                // A set pays once per hero, however many of its pieces are worn. It is entered in
                // the list only when a tier is reached, so until then each further piece checks
                // again.
                if (!heroTaoAttHav_.count(setId)) {
                    const auto count = [](const std::map<int64_t, int64_t>& m, int64_t k) {
                        auto it = m.find(k);
                        return it == m.end() ? int64_t{0} : it->second;
                    };
                    const int64_t pieces = count(sets.pieces, setId);
                    const bool hasJd12 = count(sets.jd12, setId) > 0;
                    int64_t reached = 0;
                    for (int64_t tier = 1; tier <= 3; ++tier) {
                        double need = g_zbContorl->mathZbTTNeedsValue(equId, tier, Value(), true);
                        // One item counted in jd12 lowers every tier of the set by one piece, and
                        // more of them lower it no further. Needs of 2, 4 and 6 become 1, 3 and 5,
                        // so 3 pieces reach tier 2.
                        if (hasJd12 && need > 0) need -= 1;
                        if (need > 0 && static_cast<double>(pieces) >= need) reached = tier;
                    }
                    if (reached > 0) {
                        const Value suit = getCfgMsg("equipmentsuitD", Value(setId));
                        const double jd14 = static_cast<double>(count(sets.jd14, setId));
                        // The tiers add up: reaching tier 2 pays tier 1 as well. The amounts are
                        // asked for with the item at hand, which stands for the whole set.
                        for (int64_t tier = 1; tier <= reached; ++tier) {
                            const auto bonus = g_zbContorl->mathZbTTValue(equId, tier, jd14);
                            const auto att = equAttId(suit.get("partType" + std::to_string(tier)));
                            if (bonus && att) addAtt(heroId, *att, *bonus);
                        }
                        heroTaoAttHav_.insert(setId);
                    }
                }
            }
            // Counts per item, so two such items give 6 levels. It has to be in the sums before
            // mathHeroAttSkill, which reads this key through getHeroSkilllev.
            if (num(item.get("jdValue")) == 15) addAtt(heroId, G_heroAttMsg.ptSkillLev, 3);
        }
    }
    // Runs after the slot loop because the star value is the total over the gems of all worn
    // items.
    mathStarLev(heroId, starValue);
}

// Step 4: threat, speed and skill chance of the role row.
void heroMsg::mathSelfHeroAtt(int64_t heroId) {
    const Value row = roleRow(heroId);
    const double lev = ruleRoleLev();
    addAtt(heroId, G_heroAttMsg.baseCouhen, num(row.get("chouhen")) * lev);
    addAtt(heroId, G_heroAttMsg.speed, num(row.get("speed")));
    addAtt(heroId, G_heroAttMsg.skillRation, num(row.get("skillRation")));
    // The ratio is in hundredths per role level: chouhenRation 50 at level 10 adds 5.
    addAtt(heroId, G_heroAttMsg.CouhenRaionA, num(row.get("chouhenRation")) * lev / 100);
}

// Step 5: the dungeon run's attribute entries.
void heroMsg::mathFubenHeroAtt(int64_t heroId) {
    const Value att = linkFubenRecord().get("attValue");
    if (!att.isTable()) return;
    for (const auto& [key, entry] : att.tbl()->entries()) {
        // The keys come from the run's record, so each is checked before it can open an entry in
        // the table; a bad one costs only itself.
        if (!key.isNumber() || !g_isHeroAttKey(key.asInt())) {
            ccErrolog("dungeon-run attribute id out of range, ignored:", key);
            continue;
        }
        addAtt(heroId, key.asInt(), num(entry.get("value")));
    }
}

// Step 6: the pet's attributes first, then bonds and pet-skill bonuses.
void heroMsg::mathPetHeroAtt(int64_t heroId) {
    if (!g_petMsg) return;
    const double petId = num(heroes_.get({heroId, "petID"}));
    if (petId > 0) g_petMsg->mathPetAtt(Value(petId));
    const Value own = g_petMsg->getAddQbHeroAtt(Value(heroId));
    if (own.isTable())
        for (const auto& [k, v] : own.tbl()->entries()) addAtt(heroId, k.asInt(), num(v));
    // Both bond lists are added even for a hero without a pet; only the pet's own attributes and
    // skill bonuses need petId above 0.
    for (const auto& [att, amount] : g_petMsg->allHeroBonds()) addAtt(heroId, att, amount);
    if (petId > 0) {
        const Value skills = g_petMsg->getAddSkillHeroAtt(Value(petId));
        if (skills.isTable())
            for (const auto& [k, v] : skills.tbl()->entries()) addAtt(heroId, k.asInt(), num(v));
    }
}

// Step 7: attribute pills.
void heroMsg::mathHeroAttBool(int64_t heroId) {
    const Value pills = heroes_.get({heroId, "goodsAttNums"});
    const double a = numAt(pills, 1), b = numAt(pills, 2), c = numAt(pills, 3);
    if (a > 0) addAtt(heroId, G_heroAttMsg.dps, 1 * a);
    if (b > 0) addAtt(heroId, G_heroAttMsg.hujia, 1 * b);
    // A health pill is worth 3 points and the other two kinds 1 each, so 4 of them add 12.
    if (c > 0) addAtt(heroId, G_heroAttMsg.hp, 3 * c);
}

// Step 8: talents 10 and 11 to the wealth and fortune percentages.
void heroMsg::mathHeroQinglianTf(int64_t heroId) {
    const double t10 = ruleTalent(10), t11 = ruleTalent(11);
    // Added to the percentage side of the key, so the talent scales whatever flat amount the other
    // steps gather, whether before or after this one.
    if (t10 > 0) addAtt(heroId, kAttPercentOffset + G_heroAttMsg.caiyuan, t10);
    if (t11 > 0) addAtt(heroId, kAttPercentOffset + G_heroAttMsg.fuyun, t11);
}

// Step 9: the lotus attribute slots.
void heroMsg::mathHeroQinglianAtt(int64_t heroId) {
    if (!g_tianfuMsg) return;
    const Value lotus = g_tianfuMsg->getQinglianTbMsg();
    const Value ids = lotus.get("attID"), adds = lotus.get("attAdd");
    for (int64_t i = 1; i <= 3; ++i) {
        const double add = numAt(adds, i);
        if (add <= 0) continue;
        // An id out of range is refused (-1 is no attribute key); a missing one reads 0.
        const int64_t att = svId(numAt(ids, i), "attID").value_or(-1);
        if (!g_isHeroAttKey(att)) {
            ccErrolog("lotus attribute id out of range, ignored:", att);
            continue;
        }
        addAtt(heroId, att, add);
    }
}

// Step 10: avatars and frames whose pieces are held.
void heroMsg::mathHeadAtt(int64_t heroId) {
    const Value rows = getCfgMsg("headKuang_D");
    if (!rows.isTable()) return;
    for (const auto& [key, row] : rows.tbl()->entries()) {
        const double held = g_headMsg ? num(g_headMsg->getheadMsg(key)) : 0;
        const double needed = num(row.get("num"));
        const Value att = row.get("attID");
        // A row that needs 0 pieces is granted to everyone, even when the avatar store is absent.
        // An attID of 0 means the row gives no attribute.
        if ((needed == 0 || held >= needed) && att.isNumber() && att.asNumber() != 0)
            addAtt(heroId, att.asInt(), num(row.get("value")));
    }
}

// Step 11: passive skills at their effective level.
void heroMsg::mathHeroAttSkill(int64_t heroId) {
    const Value role = roleRow(heroId);
    for (int64_t i = 1; i <= 4; ++i) {
        const Value row = getCfgMsg("roleSkill_D", role.get("skill" + std::to_string(i)));
        if (!row.isTable() || num(row.get("bDikang")) == 2) continue;
        const double att = num(row.get("attID"));
        // Only rows with statuaType 100 that name an attribute are added to the sums; other skills
        // are passed over.
        if (num(row.get("statuaType")) != 100 || att == 0) continue;
        // This hero is marked as computing, so the level bonus comes from the sums gathered so
        // far. A source of skill levels therefore has to be added before this step to count.
        const auto [level, learned] = getHeroSkilllev(heroId, i);
        (void)learned;
        addAtt(heroId, static_cast<int64_t>(att),
               mathHeroSkillValue(heroId, i, static_cast<double>(level)));
    }
}

// Step 12: the odd talent slots of the hero's artifact.
void heroMsg::mathHeroShenqiTf(int64_t heroId) {
    if (!g_shenqiMsg) return;
    // The last two digits of the hero id are the artifact id: hero 90000001 has artifact 1.
    const int64_t artifact = heroId % 100;
    const Value row = getCfgMsg("shenqi_D", Value(artifact));
    for (int64_t slot : {1, 3, 5, 7}) {
        const int64_t lev = g_shenqiMsg->mathTbTfLev(artifact, slot);
        if (lev <= 0) continue;
        const std::string s = std::to_string(slot);
        // The slot's value is per talent level, so a value of 3 at level 4 adds 12.
        addAtt(heroId, row.get("skillID" + s).asInt(),
               num(row.get("value" + s)) * static_cast<double>(lev));
    }
}

// Step 13: the sect levels' bonuses.
void heroMsg::mathSmADDAtt(int64_t heroId) {
    if (!g_shimenMsg) return;
    for (const auto& [att, value] : g_shimenMsg->getSmAddAtt()) addAtt(heroId, att, value);
}

// Step 14: all main stats, flat to each main stat and percentage to each one's percentage.
void heroMsg::mathHeroAtt4(int64_t heroId) {
    // Both amounts are read once, before the loop adds anything. With a flat 50 and 8 percent,
    // each main stat gets 50 points and 8 percentage points, and allAtt keeps its own sums.
    const double a = mathHeroAttResut(heroId, G_heroAttMsg.allAtt);
    const double p = std::floor(sum(heroId, kAttPercentOffset + G_heroAttMsg.allAtt) * 100 / 100 *
                                10) /
                     10;
    for (int64_t i = 1; i <= 3; ++i) {
        addAtt(heroId, i, a);
        addAtt(heroId, F.allAttPercentBaseKey + i, p);
    }
}

// Step 15: precision per role level.
void heroMsg::LevChangeRation(int64_t heroId) {
    addAtt(heroId, G_heroAttMsg.jingzhun, ruleRoleLev() * F.levelPrecision);
}

// Step 16: the main stat to attack, raised by tower buff 3 when chosen for the hero's slot.
void heroMsg::setRoleMainDps(int64_t heroId) {
    // The three finals are taken before the tower buff touches the sums, so the additions below
    // all start from unraised values.
    const double m1 = mathHeroAttResut(heroId, 1), m2 = mathHeroAttResut(heroId, 2),
                 m3 = mathHeroAttResut(heroId, 3);
    const int64_t main = roleRow(heroId).get("mainAtt").asInt();
    double v = 0;
    // Kind 4 builds attack from all three stats together. A missing or unknown kind leaves v at 0,
    // and the hero gets no attack from stats.
    if (main >= 1 && main <= 3)
        v = mathHeroAttResut(heroId, main);
    else if (main == 4)
        v = (m1 + m2 + m3) * F.allStatAttack;
    // A hero with no usable batIndex reads slot 0, for which the tower buff is not asked.
    const int64_t slot = svIndex(num(heroes_.get({heroId, "batIndex"})), "batIndex").value_or(0);
    if (slot >= 1 && slot <= 3 && linkIsOpenXMTa(3, slot)) {
        if (main >= 1 && main <= 3) {
            // The raise goes into the stat's flat sum after v was read, so it does not feed back
            // into attack, which has its own factor below. The conversions that follow do see the
            // raised stat, so health, armour and the rest grow with it.
            addAtt(heroId, main, v * F.towerMainStat);
        } else if (main == 4) {
            addAtt(heroId, 1, m1 * F.towerStrength);
            addAtt(heroId, 2, m2 * F.towerAgility);
            addAtt(heroId, 3, m3 * F.towerWisdom);
        }
        v = v * F.towerAttack;
    }
    // The talent is added to the base factor, not multiplied in: talent 21 at 20 raises the factor
    // by 0.2.
    addAtt(heroId, G_heroAttMsg.dps, v * (F.attackBase + ruleTalent(21) / 100));
}

// Step 17: strength to health and armour.
void heroMsg::lilangChangeHp(int64_t heroId) {
    // Read only now so that it includes the all-stats split and the tower raise.
    const double s = mathHeroAttResut(heroId, G_heroAttMsg.liliang);
    const double t5 = ruleTalent(5);
    // Talent 17 scales only the share of health that comes from strength: at 10 it is multiplied
    // by 1.1, while health from items and pills is unchanged.
    addAtt(heroId, G_heroAttMsg.hp, s * F.strengthHealth * (1 + ruleTalent(17) / 100));
    addAtt(heroId, G_heroAttMsg.hujia, s * 0.2 * (F.strengthArmourBase + t5 / 100));
}

// Step 18: agility to armour and speed.
void heroMsg::minjieChangeSpeed(int64_t heroId) {
    const double a = mathHeroAttResut(heroId, G_heroAttMsg.minjie);
    // Armour collects a share from each of the three main stats, and talent 5 raises all three
    // shares. Each share is added to what is there, so they do not displace one another.
    addAtt(heroId, G_heroAttMsg.hujia, a * 0.05 * (F.agilityArmourBase + ruleTalent(5) / 100));
    addAtt(heroId, G_heroAttMsg.speed, a * F.agilitySpeed * (F.speedBase + ruleTalent(22) / 100));
}

// Step 19: wisdom to armour and skill chance.
void heroMsg::ZhiChangeRation(int64_t heroId) {
    const double w = mathHeroAttResut(heroId, G_heroAttMsg.zhihui);
    const double lev = ruleRoleLev();
    addAtt(heroId, G_heroAttMsg.hujia, w * 0.05 * (F.wisdomArmourBase + ruleTalent(5) / 100));
    // The chance per point of wisdom shrinks as the role level grows. Working in hundredths rounds
    // it down to two decimals: wisdom 100 at level 70 gives 30000 / 70 = 428.57, cut to 428, so
    // 4.28.
    const double r = std::floor(w * 300 / lev) / 100;
    addAtt(heroId, G_heroAttMsg.skillRation, r * (F.skillChanceBase + ruleTalent(23) / 100));
}
