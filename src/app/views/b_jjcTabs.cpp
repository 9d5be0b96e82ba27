// The arena screen's tabs: the tasks with their levels, the shop with the goods detail, the
// ranking with a player's detail, and the log with the player's own arena panel.
#include <algorithm>
#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/jjcMsg.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/b_jjc.h"
#include "app/views/b_jjcParts.h"
#include "app/views/batScreenParts.h"
#include "config/Config.h"
#include "platform/engine/Random.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using pf::ui::Component;
using pf::ui::List;
using pf::ui::Widget;

using namespace jjcParts;
// Accepts null, so callers can pass the result of a path lookup unchecked.
void onTap(const std::shared_ptr<Widget>& w, BtnHandler fn) {
    if (w) g_SetBtnOne(nullptr, "", Value(), std::move(fn), w);
}
// A free function, so a handler such as the shop's buy button can send a request without holding
// the screen.
void request(int64_t nType, const Value& id = Value()) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_jjcInfo(Value(nType), id);
}
// Task 3 at level 2 has the key 302. The claim request sends the same number.
Value taskRow(int64_t task, int64_t level) { return getCfgMsg(Value("jjcRenwu_D"), Value(task * 100 + level)); }
// Nil without the store or without progress on the task; num() then reads it as 0.
Value myTask(int64_t task) {
    return g_jjcMsg ? g_jjcMsg->getMyjjcMsg().get({Value("myRwInfo"), Value(task)}) : Value();
}
int tier() { return g_jjcMsg ? g_jjcMsg->getMyJJCLev() : 1; }
// A level row's reward columns for the player's tier, tier 1's where the tier gives no goods.
struct Reward {
    int64_t goods, count;
    std::string text;
};
Reward rewardOf(const Value& row) {
    // The test is made on the goods column alone, but goods, count and text then come from the
    // same tier: in tier 3 with goodsID3 at 0, goodsID1, nums1 and goodsName1 are used together.
    int t = tier();
    if (num(row.get("goodsID" + std::to_string(t))) == 0) t = 1;
    const std::string k = std::to_string(t);
    return {num(row.get("goodsID" + k)), num(row.get("nums" + k)), str(row.get("goodsName" + k))};
}
bool isGoods(int64_t id) { return id > 10000227; }
// Both bounds are exclusive: 1001 to 4009 are head pieces. An id such as 5000 falls in neither
// range, and the tile and the detail then keep their previous look.
bool isHeadPiece(int64_t id) { return id > 1000 && id < 4010; }
// The limit line of a shop row: a total limit ("限购" n "个") or a daily one.
std::string limitLine(const Value& row, int64_t left) {
    return num(row.get("sellNum")) > 0 ? "限购" + std::to_string(left) + "个" : "今日可购" + std::to_string(left) + "次";
}

}  // namespace

// ---------------------------------------------------------------- tasks

void b_jjc::setRwPanle() {
    auto list = rootLayout ? std::dynamic_pointer_cast<List>(rootLayout->getChildByPath("rwPage/rwList")) : nullptr;
    if (!list) return;
    const Value mine = g_jjcMsg ? g_jjcMsg->getMyjjcMsg() : Value();
    setPage(childCom("rwPage"), "c1", num(mine.get("myZhenYin")) == 2 ? 1 : 0);
    // The renderer is set before the count, so rows created by setNumItems already have it. List
    // indexes start at 0 and tasks at 1.
    list->setItemRenderer([this](int i, const WidgetPtr& row) { setRWListItem(row, i + 1); });
    list->setNumItems(7);
}

void b_jjc::setRWListItem(const WidgetPtr& given, int64_t task) {
    WidgetPtr row = given;
    if (!row) {
        auto list = rootLayout ? std::dynamic_pointer_cast<List>(rootLayout->getChildByPath("rwPage/rwList")) : nullptr;
        // The list may keep fewer row widgets than items, so the item index is translated to a
        // child index. A task without a row on screen gives an index out of range and is not
        // drawn.
        const int child = list ? list->itemIndexToChildIndex(static_cast<int>(task - 1)) : -1;
        row = child >= 0 && child < list->numChildren() ? list->getChildAt(child) : nullptr;
    }
    if (!row) return;
    row->setData(Value(task));
    const int64_t p = num(myTask(task).get("number"));
    // Finds the first level whose need is still above the progress. With needs 5, 10 and 20 and a
    // progress of 10, levels 1 and 2 are done and the level is 3. It stays 0 when no level is
    // left, up to six or the first missing row.
    int64_t level = 0;
    for (int64_t i = 1; i <= 6; ++i) {
        const Value r = taskRow(task, i);
        if (!r.isTable()) break;
        if (num(r.get("value")) > p) {
            level = i;
            break;
        }
    }
    // Level 0 has no row, so the title, bar and reward come from level 1 while textLev shows 0.
    const Value r = taskRow(task, level > 0 ? level : 1);
    if (auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(sub(row, "bar"))) {
        // At least 1, so a missing row does not give the bar an empty range.
        bar->setMax(static_cast<double>(std::max<int64_t>(num(r.get("value")), 1)));
        bar->setValue(static_cast<double>(p));
    }
    setText(row, "textTitle", str(r.get("desc")));
    setText(row, "textLev", std::to_string(level));
    const Reward rw = rewardOf(r);
    setRewardGoodsItem(subCom(row, "rewardItem"), rw.goods, rw.count);
    onTap(sub(row, "btnDec"), bound([this, task] { showRenwuDec(task); }));
}

void b_jjc::showRenwuDec(int64_t task) {
    auto panel = childCom("rwDec");
    if (!panel) return;
    page("c5", 2);
    // The level 1 row also carries what holds for the whole task: its description, its kind and
    // its number of levels.
    const Value first = taskRow(task, 1);
    setText(panel, "textDesc", str(first.get("descn")));
    const Value mine = g_jjcMsg ? g_jjcMsg->getMyjjcMsg() : Value();
    setPage(panel, "c1", num(mine.get("myZhenYin")) == 2 ? 1 : 0);
    const int64_t kind = num(first.get("nType"));
    // Kind 1 resets daily, kind 7 shows no reset line, and the others reset with the season.
    setText(panel, "textReset", kind == 1 ? "该任务每日重置" : kind == 7 ? "" : "该任务每赛季重置");
    auto list = panel->getChildAs<List>("lvList");
    if (!list) return;
    list->setItemRenderer([this, task](int i, const WidgetPtr& row) { showRenwuDecItemOne(row, task, i + 1); });
    // The clamp keeps a negative or very large number in the table from reaching the list.
    list->setNumItems(static_cast<int>(std::clamp<int64_t>(num(first.get("maxLev")), 0, 100)));
}

void b_jjc::showRenwuDecItemOne(const WidgetPtr& given, int64_t task, int64_t level) {
    // After a claim the port names the task and level but no row; touchRwItem is the row whose
    // button was tapped last.
    const WidgetPtr row = given ? given : touchRwItem;
    if (!row) return;
    const Value r = taskRow(task, level);
    const Value info = myTask(task);
    const int64_t p = num(info.get("number"));
    const int64_t need = num(r.get("value"));
    setText(row, "textLev", std::to_string(level));
    setText(row, "textNeed", std::to_string(need) + "次");
    setText(row, "textReward", rewardOf(r).text);
    setText(row, "textProgress", "(" + std::to_string(p) + "/" + std::to_string(need) + ")");
    // The order of the tests decides the page. With a need of 10, a progress of 9 gives page 0; at
    // 10 the page is 1 if the reward status of the level is 1, and 2 otherwise. The claim button
    // is wired for page 2 alone.
    if (p < need) {
        setPage(row, "c1", 0);
        return;
    }
    if (num(info.get({Value("rewardStatus"), Value(level)})) == 1) {
        setPage(row, "c1", 1);
        return;
    }
    setPage(row, "c1", 2);
    // Clears the count written above, which is written again on each draw, so a row reused for
    // another level gets it back.
    setText(row, "textProgress", "");
    // The row is held weakly: its button lives inside it.
    std::weak_ptr<Widget> weakRow = row;
    onTap(sub(row, "btnLQ"), bound([this, weakRow, task, level] {
        // Remembered before sending, since the answer's redraw looks for the row here. It becomes
        // null if the row is gone by the time of the tap, and the redraw then does nothing.
        touchRwItem = weakRow.lock();
        send(6, Value(task * 100 + level));
    }));
}

void b_jjc::setRewardGoodsItem(const ComponentPtr& tile, int64_t g, int64_t n, bool withText, bool ornament) {
    // Shared by the task rows, the shop rows and the goods detail. withText controls the name,
    // ornament the picture of a decoration; the count is written in either case.
    if (!tile) return;
    if (isGoods(g)) {
        setPage(tile, "c1", 0);
        const Value row = getCfgMsg(Value("goods_D"), Value(g));
        auto item = subCom(tile, "item");
        setText(item, "textBg", str(row.get("value5")));
        const std::string icon = str(row.get("icon"));
        if (auto i = sub(item, "icon")) i->setIcon(batScreen::safeName(icon) ? iconConTrol::getGoodsIcon(icon) : "");
        setText(item, "title", withText ? str(row.get("name")) : "");
        setText(item, "textNum", "x" + std::to_string(n));
    } else if (isHeadPiece(g)) {
        setPage(tile, "c1", 1);
        const Value row = getCfgMsg(Value("headKuang_D"), Value(g));
        auto head = subCom(tile, "headItem");
        const std::string icon = str(row.get("icon"));
        const std::string url = batScreen::safeName(icon) ? iconConTrol::getHeadIcon(icon) : "";
        const int64_t kind = num(row.get("nType"));
        auto inside = sub(head, "icon");
        auto frame = sub(head, "btnHeadKuang");
        auto sp = sub(head, "spIcon");
        // Hidden first because the tile may have shown a decoration before; the branch for kind 3
        // shows it again.
        if (sp) sp->setVisible(false);
        // An avatar fills the inside and gets the plain frame, a frame leaves the inside empty,
        // and a decoration gets the plain frame with its picture on top. Both inner icons are set
        // in each case so that a reused tile keeps nothing from its last entry.
        if (kind == 1) {
            if (inside) inside->setIcon(url);
            if (frame) frame->setIcon("ui://y_headKuang/touxKuang3");
        } else if (kind == 2) {
            if (inside) inside->setIcon("");
            if (frame) frame->setIcon(url);
        } else if (kind == 3) {
            if (inside) inside->setIcon("");
            if (frame) frame->setIcon("ui://y_headKuang/touxKuang3");
            // Without ornament a decoration shows as the plain, empty frame.
            if (sp && ornament) {
                sp->setVisible(true);
                sp->setIcon(url);
                // Place and size come from the decoration's own row, with 0 for missing numbers.
                sp->setPosition(row.get("posX").asNumber(0), row.get("posY").asNumber(0));
                sp->setSize(row.get("sizeW").asNumber(0), row.get("sizeH").asNumber(0));
            }
        }
        // The name gets the word for fragments, as the count stands for pieces of the entry and
        // not for the entry itself.
        setText(tile, "textHead", withText ? str(row.get("name")) + "碎片" : "");
        setText(tile, "textHeadNum", "x" + std::to_string(n));
    }
    // The tap passes goods and count without a shop position, so the detail opens without a limit
    // line. The shop rows replace this handler.
    onTap(tile, bound([this, g, n] { touchItem(std::nullopt, g, n); }));
}

// ---------------------------------------------------------------- shop

void b_jjc::setShopList() {
    // The vector is rebuilt on each call, so a position is valid only until the next one; keys are
    // what identifies a ware across rebuilds.
    cfgShopMsg.clear();
    const Value all = getCfgMsg(Value("jjcShop_D"));
    const int t = tier();
    if (all.isTable())
        all.tbl()->forEach([&](const Value& key, const Value& row) {
            if (!row.isTable()) return;
            const int64_t lev = num(row.get("lev"));
            // A lev of 0 is sold in every tier; a lev of 2 only to a player in tier 2.
            if (lev != 0 && lev != t) return;
            Value r = row;
            // Lookup, limit and purchase all read the key from the row, so it is added where the
            // row lacks it.
            if (r.get("key").isNil()) r.set("key", key);
            cfgShopMsg.push_back(r);
        });
    std::sort(cfgShopMsg.begin(), cfgShopMsg.end(), [](const Value& a, const Value& b) {
        const int64_t sa = num(a.get("sort")), sb = num(b.get("sort"));
        // Equal sort values are settled by key, so the order does not depend on how the table is
        // walked.
        return sa != sb ? sa < sb : num(a.get("key")) < num(b.get("key"));
    });
    auto list = rootLayout ? rootLayout->getChildAs<List>("shopList") : nullptr;
    if (!list) return;
    list->setItemRenderer([this](int i, const WidgetPtr& row) { setShopListItem(row, i + 1); });
    list->setNumItems(static_cast<int>(cfgShopMsg.size()));
}

b_jjc::WidgetPtr b_jjc::getShopListItem(int position) const {
    auto list = rootLayout ? rootLayout->getChildAs<List>("shopList") : nullptr;
    // Positions count from 1, list items from 0. Null is returned for a ware that has no row
    // widget at the moment.
    const int child = list ? list->itemIndexToChildIndex(position - 1) : -1;
    return child >= 0 && child < list->numChildren() ? list->getChildAt(child) : nullptr;
}

std::optional<int> b_jjc::getShopItem(int64_t key) const {
    // A linear search over the wares listed now; a key from another tier is not found.
    for (size_t i = 0; i < cfgShopMsg.size(); ++i)
        if (num(cfgShopMsg[i].get("key")) == key) return static_cast<int>(i + 1);
    return std::nullopt;
}

void b_jjc::setShopListItem(const WidgetPtr& given, int position) {
    const WidgetPtr row = given ? given : getShopListItem(position);
    // The position may come from a port or from a row drawn before the list was rebuilt, so it is
    // checked against the present size.
    if (!row || position < 1 || position > static_cast<int>(cfgShopMsg.size())) return;
    const Value r = cfgShopMsg[static_cast<size_t>(position - 1)];
    const int64_t key = num(r.get("key"));
    const int64_t left = g_jjcMsg ? g_jjcMsg->isHaveNums(key) : 0;
    setText(row, "textLimit", limitLine(r, left));
    // Page 1 marks a ware with nothing left to buy.
    setPage(row, "c1", left == 0 ? 1 : 0);
    auto ware = subCom(row, "ware");
    setRewardGoodsItem(ware, num(r.get("id")), num(r.get("numbers")), true, false);
    // Has to follow setRewardGoodsItem, which puts its own handler on the same tile. This one
    // passes the position, so the detail can show the limit.
    onTap(ware, bound([this, position] { touchItem(position); }));
    setText(row, "textPrice", std::to_string(num(r.get("sellValue"))));
    // The handler keeps the key and not the position, and asks for the amount left again at the
    // tap, since a purchase may have used up the last one after the row was drawn.
    onTap(sub(row, "btn"), bound([key] {
        if (g_jjcMsg && g_jjcMsg->isHaveNums(key) == 0) {
            uiTip("今日该物品已售罄", 1);
            return;
        }
        request(3, Value(key));
    }));
}

void b_jjc::touchItem(std::optional<int> position, std::optional<int64_t> goodsId, std::optional<int64_t> count) {
    auto panel = childCom("goodsDec");
    if (!panel) return;
    page("c5", 4);
    Value row;
    // Shop tiles give a position, reward tiles an id and a count. A position out of range leaves
    // the row nil, and without an id the goods number is then 0.
    if (position && *position >= 1 && *position <= static_cast<int>(cfgShopMsg.size()))
        row = cfgShopMsg[static_cast<size_t>(*position - 1)];
    // An id or count passed in wins over the shop row's own columns.
    const int64_t g = goodsId.value_or(num(row.get("id")));
    const int64_t n = count.value_or(num(row.get("numbers")));
    if (isGoods(g)) {
        setPage(panel, "c1", 0);
        const Value goods = getCfgMsg(Value("goods_D"), Value(g));
        // The tile is drawn without its name, which textName shows beside it.
        setRewardGoodsItem(subCom(panel, "tile"), g, n, false);
        setText(panel, "textName", str(goods.get("name")));
        setText(panel, "textDec", str(goods.get("dec")));
    } else if (isHeadPiece(g)) {
        setPage(panel, "c1", 1);
        const Value head = getCfgMsg(Value("headKuang_D"), Value(g));
        setRewardGoodsItem(subCom(panel, "tile"), g, n, false, false);
        setText(panel, "textName", str(head.get("name")) + "碎片");
        setText(panel, "textDec", str(head.get("open")));
    }
    // The amount left is read again here. Goods opened from a task reward have no shop row and
    // therefore no limit line.
    setText(panel, "textLimit",
            row.isTable() ? limitLine(row, g_jjcMsg ? g_jjcMsg->isHaveNums(num(row.get("key"))) : 0) : "");
    setText(panel, "textNum", "数量：" + std::to_string(n));
    if (auto t = panel->getTransition("t0")) t->play();
}

// ---------------------------------------------------------------- ranking

void b_jjc::setRankList() {
    if (!g_jjcMsg) return;
    // The first call just sends request 7; the port setRankList calls in again to draw. The flag
    // keeps later taps on the tab from asking again.
    if (!g_jjcMsg->rankSend) {
        send(7);
        g_jjcMsg->rankSend = true;
        return;
    }
    tbSmg.clear();
    const Value ids = g_jjcMsg->gettbRank();
    for (int64_t i = 1; i <= ids.len(); ++i) {
        const int64_t u = num(ids.get(Value(i)));
        // Ids without a cached record are left out, as the order below is built from the records.
        if (g_jjcMsg->getUserMsg(Value(u)).isTable()) tbSmg.push_back(u);
    }
    auto rec = [](int64_t u) { return g_jjcMsg->getUserMsg(Value(u)); };
    // Higher score first, then more wins, then the lower level, then the lower id. Of two players
    // with 1200 points and 30 wins, the one at level 40 stands before the one at level 55. The id
    // settles the remaining ties.
    std::stable_sort(tbSmg.begin(), tbSmg.end(), [&](int64_t a, int64_t b) {
        const Value ra = rec(a), rb = rec(b);
        const int64_t ja = num(ra.get("jjcjifen")), jb = num(rb.get("jjcjifen"));
        if (ja != jb) return ja > jb;
        const int64_t wa = num(ra.get("jjcWinNum")), wb = num(rb.get("jjcWinNum"));
        if (wa != wb) return wa > wb;
        const int64_t la = num(ra.get("roleLev")), lb = num(rb.get("roleLev"));
        if (la != lb) return la < lb;
        return a < b;
    });
    // Cut after sorting, so the ones dropped are the lowest.
    if (tbSmg.size() > 50) tbSmg.resize(50);
    auto list = rootLayout ? rootLayout->getChildAs<List>("rankList") : nullptr;
    if (list) {
        list->setItemRenderer([this](int i, const WidgetPtr& row) {
            // The list may ask for a row after tbSmg was cleared or became shorter.
            if (i < static_cast<int>(tbSmg.size())) setRankListItem(row ? row->asCom() : nullptr, tbSmg[i], i + 1, false);
        });
        list->setNumItems(static_cast<int>(tbSmg.size()));
    }
    // Comes after the list because drawing the player's own row there sets rankMy, which this row
    // reads for its place.
    setMyItem();
}

void b_jjc::setRankListItem(const ComponentPtr& row, int64_t u, std::optional<int> position, bool detail) {
    if (!row) return;
    // Without a position the row is the player's own and uses rankMy. The fallback 201 lies past
    // the limit of 200, so an unknown place shows page 1 of c2 and an empty rank.
    const int i = position.value_or(rankMy.value_or(201));
    const Value user = g_jjcMsg ? g_jjcMsg->getUserMsg(Value(u)) : Value();
    int64_t camp = num(user.get("zyIndex"));
    // A record without a valid camp gets one by chance, so its look may change from one draw to
    // the next.
    if (camp != 1 && camp != 2) camp = pf::random(1, 2, "b_jjc.rankCamp");
    setPage(row, "c1", camp == 2 ? 1 : 0);
    setPage(row, "c2", i > 200 ? 1 : 0);
    setText(row, "textRank", i > 200 ? "" : std::to_string(i));
    // Only a call that brings a position may set rankMy; the player's own row would just write
    // back its fallback.
    if (u == num(g_GameDataMgr.userid) && position) rankMy = *position;
    playerHead(subCom(row, "headItem"), user);
    for (int k = 1; k <= 3; ++k) {
        auto tile = subCom(row, "heroItem" + std::to_string(k));
        const Value hero = heroTile(row, user, k);
        // Without a hero the pet is nil too, and setPetPanle then empties the tile left by a
        // reused row.
        const Value pet = !hero.isNil() && g_rankMsg ? g_rankMsg->getRoleAttInfo(Value(u), hero.get("id"), Value("petInfo")) : Value();
        setPetPanle(pet, subCom(row, "petItem" + std::to_string(k)));
        if (detail && tile)
            onTap(tile, bound([this, u, k] {
                // The record is read again at the tap, by place and not by hero id, so the handler
                // does not hold on to an old entry. Hero k selects page k - 1 of the detail.
                const Value h = g_jjcMsg ? g_jjcMsg->getUserMsg(Value(u)).get({Value("heroInfo"), Value(k)}) : Value();
                decHero_ = num(h.get("id"));
                setPage(childCom("rankDec"), "c1", k - 1);
                setText(childCom("rankDec"), "textHeroDec", str(getCfgMsg(Value("role_D"), Value(decHero_)).get("name")));
            }));
    }
    setText(row, "textJf", std::to_string(num(user.get("jjcjifen"))));
    // Rows of the list open the player's detail; a detail row leaves its taps to the hero tiles.
    if (!detail) onTap(row, bound([this, u, i] { touchPlayerItem(u, i); }));
}

void b_jjc::setMyItem() {
    // No position, so the place comes from rankMy; drawn as a detail row, its heroes can be tapped
    // but the row itself opens nothing.
    setRankListItem(childCom("myRankItem"), num(g_GameDataMgr.userid), std::nullopt, true);
}

void b_jjc::touchPlayerItem(int64_t u, int i) {
    curPlayer = u;
    curIndexD = i;
    const Value user = g_jjcMsg ? g_jjcMsg->getUserMsg(Value(u)) : Value();
    // The detail opens only for a record marked isALL. The player and the place are stored before
    // that test, and setDecPanle reads the place from curIndexD.
    if (user.get("isALL").truthy()) setDecPanle(u);
}

void b_jjc::setDecPanle(int64_t u) {
    auto panel = childCom("rankDec");
    if (!panel || !g_jjcMsg) return;
    page("c5", 3);
    setRankListItem(subCom(panel, "topRow"), u, curIndexD, true);
    const Value user = g_jjcMsg->getUserMsg(Value(u));
    std::vector<std::pair<int64_t, int64_t>> talents;
    const Value tf = user.get("qlTianfu");
    if (tf.isTable())
        tf.tbl()->forEach([&](const Value&, const Value& e) {
            if (e.isTable()) talents.emplace_back(num(e.get("id")), num(e.get("value")));
        });
    // Sorted by id, then by value, to give the talents a fixed order.
    std::sort(talents.begin(), talents.end());
    if (auto list = panel->getChildAs<List>("tfList")) {
        // The renderer holds its own copy of the talents, because the list may draw rows after
        // this method has returned.
        list->setItemRenderer([talents](int i, const WidgetPtr& row) {
            const auto& [id, value] = talents[static_cast<size_t>(i)];
            setText(row, "title", "【" + str(getCfgMsg(Value("tianfu_D"), Value(id)).get("name")) + "】" + std::to_string(value));
        });
        list->setNumItems(static_cast<int>(talents.size()));
    }
    // The hero section: the name of the hero shown (the first on opening).
    decHero_ = num(user.get({Value("heroInfo"), Value(1), Value("id")}));
    // Back to the first hero's page, as the panel may still show the page chosen for the player
    // opened before.
    setPage(panel, "c1", 0);
    setText(panel, "textHeroDec", str(getCfgMsg(Value("role_D"), Value(decHero_)).get("name")));
    setText(panel, "textDZ", std::to_string(num(user.get("dianzanNum"))));
    onTap(sub(panel, "btnDZ"), bound([this] {
        if (auto t = childCom("rankDec") ? childCom("rankDec")->getTransition("t1") : nullptr) t->play();
    }));
}

// ---------------------------------------------------------------- log and the player's panel

void b_jjc::showMylist() {
    // Sets the number under the tag to 0, which reloadWnd has tied to tipBat. The change to the
    // log's page comes from the tab listener in initWnd.
    if (g_gNodeConTrol) g_gNodeConTrol->showNewNumberNode(GMaoPaoNumTag.tipJJcBat, Value(0));
}

void b_jjc::setMyOldBatMsg() {
    auto list = rootLayout ? rootLayout->getChildAs<List>("oldList") : nullptr;
    if (!list || !g_jjcMsg) return;
    list->setItemRenderer([this](int i, const WidgetPtr& row) { setMyOldListItem(row ? row->asCom() : nullptr, i + 1); });
    // The count comes from the sorted log, and row i reads entry i + 1 through getSortDaoyuBatMsg,
    // which counts from 1.
    list->setNumItems(static_cast<int>(g_jjcMsg->sortedLog().size()));
}

void b_jjc::setMyOldListItem(const ComponentPtr& row, int position) {
    if (!row || !g_jjcMsg) return;
    const Value e = g_jjcMsg->getSortDaoyuBatMsg(static_cast<size_t>(position));
    const int64_t who = num(e.get("batPlayer"));
    const Value user = who > 0 ? g_jjcMsg->getUserMsg(Value(who)) : Value();
    if (!user.isTable()) {
        setText(row, "textTitle", "未知");
        const int64_t id = num(e.get("id"));
        // Asked once per entry and arena opening.
        if (who > 0 && id > 0 && g_jjcMsg->askForLogEntry(id)) send(100, Value(id));
        return;
    }
    playerHead(subCom(row, "headItem"), user);
    setText(row, "textJf", std::to_string(num(user.get("jjcjifen"))));
    const int64_t result = num(e.get("result"));
    const std::string nick = str(user.get("nickName"));
    // The result is seen from the challenger's side: 1 means the visitor beat the player, and
    // anything else is shown as the player's win.
    setText(row, "textTitle", result == 1 ? "【" + nick + "】前来把你击败,很嚣张的摇了摇手指"
                                          : "【" + nick + "】前来挑战，被你战败,灰溜溜的跑了");
    auto tag = subCom(row, "jfTag");
    if (tag) {
        const Value jl = e.get("myIsJL");
        // An entry without a score change hides the tag, while a change of 0 still shows it. 12
        // gives "+12" on page 0, -8 gives "-8" on page 1, and 0 gives "0" on page 0.
        tag->setVisible(!jl.isNil());
        if (!jl.isNil()) {
            const int64_t v = num(jl);
            setPage(tag, "c1", v < 0 ? 1 : 0);
            setText(tag, "title", (v > 0 ? "+" : "") + std::to_string(v));
        }
    }
    setText(row, "textTime", getStrTime(static_cast<double>(svNumber(e.get("startTime"), SvKind::Time, "startTime", 0).value_or(0))));
    setPage(row, "c1", result == 1 ? 1 : 0);
    for (int k = 1; k <= 3; ++k) heroTile(row, user, k);
}

void b_jjc::setMyBatMsg() {
    auto panel = childCom("myPanle");
    if (!panel || !g_jjcMsg) return;
    const Value mine = g_jjcMsg->getMyjjcMsg();
    setText(panel, "textName", str(g_GameDataMgr.nickname));
    if (g_WndMgr)
        if (auto head = subCom(panel, "headItem")) g_WndMgr->setHeadItemIcon(head);
    setText(panel, "textJf", std::to_string(num(mine.get("jifen"))));
    // A missing rank counts as 200, and from 200 on the text says unranked, so 199 is the last
    // place shown as a number.
    const int64_t rank = num(mine.get("rank"), 200);
    setText(panel, "textRank", rank >= 200 ? "排名:未进榜" : "排名" + std::to_string(rank));
    const int64_t fights = num(mine.get({Value("batMsg"), Value(1)}));
    const int64_t wins = num(mine.get({Value("batMsg"), Value(2)}));
    setText(panel, "textNum1", "战斗场次：" + std::to_string(fights));
    setText(panel, "textNum2", "胜利场次：" + std::to_string(wins));
    // Losses are not stored but derived: 7 fights with 2 wins show 5.
    setText(panel, "textNum3", "失败场次：" + std::to_string(fights - wins));
    std::string rate = "0";
    // Without fights the rate stays "0", which also avoids the division by zero. For 2 wins in 3
    // fights, 0.6666... * 10000 is cut to 6666 and divided by 100, giving 66.66 where rounding
    // would show 66.67.
    if (fights > 0) {
        // Truncated to two decimals.
        const double r = std::trunc(static_cast<double>(wins) / static_cast<double>(fights) * 100 * 100) / 100;
        rate = numberToText(r);
    }
    setText(panel, "textNum4", "胜率：" + rate + "%");
    // The same daily counter that showPlayerDec shows for a champion; 0 while the task control
    // does not exist.
    const int64_t got =
        g_taskConTrol ? num(g_taskConTrol->getTaskFinishNum(Value(g_TaskStatisticsType.Daily_JJCShenjianJfen))) : 0;
    setText(panel, "textShenjiang", "今日挑战神将战积分：" + std::to_string(got) + "/200");
    setText(panel, "textCount1", numberToText(g_jjcMsg->addJfOldBat.first));
    setText(panel, "textCount2", numberToText(g_jjcMsg->addJfOldBat.second));
}
