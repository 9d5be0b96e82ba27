// Console log: one file per run under "LogFiles/", its name queryable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/engine/Log.h"

using namespace pf;

namespace {
std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
}  // namespace

TEST(ConsoleLog, EachRunWritesOneFileInLogFilesWhoseNameIsQueryable) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(GAME_BINARY_DIR) / "test-tmp" / "consolelog";
    fs::remove_all(dir);
    auto& log = ConsoleLog::instance();
    log.close();
    log.setEcho(false);
    ASSERT_TRUE(log.open(dir.string()));
    EXPECT_TRUE(std::regex_match(log.fileName(), std::regex(R"(log_\d{8}_\d{6}(_\d+)?\.log)")));
    EXPECT_EQ(log.filePath(), (dir / "LogFiles" / log.fileName()).string());
    const std::string first = log.fileName();
    consoleLog("line one");
    ASSERT_TRUE(log.open(dir.string()));  // again in the same run: the same file
    EXPECT_EQ(log.fileName(), first);
    consoleLog("line two");
    EXPECT_EQ(slurp(log.filePath()), "line one\nline two\n");

    log.close();  // a new run in the same second gets a name of its own
    ASSERT_TRUE(log.open(dir.string()));
    EXPECT_NE(log.fileName(), first);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "LogFiles"), fs::directory_iterator()),
              2);
    log.close();
    log.setEcho(true);
    fs::remove_all(dir);
}
