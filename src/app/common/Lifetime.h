// Callbacks that end with their owner.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

// The life of an owner (a window, a node, a controller) for callbacks it hands to services
// that keep them (timers, posted tasks, a connection's answer table): a callback bound here
// does nothing once the owner, and with it this object, is gone.
class Lifetime {
  public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    template <class Fn>
    auto bind(Fn fn) const {
        return [weak = std::weak_ptr<const int>(token_), fn = std::move(fn)](auto&&... a) mutable {
            using R = decltype(fn(std::forward<decltype(a)>(a)...));
            if (weak.expired()) {
                if constexpr (!std::is_void_v<R>) return R();
                else return;
            }
            return fn(std::forward<decltype(a)>(a)...);
        };
    }
    // Callbacks bound so far do nothing from now on (the owner starts over).
    void renew() { token_ = std::make_shared<const int>(0); }

  private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};
