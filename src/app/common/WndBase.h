// The base of a screen class: the lookups every screen repeats (child, controller page,
// button handlers bound to the window's life) and the subscriptions it owns. Everything a
// window connects through `on` or adds to `connections()` ends with the window object, so a
// screen keeps no guards of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "app/common/Signal.h"
#include "app/common/WndMgr.h"

class WndBase : public WndObj {
  public:
    using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
    using ComponentPtr = std::shared_ptr<pf::ui::Component>;
    using ButtonHandler = std::function<void(const WidgetPtr&, const Value&)>;

    // A child of the view by name (nullptr without a view or child); childCom as a component.
    WidgetPtr child(const std::string& name) const;
    ComponentPtr childCom(const std::string& name) const;
    // Selects a page of one of the view's controllers; nothing when it has none of the name.
    void page(const std::string& controller, int index) const;
    // Whether the window manager holds this object as its window.
    bool held() const;

    // A button handler that does nothing once this window object is gone. fn takes nothing,
    // the tag, or the button and the tag.
    template <class Fn>
    ButtonHandler bound(Fn fn) const {
        return life_.bind([fn = std::move(fn)](const WidgetPtr& w, const Value& tag) mutable {
            if constexpr (std::is_invocable_v<Fn&, const WidgetPtr&, const Value&>)
                fn(w, tag);
            else if constexpr (std::is_invocable_v<Fn&, const Value&>)
                fn(tag);
            else
                fn();
        });
    }
    // Any other callback handed to a service that keeps it (timers, resource callbacks): it
    // does nothing once this window object is gone.
    template <class Fn>
    auto whileAlive(Fn fn) const {
        return life_.bind(std::move(fn));
    }

    // Connects a port's signal for this window's life; it runs only while the window manager
    // holds the window, as a call into a closed window is none.
    template <class R, class... A, class Fn>
    void on(Signal<R(A...)>& signal, Fn fn) {
        connections_.add(signal.connect([this, fn = std::move(fn)](A... a) -> R {
            if (!held()) return R();
            return fn(a...);
        }));
    }

    Connections& connections() { return connections_; }

  private:
    Connections connections_;
    Lifetime life_;
};
