// Every registration of the dungeon battle engine: its modules, in the load order of
// "app.control.bat.init"; its feature entry with the dungeon answer; and the dungeon-run
// store it reads.
#include <stdexcept>

#include "app/common/init.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batMath.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/control/bat/fubenResponse.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/init/Feature.h"
#include "platform/module/Module.h"

PF_REGISTER_MODULE("app.control.bat.batContorl",
                   [] { g_batContorl = std::make_unique<batContorl>(batContorl::Instance::Replay); });
PF_REGISTER_MODULE("app.control.bat.batMath", [] { g_batMath = std::make_unique<batMath>(); });
PF_REGISTER_MODULE("app.control.bat.batWndContorl", [] { setBatWndBridge(nullptr); });
PF_REGISTER_MODULE("app.control.bat.batTbMsg", [] {
    g_batTbMsg = std::make_unique<batTbMsg>();
    g_batCfg = std::make_unique<batCfg>();
    g_batCfg->load();
});
PF_REGISTER_MODULE("app.control.bat.batRoleSkillContorl",
                   [] { g_batRoleSkillContorl = std::make_unique<batRoleSkillContorl>(true); });
PF_REGISTER_MODULE("app.control.bat.batRoleSkillContorlMn",
                   [] { g_batRoleSkillContorlMn = std::make_unique<batRoleSkillContorl>(false); });
PF_REGISTER_MODULE("app.control.bat.batContorlMn", [] {
    g_batContorlMn = std::make_unique<batContorl>(batContorl::Instance::Simulation);
});

namespace {
// The battle engine's part of the dungeon answer (the world map adds its own with the
// dungeon screens).
void registerBatFeature() {
    registerFeature("bat").answer("response_geFubenMsg",
                                  [](const Value& r) { response_geFubenMsg(r); });
}
}  // namespace

PF_REGISTER_MODULE("app.control.bat.init", [] {
    if (!runSubLoadList({"app.control.bat.batContorl", "app.control.bat.batMath",
                         "app.control.bat.batWndContorl", "app.control.bat.batTbMsg",
                         "app.control.bat.batRoleSkillContorl",
                         "app.control.bat.batRoleSkillContorlMn", "app.control.bat.batContorlMn"}))
        throw std::runtime_error("app.control.bat.init: a module failed");
    registerBatFeature();
});

PF_REGISTER_MODULE("app.gData.tbMsg.fubenMsg", [] { registerFeature("fubenMsg").store(g_fubenMsg); });
