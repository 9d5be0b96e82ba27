/*
 * Builds the game's module load list once and passes it to runLoadList. Loading "app.init" runs
 * that list through runAppInit, and loading "public.init" calls loadPublicInit, which comes from
 * the public library. The list joins the core entries with the names from appPanleList, so the
 * panels load after the message, control and data modules.
 */
#include "app/init/init.h"

#include "app/common/init.h"
#include "platform/module/Module.h"
#include "public/init/init.h"

const std::vector<std::string>& appPanleList() {
    static const std::vector<std::string> list = {
        "app.views.panle.quedingItem",
        "app.views.panle.setNameItem",
        "app.views.panle.setHelptem",
        "app.views.panle.newGuideWnd",
        "app.views.panle.zhifuItem",
        "app.views.panle.tujianHCAnima",
        "app.views.panle.b_JLDrop",
        "app.views.panle.b_expAnima",
        "app.views.panle.heroDecPanle",
        "app.views.panle.skillLevUpPanle",
        "app.views.panle.quedingItem2",
        "app.views.panle.b_mainRW",
        "app.views.panle.b_talk",
        "app.views.panle.b_story",
        "app.views.panle.erro_panle",
        "app.views.panle.quedingItem3",
        "app.views.panle.b_SetPanle",
        "app.views.panle.equQHItem",
        "app.views.panle.ComponentAttHurt",
        "app.views.panle.ComponentShaoDang",
        "app.views.panle.b_helpPanle",
        "app.views.panle.b_selectbag",
        "app.views.panle.b_endPanle",
        "app.views.panle.connectItem",
        "app.views.panle.GMcPanle2",
        "app.views.panle.touchDDPanle",
        "app.views.panle.GMcPanle",
        "app.views.panle.A_story",
        "app.views.panle.A_Error",
        "app.views.panle.B_BagSelect",
        "app.views.panle.b_fubenRwPanle",
        "app.views.wndPanle.b_storyMap",
        "app.views.panle.newPayerRw",
        "app.views.wndPanle.ComponentPetDecPanle",
        "app.views.panle.ComponentShowMainBtn",
    };
    return list;
}

const std::vector<std::string>& appInitList() {
    static const std::vector<std::string> list = [] {
        // Order matters: app.msg.init creates the WebSocket object, and registerWsSocketMsg only
        // logs and drops a handler while that object is null, so modules that register handlers
        // must come after it.
        std::vector<std::string> l = {
            "app.msg.init", "app.common.Timer", "app.common.init", "app.serverContorl.init",
            kLoadAllDbStep, "app.control.init", "app.gData.init",
        };
        const auto& panles = appPanleList();
        // Seven core entries followed by 35 panel names give 42, with the first panel at index 7.
        l.insert(l.end(), panles.begin(), panles.end());
        return l;
    }();
    return list;
}

bool runAppInit() { return runLoadList(appInitList()); }

// g_LoadFile("app/init") and g_LoadFile("app.init") name this module.
PF_REGISTER_MODULE("app.init", [] { runAppInit(); });

// The shared-definitions list lives in the public library; its module is registered here,
// in the library the program links whole.
PF_REGISTER_MODULE("public.init", [] { loadPublicInit(); });
