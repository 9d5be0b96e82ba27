/*
 * Shows the login screen and carries the player from a button press into the main scene. openWnd
 * loads packages and modules, builds the view and wires the buttons, the timers and the login
 * answer; a press then ends in sendLogin. An accepted answer fills the global game data, asks for
 * the player's data and waits for the server's time. That time answer leads through GameReloadWnd
 * and the real-name step to EnterMainSence2. The flags waitingTime_ and entered_ keep a second
 * answer from running the later steps twice.
 */
#include "app/views/LoginScene.h"

#include <cmath>

#include "app/checkUpdate/checkupdate.h"
#include "app/checkUpdate/fwqNode.h"
#include "app/checkUpdate/updatewnd.h"
#include "app/common/Timer.h"
#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/gAction.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/g_verifyIDCard.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/common/network.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/common/vemo_GCCFunc_android.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/msg/WebSocket.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/native/Native.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

// loadGameModules sets both to the same screen, the first before app/init is loaded and the second
// once the view was created. They share ownership, which keeps the screen alive after
// openLoginScene drops its own pointer.
std::shared_ptr<loadScene> instLoadScene;
std::shared_ptr<loadScene> g_loadScene;

namespace {

using pf::ui::Component;
using pf::ui::Widget;
using WidgetPtr = std::shared_ptr<Widget>;

// A static inside a function is made at first use, so the flag can be set before this screen
// exists and without regard to the start-up order of globals.
bool& autoLoginFlag() {
    static bool on = false;
    return on;
}

// The common packages every screen of the game draws from, in the order they are added.
const char* const kCommonPackages[] = {
    "d_node",     "p_bar",        "p_number",  "p_plist",     "w_res",         "y_9penle",
    "y_bgPanle",  "y_bigBg",      "y_btn",     "y_goods",     "y_headKuang",   "y_role",
    "y_skill",    "z_Fonts",      "y_rune",    "y_zhuangbei", "b_batSenceOld", "y_newPng",
    "y_newPng1",  "p_effct",      "y_newPng2", "y_newPng3",   "y_newPng4",     "z_pet",
    "z_petSkill", "z_skillEffct", "z_MainBtn", "z_shenqi"};

void tip(const std::string& text) { uiTip(text); }

int64_t deviceSeconds() { return static_cast<int64_t>(std::floor(pf::director().getDeviceTime())); }

std::string deviceId() { return g_GetDeviceID(); }

// Nil while no server is chosen. sendLogin asks again at each send, so a request carries the
// server chosen at that moment.
Value chosenServerId() {
    if (!fwqNode) return Value();
    auto sv = fwqNode->getCurSVID();
    return sv ? Value(sv->first) : Value();
}

void eraseRefreshTokens() {
    auto& p = pf::protectedSettings();
    p.remove("refresh_token");
    p.remove("QQrefresh_token");
}

// Opens the web page whose address the build keeps under a setting; nothing when unset.
void openPage(const std::string& settingKey) {
    const std::string url = pf::settings().getString(settingKey);
    if (!url.empty()) pf::director().openURL(url);
}

// Accepts a native answer given as a boolean or as a number: true and 1 count as yes, while nil, 0
// and 2 do not.
bool isTrueValue(const Value& v) { return v.isTrue() || (v.isNumber() && v.asNumber() == 1); }

// Null for a null parent, a missing child or a child that is no component, so callers need only
// one check.
std::shared_ptr<Component> findCom(const std::shared_ptr<Component>& parent,
                                   const std::string& name) {
    auto w = parent ? parent->getChild(name) : nullptr;
    return w ? w->asCom() : nullptr;
}

}  // namespace

void setLoginAutoLogin(bool on) { autoLoginFlag() = on; }
bool loginAutoLogin() { return autoLoginFlag(); }

// Its timers are bound to the screen and end with it.
loadScene::~loadScene() = default;

// Searches the root first and then the agreement panel xyPanle, so a name present in both gives
// the root's widget. Callers must expect null.
WidgetPtr loadScene::child(const std::string& name) const {
    if (!rootLayout) return nullptr;
    if (auto w = rootLayout->getChild(name)) return w;
    if (auto xy = findCom(rootLayout, "xyPanle")) return xy->getChild(name);
    return nullptr;
}

void loadScene::page(const std::string& controller, int index) const {
    if (!rootLayout) return;
    if (auto c = rootLayout->getController(controller)) c->setSelectedIndex(index);
}

// ---------------------------------------------------------------------------------------
// Opening

void loadScene::openWnd(const std::shared_ptr<pf::ui::UIRoot>& root, bool downloaded) {
    loadGameModules(root);
    publishLinks();
    // Without a view the opening stops here, before any button, timer or login handler is set up.
    // loadGameModules must run first, since it is what creates rootLayout.
    if (!buildView(root)) return;
    g_sendSvTbMsg();
    if (fwqNode) {
        fwqNode->sv_setNode(rootLayout);
        fwqNode->sv_InitWnd();
    }
    bindLoginButtons();
    showVersion();
    registerLoginGameServer();
    startIntro();
    // Read by setBtnVisible, which the intro timer runs a second later, so setting it after
    // startIntro is early enough.
    DonwloadSucc = downloaded;
    if (auto box = findCom(rootLayout, "queding"))
        g_SetBtnOne(box, "Button", Value(1),
                    [](const WidgetPtr&, const Value&) { pf::director().end(); });
    if (g_Cfg.isWindows()) bindServerCheck();
}

// The shared definitions, the common packages, the game's modules and the screen's view.
void loadScene::loadGameModules(const std::shared_ptr<pf::ui::UIRoot>& root) {
    g_LoadFile("public.init");
    rootObj = root;
    g_GameDataMgr.rootObj = root;
    CheckValidLog(pf::fileUtils().writablePath() + "LogFiles/");

    auto& reg = pf::ui::PackageRegistry::instance();
    // A package that cannot be added is logged and passed over; the others are still added.
    for (const char* pkg : kCommonPackages) {
        std::string err;
        if (!reg.addPackage(pkg, &err)) cclog("login: package not added", std::string(pkg), err);
    }
    if (!g_Cfg.isAndroid()) pf::Audio::instance().setMusicVolume(0.5);

    // shared_from_this needs a shared_ptr that already owns the screen, as make_shared in
    // openLoginScene provides; a screen on the stack could not be opened.
    instLoadScene = shared_from_this();
    g_LoadFile("app/init");
    reg.addPackage("a_loading");
    auto built = pf::ui::UIRoot::createObject("a_loading", "loadingSence");
    // A failure to load a_loading or to create the view ends in a null rootLayout, which buildView
    // reports.
    rootLayout = built ? built->asCom() : nullptr;
    g_loadScene = shared_from_this();
}

// What the native layer and the Android bridge call on this screen.
void loadScene::publishLinks() {
    {
        auto& link = loginSceneLink();
        link.opened = true;
        link.VisitorLogin = life_.bind([this](const std::string& openId,
                                              const std::string& nickname) {
            VisitorLogin(openId, nickname);
        });
        link.QQLogin = life_.bind([this](const std::string& token, const std::string& openId,
                                         const std::string& nickname, const Value& sex) {
            QQLogin(token, openId, nickname, sex);
        });
    }
    // Registered without life_, because the free function looks the screen up through g_loadScene
    // at each call. A missing argument is read as nil; without the first one the code becomes -1
    // and takes the default case.
    pf::native().registerGlobal("WechatLogin", [](const pf::NativeArgs& a) {
        auto arg = [&a](size_t i) { return i < a.size() ? a[i] : Value(); };
        WechatLogin(static_cast<int>(arg(0).asNumber(-1)), arg(1).toString(), arg(2).toString());
    });
}

bool loadScene::buildView(const std::shared_ptr<pf::ui::UIRoot>& root) {
    if (!rootLayout) {
        printLine("login screen: a_loading/loadingSence is missing");
        return false;
    }
    rootLayout->setName("loadingSence");
    if (root) {
        root->addChild(rootLayout);
        rootLayout->setSize(root->width(), root->height());
    }
    Tips = rootLayout->getChild("Tips");
    return true;
}

// The login buttons and the agreement box.
void loadScene::bindLoginButtons() {
    // On Android the login results come back as strings through these callbacks, so they are in
    // place before a button can be pressed.
    if (g_Cfg.isAndroid()) {
        API_AntiAddCallBack_android([](const std::string& s) { g_androidAntiAddFunc(s); });
        API_TaptapLogin_callback([](const std::string& s) { g_LoginTapTapCallback(s); });
        if (auto b = child("buttonyk")) b->setText("taptap登录");
    }
    // One handler serves both buttons and tells them apart by the tag bound below: 1 for buttonyk,
    // 3 for buttonQQ, the numbers touchLoginBtn branches on.
    auto onLoginBtn = life_.bind([this](const WidgetPtr&, const Value& tag) {
        touchLoginBtn(static_cast<int>(tag.asNumber(0)));
    });
    g_SetBtnOne(rootLayout, "buttonyk", Value(1), onLoginBtn, child("buttonyk"));
    g_SetBtnOne(rootLayout, "buttonQQ", Value(3), onLoginBtn, child("buttonQQ"));

    // The box holds its state twice, as the button's selection and as the text 1 or 0. Both are
    // written together so they agree; setBtnVisible writes the same pair from the stored setting.
    auto checkBox = [this](bool on) {
        if (auto box = child("checkBtnXY")) {
            if (auto b = box->asButton()) b->setSelected(on);
            box->setText(on ? "1" : "0");
        }
    };
    if (auto xy = findCom(rootLayout, "xyPanle")) {
        g_SetBtnOne(xy, "titleyhxy", Value(1),
                    [](const WidgetPtr&, const Value&) { openPage("userAgreementUrl"); });
        g_SetBtnOne(xy, "titleyszc", Value(2),
                    [](const WidgetPtr&, const Value&) { openPage("privacyPolicyUrl"); });
    }
    // Agreeing closes the agreement page and stores 1 in xieyi, so the next opening starts with
    // the page closed and the box ticked.
    g_SetBtnOne(
        rootLayout, "btnTY", Value(1),
        [this, checkBox](const WidgetPtr&, const Value&) {
            page("c8", 0);
            checkBox(true);
            pf::settings().setInt("xieyi", 1);
        },
        child("btnTY"));
    // Refusing closes the page as well but stores 0, so setBtnVisible brings the agreement up
    // again at the next opening.
    g_SetBtnOne(
        rootLayout, "btnNot", Value(0),
        [this, checkBox](const WidgetPtr&, const Value&) {
            page("c8", 0);
            checkBox(false);
            pf::settings().setInt("xieyi", 0);
        },
        child("btnNot"));
}

void loadScene::showVersion() {
    // Hidden until the one-second timer of startIntro shows it.
    if (auto team = child("btnTeam")) team->setVisible(false);
    if (auto ver = child("text_version"))
        ver->setText(getSvrIpTest().value_or("NULL") + get_FullVersion());
    if (Tips) Tips->setText(g_xieyi_text);
    g_sendSvQQqun();
    g_sendSvVersion();
}

// The buttons appear after a second; the progress bar fills; the window manager builds
// its windows over the first frames.
void loadScene::startIntro() {
    auto self = shared_from_this();
    g_Timer->createLimtCountTimer(1, 1.0, self, life_.bind([this](const Value&, double, bool) {
        if (auto team = child("btnTeam")) team->setVisible(true);
        setBtnVisible();
        return false;
    }));
    if (auto bar = child("procent_bar")) {
        if (auto p = bar->asProgress()) {
            p->setValue(0);
            // The bar runs on time alone, over the same second as the two timers; it does not
            // measure how many windows are built.
            p->tweenValue(100, 1.0);
        }
    }
    // The QQ button and its label stay hidden until setBtnVisible has decided whether this device
    // may use them.
    if (auto b = child("buttonQQ")) b->setVisible(false);
    if (auto b = child("btnTextQQ")) b->setVisible(false);

    page("c5", 0);
    page("c7", 1);
    // The counter lives behind a shared pointer, so copies of the callback go on counting
    // together. Twenty ticks of 0.05 s pass 1 to 20 to createWndAll within a second, and tick 18,
    // at about 0.9 s, hides the intro page.
    auto step = std::make_shared<int>(0);
    auto hideIntro = life_.bind([this] { page("c7", 0); });
    g_Timer->createLimtCountTimer(20, 0.05, self, [hideIntro, step](const Value&, double, bool) {
        ++*step;
        if (g_WndMgr) g_WndMgr->createWndAll(*step);
        if (*step == 18) hideIntro();
        return false;
    });
}

// The development build's server switch (Windows).
void loadScene::bindServerCheck() {
    page("c9", 1);
    setsvCheckBtn();
    auto refresh = life_.bind([this] { setsvCheckBtn(); });
    g_SetBtnOne(
        rootLayout, "svCheckBtn", Value(1),
        [refresh](const WidgetPtr&, const Value&) {
            auto& s = pf::settings();
            // Switches 0 to 1 and any other value back to 0. The new value is stored before
            // refresh, which reads the setting to pick the server.
            s.setInt("svCheckSta", s.getInt("svCheckSta", 0) == 0 ? 1 : 0);
            refresh();
        },
        child("svCheckBtn"));
}

// Derives button, addresses and label from the stored setting, so it can be repeated freely. SvrIp
// has to be set before rootSvrIp, which is computed from it.
void loadScene::setsvCheckBtn() {
    const int64_t sta = pf::settings().getInt("svCheckSta", 0);
    if (auto t = child("svCheckBtn"))
        if (auto b = t->asButton()) b->setSelected(sta == 1);
    g_GameDataMgr.SvrIp = sta == 1 ? GtestServer : publicSvrIp;
    g_GameDataMgr.rootSvrIp = serverHttpRoot(g_GameDataMgr.SvrIp);
    if (auto t = child("textSv")) t->setText(sta == 1 ? "97Test" : "96");
}

void loadScene::setBtnVisible() {
    // Windows shows the QQ login without asking the native layer. Elsewhere a native call that
    // gives no answer counts as no, and button and label stay hidden.
    const bool qq =
        g_Cfg.isWindows() ||
        isTrueValue(pf::native().call("API_CheckWechatInstall", {Value(24)}).value_or(Value()));
    if (auto b = child("buttonQQ")) b->setVisible(qq);
    if (auto b = child("btnTextQQ")) b->setVisible(qq);
    page("c6", 1);
    const auto review = g_getSwitch("gameTyep1.0.3");
    // Kept for EnterMainSence1, which skips the real-name panel when the value is 2. A switch that
    // is not set leaves nil, which counts as not 2.
    GshenheTyep = review ? Value(*review) : Value();
    if ((review && *review == 2) || g_Cfg.isAndroid()) {
        page("c1", 3);
        page("c4", 0);
    } else {
        page("c1", 0);
    }
    // A setting never written reads as 0, so the first run shows the agreement page with the box
    // unticked.
    const bool accepted = pf::settings().getInt("xieyi", 0) != 0;
    page("c8", accepted ? 0 : 1);
    if (auto box = child("checkBtnXY")) {
        if (auto b = box->asButton()) b->setSelected(accepted);
        box->setText(accepted ? "1" : "0");
    }
    g_SetBtnOne(
        rootLayout, "btnXy", Value(1), [this](const WidgetPtr&, const Value&) { page("c8", 1); },
        child("btnXy"));
    const auto reload = g_getSwitch("reloadlENd");
    if (DonwloadSucc && reload && *reload == 1) page("c3", 1);
    // Goes through touchLoginBtn like a real press, so it too needs a chosen server. It comes
    // last, when the pages and the agreement box are already set.
    if (loginAutoLogin()) {
        cclog("login: automatic visitor login");
        touchLoginBtn(1);
    }
}

// ---------------------------------------------------------------------------------------
// Account types

void loadScene::touchLoginBtn(int tag) {
    // With no server chosen a press does nothing, not even a tip. Tag 1 leads to TapTap on Android
    // and to the visitor login elsewhere; tag 3 leads to the QQ login.
    if (!fwqNode || !fwqNode->getCurSVID()) return;
    if (tag == 1) {
        if (g_Cfg.isAndroid())
            API_taptapLogin();
        else
            touchBtn(tag);
    } else if (tag == 3) {
        if (g_Cfg.isAndroid())
            API_initLogin_android(1);
        else
            BtnQQLogin();
    }
    tip("登录游戏中,请稍后");
}

// Lets one attempt through per kLoginGuardSeconds. A refused press does not move lastLoginTime, so
// the wait runs down instead of starting over: 3 seconds after an attempt the tip names the limit
// minus 3. An empty lastLoginTime lets the attempt pass at once.
bool loadScene::loginGuard() {
    const int64_t now = deviceSeconds();
    if (lastLoginTime) {
        const int64_t elapsed = now - *lastLoginTime;
        if (elapsed < kLoginGuardSeconds) {
            tip("点击太快了 " + std::to_string(kLoginGuardSeconds - elapsed) + "秒后再试");
            return false;
        }
    }
    lastLoginTime = now;
    return true;
}

// Each account type ends here, so the server id is added in one place. The log line gets the
// masked form of the record, the socket the full one.
void loadScene::sendLogin(Value record) {
    record.set("svID", chosenServerId());
    if (isCclogOn()) cclog("login: req_login", WebSocketMgr::maskedForLog("req_login", record));
    sendWsSocketData("req_login", record);
}

namespace {
// The one shape of a login request (the server id is added when it is sent).
Value loginRecord(int64_t type, const std::string& deviceToken, const std::string& openId,
                  const Value& accessToken, const std::optional<std::string>& nickname = {},
                  const Value& sex = Value()) {
    Value r = Value::table();
    r.set("type", Value(type));
    r.set("devicetoken", Value(deviceToken));
    r.set("openid", Value(openId));
    r.set("accesstoken", accessToken);
    // A nickname or sex that was not given is left out of the record altogether, not sent as an
    // empty field.
    if (nickname) r.set("nickname", Value(*nickname));
    if (!sex.isNil()) r.set("sex", sex);
    return r;
}

// The development account of the development build, kept in two settings.
Value devLoginRecord() {
    // With devUserId unset the open id is sent as 0.
    auto& s = pf::settings();
    return loginRecord(g_LoginType.loginTypeVisitor, s.getString("devDeviceToken"),
                       std::to_string(s.getInt("devUserId", 0)), Value("youke"));
}
}  // namespace

void loadScene::touchBtn(int) { VisitorLogin(); }

void loadScene::VisitorLogin(const std::optional<std::string>& openId,
                             const std::optional<std::string>& nickname) {
    if (!g_Cfg.isWindows() && !loginGuard()) return;
    const int64_t visitor = g_LoginType.loginTypeVisitor;
    if (g_Cfg.isWindows()) {
        sendLogin(devLoginRecord());
    } else if (g_Cfg.isAndroid()) {
        // Here the id comes from the TapTap profile, so a call without one has nothing to send.
        if (!openId) return;
        // The same text goes in as device token and as open id: abc is sent as abcTapTap in both
        // fields.
        const std::string id = *openId + "TapTap";
        // The TapTap access token delivered with the profile lets the server verify the id.
        const Value token = g_userLoginData.isTable()
                                ? Value(g_userLoginData.get("accessToken").toString())
                                : Value("");
        sendLogin(loginRecord(visitor, id, id, token, nickname, Value(100)));
    } else {
        const std::string id = deviceId();
        sendLogin(loginRecord(visitor, id, id, Value("youke"), std::nullopt, Value(1)));
    }
}

// On Android the open id gets 10 appended, so 77 is sent as 7710, and a nil sex becomes 100. On
// other platforms the id goes out unchanged, and nickname and sex are dropped.
void loadScene::QQLogin(const std::string& token, const std::string& openId,
                        const std::optional<std::string>& nickname, const Value& sex) {
    if (g_Cfg.isAndroid())
        sendLogin(loginRecord(g_LoginType.loginTypeQQAndroid, deviceId(), openId + "10",
                              Value(token), nickname, sex.isNil() ? Value(100) : sex));
    else
        sendLogin(loginRecord(g_LoginType.loginTypeQQAuth, deviceId(), openId, Value(token)));
}

// No open id is at hand with a stored token, so the device id fills both id fields and the login
// type tells the server that the token is a refresh token.
void loadScene::QQQuickLogin(const std::string& refreshToken) {
    const std::string id = deviceId();
    sendLogin(loginRecord(g_LoginType.loginTypeQQToken, id, id, Value(refreshToken)));
}

void loadScene::BtnQQLogin() {
    if (!loginGuard()) return;
    if (g_Cfg.isWindows()) {
        // The development login: the guard has already run for this attempt.
        sendLogin(devLoginRecord());
        return;
    }
    // A stored refresh token spares the player the native QQ login. A refused login erases it, so
    // the next press goes through the native login again.
    const std::string stored = pf::protectedSettings().getString("QQrefresh_token");
    if (stored.empty())
        pf::native().call("API_qqLogin");
    else
        QQQuickLogin(stored);
}

void loadScene::WeChatLogin(const std::string& token, const std::string& openId) {
    sendLogin(loginRecord(g_LoginType.loginTypeWeiXinAuth, deviceId(), openId, Value(token)));
}

// Takes the results of both services: even codes 0, 2 and 4 belong to WeChat, odd codes 1, 3 and 5
// to QQ, for success, cancel and error in that order. A cancel keeps the stored token, an error
// removes that service's token, and an unknown code removes both. The local copy of g_loadScene
// keeps the screen alive during the call.
bool WechatLogin(int iErrorType, const std::string& accessToken, const std::string& openId) {
    auto screen = g_loadScene;
    auto& p = pf::protectedSettings();
    switch (iErrorType) {
        case 0:
            if (screen) screen->WeChatLogin(accessToken, openId);
            pf::settings().setInt("logintype", 0);
            break;
        case 1:
            if (screen) screen->QQLogin(accessToken, openId);
            pf::settings().setInt("logintype", 1);
            break;
        case 2:
            uiTip("微信登录取消");
            break;
        case 3:
            uiTip("QQ登录取消");
            break;
        case 4:
            uiTip("微信登录发生错误");
            p.remove("refresh_token");
            break;
        case 5:
            uiTip("QQ登录发生错误");
            p.remove("QQrefresh_token");
            break;
        default:
            uiTip("登录其他错误" + std::to_string(iErrorType));
            eraseRefreshTokens();
            break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Handshake

void loadScene::registerLoginGameServer() {
    registerWsSocketMsg("res_login", life_.bind([this](const Value& r) { onLoginAnswer(r); }));
}

void loadScene::onLoginAnswer(const Value& r) {
    // Only a true ok counts as accepted; an answer without the field is handled as a refusal.
    if (r.get("ok").isTrue()) {
        auto& g = g_GameDataMgr;
        g.type = r.get("type");
        g.sex = r.get("sex");
        g.nickname = r.get("nickname");
        g.headimgurl = r.get("headimgurl");
        g.userid = r.get("userid");
        g.bindwechat = r.get("bindwechat");
        g.gm = r.get("gm");
        g.newplayer = r.get("newplayer");
        g.create_time = r.get("create_time");
        g.loginSucc = true;
        printRoad("client: logged in as " + g.nickname.toString() + " (user " + g.userid.toString() + ")");
        // For type 3 and user 42 this stores userid3 = 42 and userid = 42 beside the gm flag, so
        // the last id of each account type stays known.
        auto& s = pf::settings();
        const int64_t uid = g.userid.asInt();
        // One write for the three.
        s.setAll({{"userid" + g.type.toString(), uid}, {"userid", uid}, {"gm", g.gm.isTrue()}});
        LoginGameSendmsg();
        return;
    }
    g_GameDataMgr.loginSucc = false;
    printRoad("client: the server refused the login: " + r.get("desc").toString());
    tip(r.get("desc").toString());
    // Ends a running wait first, so the timeout notice cannot follow the refusal tip.
    stopHandshakeWait();
    if (WebSocket) WebSocket->Close();
    // Without this the next QQ press would send the refused refresh token again.
    eraseRefreshTokens();
}

// Asks for the player's data first and for the time last, because the time answer is what moves
// the player on. Without a sender nothing is requested and no wait begins.
void loadScene::LoginGameSendmsg() {
    auto* s = g_svSendMsgControl.get();
    if (!s) return;
    const Value no;
    s->request_getInitMsg();
    s->request_getBagMsg(Value(1));
    s->request_getBagMsg(Value(2));
    s->request_getBagMsg(Value(3));
    s->request_getBagMsg(Value(0));
    s->request_getEquMsg();
    s->request_getChengjiuMsg(Value(0));
    s->request_taskInfo();
    s->request_getHeroMsg(Value(0));
    // A new session: no mail answer of an earlier one is still to come.
    if (g_mailMsg) g_mailMsg->forgetInFlight();
    s->request_mail(Value(0));
    s->request_newGuide();
    s->request_geTujianMsg(Value(0));
    s->request_geFubenMsg(Value(0));
    s->request_petMsg(Value(0));
    s->request_petMsg(Value(14));
    s->request_headShop(Value(1));
    s->request_shenqiInfo(Value(0));
    s->request_getTianfuMsg(Value(0));
    s->request_fangzhiInfo(Value(0));
    // A missing store or counter reads as 0, so the request goes out in that case too; only a
    // counter above 0 holds it back.
    const Value petDan = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.petDanNewPlayer)) : no;
    if (petDan.asNumber(0) <= 0) s->request_petMsg(Value(15));

    // The wait has to be open before the request leaves, since loadGameData ignores an answer that
    // comes while waitingTime_ is false.
    watchTimeAnswers();
    s->request_time(life_.bind([this](const std::vector<Value>&) { loadGameData(); }),
                    Value(101));
}

// While the handshake waits, the first time answer of status 1 continues it, whatever
// callback tag 1 holds by then: a time request sent meanwhile (the pause handler, a resume)
// replaces that callback. The wait also ends with a notice after kHandshakeTimeout.
void loadScene::watchTimeAnswers() {
    waitingTime_ = true;
    // Connected once per screen. A second login reuses the connection; another one would call the
    // handler twice for each answer.
    if (!timeWatch_.connected()) {
        // The connection ends with this screen; the controller calls it after its own
        // handling of every time answer.
        timeWatch_ = timeAnswers().connect([this](const Value& r) {
            if (!waitingTime_) return;
            const Value st = r.get("status");
            const Value player = r.get("playerStatus");
            // Status 1 continues unless playerStatus is the number -1; an answer without
            // playerStatus passes.
            if (st.isNumber() && st.asNumber() == 1 &&
                !(player.isNumber() && player.asNumber() == -1))
                loadGameData();
        });
    }
    // The timer of an earlier attempt goes first, or it would end the new wait before its full
    // time.
    if (timeoutTimer_ && g_Timer) g_Timer->destroyTimerByID(timeoutTimer_);
    timeoutTimer_ = g_Timer->createLimtCountTimer(
        1, kHandshakeTimeout, shared_from_this(), life_.bind([this](const Value&, double, bool) {
            handshakeTimedOut();
            return false;
        }));
}

// May be called with no wait running: the flag is already false then and there is no timer to
// destroy.
void loadScene::stopHandshakeWait() {
    waitingTime_ = false;
    if (timeoutTimer_ && g_Timer) g_Timer->destroyTimerByID(timeoutTimer_);
    timeoutTimer_.reset();
}

void loadScene::handshakeTimedOut() {
    // This timer has just fired, so the handle is only dropped, not destroyed by id.
    timeoutTimer_.reset();
    if (!waitingTime_) return;
    waitingTime_ = false;
    cclog("login: no time answer, the handshake gave up");
    // Clears the callback of the time request, so an answer that comes late finds nothing to run.
    setResponseTagFunc(svTag::time, {});
    if (WebSocket) WebSocket->Close();
    // Lets the player try again at once instead of waiting out the login guard.
    lastLoginTime.reset();
    uiNotice("进入游戏超时，请重新登录");
}

// Reached both from the callback of the time request and from the watch on time answers. Whichever
// comes first clears waitingTime_, and the other returns here.
void loadScene::loadGameData() {
    if (!waitingTime_) return;
    stopHandshakeWait();
    GameReloadWnd();
}

// Android builds its windows in 100 counted steps before entering; the other platforms enter
// straight away.
void loadScene::GameReloadWnd() {
    if (!g_Cfg.isAndroid()) {
        EnterMainSence1();
        return;
    }
    if (Tips) Tips->setText("进入游戏，加载界面中，请稍后");
    auto bar = child("procent_bar");
    auto progress = bar ? bar->asProgress() : nullptr;
    if (progress) progress->setMax(100);
    reloadCount_ = 0;
    // Held weakly, so the step callback does not keep the bar alive once the layout is gone.
    std::weak_ptr<pf::ui::ProgressBar> weakBar = progress;
    auto step = life_.bind([this, weakBar] {
        ++reloadCount_;
        if (g_WndMgr) g_WndMgr->startGameReloadWnd(reloadCount_);
        if (reloadCount_ >= 100)
            EnterMainSence1();
        else if (auto b = weakBar.lock())
            b->setValue(reloadCount_);
    });
    // The first step runs now and the timer adds 99 more at 0.02 s, about two seconds in all. The
    // count therefore reaches exactly 100, the value at which step enters the game.
    step();
    g_Timer->createLimtCountTimer(99, 0.02, shared_from_this(), [step](const Value&, double, bool) {
        step();
        return false;
    });
}

// Finds the panel by its content, not its name: the first direct child of the root that holds both
// textSFZ and Button. Null when there is none.
std::shared_ptr<Component> loadScene::idCardPanel() const {
    if (!rootLayout) return nullptr;
    for (const auto& c : rootLayout->children()) {
        auto com = c->asCom();
        if (com && com->getChild("textSFZ") && com->getChild("Button")) return com;
    }
    return nullptr;
}

// Chooses between three ways in. A player lacking a real name whose name is stored here has it
// sent and enters. One without a stored name gets the input panel if the verifyIDCard switch is 1,
// and enters from the panel's callback. Everyone else, including all Android and Windows players
// without a stored name, enters directly.
void loadScene::EnterMainSence1() {
    const bool lacksRealName = NOTGIDCard == 1;
    const bool notAndroid = !g_Cfg.isAndroid();
    const std::string name = _verifyIDCard::storedName();
    if (lacksRealName && notAndroid && !name.empty()) {
        if (g_svSendMsgControl)
            g_svSendMsgControl->request_setName(Value(1), Value(name), {},
                                                Value(_verifyIDCard::storedNumber()));
        EnterMainSence2();
        return;
    }
    const auto sw = g_getSwitch("verifyIDCard");
    const bool review = GshenheTyep.isNumber() && GshenheTyep.asNumber() == 2;
    if (lacksRealName && notAndroid && name.empty() && !review && sw && *sw == 1 &&
        !g_Cfg.isWindows()) {
        page("c4", 1);
        // Without the verifier there is no callback to continue from, so the code falls through
        // and enters.
        if (g_verifyIDCard) {
            g_verifyIDCard->setPanle(idCardPanel(), life_.bind([this] { EnterMainSence2(); }));
            return;
        }
    }
    EnterMainSence2();
}

void loadScene::EnterMainSence() {
    g_LoadFile("public.init");
    if (rootLayout) rootLayout->removeFromParent();
    const auto sw = g_getSwitch("cclog");
    if (sw) {
        // The switch value 0 turns Debug on for everyone, a user id turns it on for that user
        // alone, and -1 turns it off. With 42, user 42 gets Debug and the others keep what they
        // had.
        if (*sw == 0 || (g_GameDataMgr.userid.isNumber() && *sw == g_GameDataMgr.userid.asNumber()))
            g_Cfg.Debug = Value(true);
        else if (*sw == -1)
            g_Cfg.Debug = Value(false);
    }
}

void loadScene::EnterMainSence2() {
    // Set before the work starts, so a second call, such as a repeated callback of the real-name
    // panel, does not build the main scene again.
    if (entered_) return;
    entered_ = true;
    EnterMainSence();
    if (g_WndMgr) {
        g_WndMgr->initBomBtn2();
        g_WndMgr->initUIPackageObj();
    }
    if (g_svSendMsgControl) g_svSendMsgControl->request_time({}, Value(100));
    // Comes after EnterMainSence has taken the layout off the root, since that layout was made
    // from this package.
    pf::ui::PackageRegistry::instance().removePackage("a_loading");
    if (g_gameMusic) g_gameMusic->playMusic(Value(1), true);
    if (g_itemPoolContorl) {
        g_itemPoolContorl->initItemPoolParentD();
        g_itemPoolContorl->addEffParent();
    }
    if (g_WndMgr) g_WndMgr->touchMainBtn2(nullptr, touchMainBtn_MainScene);
    if (g_svSendMsgControl) g_svSendMsgControl->request_geLiandanMsg(Value(0));
    doDev(G_taptapOpenName, G_taptapOpenuserID);
    ports::g_petMsg.initPetQBContorlAll();
    // Created only when absent, so a pool that already exists is kept.
    if (g_itemPoolContorl && !g_itemPoolContorl->pool("tipsItem"))
        g_itemPoolContorl->initItemPoolRootObj("tipsItem", 10, "d_node", "tipsItem");
}

void loadScene::doDev(const std::string& name, const std::string& idText) {
    const int64_t uid = g_GameDataMgr.userid.asInt();
    // Integer division puts 200000 neighbouring ids into one group: user 1234567 gives 6, so the
    // keys are useridCatr6 and useridSev6.
    const std::string n = std::to_string(uid / 200000);
    auto& s = pf::settings();
    s.setInt("useridCatr" + n, uid);
    if (g_Cfg.isWindows()) return;
    if (g_Cfg.isAndroid()) {
        // The stored 1 keeps the name from being sent again on later logins of the same id group
        // on this device.
        if (s.getInt("useridSev" + n, 0) != 1) {
            if (g_svSendMsgControl)
                g_svSendMsgControl->request_setName(Value(1), Value(name), {}, Value(idText));
            s.setInt("useridSev" + n, 1);
        }
        return;
    }
    // Off Android the name goes out only after a check on this device has stored verifyIDCard as
    // 1, and then once per id group.
    if (s.getInt("verifyIDCard", 0) == 1 && s.getInt("useridSev" + n, 0) == 0) {
        if (g_svSendMsgControl)
            g_svSendMsgControl->request_setName(Value(1), Value(_verifyIDCard::storedName()), {},
                                                Value(_verifyIDCard::storedNumber()));
        s.setInt("useridSev" + n, 1);
    }
}

namespace {
// The local pointer ends with this function; the two globals set during openWnd are what keep the
// screen.
void openLoginScene(const std::shared_ptr<pf::ui::UIRoot>& root, bool downloaded) {
    auto screen = std::make_shared<loadScene>();
    screen->openWnd(root, downloaded);
}
}  // namespace

// Registers only the opener, so no screen is made until something calls it.
PF_REGISTER_MODULE("app.views.LoginScene", [] { setLoginSceneOpener(openLoginScene); });
