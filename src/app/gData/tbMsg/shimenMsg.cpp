// The sect store.
#include "app/gData/tbMsg/shimenMsg.h"

#include "app/common/cfgMsg.h"
#include "app/control/baseConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/heroRuleLinks.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "public/define/define.h"

std::unique_ptr<shimenMsg> g_shimenMsg;

Value shimenMsg::getTbshimenMsg(const Value& id) const {
    return id.isNil() ? tasks_ : tasks_.get(id);
}

void shimenMsg::setTbshimenMsg(const Value& record) {
    if (record.isTable() && !record.get("id").isNil()) tasks_.set(record.get("id"), record);
}

void shimenMsg::setTbshimenMsgAll(const Value& map) { tasks_ = map.isTable() ? map : Value::table(); }

// The level, bonuses and skills of one sect experience, from one walk of the level table.
// Equipment, gem and pet rules read them in inner loops, so the walk runs only when the
// experience has changed since the last one.
const shimenMsg::Derived& shimenMsg::derived() const {
    const double exp = g_baseMsg ? num(g_baseMsg->getOther(otherDBMsgID.shimenExp)) : 0;
    // The experience is the only cache key, so a change in the level table alone does not trigger
    // a new walk. The valid flag is needed because the first experience may equal the value of the
    // still unfilled cache.
    if (derivedValid_ && derived_.exp == exp) return derived_;
    ++walks_;
    Derived d;
    d.exp = exp;
    d.into = exp;
    struct Stage {
        int64_t firstKey = 0;
        double value = 0;
        int64_t lastLevel = 0;
    };
    std::map<int64_t, Stage> stages;
    std::map<int64_t, int64_t> stageOfRow;
    // Keys must run from 1 without gaps, since the first missing row ends the walk.
    for (int64_t key = 1;; ++key) {
        const Value row = getCfgMsg("shimenLev_D", Value(key));
        if (!row.isTable()) break;
        const int64_t stage = static_cast<int64_t>(num(row.get("nType")));
        stageOfRow[key] = stage;
        // The first row of a stage supplies its skill value and its length: a stage starting at
        // key 11 with maxLev 10 ends at level 20.
        if (!stages.count(stage)) {
            Stage s;
            s.firstKey = key;
            s.value = num(row.get("FdecNum1"));
            s.lastLevel = key + static_cast<int64_t>(num(row.get("maxLev"))) - 1;
            stages[stage] = s;
        }
        const double maxExp = num(row.get("maxExp"));
        // Thresholds are total experience, and a level counts only if the one before it was
        // reached. With rows of 100 and 250, experience 180 gives level 1 with 80 into the next,
        // and 50 gives level 0 with 50. The walk goes on past the reached level so that all stages
        // are recorded.
        if (exp >= maxExp && d.level == key - 1) {
            d.level = key;
            d.into = exp - maxExp;
        }
    }
    for (int64_t key = 1; key <= d.level; ++key) {
        const Value row = getCfgMsg("shimenLev_D", Value(key));
        const Value att = row.get("addAttID");
        // Bonuses of all reached levels add up per attribute; rows without a numeric attribute id
        // give none.
        if (att.isNumber()) d.addAtt[att.asInt()] += num(row.get("value"));
    }
    if (d.level > 0) {
        const int64_t current = stageOfRow[d.level];
        for (const auto& [stage, s] : stages) {
            // A stage's skill is earned when its last level is reached. If stage 2 covers levels
            // 11 to 20, level 19 has only the skills of lower stages and level 20 adds that of
            // stage 2.
            if (stage < current || (stage == current && d.level >= s.lastLevel))
                d.skills[stage] = s.value;
        }
    }
    derived_ = std::move(d);
    derivedValid_ = true;
    return derived_;
}

// The second value is the experience gained since the current level, or the whole experience at
// level 0.
std::pair<int64_t, double> shimenMsg::mathSMLev() const {
    const Derived& d = derived();
    return {d.level, d.into};
}

// Returns a copy, because the reference from derived() points to the cache that the next walk
// overwrites.
std::map<int64_t, double> shimenMsg::getSmAddAtt() const { return derived().addAtt; }

double shimenMsg::getSmSkillValue(int64_t stageType) const {
    const Derived& d = derived();
    auto it = d.skills.find(stageType);
    // A stage not yet completed, or unknown, gives 0, so callers can add the result without a
    // check.
    return it == d.skills.end() ? 0 : it->second;
}

bool shimenMsg::isRightGoods(const Value& rowKey, const Value& goodsId, const Value& count,
                             const Value& minGrade) const {
    const Value req = getCfgMsg("shimen_D", rowKey);
    const Value goods = getCfgMsg("goods_D", goodsId);
    if (!req.isTable() || !goods.isTable()) return false;
    // Compared as text, so a number and a string with the same digits match.
    if (req.get("bagValue").toString() != goods.get("value2").toString()) return false;
    // With no positive count only the kind is checked; the grade is tested only together with the
    // held amount.
    if (num(count) > 0) {
        const double held = g_bagMsg ? num(g_bagMsg->getGoodsTbMsg(goodsId)) : 0;
        if (held < num(count)) return false;
        if (num(minGrade) > 0 && num(goods.get("value5")) < num(minGrade)) return false;
    }
    return true;
}

bool shimenMsg::isRightRune(const Value& rowKey, const Value& runeId, const Value& count,
                            const Value& minLevel) const {
    const Value req = getCfgMsg("shimen_D", rowKey);
    const Value rune = getCfgMsg("rune_D", runeId);
    if (!req.isTable() || !rune.isTable()) return false;
    const auto want = req.get("bagValue").toNumber();
    // The last two digits of the rune id are its kind, so 305 fits a wanted 5. A requirement that
    // is not numeric fits no rune.
    if (!want || *want != static_cast<double>(runeId.asInt() % 100)) return false;
    if (num(count) > 0) {
        const double held = g_bagMsg ? num(g_bagMsg->getRuneTbMsg(runeId)) : 0;
        if (held < num(count)) return false;
        if (num(minLevel) > 0 && num(rune.get("lev")) < num(minLevel)) return false;
    }
    return true;
}

bool shimenMsg::isRightEquItem(const Value& rowKey, const Value& equId) const {
    const Value req = getCfgMsg("shimen_D", rowKey);
    const Value item = g_zbMsg ? g_zbMsg->getEuqTbMsg(equId) : Value();
    if (!req.isTable() || !item.isTable()) return false;
    // A missing bagValue becomes 0, which the "at least" cases below then compare against.
    const double want = req.get("bagValue").toNumber().value_or(0);
    // bagValueType picks which property of the item is tested; an unlisted type accepts nothing.
    switch (static_cast<int64_t>(num(req.get("bagValueType")))) {
        case 1:
            return num(item.get("yanse")) >= want;
        case 2:
            return num(item.get("jdValue")) == want && num(item.get("zbLev")) >= 10;
        case 3:
            return num(item.get("kongNum")) >= want;
        case 4:
            return num(item.get("pinjie")) >= want;
        case 5:
            // The type check keeps an item without qhLev from passing a requirement of 0.
            return item.get("qhLev").isNumber() && num(item.get("qhLev")) >= want;
        case 6: {
            // One matching entry in the list is enough.
            const Value types = item.get("CAttType");
            for (int64_t i = 1; i <= types.len(); ++i)
                if (numAt(types, i) == want) return true;
            return false;
        }
        case 7: {
            // buwei is not read from the item but from the row found through its cfgID; without
            // g_getNameConTrol the row is nil.
            const Value row = g_getNameConTrol
                                  ? g_getNameConTrol->getAllMsgEqu(num(item.get("cfgID")))
                                  : Value();
            return num(row.get("buwei")) == want;
        }
        case 8:
            // Any positive jdValue passes; like case 9, this ignores bagValue.
            return num(item.get("jdValue")) > 0;
        case 9: {
            // Passes when at least one entry is above 0, that is, when the item holds a gem.
            const Value gems = item.get("runeMsg");
            for (int64_t i = 1; i <= gems.len(); ++i)
                if (numAt(gems, i) > 0) return true;
            return false;
        }
        default:
            return false;
    }
}

int64_t shimenMsg::getAdsFreeNum() const {
    return ruleVipBonus(11) > 0 ? 20 : 5;
}
