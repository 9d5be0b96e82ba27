// Equipment tiles, new marks, the equipment detail card with its buttons, and the shared
// preview of an equipment configuration id.
#include <algorithm>
#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/a_mathConTrol.h"
#include "app/control/equConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/playerMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

using namespace gnode;

namespace {

// Fills equipment tiles, the detail card of an owned or another player's item, and the shared
// preview of a configuration id. Tiles and card read the item's record and combine it with its
// configuration row; the preview has no record and uses the configuration alone. Filling a tile
// also collects new items in newMarks_, which cleanEuqNew later clears in the store. Card buttons
// hide the card, open a window and leave a function in equWndClose_, which equWndClosed runs to
// refill and show the card again. The functions kept by buttons hold the card weakly and test it
// before use.
constexpr int kLockedTipColour = 22;
constexpr int kTierOnColour = 21;
constexpr int kTierOffColour = 1;
constexpr int kPreviewTierColour = 2;
// Last level with a tier row of its own: the step for 120 to 129 is the highest that
// setEuqItemIcon asks for.
constexpr double kTierTopLevel = 129;
// Caps the digits on a tile, whatever number of usable sockets is calculated.
constexpr int64_t kGemSlots = 6;
constexpr const char* kBagWnd = "b_bagSence";
constexpr const char* kHeroWnd = "B_playerSence";
constexpr const char* kDisplayModeKey = "bigBtn";

// Callers pass a nil playerId for the player's own items. Without the item store the result is
// nil, so one isTable() test covers both a missing store and a missing item.
Value record(const Value& equId, const Value& playerId) {
    return g_zbMsg ? g_zbMsg->getEuqTbMsg(equId, playerId) : Value();
}

Value equRow(double cfgId) {
    return g_getNameConTrol ? g_getNameConTrol->getAllMsgEqu(cfgId) : Value();
}

// An id without a kind gives an empty optional, which equals none of the g_cfgType values, so
// comparisons need no separate test.
std::optional<int64_t> kindOf(double cfgId) { return g_getTypeByCfgID(cfgId); }

Value attRow(const Value& id) { return getCfgMsg(Value("additionalAttributeD"), id); }

// The shown text of an equipment attribute kind (an additionalAttributeD row) with a value.
std::string attText(const Value& equAtt, std::optional<double> value) {
    // The id stored on equipment is not the attribute id itself: it names a row whose attID is
    // what getAttName expects.
    if (!g_getNameConTrol) return "";
    const Value row = attRow(equAtt);
    return g_getNameConTrol->getAttName(static_cast<int64_t>(numOf(row.get("attID"))), value)
        .second;
}

std::string level(double v) { return Value(v).toString() + "级"; }

// Kinds 18 and 20 take away from the hero: shown negative.
bool shownNegative(double equAtt) { return equAtt == 18 || equAtt == 20; }

std::string slotName(double slot) {
    // An unusable slot number is looked up as 0, and a slot without a name gives an empty text.
    return g_tb_zhuangbeiType_cn.get(svIndex(slot, "buwei").value_or(0)).value_or("");
}

int textColour(const IndexTable<int>& table, double key, int def = 2) {
    // The default covers both a key that is no valid level and a key the table has no colour for.
    const auto k = svLevel(key, "yanse");
    return k ? table.get(*k).value_or(def) : def;
}

std::shared_ptr<pf::ui::Component> wndView(const std::string& wndId) {
    // Null when the window is not open, which is how showEquDecPanle tells the hero window from
    // the bag.
    auto w = g_WndMgr ? g_WndMgr->getWnd(wndId) : nullptr;
    return w ? w->rootLayout : nullptr;
}

}  // namespace

// ---- tiles ----------------------------------------------------------------------------

std::optional<std::pair<std::string, std::string>> gNodeConTrol::setEuqItemIcon(
    const Value& equId, const Value& playerId) const {
    const Value rec = record(equId, playerId);
    if (!rec.isTable()) return std::nullopt;
    const double cfgId = numOf(rec.get("cfgID"));
    // Only the plain equipment kind has tiers; set pieces and the other kinds keep their own icon
    // and name.
    if (kindOf(cfgId) != g_cfgType.equ) return std::nullopt;
    const Value row = equRow(cfgId);
    const double lev = numOf(rec.get("zbLev"));
    // Up to its row's maxLev an item looks as configured. Only levels above that and up to 129
    // take the look of a tier.
    if (lev <= numOf(row.get("maxLev")) || lev > kTierTopLevel) return std::nullopt;
    // Builds the row id from slot and level, one step per ten levels: slot 3 at level 85 gives
    // 61000000 + 30000 + 8 + 1 = 61030009.
    const double tierId = 61000000 + 10000 * numOf(row.get("buwei")) + std::floor(lev / 10) + 1;
    const Value tier = equRow(tierId);
    if (!tier.isTable()) return std::nullopt;
    return std::make_pair(txt(tier.get("icon")), txt(tier.get("name")));
}

// Returns the name and quality for the caller to show beside the tile, or nothing when the tile or
// the record is missing, in which case the tile is left as it was.
std::optional<TileName> gNodeConTrol::setEuqItem(const Value& equId, const ComponentPtr& tile,
                                                 const Value& playerId) {
    const Value rec = record(equId, playerId);
    if (!tile || !rec.isTable()) return std::nullopt;
    const double cfgId = numOf(rec.get("cfgID"));
    const Value row = equRow(cfgId);
    // A tier replaces both icon and name, so the two have to be taken from the same result; the
    // quality still comes from the record.
    const auto tier = setEuqItemIcon(equId, playerId);

    tile->setTitle(level(numOf(rec.get("zbLev"))));
    tile->setIcon(iconConTrol::getEuqIcon(tier ? tier->first : txt(row.get("icon"))));
    setText(tile, "textPj", txt(rec.get("pinjie")));
    setText(tile, "textBg", txt(rec.get("yanse")));
    const bool locked = numOf(rec.get("isClock")) == 1;
    setShown(tile, "textClock", locked);
    if (locked) setText(tile, "textClock", "1");

    if (auto tao = kid(tile, "textTao")) {
        const bool set = kindOf(cfgId) == g_cfgType.equT;
        tao->setVisible(set);
        if (set) {
            const Value suit = getCfgMsg(Value("equipmentsuitD"), row.get("nType"));
            tao->setText("【" + txt(suit.get("name2")) + "】");
        }
    }
    if (auto kong = kid(tile, "kongNumText")) {
        // One digit per socket, at most the six gem slots a piece has.
        const int64_t usable = std::min<int64_t>(zbContorl::mathZbKongNums(rec), kGemSlots);
        kong->setVisible(usable > 0);
        std::string digits;
        const Value gems = rec.get("runeMsg");
        for (int64_t s = 1; s <= usable; ++s) {
            const double gem = numOf(gems.get(s));
            // Takes the last digit of the thousands, so a gem id of 23005 gives 23 and then "3".
            // An empty socket gives "0", which keeps the position of the digits equal to the
            // socket.
            digits += std::to_string(svId(std::floor(gem / 1000), "runeMsg").value_or(0) % 10);
        }
        kong->setText(digits);
    }
    const bool isNew = numOf(rec.get("isNew")) == 1;
    setPage(tile, "c3", isNew ? 1 : 0);
    if (isNew) {
        // The record's own id is preferred and the id passed in is the fallback, because
        // cleanEuqNew looks the item up again by this number.
        const auto id = svId(numOf(rec.get("id"), numOf(equId)), "id").value_or(0);
        // The same item may be drawn many times while it is new; one mark is enough.
        if (std::find(newMarks_.begin(), newMarks_.end(), id) == newMarks_.end())
            newMarks_.push_back(id);
    }
    if (auto jd = kid(tile, "textJD")) {
        // Without a positive value or a matching row the line is hidden, so a reused tile keeps no
        // text of another item.
        const Value jdRow = numOf(rec.get("jdValue")) > 0
                                ? getCfgMsg(Value("jianDingD"), rec.get("jdValue"))
                                : Value();
        jd->setVisible(jdRow.isTable());
        if (jdRow.isTable()) jd->setText(txt(jdRow.get("name")));
    }
    const double qh = numOf(rec.get("qhLev"));
    setText(tile, "textQh", qh > 0 ? "+" + Value(qh).toString() : "");

    return TileName{tier ? tier->second : txt(row.get("name")), rec.get("yanse")};
}

// Clears the mark of the items drawn as new since the last call, not of all new items in the
// store. Call it when the player has seen the tiles, since a tile filled afterwards no longer
// shows the mark.
void gNodeConTrol::cleanEuqNew() {
    for (int64_t id : newMarks_) {
        const Value rec = record(Value(id), Value());
        // An item may have left the store since its tile was drawn. A table here also means that
        // g_zbMsg exists, because record() gives none without it.
        if (!rec.isTable()) continue;
        rec.set("isNew", Value());
        g_zbMsg->setEuqTbMsg(rec);
    }
    newMarks_.clear();
}

// ---- detail card ----------------------------------------------------------------------

void gNodeConTrol::setEuqDecItem(const Value& equId, const ComponentPtr& card, bool noButtons,
                                 const Value& playerId) {
    const Value rec = record(equId, playerId);
    // Returns before the first write, so a card keeps its earlier content when the item is gone.
    if (!card || !rec.isTable() || numOf(rec.get("cfgID")) <= 0) return;
    const double cfgId = numOf(rec.get("cfgID"));
    const Value row = equRow(cfgId);
    const auto tier = setEuqItemIcon(equId, playerId);
    const double quality = numOf(rec.get("yanse"));
    const double slot = numOf(row.get("buwei"));

    setText(card, "textClock", rec.get("isClock").isNil() ? "0" : txt(rec.get("isClock")));
    if (g_getNameConTrol)
        card->setTitle(
            g_getNameConTrol->getZBName(rec, tier ? tier->second : txt(row.get("name"))).first);
    g_setTextColor(kid(card, "title"), textColour(G_tb_TextColor, quality));
    if (auto icon = kid(card, "euqItem")) {
        icon->setIcon(iconConTrol::getEuqIcon(tier ? tier->first : txt(row.get("icon"))));
        icon->setText(Value(quality).toString());
    }
    // The star widgets count from 0: pinjie 4 with kongNum 3 makes 6 stars, so itemStar0 to
    // itemStar5 show. With more than ten, all ten show.
    const double stars = numOf(rec.get("pinjie")) + numOf(rec.get("kongNum")) - 1;
    for (int n = 0; n <= 9; ++n) setShown(card, "itemStar" + std::to_string(n), n < stars);
    setText(card, "zbLevText", level(numOf(rec.get("zbLev"))));
    setText(card, "cdLevText",
            level(g_mathConTrol ? g_mathConTrol->mathEquCdlev(equId, playerId) : 0));
    setText(card, "textPJ", txt(rec.get("pinjie")));
    setText(card, "zbType", slotName(slot));

    // Main attributes, coloured by their quench tier.
    const auto mains = g_euqMainAttType.get(svIndex(slot, "buwei").value_or(0));
    const Value tiers = rec.get("QHAttLev");
    for (int i = 1; i <= 2; ++i) {
        auto line = kid(card, "textmainAtt" + std::to_string(i));
        if (!line) continue;
        const int att = mains ? (i == 1 ? mains->first : mains->second) : 0;
        // The calculated value is shown rather than a raw field of the record, rounded down to a
        // whole number.
        const double v = g_zbContorl ? g_zbContorl->getEquMainAtt(equId, i, playerId) : 0;
        line->setText(txt(attRow(Value(att)).get("bName")) + "：" + Value(std::floor(v)).toString());
        g_setTextColor(line, textColour(G_tb_TextColor3, numOf(tiers.get(i))));
    }

    // Sub attributes: effective values, the appraisal's doubled or reversed line marked.
    const int64_t subCount = g_zbContorl ? g_zbContorl->getEquCAttNums(equId, playerId) : 0;
    const Value types = rec.get("CAttType"), values = rec.get("CAttValue");
    const double jd = numOf(rec.get("jdValue")), jdResult = numOf(rec.get("jdResult"));
    for (int i = 1; i <= 6; ++i) {
        auto line = kid(card, "textAtt" + std::to_string(i));
        if (!line) continue;
        const double type = numOf(types.get(i));
        // A line needs a type, a stored value and a place within the count that getEquCAttNums
        // allows. The rest are hidden, because a reused card may still show them from another
        // item.
        const bool shown = type > 0 && i <= subCount && !values.get(i).isNil();
        line->setVisible(shown);
        if (!shown) continue;
        double v = g_zbContorl ? g_zbContorl->getEquCAtt(equId, i, playerId) : 0;
        // Only a positive value is turned round, so one that is already negative does not become
        // positive.
        if (shownNegative(type) && v > 0) v = -v;
        std::string text = attText(Value(type), v);
        if (jd == 3 && std::fabs(jdResult) == i) text += jdResult > 0 ? "(双)" : "(负)";
        line->setText(text);
    }

    const double qh = numOf(rec.get("qhLev"));
    setText(card, "textQh", qh > 0 ? "(+" + Value(qh).toString() + ")" : "");
    if (auto jdLine = kid(card, "textJD")) {
        const Value jdRow = jd > 0 ? getCfgMsg(Value("jianDingD"), Value(jd)) : Value();
        jdLine->setVisible(jdRow.isTable());
        if (jdRow.isTable())
            jdLine->setText(txt(jdRow.get("name2")) + ":" + txt(jdRow.get("dec")));
    }

    // Sockets.
    const int64_t usable = zbContorl::mathZbKongNums(rec);
    const Value gems = rec.get("runeMsg");
    int filled = 0;
    // Socket widgets count from 0 but the gems in the record from 1, so itemBS2 shows gem 3.
    for (int n = 0; n <= 5; ++n) {
        auto socket = kidCom(card, "itemBS" + std::to_string(n));
        if (!socket) continue;
        socket->setVisible(n < usable);
        if (n >= usable) continue;
        const double gem = numOf(gems.get(n + 1));
        if (gem > 0) {
            const Value gemRow = getCfgMsg(Value("rune_D"), Value(gem));
            const double lev = numOf(gemRow.get("lev"));
            setText(socket, "textBSIcon1", Value(lev).toString());
            setText(socket, "textBS1", g_playerMsg ? g_playerMsg->mathFWValueStr(gem) : "");
            setText(socket, "textLY1", "+" + txt(gemRow.get("Lyvalue")));
            setPage(socket, "c1", svLevel(lev, "rune lev").value_or(0));
            // Counts gems in usable sockets the card has a widget for. The number goes into the
            // card's text and, through bindCardButtons, decides whether breaking the item down
            // asks first.
            ++filled;
        } else {
            setText(socket, "textBSIcon1", "0");
            // Every part of an empty socket is written too, otherwise the gem of the item shown
            // before would remain.
            setText(socket, "textBS1", "无");
            setText(socket, "textLY1", "");
            setPage(socket, "c1", 0);
        }
    }
    if (auto kong = kid(card, "textBsKong")) {
        kong->setVar("Num", Value(usable));
        kong->setVar("count", Value(filled));
        kong->flushVars();
    }

    // Set block, or the description.
    if (kindOf(cfgId) == g_cfgType.equT) {
        setPage(card, "c1", 0);
        const Value suit = getCfgMsg(Value("equipmentsuitD"), row.get("nType"));
        double count = 0, jd14 = 0;
        // Pieces are counted for the hero who wears the item. One that nobody wears keeps the
        // count 0, so none of its tiers is lit.
        const double wearer = numOf(rec.get("inRole"));
        if (wearer > 0 && g_mathConTrol) {
            const EquSetCounts sets =
                g_mathConTrol->mathHeroEquTTNums(svId(wearer, "inRole").value_or(0), playerId);
            // The set's key is the third and fourth digit from the right of the configuration id:
            // 50001203 gives 500012 and then 12. Both maps in the result use this key.
            const auto key = svId(std::floor(cfgId / 100), "cfgID").value_or(0) % 100;
            if (auto it = sets.pieces.find(key); it != sets.pieces.end()) count = it->second;
            if (auto it = sets.jd14.find(key); it != sets.jd14.end()) jd14 = it->second;
        }
        // Indexed 1 to 3 like the tiers; element 0 is unused.
        double need[4] = {0, 0, 0, 0};
        int active = 0;
        for (int t = 1; t <= 3; ++t) {
            need[t] = g_zbContorl ? g_zbContorl->mathZbTTNeedsValue(equId, t, playerId) : 0;
            if (need[t] > 0 && need[t] <= count) active = t;
        }
        for (int t = 1; t <= 3; ++t) {
            auto line = kid(card, "textTaoAtt" + std::to_string(t));
            if (!line) continue;
            g_setTextColor(line, t <= active ? kTierOnColour : kTierOffColour);
            // A set with fewer than three tiers has no need for the others; their lines are
            // emptied.
            if (need[t] <= 0) {
                line->setText("");
                continue;
            }
            // The bonus depends on the jd14 count of this set as well as on the tier. No result is
            // shown as 0.
            const auto bonus =
                g_zbContorl ? g_zbContorl->mathZbTTValue(equId, t, jd14, playerId) : std::nullopt;
            line->setText(Value(need[t]).toString() + "件效果：" +
                          attText(suit.get("partType" + std::to_string(t)),
                                  std::floor(bonus.value_or(0))));
        }
        setText(card, "textTao", txt(suit.get("name")) + "套【" + Value(count).toString() + "/" +
                                     txt(suit.get("totalParts")) + "】");
    } else {
        setPage(card, "c1", 1);
        setText(card, "textDec", txt(row.get("desc")));
    }

    applyDisplayMode(card);
    // Buttons act on the player's own store and send requests, so they are bound neither for
    // another player's item nor when the caller asks for a plain card.
    if (playerId.isNil() && !noButtons) bindCardButtons(equId, card, filled);
}

// The mode is one saved setting shared by all cards, so every fill applies it and a change made on
// one card shows on the next. Without a saved value it is 0.
void gNodeConTrol::applyDisplayMode(const ComponentPtr& card) {
    const int64_t mode = pf::settings().getInt(kDisplayModeKey, 0);
    if (auto b = kid(card, "chenBtnMos")) b->setText(std::to_string(mode));
    setPage(card, "c5", mode);
    setPage(card, "c4", mode == 1 ? 1 : 0);
}

void gNodeConTrol::toggleDisplayMode(const ComponentPtr& card) {
    // Switches from what this card shows now, not from the saved setting. A card without the
    // controller c5 goes to mode 1.
    auto c5 = card ? card->getController("c5") : nullptr;
    const int next = c5 && c5->selectedIndex() == 1 ? 0 : 1;
    if (c5) c5->setSelectedIndex(next);
    if (auto b = kid(card, "chenBtnMos")) b->setText(std::to_string(next));
    pf::settings().setInt(kDisplayModeKey, next);
    if (next == 1) setPage(card, "c4", 1);
}

// Each handler carries its own equId and socket count, so the card has to be bound again whenever
// it is filled with another item; setEuqDecItem does this at its end.
void gNodeConTrol::bindCardButtons(const Value& equId, const ComponentPtr& card,
                                   int filledSockets) {
    // The close functions kept in equWndClose_ would hold the card alive after its screen is gone
    // if they had a strong pointer.
    const pf::ui::WidgetRef weakCard = card;
    // Gives null for a card that was freed and also for one that still exists but is disposed;
    // every handler tests the result.
    auto cardOf = [weakCard]() -> ComponentPtr {
        auto w = weakCard.lock();
        return w && !w->isDisposed() ? w->asCom() : nullptr;
    };
    g_SetBtnOne(card, "btnFj", equId, [equId, filledSockets](const WidgetPtr&, const Value&) {
        if (g_gNodeConTrol) g_gNodeConTrol->decompose(equId, filledSockets);
    });
    const std::pair<const char*, const char*> windows[] = {
        {"btnXQ", "zbChuangePanleFW"}, {"btnCL", "zbChuangePanleCL"}, {"btnJd", "zbChuangePanleJD"}};
    for (const auto& [button, wnd] : windows) {
        const std::string wndId = wnd;
        g_SetBtnOne(card, button, equId, [equId, wndId, cardOf](const WidgetPtr&, const Value&) {
            auto c = cardOf();
            if (!g_gNodeConTrol || !c) return;
            // Hiding has to come before showWnd: hitEquDecPanle goes by the window on top, and
            // once the new window is up that is no longer the bag or the hero window.
            g_gNodeConTrol->hitEquDecPanle(c);
            // Registered before the window opens, so it is there however soon the window closes.
            // Opening the same window from another card replaces the function.
            g_gNodeConTrol->equWndClose_[wndId] = [equId, cardOf](bool changed) {
                auto again = cardOf();
                if (!g_gNodeConTrol || !again) return;
                // The refill binds the buttons again with the new socket count, and runs before
                // the card is shown so that the old values don't appear.
                if (changed) g_gNodeConTrol->setEuqDecItem(equId, again);
                g_gNodeConTrol->showEquDecPanle(again);
            };
            if (g_WndMgr) g_WndMgr->showWnd(wndId, {equId});
        });
    }
    // The screens bind wearing or taking off to this button after the card is filled.
    g_SetBtnOne(card, "btnCD", equId, [](const WidgetPtr&, const Value&) {});
    const auto top = g_WndMgr ? g_WndMgr->getTopWndID() : std::nullopt;
    // Hidden while the bag is on top; over any other window, or with no window manager, the button
    // shows.
    setShown(card, "btnCD", top != std::optional<std::string>(kBagWnd));
    g_SetBtnOne(card, "touchClock", equId, [equId, cardOf](const WidgetPtr&, const Value&) {
        if (!g_svSendMsgControl) return;
        g_svSendMsgControl->request_getEquMsg(
            Value(5), equId, Value(), Value(), [equId, cardOf](const std::vector<Value>&) {
                auto c = cardOf();
                if (!c) return;
                // The values in the reply are not used: the lock state is read again from the
                // store, and a record without a numeric state shows "0". Only the lock text
                // changes, the rest of the card is not refilled.
                const Value rec = record(equId, Value());
                setText(c, "textClock",
                        rec.isTable() && rec.get("isClock").isNumber() ? txt(rec.get("isClock"))
                                                                       : std::string("0"));
            });
    });
    if (kid(card, "chenBtnMos"))
        g_SetBtnOne(card, "chenBtnMos", equId, [cardOf](const WidgetPtr&, const Value&) {
            if (auto c = cardOf(); c && g_gNodeConTrol) g_gNodeConTrol->toggleDisplayMode(c);
        });
}

// Each function runs once. A window opened some other way has none registered, and its closing
// does nothing here.
void gNodeConTrol::equWndClosed(const std::string& wndId, bool changed) {
    auto it = equWndClose_.find(wndId);
    if (it == equWndClose_.end()) return;
    // Moved out and erased before the call, so the function may register a new one for the same
    // window without it being erased afterwards.
    auto fn = std::move(it->second);
    equWndClose_.erase(it);
    if (fn) fn(changed);
}

void gNodeConTrol::decompose(const Value& equId, int filledSockets) {
    // Read at the moment of the touch, because the item may have been locked or removed since the
    // card was filled.
    const Value rec = record(equId, Value());
    if (!rec.isTable()) return;
    if (numOf(rec.get("isClock")) == 1) {
        uiTip("装备锁定中", kLockedTipColour);
        return;
    }
    // Holds its own copy of equId, since the dialog may run it after this method has returned.
    auto send = [equId] {
        if (g_svSendMsgControl) g_svSendMsgControl->request_getEquMsg(Value(8), equId);
    };
    // The count dates from the last fill of the card. With gems in the sockets the request waits
    // for the player's answer, otherwise it goes out at once.
    if (filledSockets > 0)
        uiAskDialog("装备镶嵌有宝石,是否确定分解", send);
    else
        send();
}

// In the bag the card itself is hidden; in the hero window it is the box EquDecPanle that has to
// go. Over any other window nothing is hidden.
void gNodeConTrol::hitEquDecPanle(const ComponentPtr& card) {
    const auto top = g_WndMgr ? g_WndMgr->getTopWndID() : std::nullopt;
    if (top == std::optional<std::string>(kBagWnd)) {
        if (card) card->setVisible(false);
    } else if (top == std::optional<std::string>(kHeroWnd)) {
        if (auto box = kid(wndView(kHeroWnd), "EquDecPanle")) box->setVisible(false);
    }
}

void gNodeConTrol::showEquDecPanle(const ComponentPtr& card) {
    // Goes by which window is open, not by which is on top, and tries the hero window first: when
    // both are open its box is shown and the bag's card is left alone.
    if (auto box = kid(wndView(kHeroWnd), "EquDecPanle")) {
        box->setVisible(true);
    } else if (g_WndMgr && g_WndMgr->getWnd(kBagWnd)) {
        if (card) card->setVisible(true);
    }
}

// ---- preview of a configuration id ------------------------------------------------------

void gNodeConTrol::showEuqDecPanle(const Value& cfgId) {
    // A second call while the preview is visible closes it, whichever id is passed; another item
    // then needs one more call.
    if (hideIfShown(euqPreview_)) return;
    auto root = g_GameDataMgr.rootObj;
    // The popup is created only when there is a root to put it on, and is kept in euqPreview_ for
    // the next time. That is why the close button only hides it.
    auto p = root ? keptPopup(euqPreview_, "zhuangbeiDecPanle(1)") : nullptr;
    if (!p) return;
    const pf::ui::WidgetRef weak = p;
    if (kid(p, "closeBtn"))
        g_SetBtnOne(p, "closeBtn", Value(1), [weak](const WidgetPtr&, const Value&) {
            if (auto w = weak.lock()) w->setVisible(false);
        });
    p->setVisible(true);
    // Fills whatever euqPreview_ holds, so it has to come after keptPopup.
    setTujianEuqDecPanle(cfgId);
    root->addChild(p);
}

void gNodeConTrol::setTujianEuqDecPanle(const Value& cfgId) {
    // Works on the shared popup alone and does nothing before showEuqDecPanle has created it.
    auto p = euqPreview_;
    if (!p || !g_getNameConTrol) return;
    const double id = numOf(cfgId);
    const Value row = equRow(id);
    const auto kind = kindOf(id);
    // A configuration id has no rolled quality, so the kind stands in for it: 7 for a set piece, 6
    // for equss and 1 for the rest.
    const double quality = kind == g_cfgType.equT ? 7 : kind == g_cfgType.equss ? 6 : 1;
    p->setTitle(g_getNameConTrol->getAllMsg(id).name);
    g_setTextColor(kid(p, "title"), textColour(G_tb_TextColor, quality));
    if (auto icon = kid(p, "euqItem")) {
        icon->setIcon(iconConTrol::getEuqIcon(txt(row.get("icon"))));
        icon->setText(Value(quality).toString());
    }
    setText(p, "zbLevText", level(numOf(row.get("lev"))));
    // With no item to calculate from, both level lines show the level of the row.
    setText(p, "cdLevText", level(numOf(row.get("lev"))));
    const double slot = numOf(row.get("buwei"));
    setText(p, "zbType", slotName(slot));

    const auto mains = g_euqMainAttType.get(svIndex(slot, "buwei").value_or(0));
    // Two values for a drop of this id, in the same order as the slot's main attributes. If there
    // are none, both lines show 0.
    const auto preview = g_equConTrol ? g_equConTrol->dropZb_mainAttValue(id) : std::nullopt;
    for (int i = 1; i <= 2; ++i) {
        const int att = mains ? (i == 1 ? mains->first : mains->second) : 0;
        const double v = preview ? (i == 1 ? preview->first : preview->second) : 0;
        setText(p, "textmainAtt" + std::to_string(i),
                txt(attRow(Value(att)).get("bName")) + "：" + Value(std::floor(v)).toString());
    }

    // Writes the sign itself: a value of 5 becomes "+5", but "-5" for the kinds that take away
    // from the hero.
    auto subLine = [](const Value& type, const Value& value) {
        const double t = numOf(type);
        const double v = std::floor(numOf(value));
        const std::string name = txt(attRow(Value(t)).get("bName"));
        if (shownNegative(t)) return name + Value(v > 0 ? -v : v).toString();
        return name + "+" + Value(v).toString();
    };
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        std::string text = "未知";
        if (kind == g_cfgType.equT && i <= 2) {
            text = subLine(row.get("attType" + n), row.get("attValue" + n));
        } else if (kind == g_cfgType.equss) {
            const Value type = row.get("attr" + n + "Type");
            // An equss row fixes all its attributes, so an unused line is empty rather than
            // unknown.
            text = numOf(type) > 0 ? subLine(type, row.get("attr" + n + "Value")) : "";
        }
        setText(p, "textAtt" + n, text);
    }

    if (kind == g_cfgType.equT) {
        setPage(p, "c1", 0);
        const Value suit = getCfgMsg(Value("equipmentsuitD"), row.get("nType"));
        for (int t = 1; t <= 3; ++t) {
            const std::string n = std::to_string(t);
            auto line = kid(p, "textTaoAtt" + n);
            if (!line) continue;
            g_setTextColor(line, kPreviewTierColour);
            // Needs and bonuses are the plain numbers of the set's row, while the detail card has
            // them calculated for the item. No tier is lit, since no pieces are counted here.
            const double parts = numOf(suit.get("partNum" + n));
            line->setText(parts > 0 ? Value(parts).toString() + "件效果：" +
                                          attText(suit.get("partType" + n),
                                                  numOf(suit.get("partValue" + n)))
                                    : std::string());
        }
        setText(p, "textTao",
                txt(suit.get("name")) + "套【0/" + txt(suit.get("totalParts")) + "】");
        // Set pieces stop here because page 0 of c1 is theirs; the description and the drop source
        // below go with page 1.
        return;
    }
    setPage(p, "c1", 1);
    setText(p, "textDec", kind == g_cfgType.equss ? txt(row.get("desc")) : std::string());
    const std::string drop = txt(row.get("Drop1"));
    // A row that names no source gets the general text about dungeons of the same level.
    setText(p, "textCC", drop.empty() ? std::string("在同等级副本掉落") : drop);
}
