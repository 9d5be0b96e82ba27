#include "app/views/B_wujinBatSenceBridge.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/gAction.h"
#include "app/common/gArmature.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batLYSkillSeam.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/views/B_wujinBatSence.h"
#include "app/views/fubenViewUtil.h"
#include "platform/engine/Action.h"
#include "platform/engine/Random.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

namespace {

using pf::ui::Widget;
using WidgetPtr = std::shared_ptr<Widget>;

std::string text(const Value& v) {
    return v.isString() ? v.asString() : v.isNumber() ? numberToText(v.asNumber()) : std::string();
}
using fubenView::real;

}  // namespace

batWndContorlLY::batWndContorlLY() : DrawnOffsets("batWndContorlLY.PosRation", "batWndContorlLY.coimJumRan") {}

batTbMsg* batWndContorlLY::store() const { return g_batTbMsgLY.get(); }
std::optional<int> batWndContorlLY::turn() const { return g_batContorlLY ? g_batContorlLY->batTrun : std::nullopt; }

void batWndContorlLY::fell(int unit) {
    if (unit > 1000) {
        dropCoin(unit, 3);
        playEffect(19);
    }
}

void batWndContorlLY::nextFrame(std::function<void()> fn) {
    // On the window's own node: a fight abandoned by closing the window goes no further.
    if (auto s = screen()) s->later(std::move(fn));
}

void batWndContorlLY::setRoleAnima(int unit, int kind, pf::Callback<void()> hit, pf::Callback<void()> end,
                                   bool allDodged, int target) {
    const bool action = kind == animaTypeText::Attack || kind == animaTypeText::skill;
    if (!onTop()) {
        // Nothing shown: an action still lands and closes, once, on the next frame.
        if (action)
            nextFrame([hit = std::move(hit), end = std::move(end)] {
                if (hit) hit();
                if (end) end();
            });
        return;
    }
    playAnima(*screen(), unit, kind, std::move(hit), std::move(end), allDodged, target);
}

void batWndContorlLY::setWndStatusbufList(int unit) {
    if (!onTop()) return;
    const batRoleInfo* r = record(unit);
    auto panel = r ? screen()->getItem(unit) : nullptr;
    auto list = panel ? panel->getChildAs<pf::ui::List>("listView_statusBuff") : nullptr;
    if (!list) return;
    std::set<int64_t> shown;
    for (const auto& item : list->children())
        if (item->visible()) shown.insert(item->data().asInt(0));
    // Attribute keys in ascending order, each with whether it has active entries and their sum.
    std::map<int, std::pair<bool, double>> keys;
    for (const auto& e : r->statusMsg) {
        auto& k = keys[e.key];
        if (e.count != 0) {
            k.first = true;
            k.second += e.value;
        }
    }
    int slot = 0;
    for (const auto& [key, live] : keys) {
        if (!live.first) continue;
        ++slot;
        const int a = key % 1000;
        if (shown.count(a)) continue;
        WidgetPtr item = slot <= list->numChildren() ? list->getChildAt(slot - 1) : list->addItemFromPool();
        if (!item) continue;
        item->setVisible(true);
        item->setData(Value(a));
        item->setText(text(getCfgMsg(Value("att_D"), Value(a)).get(Value("decDD"))));
        if (auto c = item->asCom() ? item->asCom()->getController("c1") : nullptr)
            c->setSelectedIndex(live.second < 0 ? 1 : 0);
    }
    for (int i = slot; i < list->numChildren(); ++i) list->getChildAt(i)->setVisible(false);
}

void batWndContorlLY::setWndbufList(int unit) {
    if (!onTop() || !g_batTbMsgLY) return;
    auto s = screen();
    const batRoleInfo* r = record(unit);
    auto panel = r ? s->getItem(unit) : nullptr;
    auto list = panel ? panel->getChildAs<pf::ui::List>("listView_buff") : nullptr;
    if (!list) return;
    std::set<int64_t> shown;
    for (const auto& item : list->children())
        if (item->visible()) shown.insert(item->data().asInt(0));
    std::vector<const batBufEntry*> bufs;
    for (const auto& b : r->bufMsg) bufs.push_back(&b);
    std::sort(bufs.begin(), bufs.end(), [](auto* a, auto* b) { return a->id < b->id; });
    int slot = 0;
    for (const batBufEntry* b : bufs) {
        ++slot;
        if (b->count == 0 || shown.count(b->id)) continue;
        WidgetPtr item = slot <= list->numChildren() ? list->getChildAt(slot - 1) : list->addItemFromPool();
        if (!item) continue;
        const Value row = getCfgMsg(Value("roleSkill_D"), Value(b->id));
        item->setVisible(true);
        item->setData(Value(b->id));
        item->setText(text(row.get(Value("nameJian"))));
        const std::string icon = text(row.get(Value("icon")));
        if (batScreen::safeName(icon)) item->setIcon("ui://b_batSenceOld/" + icon);
        shown.insert(b->id);
    }
    showBufLooks(*s, unit, shown);
    if (slot < list->numChildren())
        for (const auto& item : list->children()) {
            auto b = g_batTbMsgLY->getInfoBuf(unit, static_cast<int>(item->data().asInt(0)));
            if (!b || b->first == 0) {
                item->setVisible(false);
                item->setData(Value(0));
            }
        }
}

void batWndContorlLY::createHurtPiaozi(int unit, const Value& t, int kind, bool critical) {
    // The trial shows no mana float (kind 4).
    if (!onTop() || kind == 4) return;
    const auto style = batScreen::floatStyle(kind, critical);
    auto item = style ? batScreen::takeFloat(*style, t) : nullptr;
    if (!item) return;
    item->setVisible(true);
    if (unit)
        if (auto panel = screen()->getItem(unit)) {
            const auto [dx, dy] = nextFloat();
            const double extra = unit > 10 ? 0 : 50;
            const auto local = batScreen::atPanel(item, panel);
            item->node()->setPosition(pf::Vec2{local.x + extra + dx, local.y - dy});
        }
    batScreen::playFloat(item, style->pool, style->transition);
}

void batWndContorlLY::createStausPiaozi(int unit, const std::string& t) {
    if (!onTop() || !g_itemPoolContorl) return;
    auto item = g_itemPoolContorl->getItemPool("stausText");
    if (!item) return;
    item->setVisible(true);
    item->setText(t);
    if (unit)
        if (auto panel = screen()->getItem(unit)) {
            const auto local = batScreen::atPanel(item, panel);
            item->node()->setPosition(pf::Vec2{local.x - 10, local.y + 10});
        }
    batScreen::playFloat(item, "stausText", "t3");
}

void batWndContorlLY::dropCoin(int unit, int count) {
    if (onTop()) dropCoins(screen()->getItem(unit), pf::Vec2{0, 0}, count, false);
}

void batWndContorlLY::showSkillEffctItemPool(int caster, int64_t skillId, int target) {
    if (!onTop()) return;
    if (const int effect = batScreen::skillEffect(skillId)) showSkillEffctItemObj(caster, target, effect);
}

pf::NodePtr batWndContorlLY::showSkillEffctItemObj(int caster, int target, int effectId) {
    auto s = screen();
    if (!onTop() || !s || !g_itemPoolContorl || effectId <= 0) return nullptr;
    const Value row = getCfgMsg(Value("animaEffct_D"), Value(effectId));
    if (!row.isTable()) return nullptr;
    const std::string name = text(row.get(Value("name")));
    if (!batScreen::safeName(name)) return nullptr;
    const double px = real(row.get(Value("posx"))), py = real(row.get(Value("posy")));
    const int64_t startType = row.get(Value("startType")).asInt(0);
    const int64_t ntype = static_cast<int64_t>(real(row.get(Value("ntype")), -1));
    auto layer = s->effectLayer();
    if (!layer) return nullptr;
    if (ntype == 0) {
        auto clip = g_itemPoolContorl->getEffAnima(name, [&]() -> WidgetPtr {
            return pf::ui::UIRoot::createObject("z_skillEffct", name);
        });
        if (!clip) return nullptr;
        // A pooled clip made by an earlier window moves to this one.
        if (clip->parent() != layer.get()) layer->addChild(clip);
        clip->setVisible(true);
        auto at = [&](int id) -> std::optional<pf::Vec2> {
            auto p = s->getItem(id);
            if (!p) return std::nullopt;
            return pf::Vec2{p->x(), p->y()};
        };
        std::optional<pf::Vec2> pos;
        if (startType == 0)
            pos = at(target);
        else if (startType == 1)
            pos = at(caster);
        else if (startType == 3) {
            const bool turned = trialConfusedCast();
            const bool heroSide = caster <= 100;
            pos = pf::Vec2{heroSide != turned ? 400.0 : 100.0, 144.0};
        }
        if (pos) clip->setPosition(pos->x + px, pos->y + py);
        const double scale = real(row.get(Value("scale")), 1);
        if (scale != 0 && scale != 1) clip->setScale(scale);
        std::weak_ptr<Widget> weak = clip;
        auto back = [name, weak] {
            if (auto w = weak.lock(); w && g_itemPoolContorl) g_itemPoolContorl->returnEffAnima(name, w);
        };
        if (auto mc = std::dynamic_pointer_cast<pf::ui::MovieClip>(clip->asCom() ? clip->asCom()->getChild("mc") : nullptr))
            mc->setPlaySettings(0, -1, 1, -1, back);
        else
            clip->node()->runAction(pf::sequence({pf::delayTime(0.5), pf::callFunc(back)}));
        if (auto m = row.get(Value("musicEff")).asInt(0); m > 0) playEffect(static_cast<int>(m));
        return clip->node();
    }
    if (ntype != 1 || !g_gArmature) return nullptr;
    auto casterPanel = s->getItem(caster);
    WidgetPtr parent = layer;
    pf::Vec2 pos{0, 0};
    if (startType == 1) {
        if (!casterPanel || !casterPanel->visible()) return nullptr;
        parent = casterPanel;
        pos = pf::Vec2{88, 117};
    } else if (casterPanel) {
        pos = pf::Vec2{casterPanel->x() + px, 730 - casterPanel->y() - py};
    }
    double scale = real(row.get(Value("scale")), 1);
    if (scale <= 0) scale = 1;
    const bool stays = row.get(Value("OnlyOne")).asInt(0) == 1;
    auto node = g_itemPoolContorl->getEffAnimaNode(name, [&]() -> pf::NodePtr {
        ArmatureArgs args;
        args.index = 0;
        args.pos = pos;
        args.bStain = ArmatureStain::One;
        args.complete = [name, stays](pf::Armature* a, pf::MovementEventType, const std::string&) {
            if (stays || !a || !g_itemPoolContorl) return;
            if (auto self = a->shared_from_this()) g_itemPoolContorl->returnEffAnimaNode(name, self);
        };
        return g_gArmature->showArmature(name, parent, args);
    });
    auto arm = std::dynamic_pointer_cast<pf::Armature>(node);
    if (!arm) return nullptr;
    // A reused armature moves under the parent and takes the scale of this request.
    if (arm->getParent() != parent->node().get()) {
        auto keep = arm;
        arm->removeFromParent();
        parent->node()->addChild(keep);
    }
    arm->setScale(scale);
    arm->setVisible(true);
    arm->getAnimation()->playWithIndex(0, -1, 0);
    arm->setPosition(pos);
    arm->setRotation(real(row.get(Value("rate"))));
    return arm;
}

void batWndContorlLY::showEffctItemPool(int caster, int target, int effectId, std::function<void()> hit,
                                        std::function<void()> end) {
    auto s = screen();
    const Value row = getCfgMsg(Value("animaEffct_D"), Value(effectId));
    const std::string name = text(row.get(Value("name")));
    auto from = s ? s->getItem(caster) : nullptr;
    auto to = s ? s->getItem(target) : nullptr;
    WidgetPtr item = onTop() && g_itemPoolContorl && batScreen::safeName(name) && g_itemPoolContorl->pool(name)
                         ? g_itemPoolContorl->getItemPool(name)
                         : nullptr;
    if (!item || !from || !to) {
        // Nothing to fly: the pet's hit and its end still come, on the next frame.
        nextFrame([hit = std::move(hit), end = std::move(end)] {
            if (hit) hit();
            if (end) end();
        });
        return;
    }
    item->setVisible(true);
    const auto a = from->node()->convertToWorldSpace(pf::Vec2{0, 0});
    const auto b = to->node()->convertToWorldSpace(pf::Vec2{0, 0});
    auto parent = item->node()->getParent();
    item->node()->setPosition(parent ? parent->convertToNodeSpace(a) : a);
    if (text(row.get(Value("ntype"))) == "2")
        if (const std::string t0 = text(row.get(Value("isT0"))); !t0.empty())
            if (auto tr = item->asCom() ? item->asCom()->getTransition(t0) : nullptr) tr->play();
    const double sc = real(row.get(Value("scale")), 0);
    item->setScale(sc == 0 ? 1 : sc);
    if (!row.get(Value("isRate")).isNil())
        item->node()->setRotation(-std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI);
    const pf::Vec2 home = item->node()->getPosition();
    std::weak_ptr<Widget> weak = item;
    item->node()->runAction(pf::sequence({pf::moveBy(0.2, pf::Vec2{b.x - a.x, b.y - a.y}),
                                          pf::callFunc([hit, end, weak, home, name] {
                                              if (hit) hit();
                                              if (end) end();
                                              if (auto w = weak.lock()) {
                                                  w->node()->setPosition(home);
                                                  if (g_itemPoolContorl) g_itemPoolContorl->returnItemPool(name, w);
                                              }
                                          })}));
}

void batWndContorlLY::showEndWnd(int outcome) {
    if (!onTop()) return;
    auto node = screen()->endNode();
    if (!node) return;
    // A later call replaces a delay still running: the end panel shows once.
    node->stopActionByTag(4601);
    auto seq = pf::sequence({pf::delayTime(1), pf::callFunc([this, outcome] { setEndWnd(outcome); })});
    seq->setTag(4601);
    node->runAction(seq);
}

void batWndContorlLY::setEndWnd(int outcome) {
    if (!onTop()) return;
    if (outcome == 1) {
        ++endShown;
        screen()->showEnd(0);
        playEffect(55);
    } else if (outcome == 2) {
        ++endShown;
        playEffect(25);
        screen()->showEnd(1);
    }
}

void batWndContorlLY::initItemPool() {
    if (!g_itemPoolContorl) return;
    static const std::pair<const char*, const char*> kPools[] = {
        {"hurt", "Component_show_value_hurt"},       {"baoji", "Component_show_value_hurtBao"},
        {"zhiliao", "Component_show_value_zhiliao"}, {"TextShow", "Component_show_value_04"},
        {"attackRe", "Component_show_attack"},       {"stausText", "Component_show_tips"}};
    g_itemPoolContorl->initItemPool("DropCoinPool", 20, "b_batSenceOld", "ComponentDropCoin", true);
    for (const auto& [pool, comp] : kPools) g_itemPoolContorl->initItemPool(pool, 5, "b_batSenceOld", comp, true);
}

void batWndContorlLY::initItemPetSkillPool(int effectId) { batScreen::initPetSkillPool(effectId); }

void batWndContorlLY::changeTextRank(int page) {
    if (auto s = screen()) s->changeTextRank(page);
}
void batWndContorlLY::getItemAnimaAttack(int unit, std::function<void()> strike) {
    if (!onTop()) return;
    auto s = screen();
    const batRoleInfo* r = record(unit);
    int target = 0;
    if (r && batIsPet(unit) && g_batContorlLY && !g_batContorlLY->beAttackMsg.empty())
        target = g_batContorlLY->beAttackMsg.front();
    s->getItemAnimaAttack(unit, std::move(strike), {}, target, false, true);
}

namespace {
using Installed = batScreen::InstalledBridge<batWndContorlLY, batLYWndBridge, batLYWnd, setBatLYWndBridge>;
}  // namespace

batWndContorlLY& trialScreenBridge() { return Installed::get(); }

void installTrialScreenBridge() { Installed::install(); }

void useTrialScreenBridge() { Installed::use(); }

void trialScreenGone() {
    if (g_batContorlLY) g_batContorlLY->stopENd();
}

void resetTrialScreenBridge() { Installed::reset(); }
