// response_petMsg: writes the pet store, the egg-shop stock, the pet-skill books of the bag
// and the hero records the answer carries, then redraws the pet screens, the hero screen,
// the bag and the battle screen's pet panel through their ports. It runs no response tag.
#include <string>

#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/control/baseConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/serverContorl/svResponsePet.h"
#include "platform/engine/Node.h"

namespace {

constexpr const char* kPetWnd = "B_petSence";

// A nil value becomes an empty string, so a missing name or status leaves a gap in a tip instead
// of printed nil text.
std::string text(const Value& v) { return v.isNil() ? std::string() : v.toString(); }
// A value that is not a number counts as 0, so callers cannot tell a missing field from a real
// zero.
double num(const Value& v) { return v.isNumber() ? v.asNumber() : 0; }

// False also when the window has no root node, so callers need no separate check that it was
// created.
bool petScreenVisible() {
    const pf::NodePtr root = uiWndRootNode(kPetWnd);
    return root && root->isVisible();
}

// With no pet touched the port returns an empty optional, which becomes a nil Value; the panel
// calls below are then made with nil.
Value touchedPet() { return ports::B_petSence.touchPetID().value_or(Value()); }
Value shownBook() { return ports::B_petSence.showSkillID().value_or(Value()); }

// nType 0 replaces the store; every other patches it by id. The last record is the
// answer's current pet.
Value storePets(const Value& r, int64_t nType) {
    const Value list = r.get("tbPetInfo");
    if (nType == 0) {
        // On a load, a missing or malformed list empties the store, while the patch path below
        // leaves it untouched in that case.
        g_petMsg->setPetTbMsgAll(list.isTable() ? list : Value::table());
        return Value();
    }
    Value last;
    if (!list.isTable()) return last;
    for (const auto& [key, rec] : list.tbl()->entries()) {
        g_petMsg->setPetTbMsg(rec);
        // With several records, the last one in entries() order wins; its key plays no part.
        last = rec;
    }
    return last;
}

// The hero record a bind or recall carries, with its bonds counted again; false without one.
bool storeOwner(const Value& r) {
    const Value hero = r.get("heroInfo");
    if (!hero.isTable() || !g_heroMsg) return false;
    g_heroMsg->setheroInfoTbMsgOne(hero);
    const Value heroId = hero.get("id");
    // The hero is stored even when its id is not a number; then only the recount of its bonds is
    // left out, and the result is still true.
    if (heroId.isNumber()) g_petMsg->mathPetQBContorlOne(heroId.asInt());
    return true;
}

// Takes the hero from the answer and falls back to the one the hero screen shows. The fallback
// matters for a recall, which goes on without a hero record. If neither gives an id, the panel
// call receives nil.
void redrawHeroPet(const Value& r) {
    ports::B_playerSence.setPetPanle();
    Value heroId = r.get("heroInfo").get("id");
    if (heroId.isNil())
        if (const auto shown = ports::B_playerSence.heroID()) heroId = Value(*shown);
    ports::B_playerSence.reloadHeroDecPanleAtt(heroId);
}

// Handles the exchange of one book for another: status is the id given away, value the id
// received. The bag is not written here, so both counts are what the bag store holds when this
// answer is handled.
void bookTraded(const Value& r) {
    const Value spentId = r.get("status"), gainedId = r.get("value");
    const double spent = g_bagMsg ? num(g_bagMsg->getPetSkillMsg(spentId)) : 0;
    const double gained = g_bagMsg ? num(g_bagMsg->getPetSkillMsg(gainedId)) : 0;
    // Rows appear or vanish only if the spent book ran out or the gained one is the first of its
    // kind. With 2 spent books left and 3 of the gained, two rows are redrawn; with 0 left, or 1
    // gained, the list is rebuilt. Without a bag store both counts are 0, which also rebuilds.
    const bool rebuild = spent == 0 || gained == 1;
    if (petScreenVisible()) {
        if (rebuild) {
            ports::B_petSence.initPetSkillList();
            ports::B_petSence.hideSkillBookDec();
        } else {
            ports::B_petSence.setPetSkillItemOne(spentId);
            ports::B_petSence.setPetSkillItemOne(gainedId);
        }
        // Must follow the rebuild, which hides the description: if copies of the spent book
        // remain, the description comes back here, otherwise it stays hidden.
        if (spent != 0) ports::B_petSence.showSkillBookDec(shownBook());
    }
    if (rebuild) {
        ports::b_bagSence.setGoodsList(4);
        ports::b_bagSence.showSkillDecPanle(false);
    } else {
        ports::b_bagSence.setPetSkillListItemOne(spentId);
        ports::b_bagSence.setPetSkillListItemOne(gainedId);
    }
    // Same order as on the pet screen: a rebuild closes the panel first, and it reopens only while
    // copies of the spent book are left.
    if (spent != 0) ports::b_bagSence.showSkillDecPanle(true);
}

// The tip needs an answer without error text, a role level above 2 and a known pet row; the
// redraws at the end happen regardless. Without a role control the level counts as 1, so no tip
// appears.
void petGained(const Value& r, const Value& current) {
    const Value row = getCfgMsg("pet_D", r.get("value"));
    const double lev = g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1;
    if (r.get("szerror").isNil() && lev > 2 && row.isTable()) {
        const bool mutant = num(current.get("isBianyi")) != 0;
        // For a status of 80 the name is followed by (资质80), or by (变异-资质80) when the current
        // record has a non-zero isBianyi.
        const std::string tip = "获得：" + text(row.get("name")) + (mutant ? "(变异-资质" : "(资质") +
                                text(r.get("status")) + ")";
        // A yanse that svLevel does not accept is looked up as -1, and a lookup without a result
        // falls back to colour 2.
        const auto colour = G_tb_TextColor2.get(svLevel(num(row.get("yanse")), "yanse").value_or(-1));
        uiTip(tip, colour.value_or(2));
    }
    ports::B_petSence.setPetList();
    ports::B_petSence.setResItem();
}

}  // namespace

void response_petMsg(const Value& r) {
    if (!g_petMsg) return;
    // A record without an operation only patches the records it carries.
    const int64_t nType = r.get("nType").isNumber() ? r.get("nType").asInt() : -1;
    // The pet records are written before the switch, so the redraws in its branches work on the
    // new store. Keep this first.
    const Value current = storePets(r, nType);
    const Value status = r.get("status");
    const bool petShown = petScreenVisible();
    switch (nType) {
        case 1:
            // A bind without a hero record ends here, with no redraw and no tip, although its pet
            // records are already stored.
            if (!storeOwner(r)) return;
            g_petMsg->delPetAtt(status);
            redrawHeroPet(r);
            uiTip("宠物认主");
            break;
        case 2:
            // The result is ignored on purpose of flow: a recall continues without a hero record,
            // and redrawHeroPet then uses the hero on screen.
            storeOwner(r);
            g_petMsg->delAddQbPetAtt(status);
            redrawHeroPet(r);
            ports::B_playerSence.petDecClosed();
            if (petShown) ports::B_petSence.setPetDecPanleAtt(touchedPet());
            ports::g_ComponentPetDecPanle.closeWnd();
            uiTip("撤下宠物");
            break;
        case 5:
            // Only a value of 1 reads as locked; another number or a missing value reads as
            // unlocked.
            uiTip(num(r.get("value")) == 1 ? "宠物锁定" : "宠物解锁");
            if (petShown) {
                ports::B_petSence.setPetItemOne(status);
                ports::B_petSence.setPetDecPanleClock(touchedPet());
            }
            break;
        case 7:
            if (petShown) {
                ports::B_petSence.setPetList();
                ports::B_petSence.setPetDecPanleClock(touchedPet());
                ports::B_petSence.setResItem();
            }
            // These two calls lie outside the visibility test, so they also run when the pet
            // screen is hidden.
            ports::ComponentAHuaXing.reopen();
            ports::ComponentAHuaXing.showAnima();
            uiTip("星级提升");
            break;
        case 8:
            // Runs before the panel is redrawn, and also while the screen is hidden, so the pet's
            // figures do not depend on the screen being open.
            g_petMsg->mathPetAtt(status);
            if (petShown) {
                ports::B_petSence.setPetDecPanle(touchedPet());
                // A value of 0, or none, rebuilds the book list and hides the description;
                // otherwise only the shown book's description and row are redrawn.
                if (num(r.get("value")) == 0) {
                    ports::B_petSence.initPetSkillList();
                    ports::B_petSence.hideSkillBookDec();
                } else {
                    ports::B_petSence.showSkillBookDec(shownBook());
                    ports::B_petSence.setPetSkillItemOne(shownBook());
                }
            }
            uiTip("习得技能");
            break;
        case 9:
            g_petMsg->mathPetAtt(status);
            if (petShown) {
                ports::B_petSence.setPetDecPanle(touchedPet());
                ports::B_petSence.initPetSkillList();
            }
            uiTip("卸下技能");
            break;
        case 10:
            uiTip("宠物等级提升");
            if (petShown) {
                ports::B_petSence.setPetItemOne(status);
                ports::B_petSence.setPetDecPanle(touchedPet());
                ports::B_petSence.setResItem();
            }
            break;
        case 11:
            // No test of petShown here: bookTraded checks the pet screen itself, because its bag
            // redraws must run either way.
            bookTraded(r);
            break;
        case 12:
            // The ids are the table's values, not its keys. Deletion comes after storePets, so a
            // pet both patched and deleted by one answer ends up deleted.
            if (const Value gone = r.get("tbDelMsg"); gone.isTable())
                for (const auto& [key, id] : gone.tbl()->entries()) g_petMsg->delPetTbMsg(id);
            if (petShown) {
                ports::B_petSence.setPetList();
                ports::B_petSence.setResItem();
            }
            break;
        case 13:
            if (petShown) ports::B_petSence.setResItem();
            break;
        case 14:
            if (g_bagMsg) g_bagMsg->setPetSkillTbMsg(r.get("skillInfo"));
            break;
        case 100:
            g_petMsg->setPetDanshopTbMsgAll(r.get("DanShopInfo"));
            // Set once a whole stock has been stored; the patch of code 101 leaves the flag alone.
            g_petMsg->danInfoStatus = true;
            ports::B_petGetSence.setDanItemALl();
            break;
        case 101:
            if (const Value entries = r.get("DanShopInfo"); entries.isTable())
                for (const auto& [key, e] : entries.tbl()->entries()) g_petMsg->setPetDanshopTbMsg(e);
            ports::B_petGetSence.setDanItemOne(status);
            ports::B_petGetSence.touchDanItem();
            ports::B_petGetSence.showAnima(status);
            break;
        case 102:
        case 103:
            g_petMsg->setPetDanshopTbMsgAll(r.get("DanShopInfo"));
            g_petMsg->danInfoStatus = true;
            ports::B_petGetSence.setDanItemALl();
            ports::B_petGetSence.setResItem();
            ports::B_petGetSence.setText();
            uiTip("刷新完成");
            break;
        case 1000:
            // Here current is the last record stored above; without one it is nil and the tip
            // takes the plain form.
            petGained(r, current);
            break;
        case 1001:
            // The port takes an integer, so a status of another kind is dropped.
            if (status.isNumber()) ports::B_batSence.setPetPanleDrop(status.asInt());
            break;
        default:
            break;
    }
}
