// The hero rules' reads of other modules, the per-computation memo, and the registrations of
// this subsystem's stores with the shared layer.
#include "app/control/heroRuleLinks.h"

#include <cmath>
#include <map>

#include "app/common/cclog.h"
#include "app/common/shellHooks.h"
#include "app/control/baseConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "public/define/define.h"

namespace {
// depth counts the live RuleScope objects, and the cached values count only while it is above 0.
// haveRoleLev tells whether roleLev has been filled, so the initial 1 is not taken for a cached
// level.
struct Memo {
    int depth = 0;
    std::map<int64_t, double> vip, talent;
    bool haveRoleLev = false;
    double roleLev = 1;
};
// Built on first use, so it is ready whenever the first scope or rule read comes. One instance
// serves every caller and has no lock.
Memo& memo() {
    static Memo m;
    return m;
}

// Outside a scope each call computes afresh and stores nothing. Inside one, the first result for a
// key is kept, a 0 included, so a bonus that is not open is not looked up again either.
template <class F>
double remembered(std::map<int64_t, double>& cache, int64_t key, F compute) {
    if (memo().depth == 0) return compute();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const double v = compute();
    cache.emplace(key, v);
    return v;
}
}  // namespace

RuleScope::RuleScope() { ++memo().depth; }

RuleScope::~RuleScope() {
    // Only the outermost scope clears: going from 2 to 1 keeps the values, going from 1 to 0 drops
    // them. A VIP or talent change made while a scope lives therefore stays unseen for keys
    // already read. roleLev itself needs no reset, because the flag guards it.
    if (--memo().depth == 0) {
        memo().vip.clear();
        memo().talent.clear();
        memo().haveRoleLev = false;
    }
}

// A result that is not a number counts as 0, as does a missing controller. Inside a scope that 0
// is remembered too.
double ruleVipBonus(int64_t n) {
    return remembered(memo().vip, n, [n] {
        return g_baseConTrol ? num(g_baseConTrol->isOpenVipLev(n).first) : 0.0;
    });
}

double ruleTalent(int64_t n) {
    return remembered(memo().talent, n,
                      [n] { return g_tianfuMsg ? g_tianfuMsg->getTianfuOpenValue(n).first : 0.0; });
}

// Not memoised, unlike the two reads above: the store is asked on every call, even inside a scope.
double ruleSectSkill(int64_t n) { return g_shimenMsg ? g_shimenMsg->getSmSkillValue(n) : 0.0; }

double ruleRoleLev() {
    Memo& m = memo();
    if (m.depth > 0 && m.haveRoleLev) return m.roleLev;
    double lev = g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1.0;
    // Raised before it is stored, so the remembered level keeps the minimum of 1 as well.
    if (lev < 1) lev = 1;
    if (m.depth > 0) {
        m.roleLev = lev;
        m.haveRoleLev = true;
    }
    return lev;
}

int64_t wornSlotCount(const Value& slots) {
    const int64_t n = slots.len();
    // This loop only reports and does not change the result. It stops at the first item found,
    // giving one log entry per call. A list of 8 with an item in slot 8 logs once and returns 6; a
    // list of 4 returns 4.
    for (int64_t s = 7; s <= n; ++s)
        if (num(slots.get(s)) > 0) {
            ccErrolog("equipment past slot 6, not counted:", slots.get(s));
            break;
        }
    return n < 6 ? n : 6;
}

// ---- modules built elsewhere ----

Value linkFubenRecord() {
    // Anything but a table becomes an empty table, so callers can read fields without testing for
    // nil first.
    const Value run = ports::g_fubenMsg.getfubenTbMsg().value_or(Value());
    return run.isTable() ? run : Value::table();
}

bool linkIsOpenXMTa(int64_t buffId, std::optional<int64_t> slot) {
    return ports::g_fubenMsg.isOpenXMTa(buffId, slot ? Value(*slot) : Value()).value_or(false);
}

double linkMathHuiXinHurt(double value) {
    if (const auto asked = ports::g_batTbMsg.mathHuiXinHurt(value)) return *asked;
    // Until the battle records are loaded, the same rule from the account's furthest map.
    const Value maxMap = g_baseMsg ? g_baseMsg->getOther(otherDBMsgID.maxMap) : Value();
    const double m = num(maxMap, 1);
    // For a furthest map of 31: 310 / 25 is 12.4, rounded up to 13, giving a divisor of 1.3; a
    // value of 100 then becomes 76.
    const double divisor = std::ceil(m * 10 / 25) / 10;
    // A furthest map of 0 makes the divisor 0, so the value is returned unconverted instead of
    // being divided by it.
    if (divisor <= 0) return value;
    return std::floor(value / divisor);
}

Value linkBatTeam() {
    const Value team = g_baseMsg ? g_baseMsg->getTbInteger(tbIntegerKEy.tbBatHero) : Value();
    return team.isTable() ? team : Value::array({0, -1, -1});
}

std::optional<int64_t> linkBatIndex(int64_t heroId) {
    const Value team = linkBatTeam();
    // The heroId > 0 test keeps an id of 0 or -1 from matching an open or locked slot.
    for (int64_t i = 1; i <= 3; ++i)
        if (num(team.get(i)) == static_cast<double>(heroId) && heroId > 0) return i;
    return std::nullopt;
}

double linkAchievementCount(int64_t kind, int64_t level) {
    return ports::g_taskConTrol.getAchivementFinishNum(kind, level).value_or(0);
}

Value linkLianDanRecord(const Value& recipeId) {
    return ports::g_liandanMsg.getLianDanMsg(recipeId).value_or(Value());
}

Value linkOtherPlayerEqu(const Value& playerId, const Value& equId) {
    return ports::g_rankMsg.getTbUserMsgEuq(playerId, equId).value_or(Value());
}

Value linkOtherPlayerHero(const Value& playerId, const Value& heroId) {
    return ports::g_rankMsg.getRoleInfo(playerId, heroId).value_or(Value());
}

Value linkPkUnit(int64_t battleId) {
    return ports::g_batTbMsgPK.getBatInfo(battleId).value_or(Value());
}

// ---- the shell's name and icon services ----

void installHeroRuleLinks() {
    // Both the name and the icon registration call this; the second call assigns equivalent
    // functions over the first.
    ShellHooks& hooks = shellHooks();
    // The service pointer is tested when the hook runs, not when it is installed, so the hook may
    // be set before the name service exists and gives an empty CfgItemInfo until then.
    hooks.getAllMsg = [](int64_t cfgId) {
        return g_getNameConTrol ? g_getNameConTrol->getAllMsg(static_cast<double>(cfgId))
                                : CfgItemInfo{};
    };
    // The icon builders are static, so these two hooks need no g_iconConTrol instance.
    hooks.getHeadIcon = [](const std::string& n) { return iconConTrol::getHeadIcon(n); };
    hooks.getMainBtnIcon = [](const std::string& n) { return iconConTrol::getMainBtnIcon(n); };
}
