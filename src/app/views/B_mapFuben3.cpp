/*
 * Shows the idle battle and the boss challenge, and moves the enemies down the field. openWnd
 * rebuilds the field, hands the View bridge to the window controller and then starts the battle
 * controller, which reports back through that bridge. Units are found by id: fixed cards for
 * heroes and pets, fixed items for bosses and a pool of reusable items for ordinary enemies. A
 * march timer moves the items listed in moveEnemyItem_ until they are wiped out or reach the
 * bottom. Floating texts, coins and shots come from shared pools on an effect layer, which is
 * hidden while a panel is open.
 */
#include "app/views/B_mapFuben3.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/g_Function.h"
#include "app/common/itemPoolContorl.h"
#include "app/common/vemo_GButton.h"
#include "app/control/batGJ/batContorlGJ.h"
#include "app/control/batGJ/batGJSkillEngine.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/batGJ/batWndContorlGJ.h"
#include "app/control/iconConTrol.h"
#include "app/control/newGuide.h"
#include "app/control/taskConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/fubenFZMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/batScreenParts.h"
#include "app/views/wndPanle/ComponentPetDecPanle.h"
#include "platform/engine/Action.h"
#include "platform/engine/Random.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

using pf::ui::Component;
using pf::ui::Widget;

namespace {
constexpr const char* kWnd = "B_mapFuben3";
constexpr const char* kMarchKey = "gjMarch";
constexpr const char* kClockKey = "gjIdleClock";
constexpr const char* kPanelClockKey = "gjRewardClock";
// The field's halves, its bottom line and its side limits.
constexpr double kMidX = 360, kBottomY = 960, kTurnY = 566, kLeftX = 55, kRightX = 610, kBossRightX = 580;
// Distance per march tick, used both downwards and sideways.
constexpr double kStep = 3;

std::string num(double v) { return numberToText(v); }

std::shared_ptr<Component> comOf(const std::shared_ptr<Widget>& w) { return w ? w->asCom() : nullptr; }

void setPage(const std::shared_ptr<Widget>& w, const std::string& c, int page) {
    if (auto com = comOf(w))
        if (auto ctl = com->getController(c)) ctl->setSelectedIndex(page);
}

std::shared_ptr<Widget> kid(const std::shared_ptr<Widget>& w, const std::string& name) {
    auto com = comOf(w);
    return com ? com->getChild(name) : nullptr;
}

void setText(const std::shared_ptr<Widget>& w, const std::string& name, const std::string& t) {
    if (auto k = kid(w, name)) k->setText(t);
}

void setVar(const std::shared_ptr<Widget>& w, const std::string& name, const std::string& value) {
    if (auto k = kid(w, name)) {
        k->setVar("value", Value(value));
        k->flushVars();
    }
}

std::string typeName(int t) { return std::string("【") + kGjTypeName[static_cast<size_t>(t)] + "】"; }

fubenFZMsg* store() { return g_fubenFZMsg.get(); }
int mapType() { return store() ? store()->getfubenFzMapType() : 1; }
int64_t curLev() { return store() ? store()->getfubenFzTbMsgLev() : 1; }
int64_t maxLev() { return store() ? store()->getMaxMapLev() : 1; }
double dpsTotal() { return store() ? store()->getTbDPSTotal() : 0; }

// Splits at each underscore and keeps the parts that parse as numbers: "101_102" gives 101 and
// 102. Nil text gives an empty list, and a part that doesn't parse is skipped without shifting the
// others.
std::vector<int64_t> idList(const Value& text) {
    std::vector<int64_t> out;
    const std::string s = text.isNil() ? std::string() : text.toString();
    size_t start = 0;
    while (start <= s.size()) {
        const size_t end = s.find('_', start);
        const std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (auto n = textToNumber(part)) out.push_back(static_cast<int64_t>(*n));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// The model clip of an enemy_D row in an item's parentPanle.
void putModel(const std::shared_ptr<Widget>& item, int64_t enemyId, const Value& data) {
    auto holder = comOf(kid(item, "parentPanle"));
    if (!holder) return;
    // The old model goes first, so repeated calls don't pile up clips. Showing the holder matters
    // for bosses, whose holder setEnemyPanleNumber hides when they are wiped out.
    holder->removeChildren(true);
    holder->setVisible(true);
    const Value row = getCfgMsg("enemy_D", Value(enemyId));
    const std::string name = row.get("anima1").asString();
    if (name.empty()) return;
    auto clip = pf::ui::UIRoot::createObject("z_EnemyAnima", name);
    if (!clip) return;
    const double scale = row.get("scale").asNumber(1);
    // A scale of 0 in the table counts as 1, as does an absent one; otherwise the model would
    // shrink to nothing.
    clip->setScale(scale == 0 ? 1 : scale);
    clip->setPosition(row.get("posX").asNumber(0), row.get("posy").asNumber(0));
    clip->setData(data);
    holder->addChild(clip);
}
}  // namespace

// What the idle controller and its bridge ask of the window, while the window lives.
class B_mapFuben3::View : public batGJView {
  public:
    explicit View(B_mapFuben3* w) : w_(w) {}
    // The window calls this from its destructor. The controller may hold the bridge longer than
    // the window lives, so the methods that use w_ test it first and do nothing once it is null.
    void drop() { w_ = nullptr; }
    bool onTop() const override { return w_ && g_WndMgr && g_WndMgr->getTopWndID() == std::string(kWnd); }
    pf::NodePtr tickNode() const override {
        return w_ && w_->rootLayout ? w_->rootLayout->displayObject() : nullptr;
    }
    void randomEnemyPos(int id, std::function<void()> onShown) override {
        if (w_) w_->randomEnemyPos(id, std::move(onShown));
    }
    void showEnemyPanle(int id, std::function<void()> onEnd) override {
        if (w_) w_->showEnemyPanle(id, std::move(onEnd));
    }
    void setEnemyPanleNumber(int id, std::optional<int> c, std::optional<double> hp, std::optional<double> m) override {
        if (w_) w_->setEnemyPanleNumber(id, c, hp, m);
    }
    void setTextNextTime(double s) override {
        if (w_) w_->setTextNextTime(s);
    }
    void showHitAnima(int id) override {
        if (w_) w_->showHitAnima(id);
    }
    void setSpeedBar(int id, bool withMax) override {
        if (w_) w_->setSpeedBar(id, withMax);
    }
    void getItemAnimaAttackMove1(int id, std::function<void()> onHit, std::function<void()> onEnd, int target,
                                 int, bool) override;
    void getItemAnimaDead(int) override {}
    void getItemAnimaYun(int id, bool ending) override {
        if (w_) setPage(w_->getItem(id), "c2", ending ? 0 : 1);
    }
    void createHurtPiaozi(int id, const std::string& text, int kind, bool critical) override;
    void dropCoin(int id, int count) override;
    void getItemAnimaFuhuo(int id) override {
        if (!w_) return;
        // A hero's id is below 10, and its pet card sits at id + 10, so hero 3 also clears the
        // dead page of card 13 and sets that pet's record to living. Ids above 100 are enemies,
        // whose item is hidden instead.
        if (id < 10) {
            setPage(w_->getItem(id), "dead", 0);
            setPage(w_->getItem(id + 10), "dead", 0);
            if (gjRole* r = g_batTbMsgGJ ? g_batTbMsgGJ->getBatInfo(id + 10) : nullptr) r->status = ROLESTATUSS::living;
        } else if (id > 100) {
            if (auto item = w_->getItem(id)) item->setVisible(false);
        }
    }
    void getItemAnimaWudi(int id, bool ending) override {
        if (w_) setPage(w_->getItem(id), "wudi", ending ? 0 : 1);
    }
    void getItemAnimaDun(int id, bool ending) override {
        if (w_) setPage(w_->getItem(id), "dun", ending ? 0 : 1);
    }
    void getItemAnimaBing(int id, bool ending) override;
    void getItemStatusUp(int id, int page, const std::string& text) override;
    void createStausPiaozi(int id, const std::string& text) override;
    void setWndbufList(int id) override;
    void setWndStatusbufList(int id) override;
    void showSkillEffctItem(int caster, int target, int effectId) override;

  private:
    B_mapFuben3* w_;
};

namespace {
// A world point of a widget's top left plus an offset, in the space of another node.
pf::Vec2 into(const std::shared_ptr<Widget>& from, const pf::NodePtr& to, double dx, double dy) {
    pf::Vec2 p = from->displayObject()->convertToWorldSpace(pf::Vec2{0, 0});
    p.x += dx;
    // World y grows upwards while dy is measured downwards, hence the subtraction. A dy of -10
    // therefore gives a point 10 higher.
    p.y -= dy;
    auto parent = to ? to->getParent() : nullptr;
    // A node's position is relative to its parent, so the point is converted to the parent's space
    // and not to the node's own. Without a parent the world point is returned as it is.
    return parent ? parent->convertToNodeSpace(p) : p;
}
}  // namespace

void B_mapFuben3::View::getItemAnimaAttackMove1(int id, std::function<void()> onHit, std::function<void()> onEnd,
                                                int target, int, bool) {
    if (!w_) return;
    auto item = w_->getItem(id);
    if (!item) return;
    if (auto tr = item->getTransition("attack1")) tr->play();
    // A unit with an id of 10 or more that isn't a pet plays only its attack transition. Neither
    // callback is called from here for it.
    if (!batGJ::isPet(id) && id >= 10) return;
    const gjRole* r = g_batTbMsgGJ ? g_batTbMsgGJ->getBatInfo(id) : nullptr;
    const Value petRow = r ? getCfgMsg(id < 10 ? "role_D" : "pet_D", Value(r->cfgID())) : Value();
    const Value fx = getCfgMsg("animaEffct_D", petRow.get("effctID"));
    const std::string pool = fx.get("name").asString();
    auto to = w_->getItem(target);
    // No effect name, no target item or no pool object all lead to a null shot. In that case the
    // hit and the end follow at once, so the battle goes on without the flying effect.
    auto shot = pool.empty() || !to || !g_itemPoolContorl ? nullptr : g_itemPoolContorl->getItemPool(pool);
    uiPlayEffect(18);
    if (!shot) {
        if (onHit) onHit();
        if (onEnd) onEnd();
        return;
    }
    const pf::NodePtr node = shot->displayObject();
    node->setPosition(into(item, node, item->width() / 2, item->height() / 2));
    const pf::Vec2 end = into(to, node, to->width() / 2, to->height() / 2);
    // The action holds the shot weakly. After half a second of flight it goes back to its pool
    // first, then the hit and the end are reported in that order, even if the shot no longer
    // exists.
    std::weak_ptr<Widget> weak = shot;
    node->runAction(pf::sequence({pf::moveTo(0.5, end), pf::callFunc([weak, pool, onHit, onEnd] {
                                      if (auto s = weak.lock(); s && g_itemPoolContorl)
                                          g_itemPoolContorl->returnItemPool(pool, s);
                                      if (onHit) onHit();
                                      if (onEnd) onEnd();
                                  })}));
}

void B_mapFuben3::View::createHurtPiaozi(int id, const std::string& text, int kind, bool) {
    if (!w_ || !g_itemPoolContorl) return;
    const char* pool = nullptr;
    // Each kind has its own pool, which openWnd prepares under the same name. Kind 2 and values
    // outside the list draw nothing.
    switch (kind) {
        case 0: pool = "hurt"; break;
        case 1: pool = "baoji"; break;
        case 3: pool = "zhiliao"; break;
        case 4: pool = "addMp"; break;
        case 5: pool = "TextShow"; break;
        case 6: pool = "attackRe"; break;
        default: return;
    }
    auto at = w_->getItem(id);
    // The unit is looked up before a text is taken from the pool, so a missing unit costs no pool
    // item.
    auto item = at ? g_itemPoolContorl->getItemPool(pool) : nullptr;
    if (!item) return;
    item->setText(text);
    // The random shift spreads texts that appear on the same unit close together: up to 60
    // sideways around a point 50 from the left edge, and up to 20 up or down.
    const double dx = static_cast<double>(pf::random(-60, 60, "gjFloat"));
    const double dy = static_cast<double>(pf::random(-20, 20, "gjFloat"));
    item->displayObject()->setPosition(into(at, item->displayObject(), 50 + dx, dy));
    std::weak_ptr<Widget> weak = item;
    std::string name = pool;
    // Each taken text must go back to the pool it came from. This runs when the transition ends,
    // or at once if the component has none, so a text can't stay out for want of an animation.
    auto giveBack = [weak, name] {
        if (auto w = weak.lock(); w && g_itemPoolContorl) g_itemPoolContorl->returnItemPool(name, w);
    };
    auto tr = item->asCom() ? item->asCom()->getTransition(kind == 1 || kind == 4 ? "show_01" : "show_02") : nullptr;
    if (tr)
        tr->play(giveBack);
    else
        giveBack();
}

// A status word from "stausText", 10 left of and 10 above the unit's item, back in its pool
// when its "t3" ends.
void B_mapFuben3::View::createStausPiaozi(int id, const std::string& text) {
    if (!w_ || !g_itemPoolContorl) return;
    auto item = g_itemPoolContorl->getItemPool("stausText");
    if (!item) return;
    item->setVisible(true);
    item->setText(text);
    if (auto at = w_->getItem(id)) item->displayObject()->setPosition(into(at, item->displayObject(), -10, -10));
    std::weak_ptr<Widget> weak = item;
    auto giveBack = [weak] {
        if (auto w = weak.lock(); w && g_itemPoolContorl) g_itemPoolContorl->returnItemPool("stausText", w);
    };
    if (auto tr = item->asCom() ? item->asCom()->getTransition("t3") : nullptr)
        tr->play(giveBack);
    else
        giveBack();
}

// A pet's buffs: a newly shown entry reads the buff's count left at that moment and keeps
// it; once fewer buffs remain than entries, those whose buff reads absent or 0 go.
void B_mapFuben3::View::setWndbufList(int id) {
    const gjRole* r = w_ && g_batTbMsgGJ ? g_batTbMsgGJ->getBatInfo(id) : nullptr;
    if (!r) return;
    auto card = w_->getItem(id);
    batScreen::drawBufStrip(card, *r, [](const batBufEntry& b) { return std::to_string(b.count); });
    batScreen::hideSpentBufs(card, *r, [id](int buf) {
        // A buff without a record reads as 0 and so counts as spent.
        const auto b = g_batTbMsgGJ ? g_batTbMsgGJ->getInfoBuf(id, buf) : std::nullopt;
        return b ? b->first : 0.0;
    });
}

void B_mapFuben3::View::setWndStatusbufList(int id) {
    const gjRole* r = w_ && g_batTbMsgGJ ? g_batTbMsgGJ->getBatInfo(id) : nullptr;
    if (r) batScreen::drawStatusStrip(w_->getItem(id), *r);
}

// A skill effect on the window's effect layer; a field-wide clip covers the side opposite
// the caster's, or its own while the idle skill engine's last choice was confused.
void B_mapFuben3::View::showSkillEffctItem(int caster, int target, int effectId) {
    if (!w_) return;
    const batLYSkillEngine* engine = batGJEngine();
    const bool confused = engine && engine->staut1003;
    B_mapFuben3* w = w_;
    // Ids up to 100 are the player's side. Caster 12 passes true and caster 103 false; confusion
    // swaps the two, so a confused 12 passes false.
    batScreen::playEffect(w->childCom("effctPanle"), [w](int id) -> batScreen::WidgetPtr { return w->getItem(id); },
                          caster, target, effectId, (caster <= 100) != confused, nullptr, pf::Vec2{0, 0});
}

void B_mapFuben3::View::dropCoin(int id, int count) {
    if (!w_ || !g_itemPoolContorl) return;
    auto at = w_->getItem(id);
    if (!at) return;
    for (int i = 0; i < count; ++i) {
        auto coin = g_itemPoolContorl->getItemPool("DropCoinPool");
        if (!coin) continue;
        const pf::NodePtr node = coin->displayObject();
        node->setPosition(into(at, node, at->width() / 2, 0));
        // The start point is kept because both jumps shift the coin. With dx 40 it lands 40 to the
        // side, then another 20, rests for a second, and is put back here before it returns to the
        // pool.
        const pf::Vec2 home = node->getPosition();
        const double dx = static_cast<double>(pf::random(-50, 50, "gjCoin"));
        const double h = static_cast<double>(pf::random(30, 80, "gjCoin"));
        std::weak_ptr<Widget> weak = coin;
        node->runAction(pf::sequence({pf::jumpBy(0.2, pf::Vec2{dx, 10}, h, 1), pf::jumpBy(0.2, pf::Vec2{dx / 2, 0}, h / 2, 1),
                                      pf::delayTime(1), pf::callFunc([weak, home] {
                                          if (auto w = weak.lock()) {
                                              w->displayObject()->setPosition(home);
                                              if (g_itemPoolContorl) g_itemPoolContorl->returnItemPool("DropCoinPool", w);
                                          }
                                      })}));
    }
}

void B_mapFuben3::View::getItemAnimaBing(int id, bool ending) {
    if (!w_) return;
    auto& kept = w_->bingItem_;
    // bingItem_ remembers, by unit id, the armature shown for it. The ending call can then hide
    // exactly that one, and does nothing if none was recorded. The reference is weak because the
    // unit's item may be removed with its children in between.
    auto it = kept.find(id);
    if (ending) {
        if (it == kept.end()) return;
        if (auto arm = it->second.lock()) arm->setVisible(false);
        kept.erase(it);
        return;
    }
    auto item = w_->getItem(id);
    if (!item || !g_gArmature) return;
    ArmatureArgs args;
    args.loop = 1;
    args.bStain = ArmatureStain::One;
    if (auto arm = g_gArmature->showArmature("Bingdong", item, args)) {
        arm->setVisible(true);
        kept[id] = arm;
    }
}

void B_mapFuben3::View::getItemStatusUp(int id, int statusPage, const std::string& text) {
    if (!w_) return;
    auto item = w_->getItem(id);
    // Items without a c4 controller have no status strip to show, so they are left alone.
    if (!item || !item->getController("c4")) return;
    setPage(item, "c4", 1);
    auto strip = comOf(kid(item, "piaoStatus"));
    if (!strip) return;
    setPage(strip, "status", statusPage);
    setText(strip, "text", text);
    std::weak_ptr<Widget> weak = item;
    // Page 1 of c4 shows the strip and must be taken back. The end of transition "t" plus the page
    // number does this, for example "t2" for page 2; without such a transition it happens straight
    // away.
    if (auto tr = strip->getTransition("t" + std::to_string(statusPage)))
        tr->play([weak] { setPage(weak.lock(), "c4", 0); });
    else
        setPage(item, "c4", 0);
}

B_mapFuben3::~B_mapFuben3() {
    // openWnd gave the same bridge to the window controller, so it can outlive this window.
    // Cutting its back pointer stops later calls from reaching a destroyed object.
    if (view_) view_->drop();
}

void B_mapFuben3::initWnd() {
    // The bridge is made once here, and each openWnd passes the same one on.
    view_ = std::make_shared<View>(this);
    g_SetBtnOne(rootLayout, "btnSelect", Value(1), bound([this] { setMapLevPanle(); }));
    g_SetBtnOne(rootLayout, "btnStartBat", Value(1), bound([this] { showGuajiPanle(); }));
    g_SetBtnOne(rootLayout, "btnDps", Value(1), bound([this] { showDPSPanle(); }));
    g_SetBtnOne(rootLayout, "btnPet", Value(1), [](const WidgetPtr&, const Value&) {
        if (g_WndMgr) g_WndMgr->showWnd("B_petSence");
    });
    g_SetBtnOne(rootLayout, "btnTz", Value(1), bound([this] { goTiaozhan(); }));
    // The difficulty buttons choose the difficulty of their tag, locally.
    for (int k = 1; k <= 3; ++k)
        g_SetBtnOne(rootLayout, "selectBtn" + std::to_string(k), Value(k), bound([this](const Value& tag) {
                        if (store()) store()->setfubenFzMapType(static_cast<int>(tag.asNumber(1)));
                        setTextFBName();
                    }));
    if (auto lev = panel("mapLevPanle")) {
        // Clearing initLst makes setMapLevPanle build the list again even when the tapped tab is
        // the one already shown.
        for (int k = 1; k <= 3; ++k)
            g_SetBtnOne(lev, "btnType" + std::to_string(k), Value(k), bound([this](const Value& tag) {
                            initLst = false;
                            setMapLevPanle(static_cast<int>(tag.asNumber(1)));
                        }));
        g_SetBtnOne(lev, "btnTo1", Value(1), bound([this] { scrollLevelList(0); }));
        g_SetBtnOne(lev, "btnTo2", Value(2), bound([this] {
                        // The target may lie past the end of the list, since scrollLevelList
                        // limits it to the last row. In a list of 1000 rows, position 1999 becomes
                        // 999.
                        scrollLevelList(static_cast<int>(GStartMaxLev[static_cast<size_t>(mapType())] - 1));
                    }));
        g_SetBtnOne(lev, "btnTo3", Value(3), bound([this] {
                        const size_t t = static_cast<size_t>(mapType());
                        const int64_t c = curLev();
                        // The lower bound is exclusive and the upper one inclusive. If the current
                        // level belongs to another difficulty, the button does nothing.
                        if (GStartMaxLev2[t] < c && c <= GStartMaxLev[t]) scrollLevelList(static_cast<int>(c - GStartMaxLev2[t]));
                    }));
        if (auto list = lev->getChildAs<pf::ui::List>("mapList"))
            list->setItemRenderer(whileAlive([this](int i, const WidgetPtr& item) { bindLevelItem(i, item); }));
    }
    on(ports::B_mapFuben3.petDecClosed, [this] { page("c2", 0); });
    on(ports::B_mapFuben3.setHeroPanleAll, [this] { setHeroPanleAll(); });
    on(ports::B_mapFuben3.newGuid, [this] { newGuid(); });
    // After this signal the next opening of the level panel builds its rows anew, so they pick up
    // changed level data.
    on(ports::B_mapFuben3.clearInitLst, [this] { initLst = false; });
    on(ports::B_mapFuben3.reloadWnd, [this] { reloadWnd(); });
    on(ports::B_mapFuben3.reopen, [this] { openWnd({}); });
}

// Runs again on a reopen, for a boss challenge and after a lost one, so it resets whatever an
// earlier round left. A true second argument asks for the boss round; with no arguments it is the
// ordinary idle battle.
void B_mapFuben3::openWnd(const std::vector<Value>& args) {
    const bool boss = args.size() > 1 && args[1].truthy();
    // Every opening starts from an empty field, so no item stays taken for a record that is
    // gone.
    reloadWnd();
    if (store() && store()->getRewardTime().isNil() && g_svSendMsgControl)
        g_svSendMsgControl->request_fangzhiInfo(Value(7));
    // Has to be set before the field is built and the battle starts, because getItem,
    // setEnemyPanleAll and randomEnemyPos choose between boss items and the pool by it.
    isBoss = boss;
    if (g_batTbMsgGJ) g_batTbMsgGJ->delBatInfo(0, true);
    mapLev = curLev();
    // The enemy clips are created from these packages, so they must be loaded before
    // setEnemyPanleAll. The check avoids adding a package twice when the window is reopened
    // without closeWnd.
    auto& reg = pf::ui::PackageRegistry::instance();
    for (const char* p : {"z_EnemyAnima", "z_BossAnima"})
        if (!reg.hasPackage(p)) reg.addPackage(p);
    if (g_itemPoolContorl) {
        static const std::pair<const char*, const char*> kPools[] = {
            {"hurt", "Component_show_value_hurt"},       {"baoji", "Component_show_value_hurtBao"},
            {"zhiliao", "Component_show_value_zhiliao"}, {"addMp", "Component_show_value_01"},
            {"TextShow", "Component_show_value_04"},     {"attackRe", "Component_show_attack"},
            {"stausText", "Component_show_tips"}};
        g_itemPoolContorl->initItemPool("DropCoinPool", 20, "b_batSenceOld", "ComponentDropCoin");
        for (const auto& [pool, comp] : kPools) g_itemPoolContorl->initItemPool(pool, 5, "b_batSenceOld", comp);
    }
    moveEnemyItem_.clear();
    // The bridge is in place before initGameMsg starts the battle, so the first enemy the
    // controller sends already finds a view to draw on.
    if (g_batWndContorlGJ) g_batWndContorlGJ->setView(view_);
    setHeroPanleAll();
    setEnemyPanleAll();
    setTextFBName();
    page("c4", isBoss ? 1 : 0);
    if (g_batContorlGJ) g_batContorlGJ->initGameMsg(mapLev, isBoss);
    if (g_itemPoolContorl) g_itemPoolContorl->addEffParent();
    startIdleClock();
    startMarch();
    // The rate is computed before the text below reads it. In a boss round it isn't recomputed,
    // and the last total stays on show.
    if (!isBoss && store()) store()->mathDPS();
    if (auto t = child("textDps")) t->setText("DPS：" + num(dpsTotal()) + "怪/每分钟");
    page("c2", 0);
    page("c7", curLev() > 5 ? 1 : 0);
}

void B_mapFuben3::closeWnd() {
    auto& reg = pf::ui::PackageRegistry::instance();
    reg.removePackage("z_EnemyAnima");
    reg.removePackage("z_BossAnima");
    // The effect layer is hidden as well, because it is managed by the item pool and not by this
    // window's own field.
    showEffectLayer(false);
    reloadWnd();
}

// Floating texts and shots live on the pool's layer, so the panels hide it when they open. Each
// way of closing a panel has to show it again, otherwise the battle would run on without visible
// effects.
void B_mapFuben3::showEffectLayer(bool show) const {
    if (!g_itemPoolContorl) return;
    if (show)
        g_itemPoolContorl->showPanle();
    else
        g_itemPoolContorl->hitPanle();
}

void B_mapFuben3::panelPage(int p) const { page("c2", p); }

void B_mapFuben3::reloadWnd() {
    // The field's children and both lookups are emptied together. If only the children went,
    // getItem would hand out items that are no longer on the field.
    if (auto field = panel("enemyPanle")) field->removeChildren(true);
    itemPool_.clear();
    moveEnemyItem_.clear();
}

void B_mapFuben3::newGuid() {
    if (g_newGuide) g_newGuide->isGuideContorlWnd(kWnd);
}

void B_mapFuben3::setTextFBName() {
    int64_t n = mapLev;
    // Levels run on across the difficulties, while the title shows the level within one. Level
    // 2350 becomes 1350 and then 350, and level 1000 stays 1000 because only larger numbers are
    // reduced.
    for (int i = 0; i < 3 && n > 1000; ++i) n -= 1000;
    if (auto t = child("textFBName")) t->setText(typeName(mapType()) + "第" + std::to_string(n) + "层");
    page("c1", mapType() - 1);
}

// ---------------------------------------------------------------------------------------
// Pet cards

void B_mapFuben3::setHeroPanleAll() {
    for (int s = 1; s <= 10; ++s) setPetPanleOne(s);
}

void B_mapFuben3::setPetPanleOne(int slot) {
    auto card = panel("petItem" + std::to_string(slot));
    if (!card) return;
    const Value pet = store() ? store()->getfubenFzHero(slot) : Value();
    // A slot is empty when the store has no number for it or one that is 0 or less.
    const bool empty = !pet.isNumber() || pet.asNumber() <= 0;
    // The click handler keeps the pet and the empty flag as they were when the card was drawn, so
    // a change in the line-up needs a new call to bind the right one. An empty card opens the pet
    // bag, a filled one the pet's details.
    g_SetBtnOne(rootLayout, "", Value(slot), bound([pet, empty] {
                    if (empty) {
                        if (g_WndMgr) g_WndMgr->showWnd("B_petBagSence", {Value(), Value(6), Value(2)});
                    } else {
                        ports::g_ComponentPetDecPanle.openWnd(pet, Value(-1));
                        if (g_ComponentPetDecPanle && g_ComponentPetDecPanle->panel())
                            g_ComponentPetDecPanle->panel()->setPosition(205, 180);
                    }
                }),
                card);
    if (empty) return setPage(card, "c1", 1);
    setPage(card, "c1", 0);
    const Value rec = g_petMsg ? g_petMsg->getPetTbMsg(pet) : Value();
    if (!rec.isTable()) return;
    const Value row = getCfgMsg("pet_D", rec.get("cfgID"));
    // The table counts colours from 1 and controller pages from 0, so a value of 3 selects page 2
    // and an absent value page 0.
    setPage(card, "c2", static_cast<int>(row.get("yanse").asNumber(1)) - 1);
    setText(card, "textLev", "Lv." + rec.get("lev").toString());
    if (auto star = kid(card, "iconStarPet")) {
        const Value s = rec.get("starLev");
        star->setVisible(s.isNumber());
        if (s.isNumber()) star->setIcon(iconConTrol::getRoleStarIcon(static_cast<int64_t>(s.asNumber())));
    }
    if (auto b = kid(card, "textBianyi")) b->setVisible(rec.get("isBianyi").asNumber(0) != 0);
    if (auto icon = kid(card, "icon")) icon->setIcon(iconConTrol::getPetIcon(row.get("icon").asString()));
    const Value fx = getCfgMsg("animaEffct_D", row.get("effctID"));
    const std::string name = fx.get("name").asString();
    // Prepares the pool from which getItemAnimaAttackMove1 later takes this pet's shot, under the
    // same effect name. A pet without an effect name needs none.
    if (!name.empty() && g_itemPoolContorl) g_itemPoolContorl->initItemPool(name, 3, "z_skillEffct", name);
}

void B_mapFuben3::setSpeedBar(int id, bool withMax) {
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(kid(getItem(id), "speedBar"));
    if (!bar) return;
    const gjRole* r = g_batTbMsgGJ ? g_batTbMsgGJ->getBatInfo(id) : nullptr;
    // The maximum is changed only on request and only when a record exists. Without a record the
    // bar falls to 0 and keeps its old maximum.
    if (withMax && r) bar->setMax(r->speedCount);
    bar->setValue(r ? r->count : 0);
}

// ---------------------------------------------------------------------------------------
// Boss challenge and the level panel

void B_mapFuben3::goTiaozhan() {
    const Value done = g_taskConTrol ? g_taskConTrol->getTaskFinishNum(Value(g_TaskStatisticsType.Daily_guajiNums), Value(1))
                                     : Value();
    const int64_t cap = tbGameConst.petTzNum;
    // Reaching the cap already refuses: with a cap of 3, a count of 3 is turned away. A missing
    // count is taken as 0. The daily cap is checked before the top level, so only the first
    // message that applies appears.
    if (done.asNumber(0) >= static_cast<double>(cap)) {
        uiTip("每日可挑战" + std::to_string(cap) + "次，已达上限");
        return;
    }
    if (maxLev() >= openMaxLev) {
        uiTip("目前已挑战达到最大层");
        return;
    }
    openWnd({Value(maxLev() + 1), Value(true)});
}

// Without a tab, or with one outside 1 to 3, the panel shows the current difficulty. The header
// text describes the current difficulty even when another tab is shown.
void B_mapFuben3::setMapLevPanle(std::optional<int> tab) {
    auto lev = panel("mapLevPanle");
    if (!lev) return;
    g_SetBtnOne(lev, "btnCLose", Value(1), bound([this] {
                    panelPage(0);
                    showEffectLayer(true);
                }));
    showEffectLayer(false);
    const int t = mapType();
    setText(lev, "textType", "当前：" + typeName(t) + "第" + std::to_string(mapLev) + "层");
    if (auto dec = kid(lev, "textDec")) {
        dec->setVar("ntime", Value(GGjShowTime[static_cast<size_t>(t)]));
        dec->setVar("num", Value(GGjShowNums[static_cast<size_t>(t)]));
        dec->flushVars();
    }
    const int shown = tab && *tab >= 1 && *tab <= 3 ? *tab : t;
    setPage(lev, "c1", shown - 1);
    auto list = lev->getChildAs<pf::ui::List>("mapList");
    // The list is rebuilt only for the first use, another tab or a cleared initLst; otherwise its
    // rows and scroll position stay as they are.
    if (list && (!initLst || listTab != shown)) {
        starIndex = 0;
        // Adds up the sizes of the tabs before this one. If each had 1000 levels, tab 3 would
        // start at 2000 and its first row would be level 2001. The sum must be ready before
        // setNumItems, because bindLevelItem works from it.
        for (int k = 1; k < shown; ++k) starIndex += GMaxLev[static_cast<size_t>(k)];
        listTab = shown;
        list->setVirtual();
        list->setNumItems(static_cast<int>(GMaxLev[static_cast<size_t>(shown)]));
        initLst = true;
    }
    panelPage(1);
    const int64_t c = curLev();
    const size_t ti = static_cast<size_t>(t);
    // Aims five rows short of the current level's place, so that earlier levels remain in view. A
    // level 20 past the lower bound scrolls to position 15; one 5 or fewer past it gives less than
    // 1, and no scroll is made.
    if (GStartMaxLev2[ti] < c && c <= GStartMaxLev[ti] && c - GStartMaxLev2[ti] - 5 >= 1)
        scrollLevelList(static_cast<int>(c - GStartMaxLev2[ti] - 5));
}

void B_mapFuben3::scrollLevelList(int position) {
    auto lev = panel("mapLevPanle");
    auto list = lev ? lev->getChildAs<pf::ui::List>("mapList") : nullptr;
    // An empty list has no last row to limit the position to, so it is left alone.
    if (!list || list->numItems() == 0) return;
    list->scrollToView(std::min(position, list->numItems() - 1), true, true);
}

void B_mapFuben3::bindLevelItem(int index, const WidgetPtr& item) {
    const int64_t k = index + 1;
    // The row index counts from 0 within the tab and L is the level across all tabs. The button
    // shows k while the locks, the dialogs and the request use L.
    const int64_t L = starIndex + k;
    const int64_t M = maxLev(), C = curLev();
    auto btn = kid(item, "btnLev1");
    if (!btn) return;
    if (L > openMaxLev) {
        btn->setText("暂未开放");
        setPage(item, "c1", 0);
        setPage(item, "c2", 1);
        // A row above openMaxLev gets a handler that does nothing, so tapping it neither asks nor
        // sends.
        g_SetBtnOne(nullptr, "", Value(L), [](const WidgetPtr&, const Value&) {}, btn);
        return;
    }
    btn->setText("第" + std::to_string(k) + "层");
    // With highest level 12 and current level 10, row 10 gets page 2 of c1, row 13 page 1 as the
    // next challenge, and the others page 0. Rows from 13 on also show the locked page of c2.
    setPage(item, "c2", L > M ? 1 : 0);
    setPage(item, "c1", L == C ? 2 : (L == M + 1 ? 1 : 0));
    g_SetBtnOne(nullptr, "", Value(L), bound([this, L] {
                    // Both levels are read again at the tap, as they may have changed since the
                    // row was drawn. Tapping the current level matches no branch and does nothing.
                    const int64_t m = maxLev(), c = curLev();
                    if (L == m + 1) {
                        // The panel and effect layer are restored before the challenge starts,
                        // because goTiaozhan may refuse with a tip and leave the player on the
                        // field. The answer may come after the window is gone, hence whileAlive.
                        uiAskDialog("挑战限时BOSS,成功后可进入该层", whileAlive([this] {
                                        panelPage(0);
                                        showEffectLayer(true);
                                        goTiaozhan();
                                    }));
                    } else if (L <= m && L != c) {
                        uiAskDialog("是否进入该层战斗", [L] {
                            if (g_svSendMsgControl) g_svSendMsgControl->request_fangzhiInfo(Value(6), Value(L));
                        });
                    } else if (L > m + 1) {
                        uiTip("请先挑战前面层");
                    }
                }),
                btn);
}

// ---------------------------------------------------------------------------------------
// Idle reward and kill statistics

void B_mapFuben3::startIdleClock() {
    auto t = child("textTimeD");
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(child("barTImeD"));
    const double off = store() ? store()->getOffTime() : 0;
    if (t) t->setText("已挂机：" + getStrTimeByS(off));
    if (bar) {
        bar->setMax(store() ? store()->getMAxOffTime() : 0);
        bar->setValue(off);
    }
    if (!t) return;
    // The timer hangs on the text's own node and looks its widgets up by name on each run, so it
    // copes with one that is missing.
    t->displayObject()->schedule(whileAlive([this](double) {
                                     const double s = store() ? store()->getOffTime() : 0;
                                     if (auto text = child("textTimeD")) text->setText("已挂机：" + getStrTimeByS(s));
                                     // The text changes every second, but the bar only when the
                                     // whole seconds are a multiple of 100: 300.4 moves it, 301
                                     // doesn't.
                                     if (static_cast<int64_t>(std::floor(s)) % 100 == 0)
                                         if (auto b = std::dynamic_pointer_cast<pf::ui::ProgressBar>(child("barTImeD")))
                                             b->setValue(s);
                                 }),
                                 1, pf::kRepeatForever, kClockKey);
}

void B_mapFuben3::showGuajiPanle() {
    auto p = panel("guajiPanle");
    if (!p) return;
    showEffectLayer(false);
    // The panel counts from its own copy, taken once when it opens and raised by one each second.
    // The bar, the kill count and the drops are worked out from the opening value and don't follow
    // the clock.
    guajiSeconds_ = store() ? store()->getOffTime() : 0;
    setText(p, "textTime", "已挂机：" + getStrTimeByS(guajiSeconds_, 3));
    auto clock = kid(p, "textTime");
    // Both buttons run this, so the panel's timer doesn't go on counting behind the closed panel.
    auto stop = [clock] {
        if (clock) clock->displayObject()->unschedule(kPanelClockKey);
    };
    g_SetBtnOne(p, "btnGet", Value(1), bound([this, stop] {
                    panelPage(0);
                    showEffectLayer(true);
                    stop();
                    // The request goes out after the panel has closed and its clock has stopped;
                    // nothing here waits for the answer.
                    if (g_svSendMsgControl) g_svSendMsgControl->request_fangzhiInfo(Value(3));
                }));
    g_SetBtnOne(p, "btnCLose", Value(1), bound([this, stop] {
                    panelPage(0);
                    showEffectLayer(true);
                    stop();
                }));
    if (clock)
        clock->displayObject()->schedule(whileAlive([this, clock](double) {
                                             guajiSeconds_ += 1;
                                             clock->setText("已挂机：" + getStrTimeByS(guajiSeconds_));
                                         }),
                                         1, pf::kRepeatForever, kPanelClockKey);
    if (auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(kid(p, "barTime"))) {
        bar->setMax(store() ? store()->getMAxOffTime() : 0);
        bar->setValue(guajiSeconds_);
    }
    setText(p, "textType", std::string("当前模式：") + kGjTypeName[static_cast<size_t>(mapType())]);
    setText(p, "textKillNum", "已击杀怪物：" + std::to_string(store() ? store()->getMaxNumber(guajiSeconds_) : 0));
    setText(p, "textDPS", "DPS：" + num(dpsTotal()) + "怪/每分钟");
    const std::map<int, double> drops = store() ? store()->mathDropNum() : std::map<int, double>{};
    for (int i = 0; i <= 8; ++i) {
        // Drop kinds 0 to 8 each have a text, and a kind missing from the result is written as 0,
        // so no figure from an earlier opening remains.
        auto it = drops.find(i);
        setVar(p, "textDrop" + std::to_string(i), num(it == drops.end() ? 0 : it->second));
    }
    panelPage(3);
}

void B_mapFuben3::showDPSPanle() {
    if (rootLayout)
        if (auto c = rootLayout->getController("c2"); c && c->selectedIndex() == 2) {
            panelPage(0);
            showEffectLayer(true);
            return;
        }
    auto p = panel("dpsDecPanle");
    if (!p) return;
    if (g_batTbMsgGJ) g_batTbMsgGJ->getFbBatDPSMsgAll();
    showEffectLayer(false);
    panelPage(2);
    setText(p, "textTime", getStrTimeByS(g_batTbMsgGJ ? g_batTbMsgGJ->getCountTime() : 0));
    const double total = dpsTotal();
    const int count = store() ? store()->getTbDPSCount() : 0;
    setVar(p, "textDPS1", num(total));
    // The average per unit is rounded up to one decimal. A total of 10 over 3 units gives 33.3,
    // which rises to 34 and reads 3.4. A count of 0 gives 0 and avoids the division.
    setVar(p, "textDPS2", num(count > 0 ? std::ceil(total * 10 / count) / 10 : 0));
    g_SetBtnOne(p, "btnCz", Value(1), bound([this] {
                    if (g_batTbMsgGJ) g_batTbMsgGJ->cleanFbBatMsg();
                    // The panel is still on page 2 at this point, so this call takes the closing
                    // branch at the top. The player sees fresh figures only on opening it again.
                    showDPSPanle();
                    uiTip("已重置统计，请10秒后再来查看");
                }));
    g_SetBtnOne(p, "btnClose", Value(1), bound([this] {
                    panelPage(0);
                    showEffectLayer(true);
                }));
    auto list = comOf(kid(p, "petCountList"));
    for (int i = 1; i <= 10 && list; ++i) {
        auto item = list->getChild("item" + std::to_string(i));
        if (!item) continue;
        // Pet slots 1 to 10 have battle ids 11 to 20. A slot without a record hides its row, and a
        // pet without a rate yet shows 0.
        const gjRole* r = g_batTbMsgGJ ? g_batTbMsgGJ->getBatInfo(10 + i) : nullptr;
        item->setVisible(r != nullptr);
        if (!r) continue;
        const double rate = store() ? store()->getTbDPS(10 + i).value_or(0) : 0;
        setText(item, "textPetDps", num(rate) + "怪/每分钟");
        setText(item, "textPetName",
                std::to_string(i) + "." + getCfgMsg("pet_D", Value(r->cfgID())).get("name").asString());
    }
}

// ---------------------------------------------------------------------------------------
// Enemy field

void B_mapFuben3::setEnemyPanleAll() {
    // The map table repeats every 100 levels: level 250 uses row 50. A remainder of 0 stands for
    // the last row, so level 300 uses row 100 and not a row 0.
    int64_t key = mapLev % 100;
    if (key == 0) key = 100;
    const Value row = getCfgMsg("map_D", Value(key));
    const std::vector<int64_t> bosses = idList(row.get("enemyID1"));
    const std::vector<int64_t> waves = idList(row.get("enemyID2"));
    if (isBoss) {
        tbEnemy_ = bosses;
        for (int id = 101; id <= 103; ++id) {
            auto item = panel("BOSSItem" + std::to_string(id));
            if (!item) continue;
            // All the boss items get the model of the first boss id in the row, and the other ids
            // stay in tbEnemy_. An empty list keeps the old models.
            if (!tbEnemy_.empty()) putModel(item, tbEnemy_.front(), Value(id));
            // Clears what a previous challenge left behind: the explosion clip and the dead page.
            if (auto bao = kid(item, "baoAma")) bao->setVisible(false);
            setPage(item, "dead", 0);
        }
        return;
    }
    tbEnemy_ = waves;
    // A filled pool is kept, so items in use aren't doubled. Openings come here with an empty one,
    // because reloadWnd has just cleared it.
    if (!itemPool_.empty()) return;
    auto field = panel("enemyPanle");
    if (!field) return;
    for (int i = 0; i < 20; ++i) {
        auto made = pf::ui::UIRoot::createObject("b_batSence", "enemyitemYuan");
        auto item = comOf(made);
        if (!item) return;
        // Data 0 marks a free item. The lookups compare data with a unit id, and enemy ids start
        // at 100, so a free item can't be mistaken for a unit.
        item->setData(Value(0));
        item->setVisible(false);
        field->addChild(item);
        setEnemyPanleOne(item);
        itemPool_.push_back({item, 0, 0});
    }
}

void B_mapFuben3::setEnemyPanleOne(const ComponentPtr& item) {
    if (tbEnemy_.empty()) return;
    // The draw counts from 1 to the list size, hence n - 1 as the index. The model is chosen when
    // an item is made, so a pool item keeps its look when it is used again.
    const int64_t n = pf::random(1, static_cast<int64_t>(tbEnemy_.size()), "setEnemyPanleOne");
    putModel(item, tbEnemy_[static_cast<size_t>(n - 1)], Value("movieClip"));
}

// Takes the first free item and keeps its three marks in step: status 1, the entry's id and the
// item's data. The item joins moveEnemyItem_ too, so the next march tick already moves it.
B_mapFuben3::ComponentPtr B_mapFuben3::getEnemyPanlePoolOne(int id) {
    for (auto& e : itemPool_)
        if (e.status == 0) {
            e.status = 1;
            e.id = id;
            // Counts the appearances of this item, so a late explosion can tell whether the item
            // has been given to a new group since.
            ++e.shown;
            e.item->setVisible(true);
            e.item->setData(Value(id));
            moveEnemyItem_[id] = e.item;
            return e.item;
        }
    auto field = panel("enemyPanle");
    auto item = comOf(field ? pf::ui::UIRoot::createObject("b_batSence", "enemyitemYuan") : nullptr);
    if (!item) return nullptr;
    item->setData(Value(id));
    field->addChild(item);
    setEnemyPanleOne(item);
    moveEnemyItem_[id] = item;
    // With all items taken the pool grows by one instead of refusing, and the new entry starts as
    // taken, on its first appearance.
    itemPool_.push_back({item, 1, id, 1});
    return item;
}

void B_mapFuben3::returnEnemyPanlePoolOne(int id) {
    // The entry is found through the item's data, so this must come before the data is reset to 0.
    // An unknown id changes nothing.
    PoolEntry* e = getEnemyPanlePoolByID(id);
    if (!e) return;
    e->item->setVisible(false);
    moveEnemyItem_.erase(id);
    e->item->setData(Value(0));
    e->status = 0;
    e->id = 0;
}

void B_mapFuben3::returnPoolItemIfShown(const ComponentPtr& item, uint64_t shown) {
    for (auto& e : itemPool_) {
        if (e.item != item) continue;
        // An item is freed only if it still shows the same appearance. If the explosion began at
        // count 3 and randomEnemyPos has since raised it to 4, the new group keeps the item.
        if (e.status != 1 || e.shown != shown) return;
        e.item->setVisible(false);
        // The march entry goes only if it still points to this item, as the id may have been given
        // another one meanwhile.
        if (auto m = moveEnemyItem_.find(e.id); m != moveEnemyItem_.end() && m->second.lock() == item)
            moveEnemyItem_.erase(m);
        e.item->setData(Value(0));
        e.status = 0;
        e.id = 0;
        return;
    }
}

// The pointer is for immediate use, since reloadWnd clears the pool it points into. The explosion
// code therefore keeps the item and its count, not the entry.
B_mapFuben3::PoolEntry* B_mapFuben3::getEnemyPanlePoolByID(int id) {
    for (auto& e : itemPool_)
        if (e.item->data().isNumber() && e.item->data().asNumber() == id) return &e;
    return nullptr;
}

// The id ranges decide where to look: 3 is heroItem3, 12 is petItem2, and ids above 20 are
// enemies. In a boss round 101 is BOSSItem101; otherwise the pool is searched by item data, and
// null means the enemy has no item at the moment.
B_mapFuben3::ComponentPtr B_mapFuben3::getItem(int id) const {
    if (id < 10) return panel("heroItem" + std::to_string(id));
    if (id <= 20) return panel("petItem" + std::to_string(id - 10));
    if (isBoss) return panel("BOSSItem" + std::to_string(id));
    for (const auto& e : itemPool_)
        if (e.item->data().isNumber() && e.item->data().asNumber() == id) return e.item;
    return nullptr;
}

void B_mapFuben3::randomEnemyPos(int id, std::function<void()> onShown) {
    // Callers may pass a bare position or a full id: 7 becomes 107, while 107 stays as it is.
    if (id < 100) id += 100;
    double x = static_cast<double>(pf::random(42, 616, "randomEnemyPos"));
    double y = static_cast<double>(pf::random(226, 420, "randomEnemyPos"));
    ComponentPtr item;
    if (isBoss) {
        item = panel("BOSSItem" + std::to_string(id));
        // Bosses have fixed places: 101 stands on the left at 143, and an id ending in another
        // digit stands at 475.
        x = id % 10 == 1 ? 143 : 475;
        y = 245;
    } else if (PoolEntry* e = getEnemyPanlePoolByID(id); e && e->status == 1) {
        // A place whose item is still taken (its enemy stands, or its explosion plays)
        // keeps the item: it is placed anew for this appearance.
        item = e->item;
        ++e->shown;
        moveEnemyItem_[id] = item;
    } else {
        item = getEnemyPanlePoolOne(id);
    }
    if (!item) return;
    item->setPosition(x, y);
    std::weak_ptr<Component> weak = item;
    auto done = whileAlive([this, id, weak, onShown] {
        if (onShown) onShown();
        // This is where a boss item joins the march, so it stands still until its show transition
        // has ended. Pool items were entered earlier and are only confirmed here.
        if (auto it = weak.lock()) moveEnemyItem_[id] = it;
    });
    if (auto tr = item->getTransition("show"))
        tr->play(done);
    else
        done();
}

void B_mapFuben3::showEnemyPanle(int id, std::function<void()> onEnd) {
    auto item = panel("BOSSItem" + std::to_string(id < 100 ? 100 + id : id));
    if (!item || !g_gArmature) {
        // Without an item or the armature service the end is reported at once, so a caller that
        // waits for it isn't held up.
        if (onEnd) onEnd();
        return;
    }
    ArmatureArgs args;
    args.pos = {50, 80};
    args.complete = [onEnd](pf::Armature*, pf::MovementEventType t, const std::string&) {
        // Other movement events reach this callback too, and only the completed one may continue
        // the caller.
        if (t == pf::MovementEventType::Complete && onEnd) onEnd();
    };
    g_gArmature->showArmature("texiao1", item, args);
}

void B_mapFuben3::showHitAnima(int id) {
    auto item = getItem(id);
    if (!item || !g_gArmature) return;
    ArmatureArgs args;
    args.pos = isBoss ? pf::Vec2{100, 111} : pf::Vec2{50, 80};
    if (auto arm = g_gArmature->showArmature("skillfanshe", item, args)) arm->setScale(0.7);
}

void B_mapFuben3::setTextNextTime(double seconds) {
    if (auto t = child("textNextTime"))
        t->setText("下一波倒计时：" + std::to_string(static_cast<int64_t>(seconds)) + "秒");
}

// Absent values leave their part of the display alone, so a caller can change only the hit points
// or only the count. A count of 0 starts the death sequence, and the bar is still updated
// afterwards.
void B_mapFuben3::setEnemyPanleNumber(int id, std::optional<int> count, std::optional<double> hp,
                                      std::optional<double> maxHp) {
    auto item = getItem(id);
    if (!item) return;
    if (count) {
        setText(item, "textNums", "x" + std::to_string(*count));
        if (*count > 0) setPage(item, "dead", 0);
    }
    if (count && *count == 0) {
        setPage(item, "dead", 1);
        // The group leaves the march right away, so it explodes where it stands and can't reach
        // the bottom meanwhile.
        moveEnemyItem_.erase(id);
        if (isBoss)
            if (auto model = kid(item, "parentPanle")) model->setVisible(false);
        auto bao = std::dynamic_pointer_cast<pf::ui::MovieClip>(kid(item, "baoAma"));
        std::weak_ptr<Widget> weakBao = bao;
        // The pool item that exploded, with the appearance it showed: the explosion's end
        // frees it only if no group has been placed on it since (a refill within the
        // explosion, or a wave after a reopening).
        ComponentPtr pooled;
        uint64_t shown = 0;
        if (!isBoss)
            if (PoolEntry* e = getEnemyPanlePoolByID(id)) {
                pooled = e->item;
                shown = e->shown;
            }
        std::weak_ptr<Component> weakPooled = pooled;
        // Runs when the explosion clip ends, which may be after a reopening or after the window
        // has gone. It therefore holds the clip and the item weakly and goes through whileAlive.
        // Without a clip it is called directly, so the item is still freed and a win still
        // reported.
        auto ended = whileAlive([this, weakBao, weakPooled, shown] {
            if (auto b = weakBao.lock()) b->setVisible(false);
            if (auto p = weakPooled.lock()) returnPoolItemIfShown(p, shown);
            batContorlGJ* ctl = g_batContorlGJ.get();
            // One report per challenge: the first boss group wiped out wins it.
            if (ctl && ctl->isBoss && ctl->sendMsg == 0) {
                uiTip("挑战成功，进入下一层", 1);
                ctl->sendMsg += 1;
                if (g_svSendMsgControl) g_svSendMsgControl->request_fangzhiInfo(Value(5), Value(maxLev() + 1));
            }
        });
        if (bao) {
            bao->setVisible(true);
            bao->setPlaySettings(0, -1, 1, -1, ended);
            bao->setPlaying(true);
        } else {
            ended();
        }
    }
    auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(kid(item, "hpBar"));
    // The maximum is set before the value, so a new value isn't measured against the old maximum.
    if (bar && maxHp) bar->setMax(*maxHp);
    if (bar && hp) bar->setValue(*hp);
}

void B_mapFuben3::startMarch() {
    auto t = child("textFBName");
    if (!t) return;
    t->displayObject()->schedule(whileAlive([this](double) { moveStep(); }), batContorlGJ::kTick, pf::kRepeatForever,
                                 kMarchKey);
}

// An item falls straight down until y 566, then drifts outwards until it passes a side limit. From
// (200, 300) it reaches 567 after 89 steps and x 53 after 49 more, then goes straight down to 960.
void B_mapFuben3::moveStep() {
    if (g_batContorlGJ && g_batContorlGJ->endStatus == 1) return;
    const double right = isBoss ? kBossRightX : kRightX;
    // Works on a copy, because toEndEnemy erases from the map and may even rebuild the field
    // through openWnd.
    std::vector<std::pair<int, std::weak_ptr<Component>>> items(moveEnemyItem_.begin(), moveEnemyItem_.end());
    for (const auto& [id, weak] : items) {
        auto item = weak.lock();
        if (!item) continue;
        const double x = item->x(), y = item->y();
        double dx = x < kMidX ? -kStep : kStep;
        if (x < kLeftX || x > right || y < kTurnY) dx = 0;
        if (y >= kBottomY) {
            toEndEnemy(id);
            // The rest of the copy may be out of date after an arrival, so the tick ends here. The
            // items not yet reached miss one step and go on with the next tick.
            return;
        }
        item->setPosition(x + dx, y + kStep);
    }
}

void B_mapFuben3::toEndEnemy(int id) {
    auto found = moveEnemyItem_.find(id);
    ComponentPtr item = found != moveEnemyItem_.end() ? found->second.lock() : nullptr;
    if (!item) item = getItem(id);
    if (!item) return;
    // The side is read before the item is moved away or freed, since it chooses which edge effect
    // plays.
    const bool left = item->x() < kMidX;
    moveEnemyItem_.erase(id);
    page(left ? "c5" : "c6", 1);
    if (auto clip = std::dynamic_pointer_cast<pf::ui::MovieClip>(child(left ? "animaT1" : "animaT2"))) {
        clip->setPlaySettings(0, -1, 1, -1, whileAlive([this, left] { page(left ? "c5" : "c6", 0); }));
        clip->setPlaying(true);
    }
    if (g_batTbMsgGJ)
        if (gjRole* r = g_batTbMsgGJ->getBatInfo(id)) {
            r->status = ROLESTATUSS::death;
            r->count = 0;
            g_batTbMsgGJ->delBatInfo(id);
        }
    if (!isBoss) {
        // An ordinary enemy that gets through only frees its item for the next wave. The code
        // below, which ends the round as lost, is for bosses.
        returnEnemyPanlePoolOne(id);
        return;
    }
    uiTip("挑战失败", 2);
    item->setPosition(-100, -500);
    // openWnd runs inside this call, so the flag stops another boss arrival from starting a second
    // reopening within it. The empty arguments bring back the ordinary idle battle.
    if (!send_) {
        send_ = true;
        openWnd({});
        send_ = false;
    }
}

namespace {
void registerIdleScreen() { registerFeature("idleScreen").screen<B_mapFuben3>("app.views.B_mapFuben3"); }
}  // namespace

// Loading the module registers the window as the screen of the idleScreen feature, under the same
// module name.
PF_REGISTER_MODULE("app.views.B_mapFuben3", [] { registerIdleScreen(); });
