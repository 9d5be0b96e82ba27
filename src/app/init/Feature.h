// The feature entry: one place where a feature plugs into the game. Each feature has one
// register function, called from its module's loader, that names its store, its screen
// classes, its panels, the handlers of its server answers and the methods it offers to
// other modules:
//
//     void registerMailFeature() {
//         registerFeature("mail")
//             .store(g_mailMsg)
//             .screen<b_mail>("app.views.b_mail")
//             .answer("response_mial", [](const Value& r) { ... })
//             .offer(ports::g_gNodeConTrol.showNewNumberNode, [](const std::string&, const Value&) { ... });
//     }
//     PF_REGISTER_MODULE("app.gData.tbMsg.mailMsg", [] { registerMailFeature(); });
//
// Everything takes effect at once, whenever the loader runs: an answer handler registered
// after the response controller was created handles the next answer. Registering a feature
// again (a reload) replaces what its previous registration offered.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/Signal.h"
#include "app/common/WndMgr.h"
#include "app/serverContorl/svResponseMsgControl.h"

class FeatureEntry {
  public:
    explicit FeatureEntry(std::string name) : name_(std::move(name)) {}
    FeatureEntry(const FeatureEntry&) = delete;
    FeatureEntry& operator=(const FeatureEntry&) = delete;

    // The feature's store (g_mailMsg), created afresh.
    template <class T>
    FeatureEntry& store(std::unique_ptr<T>& global) {
        global = std::make_unique<T>();
        return *this;
    }
    // A panel singleton (g_quedingItem), created afresh.
    template <class T>
    FeatureEntry& panel(std::unique_ptr<T>& global) {
        return store(global);
    }
    // A screen class under the module name its wndMsg row gives ("app.views.b_mail").
    template <class Screen>
    FeatureEntry& screen(const std::string& moduleName) {
        registerWndClass(moduleName, [] { return std::make_shared<Screen>(); });
        screens_.push_back(moduleName);
        return *this;
    }
    // The handler of a server answer.
    FeatureEntry& answer(const std::string& responseName, ResponseHandler handler) {
        registerFeatureResponse(responseName, std::move(handler));
        answers_.push_back(responseName);
        return *this;
    }
    // A method this feature offers on a port of uiPorts.h, until it registers again.
    template <class R, class... A, class Fn>
    FeatureEntry& offer(Signal<R(A...)>& signal, Fn fn) {
        offers_.add(signal.connect(std::move(fn)));
        return *this;
    }

    const std::string& name() const { return name_; }
    const std::vector<std::string>& screens() const { return screens_; }
    const std::vector<std::string>& answers() const { return answers_; }

  private:
    std::string name_;
    std::vector<std::string> screens_;
    std::vector<std::string> answers_;
    Connections offers_;
};

// Starts the entry of a feature, replacing an earlier entry of the name (its offers end).
FeatureEntry& registerFeature(const std::string& name);
// The features registered so far, by name.
const std::map<std::string, std::unique_ptr<FeatureEntry>>& registeredFeatures();
// Forgets every feature entry and ends their offers (the reset of the game's globals).
void resetFeatures();
