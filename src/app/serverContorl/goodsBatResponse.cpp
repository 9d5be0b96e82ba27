// The goods, role-skill, collection and battle-vault answers: response_getGoodsMsg,
// response_getRoleSkillMsg, response_geTujianMsg and response_geBatMsg. Every call into the
// bag, hero and battle screens they refresh is in this file.
#include <string>

#include "app/common/cfgMsg.h"
#include "app/common/panleMgr.h"
#include "app/control/getNameConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/playerMsg.h"
#include "app/gData/tbMsg/roleTuJianMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseHero.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "app/serverContorl/svSendMsgControl.h"

namespace {
// Four handlers turn a numeric code in a server answer into store writes, screen refreshes, tips
// and sounds. The code comes from nType, except for goods, where it is status. Goods and rune
// records go through g_svResponseMsgControl one by one before the lists that show them are
// redrawn. A code with no case is ignored, and only the tujian answer ends by running its response
// tag.
constexpr const char* kHeroWnd = "B_playerSence";

std::string text(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

void eachRecord(const Value& list, const std::function<void(const Value&)>& fn) {
    if (!list.isTable()) return;
    for (const auto& entry : list.tbl()->entries()) fn(entry.second);
}

// A missing or non-numeric code becomes -1, which matches no case below, so such an answer changes
// nothing.
int64_t code(const Value& v) { return v.isNumber() ? v.asInt() : -1; }

// The same kind goes to the bag list and the picking list, and kind 2 also redraws the rune list.
// Answers that carry records must store them before calling this.
void refreshGoodsLists(int kind) {
    ports::b_bagSence.setGoodsList(kind);
    ports::b_seleEuqSence.setGoodsList(kind);
    if (kind == 2) ports::zbChuangePanleFW.setRuneList();
}
}  // namespace

void response_getGoodsMsg(const Value& r) {
    // Only presence counts: noTis set to 0 or false still makes the answer silent.
    const bool silent = !r.get("noTis").isNil();
    svResponseMsgControl* ctl = g_svResponseMsgControl.get();
    auto goods = [&](const char* field) {
        eachRecord(r.get(field), [&](const Value& rec) {
            // Without the controller the records are dropped, though the caller's list refresh and
            // sound still run.
            if (ctl) ctl->setGoodsInfo(rec, silent);
        });
    };
    switch (code(r.get("status"))) {
        case 1: {
            // For status 1 the nType field holds the id of the goods used, not an answer code.
            const Value goodsId = r.get("nType");
            ports::b_bagSence.touchGoodsItem(goodsId, true);
            if (uiIsWndOpen(kHeroWnd)) {
                ports::B_playerSence.setGoodsText();
                const auto shown = ports::B_playerSence.heroID();
                // The reset has to come before the panel reload below, which would otherwise show
                // attributes computed before the goods were used.
                if (g_heroMsg && shown) g_heroMsg->reloadRoleByNil(*shown);
                ports::B_playerSence.reloadHeroDecPanleAtt(shown ? Value(*shown) : Value());
            }
            const std::string name =
                g_getNameConTrol ? g_getNameConTrol->getAllMsg(goodsId.asNumber(0)).name : "";
            uiTip("使用" + name);
            uiPlayEffect(24);
            break;
        }
        case 100:
            goods("tbGoodsInfo");
            refreshGoodsLists(1);
            uiPlayEffect(33);
            break;
        case 102:
            eachRecord(r.get("tbRuneInfo"), [&](const Value& rec) {
                if (ctl) ctl->setRuneInfo(rec, silent);
            });
            refreshGoodsLists(2);
            uiPlayEffect(33);
            break;
        case 103:
            goods("tbCailiaoInfo");
            break;
        case 105:
            goods("tbGoodsInfo");
            break;
        // Reads no records from the answer; it only redraws the goods lists from what is already
        // stored.
        case 1004:
            refreshGoodsLists(1);
            uiPlayEffect(33);
            break;
        default:
            break;
    }
}

// The client keeps no role-skill table: only tips, sounds and the other-player cache.
void response_getRoleSkillMsg(const Value& r) {
    switch (code(r.get("nType"))) {
        case 1:
            uiTip("等级+1");
            break;
        case 2:
            uiTip("等级+1");
            uiPlayEffect(24);
            break;
        case 3:
            uiPlayEffect(33);
            break;
        case 1000:
            if (g_playerMsg) g_playerMsg->saveGetUserIDMsg6(r);
            break;
        default:
            break;
    }
}

void response_geTujianMsg(const Value& r) {
    // The whole table is replaced only by answer 0 with a real table; anything else keeps the old
    // one, and the tag below runs either way.
    if (code(r.get("nType")) == 0 && g_TujianMsg && r.get("tujianInfo").isTable())
        g_TujianMsg->setTbTujianMsgAll(r.get("tujianInfo"));
    openResponseTagFunc(svTag::geTujianMsg);
}

void response_geBatMsg(const Value& r) {
    switch (code(r.get("nType"))) {
        case 101:
            uiTip("宝库等级+1");
            if (auto panel = g_panleMgr ? g_panleMgr->getPannelwd("Component1Baoku") : nullptr)
                panel->refresh(101, Value());
            uiPlayEffect(24);
            break;
        case 2: {
            std::string msg = "离线期间防御玩家来袭，宝库获得金币%s";
            // A plain text replacement, so an addRes of 500 ends the message in "500" and a nil
            // one leaves the place blank. The wording must keep its "%s": without it find returns
            // npos and replace throws.
            msg.replace(msg.find("%s"), 2, text(r.get("addRes")));
            uiConfirmDialog(msg, {});
            break;
        }
        case 3: {
            const Value mapId = r.get("value");
            ports::g_batWndContorl.gotoFuben(mapId);
            uiTip("进入" + text(getCfgMsg("map_D", mapId).get("name")));
            break;
        }
        default:
            break;
    }
}
