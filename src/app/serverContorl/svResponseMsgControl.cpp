// The response controller: registration, change records, goods-count widgets and the
// common, initial-data, account and mail handlers.
#include "app/serverContorl/svResponseMsgControl.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/g_global.h"
#include "app/common/panleMgr.h"
#include "app/common/svNumber.h"
#include "app/control/baseConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/countMsg.h"
#include "app/gData/tbMsg/headMsg.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/gData/tbMsg/newGuideMsg.h"
#include "app/msg/WebSocket.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/ui/Widget.h"
#include "public/define/define.h"

// Null until the module registration at the end of the file has run.
std::unique_ptr<svResponseMsgControl> g_svResponseMsgControl;
Value curGVersion;
std::string gCurszerror;
int NOTGIDCard = 0;

namespace {
// Window key for widgets registered without a window id; refreshGoodsItems updates these without
// asking whether a window is open.
const std::string kAnyWindow = "0";

// Built on first use, so a feature can register before the controller exists. The map does not
// belong to the controller: a newly built one finds the same handlers again, until
// clearFeatureResponses empties it.
std::map<std::string, ResponseHandler>& featureResponses() {
    static std::map<std::string, ResponseHandler> handlers;
    return handlers;
}

bool present(const Value& v) { return !v.isNil(); }
// A value that is not a number matches nothing, so an absent field fails the test instead of
// counting as 0.
bool is(const Value& v, double n) { return v.isNumber() && v.asNumber() == n; }
// Turns nil into an empty string, so an absent text field does not show up as the word for nil in
// a tip.
std::string text(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

// A quality without an entry in the table gets colour 2.
int qualityColour(int quality) { return G_tb_TextColor.get(quality).value_or(2); }

// Calls fn for every record of a list field (absent counts as empty).
void eachRecord(const Value& list, const std::function<void(const Value&)>& fn) {
    if (!list.isTable()) return;
    for (const auto& entry : list.tbl()->entries()) fn(entry.second);
}
}  // namespace

namespace {
// The connection holds a dispatcher per feature answer that looks the handler up when the
// answer arrives, so a handler registered after the controller was built counts at once.
void registerFeatureDispatch(const std::string& name) {
    registerWsSocketMsg(name, [name](const Value& r) {
        auto it = featureResponses().find(name);
        // A name can be present with an empty std::function; calling that would throw, so it is
        // treated like a missing handler, as hasFeatureResponse does.
        if (it == featureResponses().end() || !it->second) {
            cclog("response without handler yet, dropped:", name);
            return;
        }
        ResponseHandler handler = it->second;  // the handler may register again while it runs
        handler(r);
    });
}
}  // namespace

void registerFeatureResponse(const std::string& name, ResponseHandler handler) {
    // Must be read before the assignment below, since operator[] inserts the name and would make
    // each one look known. With a connection up, the first registration of an unlisted name adds a
    // dispatcher; a second one just swaps the handler, which the existing dispatcher looks up.
    // Without a connection nothing is bound here, and the controller's constructor picks the name
    // up later.
    const bool known = featureResponses().count(name) != 0;
    featureResponses()[name] = std::move(handler);
    const auto& listed = svResponseMsgControl::featureNames();
    // An answer outside the list reaches the connection only through its own dispatcher.
    if (!known && WebSocket && std::find(listed.begin(), listed.end(), name) == listed.end())
        registerFeatureDispatch(name);
}

void clearFeatureResponses() { featureResponses().clear(); }

// True means a callable handler, not just an entry in the map.
bool hasFeatureResponse(const std::string& name) {
    auto it = featureResponses().find(name);
    return it != featureResponses().end() && it->second;
}

// The order matters: the constructor pairs entry i here with entry i of its own method list. A
// name added, removed or moved here needs the same change there, or answers reach the wrong
// method.
const std::vector<std::string>& svResponseMsgControl::commonNames() {
    static const std::vector<std::string> names{
        "response_error",         "response_time",      "nty_kickoff",
        "response_getInitMsg",    "response_setName",   "response_msgString",
        "response_taskInfo",      "response_videoAD",   "response_dropResMsg",
        "response_cmdMsg",        "response_newGuide",  "response_taskReward",
        "response_mial",          "response_getResMsg", "response_headShop",
        "response_getApiCallBack"};
    return names;
}

// These names get a dispatcher even while no feature has registered for them, so the list decides
// what is bound on the connection, not what is handled. No method list runs parallel to it, so its
// order carries no pairing.
const std::vector<std::string>& svResponseMsgControl::featureNames() {
    static const std::vector<std::string> names{
        "response_getHeroMsg",  "response_getBagMsg",       "response_getEquMsg",
        "response_getGoodsMsg", "response_getRoleSkillMsg", "response_geTujianMsg",
        "response_geBatMsg",    "response_geDaliyMsg",      "response_getChengjiuMsg",
        "response_getShopMsg",  "response_getqianDaoMsg",   "response_getBaozangMsg",
        "response_rankInfo",    "response_geFubenMsg",      "response_geLiandanMsg",
        "response_tanxianMsg",  "response_getTianfuMsg",    "response_fubenPk",
        "response_daoyuMsg",    "response_petMsg",          "response_smInfo",
        "response_farmInfo",    "response_shilianInfo",     "response_shenqiInfo",
        "response_jjcInfo",     "response_fangzhiInfo"};
    return names;
}

// Binds three groups in turn: the common methods, the listed feature names, and feature names
// outside the list that were registered before this object was built. Names registered afterwards
// are handled by registerFeatureResponse.
svResponseMsgControl::svResponseMsgControl() {
    using Self = svResponseMsgControl;
    // Runs parallel to commonNames(): index 2, for example, joins "nty_kickoff" to its method. The
    // loop below takes its length from this list and indexes the names with it, so the names must
    // not be fewer.
    const std::vector<void (Self::*)(const Value&)> common{
        &Self::response_error,         &Self::response_time,      &Self::nty_kickoff,
        &Self::response_getInitMsg,    &Self::response_setName,   &Self::response_msgString,
        &Self::response_taskInfo,      &Self::response_videoAD,   &Self::response_dropResMsg,
        &Self::response_cmdMsg,        &Self::response_newGuide,  &Self::response_taskReward,
        &Self::response_mial,          &Self::response_getResMsg, &Self::response_headShop,
        &Self::response_getApiCallBack};
    for (size_t i = 0; i < common.size(); ++i) {
        // Copied so that the lambda holds the method pointer itself; the list is local and gone by
        // the time an answer arrives.
        auto method = common[i];
        registerWsSocketMsg(commonNames()[i],
                            life_.bind([this, method](const Value& r) { (this->*method)(r); }));
    }
    for (const auto& name : featureNames()) registerFeatureDispatch(name);
    // Listed names are skipped because the loop above has already bound them.
    for (const auto& [name, handler] : featureResponses())
        if (std::find(featureNames().begin(), featureNames().end(), name) == featureNames().end())
            registerFeatureDispatch(name);
}

// ---- goods-count widgets ----

void svResponseMsgControl::setGoodsItemCallback(const Value& goodsId, const Value& wndId,
                                                const Value& tag,
                                                const std::shared_ptr<pf::ui::Widget>& widget) {
    // Without a goods id or a widget nothing is registered. Otherwise a nil window becomes "0" and
    // a nil tag "1", so goods 5 with neither lands at GoodsItem[5]["0"]["1"]. Registering the same
    // three keys again replaces the earlier widget. The map holds weak pointers, so the caller or
    // the widget tree has to keep the widget alive.
    if (goodsId.isNil() || !widget) return;
    const std::string wnd = wndId.isNil() ? kAnyWindow : wndId.toString();
    GoodsItem[goodsId.asInt()][wnd][tag.isNil() ? std::string("1") : tag.toString()] = widget;
    widget->setText(g_bagMsg ? g_bagMsg->getGoodsTbMsg(goodsId).toString() : std::string("0"));
}

// Called by setGoodsInfo with the count from the change record, not one read back from the bag; a
// nil number shows as "0".
void svResponseMsgControl::refreshGoodsItems(const Value& goodsId, const Value& number) {
    auto it = GoodsItem.find(goodsId.asInt());
    if (it == GoodsItem.end()) return;
    const std::string shown = number.isNil() ? std::string("0") : number.toString();
    for (const auto& [wnd, byTag] : it->second) {
        // Widgets of a closed window keep their old text. A reopened window gets the current count
        // by registering its widgets again, because setGoodsItemCallback sets the text at once.
        if (wnd != kAnyWindow && !uiIsWndOpen(wnd)) continue;
        for (const auto& [tag, weak] : byTag)
            if (auto widget = weak.lock()) widget->setText(shown);
    }
}

// ---- change records ----

void svResponseMsgControl::setResInfo(const Value& r, bool silent) {
    // number is the new total and addNumber the change that led to it. The total is written as it
    // stands and nothing is added up here, so applying a record twice leaves the total right but
    // repeats the tip and the coin count.
    const Value id = r.get("id");
    if (id.isNil()) {
        cclog("resinfo without id, skipped");
        return;
    }
    const Value number = r.get("number");
    if (g_baseConTrol) g_baseConTrol->setBaseMsg(id, number.isNil() ? Value(0) : number);
    const Value add = r.get("addNumber");
    // The total is already stored at this point. Silent records, changes of zero or less, and the
    // jifen resource end here, without a tip and without the coin counter below.
    if (silent || add.asNumber(0) <= 0 || id.asInt() == g_resCfgId.jifen) return;
    const auto [name, quality] = uiItemNameQuality(id.asNumber());
    uiTip("获得" + add.toString() + name, qualityColour(quality));
    // Counts gains alone, since losses returned above: a record with addNumber 50 adds 50, one
    // with -50 adds nothing.
    if (id.asInt() == g_resCfgId.coin && g_countMsg)
        g_countMsg->addTbCount(TBCountKEY.CoinNum, add);
}

// Same pattern as setResInfo, but the whole record goes to the bag and the count widgets are
// refreshed at the end.
void svResponseMsgControl::setGoodsInfo(const Value& r, bool silent) {
    const Value id = r.get("id");
    if (id.isNil()) {
        cclog("goodsinfo without id, skipped");
        return;
    }
    if (g_bagMsg) {
        // The type derived from the id picks the store: pet skills are kept apart from ordinary
        // goods.
        if (g_getTypeByCfgID(id.asNumber()) == g_cfgType.petSkill)
            g_bagMsg->setPetSkillMsg(r);
        else
            g_bagMsg->setGoodsTbMsg(r);
    }
    const Value add = r.get("addNumber");
    if (!silent && add.asNumber(0) > 0) {
        const auto [name, quality] = uiItemNameQuality(id.asNumber());
        uiTip(name + "x" + add.toString(), qualityColour(quality));
        uiPlayEffect(33);
    }
    // Outside the gain check on purpose of content: spending and silent records change the count
    // too, so the widgets must follow them.
    refreshGoodsItems(id, r.get("number"));
}

// Gems go to their own bag store and have no count widgets, so unlike setGoodsInfo there is no
// refresh at the end.
void svResponseMsgControl::setRuneInfo(const Value& r, bool silent) {
    const Value id = r.get("id");
    if (id.isNil()) {
        cclog("gem record without id, skipped");
        return;
    }
    if (g_bagMsg) g_bagMsg->setRuneTbMsg(r);
    const Value add = r.get("addNumber");
    if (!silent && add.asNumber(0) > 0) {
        const auto [name, quality] = uiItemNameQuality(id.asNumber());
        uiTip("符文：" + name + "x" + add.toString(), qualityColour(quality));
        uiPlayEffect(33);
    }
}

void svResponseMsgControl::response_dropResMsg(const Value& r) {
    // Presence is what counts, not the value: noTishi sent as 0 silences the records as well.
    const bool silent = present(r.get("noTishi")) || present(r.get("noTis"));
    eachRecord(r.get("tbResValue"), [&](const Value& rec) { setResInfo(rec, silent); });
}

void svResponseMsgControl::response_getResMsg(const Value& r) {
    // Kinds other than 0 are ignored. The records are applied aloud, so each gain in the list
    // shows its own tip.
    if (!is(r.get("nType"), 0)) return;
    eachRecord(r.get("tbResInfo"), [&](const Value& rec) { setResInfo(rec, false); });
}

// ---- errors, server time, kick-off ----

void BackToRelogin() {
    cclog("---BackToRelogin--");
    // Cleared before the connection closes, so a kick-off handled from here on just shows its text
    // in nty_kickoff instead of starting a second return.
    g_GameDataMgr.loginSucc = false;
    if (WebSocket) WebSocket->Close();
    uiOpenLoadingScreen();
}

void showDailog(const std::string& text, std::function<void()> onConfirm) {
    uiConfirmDialog(text, std::move(onConfirm));
}

// The kinds are tested in order and the first match ends the handler. What is left tries the text
// table by number, and last the plain status check.
void svResponseMsgControl::response_error(const Value& r) {
    const Value kind = r.get("errorTiShi");
    const std::string szerror = text(r.get("szerror"));
    const auto& k = g_errorKind;
    if (is(kind, k.relogin)) {
        // With the loading screen already up, a further relogin error does nothing, so a burst of
        // them leads to one return.
        if (!uiIsLoadingScreenShown()) BackToRelogin();
        return;
    }
    if (is(kind, k.tip)) {
        uiTip(szerror);
        if (text(r.get("errorTiShiNumber")) == std::to_string(g_errorNumber.levelUp))
            ports::MainScene.showClockBtnAll(true);
        return;
    }
    if (is(kind, k.notice)) {
        uiNotice(szerror);
        return;
    }
    if (is(kind, k.serverFault)) {
        // Logged only while the flag is on; the player sees nothing. The flag goes back to
        // what it was, so a debug build keeps its logging.
        const Value debug = g_Cfg.Debug;
        g_Cfg.Debug = true;
        // Compares with the last uploaded text alone, so a repeated fault is uploaded once in a
        // row: A, A, B, A gives three uploads.
        if (szerror != gCurszerror) {
            cclog(szerror);
            g_suploadlog1();
            gCurszerror = szerror;
        }
        g_Cfg.Debug = debug;
        return;
    }
    // On other platforms this kind goes on to the text table below like any number.
    if (is(kind, k.quietOnWindows) && g_Cfg.isWindows()) return;
    if (kind.isNumber()) {
        // A number without a text does not return; it falls through to the status check.
        if (const auto serverText = g_serverText.get(kind.asInt())) {
            uiTip(*serverText, 1);
            return;
        }
    }
    // Last resort for an absent or unlisted kind: the server's own text is shown for status -1,
    // and other answers pass without a word.
    if (is(r.get("status"), -1)) uiTip(szerror, 1);
}

// Created on first use, so listeners can connect before the controller is built, and it stays when
// the controller is replaced.
Signal<void(const Value& record)>& timeAnswers() {
    static Signal<void(const Value& record)> listeners;
    return listeners;
}

void svResponseMsgControl::response_time(const Value& r) {
    // Applied before the listeners are told, so they see the clock and version this answer
    // brought. They are called for any status, including those applyTime ignores.
    applyTime(r);
    timeAnswers()(r);
}

namespace {
// The server clock takes a time whose calendar fields exist; any other keeps the clock.
void setServerClock(const Value& nValue) {
    // svNumber serves as a check here; the clock is set from the original number.
    if (svNumber(nValue, SvKind::Time, "nValue")) g_setCursvTime(nValue.asNumber());
}
}  // namespace

void svResponseMsgControl::applyTime(const Value& r) {
    const Value status = r.get("status");
    if (is(status, 1)) {
        // Returns before the version, the clock and the time tag are touched; the player must
        // confirm the dialog, which leads back to the loading screen.
        if (is(r.get("playerStatus"), -1)) {
            showDailog(text(r.get("szerror")), [] { BackToRelogin(); });
            return;
        }
        if (present(r.get("gVersion"))) curGVersion = r.get("gVersion");
        if (present(r.get("nValue"))) setServerClock(r.get("nValue"));
        // Comes after the clock is set, so the schedule starts from the new time.
        if (g_baseConTrol) g_baseConTrol->scheduGameTime();
        openResponseTagFunc(svTag::time, {r.get("playerStatus")});
        return;
    }
    // Status -1 corrects the clock and nothing else: no version, no schedule, no tag.
    if (is(status, -1)) {
        if (present(r.get("nValue"))) setServerClock(r.get("nValue"));
        return;
    }
    if (is(status, -30)) showDailog("有新版本，请重启游戏", [] { BackToRelogin(); });
}

void svResponseMsgControl::nty_kickoff(const Value& r) {
    const Value type = r.get("errortype");
    // Type 999, or any type before login has succeeded, just shows the server's text. Type 1 shows
    // a fixed text and stays too; the remaining types go back to the loading screen.
    if (is(type, 999) || !g_GameDataMgr.loginSucc) {
        uiTip(text(r.get("desc")));
        return;
    }
    if (is(type, 1)) {
        uiTip("账号在其他地方登录");
        return;
    }
    BackToRelogin();
}

// ---- initial data, account, tutorial, tasks, GM, videos ----

void svResponseMsgControl::response_getInitMsg(const Value& r) {
    const Value status = r.get("status");
    if (is(status, 1)) {
        if (present(r.get("nTime"))) g_setCursvTime(r.get("nTime").asNumber());
        // Silent because these are opening totals: records with an addNumber would otherwise show
        // tips and raise the coin counter.
        eachRecord(r.get("tbResValue"), [&](const Value& rec) { setResInfo(rec, true); });
        if (g_baseMsg) {
            if (present(r.get("tbInteger"))) g_baseMsg->setTbInteger(r.get("tbInteger"));
            if (present(r.get("thOtherMsg"))) g_baseMsg->setOther(r.get("thOtherMsg"));
            if (present(r.get("thOtherStrMsg"))) g_baseMsg->setOtherStr(r.get("thOtherStrMsg"));
        }
        // Runs last, so the waiting callback finds the resources and base data already stored.
        // Statuses 10 and 11 do not run the tag.
        openResponseTagFunc(svTag::getInitMsg);
    } else if (is(status, 11)) {
        NOTGIDCard = 1;
    } else if (is(status, 10)) {
        ports::g_playerMsg.saveGetUserIDMsg1(r);
    }
}

void svResponseMsgControl::response_setName(const Value& r) {
    // nType 0 means the name was taken: the stored nickname, the settings screen and the head
    // panel follow it. For other values the name stays and the tag callback below decides from the
    // answer.
    if (is(r.get("nType"), 0)) {
        const std::string name = text(r.get("name"));
        g_GameDataMgr.nickname = Value(name);
        uiTip("名字修改成功\n" + name, 2);
        ports::b_setSence.setTextName();
        if (g_WndMgr && g_WndMgr->headPanle)
            if (auto label = g_WndMgr->headPanle->getChild("textName")) label->setText(name);
    }
    // The answer goes with the tag: the real-name step keeps its data only when it was taken.
    openResponseTagFunc(svTag::setName, {r});
}

void svResponseMsgControl::response_newGuide(const Value& r) {
    if (!is(r.get("status"), 1)) return;
    const Value info = r.get("newGuideInfo");
    if (g_newGuideMsg) {
        // nType 1 patches the status of the steps listed, leaving the others alone; any other
        // nType hands the table over as a whole. Either way an info that is not a table changes
        // nothing, yet the tag still runs.
        if (is(r.get("nType"), 1)) {
            if (info.isTable())
                for (const auto& [key, entry] : info.tbl()->entries())
                    g_newGuideMsg->setTbGuideOfstatus(key, entry.get("status"));
        } else if (info.isTable()) {
            g_newGuideMsg->setTbGuide(info);
        }
    }
    openResponseTagFunc(svTag::newGuide);
}

void svResponseMsgControl::response_taskInfo(const Value& r) {
    ports::g_taskConTrol.taskInfo(r);
}

void svResponseMsgControl::response_taskReward(const Value& r) {
    // Just -1 is dealt with here as a refusal; any other status, including an absent one, is left
    // to the task control.
    if (is(r.get("status"), -1)) {
        uiTip(text(r.get("szerror")));
        return;
    }
    ports::g_taskConTrol.taskReward(r);
}

void svResponseMsgControl::response_msgString(const Value& r) {
    const Value status = r.get("status");
    // Without a number there is no case to choose, and converting the value anyway could hit one
    // by accident.
    if (!status.isNumber()) return;
    const Value value = r.get("value");
    const auto& st = g_msgStringStatus;
    switch (status.asInt()) {
        case st.otherValue: {
            const Value other = r.get("otherInfo");
            if (other.isTable()) {
                if (g_baseMsg) g_baseMsg->setOtherValue(other.get("id"), other.get("value"));
                // The new-player pack panel, when shown, follows its bought flag.
                if (other.get("id").asInt(-1) == otherDBMsgID.xinshouLib && g_panleMgr)
                    if (auto pack = g_panleMgr->getPannelwd("ComponentCzhixinshou")) pack->refresh(0, other.get("value"));
            } else if (present(value) && g_baseMsg) {
                // A bare value names the other value to remove.
                g_baseMsg->setOtherValue(value, Value());
            }
            break;
        }
        case st.integerList: {
            const Value list = r.get("tbInteger");
            // The id inside the list wins; the one on the answer itself is the fallback.
            const Value id = present(list.get("id")) ? list.get("id") : r.get("id");
            if (list.isTable() && g_baseMsg) g_baseMsg->setTbIntegerByID(id, list);
            break;
        }
        case st.otherText: {
            const Value str = r.get("otherStrInfo");
            if (str.isTable() && g_baseMsg)
                g_baseMsg->setOtherStrByID(str.get("id"), str.get("value"));
            break;
        }
        case st.zskItemAndPanle:
            ports::b_zskPanle.setItemOne(value);
            ports::b_zskPanle.setZskPanle();
            break;
        case st.zskItem:
            ports::b_zskPanle.setItemOne(value);
            break;
        case st.zskPanle:
            ports::b_zskPanle.setZskPanle();
            break;
        case st.vipItem:
            ports::b_vipPanle.setVipLisItem(Value(), value);
            uiTip("领取成功");
            break;
        case st.daojuDec:
            ports::g_gNodeConTrol.setDaojuDecPanle();
            break;
        // A purchase redraws both buttons, while the claim below redraws the first alone.
        case st.yuekaBought:
        case st.yuekaBought68:
            ports::b_yuekaPanle.setBtn();
            ports::b_yuekaPanle.setBtn68();
            break;
        case st.yuekaClaimed:
            ports::b_yuekaPanle.setBtn();
            break;
        case st.frestHBItem:
            // The panel draws its own selected entry (seleIndex) again and plays its effect.
            ports::b_frestHBPanle.setListItem();
            ports::b_frestHBPanle.showAnima();
            break;
        case st.frestCzItem:
            // The panel draws its own selected entry (touchType) again.
            ports::b_frestCzPanle.setListItem();
            break;
        default:
            break;
    }
}

void svResponseMsgControl::response_cmdMsg(const Value& r) {
    const std::string cmd = text(r.get("cmd"));
    if (cmd == "7DayLogin") {
        // Day 7 has a draw method of its own; other days are passed on as the number of the item
        // to draw.
        if (is(r.get("value1"), 7))
            ports::b_7DatePanle.setGoodsItem7();
        else
            ports::b_7DatePanle.setGoodsItem(r.get("value1"));
    } else if (cmd == "newPlayer") {
        ports::g_GMcPanle2.setDltbInfo(r.get("dltbInfo"));
        ports::g_GMcPanle2.setCztbInfo(r.get("cztbInfo"));
        // The data is stored in any case, but the lists need the panel's root layout; a panel that
        // is not built, or gives no answer, is not drawn.
        if (ports::g_GMcPanle2.hasRootLayout().value_or(false)) {
            ports::g_GMcPanle2.initDLList();
            ports::g_GMcPanle2.initCzList();
            ports::g_GMcPanle2.touch(0);
        }
    }
    // Reached for unknown commands too; the callback gets value2, which is nil when the answer has
    // none.
    openResponseTagFunc(svTag::cmdMsg, {r.get("value2")});
}

void svResponseMsgControl::response_videoAD(const Value&) { openResponseTagFunc(svTag::videoAD); }

// ---- mail, avatars, voucher offers ----

void svResponseMsgControl::response_mial(const Value& r) {
    // The request this answer belongs to: a claim's id, or nil for a fetch or a check.
    const Value claim = g_mailMsg ? g_mailMsg->takeAnswered() : Value();
    // Tells the refusal branch whether the loop has just stored the server's record of the claimed
    // mail. If so, reverting would overwrite newer data, so the claim is merely ended.
    bool carriesClaimed = false;
    if (g_mailMsg)
        eachRecord(r.get("tbMailInfo"), [&](const Value& m) {
            if (!claim.isNil() && m.get("id") == claim) carriesClaimed = true;
            g_mailMsg->setTbMailMsg(m);
        });
    const Value status = r.get("status");
    // An absent status counts as 0 and so as a refusal. The mail records above have been stored by
    // then either way.
    if (status.asNumber(0) <= 0) {
        // A refused claim: that mail shows its own state again (unless the answer brought
        // the server's record of it) and the claim's tip is not left for a later answer,
        // unless a later mail request stored its own. A refused fetch or check leaves every
        // claim as it is.
        if (g_mailMsg && !claim.isNil() && g_mailMsg->claimPending(claim)) {
            if (carriesClaimed)
                g_mailMsg->endClaim(claim);
            else
                g_mailMsg->revertClaim(claim);
            ports::b_mail.setMailOne(claim);
            if (g_mailMsg->inFlight() == 0) setResponseTagFunc(svTag::mail, {});
        }
        uiTip(text(r.get("szerror")));
        return;
    }
    // The server accepted the claim, so it is no longer pending and cannot be reverted by a later
    // refusal.
    if (g_mailMsg && !claim.isNil()) g_mailMsg->endClaim(claim);
    const Value count = r.get("count");
    // count has two meanings. With status 2 and count 7, setTbMailMsgOfStatus gets 7 and the state
    // 1; with status 1 and count 7, seven is the number of unread mails for the store and the
    // badge.
    if (is(status, 2)) {
        if (present(count)) {
            if (g_mailMsg) g_mailMsg->setTbMailMsgOfStatus(count, 1);
            uiPlayEffect(57);
        }
    } else {
        if (count.asNumber(0) > 0) {
            uiTip("有未读邮件");
            if (g_mailMsg) g_mailMsg->setMailNum(count);
            ports::g_gNodeConTrol.showNewNumberNode("mail", count);
            uiPlayEffect(33);
        }
        // Also reached with a count of 0, since the mail records may have changed without anything
        // unread.
        ports::b_mail.reloadWnd();
    }
    openResponseTagFunc(svTag::mail);
}

void svResponseMsgControl::response_headShop(const Value& r) {
    // A refused answer, or one without an avatar store, skips all of this but still runs the tag
    // at the end, so a callback cannot take its call as proof of success.
    if (r.get("status").asNumber(0) > 0 && g_headMsg) {
        const Value list = r.get("headInfo");
        const Value nType = r.get("nType");
        auto rowName = [](const Value& rec) {
            return text(getCfgMsg("headKuang_D", rec.get("id")).get("name"));
        };
        // A missing nType becomes -1 and lands in the default case.
        switch (nType.isNumber() ? nType.asInt() : -1) {
            case 1:
                g_headMsg->setAllheadMsg(list);
                ports::b_headSence.reloadWnd();
                break;
            case 2:
            case 4:
            case 5: {
                // One tip per record but one sound for the whole list. Code 2 reports an avatar
                // gained, 4 a fragment of one, 5 one that has expired; the record is stored the
                // same way in all three.
                eachRecord(list, [&](const Value& rec) {
                    g_headMsg->setheadMsg(rec);
                    const std::string name = rowName(rec);
                    if (is(nType, 2))
                        uiTip("获得" + name);
                    else if (is(nType, 4))
                        uiTip("获得" + name + "碎片");
                    else
                        uiTip("你的头像【" + name + "】已过期");
                });
                uiPlayEffect(33);
                break;
            }
            // Changes no avatar record: it redraws the icon and the roles after the server has
            // confirmed the switch.
            case 3:
                uiTip("更换完成");
                if (g_WndMgr) g_WndMgr->setHeadItemIcon();
                uiPlayEffect(57);
                ports::g_heroMsg.reloadRoleAll();
                break;
            default:
                break;
        }
    }
    openResponseTagFunc(svTag::headShop);
}

void svResponseMsgControl::response_getApiCallBack(const Value& r) {
    // 2000 is both the status that counts as success and the number of the tag to run. Any other
    // status leaves the tag's callback waiting.
    if (!is(r.get("status"), 2000)) return;
    openResponseTagFunc(2000);
    ports::g_IapCallBack.getIapFunc(r.get("nType"), r.get("productID"));
    ports::b_frestCzPanle.setListItem();
}

// If the module runs again, the new controller is built and has bound its answers before the
// assignment destroys the old one. Feature handlers need no new registration, since their map
// lives outside the controller, but the goods-count widgets start empty.
PF_REGISTER_MODULE("app.serverContorl.svResponseMsgControl",
                   [] { g_svResponseMsgControl = std::make_unique<svResponseMsgControl>(); });
