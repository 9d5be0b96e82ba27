// Typed calls between modules: a store or handler emits a Signal, a screen or service
// connects to it. Nothing connected is a no-op; a misspelt signal does not compile.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "app/common/Lifetime.h"

// Slots run in the order they connected; one disconnected during an emission is not called
// afterwards in it. A Signal with a result gives the last slot's (empty when none ran):
// `ports::g_taskConTrol.getTaskFinishNum(id).value_or(0)`.
//
// The boost signal behind it is made by the first connect(): the game declares a few
// hundred signals in its ports, and making each of them (several allocations apiece) at
// every start and freeing them at every exit cost more than the rest of the static set-up.
template <class Sig>
class Signal;

template <class R, class... A>
class Signal<R(A...)> {
  public:
    using Impl = boost::signals2::signal<R(A...)>;
    using result_type = typename Impl::result_type;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    template <class Slot>
    boost::signals2::connection connect(Slot&& slot) {
        if (!impl_) impl_ = std::make_unique<Impl>();
        return impl_->connect(std::forward<Slot>(slot));
    }
    // Nothing connected yet: nothing runs, and a result is empty.
    result_type operator()(A... a) const {
        if (!impl_) return result_type();
        return (*impl_)(std::forward<A>(a)...);
    }
    std::size_t num_slots() const { return impl_ ? impl_->num_slots() : 0; }

  private:
    std::unique_ptr<Impl> impl_;
};

// A subscription that ends when this object does (or on reset()). Keep it in the window,
// node or feature whose life the subscription should have.
class Connection {
  public:
    Connection() = default;
    Connection(boost::signals2::connection c) : c_(std::move(c)) {}  // NOLINT: from connect()
    void reset() { c_.disconnect(); }
    bool connected() const { return c_.connected(); }

  private:
    boost::signals2::scoped_connection c_;
};

// Subscriptions held together; all end with the holder.
class Connections {
  public:
    void add(Connection c) { list_.push_back(std::move(c)); }
    void clear() { list_.clear(); }
    size_t size() const { return list_.size(); }

  private:
    std::vector<Connection> list_;
};
