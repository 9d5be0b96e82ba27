// Record encoding: byte tables for encode and decode, refusals, hostile input, the bundle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/codec/RecordCodec.h"

using namespace pf::codec;

namespace {

// Builds a field in one expression. The trailing arguments matter for some fields only: type names
// the record type of a Record field, array makes a list of it, key turns a record list into a map
// keyed by that field, and decimals is the number of decimal places kept in an integer.
FieldDef F(const std::string& name, int tag, Kind kind, const std::string& type = {},
           bool array = false, const std::string& key = {}, int decimals = 0) {
    FieldDef f;
    f.name = name;
    f.tag = tag;
    f.kind = kind;
    f.typeName = type;
    f.array = array;
    f.key = key;
    f.decimals = decimals;
    return f;
}

// The types shared by most tests here, each chosen for one feature of the encoding. finish() comes
// last, after the whole list is in place, since fields name other types by text and a type may
// even name itself.
std::shared_ptr<const Schema> testSchema() {
    auto s = std::make_shared<Schema>();
    s->types.push_back(
        {"request_time", {F("nType", 0, Kind::Integer), F("nValue", 1, Kind::Integer)}, {}});
    s->types.push_back(
        {"request_setName",
         {F("nType", 0, Kind::Integer), F("name", 1, Kind::String), F("value", 2, Kind::String)},
         {}});
    // Its tags begin at 1, so even its first field needs a gap over tag 0.
    s->types.push_back({"PlayerBaseInfo",
                        {F("userid", 1, Kind::Integer), F("sex", 2, Kind::Integer),
                         F("nickname", 3, Kind::String), F("headimgurl", 4, Kind::Binary)},
                        {}});
    s->types.push_back({"resinfo",
                        {F("id", 0, Kind::Integer), F("number", 1, Kind::Integer),
                         F("addNumber", 2, Kind::Integer)},
                        {}});
    // Tags 0 and 4 leave a gap of three unused tags between two fields.
    s->types.push_back({"gapped", {F("a", 0, Kind::Integer), F("b", 4, Kind::Integer)}, {}});
    s->types.push_back(
        {"lists",
         {F("ints", 0, Kind::Integer, {}, true), F("bools", 1, Kind::Boolean, {}, true),
          F("strs", 2, Kind::String, {}, true)},
         {}});
    // The same element type in three shapes: a single record, a map keyed by id and a plain list.
    s->types.push_back({"outer",
                        {F("inner", 0, Kind::Record, "resinfo"),
                         F("tbResValue", 1, Kind::Record, "resinfo", true, "id"),
                         F("recs", 2, Kind::Record, "resinfo", true)},
                        {}});
    // v keeps two decimals and vs one, so 1.25 is written as the integer 125 and 0.5 in the list
    // as 5.
    s->types.push_back(
        {"decimal",
         {F("v", 0, Kind::Integer, {}, false, {}, 2), F("vs", 1, Kind::Integer, {}, true, {}, 1)},
         {}});
    s->types.push_back({"flag", {F("ok", 0, Kind::Boolean)}, {}});
    s->types.push_back({"nestedLists", {F("items", 0, Kind::Record, "lists", true)}, {}});
    // Refers to itself, which allows nesting of any depth for the test of the depth limit.
    s->types.push_back(
        {"node", {F("child", 0, Kind::Record, "node"), F("n", 1, Kind::Integer)}, {}});
    s->finish();
    return s;
}

// Built on first use and shared by the tests, which works because encoding and decoding are const.
const RecordCodec& codec() {
    static const RecordCodec c(testSchema());
    return c;
}

// Takes the bytes as numbers, so zeros in the middle are kept; a string built from a literal would
// end at the first one. The cast brings values above 127 into a char.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// Gives both sides of a comparison as readable text. The loop variable is unsigned so that 0xCC
// prints as "CC" and is not widened with its sign. The buffer holds two digits, a space and the
// terminator.
std::string hex(const std::string& s) {
    std::string out;
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    return out;
}

// Deep equality of decoded values (numbers by value, tables by contents in any order).
bool same(const Value& a, const Value& b) {
    // Comes before the comparison of types, so that an integer and a real of the same value count
    // as equal: 2.0 written to an integer field may come back as 2.
    if (a.isNumber() && b.isNumber()) return std::fabs(a.asNumber() - b.asNumber()) < 1e-9;
    if (a.type() != b.type()) return false;
    if (!a.isTable()) return a == b;
    // With equal sizes, finding each key of a in b is enough, as b then has no room for a key of
    // its own.
    if (a.tbl()->size() != b.tbl()->size()) return false;
    bool ok = true;
    // forEach runs through to the end; once ok is false the && skips the remaining comparisons.
    a.tbl()->forEach([&](const Value& k, const Value& v) { ok = ok && same(v, b.get(k)); });
    return ok;
}

Value I(int64_t n) { return Value(n); }

// One record and its exact bytes, used in both directions: record to bytes and bytes to record.
struct Case {
    const char* what;
    const char* type;
    Value record;
    std::string bytes;
};

// The layout as the entries show it: a 16-bit slot count, the 16-bit slots, then the chunks, low
// byte first. An even slot holds a small value n as 2 * (n + 1), so 101 becomes 204, 0xCC. A slot
// of 0 means that a chunk with a 4-byte length follows. An odd slot s skips (s + 1) / 2 tags, so 5
// skips three. Absent fields take no slot of their own.
std::vector<Case> cases() {
    // The first positive value that four signed bytes cannot hold, so it needs an 8-byte chunk.
    // The value below needs one on the negative side.
    const int64_t two31 = int64_t{1} << 31;
    const int64_t neg40 = -(int64_t{1} << 40);
    // Other tests take entries 20, the map, and 21, the record array, by position, so new entries
    // belong at the end. The pair 32766 and 32767 marks the limit of a slot: 2 * 32767 = 65534
    // still fits 16 bits, 2 * 32768 does not.
    return {
        {"time nType 101", "request_time", Value::object({{"nType", 101}}), B({1, 0, 0xCC, 0})},
        {"time nType 101 nValue 5", "request_time", Value::object({{"nType", 101}, {"nValue", 5}}),
         B({2, 0, 0xCC, 0, 0x0C, 0})},
        {"setName with a string chunk", "request_setName",
         Value::object({{"nType", 1}, {"name", "ab"}}),
         B({2, 0, 4, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'})},
        {"gap over tag 0", "PlayerBaseInfo", Value::object({{"userid", 7}}),
         B({2, 0, 1, 0, 0x10, 0})},
        {"no field present", "request_time", Value::table(), B({0, 0})},
        {"empty string is present", "request_setName", Value::object({{"name", ""}}),
         B({2, 0, 1, 0, 0, 0, 0, 0, 0, 0})},
        {"false is present", "flag", Value::object({{"ok", false}}), B({1, 0, 2, 0})},
        {"true", "flag", Value::object({{"ok", true}}), B({1, 0, 4, 0})},
        {"-1 in a 4-byte chunk", "request_time", Value::object({{"nType", -1}}),
         B({1, 0, 0, 0, 4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"32766 in the slot", "request_time", Value::object({{"nType", 32766}}),
         B({1, 0, 0xFE, 0xFF})},
        {"32767 in a chunk", "request_time", Value::object({{"nType", 32767}}),
         B({1, 0, 0, 0, 4, 0, 0, 0, 0xFF, 0x7F, 0, 0})},
        {"2^31 in 8 bytes", "request_time", Value::object({{"nType", I(two31)}}),
         B({1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0})},
        {"-2^40 in 8 bytes", "request_time", Value::object({{"nType", I(neg40)}}),
         B({1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF})},
        {"gap of three tags", "gapped", Value::object({{"a", 1}, {"b", 2}}),
         B({3, 0, 4, 0, 5, 0, 6, 0})},
        {"integer array of 4-byte elements", "lists",
         Value::object({{"ints", Value::array({1, -2})}}),
         B({1, 0, 0, 0, 9, 0, 0, 0, 4, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF})},
        {"integer array of 8-byte elements", "lists",
         Value::object({{"ints", Value::array({1, I(int64_t{1} << 32)})}}),
         B({1, 0, 0, 0, 17, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0})},
        {"empty array", "lists", Value::object({{"ints", Value::table()}}),
         B({1, 0, 0, 0, 0, 0, 0, 0})},
        {"boolean array", "lists", Value::object({{"bools", Value::array({true, false})}}),
         B({2, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0})},
        {"string array", "lists", Value::object({{"strs", Value::array({"a", "bc"})}}),
         B({2, 0, 3, 0, 0, 0, 11, 0, 0, 0, 1, 0, 0, 0, 'a', 2, 0, 0, 0, 'b', 'c'})},
        {"nested record", "outer",
         Value::object({{"inner", Value::object({{"id", 5}, {"number", 40000}})}}),
         B({1, 0, 0, 0, 14, 0, 0, 0, 2, 0, 0x0C, 0, 0, 0, 4, 0, 0, 0, 0x40, 0x9C, 0, 0})},
        {"map in ascending key order", "outer",
         Value::object({{"tbResValue", Value::object({{3, Value::object({{"id", 3}})},
                                                      {1, Value::object({{"id", 1}})}})}}),
         B({2, 0, 1, 0, 0, 0, 16, 0, 0, 0, 4, 0, 0, 0, 1, 0, 4, 0, 4, 0, 0, 0, 1, 0, 8, 0})},
        {"record array", "outer",
         Value::object({{"recs", Value::array({Value::object({{"id", 2}}), Value::table()})}}),
         B({2, 0, 3, 0, 0, 0, 14, 0, 0, 0, 4, 0, 0, 0, 1, 0, 6, 0, 2, 0, 0, 0, 0, 0})},
        {"decimal field", "decimal", Value::object({{"v", 1.25}}), B({1, 0, 0xFC, 0})},
        {"decimal array", "decimal", Value::object({{"vs", Value::array({0.5, -1.5})}}),
         B({2, 0, 1, 0, 0, 0, 9, 0, 0, 0, 4, 5, 0, 0, 0, 0xF1, 0xFF, 0xFF, 0xFF})},
        {"whole real in an integer field", "request_time", Value::object({{"nType", 2.0}}),
         B({1, 0, 6, 0})},
    };
}


// decode with a bound keeps at most that many elements of each list and adds up what it left out.
// The bound holds for each list by itself and at each depth, and it covers maps as well as plain
// lists.
TEST(RecordCodec, ListsKeptToABoundKeepTheirFirstElementsAndCountTheRest) {
    // Makes a list with keys 1 to n, asking make for the element at each position.
    auto seq = [](int n, auto make) {
        Value v = Value::table();
        for (int i = 1; i <= n; ++i) v.set(Value(i), make(i));
        return v;
    };
    // One list for each way elements are written: integers of a common size, single bytes for
    // booleans, and texts with their own lengths.
    const Value lists = Value::object({{"ints", seq(5, [](int i) { return Value(i * 10); })},
                                       {"bools", seq(5, [](int i) { return Value(i % 2 == 0); })},
                                       {"strs", seq(5, [](int i) { return Value(std::string(1, char('a' + i - 1))); })}});
    // number is the id times 100, so a value read back tells which element it came from.
    auto res = [](int i) { return Value::object({{"id", i}, {"number", i * 100}}); };
    Value map = Value::table();
    for (int i = 1; i <= 5; ++i) map.set(Value(i), res(i));
    const Value outer = Value::object({{"recs", seq(5, res)}, {"tbResValue", map}});
    const Value nested = Value::object({{"items", seq(4, [&](int) { return lists; })}});
    struct Case {
        const char* type;
        Value record;
        size_t dropped;  // 2 of each 5-element list, 1 of the 4 items
    };
    // Bound 3 drops 2 from each list of 5: three lists give 6, and recs with the map give 4. Of
    // the 4 nested items one is dropped and counts as 1, while each of the 3 kept loses 6, which
    // makes 19.
    const Case cases[] = {{"lists", lists, 6}, {"outer", outer, 4}, {"nestedLists", nested, 1 + 3 * 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto bytes = codec().encode(c.type, c.record);
        ASSERT_TRUE(bytes);
        // Starts at a value no case expects, so the 0 below shows that decode writes the count
        // even when nothing is dropped.
        size_t dropped = 99;
        const auto whole = codec().decode(c.type, *bytes, 100, &dropped);
        ASSERT_TRUE(whole);
        EXPECT_EQ(dropped, 0u);
        // A bound larger than the lists must give the same record as decoding without one.
        EXPECT_EQ(whole->dump(), codec().decode(c.type, *bytes)->dump());
        const auto cut = codec().decode(c.type, *bytes, 3, &dropped);
        ASSERT_TRUE(cut);
        EXPECT_EQ(dropped, c.dropped);
    }
    // A null pointer is accepted for the count when the caller does not need it.
    const Value cutLists = *codec().decode("lists", *codec().encode("lists", lists), 3, nullptr);
    EXPECT_EQ(cutLists.get("ints").dump(), "{10, 20, 30}");
    EXPECT_EQ(cutLists.get("bools").len(), 3);
    EXPECT_EQ(cutLists.get("strs").dump(), R"({"a", "b", "c"})");
    const Value cutOuter = *codec().decode("outer", *codec().encode("outer", outer), 3, nullptr);
    EXPECT_EQ(cutOuter.get("recs").len(), 3);
    // Maps are written in ascending key order, so the first three elements are keys 1 to 3 and key
    // 4 is missing.
    EXPECT_EQ(cutOuter.get("tbResValue").tbl()->size(), 3u);
    EXPECT_EQ(cutOuter.get("tbResValue").get(3).get("number").asInt(), 300);
    EXPECT_TRUE(cutOuter.get("tbResValue").get(4).isNil());
    const Value cutNested = *codec().decode("nestedLists", *codec().encode("nestedLists", nested), 3, nullptr);
    ASSERT_EQ(cutNested.get("items").len(), 3);
    EXPECT_EQ(cutNested.get("items").get(3).get("ints").dump(), "{10, 20, 30}");
    // A broken element past the bound still makes the record unreadable.
    std::string broken = *codec().encode("lists", lists);
    // strs has the highest tag, so the last byte of the record belongs to its fifth text, two
    // places past the bound of 3. Dropped elements are therefore still checked for their form.
    broken.pop_back();
    EXPECT_FALSE(codec().decode("lists", broken, 3, nullptr));
}

}  // namespace

// Decoding starts from the bytes of the table and not from the encoder's output, so a mistake made
// alike in both directions cannot cancel itself out.
TEST(RecordCodec, EncodesAndDecodesTheByteTable) {
    for (const auto& c : cases()) {
        std::string err;
        auto bytes = codec().encode(c.type, c.record, &err);
        // Asserted because the optional is dereferenced on the next line; the same holds for back
        // below.
        ASSERT_TRUE(bytes) << c.what << ": " << err;
        EXPECT_EQ(hex(*bytes), hex(c.bytes)) << c.what;
        auto back = codec().decode(c.type, c.bytes, &err);
        ASSERT_TRUE(back) << c.what << ": " << err;
        EXPECT_TRUE(same(*back, c.record))
            << c.what << ": " << back->dump() << " vs " << c.record.dump();
    }
}

TEST(RecordCodec, DecodedMapIsKeyedByItsKeyField) {
    // Entry 20 of the table is the map with ids 1 and 3. Its elements lie at positions 1 and 2, so
    // finding one under 3 shows that the id is the key and not the position.
    auto rec = codec().decode("outer", cases()[20].bytes);
    ASSERT_TRUE(rec);
    Value map = rec->get("tbResValue");
    EXPECT_EQ(map.get(1).get("id").asInt(), 1);
    EXPECT_EQ(map.get(3).get("id").asInt(), 3);
    EXPECT_EQ(map.tbl()->size(), 2u);
}

// A value of the wrong kind is refused and not converted: 1.5 for an integer field without
// decimals, 1 for a boolean, a single number for a list. A bad element inside a list refuses the
// whole record.
TEST(RecordCodec, RefusesRecordsItCannotWrite) {
    struct Bad {
        const char* type;
        Value record;
    };
    const std::vector<Bad> bad = {
        {"request_time", Value::object({{"nType", 1.5}})},
        {"request_time", Value::object({{"nType", "x"}})},
        {"request_time", Value::object({{"nType", Value::table()}})},
        {"request_setName", Value::object({{"name", Value::table()}})},
        {"flag", Value::object({{"ok", 1}})},
        {"lists", Value::object({{"ints", 5}})},
        {"lists", Value::object({{"ints", Value::array({1, 2.5})}})},
        {"outer", Value::object({{"inner", "text"}})},
        {"no_such_type", Value::table()},
    };
    for (const auto& b : bad) {
        // Fresh on each pass, so a message can only come from this case.
        std::string err;
        EXPECT_FALSE(codec().encode(b.type, b.record, &err)) << b.record.dump();
        EXPECT_FALSE(err.empty());
    }
}

// The lengths and counts in these inputs promise more than is there, or do not fit the field's
// type. A count of 65535 slots would need 131070 bytes where two follow. Each input must yield no
// record at all, not a partly filled one, together with a message.
TEST(RecordCodec, DropsHostileInputWithoutReadingOutOfBounds) {
    struct Bad {
        const char* what;
        const char* type;
        std::string bytes;
    };
    const std::vector<Bad> bad = {
        {"empty", "request_time", ""},
        {"one byte", "request_time", B({1})},
        {"slot count without slots", "request_time", B({1, 0})},
        {"slot count 65535 with two bytes", "request_time", B({0xFF, 0xFF, 0, 0})},
        {"chunk header truncated", "request_time", B({1, 0, 0, 0, 5, 0})},
        {"chunk length past the end", "request_time", B({1, 0, 0, 0, 5, 0, 0, 0, 0xAA})},
        {"huge chunk length", "request_setName", B({2, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1})},
        {"integer chunk of 3 bytes", "request_time", B({1, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3})},
        {"element size 3", "lists", B({1, 0, 0, 0, 4, 0, 0, 0, 3, 1, 2, 3})},
        {"integer elements not a multiple", "lists", B({1, 0, 0, 0, 6, 0, 0, 0, 4, 1, 2, 3, 4, 5})},
        {"number for a string field", "request_setName", B({2, 0, 1, 0, 4, 0})},
        {"number for a record field", "outer", B({1, 0, 4, 0})},
        {"number for an array field", "lists", B({1, 0, 4, 0})},
        {"chunk for a boolean", "flag", B({1, 0, 0, 0, 1, 0, 0, 0, 1})},
        {"string element past the end", "lists",
         B({2, 0, 3, 0, 0, 0, 6, 0, 0, 0, 9, 0, 0, 0, 'a', 'b'})},
        {"string element header truncated", "lists", B({2, 0, 3, 0, 0, 0, 2, 0, 0, 0, 9, 0})},
        {"truncated nested record", "outer", B({1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0x0C})},
        {"truncated map element", "outer", B({2, 0, 1, 0, 0, 0, 6, 0, 0, 0, 4, 0, 0, 0, 1, 0})},
    };
    for (const auto& b : bad) {
        std::string err;
        EXPECT_FALSE(codec().decode(b.type, b.bytes, &err)) << b.what;
        EXPECT_FALSE(err.empty()) << b.what;
    }
}

TEST(RecordCodec, SkipsUnknownTagsAndBoundsNesting) {
    // nType 101, then a gap of four tags and a chunk at tag 5, which the type lacks.
    auto rec =
        codec().decode("request_time", B({3, 0, 0xCC, 0, 7, 0, 0, 0, 2, 0, 0, 0, 0xAB, 0xCD}));
    ASSERT_TRUE(rec);
    // The chunk of the unknown tag is stepped over by its length, and the size of 1 below shows
    // that it leaves no entry behind.
    EXPECT_EQ(rec->get("nType").asInt(), 101);
    EXPECT_EQ(rec->tbl()->size(), 1u);

    // A record nested 500 deep is refused rather than exhausting the stack.
    std::string deep = B({0, 0});
    // Each pass makes the record so far the child of a new one: a slot count of 1, a slot of 0 and
    // the 4-byte length, 8 bytes in front. After 500 passes that is 2 + 8 * 500 = 4002 bytes.
    for (int i = 0; i < 500; ++i) {
        std::string outer = B({1, 0, 0, 0});
        uint32_t n = static_cast<uint32_t>(deep.size());
        // The length, low byte first. Its top byte can be a constant 0, as these lengths stay
        // below 4 KB.
        outer += B({int(n & 0xff), int((n >> 8) & 0xff), int((n >> 16) & 0xff), 0});
        deep = outer + deep;
    }
    EXPECT_FALSE(codec().decode("node", deep));
    Value v = Value::table();
    // Copies of a Value share one table, so building through cur deepens the record that v holds.
    Value cur = v;
    for (int i = 0; i < 500; ++i) {
        Value child = Value::table();
        cur.set("child", child);
        cur = child;
    }
    // The encoder has a depth limit as well, so it does not produce records that decode would
    // refuse for their depth.
    EXPECT_FALSE(codec().encode("node", v));
}

// Checks the bundle byte by byte for one type with one field, built from the inside out. The
// bundle is itself written in the record encoding, a group of types that hold lists of fields.
TEST(SchemaBundle, WritesTypesAndFieldsInTheBundleLayout) {
    Schema s;
    s.types.push_back({"T", {F("nType", 0, Kind::Integer)}, {}});
    s.finish();
    // Four slots: the name in a chunk, 2 for the value 0, 1 to skip one tag, and 2 again for the
    // field's tag 0. With the name's length and its five letters this comes to 19 bytes.
    std::string field = B({4, 0, 0, 0, 2, 0, 1, 0, 2, 0, 5, 0, 0, 0, 'n', 'T', 'y', 'p', 'e'});
    // Two chunks, the name and the list of fields. The list is 23 bytes long: the 4-byte length of
    // its one element and the 19 bytes of that element.
    std::string type = B({2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'T', 23, 0, 0, 0, 19, 0, 0, 0}) + field;
    // The type takes 38 bytes, and its length in front makes the list 42.
    std::string group = B({1, 0, 0, 0, 42, 0, 0, 0, 38, 0, 0, 0}) + type;
    EXPECT_EQ(hex(buildBundle(s)), hex(group));

    Schema empty;
    empty.finish();
    // Without types the group has no field to write, so only a slot count of 0 is left.
    EXPECT_EQ(hex(buildBundle(empty)), hex(B({0, 0})));
}

// Reads the bundle back with the codec itself, using layouts for group, type and field written out
// here. This covers the values that the byte comparison above leaves out: kinds, type indexes,
// arrays and map keys.
TEST(SchemaBundle, FieldRecordsCarryKindsIndexesArraysAndKeys) {
    auto s = testSchema();
    // Decode the bundle with its own layouts to check the written values.
    auto layouts = std::make_shared<Schema>();
    layouts->types.push_back(
        {"field",
         {F("name", 0, Kind::String), F("buildin", 1, Kind::Integer), F("type", 2, Kind::Integer),
          F("tag", 3, Kind::Integer), F("array", 4, Kind::Boolean), F("key", 5, Kind::Integer)},
         {}});
    layouts->types.push_back(
        {"type", {F("name", 0, Kind::String), F("fields", 1, Kind::Record, "field", true)}, {}});
    layouts->types.push_back({"group", {F("type", 0, Kind::Record, "type", true)}, {}});
    layouts->finish();
    // A second codec, as the bundle's own layouts are not part of the test schema.
    RecordCodec meta(layouts);
    auto g = meta.decode("group", buildBundle(*s));
    ASSERT_TRUE(g);
    Value types = g->get("type");
    ASSERT_EQ(types.len(), static_cast<int64_t>(s->types.size()));
    // Types are sorted by full name in byte order: "PlayerBaseInfo" comes first.
    EXPECT_EQ(types.get(1).get("name").asString(), "PlayerBaseInfo");
    // indexOf counts from 0 and decoded lists from 1, hence the + 1 here and below.
    Value outer = types.get(s->indexOf("outer") + 1);
    Value map = outer.get("fields").get(2);
    EXPECT_EQ(map.get("name").asString(), "tbResValue");
    // A field of a record type has no buildin; type then holds the index of the record type it
    // refers to.
    EXPECT_TRUE(map.get("buildin").isNil());
    EXPECT_EQ(map.get("type").asInt(), s->indexOf("resinfo"));
    EXPECT_TRUE(map.get("array").isTrue());
    // The key is given by its tag in the element type. id has tag 0 there, so the value is a
    // present 0, which differs from the nil of a field without a key.
    EXPECT_EQ(map.get("key").asInt(), 0);
    // The fourth field, headimgurl, is declared Binary. It is written as buildin 2 with a type of
    // 1 beside it.
    Value bin = types.get(s->indexOf("PlayerBaseInfo") + 1).get("fields").get(4);
    EXPECT_EQ(bin.get("buildin").asInt(), 2);
    EXPECT_EQ(bin.get("type").asInt(), 1);
    Value dec = types.get(s->indexOf("decimal") + 1).get("fields").get(1);
    // v is declared with two decimals, and type carries that 2.
    EXPECT_EQ(dec.get("type").asInt(), 2);
    // A field that is no list leaves array out and does not write false.
    EXPECT_TRUE(dec.get("array").isNil());
}

TEST(RecordCodec, RefusesMapElementsWithoutTheirKey) {
    // Two map elements: {number = 5} without its key id, then {id = 1}. Read as before,
    // the first would land at [1] and the second replace it.
    const std::string bytes = B({2, 0, 1, 0, 0, 0, 18, 0, 0, 0,  // tbResValue chunk
                                 6, 0, 0, 0, 2, 0, 1, 0, 0x0C, 0,  // {number = 5}
                                 4, 0, 0, 0, 1, 0, 4, 0});          // {id = 1}
    // Refusing the whole record keeps an element from being lost unnoticed, and the message has to
    // name the missing key.
    std::string err;
    EXPECT_FALSE(codec().decode("outer", bytes, &err));
    EXPECT_NE(err.find("without its key id"), std::string::npos) << err;
    // A plain record array keeps elements without an id.
    auto recs = codec().decode("outer", cases()[21].bytes, &err);
    ASSERT_TRUE(recs) << err;
    // The second element of that entry is an empty record, yet it keeps its place in the list.
    EXPECT_EQ(recs->get("recs").len(), 2);
}

// A decimal is decoded by dividing the stored integer by a power of ten, and encoding multiplies
// it back. Near the ends of the 64-bit range the way back no longer fits, so such values are
// refused on reading and do not turn up as a record that cannot be written.
TEST(RecordCodec, DecodesOnlyDecimalsTheEncoderTakesBack) {
    // The eight bytes of a value, lowest first. The shift is done on the unsigned form so that
    // negative values give their plain bit pattern.
    auto le64 = [](int64_t v) {
        std::string s;
        for (int i = 0; i < 8; ++i)
            s.push_back(static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xff));
        return s;
    };
    // n is the stored integer, before its decimals are applied.
    struct Case {
        int64_t n;
        bool taken;
    };
    // As a double INT64_MAX rounds up to 2^63, one more than the type can hold, while
    // 9100000000000000000 stays below that. INT64_MIN is refused too.
    const Case table[] = {{int64_t{1} << 40, true},
                          {-(int64_t{1} << 40), true},
                          {9100000000000000000, true},
                          {INT64_MAX, false},
                          {INT64_MIN, false}};
    for (const auto& c : table) {
        // vs (one decimal) as an 8-byte array, and v (two decimals) as an 8-byte chunk.
        const std::string array = B({2, 0, 1, 0, 0, 0, 17, 0, 0, 0, 8}) + le64(c.n) + le64(1);
        const std::string single = B({1, 0, 0, 0, 8, 0, 0, 0}) + le64(c.n);
        // A list element and a single field are decoded from different shapes, and both must draw
        // the same line.
        for (const std::string& bytes : {array, single}) {
            std::string err;
            auto rec = codec().decode("decimal", bytes, &err);
            EXPECT_EQ(rec.has_value(), c.taken) << c.n << ": " << err;
            if (rec) {
                // What has been accepted must be encodable again, which is the promise under test.
                EXPECT_TRUE(codec().encode("decimal", *rec, &err)) << c.n << ": " << err;
            }
        }
    }
}

// A map is keyed by its key field whatever its kind: a text, a number with decimals (an
// integral one the same key as the integer), and a key given twice keeps the later
// element. Where the element type names two fields alike, the later field is the key.
TEST(RecordCodec, MapsAreKeyedByTheirKeyFieldOfAnyKind) {
    auto s = std::make_shared<Schema>();
    s->types.push_back({"named", {F("n", 0, Kind::Integer), F("name", 1, Kind::String)}, {}});
    s->types.push_back(
        {"scaled", {F("n", 0, Kind::Integer), F("v", 1, Kind::Integer, {}, false, {}, 2)}, {}});
    // Two fields share the name id. A table cannot hold both under one name, so this type is
    // tested from handwritten bytes at the end.
    s->types.push_back({"twice", {F("id", 0, Kind::Integer), F("id", 1, Kind::Integer)}, {}});
    s->types.push_back({"holder",
                        {F("names", 0, Kind::Record, "named", true, "name"),
                         F("decs", 1, Kind::Record, "scaled", true, "v"),
                         F("twice", 2, Kind::Record, "twice", true, "id")},
                        {}});
    s->finish();
    const RecordCodec c(s);
    // The maps are given as plain lists, because the keys are taken from the elements' own fields
    // when decoding. "b" appears with n 1 and then n 3, and the later one has to win.
    const Value in = Value::object(
        {{"names", Value::array({Value::object({{"name", "b"}, {"n", 1}}),
                                 Value::object({{"name", "a"}, {"n", 2}}),
                                 Value::object({{"name", "b"}, {"n", 3}})})},
         {"decs", Value::array({Value::object({{"v", 1.5}, {"n", 4}}),
                                Value::object({{"v", 2}, {"n", 5}})})}});
    std::string err;
    const auto bytes = c.encode("holder", in, &err);
    ASSERT_TRUE(bytes) << err;
    const auto out = c.decode("holder", *bytes, &err);
    ASSERT_TRUE(out) << err;
    // Looks each element up by its key and tells by n which one is there. The integer 2 must find
    // the element whose v was stored as 200 with two decimals.
    const struct {
        const char* map;
        Value key;
        int64_t n;
    } cases[] = {{"names", "a", 2}, {"names", "b", 3}, {"decs", 1.5, 4}, {"decs", 2, 5}};
    for (const auto& k : cases)
        EXPECT_EQ(out->get(k.map).get(k.key).get("n").asInt(), k.n) << k.map << " " << k.key.dump();
    // Three elements went in and two come out, as the two named "b" share one entry.
    EXPECT_EQ(out->get("names").tbl()->size(), 2u);
    EXPECT_EQ(out->get("decs").tbl()->size(), 2u);

    // One element {id (tag 0) = 5, id (tag 1) = 7} of the map at tag 2.
    const auto twice = c.decode("holder",
                                B({2, 0, 3, 0, 0, 0, 10, 0, 0, 0,  // skip 2 tags, a chunk
                                   6, 0, 0, 0, 2, 0, 12, 0, 16, 0}),
                                &err);
    ASSERT_TRUE(twice) << err;
    // The slots 12 and 16 hold 12 / 2 - 1 = 5 and 16 / 2 - 1 = 7. The later field overwrites the
    // first in the record and also gives the key, so there is one entry, under 7.
    EXPECT_EQ(twice->get("twice").get(7).get("id").asInt(), 7);
    EXPECT_EQ(twice->get("twice").tbl()->size(), 1u);
}
