/*
 * Opens each database on first request and holds it until closeDb, which the destructor and the
 * module registration both run. Failures are logged and return nullptr.
 */
#include "app/common/cfgDBMgr.h"

#include "app/common/cclog.h"
#include "config/Config.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"

std::unique_ptr<cfgDBMgr> g_cfgDBMgr;

cfgDBMgr::~cfgDBMgr() { closeDb(); }

std::string cfgDBMgr::configPath(const std::string& name) {
    auto& fu = pf::fileUtils();
    if (g_Cfg.isAndroid()) {
        const std::string encrypted = fu.writablePath() + "encrypt/src/dbfile/" + name + ".db";
        if (pf::fileExists(encrypted)) return encrypted;
        // Returned without checking that it exists; a missing file shows up as a failed open in
        // openDb.
        return fu.writablePath() + "src/dbfile/" + name + ".db";
    }
    return fu.fullPathForFilename("dbfile/" + name + ".db").value_or("");
}

std::shared_ptr<pf::Database> cfgDBMgr::openDb(const std::string& name) {
    if (db_) return db_;
    const std::string path = configPath(name);
    auto db = std::make_shared<pf::Database>();
    if (path.empty() || !db->openReadOnly(path)) {
        cclog("cfgDBMgr openDb failed:", path.empty() ? "dbfile/" + name + ".db" : path,
              db->lastError());
        return nullptr;
    }
    // Stored only after a successful open, so a failed call leaves db_ empty and the next call
    // tries again.
    db_ = std::move(db);
    return db_;
}

std::shared_ptr<pf::Database> cfgDBMgr::openBatDb() {
    if (batDb_) return batDb_;
    auto db = std::make_shared<pf::Database>();
    if (!db->openReadWrite(pf::fileUtils().writablePath() + "BatDb.db", true)) {
        cclog("cfgDBMgr openBatDb failed:", db->lastError());
        return nullptr;
    }
    batDb_ = std::move(db);
    return batDb_;
}

void cfgDBMgr::closeDb() {
    // Close explicitly: a handle still shared elsewhere must release the file too.
    if (db_) db_->close();
    if (batDb_) batDb_->close();
    // Dropping the closed handles makes the next openDb or openBatDb open the file anew.
    db_.reset();
    batDb_.reset();
}

void g_closeCfgDb() {
    // Does nothing before the manager exists, as on the first module run.
    if (g_cfgDBMgr) g_cfgDBMgr->closeDb();
}

PF_REGISTER_MODULE("app.common.cfgDBMgr", [] {
    // The previous handle is closed before the file can be opened again.
    g_closeCfgDb();
    g_cfgDBMgr = std::make_unique<cfgDBMgr>();
});
