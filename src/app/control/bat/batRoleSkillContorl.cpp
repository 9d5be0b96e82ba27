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

batRoleSkillContorl::batRoleSkillContorl(bool replay)
    : replay_(replay), hooks_(std::make_shared<batSkillHooks>()) {}

batContorl& batRoleSkillContorl::contorl() const {
    return replay_ ? *g_batContorl : *g_batContorlMn;
}

void batRoleSkillContorl::setHooks(std::shared_ptr<batSkillHooks> hooks) {
    hooks_ = hooks ? std::move(hooks) : std::make_shared<batSkillHooks>();
    fromRows_ = hooks_->answersFromRows();
    floorOwn_ = hooks_->floorOnlyOf90000009();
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
