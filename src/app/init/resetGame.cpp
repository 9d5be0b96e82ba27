/*
 * Returns the game's process-wide state to its start values by running a fixed table of named
 * actions from top to bottom. gameGlobals builds the table on first use, and resetGameGlobals
 * calls each entry's reset in turn. The entries keep no state of their own and act on globals that
 * belong to other modules, so one table serves repeated resets. Position in the table is the only
 * thing that expresses dependencies between globals. Nothing is created again for the emptied
 * pointers; they stay empty until other code, such as a module load, fills them.
 */
#include "app/init/resetGame.h"

#include <functional>
#include <utility>

#include "app/checkUpdate/checkupdate.h"
#include "app/checkUpdate/fwqNode.h"
#include "app/checkUpdate/updatewnd.h"
#include "app/common/Timer.h"
#include "app/common/WndMgr.h"
#include "app/common/cfgDBControl.h"
#include "app/common/cfgDBMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/gAction.h"
#include "app/common/gArmature.h"
#include "app/common/g_global.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/g_verifyIDCard.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/common/network.h"
#include "app/common/panleMgr.h"
#include "app/common/shellHooks.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/common/vemo_GCCFunc_android.h"
#include "app/common/vemo_numData.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/bat/batMath.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batSkillEngine.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batMathPK.h"
#include "app/control/batPk/batRoleSkillContorlPK.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batMathLY.h"
#include "app/control/batLY/batRoleSkillContorlLY.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/control/batLY/batWndContorlLY.h"
#include "app/gData/tbMsg/shilianMsg.h"
#include "app/views/B_batSenceBridge.h"
#include "app/views/B_wujinBatSenceBridge.h"
#include "app/control/batLY/batLYSkillSeam.h"
#include "app/views/B_batPKSenceBridge.h"
#include "app/control/baseConTrol.h"
#include "app/control/batGJ/batContorlGJ.h"
#include "app/control/batGJ/batMathGJ.h"
#include "app/control/batGJ/batRoleSkillContorlGJ.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/batGJ/batWndContorlGJ.h"
#include "app/gData/tbMsg/fubenFZMsg.h"
#include "app/gData/tbMsg/fubenMsgPK.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/newGuide.h"
#include "app/control/roleAttConTrol.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/adsMsg.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baozangInfoMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/congzhuInfoMsg.h"
#include "app/gData/tbMsg/countMsg.h"
#include "app/gData/tbMsg/dalitInfoMsg.h"
#include "app/gData/tbMsg/firstOpenMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/gData/tbMsg/jjcMsg.h"
#include "app/views/panle/b_fubenRwPanle.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/gData/tbMsg/petBatMsg.h"
#include "app/views/item/itemViews.h"
#include "app/views/panle/ComponentShaoDang.h"
#include "app/views/panle/b_mainRW.h"
#include "app/views/panle/b_selectbag.h"
#include "app/views/panle/errorPanles.h"
#include "app/views/panle/b_JLDrop.h"
#include "app/views/panle/b_expAnima.h"
#include "app/views/panle/equQHItem.h"
#include "app/views/panle/sendmsgItem.h"
#include "app/views/panle/setHelptem.h"
#include "app/views/panle/skillLevUpPanle.h"
#include "app/views/panle/zhifuItem.h"
#include "app/views/panle/heroDecPanle.h"
#include "app/views/wndPanle/b_storyMap.h"
#include "app/gData/tbMsg/headMsg.h"
#include "app/gData/tbMsg/liandanMsg.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/gData/tbMsg/viplevMsg.h"
#include "app/gData/tbMsg/newGuideMsg.h"
#include "app/gData/tbMsg/qianDaoInfoMsg.h"
#include "app/gData/tbMsg/legacyPetSource.h"
#include "app/gData/tbMsg/selectMsg.h"
#include "app/views/panle/B_BagSelect.h"
#include "app/views/panle/tujianHCAnima.h"
#include "app/gData/tbMsg/shopMsg.h"
#include "app/control/equConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/tianfuConTrol.h"
#include "app/control/zbContorl.h"
#include "app/control/getNameConTrol.h"
#include "app/control/a_mathConTrol.h"
#include "app/gData/tbMsg/roleTuJianMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "app/gData/tbMsg/tanxianMsg.h"
#include "app/gData/tbMsg/daoyuMsg.h"
#include "app/gData/tbMsg/farmMsg.h"
#include "app/gData/tbMsg/playerMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/gData/tbMsg/shenqiMsg.h"
#include "app/gData/tbMsg/JdInfoMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/init/Feature.h"
#include "app/msg/WebSocket.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/B_WorldMap.h"
#include "app/views/LoginScene.h"
#include "app/views/panle/A_story.h"
#include "app/views/panle/ComponentShowMainBtn.h"
#include "app/views/panle/b_helpPanle.h"
#include "app/views/panle/b_SetPanle.h"
#include "app/views/panle/b_talk.h"
#include "app/views/panle/newPayerRw.h"
#include "app/views/wndPanle/ComponentPetDecPanle.h"
#include "app/views/wndPanle/panleStores.h"
#include "app/views/panle/newGuideWnd.h"
#include "app/views/panle/quedingItem.h"
#include "app/views/panle/quedingItem2.h"
#include "app/views/panle/GMcPanle.h"
#include "app/views/panle/GMcPanle2.h"
#include "app/views/panle/setNameItem.h"
#include "app/views/panle/touchDDPanle.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Random.h"
#include "public/protocol/init.h"

namespace {

// One row of the table: a label and the action that belongs to it. An entry may cover several
// globals that go together, as G_taptap does with three strings, or call a function of another
// module, as the features entry does with resetFeatures.
struct GlobalReset {
    // resetGameGlobals does not read it, so it selects nothing and need not match a variable:
    // g_batWndContorl runs resetBatScreenBridge, and server clock runs g_resetCursvTime. The label
    // has to be kept right by hand when an action changes.
    const char* name;  // for the reader: what the entry resets
    // It must hold a callable, since calling an empty std::function throws std::bad_function_call,
    // and it must cope with a global that is already empty, because a reset can run before
    // anything was created or twice in a row. The target is the start value, which is not always
    // empty or zero: GtestLog goes to 1, adsValue to an empty table rather than a default Value,
    // and the error hook entry installs a hook instead of removing one.
    std::function<void()> reset;
};

// Screens and panels first (they hold widgets of the window manager and callbacks of the
// controllers), then the window manager, rules, stores, the road to the server, the
// configuration cache and the timers; then the plain globals, registries and hooks.
const std::vector<GlobalReset>& gameGlobals() {
    // The table is built on the first call and kept until the program ends. A new global needs its
    // place chosen: put it above whatever its destructor or reset still uses. In the configuration
    // group, for example, g_closeCfgDb runs before g_cfgDBControl and g_cfgDBMgr are reset, and
    // g_Timer comes last. The lambdas capture nothing and look at the globals when they run, so an
    // entry acts on the object present at that moment, not on one from the time the table was
    // built.
    static const std::vector<GlobalReset> list = {
        // screens and panels
        {"g_loadScene", [] { g_loadScene.reset(); }},
        {"instLoadScene", [] { instLoadScene.reset(); }},
        {"g_updatewnd",
         [] {
             // The assets manager is released first because after the reset there is no window
             // object left to make the call on. The check covers a run in which no update window
             // was created, where a call through the empty pointer would be undefined behaviour.
             if (g_updatewnd) g_updatewnd->releaseAssetsMgr();
             g_updatewnd.reset();
         }},
        {"g_ComponentShowMainBtn", [] { g_ComponentShowMainBtn.reset(); }},
        {"g_newGuideWnd", [] { g_newGuideWnd.reset(); }},
        {"g_A_story", [] { g_A_story.reset(); }},
        {"g_b_talk", [] { g_b_talk.reset(); }},
        {"g_b_SetPanle", [] { g_b_SetPanle.reset(); }},
        {"g_newPayerRw", [] { g_newPayerRw.reset(); }},
        {"g_ComponentPetDecPanle", [] { g_ComponentPetDecPanle.reset(); }},
        {"g_touchDDPanle", [] { g_touchDDPanle.reset(); }},
        {"g_b_helpPanle", [] { g_b_helpPanle.reset(); }},
        {"g_setNameItem", [] { g_setNameItem.reset(); }},
        {"g_GMcPanle", [] { g_GMcPanle.reset(); }},
        {"g_GMcPanle2", [] { g_GMcPanle2.reset(); }},
        {"g_quedingItem2", [] { g_quedingItem2.reset(); }},
        {"g_quedingItem", [] { g_quedingItem.reset(); }},
        {"g_verifyIDCard", [] { g_verifyIDCard.reset(); }},
        {"fwqNode", [] { fwqNode.reset(); }},
        // shared layer
        {"g_WndMgr",
         [] {
             // Windows are released while g_WndMgr still points to the manager, so code that runs
             // during the release can reach it through the global. Some panels are reset further
             // down, such as g_heroDecPanle and g_zhifuItem among the stores and g_b_mainRW among
             // the legacy popups. Their teardown runs with no window manager, and for the legacy
             // popups with no g_Timer either.
             if (g_WndMgr) g_WndMgr->releaseWindows();
             g_WndMgr.reset();
         }},
        {"g_panleMgr", [] { g_panleMgr.reset(); }},
        {"g_itemPoolContorl", [] { g_itemPoolContorl.reset(); }},
        {"g_action", [] { g_action.reset(); }},
        {"g_gArmature", [] { g_gArmature.reset(); }},
        {"g_gameMusic", [] { g_gameMusic.reset(); }},
        {"g_numberData", [] { g_numberData.reset(); }},
        // battles
        {"g_batContorl", [] { g_batContorl.reset(); }},
        {"g_batContorlMn", [] { g_batContorlMn.reset(); }},
        {"g_batRoleSkillContorl", [] { g_batRoleSkillContorl.reset(); }},
        {"g_batRoleSkillContorlMn", [] { g_batRoleSkillContorlMn.reset(); }},
        {"g_batMath", [] { g_batMath.reset(); }},
        {"g_batTbMsg", [] { g_batTbMsg.reset(); }},
        {"g_batCfg", [] { g_batCfg.reset(); }},
        {"g_batWndContorl", [] { resetBatScreenBridge(); }},
        {"g_batWndContorlPK", [] { resetBatPkScreenBridge(); }},
        {"g_batContorlPK", [] { g_batContorlPK.reset(); }},
        {"g_batMathPK", [] { g_batMathPK.reset(); }},
        {"g_batTbMsgPK", [] { g_batTbMsgPK.reset(); }},
        {"g_batRoleSkillContorlPK", [] { g_batRoleSkillContorlPK.reset(); }},
        {"g_batContorlMnPK", [] { g_batContorlMnPK.reset(); }},
        {"g_batRoleSkillContorlMnPK", [] { g_batRoleSkillContorlMnPK.reset(); }},
        {"g_batContorlLY", [] { g_batContorlLY.reset(); }},
        {"g_batMathLY", [] { g_batMathLY.reset(); }},
        {"g_batTbMsgLY", [] { g_batTbMsgLY.reset(); }},
        {"g_batRoleSkillContorlLY", [] { g_batRoleSkillContorlLY.reset(); }},
        {"g_shilianMsg", [] { g_shilianMsg.reset(); }},
        {"g_batWndContorlLY", [] { resetTrialScreenBridge(); }},
        {"trial pet strike", [] { setTrialPetStrike(nullptr); }},
        {"g_gNodeConTrol", [] { g_gNodeConTrol.reset(); }},
        // rules and stores
        // the idle battle and its store
        {"g_batContorlGJ", [] { g_batContorlGJ.reset(); }},
        {"g_batWndContorlGJ", [] { g_batWndContorlGJ.reset(); }},
        {"g_batMathGJ", [] { g_batMathGJ.reset(); }},
        {"g_batTbMsgGJ", [] { g_batTbMsgGJ.reset(); }},
        {"g_batRoleSkillContorlGJ", [] { g_batRoleSkillContorlGJ.reset(); }},
        {"g_fubenFZMsg", [] { g_fubenFZMsg.reset(); }},
        {"g_fubenMsgPK", [] { g_fubenMsgPK.reset(); }},
        {"g_newGuide", [] { g_newGuide.reset(); }},
        {"g_taskConTrol", [] { g_taskConTrol.reset(); }},
        {"g_equConTrol", [] { g_equConTrol.reset(); }},
        {"g_iconConTrol", [] { g_iconConTrol.reset(); }},
        {"g_tianfuConTrol", [] { g_tianfuConTrol.reset(); }},
        {"g_zbContorl", [] { g_zbContorl.reset(); }},
        {"g_getNameConTrol", [] { g_getNameConTrol.reset(); }},
        {"g_mathConTrol", [] { g_mathConTrol.reset(); }},
        {"g_TujianMsg", [] { g_TujianMsg.reset(); }},
        {"g_petMsg", [] { g_petMsg.reset(); }},
        {"g_shimenMsg", [] { g_shimenMsg.reset(); }},
        {"g_tanxianMsg", [] { g_tanxianMsg.reset(); }},
        {"g_farmMsg", [] { g_farmMsg.reset(); }},
        {"g_daoyuMsg", [] { g_daoyuMsg.reset(); }},
        {"g_playerMsg", [] { g_playerMsg.reset(); }},
        {"g_zbMsg", [] { g_zbMsg.reset(); }},
        {"g_tianfuMsg", [] { g_tianfuMsg.reset(); }},
        {"g_shenqiMsg", [] { g_shenqiMsg.reset(); }},
        {"g_JdInfoMsg", [] { g_JdInfoMsg.reset(); }},
        {"g_liandanMsg", [] { g_liandanMsg.reset(); }},
        {"g_heroMsg", [] { g_heroMsg.reset(); }},
        {"g_baseConTrol", [] { g_baseConTrol.reset(); }},
        {"g_ShopMsg", [] { g_ShopMsg.reset(); }},
        {"g_viplevMsg", [] { g_viplevMsg.reset(); }},
        {"g_fubenMsg", [] { g_fubenMsg.reset(); }},
        {"g_firstOpenMsg", [] { g_firstOpenMsg.reset(); }},
        {"g_rankMsg", [] { g_rankMsg.reset(); }},
        {"g_jjcMsg", [] { g_jjcMsg.reset(); }},
        {"g_b_storyMap", [] { g_b_storyMap.reset(); }},
        {"g_b_fubenRwPanle", [] { g_b_fubenRwPanle.reset(); }},
        {"G_curMAP", [] { G_curMAP = Value(); }},
        {"g_baseMsg", [] { g_baseMsg.reset(); }},
        {"g_bagMsg", [] { g_bagMsg.reset(); }},
        {"g_mailMsg", [] { g_mailMsg.reset(); }},
        {"g_adsMsg", [] { g_adsMsg.reset(); }},
        {"g_roleAttConTrol", [] { g_roleAttConTrol.reset(); }},
        {"g_roleMsg", [] { g_roleMsg.reset(); }},
        {"g_legacyStores", [] { g_legacyStores.reset(); }},
        {"g_heroDecPanle", [] { g_heroDecPanle.reset(); }},
        {"g_ComponentAttHurt", [] { g_ComponentAttHurt.reset(); }},
        {"g_equQHItem", [] { g_equQHItem.reset(); }},
        {"g_zhifuItem", [] { g_zhifuItem.reset(); }},
        {"g_b_JLDrop", [] { g_b_JLDrop.reset(); }},
        {"g_sendmsgItem", [] { g_sendmsgItem.reset(); }},
        {"g_setHelptem", [] { g_setHelptem.reset(); }},
        {"g_skillLevUpPanle", [] { g_skillLevUpPanle.reset(); }},
        {"g_b_expAnima", [] { g_b_expAnima.reset(); }},
        {"g_batVaultMath", [] { g_batVaultMath.reset(); }},
        {"g_shopCoinMath", [] { g_shopCoinMath.reset(); }},
        {"g_headMsg", [] { g_headMsg.reset(); }},
        {"g_countMsg", [] { g_countMsg.reset(); }},
        {"g_newGuideMsg", [] { g_newGuideMsg.reset(); }},
        {"g_qianDaoInfoMsg", [] { g_qianDaoInfoMsg.reset(); }},
        {"g_dalitInfoMsg", [] { g_dalitInfoMsg.reset(); }},
        {"g_congzhuInfoMsg", [] { g_congzhuInfoMsg.reset(); }},
        {"g_baozangInfoMsg", [] { g_baozangInfoMsg.reset(); }},
        {"g_selectMsg", [] { g_selectMsg.reset(); }},
        {"g_B_BagSelect", [] { g_B_BagSelect.reset(); }},
        {"g_tujianHCAnima", [] { g_tujianHCAnima.reset(); }},
        {"g_legacyPetMsg", [] { g_legacyPetMsg.reset(); }},
        {"g_legacyEquMsg", [] { g_legacyEquMsg.reset(); }},
        {"g_legacyRoleMath", [] { g_legacyRoleMath.reset(); }},
        // the road to the server
        {"g_svResponseMsgControl", [] { g_svResponseMsgControl.reset(); }},
        {"g_svSendMsgControl", [] { g_svSendMsgControl.reset(); }},
        {"WebSocket", [] { WebSocket.reset(); }},
        {"g_network", [] { g_network.reset(); }},
        // configuration and timers
        {"g_cfgMsg", [] { g_cfgMsg.reset(); }},
        {"g_cfgDB", [] { g_closeCfgDb(); }},
        {"g_cfgDBControl", [] { g_cfgDBControl.reset(); }},
        {"g_cfgDBMgr", [] { g_cfgDBMgr.reset(); }},
        {"g_scheduleTime", [] { g_scheduleTime.reset(); }},
        {"g_Timer", [] { g_Timer.reset(); }},
        // plain globals
        {"g_Cfg", [] { g_Cfg = CfgSettings{}; }},
        {"g_GameDataMgr", [] { g_GameDataMgr = GameDataMgrState{}; }},
        {"server clock", [] { g_resetCursvTime(); }},
        {"refused server numbers", [] { resetSvRefusedFields(); }},
        {"curGVersion", [] { curGVersion = Value(); }},
        {"gCurszerror", [] { gCurszerror.clear(); }},
        {"NOTGIDCard", [] { NOTGIDCard = 0; }},
        {"g_erroStr", [] { g_erroStr.clear(); }},
        {"GtestLog", [] { GtestLog = 1; }},
        {"g_visibleSize", [] { g_visibleSize = pf::Size{}; }},
        {"g_SafeAreaSize", [] { g_SafeAreaSize = pf::Rect{}; }},
        {"g_bootDownloadSucc", [] { g_bootDownloadSucc = false; }},
        {"G_taptap",
         [] {
             // The three strings describe one account, so they are cleared together; leaving one
             // behind could pair an old id with a new name.
             G_taptapOpenid.clear();
             G_taptapOpenName.clear();
             G_taptapOpenuserID.clear();
         }},
        {"g_userLoginData", [] { g_userLoginData = Value(); }},
        {"G_tableMsgList", [] { G_tableMsgList = Value(); }},
        {"G_VersionList", [] { G_VersionList = Value(); }},
        {"GshenheTyep", [] { GshenheTyep = Value(); }},
        {"g_adsRewardedType", [] { g_adsRewardedType = Value(); }},
        {"adsValue", [] { adsValue = Value::table(); }},
        {"g_BottonTime", [] { g_BottonTime = 0; }},
        {"server addresses",
         [] {
             // The address the socket connects to is not among these: WebSocketMgr reads SvrIp
             // from g_GameDataMgr, and the g_GameDataMgr entry further up replaces that whole
             // structure.
             publicSvrIp.clear();
             GtestServer.clear();
             TestDDSvrIp.clear();
             rootSvrIp2.clear();
             g_updateRoot.clear();
             DetailInfo.clear();
         }},
        {"player groups",
         [] {
             G_QQunNum.clear();
             G_AndroidQQunNum.clear();
             // appURL shares this entry with the two group strings and has no entry of its own, so
             // removing the groups from the table must not take this line along.
             appURL.clear();
         }},
        {"g_IDFA", [] { g_IDFA.clear(); }},
        {"development run", [] { setDevelopmentRun(false); }},
        {"package names",
         [] {
             // This constructor takes a count and a character, so it makes the one-letter string
             // "D". clear() would not do, as it leaves an empty string, which differs from the
             // start value.
             G_PackageName = std::string(1, 'D');  // its start value
             // The table is built anew rather than edited, so keys added during the run disappear,
             // and Taptap is present again even if it was removed or overwritten.
             PackageName = Value::object({{"Taptap", Value("")}});
         }},
        // legacy popups and the stores they read
        {"g_ComponentShaoDang", [] { g_ComponentShaoDang.reset(); }},
        {"g_b_selectbag", [] { g_b_selectbag.reset(); }},
        {"g_b_mainRW", [] { g_b_mainRW.reset(); }},
        {"g_b_story", [] { g_b_story.reset(); }},
        {"g_A_Error", [] { g_A_Error.reset(); }},
        {"g_erro_panle", [] { g_erro_panle.reset(); }},
        {"g_petBatMsg", [] { g_petBatMsg.reset(); }},
        {"g_baozangMsg", [] { g_baozangMsg.reset(); }},
        {"g_exploreHeroMsg", [] { g_exploreHeroMsg.reset(); }},
        {"g_HDMsg", [] { g_HDMsg.reset(); }},
        {"g_junxuMsg", [] { g_junxuMsg.reset(); }},
        {"g_equMsg", [] { g_equMsg.reset(); }},
        {"g_mainRWMsg", [] { g_mainRWMsg.reset(); }},
        {"g_battleControlFactory", [] { g_battleControlFactory.reset(); }},
        {"g_heroGradeMsg", [] { g_heroGradeMsg.reset(); }},
        {"g_mapMsg", [] { g_mapMsg.reset(); }},
        {"g_battleWinMsg", [] { g_battleWinMsg.reset(); }},
        {"g_WinmapCfgID", [] { g_WinmapCfgID = 0; }},
        // registries and hooks
        {"features", [] { resetFeatures(); }},
        {"screen classes", [] { clearWndClasses(); }},
        {"feature answers", [] { clearFeatureResponses(); }},
        {"response tags", [] { clearResponseTagFuncs(); }},
        {"uiLink", [] { uiLink() = UiLink{}; }},
        {"shellHooks", [] { resetShellHooks(); }},
        {"loginSceneLink", [] { loginSceneLink() = LoginSceneLink{}; }},
        {"login screen opener", [] { setLoginSceneOpener({}); }},
        {"auto login", [] { setLoginAutoLogin(false); }},
        {"app version cache", [] { resetAppVersionCache(); }},
        {"upload state", [] { resetUploadState(); }},
        {"schema texts", [] { resetProtoTextCache(); }},
        {"error hook", [] { installErrorHook(); }},
        {"battle hooks",
         [] {
             // nullptr withdraws what was installed, so a later battle does not call into a screen
             // from before the reset. This is the last entry of the table, so an entry whose
             // action depends on a battle hook has to stay above it.
             setBatWndBridge(nullptr);
             setBatPkWndBridge(nullptr);
             setBatLYWndBridge(nullptr);
             // The LY, PK and fuben battles each have a request setter of their own; clearing one
             // leaves the other two in place, so all three calls are needed.
             setBatLYRequest(nullptr);
             setBatPkRequest(nullptr);
             // The PK battle has its own seed clock beside the one cleared further down. One left
             // installed would still be in place for battles started after the reset.
             setBatPkSeedClock(nullptr);
             setBatFubenRequest(nullptr);
             setBatHeroPetValues(nullptr);
             setBatSeedClock(nullptr);
             // These two belong to the engine's random numbers, not to one kind of battle, so a
             // hook or source left in place would reach beyond battles. Clearing the source keeps
             // a number sequence installed for one run from carrying over into the next.
             pf::setRandomTraceHook(nullptr);
             pf::setRandomSource(nullptr);
         }},
    };
    return list;
}

}  // namespace

// Call it only when no game code is active. After the first entries the screens are gone, and by
// the end so are the window manager, the stores, the connection and the timers, so code that goes
// through one of those pointers would find it empty. The modules have to be loaded again before
// the game can go on; app.msg.init, for example, creates a new WebSocket object.
void resetGameGlobals() {
    // Nothing is caught here, so an exception from one entry ends the loop and leaves everything
    // below it as it was. Destructors see a partly reset game: when WebSocket goes,
    // g_svResponseMsgControl and g_svSendMsgControl are already empty, while g_network, the
    // configuration and the timers have not been reset yet. Dropping the WebSocket object also
    // discards its registered handlers and the messages still waiting in its queue.
    for (const auto& g : gameGlobals()) g.reset();
}
