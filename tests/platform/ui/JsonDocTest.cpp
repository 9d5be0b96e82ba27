// The package reader's JSON document: the quick reader against nlohmann's, which decides
// every text the quick one does not take.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/JsonDoc.h"

using pf::ui::json_detail::Doc;
using pf::ui::json_detail::JValue;

namespace {

// The quick reader takes the text and reads what nlohmann's reads.
void expectSame(const std::string& text) {
    Doc quick, library;
    std::string err;
    ASSERT_TRUE(quick.parseQuick(text)) << text;
    ASSERT_TRUE(library.parseWithLibrary(text, err)) << text << ": " << err;
    EXPECT_TRUE(sameValue(quick.root(), library.root())) << text;
}

TEST(JsonDocTest, QuickReaderReadsAsTheLibrary) {
    for (const char* text : {
             R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
             R"(  [ ]  )",
             R"({})",
             R"("just a text")",
             R"([0, -0, 1.5, -2.25e3, 1E-5, 9223372036854775807, -9223372036854775808,
                 18446744073709551615, 18446744073709551616, -9223372036854775809, 1e300])",
             R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u4e2d", "\ud83d\ude00", "\u0000"])",
             "[\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\"]",
             R"({"k":1,"j":2,"k":3,"k":{"x":[1]}})",
         })
        expectSame(text);

    // Many members, one named twice: first place, later value.
    std::string wide = "{";
    for (int i = 0; i < 40; ++i)
        wide += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide += "\"m3\":\"again\"}";
    expectSame(wide);
    Doc d;
    ASSERT_TRUE(d.parseQuick(wide));
    EXPECT_EQ(d.root().size(), 40u);
    EXPECT_EQ(d.root().keyAt(3), "m3");
    EXPECT_EQ(d.root()[3].text(), "again");

    // Nesting far past any recursion the stack could take.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    expectSame(deep);
}

// Texts the quick reader leaves to the library: refused ones get the library's error
// text, and the ones the library takes (a byte-order mark, a real beyond range) read.
TEST(JsonDocTest, OtherTextsGoToTheLibrary) {
    for (const std::string bad : {"",
                                  "{",
                                  "[1,]",
                                  "[1e400]",
                                  "{\"a\" 1}",
                                  "01",
                                  "1.",
                                  "-",
                                  "tru",
                                  "[1] x",
                                  "\"\x01\"",
                                  "\"\\x\"",
                                  "\"\\ud800\"",
                                  "\"\\udc00\"",
                                  "\"\xc0\xaf\"",
                                  "\"\xed\xa0\x80\"",
                                  "\"\xf4\x90\x80\x80\"",
                                  "\"\xe4\xb8\"",
                                  "{\"a\":1,}",
                                  "[\"a\"\"b\"]"}) {
        Doc quick, both, library;
        std::string err, libErr;
        EXPECT_FALSE(quick.parseQuick(bad)) << bad;
        EXPECT_FALSE(library.parseWithLibrary(bad, libErr)) << bad;
        EXPECT_FALSE(both.parse(bad, err)) << bad;
        EXPECT_EQ(err, libErr) << bad;
        EXPECT_EQ(err.rfind("[json.exception.", 0), 0u) << err;
    }
    for (const std::string taken : {"\xef\xbb\xbf{\"a\":1}", "[1e-400]"}) {
        Doc quick, d;
        std::string err;
        EXPECT_FALSE(quick.parseQuick(taken)) << taken;
        EXPECT_TRUE(d.parse(taken, err)) << taken << ": " << err;
    }
}

TEST(JsonDocTest, ValuesReadAsTheLibraryHandsThemOut) {
    Doc d;
    std::string err;
    const std::string text = R"({"u":4294967297,"f":2.0,"n":-3,"s":"x","o":{"b":[1,{"c":null}]}})";
    ASSERT_TRUE(d.parse(text, err));
    const JValue r = d.root();
    EXPECT_TRUE(r.at("u").is_number_integer());
    EXPECT_EQ(r.at("u").get<long long>(), 4294967297LL);
    EXPECT_FALSE(r.at("f").is_number_integer());
    EXPECT_DOUBLE_EQ(r.at("f").get<double>(), 2.0);
    EXPECT_EQ(r.at("n").get<int>(), -3);
    EXPECT_FALSE(r.contains("missing"));
    EXPECT_FALSE(r.at("s").contains("s"));  // not an object
    EXPECT_EQ(r.at("o").dump(), R"({"b":[1,{"c":null}]})");
    EXPECT_EQ(r.at("f").dump(), "2.0");
}

}  // namespace
