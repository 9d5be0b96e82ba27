// The set-up every game fixture starts from: a fresh engine and game over a test folder, a
// game database written from SQL scripts, and the configuration read from it; the base of
// the engine fixtures (GameWorldTest) on top, with the draw trace and the battle line-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/common/cfgMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/init/resetGame.h"
#include "platform/db/Database.h"
#include "platform/engine/Director.h"
#include "platform/engine/Random.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"
#include "support/TestDir.h"

namespace testsupport {

// The director and the game's globals reset; `root/w` the writable folder and `root/pkg`,
// then `moreSearch`, the search paths (both made, with pkg/dbfile); the file cache purged;
// with clearSettings every setting removed.
inline void freshGameWorld(const std::filesystem::path& root, const std::vector<std::string>& moreSearch = {},
                           bool clearSettings = true) {
    std::filesystem::create_directories(root / "w");
    std::filesystem::create_directories(root / "pkg" / "dbfile");
    pf::director().reset();
    resetGameGlobals();
    auto& fu = pf::fileUtils();
    fu.setWritablePath((root / "w").string() + "/");
    std::vector<std::string> search{(root / "pkg").string() + "/"};
    search.insert(search.end(), moreSearch.begin(), moreSearch.end());
    fu.setSearchPaths(search);
    fu.purgeCachedEntries();
    if (clearSettings)
        for (const auto& key : pf::settings().keys()) pf::settings().remove(key);
}

// Runs the scripts (empty ones skipped) on the game database root/pkg/dbfile/game.db, made anew.
inline ::testing::AssertionResult writeGameDb(const std::filesystem::path& root,
                                              const std::vector<std::string>& scripts) {
    pf::Database db;
    if (!db.openReadWrite((root / "pkg" / "dbfile" / "game.db").string(), true))
        return ::testing::AssertionFailure() << "cannot open the game database";
    for (size_t i = 0; i < scripts.size(); ++i)
        if (!scripts[i].empty() && !db.execScript(scripts[i]))
            return ::testing::AssertionFailure() << "script " << i << " failed";
    return ::testing::AssertionSuccess();
}

// Loads the modules in order.
inline ::testing::AssertionResult loadModules(std::initializer_list<const char*> modules) {
    for (const char* m : modules)
        if (pf::loadModule(m) != pf::LoadResult::Loaded) return ::testing::AssertionFailure() << m << " not loaded";
    return ::testing::AssertionSuccess();
}

// The configuration modules loaded and every table of the game database read.
inline ::testing::AssertionResult loadGameConfig() {
    auto loaded = loadModules({"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"});
    if (!loaded) return loaded;
    g_cfgMsg->loadAllDb();
    return ::testing::AssertionSuccess();
}

// A list's values as text ("a b c"); anything else as its own text, a table's address never.
inline std::string listText(const Value& v) {
    if (!v.isTable()) return v.toString();
    std::string out;
    for (int i = 1; !v.get(Value(i)).isNil(); ++i) out += (i > 1 ? " " : "") + v.get(Value(i)).toString();
    return out;
}

// The base of the engine fixtures: a game world of its own test folder, made by openWorld,
// taken down (globals, director, folder) after every test.
class GameWorldTest : public ::testing::Test {
  protected:
    // Each draw of the random source: (from, to, value, who drew it).
    using Trace = std::vector<std::tuple<int64_t, int64_t, int64_t, std::string>>;

    // A fresh world (freshGameWorld) in the test folder `name`: its game database written
    // from `scripts`, the configuration read, then `modules` loaded in order.
    ::testing::AssertionResult openWorld(const std::string& name, const std::vector<std::string>& scripts,
                                         std::initializer_list<const char*> modules) {
        root = tmp_.emplace(name).path();
        freshGameWorld(root);
        auto done = writeGameDb(root, scripts);
        if (done) done = loadGameConfig();
        if (done) done = loadModules(modules);
        return done;
    }
    // Every draw from now on recorded in `trace`.
    void traceDraws() {
        pf::setRandomTraceHook([this](int64_t m, int64_t n, int64_t v, const char* c) {
            trace.emplace_back(m, n, v, std::string(c ? c : ""));
        });
    }
    // The battle line-up: heroes a, b and c in its three places.
    static void lineup(int64_t a, int64_t b, int64_t c) {
        g_baseMsg->setTbIntegerByID(Value(tbIntegerKEy.tbBatHero),
                                    Value::object({{"id", tbIntegerKEy.tbBatHero},
                                                   {"value", Value::array({Value(a), Value(b), Value(c)})}}));
    }
    void TearDown() override {
        resetGameGlobals();
        pf::director().reset();
        tmp_.reset();
    }

    std::optional<TestDir> tmp_;
    std::filesystem::path root;
    Trace trace;
};

}  // namespace testsupport
