/*
 * Shows the VIP level with its progress bar and a list of level rewards to claim. openWnd reads
 * the level into vip_ before it fills the list, because each row compares its own level with that
 * stored value. A claim only sends a request; the row keeps its page until it is filled again.
 */
#include "app/views/wndPanle/ComponentCZhi_VIP.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/getNameConTrol.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/viplevMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "public/define/define.h"

using namespace shopView;

// Adding 9 before the integer division rounds up to a full ten: levels 1 and 10 give 10, and level
// 11 gives 20, or 15 under a cap of 15. A negative level counts as 0, and a negative cap stands
// for maxVip.
int64_t ComponentCZhi_VIP::rewardRows(int64_t vipLevel, int64_t cap) {
    if (cap < 0) cap = static_cast<int64_t>(tbGameConst.maxVip);
    const int64_t n = (std::max<int64_t>(vipLevel, 0) + 9) / 10 * 10;
    return std::min<int64_t>(n, cap);
}

void ComponentCZhi_VIP::openWnd(const std::vector<Value>&) {
    vip_ = g_viplevMsg ? g_viplevMsg->mathRoleVIPlev() : 0;
    const double points = g_baseMsg ? g_baseMsg->getResOfVipJifen() : 0;
    const Value row = getCfgMsg("VIPLev_D", Value(vip_));
    if (auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(
            rootLayout ? rootLayout->getChild("barVip") : nullptr)) {
        bar->setMax(row.get("getMathExp").toNumber().value_or(0));
        bar->setValue(points);
    }
    if (auto next = rootLayout ? rootLayout->getChild("textNext") : nullptr) {
        // At the top level there is no next level to count towards, so a fixed text replaces the
        // variables.
        if (vip_ >= static_cast<int64_t>(tbGameConst.maxVip)) {
            next->setText("已满级");
        } else {
            // The text shows what is still missing: a getMathExp of 100 with 30 points gives 70.
            // The variables reach the text with flushVars, after both are set.
            next->setVar("value", row.get("getMathExp").toNumber().value_or(0) - points);
            next->setVar("next", static_cast<double>(vip_ + 1));
            next->flushVars();
        }
    }
    setText(rootLayout, "textLev", "V" + std::to_string(vip_));
    auto l = list(rootLayout, "ryList");
    if (!l) return;
    l->setVirtual();
    std::weak_ptr<PanleObj> weak = weak_from_this();
    l->setItemRenderer([weak](int i, const std::shared_ptr<pf::ui::Widget>& r) {
        if (auto self = std::static_pointer_cast<ComponentCZhi_VIP>(weak.lock()))
            self->setListItem(r, i + 1);
    });
    l->setNumItems(static_cast<int>(rewardRows(vip_)));
}

void ComponentCZhi_VIP::setListItem(const std::shared_ptr<pf::ui::Widget>& r, int64_t level) {
    auto rc = r ? r->asCom() : nullptr;
    if (!rc) return;
    rc->setData(Value(level));
    const Value row = getCfgMsg("VIPLev_D", Value(level));
    Page page = kOpen;
    // The level is tested before the claim record. At vip_ 3, row 4 is locked, and row 3 is open
    // until its Achivement_VipGet value is 1.
    if (vip_ < level)
        page = kLocked;
    else if (achievement(g_TaskStatisticsType.Achivement_VipGet, level) == 1)
        page = kClaimed;
    setPage(rc, "c1", page);
    setText(rc, "title", "V" + std::to_string(level) + ":" + str(row.get("vipDec1")));
    if (auto t = rc->getChild("textReWard")) {
        t->setText(str(row.get("vipDec2")));
        if (g_getNameConTrol) {
            const Value q = g_getNameConTrol->getAllMsg(static_cast<double>(num(row.get("goodsID")))).quality;
            g_setTextColor(t, G_tb_TextColor.get(static_cast<int>(num(q))).value_or(2));
        }
    }
    // Fixed when the row is drawn; a tap on a locked or claimed row sends nothing.
    const bool open = page == kOpen;
    g_SetBtnOne(rc, "btnGet", Value(level), [open](const auto&, const Value& lv) {
        if (open && g_svSendMsgControl) g_svSendMsgControl->request_msgString(Value(203), Value(), lv);
    });
}

namespace {
const bool kRegistered = [] {
    registerPanleClass("ComponentCZhi_VIP", [] { return std::make_shared<ComponentCZhi_VIP>(); });
    return true;
}();
}  // namespace
