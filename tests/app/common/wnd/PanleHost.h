// The test host window of the side-panel tests: window rows (the "B_FbBat" of the test tree's
// window table by default) built from the fixture package "B_PanleHost" of
// tests/app/common/wnd/fixtures, whose views carry the panel parents. The rows go in before
// the window manager reads its table; the class of the host is registered after.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/common/WndMgr.h"

namespace panleHost {

inline WndRow row() {
    WndRow r;
    r.path = r.package = "B_PanleHost";
    r.component = "B_FbBat";
    r.module = "panleHostTest";
    return r;
}
// The host's rows in the window table under each of `ids`.
inline void addRows(const std::vector<std::string>& ids = {"B_FbBat"}) {
    wndMsgExtra().clear();
    for (const auto& id : ids) wndMsgExtra().emplace_back(id, row());
}
// The host's windows made as W.
template <class W>
void registerClass() {
    registerWndClass(wndModuleName(row()), [] { return std::make_shared<W>(); });
}
// Class and rows taken away again.
inline void remove() {
    unregisterWndClass(wndModuleName(row()));
    wndMsgExtra().clear();
}

}  // namespace panleHost
