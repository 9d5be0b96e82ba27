/*
 * Collects port names in a function-local list, so ports constructed during static initialisation
 * find it ready.
 */
#include "app/control/uiPorts.h"

namespace {
std::vector<std::string>& portNames() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

UiPort::UiPort(const char* n) : name(n) { portNames().emplace_back(n); }

const std::vector<std::string>& uiPortNames() { return portNames(); }
