// Every registration of the tower trial: the trial store with its answer, and the trial
// battle engine's modules in the load order of "app.control.batLY.init".
#include <stdexcept>

#include "app/common/init.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batMathLY.h"
#include "app/control/batLY/batRoleSkillContorlLY.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/control/batLY/batWndContorlLY.h"
#include "app/gData/tbMsg/shilianMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseTrial.h"
#include "platform/module/Module.h"

PF_REGISTER_MODULE("app.gData.tbMsg.shilianMsg", [] {
    registerFeature("shilianMsg").store(g_shilianMsg).answer("response_shilianInfo", response_shilianInfo);
});

// Running a module again replaces its object, and with it the state of a fight in progress; a
// reference kept to the old object is then no longer valid.
PF_REGISTER_MODULE("app.control.batLY.batContorlLY", [] { g_batContorlLY = std::make_unique<batContorlLY>(); });
PF_REGISTER_MODULE("app.control.batLY.batMathLY", [] { g_batMathLY = std::make_unique<batMathLY>(); });
// Puts the default bridge in place, so a screen has to install its own after this has run.
PF_REGISTER_MODULE("app.control.batLY.batWndContorlLY", [] { setBatLYWndBridge(nullptr); });
PF_REGISTER_MODULE("app.control.batLY.batTbMsgLY", [] { g_batTbMsgLY = std::make_unique<batTbMsgLY>(); });
// The new object starts with the default hooks, which means a skill engine must be installed after
// this module, not before.
PF_REGISTER_MODULE("app.control.batLY.batRoleSkillContorlLY",
                   [] { g_batRoleSkillContorlLY = std::make_unique<batRoleSkillContorlLY>(); });

// The formulas come before the store and the seam in the list; that works because their methods
// look both up when called. If the list reports a failure, the exception stops the load here.
PF_REGISTER_MODULE("app.control.batLY.init", [] {
    if (!runSubLoadList({"app.control.batLY.batContorlLY", "app.control.batLY.batMathLY",
                         "app.control.batLY.batWndContorlLY", "app.control.batLY.batTbMsgLY",
                         "app.control.batLY.batRoleSkillContorlLY"}))
        throw std::runtime_error("app.control.batLY.init: a module failed");
});
