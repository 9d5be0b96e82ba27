/*
 * Runs the expedition board: three notices, a detail panel for the selected one, and the requests
 * to send heroes, finish early, refresh or collect. Opening asks for the notices, and the reply
 * leads to reloadWnd, which draws the detail and then the three items. A notice's state comes from
 * timing and is shown as a controller page; onGet later reads that page to decide what the button
 * does. The selected notice and its time label are shared with the items' one-second timers, so
 * one timer updates both places.
 */
#include "app/views/B_RenwuSence.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/tanxianMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/activityParts.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using activity::com;
using activity::setBar;
using activity::setPage;
using activity::setText;

constexpr const char* kMarkColour = "#336600";
constexpr int kFreeRefreshes = 2;

// A negative time is shown as zero, which covers a tick that comes slightly late.
std::string twoUnits(double s) { return getStrTimeByS(s < 0 ? 0 : s, 2); }
std::string num(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

Value titleRow(const Value& notice) { return getCfgMsg("troveTitleD", notice.get("titleCfgID")); }

// Does nothing without a sender object, and then the callback is not called either.
void request(int nType, Value id = {}, Value list = {}, ResponseTagFunc cb = {}) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_tanxianMsg(Value(nType), id, list, cb);
}

// The head fields are read by position, from 1 to 4, and the nickname comes from the notice
// itself.
void setHead(const std::shared_ptr<pf::ui::Component>& head, const Value& notice) {
    if (!head || !g_gNodeConTrol) return;
    const Value h = notice.get("playerHead");
    g_gNodeConTrol->setPlayerHeadItem(head, h.get(1), h.get(2), h.get(3), h.get(4),
                                      notice.get("nickname"));
}

}  // namespace

// Gives the state and the seconds to show: 0 not started with the full time, 1 running with the
// time left, 2 finished with 0. With nTime 3600 and a start at 1000, a clock of 1600 gives state 1
// and 3000 seconds; at 4600 the elapsed time equals the total, so the state is 2.
B_RenwuSence::Timing B_RenwuSence::timing(const Value& notice) {
    const double total = notice.get("nTime").asNumber(0);
    if (notice.get("status").asInt(0) == 0) return {0, total};
    const double now = g_getCursvTime();
    const Value start = notice.get("startTime");
    // A started notice without a start time counts as started now, so it shows its full time and
    // does not finish at once.
    const double elapsed = now - (start.isNumber() ? start.asNumber() : now);
    if (elapsed < total) return {1, total - elapsed};
    return {2, 0};
}

// The kind both finds the wording row and picks the table for the wanted entry: 1 the role types,
// 2 the attributes, 3 named heroes. Kind 4 uses the wording unchanged, and an unknown kind shows
// only the number needed.
std::string B_RenwuSence::noticeText(const Value& notice) {
    const int64_t kind = notice.get("heroDecType").asInt(0);
    const std::string wording = getCfgMsg("troveTitleD", Value(kind)).get("heroDec").asString();
    const Value wanted = notice.get("heroCfgID");
    // Puts the value in place of the x in the wording and colours it.
    auto mark = [&](const Value& v) {
        return g_inalienContentByTbNumber(wording, {"x"}, {v}, std::string(kMarkColour));
    };
    std::string text = "我们希望雇佣";
    // Named heroes are joined with a bar, so two of them read as A|B. This kind returns early
    // because the number needed is not part of its sentence.
    if (kind == 3) {
        std::string names;
        for (int64_t i = 1; i <= wanted.len(); ++i) {
            if (i > 1) names += "|";
            names += getCfgMsg("role_D", wanted.get(i)).get("name").asString();
        }
        return text + mark(Value(names)) + ",你是否愿意";
    }
    text += num(notice.get("needNums")) + "位";
    if (kind == 1)
        text += mark(getCfgMsg("roleType_D", wanted.get(1)).get("name"));
    else if (kind == 2)
        text += mark(getCfgMsg("att_D", wanted.get(1)).get("name"));
    else if (kind == 4)
        text += wording;
    return text + ",你是否愿意";
}

void B_RenwuSence::initWnd() {
    g_SetBtnOne(rootLayout, "btnReloadBg", Value(1), bound([this] { refreshBoard(); }));
    g_SetBtnOne(rootLayout, "btnReloadTl", Value(2), bound([this] { restoreAll(); }));
    // The slot's hero is looked up at the tap, not here, so the button acts on whoever is in the
    // slot by then; an empty slot does nothing.
    for (int slot = 1; slot <= 2; ++slot)
        g_SetBtnOne(rootLayout, "btnXd" + std::to_string(slot), Value(1), bound([this, slot] {
                        if (auto h = heroTlBtn_[slot - 1]) giveBean(*h, slot);
                    }));
    for (int64_t n = 1; n <= 3; ++n)
        if (auto item = child("item" + std::to_string(n)))
            item->setClick(whileAlive([this, n](const WidgetPtr&) {
                // Notices count from 1 and controller pages from 0, so item 2 selects page 1.
                page("c1", static_cast<int>(n - 1));
                setDecPanle(n);
            }));
    // The listed heroes, in their order, once per screen object.
    std::vector<std::pair<double, int64_t>> listed;
    const Value roles = getCfgMsg("role_D");
    if (roles.isTable())
        for (const auto& [key, row] : roles.tbl()->entries())
            if (row.get("isOen").asInt(0) == 1)
                listed.emplace_back(row.get("sort").asNumber(key.asNumber()), key.asInt());
    // Pairs compare by sort value first and then by id, so heroes 30 and 12 with the same sort
    // value come out as 12, 30.
    std::sort(listed.begin(), listed.end());
    for (const auto& e : listed) heroMsgList_.push_back(e.second);

    // These handlers let code outside the screen redraw single parts or ask which notice is
    // selected.
    on(ports::B_RenwuSence.reloadDecPanle, [this] { reloadDecPanle(); });
    on(ports::B_RenwuSence.setBugaoPanleOne, [this](int64_t n) { setBugaoPanleOne(n); });
    on(ports::B_RenwuSence.reloadWnd, [this] { reloadWnd(); });
    on(ports::B_RenwuSence.setListItemOne, [this](int64_t h) { setListItemOne(h); });
    on(ports::B_RenwuSence.curShowIndex, [this] { return curShowIndex_; });
}

void B_RenwuSence::openWnd(const std::vector<Value>&) {
    // Page 1 of c6 stays up until reloadWnd sets it back to 0, which for a fresh opening happens
    // when the reply arrives.
    page("c6", 1);
    heroTlBtn_ = {};
    request(0, {}, {}, whileAlive([this](const std::vector<Value>&) {
                if (held()) reloadWnd();
            }));
}

// Selects notice 1 again, whichever was selected before, so the detail panel and the c1 page
// agree.
void B_RenwuSence::reloadWnd() {
    page("c1", 0);
    setDecPanle(1);
    page("c6", 0);
    for (int64_t n = 1; n <= 3; ++n) setBugaoPanleOne(n);
}

void B_RenwuSence::setBugaoPanleOne(int64_t n) {
    auto item = childCom("item" + std::to_string(n));
    if (!item) return;
    const Value notice = g_tanxianMsg ? g_tanxianMsg->getTanxianInfo(Value(n)) : Value();
    setText(item, "textName", titleRow(notice).get("title").asString());
    setText(item, "title", num(notice.get("yanse")));
    setText(item, "textDec", noticeText(notice));
    auto label = item->getChild("textTime");
    // Stops the label's earlier timer before a new one may start, because this method runs again
    // on every redraw of the item and the timers would otherwise pile up.
    if (label && g_scheduleTime) g_scheduleTime->stopScheduleForever(label->node());
    const Timing t = timing(notice);
    setPage(item, "c1", t.state);
    if (label) label->setText(t.state == 2 ? std::string() : twoUnits(t.seconds));
    if (t.state == 1 && label && g_scheduleTime) {
        // The timer holds the item and its label weakly, so the repeating callback does not keep
        // removed widgets alive.
        std::weak_ptr<pf::ui::Component> weakItem = item;
        pf::ui::WidgetRef weakLabel = label;
        g_scheduleTime->scheduleForever(
            label->node(), 1.0, whileAlive([this, n, weakItem, weakLabel](const pf::NodePtr&) {
                // The notice is read afresh on each tick, so a changed start or duration takes
                // effect without a new timer.
                const Value nt = g_tanxianMsg ? g_tanxianMsg->getTanxianInfo(Value(n)) : Value();
                const double total = nt.get("nTime").asNumber(0);
                const Value start = nt.get("startTime");
                const double now = g_getCursvTime();
                const double left = total - (now - (start.isNumber() ? start.asNumber() : now));
                // The detail panel follows this timer only while it shows the same notice and that
                // notice was running when drawn.
                const bool shownHere = curShowIndex_ == n && curTextTime_;
                // At exactly zero the label still shows the zero time; the switch to the finished
                // page comes on the next tick.
                if (left < 0) {
                    setPage(weakItem.lock(), "c1", 2);
                    // Redraws the whole detail panel, since its button must change from finishing
                    // early to collecting. This also clears the time label it shares with the
                    // timer.
                    if (shownHere) setDecPanle();
                    if (auto l = weakLabel.lock(); l && g_scheduleTime)
                        g_scheduleTime->stopScheduleForever(l->node());
                    return;
                }
                if (auto l = weakLabel.lock()) l->setText(twoUnits(left));
                if (shownHere) curTextTime_->setText(twoUnits(left));
            }));
    }
    setHead(com(item->getChild("headItem")), notice);
}

void B_RenwuSence::setDecPanle(std::optional<int64_t> n) {
    // Called without a number, it redraws the notice already selected.
    curShowIndex_ = n.value_or(curShowIndex_);
    const int64_t id = curShowIndex_;
    const Value notice = g_tanxianMsg ? g_tanxianMsg->getTanxianInfo(Value(id)) : Value();
    const Value title = titleRow(notice);
    setHead(childCom("headItem"), notice);
    setText(rootLayout, "textName", title.get("title").asString());
    setText(rootLayout, "textPj", num(notice.get("yanse")));
    setText(rootLayout, "textDec", "\"" + title.get("title").asString() +
                                       title.get("des").asString() + noticeText(notice) + "\"");
    const Timing t = timing(notice);
    page("c2", t.state);
    auto label = child("textTime");
    if (label) label->setText(t.state == 2 ? std::string() : twoUnits(t.seconds));
    // Kept only for a running notice; a null pointer here stops the item timers from writing to
    // the panel.
    curTextTime_ = t.state == 1 ? label : nullptr;
    // Bound again on each draw with the number of the notice being drawn, so the tap acts on what
    // the panel shows.
    g_SetBtnOne(rootLayout, "btnGet", Value(1), bound([this, id] { onGet(id); }));
    setRewards(id, notice);
    setHeroTlBtn(1, true);
    setHeroTlBtn(2, true);
    // Each redraw of the panel discards the chosen heroes, so a choice made for one notice is not
    // carried to another.
    if (g_tanxianMsg) g_tanxianMsg->cleanSelectHeroMsg();
}

void B_RenwuSence::setRewards(int64_t n, const Value& notice) {
    auto list = childCom("listView");
    if (!list) return;
    const Value reward = notice.get("reward"), counts = notice.get("rewardNums");
    const Value equ = notice.get("tbEquInfo");
    // The flag is read at the notice number, not the tile number, so one value covers the three
    // tiles.
    const bool hidden = notice.get("isShow").get(n).asInt(0) == 2;
    for (int64_t i = 1; i <= 3; ++i) {
        auto tile = com(list->getChild("item" + std::to_string(i)));
        if (!tile) continue;
        const Value id = reward.get(i);
        tile->setVisible(!id.isNil());
        if (id.isNil()) continue;
        DropEntry e;
        e.id = id;
        e.addNumber = counts.get(i);
        // The leading digits of the id give the kind of goods: 61000005 divided by 1000000 is 61.
        // Other kinds keep the entry's default quality.
        switch (static_cast<int>(id.asInt() / 1000000)) {
            case 61: {
                // The quality of an equipment reward comes with the notice.
                if (equ.isTable())
                    for (const auto& [k, entry] : equ.tbl()->entries())
                        if (entry.get("id").asInt(-1) == i)
                            e.yanse = entry.get("yanse").isNil() ? Value(1) : entry.get("yanse");
                break;
            }
            case 63:
                e.yanse = Value(7);
                break;
            case 62:
                e.yanse = Value(6);
                break;
            default:
                break;
        }
        if (g_gNodeConTrol) g_gNodeConTrol->setGoodsListViewItem1(e, tile, false, true, hidden);
    }
}

void B_RenwuSence::onGet(int64_t n) {
    const Value notice = g_tanxianMsg ? g_tanxianMsg->getTanxianInfo(Value(n)) : Value();
    auto ctl = rootLayout->getController("c2");
    // Follows the page drawn by setDecPanle and not a new calculation, so the action matches the
    // button the player saw. Without the controller it acts as for a notice not yet started.
    switch (ctl ? ctl->selectedIndex() : 0) {
        case 0: {
            // The reference extends the life of the temporary list, so it stays valid for the rest
            // of the block.
            const auto& picks = g_tanxianMsg ? g_tanxianMsg->getTbSelectHeroMsg()
                                             : std::vector<int64_t>{};
            if (picks.empty()) {
                uiTip("请先选择派出英雄");
                if (g_gArmature) {
                    // Once, 1079 points below the top edge (the engine's y grows upward).
                    ArmatureArgs args;
                    args.pos = pf::Vec2{480, 1440 - 1079};
                    g_gArmature->showArmatureByNums("OnTouchGuide", rootLayout->node(), "", args, true);
                }
                return;
            }
            Value list = Value::table();
            for (int64_t h : picks) list.push(Value(h));
            request(1, Value(n), list);
            break;
        }
        case 1: {
            const double total = notice.get("nTime").asNumber(0);
            const Value start = notice.get("startTime");
            const double now = g_getCursvTime();
            const double left = total - (now - (start.isNumber() ? start.asNumber() : now));
            const double cost = g_baseConTrol ? g_baseConTrol->mathNeedZsByTime(left) : 0;
            // The price is fixed when the dialog opens and is not lowered while it waits. It
            // serves only the check of the player's funds; the request carries just the notice
            // number.
            uiAskDialog("是否花费" + Value(cost).toString() + "元宝立刻完成探索", [n, cost] {
                if (g_baseConTrol && g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(cost)))
                    request(2, Value(n));
            });
            break;
        }
        default:
            request(4, Value(n));
            break;
    }
}

void B_RenwuSence::refreshBoard() {
    const double done =
        ports::g_taskConTrol.getTaskFinishNum(g_TaskStatisticsType.Daily_tanxianNum).value_or(0);
    double cost = 0;
    std::string text = "是否花费0元宝刷新布告(每天2次免费)";
    // With two free refreshes, a count of 0 or 1 asks for nothing and a count of 2 brings in the
    // configured price. A count that cannot be read is taken as 0.
    if (done >= kFreeRefreshes) {
        cost = getCfgMsg("zz_game_D", Value(2000)).get("value").asNumber(0);
        text = "是否花费" + Value(cost).toString() + "元宝刷新布告";
    }
    // The price is captured by value because the answer comes after this method has returned.
    uiAskDialog(text, [cost] {
        if (g_baseConTrol && g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(cost)))
            request(3);
    });
}

// Loading the module only registers the screen under its feature; no window is built here.
PF_REGISTER_MODULE("app.views.B_RenwuSence",
                   [] { registerFeature("expeditionScreen").screen<B_RenwuSence>("app.views.B_RenwuSence"); });
