/*
 * Connects the game with the native platform layer and with lists fetched over HTTP. A rewarded
 * video starts in g_API_playAds, which remembers its purpose and value in globals; the result
 * comes back through one of the two ad callbacks, which report it to the server and lead to the
 * function registered for that purpose. The remote lists are read as table literals into globals
 * that lookups such as g_getSwitch consult later. vemo_GCCFuncLoad must run first, since it resets
 * the state and registers the callbacks native code calls by name.
 */
#include "app/common/vemo_GCCFunc.h"

#include <cmath>
#include <map>

#include "app/checkUpdate/updatewnd.h"
#include "app/common/WndMgr.h"
#include "app/common/bigInt.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/network.h"
#include "app/common/tableLiteral.h"
#include "app/common/vemo_GCCFunc_android.h"
#include "app/control/baseConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/countMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/data/Data.h"
#include "platform/engine/Director.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"
#include "platform/native/Native.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

std::string g_IDFA;
// Purpose of the most recent video. The result callbacks carry no purpose of their own and rely on
// this one.
Value g_adsRewardedType;
// Purpose -> the value handed to g_API_playAds, sent along with the reward report.
Value adsValue = Value::table();
// Nil until the first fetch and an empty table while one is running, so g_getSwitch has to cope
// with both.
Value G_tableMsgList;
Value G_VersionList;
std::vector<QQGroupEntry> G_AndroidQQunNum;
Value GshenheTyep;

namespace {

constexpr int64_t kVoucherGoods = 12000010;
constexpr int64_t kSkipGoods = 12000012;

// Purpose -> function, purpose -> start time; emptied at every load.
std::map<Value, std::function<void()>, bool (*)(const Value&, const Value&)>& adsFuncs() {
    // Purposes are ordered by their text form, so two values with the same text share one slot.
    static std::map<Value, std::function<void()>, bool (*)(const Value&, const Value&)> m(
        [](const Value& a, const Value& b) { return a.toString() < b.toString(); });
    return m;
}
Value& adsStart() {
    static Value t = Value::table();
    return t;
}

double deviceTime() { return pf::director().getDeviceTime(); }

std::string serverFileUrl(const std::string& file) {
    const std::string root = serverHttpRoot(g_GameDataMgr.SvrIp);
    // An empty result means the server root is unknown; the fetchers then send no request.
    if (root.empty()) return {};
    return root + file;
}

// The source code reported to the server for an ad source; nothing for source 3.
std::optional<int> sourceCode(int iType) {
    switch (iType) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 4:
            return 3;
        default:
            return std::nullopt;
    }
}

void sendVideoReport(int code, int status, const Value& type, const Value& value, Cb cb) {
    // Without a sender the report is dropped and cb never runs, so whatever waits for the answer
    // does not happen either.
    if (!g_svSendMsgControl) {
        cclog("request_videoAD: no senders yet");
        return;
    }
    g_svSendMsgControl->request_videoAD(Value(code), Value(status), type, std::move(cb), value);
}

void sendPlayingReport(int code) { sendVideoReport(code, Playing, Value(), Value(), {}); }

// The reward report; the first video answer after it runs the purpose's function.
void sendRewardReport(int code) {
    sendVideoReport(code, Rewarded, g_adsRewardedType, adsValue.get(g_adsRewardedType),
                    [](const std::vector<Value>&) { getADSFunc(g_adsRewardedType); });
}

// The local rewarded-video counter, kept as decimal text under "tbCountMsg7".
void addAdsCount() {
    if (g_countMsg) {
        g_countMsg->addTbCount(TBCountKEY.ads, Value(1));
        return;
    }
    // Before the counter object exists, the same setting is updated directly: a missing entry
    // counts as "0" and becomes "1", and "9" becomes "10".
    const std::string key = countMsg::settingsKey(TBCountKEY.ads);
    const std::string cur = pf::settings().getString(key, "0");
    pf::settings().setString(key, addBigInt(Value(cur), Value(1)).first.toString());
}

// Decides whether the reward is granted without showing a video. Holding the skip item is enough
// for any purpose, but noGoods switches off only that check; the two below are tied to one purpose
// each and still apply.
bool maySkip(const Value& type, bool noGoods) {
    if (!noGoods && g_bagMsg && g_bagMsg->getGoodsTbMsg(Value(kSkipGoods)).asNumber() > 0)
        return true;
    if (type == Value(g_tbAdsReward.zsAds) && g_baseConTrol &&
        g_baseConTrol->isOpenVipLev(6).first.asNumber() > 0)
        return true;
    if (type == Value(g_tbAdsReward.djz) && g_baseMsg) {
        const Value card = g_baseMsg->getOther(Value(otherDBMsgID.yuekaBuyTime68));
        // No recorded purchase time, no computable day count, or a count of zero or less all mean
        // no skip.
        if (card.isNumber()) {
            const auto days = g_getOffDaytime2(card.asNumber());
            if (days && *days > 0) return true;
        }
    }
    return false;
}

// Fetches a file and stores it as a table. The callback keeps a reference to target, which must
// therefore outlive the request; the callers pass globals.
void fetchTable(const std::string& file, Value& target) {
    // Emptied before the request, so after a failed fetch the old list is gone and lookups find
    // nothing.
    target = Value::table();
    const std::string url = serverFileUrl(file);
    if (url.empty()) return;
    HttpGet(url, [&target, file](const std::optional<std::string>& body, bool ok) {
        if (!ok) return;
        Value t = g_readTableText(body ? std::optional<std::string_view>(*body) : std::nullopt);
        if (!t.isTable()) return;
        // Reached only for a text that parsed as a table, so a failed or malformed answer leaves
        // the empty table in place.
        target = t;
        cclog(file, sz_T2S(t));
    });
}

std::vector<QQGroupEntry> defaultGroups() {
    const std::string number = pf::settings().getString("qqGroupNumber");
    const std::string key = pf::protectedSettings().getString("qqGroupKey");
    // Number and key are useful only as a pair; if either is missing there is no default group.
    if (number.empty() || key.empty()) return {};
    return {{number, key}};
}

// Group answers carry join keys: never logged.
void fetchGroups(const std::string& file, std::vector<QQGroupEntry>& target) {
    // The default stands in until a usable list arrives and stays if the request fails.
    target = defaultGroups();
    const std::string url = serverFileUrl(file);
    if (url.empty()) return;
    HttpGet(url, [&target](const std::optional<std::string>& body, bool ok) {
        if (!ok) return;
        Value t = g_readTableText(body ? std::optional<std::string_view>(*body) : std::nullopt);
        if (!t.isTable()) return;
        std::vector<QQGroupEntry> list;
        for (const auto& [k, entry] : t.tbl()->entries()) {
            (void)k;
            if (!entry.isTable()) continue;
            // An entry is a pair such as {12, "k"}: field 1 is the number, kept as text "12", and
            // field 2 the join key. Entries without a non-empty text key are skipped.
            const Value key = entry.get(2);
            if (!key.isString() || key.asString().empty()) continue;
            list.push_back({entry.get(1).toString(), key.asString()});
        }
        // An answer with no usable entry keeps the default instead of leaving the player with no
        // group at all.
        if (!list.empty()) target = std::move(list);
    });
}

}  // namespace

// ---- services ----

void closeConnectItem() {
    if (g_WndMgr && g_WndMgr->getWnd("connectItem")) g_WndMgr->closeWnd("connectItem");
}

void g_DaojzIap(const Value& cfgID) {
    if (!g_cfgMsg) return;
    const Value row = g_cfgMsg->getCfgMsg("chongzhi_D", cfgID);
    if (!row.isTable()) return;
    const double cost = row.get("cost").asNumber();
    // Without the bag data the count is 0, so any positive cost is refused.
    const double held = g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(kVoucherGoods)).asNumber() : 0;
    // With a cost of 30, holding 29 shows the tip and sends nothing; holding 30 goes on to the
    // request.
    if (held < cost) {
        uiTip("需要代金卷" + Value(cost).toString() + "张", 22);
        return;
    }
    if (g_svSendMsgControl)
        g_svSendMsgControl->request_msgString(Value(2000), Value(), cfgID, Value(), Value(), {});
}

bool g_isCurAppVersionBNew() { return true; }

// ---- app callbacks ----

void g_AppPauseCallBack() {
    Value online;
    if (g_baseConTrol) {
        g_baseConTrol->aseTime = 0;
        // The game clock sets the online time when it starts; before that it is absent.
        if (g_baseConTrol->onlineTime > 0) online = Value(g_baseConTrol->onlineTime);
    }
    if (!g_svSendMsgControl) return;
    g_svSendMsgControl->request_time({}, Value(-1));
    g_svSendMsgControl->request_msgString(Value(200), Value(), online);
}

void g_AppResumeCallBack() {
    if (!g_svSendMsgControl) return;
    const Value version = curGVersion;
    g_svSendMsgControl->request_time({}, Value(100), version);
    g_svSendMsgControl->request_time({}, Value(-30), version);
}

void g_AppstoreOffMsgCallBack(const Value& textStr, const Value& offTime) {
    // An offset of 19 is ignored and 20 is passed on; a text is ignored even if it looks like a
    // number.
    if (!offTime.isNumber() || offTime.asNumber() < 20) return;
    pf::native().call("API_AddLocalPush", {textStr, Value(0), offTime});
}

void g_getIDFACallBack(const Value& szBuf) {
    const Value t = g_readTableText(
        szBuf.isString() ? std::optional<std::string_view>(szBuf.asString()) : std::nullopt);
    // An unreadable answer leaves g_IDFA unchanged and also skips the follow-up native call.
    if (!t.isTable()) return;
    g_IDFA = t.get("productID").toString();
    pf::native().call("API_getIDFV");
}

void moblinkHandler(const Value& content) {
    if (!content.isString()) return;
    auto parsed = pf::parseJson(content.asString());
    // Settings are written only when the content parses to a table, so a bad payload does not
    // overwrite the stored ids.
    if (!parsed || !parsed.value->isTable()) return;
    pf::settings().setString("playerFXSvrID", parsed.value->get("svID").toString());
    pf::settings().setString("playerID", parsed.value->get("playerID").toString());
}

void g_ShareResult(const Value&, const Value&) {}

// ---- rewarded videos ----

void g_API_playAds(const Value& adsRewardedType, const Value& value, bool noGoods, bool noADs) {
    // A nil purpose keeps the previous one, so a repeated call can leave it out.
    if (!adsRewardedType.isNil()) g_adsRewardedType = adsRewardedType;
    if (!g_adsRewardedType.isNil()) {
        adsValue.set(g_adsRewardedType, value);
        adsStart().set(g_adsRewardedType, Value(deviceTime()));
    }
    // Reported and counted before the outcome is known, so skipped and failed videos count as
    // well.
    sendPlayingReport(1);
    addAdsCount();
    if (maySkip(g_adsRewardedType, noGoods)) {
        sendRewardReport(1);
        return;
    }
    if (g_Cfg.isWindows() && isDevelopmentRun()) {
        // A development run plays no video: a count-down stands in for it.
        if (!g_scheduleTime) {
            g_AdsCallBack(1, Rewarded);
            return;
        }
        // Shared because the scheduled function may be copied, and every copy has to count down
        // the same number. It starts at 10, so the tenth call reaches 0 and delivers the reward.
        auto count = std::make_shared<int>(10);
        uiTip("看广告123" + std::to_string(*count));
        g_scheduleTime->scheduleByTimes(pf::NodePtr(), 1.0, 10, [count] {
            --*count;
            uiTip("看广告123" + std::to_string(*count));
            if (*count > 0) return;
            uiTip("完毕");
            g_AdsCallBack(1, Rewarded);
        });
        return;
    }
    if (noADs) {
        g_AdsCallBack(1, Rewarded);
        return;
    }
    if (g_Cfg.isAndroid()) {
        // The callback is handed over before playback starts, so that a result always has
        // somewhere to go.
        API_playAds_android_callback(g_AdsCallBack_android);
        API_playAds_android();
    } else {
        pf::native().call("API_playAds", {Value(1)});
    }
    // Stamped again once the native call has returned, so getadsTime counts from there; the early
    // exits above keep the first stamp.
    if (!g_adsRewardedType.isNil()) adsStart().set(g_adsRewardedType, Value(deviceTime()));
}

void setADSFunc(const Value& adsRewardedType, std::function<void()> func) {
    // One function per purpose: a later registration replaces the earlier one. It is not removed
    // after running, so it serves the next video too.
    adsFuncs()[adsRewardedType] = std::move(func);
}

void getADSFunc(const Value& adsRewardedType) {
    auto it = adsFuncs().find(adsRewardedType);
    if (it == adsFuncs().end() || !it->second) return;
    // Run from a copy, because the function may call setADSFunc for its own purpose and replace
    // the stored one while it is running.
    std::function<void()> fn = it->second;
    // Elsewhere the function runs at once; on Android it goes through the scheduler as a single
    // delayed call, and without a scheduler it does not run.
    if (!g_Cfg.isAndroid()) {
        fn();
        return;
    }
    if (!g_scheduleTime) return;
    // Tied to the hub's node, which stays for the whole game.
    g_scheduleTime->scheduleByTimes(uiWndRootNode("MainScene"), 1.0, 1, fn);
}

// Result of a video from a numbered source. The waiting window is closed whatever the result; tips
// are shown for any source, but reports go out only for sources that sourceCode() knows, so source
// 4 is reported as 3 and source 3 not at all.
void g_AdsCallBack(int iType, int iResultType) {
    closeConnectItem();
    switch (iResultType) {
        case NoReady:
            uiTip("暂时没有视频源，请稍后再来1");
            break;
        case Error:
            uiTip("暂时没有视频源，请稍后再来");
            break;
        case Playing:
            if (auto code = sourceCode(iType)) sendPlayingReport(*code);
            break;
        case Rewarded:
            if (auto code = sourceCode(iType)) sendRewardReport(*code);
            break;
        default:
            break;
    }
}

void g_AdsCallBack_android(const std::string& state) {
    const auto n = textToNumber(state);
    closeConnectItem();
    // A state that is not a number still closes the waiting window but does nothing more.
    if (!n) return;
    switch (static_cast<int>(*n)) {
        case NoReady:
            uiTip("暂时没有视频源，请稍后再来1");
            break;
        case Error:
            uiTip("暂时没有视频源，请稍后再来");
            break;
        case Playing:
            sendPlayingReport(1);
            break;
        case Rewarded:
            // Unlike sendRewardReport(), this passes no callback: the purpose's function is
            // started right after sending, without waiting for the server's answer.
            sendVideoReport(1, Rewarded, g_adsRewardedType, adsValue.get(g_adsRewardedType), {});
            getADSFunc(g_adsRewardedType);
            break;
        default:
            break;
    }
}

// Device-clock time since the purpose's latest start stamp; nothing if no video was started for it
// since loading.
std::optional<double> getadsTime(const Value& adsRewardedType) {
    const Value start = adsStart().get(adsRewardedType);
    if (!start.isNumber()) return std::nullopt;
    return deviceTime() - start.asNumber();
}

// ---- remote lists ----

std::optional<double> g_getSwitch(const std::string& key) {
    if (!G_tableMsgList.isTable()) return std::nullopt;
    const Value v = G_tableMsgList.get(key);
    // A switch stored as text, such as "1", counts as absent; only real numbers are returned.
    if (!v.isNumber()) return std::nullopt;
    return v.asNumber();
}

void g_sendSvTbMsg() { fetchTable("tableMsgList.lua", G_tableMsgList); }
void g_sendSvVersion() { fetchTable("serverVersionList.lua", G_VersionList); }

void g_sendSvQQqun() {
    fetchGroups("serverQQqun.lua", G_QQunNum);
    // Refreshes the Android list as well, so one call covers both lists g_getQQqun chooses from.
    g_sendSvQQqunAndroid();
}

void g_sendSvQQqunAndroid() { fetchGroups("serverAndroidQQqun.lua", G_AndroidQQunNum); }

const std::vector<QQGroupEntry>& g_getQQqun() {
    return g_Cfg.isAndroid() ? G_AndroidQQunNum : G_QQunNum;
}

void g_AddQQqun() {
    const auto& list = g_getQQqun();
    if (list.empty()) return;
    // The list is known to be non-empty here. With three entries the draw of 1 to 3 becomes an
    // index of 0 to 2.
    const auto& entry =
        list[static_cast<size_t>(pf::random(1, static_cast<int64_t>(list.size())) - 1)];
    if (g_Cfg.isAndroid())
        API_ADDQQ_android(entry.key);
    else
        pf::native().call("API_getAddQQQun", {Value(entry.number), Value(entry.key)});
}

// ---- offer deliveries ----

namespace {
// Keyed by the converted number, so every form of a kind that toNumber() turns into the same
// number finds the same callback.
std::map<double, std::function<void(double)>>& iapCallbacks() {
    static std::map<double, std::function<void(double)>> callbacks;
    return callbacks;
}
}  // namespace

// Registers the callback for an offer kind, replacing any earlier one; an empty callback removes
// the entry. A kind that does not convert to a number is ignored.
void g_IapCallBack(const Value& offerKind, std::function<void(double offerId)> callback) {
    const auto kind = offerKind.toNumber();
    if (!kind) return;
    if (callback)
        iapCallbacks()[*kind] = std::move(callback);
    else
        iapCallbacks().erase(*kind);
}

void getIapFunc(const Value& offerKind, const Value& offerId) {
    const auto kind = offerKind.toNumber();
    if (!kind) return;
    const auto it = iapCallbacks().find(*kind);
    if (it == iapCallbacks().end()) return;
    const auto callback = it->second;  // a callback may register another in its place
    // An offer id that does not convert to a number reaches the callback as 0.
    callback(offerId.toNumber().value_or(0));
}

// ---- loading ----

void vemo_GCCFuncLoad() {
    g_IDFA.clear();
    adsValue = Value::table();
    adsFuncs().clear();
    adsStart() = Value::table();
    iapCallbacks().clear();
    registerFeature("iapCallBack").offer(ports::g_IapCallBack.getIapFunc, [](const Value& kind, const Value& id) {
        getIapFunc(kind, id);
    });
    setRemoteSwitchLookup([](const std::string& key) { return g_getSwitch(key); });
    auto& n = pf::native();
    // Native code calls these by name, so the strings must match what it uses. The lambdas fill in
    // missing arguments, so a short call reaches the function with nil or default numbers instead
    // of reading past the list.
    n.registerGlobal("g_AppPauseCallBack", [](const pf::NativeArgs&) { g_AppPauseCallBack(); });
    n.registerGlobal("g_AppResumeCallBack", [](const pf::NativeArgs&) { g_AppResumeCallBack(); });
    n.registerGlobal("g_AppstoreOffMsgCallBack", [](const pf::NativeArgs& a) {
        g_AppstoreOffMsgCallBack(a.size() > 0 ? a[0] : Value(), a.size() > 1 ? a[1] : Value());
    });
    n.registerGlobal("g_getIDFACallBack", [](const pf::NativeArgs& a) {
        g_getIDFACallBack(a.empty() ? Value() : a[0]);
    });
    n.registerGlobal("g_AdsCallBack", [](const pf::NativeArgs& a) {
        // A call without arguments becomes source 0 with result -1; source 0 has no report code,
        // so nothing is sent to the server for it.
        g_AdsCallBack(static_cast<int>(a.size() > 0 ? a[0].asInt() : 0),
                      static_cast<int>(a.size() > 1 ? a[1].asInt(-1) : -1));
    });
    n.registerGlobal("moblinkHandler",
                     [](const pf::NativeArgs& a) { moblinkHandler(a.empty() ? Value() : a[0]); });
    n.registerGlobal("g_ShareResult", [](const pf::NativeArgs&) {});
    // The only list requested while loading; the others wait for a call to their own g_sendSv
    // function.
    g_sendSvVersion();
}

PF_REGISTER_MODULE("app.common.vemo_GCCFunc", [] { vemo_GCCFuncLoad(); });
