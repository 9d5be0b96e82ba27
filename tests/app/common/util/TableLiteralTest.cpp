// Table-literal data: read as data, never run; and the one-line diagnostic form.
#include <gtest/gtest.h>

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
