// Console log: one file per run under "LogFiles/", its name queryable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "support/TestDir.h"

using namespace pf;

namespace {
// "log_YYYYMMDD_HHMMSS.log", optionally with "_<n>" before ".log".
bool isRunLogName(const std::string& n) {
    auto digits = [&](size_t from, size_t count) {
        if (n.size() < from + count) return false;
        for (size_t i = from; i < from + count; ++i)
            if (n[i] < '0' || n[i] > '9') return false;
        return true;
    };
    if (n.rfind("log_", 0) != 0 || !digits(4, 8) || n.size() < 20 || n[12] != '_' ||
        !digits(13, 6))
        return false;
    const std::string rest = n.substr(19);
    if (rest == ".log") return true;
    return rest.size() > 5 && rest[0] == '_' && rest.ends_with(".log") &&
           digits(20, rest.size() - 5);
}

std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
}  // namespace

TEST(ConsoleLog, EachRunWritesOneFileInLogFilesWhoseNameIsQueryable) {
    namespace fs = std::filesystem;
    const testsupport::TestDir tmp("consolelog");
    const fs::path& dir = tmp.path();
    auto& log = ConsoleLog::instance();
    log.close();
    log.setEcho(false);
    ASSERT_TRUE(log.open(dir.string()));
    EXPECT_TRUE(isRunLogName(log.fileName())) << log.fileName();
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
    EXPECT_TRUE(isRunLogName(log.fileName())) << log.fileName();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "LogFiles"), fs::directory_iterator()), 2);
    log.close();
    log.setEcho(true);
}
