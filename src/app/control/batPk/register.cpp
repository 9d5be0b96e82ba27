// Every registration of the player-versus-player engine: its modules in the load order of
// "app.control.batPk.init", and its feature entry (the record store, its port, the
// fight-start answers).
#include <stdexcept>

#include "app/common/init.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batMathPK.h"
#include "app/control/batPk/batPkFight.h"
#include "app/control/batPk/batRoleSkillContorlPK.h"
#include "app/control/batPk/batSkillEnginePK.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "platform/module/Module.h"

PF_REGISTER_MODULE("app.control.batPk.batContorlMnPK", [] { g_batContorlMnPK = std::make_unique<batContorlMnPK>(); });
// Loading the module again destroys the previous controller, so a raw pointer to it must not be
// kept across a reload.
PF_REGISTER_MODULE("app.control.batPk.batContorlPK", [] { g_batContorlPK = std::make_unique<batContorlPK>(); });
PF_REGISTER_MODULE("app.control.batPk.batWndContorlPK", [] { setBatPkWndBridge(nullptr); });
PF_REGISTER_MODULE("app.control.batPk.batMathPK", [] { g_batMathPK = std::make_unique<batMathPK>(); });
PF_REGISTER_MODULE("app.control.batPk.batTbMsgPK", [] {
    // The offered lookup tests the store on every call, so it answers nil while there is none.
    registerFeature("batTbMsgPK")
        .store(g_batTbMsgPK)
        .offer(ports::g_batTbMsgPK.getBatInfo,
               [](int64_t id) { return g_batTbMsgPK ? g_batTbMsgPK->unitValue(static_cast<int>(id)) : Value(); });
});
PF_REGISTER_MODULE("app.control.batPk.batRoleSkillContorlPK", [] {
    g_batRoleSkillContorlPK = std::make_unique<batRoleSkillContorlPK>();
    // The instance has to exist before this call, because the installer skips null instances.
    installBatSkillEnginePK();
});
// The silent simulation's skill instance, last of the set; nothing starts it.
PF_REGISTER_MODULE("app.control.batPk.batRoleSkillContorlMnPK", [] {
    g_batRoleSkillContorlMnPK = std::make_unique<batRoleSkillContorlPK>();
    // Installs a second time because, on a first load, the earlier call found this instance still
    // null and passed over it. The live instance is reached again as well.
    installBatSkillEnginePK();
});

PF_REGISTER_MODULE("app.control.batPk.init", [] {
    // The simulation's skill module comes after the live one, so its install call finds both
    // instances. A failed load is raised as an exception here, so the caller cannot carry on
    // unaware with a partly built engine.
    if (!runSubLoadList({"app.control.batPk.batContorlMnPK", "app.control.batPk.batContorlPK",
                         "app.control.batPk.batWndContorlPK", "app.control.batPk.batMathPK",
                         "app.control.batPk.batTbMsgPK", "app.control.batPk.batRoleSkillContorlPK",
                         "app.control.batPk.batRoleSkillContorlMnPK"}))
        throw std::runtime_error("app.control.batPk.init: a module failed");
});
