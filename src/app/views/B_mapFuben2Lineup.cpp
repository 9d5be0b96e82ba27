/*
 * Gives the run screens their line-up panels: the tower-buff pick, the paid or free line-up
 * services and the class change. One Lineup object per screen holds the last slot, option and
 * mode, and it lives in the closures bound to the screen's buttons and port entries. Buttons send
 * requests, and the port entries redraw from the current records with the remembered selection.
 * The newer screen gets all three parts, while the legacy one gets the services and the class
 * panel, with its own cost rule.
 */
#include "app/views/B_mapFuben2Lineup.h"

#include <functional>
#include <memory>
#include <string>

#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/g_Function.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/B_mapFuben2.h"
#include "app/views/fubenRunParts.h"
#include "app/views/fubenViewUtil.h"
#include "app/views/panle/quedingItem.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using namespace fubenView;
using pf::ui::Component;
using ComponentPtr = std::shared_ptr<Component>;
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;

// Compared with the running task's decID in serviceFree, to decide whether a service costs
// nothing.
constexpr int64_t kTaskChange = 12;
constexpr int64_t kTaskHeal = 11;

Value run() { return g_fubenMsg ? g_fubenMsg->getfubenTbMsg() : Value::table(); }

// The line-up slot's hero id: 0 empty, -1 locked.
int64_t slotHero(int s) {
    // When the list or an entry is missing, slot 1 reads as 0 (empty) and slots 2 and 3 as -1
    // (locked), so the first slot never counts as locked by default. Callers test for above 0,
    // which excludes both.
    const Value list = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.tbBatHero)) : Value();
    return list.isTable() ? num(list.get(Value(s)), s == 1 ? 0 : -1) : (s == 1 ? 0 : -1);
}

// Without the send control nothing goes out, and the callback is never called.
void request(int64_t nType, Value id = {}, Value value = {}, Cb cb = {}) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(nType), id, value, std::move(cb));
}

ComponentPtr com(const WidgetPtr& w) { return w ? w->asCom() : nullptr; }
void text(const WidgetPtr& parent, const std::string& name, const std::string& t) {
    if (auto w = sub(parent, name)) w->setText(t);
}
// The search goes on behind the inserted text, so a replacement that contains the searched text
// can't loop: replacing x by xx in "ax" gives "axx" and stops. The searched text must not be
// empty.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}
// Applies the role row's picture, scale and offset, for the buff items and the class panel alike.
// A scale of 0 or below becomes 1, so the portrait stays visible.
void portrait(const WidgetPtr& icon, const Value& row) {
    if (!icon) return;
    icon->setIcon("ui://y_role/" + str(row.get(Value("icon"))));
    const auto sc = row.get(Value("nScale")).toNumber().value_or(1);
    icon->setScale(sc > 0 ? sc : 1);
    icon->setPosition(row.get(Value("offx")).toNumber().value_or(0), row.get(Value("offy")).toNumber().value_or(0));
}
// Fills clNumText1 to clNumText3 below any parent, so the screen itself, the service panel and the
// class panel share it. Without a run the counts show 0.
void materialCounts(const WidgetPtr& parent) {
    for (int m = 1; m <= 3; ++m)
        text(parent, "clNumText" + std::to_string(m),
             std::to_string(g_fubenMsg ? g_fubenMsg->getfubenTbMsgClNum(m) : 0));
}

// State shared by all the handlers of one screen. It refers to the screen without owning it, so
// the screen has to outlive every call into it.
struct Lineup {
    WndBase& screen;
    // The legacy column screen: every class costs the map's floor count, and the marker
    // stands whenever the hero has an active first class.
    std::function<int64_t()> legacyNeed;
    // The mode, slot and option of the last use. The port entries carry no arguments and redraw
    // with these.
    int serviceMode = 1;
    int classSlot = 1;
    int classOption = 1;
    // Stays null until the class panel is first opened; after that the same panel is reused and
    // only shown or hidden.
    ComponentPtr classPanel;

    explicit Lineup(WndBase& s, std::function<int64_t()> need = {}) : screen(s), legacyNeed(std::move(need)) {}
    // Cost of a class change for a slot. A legacy function, if given, overrides the slot rule;
    // without a run record the cost shown is 7.
    int64_t need(int64_t slot) const {
        if (legacyNeed) return legacyNeed();
        return g_fubenMsg ? g_fubenMsg->zzNeedNums(slot) : 7;
    }

    ComponentPtr xmTaItem(int s) const { return com(sub(screen.child("xmTaPanle"), "item" + std::to_string(s))); }

    // ---- tower buffs
    // Without an offer, a full open asks for one (request 14); an answer's redraw never
    // does, so an answer 14 without an offer cannot loop.
    void setXmTa(bool askOffer = false) {
        const Value offers = run().get(Value("xmTaInfo"));
        if (!offers.isTable()) {
            if (askOffer) request(14);
            return;
        }
        const int64_t chosen = num(run().get(Value("curXmTa")));
        // An empty slot borrows the hero of the last filled one for its portrait. With heroes in
        // slots 1 and 3, item 2 shows the one from slot 3; with one in slot 1 only, all items show
        // that hero. With no hero at all, every item is hidden.
        int64_t lastFilled = 0;
        for (int s = 1; s <= 3; ++s)
            if (slotHero(s) > 0) lastFilled = slotHero(s);
        for (int s = 1; s <= 3; ++s) {
            auto item = xmTaItem(s);
            if (!item) continue;
            const Value offer = offers.get(Value(s));
            int64_t heroId = slotHero(s) > 0 ? slotHero(s) : lastFilled;
            const Value role = heroId > 0 ? getCfgMsg(Value("role_D"), Value(heroId)) : Value();
            if (!offer.isTable() || !role.isTable()) {
                item->setVisible(false);
                continue;
            }
            item->setVisible(true);
            const int64_t buff = num(offer.get(Value("value1")));
            const Value row = getCfgMsg(Value("fubenSKill_D"), Value(buff));
            text(item, "title", str(row.get(Value("name"))));
            // Page 0 while nothing is chosen, then 1 for the chosen buff and 2 for the rest:
            // offers 4, 1 and 9 with 1 chosen give 2, 1, 2.
            setPage(item, "c1", chosen == 0 ? 0 : chosen == buff ? 1 : 2);
            std::string dec = str(row.get(Value("ndec1")));
            // For hero buffs the text is a template: x becomes the slot number, and for buff 1, y
            // becomes the class name. value2 picks the option, so 2 reads zuanzhi2. An empty slot
            // shows the random label instead, since the borrowed hero is only there for the
            // picture.
            if (num(row.get(Value("isHero"))) != 0) {
                dec = replaced(dec, "x", std::to_string(s));
                if (buff == 1) {
                    std::string y = "(随机)";
                    if (slotHero(s) > 0) {
                        const int64_t option = num(offer.get(Value("value2")), 1);
                        const Value cls = role.get(Value("zuanzhi" + std::to_string(option > 0 ? option : 1)));
                        y = str(getCfgMsg(Value("roleType_D"), cls).get(Value("name")));
                    }
                    dec = replaced(dec, "y", y);
                }
            }
            text(item, "textDec", dec);
            portrait(sub(sub(item, "iconPanle"), "icon"), role);
            text(item, "heroName", str(role.get(Value("name"))));
            // Sends the position of the offer, 1 to 3, not the buff's id.
            if (item->getChild("btn"))
                g_SetBtnOne(item, "btn", Value(1), [s](const WidgetPtr&, const Value&) { request(13, Value(s)); });
            for (const char* close : {"btnClosd", "btnClosd2"})
                if (item->getChild(close))
                    g_SetBtnOne(item, close, Value(1), [this](const WidgetPtr&, const Value&) { screen.page("c5", 0); });
        }
    }
    // The page opens at once, even without an offer. In that case request 14 goes out, and the
    // items are drawn when the port's setXmTa is called.
    void openPick() {
        if (!run().get(Value("xmTaInfo")).isTable()) request(14);
        screen.page("c5", 5);
    }

    // ---- line-up services
    bool serviceFree(int mode) const {
        const Value task = run().get(Value("renwuInfo"));
        if (!task.isTable() || task.get(Value("id")).isNil()) return false;
        const int64_t st = num(task.get(Value("status")));
        return num(task.get(Value("decID"))) == (mode == 1 ? kTaskChange : kTaskHeal) && (st == 1 || st == 2);
    }
    void showFubenSkillPanle(int mode) {
        // Stored so that the port entry can redraw the same service after the materials change.
        serviceMode = mode;
        screen.page("c2", 1);
        auto panel = screen.childCom("fubenSkillPanle");
        if (!panel) return;
        // This c2 belongs to the panel and selects the service, while the screen's own c2 above
        // opens and closes the panel.
        setPage(panel, "c2", mode - 1);
        setPage(panel, "c3", serviceFree(mode) ? 1 : 0);
        text(panel, "textCost", std::to_string(num(run().get(Value("needCailiao")), 1)));
        materialCounts(panel);
        auto close = [this](const WidgetPtr&, const Value&) { screen.page("c2", 0); };
        for (const char* b : {"bgPanle", "Button2"})
            if (panel->getChild(b)) g_SetBtnOne(panel, b, Value(1), close);
        if (panel->getChild("Button1"))
            g_SetBtnOne(panel, "Button1", Value(1), [this, mode](const WidgetPtr&, const Value&) {
                screen.page("c2", 0);
                // The answer may arrive after the screen has gone. whileAlive wraps the follow-up
                // so that it runs only while the screen exists.
                auto alive = screen.whileAlive([this, mode] {
                    if (mode == 1) {
                        if (g_quedingItem)
                            g_quedingItem->openWnd(
                                tbQDMsg{"现在可以去更换英雄了,下次战斗后不可再更换", std::string("确定"), std::nullopt, {}, {}});
                    } else {
                        // The healing service changes the carried health, so the hero panel is
                        // redrawn once the answer is in.
                        fubenRun::reloadBatHeroPanle(screen, false);
                    }
                });
                // Mode 1 sends 201 and mode 2 sends 202. The follow-up hangs on the answer, so
                // neither the hint nor the redraw comes before it.
                request(200 + mode, {}, {}, [alive](const std::vector<Value>&) mutable { alive(); });
            });
        if (panel->getChild("ButtonChange"))
            g_SetBtnOne(panel, "ButtonChange", Value(1), [](const WidgetPtr&, const Value&) { request(203); });
    }

    // ---- class change
    void classDetails(int option) {
        // Fills the lower part for one class option of the hero in classSlot. The panel must exist
        // and the slot must hold a hero, which showSkillPanle1 checks before calling.
        classOption = option;
        const int64_t heroId = slotHero(classSlot);
        const Value role = getCfgMsg(Value("role_D"), Value(heroId));
        // The class skills follow two others in the role row: option 1 reads skill3, option 2
        // reads skill4.
        const int k = option + 2;
        const Value skill = getCfgMsg(Value("roleSkill_D"), role.get(Value("skill" + std::to_string(k))));
        const int64_t lev = g_heroMsg ? g_heroMsg->getHeroSkilllev(heroId, k).first : 0;
        if (auto icon = classPanel->getChild("skillIcon")) {
            icon->setIcon("ui://y_skill/" + str(skill.get(Value("icon"))));
            icon->setText(std::to_string(lev));
        }
        text(classPanel, "skillName", str(skill.get(Value("name"))));
        const double value = g_heroMsg ? g_heroMsg->mathHeroSkillValue(heroId, k, static_cast<double>(lev)) : 0;
        // The skill text holds an x where the number goes; it's replaced by the value at the
        // hero's current level, wrapped in a colour tag.
        text(classPanel, "skillDec",
             replaced(str(skill.get(Value("dec"))), "x", "[color=#336600]" + Value(value).toString() + "[/color]"));
        const Value cls = role.get(Value("zuanzhi" + std::to_string(option)));
        const Value clsRow = getCfgMsg(Value("roleType_D"), cls);
        text(classPanel, "btnzz", "转职" + str(clsRow.get(Value("name"))));
        const Value heroRec = g_heroMsg ? g_heroMsg->getheroInfoTbMsg(Value(heroId)) : Value();
        // The price here follows the slot in the hero's own record and falls back to the selected
        // slot only when the record has none.
        const int64_t recSlot = num(heroRec.get(Value("batIndex")), classSlot);
        text(classPanel, "lcItemNum0", std::to_string(need(recSlot)));
        text(classPanel, "lcItem0", str(clsRow.get(Value("needCl"))));
        materialCounts(classPanel);
    }
    // Builds the panel and wires its buttons once. The handlers read classSlot and classOption
    // when tapped, so they needn't be rewired when another hero is shown.
    void createClassPanel() {
        auto made = pf::ui::UIRoot::createObject("b_batSence", "B_skillPanle");
        classPanel = com(made);
        auto holder = screen.rootLayout;
        if (!classPanel || !holder) return;
        classPanel->setPosition(14, 170);
        classPanel->setName("B_skillPanle");
        holder->addChild(classPanel);
        auto hide = [this](const WidgetPtr&, const Value&) { showClass(false); };
        if (classPanel->getChild("closeBtn")) g_SetBtnOne(classPanel, "closeBtn", Value(1), hide);
        // The backdrop is a child of the screen, not of the panel, so it's looked up and wired
        // there.
        if (screen.child("closeItemBg")) g_SetBtnOne(screen.rootLayout, "closeItemBg", Value(1), hide);
        for (int o = 1; o <= 2; ++o)
            if (classPanel->getChild("touch" + std::to_string(o)))
                g_SetBtnOne(classPanel, "touch" + std::to_string(o), Value(1), [this, o](const WidgetPtr&, const Value&) {
                    setPage(classPanel, "c1", o - 1);
                    classDetails(o);
                });
        for (int s = 1; s <= 3; ++s)
            if (auto tile = classPanel->getChild("batHeroItem" + std::to_string(s)))
                tile->addClickListener(screen.whileAlive([this, s](const WidgetPtr&) {
                    // Passes refresh as true, so a tap on a tile inside the panel switches to that
                    // hero instead of closing the panel. Empty and locked slots are ignored.
                    if (slotHero(s) > 0) showSkillPanle1(s, 1, true);
                }));
        if (classPanel->getChild("btnzz"))
            g_SetBtnOne(classPanel, "btnzz", Value(1), [this](const WidgetPtr&, const Value&) {
                const int64_t heroId = slotHero(classSlot);
                const Value cls = getCfgMsg(Value("role_D"), Value(heroId)).get(Value("zuanzhi" + std::to_string(classOption)));
                // The effect starts on the tap and doesn't wait for the answer to the request
                // below.
                if (g_gArmature) {
                    ArmatureArgs args;
                    args.pos = {141, 80};
                    if (auto a = g_gArmature->showArmature("texiao1", classPanel->getChild("iconHero"), args))
                        a->setScale(1.5);
                }
                // Sends the hero's id and the class id read from its zuanzhi column, not the
                // option number 1 or 2.
                request(9, Value(heroId), cls);
            });
    }
    // The panel stands over the screen outside its package: it follows the screen's c3.
    void showClass(bool shown) {
        screen.page("c3", shown ? 1 : 0);
        if (classPanel) classPanel->setVisible(shown);
    }
    bool classShown() const { return classPanel && pageOfRoot("c3") == 1; }
    int pageOfRoot(const std::string& c) const { return pageOf(screen.rootLayout, c); }

    // Opens, redraws or closes the class panel. With refresh false, a call while it's open closes
    // it, which makes the screen's buttons toggles; with refresh true it always redraws and stays
    // open.
    void showSkillPanle1(int slot, int option, bool refresh) {
        classSlot = slot;
        classOption = option;
        const int64_t heroId = slotHero(slot);
        if (heroId <= 0) return;
        if (classShown() && !refresh) {
            showClass(false);
            return;
        }
        // Created on the first opening. The second check covers a failed creation, after which
        // nothing below could be filled.
        if (!classPanel) createClassPanel();
        if (!classPanel) return;
        if (g_gNodeConTrol)
            for (int s = 1; s <= 3; ++s)
                g_gNodeConTrol->setBatHeroItem(s, com(classPanel->getChild("batHeroItem" + std::to_string(s))));
        const Value role = getCfgMsg(Value("role_D"), Value(heroId));
        const auto [zz1, zz2] = g_fubenMsg ? g_fubenMsg->getHeroZhuanZhi(heroId) : std::pair<int64_t, int64_t>{0, 0};
        auto title = classPanel->getChild("textName");
        // The title joins the active classes and the hero's name: classes A and B on hero C read
        // "AB.C". A hero without a class shows the bare name in colour 2, which is also the
        // fallback when the class row has no colour.
        if (zz1 > 0) {
            const Value first = getCfgMsg(Value("roleType_D"), Value(zz1));
            std::string t = str(first.get(Value("name")));
            if (zz2 > 0) t += str(getCfgMsg(Value("roleType_D"), Value(zz2)).get(Value("name")));
            t += "." + str(role.get(Value("name")));
            if (title) {
                title->setText(t);
                g_setTextColor(title, static_cast<int>(num(first.get(Value("color")), 2)));
            }
            // The marker is set when the hero's first class is the option on view. On the legacy
            // screen any active first class is enough.
            const bool marked = legacyNeed || zz1 == num(role.get(Value("zuanzhi" + std::to_string(option))));
            setPage(classPanel, "c3", marked ? 1 : 0);
        } else {
            if (title) {
                title->setText(str(role.get(Value("name"))));
                g_setTextColor(title, 2);
            }
            setPage(classPanel, "c3", 0);
        }
        portrait(classPanel->getChild("iconHero"), role);
        // Both options are filled side by side: class o goes with skill 2 + o, and both show the
        // price for the given slot.
        for (int o = 1; o <= 2; ++o) {
            const std::string n = std::to_string(o);
            const Value cls = role.get(Value("zuanzhi" + n));
            if (auto skill = classPanel->getChild("zzSkillItem" + n)) {
                const Value srow = getCfgMsg(Value("roleSkill_D"), role.get(Value("skill" + std::to_string(2 + o))));
                skill->setIcon("ui://y_skill/" + str(srow.get(Value("icon"))));
                skill->setText(std::to_string(g_heroMsg ? g_heroMsg->getHeroSkilllev(heroId, 2 + o).first : 0));
            }
            // The class id itself is the page number of the item's c1.
            setPage(classPanel->getChild("zzItem" + n), "c1", static_cast<int>(num(cls)));
            text(classPanel, "lcItem" + n, str(getCfgMsg(Value("roleType_D"), cls).get(Value("needCl"))));
            text(classPanel, "lcItemNum" + n, std::to_string(need(slot)));
        }
        setPage(classPanel, "c1", option - 1);
        // Runs while the panel may still be hidden, so it appears already filled when showClass
        // follows.
        classDetails(option);
        showClass(true);
        setPage(classPanel, "c2", slot - 1);
        // The opening animation is left out on a refresh, so a redraw after an answer doesn't
        // replay it.
        if (!refresh)
            if (auto t = classPanel->getTransition("t0")) t->play();
    }
};

}  // namespace

namespace {

// The line-up services, the materials and the class panel that both run screens have, on
// the entries of the screen's port P.
template <class P>
std::shared_ptr<Lineup> attachShared(WndBase& screen, P& port, std::function<int64_t()> legacyNeed) {
    // The closures below share ownership of the state, so it lasts as long as one of them is
    // bound. The port type must offer setMapGoodsNum, showFubenSkillPanle and showSkillPanle1.
    auto state = std::make_shared<Lineup>(screen, std::move(legacyNeed));
    screen.on(port.setMapGoodsNum, [&screen] { materialCounts(screen.rootLayout); });
    screen.on(port.showFubenSkillPanle, [state] { state->showFubenSkillPanle(state->serviceMode); });
    // Redraws the remembered slot and option with refresh true; with false, a redraw would close
    // the open panel.
    screen.on(port.showSkillPanle1, [state] { state->showSkillPanle1(state->classSlot, state->classOption, true); });
    auto btn = [&screen](const std::string& name, std::function<void()> fn) {
        if (screen.child(name)) g_SetBtnOne(screen.rootLayout, name, Value(1), screen.bound(std::move(fn)));
    };
    btn("btnDw", [state] { state->showFubenSkillPanle(1); });
    btn("btnZl", [state] { state->showFubenSkillPanle(2); });
    // Starts with slot 1, and does nothing if that slot is empty.
    btn("btnZZ", [state] { state->showSkillPanle1(1, 1, false); });
    for (int s = 1; s <= 3; ++s)
        if (auto tile = screen.child("batHeroItem" + std::to_string(s)))
            tile->addClickListener(screen.whileAlive([state, s](const WidgetPtr&) { state->showSkillPanle1(s, 1, false); }));
    return state;
}

}  // namespace

void attachMapFuben2Lineup(B_mapFuben2& screen) {
    auto state = attachShared(screen, ports::B_mapFuben2, {});
    screen.on(ports::B_mapFuben2.setXmTa, [state] { state->setXmTa(); });
    // Only this full-open path may ask for a missing offer. The port entry above redraws without
    // asking.
    screen.drawXmTaOnOpen = [state] { state->setXmTa(true); };
    auto btn = [&screen](const std::string& name, std::function<void()> fn) {
        if (screen.child(name)) g_SetBtnOne(screen.rootLayout, name, Value(1), screen.bound(std::move(fn)));
    };
    btn("btnXmTa", [state] { state->openPick(); });
    btn("btnClosd", [state] {
        const int64_t top = g_baseMsg ? num(g_baseMsg->getOther(Value(otherDBMsgID.maxMap)), 1) : 1;
        // Closing leads on to the buff pick if none is chosen yet and the highest map is 9 to 12;
        // 8 and 13 are both outside. A missing value counts as map 1 and skips it.
        if (top > 8 && top < 13 && run().get(Value("curXmTa")).isNil()) state->openPick();
    });
}

// classNeed should hold a function: its presence switches both the cost and the class marker to
// the legacy rules. The tower-buff entries aren't bound here.
void attachLegacyLineup(WndBase& screen, std::function<int64_t()> classNeed) {
    attachShared(screen, ports::B_mapFuben, std::move(classNeed));
}
