#include "app/control/uiPorts.h"

namespace {
std::vector<const UiPort*>& portList() {
    static std::vector<const UiPort*> list;
    return list;
}
}  // namespace

UiPort::UiPort(const char* n, const char* m) : name(n), module(m) { portList().push_back(this); }

const std::vector<const UiPort*>& uiPorts() { return portList(); }
