/*
 * Shows the chain of treasures and runs the countdown of the current one. openWnd works out index_
 * from the record statuses, binds the buttons, fills the list and then calls setDecPanle for the
 * detail part. Doubling and collecting are requests to the server, whose answers come back through
 * refresh and reopen the panel, which moves index_ on. The countdown is a one-second schedule tied
 * to the time text's node.
 */
#include "app/views/wndPanle/ComponentBaozang.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/gArmature.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/baozangInfoMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "app/views/wndPanle/panleCommon.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

Value record(int64_t i) { return g_baozangInfoMsg ? g_baozangInfoMsg->getBzInfoTbMsg(Value(i)) : Value(); }

// The kind mark behind the item's name.
std::string kindMark(double goods) {
    // Kinds other than these three get no mark.
    const int64_t kind = wndPanle::itemKind(goods);
    if (kind == g_cfgType.equT) return "(装备)";
    if (kind == g_cfgType.pet) return "(宠物)";
    if (kind == g_cfgType.equ) return "(套装)";
    return "";
}

// A numeric yanse in the record wins over the colour of the item's quality.
int colourOf(const Value& rec) {
    if (rec.get("yanse").isNumber()) return G_tb_TextColor.get(static_cast<int>(num(rec.get("yanse")))).value_or(2);
    return wndPanle::qualityColour(static_cast<double>(num(rec.get("goodsID"))));
}

std::string goodsText(const Value& rec, bool mark) {
    const double goods = static_cast<double>(num(rec.get("goodsID")));
    return wndPanle::itemName(goods) + (mark ? kindMark(goods) : "") + "x" + str(rec.get("number"));
}

std::string treasureName(const Value& rec) {
    return str(getCfgMsg("baozangName_D", rec.get("nameCfgID")).get("name"));
}

}  // namespace

// Records are counted from 1 up to the first gap, so one behind a gap is not reached.
int64_t ComponentBaozang::count() {
    int64_t n = 0;
    while (record(n + 1).isTable()) ++n;
    return n;
}

// Status -1 marks a collected treasure, and a missing status reads 0, so it counts as open.
// Statuses -1, -1, 0, 0 give 3; four times -1 gives 5, an index with no record, which setDecPanle
// relies on to show its other page.
int64_t ComponentBaozang::currentIndex() {
    const int64_t n = count();
    for (int64_t i = 1; i <= n; ++i)
        if (num(record(i).get("status")) != -1) return i;
    return n + 1;
}

void ComponentBaozang::openWnd(const std::vector<Value>& args) {
    // This has to come first: the list rows and setDecPanle both compare with or read index_.
    index_ = currentIndex();
    if (!rootLayout) return;
    std::weak_ptr<PanleObj> weak = weak_from_this();
    auto decPanle = com(rootLayout, "decPanle");
    g_SetBtnOne(decPanle, "btnShuang", Value(), [weak](const auto&, const Value&) {
        auto self = std::static_pointer_cast<ComponentBaozang>(weak.lock());
        if (!self) return;
        // The record is read at the click, not at binding, so a doubling that came in meanwhile is
        // noticed.
        const Value rec = record(self->index_);
        if (!rec.isTable()) return;
        if (num(rec.get("status")) == 1) {
            uiTip("已经是双倍");
            return;
        }
        // The number is copied because index_ may have moved on by the time the callback runs, and
        // the request must name the treasure the video was started for.
        const int64_t n = self->index_;
        // The callback is set before the video starts, so that it is in place when the video
        // reports back.
        setADSFunc(Value(g_tbAdsReward.bzDouble), [n] {
            if (g_svSendMsgControl) g_svSendMsgControl->request_getBaozangMsg(Value(1), Value(n));
        });
        g_API_playAds(Value(g_tbAdsReward.bzDouble));
    });
    g_SetBtnOne(decPanle, "btnget", Value(), [weak](const auto&, const Value&) {
        auto self = std::static_pointer_cast<ComponentBaozang>(weak.lock());
        if (!self) return;
        if (g_svSendMsgControl) g_svSendMsgControl->request_getBaozangMsg(Value(2), Value(self->index_));
        // Animation and sound start with the click and don't wait for the server's answer.
        if (g_gArmature) {
            ArmatureArgs a;
            a.pos = pf::Vec2{127, 647};
            a.speed = 1.5;
            g_gArmature->showArmature("FateSellAnimation", self->rootLayout, a);
        }
        uiPlayEffect(73);
    });
    if (auto l = list(rootLayout, "bzList")) {
        l->setVirtual();
        l->setItemRenderer([weak](int i, const std::shared_ptr<pf::ui::Widget>& row) {
            if (auto self = std::static_pointer_cast<ComponentBaozang>(weak.lock())) self->setListItem(row, i + 1);
        });
        l->setNumItems(static_cast<int>(count()));
    }
    setDecPanle();
    // Any argument that isn't nil plays the transition, even false. refresh therefore passes none
    // after a doubling and true after a collection.
    if (!args.empty() && !args[0].isNil())
        if (auto t = rootLayout->getTransition("t0")) t->play();
}

void ComponentBaozang::refresh(int64_t nType, const Value&) {
    if (nType == 1) openWnd({});
    if (nType == 2) openWnd({Value(true)});
}

void ComponentBaozang::setListItem(const std::shared_ptr<pf::ui::Widget>& row, int64_t i) {
    auto rc = row ? row->asCom() : nullptr;
    if (!rc) return;
    rc->setData(Value(i));
    const Value rec = record(i);
    setText(rc, "title", std::to_string(i) + "." + treasureName(rec));
    auto goods = rc->getChild("textGoods");
    if (goods) {
        goods->setText(goodsText(rec, true));
        // Collected rows take colour 1 in place of their own colour.
        g_setTextColor(goods, i < index_ ? 1 : colourOf(rec));
    }
    // With index_ at 3, rows 1 and 2 are kCollected, row 3 is kCurrent and later rows are kAhead.
    // Once all are collected index_ lies past the last row, so no row is current.
    setPage(rc, "c1", i < index_ ? kCollected : i == index_ ? kCurrent : kAhead);
}

void ComponentBaozang::setDecPanle() {
    auto dec = com(rootLayout, "decPanle");
    if (!dec) return;
    const Value rec = record(index_);
    // No record at index_ means there is no current treasure, and page 1 of the root's c1 takes
    // the place of the details.
    if (!rec.isTable()) {
        setPage(rootLayout, "c1", 1);
        return;
    }
    setPage(rootLayout, "c1", 0);
    setText(dec, "textName", std::to_string(index_) + "." + treasureName(rec));
    if (auto goods = dec->getChild("textGoods")) {
        goods->setText(goodsText(rec, false));
        g_setTextColor(goods, colourOf(rec));
    }
    const double nTime = static_cast<double>(num(getCfgMsg("baozangName_D", rec.get("nameCfgID")).get("nTime")));
    const Value start = rec.get("startTime");
    // Server time is used, in the same unit as nTime. With start 1000 and nTime 600, a time of
    // 1200 gives 200 and the countdown runs; at 1600 the exploration is done.
    const double elapsed = start.isNumber() ? g_getCursvTime() - start.asNumber() : 0;
    auto text = dec->getChild("textTime");
    // A record without a start counts as explored.
    if (!start.isNumber() || elapsed >= nTime) {
        setPage(dec, "c1", 1);
        // An earlier drawing may have left a schedule on this node, which would go on writing the
        // countdown text.
        if (text && g_scheduleTime) g_scheduleTime->stopScheduleForever(text->node());
    } else {
        setPage(dec, "c1", 0);
        // The schedule can outlast the panel, so the tick holds the component weakly and takes
        // start and duration by value.
        std::weak_ptr<pf::ui::Component> weakDec = dec;
        auto tick = [weakDec, startAt = start.asNumber(), nTime](const pf::NodePtr& node) {
            auto d = weakDec.lock();
            if (!d) return;
            const auto left = getCoolTimeStr1(startAt, nTime);
            const int64_t secs = left ? left->second : 0;
            setText(d, "textTime", "探索中..." + (left ? left->first : std::string()));
            if (auto b = std::dynamic_pointer_cast<pf::ui::ProgressBar>(d->getChild("bar1"))) {
                b->setMax(nTime);
                // The bar shows the time passed: with nTime 600 and 400 seconds left it stands at
                // 200.
                b->setValue(nTime - static_cast<double>(secs));
            }
            // At zero, or when no remaining time could be formed, the tick turns the page and ends
            // its own schedule. The direct first call has no node, so a schedule set up after it
            // is ended by its next tick.
            if (secs <= 0) {
                setPage(d, "c1", 1);
                if (g_scheduleTime && node) g_scheduleTime->stopScheduleForever(node);
            }
        };
        // One call at once fills text and bar, which would otherwise show old content until the
        // first scheduled tick.
        tick(nullptr);
        if (text && g_scheduleTime) g_scheduleTime->scheduleForever(text->node(), 1, tick);
    }
    // The day's doubling limit comes before the record's status: once it is reached c2 stays on
    // page 1 even for a doubled treasure. Below the limit, c3 shows 0 for doubled and 1 for not
    // yet doubled.
    if (daily(g_TaskStatisticsType.Daily_baozangDoubleNum, 0) >= tbGameConst.bzShuangNum) {
        setPage(dec, "c2", 1);
    } else {
        setPage(dec, "c2", 0);
        setPage(dec, "c3", num(rec.get("status")) == 1 ? 0 : 1);
    }
}

namespace {
const bool kRegistered = wndPanle::registerPanle<ComponentBaozang>("ComponentBaozang");
}  // namespace
