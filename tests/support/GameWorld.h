// The set-up every game fixture starts from: a fresh engine and game over a test folder, a
// game database written from SQL scripts, and the configuration read from it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/common/cfgMsg.h"
#include "app/init/resetGame.h"
#include "platform/db/Database.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"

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

}  // namespace testsupport
