/*
 * Shows the current dungeon task and sends the request that fits its status. openWnd replaces any
 * earlier popup, builds the backdrop and the panel and calls setPanle, which fills the panel from
 * the task record in g_fubenMsg. setPanle is also offered as a port, so the open popup can be
 * redrawn without being rebuilt. The button keeps the status of the last drawing, so a changed
 * task needs a redraw before the button asks for the next step.
 */
#include "app/views/panle/b_fubenRwPanle.h"

#include <string>

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/views/fubenTaskStrip.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/fubenViewUtil.h"
#include "app/views/panle/popupParts.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

std::unique_ptr<b_fubenRwPanle> g_b_fubenRwPanle;

namespace {

using namespace fubenView;
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;

constexpr double kPopupX = 55, kPopupY = 274;
constexpr double kBackdropAlpha = 50.0 / 255.0;

// A child missing from the layout is skipped, so the callers need no checks of their own.
void text(const WidgetPtr& parent, const std::string& name, const std::string& t) {
    if (auto w = sub(parent, name)) w->setText(t);
}
void closePopup(const WidgetPtr&, const Value&) {
    if (g_b_fubenRwPanle) g_b_fubenRwPanle->closeWnd();
}
// An id without a known type counts as no equipment.
bool isEquipment(int64_t cfgId) {
    const auto kind = g_getTypeByCfgID(static_cast<double>(cfgId));
    return kind && (*kind == g_cfgType.equ || *kind == g_cfgType.equss || *kind == g_cfgType.equT);
}

}  // namespace

void b_fubenRwPanle::openWnd() {
    // Takes down a popup still open, so that opening twice doesn't leave the earlier backdrop and
    // panel on the root.
    closeWnd();
    // The sorting orders, 5 below and 4 above the tip layer value, keep the backdrop behind the
    // panel.
    backdrop_ = popup::make("ComFrame", 0, 0, G_tishiLocalZOrder - 5);
    if (backdrop_) {
        backdrop_->setAlpha(kBackdropAlpha);
        backdrop_->addClickListener([](const WidgetPtr&) {
            if (g_b_fubenRwPanle) g_b_fubenRwPanle->closeWnd();
        });
    }
    auto root = g_GameDataMgr.rootObj;
    auto& reg = pf::ui::PackageRegistry::instance();
    // The package has to be loaded before an object can be created from it; the check avoids
    // adding it again.
    if (!reg.hasPackage("b_batSence")) reg.addPackage("b_batSence");
    auto made = pf::ui::UIRoot::createObject("b_batSence", "ComponentRwItem");
    panel_ = made ? made->asCom() : nullptr;
    // The backdrop may already be on screen here, so a failed panel has to go through closeWnd, or
    // the dimmed layer would stay with nothing above it.
    if (!panel_ || !root) {
        closeWnd();
        return;
    }
    panel_->setName("ComponentRwItem");
    root->addChild(panel_);
    panel_->setPosition(kPopupX, kPopupY);
    panel_->setSortingOrder(G_tishiLocalZOrder + 4);
    if (panel_->getChild("closeBtn")) g_SetBtnOne(panel_, "closeBtn", Value(1), closePopup);
    setPanle();
}

void b_fubenRwPanle::setPanle() {
    // The pointer can outlive the widget, for example when the UI has disposed of it, so a held
    // pointer alone doesn't prove that the popup is open.
    if (!panel_ || panel_->isDisposed() || !panel_->visible() || !g_fubenMsg) return;
    const Value task = g_fubenMsg->getfubenRenwuInfo();
    // The task points to two rows of the same table: enemyID gives the name and picture of the
    // giver, decID the texts and the kind of the task.
    const Value giver = getCfgMsg(Value("fubenRw_D"), task.get(Value("enemyID")));
    const Value row = getCfgMsg(Value("fubenRw_D"), task.get(Value("decID")));
    if (auto icon = panel_->getChild("npcIcon")) icon->setIcon(iconConTrol::getEnemyIcon(str(giver.get(Value("icon")))));
    text(panel_, "npcName", str(giver.get(Value("name"))));
    text(panel_, "title", str(giver.get(Value("name"))));
    // One list of values fills both texts.
    const auto values = g_fubenMsg->getfubenRenwuInfoTbValueMsgStr();
    text(panel_, "textDec1", fubenTask::fill(str(row.get(Value("dec"))), values));
    text(panel_, "textDec2", fubenTask::fill(str(row.get(Value("rwDec"))), values));

    const Value ids = task.get(Value("dropMsg"));
    const Value amounts = task.get(Value("dropValue"));
    const Value equs = task.get(Value("tbEquInfo"));
    for (int i = 1; i <= 3; ++i) {
        auto item = panel_->getChild("item" + std::to_string(i));
        if (!item) continue;
        // Tiles and table entries both count from 1. An id of 0 or a missing table hides the tile.
        // An id of -2 passes the zero check and is then replaced by the cfgID of entry 2 in
        // tbEquInfo, so that the lookups below get a config id.
        int64_t id = ids.isTable() ? num(ids.get(Value(i))) : 0;
        item->setVisible(id != 0);
        if (id == 0) continue;
        // A negative id names an equipment instance of the task record.
        if (id < 0) id = num(equs.isTable() ? equs.get(Value(-id)).get(Value("cfgID")) : Value());
        const int64_t amount = amounts.isTable() ? num(amounts.get(Value(i))) : 0;
        const CfgItemInfo info = g_getNameConTrol ? g_getNameConTrol->getAllMsg(static_cast<double>(id)) : CfgItemInfo{};
        text(item, "title", info.name);
        item->setIcon(info.icon);
        // Other goods show their quality in textBg and their amount in textNum. For equipment the
        // dropValue entry goes into textBg and textNum is blanked, which also clears a count left
        // by an earlier drawing.
        if (!isEquipment(id)) {
            const int64_t quality = num(info.quality);
            text(item, "textBg", std::to_string(quality));
            // A quality without an entry in the colour table falls back to colour 1.
            if (auto t = sub(item, "title")) g_setTextColor(t, G_tb_TextColor.get(quality).value_or(1));
            text(item, "textNum", "x：" + std::to_string(amount));
        } else {
            text(item, "textBg", std::to_string(amount));
            text(item, "textNum", " ");
        }
    }

    const int64_t status = num(task.get(Value("status")));
    setPage(panel_, "c1", static_cast<int>(status));
    auto btn = panel_->getChild("btnRW");
    if (!btn) return;
    const int64_t kind = num(row.get(Value("nType")));
    // Status 1 depends on the kind of task and its shouBtn value; for other statuses the button is
    // shown.
    btn->setVisible(status != 1 || fubenTask::handInShown(kind, row.get(Value("shouBtn"))));
    g_SetBtnOne(panel_, "btnRW", Value(1), [status](const WidgetPtr&, const Value&) {
        if (!g_svSendMsgControl) return;
        // The status is the one captured when the panel was drawn. One outside 0 to 2, such as 3,
        // maps to 0 and sends nothing.
        const int64_t nType = status == 0 ? 5 : status == 1 ? 101 : status == 2 ? 6 : 0;
        if (nType) g_svSendMsgControl->request_geFubenMsg(Value(nType));
    });
}

// Also runs at the start of each openWnd and after a failed one, so either pointer may be null
// here.
void b_fubenRwPanle::closeWnd() {
    g_erroStr.clear();
    popup::remove(panel_);
    popup::remove(backdrop_);
}

void registerFubenRwPanle() {
    // The ports look up the global at each call, so a call while no popup object exists does
    // nothing.
    registerFeature("b_fubenRwPanle")
        .panel(g_b_fubenRwPanle)
        .offer(ports::g_b_fubenRwPanle.openWnd, [] {
            if (g_b_fubenRwPanle) g_b_fubenRwPanle->openWnd();
        })
        .offer(ports::g_b_fubenRwPanle.setPanle, [] {
            if (g_b_fubenRwPanle) g_b_fubenRwPanle->setPanle();
        })
        .offer(ports::g_b_fubenRwPanle.closeWnd, [] {
            if (g_b_fubenRwPanle) g_b_fubenRwPanle->closeWnd();
        });
}

PF_REGISTER_MODULE("app.views.panle.b_fubenRwPanle", [] { registerFubenRwPanle(); });
