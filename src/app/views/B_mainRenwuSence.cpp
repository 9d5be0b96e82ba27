/*
 * Draws the sect-task screen and turns taps into sect requests. openWnd either asks for the task
 * list or draws it; setRwList then selects the first task, and touchTask hands that selection to
 * setDecPanle, which fills the detail and empties the hand-in slot. The picker window leaves its
 * choice in the shared g_liandanMsg selection, and its closed port leads to pickerClosed, which
 * redraws the slot and reruns the two checks, normal before perfect. The title popup is built on
 * first use, kept for later openings, and filled from the current sect level whenever it is shown.
 */
#include "app/views/B_mainRenwuSence.h"

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/activityParts.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using activity::com;
using activity::setBar;
using activity::setPage;
using activity::setText;

// Shown in place of a hand-in while the slot is empty; setHandIn stores it in error_, and btnGet
// stops on it.
constexpr const char* kNoItem = "请选择提交物品";
// The refresh dialog spells this price out in its own text, so a new price has to be changed in
// both places.
constexpr double kRefreshDiamonds = 50;
// Rows in the popup's stage list. Row index i stands for stage i + 1, and a stage with no config
// rows gets an empty title.
constexpr int kStages = 19;
constexpr int kStageLines = 7;
constexpr int kVipFreeRefresh = 11;

// A nil level asks for the plain counter; boxState passes a box number to read that box's claim
// count. Without the task controller the result is 0, so boxes show as locked.
double counter(int64_t id, const Value& level = Value()) {
    return g_taskConTrol ? g_taskConTrol->getTaskFinishNum(Value(id), level).asNumber(0) : 0;
}
// Message types used here: 0 fetches the list, 1 is the paid refresh, 2 hands in an item, 3 claims
// a box. Nothing is sent while the message control is missing.
void request(int nType, Value id = {}, Value list = {}) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_smInfo(Value(nType), id, list);
}
// A nil id asks for the whole table keyed by task id, which is how openWnd and setRwList use it;
// other callers pass one id.
Value task(const Value& id) { return g_shimenMsg ? g_shimenMsg->getTbshimenMsg(id) : Value(); }
// The normal and the perfect requirement are two rows of the same table, reached through different
// fields of the task record.
Value normalRow(const Value& t) { return getCfgMsg("shimen_D", t.get("rwCfgID")); }
Value perfectRow(const Value& t) { return getCfgMsg("shimen_D", t.get("wmReCfgID")); }
bool vipFree() {
    return g_baseConTrol && g_baseConTrol->isOpenVipLev(kVipFreeRefresh).first.asNumber(0) > 0;
}
// The perfect hand-in count: num2 when above 0, else num1.
Value perfectCount(const Value& p) {
    // With num1 3 and num2 0 this gives 3; with num2 8 it gives 8. A missing num1 becomes 0 rather
    // than nil.
    const Value n2 = p.get("num2");
    return n2.asNumber(0) > 0 ? n2 : Value(p.get("num1").asNumber(0));
}

}  // namespace

// box must be 1 to 6, as it indexes kBoxNeeds directly. With 10 hand-ins, box 2 (needs 8) is
// claimable or claimed, while box 3 (needs 13) is still locked.
int B_mainRenwuSence::boxState(int box) {
    if (counter(g_TaskStatisticsType.Daily_doShimenNum) < kBoxNeeds[box - 1]) return 0;
    return counter(g_TaskStatisticsType.Daily_doShimenRwGet, Value(box)) > 0 ? 2 : 1;
}

B_mainRenwuSence::~B_mainRenwuSence() {
    // The popup hangs on the shared root object and not under this screen, so tearing the screen
    // down would leave it standing there.
    if (yueli_) yueli_->removeFromParent();
}

void B_mainRenwuSence::initWnd() {
    g_SetBtnOne(rootLayout, "btnReload", Value(1), bound([this] { refresh(); }));
    g_SetBtnOne(rootLayout, "btnSmCw", Value(1), bound([this] { showSMYueli(); }));
    for (int box = 1; box <= 6; ++box)
        if (auto b = child("rewardItem" + std::to_string(box)))
            b->setClick(whileAlive([box](const WidgetPtr&) {
                // The state is read at the moment of the tap, so a locked or already claimed box
                // sends nothing.
                if (boxState(box) == 1) request(3, Value(box));
            }));
    if (auto list = rootLayout->getChildAs<pf::ui::List>("rwList")) {
        list->setItemRenderer(whileAlive([this](int i, const WidgetPtr& w) {
            auto row = com(w);
            if (!row || i < 0 || static_cast<size_t>(i) >= taskIds_.size()) return;
            const Value id = taskIds_[i];
            // The id stored on the row is what the click handler passes on and what touchTask
            // compares to move the highlight.
            row->setData(id);
            setText(row, "title",
                    getCfgMsg("shimenStroy_D", task(id).get("nameCfgID")).get("dec").asString());
            setPage(row, "c1", id == touchID_ ? 1 : 0);
        }));
        list->onClickItem(whileAlive([this](const WidgetPtr& row) { touchTask(row->data()); }));
    }
    // These ports let code outside the screen redraw its parts, for instance after openWnd has
    // returned without drawing.
    on(ports::B_mainRenwuSence.setDayBar, [this] { setDayBar(); });
    on(ports::B_mainRenwuSence.setRwList, [this] { setRwList(); });
    on(ports::B_mainRenwuSence.setDecPanle, [this](const Value& id) { setDecPanle(id); });
    on(ports::B_mainRenwuSence.touchID, [this] { return touchID_; });
    // The picker opened from here has closed: its selection goes into the hand-in slot.
    on(ports::b_seleEuqSence.closed, [this](const std::string& caller) {
        if (caller == wndId) pickerClosed();
    });
}

void B_mainRenwuSence::openWnd(const std::vector<Value>&) {
    // Fetched until an answer has brought the list: a lost answer is asked again.
    const Value all = task(Value());
    // An uninitialised or empty list is requested and drawing is left for later. With no
    // g_shimenMsg at all nothing can be fetched, so the screen is drawn with an empty list.
    if (g_shimenMsg && (!g_shimenMsg->init || !all.isTable() || all.tbl()->size() == 0)) {
        request(0);
        return;
    }
    setDayBar();
    setRwList();
}

// The selection is shared with the picker, so it is dropped here to keep an item chosen on this
// screen from outliving it.
void B_mainRenwuSence::closeWnd() { ports::g_liandanMsg.cleanSelectID(); }

void B_mainRenwuSence::setRwList() {
    taskIds_.clear();
    const Value all = task(Value());
    if (all.isTable())
        for (const auto& [key, rec] : all.tbl()->entries())
            if (rec.isTable()) taskIds_.push_back(key);
    // Ids are sorted as numbers, which fixes both the row order and which task is selected first.
    std::sort(taskIds_.begin(), taskIds_.end(),
              [](const Value& a, const Value& b) { return a.asNumber() < b.asNumber(); });
    // Cleared before the rows are built because the row renderer compares against it. If the list
    // is empty it stays nil and setDecPanle is not called.
    touchID_ = Value();
    if (auto list = rootLayout->getChildAs<pf::ui::List>("rwList"))
        list->setNumItems(static_cast<int>(taskIds_.size()));
    if (!taskIds_.empty()) touchTask(taskIds_.front());
}

void B_mainRenwuSence::touchTask(const Value& taskId) {
    touchID_ = taskId;
    // The highlight is moved on the existing rows, without rendering the list again.
    if (auto list = rootLayout->getChildAs<pf::ui::List>("rwList"))
        for (int i = 0; i < list->numChildren(); ++i) {
            auto row = com(list->getChildAt(i));
            setPage(row, "c1", row && row->data() == taskId ? 1 : 0);
        }
    setDecPanle(taskId);
}

void B_mainRenwuSence::setDayBar() {
    const double done = counter(g_TaskStatisticsType.Daily_doShimenNum);
    // The bar is full at the need of the sixth box, 25 hand-ins.
    setBar(child("dayBar"), done, kBoxNeeds[5]);
    for (int box = 1; box <= 6; ++box)
        setPage(childCom("rewardItem" + std::to_string(box)), "c1", boxState(box));
}

void B_mainRenwuSence::setDecPanle(const Value& taskId) {
    // The old selection must go before the checks at the end of this method, since they read it
    // and would judge the previous task's item against the new task.
    ports::g_liandanMsg.cleanSelectID();
    const Value t = task(taskId);
    const Value r = normalRow(t), p = perfectRow(t);
    setText(rootLayout, "textTitle",
            getCfgMsg("shimenStroy_D", t.get("nameCfgID")).get("dec").asString() +
                getCfgMsg("shimenStroy_D", t.get("nameCfgID2")).get("textD").asString());
    setText(rootLayout, "textName", r.get("name").asString());
    setText(rootLayout, "textDec", r.get("endText1").asString() + "," + p.get("tsText2").asString());
    setText(rootLayout, "textPt", "普通：" + r.get("textPt").asString());
    setText(rootLayout, "textWm", "完美：" + p.get("textWm").asString());
    setText(rootLayout, "textExp", "师门经验：+" + r.get("getValue1").toString());
    setText(rootLayout, "textExp2", "(完美+" + p.get("getValue2").toString() + ")");
    const Value reward = getCfgMsg("shimenReward2_D", t.get("rewardID"));
    if (g_gNodeConTrol)
        g_gNodeConTrol->setGoodsItem(reward.get("goodsID"), childCom("rewardItem"), reward.get("goodsNums"));
    // A nil item empties the slot and sets error_, so btnGet is blocked until the picker has
    // supplied an item.
    setHandIn(Value(), Value());
    const Value id = taskId;
    const Value title = r.get("textPt");
    // Picker kinds: goods 1, equipment 0, gems 2.
    const int64_t kind = r.get("nType").asInt(0);
    // Config kind 1 becomes picker kind 1 and kind 3 becomes 2; any other kind, such as 2 for
    // equipment, falls to 0.
    const int pickerKind = kind == 1 ? 1 : kind == 3 ? 2 : 0;
    // The window name in the arguments identifies the caller; the closed port compares the name it
    // receives with wndId before using the selection.
    g_SetBtnOne(rootLayout, "touchBtn", Value(1), bound([id, title, pickerKind] {
                    if (g_WndMgr)
                        g_WndMgr->showWnd("b_seleEuqSence", {id, Value("B_mainRenwuSence"), Value(1),
                                                             Value(pickerKind), title, Value(2)});
                }));
    // error_ is read when the button is pressed, so this binding stays right after pickerClosed
    // has changed it. The item travels as a one-element array.
    g_SetBtnOne(rootLayout, "btnGet", Value(1), bound([this, id] {
                    if (error_) {
                        uiTip(*error_);
                        return;
                    }
                    request(2, id, Value::array({selectedItem()}));
                }));
    // normalCheck has to come first: it resets met_ and page c2, and perfectCheck can then only
    // raise the result. In the opposite order a perfect match would be overwritten.
    normalCheck();
    perfectCheck();
}

// Entry 1 of the selection, or nil when nothing is selected.
Value B_mainRenwuSence::selectedItem() const {
    const auto picked = ports::g_liandanMsg.getSelectID();
    return picked ? picked->get(1) : Value();
}

void B_mainRenwuSence::pickerClosed() {
    const Value t = task(touchID_);
    const Value r = normalRow(t), p = perfectRow(t);
    // The slot shows the perfect row's num2 when it is above 0, otherwise the normal row's num1: 5
    // and 8 show 8, 5 and 0 show 5.
    Value count = r.get("num1");
    if (p.get("num2").asNumber(0) > 0) count = p.get("num2");
    setHandIn(selectedItem(), count);
    normalCheck();
    perfectCheck();
}

// Page c1 of the slot is 0 for empty, 1 for goods and 2 for equipment. A nil, zero or negative id
// counts as empty.
void B_mainRenwuSence::setHandIn(const Value& itemId, const Value& count) {
    auto slot = childCom("handItem");
    if (itemId.asNumber(0) <= 0) {
        error_ = kNoItem;
        setPage(slot, "c1", 0);
        return;
    }
    // Cleared before the widget test, so a missing slot widget does not keep the hand-in blocked.
    error_.reset();
    if (!slot || !g_gNodeConTrol) return;
    const auto kind = g_getTypeByCfgID(itemId.asNumber());
    if (kind == g_cfgType.goods || kind == g_cfgType.cailiao) {
        setPage(slot, "c1", 1);
        g_gNodeConTrol->setGoodsItem(itemId, com(slot->getChild("goods")), count);
    } else if (kind == g_cfgType.mingwen) {
        setPage(slot, "c1", 1);
        g_gNodeConTrol->setGoodsItem(itemId, com(slot->getChild("goods")), Value(1));
    } else {
        setPage(slot, "c1", 2);
        g_gNodeConTrol->setEuqItem(itemId, com(slot->getChild("equ")));
    }
}

void B_mainRenwuSence::normalCheck() {
    const Value item = selectedItem();
    // The result starts from unmet on each run, so a match found for an earlier item cannot
    // linger.
    met_ = Met::unmet;
    if (item.isNil() || item.asNumber(0) <= 0 || !g_shimenMsg) {
        page("c2", 0);
        return;
    }
    const Value key = task(touchID_).get("rwCfgID");
    const Value r = getCfgMsg("shimen_D", key);
    const Value n1(r.get("num1").asNumber(0));
    bool ok = false;
    // The row's kind picks the test: 2 equipment, 1 goods, 3 runes. Goods and runes are also
    // tested against num1; an unknown kind never matches.
    switch (r.get("nType").asInt(0)) {
        case 2:
            ok = g_shimenMsg->isRightEquItem(key, item);
            break;
        case 1:
            ok = g_shimenMsg->isRightGoods(key, item, n1);
            break;
        case 3:
            ok = g_shimenMsg->isRightRune(key, item, n1);
            break;
        default:
            break;
    }
    met_ = ok ? Met::normal : Met::unmet;
    // Page c2 takes the enum's own numbers, so the order of Met has to stay in step with the
    // pages.
    page("c2", static_cast<int>(met_));
}

void B_mainRenwuSence::perfectCheck() {
    const Value item = selectedItem();
    // Without an item normalCheck has already set the unmet state, and the reward keeps the amount
    // setDecPanle gave it.
    if (item.isNil() || item.asNumber(0) <= 0 || !g_shimenMsg) return;
    const Value t = task(touchID_);
    const Value key = t.get("wmReCfgID");
    const Value p = getCfgMsg("shimen_D", key);
    const Value count = perfectCount(p);
    // The lower limit is passed on only when value2 is above 0; otherwise the test receives nil.
    const Value least = p.get("value2").asNumber(0) > 0 ? p.get("value2") : Value();
    bool ok = false;
    // Perfect rows mark equipment with 5, where normal rows use 2; goods and runes share their
    // numbers in both.
    switch (p.get("nType").asInt(0)) {
        case 5:
            ok = g_shimenMsg->isRightEquItem(key, item);
            break;
        case 1:
            ok = g_shimenMsg->isRightGoods(key, item, count, least);
            break;
        case 3:
            ok = g_shimenMsg->isRightRune(key, item, count, least);
            break;
        default:
            break;
    }
    const Value reward = getCfgMsg("shimenReward2_D", t.get("rewardID"));
    const double nums = reward.get("goodsNums").asNumber(0);
    if (ok) {
        met_ = Met::perfect;
        page("c2", static_cast<int>(met_));
    }
    // Drawn on failure as well, so swapping a perfect item for a lesser one takes the doubling
    // back: goodsNums 3 shows 6 on a match and 3 otherwise.
    if (g_gNodeConTrol)
        g_gNodeConTrol->setGoodsItem(reward.get("goodsID"), childCom("rewardItem"),
                                     Value(ok ? nums * 2 : nums));
}

void B_mainRenwuSence::refresh() {
    const double used = counter(g_TaskStatisticsType.Daily_doShimenADs);
    const int64_t free = g_shimenMsg ? g_shimenMsg->getAdsFreeNum() : 5;
    // Free refreshes are used up before diamonds are offered. With 5 free and 2 used, the dialog
    // says 3 remain.
    if (used < free) {
        if (vipFree()) {
            // The server decides whether the privilege grants the refresh.
            g_API_playAds(Value(g_tbAdsReward.SmReload), Value(), true, true);
            return;
        }
        uiAskDialog("播放广告刷新任务列表,每天" + std::to_string(free) + "次。(还剩" +
                        Value(free - used).toString() + ")",
                    whileAlive([this] { refreshStep(); }));
        return;
    }
    uiAskDialog("是否花费50元宝刷新任务列表", whileAlive([this] { refreshStep(); }));
}

void B_mainRenwuSence::refreshStep() {
    // The counters are read again because they may have moved while the dialog was open; the
    // choice between ad and diamonds follows the present count, not the dialog's text.
    const double used = counter(g_TaskStatisticsType.Daily_doShimenADs);
    const int64_t free = g_shimenMsg ? g_shimenMsg->getAdsFreeNum() : 5;
    if (used >= free) {
        if (g_baseConTrol &&
            g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(kRefreshDiamonds)))
            request(1);
        return;
    }
    // The ad path sends no refresh request from here; request(1) belongs to the diamond path,
    // after resEnough has agreed.
    g_API_playAds(Value(g_tbAdsReward.SmReload));
}

void B_mainRenwuSence::showSMYueli() {
    // The popup, its stage index and its list are set up once; the bar, title and selected stage
    // below are redone on each call.
    if (!yueli_) {
        yueli_ = com(pf::ui::UIRoot::createObject("b_renwuSence", "B_yueliSence"));
        if (!yueli_) return;
        yueli_->setName("B_yueliSence");
        // The button belongs to the popup, so a strong pointer in its handler would make the popup
        // keep itself alive.
        std::weak_ptr<pf::ui::Component> weak = yueli_;
        g_SetBtnOne(yueli_, "closeBtn", Value(1), [weak](const WidgetPtr&, const Value&) {
            if (auto p = weak.lock()) p->setVisible(false);
        });
        // Keys run from 1 without gaps, and the first missing row ends the scan. emplace keeps the
        // earliest key of a stage: if rows 1 to 7 have nType 1 and row 8 has 2, the map holds 1 to
        // 1 and 2 to 8. The list below needs it filled.
        for (int64_t key = 1;; ++key) {
            const Value row = getCfgMsg("shimenLev_D", Value(key));
            if (!row.isTable()) break;
            stageFirstRow_.emplace(row.get("nType").asInt(0), key);
        }
        if (auto list = yueli_->getChildAs<pf::ui::List>("stageList")) {
            list->setItemRenderer(whileAlive([this](int i, const WidgetPtr& w) {
                auto row = com(w);
                const int64_t stage = i + 1;
                if (!row) return;
                row->setData(Value(stage));
                const auto it = stageFirstRow_.find(stage);
                setText(row, "title", it == stageFirstRow_.end()
                                          ? std::string()
                                          : getCfgMsg("shimenLev_D", Value(it->second)).get("nameD").asString());
            }));
            list->onClickItem(whileAlive([this](const WidgetPtr& row) {
                setYueliStage(row->data().asInt(1));
            }));
            list->setNumItems(kStages);
        }
    }
    if (g_GameDataMgr.rootObj) g_GameDataMgr.rootObj->addChild(yueli_);
    yueli_->setVisible(true);
    const auto [level, into] = g_shimenMsg ? g_shimenMsg->mathSMLev() : std::pair<int64_t, double>{0, 0};
    // The bar runs to the next level's needExp. At the highest level there is no next row, so the
    // current row is used, and 1 stands in when neither gives a positive figure.
    const Value top = getCfgMsg("shimenLev_D", Value(level + 1));
    const Value need = (top.isTable() ? top : getCfgMsg("shimenLev_D", Value(level))).get("needExp");
    setBar(yueli_->getChild("bar"), into, need.asNumber(0) > 0 ? need.asNumber() : 1);
    setText(yueli_, "textTitle",
            level == 0 ? "无称谓" : getCfgMsg("shimenLev_D", Value(level)).get("name").asString());
    // Level 0 has no title and no stage yet, so the popup opens on stage 1.
    const int64_t current = level == 0 ? 0 : getCfgMsg("shimenLev_D", Value(level)).get("nType").asInt(0);
    setYueliStage(current == 0 ? 1 : current);
}

// Stage rows show selected, reached or locked; the detail shows the stage's skill and its
// level lines.
void B_mainRenwuSence::setYueliStage(int64_t stage) {
    if (!yueli_) return;
    yueliStage_ = stage;
    const int64_t level = g_shimenMsg ? g_shimenMsg->mathSMLev().first : 0;
    const int64_t current = level == 0 ? 0 : getCfgMsg("shimenLev_D", Value(level)).get("nType").asInt(0);
    if (auto list = yueli_->getChildAs<pf::ui::List>("stageList"))
        for (int i = 0; i < list->numChildren(); ++i) {
            auto row = com(list->getChildAt(i));
            const int64_t s = row ? row->data().asInt(0) : 0;
            // Selection wins over progress: with stage 3 current and stage 2 selected, rows 1 and
            // 3 show 1, row 2 shows 2 and row 4 shows 0.
            setPage(row, "c1", s == stage ? 2 : s <= current ? 1 : 0);
        }
    const auto it = stageFirstRow_.find(stage);
    // A stage without config rows is still marked in the list, but the detail keeps what it showed
    // before.
    if (it == stageFirstRow_.end()) return;
    const int64_t k = it->second;
    const Value first = getCfgMsg("shimenLev_D", Value(k));
    if (auto head = yueli_->getChild("textStage")) head->setVar("name", first.get("name")).flushVars();
    // The text carries an x where the skill's value goes.
    setText(yueli_, "textSkill",
            g_inalienContentByTbNumber(first.get("Fdec1").asString(), {"x"}, {first.get("FdecNum1")}));
    // Page 1 means the stage's last level is reached: with first row 8 and maxLev 7 that takes
    // level 14.
    setPage(yueli_, "c1", level >= k + first.get("maxLev").asInt(1) - 1 ? 1 : 0);
    for (int line = 0; line < kStageLines; ++line) {
        auto w = com(yueli_->getChild("line" + std::to_string(line + 1)));
        const Value row = getCfgMsg("shimenLev_D", Value(k + line));
        // Rows of the following stage come right after this one, so a stage shorter than
        // kStageLines hides its spare lines by comparing nType.
        const bool shown = row.isTable() && row.get("nType").asInt(0) == stage;
        if (!w) continue;
        w->setVisible(shown);
        if (!shown) continue;
        setText(w, "title", "【" + row.get("name").asString() + "】：" + row.get("dec").asString());
        // Row keys are levels, so with k 8 and level 10 the first three lines are marked reached.
        setPage(w, "c1", level >= k + line ? 1 : 0);
    }
}

PF_REGISTER_MODULE("app.views.B_mainRenwuSence", [] {
    registerFeature("sectTaskScreen").screen<B_mainRenwuSence>("app.views.B_mainRenwuSence");
});
