/*
 * Draws the moving and changing parts of a battle screen: floating numbers, buff strips, skill
 * effects, flying projectiles, coins and log lines. Most visuals are borrowed from the shared
 * g_itemPoolContorl and handed back by a callback when their transition, clip or action ends, so
 * the pools have to be made before the first fight event. Those callbacks hold widgets weakly and
 * check the pool again, because the screen can close while something is still playing. Looks come
 * from configuration rows, and a name read there passes safeName before it selects a component or
 * armature.
 */
#include "app/views/batScreenParts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/gameMusic.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/bat/batLogKeys.h"
#include "app/control/bat/batRoleInfo.h"
#include "platform/engine/Action.h"
#include "platform/engine/Random.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

namespace batScreen {
namespace {

// Anything that is neither text nor a number, such as a missing field, becomes an empty string, so
// callers can append or test the result directly.
std::string text(const Value& v) {
    return v.isString() ? v.asString() : v.isNumber() ? numberToText(v.asNumber()) : std::string();
}
// Accepts numbers stored as text as well: "1.5" reads as 1.5, while a missing field or text that
// is no number gives def.
double real(const Value& v, double def = 0) {
    if (v.isNumber()) return v.asNumber(def);
    if (v.isString()) return textToNumber(v.asString()).value_or(def);
    return def;
}

}  // namespace

// An empty name fails too, so a row without a name is turned down by the same test as one with a
// slash or a dot.
bool safeName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

void initFloatPools(bool hideExisting, bool poison) {
    if (!g_itemPoolContorl) return;
    // These keys are what floatStyle returns and what playFloat gives items back under, so a key
    // renamed here must be renamed there as well.
    static const std::pair<const char*, const char*> kPools[] = {
        {"hurt", "Component_show_value_hurt"},       {"baoji", "Component_show_value_hurtBao"},
        {"zhiliao", "Component_show_value_zhiliao"}, {"addMp", "Component_show_value_01"},
        {"duHurt", "Component_show_value_duz"},      {"TextShow", "Component_show_value_04"},
        {"attackRe", "Component_show_attack"},       {"stausText", "Component_show_tips"}};
    g_itemPoolContorl->initItemPool("DropCoinPool", 20, "b_batSenceOld", "ComponentDropCoin", hideExisting);
    // Wrapping the key in std::string compares its characters; two const char pointers would
    // compare addresses.
    for (const auto& [pool, comp] : kPools)
        if (poison || std::string(pool) != "duHurt") g_itemPoolContorl->initItemPool(pool, 5, "b_batSenceOld", comp, hideExisting);
}

// Keys the pool by the effect row's name, the same name flyEffect looks up. It must run before
// that pet's first shot; without the pool flyEffect finds no item and lands the hit without a
// flight.
void initPetSkillPool(int effectId) {
    const Value row = getCfgMsg(Value("animaEffct_D"), Value(effectId));
    if (!row.isTable() || !g_itemPoolContorl) return;
    const std::string name = text(row.get(Value("name")));
    if (safeName(name)) g_itemPoolContorl->initItemPool(name, 3, "z_skillEffct", name, true);
}

// Kind 2 falls to the default like any unknown kind, so callers must check for an empty result. A
// critical heal differs from a plain one in its transition alone: kind 3 with critHeal gives
// zhiliao with show_01, without it show_02.
std::optional<FloatStyle> floatStyle(int kind, bool critHeal) {
    switch (kind) {
        case 0: return FloatStyle{"hurt", "show_02"};
        case 1: return FloatStyle{"baoji", "show_01"};
        case 3: return FloatStyle{"zhiliao", critHeal ? "show_01" : "show_02"};
        case 4: return FloatStyle{"addMp", "show_01"};
        case 5: return FloatStyle{"TextShow", "show_02"};
        case 6: return FloatStyle{"attackRe", "show"};
        default: return std::nullopt;
    }
}

// The item now belongs to the caller until it goes back to the same pool, which playFloat does
// when given style.pool.
WidgetPtr takeFloat(const FloatStyle& style, const Value& t) {
    if (!g_itemPoolContorl) return nullptr;
    auto item = g_itemPoolContorl->getItemPool(style.pool);
    if (item) item->setText(text(t));
    return item;
}

void playFloat(const WidgetPtr& item, const std::string& pool, const std::string& transition) {
    if (!item) return;
    std::weak_ptr<pf::ui::Widget> weak = item;
    // A plain string copy (a const one would not move without throwing, and would not be
    // held inline by the transition's completion).
    auto giveBack = [pool = std::string(pool), weak] {
        // The transition may end after the screen or the pools are gone, so both are checked at
        // that moment.
        if (auto w = weak.lock(); w && g_itemPoolContorl) g_itemPoolContorl->returnItemPool(pool, w);
    };
    // An item without this transition goes straight back; otherwise it would stay out of its pool
    // for good.
    auto tr = item->asCom() ? item->asCom()->getTransition(transition) : nullptr;
    if (tr)
        tr->play(giveBack);
    else
        giveBack();
}

// Goes through world space because the item and the panel can have different parents. Both must be
// non-null; an item without a parent gets the world position itself.
pf::Vec2 atPanel(const WidgetPtr& item, const WidgetPtr& panel) {
    auto p = panel->node()->convertToWorldSpace(pf::Vec2{0, 0});
    auto parent = item->node()->getParent();
    return parent ? parent->convertToNodeSpace(p) : p;
}

std::optional<std::set<int64_t>> drawBufStrip(const ComponentPtr& panel, const batRoleInfo& r,
                                              const std::function<std::string(const batBufEntry&)>& label) {
    auto list = panel ? panel->getChildAs<pf::ui::List>("listView_buff") : nullptr;
    // Nothing is returned without a strip, which a caller can tell from a strip that shows no
    // buffs (an empty set).
    if (!list) return std::nullopt;
    std::set<int64_t> shown;
    // Entries carry their buff id as data. Hidden ones are left out, so a buff that ended and came
    // back is drawn anew.
    for (const auto& item : list->children())
        if (item->visible()) shown.insert(item->data().asInt(0));
    int k = 0;
    for (const auto& b : r.bufMsg) {
        // A spent buff or one already on the strip is passed over; an entry on the strip therefore
        // keeps the text it was first given. Since the id is added to shown below, a second record
        // with the same id is passed over too.
        if (b.count != 0 && !shown.count(b.id)) {
            WidgetPtr item = k < list->numChildren() ? list->getChildAt(k) : list->addItemFromPool();
            if (item) {
                const Value row = getCfgMsg(Value("roleSkill_D"), Value(b.id));
                item->setVisible(true);
                item->setData(Value(b.id));
                item->setText(label(b));
                const std::string icon = text(row.get(Value("icon")));
                // A rejected icon name clears the icon, so a reused entry does not keep the
                // picture of its former buff.
                item->setIcon(safeName(icon) ? "ui://b_batSenceOld/" + icon : std::string());
            }
            shown.insert(b.id);
        }
        // Advances for passed-over buffs as well, so a new buff takes the child at its own place
        // in bufMsg, or an added entry when the strip is shorter than that.
        ++k;
    }
    return shown;
}

void hideSpentBufs(const ComponentPtr& panel, const batRoleInfo& r, const std::function<double(int)>& reading) {
    auto list = panel ? panel->getChildAs<pf::ui::List>("listView_buff") : nullptr;
    // Hidden entries still count as children. With three entries and three buffs nothing is
    // checked; with three entries and two buffs each entry's reading is asked for.
    if (!list || list->numChildren() <= static_cast<int>(r.bufMsg.size())) return;
    for (const auto& item : list->children())
        if (reading(static_cast<int>(item->data().asInt(0))) == 0) {
            item->setVisible(false);
            // The id goes along with the visibility, so a hidden entry stands for no buff.
            item->setData(Value(0));
        }
}

void drawStatusStrip(const ComponentPtr& panel, const batRoleInfo& r) {
    auto list = panel ? panel->getChildAs<pf::ui::List>("listView_statusBuff") : nullptr;
    if (!list) return;
    std::set<int64_t> shown;
    for (const auto& item : list->children())
        if (item->visible()) shown.insert(item->data().asInt(0));
    // Attribute keys in table order with whether an entry is live; the live values summed by
    // label (key mod 1000), so a flat and a percentage buff of one attribute share a look.
    std::vector<std::pair<int, std::pair<bool, double>>> keys;
    // Flat key 5 with +10 and percentage key 1005 with -30 both add to label 5, giving -20; the
    // negative sum selects page 1 of the entry's c1 when it is drawn.
    std::map<int, double> labelSum;
    for (const auto& e : r.statusMsg) {
        // A linear search over a vector keeps the keys in the order they first appear, which a map
        // would lose.
        auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == e.key; });
        if (it == keys.end()) {
            keys.push_back({e.key, {false, 0}});
            it = keys.end() - 1;
        }
        // A spent entry leaves its key in the list without making it live or adding to the sum.
        if (e.count != 0) {
            it->second.first = true;
            labelSum[e.key % 1000] += e.value;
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
            c->setSelectedIndex(labelSum[a] < 0 ? 1 : 0);
        shown.insert(a);
    }
    for (int i = k; i < list->numChildren(); ++i) list->getChildAt(i)->setVisible(false);
}

// Returns nullptr, without running done, for an effect id of 0 or less, a missing row, a rejected
// name or a kind other than 0 and 1. A caller whose fight waits on done must look at the result
// and go on by itself. Kind 0 takes a frame clip, kind 1 an armature; both come from the effect
// pool under the row's name.
pf::NodePtr playEffect(const ComponentPtr& layer, const PanelOf& panelOf, int caster, int target, int effectId,
                       bool rightSide, std::function<void()> done, pf::Vec2 noCasterAt) {
    if (!layer || !g_itemPoolContorl || effectId <= 0) return nullptr;
    const Value row = getCfgMsg(Value("animaEffct_D"), Value(effectId));
    if (!row.isTable()) return nullptr;
    const std::string name = text(row.get(Value("name")));
    if (!safeName(name)) return nullptr;
    const double px = real(row.get(Value("posx"))), py = real(row.get(Value("posy")));
    const int64_t startType = row.get(Value("startType")).asInt(0);
    double scale = real(row.get(Value("scale")), 1);
    const int64_t kind = row.get(Value("ntype")).asInt(0);
    if (kind == 0) {
        auto clip = g_itemPoolContorl->getEffAnima(name, [&]() -> WidgetPtr {
            return pf::ui::UIRoot::createObject("z_skillEffct", name);
        });
        if (!clip) return nullptr;
        // A reused clip may still hang under another layer; adding it moves it to this one.
        if (clip->parent() != layer.get()) layer->addChild(clip);
        clip->setVisible(true);
        auto at = [&](int id) -> std::optional<pf::Vec2> {
            auto p = panelOf(id);
            if (!p) return std::nullopt;
            return pf::Vec2{p->x(), p->y()};
        };
        std::optional<pf::Vec2> pos;
        if (startType == 0)
            pos = at(target);
        else if (startType == 1)
            pos = at(caster);
        else if (startType == 3)
            pos = pf::Vec2{rightSide ? 400.0 : 100.0, 144.0};
        // The row's offsets are added to the chosen start. A field-wide clip on the right with
        // posx 20 and posy -10 stands at (420, 134).
        if (pos) clip->setPosition(pos->x + px, pos->y + py);
        if (scale != 0 && scale != 1) clip->setScale(scale);
        std::weak_ptr<pf::ui::Widget> weak = clip;
        // The clip goes back before done runs, so a follow-up effect of the same name started by
        // done can already reuse it. done also runs when the clip no longer exists, so the fight
        // does not wait for a vanished widget.
        auto back = [name, weak, done] {
            if (auto w = weak.lock(); w && g_itemPoolContorl) g_itemPoolContorl->returnEffAnima(name, w);
            if (done) done();
        };
        // Plays the child "mc" once from first to last frame and then calls back. A component
        // without such a child has no end to report, so half a second stands in for its length.
        if (auto mc = std::dynamic_pointer_cast<pf::ui::MovieClip>(clip->asCom() ? clip->asCom()->getChild("mc") : nullptr))
            mc->setPlaySettings(0, -1, 1, -1, back);
        else
            clip->node()->runAction(pf::sequence({pf::delayTime(0.5), pf::callFunc(back)}));
        if (auto m = row.get(Value("musicEff")).asInt(0); m > 0 && g_gameMusic) g_gameMusic->playEffect(Value(m));
        return clip->node();
    }
    // Other kinds stop here, among them the straight flight (2), which belongs to flyEffect.
    if (kind != 1 || !g_gArmature) return nullptr;
    // An armature: at the caster (never the target), or on the caster's own panel.
    auto casterPanel = panelOf(caster);
    WidgetPtr armParent = layer;
    pf::Vec2 pos = noCasterAt;
    if (startType == 1) {
        // An effect tied to the caster's panel would be invisible under a hidden one, so nothing
        // plays.
        if (!casterPanel || !casterPanel->visible()) return nullptr;
        armParent = casterPanel;
        pos = pf::Vec2{88, 117};
    } else if (casterPanel) {
        // Panel y counts downward and node y upward, so the panel's y and the offset are
        // subtracted: a panel at (300, 200) with posx 10 and posy 20 gives (310, 510).
        pos = pf::Vec2{casterPanel->x() + px, 730 - casterPanel->y() - py};
    }
    if (scale <= 0) scale = 1;
    // A row with OnlyOne 1 keeps its armature on show after the movement completes: it is not
    // returned to the pool, though done still runs.
    const bool stays = row.get(Value("OnlyOne")).asInt(0) == 1;
    auto node = g_itemPoolContorl->getEffAnimaNode(name, [&]() -> pf::NodePtr {
        ArmatureArgs args;
        args.index = 0;
        args.pos = pos;
        args.bStain = ArmatureStain::One;  // started below
        return g_gArmature->showArmature(name, armParent, args);
    });
    auto arm = std::dynamic_pointer_cast<pf::Armature>(node);
    if (!arm) return nullptr;
    // Removing the node gives up the old parent's reference; the local pointers hold it until the
    // new parent takes it.
    if (arm->getParent() != armParent->node().get()) {
        auto keep = arm;
        arm->removeFromParent();
        armParent->node()->addChild(keep);
    }
    arm->setScale(scale);
    // Set anew on each request, so a reused armature reports to this request's done and not to the
    // previous one. It must be in place before playWithIndex, or an early completion could be
    // missed.
    arm->getAnimation()->setMovementEventCallFunc(
        [name, stays, done](pf::Armature* a, pf::MovementEventType type, const std::string&) {
            if (type != pf::MovementEventType::Complete) return;
            if (!stays && a && g_itemPoolContorl)
                if (auto self = a->shared_from_this()) g_itemPoolContorl->returnEffAnimaNode(name, self);
            if (done) done();
        });
    arm->setVisible(true);
    arm->getAnimation()->playWithIndex(0, -1, 0);
    // Position, scale and rotation are applied here even though the factory already received the
    // position, because a pooled armature still has those of its last use.
    arm->setPosition(pos);
    arm->setRotation(real(row.get(Value("rate"))));
    return arm;
}

// Three things are needed for a flight: an item from an existing pool, the caster's panel and the
// target's panel. Target 0 means no target, so such a call goes straight to hit and end.
void flyEffect(const PanelOf& panelOf, int caster, int target, int effectId, std::function<void()> hit,
               std::function<void()> end, const Runner& unflown) {
    const Value row = getCfgMsg(Value("animaEffct_D"), Value(effectId));
    const std::string pool = text(row.get(Value("name")));
    auto from = panelOf(caster), to = target ? panelOf(target) : nullptr;
    WidgetPtr item = row.isTable() && safeName(pool) && g_itemPoolContorl && g_itemPoolContorl->pool(pool)
                         ? g_itemPoolContorl->getItemPool(pool)
                         : nullptr;
    if (!item || !from || !to) {
        // An item may have been taken although a panel is missing; it goes back at once.
        if (item && g_itemPoolContorl) g_itemPoolContorl->returnItemPool(pool, item);
        // Both callbacks travel as one, so however late unflown runs them, hit still comes before
        // end.
        auto both = [hit = std::move(hit), end = std::move(end)] {
            if (hit) hit();
            if (end) end();
        };
        if (unflown)
            unflown(std::move(both));
        else
            both();
        return;
    }
    item->setVisible(true);
    // The difference of the two world points drives both the flight and the turn: from (100, 100)
    // to (200, 200) the item moves by (100, 100) and is rotated by -45 degrees.
    const auto a = from->node()->convertToWorldSpace(pf::Vec2{0, 0});
    const auto b = to->node()->convertToWorldSpace(pf::Vec2{0, 0});
    auto parent = item->node()->getParent();
    const auto start = parent ? parent->convertToNodeSpace(a) : a;
    // The place the item had when it left the pool; it is put back there before its return, so
    // flights do not shift it.
    const pf::Vec2 old = item->node()->getPosition();
    item->node()->setPosition(start);
    // The straight flight (kind 2) also plays its transition.
    if (text(row.get(Value("ntype"))) == "2")
        if (const std::string t0 = text(row.get(Value("isT0"))); !t0.empty())
            if (auto tr = item->asCom() ? item->asCom()->getTransition(t0) : nullptr) tr->play();
    // A missing, unreadable or zero scale becomes 1, since zero would make the item vanish.
    const double sc = real(row.get(Value("scale")), 0);
    item->setScale(sc == 0 ? 1 : sc);
    // Turned along its flight: the negative of the flight's angle (y upward), in degrees.
    if (row.get(Value("isRate")).asInt(0) != 0)
        item->node()->setRotation(-std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI);
    std::weak_ptr<pf::ui::Widget> weak = item;
    item->node()->runAction(pf::sequence({pf::moveBy(0.2, pf::Vec2{b.x - a.x, b.y - a.y}),
                                          pf::callFunc([hit, end, weak, old, pool] {
                                              // hit and end run before the item is looked at, so
                                              // the fight goes on even if the widget is gone.
                                              if (hit) hit();
                                              if (end) end();
                                              if (auto w = weak.lock()) {
                                                  w->node()->setPosition(old);
                                                  if (g_itemPoolContorl) g_itemPoolContorl->returnItemPool(pool, w);
                                              }
                                          })}));
}

void logLine(std::string& line, int kind, const std::string& name, const Value& detail, const Value& target,
             int outcome, const std::string& extra, const std::function<std::string(int)>& nameOf, bool pvp) {
    // Written into the caller's string, whose storage serves line after line.
    auto cfgName = [](const char* table, int64_t id) {
        return text(getCfgMsg(Value(table), Value(id)).get(Value("name")));
    };
    // Several kinds share this field: the amount healed, drained or reflected is read from it as
    // well as damage.
    const Value hurt = detail.get(Value(batLogKey::hurt));
    const int64_t skill = detail.get(Value(batLogKey::skill)).asInt(0);
    // Also what makes a death (kind dead) an empty line, as its case adds nothing.
    line.clear();
    switch (kind) {
        case textBatstrType::dead: break;
        case textBatstrType::attck: line.append(name).append("开始攻击"); break;
        case textBatstrType::fuhuo: {
            line.append(name).append("复活");
            // The health part appears for a numeric value above 0 and in the PvP log alone.
            const Value hp = detail.get(Value(batLogKey::reviveHp));
            if (pvp && hp.isNumber() && hp.asNumber(0) > 0) line.append("/获得血量").append(text(hp));
            break;
        }
        case textBatstrType::skill:
            line.append(name).append("释放技能[");
            // Ids above 100 are hero skills, the rest enemy skills: 101 is read from roleSkill_D,
            // 100 from enemySkill_D.
            line.append(cfgName(skill > 100 ? "roleSkill_D" : "enemySkill_D", skill)).append("]");
            break;
        case textBatstrType::zhiliao:
            line.append(name).append("获得").append(text(hurt)).append(text(detail.get(Value(batLogKey::str)))).append("治疗");
            if (detail.get(Value(batLogKey::healCrit)).asInt(0) == 1) line.append("(暴击);");
            break;
        case textBatstrType::xixue: line.append(name).append("吸血").append(text(hurt)).append("点"); break;
        case textBatstrType::fanji: line.append(name).append("反击"); break;
        case textBatstrType::fantan: line.append(name).append("反弹").append(text(hurt)).append("伤害"); break;
        case textBatstrType::yun: line.append(name).append("晕眩中"); break;
        case textBatstrType::isEnd:
            // An outcome other than 0, 1 or 2 leaves the line empty.
            line = outcome == 1 ? "战斗结束--胜利" : outcome == 2 ? "战斗结束--失败" : outcome == 0 ? "战斗结束--平局" : "";
            break;
        case textBatstrType::buf:
            // Here the skill field may hold a marker in place of a buff id: -1 for resisted, -2
            // for immune. These are tested first because neither has a row in roleSkill_D.
            if (skill == -1) line.append(name).append("抵抗");
            else if (skill == -2) line.append(name).append("免疫");
            else line.append(name).append("[").append(cfgName("roleSkill_D", skill)).append("]");
            break;
        case textBatstrType::attckNumber: {
            // A hit line speaks of the struck unit, read from target, and leaves out name. For a
            // unit called A struck critically for 120 it reads 造成A120点伤害(暴击);
            const std::string tn = nameOf(static_cast<int>(target.get(Value(batLogKey::id)).asInt(0)));
            const int64_t st = target.get(Value(batLogKey::status)).asInt(0);
            const std::string th = text(target.get(Value(batLogKey::hurt)));
            if (st == batStatusTypes::DS) line.append(tn).append("躲闪了攻击;");
            else if (st == batStatusTypes::HX) line.append("造成").append(tn).append(th).append("点伤害(暴击);");
            else line.append("造成").append(tn).append(th).append("点伤害;");
            if (const Value b = target.get(Value(batLogKey::buf)); pvp && !b.isNil())
                line.append("释放【").append(cfgName("roleSkill_D", b.asInt(0))).append("】");
            break;
        }
        case textBatstrType::statusBuf: {
            // For this kind the skill field is the key of an att_D row; the line is the row's dec,
            // the value and the row's AttDec.
            const Value row = getCfgMsg(Value("att_D"), Value(skill));
            line.append(text(row.get(Value("dec")))).append(text(detail.get(Value(batLogKey::value))));
            line.append(text(row.get(Value("AttDec"))));
            break;
        }
        case textBatstrType::actionEnd: line.append(name).append("行动结束"); break;
        case textBatstrType::reHurt: line.append(name).append("反弹伤害"); break;
        // Kinds not listed above show the name followed by the caller's extra text.
        default: line.append(name).append(extra); break;
    }
}

std::string logLine(int kind, const std::string& name, const Value& detail, const Value& target, int outcome,
                    const std::string& extra, const std::function<std::string(int)>& nameOf, bool pvp) {
    // Suits single lines; a caller writing many can use the overload above and keep one string's
    // storage.
    std::string line;
    logLine(line, kind, name, detail, target, outcome, extra, nameOf, pvp);
    return line;
}

int skillEffect(int64_t skillId) {
    const Value row = getCfgMsg(Value(skillId > 100 ? "roleSkill_D" : "enemySkill_D"), Value(skillId));
    const int64_t effect = row.get(Value(skillId > 100 ? "effctSkill" : "anima")).asInt(0);
    // Zero or a negative number becomes 0, which playEffect takes as nothing to play.
    return effect > 0 ? static_cast<int>(effect) : 0;
}

DrawnOffsets::DrawnOffsets(const char* floatDraw, const char* coinDraw) {
    for (auto& [dx, dy] : PosRation) {
        dx = static_cast<int>(pf::random(-60, 60, floatDraw));
        dy = static_cast<int>(pf::random(-20, 20, floatDraw));
    }
    for (auto& [dx, h] : coimJumRan) {
        dx = static_cast<int>(pf::random(-50, 50, coinDraw));
        h = static_cast<int>(pf::random(30, 80, coinDraw));
    }
}

std::pair<int, int> DrawnOffsets::nextFloat() {
    // The counter starts at 0 and runs 1 to 20: 0 becomes 1, and 20 becomes 20 % 20 + 1 = 1 again,
    // so the index below stays within 0 to 19.
    PosRationCOunt = PosRationCOunt % 20 + 1;
    return PosRation[static_cast<size_t>(PosRationCOunt - 1)];
}

std::pair<int, int> DrawnOffsets::nextCoin() {
    // Counted apart from the floats, so dropping coins does not change which offset the next float
    // gets. The count carries on from one drop to the next.
    coimJumRanCOunt = coimJumRanCOunt % 20 + 1;
    return coimJumRan[static_cast<size_t>(coimJumRanCOunt - 1)];
}

void DrawnOffsets::dropCoins(const WidgetPtr& panel, pf::Vec2 anchor, int count, bool eased) {
    // A missing setting reads as 0, so coins drop unless it was set to 1.
    if (pf::settings().getInt("dropCoin", 0) == 1 || !g_itemPoolContorl || !panel) return;
    const auto world = panel->node()->convertToWorldSpace(anchor);
    auto ease = [eased](pf::ActionPtr a) { return eased ? pf::easeInOut(std::move(a), 2) : a; };
    for (int i = 0; i < count; ++i) {
        auto coin = g_itemPoolContorl->getItemPool("DropCoinPool");
        // Skipped before nextCoin, so a coin the pool cannot give uses up no bounce.
        if (!coin) continue;
        auto parent = coin->node()->getParent();
        auto p = parent ? parent->convertToNodeSpace(world) : world;
        p.y -= 70;  // below, in display coordinates (y upward)
        coin->node()->setPosition(p);
        const pf::Vec2 home = coin->node()->getPosition();
        const auto [dx, h] = nextCoin();
        std::weak_ptr<pf::ui::Widget> weak = coin;
        // With dx 40 and h 60 the coin jumps 40 across at height 60, then 20 at 30, then 10 at 15.
        // Jumps, rest and blink take 0.6 + 1 + 1 = 2.6 seconds, during which the coin is out of
        // its pool. Dividing by 2.0 and 4.0 keeps the halves of odd values.
        coin->node()->runAction(pf::sequence(
            {ease(pf::jumpBy(0.2, pf::Vec2{static_cast<double>(dx), 10}, h, 1)),
             ease(pf::jumpBy(0.2, pf::Vec2{dx / 2.0, 0}, h / 2.0, 1)),
             ease(pf::jumpBy(0.2, pf::Vec2{dx / 4.0, 0}, h / 4.0, 1)), pf::delayTime(1), pf::blink(1, 8),
             pf::callFunc([weak, home] {
                 if (auto w = weak.lock()) {
                     w->node()->setPosition(home);
                     if (g_itemPoolContorl) g_itemPoolContorl->returnItemPool("DropCoinPool", w);
                 }
             })}));
    }
    // Once per drop, however many coins fell.
    if (g_gameMusic) g_gameMusic->playEffect(Value(78));
}

}  // namespace batScreen
