/*
 * Lists offers from chongzhi_D in a side panel and runs a separate panel for a one-off pack. One
 * class stands behind four registered panel names; the Kind given at registration selects the
 * offers and how a row looks. openWnd gathers and sorts the offer keys, the virtual list then asks
 * setListItem for each row by place, and a tap leads either to the purchase call or to an ad whose
 * callback runs openWnd again. Rows and taps each read the daily count and the limit afresh, so
 * neither depends on what the other found.
 */
#include "app/views/wndPanle/ComponentCZhi.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/getNameConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/viplevMsg.h"
#include "app/views/shopViewParts.h"
#include "platform/engine/Node.h"
#include "public/define/define.h"

using namespace shopView;

namespace {
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
constexpr const char* kCoolKey = "czhiCool";
// A quality with no entry in G_tb_TextColor falls back to colour 2.
int colourOf(const Value& q) { return G_tb_TextColor.get(static_cast<int>(num(q))).value_or(2); }
// Without the VIP store the privilege adds 0, which leaves the limit at the row's own num.
double vipValue(int64_t privilege) { return g_viplevMsg ? g_viplevMsg->getVipValue(privilege) : 0; }
}  // namespace

double ComponentCZhi::limit(double n, double privilege) { return n + privilege; }

void ComponentCZhi::openWnd(const std::vector<Value>&) {
    // openWnd runs again after an ad on the same object, so keys left from the last fill would
    // otherwise be listed twice.
    offers_.clear();
    // Pairs compare by sort first and by key second, so equal sort values still give a fixed
    // order: (2, 7), (1, 12), (2, 3) end up as keys 12, 3, 7.
    std::vector<std::pair<int64_t, int64_t>> placed;  // (sort, key)
    const Value rows = getCfgMsg("chongzhi_D");
    if (rows.isTable())
        for (const auto& [key, row] : rows.tbl()->entries()) {
            (void)key;
            if (row.isTable() && num(row.get("nType")) == kind_.nType)
                placed.push_back({num(row.get("sort")), num(row.get("key"))});
        }
    std::sort(placed.begin(), placed.end());
    for (const auto& [sort, key] : placed) offers_.push_back(key);
    auto l = list(rootLayout, "list");
    if (!l) return;
    l->setVirtual();
    std::weak_ptr<PanleObj> weak = weak_from_this();
    // The list lives in this panel's own layout, so a strong pointer here would let the panel keep
    // itself alive. The renderer counts from 0 while places count from 1.
    l->setItemRenderer([weak](int i, const WidgetPtr& r) {
        if (auto self = std::static_pointer_cast<ComponentCZhi>(weak.lock())) self->setListItem(r, i + 1);
    });
    l->setNumItems(static_cast<int>(offers_.size()));
    l->refreshVirtualList();
}

void ComponentCZhi::setListItem(const WidgetPtr& r, int64_t place) {
    auto rc = r ? r->asCom() : nullptr;
    // Place 1 is offers_[0]; a place outside the current offers leaves the row untouched.
    if (!rc || place < 1 || static_cast<size_t>(place) > offers_.size()) return;
    const int64_t key = offers_[static_cast<size_t>(place - 1)];
    rc->setData(Value(key));
    const Value row = getCfgMsg("chongzhi_D", Value(key));
    int titleColour = colourOf(row.get("yanse")), rewardColour = titleColour;
    // With dropColour the title colour comes from an item: value4 of entry 1 in the drop_index_D
    // group named by the row's dropID, looked up for its quality. Otherwise both texts share the
    // row's yanse colour.
    if (kind_.dropColour) {
        const double item = num(getCfgMsg("drop_index_D", row.get("dropID"), Value(1)).get("value4"));
        titleColour = colourOf(g_getNameConTrol ? g_getNameConTrol->getAllMsg(item).quality : Value());
        rewardColour = 21;
    }
    if (auto t = rc->getChild("title")) {
        t->setText(str(row.get("name")));
        g_setTextColor(t, titleColour);
    }
    if (auto t = rc->getChild("textReWard")) {
        t->setText(str(row.get(kind_.rewardFromName2 ? "name2" : "dec")));
        g_setTextColor(t, rewardColour);
    }
    // A num of 3 and a privilege value of 2 make a limit of 5, so the row turns to page 3 once the
    // daily count reaches 5.
    const double m = limit(num(row.get("num")), vipValue(kind_.privilege));
    const double q = static_cast<double>(daily(g_TaskStatisticsType.Daily_CzhiReward, key));
    setPage(rc, "c1", num(row.get("num")) > 0 && q >= m ? 3 : 0);
    const double cost = num(row.get("cost"));
    if (cost <= 0) {
        setText(rc, "btnMain3", "免费");
        setPage(rc, "c2", 1);
        setText(rc, "NumText", "(" + std::to_string(static_cast<int64_t>(q)) + "/" + std::to_string(static_cast<int64_t>(m)) + ")");
    } else {
        setText(rc, "btnMain3", "代金卷" + std::to_string(static_cast<int64_t>(cost)));
        setPage(rc, "c2", 0);
    }
    if (kind_.coolDown) {
        auto timeText = rc->getChild("nTimeText");
        // A row widget can be filled again for another offer. The timer of the previous fill has
        // to stop first, or it would go on writing the old countdown into this row.
        if (timeText) timeText->displayObject()->unschedule(kCoolKey);
        const double start = static_cast<double>(achievement(g_TaskStatisticsType.Achivement_ADSTime, key));
        const double cool = num(row.get("coolTime"));
        // The end moment still counts as cooling: a start of 1000 and a coolTime of 300 cool up to
        // and including 1300. A coolTime of 0 never cools.
        const bool cooling = cool > 0 && g_getCursvTime() - start <= cool;
        setPage(rc, "c3", cooling ? 1 : 0);
        if (cooling && timeText) {
            auto tick = [rc, timeText, start, cool] {
                // When nothing is left, the tick itself puts the row back to page 0 and removes
                // its own timer, so no refill is needed for that.
                auto left = getCoolTimeStr1(start, cool, 2);
                if (!left || left->second <= 0) {
                    setPage(rc, "c3", 0);
                    timeText->displayObject()->unschedule(kCoolKey);
                    return;
                }
                timeText->setText(left->first);
            };
            // Written once at once, since the timer first fires only after its interval and the
            // text would show an old value until then.
            if (auto left = getCoolTimeStr1(start, cool, 2)) timeText->setText(left->first);
            timeText->displayObject()->schedule([tick](double) { tick(); }, 1, pf::kRepeatForever, kCoolKey);
        }
    }
    std::weak_ptr<PanleObj> weak = weak_from_this();
    g_SetBtnOne(rc, "", Value(key), [weak](const WidgetPtr&, const Value& k) {
        if (auto self = std::static_pointer_cast<ComponentCZhi>(weak.lock())) self->tap(k.asInt());
    }, rc);
}

void ComponentCZhi::tap(int64_t key) {
    const Value row = getCfgMsg("chongzhi_D", Value(key));
    if (num(row.get("cost")) > 0) {
        g_DaojzIap(Value(key));
        return;
    }
    // Worked out again at the tap, because the count may have moved since the row was drawn.
    const double m = limit(num(row.get("num")), vipValue(kind_.privilege));
    if (static_cast<double>(daily(g_TaskStatisticsType.Daily_CzhiReward, key)) >= m) {
        uiTip("今日已售罄");
        return;
    }
    std::weak_ptr<PanleObj> weak = weak_from_this();
    // The callback is set before the ad starts, so it is in place when the ad ends. It only
    // refills the panel with the new counts; the offer key travels with the play call.
    setADSFunc(Value(g_tbAdsReward.chongzhiAds), [weak] {
        if (auto self = weak.lock()) self->openWnd({});
    });
    g_API_playAds(Value(g_tbAdsReward.chongzhiAds), Value(key));
}

void ComponentCzhixinshou::openWnd(const std::vector<Value>&) {
    if (!rootLayout) return;
    g_SetBtnOne(rootLayout, "btnMain3", Value(), [](const WidgetPtr&, const Value&) {
        // Read at the tap rather than captured at opening, so a purchase made while the panel is
        // open is noticed.
        if (other(otherDBMsgID.xinshouLib) == 1) {
            uiTip("已购买过");
            return;
        }
        g_DaojzIap(Value(700));
    });
    // Probes entries 1, 2, 3 and so on until one is absent. The numbering must have no gap: with
    // entries 1, 2 and 4 the list shows two.
    int64_t n = 0;
    while (getCfgMsg("drop_index_D", Value(20000050), Value(n + 1)).isTable()) ++n;
    if (auto l = list(rootLayout, "list")) {
        l->setVirtual();
        l->setItemRenderer([](int i, const WidgetPtr& r) {
            auto rc = r ? r->asCom() : nullptr;
            if (!rc) return;
            rc->setData(Value(static_cast<int64_t>(i + 1)));
            const Value e = getCfgMsg("drop_index_D", Value(20000050), Value(static_cast<int64_t>(i + 1)));
            const int colour = colourOf(e.get("value10"));
            if (auto t = rc->getChild("title")) {
                t->setText(std::to_string(i + 1) + "." + str(e.get("name")));
                g_setTextColor(t, colour);
            }
            if (auto t = rc->getChild("textReWard")) {
                t->setText(str(e.get("name2")));
                g_setTextColor(t, colour);
            }
        });
        l->setNumItems(static_cast<int>(n));
    }
    setBtn();
}

// The arguments are ignored, since the button page is the one part of this panel that follows
// server data.
void ComponentCzhixinshou::refresh(int64_t, const Value&) { setBtn(); }

// The stored value is used directly as the page number, so the pages of c1 must match the values
// of xinshouLib; 1 is the value the buy button treats as bought.
void ComponentCzhixinshou::setBtn() { setPage(rootLayout, "c1", static_cast<int>(other(otherDBMsgID.xinshouLib))); }

namespace {
const bool kRegistered = [] {
    registerPanleClass("ComponentCZhi", [] { return std::make_shared<ComponentCZhi>(); });
    registerPanleClass("ComponentCZhi_cw", [] {
        return std::make_shared<ComponentCZhi>(ComponentCZhi::Kind{2, false, false, 6, false});
    });
    registerPanleClass("ComponentCZhi_equ", [] {
        return std::make_shared<ComponentCZhi>(ComponentCZhi::Kind{3, false, false, 6, false});
    });
    // The Kind fields are positional: nType 5, reward text from dec, colours from the drop item,
    // privilege 8, and a cool-down on each row. Reordering the struct would silently change these
    // panels.
    registerPanleClass("ComponentCZhi_xsmf", [] {
        return std::make_shared<ComponentCZhi>(ComponentCZhi::Kind{5, false, true, 8, true});
    });
    registerPanleClass("ComponentCzhixinshou", [] { return std::make_shared<ComponentCzhixinshou>(); });
    return true;
}();
}  // namespace
