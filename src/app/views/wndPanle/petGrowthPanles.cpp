/*
 * Runs the pet level-up and star-up panels: opening fills the texts, and a click checks stock and
 * limits before it sends request_getPetMsg. The level-up panel works on the pet id it was opened
 * with, while the star-up panel asks the store for the currently touched pet. Closing either one
 * turns the host window B_Pet back to its first c2 page. Without a pet store the panels still
 * open, but no request is sent.
 */
#include "app/views/wndPanle/petGrowthPanles.h"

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
constexpr int64_t kFruit = 12003009;
constexpr int kRefusalColour = 22;
int colourOf(const Value& q) { return G_tb_TextColor.get(static_cast<int>(num(q))).value_or(2); }
// No bag and no number for the goods both count as 0 held.
double held(int64_t goods) {
    return g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(goods)).toNumber().value_or(0) : 0;
}
// The cast drops decimals and does not round: 7.9 is written as 7.
std::string whole(double v) { return std::to_string(static_cast<int64_t>(v)); }
void showPetName(const std::shared_ptr<pf::ui::Component>& root, const Value& pet) {
    auto t = root ? root->getChild("petName") : nullptr;
    if (!t) return;
    t->setText(str(getCfgMsg("pet_D", pet.get("cfgID")).get("name")));
    g_setTextColor(t, colourOf(pet.get("yanse")));
}
void hostPageZero() {
    auto host = g_WndMgr ? g_WndMgr->getWnd("B_Pet") : nullptr;
    if (host && host->rootLayout) setPage(host->rootLayout, "c2", 0);
}
}  // namespace

// Linear in the level: level 1 needs 100, level 2 needs 150 and level 10 needs 100 + 9 x 50 = 550.
double ComponentLevUp::needFruit(double level) { return 100 + (level - 1) * 50; }

void ComponentLevUp::openWnd(const std::vector<Value>& args) {
    if (!rootLayout) return;
    // Reopening without an id keeps the pet of the last opening; before any id was given, petID is
    // 0.
    if (!args.empty() && !args[0].isNil()) petID = num(args[0]);
    const Value pet = g_legacyPetMsg ? g_legacyPetMsg->getpetTbMsg(petID) : Value();
    showPetName(rootLayout, pet);
    const double level = static_cast<double>(num(pet.get("Level")));
    const double aptitude = g_legacyPetMsg ? g_legacyPetMsg->getPetZZ(petID) : 0;
    const double need = needFruit(level);
    setText(rootLayout, "textZZ", "资质：" + whole(aptitude));
    setText(rootLayout, "TextZC", whole(level) + "级");
    setText(rootLayout, "textNeedCl", "妖兽果x" + whole(need));
    const Value row = getCfgMsg("pet_D", pet.get("cfgID"));
    for (int64_t i = 1; i <= 4; ++i) {
        if (auto t = rootLayout->getChild("TextAtt" + std::to_string(i))) {
            // The gain is the base attribute at the next level minus the one at this level, with
            // the same aptitude: 120 against 112 shows 8.
            const double gain = g_legacyPetMsg ? g_legacyPetMsg->mathPetBaseAtt(level + 1, i, aptitude, petID) -
                                                     g_legacyPetMsg->mathPetBaseAtt(level, i, aptitude, petID)
                                               : 0;
            t->setVar("value", gain);
            t->flushVars();
        }
        if (auto t = rootLayout->getChild("TextAttCe" + std::to_string(i))) {
            // Unlike the gain above, this comes straight from the pet_D row and does not depend on
            // the pet's level.
            t->setVar("value", row.get("addAttCe" + std::to_string(i)).toNumber().value_or(0));
            t->flushVars();
        }
    }
    // The handler works with copies and so does not need the panel object. Id, cost and pet level
    // are those of this opening, while stock and role level are read at the click.
    const int64_t id = petID;
    g_SetBtnOne(rootLayout, "btnLeUp", Value(), [id, need, level](const WidgetPtr&, const Value&) {
        if (held(kFruit) < need) {
            uiTip("妖兽果不足");
            return;
        }
        // Holding exactly the needed fruits is enough, but the pet must be strictly below the
        // role: a level 20 pet of a level 20 role is refused.
        if (level >= roleLev()) {
            uiTip("无法超过角色等级");
            return;
        }
        if (g_legacyPetMsg) g_legacyPetMsg->request_getPetMsg(6, id, 0);
    });
}

void ComponentLevUp::closeWnd() { hostPageZero(); }

// The old tile has to be unmarked before stone changes, because stone is the only record of which
// tile is marked. Without a list nothing changes, the selection included.
void ComponentLevUpStar::selectStone(int64_t k) {
    auto listW = rootLayout ? rootLayout->getChild("list") : nullptr;
    auto list = listW ? listW->asCom() : nullptr;
    if (!list) return;
    if (auto was = list->getChild("item" + std::to_string(stone))) setPage(was, "c1", 0);
    stone = k;
    if (auto now = list->getChild("item" + std::to_string(k))) setPage(now, "c1", 1);
    // The tile number gives the goods id by addition: tile 3 is 12003020 + 3 = 12003023.
    setText(rootLayout, "textDec", str(getCfgMsg("goods_D", Value(stoneOf(k))).get("dec")));
}

void ComponentLevUpStar::openWnd(const std::vector<Value>&) {
    if (!rootLayout) return;
    // The button's handler may outlive the panel, so it holds a weak pointer and does nothing once
    // the panel is gone. shared_from_this() needs the panel to be owned by a shared_ptr, which the
    // make_shared in the registration below provides.
    std::weak_ptr<ComponentLevUpStar> weak = std::static_pointer_cast<ComponentLevUpStar>(shared_from_this());
    g_SetBtnOne(rootLayout, "btnLeUp", Value(), [weak](const WidgetPtr&, const Value&) {
        auto self = weak.lock();
        if (!self) return;
        // Stone and pet are both read at the click, so the request follows the latest selection. A
        // pet already at maxPetStarLev is refused.
        const int64_t s = stoneOf(self->stone);
        if (held(s) <= 0) {
            uiTip("物品不足", kRefusalColour);
            return;
        }
        const int64_t id = g_legacyPetMsg ? g_legacyPetMsg->cutTouchID() : 0;
        const Value pet = g_legacyPetMsg ? g_legacyPetMsg->getpetTbMsg(id) : Value();
        if (static_cast<double>(num(pet.get("starLev"))) >= static_cast<double>(tbGameConst.maxPetStarLev)) {
            uiTip("宠物已满星", kRefusalColour);
            return;
        }
        if (g_legacyPetMsg) g_legacyPetMsg->request_getPetMsg(7, id, s);
    });
    const int64_t selected = g_legacyPetMsg ? g_legacyPetMsg->cutTouchID() : 0;
    showPetName(rootLayout, g_legacyPetMsg ? g_legacyPetMsg->getpetTbMsg(selected) : Value());
    // Each opening starts at tile 1 again; on a reused panel this also unmarks the tile chosen
    // last time.
    selectStone(1);
    auto listW = rootLayout->getChild("list");
    auto list = listW ? listW->asCom() : nullptr;
    for (int64_t k = 1; k <= 7 && list; ++k) {
        auto tile = list->getChild("item" + std::to_string(k));
        if (!tile) continue;
        const int64_t s = stoneOf(k);
        const auto [name, quality] = uiItemNameQuality(static_cast<double>(s));
        if (auto t = tile->asCom() ? tile->asCom()->getChild("title") : nullptr) {
            t->setText(name);
            g_setTextColor(t, colourOf(Value(static_cast<int64_t>(quality))));
        }
        setText(tile, "textNum", "数量：" + whole(held(s)));
        // Tiles are bound through list, their parent. Each handler copies its own k, as the loop
        // variable is gone by the time of a click.
        g_SetBtnOne(list, "item" + std::to_string(k), Value(k), [weak, k](const WidgetPtr&, const Value&) {
            if (auto self = weak.lock()) self->selectStone(k);
        });
    }
}

void ComponentLevUpStar::closeWnd() { hostPageZero(); }

namespace {
const bool kRegistered = [] {
    registerPanleClass("ComponentLevUp", [] { return std::make_shared<ComponentLevUp>(); });
    registerPanleClass("ComponentLevUpStar", [] { return std::make_shared<ComponentLevUpStar>(); });
    return true;
}();
}  // namespace
