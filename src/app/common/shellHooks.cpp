#include "app/common/shellHooks.h"

#include "app/serverContorl/svSendMsgControl.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"

namespace {

ShellHooks makeDefaults() {
    ShellHooks h;
    h.getRoleLev = [] { return std::pair<int64_t, bool>{1, false}; };
    h.getMaxRoleLev = [] { return int64_t{1}; };
    h.setItemCallback = [](int64_t resId, const Value&, int,
                           const std::shared_ptr<pf::ui::Widget>& text) {
        if (!text) return;
        const Value v = shellHooks().getResOfID(resId);
        text->setText(v.isNil() ? "0" : v.toString());
    };
    h.setBaseCallback = [](int64_t, std::function<void()>) {};
    h.getOther = [](const std::string&) { return Value(); };
    h.getResOfID = [](int64_t) { return Value(); };
    h.getGoodsTbMsg = [](int64_t) { return int64_t{0}; };
    h.isGuideContorlWnd = [](const std::string&) {};
    h.guideContinuation = [] { return std::function<void()>(); };
    h.getAchivementFinishNum = [](int64_t, int64_t) { return int64_t{0}; };
    h.getAllMsg = [](int64_t) { return CfgItemInfo{}; };
    h.delRegisterAttLisener = [](const std::string&) {};
    h.request_setName = [](const std::string& name, std::function<void()> done) {
        if (!g_svSendMsgControl) return;
        g_svSendMsgControl->request_setName(Value(), Value(name),
                                            [done](const std::vector<Value>&) {
                                                if (done) done();
                                            });
    };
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

void resetShellHooks() { shellHooks() = makeDefaults(); }
