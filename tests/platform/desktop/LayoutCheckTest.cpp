// The layout check's handling of the layers it is told to pass over: a skipped layer drawn
// over a text still stands behind it, a layer left out takes no part and shows again.
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "support/LayoutCheck.h"

using namespace desktoptest;

namespace {

class LayoutCheckLayers : public DesktopTest {};

// The findings of the check for one child of the screen, and those about its contrast.
std::vector<std::string> findingsOf(const std::vector<testsupport::layout::Finding>& all, const std::string& child) {
    std::vector<std::string> out;
    for (const auto& f : all)
        if (f.child == child) out.push_back(f.what);
    return out;
}
size_t contrastFindings(const std::vector<std::string>& what) {
    size_t n = 0;
    for (const auto& w : what) n += w.rfind("contrast ", 0) == 0;
    return n;
}

TEST_F(LayoutCheckLayers, ALayerLeftOutStandsBehindNoTextAndIsShownAgain) {
    if (!pf::desktop::Offscreen().ok()) GTEST_SKIP() << "SDL cannot make an offscreen renderer";
    // A magenta text, readable on the screen's dark ground, and a magenta box drawn after it
    // over it (as a flying effect passes over a name).
    auto text = child("textA");
    auto box = child("hiddenBox");
    ASSERT_TRUE(text && box);
    text->setColor("#FF00FF");
    box->setPosition(text->x(), text->y());
    box->setSize(text->width(), text->height());
    screen->setChildIndex(box, screen->numChildren() - 1);
    const auto without = findingsOf(testsupport::layout::checkLayout(screen), "textA");
    EXPECT_EQ(contrastFindings(without), 0u);

    box->setVisible(true);
    // Skipped, the box covers nothing but its pixels stand behind the text.
    testsupport::layout::Options skipped;
    skipped.skip.push_back(box);
    EXPECT_EQ(contrastFindings(findingsOf(testsupport::layout::checkLayout(screen, skipped), "textA")), 1u);
    // Left out, the text is judged as if the box were not there, and the box shows again.
    testsupport::layout::Options left;
    left.leaveOut.push_back(box);
    EXPECT_EQ(findingsOf(testsupport::layout::checkLayout(screen, left), "textA"), without);
    EXPECT_TRUE(box->visible());
}

// A panel of its own drawn after a text: a popup when it hides the text whole or is of a
// panel's size (the text is not shown then), but a small one that cuts the text (the next
// row of a grid's tiles over a name) draws over it by mistake.
TEST_F(LayoutCheckLayers, ASmallPanelCuttingATextIsAFaultAPopupOverItIsNot) {
    if (!pf::desktop::Offscreen().ok()) GTEST_SKIP() << "SDL cannot make an offscreen renderer";
    struct Case {
        const char* what;
        double x, y, w, h;  // the panel drawn after "textA" ("中" at 24 points from 100, 400)
        bool fault;
    } cases[] = {
        {"a tile over the text's lower half", 90, 414, 100, 100, true},
        {"a tile over the text's right half", 112, 390, 100, 80, true},
        {"a small popup over the whole text", 80, 380, 100, 100, false},
        {"a panel's size over its lower half", 90, 414, 400, 400, false},
        {"a tile clear of the text", 300, 400, 100, 100, false},
    };
    auto text = child("textA");
    ASSERT_TRUE(text);
    text->setColor("#FFFFFF");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tile = pf::ui::UIRoot::createObject("desk", "Popup");
        ASSERT_TRUE(tile);
        tile->setName("tile");
        tile->setPosition(c.x, c.y);
        tile->setSize(c.w, c.h);
        tile->asCom()->getChild("bg")->setSize(c.w, c.h);
        screen->addChild(tile);
        bool under = false;
        for (const auto& what : findingsOf(testsupport::layout::checkLayout(screen), "textA"))
            under = under || what.rfind("text drawn under tile", 0) == 0;
        EXPECT_EQ(under, c.fault);
        screen->removeChild(tile);
    }
}

// Actors of a field (monsters marching over it) pass in front of one another: that hides
// a label for a moment and is no fault of the layout. A widget that is no actor of the
// field cutting the same label still is.
TEST_F(LayoutCheckLayers, ActorsOfAFieldMayPassInFrontOfOneAnother) {
    if (!pf::desktop::Offscreen().ok()) GTEST_SKIP() << "SDL cannot make an offscreen renderer";
    auto field = pf::ui::UIRoot::createObject("desk", "Field");
    ASSERT_TRUE(field);
    field->setName("field");
    field->setPosition(0, 1000);
    screen->addChild(field);
    auto a = pf::ui::UIRoot::createObject("desk", "Actor"), b = pf::ui::UIRoot::createObject("desk", "Actor");
    a->setName("a");
    b->setName("b");
    a->setPosition(100, 20);
    b->setPosition(110, 35);  // in front of a's label, drawn after it
    field->asCom()->addChild(a);
    field->asCom()->addChild(b);
    auto underOf = [&](const testsupport::layout::Options& o) {
        std::vector<std::string> out;
        for (const auto& what : findingsOf(testsupport::layout::checkLayout(screen, o), "field/a/label"))
            if (what.rfind("text drawn under", 0) == 0 || what.rfind("text overlaps", 0) == 0) out.push_back(what);
        return out;
    };
    EXPECT_EQ(underOf({}).size(), 1u) << "without the field named, b cuts a's label";
    testsupport::layout::Options o;
    o.fields = {field};
    EXPECT_TRUE(underOf(o).empty());
    // A tile of the screen drawn over the field cuts the label all the same.
    auto tile = pf::ui::UIRoot::createObject("desk", "Popup");
    tile->setName("tile");
    tile->setPosition(100, 1045);  // over the label's lower half
    tile->setSize(50, 50);
    tile->asCom()->getChild("bg")->setSize(50, 50);
    screen->addChild(tile);
    const auto withTile = underOf(o);
    ASSERT_EQ(withTile.size(), 1u);
    EXPECT_EQ(withTile[0], "text drawn under tile/bg");
}

}  // namespace
