// The item picker: colour limits and titles, the maximum, sect eligibility and perfect
// marks, relisting that keeps its own kind, the filter panel and the hand-back.
#include "CraftScreenEnv.h"

#include "app/gData/tbMsg/shimenMsg.h"
#include "app/views/craftParts.h"

namespace {

// Drives the item picker over an open forging screen, by widget clicks or by direct calls to
// touchSelect. The picks live in the shared store g_liandanMsg, not in the window: opening empties
// it, and a caller reads it when ports::b_seleEuqSence.closed fires. The bag and the sect task are
// also shared stores, so a test fills them before openPicker, which builds the list from them.
class Picker : public CraftScreenEnv {
  protected:
    // The picker opens over a caller.
    void SetUp() override {
        // A fatal assertion leaves only the function it fails in, so a failed base set-up still
        // returns here. The check keeps forging from being opened on a half-built environment.
        CraftScreenEnv::SetUp();
        if (!HasFatalFailure()) openForging();
    }
    // The order of the six parameters matters: limit, caller name, maximum, kind, title, mode.
    // Kind 0 lists equipment, 1 goods and 3 materials. The name "tester" comes back as the
    // argument of the closed signal. In sect mode (mode 2) the first value matches the id of the
    // stored task instead of a colour limit.
    std::shared_ptr<b_seleEuqSence> openPicker(const Value& limit, int64_t max, int kind,
                                               const Value& title = Value(),
                                               const Value& mode = Value(true)) {
        g_WndMgr->showWnd("b_seleEuqSence",
                          {limit, Value("tester"), Value(max), Value(kind), title, mode});
        return wnd<b_seleEuqSence>("b_seleEuqSence");
    }
    // The built cell of the bag list that shows an item.
    std::shared_ptr<pf::ui::Component> cellOf(const std::shared_ptr<b_seleEuqSence>& p,
                                              const char* list, int64_t id) {
        // Only cells that are built can be found, and the data is tested for a number before it is
        // read because the grid also holds filler cells. A missing list or id gives null. The
        // alias declared further down is usable here since member bodies are compiled after the
        // whole class.
        auto l = p->rootLayout->getChildAs<pf::ui::List>(list);
        for (const auto& c : l ? l->children() : std::vector<WidgetPtrAlias>{})
            if (c->data().isNumber() && c->data().asInt() == id) return c->asCom();
        return nullptr;
    }
    using WidgetPtrAlias = std::shared_ptr<pf::ui::Widget>;
    // As the player closes it: a main window re-shown stays outside the window stack.
    void closePicker() {
        // The window is looked up afresh, so the helper works on whichever picker is open. A
        // failed assertion ends only this helper, and the test that called it goes on.
        auto p = wnd<b_seleEuqSence>("b_seleEuqSence");
        ASSERT_TRUE(p && tap(p, "closeBtn"));
    }
    // False stands for a missing cell, a cell without the button and a hidden button alike.
    static bool selectable(const std::shared_ptr<pf::ui::Component>& cell) {
        auto b = cell ? cell->getChild("selectBtn") : nullptr;
        return b && b->visible();
    }
    // Only these pieces in the bag.
    void bagOf(std::initializer_list<std::tuple<int64_t, double, double>> pieces) {
        // The bag is emptied first so that the sample account's own pieces cannot appear in the
        // lists. The added pieces differ only in id, colour and grade, which are the values the
        // picker judges.
        g_bagMsg->setBagEuqTbMsgAll(Value::table());
        for (const auto& [id, colour, grade] : pieces) addPiece(id, 61000001, 10, colour, grade);
    }
};

TEST_F(Picker, ColourLimitsSetTheTitleAndTheEligiblePieces) {
    bagOf({{5001, 3, 1}, {5002, 5, 1}, {5003, 6, 1}});
    struct Case {
        Value limit;
        std::string title;
        bool ok3, ok5, ok6;
    };
    // A negative limit is a ceiling: -4 takes colour 3 and refuses 5 and 6. Limit 6 refuses 3 and
    // 5 and takes 6, and 0 takes all three.
    for (const auto& c : std::vector<Case>{{Value(-4), "只能选择紫色颜色及以下装备", true, false, false},
                                           {Value(6), "只能选择橙色颜色装备", false, false, true},
                                           {Value(0), "", true, true, true}}) {
        // The same caller title goes in each time, yet it is not expected in any case: the limit
        // decides the text, and 0 leaves it blank.
        auto p = openPicker(c.limit, 1, 0, Value("选择装备"));
        ASSERT_TRUE(p);
        EXPECT_EQ(textOf(p, "textTitle"), c.title) << c.limit.toString();
        EXPECT_EQ(selectable(cellOf(p, "equList", 5001)), c.ok3) << c.limit.toString();
        EXPECT_EQ(selectable(cellOf(p, "equList", 5002)), c.ok5) << c.limit.toString();
        EXPECT_EQ(selectable(cellOf(p, "equList", 5003)), c.ok6) << c.limit.toString();
        EXPECT_EQ(pageOf(p, "c1", "equList"), -1);
        closePicker();
    }
    // Goods in forging mode: no title whatever the caller passed.
    setGoods(12000311, 2);
    auto p = openPicker(Value(0), 1, 1, Value("选择物品"));
    EXPECT_EQ(textOf(p, "textTitle"), "");
}

TEST_F(Picker, TheMaximumHoldsAndTheCallerReadsThePicksInOrder) {
    bagOf({{5001, 3, 1}, {5002, 3, 1}, {5003, 3, 1}});
    std::vector<std::string> closedBy;
    std::vector<int64_t> seen;
    // The selection is read inside the signal, at the moment a real caller would read it. Each
    // close overwrites seen, so the last check concerns the second picker alone.
    recorded.add(ports::b_seleEuqSence.closed.connect([&](const std::string& who) {
        closedBy.push_back(who);
        seen = g_liandanMsg->getSelectID();
    }));
    // A leftover id is planted so that the emptying on opening can be observed.
    g_liandanMsg->setSelectID(777);
    auto p = openPicker(Value(0), 1, 0);
    EXPECT_EQ(g_liandanMsg->getSelectIDNums(), 0u) << "opening empties the selection";
    auto cell = cellOf(p, "equList", 5001);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(pf::ui::click(cell->getChild("selectBtn")));
    EXPECT_EQ(cell->getChild("selectBtn")->text(), "1");
    // With a maximum of 1 a second pick is refused with a tip; it does not replace the first, so
    // 5001 stays.
    p->touchSelect(5002, nullptr);
    EXPECT_TRUE(hasTip("已选择了1件装备"));
    EXPECT_EQ(g_liandanMsg->getSelectID(), (std::vector<int64_t>{5001}));
    ASSERT_TRUE(pf::ui::click(cell->getChild("selectBtn")));  // unmark
    EXPECT_EQ(cell->getChild("selectBtn")->text(), "0");
    // Unmarking 5001 has freed the only place, so the same touch that was refused before now
    // succeeds.
    p->touchSelect(5002, nullptr);
    EXPECT_EQ(g_liandanMsg->getSelectID(), (std::vector<int64_t>{5002}));
    closePicker();

    p = openPicker(Value(0), 2, 0);
    // Picked against id order on purpose: the caller must get 5003 before 5001, which a sorted
    // selection would not give.
    p->touchSelect(5003, nullptr);
    p->touchSelect(5001, nullptr);
    closePicker();
    EXPECT_EQ(closedBy, (std::vector<std::string>{"tester", "tester"}));
    EXPECT_EQ(seen, (std::vector<int64_t>{5003, 5001}));

    setGoods(12000311, 2);
    setGoods(12000312, 2);
    p = openPicker(Value(0), 1, 1);
    // Goods obey the same maximum, but their tip has its own wording, without the word for
    // equipment.
    p->touchSelect(12000311, nullptr);
    p->touchSelect(12000312, nullptr);
    EXPECT_TRUE(hasTip("已选择了1个"));
}

TEST_F(Picker, GoodsListsSkipEmptyAndFillTheGrid) {
    // A record with number 0 stays in the store, so the list itself has to leave it out.
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 12000027}, {"number", 0}}));
    setGoods(12000311, 2);
    setGoods(12000312, 1);
    setGoods(22000002, 4);
    auto p = openPicker(Value(0), 1, 1);
    EXPECT_EQ(pageOf(p, "c1"), 2);
    // The sample's goods (代金券 among them) and the two herbs; the empty card and the
    // material stay out.
    EXPECT_EQ(p->listed(), (std::vector<int64_t>{12000001, 12000010, 12000025, 12000135, 12000210,
                                                 12000212, 12000311, 12000312}));
    // Eight goods are listed but the grid has 35 items; the rest are empty cells.
    EXPECT_EQ(p->rootLayout->getChildAs<pf::ui::List>("goodsList")->numItems(), 35);
    // A goods answer while materials are listed lists materials again.
    closePicker();
    p = openPicker(Value(0), 1, 3);
    EXPECT_EQ(p->listed(), (std::vector<int64_t>{22000001, 22000002}));
    setGoods(22000003, 1);
    // The call passes 1, the goods kind, while the picker was opened with 3. The new material
    // turns up and no goods do, so the picker's own kind decides.
    ports::b_seleEuqSence.setGoodsList(1);
    EXPECT_EQ(p->listed(), (std::vector<int64_t>{22000001, 22000002, 22000003}));
}

TEST_F(Picker, SectModeMarksByTheTasksRequirements) {
    // Normal: colour 5 or better; perfect: grade 2 or better.
    g_shimenMsg->setTbshimenMsg(Value::object({{"id", 1}, {"rwCfgID", 1}, {"wmReCfgID", 2}}));
    // 5001 has the grade for perfect but only colour 3, so it fails the normal requirement and
    // gets no mark. 5002 meets only the normal one, and 5003 meets both.
    bagOf({{5001, 3, 2}, {5002, 5, 1}, {5003, 5, 2}});
    auto p = openPicker(Value(1), 1, 0, Value("上交一件紫色以上的装备"), Value(2));
    ASSERT_TRUE(p->sectMode());
    // In sect mode the caller's title is shown as given, unlike with a colour limit.
    EXPECT_EQ(textOf(p, "textTitle"), "上交一件紫色以上的装备");
    EXPECT_EQ(p->equMark(5001), b_seleEuqSence::Mark::NotEligible);
    EXPECT_EQ(p->equMark(5002), b_seleEuqSence::Mark::Eligible);
    EXPECT_EQ(p->equMark(5003), b_seleEuqSence::Mark::Perfect);
    EXPECT_FALSE(selectable(cellOf(p, "equList", 5001)));
    EXPECT_EQ(pageOf(p, "c1", ""), 0);
    closePicker();
    // A pill task: herbs are held but are not pills.
    g_shimenMsg->setTbshimenMsg(Value::object({{"id", 2}, {"rwCfgID", 12}, {"wmReCfgID", 12}}));
    setGoods(12000101, 2);
    setGoods(12000311, 2);
    p = openPicker(Value(2), 1, 1, Value("上交两颗丹药"), Value(2));
    // Both requirements of this task are number 12, and a pill that meets it is marked Eligible,
    // not Perfect.
    EXPECT_EQ(p->goodsMark(12000101), b_seleEuqSence::Mark::Eligible);
    EXPECT_EQ(p->goodsMark(12000311), b_seleEuqSence::Mark::NotEligible);
}

TEST_F(Picker, TheFilterPanelRelistsWhenItCloses) {
    bagOf({{5001, 2, 1}, {5002, 3, 1}, {5003, 2, 1}});
    // Limit, title and mode are all nil here, and the picker must still list every piece.
    auto p = openPicker(Value(), 1, 0, Value(), Value());
    EXPECT_EQ(p->listed().size(), 3u);
    EXPECT_EQ(textOf(p, "textBagNum"), "3/" + craft::numberText(g_bagMsg->getBagMaxNum()));
    ASSERT_TRUE(tap(p, "btnSx"));
    auto sx = p->saiXuan();
    ASSERT_TRUE(sx && sx->visible());
    ASSERT_TRUE(pf::ui::click(sx->getChild("item2")));  // green off
    // Switching one value off also clears item0, the mark that its whole row is on.
    EXPECT_EQ(sx->getChild("item2")->text(), "0");
    EXPECT_EQ(sx->getChild("item0")->text(), "0");
    EXPECT_EQ(p->listed().size(), 3u) << "nothing until the panel closes";
    // A socket value off and on again: its row is whole again, the colour row is not.
    ASSERT_TRUE(pf::ui::click(sx->getChild("item13")));
    ASSERT_TRUE(pf::ui::click(sx->getChild("item13")));
    EXPECT_EQ(sx->getChild("item10")->text(), "1");
    EXPECT_EQ(sx->getChild("item0")->text(), "0");
    ASSERT_TRUE(pf::ui::click(sx->getChild("closeBtn")));
    EXPECT_FALSE(sx->visible());
    // Pieces 5001 and 5003 have colour 2, which was switched off, so only 5002 with colour 3 is
    // left.
    EXPECT_EQ(p->listed(), (std::vector<int64_t>{5002}));
    EXPECT_EQ(textOf(p, "textBagNum").substr(0, 2), "3/") << "the count counts every piece";
    EXPECT_GE(p->rootLayout->getChildAs<pf::ui::List>("equList")->numItems(), 3);
    // The sort choice moves on and is kept.
    ASSERT_TRUE(tap(p, "btnSx"));
    // The panel fetched earlier is used again: closing only hid it, so the pointer still leads to
    // the shown one.
    ASSERT_TRUE(pf::ui::click(sx->getChild("item100")));
    EXPECT_EQ(p->sortChoice(), 1);
    EXPECT_EQ(sx->getController("c1")->selectedIndex(), 1);
    // The first tap moved the choice from 0 to 1; these two bring it back to 0, so three taps go
    // full circle.
    ASSERT_TRUE(pf::ui::click(sx->getChild("item101")));
    ASSERT_TRUE(pf::ui::click(sx->getChild("item102")));
    EXPECT_EQ(p->sortChoice(), 0);
}

TEST_F(Picker, WornPiecesAreListedByHero) {
    auto p = openPicker(Value(0), 1, 0);
    ASSERT_TRUE(tap(p, "btnHero"));
    EXPECT_EQ(pageOf(p, "c1"), 1);
    auto heroes = p->rootLayout->getChildAs<pf::ui::List>("heroList");
    ASSERT_TRUE(heroes && heroes->numItems() > 0);
    EXPECT_EQ(heroes->numItems(), 3) << "the heroes in play";
    // The sample heroes wear pieces (101 among them); a slot without one shows empty.
    int worn = 0;
    bool has101 = false;
    // This walks the built rows, not the item count. A cell's data is read only when its c2 page
    // is 0, the page of a slot with a piece, because an empty slot need not hold an id.
    for (int i = 0; i < heroes->numChildren(); ++i) {
        auto row = heroes->getChildAt(i)->asCom();
        for (int s = 1; s <= 6; ++s) {
            auto cell = row->getChild("cell" + std::to_string(s))->asCom();
            const bool piece = cell->getController("c2")->selectedIndex() == 0;
            worn += piece;
            has101 = has101 || (piece && cell->data().asInt() == 101);
        }
    }
    EXPECT_GT(worn, 0);
    EXPECT_TRUE(has101);
    ASSERT_TRUE(tap(p, "btnBag"));
    EXPECT_EQ(pageOf(p, "c1"), 0);
}

}  // namespace

namespace {

TEST_F(Picker, ATileTapShowsItsPopupAndTheNextTapOnlyHidesIt) {
    bagOf({{5001, 3, 1}, {5002, 4, 1}});
    auto p = openPicker(Value(0), 1, 0);
    // The lookup runs on every call, so a tile is never kept across a relisting. The id must be in
    // a built cell, as the result is used without a null check.
    auto tile = [&](int64_t id) { return cellOf(p, "equList", id)->getChild("euqItem"); };
    EXPECT_TRUE(pf::ui::click(tile(5001)));
    auto popup = p->equPopup();
    ASSERT_TRUE(popup && popup->visible());
    EXPECT_EQ(popup->getController("c4")->selectedIndex(), 1);
    // The card (640 x 1180 from the top left) covers the tiles: the background below the
    // lists hides it, a tile shows it again.
    EXPECT_EQ(pf::ui::tapAt(350, 1380).target, p->rootLayout->getChild("touchBg"));
    EXPECT_FALSE(popup->visible());
    EXPECT_TRUE(pf::ui::click(tile(5002)));
    EXPECT_TRUE(popup->visible());
    EXPECT_EQ(pf::ui::tapAt(350, 1380).target, p->rootLayout->getChild("touchBg"));
    EXPECT_FALSE(popup->visible());
    closePicker();

    setGoods(12000311, 4);
    // Goods have a popup of their own, separate from the equipment one, with the name in brackets
    // as its title.
    p = openPicker(Value(0), 1, 1);
    EXPECT_TRUE(pf::ui::click(cellOf(p, "goodsList", 12000311)->getChild("goodsItem")));
    ASSERT_TRUE(p->goodsPopup() && p->goodsPopup()->visible());
    EXPECT_EQ(p->goodsPopup()->getChild("title")->text(), "【赤阳草】");
}

}  // namespace
