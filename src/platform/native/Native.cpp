#include "platform/native/Native.h"

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/fs/FileUtils.h"

namespace pf {

NativeLayer& NativeLayer::instance() {
    static NativeLayer layer;
    return layer;
}

void NativeLayer::reset() {
    functions_.clear();
    hostMethods_.clear();
    globals_.clear();
    handles_.clear();
    lastHandles_.clear();
    pending_.clear();
    calls_.clear();
    if (tickEntry_ && director().getScheduler().isScheduled(tickEntry_))
        director().getScheduler().unscheduleUpdate(tickEntry_);
    tickEntry_ = 0;
}

void NativeLayer::registerFunction(const std::string& name, NativeFunction fn) {
    functions_[name] = std::move(fn);
}

void NativeLayer::unregisterFunction(const std::string& name) { functions_.erase(name); }

bool NativeLayer::hasFunction(const std::string& name) const { return functions_.count(name) != 0; }

std::optional<Value> NativeLayer::call(const std::string& name, const NativeArgs& args) {
    calls_.push_back({name, false, args, {}});
    auto it = functions_.find(name);
    if (it == functions_.end() || !it->second) return std::nullopt;
    // Copied: the function may register or replace functions while it runs.
    NativeFunction fn = it->second;
    return fn(args);
}

void NativeLayer::registerHostMethod(const std::string& name, HostMethod fn) {
    hostMethods_[name] = std::move(fn);
}

void NativeLayer::clearHostMethods() { hostMethods_.clear(); }

std::optional<Value> NativeLayer::callHost(const std::string& method,
                                           const std::vector<HostArg>& args) {
    calls_.push_back({method, true, {}, args});
    auto it = hostMethods_.find(method);
    if (it == hostMethods_.end() || !it->second) return std::nullopt;
    for (const auto& a : args)
        if (a.kind == HostArg::Kind::Callback) lastHandles_[method] = a.number;
    HostMethod fn = it->second;
    return fn(args);
}

int64_t NativeLayer::makeCallbackHandle(HostCallback fn) {
    const int64_t h = nextHandle_++;
    handles_[h] = std::move(fn);
    return h;
}

int64_t NativeLayer::lastHandle(const std::string& method) const {
    auto it = lastHandles_.find(method);
    return it == lastHandles_.end() ? 0 : it->second;
}

bool NativeLayer::invokeHandle(int64_t handle, const std::string& text, double delay) {
    auto it = handles_.find(handle);
    if (it == handles_.end()) return false;
    HostCallback fn = it->second;
    enqueue(delay, [fn, text] {
        if (fn) fn(text);
    });
    return true;
}

void NativeLayer::registerGlobal(const std::string& name, GlobalCallback fn) {
    globals_[name] = std::move(fn);
}

bool NativeLayer::hasGlobal(const std::string& name) const { return globals_.count(name) != 0; }

void NativeLayer::callGlobal(const std::string& name, NativeArgs args, double delay) {
    enqueue(delay, [this, name, args = std::move(args)] {
        auto it = globals_.find(name);
        if (it == globals_.end() || !it->second) {
            consoleLog("native: no client callback " + name);
            return;
        }
        GlobalCallback fn = it->second;
        fn(args);
    });
}

std::vector<NativeLayer::CallRecord> NativeLayer::callsOf(const std::string& name) const {
    std::vector<CallRecord> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

void NativeLayer::enqueue(double delay, std::function<void()> deliver) {
    pending_.push_back({delay, std::move(deliver)});
    auto& sched = director().getScheduler();
    if (!tickEntry_ || !sched.isScheduled(tickEntry_))
        tickEntry_ = sched.scheduleUpdate([this](double dt) { tick(dt); }, "native");
}

void NativeLayer::tick(double dt) {
    // Deliveries queued by a delivery wait for the next frame.
    std::vector<Pending> due;
    std::vector<Pending> keep;
    for (auto& p : pending_) {
        p.remaining -= dt;
        (p.remaining <= 1e-9 ? due : keep).push_back(std::move(p));
    }
    pending_ = std::move(keep);
    for (auto& p : due) director().guard(p.deliver);
}

void installDesktopNative(const DesktopNativeOptions& options) {
    auto& n = native();
    n.registerFunction("API_GetDeviceID",
                       [id = options.deviceId](const NativeArgs&) { return Value(id); });
    n.registerFunction("API_getAppVer",
                       [v = options.appVersion](const NativeArgs&) { return Value(v); });
    n.registerFunction("API_GetFileMd5", [](const NativeArgs& a) {
        if (a.empty() || !a[0].isString()) return Value("");
        return Value(md5File(a[0].asString()).value_or(""));
    });
    n.registerFunction("API_CheckWechatInstall", [](const NativeArgs&) { return Value(false); });
    auto login = [id = options.visitorOpenId](const NativeArgs&) {
        // error type 0, access token, open id
        native().callGlobal("WechatLogin", {Value(0), Value(id + "-token"), Value(id)}, 0.5);
        return Value();
    };
    n.registerFunction("API_qqLogin", login);
    n.registerFunction("API_WechatLogin", login);
    n.registerFunction("API_AddLocalPush", [](const NativeArgs&) { return Value(); });
    n.registerFunction("API_getIDFV", [](const NativeArgs&) { return Value(); });
    n.registerFunction("API_getAddQQQun", [](const NativeArgs&) { return Value(); });
    n.registerFunction("API_playAds", [s = options.adSeconds](const NativeArgs& a) {
        const Value source = a.empty() ? Value(1) : a[0];
        native().callGlobal("g_AdsCallBack", {source, Value(3)});
        native().callGlobal("g_AdsCallBack", {source, Value(4)}, s / 2);
        native().callGlobal("g_AdsCallBack", {source, Value(6)}, s);
        native().callGlobal("g_AdsCallBack", {source, Value(5)}, s);
        return Value();
    });
    if (!options.androidHost) return;
    const HostMethod quiet = [](const std::vector<HostArg>&) { return std::optional<Value>(Value()); };
    for (const char* m : {"setTaptapLoginCallBack", "setAntiAddCallBack", "setPackageCallBack",
                          "setAdsResultCallBack", "getPackageIds", "initLogin", "showAd",
                          "joinQQGroup", "taptaplogOut", "setMediaVolume"})
        n.registerHostMethod(m, quiet);
    n.registerHostMethod("taptapLogin", [id = options.visitorOpenId](const std::vector<HostArg>&) {
        auto& host = native();
        host.invokeHandle(host.lastHandle("setTaptapLoginCallBack"),
                          "return {userID = \"" + id + "\", nickName = \"" + id + "\", unionid = \"" +
                              id + "\", accessToken = \"" + id + "-token\"}",
                          0.5);
        host.invokeHandle(host.lastHandle("setAntiAddCallBack"), "", 0.6);
        return std::optional<Value>(Value());
    });
}

}  // namespace pf
