// What both battle benchmarks set up alike: an allocation counter over the whole program,
// the sample tables, a configuration file in a temporary folder and the battle modules
// loaded on it. Include it from one file per benchmark program (it replaces operator new).
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/cfgDBMgr.h"
#include "app/common/cfgMsg.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "platform/db/Database.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

#include <execinfo.h>

namespace batbench {
inline std::atomic<uint64_t> allocs{0};
// While set, every allocation prints its stack to standard error (finding where a fight
// still allocates).
inline bool traceAllocs = false;
inline void* counted(std::size_t n) {
    allocs.fetch_add(1, std::memory_order_relaxed);
    if (traceAllocs) {
        traceAllocs = false;
        void* frames[12];
        const int k = backtrace(frames, 12);
        backtrace_symbols_fd(frames, k, 2);
        write(2, "--\n", 3);
        traceAllocs = true;
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace batbench

// Every allocation of the program is counted; all forms share malloc and free.
void* operator new(std::size_t n) { return batbench::counted(n); }
void* operator new[](std::size_t n) { return batbench::counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace batbench {

inline std::string readSample(const std::string& table) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/res/dbfile/" + table + ".sql");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes the configuration file from the sample tables named and the extra SQL, makes the
// folder the file search's first path (then `morePaths`), loads the configuration and the
// battle modules, and installs the heroes and the saved team.
inline void loadBattle(const std::string& name, const std::vector<std::string>& samples,
                       const std::string& sql, const std::vector<std::string>& morePaths,
                       std::shared_ptr<batHeroPetValues> heroes, const Value& team) {
    const auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "dbfile");
    {
        pf::Database db;
        db.openReadWrite((dir / "dbfile" / "game.db").string(), true);
        for (const auto& t : samples) db.execScript(readSample(t));
        db.execScript(sql);
    }
    std::vector<std::string> paths{dir.string() + "/"};
    paths.insert(paths.end(), morePaths.begin(), morePaths.end());
    pf::fileUtils().setWritablePath(dir.string() + "/");
    pf::fileUtils().setSearchPaths(paths);
    for (const char* m : {"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"})
        pf::loadModule(m);
    g_cfgMsg->loadAllDb();
    for (const char* m : {"app.gData.tbMsg.baseMsg", "app.gData.tbMsg.fubenMsg",
                          "app.control.baseConTrol", "app.control.bat.init"})
        pf::loadModule(m);
    setBatHeroPetValues(std::move(heroes));
    g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero), Value::object({{"value", team}}));
}

}  // namespace batbench
