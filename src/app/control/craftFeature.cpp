// Where crafting joins the game: the recipe store with its answer and the record lookup it
// offers to the equipment and shop rules.
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/liandanMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseLiandan.h"
#include "platform/module/Module.h"

namespace {

void registerCraftFeature() {
    registerFeature("liandanMsg")
        .store(g_liandanMsg)
        .answer("response_geLiandanMsg", response_geLiandanMsg)
        .offer(ports::g_liandanMsg.getLianDanMsg,
               [](const Value& id) { return g_liandanMsg ? g_liandanMsg->getLianDanMsg(id) : Value(); })
        .offer(ports::g_liandanMsg.getSelectID, [] {
            Value list = Value::table();
            if (g_liandanMsg)
                for (const int64_t id : g_liandanMsg->getSelectID()) list.push(Value(id));
            return list;
        })
        .offer(ports::g_liandanMsg.cleanSelectID, [] {
            if (g_liandanMsg) g_liandanMsg->cleanSelectID();
        });
}

}  // namespace

PF_REGISTER_MODULE("app.gData.tbMsg.liandanMsg", [] { registerCraftFeature(); });
