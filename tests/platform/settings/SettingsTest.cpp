/*
 * Checks that the key-value store keeps its values across reopening, converts between kinds, and
 * leaves either the old or the new contents when a write fails or the process dies. Most tests
 * write through one Settings object and read through a second one on the same path, so that the
 * answer comes from the file and not from memory. The write hook, which runs before the new file
 * is renamed into place, serves to count writes and to stop a child process at that point. The
 * hook, the umask and the writable path belong to the whole process, so the order in which tests
 * set and restore them matters.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/fs/FileUtils.h"
#include "platform/settings/Settings.h"
#include "support/TestDir.h"

namespace fsys = std::filesystem;

namespace {

using TempDir = testsupport::TestDir;

// The sink captures this object's address, so a Logged must outlive every store that was given its
// sink; declare it before the store.
struct Logged {
    std::vector<std::string> lines;
    pf::Settings::Log sink() {
        return [this](const std::string& l) { lines.push_back(l); };
    }
};

// Returns only the permission bits, and 0 when the file cannot be examined, so a missing file
// fails a comparison with 0600.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

}  // namespace

TEST(Settings, ValuesSurviveAReopen) {
    TempDir t;
    const std::string file = t.str("settings.json");
    {
        pf::Settings s;
        // The result is left unchecked because there is no file yet, and open returns false for a
        // missing one. The second argument asks for a protected, owner-only file.
        s.open(file, false, [](const std::string&) {});
        EXPECT_TRUE(s.setString("app-version", "1.111.6"));
        EXPECT_TRUE(s.setInt("verifyIDCard", 1));
        EXPECT_TRUE(s.setBool("bCanPlayMusic", false));
        EXPECT_TRUE(s.setString("name", "名字 \"quoted\"\n"));
        // This is 2^53 + 1, which a double cannot hold; a store that passed integers through one
        // would read back a number ending in 992.
        EXPECT_TRUE(s.setInt("big", 9007199254740993));
        EXPECT_TRUE(s.setString("gone", "x"));
        EXPECT_TRUE(s.remove("gone"));
    }
    pf::Settings s;
    EXPECT_TRUE(s.open(file));
    EXPECT_EQ(s.getString("app-version"), "1.111.6");
    EXPECT_EQ(s.getInt("verifyIDCard"), 1);
    // The default is the opposite of the stored value, so a value that was lost would show.
    EXPECT_FALSE(s.getBool("bCanPlayMusic", true));
    EXPECT_EQ(s.getString("name"), "名字 \"quoted\"\n");
    EXPECT_EQ(s.getInt("big"), 9007199254740993);
    EXPECT_FALSE(s.has("gone"));
    // Keys come back sorted, not in the order they were set, and the removed one is absent.
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"app-version", "bCanPlayMusic", "big", "name",
                                                  "verifyIDCard"}));
    EXPECT_EQ(modeOf(file) & 0600, 0600u);
}

TEST(Settings, DefaultsAndConversionsBetweenKinds) {
    TempDir t;
    pf::Settings s;
    s.open(t.str("s.json"), false, [](const std::string&) {});
    s.setString("text12", "12");
    s.setString("textTrue", "true");
    s.setString("word", "abc");
    s.setInt("int", 117);
    s.setBool("flag", true);
    struct Case {
        const char* key;
        std::string asText;
        int64_t asInt;
        // The default passed below is false, so a text such as "12", which has no boolean meaning,
        // gives the same result as a stored false. For integers the default is -1, which "abc" and
        // "true" both fall back to.
        bool asBool;
    } cases[] = {
        // A stored version code reads as the decimal text it is compared with.
        {"int", "117", 117, true},  {"text12", "12", 12, false}, {"textTrue", "true", -1, true},
        {"word", "abc", -1, false}, {"flag", "true", 1, true},   {"absent", "def", -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.getString(c.key, "def"), c.asText) << c.key;
        EXPECT_EQ(s.getInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(s.getBool(c.key, false), c.asBool) << c.key;
    }
    EXPECT_EQ(s.getString("absent"), "");
    EXPECT_EQ(s.getInt("absent"), 0);
    // Shows that the caller's default is returned, which the false used in the table cannot tell
    // apart from a plain false.
    EXPECT_TRUE(s.getBool("absent", true));
}

TEST(Settings, BrokenOrMissingFileReadsAsEmptyWithOneLogLine) {
    TempDir t;
    struct Case {
        const char* name;
        // No value means the file is not created at all, while an empty string creates a file of
        // zero bytes. The garbage case passes its length because its first byte is zero and would
        // otherwise end the text.
        std::optional<std::string> contents;
    } cases[] = {
        {"missing", std::nullopt},
        {"truncated", std::string("{\"a\": \"secret-va")},
        {"not-object", std::string("[1,2]")},
        {"garbage", std::string("\x00\xff\xfe", 3)},
        {"empty", std::string()},
    };
    for (const auto& c : cases) {
        const std::string file = t.str(c.name);
        // The temporary stream is closed at the end of this statement, so the contents are on disk
        // before the store opens the file.
        if (c.contents) std::ofstream(file, std::ios::binary) << *c.contents;
        Logged log;
        pf::Settings s;
        EXPECT_FALSE(s.open(file, true, log.sink())) << c.name;
        EXPECT_TRUE(s.keys().empty()) << c.name;
        // Has to be an ASSERT, since the next check indexes the first line.
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(log.lines[0].find("secret"), std::string::npos);  // contents are not logged
        // The store works on from empty and replaces the broken file.
        EXPECT_TRUE(s.setString("k", "v")) << c.name;
        pf::Settings again;
        EXPECT_TRUE(again.open(file, true, log.sink())) << c.name;
        EXPECT_EQ(again.getString("k"), "v") << c.name;
    }
}

TEST(Settings, AFailedWriteIsReportedAndLeavesTheStoreAsOnDisk) {
    TempDir t;
    pf::Settings s;
    s.open(t.str("s.json"), false, [](const std::string&) {});
    ASSERT_TRUE(s.setString("k", "old"));
    // Not valid UTF-8: the store refuses it rather than writing something else.
    EXPECT_FALSE(s.setString("k", std::string("\xff\xfe")));
    EXPECT_EQ(s.getString("k"), "old");
    // A folder where the file should be: writes fail, memory keeps the old value.
    pf::Settings blocked;
    // The directory occupies the store's own path, so a finished file cannot be put in its place.
    fsys::create_directories(t.path() / "dir.json");
    blocked.open(t.str("dir.json"), false, [](const std::string&) {});
    EXPECT_FALSE(blocked.setInt("n", 1));
    EXPECT_FALSE(blocked.has("n"));
}

// Values set together reach the disk in one write, or none of them stays.
TEST(Settings, ValuesSetTogetherAreWrittenOnceOrNotAtAll) {
    TempDir t;
    const std::string file = t.str("s.json");
    int writes = 0;
    // The hook keeps a reference to the local counter, so it must be removed before the counter
    // goes out of scope.
    pf::setAtomicWriteHook([&writes](const std::string&) { ++writes; });
    {
        pf::Settings s;
        s.open(file, false, [](const std::string&) {});
        ASSERT_TRUE(s.setString("keep", "k"));
        // Drops the write made for "keep", so that the counts below belong to setAll alone.
        writes = 0;
        // A key given twice takes its later value, so "name" becomes "m", and the five entries
        // still make one write.
        EXPECT_TRUE(s.setAll({{"userid7", std::int64_t{1001}},
                              {"userid", std::int64_t{1001}},
                              {"gm", false},
                              {"name", std::string("n")},
                              {"name", std::string("m")}}));
        EXPECT_EQ(writes, 1);
        // Setting values that are already stored succeeds without touching the file.
        EXPECT_TRUE(s.setAll({{"userid", std::int64_t{1001}}, {"gm", false}}));  // unchanged
        EXPECT_EQ(writes, 1);
        // One value the store cannot write: the others set with it are dropped as well.
        EXPECT_FALSE(s.setAll({{"userid", std::int64_t{5}},
                               {"fresh", true},
                               {"name", std::string("z")},
                               {"name", std::string("\xff")}}));
        // All values return to what they were before the call: "name" is "m" again, not the valid
        // "z" that came before the refused one.
        EXPECT_EQ(s.getInt("userid"), 1001);
        EXPECT_FALSE(s.has("fresh"));
        EXPECT_EQ(s.getString("name"), "m");
    }
    pf::setAtomicWriteHook(nullptr);
    pf::Settings s;
    ASSERT_TRUE(s.open(file));
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"gm", "keep", "name", "userid", "userid7"}));
    EXPECT_EQ(s.getInt("userid7"), 1001);
    EXPECT_FALSE(s.getBool("gm", true));
    EXPECT_EQ(s.getString("name"), "m");
}

TEST(Settings, ACrashBeforeTheRenameLeavesTheOldValue) {
    TempDir t;
    const std::string file = t.str("settings.json");
    {
        pf::Settings s;
        s.open(file, false, [](const std::string&) {});
        ASSERT_TRUE(s.setString("res-version", "12"));
    }
    // After the fork each process has its own memory, so the hook set in the child does not affect
    // the parent's write of "14" further down.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child dies between writing the new store and renaming it into place.
        pf::setAtomicWriteHook([](const std::string&) { ::_exit(42); });
        pf::Settings s;
        s.open(file, false, [](const std::string&) {});
        // Should not return: the hook ends the child with 42. Reaching the exit with 0 would mean
        // that the hook was never called, and the status check below tells the two apart.
        s.setString("res-version", "13");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);
    pf::Settings s;
    ASSERT_TRUE(s.open(file));
    EXPECT_EQ(s.getString("res-version"), "12");
    // The temporary left by the crash does not disturb later writes.
    EXPECT_TRUE(s.setString("res-version", "14"));
    pf::Settings again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.getString("res-version"), "14");
}

TEST(Settings, AProcessKilledWhileWritingLeavesAReadableStoreWithEitherValue) {
    TempDir t;
    const std::string file = t.str("settings.json");
    // The moment of the kill varies, so it is tried several times. The file is kept between
    // rounds, so later children start from whatever the previous kill left.
    for (int round = 0; round < 5; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            pf::Settings s;
            s.open(file, false, [](const std::string&) {});
            // Large values make each write long, so the kill lands inside one.
            const std::string a(200000, 'a'), b(200000, 'b');
            // One full write comes before the ready byte. Without it the kill could arrive before
            // any file exists, and the open in the parent would fail.
            s.setString("v", a);
            char c = 1;
            if (::write(ready[1], &c, 1) != 1) ::_exit(1);
            // Starts with b because a is already stored, then alternates, so each call brings a
            // changed value. The loop ends only by the kill.
            for (long i = 0;; ++i) s.setString("v", (i & 1) ? a : b);
        }
        ::close(ready[1]);
        char c = 0;
        // Blocks until the child has stored its first value. The parent has closed its own write
        // end, so if the child dies early this returns 0 and fails instead of hanging.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that no writer is still at work when the file is
        // opened.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        pf::Settings s;
        ASSERT_TRUE(s.open(file, false, [](const std::string&) {})) << "round " << round;
        std::string v = s.getString("v");
        // A torn write would show as a shorter or mixed text. Only the length is printed, to keep
        // 200000 characters out of the message.
        EXPECT_TRUE(v == std::string(200000, 'a') || v == std::string(200000, 'b'))
            << "round " << round << " length " << v.size();
    }
}

TEST(ProtectedSettings, FileIsOwnerOnlyFromItsCreation) {
    TempDir t;
    const std::string file = t.str("protected.json");
    ::umask(022);
    // With the umask of 022 set above, a file created in the ordinary way would be 0644, so 0600
    // has to come from the store itself.
    pf::Settings s;
    s.open(file, true, [](const std::string&) {});
    ASSERT_TRUE(s.setString("verifyIDCardName", "张三"));
    EXPECT_EQ(modeOf(file), 0600u);
    // A second write replaces the file, and the replacement must be owner-only too.
    ASSERT_TRUE(s.setString("verifyIDCardKey", "11010519491231002X"));
    EXPECT_EQ(modeOf(file), 0600u);

    // A protected file found readable by others is rewritten owner-only on open.
    ::chmod(file.c_str(), 0644);
    pf::Settings again;
    ASSERT_TRUE(again.open(file, true));
    // Checked before anything is set, so opening alone must have tightened the mode.
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(again.getString("verifyIDCardKey"), "11010519491231002X");
}

TEST(DefaultStores, LiveInTheWritableDirectoryAndFollowIt) {
    TempDir t;
    // The path is shared by the whole process and is put back at the end, so that later tests do
    // not use this test's folder.
    std::string old = pf::fileUtils().writablePath();
    pf::fileUtils().setWritablePath(t.str("one"));
    ASSERT_TRUE(pf::settings().setString("SVMySv1", "3"));
    ASSERT_TRUE(pf::protectedSettings().setString("token", "t0k"));
    EXPECT_TRUE(pf::fileExists(t.str("one/settings.json")));
    EXPECT_EQ(modeOf(t.str("one/protected.json")), 0600u);
    // The token's value must not turn up in the ordinary settings file.
    EXPECT_EQ(pf::readFile(t.str("one/settings.json"))->find("t0k"), std::string::npos);

    pf::fileUtils().setWritablePath(t.str("two"));
    // The default shows that values held for the first folder are not carried over to the second.
    // Going back to "one" finds them again.
    EXPECT_EQ(pf::settings().getString("SVMySv1", "none"), "none");
    pf::fileUtils().setWritablePath(t.str("one"));
    EXPECT_EQ(pf::settings().getString("SVMySv1"), "3");
    EXPECT_EQ(pf::protectedSettings().getString("token"), "t0k");
    pf::fileUtils().setWritablePath(old);
}
