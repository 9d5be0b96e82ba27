/*
 * Lets the player pick one piece of equipment or one pet from the bag and hands its id back
 * through g_selectMsg. openWnd builds the view, clears the last pick and shows one of two sides;
 * loadEquList and showPetView each fill a virtual list from an id vector, and its renderer draws
 * rows with setEquRow or setPetRow. A tap on a row marks it and fills the detail, whose select
 * button stores the id and calls closeWnd. closeWnd runs seleFuc_ before it disposes the view, so
 * the id has to be stored first.
 */
#include "app/views/panle/B_BagSelect.h"

#include <algorithm>
#include <tuple>

#include "app/common/cfgMsg.h"
#include "app/common/cclog.h"
#include "app/common/g_Function.h"
#include "app/common/g_gChinaStr.h"
#include "app/common/g_global.h"
#include "app/common/vemo_GButton.h"
#include "app/control/getNameConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/legacyPetSource.h"
#include "app/gData/tbMsg/selectMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/panle/quedingItem.h"
#include "app/views/shopViewParts.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

using namespace shopView;

std::unique_ptr<B_BagSelect> g_B_BagSelect;

namespace {

using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
using ComPtr = B_BagSelect::ComPtr;

Value equRecord(int64_t id) { return g_zbMsg ? g_zbMsg->getEuqTbMsg(Value(id)) : Value(); }
Value petRecord(int64_t id) { return g_legacyPetMsg ? g_legacyPetMsg->getpetTbMsg(id) : Value(); }
// Whatever does not convert to a number counts as 0, so a field absent from a record reads as no
// sockets, no grade or no level.
double numOf(const Value& v) { return v.toNumber().value_or(0); }
// A missing quality is looked up as 0, and a quality with no entry in G_tb_TextColor gets colour
// 2.
int colourOf(const Value& quality) { return G_tb_TextColor.get(static_cast<int>(numOf(quality))).value_or(2); }
// The name is a path and may reach into nested components, as in euqPanle/equDecItem. A null
// parent or a missing child is skipped, so a layout without that part still works.
void visible(const ComPtr& parent, const std::string& name, bool on) {
    if (auto w = parent ? parent->getChildByPath(name) : nullptr) w->setVisible(on);
}
void coloured(const ComPtr& parent, const std::string& name, const std::string& text, int colour) {
    if (auto w = parent ? parent->getChildByPath(name) : nullptr) {
        w->setText(text);
        g_setTextColor(w, colour);
    }
}
int64_t socketCount(const Value& r) { return static_cast<int64_t>(numOf(r.get("runeNum"))); }
CfgItemInfo cfgOf(const Value& r) {
    return g_getNameConTrol ? g_getNameConTrol->getAllMsg(numOf(r.get("cfgID"))) : CfgItemInfo{};
}
// Cuts the fraction off instead of rounding: 99.9 shows as 99.
std::string numText(double v) { return std::to_string(static_cast<int64_t>(v)); }
// The slot type of an equipment row: our equipment tables keep it under buwei.
int64_t slotTypeOf(const Value& row) {
    return row.get("buwei").isNumber() ? num(row.get("buwei")) : num(row.get("nType"));
}

}  // namespace

// A pinfen stored in the record wins over a calculation. setEquRow stores the calculated score
// there, so a change to a piece that should alter its score has to renew or remove pinfen as well.
double B_BagSelect::scoreOf(int64_t id) {
    const Value r = equRecord(id);
    if (auto p = r.get("pinfen").toNumber()) return *p;
    return g_legacyEquMsg ? g_legacyEquMsg->mathEquPoint(id) : 0;
}

void B_BagSelect::sortEqu(std::vector<int64_t>& ids, int64_t sortType,
                          const std::function<double(int64_t)>& score) {
    // The sort fields are read once for each id, so the comparator does no record lookups or score
    // calculations. Sockets are held as double on purpose: all tuples built from a Key must have
    // the same type, or the return type of the lambda below could not be deduced.
    struct Key {
        double score, quality, level, sockets, cfg;
        int64_t id;
    };
    std::vector<Key> keys;
    keys.reserve(ids.size());
    for (int64_t id : ids) {
        const Value r = equRecord(id);
        keys.push_back({score(id), numOf(r.get("yanse")), numOf(r.get("zbLev")),
                        static_cast<double>(socketCount(r)), numOf(r.get("cfgID")), id});
    }
    // The first element decides and the later ones only break ties. A piece of quality 5 and score
    // 100 comes before one of quality 4 and score 900 under sort type 2, but after it under the
    // default, which compares scores first.
    auto tie = [sortType](const Key& k) {
        switch (sortType) {
            case 2: return std::make_tuple(k.quality, k.score, k.sockets, k.cfg, k.id);
            case 3: return std::make_tuple(k.sockets, k.quality, k.score, k.cfg, k.id);
            default: return std::make_tuple(k.score, k.quality, k.level, k.cfg, k.id);
        }
    };
    // Descending on every key; the last two (configuration id, id) make the order total.
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) { return tie(b) < tie(a); });
    for (size_t i = 0; i < keys.size(); ++i) ids[i] = keys[i].id;
}

void B_BagSelect::openWnd(std::optional<int64_t> mode, std::optional<int64_t> slotType) {
    // A picker that is still open goes through the full closeWnd, so seleFuc_ also runs for it,
    // before the new view is built.
    if (view_) closeWnd();
    auto root = g_GameDataMgr.rootObj;
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage("B_Bag")) reg.addPackage("B_Bag");
    auto built = pf::ui::UIRoot::createObject("B_Bag", "B_BagSelect");
    view_ = built ? built->asCom() : nullptr;
    // Both the root and the component are needed. On failure view_ is left null, which the other
    // methods take as no open picker and return early.
    if (!root || !view_) {
        cclog("B_BagSelect: no component");
        view_.reset();
        return;
    }
    root->addChild(view_);
    view_->setPosition(0, 0);
    // The last pick belongs to an earlier open: a close without a pick hands back none.
    if (g_selectMsg) g_selectMsg->setSelectID(std::nullopt);
    g_SetBtnOne(view_, "closeBtn", Value(), [](const WidgetPtr&, const Value&) {
        if (g_B_BagSelect) g_B_BagSelect->closeWnd();
    });
    // Ticks belong to one opening of the picker; without this they would reappear on the same ids
    // next time.
    marked_.clear();
    // The stored sort type counts from 1 and the controller pages from 0, so type 1, the default,
    // is page 0. The tab handlers below make the same shift.
    setPage(view_, "c4", static_cast<int>(pf::settings().getInt("bagEquType", 1)) - 1);
    for (int64_t tag = 1; tag <= 3; ++tag)
        g_SetBtnOne(view_, "checkBtn" + std::to_string(tag), Value(tag), [](const WidgetPtr&, const Value& t) {
            pf::settings().setInt("bagEquType", t.asInt());
            if (!g_B_BagSelect || !g_B_BagSelect->view()) return;
            setPage(g_B_BagSelect->view(), "c4", static_cast<int>(t.asInt()) - 1);
            g_B_BagSelect->loadEquList();
        });
    // Not every layout has all ten category buttons, so each is looked up before it is wired. The
    // button number is the c3 page, and the page is set before showEquView because loadEquList
    // reads the category from it.
    for (int i = 0; i <= 9; ++i)
        if (view_->getChild("btnEuq" + std::to_string(i)))
            g_SetBtn(view_, "btnEuq" + std::to_string(i), Value(i), [](const WidgetPtr&, const Value& t) {
                // The category page the button stands for, then the list of that page.
                if (!g_B_BagSelect || !g_B_BagSelect->view()) return;
                setPage(g_B_BagSelect->view(), "c3", static_cast<int>(t.asInt()));
                g_B_BagSelect->showEquView();
            });
    g_SetBtnOne(view_, "btn0", Value(), [](const WidgetPtr&, const Value&) {
        if (g_B_BagSelect) g_B_BagSelect->showEquView();
    });
    g_SetBtnOne(view_, "btn101", Value(), [](const WidgetPtr&, const Value&) {
        if (g_B_BagSelect) g_B_BagSelect->showPetView();
    });
    g_SetBtnOne(view_, "btnAdd", Value(), [](const WidgetPtr&, const Value&) {
        if (g_B_BagSelect) g_B_BagSelect->buyBag();
    });
    visible(view_, "euqPanle/equDecItem", false);
    // Without a mode the equipment side opens. A slot type of 1 or more opens that side too,
    // whatever the mode says.
    const int64_t m = mode.value_or(kEquView);
    if (slotType && *slotType >= 1) {
        showEquView();
        setPage(view_, "c3", static_cast<int>(*slotType - 1));
    } else if (m == kEquView) {
        showEquView();
    } else if (m == kPetView) {
        showPetView();
    }
}

// The callback runs on every close, picked or not, and finds the result in g_selectMsg. It is
// called through a copy, so it may replace seleFuc_ while running. view_ is still set at that
// point, so the callback must not open or close this picker itself: either would bring control
// back here and run it again.
void B_BagSelect::closeWnd() {
    if (seleFuc_) {
        auto fn = seleFuc_;  // the callback stays for the next open
        fn();
    }
    if (view_ && !view_->isDisposed()) view_->dispose();
    view_.reset();
}

ComPtr B_BagSelect::equPanle() const { return com(view_, "euqPanle"); }

void B_BagSelect::showEquView() {
    if (!view_) return;
    setPage(view_, "c2", 0);
    loadEquList();
}

// Rebuilds the list from the keys of the bag table, which are the equipment ids; the entries
// themselves are not used. Page 0 of c3 takes every slot type, another page only the type equal to
// its number. Keys that are not numbers and ids without a record are left out.
void B_BagSelect::loadEquList() {
    auto panle = equPanle();
    if (!view_ || !panle) return;
    auto c3 = view_->getController("c3");
    const int64_t category = c3 ? c3->selectedIndex() : 0;
    equList_.clear();
    const Value bag = g_bagMsg ? g_bagMsg->getBagEuqTbMsg() : Value();
    if (bag.isTable())
        for (const auto& [key, entry] : bag.tbl()->entries()) {
            (void)entry;
            auto id = key.toNumber();
            if (!id) continue;
            const Value r = equRecord(static_cast<int64_t>(*id));
            if (!r.isTable()) continue;
            if (category == 0 || slotTypeOf(cfgOf(r).row) == category)
                equList_.push_back(static_cast<int64_t>(*id));
        }
    sortEqu(equList_, pf::settings().getInt("bagEquType", 1), scoreOf);
    if (auto l = list(panle, "bagListEuq")) {
        l->setVirtual();
        // The list asks for rows whenever it needs them, possibly while equList_ is being
        // replaced, so each index is checked against the vector as it is now.
        l->setItemRenderer([this](int i, const WidgetPtr& w) {
            if (i >= 0 && static_cast<size_t>(i) < equList_.size()) setEquRow(w ? w->asCom() : nullptr, equList_[i]);
        });
        l->setNumItems(static_cast<int>(equList_.size()));
    }
    const std::string count = "背包(" + std::to_string(equList_.size()) + ")";
    std::string title = count;
    if (category > 0) {
        auto slotName = g_tb_zhuangbeiType_cn.get(static_cast<int>(category));
        title = (slotName ? *slotName : "装备") + count;
    }
    setText(panle, "title", title);
    // An id of 0 stands for nothing worn and hides myEquItem. With a category the piece worn in
    // that slot is shown; with all categories, the first one found going through slots 1 to 9.
    equipped_ = 0;
    if (g_legacyEquMsg) {
        if (category > 0) {
            equipped_ = g_legacyEquMsg->getTbZbID(category);
        } else {
            for (int64_t s = 1; s <= 9 && equipped_ == 0; ++s) equipped_ = g_legacyEquMsg->getTbZbID(s);
        }
    }
    if (auto mine = com(panle, "myEquItem")) {
        mine->setVisible(equipped_ != 0);
        if (equipped_ != 0) setEquRow(mine, equipped_);
    }
    if (auto sets = list(panle, "equTaoList")) {
        sets->removeChildrenToPool();
        if (g_legacyEquMsg)
            for (const auto& [type, pieces] : g_legacyEquMsg->tbTaozMsg()) {
                auto e = sets->addItemFromPool();
                auto ec = e ? e->asCom() : nullptr;
                if (!ec) continue;
                ec->setData(Value(type));
                // Rows of the set table lie 100 apart: type 1 reads 61100001 and type 3 reads
                // 61100201.
                const Value row = getCfgMsg("zhuangbeiTao_D", Value(61100001 + (type - 1) * 100));
                ec->setText(str(row.get("nameT2")) + std::to_string(pieces));
                // The division drops the remainder: up to 2 pieces give page 0, 3 to 5 give page 1
                // and 6 give page 2.
                setPage(ec, "c1", static_cast<int>(pieces / 3));
            }
    }
    const double inBag = bag.isTable() ? static_cast<double>(bag.tbl()->entries().size()) : 0;
    setText(view_, "txextBagNum",
            "背包：" + numText(inBag) + "/" + numText(g_bagMsg ? g_bagMsg->getBagMaxNum() : 0));
}

// Draws both the rows of the list and the worn piece. List rows are reused for other ids as the
// list scrolls, so whatever one piece may show has to be hidden or reset for the next.
void B_BagSelect::setEquRow(const ComPtr& row, int64_t id) {
    if (!row) return;
    row->setData(Value(id));
    Value r = equRecord(id);
    // An id without a record gets the other c2 page and no selection mark, and the rest of the row
    // is left as it was.
    if (!r.isTable()) {
        setPage(row, "c2", 1);
        setPage(row, "c1", 0);
        return;
    }
    setPage(row, "c2", 0);
    const CfgItemInfo cfg = cfgOf(r);
    coloured(row, "textEquName", cfg.name, colourOf(r.get("yanse")));
    setText(row, "textEquKLev", "Lv." + numText(numOf(r.get("zbLev"))));
    setText(row, "textEquT", str(cfg.row.get("nameT2")));
    for (int i = 1; i <= 2; ++i) {
        const double grade = numOf(r.get("mainAttLev").get(Value(i)));
        auto mark = row->getChild("euqAtt" + std::to_string(i));
        if (!mark) continue;
        mark->setVisible(grade > 0);
        if (grade > 0) mark->setIcon(iconConTrol::getABCDIcon(static_cast<int64_t>(grade)));
    }
    visible(row, "conClock", numOf(r.get("isClock")) == 1);
    const bool hadScore = r.get("pinfen").isNumber();
    const double score = scoreOf(id);
    // scoreOf had to calculate, so the result goes back to g_zbMsg with the record, ready for
    // later sorts and redraws.
    if (!hadScore && g_zbMsg) {
        r.set(Value("pinfen"), Value(score));
        g_zbMsg->setEuqTbMsg(r);
    }
    setText(row, "textEquPinfen", "评分：" + numText(score));
    const int64_t sockets = socketCount(r);
    // With runeNum 3, marks 1 to 3 show and 4 to 7 are hidden. A socket that holds no rune keeps
    // quality 0 and gets the icon for that, so empty sockets stay visible.
    for (int64_t s = 1; s <= 7; ++s) {
        auto mark = row->getChild("stItem" + std::to_string(s));
        if (!mark) continue;
        mark->setVisible(s <= sockets);
        if (s > sockets) continue;
        const double rune = numOf(r.get("runeMsg").get(Value(s)));
        double quality = 0;
        if (rune != 0 && g_getNameConTrol) quality = numOf(g_getNameConTrol->getAllMsg(rune).quality);
        mark->setIcon(iconConTrol::getFWYanseIcon(static_cast<int64_t>(quality)));
    }
    g_SetBtnOne(row, "", Value(id), [](const WidgetPtr&, const Value& t) {
        if (g_B_BagSelect) g_B_BagSelect->touchEqu(t.asInt());
    }, row);
    // The mark comes from touchedEqu_ and not from the row, so it is right again when the touched
    // piece scrolls back into view.
    setPage(row, "c1", id == touchedEqu_ ? 1 : 0);
    if (auto tick = row->getChild("checkBtn1")) {
        // The tick button keeps its state as the text 1 or 0, while marked_ holds the ticked ids.
        // The handler changes both; the set is what restores the tick when a row is drawn again or
        // reused.
        tick->setText(marked_.count(id) ? "1" : "0");
        g_SetBtnOne(row, "checkBtn1", Value(id), [tick](const WidgetPtr&, const Value& t) {
            if (!g_B_BagSelect) return;
            auto& m = g_B_BagSelect->marked_;
            const bool on = tick->text() != "1";
            tick->setText(on ? "1" : "0");
            if (on)
                m.insert(t.asInt());
            else
                m.erase(t.asInt());
        });
    }
    // A qhLev of 5 shows as A5; at 0 the text is emptied, so a reused row does not keep the last
    // piece's level.
    const double qh = numOf(r.get("qhLev"));
    setText(row, "textLevQH", qh > 0 ? "A" + numText(qh) : "");
}

// The worn piece is looked for first, as it has its own widget outside the list. Null for id 0 or
// when no row for the id is on show; callers may then skip the mark, since setEquRow sets it when
// the row is drawn.
ComPtr B_BagSelect::rowOfEqu(int64_t id) const {
    auto panle = equPanle();
    if (!panle || id == 0) return nullptr;
    if (id == equipped_) return com(panle, "myEquItem");
    auto l = list(panle, "bagListEuq");
    auto w = l ? shownChild(l, id) : nullptr;
    return w ? w->asCom() : nullptr;
}

void B_BagSelect::touchEqu(int64_t id) {
    if (!view_) return;
    // The old row has to be found and unmarked before touchedEqu_ takes the new id, or its mark
    // would stay.
    if (auto prev = rowOfEqu(touchedEqu_)) setPage(prev, "c1", 0);
    touchedEqu_ = id;
    if (auto row = rowOfEqu(id)) setPage(row, "c1", 1);
    auto dec = com(equPanle(), "equDecItem");
    if (!dec) return;
    // The list may be older than the records; a piece that has none by now hides the detail and so
    // offers no select button.
    if (!equRecord(id).isTable()) {
        dec->setVisible(false);
        return;
    }
    if (g_gNodeConTrol) g_gNodeConTrol->setEuqDecItem(Value(id), dec, true);
    dec->setVisible(true);
    setPage(dec, "c4", 1);
    // Bound again on each touch, so the button carries the id now on show. The id is stored before
    // closeWnd because the callback that reads it runs inside that call.
    g_SetBtnOne(dec, "btnselect", Value(id), [](const WidgetPtr&, const Value& t) {
        if (g_selectMsg) g_selectMsg->setSelectID(t.asInt());
        if (g_B_BagSelect) g_B_BagSelect->closeWnd();
    });
}

void B_BagSelect::showPetView(std::optional<int64_t> sort) {
    if (!view_) return;
    setPage(view_, "c2", 1);
    // Without a stored sort the pet view loads by quality, which is sort 1 here.
    const int64_t s = sort.value_or(pf::settings().getInt("sortType", 1));
    petList_ = g_legacyPetMsg ? g_legacyPetMsg->getSortPetMsg(s) : std::vector<int64_t>{};
    if (auto l = list(view_, "petList")) {
        l->setVirtual();
        l->setItemRenderer([this](int i, const WidgetPtr& w) {
            if (i >= 0 && static_cast<size_t>(i) < petList_.size()) setPetRow(w ? w->asCom() : nullptr, petList_[i]);
        });
        l->setNumItems(static_cast<int>(petList_.size()));
    }
    setPage(view_, "c6", static_cast<int>(pf::settings().getInt("sortType", 1)) - 1);
    // Each tab stores its sort before it reloads the list, so the next opening starts from the
    // same order.
    for (int64_t tag = 1; tag <= 3; ++tag)
        g_SetBtnOne(view_, "checkBtncw" + std::to_string(tag), Value(tag), [](const WidgetPtr&, const Value& t) {
            pf::settings().setInt("sortType", t.asInt());
            if (!g_B_BagSelect || !g_B_BagSelect->view()) return;
            setPage(g_B_BagSelect->view(), "c6", static_cast<int>(t.asInt()) - 1);
            g_B_BagSelect->showPetView(t.asInt());
        });
}

namespace {
// The texts a pet row and the pet detail share.
void petTexts(const ComPtr& c, const Value& pet, int64_t id) {
    const int colour = colourOf(pet.get("yanse"));
    // The callers pass either a list row or the whole view, so both layouts need children of these
    // names.
    const double zz = g_legacyPetMsg ? g_legacyPetMsg->getPetZZ(id) : 0;
    coloured(c, "textZZ", "资质：" + numText(zz), colour);
    coloured(c, "textLev", "等级：" + numText(numOf(pet.get("Level"))), colour);
    if (auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(c->getChild("barExp"))) {
        const int64_t star = static_cast<int64_t>(numOf(pet.get("starLev")));
        // The bar runs towards the next star: a pet with starLev 2 gets the experience asked for
        // star 3 as its maximum.
        bar->setMax(g_legacyPetMsg ? g_legacyPetMsg->mathPetMaxExp(star + 1) : 0);
        bar->setValue(numOf(pet.get("nExp")));
    }
    auto star = G_tb_starText.get(static_cast<int>(numOf(pet.get("starLev"))));
    setText(c, "starText", star ? *star : "");
}
}  // namespace

void B_BagSelect::setPetRow(const ComPtr& row, int64_t id) {
    if (!row) return;
    row->setData(Value(id));
    const Value pet = petRecord(id);
    const int64_t quality = static_cast<int64_t>(numOf(pet.get("yanse")));
    setText(row, "title", str(getCfgMsg("pet_D", pet.get("cfgID")).get("name")));
    row->setIcon(iconConTrol::getPetYanseIcon(quality));
    if (auto icon = row->getChild("icon")) icon->setIcon(iconConTrol::getPetYanseIcon(quality));
    if (auto bg = row->getChild("iconBg")) bg->setIcon(iconConTrol::getPetYanseBgIcon(quality));
    petTexts(row, pet, id);
    // Counts the slots whose skill entry has an id above 0, going no further than skillNum: two
    // such entries out of four slots show as (2/4).
    const int64_t slots = static_cast<int64_t>(numOf(pet.get("skillNum")));
    int64_t filled = 0;
    for (int64_t s = 1; s <= slots; ++s)
        if (numOf(pet.get("skillMsg").get(Value(s)).get("id")) > 0) ++filled;
    coloured(row, "skillText", "技能：(" + std::to_string(filled) + "/" + std::to_string(slots) + ")",
             colourOf(pet.get("yanse")));
    g_SetBtnOne(row, "touchItem", Value(id), [](const WidgetPtr&, const Value& t) {
        if (g_B_BagSelect) g_B_BagSelect->touchPet(t.asInt());
    });
    setPage(row, "c1", id == touchedPet_ ? 1 : 0);
    visible(row, "iconClock", numOf(pet.get("isClock")) > 0);
    visible(row, "isBatIndexText", numOf(pet.get("batIndex")) > 0);
    setPage(row, "c2", 0);
}

// Null for id 0 or a pet whose row is not on show; setPetRow then sets the mark from touchedPet_
// when the row is drawn.
ComPtr B_BagSelect::rowOfPet(int64_t id) const {
    auto l = list(view_, "petList");
    auto w = l && id != 0 ? shownChild(l, id) : nullptr;
    return w ? w->asCom() : nullptr;
}

void B_BagSelect::touchPet(std::optional<int64_t> id) {
    if (!view_) return;
    if (auto prev = rowOfPet(touchedPet_)) setPage(prev, "c1", 0);
    const Value pet = id ? petRecord(*id) : Value();
    if (!pet.isTable()) {
        setPage(view_, "c6", 1);
        return;
    }
    setPage(view_, "c6", 0);
    // Must be set before setPetDetail, which takes only the record and reads the id from here.
    touchedPet_ = *id;
    if (auto row = rowOfPet(*id)) setPage(row, "c1", 1);
    setPetDetail(pet);
}

void B_BagSelect::setPetDetail(const Value& pet) {
    const int64_t id = touchedPet_;
    const int colour = colourOf(pet.get("yanse"));
    coloured(view_, "petName", str(getCfgMsg("pet_D", pet.get("cfgID")).get("name")), colour);
    petTexts(view_, pet, id);
    const double level = numOf(pet.get("Level"));
    const double zz = g_legacyPetMsg ? g_legacyPetMsg->getPetZZ(id) : 0;
    // Attributes 1 to 4 each have a base value, worked out from level, getPetZZ and id, and a
    // second value from mathPetAttCe. Both texts are templates: setVar only fills the variable,
    // and flushVars puts it on screen.
    for (int64_t i = 1; i <= 4; ++i) {
        if (auto t = view_->getChild("TextAtt" + std::to_string(i))) {
            t->setVar("value", g_legacyPetMsg ? g_legacyPetMsg->mathPetBaseAtt(level, i, zz, id) : 0);
            t->flushVars();
        }
        if (auto t = view_->getChild("TextAttCe" + std::to_string(i))) {
            t->setVar("value", g_legacyPetMsg ? g_legacyPetMsg->mathPetAttCe(pet, i) : 0);
            t->flushVars();
        }
    }
    const int64_t slots = static_cast<int64_t>(numOf(pet.get("skillNum")));
    int64_t shown = 0;
    for (int64_t s = 1; s <= 6; ++s) {
        auto line = view_->getChild("TextSkill" + std::to_string(s));
        if (!line) continue;
        line->setVisible(s <= slots);
        if (s > slots) continue;
        // value1 of the entry is the key into petSkill_D; 0 marks an empty slot, which is not
        // counted as shown.
        const int64_t skill = static_cast<int64_t>(numOf(pet.get("skillMsg").get(Value(s)).get("value1")));
        if (skill == 0) {
            line->setText("无");
            g_setTextColor(line, 1);
            continue;
        }
        ++shown;
        const Value row = getCfgMsg("petSkill_D", Value(skill));
        const double lev = g_legacyPetMsg ? g_legacyPetMsg->getpetSkillTbMsgLev(skill) : 0;
        line->setText(str(row.get("name")) + " Lv" + numText(lev));
        g_setTextColor(line, colourOf(row.get("lev")));
    }
    if (auto t = view_->getChild("skillNum")) {
        t->setVar("value1", static_cast<double>(shown));
        t->setVar("value2", static_cast<double>(slots));
        t->flushVars();
    }
    // Uses the same calculation as the four attributes above, with index 5.
    setText(view_, "TextChouhen",
            "仇恨值:" + numText(g_legacyPetMsg ? g_legacyPetMsg->mathPetBaseAtt(level, 5, zz, id) : 0));
    setPage(view_, "c5", numOf(pet.get("batIndex")) > 0 ? 1 : 0);
    visible(view_, "iconClock", numOf(pet.get("isClock")) > 0);
    g_SetBtnOne(view_, "btncwSeleD", Value(id), [](const WidgetPtr&, const Value& t) {
        if (g_selectMsg) g_selectMsg->setSelectID(t.asInt());
        if (g_B_BagSelect) g_B_BagSelect->closeWnd();
    });
}

void B_BagSelect::buyBag() {
    const double bought = other(otherDBMsgID.bagBuyBum);
    // The price rises by BagBuyZs with each purchase made: if BagBuyZs were 20, the first would
    // cost 20 and, after two purchases, the third 60.
    const double cost = tbGameConst.BagBuyZs * (bought + 1);
    if (!g_quedingItem) return;
    tbQDMsg msg;
    msg.dec = "是否花费" + numText(cost) + "元宝扩展背包,容量+5";
    msg.text1 = "确定";
    msg.text2 = "取消";
    // Only the confirm button sends the request; nothing is charged or enlarged locally here.
    msg.qdFunc = [] {
        if (g_svSendMsgControl) g_svSendMsgControl->request_getBagMsg(Value(11));
    };
    g_quedingItem->openWnd(msg);
}

// The single instance. Click handlers reach it through this global and check it for null instead
// of capturing this.
PF_REGISTER_MODULE("app.views.panle.B_BagSelect", [] { g_B_BagSelect = std::make_unique<B_BagSelect>(); });
