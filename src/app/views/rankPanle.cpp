/*
 * Draws a ranking board, the player's own row and a detail page from the records in g_rankMsg, and
 * asks the server for more through request_rankInfo. setList orders the players and fills a
 * virtual list; drawRow serves the list rows, the own row and the detail header alike. A tap leads
 * through touchPlayer to setDecPanle, then to setDecHeroPanle and selectEuq. These steps share
 * curPlayer, heroID, curIndexD and curToucIndex, so the player must be set before the hero, and
 * the hero before the equipment slot.
 */
#include "app/views/rankPanle.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/shopViewParts.h"
#include "config/Config.h"
#include "platform/module/Module.h"

using namespace shopView;

namespace {

constexpr size_t kBoardRows = 50;

// Gives nil for anything that is not a table, so lookups on an absent record can be chained
// without a check at each step.
Value field(const Value& rec, const char* key) { return rec.isTable() ? rec.get(key) : Value(); }

// Whole values print without a fraction, and others lose their trailing zeros: 12.5 becomes
// "12.500000" and then "12.5".
std::string plainNumber(double v) {
    // The bound keeps the value well inside int64_t, where the cast is exact.
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Must follow the zero trimming, which can leave a bare point: a tiny 0.0000001 goes from
    // "0.000000" to "0." and then to "0".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Without an id the request carries a nil value. This screen sends type 2 to ask for a player's
// record and type 4 for the btnDZ press.
void send(int64_t nType, const Value& id = Value()) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_rankInfo(Value(nType), id);
}

// Entry n of a list field (1-based keys or an array), nil when absent.
Value entry(const Value& list, int64_t n) {
    if (!list.isTable()) return Value();
    Value v = list.get(n);
    return v;
}

}  // namespace

// Rank 200 is still printed as a number; 201 is the first to read as unranked, and setMyItem uses
// it for that purpose.
std::string rankText(int64_t rank) { return rank > 200 ? "未进榜" : std::to_string(rank); }

std::vector<int64_t> rankBoardOrder() {
    std::vector<int64_t> ids;
    if (!g_rankMsg) return ids;
    const Value entries = g_rankMsg->getRankMsg();
    if (entries.isTable())
        for (const auto& e : entries.tbl()->entries()) {
            const Value user = field(e.second, "value");
            // An entry whose user has no record is left out, so the ordering and the rows can rely
            // on a table for each id.
            if (user.isNumber() && g_rankMsg->getTbUserMsg(user).isTable()) ids.push_back(user.asInt());
        }
    // std::unique removes only neighbouring duplicates, so the ids are sorted first. A player
    // named by several entries is then listed once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    auto key = [](int64_t id) {
        const Value u = g_rankMsg->getTbUserMsg(Value(id));
        const Value map = u.get("maxMap");
        // A record without maxMap counts as map 1, the same default that drawRow shows.
        return std::pair<double, double>{map.isNil() ? 1.0 : map.asNumber(1), u.get("maxMapIDTime").asNumber(0)};
    };
    // Higher map first, then the smaller time, then the smaller id. Players at (12, 500), (12,
    // 300) and (15, 900) come out as 15, then 12 at 300, then 12 at 500.
    std::stable_sort(ids.begin(), ids.end(), [&](int64_t a, int64_t b) {
        const auto ka = key(a), kb = key(b);
        if (ka.first != kb.first) return ka.first > kb.first;
        if (ka.second != kb.second) return ka.second < kb.second;
        return a < b;
    });
    // Cut only after sorting, so the rows kept are the best ones.
    if (ids.size() > kBoardRows) ids.resize(kBoardRows);
    return ids;
}

void rankPanle::initWnd() {
    // The ports let code outside the screen trigger these redraws, for instance after a record has
    // changed.
    on(ports::b_rankPanle.setList, [this] { setList(); });
    on(ports::b_rankPanle.setMyItem, [this] { setMyItem(); });
    on(ports::b_rankPanle.setDecPanle, [this](const Value& id) { setDecPanle(id); });
    on(ports::b_rankPanle.dianzanReload, [this](const Value& id) { dianzanReload(id); });
    if (auto l = list(rootLayout, "rankList")) {
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int i, const WidgetPtr& r) {
            // The list may ask for an index outside the current tbSmg, which setList replaces as a
            // whole.
            if (i < 0 || static_cast<size_t>(i) >= tbSmg.size()) return;
            // Index 0 is drawn as rank 1. The row is marked as own by comparing ids, with -1
            // standing in when the user id is not a number.
            drawRow(r ? r->asCom() : nullptr, Value(tbSmg[i]), i + 1, tbSmg[i] == g_GameDataMgr.userid.asInt(-1), true);
        }));
    }
    if (auto l = list(rootLayout, "decPanle/tfList")) l->setVirtual();
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    g_SetBtnOne(rootLayout, "backBtn", Value(), bound([this] { page("c1", 0); }));
}

void rankPanle::openWnd(const std::vector<Value>&) {
    if (g_WndMgr) g_WndMgr->hitMainBtn();
    if (!g_rankMsg) return;
    // With a send time present, the stored records are drawn straight away. Otherwise the list is
    // hidden, and setList shows it again.
    if (g_rankMsg->getSendTime()) {
        setList();
        setMyItem();
    } else if (auto l = list(rootLayout, "rankList")) {
        l->setVisible(false);
    }
}

void rankPanle::closeWnd() {
    if (g_WndMgr) g_WndMgr->showMainBtn();
}

void rankPanle::setList() {
    tbSmg = rankBoardOrder();
    // The player's own record among the listed ones is drawn at its place, and the own row
    // takes that place, drawn or not yet (the list draws only the rows in view).
    const auto own = std::find(tbSmg.begin(), tbSmg.end(), g_GameDataMgr.userid.asInt(-1));
    // Positions count from 1: a player found at index 4 gets rank 5.
    if (own != tbSmg.end()) rankMy = (own - tbSmg.begin()) + 1;
    if (auto l = list(rootLayout, "rankList")) {
        // tbSmg is already replaced at this point, as the renderer reads it while the list draws.
        l->setNumItems(static_cast<int>(tbSmg.size()));
        l->refreshVirtualList();
        l->setVisible(true);
    }
    page("c2", 1);
}

void rankPanle::setMyItem() {
    if (!g_rankMsg) return;
    const Value own = g_rankMsg->getTbUserMsg(g_GameDataMgr.userid);
    if (!own.isTable()) return;
    int64_t rank = rankMy;
    // The place found by setList wins, which is why openWnd calls setList first. Failing that, the
    // record's own rank is used, and 201 when it has none, which reads as unranked.
    if (rank <= 0) rank = own.get("rank").isNumber() ? own.get("rank").asInt() : 201;
    drawRow(com(rootLayout, "myItem"), own, rank, true, true);
}

void rankPanle::drawRow(const ComponentPtr& row, const Value& user, int64_t rank, bool own, bool tappable) {
    if (!row) return;
    // The argument may be a full record or just an id: the list passes ids, while the own row and
    // the detail header pass records.
    const Value rec = user.isTable() ? user : (g_rankMsg ? g_rankMsg->getTbUserMsg(user) : Value());
    if (!rec.isTable()) return;
    // The id is stored on the row so that it can be matched to a player.
    row->setData(rec.get("id"));
    setText(row, "textRank", rankText(rank));
    // Drawing the own row also records its rank, which the next setMyItem call starts from.
    if (own) rankMy = rank;
    const Value mapVal = rec.get("maxMap");
    const int64_t map = mapVal.isNil() ? 1 : num(mapVal);
    setText(row, "textJindu", "进度：" + std::to_string(map) + "." + str(getCfgMsg("map_D", map).get("name")));
    const Value head = rec.get("headMsg");
    if (g_gNodeConTrol)
        if (auto tile = com(row, "headItem"))
            g_gNodeConTrol->setPlayerHeadItem(tile, entry(head, 1), entry(head, 2), entry(head, 3), rec.get("roleLev"),
                                              rec.get("nickName"));
    for (int s = 1; s <= 3; ++s) {
        auto slot = com(row, "batHeroItem" + std::to_string(s));
        auto pet = com(row, "petItem" + std::to_string(s));
        const Value hero = entry(rec.get("heroInfo"), s);
        // A hero slot without a positive id is shown as empty, and its pet is left nil so that
        // drawPet shows the empty page too.
        const bool has = num(field(hero, "id")) > 0;
        if (slot) {
            setPage(slot, "c1", has ? 1 : 3);
            if (has && g_gNodeConTrol)
                if (auto tile = com(slot, "heroItem")) g_gNodeConTrol->setPlayerHeroHeadItem(tile, hero);
        }
        if (pet) {
            Value petRec;
            if (has) {
                const Value att = rec.get("RoleAttInfo");
                // Pets are not part of heroInfo; they are found in RoleAttInfo under the hero's
                // id.
                const Value one = att.isTable() ? att.get(hero.get("id")) : Value();
                petRec = field(one, "petInfo");
            }
            drawPet(pet, petRec);
        }
    }
    setText(row, "textDZ", std::to_string(num(rec.get("dianzanNum"))));
    if (tappable) {
        const Value id = rec.get("id");
        // List rows are reused for other players, so the click is bound again on each draw with
        // the id and rank now shown. The detail header passes tappable as false and skips this.
        g_SetBtnOne(row, "", id, bound([this, id, rank] { touchPlayer(id, rank); }), row);
    }
}

void rankPanle::drawPet(const ComponentPtr& slot, const Value& pet) {
    const int64_t cfg = num(field(pet, "cfgID"));
    if (cfg <= 0) {
        setPage(slot, "c1", 1);
        return;
    }
    setPage(slot, "c1", 0);
    setText(slot, "textLev", std::to_string(num(pet.get("lev"))));
    if (auto star = slot->getChild("iconStarPet")) {
        const int64_t s = num(pet.get("starLev"));
        // Visibility is set both ways because a reused row may still hide or show the star of the
        // pet drawn before.
        star->setVisible(s > 0);
        if (s > 0) star->setIcon(iconConTrol::getRoleStarIcon(s));
    }
    if (auto by = slot->getChild("textBianyi")) by->setVisible(num(pet.get("isBianyi")) != 0);
    const Value row = getCfgMsg("pet_D", cfg);
    // Colours count from 1 and controller pages from 0, so yanse 4 selects page 3.
    setPage(slot, "c2", static_cast<int>(num(row.get("yanse")) - 1));
    if (auto icon = slot->getChild("icon")) {
        icon->setIcon(iconConTrol::getPetIcon(str(row.get("icon"))));
        const double sc = row.get("nScaleBat").asNumber(1);
        icon->setScale(sc, sc);
    }
}

void rankPanle::touchPlayer(const Value& userId, int64_t rank) {
    curPlayer = userId;
    // Kept for later, because the detail header is drawn with this rank and that may happen only
    // after the server has answered.
    curIndexD = rank;
    const Value rec = g_rankMsg ? g_rankMsg->getTbUserMsg(userId) : Value();
    // A record flagged isALL is shown directly; otherwise type 2 is sent and the detail page waits
    // for a later setDecPanle call.
    if (rec.isTable() && rec.get("isALL").asBool(false))
        setDecPanle(userId);
    else
        send(2, userId);
}

void rankPanle::setDecPanle(const Value& playerId) {
    const Value rec = g_rankMsg ? g_rankMsg->getTbUserMsg(playerId) : Value();
    if (!rec.isTable()) return;
    curPlayer = playerId;
    page("c1", 1);
    auto dec = com(rootLayout, "decPanle");
    if (!dec) return;
    // Not own, so rankMy stays untouched, and not tappable, so a tap on the header does not reopen
    // the same player.
    drawRow(com(dec, "batHeroItem"), rec, curIndexD, false, false);
    std::vector<std::pair<int64_t, int64_t>> talents;
    const Value tf = rec.get("qlTianfu");
    if (tf.isTable())
        for (const auto& e : tf.tbl()->entries())
            talents.emplace_back(num(field(e.second, "id")), num(field(e.second, "value")));
    // Ordered by id, then value, so the lines do not depend on the order of the table's entries.
    std::sort(talents.begin(), talents.end());
    if (auto l = list(dec, "tfList")) {
        // The renderer holds its own copy of the talents, since the local vector ends with this
        // call while the list may draw later.
        l->setItemRenderer(whileAlive([talents](int i, const WidgetPtr& r) {
            if (i < 0 || static_cast<size_t>(i) >= talents.size() || !r) return;
            const auto& [id, value] = talents[i];
            r->setText("【" + str(getCfgMsg("tianfu_D", id).get("name")) + "】" + std::to_string(value));
        }));
        l->setNumItems(static_cast<int>(talents.size()));
        l->refreshVirtualList();
    }
    setPage(dec, "c1", 0);
    // The first hero is the starting choice and matches page 0 set just before.
    setDecHeroPanle(entry(rec.get("heroInfo"), 1));
    auto header = com(dec, "batHeroItem");
    for (int s = 1; s <= 3 && header; ++s) {
        const Value hero = entry(rec.get("heroInfo"), s);
        auto slot = com(header, "batHeroItem" + std::to_string(s));
        if (!slot) continue;
        // A filled slot shows its hero and turns to page s - 1, so slot 3 selects page 2. An empty
        // slot loses the click that an earlier player's hero may have left on it.
        if (num(field(hero, "id")) > 0)
            g_SetBtnOne(header, "batHeroItem" + std::to_string(s), Value(s), bound([this, hero, s] {
                            setDecHeroPanle(hero);
                            setPage(com(rootLayout, "decPanle"), "c1", s - 1);
                        }));
        else
            slot->clearClick();
    }
    setText(dec, "textDZ", std::to_string(num(rec.get("dianzanNum"))));
    const Value id = playerId;
    g_SetBtnOne(dec, "btnDZ", id, bound([this, id] {
                    if (auto panel = com(rootLayout, "decPanle"))
                        if (auto t = panel->getTransition("t1")) t->play();
                    // The count on screen is not changed here; dianzanReload redraws it from the
                    // store.
                    send(4, id);
                }));
}

void rankPanle::setDecHeroPanle(const Value& hero) {
    auto dec = com(rootLayout, "decPanle");
    if (!dec) return;
    // Stored before the empty check, because the attribute lookup and selectEuq both read the hero
    // from this member.
    heroID = field(hero, "id");
    const int64_t hid = num(heroID);
    // Without a hero, the equipment panel and all six slots are put on their empty pages and the
    // rest is left alone.
    if (hid <= 0) {
        setPage(com(dec, "euqPanle"), "c3", 1);
        setPage(dec, "c4", 1);
        for (int n = 1; n <= 6; ++n) setPage(com(dec, "euqItem" + std::to_string(n)), "c1", 0);
        return;
    }
    setPage(dec, "c4", 0);
    const Value role = getCfgMsg("role_D", hid);
    setText(dec, "textName", str(role.get("name")));
    if (auto iconHero = com(dec, "iconHero"))
        if (auto icon = iconHero->getChild("icon")) {
            icon->setIcon(iconConTrol::getRoleIcon(str(role.get("icon"))));
            const double sc = role.get("nScale").asNumber(1);
            icon->setScale(sc, sc);
            icon->setPosition(role.get("offx").asNumber(0), role.get("offy").asNumber(0));
        }
    if (auto star = dec->getChild("iconStar")) star->setIcon(iconConTrol::getRoleStarIcon(num(hero.get("starLev"))));
    const Value rec = g_rankMsg ? g_rankMsg->getTbUserMsg(curPlayer) : Value();
    const Value pills = field(rec, "goodsAttNums");
    for (int n = 1; n <= 3; ++n) setText(dec, "danyao" + std::to_string(n), std::to_string(num(entry(pills, n))));
    // Reads one attribute of the current player and hero, and gives 0 when the table or the entry
    // is missing.
    auto att = [&](const Value& id) {
        const Value v = g_rankMsg ? g_rankMsg->getRoleAttInfo(curPlayer, heroID, Value("attInfo")) : Value();
        return v.isTable() ? field(v.get(id), "attValue").asNumber(0) : 0.0;
    };
    for (int n = 1; n <= 21; ++n) {
        auto line = dec->getChild("textAtt" + std::to_string(n));
        if (!line) continue;
        // Each text carries its attribute id as widget data, so the layout decides which attribute
        // stands on which line.
        const Value id = line->data();
        line->setVar("att", getCfgMsg("att_D", id).get("name"));
        // Stored in hundredths: 1250 is shown as "12.5".
        line->setVar("value", Value(plainNumber(att(id) / 100)));
        // Flushed once, after both variables are set.
        line->flushVars();
    }
    for (int n = 1; n <= 4; ++n) {
        auto sk = dec->getChild("skillIcon" + std::to_string(n));
        if (!sk) continue;
        const Value skill = getCfgMsg("roleSkill_D", role.get("skill" + std::to_string(n)));
        sk->setIcon(iconConTrol::getRoleSkillIcon(str(skill.get("icon"))));
        // Skills 1 to 4 read attributes 202 to 205, shown without the division by 100 used above.
        sk->setText(plainNumber(att(Value(201 + n))));
    }
    const Value equ = hero.get("tbEquInfo");
    for (int n = 1; n <= 6; ++n) {
        auto slot = com(dec, "euqItem" + std::to_string(n));
        if (!slot) continue;
        const Value equId = entry(equ, n);
        if (num(equId) > 0) {
            setPage(slot, "c1", 1);
            if (g_gNodeConTrol)
                if (auto tile = com(slot, "euqItem")) g_gNodeConTrol->setEuqItem(equId, tile, curPlayer);
            // The click only passes the slot number; selectEuq looks the item up when it is
            // pressed.
            g_SetBtnOne(dec, "euqItem" + std::to_string(n), Value(n), bound([this, n] { selectEuq(n); }));
        } else {
            setPage(slot, "c1", 0);
            slot->clearClick();
        }
    }
    curToucIndex = 0;
    selectEuq(1);
}

void rankPanle::selectEuq(int slot) {
    auto dec = com(rootLayout, "decPanle");
    if (!dec) return;
    // The old mark is cleared before the new one is set. In the other order, a second tap on the
    // same slot would remove its mark.
    if (curToucIndex > 0) setPage(com(dec, "euqItem" + std::to_string(curToucIndex)), "c3", 0);
    setPage(com(dec, "euqItem" + std::to_string(slot)), "c3", 1);
    curToucIndex = slot;
    // Read from the store by curPlayer and heroID, so both must already name the hero on display.
    const Value hero = g_rankMsg ? g_rankMsg->getRoleInfo(curPlayer, heroID) : Value();
    const Value equId = entry(field(hero, "tbEquInfo"), slot);
    auto panel = com(dec, "euqPanle");
    // An empty slot keeps its mark but turns the panel to its empty page.
    if (num(equId) <= 0) {
        setPage(panel, "c3", 1);
        return;
    }
    setPage(panel, "c3", 0);
    if (g_gNodeConTrol && panel) g_gNodeConTrol->setEuqDecItem(equId, panel, true, curPlayer);
    setPage(panel, "c4", 0);
    if (panel)
        for (const char* n : {"btnCD", "chenBtnMos", "titleDD"})
            if (auto w = panel->getChild(n)) w->setVisible(false);
}

void rankPanle::dianzanReload(const Value& playerId) {
    const Value rec = g_rankMsg ? g_rankMsg->getTbUserMsg(playerId) : Value();
    if (!rec.isTable()) return;
    // Only a row the list currently shows needs the new count; others read it from the store when
    // they are drawn.
    if (auto l = list(rootLayout, "rankList"))
        if (auto row = shownChild(l, num(playerId))) setText(row, "textDZ", std::to_string(num(rec.get("dianzanNum"))));
    // Redraws the whole detail page, which starts again at the first hero and equipment slot 1.
    setDecPanle(playerId);
}

void registerRankBoard() { registerFeature("rankBoard").screen<rankPanle>("app.views.rankPanle"); }

PF_REGISTER_MODULE("app.views.rankPanle", [] { registerRankBoard(); });
