#include "app/views/B_batSenceBridge.h"

#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/gAction.h"
#include "app/common/gArmature.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batSkillEngine.h"
#include "app/control/bat/batTbMsg.h"
#include "app/views/B_batSence.h"
#include "platform/engine/Action.h"
#include "platform/engine/Random.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

namespace {

using pf::ui::Widget;
using WidgetPtr = std::shared_ptr<Widget>;

std::string text(const Value& v) { return v.isString() ? v.asString() : v.isNumber() ? numberToText(v.asNumber()) : std::string(); }
double real(const Value& v, double def = 0) {
    if (v.isNumber()) return v.asNumber(def);
    if (v.isString()) return textToNumber(v.asString()).value_or(def);
    return def;
}
std::string cfgName(const char* table, int64_t id) { return text(getCfgMsg(Value(table), Value(id)).get(Value("name"))); }

// Whether the replay's last enemy-targeted skill was turned on its own side by confusion
// (the replay skill engine's staut1003).
bool batConfusedCast() {
    if (!g_batRoleSkillContorl) return false;
    const auto* engine = dynamic_cast<const batSkillEngine*>(&g_batRoleSkillContorl->hooks());
    return engine && engine->staut1003;
}

struct FloatStyle {
    const char* pool;
    const char* transition;
};

}  // namespace

batWndContorl::batWndContorl() {
    for (auto& [dx, dy] : PosRation) {
        dx = static_cast<int>(pf::random(-60, 60, "batWndContorl.PosRation"));
        dy = static_cast<int>(pf::random(-20, 20, "batWndContorl.PosRation"));
    }
    for (auto& [dx, h] : coimJumRan) {
        dx = static_cast<int>(pf::random(-50, 50, "batWndContorl.coimJumRan"));
        h = static_cast<int>(pf::random(30, 80, "batWndContorl.coimJumRan"));
    }
}

std::shared_ptr<B_batSence> batWndContorl::screen() const {
    return g_WndMgr ? std::dynamic_pointer_cast<B_batSence>(g_WndMgr->getWnd(B_batSence::kWndId)) : nullptr;
}
bool batWndContorl::onTop() const {
    if (!g_WndMgr) return false;
    auto top = g_WndMgr->getTopWndID();
    return top && *top == B_batSence::kWndId && screen();
}
bool batWndContorl::screenExists() const { return screen() != nullptr; }

void batWndContorl::whenOnTop(std::function<void()> fn) {
    if (!screen()) return;
    if (onTop() && covered_.empty()) {
        fn();
        return;
    }
    covered_.push_back(std::move(fn));
}

void batWndContorl::resumeCovered() {
    while (!covered_.empty() && onTop()) {
        auto fn = std::move(covered_.front());
        covered_.pop_front();
        fn();
    }
    if (!screen()) covered_.clear();
}

void batWndContorl::screenGone() {
    covered_.clear();
    if (g_batContorl) g_batContorl->stopReplay();
}

std::string batWndContorl::getName(int unit) const {
    const batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(unit) : nullptr;
    if (!r) return {};
    if (unit < 10) return cfgName("role_D", r->cfgID);
    if (unit < 100) return cfgName("pet_D", r->cfgID);
    return cfgName("enemy_D", r->cfgID);
}

void batWndContorl::addTbTextMSg(int kind, int unit, const Value& detail, const Value& target,
                                 int outcome, const std::string& extra) {
    const std::string name = unit ? getName(unit) : std::string();
    const Value hurt = detail.get(Value("hurt"));
    const int64_t skill = detail.get(Value("skill")).asInt(0);
    std::string line;
    switch (kind) {
        case textBatstrType::dead: break;
        case textBatstrType::attck: line = name + "开始攻击"; break;
        case textBatstrType::fuhuo: line = name + "复活"; break;
        case textBatstrType::skill:
            line = name + "释放技能[" + cfgName(skill > 100 ? "roleSkill_D" : "enemySkill_D", skill) + "]";
            break;
        case textBatstrType::zhiliao:
            line = name + "获得" + text(hurt) + text(detail.get(Value("str"))) + "治疗";
            if (detail.get(Value("status")).asInt(0) == 1) line += "(暴击);";
            break;
        case textBatstrType::xixue: line = name + "吸血" + text(hurt) + "点"; break;
        case textBatstrType::fanji: line = name + "反击"; break;
        case textBatstrType::fantan: line = name + "反弹" + text(hurt) + "伤害"; break;
        case textBatstrType::yun: line = name + "晕眩中"; break;
        case textBatstrType::isEnd:
            line = outcome == 1 ? "战斗结束--胜利" : outcome == 2 ? "战斗结束--失败" : outcome == 0 ? "战斗结束--平局" : "";
            break;
        case textBatstrType::buf:
            if (skill == -1) line = name + "抵抗";
            else if (skill == -2) line = name + "免疫";
            else line = name + "[" + cfgName("roleSkill_D", skill) + "]";
            break;
        case textBatstrType::attckNumber: {
            const int tid = static_cast<int>(target.get(Value("id")).asInt(0));
            const std::string tn = getName(tid);
            const int64_t st = target.get(Value("status")).asInt(0);
            const std::string th = text(target.get(Value("hurt")));
            if (st == batStatusTypes::DS) line = tn + "躲闪了攻击;";
            else if (st == batStatusTypes::HX) line = "造成" + tn + th + "点伤害(暴击);";
            else line = "造成" + tn + th + "点伤害;";
            break;
        }
        case textBatstrType::statusBuf: {
            const Value row = getCfgMsg(Value("att_D"), Value(skill));
            line = text(row.get(Value("dec"))) + text(detail.get(Value("value"))) + text(row.get(Value("AttDec")));
            break;
        }
        case textBatstrType::actionEnd: line = name + "行动结束"; break;
        case textBatstrType::reHurt: line = name + "反弹伤害"; break;
        default: line = name + extra; break;
    }
    if (g_batTbMsg) g_batTbMsg->addTbTextMSg(line);
}

void batWndContorl::reloadBatMSgWnd() {
    if (onTop()) screen()->setmsgList();
}

void batWndContorl::cleanTbTextMSg() {
    batWndBridge::cleanTbTextMSg();
    if (onTop()) screen()->setmsgListClean();
}

void batWndContorl::reloadBatCountListWnd() {
    if (!onTop()) return;
    screen()->setHeroHeadItemOneMaxDps();
    screen()->setHeroHeadItemOneMaxChuohen();
}

void batWndContorl::getItemStatusUp(int unit, int direction, const std::string& t) {
    if (onTop()) screen()->getItemStatusUp(unit, direction, t);
}

void batWndContorl::setRoleAnima(int unit, int kind, std::function<void()> hit,
                                 std::function<void()> end, bool allDodged, int firstTarget) {
    whenOnTop([this, unit, kind, hit = std::move(hit), end = std::move(end), allDodged, firstTarget]() mutable {
        auto s = screen();
        if (!s) return;
        switch (kind) {
            case animaTypeText::Attack:
                s->getItemAnimaAttackMove1(unit, std::move(hit), std::move(end), firstTarget, 1, allDodged);
                break;
            case animaTypeText::skill:
                s->getItemAnimaAttackMove1(unit, std::move(hit), std::move(end), firstTarget, 2, allDodged);
                break;
            case animaTypeText::idle: s->getItemAnimaIdle(unit); break;
            case animaTypeText::dead:
                s->getItemAnimaDead(unit);
                if (unit == 1000) {
                    dropCoin(unit, 6);
                } else if (unit > 1000) {
                    dropCoin(unit, 3);
                    playEffect(19);
                }
                break;
            case animaTypeText::fuhuo: s->getItemAnimaFuhuo(unit); break;
            case animaTypeText::yunxuan: s->getItemAnimaYun(unit, false); break;
            case animaTypeText::hurt: s->getItemAnimaHurt(unit); break;
            case animaTypeText::Bing: s->getItemAnimaBing(unit, false); break;
            case animaTypeText::duoshan: s->getItemAnimaAttackDuoshan(unit); break;
            default: break;
        }
    });
}

void batWndContorl::setHaveAttck(int unit, int) {
    if (!onTop()) return;
    const batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(unit) : nullptr;
    auto panel = screen()->getItem(unit);
    if (!r || !panel) return;
    const bool acted = g_batContorl && g_batContorl->batTrun && r->trunCout == *g_batContorl->batTrun;
    if (auto c = panel->getController("c3")) c->setSelectedIndex(acted ? 1 : 0);
}

void batWndContorl::setHaveAttckAll(int flag) {
    if (!onTop() || !g_batTbMsg) return;
    for (const batRoleInfo* r : g_batTbMsg->roles()) setHaveAttck(r->id, flag);
}

void batWndContorl::setBatHuihe(int round) {
    if (!onTop()) return;
    screen()->setBatHuihe(round);
    if (auto t = screen()->rootLayout ? screen()->rootLayout->getTransition("t1") : nullptr) t->play();
}

void batWndContorl::setWndHp(int unit, bool first) {
    if (!onTop()) return;
    const batRoleInfo* r = g_batTbMsg ? g_batTbMsg->getBatInfo(unit) : nullptr;
    if (!r) return;
    std::shared_ptr<pf::ui::ProgressBar> bar;
    if (unit == 1000)
        bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(screen()->child("bossHpBar"));
    else if (auto panel = screen()->getItem(unit))
        bar = panel->getChildAs<pf::ui::ProgressBar>("hpBar");
    if (!bar) return;
    if (first) {
        const double max = r->getAtt(batAtt::hp);
        bar->setMax(max > 0 ? max : 100);
    }
    bar->setValue(r->curHp);
}

void batWndContorl::setWndbufList(int unit) {
    if (!onTop() || !g_batTbMsg) return;
    auto s = screen();
    const batRoleInfo* r = g_batTbMsg->getBatInfo(unit);
    auto panel = s->getItem(unit);
    auto list = panel ? panel->getChildAs<pf::ui::List>("listView_buff") : nullptr;
    if (!r || !list) return;
    std::set<int64_t> shown;
    for (const auto& item : list->children())
        if (item->visible()) shown.insert(item->data().asInt(0));
    int k = 0;
    for (const auto& b : r->bufMsg) {
        if (b.count != 0 && !shown.count(b.id)) {
            WidgetPtr item = k < list->numChildren() ? list->getChildAt(k) : list->addItemFromPool();
            if (item) {
                const Value row = getCfgMsg(Value("roleSkill_D"), Value(b.id));
                item->setVisible(true);
                item->setData(Value(b.id));
                item->setText(text(row.get(Value("nameJian"))));
                item->setIcon("ui://b_batSenceOld/" + text(row.get(Value("icon"))));
            }
            shown.insert(b.id);
        }
        ++k;
    }
    auto v = [&](int id) {
        auto b = g_batTbMsg->getInfoBuf(unit, id);
        return b ? b->first : 0.0;
    };
    if (shown.count(1001) && v(1001) <= 0) s->getItemAnimaYun(unit, true);
    if (shown.count(1008) && v(1008) <= 0) s->getItemAnimaBing(unit, true);
    if (shown.count(2004)) s->getItemAnimaDun(unit, v(2004) <= 0);
    if (shown.count(2007)) s->getItemAnimaWudi(unit, v(2007) <= 0);
    if (list->numChildren() > static_cast<int>(r->bufMsg.size()))
        for (const auto& item : list->children()) {
            auto b = g_batTbMsg->getInfoBuf(unit, static_cast<int>(item->data().asInt(0)));
            if (!b || b->first == 0) {
                item->setVisible(false);
                item->setData(Value(0));
            }
        }
}

void batWndContorl::setWndStatusbufList(int unit) {
    if (!onTop() || !g_batTbMsg) return;
    const batRoleInfo* r = g_batTbMsg->getBatInfo(unit);
    auto panel = screen()->getItem(unit);
    auto list = panel ? panel->getChildAs<pf::ui::List>("listView_statusBuff") : nullptr;
    if (!r || !list) return;
    std::set<int64_t> shown;
    for (const auto& item : list->children())
        if (item->visible()) shown.insert(item->data().asInt(0));
    // Attribute keys in table order, with the sum of their live entries.
    std::vector<std::pair<int, std::pair<bool, double>>> keys;
    for (const auto& e : r->statusMsg) {
        auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == e.key; });
        if (it == keys.end()) {
            keys.push_back({e.key, {false, 0}});
            it = keys.end() - 1;
        }
        if (e.count != 0) {
            it->second.first = true;
            it->second.second += e.value;
        }
    }
    int k = 0;
    for (const auto& [key, live] : keys) {
        const int a = key % 1000;
        if (!live.first) continue;
        ++k;
        if (shown.count(a)) continue;
        WidgetPtr item = k <= list->numChildren() ? list->getChildAt(k - 1) : list->addItemFromPool();
        if (!item) continue;
        item->setVisible(true);
        item->setData(Value(a));
        item->setText(text(getCfgMsg(Value("att_D"), Value(a)).get(Value("decDD"))));
        if (auto c = item->asCom() ? item->asCom()->getController("c1") : nullptr)
            c->setSelectedIndex(live.second < 0 ? 1 : 0);
        shown.insert(a);
    }
    for (int i = k; i < list->numChildren(); ++i) list->getChildAt(i)->setVisible(false);
}

void batWndContorl::createHurtPiaozi(int unit, const Value& t, int style, bool critHeal) {
    if (!onTop() || !g_itemPoolContorl) return;
    FloatStyle fs;
    switch (style) {
        case 0: fs = {"hurt", "show_02"}; break;
        case 1: fs = {"baoji", "show_01"}; break;
        case 3: fs = {"zhiliao", critHeal ? "show_01" : "show_02"}; break;
        case 4: fs = {"addMp", "show_01"}; break;
        case 5: fs = {"TextShow", "show_02"}; break;
        case 6: fs = {"attackRe", "show"}; break;
        default: return;
    }
    auto item = g_itemPoolContorl->getItemPool(fs.pool);
    if (!item) return;
    item->setText(text(t));
    if (unit) {
        if (auto panel = screen()->getItem(unit)) {
            PosRationCOunt = PosRationCOunt % 20 + 1;
            const auto [dx, dy] = PosRation[static_cast<size_t>(PosRationCOunt - 1)];
            const double extra = unit <= 10 ? 50 : 0;
            auto p = panel->node()->convertToWorldSpace(pf::Vec2{0, 0});
            auto parent = item->node()->getParent();
            auto local = parent ? parent->convertToNodeSpace(p) : p;
            item->node()->setPosition(pf::Vec2{local.x + dx + extra + panel->width() / 2 - 80, local.y + dy + panel->height() / 2});
        }
    }
    std::string pool = fs.pool;
    auto tr = item->asCom() ? item->asCom()->getTransition(fs.transition) : nullptr;
    std::weak_ptr<Widget> weak = item;
    auto giveBack = [pool, weak] {
        if (auto w = weak.lock(); w && g_itemPoolContorl) g_itemPoolContorl->returnItemPool(pool, w);
    };
    if (tr) tr->play(giveBack);
    else giveBack();
}

void batWndContorl::createStausPiaozi(int unit, const std::string& t) {
    if (!onTop() || !g_itemPoolContorl) return;
    auto item = g_itemPoolContorl->getItemPool("stausText");
    if (!item) return;
    item->setText(t);
    if (auto panel = screen()->getItem(unit)) {
        auto p = panel->node()->convertToWorldSpace(pf::Vec2{0, 0});
        auto parent = item->node()->getParent();
        auto local = parent ? parent->convertToNodeSpace(p) : p;
        item->node()->setPosition(pf::Vec2{local.x - 10 + panel->width() / 2, local.y - 10 + panel->height()});
    }
    std::weak_ptr<Widget> weak = item;
    auto giveBack = [weak] {
        if (auto w = weak.lock(); w && g_itemPoolContorl) g_itemPoolContorl->returnItemPool("stausText", w);
    };
    if (auto tr = item->asCom() ? item->asCom()->getTransition("t3") : nullptr) tr->play(giveBack);
    else giveBack();
}

void batWndContorl::dropCoin(int unit, int coins) {
    if (pf::settings().getInt("dropCoin", 0) == 1 || !g_itemPoolContorl) return;
    auto s = screen();
    auto panel = s ? s->getItem(unit) : nullptr;
    if (!panel) return;
    const auto world = panel->node()->convertToWorldSpace(pf::Vec2{panel->width() / 2, 0});
    for (int i = 0; i < coins; ++i) {
        auto coin = g_itemPoolContorl->getItemPool("DropCoinPool");
        if (!coin) continue;
        auto parent = coin->node()->getParent();
        auto p = parent ? parent->convertToNodeSpace(world) : world;
        p.y -= 70;
        coin->node()->setPosition(p);
        const pf::Vec2 home = coin->node()->getPosition();
        coimJumRanCOunt = coimJumRanCOunt % 20 + 1;
        const auto [dx, h] = coimJumRan[static_cast<size_t>(coimJumRanCOunt - 1)];
        std::weak_ptr<Widget> weak = coin;
        coin->node()->runAction(pf::sequence(
            {pf::easeInOut(pf::jumpBy(0.2, pf::Vec2{static_cast<double>(dx), 10}, h, 1), 2),
             pf::easeInOut(pf::jumpBy(0.2, pf::Vec2{dx / 2.0, 0}, h / 2.0, 1), 2),
             pf::easeInOut(pf::jumpBy(0.2, pf::Vec2{dx / 4.0, 0}, h / 4.0, 1), 2), pf::delayTime(1),
             pf::blink(1, 8), pf::callFunc([weak, home] {
                 if (auto w = weak.lock()) {
                     w->node()->setPosition(home);
                     if (g_itemPoolContorl) g_itemPoolContorl->returnItemPool("DropCoinPool", w);
                 }
             })}));
    }
    playEffect(78);
}

void batWndContorl::showSkillEffctItemPool(int caster, int64_t skillId, int target) {
    if (!onTop()) return;
    const Value row = getCfgMsg(Value(skillId > 100 ? "roleSkill_D" : "enemySkill_D"), Value(skillId));
    const int64_t effect = row.get(Value(skillId > 100 ? "effctSkill" : "anima")).asInt(0);
    if (effect > 0) showSkillEffctItemObj(caster, target, static_cast<int>(effect));
}

void batWndContorl::showSkillEffctItem(int caster, int target, int effectId) {
    showSkillEffctItemObj(caster, target, effectId);
}

pf::NodePtr batWndContorl::showSkillEffctItemObj(int caster, int target, int effectId) {
    auto s = screen();
    if (!s || !g_itemPoolContorl) return nullptr;
    const Value row = getCfgMsg(Value("animaEffct_D"), Value(effectId));
    if (!row.isTable()) return nullptr;
    const std::string name = text(row.get(Value("name")));
    const double px = real(row.get(Value("posx"))), py = real(row.get(Value("posy")));
    const int64_t startType = row.get(Value("startType")).asInt(0);
    double scale = real(row.get(Value("scale")), 1);
    auto parent = s->childCom("effctPanle");
    if (!parent || name.empty()) return nullptr;
    if (row.get(Value("ntype")).asInt(0) == 0) {
        auto clip = g_itemPoolContorl->getEffAnima(name, [&]() -> WidgetPtr {
            auto w = pf::ui::UIRoot::createObject("z_skillEffct", name);
            if (w) parent->addChild(w);
            return w;
        });
        if (!clip) return nullptr;
        auto at = [&](int id) -> std::optional<pf::Vec2> {
            auto p = s->getItem(id);
            if (!p) return std::nullopt;
            return pf::Vec2{p->x(), p->y()};
        };
        std::optional<pf::Vec2> pos;
        if (startType == 0) pos = at(target);
        else if (startType == 1) pos = at(caster);
        else if (startType == 3) {
            const bool confused = batConfusedCast();
            const bool right = (caster <= 100) != confused;
            pos = pf::Vec2{right ? 400.0 : 100.0, 144.0};
        }
        if (pos) clip->setPosition(pos->x + px, pos->y + py);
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
    if (row.get(Value("ntype")).asInt(0) != 1 || !g_gArmature) return nullptr;
    // An armature: at the caster (never the target), or on the caster's own panel.
    auto casterPanel = s->getItem(caster);
    WidgetPtr armParent = parent;
    pf::Vec2 pos{0, 0};
    if (startType == 1) {
        if (!casterPanel || !casterPanel->visible()) return nullptr;
        armParent = casterPanel;
        pos = pf::Vec2{88, 117};
    } else if (casterPanel) {
        pos = pf::Vec2{casterPanel->x() + px, 730 - casterPanel->y() - py};
    }
    if (scale <= 0) scale = 1;
    const bool stays = row.get(Value("OnlyOne")).asInt(0) == 1;
    auto node = g_itemPoolContorl->getEffAnimaNode(name, [&]() -> pf::NodePtr {
        ArmatureArgs args;
        args.index = 0;
        args.pos = pos;
        args.bStain = ArmatureStain::One;  // this code starts it, below
        args.complete = [name, stays](pf::Armature* a, pf::MovementEventType, const std::string&) {
            if (stays || !a || !g_itemPoolContorl) return;
            if (auto self = a->shared_from_this()) g_itemPoolContorl->returnEffAnimaNode(name, self);
        };
        auto arm = g_gArmature->showArmature(name, armParent, args);
        if (arm) arm->setScale(scale);
        return arm;
    });
    auto arm = std::dynamic_pointer_cast<pf::Armature>(node);
    if (!arm) return nullptr;
    arm->setVisible(true);
    arm->getAnimation()->playWithIndex(0, -1, 0);
    arm->setPosition(pos);
    arm->setRotation(real(row.get(Value("rate"))));
    return arm;
}

void batWndContorl::showEffctItemPool(int attacker, int target, int effectId,
                                      std::function<void()> hit, std::function<void()> end) {
    auto s = screen();
    if (!onTop() || !s || !g_itemPoolContorl) return;
    const Value row = getCfgMsg(Value("animaEffct_D"), Value(effectId));
    auto from = s->getItem(attacker), to = s->getItem(target);
    WidgetPtr item = row.isTable() ? g_itemPoolContorl->getItemPool(text(row.get(Value("name")))) : nullptr;
    if (!item || !from || !to) {
        // Nothing to fly: the attack still lands and ends.
        if (hit) hit();
        if (end) end();
        return;
    }
    const auto a = from->node()->convertToWorldSpace(pf::Vec2{0, 0});
    const auto b = to->node()->convertToWorldSpace(pf::Vec2{0, 0});
    auto parent = item->node()->getParent();
    const auto start = parent ? parent->convertToNodeSpace(a) : a;
    const pf::Vec2 old = item->node()->getPosition();
    item->node()->setPosition(start);
    // A projectile of kind 2 also plays its transition.
    if (row.get(Value("ntype")).asInt(0) == 2)
        if (const std::string t0 = text(row.get(Value("isT0"))); !t0.empty())
            if (auto tr = item->asCom() ? item->asCom()->getTransition(t0) : nullptr) tr->play();
    const double sc = real(row.get(Value("scale")), 0);
    item->setScale(sc == 0 ? 1 : sc);
    // Turned along its flight: the negative of the flight's angle (y upward), in degrees.
    if (row.get(Value("isRate")).asInt(0) != 0)
        item->node()->setRotation(-std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI);
    const std::string pool = text(row.get(Value("name")));
    std::weak_ptr<Widget> weak = item;
    item->node()->runAction(pf::sequence({pf::moveBy(0.2, pf::Vec2{b.x - a.x, b.y - a.y}),
                                          pf::callFunc([hit, end, weak, old, pool] {
                                              if (hit) hit();
                                              if (end) end();
                                              if (auto w = weak.lock()) {
                                                  w->node()->setPosition(old);
                                                  if (g_itemPoolContorl) g_itemPoolContorl->returnItemPool(pool, w);
                                              }
                                          })}));
}

void batWndContorl::setEndWnd(int outcome) {
    if (!onTop()) return;
    if (outcome == 1) {
        screen()->setEndDrop();
        screen()->showEnd(0);
        playEffect(55);
    } else if (outcome == 2) {
        playEffect(25);
        screen()->showEnd(1);
    }
}

void batWndContorl::showEndWnd(int outcome) {
    addTbTextMSg(textBatstrType::isEnd, 0, Value(), Value(), outcome, {});
    reloadBatMSgWnd();
    if (!onTop()) return;
    if (auto node = screen()->endNode())
        node->runAction(pf::sequence({pf::delayTime(1), pf::callFunc([this, outcome] { setEndWnd(outcome); })}));
}

void batWndContorl::playEffect(int soundId) {
    if (g_gameMusic) g_gameMusic->playEffect(Value(soundId));
}

void batWndContorl::initItemPool() {
    if (!g_itemPoolContorl) return;
    static const std::pair<const char*, const char*> kPools[] = {
        {"hurt", "Component_show_value_hurt"},   {"baoji", "Component_show_value_hurtBao"},
        {"zhiliao", "Component_show_value_zhiliao"}, {"addMp", "Component_show_value_01"},
        {"TextShow", "Component_show_value_04"}, {"attackRe", "Component_show_attack"},
        {"stausText", "Component_show_tips"}};
    g_itemPoolContorl->initItemPool("DropCoinPool", 20, "b_batSenceOld", "ComponentDropCoin", true);
    for (const auto& [pool, comp] : kPools) g_itemPoolContorl->initItemPool(pool, 5, "b_batSenceOld", comp, true);
}

void batWndContorl::initItemPetSkillPool(int effectId) {
    const Value row = getCfgMsg(Value("animaEffct_D"), Value(effectId));
    if (!row.isTable() || !g_itemPoolContorl) return;
    const std::string name = text(row.get(Value("name")));
    if (!name.empty()) g_itemPoolContorl->initItemPool(name, 3, "z_skillEffct", name, true);
}

void batWndContorl::setRoleGuanhuan(int slot, const std::string& names) {
    if (auto s = screen()) s->setRoleGuanhuan(slot, names);
}
void batWndContorl::petDead(int slot) {
    if (auto s = screen()) s->petDead(slot);
}
void batWndContorl::setHeroHeadItemOneMaxChuohen() {
    if (auto s = screen()) s->setHeroHeadItemOneMaxChuohen();
}
void batWndContorl::setHeroChouhenItemOne(int unit) {
    if (auto s = screen()) s->setHeroChouhenItemOne(unit);
}
void batWndContorl::getItemAnimaDun(int unit) {
    if (auto s = screen()) s->getItemAnimaDun(unit, true);
}
void batWndContorl::getItemAnimaAttack(int unit, std::function<void()> strike) {
    whenOnTop([this, unit, strike = std::move(strike)]() mutable {
        if (auto s = screen()) s->getItemAnimaAttack(unit, std::move(strike), {}, 0, false, true);
    });
}

void batWndContorl::scheduleWatchdog(double interval, std::function<void()> tick) {
    auto s = screen();
    auto node = s ? s->roundNode() : nullptr;
    if (!node) return;
    node->schedule([tick](double) { tick(); }, interval, pf::kRepeatForever, "batWatchdog");
}

void batWndContorl::stopWatchdog() {
    auto s = screen();
    if (auto node = s ? s->roundNode() : nullptr) node->unschedule("batWatchdog");
}

namespace {
std::shared_ptr<batWndContorl>& current() {
    static std::shared_ptr<batWndContorl> b;
    return b;
}
}  // namespace

batWndContorl& batScreenBridge() {
    if (!current()) installBatScreenBridge();
    return *current();
}

void installBatScreenBridge() {
    // A new bridge at every load of the screen's module: new offsets, cursors at 0.
    current() = std::make_shared<batWndContorl>();
    setBatWndBridge(current());
}

void batScreenGone() {
    if (current()) current()->screenGone();
}

void resetBatScreenBridge() {
    if (current() && &batWnd() == current().get()) setBatWndBridge(nullptr);
    current().reset();
}

void useBatScreenBridge() {
    if (!current()) {
        installBatScreenBridge();
        return;
    }
    if (&batWnd() != current().get()) setBatWndBridge(current());
}
