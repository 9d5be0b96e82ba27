// cclog: when it writes, and the one-line table dump it writes.
#include <optional>

#include "TestEnv.h"
#include "app/common/cclog.h"

using CclogTest = StartupEnv;

// Logging is on when Debug is the boolean true, when the platform is Windows, or when the remote
// switch is exactly 1. The number 1 and the text "true" do not count as Debug true, and a remote 0
// or 2 turns nothing on.
TEST_F(CclogTest, WritesOnlyUnderItsConditions) {
    struct Case {
        const char* name;
        Value debug;
        int platform;
        std::optional<double> remote;  // nullopt: the switch list has not arrived
        bool on;
    } cases[] = {
        {"initial Debug 1 on a phone", 1, kTargetAndroid, std::nullopt, false},
        {"Debug true on a phone", true, kTargetAndroid, std::nullopt, true},
        {"Debug false on Windows", false, kTargetWindows, std::nullopt, true},
        {"remote switch 1", 1, kTargetIphone, 1.0, true},
        {"remote switch 0", 1, kTargetIphone, 0.0, false},
        {"remote switch 2", false, kTargetAndroid, 2.0, false},
        {"Debug text true", "true", kTargetAndroid, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_Cfg.Debug = c.debug;
        g_Cfg.Platform = c.platform;
        // Answers for the key "cclog" alone, so a lookup under another name would look like a
        // switch that has not arrived. It refers to the loop's case, which is why it is removed
        // after the loop.
        setRemoteSwitchLookup([&c](const std::string& key) -> std::optional<double> {
            return key == "cclog" ? c.remote : std::nullopt;
        });
        EXPECT_EQ(isCclogOn(), c.on);
    }
    setRemoteSwitchLookup({});
}

TEST_F(CclogTest, LineAndTableDump) {
    // Each argument gets a space before it, and text passed directly stays unquoted, unlike text
    // inside a table. Keys 1 and 2 form a run and are written as bare values.
    EXPECT_EQ(cclogLine({"a", Value::object({{1, 1}, {2, 2}, {"x", 3}})}), " a {1,2,x = 3}");
    EXPECT_EQ(cclogLine({1.5, true, Value()}), " 1.5 true nil");

    // Bare values need an unbroken run from 1 at the front: with keys 1, 3, 4 only the first is
    // bare, and with -1, 0, 1 even key 1 gets brackets because smaller keys precede it. Masking
    // goes by key name at any depth shown here and leaves userid readable.
    struct Case {
        const char* name;
        Value v;
        const char* dump;
    } cases[] = {
        {"text quoted", "a", "\"a\""},
        {"number", 12, "12"},
        {"nested texts quoted", Value::array({"a", Value::array({"b"})}), "{\"a\",{\"b\"}}"},
        {"gap breaks the run", Value::object({{1, "a"}, {3, "c"}, {4, "d"}}),
         "{\"a\",[3] = \"c\",[4] = \"d\"}"},
        {"key 0 and negatives in brackets", Value::object({{0, "z"}, {-1, "m"}, {1, "a"}}),
         "{[-1] = \"m\",[0] = \"z\",[1] = \"a\"}"},
        {"named keys sorted", Value::object({{"b", 2}, {"a", 1}, {1, 0}}), "{0,a = 1,b = 2}"},
        {"hidden keys left out", Value::object({{"__index", 1}, {"dataIndex", 2}, {"k", 3}}),
         "{k = 3}"},
        {"credentials masked",
         Value::object({{"openid", "o-1"}, {"accesstoken", "t-2"}, {"userid", 7}}),
         "{accesstoken = \"***\",openid = \"***\",userid = 7}"},
        {"nested credentials masked", Value::object({{"req", Value::object({{"password", "p"}})}}),
         "{req = {password = \"***\"}}"},
        {"empty table", Value::table(), "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(logTableDump(c.v), c.dump);
    }
}

TEST_F(CclogTest, ATableMetAgainIsWrittenInParentheses) {
    Value t = Value::object({{"n", 1}});
    t.set("self", t);
    // The second meeting writes the table's own text form instead of descending, which is what
    // ends the recursion.
    EXPECT_EQ(logTableDump(t), "{n = 1,self = (" + t.toString() + ")}");
    t.set("self", Value());  // break the cycle so the table is freed

    Value shared = Value::array({1});
    Value twice = Value::object({{"a", shared}, {"b", shared}});
    // There is no cycle here, yet the second mention is still shortened: a table counts as met for
    // the whole dump, not just while it is being written.
    EXPECT_EQ(logTableDump(twice), "{a = {1},b = (" + shared.toString() + ")}");
}

TEST_F(CclogTest, SeveralLineDumpIndentsAndMasks) {
    const Value v =
        Value::object({{"a", 1}, {"login", Value::object({{"devicetoken", "d-1"}, {"n", "x"}})}});
    // Each level indents by four spaces, and the last entry also ends with a comma, unlike in the
    // one-line form.
    EXPECT_EQ(logTableDumpLines(v),
              "{\n    a = 1,\n    login = {\n        devicetoken = \"***\",\n        n = \"x\",\n  "
              "  },\n}");
}
