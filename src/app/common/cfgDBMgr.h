// g_cfgDBMgr: opens the configuration file "game.db" and the local store "BatDb.db".
#pragma once

#include <memory>
#include <string>

#include "platform/db/Database.h"

class cfgDBMgr {
  public:
    ~cfgDBMgr();

    // The configuration handle: opened on the first call (Android: the writable
    // directory's "encrypt/src/dbfile/game.db" when present, else its "src/dbfile/game.db";
    // elsewhere "dbfile/<name>.db" through the search paths) and returned for every later
    // call whatever the name. nullptr when the file cannot be opened.
    std::shared_ptr<pf::Database> openDb(const std::string& name);
    // The local store "BatDb.db" in the writable directory, opened on the first call.
    std::shared_ptr<pf::Database> openBatDb();

    // Closes both files (before the configuration file is replaced or opened again).
    void closeDb();

    // The file openDb opens for this name on the current platform; empty when none.
    static std::string configPath(const std::string& name);

  private:
    std::shared_ptr<pf::Database> db_;
    std::shared_ptr<pf::Database> batDb_;
};

extern std::unique_ptr<cfgDBMgr> g_cfgDBMgr;

// Closes the configuration file held by g_cfgDBMgr, if any (the update step calls this
// before it copies a new file into place).
void g_closeCfgDb();
