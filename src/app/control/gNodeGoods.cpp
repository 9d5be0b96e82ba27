// Goods, gem and pet-skill tiles, their detail popups with the player's settings, the shared
// goods popup, drop lists and the two-page tile of reward lists.
#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/playerMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

using namespace gnode;

namespace {

// Where the shared goods popup first appears. showGoodsDecPanle applies it only to a newly created
// popup, so a position changed later survives hiding and showing.
constexpr double kGoodsPopupX = 52, kGoodsPopupY = 354;
constexpr double kMaterialChoiceMap = 20;

// Without g_getNameConTrol the result is an empty record, so the fillers carry on with blank
// texts. An id that is not a number is looked up as 0.
CfgItemInfo infoOf(const Value& cfgId) {
    return g_getNameConTrol ? g_getNameConTrol->getAllMsg(numOf(cfgId)) : CfgItemInfo{};
}

bool isKind(const Value& kind, int64_t k) { return kind.isNumber() && kind.asInt() == k; }

// The list tiles treat all three kinds alike: no amount is printed on them, and a tap opens the
// equipment popup instead of the goods popup.
bool isEquipmentKind(const Value& kind) {
    return isKind(kind, g_cfgType.equ) || isKind(kind, g_cfgType.equss) ||
           isKind(kind, g_cfgType.equT);
}

// A nil count becomes an empty text, which also wipes the number of a tile being refilled, while a
// count of 0 is still printed as "0".
std::string countText(const Value& count) { return count.isNil() ? std::string() : txt(count); }

// The default is used both when g_baseMsg is absent and when the stored value is not a number.
double other(int64_t id, double def) {
    const Value v = g_baseMsg ? g_baseMsg->getOther(Value(id)) : Value();
    return numOf(v, def);
}

// The level band of a material: 1 up to level 20, 2 up to 40, 3 above.
int64_t materialBand(double lev) { return lev <= 20 ? 1 : lev <= 40 ? 2 : 3; }

// The material chosen for a level band (0 for none).
double bandChoice(int64_t band) {
    return ports::g_taskConTrol
        .getAchivementFinishNum(g_TaskStatisticsType.Achivement_cailiaoBagZD, band)
        .value_or(0);
}

// A check box's state (1 checked, 0 not).
void setChecked(const WidgetPtr& box, bool on) {
    if (auto b = box ? box->asButton() : nullptr) b->setSelected(on);
}

// Does nothing on a component without a "closeBtn", so callers may pass any tile or popup. The
// handler keeps only a weak reference, so the button inside a popup does not hold that popup
// alive.
void bindHide(const ComponentPtr& popup, const ComponentPtr& target) {
    if (!kid(popup, "closeBtn")) return;
    const pf::ui::WidgetRef weak = target;
    g_SetBtnOne(popup, "closeBtn", Value(1), [weak](const WidgetPtr&, const Value&) {
        if (auto w = weak.lock()) w->setVisible(false);
    });
}

void setSkillPicture(const ComponentPtr& picture, const std::string& icon, const Value& row) {
    if (!picture) return;
    picture->setIcon(icon);
    setPage(picture, "c3", static_cast<int64_t>(numOf(row.get("iconType"))));
    // Levels count from 1 and controller pages from 0, so a row with lev 3 selects page 2.
    setPage(picture, "c2", static_cast<int64_t>(numOf(row.get("lev"))) - 1);
}

}  // namespace

// ---- small tiles ----------------------------------------------------------------------

std::optional<TileName> gNodeConTrol::setGoodsItem(const Value& cfgId, const ComponentPtr& tile,
                                                   const Value& count) {
    // Any kind other than these two, including a nil kind for an unknown id, ends up in
    // setDaojuItem.
    const Value kind = infoOf(cfgId).kind;
    if (isKind(kind, g_cfgType.mingwen)) return setruneItem(cfgId, tile, count);
    if (isKind(kind, g_cfgType.petSkill)) return setPetSKillItem(cfgId, tile, count);
    return setDaojuItem(cfgId, tile, count);
}

std::optional<TileName> gNodeConTrol::setruneItem(const Value& cfgId, const ComponentPtr& tile,
                                                  const Value& count) {
    // An empty optional tells the caller that there was no tile to fill; otherwise the name and
    // quality just shown are handed back.
    if (!tile) return std::nullopt;
    const CfgItemInfo info = infoOf(cfgId);
    tile->setTitle(info.name);
    tile->setIcon(iconConTrol::getRuneIcon(txt(info.row.get("icon"))));
    setText(tile, "textNum", countText(count));
    setText(tile, "textBg", txt(info.quality));
    return TileName{info.name, info.quality};
}

std::optional<TileName> gNodeConTrol::setPetSKillItem(const Value& cfgId,
                                                      const ComponentPtr& tile,
                                                      const Value& count) {
    if (!tile) return std::nullopt;
    const CfgItemInfo info = infoOf(cfgId);
    tile->setTitle(info.displayName);
    setSkillPicture(kidCom(tile, "skillIcon"), info.icon, info.row);
    setText(tile, "textNum", countText(count));
    return TileName{info.displayName, info.quality};
}

std::optional<TileName> gNodeConTrol::setPetSKillItem2(const Value& cfgId,
                                                       const ComponentPtr& tile,
                                                       const Value& count) {
    if (!tile) return std::nullopt;
    const CfgItemInfo info = infoOf(cfgId);
    tile->setTitle(info.displayName);
    // The picture child is named "petSkillIcon" here and "skillIcon" in setPetSKillItem. A tile
    // passed to the wrong one of the two still gets its title and count, but its picture is
    // silently skipped.
    setSkillPicture(kidCom(tile, "petSkillIcon"), info.icon, info.row);
    setText(tile, "textNum", countText(count));
    return TileName{info.displayName, info.quality};
}

std::optional<TileName> gNodeConTrol::setDaojuItem(const Value& cfgId, const ComponentPtr& tile,
                                                   const Value& count) {
    if (!tile) return std::nullopt;
    const CfgItemInfo info = infoOf(cfgId);
    tile->setTitle(info.name);
    tile->setIcon(iconConTrol::getGoodsIcon(txt(info.row.get("icon"))));
    setText(tile, "textNum", countText(count));
    setText(tile, "textBg", txt(info.quality));
    // A tile that has its own close button hides itself with it.
    bindHide(tile, tile);
    return TileName{info.name, info.quality};
}

// ---- detail popups ----------------------------------------------------------------------

void gNodeConTrol::setGoodsDecPanle(const Value& cfgId, const ComponentPtr& popup,
                                    const Value& count) {
    // Same choice by kind as setGoodsItem, but note that setPetSkillDecItem takes the popup before
    // the id.
    const Value kind = infoOf(cfgId).kind;
    if (isKind(kind, g_cfgType.mingwen))
        setRuneDecPanle(cfgId, popup, count);
    else if (isKind(kind, g_cfgType.petSkill))
        setPetSkillDecItem(popup, cfgId, count);
    else
        setDaojuDecPanle(cfgId, popup, count);
}

void gNodeConTrol::setGoodsDecItem(const Value& cfgId, const ComponentPtr& popup, const Value& count,
                                   const Value& btnFlag) {
    setGoodsDecPanle(cfgId, popup, count);
    // A nil flag leaves the button as it is; any other value decides its visibility. This runs
    // after the fill.
    if (auto btn = kid(popup, "btn"); btn && !btnFlag.isNil()) btn->setVisible(btnFlag.truthy());
}

void gNodeConTrol::setRuneDecPanle(const Value& cfgId, const ComponentPtr& popup,
                                   const Value& count) {
    if (!popup) return;
    const CfgItemInfo info = infoOf(cfgId);
    popup->setTitle(info.name);
    popup->setIcon(iconConTrol::getRuneIcon(txt(info.row.get("icon"))));
    // Only a nil count falls back to the amount in the bag. An explicit 0 is kept and shown as 0.
    const Value held = count.isNil() && g_bagMsg ? g_bagMsg->getRuneTbMsg(cfgId) : count;
    // Going through numOf turns a missing or non-numeric amount into 0, so the label never ends
    // without a number.
    setText(popup, "textNum", "数量：" + Value(numOf(held)).toString());
    setText(popup, "textBg", txt(info.quality));
    setText(popup, "textDec", g_playerMsg ? g_playerMsg->mathFWValueStr(numOf(cfgId)) : "");
    setText(popup, "textType", "宝石");
}

void gNodeConTrol::setPetSkillDecItem(const ComponentPtr& popup, const Value& cfgId,
                                      const Value& count) {
    if (!popup) return;
    // Unlike the other fillers this one reads the pet skill table directly, so name, description,
    // icon and level all come from the same row.
    const Value row = getCfgMsg(Value("petSkill_D"), cfgId);
    setText(popup, "title", txt(row.get("name")));
    const Value held = count.isNil() && g_bagMsg ? g_bagMsg->getPetSkillMsg(cfgId) : count;
    setText(popup, "textNum", "数量：" + Value(numOf(held)).toString());
    setText(popup, "textDec", txt(row.get("dec")));
    // The picture sits two levels down. kidCom accepts a null parent, so a popup lacking either
    // child just shows no picture.
    setSkillPicture(kidCom(kidCom(popup, "skillItem"), "petSkillIcon"),
                    iconConTrol::getPetSkillIcon(txt(row.get("icon"))), row);
    if (kid(popup, "btnSell"))
        g_SetBtnOne(popup, "btnSell", cfgId, [cfgId](const WidgetPtr&, const Value&) {
            if (g_svSendMsgControl) g_svSendMsgControl->request_petMsg(Value(11), cfgId);
        });
    bindHide(popup, popup);
}

// A normal call remembers the id and popup, then fills it. With reload set, the id, popup and
// count arguments are ignored and the remembered pair is filled again.
void gNodeConTrol::setDaojuDecPanle(const Value& cfgIdIn, const ComponentPtr& popupIn,
                                    const Value& countIn, bool reload) {
    Value cfgId = cfgIdIn, count = countIn;
    ComponentPtr popup = popupIn;
    if (reload) {
        cfgId = lastGoodsId_;
        // The popup is remembered weakly, so it may be gone or disposed by the time of a reload;
        // popup is then null and the call ends at the check below.
        auto w = lastGoodsPopup_.lock();
        popup = w && !w->isDisposed() ? w->asCom() : nullptr;
        // Clearing the count makes a reload read the current amount from the bag, not the number
        // passed when the popup was opened.
        count = Value();
    } else {
        lastGoodsId_ = cfgId;
        lastGoodsPopup_ = popup;
    }
    if (!popup || cfgId.isNil()) return;
    const CfgItemInfo info = infoOf(cfgId);
    popup->setTitle(info.displayName);
    popup->setIcon(iconConTrol::getGoodsIcon(txt(info.row.get("icon"))));
    const Value held = count.isNil() && g_bagMsg ? g_bagMsg->getGoodsTbMsg(cfgId) : count;
    setText(popup, "textNum", "数量：" + Value(numOf(held)).toString());
    setText(popup, "textBg", txt(info.quality));
    setText(popup, "textDec", txt(info.row.get("dec")));

    const pf::ui::WidgetRef weak = popup;
    if (isKind(info.kind, g_cfgType.cailiao)) {
        const double lev = numOf(info.row.get("lev"));
        setText(popup, "textType", Value(lev).toString() + "级材料");
        // The material setting appears once maxMap reaches 20: at 19 page 0 is selected, at 20
        // page 1. A missing maxMap counts as 1.
        setPage(popup, "showCl", other(otherDBMsgID.maxMap, 1) >= kMaterialChoiceMap ? 1 : 0);
        // The setting is kept per band, not per level. A level 30 material gives band 2, which
        // feeds the label, the box state and the tap handler below.
        const int64_t band = materialBand(lev);
        if (auto n = kid(popup, "textNumD")) {
            n->setVar("lev", Value(band));
            n->flushVars();
        }
        if (auto box = kid(popup, "checkBtn")) {
            // The box is checked only if this very item is the one chosen for its band, so another
            // material of the same band shows it unchecked.
            setChecked(box, bandChoice(band) == numOf(cfgId));
            // Id and band are captured by value, while the band's choice is looked up again on
            // each tap, so the handler follows changes made after the popup was filled.
            g_SetBtnOne(popup, "checkBtn", cfgId, [cfgId, band](const WidgetPtr&, const Value&) {
                if (!g_svSendMsgControl) return;
                if (bandChoice(band) > 0)
                    g_svSendMsgControl->request_msgString(Value(302), Value(), cfgId, Value(0));
                else
                    g_svSendMsgControl->request_msgString(Value(302), Value(), cfgId);
            });
        }
    } else {
        setText(popup, "textType", "道具");
        // Items marked "petDan" have their own on/off setting on page 2, stored in danUser, where
        // any value above 0 means on.
        if (txt(info.row.get("value2")) == "petDan") {
            setPage(popup, "showCl", 2);
            if (auto box = kid(popup, "checkBtnDan")) {
                setChecked(box, other(otherDBMsgID.danUser, 0) > 0);
                g_SetBtnOne(popup, "checkBtnDan", cfgId, [weak](const WidgetPtr&, const Value&) {
                    if (!g_svSendMsgControl) return;
                    auto p = weak.lock();
                    auto shown = p ? p->asCom() : nullptr;
                    // Read before the request, so the message, the box and the tip all work from
                    // the state before the tap. With danUser at 1, a tap sends 0, unchecks the box
                    // and shows "取消设置"; the box does not wait for a reply.
                    const bool on = other(otherDBMsgID.danUser, 0) > 0;
                    g_svSendMsgControl->request_msgString(Value(303), Value(), Value(on ? 0 : 1));
                    setChecked(kid(shown, "checkBtnDan"), !on);
                    uiTip(on ? "取消设置" : "设置成功");
                });
            }
        } else {
            // The popup is reused between items, so the page must be reset or the settings of the
            // item shown before would stay visible.
            setPage(popup, "showCl", 0);
        }
    }
    bindHide(popup, popup);
}

void gNodeConTrol::showGoodsDecPanle(const Value& cfgId, const Value& count, const Value& dec) {
    // Works as a toggle: a call while the popup is on display only hides it, whatever id was
    // passed.
    if (hideIfShown(goodsPopup_)) return;
    auto root = g_GameDataMgr.rootObj;
    // Must be worked out before keptPopup, which fills the slot; afterwards the popup would never
    // look new and would not get its starting position.
    const bool fresh = !goodsPopup_ || goodsPopup_->isDisposed();
    auto p = root ? keptPopup(goodsPopup_, "goodsDecPanle") : nullptr;
    if (!p) return;
    if (fresh) p->setPosition(kGoodsPopupX, kGoodsPopupY);
    p->setVisible(true);
    setPage(p, "c2", 0);
    setGoodsDecPanle(cfgId, p, count);
    // Has to follow the fill, which writes "textDec" from the tables; a description given by the
    // caller then replaces it.
    if (!dec.isNil()) setText(p, "textDec", txt(dec));
    bindHide(p, p);
    // The popup needs a parent for hideIfShown to see it as on display next time.
    root->addChild(p);
}

// ---- lists ------------------------------------------------------------------------------

void gNodeConTrol::setGoodsListViewItem1(const DropEntry& entry, const ComponentPtr& tile,
                                         bool greyed, bool noTouch, bool hidden) {
    if (!tile) return;
    // A hidden entry gives nothing away: question mark icon, no name, no amount, and no tap
    // handler is bound. Its quality text is still the entry's own, or "2" if it has none.
    if (hidden) {
        setText(tile, "textNum", "");
        tile->setTitle("");
        tile->setIcon(iconConTrol::getWenHaoIcon());
        setText(tile, "textBg", entry.yanse.isNil() ? std::string("2") : txt(entry.yanse));
        return;
    }
    // The table record only fills gaps: name, quality and icon given in the entry win over it. An
    // entry without an id shows just what it carries.
    const CfgItemInfo info = entry.id.isNil() ? CfgItemInfo{} : infoOf(entry.id);
    tile->setTitle(entry.name.isNil() ? info.name : txt(entry.name));
    const Value quality = entry.yanse.isNil() ? info.quality : entry.yanse;
    setText(tile, "textBg", txt(quality));
    tile->setIcon(entry.path.isNil() ? info.icon : txt(entry.path));
    if (!entry.addNumber.isNil() && !isEquipmentKind(info.kind)) {
        // Two fallbacks apply: a quality that svLevel cannot place is looked up as -1, and a key
        // without a colour gives 2.
        g_setTextColor(kid(tile, "title"),
                       G_tb_TextColor.get(svLevel(numOf(quality), "yanse").value_or(-1)).value_or(2));
        setText(tile, "textNum", "数量：" + txt(entry.addNumber));
    } else {
        setText(tile, "textNum", " ");
    }
    if (greyed) tile->setGrayed(true);
    if (noTouch) return;
    const Value id = entry.id, kind = info.kind;
    // The popup reads a nil count as "show the bag amount", so an entry without an amount passes 1
    // instead.
    const Value amount = entry.addNumber.isNil() ? Value(1) : entry.addNumber;
    const Value dec = entry.dec;
    // With no parent and no child name, the tile given as the last argument takes the tap. Kinds
    // outside the two groups below open nothing.
    g_SetBtnOne(nullptr, "", id, [id, kind, amount, dec](const WidgetPtr&, const Value&) {
        if (!g_gNodeConTrol) return;
        if (isEquipmentKind(kind))
            g_gNodeConTrol->showEuqDecPanle(id);
        else if (isKind(kind, g_cfgType.goods) || isKind(kind, g_cfgType.cailiao) ||
                 isKind(kind, g_cfgType.res))
            g_gNodeConTrol->showGoodsDecPanle(id, amount, dec);
    }, tile);
}

// Builds the list in a fixed order: the given entries, the rows of each extra drop, then those
// rows of the main drop whose id is not listed yet. With 5 given, 5 and 7 from an extra drop, and
// 5 and 8 from the main one, the result is 5, 5, 7, 8.
std::vector<DropEntry> gNodeConTrol::dropEntries(const Value& dropId,
                                                 const std::vector<DropEntry>& given,
                                                 const std::vector<Value>& extraDropIds) const {
    auto rowsOf = [](const Value& drop) {
        std::vector<std::pair<double, Value>> rows;
        const Value group = getCfgMsg(Value("drop_index_D"), drop);
        // An unknown drop id simply contributes no rows.
        if (group.isTable())
            for (const auto& [k, row] : group.tablePtr()->entries())
                rows.emplace_back(numOf(k), row);
        // Sorting by numeric key makes the display order independent of how the table is walked.
        // Keys that are not numbers count as 0 and keep their order among themselves.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return rows;
    };
    auto entryOf = [](const Value& row) {
        DropEntry e;
        e.id = row.get("value4");
        e.addNumber = row.get("value7");
        e.name = row.get("name");
        return e;
    };
    std::vector<DropEntry> out = given;
    for (const Value& extra : extraDropIds)
        for (const auto& [k, row] : rowsOf(extra)) out.push_back(entryOf(row));
    for (const auto& [k, row] : rowsOf(dropId)) {
        const double id = numOf(row.get("value4"));
        // Checked against the growing list, so a repeat inside the main drop is left out too. The
        // first entry stays as it is; amounts are not added up.
        const bool listed = std::any_of(out.begin(), out.end(), [id](const DropEntry& e) {
            return e.id.isNumber() && e.id.asNumber() == id;
        });
        if (!listed) out.push_back(entryOf(row));
    }
    return out;
}

void gNodeConTrol::setDropIDList(const Value& dropId, const std::shared_ptr<pf::ui::List>& list,
                                 bool greyed, const std::vector<DropEntry>& entries,
                                 const std::vector<Value>& extraDropIds) {
    if (!list) return;
    // Tiles go back to the pool and are handed out again below, so the filler must overwrite
    // whatever text an earlier entry left on them.
    list->removeChildrenToPool();
    for (const DropEntry& e : dropEntries(dropId, entries, extraDropIds)) {
        auto item = list->addItemFromPool();
        setGoodsListViewItem1(e, item ? item->asCom() : nullptr, greyed, false, false);
    }
}

std::optional<TileName> gNodeConTrol::setAllItem(const Value& id, const ComponentPtr& tile,
                                                 const Value& count, bool equipment) {
    if (!tile) return std::nullopt;
    if (!equipment) {
        setPage(tile, "c1", 0);
        return setGoodsItem(id, tile, count);
    }
    // Page 1 is the equipment side of the tile, filled through its "equItem" child. The count is
    // used only on the goods side.
    setPage(tile, "c1", 1);
    return setEuqItem(id, kidCom(tile, "equItem"));
}
