// The configuration cache g_cfgMsg: every table of the configuration file in memory,
// looked up by table name, key, or key1 and key2.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/value/Value.h"

class cfgTable;

class cfgMsg {
  public:
    cfgMsg();
    ~cfgMsg();

    // Reads every table of the configuration file (through g_cfgDBControl) into the cache,
    // in table-name order; a table already cached under a name is replaced. Without a
    // database handle logs "========not db==== " and leaves the cache as it is.
    void loadAllDb();

    // The lookup:
    //   no table name                -> nil
    //   table name alone             -> the whole table (nil when the file has none)
    //   table name, key1             -> key1 turned into a number (a digit text becomes its
    //                                   number, anything else nil); the row, or of a
    //                                   two-level table the map key2 -> row
    //   table name, key1 and key2    -> the row of a two-level table; key1 not converted
    // The rows are the stored tables themselves (the same table on every lookup); callers
    // must not change them. Tables keyed by one key are held packed and hand out each row
    // as a table when it is first asked for. Lookups are for the thread that loaded.
    Value getCfgMsg(const Value& tableName = Value(), const Value& key1 = Value(),
                    const Value& key2 = Value()) const;
    // The same for a table named by a literal, which then needs no text value made.
    Value getCfgMsg(const char* tableName, const Value& key1 = Value(),
                    const Value& key2 = Value()) const;

    // Files the rows of one table by their key columns into a new in-memory table.
    static Value buildTable(const Value& rows);

    // Number of tables in the cache.
    size_t tableCount() const { return cfgMsg_.size(); }

  private:
    Value lookup(std::string_view tableName, const Value& key1, const Value& key2) const;
    // Looked up by a view of the name as well as by a text (no key made to search).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<cfgTable>, NameHash, std::equal_to<>> cfgMsg_;
};

extern std::unique_ptr<cfgMsg> g_cfgMsg;

// getCfgMsg of g_cfgMsg; nil while g_cfgMsg does not exist.
Value getCfgMsg(const Value& tableName = Value(), const Value& key1 = Value(),
                const Value& key2 = Value());
Value getCfgMsg(const char* tableName, const Value& key1 = Value(), const Value& key2 = Value());
