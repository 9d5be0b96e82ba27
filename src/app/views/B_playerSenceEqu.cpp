// The hero screen's equipment: the six slot tiles, the equipment panel with the worn piece
// and the bag's candidates for one slot, the presets, and the redraw after an equipment answer.
#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/a_mathConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/uiLink.h"
#include "app/common/WndMgr.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/B_playerSence.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

using namespace gnode;
using namespace heroScreen;

namespace {

constexpr const char* kPackage = "b_playerSence";

// Gives nil when the hero has no equipment table. Callers test asNumber(0) > 0, so a nil entry and
// an entry of 0 both count as an empty slot.
Value worn(int64_t heroId, int slot) {
    const Value list = g_heroMsg ? g_heroMsg->getheroInfoTbMsg(Value(heroId)).get("tbEquInfo") : Value();
    return list.isTable() ? list.get(slot) : Value();
}

// Goes from the piece's id to its stored record, then by cfgID to the configuration row, whose
// buwei is the slot. A piece without a record or a numeric cfgID gives 0, which matches none of
// the slots 1 to 6.
int slotOf(const Value& equId) {
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(equId) : Value();
    if (!rec.isTable() || !rec.get("cfgID").isNumber() || !g_getNameConTrol) return 0;
    return static_cast<int>(g_getNameConTrol->getAllMsgEqu(rec.get("cfgID").asNumber()).get("buwei").asNumber(0));
}

double wearLevel(const Value& equId) { return g_mathConTrol ? g_mathConTrol->mathEquCdlev(equId) : 0; }

std::vector<int64_t> bagIds() {
    std::vector<int64_t> ids;
    const Value bag = g_bagMsg ? g_bagMsg->getBagEuqTbMsg() : Value();
    if (bag.isTable())
        for (const auto& [key, v] : bag.tbl()->entries()) ids.push_back(key.asInt(0));
    return ids;
}

ComponentPtr made(const std::string& component) {
    auto w = pf::ui::UIRoot::createObject(kPackage, component);
    return w ? w->asCom() : nullptr;
}

// Tile names join the preset and the position, so position 3 of preset 2 is "euqItem23". Without a
// stored list the six tiles go to their empty page 0.
void setIntegerBox(const ComponentPtr& panle, int preset) {
    const int64_t key = preset == 1 ? tbIntegerKEy.equBox1 : tbIntegerKEy.equBox2;
    const Value list = g_baseMsg ? g_baseMsg->getTbInteger(Value(key)) : Value();
    for (int i = 1; i <= 6; ++i) {
        auto place = kidCom(panle, "euqItem" + std::to_string(preset) + std::to_string(i));
        if (!place) continue;
        const Value id = list.isTable() ? list.get(i) : Value();
        const bool has = id.asNumber(0) > 0;
        setPage(place, "c1", has ? 1 : 0);
        if (has && g_gNodeConTrol) g_gNodeConTrol->setEuqItem(id, kidCom(place, "equItem"));
    }
}

}  // namespace

// Filters the bag by slot, then lets the equipment store order the ids in place. Ids without a
// record have slot 0 and drop out here.
std::vector<int64_t> B_playerSence::candidates(int slot) const {
    std::vector<int64_t> ids;
    for (int64_t id : bagIds())
        if (slotOf(Value(id)) == slot) ids.push_back(id);
    if (g_zbMsg) g_zbMsg->sortEuqMsg2(ids);
    return ids;
}

void B_playerSence::setHeroEquPanle() {
    const double lev = roleLevel();
    for (int n = 1; n <= 6; ++n) {
        auto tile = childCom("euqItem" + std::to_string(n));
        if (!tile) continue;
        const Value id = worn(heroID, n);
        // A worn id whose record is gone is treated like an empty slot, so the tile falls through
        // to the search for something wearable.
        if (id.asNumber(0) > 0 && g_zbMsg && g_zbMsg->getEuqTbMsg(id).isTable()) {
            setPage(tile, "c1", 1);
            if (g_gNodeConTrol) g_gNodeConTrol->setEuqItem(id, kidCom(tile, "equItem"));
            continue;
        }
        setPage(tile, "c1", 0);
        bool canWear = false;
        for (int64_t bagId : bagIds()) {
            const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(Value(bagId)) : Value();
            if (!rec.isTable()) {
                // The loop walks the copied keys from bagIds, so dropping this stale entry does
                // not disturb the iteration.
                if (g_bagMsg) g_bagMsg->delBagEuqTbMsg(Value(bagId));
                continue;
            }
            // One wearable piece is enough for the hint. At role level 30 a piece needing 30
            // lights it, one needing 35 does not.
            if (slotOf(Value(bagId)) == n && lev >= wearLevel(Value(bagId))) {
                canWear = true;
                break;
            }
        }
        setShown(tile, "canEquip", canWear);
    }
}

// Works as a toggle: without refresh, a call while the panel is visible closes it. A slot of 0 or
// less means the slot is taken from the piece itself, and if that fails too the panel is hidden.
// The parameter worn hides the helper function of the same name inside this method.
void B_playerSence::showEquDecPanle(const Value& worn, int slot, bool refresh) {
    if (euqDecPanle && euqDecPanle->visible() && !refresh) {
        closeEquDecPanle();
        return;
    }
    wornId = worn;
    if (slot <= 0) {
        slot = slotOf(worn);
        if (slot <= 0) {
            if (euqDecPanle) euqDecPanle->setVisible(false);
            return;
        }
    }
    equSlot = slot;
    // Built on the first opening and only hidden afterwards, so the buttons are bound once. Later
    // openings reuse the same panel.
    if (!euqDecPanle) {
        euqDecPanle = made("ComponentEuqDec");
        if (!euqDecPanle || !rootLayout) return;
        euqDecPanle->setName("EquDecPanle");
        rootLayout->addChild(euqDecPanle);
        g_SetBtnOne(euqDecPanle, "closeItem", Value(1), bound([this] { closeEquDecPanle(); }));
        for (int n = 1; n <= 6; ++n)
            g_SetBtnOne(euqDecPanle, "btnSX" + std::to_string(n), Value(n), bound([this, n] { setEquSlot(n); }));
    }
    euqDecPanle->setVisible(true);
    if (g_WndMgr) g_WndMgr->hitMainBtn();
    // Both redraws read wornId and equSlot rather than parameters, so the two members have to be
    // set before this point.
    setWornPiece();
    setEuqList();
}

void B_playerSence::closeEquDecPanle() {
    if (euqDecPanle) euqDecPanle->setVisible(false);
    if (g_WndMgr) g_WndMgr->showMainBtn();
    touchEuqID = Value();
}

// Switches the open panel to another slot and forgets the selected candidate. An entry of 0 is
// stored as nil, and slot 1 maps to page 0 because the pages count from zero.
void B_playerSence::setEquSlot(int n) {
    touchEuqID = Value();
    equSlot = n;
    const Value id = worn(heroID, n);
    wornId = id.asNumber(0) > 0 ? id : Value();
    setPage(euqDecPanle, "c2", n - 1);
    setWornPiece();
    setEuqList();
}

void B_playerSence::setWornPiece() {
    if (!euqDecPanle) return;
    auto card = kidCom(euqDecPanle, "euqDecPanle2");
    const bool has = wornId.asNumber(0) > 0 && g_zbMsg && g_zbMsg->getEuqTbMsg(wornId).isTable();
    setPage(euqDecPanle, "c3", has ? 1 : 0);
    if (!has || !card) return;
    if (g_gNodeConTrol) g_gNodeConTrol->setEuqDecItem(wornId, card);
    setShown(card, "btnFj", false);
    if (auto b = kid(card, "btnCD")) {
        b->setText("卸下");
        // The click works on this copy, so it takes off the piece the card shows even if wornId
        // has changed since. The hero, by contrast, is read when the button is pressed.
        const Value id = wornId;
        g_SetBtnOne(card, "btnCD", id, bound([this, id] {
                        if (g_svSendMsgControl) g_svSendMsgControl->request_getEquMsg(Value(7), id, Value(heroID));
                    }));
    }
}

// Refilling the list also drops the selection and hides the candidate card, so a caller that wants
// a card shown has to call showCandidate afterwards.
void B_playerSence::setEuqList() {
    if (!euqDecPanle) return;
    euqIds = candidates(equSlot);
    touchEuqID = Value();
    setPage(euqDecPanle, "c1", 0);
    auto w = kid(euqDecPanle, "euqList");
    auto list = w ? w->asList() : nullptr;
    if (!list) return;
    const double capacity = g_bagMsg ? g_bagMsg->getBagMaxNum() : 0;
    // The grid shows the bag's capacity but is never shorter than the pieces: capacity 50 with 3
    // pieces gives 50 cells, with 60 pieces it gives 60.
    const int cells = std::max(static_cast<int>(capacity), static_cast<int>(euqIds.size()));
    const double lev = roleLevel();
    // The renderer also runs after this method has returned, as cells scroll into view. It
    // therefore reads the member euqIds, which must stay in step with the number of cells set
    // below.
    list->setItemRenderer([this, lev](int i, const WidgetPtr& item) {
        auto cell = item ? item->asCom() : nullptr;
        if (!cell) return;
        const bool piece = i < static_cast<int>(euqIds.size());
        const int64_t id = piece ? euqIds[static_cast<size_t>(i)] : i + 1;
        cell->setData(Value(id));
        setPage(cell, "c1", piece ? 1 : 0);
        // A virtual list reuses its cells. Without this an empty cell would keep the click of the
        // piece it showed before.
        cell->clearClick();
        if (!piece) return;
        if (g_gNodeConTrol) g_gNodeConTrol->setEuqItem(Value(id), kidCom(cell, "equItem"));
        setShown(cell, "noWear", lev < wearLevel(Value(id)));
        setShown(cell, "selMark", touchEuqID.asNumber(0) == static_cast<double>(id));
        cell->setClick(whileAlive([this, id](const WidgetPtr&) { touchCandidate(id); }));
    });
    list->setVirtual();
    list->setNumItems(cells);
}

// Moves the mark on the cells that exist now. Cells drawn later get theirs from the renderer,
// which compares against touchEuqID.
void B_playerSence::touchCandidate(int64_t id) {
    auto w = euqDecPanle ? kid(euqDecPanle, "euqList") : nullptr;
    if (auto list = w ? w->asList() : nullptr)
        for (const auto& c : list->children())
            if (auto cell = c->asCom()) setShown(cell, "selMark", cell->data().asInt(0) == id);
    touchEuqID = Value(id);
    showCandidate(Value(id));
}

void B_playerSence::showCandidate(const Value& id) {
    if (!euqDecPanle) return;
    const Value rec = g_zbMsg ? g_zbMsg->getEuqTbMsg(id) : Value();
    // A piece that has no record or is already on a hero gets no card. After a piece has been put
    // on, the redraw comes through here with its id and the card closes.
    if (!rec.isTable() || rec.get("inRole").asNumber(0) > 0) {
        setPage(euqDecPanle, "c1", 0);
        return;
    }
    setPage(euqDecPanle, "c1", 1);
    auto card = kidCom(euqDecPanle, "euqDecPanle1");
    if (!card) return;
    if (g_gNodeConTrol) g_gNodeConTrol->setEuqDecItem(id, card);
    setShown(card, "btnFj", false);
    if (kid(card, "btnCD")) {
        kid(card, "btnCD")->setText("穿戴");
        g_SetBtnOne(card, "btnCD", id, bound([this, id] {
                        // Level and requirement are compared at the press, not when the card was
                        // drawn. At role level 30 a piece needing 35 gives the tip and sends
                        // nothing.
                        const double need = wearLevel(id);
                        if (roleLevel() < need) {
                            uiTip("该装备需要玩家等级达到" + Value(need).toString());
                            return;
                        }
                        if (g_svSendMsgControl) g_svSendMsgControl->request_getEquMsg(Value(6), id, Value(heroID));
                    }));
    }
}

void B_playerSence::showEquChange(bool refresh) {
    if (equChangePanle && equChangePanle->visible() && !refresh) {
        equChangePanle->setVisible(false);
        return;
    }
    if (!equChangePanle) {
        equChangePanle = made("ComponentEquChange");
        if (!equChangePanle || !rootLayout) return;
        equChangePanle->setName("equChangePanle");
        rootLayout->addChild(equChangePanle);
        g_SetBtnOne(equChangePanle, "closeBtn", Value(1), bound([this] { equChangePanle->setVisible(false); }));
        for (int t = 1; t <= 2; ++t) {
            g_SetBtnOne(equChangePanle, "touch" + std::to_string(t), Value(t), bound([this, t] {
                            if (g_svSendMsgControl)
                                g_svSendMsgControl->request_getHeroMsg(Value(6), Value(heroID), Value(t));
                        }));
            // Sends the same request code as the touch buttons, but with nil in place of the hero.
            // It uses nothing of the window, so the lambda captures just the preset number.
            g_SetBtnOne(equChangePanle, "btnClean" + std::to_string(t), Value(t), [t](const WidgetPtr&, const Value&) {
                if (g_svSendMsgControl) g_svSendMsgControl->request_getHeroMsg(Value(6), Value(), Value(t));
            });
        }
    }
    equChangePanle->setVisible(true);
    setIntegerBox(equChangePanle, 1);
    setIntegerBox(equChangePanle, 2);
}

void B_playerSence::reloadHeroDecPanleByEqu(int64_t id, const Value& equId) {
    // Has to come first: the tiles and the equipment panel below read heroID, not the parameter.
    heroID = id;
    setHeroEquPanle();
    setHeroText(id);
    reloadHeroSkillPanle(id);
    reloadHeroDecPanleAtt(id);
    if (euqDecPanle) {
        const Value w = worn(id, equSlot);
        // The refresh flag keeps this call from closing a panel that is already visible.
        showEquDecPanle(w.asNumber(0) > 0 ? w : Value(), equSlot, true);
    }
    setStarBar(id);
    if (euqDecPanle) {
        setWornPiece();
        // Comes after showEquDecPanle, whose list redraw puts the candidate card away; in the
        // other order the card would be lost.
        showCandidate(equId);
    }
    const int slot = static_cast<int>(
        g_heroMsg ? g_heroMsg->getheroInfoTbMsg(Value(id)).get("batIndex").asNumber(0) : 0);
    // Slots 1 to 3 are the line-up, so a hero outside it has no line-up tile to redraw.
    if (slot >= 1 && slot <= 3) setBatHeroPanleOne(slot);
}
