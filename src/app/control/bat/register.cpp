// Every registration of the dungeon battle engine: its modules, in the load order of
// "app.control.bat.init". The dungeon answer and the run store it reads register with the
// store (app/gData/tbMsg/fubenMsg.cpp).
#include <stdexcept>

#include "app/common/init.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batMath.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "platform/module/Module.h"

PF_REGISTER_MODULE("app.control.bat.batContorl",
                   [] { g_batContorl = std::make_unique<batContorl>(batContorl::Instance::Replay); });
PF_REGISTER_MODULE("app.control.bat.batMath", [] { g_batMath = std::make_unique<batMath>(); });
PF_REGISTER_MODULE("app.control.bat.batWndContorl", [] { setBatWndBridge(nullptr); });
PF_REGISTER_MODULE("app.control.bat.batTbMsg", [] {
    g_batTbMsg = std::make_unique<batTbMsg>();
    g_batCfg = std::make_unique<batCfg>();  // read from g_cfgMsg when a fight first asks
});
PF_REGISTER_MODULE("app.control.bat.batRoleSkillContorl",
                   [] { g_batRoleSkillContorl = std::make_unique<batRoleSkillContorl>(true); });
PF_REGISTER_MODULE("app.control.bat.batRoleSkillContorlMn",
                   [] { g_batRoleSkillContorlMn = std::make_unique<batRoleSkillContorl>(false); });
PF_REGISTER_MODULE("app.control.bat.batContorlMn", [] {
    g_batContorlMn = std::make_unique<batContorl>(batContorl::Instance::Simulation);
});

PF_REGISTER_MODULE("app.control.bat.init", [] {
    if (!runSubLoadList({"app.control.bat.batContorl", "app.control.bat.batMath",
                         "app.control.bat.batWndContorl", "app.control.bat.batTbMsg",
                         "app.control.bat.batRoleSkillContorl",
                         "app.control.bat.batRoleSkillContorlMn", "app.control.bat.batContorlMn",
                         "app.control.bat.batSkillEngine"}))
        throw std::runtime_error("app.control.bat.init: a module failed");
});
