// Shared pieces of the popups built from "d_node" under the UI root.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "platform/ui/Widget.h"

namespace popup {

// A fresh component of "d_node" (the package added first) under the UI root at the
// design point, its display node at the z-order (none: the default); nullptr when the
// package or the UI root is missing.
std::shared_ptr<pf::ui::Component> make(const std::string& component, double x, double y,
                                        std::optional<int> zOrder);
// The same from another package (added first when it is not yet).
std::shared_ptr<pf::ui::Component> makeFrom(const std::string& package, const std::string& component,
                                            double x, double y, std::optional<int> zOrder);
// Removes a popup part from the UI root and drops it.
void remove(std::shared_ptr<pf::ui::Component>& part);

// A panel over a backdrop whose touch runs the close action: the backdrop at
// G_tishiLocalZOrder - 5, the panel at G_tishiLocalZOrder + 4 (centred on the design screen,
// or at the point given). Each open builds both anew; close removes both.
struct Pair {
    std::shared_ptr<pf::ui::Component> backdrop, panel;
    bool open(const std::string& backPackage, const std::string& backComponent, const std::string& package,
              const std::string& component, std::function<void()> onClose,
              std::optional<std::pair<double, double>> at = std::nullopt);
    void close();
};

}  // namespace popup
