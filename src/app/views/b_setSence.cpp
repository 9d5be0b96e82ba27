/*
 * Binds the settings screen's buttons once in initWnd and refreshes its texts, music switches and
 * voucher count on every openWnd. Buttons that lead out of the game mostly go through prompt,
 * which hands the action to the shared confirm window. Player data is read from the global data
 * objects when the screen is filled, so nothing is cached here. Two port handlers let other code
 * refresh the name and the voucher count while the screen exists.
 */
#include "app/views/b_setSence.h"

#include <ctime>

#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/gameMusic.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/common/vemo_GCCFunc_android.h"
#include "app/control/baseConTrol.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/quedingItem.h"
#include "app/views/panle/setNameItem.h"
#include "app/views/shopViewParts.h"
#include "config/Config.h"
#include "platform/engine/Director.h"
#include "platform/settings/Settings.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

constexpr int64_t kRenameVoucher = 12000027;

// Writes a text through the widget's "value" variable, so the fixed wording around it stays in the
// layout. Nil is written as an empty text, which replaces an earlier value; a missing widget is
// ignored.
void setValueVar(const std::shared_ptr<pf::ui::Component>& root, const std::string& name, const Value& v) {
    auto w = root ? root->getChildByPath(name) : nullptr;
    if (!w) return;
    w->setVar("value", v.isNil() ? Value("") : v);
    w->flushVars();
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Text made only of blanks ends here; without this test substr would get npos as its start and
    // throw. For "  ab " the bounds are 2 and 3, which gives "ab". Full-width spaces are not
    // removed.
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The address comes from the settings under the given key, and an empty one makes the button do
// nothing.
void openSetting(const char* key) {
    const std::string url = pf::settings().getString(key);
    if (!url.empty()) pf::director().openURL(url);
}

}  // namespace

// Integer division puts 200000 ids into each group: 399999 gives 1 and 400000 gives 2.
int64_t userShard(int64_t userId) { return userId / 200000; }

std::string accountLogout() {
    bool done = false;
    if (g_Cfg.isAndroid()) {
        const Value r = API_taptapLogOut();
        // Only an explicit false counts as a failed logout; any other result, nil included, counts
        // as done. On other platforms done stays false, which selects the second message.
        done = !(r.isBool() && !r.asBool());
    }
    const int64_t id = g_GameDataMgr.userid.asInt(0);
    const std::string sv = std::to_string(userShard(id));
    // Written whatever the logout call returned. For user id 1234567 the group is 6, so
    // useridCatr6 keeps the id and useridSev6 becomes 0.
    pf::settings().setInt("useridCatr" + sv, id);
    pf::settings().setInt("useridSev" + sv, 0);
    return done ? "登出成功，请重启游戏" : "请重启游戏后重新登录";
}

void b_setSence::initWnd() {
    on(ports::b_setSence.setTextName, [this] { setTextName(); });
    on(ports::b_setSence.setGoodsItem, [this] { setGoodsItem(); });
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    g_SetBtnOne(rootLayout, "btnKf", Value(), bound([this] { touchKf(); }));
    g_SetBtnOne(rootLayout, "btnDZ", Value(), bound([this] {
                    prompt(g_Cfg.isAndroid() ? "评论完毕后，截图给QQ群管理领取奖励"
                                             : "苹果商店评论点赞完毕后，截图给QQ群管理领取奖励",
                           [] {
                               if (!appURL.empty()) pf::director().openURL(appURL);
                           });
                }));
    g_SetBtnOne(rootLayout, "btnQQ", Value(),
                bound([this] { prompt("加入游戏官方攻略群，Q群领取加群奖励", [] { g_AddQQqun(); }); }));
    g_SetBtnOne(rootLayout, "btnGZH", Value(), bound([this] {
                    // This action uses the screen itself and is run later by the confirm window,
                    // hence whileAlive; the other prompt actions capture nothing.
                    prompt("扫码关注公众号, 领取兑换码奖励", whileAlive([this] { page("c3", 1); }));
                }));
    g_SetBtnOne(rootLayout, "setNameBtn", Value(), bound([] {
                    if (g_setNameItem) g_setNameItem->openWnd();
                }));
    if (auto gzh = com(rootLayout, "gzhPanle"))
        g_SetBtnOne(gzh, "closeGzh", Value(), bound([this] { page("c3", 0); }));
    g_SetBtnOne(rootLayout, "btnGl", Value(), bound([] { openSetting("guideUrl"); }));
    g_SetBtnOne(rootLayout, "setTaptapQuit", Value(), bound([] { uiTip(accountLogout()); }));
    if (auto links = com(rootLayout, "links")) {
        g_SetBtnOne(links, "title2", Value(), bound([] { openSetting("userAgreementUrl"); }));
        g_SetBtnOne(links, "title3", Value(), bound([] {}));
    }
    g_SetBtnOne(rootLayout, "item100", Value(), bound([this] {
                    if (!g_gameMusic) return;
                    const bool on = !g_gameMusic->getBCanPlayMusic();
                    g_gameMusic->setBCanPlayMusic(on);
                    // Switching on also requests music 1, after the flag has been set. Switching
                    // off only changes the flag, and the effects switch below needs no start at
                    // all.
                    if (on) g_gameMusic->playMusic(Value(1), true, true);
                    setMusicBtn();
                }));
    g_SetBtnOne(rootLayout, "item101", Value(), bound([this] {
                    if (!g_gameMusic) return;
                    g_gameMusic->setBCanPlayEffect(!g_gameMusic->getBCanPlayEffect());
                    setMusicBtn();
                }));
}

void b_setSence::openWnd(const std::vector<Value>&) {
    setMusicBtn();
    setTextPanle();
    setGoodsItem();
    setGGPanle();
    page("c4", 0);
    // Page 0 is shown only for the number 2; an unset or non-numeric value falls to page 1.
    page("c5", GshenheTyep.isNumber() && GshenheTyep.asInt() == 2 ? 0 : 1);
}

// Opens the confirm window with go as its confirm action. Without g_quedingItem nothing opens and
// go is not run, and cancelling calls a function that does nothing.
void b_setSence::prompt(const std::string& text, std::function<void()> go) {
    if (!g_quedingItem) return;
    tbQDMsg msg;
    msg.dec = text;
    msg.text1 = "前往";
    msg.text2 = "取消";
    msg.qdFunc = std::move(go);
    msg.qxFunc = [] {};
    g_quedingItem->openWnd(msg);
}

void b_setSence::setMusicBtn() {
    if (!g_gameMusic) return;
    setText(rootLayout, "item100", g_gameMusic->getBCanPlayMusic() ? "1" : "0");
    setText(rootLayout, "item101", g_gameMusic->getBCanPlayEffect() ? "1" : "0");
}

void b_setSence::touchKf() {
    auto input = child("decName");
    const std::string t = trim(input ? input->text() : std::string());
    if (g_svSendMsgControl) g_svSendMsgControl->request_msgString(Value(1), Value(t));
    // The tip appears at once and does not wait for an answer from the server.
    uiTip("提交完成");
}

void b_setSence::setTextName() { setValueVar(rootLayout, "textPlayerName", g_GameDataMgr.nickname); }

void b_setSence::setTextPanle() {
    setTextName();
    setValueVar(rootLayout, "textCreateID", g_GameDataMgr.userid);
    const Value maxMap = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.maxMap)) : Value();
    // A player without a stored map record is shown as being on 1 instead of getting an empty
    // text.
    setValueVar(rootLayout, "textTsNum", maxMap.isNil() ? Value(1) : maxMap);
    if (g_baseConTrol) {
        setText(rootLayout, "textLev",
                "人物等级：" + std::to_string(static_cast<int64_t>(g_baseConTrol->getRoleLev().first)) + "级/上限" +
                    std::to_string(static_cast<int64_t>(g_baseConTrol->getMaxRoleLev())) + "级");
        setText(rootLayout, "textGameTime", "游戏时间：" + getStrTimeByS(g_baseConTrol->onlineTime));
    }
    // The login answer carries the creation time as a string of seconds.
    const double created = g_GameDataMgr.create_time.toNumber().value_or(g_getCursvTime());
    const std::time_t tt = static_cast<std::time_t>(created);
    std::tm lt{};
    // The clock part uses the device's time zone and the locale's time format, and is joined to
    // the date with two underscores.
    localtime_r(&tt, &lt);
    char clock[32];
    std::strftime(clock, sizeof clock, "%X", &lt);
    setValueVar(rootLayout, "textCreateTime", Value(g_getTimeDate(created) + "__" + clock));
    const Value login = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.loginDate)) : Value();
    setValueVar(rootLayout, "textDate", login.isNil() ? Value(1) : login);
    // Pairs each text widget with its statistics type; a further counter needs one more row here
    // and a widget of that name in the layout.
    const std::pair<const char*, int64_t> counters[] = {{"textAdsNum", g_TaskStatisticsType.Achivement_adsNums},
                                                        {"textDanyao", g_TaskStatisticsType.Achivement_Danyao},
                                                        {"textCuilian", g_TaskStatisticsType.Achivement_Cuilian},
                                                        {"textJianding", g_TaskStatisticsType.Achivement_Jianding}};
    for (const auto& [name, type] : counters) setValueVar(rootLayout, name, Value(achievement(type, 1)));
}

void b_setSence::setGoodsItem() {
    auto item = com(rootLayout, "goodsItem");
    if (!item) return;
    // Also reached through the port, so the count can be updated while the screen is open. Without
    // bag data it shows 0.
    const int64_t held = g_bagMsg ? num(g_bagMsg->getGoodsTbMsg(Value(kRenameVoucher))) : 0;
    setText(item, "title", std::to_string(held));
    g_SetBtnOne(item, "btn", Value(), bound([] {
                    if (g_WndMgr) g_WndMgr->showWnd("b_shop");
                }));
}

void b_setSence::setGGPanle() {
    if (!G_VersionList.isTable()) return;
    // Only the first entry of the version list is shown. If the list or that entry is not a table,
    // the texts keep what they had.
    const Value first = G_VersionList.get(1);
    if (!first.isTable()) return;
    setText(rootLayout, "text12GG", str(first.get("dec")));
    setText(rootLayout, "textVersionGG", str(first.get("version")));
}

void registerSettingsPage() { registerFeature("settingsPage").screen<b_setSence>("app.views.b_setSence"); }

PF_REGISTER_MODULE("app.views.b_setSence", [] { registerSettingsPage(); });
