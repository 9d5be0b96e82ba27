// Record encoder and decoder over a finished Schema.
#include "platform/codec/RecordCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace pf::codec {

namespace {

constexpr int kMaxDepth = 64;  // nesting bound: hostile input must not exhaust the stack

struct Fail {
    std::string why;
};

void putU16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void putU32(std::string& out, uint64_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void putU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint32_t getU16(const unsigned char* p) { return p[0] | (static_cast<uint32_t>(p[1]) << 8); }
uint32_t getU32(const unsigned char* p) {
    return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t getU64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

double pow10(int n) {
    double p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

bool fitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

class Encoder {
  public:
    explicit Encoder(const Schema& s) : s_(s) {}

    void record(const TypeDef& t, const Value& rec, std::string& out, int depth) const {
        if (depth > kMaxDepth) throw Fail{"record nested too deep in " + t.name};
        if (!rec.isTable()) throw Fail{"record of type " + t.name + " is not a table"};
        std::vector<uint16_t> slots;
        std::string data;
        int running = 0;
        for (const auto& f : t.fields) {
            Value v = rec.get(f.nameKey);
            if (v.isNil()) continue;
            int gap = f.tag - running;
            while (gap > 0) {
                int k = std::min(gap, 32768);
                slots.push_back(static_cast<uint16_t>(2 * k - 1));
                gap -= k;
            }
            field(t, f, v, slots, data, depth);
            running = f.tag + 1;
        }
        if (slots.size() > 65535) throw Fail{"too many slots in " + t.name};
        putU16(out, static_cast<uint32_t>(slots.size()));
        for (auto sl : slots) putU16(out, sl);
        out += data;
    }

  private:
    static std::string where(const TypeDef& t, const FieldDef& f) { return t.name + "." + f.name; }

    int64_t integer(const TypeDef& t, const FieldDef& f, const Value& v) const {
        double scale = pow10(f.decimals);
        if (v.isInt() && f.decimals == 0) return v.asInt();
        std::optional<double> d = v.isBool() ? std::nullopt : v.toNumber();
        if (!d) throw Fail{"integer expected for " + where(t, f) + ", got " + v.typeName()};
        double x = *d * scale;
        if (!std::isfinite(x) || std::fabs(x) >= 9.2e18)
            throw Fail{"number out of range for " + where(t, f)};
        if (f.decimals == 0) {
            if (x != std::floor(x))
                throw Fail{"fractional number for integer field " + where(t, f)};
            return static_cast<int64_t>(x);
        }
        return std::llround(x);
    }

    static void chunk(std::string& data, const std::string& bytes) {
        putU32(data, bytes.size());
        data += bytes;
    }

    std::string text(const TypeDef& t, const FieldDef& f, const Value& v) const {
        if (v.isString()) return v.asString();
        if (v.isNumber()) return v.toString();
        throw Fail{"string expected for " + where(t, f) + ", got " + v.typeName()};
    }

    bool boolean(const TypeDef& t, const FieldDef& f, const Value& v) const {
        if (!v.isBool())
            throw Fail{"boolean expected for " + where(t, f) + ", got " + v.typeName()};
        return v.isTrue();
    }

    const TypeDef& recordType(const FieldDef& f) const {
        return s_.types[static_cast<size_t>(f.typeIndex)];
    }

    void field(const TypeDef& t, const FieldDef& f, const Value& v, std::vector<uint16_t>& slots,
               std::string& data, int depth) const {
        if (f.array) {
            if (!v.isTable()) throw Fail{"array expected for " + where(t, f)};
            slots.push_back(0);
            chunk(data, array(t, f, v, depth));
            return;
        }
        switch (f.kind) {
            case Kind::Integer: {
                int64_t n = integer(t, f, v);
                if (n >= 0 && n <= 32766) {
                    slots.push_back(static_cast<uint16_t>((n + 1) * 2));
                } else {
                    slots.push_back(0);
                    std::string b;
                    if (fitsInt32(n))
                        putU32(b, static_cast<uint32_t>(static_cast<int32_t>(n)));
                    else
                        putU64(b, static_cast<uint64_t>(n));
                    chunk(data, b);
                }
                return;
            }
            case Kind::Boolean:
                slots.push_back(boolean(t, f, v) ? 4 : 2);
                return;
            case Kind::String:
            case Kind::Binary:
                slots.push_back(0);
                chunk(data, text(t, f, v));
                return;
            case Kind::Record: {
                slots.push_back(0);
                std::string b;
                record(recordType(f), v, b, depth + 1);
                chunk(data, b);
                return;
            }
        }
    }

    // Map elements in ascending order of their key (numbers before texts).
    static std::vector<Value> mapElements(const FieldDef& f, const Value& v) {
        std::vector<std::pair<Value, Value>> items;  // (sort key, record)
        v.tbl()->forEach([&](const Value& k, const Value& rec) {
            Value key = rec.get(f.keyKey);
            items.emplace_back(key.isNil() ? k : key, rec);
        });
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            const Value& x = a.first;
            const Value& y = b.first;
            if (x.isNumber() && y.isNumber()) return x.asNumber() < y.asNumber();
            if (x.isNumber() != y.isNumber()) return x.isNumber();
            return x.toString() < y.toString();
        });
        std::vector<Value> out;
        out.reserve(items.size());
        for (auto& it : items) out.push_back(std::move(it.second));
        return out;
    }

    std::string array(const TypeDef& t, const FieldDef& f, const Value& v, int depth) const {
        std::vector<Value> elems;
        if (f.isMap()) {
            elems = mapElements(f, v);
        } else {
            int64_t n = v.len();
            elems.reserve(static_cast<size_t>(n));
            for (int64_t i = 1; i <= n; ++i) elems.push_back(v.get(Value(i)));
        }
        std::string b;
        if (elems.empty()) return b;
        switch (f.kind) {
            case Kind::Integer: {
                std::vector<int64_t> nums;
                nums.reserve(elems.size());
                bool wide = false;
                for (const auto& e : elems) {
                    nums.push_back(integer(t, f, e));
                    wide = wide || !fitsInt32(nums.back());
                }
                b.push_back(static_cast<char>(wide ? 8 : 4));
                for (auto n : nums) {
                    if (wide)
                        putU64(b, static_cast<uint64_t>(n));
                    else
                        putU32(b, static_cast<uint32_t>(static_cast<int32_t>(n)));
                }
                break;
            }
            case Kind::Boolean:
                for (const auto& e : elems) b.push_back(boolean(t, f, e) ? 1 : 0);
                break;
            case Kind::String:
            case Kind::Binary:
                for (const auto& e : elems) chunk(b, text(t, f, e));
                break;
            case Kind::Record:
                for (const auto& e : elems) {
                    std::string r;
                    record(recordType(f), e, r, depth + 1);
                    chunk(b, r);
                }
                break;
        }
        return b;
    }

    const Schema& s_;
};

class Decoder {
  public:
    explicit Decoder(const Schema& s) : s_(s) {}

    Value record(const TypeDef& t, std::string_view bytes, int depth) const {
        if (depth > kMaxDepth) throw Fail{"record nested too deep in " + t.name};
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        size_t size = bytes.size();
        if (size < 2) throw Fail{"truncated record of type " + t.name};
        size_t n = getU16(p);
        if (2 + 2 * n > size) throw Fail{"slots past the end in " + t.name};
        size_t pos = 2 + 2 * n;
        Value out = Value::table();
        int64_t tag = 0;
        for (size_t i = 0; i < n; ++i) {
            uint32_t v = getU16(p + 2 + 2 * i);
            if (v & 1) {
                tag += (v + 1) / 2;
                continue;
            }
            const FieldDef* f = tag <= std::numeric_limits<int>::max()
                                    ? t.fieldByTag(static_cast<int>(tag))
                                    : nullptr;
            ++tag;
            if (v == 0) {
                if (size - pos < 4) throw Fail{"truncated chunk in " + t.name};
                size_t len = getU32(p + pos);
                if (len > size - pos - 4) throw Fail{"chunk past the end in " + t.name};
                std::string_view c(bytes.data() + pos + 4, len);
                pos += 4 + len;
                if (f) out.set(f->nameKey, chunkValue(t, *f, c, depth));
                continue;
            }
            if (!f) continue;
            int64_t num = v / 2 - 1;
            if (f->array || f->kind == Kind::String || f->kind == Kind::Binary ||
                f->kind == Kind::Record)
                throw Fail{"number given for " + t.name + "." + f->name};
            if (f->kind == Kind::Boolean)
                out.set(f->nameKey, num != 0);
            else
                out.set(f->nameKey, scaled(*f, num));
        }
        return out;
    }

  private:
    static Value scaled(const FieldDef& f, int64_t n) {
        if (f.decimals == 0) return Value(n);
        return Value(static_cast<double>(n) / pow10(f.decimals));
    }

    const TypeDef& recordType(const FieldDef& f) const {
        return s_.types[static_cast<size_t>(f.typeIndex)];
    }

    Value chunkValue(const TypeDef& t, const FieldDef& f, std::string_view c, int depth) const {
        const auto* p = reinterpret_cast<const unsigned char*>(c.data());
        if (f.array) return array(t, f, c, depth);
        switch (f.kind) {
            case Kind::Integer:
                if (c.size() == 4) return scaled(f, static_cast<int32_t>(getU32(p)));
                if (c.size() == 8) return scaled(f, static_cast<int64_t>(getU64(p)));
                throw Fail{"integer chunk of " + std::to_string(c.size()) + " bytes in " + t.name +
                           "." + f.name};
            case Kind::Boolean:
                throw Fail{"chunk given for boolean " + t.name + "." + f.name};
            case Kind::String:
            case Kind::Binary:
                return Value(c);
            case Kind::Record:
                return record(recordType(f), c, depth + 1);
        }
        return {};
    }

    // Walks the length-prefixed elements of a chunk.
    template <typename Fn>
    static void elements(const TypeDef& t, std::string_view c, Fn&& fn) {
        const auto* p = reinterpret_cast<const unsigned char*>(c.data());
        size_t pos = 0;
        while (pos < c.size()) {
            if (c.size() - pos < 4) throw Fail{"truncated array element in " + t.name};
            size_t len = getU32(p + pos);
            if (len > c.size() - pos - 4) throw Fail{"array element past the end in " + t.name};
            fn(c.substr(pos + 4, len));
            pos += 4 + len;
        }
    }

    Value array(const TypeDef& t, const FieldDef& f, std::string_view c, int depth) const {
        Value out = Value::table();
        if (c.empty()) return out;
        const auto* p = reinterpret_cast<const unsigned char*>(c.data());
        switch (f.kind) {
            case Kind::Integer: {
                size_t sz = p[0];
                if (sz != 4 && sz != 8)
                    throw Fail{"element size " + std::to_string(sz) + " in " + t.name + "." +
                               f.name};
                if ((c.size() - 1) % sz != 0)
                    throw Fail{"integer array length in " + t.name + "." + f.name};
                for (size_t pos = 1; pos < c.size(); pos += sz) {
                    int64_t n = sz == 4 ? static_cast<int32_t>(getU32(p + pos))
                                        : static_cast<int64_t>(getU64(p + pos));
                    out.push(scaled(f, n));
                }
                break;
            }
            case Kind::Boolean:
                for (size_t i = 0; i < c.size(); ++i) out.push(p[i] != 0);
                break;
            case Kind::String:
            case Kind::Binary:
                elements(t, c, [&](std::string_view e) { out.push(Value(e)); });
                break;
            case Kind::Record: {
                const TypeDef& et = recordType(f);
                elements(t, c, [&](std::string_view e) {
                    Value rec = record(et, e, depth + 1);
                    if (f.isMap()) {
                        Value key = rec.get(f.keyKey);
                        if (!key.isNil()) {
                            out.set(key, rec);
                            return;
                        }
                    }
                    out.push(rec);
                });
                break;
            }
        }
        return out;
    }

    const Schema& s_;
};

}  // namespace

RecordCodec::RecordCodec(std::shared_ptr<const Schema> schema) : schema_(std::move(schema)) {}

std::optional<std::string> RecordCodec::encode(std::string_view typeName, const Value& record,
                                               std::string* error) const {
    const TypeDef* t = schema_->find(typeName);
    if (!t) {
        if (error) *error = "unknown type " + std::string(typeName);
        return std::nullopt;
    }
    try {
        std::string out;
        Encoder(*schema_).record(*t, record.isNil() ? Value::table() : record, out, 0);
        return out;
    } catch (const Fail& f) {
        if (error) *error = f.why;
        return std::nullopt;
    }
}

std::optional<Value> RecordCodec::decode(std::string_view typeName, std::string_view bytes,
                                         std::string* error) const {
    const TypeDef* t = schema_->find(typeName);
    if (!t) {
        if (error) *error = "unknown type " + std::string(typeName);
        return std::nullopt;
    }
    try {
        return Decoder(*schema_).record(*t, bytes, 0);
    } catch (const Fail& f) {
        if (error) *error = f.why;
        return std::nullopt;
    }
}

}  // namespace pf::codec
