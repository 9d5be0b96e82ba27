/*
 * Exercises file lookup, reading, writing, walking, hashing and path joining against real
 * temporary folders. The lookup tests lay out files with TempDir::put, give the folder to a
 * FileUtils object of their own and compare the full paths or contents it returns; lookups leave
 * entries in a cache, so the order of writes, lookups and purges matters in them. The free
 * functions in pf are given full paths and involve no search. Environment variables and the
 * atomic-write hook outlive a single test, so the tests that touch them put them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/fs/FileUtils.h"
#include "support/TestDir.h"

namespace fsys = std::filesystem;

namespace {

// A test folder that also writes files below itself.
struct TempDir : testsupport::TestDir {
    // Parents are made first because an ofstream creates a file but never its folders. The stream
    // is a temporary, so the file is flushed and closed when the statement ends and a test can
    // read it straight away.
    void put(const std::string& rel, const std::string& data) const {
        fsys::create_directories((path() / rel).parent_path());
        std::ofstream(path() / rel, std::ios::binary) << data;
    }
};

// Restores an environment variable when the test ends.
struct EnvGuard {
    std::string name;
    // Empty when the variable was not set at all, which differs from being set to an empty string;
    // the destructor needs that difference to choose between setenv and unsetenv.
    std::optional<std::string> old;
    // The value is copied into a string because the pointer from getenv may stop being valid once
    // the variable is changed. The lookup uses the member, since the parameter has already been
    // moved from.
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
    }
    ~EnvGuard() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

}  // namespace

TEST(SearchPaths, FirstPathHoldingTheFileWinsAndTheCacheHoldsUntilDropped) {
    TempDir t;
    t.put("b/x.txt", "from b");
    t.put("b/only-b.txt", "b");
    pf::FileUtils fu;
    // Folder "a" does not exist yet, so the search passes over it and finds x.txt in "b".
    fu.setSearchPaths({t.str("a"), t.str("b")});
    // Paths are kept with a trailing slash, added where the caller left it out.
    EXPECT_EQ(fu.searchPaths(), (std::vector<std::string>{t.str("a") + "/", t.str("b") + "/"}));
    EXPECT_EQ(fu.fullPathForFilename("x.txt"), t.str("b/x.txt"));

    // A file appearing in an earlier path is not seen while the old answer is cached...
    t.put("a/x.txt", "from a");
    // A fresh search would now give a/x.txt, so "from b" shows that reading uses the same cached
    // answer as fullPathForFilename.
    EXPECT_EQ(fu.getStringFromFile("x.txt"), "from b");
    EXPECT_EQ(fu.fullPathForFilename("only-b.txt"), t.str("b/only-b.txt"));
    // ...and is found once that one name is dropped; other names stay cached.
    fu.purgeCachedEntry("x.txt");
    EXPECT_EQ(fu.getStringFromFile("x.txt"), "from a");
    // The purge left only-b.txt as the single entry, and reading x.txt again added the second.
    EXPECT_EQ(fu.cachedEntryCount(), 2u);

    // A path put in front, or appended, resets the cache and keeps the order.
    t.put("c/x.txt", "from c");
    // The cache still maps x.txt to a/x.txt here. Reading "from c" below without a purge shows
    // that changing the list dropped that entry.
    fu.insertSearchPathFront(t.str("c"));
    // This path already ends in a slash and must not gain another; its folder need not exist.
    fu.appendSearchPath(t.str("d/"));
    EXPECT_EQ(fu.searchPaths(), (std::vector<std::string>{t.str("c") + "/", t.str("a") + "/",
                                                          t.str("b") + "/", t.str("d") + "/"}));
    EXPECT_EQ(fu.getStringFromFile("x.txt"), "from c");
    fu.purgeCachedEntries();
    EXPECT_EQ(fu.cachedEntryCount(), 0u);
}

TEST(SearchPaths, RelativePathsResolveUnderTheResourceRoot) {
    TempDir t;
    t.put("res/ui/main.json", "{}");
    t.put("src/dbfile/game.db", "db");
    pf::FileUtils fu;
    fu.setResourceRoot(t.str());
    // One path has a trailing slash and one has not, and both must work. "src" comes first, so
    // ui/main.json is found only after the search has moved on to "res/".
    fu.setSearchPaths({"src", "res/"});
    EXPECT_EQ(fu.fullPathForFilename("ui/main.json"), t.str("res/ui/main.json"));
    EXPECT_EQ(fu.fullPathForFilename("dbfile/game.db"), t.str("src/dbfile/game.db"));
    EXPECT_TRUE(fu.isDirectoryExist("dbfile"));
    // A folder's full path ends in a slash, while a file's does not.
    EXPECT_EQ(fu.fullPathForDirectory("ui"), t.str("res/ui") + "/");
}

TEST(SearchPaths, AbsentThingsGiveNothing) {
    TempDir t;
    t.put("a/dir/inner.txt", "x");
    pf::FileUtils fu;
    fu.setSearchPaths({t.str("a")});
    EXPECT_EQ(fu.fullPathForFilename("missing.txt"), std::nullopt);
    // Joined to a search path, an empty name would give the folder itself, so it has to be turned
    // down as a file name.
    EXPECT_EQ(fu.fullPathForFilename(""), std::nullopt);
    EXPECT_FALSE(fu.isFileExist("dir"));  // a folder is not a file
    EXPECT_TRUE(fu.isDirectoryExist("dir"));
    EXPECT_FALSE(fu.isDirectoryExist("dir/inner.txt"));
    EXPECT_EQ(fu.getStringFromFile("missing.txt"), std::nullopt);
    EXPECT_EQ(fu.getDataFromFile(t.str("a/missing")), std::nullopt);
    EXPECT_TRUE(fu.isFileExist(t.str("a/dir/inner.txt")));  // full path, no search
    EXPECT_FALSE(fu.isFileExist(t.str("nowhere/inner.txt")));
    // On Linux a folder can be opened for reading and only the read fails, so this must come back
    // as nothing and not as an empty string.
    EXPECT_EQ(pf::readFile(t.str("a/dir")), std::nullopt);
    EXPECT_EQ(pf::md5File(t.str("missing")), std::nullopt);
    // The successful lookups above were a full path and folders, and those add no entry either.
    EXPECT_EQ(fu.cachedEntryCount(), 0u);  // misses are not cached
}

TEST(WritablePath, DefaultsToThePerUserDataFolder) {
    // All three variables are guarded because each row below sets or clears every one of them.
    EnvGuard g1("GAME_WRITABLE_DIR"), g2("XDG_DATA_HOME"), g3("HOME");
    // A null field means the variable is unset. The rows go down the order of preference: the
    // explicit folder is used as given, then XDG_DATA_HOME and then HOME with game-client below
    // them. In the third row "relative" is not an absolute path, so it is passed over and HOME
    // decides. The fourth shows that a slash at the end of HOME is not doubled.
    struct Case {
        const char* explicitDir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/w/here", "/xdg", "/home/u", "/w/here/"},
        {nullptr, "/xdg", "/home/u", "/xdg/game-client/"},
        {nullptr, "relative", "/home/u", "/home/u/.local/share/game-client/"},
        {nullptr, nullptr, "/home/u/", "/home/u/.local/share/game-client/"},
    };
    for (const auto& c : cases) {
        auto set = [](const char* name, const char* v) {
            // Unsetting matters as much as setting: without it the second row would still see
            // /w/here from the first.
            if (v)
                ::setenv(name, v, 1);
            else
                ::unsetenv(name);
        };
        set("GAME_WRITABLE_DIR", c.explicitDir);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(pf::FileUtils().writablePath(), c.expected);
    }
    pf::FileUtils fu;
    // The environment still holds the last row, so this also shows that a path set by hand wins
    // over it.
    fu.setWritablePath("/tmp/w");
    EXPECT_EQ(fu.writablePath(), "/tmp/w/");
}

TEST(FileOps, WriteCopyRemoveAndFolders) {
    TempDir t;
    // The length is given because the string holds a NUL; without it the constructor would stop
    // after "a". The five bytes are a, NUL, b, 0xff and a newline.
    const std::string bytes("a\0b\xff\n", 5);
    ASSERT_TRUE(pf::writeFile(t.str("new/deep/f.bin"), bytes));  // parents are created
    EXPECT_EQ(pf::readFile(t.str("new/deep/f.bin")), bytes);
    ASSERT_TRUE(pf::writeFile(t.str("new/deep/f.bin"), "second"));
    EXPECT_EQ(pf::readFile(t.str("new/deep/f.bin")), "second");

    ASSERT_TRUE(pf::writeFile(t.str("copy.txt"), "old"));
    EXPECT_TRUE(pf::copyFile(t.str("new/deep/f.bin"), t.str("copy.txt")));  // overwrites
    EXPECT_EQ(pf::readFile(t.str("copy.txt")), "second");
    // Emptying the target before reading the source would lose the contents when both names are
    // one file.
    EXPECT_TRUE(pf::copyFile(t.str("copy.txt"), t.str("copy.txt")));  // onto itself: kept
    EXPECT_EQ(pf::readFile(t.str("copy.txt")), "second");
    // A failed copy must not leave an empty target behind, which the next line checks.
    EXPECT_FALSE(pf::copyFile(t.str("absent"), t.str("other")));
    EXPECT_FALSE(pf::fileExists(t.str("other")));

    EXPECT_TRUE(pf::removeFile(t.str("copy.txt")));
    EXPECT_FALSE(pf::fileExists(t.str("copy.txt")));
    EXPECT_FALSE(pf::removeFile(t.str("copy.txt")));
    EXPECT_FALSE(pf::removeFile(t.str("new")));      // a folder is not removed as a file
    EXPECT_FALSE(pf::writeFile(t.str("new"), "x"));  // nor overwritten by a file

    EXPECT_TRUE(pf::createDirectory(t.str("p/q/r")));
    EXPECT_TRUE(pf::createDirectory(t.str("p/q/r")));  // already there
    EXPECT_TRUE(pf::directoryExists(t.str("p/q/r")));
    EXPECT_TRUE(pf::removeDirectory(t.str("new")));  // with its files and sub-folders
    EXPECT_FALSE(pf::directoryExists(t.str("new")));
    // Removing a missing folder reports failure, whereas creating one that exists counts as
    // success.
    EXPECT_FALSE(pf::removeDirectory(t.str("new")));
}

TEST(FileOps, AtomicWriteShowsOldContentsUntilTheRename) {
    TempDir t;
    const std::string target = t.str("store.json");
    ASSERT_TRUE(pf::writeFile(target, "old"));
    std::string seenTarget, seenTemp;
    // The hook gets the temporary file's path when the new contents are written but not yet
    // renamed, so both files can be read at that moment. A "?" would mean that one was unreadable.
    pf::setAtomicWriteHook([&](const std::string& temp) {
        seenTarget = pf::readFile(target).value_or("?");
        seenTemp = pf::readFile(temp).value_or("?");
    });
    // The result is stored and checked only after the hook is cleared. The hook refers to locals,
    // and a failing ASSERT here would return with it still installed.
    bool ok = pf::writeFileAtomic(target, "new", 0600);
    pf::setAtomicWriteHook(nullptr);
    ASSERT_TRUE(ok);
    EXPECT_EQ(seenTarget, "old");
    EXPECT_EQ(seenTemp, "new");
    EXPECT_EQ(pf::readFile(target), "new");
    EXPECT_EQ(pf::walkDirectory(t.str()).size(), 1u);  // no temporary left behind
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask leaves just the permission bits. The old file was written without a mode, so 0600
    // must come from the atomic write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Walk, ListsNestedFoldersInNameOrder) {
    TempDir t;
    t.put("LogFiles/b.log", "1");
    t.put("LogFiles/a.log", "2");
    t.put("LogFiles/old/c.log", "3");
    t.put("LogFiles/old/deeper/d.log", "4");
    fsys::create_directories(t.path() / "LogFiles/empty");
    // The link points back at its own ancestor, so a walk that followed it would go round without
    // end.
    fsys::create_symlink(t.path() / "LogFiles", t.path() / "LogFiles/old/loop");

    using E = std::vector<std::pair<std::string, bool>>;
    auto flat = [](const std::vector<pf::DirEntry>& v) {
        E out;
        for (const auto& e : v) out.emplace_back(e.name, e.isDirectory);
        return out;
    };
    // b.log was created before a.log, so this order comes from sorting by name. Without the second
    // argument "old" is listed but not entered.
    EXPECT_EQ(flat(pf::walkDirectory(t.str("LogFiles"))),
              (E{{"a.log", false}, {"b.log", false}, {"empty", true}, {"old", true}}));
    // A link is listed, never followed, so the walk ends.
    EXPECT_EQ(flat(pf::walkDirectory(t.str("LogFiles/"), true)), (E{{"a.log", false},
                                                                    {"b.log", false},
                                                                    {"empty", true},
                                                                    {"old", true},
                                                                    {"old/c.log", false},
                                                                    {"old/deeper", true},
                                                                    {"old/deeper/d.log", false},
                                                                    {"old/loop", false}}));
    // A missing start folder, or a file in its place, gives an empty list and no exception.
    EXPECT_TRUE(pf::walkDirectory(t.str("absent"), true).empty());
    EXPECT_TRUE(pf::walkDirectory(t.str("LogFiles/a.log"), true).empty());
}

TEST(Md5, MatchesKnownDigests) {
    TempDir t;
    struct Case {
        std::string data;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // Larger than one read buffer.
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& c : cases) {
        pf::writeFile(t.str("f"), c.data);
        // A failed read gives an empty optional, which never equals the digest. The size is
        // printed on failure in place of up to a million bytes of data.
        EXPECT_EQ(pf::md5File(t.str("f")), c.hex) << c.data.size();
        EXPECT_EQ(pf::md5Hex(c.data), c.hex);
    }
}

TEST(JoinInside, RefusesNamesThatLeaveTheBase) {
    // An empty `out` means the name is refused. In "a/./b/../c" the dot vanishes and ".." cancels
    // b, leaving a/c. In "a/../../x" the first ".." cancels a and the second would climb above /w,
    // so it is refused.
    struct Case {
        const char* rel;
        std::optional<std::string> out;
    } cases[] = {
        {"encrypt/src/app/a", "/w/encrypt/src/app/a"},
        {"encrypt//src//app//a", "/w/encrypt/src/app/a"},
        {"a/./b/../c", "/w/a/c"},
        {"../etc/passwd", std::nullopt},
        {"a/../../x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pf::joinInside("/w", c.rel), c.out) << c.rel;
}
