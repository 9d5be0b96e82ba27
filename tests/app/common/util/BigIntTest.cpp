// Big-number strings: plain and exact paths, carries, borrows, signs, decimals, short forms.
#include <gtest/gtest.h>

#include "app/common/bigInt.h"

namespace {

// A result written as "full|short" (short "-" when absent) for compact tables.
std::string show(const BigIntResult& r) {
    // Text gets a leading quote so that a result of the wrong type can't match: the number 408
    // prints as 408, the text as '408. Nil prints as "-" and so stays apart from an empty text.
    auto one = [](const Value& v) {
        if (v.isNil()) return std::string("-");
        return (v.isString() ? "'" : "") + v.toString();
    };
    return one(r.first) + "|" + one(r.second);
}

// The flag is the third argument of addBigInt, subBigInt and byBigInt, and it doesn't mean the
// same to all three. Adding 1234567890.5 and 0.25 keeps the decimals only when it is true, while
// 123456789 * 0.5 gives 61728394.50 when it is false and 61728394 when it is true.
struct Case {
    Value a, b;
    bool flag;
    std::string want;
};

// Exact values are held in groups of four digits, so 999999999 is 9, 9999, 9999; adding 1 turns
// both low groups to 0 and the top one to 10. The exact path returns text with a short form beside
// it, but a sum of zero comes back as the plain number 0 with no short form. Short forms are cut,
// not rounded: 999999995 reads 9.99亿.
TEST(BigInt, AddTakesPlainPathBelowNineCharactersAndExactPathFromNine) {
    const std::vector<Case> cases = {
        {"99999999", "99999999", false, "199999998|-"},  // both 8 characters: a number
        {12345678, -5, false, "12345673|-"},
        {"999999999", "1", false, "'1000000000|'10亿"},     // carry through every group
        {"1000000000", "-5", false, "'999999995|'9.99亿"},  // borrow across groups
        {"-1000000000", "5", false, "'-999999995|'-9.99亿"},
        {"-999999999", "-1", false, "'-1000000000|'-10亿"},
        {"1234567890.5", "0.25", false, "'1234567890|'12.34亿"},
        {"1234567890.5", "0.25", true, "'1234567890.75|'12.34亿"},
        {"12345678901.5", "0.00", true, "'12345678901.50|'123.45亿"},  // decimals kept with zeros
        {"1234567890.129", "0", true, "'1234567890.12|'12.34亿"},      // third decimal cut
        {"-1000000000", "1000000000", false, "0|-"},
        {"99999999999999999999", "1", false, "'100000000000000000000|'1垓"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the message
    // names the operands because the rows share one source line.
    for (const auto& c : cases)
        EXPECT_EQ(show(addBigInt(c.a, c.b, c.flag)), c.want)
            << c.a.toString() << " + " << c.b.toString();
}

// Taking away a negative value turns into an addition of magnitudes, so -5 minus -1000000000 is
// 999999995. In 100000000 - 1 the groups 1, 0000, 0000 become 0, 9999, 9999, and the empty top
// group must not be printed. Two values that differ only in their decimals give the number 0 when
// the decimals are dropped.
TEST(BigInt, SubtractHandlesBorrowsSignsAndZero) {
    const std::vector<Case> cases = {
        {"10", "3.5", false, "6.5|-"},
        {"10", "3.5", true, "6.5|-"},
        {"123456789", "123456780", false, "'9|'9"},  // zero top limbs skipped
        {"1", "100000000000", false, "'-99999999999|'-999.99亿"},
        {"100000000", "1", false, "'99999999|'99999999"},  // borrow through every group
        {"1234567890.55", "1234567890.50", true, "'0.05|-"},
        {"1234567890.55", "1234567890.50", false, "0|-"},
        {"1234567890", "1234567890", true, "0|-"},
        {"-1000000000", "5", false, "'-1000000005|'-10亿"},
        {"1000000000", "-5", false, "'1000000005|'10亿"},
        {"-5", "-1000000000", false, "'999999995|'9.99亿"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(subBigInt(c.a, c.b, c.flag)), c.want)
            << c.a.toString() << " - " << c.b.toString();
    EXPECT_EQ(show(subBigInt("10", "3.5", false, true)), "7|-");   // rounded up
    // This row tells rounding up from rounding away from zero: both turn 6.5 into 7, but only the
    // second would turn -6.5 into -7.
    EXPECT_EQ(show(subBigInt("3.5", "10", false, true)), "-6|-");  // towards plus infinity
}

// Unlike a plain sum, a plain product fills the short form too and loses its decimals: 2.5 * 3 is
// 7.5 and gives 7. Two factors of eight characters can still need the exact form, as 99999999
// squared has sixteen digits. Exact decimals stop at two, so 1234.5 * 123456.78 ends in .91.
TEST(BigInt, MultiplyPlainAndExact) {
    const std::vector<Case> cases = {
        {"12", "34", false, "408|408"},
        {"2.5", "3", true, "7|7"},
        {"123456789", "0.5", false, "'61728394.50|'61728394"},
        {"123456789", "0.5", true, "'61728394|'61728394"},
        {"1234.5", "123456.78", false, "'152407394.91|'1.52亿"},
        {"-123456789", "2", false, "'-246913578|'-2.46亿"},
        {"-123456789", "-2", false, "'246913578|'2.46亿"},
        {"99999999", "99999999", false, "'9999999800000001|'9999.99兆"},
        {"1234567890", "0", false, "0|-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(byBigInt(c.a, c.b, c.flag)), c.want)
            << c.a.toString() << " * " << c.b.toString();
}

// MaxBigInt answers whether the first value is at least the second, so equal values give true; it
// doesn't return the larger one.
TEST(BigInt, CompareExactlyForLongValues) {
    struct Cmp {
        Value a, b;
        bool want;
    };
    // Text length can't decide the order: 86419752.3 has ten characters and 123456789 nine, yet
    // the latter is larger. The two values around 10^20 appear in both orders because as doubles
    // they are equal, and "at least" would then be true both ways; only the false row shows the
    // difference.
    const std::vector<Cmp> cases = {
        {"123450000000", "123499990000", false},
        {"123456789", "86419752.3", true},
        {"-123456789012", "-5", false},
        {"-5", "-123456789012", true},
        {"123456789012", "123456789012", true},
        {"-123456789012", "5", false},
        {"5", "-123456789012", true},
        {"1234567890123456789.01", "1234567890123456789", true},
        {"1234567890123456789", "1234567890123456789.01", false},
        {"100000000000000000001", "100000000000000000000", true},  // beyond double precision
        {"100000000000000000000", "100000000000000000001", false},
        {999999999, 1000000000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaxBigInt(c.a, c.b), c.want) << c.a.toString() << " >= " << c.b.toString();
}

// The result is a percentage cut to one decimal, so 1 / 3 gives 33.3 and 5 / 3 gives 166.6. A zero
// divisor gives 0 whether it is a number, "0" or "0.0", and a negative ratio of long values gives
// 0 as well.
TEST(BigInt, Percentage) {
    struct Por {
        Value a, b;
        // When this is false a long ratio may pass 100: 12345678901 / 1234567890 gives 1000.
        bool isPro;
        double want;
    };
    const std::vector<Por> cases = {
        {1, 3, false, 33.3},
        {5, 3, true, 166.6},  // the cap belongs to long values
        {5, "0", false, 0},
        {5, 0, false, 0},
        {5, "0.0", false, 0},
        {"999999999", "1000000000", true, 99.9},
        {"1000000000", "999999999", true, 100},
        {"1", "123456789012", false, 0},
        {"12345678901", "1234567890", false, 1000},
        {"-12345678901", "1234567890", false, 0},
        // The magnitudes' whole digit counts scale the leading digits, not the text lengths.
        {"1234567890.5", "1234567890", false, 100},
        {"5000000000.25", "10000000000.5", false, 50},
    };
    // 33.3 and 166.6 have no exact binary form, so the comparison allows a few units in the last
    // place.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(porBigInt(c.a, c.b, c.isPro), c.want)
            << c.a.toString() << " / " << c.b.toString();
}

TEST(BigInt, ShortFormsInFourAndThreeDigitGroups) {
    struct Short {
        Value in;
        std::string shortForm, full;
    };
    // Zeros at the end of the decimals are dropped, so 150000000 gives 1.5亿 and not 1.50亿.
    const std::vector<Short> four = {
        {"123", "123", "123"},
        {"12345678", "12345678", "12345678"},  // no unit up to eight digits
        {"100000000", "1亿", "100000000"},
        {"123456789", "1.23亿", "123456789"},
        {"150000000", "1.5亿", "150000000"},
        {"1000000000", "10亿", "1000000000"},
        {"1234567890123456", "1234.56兆", "1234567890123456"},
        {"1234500000000000000000000", "1.23aa", "1234500000000000000000000"},
    };
    for (const auto& c : four) {
        // The short form comes first here, the reverse of the full-then-short order that show()
        // prints for sums and products.
        auto [s, f] = getBigIntByStr(c.in);
        EXPECT_EQ(s.toString(), c.shortForm) << c.in.toString();
        EXPECT_EQ(f.toString(), c.full) << c.in.toString();
    }
    // In groups of three the unit starts at four digits: 12345 splits into 12 and 345, and the 345
    // is cut to two decimals, giving 12.34k.
    const std::vector<Short> three = {
        {"12", "12", "12"},
        {"123", "123", "123"},
        {"1000", "1k", "1000"},
        {"10000", "10k", "10000"},
        {"12345", "12.34k", "12345"},
        {"999999", "999.99k", "999999"},
        {"1000000", "1m", "1000000"},
        {"1234567", "1.23m", "1234567"},
        {"1000000000000", "1n", "1000000000000"},
    };
    for (const auto& c : three) {
        auto [s, f] = getBigIntByStr2(c.in);
        EXPECT_EQ(s.toString(), c.shortForm) << c.in.toString();
        EXPECT_EQ(f.toString(), c.full) << c.in.toString();
    }
}

TEST(BigInt, ReadingCutsDecimalsAndAligns) {
    // The third decimal is cut, leaving the digits 1234567834 with the sign and the count of
    // decimals held apart. The limbs are filled from the right, lowest first: 7834, 3456, 12.
    auto [limbs, digits] = createBigInt("-12345678.349");
    EXPECT_TRUE(limbs.negative);
    EXPECT_EQ(limbs.decimals, 2);
    EXPECT_EQ(digits, "1234567834");
    EXPECT_EQ(limbs.limbs, (std::vector<int>{7834, 3456, 12}));
    // Both operands must have the same number of decimals before their limbs can be combined place
    // by place, so beside 1.5 the value 20 is stored as 200.
    auto [a, b] = getABCTTabms("1.5", "20");
    EXPECT_EQ(a.decimals, 1);
    EXPECT_EQ(b.limbs, (std::vector<int>{200}));
    EXPECT_EQ(show(getBigInt(BigIntLimbs{false, {0, 0, 0}, 0, 10000})), "0|-");
    EXPECT_EQ(floorBigInt("12345.67").toString(), "12345");
    EXPECT_EQ(floorBigInt("1234567890.55").toString(), "1234567890");
    EXPECT_EQ(floorBigInt("1.234567890").toString(), "1.234567890");  // point not near the end
}

}  // namespace
