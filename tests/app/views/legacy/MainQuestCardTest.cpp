// The main-quest card and its story screen over the UI root, on the sample server: when the
// card opens, the story first and the card after its tap, the reward shown, and the accept
// and claim requests.
#include "app/views/legacy/PopupEnv.h"
#include "app/views/panle/b_mainRW.h"

namespace {

struct FakeMainRW : mainRWSource {
    std::optional<int64_t> quest;
    int64_t status = 0;
    std::optional<int64_t> getMainRWMsgCfgID() const override { return quest; }
    int64_t getMainRWMsgStatus() const override { return status; }
};

class MainQuestCardTest : public PopupEnv {
  protected:
    void SetUp() override {
        PopupEnv::SetUp();
        if (HasFatalFailure()) return;
        auto m = std::make_unique<FakeMainRW>();
        quest = m.get();
        g_mainRWMsg = std::move(m);
        ASSERT_TRUE(g_b_mainRW && g_b_story);
        countSentFromHere({"request_mainRW"});
    }
    void TearDown() override {
        if (g_b_mainRW) g_b_mainRW->closeWnd();
        PopupEnv::TearDown();
    }
    void current(int64_t id, int64_t status) {
        quest->quest = id;
        quest->status = status;
    }
    std::shared_ptr<pf::ui::Component> card() const {
        auto c = g_b_mainRW->view();
        return c && !c->isDisposed() && c->visible() ? c : nullptr;
    }
    std::shared_ptr<pf::ui::Component> story() const {
        auto s = g_b_story->view();
        return s && !s->isDisposed() ? s : nullptr;
    }
    FakeMainRW* quest = nullptr;
};

TEST_F(MainQuestCardTest, WhenTheCardOpens) {
    struct Case {
        const char* what;
        int64_t status;
        std::optional<int64_t> id, excluded;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"accepted, no argument", 1, {}, {}, false},
        {"done, no argument", 2, {}, {}, false},
        {"offered, no argument", 0, {}, {}, true},
        {"the excluded id", 0, 1, 1, false},
        {"id 0", 0, 0, {}, false},
        {"no row", 0, 99, {}, false},
    };
    for (const auto& c : cases) {
        current(1, c.status);
        g_b_mainRW->openWnd(c.id, c.excluded);
        EXPECT_EQ(story() != nullptr, c.opens) << c.what;
        EXPECT_FALSE(card()) << c.what;  // the card waits for the story's tap
        if (story()) ASSERT_TRUE(testsupport::tapIn(story(), "touchBg"));
        EXPECT_EQ(card() != nullptr, c.opens) << c.what;
        g_b_mainRW->closeWnd();
    }
    // A required status that differs from the store's shows nothing.
    current(1, 1);
    g_b_mainRW->openWnd(1, std::nullopt, 0, 0);
    EXPECT_FALSE(card());
}

TEST_F(MainQuestCardTest, TheStoryTypesItsTextAndATapMidwayOpensTheCard) {
    current(1, 0);
    g_b_mainRW->openWnd();
    ASSERT_TRUE(story());
    run(0.2);
    const std::string typed = text(story(), "dec");
    EXPECT_FALSE(typed.empty());
    EXPECT_LT(typed.size(), std::string("山门外，一位老者拦住了你的去路。").size());
    ASSERT_TRUE(testsupport::tapIn(story(), "touchBg"));
    EXPECT_FALSE(story());
    ASSERT_TRUE(card());
    EXPECT_EQ(text(card(), "title"), "初入江湖");
    EXPECT_EQ(text(card(), "dec1"), "通关青石古洞");
    EXPECT_EQ(pageOf(card(), "c1"), 0);

    // Accepting reaches the server.
    ASSERT_TRUE(testsupport::tapIn(card(), "btn"));
    ASSERT_TRUE(waitSent("request_mainRW", 1));
    EXPECT_EQ(sent("request_mainRW")[0].get("nType").asInt(), 2);
    EXPECT_EQ(sent("request_mainRW")[0].get("id").asInt(), 1);
}

TEST_F(MainQuestCardTest, RewardTileAndTheClaim) {
    struct Case {
        int64_t quest;
        int c2;
        std::string tile;
    };
    const std::vector<Case> cases = {
        {5, 1, "x1"},        // 100000: an artifact tile, count 1 (no artifact of that id)
        {2, 1, "赤霄剑x1"},  // artifact 1
        {1, 1, "钻石x50"},
        {3, 2, ""},          // unlocks a hero: its head, whatever the reward
    };
    for (const auto& c : cases) {
        current(c.quest, 2);
        g_b_mainRW->openWnd(c.quest, std::nullopt, std::nullopt, 2);
        ASSERT_TRUE(card()) << c.quest;
        EXPECT_EQ(pageOf(card(), "c2"), c.c2) << c.quest;
        if (c.c2 == 1) EXPECT_EQ(text(card(), "goodsItem"), c.tile) << c.quest;
    }
    // 100001 is an item id: the item tile with the quest's count.
    current(6, 2);
    g_b_mainRW->openWnd(6, std::nullopt, std::nullopt, 2);
    EXPECT_EQ(text(card(), "goodsItem"), "x3");
    ASSERT_TRUE(testsupport::tapIn(card(), "btn"));
    ASSERT_TRUE(waitSent("request_mainRW", 1));
    EXPECT_EQ(sent("request_mainRW")[0].get("nType").asInt(), 10);
    // A quest without a name shows the empty page.
    current(4, 0);
    g_b_mainRW->setWnd();
    EXPECT_EQ(pageOf(card(), "c1"), 3);
}

}  // namespace
