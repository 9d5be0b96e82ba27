/*
 * Wires the hub's buttons and port handlers in initWnd, then redraws what depends on level, VIP
 * points and account age in openWnd. Clicks on most feature buttons pass through openFeature,
 * which answers with a tip when the window manager has no entry for the window. The port handlers
 * call the same methods as the hub itself, so a redraw asked for from outside and one on opening
 * give the same result. The offline and weekly panels are built on first use, kept in members and
 * only hidden on closing. A missing widget or service mostly just skips its part of the drawing.
 */
#include "app/views/a_mainSence.h"

#include <algorithm>
#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/ComponentShowMainBtn.h"
#include "app/views/panle/quedingItem.h"
#include "config/Config.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using pf::ui::Component;
using pf::ui::Widget;
using WidgetPtr = std::shared_ptr<Widget>;

constexpr const char* kWndId = "MainScene";
constexpr int kTipColour = 22;

// Windows opened by the hub's own buttons.
const std::vector<std::pair<const char*, const char*>> kWndButtons = {
    {"btnMail", "b_mail"},       {"btnSet", "b_setSence"},     {"btnQd", "b_7DatePanle"},
    {"btnLev", "b_levPanle"},    {"yuakaBtn", "b_yuekaPanle"}, {"btnSong", "b_adsPanle"},
    {"btnCl", "b_clLibaoPanle"}, {"btnhb", "b_frestHBPanle"},  {"btnFirst", "b_frestCzPanle"},
    {"btnFL", "b_flkPanle"},     {"btnzsk", "b_zskPanle"},     {"btnVip", "b_vipPanle"},
    {"btnJJC", "b_jjc"}};

// Windows of the feature list, "btn" + 1..15.
const char* const kFeatureWnd[15] = {
    "b_rankPanle",   "b_firstKillSence", "B_mainRenwuSence", "b_tujianSence", "c_lianqi",
    "c_liandan",     "c_yuanshenSence",  "b_shop",           "B_RenwuSence",  "b_qinglianScene",
    "B_petGetSence", "B_mapFubenPlayer", "b_fudiSence",      "b_farmSence",   "b_wjztSence"};

// Indexed directly by mapType 1 to 3; entry 0 is a filler, so no shift is needed.
const char* const kDifficulty[4] = {"", "简单", "困难", "地狱"};

// Without the control object the role counts as level 1, so the level rules below treat it as a
// beginner.
double roleLevel() { return g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1; }
double vipPoints() { return g_baseMsg ? g_baseMsg->getResOfVipJifen() : 0; }
Value other(int64_t id) { return g_baseMsg ? g_baseMsg->getOther(Value(id)) : Value(); }

// Accepts the time as a number or as numeric text. Anything else gives 0, which makes the account
// look decades old: showBtn then hides btnXs and puts c7 on page 0.
double createTime() {
    const Value& c = g_GameDataMgr.create_time;
    if (c.isNumber()) return c.asNumber();
    if (c.isString()) return textToNumber(c.asString()).value_or(0);
    return 0;
}

// Elapsed time in fractions of a day, not calendar days: 36 hours after creation gives 1.5.
double daysSinceCreation() { return (g_getCursvTime() - createTime()) / (24.0 * 3600); }

std::shared_ptr<Component> com(const WidgetPtr& w) { return w ? w->asCom() : nullptr; }

}  // namespace

// The feature buttons and their locks sit in "item" inside "mainlist", not directly under the root
// layout. Null when a step of that path is missing, so callers must check.
std::shared_ptr<Component> a_mainSence::listItem() const {
    auto list = rootLayout ? com(rootLayout->getChild("mainlist")) : nullptr;
    return list ? com(list->getChild("item")) : nullptr;
}

// The entry is looked up before opening, so a window this build does not have ends in a tip. A
// missing window manager is answered the same way.
void a_mainSence::openFeature(const std::string& wndId) {
    if (!g_WndMgr || !g_WndMgr->getTbWndMsg(wndId)) {
        uiTip("该版本未开启", kTipColour);
        return;
    }
    g_WndMgr->openWnd(wndId);
}

// ---------------------------------------------------------------------------------------

void a_mainSence::initWnd() {
    g_SetBtnOne(rootLayout, "btnGG", Value(1),
                [](const WidgetPtr&, const Value&) { ports::g_GMcPanle.openWnd(); });
    for (const auto& [button, wnd] : kWndButtons) {
        // The callback outlives the loop and needs its own string; the structured binding itself
        // cannot be captured by a lambda before C++20.
        const std::string id = wnd;
        g_SetBtnOne(rootLayout, button, Value(1), bound([this, id] { openFeature(id); }));
    }
    g_SetBtnOne(rootLayout, "btnXs", Value(1), [](const WidgetPtr&, const Value&) {
        if (g_WndMgr) g_WndMgr->showWnd("b_xinshuoCzPanle");
    });
    g_SetBtnOne(rootLayout, "btnQQ", Value(1),
                [](const WidgetPtr&, const Value&) { g_AddQQqun(); });
    // With no guideUrl in the settings the click does nothing.
    g_SetBtnOne(rootLayout, "btnGL", Value(1), [](const WidgetPtr&, const Value&) {
        const std::string url = pf::settings().getString("guideUrl");
        if (!url.empty()) pf::director().openURL(url);
    });
    // Callbacks that use this go through bound, while the plain lambdas above touch only globals.
    g_SetBtnOne(rootLayout, "btnDjj", Value(1), bound([this] { showDJZPanle(); }));
    g_SetBtnOne(rootLayout, "btnHD", Value(1), bound([this] { showHDDecPanle(); }));

    page("GM", gmEntryShown() ? 1 : 0);
    // Only a starting page: showBtn, run from openWnd, sets c6 again by points and level.
    page("c6", 1);

    // The rules reach the hub through its port while the window manager holds it.
    on(ports::MainScene.showClockBtnAll, [this](bool showPanle) { showClockBtnAll(showPanle); });
    on(ports::MainScene.setVipPanle, [this] { setVipPanle(); });
    on(ports::MainScene.setMailNum, [this](const Value& count) { setMailNum(count); });
    // The mail badge follows the count the mail answers report to the badge service, which
    // shows the count stored before the hub was built.
    if (g_gNodeConTrol) g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.mail, kWndId, 1, child("tipMail"));
    setHDPanle();
}

// Drawn as the badge service draws a badge: shown with its count in the child "title"
// ("..." above 99) and the transition "numAct" repeating, or hidden.
void a_mainSence::setMailNum(const Value& count) {
    // With the badge service present the count is only passed on, and the service draws the widget
    // registered in initWnd. The drawing below is the fallback without the service.
    if (g_gNodeConTrol) {
        g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.mail, count);
        return;
    }
    auto tip = rootLayout ? rootLayout->getChild("tipMail") : nullptr;
    if (!tip) return;
    const double n = count.asNumber(0);
    tip->setVisible(n > 0);
    auto badge = tip->asCom();
    if (!badge || !badge->getChild("title")) return;
    auto act = badge->getTransition("numAct");
    // The transition repeats without end, so it has to be stopped here or it would go on running
    // on the hidden badge.
    if (n <= 0) {
        if (act) act->stop();
        return;
    }
    badge->getChild("title")->setText(n > 99 ? std::string("...") : Value(n).toString());
    if (act) act->play(-1, 0);
}

void a_mainSence::openWnd(const std::vector<Value>&) {
    if (GshenheTyep.isNumber() && GshenheTyep.asNumber() == 2) page("shenhe", 1);
    setVipPanle();
    // The callback is stored outside the hub under the jifen resource id, so it is wrapped in
    // whileAlive and cannot reach a hub that is gone.
    if (g_baseConTrol)
        g_baseConTrol->setBaseCallback(Value(g_resCfgId.jifen), whileAlive([this] { setVipPanle(); }));
    setMainlist();
    showBtn();
    // With false the locks are drawn, but no unlock panel pops up merely because the hub was
    // opened.
    showClockBtnAll(false);
    // Pops up the newcomer pack once per device, and only while its counter is still 0 and the
    // role is at least level 7. At level 6 the local flag stays untouched, so the offer comes at
    // the first opening from level 7 on.
    const Value libao = other(otherDBMsgID.newPlayerLibao);
    if (libao.asNumber(0) <= 0 && roleLevel() >= 7 &&
        pf::settings().getInt("newPlayerLibao", 0) == 0) {
        if (g_WndMgr) g_WndMgr->showWnd("b_xinshuoCzPanle");
        pf::settings().setInt("newPlayerLibao", 1);
    }
    if (auto list = rootLayout ? rootLayout->getChildAs<pf::ui::List>("mainlist") : nullptr)
        list->setScrollItemToViewOnClick(false);
    udate();
    if (auto t = rootLayout ? rootLayout->getTransition("t0") : nullptr) t->play();
    InitOffResPanle();
}

// Shows 0 while the base data object does not exist.
void a_mainSence::setVipPanle() {
    auto text = rootLayout ? rootLayout->getChild("textVip") : nullptr;
    if (!text) return;
    const int64_t level = g_baseMsg ? g_baseMsg->getResOfVipLev().level : 0;
    text->setText(std::to_string(level));
}

void a_mainSence::setMainlist() {
    auto item = listItem();
    if (!item) return;
    for (int i = 1; i <= 15; ++i) {
        // Button names count from 1 and the table from 0: btn8 takes kFeatureWnd[7], which is
        // b_shop.
        const std::string wnd = kFeatureWnd[i - 1];
        g_SetBtnOne(item, "btn" + std::to_string(i), Value(i), bound([this, wnd, i] {
                        // Button 7 (c_yuanshenSence) opens on Windows only; elsewhere the tip
                        // comes without asking the window manager.
                        if (i == 7 && !g_Cfg.isWindows()) {
                            uiTip("该版本未开启", kTipColour);
                            return;
                        }
                        openFeature(wnd);
                    }));
    }
}

void a_mainSence::showClockBtnAll(bool showPanle) {
    auto item = listItem();
    if (item && g_WndMgr) {
        // Only the first twelve of the fifteen feature buttons have a lock item.
        for (int i = 1; i <= 12; ++i) {
            const std::string n = std::to_string(i);
            auto controller = item->getController("show" + n);
            // Page 1 is the starting state and must be set first, because showClockItemBtn
            // receives the same controller and may change it.
            if (controller) controller->setSelectedIndex(1);
            const bool exact =
                g_WndMgr->showClockItemBtn(item->getChild("lockItem" + n), controller, i);
            if (exact && showPanle && g_ComponentShowMainBtn)
                g_ComponentShowMainBtn->openWnd(Value(i));
        }
    }
    // Runs even when the list or the window manager is missing, since the visibility rules depend
    // on neither.
    showBtn();
}

// Applies the visibility rules from the current level, points and account age. It keeps no state
// of its own and can be called again after any of them changes.
void a_mainSence::showBtn() {
    if (!rootLayout) return;
    const double lev = roleLevel();
    const double points = vipPoints();
    const double days = daysSinceCreation();
    const bool android = g_Cfg.isAndroid();
    if (auto b = rootLayout->getChild("btnXs")) b->setVisible(days <= 7);
    // The conditional operator binds more weakly than ||, so the whole "or" chooses the page: 21
    // points are enough, and so is a newcomer pack counter above 0.
    page("c1", points > 20 || other(otherDBMsgID.newPlayerLibao).asNumber(0) > 0 ? 1 : 0);
    page("c3", points > 36 || lev > 8 ? 1 : 0);
    page("c5", lev > 3 ? 1 : 0);
    // Android asks for more: with 10 points at level 5 the page is 0 there and 1 on the other
    // platforms.
    if (android)
        page("c6", points >= 28 ? 1 : 0);
    else
        page("c6", points > 6 || lev > 15 ? 1 : 0);
    // Page 1 needs both a level of 30 or lower and an account created at or after the limit.
    page("c7", lev > 30 || createTime() < kOldAccountLimit ? 0 : 1);
    // From here on pages are only switched to 1. When a condition does not hold, the controller
    // keeps the page it had.
    if (days > 2 && !g_Cfg.isWindows()) page("c8", 1);
    page("c9", 1);
    if (android ? (lev >= 9 || points > 12) : lev > 3) page("c10", 1);
    if (lev >= 20) page("c12", 1);
}

// The shared id tables are fixed at build time and hold every key the hub relies on; this
// checks that the values are the ones the server shares.
void a_mainSence::udate() {
    struct Expect {
        const char* key;
        int64_t got, want;
    };
    const Expect expect[] = {
        {"Achivement_cailiaoBagZD", g_TaskStatisticsType.Achivement_cailiaoBagZD, 1113},
        {"Achivement_zskOpenReward", g_TaskStatisticsType.Achivement_zskOpenReward, 1114},
        {"Daily_doShimenNum", g_TaskStatisticsType.Daily_doShimenNum, 27},
        {"Daily_doShimenADs", g_TaskStatisticsType.Daily_doShimenADs, 28},
        {"Daily_doShimenRwGet", g_TaskStatisticsType.Daily_doShimenRwGet, 504},
        {"Daily_LYHeroHfNumFree", g_TaskStatisticsType.Daily_LYHeroHfNumFree, 32},
        {"Daily_JJCShenjianJfen", g_TaskStatisticsType.Daily_JJCShenjianJfen, 35},
        {"Daily_DJzADSNums", g_TaskStatisticsType.Daily_DJzADSNums, 19},
        {"djz", g_tbAdsReward.djz, 4},
        {"petDanReloadNumTs", otherDBMsgID.petDanReloadNumTs, 67},
        {"shimenExp", otherDBMsgID.shimenExp, 68},
        {"yuekaNum68", otherDBMsgID.yuekaNum68, 75},
        {"yuekaGetTimes68", otherDBMsgID.yuekaGetTimes68, 76},
        {"yuekaBuyTime68", otherDBMsgID.yuekaBuyTime68, 77},
        {"danUser", otherDBMsgID.danUser, 80}};
    // A mismatch is only logged, with the key and the value held here; the hub goes on opening.
    for (const auto& e : expect)
        if (e.got != e.want)
            ccErrolog("shared id differs from the server's:", std::string(e.key), e.got);
}

// ---------------------------------------------------------------------------------------
// Offline idle reward

void a_mainSence::InitOffResPanle() {
    // An unknown offline time counts as 0 and shows no panel; exactly 3600 seconds is already
    // enough.
    const double off = ports::g_fubenFZMsg.getOffTime().value_or(0);
    if (off < kOffRewardMinSeconds) return;
    // Hero data and DPS are prepared before the panel is shown, because setGuajiPanle reads the
    // result through getTbDPS.
    ports::g_batContorlGJ.initHeroMsg();
    ports::g_fubenFZMsg.mathDPS();
    showOffResPanle();
}

void a_mainSence::showOffResPanle() {
    auto root = g_GameDataMgr.rootObj;
    if (!root) return;
    // Later calls reuse the panel with its buttons. If creation fails the member stays null, and
    // the next call tries again.
    if (!offResPanle) {
        offResPanle = com(pf::ui::UIRoot::createObject("a_mainSence", "ComponentGjOff"));
        if (!offResPanle) return;
        offResPanle->setName("ComponentGjOff");
        offResPanle->setPosition(40, 221);
        // The buttons belong to the panel, so a shared pointer in their callbacks would make the
        // panel keep itself alive.
        std::weak_ptr<Component> weak = offResPanle;
        g_SetBtnOne(offResPanle, "btnCLose", Value(1), [weak](const WidgetPtr&, const Value&) {
            if (auto p = weak.lock()) p->setVisible(false);
        });
        // The panel closes at once, without waiting for the server's answer to the claim.
        g_SetBtnOne(offResPanle, "btnGet", Value(1), [weak](const WidgetPtr&, const Value&) {
            if (g_svSendMsgControl) g_svSendMsgControl->request_fangzhiInfo(Value(3));
            if (auto p = weak.lock()) p->setVisible(false);
        });
    }
    root->addChild(offResPanle);
    offResPanle->setVisible(true);
    // The panel is kept between showings, so its numbers have to be redrawn each time.
    setGuajiPanle();
}

void a_mainSence::setGuajiPanle() {
    if (!offResPanle) return;
    const double maxTime = ports::g_fubenFZMsg.getMAxOffTime().value_or(0);
    double off = ports::g_fubenFZMsg.getOffTime().value_or(0);
    // Time, bar and kill count all use the capped value: 50000 seconds against a maximum of 43200
    // count as 43200. A maximum of 0 or an unknown one means no cap.
    if (maxTime > 0) off = std::min(off, maxTime);
    auto set = [this](const char* name, const std::string& text) {
        if (auto w = offResPanle->getChild(name)) w->setText(text);
    };
    set("textTime", "已挂机：" + getStrTimeByS(off, 3));
    if (auto bar = offResPanle->getChildAs<pf::ui::ProgressBar>("barTime")) {
        bar->setMax(maxTime);
        bar->setValue(off);
    }
    const Value placement = ports::g_fubenFZMsg.getfubenFzTbMsg().value_or(Value());
    const Value mapType = placement.isTable() ? placement.get("mapType") : Value();
    // A missing placement or a mapType outside 1 to 3 leaves the mode name empty instead of
    // reading past kDifficulty.
    const int64_t kind = mapType.isNumber() ? mapType.asInt() : 0;
    set("textType", std::string("当前模式：") + (kind >= 1 && kind <= 3 ? kDifficulty[kind] : ""));
    set("textKillNum", "已击杀怪物：" + ports::g_fubenFZMsg.getMaxNumber(off).value_or(Value()).toString());
    const Value dps = ports::g_fubenFZMsg.getTbDPS().value_or(Value());
    // The figure shown is the entry under key 2; without a table or without that entry the text
    // says 0.
    const Value total = dps.isTable() ? dps.get(2) : Value(0);
    set("textDPS", "DPS：" + (total.isNil() ? std::string("0") : total.toString()) + "怪/每分钟");
    const Value drops = ports::g_fubenFZMsg.mathDropNum().value_or(Value());
    // Slot number and drop key are the same, 0 to 8. A missing amount is written as 0, so no value
    // from an earlier showing stays behind.
    for (int i = 0; i <= 8; ++i) {
        auto w = offResPanle->getChild("textDrop" + std::to_string(i));
        if (!w) continue;
        const Value amount = drops.isTable() ? drops.get(i) : Value();
        w->setVar("value", Value(amount.isNil() ? std::string("0") : amount.toString()));
        w->flushVars();
    }
}

// ---------------------------------------------------------------------------------------
// Voucher-ad offer

std::string a_mainSence::djzDialogText(int64_t count) {
    // k is the coming video's place in a run of five. With 4 watched, (4 + 1) % 5 is 0 and this
    // video brings the voucher. Otherwise 6 - k counts the videos still needed including this one:
    // 5 with none watched, 2 with three watched.
    const int64_t k = (count + 1) % 5;
    if (k == 0) return "播放广告获得7元宝(本次可获得代金券)。此处无法使用如意玉宝跳过";
    return "播放广告获得7元宝(还有" + std::to_string(6 - k) +
           "次可获得一张代金券)。此处广告无法使用如意玉宝";
}

void a_mainSence::showDJZPanle() {
    const Value djz(g_tbAdsReward.djz);
    const int64_t count =
        svCount(ports::g_taskConTrol.getTaskFinishNum(g_TaskStatisticsType.Daily_DJzADSNums).value_or(0),
                "task count")
            .value_or(0);
    // With 19 watched one more is allowed; at 20 the offer ends here.
    if (count >= kVoucherAdsPerDay) {
        uiTip("每天只能播放20次", kTipColour);
        return;
    }
    const Value bought = other(otherDBMsgID.yuekaBuyTime68);
    // Days are worked out only from a numeric purchase time. No value, or 0 and less, leads to the
    // dialog below.
    const auto days = bought.isNumber() ? g_getOffDaytime2(bought.asNumber()) : std::nullopt;
    if (days && *days > 0) {
        if (g_Cfg.isAndroid()) {
            if (g_svSendMsgControl) {
                // This branch plays no video itself: it sends request 4 and then 6, and getADSFunc
                // runs only from the answer to the second.
                g_svSendMsgControl->request_videoAD(Value(1), Value(4));
                g_svSendMsgControl->request_videoAD(
                    Value(1), Value(6), djz, [djz](const std::vector<Value>&) { getADSFunc(djz); });
            }
        } else {
            // The video still plays here; only the confirmation dialog is left out.
            g_API_playAds(djz, Value(), true);
        }
        return;
    }
    if (!g_quedingItem) return;
    tbQDMsg msg;
    msg.dec = djzDialogText(count);
    msg.text1 = "播放";
    msg.text2 = "取消";
    // Nothing is played until the player confirms.
    msg.qdFunc = [djz] { g_API_playAds(djz, Value(), true); };
    msg.qxFunc = [] {};
    g_quedingItem->openWnd(msg);
}

// ---------------------------------------------------------------------------------------
// Activity of the day and the weekly list

void a_mainSence::setHDPanle() {
    auto text = rootLayout ? rootLayout->getChild("textHuoDong") : nullptr;
    if (!text) return;
    // Without a row for the day the label keeps its heading and the name stays empty.
    const Value row = getCfgMsg(Value("weekHDong_D"), Value(getWeekNum2()));
    text->setText("今日活动：" + (row.isTable() ? row.get("name").toString() : std::string()));
}

void a_mainSence::initHDDecPanle() {
    auto list = hdDecPanle ? com(hdDecPanle->getChild("hdList")) : nullptr;
    if (!list) return;
    for (int i = 1; i <= 7; ++i) {
        auto item = com(list->getChild("item" + std::to_string(i)));
        if (!item) continue;
        const Value row = getCfgMsg(Value("weekHDong_D"), Value(i));
        // A day without a row keeps the text its item has in the layout.
        if (!row.isTable()) continue;
        item->setText(row.get("name1").toString() + "  " + row.get("name").toString());
        if (auto dec = item->getChild("textDec")) dec->setText(row.get("dec").toString());
    }
}

void a_mainSence::showHDDecPanle() {
    auto root = g_GameDataMgr.rootObj;
    if (!root) return;
    if (!hdDecPanle) {
        hdDecPanle = com(pf::ui::UIRoot::createObject("a_mainSence", "ComponentHuoDongDec"));
        if (!hdDecPanle) return;
        hdDecPanle->setName("ComponentHuoDongDec");
        std::weak_ptr<Component> weak = hdDecPanle;
        g_SetBtnOne(hdDecPanle, "btnClosd", Value(1), [weak](const WidgetPtr&, const Value&) {
            if (auto p = weak.lock()) p->setVisible(false);
        });
        // Filled once at creation, because the rows come from the configuration; the offline
        // panel, in contrast, is refilled at each showing.
        initHDDecPanle();
    }
    root->addChild(hdDecPanle);
    hdDecPanle->setVisible(true);
}

void registerMainHub() { registerFeature("mainHub").screen<a_mainSence>("app.views.a_mainSence"); }

PF_REGISTER_MODULE("app.views.a_mainSence", [] { registerMainHub(); });
