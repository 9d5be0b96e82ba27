/*
 * Fills the parts of a shared pet detail body from two sources: the pet's own record in g_petMsg
 * and the pet_D row its cfgID points to. The fill functions are independent of each other and can
 * be repeated for another pet, while bindPages only attaches click handlers. Child widgets are
 * looked up by numbered names, and a layout that lacks one just skips that part. A pet without a
 * record leaves the body as it was.
 */
#include "app/views/wndPanle/petDecBody.h"

#include <cmath>
#include <string>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeParts.h"
#include "app/control/iconConTrol.h"
#include "app/gData/tbMsg/petMsg.h"

using namespace gnode;

namespace petdec {
namespace {

constexpr int kSlots = 5;

// Nil when the store is absent, so code that has passed the isTable() test on the result can use
// g_petMsg without a null test of its own.
Value petOf(const Value& petId) { return g_petMsg ? g_petMsg->getPetTbMsg(petId) : Value(); }
Value kindOf(const Value& pet) { return getCfgMsg(Value("pet_D"), pet.get("cfgID")); }

// Accepts a null widget, which lets callers pass a lookup result straight in.
void setVar(const WidgetPtr& w, const Value& v) {
    if (!w) return;
    w->setVar("value", v);
    w->flushVars();
}

// A number as shown: whole numbers without decimals, others to one decimal.
Value shownNumber(double v) { return Value(std::floor(v * 10 + 0.5) / 10); }

}  // namespace

// A missing slot, a value that is not a number and an id of 0 or less all read as 0, so callers
// need a single test for an empty slot.
int64_t skillInSlot(const Value& pet, int slot) {
    const Value id = pet.get({Value("skillMsg"), Value(slot), Value("cfgID")});
    return id.isNumber() && id.asNumber() > 0 ? id.asInt() : 0;
}

void bindPages(const ComponentPtr& body) {
    if (!body) return;
    // The handlers sit on children of body, so they hold a plain pointer: a shared one could make
    // body keep itself alive. They must not be called after body is destroyed.
    pf::ui::Component* raw = body.get();
    auto toPage = [raw](int page) {
        return [raw, page](const WidgetPtr&, const Value&) {
            if (auto c = raw->getController("c1")) c->setSelectedIndex(page);
        };
    };
    if (kid(body, "btnPageAtt")) g_SetBtnOne(body, "btnPageAtt", Value(1), toPage(0));
    if (kid(body, "btnPageSkill")) g_SetBtnOne(body, "btnPageSkill", Value(1), toPage(2));
    for (int i = 1; i <= kSlots; ++i)
        if (kid(body, "skillItem" + std::to_string(i)))
            g_SetBtnOne(body, "skillItem" + std::to_string(i), Value(i), toPage(2));
}

void fillSkillIcon(const ComponentPtr& icon, const Value& skillId) {
    if (!icon) return;
    const Value row = numOf(skillId) > 0 ? getCfgMsg(Value("petSkill_D"), skillId) : Value();
    // Covers both an empty slot and an id without a row. The other pages and the picture keep
    // their old values here, so a filled slot has to set c1 back to 0.
    if (!row.isTable()) {
        setPage(icon, "c1", 1);
        return;
    }
    setPage(icon, "c1", 0);
    if (auto w = kid(icon, "icon")) w->setIcon(iconConTrol::getPetSkillIcon(txt(row.get("icon"))));
    setPage(icon, "c3", static_cast<int64_t>(numOf(row.get("iconType"))));
    // Levels count from 1 and pages from 0: level 3 selects page 2, and a row without a level
    // counts as level 1, page 0.
    setPage(icon, "c2", static_cast<int64_t>(numOf(row.get("lev"), 1)) - 1);
}

void fillHead(const ComponentPtr& body, const Value& petId) {
    const Value pet = petOf(petId);
    if (!body || !pet.isTable()) return;
    const Value kind = kindOf(pet);
    setText(body, "textName", txt(kind.get("name")));
    // The grade also counts from 1: grade 4 selects page 3 of c5 but is written as 4.
    const int64_t quality = static_cast<int64_t>(numOf(kind.get("yanse"), 1));
    setPage(body, "c5", quality - 1);
    setText(body, "textQuality", "品质 " + std::to_string(quality));
    if (auto s = kid(body, "iconStar")) {
        // A nil star level hides the badge, whereas a level of 0 still shows one. A level that
        // svLevel gives no value for takes the icon of level 0.
        const Value star = pet.get("starLev");
        s->setVisible(!star.isNil());
        if (!star.isNil()) s->setIcon(iconConTrol::getRoleStarIcon(svLevel(numOf(star), "starLev").value_or(0)));
    }
    setShown(body, "textBianyi", numOf(pet.get("isBianyi")) != 0);
    if (auto picture = kid(kidCom(body, "petIcon"), "icon")) {
        picture->setIcon(iconConTrol::getPetIcon(txt(kind.get("icon"))));
        const double scale = numOf(kind.get("nScale"), 1);
        picture->setScale(scale, scale);
        picture->setPosition(numOf(kind.get("offx")), numOf(kind.get("offy")));
    }
}

void fillAtt(const ComponentPtr& body, const Value& petId) {
    const Value pet = petOf(petId);
    if (!body || !pet.isTable()) return;
    setText(body, "textLev", "等级：" + Value(numOf(pet.get("lev"), 1)).toString() + "级");
    // These widget names count from 0, unlike the attribute lines and skill icons below, which
    // count from 1.
    const std::vector<double> apt = g_petMsg->getZizi(petId);
    for (size_t i = 0; i < apt.size(); ++i)
        setVar(kid(body, "textAttZZ" + std::to_string(i)), shownNumber(apt[i]));
    for (int i = 1; i <= 4; ++i) {
        auto line = kid(body, "textAtt" + std::to_string(i));
        // The number in the widget's custom data decides which attribute the line shows; i only
        // finds the widget. A line without such a number is left alone.
        if (!line || !line->data().isNumber()) continue;
        const auto v = g_petMsg->getPetAtt(petId, line->data().asInt());
        // shownNumber keeps one decimal: 12.36 becomes floor(123.6 + 0.5) / 10 = 12.4. An
        // attribute without a value shows 0.
        setVar(line, shownNumber(v.value_or(0)));
    }
    const double owner = numOf(pet.get("inHero"));
    setText(body, "textOwner",
            "认主:" + (owner > 0 ? txt(getCfgMsg(Value("role_D"), Value(owner)).get("name"))
                                 : std::string()));
    // skillNum is the number of open slots: with 3, slots 1 to 3 are visible, even when empty, and
    // 4 and 5 are hidden. A count that svCount gives no value for hides all five.
    const int open = static_cast<int>(svCount(numOf(pet.get("skillNum")), "skillNum").value_or(0));
    for (int i = 1; i <= kSlots; ++i) {
        auto icon = kidCom(body, "skillItem" + std::to_string(i));
        if (!icon) continue;
        icon->setVisible(i <= open);
        if (i <= open) fillSkillIcon(icon, Value(skillInSlot(pet, i)));
    }
}

void fillBonds(const ComponentPtr& body, const Value& petId) {
    const Value pet = petOf(petId);
    auto list = kidCom(body, "qbList");
    if (!list || !pet.isTable()) return;
    const Value kind = kindOf(pet);
    for (int place = 1; place <= 3; ++place) {
        auto item = kidCom(list, "item" + std::to_string(place));
        if (!item) continue;
        const std::string p = std::to_string(place);
        const Value cond = kind.get("qbName" + p);
        // The kind's row names up to three bonds; a condition id of 0 or less means this place has
        // none. Visibility is set in both cases because the item may have been filled for another
        // pet before.
        if (numOf(cond) <= 0) {
            item->setVisible(false);
            continue;
        }
        item->setVisible(true);
        const std::string condition = txt(getCfgMsg(Value("petQban_D"), cond).get("qbDec1"));
        const std::string effect =
            txt(getCfgMsg(Value("petQbanDec_D"), kind.get("qbDec" + p)).get("qbDec1"));
        // Pairs the placeholder "x" with this kind's qbValue, so kinds can share one effect text
        // with different numbers.
        const std::string shown =
            g_inalienContentByTbNumber(effect, {"x"}, {kind.get("qbValue" + p)});
        setText(item, "title", condition + "时:\n" + shown);
        setPage(item, "c1", g_petMsg->mathPetQb(petId, place));
    }
}

void fillSkillPanels(const ComponentPtr& body, const Value& petId,
                     const std::function<void(int slot)>& onRemove) {
    const Value pet = petOf(petId);
    if (!body || !pet.isTable()) return;
    const int open = static_cast<int>(svCount(numOf(pet.get("skillNum")), "skillNum").value_or(0));
    for (int i = 1; i <= kSlots; ++i) {
        auto panel = kidCom(body, "skillPanle" + std::to_string(i));
        if (!panel) continue;
        panel->setVisible(i <= open);
        if (i > open) continue;
        const int64_t skill = skillInSlot(pet, i);
        fillSkillIcon(kidCom(panel, "skillIcon"), Value(skill));
        const Value row = skill > 0 ? getCfgMsg(Value("petSkill_D"), Value(skill)) : Value();
        // An open slot without a known skill still shows its panel, with the "not learned" text.
        setText(panel, "title", row.isTable() ? txt(row.get("dec")) : std::string("未学习"));
        auto btn = kid(panel, "btnTl");
        if (!btn) continue;
        // Removal needs both a callback and a known skill. The handler copies onRemove and the
        // slot, since it runs long after this call has returned.
        btn->setVisible(onRemove && row.isTable());
        if (onRemove && row.isTable())
            g_SetBtnOne(panel, "btnTl", Value(i),
                        [onRemove, i](const WidgetPtr&, const Value&) { onRemove(i); });
    }
}

}  // namespace petdec
