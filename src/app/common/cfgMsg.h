// The configuration cache g_cfgMsg: every table of the configuration file in memory,
// looked up by table name, key, or key1 and key2.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    // Tables by name, found by a view of the name: open addressing over a cheap hash of
    // the name's bytes (most lookups name a literal of a dozen bytes).
    class Names {
      public:
        Names();
        ~Names();
        const cfgTable* find(std::string_view name) const;
        // Files `table` under `name`, replacing a table filed there before.
        void put(const std::string& name, std::unique_ptr<cfgTable> table);
        size_t size() const { return entries_.size(); }

      private:
        struct Entry {
            std::string name;
            std::unique_ptr<cfgTable> table;
        };
        struct Slot {
            uint32_t hash = 0;
            uint32_t entry1 = 0;  // entry + 1; 0 for an empty slot
        };
        static uint32_t hashOf(std::string_view name);
        void rehash(size_t slots);
        std::vector<Entry> entries_;
        std::vector<Slot> slots_;  // a power of two, at most half full
    };
    Names cfgMsg_;
};

extern std::unique_ptr<cfgMsg> g_cfgMsg;

// getCfgMsg of g_cfgMsg; nil while g_cfgMsg does not exist.
Value getCfgMsg(const Value& tableName = Value(), const Value& key1 = Value(),
                const Value& key2 = Value());
Value getCfgMsg(const char* tableName, const Value& key1 = Value(), const Value& key2 = Value());
