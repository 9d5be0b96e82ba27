// The story card and the dialogue bubble.
#include "app/control/tutorial/TutorialEnv.h"
#include "app/common/errorHook.h"
#include "platform/settings/Settings.h"

namespace {

using Story = TutorialEnv;

// Taps the card's background; a card must be open, because rootLayout is used without a check.
void tapStory() { EXPECT_TRUE(pf::ui::click(g_A_story->rootLayout->getChild("touchBg"))); }

TEST_F(Story, ChainOfCardsEndsAboveKey103AndHandsTheHubBack) {
    // Switched off beforehand so that the checks at the end can show the story's end switching
    // effects back on.
    g_gameMusic->setBCanPlayEffect(false);
    openWindow("MainScene");  // its trigger shows card 101
    ASSERT_TRUE(g_A_story->rootLayout);
    EXPECT_EQ(g_A_story->cfgID, 101);
    auto title = g_A_story->rootLayout->getChild("title");
    auto dec = g_A_story->rootLayout->getChild("testDec");
    EXPECT_EQ(title->text(), "序");
    EXPECT_EQ(dec->text(), "其一");
    EXPECT_EQ(title->alpha(), 0);
    // The two fades run one after the other: at 1.1 s the title is full and the text below half,
    // and at 4.2 s the text is full too.
    pf::director().runFor(1.1, 0.05);
    EXPECT_NEAR(title->alpha(), 1, 0.01);
    EXPECT_LT(dec->alpha(), 0.5);
    pf::director().runFor(3.1, 0.05);
    EXPECT_NEAR(dec->alpha(), 1, 0.01);
    // Each tap moves one card on and reports group 1 again, so its status is already 1 after the
    // first tap.
    for (int64_t next : {102, 103, 104}) {
        tapStory();
        EXPECT_EQ(g_A_story->cfgID, next);
        EXPECT_EQ(status(1), Value(1));
    }
    // Row 104 names 105 as its nextKey and row 105 exists, so running on would show a card instead
    // of closing.
    tapStory();  // 104 ends the story whatever its nextKey says
    EXPECT_FALSE(g_A_story->rootLayout);
    const auto requests = sent(5);
    ASSERT_EQ(requests.size(), 5u);
    // Four taps, three in the loop and the last one, give four equal requests.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(requests[i], "request_newGuide 1 1");
    // The last tap started the hub's next step and the same tap passed it.
    EXPECT_EQ(requests[4], "request_newGuide 2 1");
    EXPECT_EQ(status(2), Value(1));
    EXPECT_FALSE(overlayOpen());
    EXPECT_TRUE(g_gameMusic->getBCanPlayEffect());
    // The saved setting is read with false as its default, so a value that was not stored fails
    // here too.
    EXPECT_TRUE(pf::settings().getBool("bCanPlayEffect", false));
}

TEST_F(Story, CardWithoutNextKeyEndsOnTheFirstTap) {
    // Row 151 has a null nextKey and row 152 follows it in the same group. A story card ends
    // there, whereas the overlay goes from 501 on to 502.
    g_A_story->openWnd(151);
    tapStory();
    EXPECT_FALSE(g_A_story->rootLayout);
    EXPECT_EQ(status(15), Value(1));
}

TEST_F(Story, BubbleTypesItsLineAndCallsBackOnTap) {
    std::vector<int64_t> back;
    g_b_talk->openWnd(401, [&](int64_t k) { back.push_back(k); });
    auto root = g_b_talk->rootLayout;
    ASSERT_TRUE(root);
    // The columns feed the controllers crosswise; row 401 holds 1 and 2, so a swap would show.
    EXPECT_EQ(root->getController("c1")->selectedIndex(), 2);  // contorl2
    EXPECT_EQ(root->getController("c2")->selectedIndex(), 1);  // contorl1
    EXPECT_EQ(root->getChild("name")->text(), "仙人");
    auto dec = root->getChild("Dec");
    EXPECT_EQ(dec->text(), "");
    // The line grows by whole characters, one by 0.06 s and both by 0.16 s, though each takes
    // several bytes in UTF-8.
    pf::director().runFor(0.06, 0.01);
    EXPECT_EQ(dec->text(), "你");
    pf::director().runFor(0.1, 0.01);
    EXPECT_EQ(dec->text(), "你好");
    EXPECT_TRUE(pf::ui::click(root->getChild("touchBg")));
    EXPECT_FALSE(g_b_talk->rootLayout);
    EXPECT_EQ(back, std::vector<int64_t>{401});

    // Tapping before the line is typed closes at once; no look columns: page 0.
    g_b_talk->openWnd(402, [&](int64_t k) { back.push_back(k); });
    EXPECT_EQ(g_b_talk->rootLayout->getController("c1")->selectedIndex(), 0);
    EXPECT_EQ(g_b_talk->rootLayout->getController("c2")->selectedIndex(), 0);
    // Old text is planted so that the check after the tap can see it emptied.
    g_erroStr = "old";
    EXPECT_TRUE(pf::ui::click(g_b_talk->rootLayout->getChild("touchBg")));
    EXPECT_EQ(back, (std::vector<int64_t>{401, 402}));
    EXPECT_TRUE(g_erroStr.empty());

    // A missing row shows nothing; a replaced bubble never calls back.
    g_b_talk->openWnd(4999, [&](int64_t k) { back.push_back(k); });
    EXPECT_FALSE(g_b_talk->rootLayout);
    g_b_talk->openWnd(401, [&](int64_t k) { back.push_back(k); });
    // This callback multiplies by 10, so the 4020 at the end can only come from the second bubble
    // and a call from the first would add a plain 401.
    g_b_talk->openWnd(402, [&](int64_t k) { back.push_back(k * 10); });
    EXPECT_TRUE(pf::ui::click(g_b_talk->rootLayout->getChild("touchBg")));
    EXPECT_EQ(back, (std::vector<int64_t>{401, 402, 4020}));
}

TEST_F(Story, BubbleStepIsAdvancedByItsTap) {
    ASSERT_TRUE(g_newGuide->getGuideContorl(5, 501));
    // Row 401 has nextKey 0, so the tap on the bubble ends the chain and neither bubble nor
    // overlay stays open.
    g_newGuide->getGuideConTorlByKey(401);  // a bubble: no overlay
    ASSERT_TRUE(g_b_talk->rootLayout);
    EXPECT_TRUE(pf::ui::click(g_b_talk->rootLayout->getChild("touchBg")));
    EXPECT_FALSE(g_b_talk->rootLayout);
    EXPECT_FALSE(overlayOpen());
}

}  // namespace
