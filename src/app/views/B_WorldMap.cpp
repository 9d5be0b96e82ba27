/*
 * Draws a two-page map of dungeon nodes with a detail panel for one selected map, and sends the
 * requests to enter, withdraw from or sweep it. A node tap or a port call leads to setMapDecPanle,
 * which stores the selection and then draws floor 1 through showCeng and its first enemy through
 * showEnemy. Those two read the stored map and floor, so the selection has to be set before they
 * run. Player progress comes from g_baseMsg and run records and drops from g_fubenMsg, while
 * requests leave through g_svSendMsgControl. The overlays for prompts and sweep results share the
 * controller c5.
 */
#include "app/views/B_WorldMap.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/g_global.h"
#include "app/common/gAction.h"
#include "app/common/gameMusic.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/baseConTrol.h"
#include "app/control/bat/batMath.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/fubenViewUtil.h"
#include "app/views/panle/quedingItem.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

// The last map whose details were drawn. It outlives the window, so openWnd can return to it when
// no positive curMap is stored.
Value G_curMAP;

namespace {

using namespace fubenView;


using pf::ui::Component;

constexpr const char* kWndId = "B_WorldMap";
constexpr int kSweepSound = 55;
// The goods row of this id holds a description with the letters x and y as placeholders for a
// level range; see setMapDecPanle.
constexpr int64_t kEquipChest = 12003001;
constexpr int64_t kMaterialBase = 12004000;




Value other(int64_t id) { return g_baseMsg ? g_baseMsg->getOther(Value(id)) : Value(); }
// The frontier: maps above this id are drawn as not yet reached. Without stored progress it is map
// 1.
int64_t maxMap() { return num(other(otherDBMsgID.maxMap), 1); }
// curMap as stored, without the fallback.
std::optional<int64_t> curMapRaw() {
    const Value v = other(otherDBMsgID.curMap);
    if (v.isNil()) return std::nullopt;
    return num(v);
}
// A task with no count, and a count svCount rejects, both read as 0.
int64_t counter(int64_t id) {
    return svCount(ports::g_taskConTrol.getTaskFinishNum(id).value_or(0), "task count").value_or(0);
}
int64_t bagCount(int64_t goods) { return g_bagMsg ? num(g_bagMsg->getGoodsTbMsg(Value(goods))) : 0; }

// The search resumes behind the inserted text, so a replacement that contains the searched text
// can't loop. The searched text must not be empty, because an empty string matches at every
// position and the loop would not end.
void replaceAll(std::string& s, const std::string& what, const std::string& with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}

}  // namespace

// The inverse of page * kNodesPerPage + index, with the index counted from 1. The last id of a
// page has remainder 0 and is turned into index kNodesPerPage, while the id after it becomes page
// 1, index 1. It fits ids from 1 to twice kNodesPerPage; larger ones would wrap round on page 1.
std::pair<int, int> B_WorldMap::nodeOf(int64_t mapId) {
    const int page = mapId > kNodesPerPage ? 1 : 0;
    int index = static_cast<int>(mapId % kNodesPerPage);
    if (index == 0) index = kNodesPerPage;
    return {page, index};
}

B_WorldMap::WidgetPtr B_WorldMap::node(int page, int index) const {
    auto panel = childCom("mapPanle" + std::to_string(page));
    return panel ? panel->getChild("node" + std::to_string(index)) : nullptr;
}

// ---------------------------------------------------------------- window

void B_WorldMap::initWnd() {
    // Binds a button if the layout has it, so a missing one is skipped.
    auto btn = [this](const std::string& name, std::function<void()> fn) {
        if (child(name)) g_SetBtnOne(rootLayout, name, Value(1), bound(std::move(fn)));
    };
    btn("btnType", [this] {
        setMapPanle(curPage == 0 ? 1 : 0);
    });
    for (const char* shop : {"btnShop", "btnShop2"})
        btn(shop, [] {
            if (g_WndMgr) g_WndMgr->showWnd("b_shop");
        });
    btn("btnTB", [] {
        if (g_WndMgr) g_WndMgr->showWnd("b_rankPanle");
    });
    // c5 selects the overlay: 0 none, 1 the shortage prompt, 2 the sweep result and 3 the one
    // opened here.
    btn("btnGy", [this] { page("c5", 3); });
    btn("btnGyClose", [this] { page("c5", 0); });
    btn("touchBtnRw", [this] { touchRwDec(); });
    if (auto prompt = childCom("quedingPanle")) {
        g_SetBtnOne(prompt, "Button0", Value(1), bound([] {
                        if (g_WndMgr) g_WndMgr->showWnd("b_shop");
                    }));
        g_SetBtnOne(prompt, "Button2", Value(1), bound([this] { page("c5", 0); }));
    }
    if (auto result = childCom("endPanle"); result && result->getChild("btnShiqu"))
        g_SetBtnOne(result, "btnShiqu", Value(1), bound([this] { touchShiqu(); }));
    if (auto dec = childCom("mapDecPanle")) {
        // Changing floor starts again at its first enemy. Floors the map lacks have their buttons
        // hidden by setMapDecPanle.
        for (int f = 1; f <= 7; ++f)
            if (dec->getChild("btnCeng" + std::to_string(f)))
                g_SetBtnOne(dec, "btnCeng" + std::to_string(f), Value(f), bound([this, f] { showCeng(f, 1); }));
        for (int k = 1; k <= 3; ++k)
            if (dec->getChild("btnBoss" + std::to_string(k)))
                g_SetBtnOne(dec, "btnBoss" + std::to_string(k), Value(k), bound([this, k] { showEnemy(k); }));
        if (dec->getChild("btnBat")) g_SetBtnOne(dec, "btnBat", Value(1), bound([this] { touchBat(); }));
        if (dec->getChild("btbDDD")) g_SetBtnOne(dec, "btbDDD", Value(1), bound([this] { touchSaoDang(); }));
    }
    for (int p = 0; p <= 1; ++p)
        for (int i = 1; i <= kNodesPerPage; ++i)
            if (auto n = node(p, i))
                n->addClickListener(whileAlive([this, p, i](const WidgetPtr&) {
                    // The id is worked out from page and index, so a tap doesn't depend on the
                    // data setMapPanle puts on the node.
                    setMapDecPanle(Value(static_cast<int64_t>(p * kNodesPerPage + i)));
                }));

    // Entry points for code outside this class. A nil map redraws the details of the map already
    // selected.
    on(ports::B_WorldMap.setMapDecPanle, [this](const Value& m) { setMapDecPanle(m); });
    on(ports::B_WorldMap.showMapShaoDanPanle, [this] { showMapShaoDanPanle(); });
    on(ports::B_WorldMap.reloadMapDecPanleHero, [this] { reloadMapDecPanleHero(); });
    on(ports::B_WorldMap.setMapPanleYun, [this] { setMapPanleYun(); });
}

void B_WorldMap::openWnd(const std::vector<Value>& args) {
    closeConnectItem();
    // A truthy first argument leaves the selection and the drawing as they are.
    if (!args.empty() && args[0].truthy()) return;
    auto& reg = pf::ui::PackageRegistry::instance();
    // closeWnd takes these packages out again; the check avoids adding one that is already loaded.
    for (const char* p : {"z_EnemyAnima", "z_BossAnima"})
        if (!reg.hasPackage(p)) reg.addPackage(p);
    // The map to show is the stored curMap if positive, then the last one viewed, then the
    // frontier.
    int64_t map = maxMap();
    if (const auto cur = curMapRaw(); cur && *cur > 0)
        map = *cur;
    else if (num(G_curMAP) > 0)
        map = num(G_curMAP);
    curPage = nodeOf(map).first;
    page("c1", curPage);
    // The selection comes before setMapPanle, which reads showMapCfgID and markerMap_ to highlight
    // the right nodes.
    setMapDecPanle(Value(map));
    if (g_svResponseMsgControl) {
        g_svResponseMsgControl->setGoodsItemCallback(Value(kDungeonTicket), Value(kWndId), Value(1), child("textFBJ"));
        g_svResponseMsgControl->setGoodsItemCallback(Value(kSweepToken), Value(kWndId), Value(1), child("textXDL"));
    }
    setMapPanle(curPage);
}

void B_WorldMap::closeWnd() {
    auto& reg = pf::ui::PackageRegistry::instance();
    reg.removePackage("z_EnemyAnima");
    reg.removePackage("z_BossAnima");
}

// Redraws every node of page p, hiding those without a map_D row. Titles are codes: 3 for the map
// in the detail panel, 2 beyond the frontier, 1 otherwise. With frontier 12 and map 5 selected,
// node 5 gets 3, node 12 gets 1 and node 13 gets 2. plainNode and markNode write the same codes
// and must stay in step.
void B_WorldMap::setMapPanle(int p) {
    curPage = p;
    page("c1", p);
    const int64_t frontier = maxMap();
    for (int i = 1; i <= kNodesPerPage; ++i) {
        auto n = node(p, i);
        if (!n) continue;
        const int64_t id = p * kNodesPerPage + i;
        n->setData(Value(id));
        const Value row = getCfgMsg(Value("map_D"), Value(id));
        if (!row.isTable()) {
            n->setVisible(false);
            continue;
        }
        n->setVisible(true);
        if (auto t = sub(n, "mapNameIndex")) t->setText(std::to_string(id));
        if (auto t = sub(n, "mapName")) t->setText(str(row.get(Value("name"))));
        const bool detailed = id == showMapCfgID;
        setPage(n, "c1", detailed ? 1 : 0);
        if (auto t = sub(n, "title")) t->setText(detailed ? "3" : id > frontier ? "2" : "1");
        setPage(n, "c2", markerMap_ && *markerMap_ == id ? 1 : 0);
    }
    setMapPanleYun();
}

// Chooses the cloud cover from how far the frontier reaches into the current page. On the first
// page b is 0, so frontier 11 gives 0, 12 gives 1, 30 gives 2 and 46 gives 4. A page the frontier
// hasn't reached gets 0.
void B_WorldMap::setMapPanleYun() {
    const int64_t b = kNodesPerPage * curPage;
    const int64_t m = maxMap();
    const int cloud = m < b + 12 ? 0 : m < b + 25 ? 1 : m < b + 32 ? 2 : m < b + 46 ? 3 : 4;
    if (auto panel = childCom("mapPanle" + std::to_string(curPage))) setPage(panel, "c1", cloud);
}

// Takes the selection highlight off a node. The player's marker on c2 is left alone, since
// markNode moves it separately.
void B_WorldMap::plainNode(int64_t mapId) {
    const auto [p, i] = nodeOf(mapId);
    auto n = node(p, i);
    if (!n) return;
    if (auto t = sub(n, "title")) t->setText(mapId > maxMap() ? "2" : "1");
    setPage(n, "c1", 0);
}

// Keeps two marks: markedMap_ is the node highlighted as selected, and markerMap_ is the node
// carrying the player's head and level. The first moves on each call, the second when the map is
// the stored curMap or is being entered. Browsing other maps therefore leaves the player's marker
// where it was.
void B_WorldMap::markNode(int64_t mapId, bool entering) {
    if (markedMap_ && *markedMap_ != mapId) plainNode(*markedMap_);
    markedMap_ = mapId;
    const auto [p, i] = nodeOf(mapId);
    auto n = node(p, i);
    if (n) {
        if (auto t = sub(n, "title")) t->setText("3");
        setPage(n, "c1", 1);
    }
    // An id that svId rejects is an empty optional, which equals no map id.
    const bool isCur = g_baseMsg && svId(g_baseMsg->getCurMap(), "curMap") == mapId;
    if (!isCur && !entering) return;
    if (markerMap_ && *markerMap_ != mapId) {
        const auto [op, oi] = nodeOf(*markerMap_);
        setPage(node(op, oi), "c2", 0);
    }
    // Worked out before markerMap_ is overwritten; afterwards the comparison would always find
    // them equal and the head and level would not be filled in.
    const bool fill = !markerMap_ || *markerMap_ != mapId;
    markerMap_ = mapId;
    if (!n) return;
    setPage(n, "c2", 1);
    if (!fill) return;
    if (auto my = sub(n, "MyItem")) {
        const Value head = other(otherDBMsgID.headID);
        // Without a stored head id, row 1001 is used. The icon2 column is preferred and icon is
        // the fallback.
        const Value row = getCfgMsg(Value("headKuang_D"), Value(head.isNil() ? int64_t{1001} : num(head)));
        if (auto icon = sub(my, "icon")) icon->setIcon(iconConTrol::getHeadIcon(str(row.get(Value("icon2")).isNil() ? row.get(Value("icon")) : row.get(Value("icon2")))));
        const double lev = g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1;
        if (auto t = sub(my, "textLev")) t->setText(std::to_string(svLevel(lev, "vaLev").value_or(1)));
    }
}

// Returns the free entries left today and refreshes their label at the same time. The result can
// be zero or negative, so callers test for <= 0.
int64_t B_WorldMap::freeLeft() {
    const int64_t left = kFreeFubenEntries - counter(g_TaskStatisticsType.Daily_ReloadFbFreeNum);
    auto dec = childCom("mapDecPanle");
    if (left <= 0) {
        setPage(dec, "c2", 0);
    } else {
        setPage(dec, "c2", 1);
        if (auto t = sub(dec, "textFFree")) t->setText("免费（" + std::to_string(left) + "）");
    }
    return left;
}

// Selects a map and redraws the whole detail panel; nil keeps the current selection and ids of 0
// or less are ignored. The selection is also copied to G_curMAP for the next opening.
void B_WorldMap::setMapDecPanle(const Value& mapId) {
    const int64_t m = mapId.isNil() ? showMapCfgID : num(mapId);
    if (m <= 0) return;
    showMapCfgID = m;
    G_curMAP = Value(m);
    auto dec = childCom("mapDecPanle");
    freeLeft();
    const int64_t frontier = maxMap();
    const auto cur = curMapRaw();
    // The tests run in order, so the frontier wins over the current run. With frontier 20 and
    // curMap 12, map 25 gives 2, map 20 gives 3, map 12 gives 0 and map 8 gives 1. touchSaoDang
    // relies on 0 meaning withdraw.
    decState = m > frontier ? 2 : m == frontier ? 3 : (cur && *cur == m) ? 0 : 1;
    setPage(dec, "c1", decState);
    // The run of this map waits: the button withdraws from it instead of sweeping.
    if (auto b = sub(dec, "btbDDD")) b->setText(decState == 0 ? "撤出" : "扫荡");
    const Value row = getCfgMsg(Value("map_D"), Value(m));
    if (auto t = sub(dec, "textFubenName")) t->setText(str(row.get(Value("name"))));
    if (auto t = sub(dec, "textDec")) t->setText(str(row.get(Value("dec"))));
    if (auto t = sub(dec, "textDec2")) t->setText(str(row.get(Value("otherDec"))));
    markNode(m, false);
    reloadMapDecPanleHero();
    if (g_gNodeConTrol) {
        // Two entries made up here, the equipment chest and a material, are passed along with the
        // configured boss, epic and suit drops.
        std::vector<DropEntry> first;
        DropEntry chest;
        chest.id = Value(kEquipChest);
        const Value goods = getCfgMsg(Value("goods_D"), Value(kEquipChest));
        chest.name = goods.get(Value("name"));
        std::string text = str(goods.get(Value("dec")));
        const int64_t level = num(row.get(Value("level")));
        // Level 30 gives the range 25 to 35; level 3 gives 1 to 8, as the lower end is held at 1.
        // Every x and y in the text is replaced, so the description can't use these letters for
        // anything else.
        replaceAll(text, "x", std::to_string(std::max<int64_t>(level - 5, 1)));
        replaceAll(text, "y", std::to_string(level + 5));
        chest.dec = Value(text);
        first.push_back(chest);
        DropEntry material;
        // Just the last digit of dropcailiao counts: 23 gives 12004003.
        material.id = Value(kMaterialBase + num(row.get(Value("dropcailiao"))) % 10);
        material.addNumber = Value(1);
        first.push_back(material);
        g_gNodeConTrol->setDropIDList(row.get(Value("bossDropId")),
                                      std::dynamic_pointer_cast<pf::ui::List>(sub(dec, "listView")), false, first,
                                      {row.get(Value("epicDrop")), row.get(Value("suitDrop"))});
    }
    const int64_t floors = num(row.get(Value("cengNum")));
    // With cengNum 3, buttons 1 to 3 are visible and 4 to 7 hidden.
    for (int f = 1; f <= 7; ++f)
        if (auto b = sub(dec, "btnCeng" + std::to_string(f))) b->setVisible(floors >= f);
    showCeng(1, 1);
}

// Redraws the three hero slots alone, so a change of heroes coming through the port keeps the
// floor and enemy being viewed.
void B_WorldMap::reloadMapDecPanleHero() {
    if (!g_gNodeConTrol) return;
    auto dec = childCom("mapDecPanle");
    for (int s = 1; s <= 3; ++s)
        g_gNodeConTrol->setBatHeroItem(s, dec ? std::dynamic_pointer_cast<Component>(dec->getChild("batHeroItem" + std::to_string(s))) : nullptr);
}

// Parses the enemy list of a map's floor once and keeps it, empty lists included, so a later
// change to the configuration isn't picked up. The reference points into the cache, so entries
// must not be erased while it is in use.
const std::vector<int64_t>& B_WorldMap::enemies(int64_t mapId, int floor) {
    const auto k = std::make_pair(mapId, floor);
    auto it = enemyCache_.find(k);
    if (it == enemyCache_.end())
        it = enemyCache_.emplace(k, idList(getCfgMsg(Value("map_D"), Value(mapId)).get(Value("enemyID" + std::to_string(floor))))).first;
    return it->second;
}

// Stores the floor before calling showEnemy, which looks up its list by curCeng. Floors count from
// 1 while the pages of c4 count from 0. Boss buttons beyond the length of the list are hidden.
void B_WorldMap::showCeng(int floor, int enemy) {
    auto dec = childCom("mapDecPanle");
    if (floor != curCeng) setPage(dec, "c6", 0);
    curCeng = floor;
    setPage(dec, "c4", floor - 1);
    if (auto t = sub(dec, "textMapLev")) t->setText("第" + G_tb_numTrans.get(floor).value_or("") + "层");
    const auto& list = enemies(showMapCfgID, floor);
    for (int k = 1; k <= 3; ++k)
        if (auto b = sub(dec, "btnBoss" + std::to_string(k))) b->setVisible(static_cast<int>(list.size()) >= k);
    if (list.empty()) return;
    showEnemy(enemy);
}

void B_WorldMap::showEnemy(int k) {
    auto dec = childCom("mapDecPanle");
    const auto& list = enemies(showMapCfgID, curCeng);
    // k counts from 1 and the list from 0; a button number past the end changes nothing.
    if (k < 1 || k > static_cast<int>(list.size())) return;
    const int64_t id = list[static_cast<size_t>(k - 1)];
    const Value row = getCfgMsg(Value("enemy_D"), Value(id));
    // Ids from 1000 up are bosses, with their own icon set and a badge; 999 is still an ordinary
    // enemy.
    const bool boss = id >= 1000;
    if (auto icon = sub(dec, "iconEnemy"))
        icon->setIcon(boss ? iconConTrol::getBossIcon(str(row.get(Value("icon")))) : iconConTrol::getEnemyIcon(str(row.get(Value("icon")))));
    if (auto mark = sub(dec, "iconBoss")) mark->setVisible(boss);
    if (auto t = sub(dec, "textEnemyName")) t->setText(str(row.get(Value("name"))));
    if (auto t = sub(dec, "textTalk")) t->setText(str(row.get(Value("nameTalk1"))));
    const batMath::EnemyAtt att = g_batMath ? g_batMath->mathEnemyAtt(showMapCfgID, id, curCeng, k) : batMath::EnemyAtt{};
    for (int n = 1; n <= 9; ++n) {
        auto t = sub(dec, "textAtt" + std::to_string(n));
        if (!t) continue;
        // A text's data says which attribute it shows, and its own number is used if there is
        // none: textAtt3 holding 7 shows att.v[7], without data att.v[3]. Numbers outside 1 to 10
        // show 0 and don't index the array.
        const int64_t at = num(t->data(), n);
        t->setVar("value", Value(at >= 1 && at <= 10 ? att.v[static_cast<size_t>(at)] : 0.0)).flushVars();
    }
    const Value skill = getCfgMsg(Value("enemySkill_D"), row.get(Value("skillID")));
    if (auto t = sub(dec, "textAtt10"))
        t->setText(skill.isTable() ? str(skill.get(Value("name"))) + "：" + str(skill.get(Value("dec"))) : "");
}

// ---------------------------------------------------------------- actions

void B_WorldMap::touchBat() {
    const int64_t m = showMapCfgID;
    const Value record = g_fubenMsg ? g_fubenMsg->getfubenTbMsg() : Value::table();
    const auto cur = curMapRaw();
    const bool onCur = cur && *cur == m;
    if (num(record.get(Value("id"))) == m && onCur) {
        if (g_WndMgr) g_WndMgr->showWnd("B_mapFuben2", {Value(m)});
        return;
    }
    // Reached when the record's id differs from the selected map although curMap is that map. The
    // player is asked first, and request 1000 drops the run on confirmation.
    if (!record.get(Value("jindu")).isNil() && onCur) {
        const std::string text = "你的英雄正在副本" + std::to_string(num(record.get(Value("id")))) + "，是否撤出重置数据";
        if (g_quedingItem)
            g_quedingItem->openWnd(tbQDMsg{text, std::string("确定"), std::string("取消"),
                                           [] {
                                               if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(1000));
                                               uiTip("已撤出副本重置数据");
                                           },
                                           {}});
        return;
    }
    // Tickets matter once the free entries are used up. Having none opens the shop prompt, and a
    // daily count equal to maxFubenNum already refuses entry.
    if (freeLeft() <= 0) {
        if (bagCount(kDungeonTicket) <= 0) {
            showQuedingPanle(0);
            return;
        }
        if (counter(g_TaskStatisticsType.Daily_fubenJuan) >= maxFubenNum) {
            uiTip("已达每日使用副本卷上限" + std::to_string(maxFubenNum));
            return;
        }
    }
    // Moves the player's marker to the map at once, without waiting for the answer to the request.
    markNode(m, true);
    if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(3000), Value(m));
}

// One button with two jobs, chosen by the decState of the last setMapDecPanle: withdraw with
// request 1000 at state 0, otherwise sweep with request 11. A sweep needs a token in the bag and a
// daily count below the cap.
void B_WorldMap::touchSaoDang() {
    const int64_t m = showMapCfgID;
    if (decState == 0) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(1000));
        return;
    }
    if (bagCount(kSweepToken) <= 0) {
        showQuedingPanle(1);
        return;
    }
    const int64_t cap = tbGameConst.maxSDFubenNum;
    if (counter(g_TaskStatisticsType.Daily_SDjuan) >= cap) {
        uiTip("已达每日扫荡上限" + std::to_string(cap));
        return;
    }
    if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(11), Value(m));
}

// Fills the ten result tiles from the stored drops and hides the unused ones. Tiles count from 0
// and drops from 1, so item0 shows drop 1. Drops beyond the tenth have no tile but are still
// listed by touchShiqu.
void B_WorldMap::showMapShaoDanPanle() {
    auto panel = childCom("endPanle");
    const Value drops = g_fubenMsg ? g_fubenMsg->getfubenDropTbMsg() : Value();
    const int64_t n = drops.isTable() ? drops.len() : 0;
    for (int i = 0; i < 10; ++i) {
        auto tile = panel ? std::dynamic_pointer_cast<Component>(panel->getChild("item" + std::to_string(i))) : nullptr;
        if (!tile) continue;
        if (i >= n) {
            tile->setVisible(false);
            continue;
        }
        tile->setVisible(true);
        const Value e = drops.get(Value(i + 1));
        const int64_t add = num(e.get(Value("addNumber")));
        if (g_gNodeConTrol) {
            // A negative addNumber marks a piece of equipment, whose record id is the remainder:
            // 180000123 becomes 123. Other drops pass their goods id and amount.
            if (add < 0)
                g_gNodeConTrol->setAllItem(Value(num(e.get(Value("id"))) % 180000000), tile, Value(), true);
            else
                g_gNodeConTrol->setAllItem(e.get(Value("id")), tile, Value(add));
        }
    }
    page("c5", 2);
    setPage(panel, "c1", 0);
    if (auto t = panel ? panel->getTransition("t0") : nullptr) t->play();
    uiPlayEffect(kSweepSound);
}

// Closes the result and shows a tip for each drop; it sends no request and doesn't change the
// stored drops.
void B_WorldMap::touchShiqu() {
    page("c5", 0);
    const Value drops = g_fubenMsg ? g_fubenMsg->getfubenDropTbMsg() : Value();
    if (!drops.isTable()) return;
    for (int64_t i = 1; i <= drops.len(); ++i) {
        const Value e = drops.get(Value(i));
        const int64_t add = num(e.get(Value("addNumber")));
        if (add < 0) {
            // Equipment is named through the cfgID of its own record, found with the same
            // remainder as in the tiles, and its tip has no amount.
            const Value equ = g_zbMsg ? g_zbMsg->getEuqTbMsg(Value(num(e.get(Value("id"))) % 180000000)) : Value();
            const auto [name, quality] = uiItemNameQuality(equ.get(Value("cfgID")).toNumber().value_or(0));
            uiTip("获得：" + name, G_tb_TextColor.get(quality).value_or(2));
        } else {
            const auto [name, quality] = uiItemNameQuality(e.get(Value("id")).toNumber().value_or(0));
            uiTip("获得：" + name + "x" + std::to_string(add), G_tb_TextColor.get(quality).value_or(2));
        }
    }
}

// Kind 0 is the prompt for a missing dungeon ticket, kind 1 for a missing sweep token.
void B_WorldMap::showQuedingPanle(int kind) {
    page("c5", 1);
    setPage(child("quedingPanle"), "c2", kind);
}

void B_WorldMap::touchRwDec() {
    // Toggles the panel. It is created on the first tap and kept for reuse; one that has been
    // disposed of is built anew, so the disposed test has to come before the visibility test.
    if (rwDec_ && !rwDec_->isDisposed() && rwDec_->visible()) {
        rwDec_->setVisible(false);
        return;
    }
    if (!rwDec_ || rwDec_->isDisposed()) {
        auto made = pf::ui::UIRoot::createObject("b_Map", "ComponentRWDec");
        rwDec_ = made ? made->asCom() : nullptr;
        if (!rwDec_ || !rootLayout) return;
        rwDec_->setName("ComponentRWDec");
        rootLayout->addChild(rwDec_);
        if (rwDec_->getChild("closeBtn"))
            g_SetBtnOne(rwDec_, "closeBtn", Value(1), bound([this] { rwDec_->setVisible(false); }));
    }
    rwDec_->setVisible(true);
}

// Ties the class to its screen name, the same string the module is registered under below.
void registerWorldMap() { registerFeature("worldMap").screen<B_WorldMap>("app.views.B_WorldMap"); }

PF_REGISTER_MODULE("app.views.B_WorldMap", [] { registerWorldMap(); });
