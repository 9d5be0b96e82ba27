/*
 * Builds popup components under the interface root and takes them down again. make and makeFrom
 * create single parts that the caller keeps and hands back to remove; Pair combines two of them
 * into a panel over a backdrop.
 */
#include "app/views/panle/popupParts.h"

#include "app/common/cclog.h"
#include "app/common/g_global.h"
#include "config/Config.h"
#include "platform/ui/UI.h"

namespace popup {

std::shared_ptr<pf::ui::Component> make(const std::string& component, double x, double y,
                                        std::optional<int> zOrder) {
    return makeFrom("d_node", component, x, y, zOrder);
}

// Loads the package on first use. Returns null without a root object or when the component cannot
// be built, so callers must test the result.
std::shared_ptr<pf::ui::Component> makeFrom(const std::string& package, const std::string& component,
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

// Takes the caller's pointer by reference and empties it, so a second call does nothing.
void remove(std::shared_ptr<pf::ui::Component>& part) {
    if (part && !part->isDisposed()) part->dispose();
    part.reset();
}

bool Pair::open(const std::string& backPackage, const std::string& backComponent, const std::string& package,
                const std::string& component, std::function<void()> onClose,
                std::optional<std::pair<double, double>> at) {
    close();
    // The backdrop sorts nine below the panel, and takes clicks only when onClose is given.
    backdrop = makeFrom(backPackage, backComponent, 0, 0, G_tishiLocalZOrder - 5);
    if (backdrop && onClose) backdrop->setClick([onClose] { onClose(); });
    panel = makeFrom(package, component, 0, 0, G_tishiLocalZOrder + 4);
    // On failure the backdrop stays up until close is called.
    if (!panel) return false;
    // Without a given position the panel is centred in 710 x 1440: one of 500 x 800 lands at (105,
    // 320).
    if (at)
        panel->setPosition(at->first, at->second);
    else
        panel->setPosition((710 - panel->width()) / 2, (1440 - panel->height()) / 2);
    return true;
}

void Pair::close() {
    remove(panel);
    remove(backdrop);
}

}  // namespace popup
