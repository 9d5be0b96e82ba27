// The compiler cannot tie the type tag to the live member of the value's union and warns
// about members it thinks unset; every access here is guarded by the tag.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "platform/value/Value.h"

#include <atomic>
#include <cctype>
#include <cstddef>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const std::string kEmpty;

bool isIntegral(double d) { return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18; }

bool isIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_')) return false;
    return true;
}

void quote(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\%u", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void dumpInto(std::string& out, const Value& v, int depth) {
    if (!v.isTable()) {
        if (v.isString())
            quote(out, v.asString());
        else
            out += v.toString();
        return;
    }
    if (depth <= 0) {
        out += "{...}";
        return;
    }
    const Table& t = *v.tbl();
    out += '{';
    bool first = true;
    int64_t n = t.len();
    t.forEach([&](const Value& k, const Value& val) {
        if (!first) out += ", ";
        first = false;
        if (k.isInt() && k.asInt() >= 1 && k.asInt() <= n) {
            // sequence item: value only
        } else if (k.isString() && isIdentifier(k.asString())) {
            out += k.asString();
            out += " = ";
        } else {
            out += '[';
            dumpInto(out, k, 1);
            out += "] = ";
        }
        dumpInto(out, val, depth - 1);
    });
    out += '}';
}

}  // namespace

std::string numberToText(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    if (d == 0) return "0";  // also -0
    // A whole number of at most 14 digits prints in full under %.14g: as the integer.
    if (std::fabs(d) < 1e14 && d == std::trunc(d)) return std::to_string(static_cast<int64_t>(d));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", d);
    return buf;
}

std::string numberToText(int64_t i) {
    if (i > -100000000000000LL && i < 100000000000000LL) return std::to_string(i);
    return numberToText(static_cast<double>(i));
}

std::optional<double> textToNumber(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    if (b == e) return std::nullopt;
    std::string t(s.substr(b, e - b));
    size_t p = 0;
    bool neg = false;
    if (t[p] == '+' || t[p] == '-') neg = t[p++] == '-';
    if (p + 1 < t.size() && t[p] == '0' && (t[p + 1] == 'x' || t[p + 1] == 'X')) {
        p += 2;
        if (p == t.size()) return std::nullopt;
        double v = 0;
        for (; p < t.size(); ++p) {
            if (!std::isxdigit(static_cast<unsigned char>(t[p]))) return std::nullopt;
            v = v * 16 + (std::isdigit(static_cast<unsigned char>(t[p])) ? t[p] - '0'
                                                                         : (std::tolower(t[p]) - 'a' + 10));
        }
        return neg ? -v : v;
    }
    size_t digits = 0;
    while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p]))) ++p, ++digits;
    if (p < t.size() && t[p] == '.') {
        ++p;
        while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p]))) ++p, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
        ++p;
        if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
        size_t ed = 0;
        while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p]))) ++p, ++ed;
        if (ed == 0) return std::nullopt;
    }
    if (p != t.size()) return std::nullopt;
    return std::strtod(t.c_str(), nullptr);
}

namespace {

// Texts up to this length are taken from a per-thread cache of recently made ones: the
// same short text made again (a key looked up by its literal, a name decoded again) costs
// a hash and a comparison instead of an allocation. One entry per slot, replaced when
// another text lands on it, so the cache stays small.
constexpr size_t kCachedText = 23;
constexpr size_t kTextCacheSlots = 1024;

thread_local bool t_textCacheGone = false;  // texts made during the thread's end skip it

struct TextCache {
    std::shared_ptr<const std::string> slots[kTextCacheSlots];
    ~TextCache() { t_textCacheGone = true; }

    const std::shared_ptr<const std::string>& get(std::string_view s) {
        // FNV-1a over the bytes; short texts make this cheaper than the allocation it saves.
        uint32_t h = 2166136261u;
        for (unsigned char c : s) h = (h ^ c) * 16777619u;
        auto& slot = slots[(h ^ (h >> 15)) & (kTextCacheSlots - 1)];
        if (!slot || *slot != s) slot = std::make_shared<const std::string>(s);
        return slot;
    }
};

std::shared_ptr<const std::string> shortText(std::string_view s) {
    if (t_textCacheGone) return std::make_shared<const std::string>(s);
    thread_local TextCache cache;
    return cache.get(s);
}

}  // namespace

void Value::setText(std::string_view s) {
    if (s.size() <= kCachedText)
        new (&s_) std::shared_ptr<const std::string>(shortText(s));
    else
        new (&s_) std::shared_ptr<const std::string>(std::make_shared<const std::string>(s));
    type_ = Type::String;
}

void Value::setText(std::string&& s) {
    if (s.size() <= kCachedText)
        new (&s_) std::shared_ptr<const std::string>(shortText(s));
    else
        new (&s_) std::shared_ptr<const std::string>(
            std::make_shared<const std::string>(std::move(s)));
    type_ = Type::String;
}

void Value::release() noexcept {
    if (type_ == Type::String)
        s_.~shared_ptr();
    else if (type_ == Type::Table)
        t_.~TablePtr();
    type_ = Type::Nil;
    i_ = 0;
}

// The source may live inside what *this releases (a table's own entry), so it is taken
// first and what *this held is let go after.
void Value::assignHeld(const Value& o) {
    Value keep(o);
    assignHeld(std::move(keep));
}

void Value::assignHeld(Value&& o) noexcept {
    Value keep(std::move(o));
    if (type_ >= Type::String) release();
    if (keep.type_ < Type::String)
        copyPlain(keep);
    else
        moveHeld(keep);
}

Value::Value(const char* s) { setText(std::string_view(s ? s : "")); }
Value::Value(std::string s) { setText(std::move(s)); }
Value::Value(std::string_view s) { setText(s); }
Value::Value(TablePtr t) {
    if (t) {
        type_ = Type::Table;
        new (&t_) TablePtr(std::move(t));
    }
}

Value Value::table() { return Value(std::make_shared<Table>()); }

Value Value::array(std::initializer_list<Value> items) {
    Value v = table();
    for (const auto& it : items) v.tbl()->push(it);
    return v;
}

Value Value::object(std::initializer_list<std::pair<Value, Value>> items) {
    Value v = table();
    v.tbl()->reserve(items.size());  // one allocation of the entries, not one per growth
    for (const auto& [k, val] : items) v.tbl()->set(k, val);
    return v;
}

const char* Value::typeName() const {
    switch (type_) {
        case Type::Nil: return "nil";
        case Type::Bool: return "boolean";
        case Type::Int:
        case Type::Real: return "number";
        case Type::String: return "string";
        case Type::Table: return "table";
    }
    return "?";
}

double Value::textNumber(double def) const {
    if (type_ == Type::String) {
        if (auto n = textToNumber(str())) return *n;
    }
    return def;
}

int64_t Value::asIntSlow(int64_t def) const {
    double d = asNumber(std::nan(""));
    if (std::isnan(d)) return def;
    if (d >= 9.2e18) return INT64_MAX;
    if (d <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(d);
}

const std::string& Value::emptyText() { return kEmpty; }

std::optional<double> Value::toNumber() const {
    if (type_ == Type::Int) return static_cast<double>(i_);
    if (type_ == Type::Real) return d_;
    if (type_ == Type::String) return textToNumber(str());
    return std::nullopt;
}

std::string Value::toString() const {
    switch (type_) {
        case Type::Nil: return "nil";
        case Type::Bool: return i_ ? "true" : "false";
        case Type::Int: return numberToText(i_);
        case Type::Real: return numberToText(d_);
        case Type::String: return str();
        case Type::Table: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "table: %p", static_cast<const void*>(tab()));
            return buf;
        }
    }
    return {};
}

TablePtr Value::tablePtr() const { return type_ == Type::Table ? t_ : nullptr; }

Value Value::get(const Value& key) const { return type_ == Type::Table ? tab()->get(key) : Value(); }

Value Value::get(std::initializer_list<Value> path) const {
    Value cur = *this;
    for (const auto& k : path) {
        if (!cur.isTable()) return Value();
        cur = cur.tab()->get(k);
    }
    return cur;
}

void Value::set(const Value& key, Value v) const {
    if (type_ == Type::Table) tab()->set(key, std::move(v));
}

void Value::push(Value v) const {
    if (type_ == Type::Table) tab()->push(std::move(v));
}

int64_t Value::len() const {
    if (type_ == Type::Table) return tab()->len();
    if (type_ == Type::String) return static_cast<int64_t>(str().size());
    return 0;
}

Value Value::deepCopy() const {
    if (type_ != Type::Table) return *this;
    Value out = table();
    out.tab()->reserve(tab()->size());
    tab()->forEach([&](const Value& k, const Value& v) { out.tab()->set(k, v.deepCopy()); });
    return out;
}

bool Value::operator==(const Value& o) const {
    if (isNumber() && o.isNumber()) {
        if (type_ == Type::Int && o.type_ == Type::Int) return i_ == o.i_;
        return asNumber() == o.asNumber();
    }
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Nil: return true;
        case Type::Bool: return i_ == o.i_;
        case Type::String: return s_ == o.s_ || str() == o.str();
        case Type::Table: return t_ == o.t_;
        default: return false;
    }
}

std::string Value::dump(int maxDepth) const {
    std::string out;
    dumpInto(out, *this, maxDepth);
    return out;
}

size_t Value::hash() const {
    switch (type_) {
        case Type::Nil: return 0;
        case Type::Bool: return i_ ? 1 : 2;
        case Type::Int: return std::hash<int64_t>()(i_);
        case Type::Real:
            if (isIntegral(d_)) return std::hash<int64_t>()(static_cast<int64_t>(d_));
            return std::hash<double>()(d_);
        case Type::String: return std::hash<std::string_view>()(str());
        case Type::Table: return std::hash<const void*>()(tab());
    }
    return 0;
}

// ---- Table ----

bool Value::sameKey(const Value& a, const Value& b) {
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
        case Type::Bool:
        case Type::Int: return a.i_ == b.i_;
        case Type::Real: return a.d_ == b.d_;
        case Type::String: {
            if (a.s_ == b.s_) return true;
            const std::string& x = a.str();
            const std::string& y = b.str();
            return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size()) == 0;
        }
        case Type::Table: return a.t_ == b.t_;
        default: return false;
    }
}

Value Table::normaliseKey(const Value& key) {
    if (key.isReal() && isIntegral(key.d_)) return Value(static_cast<int64_t>(key.d_));
    return key;
}

uint32_t Table::slotHash(const Value& key) {
    if (key.type_ == Value::Type::Int) {
        // Neighbouring integers stay in neighbouring slots (runs of ids keep their locality),
        // while the higher bits folded in break up power-of-two strides.
        uint64_t x = static_cast<uint64_t>(key.i_);
        x ^= (x >> 7) ^ (x >> 15) ^ (x >> 31);
        return static_cast<uint32_t>(x ^ (x >> 32));
    }
    uint64_t h = static_cast<uint64_t>(key.hash()) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 32);
}

size_t Table::findHashed(const Value& key, uint32_t h) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.pos1 == 0) return npos;
        if (s.hash == h && Value::sameKey(entries_[s.pos1 - 1].key, key)) return s.pos1 - 1;
    }
}

size_t Table::find(const Value& key) const {
    if (!slots_.empty()) return findHashed(key, slotHash(key));
    const size_t n = entries_.size();
    if (key.type_ == Value::Type::String) {
        // Row tables: column names, mostly of different lengths.
        const std::string& k = key.str();
        for (size_t i = 0; i < n; ++i) {
            const Value& e = entries_[i].key;
            if (e.type_ != Value::Type::String) continue;
            const std::string& s = e.str();
            if (s.size() == k.size() && std::memcmp(s.data(), k.data(), k.size()) == 0) return i;
        }
        return npos;
    }
    for (size_t i = 0; i < n; ++i)
        if (Value::sameKey(entries_[i].key, key)) return i;
    return npos;
}

void Table::indexInsert(uint32_t h, size_t pos) {
    const size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    while (slots_[i].pos1 != 0) i = (i + 1) & mask;
    slots_[i] = Slot{static_cast<uint32_t>(pos + 1), h};
}

void Table::indexErase(size_t pos) {
    const size_t mask = slots_.size() - 1;
    size_t i = slotHash(entries_[pos].key) & mask;
    while (slots_[i].pos1 != pos + 1) i = (i + 1) & mask;
    // Shift later members of the run back so that probes need no tombstones.
    for (size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
        if (slots_[j].pos1 == 0) break;
        size_t home = slots_[j].hash & mask;
        // j may move to i when its home does not lie cyclically in (i, j].
        bool stays = (i <= j) ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i] = Slot{0, 0};
}

void Table::rebuildIndex(size_t capacity) {
    size_t cap = 16;
    while (cap * 5 < capacity * 8) cap *= 2;  // load at most 5/8
    slots_.assign(cap, Slot{0, 0});
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].key.isNil()) indexInsert(slotHash(entries_[i].key), i);
}

void Table::reserve(size_t n) {
    if (shape_) return;  // a shaped table grows only once it has its own keys
    entries_.reserve(n);
    if (n > kLinear && slots_.size() * 5 < (n + 1) * 8) rebuildIndex(n + 1);
}

const Value* Table::lookup(const Value& key) const {
    if (key.isNil()) return nullptr;
    size_t pos;
    if (shape_) {
        pos = key.isReal() && isIntegral(key.d_) ? shape_->find(Value(static_cast<int64_t>(key.d_)))
                                                 : shape_->find(key);
        return pos == npos ? nullptr : &vals_[pos];
    }
    if (key.isReal() && isIntegral(key.d_))
        pos = find(Value(static_cast<int64_t>(key.d_)));
    else
        pos = find(key);
    return pos == npos ? nullptr : &entries_[pos].value;
}

Value Table::get(const Value& key) const {
    const Value* v = lookup(key);
    return v ? *v : Value();
}

void Table::push(Value v) {
    if (shape_) unshape();
    const Value key(seqLen_ + 1);
    // While every entry is in the sequence, the next position cannot be held yet.
    if (count_ == static_cast<size_t>(seqLen_) && !v.isNil())
        setNew(key, std::move(v));
    else
        set(key, std::move(v));
}

void Table::setNew(const Value& key, Value v) {
    if (shape_) {
        const auto keep = shape_;  // key may be one of its keys
        unshape();
        return setNew(key, std::move(v));
    }
    if (key.isReal()) return set(key, std::move(v));  // normalised there
    if (v.isNil() || key.isNil()) return;
    append(key, std::move(v), slots_.empty() ? 0 : slotHash(key));
}

void Table::setNew(const Value& key, uint32_t hash, Value v) {
    if (shape_) return setNew(key, std::move(v));
    if (key.isReal()) return set(key, std::move(v));
    if (v.isNil() || key.isNil()) return;
    append(key, std::move(v), hash);
}

// Adds an absent key at the end; h is its slot hash when the table is indexed.
void Table::append(const Value& key, Value&& v, uint32_t h) {
    const bool hashed = !slots_.empty();
    const bool isNext = key.isInt() && key.i_ == seqLen_ + 1;
    entries_.emplace_back(key, std::move(v));
    ++count_;
    const size_t at = entries_.size() - 1;
    if (hashed) {
        if ((count_ + 1) * 8 > slots_.size() * 5)
            rebuildIndex(count_ * 2);
        else
            indexInsert(h, at);
    } else if (entries_.size() > kLinear) {
        rebuildIndex(count_ * 2);
    }
    if (isNext) {
        ++seqLen_;
        // When every entry is in the sequence there is no later key to join it.
        if (count_ != static_cast<size_t>(seqLen_))
            while (find(Value(seqLen_ + 1)) != npos) ++seqLen_;
    }
}

void Table::set(const Value& rawKey, Value v) {
    if (rawKey.isNil()) return;
    const Value* kp = &rawKey;
    Value whole;
    if (rawKey.isReal()) {
        if (std::isnan(rawKey.d_)) return;
        if (isIntegral(rawKey.d_)) {
            whole = Value(static_cast<int64_t>(rawKey.d_));
            kp = &whole;
        }
    }
    const Value& key = *kp;
    if (shape_) {
        const size_t at = shape_->find(key);
        if (at != npos && !v.isNil()) {
            if (v.type_ >= Value::Type::String) plainVals_ = false;
            vals_[at] = std::move(v);
            return;
        }
        const auto keep = shape_;  // key may be one of its keys
        unshape();
        return set(key, std::move(v));
    }
    const bool hashed = !slots_.empty();
    const uint32_t h = hashed ? slotHash(key) : 0;
    const size_t pos = hashed ? findHashed(key, h) : find(key);
    if (!v.isNil()) {
        if (pos != npos) {
            entries_[pos].value = std::move(v);
            return;
        }
        append(key, std::move(v), h);
        return;
    }
    if (pos == npos) return;
    const bool inSeq = key.isInt() && key.i_ >= 1 && key.i_ <= seqLen_;
    const int64_t k = key.i_;
    if (hashed) indexErase(pos);
    entries_[pos] = Entry{};  // key may refer to this entry's key: read above
    --count_;
    if (inSeq) seqLen_ = k - 1;
    if (iterating_ == 0 && entries_.size() > 16 && count_ * 2 < entries_.size()) compact();
}

void Table::compact() {
    std::vector<Entry> kept;
    kept.reserve(count_);
    for (auto& e : entries_)
        if (!e.key.isNil()) kept.push_back(std::move(e));
    entries_ = std::move(kept);
    if (entries_.size() > kLinear)
        rebuildIndex(count_ * 2);
    else
        slots_.clear();
}

void Table::insert(int64_t pos, Value v) {
    if (shape_) unshape();
    int64_t n = seqLen_;
    if (pos < 1) pos = 1;
    if (pos > n + 1) pos = n + 1;
    for (int64_t i = n; i >= pos; --i) set(Value(i + 1), get(Value(i)));
    set(Value(pos), std::move(v));
}

Value Table::remove(int64_t pos) {
    if (shape_) unshape();
    int64_t n = seqLen_;
    if (n == 0 || pos < 1 || pos > n) return Value();
    Value out = get(Value(pos));
    for (int64_t i = pos; i < n; ++i) set(Value(i), get(Value(i + 1)));
    set(Value(n), Value());
    return out;
}

void Table::clear() {
    if (shape_) dropValues();
    entries_.clear();
    slots_.clear();
    count_ = 0;
    seqLen_ = 0;
}

void Table::forEach(const std::function<void(const Value&, const Value&)>& fn) const {
    // Entries keep their places while iterating (compaction waits), so walking by index is
    // safe while the callback changes the table; entries added meanwhile lie past `end`.
    struct Guard {
        int& n;
        ~Guard() { --n; }
    } guard{++iterating_};
    // A shaped table that the callback makes take its own keys keeps the same places.
    const size_t end = shape_ ? nvals_ : entries_.size();
    for (size_t i = 0; i < end; ++i) {
        Value k, v;  // copies: the callback may grow the table
        if (shape_) {
            if (i >= nvals_) break;
            k = shape_->keys_[i];
            v = vals_[i];
        } else {
            if (i >= entries_.size()) break;
            if (entries_[i].key.isNil()) continue;
            k = entries_[i].key;
            v = entries_[i].value;
        }
        fn(k, v);
    }
}

std::vector<std::pair<Value, Value>> Table::entries() const {
    std::vector<std::pair<Value, Value>> out;
    if (shape_) {
        out.reserve(nvals_);
        for (size_t i = 0; i < nvals_; ++i) out.emplace_back(shape_->keys_[i], vals_[i]);
        return out;
    }
    out.reserve(count_);
    for (const auto& e : entries_)
        if (!e.key.isNil()) out.emplace_back(e.key, e.value);
    return out;
}

std::vector<Value> Table::keys() const {
    if (shape_) return shape_->keys_;
    std::vector<Value> out;
    out.reserve(count_);
    for (const auto& e : entries_)
        if (!e.key.isNil()) out.push_back(e.key);
    return out;
}

// ---- Shapes ----

std::shared_ptr<const TableShape> TableShape::make(std::vector<Value> keys) {
    auto shape = std::make_shared<TableShape>();
    for (auto& k : keys) {
        if (k.isNil() || (k.isReal() && std::isnan(k.d_))) return nullptr;
        if (k.isReal() && isIntegral(k.d_)) k = Value(static_cast<int64_t>(k.d_));
    }
    shape->keys_ = std::move(keys);
    const size_t n = shape->keys_.size();
    if (n > Table::kLinear) {
        size_t cap = 16;
        while (cap * 5 < n * 8) cap *= 2;
        shape->slots_.assign(cap, 0);
    }
    for (size_t i = 0; i < n; ++i) {
        const Value& k = shape->keys_[i];
        if (shape->slots_.empty()) {
            for (size_t j = 0; j < i; ++j)
                if (Value::sameKey(shape->keys_[j], k)) return nullptr;  // repeated
            continue;
        }
        if (shape->find(k) != npos) return nullptr;  // repeated
        const uint32_t h = Table::slotHash(k);
        const size_t mask = shape->slots_.size() - 1;
        size_t at = h & mask;
        while (shape->slots_[at] != 0) at = (at + 1) & mask;
        shape->slots_[at] = (static_cast<uint64_t>(h) << 32) | (i + 1);
    }
    while (shape->find(Value(shape->seqLen_ + 1)) != npos) ++shape->seqLen_;
    return shape;
}

std::shared_ptr<const TableShape> TableShape::sequence(size_t n) {
    auto shape = std::make_shared<TableShape>();
    shape->keys_.reserve(n);
    for (size_t i = 1; i <= n; ++i) shape->keys_.emplace_back(static_cast<int64_t>(i));
    shape->sequence_ = true;
    shape->seqLen_ = static_cast<int64_t>(n);
    return shape;
}

size_t TableShape::find(const Value& key) const {
    if (sequence_) {
        return key.isInt() && key.i_ >= 1 && static_cast<size_t>(key.i_) <= keys_.size()
                   ? static_cast<size_t>(key.i_ - 1)
                   : npos;
    }
    if (slots_.empty()) {
        for (size_t i = 0; i < keys_.size(); ++i)
            if (Value::sameKey(keys_[i], key)) return i;
        return npos;
    }
    const uint32_t h = Table::slotHash(key);
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const uint64_t s = slots_[i];
        if (s == 0) return npos;
        const size_t at = static_cast<size_t>(s & 0xffffffffu) - 1;
        if ((s >> 32) == h && Value::sameKey(keys_[at], key)) return at;
    }
}

namespace {

// Allocates the control block of a shared table with room for `extra` bytes after it,
// and reports where that room starts; the block is freed whole.
template <typename T>
struct TrailingAlloc {
    using value_type = T;
    size_t extra;
    void** room;
    TrailingAlloc(size_t e, void** r) : extra(e), room(r) {}
    template <typename U>
    TrailingAlloc(const TrailingAlloc<U>& o) : extra(o.extra), room(o.room) {}
    T* allocate(size_t n) {
        const size_t head = (n * sizeof(T) + alignof(Value) - 1) / alignof(Value) * alignof(Value);
        char* p = static_cast<char*>(::operator new(head + extra));
        *room = p + head;
        return reinterpret_cast<T*>(p);
    }
    void deallocate(T* p, size_t) noexcept { ::operator delete(static_cast<void*>(p)); }
    template <typename U>
    bool operator==(const TrailingAlloc<U>& o) const { return extra == o.extra; }
};

}  // namespace

Value Table::shaped(std::shared_ptr<const TableShape> shape, Value* first, size_t n) {
    bool ok = shape && shape->size() == n && n > 0;
    for (size_t i = 0; ok && i < n; ++i) ok = !first[i].isNil();
    if (!ok) {
        Value out = Value::table();
        if (shape)
            for (size_t i = 0; i < n && i < shape->size(); ++i)
                out.tab()->set(shape->keys_[i], std::move(first[i]));
        return out;
    }
    void* room = nullptr;
    TablePtr t = std::allocate_shared<Table>(TrailingAlloc<Table>(n * sizeof(Value), &room));
    Value* vals = static_cast<Value*>(room);
    bool plain = true;
    for (size_t i = 0; i < n; ++i) {
        plain = plain && first[i].type_ < Value::Type::String;
        new (&vals[i]) Value(std::move(first[i]));
    }
    t->shape_ = std::move(shape);
    t->vals_ = vals;
    t->nvals_ = n;
    t->plainVals_ = plain;
    return Value(std::move(t));
}

namespace {

constexpr size_t roundUp(size_t n) {
    return (n + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
           alignof(std::max_align_t);
}

// One allocation that several shared tables are cut from; freed when the last is.
struct GroupBlock {
    std::atomic<size_t> live{0};
    char* cursor;
    char* end;
    // What the next table's allocation places after its control block, and where that
    // room's start is reported: kept here so that the allocator each table keeps is one
    // pointer.
    size_t nextExtra = 0;
    void** nextRoom = nullptr;
    char* begin() { return reinterpret_cast<char*>(this) + roundUp(sizeof(GroupBlock)); }
    // Drops one hold; the last one frees the block.
    void release() noexcept {
        if (live.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        this->~GroupBlock();
        ::operator delete(static_cast<void*>(this));
    }
};

// Places a table's control block and the block's nextExtra bytes after it (reported in
// *nextRoom) in the group's block; one that does not fit is allocated alone. Each holds
// the block: the holds of the tables to be made are taken at once when the block is made.
template <typename T>
struct GroupAlloc {
    using value_type = T;
    GroupBlock* block;
    explicit GroupAlloc(GroupBlock* b) : block(b) {}
    template <typename U>
    GroupAlloc(const GroupAlloc<U>& o) : block(o.block) {}
    T* allocate(size_t n) {
        const size_t head = roundUp(n * sizeof(T));
        const size_t need = roundUp(head + block->nextExtra);
        char* p;
        if (static_cast<size_t>(block->end - block->cursor) >= need) {
            p = block->cursor;
            block->cursor += need;
        } else {
            p = static_cast<char*>(::operator new(need));
        }
        *block->nextRoom = p + head;
        return reinterpret_cast<T*>(p);
    }
    void deallocate(T* t, size_t) noexcept {
        char* p = reinterpret_cast<char*>(t);
        if (p < block->begin() || p >= block->end) ::operator delete(static_cast<void*>(p));
        block->release();
    }
    template <typename U>
    bool operator==(const GroupAlloc<U>& o) const { return block == o.block; }
};

// Room for a table's control block under GroupAlloc: the table, the allocator it keeps,
// its two counts and the pointer to its functions; one that does not fit (another
// library's layout) is allocated alone.
constexpr size_t kGroupHead = roundUp(sizeof(Table) + sizeof(GroupAlloc<Table>) + 16);
#if defined(__GLIBCXX__)
static_assert(roundUp(sizeof(std::_Sp_counted_ptr_inplace<Table, GroupAlloc<Table>,
                                                         std::__default_lock_policy>)) <=
                  kGroupHead,
              "a group's tables fit in its block");
#endif

}  // namespace

Value Table::shapedGroup(std::shared_ptr<const TableShape> shape, Value* first, size_t n,
                         Part* parts, size_t nparts) {
    bool ok = shape && shape->size() == n && n > 0;
    uint64_t plainParts = 0;  // the parts (of the first 64) whose values are all plain
    for (size_t p = 0; ok && p < nparts; ++p) {
        const Part& part = parts[p];
        ok = part.shape && part.shape->size() == part.n && part.n > 0 && part.at < n &&
             first[part.at].isNil();
        bool plain = true;
        for (size_t i = 0; ok && i < part.n; ++i) {
            const Value::Type type = part.first[i].type_;
            ok = type != Value::Type::Nil;
            plain &= type < Value::Type::String;
        }
        if (plain && p < 64) plainParts |= uint64_t{1} << p;
    }
    if (!ok) {  // each made alone
        for (size_t p = 0; p < nparts; ++p)
            if (parts[p].at < n) first[parts[p].at] = shaped(parts[p].shape, parts[p].first, parts[p].n);
        return shaped(std::move(shape), first, n);
    }
    size_t size = roundUp(sizeof(GroupBlock)) + kGroupHead + roundUp(n * sizeof(Value));
    for (size_t p = 0; p < nparts; ++p) size += kGroupHead + roundUp(parts[p].n * sizeof(Value));
    auto* block = new (::operator new(size)) GroupBlock;
    block->cursor = block->begin();
    block->end = reinterpret_cast<char*>(block) + size;
    // A table of the group holding the values moved from [from, from + count); known
    // plain, they are copied without a look at each.
    auto make = [&](std::shared_ptr<const TableShape> s, Value* from, size_t count,
                    bool knownPlain) {
        void* room = nullptr;
        block->nextExtra = count * sizeof(Value);
        block->nextRoom = &room;
        TablePtr t = std::allocate_shared<Table>(GroupAlloc<Table>(block));
        Value* vals = static_cast<Value*>(room);
        bool plain = knownPlain;
        if (knownPlain) {
            for (size_t i = 0; i < count; ++i) {
                new (&vals[i]) Value();
                vals[i].copyPlain(from[i]);
            }
        } else {
            plain = true;
            for (size_t i = 0; i < count; ++i) {
                plain &= from[i].type_ < Value::Type::String;
                new (&vals[i]) Value(std::move(from[i]));
            }
        }
        t->shape_ = std::move(s);
        t->vals_ = vals;
        t->nvals_ = count;
        t->plainVals_ = plain;
        return Value(std::move(t));
    };
    // Held by the tables to be cut from it, and kept while they are made. The block is
    // new, so the count is set plainly: one atomic step per group, not one per table.
    const size_t tables = nparts + 1;
    block->live.store(tables + 1, std::memory_order_relaxed);
    size_t made = 0;
    try {
        for (size_t p = 0; p < nparts; ++p) {
            Value part = make(std::move(parts[p].shape), parts[p].first, parts[p].n,
                              p < 64 && (plainParts >> p & 1));
            ++made;
            // first[at] is nil: taken in place, without an assignment's release.
            new (&first[parts[p].at]) Value(std::move(part));
        }
        Value out = make(std::move(shape), first, n, false);
        block->release();
        return out;
    } catch (...) {  // the holds of the tables not made are given back
        block->live.fetch_sub(tables - made, std::memory_order_relaxed);
        block->release();
        throw;
    }
}

Value Table::shaped(std::shared_ptr<const TableShape> shape, std::vector<Value> values) {
    return shaped(std::move(shape), values.data(), values.size());
}

void Table::dropValues() noexcept {
    if (!plainVals_)
        for (size_t i = 0; i < nvals_; ++i) vals_[i].~Value();
    plainVals_ = false;
    nvals_ = 0;
    shape_.reset();
}

Table::~Table() {
    if (shape_) dropValues();
}

Table::Table(const Table& o) {
    if (o.shape_) {
        entries_.reserve(o.nvals_);
        for (size_t i = 0; i < o.nvals_; ++i) entries_.emplace_back(o.shape_->keys_[i], Value(o.vals_[i]));
        count_ = entries_.size();
        seqLen_ = o.shape_->seqLen_;
        if (entries_.size() > kLinear) rebuildIndex(count_ * 2);
        return;
    }
    entries_ = o.entries_;
    slots_ = o.slots_;
    count_ = o.count_;
    seqLen_ = o.seqLen_;
}

Table& Table::operator=(const Table& o) {
    if (this != &o) {
        Table copy(o);
        clear();
        entries_ = std::move(copy.entries_);
        slots_ = std::move(copy.slots_);
        count_ = copy.count_;
        seqLen_ = copy.seqLen_;
    }
    return *this;
}

void Table::unshape() {
    const auto shape = shape_;
    entries_.clear();
    entries_.reserve(nvals_);
    for (size_t i = 0; i < nvals_; ++i) entries_.emplace_back(shape->keys_[i], std::move(vals_[i]));
    dropValues();
    count_ = entries_.size();
    seqLen_ = shape->seqLen_;
    slots_.clear();
    if (entries_.size() > kLinear) rebuildIndex(count_ * 2);
}
