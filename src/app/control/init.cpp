// The controller load list ("app.control.init"): the rule controllers and the battle
// folders' lists, created afresh in this order.
#include <stdexcept>

#include "app/control/init.h"

#include "app/common/init.h"

#include "platform/module/Module.h"

const std::vector<std::string>& controlInitList() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const char* n :
             {"iconConTrol", "getNameConTrol", "baseConTrol", "taskConTrol", "gNodeConTrol",
              "equConTrol", "roleAttConTrol", "a_mathConTrol", "zbContorl", "bat.init",
              "tianfuConTrol", "newGuide", "batPk.init", "batLY.init", "batGJ.init"})
            out.push_back(std::string("app.control.") + n);
        return out;
    }();
    return names;
}

PF_REGISTER_MODULE("app.control.init", [] {
    if (!runLoadList(controlInitList()))
        throw std::runtime_error("app.control.init: a controller failed");
});
