/*
 * Holds the one shared hero and pet view; the static inside current() builds the empty default on
 * first use, whatever the start-up order.
 */
#include "app/control/bat/batHeroPetValues.h"

namespace {
std::shared_ptr<batHeroPetValues>& current() {
    static std::shared_ptr<batHeroPetValues> v = std::make_shared<batNoHeroPetValues>();
    return v;
}
}  // namespace

batHeroPetValues& batHeroPets() { return *current(); }

void setBatHeroPetValues(std::shared_ptr<batHeroPetValues> values) {
    current() = values ? std::move(values) : std::make_shared<batNoHeroPetValues>();
}
