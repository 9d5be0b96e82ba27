/*
 * Runs the pet list, the detail of the touched pet, the release mode and the skill books.
 * touchPetID ties them together: touchPet sets it, drawRow marks its row, and the lock, level,
 * removal and book requests act on it. Buttons only send requests; the ports bound in initWnd let
 * other code call the same setters the screen uses to redraw itself. Controllers hold state too:
 * c6 selects which pets are listed and c2 the release mode, and drawing reads both back through
 * pageOf, so a page must be set before the redraw that depends on it.
 */
#include "app/views/B_petSence.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/control/baseConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/gNodeParts.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/wndPanle/petDecBody.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"

using namespace gnode;

namespace {

constexpr int64_t kEssence = 12000030;
constexpr int64_t kHammer = 12000011;
constexpr int64_t kFirstNonBook = 88000101;
constexpr int kFirstPlacePrice = 50;
constexpr const char* kNoEssence = "精魄不足,放生宠物获得";

svSendMsgControl* sender() { return g_svSendMsgControl.get(); }
double bagGoods(int64_t id) { return g_bagMsg ? numOf(g_bagMsg->getGoodsTbMsg(Value(id))) : 0; }
Value petOf(const Value& id) { return g_petMsg ? g_petMsg->getPetTbMsg(id) : Value(); }
// A missing component or controller reads as page 0, the same as the first page.
int pageOf(const ComponentPtr& c, const std::string& ctl) {
    auto k = c ? c->getController(ctl) : nullptr;
    return k ? k->selectedIndex() : 0;
}

}  // namespace

void B_petSence::initWnd() {
    // Without g_baseConTrol the level counts as 1. Level 10 still gives page 0 and level 11 gives
    // page 1.
    const double lev = g_baseConTrol ? g_baseConTrol->getRoleLev().first : 1;
    page("c9", lev > 10 ? 1 : 0);
    petdec::bindPages(body());

    g_SetBtnOne(rootLayout, "btnPetFree", Value(1), bound([this] {
                    // The page comes first because setPetList reads c6 to decide which pets to
                    // list; the same holds for the button below.
                    page("c6", 0);
                    setPetList();
                }));
    g_SetBtnOne(rootLayout, "btnPetRz", Value(1), bound([this] {
                    page("c6", 1);
                    setPetList();
                }));
    g_SetBtnOne(rootLayout, "btnFS", Value(1), bound([this] {
                    // drawRow shows the toggles only on page 1 of c2, so the page is set before
                    // the rows are redrawn. Picks from an earlier round are dropped here.
                    page("c2", 1);
                    selection_.clear();
                    redrawRows();
                }));
    g_SetBtnOne(rootLayout, "btnFSEqding", Value(1), bound([this] {
                    // Confirming leaves the release mode even when nothing is picked, and then no
                    // request is sent. The ids go out as a table with keys from 1 in ascending
                    // order. The picks are cleared at once, without waiting for an answer, while
                    // the list itself stays as it is.
                    page("c2", 0);
                    if (!selection_.empty() && sender()) {
                        Value ids = Value::table();
                        int64_t n = 0;
                        for (int64_t id : selection_) ids.set(++n, Value(id));
                        sender()->request_petMsg(Value(12), Value(), ids);
                    }
                    selection_.clear();
                    redrawRows();
                }));
    g_SetBtnOne(rootLayout, "btnClock", Value(1), bound([this] {
                    if (sender()) sender()->request_petMsg(Value(5), touchPetID);
                }));
    g_SetBtnOne(rootLayout, "btnLev", Value(1), bound([this] {
                    // Answers from the text that setPetDecPanle stored when it last drew the
                    // detail, so a change in the essence held takes effect here once the detail is
                    // drawn again.
                    if (!levRefusal_.empty()) {
                        uiTip(levRefusal_);
                        return;
                    }
                    if (sender()) sender()->request_petMsg(Value(10), touchPetID);
                }));
    g_SetBtnOne(rootLayout, "btnDel", Value(1), bound([this] {
                    if (sender()) sender()->request_petMsg(Value(2), touchPetID);
                }));
    g_SetBtnOne(rootLayout, "btnRH", Value(1), bound([this] {
                    if (g_WndMgr) g_WndMgr->showWnd("ComponentAHuaXing", {touchPetID});
                }));
    if (auto counter = childCom("petBagNum"))
        g_SetBtnOne(counter, "btn", Value(1), bound([this] { buyPlaces(); }));

    if (auto l = rootLayout->getChildAs<pf::ui::List>("petList")) {
        // Rows are reused while scrolling, so drawRow sets every part of a row again. The index is
        // checked because setPetList empties listIds_ before the list gets its new length.
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int index, const WidgetPtr& row) {
            if (index >= 0 && static_cast<size_t>(index) < listIds_.size())
                drawRow(row ? row->asCom() : nullptr, listIds_[static_cast<size_t>(index)]);
        }));
    }
    if (auto l = rootLayout->getChildAs<pf::ui::List>("skillBookList")) {
        l->setVirtual();
        l->setItemRenderer(whileAlive([this](int index, const WidgetPtr& row) {
            if (index >= 0 && static_cast<size_t>(index) < bookIds_.size())
                drawBookRow(row ? row->asCom() : nullptr, bookIds_[static_cast<size_t>(index)]);
        }));
    }

    on(ports::B_petSence.setPetList, [this] { setPetList(); });
    on(ports::B_petSence.setResItem, [this] { setResItem(); });
    on(ports::B_petSence.setPetItemOne, [this](const Value& id) { setPetItemOne(id); });
    on(ports::B_petSence.setPetDecPanle, [this](const Value& id) { setPetDecPanle(id); });
    on(ports::B_petSence.setPetDecPanleAtt, [this](const Value& id) { setPetDecPanleAtt(id); });
    on(ports::B_petSence.setPetDecPanleClock, [this](const Value& id) { setPetDecPanleClock(id); });
    on(ports::B_petSence.initPetSkillList, [this] { initPetSkillList(); });
    on(ports::B_petSence.hideSkillBookDec, [this] { page("c8", 0); });
    on(ports::B_petSence.showSkillBookDec, [this](const Value& id) { showSkillBookDec(id); });
    on(ports::B_petSence.setPetSkillItemOne, [this](const Value& id) { setPetSkillItemOne(id); });
    // These two ports return a value instead of drawing: callers read the touched pet and the
    // shown book through them.
    on(ports::B_petSence.touchPetID, [this] { return touchPetID; });
    on(ports::B_petSence.showSkillID, [this] { return showSkillID; });
}

void B_petSence::openWnd(const std::vector<Value>&) {
    selection_.clear();
    // Fills the detail as well, since setPetList touches the first pet of the list.
    setPetList();
    setResItem();
    initPetSkillList();
}

// ---- the pet list ----------------------------------------------------------------------

void B_petSence::setPetList() {
    listIds_.clear();
    // Page 1 of c6 lists the pets with inHero above 0, other pages the rest. The local name hides
    // the helper bound() for the remainder of this method.
    const bool bound = pageOf(rootLayout, "c6") == 1;
    const Value pets = g_petMsg ? g_petMsg->getPetTbMsg() : Value();
    if (pets.isTable())
        for (const auto& [key, pet] : pets.tbl()->entries()) {
            if (!pet.isTable() || !key.isNumber()) continue;
            if ((numOf(pet.get("inHero")) > 0) == bound) listIds_.push_back(key.asInt());
        }
    // The saved setting picks one of three sorts, 0 when it is absent; any other number leaves the
    // ids in the table's order.
    if (g_petMsg) switch (pf::settings().getInt("petSaxuan", 0)) {
            case 0: g_petMsg->sortEuqMsg1(listIds_); break;
            case 1: g_petMsg->sortEuqMsg2(listIds_); break;
            case 2: g_petMsg->sortEuqMsg3(listIds_); break;
            default: break;
        }
    page("c7", listIds_.empty() ? 1 : 0);
    if (auto l = rootLayout->getChildAs<pf::ui::List>("petList"))
        l->setNumItems(static_cast<int>(listIds_.size()));
    // Each rebuild moves the touch to the first pet, replacing the player's choice. With an empty
    // list nothing is touched, and touchPetID and the detail keep their last values.
    if (!listIds_.empty()) touchPet(listIds_.front());
}

// Turns an index of the data into the row widget that shows it. In a virtual list the two differ:
// when the first row on view is index 10, index 12 may be child 2. The result is null for a row
// without a widget, and callers skip it.
ComponentPtr B_petSence::rowOf(const std::string& name, int index) const {
    auto l = rootLayout ? rootLayout->getChildAs<pf::ui::List>(name) : nullptr;
    if (!l || index < 0) return nullptr;
    const int child = l->itemIndexToChildIndex(index);
    auto w = child >= 0 && child < static_cast<int>(l->numChildren()) ? l->getChildAt(child) : nullptr;
    return w ? w->asCom() : nullptr;
}

void B_petSence::drawRow(const ComponentPtr& row, int64_t petId) {
    if (!row) return;
    const Value pet = petOf(Value(petId));
    auto tile = kidCom(row, "petItem");
    if (g_gNodeConTrol) g_gNodeConTrol->setPetItem(tile, Value(petId));
    // The pet's picture (petIcon) lies over the tile's icon: touches go through it to the
    // icon, which takes them.
    if (auto pic = kid(tile, "petIcon")) pic->setTouchable(false);
    if (kid(tile, "icon"))
        g_SetBtnOne(tile, "icon", Value(petId), bound([this, petId] { touchPet(petId); }));
    const bool locked = numOf(pet.get("isClock")) > 0;
    // A toggle needs three things: the pet is not locked, the list is on page 0 of c6, and the
    // release mode is on.
    const bool offer = !locked && pageOf(rootLayout, "c6") == 0 && pageOf(rootLayout, "c2") == 1;
    setPage(row, "c1", offer ? 1 : 0);
    const bool picked = selection_.count(petId) != 0;
    if (auto toggle = kid(row, "selectBtn")) {
        if (auto b = toggle->asButton()) b->setSelected(picked);
        toggle->setText(picked ? "1" : "0");
        g_SetBtnOne(row, "selectBtn", Value(petId), bound([this, petId] { flipRelease(petId); }));
    }
    setPage(row, "c2", Value(petId) == touchPetID ? 1 : 0);
}

// Repaints the rows that have a widget without rebuilding listIds_, so the order and the touched
// pet stay unlike after setPetList.
void B_petSence::redrawRows() {
    for (size_t i = 0; i < listIds_.size(); ++i)
        if (auto row = rowOf("petList", static_cast<int>(i))) drawRow(row, listIds_[i]);
}

void B_petSence::setPetItemOne(const Value& petId) {
    if (!petId.isNumber()) return;
    auto at = std::find(listIds_.begin(), listIds_.end(), petId.asInt());
    if (at == listIds_.end()) return;
    if (auto row = rowOf("petList", static_cast<int>(at - listIds_.begin()))) drawRow(row, *at);
}

void B_petSence::touchPet(int64_t petId) {
    // drawRow compares with touchPetID, so the new id is stored before the old row is redrawn; in
    // the opposite order that row would keep its mark. Touching the same pet again skips this
    // redraw but still refills the detail.
    const Value before = touchPetID;
    touchPetID = Value(petId);
    if (before.isNumber() && before != touchPetID) setPetItemOne(before);
    setPetItemOne(touchPetID);
    setPetDecPanle(touchPetID);
}

void B_petSence::flipRelease(int64_t petId) {
    // erase returns how many ids it removed, so 0 means the pet was not picked and is added now.
    // The number of picks is not capped here.
    if (!selection_.erase(petId)) selection_.insert(petId);
    setPetItemOne(Value(petId));
}

// ---- the detail ------------------------------------------------------------------------

void B_petSence::setPetDecPanle(const Value& petId) {
    const Value pet = petOf(petId);
    if (!pet.isTable()) return;
    auto b = body();
    petdec::fillHead(b, petId);
    // petOf returned a table, which it does only when g_petMsg is set, so the pointer is used here
    // without a test. A missing or rejected level counts as 1.
    const Value cost = g_petMsg->mathLevUpRes(svLevel(numOf(pet.get("lev"), 1), "lev").value_or(1));
    if (auto w = child("textLevRes")) w->setText(txt(cost));
    // An empty text means the level-up may be asked for. Holding exactly the cost is enough: 30
    // against 30 leaves the text empty.
    levRefusal_ = bagGoods(kEssence) < numOf(cost) ? kNoEssence : "";
    setPetDecPanleAtt(petId);
    petdec::fillBonds(b, petId);
    petdec::fillSkillPanels(b, petId,
                            std::function<void(int)>(whileAlive([this](int slot) { removeSkill(slot); })));
    setPetDecPanleClock(petId);
}

// Looks the pet up again because a port calls it on its own as well as setPetDecPanle. The removal
// button shows only for a pet with inHero above 0.
void B_petSence::setPetDecPanleAtt(const Value& petId) {
    const Value pet = petOf(petId);
    if (!pet.isTable()) return;
    petdec::fillAtt(body(), petId);
    if (auto w = child("btnDel")) w->setVisible(numOf(pet.get("inHero")) > 0);
}

void B_petSence::setPetDecPanleClock(const Value& petId) {
    const Value pet = petOf(petId);
    if (auto w = child("textClock")) w->setText(numOf(pet.get("isClock")) > 0 ? "1" : "0");
}

void B_petSence::removeSkill(int slot) {
    const Value pet = petOf(touchPetID);
    const int64_t skill = petdec::skillInSlot(pet, slot);
    if (skill <= 0 || !sender()) return;
    // The skill in slot 1 can be removed only from a pet whose isBianyi is set; the other slots
    // have no such condition.
    if (slot == 1 && numOf(pet.get("isBianyi")) == 0) {
        uiTip("第一个原生技能无法卸下");
        return;
    }
    const int64_t lev = static_cast<int64_t>(numOf(getCfgMsg(Value("petSkill_D"), Value(skill)).get("lev")));
    // The dialog is answered later, when touchPetID may already name another pet, so the id is
    // copied now and captured by value.
    const Value petId = touchPetID;
    // Skills up to level 2 come off without a question. A level 3 skill opens the dialog and needs
    // 3 hammers, one for each level.
    if (lev <= 2) {
        sender()->request_petMsg(Value(9), petId, Value(), Value(slot));
        return;
    }
    uiAskDialog("卸下该技能需要消耗" + std::to_string(lev) + "个锤子", [petId, slot, lev] {
        // The hammers are counted on confirmation, so what the bag holds then decides. The handler
        // captures no window pointer and works through globals alone.
        if (bagGoods(kHammer) < static_cast<double>(lev)) {
            uiTip("锤子不足");
            return;
        }
        if (g_svSendMsgControl) g_svSendMsgControl->request_petMsg(Value(9), petId, Value(), Value(slot));
    });
}

// ---- pet-skill books -------------------------------------------------------------------

void B_petSence::initPetSkillList() {
    bookIds_.clear();
    if (g_bagMsg) {
        const Value books = g_bagMsg->getPetSkillMsg();
        // Keys are gathered first and deleted after the loop, so the entries being walked are not
        // changed under the iteration.
        std::vector<Value> drop;
        if (books.isTable())
            for (const auto& [key, rec] : books.tbl()->entries()) {
                const double id = numOf(key), count = numOf(rec.get("number"));
                // Ids from 1 to 88000100 with a count above 0 are listed; for instance 88000100
                // held twice stays. Id 88000101, or a book whose count is 0, is deleted from the
                // stored books.
                if (id > 0 && id < kFirstNonBook && count > 0)
                    bookIds_.push_back(svId(id, "goods id").value_or(0));
                else
                    drop.push_back(key);
            }
        for (const Value& key : drop) g_bagMsg->delPetSkillTbMsg(Value::object({{"id", key}}));
    }
    // Highest id first.
    std::sort(bookIds_.begin(), bookIds_.end(), std::greater<>());
    if (auto l = rootLayout->getChildAs<pf::ui::List>("skillBookList"))
        l->setNumItems(static_cast<int>(bookIds_.size()));
}

void B_petSence::drawBookRow(const ComponentPtr& row, int64_t bookId) {
    if (!row) return;
    if (g_gNodeConTrol)
        g_gNodeConTrol->setPetSKillItem2(Value(bookId), row, g_bagMsg ? g_bagMsg->getPetSkillMsg(Value(bookId)) : Value());
    row->setTitle(txt(getCfgMsg(Value("petSkill_D"), Value(bookId)).get("name")));
    g_SetBtnOne(row, "bookRow", Value(bookId), bound([this, bookId] { showSkillBookDec(Value(bookId)); }),
                row);
}

// Redraws a book that is already listed and ignores others, so a book newly gained or used up
// needs initPetSkillList.
void B_petSence::setPetSkillItemOne(const Value& bookId) {
    if (!bookId.isNumber()) return;
    auto at = std::find(bookIds_.begin(), bookIds_.end(), bookId.asInt());
    if (at == bookIds_.end()) return;
    if (auto row = rowOf("skillBookList", static_cast<int>(at - bookIds_.begin()))) drawBookRow(row, *at);
}

void B_petSence::showSkillBookDec(const Value& bookId) {
    auto panel = childCom("skillBoosDecPanle");
    if (!panel || bookId.isNil()) return;
    // Stored before the panel is filled, so the showSkillID port names this book from here on;
    // closing the panel does not reset it.
    showSkillID = bookId;
    page("c8", 1);
    panel->setVisible(true);
    if (g_gNodeConTrol) g_gNodeConTrol->setPetSkillDecItem(panel, bookId);
    g_SetBtnOne(panel, "closeBtn", Value(1), bound([this] { page("c8", 0); }));
    // The buttons are bound again on each showing because they carry the id of the book shown.
    // Selling leaves the panel open, and the hideSkillBookDec port can close it.
    g_SetBtnOne(panel, "btnSell", bookId, [bookId](const WidgetPtr&, const Value&) {
        if (g_svSendMsgControl) g_svSendMsgControl->request_petMsg(Value(11), bookId);
    });
    g_SetBtnOne(panel, "btnUse", bookId, bound([this, bookId] {
                    page("c8", 0);
                    // bookId is fixed when the panel opens, but touchPetID is read at the press,
                    // so the book goes to the pet touched at that time.
                    if (sender()) sender()->request_petMsg(Value(8), touchPetID, Value(), bookId);
                }));
}

// ---- resources -------------------------------------------------------------------------

void B_petSence::setResItem() {
    if (!g_petMsg) return;
    const auto [count, capacity] = g_petMsg->getMaxPetBag();
    if (auto w = childCom("petBagNum"))
        w->setTitle(std::to_string(count) + "/" + Value(capacity).toString());
    if (auto w = childCom("resTipJpo")) w->setTitle(Value(bagGoods(kEssence)).toString());
}

void B_petSence::buyPlaces() {
    const double bought = g_baseMsg ? numOf(g_baseMsg->getOther(Value(otherDBMsgID.petbagBuyNum))) : 0;
    // The price rises with the purchases already made: 50 at first, then petBagBuyZs more for
    // each. With a step of 10 the third purchase costs 50 + 2 x 10 = 70.
    const double price = kFirstPlacePrice + bought * static_cast<double>(tbGameConst.petBagBuyZs);
    // The price is captured by value, so the amount checked on confirmation is the one the
    // question named. The request itself carries no price.
    uiAskDialog("是否花费" + Value(price).toString() + "元宝购增加5格宠物栏", [price] {
        if (!g_baseConTrol || !g_baseConTrol->resEnough(Value(g_resCfgId.diamond), Value(price))) return;
        if (g_svSendMsgControl) g_svSendMsgControl->request_petMsg(Value(13));
    });
}

namespace {
void registerPetScreen() { registerFeature("petScreen").screen<B_petSence>("app.views.B_petSence"); }
}  // namespace

PF_REGISTER_MODULE("app.views.B_petSence", [] { registerPetScreen(); });
