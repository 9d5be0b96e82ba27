// The configuration cache: loadAllDb on a file of 94 tables and 200,000 rows next to a
// plain sqlite3 scan of the same file, and getCfgMsg lookups by number and by text key.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/cfgDBControl.h"
#include "app/common/cfgDBMgr.h"
#include "app/common/cfgMsg.h"
#include "platform/db/Database.h"
#include "platform/fs/FileUtils.h"

namespace {

constexpr int kTables = 94;
constexpr int kRows = 200000;

// Generates the file once per process and points the search paths at it.
const std::string& benchDb() {
    static const std::string path = [] {
        const auto dir =
            std::filesystem::temp_directory_path() / ("bench_app_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "dbfile");
        const std::string file = (dir / "dbfile" / "game.db").string();
        pf::Database db;
        db.openReadWrite(file, true);
        db.execScript("BEGIN");
        for (int t = 0; t < kTables; ++t) {
            const std::string name = pf::quoteIdentifier("table" + std::to_string(t) + "_D");
            db.execScript(
                "CREATE TABLE " + name +
                " (key INTEGER, name TEXT, value1 INTEGER, value2 REAL, dec TEXT, value4 INTEGER)");
            const int rows = kRows / kTables + (t < kRows % kTables ? 1 : 0);
            for (int r = 1; r <= rows; ++r)
                db.exec("INSERT INTO " + name + " VALUES (?, ?, ?, ?, ?, ?)",
                        {Value(90000000 + r), Value("名字" + std::to_string(r)), Value(r * 3),
                         Value(r * 0.5), Value("一段描述文字"), Value(11000000 + r % 7)});
        }
        db.execScript("COMMIT");
        pf::fileUtils().setSearchPaths({dir.string() + "/"});
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("bench_app_" + std::to_string(::getpid())),
                                        ec);
        });
        return file;
    }();
    return path;
}

void openModules() {
    benchDb();
    g_cfgDBMgr = std::make_unique<cfgDBMgr>();
    g_cfgDBControl = std::make_unique<cfgDBControl>();
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), or -1.
long statusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    return -1;
}

// The resident peak of one load in a fresh cache, against the file's size. The peak mark
// is reset first, so the growth measured is the load's own.
void BM_loadAllDbPeakMemory(benchmark::State& state) {
    openModules();
    g_cfgMsg.reset();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    for (auto _ : state) {
        g_cfgMsg = std::make_unique<cfgMsg>();
        g_cfgMsg->loadAllDb();
    }
    const long peak = statusKb("VmHWM:");
    const double file = static_cast<double>(std::filesystem::file_size(benchDb()));
    state.counters["peak_MB"] = static_cast<double>(peak - before) / 1024;
    state.counters["file_MB"] = file / (1024 * 1024);
    state.counters["peak_per_file"] = static_cast<double>(peak - before) * 1024 / file;
}
BENCHMARK(BM_loadAllDbPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_loadAllDb(benchmark::State& state) {
    openModules();
    for (auto _ : state) {
        g_cfgMsg = std::make_unique<cfgMsg>();
        g_cfgMsg->loadAllDb();
        benchmark::DoNotOptimize(g_cfgMsg->tableCount());
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_loadAllDb)->Unit(benchmark::kMillisecond);

// Every cell of every table read through the C API, nothing kept.
void BM_sqlite3Scan(benchmark::State& state) {
    const std::string& file = benchDb();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        int64_t cells = 0;
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
                           -1, &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW) {
            const std::string sql =
                "SELECT * FROM " +
                pf::quoteIdentifier(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
                    if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                    ++cells;
                }
            }
            sqlite3_finalize(st);
        }
        sqlite3_finalize(list);
        benchmark::DoNotOptimize(cells);
    }
    sqlite3_close(db);
    state.counters["rows/s"] =
        benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_sqlite3Scan)->Unit(benchmark::kMillisecond);

void loadOnce() {
    if (g_cfgMsg && g_cfgMsg->tableCount() == kTables) return;
    openModules();
    g_cfgMsg = std::make_unique<cfgMsg>();
    g_cfgMsg->loadAllDb();
}

void BM_getCfgMsgByNumber(benchmark::State& state) {
    loadOnce();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_cfgMsg->getCfgMsg("table40_D", 90000001 + (i++ % 2000)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_getCfgMsgByNumber);

void BM_getCfgMsgByText(benchmark::State& state) {
    loadOnce();
    std::vector<Value> keys;
    for (int k = 0; k < 2000; ++k) keys.emplace_back(std::to_string(90000001 + k));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g_cfgMsg->getCfgMsg("table40_D", keys[i++ % keys.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_getCfgMsgByText);

}  // namespace

BENCHMARK_MAIN();
