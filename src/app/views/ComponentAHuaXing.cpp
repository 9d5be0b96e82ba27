/*
 * Shows one pet to raise with its three material slots and sends the merge to the server. The pet
 * id and the list of chosen material ids are the whole state: both the drawing and the request
 * read them. A slot click opens the pet bag with the pet id, and the ports take the chosen ids in.
 * Storing the ids draws nothing, so the slots change only when setClItemALl runs after it.
 */
#include "app/views/ComponentAHuaXing.h"

#include "app/common/cfgMsg.h"
#include "app/common/gArmature.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/module/Module.h"

using namespace gnode;

namespace {
constexpr int kSlots = 3;
constexpr int kMaterialCap = 3;
constexpr double kAnimaScale = 1.5;
}  // namespace

// The handlers read petCfgID and selPetMsg when they run, so this one wiring serves whichever pet
// the panel is opened with later.
void ComponentAHuaXing::initWnd() {
    for (int i = 1; i <= kSlots; ++i)
        g_SetBtnOne(rootLayout, "item" + std::to_string(i), Value(i), bound([this] {
                        if (g_WndMgr)
                            g_WndMgr->showWnd("B_petBagSence",
                                              {petCfgID, Value(kMaterialCap), Value()});
                    }));
    g_SetBtnOne(rootLayout, "btnRh", Value(1), bound([this] {
                    if (g_svSendMsgControl)
                        g_svSendMsgControl->request_petMsg(Value(7), petCfgID, selPetMsg);
                }));
    on(ports::ComponentAHuaXing.petCfgID, [this] { return petCfgID; });
    on(ports::ComponentAHuaXing.setSelPetMsg, [this](const Value& ids) {
        // Whatever is not a table clears the choice, so selPetMsg stays a table for the slot loop
        // and the request.
        selPetMsg = ids.isTable() ? ids : Value::table();
    });
    on(ports::ComponentAHuaXing.setClItemALl, [this] { setClItemALl(); });
    // Opening again with the same id drops the chosen materials and reads the pet afresh.
    on(ports::ComponentAHuaXing.reopen, [this] { openWnd({petCfgID}); });
    on(ports::ComponentAHuaXing.showAnima, [this] { showAnima(); });
}

void ComponentAHuaXing::openWnd(const std::vector<Value>& args) {
    // Emptied before the slots are drawn, so no material of the previous pet stays on show.
    selPetMsg = Value::table();
    setClItemALl();
    petCfgID = args.empty() ? Value() : args[0];
    setHead();
}

void ComponentAHuaXing::setHead() {
    const Value pet = g_petMsg ? g_petMsg->getPetTbMsg(petCfgID) : Value();
    // For an unknown pet the head keeps what it last showed.
    if (!pet.isTable()) return;
    const Value kind = getCfgMsg(Value("pet_D"), pet.get("cfgID"));
    if (auto w = child("textName")) w->setText(txt(kind.get("name")));
    // Quality counts from 1, controller pages from 0: quality 3 shows page 2 of c5, and a missing
    // quality counts as 1 and shows page 0.
    const int64_t quality = static_cast<int64_t>(numOf(kind.get("yanse"), 1));
    page("c5", static_cast<int>(quality - 1));
    if (auto w = child("textQuality")) w->setText("品质 " + std::to_string(quality));
    if (auto s = child("iconStar")) {
        const Value star = pet.get("starLev");
        s->setVisible(!star.isNil());
        if (!star.isNil()) s->setIcon(iconConTrol::getRoleStarIcon(svLevel(numOf(star), "starLev").value_or(0)));
    }
    if (auto w = child("textBianyi")) w->setVisible(numOf(pet.get("isBianyi")) != 0);
    if (auto picture = kid(childCom("petIcon"), "icon")) {
        picture->setIcon(iconConTrol::getPetIcon(txt(kind.get("icon"))));
        const double scale = numOf(kind.get("nScale"), 1);
        picture->setScale(scale, scale);
        picture->setPosition(numOf(kind.get("offx")), numOf(kind.get("offy")));
    }
}

void ComponentAHuaXing::setClItemALl() {
    for (int i = 1; i <= kSlots; ++i) {
        auto slot = childCom("item" + std::to_string(i));
        if (!slot) continue;
        const Value id = selPetMsg.get(i);
        // An id fills its slot only while the pet store still knows it. With two known ids the
        // three slots show pages 1, 1 and 0.
        const bool filled = id.isNumber() && g_petMsg && g_petMsg->getPetTbMsg(id).isTable();
        setPage(slot, "c1", filled ? 1 : 0);
        if (filled && g_gNodeConTrol) g_gNodeConTrol->setPetItem(kidCom(slot, "petItem"), id);
    }
}

void ComponentAHuaXing::showAnima() {
    if (!g_gArmature) return;
    // Plays on each slot present in the layout, filled or not, and then on the pet itself.
    for (int i = 1; i <= kSlots; ++i)
        if (auto slot = child("item" + std::to_string(i)))
            if (auto a = g_gArmature->showArmature("FateSellAnimation", slot)) a->setScale(kAnimaScale);
    if (auto figure = child("petIcon"))
        if (auto a = g_gArmature->showArmature("texiao1", figure)) a->setScale(kAnimaScale);
}

namespace {
void registerStarUp() {
    registerFeature("petStarUp").screen<ComponentAHuaXing>("app.views.ComponentAHuaXing");
}
}  // namespace

PF_REGISTER_MODULE("app.views.ComponentAHuaXing", [] { registerStarUp(); });
