// The 42 message types that every client and server number alike (ids 001 to 02a), field by
// field, against the schema texts the client ships. The development server reads the same
// texts, so a wrong tag there would pass every round trip; this table is written
// independently of them.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "public/protocol/SchemaParser.h"
#include "public/protocol/init.h"

namespace {

// One expected message type. The id is the three-digit lower-case hexadecimal text under which the
// parser files the type, so 42 is written "02a".
struct Fixed {
    const char* id;
    const char* name;
    // "tag name kind" entries separated by ";". A kind is integer, boolean, string, binary,
    // "*integer" (array) or "*type(key)" (map of type by key); "-" leaves the kind open.
    const char* fields;
    bool more = false;  // further fields may follow (the server's schema adds them)
};

// Tags are written out instead of counted because they may have gaps: response_dropResMsg has no
// tag 2 and PlayerBaseInfo starts at 1. A row must list all fields of its type unless `more` is
// set, so a field added to the shipped texts fails the test until the row here is extended as
// well.
const Fixed kFixed[] = {
    {"001", "req_login",
     "0 type integer; 1 devicetoken string; 2 openid string; 3 accesstoken string; 4 sex integer; "
     "5 nickname string; 6 svID integer"},
    {"002", "res_login",
     "0 ok boolean; 1 type integer; 2 userid integer; 3 desc string; 4 sex integer; "
     "5 nickname string; 6 headimgurl string; 7 newplayer boolean; 8 bindwechat boolean; "
     "9 gm boolean; 10 devicetoken string; 11 create_time string; 12 svID integer"},
    {"003", "response_error",
     "0 status integer; 1 szerror string; 2 errorTiShi integer; 3 errorTiShiNumber string"},
    {"004", "request_time", "0 nType integer; 1 nValue integer"},
    {"005", "response_time",
     "0 status integer; 1 szerror string; 2 nValue integer; 3 playerStatus integer; "
     "4 playerCreatorTime string; 5 playerLogInTime string; 6 gVersion integer"},
    {"006", "request_bindWeChat",
     "0 type integer; 1 openid string; 2 devicetoken string; 3 accesstoken string"},
    {"007", "response_bindWeChat",
     "0 ok boolean; 1 desc string; 2 sex integer; 3 nickname string; 4 headimgurl string"},
    {"008", "nty_kickoff", "0 errortype integer; 1 desc string"},
    {"009", "request_getInitMsg", "0 nType integer; 1 userID integer"},
    {"00a", "response_getInitMsg",
     "0 status integer; 1 szerror string; 2 nTime integer; 3 tbResValue *resinfo(id); "
     "4 thOtherMsg *intTable(id); 5 tbInteger *tbInteger(id); 6 thOtherStrMsg *intTable_Str(id); "
     "7 userID integer"},
    {"00b", "dataLogin",
     "0 devicetoken string; 1 userid integer; 2 loginstatus integer; 3 login_time integer; "
     "4 create_time integer; 5 sex integer; 6 nickname string; 7 headimgurl string; "
     "8 createTimeStr string; 9 loginTimeStr string; 10 mainLev integer; 11 gameTime integer; "
     "12 jifen integer"},
    {"00c", "response_dropResMsg",
     "0 status integer; 1 szerror string; 3 tbResValue *resinfo(id); 4 noTishi integer"},
    {"00d", "response_getApiCallBack",
     "0 status integer; 1 szerror string; 2 nType integer; 3 productID string"},
    {"00e", "request_setName", "0 nType integer; 1 name string; 2 value string"},
    {"00f", "response_setName",
     "0 status integer; 1 szerror string; 2 nType integer; 3 name string"},
    {"010", "request_videoAD",
     "0 nType integer; 1 status integer; 2 resultType integer; 3 value integer"},
    {"011", "response_videoAD",
     "0 status integer; 1 szerror string; 2 value integer; 3 resultType integer"},
    {"012", "tbInteger", "0 id integer; 1 value *integer"},
    {"013", "tbIntegerBlob", "0 tbInteger *tbInteger(id)"},
    {"014", "intTable_StrKey", "0 id string; 1 value integer"},
    {"015", "intTable_Str", "0 id integer; 1 value string"},
    {"016", "intTable", "0 id integer; 1 value integer"},
    {"017", "intTable2", "0 id integer; 1 value1 integer; 2 value2 integer"},
    {"018", "intTable3", "0 id integer; 1 value1 integer; 2 value2 integer; 3 value3 integer"},
    {"019", "intTable4",
     "0 id integer; 1 value1 integer; 2 value2 integer; 3 value3 integer; 4 value4 integer"},
    {"01a", "intTableStr2", "0 id integer; 1 value1 string; 2 value2 string"},
    {"01b", "PlayerBaseInfo",
     "1 userid integer; 2 sex integer; 3 nickname string; 4 headimgurl string"},
    {"01c", "talk", "0 talktype integer; 1 content string"},
    {"01d", "prop", "0 id integer; 1 data integer"},
    {"01e", "resinfo", "0 id integer; 1 number integer; 2 addNumber integer"},
    {"01f", "goodsinfo", "0 id integer; 1 number integer; 2 addNumber integer; 3 lev integer"},
    {"020", "goodsBlob", "0 goodsinfo *goodsinfo(id)"},
    {"021", "otherInfo", "0 id integer; 1 value integer"},
    {"022", "otherBlob", "0 otherInfo *otherInfo(id)"},
    {"023", "otherStrBlob", "0 otherStrInfo *intTable_Str(id)"},
    {"024", "batOneInfo", "0 id integer"},
    {"025", "batBlob", "0 batOneInfo *batOneInfo(id)"},
    {"026", "request_bat", "0 nType integer"},
    {"027", "response_bat", "0 nType integer"},
    {"028", "NtyPlayerInfo", "0 id integer; 1 name string; 2 playerbaseinfo binary"},
    {"029", "request_getResMsg", "0 nType integer; 1 id integer"},
    {"02a", "response_getResMsg",
     "0 status integer; 1 szerror string; 2 nType integer; 3 tbResInfo -", true},
};

// One entry of a `fields` text, split into its three words.
struct Expected {
    int tag;
    std::string name;
    std::string kind;
};

// Splits at ";" and then at blanks, so "0 id integer; 1 value *integer" gives {0, id, integer} and
// {1, value, *integer}. A kind must not contain blanks, since only the first three words of an
// entry are read.
std::vector<Expected> expectedFields(const std::string& text) {
    std::vector<Expected> out;
    std::stringstream all(text);
    std::string entry;
    while (std::getline(all, entry, ';')) {
        std::stringstream one(entry);
        Expected e;
        one >> e.tag >> e.name >> e.kind;
        out.push_back(e);
    }
    return out;
}

// Writes a parsed field in the notation of the table so that the two can be compared as text. A
// record is named by its type, and an array gets "*" in front and its key, if it has one, in
// brackets: an array of resinfo keyed by id becomes "*resinfo(id)".
std::string kindOf(const pf::codec::FieldDef& f) {
    using pf::codec::Kind;
    std::string base;
    switch (f.kind) {
        case Kind::Integer:
            base = "integer";
            break;
        case Kind::Boolean:
            base = "boolean";
            break;
        case Kind::String:
            base = "string";
            break;
        case Kind::Binary:
            base = "binary";
            break;
        case Kind::Record:
            base = f.typeName;
            break;
    }
    // A key is written only for arrays.
    if (!f.array) return base;
    return "*" + base + (f.key.empty() ? "" : "(" + f.key + ")");
}

}  // namespace

// Looks up each row by id, then its type by name, then each field by tag. Going through the tag
// means that the order of the fields in the shipped texts does not matter, while a changed tag,
// name or kind is reported for the message named in the trace.
TEST(FixedMessages, IdsNamesTagsAndKindsMatchTheShippedTexts) {
    // The texts as the client reads them: from the packaged res/ folder.
    std::string joined;
    // The modules are joined in list order and parsed as one schema. A file that cannot be opened
    // adds no text, so the ids it declares are then missing in the checks below.
    for (const auto& m : protoModuleList()) {
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/res/" + protoFileName(m),
                         std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        joined += ss.str();
    }
    const ParsedProtocol p = parseProtocolText(joined);
    // Together with the count of distinct ids at the end, this shows that no id stands in two
    // rows.
    ASSERT_EQ(std::size(kFixed), 42u);
    std::set<std::string> seen;
    for (const Fixed& fx : kFixed) {
        SCOPED_TRACE(std::string(fx.id) + " " + fx.name);
        seen.insert(fx.id);
        // The checks that stop the test guard the lines after them: at() would throw for an
        // unknown id, and the type is dereferenced below.
        ASSERT_TRUE(p.id2proto.count(fx.id));
        EXPECT_EQ(p.id2proto.at(fx.id), fx.name);
        const pf::codec::TypeDef* type = p.schema->find(fx.name);
        ASSERT_NE(type, nullptr);
        const auto fields = expectedFields(fx.fields);
        // The comparison of counts finds fields that the row does not list, which the loop over
        // the expected fields would not notice. With `more` set the listed fields are only a
        // minimum: response_getResMsg needs at least 4.
        if (fx.more)
            EXPECT_GE(type->fields.size(), fields.size());
        else
            EXPECT_EQ(type->fields.size(), fields.size());
        for (const Expected& e : fields) {
            const pf::codec::FieldDef* f = type->fieldByTag(e.tag);
            ASSERT_NE(f, nullptr) << "no field at tag " << e.tag << " (" << e.name << ")";
            EXPECT_EQ(f->name, e.name) << "tag " << e.tag;
            // For "-" the tag and the name are still checked; only the kind is left open.
            if (e.kind != "-") {
                EXPECT_EQ(kindOf(*f), e.kind) << e.name;
            }
        }
    }
    // The ids run 001 to 02a without a hole: the numbering starts where the table says.
    EXPECT_EQ(seen.size(), 42u);
    // 42 is 2 * 16 + 10, hence "02a" with a leading zero.
    EXPECT_EQ(messageIdText(42), "02a");
    // The names are counted from 0, so message 42 is at index 41.
    EXPECT_EQ(p.messageNames.at(41), "response_getResMsg");
}
