/*
 * Shows one pet's details in a popup that is built on the first opening and only refilled while it
 * stays up. panel_ doubles as the shown flag: openWnd creates it and closeWnd removes and clears
 * it, then tells three windows that it is gone. The item pool calls follow the same pair, hitPanle
 * on creation and showPanle on removal.
 */
#include "app/views/wndPanle/ComponentPetDecPanle.h"

#include "app/common/g_global.h"
#include "app/common/itemPoolContorl.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeParts.h"
#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/popupParts.h"
#include "app/views/wndPanle/petDecBody.h"
#include "platform/module/Module.h"

std::unique_ptr<ComponentPetDecPanle> g_ComponentPetDecPanle;

using namespace gnode;

namespace {
constexpr double kPopupX = 25, kPopupY = 100;

// Goes through the global instead of a captured pointer, so a tap does nothing once the object is
// gone.
void closePopup(const WidgetPtr&, const Value&) {
    if (g_ComponentPetDecPanle) g_ComponentPetDecPanle->closeWnd();
}
}  // namespace

void ComponentPetDecPanle::openWnd(const Value& petId, const Value& heroId) {
    petId_ = petId;
    heroId_ = heroId;
    // Set-up that must happen once per popup. Opening again for another pet skips it, so hitPanle
    // is not repeated without a showPanle between.
    if (!panel_) {
        panel_ = popup::make("ComponentPetDecPanle", kPopupX, kPopupY, G_tishiLocalZOrder);
        if (!panel_) return;
        if (g_itemPoolContorl) g_itemPoolContorl->hitPanle();
        g_SetBtnOne(panel_, "closeBtn", Value(1), closePopup);
        petdec::bindPages(kidCom(panel_, "decBody"));
    }
    auto body = kidCom(panel_, "decBody");
    petdec::fillSkillPanels(body, petId, {});
    petdec::fillBonds(body, petId);
    petdec::fillAtt(body, petId);
    petdec::fillHead(body, petId);
    // Bound on every opening because the handler captures the ids; one kept from an earlier
    // opening would act on the earlier pet.
    g_SetBtnOne(panel_, "btnDel", Value(1), [petId, heroId](const WidgetPtr&, const Value&) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_petMsg(Value(2), petId, Value(), heroId);
    });
    g_SetBtnOne(panel_, "btnDel2", Value(1), [petId](const WidgetPtr&, const Value&) {
        if (petId.isNumber()) ports::g_fubenFZMsg.isDelPet(petId.asInt());
    });
    const double hero = numOf(heroId);
    // Nil and 0 give page 0, a hero id such as 7 gives page 2, and a negative one such as -1 gives
    // page 1.
    setPage(panel_, "c2", heroId.isNil() ? 0 : (hero > 0 ? 2 : (hero < 0 ? 1 : 0)));
}

void ComponentPetDecPanle::closeWnd() {
    if (!panel_) return;
    popup::remove(panel_);
    // Cleared before the windows are told, so shown() is already false for them and a nested
    // closeWnd returns at once.
    panel_.reset();
    ports::B_playerSence.petDecClosed();
    ports::B_petBagSence.petDecClosed();
    ports::B_mapFuben3.petDecClosed();
    if (g_itemPoolContorl) g_itemPoolContorl->showPanle();
}

namespace {
void registerPetPopup() {
    registerFeature("ComponentPetDecPanle")
        .panel(g_ComponentPetDecPanle)
        .offer(ports::g_ComponentPetDecPanle.openWnd,
               [](const Value& petId, const Value& heroId) {
                   // The global is looked up at each call, so the port does nothing while no popup
                   // object exists.
                   if (g_ComponentPetDecPanle) g_ComponentPetDecPanle->openWnd(petId, heroId);
               })
        .offer(ports::g_ComponentPetDecPanle.closeWnd, [] {
            if (g_ComponentPetDecPanle) g_ComponentPetDecPanle->closeWnd();
        });
}
}  // namespace

PF_REGISTER_MODULE("app.views.wndPanle.ComponentPetDecPanle", [] { registerPetPopup(); });
