/*
 * Fills and drives a hero's detail view: attributes, equipment, attribute points, runes, skills
 * and story, plus a small damage explanation popup. openWnd takes a ready component and draws the
 * parts from the legacy stores and the config tables, so it must run before the other own-panel
 * methods have anything to draw into. Taps either change local state and redraw a part, or send a
 * request through sendHero and leave the hero records as they are. The shown hero id, the pending
 * points, the rune selection and the selected skill are kept in the panel object. Several draw
 * methods also take a foreign component, to show another hero.
 */
#include "app/views/panle/heroDecPanle.h"

#include <algorithm>
#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/views/panle/popupParts.h"
#include "app/views/shopViewParts.h"
#include "platform/engine/Action.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

std::unique_ptr<heroDecPanle> g_heroDecPanle;
std::unique_ptr<ComponentAttHurt> g_ComponentAttHurt;

namespace {

// Key into touch_ under which the rune icons keep their resting position and scale.
constexpr int kRuneKind = 3;
// Marks the repeating shake, so it can be stopped without ending other actions on the same node.
constexpr int kShakeTag = 1009;

// Saved-label words of the eight point kinds; the first three show points x levRation.
struct PointKind {
    const char* label;
    // Applies to the saved label alone. The pending text multiplies by levRation for each kind.
    bool byRation;
    // Prefix of the pending text, which has no label of its own to carry the direction.
    const char* sign;
};
// The order is fixed by the data: entry k - 1 here belongs to entry k of tianfuMsg, row k of
// roleTianfu_D and addAtt_[k - 1]. Moving an entry would put its label on another kind's points.
constexpr std::array<PointKind, 8> kPointKinds{{{"攻击+", true, "+"},
                                                {"护甲+", true, "+"},
                                                {"血量+", true, "+"},
                                                {"速度+", false, "+"},
                                                {"仇恨系数+", false, "+"},
                                                {"仇恨系数-", false, "-"},
                                                {"贪婪+", false, "+"},
                                                {"幸运", false, "+"}}};

// Writes a number without needless decimals: 12.0 gives "12", and 2.5 becomes "2.500000" and is
// then cut to "2.5". The bound of 1e15 keeps the integer cast well inside the int64_t range.
std::string numText(double v) {
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // A tiny value such as 0.0000001 prints as "0.000000" and is left as "0." once the zeros are
    // gone, so the dot has to go as well.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The i-th entry (1-based) of a record's list field, 0 when absent.
int64_t entry(const Value& record, const char* field, int i) {
    const Value list = record.get(field);
    return list.isNil() ? 0 : list.get(i).asInt(0);
}

double att(const Value& atts, const char* name) { return atts.get(name).toNumber().value_or(0); }

// Changes one variable inside the widget's text template, so the wording around the number stays
// with the layout. A missing parent or child is skipped.
void setVar(const std::shared_ptr<pf::ui::Widget>& parent, const std::string& name, double v) {
    auto c = parent ? parent->asCom() : nullptr;
    auto w = c ? c->getChild(name) : nullptr;
    if (!w) return;
    w->setVar("value", Value(v));
    w->flushVars();
}

void show(const std::shared_ptr<pf::ui::Widget>& parent, const std::string& name, bool on) {
    auto c = parent ? parent->asCom() : nullptr;
    if (auto w = c ? c->getChild(name) : nullptr) w->setVisible(on);
}

void play(const std::shared_ptr<pf::ui::Component>& c, const std::string& name,
          std::function<void()> done = {}) {
    // Without the transition the follow-up runs at once. Steps that hang on the end of an
    // animation, such as turning a page back, therefore still happen in a layout that lacks it.
    auto t = c ? c->getTransition(name) : nullptr;
    if (t)
        t->play(std::move(done));
    else if (done)
        done();
}

double bagCount(int64_t id) {
    return g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(id)).toNumber().value_or(0) : 0;
}

// The meaning of values depends on the operation: savePoints sends eight totals, inlaying sends
// rune id then slot, removing a rune or a skill sends the slot, and putting a skill on sends slot
// then skill id. Other operations send an empty list. Without the message control the request is
// dropped.
void sendHero(int op, int64_t heroId, std::vector<int64_t> values = {}) {
    if (!g_svSendMsgControl) return;
    Value list = Value::table();
    for (auto v : values) list.push(Value(v));
    g_svSendMsgControl->request_heroDecMsg(Value(op), Value(heroId), list);
}

// Turns a function that takes the panel into a button handler. The panel is looked up when the
// button is tapped, not captured, so a handler that outlives the panel does nothing.
template <class F>
BtnHandler onPanel(F f) {
    return [f](const std::shared_ptr<pf::ui::Widget>& b, const Value& tag) {
        if (g_heroDecPanle) f(*g_heroDecPanle, b, tag);
    };
}

// Gives null for a null parent, a missing child or a child that is no component, so calls can be
// nested without checks in between.
std::shared_ptr<pf::ui::Component> childCom(const std::shared_ptr<pf::ui::Component>& c,
                                            const std::string& name) {
    auto w = c ? c->getChild(name) : nullptr;
    return w ? w->asCom() : nullptr;
}

}  // namespace

// ---- frame ----

void heroDecPanle::openWnd(const ComPtr& component, int64_t heroId, std::function<void()> onClose) {
    // Asks for the goods if they are not loaded yet. The drawing below does not wait for the
    // replies and shows what the stores hold now.
    if (!legacy().goodsLoaded() && g_svSendMsgControl)
        for (int op : {2, 3, 4}) g_svSendMsgControl->request_getGoodsMsg(Value(op));
    // The remembered positions and scales were measured on the previous layout. Kept, they would
    // put an icon of the new layout in the wrong place when its shake stops.
    touch_.clear();
    rootLayout_ = component;
    curShowHeroID_ = heroId;
    onClose_ = std::move(onClose);
    // With a null component the hero id and callback are still replaced, and reloadWnd then has
    // nothing to draw.
    if (!rootLayout_) return;
    bindFrame();
    setHeroAtt();
    setHeroSkillPanle(curShowHeroID_);
    setTianfuPanle();
    setFuwenPanle();
    setEquPanle();
    setChangeFlash();
    setHeroStory(curShowHeroID_);
}

// Redraws attributes, worn equipment and the stored quick-change set. Points, runes, skill list
// and story are left alone, so pending points survive a reload.
void heroDecPanle::reloadWnd() {
    if (!rootLayout_) return;
    setHeroAtt();
    setEquPanle();
    setChangeFlash();
}

// Binds the buttons that do not depend on a drawn record. Each child is looked up first, so a
// layout without it simply goes without that button.
void heroDecPanle::bindFrame() {
    auto openBag = onPanel([](heroDecPanle& p, const auto&, const Value&) {
        if (g_WndMgr) g_WndMgr->showWnd("b_bagEuq", {Value(p.curShowHeroID_)});
    });
    if (rootLayout_->getChild("clockBtn"))
        g_SetBtnOne(rootLayout_, "clockBtn", Value(), onPanel([](heroDecPanle& p, const auto&, const Value&) {
                        if (p.onClose_) p.onClose_();
                    }));
    if (rootLayout_->getChild("showBagBtn")) g_SetBtnOne(rootLayout_, "showBagBtn", Value(), openBag);
    // The slot number is passed as the tag, but openBag reads the hero id alone, so the eight
    // frames open the same bag view.
    for (int s = 1; s <= 8; ++s)
        if (rootLayout_->getChild("euqItemKuang" + std::to_string(s)))
            g_SetBtnOne(rootLayout_, "euqItemKuang" + std::to_string(s), Value(s), openBag);
    if (rootLayout_->getChild("attHurtBtn"))
        g_SetBtnOne(rootLayout_, "attHurtBtn", Value(), [](const auto&, const Value&) {
            if (g_ComponentAttHurt) g_ComponentAttHurt->openWnd();
        });
}

// Combines three sources: name, icon and growth come from the role_D row, the activation state
// from the hero's record, and the current values from heroAttributes.
void heroDecPanle::setHeroAtt() {
    const Value role = getCfgMsg("role_D", Value(curShowHeroID_));
    const Value hero = legacy().getHeroMsg(curShowHeroID_);
    setText(rootLayout_, "heroName", str(role.get("name")));
    if (auto icon = rootLayout_->getChild("heroIcon")) icon->setIcon(iconConTrol::getRoleIcon(str(role.get("icon"))));
    // A missing bJihuo reads as 0, so a hero without that field is shown as locked, together with
    // the opening condition from openStr.
    const bool locked = hero.get("bJihuo").asInt(0) == 0;
    setPage(rootLayout_, "c1_Jihuo", locked ? 1 : 0);
    if (locked) setText(rootLayout_, "need", str(role.get("openStr")));
    setUseSkills();
    const Value atts = legacy().heroAttributes(curShowHeroID_);
    const char* main[] = {"dps", "def", "hp", "speed", "chouhenRation"};
    // The position in main decides the target: dps goes to attTip1 and chouhenRation to attTip5.
    for (int i = 0; i < 5; ++i) setText(rootLayout_, "attTip" + std::to_string(i + 1), numText(att(atts, main[i])));
    struct Secondary {
        const char* label;
        const char* name;
        // Scales the attribute for display: a CriticalHitRate of 0.25 is shown as 25, while a
        // factor of 1 passes the value unchanged.
        double factor;
    };
    const Secondary secondary[] = {{"attbj", "CriticalHitRate", 100}, {"attkx", "Kangxing", 100},
                                   {"attsb", "Dodge", 100},           {"attmz", "Hit", 1},
                                   {"attbjsh", "CritHurt", 100},      {"attbjdk", "CritDef", 100},
                                   {"attlhsh", "chuantou", 100},      {"atttl", "tanlan", 1},
                                   {"attxy", "xingyun", 100},         {"attlAddMp", "addMp", 1},
                                   {"attJNLQ", "skillCool", 1}};
    for (const auto& s : secondary) setVar(rootLayout_, s.label, att(atts, s.name) * s.factor);
    // Speed is shown twice: the raw attribute in attTip4 above, and here the result of mathSpeed.
    setVar(rootLayout_, "attsud", legacy().mathSpeed(att(atts, "speed")));
    const std::pair<const char*, const char*> growth[] = {{"attAddDps", "addDps"},
                                                          {"attAddDef", "addHJ"},
                                                          {"attAddHp", "addXL"},
                                                          {"attAddspeed", "addSpeed"},
                                                          {"attAddCHra", "addCHRation"}};
    for (const auto& [label, col] : growth) setVar(rootLayout_, label, role.get(col).toNumber().value_or(0));
    for (int i = 1; i <= 3; ++i)
        setVar(rootLayout_, "attHurtValue" + std::to_string(i), att(atts, ("attHurt" + std::to_string(i)).c_str()));
    // The fourth damage value has an attribute name outside the attHurt1 to attHurt3 pattern, so
    // the loop cannot reach it.
    setVar(rootLayout_, "attHurtValue4", att(atts, "trueHurt"));
}

// ---- equipment ----

void heroDecPanle::drawEquTile(const ComPtr& tile, const Value& record) const {
    // Shared by the worn slots, the detail box, the quick-change set and other heroes' panels, so
    // a change here shows in each of them.
    if (!tile) return;
    const CfgItemInfo info =
        g_getNameConTrol ? g_getNameConTrol->getAllMsg(record.get("cfgID").toNumber().value_or(0)) : CfgItemInfo{};
    tile->setData(record.get("id"));
    setText(tile, "title", info.name);
    if (auto icon = tile->getChild("icon")) icon->setIcon(info.icon);
    const int64_t qh = record.get("qhLev").asInt(0);
    // Level 3 gives "+3". Level 0 writes an empty text instead of skipping the call, which clears
    // the level a reused tile showed before.
    setText(tile, "qhLev", qh > 0 ? "+" + std::to_string(qh) : "");
}

// Resolves each of the eight ids in euqMsg to an equipment record and draws it. An id whose record
// is not in the store is treated like an empty slot.
void heroDecPanle::setEquPanle() {
    const Value hero = legacy().getHeroMsg(curShowHeroID_);
    for (int s = 1; s <= 8; ++s) {
        const std::string n = std::to_string(s);
        const int64_t id = entry(hero, "euqMsg", s);
        const Value record = id > 0 ? legacy().getequMsg(id) : Value();
        auto tile = childCom(rootLayout_, "equItem" + n);
        if (record.isNil()) {
            if (tile) tile->setVisible(false);
            // The marker appears on an empty slot when mathIsEuq gives a positive result for it. A
            // filled slot hides it below.
            show(rootLayout_, "euqNUm" + n, legacy().mathIsEuq(s) > 0);
            continue;
        }
        show(rootLayout_, "euqNUm" + n, false);
        if (!tile) continue;
        tile->setVisible(true);
        drawEquTile(tile, record);
        // The handler gets the piece's id and reads its record again on the tap, so the detail box
        // shows the strengthen level of that moment, not the one at drawing time.
        g_SetBtnOne(rootLayout_, "equItem" + n, Value(id), onPanel([s](heroDecPanle& p, const auto&, const Value& eid) {
                        setPage(p.rootLayout_, "c4", 1);
                        auto dec = childCom(p.rootLayout_, "euqDec");
                        if (dec) {
                            dec->setData(Value(s));
                            p.drawEquTile(childCom(dec, "item"), legacy().getequMsg(eid.asInt(0)));
                        }
                        play(p.rootLayout_, "t2");
                        if (dec && dec->getChild("closeBtn"))
                            g_SetBtnOne(dec, "closeBtn", Value(), onPanel([](heroDecPanle& q, const auto&, const Value&) {
                                            // The page turns back when t3 has ended, so the box
                                            // stays visible while it animates out. The panel is
                                            // looked up again because it may be gone by then.
                                            play(q.rootLayout_, "t3", [] {
                                                if (g_heroDecPanle) setPage(g_heroDecPanle->rootLayout_, "c4", 0);
                                            });
                                        }));
                    }));
    }
    // Recounts the sets from the same eight slots, so the list follows each change of equipment.
    initEquTTMsgItem(list(rootLayout_, "euqTTList"), curShowHeroID_);
}

// Lists the equipment sets a hero wears with the number of pieces of each. The first equTTMsg
// entry of a piece is its set id, and 0 or less means no set. Pieces of sets 4, 4 and 2 give two
// rows, set 2 with 1 and set 4 with 2, since the map is ordered by id.
void heroDecPanle::initEquTTMsgItem(const ComPtr& listCom, int64_t heroId, const ComPtr& component, bool readOnly) {
    auto l = std::dynamic_pointer_cast<pf::ui::List>(listCom);
    if (!l) return;
    const Value hero = legacy().getHeroMsg(heroId);
    std::map<int64_t, int64_t> sets;
    for (int s = 1; s <= 8; ++s) {
        const int64_t id = entry(hero, "euqMsg", s);
        const Value record = id > 0 ? legacy().getequMsg(id) : Value();
        const int64_t set = record.isNil() ? 0 : entry(record, "equTTMsg", 1);
        if (set > 0) ++sets[set];
    }
    // The old rows go back to the pool first. Without this a redraw would append to them.
    l->removeChildrenToPool();
    // The component whose page c5 and TaozhuangDec box a tapped row uses: the one passed in, or
    // else the own panel.
    const ComPtr owner = component ? component : rootLayout_;
    for (const auto& [set, count] : sets) {
        auto item = l->addItemFromPool();
        auto row = item ? item->asCom() : nullptr;
        if (!row) continue;
        row->setData(Value(set));
        const Value suit = getCfgMsg("equipmentsuitD", Value(set));
        setText(row, "title", str(suit.get("name")));
        setText(row, "num", std::to_string(count));
        if (readOnly) continue;
        const int64_t n = count;
        // The owner is held weakly because the handler lives on a row inside it. A strong pointer
        // would form a cycle and keep the layout alive. The piece count is copied, so the box
        // shows the number from the time of drawing.
        g_SetBtnOne(row, "", Value(set), [owner = std::weak_ptr<pf::ui::Component>(owner), n](const auto&, const Value& id) {
            auto o = owner.lock();
            if (!o) return;
            setPage(o, "c5", 1);
            auto dec = childCom(o, "TaozhuangDec");
            if (!dec) return;
            const Value suit = getCfgMsg("equipmentsuitD", id);
            setText(dec, "title", str(suit.get("name")));
            setText(dec, "num", std::to_string(n));
            if (dec->getChild("closeBtn"))
                g_SetBtnOne(dec, "closeBtn", Value(), [owner2 = std::weak_ptr<pf::ui::Component>(o)](const auto&, const Value&) {
                    if (auto o2 = owner2.lock()) setPage(o2, "c5", 0);
                });
        }, row);
    }
}

// Draws the worn pieces into another component. Unlike setEquPanle it shows no empty-slot markers,
// plays no transitions and leaves the set list to the caller.
void heroDecPanle::setHeroEquPanle(int64_t heroId, const ComPtr& component) {
    if (!component) return;
    const Value hero = legacy().getHeroMsg(heroId);
    for (int s = 1; s <= 8; ++s) {
        const int64_t id = entry(hero, "euqMsg", s);
        const Value record = id > 0 ? legacy().getequMsg(id) : Value();
        auto tile = childCom(component, "equItem" + std::to_string(s));
        if (!tile) continue;
        tile->setVisible(!record.isNil());
        if (record.isNil()) continue;
        drawEquTile(tile, record);
        std::weak_ptr<pf::ui::Component> owner = component;
        // The tap works on the given component's own c4 page and euqDec box. The global panel is
        // needed just to call drawEquTile.
        g_SetBtnOne(component, "equItem" + std::to_string(s), Value(id), [owner](const auto&, const Value& eid) {
            auto o = owner.lock();
            if (!o || !g_heroDecPanle) return;
            setPage(o, "c4", 1);
            g_heroDecPanle->drawEquTile(childCom(childCom(o, "euqDec"), "item"), legacy().getequMsg(eid.asInt(0)));
        });
    }
}

// Shows the stored quick-change set of eight pieces. Its ids are indexed from 0 while the tiles
// count from 1. A tile is hidden when its id is 0 or its record no longer exists.
void heroDecPanle::setChangeFlash() {
    auto flash = childCom(rootLayout_, "changeFlashPalne");
    if (!flash) return;
    const auto ids = legacy().changeEquFlash();
    for (int i = 1; i <= 8; ++i) {
        auto tile = childCom(flash, "equItem" + std::to_string(i));
        if (!tile) continue;
        const Value record = ids[i - 1] > 0 ? legacy().getequMsg(ids[i - 1]) : Value();
        tile->setVisible(!record.isNil());
        if (!record.isNil()) drawEquTile(tile, record);
    }
    if (flash->getChild("btn"))
        g_SetBtnOne(flash, "btn", Value(), onPanel([](heroDecPanle& p, const auto&, const Value&) {
                        setPage(p.rootLayout_, "c4", 0);
                    }));
    // A positive yuekaNum or the unlocked quick change is enough. It is evaluated on the tap, so a
    // right gained while the panel is open counts without a redraw.
    auto entitled = [] { return other(otherDBMsgID.yuekaNum) > 0 || legacy().quickChangeUnlocked(); };
    if (flash->getChild("cleanBtn"))
        g_SetBtnOne(flash, "cleanBtn", Value(), onPanel([entitled](heroDecPanle&, const auto&, const Value&) {
                        if (!entitled()) return uiTip("功能未开启");
                        // The stored set is read without a hero id, so clearing it names hero 0.
                        // Fetching it names the shown hero, who is to receive the pieces.
                        sendHero(kFlashClean, 0);
                    }));
    if (flash->getChild("getBtn"))
        g_SetBtnOne(flash, "getBtn", Value(), onPanel([entitled](heroDecPanle& p, const auto&, const Value&) {
                        if (!entitled()) return uiTip("功能未开启");
                        sendHero(kFlashGet, p.curShowHeroID_);
                    }));
}

// ---- attribute points ----

int64_t heroDecPanle::mathMAxAttPiont() const {
    // Two points for each level above the first, plus the bonus with its fraction cut off. Level
    // 10 with a bonus of 3.7 gives 18 + 3 = 21.
    return (legacy().getPlayerLev() - 1) * 2 + static_cast<int64_t>(legacy().xinglianBonus(90006));
}

// The price starts at 20 and grows by 10 for each earlier reset up to 100, which is reached after
// eight. A negative count is taken as 0.
int64_t heroDecPanle::resetCost(int64_t earlierResets) {
    return std::min<int64_t>(20 + 10 * std::max<int64_t>(earlierResets, 0), 100);
}

// Works in two modes. With a component it just draws the given record there. Without one it draws
// the own hero, recomputes the free points and binds the save and reset buttons.
void heroDecPanle::setTianfuPanle(bool redraw, const ComPtr& component, bool readOnly, const Value& heroRecord) {
    if (component) {
        drawPointEntries(component, heroRecord, readOnly);
        return;
    }
    if (!rootLayout_) return;
    // A fresh draw discards the points not yet saved. addPoint and removePoint pass true to keep
    // them.
    if (!redraw) addAtt_.fill(0);
    const Value hero = legacy().getHeroMsg(curShowHeroID_);
    int64_t saved = 0, pend = 0;
    for (int k = 1; k <= 8; ++k) {
        saved += entry(hero, "tianfuMsg", k);
        pend += addAtt_[k - 1];
    }
    const int64_t most = mathMAxAttPiont();
    // With 18 points in total, 12 saved and 2 pending, 4 remain. addPoint tests this stored
    // number, so each change of addAtt_ must be followed by a redraw that renews it.
    curFreeCount_ = most - saved - pend;
    if (auto t = rootLayout_->getChild("tianfuFreeNum")) {
        t->setVar("freeNum", Value(curFreeCount_));
        t->setVar("AllNum", Value(most));
        t->flushVars();
    }
    drawPointEntries(rootLayout_, hero, false);
    if (rootLayout_->getChild("tfQdBtn"))
        g_SetBtnOne(rootLayout_, "tfQdBtn", Value(), onPanel([](heroDecPanle& p, const auto&, const Value&) { p.savePoints(); }));
    if (rootLayout_->getChild("tfCZBtn"))
        g_SetBtnOne(rootLayout_, "tfCZBtn", Value(), onPanel([](heroDecPanle& p, const auto&, const Value&) { p.resetPoints(); }));
}

void heroDecPanle::drawPointEntries(const ComPtr& panel, const Value& record, bool readOnly) {
    auto points = childCom(panel, "attPointList");
    if (!points) return;
    // Pending points belong to the hero of the own panel. Another panel shows 0 for them, whatever
    // addAtt_ holds.
    const bool own = panel == rootLayout_;
    for (int k = 1; k <= 8; ++k) {
        auto item = childCom(points, "item" + std::to_string(k));
        if (!item) continue;
        const PointKind& kind = kPointKinds[k - 1];
        const double ration = getCfgMsg("roleTianfu_D", Value(k)).get("levRation").toNumber().value_or(0);
        const int64_t saved = entry(record, "tianfuMsg", k);
        // With a levRation of 2, five saved points read "攻击+10" for kind 1, but "速度+5" for kind 4,
        // which shows the bare points.
        setText(item, "title", std::string(kind.label) + numText(kind.byRation ? saved * ration : saved));
        const int64_t pend = own ? addAtt_[k - 1] : 0;
        setText(item, "tfNum", std::to_string(pend));
        // Two pending points at a levRation of 3 give "+6", or "-6" for kind 6. With none pending
        // the text is cleared.
        setText(item, "title2", pend > 0 ? kind.sign + numText(pend * ration) : "");
        show(item, "bthAdd", !readOnly);
        show(item, "BtnDDD", !readOnly);
        // Read-only entries get no handlers, because addPoint and removePoint would change the own
        // panel's pending points.
        if (readOnly) continue;
        g_SetBtnOne(item, "bthAdd", Value(k), onPanel([](heroDecPanle& p, const auto&, const Value& t) { p.addPoint(t.asInt(0)); }));
        g_SetBtnOne(item, "BtnDDD", Value(k), onPanel([](heroDecPanle& p, const auto&, const Value& t) { p.removePoint(t.asInt(0)); }));
    }
    show(panel, "tfQdBtn", !readOnly);
    show(panel, "tfCZBtn", !readOnly);
}

// Adds one pending point without sending anything. The redraw renews the free count that the next
// tap is checked against.
void heroDecPanle::addPoint(int kind) {
    if (kind < 1 || kind > 8) return;
    if (curFreeCount_ <= 0) return uiTip("已无空闲属性点");
    ++addAtt_[kind - 1];
    setTianfuPanle(true);
}

// Takes back pending points alone. Points already saved can be freed just by a reset.
void heroDecPanle::removePoint(int kind) {
    if (kind < 1 || kind > 8 || addAtt_[kind - 1] <= 0) return;
    --addAtt_[kind - 1];
    setTianfuPanle(true);
}

// Sends the new totals, not the increases: 5 saved and 2 pending go out as 7. The list has eight
// entries in kind order, also for unchanged kinds. With nothing pending no request is made.
void heroDecPanle::savePoints() {
    if (std::all_of(addAtt_.begin(), addAtt_.end(), [](int64_t v) { return v == 0; })) return;
    const Value hero = legacy().getHeroMsg(curShowHeroID_);
    std::vector<int64_t> totals;
    for (int k = 1; k <= 8; ++k) totals.push_back(entry(hero, "tianfuMsg", k) + addAtt_[k - 1]);
    sendHero(kSavePoints, curShowHeroID_, totals);
}

void heroDecPanle::resetPoints() {
    // Earlier resets are counted by an achievement kept under the last two digits of the hero id,
    // so hero 10203 uses key 3. Without the task control the count is 0 and the lowest price
    // applies.
    const int64_t resets = g_taskConTrol ? g_taskConTrol->getAchivementFinishNum(
                                               Value(g_TaskStatisticsType.Achivement_reloadAtt), Value(curShowHeroID_ % 100))
                                         : 0;
    const int64_t cost = resetCost(resets);
    const int64_t hero = curShowHeroID_;
    // Price and hero are fixed when the question is asked, so showing another hero meanwhile
    // cannot redirect the reset. The funds are checked on confirmation, since they may change
    // while the dialog is open.
    uiAskDialog("是否花费" + std::to_string(cost) + "元宝重置属性点", [cost, hero] {
        if (!g_baseConTrol || !g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(cost))) return;
        sendHero(kResetPoints, hero);
    });
}

// ---- runes ----

int64_t heroDecPanle::slotOpenLevel(int slot) {
    static constexpr int64_t kOpen[] = {0, 3, 5, 7};
    return slot >= 1 && slot <= 4 ? kOpen[slot - 1] : 0;
}

bool heroDecPanle::slotOpenByLevel(int slot, int64_t playerLev) {
    // Checks the range itself, because the 0 returned for a slot outside 1 to 4 would pass the
    // level comparison.
    return slot >= 1 && slot <= 4 && playerLev >= slotOpenLevel(slot);
}

// vip and sect are percentages that add up, while starLink is a fraction applied afterwards. A
// value of 10 with vip 20, sect 5 and starLink 0.1 gives 12.5, then 13.75, cut down to 13.7. For
// another's hero vip and sect are left out, which gives 11.
double heroDecPanle::runeValue(double value, double vip, double sect, double starLink, bool own) {
    double v = own ? value * (1 + vip / 100 + sect / 100) : value;
    v = v * (1 + starLink);
    return std::floor(v * 10) / 10;
}

bool heroDecPanle::rankOpen() const { return legacy().isOpenJunxu81(); }

namespace {
// The rune's effect text for the own hero (VIP privilege 18 and sect skill 19) or another's.
std::string runeText(const Value& rune, bool own) {
    const double vip = own && g_baseConTrol ? g_baseConTrol->isOpenVipLev(18).second.toNumber().value_or(0) : 0;
    const double sect = own && g_shimenMsg ? g_shimenMsg->getSmSkillValue(19) : 0;
    const double v = heroDecPanle::runeValue(rune.get("value").toNumber().value_or(0), vip, sect,
                                             legacy().xinglianBonus(90005), own);
    return g_inalienContentByTbNumber(str(rune.get("dec")), {"x"}, {Value(v)});
}

void drawRuneTile(const std::shared_ptr<pf::ui::Component>& tile, const Value& rune) {
    if (!tile) return;
    setText(tile, "lev", str(rune.get("lev")));
    if (auto icon = tile->getChild("icon")) icon->setIcon(iconConTrol::getRuneIcon(str(rune.get("icon"))));
}
}  // namespace

void heroDecPanle::setFuwenPanle() {
    for (int s = 1; s <= 6; ++s) setFuwenPanleIndex(s);
}

// Draws a rune slot in two places: the small fwItem with its effect text, and the larger mwItem
// for inlaying. Page c1 of fwItem is 0 with a rune and 2 without. Page c1 of mwItem is 0 for
// locked, 1 for empty and 2 for filled. Without a component the own hero is drawn.
void heroDecPanle::setFuwenPanleIndex(int slot, const ComPtr& component, const Value& heroRecord) {
    const bool own = !component;
    const ComPtr panel = own ? rootLayout_ : component;
    const Value hero = own ? legacy().getHeroMsg(curShowHeroID_) : heroRecord;
    const int64_t lev = legacy().getPlayerLev();
    // Slots 1 to 4 open by player level, slots 5 and 6 by rank.
    const bool open = slot <= 4 ? slotOpenByLevel(slot, lev) : rankOpen();
    const std::string n = std::to_string(slot);
    auto fw = childCom(panel, "fwItem" + n);
    auto mw = childCom(panel, "mwItem" + n);
    setPage(fw, "c1", 0);
    setPage(mw, "c1", 0);
    // The old tap goes before the state is chosen. Otherwise a slot that has been emptied or is
    // now drawn read-only could keep the handler that removes its rune.
    if (mw) mw->clearClick();
    if (!open) {
        setPage(fw, "c1", 2);
        setText(panel, "wfDec" + n, "");
        // The opening level shows in the read-only panel too; only the tap is the own panel's.
        setText(mw, "title", slot <= 4 ? std::to_string(slotOpenLevel(slot)) + "级开启" : "");
        return;
    }
    const int64_t runeId = entry(hero, "fuwen", slot);
    if (runeId > 0) {
        const Value rune = getCfgMsg("rune_D", Value(runeId));
        drawRuneTile(fw, rune);
        setText(panel, "wfDec" + n, runeText(rune, own));
        setPage(mw, "c1", 2);
        setText(mw, "title", "");
        setText(mw, "name", str(rune.get("name")));
        drawRuneTile(childCom(mw, "fwItem1"), rune);
        if (own && mw)
            g_SetBtnOne(panel, "mwItem" + n, Value(slot), onPanel([](heroDecPanle& p, const auto&, const Value& t) {
                            p.removeRune(static_cast<int>(t.asInt(0)));
                        }));
        return;
    }
    setPage(fw, "c1", 2);
    setPage(mw, "c1", 1);
    setText(panel, "wfDec" + n, "无");
    setText(mw, "title", own ? "点击镶嵌" : "");
    // An empty slot opens the rune bag without passing its number on, because inlaySelected picks
    // the target slot itself.
    if (own && mw)
        g_SetBtnOne(panel, "mwItem" + n, Value(slot), onPanel([](heroDecPanle& p, const auto&, const Value&) { p.showFwbagList(); }));
}

// Draws a slot of another player's hero with the same pages as setFuwenPanleIndex. Level and rank
// come from that player's record, so the slots open by their progress, not by the local player's.
// No taps are bound and no opening level is shown.
void heroDecPanle::setFuwenPanleIndexUser(int slot, const ComPtr& component, const Value& heroRecord,
                                          const Value& playerRecord) {
    if (!component) return;
    const int64_t lev = playerRecord.get("lev").asInt(0);
    const bool open = slot <= 4 ? slotOpenByLevel(slot, lev)
                                : legacy().isOpenJunxu81(playerRecord.get("jxLev").asInt(0));
    const std::string n = std::to_string(slot);
    auto fw = childCom(component, "fwItem" + n);
    auto mw = childCom(component, "mwItem" + n);
    setPage(fw, "c1", 0);
    setPage(mw, "c1", 0);
    setText(mw, "title", "");
    if (!open) {
        setPage(fw, "c1", 2);
        setText(component, "wfDec" + n, "");
        return;
    }
    const int64_t runeId = entry(heroRecord, "fuwen", slot);
    if (runeId <= 0) {
        setPage(fw, "c1", 2);
        setPage(mw, "c1", 1);
        setText(component, "wfDec" + n, "无");
        return;
    }
    const Value rune = getCfgMsg("rune_D", Value(runeId));
    drawRuneTile(fw, rune);
    setText(component, "wfDec" + n, runeText(rune, false));
    setPage(mw, "c1", 2);
    setText(mw, "name", str(rune.get("name")));
    drawRuneTile(childCom(mw, "fwItem1"), rune);
}

// Removing a rune costs its level minus one in hammers: level 4 needs 3, and level 1 is free and
// goes out without a question. With too few hammers the cost is shown as a tip and nothing is
// sent.
void heroDecPanle::removeRune(int slot) {
    const Value hero = legacy().getHeroMsg(curShowHeroID_);
    const Value rune = getCfgMsg("rune_D", Value(entry(hero, "fuwen", slot)));
    const int64_t n = rune.get("lev").asInt(0) - 1;
    const std::string text = "拆卸该铭文需要消耗" + std::to_string(n) + "个锤子";
    if (bagCount(kHammer) < static_cast<double>(n)) return uiTip(text);
    // The hero is copied for the dialog, which may be confirmed after another hero has been
    // opened.
    const int64_t hero_ = curShowHeroID_;
    if (n > 0)
        uiAskDialog(text, [hero_, slot] { sendHero(kRemoveRune, hero_, {slot}); });
    else
        sendHero(kRemoveRune, hero_, {slot});
}

void heroDecPanle::showFwbagList() {
    setPage(rootLayout_, "c2", 1);
    if (rootLayout_->getChild("colseFWbtn"))
        g_SetBtnOne(rootLayout_, "colseFWbtn", Value(), onPanel([](heroDecPanle& p, const auto&, const Value&) {
                        setPage(p.rootLayout_, "c2", 0);
                    }));
    if (rootLayout_->getChild("showFwItemBtn"))
        g_SetBtnOne(rootLayout_, "showFwItemBtn", Value(), onPanel([](heroDecPanle& p, const auto&, const Value&) { p.inlaySelected(); }));
    setBagFWList();
}

// Collects the ids of the runes in stock and draws them as a virtual list. The lists and the
// selection count positions from 1, so position p stands for FWBagMsg_[p - 1].
void heroDecPanle::setBagFWList() {
    FWBagMsg_.clear();
    for (const auto& [id, count] : legacy().getMingWenMsg())
        if (count > 0) FWBagMsg_.push_back(id);
    // Ascending ids give the rows a steady order. That matters because the selection is stored as
    // a position, not as a rune id.
    std::sort(FWBagMsg_.begin(), FWBagMsg_.end());
    // The animated icon is forgotten with the old rows; the selection stays until it changes.
    touch_[kRuneKind].animated.reset();
    auto l = list(rootLayout_, "fuwenList");
    if (!l) return;
    l->setVirtual();
    // Rows are reused while scrolling, so the renderer sets the pages anew and clears the old tap
    // before it decides what the row shows.
    l->setItemRenderer([](int i, const std::shared_ptr<pf::ui::Widget>& r) {
        auto self = g_heroDecPanle.get();
        auto row = r ? r->asCom() : nullptr;
        if (!self || !row) return;
        const int p = i + 1;
        row->setData(Value(p));
        row->clearClick();
        auto item = childCom(row, "item");
        const ComPtr entryCom = item ? item : row;
        // Positions past the last rune are drawn as empty cells and stay without a tap.
        if (p > static_cast<int>(self->FWBagMsg_.size())) {
            setPage(row, "c2", 1);
            setPage(row, "c3", 0);
            return;
        }
        setPage(row, "c2", 0);
        // The highlight is derived from the stored position, so it returns when the selected row
        // scrolls back into view.
        setPage(row, "c1", self->cutTouchFWIndex_ == p ? 1 : 0);
        const int64_t id = self->FWBagMsg_[p - 1];
        if (g_gNodeConTrol)
            g_gNodeConTrol->setGoodsItem(Value(id), entryCom, Value(legacy().getMingWenMsg()[id]));
        g_SetBtnOne(row, "", Value(p), [](const std::shared_ptr<pf::ui::Widget>& b, const Value& t) {
            if (g_heroDecPanle) g_heroDecPanle->touchFWItem(b, static_cast<int>(t.asInt(0)));
        }, row);
    });
    // The grid has a fixed size: with 7 runes in stock, the remaining 53 cells are drawn empty.
    l->setNumItems(60);
}

// Moves the selection to the tapped row. The previous row loses its highlight and shake first. If
// it is the same row, the tap just deselects it and the method ends there.
void heroDecPanle::touchFWItem(const std::shared_ptr<pf::ui::Widget>& entryW, int position) {
    auto l = list(rootLayout_, "fuwenList");
    auto shown = [&](int p) { return l ? shownChild(l, p) : nullptr; };
    if (cutTouchFWIndex_) {
        auto old = shown(*cutTouchFWIndex_);
        auto oldCom = old ? old->asCom() : nullptr;
        setPage(oldCom, "c1", 0);
        setImageTouchAction(oldCom ? oldCom->getChild("rune") : nullptr, false, kRuneKind);
        if (*cutTouchFWIndex_ == position) {
            cutTouchFWIndex_.reset();
            return;
        }
    }
    // Must be set before setFWDec, which reads the rune to describe from this position.
    cutTouchFWIndex_ = position;
    auto row = entryW ? entryW->asCom() : nullptr;
    setPage(row, "c1", 1);
    setImageTouchAction(row ? row->getChild("rune") : nullptr, true, kRuneKind);
    setFWDec();
}

void heroDecPanle::setFWDec() {
    // The selection outlives a rebuild of the list, so it can point past the end once the bag has
    // shrunk. Nothing is drawn then.
    if (!cutTouchFWIndex_ || *cutTouchFWIndex_ > static_cast<int>(FWBagMsg_.size())) return;
    play(rootLayout_, "t0");
    const Value rune = getCfgMsg("rune_D", Value(FWBagMsg_[*cutTouchFWIndex_ - 1]));
    drawRuneTile(childCom(rootLayout_, "shwoFWitem"), rune);
    setText(rootLayout_, "showFWDec", runeText(rune, true));
}

void heroDecPanle::inlaySelected() {
    if (!cutTouchFWIndex_ || *cutTouchFWIndex_ > static_cast<int>(FWBagMsg_.size())) return;
    const int64_t runeId = FWBagMsg_[*cutTouchFWIndex_ - 1];
    const auto counts = legacy().getMingWenMsg();
    const auto it = counts.find(runeId);
    // The count is read from the store again, because the list may have been built before the last
    // rune of this id was used.
    if (it == counts.end() || it->second <= 0) return uiTip("数量不足");
    play(rootLayout_, "t1");
    const Value hero = legacy().getHeroMsg(curShowHeroID_);
    const int64_t kind = getCfgMsg("rune_D", Value(runeId)).get("attID").asInt(0);
    const int64_t lev = legacy().getPlayerLev();
    const bool rank = rankOpen();
    std::optional<int> target;
    // Finds the first open empty slot. The loop runs on after that, since a later slot may still
    // hold a rune of the same kind and forbid the inlay.
    for (int s = 1; s <= 6; ++s) {
        const int64_t inlaid = entry(hero, "fuwen", s);
        const bool open = s <= 4 ? slotOpenByLevel(s, lev) : rank;
        if (inlaid <= 0) {
            if (open && !target) target = s;
            continue;
        }
        // Two runes with the same attID are refused until the rank slots are open. The differing
        // defaults, -1 here and 0 for the new rune, keep two rows without an attID from counting
        // as equal.
        if (!rank && getCfgMsg("rune_D", Value(inlaid)).get("attID").asInt(-1) == kind)
            return uiTip("已镶嵌有同类符文");
    }
    if (!target) return uiTip("没有空闲铭文槽");
    sendHero(kInlay, curShowHeroID_, {runeId, *target});
}

// A rune that is still listed and in stock keeps its position, so redrawing the rows is enough and
// the renderer fetches the new count. A new or used-up rune changes the list itself and needs a
// rebuild.
void heroDecPanle::reloadBagMWListItemOne(int64_t runeId) {
    const auto counts = legacy().getMingWenMsg();
    const auto it = counts.find(runeId);
    const auto pos = std::find(FWBagMsg_.begin(), FWBagMsg_.end(), runeId);
    auto l = list(rootLayout_, "fuwenList");
    if (pos == FWBagMsg_.end() || it == counts.end() || it->second <= 0) {
        setBagFWList();
        return;
    }
    if (l) l->refreshVirtualList();
}

// Starts or ends the shake of a selected icon. For each kind one icon is remembered as animated,
// along with the resting state to put it back into.
void heroDecPanle::setImageTouchAction(const std::shared_ptr<pf::ui::Widget>& icon, bool on, int kind) {
    TouchMemory& m = touch_[kind];
    auto remember = [&m](const std::shared_ptr<pf::ui::Widget>& w) {
        // Just the first icon of a kind is measured, before it is enlarged. Later ones are
        // restored to the same values, so the icons of a kind must share place and scale within
        // their rows.
        if (m.remembered || !w) return;
        m.remembered = true;
        m.scaleX = w->scaleX();
        m.scaleY = w->scaleY();
        m.x = w->x();
        m.y = w->y();
    };
    auto stop = [&m](const std::shared_ptr<pf::ui::Widget>& w) {
        if (!w || w->isDisposed()) return;
        w->node()->stopActionByTag(kShakeTag);
        // Stopping in mid-swing leaves the icon tilted and enlarged, so rotation, position and
        // scale are put back by hand.
        w->setRotation(0);
        w->setPosition(m.x, m.y);
        w->setScale(m.scaleX, m.scaleY);
        w->setSortingOrder(122);
    };
    remember(icon);
    if (!on) {
        stop(icon);
        if (m.animated.lock() == icon) m.animated.reset();
        return;
    }
    // Ends the last shake even if the caller could not find its row. It also clears a shake
    // already running on this icon, so two never overlap.
    stop(m.animated.lock());
    if (!icon) return;
    icon->setSortingOrder(G_maxLocalZOrder - 10);
    icon->setScale(1.5);
    // One swing takes 0.4 seconds and ends at 0 degrees, so the repeats join without a jump.
    auto shake = pf::repeatForever(pf::sequence({pf::rotateTo(0.1, 8), pf::rotateTo(0.2, -8), pf::rotateTo(0.1, 0)}));
    shake->setTag(kShakeTag);
    icon->node()->runAction(shake);
    m.animated = icon;
}

// ---- skills and story ----

void heroDecPanle::setUseSkills() {
    const auto used = legacy().getHeroUseSkill(curShowHeroID_);
    for (int i = 1; i <= 4; ++i) {
        auto slot = childCom(rootLayout_, "useSkill" + std::to_string(i));
        if (!slot) continue;
        setPage(slot, "c4", 1);
        // The level belongs to the slot, not to the skill, so the same skill can show another
        // level in another slot.
        setText(slot, "skillLev", std::to_string(legacy().baseBatSkillLev(i)));
        const int64_t skill = used[i - 1];
        if (skill <= 0) {
            setText(slot, "title", "1");
            setPage(slot, "c1", 1);
            // A tap on an empty slot opens the skill page at the first entry of the list. A filled
            // slot opens it at its own skill.
            g_SetBtnOne(slot, "", Value(), onPanel([](heroDecPanle& p, const auto&, const Value&) {
                            setPage(p.rootLayout_, "c1", 1);
                            p.touchHeroSkillPanle(std::nullopt, 1);
                        }), slot);
            continue;
        }
        setText(slot, "title", std::to_string(std::max<int64_t>(legacy().tuJianQuality(skill), 1)));
        setPage(slot, "c1", 0);
        if (auto icon = slot->getChild("icon"))
            icon->setIcon(iconConTrol::getRoleSkillIcon(str(getCfgMsg("roleSkill_D", Value(skill)).get("icon"))));
        g_SetBtnOne(slot, "", Value(skill), onPanel([](heroDecPanle& p, const auto&, const Value& id) {
                        setPage(p.rootLayout_, "c1", 1);
                        p.touchHeroSkillPanle(id.asInt(0), std::nullopt);
                    }), slot);
    }
}

// Gives the hero's own skills by ascending id, followed by the extra ones in their written order.
// Own rows 12 and 11 with the extras "30_x_20" give 11, 12, 30, 20. Sorting comes before the
// extras are added, so they stay at the end.
std::vector<int64_t> heroDecPanle::heroSkillIds(int64_t heroId) {
    std::vector<int64_t> ids;
    const Value rows = getCfgMsg(Value("roleSkill_D"));
    if (rows.isTable())
        for (const auto& [key, row] : rows.tbl()->entries())
            if (row.get("hero").asInt(0) == heroId) ids.push_back(key.asInt(0));
    std::sort(ids.begin(), ids.end());
    // The extra skills: numbers separated by "_"; a piece that is no number drops out.
    const std::string extra = str(getCfgMsg("role_D", Value(heroId)).get("skillatt"));
    size_t from = 0;
    while (from <= extra.size() && !extra.empty()) {
        // The last piece has no "_" after it, so the end of the text is used instead. from then
        // lies past the end and the loop stops.
        const size_t to = std::min(extra.find('_', from), extra.size());
        if (const auto n = textToNumber(extra.substr(from, to - from))) ids.push_back(static_cast<int64_t>(*n));
        from = to + 1;
    }
    return ids;
}

void heroDecPanle::setHeroSkillPanle(int64_t heroId, const ComPtr& component) {
    const ComPtr panel = component ? component : rootLayout_;
    auto l = list(panel, "skillList");
    if (!l) return;
    const std::vector<int64_t> ids = heroSkillIds(heroId);
    l->setVirtual();
    // The ids are copied into the renderer, which runs after this method has returned. Row 0 is
    // drawn as selected, so the detail box starts with the first skill.
    l->setItemRenderer([ids](int i, const std::shared_ptr<pf::ui::Widget>& r) {
        auto row = r ? r->asCom() : nullptr;
        if (!row || !g_heroDecPanle || i >= static_cast<int>(ids.size())) return;
        g_heroDecPanle->setHeroSkillListItem(row, ids[i], i == 0);
    });
    l->setNumItems(static_cast<int>(ids.size()));
}

void heroDecPanle::setHeroSkillListItem(const ComPtr& row, int64_t skillId, bool select) {
    row->setData(Value(skillId));
    const Value skill = getCfgMsg("roleSkill_D", Value(skillId));
    setText(row, "title", str(skill.get("name")));
    if (auto icon = row->getChild("icon")) icon->setIcon(iconConTrol::getRoleSkillIcon(str(skill.get("icon"))));
    setPage(row, "c1", 0);
    // Restores the highlight from the stored skill id, since a reused row may have shown another
    // skill before.
    setPage(row, "c2", curShowSkillCfgID_ == skillId ? 1 : 0);
    setPage(row, "c3", legacy().tuJianQuality(skillId) <= 0 ? 1 : 0);
    g_SetBtnOne(row, "", Value(skillId), [](const std::shared_ptr<pf::ui::Widget>& b, const Value& id) {
        if (g_heroDecPanle) g_heroDecPanle->showSkillDecPanle(b ? b->asCom() : nullptr, id.asInt(0), false);
    }, row);
    if (select) showSkillDecPanle(row, skillId, false);
}

// Selects a row by skill id, or by its position from 1 if no id is given. The search covers the
// rows the list holds at the moment, and without a match the selection stays as it was.
void heroDecPanle::touchHeroSkillPanle(std::optional<int64_t> skillId, std::optional<int> position) {
    auto l = list(rootLayout_, "skillList");
    if (!l) return;
    int index = 0;
    for (const auto& child : l->children()) {
        ++index;
        auto row = child ? child->asCom() : nullptr;
        if (!row) continue;
        const bool hit = skillId ? row->data().asInt(0) == *skillId : position && *position == index;
        if (!hit) continue;
        const int64_t id = row->data().asInt(0);
        setHeroSkillListItem(row, id, false);
        showSkillDecPanle(row, id, false);
        return;
    }
}

// Fills the detail box for a skill and sets its button. With redraw the texts are renewed and the
// list highlight is left alone.
void heroDecPanle::showSkillDecPanle(const ComPtr& row, int64_t skillId, bool redraw) {
    auto dec = childCom(rootLayout_, "skillDec");
    if (!redraw) {
        // The old row is switched off before the new one is switched on. In the other order, a
        // second tap on the same row would leave it without a highlight.
        if (auto old = showSKillItem_.lock()) setPage(old, "c2", 0);
        setPage(row, "c2", 1);
        showSKillItem_ = row;
    }
    if (!dec) return;
    const Value skill = getCfgMsg("roleSkill_D", Value(skillId));
    auto icon = childCom(dec, "icon");
    if (icon) {
        setText(icon, "title", str(skill.get("name")));
        if (auto pic = icon->getChild("icon")) pic->setIcon(iconConTrol::getRoleSkillIcon(str(skill.get("icon"))));
    }
    setText(dec, "name", str(skill.get("name")));
    const std::optional<int> used = legacy().isHeroUseSkill(curShowHeroID_, skillId);
    // A skill in use has the level of its slot. One not in use is described at level 1.
    const int64_t level = used ? legacy().baseBatSkillLev(*used) : 1;
    setText(icon, "skillLev", std::to_string(level));
    setPage(icon, "c4", 1);
    const int64_t q = legacy().tuJianQuality(skillId);
    // A quality below 1 is raised to 1, so a skill the player does not have still shows its effect
    // at the lowest quality.
    const double v = legacy().getSkillValue(skillId, level, std::max<int64_t>(q, 1));
    setText(dec, "dec", g_inalienContentByTbNumber(str(skill.get("dec")), {"x"}, {Value(v)}, "#00FF00"));
    setText(dec, "need", skill.get("open").asInt(0) == 1 ? "(主动技能-魔法满释放)" : "");
    auto btn = dec->getChild("btn");
    // The button has three states on page c1: 2 takes a used skill off, 0 puts an unused one on,
    // and 1 is for a quality below 1 and has no tap.
    if (q >= 1) {
        show(dec, "btn", true);
        const int64_t hero = curShowHeroID_;
        if (used) {
            setPage(dec, "c1", 2);
            const int slot = *used;
            g_SetBtnOne(dec, "btn", Value(), [hero, slot](const auto&, const Value&) { sendHero(kSkillOff, hero, {slot}); });
        } else {
            setPage(dec, "c1", 0);
            g_SetBtnOne(dec, "btn", Value(), [hero, skillId](const auto&, const Value&) {
                // The free slot is looked up on the tap, because the skills in use may have
                // changed since the box was drawn. Without one the player is told to take a skill
                // off first.
                if (const auto free = legacy().getHeroUseSkillFreeIndex(hero))
                    sendHero(kSkillOn, hero, {*free, skillId});
                else
                    uiTip("请先撤下一个技能");
                legacy().isFinishRW2(1004);
            });
        }
    } else {
        setPage(dec, "c1", 1);
        if (btn) btn->clearClick();
    }
    // Kept for setHeroSkillListItem, which compares it with each row it draws.
    curShowSkillCfgID_ = skillId;
}

void heroDecPanle::setHeroStory(int64_t heroId) {
    // The last digit of the hero id picks the story row, so hero 10023 reads row 3.
    const Value story = getCfgMsg("story_D", Value(heroId % 10));
    setText(rootLayout_, "storyTitle", str(story.get("name")));
    setText(childCom(rootLayout_, "storyList"), "item1", str(story.get("text1")));
}

// ---- damage explanation popup ----

void ComponentAttHurt::openWnd() {
    // Removes an open popup first, so repeated taps do not stack copies whose pointers would be
    // lost.
    closeWnd();
    backdrop_ = popup::makeFrom("d_node", "ComFrame", 0, 0, G_tishiLocalZOrder - 5);
    auto close = [](const auto&, const Value&) {
        if (g_ComponentAttHurt) g_ComponentAttHurt->closeWnd();
    };
    // The backdrop itself is the button, so a tap outside the panel closes the popup.
    if (backdrop_) g_SetBtnOne(backdrop_, "", Value(), close, backdrop_);
    panel_ = popup::makeFrom("d_node", "ComponentAttHurt", 96, 346, G_tishiLocalZOrder + 4);
    if (panel_ && panel_->getChild("closeBtn")) g_SetBtnOne(panel_, "closeBtn", Value(), close);
}

void ComponentAttHurt::closeWnd() {
    popup::remove(panel_);
    popup::remove(backdrop_);
}

// Creates the panel object without UI. It stays empty until openWnd is given a component.
PF_REGISTER_MODULE("app.views.panle.heroDecPanle", [] { g_heroDecPanle = std::make_unique<heroDecPanle>(); });
PF_REGISTER_MODULE("app.views.panle.ComponentAttHurt",
                   [] { g_ComponentAttHurt = std::make_unique<ComponentAttHurt>(); });
