/*
 * Puts a role store with three chosen attributes behind g_roleMsg, so code that reads the role
 * sees the test's values until removeFakeRole clears the global.
 */
#include "RoleFake.h"

#include <map>

#include "app/control/roleAttConTrol.h"

namespace {
struct FakeRole : roleAttSource {
    std::map<int64_t, double> atts;
    std::optional<AttValue> getRoleAttValue(int64_t id) const override {
        auto it = atts.find(id);
        if (it == atts.end()) return std::nullopt;
        // The text drops the fraction: 2.7 stays 2.7 as a number but reads "2".
        return AttValue{it->second, std::to_string(static_cast<int64_t>(it->second))};
    }
    Value getRoleBaseInfoTbMsg(int64_t) const override { return Value(); }
};
}  // namespace

void installFakeRole(double level, double jinhua, double zhuansheng) {
    auto role = std::make_unique<FakeRole>();
    role->atts = {{RoleAttMsg::level, level}, {RoleAttMsg::jinhua, jinhua}, {RoleAttMsg::zhuansheng, zhuansheng}};
    g_roleMsg = std::move(role);
}

void removeFakeRole() { g_roleMsg.reset(); }
