/*
 * Runs SQL through SQLite and hands rows back as Value tables or as raw cells. Queries, table
 * reads, scans and single commands all pass through one routine that prepares, binds and steps a
 * statement; they differ in what they do with each row. Scripts go to the engine directly instead.
 * Failures are reported by the return value, with the reason left in the handle's error text,
 * which the next successful statement or script clears. A database must be opened before any of
 * this works.
 */
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pf {

namespace {

// Lets each early return in step finalize its statement without a call of its own.
struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// Texts longer than this are held out of line by Value; only those are worth sharing.
constexpr size_t kShareAbove = 15;

// Holds a connection's mutex for a scope. The pointer is null for a connection opened without a
// mutex, and SQLite treats entering a null mutex as a no-op. Clearing m on release keeps the
// destructor from leaving the mutex twice.
struct MutexHold {
    explicit MutexHold(sqlite3_mutex* m) : m(m) { sqlite3_mutex_enter(m); }
    ~MutexHold() { release(); }
    void release() {
        if (m) sqlite3_mutex_leave(m);
        m = nullptr;
    }
    MutexHold(const MutexHold&) = delete;
    MutexHold& operator=(const MutexHold&) = delete;
    sqlite3_mutex* m;
};

}  // namespace

// Unlike sqlite3_close, the v2 call does not refuse when statements are still open; the connection
// is then freed once the last of them is finalized.
void Database::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

// Appends SQLite's message for the latest call on the connection, so it must run before another
// call replaces that message and before db_ is reset. Returns false so that callers can return its
// result directly.
bool Database::fail(const std::string& what) {
    error_ = what;
    if (db_) {
        error_ += ": ";
        error_ += sqlite3_errmsg(db_.get());
    }
    return false;
}

bool Database::openWith(const std::string& path, int flags) {
    // The previous database is closed first, so a failed open leaves the handle closed rather than
    // on the old file.
    close();
    error_.clear();
    if (path.empty()) {
        error_ = "no database path given";
        return false;
    }
    // A path that starts like a URI must stay a plain file name.
    std::string name = path;
    // For example, file:a.db is opened as ./file:a.db.
    if (name.rfind("file:", 0) == 0) name = "./" + name;
    sqlite3* raw = nullptr;
    // A handle serves one thread at a time (its error text is its own), so the connection
    // needs no lock of its own: every column read would otherwise take and free one.
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a connection even when the open fails. Taking ownership before the
    // check gives fail() a message to read and gets that connection closed.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        fail("cannot open " + path);
        db_.reset();
        return false;
    }
    // The engine reads the header lazily; ask it now so that a file that is not a
    // database fails here rather than at the first query.
    if (sqlite3_exec(db_.get(), "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        fail("cannot read " + path);
        db_.reset();
        return false;
    }
    // Set only on success, and to the path as given, without the added prefix.
    path_ = path;
    return true;
}

bool Database::openReadOnly(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports file system trouble as false instead of throwing. An empty
    // path skips this test so that openWith can give its own message.
    if (!path.empty() && !std::filesystem::is_regular_file(path, ec)) {
        close();
        error_ = "cannot open " + path + ": no such file";
        return false;
    }
    return openWith(path, SQLITE_OPEN_READONLY);
}

bool Database::openReadWrite(const std::string& path, bool create) {
    return openWith(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
}

void Database::close() {
    db_.reset();
    path_.clear();
}

// The columns callback runs once, after binding and before the first step, so names arrive even
// when there are no rows. A failure can come after some rows were already delivered, so a caller
// that collects rows must drop them on false, as query and readTable do.
bool Database::step(std::string_view sql, const std::vector<Value>& params,
                    const std::function<void(const std::vector<Value>& columns)>& columns,
                    const std::function<void(const RowCells& row)>& row) {
    if (!db_) {
        error_ = "database is not open";
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &raw, &tail) !=
        SQLITE_OK)
        return fail("cannot prepare statement");
    Stmt st(raw);
    // Blank text or a lone comment prepares without error but yields no statement.
    if (!st) {
        error_ = "empty statement";
        return false;
    }
    // One statement only: text after it would otherwise be silently ignored.
    if (tail && tail < sql.data() + sql.size()) {
        sqlite3_stmt* next = nullptr;
        int left = static_cast<int>(sql.data() + sql.size() - tail);
        int rc = sqlite3_prepare_v2(db_.get(), tail, left, &next, nullptr);
        Stmt nextSt(next);
        if (rc != SQLITE_OK || nextSt) {
            error_ = "more than one statement given";
            return false;
        }
    }
    // SQLite reports the highest parameter index, so a statement that uses only ?2 takes two
    // values. Without this check, parameters left unbound would silently read as NULL.
    int expected = sqlite3_bind_parameter_count(st.get());
    if (expected != static_cast<int>(params.size())) {
        error_ = "statement takes " + std::to_string(expected) + " parameters, " +
                 std::to_string(params.size()) + " given";
        return false;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const Value& v = params[i];
        // SQLite numbers parameters from 1, so params[0] goes to index 1.
        int idx = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        switch (v.type()) {
            case Value::Type::Nil:
                rc = sqlite3_bind_null(st.get(), idx);
                break;
            case Value::Type::Bool:
                rc = sqlite3_bind_int(st.get(), idx, v.isTrue() ? 1 : 0);
                break;
            case Value::Type::Int:
                rc = sqlite3_bind_int64(st.get(), idx, v.asInt());
                break;
            case Value::Type::Real:
                rc = sqlite3_bind_double(st.get(), idx, v.asNumber());
                break;
            case Value::Type::String:
                // SQLITE_TRANSIENT makes SQLite take its own copy of the text during the call.
                rc = sqlite3_bind_text64(st.get(), idx, v.asString().data(), v.asString().size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            case Value::Type::Table:
                error_ = "parameter " + std::to_string(idx) + " is a table";
                return false;
        }
        if (rc != SQLITE_OK) return fail("cannot bind parameter " + std::to_string(idx));
    }
    const int cols = sqlite3_column_count(st.get());
    std::vector<Value> names;
    names.reserve(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        const char* n = sqlite3_column_name(st.get(), c);
        names.emplace_back(n ? n : "");
    }
    if (columns) columns(names);
    // The last long text of each column: configuration columns repeat their texts from row
    // to row, and an equal text shares the earlier one's storage instead of a new copy.
    std::vector<Value> lastText(static_cast<size_t>(cols));
    // One object serves all rows and is overwritten in place. Its text views point into memory
    // that SQLite may free at the next step, and its names and shared texts are locals of this
    // function, so nothing may hold on to it after the callback.
    RowCells cells;
    cells.cells_.resize(static_cast<size_t>(cols));
    cells.names_ = &names;
    cells.lastText_ = &lastText;
    sqlite3_mutex* mutex = sqlite3_db_mutex(db_.get());
    for (;;) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return fail("statement failed");
        // Without a row callback the statement is still stepped to its end, so its whole effect
        // takes place.
        if (!row) continue;
        // A connection opened by another build of the library may still lock per call;
        // holding its lock across the row lets each cell be fetched once as a value.
        MutexHold hold(mutex);
        for (int c = 0; c < cols; ++c) {
            RowCells::Cell& cell = cells.cells_[static_cast<size_t>(c)];
            sqlite3_value* v = sqlite3_column_value(st.get(), c);
            // Below, only the member that matches the cell's type is written. The others keep what
            // an earlier row left, so readers must look at the type first.
            cell.blob = false;
            switch (sqlite3_value_type(v)) {
                case SQLITE_INTEGER:
                    cell.type = Value::Type::Int;
                    cell.i = sqlite3_value_int64(v);
                    break;
                case SQLITE_FLOAT:
                    cell.type = Value::Type::Real;
                    cell.d = sqlite3_value_double(v);
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    cell.type = Value::Type::String;
                    cell.blob = sqlite3_value_type(v) == SQLITE_BLOB;
                    // The bytes must be fetched before their count: asking for text can convert
                    // the encoding and change the length. An empty blob gives a null pointer,
                    // which becomes an empty view.
                    const void* p = cell.blob ? sqlite3_value_blob(v) : sqlite3_value_text(v);
                    cell.s = p ? std::string_view(static_cast<const char*>(p),
                                                  static_cast<size_t>(sqlite3_value_bytes(v)))
                               : std::string_view();
                    break;
                }
                default:
                    cell.type = Value::Type::Nil;
            }
        }
        row(cells);
    }
    error_.clear();
    return true;
}

bool Database::run(std::string_view sql, const std::vector<Value>& params,
                   const std::function<void(const Value& row)>& fn) {
    // Passing no row callback spares building a table for rows nobody reads.
    if (!fn) return step(sql, params, nullptr, nullptr);
    return step(sql, params, nullptr, [&](const RowCells& cells) { fn(cells.row()); });
}

bool Database::scan(std::string_view table,
                    const std::function<void(const std::vector<Value>& columns)>& columns,
                    const std::function<void(const RowCells& row)>& row) {
    // A table name cannot be a bound parameter, so it goes into the SQL text as a quoted
    // identifier.
    return step("SELECT * FROM " + quoteIdentifier(table), {}, columns, row);
}

// Builds a new table for the current row. When two result columns share a name, the later cell
// that is not NULL wins.
Value RowCells::row() const {
    Value out = Value::table();
    Table& t = *out.tbl();
    const size_t cols = cells_.size();
    t.reserve(cols);
    for (size_t c = 0; c < cols; ++c) {
        const Cell& cell = cells_[c];
        const Value& name = (*names_)[c];
        switch (cell.type) {
            case Value::Type::Int:
                t.set(name, Value(cell.i));
                break;
            case Value::Type::Real:
                t.set(name, Value(cell.d));
                break;
            case Value::Type::String:
                // Texts of 15 bytes or fewer, and blobs of any length, get a fresh Value. A longer
                // text is compared with the last long one in its column only: the run A, A, B, A
                // creates three Values, the second A reusing the first.
                if (!cell.blob && cell.s.size() > kShareAbove) {
                    Value& last = (*lastText_)[c];
                    if (last.asString() != cell.s) last = Value(cell.s);
                    t.set(name, last);
                } else {
                    t.set(name, Value(cell.s));
                }
                break;
            default:
                break;  // NULL cells are absent
        }
    }
    return out;
}

// The name test uses substr because an underscore in a LIKE pattern matches any character. A
// database without user tables gives an empty list; nullopt means the query failed.
std::optional<std::vector<std::string>> Database::tableNames() {
    std::vector<std::string> out;
    bool ok = run(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
        "ORDER BY name COLLATE BINARY",
        {}, [&](const Value& row) { out.push_back(row.get("name").asString()); });
    if (!ok) return std::nullopt;
    return out;
}

bool Database::forEachRow(std::string_view table, const std::function<void(const Value& row)>& fn) {
    return run("SELECT * FROM " + quoteIdentifier(table), {}, fn);
}

// Rows read before a failure are discarded, so the result is the complete table or nullopt.
std::optional<std::vector<Value>> Database::readTable(std::string_view table) {
    std::vector<Value> rows;
    if (!forEachRow(table, [&](const Value& row) { rows.push_back(row); })) return std::nullopt;
    return rows;
}

std::optional<std::vector<Value>> Database::query(std::string_view sql,
                                                  const std::vector<Value>& params) {
    std::vector<Value> rows;
    if (!run(sql, params, [&](const Value& row) { rows.push_back(row); })) return std::nullopt;
    return rows;
}

bool Database::exec(std::string_view sql, const std::vector<Value>& params) {
    return run(sql, params, nullptr);
}

// Outside an explicit transaction, statements that ran before the failing one stay in effect.
bool Database::execScript(const std::string& sql) {
    if (!db_) {
        error_ = "database is not open";
        return false;
    }
    char* msg = nullptr;
    int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        // The message is copied before it is freed; SQLite allocated it, so sqlite3_free must
        // release it.
        error_ = std::string("script failed: ") + (msg ? msg : sqlite3_errmsg(db_.get()));
        sqlite3_free(msg);
        return false;
    }
    error_.clear();
    return true;
}

int64_t Database::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_.get()) : 0; }

void Database::releaseMemory() {
    if (db_) sqlite3_db_release_memory(db_.get());
}

// Counts the rows of the latest INSERT, UPDATE or DELETE; a SELECT in between does not reset it. A
// closed handle gives 0.
int Database::changes() const { return db_ ? sqlite3_changes(db_.get()) : 0; }

// The name a"b becomes "a""b", so a quote inside the name cannot end the identifier early.
std::string quoteIdentifier(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
    return out;
}

}  // namespace pf
