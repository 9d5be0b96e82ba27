// The checked conversion of server numbers into ids, counts, indexes, levels, codes and times.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/common/svNumber.h"
#include "app/init/resetGame.h"

namespace {

// The names of refused fields are kept globally, so the reset on both sides stops one test from
// seeing another's refusals.
class ServerNumber : public ::testing::Test {
  protected:
    void SetUp() override { resetGameGlobals(); }
    void TearDown() override { resetGameGlobals(); }
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();

// Limits are inclusive and depend on the kind: 2147483647 is a valid Count and 2147483648 isn't,
// while an Id may go up to 2^53. The range is symmetric, so a Level of -2147483648 is refused
// although it fits 32 bits. Infinity and NaN are refused too.
TEST_F(ServerNumber, EachKindTakesItsRangeAndRefusesTheRest) {
    struct Case {
        double v;
        SvKind kind;
        std::optional<int64_t> want;
    };
    const Case cases[] = {
        {90000001, SvKind::Id, 90000001},
        {-3.7, SvKind::Id, -3},  // toward zero, as the casts did
        {9007199254740992.0, SvKind::Id, int64_t{1} << 53},
        {18014398509481984.0, SvKind::Id, std::nullopt},  // 2^54
        {9.2233720368547758e18, SvKind::Id, std::nullopt},
        {2147483647, SvKind::Count, 2147483647},
        {2147483648.0, SvKind::Count, std::nullopt},
        {-2147483647, SvKind::Index, -2147483647},
        {-2147483648.0, SvKind::Level, std::nullopt},
        {1e10, SvKind::Code, std::nullopt},
        {253402300799, SvKind::Time, 253402300799},
        {253402300800.0, SvKind::Time, std::nullopt},
        {kInf, SvKind::Id, std::nullopt},
        {-kInf, SvKind::Time, std::nullopt},
        {std::nan(""), SvKind::Count, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v));
        EXPECT_EQ(svNumber(c.v, c.kind, "f"), c.want);
        // The plain range test has to agree with the conversion on every row.
        EXPECT_EQ(svInRange(c.v, c.kind), c.want.has_value());
    }
}

// The fallback stands in only for a value that is absent or no number. A number out of range gives
// nothing even when a fallback is passed: infinity with a fallback of 1.0 is refused, nil with the
// same fallback gives 1.0.
TEST_F(ServerNumber, DecodedValuesIntegersTextsAndAbsentOnes) {
    // A decoded 64-bit integer is checked without passing through a double.
    EXPECT_EQ(svNumber(Value(kI64Max), SvKind::Id, "id"), std::nullopt);
    EXPECT_EQ(svNumber(Value(int64_t{1} << 53), SvKind::Id, "id"), int64_t{1} << 53);
    EXPECT_EQ(svNumber(Value("12"), SvKind::Count, "n"), 12);
    EXPECT_EQ(svNumber(Value("1e400"), SvKind::Time, "t"), std::nullopt);
    EXPECT_EQ(svNumber(Value("nan"), SvKind::Time, "t", 5), 5);  // a text that reads as no number
    EXPECT_EQ(svNumber(Value(), SvKind::Level, "lev", 1), 1);
    EXPECT_EQ(svNumber(Value::table(), SvKind::Level, "lev", 1), 1);
    EXPECT_EQ(svFinite(Value(2.5), "hp", std::nullopt), 2.5);
    EXPECT_EQ(svFinite(Value(kInf), "hp", 1.0), std::nullopt);
    EXPECT_EQ(svFinite(Value(), "hp", 1.0), 1.0);
}

// Only the listed fields are checked, so the name in the good record plays no part. One field out
// of range refuses the whole record, even with a valid id, and refusing it twice still leaves a
// single entry in the set.
TEST_F(ServerNumber, RecordsOutOfRangeAreRefusedAndEachFieldIsLoggedOnce) {
    const Value good = Value::object({{"id", 1}, {"petID", 7}, {"name", "x"}});
    const Value bad = Value::object({{"id", 2}, {"petID", kI64Max}});
    const std::initializer_list<SvField> fields = {{"id", SvKind::Id}, {"petID", SvKind::Id}};
    EXPECT_TRUE(svRecordOk(good, fields));
    EXPECT_FALSE(svRecordOk(bad, fields));
    EXPECT_FALSE(svRecordOk(bad, fields));
    // The comparator is part of the set's type, so it must be spelled out for the two sets to be
    // comparable.
    EXPECT_EQ(svRefusedFields(), (std::set<std::string, std::less<>>{"petID"}));

    const Value map = Value::object({{1, good}, {2, bad}});
    // A refused record is left out and the others keep their keys, so lookups by key still hold.
    const Value kept = svRecordsOk(map, fields);
    EXPECT_EQ(kept.get(1), good);
    EXPECT_TRUE(kept.get(2).isNil());
    const Value clean = Value::object({{1, good}});
    EXPECT_EQ(svRecordsOk(clean, fields), clean);  // the same table, not a copy

    // The reset forgets the fields refused.
    resetGameGlobals();
    EXPECT_TRUE(svRefusedFields().empty());
}

}  // namespace
