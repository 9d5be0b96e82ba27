// The spirit fusion popup: star texts of the three copies and of the result, the quality-6
// mark, the animation's pages, the fusion request on confirm and the close by the backdrop.
#include "LegacyHostEnv.h"
#include "app/common/errorHook.h"
#include "app/views/panle/tujianHCAnima.h"
#include "support/Tap.h"

namespace {

class FusionAnimaTest : public LegacyHostEnv {
  protected:
    void SetUp() override {
        LegacyHostEnv::SetUp();
        if (HasFatalFailure()) return;
        for (const char* p : {"g_node", "b_jitanSence"}) ASSERT_TRUE(addShipped(p));
        ASSERT_EQ(pf::loadModule("app.views.panle.tujianHCAnima"), pf::LoadResult::Loaded);
        g_tujianHCAnima->request_geJinglingMsg = [this](int64_t n, const Value& list) {
            requests.push_back({n, list});
        };
    }
    std::vector<std::pair<int64_t, Value>> requests;
};

TEST_F(FusionAnimaTest, StarsAnimationAndTheFusionRequest) {
    const Value list = Value::array({Value(5), Value(6), Value(7)});
    g_tujianHCAnima->openWnd(Value::object({{"cfgID", 88000001}, {"star", 1}}), list);
    auto p = g_tujianHCAnima->panel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(text(p, "item0/item/star"), "11");
    for (const char* s : {"item1/item/star", "item2/item/star", "item3/item/star"}) EXPECT_EQ(text(p, s), "1") << s;
    EXPECT_EQ(text(p, "item2/name"), "火灵");
    EXPECT_EQ(pageOf(p->getChild("item1")->asCom()->getChild("item")->asCom(), "c3"), 0);
    EXPECT_EQ(pageOf(p, "c1"), 0);
    run(2);  // t3, then t0: the result page
    EXPECT_EQ(pageOf(p, "c1"), 1);
    g_erroStr = "x";
    ASSERT_TRUE(testsupport::tapIn(p, "btnOk"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, 3);
    EXPECT_EQ(requests[0].second, list);
    EXPECT_EQ(g_tujianHCAnima->panel(), nullptr);
    EXPECT_TRUE(g_erroStr.empty());
}

TEST_F(FusionAnimaTest, QualitySixMarksEveryTileAndTheBackdropCloses) {
    g_tujianHCAnima->openWnd(Value::object({{"cfgID", 88000002}, {"star", 2}}), Value());
    auto p = g_tujianHCAnima->panel();
    ASSERT_NE(p, nullptr);
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(pageOf(p->getChild("item" + std::to_string(i))->asCom()->getChild("item")->asCom(), "c3"), 1) << i;
    EXPECT_EQ(text(p, "item0/item/star"), "111");
    ASSERT_TRUE(testsupport::tap(g_GameDataMgr.rootObj->getChild("ButtonCloseBg")));
    EXPECT_EQ(g_tujianHCAnima->panel(), nullptr);
    EXPECT_TRUE(requests.empty());
}

// Star counts from the record are bounded before the texts are built: the texts end at three
// stars (the fused result of a three-star spirit too), and a count of 2^52 opens the popup.
TEST_F(FusionAnimaTest, StarCountsAreBoundedBeforeTheirTexts) {
    struct Case {
        int64_t star;
        const char* result;
        const char* copies;
    };
    const Case cases[] = {{3, "111", "111"}, {int64_t{1} << 52, "111", "111"}, {-4, "1", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.star);
        ASSERT_NO_THROW(g_tujianHCAnima->openWnd(Value::object({{"cfgID", 88000001}, {"star", c.star}}), Value()));
        auto p = g_tujianHCAnima->panel();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(text(p, "item0/item/star"), c.result);
        EXPECT_EQ(text(p, "item1/item/star"), c.copies);
        g_tujianHCAnima->closeWnd();
    }
}

}  // namespace
