// The socket client against the development server: queue, connect, frames and logs.
#include <fstream>
#include <sstream>

#include "app/common/network.h"
#include "app/msg/LoopbackGame.h"
#include "platform/engine/Event.h"
#include "platform/module/Module.h"
#include "platform/net/WebSocket.h"

namespace {

// The tests drive the client through sendWsSocketData and judge it from both ends: the flags,
// socket and queue of WebSocket on one side, the records and connections kept by the endpoint on
// the other. A send without a connection queues the message and starts connecting, and pumping
// then moves the traffic. Scenarios given as JSON script the server's answers, pushes and closes,
// while handlers registered by message name collect what comes back. The later tests cover the
// scenario rules themselves and the module that loads the protocol schemas.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Counts matching lines, not occurrences: a line that holds the needle twice adds one.
int countLines(const std::string& text, const std::string& needle) {
    int n = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) n += line.find(needle) != std::string::npos;
    return n;
}

Value rec(std::initializer_list<std::pair<Value, Value>> fields) { return Value::object(fields); }

}  // namespace

using MsgQueue = LoopbackGame;

TEST_F(MsgQueue, SendsWhileDownAreQueuedAndFlushedOnOpen) {
    sendWsSocketData("request_getHeroMsg", rec({{"nType", 0}}));
    // No frame has been pumped yet, so the send itself started the connection and the message is
    // still waiting.
    EXPECT_TRUE(WebSocket->bConnecting);
    ASSERT_TRUE(WebSocket->socket);
    // An exact repeat of the last queued entry is dropped; the same name with another
    // record is another operation and stays.
    sendWsSocketData("request_getHeroMsg", rec({{"nType", 0}}));
    sendWsSocketData("request_getHeroMsg", rec({{"nType", 1}, {"id", 90000001}}));
    sendWsSocketData("request_getBagMsg", rec({{"nType", 0}}));
    sendWsSocketData("request_getHeroMsg", rec({{"nType", 1}, {"id", 90000001}}));
    // Five sends leave four entries. Only the second is dropped; the last equals the third, but
    // the bag request queued between them makes it no direct repeat.
    EXPECT_EQ(WebSocket->tbDelayMsg.size(), 4u);

    ASSERT_TRUE(pump([&] { return receivedCount() == 4; }));
    EXPECT_TRUE(WebSocket->bConnectSucc);
    EXPECT_FALSE(WebSocket->bConnecting);
    EXPECT_TRUE(WebSocket->tbDelayMsg.empty());
    // The queue is flushed in the order it was filled, so the indexes below follow the sends that
    // were kept.
    auto got = endpoint->received();
    EXPECT_EQ(got[0].name, "request_getHeroMsg");
    EXPECT_EQ(got[0].record.get("nType").asInt(), 0);
    EXPECT_EQ(got[1].name, "request_getHeroMsg");
    EXPECT_EQ(got[1].record.get("id").asInt(), 90000001);
    EXPECT_EQ(got[2].name, "request_getBagMsg");
    EXPECT_EQ(got[3].name, "request_getHeroMsg");

    // Open: a send goes out at once.
    sendWsSocketData("request_time", rec({{"nType", 101}}));
    EXPECT_TRUE(WebSocket->tbDelayMsg.empty());
    ASSERT_TRUE(pump([&] { return receivedCount() == 5; }));
    // The late send used the connection that was already open instead of making another.
    EXPECT_EQ(endpoint->connections().size(), 1u);
}

// A close leaves waiting messages in place, whereas the connection error in the next test discards
// them.
TEST_F(MsgQueue, CloseWhileConnectingKeepsTheQueue) {
    sendWsSocketData("request_getHeroMsg", rec({{"nType", 0}}));
    sendWsSocketData("request_getBagMsg", rec({{"nType", 0}}));
    WebSocket->socket->close();  // the attempt is dropped and reported as a close
    ASSERT_TRUE(pump([&] { return !WebSocket->socket; }));
    EXPECT_FALSE(WebSocket->bConnecting);
    EXPECT_EQ(WebSocket->tbDelayMsg.size(), 2u);

    sendWsSocketData("request_getBagMsg",
                     rec({{"nType", 0}}));  // appended without the repeat check
    // The last entry was already this same bag request, yet the queue grows from 2 to 3. The
    // repeat check seen in the first test applied while a connection attempt was running; here
    // none is, and this send starts one.
    EXPECT_EQ(WebSocket->tbDelayMsg.size(), 3u);
    ASSERT_TRUE(pump([&] { return receivedCount() == 3; }));
    auto got = endpoint->received();
    EXPECT_EQ(got[0].name, "request_getHeroMsg");
    EXPECT_EQ(got[1].name, "request_getBagMsg");
    EXPECT_EQ(got[2].name, "request_getBagMsg");
}

TEST_F(MsgQueue, ErrorEmptiesTheQueueAndTheNextSendConnectsAgain) {
    const std::string good = g_GameDataMgr.SvrIp;
    // events counts every notification on the socket's event name, errors only those whose kind is
    // kWsEventError.
    int events = 0, errors = 0;
    auto listener = pf::director().getEventDispatcher().addCustomListener(
        "__G__WS_SOCKET__", [&](const Value& kind) {
            ++events;
            errors += kind.asInt() == kWsEventError;
        });
    g_GameDataMgr.SvrIp = "127.0.0.1:1";  // nothing listens there: the connect fails
    sendWsSocketData("request_getHeroMsg", rec({{"nType", 0}}));
    sendWsSocketData("request_getBagMsg", rec({{"nType", 0}}));
    // The failure arrives through the event loop, so the flag has to be waited for rather than
    // read right after the send.
    ASSERT_TRUE(pump([&] { return !WebSocket->bConnecting; }));
    EXPECT_FALSE(WebSocket->socket);
    EXPECT_TRUE(WebSocket->tbDelayMsg.empty());
    EXPECT_EQ(errors, 1);

    // The good address has to be back before the next send, because that send is what starts the
    // new attempt.
    g_GameDataMgr.SvrIp = good;
    sendWsSocketData("request_time", rec({{"nType", 101}}));
    ASSERT_TRUE(pump([&] { return receivedCount() == 1; }));
    // Ten more frames give a leftover from the emptied queue time to arrive. Without them, the
    // count of 1 could be read too early to notice one.
    pump([] { return false; }, 10);
    ASSERT_EQ(receivedCount(), 1u);
    EXPECT_EQ(endpoint->received()[0].name, "request_time");
    EXPECT_GE(events, 2);  // the error, then the open
    (void)listener;
}

TEST_F(MsgQueue, AnAddressThatIsNoHostAndPortCountsAsAConnectionError) {
    const std::string good = g_GameDataMgr.SvrIp;
    // One case for each way to be refused: empty, a path with a query, a space in the host, a port
    // above 65535, and a user part before the host.
    for (const char* bad :
         {"", "127.0.0.1:80/evil?x=", "host name:80", "127.0.0.1:99999", "a@b:1"}) {
        g_GameDataMgr.SvrIp = bad;
        sendWsSocketData("request_time", rec({{"nType", 1}}));
        // Nothing is pumped between the send and these checks, so the address is turned down
        // within the send itself and the message is discarded along with the attempt.
        EXPECT_FALSE(WebSocket->bConnecting) << bad;
        EXPECT_FALSE(WebSocket->socket) << bad;
        EXPECT_TRUE(WebSocket->tbDelayMsg.empty()) << bad;
    }
    g_GameDataMgr.SvrIp = good;
    sendWsSocketData("request_time", rec({{"nType", 2}}));
    ASSERT_TRUE(pump([&] { return receivedCount() == 1; }));
    // The refused sends carried nType 1, so a 2 in the first record shows that none of them was
    // kept and delivered later.
    EXPECT_EQ(endpoint->received()[0].record.get("nType").asInt(), 2);
}

TEST(ServerAddress, TheSchemeDecidesTlsForFetchesAndTheSocketAlike) {
    struct Case {
        const char* address;
        const char* http;  // "" for an address that is none
        const char* ws;
    };
    // An address without a scheme is treated as plain, and https and wss both give the TLS form on
    // either side. The scheme is matched in any letter case, and one trailing slash is accepted
    // while a longer path is not. The HTTP root ends in a slash and the socket root doesn't. Where
    // an address is refused, both results are empty.
    const Case cases[] = {
        {"127.0.0.1:8096", "http://127.0.0.1:8096/", "ws://127.0.0.1:8096"},
        {"game.example", "http://game.example/", "ws://game.example"},
        {"[::1]:8096", "http://[::1]:8096/", "ws://[::1]:8096"},
        {"https://game.example:8096", "https://game.example:8096/", "wss://game.example:8096"},
        {"wss://game.example:8096/", "https://game.example:8096/", "wss://game.example:8096"},
        {"HTTPS://game.example", "https://game.example/", "wss://game.example"},
        {"http://127.0.0.1:8096", "http://127.0.0.1:8096/", "ws://127.0.0.1:8096"},
        {"ws://127.0.0.1:8096", "http://127.0.0.1:8096/", "ws://127.0.0.1:8096"},
        {"ftp://game.example", "", ""},
        {"https://", "", ""},
        {"https://game.example/path", "", ""},
        {"https://a@game.example", "", ""},
        {"https://game.example:0", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(serverHttpRoot(c.address), c.http);
        EXPECT_EQ(serverSocketRoot(c.address), c.ws);
    }
    // The arguments after the address are the user id, device id, app version and resource
    // version. The result has to be tested before it is dereferenced, as it can hold no URL.
    const auto url = WebSocketMgr::connectUrl("https://game.example:8096", 7, "d", "1", "2");
    ASSERT_TRUE(url);
    EXPECT_EQ(*url, "wss://game.example:8096/1.0/websocket?uid=7&deviceuid=d&appVer=1&resVer=2");
}

TEST_F(MsgQueue, LoginConnectsWithUserZeroAndTheQueryIsEscaped) {
    // The value holds a space, an ampersand and an equals sign. Unescaped, it would end the resVer
    // parameter early and add a second uid to the query.
    pf::settings().setString("res-version", "2 &uid=7");
    // A non-zero stored id is needed to tell the cases apart: the login must connect with 0 in
    // spite of it, and the later request must connect with 42.
    g_GameDataMgr.userid = 42;
    sendWsSocketData("req_login", rec({{"type", 5}, {"openid", "o"}}));
    ASSERT_TRUE(pump([&] { return receivedCount() == 1; }));
    auto conns = endpoint->connections();
    ASSERT_EQ(conns.size(), 1u);
    EXPECT_EQ(conns[0].uid, "0");
    EXPECT_EQ(conns[0].deviceuid, "windos");
    EXPECT_EQ(conns[0].appVer, "1.111.6");
    // The server's parsed value must equal the original string, while the next check reads the raw
    // query to see the escapes themselves.
    EXPECT_EQ(conns[0].resVer, "2 &uid=7");
    EXPECT_NE(conns[0].query.find("resVer=2%20%26uid%3D7"), std::string::npos) << conns[0].query;

    // On an open connection a login goes out at once on that connection.
    sendWsSocketData("req_login", rec({{"type", 5}}));
    ASSERT_TRUE(pump([&] { return receivedCount() == 2; }));
    EXPECT_EQ(endpoint->connections().size(), 1u);

    // Any other message connects with the stored user id.
    WebSocket->Close();
    // Close takes effect at once, with no frame pumped. The next send therefore finds no socket
    // and opens the second connection.
    EXPECT_FALSE(WebSocket->socket);
    sendWsSocketData("request_time", rec({{"nType", 101}}));
    ASSERT_TRUE(pump([&] { return receivedCount() == 3; }));
    ASSERT_EQ(endpoint->connections().size(), 2u);
    EXPECT_EQ(endpoint->connections()[1].uid, "42");

    WebSocket->connectToServer(5);  // refused: a client exists
    EXPECT_EQ(endpoint->connections().size(), 2u);
}

TEST_F(MsgQueue, ServerCloseKeepsTheQueueAndTellsThePlayerOnceLoggedIn) {
    // The rule makes the server close the connection once it has received the request with nType
    // -1, so the message counts as received and the socket still goes away.
    ASSERT_TRUE(scenario(R"({"rules":[{"message":"request_time","nType":-1,"close":true}]})"));
    std::vector<std::string> tips;
    WebSocketMgr::setTipHandler([&](const std::string& t) { tips.push_back(t); });
    // Set before the close, because the notice being tested is the one for a player who has logged
    // in.
    g_GameDataMgr.loginSucc = true;
    sendWsSocketData("request_time", rec({{"nType", -1}}));
    ASSERT_TRUE(pump([&] { return !WebSocket->socket && receivedCount() == 1; }));
    EXPECT_FALSE(WebSocket->bConnectSucc);
    EXPECT_EQ(tips, std::vector<std::string>{"网络异常,重连中..."});
    // The handler writes to the local vector tips, so it is removed before that vector goes out of
    // scope.
    WebSocketMgr::setTipHandler(nullptr);
}

TEST_F(MsgQueue, FramesAreDecodedAndHandedToTheOneHandlerOfTheirName) {
    // A raw answer is hex text whose bytes are sent as they stand, which lets a rule send frames
    // the encoder would not produce. The valid record comes last in the nType 7 rule, so its
    // arrival shows that the frames before it did not stop the stream.
    ASSERT_TRUE(scenario(R"({"rules":[
        {"message":"request_time","nType":101,
         "answers":[{"message":"response_time","record":{"status":1,"nValue":1700000000}}]},
        {"message":"request_time","nType":7,
         "answers":[{"raw":"303044 0000"},{"raw":"3030"},{"raw":"303035 0100 0000 0900 0000"},
                    {"raw":"303035 0100 0000 0300 0000 010203"},
                    {"message":"response_time","record":{"status":2}}]}]})"));
    std::vector<Value> first, second;
    registerWsSocketMsg("response_time", [&](const Value& r) { first.push_back(r); });
    registerWsSocketMsg("response_time", [&](const Value& r) { second.push_back(r); });
    // This handler must stay uncalled: the counter would reveal a malformed frame being passed on
    // as a message.
    int api = 0;
    registerWsSocketMsg("response_getApiCallBack", [&](const Value&) { ++api; });
    std::vector<std::string> errors;
    pf::director().setErrorHook(
        [&](const std::string& m, const std::string&) { errors.push_back(m); });

    sendWsSocketData("request_time", rec({{"nType", 101}}));
    ASSERT_TRUE(pump([&] { return second.size() == 1; }));
    EXPECT_TRUE(first.empty());  // the second registration replaced the first
    EXPECT_EQ(second[0].get("nValue").asInt(), 1700000000);

    // An upper-case id and a short frame match nothing; two undecodable records go to the
    // error hook; the connection stays and the next record arrives.
    sendWsSocketData("request_time", rec({{"nType", 7}}));
    ASSERT_TRUE(pump([&] { return second.size() == 2; }));
    EXPECT_EQ(second[1].get("status").asInt(), 2);
    EXPECT_EQ(api, 0);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(WebSocket->bConnectSucc);
}

TEST_F(MsgQueue, LargeFramesAreLoggedInPiecesAndSecretsNever) {
    // The log goes into the test's own directory so that its text can be read back below.
    ASSERT_TRUE(pf::ConsoleLog::instance().open(dir_.string()));
    // The frame is 3 (id) + 6 (slots) + 4 (length) + n bytes.
    const std::string big(4096 - 13, 'a'), small(4095 - 13, 'b');
    // Three hundred entries make the logged text of this one record far longer than 4096
    // characters, so it has to be split.
    std::string goods;
    for (int i = 1; i <= 300; ++i)
        goods += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                 R"(,"number":1,"addNumber":1,"lev":1})";
    ASSERT_TRUE(scenario(std::string(R"({"rules":[{"message":"request_setName","answers":[)") +
                         R"({"message":"response_setName","record":{"name":")" + big + R"("}},)" +
                         R"({"message":"response_setName","record":{"name":")" + small + R"("}},)" +
                         R"({"message":"response_getBagMsg","record":{"nType":1,"tbGoodsInfo":[)" +
                         goods + "]}}]}]}"));
    // The single request_setName draws three answers, two names and one goods list, and the pump
    // below waits for all three.
    int answers = 0;
    registerWsSocketMsg("response_setName", [&](const Value&) { ++answers; });
    registerWsSocketMsg("response_getBagMsg", [&](const Value& r) {
        ++answers;
        // Decoded lists count from 1, so index 300 is the last entry and holds id 300. Reaching it
        // shows that the list came through to its end.
        EXPECT_EQ(r.get("tbGoodsInfo").get(300).get("id").asInt(), 300);
    });
    sendWsSocketData("req_login", rec({{"type", 5},
                                       {"openid", "OPENID-SECRET"},
                                       {"accesstoken", "TOKEN-SECRET"},
                                       {"devicetoken", "DEVICE-SECRET"}}));
    sendWsSocketData("request_setName",
                     rec({{"nType", 1}, {"name", "NAME-SECRET"}, {"value", "ID-SECRET"}}));
    ASSERT_TRUE(pump([&] { return answers == 3; }));

    const std::string log = fileText(pf::ConsoleLog::instance().filePath());
    // The 4096-byte frame in one piece, the goods list in several, none longer than 4096.
    EXPECT_EQ(countLines(log, "wsS2CMessage {name = \"aaa"), 1);
    // One line for the large name and at least two for the split goods list give the minimum of 3.
    EXPECT_GE(countLines(log, "wsS2CMessage "), 3);
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("wsS2CMessage ") != std::string::npos) {
            // The limit applies to the text of a piece, so the label in front of it is allowed on
            // top of the 4096.
            EXPECT_LE(line.size(), 4096u + std::string(" wsS2CMessage ").size());
        }
    }
    EXPECT_EQ(log.find(small), std::string::npos);  // the 4095-byte frame is not written
    // The send is still logged by name and number, only its values are kept out. The number 1
    // corresponds to the id "001" that the schema gives req_login.
    EXPECT_NE(log.find("sendWsSocketData iMsgID=1 ProtoName=req_login tbData= "),
              std::string::npos);
    // "ID-SECRET" is also the tail of "OPENID-SECRET", so a failure on the short one may come from
    // either field.
    for (const char* secret :
         {"OPENID-SECRET", "TOKEN-SECRET", "DEVICE-SECRET", "NAME-SECRET", "ID-SECRET"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;

    // The server saw the real values; its dump masks them.
    auto login = endpoint->received("req_login");
    ASSERT_EQ(login.size(), 1u);
    // Masking applies to what is written out; the record held in memory keeps the real value.
    EXPECT_EQ(login[0].record.get("openid").asString(), "OPENID-SECRET");
    const std::string dump = (dir_ / "received.jsonl").string();
    ASSERT_TRUE(endpoint->dumpReceived(dump));
    const std::string dumped = fileText(dump);
    EXPECT_NE(dumped.find("\"req_login\""), std::string::npos);
    for (const char* secret : {"OPENID-SECRET", "TOKEN-SECRET", "NAME-SECRET", "ID-SECRET"})
        EXPECT_EQ(dumped.find(secret), std::string::npos) << secret;
}

TEST_F(MsgQueue, UnknownNamesAndRefusedRecordsAreDroppedAndFramesCarryAnyByte) {
    ASSERT_TRUE(scenario(R"({"rules":[{"message":"NtyPlayerInfo",
        "answers":[{"message":"NtyPlayerInfo","record":{"id":1,"playerbaseinfo":"\u0000\u00ff"}}]}]})"));
    // Stays nil until the answer arrives, which is what the pump below waits for.
    Value echoed;
    registerWsSocketMsg("NtyPlayerInfo", [&](const Value& r) { echoed = r; });
    sendWsSocketData("request_unknown", rec({{"nType", 1}}));
    EXPECT_TRUE(WebSocket->tbDelayMsg.size() == 1u);  // queued; dropped when it is sent
    ASSERT_TRUE(pump([&] { return WebSocket->bConnectSucc; }));
    sendWsSocketData("request_time", rec({{"nType", 1.5}}));  // refused by the encoder
    // The length is passed explicitly because the first byte is zero; built from the literal
    // alone, the string would be empty.
    std::string bytes("\x00\x01\xff\x7f\x80", 5);
    sendWsSocketData("NtyPlayerInfo", rec({{"id", 1}, {"playerbaseinfo", bytes}}));
    ASSERT_TRUE(pump([&] { return !echoed.isNil(); }));
    // Three messages were sent and one arrived. The echo answers the last of them, so the unknown
    // name and the refused record would have been received by now had they gone out.
    ASSERT_EQ(receivedCount(), 1u);
    EXPECT_EQ(endpoint->received()[0].record.get("playerbaseinfo").asString(), bytes);
    EXPECT_EQ(echoed.get("playerbaseinfo").asString().size(),
              3u);  // JSON "\u00ff" is two UTF-8 bytes
}

TEST_F(MsgQueue, ScenarioPushesErrorsAndRefusals) {
    // The push is scheduled when the connection opens but held back 20 ms, which leaves time for
    // the error answer to the queued request to come first.
    ASSERT_TRUE(scenario(R"({
        "onOpen":{"pushes":[{"message":"response_getResMsg","delayMs":20,
                             "record":{"nType":0,"tbResInfo":{"11000002":{"id":11000002,"number":500}}}}]},
        "rules":[{"message":"request_getBagMsg","error":{"status":-1,"szerror":"背包已满"}}]})"));
    std::vector<std::string> order;
    Value res, err;
    registerWsSocketMsg("response_getResMsg", [&](const Value& r) {
        order.push_back("push");
        res = r;
    });
    registerWsSocketMsg("response_error", [&](const Value& r) {
        order.push_back("error");
        err = r;
    });
    sendWsSocketData("request_getBagMsg", rec({{"nType", 0}}));
    ASSERT_TRUE(pump([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"error", "push"}));
    EXPECT_EQ(err.get("szerror").asString(), "背包已满");
    EXPECT_EQ(err.get("status").asInt(), -1);
    // The JSON key is the text "11000002", yet the decoded table is read with the number 11000002.
    EXPECT_EQ(res.get("tbResInfo").get(11000002).get("number").asInt(), 500);

    std::string why;
    // A rule for a message the protocol doesn't have refuses the scenario at load time, and the
    // reason names that message.
    EXPECT_FALSE(endpoint->loadScenario(R"({"rules":[{"message":"no_such_message"}]})", &why));
    EXPECT_NE(why.find("no_such_message"), std::string::npos);
    // "3g" is not valid hex, and the array further down is not the object a scenario has to be.
    // The reason argument may be left out.
    EXPECT_FALSE(endpoint->loadScenario(
        R"({"rules":[{"message":"request_time","answers":[{"raw":"3g"}]}]})"));
    EXPECT_FALSE(endpoint->loadScenario("[1,2]"));
}

TEST_F(MsgQueue, AScenarioFileTakesTheRulesOfItsFeatureFolderAfterItsOwn) {
    // Creates the folder on the way, so writing s.d/b.json also makes s.d, the feature folder that
    // belongs to s.json.
    auto write = [&](const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel) << text;
    };
    write("s.json", R"({"rules":[{"message":"request_time","nType":1,
        "answers":[{"message":"response_time","record":{"status":1,"nValue":10}}]}]})");
    // The main file's rule wins over a later one; "b" follows "a"; other files are skipped.
    write("s.d/b.json", R"({"rules":[{"message":"request_time",
        "answers":[{"message":"response_time","record":{"status":3,"nValue":30}}]}]})");
    // Written after b.json on purpose of the order check: files are taken by name, not by the time
    // they were written.
    write("s.d/a.json", R"({"rules":[{"message":"request_time","nType":1,
        "answers":[{"message":"response_time","record":{"status":2,"nValue":20}}]}]})");
    write("s.d/notes.txt", "not a scenario");
    std::string why;
    ASSERT_TRUE(endpoint->loadScenarioFile((dir_ / "s.json").string(), &why)) << why;
    std::vector<int64_t> got;
    registerWsSocketMsg("response_time", [&](const Value& r) { got.push_back(r.get("nValue").asInt()); });
    sendWsSocketData("request_time", rec({{"nType", 1}}));
    sendWsSocketData("request_time", rec({{"nType", 2}}));
    ASSERT_TRUE(pump([&] { return got.size() == 2; }));
    // For nType 1 all three files have a fitting rule and the main file's 10 wins. For nType 2 the
    // main file and a.json don't fit, so b.json, whose rule names no nType, answers 30.
    EXPECT_EQ(got, (std::vector<int64_t>{10, 30}));

    // A broken feature file refuses the whole scenario and is named.
    write("s.d/c.json", R"({"rules":[{"message":"no_such_message"}]})");
    EXPECT_FALSE(endpoint->loadScenarioFile((dir_ / "s.json").string(), &why));
    EXPECT_NE(why.find("c.json"), std::string::npos) << why;
    // The broken file has to go, because the scenarios below stand on s.json and would take in its
    // folder again.
    std::filesystem::remove(dir_ / "s.d/c.json");

    // A scenario on a base answers its own rules first, then the base's with its folder.
    write("r.json", R"({"base":"s.json","rules":[{"message":"request_time","nType":2,
        "answers":[{"message":"response_time","record":{"status":4,"nValue":40}}]}]})");
    ASSERT_TRUE(endpoint->loadScenarioFile((dir_ / "r.json").string(), &why)) << why;
    // The handler is still registered and keeps appending, so the earlier values are cleared
    // before the next round.
    got.clear();
    sendWsSocketData("request_time", rec({{"nType", 1}}));
    sendWsSocketData("request_time", rec({{"nType", 2}}));
    sendWsSocketData("request_time", rec({{"nType", 3}}));
    ASSERT_TRUE(pump([&] { return got.size() == 3; }));
    // The scenario's own rule gives 40 for nType 2, s.json gives 10 for 1, and 3 falls through to
    // b.json in the base's folder, giving 30.
    EXPECT_EQ(got, (std::vector<int64_t>{10, 40, 30}));
    // A base may stand on a base: its rules come between the scenario's and its own base's.
    write("q.json", R"({"base":"r.json","rules":[{"message":"request_time","nType":3,
        "answers":[{"message":"response_time","record":{"status":5,"nValue":50}}]}]})");
    ASSERT_TRUE(endpoint->loadScenarioFile((dir_ / "q.json").string(), &why)) << why;
    got.clear();
    sendWsSocketData("request_time", rec({{"nType", 1}}));
    sendWsSocketData("request_time", rec({{"nType", 2}}));
    sendWsSocketData("request_time", rec({{"nType", 3}}));
    ASSERT_TRUE(pump([&] { return got.size() == 3; }));
    // Now nType 3 is answered by q.json itself with 50 before b.json is reached, 2 by r.json with
    // 40, and 1 still by s.json with 10.
    EXPECT_EQ(got, (std::vector<int64_t>{10, 40, 50}));
    // A base names a file beside the scenario, and the bases never come back to a file.
    write("loop.json", R"({"base":"bad.json"})");
    // In turn: a path that leaves the folder, a file that names itself, a circle in which bad.json
    // names loop.json and loop.json names bad.json, and a base that is not a string.
    for (const char* bad : {R"({"base":"../s.json"})", R"({"base":"bad.json"})", R"({"base":"loop.json"})",
                            R"({"base":7})"}) {
        write("bad.json", bad);
        EXPECT_FALSE(endpoint->loadScenarioFile((dir_ / "bad.json").string(), &why)) << bad;
    }
}

TEST_F(MsgQueue, TheModuleParsesTheSchemaTextsAndAStopsOnASchemaError) {
    // Drops the client made by SetUp, so that finding one after the load proves the module created
    // it.
    WebSocket.reset();
    ASSERT_EQ(pf::loadModule("app.msg.init"), pf::LoadResult::Loaded);
    ASSERT_TRUE(WebSocket);
    // Ids are kept as three-character text with leading zeros and lower-case letters, and the two
    // tables map in opposite directions.
    EXPECT_EQ(WebSocket->tbProto2ID.at("req_login"), "001");
    EXPECT_EQ(WebSocket->tbID2Proto.at("02a"), "response_getResMsg");
    EXPECT_TRUE(WebSocket->tbDelayMsg.empty());
    EXPECT_FALSE(WebSocket->bConnecting);

    // A downloaded copy comes first on the search paths; a broken one stops the load.
    std::filesystem::create_directories(dir_ / "dl" / "protocol");
    // Every schema gets a file in the download folder, so none is taken from the resource folder.
    // Only battle_proto has text, and its second line is the one the expected error points to.
    for (const auto& m : protoModuleList()) {
        std::ofstream out(dir_ / "dl" / protoFileName(m));
        out << (m == "battle_proto" ? ".batOneInfo {\n  id 0 integer\n}\n" : "");
    }
    pf::fileUtils().setSearchPaths(
        {(dir_ / "dl").string() + "/", std::string(GAME_SOURCE_DIR) + "/res/"});
    // The first load has already read the good texts; without clearing them, the second could
    // reuse those and never see the broken copy.
    resetProtoTextCache();
    std::string failure;
    // The hook writes to the local failure, so it is taken off again once the message has been
    // checked.
    pf::setModuleErrorHook([&](const std::string&, const std::string& what) { failure = what; });
    EXPECT_EQ(pf::loadModule("app.msg.init"), pf::LoadResult::Failed);
    EXPECT_NE(failure.find("syntax error at [=text] line (2)"), std::string::npos) << failure;
    pf::setModuleErrorHook(nullptr);
    // Keeps the broken text from being served to whatever loads the schemas next.
    resetProtoTextCache();
}
