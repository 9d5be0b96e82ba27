// The client's side of the Android host ("app.common.vemo_GCCFunc_android"): static
// methods of the host activity called by name, and the callbacks through which the host
// answers with one text each (TapTap and QQ logins, package ids, video states).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/native/Native.h"
#include "platform/value/Value.h"

// What the bridges use of the login screen. The login screen fills it when it opens;
// `opened` stands for its instance g_loadScene being set.
struct LoginSceneLink {
    bool opened = false;
    std::function<void(const std::string& openId, const std::string& nickname)> VisitorLogin;
    std::function<void(const std::string& token, const std::string& openId,
                       const std::string& nickname, const Value& sex)>
        QQLogin;
};
LoginSceneLink& loginSceneLink();

// TapTap identity of the latest TapTap login while the login screen existed.
extern std::string G_taptapOpenid;
extern std::string G_taptapOpenName;
extern std::string G_taptapOpenuserID;
// The last TapTap or QQ login payload, whole.
extern Value g_userLoginData;

// One host call: the static method with the arguments; false, with one diagnostic line
// naming the wrapper, when the call fails; otherwise the method's value.
Value callHostMethod(const std::string& wrapper, const std::string& method,
                     const std::vector<pf::HostArg>& args);

// Registrations: a fixed label, then the callback handle.
Value API_Package_android_callback(std::function<void(const std::string&)> func);
Value API_AntiAddCallBack_android(std::function<void(const std::string&)> func);
Value API_TaptapLogin_callback(std::function<void(const std::string&)> func);
Value API_playAds_android_callback(std::function<void(const std::string&)> func);

// Actions.
Value API_getPackage_android();
Value API_taptapLogin();
Value API_initLogin_android(int64_t tag);
Value API_playAds_android();
Value API_ADDQQ_android(const std::string& key);
Value API_taptapLogOut();
// The music volume, floored into 0..100.
Value API_setMediaVolume_android(double volume);
// The phone's media volume (0 to 100): on Android asks the host activity; elsewhere nothing.
void callJavaMusicVolume(double volume);

// Host callbacks.
void g_LoginTapTapCallback(const std::string& payload);
void g_androidAntiAddFunc(const std::string& ignored);
void g_androidLoginFunc(const std::string& payload);

// Host method names of the two registrations whose names are ours.
inline constexpr const char* kTaptapLoginCallbackMethod = "setTaptapLoginCallBack";
inline constexpr const char* kAdsCallbackMethod = "setAdsResultCallBack";
