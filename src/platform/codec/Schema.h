// Schema model of the record encoding: record types with typed, tagged fields.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace pf::codec {

// Thrown when a schema cannot be finished or written as a bundle.
class SchemaError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class Kind : uint8_t { Integer, Boolean, String, Binary, Record };

struct FieldDef {
    std::string name;
    int tag = 0;
    Kind kind = Kind::Integer;
    std::string typeName;  // full name of the record type (Kind::Record)
    bool array = false;
    std::string key;   // key field of a map (array of records keyed by that field)
    int decimals = 0;  // decimal places of an integer field or integer array
    // Filled by Schema::finish.
    int typeIndex = -1;  // position of the record type in Schema::types
    int keyTag = -1;     // tag of the key field in the element type
    Value nameKey;       // the name as a table key, made once
    Value keyKey;        // the key field's name as a table key (maps)

    bool isMap() const { return array && !key.empty(); }
};

struct TypeDef {
    std::string name;              // full name ("outer.inner" for nested types)
    std::vector<FieldDef> fields;  // ascending tags after finish()
    // Position of each field by tag, filled by finish().
    std::map<int, size_t> byTag;
    const FieldDef* fieldByTag(int tag) const;
};

struct ProtocolDef {
    std::string name;
    int tag = 0;
    std::string request;   // full type name, empty when absent
    std::string response;  // full type name, empty when absent
};

// A finished schema: types sorted by full name in byte order (the bundle's order).
struct Schema {
    std::vector<TypeDef> types;
    std::vector<ProtocolDef> protocols;  // sorted by tag after finish()

    // Sorts the types and protocols, resolves record types and map keys.
    // Throws SchemaError when a reference resolves to nothing.
    void finish();
    const TypeDef* find(std::string_view fullName) const;
    int indexOf(std::string_view fullName) const;

  private:
    std::map<std::string, size_t, std::less<>> index_;
};

// The schema written in the record encoding itself (the schema bundle).
std::string buildBundle(const Schema& schema);
// Throws the SchemaError buildBundle would throw for this finished schema (a number that
// does not fit in a slot, a reference left unresolved), without building the bundle.
void checkBundle(const Schema& schema);

}  // namespace pf::codec
