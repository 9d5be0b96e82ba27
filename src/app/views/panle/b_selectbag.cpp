/*
 * Works out which held items satisfy one supply slot, draws them as a tickable list and sends the
 * chosen one to the server. openWnd reads the slot and draws the ordinary tab; load fills pt_ and
 * wm_ through the static math functions when first needed, and shown() picks between them by
 * type_. A tag_ of 0 means the ids are bag equipment, another tag means goods or inscriptions. The
 * tick (selected_) and the highlighted row (touched_) are separate states; closeWnd resets both,
 * so handIn has to send its request before closing.
 */
#include "app/views/panle/b_selectbag.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/errorHook.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/getNameConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/legacyStores.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendLegacy.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/popupParts.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

std::unique_ptr<b_selectbag> g_b_selectbag;

namespace {

using namespace shopView;
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
using Ids = b_selectbag::Ids;

constexpr int64_t kBaseDailyCap = 20;

Value junxuRow(int64_t key) { return getCfgMsg("junxu_D", Value(key)); }
Value equ(int64_t id) { return g_equMsg ? g_equMsg->getequMsg(id) : Value(); }
int64_t equSkill(const Value& rec) { return num(getCfgMsg("zhuangbei_D", rec.get("cfgID")).get("isSkill")); }

// The attribute test: an entry of the attribute (with a negative value in the negative
// form), else the item's skill.
bool hasAtt(const Value& rec, int64_t att, bool negative) {
    // The two tables are parallel: the value of an attribute sits under the same key k.
    const Value atts = rec.get("tbAtt");
    const Value values = rec.get("tbAttValue");
    if (atts.isTable())
        for (const auto& [k, a] : atts.tbl()->entries())
            if (num(a) == att && (!negative || values.get(k).asNumber(0) < 0)) return true;
    // The skill comparison ignores the negative flag, so an item whose skill equals att passes
    // either form. Requiring a skill above 0 keeps an item without one from matching an att of 0.
    const int64_t skill = equSkill(rec);
    return skill > 0 && skill == att;
}
// Entries with an attribute, and among them those with a negative value.
std::pair<int64_t, int64_t> attCounts(const Value& rec) {
    // Attributes 4, 6 and 0 with values 10, -3 and -1 give {2, 1}: the entry with attribute 0
    // counts in neither number.
    int64_t all = 0, negative = 0;
    const Value atts = rec.get("tbAtt");
    const Value values = rec.get("tbAttValue");
    if (atts.isTable())
        for (const auto& [k, a] : atts.tbl()->entries())
            if (num(a) > 0) {
                ++all;
                if (values.get(k).asNumber(0) < 0) ++negative;
            }
    return {all, negative};
}
bool inRange(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

// Without the equipment store the ids keep the order they came in.
Ids sorted(Ids ids) { return g_equMsg ? g_equMsg->sortTab(std::move(ids)) : ids; }

void closePicker(const WidgetPtr&, const Value&) {
    if (g_b_selectbag) g_b_selectbag->handIn();
}

}  // namespace

int64_t b_selectbag::dailyCap() { return kBaseDailyCap; }

// Here nType 1 tests held goods and nType 3 held inscriptions; another kind gives two empty lists.
// For goods the two lists are independent, since value1 with num1 and value2 with num2 are checked
// separately.
std::pair<Ids, Ids> b_selectbag::mathGoodsPt(int64_t xqID) {
    const Value row = junxuRow(xqID);
    Ids pt, wm;
    const int64_t v1 = num(row.get("value1")), v2 = num(row.get("value2"));
    const int64_t n1 = num(row.get("num1")), n2 = num(row.get("num2"));
    const int64_t kind = num(row.get("nType"));
    if (kind == 1) {
        if (g_goodsMsg::getGoodsMsg(v1) >= n1) pt.push_back(v1);
        // These four requirements accept six consecutive ids as perfect: a value2 of 300 tests 300
        // to 305. Each id must reach num2 by itself, as the amounts are not added up.
        if (xqID == 1001 || xqID == 1002 || xqID == 1003 || xqID == 1014) {
            for (int64_t id = v2; id <= v2 + 5; ++id)
                if (g_goodsMsg::getGoodsMsg(id) >= n2) wm.push_back(id);
        } else if (g_goodsMsg::getGoodsMsg(v2) >= n2) {
            wm.push_back(v2);
        }
    } else if (kind == 3) {
        const Value runes = g_goodsMsg::getMingWenMsg();
        if (runes.isTable())
            for (const auto& [k, rec] : runes.tbl()->entries()) {
                // The last two digits of the id are matched against value1, and num2 is a level
                // here, not an amount. With value1 = 4, num1 = 2 and num2 = 5, id 1304 held twice
                // is ordinary, and it is perfect too if its rune_D level is at least 5. The
                // perfect list is therefore a subset of the ordinary one.
                const int64_t id = num(k);
                if (id % 100 != v1 || num(rec.get("number")) < n1) continue;
                pt.push_back(id);
                if (num(getCfgMsg("rune_D", Value(id)).get("lev")) >= n2) wm.push_back(id);
            }
    }
    return {pt, wm};
}

// The xqID decides which property of the item value1 is compared with. An id outside 2001 to 2030
// matches no branch and gives an empty list.
Ids b_selectbag::mathEquPt(int64_t xqID) {
    const int64_t v = num(junxuRow(xqID).get("value1"));
    Ids out;
    if (!g_equMsg) return out;
    const bool countRule = xqID == 2004 || inRange(xqID, 2019, 2023);
    for (int64_t id : g_equMsg->getTbBagEquMsg()) {
        const Value rec = equ(id);
        // An item whose record is not a table cannot be judged and is left out of this result. For
        // the rules that count attributes, its record is also requested from the server.
        if (!rec.isTable()) {
            if (countRule && g_svSendMsgControl)
                g_svSendMsgControl->request_getGoodsMsg(Value(13), Value(), Value(), Value::array({Value(id)}));
            continue;
        }
        bool keep = false;
        // The two count rules differ: 2004 wants at least value1 negative entries, 2019 to 2023
        // want exactly value1 attributes. With value1 = 2, an item with three attributes, two of
        // them negative, passes 2004 but fails 2019.
        if (xqID == 2001 || xqID == 2013 || xqID == 2014) keep = hasAtt(rec, v, true);
        else if (xqID == 2002 || xqID == 2003) keep = num(rec.get("yanse")) == v;
        else if (xqID == 2004) keep = attCounts(rec).second >= v;
        else if (inRange(xqID, 2005, 2012)) keep = num(rec.get("hecID")) == v;
        else if (inRange(xqID, 2015, 2018)) keep = hasAtt(rec, v, false);
        else if (inRange(xqID, 2019, 2023)) keep = attCounts(rec).first == v;
        else if (inRange(xqID, 2024, 2030)) keep = num(getCfgMsg("zhuangbei_D", rec.get("cfgID")).get("nType")) == v;
        if (keep) out.push_back(id);
    }
    return sorted(out);
}

// This only narrows the list it is given, so the caller has to pass the ordinary matches. Because
// keep starts as true, a wmID outside 5000 to 5013 lets every candidate through.
Ids b_selectbag::mathEquWM(int64_t wmID, const Ids& candidates) {
    const int64_t v = num(junxuRow(wmID).get("value2"));
    Ids out;
    for (int64_t id : candidates) {
        const Value rec = equ(id);
        bool keep = true;
        if (inRange(wmID, 5000, 5002)) keep = num(rec.get("yanse")) >= v;
        else if (inRange(wmID, 5003, 5004)) keep = num(rec.get("qhLev")) >= v;
        else if (inRange(wmID, 5005, 5013)) keep = hasAtt(rec, v, false);
        if (keep) out.push_back(id);
    }
    return sorted(out);
}

// A missing slot reads as an empty table, so callers can look up its fields without a check of
// their own.
Value b_selectbag::slot() const {
    const Value s = g_junxuMsg ? g_junxuMsg->getjunxuMsg(slot_) : Value();
    return s.isTable() ? s : Value::table();
}

void b_selectbag::openWnd(int64_t tag, int64_t jxIndex) {
    // The old popup goes first, and this call also clears the tick and the highlight, which are
    // not reset again below.
    closeWnd();
    pt_.clear();
    wm_.clear();
    ptDone_ = wmDone_ = false;
    tag_ = tag;
    slot_ = jxIndex;
    type_ = 1;
    panel_ = popup::makeFrom("b_junxu", "b_selectbag", 0, 0, G_tishiLocalZOrder + 4);
    if (!panel_) return;
    setPage(panel_, "c2", static_cast<int>(tag_));  // the view tag is also the page
    for (const char* name : {"goodsList", "equList"})
        if (auto l = list(panel_, name)) {
            // A virtual list creates rows only for the visible part and reuses them while
            // scrolling. The renderer therefore looks the id up by index at draw time, in the list
            // of the tab shown at that moment.
            l->setVirtual();
            l->setItemRenderer([this](int i, const WidgetPtr& row) {
                const Ids& ids = shown();
                if (i >= 0 && static_cast<size_t>(i) < ids.size()) drawRow(row, ids[static_cast<size_t>(i)]);
            });
        }
    g_SetBtnOne(panel_, "closeBtn", Value(1), closePicker);
    g_SetBtnOne(panel_, "btnPt", Value(1), [](const WidgetPtr&, const Value& t) {
        if (g_b_selectbag) g_b_selectbag->showTab(static_cast<int>(num(t)));
    });
    g_SetBtnOne(panel_, "btnWm", Value(2), [](const WidgetPtr&, const Value& t) {
        if (g_b_selectbag) g_b_selectbag->showTab(static_cast<int>(num(t)));
    });
    const Value s = slot();
    const int64_t xq = num(s.get("xqID"));
    // A slot without a wmID takes its perfect text from the row of the ordinary requirement.
    const int64_t wm = s.get("wmID").isNil() ? xq : num(s.get("wmID"));
    setText(panel_, "ptDecText", str(junxuRow(xq).get("endText1")));
    setText(panel_, "wmDecText", str(junxuRow(wm).get("tsText2")));
    load(1);
}

// The done flags make each list be computed once per opening, so switching tabs back and forth
// does not scan the bag again. The row count comes from shown(), so type_ must already hold the
// wanted tab.
void b_selectbag::load(int type) {
    const Value s = slot();
    const int64_t xq = num(s.get("xqID"));
    if (!equView()) {
        if (!ptDone_) {
            // One pass yields both goods lists, so both flags are set together.
            std::tie(pt_, wm_) = mathGoodsPt(xq);
            ptDone_ = wmDone_ = true;
        }
    } else {
        if (!ptDone_) {
            pt_ = mathEquPt(xq);
            ptDone_ = true;
        }
        // The perfect equipment list is filtered from pt_, so the block above has to run first. It
        // is put off until the second tab is opened.
        if (type == 2 && !wmDone_) {
            wm_ = mathEquWM(num(s.get("wmID")), pt_);
            wmDone_ = true;
        }
    }
    if (auto l = list(panel_, equView() ? "equList" : "goodsList"))
        l->setNumItems(static_cast<int>(shown().size()));
}

// The tick is dropped because handIn sends selected_ together with type_: an entry ticked on the
// ordinary tab would otherwise go out as a perfect hand-in. Tabs count from 1 and pages from 0, so
// type 2 selects page 1 of "c4".
void b_selectbag::showTab(int type) {
    if (!panel_) return;
    type_ = type;
    setPage(panel_, "c1", 0);
    setPage(panel_, "c3", 0);
    setPage(panel_, "c4", type - 1);
    selected_ = 0;
    load(type);
}

WidgetPtr b_selectbag::rowOf(int64_t id) const {
    return shownChild(list(panel_, equView() ? "equList" : "goodsList"), id);
}

// Rows are reused for other ids, so each path sets the highlight and the tick box anew instead of
// relying on what the row showed before.
void b_selectbag::drawRow(const WidgetPtr& row, int64_t id) {
    auto c = row ? row->asCom() : nullptr;
    if (!c) return;
    c->setData(Value(id));
    const auto bindTick = [&] {
        setPage(c, "c4", 1);
        auto box = c->getChild("checkBtn");
        setPage(box, "c1", id == selected_ ? 0 : 1);
        g_SetBtnOne(c, "checkBtn", Value(id), [](const WidgetPtr&, const Value& t) {
            if (g_b_selectbag) g_b_selectbag->tick(num(t));
        });
    };
    const auto touchHandler = [](const WidgetPtr&, const Value& t) {
        if (g_b_selectbag) g_b_selectbag->touch(num(t));
    };
    if (!equView()) {
        const CfgItemInfo info = g_getNameConTrol ? g_getNameConTrol->getAllMsg(static_cast<double>(id)) : CfgItemInfo{};
        const Value runes = g_goodsMsg::getMingWenMsg();
        // An id with an inscription record shows that record's number; another id shows its goods
        // count.
        const int64_t held = runes.get(Value(id)).isTable() ? num(runes.get(Value(id)).get("number"))
                                                            : g_goodsMsg::getGoodsMsg(id);
        setText(c, "title", info.name + "x" + std::to_string(held));
        if (auto icon = c->getChild("icon")) icon->setIcon(info.icon);
        setPage(c, "c1", id == touched_ ? 1 : 0);
        bindTick();
        g_SetBtnOne(c, "icon", Value(id), touchHandler);
        g_SetBtnOne(c, "rune", Value(id), touchHandler);
        return;
    }
    setPage(c, "c2", 0);
    const Value rec = equ(id);
    const CfgItemInfo info =
        g_getNameConTrol ? g_getNameConTrol->getAllMsg(rec.get("cfgID").asNumber(0)) : CfgItemInfo{};
    if (auto btn = c->getChild("btnTouch")) btn->setText(info.name);
    g_SetBtnOne(c, "btnTouch", Value(id), touchHandler);
    // The touched row shows its highlight; only a tick selects it.
    setPage(c, "c1", id == touched_ ? 1 : 0);
    if (num(rec.get("clock")) != 1) {
        bindTick();
    } else {
        // A record with clock 1 cannot be handed in. The handler is removed as well, since a
        // reused row may still carry the one bound for an earlier id.
        setPage(c, "c4", 0);
        if (auto box = c->getChild("checkBtn")) box->clearClick();
    }
}

// The clock test is repeated here because the detail's btnQH also calls this method, without
// passing through drawRow.
void b_selectbag::tick(int64_t id) {
    if (!panel_) return;
    if (equView() && num(equ(id).get("clock")) == 1) return;
    if (id == selected_) {
        selected_ = 0;
        if (auto r = rowOf(id)) drawRow(r, id);
        uiTip("取消选择");
        return;
    }
    const int64_t before = selected_;
    // The new id is stored before the redraws because drawRow compares against selected_. Going
    // from 5 to 7, row 5 is then drawn unticked and row 7 ticked.
    selected_ = id;
    if (auto r = before ? rowOf(before) : nullptr) drawRow(r, before);
    if (auto r = rowOf(id)) drawRow(r, id);
}

// Touching 5 highlights it and opens its detail, touching 7 moves both there, and touching 7 again
// hides the detail and clears touched_. The tick is not changed by this.
void b_selectbag::touch(int64_t id) {
    if (!panel_) return;
    const int64_t before = touched_;
    if (auto r = before ? rowOf(before) : nullptr) setPage(r, "c1", 0);
    if (id == before) {
        setPage(panel_, equView() ? "c1" : "c3", 0);
        touched_ = 0;
        return;
    }
    touched_ = id;
    if (auto r = rowOf(id)) setPage(r, "c1", 1);
    const CfgItemInfo info = g_getNameConTrol ? g_getNameConTrol->getAllMsg(
                                                    equView() ? equ(id).get("cfgID").asNumber(0) : static_cast<double>(id))
                                              : CfgItemInfo{};
    const auto dismiss = [this](const std::string& controller) {
        return [this, controller](const WidgetPtr&, const Value&) {
            if (panel_) setPage(panel_, controller, 0);
        };
    };
    if (!equView()) {
        setPage(panel_, "c3", 1);
        auto detail = com(panel_, "goodsDecItem");
        const auto kind = g_getTypeByCfgID(static_cast<double>(id));
        if (!detail || !kind || (*kind != g_cfgType.goods && *kind != g_cfgType.mingwen)) return;
        setText(detail, "title", info.name);
        setText(detail, "dec", str(info.row.get("dec")));
        g_SetBtnOne(detail, "closeBtn", Value(1), dismiss("c3"));
        return;
    }
    setPage(panel_, "c1", 1);
    auto detail = com(panel_, "euqDec1");
    if (!detail) return;
    detail->setVisible(true);
    setText(detail, "title", info.name);
    g_SetBtnOne(detail, "closeBtn", Value(1), [this](const WidgetPtr&, const Value&) {
        if (!panel_) return;
        auto t = panel_->getTransition("t1");
        if (!t) {
            setPage(panel_, "c1", 0);
            return;
        }
        // The page is reset only when the transition ends, and the picker may be closed by then.
        // The weak pointer neither keeps the old panel alive nor reaches a newer one through
        // panel_.
        std::weak_ptr<pf::ui::Component> weak = panel_;
        t->play([weak] {
            if (auto p = weak.lock()) setPage(p, "c1", 0);
        });
    });
    g_SetBtnOne(detail, "btnQH", Value(id), [](const WidgetPtr&, const Value& t) {
        if (g_b_selectbag) g_b_selectbag->tick(num(t));
    });
    setPage(detail, "c1", 2);
    if (auto t = panel_->getTransition("t0")) t->play();
}

// With nothing ticked this just closes. A refusal at the cap returns early, leaving the picker
// open and the tick in place.
void b_selectbag::handIn() {
    if (selected_ > 0) {
        const Value hd = g_HDMsg ? g_HDMsg->getTbHDMsg() : Value();
        const int64_t hdCfg = hd.isTable() ? num(hd.get("hdCfgID")) : 0;
        // While this holds, the daily cap is not applied to either kind.
        const bool bonus = (hdCfg == 2 || hdCfg == 3 || hdCfg == 4) && g_HDMsg && g_HDMsg->hubStatus() == 1;
        const int64_t counter = type_ == 1 ? g_TaskStatisticsType.Daily_jxPT : g_TaskStatisticsType.Daily_jxWM;
        // Each kind has its own counter: with 19 hand-ins done another is allowed, with 20 it is
        // refused.
        if (!bonus && daily(counter, 0) >= dailyCap()) {
            uiTip(std::string(type_ == 1 ? "今日普通已完成" : "今日完美已完成") + std::to_string(dailyCap()) + "次上限");
            return;
        }
        svSendLegacy::request_junxuMsg(Value(3), Value(type_), Value(slot_), Value(selected_));
    }
    closeWnd();
}

// The lists themselves stay in memory until the next openWnd clears them.
void b_selectbag::closeWnd() {
    g_erroStr.clear();
    popup::remove(panel_);
    selected_ = 0;
    touched_ = 0;
}

namespace {
void registerSelectBag() { registerFeature("b_selectbag").panel(g_b_selectbag); }
}  // namespace

PF_REGISTER_MODULE("app.views.panle.b_selectbag", [] { registerSelectBag(); });
