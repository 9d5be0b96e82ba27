// Small helpers the side panels share: registering a panel class, the panel object the
// top window holds, the colour of an item's quality and the host window's controller.
#pragma once

#include <memory>
#include <string>

#include "app/common/panleMgr.h"
#include "platform/ui/UI.h"

namespace wndPanle {

template <class P>
bool registerPanle(const std::string& id) {
    registerPanleClass(id, [] { return std::make_shared<P>(); });
    return true;
}

template <class P>
std::shared_ptr<P> shown(const std::string& id) {
    return g_panleMgr ? std::dynamic_pointer_cast<P>(g_panleMgr->getPannelwd(id)) : nullptr;
}

// The G_tb_TextColor index of a configuration id's quality (2 when unknown).
int qualityColour(double cfgId);
// Colours a text with the G_tb_TextColor index of a quality grade.
void colourByQuality(const std::shared_ptr<pf::ui::Widget>& text, int64_t quality);
// Selects the page of a controller of the host window's root component.
void setHostPage(const PanleObj& panel, const std::string& controller, int page);
// The configuration id's name and kind.
std::string itemName(double cfgId);
int64_t itemKind(double cfgId);

}  // namespace wndPanle
