// Record encoding: encodes and decodes a Value record by type name under a Schema.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/Schema.h"
#include "platform/value/Value.h"

namespace pf::codec {

// Wire layout of one record: a 2-byte slot count, that many 2-byte slots (little-endian),
// then one chunk (4-byte length + bytes) per slot of value 0. An even slot v carries the
// number v/2-1, an odd slot v skips (v+1)/2 absent tags.
// The schema must be finished (Schema::finish) before a codec is made over it.
class RecordCodec {
  public:
    explicit RecordCodec(std::shared_ptr<const Schema> schema);

    // The record's bytes, or nothing when the record cannot be written (unknown type,
    // a value of the wrong kind, a fractional number in a plain integer field); then
    // *error says why.
    std::optional<std::string> encode(std::string_view typeName, const Value& record,
                                      std::string* error = nullptr) const;

    // The record with its present fields by name (maps keyed by their key field), or
    // nothing when the bytes are not a record of that type (lengths past the end, a bad
    // element size, a number where a chunk belongs); then *error says why.
    std::optional<Value> decode(std::string_view typeName, std::string_view bytes,
                                std::string* error = nullptr) const;

    // The same, with every list and map of the record (nested ones too) kept to its first
    // maxEntries elements: the rest are still checked as the format asks, but not built.
    // *dropped (when given) counts the elements left out.
    std::optional<Value> decode(std::string_view typeName, std::string_view bytes, std::size_t maxEntries,
                                std::size_t* dropped, std::string* error = nullptr) const;

    const Schema& schema() const { return *schema_; }

    struct Plan;  // per-type layouts made once from the schema

  private:
    std::shared_ptr<const Schema> schema_;
    std::shared_ptr<const Plan> plan_;
};

}  // namespace pf::codec
