/*
 * Lets the player pick a dungeon from the rows of map_D and asks the server to enter it. openWnd
 * collects the map ids into maps_, which the list renderer reads by index, and switches a page of
 * the host window that closeWnd switches back. A successful choice sends the request and then
 * closes the panel.
 */
#include "app/views/wndPanle/ComponentFb.h"

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/uiLink.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "app/views/wndPanle/panleCommon.h"
#include "public/define/define.h"

using namespace shopView;

void ComponentFb::openWnd(const std::vector<Value>&) {
    maps_.clear();
    const Value rows = getCfgMsg("map_D");
    // An openD of -1 hides a map. Nothing is sorted here, so rows appear in the table's own entry
    // order.
    if (rows.isTable())
        for (const auto& [key, r] : rows.tbl()->entries())
            if (r.isTable() && num(r.get("openD")) != -1) maps_.push_back(num(key));
    wndPanle::setHostPage(*this, "c2", 1);
    auto l = list(rootLayout, "fbList");
    if (!l) return;
    l->setVirtual();
    std::weak_ptr<PanleObj> weak = weak_from_this();
    l->setItemRenderer([weak](int i, const std::shared_ptr<pf::ui::Widget>& row) {
        auto self = std::static_pointer_cast<ComponentFb>(weak.lock());
        // maps_ is cleared and refilled on each opening while the list may still hold its former
        // row count, so an index past the end is ignored.
        if (self && i >= 0 && static_cast<size_t>(i) < self->maps_.size())
            self->setListItem(row, self->maps_[static_cast<size_t>(i)]);
    });
    l->setNumItems(static_cast<int>(maps_.size()));
}

void ComponentFb::closeWnd() { wndPanle::setHostPage(*this, "c2", 0); }

void ComponentFb::setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t mapId) {
    auto rc = row ? row->asCom() : nullptr;
    if (!rc) return;
    rc->setData(Value(mapId));
    const Value r = getCfgMsg("map_D", Value(mapId));
    const int64_t openLev = num(r.get("openLev"));
    if (auto title = rc->getChild("title")) {
        // The floor count of the battle rules is the map's cengNum.
        title->setText(str(r.get("name")) + "(" + std::to_string(num(r.get("cengNum"))) + "层)");
        wndPanle::colourByQuality(title, num(r.get("yanse")));
    }
    // The gate includes its own level: with an openLev of 20, level 19 is locked and level 20 is
    // not.
    const bool locked = roleLev() < static_cast<double>(openLev);
    setText(rc, "textReWard", locked ? "角色等级：" + std::to_string(openLev) + "级后开启" : "");
    Page page = locked ? kLocked : kOpen;
    // Decided last, so the map the player is in shows as current whatever the level gate said.
    if (mapId == static_cast<int64_t>(other(otherDBMsgID.mapType))) page = kCurrent;
    setPage(rc, "c1", page);
    std::weak_ptr<PanleObj> weak = weak_from_this();
    g_SetBtnOne(rc, "btnMain3", Value(mapId), [weak, locked](const auto&, const Value& id) {
        if (locked) {
            uiTip("副本未开启");
            return;
        }
        // The map id comes from the button's value, so the request needs nothing from the panel;
        // the panel is locked only to close it, and close may be unset.
        if (g_svSendMsgControl) g_svSendMsgControl->request_geBatMsg(Value(3), id);
        if (auto self = weak.lock(); self && self->close) self->close();
    });
}

namespace {
const bool kRegistered = wndPanle::registerPanle<ComponentFb>("ComponentFb");
}  // namespace
