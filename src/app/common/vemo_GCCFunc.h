// The client's side of the phone's native layer ("app.common.vemo_GCCFunc"): the app
// callbacks the native side calls by name, the voucher payment, rewarded videos and the
// remote switch, version and group lists.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/common/g_global.h"
#include "platform/value/Value.h"

// ---- services for the game ----

// Closes the wait window "connectItem" when the window manager holds it.
void closeConnectItem();
// Pays an offer of chongzhi_D with voucher items (goods 12000010).
void g_DaojzIap(const Value& cfgID);
// Offer deliveries: the one delivery callback of each offer kind, replacing an earlier one
// (the offer panels register theirs when they open); getIapFunc calls the kind's callback
// with the offer id as a number and does nothing when the kind has none. The delivery
// answer reaches getIapFunc through the g_IapCallBack port.
void g_IapCallBack(const Value& offerKind, std::function<void(double offerId)> callback);
void getIapFunc(const Value& offerKind, const Value& offerId);
// The installed version counts as current.
bool g_isCurAppVersionBNew();

// ---- callbacks of the native side (registered by name when the module loads) ----

void g_AppPauseCallBack();
void g_AppResumeCallBack();
void g_AppstoreOffMsgCallBack(const Value& textStr, const Value& offTime);
void g_getIDFACallBack(const Value& szBuf);
void moblinkHandler(const Value& content);
void g_ShareResult(const Value& iType, const Value& desc);

// The advertising identifier; empty after every load of the module until reported.
extern std::string g_IDFA;

// ---- rewarded videos ----

// Video states the native side reports.
enum AdsState {
    NoReady = 0,
    Error = 1,
    Ready = 2,
    Open = 3,
    Playing = 4,
    Closed = 5,
    Rewarded = 6
};

// The purpose of the video in progress; survives reloads of the module.
extern Value g_adsRewardedType;
// Purpose to the value of its latest request; emptied at every load.
extern Value adsValue;

// Asks for a video for a purpose (g_tbAdsReward); value goes with the reward report.
// noGoods forbids the skip by goods 12000012; noADs grants without a video.
void g_API_playAds(const Value& adsRewardedType, const Value& value = Value(), bool noGoods = false,
                   bool noADs = false);
// The function to run after the server answered a reward report of the purpose.
void setADSFunc(const Value& adsRewardedType, std::function<void()> func);
// Runs the purpose's function: at once, on Android one second later.
void getADSFunc(const Value& adsRewardedType);
// State callback of the native side (iOS and the desktop): ad source and video state.
void g_AdsCallBack(int iType, int iResultType);
// State callback of the Android host: the state as text.
void g_AdsCallBack_android(const std::string& state);
// Seconds since the latest start of the purpose; nothing before one.
std::optional<double> getadsTime(const Value& adsRewardedType);

// ---- remote lists ----

// Switches: text keys to numbers; nil before the first fetch.
extern Value G_tableMsgList;
// Version notices: a list of {dec, version}; nil before the first fetch.
extern Value G_VersionList;
// The Android player groups (the others are G_QQunNum of g_global).
extern std::vector<QQGroupEntry> G_AndroidQQunNum;
// The review-build flag; 2 marks a review build. Nil until set.
extern Value GshenheTyep;

// The number of a switch; nothing when the list lacks it or has not arrived.
std::optional<double> g_getSwitch(const std::string& key);

void g_sendSvTbMsg();
void g_sendSvVersion();
void g_sendSvQQqun();
void g_sendSvQQqunAndroid();
// The working group list of the platform.
const std::vector<QQGroupEntry>& g_getQQqun();
// Asks the phone to join one group of the working list, picked at random.
void g_AddQQqun();

// What loading the module does: callbacks registered, state emptied, version notices asked.
void vemo_GCCFuncLoad();
