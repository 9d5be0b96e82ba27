/*
 * Shows the current achievement chapter with its four rewards and the list of its achievements.
 * openWnd rebuilds everything from the stored records: it collects and sorts the ids into ids_,
 * notes whether all are complete for the page, and hands the list a renderer that looks rows up
 * through ids_. The button sends a request, and refresh with 1 runs openWnd again.
 */
#include "app/views/wndPanle/ComponentCJpanle.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/gData/tbMsg/dalitInfoMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "app/views/wndPanle/panleCommon.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

Value achievementRec(int64_t id) { return g_dalitInfoMsg ? g_dalitInfoMsg->getchengjiuTbMsg(Value(id)) : Value(); }

// Missing numbers read 0, so a record without maxCount is complete at any count from 0 up.
bool complete(const Value& rec) { return rec.get("count").toNumber().value_or(0) >= rec.get("maxCount").toNumber().value_or(0); }

}  // namespace

void ComponentCJpanle::openWnd(const std::vector<Value>&) {
    if (!rootLayout) return;
    g_SetBtnOne(rootLayout, "btnMain3", Value(), [](const auto&, const Value&) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_getChengjiuMsg(Value(1));
    });
    const int64_t chapterOther = static_cast<int64_t>(other(otherDBMsgID.chengjiuLev));
    // A stored chapter of 0 or less, or none at all, is shown as chapter 1.
    const int64_t chapter = chapterOther > 0 ? chapterOther : 1;
    setText(rootLayout, "textTitle", "成就第" + std::to_string(chapter) + "章节：");
    for (int64_t i = 1; i <= 4; ++i) {
        const Value r = getCfgMsg("achievementReward_D", Value(chapter), Value(i));
        const int64_t kind = wndPanle::itemKind(static_cast<double>(num(r.get("dropID"))));
        std::string t = std::to_string(i) + ".【" + str(r.get("des")) + "】";
        // Rewards of the kinds equ and equT are shown without an amount.
        if (kind != g_cfgType.equ && kind != g_cfgType.equT) t += "x" + str(r.get("value2"));
        setText(rootLayout, "textReward" + std::to_string(i), t);
    }
    // openWnd also serves as the redraw, so the ids of the last run must go first or the rows
    // would double.
    ids_.clear();
    std::vector<std::pair<int64_t, int64_t>> byCfg;
    // One incomplete record turns this false. Without records it stays true and the panel takes
    // page 0.
    bool allDone = true;
    const Value all = g_dalitInfoMsg ? g_dalitInfoMsg->getchengjiuTbMsg() : Value();
    if (all.isTable())
        for (const auto& [key, rec] : all.tbl()->entries()) {
            if (!rec.isTable()) continue;
            byCfg.emplace_back(num(rec.get("cfgID")), num(key));
            if (!complete(rec)) allDone = false;
        }
    // Higher cfgID comes first, and equal ones keep the order of the table. Pairs (3, 10), (7,
    // 11), (3, 12) give the ids 11, 10, 12.
    std::stable_sort(byCfg.begin(), byCfg.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [cfg, id] : byCfg) ids_.push_back(id);
    setPage(rootLayout, "c1", allDone ? 0 : 1);
    auto l = list(rootLayout, "cjList");
    if (!l) return;
    l->setVirtual();
    std::weak_ptr<PanleObj> weak = weak_from_this();
    l->setItemRenderer([weak](int i, const std::shared_ptr<pf::ui::Widget>& row) {
        auto self = std::static_pointer_cast<ComponentCJpanle>(weak.lock());
        // ids_ is read at drawing time and may have been rebuilt shorter than the list's item
        // count, so the index is checked against its present size.
        if (self && i >= 0 && static_cast<size_t>(i) < self->ids_.size())
            self->setListItem(row, self->ids_[static_cast<size_t>(i)]);
    });
    l->setNumItems(static_cast<int>(ids_.size()));
}

void ComponentCJpanle::refresh(int64_t nType, const Value&) {
    if (nType == 1) openWnd({});
}

void ComponentCJpanle::setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t id) {
    auto rc = row ? row->asCom() : nullptr;
    if (!rc) return;
    rc->setData(Value(id));
    // The record is looked up by id on each draw, so a row scrolled into view shows the count
    // stored at that moment.
    const Value rec = achievementRec(id);
    setText(rc, "title", str(getCfgMsg("achievement_D", rec.get("cfgID")).get("des")) + "(当前：" +
                             str(rec.get("count")) + ")");
    setPage(rc, "c1", complete(rec) ? 1 : 0);
}

namespace {
const bool kRegistered = wndPanle::registerPanle<ComponentCJpanle>("ComponentCJpanle");
}  // namespace
