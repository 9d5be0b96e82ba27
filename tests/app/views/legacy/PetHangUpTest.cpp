// The older pet hang-up store and window: the attack interval of a speed by floor, the
// floor's enemies, and the window's texts and slots drawn from the store.
#include "app/gData/tbMsg/petBatMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/views/b_guaji.h"
#include "app/views/legacy/PopupEnv.h"

namespace {

class PetHangUpTest : public PopupEnv {
  protected:
    // The store must exist and the b_guaji package must be loaded before a test runs; without the
    // package the window test could not open its window.
    void SetUp() override {
        PopupEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(g_petBatMsg);
        ASSERT_TRUE(addShipped("b_guaji"));
    }
};

TEST_F(PetHangUpTest, AttackIntervalBySpeedAndFloor) {
    struct Case {
        double floor, speed, seconds, tolerance;
    };
    // The numbers fit a range from 15 + 0.75x to 60 + 3x, where x is a tenth of the floor and
    // stops growing at 240. Floor 10 gives 15.75 to 63, so speed 40 takes 5 - 4.3 * 24.25 / 47.25,
    // about 2.793 s.
    const std::vector<Case> cases = {
        {1, 15, 5, 0},           {1, 15.075, 5, 0},        {1, 60.3, 0.7, 0},      {1, 100, 0.7, 0},
        {1, 37.6875, 2.85, 1e-12}, {10, 40, 2.793, 5e-4},   {2400, 195, 5, 0},      {2400, 780, 0.7, 0},
        {5000, 487.5, 2.85, 1e-12}, {5000, 780, 0.7, 0},
    };
    for (const auto& c : cases) {
        // mathSpeed takes only a speed and reads the floor from the store, so the floor has to be
        // set first.
        g_petBatMsg->setpetBatCeng(c.floor);
        EXPECT_NEAR(g_petBatMsg->mathSpeed(c.speed), c.seconds, c.tolerance) << c.floor << " " << c.speed;
    }
    const auto [lo1, hi1] = petBatMsg::petBaseSpeed(0.1);
    EXPECT_NEAR(lo1, 15.075, 1e-12);
    EXPECT_NEAR(hi1, 60.3, 1e-12);
    const auto [lo, hi] = petBatMsg::petBaseSpeed(1000);
    EXPECT_EQ(lo, 195);
    EXPECT_EQ(hi, 780);
}

TEST_F(PetHangUpTest, FloorEnemiesAndTheStoreAtStart) {
    EXPECT_EQ(g_petBatMsg->getpetBatCeng(), 1);
    EXPECT_EQ(g_petBatMsg->getpetBatDps(), 0);
    EXPECT_EQ(g_petBatMsg->getEnemyIcon(Value(1)), nullptr);  // no enemies picked yet
    // This call fills the icons as well as returning them; the lookup just before it finds nothing
    // and the one after it succeeds.
    EXPECT_EQ(g_petBatMsg->mathEnemyIcon(), (std::vector<int64_t>{2, 2, 2}));
    auto enemy = g_petBatMsg->getEnemyIcon(Value(4));
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->data().asInt(), 4);
    EXPECT_EQ(enemy->x(), 10);
    g_petBatMsg->setpetBatCeng(37);
    EXPECT_EQ(g_petBatMsg->mathEnemyIcon(), (std::vector<int64_t>{0, 0, 0}));
    // A slot without a record gives an empty table, not nil.
    EXPECT_TRUE(g_petBatMsg->getpetBatTbMsg(Value(3)).isTable());
    EXPECT_EQ(getTbCount(g_petBatMsg->getpetBatTbMsg(Value(3))), 0);
    g_petBatMsg->setpetBatTbMsgOne(Value());  // nothing
    EXPECT_EQ(getTbCount(g_petBatMsg->getpetBatTbMsg()), 0);
}

TEST_F(PetHangUpTest, WindowTextsAndSlots) {
    g_petBatMsg->setpetBatDps(12);
    g_petBatMsg->setEnemyHp(100, 200, 30);
    g_petBatMsg->setpetBatOffTime(3700);
    g_petBatMsg->setpetBatCeng(10);
    auto wnd = open<b_guaji>("b_guaji");
    ASSERT_TRUE(wnd);
    auto root = wnd->rootLayout;
    EXPECT_EQ(text(root, "TxtDps"), "当前杀怪：12怪/分钟(本层上限30)");
    EXPECT_EQ(text(root, "TextOff"), "离线时间：1小时1分40秒");
    EXPECT_EQ(text(root, "textCeng"), "第10层");
    EXPECT_EQ(text(root, "textEnemyHp"), "怪物血量：100-200");

    // A slot without a record draws locked; an open one with a pet draws the pet.
    const Value pets = g_petMsg->getPetTbMsg();
    ASSERT_TRUE(pets.isTable() && getTbCount(pets) > 0);
    const int64_t petId = pets.tbl()->entries().begin()->first.asInt();
    // Slot 2 is open with a pet, slot 3 is open and empty, and slot 1 keeps no record.
    g_petBatMsg->setpetBatTbMsgOne(Value::object({{"id", 2}, {"isOpen", 1}, {"petID", petId}}));
    g_petBatMsg->setpetBatTbMsgOne(Value::object({{"id", 3}, {"isOpen", 1}}));
    // The records changed after the window was opened, so its slots are drawn again by hand.
    for (int64_t s : {1, 2, 3}) wnd->setPetItem(s);
    auto slot = [&](int s) { return root->getChild("petItem" + std::to_string(s))->asCom(); };
    EXPECT_EQ(pageOf(slot(1), "c1"), 2);
    EXPECT_EQ(pageOf(slot(1), "c4"), 1);
    EXPECT_EQ(pageOf(slot(2), "c4"), 0);
    EXPECT_EQ(pageOf(slot(2), "c1"), 0);
    EXPECT_EQ(slot(2)->data().asInt(), 1);
    EXPECT_EQ(pageOf(slot(3), "c1"), 1);
    EXPECT_EQ(pageOf(slot(3), "c3"), 1);
    ASSERT_EQ(g_petBatMsg->enemyAtt().count(petId), 1u);
    const double speed = g_petMsg->getPetAtt(Value(petId), 18).value_or(0);
    // Entry 18 holds the attack interval worked out for the current floor, not the pet's raw
    // speed.
    EXPECT_EQ(g_petBatMsg->enemyAtt().at(petId).at(18), g_petBatMsg->mathSpeed(speed));
}

}  // namespace
