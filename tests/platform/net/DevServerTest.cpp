// The development server as a program, and its command-line rules.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include "DevServer.h"
#include "NetTestSupport.h"
#include "platform/net/Http.h"

namespace {

using devserver::Rule;

// The tests start the real program from the build folder, so it has to be built before they run.
const std::string kProgram = std::string(GAME_BINARY_DIR) + "/tools/devserver/devserver";

TEST(DevServerRule, ReadsEveryFormAndRejectsTheRest) {
    struct Case {
        std::string text;
        // Empty when the text must be refused. The two numbers below have defaults so that a row
        // gives only the one its action uses.
        std::optional<Rule::Action> action;
        int status = 0;
        int delayMs = 0;
    };
    // A number must follow "status:" and lie in range: 404 passes, 99 and -1 do not. The long
    // delay is refused too; it would not fit in a 32-bit integer. "drop:1" fails because drop
    // takes no value.
    const std::vector<Case> cases = {
        {"status:404", Rule::Action::Status, 404},
        {"status:500", Rule::Action::Status, 500},
        {"delay:1500", Rule::Action::Delay, 0, 1500},
        {"drop", Rule::Action::Drop},
        {"truncate", Rule::Action::Truncate},
        {"hang", Rule::Action::Hang},
        {"status:", std::nullopt},
        {"status:abc", std::nullopt},
        {"status:99", std::nullopt},
        {"status:-1", std::nullopt},
        {"delay:99999999999", std::nullopt},
        {"drop:1", std::nullopt},
        {"explode", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto rule = devserver::parseRule(c.text);
        // Both sides must agree before either optional is dereferenced below.
        ASSERT_EQ(rule.has_value(), c.action.has_value());
        if (!rule) continue;
        EXPECT_EQ(rule->action, *c.action);
        if (c.action == Rule::Action::Status) {
            EXPECT_EQ(rule->status, c.status);
        }
        if (c.action == Rule::Action::Delay) {
            EXPECT_EQ(rule->delay.count(), c.delayMs);
        }
    }
}

TEST(DevServerProgram, PrintsItsPortServesFilesAndRulesAndStopsOnSignal) {
    nettest::TempDir root, uploads;
    nettest::writeFile(root.path() / "serverlist.lua", "{}");
    std::string line;
    // Port 0 lets the system pick a free port, so the test has to learn the number from the first
    // line the program prints.
    auto child = nettest::Child::spawn({kProgram, "--port", "0", "--root", root.str(), "--uploads",
                                        uploads.str(), "--rule", "/serverlist.lua=status:503"},
                                       {}, line);
    ASSERT_TRUE(child);
    // rfind with position 0 tests for a prefix. For "port 40123" the substr(5) below then leaves
    // "40123".
    ASSERT_EQ(line.rfind("port ", 0), 0u) << line;
    const std::string base = "http://127.0.0.1:" + line.substr(5);

    boost::asio::io_context io;
    pf::HttpClient client(io);
    std::optional<pf::HttpResponse> ruled, missing, upload;
    client.get(base + "/serverlist.lua", [&](const pf::HttpResponse& r) { ruled = r; });
    client.get(base + "/nothing", [&](const pf::HttpResponse& r) { missing = r; });
    client.postMultipart(base + "/uploadfile", {{"filepath", "1_1_1.log", "text/plain", "log"}},
                         {{"op", "upload"}}, [&](const pf::HttpResponse& r) { upload = r; });
    // The three requests run side by side, and the optionals may be read only once none is
    // pending.
    ASSERT_TRUE(nettest::runUntil(io, [&] { return client.pending() == 0; }));
    // The file does exist in the root, so 503 shows that a rule is applied ahead of the file.
    EXPECT_EQ(ruled->status, 503);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(upload->status, 200);
    // The first upload of a run is stored in the folder upload-1.
    EXPECT_TRUE(std::filesystem::exists(uploads.path() / "upload-1" / "record.json"));
    EXPECT_EQ(child->stop(), 0);
}

TEST(DevServerProgram, RefusesBadArguments) {
    // The rows are no options at all, an option without its value, a port that is no number, an
    // unknown action, a rule path without its leading slash and an unknown option. The first row
    // spells out its type so that the braced list can be deduced.
    for (const std::vector<std::string>& args : {std::vector<std::string>{kProgram},
                                                 {kProgram, "--port"},
                                                 {kProgram, "--port", "x"},
                                                 {kProgram, "--port", "0", "--rule", "/a=explode"},
                                                 {kProgram, "--port", "0", "--rule", "a=drop"},
                                                 {kProgram, "--port", "0", "--bogus", "1"}}) {
        std::string line;
        auto child = nettest::Child::spawn(args, {}, line);
        ASSERT_TRUE(child);
        // The arguments are refused before any port is announced, and the exit status is 2.
        EXPECT_EQ(line, "");
        EXPECT_EQ(child->wait(), 2) << args.back();
    }
}

}  // namespace
