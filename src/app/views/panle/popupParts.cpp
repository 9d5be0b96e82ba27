#include "app/views/panle/popupParts.h"

#include "app/common/cclog.h"
#include "config/Config.h"
#include "platform/ui/UI.h"

namespace popup {

std::shared_ptr<pf::ui::Component> make(const std::string& component, double x, double y,
                                        std::optional<int> zOrder) {
    return make("d_node", component, x, y, zOrder);
}

std::shared_ptr<pf::ui::Component> make(const std::string& package, const std::string& component,
                                        double x, double y, std::optional<int> zOrder) {
    auto root = g_GameDataMgr.rootObj;
    if (!root) return nullptr;
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage(package)) reg.addPackage(package);
    auto built = pf::ui::UIRoot::createObject(package, component);
    auto com = built ? built->asCom() : nullptr;
    if (!com) {
        cclog("popup: no component", package + "/" + component);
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
