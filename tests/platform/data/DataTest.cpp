/*
 * Pins down how JSON and XML text becomes values and elements and, for JSON, how values become
 * text again. parseJson and parseXml return a result that tests true with a value or root, or
 * false with a filled error. toJson returns an optional string, which is empty when a table
 * contains itself. Each test builds its own input and shares no state with the others, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/data/Data.h"

TEST(Json, ParsesIntoValues) {
    auto r =
        pf::parseJson(R"({"AppVer":"1.111.6","GameType":2,"ResVer":{"12":"p12.zip","9":"p9.zip"},
        "list":[1,null,3.5,true,"x"],"f":1.0,"big":18446744073709551615,"neg":-9223372036854775808,
        "u":"\u540d","dup":1,"dup":2})");
    ASSERT_TRUE(r) << r.error;
    const Value& v = *r.value;
    EXPECT_EQ(v["AppVer"], Value("1.111.6"));
    EXPECT_TRUE(v["GameType"].isInt());
    // Object keys stay text, in document order.
    EXPECT_EQ(v["ResVer"].tbl()->keys(), (std::vector<Value>{"12", "9"}));
    // The key is the text "12", so a lookup with the integer 12 finds nothing. A caller holding a
    // number has to turn it into text first.
    EXPECT_TRUE(v["ResVer"][12].isNil());
    // Array items keep their positions; a null leaves a hole.
    const Value& list = v["list"];
    EXPECT_EQ(list[1], Value(1));
    // The null still uses up position 2, which is why 3.5 is found at 3 and not at 2.
    EXPECT_FALSE(list.tbl()->has(2));
    EXPECT_EQ(list[3], Value(3.5));
    EXPECT_EQ(list[4], Value(true));
    EXPECT_EQ(list[5], Value("x"));
    // The length stops at the hole: items exist at 1, 3, 4 and 5, yet len() gives 1. A loop up to
    // len() would miss the last three.
    EXPECT_EQ(list.len(), 1);
    // The fraction in the text decides the type, so 1.0 stays real although its value is whole.
    EXPECT_TRUE(v["f"].isReal());
    // 18446744073709551615 is 2^64 - 1, too large for int64_t, so it becomes a real instead of
    // wrapping or failing.
    EXPECT_TRUE(v["big"].isReal());
    // The smallest int64_t has no positive counterpart, so reading the digits first and negating
    // afterwards would overflow here.
    EXPECT_EQ(v["neg"].asInt(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(v["u"], Value("名"));
    // For a duplicate key the last value wins.
    EXPECT_EQ(v["dup"], Value(2));

    // A bare scalar counts as a whole document, and whitespace around it is skipped.
    struct Scalar {
        const char* text;
        Value expected;
    } scalars[] = {
        {"5", Value(5)}, {" \"s\" ", Value("s")}, {"false", Value(false)}, {"null", Value()}};
    for (const auto& c : scalars) {
        auto s = pf::parseJson(c.text);
        ASSERT_TRUE(s) << c.text;
        EXPECT_EQ(*s.value, c.expected) << c.text;
    }
}

TEST(Json, InvalidInputGivesNothingAndAReason) {
    const std::string deep(100000, '[');
    const char* cases[] = {
        "",
        "   ",
        "{",
        "[1,2",
        "{\"a\":}",
        "{\"a\" 1}",
        "tru",
        "01",
        "1.",
        "[1,]",
        "{'a':1}",
        "\"open",
        "\"bad \\q escape\"",
        "{} {}",
        "NaN",
        "[1] x",
        "\xff\xfe",
        "{\"secret-value\": tru}",
    };
    for (const char* text : cases) {
        auto r = pf::parseJson(text);
        EXPECT_FALSE(r) << text;
        EXPECT_FALSE(r.error.empty()) << text;
        // The last case fails just after a key containing "secret". The message has to give a
        // reason without echoing the input.
        EXPECT_EQ(r.error.find("secret"), std::string::npos) << r.error;
    }
    auto d = pf::parseJson(deep);
    EXPECT_FALSE(d);
    // This input is also unclosed, so the match on "deep" shows that the depth limit is reported
    // before the missing brackets.
    EXPECT_NE(d.error.find("deep"), std::string::npos) << d.error;
    // The limit is inclusive: exactly kMaxDataDepth nested arrays still parse.
    std::string ok;
    for (int i = 0; i < pf::kMaxDataDepth; ++i) ok += '[';
    for (int i = 0; i < pf::kMaxDataDepth; ++i) ok += ']';
    EXPECT_TRUE(pf::parseJson(ok));
}

TEST(Json, WritesArraysObjectsAndNumbers) {
    Value nested = Value::object({{"b", Value::array({1, 2})}, {"a", Value::table()}});
    // Keys 1 and 3 without 2 are not a sequence, so this table is written as an object with text
    // keys.
    Value holes = Value::table();
    holes.set(1, "x");
    holes.set(3, "z");
    Value mixed = Value::array({1});
    mixed.set("k", true);
    Value keys = Value::table();
    keys.set(2.5, 1);
    keys.set(true, 2);
    keys.set(10, 3);
    // Two long integer keys that differ by one must stay distinct and exact when they are turned
    // into text.
    keys.set(int64_t(123456789012345), 4);
    keys.set(int64_t(123456789012346), 5);
    // The expected reals match 14 significant digits: 0.1 + 0.2 is stored slightly above 0.3 but
    // prints as 0.3, while 1e14 would need 15 digits and switches to an exponent. Infinity and NaN
    // have no JSON form and become null. The byte ff is not valid UTF-8 and is replaced by U+FFFD,
    // the bytes ef bf bd.
    struct Case {
        Value in;
        const char* out;
    } cases[] = {
        {Value(), "null"},
        {Value(12), "12"},
        {Value(12.0), "12"},
        {Value(0.1 + 0.2), "0.3"},
        {Value(1e14), "1e+14"},
        {Value(1e-5), "1e-05"},
        {Value(int64_t(123456789012345)), "123456789012345"},  // integers stay exact
        {Value(std::numeric_limits<double>::infinity()), "null"},
        {Value(std::nan("")), "null"},
        {Value("a\"b\\\n\x01"), R"("a\"b\\\n\u0001")"},
        {Value("名"), "\"名\""},
        {Value(std::string("\xff")), "\"\xef\xbf\xbd\""},
        {Value::array({1, "two", false}), R"([1,"two",false])"},
        {nested, R"({"b":[1,2],"a":{}})"},
        {holes, R"({"1":"x","3":"z"})"},
        {mixed, R"({"1":1,"k":true})"},
        {keys, R"({"2.5":1,"true":2,"10":3,"123456789012345":4,"123456789012346":5})"},
    };
    for (const auto& c : cases) EXPECT_EQ(pf::toJson(c.in), c.out) << c.in.dump();
    // The second argument is the number of spaces per level; an empty table stays on one line as
    // {}.
    EXPECT_EQ(pf::toJson(nested, 2), "{\n  \"b\": [\n    1,\n    2\n  ],\n  \"a\": {}\n}");
}

TEST(Json, RoundTripsAndRefusesCycles) {
    const char* text = R"({"name":"名","n":-3.25,"i":7,"list":[1,{"x":[]},"s"],"t":true})";
    auto r = pf::parseJson(text);
    ASSERT_TRUE(r);
    auto back = pf::toJson(*r.value);
    ASSERT_TRUE(back);
    // The empty array comes back as an object: an empty table has no array form.
    EXPECT_EQ(*back, R"({"name":"名","n":-3.25,"i":7,"list":[1,{"x":{}},"s"],"t":true})");

    Value cyc = Value::table();
    // Copies of a Value share one table, so this makes the table hold itself.
    cyc.set("self", cyc);
    EXPECT_EQ(pf::toJson(cyc), std::nullopt);
    cyc.set("self", Value());  // break the cycle so the table is freed
    Value shared = Value::array({1});
    // Cycle detection has to look at the tables currently being written, not at every table seen
    // so far, or the second use of the same array would be refused.
    Value twice = Value::object({{"a", shared}, {"b", shared}});
    EXPECT_EQ(pf::toJson(twice), R"({"a":[1],"b":[1]})");  // shared is not a cycle
}

TEST(Xml, ReadsElementsAttributesAndText) {
    auto r = pf::parseXml(R"(<?xml version="1.0" encoding="utf-8"?>
<Version>
  <UpdatePackages version="12" zipMd5="p12.zip">
    <Package filename="encrypt//src//app//a"/>
    <Package filename="res/b&amp;c.png"/>
  </UpdatePackages>
  <UpdatePackages zipMd5="p13.zip" version="13"/>
  <Note>one <![CDATA[<two>]]> three</Note>
</Version>)");
    ASSERT_TRUE(r) << r.error;
    const pf::XmlElement& root = *r.root;
    EXPECT_EQ(root.name, "Version");
    auto packs = root.childrenNamed("UpdatePackages");
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0]->attributes, (std::vector<std::pair<std::string, std::string>>{
                                        {"version", "12"}, {"zipMd5", "p12.zip"}}));
    EXPECT_EQ(*packs[1]->attribute("zipMd5"), "p13.zip");
    EXPECT_EQ(packs[1]->attributes.front().first, "zipMd5");  // document order
    // A missing attribute gives a null pointer, so test the result before dereferencing it unless
    // the attribute is known to exist.
    EXPECT_EQ(packs[1]->attribute("filename"), nullptr);
    auto files = packs[0]->childrenNamed("Package");
    ASSERT_EQ(files.size(), 2u);
    // Attribute text is not treated as a path: the doubled slashes survive, while the entity in
    // the next one is decoded.
    EXPECT_EQ(*files[0]->attribute("filename"), "encrypt//src//app//a");
    EXPECT_EQ(*files[1]->attribute("filename"), "res/b&c.png");
    EXPECT_TRUE(packs[1]->children.empty());
    ASSERT_NE(root.child("Note"), nullptr);
    // Plain text and CDATA are joined in order, and the angle brackets inside CDATA stay literal
    // text.
    EXPECT_EQ(root.child("Note")->text, "one <two> three");
    EXPECT_EQ(root.child("Missing"), nullptr);
}

TEST(Xml, InvalidInputGivesNothingAndAReason) {
    // These 5000 levels are balanced, so nesting depth is the only reason left to refuse them.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    // The array holds std::string because one case contains a zero byte. Its explicit length 8
    // covers 3 + 1 + 4 bytes; built from a plain C string it would end after "<a>".
    const std::string cases[] = {
        "",
        "   ",
        "just text",
        "<a>",
        "<a></b>",
        "<a x=\"1\" x=\"2\"/>",
        "<a x=1/>",
        "<a></a><b></b>",
        "<!-- c --><a/><b/>",
        "<?xml version=\"1.0\"?>",
        std::string("<a>\0</a>", 8),
        deep,
    };
    for (const auto& text : cases) {
        auto r = pf::parseXml(text);
        EXPECT_FALSE(r) << "[" << text.substr(0, 40) << "]";
        EXPECT_FALSE(r.error.empty()) << text.substr(0, 40);
    }
}

// Many attributes on one element: all kept in order, a repeated one refused by name
// (the check is linear: 60,000 of them once took seconds).
TEST(Xml, ManyAttributesOnOneElement) {
    std::string attrs;
    for (int i = 0; i < 60000; ++i)
        attrs += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    auto r = pf::parseXml("<e" + attrs + "/>");
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.root->attributes.size(), 60000u);
    EXPECT_EQ(r.root->attributes.back().first, "a59999");
    EXPECT_EQ(*r.root->attribute("a123"), "123");
    // The list already contains a7, so the extra one at the end is the only duplicate, and the
    // error must name both the element and the attribute.
    r = pf::parseXml("<e" + attrs + " a7=\"again\"/>");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "XML element <e> repeats attribute a7");
}
