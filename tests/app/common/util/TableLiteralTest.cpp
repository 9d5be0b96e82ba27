// Table-literal data: read as data, never run; and the one-line diagnostic form.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "app/common/tableLiteral.h"

namespace {

TEST(TableLiteral, ReadsValidTexts) {
    struct Case {
        std::string text;
        std::string dump;  // Value::dump of the result
    };
    const std::vector<Case> cases = {
        {"return {}", "{}"},
        {"return {};", "{}"},
        {"  -- server list\nreturn { -- first\n}", "{}"},
        {"local t = {1, 2} return t", "{1, 2}"},
        {"local list = {a = 1};\nreturn list;", "{a = 1}"},
        {"return {'a', x = 1, 'b'; y = 2, 'c',}", "{\"a\", x = 1, \"b\", y = 2, \"c\"}"},
        {"return {-5, -1.5, 0x10, -0x10, 1e3, .5}", "{-5, -1.5, 16, -16, 1000, 0.5}"},
        {"return {[\"k\"] = 1, [2] = 'two', [1.0] = 'one'}", "{k = 1, \"two\", \"one\"}"},
        {"return {a = 1, a = 2}", "{a = 2}"},  // the later field wins
        {"return {a = nil, b = true, c = false}", "{b = true, c = false}"},
        {"return {1, nil, 3}", "{1, [3] = 3}"},  // nil keeps its place
        {"return {'say \\\"hi\\\"', \"it\\'s\", 'a\\\\b\\n\\t\\r'}",
         "{\"say \\\"hi\\\"\", \"it's\", \"a\\\\b\\n\\t\\r\"}"},
        {"return {{id = 1, svr = {ip = '127.0.0.1', port = 8096}}, {id = 2}}",
         "{{id = 1, svr = {ip = \"127.0.0.1\", port = 8096}}, {id = 2}}"},
        {"return {\"中文\"}", "{\"中文\"}"},
    };
    for (const auto& c : cases) {
        const Value v = g_readTableText(c.text);
        ASSERT_TRUE(v.isTable()) << c.text;
        EXPECT_EQ(v.dump(), c.dump) << c.text;
    }
}

TEST(TableLiteral, RefusesAnythingElse) {
    const std::vector<std::string> invalid = {
        "",
        "{}",  // no return
        "return",
        "return {} x",  // a second statement
        "return {} return {}",
        "local t = {} return u",  // another name after return
        "local t = {}",
        "return {a = b}",      // a name as a value
        "return {os.exit()}",  // a call
        "return {print('x')}",
        "return {'a' .. 'b'}",  // texts joined
        "return {1 + 2}",       // an operator
        "return {function() end}",
        "return {'open}",       // unterminated text
        "return {'a\nb'}",      // text over two lines
        "return {'\\x41'}",     // unknown escape
        "return {1, 2",         // unterminated brace
        "return {[true] = 1}",  // key neither text nor number
        "return {end = 1}",
        "return {1 2}",
        "return {12ab}",
        "return {1.2.3}",
        "return {- 5}",
        "return setmetatable({}, {})",
        std::string("return ") + std::string(500, '{') + std::string(500, '}'),  // too deep
    };
    for (const auto& t : invalid) EXPECT_TRUE(g_readTableText(t).isNil()) << t;
    EXPECT_TRUE(g_readTableText(std::nullopt).isNil());
}

// Every number a 64-bit integer or a double holds is read exactly; any other is refused,
// never wrapped, negated past the range or rounded to infinity or zero.
TEST(TableLiteral, NumbersAtTheEdgesOfTheirRange) {
    struct Case {
        const char* number;
        std::optional<Value> want;  // nothing: the text is refused
    };
    const Case cases[] = {
        {"9223372036854775807", Value(INT64_MAX)},
        {"-9223372036854775808", Value(INT64_MIN)},
        {"0x7fffffffffffffff", Value(INT64_MAX)},
        {"-0x8000000000000000", Value(INT64_MIN)},
        {"-0x7FFFFFFFFFFFFFFF", Value(-INT64_MAX)},
        {"0x00000000000000000001", Value(1)},  // leading zeros are no overflow
        {"-0", Value(0)},
        {"1.7976931348623157e308", Value(1.7976931348623157e308)},
        {"-1.7976931348623157e308", Value(-1.7976931348623157e308)},
        {"4.9e-324", Value(4.9e-324)},
        {"0e999999", Value(0.0)},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"0x8000000000000000", std::nullopt},
        {"-0x8000000000000001", std::nullopt},
        {"0xffffffffffffffff", std::nullopt},
        {"0x10000000000000000", std::nullopt},
        {"1e309", std::nullopt},
        {"-1e309", std::nullopt},
        {"1e-400", std::nullopt},
        {"123456789012345678901234567890", std::nullopt},
    };
    for (const auto& c : cases) {
        const Value t = g_readTableText(std::string("return {") + c.number + "}");
        if (!c.want) {
            EXPECT_TRUE(t.isNil()) << c.number;
            continue;
        }
        ASSERT_TRUE(t.isTable()) << c.number;
        const Value v = t.get(1);
        EXPECT_EQ(v.isInt(), c.want->isInt()) << c.number;
        if (v.isInt())
            EXPECT_EQ(v.asInt(), c.want->asInt()) << c.number;
        else
            EXPECT_EQ(v.asNumber(), c.want->asNumber()) << c.number;
    }
    // As a key too.
    const Value k = g_readTableText("return {[-0x8000000000000000] = 'min'}");
    ASSERT_TRUE(k.isTable());
    EXPECT_EQ(k.get(Value(INT64_MIN)).asString(), "min");
}

TEST(TableLiteral, DiagnosticFormMasksCredentials) {
    const Value t = g_readTableText("return {'x', name = 'n', sub = {1, true}, f = 1.5}");
    EXPECT_EQ(sz_T2S(t),
              "{[1] = \"x\",[\"name\"] = \"n\",[\"sub\"] = {[1] = 1,[2] = true,},[\"f\"] = 1.5,}");
    EXPECT_EQ(sz_T2S(Value()), "table is nil");
    const Value login = Value::object({{"openid", "abc"}, {"accesstoken", "tok"}, {"uid", 7}});
    EXPECT_EQ(sz_T2S(login), "{[\"openid\"] = \"***\",[\"accesstoken\"] = \"***\",[\"uid\"] = 7,}");
    const Value loop = Value::table();
    loop.set(1, loop);
    EXPECT_EQ(sz_T2S(loop), "{[1] = {...},}");
    loop.set(1, Value());  // break the cycle so the table is freed
}

}  // namespace
