// The phone's native layer, simulated: named native functions the client calls, static
// methods of the Android host activity called with typed arguments and callback handles,
// and the client's global callbacks, which the native side calls back by name on the frame
// loop. Tests script the answers; installDesktopNative gives the desktop program defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace pf {

using NativeArgs = std::vector<Value>;
// A registered native function: plain values in, at most one plain value out.
using NativeFunction = std::function<Value(const NativeArgs&)>;
// A global function of the client that the native side calls by name.
using GlobalCallback = std::function<void(const NativeArgs&)>;
// A client function handed to the host; the host calls it with one text.
using HostCallback = std::function<void(const std::string&)>;

// One argument of a host call: a text, an integer or a callback handle.
struct HostArg {
    enum class Kind { Text, Int, Callback };
    Kind kind = Kind::Text;
    std::string text;
    int64_t number = 0;  // the integer, or the handle of a callback

    static HostArg str(std::string t) { return {Kind::Text, std::move(t), 0}; }
    static HostArg integer(int64_t n) { return {Kind::Int, {}, n}; }
    static HostArg callback(int64_t handle) { return {Kind::Callback, {}, handle}; }
};

// A static method of the host; nullopt means the call failed.
using HostMethod = std::function<std::optional<Value>(const std::vector<HostArg>&)>;

class NativeLayer {
  public:
    static NativeLayer& instance();

    // Forgets every function, host method, callback, handle, pending delivery and record.
    void reset();

    // --- native functions (the phone registers them, the client calls them) ---
    void registerFunction(const std::string& name, NativeFunction fn);
    void unregisterFunction(const std::string& name);
    bool hasFunction(const std::string& name) const;
    // The function's result; nullopt when no such function is registered.
    std::optional<Value> call(const std::string& name, const NativeArgs& args = {});

    // --- the Android host ---
    // Without a method of that name (as on a platform without the host) a call fails.
    void registerHostMethod(const std::string& name, HostMethod fn);
    void clearHostMethods();
    std::optional<Value> callHost(const std::string& method, const std::vector<HostArg>& args);
    // Turns a client function into a handle the host can keep.
    int64_t makeCallbackHandle(HostCallback fn);
    // The latest handle passed to the host method of that name (0 when none): the host
    // keeps the latest handle of each registration method.
    int64_t lastHandle(const std::string& method) const;
    // The host calls a handle: delivered on the frame loop (next frame, or after `delay`
    // seconds of frames). False for an unknown handle.
    bool invokeHandle(int64_t handle, const std::string& text, double delay = 0);

    // --- the client's global callbacks ---
    // Registering a name again replaces the callback.
    void registerGlobal(const std::string& name, GlobalCallback fn);
    bool hasGlobal(const std::string& name) const;
    // The native side calls a global by name: delivered on the frame loop, next frame or
    // after `delay` seconds of frames; a name without a callback at delivery is dropped.
    void callGlobal(const std::string& name, NativeArgs args, double delay = 0);
    // Deliveries not yet made.
    size_t pendingDeliveries() const { return pending_.size(); }

    // --- record of what the client asked (tests read it) ---
    struct CallRecord {
        std::string name;  // function or host method
        bool host = false;
        NativeArgs args;  // native call arguments
        std::vector<HostArg> hostArgs;
    };
    const std::vector<CallRecord>& calls() const { return calls_; }
    // The records of one name, in order.
    std::vector<CallRecord> callsOf(const std::string& name) const;
    void clearCalls() { calls_.clear(); }

  private:
    struct Pending {
        double remaining = 0;
        std::function<void()> deliver;
    };
    void enqueue(double delay, std::function<void()> deliver);
    void tick(double dt);

    std::map<std::string, NativeFunction> functions_;
    std::map<std::string, HostMethod> hostMethods_;
    std::map<std::string, GlobalCallback> globals_;
    std::map<int64_t, HostCallback> handles_;
    std::map<std::string, int64_t> lastHandles_;
    int64_t nextHandle_ = 1;
    std::vector<Pending> pending_;
    std::vector<CallRecord> calls_;
    uint64_t tickEntry_ = 0;
};

inline NativeLayer& native() { return NativeLayer::instance(); }

// Answers of the desktop program's simulated phone.
struct DesktopNativeOptions {
    std::string deviceId;                   // API_GetDeviceID
    std::string appVersion = "1.111.6";     // API_getAppVer
    std::string visitorOpenId = "visitor";  // the account QQ and WeChat logins answer with
    double adSeconds = 2;                   // a video completes this long after it starts
    bool androidHost = false;               // the Android host's methods too
};
// Registers the native functions with sensible answers: the device id, the app version,
// file md5 sums, a visitor login through "WechatLogin", videos that report Playing,
// Rewarded and Closed through "g_AdsCallBack", and quiet answers for the rest. With
// androidHost, the host's methods as well: the registrations keep their handles, and
// "taptapLogin" answers the TapTap login handle with the visitor's profile, then the
// anti-addiction handle (the check passed); the other methods answer quietly.
void installDesktopNative(const DesktopNativeOptions& options);

}  // namespace pf
