/*
 * Draws the dungeon task on a run screen and hands in the tasks that need no button. showRenwu is
 * the way in: with no task it may request an offer, otherwise it fills the strip from the task
 * record and its fubenRw_D rows and ends by calling isfinish. The module keeps no state, so what
 * it does follows from the record g_fubenMsg holds at that moment.
 */
#include "app/views/fubenTaskStrip.h"

#include "app/common/WndBase.h"
#include "app/common/cfgMsg.h"
#include "app/common/vemo_GButton.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/fubenViewUtil.h"

namespace fubenTask {

using fubenView::num;
using fubenView::str;

namespace {
// Goods id that stands for material number 0: goodsID 11000010 asks for number 2.
constexpr int64_t kFirstMaterial = 11000008;

Value taskRow(const Value& task) { return getCfgMsg(Value("fubenRw_D"), task.get(Value("decID"))); }
}  // namespace

std::string fill(std::string text, const std::array<Value, 3>& values) {
    static const char* const marks[] = {"x", "y", "z"};
    for (size_t i = 0; i < values.size(); ++i) {
        // A nil value leaves its letter in the text.
        if (values[i].isNil()) continue;
        const std::string to = str(values[i]);
        // The search goes on behind the inserted text, so a value that contains its own mark
        // cannot loop. With 3 and 10, "x/y" becomes "3/10".
        for (size_t at = text.find(marks[i]); at != std::string::npos; at = text.find(marks[i], at + to.size()))
            text.replace(at, 1, to);
    }
    return text;
}

// shouBtn 1 wins over the kind; otherwise kinds 2, 8 and 9 go without the button.
bool handInShown(int64_t kind, const Value& shouBtn) {
    if (num(shouBtn) == 1) return false;
    return kind != 2 && kind != 8 && kind != 9;
}

void isfinish() {
    if (!g_fubenMsg || !g_svSendMsgControl) return;
    const Value task = g_fubenMsg->getfubenRenwuInfo();
    // Status 2 is done, so redrawing the strip does not send the hand-in again.
    if (task.get(Value("id")).isNil() || num(task.get(Value("status"))) == 2) return;
    const Value row = taskRow(task);
    const int64_t kind = num(row.get(Value("nType")));
    bool send = kind == 4;
    if (kind == 1) send = g_fubenMsg->getfubenTbMsgClNum(num(row.get(Value("goodsID"))) - kFirstMaterial) > 0;
    if (send) g_svSendMsgControl->request_geFubenMsg(Value(101));
}

void showRenwu(WndBase& screen, int64_t mapId, bool fromOffer, bool withKillText) {
    if (!g_fubenMsg) return;
    const Value task = g_fubenMsg->getfubenRenwuInfo();
    if (task.get(Value("id")).isNil()) {
        // fromOffer stops a loop in which an answer without a task would ask for the next offer.
        if (!fromOffer && g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(4), Value(mapId));
        return;
    }
    // The giver is another row of the same table, found by enemyID, while the task's own row is
    // found by decID.
    const Value giver = getCfgMsg(Value("fubenRw_D"), task.get(Value("enemyID")));
    if (auto t = screen.child("textRwTitle")) t->setText(str(giver.get(Value("name"))));
    if (withKillText)
        if (auto t = screen.child("textKill2"))
            t->setText(fill(str(taskRow(task).get(Value("rwDecDDD"))), g_fubenMsg->getfubenRenwuInfoTbValueMsgStr()));
    screen.page("c4", static_cast<int>(num(task.get(Value("status")))));
    if (screen.child("btnRw"))
        g_SetBtnOne(screen.rootLayout, "btnRw", Value(1), [](const std::shared_ptr<pf::ui::Widget>&, const Value&) {
            ports::g_b_fubenRwPanle.openWnd();
        });
    isfinish();
}

}  // namespace fubenTask
