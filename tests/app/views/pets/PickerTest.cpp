// The pet picker in its three modes with the star-up panel and the detail popup beneath or
// above it: the toggles each mode offers, the cap, the idle pre-selection and the
// hand-over, which only the picker's own close performs.
#include "PetEnv.h"
#include "app/views/B_petBagSence.h"
#include "app/views/ComponentAHuaXing.h"

namespace {

class Picker : public PetEnv {
  protected:
    void SetUp() override {
        PetEnv::SetUp();
        if (HasFatalFailure()) return;
        // Four more of kind 86000003 (pet 3's), one of them locked.
        addPet(11, 86000003, 50);
        addPet(12, 86000003, 40, Value::object({{"isClock", 1}}));
        addPet(13, 86000003, 30);
        addPet(14, 86000003, 20);
        addPet(15, 86000003, 15);
    }
    std::shared_ptr<B_petBagSence> picker() {
        return std::dynamic_pointer_cast<B_petBagSence>(g_WndMgr->getWnd("B_petBagSence"));
    }
    std::shared_ptr<pf::ui::Component> pickerRowOf(int64_t petId) {
        auto p = picker();
        if (!p) return nullptr;
        const auto& ids = p->listIds();
        auto at = std::find(ids.begin(), ids.end(), petId);
        if (at == ids.end()) return nullptr;
        auto l = view("B_petBagSence")->getChildAs<pf::ui::List>("petList");
        l->scrollToView(static_cast<int>(at - ids.begin()));
        return row(view("B_petBagSence"), "petList", static_cast<int>(at - ids.begin()));
    }
    bool offered(int64_t petId) { return pageOf(pickerRowOf(petId), "c1") == 1; }
    void pick(int64_t petId) { press(pickerRowOf(petId), "selectBtn"); }
    void closePicker() { press(view("B_petBagSence"), "closeBtn"); }
};

TEST_F(Picker, MaterialModeFromTheStarUpPanel) {
    auto panel = show<ComponentAHuaXing>("ComponentAHuaXing", {Value(3)});
    ASSERT_TRUE(panel);
    EXPECT_EQ(text(view("ComponentAHuaXing"), "textName"), "雷鹰");
    panel->selPetMsg = listOf({11});  // materials of an earlier pick
    press(view("ComponentAHuaXing"), "item2");
    auto p = picker();
    ASSERT_TRUE(p);
    EXPECT_TRUE(idsOf(panel->selPetMsg).empty());  // dropped at once
    // Pets of the base pet's kind first, each group by aptitude.
    const std::vector<int64_t> kindFirst(p->listIds().begin(), p->listIds().begin() + 6);
    EXPECT_EQ(kindFirst, std::vector<int64_t>({3, 11, 12, 13, 14, 15}));
    EXPECT_FALSE(offered(3));   // the base pet
    EXPECT_FALSE(offered(12));  // locked
    EXPECT_FALSE(offered(1));   // another kind
    pick(11);
    pick(13);
    pick(14);
    EXPECT_EQ(text(pickerRowOf(13), "selectBtn/title"), "1");
    pick(15);
    EXPECT_TRUE(tipped("已选满3个"));
    EXPECT_EQ(text(pickerRowOf(15), "selectBtn/title"), "0");
    pick(13);  // unpicked
    closePicker();
    EXPECT_FALSE(g_WndMgr->getWnd("B_petBagSence"));
    EXPECT_EQ(idsOf(panel->selPetMsg), std::vector<int64_t>({11, 14}));
    EXPECT_EQ(pageOf(view("ComponentAHuaXing")->getChild("item1")->asCom(), "c1"), 1);
    EXPECT_EQ(pageOf(view("ComponentAHuaXing")->getChild("item3")->asCom(), "c1"), 0);
    EXPECT_TRUE(nonePetSent());  // material mode sends nothing itself

    press(view("ComponentAHuaXing"), "btnRh");
    ASSERT_TRUE(waitPet(1));
    EXPECT_EQ(petRequests()[0].get("nType"), Value(7));
    EXPECT_EQ(petRequests()[0].get("id"), Value(3));
    EXPECT_EQ(idsOf(petRequests()[0].get("tbClientMsg")), std::vector<int64_t>({11, 14}));

    // Reopened from a slot and closed without a pick: no materials; the merge goes out empty.
    press(view("ComponentAHuaXing"), "item1");
    closePicker();
    EXPECT_TRUE(idsOf(panel->selPetMsg).empty());
    press(view("ComponentAHuaXing"), "btnRh");
    ASSERT_TRUE(waitPet(2));
    EXPECT_TRUE(idsOf(petRequests()[1].get("tbClientMsg")).empty());
}

TEST_F(Picker, StarUpAnswerReopensThePanelWithTheNewStar) {
    auto panel = show<ComponentAHuaXing>("ComponentAHuaXing", {Value(1)});
    ASSERT_TRUE(panel);
    panel->selPetMsg = listOf({11});
    panel->setClItemALl();
    answerOf(Value::object({{"nType", 7}, {"id", 1}}));  // pet 1 to two stars
    EXPECT_TRUE(tipped("星级提升"));
    EXPECT_TRUE(idsOf(panel->selPetMsg).empty());
    EXPECT_EQ(pageOf(view("ComponentAHuaXing")->getChild("item1")->asCom(), "c1"), 0);
    EXPECT_EQ(view("ComponentAHuaXing")->getChild("iconStar")->icon(), "ui://p_plist/Icon_StarLevel2");
}

TEST_F(Picker, HeroModePicksOneFreePetForTheShownHero) {
    ports.add(ports::B_playerSence.heroID.connect([] { return int64_t{90000003}; }));
    show<B_petBagSence>("B_petBagSence", {Value(), Value(1), Value(1)});
    ASSERT_TRUE(picker());
    EXPECT_FALSE(offered(1));  // bound
    EXPECT_TRUE(offered(12));  // locked but free
    pick(12);
    pick(11);
    EXPECT_TRUE(tipped("已选满1个"));
    closePicker();
    ASSERT_TRUE(waitPet(1));
    EXPECT_EQ(petRequests()[0].get("nType"), Value(1));
    EXPECT_EQ(petRequests()[0].get("id"), Value(12));
    EXPECT_EQ(petRequests()[0].get("value"), Value(90000003));

    // Nothing picked: nothing sent. Replaced by another window: no hand-over.
    show<B_petBagSence>("B_petBagSence", {Value(), Value(1), Value(1)});
    closePicker();
    show<B_petBagSence>("B_petBagSence", {Value(), Value(1), Value(1)});
    pick(11);
    g_WndMgr->openWnd("B_petSence");
    EXPECT_FALSE(g_WndMgr->getWnd("B_petBagSence"));
    EXPECT_TRUE(nonePetSent(1));
}

TEST_F(Picker, IdleModeStartsWithThePlacementUncapped) {
    // Seven pets placed, the cap is six.
    const std::set<int64_t> placed = {1, 2, 3, 11, 12, 13, 14};
    ports.add(ports::g_fubenFZMsg.mathHeroISBat.connect([placed](int64_t id) {
        return placed.count(id) ? Value(1) : Value();
    }));
    show<B_petBagSence>("B_petBagSence", {Value(), Value(6), Value(2)});
    auto p = picker();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->selection(), placed);
    EXPECT_FALSE(p->changed());
    EXPECT_TRUE(offered(1));  // every pet in this mode
    EXPECT_EQ(text(pickerRowOf(14), "selectBtn/title"), "1");
    pick(15);
    EXPECT_TRUE(tipped("已选满6个"));
    EXPECT_FALSE(p->changed());
    closePicker();
    pump([] { return false; }, 30);
    EXPECT_TRUE(sent("request_fangzhiInfo").empty());

    show<B_petBagSence>("B_petBagSence", {Value(), Value(6), Value(2)});
    pick(2);
    closePicker();
    ASSERT_TRUE(waitSent("request_fangzhiInfo", 1));
    const Value req = sent("request_fangzhiInfo")[0];
    EXPECT_EQ(req.get("nType"), Value(2));
    auto ids = idsOf(req.get("tbBatHeroID"));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, std::vector<int64_t>({1, 3, 11, 12, 13, 14}));
}

TEST_F(Picker, DetailPopupFromARowAndItsSelectButton) {
    show<B_petBagSence>("B_petBagSence", {Value(), Value(1), Value(1)});
    press(pickerRowOf(11), "petItem/icon");
    ASSERT_TRUE(g_ComponentPetDecPanle->shown());
    auto popup = g_ComponentPetDecPanle->panel();
    EXPECT_EQ(pageOf(popup, "c2"), 0);  // no action from the picker
    EXPECT_EQ(pageOf(view("B_petBagSence"), "c1"), 1);
    press(view("B_petBagSence"), "btnSelect");
    EXPECT_FALSE(g_ComponentPetDecPanle->shown());
    EXPECT_EQ(pageOf(view("B_petBagSence"), "c1"), 0);
    EXPECT_EQ(picker()->selection(), std::set<int64_t>({11}));
    // A bound pet's row offers no toggle: its select button picks nothing.
    press(pickerRowOf(1), "petItem/icon");
    press(view("B_petBagSence"), "btnSelect");
    EXPECT_EQ(picker()->selection(), std::set<int64_t>({11}));
}

}  // namespace
