// The spirit experience popup on the stepped clock: locked, empty and filled slots, a gain
// without a level-up, and three level-ups played half a second apart after the slot's
// transition, then the bar filled inside the new level.
#include "LegacyHostEnv.h"
#include "app/views/panle/b_expAnima.h"
#include "public/define/define.h"

namespace {

class SpiritExpAnimaTest : public LegacyHostEnv {
  protected:
    void SetUp() override {
        LegacyHostEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(pf::loadModule("app.views.panle.b_expAnima"), pf::LoadResult::Loaded);
        setOther(otherDBMsgID.jlBatNuyNum, 2);  // slots 1 to 3 open
        stores->spirits[1] = Value::object({{"cfgID", 3}, {"star", 2}});
        stores->spirits[2] = Value::object({{"cfgID", 1}, {"star", 1}});
        // Slot 1: 50 -> 370 (level 0 -> 3, 70 inside); slot 2: 120 with no gain.
        g_b_expAnima->openWnd({320, 0, 10, 10, 10}, {50, 120, 0, 0, 0}, 12000001, 3);
        ASSERT_TRUE(g_b_expAnima->panel());
    }
    std::shared_ptr<pf::ui::Component> slot(int s) {
        return g_b_expAnima->panel()->getChild("batJLItem" + std::to_string(s))->asCom();
    }
    std::shared_ptr<pf::ui::ProgressBar> bar(int s) {
        return std::dynamic_pointer_cast<pf::ui::ProgressBar>(slot(s)->getChild("bar"));
    }
    int page(int s, const char* c) { return slot(s)->getController(c)->selectedIndex(); }
};

TEST_F(SpiritExpAnimaTest, SlotsLocksAndTexts) {
    EXPECT_EQ(b_expAnima::openSlots(), 3);
    for (int s : {4, 5}) {
        EXPECT_EQ(page(s, "c1"), 2) << s;
        EXPECT_TRUE(g_b_expAnima->panel()->getChild("clickBat" + std::to_string(s))->visible());
        EXPECT_EQ(slot(s)->getChild("exp")->text(), "") << s;
    }
    EXPECT_FALSE(g_b_expAnima->panel()->getChild("clickBat3")->visible());
    EXPECT_EQ(page(3, "c1"), 1);  // open and empty
    EXPECT_EQ(page(3, "c4"), 0);
    EXPECT_EQ(page(1, "c1"), 0);
    EXPECT_EQ(slot(1)->getChild("star")->text(), "11");
    EXPECT_EQ(page(1, "c3"), 1);  // quality 6
    EXPECT_EQ(page(2, "c3"), 0);
    EXPECT_EQ(slot(1)->getChild("exp")->text(), "+320");
    EXPECT_EQ(slot(2)->getChild("exp")->text(), "");
    EXPECT_EQ(slot(1)->getChild("lev")->text(), "");
    EXPECT_EQ(slot(2)->getChild("lev")->text(), "+1");
    EXPECT_NE(g_b_expAnima->panel()->getChild("danNum")->text().find("3"), std::string::npos);

    ASSERT_TRUE(testsupport::tapIn(g_b_expAnima->panel(), "btnOk"));
    EXPECT_EQ(stores->reloads, 1);
    EXPECT_FALSE(g_b_expAnima->panel());
}

TEST_F(SpiritExpAnimaTest, LevelUpsHalfASecondApartThenTheNewLevel) {
    // Before the transition ends the bars show the old level.
    EXPECT_DOUBLE_EQ(bar(1)->max(), 100);
    EXPECT_DOUBLE_EQ(bar(1)->value(), 50);
    const double t0 = slot(1)->getTransition("t0")->duration();
    run(t0 + 0.1);
    EXPECT_EQ(slot(1)->getChild("lev")->text(), "+1");
    run(0.5);
    EXPECT_EQ(slot(1)->getChild("lev")->text(), "+2");
    EXPECT_DOUBLE_EQ(bar(1)->max(), 100);
    run(0.5);
    EXPECT_EQ(slot(1)->getChild("lev")->text(), "+3");
    run(0.5);  // the last step: the new level's need, from 0 to 70
    EXPECT_EQ(slot(1)->getChild("lev")->text(), "+3");
    EXPECT_TRUE(bar(1)->tweening());
    EXPECT_LT(bar(1)->value(), 70);
    run(0.6);
    EXPECT_DOUBLE_EQ(bar(1)->value(), 70);
    // No gain: the bar tweens from its value to the same value.
    EXPECT_DOUBLE_EQ(bar(2)->value(), 20);
    EXPECT_EQ(slot(2)->getChild("lev")->text(), "+1");
}

}  // namespace
