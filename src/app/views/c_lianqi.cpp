/*
 * Draws the forging screen and checks a selection on the client before the forging request goes
 * out. The picks are kept in g_liandanMsg: the picker is opened with this window's id, and when it
 * closes with that id the screen redraws with the picks kept. A recipe whose showD is 3 uses three
 * slots; the others use one slot with cost tiles. Each redraw works out ClStr_ and Free_ anew, and
 * forge reads both before it runs forgePieceCheck or forgeEntriesCheck. The result comes back
 * through reloadEuqItemResult.
 */
#include "app/views/c_lianqi.h"

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/vemo_GButton.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/liandanMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/craftParts.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

namespace {

constexpr const char* kWndId = "c_lianqi";
constexpr int64_t kForgingDefault = 20006;
// The amount of each material that recipe 20012 asks for. The tip in forgeEntriesCheck, the count
// text in setThreeSlots and the result tile write 100 on their own, so a change has to reach them
// too.
constexpr double kMaterialsEach = 100;
constexpr int kShortColour = 24, kEnoughColour = 2;

Value recipeRow(int64_t id) { return liandanMsg::getTbMsg(id); }
double col(const Value& row, const char* name) { return craftNum(row.get(name)); }

// These recipes take two pieces of equipment, and their third slot shows a cost material unless a
// third pick fills it.
bool pairRecipe(int64_t r) { return r == 20013 || r == 20014 || r == 20015; }

std::optional<int64_t> kindOf(double cfgId) { return g_getTypeByCfgID(cfgId); }

// A missing record and an answer that is not a table both become nil, so callers need only test
// isNil.
Value equ(int64_t id) {
    const Value r = g_zbMsg ? g_zbMsg->getEuqTbMsg(Value(id)) : Value();
    return r.isTable() ? r : Value();
}

// The kind of an equipment entry by its configuration id; nothing without a record.
std::optional<int64_t> equKind(int64_t id) {
    const Value r = equ(id);
    if (r.isNil()) return std::nullopt;
    return kindOf(craftNum(r.get("cfgID")));
}

// The set number comes from the zhuangbei_tao row of the piece's configuration id, with -1 given
// as the fallback.
double setOf(int64_t id) {
    const Value row = getCfgMsg(Value("zhuangbei_tao"), equ(id).get("cfgID"));
    return craftNum(row.get("nType"), -1);
}

std::string itemName(double cfgId) {
    return g_getNameConTrol ? g_getNameConTrol->getAllMsg(cfgId).name : std::string();
}

// Read from the settings at each call, so a recipe stored elsewhere is seen at the next redraw.
int64_t storedRecipe() { return pf::settings().getInt("curLQPeifan", kForgingDefault); }

}  // namespace

// The meaning of a pick depends on the recipe: for 20008 and 20012 it is a configuration id
// counted in the bag, for the equipment recipes the id of a single entry. The first failed rule
// gives the tip.
std::optional<std::string> forgeEntriesCheck(int64_t recipe, const std::vector<int64_t>& picks) {
    if (pairRecipe(recipe)) {
        if (picks.size() < 2) return "需要放入2个装备";
    } else if (picks.size() < 3) {
        return "需要放入3个材料";
    }
    // The counts above must be checked first, since front() here and picks[1] below need those
    // entries to exist.
    const int64_t first = picks.front();
    for (const int64_t id : picks) {
        switch (recipe) {
            case 20008: {
                if (kindOf(static_cast<double>(id)) != g_cfgType.mingwen) return "需要放置宝石";
                // The tip speaks of colour, but what is compared is the lev column of rune_D, for
                // each gem against the first one.
                const double lev = col(getCfgMsg(Value("rune_D"), Value(id)), "lev");
                if (lev != col(getCfgMsg(Value("rune_D"), Value(first)), "lev"))
                    return "需要同颜色宝石";
                if (craft::heldCount(id) <= 0) return "宝石数量0";
                break;
            }
            case 20012:
                if (kindOf(static_cast<double>(id)) != g_cfgType.cailiao) return "需要放入材料";
                // Tested for each pick by itself: 99 held is refused and 100 passes.
                if (craft::heldCount(id) < kMaterialsEach) return "每种材料需要100个";
                break;
            case 20009:
                if (equKind(id) != g_cfgType.equss) return "需要灵宝装备";
                break;
            case 20010:
                if (equKind(id) != g_cfgType.equT) return "需要套装装备";
                break;
            case 20011:
                if (equKind(id) != g_cfgType.equT) return "需要套装装备";
                if (setOf(id) != setOf(first)) return "需要相同套装";
                break;
            // Recipes without a case have no rule for single picks; 20013 and 20015 are compared
            // as a pair below, while 20014 needs only its two picks.
            default:
                break;
        }
    }
    if (recipe == 20013 || recipe == 20015) {
        const Value a = equ(picks[0]), b = equ(picks[1]);
        // Both records must exist before their configuration ids are compared, as two missing ones
        // could otherwise look alike.
        if (a.isNil() || b.isNil() || a.get("cfgID") != b.get("cfgID")) return "需要相同的装备";
    }
    return std::nullopt;
}

std::optional<std::string> forgePieceCheck(int64_t recipe, int64_t equId) {
    const Value r = equ(equId);
    if (r.isNil()) return "请装备无";
    const double limit = col(recipeRow(recipe), "nType");
    const double colour = col(r, "yanse");
    // The sign of nType chooses the rule. A negative one is an upper bound, so -4 lets colours up
    // to 4 pass and refuses 5; a positive one must match exactly, so 3 takes only 3; 0 takes any
    // colour.
    if ((limit < 0 && colour > -limit) || (limit > 0 && colour != limit)) return "装备类型不正确";
    return std::nullopt;
}

void c_lianqi::initWnd() {
    g_SetBtnOne(rootLayout, "btnPeifang", Value(1), bound([] {
                    if (g_WndMgr) g_WndMgr->showWnd("d_peifangPanleD", {Value(1)});
                }));
    // All four slots open the same picker, which is not told the slot that was touched.
    for (const char* slot : {"textBg", "textBg1", "textBg2", "textBg3"})
        g_SetBtnOne(rootLayout, slot, Value(1), bound([this] { openPicker(); }));
    g_SetBtnOne(rootLayout, "btn", Value(1), bound([this] { forge(); }));
    on(ports::c_lianqi.reloadWnd, [this](const Value& recipe, bool reload, bool keep) {
        reloadWnd(recipe, reload, keep);
    });
    on(ports::c_lianqi.reloadEuqItemResult, [this](const Value& id) { reloadEuqItemResult(id); });
    on(ports::b_seleEuqSence.closed, [this](const std::string& caller) {
        // The event carries the id of the window that opened the picker, so closings meant for
        // other windows are ignored. Keeping the selection is essential here, or the picks just
        // made could be cleared.
        if (caller == kWndId) reloadWnd(Value(), false, true);
    });
}

void c_lianqi::openWnd(const std::vector<Value>&) {
    // The furnace screen uses the same flag, so whichever of the two opens first sends the request
    // for both.
    if (g_liandanMsg && !g_liandanMsg->init) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_geLiandanMsg(Value(0));
        g_liandanMsg->init = true;
    }
    // Picks left from an earlier visit are dropped before the first draw.
    if (g_liandanMsg) g_liandanMsg->cleanSelectID();
    showPfKey_ = storedRecipe();
    page("c1", 1);
    reloadWnd();
}

// With no recipe set, forge stops at its first check. The picks are not cleared here but at the
// next opening.
void c_lianqi::closeWnd() { showPfKey_ = 0; }

void c_lianqi::reloadWnd(const Value& recipe, bool reload, bool keepSelection) {
    if (!rootLayout) return;
    const int64_t stored = storedRecipe();
    // Compared with the stored setting, not with showPfKey_: a recipe that is already stored
    // returns without a redraw, so a new one has to be passed in before it is stored.
    if (recipe.isNumber() && recipe.asInt() == stored) return;
    showPfKey_ = recipe.isNumber() ? recipe.asInt() : stored;
    const Value row = recipeRow(showPfKey_);
    // keepSelection outranks both the recipe's needReload and the caller's reload.
    if ((col(row, "needReload") == 1 || reload) && !keepSelection && g_liandanMsg)
        g_liandanMsg->cleanSelectID();
    setDescription();
    setSlots();
}

void c_lianqi::setDescription() {
    const Value row = recipeRow(showPfKey_);
    if (!row.isTable()) return;
    craft::setText(rootLayout, "pfName", row.get("name").toString());
    craft::setText(rootLayout, "pfDec", row.get("dec").toString());
    craft::setText(rootLayout, "pfType", "使用类型：" + row.get("nTypeStr").toString());
    if (g_liandanMsg) {
        const auto [maxNum, made] = g_liandanMsg->getShuLD(showPfKey_);
        craft::setBar(rootLayout, "bar1", maxNum, made);
    }
}

void c_lianqi::setSlots() {
    const Value row = recipeRow(showPfKey_);
    craft::setText(rootLayout, "textClDec", row.get("clName1").toString());
    // Only setCostTiles sets a shortage again, so three-slot recipes and an empty single slot have
    // none.
    ClStr_.reset();
    const auto first = g_liandanMsg ? g_liandanMsg->getSelectIDFirst(1) : std::nullopt;
    if (col(row, "showD") == 3) {
        page("c2", 2);
        setThreeSlots();
    } else {
        // Page 0 of c2 shows a chosen piece with its cost, 1 the empty single slot and 2 the three
        // slots.
        if (first && *first > 0) {
            page("c2", 0);
            setCostTiles(*first);
            if (auto card = childCom("euqDecItem"); card && g_gNodeConTrol)
                g_gNodeConTrol->setEuqDecItem(Value(*first), card, true);
        } else {
            page("c2", 1);
        }
        setSingleSlot(first);
    }
    setCostState();
}

void c_lianqi::setSingleSlot(const std::optional<int64_t>& first) {
    auto slot = childCom("textBg");
    if (!slot) return;
    if (first && *first > 0) {
        craft::setPage(slot, "c1", 1);
        if (auto tile = craft::com(slot->getChild("euqItem")); tile && g_gNodeConTrol)
            g_gNodeConTrol->setEuqItem(Value(*first), tile);
    } else {
        craft::setPage(slot, "c1", 0);
    }
}

void c_lianqi::setCostTiles(int64_t first) {
    if (!g_liandanMsg) return;
    // The cost depends on the chosen piece as well as on the recipe. Without one the tiles stay as
    // they were and no shortage is noted.
    const auto cost = g_liandanMsg->getLQCailiao(showPfKey_, Value(first));
    if (!cost) return;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const int64_t id = cost->ids[i];
        const double need = cost->counts[i];
        const double held = craft::heldCount(id);
        auto tile = childCom("clItem" + n);
        if (tile && g_gNodeConTrol) g_gNodeConTrol->setGoodsItem(Value(id), tile, Value(need));
        craft::setText(rootLayout, "textNums" + n, "(" + craft::numberText(held) + ")");
        auto num = tile ? tile->getChild("textNum") : nullptr;
        // The colour is set in both cases because the tiles are reused between redraws. With
        // several materials short, the last one is named.
        if (held < need) {
            if (num) g_setTextColor(num, kShortColour);
            ClStr_ = itemName(static_cast<double>(id)) + "不足";
        } else if (num) {
            g_setTextColor(num, kEnoughColour);
        }
    }
}

// Free_ lets forge go ahead despite a shortage. It is taken back first, so it holds only for the
// piece and recipe of this redraw.
void c_lianqi::setCostState() {
    page("c3", 0);
    Free_ = false;
    const int64_t first =
        g_liandanMsg ? g_liandanMsg->getSelectIDFirst(1).value_or(0) : 0;
    // first is 0 without g_liandanMsg, so testing it before the call also guards the pointer.
    if (col(recipeRow(showPfKey_), "needQihun") == 1 && first > 0 &&
        g_liandanMsg->mathZbLQCL(Value(first))) {
        page("c3", 1);
        Free_ = true;
    }
}

void c_lianqi::setThreeSlots() {
    const Value row = recipeRow(showPfKey_);
    const double kind = col(row, "selectType");
    for (int i = 1; i <= 3; ++i) {
        auto slot = childCom("textBg" + std::to_string(i));
        if (!slot) continue;
        const auto entry = g_liandanMsg ? g_liandanMsg->getSelectIDFirst(i) : std::nullopt;
        if (entry && *entry > 0) {
            // A selectType above 0 means goods given by configuration id; otherwise the pick is an
            // equipment entry, drawn on page 1.
            if (kind > 0) {
                craft::setPage(slot, "c1", 2);
                Value count;
                // The text is need over held: with 7 gems held it reads 1/7, and for kind 3 with
                // 250 held 100/250. Other kinds get no count.
                if (kind == 2) count = Value("1/" + craft::numberText(craft::heldCount(*entry)));
                if (kind == 3) count = Value("100/" + craft::numberText(craft::heldCount(*entry)));
                if (auto tile = craft::com(slot->getChild("goodsItem")); tile && g_gNodeConTrol)
                    g_gNodeConTrol->setGoodsItem(Value(*entry), tile, count);
            } else {
                craft::setPage(slot, "c1", 1);
                if (auto tile = craft::com(slot->getChild("euqItem")); tile && g_gNodeConTrol)
                    g_gNodeConTrol->setEuqItem(Value(*entry), tile);
            }
            continue;
        }
        // Reached only when slot 3 holds no pick; the slot then shows what the pair costs.
        if (i == 3 && pairRecipe(showPfKey_) && g_liandanMsg) {
            const auto cost = g_liandanMsg->getLQCailiao(showPfKey_, Value(), showPfKey_ == 20014);
            if (!cost) {
                craft::setPage(slot, "c1", 0);
                continue;
            }
            craft::setPage(slot, "c1", 2);
            // Only the second entry of the cost is shown, so its id and count must be read at the
            // same index.
            const Value held = g_bagMsg ? g_bagMsg->getNumbersBycfgID(Value(cost->ids[1])) : Value();
            const std::string text = craft::numberText(cost->counts[1]) + "/" +
                                     craft::numberText(held.isNumber() ? held.asNumber() : 0);
            if (auto tile = craft::com(slot->getChild("goodsItem")); tile && g_gNodeConTrol)
                g_gNodeConTrol->setGoodsItem(Value(cost->ids[1]), tile, Value(text));
            continue;
        }
        craft::setPage(slot, "c1", 0);
    }
}

void c_lianqi::openPicker() {
    const Value row = recipeRow(showPfKey_);
    if (!row.isTable() || !g_WndMgr) return;
    // The recipe's row tells the picker what may be chosen and how many; kWndId comes back in the
    // closed event handled in initWnd.
    g_WndMgr->showWnd("b_seleEuqSence", {row.get("nType"), Value(kWndId), row.get("selectNums"),
                                         row.get("selectType"), row.get("selectStr"), Value(true)});
}

// Every check ends with its own tip and sends nothing. The order runs from the recipe through the
// first slot and the cost to the rules of the recipe.
void c_lianqi::forge() {
    if (showPfKey_ <= 0) {
        uiTip("请先选择配方");
        return;
    }
    if (!g_liandanMsg) return;
    const auto first = g_liandanMsg->getSelectIDFirst(1);
    if (!first || *first <= 0) {
        uiTip("请选择装备");
        return;
    }
    // The shortage dates from the last redraw and is passed over when Free_ is set.
    if (ClStr_ && !Free_) {
        uiTip(*ClStr_);
        return;
    }
    // A showD of 1 is checked as a single piece; any other value goes through the rules for
    // several picks.
    const auto refused = col(recipeRow(showPfKey_), "showD") == 1
                             ? forgePieceCheck(showPfKey_, *first)
                             : forgeEntriesCheck(showPfKey_, g_liandanMsg->getSelectID());
    if (refused) {
        uiTip(*refused);
        return;
    }
    Value picks = Value::table();
    for (const int64_t id : g_liandanMsg->getSelectID()) picks.push(Value(id));
    // Type 101 is the forging request; the picks travel as a table in the last argument, in the
    // order of the selection.
    if (g_svSendMsgControl)
        g_svSendMsgControl->request_geLiandanMsg(Value(101), Value(showPfKey_), Value(), Value(),
                                                 {}, picks);
}

// Three-slot recipes have a slot of their own for the result, textBg0, which is filled here. For
// the others only the clip is played over textBg.
void c_lianqi::reloadEuqItemResult(const Value& resultId) {
    const Value row = recipeRow(showPfKey_);
    if (col(row, "showD") == 3) {
        playResult("textBg0");
        auto slot = childCom("textBg0");
        if (!slot || !g_gNodeConTrol) return;
        if (col(row, "selectType") > 0) {
            craft::setPage(slot, "c1", 2);
            if (auto tile = craft::com(slot->getChild("goodsItem")))
                g_gNodeConTrol->setGoodsItem(resultId, tile,
                                             showPfKey_ == 20012 ? Value(100) : Value());
        } else {
            craft::setPage(slot, "c1", 1);
            if (auto tile = craft::com(slot->getChild("euqItem")))
                g_gNodeConTrol->setEuqItem(resultId, tile);
        }
    } else {
        playResult("textBg");
    }
}

void c_lianqi::playResult(const std::string& slotName) {
    auto slot = child(slotName);
    if (!slot || !rootLayout) return;
    // One clip is kept for each slot name and reused. If creating it fails, the entry stays null
    // and the next result tries again.
    auto& clip = clips_[slotName];
    if (!clip) {
        clip = craft::com(pf::ui::UIRoot::createObject("b_farmSence", "MovieClip_16_01"));
        if (!clip) return;
        clip->setName("result_" + slotName);
        rootLayout->addChild(clip);
    }
    clip->setPosition(slot->x() - 15, slot->y() - 15);
    // Needed on each reuse, since the end of the previous play hid the clip.
    clip->setVisible(true);
    auto mc = clip->getChildAs<pf::ui::MovieClip>("mc");
    if (!mc) return;
    // The handler is stored in a child of the clip, so a shared pointer in it would make a cycle
    // and keep the clip alive.
    std::weak_ptr<pf::ui::Component> weak = clip;
    mc->setPlaySettings(0, -1, 1, -1, [weak] {
        if (auto c = weak.lock()) c->setVisible(false);
    });
    mc->setPlaying(true);
}

void registerForging() { registerFeature("forging").screen<c_lianqi>("app.views.c_lianqi"); }

PF_REGISTER_MODULE("app.views.c_lianqi", [] { registerForging(); });
