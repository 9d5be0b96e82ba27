// The configuration cache on real SQLite files: filing rows, lookups, reloads, handles.
#include "TestEnv.h"
#include "app/checkUpdate/checkupdate.h"
#include "app/common/cfgDBControl.h"
#include "app/common/cfgDBMgr.h"
#include "app/common/cfgMsg.h"
#include "platform/module/Module.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// The tables cover the ways a row can be filed. role_D has one key per row and a repeated key,
// drop_index_D groups rows by key1 and then key2, and mixed_D leaves one of the two out so that
// the row falls back to its plain key. textKey_D has text keys, and nokey_D has no key column at
// all. The tests load these rows through the database modules into the cache and read them back
// with getCfgMsg; several replace the file with tables of their own.
const char* kFixture = R"sql(
CREATE TABLE role_D (key INTEGER, name TEXT, lev INTEGER, note TEXT);
INSERT INTO role_D VALUES (90000001, '剑士', 1, NULL), (90000002, '法师', 2, 'x'),
                          (90000002, '法师二', 3, NULL);
CREATE TABLE drop_index_D (key1 INTEGER, key2 INTEGER, key INTEGER, value4 INTEGER, value7 INTEGER);
INSERT INTO drop_index_D VALUES (20000050, 1, 5, 11000001, 50), (20000050, 2, 6, 11000002, 2000),
                                (20000050, 3, 7, 11000003, 20), (20000051, 1, 8, 12000002, 1);
CREATE TABLE mixed_D (key1 INTEGER, key2 INTEGER, key INTEGER, v TEXT);
INSERT INTO mixed_D VALUES (NULL, 1, 10, 'one-level'), (3, NULL, 11, 'one-level too'), (4, 2, 12, 'two-level');
CREATE TABLE textKey_D (key TEXT, v REAL);
INSERT INTO textKey_D VALUES ('abc', 1.5), ('7', 2.5);
CREATE TABLE nokey_D (id INTEGER, v TEXT);
INSERT INTO nokey_D VALUES (1, 'a');
)sql";

}  // namespace

// Gives each test a fresh game.db under the resource root, already loaded into the cache. A test
// that needs other contents follows a fixed order: close the handle, remove or replace the file,
// then call loadModules() again.
class CfgMsgTest : public StartupEnv {
  protected:
    void SetUp() override {
        StartupEnv::SetUp();
        ASSERT_TRUE(writeDb(pf::fileUtils().resourceRoot() + "src/dbfile/game.db", kFixture));
        pf::fileUtils().setSearchPaths({"src/", "res/"});
        loadModules();
    }
    void TearDown() override {
        // The handle is closed while the base environment still stands, so no open database is
        // left behind when that is torn down.
        g_closeCfgDb();
        StartupEnv::TearDown();
    }
    // Creates missing folders, then runs the script. It adds to a file that already exists, so a
    // script that creates a table already there fails; tests reusing a table name remove the file
    // first. False means either the opening or the script failed.
    static bool writeDb(const std::string& path, const std::string& sql) {
        pf::createDirectory(std::filesystem::path(path).parent_path().string());
        pf::Database db;
        return db.openReadWrite(path, true) && db.execScript(sql);
    }
    // The opening module is loaded first, then the control module and the cache, and the cache is
    // filled last. A failed assertion leaves only this function, so the rows are then not loaded
    // although the calling test goes on.
    static void loadModules() {
        for (const char* m :
             {"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        g_cfgMsg->loadAllDb();
    }
};

TEST_F(CfgMsgTest, Lookups) {
    const Value role2 = getCfgMsg("role_D", 90000002);
    ASSERT_TRUE(role2.isTable());
    // Two kinds of nil are told apart. A nil expectField means no row may be found, while a field
    // with a nil expectValue, such as "note", means the row exists but that cell was NULL and is
    // absent.
    struct Case {
        const char* name;
        Value table, key1, key2;
        Value expectField;  // name of a field to read; nil: the answer must be nil
        Value expectValue;
    } cases[] = {
        {"number key", "role_D", 90000001, Value(), "name", "剑士"},
        {"text key converted", "role_D", "90000002", Value(), "lev", 3},
        {"later duplicate wins", "role_D", 90000002, Value(), "name", "法师二"},
        {"empty cell absent", "role_D", 90000002, Value(), "note", Value()},
        {"not a number", "role_D", "abc", Value(), Value(), Value()},
        {"missing key", "role_D", 1, Value(), Value(), Value()},
        {"two keys", "drop_index_D", 20000050, 3, "value4", 11000003},
        {"key1 not converted with key2", "drop_index_D", "20000050", 3, Value(), Value()},
        {"key2 not converted", "drop_index_D", 20000050, "3", Value(), Value()},
        {"missing group", "drop_index_D", 20000099, 1, Value(), Value()},
        {"missing entry", "drop_index_D", 20000050, 4, Value(), Value()},
        {"key1 alone without key2 is one-level", "mixed_D", 10, Value(), "v", "one-level"},
        {"key2 missing is one-level", "mixed_D", 11, Value(), "v", "one-level too"},
        {"two-level only", "mixed_D", 4, 2, "v", "two-level"},
        {"its key unused", "mixed_D", 12, Value(), Value(), Value()},
        {"text key column: digits", "textKey_D", "7", Value(), Value(), Value()},
        {"missing table with key", "absent_D", 1, Value(), Value(), Value()},
        {"no table name", Value(), 1, Value(), Value(), Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A single text key is turned into a number first, so "90000002" finds its row, while "7"
        // misses the text key '7' of textKey_D. With two keys neither is converted, so "20000050"
        // with 3 finds nothing.
        const Value got = getCfgMsg(c.table, c.key1, c.key2);
        if (c.expectField.isNil()) {
            EXPECT_TRUE(got.isNil()) << got.dump();
            continue;
        }
        ASSERT_TRUE(got.isTable());
        EXPECT_EQ(got[c.expectField], c.expectValue);
    }
}

TEST_F(CfgMsgTest, WholeTablesAndGroups) {
    const Value group = getCfgMsg("drop_index_D", 20000050);
    ASSERT_TRUE(group.isTable());
    EXPECT_EQ(group.len(), 3);
    // The group is indexed by key2, not by the key column: entry 2 is the row whose key is 6.
    EXPECT_EQ(group[2]["value7"], 2000);
    EXPECT_EQ(getCfgMsg("drop_index_D", 20000050, 1), group[1]);  // the stored row itself
    // Three rows were inserted, but two share a key and the later one took the place of the
    // earlier.
    EXPECT_EQ(getCfgMsg("role_D").tbl()->size(), 2u);
    // A row under a text key is reached here through the whole table, where no key conversion
    // takes place.
    EXPECT_EQ(getCfgMsg("textKey_D")["abc"]["v"], 1.5);
    const Value nokey = getCfgMsg("nokey_D");
    ASSERT_TRUE(nokey.isTable());
    // A table without a key column is known but files no rows, so it is empty, whereas an unknown
    // table is nil.
    EXPECT_TRUE(nokey.tbl()->empty());
    EXPECT_TRUE(getCfgMsg("absent_D").isNil());
    EXPECT_TRUE(getCfgMsg().isNil());
    // nokey_D is counted too, though none of its rows could be filed.
    EXPECT_EQ(g_cfgMsg->tableCount(), 5u);
}

TEST_F(CfgMsgTest, NoDatabaseLeavesTheCacheEmpty) {
    g_closeCfgDb();
    std::filesystem::remove(pf::fileUtils().resourceRoot() + "src/dbfile/game.db");
    // Otherwise a remembered lookup could still answer with the path of the removed file.
    pf::fileUtils().purgeCachedEntries();
    // The modules must still load without a database; loadModules() asserts that, and the cache
    // simply ends up empty.
    loadModules();
    EXPECT_EQ(g_cfgMsg->tableCount(), 0u);
    EXPECT_TRUE(getCfgMsg("role_D", 90000001).isNil());
}

TEST_F(CfgMsgTest, ReloadClosesTheOldHandleAndReadsTheReplacedFile) {
    // Holding the shared handle keeps the object alive, so its state can still be asked after
    // others have let go of it.
    auto oldHandle = g_cfgDBControl->getDB();
    ASSERT_TRUE(oldHandle && oldHandle->isOpen());
    g_closeCfgDb();  // before the update step replaces the file
    EXPECT_FALSE(oldHandle->isOpen());
    const std::string path = pf::fileUtils().resourceRoot() + "src/dbfile/game.db";
    // The old file already has a role_D, so it must go before the script can create the new one.
    std::filesystem::remove(path);
    ASSERT_TRUE(writeDb(path,
                        "CREATE TABLE role_D (key INTEGER, name TEXT);"
                        "INSERT INTO role_D VALUES (90000001, '新剑士');"));
    loadModules();
    EXPECT_EQ(getCfgMsg("role_D", 90000001)["name"], "新剑士");
    // A reload replaces the cache as a whole: tables of the old file do not linger beside the new
    // ones.
    EXPECT_TRUE(getCfgMsg("drop_index_D").isNil());

    // A reload of the opening module alone closes what it held.
    auto second = g_cfgDBControl->getDB();
    ASSERT_TRUE(second);
    ASSERT_EQ(pf::loadModule("app.common.cfgDBMgr"), pf::LoadResult::Loaded);
    EXPECT_FALSE(second->isOpen());
}

TEST_F(CfgMsgTest, AndroidOpensTheWritableCopyPreferringEncrypt) {
    g_closeCfgDb();
    g_Cfg.Platform = kTargetAndroid;
    const std::string plain = writable + "src/dbfile/game.db";
    const std::string encrypted = writable + "encrypt/src/dbfile/game.db";
    // At this point neither copy exists, and the plain writable path is still the answer.
    EXPECT_EQ(cfgDBMgr::configPath("game"), plain);  // opened whether or not the copy is there
    ASSERT_TRUE(writeDb(plain, "CREATE TABLE a_D (key INTEGER); INSERT INTO a_D VALUES (1);"));
    loadModules();
    EXPECT_TRUE(getCfgMsg("a_D", 1).isTable());
    g_closeCfgDb();
    ASSERT_TRUE(writeDb(encrypted, "CREATE TABLE b_D (key INTEGER); INSERT INTO b_D VALUES (1);"));
    // Both copies exist now, so this shows the order of preference and not merely the one file
    // available.
    EXPECT_EQ(cfgDBMgr::configPath("game"), encrypted);
    loadModules();
    EXPECT_TRUE(getCfgMsg("b_D", 1).isTable());
    // The rows come from the preferred copy alone; the two files are not merged.
    EXPECT_TRUE(getCfgMsg("a_D").isNil());
}

TEST_F(CfgMsgTest, TheAndroidCopyAtStartClosesTheOpenHandleBeforeReplacingItsFile) {
    g_closeCfgDb();
    g_Cfg.Platform = kTargetAndroid;
    const std::string plain = writable + "src/dbfile/game.db";
    ASSERT_TRUE(writeDb(plain, "CREATE TABLE a_D (key INTEGER); INSERT INTO a_D VALUES (1);"));
    // Opens the plain copy and keeps the handle, standing for a database in use when the start-up
    // step runs.
    const auto before = g_cfgDBMgr->openDb("game");
    ASSERT_TRUE(before && before->isOpen());
    ASSERT_TRUE(writeDb(writable + "encrypt/src/dbfile/game.db",
                        "CREATE TABLE b_D (key INTEGER); INSERT INTO b_D VALUES (1);"));
    // Besides rotating the logs, this call puts the copy under encrypt in the place of the plain
    // one. The open handle has to be closed first, or it would go on pointing at the replaced
    // file.
    CheckValidLog(writable + "LogFiles/");
    EXPECT_FALSE(before->isOpen());
    pf::Database copy;
    // A separate connection reads the plain path itself, so finding b_D there shows that the
    // file's content was replaced and not just another path chosen.
    ASSERT_TRUE(copy.openReadOnly(plain));
    const auto rows = copy.query("SELECT key FROM b_D");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);
}

TEST_F(CfgMsgTest, LocalStoreRowsOfTheLoggedInUser) {
    EXPECT_TRUE(
        g_cfgDBControl->selectDbMsgFactory("mail_D", "nType = 1").isNil());  // no such table
    // The local store is a separate database from the configuration one and starts without
    // bat_data, so the test creates the table itself.
    auto bat = g_cfgDBControl->getBatDB();
    ASSERT_TRUE(bat);
    ASSERT_TRUE(
        bat->execScript("CREATE TABLE bat_data (prikey1 INTEGER NOT NULL PRIMARY KEY, buff BLOB);"
                        "INSERT INTO bat_data VALUES (7, x'0102'), (8, x'03');"));
    // No user is logged in yet, so the rows are not filtered and both come back.
    EXPECT_EQ(g_cfgDBControl->selectDbMsgFactory("bat_data").len(), 2);
    g_GameDataMgr.userid = 8;
    const Value rows = g_cfgDBControl->selectDbMsgFactory("bat_data");
    // With userid 8 the rows are narrowed to those whose prikey1 is 8, which leaves the single
    // byte 03.
    ASSERT_EQ(rows.len(), 1);
    EXPECT_EQ(rows[1]["buff"], std::string("\x03"));
    g_GameDataMgr.userid = 9;
    // No matching row gives nil, not an empty table, so callers must test for nil before taking a
    // length.
    EXPECT_TRUE(g_cfgDBControl->selectDbMsgFactory("bat_data").isNil());
    // A name holding a quote and a further statement gives nil. The two rows read back at the end
    // of the test show that the DROP did not run.
    EXPECT_TRUE(g_cfgDBControl->selectDbMsgFactory("x\" ; DROP TABLE bat_data; --").isNil());
    g_GameDataMgr.userid = Value();
    EXPECT_EQ(g_cfgDBControl->selectDbMsgFactory("bat_data").len(), 2);
}

TEST_F(CfgMsgTest, TheBuiltSampleDatabaseLoads) {
    const std::string built = std::string(GAME_BINARY_DIR) + "/dbfile/game.db";
    // This test depends on a file the build makes, so a missing one stops it with the path in the
    // message.
    ASSERT_TRUE(std::filesystem::exists(built)) << "the build makes " << built;
    g_closeCfgDb();
    // Replaces the fixture's search paths, so the built file is found and not the one written in
    // SetUp.
    pf::fileUtils().setSearchPaths({std::string(GAME_BINARY_DIR) + "/"});
    loadModules();
    for (const char* t : {"music_D", "help_D", "mainBtnShow_D", "newPayerRw_D", "headKuang_D",
                          "roleLev_D", "VIPLev_D", "drop_index_D"})
        EXPECT_TRUE(getCfgMsg(t).isTable()) << t;
    EXPECT_EQ(getCfgMsg("drop_index_D", 20000050).len(), 4);
    EXPECT_EQ(getCfgMsg("mainBtnShow_D").tbl()->size(), 12u);
    EXPECT_TRUE(getCfgMsg("music_D", 1)["value"].isString());
    EXPECT_TRUE(getCfgMsg("headKuang_D", 1001).isTable());
    EXPECT_TRUE(getCfgMsg("headKuang_D", 2004).isTable());
}

TEST_F(CfgMsgTest, KeyedRowsAreTheSameTablesWhicheverWayAskedFor) {
    g_closeCfgDb();
    const std::string path = pf::fileUtils().resourceRoot() + "src/dbfile/game.db";
    std::filesystem::remove(path);
    // The key column has no declared type, so SQLite keeps 3.0 as a real and 3 as an integer; both
    // must file under the same key. The set also holds a fractional key, a text key and a NULL
    // one.
    ASSERT_TRUE(writeDb(path,
                        "CREATE TABLE k_D (key, v TEXT, n REAL, b BLOB);"
                        "INSERT INTO k_D VALUES (3.0, 'three', 0.5, x'0001'), (2.5, 'half', NULL, NULL),"
                        " ('t', 'text', NULL, NULL), (NULL, 'unfiled', NULL, NULL),"
                        " (3, 'three again', 1.5, NULL), (1, 'a long text repeated in rows', 1, NULL),"
                        " (2, 'a long text repeated in rows', 2, NULL);"));
    loadModules();
    const Value three = getCfgMsg("k_D", 3);
    ASSERT_TRUE(three.isTable());
    EXPECT_EQ(three["v"], "three again");
    EXPECT_EQ(three["n"], 1.5);
    // The later row replaces the earlier one whole: its b is NULL, and the blob of the first row
    // does not show through.
    EXPECT_TRUE(three["b"].isNil());
    EXPECT_EQ(getCfgMsg("k_D", "3"), three);  // the same table, not a copy
    EXPECT_EQ(getCfgMsg("k_D", 2.5)["v"], "half");
    // In a table with one level the second key picks a field of the row, here the column v.
    EXPECT_EQ(getCfgMsg("k_D", 3, "v"), "three again");
    // With a second key the first is not converted, which lets the text key 't' find its row
    // directly.
    EXPECT_EQ(getCfgMsg("k_D", "t", "v"), "text");
    EXPECT_EQ(getCfgMsg("k_D", 2)["v"], "a long text repeated in rows");

    const Value whole = getCfgMsg("k_D");
    ASSERT_TRUE(whole.isTable());
    // Seven rows went in; the NULL key is left out and the two rows for 3 count once, which leaves
    // five.
    EXPECT_EQ(whole.tbl()->size(), 5u);  // the row without a key is not filed
    EXPECT_EQ(whole[3], three);
    EXPECT_EQ(whole.tbl()->keys().front(), Value(3));  // a key keeps its first place
    EXPECT_EQ(whole["t"]["v"], "text");
    EXPECT_EQ(whole, getCfgMsg("k_D"));
    const Value first = getCfgMsg("k_D", 1);
    // Column b is NULL in this row and therefore missing from its keys, not present with a nil
    // value.
    EXPECT_EQ(first.tbl()->keys(), (std::vector<Value>{"key", "v", "n"}));  // column order
}

// Columns are held in the narrowest form their cells allow; every form hands back the
// cells as read.
TEST_F(CfgMsgTest, EveryColumnFormGivesBackItsCells) {
    g_closeCfgDb();
    const std::string path = pf::fileUtils().resourceRoot() + "src/dbfile/game.db";
    std::filesystem::remove(path);
    // The values sit at the edges of the narrow forms. Column small holds both 32-bit extremes,
    // and wide goes past them to -9007199254740993, one beyond the range in which a double holds
    // each integer exactly. mixed has an integer, a text, a real and a blob, none is NULL
    // throughout, and holes is NULL in one row. The key 5000000000 does not fit 32 bits either.
    ASSERT_TRUE(writeDb(path,
                        "CREATE TABLE f_D (key, small, wide, real, mixed, none, holes);"
                        "INSERT INTO f_D VALUES"
                        " (1, -2147483648, 1, 0.5, 7, NULL, 'a'),"
                        " (2, 2147483647, 4294967296, -1.25, 'seven', NULL, NULL),"
                        " (3, 0, -9007199254740993, 1e300, 7.5, NULL, 'c'),"
                        " (5000000000, 3, 2, 2.0, x'00ff', NULL, 'd');"));
    loadModules();
    struct Case {
        Value key;
        const char* column;
        Value expect;  // nil: absent
    } cases[] = {
        {1, "small", int64_t{-2147483648LL}}, {2, "small", 2147483647},
        {2, "wide", int64_t{4294967296LL}},   {3, "wide", int64_t{-9007199254740993LL}},
        {1, "real", 0.5},                     {3, "real", 1e300},
        {1, "mixed", 7},                      {2, "mixed", "seven"},
        {3, "mixed", 7.5},                    {5000000000LL, "mixed", std::string("\x00\xff", 2)},
        {1, "none", Value()},                 {2, "holes", Value()},
        {3, "holes", "c"},                    {5000000000LL, "key", int64_t{5000000000LL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toString() + " " + c.column);
        const Value row = getCfgMsg("f_D", c.key);
        ASSERT_TRUE(row.isTable());
        const Value got = row[c.column];
        // The type is compared as well as the value, since an equal number of another type would
        // still mean the cell was changed on the way.
        EXPECT_EQ(got.type(), c.expect.type());
        EXPECT_EQ(got, c.expect);
    }
    EXPECT_TRUE(getCfgMsg("f_D", 3)["wide"].isInt());  // not turned into a real
    // This cell is 2.0: a whole number in a column of reals must not come back as an integer.
    EXPECT_EQ(getCfgMsg("f_D", 5000000000LL)["real"].type(), Value::Type::Real);
    EXPECT_EQ(getCfgMsg("f_D").tbl()->size(), 4u);
    // Row 1 has no value for none, so that column is missing while the others keep their order.
    EXPECT_EQ(getCfgMsg("f_D", 1).tbl()->keys(),
              (std::vector<Value>{"key", "small", "wide", "real", "mixed", "holes"}));
}

// Keys lying close together are placed by their distance from the smallest, others by
// hashing; either way a key outside the filed ones, next to them or far off, finds nothing.
TEST_F(CfgMsgTest, NumberKeysCloseTogetherOrFarApart) {
    g_closeCfgDb();
    const std::string path = pf::fileUtils().resourceRoot() + "src/dbfile/game.db";
    std::filesystem::remove(path);
    // In close_D the smallest key is -3, so the keys -3, -1, 0 and 4 lie at distances 0, 2, 3 and
    // 7. The row with 4.0 replaces the one with 4. In far_D the ends are 18000000000000000 apart,
    // far too wide for one place per possible key.
    ASSERT_TRUE(writeDb(path,
                        "CREATE TABLE close_D (key, v);"
                        "INSERT INTO close_D VALUES (-3, 'a'), (-1, 'b'), (0, 'c'), (4, 'd'),"
                        " (4.0, 'd again');"
                        "CREATE TABLE far_D (key, v);"
                        "INSERT INTO far_D VALUES (-9000000000000000, 'low'),"
                        " (9000000000000000, 'high'), (7, 'seven'), (-7, 'minus seven');"));
    loadModules();
    // The misses try the borders: -2 falls in a gap inside the range, while -4 and 5 lie just
    // outside it. INT64_MAX less -3 does not fit a signed 64-bit integer, so a careless distance
    // would wrap round and might land on a filed row.
    struct Case {
        const char* table;
        Value key;
        Value expect;  // nil: no row
    } cases[] = {
        {"close_D", -3, "a"},      {"close_D", -1, "b"},
        {"close_D", 0, "c"},       {"close_D", 4, "d again"},
        {"close_D", -4, Value()},  {"close_D", -2, Value()},
        {"close_D", 5, Value()},   {"close_D", int64_t{INT64_MAX}, Value()},
        {"close_D", int64_t{INT64_MIN}, Value()},
        {"far_D", int64_t{-9000000000000000}, "low"},
        {"far_D", int64_t{9000000000000000}, "high"},
        {"far_D", 7, "seven"},     {"far_D", -7, "minus seven"},
        {"far_D", 0, Value()},     {"far_D", int64_t{-8999999999999999}, Value()},
        {"far_D", "7", "seven"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.key.toString());
        const Value row = getCfgMsg(c.table, c.key);
        if (c.expect.isNil()) {
            EXPECT_TRUE(row.isNil()) << row.dump();
            continue;
        }
        ASSERT_TRUE(row.isTable());
        EXPECT_EQ(row["v"], c.expect);
    }
    // Loading again replaces each table under its name; rows asked for before stay whole.
    const Value before = getCfgMsg("far_D", 7);
    g_cfgMsg->loadAllDb();
    // Two tables, not four: the second load did not add its tables beside the first ones.
    EXPECT_EQ(g_cfgMsg->tableCount(), 2u);
    EXPECT_EQ(getCfgMsg("close_D", -1)["v"], "b");
    // The row was fetched before the reload and must remain readable after its table was replaced,
    // so callers may hold rows across a load.
    EXPECT_EQ(before["v"], "seven");
}

// The load reads the file once and keeps its rows in the cache: the connection is left
// holding none of the file's pages, with the cache size it had, and still answers.
TEST_F(CfgMsgTest, TheLoadLeavesTheConnectionWithoutTheFilesPages) {
    g_closeCfgDb();
    const std::string path = pf::fileUtils().resourceRoot() + "src/dbfile/game.db";
    std::filesystem::remove(path);
    // One transaction around the 4000 inserts spares a commit for each of them.
    std::string sql = "CREATE TABLE big_D (key INTEGER, name TEXT); BEGIN;";
    // Each name takes about 70 bytes, 60 of them padding, so 4000 rows come to roughly 279000
    // bytes of text, above the 262144 asserted below.
    for (int r = 1; r <= 4000; ++r)
        sql += "INSERT INTO big_D VALUES (" + std::to_string(r) + ", '名字" + std::to_string(r) +
               std::string(60, 'x') + "');";
    sql += "COMMIT;";
    ASSERT_TRUE(writeDb(path, sql));
    ASSERT_GT(std::filesystem::file_size(path), 256u * 1024);  // many more pages than kept

    // loadModules() is not used here: reloading the opening module closes the handle it held, and
    // both the cache size set next and the page count taken later belong to this one connection.
    auto db = g_cfgDBControl->getDB();
    ASSERT_TRUE(db);
    // A value chosen by the test, so that reading 777 back after the load shows the connection's
    // own setting survived.
    ASSERT_TRUE(db->exec("PRAGMA cache_size = 777"));
    g_cfgMsg->loadAllDb();

    int used = -1, highwater = 0;
    ASSERT_EQ(sqlite3_db_status(db->raw(), SQLITE_DBSTATUS_CACHE_USED, &used, &highwater, 0),
              SQLITE_OK);
    // The file is over 256 KiB, so staying below 64 KiB shows that the pages read during the load
    // were given back.
    EXPECT_LT(used, 64 * 1024);
    const auto size = db->query("PRAGMA cache_size");
    ASSERT_TRUE(size && size->size() == 1);
    EXPECT_EQ((*size)[0]["cache_size"], 777);
    // The first and last rows come from the cache, which must be complete although the connection
    // has dropped its pages.
    EXPECT_EQ(getCfgMsg("big_D", 1)["name"], "名字1" + std::string(60, 'x'));
    EXPECT_EQ(getCfgMsg("big_D", 4000)["name"], "名字4000" + std::string(60, 'x'));
    const auto rows = db->query("SELECT count(*) AS n FROM big_D");
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ((*rows)[0]["n"], 4000);
}

// Reals come back exactly as stored, whether every cell of their column is a float exactly
// (held narrower) or one of them is not (then the whole column keeps doubles).
TEST_F(CfgMsgTest, RealsComeBackBitForBit) {
    g_closeCfgDb();
    const std::string path = pf::fileUtils().resourceRoot() + "src/dbfile/game.db";
    std::filesystem::remove(path);
    // The floats column holds values a 32-bit float represents exactly, up to the largest one.
    // lastNot begins with such values and only then meets 0.1 and 16777217, so a form chosen from
    // the first rows would lose digits. tiny reaches down to the smallest float above zero, below
    // the normal range.
    ASSERT_TRUE(writeDb(path,
                        "CREATE TABLE r_D (key INTEGER, floats REAL, lastNot REAL, tiny REAL);"
                        "INSERT INTO r_D VALUES"
                        " (1, 0.5, 0.5, 1.401298464324817e-45),"
                        " (2, -2.5, 16777216.0, 1.1754943508222875e-38),"
                        " (3, 3.4028234663852886e38, -1.25, 2.0),"
                        " (4, 1.1754943508222875e-38, 0.1, 0.0),"
                        " (5, 1048576.75, 16777217.0, 0.0);"));
    loadModules();
    struct Case {
        int key;
        const char* column;
        double expect;
    } cases[] = {
        {1, "floats", 0.5},
        {2, "floats", -2.5},
        {3, "floats", 3.4028234663852886e38},
        {4, "floats", 1.1754943508222875e-38},
        {5, "floats", 1048576.75},
        {2, "lastNot", 16777216.0},
        {4, "lastNot", 0.1},
        {5, "lastNot", 16777217.0},  // needs 25 bits of mantissa
        {1, "tiny", 1.401298464324817e-45},
        {2, "tiny", 1.1754943508222875e-38},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " " + c.column);
        const Value got = getCfgMsg("r_D", c.key)[c.column];
        // Whole values such as 16777216.0 must still come back as reals and not as integers.
        ASSERT_TRUE(got.isReal());
        const double d = got.asNumber();
        // Comparing the bytes allows no tolerance: 0.1 passed through a float would come back near
        // 0.1 and fail here.
        EXPECT_EQ(std::memcmp(&d, &c.expect, sizeof d), 0) << d;
    }
}
