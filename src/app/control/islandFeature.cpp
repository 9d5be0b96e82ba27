// Where the islands join the game: the island store with its answer, and the links the
// player-versus-player fight reads of it.
#include "app/gData/tbMsg/daoyuMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseIslands.h"
#include "platform/module/Module.h"

PF_REGISTER_MODULE("app.gData.tbMsg.daoyuMsg", [] {
    registerFeature("daoyuMsg").store(g_daoyuMsg).answer("response_daoyuMsg", response_daoyuMsg);
    installIslandFightLinks();
});
