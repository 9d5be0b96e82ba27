/*
 * Runs a map screen where other players' avatars wander, a tap on one opens a card, and a raid
 * started there plays as six strikes before its result. Actions leave through request(), while the
 * port handlers set in initWnd redraw from g_fubenMsgPK and g_baseMsg or play a raid from their
 * arguments. openWnd must first empty the layers and the tables of avatars, portals and monsters,
 * then build the own avatar, then start the timers that walk avatars, open portals and fire shots.
 * Avatars, portals, monsters and coins come from named pools and go back to them, so a reused item
 * has to be set up anew. Callbacks on nodes hold their widgets weakly and check them again when
 * they run.
 */
#include "app/views/B_mapFubenPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/gAction.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/itemPoolContorl.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsgPK.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/activityParts.h"
#include "app/views/panle/newPayerRw.h"
#include "app/views/panle/quedingItem.h"
#include "config/Config.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace fubenPk {

// Percentage with one decimal, cut and not rounded: 2 wins and 1 loss give 666.67, floored to 666,
// so 66.6. No fights at all gives 0 instead of a division by zero.
double winRate(int64_t wins, int64_t losses) {
    const double w = static_cast<double>(wins), all = static_cast<double>(wins + losses);
    if (all == 0) return 0;
    return std::floor(w / all * 1000) / 10;
}

// Each side is floored on its own, so the pair can add up to 99.9: 1 against 2 gives 33.3 and
// 66.6. A sum of zero has no ratio and is shown as 50 to 50.
std::pair<double, double> odds(double a, double b) {
    if (a + b == 0) return {50, 50};
    return {std::floor(a * 1000 / (a + b)) / 10, std::floor(b * 1000 / (a + b)) / 10};
}

// Keeps the remainder, so 180000042 becomes 42 and an id below the divisor stays as it is.
int64_t spoilEquId(int64_t id) { return id % 180000000; }

// Alternates the sides slot by slot; own slots become 1 to 3 and the opponent's 4 to 6. Own slots
// 1 and 3 against opponent slots 1 and 2 give 1, 4, 5, 3. The result is empty when nobody fights,
// which strike must check before it takes a remainder by the size.
std::vector<int> fightOrder(const bool own[3], const bool opponent[3]) {
    std::vector<int> out;
    for (int s = 0; s < 3; ++s) {
        if (own[s]) out.push_back(s + 1);
        if (opponent[s]) out.push_back(s + 4);
    }
    return out;
}

}  // namespace fubenPk

namespace {

using activity::com;
using activity::setPage;
using activity::setText;
using pf::ui::Component;
using pf::ui::Widget;

// Serves both as the owner name for the pools and as the window id that touchField compares with
// the top window, so it has to stay equal to that id.
constexpr const char* kWnd = "B_mapFubenPlayer";
constexpr const char* kUserPool = "fbPkUser";
constexpr const char* kEnemyPool = "fbPkEnemy";
constexpr const char* kCxPool = "fbPkCx";
constexpr const char* kCoinPool = "fbPkCoin";
// Walk and rest carry separate tags so that a new walk can replace the old one without touching a
// rest timer; returnUser and moveItemPlaySettingXX stop both.
constexpr int kWalkTag = 7301;
constexpr int kRestTag = 7302;
// The band of the screen (points above its bottom edge) where a touch walks the avatar.
constexpr double kTouchLow = 400, kTouchHigh = 1180, kScreenH = 1440;

// nType selects the request and id is its only argument here. Without g_svSendMsgControl the call
// does nothing.
void request(int nType, Value id = {}, ResponseTagFunc cb = {}) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_fubenPk(Value(nType), std::move(id), Value(), std::move(cb));
}

// A number of an answer in its kind's range, nothing when the field holds none.
std::optional<int64_t> present(const Value& v, SvKind kind, std::string_view field) {
    // A missing field ends here instead of turning into a number, so callers can tell it from a
    // real 0: showOffNtime sends request 9 for a missing start time.
    if (!v.isNumber()) return std::nullopt;
    return svNumber(v.asNumber(), kind, field);
}

Value other(int64_t id) { return g_baseMsg ? g_baseMsg->getOther(Value(id)) : Value(); }

// A config row without a numeric value counts as 0, so the prices and limits built from it need no
// check of their own.
double cfgValue(int64_t row) { return getCfgMsg("zz_game_D", Value(row)).get("value").asNumber(0); }

// A missing task control or an unusable number reads as nothing done yet.
int64_t counter(int64_t id) {
    return g_taskConTrol ? svNumber(g_taskConTrol->getTaskFinishNum(Value(id)), SvKind::Count, "taskFinishNum").value_or(0)
                         : 0;
}

// An id that svNumber turns down falls back to 1001; the callers also put 1001 in place of a nil
// id before they call.
std::string avatarPicture(const Value& avatarId) {
    const int64_t id = svNumber(avatarId, SvKind::Id, "headMsg").value_or(1001);
    return iconConTrol::getHeadIcon(getCfgMsg("headKuang_D", Value(id)).get("icon2").asString());
}

// The text is a template with a variable named num; the flush puts the new number on show.
void setNum(const std::shared_ptr<Widget>& w, double v) {
    if (!w) return;
    w->setVar("num", Value(numberToText(v)));
    w->flushVars();
}

// A design point of the field (y down) as a position of a widget's display node whose
// parent layer lies at the screen's top left.
pf::Vec2 nodePoint(pf::Vec2 ui) { return {ui.x, -ui.y}; }

// The hero main value of a raid answer's table for a hero id.
double heroValue(const Value& table, int64_t heroId) {
    if (!table.isTable()) return 0;
    // The table may be keyed by hero id or be a list whose entries carry an id. For hero 7, {7:
    // {value: 50}} is found directly, and {1: {id: 7, value: 50}} by the scan below. A table found
    // directly under the key wins, and a hero in neither form counts 0.
    Value e = table.get(Value(heroId));
    if (!e.isTable())
        for (const auto& [k, v] : table.tbl()->entries())
            if (v.isTable() && v.get("id").isNumber() && v.get("id").asNumber() == static_cast<double>(heroId)) e = v;
    return svFinite(e.get("value"), "value", 0.0).value_or(0);
}

// The label is the name of the hero's main attribute, found through role_D and then att_D,
// followed by a colon and the value.
std::string attText(int64_t heroId, double value) {
    const Value att = getCfgMsg("role_D", Value(heroId)).get("mainAtt");
    return getCfgMsg("att_D", att).get("name").asString() + ":" + numberToText(value);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Creation and opening

void B_mapFubenPlayer::initWnd() {
    // The root's page controllers steer everything wired here. c1 is 0 with no panel, 2 for the
    // player card and 3 for exploration; c2 is 2 while a raid plays, 1 for its result and 0 when
    // closed; c3 is 1 while the map chooser is open; c5 names the slot that strikes.
    g_SetBtnOne(rootLayout, "btnReload", Value(1), bound([this] { btnReload(); }));
    if (auto dec = layer("playerDecPanle")) {
        g_SetBtnOne(dec, "btnBat", Value(1), bound([this] { btnBat(); }));
        g_SetBtnOne(dec, "btnCloseDec", Value(1), bound([this] {
                        page("c1", 0);
                        // The chosen player is forgotten together with the card, since btnBat
                        // sends whatever id is held here.
                        touchUserID.reset();
                    }));
    }
    if (auto ts = layer("tansuoPanle")) {
        g_SetBtnOne(ts, "btnGet1", Value(1), bound([] { request(8); }));
        g_SetBtnOne(ts, "btnCloseTs", Value(1), bound([this] { page("c1", 0); }));
    }
    g_SetBtnOne(rootLayout, "btnTansuo", Value(1), bound([this] {
                    page("c1", 3);
                    // Has to follow the page change: showOffNtime fills the exploration panel only
                    // while c1 stands at 3.
                    showOffNtime();
                }));
    g_SetBtnOne(rootLayout, "btnChuange", Value(1), bound([this] { setChuangePanle(); }));
    if (auto chooser = layer("chuangePanle")) {
        // The chooser's own buttons hold it weakly: a listener must not keep its ancestor.
        pf::ui::WidgetRef ref = chooser;
        // These buttons only turn the chooser's own page; the choice stays local until Button1
        // reads that page.
        for (int k = 0; k < 3; ++k)
            g_SetBtnOne(chooser, "btnType" + std::to_string(k), Value(k),
                        bound([ref, k] { setPage(com(ref.lock()), "c1", k); }));
        g_SetBtnOne(chooser, "Button1", Value(1), bound([this, ref] {
                        page("c3", 0);
                        auto c = com(ref.lock());
                        const int chosen = c && c->getController("c1") ? c->getController("c1")->selectedIndex() : 0;
                        const int64_t cur = svNumber(other(otherDBMsgID.guajiMapType), SvKind::Index, "guajiMapType").value_or(0);
                        // An unchanged choice just closes the chooser: with type 1 stored and page
                        // 1 chosen, nothing is sent.
                        if (chosen != cur) request(7, Value(chosen));
                    }));
        g_SetBtnOne(chooser, "bgPanle", Value(1), bound([this] { page("c3", 0); }));
    }
    if (auto end = layer("endPanle")) {
        g_SetBtnOne(end, "btnGet", Value(1), bound([this] {
                        page("c2", 0);
                        // The local copy keeps the drops for the whole loop, even if the next raid
                        // assigns endDrops_ meanwhile.
                        const Value drops = endDrops_;
                        if (!drops.isTable()) return;
                        for (const auto& [k, d] : drops.tbl()->entries()) {
                            const int64_t id = svNumber(d.get("id"), SvKind::Id, "dropItem.id").value_or(0);
                            const int64_t n = svNumber(d.get("addNumber"), SvKind::Count, "dropItem.addNumber").value_or(0);
                            // A negative count marks a piece of equipment, not an amount. Id
                            // 180000042 with -1 is looked up as equipment 42, named through its
                            // cfgID and announced without a number, while a count of 3 is
                            // announced as the name with x3.
                            if (n < 0) {
                                const Value equ = g_zbMsg ? g_zbMsg->getEuqTbMsg(Value(fubenPk::spoilEquId(id))) : Value();
                                if (!equ.isTable() || !g_getNameConTrol) continue;
                                const CfgItemInfo info = g_getNameConTrol->getAllMsg(equ.get("cfgID").asNumber(0));
                                const int q = static_cast<int>(svNumber(info.quality, SvKind::Code, "quality").value_or(0));
                                uiTip("获得：" + info.name, G_tb_TextColor.get(q).value_or(2));
                            } else if (g_getNameConTrol) {
                                const CfgItemInfo info = g_getNameConTrol->getAllMsg(static_cast<double>(id));
                                const int q = static_cast<int>(svNumber(info.quality, SvKind::Code, "quality").value_or(0));
                                uiTip("获得：" + info.name + "x" + std::to_string(n), G_tb_TextColor.get(q).value_or(2));
                            }
                        }
                    }));
        // Tiles count from 0 and the drop table from 1. Drawing a tile also adds its line to
        // g_batTbMsg, so the text log is fed by the renderer and not by btnGet.
        if (auto list = end->getChildAs<pf::ui::List>("batDropList"))
            list->setItemRenderer(whileAlive([this](int i, const WidgetPtr& tile) {
                const Value d = endDrops_.isTable() ? endDrops_.get(Value(i + 1)) : Value();
                const int64_t id = svNumber(d.get("id"), SvKind::Id, "dropItem.id").value_or(0);
                const int64_t n = svNumber(d.get("addNumber"), SvKind::Count, "dropItem.addNumber").value_or(0);
                if (!g_gNodeConTrol) return;
                // Same rule as in btnGet: a negative count means equipment, which gets the reduced
                // id and no amount.
                const bool equ = n < 0;
                const auto name = g_gNodeConTrol->setAllItem(Value(equ ? fubenPk::spoilEquId(id) : id), com(tile),
                                                             equ ? Value() : Value(n), equ);
                if (name && g_batTbMsg)
                    g_batTbMsg->addTbTextMSg("获得：" + name->name + (equ ? std::string() : "x" + std::to_string(n)));
            }));
    }
    if (auto list = rootLayout->getChildAs<pf::ui::List>("batMsgList"))
        list->setItemRenderer(whileAlive([this](int i, const WidgetPtr& row) { setBatMsgListItem(i, row); }));
    if (auto res = layer("resItem"))
        g_SetBtnOne(res, "btn", Value(1), bound([] {
                        // The price rises with each purchase of the day and is worked out at the
                        // press. With 50 in row 101 and 10 in row 102, three earlier purchases
                        // make it 50 + 10 * 3 = 80.
                        const int64_t cost = static_cast<int64_t>(cfgValue(101) + cfgValue(102) * static_cast<double>(
                                                                                   counter(g_TaskStatisticsType.Daily_BuytiaozanNum)));
                        tbQDMsg msg;
                        msg.dec = "是否花费" + std::to_string(cost) + "元宝购买20次挑战";
                        msg.text1 = "确定";
                        msg.text2 = "取消";
                        msg.qdFunc = [] { request(6); };
                        // Both dialogs receive the same function, so request 6 is sent from one
                        // place whichever of them is there.
                        if (g_quedingItem)
                            g_quedingItem->openWnd(msg);
                        else
                            uiAskDialog(msg.dec, msg.qdFunc);
                    }));
    // Each call adds one more listener to the field, so this belongs to the set-up and not to
    // openWnd.
    initTouch();
    // Other code reaches the screen through these ports without holding a pointer to it.
    auto& port = ports::B_mapFubenPlayer;
    on(port.setBatMsgList, [this] { setBatMsgList(); });
    on(port.setPlayerPanle, [this] { setPlayerPanle(); });
    on(port.showBatAnima, [this](const Value& s, const Value& u, const Value& v1, const Value& v2, const Value& d) {
        showBatAnima(s, u, v1, v2, d);
    });
    on(port.delPlayerPanle, [this](const Value& u) { delPlayerPanle(u); });
    on(port.setResItem, [this] { setResItem(); });
    on(port.setTextFBName, [this] { setTextFBName(); });
}

void B_mapFubenPlayer::openWnd(const std::vector<Value>&) {
    // The pools of the last open are forgotten, and what they handed out goes with them.
    if (g_itemPoolContorl) g_itemPoolContorl->cleanItemCom(kWnd);
    for (const char* name : {"userPable", "userPable2"})
        if (auto l = layer(name)) l->removeChildren(true);
    if (g_newPayerRw) g_newPayerRw->openWnd(Value(1));
    // These tables still point to items of the layers just emptied. A leftover monster would be
    // picked by attackZHu, and a leftover avatar would be handed back to a pool that has forgotten
    // it.
    userItem.clear();
    tbEnemyItem.clear();
    tbCxItem.clear();
    touchUserID.reset();
    // With no time stored, the first reload after opening is allowed at once.
    ReloadFbTime.reset();
    // The counter and the flag go together: they give the first portal its shorter wait of 2
    // seconds again.
    cxCount_ = 0;
    firstCx_ = true;
    page("c1", 0);
    page("c2", 0);
    page("c3", 0);
    // Data 1 means that a shot is in flight. Stopping the walk also drops its arrival callback,
    // which would have cleared the flag, so it is cleared here; otherwise attackZHu would never
    // fire again.
    if (auto zd = child("zdItem")) {
        zd->setVisible(false);
        zd->setData(Value(0));
        zd->displayObject()->stopActionByTag(kWalkTag);
    }
    setResItem();
    // Must come after the layers are emptied, or the new avatar would be removed with the rest,
    // and before AIMove, which walks it.
    initMyItem();
    request(3);
    request(1);
    newCXPableSchedu();
    // Gives the first walk at once; the timer below only repeats it every 3 seconds.
    AIMove();
    if (rootLayout)
        rootLayout->displayObject()->schedule(whileAlive([this](double) { AIMove(); }), 3, pf::kRepeatForever,
                                              "fbPkWander");
    if (g_gNodeConTrol) g_gNodeConTrol->setItemCallback(GMaoPaoNumTag.tipBat, kWnd, 1, child("tipBat"));
    setTextFBName();
}

// ---------------------------------------------------------------------------------------
// Avatars

void B_mapFubenPlayer::initMyItem() {
    // Builds a new avatar at every opening, because openWnd has removed the former one with the
    // layer's other children.
    auto l2 = layer("userPable2");
    if (!l2) return;
    auto made = com(pf::ui::UIRoot::createObject("b_batSence", "ComponentRoleItemMY"));
    if (!made) return;
    myPlayer = made;
    l2->addChild(made);
    setText(made, "title", g_GameDataMgr.nickname.isNil() ? std::string() : g_GameDataMgr.nickname.toString());
    g_setTextColor(made->getChild("title"), 4);
    if (auto icon = made->getChild("icon")) {
        const Value head = other(otherDBMsgID.headID);
        icon->setIcon(avatarPicture(head.isNil() ? Value(1001) : head));
        icon->setScale(1.3, 1.3);
    }
    // Level 1 stands in while there is no g_baseConTrol.
    const double lev = g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1;
    setText(made, "textLev", numberToText(lev));
    made->setPosition(50, 369);
}

void B_mapFubenPlayer::initTouch() {
    auto field = layer("userPable");
    if (!field) return;
    pf::TouchListener l;
    auto walk = whileAlive([this](const pf::Touch& t) { return touchField(t); });
    l.onBegan = [walk](const pf::Touch& t) -> bool { return walk(t); };
    // A touch accepted by onBegan stops here, while one that touchField refuses can still reach
    // other listeners.
    l.swallow = true;
    pf::director().getEventDispatcher().addTouchListener(field->displayObject(), std::move(l));
}

bool B_mapFubenPlayer::touchField(const pf::Touch& t) {
    // The field's listener stays in place under other windows, so a touch counts only while this
    // window is on top and the avatar exists.
    if (!g_WndMgr || g_WndMgr->getTopWndID() != std::string(kWnd) || !myPlayer) return false;
    // Touch points run down from the top, the band is measured up from the bottom. A touch at y
    // 500 lies 940 above the edge and is taken; one at y 1200 lies 240 above it and is refused.
    // Both limits belong to the band.
    const double above = kScreenH - t.ui.y;
    if (above < kTouchLow || above > kTouchHigh) return false;
    // Ends a rest at once, so that the player's own command is not shown with the resting page.
    setPage(myPlayer, "c1", 0);
    // The target is the avatar's top left corner, shifted so that its bottom centre meets the
    // touch: an avatar 80 wide and 100 tall sent to (300, 600) gets (260, 500). No arrival
    // callback is given, so this walk ends without a rest.
    moveItemTopos(myPlayer, {t.ui.x - myPlayer->width() / 2, t.ui.y - myPlayer->height()});
    return true;
}

void B_mapFubenPlayer::moveItemTopos(const ComponentPtr& item, pf::Vec2 target, std::function<void()> onArrive,
                                     bool noFlip, double speed) {
    if (!item) return;
    const pf::NodePtr node = item->displayObject();
    // Two moves at once would pull the node both ways. The arrival callback is part of the stopped
    // sequence, so a walk that is replaced never reports its arrival.
    node->stopActionByTag(kWalkTag);
    const pf::Vec2 from{item->x(), item->y()};
    // The time follows from the distance, so the pace is the same for near and far targets: 300
    // points at speed 100 take 3 seconds. A speed of zero or less means kWalkSpeed.
    const double time = g_MathPosXY(from, target) / (speed > 0 ? speed : kWalkSpeed);
    if (!noFlip)
        if (auto icon = item->getChild("icon")) {
            // The size is taken without its sign, so an icon already mirrored is not turned back
            // by mistake. At scale 1.3 a target to the left gives -1.3, and one to the right or
            // straight above gives 1.3.
            const double sx = std::abs(icon->scaleX()), sy = icon->scaleY();
            icon->setScale(target.x < from.x ? -sx : sx, sy);
        }
    // The move runs on the display node, whose y axis points up, so (300, 500) is passed on as
    // (300, -500). The callback is the last step of the sequence and runs only after the full way.
    auto walk = pf::sequence({pf::moveTo(time, nodePoint(target)), pf::callFunc([onArrive] {
                                  if (onArrive) onArrive();
                              })});
    walk->setTag(kWalkTag);
    node->runAction(walk);
}

void B_mapFubenPlayer::moveItemPlaySettingXX(const ComponentPtr& item, double seconds) {
    if (!item) return;
    const pf::NodePtr node = item->displayObject();
    // Both actions stop first: a walk would carry the resting avatar on, and the timer of an
    // earlier rest would end the new one too soon.
    node->stopActionByTag(kWalkTag);
    node->stopActionByTag(kRestTag);
    setPage(item, "c1", 1);
    pf::ui::WidgetRef ref = item;
    auto rest = pf::sequence({pf::delayTime(seconds), pf::callFunc([ref] { setPage(com(ref.lock()), "c1", 0); })});
    rest->setTag(kRestTag);
    node->runAction(rest);
}

// The page is the only record of a rest, so whoever changes c1 of an avatar also changes what
// AIMove may do with it. A missing item or controller counts as not resting.
bool B_mapFubenPlayer::resting(const ComponentPtr& item) const {
    auto c = item ? item->getController("c1") : nullptr;
    return c && c->selectedIndex() == 1;
}

void B_mapFubenPlayer::AIMove() {
    const auto randomPoint = [] {
        // The ranges keep every goal inside the part of the field where avatars are meant to
        // stand.
        return pf::Vec2{static_cast<double>(pf::random(100, 630, "fbPkWalk")),
                        static_cast<double>(pf::random(300, 880, "fbPkWalk"))};
    };
    // A walk's end holds its avatar weakly: the action runs on the avatar's own node.
    if (myPlayer && !resting(myPlayer)) {
        pf::ui::WidgetRef me = myPlayer;
        moveItemTopos(myPlayer, randomPoint(), whileAlive([this, me] { moveItemPlaySettingXX(com(me.lock()), 5); }));
    }
    if (userItem.size() > 1) {
        // At most one of the other avatars gets a new goal per round. With four in the list the
        // draw runs from 2 to 4, which is index 1 to 3.
        const int64_t n = pf::random(2, static_cast<int64_t>(userItem.size()), "fbPkWalk");
        ComponentPtr who = userItem[static_cast<size_t>(n - 1)].second;
        pf::ui::WidgetRef ref = who;
        moveItemTopos(who, randomPoint(), whileAlive([this, ref] { moveItemPlaySettingXX(com(ref.lock()), 10); }));
    }
}

B_mapFubenPlayer::ComponentPtr B_mapFubenPlayer::takeUser() {
    auto field = layer("userPable");
    if (!field || !g_itemPoolContorl) return nullptr;
    // The factory is handed to the pool, so it holds the layer weakly. It also adds what it makes
    // to the layer, which is why no taker calls addChild.
    pf::ui::WidgetRef ref = field;
    return com(g_itemPoolContorl->initItemCom(kUserPool, kWnd, [ref]() -> PoolWidget {
        auto f = com(ref.lock());
        auto made = pf::ui::UIRoot::createObject("b_batSence", "ComponentRoleItemUser");
        if (f && made) f->addChild(made);
        return made;
    }));
}

void B_mapFubenPlayer::returnUser(const ComponentPtr& item) {
    if (!item) return;
    // An item goes back with nothing running on it. A walk left over would move it, and then put
    // it to rest, while it already shows another player.
    item->displayObject()->stopActionByTag(kWalkTag);
    item->displayObject()->stopActionByTag(kRestTag);
    if (g_itemPoolContorl) g_itemPoolContorl->returnItemCom(kUserPool, kWnd, item);
}

// Only hands the items back; the widgets stay with the pool for the next setPlayerPanle.
void B_mapFubenPlayer::clearUsers() {
    for (auto& [uid, item] : userItem) returnUser(item);
    userItem.clear();
}

void B_mapFubenPlayer::setPlayerPanle() {
    // The field is always rebuilt as a whole, and it is cleared before the cards are read, so
    // without a card table it ends up empty.
    clearUsers();
    const Value cards = g_fubenMsgPK ? g_fubenMsgPK->getfubenTbMsg() : Value();
    if (!cards.isTable()) return;
    for (const auto& [k, card] : cards.tbl()->entries()) {
        if (!card.isTable()) continue;
        // The card's own id comes first and the table key stands in for it: a card without an id
        // under key 12 belongs to user 12. A card with neither as a usable number is skipped.
        const auto uid = present(card.get("id").isNil() ? k : card.get("id"), SvKind::Id, "tbUserMsg.id");
        if (uid) setPlayerItemOne(*uid, card);
    }
}

void B_mapFubenPlayer::setPlayerItemOne(int64_t userId, const Value& card) {
    auto item = takeUser();
    if (!item) return;
    // A pooled item may still show the resting page of the player before, since returnUser stops
    // the timer that would have reset it.
    setPage(item, "c1", 0);
    setText(item, "title", card.get("nickName").isNil() ? std::string() : card.get("nickName").toString());
    if (auto icon = item->getChild("icon")) {
        const Value head = card.get("headMsg").get(Value(1));
        icon->setIcon(avatarPicture(head.isNil() ? Value(1001) : head));
    }
    setText(item, "textLev", numberToText(svNumber(card.get("roleLev"), SvKind::Level, "tbUserMsg.roleLev", 1).value_or(1)));
    item->setPosition(static_cast<double>(pf::random(80, 600, "fbPkPlace")),
                      static_cast<double>(pf::random(300, 900, "fbPkPlace")));
    // The button keeps the id and not the card, so a tap shows the card as the data holds it at
    // that moment.
    g_SetBtnOne(nullptr, "", Value(userId), bound([this, userId] { showPlayerDec(userId); }), item);
    userItem.emplace_back(userId, item);
}

void B_mapFubenPlayer::delPlayerPanle(const Value& userId) {
    // An unusable id changes nothing. A usable one closes the card below even if that player has
    // no avatar on the field.
    const auto uid = present(userId, SvKind::Id, "userID");
    if (!uid) return;
    for (auto it = userItem.begin(); it != userItem.end(); ++it)
        if (it->first == *uid) {
            returnUser(it->second);
            userItem.erase(it);
            // The erase has made the iterator invalid, so the loop must end here.
            break;
        }
    page("c1", 0);
    touchUserID.reset();
}

void B_mapFubenPlayer::btnReload() {
    const double now = g_getCursvTime();
    // The first press after opening always passes, as no time is stored yet.
    if (ReloadFbTime && now - *ReloadFbTime < kReloadGap) {
        uiTip("你刷新太快了，请稍等, 20秒后可刷新");
        return;
    }
    // Stored for accepted presses only, so impatient tapping does not lengthen the wait.
    ReloadFbTime = now;
    // The field stays empty from here until setPlayerPanle runs again.
    clearUsers();
    request(4);
}

// ---------------------------------------------------------------------------------------
// The card and the raid

void B_mapFubenPlayer::showPlayerDec(int64_t userId) {
    const Value card = g_fubenMsgPK ? g_fubenMsgPK->getfubenTbMsg(Value(userId)) : Value();
    page("c1", 2);
    auto dec = layer("playerDecPanle");
    if (!dec) return;
    const Value head = card.get("headMsg");
    if (g_gNodeConTrol)
        g_gNodeConTrol->setPlayerHeadItem(com(dec->getChild("headItem")), head.get(Value(1)), head.get(Value(2)),
                                          head.get(Value(3)), card.get("roleLev"), card.get("nickName"));
    const Value heroes = card.get("heroInfo");
    for (int s = 1; s <= 3; ++s) {
        auto slot = com(dec->getChild("batHeroItem" + std::to_string(s)));
        if (!slot) continue;
        const Value hero = heroes.get(Value(s));
        // Page 1 shows a hero and page 3 an empty slot; a hero without a numeric id counts as
        // empty.
        if (hero.get("id").isNumber()) {
            setPage(slot, "c1", 1);
            if (g_gNodeConTrol) g_gNodeConTrol->setPlayerHeroHeadItem(com(slot->getChild("heroItem")), hero);
        } else {
            setPage(slot, "c1", 3);
        }
    }
    const Value fights = card.get("fubenBatMsg");
    // Entry 1 holds the wins and entry 2 the losses. With 30 and 10 the four texts read 30, 10, 40
    // and 75.
    const int64_t w = svNumber(fights.get(Value(1)), SvKind::Count, "fubenBatMsg").value_or(0);
    const int64_t l = svNumber(fights.get(Value(2)), SvKind::Count, "fubenBatMsg").value_or(0);
    setNum(dec->getChild("textMsg1"), static_cast<double>(w));
    setNum(dec->getChild("textMsg2"), static_cast<double>(l));
    setNum(dec->getChild("textMsg3"), static_cast<double>(w + l));
    setNum(dec->getChild("textMsg4"), fubenPk::winRate(w, l));
    // From here on btnBat aims at this player, until the card is closed or the player is removed.
    touchUserID = userId;
}

void B_mapFubenPlayer::btnBat() {
    page("c1", 0);
    // The id stays stored after the press; without a chosen player an empty value is sent.
    request(5, touchUserID ? Value(*touchUserID) : Value());
}

// Fills the end panel for both sides and starts the strikes. The outcome is already known in
// status, but it is shown only by the last strike. value1 holds the values of the own heroes,
// value2 those of the opponent's.
void B_mapFubenPlayer::showBatAnima(const Value& status, const Value& userId, const Value& value1,
                                    const Value& value2, const Value& dropItem) {
    setResItem();
    auto end = layer("endPanle");
    page("c2", 2);
    if (!end) return;
    // Page 2 is the running fight; showEndPanle later turns it to 1 for a win or 0 for a loss.
    setPage(end, "c1", 2);
    endStatus_ = status;
    // Has to be set before setNumItems below, because the tile renderer reads it. Anything but a
    // table becomes empty and gives a list of no tiles.
    endDrops_ = dropItem.isTable() ? dropItem : Value();
    const auto uid = present(userId, SvKind::Id, "userID");
    const Value card = uid && g_fubenMsgPK ? g_fubenMsgPK->getfubenTbMsg(Value(*uid)) : Value();
    const Value head = card.get("headMsg");
    if (g_gNodeConTrol)
        g_gNodeConTrol->setPlayerHeadItem(com(end->getChild("playerItem")), head.get(Value(1)), head.get(Value(2)),
                                          head.get(Value(3)), card.get("roleLev"), card.get("nickName"));
    if (g_WndMgr) g_WndMgr->setHeadItemIcon(com(end->getChild("myItem")));
    // The flags record which slots really hold a hero, so that fightOrder skips the empty ones.
    bool own[3] = {false, false, false}, opp[3] = {false, false, false};
    double a = 0, b = 0;
    const Value heroes = card.get("heroInfo");
    for (int s = 1; s <= 3; ++s) {
        auto slot = com(end->getChild("batHeroItem2" + std::to_string(s)));
        if (!slot) continue;
        // Removes the mark that showEndPanle left on a beaten hero after an earlier raid.
        setPage(slot, "c2", 0);
        const Value hero = heroes.get(Value(s));
        const auto heroId = present(hero.get("id"), SvKind::Id, "heroInfo.id");
        if (heroId) {
            setPage(slot, "c1", 1);
            if (g_gNodeConTrol) g_gNodeConTrol->setPlayerHeroHeadItem(com(slot->getChild("heroItem")), hero);
            const double v = heroValue(value2, *heroId);
            setText(slot, "textAtt", attText(*heroId, v));
            setPage(slot, "c3", 1);
            b += v;
            opp[s - 1] = true;
        } else {
            setPage(slot, "c3", 0);
            setPage(slot, "c1", 3);
        }
    }
    const Value line = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.tbBatHero)) : Value();
    for (int s = 1; s <= 3; ++s) {
        auto slot = com(end->getChild("batHeroItem1" + std::to_string(s)));
        if (!slot) continue;
        setPage(slot, "c2", 0);
        // The own line is a table of hero ids by slot; a missing line and an id of zero or less
        // both give an empty slot.
        const int64_t heroId =
            line.isTable() ? svNumber(line.get(Value(s)), SvKind::Id, "tbBatHero").value_or(0) : 0;
        if (heroId > 0) {
            setPage(slot, "c1", 1);
            if (g_gNodeConTrol) g_gNodeConTrol->setHeroHeadItem(com(slot->getChild("heroItem")), heroId);
            const double v = heroValue(value1, heroId);
            setText(slot, "textAtt", attText(heroId, v));
            setPage(slot, "c3", 1);
            a += v;
            own[s - 1] = true;
        } else {
            setPage(slot, "c3", 0);
            setPage(slot, "c1", 3);
        }
    }
    // The odds are only for show, made from the summed values of both sides: 300 against 100 reads
    // 75 and 25. They have no part in the result.
    const auto [ra, rb] = fubenPk::odds(a, b);
    setNum(end->getChild("textWinRa1"), ra);
    setNum(end->getChild("textWinRa2"), rb);
    if (auto list = end->getChildAs<pf::ui::List>("batDropList")) {
        const int n = endDrops_.isTable() ? static_cast<int>(endDrops_.tbl()->size()) : 0;
        list->setNumItems(n);
    }
    // Must be ready before the timer starts, since every strike picks its slot from it.
    fightOrder = fubenPk::fightOrder(own, opp);
    if (auto clip = end->getChild("animaD")) clip->setVisible(false);
    // Six ticks at 0.7 seconds. The count starts at 0 and is raised before use, so strike sees 1
    // to 6; it sits behind a shared pointer so that copies of the callback count together.
    if (g_scheduleTime)
        g_scheduleTime->scheduleByTimes(end->displayObject(), 0.7, 6, whileAlive([this, tick = std::make_shared<int>(0)] {
                                            strike(++*tick);
                                        }));
}

void B_mapFubenPlayer::strike(int tick) {
    auto end = layer("endPanle");
    if (!end) return;
    if (!fightOrder.empty()) {
        // The order repeats until the ticks run out: 1, 4, 5, 3 gives 1, 4, 5, 3, 1, 4 over six
        // ticks.
        const int pos = fightOrder[static_cast<size_t>(tick - 1) % fightOrder.size()];
        page("c5", pos);
        // Positions 4 to 6 are the opponent's slots 1 to 3, so 5 leads to batHeroItem22.
        const std::string slotName = pos <= 3 ? "batHeroItem1" + std::to_string(pos) : "batHeroItem2" + std::to_string(pos - 3);
        auto clip = std::dynamic_pointer_cast<pf::ui::MovieClip>(end->getChild("animaD"));
        if (auto slot = end->getChild(slotName); slot && clip) {
            // Centres the clip on the slot: a slot at x 100 and 80 wide puts a clip 120 wide at
            // 100 + 40 - 60 = 80.
            clip->setPosition(slot->x() + slot->width() / 2 - clip->width() / 2,
                              slot->y() + slot->height() / 2 - clip->height() / 2);
            clip->setVisible(true);
            // The callback is stored in the clip itself, so a strong pointer would keep the clip
            // alive for good.
            pf::ui::WidgetRef ref = clip;
            clip->setPlaySettings(0, -1, 1, -1, [ref] {
                if (auto c = ref.lock()) c->setVisible(false);
            });
            clip->setPlaying(true);
        }
        uiPlayEffect(46);
    }
    // Stands outside the test for an empty order, so the result appears even when no slot held a
    // hero.
    if (tick == 6) showEndPanle(endStatus_, endDrops_);
}

void B_mapFubenPlayer::showEndPanle(const Value& status, const Value&) {
    auto end = layer("endPanle");
    page("c2", 1);
    if (!end) return;
    // Only the number 1 is a win; a missing status or any other value shows the loss.
    const bool won = status.isNumber() && status.asNumber() == 1;
    setPage(end, "c1", won ? 1 : 0);
    uiPlayEffect(won ? 55 : 25);
    if (auto t = rootLayout->getTransition(won ? "t0" : "t1")) t->play();
    // The marks go to the losing side: the opponent's slots after a win, the own ones after a
    // loss.
    const char* side = won ? "batHeroItem2" : "batHeroItem1";
    for (int s = 1; s <= 3; ++s) {
        auto slot = com(end->getChild(side + std::to_string(s)));
        auto c1 = slot ? slot->getController("c1") : nullptr;
        // Only slots with a hero get the mark; an empty one stands at page 3 and is passed over.
        if (c1 && c1->selectedIndex() == 1) setPage(slot, "c2", 1);
    }
}

// ---------------------------------------------------------------------------------------
// Raids left, the log, the map

void B_mapFubenPlayer::setResItem() {
    auto res = layer("resItem");
    if (!res) return;
    // What is left is the limit in row 100 less the day's raids: with 20 in the row and 6 done, it
    // shows 14.
    setNum(res->getChild("textNum"), cfgValue(100) - static_cast<double>(counter(g_TaskStatisticsType.Daily_tiaozanNum)));
}

void B_mapFubenPlayer::setBatMsgList() {
    auto list = rootLayout ? rootLayout->getChildAs<pf::ui::List>("batMsgList") : nullptr;
    if (!list || !g_fubenMsgPK) return;
    const Value all = g_fubenMsgPK->getTbfubenBatMsg();
    const int n = static_cast<int>(all.tbl()->size());
    // Only the row count is handed over; setBatMsgListItem reads each entry when its row is drawn.
    list->setNumItems(n);
    if (n > 0 && g_gNodeConTrol) g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.tipBat, Value(g_fubenMsgPK->unclaimedCount()));
}

void B_mapFubenPlayer::setBatMsgListItem(int index, const WidgetPtr& w) {
    auto row = com(w);
    if (!row || !g_fubenMsgPK) return;
    // Rows count from 0 and log entries from 1.
    const Value e = g_fubenMsgPK->getTbfubenBatMsg(index + 1);
    if (!e.isTable()) return;
    // Both fields default to 1, which means beaten for the result and nothing to claim for the
    // status, so an incomplete entry offers no button.
    const int result = static_cast<int>(e.get("result").asInt(1));
    const int status = static_cast<int>(e.get("status").asInt(1));
    setPage(row, "c1", result);
    const auto when = present(e.get("batTime"), SvKind::Time, "fubenPkMsgInfo.batTime");
    const std::string ago = when ? getStrTime(static_cast<double>(*when)) : std::string();
    setText(row, "TextlDec",
            std::string(result == 0 ? "攻击了你，被你击溃了，灰溜溜的逃走。你获得了一些资源。  ("
                                    : "把你击败了，拿走了系统奖励  (") +
                ago + ")");
    const Value head = e.get("headMsg");
    if (g_gNodeConTrol)
        g_gNodeConTrol->setPlayerHeadItem(com(row->getChild("headItem")), head.get(Value(1)).isNil() ? Value(1001) : head.get(Value(1)),
                                          Value(), Value(0), e.get("roleLev"), e.get("nickName"));
    setText(row, "textName", e.get("nickName").isNil() ? std::string() : e.get("nickName").toString());
    // A line without a claim keeps no button of the line drawn before it in this slot.
    setPage(row, "c2", result == 0 ? status : 1);
    const int64_t id = svNumber(e.get("id"), SvKind::Id, "fubenPkMsgInfo.id").value_or(0);
    pf::ui::WidgetRef ref = row;
    g_SetBtnOne(row, "btnget", Value(id), bound([this, id, ref] {
                    if (!g_fubenMsgPK) return;
                    // The claim is noted, along with the function that turns the row to page 1,
                    // before the request goes out, so no answer can get ahead of it.
                    g_fubenMsgPK->claimSent(id, whileAlive([ref](int64_t) { setPage(com(ref.lock()), "c2", 1); }));
                    request(2, Value(id));
                }));
}

void B_mapFubenPlayer::setChuangePanle() {
    auto chooser = layer("chuangePanle");
    if (!chooser) return;
    const int64_t t = svNumber(other(otherDBMsgID.guajiMapType), SvKind::Index, "guajiMapType").value_or(0);
    // Limited to the three pages there are, so a stored 5 opens at page 2. The page is set before
    // the chooser comes into view.
    setPage(chooser, "c1", static_cast<int>(std::clamp<int64_t>(t, 0, 2)));
    page("c3", 1);
}

void B_mapFubenPlayer::setTextFBName() {
    int64_t map = svNumber(other(otherDBMsgID.curMap), SvKind::Id, "curMap").value_or(0);
    // Falls back step by step: no current map means the highest one reached, and without that map
    // 1. A curMap of 0 with a maxMap of 12 shows row 12, for the name and the background alike.
    if (map <= 0) map = svNumber(other(otherDBMsgID.maxMap), SvKind::Id, "maxMap").value_or(0);
    if (map <= 0) map = 1;
    const Value row = getCfgMsg("map_D", Value(map));
    if (auto t = child("textFBName")) t->setText(row.get("name").asString() + "【挂机】");
    if (auto bg = child("mapBg")) bg->setIcon(iconConTrol::getBgMapIcon(row.get("bgIcon").asString()));
}

// ---------------------------------------------------------------------------------------
// Exploration time

double B_mapFubenPlayer::getMAxOffTime() const {
    // Everything is in seconds, and each unit of the two bonuses adds an hour: 28800 in row 103
    // with bonuses of 2 and 1 gives 28800 + 10800 = 39600.
    const double vip = g_baseConTrol ? g_baseConTrol->isOpenVipLev(8).first.asNumber(0) : 0;
    const double sect = g_shimenMsg ? g_shimenMsg->getSmSkillValue(13) : 0;
    return cfgValue(103) + 3600 * vip + 3600 * sect;
}

void B_mapFubenPlayer::showOffNtime(bool atOpen) {
    const double cap = getMAxOffTime();
    // Without a start time the clock reads 0 and request 9 is sent. Otherwise the time is held
    // between 0 and the cap, so a start ahead of the server clock shows 0, and 50000 seconds
    // against a cap of 39600 show 39600.
    const auto start = present(other(otherDBMsgID.guajiGetTime), SvKind::Time, "guajiGetTime");
    double t = 0;
    if (!start)
        request(9);
    else
        t = std::clamp(g_getCursvTime() - static_cast<double>(*start), 0.0, cap);
    const std::string text = "已探索：" + getStrTimeByS(t, 2);
    const auto fill = [&](const ComponentPtr& in, const char* bar, const char* label) {
        if (!in) return;
        if (auto b = std::dynamic_pointer_cast<pf::ui::ProgressBar>(in->getChild(bar))) {
            b->setMax(cap);
            b->setValue(t);
        }
        if (auto l = in->getChild(label)) l->setText(text);
    };
    fill(rootLayout, "barTImeD", "textTimeD");
    auto c1 = rootLayout ? rootLayout->getController("c1") : nullptr;
    // The panel is refreshed only while it is visible, plus once at opening so that it already
    // holds a time before it is first shown.
    if (atOpen || (c1 && c1->selectedIndex() == 3)) fill(layer("tansuoPanle"), "barTIme", "textTime");
}

// ---------------------------------------------------------------------------------------
// Portals, monsters, the shot and the coins

void B_mapFubenPlayer::newCXPableSchedu() {
    if (!rootLayout) return;
    const pf::NodePtr node = rootLayout->displayObject();
    node->schedule(whileAlive([this](double) {
                       cxCount_ += 0.1;
                       // Adding 0.1 fifty times can end a hair below 5; the small margin keeps the
                       // portal from coming one tick late. The first wait is 2 seconds, the later
                       // ones 5.
                       if (cxCount_ + 1e-9 >= (firstCx_ ? 2 : 5)) {
                           cxCount_ = 0;
                           firstCx_ = false;
                           showCxItem();
                       }
                   }),
                   0.1, pf::kRepeatForever, "fbPkCx");
    // Runs once before the clock starts, to fill the bars without a second of delay and to reach
    // the hidden panel too.
    showOffNtime(true);
    // One clock drives both the shots and the time, so a new shot starts at most once a second.
    node->schedule(whileAlive([this](double) {
                       attackZHu();
                       showOffNtime();
                   }),
                   1, pf::kRepeatForever, "fbPkClock");
}

void B_mapFubenPlayer::showCxItem() {
    auto l2 = layer("userPable2");
    if (!l2 || !g_itemPoolContorl) return;
    pf::ui::WidgetRef ref = l2;
    auto cx = g_itemPoolContorl->initItemCom(kCxPool, kWnd, [ref]() -> PoolWidget {
        auto l = com(ref.lock());
        auto made = pf::ui::UIRoot::createObject("y_newPng", "chuansong0");
        if (l && made) l->addChild(made);
        return made;
    });
    if (!cx) return;
    // The pool's index names the portal from here on: it is the key in tbCxItem and the leading
    // part of its monsters' keys.
    const int64_t cxIndex = svNumber(cx->data(), SvKind::Index, "pool").value_or(0);
    const double px = static_cast<double>(pf::random(150, 600, "fbPkCx"));
    const double py = static_cast<double>(pf::random(200, 880, "fbPkCx"));
    cx->setPosition(px, py);
    tbCxItem[cxIndex] = com(cx);
    // The portal lets out three to six monsters, one per tick 2 seconds apart, and closes after
    // the last.
    const int n = static_cast<int>(pf::random(3, 6, "fbPkCx"));
    auto released = std::make_shared<int>(0);
    if (!g_scheduleTime) return;
    g_scheduleTime->scheduleByTimes(cx->displayObject(), 2, n, whileAlive([this, cxIndex, px, py, n, released, ref] {
        auto l = com(ref.lock());
        if (!l || !g_itemPoolContorl) return;
        pf::ui::WidgetRef lref = l;
        auto monster = com(g_itemPoolContorl->initItemCom(kEnemyPool, kWnd, [lref]() -> PoolWidget {
            auto layer2 = com(lref.lock());
            auto made = pf::ui::UIRoot::createObject("b_batSence", "ComponentCxEnemy");
            if (layer2 && made) layer2->addChild(made);
            return made;
        }));
        if (monster) {
            const int64_t mIndex = svNumber(monster->data(), SvKind::Index, "pool").value_or(0);
            // Monsters scatter around a point 70 below the portal: from (300, 400) they land at x
            // 200 to 400 and y 420 to 520.
            monster->setPosition(px + static_cast<double>(pf::random(-100, 100, "fbPkEnemy")),
                                 py + 70 + static_cast<double>(pf::random(-50, 50, "fbPkEnemy")));
            if (auto t0 = monster->getTransition("t0")) t0->play();
            if (auto icon = monster->getChild("icon")) {
                const bool left = pf::random(1, 100, "fbPkEnemy") < 50;
                // The scale is set outright and not multiplied, so a reused monster keeps its size
                // however often it turns.
                icon->setScale(left ? -0.6 : 0.6, 0.6);
            }
            // Portal 2 and monster 15 give key 20015. The map is ordered, so a portal's monsters
            // lie side by side and closeCx can cut them out as one range; that holds while monster
            // indices stay from 1 to 9999.
            tbEnemyItem[cxIndex * 10000 + mIndex] = monster;
        }
        // Counted even when the pool gave no monster, so that the portal still closes.
        if (++*released == n) closeCx(cxIndex);
    }));
}

void B_mapFubenPlayer::closeCx(int64_t cxIndex) {
    auto it = tbCxItem.find(cxIndex);
    // Closing a portal that is no longer listed does nothing.
    if (it == tbCxItem.end()) return;
    if (g_itemPoolContorl) g_itemPoolContorl->returnItemCom(kCxPool, kWnd, it->second);
    tbCxItem.erase(it);
    // Takes the monsters nobody has shot along with the portal: for portal 2 the keys 20001 to
    // 29999. The erase returns the next iterator, as the old one is no longer valid.
    for (auto m = tbEnemyItem.lower_bound(cxIndex * 10000 + 1); m != tbEnemyItem.end() && m->first < cxIndex * 10000 + 10000;) {
        if (g_itemPoolContorl) g_itemPoolContorl->returnItemCom(kEnemyPool, kWnd, m->second);
        m = tbEnemyItem.erase(m);
    }
}

void B_mapFubenPlayer::attackZHu() {
    if (tbEnemyItem.empty() || !myPlayer) return;
    auto zd = com(child("zdItem"));
    // Only one shot flies at a time; data 1 marks it until attackZHuAnima clears it.
    if (!zd || zd->data().asNumber(0) == 1) return;
    // The first entry has the lowest key, so the portal with the lowest index is cleared first.
    const auto [key, monster] = *tbEnemyItem.begin();
    zd->setPosition(myPlayer->x() + myPlayer->width() / 2 - zd->width() / 2, myPlayer->y());
    zd->setVisible(true);
    zd->setData(Value(1));
    // The goal is the shot's top left corner, so that both centres meet: a monster at x 200 and 80
    // wide takes a shot 20 wide at 230.
    const pf::Vec2 at{monster->x() + monster->width() / 2 - zd->width() / 2,
                      monster->y() + monster->height() / 2 - zd->height() / 2};
    pf::ui::WidgetRef target = monster;
    // Before C++20 a lambda cannot capture a structured binding, so the key gets a variable of its
    // own.
    const int64_t k = key;
    // The shot uses the avatars' walk with its own speed and without mirroring its icon.
    moveItemTopos(zd, at, whileAlive([this, k, target] { attackZHuAnima(k, com(target.lock())); }), true, kShotSpeed);
}

void B_mapFubenPlayer::attackZHuAnima(int64_t key, const ComponentPtr& monster) {
    // Comes before any return, so that a shot at a vanished target still makes way for the next
    // one.
    if (auto zd = child("zdItem")) {
        zd->setVisible(false);
        zd->setData(Value(0));
    }
    // The monster may have left with its portal while the shot flew.
    auto it = tbEnemyItem.find(key);
    // Nothing is dropped or handed back in that case, since closeCx has already returned the
    // monster to its pool.
    if (!monster || it == tbEnemyItem.end() || it->second != monster) return;
    // Read before the monster is returned, because its item may be placed elsewhere afterwards.
    const pf::Vec2 at{monster->x() + monster->width() / 2, monster->y() - 70};
    for (int i = 0; i < 3; ++i) dropCoin(at);
    uiPlayEffect(78);
    if (g_itemPoolContorl) g_itemPoolContorl->returnItemCom(kEnemyPool, kWnd, monster);
    tbEnemyItem.erase(it);
}

void B_mapFubenPlayer::dropCoin(pf::Vec2 at) {
    auto l2 = layer("userPable2");
    // g_action is required as well: the end of the drop is what returns the coin, so a coin
    // without it would stay on the field.
    if (!l2 || !g_itemPoolContorl || !g_action) return;
    pf::ui::WidgetRef ref = l2;
    auto coin = g_itemPoolContorl->initItemCom(kCoinPool, kWnd, [ref]() -> PoolWidget {
        auto l = com(ref.lock());
        auto made = pf::ui::UIRoot::createObject("b_batSence", "ComponentDropCoin");
        if (l && made) l->addChild(made);
        return made;
    });
    if (!coin) return;
    coin->setPosition(at.x - coin->width() / 2, at.y);
    // Each coin draws its own sideways drift and height, so three coins from one point spread
    // apart.
    const double dx = static_cast<double>(pf::random(-50, 50, "fbPkCoin"));
    const double h = static_cast<double>(pf::random(30, 80, "fbPkCoin"));
    pf::ui::WidgetRef cref = coin;
    // The coin goes back to its pool only when the drop has ended; until then it cannot be handed
    // out again.
    g_action->dropAction(coin->displayObject(), pf::Vec2{dx, 10}, h, std::nullopt, whileAlive([cref](const pf::NodePtr&) {
                             if (auto c = cref.lock(); c && g_itemPoolContorl)
                                 g_itemPoolContorl->returnItemCom(kCoinPool, kWnd, c);
                         }));
}

PF_REGISTER_MODULE("app.views.B_mapFubenPlayer",
                   [] { registerFeature("exploreScreen").screen<B_mapFubenPlayer>("app.views.B_mapFubenPlayer"); });
