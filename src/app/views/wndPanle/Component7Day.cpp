/*
 * Fills a virtual list with 30 days and lets the player sign in, directly or by a video, for today
 * or a missed day. rowPage derives a day's state from the sign-in counter and the day's record,
 * and setListItem uses that state for the colour, the page and whether the buttons act. Clicks
 * send a request or start a video; the row changes when refresh redraws it.
 */
#include "app/views/wndPanle/Component7Day.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/getNameConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/qianDaoInfoMsg.h"
#include "app/gData/tbMsg/viplevMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

constexpr int64_t kDays = 30;
constexpr int64_t kMakeUpPrivilege = 9;

// Today is a counter value, not a clock date. Without g_taskConTrol it reads 0, which puts all 30
// rows on kNotReached.
int64_t today() { return achievement(g_TaskStatisticsType.Achivement_qiandao, 1); }

bool signedOn(int64_t day) {
    if (!g_qianDaoInfoMsg) return false;
    const Value rec = g_qianDaoInfoMsg->getqianDaoInfoTbMsg(Value(day));
    return rec.isTable() && num(rec.get("status")) == 1;
}

// Today's sign-in goes out without a day; a make-up carries the day as second argument.
void sendSignIn(int64_t day) {
    if (!g_svSendMsgControl) return;
    if (day == today())
        g_svSendMsgControl->request_getqianDaoMsg(Value(1));
    else
        g_svSendMsgControl->request_getqianDaoMsg(Value(1), Value(day));
}

// Today's video skips the make-up limit. For other days the limit is checked before the video
// starts: with a limit of 1 and one make-up counted, 1 >= 1 shows the tip and no video plays.
void playVideo(int64_t day) {
    if (day == today()) {
        g_API_playAds(Value(g_tbAdsReward.LoginNum));
        return;
    }
    const int64_t limit = Component7Day::makeUpLimit();
    if (daily(g_TaskStatisticsType.Daily_qianDaoBuNum, 0) >= limit) {
        uiTip("每天只能补签" + std::to_string(limit) + "次");
        return;
    }
    g_API_playAds(Value(g_tbAdsReward.LoginNumBU), Value(day));
}

}  // namespace

// The signed test must come before the today test, or a signed today would still offer its
// buttons. With today at 5, day 6 is kNotReached, an unsigned day 5 is kToday and an unsigned day
// 4 is kMissed.
Component7Day::Page Component7Day::rowPage(int64_t day) {
    const int64_t t = today();
    if (day > t) return kNotReached;
    if (signedOn(day)) return kSigned;
    if (day == t) return kToday;
    return kMissed;
}

// The privilege value is cut to a whole number: 2 allows 3 make-ups, and no VIP data allows 1.
int64_t Component7Day::makeUpLimit() {
    const double vip = g_viplevMsg ? g_viplevMsg->getVipValue(kMakeUpPrivilege) : 0;
    return 1 + static_cast<int64_t>(vip);
}

void Component7Day::openWnd(const std::vector<Value>&) {
    ports::g_gNodeConTrol.setMaoPaoMsg("loginReward", 0);
    auto l = list(rootLayout, "qdList");
    if (!l) return;
    l->setVirtual();
    // The list keeps the renderer, so a strong pointer there could hold the panel alive. With a
    // weak one, a draw after the panel is gone does nothing.
    std::weak_ptr<PanleObj> weak = weak_from_this();
    l->setItemRenderer([weak](int i, const std::shared_ptr<pf::ui::Widget>& row) {
        if (auto self = std::static_pointer_cast<Component7Day>(weak.lock()))
            self->setListItem(row, i + 1);
    });
    l->setNumItems(static_cast<int>(kDays));
}

void Component7Day::refresh(int64_t nType, const Value& key) {
    if (nType == 0) openWnd({});
    if (nType == 1) setListItem(nullptr, num(key));
}

// A day whose row isn't drawn can be skipped here, because the renderer reads the state afresh
// when the row scrolls into view.
void Component7Day::setListItem(const std::shared_ptr<pf::ui::Widget>& given, int64_t day) {
    auto row = given;
    if (!row) row = shownChild(list(rootLayout, "qdList"), day);
    if (!row) return;
    // shownChild finds rows by this value, and a virtual list reuses its row widgets, so it has to
    // be set on each fill.
    row->setData(Value(day));
    const Value reward = getCfgMsg("qiandaoReward_D", Value(day));
    const Page page = rowPage(day);
    auto rc = row->asCom();
    if (!rc) return;
    if (auto title = rc->getChild("title")) {
        title->setText("第" + std::to_string(day) + "天：" + str(reward.get("name")) + "x" +
                       str(reward.get("value4")));
        // Colour 2 is the fallback, and signed rows keep it whatever the quality of their reward.
        int colour = 2;
        if (page != kSigned && g_getNameConTrol) {
            const Value q =
                g_getNameConTrol->getAllMsg(static_cast<double>(num(reward.get("value3")))).quality;
            colour = G_tb_TextColor.get(static_cast<int>(num(q))).value_or(2);
        }
        g_setTextColor(title, colour);
    }
    setPage(row, "c1", page);
    // The handlers keep this flag from the time of drawing, so a row must be filled again after
    // its day changes state for its buttons to follow.
    const bool open = page == kToday || page == kMissed;
    g_SetBtnOne(rc, "btnMain0", Value(day), [open](const auto&, const Value& d) {
        if (open) sendSignIn(num(d));
    });
    g_SetBtnOne(rc, "btnMain2", Value(day), [open](const auto&, const Value& d) {
        if (open) playVideo(num(d));
    });
}

std::shared_ptr<Component7Day> openComponent7Day() {
    if (!g_panleMgr) return nullptr;
    return std::dynamic_pointer_cast<Component7Day>(g_panleMgr->getPannelwd("Component7Day"));
}

namespace {
const bool kRegistered = [] {
    registerPanleClass("Component7Day", [] { return std::make_shared<Component7Day>(); });
    return true;
}();
}  // namespace
