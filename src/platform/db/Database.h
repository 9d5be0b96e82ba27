// SQLite database handle: read-only opens for data files, table listing and row reading.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pf {

// One row being read by Database::scan: its cells by column position. Valid only during
// the callback that receives it.
class RowCells {
  public:
    int size() const { return static_cast<int>(cells_.size()); }
    // Nil for NULL, Int, Real, or String for texts and blobs.
    Value::Type type(int c) const { return at(c).type; }
    int64_t integer(int c) const { return at(c).i; }
    double real(int c) const { return at(c).d; }
    std::string_view text(int c) const { return at(c).s; }  // bytes of a text or blob
    // The row as Database::query gives it: a table of the cells by column name.
    Value row() const;

  private:
    friend class Database;
    RowCells() = default;
    struct Cell {
        Value::Type type = Value::Type::Nil;
        bool blob = false;
        int64_t i = 0;
        double d = 0;
        std::string_view s;
    };
    const Cell& at(int c) const { return cells_[static_cast<size_t>(c)]; }
    std::vector<Cell> cells_;  // read once per row
    const std::vector<Value>* names_ = nullptr;
    std::vector<Value>* lastText_ = nullptr;  // per column, to share repeated long texts
};

// One open database file. Rows come back as Value tables holding each column by name in
// column order: integers and reals as numbers, texts as texts, blobs as byte strings,
// NULL cells absent. Closing (or destroying) the handle releases the file. A handle is for
// one thread at a time: its connection takes no lock of its own.
class Database {
  public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file for reading. A missing file is not created; a file that is
    // not a database is refused. On failure lastError() says why.
    bool openReadOnly(const std::string& path);
    // Opens for reading and writing, creating the file when `create` is set.
    bool openReadWrite(const std::string& path, bool create = true);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::string& lastError() const { return error_; }

    // Names of the user tables, sorted by name (byte order).
    std::optional<std::vector<std::string>> tableNames();
    // Every row of a table, in the order the engine returns them.
    std::optional<std::vector<Value>> readTable(std::string_view table);
    // Calls `fn` for every row of a table (the row table is new for each call).
    bool forEachRow(std::string_view table, const std::function<void(const Value& row)>& fn);

    // Every row of a table as cells; `columns` gets the column names before the first row.
    bool scan(std::string_view table,
              const std::function<void(const std::vector<Value>& columns)>& columns,
              const std::function<void(const RowCells& row)>& row);

    // Runs one statement with parameters bound in order (nil, boolean as 0/1, integer,
    // real, text; a table cannot be bound) and returns its rows.
    std::optional<std::vector<Value>> query(std::string_view sql,
                                            const std::vector<Value>& params = {});
    // Runs one statement with parameters, discarding rows.
    bool exec(std::string_view sql, const std::vector<Value>& params = {});
    // Runs a script of statements without parameters (schema set-up in tools and tests).
    bool execScript(const std::string& sql);

    // Gives back the memory of the connection's page cache (the file stays open).
    void releaseMemory();

    int64_t lastInsertRowId() const;
    int changes() const;
    sqlite3* raw() const { return db_.get(); }

  private:
    bool openWith(const std::string& path, int flags);
    bool fail(const std::string& what);
    bool run(std::string_view sql, const std::vector<Value>& params,
             const std::function<void(const Value& row)>& fn);
    bool step(std::string_view sql, const std::vector<Value>& params,
              const std::function<void(const std::vector<Value>& columns)>& columns,
              const std::function<void(const RowCells& row)>& row);

    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
    std::string path_;
    std::string error_;
};

// `name` as an SQL identifier: in double quotes, inner double quotes doubled.
std::string quoteIdentifier(std::string_view name);

}  // namespace pf
