// The ranking board and the settings page with the sample server's answers, drawn
// offscreen to PNGs (the pictures in docs/ come from this test: ACCOUNT_PNG_DIR=docs writes
// rank.png and settings.png there).
#include "AccountEnv.h"

#include "app/views/b_setSence.h"
#include "app/views/rankPanle.h"

#ifdef GAME_HAVE_DESKTOP
#include "platform/desktop/Desktop.h"
#endif

namespace {

class AccountCapture : public AccountEnv {
  protected:
    void capture(const std::string& name) {
#ifdef GAME_HAVE_DESKTOP
        const char* dir = std::getenv("ACCOUNT_PNG_DIR");
        const std::string path = (dir ? std::string(dir) : root.string()) + "/" + name + ".png";
        EXPECT_TRUE(pf::desktop::capturePng(path)) << path;
#else
        (void)name;
#endif
    }
};

TEST_F(AccountCapture, TheRankingBoardAndTheSettingsPage) {
    auto board = open<rankPanle>("b_rankPanle");
    ASSERT_TRUE(board && board->rootLayout);
    ASSERT_TRUE(pump([&] { return board->tbSmg.size() == 3 && board->rankMy != 0; }));
    run(0.3);
    capture("rank");
    board->close();

    g_GameDataMgr.create_time = wire("res_login", Value::object({{"create_time", "1766750400"}})).get("create_time");
    g_GameDataMgr.userid = Value(1001);
    g_GameDataMgr.nickname = Value("游客1001");
    auto page = open<b_setSence>("b_setSence");
    ASSERT_TRUE(page && page->rootLayout);
    run(0.3);
    capture("settings");
}

}  // namespace
