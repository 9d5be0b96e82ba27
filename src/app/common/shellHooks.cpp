/*
 * Builds the table of services with defaults that forward to the player-state globals, or give a
 * neutral answer while those are null. The globals are tested at each call, so the table can be
 * built before their modules load. shellHooks() hands out one shared table by reference, and an
 * owner installs a service by assigning its entry.
 */
#include "app/common/shellHooks.h"

#include "app/common/svNumber.h"
#include "app/control/baseConTrol.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

ShellHooks makeDefaults() {
    ShellHooks h;
    // The player-state services answer once their modules are loaded.
    h.getRoleLev = [] {
        if (!g_baseConTrol) return std::pair<int64_t, bool>{1, false};
        const auto [lev, above] = g_baseConTrol->getRoleLev();
        // A level outside the range of svLevel reads as 1: 3000000000 is above 2147483647, so it
        // gives 1, while the flag passes unchanged.
        return std::pair<int64_t, bool>{svLevel(lev, "vaLev").value_or(1), above};
    };
    h.getMaxRoleLev = [] {
        return g_baseConTrol ? svLevel(g_baseConTrol->getMaxRoleLev(), "vaLev").value_or(1) : int64_t{1};
    };
    h.setItemCallback = [](int64_t resId, const Value& wndKey, int tag,
                           const std::shared_ptr<pf::ui::Widget>& text) {
        if (!text) return;
        if (g_baseConTrol) {
            g_baseConTrol->setItemCallback(Value(resId), wndKey, Value(tag), text);
            return;
        }
        // Without the service the text is written once and not kept for later changes. Going
        // through shellHooks() uses an installed getResOfID instead of the default.
        const Value v = shellHooks().getResOfID(resId);
        text->setText(v.isNil() ? "0" : v.toString());
    };
    h.setBaseCallback = [](int64_t resId, std::function<void()> fn) {
        if (g_baseConTrol) g_baseConTrol->setBaseCallback(Value(resId), std::move(fn));
    };
    h.getOther = [](const std::string& key) {
        // An unknown key has no id and gives nil.
        const auto id = g_defineId("otherDBMsgID", key);
        return g_baseMsg && id ? g_baseMsg->getOther(Value(*id)) : Value();
    };
    h.getResOfID = [](int64_t resId) {
        return g_baseMsg ? g_baseMsg->getResOfID(Value(resId)) : Value();
    };
    h.getGoodsTbMsg = [](int64_t itemId) {
        return g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(itemId)).asInt() : int64_t{0};
    };
    // These entries do nothing but are not empty: calling an empty std::function throws
    // std::bad_function_call.
    h.isGuideContorlWnd = [](const std::string&) {};
    h.guideContinuation = [] { return std::function<void()>(); };
    h.getAchivementFinishNum = [](int64_t, int64_t) { return int64_t{0}; };
    h.getAllMsg = [](int64_t) { return CfgItemInfo{}; };
    h.delRegisterAttLisener = [](const std::string&) {};
    h.request_setName = [](const std::string& name, std::function<void()> done) {
        // Without the control nothing is sent and done does not run.
        if (!g_svSendMsgControl) return;
        g_svSendMsgControl->request_setName(Value(), Value(name),
                                            [done](const std::vector<Value>&) {
                                                if (done) done();
                                            });
    };
    // Steps 0, 1 and 2 give time scales 1, 1.4 and 1.8.
    h.setBattleTimeScale = [](int step) { pf::director().setTimeScale(1 + 0.4 * step); };
    h.getHeadIcon = [](const std::string& n) { return "ui://y_headKuang/" + n; };
    h.getMainBtnIcon = [](const std::string& n) { return "ui://a_mainSence/" + n; };
    return h;
}

}  // namespace

ShellHooks& shellHooks() {
    static ShellHooks hooks = makeDefaults();
    return hooks;
}

// Assigns into the same object, so references stay valid, but installed services are lost until
// their owners install them again.
void resetShellHooks() { shellHooks() = makeDefaults(); }
