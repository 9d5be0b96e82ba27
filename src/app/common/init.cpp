#include "app/common/init.h"

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/init/init.h"
#include "config/Startup.h"
#include "platform/module/Module.h"

namespace {

// Set when a list run inside a module loader (the common list) stopped at a failure, so
// that the list around it stops too.
bool& innerListFailed() {
    static bool failed = false;
    return failed;
}

}  // namespace

const std::vector<std::string>& commonInitList() {
    static const std::vector<std::string> list = {
        "app.common.g_global",        "app.common.WndMgr",
        "app.common.g_Function",      "app.common.vemo_GCCFunc",
        "app.common.cfgDBMgr",        "app.common.cfgDBControl",
        "app.common.g_gChinaStr",     "app.common.vemo_GButton",
        "app.common.vemo_numData",    "app.common.gAction",
        "app.common.gArmature",       "app.common.gFunctions",
        "app.common.g_scheduleTime",  "app.common.cfgMsg",
        "app.common.network",         "app.common.gameMusic",
        "app.common.g_verifyIDCard",  "app.common.vemo_GCCFunc_android",
        "app.common.bigInt",          "app.common.panleMgr",
        "app.common.itemPoolContorl", "app.common.g_globalAndroid",
    };
    return list;
}

bool runLoadList(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        if (name == kLoadAllDbStep) {
            if (!g_cfgMsg) continue;
            try {
                g_cfgMsg->loadAllDb();
            } catch (const std::exception& e) {
                __G__TRACKBACK__(std::string("loadAllDb: ") + e.what());
                return false;
            }
            continue;
        }
        innerListFailed() = false;
        const pf::LoadResult r = g_LoadFile(name);
        if (r == pf::LoadResult::Failed) return false;
        if (innerListFailed()) {
            innerListFailed() = false;
            return false;
        }
    }
    return true;
}

bool runSubLoadList(const std::vector<std::string>& names) {
    const bool ok = runLoadList(names);
    if (!ok) innerListFailed() = true;
    return ok;
}

bool runCommonInit() { return runSubLoadList(commonInitList()); }

PF_REGISTER_MODULE("app.common.init", [] { runCommonInit(); });
