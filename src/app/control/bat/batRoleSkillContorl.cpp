#include "app/control/bat/batRoleSkillContorl.h"

#include <algorithm>

#include "app/common/cclog.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batSkillRules.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "config/Config.h"

std::unique_ptr<batRoleSkillContorl> g_batRoleSkillContorl;
std::unique_ptr<batRoleSkillContorl> g_batRoleSkillContorlMn;

void batSkillHooks::showSkill_10(batRoleSkillContorl&, int, int64_t skillId, double value) {
    // 95000304 -> -304, 95000804 -> -804.
    if (g_batTbMsg) g_batTbMsg->setTbGuanghuanMSg(-static_cast<int>(skillId % 10000), value);
}

batRoleSkillContorl::batRoleSkillContorl(bool replay) : replay_(replay) { setHooks(nullptr); }

batContorl& batRoleSkillContorl::contorl() const {
    return replay_ ? *g_batContorl : *g_batContorlMn;
}

namespace {
// The function a virtual call of `m` on `h` reaches, callable with `h` as its first
// argument; nullptr where that is batSkillHooks' own body. With GCC it is read from the
// object's table (GCC's documented extraction of a bound member function: the overrider,
// or its thunk where `this` needs adjusting), so an override at any depth is found and
// nothing else is; otherwise `viaTable`, which makes the virtual call.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wpmf-conversions"
template <class Fn, class Pm>
Fn reached(batSkillHooks& h, Pm m) {
    return (Fn)(h.*m);
}
#pragma GCC diagnostic pop
template <class Fn, class Pm>
Fn overrideOf(batSkillHooks& h, Pm m, Fn) {
    static batSkillHooks defaults;
    const Fn f = reached<Fn>(h, m);
    return f == reached<Fn>(defaults, m) ? nullptr : f;
}
#else
template <class Fn, class Pm>
Fn overrideOf(batSkillHooks&, Pm, Fn viaTable) {
    return viaTable;
}
#endif
}  // namespace

void batRoleSkillContorl::setHooks(std::shared_ptr<batSkillHooks> hooks) {
    hooks_ = hooks ? std::move(hooks) : std::make_shared<batSkillHooks>();
    fromRows_ = hooks_->answersFromRows();
    floorOwn_ = hooks_->floorOnlyOf90000009();
    using S = batRoleSkillContorl;
    batSkillHooks& h = *hooks_;
    Calls c;
    c.factory2 = overrideOf(h, &batSkillHooks::showSkillFactory2,
                            +[](batSkillHooks* k, S& s, int t, int u, int o, double v, bool b) {
                                k->showSkillFactory2(s, t, u, o, v, b);
                            });
    // Hooks that keep no skill are rare and answer at once: the ownership ask is always a
    // call, with no test first.
    const auto owns = +[](batSkillHooks* k, S& s, int u, int64_t id) { return k->isHSkill(s, u, id); };
    c.owns = overrideOf(h, &batSkillHooks::isHSkill, owns);
    if (!c.owns) c.owns = owns;
    c.value = overrideOf(h, &batSkillHooks::mathSkillValue,
                         +[](batSkillHooks* k, S& s, int u, int64_t id) { return k->mathSkillValue(s, u, id); });
    c.pet = overrideOf(h, &batSkillHooks::showPetSkillFactory,
                       +[](batSkillHooks* k, S& s, int kind, int u, int o, double v) {
                           return k->showPetSkillFactory(s, kind, u, o, v);
                       });
    c.petByType = overrideOf(h, &batSkillHooks::showPetSkillFactoryByType,
                             +[](batSkillHooks* k, S& s, int t, int u, int o) { k->showPetSkillFactoryByType(s, t, u, o); });
    c.petHero = overrideOf(h, &batSkillHooks::showPetSkillFactoryHero,
                           +[](batSkillHooks* k, S& s, int u, int o, int v) { k->showPetSkillFactoryHero(s, u, o, v); });
    c.tick = overrideOf(h, &batSkillHooks::openBufContorl,
                        +[](batSkillHooks* k, S& s, int u, int b) { k->openBufContorl(s, u, b); });
    c.floor = overrideOf(h, &batSkillHooks::skillIDContorl95000903DD,
                         +[](batSkillHooks* k, S& s, int u, double hp) { return k->skillIDContorl95000903DD(s, u, hp); });
    calls_ = c;
}

namespace {
std::optional<int> defaultCount(int key) {
    const batAttRow* row = g_batCfg ? g_batCfg->att(key) : nullptr;
    if (!row) return std::nullopt;
    return static_cast<int>(row->maxCount);
}
std::string attName(int key) {
    const batAttRow* row = g_batCfg ? g_batCfg->att(key) : nullptr;
    return row ? row->name : std::string();
}
}  // namespace

void batRoleSkillContorl::toBojStatusBuf(int toRoleID, int bufID, double value,
                                         std::optional<int> count, int64_t skillID,
                                         bool isShowEff) {
    batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(toRoleID) : nullptr;
    if (!r) return;
    // The attribute row's count is read only where no count is given (the only case that uses it).
    batRules::statusWrite(*r, bufID, value, count, skillID, count ? std::nullopt : defaultCount(bufID));
    if (isShowEff && isReplay()) {
        batWnd().addTbTextMSg(textBatstrType::statusBuf, toRoleID,
                              Value::object({{"skill", bufID}, {"value", value}}), Value(), -1, {});
        contorl().statusContorl(toRoleID, batStatusTypes::statusBuf, bufID, value, attName(bufID));
    }
    if (isReplay()) batWnd().setWndStatusbufList(toRoleID);
}

void batRoleSkillContorl::addToBojStatusBuf(int toRoleID, int bufID, double value,
                                            std::optional<int> count, int64_t skillID,
                                            bool isShowEff) {
    batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(toRoleID) : nullptr;
    if (!r) return;
    // The attribute row's count is read only where no count is given (the only case that uses it).
    const double total = batRules::statusAdd(*r, bufID, value, count, skillID, count ? std::nullopt : defaultCount(bufID));
    if (isShowEff && isReplay()) {
        batWnd().addTbTextMSg(textBatstrType::statusBuf, toRoleID,
                              Value::object({{"skill", bufID}, {"value", value}}), Value(), -1, {});
        contorl().statusContorl(toRoleID, batStatusTypes::statusBuf, bufID, total, attName(bufID));
    }
    if (isReplay()) batWnd().setWndStatusbufList(toRoleID);
}

void batRoleSkillContorl::roleStatusBufTime(int roleID, int count) {
    batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(roleID) : nullptr;
    if (!r) return;
    if (batRules::statusCountDown(*r, count) && isReplay()) batWnd().setWndStatusbufList(roleID);
}

void batRoleSkillContorl::cleanRoleStatusBuf(int roleID, int bufID, std::optional<int64_t> skillID) {
    if (bufID <= 0) return;
    batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(roleID) : nullptr;
    if (r) batRules::statusClean(*r, bufID, skillID);
}

std::pair<double, int> batRoleSkillContorl::getStatusBufByID(int roleID, int bufID,
                                                             std::optional<int64_t> skillID) const {
    const batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(roleID) : nullptr;
    if (!r) {
        // The replay's instance switches logging on for this line; the simulation's writes
        // it under the switch as it stands.
        if (replay_) {
            const Value was = g_Cfg.Debug;
            g_Cfg.Debug = true;
            cclog("getStatusBufByID: no record", roleID, bufID);
            g_Cfg.Debug = was;
        } else {
            cclog("getStatusBufByID: no record", roleID, bufID);
        }
        return {0, 0};
    }
    return batRules::statusGet(*r, bufID, skillID);
}

void batRoleSkillContorl::roleBufTime(int roleID) {
    batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(roleID) : nullptr;
    if (!r) return;
    // Without buffs nothing expires and no hook runs: the status count-down on the record in
    // hand (roleStatusBufTime's), none at all without statuses.
    if (r->bufMsg.empty()) {
        if (!r->statusMsg.empty() && batRules::statusCountDown(*r, -1) && isReplay())
            batWnd().setWndStatusbufList(roleID);
        return;
    }
    batIdLease lease;
    std::vector<int>& expired = *lease;
    const bool counted = batRules::bufCountDown(*r, expired);
    // The expiry hooks (and the screen) may store records or replace the store: the record
    // is looked up again unless the store is the same one and has stored nothing since.
    const batTbMsg* store = g_batTbMsg.get();
    const uint64_t version = store->version();
    for (int id : expired) hooks_->roleBufExpired(*this, roleID, id);
    if (counted && isReplay()) batWnd().setWndbufList(roleID);
    if (g_batTbMsg.get() != store || store->version() != version) {
        roleStatusBufTime(roleID);
        return;
    }
    if (!r->statusMsg.empty() && batRules::statusCountDown(*r, -1) && isReplay())
        batWnd().setWndStatusbufList(roleID);
}

void batRoleSkillContorl::cleanRoleBuf(int roleID, int bufID) {
    batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(roleID) : nullptr;
    if (!r) return;
    auto& list = r->bufMsg;
    const size_t before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const batBufEntry& b) { return b.id == bufID; }),
               list.end());
    if (list.size() != before) batRules::bufChanged(*r, bufID);
    if (isReplay()) batWnd().setWndbufList(roleID);
}
