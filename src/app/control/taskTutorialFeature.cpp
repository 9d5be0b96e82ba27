// Where the tasks and tutorial feature joins the rest of the game: its controllers, store
// and panels, its answers on the response controller, the methods it offers on the ports,
// and the tutorial hooks of the window manager and of the button binding.
#include "app/common/shellHooks.h"
#include "app/control/newGuide.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/shopMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseDaily.h"
#include "app/views/panle/A_story.h"
#include "app/views/panle/b_talk.h"
#include "app/views/panle/newGuideWnd.h"
#include "platform/module/Module.h"

namespace {

// The counters, offered to the stores and screens that read them.
void registerTaskCounters() {
    registerFeature("taskConTrol")
        .store(g_taskConTrol)
        .offer(ports::g_taskConTrol.taskInfo,
               [](const Value& r) {
                   if (g_taskConTrol) g_taskConTrol->taskInfo(r);
               })
        .offer(ports::g_taskConTrol.taskReward,
               [](const Value& r) {
                   if (g_taskConTrol) g_taskConTrol->taskReward(r);
               })
        // Callers read an absent counter as 0.
        .offer(ports::g_taskConTrol.getTaskFinishNum,
               [](int64_t id) {
                   return g_taskConTrol ? g_taskConTrol->getTaskFinishNum(Value(id)).asNumber(0)
                                        : 0.0;
               })
        .offer(ports::g_taskConTrol.getAchivementFinishNum, [](int64_t type, int64_t level) {
            return g_taskConTrol ? static_cast<double>(g_taskConTrol->getAchivementFinishNum(
                                       Value(type), Value(level)))
                                 : 0.0;
        });
    shellHooks().getAchivementFinishNum = [](int64_t kind, int64_t level) {
        return g_taskConTrol ? g_taskConTrol->getAchivementFinishNum(Value(kind), Value(level))
                             : int64_t{0};
    };
}

// The daily trials, achievements, shop stock, sign-in and treasures.
void registerDailyAnswers() {
    registerFeature("dailyShop")
        .answer("response_geDaliyMsg", response_geDaliyMsg)
        .answer("response_getChengjiuMsg", response_getChengjiuMsg)
        .answer("response_getShopMsg", response_getShopMsg)
        .answer("response_getqianDaoMsg", response_getqianDaoMsg)
        .answer("response_getBaozangMsg", response_getBaozangMsg);
}

void registerGuideEngine() {
    registerFeature("newGuide").store(g_newGuide);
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

// A panel shown again after a reload starts closed.
template <class T>
void registerGuidePanel(const std::string& name, std::unique_ptr<T>& global) {
    if (global) global->closeWnd();
    registerFeature(name).panel(global);
}

}  // namespace

PF_REGISTER_MODULE("app.control.taskConTrol", [] {
    registerTaskCounters();
    registerDailyAnswers();
});
PF_REGISTER_MODULE("app.control.newGuide", [] { registerGuideEngine(); });
PF_REGISTER_MODULE("app.gData.tbMsg.shopMsg", [] { registerFeature("shopMsg").store(g_ShopMsg); });
PF_REGISTER_MODULE("app.views.panle.newGuideWnd",
                   [] { registerGuidePanel("newGuideWnd", g_newGuideWnd); });
PF_REGISTER_MODULE("app.views.panle.A_story", [] { registerGuidePanel("A_story", g_A_story); });
PF_REGISTER_MODULE("app.views.panle.b_talk", [] { registerGuidePanel("b_talk", g_b_talk); });
