// Lists: pools, renderers, virtual rows and clicks on items.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "UiFixture.h"

using namespace pf;
using namespace pf::ui;
using uitest::UiTest;

namespace {

// The list of the demo package: 300 x 500, rows of 300 x 100, so five rows in view.
class ListTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        main = open("Main", "MainScene");
        list = main->getChildAs<List>("list");
        ASSERT_NE(list, nullptr);
    }
    std::shared_ptr<Component> main;
    std::shared_ptr<List> list;
};

TEST_F(ListTest, VirtualListRendersOnlyRowsInViewAndReusesThem) {
    std::vector<int> rendered;
    std::set<Widget*> components;
    list->setVirtual();
    list->setItemRenderer([&](int i, const WidgetPtr& row) {
        rendered.push_back(i);
        components.insert(row.get());
        row->setText("row " + std::to_string(i));
        row->setData(i);
    });
    list->setNumItems(1000);
    EXPECT_EQ(list->numItems(), 1000);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->numChildren(), 5);
    EXPECT_EQ(list->scrollPane()->contentHeight(), 100000);

    // Half a row down: row 5 comes into view and only it is rendered.
    rendered.clear();
    list->scrollPane()->setPosY(50);
    EXPECT_EQ(rendered, (std::vector<int>{5}));
    EXPECT_EQ(list->numChildren(), 6);

    // Far down: the rows in view are rendered with their own indexes, on reused components.
    rendered.clear();
    list->scrollToView(500, false, true);
    EXPECT_EQ(rendered, (std::vector<int>{500, 501, 502, 503, 504}));
    EXPECT_EQ(components.size(), 6u);  // no component made beyond the rows once in view
    for (int c = 0; c < list->numChildren(); ++c) {
        int idx = list->childIndexToItemIndex(c);
        EXPECT_EQ(idx, 500 + c);
        EXPECT_EQ(list->getChildAt(c)->data().asInt(), idx);
        EXPECT_EQ(list->getChildAt(c)->text(), "row " + std::to_string(idx));
        EXPECT_EQ(list->getChildAt(c)->y(), idx * 100.0);
        EXPECT_TRUE(list->getChildAt(c)->isShown());
    }
    EXPECT_EQ(list->itemIndexToChildIndex(502), 2);
    EXPECT_EQ(list->itemIndexToChildIndex(10), -1);

    // Scrolled beyond the end: clamped to the last rows.
    rendered.clear();
    list->scrollToView(999);
    EXPECT_EQ(list->scrollPane()->posY(), 100000 - 500);
    EXPECT_EQ(rendered, (std::vector<int>{995, 996, 997, 998, 999}));

    // Fewer items: the position is clamped and the rows in view are drawn again.
    rendered.clear();
    list->setNumItems(3);
    EXPECT_EQ(list->scrollPane()->posY(), 0);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->numChildren(), 3);
    rendered.clear();
    list->refreshVirtualList();
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
    list->setNumItems(0);
    EXPECT_EQ(list->numChildren(), 0);
}

TEST_F(ListTest, PlainListFillsFromItsPool) {
    std::vector<int> rendered;
    list->setItemRenderer([&](int i, const WidgetPtr& row) {
        rendered.push_back(i);
        row->setText(std::to_string(i));
    });
    list->setNumItems(8);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(list->numChildren(), 8);
    EXPECT_EQ(list->getChildAt(7)->y(), 700);
    EXPECT_EQ(list->getChildAt(7)->resourceUrl(), "ui://demo/Row");
    EXPECT_FALSE(list->getChildAt(7)->isShown());  // below the view
    WidgetPtr third = list->getChildAt(2);

    list->setNumItems(2);
    EXPECT_EQ(list->poolSize(), 6u);
    EXPECT_EQ(third->parent(), nullptr);
    WidgetPtr back = list->addItemFromPool();
    EXPECT_EQ(list->poolSize(), 5u);
    EXPECT_EQ(back->parent(), list.get());
    EXPECT_EQ(back->y(), 200);

    list->removeChildToPool(list->getChildAt(0));
    EXPECT_EQ(list->getChildAt(0)->y(), 0);  // laid out again
    list->removeChildrenToPool();
    EXPECT_EQ(list->numChildren(), 0);
    EXPECT_EQ(list->poolSize(), 8u);
    EXPECT_EQ(list->addItemFromPool("ui://demo/Nope"), nullptr);
    EXPECT_EQ(diag, (std::vector<std::string>{"list 'MainScene/list': no item 'ui://demo/Nope'"}));
    auto tip = list->addItemFromPool("ui://demo/Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->resourceUrl(), "ui://demo/Tip");
}

TEST_F(ListTest, ClickOnARowReachesTheListAndScrollsItIntoView) {
    list->setVirtual();
    list->setItemRenderer([](int i, const WidgetPtr& row) { row->setData(i); });
    list->setNumItems(20);
    list->scrollPane()->setPosY(50);  // row 0 half out of view at the top
    std::vector<int> clicked, buttons;
    list->onClickItem(
        [&](const WidgetPtr& item) { clicked.push_back(static_cast<int>(item->data().asInt())); });
    for (int c = 0; c < list->numChildren(); ++c) {
        auto row = list->getChildAt(c)->asCom();
        // A raw pointer: a row's listener holding the row would keep it alive forever.
        Component* r = row.get();
        row->getChild("btn")->setClick(
            [&, r] { buttons.push_back(static_cast<int>(r->data().asInt())); });
    }
    // The row's button: its own listener, then the list hears of the row.
    auto row1 = list->getChildAt(list->itemIndexToChildIndex(1))->asCom();
    EXPECT_TRUE(click(row1->getChild("btn")));
    EXPECT_EQ(buttons, (std::vector<int>{1}));
    EXPECT_EQ(clicked, (std::vector<int>{1}));

    // A row partly out of view scrolls in when clicked.
    auto row0 = list->getChildAt(list->itemIndexToChildIndex(0));
    EXPECT_TRUE(click(row0));
    run(0.5);
    EXPECT_EQ(list->scrollPane()->posY(), 0);
    EXPECT_EQ(clicked, (std::vector<int>{1, 0}));

    list->setScrollItemToViewOnClick(false);
    list->scrollPane()->setPosY(50);
    EXPECT_TRUE(click(list->getChildAt(list->itemIndexToChildIndex(0))));
    run(0.5);
    EXPECT_EQ(list->scrollPane()->posY(), 50);
}

TEST_F(ListTest, GridAndRowLayouts) {
    auto grid = std::make_shared<List>();
    grid->setDefaultItem("ui://demo/Tip");  // 400 x 60
    NodeDef d;
    d.type = WidgetType::List;
    d.layout = "grid";
    d.columns = 2;
    d.lineGap = 10;
    d.columnGap = 5;
    d.width = 805;
    d.height = 130;
    d.scroll = "vertical";
    d.item = "ui://demo/Tip";
    grid->applyDef(d, false);
    root->addChild(grid);
    grid->setVirtual();
    std::vector<int> rendered;
    grid->setItemRenderer([&](int i, const WidgetPtr&) { rendered.push_back(i); });
    grid->setNumItems(9);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3}));  // two lines of two in 130 points
    EXPECT_EQ(grid->scrollPane()->contentHeight(), 5 * 70 - 10);
    EXPECT_EQ(grid->getChildAt(3)->x(), 405);
    EXPECT_EQ(grid->getChildAt(3)->y(), 70);
    rendered.clear();
    grid->scrollToView(8);
    EXPECT_EQ(rendered, (std::vector<int>{6, 7, 8}));
}

}  // namespace
