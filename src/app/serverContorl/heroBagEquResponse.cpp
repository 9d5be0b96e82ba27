// The hero, bag and equipment answers: response_getHeroMsg, response_getBagMsg and
// response_getEquMsg. They write the hero, bag and equipment stores, drop the cached
// attributes of the heroes concerned and refresh the hero and equipment screens that are
// open. Every call into those screens is in this file.
#include <string>

#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/control/getNameConTrol.h"
#include "app/control/heroRuleLinks.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/countMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/gData/tbMsg/playerMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseHero.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/engine/Node.h"
#include "public/define/define.h"

namespace {
// Three handlers share one shape: nType becomes op, the stores are written, cached hero attributes
// are dropped, and only then are the screens redrawn and the tip and sound given. That order
// matters because the redraws are meant to show the new state. Each store global is tested before
// use, so an answer still gives its tips when a store does not exist. Every path through the three
// handlers ends by running the response tag, including refusals and unknown codes.
constexpr const char* kHeroWnd = "B_playerSence";
constexpr const char* kBagWnd = "b_bagSence";
constexpr const char* kPickWnd = "b_seleEuqSence";
// Inclusive upper bound for the goods ids that bag answer 1 stores: 13004008 is kept, 13004009 is
// skipped. The tbCailiaoInfo records of answer 3 are not held to it.
constexpr int64_t kLastStoredGoods = 13004008;

bool is(const Value& v, double n) { return v.isNumber() && v.asNumber() == n; }
std::string text(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

void eachRecord(const Value& list, const std::function<void(const Value&)>& fn) {
    if (!list.isTable()) return;
    for (const auto& entry : list.tbl()->entries()) fn(entry.second);
}

// Building a std::string makes this a comparison of text, not of pointers.
bool onTop(const char* wndId) { return uiTopWndId() == std::string(wndId); }

// The hero screen is open and its root shown.
bool heroScreenVisible() {
    // A window without a root node, or with a hidden one, counts as not visible, so this is a test
    // of the node and not just of the window being open.
    const pf::NodePtr root = uiWndRootNode(kHeroWnd);
    return root && root->isVisible();
}

// Nil when the screen has no hero selected; callers that need an id must test for a number first.
Value shownHeroId() {
    const auto id = ports::B_playerSence.heroID();
    return id ? Value(*id) : Value();
}

std::string heroName(const Value& heroId) {
    return text(getCfgMsg("role_D", heroId).get("name"));
}

// Slots run from 1 to 3. A slot of 0, 4 or nil is logged and refused, and the caller then skips
// only the redraw of that slot, not the rest of the answer.
bool validTeamSlot(const Value& slot) {
    if (slot.isNumber() && slot.asNumber() >= 1 && slot.asNumber() <= 3) return true;
    ccErrolog("line-up slot out of range, ignored:", slot);
    return false;
}

}  // namespace

// ---- response_getHeroMsg ----

void response_getHeroMsg(const Value& r) {
    const Value list = r.get("heroInfo");
    const Value nType = r.get("nType");
    Value hero;
    // Every record is stored further down, but the tips and single-hero redraws use just the last
    // one walked. An empty or missing list leaves hero nil.
    eachRecord(list, [&](const Value& rec) { hero = rec; });
    const Value heroId = hero.get("id");
    const int64_t op = nType.isNumber() ? nType.asInt() : -1;
    switch (op) {
        case 0:
            // A missing list leaves the stored heroes as they are instead of emptying them.
            if (g_heroMsg && list.isTable()) g_heroMsg->setAllHeroInfoTbMsg(list);
            break;
        case 1:
        case 2: {
            if (g_heroMsg) eachRecord(list, [](const Value& rec) { g_heroMsg->setheroInfoTbMsgOne(rec); });
            // Has to follow the store writes above, so that it works on the new line-up. Its
            // result decides whether the attribute panel is redrawn below.
            const bool bond = g_petMsg && g_petMsg->mathPetQBContorlAll();
            ports::B_playerSence.setBatBtn();
            // A hero joining the line-up carries its slot in its own batIndex, while for one
            // leaving the slot comes in status. With op 2 and status 3, slot 3 is redrawn.
            const Value slot = op == 1 ? hero.get("batIndex") : r.get("status");
            if (validTeamSlot(slot)) ports::B_playerSence.setBatHeroPanleOne(slot);
            ports::B_playerSence.setListItemOne(Value(), heroId, op == 1 ? 0 : 1);
            if (bond) ports::B_playerSence.reloadHeroDecPanleAtt(heroId);
            if (op == 1) {
                uiTip("出战" + heroName(heroId));
                uiPlayEffect(30);
            } else {
                uiTip("撤下" + heroName(heroId));
            }
            ports::g_fubenMsg.cleanHeroMsg();
            break;
        }
        case 3:
            if (g_heroMsg) eachRecord(list, [](const Value& rec) { g_heroMsg->setheroInfoTbMsgOne(rec); });
            ports::B_playerSence.setBatBtn();
            ports::B_playerSence.setListItemOne(Value(), heroId, 1);
            // The icon follows the hero on display, which need not be the one just activated.
            ports::B_playerSence.setHeroIcon(shownHeroId());
            uiTip(heroName(heroId) + "激活");
            uiPlayEffect(30);
            break;
        case 4:
            uiTip("开启战位" + text(r.get("status")));
            uiPlayEffect(30);
            break;
        case 5:
        case 6:
        case 7:
            if (g_heroMsg) eachRecord(list, [](const Value& rec) { g_heroMsg->reloadHeroInfoTy(rec); });
            // Skill levels and pills feed the attributes: those heroes compute afresh.
            if (g_heroMsg && op != 6)
                eachRecord(list, [](const Value& rec) {
                    // A record without a numeric id has no hero to reset and is passed over.
                    if (rec.get("id").isNumber()) g_heroMsg->reloadRoleByNil(rec.get("id").asInt());
                });
            if (op == 5) {
                uiTip("技能升级");
                uiPlayEffect(45);
            } else if (op == 6) {
                if (g_bagMsg) {
                    // Both lists hold bare ids, not records. Additions run first, so an id that
                    // appears in both lists ends up out of the bag.
                    eachRecord(r.get("tbAddBagMsg"), [](const Value& id) { g_bagMsg->setBagEuqTbMsg(id); });
                    eachRecord(r.get("tbDelBagMsg"), [](const Value& id) { g_bagMsg->delBagEuqTbMsg(id); });
                }
                if (uiIsWndOpen(kHeroWnd)) {
                    const Value shown = shownHeroId();
                    // Op 6 was left out of the reset above; here the shown hero's attributes are
                    // dropped before the panels below are reloaded.
                    if (g_heroMsg && shown.isNumber()) g_heroMsg->reloadRoleByNil(shown.asInt());
                    ports::B_playerSence.showEquChange(true);
                    ports::B_playerSence.setHeroEquPanle();
                    ports::B_playerSence.reloadHeroDecPanleAtt(shown);
                    ports::B_playerSence.reloadHeroSkillPanle(shown);
                }
                uiPlayEffect(57);
            } else {
                ports::B_playerSence.setGoodsText();
                ports::B_playerSence.reloadHeroDecPanleAtt(heroId);
                uiPlayEffect(30);
            }
            break;
        default:
            break;
    }
    openResponseTagFunc(svTag::getHeroMsg);
}

// ---- response_getBagMsg ----

void response_getBagMsg(const Value& r) {
    const Value nType = r.get("nType");
    const int64_t op = nType.isNumber() ? nType.asInt() : -1;
    // Only the store writes depend on g_bagMsg; the tip for op 11 and the response tag below run
    // without it.
    if (g_bagMsg) {
        switch (op) {
            case 0:
                // Replaces the whole list, so it needs a real table; when the field is absent the
                // current list stays.
                if (r.get("euqInfos").isTable()) g_bagMsg->setBagEuqTbMsgAll(r.get("euqInfos"));
                break;
            case 1:
                eachRecord(r.get("tbGoodsInfo"), [](const Value& rec) {
                    // A record without an id counts as 0 and so passes the bound.
                    if (rec.get("id").asNumber(0) <= kLastStoredGoods) g_bagMsg->setGoodsTbMsg(rec);
                });
                break;
            case 2:
                if (r.get("tbRuneInfo").isTable()) g_bagMsg->setRuneTbMsgAll(r.get("tbRuneInfo"));
                break;
            case 3:
                eachRecord(r.get("tbCailiaoInfo"), [](const Value& rec) { g_bagMsg->setGoodsTbMsg(rec); });
                break;
            default:
                break;
        }
    }
    if (op == 11) {
        uiTip("背包+5");
        uiPlayEffect(30);
    }
    openResponseTagFunc(svTag::getBagMsg);
}

// ---- response_getEquMsg ----

namespace {
// inRole above 0 means a hero wears the piece; a missing inRole counts as 0, not worn.
bool worn(const Value& rec) { return rec.get("inRole").asNumber(0) > 0; }

// Stores every record of the answer; the last one walked.
Value storeAll(const Value& r, const std::function<void(const Value&)>& each = {}) {
    Value last;
    eachRecord(r.get("tbEquInfo"), [&](const Value& rec) {
        if (g_zbMsg) g_zbMsg->setEuqTbMsg(rec);
        // Runs after the record has gone to the equipment store, so a callback may rely on it
        // being there.
        if (each) each(rec);
        last = rec;
    });
    // Nil when the answer has no records, which is why callers test the id they take from it.
    return last;
}

// Only ever adds: a worn piece is skipped here, but one already on the bag list is not removed.
void bagAddUnlessWorn(const Value& rec) {
    if (g_bagMsg && !worn(rec)) g_bagMsg->setBagEuqTbMsg(rec.get("id"));
}

// Redraws for the hero on display, whoever wears the item, and does nothing while the hero screen
// is hidden.
void redrawShownHeroByEqu(const Value& equId) {
    if (heroScreenVisible()) ports::B_playerSence.reloadHeroDecPanleByEqu(shownHeroId(), equId);
}

}  // namespace

void response_getEquMsg(const Value& r) {
    const Value nType = r.get("nType");
    const Value status = r.get("status");
    const int64_t op = nType.isNumber() ? nType.asInt() : -1;
    switch (op) {
        case 0:
            if (g_zbMsg && r.get("tbEquInfo").isTable()) g_zbMsg->setEuqTbMsgAll(r.get("tbEquInfo"));
            break;
        case 1: {
            // Any non-nil noTis, even 0, silences the tip for each piece. Storing, counting and
            // the sound are not affected.
            const bool silent = !r.get("noTis").isNil();
            storeAll(r, [&](const Value& rec) {
                rec.set("isNew", 1);
                if (g_bagMsg) g_bagMsg->setBagEuqTbMsg(rec.get("id"));
                if (!silent && g_getNameConTrol) {
                    // The tip takes its colour from yanse; a value that the colour table does not
                    // know falls back to 2.
                    const CfgItemInfo info = g_getNameConTrol->getAllMsg(rec.get("cfgID").asNumber(0));
                    uiEquTip(info.displayName,
                             G_tb_TextColor.get(rec.get("yanse").asInt(0)).value_or(2));
                }
            });
            if (g_countMsg) g_countMsg->addTbCount(TBCountKEY.euqNum, 1);
            if (onTop(kBagWnd)) ports::b_bagSence.setEquList(false);
            uiPlayEffect(33);
            break;
        }
        case 3: {
            const Value item = storeAll(r, bagAddUnlessWorn);
            const Value id = item.get("id");
            // The cached attributes must go before redrawShownHeroByEqu below. A nil id is kept
            // out because a nil first argument belongs to the other form of this call, used
            // further down, where the hero is named instead of the item.
            if (g_heroMsg && !id.isNil()) g_heroMsg->reloadRoleByZb(id);
            ports::zbChuangePanleCL.reloadWnd(r.get("value"));
            ports::zbChuangePanleCL.setEquCLStatus(status);
            redrawShownHeroByEqu(id);
            ports::b_bagSence.setEquListItemOne(id);
            ports::b_seleEuqSence.setEquListItemOne(id);
            uiTip("淬炼完成");
            uiPlayEffect(30);
            break;
        }
        case 4: {
            // A worn item stays off the bag list, as every other answer keeps it.
            const Value item = storeAll(r, bagAddUnlessWorn);
            const Value id = item.get("id");
            if (g_heroMsg && !id.isNil()) g_heroMsg->reloadRoleByZb(id);
            redrawShownHeroByEqu(id);
            uiTip("装备等级+1");
            uiPlayEffect(45);
            break;
        }
        case 5: {
            // The lock states are gathered while storing so that the tips can follow the list
            // redraw. Records with isClock 1 and 0 give "锁定装备" and then "解锁", with a single sound.
            std::vector<bool> locked;
            const Value item = storeAll(r, [&](const Value& rec) {
                bagAddUnlessWorn(rec);
                locked.push_back(is(rec.get("isClock"), 1));
            });
            ports::b_bagSence.setEquListItemOne(item.get("id"));
            for (bool l : locked) uiTip(l ? "锁定装备" : "解锁");
            uiPlayEffect(23);
            break;
        }
        case 6: {
            // Stays nil when the hero had nothing on in that place, since then no record with
            // inRole 0 arrives.
            Value takenOff;
            storeAll(r, [&](const Value& rec) {
                // One answer can carry both sides of a swap. Given item 11 with inRole 5 and item
                // 12 with inRole 0, item 11 leaves the bag and goes onto the hero named by status,
                // while item 12 enters the bag and becomes takenOff.
                if (worn(rec)) {
                    if (g_bagMsg) g_bagMsg->delBagEuqTbMsg(rec.get("id"));
                    if (g_heroMsg && status.isNumber())
                        g_heroMsg->setheroInfoEuq(status.asInt(), rec.get("id").asInt(), 0);
                } else {
                    if (g_bagMsg) g_bagMsg->setBagEuqTbMsg(rec.get("id"));
                    takenOff = rec.get("id");
                }
            });
            if (heroScreenVisible()) {
                // The item is nil and the hero comes from status, so the reset covers that hero as
                // a whole before the panel is redrawn.
                if (g_heroMsg) g_heroMsg->reloadRoleByZb(Value(), status);
                ports::B_playerSence.reloadHeroDecPanleByEqu(shownHeroId(), takenOff);
            }
            uiTip("穿戴装备");
            uiPlayEffect(44);
            break;
        }
        case 7: {
            // A refused take-off leaves the item on the hero.
            const std::string error = text(r.get("szerror"));
            // Either an error text or a negative status marks a refusal, and it is caught before
            // any store is written. A negative status without text gives no tip. The break leaves
            // only the switch, so the response tag still runs.
            if (!error.empty() || status.asNumber(0) < 0) {
                if (!error.empty()) uiTip(error);
                break;
            }
            // Added without the worn test, because a piece that was taken off belongs in the bag.
            const Value item = storeAll(r, [](const Value& rec) {
                if (g_bagMsg) g_bagMsg->setBagEuqTbMsg(rec.get("id"));
            });
            if (g_heroMsg && status.isNumber() && item.isTable() && g_getNameConTrol) {
                // The body place is not read from the record: it is the buwei of the configuration
                // row found through cfgID. Item id 0 then clears that place on the hero.
                const Value row = g_getNameConTrol->getAllMsgEqu(item.get("cfgID").asNumber(0));
                g_heroMsg->setheroInfoEuq(status.asInt(), 0, row.get("buwei").asInt(0));
            }
            if (heroScreenVisible()) {
                if (g_heroMsg) g_heroMsg->reloadRoleByZb(Value(), status);
                ports::B_playerSence.reloadHeroDecPanleByEqu(shownHeroId(), item.get("id"));
            }
            uiTip("卸下装备");
            uiPlayEffect(44);
            break;
        }
        case 8:
        case 9:
            // tbEquMsg lists bare ids, unlike the records in tbEquInfo, so storeAll cannot be used
            // here.
            eachRecord(r.get("tbEquMsg"), [](const Value& id) {
                if (g_zbMsg) g_zbMsg->setEuqTbMsgByID(id);
                if (g_bagMsg) g_bagMsg->delBagEuqTbMsg(id);
            });
            if (onTop(kBagWnd)) {
                // The detail panel is hidden first, as the piece it shows may be among those just
                // removed.
                ports::b_bagSence.showEquDecPanle(false);
                ports::b_bagSence.setEquList(true);
                ports::b_bagSence.setTextBagNum();
            }
            if (onTop(kPickWnd)) {
                // The list gets its own current isLqi value back, so rebuilding it keeps its
                // present mode; nil stands in when it has none.
                ports::b_seleEuqSence.setEquList(true,
                                                 ports::b_seleEuqSence.isLqi().value_or(Value()));
                ports::b_seleEuqSence.hideEquDecPanle();
            }
            uiPlayEffect(22);
            break;
        case 10:
            storeAll(r);
            uiTip("装备凹槽+1");
            uiPlayEffect(22);
            break;
        case 11: {
            // The id is that of the last record stored, and the reset below is skipped when there
            // was none.
            const Value id = storeAll(r).get("id");
            if (g_heroMsg && !id.isNil()) g_heroMsg->reloadRoleByZb(id);
            ports::zbChuangePanleJD.setArmature();
            ports::zbChuangePanleJD.setEuqHeadItem(id);
            ports::zbChuangePanleJD.setDaojuItem();
            redrawShownHeroByEqu(id);
            ports::b_seleEuqSence.setEquListItemOne(id);
            uiTip("装备鉴定完成");
            uiPlayEffect(30);
            break;
        }
        case 200:
        // Setting and removing a rune take the same steps and differ only in the tip.
        case 201: {
            const Value id = storeAll(r).get("id");
            if (g_heroMsg && !id.isNil()) g_heroMsg->reloadRoleByZb(id, Value(), true);
            // Redraws the entry last touched in the bag, which may differ from the item in the
            // answer; nil is passed when nothing was touched.
            ports::b_bagSence.setEquListItemOne(ports::b_bagSence.touchEuqEuqID().value_or(Value()));
            ports::b_bagSence.showEquDecPanle(true);
            redrawShownHeroByEqu(id);
            ports::b_seleEuqSence.setEquListItemOne(id);
            uiTip(op == 200 ? "符文镶嵌成功" : "拆卸符文");
            uiPlayEffect(23);
            break;
        }
        // The whole answer is handed to g_playerMsg, and the hero, bag and equipment stores stay
        // untouched.
        case 1000:
            if (g_playerMsg) g_playerMsg->saveGetUserIDMsg4(r);
            break;
        default:
            break;
    }
    openResponseTagFunc(svTag::getEquMsg);
}
