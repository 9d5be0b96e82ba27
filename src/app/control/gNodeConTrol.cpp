// Hero, line-up, player and pet tiles, the red-dot badges, and the filler's feature entry.
// Equipment tiles and cards are in gNodeEqu.cpp, goods and drop tiles in gNodeGoods.cpp.
#include "app/control/gNodeConTrol.h"

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/svNumber.h"
#include "app/control/gNodeParts.h"
#include "app/control/heroRuleLinks.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

// Fills hero, line-up, player and pet tiles from the stores and the configuration tables, and
// keeps the counted red dots and typed flags. Tile children are looked up by name, and optional
// ones are tested so that several layouts can use one method. setBatHeroItem picks the state of a
// slot, then hands the inner tile to setHeroHeadItem. Counts and flags share the map badgeNum_, so
// a tag and a type must not use the same number; badges_ holds the widgets of a tag by window and
// key. The ports offered at the end turn names into these numbers and drop names they don't know.
std::unique_ptr<gNodeConTrol> g_gNodeConTrol;

using namespace gnode;

namespace {

constexpr int kWhite = 2;

// Compares the whole name, letter case included, and returns the value of the first match.
std::optional<int64_t> pick(const std::string& name,
                            std::initializer_list<std::pair<const char*, int64_t>> table) {
    for (const auto& [n, v] : table)
        if (name == n) return v;
    return std::nullopt;
}

// The hero's record of the running dungeon trip (empty when none).
Value runHero(int64_t heroId) {
    // A missing record and a value that is not a table both end as an empty table, so callers can
    // read heroHp, status or zzID without a test of their own.
    Value r = ports::g_fubenMsg.getfubenTbMsgHero(heroId).value_or(Value());
    return r.isTable() ? r : Value::table();
}

// The job changes in force for the trip: (first, second), 0 for none.
std::pair<int64_t, int64_t> runJobs(int64_t heroId) {
    // Position 1 holds the first job change and position 2 the second. A number that svId rejects
    // counts as 0, the same as no job change.
    const Value zz = ports::g_fubenMsg.getfubenTbMsgHeroZZ(heroId).value_or(Value());
    if (!zz.isTable()) return {0, 0};
    return {svId(numOf(zz.get(1)), "zzID").value_or(0), svId(numOf(zz.get(2)), "zzID2").value_or(0)};
}

// An id of 0 gives nil without a table lookup; callers test isTable() to tell whether a job change
// is in force.
Value jobRow(int64_t id) { return id > 0 ? getCfgMsg(Value("roleType_D"), Value(id)) : Value(); }

}  // namespace

std::optional<int64_t> MaoPaoNumTags::byName(const std::string& name) const {
    // A new tag needs its name added here as well as its field, or the port for counts will ignore
    // it.
    return pick(name, {{"mail", mail}, {"mainRw", mainRw}, {"tipBat", tipBat},
                       {"tipJJcBat", tipJJcBat}});
}

std::optional<int64_t> MaoPaoMsgTypes::byName(const std::string& name) const {
    return pick(name, {{"Daliy", Daliy}, {"loginReward", loginReward}, {"baozang", baozang}});
}

// Takes the fields as they come, without checking or converting them; an override that is absent
// has to be recognised by whoever draws the entry.
DropEntry DropEntry::fromValue(const Value& v) {
    DropEntry e;
    e.id = v.get("id");
    e.addNumber = v.get("addNumber");
    e.name = v.get("name");
    e.yanse = v.get("yanse");
    e.path = v.get("path");
    e.dec = v.get("dec");
    return e;
}

gNodeConTrol::gNodeConTrol() = default;

// The popups are kept between showings, so closing one only hides it and this is where they are
// disposed. One that was already disposed elsewhere is skipped.
gNodeConTrol::~gNodeConTrol() {
    // The shared popups live as long as the filler.
    for (auto* p : {&euqPreview_, &goodsPopup_})
        if (*p && !(*p)->isDisposed()) (*p)->dispose();
}

// ---- hero tiles ----------------------------------------------------------------------

void gNodeConTrol::setHeroHeadItem(const ComponentPtr& tile, int64_t heroId, bool showJobs) {
    if (!tile || !g_heroMsg) return;
    const Value hero = g_heroMsg->getheroInfoTbMsg(Value(heroId));
    const Value role = getCfgMsg(Value("role_D"), Value(heroId));
    const std::string name = txt(role.get("name"));

    // Job changes come from the running trip, not from the hero's stored record, so outside a trip
    // the tile shows the plain name in white.
    const auto [first, second] = runJobs(heroId);
    const Value firstRow = jobRow(first), secondRow = jobRow(second);
    // The second job's name is added only behind a first one: jobs "A" and "B" on hero "C" give
    // "AB·C", while a second job without a first shows just "C".
    if (firstRow.isTable()) {
        std::string title = txt(firstRow.get("name"));
        if (secondRow.isTable()) title += txt(secondRow.get("name"));
        tile->setTitle(title + "·" + name);
        g_setTextColor(kid(tile, "title"),
                       static_cast<int>(numOf(firstRow.get("color"), kWhite)));
    } else {
        tile->setTitle(name);
        g_setTextColor(kid(tile, "title"), kWhite);
    }
    tile->setIcon(iconConTrol::getRoleHead(txt(role.get("headIcon"))));

    const double star = g_heroMsg->getAttValue(heroId, G_heroAttMsg.starLev);
    if (auto s = kid(tile, "iconStar")) {
        s->setVisible(star > 0);
        if (star > 0) s->setIcon(iconConTrol::getRoleStarIcon(svLevel(star, "starLev").value_or(0)));
    }

    // A slot naming an item the store no longer holds shows as empty and is repaired: the
    // slot is set to 0 and the hero record stored back.
    const Value slots = hero.get("tbEquInfo");
    // Collects the repairs of all six slots so that the hero is stored at most once, after the
    // loop.
    bool repaired = false;
    for (int s = 1; s <= 6; ++s) {
        const Value id = slots.isTable() ? slots.get(s) : Value();
        const Value item = numOf(id) > 0 && g_zbMsg ? g_zbMsg->getEuqTbMsg(id) : Value();
        // The test for g_zbMsg matters: without the item store every filled slot would look like a
        // lost item, and the hero's whole equipment would be written back as 0.
        if (g_zbMsg && numOf(id) > 0 && !item.isTable()) {
            slots.set(s, Value(0));
            repaired = true;
        }
        // The text is the item's quality, which the tile uses as a state; "9" stands for an empty
        // slot, as it does in setPlayerHeroHeadItem.
        setText(tile, "textEqu" + std::to_string(s),
                item.isTable() ? txt(item.get("yanse")) : std::string("9"));
    }
    if (repaired) g_heroMsg->setheroInfoTbMsgOne(hero);

    // These are the two job changes the role's configuration offers, joined as "name|name", not
    // the ones in force for the trip that the title shows.
    if (kid(tile, "textZZ")) {
        const Value zz1 = jobRow(static_cast<int64_t>(numOf(role.get("zuanzhi1"))));
        const Value zz2 = jobRow(static_cast<int64_t>(numOf(role.get("zuanzhi2"))));
        setText(tile, "textZZ", txt(zz1.get("name2")) + "|" + txt(zz2.get("name2")));
        setPage(tile, "c2", showJobs ? 1 : 0);
        if (showJobs)
            setText(tile, "luIcon1", txt(zz1.get("needCl")) + txt(zz2.get("needCl")));
    }
}

// Draws a hero from the record passed in and asks neither g_heroMsg nor g_zbMsg, so it also works
// for heroes the local stores don't hold. Item qualities must therefore come ready in equYanse.
void gNodeConTrol::setPlayerHeroHeadItem(const ComponentPtr& tile, const Value& hero) {
    if (!tile || !hero.isTable()) return;
    const Value role = getCfgMsg(Value("role_D"), hero.get("id"));
    tile->setTitle(txt(role.get("name")));
    tile->setIcon(iconConTrol::getRoleHead(txt(role.get("headIcon"))));
    const double star = numOf(hero.get("starLev"));
    if (auto s = kid(tile, "iconStar")) {
        s->setVisible(star > 0);
        if (star > 0) s->setIcon(iconConTrol::getRoleStarIcon(svLevel(star, "starLev").value_or(0)));
    }
    const Value qualities = hero.get("equYanse");
    for (int s = 1; s <= 6; ++s) {
        const double q = qualities.isTable() ? numOf(qualities.get(s)) : 0;
        // A slot without a positive quality shows "9", the mark for empty; quality 4 shows "4".
        setText(tile, "textEqu" + std::to_string(s), q > 0 ? Value(q).toString() : "9");
    }
    // The record is not read for job changes, so the job widgets are hidden instead of keeping
    // text from an earlier fill.
    if (kid(tile, "textZZ")) {
        setShown(tile, "textZZ", false);
        setShown(tile, "n142", false);
    }
}

void gNodeConTrol::setBatHeroItem(int slot, const ComponentPtr& slotTile, bool showJobs) {
    auto head = kidCom(slotTile, "headItem");
    if (!head) return;
    const Value team = linkBatTeam();
    // An entry above 0 is a hero id, 0 and negative are two different heroless states. A slot
    // missing from the team counts as 0 for slot 1 and as -1 for the others, so slot 1 goes to
    // page 3 and the rest to page 0.
    const double entry = numOf(team.get(slot), slot == 1 ? 0 : -1);
    auto bar = kid(slotTile, "hpBar");
    if (entry < 0) {
        setPage(head, "c1", 0);
        if (bar) bar->setVisible(false);
        return;
    }
    if (entry == 0) {
        setPage(head, "c1", 3);
        if (bar) bar->setVisible(false);
        return;
    }
    const auto heroId = svId(entry, "tbBatHero").value_or(0);
    setPage(head, "c1", 1);
    if (bar) bar->setVisible(true);
    setHeroHeadItem(kidCom(head, "heroItem"), heroId, showJobs);

    const Value run = runHero(heroId);
    double maxHp = g_heroMsg ? g_heroMsg->getAttValue(heroId, G_heroAttMsg.hp) : 0;
    // Keeps the bar's maximum above 0 when the attribute is missing or zero.
    if (maxHp <= 0) maxHp = 100;
    // A hero with no recorded health in the trip counts as unhurt. A recorded 0 is a number and is
    // kept, so it leads to the page for a fallen hero below instead of a full bar.
    const double hp = run.get("heroHp").isNumber() ? run.get("heroHp").asNumber() : maxHp;
    if (auto p = bar ? bar->asProgress() : nullptr) {
        p->setMax(maxHp);
        p->setValue(hp);
    }
    setPage(head, "c2", hp <= 0 ? 1 : 0);
    setPage(slotTile, "c1", numOf(run.get("status")) == 3 ? 1 : 0);
}

// Returns 0 without a first job change, 7 as soon as there is a second, and otherwise the first
// job's id. So (3, none in force) gives 3, (3, 5) gives 7 and (0, 5) gives 0.
int64_t gNodeConTrol::setHeroNameIndex(int64_t heroId, std::optional<int64_t> first,
                                       std::optional<int64_t> second) const {
    // Only the value the caller left out is read from the trip; a 0 passed in is an answer and is
    // not looked up again.
    if (!first || !second) {
        const Value run = runHero(heroId);
        if (!first) first = svId(numOf(run.get("zzID")), "zzID").value_or(0);
        if (!second) second = svId(numOf(run.get("zzID2")), "zzID2").value_or(0);
    }
    if (*first <= 0) return 0;
    if (*second > 0) return 7;
    return *first;
}

void gNodeConTrol::setPlayerHeadItem(const ComponentPtr& widget, const Value& avatarId,
                                     const Value& frameId, const Value& specialFrameId,
                                     const Value& level, const Value& nickname) {
    if (!widget) return;
    // Widgets with no level text of their own show the level as their title.
    if (auto t = kid(widget, "textLev"))
        t->setText(txt(level));
    else
        widget->setTitle(txt(level));
    if (auto sp = kid(widget, "spIcon")) {
        // The special frame has no default: without a positive id or a configuration row it is
        // hidden, which also clears one left by an earlier fill. Position and size come from the
        // row because they differ per frame.
        const Value row = numOf(specialFrameId) > 0
                              ? getCfgMsg(Value("headKuang_D"), specialFrameId)
                              : Value();
        if (row.isTable()) {
            sp->setIcon(iconConTrol::getHeadIcon(txt(row.get("icon"))));
            sp->setPosition(numOf(row.get("posX")), numOf(row.get("posY")));
            sp->setSize(numOf(row.get("sizeW")), numOf(row.get("sizeH")));
            sp->setVisible(true);
        } else {
            sp->setVisible(false);
        }
    }
    // Frames and avatars are rows of the same table. An id that is missing or not positive falls
    // back to row 2004 for the frame and row 1001 for the avatar, so neither is left without a row
    // to look up.
    const Value frame = getCfgMsg(Value("headKuang_D"), numOf(frameId) > 0 ? frameId : Value(2004));
    if (auto w = kid(widget, "btnHeadKuang"))
        w->setIcon(iconConTrol::getHeadIcon(txt(frame.get("icon"))));
    const Value avatar =
        getCfgMsg(Value("headKuang_D"), numOf(avatarId) > 0 ? avatarId : Value(1001));
    if (auto w = kid(widget, "icon")) w->setIcon(iconConTrol::getHeadIcon(txt(avatar.get("icon"))));
    if (auto w = kid(widget, "textName")) w->setText(txt(nickname));
}

void gNodeConTrol::setPetItem(const ComponentPtr& tile, const Value& petId) {
    if (!tile || !g_petMsg) return;
    const Value pet = g_petMsg->getPetTbMsg(petId);
    if (!pet.isTable()) return;
    const Value row = getCfgMsg(Value("pet_D"), pet.get("cfgID"));
    const double lock = numOf(pet.get("isClock"));
    setText(tile, "textClock", Value(lock).toString());
    setShown(tile, "textClock", lock != 0);
    setText(tile, "textName", txt(row.get("name")));
    if (auto s = kid(tile, "iconStar")) {
        const Value star = pet.get("starLev");
        // Here only a missing star level hides the icon; a pet with star level 0 still shows it,
        // unlike the hero tiles.
        s->setVisible(!star.isNil());
        if (!star.isNil()) s->setIcon(iconConTrol::getRoleStarIcon(svLevel(numOf(star), "starLev").value_or(0)));
    }
    setShown(tile, "textBianyi", numOf(pet.get("isBianyi")) != 0);
    setText(tile, "textLev", Value(numOf(pet.get("lev"), 1)).toString());
    // Only the first number of the result is shown, and an empty result shows as 0.
    const std::vector<double> apt = g_petMsg->getZizi(petId, pet);
    setText(tile, "textZz", "资质:" + (apt.empty() ? std::string("0") : Value(apt[0]).toString()));
    if (auto w = kid(tile, "icon"))
        w->setIcon(iconConTrol::getBgIcon(svLevel(numOf(row.get("yanse")), "yanse").value_or(0)));
    if (auto picture = kid(kidCom(tile, "petIcon"), "icon")) {
        picture->setIcon(iconConTrol::getPetIcon(txt(row.get("icon"))));
        // Each picture has its own scale and offset in the configuration; the defaults of 1 and 0
        // leave it unscaled at the origin.
        const double scale = numOf(row.get("nScale"), 1);
        picture->setScale(scale, scale);
        picture->setPosition(numOf(row.get("offx")), numOf(row.get("offy")));
    }
}

// ---- red-dot badges --------------------------------------------------------------------

void gNodeConTrol::showBadge(BadgeHandle& handle, const Value& count) {
    // The handle holds a weak reference, so a badge whose window is gone is skipped here and needs
    // no unregistering.
    auto w = handle.widget.lock();
    if (!w || w->isDisposed()) return;
    const double n = numOf(count);
    if (n <= 0) {
        // A hidden dot keeps no animation running.
        if (auto com = w->asCom())
            if (auto act = com->getTransition("numAct")) act->stop();
        w->setVisible(false);
        // Forgetting the text makes the next positive count start the animation again, even if it
        // equals the last one shown.
        handle.shown.clear();
        return;
    }
    w->setVisible(true);
    auto com = w->asCom();
    // A dot without a title child shows no number, so being visible is all it needs.
    if (!com || !com->getChild("title")) return;
    // 99 still shows as "99", 100 and above as "...". A step from 100 to 150 therefore leaves the
    // text unchanged and does not restart the dot.
    const std::string text = n > 99 ? std::string("...") : Value(n).toString();
    com->setTitle(text);
    auto act = com->getTransition("numAct");
    // Played once per change of the shown count: a repeat leaves the running dot alone.
    if (act && (text != handle.shown || !act->playing())) act->play(-1, 0);
    handle.shown = text;
}

void gNodeConTrol::setItemCallback(int64_t tag, const std::string& wndId, int64_t key,
                                   const WidgetPtr& badge) {
    BadgeHandle& h = badges_[tag][wndId][key];
    // Registering the same window and key again replaces the old widget. The empty text makes the
    // new one start its animation, and the stored count is shown at once, so a window opened after
    // the count arrived is right from the start.
    h = BadgeHandle{badge, {}};
    auto it = badgeNum_.find(tag);
    showBadge(h, it == badgeNum_.end() ? Value(0) : it->second.num);
}

void gNodeConTrol::showNewNumberNode(int64_t tag, const Value& count) {
    // Stored before the widgets are looked at, so badges registered later get it from
    // setItemCallback. Assigning only num keeps a function registered under this number.
    badgeNum_[tag].num = count;
    auto t = badges_.find(tag);
    if (t == badges_.end()) return;
    for (auto& [wndId, byKey] : t->second) {
        // Badges of windows that are not open are left alone; they take the stored count when
        // their window registers them again.
        if (!g_WndMgr || !g_WndMgr->getWnd(wndId)) continue;
        for (auto& [key, handle] : byKey) showBadge(handle, count);
    }
}

void gNodeConTrol::setMaoPaoMsg(int64_t type, const Value& value) {
    auto it = badgeNum_.find(type);
    // A flag without a registered function is dropped, not remembered, so setMaoPaoMsgFunc has to
    // run before the first value arrives.
    if (it == badgeNum_.end()) return;
    if (it->second.num.isNumber() && value.isNumber() &&
        it->second.num.asNumber() == value.asNumber())
        return;
    // The new value is in place before the function runs, so the function can read it through
    // getMaoPaoMsgFunc. Equal numbers never get this far, which keeps repeats from calling it.
    it->second.num = value;
    if (it->second.func) it->second.func();
}

void gNodeConTrol::setMaoPaoMsgFunc(int64_t type, std::function<void()> fn) {
    // Registering replaces the whole entry and so also resets the value to 0.
    badgeNum_[type] = BadgeEntry{Value(0), std::move(fn)};
}

Value gNodeConTrol::getMaoPaoMsgFunc(int64_t type) const {
    auto it = badgeNum_.find(type);
    if (it == badgeNum_.end() || !it->second.num.isNumber()) return Value(0);
    return it->second.num;
}

// ---- feature entry ---------------------------------------------------------------------

void registerGNodeConTrol() {
    registerFeature("gNodeConTrol")
        .store(g_gNodeConTrol)
        .offer(ports::g_gNodeConTrol.showNewNumberNode,
               [](const std::string& tag, const Value& count) {
                   // The ports can be called while no filler exists, so each of them tests the
                   // global first.
                   if (!g_gNodeConTrol) return;
                   if (auto t = GMaoPaoNumTag.byName(tag)) g_gNodeConTrol->showNewNumberNode(*t, count);
               })
        .offer(ports::g_gNodeConTrol.setMaoPaoMsg,
               [](const std::string& type, int value) {
                   if (!g_gNodeConTrol) return;
                   if (auto t = G_MaoPaoMsgType.byName(type))
                       g_gNodeConTrol->setMaoPaoMsg(*t, Value(value));
               })
        .offer(ports::g_gNodeConTrol.setDaojuDecPanle, [] {
            if (g_gNodeConTrol) g_gNodeConTrol->setDaojuDecPanle(Value(), nullptr, Value(), true);
        });
}

PF_REGISTER_MODULE("app.control.gNodeConTrol", [] { registerGNodeConTrol(); });
