/*
 * Implements the item lookups that side panels share and owns the global vault and shop formula
 * objects, which start out null. Names, kinds and qualities come from g_getNameConTrol, and each
 * lookup has a fallback when it is absent.
 */
#include "app/views/wndPanle/panleCommon.h"

#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/control/getNameConTrol.h"
#include "app/views/shopViewParts.h"
#include "app/views/wndPanle/panleStores.h"

std::unique_ptr<batVaultMath> g_batVaultMath;
std::unique_ptr<shopCoinMath> g_shopCoinMath;

namespace wndPanle {

int qualityColour(double cfgId) {
    if (!g_getNameConTrol) return 2;
    // Two steps lead to the colour: id to quality, then quality to table entry. A quality without
    // an entry ends at 2 as well.
    const Value q = g_getNameConTrol->getAllMsg(cfgId).quality;
    return G_tb_TextColor.get(static_cast<int>(shopView::num(q))).value_or(2);
}

void colourByQuality(const std::shared_ptr<pf::ui::Widget>& text, int64_t quality) {
    if (text) g_setTextColor(text, G_tb_TextColor.get(static_cast<int>(quality)).value_or(2));
}

void setHostPage(const PanleObj& panel, const std::string& controller, int page) {
    shopView::setPage(panel.parentLayout, controller, page);
}

std::string itemName(double cfgId) { return g_getNameConTrol ? g_getNameConTrol->getAllMsg(cfgId).name : ""; }

int64_t itemKind(double cfgId) {
    return g_getNameConTrol ? shopView::num(g_getNameConTrol->getAllMsg(cfgId).kind) : 0;
}

}  // namespace wndPanle
