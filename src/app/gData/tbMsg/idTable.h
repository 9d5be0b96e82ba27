// A store's table of records keyed by id: a getter with an id gives one record, without an
// id the whole table; the ...All setter replaces, the plain setter patches one record.
#pragma once

#include "platform/value/Value.h"

class IdTable {
  public:
    IdTable() : table_(Value::table()) {}
    // The record under the id (nil when absent); with a nil id the whole table.
    Value get(const Value& id = Value()) const { return id.isNil() ? table_ : table_.get(id); }
    // Stores the record under its `id`; a record without id is ignored.
    void setRecord(const Value& record) {
        const Value id = record.get("id");
        if (!id.isNil()) table_.set(id, record);
    }
    void setById(const Value& id, const Value& record) {
        if (!id.isNil()) table_.set(id, record);
    }
    void remove(const Value& id) {
        if (!id.isNil()) table_.set(id, Value());
    }
    // Replaces the table with the map. Without a map: emptied when emptyOnNil, else kept.
    void setAll(const Value& map, bool emptyOnNil) {
        if (map.isTable())
            table_ = map;
        else if (emptyOnNil)
            table_ = Value::table();
    }
    size_t size() const { return table_.tbl()->size(); }

  private:
    Value table_;
};
