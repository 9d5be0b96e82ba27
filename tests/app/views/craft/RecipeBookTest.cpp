// The recipe book over the furnace and forging: its order, the current recipe, the details,
// and the hand-back with its store-then-reload order.
#include "CraftScreenEnv.h"

#include "platform/settings/Settings.h"

namespace {

class RecipeBook : public CraftScreenEnv {
  protected:
    std::shared_ptr<d_peifangPanleD> openBook(int tab) {
        g_WndMgr->showWnd("d_peifangPanleD", {Value(tab)});
        return wnd<d_peifangPanleD>("d_peifangPanleD");
    }
};

TEST_F(RecipeBook, UnlockedRecipesComeFirstThenSortThenId) {
    setLevel(10);
    openFurnace();
    auto book = openBook(0);
    ASSERT_TRUE(book);
    // 10001 is open; 10003 (sort 1) and 10002 (sort 2, level 20) are locked.
    EXPECT_EQ(book->list(0), (std::vector<int64_t>{10001, 10003, 10002}));
    // Forging: 20020 (openLev -2) is never listed; 20009 (-1) and 20007 (level 40) locked last.
    EXPECT_EQ(book->list(1), (std::vector<int64_t>{20001, 20006, 20008, 20010, 20011, 20012, 20013,
                                                    20014, 20015, 20007, 20009}));
    EXPECT_EQ(book->current(), 10001);
    EXPECT_EQ(pageOf(book, "c1"), 0);
    EXPECT_EQ(textOf(book, "textTitle"), "攻击丹");
    EXPECT_EQ(textOf(book, "textStatus"), "");
    EXPECT_EQ(pageOf(book, "c2"), 0) << "the success bar of alchemy";
    EXPECT_EQ(textOf(book, "clItem1/textNum"), "2");
    // The highlighted row is the current one; a touch moves it.
    auto list = book->rootLayout->getChildAs<pf::ui::List>("peifList");
    ASSERT_TRUE(list && list->numChildren() >= 3);
    auto row = [&](int i) { return list->getChildAt(i)->asCom(); };
    EXPECT_EQ(row(0)->getController("c1")->selectedIndex(), 1);
    EXPECT_EQ(row(2)->getController("c2")->selectedIndex(), 0) << "locked";
    ASSERT_TRUE(pf::ui::click(row(2)));
    EXPECT_EQ(book->current(), 10002);
    EXPECT_EQ(row(0)->getController("c1")->selectedIndex(), 0);
    EXPECT_EQ(row(2)->getController("c1")->selectedIndex(), 1);
    EXPECT_EQ(textOf(book, "textStatus"), "角色20级解锁");
    EXPECT_EQ(textOf(book, "textNtime"), "炼丹时间：" + getStrTimeByS(5400, 2));

    // A locked recipe is refused and the book stays.
    ASSERT_TRUE(tap(book, "btn"));
    EXPECT_TRUE(hasTip("配方未获得"));
    EXPECT_TRUE(uiIsWndOpen("d_peifangPanleD"));
}

TEST_F(RecipeBook, TheForgingTabStartsAt20001WhileForgingShows20006) {
    auto forging = openForging();
    ASSERT_TRUE(forging);
    EXPECT_EQ(forging->shownRecipe(), 20006);
    auto book = openBook(1);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->current(), 20001);
    EXPECT_EQ(pageOf(book, "c2"), 1) << "no success bar for forging";
    EXPECT_EQ(textOf(book, "textType"), "使用类型：金色及以下装备");
}

TEST_F(RecipeBook, TheFurnaceStoresTheChoiceFirstAndMayRefuseIt) {
    herbs();
    auto furnace = openFurnace();
    ASSERT_TRUE(furnace);
    // Idle: the choice is shown; taking it again changes nothing.
    auto book = openBook(0);
    book->touchRecipe(10002);
    book->confirm();
    EXPECT_FALSE(uiIsWndOpen("d_peifangPanleD"));
    EXPECT_EQ(pf::settings().getInt("curDYPeifan", 0), 10002);
    EXPECT_EQ(furnace->shownRecipe(), 10002);

    // Refining: the book closes and stores, the furnace refuses.
    setOther(otherDBMsgID.curLiandanCfgID, Value(10002));
    setOther(otherDBMsgID.curLiandanStarTime, Value(kNow));
    furnace->reloadWnd(Value(), true);
    ASSERT_EQ(pageOf(furnace, "c1"), 1);
    book = openBook(0);
    book->touchRecipe(10001);
    book->confirm();
    EXPECT_FALSE(uiIsWndOpen("d_peifangPanleD"));
    EXPECT_EQ(pf::settings().getInt("curDYPeifan", 0), 10001);
    EXPECT_TRUE(hasTip("正在炼丹中,无法切换"));
    EXPECT_EQ(furnace->shownRecipe(), 10002);
}

TEST_F(RecipeBook, ForgingReloadsBeforeTheChoiceIsStored) {
    addPiece(5001, 61000001, 12);
    auto forging = openForging();
    ASSERT_TRUE(forging);
    g_liandanMsg->setSelectID(5001);
    // The recipe already shown changes nothing and keeps the selection.
    pf::settings().setInt("curLQPeifan", 20006);
    auto book = openBook(1);
    book->touchRecipe(20006);
    book->confirm();
    EXPECT_EQ(g_liandanMsg->getSelectIDNums(), 1u);
    // Another one empties the selection, shows it and is stored after.
    book = openBook(1);
    book->touchRecipe(20008);
    book->confirm();
    EXPECT_EQ(forging->shownRecipe(), 20008);
    EXPECT_EQ(g_liandanMsg->getSelectIDNums(), 0u);
    EXPECT_EQ(pf::settings().getInt("curLQPeifan", 0), 20008);
    EXPECT_EQ(pageOf(forging, "c2"), 2);
}

}  // namespace
