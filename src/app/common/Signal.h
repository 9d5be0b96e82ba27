// Typed calls between modules: a store or handler emits a Signal, a screen or service
// connects to it. Nothing connected is a no-op; a misspelt signal does not compile.
#pragma once

#include <utility>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "app/common/Lifetime.h"

// Slots run in the order they connected; one disconnected during an emission is not called
// afterwards in it. A Signal with a result gives the last slot's (empty when none ran):
// `ports::g_taskConTrol.getTaskFinishNum(id).value_or(0)`.
template <class Sig>
using Signal = boost::signals2::signal<Sig>;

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
