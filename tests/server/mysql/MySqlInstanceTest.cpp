// The server's database access against a real MariaDB server started for the test in a
// temporary folder, listening on a local socket only.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "server/mysql/MySqlInstance.h"

extern char** environ;

namespace {

using gameserver::MySqlInstance;
using gameserver::MySqlLogLevel;
using gameserver::MySqlPool;
using gameserver::MySqlSettings;
using gameserver::MySqlValue;

int runProgram(std::vector<std::string> args, pid_t* background = nullptr) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    if (background) {
        *background = pid;
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A MariaDB server of its own: a fresh data folder, no network, a socket in the folder, a
// database "game" and a user "game" whose key the test chooses.
class MariaDbServer {
  public:
    static constexpr const char* kKey = "k3y'\";--";

    MariaDbServer() {
        // A short folder of its own: a socket's path must stay under about 100 bytes.
        char pattern[] = "/tmp/mdbXXXXXX";
        if (!mkdtemp(pattern)) return;
        dir_ = pattern;
        const std::string data = (dir_ / "data").string();
        // Temporary tables of its own: servers set up at once would share /tmp's names.
        const std::string tmp = (dir_ / "tmp").string();
        std::filesystem::create_directories(tmp);
        socket_ = (dir_ / "sock").string();
        const bool root = geteuid() == 0;
        std::vector<std::string> install = {"mariadb-install-db", "--no-defaults", "--datadir=" + data,
                                            "--tmpdir=" + tmp, "--auth-root-authentication-method=normal",
                                            "--skip-test-db"};
        if (root) install.push_back("--user=root");
        if (runProgram(install) != 0) {
            why_ = "mariadb-install-db failed";
            return;
        }
        std::vector<std::string> start = {"mariadbd", "--no-defaults", "--datadir=" + data,
                                          "--tmpdir=" + tmp, "--socket=" + socket_, "--skip-networking",
                                          "--pid-file=" + (dir_ / "pid").string(),
                                          "--log-error=" + (dir_ / "err.log").string(),
                                          "--innodb-buffer-pool-size=16M"};
        if (root) start.push_back("--user=root");
        if (runProgram(start, &pid_) != 0) {
            why_ = "mariadbd did not run";
            return;
        }
        // The socket appears before the server takes connections: ask until it answers.
        bool answering = false;
        for (int i = 0; i < 300 && !answering; ++i) {
            if (std::filesystem::exists(socket_))
                answering = runProgram({"mariadb", "--no-defaults", "-S", socket_, "-uroot", "-e", "SELECT 1"}) == 0;
            if (!answering) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!answering) {
            why_ = "no answer on the socket; " + tail(dir_ / "err.log");
            return;
        }
        const std::string setup =
            "CREATE DATABASE game; CREATE USER 'game'@'localhost' IDENTIFIED BY 'k3y''\";--';"
            " GRANT ALL ON game.* TO 'game'@'localhost';";
        ready_ = runProgram({"mariadb", "--no-defaults", "-S", socket_, "-uroot", "-e", setup}) == 0;
    }
    ~MariaDbServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }
    MySqlSettings settings() const {
        return MySqlSettings::fromConfig({{"DbHost", "unix:" + socket_}, {"DbUser", "game"}, {"DbKey", kKey}},
                                         "game");
    }

  private:
    std::filesystem::path dir_;
    std::string socket_;
    pid_t pid_ = 0;
    bool ready_ = false;
    std::string why_ = "the database or user could not be made";

    static std::string tail(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
    }
};

class MySqlInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ready()) << "the test's MariaDB server did not start: " << server.why();
        pool = std::make_unique<MySqlPool>(server.settings());
        db = std::make_unique<MySqlInstance>(*pool, [this](MySqlLogLevel, const std::string& line) {
            log += line + "\n";
        });
        ASSERT_TRUE(db->query("CREATE TABLE t (id INT PRIMARY KEY AUTO_INCREMENT, name TEXT, n DOUBLE)")
                        .reply->result);
    }
    struct Player : gameserver::MySqlPlayer {
        long long getSessionID() const override { return 77; }
    };

    MariaDbServer server;
    std::unique_ptr<MySqlPool> pool;
    std::unique_ptr<MySqlInstance> db;
    std::string log;
};

TEST_F(MySqlInstanceTest, ValuesWithQuotesAndSqlRunAsData) {
    // Longer than the first fetch buffer, so the whole-length fetch is taken too.
    const std::string hostile = "Robert'); DROP TABLE t; -- \"x\" \\ " + std::string(100, 'y');
    const auto put = db->query("INSERT INTO t (name, n) VALUES (?, ?)", {hostile, 2.5});
    ASSERT_TRUE(put.reply && put.reply->result) << (put.reply ? put.reply->error : put.failure);
    EXPECT_EQ(put.reply->result->affectedRows, 1u);
    EXPECT_EQ(put.reply->result->insertId, 1u);
    ASSERT_TRUE(db->query("INSERT INTO t (name, n) VALUES (?, ?)", {MySqlValue{}, 7LL}).reply->result);

    const auto got = db->query("SELECT id, name, n FROM t WHERE name = ? OR name IS NULL ORDER BY id", {hostile});
    ASSERT_TRUE(got.reply && got.reply->result);
    const auto& r = *got.reply->result;
    EXPECT_EQ(r.columns, (std::vector<std::string>{"id", "name", "n"}));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0], "1");
    EXPECT_EQ(r.rows[0][1], hostile);
    EXPECT_EQ(r.rows[0][2], "2.5");
    EXPECT_FALSE(r.rows[1][1].has_value());
    EXPECT_EQ(r.rows[1][2], "7");

    EXPECT_EQ(log.find("Robert"), std::string::npos) << "a value reached the log";
    EXPECT_EQ(log.find(MariaDbServer::kKey), std::string::npos);
}

TEST_F(MySqlInstanceTest, ErrorsGiveTheDriverValuesAndLogNoValues) {
    const auto bad = db->query("SELEKT ? FROM t", {std::string("secret-value")});
    ASSERT_TRUE(bad.reply);
    EXPECT_FALSE(bad.reply->result);
    EXPECT_EQ(bad.reply->errcode, 1064u);
    EXPECT_EQ(bad.reply->sqlState, "42000");
    EXPECT_FALSE(bad.reply->error.empty());
    EXPECT_NE(log.find("SELEKT ? FROM t bad result: "), std::string::npos);

    const auto miscount = db->query("SELECT ? + ?", {1LL});
    ASSERT_TRUE(miscount.reply);
    EXPECT_FALSE(miscount.reply->result);
    EXPECT_NE(miscount.reply->error.find("2 placeholders for 1 values"), std::string::npos);

    ASSERT_TRUE(db->query("INSERT INTO t (name) VALUES (?)", {std::string("row-content")}).reply->result);
    ASSERT_TRUE(db->query("SELECT name FROM t").reply->result);
    EXPECT_EQ(log.find("secret-value"), std::string::npos);
    EXPECT_EQ(log.find("row-content"), std::string::npos) << "a result reached the log";
}

TEST_F(MySqlInstanceTest, ConnectionsGoBackToThePoolAndAreReused) {
    const auto first = db->query("SELECT CONNECTION_ID()");
    const auto second = db->query("SELECT CONNECTION_ID()");
    ASSERT_TRUE(first.reply->result && second.reply->result);
    EXPECT_EQ(first.reply->result->rows[0][0], second.reply->result->rows[0][0]);
    EXPECT_EQ(pool->idleCount(), 1u);
    EXPECT_EQ(MySqlPool::kPoolSize, 100u);
    EXPECT_EQ(MySqlPool::kIdleTimeout, std::chrono::milliseconds(100000));

    // A failed statement closes its connection rather than keep it.
    ASSERT_FALSE(db->query("SELECT nothing FROM nowhere").reply->result);
    EXPECT_EQ(pool->idleCount(), 0u);
}

TEST_F(MySqlInstanceTest, AReusedConnectionCarriesNothingFromItsLastCaller) {
    // Autocommit turned off by one caller: the next statement on the same connection is
    // still committed, as seen from another connection.
    ASSERT_TRUE(db->query("SET autocommit = 0").reply->result);
    const auto put = db->query("INSERT INTO t (name) VALUES (?)", {std::string("kept")});
    ASSERT_TRUE(put.reply && put.reply->result);
    EXPECT_EQ(put.reply->result->affectedRows, 1u);
    MySqlPool otherPool(server.settings());
    MySqlInstance other(otherPool);
    const auto seen = other.query("SELECT COUNT(*) FROM t WHERE name = 'kept'");
    ASSERT_TRUE(seen.reply && seen.reply->result);
    EXPECT_EQ(seen.reply->result->rows[0][0], "1");

    // A transaction left open is rolled back, not carried into the next caller's statements.
    ASSERT_TRUE(db->query("START TRANSACTION").reply->result);
    ASSERT_TRUE(db->query("INSERT INTO t (name) VALUES (?)", {std::string("in the next")}).reply->result);
    const auto count = other.query("SELECT COUNT(*) FROM t");
    ASSERT_TRUE(count.reply && count.reply->result);
    EXPECT_EQ(count.reply->result->rows[0][0], "2");

    // A user variable set for one statement is not seen by the next.
    ASSERT_TRUE(db->query("SET @who = 'first caller'").reply->result);
    const auto who = db->query("SELECT @who, @@character_set_client");
    ASSERT_TRUE(who.reply && who.reply->result);
    EXPECT_FALSE(who.reply->result->rows[0][0].has_value());
    EXPECT_EQ(who.reply->result->rows[0][1], "utf8mb4");
    // Still one connection, reused all along.
    EXPECT_EQ(pool->idleCount(), 1u);
}

TEST_F(MySqlInstanceTest, AResultBeyondItsBoundsFails) {
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(db->query("INSERT INTO t (name) VALUES (?)", {std::string(10, 'a')}).reply->result);
    MySqlInstance bounded(*pool, {}, gameserver::MySqlResultLimits{10, 100});
    const auto ten = bounded.query("SELECT name FROM t LIMIT 10");
    ASSERT_TRUE(ten.reply && ten.reply->result) << (ten.reply ? ten.reply->error : ten.failure);
    EXPECT_EQ(ten.reply->result->rows.size(), 10u);
    const auto eleven = bounded.query("SELECT name FROM t");
    ASSERT_TRUE(eleven.reply);
    EXPECT_FALSE(eleven.reply->result);
    EXPECT_EQ(eleven.reply->error, "the result has more than 10 rows");
    const auto wide = bounded.query("SELECT CONCAT(name, name) FROM t LIMIT 6");
    ASSERT_TRUE(wide.reply);
    EXPECT_FALSE(wide.reply->result);
    EXPECT_EQ(wide.reply->error, "the result has more than 100 bytes");
}

TEST(MySqlHostSetting, ReadStrictly) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        unsigned port;
        const char* socket;
    };
    const Case cases[] = {
        {"db.example", true, "db.example", 0, ""},
        {"10.0.0.5:3306", true, "10.0.0.5", 3306, ""},
        {"localhost:1", true, "localhost", 1, ""},
        {"localhost:65535", true, "localhost", 65535, ""},
        {"[::1]", true, "::1", 0, ""},
        {"[fe80::1]:3307", true, "fe80::1", 3307, ""},
        {"unix:/run/mysqld/mysqld.sock", true, "", 0, "/run/mysqld/mysqld.sock"},
        {"localhost:0", false, "", 0, ""},
        {"localhost:65536", false, "", 0, ""},
        {"localhost:99999999999", false, "", 0, ""},
        {"localhost:33o6", false, "", 0, ""},
        {"localhost:-1", false, "", 0, ""},
        {"localhost:", false, "", 0, ""},
        {"::1", false, "", 0, ""},
        {"fe80::1:3306", false, "", 0, ""},
        {"[::1", false, "", 0, ""},
        {"[::1]3306", false, "", 0, ""},
        {"[]:3306", false, "", 0, ""},
        {":3306", false, "", 0, ""},
        {"", false, "", 0, ""},
        {"db host", false, "", 0, ""},
        {"unix:", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto a = gameserver::parseDbHost(c.text);
        ASSERT_EQ(a.has_value(), c.ok);
        if (!a) continue;
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
        EXPECT_EQ(a->socket, c.socket);
    }
    // A refused setting connects nowhere and says why.
    MySqlPool pool(MySqlSettings{"localhost:3306x", "game", "key", "game"});
    MySqlInstance db(pool, [](MySqlLogLevel, const std::string&) {});
    const auto r = db.query("SELECT 1");
    ASSERT_TRUE(r.reply);
    EXPECT_FALSE(r.reply->result);
    EXPECT_EQ(r.reply->errcode, 2005u);
}

TEST_F(MySqlInstanceTest, ConnectionThatCannotGoBackGivesNothingAndNamesTheSession) {
    pool->shutdown();
    Player player;
    const auto r = db->query("SELECT 1", {}, &player);
    EXPECT_FALSE(r.reply);
    EXPECT_EQ(r.failure, "fail to set_keepalive:the pool is shut down");
    EXPECT_NE(log.find("77 SELECT 1 bad set_keepalive: the pool is shut down"), std::string::npos);
    db->query("SELECT 2");
    EXPECT_NE(log.find("-11 SELECT 2 bad set_keepalive: "), std::string::npos);
}

TEST(MySqlInstanceRefused, RefusedConnectionReturnsTheErrorText) {
    MySqlPool pool(MySqlSettings{"unix:/nonexistent-folder/no-socket", "game", "key", "game"});
    std::string log;
    MySqlInstance db(pool, [&](MySqlLogLevel, const std::string& line) { log += line; });
    const auto r = db.query("SELECT ?", {std::string("v")});
    ASSERT_TRUE(r.reply);
    EXPECT_FALSE(r.reply->result);
    EXPECT_EQ(r.reply->errcode, 2002u);  // cannot reach the local socket
    EXPECT_NE(r.reply->error.find("no-socket"), std::string::npos);
    EXPECT_EQ(log.find("key"), std::string::npos);
}

}  // namespace
