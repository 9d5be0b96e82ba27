// Benchmarks of the platform stand-ins: Value tables and reading a data file into Values.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/value/Value.h"

namespace fsys = std::filesystem;

namespace {

// ---- Value tables ------------------------------------------------------------------------

std::vector<Value> stringKeys(int64_t n) {
    std::vector<Value> keys;
    keys.reserve(static_cast<size_t>(n));
    // Texts run from key_0 to key_(n-1). Two calls with the same n give equal texts in the same
    // order, which the string lookup benchmark relies on to hit every key.
    for (int64_t i = 0; i < n; ++i) keys.emplace_back("key_" + std::to_string(i));
    return keys;
}

void BM_TableInsertInt(benchmark::State& state) {
    const int64_t n = state.range(0);
    for (auto _ : state) {
        // A new table per iteration makes the time cover growth from empty, and also the table's
        // destruction at the end of the loop body.
        Value t = Value::table();
        for (int64_t i = 1; i <= n; ++i) t.set(Value(i), Value(i));
        // Using the length as a result keeps the compiler from dropping the inserts as unused
        // work.
        benchmark::DoNotOptimize(t.len());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TableLookupInt(benchmark::State& state) {
    const int64_t n = state.range(0);
    Value t = Value::table();
    // Filling happens before the timed loop, so only the lookups are measured.
    for (int64_t i = 1; i <= n; ++i) t.set(Value(i), Value(i));
    for (auto _ : state) {
        int64_t sum = 0;
        // Every key is present and maps to itself, so for n = 1000 the sum is 500500. For n =
        // 100000 it is 5000050000, which no longer fits 32 bits.
        for (int64_t i = 1; i <= n; ++i) sum += t.get(Value(i)).asInt();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TableInsertString(benchmark::State& state) {
    const int64_t n = state.range(0);
    // The key texts are built outside the loop, so string formatting stays out of the insert time.
    auto keys = stringKeys(n);
    for (auto _ : state) {
        Value t = Value::table();
        for (int64_t i = 0; i < n; ++i) t.set(keys[static_cast<size_t>(i)], Value(i));
        benchmark::DoNotOptimize(t.tbl()->size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TableLookupString(benchmark::State& state) {
    const int64_t n = state.range(0);
    auto keys = stringKeys(n);
    // Lookups use separately built texts, as callers with their own strings do.
    auto probes = stringKeys(n);
    Value t = Value::table();
    for (int64_t i = 0; i < n; ++i) t.set(keys[static_cast<size_t>(i)], Value(i));
    for (auto _ : state) {
        int64_t sum = 0;
        // Each probe equals a stored key in content but is a different object, so a hit can't come
        // from reusing the very Value that was inserted.
        for (const auto& k : probes) sum += t.get(k).asInt();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_TableInsertInt)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TableLookupInt)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TableInsertString)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TableLookupString)->Arg(1000)->Arg(100000);

// ---- Reading a data file -----------------------------------------------------------------

constexpr int kTables = 94;
// Total over all tables, not per table. 200000 / 94 is 2127 with 62 left over, so the first 62
// tables get 2128 rows and the other 32 get 2127.
constexpr int kRows = 200000;

// A data file shaped like the configuration database: 94 tables, 200,000 rows in all,
// integer keys, texts, reals and some empty cells. Made once per run, removed at exit.
class DataFile {
  public:
    DataFile() {
        std::string tmpl = (fsys::temp_directory_path() / "bench-db-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so it needs the string's writable buffer, and
        // dir_ may only be taken from tmpl afterwards.
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir_ = tmpl;
        path_ = (dir_ / "game.db").string();
        pf::Database db;
        if (!db.openReadWrite(path_)) std::abort();
        // Journal and sync are off because the file is disposable. The single transaction, closed
        // by the COMMIT after the loop, spares a commit for each of the 200,000 inserts.
        db.execScript("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;");
        int made = 0;
        for (int t = 0; t < kTables; ++t) {
            std::string name = "table_" + std::to_string(t) + "_D";
            db.execScript("CREATE TABLE " + pf::quoteIdentifier(name) +
                          "(key INTEGER, name TEXT, des TEXT, value1 INTEGER, value2 REAL, "
                          "icon TEXT, quality INTEGER, note TEXT)");
            int rows = kRows / kTables + (t < kRows % kTables ? 1 : 0);
            std::string insert =
                "INSERT INTO " + pf::quoteIdentifier(name) + " VALUES(?, ?, ?, ?, ?, ?, ?, ?)";
            // made counts across all tables while r restarts at 0 in each, so keys repeat between
            // tables but are unique within one.
            for (int r = 0; r < rows; ++r, ++made) {
                // Row 3 of a table, for example, gets key 90000003, value1 21, value2 0.75,
                // icon_3.png, quality 3 and a note. Rows 1 and 2 get an empty note cell, since
                // only rows divisible by 3 carry the text.
                db.exec(insert, {Value(90000000 + r), Value("名字" + std::to_string(r)),
                                 Value("a description of row " + std::to_string(r)), Value(r * 7),
                                 Value(r * 0.25), Value("icon_" + std::to_string(r % 50) + ".png"),
                                 Value(r % 8), (r % 3) ? Value() : Value("note")});
            }
        }
        db.execScript("COMMIT;");
        // Guards the row split above: a file with another total would make the results
        // incomparable.
        if (made != kRows) std::abort();
    }
    ~DataFile() {
        // The error_code overload reports failure without throwing a filesystem error, which
        // matters in a destructor that runs at exit.
        std::error_code ec;
        fsys::remove_all(dir_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    fsys::path dir_;
    std::string path_;
};

const DataFile& dataFile() {
    // Built on first use and then shared, so both reading benchmarks see the same file even though
    // the library may call them several times. Both ask for it before their timed loop, which
    // keeps its creation out of the results.
    static DataFile file;
    return file;
}

// What the game does at start-up: every table, every row, into Value tables kept by name.
void BM_ReadAllTablesIntoValues(benchmark::State& state) {
    const auto& file = dataFile();
    int64_t rows = 0;
    for (auto _ : state) {
        // Opening the database and listing its tables are part of each timed iteration, as they
        // are in the plain scan.
        pf::Database db;
        if (!db.openReadOnly(file.path())) state.SkipWithError("open failed");
        Value cache = Value::table();
        auto names = db.tableNames();
        if (!names) state.SkipWithError("listing failed");
        for (const auto& name : names.value_or(std::vector<std::string>{})) {
            Value table = Value::table();
            db.forEachRow(name, [&](const Value& row) {
                // Each row is filed under its own key column, so a later row with an equal key
                // would take the earlier one's place.
                table.tbl()->set(row.get("key"), row);
                ++rows;
            });
            cache.set(Value(name), table);
        }
        benchmark::DoNotOptimize(cache.tbl()->size());
    }
    // rows has already been added up over all iterations, so it isn't multiplied by the iteration
    // count as in the table benchmarks.
    state.SetItemsProcessed(rows);
}

// The same file stepped through with the plain C API, every cell read by its type.
void BM_PlainSqliteScan(benchmark::State& state) {
    const auto& file = dataFile();
    int64_t rows = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::vector<std::string> names;
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type='table' ORDER BY name",
                           -1, &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        // Both kinds of statement are finalized before sqlite3_close, which refuses to close a
        // connection that still has open statements.
        sqlite3_finalize(list);
        // The sum has no meaning of its own. It mixes integers, truncated reals and text lengths
        // so that each non-empty cell is really read.
        int64_t sum = 0;
        for (const auto& name : names) {
            sqlite3_stmt* st = nullptr;
            std::string sql = "SELECT * FROM " + pf::quoteIdentifier(name);
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            int cols = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < cols; ++c) {
                    switch (sqlite3_column_type(st, c)) {
                        case SQLITE_INTEGER:
                            sum += sqlite3_column_int64(st, c);
                            break;
                        case SQLITE_FLOAT:
                            sum += static_cast<int64_t>(sqlite3_column_double(st, c));
                            break;
                        case SQLITE_TEXT:
                            // The text is fetched before its byte count, so the length belongs to
                            // the UTF-8 form just produced.
                            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                            sum += sqlite3_column_bytes(st, c);
                            break;
                        // Empty cells arrive as SQLITE_NULL and add nothing.
                        default:
                            break;
                    }
                }
                ++rows;
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
}

// Benchmarks run in registration order by default, and main looks both of these up by their exact
// function names.
BENCHMARK(BM_PlainSqliteScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllTablesIntoValues)->Unit(benchmark::kMillisecond);

// Console output as usual, plus the time per iteration of each run, for the ratio line.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Plain runs, or the mean when repetitions report aggregates only.
        for (const auto& r : runs) {
            // A failed run has no usable time, so it leaves no entry and main prints no ratio for
            // it.
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")
                seconds[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Keyed by run name without an aggregate suffix, so a mean reported after the single
    // repetitions replaces their entry.
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains is a mistyped or foreign
    // argument.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto values = reporter.seconds.find("BM_ReadAllTablesIntoValues");
    auto plain = reporter.seconds.find("BM_PlainSqliteScan");
    // Either benchmark may be absent, for instance when a filter excludes it. Both times are in
    // milliseconds, so 300 against 100 prints 3.00x.
    if (values != reporter.seconds.end() && plain != reporter.seconds.end() && plain->second > 0)
        std::printf("read into Value / plain sqlite3 scan: %.2fx\n",
                    values->second / plain->second);
    benchmark::Shutdown();
    return 0;
}
