/*
 * Lists the stored pets and keeps the picked ones in selection_, from which the toggles, the
 * requests and the ids for ComponentAHuaXing are all drawn. openWnd resets the state from its
 * arguments, sorts the ids and sizes the list; drawRow then paints rows on demand and asks offers
 * whether a toggle shows. A pick goes through toggle, from a row or from the detail panel, and
 * setPetItemOne redraws that row. No request leaves before closeWnd, where the mode decides which
 * one it is.
 */
#include "app/views/B_petBagSence.h"

#include <algorithm>

#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/module/Module.h"

using namespace gnode;

namespace {
// The third mode has no constant: it is a nil mode_, which offers tests with isNil().
constexpr int kHeroMode = 1, kIdleMode = 2;

// An argument that was not passed reads as nil, just like one passed as nil.
Value argAt(const std::vector<Value>& args, size_t i) { return i < args.size() ? args[i] : Value(); }
Value petOf(const Value& id) { return g_petMsg ? g_petMsg->getPetTbMsg(id) : Value(); }
}  // namespace

void B_petBagSence::initWnd() {
    if (auto l = rootLayout->getChildAs<pf::ui::List>("petList")) {
        // A virtual list reuses its row widgets, so drawRow has to set everything a row shows. The
        // index is checked because openWnd empties listIds_ before it gives the list its new
        // length.
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int index, const WidgetPtr& row) {
            if (index >= 0 && static_cast<size_t>(index) < listIds_.size())
                drawRow(row ? row->asCom() : nullptr, listIds_[static_cast<size_t>(index)]);
        }));
    }
    g_SetBtnOne(rootLayout, "btnSelect", Value(1), bound([this] { selectDetail(); }));
    on(ports::B_petBagSence.petDecClosed, [this] { page("c1", 0); });
}

void B_petBagSence::openWnd(const std::vector<Value>& args) {
    selection_.clear();
    changed_ = false;
    detailPet_ = Value();
    basePet_ = argAt(args, 0);
    cap_ = static_cast<int64_t>(numOf(argAt(args, 1)));
    mode_ = argAt(args, 2);
    ports::ComponentAHuaXing.setSelPetMsg(Value::table());

    listIds_.clear();
    const Value pets = g_petMsg ? g_petMsg->getPetTbMsg() : Value();
    if (pets.isTable())
        for (const auto& [key, pet] : pets.tbl()->entries())
            if (pet.isTable() && key.isNumber()) listIds_.push_back(key.asInt());
    if (g_petMsg) {
        const Value base = petOf(basePet_);
        std::optional<int64_t> kind;
        // The base pet's cfgID goes into the sort; without a base pet, or with a cfgID that is not
        // a number, kind stays empty.
        if (base.isTable() && base.get("cfgID").isNumber()) kind = base.get("cfgID").asInt();
        g_petMsg->sortEuqMsg1(listIds_, kind);
    }
    // The pets already placed in the idle battle start selected, past the cap if need be.
    if (numOf(mode_) == kIdleMode)
        for (int64_t id : listIds_)
            if (!ports::g_fubenFZMsg.mathHeroISBat(id).value_or(Value()).isNil()) selection_.insert(id);

    page("c1", 0);
    if (auto l = rootLayout->getChildAs<pf::ui::List>("petList"))
        l->setNumItems(static_cast<int>(listIds_.size()));
}

// A locked pet (isClock above 0) is refused only when the mode is nil. With a base pet the answer
// depends on cfgID alone: for base 5 of cfgID 9, pet 7 of cfgID 9 is offered and pet 5 itself is
// not. Without one, a pet with inHero above 0 is offered in the idle mode only.
bool B_petBagSence::offers(int64_t petId) const {
    const Value pet = petOf(Value(petId));
    if (!pet.isTable()) return false;
    if (mode_.isNil() && numOf(pet.get("isClock")) > 0) return false;
    if (!basePet_.isNil()) {
        const Value base = petOf(basePet_);
        return Value(petId) != basePet_ && base.isTable() && pet.get("cfgID") == base.get("cfgID");
    }
    return numOf(pet.get("inHero")) <= 0 || numOf(mode_) == kIdleMode;
}

bool B_petBagSence::toggle(int64_t petId) {
    // Removal comes first, so the cap stops additions but never a deselection. If 4 pets start
    // selected under a cap of 3, two have to be dropped before another fits. changed_ notes that a
    // toggle took place, so picking a pet and dropping it again still leaves it true.
    if (selection_.erase(petId)) {
        changed_ = true;
        return true;
    }
    if (static_cast<int64_t>(selection_.size()) >= cap_) {
        uiTip("已选满" + std::to_string(cap_) + "个");
        return false;
    }
    selection_.insert(petId);
    changed_ = true;
    return true;
}

void B_petBagSence::drawRow(const ComponentPtr& row, int64_t petId) {
    if (!row) return;
    auto tile = kidCom(row, "petItem");
    if (g_gNodeConTrol) g_gNodeConTrol->setPetItem(tile, Value(petId));
    // The pet's picture (petIcon) lies over the tile's icon: touches go through it to the
    // icon, which takes them.
    if (auto pic = kid(tile, "petIcon")) pic->setTouchable(false);
    if (kid(tile, "icon"))
        g_SetBtnOne(tile, "icon", Value(petId), bound([this, petId] { showDetail(petId); }));
    setPage(row, "c2", 0);
    const bool offer = offers(petId);
    setPage(row, "c1", offer ? 1 : 0);
    if (auto box = kid(row, "selectBtn")) {
        const bool picked = selection_.count(petId) != 0;
        if (auto b = box->asButton()) b->setSelected(picked);
        box->setText(picked ? "1" : "0");
        // The row is redrawn whatever toggle returns, so after a refusal the button shows what
        // selection_ holds.
        g_SetBtnOne(row, "selectBtn", Value(petId), bound([this, petId] {
                        toggle(petId);
                        setPetItemOne(petId);
                    }));
    }
}

void B_petBagSence::setPetItemOne(int64_t petId) {
    auto l = rootLayout ? rootLayout->getChildAs<pf::ui::List>("petList") : nullptr;
    auto at = std::find(listIds_.begin(), listIds_.end(), petId);
    if (!l || at == listIds_.end()) return;
    // Only a row that has a widget at the moment can be redrawn; the renderer draws the others
    // when they scroll into view.
    const int child = l->itemIndexToChildIndex(static_cast<int>(at - listIds_.begin()));
    if (child < 0 || child >= l->numChildren()) return;
    if (auto w = l->getChildAt(child)) drawRow(w->asCom(), petId);
}

void B_petBagSence::showDetail(int64_t petId) {
    page("c1", 1);
    detailPet_ = Value(petId);
    ports::g_ComponentPetDecPanle.openWnd(detailPet_, Value());
}

void B_petBagSence::selectDetail() {
    if (detailPet_.isNumber()) {
        const int64_t id = detailPet_.asInt();
        // The detail opens for pets without a toggle too, so the rule is asked again before the
        // pick.
        if (offers(id)) toggle(id);
        setPetItemOne(id);
    }
    page("c1", 0);
    ports::g_ComponentPetDecPanle.closeWnd();
}

// Builds a table with keys from 1, in ascending id order because the set is sorted: picks 31 and 7
// become 1 = 7, 2 = 31.
Value B_petBagSence::selectionList() const {
    Value ids = Value::table();
    int64_t n = 0;
    for (int64_t id : selection_) ids.set(++n, Value(id));
    return ids;
}

// The ids are handed over in every mode, before setClItemALl is called. The hero mode sends one
// pet, the lowest id of the set, and nothing when none is picked. The idle mode sends the whole
// list, even an empty one, but only after a toggle; a nil mode sends no request.
void B_petBagSence::closeWnd() {
    ports::g_ComponentPetDecPanle.closeWnd();
    ports::ComponentAHuaXing.setSelPetMsg(selectionList());
    ports::ComponentAHuaXing.setClItemALl();
    auto* send = g_svSendMsgControl.get();
    if (!send) return;
    if (numOf(mode_) == kHeroMode && !selection_.empty()) {
        const auto hero = ports::B_playerSence.heroID();
        send->request_petMsg(Value(1), Value(*selection_.begin()), Value(),
                             hero ? Value(*hero) : Value());
    } else if (numOf(mode_) == kIdleMode && changed_) {
        send->request_fangzhiInfo(Value(2), Value(), Value(), selectionList());
    }
}

namespace {
void registerPetPicker() {
    registerFeature("petPicker").screen<B_petBagSence>("app.views.B_petBagSence");
}
}  // namespace

PF_REGISTER_MODULE("app.views.B_petBagSence", [] { registerPetPicker(); });
