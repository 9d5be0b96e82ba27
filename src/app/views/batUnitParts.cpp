#include "app/views/batUnitParts.h"

#include <string>

#include "app/common/g_Function.h"
#include "app/common/gArmature.h"
#include "config/Config.h"
#include "platform/engine/Action.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batTbMsg.h"
#include "app/views/batScreenParts.h"
#include "app/views/fubenViewUtil.h"
#include "platform/ui/UI.h"

namespace {
// A pet tile's data: 1 while it holds a pet.
bool holdsPet(const Value& d) {
    const int64_t v = d.isNumber() ? d.asInt(0) : d.isString() ? svNumber(d, SvKind::Id, "battle number", 0).value_or(0) : 0;
    return v == 1;
}
}  // namespace

void batUnitWnd::getItemAnimaDun(int id, bool off) { fubenView::setPage(getItem(id), "dun", off ? 0 : 1); }
void batUnitWnd::getItemAnimaWudi(int id, bool off) { fubenView::setPage(getItem(id), "wudi", off ? 0 : 1); }

void batUnitWnd::getItemAnimaAttackDuoshan(int id) {
    if (auto t = fubenView::trans(getItem(id), "duoshan")) t->play();
}

void batUnitWnd::setRoleGuanhuan(int id, const std::string& text) {
    auto panel = getItem(id);
    if (!fubenView::ctrl(panel, "guanhuanC")) return;
    fubenView::setPage(panel, "guanhuanC", 1);
    if (auto t = fubenView::sub(panel, "textGuanhuan")) t->setText(text);
}

void batUnitWnd::getItemAnimaYun(int id, bool off) {
    auto panel = getItem(id);
    if (off) {
        getItemAnimaIdle(id);
        fubenView::setPage(panel, "c2", 0);
        return;
    }
    fubenView::setPage(panel, "c2", 1);
    stunLook(id);
}

std::shared_ptr<pf::ui::Component> batUnitWnd::petTile(int hero) const { return childCom("petItem1" + std::to_string(hero)); }

void batUnitWnd::petDead(int hero) {
    auto panel = petTile(hero);
    if (!panel || !holdsPet(panel->data())) return;
    fubenView::setPage(panel, "dead", 1);
    if (auto* r = unitStore() ? unitStore()->getBatInfo(10 + hero) : nullptr) r->status = ROLESTATUSS::death;
}

void batUnitWnd::petFuhuo(int hero) {
    auto panel = petTile(hero);
    if (!panel || !holdsPet(panel->data())) return;
    fubenView::setPage(panel, "dead", 0);
    if (auto* r = unitStore() ? unitStore()->getBatInfo(10 + hero) : nullptr) r->status = ROLESTATUSS::living;
}

void batUnitWnd::getItemAnimaFuhuo(int id) {
    auto panel = getItem(id);
    if (batIsHero(id)) {
        getItemAnimaIdle(id);
        fubenView::setPage(panel, "c1", 0);
        petFuhuo(id);
    } else if (auto clip = reviveClip(id)) {
        clip->setVisible(false);
    }
    if (panel) panel->setVisible(true);
}

void batUnitWnd::getItemAnimaAttackMoveEnd(int id, pf::Callback<void()> end, bool skill) {
    auto t = fubenView::trans(movePanel(id), "attack2");
    if (skill || !roleMove[id] || !t) {
        getItemAnimaIdle(id);
        if (end) end();
        return;
    }
    roleMove[id] = false;
    t->play(whileAlive([this, id, end] {
        getItemAnimaIdle(id);
        if (end) end();
    }));
}

namespace batUnit {

void fallInStages(const WndBase& wnd, const std::shared_ptr<pf::ui::Widget>& panel, const pf::SkeletonPtr& sk,
                  int64_t n, std::function<pf::SkeletonPtr()> skeleton, double speed) {
    for (int64_t j = 1; j < n; ++j) {
        const int64_t k = j + 1;
        panel->node()->runAction(pf::sequence({pf::delayTime(0.1 * static_cast<double>(j)),
                                               pf::callFunc(wnd.whileAlive([skeleton, k, n, speed] {
                                                   auto s = skeleton();
                                                   if (!s) return;
                                                   if (k < n) {
                                                       s->setMix("knock" + std::to_string(k - 1), "knock" + std::to_string(k), 0.1);
                                                       s->setAnimation(0, "knock" + std::to_string(k), false);
                                                   } else {
                                                       s->setTimeScale(0.5 * speed);
                                                       s->setAnimation(0, "knock" + std::to_string(n), false);
                                                   }
                                               }))}));
    }
    sk->setCompleteListener([](const pf::SkeletonEvent&) {});
    sk->setEventListener(nullptr);
    sk->setAnimation(0, "knock1", true);
}

void burstAndHide(const std::shared_ptr<pf::ui::Widget>& panel, const pf::NodePtr& root,
                  const std::function<void()>& noPosition) {
    auto pos = getWorildPos(panel->node().get());
    if (!pos) {
        if (noPosition) noPosition();
        panel->setVisible(false);
        return;
    }
    if (g_gArmature && root && !g_Cfg.isAndroid()) g_gArmature->showParticle("dead_bao", root, 100, *pos);
    panel->setVisible(false);
}

EnemyClips makeEnemyClips(pf::ui::Component& parent, const std::string& package, const Value& row,
                          const Value& data, double skillY, bool plainOnly) {
    parent.removeChildren(true);
    const double sc = fubenView::real(row.get(Value("scale")), 1);
    const double x = fubenView::real(row.get(Value("posX"))), y = fubenView::real(row.get(Value("posy")));
    auto make = [&](const std::string& comp) -> std::shared_ptr<pf::ui::Widget> {
        if (plainOnly && !batScreen::safeName(comp)) return nullptr;
        auto w = pf::ui::UIRoot::createObject(package, comp);
        if (!w) return nullptr;
        w->setData(data);
        w->setScale(sc);
        w->setPosition(x, y);
        parent.addChild(w);
        return w;
    };
    const std::string a1 = fubenView::str(row.get(Value("anima1"))), a2 = fubenView::str(row.get(Value("anima2")));
    EnemyClips clips;
    clips.idle = make(a1);
    if ((clips.attack = make(a2))) clips.attack->setVisible(false);
    if ((clips.skill = make(a1))) {
        clips.skill->setVisible(false);
        clips.skill->setPivot(0.5, 0.5, true);
        clips.skill->setPosition(90, skillY);
    }
    return clips;
}

}  // namespace batUnit
