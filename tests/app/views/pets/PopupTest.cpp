// The pet detail popup as each caller opens it: its action page, its buttons, its refill
// while shown and the windows it tells when it closes.
#include "PetEnv.h"

namespace {

class PetPopup : public PetEnv {
  protected:
    std::shared_ptr<pf::ui::Component> body() { return g_ComponentPetDecPanle->panel()->getChild("decBody")->asCom(); }
};

TEST_F(PetPopup, ActionPageByCallerAndItsRequests) {
    int heroClosed = 0, idleClosed = 0;
    std::vector<int64_t> removed;
    ports.add(ports::B_playerSence.petDecClosed.connect([&] { ++heroClosed; }));
    ports.add(ports::B_mapFuben3.petDecClosed.connect([&] { ++idleClosed; }));
    ports.add(ports::g_fubenFZMsg.isDelPet.connect([&](int64_t id) { removed.push_back(id); }));

    ports::g_ComponentPetDecPanle.openWnd(Value(1), Value(90000001));  // the hero screen
    ASSERT_TRUE(g_ComponentPetDecPanle->shown());
    auto panel = g_ComponentPetDecPanle->panel();
    EXPECT_EQ(pageOf(panel, "c2"), 2);
    EXPECT_EQ(text(body(), "textName"), "火狐");
    EXPECT_EQ(text(body(), "textOwner"), "认主:剑士");
    EXPECT_FALSE(shown(body(), "skillPanle1/btnTl"));  // no removal in the popup
    EXPECT_TRUE(shown(body(), "skillPanle3"));
    EXPECT_FALSE(shown(body(), "skillPanle4"));
    // The first bond (a berserker or paladin owner) and the team bond of the sample line-up.
    EXPECT_EQ(text(body(), "qbList/item1/title"), "主人为狂战士或圣骑士时:\n主人攻击+30");
    EXPECT_FALSE(shown(body(), "qbList/item3") && text(body(), "qbList/item3/title").empty());
    press(body(), "skillItem1");
    EXPECT_EQ(pageOf(body(), "c1"), 2);

    // Opened again while shown: the same panel, filled for the idle battle.
    ports::g_ComponentPetDecPanle.openWnd(Value(3), Value(-1));
    EXPECT_EQ(g_ComponentPetDecPanle->panel(), panel);
    EXPECT_EQ(pageOf(panel, "c2"), 1);
    EXPECT_EQ(text(body(), "textName"), "雷鹰");
    press(panel, "btnDel2");
    EXPECT_EQ(removed, std::vector<int64_t>({3}));
    EXPECT_TRUE(g_ComponentPetDecPanle->shown());  // the idle removal leaves it open
    press(panel, "closeBtn");
    EXPECT_FALSE(g_ComponentPetDecPanle->shown());
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_EQ(heroClosed, 1);
    EXPECT_EQ(idleClosed, 1);
    g_ComponentPetDecPanle->closeWnd();  // not shown: nothing
    EXPECT_EQ(heroClosed, 1);

    // The recall: sent with the hero, and its answer closes the popup.
    ports::g_ComponentPetDecPanle.openWnd(Value(1), Value(90000001));
    press(g_ComponentPetDecPanle->panel(), "btnDel");
    ASSERT_TRUE(waitPet(1));
    EXPECT_EQ(petRequests()[0].get("nType"), Value(2));
    EXPECT_EQ(petRequests()[0].get("id"), Value(1));
    EXPECT_EQ(petRequests()[0].get("value"), Value(90000001));
    ASSERT_TRUE(pump([] { return !g_ComponentPetDecPanle->shown(); }));
}

}  // namespace
