// The pet answer: the stores it writes and what it asks of the pet screen, the hero screen,
// the bag and the battle screen, by operation.
#include "PetEnv.h"
#include "app/views/B_petSence.h"

namespace {

// Answers reach the handler in two ways: answerOf lets the sample server write them, give takes a
// record built by hand for shapes such as a missing field. Either way the handler has run by the
// next line, so the checks need no pump.
class PetAnswer : public PetEnv {
  protected:
    // Every call the answer makes into the pet screen and the bag, in order.
    void record() {
        // Before :: the compiler looks up only namespaces and types, so ports:: is the namespace
        // although the fixture has a member called ports, which holds the connections added below.
        auto& p = ports::B_petSence;
        auto& b = ports::b_bagSence;
        ports.add(p.initPetSkillList.connect([this] { calls.push_back("initPetSkillList"); }));
        ports.add(p.hideSkillBookDec.connect([this] { calls.push_back("hideSkillBookDec"); }));
        ports.add(p.showSkillBookDec.connect(
            [this](const Value& id) { calls.push_back("showSkillBookDec " + id.toString()); }));
        ports.add(p.setPetSkillItemOne.connect(
            [this](const Value& id) { calls.push_back("setPetSkillItemOne " + id.toString()); }));
        ports.add(b.setGoodsList.connect([this](int k) { calls.push_back("bag setGoodsList " + std::to_string(k)); }));
        ports.add(b.setPetSkillListItemOne.connect(
            [this](const Value& id) { calls.push_back("bag setPetSkillListItemOne " + id.toString()); }));
        ports.add(b.showSkillDecPanle.connect(
            [this](bool show) { calls.push_back(std::string("bag showSkillDecPanle ") + (show ? "1" : "0")); }));
    }
    // The bag as it stands after a trade: what is left of book 87000001 and how many of 87000005
    // are held. With nothing left the entry is absent, not kept with number 0.
    void books(double spent, double gained) {
        Value t = Value::table();
        if (spent > 0) t.set(87000001, Value::object({{"id", 87000001}, {"number", spent}}));
        t.set(87000005, Value::object({{"id", 87000005}, {"number", gained}}));
        g_bagMsg->setPetSkillTbMsg(t);
    }
    // One list for both screens, so the order between pet screen and bag calls is compared too.
    std::vector<std::string> calls;
};

TEST_F(PetAnswer, BookTradeRebuildsOrRedrawsByWhatIsLeft) {
    struct Case {
        double spent, gained;
        std::vector<std::string> want;
    };
    // None left, or a gained count of 1 (a book not held before), changes the rows, so both lists
    // are rebuilt. With 2 left and 3 gained both rows already exist and are redrawn singly. The
    // detail comes back only while a copy is left.
    const Case cases[] = {
        {0, 1, {"initPetSkillList", "hideSkillBookDec", "bag setGoodsList 4", "bag showSkillDecPanle 0"}},
        {2, 1,
         {"initPetSkillList", "hideSkillBookDec", "showSkillBookDec 87000001", "bag setGoodsList 4",
          "bag showSkillDecPanle 0", "bag showSkillDecPanle 1"}},
        {2, 3,
         {"setPetSkillItemOne 87000001", "setPetSkillItemOne 87000005", "showSkillBookDec 87000001",
          "bag setPetSkillListItemOne 87000001", "bag setPetSkillListItemOne 87000005",
          "bag showSkillDecPanle 1"}},
    };
    auto s = show<B_petSence>("B_petSence");
    ASSERT_TRUE(s);
    // Set by hand in place of a tap on the book's row.
    s->showSkillID = Value(87000001);
    record();
    for (const Case& c : cases) {
        books(c.spent, c.gained);
        // Cleared after the bag is filled, so that only calls made by the answer count.
        calls.clear();
        answerOf(Value::object({{"nType", 11}, {"id", 87000001}}));
        EXPECT_EQ(calls, c.want) << c.spent << " spent, " << c.gained << " gained";
        EXPECT_TRUE(tips.empty());
    }
    // The pet screen hidden: only the bag is asked.
    view("B_petSence")->setVisible(false);
    books(0, 1);
    calls.clear();
    answerOf(Value::object({{"nType", 11}, {"id", 87000001}}));
    EXPECT_EQ(calls, std::vector<std::string>({"bag setGoodsList 4", "bag showSkillDecPanle 0"}));
}

TEST_F(PetAnswer, BindAndRecallRenewTheHeroAndItsBonds) {
    int petPanels = 0;
    // The lambda refers to a local counter; PetEnv::TearDown clears the connections before the
    // base fixture closes down.
    ports.add(ports::B_playerSence.setPetPanle.connect([&] { ++petPanels; }));
    // No hero record: the bind ends at the store.
    g_petMsg->mathPetAtt(Value(3));
    // Without a value there is no hero to bind. The cached att surviving and the missing tip show
    // that the handler stopped early.
    give(Value::object({{"nType", 1}, {"status", 3}}));
    EXPECT_TRUE(g_petMsg->getPetTbMsg(Value(3)).get("att").isTable());
    EXPECT_TRUE(tips.empty());
    answerOf(Value::object({{"nType", 1}, {"id", 3}, {"value", 90000003}}));
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(Value(90000003)).get("petID"), Value(3));
    EXPECT_EQ(g_petMsg->getPetTbMsg(Value(3)).get("inHero"), Value(90000003));
    EXPECT_TRUE(g_petMsg->getPetTbMsg(Value(3)).get("att").isNil());  // its cache dropped
    // Still 1 after two answers: the bind without a hero asked for no redraw.
    EXPECT_EQ(petPanels, 1);
    EXPECT_TRUE(tipped("宠物认主"));

    // Recalling pet 2 ends its all-hero bond (8 of attack, pet 1's 5 remains): every hero's
    // cached attributes go, the third hero's too, whose pet did not change.
    EXPECT_EQ(g_petMsg->getAddQbAllHeroAtt(Value(10004)), Value(8.0));
    for (int64_t hero : {kHero1, kHero2, kHero3}) g_heroMsg->getAttValue(hero, 4);
    // Otherwise the check after the recall would pass on a cache that was never filled.
    ASSERT_TRUE(g_heroMsg->isAttCached(kHero3));
    answerOf(Value::object({{"nType", 2}, {"id", 2}}));
    // The bonds do not add up: 8 with both pets bound, not 13, then 5.
    EXPECT_EQ(g_petMsg->getAddQbAllHeroAtt(Value(10004)), Value(5.0));
    EXPECT_FALSE(g_heroMsg->isAttCached(kHero3));
    EXPECT_EQ(g_petMsg->getPetTbMsg(Value(2)).get("inHero"), Value(0));
    EXPECT_EQ(petPanels, 2);
    EXPECT_TRUE(tipped("撤下宠物"));
}

TEST_F(PetAnswer, GainedDroppedAndFetchedPets) {
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(5));
    int lists = 0;
    std::vector<int64_t> dropped;
    ports.add(ports::B_petSence.setPetList.connect([&] { ++lists; }));
    ports.add(ports::B_batSence.setPetPanleDrop.connect([&](int64_t id) { dropped.push_back(id); }));
    const Value pet = Value::object({{"id", 20}, {"cfgID", 86000001}, {"lev", 1}, {"skillNum", 1}});
    Value list = Value::table();
    list.set(1, pet);
    // The aptitude in the tip comes from status, as the record itself carries none.
    give(Value::object({{"nType", 1000}, {"status", 88}, {"value", 86000001}, {"tbPetInfo", list}}));
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, "获得：火狐(资质88)");
    EXPECT_EQ(tips[0].colour, 8);  // quality 4
    Value mutant = pet;
    mutant.set("isBianyi", 1);
    // Same key and same pet id: the entry is replaced, and the drop below sends this mutant record
    // again.
    list.set(1, mutant);
    give(Value::object({{"nType", 1000}, {"status", 90}, {"value", 86000001}, {"tbPetInfo", list}}));
    EXPECT_EQ(tips.back().text, "获得：火狐(变异-资质90)");
    // An error text, a low role level or an unknown kind: no tip, the list still redrawn.
    give(Value::object({{"nType", 1000}, {"status", 90}, {"value", 86000001}, {"szerror", "x"}}));
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(2));
    give(Value::object({{"nType", 1000}, {"status", 90}, {"value", 86000001}}));
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(5));
    give(Value::object({{"nType", 1000}, {"status", 90}, {"value", 86009999}}));
    EXPECT_EQ(tips.size(), 2u);
    // One redraw for each of the five answers, including the two that bring no pet records.
    EXPECT_EQ(lists, 5);

    // A drop hands the battle screen the pet id from status, and its records are stored as well.
    give(Value::object({{"nType", 1001}, {"status", 20}, {"tbPetInfo", list}}));
    EXPECT_EQ(dropped, std::vector<int64_t>({20}));
    EXPECT_TRUE(g_petMsg->getPetTbMsg(Value(20)).isTable());

    // Fetched without records: the store is emptied.
    give(Value::object({{"nType", 0}}));
    // A missing tbPetInfo counts as no pets, not as no change: the sample pets go along with pet
    // 20, and the store remains a table.
    EXPECT_EQ(g_petMsg->getPetTbMsg().tbl()->size(), 0u);
}

}  // namespace
