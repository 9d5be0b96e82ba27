// The one reset of the game's globals: it covers every singleton the game defines, and after
// it the stores, registries and hooks are as at program start.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/gData/StoreEnv.h"
#include "app/init/Feature.h"
#include "app/init/resetGame.h"
#include "app/serverContorl/responseTag.h"

namespace {

// Two checks look at the global reset from opposite sides. One scans the .cpp files under src/app
// for file-level smart pointers and looks each name up in the text of init/resetGame.cpp. The
// other sets up stores and dirties flags and registries through StoreEnv, resets, and reads them
// back. The scan compares plain text, so how a definition or a list entry is written decides
// whether it is found.
std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(GameGlobalsReset, CoversEverySingletonTheGameDefines) {
    const std::filesystem::path app = std::filesystem::path(GAME_SOURCE_DIR) / "src/app";
    const std::string list = readText(app / "init/resetGame.cpp");
    // The line anchor leaves out indented members and locals. Group 2 captures the variable's
    // name.
    const std::regex singleton(R"(^std::(unique|shared)_ptr<\w+> (\w+);)",
                               std::regex::multiline);
    std::vector<std::string> missing;
    size_t found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(app)) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string text = readText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), singleton), end; it != end; ++it) {
            ++found;
            const std::string name = (*it)[2];
            // A list entry must open with the quoted name right after the brace, as in
            // {"g_bagMsg".
            if (list.find("{\"" + name + "\"") == std::string::npos) missing.push_back(name);
        }
    }
    // Without this floor, a pattern that matched nothing would leave missing empty and the test
    // would pass.
    EXPECT_GT(found, 40u);
    EXPECT_TRUE(missing.empty()) << "add them to the list of resetGame.cpp: "
                                 << ::testing::PrintToString(missing);
}

class GameGlobalsResetEnv : public StoreEnv {};

TEST_F(GameGlobalsResetEnv, StoresRegistriesAndHooksGoBackToTheStart) {
    // The stores must exist first, or finding them null after the reset would prove nothing.
    ASSERT_TRUE(g_baseMsg && g_WndMgr);
    g_GameDataMgr.loginSucc = true;
    g_Cfg.Platform = kTargetAndroid;
    registerFeature("x").answer("response_x", [](const Value&) {});
    setResponseTagFunc(1, [](const std::vector<Value>&) {});
    registerWndClass("app.views.x", [] { return std::make_shared<WndObj>(); });

    resetGameGlobals();
    EXPECT_FALSE(g_baseMsg || g_bagMsg || g_WndMgr || g_baseConTrol || g_cfgMsg);
    EXPECT_FALSE(g_GameDataMgr.loginSucc);
    EXPECT_EQ(g_Cfg.Platform, CfgSettings{}.Platform);
    EXPECT_TRUE(registeredFeatures().empty());
    EXPECT_FALSE(hasFeatureResponse("response_x"));
    EXPECT_FALSE(getResponseTagFunc(1));
    EXPECT_FALSE(hasWndClass("app.views.x"));
    EXPECT_FALSE(uiLink().tip);
}
