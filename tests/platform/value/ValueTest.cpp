/*
 * Checks what a dynamic value and its table do: conversion between numbers and texts, equality,
 * key rules, insertion order, sequence length, sharing, and changes made during a walk. Copies of
 * a Value that holds a table reach the same Table, and tbl() gives access to it for calls such as
 * insert, remove and forEach. Setting a nil Value removes an entry, and many tests depend on that.
 * Later tests build tables from a TableShape, alone or in a group, and compare them with plain
 * tables or with fixed results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/value/Value.h"

TEST(NumberToText, FollowsTheShortestFourteenDigitRule) {
    struct Case {
        double in;
        const char* out;
    } cases[] = {
        {0, "0"},           {-0.0, "0"},         {12, "12"},
        {12.0, "12"},       {1.5, "1.5"},        {12.34, "12.34"},
        {0.1 + 0.2, "0.3"}, {1e14, "1e+14"},     {123456789012345.0, "1.2345678901234e+14"},
        {1e-5, "1e-05"},    {0.0001, "0.0001"},  {-3.25, "-3.25"},
        {1e300, "1e+300"},  {5e-324, "4.9406564584125e-324"},
        {99999999999999.0, "99999999999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberToText(c.in), c.out) << c.in;
    EXPECT_EQ(Value(12).toString(), "12");
    // Integers follow the same rule as reals: the fifteen digits of 123456789012345 are cut to
    // fourteen, so the text of a large integer does not read back as the same number.
    EXPECT_EQ(Value(int64_t(123456789012345)).toString(), "1.2345678901234e+14");
    EXPECT_EQ(Value(int64_t(-42)).toString(), "-42");
}

// The whole text must form a number, with only blanks allowed around it. "12a", "1e" and "0x"
// therefore give nothing instead of the part that could be read, and inf and nan are refused
// although strtod accepts them. A sign may stand before a hexadecimal number: "-0x10" is -16.
TEST(TextToNumber, AcceptsOnlyNumbers) {
    struct Case {
        const char* in;
        std::optional<double> out;
    } cases[] = {
        {" 12", 12},   {"12 ", 12},        {"0x10", 16},  {"-0x10", -16},     {"1e3", 1000},
        {"-2.5", -2.5}, {".5", 0.5},       {"5.", 5},     {"+7", 7},          {"abc", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt}, {"1e", std::nullopt}, {"12a", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x", std::nullopt}, {".", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(textToNumber(c.in), c.out) << '"' << c.in << '"';
    EXPECT_EQ(Value("42").asInt(), 42);
    // The argument of asInt is the result for a text that is not a number.
    EXPECT_EQ(Value("x").asInt(-1), -1);
}

// A real key with an integral value is stored as the integer, so 2.0 and 2 name one entry and the
// second set replaces "a" with "b". Without this a computed key such as 4 / 2.0 would miss what
// was stored under 2.
TEST(ValueTable, NormalisesIntegralRealKeys) {
    Value t = Value::table();
    t.set(2.0, "a");
    EXPECT_EQ(t.get(2).asString(), "a");
    t.set(2, "b");
    EXPECT_EQ(t.tbl()->size(), 1u);
    EXPECT_EQ(t.get(2.0).asString(), "b");
    t.set(2.5, "c");
    EXPECT_EQ(t.get(2.5).asString(), "c");
    t.set("2", "text key");
    EXPECT_EQ(t.get(2).asString(), "b") << "the text \"2\" is another key";
    // The three keys are the integer 2, the real 2.5 and the text "2".
    EXPECT_EQ(t.tbl()->size(), 3u);
}

TEST(ValueTable, IteratesInInsertionOrder) {
    Value t = Value::table();
    t.set("z", 1);
    t.set(10, 2);
    t.set("a", 3);
    t.set(1, 4);
    t.set(10, Value());  // removed
    t.set(10, 5);        // re-added goes last
    std::vector<std::string> seen;
    t.tbl()->forEach([&](const Value& k, const Value&) { seen.push_back(k.toString()); });
    // Replacing would keep a key's place, but 10 was removed in between, so it follows 1 although
    // it was first added before "a".
    EXPECT_EQ(seen, (std::vector<std::string>{"z", "a", "1", "10"}));
    // Key 1 continues the sequence, so its value 4 is written bare; 10 lies outside it and needs
    // its key in brackets.
    EXPECT_EQ(t.dump(), "{z = 1, a = 3, 4, [10] = 5}");
}

// The length counts 1, 2, 3 and so on up to the first missing key, not the number of entries. With
// 1, 2, 3 and 5 present it is 3, and a table holding only key 2 has length 0.
TEST(ValueTable, SequenceLengthStopsAtTheFirstHole) {
    Value t = Value::array({1, 2, 3});
    EXPECT_EQ(t.len(), 3);
    t.set(5, 5);
    EXPECT_EQ(t.len(), 3);
    t.set(4, 4);
    EXPECT_EQ(t.len(), 5) << "filling the hole joins the later items";
    t.set(2, Value());
    EXPECT_EQ(t.len(), 1);
    Value u = Value::table();
    u.set(2, "x");
    EXPECT_EQ(u.len(), 0);
    Value seq = Value::array({"a", "c"});
    Table& s = *seq.tbl();
    // insert moves the items from that position up by one, and remove closes the gap again: a, c
    // becomes a, b, c and then b, c.
    s.insert(2, "b");
    EXPECT_EQ(s.get(2).asString(), "b");
    EXPECT_EQ(s.get(3).asString(), "c");
    EXPECT_EQ(s.remove(1).asString(), "a");
    EXPECT_EQ(s.len(), 2);
    EXPECT_EQ(s.get(1).asString(), "b");
}

// Assigning a Value shares its table, so the id set through `same` shows up in `row`. Only
// deepCopy separates them, and it has to copy nested tables too: the 9 written to the copy's "sub"
// must not appear in the original, which still holds 1.
TEST(ValueTable, SharedByReferenceCopiedDeep) {
    Value row = Value::object({{"id", 1}, {"sub", Value::array({1})}});
    Value same = row;
    same.set("id", 2);
    EXPECT_EQ(row.get("id").asInt(), 2);
    Value copy = row.deepCopy();
    copy.get("sub").set(1, 9);
    // A list of keys is followed as a path: first "sub", then item 1 of what is found there.
    EXPECT_EQ(row.get({"sub", 1}).asInt(), 1);
    EXPECT_NE(copy, row);
    EXPECT_EQ(same, row);
}

// Removing half of the keys must not break the search for those that remain. The odd keys go,
// leaving 500 entries, and with key 1 among the removed the length is 0 despite them.
TEST(ValueTable, ManyRemovalsKeepLookupsRight) {
    Value t = Value::table();
    for (int i = 1; i <= 1000; ++i) t.set(i, i * 2);
    for (int i = 1; i <= 1000; i += 2) t.set(i, Value());
    EXPECT_EQ(t.tbl()->size(), 500u);
    for (int i = 2; i <= 1000; i += 2) ASSERT_EQ(t.get(i).asInt(), i * 2);
    EXPECT_TRUE(t.get(3).isNil());
    EXPECT_EQ(t.len(), 0);
}

// Equality looks at the kind as well as the content: 5 is not "5", and false is not nil though
// both count as untrue. Integers and reals are one kind here, so 5 equals 5.0. Zero and the empty
// text are true, unlike in C++.
TEST(ValueEquality, DistinguishesNumbersFromTexts) {
    EXPECT_NE(Value(5), Value("5"));
    EXPECT_EQ(Value(5), Value(5.0));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
    EXPECT_NE(Value(false), Value());
    EXPECT_FALSE(Value().truthy());
    EXPECT_FALSE(Value(false).truthy());
    EXPECT_TRUE(Value(0).truthy());
    EXPECT_TRUE(Value("").truthy());
}

TEST(ValueDump, QuotesAndNests) {
    Value t = Value::object({{"name", "a\"b"}, {"list", Value::array({1, 2.5})}, {"my key", true}});
    // A key that cannot stand as a plain name, here because of its blank, is written quoted in
    // brackets.
    EXPECT_EQ(t.dump(), "{name = \"a\\\"b\", list = {1, 2.5}, [\"my key\"] = true}");
    Value self = Value::table();
    self.set("me", self);
    // The depth limit ends the output for a table that holds itself: with 2, two levels are
    // written out and the third becomes {...}.
    EXPECT_EQ(self.dump(2), "{me = {me = {...}}}");
    self.set("me", Value());  // tables are reference-counted: a cycle must be broken
}

// The callback may remove and add entries while forEach runs. Key 1 removes 1 and 2, key 3 removes
// 3 and 4, and so on to 39, which makes 20 visits out of 40 entries.
TEST(ValueTable, ChangesDuringIterationAreSafe) {
    Value t = Value::table();
    for (int i = 1; i <= 40; ++i) t.set(i, i);
    int visited = 0;
    t.tbl()->forEach([&](const Value& k, const Value&) {
        ++visited;
        t.set(k, Value());                   // removing the current entry
        t.set(k.asInt() + 1, Value());       // and the next one: it is skipped
        t.set(Value("new" + k.toString()), 1);  // added entries are not visited
    });
    EXPECT_EQ(visited, 20);
    // What remains are the 20 texts "new1", "new3" up to "new39", one from each visit.
    EXPECT_EQ(t.tbl()->size(), 20u);
    EXPECT_EQ(t.get("new1").asInt(), 1);
    EXPECT_TRUE(t.get("new2").isNil());
}

// Texts may be stored in different ways depending on their length, and this must not show. The
// lengths tried are 15, 42, 0 and 16, so that both sides of a short limit are covered.
TEST(ValueText, ShortAndLongTextsBehaveAlike) {
    const std::string shortText = "fifteen chars!!";  // held inline
    const std::string longText = "a text that is longer than the inline room";
    for (const std::string& s : {shortText, longText, std::string(), std::string(16, 'x')}) {
        Value a(s);
        Value b = a;
        EXPECT_EQ(b.asString(), s);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, Value(std::string_view(s)));
        EXPECT_EQ(a.len(), static_cast<int64_t>(s.size()));
        // Equal texts need equal hashes whichever constructor made them, or a table would not find
        // a key given in another form.
        EXPECT_EQ(a.hash(), Value(s.c_str()).hash());
        Value moved = std::move(b);
        EXPECT_EQ(moved.asString(), s);
        // One variable goes from number to text to table and back to text, so assignment has to
        // replace each kind of content with another.
        Value assigned = 5;
        assigned = moved;
        EXPECT_EQ(assigned.asString(), s);
        assigned = Value::table();
        EXPECT_TRUE(assigned.isTable());
        assigned = moved;
        EXPECT_EQ(assigned.asString(), s);
        assigned = assigned;  // self-assignment keeps the value
        EXPECT_EQ(assigned.asString(), s);
    }
    EXPECT_NE(Value(shortText), Value(longText));
    EXPECT_NE(Value(longText), Value(longText + "!"));
}

// An assignment may drop the last holder of the table from which the new value comes. The new
// value must therefore be held before the old one is released, or it would be destroyed on the
// way.
TEST(ValueText, ReplacingATableByWhatItHolds) {
    Value holder = Value::table();
    holder.set(1, Value(std::string(40, 'z')));
    Table* t = holder.tbl();
    std::vector<std::pair<Value, Value>> snapshot = t->entries();
    holder = snapshot[0].second;
    EXPECT_EQ(holder.asString(), std::string(40, 'z'));
    Value inner = Value::table();
    Value outer = Value::object({{"in", inner}});
    // From here the outer table is the only holder of the inner one.
    inner = Value();
    outer = outer.get("in");  // the outer table goes away as its member is taken
    EXPECT_TRUE(outer.isTable());
}

// Four kinds of keys are mixed in one table of 20,000 entries to put the key search under load.
// The stride of 1024 gives integers whose low ten bits are all zero, which would pile up in a hash
// table that picks its slot from those bits alone.
TEST(ValueTable, LargeTablesKeepEveryKindOfKey) {
    Value t = Value::table();
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        t.set(i * 1024, i);                                      // power-of-two strides
        t.set(Value("k" + std::to_string(i)), i);                // short texts
        t.set(Value(std::string(20, 'L') + std::to_string(i)), i);  // long texts
        t.set(i + 0.5, i);                                       // non-integral reals
    }
    t.set(true, "yes");
    Value key = Value::table();
    t.set(key, "by table");
    // The two extra entries are the keys `true` and the table.
    EXPECT_EQ(t.tbl()->size(), static_cast<size_t>(4 * n + 2));
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(t.get(i * 1024).asInt(), i);
        ASSERT_EQ(t.get(double(i * 1024)).asInt(), i);
        ASSERT_EQ(t.get(Value("k" + std::to_string(i))).asInt(), i);
        ASSERT_EQ(t.get(Value(std::string(20, 'L') + std::to_string(i))).asInt(), i);
        ASSERT_EQ(t.get(i + 0.5).asInt(), i);
    }
    EXPECT_EQ(t.get(true).asString(), "yes");
    EXPECT_EQ(t.get(key).asString(), "by table");
    // A table used as a key is matched by identity: another empty table does not find the entry.
    EXPECT_TRUE(t.get(Value::table()).isNil());
    EXPECT_TRUE(t.get(false).isNil());
    EXPECT_TRUE(t.get(3).isNil());
    EXPECT_TRUE(t.get("k").isNil());
    EXPECT_EQ(t.len(), 0) << "1 is not a key";
    t.set(1, "one");
    EXPECT_EQ(t.len(), 1);
    // Remove every other key of each kind, then check the rest and re-add.
    for (int i = 0; i < n; i += 2) {
        t.set(i * 1024, Value());
        t.set(Value("k" + std::to_string(i)), Value());
        t.set(i + 0.5, Value());
    }
    // Key 1 made it 4 * n + 3 = 20,003 entries. The loop removed 2,500 of each of three kinds,
    // which leaves 12,503; the long texts are all kept.
    EXPECT_EQ(t.tbl()->size(), static_cast<size_t>(4 * n + 3 - 3 * (n / 2)));
    for (int i = 0; i < n; ++i) {
        const bool gone = i % 2 == 0;
        ASSERT_EQ(t.get(i * 1024).isNil(), gone) << i;
        ASSERT_EQ(t.get(Value("k" + std::to_string(i))).isNil(), gone) << i;
        ASSERT_EQ(t.get(i + 0.5).isNil(), gone) << i;
        ASSERT_EQ(t.get(Value(std::string(20, 'L') + std::to_string(i))).asInt(), i);
    }
    for (int i = 0; i < n; i += 2) t.set(i * 1024, -i);
    for (int i = 0; i < n; ++i) ASSERT_EQ(t.get(i * 1024).asInt(), i % 2 ? i : -i);
    // Re-added keys go last, in the order they were added.
    std::vector<Value> keys = t.tbl()->keys();
    ASSERT_GE(keys.size(), static_cast<size_t>(n / 2));
    // The 2,500 keys added again fill the end of the list, from 0 for the first to 4998 * 1024 for
    // the last.
    EXPECT_EQ(keys[keys.size() - n / 2], Value(0));
    EXPECT_EQ(keys.back(), Value((n - 2) * 1024));
}

// The sequence rules must hold at a size where items are many: removing 1500 cuts the length to
// 1499, and setting it again through the real key 1500.0 joins both halves to 3000.
TEST(ValueTable, SequenceInALargeTable) {
    Value t = Value::table();
    for (int i = 1; i <= 3000; ++i) t.push(i);
    EXPECT_EQ(t.len(), 3000);
    t.set(1500, Value());
    EXPECT_EQ(t.len(), 1499);
    t.set(1500.0, 1500);
    EXPECT_EQ(t.len(), 3000);
    Table& s = *t.tbl();
    // Inserting at the front moves all 3,000 items up, so the value 3000 is now under key 3001.
    // The remove below must restore each item to its old key.
    s.insert(1, 0);
    EXPECT_EQ(t.len(), 3001);
    EXPECT_EQ(t.get(1).asInt(), 0);
    EXPECT_EQ(t.get(3001).asInt(), 3000);
    EXPECT_EQ(s.remove(1).asInt(), 0);
    EXPECT_EQ(t.len(), 3000);
    for (int i = 1; i <= 3000; ++i) ASSERT_EQ(t.get(i).asInt(), i);
    s.clear();
    EXPECT_EQ(t.len(), 0);
    EXPECT_TRUE(t.get(1).isNil());
    t.set(1, 1);
    EXPECT_EQ(t.len(), 1);
}

// NaN does not equal itself and nil stands for no entry, so neither can serve as a key: setting
// one changes nothing and reading NaN gives nil. Negative zero is the same key as 0. The real
// 1e300 is integral but too large for a 64-bit integer, and it must still be found.
TEST(ValueTable, OddKeys) {
    Value t = Value::table();
    t.set(std::nan(""), 1);  // ignored
    t.set(Value(), 1);       // ignored
    EXPECT_TRUE(t.tbl()->empty());
    t.set(-0.0, "zero");
    EXPECT_EQ(t.get(0).asString(), "zero");
    t.set(1e300, "big");
    EXPECT_EQ(t.get(1e300).asString(), "big");
    EXPECT_TRUE(t.get(std::nan("")).isNil());
    EXPECT_EQ(t.tbl()->size(), 2u);
}

// Reserving room must leave entries, order and length as they were. The first key stays in front
// even after its value is replaced, and a deep copy keeps the same order.
TEST(ValueTable, ReserveChangesNothingVisible) {
    Value t = Value::table();
    t.set("a", 1);
    t.tbl()->reserve(100);
    for (int i = 1; i <= 50; ++i) t.set(i, i);
    t.set("a", 2);
    EXPECT_EQ(t.tbl()->size(), 51u);
    EXPECT_EQ(t.len(), 50);
    EXPECT_EQ(t.tbl()->keys().front(), Value("a"));
    EXPECT_EQ(t.get("a").asInt(), 2);
    Value copy = t.deepCopy();
    EXPECT_EQ(copy.dump(), t.dump());
}

TEST(ValueTable, ChangesDuringIterationOfALargeTable) {
    Value t = Value::table();
    for (int i = 1; i <= 400; ++i) t.set(Value("key" + std::to_string(i)), i);
    int visited = 0;
    // Both `k` and `v` are read after their entry has been removed, so forEach has to keep them
    // usable until the callback returns.
    t.tbl()->forEach([&](const Value& k, const Value& v) {
        ++visited;
        t.set(k, Value());
        t.set(Value("key" + std::to_string(v.asInt() + 1)), Value());
        t.set(Value("added" + k.asString()), 1);
    });
    // Keys 1, 3 up to 399 are visited, each removing the one after it, and each leaves one
    // "addedkey" entry behind.
    EXPECT_EQ(visited, 200);
    EXPECT_EQ(t.tbl()->size(), 200u);
    EXPECT_EQ(t.get("addedkey1").asInt(), 1);
    EXPECT_TRUE(t.get("addedkey2").isNil());
    EXPECT_TRUE(t.get("key399").isNil());
    // Compaction after the walk keeps lookups right.
    for (int i = 1; i <= 400; i += 2) t.set(Value("addedkey" + std::to_string(i)), Value());
    EXPECT_TRUE(t.tbl()->empty());
    t.set("again", 1);
    EXPECT_EQ(t.get("again").asInt(), 1);
    EXPECT_EQ(t.tbl()->size(), 1u);
}

namespace {
// Keys and values of a table in iteration order, as text.
std::string order(const Value& t) {
    std::string out;
    t.tbl()->forEach([&](const Value& k, const Value& v) {
        // The blank after each entry is also part of the expected texts, as in "1=20 2=30 ".
        out += k.toString() + "=" + v.toString() + " ";
    });
    return out;
}
}  // namespace

// A shaped table takes its keys from a shared shape and gets only the values of its own. Callers
// must not be able to tell it from a plain table, so each change is applied to both kinds and the
// results are compared; the "none" row compares them before any change.
TEST(ValueShapedTable, BehavesAsTheTableItStandsFor) {
    const auto shape = TableShape::make({"id", "name", Value(2.0), "lev"});
    ASSERT_TRUE(shape);
    // Values are matched to the shape's keys by position: id is 7, name is "x", key 2 is true and
    // lev is 3.
    auto make = [&] { return Table::shaped(shape, {7, "x", true, 3}); };
    // Each change, on a shaped table and on a plain one filled in the same order.
    const std::vector<std::pair<const char*, std::function<void(const Value&)>>> changes = {
        {"none", [](const Value&) {}},
        {"replace", [](const Value& t) { t.set("name", "y"); }},
        {"add", [](const Value& t) { t.set("new", 1); }},
        {"remove", [](const Value& t) { t.set("name", Value()); }},
        {"push", [](const Value& t) { t.push("p"); }},
        {"insert", [](const Value& t) { t.tbl()->insert(1, "first"); }},
        {"real key", [](const Value& t) { t.set(Value(2.0), "two"); }},
        {"clear", [](const Value& t) { t.tbl()->clear(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Value shaped = make();
        Value plain = Value::object({{"id", 7}, {"name", "x"}, {2, true}, {"lev", 3}});
        change(shaped);
        change(plain);
        EXPECT_EQ(order(shaped), order(plain));
        EXPECT_EQ(shaped.len(), plain.len());
        EXPECT_EQ(shaped.tbl()->size(), plain.tbl()->size());
        EXPECT_EQ(shaped.get(2), plain.get(2));
        EXPECT_EQ(shaped.get("name"), plain.get("name"));
        EXPECT_EQ(shaped.tbl()->keys(), plain.tbl()->keys());
    }
    // Two tables of one shape are apart: changing one leaves the other.
    Value a = make(), b = make();
    a.set("lev", 9);
    a.set("more", 1);
    EXPECT_EQ(b.get("lev"), 3);
    EXPECT_TRUE(b.get("more").isNil());
    // A shape with a repeated key or a nil key is refused, and make returns an empty pointer.
    EXPECT_FALSE(TableShape::make({"a", "a"}));
    EXPECT_FALSE(TableShape::make({"a", Value()}));
}

// A record made with its arrays in one allocation: each part is a table of its own, and
// any part outlives the others as long as it is held.
TEST(ValueShapedTable, ARecordMadeWithItsArraysKeepsEachApart) {
    const auto shape = TableShape::make({"id", "a", "b"});
    auto make = [&](std::vector<Value> a, std::vector<Value> b, Value at0 = Value()) {
        // The slots for "a" and "b" are left nil because the parts fill them. The last number of
        // each part is its slot counted from 0, where slot 0 is the id. `at0` puts another value
        // into the slot of "a".
        std::vector<Value> vals = {7, at0, Value()};
        Table::Part parts[] = {{TableShape::sequence(a.size()), a.data(), a.size(), 1},
                               {TableShape::sequence(b.size()), b.data(), b.size(), 2}};
        return Table::shapedGroup(shape, vals.data(), vals.size(), parts, 2);
    };
    Value arr;
    {
        Value rec = make({1, 2, 3}, {true});
        EXPECT_EQ(rec.dump(), "{id = 7, a = {1, 2, 3}, b = {true}}");
        EXPECT_NE(rec["a"], rec["b"]);
        arr = rec["a"];
        rec.set("a", Value());  // the record lets go of it
        EXPECT_TRUE(rec["a"].isNil());
        rec["b"].push(false);  // a part grows as any table
        EXPECT_EQ(rec["b"].dump(), "{true, false}");
    }
    EXPECT_EQ(arr.dump(), "{1, 2, 3}");  // held alone after the record is gone
    arr.push(4);
    // A nil among the items or a slot that already has a value is such a case. The part still wins
    // over "taken".
    EXPECT_EQ(arr.len(), 4);
    // What the group cannot hold is made table by table, with the same result.
    EXPECT_EQ(make({1, Value()}, {2}).dump(), "{id = 7, a = {1}, b = {2}}");
    EXPECT_EQ(make({1}, {2}, "taken").dump(), "{id = 7, a = {1}, b = {2}}");
}

// A shaped table of numbers that is given a table in place of one lets go of it when it
// goes, whether made alone or in a group, and whatever it held before.
TEST(ValueShapedTable, ReleasesWhatItIsGivenInPlaceOfANumber) {
    // The first maker builds the numbers alone. The second returns only part "a" of a group, so
    // the record itself is already gone when the test uses it.
    const std::vector<std::function<Value()>> makers = {
        [] {
            std::vector<Value> vals = {1, 2};
            return Table::shaped(TableShape::sequence(2), vals.data(), vals.size());
        },
        [] {
            std::vector<Value> vals = {7, Value()};
            std::vector<Value> nums = {1, 2};
            Table::Part parts[] = {{TableShape::sequence(2), nums.data(), nums.size(), 1}};
            return Table::shapedGroup(TableShape::make({"id", "a"}), vals.data(), vals.size(),
                                      parts, 1)["a"];
        },
    };
    for (size_t i = 0; i < makers.size(); ++i) {
        std::weak_ptr<Table> held;
        {
            Value nums = makers[i]();
            Value inner = Value::table();
            // The weak pointer watches the inner table without holding it. Once `inner` is
            // cleared, `nums` is the only holder, so the pointer must expire when `nums` goes out
            // of scope.
            held = inner.tablePtr();
            nums.set(2, inner);
            inner = Value();
            EXPECT_FALSE(held.expired()) << i;
            EXPECT_EQ(nums.dump(), "{1, {}}") << i;
        }
        EXPECT_TRUE(held.expired()) << "maker " << i;
    }
}

// A copy of a table (shaped or not) is a table of its own with the same entries in order.
TEST(ValueShapedTable, ACopiedTableHoldsItsOwnEntries) {
    const auto shape = TableShape::make({"id", "name", 1});
    for (const bool shaped : {true, false}) {
        SCOPED_TRACE(shaped ? "shaped" : "plain");
        Value src = shaped ? Table::shaped(shape, {7, "x", Value::array({1})})
                           : Value::object({{"id", 7}, {"name", "x"}, {1, Value::array({1})}});
        Table copy = *src.tbl();
        Table assigned;
        // The target of the assignment starts with an entry of its own, which must be gone
        // afterwards.
        assigned.set("old", 1);
        assigned = *src.tbl();
        // The source is changed only after both copies are made, so an entry still shared with it
        // would show up in the checks below.
        src.set("name", "changed");
        src.set("id", Value());
        for (const Table* t : {&copy, &assigned}) {
            EXPECT_EQ(t->keys(), (std::vector<Value>{"id", "name", 1}));
            EXPECT_EQ(t->get("name"), Value("x"));
            EXPECT_EQ(t->len(), 1);
            EXPECT_EQ(t->get(1), src.get(1));  // values are copied as values: the same table
        }
    }
}

// Texts of any length compare and hash by their bytes, however they were made: many
// short texts (more than the cache of recent ones holds) and long ones.
TEST(ValueText, EqualTextsAreEqualWhereverTheyComeFrom) {
    std::vector<Value> made;
    for (int i = 0; i < 5000; ++i) made.emplace_back("k" + std::to_string(i));
    for (int i = 0; i < 5000; ++i) {
        // The view points into a temporary string that ends with this statement, so the Value must
        // have its own bytes by the next line.
        const Value again(std::string_view("k" + std::to_string(i)));
        ASSERT_EQ(again, made[static_cast<size_t>(i)]);
        ASSERT_EQ(again.hash(), made[static_cast<size_t>(i)].hash());
        ASSERT_EQ(made[static_cast<size_t>(i)].asString(), "k" + std::to_string(i));
    }
    const std::string longText(100, 'z');
    EXPECT_EQ(Value(longText), Value(longText.c_str()));
    EXPECT_NE(Value(longText), Value(longText + "z"));
    Value t = Value::table();
    t.set(made[42], 1);
    // The key is found through a new text with the same bytes, not only through the object that
    // was stored.
    EXPECT_EQ(t.get("k42"), 1);
    EXPECT_EQ(Value("").len(), 0);
}

TEST(ValueShapedTable, ArraysAndChangesDuringIteration) {
    Value arr = Table::shaped(TableShape::sequence(3), {10, 20, 30});
    EXPECT_EQ(arr.len(), 3);
    EXPECT_EQ(*arr.tbl()->at(2), 20);
    EXPECT_EQ(arr.get(Value(3.0)), 30);
    EXPECT_TRUE(arr.get(4).isNil());
    // Removing an item moves the later ones down, so the fixed keys of the shape no longer decide
    // which value belongs to which number.
    EXPECT_EQ(arr.tbl()->remove(1), 10);
    EXPECT_EQ(order(arr), "1=20 2=30 ");

    // The callback removes an entry ahead: the walk goes on in the same places.
    Value t = Table::shaped(TableShape::make({"a", "b", "c"}), {1, 2, 3});
    std::string seen;
    t.tbl()->forEach([&](const Value& k, const Value& v) {
        seen += k.toString() + v.toString();
        // "b" is removed while the walk stands at "a", so it is skipped, and "c" is neither missed
        // nor visited twice.
        if (k == Value("a")) t.set("b", Value());
    });
    EXPECT_EQ(seen, "a1c3");
    EXPECT_EQ(order(t), "a=1 c=3 ");
}
