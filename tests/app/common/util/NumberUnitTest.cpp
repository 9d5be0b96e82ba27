// Short number form: floored below 1000, one cut decimal and a unit letter from 1000 on.
#include <gtest/gtest.h>

#include <cmath>

#include "app/common/vemo_numData.h"
#include "platform/module/Module.h"

namespace {

// Below 1000 the value is floored, not cut toward zero, so -0.5 gives -1; negative values get no
// unit however large they are. From 1000 on the decimal is cut and a zero decimal is dropped: 1999
// gives 1.9K and 1050 gives 1K. Text that isn't a number counts as 0.
TEST(NumberToUnit, CutsToOneDecimalAndPicksTheUnitByDigitCount) {
    ASSERT_EQ(pf::loadModule("app.common.vemo_numData"), pf::LoadResult::Loaded);
    // Each row goes through this pointer, so a null must stop the test here.
    ASSERT_TRUE(g_numberData);
    struct Case {
        Value in;
        Value want;
    };
    const std::vector<Case> cases = {
        {999, 999},       {999.99, 999},     {0, 0},           {0.5, 0},
        {-5000, -5000},   {-0.5, -1},        {1000, "1K"},     {1000.5, "1K"},
        {1050, "1K"},     {1100, "1.1K"},    {1299, "1.2K"},   {1999, "1.9K"},
        {12345, "12.3K"}, {99999, "99.9K"},  {100000, "100K"}, {999999, "999.9K"},
        {1000000, "1M"},  {1234567, "1.2M"}, {1e9, "1G"},      {1e12, "1T"},
        {1e15, "1n"},     {1e18, "1A"},      {"1500", "1.5K"}, {"abc", 0},
    };
    for (const auto& c : cases) {
        const Value got = g_numberData->numberToUnit(c.in);
        // The type is compared on its own because the number 999 and the text "999" print alike.
        EXPECT_EQ(got.type() == Value::Type::String, c.want.isString()) << c.in.toString();
        EXPECT_EQ(got.toString(), c.want.toString()) << c.in.toString();
    }
}

TEST(NumberToUnit, ValuesBeyondTheTableKeepTheLastLetter) {
    pf::loadModule("app.common.vemo_numData");
    const std::string s = g_numberData->numberToUnit(std::pow(10.0, 84)).toString();
    EXPECT_EQ(s.back(), 'Z');
}

}  // namespace
