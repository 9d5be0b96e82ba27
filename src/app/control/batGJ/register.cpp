// Every registration of the idle battle engine: its modules in the load order of
// "app.control.batGJ.init" (controller, display bridge, hit maths, records, skill seam, and
// the skill engine that fills the seam) and its feature entry.
#include <stdexcept>

#include "app/common/init.h"
#include "app/control/batGJ/batContorlGJ.h"
#include "app/control/batGJ/batMathGJ.h"
#include "app/control/batGJ/batRoleSkillContorlGJ.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/batGJ/batWndContorlGJ.h"
#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "platform/module/Module.h"

std::unique_ptr<batRoleSkillContorlGJ> g_batRoleSkillContorlGJ;

// Gives callers a hook set in every case: the skill module's own once g_batRoleSkillContorlGJ
// exists, otherwise one shared default object. The choice is made on each call, so a reference
// kept from before the module was stored would still point at the default set.
batGJSkillHooks& batGJHooks() {
    static batGJSkillHooks none;
    return g_batRoleSkillContorlGJ ? g_batRoleSkillContorlGJ->hooks() : none;
}

PF_REGISTER_MODULE("app.control.batGJ.batContorlGJ", [] {
    registerFeature("batContorlGJ")
        .store(g_batContorlGJ)
        .offer(ports::g_batContorlGJ.initHeroMsg, [] {
            // The port can be called at a time when no controller is stored, so the pointer is
            // tested on each call and the request is then dropped.
            if (g_batContorlGJ) g_batContorlGJ->initHeroMsg();
        });
});
PF_REGISTER_MODULE("app.control.batGJ.batWndContorlGJ", [] { registerFeature("batWndContorlGJ").store(g_batWndContorlGJ); });
PF_REGISTER_MODULE("app.control.batGJ.batMathGJ", [] { registerFeature("batMathGJ").store(g_batMathGJ); });
PF_REGISTER_MODULE("app.control.batGJ.batTbMsgGJ", [] { registerFeature("batTbMsgGJ").store(g_batTbMsgGJ); });
PF_REGISTER_MODULE("app.control.batGJ.batRoleSkillContorlGJ",
                   [] { registerFeature("batRoleSkillContorlGJ").store(g_batRoleSkillContorlGJ); });

// The modules are asked for by name, so each string must match its registration exactly. A false
// result becomes an exception, so a partly loaded battle engine does not pass for a loaded one.
PF_REGISTER_MODULE("app.control.batGJ.init", [] {
    if (!runSubLoadList({"app.control.batGJ.batContorlGJ", "app.control.batGJ.batWndContorlGJ",
                         "app.control.batGJ.batMathGJ", "app.control.batGJ.batTbMsgGJ",
                         "app.control.batGJ.batRoleSkillContorlGJ", "app.control.batGJ.batGJSkillEngine"}))
        throw std::runtime_error("app.control.batGJ.init: a module failed");
});
