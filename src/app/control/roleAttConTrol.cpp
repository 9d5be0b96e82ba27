/*
 * Keeps two registries, each keyed by attribute id and then window id: weak label handles and
 * functions. A label gets its text when it is registered or passed to setAttItemByChangeNumber; a
 * label notice only walks the dependency table and records its path, while a function notice calls
 * into the windows that are open. The progression formulas read the role through roleValue and
 * baseInfo and share no state with the registries. Loading the module creates the controller and
 * installs the hook that drops a window's labels.
 */
#include "app/control/roleAttConTrol.h"
#include "app/control/roleRebirth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/common/shellHooks.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "platform/module/Module.h"
#include "platform/ui/Widget.h"

std::unique_ptr<roleAttSource> g_roleMsg;
std::unique_ptr<roleAttConTrol> g_roleAttConTrol;

namespace {

constexpr int64_t kSpeedAtt = 17;
constexpr int64_t kDefaultRole = 90000001;
constexpr int kMaxColourLevel = 7;

// The fallback covers both a missing source and a source without this attribute. The value is not
// floored here, unlike the one written into labels.
double roleValue(int64_t attId, double fallback) {
    if (!g_roleMsg) return fallback;
    const auto v = g_roleMsg->getRoleAttValue(attId);
    return v ? v->value : fallback;
}

Value baseInfo(int64_t id) { return g_roleMsg ? g_roleMsg->getRoleBaseInfoTbMsg(id) : Value(); }

// The default row stands in only when the BOSSID entry is nil; an id that is present is looked up
// as it is.
Value roleRow() {
    const Value id = baseInfo(tbRoleBaseID::BOSSID);
    return getCfgMsg("role_D", id.isNil() ? Value(kDefaultRole) : id);
}

}  // namespace

// labelNotice recurses through this table without remembering what it visited, so the table must
// stay free of cycles. None of the dependents is a key now, so a walk ends one level down.
const std::map<int64_t, std::vector<int64_t>>& roleAttConTrol::othorAtt() {
    static const std::map<int64_t, std::vector<int64_t>> table = {
        {1, {11, 12}}, {2, {19, 20}}, {3, {13, 14}}, {4, {15, 12, 14}}, {5, {47, 48}}, {6, {33, 17}},
    };
    return table;
}

std::string roleAttConTrol::speedText(double value) { return fmt::format("{:.2f}", value / 100); }

void roleAttConTrol::registerAttLisener(int64_t attId, const std::string& wndId, const Label& label) {
    if (!label) return;
    // Only a weak handle is kept, so the registry does not keep a label alive. Registering the
    // same label twice stores it twice.
    attlisenerItems_[attId][wndId].push_back(label);
    setAttItemByChangeNumber(attId, label);
}

// A value passed in is used unfloored and together with shortText, so a caller that gives a value
// for a short-text attribute must give the text too. Without a value, the role's own number and
// text replace both.
void roleAttConTrol::setAttItemByChangeNumber(int64_t attId, const Label& label,
                                              std::optional<double> value,
                                              const std::string& shortText) {
    if (!label) return;
    double number = 0;
    std::string text = shortText;
    if (value) {
        number = *value;
    } else if (g_roleMsg) {
        if (const auto v = g_roleMsg->getRoleAttValue(attId)) {
            number = std::floor(v->value);
            text = v->shortText;
        }
    }
    const Value danwen = getCfgMsg("att_D", attId, "isDanwen");
    if (danwen.isNil()) return;
    // A setting that is not a number becomes -1, which matches neither form and leaves the label
    // untouched.
    const double kind = danwen.asNumber(-1);
    if (kind == 1) {
        label->setVar("number", Value(text));
        label->flushVars();
    } else if (kind == 0) {
        // A role value of 1234.7 is floored to 1234, so "number" gets 1234 and "number1" gets
        // "12.34". Both are set before the single flush.
        if (attId == kSpeedAtt) label->setVar("number1", Value(speedText(number)));
        label->setVar("number", Value(number));
        label->flushVars();
    }
}

void roleAttConTrol::attItemByChangeNumber(int64_t attId) {
    // Cleared here and not in labelNotice, which calls itself and would lose the path gathered so
    // far.
    noticePath_.clear();
    labelNotice(attId);
}

void roleAttConTrol::labelNotice(int64_t attId) {
    noticePath_.push_back(attId);
    const auto it = attlisenerItems_.find(attId);
    // A window's removal can leave an attribute with an empty map, so that counts as having no
    // labels. With labels under 1 the path is 1, 11, 12; without them it is just 1.
    if (it == attlisenerItems_.end() || it->second.empty()) return;
    const auto dep = othorAtt().find(attId);
    if (dep == othorAtt().end()) return;
    for (const int64_t d : dep->second) labelNotice(d);
}

void roleAttConTrol::registerAttLisenerFunc(int64_t attId, const std::string& wndId, AttFunc fn) {
    if (fn) attlisenerFuncs_[attId][wndId].push_back(std::move(fn));
}

void roleAttConTrol::attFuncmByChangeNumber(int64_t attId) {
    const auto it = attlisenerFuncs_.find(attId);
    if (it == attlisenerFuncs_.end()) return;
    // Windows come in the order of their id strings; registration order holds within one window.
    for (const auto& [wndId, fns] : it->second) {
        // Functions outlive their window's closing, so each notice asks again whether the window
        // is there.
        if (!g_WndMgr || !g_WndMgr->getWnd(wndId)) continue;
        for (const auto& fn : fns) fn(attId);
    }
}

void roleAttConTrol::delRegisterAttLisener(const std::string& wndId) {
    for (auto& [attId, byWnd] : attlisenerItems_) byWnd.erase(wndId);
}

std::size_t roleAttConTrol::labelCount(int64_t attId, const std::string& wndId) const {
    const auto it = attlisenerItems_.find(attId);
    if (it == attlisenerItems_.end()) return 0;
    const auto w = it->second.find(wndId);
    return w == it->second.end() ? 0 : w->second.size();
}

std::size_t roleAttConTrol::labelCount() const {
    std::size_t n = 0;
    for (const auto& [attId, byWnd] : attlisenerItems_)
        for (const auto& [wndId, labels] : byWnd) n += labels.size();
    return n;
}

// Level 50 needs (50 + 100) * 50 = 7500.
double roleAttConTrol::getRoleNeedExp() const {
    const double level = roleValue(RoleAttMsg::level, 0);
    return (level + 100) * level;
}

double roleAttConTrol::getRoleMaxJinHua() const {
    return tbGameConst::baseMaxJinjie + roleValue(RoleAttMsg::zhuansheng, 0) * tbGameConst::addJinjie;
}

// An explicit 0 differs from no argument: 0 gives 20, while no argument reads the role's own
// jinhua.
double roleAttConTrol::getMaxLev(std::optional<double> jinhua) const {
    const double j = jinhua ? *jinhua : roleValue(RoleAttMsg::jinhua, 0);
    return (j + 1) * tbGameConst::addMaxLev;
}

// With zhuansheng 0 the highest jinhua is 5, which gives (5 + 1) * 20 = 120.
double roleAttConTrol::mathZuansNeedLev() const { return getMaxLev(getRoleMaxJinHua()); }

// A BOSSIDBianyi entry of exactly 1 selects nSortMax as the base. A base of 12 with jinhua 3 and
// zizhi 4 gives 12 + 30 + 4 = 46.
double roleAttConTrol::getZizhi() const {
    const Value row = roleRow();
    const bool mutated = baseInfo(tbRoleBaseID::BOSSIDBianyi).asNumber(0) == 1;
    const double base = row.get(mutated ? "nSortMax" : "nSort").asNumber(0);
    return base + roleValue(RoleAttMsg::jinhua, 0) * tbGameConst::addzizhi +
           roleValue(RoleAttMsg::zizhi, 0);
}

std::tuple<std::string, int, std::string, int> roleAttConTrol::getBossName() const {
    const Value row = roleRow();
    const double j = roleValue(RoleAttMsg::jinhua, 0);
    std::string name = row.get("name").toString();
    int level = 1;
    // Above 0 the stage title is put before the name and its nType sets the level; otherwise the
    // plain name goes with level 1.
    if (j > 0) {
        const Value title = getCfgMsg("roleJinJieLev_D", Value(j));
        name = title.get("name").toString() + "·" + name;
        // Clamped as a double before the cast, so the int stays within 0 to 7; an nType of 9 gives
        // 7.
        level = static_cast<int>(std::clamp(title.get("nType").asNumber(1), 0.0, double(kMaxColourLevel)));
    }
    level = std::min(level, kMaxColourLevel);
    const int colour = G_tb_TextColor.get(level).value_or(0);
    return {name, colour, row.get("icon").toString(), level};
}

std::pair<std::string, std::string> roleAttConTrol::getFubenName() const {
    double mapType = 1;
    int64_t floorNo = 1;
    if (g_baseMsg) {
        mapType = g_baseMsg->getOther(Value("mapType")).asNumber(1);
        const Value floors = g_baseMsg->getTbInteger(Value("fubenCurLev"));
        // The floor is looked up by map type; a missing table or entry leaves floor 1.
        if (floors.isTable()) floorNo = floors.get(Value(mapType)).asInt(1);
    }
    const std::string name = getCfgMsg("map_D", Value(mapType), "name").toString();
    return {fmt::format("{}[{}]层", name, floorNo), name};
}

PF_REGISTER_MODULE("app.control.roleAttConTrol", [] {
    g_roleAttConTrol = std::make_unique<roleAttConTrol>();
    // The hook captures nothing and reads the global at each call, so it serves whichever
    // controller is current after the module runs again.
    shellHooks().delRegisterAttLisener = [](const std::string& wndId) {
        if (g_roleAttConTrol) g_roleAttConTrol->delRegisterAttLisener(wndId);
    };
});

double roleRebirthLevel() { return roleValue(RoleAttMsg::zhuansheng, 0); }
