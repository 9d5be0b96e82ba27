// Forging: its two layouts, the picker hand-off, the cost and free-cost states, the checks of
// each recipe and the request.
#include "CraftScreenEnv.h"

#include "platform/settings/Settings.h"

namespace {

// Seeds the bag, opens the forging window and reads back its controller pages, texts, tips and
// requests. The picks live in g_liandanMsg, outside the window, so a test that changes them there
// calls reloadWnd before it reads the layout. In the window tests a press of the button ends
// either in a tip naming the refusal or in a request with code 101. The rules for the picks are
// also tested without a window, through forgePieceCheck and forgeEntriesCheck.
class Forging : public CraftScreenEnv {
  protected:
    // Stores the recipe the window reads when it opens, so call it before openForging. With the
    // window already open, the recipe is also passed to reloadWnd.
    void show(int64_t recipe) { pf::settings().setInt("curLQPeifan", recipe); }
    // Replaces the whole selection, so picks from an earlier call don't add up. Order matters, as
    // the first id fills the first slot. Nothing is redrawn here.
    void pick(std::initializer_list<int64_t> ids) {
        g_liandanMsg->cleanSelectID();
        for (auto id : ids) g_liandanMsg->setSelectID(id);
    }
};

// No recipe is stored here, so the window falls back to 20006, a one-slot recipe.
TEST_F(Forging, OneSlotRecipeGoesThroughThePickerAndItsCost) {
    addPiece(5001, 61000001, 12, 6);
    // Neither material of the step is held at first, whatever the sample bag holds.
    setGoods(12000025, 0);
    setGoods(12000001, 0);
    auto f = openForging();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->shownRecipe(), 20006);
    EXPECT_EQ(pageOf(f, "c1"), 1);
    EXPECT_EQ(pageOf(f, "c2"), 1) << "one slot, empty";
    EXPECT_EQ(pageOf(f, "c1", "textBg"), 0);
    ASSERT_TRUE(tap(f, "btn"));
    EXPECT_TRUE(hasTip("请选择装备"));

    // The slot opens the picker in forging mode; a piece marked there comes back.
    ASSERT_TRUE(tap(f, "textBg"));
    auto picker = wnd<b_seleEuqSence>("b_seleEuqSence");
    ASSERT_TRUE(picker && uiIsWndOpen("b_seleEuqSence"));
    EXPECT_TRUE(picker->forgingMode());
    // No reloadWnd follows the picker: the forging window has to show the piece by itself once the
    // picker is closed.
    picker->touchSelect(5001, nullptr);
    g_WndMgr->closeWnd("b_seleEuqSence");
    EXPECT_EQ(g_liandanMsg->getSelectID(), (std::vector<int64_t>{5001}));
    EXPECT_EQ(pageOf(f, "c2"), 0);
    EXPECT_EQ(pageOf(f, "c1", "textBg"), 1);
    // Level 12 takes the level-21 step: 2 of 12000025, 20 of 12000001, 1 灵草 (5 held).
    EXPECT_EQ(textOf(f, "clItem1/textNum"), "2");
    EXPECT_EQ(textOf(f, "textNums3"), "(5)");
    // Both materials stand at 0 here, and the tip names 12000001, the later of the two.
    const std::string shortName = g_getNameConTrol->getAllMsg(12000001).name + "不足";
    EXPECT_EQ(f->shortage(), std::optional<std::string>(shortName)) << "the last short one";
    EXPECT_EQ(pageOf(f, "c3"), 0);
    ASSERT_TRUE(tap(f, "btn"));
    EXPECT_TRUE(hasTip(shortName));
    // 10 covers the 2 needed and 30 covers the 20, so nothing is short after the reload and the
    // button sends.
    setGoods(12000025, 10);
    setGoods(12000001, 30);
    f->reloadWnd(Value(), false, true);
    EXPECT_FALSE(f->shortage());
    ASSERT_TRUE(tap(f, "btn"));
    ASSERT_TRUE(waitOp("request_geLiandanMsg", 101));
    const Value req = sent("request_geLiandanMsg").back();
    EXPECT_EQ(req.get("id").asInt(), 20006);
    // The picks travel under keys that start at 1, so key 1 is the first slot.
    EXPECT_EQ(req.get({"tbMsg", 1}).asInt(), 5001);
}

TEST_F(Forging, TheColourLimitOfOnePieceAndTheFreeCost) {
    double pack = 1;
    // Only level 1 is answered with a finished pack; other levels get 0. That and a piece of level
    // 8, below 10, make the forging free.
    recorded.add(ports::g_taskConTrol.getAchivementFinishNum.connect(
        [&](int64_t, int64_t level) { return level == 1 ? pack : 0.0; }));
    // The two pieces differ in colour only as far as the check goes: 6 is over the limit of 20001,
    // 5 is within it.
    addPiece(5001, 61000001, 8, 6);
    addPiece(5002, 61000002, 8, 5);
    show(20001);  // gold or lower; free materials below level 10 with the first pack
    auto f = openForging();
    pick({5001});
    f->reloadWnd(Value(), false, true);
    EXPECT_EQ(pageOf(f, "c3"), 1);
    EXPECT_TRUE(f->isFree());
    EXPECT_TRUE(f->shortage()) << "short, but free";
    // The refusal is about the colour, not the materials: being free lifts the shortage but not
    // the check of the piece.
    f->forge();
    EXPECT_TRUE(hasTip("装备类型不正确"));
    pick({5002});
    f->reloadWnd(Value(), false, true);
    f->forge();
    ASSERT_TRUE(waitOp("request_geLiandanMsg", 101));
    // No piece 4999 was added, so the check reports a missing piece instead of a wrong colour.
    EXPECT_EQ(forgePieceCheck(20001, 4999), std::optional<std::string>("请装备无"));
    EXPECT_FALSE(forgePieceCheck(20006, 5001)) << "any colour";
    EXPECT_EQ(forgePieceCheck(20007, 5002), std::optional<std::string>("装备类型不正确"));
    EXPECT_FALSE(forgePieceCheck(20007, 5001)) << "exactly orange";
}

TEST_F(Forging, ThreeSlotLayoutShowsPicksAndThePairCost) {
    addPiece(5001, 61000001, 12);
    addPiece(5002, 61000002, 35);
    show(20014);
    auto f = openForging();
    ASSERT_TRUE(f);
    EXPECT_EQ(pageOf(f, "c2"), 2);
    // Each slot has its own c1, apart from the window's: 0 is empty, 1 a piece, 2 an item with its
    // count.
    for (const char* s : {"textBg1", "textBg2", "textBg3"}) EXPECT_EQ(pageOf(f, "c1", s), 0) << s;
    pick({5001, 5002});
    f->reloadWnd(Value(), false, true);
    EXPECT_EQ(pageOf(f, "c1", "textBg1"), 1);
    EXPECT_EQ(pageOf(f, "c1", "textBg2"), 1);
    // Slot 3: item 12000002 by the higher level 35 (the level-21 step gives 2).
    EXPECT_EQ(pageOf(f, "c1", "textBg3"), 2);
    // The text is needed/held: 2 needed for level 35, none in the bag.
    EXPECT_EQ(textOf(f, "textBg3/goodsItem/textNum"), "2/0");
    // Gems show how many are held.
    setRune(81000001, 3);
    show(20008);
    // Passing the recipe switches the open window to it; the gem is picked only after that.
    f->reloadWnd(Value(20008), true);
    pick({81000001});
    f->reloadWnd(Value(), false, true);
    EXPECT_EQ(pageOf(f, "c1", "textBg1"), 2);
    EXPECT_EQ(textOf(f, "textBg1/goodsItem/textNum"), "1/3");
}

// Pieces are picked by the id given to addPiece, gems and goods by their item id. The stock is set
// right at the limits: 99 of 22000003 is one short of 100, and 81000005 gets none.
TEST_F(Forging, EachRecipeChecksItsPicks) {
    setRune(81000001, 2);
    setRune(81000002, 2);
    setRune(81000003, 2);
    setGoods(22000001, 100);
    setGoods(22000002, 100);
    setGoods(22000003, 99);
    addPiece(5001, 61000001, 10);
    addPiece(5002, 61000002, 10);
    addPiece(5003, 62000001, 10);
    addPiece(5004, 62000002, 10);
    addPiece(5005, 62000005, 10);
    addPiece(5006, 63000101, 10);
    addPiece(5007, 63000102, 10);
    addPiece(5008, 63000201, 10);
    addPiece(5009, 61000001, 10);
    struct Case {
        int64_t recipe;
        std::vector<int64_t> picks;
        const char* tip;  // nullptr: passes
    };
    // Each group puts refused picks before a pass that differs in as little as one entry. A
    // repeated id can pass: 22000001 twice is accepted with 100 held, so the 100 is asked per kind
    // and not per slot. 5001 and 5009 share item 61000001 and count as the same, while 5001 and
    // 5002 don't.
    const std::vector<Case> cases = {
        {20008, {81000001, 81000002}, "需要放入3个材料"},
        {20008, {81000001, 5001, 81000002}, "需要放置宝石"},
        {20008, {81000001, 81000002, 81000003}, "需要同颜色宝石"},
        {20008, {81000001, 81000002, 81000005}, "宝石数量0"},
        {20008, {81000001, 81000002, 81000001}, nullptr},
        {20012, {22000001, 22000002, 81000001}, "需要放入材料"},
        {20012, {22000001, 22000002, 22000003}, "每种材料需要100个"},
        {20012, {22000001, 22000002, 22000001}, nullptr},
        {20009, {5003, 5004, 5001}, "需要灵宝装备"},
        {20009, {5003, 5004, 5005}, nullptr},
        {20010, {5006, 5007, 5003}, "需要套装装备"},
        {20010, {5006, 5007, 5008}, nullptr},
        {20011, {5006, 5007, 5008}, "需要相同套装"},
        {20011, {5006, 5007, 5006}, nullptr},
        {20013, {5001}, "需要放入2个装备"},
        {20013, {5001, 5002}, "需要相同的装备"},
        {20013, {5001, 5009}, nullptr},
        {20015, {5003, 5004}, "需要相同的装备"},
        {20014, {5001, 5002}, nullptr},
    };
    for (const auto& c : cases) {
        const auto got = forgeEntriesCheck(c.recipe, c.picks);
        if (c.tip)
            EXPECT_EQ(got, std::optional<std::string>(c.tip)) << c.recipe;
        else
            EXPECT_FALSE(got) << c.recipe << ": " << got.value_or("");
    }
}

}  // namespace
