/*
 * Drives the hero screen: it draws one chosen hero with icon, star bar, attributes, worn
 * equipment, pet and line-up tiles, and turns clicks into server requests or other windows. The
 * rule functions read configuration rows and player data afresh on each call; the window keeps the
 * hero on display in heroID and the walking order in heroList, which initWnd fills before anything
 * is drawn. Clicks that change the hero go through reloadHeroDecPanle, which stores heroID and
 * then redraws the parts. Server answers come back through the ports bound in bindPorts, which
 * redraw single parts while the window is visible.
 */
#include "app/views/B_playerSence.h"

#include <algorithm>
#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/iconConTrol.h"
#include "app/control/newGuide.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/newGuideWnd.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

using namespace gnode;

namespace {

constexpr const char* kPackage = "b_playerSence";
constexpr int kMaxStar = 6;

Value heroRec(int64_t id) { return g_heroMsg ? g_heroMsg->getheroInfoTbMsg(Value(id)) : Value::table(); }
Value role(int64_t id) { return getCfgMsg(Value("role_D"), Value(id)); }
std::string roleText(int64_t id, const char* col) { return txt(role(id).get(col)); }
// Slot prices and star bar maxima share this table, so their row arithmetic must not overlap:
// slotPrice uses rows 3 and 4 for slots 2 and 3, starBarMax rows 5 to 10. A value that is no
// number reads as 0.
double zzGame(int64_t row) { return getCfgMsg(Value("zz_game_D"), Value(row)).get("value").asNumber(0); }

void playEffect(const std::string& name, const WidgetPtr& on) {
    if (g_gArmature && on) g_gArmature->showArmature(name, on);
}

// Besides returning the level, this prepares the sums for later reads of the same hero: setStarBar
// calls it first and then reads attribute 200 with the same third argument. Without g_heroMsg, or
// when svLevel yields no value, the level is 0.
int64_t starLevel(int64_t heroId) {
    if (!g_heroMsg) return 0;
    g_heroMsg->getAttValue(heroId, 1);  // computes the sums the star values live in
    return svLevel(g_heroMsg->getAttValue(heroId, 201, true), "star value").value_or(0);
}

}  // namespace

// ---- rules -------------------------------------------------------------------------------

namespace heroScreen {

// Shared by the large icon and the list rows. The widget's data belongs to this function, since
// anything else stored there would be taken for the layout position. A scale of zero or less is
// replaced by 1, so a bad row can't make the figure vanish or flip.
void setFigure(const ComponentPtr& c, const std::string& name, int64_t heroId) {
    auto w = kid(c, name);
    if (!w) return;
    const Value r = role(heroId);
    w->setIcon(iconConTrol::getRoleIcon(txt(r.get("icon"))));
    const double s = r.get("nScale").asNumber(1);
    w->setScale(s > 0 ? s : 1);
    // The layout's own place is kept in the widget's data, so that offsets never add up.
    if (w->data().isNil()) w->setData(Value::object({{"x", w->x()}, {"y", w->y()}}));
    // The offset is added to the stored place, not the current one. With a layout x of 100, a hero
    // with offx 10 stands at 110, and a following hero with offx -5 at 95 rather than 105.
    w->setPosition(w->data().get("x").asNumber(0) + r.get("offx").asNumber(0),
                   w->data().get("y").asNumber(0) + r.get("offy").asNumber(0));
}

// Gives the order used by the list and by the previous and next buttons. Pairs sort by the sort
// column first and by id on a tie, so the order doesn't depend on how the table is iterated. A
// missing sort counts as 0.
std::vector<int64_t> orderedHeroes() {
    std::vector<std::pair<double, int64_t>> rows;
    const Value all = getCfgMsg(Value("role_D"));
    if (all.isTable())
        for (const auto& [key, row] : all.tbl()->entries()) {
            if (!row.isTable() || row.get("isOen").asNumber(0) != 1) continue;
            rows.emplace_back(row.get("sort").asNumber(0), key.asInt(0));
        }
    std::sort(rows.begin(), rows.end());
    std::vector<int64_t> ids;
    for (const auto& r : rows) ids.push_back(r.second);
    return ids;
}

// Each entry is -1 for a slot still to be bought, 0 for an open empty slot, or the id of the hero
// standing there. The defaults leave slot 1 open and the other two closed when no list is stored.
std::vector<int64_t> lineupSlots() {
    std::vector<int64_t> slots = {0, -1, -1};
    const Value list = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.tbBatHero)) : Value();
    if (!list.isTable()) return slots;
    for (int i = 0; i < 3; ++i) {
        // The stored list counts from 1 and the vector from 0. An entry that is no number keeps
        // its default, so a list holding only 7 and 0 gives {7, 0, -1}.
        const Value v = list.get(i + 1);
        if (v.isNumber()) slots[i] = v.asInt();
    }
    return slots;
}

// Closed and empty slots are both skipped by the test for a positive id: {0, 7, -1} gives 7. With
// nobody in the line-up the start hero is shown, so the detail always has an id to draw.
int64_t defaultHero(const std::vector<int64_t>& slots) {
    for (int64_t s : slots)
        if (s > 0) return s;
    return kStartHero;
}

double slotPrice(int slot) { return zzGame(slot + 1); }

// A change is blocked only when three things hold together: a run with a non-zero id is recorded,
// the first changeTeam entry is not -1, and the guide window has a root layout. A missing
// changeTeam reads as 0 and therefore doesn't lift the block.
bool joinBlocked() {
    if (!g_fubenMsg) return false;
    const Value run = g_fubenMsg->getfubenTbMsg();
    const Value id = run.get("id");
    if (id.isNil() || (id.isNumber() && id.asNumber() == 0)) return false;
    const Value change = run.get("changeTeam");
    const double first = change.isTable() ? change.get(1).asNumber(0) : 0;
    if (first == -1) return false;
    return g_newGuideWnd && g_newGuideWnd->rootLayout;
}

// The bar runs towards the next star, with the row capped at the top one: star level 2 reads row 4
// + 3 = 7, while levels 5 and 6 both read row 10.
double starBarMax(int64_t starLev) { return zzGame(4 + std::min<int64_t>(starLev + 1, kMaxStar)); }

// Falls back to 1 when no progress is stored, so heroes with an openLev of 1 or less are open from
// the start.
double maxMap() {
    const Value v = g_baseMsg ? g_baseMsg->getOther(Value(otherDBMsgID.maxMap)) : Value();
    return v.isNumber() ? v.asNumber() : 1;
}

// Reaching openLev exactly is enough: with openLev 5, progress 4 is locked and 5 is open. Being
// open is separate from being activated, which isJIhuo answers.
bool heroLocked(int64_t heroId) { return maxMap() < role(heroId).get("openLev").asNumber(0); }

double roleLevel() { return g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1; }

double pillLimit() { return roleLevel() * kPillsPerLevel; }

}  // namespace heroScreen

using namespace heroScreen;

// ---- window ------------------------------------------------------------------------------

void B_playerSence::initWnd() {
    heroList = orderedHeroes();
    for (int n = 1; n <= 3; ++n)
        g_SetBtnOne(rootLayout, "batHeroItem" + std::to_string(n), Value(n),
                    bound([this, n] { touchBatSlot(n); }));
    // A missing status reads as -1 and makes the click do nothing, matching page 2 in setBatBtn.
    // Otherwise the code is picked from the record at click time: 2 takes a hero out of the
    // line-up, 1 puts it in.
    g_SetBtnOne(rootLayout, "btnBat", Value(1), bound([this] {
                    const Value h = heroRec(heroID);
                    if (h.get("status").asNumber(-1) < 0) return;
                    batHero(heroID, h.get("batIndex").asNumber(0) > 0 ? 2 : 1);
                }));
    g_SetBtnOne(rootLayout, "btnPro", Value(1), bound([this] { stepHero(-1); }));
    g_SetBtnOne(rootLayout, "btnNext", Value(1), bound([this] { stepHero(1); }));
    g_SetBtnOne(rootLayout, "btnHeroList", Value(1), bound([this] { showHeroList(); }));
    if (auto icon = childCom("iconHero"))
        g_SetBtnOne(icon, "btnJH", Value(1), bound([this] {
                        // Code 3 asks for activation. heroID is read when the button is clicked,
                        // so this single handler serves whichever hero is on display.
                        if (g_svSendMsgControl) g_svSendMsgControl->request_getHeroMsg(Value(3), Value(heroID));
                    }));
    g_SetBtnOne(rootLayout, "btnPet", Value(1), bound([this] { touchPet(); }));
    g_SetBtnOne(rootLayout, "btnChaneg", Value(1), bound([this] { showEquChange(false); }));
    g_SetBtnOne(rootLayout, "btnExp", Value(1), [](const WidgetPtr&, const Value&) {
        if (g_WndMgr) g_WndMgr->showWnd("b_bagSence", {Value(1), Value(1), Value(true)});
    });
    g_SetBtnOne(rootLayout, "btnDZ", Value(1), [](const WidgetPtr&, const Value&) {});
    for (int n = 1; n <= 6; ++n)
        g_SetBtnOne(rootLayout, "euqItem" + std::to_string(n), Value(n), bound([this, n] {
                        // An empty place passes nil instead of 0 as the equipment id, while n
                        // still tells which place was touched. Pages count from 0, so place 1
                        // selects page 0.
                        const Value worn = heroRec(heroID).get("tbEquInfo").get(n);
                        showEquDecPanle(worn.asNumber(0) > 0 ? worn : Value(), n, false);
                        if (euqDecPanle) setPage(euqDecPanle, "c2", n - 1);
                    }));
    for (int k = 1; k <= 4; ++k)
        g_SetBtnOne(rootLayout, "skillIcon" + std::to_string(k), Value(k),
                    bound([this, k] { showSkillPanle(k); }));
    g_SetBtnOne(rootLayout, "closeItemD", Value(1), bound([this] { closeSkillPanle(); }));
    for (int i = 1; i <= 3; ++i)
        g_SetBtnOne(rootLayout, "btnGoods" + std::to_string(i), Value(i), bound([this, i] { useGoods(i); }));
    if (childCom("sqItem"))
        g_SetBtnOne(rootLayout, "sqItem", Value(1), bound([this] {
                        // The level is tested on each click, not when the button is wired, so
                        // reaching level 20 takes effect without rebuilding the window.
                        if (roleLevel() < 20) {
                            uiTip("英雄专属仙器20级后开放");
                            return;
                        }
                        if (g_WndMgr) g_WndMgr->showWnd("b_shenqi", {Value(heroID)});
                    }));
    bindPorts();
}

void B_playerSence::bindPorts() {
    auto& p = ports::B_playerSence;
    // Built at start-up and only hidden afterwards: the answers redraw it while it shows,
    // and the next open draws everything again.
    auto shown = [this] { return rootLayout && rootLayout->visible(); };
    on(p.heroID, [this] { return heroID; });
    on(p.setHeroList, [this, shown] {
        if (shown()) setHeroList();
    });
    on(p.setBatBtn, [this, shown] {
        if (shown()) setBatBtn();
    });
    on(p.setBatHeroPanleOne, [this, shown](const Value& slot) {
        // The range check matters because heroAt indexes the slot vector with slot - 1 and does no
        // check of its own. A value that is no number becomes 0 and is dropped.
        const int n = static_cast<int>(slot.asNumber(0));
        if (shown() && n >= 1 && n <= 3) setBatHeroPanleOne(n);
    });
    on(p.setListItemOne, [this, shown](const Value&, const Value& id, int flag) {
        if (shown() && id.isNumber()) setListItemOne(id.asInt(), flag);
    });
    on(p.reloadHeroDecPanleAtt, [this, shown](const Value& id) {
        // An answer about another hero is ignored here, since drawing it would mix its attributes
        // with the icon and name of the hero on display.
        if (shown() && id.isNumber() && id.asInt() == heroID) reloadHeroDecPanleAtt(heroID);
    });
    on(p.setHeroIcon, [this, shown](const Value& id) {
        if (shown()) setHeroIcon(id.isNumber() ? id.asInt() : heroID);
    });
    on(p.showEquChange, [this, shown](bool refresh) {
        if (shown()) showEquChange(refresh);
    });
    on(p.setHeroEquPanle, [this, shown] {
        if (shown()) setHeroEquPanle();
    });
    on(p.reloadHeroSkillPanle, [this, shown](const Value& id) {
        // Here an id that is no number means the current hero, unlike the attribute port above,
        // which drops such a call.
        if (shown() && (!id.isNumber() || id.asInt() == heroID)) reloadHeroSkillPanle(heroID);
    });
    on(p.reloadHeroDecPanleByEqu, [this, shown](const Value& id, const Value& equId) {
        if (shown()) reloadHeroDecPanleByEqu(id.isNumber() ? id.asInt() : heroID, equId);
    });
    on(p.setGoodsText, [this, shown] {
        if (shown()) setGoodsText();
    });
    on(p.setPetPanle, [this, shown] {
        if (shown()) setPetPanle();
    });
    // Undoes the c3 page that touchPet sets. It isn't tied to visibility, so the page also goes
    // back when the pet detail closes while this window is hidden.
    on(p.petDecClosed, [this] { page("c3", 0); });
}

void B_playerSence::openWnd(const std::vector<Value>& args) {
    ports::g_fubenMsg.cleanHeroMsg();
    const std::vector<int64_t> slots = lineupSlots();
    for (int64_t id : slots)
        if (id > 0) ports::g_fubenMsg.getfubenTbMsgHeroZZ(id);
    setBatHeroPanle();
    // The list panel is built on first use and kept, so its rows may be stale from an earlier
    // opening. Before it exists there is nothing to redraw; showHeroList fills it when it is made.
    if (heroListPanle) setHeroList();
    const bool given = !args.empty() && args[0].isNumber();
    reloadHeroDecPanle(given ? args[0].asInt() : defaultHero(slots));
    // This is the same test as heroLocked turned round: the guide call is made on an opening when
    // hero 90000002 is no longer locked.
    if (maxMap() >= role(90000002).get("openLev").asNumber(0) && g_newGuide)
        g_newGuide->getGuideContorl(11, 950);
}

void B_playerSence::closeWnd() {
    if (g_gNodeConTrol) g_gNodeConTrol->cleanEuqNew();
}

// ---- detail ------------------------------------------------------------------------------

void B_playerSence::reloadHeroDecPanle(int64_t id) {
    // Must be set before the calls below: setBatBtn and setPetPanle take no id and read heroID, so
    // a later assignment would draw the previous hero's button and pet.
    heroID = id;
    setHeroIcon(id);
    setHeroEquPanle();
    setHeroText(id);
    reloadHeroSkillPanle(id);
    reloadHeroDecPanleAtt(id);
    setBatBtn();
    setPetPanle();
    if (rootLayout)
        if (auto t = rootLayout->getTransition("t2")) t->play();
    setGoodsText();
    setSqItem();
}

void B_playerSence::setHeroText(int64_t id) {
    setText(rootLayout, "heroNaleText", roleText(id, "name"));
    setText(rootLayout, "textHeroType", roleText(id, "heroDec0"));
    setText(rootLayout, "textDec1", roleText(id, "heroDec1"));
    setText(rootLayout, "textDec2", roleText(id, "heroDec2"));
}

// Two different positive ids share the combined page 7, while one id, or the same id twice,
// selects its own page: {3, 5} gives 7, {0, 4} gives 4 and {3, 3} gives 3. With no positive id the
// badge is hidden.
void B_playerSence::setZzBadge(const ComponentPtr& badge, int64_t id) const {
    if (!badge) return;
    const Value zz = heroRec(id).get("zzID");
    const double first = zz.isTable() ? zz.get(1).asNumber(0) : 0;
    const double second = zz.isTable() ? zz.get(2).asNumber(0) : 0;
    if (first > 0 && second > 0 && second != first) {
        badge->setVisible(true);
        setPage(badge, "c1", 7);
    } else if (first > 0 || second > 0) {
        badge->setVisible(true);
        setPage(badge, "c1", svId(first > 0 ? first : second, "zzID").value_or(0));
    } else {
        badge->setVisible(false);
    }
}

void B_playerSence::setHeroIcon(int64_t id) {
    const int64_t star = starLevel(id);
    if (auto s = child("iconStar")) s->setIcon(iconConTrol::getRoleStarIcon(star));
    setText(rootLayout, "textName", roleText(id, "name"));
    setText(rootLayout, "textLev", Value(roleLevel()).toString());
    auto icon = childCom("iconHero");
    heroScreen::setFigure(icon, "icon", id);
    const bool locked = heroLocked(id);
    const bool active = g_heroMsg && g_heroMsg->isJIhuo(id);
    // Three states are told apart: locked by progress (page 1), open but not activated (page 2)
    // and active (page 0). The activation button appears only in the second, so a locked hero
    // offers no purchase even though its price text is filled.
    setShown(icon, "iconClock", locked || !active);
    setShown(icon, "btnJH", !locked && !active);
    setPage(icon, "c1", locked ? 1 : (active ? 0 : 2));
    setText(icon, "textOpen", "副本" + roleText(id, "openLev") + "开启");
    setText(icon, "textPrice", roleText(id, "costYB"));
    if (locked || !active)
        setShown(rootLayout, "zzBadge", false);
    else
        setZzBadge(childCom("zzBadge"), id);
    setStarBar(id);
}

void B_playerSence::setStarBar(int64_t id) {
    const int64_t star = starLevel(id);
    const double value = g_heroMsg ? g_heroMsg->getAttValue(id, 200, true) : 0;
    const double max = starBarMax(star);
    if (auto w = child("barStar"))
        if (auto bar = w->asProgress()) {
            bar->setMax(max);
            bar->setValue(value);
        }
    setText(rootLayout, "textStarValue", "星值灵韵：" + Value(value).toString() + "/" + Value(max).toString());
}

void B_playerSence::reloadHeroDecPanleAtt(int64_t id) {
    if (!g_heroMsg) return;
    const Value r = role(id);
    // mainAtt counts from 1 and controller pages from 0; a missing value falls back to 1 and so to
    // page 0.
    setPage(childCom("mainAttIcon"), "c1", r.get("mainAtt").asInt(1) - 1);
    for (int i = 1; i <= 2; ++i) {
        const Value cls = r.get("zuanzhi" + std::to_string(i));
        setText(rootLayout, "textzizhi" + std::to_string(i), txt(getCfgMsg(Value("roleType_D"), cls).get("name")));
    }
    for (int i = 1; i <= 3; ++i) {
        const double v = g_heroMsg->mathHeroMainAttZzAdd(id, i);
        setText(rootLayout, "textMainAtt" + std::to_string(i), Value(v).toString());
        if (auto w = child("barAtt" + std::to_string(i)))
            if (auto bar = w->asProgress()) {
                bar->setMax(10);
                bar->setValue(v);
            }
    }
    // The layout decides what each text shows: the widget's data carries the attribute id, and a
    // missing or non-positive id hides the text. Reordering attributes therefore needs no change
    // here, but a widget numbered above 21 would not be filled.
    for (int i = 1; i <= 21; ++i) {
        auto w = child("textAtt" + std::to_string(i));
        if (!w) continue;
        const int64_t att = w->data().asInt(0);
        if (att <= 0) {
            w->setVisible(false);
            continue;
        }
        w->setVisible(true);
        const double v = g_heroMsg->getAttValue(id, att);
        w->setText(txt(getCfgMsg(Value("att_D"), Value(att)).get("name")) + ":" + Value(v).toString());
    }
}

void B_playerSence::setBatBtn() {
    const Value h = heroRec(heroID);
    if (h.get("status").asNumber(-1) < 0)
        setPage(childCom("btnBat"), "c1", 2);
    else
        setPage(childCom("btnBat"), "c1", h.get("batIndex").asNumber(0) > 0 ? 1 : 0);
}

// The block covers leaving the line-up as well as joining it. Nothing is redrawn here; the button
// and tiles change when the ports are called.
void B_playerSence::batHero(int64_t id, int code) {
    if (joinBlocked()) return;
    if (g_svSendMsgControl) g_svSendMsgControl->request_getHeroMsg(Value(code), Value(id));
}

// ---- line-up -----------------------------------------------------------------------------

int64_t B_playerSence::heroAt(int slot) const { return lineupSlots()[slot - 1]; }

void B_playerSence::setBatHeroPanle() {
    for (int n = 1; n <= 3; ++n) setBatHeroPanleOne(n);
    const auto slots = lineupSlots();
    // Index 1 is slot 2. The guide call needs that slot to be still closed and the player to have
    // the coins for it.
    if (slots[1] == -1 && g_baseConTrol &&
        g_baseConTrol->resEnough(Value(g_resCfgId.coin), Value(slotPrice(2)), true) && g_newGuide)
        g_newGuide->getGuideContorl(10, 1001);
}

void B_playerSence::setBatHeroPanleOne(int n) {
    auto tile = childCom("batHeroItem" + std::to_string(n));
    if (!tile) return;
    const int64_t v = heroAt(n);
    // The page follows the slot value: -1 gives 0, an empty slot 1, a hero 2. Only a positive
    // value is an id, so only then is the head drawn.
    setPage(tile, "c1", v == -1 ? 0 : (v == 0 ? 1 : 2));
    if (v > 0 && g_gNodeConTrol) g_gNodeConTrol->setHeroHeadItem(kidCom(tile, "headItem"), v, true);
}

void B_playerSence::touchBatSlot(int n) {
    const int64_t v = heroAt(n);
    if (v > 0) {
        reloadHeroDecPanle(v);
        return;
    }
    // An open empty slot has nothing to show or to buy, so only a closed one (-1) goes on to the
    // purchase question.
    if (v == 0) return;
    const double price = slotPrice(n);
    uiAskDialog("是否花费" + Value(price).toString() + "金币开启战位", whileAlive([this, n, price] {
                    // The coins are checked again on confirmation, because they may have been
                    // spent while the dialog was open. The price is the one captured when the
                    // question was asked, so the check matches the text the player saw.
                    if (!g_baseConTrol || !g_baseConTrol->resEnough(Value(g_resCfgId.coin), Value(price))) return;
                    if (!g_svSendMsgControl) return;
                    g_svSendMsgControl->request_getHeroMsg(
                        Value(4), Value(n), Value(), whileAlive([this, n](const std::vector<Value>&) {
                            setBatHeroPanleOne(n);
                            playEffect("FateSellAnimation", child("batHeroItem" + std::to_string(n)));
                        }));
                }));
}

void B_playerSence::stepHero(int delta) {
    auto it = std::find(heroList.begin(), heroList.end(), heroID);
    // Signed arithmetic lets a step before the first entry become -1 instead of wrapping round. In
    // a list of 4, stepping forward from index 3 gives 4 and is refused, as is any step from a
    // hero that isn't in the list; there is no wrap to the other end.
    const long next = (it == heroList.end() ? -1 : static_cast<long>(it - heroList.begin())) + delta;
    if (it == heroList.end() || next < 0 || next >= static_cast<long>(heroList.size())) {
        uiTip(delta < 0 ? "无法后退" : "无法前进");
        return;
    }
    reloadHeroDecPanle(heroList[static_cast<size_t>(next)]);
}

// ---- pet slot ----------------------------------------------------------------------------

void B_playerSence::setPetPanle() {
    auto panle = childCom("petPanle");
    const Value petId = heroRec(heroID).get("petID");
    const Value pet = g_petMsg && petId.asNumber(0) > 0 ? g_petMsg->getPetTbMsg(petId) : Value();
    // A pet id alone isn't enough: without a record carrying a numeric cfgID the slot is drawn as
    // empty, since everything below is looked up through that id. touchPet later relies on the
    // page chosen here.
    const bool has = pet.isTable() && pet.get("cfgID").isNumber();
    setPage(panle, "c1", has ? 1 : 0);
    if (!has) return;
    const Value row = getCfgMsg(Value("pet_D"), pet.get("cfgID"));
    setText(panle, "textPetName", txt(row.get("name")));
    setPage(kidCom(panle, "kuang"), "c1", row.get("yanse").asInt(1) - 1);
    if (auto star = kid(panle, "iconStar")) {
        star->setVisible(pet.get("starLev").isNumber());
        star->setIcon(iconConTrol::getRoleStarIcon(pet.get("starLev").asInt(0)));
    }
    const Value mutant = pet.get("isBianyi");
    setShown(panle, "textBianyi", !mutant.isNil() && mutant.asNumber(1) != 0);
    if (auto icon = kid(panle, "petIcon")) {
        icon->setIcon(iconConTrol::getPetIcon(txt(row.get("icon"))));
        const double s = row.get("nScale").asNumber(1);
        icon->setScale(s > 0 ? s : 1);
        // The layout position is saved once before the first move, as in setFigure, so redrawing
        // with another pet doesn't pile up offsets.
        if (icon->data().isNil()) icon->setData(Value::object({{"x", icon->x()}, {"y", icon->y()}}));
        icon->setPosition(icon->data().get("x").asNumber(0) + row.get("offx").asNumber(0),
                          icon->data().get("y").asNumber(0) + row.get("offy").asNumber(0));
    }
}

void B_playerSence::touchPet() {
    auto panle = childCom("petPanle");
    auto ctl = panle ? panle->getController("c1") : nullptr;
    // The drawn page decides, not the hero record, so the click does what the slot shows. Page 0,
    // or a missing panel or controller, leads to the pet bag; otherwise the detail opens with both
    // the pet id and the hero id.
    if (!ctl || ctl->selectedIndex() == 0) {
        if (g_WndMgr) g_WndMgr->showWnd("B_petBagSence", {Value(), Value(1), Value(1)});
        return;
    }
    page("c3", 1);
    ports::g_ComponentPetDecPanle.openWnd(heroRec(heroID).get("petID"), Value(heroID));
}

// ---- hero list ---------------------------------------------------------------------------

ComponentPtr B_playerSence::listRow(int64_t id) const {
    // Rows are matched by the hero id that setHeroList stores in their data, not by position. The
    // result is nullptr before the panel is first built or when the hero has no row.
    auto list = heroListPanle ? kid(heroListPanle, "heroList") : nullptr;
    auto l = list ? list->asList() : nullptr;
    if (!l) return nullptr;
    for (const auto& c : l->children())
        if (c->data().asInt(0) == id) return c->asCom();
    return nullptr;
}

void B_playerSence::showHeroList() {
    // The same button opens and closes the list. Closing this way skips the animation, while the
    // panel's own close button plays it.
    if (heroListPanle && heroListPanle->visible()) {
        hideHeroList(false);
        return;
    }
    if (!heroListPanle) {
        auto made = pf::ui::UIRoot::createObject(kPackage, "heroListPanle");
        heroListPanle = made ? made->asCom() : nullptr;
        if (!heroListPanle || !rootLayout) return;
        heroListPanle->setName("heroListPanle");
        rootLayout->addChild(heroListPanle);
        g_SetBtnOne(heroListPanle, "closeBtn", Value(1), bound([this] { hideHeroList(true); }));
        setHeroList();
    }
    heroListPanle->setVisible(true);
    page("c3", 1);
    if (auto t = heroListPanle->getTransition("t0")) t->play();
}

void B_playerSence::hideHeroList(bool animated) {
    if (!heroListPanle) return;
    // Hiding is left to the end of the transition, as doing it at once would cut the animation
    // off. Without a transition the same callback runs directly, so both ways leave the panel
    // hidden and c3 on page 0.
    auto done = whileAlive([this] {
        if (heroListPanle) heroListPanle->setVisible(false);
        page("c3", 0);
    });
    auto t = animated ? heroListPanle->getTransition("t1") : nullptr;
    if (t)
        t->play(done);
    else
        done();
}

void B_playerSence::setHeroList() {
    auto w = heroListPanle ? kid(heroListPanle, "heroList") : nullptr;
    auto list = w ? w->asList() : nullptr;
    if (!list) return;
    // Rows are reused from the pool and may still carry another hero's texts, handlers and data,
    // so both the id and the whole drawing are set again for each one.
    list->removeChildrenToPool();
    for (int64_t id : heroList) {
        auto row = list->addItemFromPool();
        auto c = row ? row->asCom() : nullptr;
        if (!c) continue;
        c->setData(Value(id));
        drawListRow(c, id);
    }
}

void B_playerSence::drawListRow(const ComponentPtr& row, int64_t id) {
    heroScreen::setFigure(kidCom(row, "iconPanle"), "icon", id);
    setText(row, "name", roleText(id, "name"));
    const Value r = role(id);
    setPage(kidCom(row, "mainAttIcon"), "c1", r.get("mainAtt").asInt(1) - 1);
    setText(row, "textZZ", txt(getCfgMsg(Value("roleType_D"), r.get("zuanzhi1")).get("name2")) + "|" +
                               txt(getCfgMsg(Value("roleType_D"), r.get("zuanzhi2")).get("name2")));
    if (heroLocked(id)) {
        setPage(row, "c1", 0);
        setText(row, "textOpen", "副本" + txt(r.get("openLev")) + "开启");
        // The handler of an earlier drawing is dropped before the hint is set, and again on the
        // open path below. Otherwise a reused row could still show the locked hint for a hero that
        // is now open.
        row->clearClick();
        row->setClick([open = txt(r.get("openLev"))] { uiTip("需要进度达到第" + open + "个副本"); });
        return;
    }
    row->clearClick();
    g_SetBtnOne(row, "iconPanle", Value(id), bound([this, id] {
                    reloadHeroDecPanle(id);
                    hideHeroList(false);
                }));
    const bool active = g_heroMsg && g_heroMsg->isJIhuo(id);
    // The battle record is asked first; batIndex from the hero record serves only when g_batTbMsg
    // doesn't exist.
    const bool inLineup = g_batTbMsg ? g_batTbMsg->getbatIndex(id).has_value()
                                     : heroRec(id).get("batIndex").asNumber(0) > 0;
    if (!active) {
        setPage(row, "c1", 1);
        setText(row, "textPrice", txt(r.get("costYB")));
        setText(row, "btn", "激活");
        g_SetBtnOne(row, "btn", Value(id), [id](const WidgetPtr&, const Value&) {
            if (g_svSendMsgControl) g_svSendMsgControl->request_getHeroMsg(Value(3), Value(id));
        });
        setShown(row, "zzBadge", false);
        return;
    }
    setPage(row, "c1", inLineup ? 2 : 3);
    setText(row, "btn", inLineup ? "下阵" : "上阵");
    // inLineup is captured when the row is drawn, so the button keeps sending that code until the
    // row is redrawn. A line-up change must therefore reach setListItemOne or setHeroList.
    g_SetBtnOne(row, "btn", Value(id), bound([this, id, inLineup] { batHero(id, inLineup ? 2 : 1); }));
    if (auto star = kid(row, "iconStar")) star->setIcon(iconConTrol::getRoleStarIcon(starLevel(id)));
    const Value worn = heroRec(id).get("tbEquInfo");
    for (int n = 1; n <= 6; ++n) {
        const Value equId = worn.isTable() ? worn.get(n) : Value();
        Value rec = g_zbMsg && equId.asNumber(0) > 0 ? g_zbMsg->getEuqTbMsg(equId) : Value();
        // A worn id without an equipment record causes a write during drawing: the hero's place n
        // is set to 0. The text for that place then shows "0", the same as for an empty place.
        if (equId.asNumber(0) > 0 && !rec.isTable() && g_heroMsg) {
            g_heroMsg->setheroInfoEuq(id, 0, n);
        }
        setText(row, "textEqu" + std::to_string(n), rec.isTable() ? txt(rec.get("yanse")) : std::string("0"));
    }
    setZzBadge(kidCom(row, "zzBadge"), id);
}

void B_playerSence::setListItemOne(int64_t id, int flag) {
    auto row = listRow(id);
    if (!row) return;
    // The row is redrawn before the transition starts, so the animation plays over the new state.
    // The flag picks it by name, 1 playing "t1", and a name the row doesn't have plays nothing.
    drawListRow(row, id);
    if (auto t = row->getTransition("t" + std::to_string(flag))) t->play();
}

// ---- feature entry -----------------------------------------------------------------------

void registerHeroScreen() {
    registerFeature("heroScreen").screen<B_playerSence>("app.views.B_playerSence");
}

PF_REGISTER_MODULE("app.views.B_playerSence", [] { registerHeroScreen(); });
