/*
 * Shows the pet hang-up state held by g_petBatMsg. openWnd writes only the texts; a pet or enemy
 * slot is drawn when setPetItem or setEnemyItem is called with its number. For a filled slot
 * setPetItem hands over to setPetPanle, which joins the pet's own record with its pet_D row, loads
 * the skill effect and finally calls initPetAtt for that pet.
 */
#include "app/views/b_guaji.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/itemPoolContorl.h"
#include "app/common/vemo_GButton.h"
#include "app/control/iconConTrol.h"
#include "app/gData/tbMsg/petBatMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/init/Feature.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

namespace {
using namespace shopView;
constexpr int kEffectPool = 10;
constexpr double kIconOffsetX = 43;

// The cast cuts the fraction off, so 12.9 shows as 12.
std::string whole(double v) { return std::to_string(static_cast<int64_t>(v)); }
}  // namespace

void b_guaji::initWnd() {
    // Neither button has an action yet.
    for (const char* name : {"btnTz", "btnOff"}) g_SetBtnOne(rootLayout, name, Value(1), bound([] {}));
}

void b_guaji::openWnd(const std::vector<Value>&) {
    if (!g_petBatMsg) return;
    if (auto t = child("textCeng")) {
        t->setVar("ceng", Value(g_petBatMsg->getpetBatCeng()));
        t->flushVars();
    }
    if (auto t = child("textEnemyHp")) {
        t->setVar("hp1", Value(g_petBatMsg->mathEnemyHp1()));
        t->setVar("hp2", Value(g_petBatMsg->mathEnemyHp2()));
        t->flushVars();
    }
    setText(rootLayout, "TxtDps", "当前杀怪：" + whole(g_petBatMsg->getpetBatDps()) + "怪/分钟(本层上限" +
                                      whole(g_petBatMsg->mathMaxEnemyHp()) + ")");
    setText(rootLayout, "TextOff", "离线时间：" + getStrTimeByS(g_petBatMsg->getpetBatOffTime()));
}

void b_guaji::setPetItem(int64_t slotId) {
    auto slot = childCom("petItem" + std::to_string(slotId));
    if (!slot || !g_petBatMsg) return;
    const Value rec = g_petBatMsg->getpetBatTbMsg(Value(slotId));
    // A slot has three looks: closed (c1 page 2, c4 page 1), open with a pet (c1 page 0) and open
    // but empty (c1 and c3 page 1). The closed case returns before petID is read.
    if (!rec.get("isOpen").truthy()) {
        for (auto [c, p] : {std::pair{"c1", 2}, {"c2", 0}, {"c3", 0}, {"c4", 1}}) setPage(slot, c, p);
        return;
    }
    setPage(slot, "c4", 0);
    const int64_t pet = num(rec.get("petID"));
    if (pet > 0) {
        for (const char* c : {"c1", "c2", "c3"}) setPage(slot, c, 0);
        // Must follow the loop above, which sets c2 to 0: setPetPanle then picks the c2 page from
        // the pet's yanse, for example page 2 for a yanse of 3.
        setPetPanle(slot, pet);
    } else {
        for (auto [c, p] : {std::pair{"c1", 1}, {"c2", 0}, {"c3", 1}}) setPage(slot, c, p);
    }
}

void b_guaji::setPetPanle(const ComponentPtr& slot, int64_t petId) {
    const Value rec = g_petMsg ? g_petMsg->getPetTbMsg(Value(petId)) : Value();
    const Value row = getCfgMsg("pet_D", rec.get("cfgID"));
    if (auto t = slot->getChild("textBianyi")) t->setVisible(rec.get("isBianyi").truthy());
    setText(slot, "textLev", std::to_string(num(rec.get("lev"))));
    if (auto star = slot->getChild("iconStarPet")) {
        star->setVisible(!rec.get("iconStarPet").isNil());
        star->setIcon(iconConTrol::getRoleStarIcon(num(rec.get("starLev"))));
    }
    setPage(slot, "c2", static_cast<int>(num(row.get("yanse")) - 1));
    slot->setData(Value(1));
    initItemPetSkillPool(slot, num(row.get("effctID")));
    if (auto icon = slot->getChild("icon")) {
        icon->setIcon(iconConTrol::getPetIcon(str(row.get("icon"))));
        const double s = row.get("nScale").asNumber(1);
        icon->setScale(s, s);
        // Only x gets the fixed offset: an offx of 10 places the icon at 53, while offy is used as
        // it is.
        icon->setPosition(row.get("offx").asNumber(0) + kIconOffsetX, row.get("offy").asNumber(0));
    }
    if (g_petBatMsg) g_petBatMsg->initPetAtt(petId);
}

void b_guaji::initItemPetSkillPool(const ComponentPtr& slot, int64_t effectId) {
    auto parent = com(slot, "effcPanrent");
    if (!parent || !g_itemPoolContorl) return;
    // Cleared before the name is checked, so the previous pet's effect also goes when the new pet
    // has none.
    g_itemPoolContorl->removeALlGJChild(parent);
    const std::string name = str(getCfgMsg("animaEffct_D", Value(effectId)).get("name"));
    if (!name.empty()) g_itemPoolContorl->initGJItemPool(parent, name, kEffectPool, "z_skillEffct", name);
}

void b_guaji::setEnemyItem(int64_t slotId) {
    auto parent = com(childCom("enemyItem" + std::to_string(slotId)), "parentPanle");
    if (!parent || !g_petBatMsg) return;
    // The old enemy is removed first; if the store returns no widget, the slot stays empty.
    parent->removeChildren();
    if (auto enemy = g_petBatMsg->getEnemyIcon(Value(slotId))) parent->addChild(enemy);
}

namespace {
void registerGuajiScreen() { registerFeature("b_guaji").screen<b_guaji>("app.views.b_guaji"); }
}  // namespace

PF_REGISTER_MODULE("app.views.b_guaji", [] { registerGuajiScreen(); });
