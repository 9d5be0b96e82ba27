// The pet management screen over the sample pets: its lists, detail, skill removal, books,
// level-up, lock, recall, release and pet places, and what the pet answers redraw.
#include "PetEnv.h"
#include "app/views/B_petSence.h"
#include "platform/settings/Settings.h"

namespace {

class PetScreen : public PetEnv {
  protected:
    std::shared_ptr<B_petSence> open() { return show<B_petSence>("B_petSence"); }
    std::shared_ptr<pf::ui::Component> body() { return view("B_petSence")->getChildByPath("decPanle")->asCom(); }
    std::string shownText(const std::string& path) { return text(view("B_petSence"), path); }
};

TEST_F(PetScreen, FreeAndBoundListsInTheChosenOrderTouchTheFirstPet) {
    auto s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->listIds(), std::vector<int64_t>({3}));  // pets 1 and 2 have owners
    EXPECT_EQ(s->touchPetID, Value(3));
    EXPECT_EQ(pageOf(view("B_petSence"), "c7"), 0);
    EXPECT_FALSE(shown(view("B_petSence"), "btnDel"));  // no owner: no recall

    press(view("B_petSence"), "btnPetRz");
    EXPECT_EQ(s->listIds(), std::vector<int64_t>({1, 2}));  // overall aptitude first
    EXPECT_EQ(s->touchPetID, Value(1));
    EXPECT_EQ(pageOf(row(view("B_petSence"), "petList", 0), "c2"), 1);
    EXPECT_EQ(text(body(), "textName"), "火狐");
    EXPECT_EQ(text(body(), "textLev"), "等级：10级");
    EXPECT_EQ(text(body(), "textAttZZ0"), "总资质 102");  // 85 x (1 + 0.2 x 1 star)
    EXPECT_EQ(text(body(), "textOwner"), "认主:剑士");
    EXPECT_TRUE(shown(view("B_petSence"), "btnDel"));
    EXPECT_TRUE(shown(body(), "skillItem3"));
    EXPECT_FALSE(shown(body(), "skillItem4"));  // three open slots
    EXPECT_EQ(text(body(), "skillPanle2/title"), "主人生命+150");

    // Level first with the setting 1; the empty list shows its page and keeps the touch.
    pf::settings().setInt("petSaxuan", 1);
    addPet(7, 86000003, 200, Value::object({{"inHero", 90000003}, {"lev", 3}}));
    s->setPetList();
    EXPECT_EQ(s->listIds(), std::vector<int64_t>({1, 2, 7}));
    press(view("B_petSence"), "btnPetFree");
    g_petMsg->delPetTbMsg(Value(3));
    s->setPetList();
    EXPECT_TRUE(s->listIds().empty());
    EXPECT_EQ(pageOf(view("B_petSence"), "c7"), 1);
    EXPECT_EQ(s->touchPetID, Value(3));  // the touch of the rebuild before
}

TEST_F(PetScreen, SkillRemovalBySlotLevelAndHammers) {
    auto s = open();
    press(view("B_petSence"), "btnPetRz");
    ASSERT_EQ(s->touchPetID, Value(1));  // skills 87000001 (level 3), 87000002 (2), 87000003 (4)

    s->removeSkill(1);  // the first skill of a pet that is no mutant
    EXPECT_TRUE(tipped("第一个原生技能无法卸下"));
    EXPECT_TRUE(dialogs.empty());

    s->removeSkill(3);  // level 4: four hammers, asked first
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "卸下该技能需要消耗4个锤子");
    confirm();
    EXPECT_TRUE(tipped("锤子不足"));
    EXPECT_TRUE(nonePetSent(0));
    setGoods(12000011, 4);
    s->removeSkill(3);
    confirm();
    ASSERT_TRUE(waitPet(1));
    EXPECT_EQ(petRequests()[0].get("nType"), Value(9));
    EXPECT_EQ(petRequests()[0].get("id"), Value(1));
    EXPECT_EQ(petRequests()[0].get("value"), Value(3));

    const size_t asked = dialogs.size();
    s->removeSkill(2);  // level 2: free, at once
    ASSERT_TRUE(waitPet(2));
    EXPECT_EQ(dialogs.size(), asked);
    EXPECT_EQ(petRequests()[1].get("value"), Value(2));

    // A mutant may lose its first skill (level 3: asked for 3 hammers).
    Value pet = g_petMsg->getPetTbMsg(Value(1));
    pet.set("isBianyi", 1);
    g_petMsg->setPetTbMsg(pet);
    tips.clear();
    s->removeSkill(1);
    EXPECT_FALSE(tipped("第一个原生技能无法卸下"));
    EXPECT_EQ(dialogs.back(), "卸下该技能需要消耗3个锤子");
}

TEST_F(PetScreen, BookListDropsBadEntriesAndItsDetailSends) {
    // The bag keys its books by id, as the answers store them.
    Value books = Value::table();
    for (int64_t id : {87000001, 87000005, 87000002, 88000101}) {
        const double n = id == 87000001 ? 2 : (id == 87000002 ? 0 : (id == 88000101 ? 3 : 1));
        books.set(id, Value::object({{"id", id}, {"number", n}}));
    }
    g_bagMsg->setPetSkillTbMsg(books);
    // The book list shows above role level 10.
    g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(11));
    auto s = open();
    EXPECT_EQ(s->bookIds(), std::vector<int64_t>({87000005, 87000001}));
    EXPECT_TRUE(g_bagMsg->getPetSkillMsg().get(87000002).isNil());  // dropped from the store
    EXPECT_TRUE(g_bagMsg->getPetSkillMsg().get(88000101).isNil());
    EXPECT_EQ(text(row(view("B_petSence"), "skillBookList", 1), "title"), "狂暴");

    press(row(view("B_petSence"), "skillBookList", 1), "title");
    EXPECT_EQ(pageOf(view("B_petSence"), "c8"), 1);
    EXPECT_EQ(s->showSkillID, Value(87000001));
    EXPECT_EQ(text(view("B_petSence"), "skillBoosDecPanle/textNum"), "数量：2");
    press(view("B_petSence"), "skillBoosDecPanle/btnUse");
    EXPECT_EQ(pageOf(view("B_petSence"), "c8"), 0);
    press(row(view("B_petSence"), "skillBookList", 1), "title");  // the detail again
    press(view("B_petSence"), "skillBoosDecPanle/btnSell");
    ASSERT_TRUE(waitPet(2));
    EXPECT_EQ(petRequests()[0].get("nType"), Value(8));
    EXPECT_EQ(petRequests()[0].get("id"), Value(3));
    EXPECT_EQ(petRequests()[0].get("value"), Value(87000001));
    EXPECT_EQ(petRequests()[1].get("nType"), Value(11));
    EXPECT_EQ(petRequests()[1].get("id"), Value(87000001));
}

TEST_F(PetScreen, LevelLockRecallReleaseAndPlacesWithTheirGuards) {
    auto s = open();
    auto v = view("B_petSence");
    // Level 1 costs 20 essence (the sample table); none held.
    EXPECT_EQ(s->levRefusal(), "精魄不足,放生宠物获得");
    EXPECT_EQ(text(v, "textLevRes"), "20");
    press(v, "btnLev");
    EXPECT_TRUE(tipped("精魄不足,放生宠物获得"));
    EXPECT_TRUE(nonePetSent());
    setGoods(12000030, 20);
    s->setPetDecPanle(s->touchPetID);
    EXPECT_EQ(s->levRefusal(), "");
    press(v, "btnLev");
    press(v, "btnClock");
    ASSERT_TRUE(waitPet(2));
    EXPECT_EQ(petRequests()[0].get("nType"), Value(10));
    EXPECT_EQ(petRequests()[1].get("nType"), Value(5));
    EXPECT_EQ(petRequests()[1].get("id"), Value(3));

    // Release: a locked free pet never offers a toggle; nothing selected sends nothing.
    // (The sample server's lock answer has locked pet 3 by now.)
    g_petMsg->delPetTbMsg(Value(3));
    addPet(8, 86000002, 90);
    addPet(9, 86000002, 10, Value::object({{"isClock", 1}}));
    s->setPetList();
    ASSERT_EQ(s->listIds(), std::vector<int64_t>({8, 9}));
    EXPECT_EQ(pageOf(row(v, "petList", 0), "c1"), 0);  // not in release mode yet
    press(v, "btnFS");
    EXPECT_EQ(pageOf(row(v, "petList", 0), "c1"), 1);
    EXPECT_EQ(pageOf(row(v, "petList", 1), "c1"), 0);
    press(v, "btnFSEqding");
    EXPECT_TRUE(nonePetSent(2));
    press(v, "btnFS");
    press(row(v, "petList", 0), "selectBtn");
    EXPECT_EQ(text(row(v, "petList", 0), "selectBtn/title"), "1");
    press(v, "btnFSEqding");
    ASSERT_TRUE(waitPet(3));
    EXPECT_EQ(petRequests()[2].get("nType"), Value(12));
    EXPECT_EQ(idsOf(petRequests()[2].get("tbClientMsg")), std::vector<int64_t>({8}));
    EXPECT_TRUE(s->selection().empty());
    EXPECT_EQ(pageOf(v, "c2"), 0);

    // Places: 50 diamonds with no purchase yet, 20 more for each; short of diamonds nothing
    // is sent.
    g_baseMsg->setOtherByID(Value(otherDBMsgID.petbagBuyNum), Value(0));
    press(v, "petBagNum/btn");
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back(), "是否花费50元宝购增加5格宠物栏");
    g_baseMsg->setResOfID(Value(g_resCfgId.diamond), Value(10));
    confirm();
    EXPECT_TRUE(nonePetSent(3));
    g_baseMsg->setResOfID(Value(g_resCfgId.diamond), Value(100));
    g_baseMsg->setOtherByID(Value(otherDBMsgID.petbagBuyNum), Value(2));
    press(v, "petBagNum/btn");
    EXPECT_EQ(dialogs.back(), "是否花费90元宝购增加5格宠物栏");
    confirm();
    ASSERT_TRUE(waitPet(4));
    EXPECT_EQ(petRequests()[3].get("nType"), Value(13));
}

TEST_F(PetScreen, AnswersRedrawTheScreen) {
    auto s = open();
    auto v = view("B_petSence");
    const std::string cap = Value(g_petMsg->getMaxPetBag().second).toString();
    EXPECT_EQ(text(v, "petBagNum/title"), "3/" + cap);
    answerOf(Value::object({{"nType", 5}, {"id", 3}}));  // locked
    EXPECT_TRUE(tipped("宠物锁定"));
    EXPECT_EQ(text(v, "textClock"), "1");
    EXPECT_TRUE(shown(row(v, "petList", 0), "petItem/textClock"));
    answerOf(Value::object({{"nType", 12}, {"tbClientMsg", listOf({3})}}));
    EXPECT_TRUE(g_petMsg->getPetTbMsg(Value(3)).isNil());
    EXPECT_TRUE(s->listIds().empty());
    EXPECT_EQ(text(v, "petBagNum/title"), "2/" + cap);
    // A recall redraws the owner line of the touched pet and closes the popup.
    press(v, "btnPetRz");
    press(row(v, "petList", 1), "petItem/icon");
    ASSERT_EQ(s->touchPetID, Value(2));
    press(v, "btnDel");
    ASSERT_TRUE(waitPet(1));
    EXPECT_EQ(petRequests()[0].get("nType"), Value(2));
    EXPECT_EQ(petRequests()[0].get("id"), Value(2));
    ASSERT_TRUE(pump([] { return g_petMsg->getPetTbMsg(Value(2)).get("inHero") == Value(0); }));
    EXPECT_EQ(text(body(), "textOwner"), "认主:");  // the owner line of the touched pet
    EXPECT_FALSE(shown(v, "btnDel"));
    g_ComponentPetDecPanle->openWnd(Value(2), Value(90000002));
    answerOf(Value::object({{"nType", 2}, {"id", 2}}));
    EXPECT_TRUE(tipped("撤下宠物"));
    EXPECT_FALSE(g_ComponentPetDecPanle->shown());
    EXPECT_EQ(g_heroMsg->getheroInfoTbMsg(Value(90000002)).get("petID"), Value(0));
}

}  // namespace
