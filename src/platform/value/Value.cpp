#include "platform/value/Value.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

Value::Value(const char* s) : type_(Type::String), p_(std::make_shared<std::string>(s ? s : "")) {}
Value::Value(std::string s) : type_(Type::String), p_(std::make_shared<std::string>(std::move(s))) {}
Value::Value(std::string_view s) : type_(Type::String), p_(std::make_shared<std::string>(s)) {}
Value::Value(TablePtr t) {
    if (t) {
        type_ = Type::Table;
        p_ = std::move(t);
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

double Value::asNumber(double def) const {
    if (type_ == Type::Int) return static_cast<double>(i_);
    if (type_ == Type::Real) return d_;
    if (type_ == Type::String) {
        if (auto n = textToNumber(str())) return *n;
    }
    return def;
}

int64_t Value::asInt(int64_t def) const {
    if (type_ == Type::Int) return i_;
    double d = asNumber(std::nan(""));
    if (std::isnan(d)) return def;
    if (d >= 9.2e18) return INT64_MAX;
    if (d <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(d);
}

const std::string& Value::asString() const { return type_ == Type::String ? str() : kEmpty; }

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

TablePtr Value::tablePtr() const { return type_ == Type::Table ? std::static_pointer_cast<Table>(p_) : nullptr; }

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
        case Type::String: return p_ == o.p_ || str() == o.str();
        case Type::Table: return p_ == o.p_;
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
        case Type::String: return std::hash<std::string>()(str());
        case Type::Table: return std::hash<const void*>()(tab());
    }
    return 0;
}

// ---- Table ----

Value Table::normaliseKey(const Value& key) {
    if (key.isReal() && isIntegral(key.d_)) return Value(static_cast<int64_t>(key.d_));
    return key;
}

Value Table::get(const Value& key) const {
    if (key.isNil()) return Value();
    auto it = index_.find(normaliseKey(key));
    return it == index_.end() ? Value() : entries_[it->second].value;
}

void Table::set(const Value& rawKey, Value v) {
    if (rawKey.isNil() || (rawKey.isReal() && std::isnan(rawKey.d_))) return;
    Value key = normaliseKey(rawKey);
    if (!v.isNil()) {
        // One hash and probe for both cases: a new key is placed at once.
        auto [pos, inserted] = index_.try_emplace(key, entries_.size());
        if (!inserted) {
            entries_[pos->second].value = std::move(v);
            return;
        }
        entries_.push_back(Entry{std::move(key), std::move(v)});
        ++count_;
        const Value& k = entries_.back().key;
        if (k.isInt() && k.i_ == seqLen_ + 1) {
            ++seqLen_;
            while (index_.count(Value(seqLen_ + 1))) ++seqLen_;
        }
        return;
    }
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second] = Entry{};
        index_.erase(it);
        --count_;
        if (key.isInt() && key.i_ >= 1 && key.i_ <= seqLen_) seqLen_ = key.i_ - 1;
        if (iterating_ == 0 && entries_.size() > 16 && count_ * 2 < entries_.size()) compact();
        return;
    }
}

void Table::compact() {
    std::vector<Entry> kept;
    kept.reserve(count_);
    for (auto& e : entries_)
        if (!e.key.isNil()) kept.push_back(std::move(e));
    entries_ = std::move(kept);
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].key, i);
}

void Table::insert(int64_t pos, Value v) {
    int64_t n = seqLen_;
    if (pos < 1) pos = 1;
    if (pos > n + 1) pos = n + 1;
    for (int64_t i = n; i >= pos; --i) set(Value(i + 1), get(Value(i)));
    set(Value(pos), std::move(v));
}

Value Table::remove(int64_t pos) {
    int64_t n = seqLen_;
    if (n == 0 || pos < 1 || pos > n) return Value();
    Value out = get(Value(pos));
    for (int64_t i = pos; i < n; ++i) set(Value(i), get(Value(i + 1)));
    set(Value(n), Value());
    return out;
}

void Table::clear() {
    entries_.clear();
    index_.clear();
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
    const size_t end = entries_.size();
    for (size_t i = 0; i < end && i < entries_.size(); ++i) {
        if (entries_[i].key.isNil()) continue;
        Value k = entries_[i].key, v = entries_[i].value;  // the callback may grow the vector
        fn(k, v);
    }
}

std::vector<std::pair<Value, Value>> Table::entries() const {
    std::vector<std::pair<Value, Value>> out;
    out.reserve(count_);
    for (const auto& e : entries_)
        if (!e.key.isNil()) out.emplace_back(e.key, e.value);
    return out;
}

std::vector<Value> Table::keys() const {
    std::vector<Value> out;
    out.reserve(count_);
    for (const auto& e : entries_)
        if (!e.key.isNil()) out.push_back(e.key);
    return out;
}
