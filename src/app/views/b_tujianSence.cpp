/*
 * Shows which set, special and world pieces of equipment the player has collected, in three
 * virtual lists, with a detail card behind each tile. Opening first rebuilds the id lists from the
 * config tables; the percentages, the row counts and the card's stepping to a neighbour all depend
 * on them. The collection store decides how a piece looks: without a record it gets the
 * placeholder icon and the default quality of its kind. One card object is created on first use
 * and then refilled for whatever piece is shown, with shownId as the starting point for stepping.
 */
#include "app/views/b_tujianSence.h"

#include <algorithm>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/equConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/gData/tbMsg/roleTuJianMsg.h"
#include "app/init/Feature.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

using ComPtr = std::shared_ptr<pf::ui::Component>;
using gnode::setPage;
using gnode::setShown;
using gnode::setText;
using gnode::txt;

// Slots are numbered from 1 and index the group arrays directly, so those arrays need kSlots + 1
// elements and element 0 stays empty.
constexpr int kSlots = 6;
constexpr int kCsTiles = 30;
constexpr int kLqTiles = 15;
constexpr int kSetQuality = 7, kSpecialQuality = 6, kWorldQuality = 1;
constexpr int kSuitLineColour = 2;
// The id of a set piece is this base plus the set id times 100 plus the part number: part 3 of set
// 12 is 63001203.
constexpr int64_t kSetBase = 63000000;

ComPtr com(const std::shared_ptr<pf::ui::Widget>& w) { return w ? w->asCom() : nullptr; }
double num(const Value& v) { return v.isNumber() ? v.asNumber() : 0; }
std::string str(double v) { return Value(v).toString(); }

// Sorting by id gives the tiles a fixed order that does not depend on how the table stores its
// entries. Entries that are not tables are dropped, and a missing config table gives an empty
// result.
std::vector<std::pair<int64_t, Value>> sortedRows(const char* table) {
    std::vector<std::pair<int64_t, Value>> rows;
    const Value all = getCfgMsg(Value(table));
    if (all.isTable())
        for (const auto& [key, row] : all.tbl()->entries())
            if (row.isTable()) rows.emplace_back(key.asInt(), row);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return rows;
}

// A table as the result means the piece is collected; callers test just that, and some read the
// record's fields afterwards. Without a store nothing counts as collected.
Value collected(int64_t id) { return g_TujianMsg ? g_TujianMsg->getTbTujianMsg(Value(id)) : Value(); }
Value equRow(int64_t id) {
    return g_getNameConTrol ? g_getNameConTrol->getAllMsgEqu(static_cast<double>(id)) : Value();
}
std::string slotName(int64_t slot) { return g_tb_zhuangbeiType_cn.get(slot).value_or(""); }
Value attRow(const Value& id) { return getCfgMsg(Value("additionalAttributeD"), id); }
std::string percentText(double v) { return str(v) + "%"; }

std::shared_ptr<pf::ui::List> listOf(const ComPtr& root, const char* name) {
    return std::dynamic_pointer_cast<pf::ui::List>(root ? root->getChild(name) : nullptr);
}

// An id that is neither a set nor a special piece is treated as a world piece.
int kindQuality(int64_t id) {
    const auto kind = g_getTypeByCfgID(static_cast<double>(id));
    return kind == g_cfgType.equT ? kSetQuality : kind == g_cfgType.equss ? kSpecialQuality : kWorldQuality;
}

// A fixed attribute line of the card: kinds 18 and 20 take away (no "+", shown negative);
// a special piece's kind 18 keeps its "+".
std::string fixedLine(double type, double value, bool specialPiece) {
    const double v = std::floor(value);
    const std::string name = txt(attRow(Value(type)).get("bName"));
    // Kind 20 on a special piece is printed with the sign it has in the config, without an added
    // "+".
    if (type == 20 && specialPiece) return name + str(v);
    // A positive value is turned negative and a negative one is kept, so the config may hold
    // either: 5.7 is floored to 5 and shown as -5, and -5 stays -5.
    if ((type == 18 || type == 20) && !specialPiece) return name + str(v > 0 ? -v : v);
    return name + "+" + str(v);
}

}  // namespace

// Chooses the row layout by the number of pieces: 25 or more give page 0, 19 to 24 page 1, and 18
// or fewer page 2.
int b_tujianSence::csRowPage(size_t n) { return n > 24 ? 0 : n > 18 ? 1 : 2; }

// Builds the id of each part from 1 to parts and asks the store for it, so a set with 0 parts
// counts 0.
int b_tujianSence::collectedOfSuit(int64_t suitId, int64_t parts) {
    int n = 0;
    for (int64_t k = 1; k <= parts; ++k)
        if (collected(kSetBase + suitId * 100 + k).isTable()) ++n;
    return n;
}

void b_tujianSence::initWnd() {
    // Tab buttons are named from 1 while the pages count from 0, so btnTab1 carries page 0.
    for (int i = 1; i <= 3; ++i)
        g_SetBtnOne(rootLayout, "btnTab" + std::to_string(i), Value(i - 1),
                    bound([this](const Value& tag) { page("c1", static_cast<int>(tag.asInt())); }));
    const std::pair<const char*, void (b_tujianSence::*)(int, const ComPtr&)> lists[] = {
        {"taoList", &b_tujianSence::renderTao}, {"csList", &b_tujianSence::renderCs}, {"lqList", &b_tujianSence::renderLq}};
    for (const auto& [name, fn] : lists)
        if (auto l = listOf(rootLayout, name)) {
            l->setVirtual();
            // Before C++20 a lambda cannot capture a structured binding, so the member pointer is
            // copied into an ordinary variable first.
            auto render = fn;
            l->setItemRenderer(whileAlive([this, render](int i, const auto& w) { (this->*render)(i, com(w)); }));
        }
}

void b_tujianSence::openWnd(const std::vector<Value>&) {
    // Must come first: the totals and row counts below, and the row renderers, read the lists
    // built here.
    buildLists();
    size_t world = 0, special = 0;
    for (int s = 1; s <= kSlots; ++s) {
        world += lqGroups[s].size();
        special += csGroups[s].size();
    }
    if (g_TujianMsg) {
        // The totals passed on count just the pieces the lists offer, so closed rows and rows
        // above the level cap do not enter the percentages.
        setText(rootLayout, "textSBpro", percentText(g_TujianMsg->mathEquPro(static_cast<int64_t>(world))));
        setText(rootLayout, "textproLB", percentText(g_TujianMsg->mathEquSSPro(static_cast<int64_t>(special))));
        setText(rootLayout, "textproTT", percentText(g_TujianMsg->mathEquTaoPro()));
    }
    if (auto l = listOf(rootLayout, "taoList")) {
        l->setNumItems(static_cast<int>(suits.size()));
    }
    for (const char* name : {"csList", "lqList"})
        if (auto l = listOf(rootLayout, name)) {
            // These two lists have one row per slot, even for a slot without pieces; the set list
            // has one row per set.
            l->setNumItems(kSlots);
        }
    fillBonusPanels();
}

void b_tujianSence::buildLists() {
    suits.clear();
    for (int s = 0; s <= kSlots; ++s) {
        csGroups[s].clear();
        lqGroups[s].clear();
    }
    // num turns a missing isOpen into 0, which would pass the first test, so the nil test is what
    // keeps out sets without the field. The two piece tables below accept a missing isOpen.
    for (const auto& [id, row] : sortedRows("equipmentsuitD"))
        if (num(row.get("isOpen")) >= 0 && !row.get("isOpen").isNil()) suits.push_back(id);
    const double maxLev = static_cast<double>(tbGameConst.maxRoleLev);
    for (const auto& [id, row] : sortedRows("zhuangbei_cs")) {
        const int64_t slot = row.get("buwei").asInt(0);
        // The slot is checked before it is used as an array index; a row without buwei reads as
        // slot 0 and is dropped. Pieces above the highest role level are left out as well.
        if (num(row.get("isOpen")) >= 0 && num(row.get("lev")) <= maxLev && slot >= 1 && slot <= kSlots)
            csGroups[slot].push_back(id);
    }
    for (const auto& [id, row] : sortedRows("zhuangbei_san")) {
        const int64_t slot = row.get("buwei").asInt(0);
        // World pieces have a level range, so the lower end is compared with the level cap.
        if (num(row.get("isOpen")) >= 0 && num(row.get("minLev")) <= maxLev && slot >= 1 && slot <= kSlots)
            lqGroups[slot].push_back(id);
    }
}

void b_tujianSence::fillBonusPanels() {
    for (int n = 1; n <= 3; ++n) {
        auto panel = childCom("attPanle" + std::to_string(n));
        for (int k = 1; k <= 5; ++k) {
            const Value row = getCfgMsg(Value("tujianAtt_D"), Value((n - 1) * 10 + k));
            setText(panel, "attText" + std::to_string(k),
                    row.isTable() ? txt(row.get("pro")) + "%：" + txt(row.get("dec")) : std::string());
        }
    }
}

void b_tujianSence::fillTile(const ComPtr& tile, int64_t id, double quality) {
    if (!tile) return;
    // The renderers hide unused tiles, and a recycled row may come with some hidden, so a tile in
    // use has to be shown again.
    tile->setVisible(true);
    const Value row = equRow(id);
    const Value got = collected(id);
    tile->setIcon(got.isTable() ? iconConTrol::getEuqIcon(txt(row.get("icon"))) : iconConTrol::getWenHaoIcon());
    setText(tile, "textBg", str(quality));
    setText(tile, "textName", txt(row.get("name")));
    setShown(tile, "textPj", got.isTable());
    if (got.isTable()) setText(tile, "textPj", txt(got.get("pinjie")));
    // The tag is the piece's id, which is all the card needs to fill itself.
    g_SetBtnOne(tile, "", Value(id), bound([this](const Value& tag) { showEuqDecPanle(tag); }), tile);
}

void b_tujianSence::renderTao(int index, const ComPtr& row) {
    // The index comes from the list widget, so it is checked against the current set list before
    // use.
    if (!row || index < 0 || index >= static_cast<int>(suits.size())) return;
    const int64_t suit = suits[static_cast<size_t>(index)];
    const Value s = getCfgMsg(Value("equipmentsuitD"), Value(suit));
    const int64_t parts = s.get("totalParts").asInt(0);
    setText(row, "textTitle", "【" + txt(s.get("name")) + "】套装(" +
                                  std::to_string(collectedOfSuit(suit, parts)) + "/" + std::to_string(parts) + ")");
    for (int k = 1; k <= 6; ++k) {
        auto tile = com(row->getChild("item" + std::to_string(k)));
        if (!tile) continue;
        // Tiles beyond the set's part count are hidden, not skipped, because the recycled row may
        // have shown a larger set before.
        if (k > parts) {
            tile->setVisible(false);
            continue;
        }
        // Must follow the same id scheme as collectedOfSuit, or the tiles and the count in the
        // title would disagree.
        const int64_t id = kSetBase + suit * 100 + k;
        fillTile(tile, id, kSetQuality);
        setPage(tile, "c1", 1);
    }
}

void b_tujianSence::renderCs(int index, const ComPtr& row) {
    const int slot = index + 1;
    if (!row || slot < 1 || slot > kSlots) return;
    const auto& group = csGroups[slot];
    setText(row, "textTitle", slotName(slot));
    setPage(row, "c1", csRowPage(group.size()));
    // Tile names start at item0 here, so the tile number is also the position in the group; the
    // set rows start at item1.
    for (int i = 0; i < kCsTiles; ++i) {
        auto tile = com(row->getChild("item" + std::to_string(i)));
        if (!tile) continue;
        if (i >= static_cast<int>(group.size())) {
            tile->setVisible(false);
            continue;
        }
        fillTile(tile, group[static_cast<size_t>(i)], kSpecialQuality);
    }
}

void b_tujianSence::renderLq(int index, const ComPtr& row) {
    const int slot = index + 1;
    if (!row || slot < 1 || slot > kSlots) return;
    const auto& group = lqGroups[slot];
    setText(row, "textTitle", slotName(slot));
    for (int i = 0; i < kLqTiles; ++i) {
        auto tile = com(row->getChild("item" + std::to_string(i)));
        if (!tile) continue;
        if (i >= static_cast<int>(group.size())) {
            tile->setVisible(false);
            continue;
        }
        const int64_t id = group[static_cast<size_t>(i)];
        const Value got = collected(id);
        // A collected world piece is shown in the quality stored in its record, while one not yet
        // collected gets the lowest.
        fillTile(tile, id, got.isTable() ? num(got.get("yanse")) : kWorldQuality);
    }
    // The slot's attribute pool, behind the row's attribute button.
    const pf::ui::WidgetRef weak = row;
    // The handler is kept by a child of the row, so a strong pointer to the row would form a cycle
    // and keep it alive. The click flips the row between its pieces and its attribute pool.
    g_SetBtnOne(row, "btnAtt", Value(slot), [weak](const auto&, const Value&) {
        auto w = weak.lock();
        if (auto r = w ? w->asCom() : nullptr)
            if (auto c = r->getController("c1")) c->setSelectedIndex(c->selectedIndex() == 0 ? 1 : 0);
    });
    if (!g_TujianMsg) return;
    const std::pair<const char*, Value> pools[] = {{"attList", g_TujianMsg->getDbAttMsg(Value(slot))},
                                                   {"attListD", g_TujianMsg->getDbAttNotMsg(Value(slot))}};
    for (const auto& [name, pool] : pools) {
        auto l = std::dynamic_pointer_cast<pf::ui::List>(row->getChild(name));
        if (!l) continue;
        const bool possible = std::string(name) == "attList";
        const Value entries = pool;
        // The list can call the renderer again after this method has returned, so the entries are
        // captured by value and not by reference.
        l->setItemRenderer([entries, possible](int i, const std::shared_ptr<pf::ui::Widget>& w) {
            auto line = com(w);
            // Script-style tables count from 1 and the list from 0. Field 1 of an entry is the
            // attribute id and field 2 its percentage.
            const Value pair = entries.get(i + 1);
            const Value attId = pair.get(1);
            setText(line, "title", "【" + txt(attRow(attId).get("name")) + "】" + txt(pair.get(2)) + "%");
            setPage(line, "c1", possible ? 0 : 1);
        });
        // Comes after the renderer is set, since the new rows are drawn with it. A pool that is
        // not a table leaves the list empty.
        l->setNumItems(entries.isTable() ? static_cast<int>(entries.len()) : 0);
    }
}

// ---- detail card -------------------------------------------------------------------------

void b_tujianSence::showEuqDecPanle(const Value& cfgId) {
    // While the card is visible, a call closes it whichever piece was passed; showing another
    // piece takes a second call.
    if (decPanle && !decPanle->isDisposed() && decPanle->visible()) {
        decPanle->setVisible(false);
        return;
    }
    // The card is built once and then hidden and shown again; its buttons are wired here, so a
    // newly built card gets them too.
    if (!decPanle || decPanle->isDisposed()) {
        decPanle = com(pf::ui::UIRoot::createObject("d_node", "zhuangbeiDecPanle(1)"));
        if (!decPanle) return;
        decPanle->setName("zhuangbeiDecPanle(1)");
        rootLayout->addChild(decPanle);
        // The button belongs to the card, so its handler holds the card weakly to avoid a cycle.
        const pf::ui::WidgetRef weak = decPanle;
        g_SetBtnOne(decPanle, "closeBtn", Value(1), [weak](const auto&, const Value&) {
            if (auto w = weak.lock()) w->setVisible(false);
        });
        for (const auto& [name, step] : {std::pair<const char*, int>{"btnProD", -1}, {"btnNextD", 1}})
            if (decPanle->getChild(name))
                g_SetBtnOne(decPanle, name, Value(step), bound([this](const Value& s) { browse(static_cast<int>(s.asInt())); }));
    }
    rootLayout->addChild(decPanle);
    decPanle->setVisible(true);
    fillCard(cfgId.asInt(0));
}

// Looks for the neighbour inside the same block of 100 ids first, then at the near end of the
// neighbouring set or slot. The result is 0 when there is none, and no candidate is returned
// without being found in the config table.
int64_t b_tujianSence::nextId(int64_t id, int step) const {
    const auto kind = g_getTypeByCfgID(static_cast<double>(id));
    // Integer division cuts the part number off: 63001203 gives 63001200.
    const int64_t block = id / 100 * 100;
    if (kind == g_cfgType.equT) {
        auto valid = [this](int64_t cand) {
            const Value row = getCfgMsg(Value("zhuangbei_tao"), Value(cand));
            // A set piece also needs an nType no higher than the number of listed sets, which
            // stops the stepping at the end of the offered sets.
            return row.isTable() && num(row.get("nType")) <= static_cast<double>(suits.size());
        };
        if (valid(id + step)) return id + step;
        int64_t cand = 0;
        if (step < 0) {
            const int64_t suitBefore = (id - kSetBase) / 100 - 1;
            const Value before = getCfgMsg(Value("equipmentsuitD"), Value(suitBefore));
            const int64_t m = before.isTable() ? before.get("totalParts").asInt(1) : 1;
            // Going back from 63001201, the set before is 11; if it has 5 parts, the candidate is
            // 63001200 + 5 - 100 = 63001105, its last part.
            cand = block + m - 100;
        } else {
            // Going forward from the last part of set 12, the candidate is 63001200 + 1 + 100 =
            // 63001301, the first part of set 13.
            cand = block + 1 + 100;
        }
        return valid(cand) ? cand : 0;
    }
    const char* table = kind == g_cfgType.equss ? "zhuangbei_cs" : "zhuangbei_san";
    auto valid = [table](int64_t cand) { return getCfgMsg(Value(table), Value(cand)).isTable(); };
    if (valid(id + step)) return id + step;
    int64_t cand = 0;
    if (step < 0) {
        const int64_t slot = equRow(id).get("buwei").asInt(0);
        const auto& groups = kind == g_cfgType.equss ? csGroups : lqGroups;
        const int64_t m = slot > 1 && slot - 1 <= kSlots ? static_cast<int64_t>(groups[slot - 1].size()) : 1;
        // Slots lie 10,000 ids apart, and the size of the previous slot's group serves as the
        // number of its last piece. From an id ending in 30001 with 28 pieces in the slot before,
        // the candidate ends in 20028. This reaches the last piece as long as the listed ids run
        // from 1 without gaps.
        cand = block + m - 10000;
    } else {
        cand = block + 1 + 10000;
    }
    return valid(cand) ? cand : 0;
}

// Returns the id now shown, or 0 at either end, where a tip appears and the card keeps its
// content.
int64_t b_tujianSence::browse(int step) {
    const int64_t next = nextId(shownId, step);
    if (next == 0) {
        uiTip(step < 0 ? "无法再后退" : "无法再前进");
        return 0;
    }
    fillCard(next);
    return next;
}

void b_tujianSence::fillCard(int64_t id) {
    auto p = decPanle;
    if (!p || !g_getNameConTrol) return;
    // Stepping starts from this id, so it has to change with every refill of the card.
    shownId = id;
    const Value row = equRow(id);
    const auto kind = g_getTypeByCfgID(static_cast<double>(id));
    const int quality = kindQuality(id);
    const Value got = collected(id);
    p->setTitle(g_getNameConTrol->getAllMsg(static_cast<double>(id)).name);
    g_setTextColor(p->getChild("title"), G_tb_TextColor.get(quality).value_or(2));
    if (auto icon = p->getChild("euqItem")) {
        icon->setIcon(got.isTable() ? iconConTrol::getEuqIcon(txt(row.get("icon"))) : iconConTrol::getWenHaoIcon());
        // The icon's text carries the quality number: the recorded one for a collected piece,
        // otherwise the default of its kind.
        icon->setText(str(got.isTable() ? num(got.get("yanse")) : quality));
    }
    // World pieces show a level range such as "10-20级"; the other kinds have a single level.
    const std::string lev = kind == g_cfgType.equ
                                ? txt(row.get("minLev")) + "-" + txt(row.get("maxLev")) + "级"
                                : txt(row.get("lev")) + "级";
    setText(p, "zbLevText", lev);
    setText(p, "cdLevText", lev);
    const int64_t slot = row.get("buwei").asInt(0);
    setText(p, "zbType", slotName(slot));
    const auto mains = g_euqMainAttType.get(slot);
    const auto preview = g_equConTrol ? g_equConTrol->dropZb_mainAttValue(id) : std::nullopt;
    for (int i = 1; i <= 2; ++i) {
        // A slot without main attributes uses attribute id 0, and a missing preview gives the
        // value 0, so both lines are still rewritten and keep nothing from the previous piece.
        const int att = mains ? (i == 1 ? mains->first : mains->second) : 0;
        const double v = preview ? (i == 1 ? preview->first : preview->second) : 0;
        setText(p, "textmainAtt" + std::to_string(i), txt(attRow(Value(att)).get("bName")) + "：" + str(std::floor(v)));
    }
    setText(p, "textCC", txt(row.get("Drop1")));
    if (kind == g_cfgType.equT) {
        setPage(p, "c1", 0);
        for (int i = 1; i <= 2; ++i) {
            const std::string n = std::to_string(i);
            // Passing false makes kinds 18 and 20 appear as reductions on set pieces.
            setText(p, "textAtt" + n, fixedLine(num(row.get("attType" + n)), num(row.get("attValue" + n)), false));
        }
        // Set pieces have two fixed attributes; the next three lines are labelled random and the
        // sixth is emptied, as the card may have shown a special piece before.
        for (int i = 3; i <= 5; ++i) setText(p, "textAtt" + std::to_string(i), "随机");
        setText(p, "textAtt6", "");
        const int64_t suit = row.get("nType").asInt(0);
        const Value s = getCfgMsg(Value("equipmentsuitD"), Value(suit));
        for (int t = 1; t <= 3; ++t) {
            const std::string n = std::to_string(t);
            auto line = p->getChild("textTaoAtt" + n);
            if (!line) continue;
            g_setTextColor(line, kSuitLineColour);
            const double parts = num(s.get("partNum" + n));
            // partType names an attribute row, and the attID inside that row is the id getAttName
            // expects, so two lookups are needed.
            const int64_t attId = attRow(s.get("partType" + n)).get("attID").asInt(0);
            // A bonus level with no part number is blanked; with partNum 3 the line starts with
            // "3件效果：".
            line->setText(parts > 0 ? str(parts) + "件效果：" +
                                          g_getNameConTrol->getAttName(attId, num(s.get("partValue" + n))).second
                                    : std::string());
        }
        const int64_t total = s.get("totalParts").asInt(0);
        setText(p, "textTao", txt(s.get("name")) + "套【" + std::to_string(collectedOfSuit(suit, total)) + "/" +
                                  std::to_string(total) + "】");
        // Set pieces must leave here, because the code below switches the page and rewrites the
        // same six attribute lines.
        return;
    }
    setPage(p, "c1", 1);
    const bool special = kind == g_cfgType.equss;
    // Emptied for world pieces, since the reused card may still hold the description of a special
    // one.
    setText(p, "textDec", special ? txt(row.get("desc")) : std::string());
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        std::string line = "随机";
        if (special) {
            const double type = num(row.get("attr" + n + "Type"));
            // On a special piece a type of 0 or a missing one means the line is unused and stays
            // blank; for world pieces all six lines keep the random label.
            line = type > 0 ? fixedLine(type, num(row.get("attr" + n + "Value")), true) : std::string();
        }
        setText(p, "textAtt" + n, line);
    }
}

void registerHandbook() { registerFeature("handbook").screen<b_tujianSence>("app.views.b_tujianSence"); }

PF_REGISTER_MODULE("app.views.b_tujianSence", [] { registerHandbook(); });
