// Hero, line-up, player and pet tiles filled from the sample account.
#include "TilesEnv.h"

namespace {

// TilesEnv logs the sample account in and opens the d_node package; this class adds the store
// answers that change from case to case within a test.
class HeroTiles : public TilesEnv {
  protected:
    // The dungeon-run store's answers for the heroes, as that store offers them.
    void runOffers(Value heroRecord, Value jobs) {
        // Both lambdas ignore the hero id, so any hero gets the same answer. The connections are
        // kept in recorded, and a test that changes the answers clears it before it calls
        // runOffers again.
        recorded.add(ports::g_fubenMsg.getfubenTbMsgHero.connect(
            [heroRecord](int64_t) { return heroRecord; }));
        recorded.add(ports::g_fubenMsg.getfubenTbMsgHeroZZ.connect([jobs](int64_t) { return jobs; }));
    }
};

TEST_F(HeroTiles, HeadTileShowsNameJobChangesStarsAndWornQualities) {
    auto tile = make("HeroHeadItem");
    runOffers(Value::table(), Value::table());  // no class change in force
    g_gNodeConTrol->setHeroHeadItem(tile, kHero1);
    EXPECT_EQ(tile->text(), "剑士");
    // Without a class change the name stands alone in colour index 2; the captioned titles further
    // down take index 6.
    EXPECT_EQ(tile->getChild("title")->color(), colourOf(2));
    EXPECT_EQ(tile->icon(), "ui://y_role/head_jianshi");
    // Items 101 to 106 are worn in slots 1 to 6.
    const char* qualities[6] = {"7", "7", "6", "4", "6", "7"};
    // Slots count from 1 and the array from 0, so slot 4 is compared with qualities[3].
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(text(tile, "textEqu" + std::to_string(s)), qualities[s - 1]) << s;
    // The star level comes from the sample data, so both outcomes are covered: above 0 the picture
    // named after the level shows, at 0 it is hidden.
    const double star = g_heroMsg->getAttValue(kHero1, G_heroAttMsg.starLev);
    EXPECT_EQ(shown(tile, "iconStar"), star > 0);
    if (star > 0)
        EXPECT_EQ(tile->getChild("iconStar")->icon(),
                  "ui://p_plist/Icon_StarLevel" + Value(star).toString());
    // The job-change captions of the hero's two job types, with the material line on page 1.
    EXPECT_EQ(pageOf(tile, "c2"), 0);
    g_gNodeConTrol->setHeroHeadItem(tile, kHero1, true);
    EXPECT_EQ(pageOf(tile, "c2"), 1);
    EXPECT_NE(text(tile, "textZZ").find('|'), std::string::npos);

    struct Case {
        Value jobs;
        const char* title;
        int colour;
    };
    // With {1, 0} one job name stands before the dot and the hero's name, as a 0 adds no caption.
    // With {1, 2} both job names stand there with no separator.
    const Case cases[] = {{Value::array({1, 0}), "狂战士·剑士", 6},
                          {Value::array({1, 2}), "狂战士圣骑士·剑士", 6}};
    for (const auto& c : cases) {
        // The previous answers go first, so that this case's jobs are the ones offered. The tile
        // is reused, so each fill also has to overwrite the last title and colour.
        recorded.clear();
        runOffers(Value::table(), c.jobs);
        g_gNodeConTrol->setHeroHeadItem(tile, kHero1);
        EXPECT_EQ(tile->text(), c.title);
        EXPECT_EQ(tile->getChild("title")->color(), colourOf(c.colour)) << c.title;
    }
}

TEST_F(HeroTiles, ASlotNamingAMissingItemShowsEmptyAndIsWrittenBackAsZero) {
    Value hero = g_heroMsg->getheroInfoTbMsg(Value(kHero2));
    Value slots = hero.get("tbEquInfo");
    ASSERT_TRUE(slots.isTable());
    std::vector<double> held;
    // Read before slot 2 is changed, as the reference for the other slots. An entry that is no
    // number counts as 0 here and in the final comparison.
    for (int s = 1; s <= 6; ++s) held.push_back(slots.get(s).asNumber(0));
    slots.set(2, Value(999));  // an id the equipment store does not hold
    // The changed record must be in the store before the tile is filled, because setHeroHeadItem
    // is given just the hero's id.
    g_heroMsg->setheroInfoTbMsgOne(hero);
    auto tile = make("HeroHeadItem");
    g_gNodeConTrol->setHeroHeadItem(tile, kHero2);
    EXPECT_EQ(text(tile, "textEqu2"), "9");
    EXPECT_EQ(text(tile, "textEqu3"), "9");  // empty
    // Filled once, the record holds 0 in that slot; the slots that name held items stay.
    const Value after = g_heroMsg->getheroInfoTbMsg(Value(kHero2)).get("tbEquInfo");
    EXPECT_EQ(after.get(2), Value(0));
    // Slot 2 is left out because the fill turned its 999 into 0.
    for (int s = 1; s <= 6; ++s)
        if (s != 2) EXPECT_EQ(after.get(s).asNumber(0), held[static_cast<size_t>(s - 1)]) << s;
}

TEST_F(HeroTiles, LineUpSlotsByTheirEntry) {
    // No line-up stored: slot 1 open, 2 and 3 locked, no health bars.
    g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero), Value());
    // Expected page of c1 in the slot's headItem: 3 for open and empty, 0 for locked. A filled
    // slot shows page 1, as the cases below check.
    const int pages[3] = {3, 0, 0};
    for (int slot = 1; slot <= 3; ++slot) {
        auto t = make("BatHeroItem");
        g_gNodeConTrol->setBatHeroItem(slot, t);
        EXPECT_EQ(pageOf(t->getChild("headItem")->asCom(), "c1"), pages[slot - 1]) << slot;
        EXPECT_FALSE(shown(t, "hpBar"));
    }

    g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero),
                                Value::object({{"value", Value::array({kHero1, 0, -1})}}));
    const double fullHp = g_heroMsg->getAttValue(kHero1, G_heroAttMsg.hp);
    // run is the record offered for the hero and hp the value expected on the bar; down is the
    // page of the head's c2, done the page of the tile's own c1.
    struct Case {
        Value run;
        double hp;
        int down, done;
    };
    // Absent and zero health differ: without heroHp the bar is full, with heroHp 0 it is empty and
    // c2 turns to page 1. Status 3 turns the tile's c1 and leaves the bar at 40.
    const Case cases[] = {
        {Value::table(), fullHp, 0, 0},  // no carried health: full
        {Value::object({{"heroHp", 0}}), 0, 1, 0},
        {Value::object({{"heroHp", 40}, {"status", 3}}), 40, 0, 1},
    };
    for (const auto& c : cases) {
        recorded.clear();
        runOffers(c.run, Value());
        // A new tile for each case, so no page or bar value is left over from the one before.
        auto t = make("BatHeroItem");
        g_gNodeConTrol->setBatHeroItem(1, t);
        auto head = t->getChild("headItem")->asCom();
        EXPECT_EQ(pageOf(head, "c1"), 1);
        EXPECT_EQ(text(head, "heroItem/title"), "剑士");
        auto bar = t->getChild("hpBar")->asProgress();
        // Ends the test when there is no bar, before the lines below dereference it.
        ASSERT_TRUE(bar && bar->visible());
        // A hero whose full health reads 0 gets a bar with maximum 100.
        EXPECT_EQ(bar->max(), fullHp > 0 ? fullHp : 100);
        EXPECT_EQ(bar->value(), c.hp);
        EXPECT_EQ(pageOf(head, "c2"), c.down);
        EXPECT_EQ(pageOf(t, "c1"), c.done);
    }
}

TEST_F(HeroTiles, NameTagPageOfTheJobChanges) {
    // The run offers 4 and 0, so a call without jobs gives 4. Passed jobs take precedence over the
    // offer: 2 and 0 give 2, although the run says 4.
    runOffers(Value::object({{"zzID", 4}, {"zzID2", 0}}), Value());
    EXPECT_EQ(g_gNodeConTrol->setHeroNameIndex(kHero1), 4);                   // from the run
    EXPECT_EQ(g_gNodeConTrol->setHeroNameIndex(kHero1, 3, 5), 7);             // both: 7
    EXPECT_EQ(g_gNodeConTrol->setHeroNameIndex(kHero1, 0), 0);                // 0 is used as given
    EXPECT_EQ(g_gNodeConTrol->setHeroNameIndex(kHero1, 2, 0), 2);
}

TEST_F(HeroTiles, PlayerHeadsAndOtherPlayersHeroes) {
    auto head = make("PlayerHeadItem");
    // With three nil arguments spIcon is hidden, and frame and avatar fall back to rows 2004 and
    // 1001 of headKuang_D.
    g_gNodeConTrol->setPlayerHeadItem(head, Value(), Value(), Value(), Value(33), Value("阿青"));
    EXPECT_EQ(text(head, "textLev"), "33");
    EXPECT_EQ(text(head, "textName"), "阿青");
    EXPECT_FALSE(shown(head, "spIcon"));
    const Value frame = getCfgMsg(Value("headKuang_D"), Value(2004));
    const Value avatar = getCfgMsg(Value("headKuang_D"), Value(1001));
    EXPECT_EQ(head->getChild("btnHeadKuang")->icon(), "ui://y_headKuang/" + frame.get("icon").toString());
    EXPECT_EQ(head->getChild("icon")->icon(), "ui://y_headKuang/" + avatar.get("icon").toString());

    auto tile = make("HeroHeadItem");
    // The record passed in carries the slot qualities itself: 5 shows as 5, and 0 shows as 9, the
    // text of an empty slot.
    g_gNodeConTrol->setPlayerHeroHeadItem(
        tile, Value::object({{"id", kHero2}, {"starLev", 0}, {"equYanse", Value::array({5, 0, 3, 0, 0, 0})}}));
    EXPECT_FALSE(shown(tile, "iconStar"));
    EXPECT_EQ(text(tile, "textEqu1"), "5");
    EXPECT_EQ(text(tile, "textEqu2"), "9");
    EXPECT_FALSE(shown(tile, "textZZ"));
    EXPECT_FALSE(shown(tile, "n142"));
}

TEST_F(HeroTiles, PetTileFromThePetRecordAndRow) {
    const Value pets = g_petMsg->getPetTbMsg();
    ASSERT_TRUE(pets.isTable());
    const auto entries = pets.tablePtr()->entries();
    ASSERT_FALSE(entries.empty());
    // Taking the first stored pet saves the test from naming an id; front() needs the check above
    // that the list is not empty.
    const Value id = entries.front().first;
    Value pet = g_petMsg->getPetTbMsg(id);
    // The tile is given just the id and pet is not stored back, so these writes reach it only if
    // getPetTbMsg(id) hands out the stored record itself.
    pet.set("starLev", Value(0));
    pet.set("isClock", Value(1));
    auto tile = make("PetItem");
    g_gNodeConTrol->setPetItem(tile, id);
    const Value row = getCfgMsg(Value("pet_D"), pet.get("cfgID"));
    EXPECT_EQ(text(tile, "textName"), row.get("name").toString());
    EXPECT_TRUE(shown(tile, "iconStar"));  // star level 0 shows the level-0 picture
    EXPECT_EQ(tile->getChild("iconStar")->icon(), "ui://p_plist/Icon_StarLevel0");
    EXPECT_TRUE(shown(tile, "textClock"));
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the value after it open.
    EXPECT_EQ(text(tile, "textZz").rfind("资质:", 0), 0u);
    EXPECT_EQ(tile->getChild("icon")->icon(), "ui://p_plist/Dkuang" + row.get("yanse").toString());
    auto picture = tile->getChildByPath("petIcon/icon");
    EXPECT_EQ(picture->icon(), "ui://z_pet/" + row.get("icon").toString());
    EXPECT_DOUBLE_EQ(picture->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(picture->x(), 12);
}

}  // namespace
