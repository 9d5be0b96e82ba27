// Where the tasks and tutorial feature joins the rest of the game: its modules, its
// answers on the response controller, the calls other modules make by name, and the
// tutorial hooks of the window manager and of the button binding.
#include "app/common/shellHooks.h"
#include "app/control/newGuide.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/shopMsg.h"
#include "app/serverContorl/svResponseDaily.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "app/views/panle/A_story.h"
#include "app/views/panle/b_talk.h"
#include "app/views/panle/newGuideWnd.h"
#include "platform/module/Module.h"

namespace {

Value arg(const std::vector<Value>& a, size_t i) { return i < a.size() ? a[i] : Value(); }

// The answers of the feature group, on the controller built after this registration.
const bool kResponses = [] {
    registerFeatureResponse("response_geDaliyMsg", response_geDaliyMsg);
    registerFeatureResponse("response_getChengjiuMsg", response_getChengjiuMsg);
    registerFeatureResponse("response_getShopMsg", response_getShopMsg);
    registerFeatureResponse("response_getqianDaoMsg", response_getqianDaoMsg);
    registerFeatureResponse("response_getBaozangMsg", response_getBaozangMsg);
    return true;
}();

void installTaskCalls() {
    registerUiMethod("g_taskConTrol", "taskInfo", [](const std::vector<Value>& a) {
        if (g_taskConTrol) g_taskConTrol->taskInfo(arg(a, 0));
        return Value();
    });
    registerUiMethod("g_taskConTrol", "taskReward", [](const std::vector<Value>& a) {
        if (g_taskConTrol) g_taskConTrol->taskReward(arg(a, 0));
        return Value();
    });
    registerUiMethod("g_taskConTrol", "getTaskFinishNum", [](const std::vector<Value>& a) {
        return g_taskConTrol ? g_taskConTrol->getTaskFinishNum(arg(a, 0), arg(a, 1)) : Value();
    });
    registerUiMethod("g_taskConTrol", "getAchivementFinishNum", [](const std::vector<Value>& a) {
        return Value(g_taskConTrol ? g_taskConTrol->getAchivementFinishNum(arg(a, 0), arg(a, 1))
                                   : int64_t{0});
    });
    shellHooks().getAchivementFinishNum = [](int64_t kind, int64_t level) {
        return g_taskConTrol ? g_taskConTrol->getAchivementFinishNum(Value(kind), Value(level))
                             : int64_t{0};
    };
}

void installGuideHooks() {
    auto& hooks = shellHooks();
    hooks.isGuideContorlWnd = [](const std::string& wndId) {
        if (g_newGuide) g_newGuide->isGuideContorlWnd(wndId);
    };
    // Read when a press has been handled, so a step its handler started is the one passed.
    hooks.guideContinuation = [] {
        if (g_newGuideWnd && g_newGuideWnd->tbMsg && g_newGuideWnd->tbMsg->func)
            return g_newGuideWnd->tbMsg->func;
        return std::function<void()>();
    };
}

}  // namespace

PF_REGISTER_MODULE("app.control.taskConTrol", [] {
    (void)kResponses;
    g_taskConTrol = std::make_unique<taskConTrol>();
    installTaskCalls();
});

PF_REGISTER_MODULE("app.control.newGuide", [] {
    g_newGuide = std::make_unique<newGuide>();
    installGuideHooks();
});

PF_REGISTER_MODULE("app.gData.tbMsg.shopMsg", [] { g_ShopMsg = std::make_unique<ShopMsg>(); });

PF_REGISTER_MODULE("app.views.panle.newGuideWnd", [] {
    if (g_newGuideWnd) g_newGuideWnd->closeWnd();
    g_newGuideWnd = std::make_unique<newGuideWnd>();
});
PF_REGISTER_MODULE("app.views.panle.A_story", [] {
    if (g_A_story) g_A_story->closeWnd();
    g_A_story = std::make_unique<A_story>();
});
PF_REGISTER_MODULE("app.views.panle.b_talk", [] {
    if (g_b_talk) g_b_talk->closeWnd();
    g_b_talk = std::make_unique<b_talk>();
});
