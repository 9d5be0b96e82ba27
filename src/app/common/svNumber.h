// Numbers from the server as the integers the game computes with.
//
// A decoded number is a double (or an integer the decoder kept as it came). Casting a
// double to an integer type is undefined when it is not finite or out of the type's range,
// and sums and products of server integers can overflow; so no code casts a server number
// or a value computed from one. It asks here for the kind of value it wants and gets an
// integer inside the kind's range, or nothing: the number is refused (one log line per
// field name) and the caller keeps what it had or skips the entry.
//
// The ranges are chosen so that what the game does with such values cannot overflow a
// 64-bit integer: a sum or difference of two ids or of an id and a count, a product of two
// counts, indexes or levels, a time plus or minus a count of seconds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/common/svNumber.h"
#include "platform/value/Value.h"

enum class SvKind : uint8_t {
    Id,     // an id or configuration key: |n| <= 2^53 (every integer a double holds exactly)
    Count,  // a count, amount or number of things: |n| <= 2^31 - 1
    Index,  // a place, slot, page or position: |n| <= 2^31 - 1
    Level,  // a level, star, tier or quality: |n| <= 2^31 - 1
    Code,   // a status or kind code: |n| <= 2^31 - 1 (fits an int)
    Time,   // seconds since 1970: |n| <= 253402300799 (the calendar fields of years 1-9999)
};

struct SvRange {
    int64_t lo, hi;
};
constexpr SvRange svRange(SvKind kind) {
    switch (kind) {
        case SvKind::Id: return {-(int64_t{1} << 53), int64_t{1} << 53};
        case SvKind::Time: return {-253402300799, 253402300799};
        default: return {-2147483647, 2147483647};
    }
}

// The integer toward zero of a finite number inside the kind's range; nothing for any
// other number (not finite, or out of range), with one log line naming the field the first
// time that field is refused.
std::optional<int64_t> svNumber(double v, SvKind kind, std::string_view field);
// The same for a decoded value: a number, or a text that reads as one, is checked as above;
// a value that holds no number (nil, a table, any other text) gives `absent`.
std::optional<int64_t> svNumber(const Value& v, SvKind kind, std::string_view field,
                                int64_t absent = 0);

// Whether a number lies inside the kind's range (and is finite); logs nothing.
bool svInRange(double v, SvKind kind);

// A record's numbers checked at a store's boundary: true when every field named that the
// record carries as a number (or numeric text) is finite and inside its kind's range; false
// (with the field logged as above) at the first that is not. Fields the record lacks pass.
struct SvField {
    const char* name;
    SvKind kind;
};
bool svRecordOk(const Value& record, std::initializer_list<SvField> fields);
// A map of records as a store takes it whole: the map itself when every record passes
// svRecordOk, else a copy without the records that do not (entries that are no records are
// kept as they are).
Value svRecordsOk(const Value& map, std::initializer_list<SvField> fields);

// Real numbers of a record that must be finite (health, ratios): the value itself, or
// nothing (logged as above) when it is a number that is not finite; `absent` when it holds
// no number.
std::optional<double> svFinite(const Value& v, std::string_view field, std::optional<double> absent);

inline std::optional<int64_t> svId(double v, std::string_view f) { return svNumber(v, SvKind::Id, f); }
inline std::optional<int64_t> svCount(double v, std::string_view f) { return svNumber(v, SvKind::Count, f); }
inline std::optional<int64_t> svIndex(double v, std::string_view f) { return svNumber(v, SvKind::Index, f); }
inline std::optional<int64_t> svLevel(double v, std::string_view f) { return svNumber(v, SvKind::Level, f); }
inline std::optional<int64_t> svCode(double v, std::string_view f) { return svNumber(v, SvKind::Code, f); }
inline std::optional<int64_t> svTime(double v, std::string_view f) { return svNumber(v, SvKind::Time, f); }

// The field names refused since the start (or the last reset), for the logs' reader and
// tests.
const std::set<std::string, std::less<>>& svRefusedFields();
void resetSvRefusedFields();
