/*
 * Fills an equipment panel's named child widgets from the piece's record, and asks the server to
 * toggle the lock. No copy of the record is kept: each drawing helper fetches it again by id
 * through record(), so calling one again after a server answer shows what g_zbMsg holds by then.
 * Fixed data such as name, icon and slot comes from the configuration row found by the record's
 * cfgID. A panel without one of the named children simply goes without that text.
 */
#include "app/views/zbChuangePanleParts.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace workshop {

namespace {
using ComPtr = std::shared_ptr<pf::ui::Component>;
Value record(const Value& equId) { return g_zbMsg ? g_zbMsg->getEuqTbMsg(equId) : Value(); }
void set(const ComPtr& c, const std::string& name, const std::string& text) {
    if (auto w = c ? c->getChild(name) : nullptr) w->setText(text);
}
std::string str(double v) { return Value(v).toString(); }
}  // namespace

// Returns before touching a widget when the panel, the record or the name control is absent, so a
// panel keeps its earlier contents then.
void fillHeader(const ComPtr& panel, const Value& equId) {
    const Value rec = record(equId);
    if (!panel || !rec.isTable() || !g_getNameConTrol) return;
    const double cfgId = rec.get("cfgID").asNumber(0);
    const Value row = g_getNameConTrol->getAllMsgEqu(cfgId);
    // When present, tier holds the icon in first and the name in second, and both replace those of
    // the configuration row. Without it the row supplies them.
    const auto tier = g_gNodeConTrol ? g_gNodeConTrol->setEuqItemIcon(equId) : std::nullopt;
    const double quality = rec.get("yanse").asNumber(0);
    const std::string baseName = tier ? tier->second : gnode::txt(row.get("name"));
    if (auto t = panel->getChild("title")) {
        t->setText(g_getNameConTrol->getZBName(rec, baseName).first);
        // The colour key is the level svLevel finds for the quality. With no such level the key is
        // -1, and a key missing from the table ends in colour 2.
        g_setTextColor(t, G_tb_TextColor.get(svLevel(quality, "yanse").value_or(-1)).value_or(2));
    }
    if (auto icon = panel->getChild("euqItem")) {
        icon->setIcon(iconConTrol::getEuqIcon(tier ? tier->first : gnode::txt(row.get("icon"))));
        icon->setText(str(quality));
    }
    showLock(panel, equId);
    set(panel, "zbLevText", str(rec.get("zbLev").asNumber(0)) + "级");
    set(panel, "textPJ", str(rec.get("pinjie").asNumber(0)));
    set(panel, "zbType", g_tb_zhuangbeiType_cn.get(row.get("buwei").asInt(0)).value_or(""));
    set(panel, "textQh", "(+" + str(rec.get("qhLev").asNumber(0)) + ")");
}

void showLock(const ComPtr& panel, const Value& equId) {
    set(panel, "textClock", record(equId).get("isClock").asNumber(0) == 1 ? "1" : "0");
}

// The handler holds the panel only weakly, so neither the button nor a pending request keeps a
// closed panel alive.
void bindLock(const ComPtr& panel, const Value& equId, std::function<void()> onToggled) {
    if (!panel || !panel->getChild("touchClock")) return;
    const pf::ui::WidgetRef weak = panel;
    g_SetBtnOne(panel, "touchClock", equId, [weak, equId, onToggled](const auto&, const Value&) {
        if (!g_svSendMsgControl) return;
        g_svSendMsgControl->request_getEquMsg(
            Value(5), equId, Value(), Value(), [weak, equId, onToggled](const std::vector<Value>&) {
                // The answer can arrive after the panel has closed, so the panel must still exist
                // and not be disposed before it is drawn on.
                auto w = weak.lock();
                auto p = w && !w->isDisposed() ? w->asCom() : nullptr;
                if (!p) return;
                // The mark is read from the record, not from the answer's arguments. It is redrawn
                // before onToggled runs, so the caller's own refresh finds it up to date.
                showLock(p, equId);
                if (onToggled) onToggled();
            });
    });
}

void fillMainAtt(const std::shared_ptr<pf::ui::Widget>& line, const Value& equId, int i) {
    const Value rec = record(equId);
    if (!line || !rec.isTable() || !g_getNameConTrol) return;
    const Value row = g_getNameConTrol->getAllMsgEqu(rec.get("cfgID").asNumber(0));
    const auto mains = g_euqMainAttType.get(row.get("buwei").asInt(0));
    // An i of 1 takes the first attribute of the slot's pair and any other i the second; a slot
    // without a pair gives attribute id 0.
    const int att = mains ? (i == 1 ? mains->first : mains->second) : 0;
    const double v = g_zbContorl ? g_zbContorl->getEquMainAtt(equId, i) : 0;
    line->setText(gnode::txt(getCfgMsg(Value("additionalAttributeD"), Value(att)).get("bName")) +
                  "：" + str(v));
    const int64_t tierLev = rec.get("QHAttLev").get(i).asInt(0);
    g_setTextColor(line, G_tb_TextColor3.get(tierLev).value_or(2));
}

void closed(const std::string& wndId, bool reload) {
    if (g_gNodeConTrol) g_gNodeConTrol->equWndClosed(wndId, reload);
}

double held(double cfgId) {
    if (!g_bagMsg) return 0;
    // The item type decides which table is asked, since gems are counted apart from goods. Without
    // a bag store the count is 0.
    if (g_getTypeByCfgID(cfgId) == g_cfgType.mingwen) return g_bagMsg->getRuneTbMsg(Value(cfgId)).asNumber(0);
    return g_bagMsg->getGoodsTbMsg(Value(cfgId)).asNumber(0);
}

}  // namespace workshop
