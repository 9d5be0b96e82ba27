/*
 * Draws the arena's main page from the store g_jjcMsg and turns taps into numbered requests
 * through send(). No method waits for an answer: initWnd binds the ports, and each port redraws
 * its part from whatever the store holds when it is called. A tap on an opponent therefore leaves
 * its target in PlayerDecUserID, PlayerDeczyIndex, PlayerDecisJL and decPending_, where the
 * showPlayerDec port picks it up. A fight runs from touchPlayerDec through showPlayerDec and
 * attack to startChallenge, which puts the camp and the sparring flag into the store before its
 * request. refreshCamp hands its camp on through adsIndex in the same way.
 */
#include "app/views/b_jjc.h"
#include "app/views/b_jjcParts.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/jjcMsg.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/batScreenParts.h"
#include "app/views/panle/quedingItem.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using pf::ui::Component;
using pf::ui::Widget;

using namespace jjcParts;
void setShown(const std::shared_ptr<Widget>& w, const std::string& path, bool shown) {
    if (auto s = sub(w, path)) s->setVisible(shown);
}
// The one handler of a button (the click sound, then the handler).
void onTap(const std::shared_ptr<Widget>& w, BtnHandler fn) {
    if (w) g_SetBtnOne(nullptr, "", Value(), std::move(fn), w);
}

// The two-button dialog with its own confirm label (recorded by tests through uiLink).
void askWith(const std::string& text, const std::string& confirm, std::function<void()> onConfirm) {
    // With a dialog hook set, or before the shared dialog exists, the question goes through
    // uiAskDialog, which takes no label, so confirm is dropped on this route.
    if (uiLink().askDialog || !g_quedingItem) {
        uiAskDialog(text, std::move(onConfirm));
        return;
    }
    tbQDMsg msg;
    msg.dec = text;
    msg.text1 = confirm;
    msg.text2 = "取消";
    msg.qdFunc = std::move(onConfirm);
    g_quedingItem->openWnd(msg);
}


// The fight-state look of today's fight against a player: 0 lost, 1 won, 2 not fought.
int fightLook(int64_t userId) {
    const auto r = g_jjcMsg ? g_jjcMsg->isStackPlayer(Value(userId)) : std::nullopt;
    // A player without a result in the store, or with a value other than 0 and 1, counts as not
    // fought, which lets attack() go on to the checks of a counted fight.
    return r && (*r == 0 || *r == 1) ? static_cast<int>(*r) : 2;
}

}  // namespace

// ---------------------------------------------------------------- opening and refresh

void b_jjc::send(int64_t nType, const Value& id) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_jjcInfo(Value(nType), id);
}

void b_jjc::initWnd() {
    // btn2 and btn4 also get the tab listener from the loop below: a tap on btn2 asks for or draws
    // the ranking and moves c1 to page 1 as well.
    onTap(child("btn2"), bound([this] { setRankList(); }));
    onTap(child("btn4"), bound([this] { showMylist(); }));
    onTap(child("btnAdd"), bound([this] { buyAttempts(); }));
    // The tabs: the layout's page selector.
    for (int i = 1; i <= 5; ++i)
        if (auto b = child("btn" + std::to_string(i)))
            b->addClickListener([this, i](const std::shared_ptr<Widget>&) {
                // Buttons 1 to 5 select pages 0 to 4 of c1.
                if (held()) page("c1", i - 1);
            });
    onTap(child("closeBtn"), bound([this] {
        if (close) close();
    }));
    // The overlays share the controller c5, where page 0 shows none of them, so one handler serves
    // the four close buttons.
    for (const char* overlay : {"playerDec/closeBtn", "rwDec/closeBtn", "rankDec/closeBtn", "goodsDec/closeBtn"})
        onTap(rootLayout ? rootLayout->getChildByPath(overlay) : nullptr, bound([this] { page("c5", 0); }));
    on(ports::b_jjc.reloadWnd, [this] { reloadWnd(); });
    on(ports::b_jjc.setTextFBJ, [this] { setTextFBJ(); });
    // A nil camp is passed on as nullopt, and setZyPanleOne then takes the camp that refreshCamp
    // left in adsIndex.
    on(ports::b_jjc.setZyPanleOne, [this](const Value& camp) {
        setZyPanleOne(camp.isNil() ? std::nullopt : std::optional<int64_t>(num(camp)));
    });
    on(ports::b_jjc.setMyBatMsg, [this] { setMyBatMsg(); });
    // Answer 12 serves a tap (the detail opens) and records fetched for the camps' tiles (the
    // camps are drawn again).
    on(ports::b_jjc.showPlayerDec, [this] {
        // The flag is cleared before drawing, so one tap opens the detail once and the next answer
        // counts as a tile's record again.
        if (decPending_) {
            decPending_ = false;
            showPlayerDec();
        } else {
            setZyPanle();
        }
    });
    // Returns the 1-based position that setShopListItem expects, or nil for a key that is not
    // listed.
    on(ports::b_jjc.getShopItem, [this](const Value& key) -> Value {
        auto pos = getShopItem(num(key));
        return pos ? Value(*pos) : Value();
    });
    // This port and the two task ports below pass no row; the methods then find the row
    // themselves, from the list or from touchRwItem.
    on(ports::b_jjc.setShopListItem, [this](const Value& pos) { setShopListItem(nullptr, static_cast<int>(num(pos))); });
    on(ports::b_jjc.showRenwuDecItemOne, [this](int64_t task, int64_t level) { showRenwuDecItemOne(nullptr, task, level); });
    on(ports::b_jjc.setRWListItem, [this](int64_t task) { setRWListItem(nullptr, task); });
    on(ports::b_jjc.setRankList, [this] { setRankList(); });
    on(ports::b_jjc.setMyOldBatMsg, [this] { setMyOldBatMsg(); });
}

void b_jjc::openWnd(const std::vector<Value>&) {
    page("c5", 0);
    // Each opening may ask once more for a challenger the log names without its record.
    if (g_jjcMsg) g_jjcMsg->forgetLogAsks();
    // The first opening sends the three requests and draws nothing itself. Later openings skip
    // them and draw from the store.
    if (g_jjcMsg && !g_jjcMsg->init) {
        // The answer to 0, which comes last, draws the screen.
        send(1);
        send(2);
        send(0);
        // Set when the requests leave, not when they are answered, so reopening the screen in
        // between does not send them twice.
        g_jjcMsg->init = true;
        return;
    }
    reloadWnd();
}

void b_jjc::reloadWnd() {
    setDataText();
    setTextFBJ();
    setZyPanle();
    setMyBatMsg();
    // Ties the tipBat widget to the tag tipJJcBat, the same tag whose number showMylist sets to 0.
    if (auto badge = child("tipBat"); badge && g_gNodeConTrol)
        g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.tipJJcBat, "b_jjc", 1, badge);
    setRwPanle();
    setShopList();
    send(100);
}

int b_jjc::seasonState() const {
    const Value world = g_jjcMsg ? g_jjcMsg->getjjcMsg() : Value();
    // A status of 2 means resting whatever the start time says, so it is tested before the days
    // are counted.
    if (num(world.get("status")) == 2) return 1;
    const int64_t start = svNumber(world.get("startTime"), SvKind::Time, "startTime", 0).value_or(0);
    // Days since the season's first local midnight, on the server clock.
    const auto d = g_getOffDaytime(start > 0 ? std::optional<double>(static_cast<double>(start)) : std::nullopt,
                                   static_cast<double>(g_getCursvTime()));
    // Without a day count the season is taken as running.
    if (!d) return 0;
    // The season lasts five days, counted from 0. On day 4 left is 1 and the state is 0; on day 5
    // left is 0 and the state is 2; from day 6 left is negative and the state is 1.
    const int64_t left = 5 - *d;
    return left > 0 ? 0 : left == 0 ? 2 : 1;
}

void b_jjc::setDataText() {
    const int state = seasonState();
    page("c2", state);
    // textDate is written for a running season alone; in the other two states it keeps its old
    // text.
    if (state != 0) return;
    const Value world = g_jjcMsg ? g_jjcMsg->getjjcMsg() : Value();
    const int64_t start = svNumber(world.get("startTime"), SvKind::Time, "startTime", 0).value_or(0);
    const auto d = g_getOffDaytime(start > 0 ? std::optional<double>(static_cast<double>(start)) : std::nullopt,
                                   static_cast<double>(g_getCursvTime()));
    // A season whose start lies after the server's time still shows at most its 5 days.
    if (auto t = child("textDate")) t->setText(d ? std::to_string(std::min<int64_t>(5, 5 - *d)) : std::string());
}

void b_jjc::setTextFBJ() {
    const Value mine = g_jjcMsg ? g_jjcMsg->getMyjjcMsg() : Value();
    if (auto t = child("textFBJ")) t->setText(std::to_string(num(mine.get("jifen"))));
    if (auto t = child("textCountRes"))
        t->setText(std::to_string(g_bagMsg ? num(g_bagMsg->getGoodsTbMsg(Value(12000270))) : 0));
    if (auto t = child("txextQDNum")) {
        // The pair holds the attempts left and the maximum; without the store both show as 0.
        const auto [left, max] = g_jjcMsg ? g_jjcMsg->MathqiangduoNUm() : std::pair<int64_t, int64_t>{0, 0};
        t->setVar("num", Value(std::to_string(left)));
        t->setVar("maxNum", Value(std::to_string(max)));
        t->flushVars();
    }
}

// ---------------------------------------------------------------- camps

void b_jjc::setZyPanle() {
    setZyPanleOne(1);
    setZyPanleOne(2);
}

void b_jjc::setZyPanleOne(std::optional<int64_t> given) {
    // An explicit camp wins over adsIndex; with neither there is nothing to draw.
    const std::optional<int64_t> campOpt = given ? given : adsIndex;
    if (!campOpt || !g_jjcMsg) return;
    const int64_t c = *campOpt;
    auto panel = childCom("zyPanle" + std::to_string(c));
    if (!panel) return;
    const int t = g_jjcMsg->getMyJJCLev();
    const Value world = g_jjcMsg->getjjcMsg();
    const Value mine = g_jjcMsg->getMyjjcMsg();
    // Page 0 marks the player's own camp, page 1 the other one.
    setPage(panel, "c1", num(mine.get("myZhenYin")) == c ? 0 : 1);
    // Tiers count from 1 and pages from 0. The camp's badge and the screen's own badge show the
    // same tier, that of the player.
    setPage(subCom(panel, "tierBadge"), "c1", t - 1);
    setPage(childCom("tierBadge"), "c1", t - 1);
    // Score bar of this tier and camp; the maximum is the sum of all, at least 100.
    const Value scores = world.get("zyJifen");
    double sum = 0;
    if (scores.isTable()) scores.tbl()->forEach([&sum](const Value&, const Value& v) { sum += v.asNumber(0); });
    // Scores and champions are stored flat, two camps per tier: tier 1 uses keys 1 and 2, and tier
    // 3 with camp 2 gives (3 - 1) * 2 + 2 = 6. The same key reads zyJifen and jlPlayer.
    const int64_t idx = (t - 1) * 2 + c;
    if (auto bar = panel->getChildAs<pf::ui::ProgressBar>("scoreBar")) {
        bar->setMax(std::max(100.0, sum));
        bar->setValue(scores.get(Value(idx)).asNumber(0));
    }
    // The champion's seat.
    const int64_t champ = num(world.get({Value("jlPlayer"), Value(idx)}));
    const Value user = champ > 0 ? g_jjcMsg->getUserMsg(Value(champ)) : Value();
    // A seat counts as taken when it has an id above 0 and the cache holds that player's record;
    // the name, score and head are all read from the record.
    const bool seated = user.isTable();
    setPage(panel, "c2", seated ? 0 : 1);
    if (seated) {
        playerHead(subCom(panel, "jlHead"), user);
        setText(panel, "textNameJL", str(user.get("nickName")));
        setText(panel, "textJLRes", std::to_string(num(user.get("jjcjifen"))));
        setPage(subCom(panel, "stateJL"), "c1", fightLook(champ));
    }
    // Page 1 of c3 marks the seat as the player's own.
    const bool mineSeat = seated && champ == num(g_GameDataMgr.userid);
    setPage(panel, "c3", mineSeat ? 1 : 0);
    onTap(sub(panel, "btnQuitSJ"), bound([this] { send(5); }));
    // One button serves both cases: a free seat is asked for with request 11, a taken one opens
    // the champion's detail. The camp goes into the store first because request 11 does not carry
    // it.
    onTap(sub(panel, "btnTz"), bound([this, c, champ, seated] {
        if (g_jjcMsg) g_jjcMsg->jjcPlayerZyin = c;
        if (!seated)
            send(11);
        else
            touchPlayerDec(champ, c, true);
    }));
    onTap(sub(panel, "btnReload"), bound([this, c] { refreshCamp(c); }));
    // The six shown opponents.
    const auto& shown = g_jjcMsg->getShowPlayerID(static_cast<int>(c));
    // A layout with fewer tiles is accepted; a missing one is skipped.
    for (int i = 1; i <= 6; ++i) {
        auto tile = subCom(panel, "headItemPlayer" + std::to_string(i));
        if (!tile) continue;
        const int64_t u = shown[static_cast<size_t>(i - 1)];
        const Value rec = u > 0 ? g_jjcMsg->getUserMsg(Value(u)) : Value();
        // An empty slot and a player without a cached record both hide the tile. For the latter
        // the record is requested, and its answer, with no tap pending, runs setZyPanle again,
        // which can then fill the tile.
        if (u <= 0 || !rec.isTable()) {
            tile->setVisible(false);
            if (u > 0) send(12, Value(u));
            continue;
        }
        // Needed because an earlier draw may have hidden this tile.
        tile->setVisible(true);
        playerHead(subCom(tile, "headItem"), rec);
        setText(tile, "textJLRes", std::to_string(num(rec.get("jjcjifen"))));
        setPage(tile, "c1", fightLook(u));
        onTap(tile, bound([this, u, c] { touchPlayerDec(u, c, false); }));
    }
}

void b_jjc::refreshCamp(int64_t c) {
    askWith("是否播放广告刷新玩家", "确定", whileAlive([this, c] {
                // Kept before the video starts, since the redraw that follows may arrive through
                // the port without a camp.
                adsIndex = c;
                g_API_playAds(Value(g_tbAdsReward.JJCReload));
            }));
}

// ---------------------------------------------------------------- opponent detail

void b_jjc::touchPlayerDec(int64_t userId, int64_t camp, bool champion) {
    // Request 12 carries just the user id and its port passes no arguments, so the camp and the
    // champion flag have to wait in these fields until showPlayerDec() reads them.
    PlayerDecUserID = userId;
    PlayerDeczyIndex = camp;
    PlayerDecisJL = champion;
    decPending_ = true;
    send(12, Value(userId));
}

void b_jjc::setPetPanle(const Value& pet, const ComponentPtr& tile) {
    if (!tile) return;
    const int64_t cfg = num(pet.get("cfgID"));
    // No pet, or one without a valid cfgID, turns the tile to its empty page. The tile's other
    // parts are left as they were.
    if (!pet.isTable() || cfg <= 0) {
        setPage(tile, "c1", 1);
        return;
    }
    setPage(tile, "c1", 0);
    setText(tile, "textLev", std::to_string(num(pet.get("lev"))));
    // A stored 0 counts as not set, whatever truthy() makes of it.
    setShown(tile, "textBianyi", pet.get("isBianyi").truthy() && pet.get("isBianyi") != Value(0));
    if (auto star = sub(tile, "iconStarPet")) {
        // The presence of iconStarPet decides whether the star shows; its picture comes from
        // starLev.
        const bool on = !pet.get("iconStarPet").isNil();
        star->setVisible(on);
        if (on) star->setIcon(iconConTrol::getRoleStarIcon(num(pet.get("starLev"))));
    }
    const Value row = getCfgMsg(Value("pet_D"), Value(cfg));
    // yanse counts from 1 and the pages from 0: 4 gives page 3. A missing value counts as 1, and
    // values below 1 stay on page 0.
    setPage(tile, "c2", static_cast<int>(std::max<int64_t>(0, num(row.get("yanse"), 1) - 1)));
    if (auto icon = sub(tile, "icon")) {
        const std::string name = str(row.get("icon"));
        // A name that fails safeName gives an empty icon, so no path is built from it.
        icon->setIcon(batScreen::safeName(name) ? iconConTrol::getPetIcon(name) : std::string());
        const double sc = row.get("nScaleBat").isNumber() ? row.get("nScaleBat").asNumber(1) : 1;
        icon->setScale(sc);
    }
}

void b_jjc::drawHeroPlaces(const ComponentPtr& panel, const Value& user, bool withBadges) {
    const Value heroes = user.get("heroInfo");
    const std::optional<int64_t> ban = g_jjcMsg ? g_jjcMsg->getNoType() : std::nullopt;
    for (int i = 1; i <= 3; ++i) {
        auto place = subCom(panel, "heroPlace" + std::to_string(i));
        auto tile = subCom(place, "heroItem");
        const Value hero = heroes.get(Value(i));
        const bool present = hero.isTable() && num(hero.get("id")) > 0;
        setPage(place, "c1", present ? 0 : 1);
        if (!present) {
            // Passing nil empties the pet tile, which would otherwise still show the pet of the
            // opponent drawn before.
            setPetPanle(Value(), subCom(place, "petItem"));
            continue;
        }
        if (g_gNodeConTrol && tile) g_gNodeConTrol->setPlayerHeroHeadItem(tile, hero);
        // The pet is not read from the hero entry but from the attribute info that g_rankMsg holds
        // for this user and hero.
        const Value att = g_rankMsg ? g_rankMsg->getRoleAttInfo(user.get("id"), hero.get("id")) : Value();
        setPetPanle(att.get("petInfo"), subCom(place, "petItem"));
        if (!withBadges) continue;
        // The class-change badge under the ban, by the rule the fight strips it with.
        const int64_t v1 = num(hero.get({Value("heroZZmsg"), Value("value1")}));
        const int64_t v2 = num(hero.get({Value("heroZZmsg"), Value("value2")}));
        // With value1 2 and value2 set, the badge is 7 under any ban but 9, and 0 under ban 9.
        // With value1 2 and no value2, ban 4 (2 + 2) gives 0 and any other ban, or none, gives 2.
        // Without a ban b is 0, which matches neither test.
        const int64_t b = ban.value_or(0);
        int badge = 0;
        if (v2 > 0 && b != 9)
            badge = 7;
        else if (v1 > 0 && b != v1 + 2)
            badge = v2 > 0 && b == 9 ? 0 : static_cast<int>(v1);
        setPage(subCom(place, "zzBadge"), "c1", badge);
    }
}

void b_jjc::showPlayerDec(std::optional<int64_t> userId, std::optional<int64_t> camp, std::optional<bool> champion) {
    // Each argument left out falls back to the field the last tap filled, so the port can call
    // this without arguments.
    const int64_t u = userId.value_or(PlayerDecUserID);
    const int64_t c = camp.value_or(PlayerDeczyIndex);
    const bool j = champion.value_or(PlayerDecisJL);
    auto panel = childCom("playerDec");
    if (!panel || !g_jjcMsg) return;
    page("c5", 1);
    setPage(panel, "c2", j ? 1 : 0);
    if (j) {
        const int64_t got = g_taskConTrol
                                ? num(g_taskConTrol->getTaskFinishNum(Value(g_TaskStatisticsType.Daily_JJCShenjianJfen)))
                                : 0;
        setText(panel, "textMsgJifen", "今日挑战神将战积分：" + std::to_string(got) + "/200");
    }
    setPage(panel, "c1", c == 2 ? 1 : 0);
    const Value user = g_jjcMsg->getUserMsg(Value(u));
    playerHead(subCom(panel, "headItem"), user);
    setText(panel, "textName", str(user.get("nickName")));
    setText(panel, "textMyRes", std::to_string(num(user.get("jjcjifen"))));
    setPage(subCom(panel, "state"), "c1", fightLook(u));
    const std::optional<int64_t> ban = g_jjcMsg->getNoType();
    for (int i = 1; i <= 7; ++i) {
        auto b = subCom(panel, "zzItem" + std::to_string(i));
        // Items 1 to 7 stand for the bans 3 to 9, the same offset of 2 that drawHeroPlaces
        // compares value1 with; item 7 is the ban 9 that concerns value2.
        setPage(b, "c1", ban && *ban == i + 2 ? 1 : 0);
        onTap(b, bound([this, i, u, c, j] {
            // The ban affects the marked item as well as the heroes' badges, so the whole detail
            // is drawn again for the same opponent.
            if (g_jjcMsg) g_jjcMsg->noType(i + 2);
            showPlayerDec(u, c, j);
        }));
    }
    drawHeroPlaces(panel, user, true);
    onTap(sub(panel, "btnTz"), bound([this, u, c, j] { attack(u, c, j); }));
}

// ---------------------------------------------------------------- the attack

void b_jjc::attack(int64_t u, int64_t c, bool j) {
    if (!g_jjcMsg) return;
    // A first fight of the day skips this block, and so does a champion fought fewer than three
    // times; both go on to the season and attempt checks.
    if (fightLook(u) != 2) {
        // Fought today: an ordinary player again, or a champion a fourth time, is sparring.
        if (!j || g_jjcMsg->attackNums(Value(u)) >= 3) {
            // Sparring returns before those checks, so it can start with no attempts left and in a
            // resting season.
            askWith("提示：每天只能挑战同一个普通玩家1次；挑战神将3次,(再次挑战他不会有任何奖励也不会扣除挑战次数，仅供娱乐)",
                    "挑战", whileAlive([this, u, c] { startChallenge(u, c, true); }));
            return;
        }
    }
    // Only state 1 refuses the fight; state 2, the day count at zero, still allows it.
    if (seasonState() == 1) {
        uiTip("赛季结束,今日休息", 1);
        return;
    }
    if (g_jjcMsg->MathqiangduoNUm().first <= 0) {
        uiTip("无挑战次数");
        return;
    }
    startChallenge(u, c, false);
}

void b_jjc::startChallenge(int64_t u, int64_t c, bool sparring) {
    if (!g_jjcMsg) return;
    // Request 4 carries just the opponent's id. The camp and the sparring flag are put into the
    // store before it is sent, so they are in place when its answer comes.
    g_jjcMsg->jjcPlayerZyin = c;
    g_jjcMsg->isQcuo = sparring;
    send(4, Value(u));
    page("c5", 0);
}

void b_jjc::buyAttempts() {
    askWith("花费50元宝恢复10次挑战次数(每天可购买一次)", "确定", whileAlive([this] {
                // The balance of 50 is checked on confirming, not on opening the dialog, as it may
                // change in between.
                if (g_baseConTrol && g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(50))) send(14);
            }));
}

namespace {
void registerArenaScreen() { registerFeature("arenaScreen").screen<b_jjc>("app.views.b_jjc"); }
}  // namespace

PF_REGISTER_MODULE("app.views.b_jjc", [] { registerArenaScreen(); });
