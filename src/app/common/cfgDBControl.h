// g_cfgDBControl: hands out the open database handles of g_cfgDBMgr.
#pragma once

#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "platform/value/Value.h"

class cfgDBControl {
  public:
    // The configuration handle, asked of g_cfgDBMgr with the name "game" on the first
    // call and held (asked again once that handle has been closed).
    std::shared_ptr<pf::Database> getDB();
    // The local-store handle, likewise.
    std::shared_ptr<pf::Database> getBatDB();

    // Rows of a table of the local store whose prikey1 is the logged-in user id (every
    // row before a login), as a list; nil when there are none or the store lacks the
    // table. The condition text is accepted and not used.
    Value selectDbMsgFactory(const std::string& tableName, const std::string& condition = "");

  private:
    std::weak_ptr<pf::Database> db_;
    std::weak_ptr<pf::Database> batDb_;
};

extern std::unique_ptr<cfgDBControl> g_cfgDBControl;
