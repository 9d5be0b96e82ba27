/*
 * Lists the maps with their first-clear rewards and sends a claim when a claimable row is pressed.
 * openWnd hides the list and sends request 2000; setListPanle, called through its port, sets the
 * row count and shows it. Both setListItem paths end in the same row drawing, which combines
 * map_D, firstOpend_D, the claim record and the player's map progress.
 */
#include "app/views/b_firstKillSence.h"

#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/firstOpenMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/fubenViewUtil.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using namespace fubenView;


}  // namespace

void b_firstKillSence::initWnd() {
    if (auto list = std::dynamic_pointer_cast<pf::ui::List>(child("firstList"))) {
        list->setVirtual();
        // Items count from 0 and maps from 1, so item 0 draws map 1.
        list->setItemRenderer(whileAlive([this](int index, const WidgetPtr& row) { setListItem(row, index + 1); }));
    }
    on(ports::b_firstKillSence.setListPanle, [this] { setListPanle(); });
    on(ports::b_firstKillSence.setListItem, [this](const Value& m) { setListItem(num(m)); });
}

void b_firstKillSence::openWnd(const std::vector<Value>&) {
    // Hidden until setListPanle runs, so rows with claim states from an earlier opening are not
    // shown meanwhile.
    if (auto list = child("firstList")) list->setVisible(false);
    if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(2000));
}

void b_firstKillSence::setListPanle() {
    auto list = std::dynamic_pointer_cast<pf::ui::List>(child("firstList"));
    if (!list) return;
    list->setNumItems(static_cast<int>(tbGameConst.maxMapLev));
    list->setVisible(true);
}

void b_firstKillSence::setListItem(int64_t mapId) {
    auto list = std::dynamic_pointer_cast<pf::ui::List>(child("firstList"));
    if (!list) return;
    // Rows are found by the map id stored in their data at drawing. A map that is not in view
    // matches no row and is drawn by the renderer later.
    for (const auto& row : list->children())
        if (row && num(row->data()) == mapId) setListItem(row, mapId);
}

void b_firstKillSence::setListItem(const WidgetPtr& row, int64_t mapId) {
    auto com = row ? row->asCom() : nullptr;
    if (!com) return;
    row->setData(Value(mapId));
    const Value map = getCfgMsg(Value("map_D"), Value(mapId));
    const Value reward = getCfgMsg(Value("firstOpend_D"), Value(mapId));
    if (auto t = com->getChild("title")) t->setText(std::to_string(mapId) + "." + str(map.get(Value("name"))));
    if (g_gNodeConTrol) {
        g_gNodeConTrol->setAllItem(reward.get(Value("goodsID1")), std::dynamic_pointer_cast<pf::ui::Component>(com->getChild("item")),
                                   reward.get(Value("number1")));
        g_gNodeConTrol->setAllItem(Value(g_resCfgId.diamond), std::dynamic_pointer_cast<pf::ui::Component>(com->getChild("item0")),
                                   map.get(Value("boosZuanShi")));
    }
    const Value claim = g_firstOpenMsg ? g_firstOpenMsg->getfirstOpenTbMsg(Value(mapId)) : Value();
    // Without base data the frontier is 1, which leaves no map claimable.
    const int64_t frontier = g_baseMsg ? num(g_baseMsg->getOther(Value(otherDBMsgID.maxMap)), 1) : 1;
    // A claimed record wins over progress. With the frontier at 5 and no claims, map 4 gives 1
    // (claimable), while map 5, not yet passed, gives 0.
    const int state = num(claim.get(Value("status"))) == 1 ? 2 : mapId < frontier ? 1 : 0;
    if (auto c = com->getController("c1")) c->setSelectedIndex(state);
    if (com->getChild("btn"))
        g_SetBtnOne(com, "btn", Value(mapId), bound([state, mapId] {
                        if (state == 1 && g_svSendMsgControl)
                            g_svSendMsgControl->request_geFubenMsg(Value(2001), Value(mapId));
                    }));
}

void registerFirstKill() {
    registerFeature("firstKill").screen<b_firstKillSence>("app.views.b_firstKillSence");
}

PF_REGISTER_MODULE("app.views.b_firstKillSence", [] { registerFirstKill(); });
