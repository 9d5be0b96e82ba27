// The equipment handbook on the sample collection: its lists, percentages and bonuses, the
// suit counts, the detail card of each kind and browsing to both ends.
#include "BagEnv.h"
#include "app/control/iconConTrol.h"
#include "app/gData/tbMsg/roleTuJianMsg.h"
#include "app/views/b_tujianSence.h"

namespace {

class Handbook : public BagEnv {
  protected:
    std::shared_ptr<b_tujianSence> book() { return show<b_tujianSence>("b_tujianSence"); }
    std::shared_ptr<pf::ui::Component> row(const std::shared_ptr<b_tujianSence>& h, const char* list, int i) {
        auto l = std::dynamic_pointer_cast<pf::ui::List>(h->rootLayout->getChild(list));
        for (const auto& w : l->children())
            if (l->childIndexToItemIndex(l->getChildIndex(w.get())) == i) return w->asCom();
        return nullptr;
    }
};

TEST(HandbookRows, SpecialRowSizeByGroupLength) {
    for (const auto& [n, page] : std::vector<std::pair<size_t, int>>{{25, 0}, {24, 1}, {20, 1}, {19, 1}, {18, 2}, {0, 2}})
        EXPECT_EQ(b_tujianSence::csRowPage(n), page) << n;
}

TEST_F(Handbook, ListsPercentagesAndBonuses) {
    auto h = book();
    ASSERT_TRUE(h);
    // Suits listed by isOpen; special and world pieces by slot within the level cap.
    EXPECT_EQ(h->suits, (std::vector<int64_t>{1}));
    EXPECT_EQ(h->csGroups[1], (std::vector<int64_t>{62000001}));
    EXPECT_TRUE(h->csGroups[6].empty());
    EXPECT_EQ(h->lqGroups[1], (std::vector<int64_t>{61000001}));
    EXPECT_TRUE(h->lqGroups[2].size() == 1 && h->lqGroups[2][0] == 61000002);
    // floor(count x 1000 / (6 x listed)) / 100 with "%": world qualities 2 + 3 + 3 + 4 of 6
    // listed kinds, floor(12000 / 36) / 100; special 2 of 3 listed, floor(2000 / 18) / 100;
    // set pieces 5 of the 6 open rows, floor(5000 / 36) / 100.
    EXPECT_EQ(text(h->rootLayout, "textSBpro"), "3.33%");
    EXPECT_EQ(text(h->rootLayout, "textproLB"), "1.11%");
    EXPECT_EQ(text(h->rootLayout, "textproTT"), "1.38%");
    EXPECT_EQ(text(h->rootLayout, "attPanle2/attText3"), "20%：闪避+1%");
    // Suit row: collected pieces of the suit counted (five of six in the sample).
    auto tao = row(h, "taoList", 0);
    ASSERT_TRUE(tao);
    EXPECT_EQ(text(tao, "textTitle"), "【龙鳞套装】套装(5/6)");
    EXPECT_EQ(b_tujianSence::collectedOfSuit(1, 6), 5);
    EXPECT_TRUE(shown(tao, "item6"));
    // World row: collected pieces in their quality, attribute pools behind the button.
    tap(h->rootLayout, "btnTab3");
    auto lq = row(h, "lqList", 0);
    ASSERT_TRUE(lq);
    EXPECT_EQ(text(lq, "textTitle"), "武器");
    EXPECT_EQ(text(lq, "item0/textBg"), "2");
    EXPECT_FALSE(shown(lq, "item1"));
    tap(lq, "btnAtt");
    EXPECT_EQ(pageOf(lq, "c1"), 1);
    auto att = std::dynamic_pointer_cast<pf::ui::List>(lq->getChild("attList"));
    EXPECT_EQ(att->numItems(), static_cast<int>(g_TujianMsg->getDbAttMsg(Value(1)).len()));
}

TEST_F(Handbook, NothingCollectedReadsZeroAndShowsQuestionMarks) {
    g_TujianMsg->setTbTujianMsgAll(Value());
    auto h = book();
    for (const char* t : {"textSBpro", "textproLB", "textproTT"}) EXPECT_EQ(text(h->rootLayout, t), "0%") << t;
    auto tao = row(h, "taoList", 0);
    EXPECT_EQ(text(tao, "textTitle"), "【龙鳞套装】套装(0/6)");
    auto tile = tao->getChild("item1")->asCom();
    EXPECT_EQ(tile->icon(), iconConTrol::getWenHaoIcon());
    EXPECT_FALSE(shown(tile, "textPj"));
}

TEST_F(Handbook, CardsByKindAndBrowsingToBothEnds) {
    auto h = book();
    h->showEuqDecPanle(Value(63000101));
    auto p = h->decPanle;
    ASSERT_TRUE(p && p->visible());
    EXPECT_EQ(pageOf(p, "c1"), 0);
    EXPECT_EQ(text(p, "textAtt1"), "攻击+20");
    EXPECT_EQ(text(p, "textAtt3"), "随机");
    EXPECT_EQ(text(p, "textAtt6"), "");
    EXPECT_EQ(text(p, "textTao"), "龙鳞套装套【5/6】");
    EXPECT_EQ(text(p, "textTaoAtt1").rfind("2件效果：", 0), 0u);
    // Back from the first piece of the first suit: the tip, the card stays.
    EXPECT_EQ(h->browse(-1), 0);
    EXPECT_EQ(tips.back().text, "无法再后退");
    EXPECT_EQ(h->shownId, 63000101);
    EXPECT_EQ(h->browse(1), 63000102);
    h->showEuqDecPanle(Value(63000106));  // shown: a tap only hides it
    EXPECT_FALSE(p->visible());
    h->showEuqDecPanle(Value(63000106));
    EXPECT_EQ(h->browse(1), 0);  // suit 2 is not listed
    EXPECT_EQ(tips.back().text, "无法再前进");

    // Special piece: fixed lines; kind 20 shows its value without "+", kind 18 keeps it.
    h->showEuqDecPanle(Value(0));
    h->showEuqDecPanle(Value(62000005));
    EXPECT_EQ(pageOf(p, "c1"), 1);
    const std::string t3 = text(p, "textAtt3"), t4 = text(p, "textAtt4");
    EXPECT_EQ(t3.substr(t3.size() - 1), "5");
    EXPECT_EQ(t3.find("+"), std::string::npos);
    EXPECT_NE(t4.find("+5"), std::string::npos);
    EXPECT_EQ(text(p, "textAtt5"), "");
    h->showEuqDecPanle(Value(0));
    h->showEuqDecPanle(Value(62000002));
    EXPECT_EQ(h->browse(-1), 62000001);
    // World piece: level range, random lines, its drop place.
    h->showEuqDecPanle(Value(0));
    h->showEuqDecPanle(Value(61000001));
    EXPECT_EQ(text(p, "zbLevText"), "1-10级");
    EXPECT_EQ(text(p, "textAtt1"), "随机");
    EXPECT_EQ(text(p, "textCC"), "新手村副本掉落");
    EXPECT_EQ(h->browse(1), 61000002);
    EXPECT_EQ(text(p, "title"), "皮甲");
}

}  // namespace
