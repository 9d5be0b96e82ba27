// Record encoder and decoder over a finished Schema.
//
// Each codec compiles the schema once into plans: per type, its fields in tag order with
// their kind and scale, a name index for walking a record's entries and a tag index for
// decoding. Encoding writes one output buffer, reserving each record's slot area up front
// and patching chunk lengths in place; decoding reserves each table from the slot or
// element count.
#include "platform/codec/RecordCodec.h"

#include <cstdint>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace pf::codec {

namespace {

constexpr int kMaxDepth = 64;  // nesting bound: hostile input must not exhaust the stack
constexpr int64_t kDenseTags = 1 << 16;  // tag indexes up to this size are plain vectors

struct Fail {
    std::string why;
};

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

// The low N bytes of v, little-endian, at p; the place after them.
template <size_t N>
unsigned char* putLE(unsigned char* p, uint64_t v) {
    for (size_t b = 0; b < N; ++b) p[b] = static_cast<unsigned char>(v >> (8 * b));
    return p + N;
}

bool fitsInt32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// The encoder's range for a scaled number: what it refuses, the decoder refuses too.
bool scaledInRange(double x) { return std::isfinite(x) && std::fabs(x) < 9.2e18; }

// A cheap hash of a field name: its length and three of its bytes. Names of one type
// rarely agree on all four; those that do are told apart by the probe's comparison.
size_t nameHash(std::string_view s) {
    if (s.empty()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    return s.size() * 0x9E37u ^ p[0] * 31u ^ p[s.size() - 1] * 131u ^ p[s.size() / 2] * 7u;
}

}  // namespace

struct RecordCodec::Plan {
    // What the walks read of a field, next to each other.
    struct Field {
        const FieldDef* def = nullptr;
        double scale = 1;
        int typeIndex = -1;  // record type of a record field or array
        int tag = 0;
        int decimals = 0;
        Kind kind = Kind::Integer;
        bool array = false;
        bool map = false;
    };
    struct Type {
        const TypeDef* def = nullptr;
        std::vector<Field> fields;   // the definition's fields, ascending tags
        std::vector<int32_t> byTag;  // tag -> field position, -1 for none (dense tags)
        bool dense = true;
        std::vector<int32_t> names;  // open-addressing name index: position + 1, 0 empty
        size_t nameMask = 0;

        int byName(std::string_view name) const {
            for (size_t i = nameHash(name) & nameMask;; i = (i + 1) & nameMask) {
                const int32_t slot = names[i];
                if (slot == 0) return -1;
                if (fields[static_cast<size_t>(slot - 1)].def->name == name) return slot - 1;
            }
        }
        const Field* tagged(int64_t tag) const {
            if (dense) {
                if (tag < 0 || tag >= static_cast<int64_t>(byTag.size())) return nullptr;
                const int32_t i = byTag[static_cast<size_t>(tag)];
                return i < 0 ? nullptr : &fields[static_cast<size_t>(i)];
            }
            if (tag > std::numeric_limits<int>::max()) return nullptr;
            auto it = def->byTag.find(static_cast<int>(tag));
            return it == def->byTag.end() ? nullptr : &fields[it->second];
        }
    };
    std::vector<Type> types;  // in the order of Schema::types
    // Size of each type's last encoding: the next one reserves that much at once.
    mutable std::vector<std::atomic<size_t>> lastSize;

    explicit Plan(const Schema& s) {
        types.resize(s.types.size());
        lastSize = std::vector<std::atomic<size_t>>(s.types.size());
        for (auto& n : lastSize) n.store(256, std::memory_order_relaxed);
        for (size_t ti = 0; ti < s.types.size(); ++ti) {
            const TypeDef& def = s.types[ti];
            Type& t = types[ti];
            t.def = &def;
            int64_t maxTag = -1;
            for (const auto& f : def.fields) {
                Field pf;
                pf.def = &f;
                pf.scale = pow10(f.decimals);
                pf.typeIndex = f.typeIndex;
                pf.tag = f.tag;
                pf.decimals = f.decimals;
                pf.kind = f.kind;
                pf.array = f.array;
                pf.map = f.isMap();
                t.fields.push_back(pf);
                if (f.tag < 0) t.dense = false;
                maxTag = std::max<int64_t>(maxTag, f.tag);
            }
            if (maxTag >= kDenseTags) t.dense = false;
            if (t.dense) {
                t.byTag.assign(static_cast<size_t>(maxTag + 1), -1);
                for (size_t i = 0; i < def.fields.size(); ++i)
                    t.byTag[static_cast<size_t>(def.fields[i].tag)] = static_cast<int32_t>(i);
            }
            size_t cap = 4;
            while (cap < 2 * def.fields.size()) cap *= 2;
            t.names.assign(cap, 0);
            t.nameMask = cap - 1;
            for (size_t i = 0; i < def.fields.size(); ++i) {
                size_t at = nameHash(def.fields[i].name) & t.nameMask;
                while (t.names[at] != 0) at = (at + 1) & t.nameMask;
                t.names[at] = static_cast<int32_t>(i + 1);
            }
        }
    }
};

namespace {

using Plan = RecordCodec::Plan;

std::string where(const Plan::Type& t, const Plan::Field& f) {
    return t.def->name + "." + f.def->name;
}

class Encoder {
  public:
    // Writes out from its start; out is longer than the bytes while they are written
    // (see finish).
    Encoder(const Plan& plan, std::string& out) : plan_(plan), out_(out), len_(0) {}

    // Cuts the output to the bytes written.
    void finish() { out_.resize(len_); }

    void record(const Plan::Type& t, const Value& rec, int depth) {
        if (depth > kMaxDepth) throw Fail{"record nested too deep in " + t.def->name};
        const Table* tab = rec.tbl();
        if (!tab) throw Fail{"record of type " + t.def->name + " is not a table"};
        // The record's fields by position, found in one walk of its entries.
        const size_t base = present_.size();
        const size_t nf = t.fields.size();
        present_.resize(base + nf, nullptr);
        // Records of a type are mostly made alike, their keys the same text objects in the
        // same order: the field found for the key at each entry position is remembered.
        std::vector<KeyAt>& memo = memoOf(t);
        size_t j = 0;
        tab->eachEntry([&](const Value& k, const Value& v) {
            const size_t at = j++;
            if (!k.isString()) return;
            const std::string* id = &k.asString();
            int i;
            if (at < memo.size() && memo[at].key == id) {
                i = memo[at].field;
            } else {
                i = t.byName(*id);
                if (at >= memo.size()) memo.resize(at + 1);
                memo[at] = KeyAt{id, i};
            }
            if (i >= 0) present_[base + static_cast<size_t>(i)] = &v;
        });
        size_t slots = 0;
        int64_t running = 0;
        for (size_t i = 0; i < nf; ++i) {
            if (!present_[base + i]) continue;
            const int64_t gap = t.fields[i].tag - running;
            if (gap > 0) slots += static_cast<size_t>((gap + 32767) / 32768);
            ++slots;
            running = t.fields[i].tag + 1;
        }
        if (slots > 65535) throw Fail{"too many slots in " + t.def->name};
        size_t slotAt = len_;
        take(2 + 2 * slots);
        put16At(slotAt, static_cast<uint32_t>(slots));
        slotAt += 2;
        running = 0;
        for (size_t i = 0; i < nf; ++i) {
            const Value* v = present_[base + i];
            if (!v) continue;
            const Plan::Field& f = t.fields[i];
            int64_t gap = f.tag - running;
            while (gap > 0) {
                const int64_t k = std::min<int64_t>(gap, 32768);
                put16At(slotAt, static_cast<uint32_t>(2 * k - 1));
                slotAt += 2;
                gap -= k;
            }
            const uint32_t slot = field(t, f, *v, depth);
            put16At(slotAt, slot);
            slotAt += 2;
            running = f.tag + 1;
        }
        present_.resize(base);
    }

  private:
    // A key text seen at an entry position, and the field it names (-1 for none). The
    // record is not changed while it is written, so a text at the same address is the
    // same text.
    struct KeyAt {
        const std::string* key;
        int field;
    };
    std::vector<KeyAt>& memoOf(const Plan::Type& t) {
        for (auto& [type, memo] : memos_)
            if (type == &t) return memo;
        memos_.emplace_back(&t, std::vector<KeyAt>{});
        return memos_.back().second;
    }

    void put16At(size_t at, uint32_t v) {
        out_[at] = static_cast<char>(v & 0xff);
        out_[at + 1] = static_cast<char>((v >> 8) & 0xff);
    }
    // n more bytes at the end of the output, to be written.
    unsigned char* take(size_t n) {
        if (out_.size() - len_ < n) grow(n);
        auto* p = reinterpret_cast<unsigned char*>(out_.data() + len_);
        len_ += n;
        return p;
    }
    void grow(size_t n) { out_.resize(std::max(2 * out_.size(), len_ + n)); }
    void put32(uint32_t v) { putLE<4>(take(4), v); }
    void put64(uint64_t v) {
        put32(static_cast<uint32_t>(v));
        put32(static_cast<uint32_t>(v >> 32));
    }
    // A chunk whose length is patched once its bytes are written.
    size_t openChunk() {
        const size_t at = len_;
        take(4);
        return at;
    }
    void closeChunk(size_t at) {
        const size_t n = len_ - at - 4;
        if (n > std::numeric_limits<uint32_t>::max()) throw Fail{"chunk too long"};
        for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<char>((n >> (8 * i)) & 0xff);
    }
    void chunk(std::string_view bytes) {
        if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw Fail{"chunk too long"};
        put32(static_cast<uint32_t>(bytes.size()));
        if (!bytes.empty()) std::memcpy(take(bytes.size()), bytes.data(), bytes.size());
    }

    static int64_t integer(const Plan::Type& t, const Plan::Field& f, const Value& v) {
        if (v.isInt() && f.decimals == 0) return v.asInt();
        return scaledInteger(t, f, v);
    }
    static int64_t scaledInteger(const Plan::Type& t, const Plan::Field& f, const Value& v) {
        const int decimals = f.decimals;
        const std::optional<double> d =
            v.isNumber() ? std::optional<double>(v.asNumber()) : v.isBool() ? std::nullopt : v.toNumber();
        if (!d) throw Fail{"integer expected for " + where(t, f) + ", got " + v.typeName()};
        const double x = *d * f.scale;
        if (!scaledInRange(x)) throw Fail{"number out of range for " + where(t, f)};
        if (decimals == 0) {
            if (x != std::floor(x))
                throw Fail{"fractional number for integer field " + where(t, f)};
            return static_cast<int64_t>(x);
        }
        return std::llround(x);
    }

    void text(const Plan::Type& t, const Plan::Field& f, const Value& v) {
        if (v.isString())
            chunk(v.asString());
        else if (v.isNumber())
            chunk(v.toString());
        else
            throw Fail{"string expected for " + where(t, f) + ", got " + v.typeName()};
    }

    static bool boolean(const Plan::Type& t, const Plan::Field& f, const Value& v) {
        if (!v.isBool())
            throw Fail{"boolean expected for " + where(t, f) + ", got " + v.typeName()};
        return v.isTrue();
    }

    // The field's slot; its chunk, if any, is appended to the output.
    uint32_t field(const Plan::Type& t, const Plan::Field& f, const Value& v, int depth) {
        if (f.array) {
            const Table* a = v.tbl();
            if (!a) throw Fail{"array expected for " + where(t, f)};
            const size_t at = openChunk();
            array(t, f, *a, depth);
            closeChunk(at);
            return 0;
        }
        switch (f.kind) {
            case Kind::Integer: {
                const int64_t n = integer(t, f, v);
                if (n >= 0 && n <= 32766) return static_cast<uint32_t>((n + 1) * 2);
                if (fitsInt32(n)) {
                    put32(4);
                    put32(static_cast<uint32_t>(static_cast<int32_t>(n)));
                } else {
                    put32(8);
                    put64(static_cast<uint64_t>(n));
                }
                return 0;
            }
            case Kind::Boolean:
                return boolean(t, f, v) ? 4 : 2;
            case Kind::String:
            case Kind::Binary:
                text(t, f, v);
                return 0;
            case Kind::Record: {
                const size_t at = openChunk();
                record(plan_.types[static_cast<size_t>(f.typeIndex)], v, depth + 1);
                closeChunk(at);
                return 0;
            }
        }
        return 0;
    }

    // Map elements in ascending order of their key (numbers before texts), equal keys in
    // table order; pushed onto elems_.
    void mapElements(const Plan::Field& f, const Table& a) {
        struct Item {
            const Value* key;
            const Value* rec;
        };
        std::vector<Item> items;
        items.reserve(a.size());
        a.eachEntry([&](const Value& k, const Value& rec) {
            const Table* r = rec.tbl();
            const Value* key = r ? r->lookup(f.def->keyKey) : nullptr;
            items.push_back({key ? key : &k, &rec});
        });
        auto before = [](const Item& a, const Item& b) {
            const Value& x = *a.key;
            const Value& y = *b.key;
            if (x.isNumber() && y.isNumber()) return x.asNumber() < y.asNumber();
            if (x.isNumber() != y.isNumber()) return x.isNumber();
            if (x.isString() && y.isString()) return x.asString() < y.asString();
            return x.toString() < y.toString();
        };
        if (!std::is_sorted(items.begin(), items.end(), before))
            std::stable_sort(items.begin(), items.end(), before);
        for (const auto& it : items) elems_.push_back(it.rec);
    }

    void array(const Plan::Type& t, const Plan::Field& f, const Table& a, int depth) {
        const size_t base = elems_.size();
        if (f.map) {
            mapElements(f, a);
        } else if (f.kind == Kind::Integer) {
            integers(t, f, a);
            return;
        } else {
            const int64_t n = a.len();
            for (int64_t i = 1; i <= n; ++i) elems_.push_back(a.at(i));
        }
        const size_t n = elems_.size() - base;
        if (n == 0) return;
        switch (f.kind) {
            case Kind::Integer: {
                nums_.clear();
                bool wide = false;
                for (size_t i = 0; i < n; ++i) {
                    nums_.push_back(integer(t, f, *elems_[base + i]));
                    wide = wide || !fitsInt32(nums_.back());
                }
                // The element size, then the numbers, written in place.
                const size_t size = wide ? 8 : 4;
                unsigned char* p = take(1 + n * size);
                *p++ = static_cast<unsigned char>(size);
                if (wide) {
                    for (int64_t v : nums_) p = putLE<8>(p, static_cast<uint64_t>(v));
                } else {
                    for (int64_t v : nums_)
                        p = putLE<4>(p, static_cast<uint32_t>(static_cast<int32_t>(v)));
                }
                break;
            }
            case Kind::Boolean:
                for (size_t i = 0; i < n; ++i)
                    *take(1) = boolean(t, f, *elems_[base + i]) ? 1 : 0;
                break;
            case Kind::String:
            case Kind::Binary:
                for (size_t i = 0; i < n; ++i) text(t, f, *elems_[base + i]);
                break;
            case Kind::Record: {
                const Plan::Type& et = plan_.types[static_cast<size_t>(f.typeIndex)];
                for (size_t i = 0; i < n; ++i) {
                    const size_t at = openChunk();
                    record(et, *elems_[base + i], depth + 1);
                    closeChunk(at);
                }
                break;
            }
        }
        elems_.resize(base);
    }

    // An integer array (not a map): the element size, then its numbers, read straight
    // from the table's sequence.
    void integers(const Plan::Type& t, const Plan::Field& f, const Table& a) {
        const int64_t len = a.len();
        if (len <= 0) return;
        const size_t n = static_cast<size_t>(len);
        if (nums_.size() < n) nums_.resize(n);
        int64_t* nums = nums_.data();
        bool wide = false;
        for (size_t i = 0; i < n; ++i) {
            const int64_t v = integer(t, f, *a.at(static_cast<int64_t>(i + 1)));
            nums[i] = v;
            wide |= !fitsInt32(v);
        }
        const size_t size = wide ? 8 : 4;
        unsigned char* p = take(1 + n * size);
        *p++ = static_cast<unsigned char>(size);
        if (wide) {
            for (size_t i = 0; i < n; ++i) p = putLE<8>(p, static_cast<uint64_t>(nums[i]));
        } else {
            for (size_t i = 0; i < n; ++i)
                p = putLE<4>(p, static_cast<uint32_t>(static_cast<int32_t>(nums[i])));
        }
    }

    const Plan& plan_;
    std::string& out_;
    size_t len_;  // bytes written
    std::vector<const Value*> present_;  // fields of the records being written, by level
    std::vector<const Value*> elems_;    // elements of the arrays being written, by level
    std::vector<int64_t> nums_;          // an integer array's numbers
    std::vector<std::pair<const Plan::Type*, std::vector<KeyAt>>> memos_;  // by record type
};

// Decoded records and arrays are shaped tables: the records of a type with the same
// fields present share one key list, arrays of a length the keys 1..n.
class Decoder {
  public:
    explicit Decoder(const Plan& plan, size_t maxEntries = SIZE_MAX)
        : plan_(plan), last_(plan.types.size()), maxEntries_(maxEntries) {}

    size_t dropped() const { return dropped_; }

    // The record; with key given, also the value of its field tagged key->tag (nil when
    // absent) in key->value, key->known false when the record's field names repeat and
    // the key must be looked up by name in the record made.
    struct Key {
        int tag;
        Value value;
        bool known = false;
    };
    Value record(const Plan::Type& t, std::string_view bytes, int depth, Key* key = nullptr) {
        if (depth > kMaxDepth) throw Fail{"record nested too deep in " + t.def->name};
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const size_t size = bytes.size();
        if (size < 2) throw Fail{"truncated record of type " + t.def->name};
        const size_t n = getU16(p);
        if (2 + 2 * n > size) throw Fail{"slots past the end in " + t.def->name};
        size_t pos = 2 + 2 * n;
        // The present fields' places and values, on stacks shared with nested records:
        // room for one per slot is made at once, nil, and cut to the fields present.
        const size_t base = vals_.size();
        const size_t placed = places_.size();  // arrays use vals_ alone, so the two differ
        vals_.resize(base + n);
        places_.resize(placed + n);
        size_t k = 0;  // fields present so far
        // The record's number arrays, made with it in one allocation at the end.
        const size_t pendingBase = pending_.size();
        const size_t numbersBase = numTop_;
        // Tags only grow along the slots, so each field comes once, in field order.
        int64_t tag = 0;
        for (size_t i = 0; i < n; ++i) {
            const uint32_t v = getU16(p + 2 + 2 * i);
            if (v & 1) {
                tag += (v + 1) / 2;
                continue;
            }
            const Plan::Field* f = t.tagged(tag);
            ++tag;
            if (v == 0) {
                if (size - pos < 4) throw Fail{"truncated chunk in " + t.def->name};
                const size_t len = getU32(p + pos);
                if (len > size - pos - 4) throw Fail{"chunk past the end in " + t.def->name};
                const std::string_view c(bytes.data() + pos + 4, len);
                pos += 4 + len;
                if (f && numberArray(*f) && !c.empty()) {
                    const size_t from = numTop_;
                    stackNumbers(t, *f, c);
                    if (numTop_ > from) {
                        pending_.push_back({k, from, numTop_ - from});
                        // vals_[base + k] stays nil: filled when the record is made
                        places_[placed + k++] = static_cast<uint32_t>(f - t.fields.data());
                        continue;
                    }
                }
                if (f) {
                    Value v = chunkValue(t, *f, c, depth);
                    new (&vals_[base + k]) Value(std::move(v));  // over a nil
                    places_[placed + k++] = static_cast<uint32_t>(f - t.fields.data());
                }
                continue;
            }
            if (!f) continue;
            const int64_t num = v / 2 - 1;
            if (f->array || f->kind == Kind::String || f->kind == Kind::Binary ||
                f->kind == Kind::Record)
                throw Fail{"number given for " + where(t, *f)};
            vals_[base + k] = f->kind == Kind::Boolean ? Value(num != 0) : scaled(t, *f, num);
            places_[placed + k++] = static_cast<uint32_t>(f - t.fields.data());
        }
        const size_t present = k;
        vals_.resize(base + present);
        places_.resize(placed + present);
        auto shape = shapeOf(t, placed);
        if (key && shape) {
            key->known = true;
            key->value = Value();
            for (size_t i = 0; i < present; ++i) {
                if (t.fields[places_[placed + i]].tag != key->tag) continue;
                key->value = vals_[base + i];  // a plain number or a text: never pending
                break;
            }
        }
        Value out;
        if (shape && pending_.size() > pendingBase) {
            parts_.clear();
            for (size_t i = pendingBase; i < pending_.size(); ++i) {
                const Pending& a = pending_[i];
                parts_.push_back({sequence(a.n), numbers_.data() + a.from, a.n, a.at});
            }
            out = Table::shapedGroup(std::move(shape), vals_.data() + base, present,
                                     parts_.data(), parts_.size());
            parts_.clear();
        } else if (!shape) {  // two fields of one name: the later one wins, as in any table
            for (size_t i = pendingBase; i < pending_.size(); ++i) {
                const Pending& a = pending_[i];
                vals_[base + a.at] = Table::shaped(sequence(a.n), numbers_.data() + a.from, a.n);
            }
            out = Value::table();
            for (size_t i = 0; i < present; ++i)
                out.set(t.fields[places_[placed + i]].def->nameKey, std::move(vals_[base + i]));
        } else if (present == 0) {
            out = Value::table();
        } else {
            out = Table::shaped(std::move(shape), vals_.data() + base, present);
        }
        vals_.resize(base);
        places_.resize(placed);
        pending_.resize(pendingBase);
        numTop_ = numbersBase;
        return out;
    }

  private:
    // The shape of a record of type t with the fields at places_[base..] present: the
    // type's last one when the same fields were present.
    std::shared_ptr<const TableShape> shapeOf(const Plan::Type& t, size_t base) {
        auto& [places, shape] = last_[static_cast<size_t>(&t - plan_.types.data())];
        const size_t n = places_.size() - base;
        if (!shape || places.size() != n ||
            !std::equal(places.begin(), places.end(), places_.begin() + base)) {
            places.assign(places_.begin() + base, places_.end());
            std::vector<Value> keys;
            keys.reserve(n);
            for (uint32_t p : places) keys.push_back(t.fields[p].def->nameKey);
            shape = TableShape::make(std::move(keys));
        }
        return shape;
    }
    std::shared_ptr<const TableShape> sequence(size_t n) {
        constexpr size_t kKept = 4096;  // shapes of arrays up to this length are kept
        if (n >= kKept) return TableShape::sequence(n);
        if (seq_.size() <= n) seq_.resize(n + 1);
        if (!seq_[n]) seq_[n] = TableShape::sequence(n);
        return seq_[n];
    }
    void room(size_t n) { reserveMore(vals_, n); }
    // The array of the values pushed on vals_ since base, which are taken off.
    Value arrayFrom(size_t base) {
        const size_t n = vals_.size() - base;
        Value out = n == 0 ? Value::table() : Table::shaped(sequence(n), vals_.data() + base, n);
        vals_.resize(base);
        return out;
    }

    static Value scaled(const Plan::Type& t, const Plan::Field& f, int64_t n) {
        if (f.decimals == 0) return Value(n);
        const double d = static_cast<double>(n) / f.scale;
        if (!scaledInRange(d * f.scale)) throw Fail{"number out of range for " + where(t, f)};
        return Value(d);
    }

    Value chunkValue(const Plan::Type& t, const Plan::Field& f, std::string_view c, int depth) {
        const auto* p = reinterpret_cast<const unsigned char*>(c.data());
        if (f.array) return array(t, f, c, depth);
        switch (f.kind) {
            case Kind::Integer:
                if (c.size() == 4) return scaled(t, f, static_cast<int32_t>(getU32(p)));
                if (c.size() == 8) return scaled(t, f, static_cast<int64_t>(getU64(p)));
                throw Fail{"integer chunk of " + std::to_string(c.size()) + " bytes in " +
                           where(t, f)};
            case Kind::Boolean:
                throw Fail{"chunk given for boolean " + where(t, f)};
            case Kind::String:
            case Kind::Binary:
                return Value(c);
            case Kind::Record:
                return record(plan_.types[static_cast<size_t>(f.typeIndex)], c, depth + 1);
        }
        return {};
    }

    // Walks the length-prefixed elements of a chunk; their number when fn is a counter.
    template <typename Fn>
    static void elements(const Plan::Type& t, std::string_view c, Fn&& fn) {
        const auto* p = reinterpret_cast<const unsigned char*>(c.data());
        size_t pos = 0;
        while (pos < c.size()) {
            if (c.size() - pos < 4) throw Fail{"truncated array element in " + t.def->name};
            const size_t len = getU32(p + pos);
            if (len > c.size() - pos - 4)
                throw Fail{"array element past the end in " + t.def->name};
            fn(c.substr(pos + 4, len));
            pos += 4 + len;
        }
    }
    static size_t countElements(const Plan::Type& t, std::string_view c) {
        size_t n = 0;
        elements(t, c, [&](std::string_view) { ++n; });
        return n;
    }
    // The elements within the bound given to fn; those past it only counted as dropped.
    template <class Fn>
    void keptElements(const Plan::Type& t, std::string_view c, Fn&& fn) {
        size_t n = 0;
        elements(t, c, [&](std::string_view e) {
            if (n++ < maxEntries_)
                fn(e);
            else
                ++dropped_;
        });
    }
    // The elements a list of count keeps.
    size_t kept(size_t count) {
        if (count <= maxEntries_) return count;
        dropped_ += count - maxEntries_;
        return maxEntries_;
    }

    static bool numberArray(const Plan::Field& f) {
        return f.array && !f.map && (f.kind == Kind::Integer || f.kind == Kind::Boolean);
    }
    // The number of elements of a non-empty integer or boolean array chunk, its element
    // size checked.
    static size_t numberCount(const Plan::Type& t, const Plan::Field& f, std::string_view c) {
        if (f.kind == Kind::Boolean) return c.size();
        const size_t sz = static_cast<unsigned char>(c[0]);
        if (sz != 4 && sz != 8)
            throw Fail{"element size " + std::to_string(sz) + " in " + where(t, f)};
        if ((c.size() - 1) % sz != 0) throw Fail{"integer array length in " + where(t, f)};
        return (c.size() - 1) / sz;
    }
    // Those elements (numberCount of them) written over the plain values at d.
    static void fillNumbers(Value* d, const Plan::Type& t, const Plan::Field& f,
                            std::string_view c) {
        const auto* p = reinterpret_cast<const unsigned char*>(c.data());
        if (f.kind == Kind::Boolean) {
            for (size_t i = 0; i < c.size(); ++i) d[i] = Value(p[i] != 0);
            return;
        }
        const size_t sz = p[0];
        const size_t count = (c.size() - 1) / sz;
        p += 1;
        if (f.decimals == 0) {
            if (sz == 4) {
                for (size_t i = 0; i < count; ++i)
                    d[i] = Value(static_cast<int64_t>(static_cast<int32_t>(getU32(p + 4 * i))));
            } else {
                for (size_t i = 0; i < count; ++i)
                    d[i] = Value(static_cast<int64_t>(getU64(p + 8 * i)));
            }
            return;
        }
        for (size_t i = 0; i < count; ++i) {
            const int64_t n = sz == 4 ? static_cast<int32_t>(getU32(p + 4 * i))
                                      : static_cast<int64_t>(getU64(p + 8 * i));
            d[i] = scaled(t, f, n);
        }
    }
    // The elements pushed onto out.
    static void numbers(std::vector<Value>& out, const Plan::Type& t, const Plan::Field& f,
                        std::string_view c) {
        const size_t count = numberCount(t, f, c);
        const size_t at = out.size();
        reserveMore(out, count);
        out.resize(at + count);
        fillNumbers(out.data() + at, t, f, c);
    }
    // The elements put on numbers_, above numTop_: they are plain values, so the vector
    // keeps its length and only grows.
    void stackNumbers(const Plan::Type& t, const Plan::Field& f, std::string_view c) {
        const size_t count = numberCount(t, f, c);
        if (numbers_.size() - numTop_ < count)
            numbers_.resize(std::max(2 * numbers_.size(), numTop_ + count));
        fillNumbers(numbers_.data() + numTop_, t, f, c);
        numTop_ += kept(count);
    }
    // Room on v for n more values, growing it geometrically.
    static void reserveMore(std::vector<Value>& v, size_t n) {
        if (v.capacity() - v.size() < n) v.reserve(std::max(v.size() + n, 2 * v.capacity()));
    }

    Value array(const Plan::Type& t, const Plan::Field& f, std::string_view c, int depth) {
        if (c.empty()) return Value::table();
        const size_t base = vals_.size();  // the elements, on the stack of values
        switch (f.kind) {
            case Kind::Integer:
            case Kind::Boolean:
                numbers(vals_, t, f, c);
                vals_.resize(base + kept(vals_.size() - base));
                return arrayFrom(base);
            case Kind::String:
            case Kind::Binary:
                room(std::min(countElements(t, c), maxEntries_));
                keptElements(t, c, [&](std::string_view e) { vals_.emplace_back(e); });
                return arrayFrom(base);
            case Kind::Record: {
                const Plan::Type& et = plan_.types[static_cast<size_t>(f.typeIndex)];
                if (!f.map) {
                    room(std::min(countElements(t, c), maxEntries_));
                    keptElements(t, c,
                                 [&](std::string_view e) {
                                     Value rec = record(et, e, depth + 1);
                                     vals_.push_back(std::move(rec));
                                 });
                    return arrayFrom(base);
                }
                Value out = Value::table();
                Table& tab = *out.tbl();
                tab.reserve(std::min(countElements(t, c), maxEntries_));
                Key key{f.def->keyTag, Value()};
                keptElements(t, c, [&](std::string_view e) {
                    key.known = false;
                    Value rec = record(et, e, depth + 1, &key);
                    if (!key.known) {
                        const Value* v = rec.tbl()->lookup(f.def->keyKey);
                        key.value = v ? *v : Value();
                    }
                    // An element without its key would land at a position a later key
                    // may take, and be lost: such a map is refused.
                    if (key.value.isNil())
                        throw Fail{"map element without its key " + f.def->key + " in " +
                                   where(t, f)};
                    tab.set(key.value, std::move(rec));
                });
                return out;
            }
        }
        return Value::table();
    }

    const Plan& plan_;
    std::vector<Value> vals_;        // values of the records being read, by level
    std::vector<uint32_t> places_;   // their field places
    struct Pending {
        size_t at;    // place among the record's values
        size_t from;  // first element in numbers_
        size_t n;
    };
    std::vector<Pending> pending_;   // number arrays of the records being read, by level
    std::vector<Value> numbers_;     // their elements, in [0, numTop_)
    size_t numTop_ = 0;
    std::vector<Table::Part> parts_;
    std::vector<std::pair<std::vector<uint32_t>, std::shared_ptr<const TableShape>>> last_;
    std::vector<std::shared_ptr<const TableShape>> seq_;  // array shapes by length
    size_t maxEntries_;   // elements a list or map keeps
    size_t dropped_ = 0;  // elements left out
};

}  // namespace

RecordCodec::RecordCodec(std::shared_ptr<const Schema> schema)
    : schema_(std::move(schema)), plan_(std::make_shared<const Plan>(*schema_)) {}

std::optional<std::string> RecordCodec::encode(std::string_view typeName, const Value& record,
                                               std::string* error) const {
    const int ti = schema_->indexOf(typeName);
    if (ti < 0) {
        if (error) *error = "unknown type " + std::string(typeName);
        return std::nullopt;
    }
    try {
        const Plan::Type& t = plan_->types[static_cast<size_t>(ti)];
        std::atomic<size_t>& last = plan_->lastSize[static_cast<size_t>(ti)];
        std::string out;
        out.resize(last.load(std::memory_order_relaxed));
        Encoder enc(*plan_, out);
        enc.record(t, record.isNil() ? Value::table() : record, 0);
        enc.finish();
        last.store(std::max<size_t>(out.size(), 16), std::memory_order_relaxed);
        return out;
    } catch (const Fail& f) {
        if (error) *error = f.why;
        return std::nullopt;
    }
}

std::optional<Value> RecordCodec::decode(std::string_view typeName, std::string_view bytes,
                                         std::string* error) const {
    const int ti = schema_->indexOf(typeName);
    if (ti < 0) {
        if (error) *error = "unknown type " + std::string(typeName);
        return std::nullopt;
    }
    try {
        Decoder dec(*plan_);
        return dec.record(plan_->types[static_cast<size_t>(ti)], bytes, 0);
    } catch (const Fail& f) {
        if (error) *error = f.why;
        return std::nullopt;
    }
}

std::optional<Value> RecordCodec::decode(std::string_view typeName, std::string_view bytes, std::size_t maxEntries,
                                         std::size_t* dropped, std::string* error) const {
    if (dropped) *dropped = 0;
    const int ti = schema_->indexOf(typeName);
    if (ti < 0) {
        if (error) *error = "unknown type " + std::string(typeName);
        return std::nullopt;
    }
    try {
        Decoder dec(*plan_, maxEntries);
        Value out = dec.record(plan_->types[static_cast<size_t>(ti)], bytes, 0);
        if (dropped) *dropped = dec.dropped();
        return out;
    } catch (const Fail& f) {
        if (error) *error = f.why;
        return std::nullopt;
    }
}

}  // namespace pf::codec
