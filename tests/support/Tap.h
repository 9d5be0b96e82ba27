// Taps for tests: a widget pressed at its centre through the UI root's hit testing, as a
// player's finger presses it. A failed tap says why (hidden, no area, off screen, or the
// path of the widget that took the touch).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Root.h"

namespace testsupport {

inline ::testing::AssertionResult tap(const pf::ui::WidgetPtr& w, const std::string& what = "") {
    if (!w) return ::testing::AssertionFailure() << "no widget " << what;
    const pf::ui::Tap t = pf::ui::click(w);
    if (t) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << w->path() << " not taken: " << t.why;
}

// The widget at a path under a parent ("mapDecPanle/btnBat").
inline ::testing::AssertionResult tapIn(const pf::ui::WidgetPtr& parent, const std::string& path) {
    auto c = parent ? parent->asCom() : nullptr;
    return tap(c ? c->getChildByPath(path) : nullptr, path);
}

}  // namespace testsupport
