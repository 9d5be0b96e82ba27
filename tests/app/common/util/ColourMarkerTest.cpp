// Text colours and value markers.
#include <gtest/gtest.h>

#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "platform/engine/Node.h"
#include "platform/ui/Widget.h"

namespace {

TEST(TextColour, IndexesColourEngineNodesAndUiTexts) {
    auto node = std::make_shared<pf::Node>();
    g_setTextColor(node.get(), 21);
    EXPECT_EQ(node->getColor(), (pf::Color3B{144, 238, 144}));  // 21 is the colour of 3
    g_setTextColor(node.get(), 24);
    EXPECT_EQ(node->getColor(), (pf::Color3B{165, 42, 42}));
    for (std::optional<int> index :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{36}}) {
        g_setTextColor(node.get(), 23);
        g_setTextColor(node.get(), index);
        EXPECT_EQ(node->getColor(), (pf::Color3B{255, 255, 255})) << index.value_or(-1);
    }
    g_setTextColor(static_cast<pf::Node*>(nullptr), 3);  // logged, no effect

    auto text = std::make_shared<pf::ui::Widget>(pf::ui::WidgetType::Text);
    g_setTextColor(text, *G_tb_TextColor.get(5));  // quality 5: colour index 25, yellow
    EXPECT_EQ(text->color(), "#FFFF00");
    EXPECT_FALSE(G_tb_TextColor.get(8));  // quality 8 has no colour
}

TEST(ValueMarkers, ReplacesEveryMarkerOutsideMultiByteCharacters) {
    struct Case {
        std::string text;
        std::vector<std::string> markers;
        std::vector<Value> values;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"攻击+x", {"x"}, {15}, "攻击+15"},  // marker at the end
        {"无标记", {"x"}, {15}, "无标记"},
        {"", {"x"}, {15}, ""},
        {"x和y和z", {"x", "y", "z"}, {7}, "7和7和7"},  // missing values take the first
        {"x/y", {"x", "y"}, {12.5, "名字"}, "12.5/名字"},
        {"xx", {"x"}, {1}, "11"},
        {"·x", {"x"}, {3}, "·3"},       // two-byte character before the marker
        {"😀x", {"x"}, {3}, "😀3"},       // four-byte character
        {"攻x击", {"x"}, {}, "攻x击"},  // no values: markers stay
        {"exact", {"x"}, {9}, "e9act"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g_inalienContentByTbNumber(c.text, c.markers, c.values), c.want) << c.text;
    EXPECT_EQ(g_inalienContentByTbNumber("造成x点伤害，持续y回合", {"x", "y"}, {100, 3}, "#00FF00"),
              "造成[color=#00FF00]100[/color]点伤害，持续[color=#00FF00]3[/color]回合");
}

}  // namespace
