/*
 * Caches the two database handles weakly and reads user rows from the local store. g_cfgDBMgr does
 * the opening, so until it exists both getters return nullptr and selectDbMsgFactory returns nil.
 */
#include "app/common/cfgDBControl.h"

#include "app/common/cfgDBMgr.h"
#include "config/Config.h"
#include "platform/module/Module.h"

std::unique_ptr<cfgDBControl> g_cfgDBControl;

std::shared_ptr<pf::Database> cfgDBControl::getDB() {
    auto db = db_.lock();
    // The open test is needed because closeDb can close a handle that another holder still keeps
    // alive.
    if (db && db->isOpen()) return db;
    if (!g_cfgDBMgr) return nullptr;
    db = g_cfgDBMgr->openDb("game");
    db_ = db;
    return db;
}

std::shared_ptr<pf::Database> cfgDBControl::getBatDB() {
    auto db = batDb_.lock();
    if (db && db->isOpen()) return db;
    if (!g_cfgDBMgr) return nullptr;
    db = g_cfgDBMgr->openBatDb();
    batDb_ = db;
    return db;
}

Value cfgDBControl::selectDbMsgFactory(const std::string& tableName,
                                       const std::string& /*condition*/) {
    auto db = getBatDB();
    if (!db) return Value();
    auto exists = db->query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                            {Value(tableName)});
    if (!exists || exists->empty()) return Value();
    std::optional<std::vector<Value>> rows;
    // An identifier cannot be bound as a parameter, so the name is quoted into the text.
    const std::string from = "SELECT * FROM " + pf::quoteIdentifier(tableName);
    if (g_GameDataMgr.userid.isNil())
        rows = db->query(from);
    else
        rows = db->query(from + " WHERE prikey1 = ?", {g_GameDataMgr.userid});
    // A failed query and an empty one both end as nil, so a returned list has at least one row.
    if (!rows || rows->empty()) return Value();
    Value out = Value::table();
    for (auto& row : *rows) out.push(row);
    return out;
}

PF_REGISTER_MODULE("app.common.cfgDBControl",
                   [] { g_cfgDBControl = std::make_unique<cfgDBControl>(); });
