/*
 * Passes the idle battle's display requests on to the view, so fight code needs no check of
 * whether a window is showing. Most requests go through topView() and are dropped without a trace
 * when the view is gone or not on top. Nothing is queued, so a view that comes to the top later
 * has to read the current state itself.
 */
#include "app/control/batGJ/batWndContorlGJ.h"

#include "app/control/bat/batDefine.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/uiLink.h"

std::unique_ptr<batWndContorlGJ> g_batWndContorlGJ;

// view_ does not keep the window alive; the returned pointer does, for as long as the caller holds
// it.
std::shared_ptr<batGJView> batWndContorlGJ::topView() const {
    auto v = view_.lock();
    return v && v->onTop() ? v : nullptr;
}

void batWndContorlGJ::setRoleActionBar(int id) const {
    if (!batGJ::isPet(id)) return;
    if (auto v = topView()) v->setSpeedBar(id, false);
}

// Sends only the current health, leaving the other two values empty. The record has to be updated
// before this call, as the number is read from it here.
void batWndContorlGJ::setWndHp(int id) const {
    if (!batGJ::isEnemy(id)) return;
    auto v = topView();
    const gjRole* r = g_batTbMsgGJ ? g_batTbMsgGJ->getBatInfo(id) : nullptr;
    if (v && r) v->setEnemyPanleNumber(id, std::nullopt, r->curHp, std::nullopt);
}

void batWndContorlGJ::dropCoin(int id, int count) const {
    if (auto v = topView()) {
        v->dropCoin(id, count);
        uiPlayEffect(78);
    }
}

void batWndContorlGJ::createHurtPiaozi(int id, const std::string& text, int kind, bool critical) const {
    if (auto v = topView()) v->createHurtPiaozi(id, text, kind, critical);
}

void batWndContorlGJ::createStausPiaozi(int id, const std::string& text) const {
    if (auto v = topView()) v->createStausPiaozi(id, text);
}

// Here enemies are the ones turned away, so pets and any id up to 100 pass.
void batWndContorlGJ::setWndbufList(int id) const {
    if (batGJ::isEnemy(id)) return;
    if (auto v = topView()) v->setWndbufList(id);
}

void batWndContorlGJ::setWndStatusbufList(int id) const {
    if (batGJ::isEnemy(id)) return;
    if (auto v = topView()) v->setWndStatusbufList(id);
}

void batWndContorlGJ::showSkillEffctItem(int caster, int target, int effectId) const {
    if (effectId <= 0) return;
    // Goes through view() and not topView(), so this method does not itself ask for the view to be
    // on top.
    if (auto v = view()) v->showSkillEffctItem(caster, target, effectId);
}

// The sign is put before the number as text, so amount should be a size without its own sign: '-'
// and 250 show "-250".
void batWndContorlGJ::createNumberPiaozi(int id, char sign, int64_t amount, int kind, bool critical) const {
    if (auto v = topView()) v->createHurtPiaozi(id, sign + std::to_string(amount), kind, critical);
}

void batWndContorlGJ::getItemStatusUp(int id, int kind, const std::string& text) const {
    if (auto v = topView()) v->getItemStatusUp(id, kind, text);
}

// onHit and onEnd are handed over only for Attack and skill, which differ in the 1 or 2 passed
// along. Without a view on top, or for another kind, they are discarded uncalled, so a caller
// whose fight logic sits in them must cover that case.
void batWndContorlGJ::setRoleAnima(int id, int kind, std::function<void()> onHit, std::function<void()> onEnd,
                                   bool dodged, int target) const {
    auto v = topView();
    if (!v) return;
    switch (kind) {
        case animaTypeText::Attack:
            v->getItemAnimaAttackMove1(id, std::move(onHit), std::move(onEnd), target, 1, dodged);
            break;
        case animaTypeText::skill:
            v->getItemAnimaAttackMove1(id, std::move(onHit), std::move(onEnd), target, 2, dodged);
            break;
        case animaTypeText::dead:
            v->getItemAnimaDead(id);
            break;
        case animaTypeText::yunxuan:
            v->getItemAnimaYun(id, false);
            break;
        case animaTypeText::fuhuo:
            v->getItemAnimaFuhuo(id);
            break;
        case animaTypeText::Bing:
            v->getItemAnimaBing(id, false);
            break;
        default:
            break;
    }
}
