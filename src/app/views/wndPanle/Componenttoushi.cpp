/*
 * Lets the player pick a receiver and a giver, shows the resulting level and its cost, and sends
 * the transfer request. pick opens the item picker, whose callback files the choice in
 * g_selectMsg; drawSlot paints the tile and, once both slots are filled, showResult works out
 * level, material and button. The choices are kept in g_selectMsg by kind and slot, not in the
 * panel. reloadWnd follows a finished transfer and has to draw the tiles before it calls
 * cleanTbMsg, since drawSlot reads the ids from there.
 */
#include "app/views/wndPanle/Componenttoushi.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/gArmature.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/legacyPetSource.h"
#include "app/gData/tbMsg/selectMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/B_BagSelect.h"
#include "app/views/shopViewParts.h"
#include "public/define/define.h"

using namespace shopView;

namespace {

using WidgetPtr = std::shared_ptr<pf::ui::Widget>;

// Without the store for the kind the record is an empty Value, and levelOf then reads level 0 from
// it.
Value recordOf(int64_t kind, int64_t id) {
    if (kind == GSelectTag::equ) return g_zbMsg ? g_zbMsg->getEuqTbMsg(Value(id)) : Value();
    return g_legacyPetMsg ? g_legacyPetMsg->getpetTbMsg(id) : Value();
}
double levelOf(int64_t kind, const Value& r) {
    return r.get(kind == GSelectTag::equ ? "zbLev" : "Level").toNumber().value_or(0);
}
// nullopt stands for a missing store as well as for a slot without a choice.
std::optional<int64_t> slotId(int64_t kind, int64_t slot) {
    return g_selectMsg ? g_selectMsg->getTbSelecMsg2(kind, slot) : std::nullopt;
}
std::string tileName(int64_t kind, int64_t slot) {
    return (kind == GSelectTag::equ ? "zbItem" : "cwItem") + std::to_string(slot);
}
std::string numText(double v) { return std::to_string(static_cast<int64_t>(v)); }

}  // namespace

double Componenttoushi::newLevel(double giverLevel, int64_t giverQuality) {
    // The quality is the index into jichengRation; one outside the table is moved to the nearest
    // end instead of reading past it.
    const size_t q = static_cast<size_t>(std::clamp<int64_t>(giverQuality, 0, tbGameConst.jichengRation.size() - 1));
    // With a share of 0.8, a giver at level 101 yields 80.8, which becomes 81.
    return std::ceil(giverLevel * tbGameConst.jichengRation[q]);
}

std::optional<int64_t> Componenttoushi::costRow(double newLevel, double receiverLevel) {
    // A gain of 250 gives row 1 and 251 gives row 2. A loss of 100 is -0.4 and rounds up to zero,
    // so it ends as nullopt too. The cap below keeps a very large gain on the last row.
    const double index = std::ceil((newLevel - receiverLevel) / 250);
    if (index <= 0) return std::nullopt;
    return static_cast<int64_t>(std::min<double>(index, tbGameConst.jichengCL.size()));
}

int64_t Componenttoushi::kind() const {
    auto c = rootLayout ? rootLayout->getController("c1") : nullptr;
    // Page 1 means pets; any other page, and a missing root or controller, counts as equipment.
    return c && c->selectedIndex() == 1 ? GSelectTag::cw : GSelectTag::equ;
}

void Componenttoushi::openWnd(const std::vector<Value>&) {
    if (!rootLayout) return;
    if (g_selectMsg) g_selectMsg->cleanTbMsg();
    for (int64_t t = 1; t <= 2; ++t)
        for (int64_t k : {GSelectTag::equ, GSelectTag::cw})
            if (auto tile = rootLayout->getChild(tileName(k, t))) tile->setVisible(false);
    setText(rootLayout, "textlev", "");
    // The buttons belong to the panel, so a strong pointer in their handlers could keep the panel
    // alive through its own widgets.
    std::weak_ptr<PanleObj> weak = weak_from_this();
    // The kind tabs choose the page of c1.
    for (const auto& [tab, page] : {std::pair<const char*, int>{"tabEqu", 0}, {"tabPet", 1}})
        if (rootLayout->getChild(tab))
            g_SetBtnOne(rootLayout, tab, Value(page), [weak](const WidgetPtr&, const Value& p) {
                if (auto self = weak.lock()) setPage(self->rootLayout, "c1", static_cast<int>(p.asInt()));
            });
    for (int64_t t = 1; t <= 2; ++t)
        g_SetBtnOne(rootLayout, "touch" + std::to_string(t), Value(t), [weak](const WidgetPtr&, const Value& tag) {
            if (auto self = std::static_pointer_cast<Componenttoushi>(weak.lock())) self->pick(tag.asInt());
        });
}

void Componenttoushi::pick(int64_t slot) {
    if (!g_B_BagSelect) return;
    curTag_ = slot;
    // The kind is fixed when the picker opens and travels with the callback, so a tab change in
    // between cannot file the choice under the other kind.
    const int64_t k = kind();
    g_B_BagSelect->openWnd(k == GSelectTag::equ ? B_BagSelect::kEquView : B_BagSelect::kPetView);
    std::weak_ptr<PanleObj> weak = weak_from_this();
    g_B_BagSelect->setSeleFuc([weak, k, slot] {
        auto self = std::static_pointer_cast<Componenttoushi>(weak.lock());
        if (!self || !g_selectMsg) return;
        // No pick leaves the slot as it was.
        const auto id = g_selectMsg->getSelectID();
        if (!id) return;
        g_selectMsg->setTbSelecMsg2(k, slot, id);
        self->drawSlot(k, slot);
    });
}

void Componenttoushi::drawSlot(int64_t k, int64_t slot, bool withResult) {
    if (!rootLayout) return;
    const auto id = slotId(k, slot);
    auto tile = com(rootLayout, tileName(k, slot));
    const bool filled = id && *id > 0;
    // Slot 1 drives controller c2 and slot 2 drives c3. Page 1 is for a filled pet slot only. It
    // is set before the return for an empty slot, so that slot goes back to page 0.
    setPage(rootLayout, "c" + std::to_string(slot + 1), k == GSelectTag::cw && filled ? 1 : 0);
    if (tile) tile->setVisible(filled);
    if (!filled) return;
    if (tile && g_gNodeConTrol) {
        if (k == GSelectTag::equ)
            g_gNodeConTrol->setEuqItem(Value(*id), tile);
        else
            g_gNodeConTrol->setPetItem(tile, Value(*id));
    }
    // Either slot may be filled last, so each looks at the other; the result appears with the
    // second choice.
    const auto other = slotId(k, slot == 1 ? 2 : 1);
    if (withResult && other && *other > 0) showResult(k);
}

void Componenttoushi::showResult(int64_t k) {
    const auto recvId = slotId(k, 1), giveId = slotId(k, 2);
    if (!recvId || !giveId) return;
    const Value recv = recordOf(k, *recvId), give = recordOf(k, *giveId);
    const double recvLev = levelOf(k, recv), giveLev = levelOf(k, give);
    // Equal levels count as no gain as well. Page 1 of c4 is the state without a transfer, and the
    // return comes before a request is bound to the button.
    if (recvLev >= giveLev) {
        setPage(rootLayout, "c4", 1);
        return;
    }
    setPage(rootLayout, "c4", 0);
    const double lev = newLevel(giveLev, num(give.get("yanse")));
    setText(rootLayout, "textlev", "等级：" + numText(lev) + "级");
    // The test above compares the raw levels, this one the level after the share. A giver at 1000
    // with a share of 0.8 gives 800, which gains a receiver at 900 nothing although the giver is
    // higher.
    const auto row = costRow(lev, recvLev);
    if (!row) {
        // The share of the giver's level gains the receiver nothing: no cost, nothing to send.
        setPage(rootLayout, "c4", 1);
        return;
    }
    // Rows count from 1, the table from 0.
    const auto [goods, count] = tbGameConst.jichengCL[static_cast<size_t>(*row - 1)];
    const double held = g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(goods)).toNumber().value_or(0) : 0;
    const CfgItemInfo info = g_getNameConTrol ? g_getNameConTrol->getAllMsg(static_cast<double>(goods)) : CfgItemInfo{};
    if (auto t = rootLayout->getChild("textRes")) {
        t->setText(info.name);
        g_setTextColor(t, G_tb_TextColor.get(static_cast<int>(num(info.quality))).value_or(2));
    }
    if (auto t = rootLayout->getChild("textNum")) {
        t->setText("x" + std::to_string(count));
        // Colour 21 marks too little material, 2 enough.
        g_setTextColor(t, held < count ? 21 : 2);
    }
    const std::string name = info.name;
    const int64_t code = k == GSelectTag::equ ? 100 : 101;
    const int64_t r = *recvId, g = *giveId;
    // Copies of the structured bindings: a lambda may not capture those themselves.
    g_SetBtnOne(rootLayout, "btnts", Value(), [=, goods = goods, count = count](const WidgetPtr&, const Value&) {
        // The stock is counted again at the click, as it may have changed since the result was
        // drawn; goods, count and both ids stay those of the drawn result.
        const double have = g_bagMsg ? g_bagMsg->getGoodsTbMsg(Value(goods)).toNumber().value_or(0) : 0;
        if (have < count) {
            uiTip(name + "不足");
            return;
        }
        // The receiver's id goes before the giver's.
        if (g_svSendMsgControl) g_svSendMsgControl->request_rankInfo(Value(code), Value(), Value(r), Value(g));
    });
}

void Componenttoushi::reloadWnd(int64_t k) {
    if (!rootLayout) return;
    // The argument has its own numbering, 1 for equipment, and is turned into the GSelectTag value
    // that drawSlot expects.
    const int64_t shown = k == 1 ? GSelectTag::equ : GSelectTag::cw;
    if (auto tile = rootLayout->getChild(tileName(kind(), 1)); tile && g_gArmature) {
        ArmatureArgs args;
        args.pos = {100, 40};
        args.speed = 1.5;
        g_gArmature->showArmature("FateSellAnimation", tile, args);
    }
    uiPlayEffect(73);
    for (int64_t t = 1; t <= 2; ++t) drawSlot(shown, t, shown == GSelectTag::equ);
    // Has to follow the loop: for equipment drawSlot may run showResult, which can write a level
    // into this text again.
    setText(rootLayout, "textlev", "");
    uiTip("传承完毕");
    if (g_selectMsg) g_selectMsg->cleanTbMsg();
}

namespace {
const bool kRegistered = [] {
    registerPanleClass("Componenttoushi", [] { return std::make_shared<Componenttoushi>(); });
    return true;
}();
}  // namespace
