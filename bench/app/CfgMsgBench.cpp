// The configuration cache: loadAllDb on a file of 94 tables and 200,000 rows next to a
// plain sqlite3 scan of the same file, and getCfgMsg lookups by number and by text key.
//
// The load and the scan are measured from the same state: the file read into the page
// cache, the connection opened with the same flags (read-only, no lock of its own), the
// previous load freed and the heap trimmed before each measured run. The ratio of the two
// is measured in one benchmark that alternates them (BM_loadAllDbVsScan), and in fresh
// processes, where each run is the first of its process as at start-up
// (BM_loadAllDbVsScanFreshProcess).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/common/cfgDBControl.h"
#include "app/common/cfgDBMgr.h"
#include "app/common/cfgMsg.h"
#include "platform/db/Database.h"
#include "platform/fs/FileUtils.h"

extern char** environ;

namespace {

constexpr int kTables = 94;
constexpr int kRows = 200000;
// The connection of the scan: as pf::Database opens a data file.
constexpr int kScanFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;

void generate(const std::string& file) {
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
}

// The file of this process, or the one a parent handed over (`--cfg-child`).
std::string g_givenFile;

// Generates the file once per process (unless given) and points the search paths at it.
const std::string& benchDb() {
    static const std::string path = [] {
        if (!g_givenFile.empty()) {
            pf::fileUtils().setSearchPaths(
                {std::filesystem::path(g_givenFile).parent_path().parent_path().string() + "/"});
            return g_givenFile;
        }
        const auto dir =
            std::filesystem::temp_directory_path() / ("bench_app_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "dbfile");
        const std::string file = (dir / "dbfile" / "game.db").string();
        generate(file);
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

// Reads the whole file once, so that both contenders find it in the page cache.
void warmFile() {
    std::ifstream in(benchDb(), std::ios::binary);
    std::vector<char> chunk(1 << 20);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    }
}

void openModules() {
    benchDb();
    g_cfgDBMgr = std::make_unique<cfgDBMgr>();
    g_cfgDBControl = std::make_unique<cfgDBControl>();
}

// The state each measured run starts from: no cache loaded, the heap given back.
void settle() {
    g_cfgMsg.reset();
    malloc_trim(0);
}

// This thread's use of the machine, to tell what a measured run paid for besides its work.
struct Usage {
    double wallMs = 0, userMs = 0, sysMs = 0;
    long faults = 0, preempted = 0;

    static Usage now() {
        rusage ru{};
        getrusage(RUSAGE_THREAD, &ru);
        Usage u;
        u.wallMs = std::chrono::duration<double, std::milli>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
        u.userMs = ru.ru_utime.tv_sec * 1e3 + ru.ru_utime.tv_usec / 1e3;
        u.sysMs = ru.ru_stime.tv_sec * 1e3 + ru.ru_stime.tv_usec / 1e3;
        u.faults = ru.ru_minflt + ru.ru_majflt;
        u.preempted = ru.ru_nivcsw;
        return u;
    }
    Usage operator-(const Usage& o) const {
        return {wallMs - o.wallMs, userMs - o.userMs, sysMs - o.sysMs, faults - o.faults,
                preempted - o.preempted};
    }
    Usage& operator+=(const Usage& o) {
        wallMs += o.wallMs;
        userMs += o.userMs;
        sysMs += o.sysMs;
        faults += o.faults;
        preempted += o.preempted;
        return *this;
    }
};

void usageCounters(benchmark::State& state, const Usage& total, const char* prefix = "") {
    const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    const std::string p = prefix;
    state.counters[p + "faults"] = static_cast<double>(total.faults) / n;
    state.counters[p + "sys_ms"] = total.sysMs / n;
    state.counters[p + "preempted"] = static_cast<double>(total.preempted) / n;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One load into a new cache (a function of its own, for callgrind's --toggle-collect).
[[gnu::noinline]] void loadAll() {
    g_cfgMsg = std::make_unique<cfgMsg>();
    g_cfgMsg->loadAllDb();
    benchmark::DoNotOptimize(g_cfgMsg->tableCount());
}

sqlite3* openScan() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(benchDb().c_str(), &db, kScanFlags, nullptr);
    // The schema read now, as pf::Database reads it when it opens a file.
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    return db;
}

// Every cell of every table read through the C API, nothing kept.
[[gnu::noinline]] int64_t scanAll(sqlite3* db) {
    int64_t cells = 0;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1,
                       &list, nullptr);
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
    return cells;
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), or -1.
long statusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    return -1;
}

std::string self() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// Runs this program as a child doing one `task` on this process's file; its one line of
// output, or empty.
std::string runChild(const char* task, const std::string& file = benchDb(),
                     const std::vector<std::string>& wrapper = {}) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = wrapper;
    args.push_back(wrapper.empty() ? "bench_app" : self());
    args.push_back(std::string("--cfg-child=") + task);
    args.push_back(file);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = wrapper.empty()
                       ? posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ)
                       : posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    if (rc != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

struct ChildResult {
    double wallMs = 0, cpuMs = 0, peakKb = 0, faults = 0;
    bool ok = false;
};

ChildResult parseChild(const std::string& text) {
    ChildResult r;
    r.ok = std::sscanf(text.c_str(), "%lf %lf %lf %lf", &r.wallMs, &r.cpuMs, &r.peakKb,
                       &r.faults) == 4;
    return r;
}

// Keeps this thread's processor busy for a while: a child starts on a processor that may
// have been idle (and slow to wake on a shared machine), which would weigh on whichever
// contender drew it.
constexpr double kSpinMs = 100;
void spin(double ms) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    uint64_t x = 1;
    while (std::chrono::steady_clock::now() < until)
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(x = x * 6364136223846793005ULL + 1);
}

// In a child: one load or one scan, timed from after the set-up both share.
int childMain(const std::string& task) {
    openModules();
    warmFile();
    sqlite3* scanDb = task == "scan" ? openScan() : nullptr;
    if (task == "footprint") {
        // The whole program's resident peak with the loaded cache, as at start-up.
        loadAll();
        std::printf("0 0 %ld 0\n", statusKb("VmHWM:"));
        std::fflush(stdout);
        std::_Exit(0);
    }
    if (task == "load" || task == "peak") g_cfgDBControl->getDB();  // opened as the scan is
    spin(kSpinMs);
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    const Usage start = Usage::now();
    if (scanDb)
        benchmark::DoNotOptimize(scanAll(scanDb));
    else
        loadAll();
    const Usage used = Usage::now() - start;
    const long peak = statusKb("VmHWM:");
    std::printf("%.4f %.4f %ld %ld\n", used.wallMs, used.userMs + used.sysMs, peak - before,
                used.faults);
    if (scanDb) sqlite3_close(scanDb);
    std::fflush(stdout);
    std::_Exit(0);  // the cache is not freed: the parent only needs the figures
}

// The resident peak of one load, against the file's size, measured in a child of its own
// (the peak mark reset first): a load after another in one process would reuse what the
// first one freed.
void BM_loadAllDbPeakMemory(benchmark::State& state) {
    benchDb();
    ChildResult r;
    for (auto _ : state) r = parseChild(runChild("peak"));
    if (!r.ok) {
        state.SkipWithError("the measuring child failed");
        return;
    }
    const double file = static_cast<double>(std::filesystem::file_size(benchDb()));
    state.counters["peak_MB"] = r.peakKb / 1024;
    state.counters["file_MB"] = file / (1024 * 1024);
    state.counters["peak_per_file"] = r.peakKb * 1024 / file;
}
BENCHMARK(BM_loadAllDbPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A file with no tables, as the program's own start: the same program, the same steps.
const std::string& emptyDb() {
    static const std::string path = [] {
        const auto dir = std::filesystem::path(benchDb()).parent_path().parent_path() / "empty";
        std::filesystem::create_directories(dir / "dbfile");
        const std::string file = (dir / "dbfile" / "game.db").string();
        pf::Database db;
        db.openReadWrite(file, true);
        db.execScript("PRAGMA user_version = 1");
        return file;
    }();
    return path;
}

// The instructions callgrind counts in `function` of one child doing `task`; 0 when it
// cannot be run.
double callgrindInstructions(const char* task, const char* function) {
    const std::string out = (std::filesystem::path(benchDb()).parent_path().parent_path() /
                             (std::string("callgrind.") + task))
                                .string();
    const std::vector<std::string> wrapper = {"valgrind",
                                              "--tool=callgrind",
                                              "--quiet",
                                              "--collect-atstart=no",
                                              std::string("--toggle-collect=") + function,
                                              "--callgrind-out-file=" + out};
    if (runChild(task, benchDb(), wrapper).empty()) return 0;
    std::ifstream in(out);
    std::string line;
    double total = 0;
    while (std::getline(in, line))
        if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
            total = std::stod(line.substr(line.find(':') + 1));
    std::filesystem::remove(out);
    return total;
}

// The figures of the load in one run: the file's size; the whole program's resident peak
// loading it and loading a file without tables (each in a process of its own); the load's
// own part of that peak against the file (net_per_file); and, under callgrind, the
// instructions of the load against those of a plain scan of every cell.
void BM_loadAllDbFootprint(benchmark::State& state) {
    benchDb();
    ChildResult full, empty;
    double loadIr = 0, scanIr = 0;
    for (auto _ : state) {
        full = parseChild(runChild("footprint"));
        empty = parseChild(runChild("footprint", emptyDb()));
        loadIr = callgrindInstructions("load", "*loadAll()*");
        scanIr = callgrindInstructions("scan", "*scanAll(*");
    }
    if (!full.ok || !empty.ok) {
        state.SkipWithError("a measuring child failed");
        return;
    }
    const double file = static_cast<double>(std::filesystem::file_size(benchDb()));
    const double mb = 1024 * 1024;
    state.counters["file_MB"] = file / mb;
    state.counters["peak_MB"] = full.peakKb / 1024;
    state.counters["empty_peak_MB"] = empty.peakKb / 1024;
    state.counters["net_per_file"] = (full.peakKb - empty.peakKb) * 1024 / file;
    if (loadIr > 0 && scanIr > 0) {
        state.counters["load_Minstr"] = loadIr / 1e6;
        state.counters["scan_Minstr"] = scanIr / 1e6;
        state.counters["instr_ratio"] = loadIr / scanIr;
    }
}
BENCHMARK(BM_loadAllDbFootprint)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_loadAllDb(benchmark::State& state) {
    openModules();
    warmFile();
    Usage total;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        const Usage start = Usage::now();
        loadAll();
        total += Usage::now() - start;
    }
    usageCounters(state, total);
    state.counters["rows/s"] =
        benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_loadAllDb)->Unit(benchmark::kMillisecond);

void BM_sqlite3Scan(benchmark::State& state) {
    openModules();
    warmFile();
    sqlite3* db = openScan();
    Usage total;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        const Usage start = Usage::now();
        benchmark::DoNotOptimize(scanAll(db));
        total += Usage::now() - start;
    }
    sqlite3_close(db);
    usageCounters(state, total);
    state.counters["rows/s"] =
        benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_sqlite3Scan)->Unit(benchmark::kMillisecond);

// Load and scan in turns in one process (which goes first alternates), each from the
// settled state; `ratio` is the median of load time over scan time per pair.
void BM_loadAllDbVsScan(benchmark::State& state) {
    openModules();
    warmFile();
    sqlite3* db = openScan();
    g_cfgDBControl->getDB();
    // One of each first, unmeasured: the first run in a process pays for mapping the
    // program's code and SQLite's first reading of the schema.
    loadAll();
    settle();
    scanAll(db);
    std::vector<double> loads, scans, ratios;
    Usage loadUse, scanUse;
    for (auto _ : state) {
        double pair[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const bool load = (k == 0) == (state.iterations() % 2 == 0);
            settle();
            const Usage start = Usage::now();
            if (load)
                loadAll();
            else
                benchmark::DoNotOptimize(scanAll(db));
            const Usage used = Usage::now() - start;
            (load ? loadUse : scanUse) += used;
            pair[load ? 0 : 1] = used.wallMs;
        }
        loads.push_back(pair[0]);
        scans.push_back(pair[1]);
        ratios.push_back(pair[0] / pair[1]);
    }
    sqlite3_close(db);
    settle();
    state.counters["ratio"] = median(ratios);
    state.counters["load_ms"] = median(loads);
    state.counters["scan_ms"] = median(scans);
    usageCounters(state, loadUse, "load_");
    usageCounters(state, scanUse, "scan_");
}
BENCHMARK(BM_loadAllDbVsScan)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same pairs, each run the first of a process of its own (as the load is at start-up):
// code mapped and the schema read before the clock starts, the heap new.
void BM_loadAllDbVsScanFreshProcess(benchmark::State& state) {
    benchDb();
    std::vector<double> loads, scans, ratios, loadFaults, scanFaults;
    for (auto _ : state) {
        ChildResult r[2];
        const bool loadFirst = state.iterations() % 2 == 0;
        r[loadFirst ? 0 : 1] = parseChild(runChild("load"));
        r[loadFirst ? 1 : 0] = parseChild(runChild("scan"));
        const ChildResult& load = r[loadFirst ? 0 : 1];
        const ChildResult& scan = r[loadFirst ? 1 : 0];
        if (!load.ok || !scan.ok) {
            state.SkipWithError("a measuring child failed");
            return;
        }
        loads.push_back(load.wallMs);
        scans.push_back(scan.wallMs);
        ratios.push_back(load.wallMs / scan.wallMs);
        loadFaults.push_back(load.faults);
        scanFaults.push_back(scan.faults);
    }
    state.counters["ratio"] = median(ratios);
    state.counters["load_ms"] = median(loads);
    state.counters["scan_ms"] = median(scans);
    state.counters["load_faults"] = median(loadFaults);
    state.counters["scan_faults"] = median(scanFaults);
}
BENCHMARK(BM_loadAllDbVsScanFreshProcess)->Iterations(20)->Unit(benchmark::kMillisecond);

void loadOnce() {
    if (g_cfgMsg && g_cfgMsg->tableCount() == kTables) return;
    openModules();
    loadAll();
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

int main(int argc, char** argv) {
    // A child measuring one run for its parent: `--cfg-child=<load|scan|peak> <file>`.
    if (argc == 3 && std::strncmp(argv[1], "--cfg-child=", 12) == 0) {
        g_givenFile = argv[2];
        return childMain(argv[1] + 12);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
