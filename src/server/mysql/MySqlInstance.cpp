/*
 * Runs one prepared statement per call and turns the driver's answer into plain values. query()
 * drives it: it takes an idle connection or opens one with connect(), lets run() bind, execute and
 * collect the rows, and then offers the connection back to the pool. Driver errors and the local
 * checks before and after them travel alike, as a MySqlReply without a result. A connection in use
 * belongs to the query that took it; the pool's mutex guards just the idle list and the shut-down
 * flag.
 */
#include "server/mysql/MySqlInstance.h"

#include <mysql.h>
#include <errmsg.h>

#include <algorithm>
#include <boost/stacktrace.hpp>
#include <cctype>
#include <cstring>
#include <iostream>
#include <sstream>

namespace gameserver {

namespace {

// The sink used when the caller gives none: errors go to stderr and Debug lines are dropped.
void defaultLog(MySqlLogLevel level, const std::string& line) {
    if (level == MySqlLogLevel::Error) std::cerr << line << '\n';
}

std::string stackText() {
    std::ostringstream out;
    out << boost::stacktrace::stacktrace();
    return out.str();
}

// Copies the texts out of the connection, so it has to be called before mysql_close() frees them.
MySqlReply driverError(st_mysql* conn) {
    return MySqlReply{std::nullopt, mysql_error(conn), mysql_errno(conn), mysql_sqlstate(conn)};
}

// A statement keeps its own error, apart from the connection's. The reply holds copies, so run()
// may close the statement right after building it.
MySqlReply statementError(MYSQL_STMT* st) {
    return MySqlReply{std::nullopt, mysql_stmt_error(st), mysql_stmt_errno(st), mysql_stmt_sqlstate(st)};
}

// A new connection, or the driver's error of the attempt (the connection then closed).
std::variant<st_mysql*, MySqlReply> connect(const MySqlSettings& s) {
    st_mysql* conn = mysql_init(nullptr);
    // Without a handle there is nothing to ask for an error, so the reply is made up here in the
    // driver's terms.
    if (!conn) return MySqlReply{std::nullopt, "out of memory", CR_OUT_OF_MEMORY, "HY000"};
    const unsigned timeout = 5;
    // Options take effect only when set between mysql_init() and mysql_real_connect(). The timeout
    // is in seconds.
    mysql_options(conn, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const auto address = parseDbHost(s.host);
    if (!address) {
        mysql_close(conn);
        return MySqlReply{std::nullopt, "the DbHost setting is no host[:port], [v6 address][:port] or unix:<socket>",
                          CR_UNKNOWN_HOST, "HY000"};
    }
    // The client library uses a Unix socket only for a local host, so a socket path goes with
    // "localhost". The host stays empty in the parsed address in that case.
    const std::string host = address->socket.empty() ? address->host : "localhost";
    const std::string& socket = address->socket;
    // Port 0 and a null socket leave the choice to the driver's defaults.
    if (!mysql_real_connect(conn, host.c_str(), s.user.c_str(), s.key.c_str(), s.database.c_str(),
                            address->port, socket.empty() ? nullptr : socket.c_str(), 0)) {
        // The error must be read before the close on the next line, which frees the handle that
        // holds it.
        MySqlReply r = driverError(conn);
        mysql_close(conn);
        return r;
    }
    return conn;
}

// Binds the values: the binds point into `values`, which must outlive the execution.
std::vector<MYSQL_BIND> bindValues(const std::vector<MySqlValue>& values,
                                   std::vector<unsigned long>& lengths) {
    std::vector<MYSQL_BIND> binds(values.size());
    // Sized once before the loop: the binds keep pointers to its elements, and a later growth
    // would leave them dangling. The caller owns it for the same reason, as it must last until the
    // execution.
    lengths.assign(values.size(), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        MYSQL_BIND& b = binds[i];
        std::memset(&b, 0, sizeof b);
        const MySqlValue& v = values[i];
        if (std::holds_alternative<std::monostate>(v)) {
            b.buffer_type = MYSQL_TYPE_NULL;
        } else if (const auto* n = std::get_if<long long>(&v)) {
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            // The driver only reads parameter buffers, but MYSQL_BIND has one non-const pointer
            // for both directions, hence the casts here and below.
            b.buffer = const_cast<long long*>(n);
        } else if (const auto* d = std::get_if<double>(&v)) {
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = const_cast<double*>(d);
        } else {
            const auto& text = std::get<std::string>(v);
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = const_cast<char*>(text.data());
            // Text is passed by length and not by a closing zero, so it may hold zero bytes and
            // may be empty.
            b.buffer_length = text.size();
            lengths[i] = text.size();
            b.length = &lengths[i];
        }
    }
    return binds;
}

// Reports a passed limit in the form of a driver error, so query() treats it like any failed
// statement and closes the connection.
MySqlReply tooLarge(const std::string& what) {
    return MySqlReply{std::nullopt, "the result has more than " + what, CR_OUT_OF_MEMORY, "HY000"};
}

// Every row of the executed statement, each column fetched as text: into a buffer of its
// own that fits any number, and again at its whole length when a text is longer; at most
// the limits' rows and bytes.
std::optional<MySqlReply> fetchRows(MYSQL_STMT* st, MYSQL_RES* meta, MySqlResult& out,
                                    const MySqlResultLimits& limits) {
    constexpr unsigned long kFirstBytes = 64;
    const unsigned n = mysql_num_fields(meta);
    const MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    for (unsigned i = 0; i < n; ++i) out.columns.emplace_back(fields[i].name);
    std::vector<MYSQL_BIND> binds(n);
    std::vector<unsigned long> lengths(n);
    std::vector<my_bool> nulls(n);
    // One buffer per column, reused for each row. The binds point into these strings, so neither
    // the vector nor a string may be resized while rows are fetched.
    std::vector<std::string> buffers(n, std::string(kFirstBytes, '\0'));
    for (unsigned i = 0; i < n; ++i) {
        std::memset(&binds[i], 0, sizeof binds[i]);
        binds[i].buffer_type = MYSQL_TYPE_STRING;
        binds[i].buffer = buffers[i].data();
        binds[i].buffer_length = kFirstBytes;
        binds[i].length = &lengths[i];
        binds[i].is_null = &nulls[i];
    }
    if (mysql_stmt_bind_result(st, binds.data())) return statementError(st);
    std::size_t bytes = 0;
    for (;;) {
        // A value longer than its buffer makes the fetch return MYSQL_DATA_TRUNCATED, which is
        // neither of the two codes tested below. The loop then goes on, and lengths[i] tells the
        // whole length.
        const int rc = mysql_stmt_fetch(st);
        if (rc == MYSQL_NO_DATA) break;
        if (rc == 1) return statementError(st);
        // Checked after a row has arrived and before it is stored: with maxRows = 2, two rows pass
        // and the arrival of a third fails the statement.
        if (out.rows.size() >= limits.maxRows) return tooLarge(std::to_string(limits.maxRows) + " rows");
        auto& row = out.rows.emplace_back(n);
        for (unsigned i = 0; i < n; ++i) {
            // The cell stays an empty optional, which keeps NULL apart from an empty text. The
            // length of a NULL is not counted.
            if (nulls[i]) continue;
            bytes += lengths[i];
            // Tested before the long text is allocated, so one huge value cannot take more memory
            // than the limit allows. A total of exactly maxBytes still passes.
            if (bytes > limits.maxBytes) return tooLarge(std::to_string(limits.maxBytes) + " bytes");
            // A text of 64 bytes fits the buffer whole; one of 65 was cut and is fetched again
            // below. The buffer still holds the rest of earlier rows, so just the first lengths[i]
            // bytes count.
            if (lengths[i] <= kFirstBytes) {
                row[i] = buffers[i].substr(0, lengths[i]);
                continue;
            }
            std::string text(lengths[i], '\0');
            MYSQL_BIND col;
            std::memset(&col, 0, sizeof col);
            col.buffer_type = MYSQL_TYPE_STRING;
            col.buffer = text.data();
            col.buffer_length = text.size();
            // Reads column i of the current row again from offset 0, this time into a buffer of
            // its full length. It must happen before the next mysql_stmt_fetch() moves on.
            if (mysql_stmt_fetch_column(st, &col, i, 0)) return statementError(st);
            row[i] = std::move(text);
        }
    }
    return std::nullopt;
}

// Prepares, binds, executes and collects on a connection that stays the caller's. Every failure
// comes back as a reply without a result, and the caller decides what becomes of the connection.
MySqlReply run(st_mysql* conn, const std::string& statement, const std::vector<MySqlValue>& values,
               const MySqlResultLimits& limits) {
    MYSQL_STMT* st = mysql_stmt_init(conn);
    if (!st) return driverError(conn);
    // Closes the statement on every return below. A returned reply is built before the destructor
    // runs, so statementError() still reads a live statement.
    struct Close {
        MYSQL_STMT* st;
        ~Close() { mysql_stmt_close(st); }
    } close{st};
    if (mysql_stmt_prepare(st, statement.data(), statement.size())) return statementError(st);
    // mysql_stmt_bind_param() takes an array without a length and reads one bind per placeholder.
    // With two placeholders and one value it would read past the end, so the counts are compared
    // first.
    if (mysql_stmt_param_count(st) != values.size())
        return MySqlReply{std::nullopt,
                          "the statement has " + std::to_string(mysql_stmt_param_count(st)) +
                              " placeholders for " + std::to_string(values.size()) + " values",
                          CR_PARAMS_NOT_BOUND, "HY000"};
    std::vector<unsigned long> lengths;
    std::vector<MYSQL_BIND> binds = bindValues(values, lengths);
    if (!binds.empty() && mysql_stmt_bind_param(st, binds.data())) return statementError(st);
    if (mysql_stmt_execute(st)) return statementError(st);
    MySqlResult result;
    // Metadata exists only for a statement that yields columns, even if it finds no row. Without
    // it, the reply carries the affected rows and the insert id instead.
    if (MYSQL_RES* meta = mysql_stmt_result_metadata(st)) {
        auto failed = fetchRows(st, meta, result, limits);
        // Freed before the failure is looked at, so both outcomes release it.
        mysql_free_result(meta);
        if (failed) return *failed;
    } else {
        result.affectedRows = mysql_stmt_affected_rows(st);
        result.insertId = mysql_stmt_insert_id(st);
    }
    return MySqlReply{std::move(result), {}, 0, "00000"};
}

// Checks the characters and the length, not whether the name resolves. The cast matters because
// std::isalnum() is undefined for a negative char.
bool isHostName(const std::string& h) {
    return !h.empty() && h.size() <= 255 && std::all_of(h.begin(), h.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

// A rough filter: at least one colon, and otherwise hexadecimal digits and dots. A zone suffix
// such as "%eth0" is refused.
bool isV6Address(const std::string& h) {
    return h.find(':') != std::string::npos && h.size() <= 64 && std::all_of(h.begin(), h.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
}

// A port of 1 to 65535 written in digits alone.
std::optional<unsigned> portOf(const std::string& p) {
    // Five digits at most, so std::stoul() can neither overflow nor throw. "00080" passes as 80,
    // while "0" and "65536" fail the range test below.
    if (p.empty() || p.size() > 5 || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const unsigned v = static_cast<unsigned>(std::stoul(p));
    if (v < 1 || v > 65535) return std::nullopt;
    return v;
}

}  // namespace

// Splits the text into a host and a rest that is empty or starts with a colon. "db:3307" gives
// host "db" and rest ":3307", so port 3307; "[::1]" gives host "::1" and port 0. "db:" is refused
// because its port is empty.
std::optional<MySqlAddress> parseDbHost(const std::string& text) {
    MySqlAddress a;
    if (text.rfind("unix:", 0) == 0) {
        a.socket = text.substr(5);
        // The path is later passed as a C string, which would end at an embedded zero byte and
        // name another socket.
        if (a.socket.empty() || a.socket.find('\0') != std::string::npos) return std::nullopt;
        return a;
    }
    std::string rest;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos) return std::nullopt;
        a.host = text.substr(1, close - 1);
        if (!isV6Address(a.host)) return std::nullopt;
        rest = text.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return std::nullopt;
    } else {
        const auto colon = text.find(':');
        a.host = text.substr(0, colon);
        // Also refuses bare IPv6 text that starts with a colon: "::1" is cut at its first colon
        // and leaves an empty host. "fe80::1" passes here as host "fe80" and fails at its port
        // ":1".
        if (!isHostName(a.host)) return std::nullopt;
        if (colon != std::string::npos) rest = text.substr(colon);
    }
    if (!rest.empty()) {
        const auto port = portOf(rest.substr(1));
        if (!port) return std::nullopt;
        a.port = *port;
    }
    return a;
}

// A missing key becomes an empty text and is not reported here. An absent DbHost shows up as the
// error reply of the first query that has to connect.
MySqlSettings MySqlSettings::fromConfig(const std::map<std::string, std::string>& svrCfg,
                                        const std::string& dbName) {
    auto get = [&](const char* key) {
        const auto it = svrCfg.find(key);
        return it == svrCfg.end() ? std::string() : it->second;
    };
    return MySqlSettings{get("DbHost"), get("DbUser"), get("DbKey"), dbName};
}

MySqlPool::MySqlPool(MySqlSettings settings) : settings_(std::move(settings)) {}

MySqlPool::~MySqlPool() { shutdown(); }

std::size_t MySqlPool::idleCount() const {
    std::lock_guard lock(mutex_);
    return idle_.size();
}

// Connections in use are not touched: the flag makes giveBack() close them when they return.
// Calling it twice does no harm, as the list is then empty.
void MySqlPool::shutdown() {
    std::lock_guard lock(mutex_);
    shutDown_ = true;
    for (const auto& i : idle_) mysql_close(i.conn);
    idle_.clear();
}

st_mysql* MySqlPool::take() {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    // The newest connection is tried first. If it has been idle too long, so have all those before
    // it, and the loop closes them one after another until the list is empty.
    while (!idle_.empty()) {
        const Idle last = idle_.back();
        idle_.pop_back();
        if (now - last.since <= kIdleTimeout) return last.conn;
        mysql_close(last.conn);
    }
    return nullptr;
}

// Takes over the connection in either case: afterwards it is in the idle list or closed, and the
// caller must not use it again.
bool MySqlPool::giveBack(st_mysql* conn, std::string& why) {
    // The session as a new connection has it: what the last caller set or left open
    // (autocommit off, a transaction, user variables) must not reach the next one.
    const bool lost = mysql_errno(conn) == CR_SERVER_GONE_ERROR || mysql_errno(conn) == CR_SERVER_LOST;
    // Done before the lock is taken, because the reset is a round trip to the server and would
    // hold up other threads. A lost connection is not asked at all.
    const bool reset = !lost && mysql_reset_connection(conn) == 0;
    std::lock_guard lock(mutex_);
    if (shutDown_) {
        why = "the pool is shut down";
    } else if (lost) {
        why = "the connection is lost";
    } else if (!reset) {
        why = "the connection could not be reset";
    } else {
        if (idle_.size() >= kPoolSize) {
            // The front has been idle longest, since entries are appended under the lock with the
            // current time.
            mysql_close(idle_.front().conn);
            idle_.erase(idle_.begin());
        }
        idle_.push_back(Idle{conn, std::chrono::steady_clock::now()});
        return true;
    }
    mysql_close(conn);
    return false;
}

// The pool is held by reference and must outlive this object.
MySqlInstance::MySqlInstance(MySqlPool& pool, MySqlLogSink log, MySqlResultLimits limits)
    : pool_(pool), log_(log ? std::move(log) : MySqlLogSink(defaultLog)), limits_(limits) {}

MySqlInstance::Outcome MySqlInstance::query(const std::string& statement,
                                            const std::vector<MySqlValue>& values,
                                            const MySqlPlayer* player) {
    st_mysql* conn = pool_.take();
    if (!conn) {
        auto made = connect(pool_.settings());
        if (auto* r = std::get_if<MySqlReply>(&made)) {
            // Logged before the reply is moved out on the next line, which would leave the error
            // text empty.
            log_(MySqlLogLevel::Error, statement + " bad result: " + r->error + "\n" + stackText());
            return Outcome{std::move(*r), {}};
        }
        conn = std::get<st_mysql*>(made);
    }
    MySqlReply reply = run(conn, statement, values, limits_);
    if (!reply.result) {
        log_(MySqlLogLevel::Error, statement + " bad result: " + reply.error + "\n" + stackText());
        // Closed after any failure, even a mere syntax error, so only connections whose last
        // statement succeeded are offered to the pool.
        mysql_close(conn);
        return Outcome{std::move(reply), {}};
    }
    log_(MySqlLogLevel::Debug, " MySqlInstance:query:" + statement);
    std::string why;
    if (!pool_.giveBack(conn, why)) {
        const long long session = player ? player->getSessionID() : -11;
        log_(MySqlLogLevel::Error, std::to_string(session) + " " + statement + " bad set_keepalive: " +
                                       why + "\n" + stackText());
        // The statement has already succeeded at this point. An outcome without a reply therefore
        // does not mean that it was not executed.
        return Outcome{std::nullopt, "fail to set_keepalive:" + why};
    }
    return Outcome{std::move(reply), {}};
}

}  // namespace gameserver
