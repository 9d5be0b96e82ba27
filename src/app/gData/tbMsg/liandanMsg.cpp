// The crafting store and its rules.
#include "app/gData/tbMsg/liandanMsg.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/control/baseConTrol.h"
#include "app/control/heroRuleLinks.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "public/define/define.h"

std::unique_ptr<liandanMsg> g_liandanMsg;

namespace {

// The talent that shortens refining.
constexpr int64_t kRefineTalent = 7;
// Free forging materials up to this equipment level.
constexpr double kFreeForgingMaxLev = 10;

Value equRecord(const Value& equId) {
    if (!g_zbMsg || !equId.isNumber()) return Value();
    const Value r = g_zbMsg->getEuqTbMsg(equId);
    // A record that is no table becomes nil, so callers need only one test.
    return r.isTable() ? r : Value();
}

// The zbLev of a piece, nothing without a record.
std::optional<double> equLevel(const Value& equId) {
    const Value r = equRecord(equId);
    if (r.isNil()) return std::nullopt;
    return craftNum(r.get("zbLev"));
}

// Walks hechengCailiao_D in key order (keys 1, 2, 3 ... without gaps).
template <class Fn>
void eachStep(Fn fn) {
    // The first missing key ends the walk, so a gap in the keys would hide the rows behind it. The
    // callback returns false to stop earlier.
    for (int64_t key = 1;; ++key) {
        const Value row = getCfgMsg(Value("hechengCailiao_D"), Value(key));
        if (!row.isTable() || !fn(key, row)) return;
    }
}

}  // namespace

double craftNum(const Value& v, double def) { return v.isNumber() ? v.asNumber() : def; }

Value liandanMsg::getTbMsg(int64_t id) {
    return getCfgMsg(Value(id < kForgingRecipeFirst ? "daoyao_D" : "hecheng_D"), Value(id));
}

bool liandanMsg::isJIhuo(int64_t id) const {
    const Value row = getTbMsg(id);
    const Value record = getLianDanMsg(Value(id));
    // A stored status of 1 or more is enough by itself, even without a config row; the role level
    // is looked at only after that.
    if (record.isTable() && craftNum(record.get("status")) >= 1) return true;
    if (!row.isTable()) return false;
    const Value open = row.get("openLev");
    // A missing or negative openLev means the level alone does not open the recipe.
    if (!open.isNumber() || open.asNumber() < 0) return false;
    const double lev = g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1;
    return lev >= open.asNumber();
}

std::pair<double, double> liandanMsg::getShuLD(int64_t id) const {
    const Value row = getTbMsg(id);
    const Value record = getLianDanMsg(Value(id));
    return {craftNum(row.get("sldValue")), record.isTable() ? craftNum(record.get("doNums")) : 0};
}

std::pair<double, double> liandanMsg::getRation(int64_t id) const {
    const Value row = getTbMsg(id);
    const double made = getShuLD(id).second;
    // An initial 40 with 0.5 per item made gives 55 after 30 items; after 200 it would be 140 and
    // is held at 100.
    const double s = craftNum(row.get("succesInit")) + made * craftNum(row.get("succesInitAdd"));
    return {100, std::min(s, 100.0)};
}

// Gives five amounts, counting up from numberMin, each with its chance in percent. A rate of 60
// makes p 20, so the weights are 200, 160, 90, 40 and 30 out of 520 and the first chance is 38.4.
// Adding the same p to each weight shifts the odds towards the larger amounts as the rate rises.
std::vector<std::pair<double, double>> liandanMsg::getNumRation(int64_t id) const {
    const auto [m, s] = getRation(id);
    const double p = std::floor(s * 100 / m) / 3;
    const double w[5] = {180 + p, 140 + p, 70 + p, 20 + p, 10 + p};
    const double total = 420 + 5 * p;
    const double first = craftNum(getTbMsg(id).get("numberMin"));
    std::vector<std::pair<double, double>> out;
    // Each chance is cut down to a tenth of a percent, so the five can add up to slightly less
    // than 100.
    for (int k = 0; k < 5; ++k) out.emplace_back(first + k, std::floor(w[k] * 1000 / total) / 10);
    return out;
}

double liandanMsg::getLianDanTime(int64_t id) const {
    const double t = craftNum(getTbMsg(id).get("needTime"));
    const auto [maxNum, made] = getShuLD(id);
    // A row without a proficiency maximum gives no proficiency cut.
    double r = maxNum > 0 ? made / maxNum : 0;
    r = std::min(r, 1.0);
    const double v = g_tianfuMsg ? g_tianfuMsg->getTianfuOpenValue(kRefineTalent).first : 0;
    // Full proficiency cuts a fifth of the time, and the talent value counts as percent. Half
    // proficiency and a talent of 10 cut 0.1 each, so 100 becomes 80.
    double cut = 0.2 * r + v / 100;
    // At least a tenth of the time remains before rounding down, however high the talent is.
    cut = std::min(cut, 0.9);
    return std::floor(t * (1 - cut));
}

bool liandanMsg::mathZbLQCL(const Value& equId) const {
    const auto lev = equLevel(equId);
    if (!lev) return false;
    // The achievement count is asked for only when the level is low enough, and both conditions
    // must hold.
    return *lev <= kFreeForgingMaxLev &&
           linkAchievementCount(g_TaskStatisticsType.Achivement_FLLB, 1) > 0;
}

// Prices a recipe by the level of one piece: the given one, else the first selected, or with
// maxLev the highest selected one. No cost comes back when that level is unknown or the step table
// is empty.
std::optional<ForgingCost> liandanMsg::getLQCailiao(int64_t recipe, const Value& equId,
                                                   bool maxLev) const {
    Value e = equId;
    if (e.isNil()) {
        const auto first = getSelectIDFirst(1);
        if (first) e = Value(*first);
    }
    std::optional<double> lev;
    if (maxLev) {
        const auto [l, id] = getSelectIDMaxLev();
        if (id != 0) {
            lev = l;
            // The piece found here also replaces the one passed in, because the later mathCostQhun
            // call must price the same piece.
            e = Value(id);
        }
    } else {
        lev = equLevel(e);
    }
    if (!lev) return std::nullopt;
    Value step, last;
    eachStep([&](int64_t, const Value& row) {
        last = row;
        // Takes the first step at or above the level: with steps 10, 20 and 30, level 15 uses 20,
        // and level 35 falls back to the last row. This relies on levels rising with the key.
        if (craftNum(row.get("lev")) >= *lev) {
            step = row;
            return false;
        }
        return true;
    });
    if (step.isNil()) step = last;
    if (step.isNil()) return std::nullopt;
    ForgingCost cost;
    const char* ids[3] = {"cailiao3", "cailiao4", "cailiao5"};
    const char* counts[3] = {"Num3", "Num4", "Num5"};
    for (int i = 0; i < 3; ++i) {
        cost.ids[i] = static_cast<int64_t>(craftNum(step.get(ids[i])));
        cost.counts[i] = craftNum(step.get(counts[i]));
    }
    // For this recipe type the second material is replaced as a whole, id and count, while the
    // first and third keep the values of the step row.
    if (craftNum(getTbMsg(recipe).get("needClType")) == 1) {
        cost.ids[1] = kQihunItem;
        cost.counts[1] = craftNum(mathCostQhun(e, recipe).get("Num6"));
    }
    return cost;
}

Value liandanMsg::mathCostQhun(const Value& equId, int64_t recipe) const {
    double lev = equLevel(equId).value_or(0);
    // A recipe that selects three pieces goes by the highest selected level and ignores equId;
    // with nothing selected that level is 0.
    if (craftNum(getTbMsg(recipe).get("selectNums")) == 3) lev = getSelectIDMaxLev().first;
    // Starts at the first row, so a level below every step still gets a row.
    int64_t stepKey = 1;
    eachStep([&](int64_t key, const Value& row) {
        // Rounds down, unlike getLQCailiao: with steps 10, 20 and 30, level 15 uses the row of 10.
        if (craftNum(row.get("lev")) > lev) return false;
        stepKey = key;
        return true;
    });
    return getCfgMsg(Value("hechengCailiao_D"), Value(stepKey));
}

int liandanMsg::getSelectID(int64_t id) const {
    return std::find(selectID_.begin(), selectID_.end(), id) != selectID_.end() ? 1 : 0;
}

// Toggles the id. Erasing keeps the order of the rest, so after selecting 5 and 7, passing 5 again
// makes 7 the first selected.
void liandanMsg::setSelectID(int64_t id) {
    const auto it = std::find(selectID_.begin(), selectID_.end(), id);
    if (it != selectID_.end())
        selectID_.erase(it);
    else
        selectID_.push_back(id);
}

std::optional<int64_t> liandanMsg::getSelectIDFirst(size_t n) const {
    // Positions count from 1; 0 or one past the end gives nothing.
    if (n < 1 || n > selectID_.size()) return std::nullopt;
    return selectID_[n - 1];
}

std::pair<double, int64_t> liandanMsg::getSelectIDMaxLev() const {
    double best = 0;
    int64_t bestId = 0;
    bool any = false;
    for (const int64_t id : selectID_) {
        // An id of 0 in the result means that no piece was found, so only positive ids may
        // compete.
        if (id <= 0) continue;
        const auto lev = equLevel(Value(id));
        if (!lev) continue;
        // On equal levels the piece selected later wins. The flag lets the first known piece in
        // whatever its level is.
        if (!any || *lev >= best) {
            best = *lev;
            bestId = id;
            any = true;
        }
    }
    return {best, bestId};
}
