// Where the daily activities join the game: the expedition and farm stores with their
// answers. The sect answer registers with the sect store (heroRulesFeature.cpp).
#include "app/gData/tbMsg/farmMsg.h"
#include "app/gData/tbMsg/tanxianMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseActivity.h"
#include "platform/module/Module.h"

PF_REGISTER_MODULE("app.gData.tbMsg.tanxianMsg", [] {
    registerFeature("tanxianMsg").store(g_tanxianMsg).answer("response_tanxianMsg", response_tanxianMsg);
});
PF_REGISTER_MODULE("app.gData.tbMsg.farmMsg", [] {
    registerFeature("farmMsg").store(g_farmMsg).answer("response_farmInfo", response_farmInfo);
});
