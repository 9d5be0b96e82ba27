// The game server's access to its MySQL/MariaDB database: one statement at a time on a
// pooled connection. Statements are prepared with "?" placeholders and their values bound
// separately, so no value ever becomes statement text. Connection settings come from the
// server's configuration; the key is never logged, nor are values or results.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct st_mysql;

namespace gameserver {

// Where and as whom to connect: the server configuration's "DbHost" ("host", "host:port",
// "[v6 address]", "[v6 address]:port" or "unix:<socket path>"), "DbUser" and "DbKey" (the
// password), and the database name.
struct MySqlSettings {
    std::string host;
    std::string user;
    std::string key;
    std::string database;

    static MySqlSettings fromConfig(const std::map<std::string, std::string>& svrCfg,
                                    const std::string& dbName);
};

// "DbHost" read strictly: a host name or address and a port of 1 to 65535 (none: the
// driver's default), or a local socket. Nothing for any other text (a port that is no
// number or out of range, an IPv6 address without its brackets, an empty host).
struct MySqlAddress {
    std::string host;    // empty for a socket
    unsigned port = 0;   // 0: the default port
    std::string socket;  // the socket's path, or empty
};
std::optional<MySqlAddress> parseDbHost(const std::string& text);

// A bound value: NULL, an integer, a double or text (bytes as given).
using MySqlValue = std::variant<std::monostate, long long, double, std::string>;

struct MySqlResult {
    std::vector<std::string> columns;                          // empty for a statement without rows
    std::vector<std::vector<std::optional<std::string>>> rows;  // each value as text, NULL as nothing
    unsigned long long affectedRows = 0;
    unsigned long long insertId = 0;
};

// What the driver gave: a result, or nothing with the error, its code and SQL state.
struct MySqlReply {
    std::optional<MySqlResult> result;
    std::string error;
    unsigned errcode = 0;
    std::string sqlState;
};

// The player a statement runs for, named in the log when its connection cannot go back.
class MySqlPlayer {
  public:
    virtual ~MySqlPlayer() = default;
    virtual long long getSessionID() const = 0;
};

enum class MySqlLogLevel { Debug, Error };
using MySqlLogSink = std::function<void(MySqlLogLevel, const std::string&)>;

// Idle connections kept for reuse: at most kPoolSize, each closed once idle longer than
// kIdleTimeout (the least recently used one goes when a full pool takes another). A
// connection is reset before it is kept (an open transaction rolled back, session
// settings and user variables back to their defaults), so no caller sees what the last
// one left on it.
class MySqlPool {
  public:
    static constexpr std::chrono::milliseconds kIdleTimeout{100000};
    static constexpr std::size_t kPoolSize = 100;

    explicit MySqlPool(MySqlSettings settings);
    ~MySqlPool();
    MySqlPool(const MySqlPool&) = delete;
    MySqlPool& operator=(const MySqlPool&) = delete;

    const MySqlSettings& settings() const { return settings_; }
    std::size_t idleCount() const;
    // Closes every idle connection; no connection is taken back afterwards.
    void shutdown();

    // A kept connection, else nothing (the caller connects a new one).
    st_mysql* take();
    // Keeps the connection; false with the reason when it cannot be kept (it is closed).
    bool giveBack(st_mysql* conn, std::string& why);

  private:
    struct Idle {
        st_mysql* conn;
        std::chrono::steady_clock::time_point since;
    };
    MySqlSettings settings_;
    mutable std::mutex mutex_;
    std::vector<Idle> idle_;  // most recently given back last
    bool shutDown_ = false;
};

// What one result may hold: beyond either bound the statement fails (the rows read so far
// are dropped and its connection closed).
struct MySqlResultLimits {
    std::size_t maxRows = 100000;
    std::size_t maxBytes = std::size_t{64} << 20;  // the values' text, all rows together
};

class MySqlInstance {
  public:
    explicit MySqlInstance(MySqlPool& pool, MySqlLogSink log = {}, MySqlResultLimits limits = {});

    struct Outcome {
        // The driver's four values; nothing when the connection could not go back to its
        // pool, with `failure` = "fail to set_keepalive:" + the reason.
        std::optional<MySqlReply> reply;
        std::string failure;
    };
    // Runs one statement with its values in placeholder order, for a player or none.
    Outcome query(const std::string& statement, const std::vector<MySqlValue>& values = {},
                  const MySqlPlayer* player = nullptr);

  private:
    MySqlPool& pool_;
    MySqlLogSink log_;
    MySqlResultLimits limits_;
};

}  // namespace gameserver
