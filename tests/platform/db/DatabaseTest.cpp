/*
 * Exercises a SQLite wrapper on real files in a temporary directory: opening, listing tables,
 * reading rows as values, binding parameters and refusing bad calls. Most tests create a file with
 * makeDb, whose local handle goes out of scope on return, and then open that file through a second
 * Database. Failures come back as false or an empty optional, with the reason in lastError. Rows
 * are tables keyed by column name, so a NULL column shows up as a missing key.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/db/Database.h"
#include "support/TestDir.h"

namespace fsys = std::filesystem;

namespace {

using TempDir = testsupport::TestDir;

// A data file made the way the build makes one: a read-write open and an SQL script.
std::string makeDb(const TempDir& t, const std::string& script) {
    // The name is fixed, so a second call with the same directory reaches the same file unless it
    // was removed in between.
    std::string file = t.str("game.db");
    pf::Database db;
    // EXPECT is used because the ASSERT macros return without a value and only compile in
    // functions returning void. After a failure the path is still returned, and the caller's own
    // open reports the rest.
    EXPECT_TRUE(db.openReadWrite(file)) << db.lastError();
    EXPECT_TRUE(db.execScript(script)) << db.lastError();
    return file;
}

}  // namespace

TEST(Database, ListsTablesSortedByName) {
    TempDir t;
    // AUTOINCREMENT makes SQLite create its internal sqlite_sequence table, which gives the
    // listing something to leave out besides the index and the view.
    auto file = makeDb(t,
                       "CREATE TABLE role_D(key INTEGER);"
                       "CREATE TABLE MainBtns_D(key INTEGER);"
                       "CREATE TABLE achievement_D(key INTEGER);"
                       "CREATE TABLE zz_game_D(key INTEGER);"
                       "CREATE TABLE levReward(key INTEGER PRIMARY KEY AUTOINCREMENT);"
                       "INSERT INTO levReward DEFAULT VALUES;"
                       "CREATE INDEX idx ON role_D(key);"
                       "CREATE VIEW v AS SELECT * FROM role_D;");
    pf::Database db;
    ASSERT_TRUE(db.openReadOnly(file)) << db.lastError();
    // Byte order (upper case first); views, indexes and the engine's own tables are left out.
    EXPECT_EQ(db.tableNames(), (std::vector<std::string>{"MainBtns_D", "achievement_D", "levReward",
                                                         "role_D", "zz_game_D"}));
}

TEST(Database, RowsCarryEachColumnByNameWithItsType) {
    TempDir t;
    auto file = makeDb(t,
                       "CREATE TABLE role_D(key INTEGER, name TEXT, hp REAL, icon BLOB, note TEXT);"
                       "INSERT INTO role_D VALUES(90000002, '剑客', 12.5, x'00ff01', NULL);"
                       "INSERT INTO role_D VALUES('90000003', 7, 3, NULL, '');");
    pf::Database db;
    ASSERT_TRUE(db.openReadOnly(file));
    auto rows = db.readTable("role_D");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    const Value& a = (*rows)[0];
    EXPECT_TRUE(a["key"].isInt());
    EXPECT_EQ(a["key"], Value(90000002));
    EXPECT_TRUE(a["name"].isString());
    EXPECT_EQ(a["name"], Value("剑客"));
    EXPECT_TRUE(a["hp"].isReal());
    EXPECT_EQ(a["hp"].asNumber(), 12.5);
    // The blob begins with a zero byte, so it has to be copied by its length; the expected string
    // is given its size 3 for the same reason.
    EXPECT_EQ(a["icon"].asString(), std::string("\x00\xff\x01", 3));
    EXPECT_FALSE(a.tbl()->has("note"));  // NULL is absent
    EXPECT_EQ(a.tbl()->keys(), (std::vector<Value>{"key", "name", "hp", "icon"}));  // column order
    const Value& b = (*rows)[1];
    // The column's affinity decides: '90000003' in an INTEGER column is a number,
    // 7 in a TEXT column is text, 3 in a REAL column is a number.
    EXPECT_EQ(b["key"], Value(90000003));
    EXPECT_EQ(b["name"], Value("7"));
    EXPECT_EQ(b["hp"].asNumber(), 3.0);
    EXPECT_EQ(b["note"], Value(""));  // an empty text is present
    // NULL and empty text stay distinguishable: icon is absent from this row, while note is
    // present and empty.
    EXPECT_FALSE(b.tbl()->has("icon"));
}

TEST(Database, AMissingFileIsNotCreatedAndTheOpenSaysWhy) {
    TempDir t;
    pf::Database db;
    // Here even the parent directory is missing; the next open has an existing directory and lacks
    // only the file.
    EXPECT_FALSE(db.openReadOnly(t.str("dbfile/game.db")));
    EXPECT_NE(db.lastError().find("no such file"), std::string::npos) << db.lastError();
    EXPECT_FALSE(fsys::exists(t.path() / "dbfile/game.db"));
    EXPECT_FALSE(db.openReadOnly(t.str("absent.db")));
    EXPECT_FALSE(fsys::exists(t.path() / "absent.db"));
    EXPECT_FALSE(db.isOpen());
    // After the failed opens the handle is closed, and reads on it return an empty optional
    // instead of crashing.
    EXPECT_FALSE(db.tableNames());
    EXPECT_FALSE(db.readTable("x"));

    // A file that is not a database fails at the open, not at the first read.
    std::ofstream(t.path() / "junk.db") << "this is not a database file, just some text....";
    // SQLite does not read the header when it opens a file, so the wrapper's open has to touch the
    // contents to notice this.
    EXPECT_FALSE(db.openReadOnly(t.str("junk.db")));
    EXPECT_NE(db.lastError().find("not a database"), std::string::npos) << db.lastError();
    // A read-write open without create does not make the file either.
    EXPECT_FALSE(db.openReadWrite(t.str("absent2.db"), false));
    EXPECT_FALSE(fsys::exists(t.path() / "absent2.db"));
}

TEST(Database, ReadOnlyHandleRefusesWrites) {
    TempDir t;
    auto file = makeDb(t, "CREATE TABLE a(key INTEGER); INSERT INTO a VALUES(1);");
    pf::Database db;
    ASSERT_TRUE(db.openReadOnly(file));
    EXPECT_FALSE(db.exec("INSERT INTO a VALUES(2)"));
    EXPECT_NE(db.lastError().find("readonly"), std::string::npos) << db.lastError();
    EXPECT_EQ(db.readTable("a")->size(), 1u);
}

TEST(Database, TableNamesAreQuotedAsIdentifiers) {
    TempDir t;
    // Inside a quoted SQL identifier a double quote is written twice, so the real table name is
    // we"ird; name.
    auto file = makeDb(t,
                       "CREATE TABLE \"we\"\"ird; name\"(key INTEGER);"
                       "INSERT INTO \"we\"\"ird; name\" VALUES(5);"
                       "CREATE TABLE victim(key INTEGER); INSERT INTO victim VALUES(1);");
    pf::Database db;
    // The handle is writable on purpose: a DROP that slipped through a table name would really
    // take effect and show up in the checks below.
    ASSERT_TRUE(db.openReadWrite(file, false));
    auto names = db.tableNames();
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"victim", "we\"ird; name"}));
    auto rows = db.readTable("we\"ird; name");
    ASSERT_TRUE(rows) << db.lastError();
    EXPECT_EQ((*rows)[0]["key"], Value(5));

    // Each name tries to end the quoted identifier early. With its quote doubled, the first
    // becomes the single identifier "victim""; DROP TABLE victim; --", which matches no table.
    struct Case {
        const char* name;
    } hostile[] = {
        {"victim\"; DROP TABLE victim; --"},
        {"victim\" WHERE 0 UNION SELECT 99 --"},
        {"x\" UNION SELECT name FROM sqlite_schema --"},
    };
    for (const auto& c : hostile) {
        EXPECT_FALSE(db.readTable(c.name)) << c.name;  // no such table: the name stays a name
    }
    auto victim = db.readTable("victim");
    ASSERT_TRUE(victim);
    // The table still exists and keeps its one row, so none of the names above ran as SQL.
    EXPECT_EQ(victim->size(), 1u);
    EXPECT_EQ(pf::quoteIdentifier("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(pf::quoteIdentifier(""), "\"\"");
}

TEST(Database, StatementsBindParametersInOrder) {
    TempDir t;
    auto file = makeDb(t,
                       "CREATE TABLE bat_data(prikey1 INTEGER NOT NULL PRIMARY KEY, buff BLOB, f "
                       "REAL, b INTEGER);");
    pf::Database db;
    ASSERT_TRUE(db.openReadWrite(file, false));
    // Values fill the question marks from left to right and are never parsed as SQL, so the quote
    // and the DROP in the second one are stored as plain text.
    ASSERT_TRUE(
        db.exec("INSERT INTO bat_data VALUES(?, ?, ?, ?)",
                {Value(7), Value("x'); DROP TABLE bat_data; --"), Value(1.25), Value(true)}))
        << db.lastError();
    EXPECT_EQ(db.changes(), 1);
    // An INTEGER PRIMARY KEY column is SQLite's row id under another name, so the last row id
    // equals the inserted key 7.
    EXPECT_EQ(db.lastInsertRowId(), 7);
    // An empty Value binds as NULL, which is why buff is missing from the second row further down.
    ASSERT_TRUE(db.exec("INSERT INTO bat_data VALUES(?, ?, ?, ?)",
                        {Value(8), Value(), Value(0.5), Value(false)}));
    auto rows = db.query("SELECT * FROM bat_data WHERE prikey1 >= ? ORDER BY prikey1", {Value(7)});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]["buff"], Value("x'); DROP TABLE bat_data; --"));
    // SQLite has no boolean type, so true and false come back as the integers 1 and 0.
    EXPECT_EQ((*rows)[0]["b"], Value(1));
    EXPECT_EQ((*rows)[1]["b"], Value(0));
    EXPECT_FALSE((*rows)[1].tbl()->has("buff"));

    // The reasons come from different stages. The parameter count must match exactly, so none and
    // two are both refused for one question mark. A table cannot be bound, and text with a second
    // statement is refused. The INSERT prepares correctly and fails only when it runs, because key
    // 7 is already taken.
    struct Bad {
        const char* sql;
        std::vector<Value> params;
        const char* reason;
    } bad[] = {
        {"SELECT ?", {}, "parameters"},
        {"SELECT ?", {Value(1), Value(2)}, "parameters"},
        {"SELECT ?", {Value::table()}, "table"},
        {"SELECT 1; DELETE FROM bat_data", {}, "more than one"},
        {"SELEC 1", {}, "prepare"},
        {"", {}, "empty"},
        {"INSERT INTO bat_data VALUES(7, NULL, NULL, NULL)", {}, "UNIQUE"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(db.query(c.sql, c.params)) << c.sql;
        EXPECT_NE(db.lastError().find(c.reason), std::string::npos)
            << c.sql << ": " << db.lastError();
    }
    // Only a real second statement is refused; a final semicolon and a comment may follow the
    // first.
    EXPECT_TRUE(db.exec("SELECT 1; -- a trailing comment is not a statement"));
    // Rows 7 and 8 are both still there, so neither the DELETE nor the repeated INSERT changed the
    // table.
    EXPECT_EQ(db.readTable("bat_data")->size(), 2u);
}

TEST(Database, CloseReleasesTheFileForAReload) {
    TempDir t;
    auto file = makeDb(t, "CREATE TABLE a(key INTEGER); INSERT INTO a VALUES(1);");
    pf::Database db;
    ASSERT_TRUE(db.openReadOnly(file));
    // Closing has to come before the removal: Windows refuses to delete a file that is open this
    // way, and on POSIX systems an open handle would keep reading the old contents.
    db.close();
    EXPECT_FALSE(db.isOpen());
    // The hot update replaces the file; the reopened handle reads the new contents.
    fsys::remove(file);
    // makeDb writes to the same path again. Without the removal, table b would be added beside a,
    // and the listing below would show both.
    makeDb(t, "CREATE TABLE b(key INTEGER); INSERT INTO b VALUES(2);");
    ASSERT_TRUE(db.openReadOnly(file));
    EXPECT_EQ(db.tableNames(), (std::vector<std::string>{"b"}));
    // Moving hands the open connection to the new object, which can read at once without
    // reopening; db is not used after this.
    pf::Database moved = std::move(db);
    EXPECT_TRUE(moved.isOpen());
    EXPECT_EQ(moved.readTable("b")->at(0)["key"], Value(2));
}
