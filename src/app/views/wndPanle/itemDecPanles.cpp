/*
 * Fills two kinds of item detail view from a positional argument list: one looks up an equipment
 * record by its id, the other picks one of three fillers by the kind of a configuration id. Both
 * hand their rootLayout to g_gNodeConTrol, which fills in the content. Arguments beyond the end of
 * the list read as nil, so a caller may pass a short list.
 */
#include "app/views/wndPanle/itemDecPanles.h"

#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "public/define/define.h"

namespace {
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
Value arg(const std::vector<Value>& a, size_t i) { return i < a.size() ? a[i] : Value(); }
}  // namespace

void equDecItem::openWnd(const std::vector<Value>& args) {
    const Value id = arg(args, 0);
    if (!g_zbMsg || !g_zbMsg->getEuqTbMsg(id).isTable()) {
        // Nothing to show: the open side panel goes, and this view stays hidden (on a first
        // show the frame records the panel only after this returns).
        if (rootLayout) rootLayout->setVisible(false);
        if (g_panleMgr) g_panleMgr->closeWndPanle();
        return;
    }
    if (g_gNodeConTrol && rootLayout) g_gNodeConTrol->setEuqDecItem(id, rootLayout);
}

void goodsDecItem::openWnd(const std::vector<Value>& args) {
    if (!rootLayout) return;
    cfgID = arg(args, 0);
    const Value count = arg(args, 1);
    if (rootLayout->getChild("btn")) g_SetBtnOne(rootLayout, "btn", Value(), [](const WidgetPtr&, const Value&) {});
    if (g_gNodeConTrol) {
        // An id that is not a number is looked up as 0. Only the last branch passes on the button
        // flag, args[2]; the argument order also differs between the three fillers, so check it
        // when adding a kind.
        const auto kind = g_getTypeByCfgID(cfgID.toNumber().value_or(0));
        if (kind == g_cfgType.mingwen)
            g_gNodeConTrol->setRuneDecPanle(cfgID, rootLayout, count);
        else if (kind == g_cfgType.petSkill)
            g_gNodeConTrol->setPetSkillDecItem(rootLayout, cfgID, count);
        else
            g_gNodeConTrol->setGoodsDecItem(cfgID, rootLayout, count, arg(args, 2));
    }
    const Value pos = arg(args, 3);
    // The keys count from 1, and each coordinate falls back by itself: a table holding only 120
    // under key 1 moves the view to x = 120 and keeps its y. Without a table the view stays where
    // it is.
    if (pos.isTable())
        rootLayout->setPosition(pos.get(Value(1)).toNumber().value_or(rootLayout->x()),
                                pos.get(Value(2)).toNumber().value_or(rootLayout->y()));
}

namespace {
const bool kRegistered = [] {
    registerPanleClass("equDecItem", [] { return std::make_shared<equDecItem>(); });
    registerPanleClass("goodsDecItem", [] { return std::make_shared<goodsDecItem>(); });
    return true;
}();
}  // namespace
