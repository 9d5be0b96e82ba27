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

}  // namespace
