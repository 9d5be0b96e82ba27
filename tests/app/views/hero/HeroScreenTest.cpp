// The hero screen over the sample account: line-up and detail, equipment panel and presets,
// skills and pills, with requests through the real sender and the sample server's answers.
#include "HeroScreenEnv.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/views/panle/newGuideWnd.h"
#include "platform/module/Module.h"
#ifdef GAME_HAVE_DESKTOP
#include "platform/desktop/Desktop.h"
#endif

namespace {

using pf::ui::Component;

// Helpers for the tests below, which set state straight in the global stores, open the screen and
// then read its widgets. The stores are filled before the open, because a change made behind the
// screen's back shows after a redraw.
class HeroScreen : public HeroScreenEnv {
  protected:
    // Slot values: a hero id means occupied, 0 open and empty, -1 locked. Keys start at 1, so
    // {90000001, 90000002, -1} is stored as 1, 2 and 3 with slot 3 locked.
    void setLineup(std::initializer_list<int64_t> slots) {
        Value list = Value::table();
        int i = 1;
        for (int64_t s : slots) list.set(i++, Value(s));
        g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero),
                                    Value::object({{"id", tbIntegerKEy.tbBatHero}, {"value", list}}));
    }
    // Gives nullptr for a missing screen, so a failed open can be reported by an assertion instead
    // of a crash here.
    std::shared_ptr<Component> com(const std::shared_ptr<B_playerSence>& s, const std::string& n) {
        return s ? s->childCom(n) : nullptr;
    }
    // The attribute text the screen shows for an attribute id ("" when no field has it).
    std::string attText(const std::shared_ptr<B_playerSence>& s, int64_t att) {
        // Fields are matched by the attribute id kept in their data, not by position, so the tests
        // do not depend on the layout's order. A field without data reads as 0, so 0 is no usable
        // id to ask for.
        for (int i = 1; i <= 21; ++i) {
            auto w = s->child("textAtt" + std::to_string(i));
            if (w && w->data().asInt(0) == att) return w->text();
        }
        // An empty text also differs from any earlier value, which is why the tests that expect a
        // change compare the exact new text as well.
        return "";
    }
};

// The screen starts with the hero of the first occupied slot, in slot order and not id order: {0,
// 90000002, -1} skips the open slot 1 and gives 90000002, while {90000003, 90000001, 0} gives
// 90000003. Without a list the slots read as one open and two locked, and the hero is 90000001.
TEST_F(HeroScreen, DefaultHeroAndLineupSlots) {
    struct Case {
        std::vector<int64_t> slots;  // empty: no list
        int64_t hero;
        int pages[3];  // 0 locked, 1 empty, 2 occupied
    };
    const Case cases[] = {
        {{}, 90000001, {1, 0, 0}},
        {{0, 90000002, -1}, 90000002, {1, 2, 0}},
        {{90000003, 90000001, 0}, 90000003, {2, 2, 1}},
    };
    for (const auto& c : cases) {
        // The empty case hands over an empty table in place of a line-up of empty slots, which
        // exercises the fallback {0, -1, -1} expected just below.
        if (c.slots.empty())
            g_baseMsg->setTbInteger(Value::table());
        else
            setLineup({c.slots[0], c.slots[1], c.slots[2]});
        EXPECT_EQ(heroScreen::lineupSlots(), (c.slots.empty() ? std::vector<int64_t>{0, -1, -1} : c.slots));
        auto s = openHero();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->heroID, c.hero);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(pageOf(com(s, "batHeroItem" + std::to_string(n + 1)), "c1"), c.pages[n]) << n;
        // Closed so that the next case makes its own open and picks its hero from the new line-up.
        g_WndMgr->closeWnd("B_playerSence");
    }
    // A hero id given to the open wins over the line-up.
    auto s = openHero({Value(90000002)});
    // The last case left 90000003 in slot 1, so 90000002 can come from nowhere but the argument.
    EXPECT_EQ(s->heroID, 90000002);
    EXPECT_EQ(text(com(s, "iconHero"), "textPrice"), "200");
    // The pet slot: the sample hero's pet, and the empty look for a pet without a record.
    EXPECT_EQ(pageOf(com(s, "petPanle"), "c1"), 1);
    EXPECT_EQ(text(com(s, "petPanle"), "textPetName"),
              getCfgMsg(Value("pet_D"), Value(86000002)).get("name").asString());
    // The call is recorded so that its count and arguments can be checked after the tap.
    recordMethod(ports::g_ComponentPetDecPanle.openWnd, "g_ComponentPetDecPanle.openWnd");
    ASSERT_TRUE(tap(s->rootLayout, "btnPet"));
    ASSERT_EQ(callCount("g_ComponentPetDecPanle.openWnd"), 1);
    EXPECT_EQ(callArgs.back(), (std::vector<Value>{Value(2), Value(90000002)}));
    EXPECT_EQ(pageOf(s->rootLayout, "c3"), 1);
    // The notice that the pet detail has closed is given by hand here; it has to bring page c3
    // back to 0, or the screen would stay on its overlay page.
    ports::B_playerSence.petDecClosed();
    EXPECT_EQ(pageOf(s->rootLayout, "c3"), 0);
    g_heroMsg->reloadHeroInfoTy(Value::object({{"id", 90000002}, {"petID", 99}}));
    // The pet id was written straight to the store without an answer to trigger a redraw, so the
    // pet slot is redrawn by hand.
    s->setPetPanle();
    EXPECT_EQ(pageOf(com(s, "petPanle"), "c1"), 0);
    // The empty look opens the picker over the screen.
    ASSERT_TRUE(tap(s->rootLayout, "btnPet"));
    EXPECT_TRUE(g_WndMgr->getWnd("B_petBagSence"));
}

// The bar's maximum is the value of the next star: row = star + 5, held at row 10. Star 0 reads
// row 5 and star 3 row 8; star 6 has no next star and reads row 10, the same as star 5.
TEST_F(HeroScreen, StarBarFillsTowardTheNextStar) {
    // zz_game_D rows 5..10 hold the star values of stars 1..6.
    for (const auto& [star, row] : std::vector<std::pair<int64_t, int64_t>>{{0, 5}, {3, 8}, {5, 10}, {6, 10}})
        EXPECT_EQ(heroScreen::starBarMax(star), getCfgMsg(Value("zz_game_D"), Value(row)).get("value").asNumber()) << star;
    auto s = openHero();
    const double value = g_heroMsg->getAttValue(90000001, 200, true);
    // Attribute 201 is the star count and 200 the value gathered so far. The text and the bar must
    // use the same maximum, so both are checked against this one number.
    const double max = heroScreen::starBarMax(static_cast<int64_t>(g_heroMsg->getAttValue(90000001, 201, true)));
    EXPECT_EQ(text(s->rootLayout, "textStarValue"),
              "星值灵韵：" + Value(value).toString() + "/" + Value(max).toString());
    EXPECT_EQ(s->child("barStar")->asProgress()->max(), max);
}

// The price is checked when the dialog is confirmed, not when the slot is tapped: with 100 coins
// the question still appears, and the refusal comes after the yes.
TEST_F(HeroScreen, LockedSlotAsksItsPriceAndGuardsTheCoins) {
    setLineup({90000001, 90000002, -1});
    auto s = openHero();
    EXPECT_EQ(heroScreen::slotPrice(3), 500);
    setCoins(100);
    ASSERT_TRUE(tap(s->rootLayout, "batHeroItem3"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "是否花费500金币开启战位");
    confirm();
    EXPECT_TRUE(hasTip("金币不足"));
    setCoins(5000);
    ASSERT_TRUE(tap(s->rootLayout, "batHeroItem3"));
    confirm();
    ASSERT_TRUE(waitSent("request_getHeroMsg", 1));
    // Once the marker has arrived, the count below is final. One request in total also proves that
    // the confirm with 100 coins sent nothing, since it would have been a second one.
    flush();
    const auto opens = sentCode("request_getHeroMsg", 4);
    ASSERT_EQ(opens.size(), 1u);
    // The request names the slot by its number from 1, not by a hero id.
    EXPECT_EQ(opens[0].get("id"), Value(3));
    // The answer's tip, then its callback redraws the slot.
    ASSERT_TRUE(pump([&] { return hasTip("开启战位3"); }));
}

// Joining is blocked when three things hold together: the tutorial overlay exists, a run with an
// id is set, and its changeTeam does not start with -1. A missing changeTeam counts as pending, as
// the third case shows; the last case has the same run without the overlay and is free.
TEST_F(HeroScreen, JoinIsHeldBackOnlyForAPendingTeamChangeUnderTheTutorial) {
    ASSERT_EQ(pf::loadModule("app.views.panle.newGuideWnd"), pf::LoadResult::Loaded);
    struct Case {
        Value run;
        bool overlay, blocked;
    };
    const Case cases[] = {
        {Value::table(), true, false},
        {Value::object({{"id", 5}, {"changeTeam", Value::array({-1, 0})}}), true, false},
        {Value::object({{"id", 5}}), true, true},
        {Value::object({{"id", 5}, {"changeTeam", Value::array({2, 1})}}), true, true},
        {Value::object({{"id", 5}}), false, false},
    };
    for (const auto& c : cases) {
        g_fubenMsg->setfubenTbMsg(c.run);
        // A bare component is enough to stand for the overlay, because the check depends on
        // whether rootLayout is set.
        g_newGuideWnd->rootLayout = c.overlay ? std::make_shared<Component>() : nullptr;
        EXPECT_EQ(heroScreen::joinBlocked(), c.blocked);
    }
    // Both globals are put back before the screen opens. The last case leaves a run in place, and
    // a leftover overlay or run could hold back the tap on the button below or reach into other
    // tests.
    g_newGuideWnd->rootLayout = nullptr;
    g_fubenMsg->setfubenTbMsg(Value::table());
    // Hero 3 is in the sample line-up: the button leaves with it.
    auto s = openHero({Value(90000003)});
    EXPECT_EQ(pageOf(com(s, "btnBat"), "c1"), 1);
    ASSERT_TRUE(tap(s->rootLayout, "btnBat"));
    ASSERT_TRUE(waitSent("request_getHeroMsg", 1));
    flush();
    ASSERT_EQ(sentCode("request_getHeroMsg", 2).size(), 1u);
    // The server's list change comes before the hero answer; the slot shows it empty.
    ASSERT_TRUE(pump([&] { return hasTip("撤下游侠"); }));
    // Page 1 is the open, empty look: leaving frees the slot but does not lock it again. The
    // button goes from page 1 (leave) to page 0 (join).
    EXPECT_EQ(pageOf(com(s, "batHeroItem3"), "c1"), 1);
    EXPECT_EQ(pageOf(com(s, "btnBat"), "c1"), 0);
}

// The arrows stop at both ends instead of wrapping round. The screen starts on the first of three
// heroes, so one step back is refused, two steps forward reach 90000003 and the third is refused.
TEST_F(HeroScreen, HeroListOrderAndItsEnds) {
    EXPECT_EQ(heroScreen::orderedHeroes(), (std::vector<int64_t>{90000001, 90000002, 90000003}));
    auto s = openHero();
    ASSERT_TRUE(tap(s->rootLayout, "btnPro"));
    EXPECT_TRUE(hasTip("无法后退"));
    ASSERT_TRUE(tap(s->rootLayout, "btnNext"));
    ASSERT_TRUE(tap(s->rootLayout, "btnNext"));
    EXPECT_EQ(s->heroID, 90000003);
    ASSERT_TRUE(tap(s->rootLayout, "btnNext"));
    EXPECT_TRUE(hasTip("无法前进"));
    // The list panel: one row per hero in that order, the overlay page while it shows.
    ASSERT_TRUE(tap(s->rootLayout, "btnHeroList"));
    ASSERT_TRUE(s->heroListPanle && s->heroListPanle->visible());
    EXPECT_EQ(pageOf(s->rootLayout, "c3"), 1);
    auto list = s->heroListPanle->getChild("heroList")->asList();
    ASSERT_EQ(list->numChildren(), 3);
    // The sum works because the sample ids are consecutive and already in the expected order;
    // children are counted from 0.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->getChildAt(i)->data(), Value(90000001 + i));
    EXPECT_EQ(pageOf(list->getChildAt(0)->asCom(), "c1"), 2);  // in the line-up: leave
    EXPECT_EQ(text(list->getChildAt(0)->asCom(), "textZZ"), "狂|圣");
    // The current hero is 90000003 at this point, so picking the second row is a visible change.
    // The pick also closes the panel and leaves the overlay page.
    ASSERT_TRUE(tap(list->getChildAt(1)->asCom(), "iconPanle"));
    EXPECT_EQ(s->heroID, 90000002);
    EXPECT_FALSE(s->heroListPanle->visible());
    EXPECT_EQ(pageOf(s->rootLayout, "c3"), 0);
}

// Follows one exchange of equipment from the tap to the redraw: the candidate is chosen, the
// request goes out, the answer updates the stores, and the attributes, the worn slot and the
// candidate list are all read again.
TEST_F(HeroScreen, AttributesShownAreThePipelinesAndWearingChangesThem) {
    auto s = openHero();
    ASSERT_EQ(s->heroID, 90000001);
    for (int64_t att : {4, 5, 6, 8})
        EXPECT_EQ(attText(s, att), getCfgMsg(Value("att_D"), Value(att)).get("name").asString() + ":" +
                                       Value(g_heroMsg->getAttValue(90000001, att)).toString());
    EXPECT_FALSE(s->child("textAtt21")->visible());  // a field without an id
    const std::string before = attText(s, 4);
    // Slot 1 holds set piece 101; the bag's slot-1 pieces are 207 and 201 (higher level first).
    ASSERT_TRUE(tap(s->rootLayout, "euqItem1"));
    ASSERT_TRUE(s->euqDecPanle && s->euqDecPanle->visible());
    EXPECT_EQ(s->euqIds, (std::vector<int64_t>{207, 201}));
    EXPECT_EQ(pageOf(s->euqDecPanle, "c3"), 1);
    EXPECT_EQ(text(s->euqDecPanle, "euqDecPanle2/btnCD"), "卸下");
    auto list = s->euqDecPanle->getChild("euqList")->asList();
    // Two pieces match, yet the list has as many cells as the bag's capacity; the number of cells
    // does not follow the number of candidates while these fit.
    EXPECT_EQ(list->numItems(), static_cast<int>(g_bagMsg->getBagMaxNum()));
    // The second candidate is chosen on purpose: 207 stands first in the list, so a request for
    // 201 shows that the touch decides what is worn.
    s->touchCandidate(201);
    EXPECT_EQ(pageOf(s->euqDecPanle, "c1"), 1);
    ASSERT_TRUE(tap(s->euqDecPanle, "euqDecPanle1/btnCD"));
    ASSERT_TRUE(pump([&] { return hasTip("穿戴装备"); }));
    const auto wear = sentCode("request_getEquMsg", 6);
    ASSERT_EQ(wear.size(), 1u);
    EXPECT_EQ(wear[0].get("id"), Value(201));
    EXPECT_EQ(wear[0].get("value"), Value(90000001));
    // The worn list is indexed by equipment slot from 1, and holds the piece's own id rather than
    // its configuration id.
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(Value(90000001)).get("tbEquInfo").get(1), Value(201));
    EXPECT_NE(attText(s, 4), before);
    EXPECT_EQ(attText(s, 4), "攻击:" + Value(g_heroMsg->getAttValue(90000001, 4)).toString());
    // The piece that came off is back in the list and shown as the candidate.
    EXPECT_EQ(s->euqIds, (std::vector<int64_t>{207, 101}));
    EXPECT_EQ(pageOf(s->euqDecPanle, "c1"), 1);
    EXPECT_TRUE(s->euqDecPanle->visible());
}

// New pieces come before old ones, then level, quality and id decide, each from high to low. So
// 5002 (quality 5) precedes 5001 (quality 3), and both stand before 5005, although its level 60 is
// far above their 9. The old 5004 and 5003 tie at level 4 and fall back to the id.
TEST_F(HeroScreen, CandidatesOrderAndCellsUpToTheCapacity) {
    // Slot 2 pieces: two new ones of equal level (the higher quality first), two old ones
    // equal in all but the id (the higher id first).
    storeEquipment(Value::array({
        Value::object({{"id", 5001}, {"cfgID", 61000002}, {"zbLev", 9}, {"yanse", 3}, {"pinjie", 1}, {"isNew", 1}}),
        Value::object({{"id", 5002}, {"cfgID", 61000002}, {"zbLev", 9}, {"yanse", 5}, {"pinjie", 1}, {"isNew", 1}}),
        Value::object({{"id", 5003}, {"cfgID", 61000002}, {"zbLev", 4}, {"yanse", 2}, {"pinjie", 1}}),
        Value::object({{"id", 5004}, {"cfgID", 61000002}, {"zbLev", 4}, {"yanse", 2}, {"pinjie", 1}}),
        Value::object({{"id", 5005}, {"cfgID", 61000002}, {"zbLev", 60}, {"yanse", 2}, {"pinjie", 1}}),
    }));
    // Storing the record and listing its id in the bag are separate steps; the candidates are
    // drawn from the bag, so the pieces need both.
    for (int64_t id : {5001, 5002, 5003, 5004, 5005}) g_bagMsg->setBagEuqTbMsg(Value(id));
    auto s = openHero();
    // The sample's own slot-2 pieces 202 and 210 take their places among them.
    EXPECT_EQ(s->candidates(2), (std::vector<int64_t>{202, 5002, 5001, 5005, 210, 5004, 5003}));
    ASSERT_TRUE(tap(s->rootLayout, "euqItem2"));
    auto list = s->euqDecPanle->getChild("euqList")->asList();
    EXPECT_EQ(list->numItems(), std::max<int>(static_cast<int>(g_bagMsg->getBagMaxNum()), 6));
    // A piece above the role level: the cannot-wear mark, and the tip in place of a request.
    setRoleLevel(5);
    // The panel was drawn at level 30, so the list is set again after the level drops to 5. Piece
    // 5005 is then out of reach.
    s->setEuqList();
    s->touchCandidate(5005);
    ASSERT_TRUE(tap(s->euqDecPanle, "euqDecPanle1/btnCD"));
    EXPECT_TRUE(hasTip("该装备需要玩家等级达到" + Value(g_mathConTrol->mathEquCdlev(Value(5005))).toString()));
    // An absence can be asserted only after the marker has arrived; without it a request still on
    // its way would go unnoticed.
    flush();
    EXPECT_TRUE(sentCode("request_getEquMsg", 6).empty());
    // More matching pieces than the capacity (with the sample's slot-6 piece 208): every
    // piece gets a cell.
    const double cap = g_bagMsg->getBagMaxNum();
    Value many = Value::table();
    // Makes cap + 3 pieces, with ids from 6000 and table keys from 1. With a capacity of 20 these
    // are 6000 to 6022, and the sample's own piece brings the total to 24, which is the cap + 4
    // expected below.
    for (int i = 0; i < cap + 3; ++i)
        many.set(i + 1, Value::object({{"id", 6000 + i}, {"cfgID", 61000006}, {"zbLev", 1}, {"yanse", 1}}));
    storeEquipment(many);
    for (int i = 0; i < cap + 3; ++i) g_bagMsg->setBagEuqTbMsg(Value(6000 + i));
    // Moves the open panel to slot 6 without a tap. The list fetched earlier is the same widget,
    // so its cell count can be read again.
    s->setEquSlot(6);
    EXPECT_EQ(s->euqIds.size(), static_cast<size_t>(cap) + 4);
    EXPECT_EQ(list->numItems(), static_cast<int>(cap) + 4);
}

// The refusal is delivered by hand and carries piece 101 in its data, so it shows that a negative
// status keeps that data out of the hero's worn list. The real take-off then runs against the
// unchanged state.
TEST_F(HeroScreen, RemoveThroughTheSenderAndARefusedRemoveChangesNothing) {
    auto s = openHero();
    ASSERT_TRUE(tap(s->rootLayout, "euqItem1"));
    // A refused take-off: the text shown, the piece stays worn.
    deliver("response_getEquMsg",
            wire("response_getEquMsg", Value::object({{"status", -1}, {"nType", 7}, {"szerror", "背包已满"},
                                                      {"tbEquInfo", Value::array({Value::object({{"id", 101}, {"cfgID", 63000101}}), })}})));
    EXPECT_TRUE(hasTip("背包已满"));
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(Value(90000001)).get("tbEquInfo").get(1), Value(101));
    ASSERT_TRUE(tap(s->euqDecPanle, "euqDecPanle2/btnCD"));
    ASSERT_TRUE(pump([&] { return hasTip("卸下装备"); }));
    const auto off = sentCode("request_getEquMsg", 7);
    // The refused answer was delivered without a request, so the tap accounts for the single one
    // here.
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].get("id"), Value(101));
    // An empty equipment slot holds 0; the entry is not removed from the list.
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(Value(90000001)).get("tbEquInfo").get(1), Value(0));
    // The bag entry may be a number or a table, and either form means that the piece is back in
    // the bag.
    EXPECT_TRUE(g_bagMsg->getBagEuqTbMsg().get(Value(101)).isNumber() ||
                g_bagMsg->getBagEuqTbMsg().get(Value(101)).isTable());
    EXPECT_EQ(pageOf(s->euqDecPanle, "c3"), 0);  // nothing worn in slot 1 now
    EXPECT_EQ(pageOf(com(s, "euqItem1"), "c1"), 0);
}

TEST_F(HeroScreen, PresetsShowTheListsAndSendTheirCodes) {
    auto s = openHero();
    ASSERT_TRUE(tap(s->rootLayout, "btnChaneg"));
    ASSERT_TRUE(s->equChangePanle && s->equChangePanle->visible());
    // Widget names join the preset number and the equipment slot: euqItem23 is slot 3 of preset 2.
    // Both presets start empty, so the filled look at the end must come from the answer.
    for (int t = 1; t <= 2; ++t)
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(pageOf(s->equChangePanle->getChild("euqItem" + std::to_string(t) + std::to_string(i))->asCom(), "c1"), 0);
    // The order of these two taps fixes the order of the requests read below: the clearing of
    // preset 2 first, then the storing into preset 1.
    ASSERT_TRUE(tap(s->equChangePanle, "btnClean2"));
    ASSERT_TRUE(tap(s->equChangePanle, "touch1"));
    ASSERT_TRUE(pump([&] { return sentCode("request_getHeroMsg", 6).size() == 2; }));
    const auto sentPresets = sentCode("request_getHeroMsg", 6);
    // Both actions share code 6 and carry the preset number as value. The id tells them apart: no
    // id or 0 clears the preset, a hero id stores that hero's equipment.
    EXPECT_TRUE(sentPresets[0].get("id").isNil() || sentPresets[0].get("id") == Value(0));
    EXPECT_EQ(sentPresets[0].get("value"), Value(2));
    EXPECT_EQ(sentPresets[1].get("id"), Value(90000001));
    EXPECT_EQ(sentPresets[1].get("value"), Value(1));
    // The answer: the list change, then the hero answer shows preset 1 filled.
    ASSERT_TRUE(pump([&] {
        auto p = s->equChangePanle->getChild("euqItem11")->asCom();
        return pageOf(p, "c1") == 1;
    }));
    EXPECT_TRUE(s->equChangePanle->visible());
}

// An equipment answer must redraw the worn slots on the main screen without building the equipment
// panel as a side effect. The panel is created when a slot is first tapped, so the handler has to
// cope with its being null.
TEST_F(HeroScreen, AnEquipmentAnswerBeforeThePanleWasOpenedLeavesItUnbuilt) {
    auto s = openHero();
    deliver("response_getEquMsg",
            wire("response_getEquMsg",
                 Value::object({{"status", 1}, {"nType", 4},
                                {"tbEquInfo", Value::array({Value::object({{"id", 101}, {"cfgID", 63000101}, {"zbLev", 11},
                                                                           {"yanse", 7}, {"inRole", 90000001}})})}})));
    EXPECT_TRUE(hasTip("装备等级+1"));
    EXPECT_FALSE(s->euqDecPanle);
    // The layout is searched as well as the member, in case a panel was added without being kept.
    EXPECT_EQ(s->child("EquDecPanle"), nullptr);
    EXPECT_EQ(pageOf(com(s, "euqItem1"), "c1"), 1);
    // The new level 11 comes from the delivered record, which shows that the main slot was
    // redrawn.
    EXPECT_EQ(text(com(s, "euqItem1"), "equItem/title"), "11级");
}

// A skill may not pass the role's level. From skill level 3 the next step needs role level 4, so
// role level 3 gives the tip and 4 sends the request.
TEST_F(HeroScreen, SkillTrainingStopsAtTheRoleLevel) {
    auto s = openHero();
    // Skill 1 of the sample hero is trained to 3.
    struct Case {
        double roleLev;
        bool sent;
    };
    // The refused case has to run first: sent requests add up over the test, so the check for none
    // would fail after the accepted one.
    for (const Case c : {Case{3, false}, Case{4, true}}) {
        setRoleLevel(c.roleLev);
        // Earlier tips would otherwise satisfy the search below.
        tips.clear();
        ASSERT_TRUE(tap(s->rootLayout, "skillIcon1"));
        ASSERT_TRUE(s->skillPanle && s->skillPanle->visible());
        EXPECT_EQ(pageOf(s->rootLayout, "c1"), 1);
        ASSERT_TRUE(tap(s->skillPanle, "btnLevUp"));
        flush();
        if (!c.sent) {
            EXPECT_TRUE(hasTip("需要玩家等级：4"));
            EXPECT_TRUE(sentCode("request_getHeroMsg", 5).empty());
        } else {
            ASSERT_EQ(sentCode("request_getHeroMsg", 5).size(), 1u);
            // The request carries the skill's number, not the level aimed at; the new level comes
            // back with the answer.
            EXPECT_EQ(sentCode("request_getHeroMsg", 5)[0].get("value"), Value(1));
        }
        ASSERT_TRUE(tap(s->skillPanle, "closeBtn"));
        EXPECT_EQ(pageOf(s->rootLayout, "c1"), 0);
    }
    // The answer stores the new level and drops that hero's attributes.
    ASSERT_TRUE(pump([&] { return hasTip("技能升级"); }));
    EXPECT_EQ(g_heroMsg->getHeroSkilllev(90000001, 1).second, 4);
}

// The panel is opened twice because the offset must be taken from the layout's own place each
// time. Added to the current position instead, it would put the figure at (12, -8) on the second
// open.
TEST_F(HeroScreen, TheSkillPanelPlacesTheFigureAtItsOffset) {
    auto s = openHero();
    // The sample hero's portrait row: scale 0.9, offset (6, -4) from the layout's place (0, 0).
    for (int open = 0; open < 2; ++open) {
        ASSERT_TRUE(tap(s->rootLayout, "skillIcon1"));
        ASSERT_TRUE(s->skillPanle && s->skillPanle->visible());
        auto icon = s->skillPanle->getChildByPath("figure/icon");
        ASSERT_TRUE(icon);
        EXPECT_DOUBLE_EQ(icon->x(), 6) << open;
        EXPECT_DOUBLE_EQ(icon->y(), -4) << open;
        EXPECT_DOUBLE_EQ(icon->scaleX(), 0.9);
        ASSERT_TRUE(tap(s->skillPanle, "closeBtn"));
    }
}

// The limit is role level times 100, so the fixture's level 30 allows 3000. The first count is set
// exactly at that limit, where one more is already refused.
TEST_F(HeroScreen, PillsStopAtTheRoleLevelTimesAHundred) {
    g_heroMsg->reloadHeroInfoTy(Value::object({{"id", 90000001}, {"goodsAttNums", Value::array({3000, 3, 10})}}));
    // The pill counts were written straight to the store, so the cached attributes are dropped to
    // make the attack shown at the open include the 3000 pills.
    g_heroMsg->reloadRoleByNil(90000001);
    auto s = openHero();
    EXPECT_EQ(text(s->rootLayout, "textAddAtt1"), "(+3000)");
    ASSERT_TRUE(tap(s->rootLayout, "btnGoods1"));
    EXPECT_TRUE(hasTip("已达上限3000，人物每升1级可使用100颗属性丹"));
    const std::string before = attText(s, 4);
    ASSERT_TRUE(tap(s->rootLayout, "btnGoods3"));
    ASSERT_TRUE(waitSent("request_getBagMsg", 1));
    flush();
    const auto used = sentCode("request_getBagMsg", 10);
    // One request after both taps: the refused first button sent nothing.
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].get("id"), Value(12000209));
    EXPECT_EQ(used[0].get("value"), Value(90000001));
    // The answer (hero code 7) drops the hero's cached attributes: the attack shown follows
    // the 6 pills of kind 1 now held.
    ASSERT_TRUE(pump([&] { return text(s->rootLayout, "textAddAtt1") == "(+6)"; }));

    // The earlier text was worked out with 3000 pills of kind 1, so the 6 in the server's answer
    // must give a different attack. The same text would mean that old cached attributes were still
    // in use.
    EXPECT_NE(attText(s, 4), before);
    // Dropping the cache again forces the expected number to be worked out afresh, while the text
    // on the screen was drawn before this. The two agree only if the screen did not use a stale
    // value.
    g_heroMsg->reloadRoleByNil(90000001);
    EXPECT_EQ(attText(s, 4), "攻击:" + Value(g_heroMsg->getAttValue(90000001, 4)).toString());
}

// While the layout is hidden an answer still updates the stores, but the widgets keep their old
// text: 5 stays on show although 9 is stored. The next open draws the new count.
TEST_F(HeroScreen, AHiddenScreenIsRedrawnOnItsNextOpenOnly) {
    auto s = openHero();
    s->rootLayout->setVisible(false);  // replaced by another main window
    deliver("response_getHeroMsg",
            wire("response_getHeroMsg",
                 Value::object({{"status", 1}, {"nType", 7},
                                {"heroInfo", Value::array({Value::object({{"id", 90000001}, {"goodsAttNums", Value::array({9, 3, 10})}})})}})));
    EXPECT_EQ(text(s->rootLayout, "textAddAtt1"), "(+5)");
    // Opening again returns the same screen object, so the redraw has to happen on reuse and not
    // just on creation.
    EXPECT_EQ(openHero(), s);
    EXPECT_EQ(text(s->rootLayout, "textAddAtt1"), "(+9)");
}

// The two limits differ by one level: the tile opens from 20 on, while its mark is still shown at
// 20 and goes at 21. The three cases sit on either side of both limits.
TEST_F(HeroScreen, ArtifactTileOpensFromLevelTwenty) {
    struct Case {
        double lev;
        bool opens, mark;
    };
    for (const Case c : {Case{19, false, true}, Case{20, true, true}, Case{21, true, false}}) {
        setRoleLevel(c.lev);
        // The level is set before the open, since the mark's visibility is read right after it.
        auto s = openHero();
        EXPECT_EQ(s->child("openSq")->visible(), c.mark) << c.lev;
        EXPECT_EQ(text(com(s, "sqItem"), "title"), "赤霄剑");
        EXPECT_EQ(text(com(s, "sqItem"), "textLev"), "12");
        tips.clear();
        ASSERT_TRUE(tap(s->rootLayout, "sqItem"));
        // The tip and the artifact window exclude each other: a case that opens the window must
        // not show the tip, and the reverse.
        EXPECT_EQ(hasTip("英雄专属仙器20级后开放"), !c.opens);
        EXPECT_EQ(g_WndMgr->getWnd("b_shenqi") != nullptr, c.opens);
        g_WndMgr->closeWnd("b_shenqi");
        g_WndMgr->closeWnd("B_playerSence");
    }
}

#ifdef GAME_HAVE_DESKTOP
// The hero screen of the sample account as the bottom bar's first tab opens it, drawn
// offscreen (HERO_PNG names the file).
TEST_F(HeroScreen, OpensFromTheBottomBarAndCapturesOffscreen) {
    // The bar is built and added to the root by hand, so that the tap goes through the real tab
    // button and the bar is part of the scene that is captured.
    g_WndMgr->initBomBtn2();
    ASSERT_TRUE(g_WndMgr->mainBtn);
    g_GameDataMgr.rootObj->addChild(g_WndMgr->mainBtn);
    ASSERT_TRUE(tap(g_WndMgr->mainBtn, "btn1"));
    auto s = std::dynamic_pointer_cast<B_playerSence>(g_WndMgr->getWnd("B_playerSence"));
    ASSERT_TRUE(s);
    EXPECT_EQ(g_WndMgr->getTopWndID(), std::optional<std::string>("B_playerSence"));
    EXPECT_EQ(text(s->rootLayout, "heroNaleText"), "剑士");
    const char* env = std::getenv("HERO_PNG");
    // Without HERO_PNG the picture goes to captures/hero.png under the build directory.
    const std::string path = env ? env : std::string(GAME_BINARY_DIR) + "/captures/hero.png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Captured last, once the checks above have shown that the hero screen is on top and filled.
    ASSERT_TRUE(pf::desktop::capturePng(path));
}
#endif

}  // namespace
