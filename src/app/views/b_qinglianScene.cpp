/*
 * Runs a screen with a talent tree of eight groups of four places, a lotus level with three
 * attribute slots, and a handbook of talents in five tabs. Drawing reads g_tianfuMsg afresh, while
 * the action buttons check their conditions and send a numbered request without changing the store
 * themselves. The redraw methods are bound to ports::b_qinglianScene, through which other code can
 * refresh single parts. Three values link the parts: touchID is the selected place, levUpErr holds
 * the last level-up check, and tjPick is the handbook row last clicked.
 */
#include "app/views/b_qinglianScene.h"

#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/gArmature.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

using namespace gnode;

namespace {

constexpr const char* kDecColour = "#336600";

Value talentRow(const Value& cfgId) { return getCfgMsg(Value("tianfu_D"), cfgId); }
// Place ids are group * 10 + place, so 23 is place 3 of group 2. Without the store the result is
// nil, and reads from it fall back to their defaults.
Value place(int64_t id) { return g_tianfuMsg ? g_tianfuMsg->getTianfuTbMsg(Value(id)) : Value(); }
double lotusLev() { return g_tianfuMsg ? g_tianfuMsg->getQinglianTbMsg().get("lev").asNumber(0) : 0; }
// The code selects the action and id and value are its arguments: 1 takes a place id, 4 an
// attribute slot, and 2000 a place id with a handbook key. The other codes used here go without
// arguments.
void send(int code, Value id = Value(), Value value = Value()) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_getTianfuMsg(Value(code), id, value);
}
// Without g_baseConTrol nothing counts as affordable.
bool enough(int64_t res, double amount, bool quiet = false) {
    return g_baseConTrol && g_baseConTrol->resEnough(Value(res), Value(amount), quiet);
}

}  // namespace

namespace lotusScreen {

// Returns the reason a level-up is refused, or an empty string when it may go ahead. The level cap
// is tested first and ends the check.
std::string levUpError() {
    if (lotusLev() >= kLotusMaxLev) return "青莲等级已达上限";
    if (!g_tianfuMsg) return "";
    std::string err;
    const auto [needExp, needCoin, held] = g_tianfuMsg->mathNeedCose();
    // Too little growth is no obstacle when mathQLFress() holds.
    if (held < needExp && !g_tianfuMsg->mathQLFress()) err = "青莲成长不足,可使用光阴水滴";
    // Tested last and overwrites the growth message: with 40 of 100 growth and too few coins, the
    // result is the coin text. The quiet flag is passed because this check also runs while the
    // screen is being drawn.
    if (!enough(g_resCfgId.coin, needCoin, true)) err = "金币不足";
    return err;
}

// Both conditions must hold; btnAddPoint uses this to open its route for handbook picks.
bool devTalentAllowed() { return g_Cfg.isWindows() && gmShortcuts(); }

}  // namespace lotusScreen

void b_qinglianScene::initWnd() {
    g_SetBtnOne(rootLayout, "btnLevUp", Value(1), bound([this] { btnLevUp(); }));
    // The request goes out only after the dialog is confirmed. Neither callback captures the
    // window.
    g_SetBtnOne(rootLayout, "btnReload", Value(1), [](const WidgetPtr&, const Value&) {
        uiAskDialog("是否重置青莲属性", [] { send(5); });
    });
    g_SetBtnOne(rootLayout, "btnReloadTfTree", Value(1), bound([this] { btnReloadTfTree(); }));
    g_SetBtnOne(rootLayout, "btnReloadTf", Value(1), bound([this] { btnReloadTf(); }));
    g_SetBtnOne(rootLayout, "btnAddPoint", Value(1), bound([this] { btnAddPoint(); }));
    for (int i = 1; i <= 3; ++i)
        g_SetBtnOne(rootLayout, "btnAtt" + std::to_string(i), Value(i), bound([this, i] { btnAtt(i); }));
    g_SetBtnOne(rootLayout, "bantHuoli", Value(1), [](const WidgetPtr&, const Value&) { send(7); });
    auto tf = childCom("tfList");
    for (int g = 1; g <= 8; ++g)
        for (int p = 1; p <= 4; ++p) {
            // Groups and places are looked up by name, and a missing group is passed over. The id
            // is captured by value, so each button keeps its own.
            auto group = kidCom(tf, "itemPanle" + std::to_string(g));
            const int64_t id = g * 10 + p;
            if (group) g_SetBtnOne(group, "item" + std::to_string(p), Value(id), bound([this, id] { touchPlace(id); }));
        }
    auto& port = ports::b_qinglianScene;
    on(port.reloadWndTf, [this] { reloadWndTf(); });
    on(port.setTitlePanle, [this] { setTitlePanle(); });
    on(port.setAttAddFreeNum, [this] { setAttAddFreeNum(); });
    on(port.setAttAddPanle, [this] { setAttAddPanle(); });
    on(port.setAttBarPanle, [this] { setAttBarPanle(); });
    on(port.setTfFreeNumber, [this] { setTfFreeNumber(); });
    // Redraws a single group, which spares the other seven when one place changes.
    on(port.setTfListPanle, [this](int group) { setTfListPanle(group); });
    on(port.showTfDecPanle, [this] { showTfDecPanle(); });
    on(port.showTfAnima, [this] { showTfAnima(); });
    // Unlike the other ports this one answers with a value, the id of the selected place, or 0 or
    // less when there is none.
    on(port.touchID, [this] { return touchID; });
}

void b_qinglianScene::openWnd(const std::vector<Value>&) {
    reloadWndTf();
    reloadWndQl();
    // Opening shows page 1 of c2; touchPlace switches to page 0 when it fills the talent details.
    page("c2", 1);
    initTujian();
}

void b_qinglianScene::reloadWndTf() {
    for (int g = 1; g <= 8; ++g) setTfListPanle(g);
    setTfFreeNumber();
}

void b_qinglianScene::reloadWndQl() {
    setAttAddPanle();
    setAttBarPanle();
    setTitlePanle();
}

void b_qinglianScene::setTfListPanle(int g) {
    auto group = kidCom(childCom("tfList"), "itemPanle" + std::to_string(g));
    if (!group) return;
    double sum = 0;
    for (int p = 1; p <= 4; ++p) {
        auto item = kidCom(group, "item" + std::to_string(p));
        const Value rec = place(g * 10 + p);
        const Value row = talentRow(rec.get("cfgID"));
        const double lev = rec.get("lev").asNumber(0);
        // Added before the check for a missing widget, so the group's total covers all four
        // places: levels 3, 0, 2 and 1 give 6.
        sum += lev;
        if (!item) continue;
        setText(item, "title", txt(row.get("name")) + Value(lev).toString() + "/" + txt(row.get("maxLev")));
        if (auto icon = kid(item, "icon")) icon->setIcon("ui://b_qinglianScene/" + txt(row.get("icon")));
        setShown(item, "needMark", rec.get("needID").asNumber(0) > 0);
        // Restores the selection mark from touchID, so a redraw does not lose it.
        setPage(item, "c1", touchID == g * 10 + p ? 1 : 0);
    }
    if (auto t = kid(group, "titlePoint")) t->setVar("value", Value(sum)).flushVars();
}

void b_qinglianScene::touchPlace(int64_t id) {
    const int64_t before = touchID;
    touchID = id;
    auto tf = childCom("tfList");
    // Splits the id back into its names: 23 / 10 gives itemPanle2 and 23 % 10 gives item3. An id
    // of 0 or less means no earlier selection and is ignored.
    auto look = [&](int64_t pid, int pageIndex) {
        if (pid <= 0) return;
        auto group = kidCom(tf, "itemPanle" + std::to_string(pid / 10));
        setPage(kidCom(group, "item" + std::to_string(pid % 10)), "c1", pageIndex);
    };
    // The old mark is cleared before the new one is set, so touching the same place twice leaves
    // it marked.
    look(before, 0);
    look(id, 1);
    page("c2", 0);
    // Relies on touchID having been set above, as the detail panel takes no argument.
    showTfDecPanle();
}

void b_qinglianScene::showTfDecPanle() {
    if (touchID <= 0 || !g_tianfuMsg) return;
    const Value rec = place(touchID);
    const Value cfgId = rec.get("cfgID");
    const Value row = talentRow(cfgId);
    const int64_t lev = rec.get("lev").asInt(0);
    const double maxLev = row.get("maxLev").asNumber(0);
    if (auto icon = child("tfIcon")) icon->setIcon("ui://b_qinglianScene/" + txt(row.get("icon")));
    setText(rootLayout, "textTfName", txt(row.get("name")));
    setText(rootLayout, "textLev", std::to_string(lev) + "/" + txt(row.get("maxLev")));
    // The effect at the current level replaces "x" in the description, coloured with kDecColour.
    const double value = g_tianfuMsg->getValuetianfu(cfgId.asInt(0), lev);
    setText(rootLayout, "textTfDec",
            g_inalienContentByTbNumber(txt(row.get("dec")), {"x"}, {Value(value)}, std::string(kDecColour)));
    std::string next;
    if (static_cast<double>(lev) >= maxLev) {
        next = "已满";
    } else {
        // A value of -1 means there is no number to show, and ndec2 then stands alone. At level 2
        // of 5 the value for level 3 is asked for; if it is 6, the text is "下一级：+6" followed by
        // ndec2.
        const double v = g_tianfuMsg->getValuetianfu(cfgId.asInt(0), lev + 1);
        next = v == -1 ? txt(row.get("ndec2")) : "下一级：+" + Value(v).toString() + txt(row.get("ndec2"));
    }
    setText(rootLayout, "textNextLev", next);
}

void b_qinglianScene::showTfAnima() {
    if (g_gArmature && rootLayout) g_gArmature->showArmature("FuncShowExplode", rootLayout);
}

void b_qinglianScene::setTfFreeNumber() {
    if (!g_tianfuMsg) return;
    const auto [free, used, total] = g_tianfuMsg->getTfFreeNums();
    (void)used;
    if (auto t = child("textFreeTf")) t->setVar("free", Value(free)).setVar("max", Value(total)).flushVars();
    // The second element is the number of resets left, the same one btnReloadTfTree tests before
    // sending.
    if (auto t = child("textReloadNums")) t->setVar("value", Value(g_tianfuMsg->getTfReloadNums().second)).flushVars();
    setText(rootLayout, "resItemTf", Value(g_tianfuMsg->mathReloadTfNeedZs()).toString());
}

void b_qinglianScene::setAttBarPanle() {
    if (!g_tianfuMsg) return;
    const auto [needExp, needCoin, held] = g_tianfuMsg->mathNeedCose();
    if (auto w = child("barHl"))
        if (auto bar = w->asProgress()) {
            // The bar runs to the growth needed for the next level and is filled with the growth
            // held.
            bar->setMax(needExp);
            bar->setValue(held);
        }
    setText(rootLayout, "resItem", Value(needCoin).toString());
    // Kept for btnLevUp, which does not check again. Its answer is as recent as the last call of
    // this method, so a change in growth, coins or level has to be followed by a redraw of the
    // bar.
    levUpErr = lotusScreen::levUpError();
}

void b_qinglianScene::setAttAddFreeNum() {
    if (!g_tianfuMsg) return;
    const auto [free, used, total] = g_tianfuMsg->getAttFreeNums();
    (void)used;
    setText(rootLayout, "textFreeAttNum", "空闲属性点：" + Value(free).toString() + "/" + Value(total).toString());
}

void b_qinglianScene::setAttAddPanle() {
    setAttAddFreeNum();
    const Value ql = g_tianfuMsg ? g_tianfuMsg->getQinglianTbMsg() : Value();
    const Value ids = ql.get("attID");
    // Attribute ids for slots 1 to 3, used slot by slot when attID is no table or has no number
    // there: a missing second entry gives 8.
    const int64_t defaults[3] = {7, 8, 10};
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        // Points default to 0 when attAdd is absent, so an untouched slot reads "lev.0" and "+0".
        const double points = ql.get("attAdd").isTable() ? ql.get("attAdd").get(i).asNumber(0) : 0;
        const Value att = ids.isTable() && ids.get(i).isNumber() ? ids.get(i) : Value(defaults[i - 1]);
        setText(rootLayout, "textAttLev" + n, "lev." + Value(points).toString());
        setText(rootLayout, "textAtt" + n,
                txt(getCfgMsg(Value("att_D"), att).get("name")) + "+" + Value(points).toString());
    }
}

void b_qinglianScene::setTitlePanle() {
    setText(rootLayout, "title", "本命青莲" + Value(lotusLev()).toString() + "级");
}

void b_qinglianScene::btnLevUp() {
    // An empty levUpErr means the last check in setAttBarPanle found no obstacle.
    if (!levUpErr.empty()) {
        uiTip(levUpErr);
        return;
    }
    send(3);
}

void b_qinglianScene::btnReloadTfTree() {
    if (!g_tianfuMsg) return;
    const double price = g_tianfuMsg->getTfTreeReloadCost();
    // The price is captured when the question is asked, so the amount shown is the amount checked
    // on confirming. The store and the remaining count are read again inside, because they can
    // change while the dialog is open.
    uiAskDialog("是否花费" + Value(price).toString() + "元宝逆天改命", [price] {
        if (!g_tianfuMsg) return;
        if (g_tianfuMsg->getTfReloadNums().second <= 0) {
            uiTip("没有次数");
            return;
        }
        if (!enough(g_resCfgId.diamond, price)) return;
        send(6);
    });
}

void b_qinglianScene::btnReloadTf() {
    if (!g_tianfuMsg) return;
    // Checked against coins, with the same cost that setTfFreeNumber displays, and sent without a
    // confirming question.
    if (!enough(g_resCfgId.coin, g_tianfuMsg->mathReloadTfNeedZs())) return;
    send(2);
}

void b_qinglianScene::btnAddPoint() {
    if (!g_tianfuMsg) return;
    // With developer shortcuts allowed and a handbook row picked, the request names that row for
    // the selected place and skips the test for free points.
    if (lotusScreen::devTalentAllowed() && tjPick > 0) {
        send(2000, Value(touchID), Value(tjPick));
        return;
    }
    // The first element of the tuple is the number of unspent talent points.
    if (std::get<0>(g_tianfuMsg->getTfFreeNums()) <= 0) {
        uiTip("没有空闲天赋点");
        return;
    }
    send(1, Value(touchID));
}

void b_qinglianScene::btnAtt(int slot) {
    if (!g_tianfuMsg) return;
    if (std::get<0>(g_tianfuMsg->getAttFreeNums()) == 0) {
        uiTip("没有空闲属性点");
        return;
    }
    // The slot is 1 to 3, as bound in initWnd, and matches the order of attID and attAdd.
    send(4, Value(slot));
}

// ---- handbook ----------------------------------------------------------------------------

void b_qinglianScene::initTujian() {
    // The rows and tab buttons are set up once per window object; later openings keep the tab and
    // its list as they were.
    if (tujianBuilt_) return;
    tujianBuilt_ = true;
    tjTab = 1;
    tjRows.clear();
    // Walks the keys of tianfu_D from 1 and stops at the first gap, so the keys must be
    // consecutive: with 1, 2, 3 and 5 present, row 5 would not be listed.
    for (int64_t key = 1;; ++key) {
        const Value row = talentRow(Value(key));
        if (!row.isTable()) break;
        // A row without tjType lands under 0, which none of the tabs 1 to 5 shows.
        tjRows[row.get("tjType").asInt(0)].push_back(key);
    }
    auto panle = childCom("tujianPanle");
    for (int t = 1; t <= 5; ++t)
        g_SetBtnOne(panle, "btn" + std::to_string(t), Value(t), bound([this, t] { setTujianList(t); }));
    setTujianList(tjTab);
}

void b_qinglianScene::setTujianList(int tab) {
    tjTab = tab;
    auto panle = childCom("tujianPanle");
    // Tabs count from 1 and controller pages from 0.
    setPage(panle, "c1", tab - 1);
    if (auto t = kid(panle, "textNameDD")) {
        // Each tab covers two consecutive numbers: tab 1 shows 1 and 2, tab 3 shows 5 and 6.
        const int first = (tab - 1) * 2 + 1;
        t->setVar("index1", Value(first)).setVar("index2", Value(first + 1)).flushVars();
    }
    auto w = kid(panle, "tjList");
    auto list = w ? w->asList() : nullptr;
    if (!list) return;
    list->removeChildrenToPool();
    for (int64_t key : tjRows[tab]) {
        auto item = list->addItemFromPool();
        auto c = item ? item->asCom() : nullptr;
        if (!c) continue;
        const Value row = talentRow(Value(key));
        setText(c, "title", txt(row.get("name")));
        setText(c, "textDec", txt(row.get("dec")));
        setText(c, "textNum", txt(row.get("number")) + "个");
        if (auto icon = kid(c, "icon")) icon->setIcon("ui://b_qinglianScene/" + txt(row.get("icon")));
        // Pooled items may have served another row, so an earlier handler is removed before this
        // row's key is bound.
        c->clearClick();
        c->setClick(whileAlive([this, key](const WidgetPtr&) {
            // Remembers the row for btnAddPoint, which reads it when devTalentAllowed() holds; the
            // tip shows the chosen key.
            tjPick = key;
            uiTip(std::to_string(key));
        }));
    }
}

// Makes the class available as the screen of the feature lotusScreen, under the name also used for
// the module below.
void registerLotusScreen() {
    registerFeature("lotusScreen").screen<b_qinglianScene>("app.views.b_qinglianScene");
}

PF_REGISTER_MODULE("app.views.b_qinglianScene", [] { registerLotusScreen(); });
