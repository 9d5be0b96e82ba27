// Schema parser: message ids from the real schema texts, errors with their line numbers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/codec/RecordCodec.h"
#include "platform/fs/FileUtils.h"
#include "public/protocol/SchemaParser.h"
#include "public/protocol/init.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string protoText(const std::string& module) {
    return readText(std::string(GAME_SOURCE_DIR) + "/res/" + protoFileName(module));
}

std::string joinedFromSource() {
    std::string all;
    for (const auto& m : protoModuleList()) all += protoText(m);
    return all;
}

int lineCount(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

std::string errorOf(const std::string& text) {
    try {
        parseProtocolText(text);
    } catch (const ProtocolError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(SchemaTexts, NumberTheMessagesInTextOrder) {
    ParsedProtocol p = parseProtocolText(joinedFromSource());
    const std::vector<std::pair<const char*, const char*>> ids = {
        {"req_login", "001"},        {"response_getInitMsg", "00a"}, {"request_videoAD", "010"},
        {"response_videoAD", "011"}, {"tbInteger", "012"},           {"otherStrBlob", "023"},
        {"batOneInfo", "024"},       {"NtyPlayerInfo", "028"},       {"response_getResMsg", "02a"},
        {"request_time", "004"},     {"nty_kickoff", "008"},
    };
    for (const auto& [name, id] : ids) {
        EXPECT_EQ(p.proto2id.at(name), id) << name;
        EXPECT_EQ(p.id2proto.at(id), name);
    }
    EXPECT_EQ(p.proto2id.size(), p.messageNames.size());
    EXPECT_EQ(p.id2proto.size(), p.messageNames.size());
    // The client's texts define no protocols: the bundle's group record has one slot.
    ASSERT_GE(p.bundle().size(), 2u);
    EXPECT_EQ(p.bundle().substr(0, 2), std::string("\x01\x00", 2));
    // Every request and answer the senders and handlers use is present.
    for (const char* name :
         {"request_newGuide", "request_fangzhiInfo", "response_fangzhiInfo", "response_jjcInfo",
          "response_mial", "request_getResMsg", "heroInfo", "equInfo", "PetInfo", "tbfubenInfo"})
        EXPECT_TRUE(p.proto2id.count(name)) << name;
}

TEST(SchemaTexts, AreReadThroughTheSearchPathsAndEncodeTheExamples) {
    auto saved = pf::fileUtils().searchPaths();
    pf::fileUtils().setSearchPaths({std::string(GAME_SOURCE_DIR) + "/res/"});
    resetProtoTextCache();
    EXPECT_EQ(joinedProtoText(), joinedFromSource());
    pf::fileUtils().setSearchPaths(saved);
    resetProtoTextCache();

    ParsedProtocol p = parseProtocolText(joinedFromSource());
    pf::codec::RecordCodec codec(p.schema);
    auto time = codec.encode("request_time", Value::object({{"nType", 101}}));
    ASSERT_TRUE(time);
    EXPECT_EQ(*time, std::string("\x01\x00\xCC\x00", 4));
    auto name = codec.encode("request_setName", Value::object({{"nType", 1}, {"name", "ab"}}));
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, std::string("\x02\x00\x04\x00\x00\x00\x02\x00\x00\x00"
                                 "ab",
                                 12));
    auto base = codec.encode("PlayerBaseInfo", Value::object({{"userid", 7}}));
    ASSERT_TRUE(base);
    EXPECT_EQ(*base, std::string("\x02\x00\x01\x00\x10\x00", 6));
}

TEST(SchemaParser, NestedTypesTakeNoIdAndResolveInsideOut) {
    const std::string text =
        ".a {\n"
        "  .inner { x 0 : integer }\n"
        "  v 0 : inner      # the nested type\n"
        "  w 1 : *b.deep(k)\n"
        "  d 2 : integer(2)\n"
        "}\n"
        ".b { .deep { k 0 : string } }\n"
        ".c{}\n";
    ParsedProtocol p = parseProtocolText(text);
    EXPECT_EQ(p.messageNames, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(p.proto2id.at("c"), "003");
    EXPECT_FALSE(p.proto2id.count("a.inner"));
    const auto* a = p.schema->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->fields[0].typeName, "a.inner");
    EXPECT_EQ(a->fields[1].typeName, "b.deep");
    EXPECT_EQ(a->fields[1].key, "k");
    EXPECT_EQ(a->fields[2].decimals, 2);
    // Tags need not start at 0 and fields come out sorted by tag.
    ParsedProtocol q = parseProtocolText(".t { b 5 : integer a 1 : string }");
    EXPECT_EQ(q.schema->find("t")->fields[0].name, "a");
}

TEST(SchemaParser, IdsAreThreeLowerCaseHexDigits) {
    std::string text;
    for (int i = 1; i <= 16; ++i) text += ".t" + std::to_string(i) + " {}\n";
    ParsedProtocol p = parseProtocolText(text);
    EXPECT_EQ(p.proto2id.at("t10"), "00a");
    EXPECT_EQ(p.proto2id.at("t16"), "010");
    EXPECT_EQ(messageIdText(0xabc), "abc");
}

TEST(SchemaParser, ReportsEachErrorWithItsMessage) {
    const std::vector<std::pair<std::string, std::string>> errors = {
        {".t {\n a 0 : integer\n a 1 : integer\n}", "redefine a in type t"},
        {".t {\n a 0 : integer\n b 0 : integer\n}", "redefine tag 0 in type t"},
        {".t {}\n.t {}", "redefined t"},
        {".t { .n {} .n {} }", "redefined t.n"},
        {".t { a 0 : nothing }", "Undefined type nothing in type t"},
        {".e { k 0 : integer }\n.t { a 0 : *e(x) }", "Invalid map index :x"},
        {".e { k 0 : *integer }\n.t { a 0 : *e(k) }", "Invalid map index :k"},
        {".t { a 0 : *integer(k) }", "Invalid map index :k"},
        {".t { a 0 : string(2) }", "Invalid decimal 2 in type t"},
        {".t {}\np 1 { request t }\nq 1 { response t }", "redefined protocol tag 1 at q"},
        {"p 1 { request nothing }", "Undefined request type nothing in protocol p"},
        {"p 1 { response nothing }", "Undefined response type nothing in protocol p"},
        {".t {\n  val#ue 2 : integer\n}", "syntax error at [=text] line (3)"},
        {".t {\n  a 0 integer\n}", "syntax error at [=text] line (2)"},
        {".t {\n  a 0 : integer", "syntax error at [=text] line (2)"},
        {"\n\n$", "syntax error at [=text] line (3)"},
        // Numbers the schema bundle's slots cannot hold, the first one met in its order.
        {".t { a 32767 : integer }", "tag 32767 out of range"},
        {".t { b 40000 : integer a 1 : integer(3) }\n.s { c 32768 : t }",
         "tag 32768 out of range"},
        {".t {}\np 32767 { request t }", "tag 32767 out of range"},
    };
    for (const auto& [text, message] : errors) EXPECT_EQ(errorOf(text), message) << text;
    // A long type finds its repeats too (past the fields compared one by one).
    std::string many = ".t {";
    for (int i = 0; i < 40; ++i)
        many += " f" + std::to_string(i) + " " + std::to_string(i) + " : integer";
    EXPECT_EQ(errorOf(many + " f3 99 : integer }"), "redefine f3 in type t");
    EXPECT_EQ(errorOf(many + " g 7 : integer }"), "redefine tag 7 in type t");
    EXPECT_EQ(errorOf(many + " f39 39 : integer }"), "redefine f39 in type t");
    EXPECT_EQ(errorOf(many + " g 40 : integer }"), "no error");
    // A name suffix on a plain field has no effect; protocols take no id.
    ParsedProtocol p =
        parseProtocolText(".t { a 0 : integer(x) }\np 3 { request { r 0 : integer } }");
    EXPECT_EQ(p.messageNames.size(), 1u);
    EXPECT_NE(p.schema->find("p.request"), nullptr);
    EXPECT_EQ(p.bundle().substr(0, 4), std::string("\x02\x00\x00\x00", 4));
}

// Types nested within types: up to the limit they parse, one more is refused with the
// line where it opens, and a hostile depth neither runs the stack out nor grows names
// with the square of the depth.
TEST(SchemaParser, NestingIsCapped) {
    auto nested = [](int depth, const std::string& inner) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += ".n" + std::to_string(i) + " {\n";
        text += inner;
        for (int i = 0; i < depth; ++i) text += "}\n";
        return text;
    };
    ParsedProtocol p = parseProtocolText(nested(32, "a 0 : integer\n"));
    std::string deepest = "n0";
    for (int i = 1; i < 32; ++i) deepest += ".n" + std::to_string(i);
    EXPECT_NE(p.schema->find(deepest), nullptr);
    EXPECT_EQ(errorOf(nested(33, "")), "types nest deeper than 32 levels at [=text] line (33)");
    EXPECT_EQ(errorOf(nested(5000, "")), "types nest deeper than 32 levels at [=text] line (33)");
    // An inline request body is a level too.
    EXPECT_EQ(errorOf("p 1 { request {\n" + nested(32, "") + "} }"),
              "types nest deeper than 32 levels at [=text] line (33)");
}

TEST(SchemaParser, CountsSyntaxErrorLinesInTheJoinedText) {
    const std::string login = protoText("login_proto");
    const std::string brokenCommon = "# common\n.tbInteger {\n    id 0 : integer\n    bad 1 :\n}\n";
    // The error is found on the fifth line of the common text ("}" where a type belongs).
    std::string expect =
        "syntax error at [=text] line (" + std::to_string(lineCount(login) + 5) + ")";
    EXPECT_EQ(errorOf(login + brokenCommon), expect);
}
