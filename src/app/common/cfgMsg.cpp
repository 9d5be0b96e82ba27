#include "app/common/cfgMsg.h"

#include "app/common/cclog.h"
#include "app/common/cfgDBControl.h"
#include "platform/module/Module.h"

std::unique_ptr<cfgMsg> g_cfgMsg;

namespace {

bool present(const Value& v) { return !v.isNil(); }

// A row with key1 and key2 goes under key1 then key2; otherwise a row with key goes under
// key; any other row is not stored. A later row with the same key replaces the earlier.
void fileRow(Value& table, const Value& row) {
    const Value key1 = row.get(Value("key1"));
    const Value key2 = row.get(Value("key2"));
    if (present(key1) && present(key2)) {
        Value group = table.get(key1);
        if (!group.isTable()) {
            group = Value::table();
            table.set(key1, group);
        }
        group.set(key2, row);
    } else if (const Value key = row.get(Value("key")); present(key)) {
        table.set(key, row);
    }
}

}  // namespace

Value cfgMsg::buildTable(const Value& rows) {
    Value out = Value::table();
    if (const Table* list = rows.tbl())
        for (int64_t i = 1; i <= list->len(); ++i) fileRow(out, list->get(Value(i)));
    return out;
}

void cfgMsg::loadAllDb() {
    auto db = g_cfgDBControl ? g_cfgDBControl->getDB() : nullptr;
    if (!db) {
        cclog("========not db==== ");
        return;
    }
    auto names = db->tableNames();
    if (!names) {
        cclog("cfgMsg loadAllDb: no table list", db->lastError());
        return;
    }
    for (const auto& name : *names) {
        Value table = Value::table();
        const bool ok = db->forEachRow(name, [&](const Value& row) { fileRow(table, row); });
        if (!ok) cclog("cfgMsg loadAllDb: table not read", name, db->lastError());
        cfgMsg_[name] = std::move(table);
    }
}

Value cfgMsg::getCfgMsg(const Value& tableName, const Value& key1, const Value& key2) const {
    if (!tableName.isString()) return Value();
    auto it = cfgMsg_.find(tableName.asString());
    if (it == cfgMsg_.end()) return Value();
    const Value& table = it->second;
    if (key1.isNil()) return table;
    if (key2.isNil()) {
        auto number = key1.toNumber();
        if (!number) return Value();
        return table.get(Value(*number));
    }
    const Value group = table.get(key1);
    return group.isTable() ? group.get(key2) : Value();
}

Value getCfgMsg(const Value& tableName, const Value& key1, const Value& key2) {
    return g_cfgMsg ? g_cfgMsg->getCfgMsg(tableName, key1, key2) : Value();
}

PF_REGISTER_MODULE("app.common.cfgMsg", [] { g_cfgMsg = std::make_unique<cfgMsg>(); });
