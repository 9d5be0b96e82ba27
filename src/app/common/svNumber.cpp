
/*
 * Turns decoded numbers into integers inside the range of their kind, or into nothing. Doubles and
 * numeric texts go through svInRange before the cast, while integers are compared directly.
 * Refusals from the number, record and finite checks meet in one set of field names, which limits
 * the log to one line per name until it is reset.
 */
#include <cmath>

#include "app/common/cclog.h"
#include "app/common/svNumber.h"

namespace {

std::set<std::string, std::less<>>& refused() {
    static std::set<std::string, std::less<>> fields;
    return fields;
}

void refuse(std::string_view field, double v) {
    auto& fields = refused();
    if (fields.find(field) != fields.end()) return;
    fields.emplace(field);
    ccErrolog("server number refused (not finite or out of range):", std::string(field), v);
}

// The number a decoded value holds (or its text reads as); nothing for any other value.
std::optional<double> numberOf(const Value& v) {
    if (v.isInt() || v.isReal()) return v.asNumber();
    if (v.isString()) return v.toNumber();
    return std::nullopt;
}

}  // namespace

bool svInRange(double v, SvKind kind) {
    if (!std::isfinite(v)) return false;
    const SvRange r = svRange(kind);
    // The integer toward zero against the bounds, which are exact doubles.
    const double t = std::trunc(v);
    // For a Count, 2147483647.9 truncates to 2147483647 and passes; 2147483648 does not.
    return t >= static_cast<double>(r.lo) && t <= static_cast<double>(r.hi);
}

std::optional<int64_t> svNumber(double v, SvKind kind, std::string_view field) {
    if (!svInRange(v, kind)) {
        refuse(field, v);
        return std::nullopt;
    }
    return static_cast<int64_t>(v);
}

std::optional<int64_t> svNumber(const Value& v, SvKind kind, std::string_view field, int64_t absent) {
    // Compared as integers, because a double would round: 2^53 + 1 would become 2^53 and pass as
    // an Id.
    if (v.isInt()) {
        const SvRange r = svRange(kind);
        const int64_t i = v.asInt();
        if (i < r.lo || i > r.hi) {
            refuse(field, v.asNumber());
            return std::nullopt;
        }
        return i;
    }
    const auto n = numberOf(v);
    // absent is returned as given, without a range check.
    if (!n) return absent;
    return svNumber(*n, kind, field);
}

bool svRecordOk(const Value& record, std::initializer_list<SvField> fields) {
    if (!record.isTable()) return true;
    for (const SvField& f : fields) {
        const Value v = record.get(Value(f.name));
        if (!numberOf(v)) continue;
        if (!svNumber(v, f.kind, f.name)) return false;
    }
    return true;
}

Value svRecordsOk(const Value& map, std::initializer_list<SvField> fields) {
    if (!map.isTable()) return map;
    bool all = true;
    map.tbl()->forEach([&](const Value&, const Value& rec) {
        // Once one record has failed, the rest of this pass skips the check; the second pass tests
        // them again.
        if (all && !svRecordOk(rec, fields)) all = false;
    });
    if (all) return map;
    // Kept records stay under their own keys, so a dropped one leaves a gap.
    Value kept = Value::table();
    map.tbl()->forEach([&](const Value& k, const Value& rec) {
        if (svRecordOk(rec, fields)) kept.set(k, rec);
    });
    return kept;
}

// No range or truncation here: 0.35 stays 0.35.
std::optional<double> svFinite(const Value& v, std::string_view field, std::optional<double> absent) {
    const auto n = numberOf(v);
    if (!n) return absent;
    if (!std::isfinite(*n)) {
        refuse(field, *n);
        return std::nullopt;
    }
    return *n;
}

const std::set<std::string, std::less<>>& svRefusedFields() { return refused(); }
void resetSvRefusedFields() { refused().clear(); }
