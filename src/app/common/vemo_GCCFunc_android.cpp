/*
 * Wraps calls into the Android host and turns its text answers into login data for the login
 * screen. The outgoing wrappers end in callHostMethod; the callback registrations go there through
 * a shared helper that first turns the C++ function into a handle the host can be given. Login
 * answers come back as one text, read into a Value. The TapTap answer has to arrive before
 * g_androidAntiAddFunc, which logs in with the identity that answer left in the globals.
 */
#include "app/common/vemo_GCCFunc_android.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/common/cclog.h"
#include "app/common/tableLiteral.h"
#include "config/Config.h"
#include "platform/module/Module.h"

std::string G_taptapOpenid;
std::string G_taptapOpenName;
std::string G_taptapOpenuserID;
Value g_userLoginData;

LoginSceneLink& loginSceneLink() {
    static LoginSceneLink link;
    return link;
}

namespace {

Value registration(const std::string& wrapper, const std::string& method, const std::string& label,
                   std::function<void(const std::string&)> func) {
    // The function is moved into the native layer, which hands out a number for it; the host gets
    // that number, not the function.
    const int64_t handle = pf::native().makeCallbackHandle(std::move(func));
    return callHostMethod(wrapper, method,
                          {pf::HostArg::str(label), pf::HostArg::callback(handle)});
}

std::string lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

Value parsePayload(const std::string& payload) {
    return g_readTableText(std::optional<std::string_view>(payload));
}

}  // namespace

Value callHostMethod(const std::string& wrapper, const std::string& method,
                     const std::vector<pf::HostArg>& args) {
    // A failed call and a host method that itself answers false look the same to the caller; the
    // logged line is the one difference.
    auto r = pf::native().callHost(method, args);
    if (!r) {
        ccErrolog(wrapper + ": host call " + method + " failed");
        return Value(false);
    }
    return *r;
}

Value API_Package_android_callback(std::function<void(const std::string&)> func) {
    return registration("API_Package_android_callback", "setPackageCallBack", "setPackageCallBack",
                        std::move(func));
}

Value API_AntiAddCallBack_android(std::function<void(const std::string&)> func) {
    return registration("API_AntiAddCallBack_android", "setAntiAddCallBack", "setLoginCallBack",
                        std::move(func));
}

Value API_TaptapLogin_callback(std::function<void(const std::string&)> func) {
    return registration("API_TaptapLogin_callback", kTaptapLoginCallbackMethod,
                        kTaptapLoginCallbackMethod, std::move(func));
}

Value API_playAds_android_callback(std::function<void(const std::string&)> func) {
    return registration("API_playAds_android_callback", kAdsCallbackMethod,
                        lower(kAdsCallbackMethod), std::move(func));
}

Value API_getPackage_android() {
    return callHostMethod("API_getPackage_android", "getPackageIds", {});
}

Value API_taptapLogin() { return callHostMethod("API_taptapLogin", "taptapLogin", {}); }

Value API_initLogin_android(int64_t tag) {
    return callHostMethod("API_initLogin_android", "initLogin", {pf::HostArg::integer(tag)});
}

Value API_playAds_android() { return callHostMethod("API_playAds_android", "showAd", {}); }

Value API_ADDQQ_android(const std::string& key) {
    return callHostMethod("API_ADDQQ_android", "joinQQGroup",
                          {pf::HostArg::str(key), pf::HostArg::integer(0)});
}

Value API_taptapLogOut() { return callHostMethod("API_taptapLogOut", "taptaplogOut", {}); }

Value API_setMediaVolume_android(double volume) {
    // Floors first, then limits: 37.9 is sent as 37, -0.5 becomes -1 and then 0, 250 becomes 100.
    const int64_t v = static_cast<int64_t>(std::clamp(std::floor(volume), 0.0, 100.0));
    return callHostMethod("API_setMediaVolume_android", "setMediaVolume",
                          {pf::HostArg::str("setReloginCallBack"), pf::HostArg::integer(v)});
}

void callJavaMusicVolume(double volume) {
    if (g_Cfg.isAndroid()) API_setMediaVolume_android(volume);
}

void g_LoginTapTapCallback(const std::string& payload) {
    const Value t = parsePayload(payload);
    if (!t.isTable()) return;
    // The payload is kept even when the login screen is closed; the three identity globals below
    // change only while it is open and both ids are present, so they may belong to an earlier
    // login than g_userLoginData.
    g_userLoginData = t;
    if (!loginSceneLink().opened) return;
    const Value userId = t.get("userID");
    const Value unionId = t.get("unionid");
    if (userId.isNil() || unionId.isNil()) return;
    G_taptapOpenid = userId.toString();
    G_taptapOpenName = t.get("nickName").toString();
    G_taptapOpenuserID = unionId.toString();
}

void g_androidAntiAddFunc(const std::string&) {
    // The host's text is not used. An empty id means no TapTap identity has been stored yet, so
    // there is nobody to log in.
    if (G_taptapOpenid.empty()) return;
    auto& link = loginSceneLink();
    if (link.VisitorLogin) link.VisitorLogin(G_taptapOpenid, G_taptapOpenName);
}

void g_androidLoginFunc(const std::string& payload) {
    const Value t = parsePayload(payload);
    if (!t.isTable()) return;
    g_userLoginData = t;
    auto& link = loginSceneLink();
    if (!link.opened) return;
    // The suffix becomes part of the account id: a UserId of 123 logs in as "123AndroidQQ".
    // Changing it would give the same player a different id.
    const std::string openId = t.get("UserId").toString() + "AndroidQQ";
    if (link.QQLogin)
        link.QQLogin(t.get("getToken").toString(), openId, t.get("nickName").toString(),
                     Value(100));
}

PF_REGISTER_MODULE("app.common.vemo_GCCFunc_android", [] {});
