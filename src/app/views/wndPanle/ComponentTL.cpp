/*
 * Fills the refine side panel for one pet and sends the refine request. Opening looks the pet up
 * by the id in the first argument, writes a line for each skill slot, and shows the cost and the
 * button only when refineCost gives more than zero. The click handler works with the cost, last
 * filled slot and pet id copied at that opening, but reads the stone count afresh on each click.
 */
#include "app/views/wndPanle/ComponentTL.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/legacyPetSource.h"
#include "app/views/shopViewParts.h"
#include "public/define/define.h"

using namespace shopView;

namespace {
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
constexpr int64_t kAlchemyStone = 12003010;
// The skill id sits in value1 of the slot's record; callers take 0 as an empty slot.
int64_t skillOf(const Value& pet, int64_t slot) { return num(pet.get("skillMsg").get(Value(slot)).get("value1")); }
int colourOf(const Value& q) { return G_tb_TextColor.get(static_cast<int>(num(q))).value_or(2); }
}  // namespace

// Only the highest grade counts, not how many skills there are: grades 2 and 4 cost needNumTL + 3
// x needNumTLRation.
double ComponentTL::refineCost(const Value& pet) {
    double top = 0;
    bool any = false;
    for (int64_t s = 1; s <= 6; ++s)
        if (int64_t skill = skillOf(pet, s)) {
            any = true;
            top = std::max<double>(top, num(getCfgMsg("petSkill_D", Value(skill)).get("lev")));
        }
    if (!any) return 0;
    return tbGameConst.needNumTL + (top - 1) * tbGameConst.needNumTLRation;
}

void ComponentTL::openWnd(const std::vector<Value>& args) {
    if (!rootLayout) return;
    petID = args.empty() ? 0 : num(args[0]);
    const Value pet = g_legacyPetMsg ? g_legacyPetMsg->getpetTbMsg(petID) : Value();
    if (auto t = rootLayout->getChild("petName")) {
        t->setText(str(getCfgMsg("pet_D", pet.get("cfgID")).get("name")));
        g_setTextColor(t, colourOf(pet.get("yanse")));
    }
    const int64_t slots = num(pet.get("skillNum"));
    // filled counts the used slots, last keeps the number of the highest used one: skills in slots
    // 1 and 3 give 2 and 3.
    int64_t filled = 0, last = 0;
    for (int64_t s = 1; s <= 6; ++s) {
        auto line = rootLayout->getChild("TextSkill" + std::to_string(s));
        if (!line) continue;
        line->setVisible(s <= slots);
        if (s > slots) continue;
        const int64_t skill = skillOf(pet, s);
        if (skill == 0) {
            line->setText("无");
            g_setTextColor(line, 1);
            continue;
        }
        ++filled;
        last = s;
        const Value row = getCfgMsg("petSkill_D", Value(skill));
        const double lev = g_legacyPetMsg ? g_legacyPetMsg->getpetSkillTbMsgLev(skill) : 0;
        line->setText(str(row.get("name")) + " Lv" + std::to_string(static_cast<int64_t>(lev)));
        g_setTextColor(line, colourOf(row.get("lev")));
    }
    if (auto t = rootLayout->getChild("skillNum")) {
        t->setVar("value1", static_cast<double>(filled));
        t->setVar("value2", static_cast<double>(slots));
        t->flushVars();
    }
    const double cost = refineCost(pet);
    auto res = rootLayout->getChild("textRes");
    auto btn = rootLayout->getChild("btnSkill");
    if (res) res->setVisible(cost > 0);
    if (btn) btn->setVisible(cost > 0);
    if (cost <= 0) return;
    setText(rootLayout, "textRes", "炼金石：" + std::to_string(static_cast<int64_t>(cost)));
    // A copy of the id, so the click handler needs nothing from the panel object.
    const int64_t id = petID;
    g_SetBtnOne(rootLayout, "btnSkill", Value(), [cost, last, id](const WidgetPtr&, const Value&) {
        const double stones = g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(kAlchemyStone)).toNumber().value_or(0) : 0;
        if (stones < cost) {
            uiTip("材料不足");
            return;
        }
        // last is 1 when slot 1 alone holds a skill; a skill in a later slot lets the request
        // through.
        if (last == 1) {
            uiTip("宠物第一个原生技能无法提炼");
            return;
        }
        if (g_legacyPetMsg) g_legacyPetMsg->request_getPetMsg(4, id, 0);
    });
}

void ComponentTL::closeWnd() {
    auto host = g_WndMgr ? g_WndMgr->getWnd("B_Pet") : nullptr;
    if (host && host->rootLayout) setPage(host->rootLayout, "c2", 0);
}

namespace {
// The constant exists for its initialiser, which registers both classes by name before anything
// asks for them at run time.
const bool kRegistered = [] {
    registerPanleClass("ComponentTL", [] { return std::make_shared<ComponentTL>(); });
    registerPanleClass("Componenttouzi", [] { return std::make_shared<Componenttouzi>(); });
    return true;
}();
}  // namespace
