/*
 * Shows the daily task level with its bonuses and the list of tasks, and sends claims and
 * exchanges to the server. openWnd fills the head and the list; later server answers arrive
 * through refresh, which either rebuilds the list or redraws one row. ids_ holds the row order of
 * the last full fill, while each row reads its record afresh by id, so a redraw needs no new sort.
 */
#include "app/views/wndPanle/ComponentLilian.h"

#include <algorithm>
#include <tuple>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/dalitInfoMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "app/views/wndPanle/panleCommon.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

Value trial(int64_t id) { return g_dalitInfoMsg ? g_dalitInfoMsg->getdalitInfoTbMsg(Value(id)) : Value(); }

// Goes through Value because std::to_string would print a double of 5 as 5.000000.
std::string fmtNumber(double v) { return Value(v).toString(); }

}  // namespace

std::vector<int64_t> ComponentLilian::sortedIds() {
    std::vector<std::tuple<int64_t, int64_t, int64_t>> keys;
    const Value all = g_dalitInfoMsg ? g_dalitInfoMsg->getdalitInfoTbMsg() : Value();
    if (all.isTable())
        for (const auto& [key, rec] : all.tbl()->entries())
            if (rec.isTable()) keys.emplace_back(num(rec.get("status")), num(rec.get("cfgID")), num(key));
    // Tuples compare field by field, so status outweighs cfgID and cfgID outweighs the id: (1, 2,
    // 2), (0, 9, 1), (0, 7, 3) give ids 3, 1, 2. Claimed tasks, with status 1, therefore sink
    // below those with status 0.
    std::sort(keys.begin(), keys.end());
    std::vector<int64_t> ids;
    for (const auto& k : keys) ids.push_back(std::get<2>(k));
    return ids;
}

void ComponentLilian::openWnd(const std::vector<Value>&) {
    setHead();
    setList();
    ports::g_gNodeConTrol.setMaoPaoMsg("loginReward", 0);
}

// Only type 0 sorts again. The other types redraw a row where it stands, so a task just claimed
// keeps its place until the next full fill.
void ComponentLilian::refresh(int64_t nType, const Value& key) {
    if (nType == 0) setList();
    if (nType == 1 || nType == 2 || nType == 10) reloadListItem(num(key));
}

void ComponentLilian::setHead() {
    if (!g_dalitInfoMsg || !rootLayout) return;
    const auto lev = g_dalitInfoMsg->mathDalitLev();
    setText(rootLayout, "lilianLev",
            "每日任务：" + std::to_string(lev.level) + "/" + std::to_string(g_dalitInfoMsg->mathDalitMaxLev()) + "级");
    if (auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(rootLayout->getChild("barExp"))) {
        // The bar covers the current level alone: its maximum is the span of that level and its
        // value the part already gained in it.
        bar->setMax(lev.span);
        bar->setValue(lev.into);
    }
    // The next bonus is the row one above the current level: at level 4 it is row 5.
    const Value next = getCfgMsg("lilianLev_D", Value(lev.level + 1));
    // The highest level has no next row.
    setText(rootLayout, "ReAttNext",
            next.isTable() ? "下一级奖励：" + str(next.get("name")) + "+" + str(next.get("value"))
                           : std::string("下一级奖励：已满级"));
    for (int64_t i = 1; i <= 6; ++i) {
        // att has no entry for an attribute without a bonus; that line is still written, with 0.
        const auto it = lev.att.find(i);
        setText(rootLayout, "ReAtt" + std::to_string(i),
                str(getCfgMsg("att_D", Value(i)).get("name")) + ":" + fmtNumber(it == lev.att.end() ? 0 : it->second));
    }
}

void ComponentLilian::setList() {
    // Must come before setNumItems, which makes the list draw rows from ids_.
    ids_ = sortedIds();
    auto l = list(rootLayout, "lilianList");
    if (!l) return;
    l->setVirtual();
    std::weak_ptr<PanleObj> weak = weak_from_this();
    l->setItemRenderer([weak](int i, const std::shared_ptr<pf::ui::Widget>& row) {
        auto self = std::static_pointer_cast<ComponentLilian>(weak.lock());
        if (self && i >= 0 && static_cast<size_t>(i) < self->ids_.size())
            self->setListItem(row, self->ids_[static_cast<size_t>(i)]);
    });
    l->setNumItems(static_cast<int>(ids_.size()));
}

void ComponentLilian::reloadListItem(int64_t id) {
    // A row that is not drawn is skipped without loss, since the renderer reads its record when it
    // next comes into view.
    if (auto row = shownChild(list(rootLayout, "lilianList"), id)) setListItem(row, id);
}

void ComponentLilian::setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t id) {
    auto rc = row ? row->asCom() : nullptr;
    if (!rc) return;
    rc->setData(Value(id));
    const Value r = trial(id);
    const std::string task = str(getCfgMsg("lilian_D", r.get("cfgID")).get("value1"));
    const std::string progress = "(" + str(r.get("count")) + "/" + str(r.get("maxCount")) + ")";
    setText(rc, "title", std::to_string(id) + "." + g_inalienContentByTbNumber(task, {"x"}, {Value(progress)}));
    Page page = kRunning;
    // Status is tested before the count, because a claimed task usually has a full count too and
    // would otherwise offer its claim again. With status 0, a count of 9 of 10 is running and 10
    // of 10 can be claimed.
    if (num(r.get("status")) == 1)
        page = kClaimed;
    else if (r.get("count").toNumber().value_or(0) >= r.get("maxCount").toNumber().value_or(0))
        page = kClaim;
    setPage(rc, "c1", page);
    if (page == kClaim)
        g_SetBtnOne(rc, "btnMain3", Value(id), [](const auto&, const Value& t) {
            if (g_svSendMsgControl) g_svSendMsgControl->request_geDaliyMsg(Value(1), t);
        });
    // The record's reward names a lilianReward_D row, where value3 is the item and value4 its
    // amount.
    const Value reward = getCfgMsg("lilianReward_D", r.get("reward"));
    const double item = static_cast<double>(num(reward.get("value3")));
    if (auto t = rc->getChild("textReWard")) {
        t->setText(wndPanle::itemName(item) + "x" + str(reward.get("value4")));
        g_setTextColor(t, wndPanle::qualityColour(item));
    }
    g_SetBtnOne(rc, "btnDel", Value(id), [](const auto&, const Value& t) {
        const Value recId = t;
        uiAskDialog("是否播放广告更换该任务", [recId] {
            // The exchange request sits inside the ad callback, so agreeing to the dialog alone
            // does not send it. The callback is set before the ad starts so that it is in place
            // when the ad ends.
            setADSFunc(Value(g_tbAdsReward.lilianDel), [recId] {
                if (g_svSendMsgControl) g_svSendMsgControl->request_geDaliyMsg(Value(10), recId);
            });
            g_API_playAds(Value(g_tbAdsReward.lilianDel));
        });
    });
}

namespace {
const bool kRegistered = wndPanle::registerPanle<ComponentLilian>("ComponentLilian");
}  // namespace
