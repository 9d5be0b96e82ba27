#include "app/views/panle/popupParts.h"

#include "app/common/cclog.h"
#include "config/Config.h"
#include "platform/ui/UI.h"

namespace popup {

std::shared_ptr<pf::ui::Component> make(const std::string& component, double x, double y,
                                        std::optional<int> zOrder) {
    auto root = g_GameDataMgr.rootObj;
    if (!root) return nullptr;
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage("d_node")) reg.addPackage("d_node");
    auto built = pf::ui::UIRoot::createObject("d_node", component);
    auto com = built ? built->asCom() : nullptr;
    if (!com) {
        cclog("popup: no component", component);
        return nullptr;
    }
    com->setName(component);
    root->addChild(com);
    com->setPosition(x, y);
    if (zOrder) com->setSortingOrder(*zOrder);
    return com;
}

void remove(std::shared_ptr<pf::ui::Component>& part) {
    if (part && !part->isDisposed()) part->dispose();
    part.reset();
}

}  // namespace popup
