// Value: the dynamic value that wire records, configuration rows and table-literal data travel as.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class Table;
class TableShape;
using TablePtr = std::shared_ptr<Table>;

// nil, boolean, integer, real, string or table. Tables are shared by reference:
// copying a Value that holds a table copies the reference (use deepCopy for a copy).
// Tables are reference-counted: a table that holds itself (a cycle) is never freed
// until the cycle is broken.
class Value {
public:
    enum class Type : uint8_t { Nil, Bool, Int, Real, String, Table };

    Value() noexcept {}
    Value(std::nullptr_t) {}
    Value(bool b) : type_(Type::Bool), i_(b ? 1 : 0) {}
    Value(int v) : type_(Type::Int), i_(v) {}
    Value(unsigned v) : type_(Type::Int), i_(v) {}
    Value(long v) : type_(Type::Int), i_(v) {}
    Value(long long v) : type_(Type::Int), i_(v) {}
    Value(unsigned long v) : type_(Type::Int), i_(static_cast<int64_t>(v)) {}
    Value(unsigned long long v) : type_(Type::Int), i_(static_cast<int64_t>(v)) {}
    Value(double v) : type_(Type::Real), d_(v) {}
    Value(float v) : type_(Type::Real), d_(v) {}
    Value(const char* s);
    Value(std::string s);
    Value(std::string_view s);
    Value(TablePtr t);

    // A new empty table.
    static Value table();
    // A new table holding the given values at 1..n.
    static Value array(std::initializer_list<Value> items);
    // A new table from key/value pairs, in the order given.
    static Value object(std::initializer_list<std::pair<Value, Value>> items);

    Type type() const { return type_; }
    const char* typeName() const;
    bool isNil() const { return type_ == Type::Nil; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isInt() const { return type_ == Type::Int; }
    bool isReal() const { return type_ == Type::Real; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Real; }
    bool isString() const { return type_ == Type::String; }
    bool isTable() const { return type_ == Type::Table; }

    // Script truth: everything but nil and false is true.
    bool truthy() const { return !(type_ == Type::Nil || (type_ == Type::Bool && i_ == 0)); }
    // True only for the boolean true.
    bool isTrue() const { return type_ == Type::Bool && i_ != 0; }

    // The number this value holds, or that its text reads as (see toNumber); else def.
    double asNumber(double def = 0) const {
        if (type_ == Type::Int) return static_cast<double>(i_);
        if (type_ == Type::Real) return d_;
        return textNumber(def);
    }
    // asNumber truncated toward zero to an integer; def when there is no number.
    int64_t asInt(int64_t def = 0) const { return type_ == Type::Int ? i_ : asIntSlow(def); }
    // The boolean, or def for a non-boolean.
    bool asBool(bool def = false) const { return type_ == Type::Bool ? i_ != 0 : def; }
    // The text held, or an empty text for a non-string.
    const std::string& asString() const { return type_ == Type::String ? str() : emptyText(); }

    // Number conversion of the script language: a number is itself; a text of a decimal
    // number (sign, decimals, exponent; surrounding spaces allowed) or of a hexadecimal
    // integer ("0x10") gives that number; anything else gives nothing.
    std::optional<double> toNumber() const;
    // The value as text: strings as they are, numbers by the number-to-text rule,
    // "true"/"false", "nil", and "table: 0x..." for tables.
    std::string toString() const;

    // Table access. On a non-table, get returns nil and set/push do nothing.
    Table* tbl() const { return type_ == Type::Table ? tab() : nullptr; }
    TablePtr tablePtr() const;
    Value get(const Value& key) const;
    Value operator[](const Value& key) const { return get(key); }
    Value get(std::initializer_list<Value> path) const;  // nested get, nil when a step is missing
    void set(const Value& key, Value v) const;
    void push(Value v) const;  // append at len()+1
    int64_t len() const;       // sequence length of a table, byte length of a string, else 0

    Value deepCopy() const;

    // Raw equality: same type (integer and real compare by number), same contents for
    // strings, same object for tables. 5 and "5" differ.
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    // A readable dump for logs and tests: {1, 2, a = "x"} in insertion order.
    std::string dump(int maxDepth = 8) const;

    // For use as a hash key (numbers normalised).
    size_t hash() const;

    // Numbers, booleans and nil are copied inline; texts and tables out of line.
    Value(const Value& o) {
        if (o.type_ < Type::String)
            copyPlain(o);
        else
            copyHeld(o);
    }
    // A moved-from text or table is left nil.
    Value(Value&& o) noexcept {
        if (o.type_ < Type::String)
            copyPlain(o);
        else
            moveHeld(o);
    }
    Value& operator=(const Value& o) {
        if (type_ < Type::String && o.type_ < Type::String)
            copyPlain(o);
        else if (this != &o)
            assignHeld(o);
        return *this;
    }
    Value& operator=(Value&& o) noexcept {
        if (type_ < Type::String && o.type_ < Type::String)
            copyPlain(o);
        else if (this != &o)
            assignHeld(std::move(o));
        return *this;
    }
    ~Value() {
        if (type_ >= Type::String) release();
    }

private:
    // 24 bytes: the tag and a 16-byte payload. A text is held out of line and shared on
    // copy, so a copy of any value is a tag and at most one reference count; short texts
    // come from a small per-thread cache of recent ones (see setText).
    Type type_ = Type::Nil;
    union {
        int64_t i_ = 0;
        double d_;
        std::shared_ptr<const std::string> s_;
        TablePtr t_;
    };
    const std::string& str() const { return *s_; }
    static const std::string& emptyText();
    double textNumber(double def) const;  // asNumber of a non-number
    int64_t asIntSlow(int64_t def) const;
    Table* tab() const { return t_.get(); }
    void setText(std::string_view s);
    void setText(std::string&& s);
    void release() noexcept;
    void copyPlain(const Value& o) {
        type_ = o.type_;
        i_ = o.i_;
    }
    // o holds a text or table; *this holds nothing.
    void copyHeld(const Value& o) {
        type_ = o.type_;
        if (type_ == Type::String)
            new (&s_) std::shared_ptr<const std::string>(o.s_);
        else
            new (&t_) TablePtr(o.t_);
    }
    // The same, leaving o nil.
    void moveHeld(Value& o) noexcept {
        type_ = o.type_;
        if (type_ == Type::String) {
            new (&s_) std::shared_ptr<const std::string>(std::move(o.s_));
            o.s_.~shared_ptr();
        } else {
            new (&t_) TablePtr(std::move(o.t_));
            o.t_.~TablePtr();
        }
        o.type_ = Type::Nil;
        o.i_ = 0;
    }
    void assignHeld(const Value& o);
    void assignHeld(Value&& o) noexcept;
    static bool sameKey(const Value& a, const Value& b);

    friend class Table;
    friend class TableShape;
};
static_assert(sizeof(Value) == 24, "a Value is a tag and a 16-byte payload");

// Number-to-text rule: shortest form with up to 14 significant digits; whole numbers
// without a point; 1e14 and above, and non-zero magnitudes below 1e-4, in exponent form.
std::string numberToText(double d);
std::string numberToText(int64_t i);

// Text to number under the rule of Value::toNumber.
std::optional<double> textToNumber(std::string_view s);

// A key list shared by tables of one shape (the decoded records of a type, arrays of one
// length). Such a table holds only its values, in the shape's key order, until it is
// changed in a way the shape cannot hold; then it takes its own copy of the keys.
class TableShape {
public:
    // Distinct, non-nil keys in order (integral reals are normalised); nullptr when a key
    // is nil, NaN or repeated.
    static std::shared_ptr<const TableShape> make(std::vector<Value> keys);
    // The keys 1..n.
    static std::shared_ptr<const TableShape> sequence(size_t n);
    size_t size() const { return keys_.size(); }

private:
    friend class Table;
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t find(const Value& key) const;  // place of a normalised key, or npos
    std::vector<Value> keys_;
    std::vector<uint64_t> slots_;  // open-addressing index: (hash << 32) | (place + 1)
    bool sequence_ = false;
    int64_t seqLen_ = 0;
};

// An insertion-ordered table with script-language keys. Real keys with an integral value
// are the same key as that integer. Setting a key to nil removes it.
class Table {
public:
    // Provided, not defaulted: a new table's members are set one by one, not by clearing
    // the whole object first (a made table is value-initialised).
    Table() noexcept {}
    // A copy holds the same entries in the same order, as a table of its own keys.
    Table(const Table& o);
    Table& operator=(const Table& o);
    ~Table();

    Value get(const Value& key) const;
    void set(const Value& key, Value v);
    bool has(const Value& key) const { return !get(key).isNil(); }
    // A table of the shape's keys holding these values (as many as keys, none nil).
    static Value shaped(std::shared_ptr<const TableShape> shape, std::vector<Value> values);
    // The same, moving the values out of [first, first + n): the table and its values
    // are one allocation.
    static Value shaped(std::shared_ptr<const TableShape> shape, Value* first, size_t n);
    // A shaped table to be made along with another (see shapedGroup).
    struct Part {
        std::shared_ptr<const TableShape> shape;
        Value* first;  // its values, moved out
        size_t n;
        size_t at;  // the place among the outer table's values it fills (nil until then)
    };
    // As shaped, where some of the values are themselves shaped tables (a record and its
    // arrays): all of them are cut from one allocation, freed when the last of them is.
    // Each is a table of its own in every other respect.
    static Value shapedGroup(std::shared_ptr<const TableShape> shape, Value* first, size_t n,
                             Part* parts, size_t nparts);

    // Length of the sequence 1..n of present integer keys.
    int64_t len() const { return shape_ ? shape_->seqLen_ : seqLen_; }
    void push(Value v);
    // Sets a key the table does not hold yet (not nil, not a real with an integral value),
    // without searching for it first: for filling a new table with distinct keys.
    void setNew(const Value& key, Value v);
    // The same with the key's hash given (keyHash(key)), for keys set again and again.
    void setNew(const Value& key, uint32_t hash, Value v);
    static uint32_t keyHash(const Value& key) { return slotHash(key); }
    // Insert at pos (1-based), shifting later sequence items up.
    void insert(int64_t pos, Value v);
    // Remove at pos (1-based), shifting later sequence items down; returns the removed value.
    Value remove(int64_t pos);
    size_t size() const { return shape_ ? nvals_ : count_; }
    bool empty() const { return size() == 0; }
    void clear();

    // The value held under key, without a copy; nullptr when absent. The pointer is valid
    // until the table changes.
    const Value* lookup(const Value& key) const;
    // The value at sequence position i (1-based), as lookup(Value(i)) but without a search
    // when the sequence was filled in order.
    const Value* at(int64_t i) const {
        if (shape_) {
            if (shape_->sequence_ && i >= 1 && static_cast<size_t>(i) <= nvals_)
                return &vals_[static_cast<size_t>(i - 1)];
            return lookup(Value(i));
        }
        if (i >= 1 && static_cast<size_t>(i) <= entries_.size()) {
            const Value& k = entries_[static_cast<size_t>(i - 1)].key;
            if (k.type_ == Value::Type::Int && k.i_ == i) return &entries_[static_cast<size_t>(i - 1)].value;
        }
        return lookup(Value(i));
    }
    // Calls fn(key, value) for each present entry in insertion order, without copies; fn
    // must not change the table.
    template <typename Fn>
    void eachEntry(Fn&& fn) const {
        if (shape_) {
            for (size_t i = 0; i < nvals_; ++i) fn(shape_->keys_[i], vals_[i]);
            return;
        }
        for (const auto& e : entries_)
            if (!e.key.isNil()) fn(e.key, e.value);
    }

    // Iterate present entries in insertion order. The callback may set existing keys
    // (including to nil) but entries added during iteration are not visited.
    void forEach(const std::function<void(const Value& key, const Value& value)>& fn) const;
    // Entries in insertion order (a snapshot).
    std::vector<std::pair<Value, Value>> entries() const;
    // Keys in insertion order (a snapshot).
    std::vector<Value> keys() const;

    // Room for n entries without growing.
    void reserve(size_t n);

private:
    static Value normaliseKey(const Value& key);
    // Tables of up to this many entry places are searched linearly and have no index.
    static constexpr size_t kLinear = 8;
    static uint32_t slotHash(const Value& key);
    // Place in entries_ of a (normalised, non-nil) key, or npos.
    size_t find(const Value& key) const;
    size_t findHashed(const Value& key, uint32_t h) const;
    void indexInsert(uint32_t h, size_t pos);
    void indexErase(size_t pos);
    void rebuildIndex(size_t capacity);
    void compact();
    void append(const Value& key, Value&& v, uint32_t h);
    mutable int iterating_ = 0;  // compaction waits while a forEach runs
    // While shaped: every value is a number, boolean or nil, so none needs releasing.
    bool plainVals_ = false;

    struct Entry {
        Entry() = default;
        Entry(const Value& k, Value&& v) : key(k), value(std::move(v)) {}
        Value key;
        Value value;
    };
    // Open-addressing index of live entries: position + 1 (0 = empty) and the key's hash.
    struct Slot {
        uint32_t pos1;
        uint32_t hash;
    };
    static constexpr size_t npos = static_cast<size_t>(-1);
    std::vector<Entry> entries_;  // removed entries have a nil key
    std::vector<Slot> slots_;     // empty while the table is small
    size_t count_ = 0;
    int64_t seqLen_ = 0;
    // While shaped: the keys are the shape's, the values in vals_[0, nvals_), which lie in
    // the table's own allocation, right after it; entries_ is unused.
    std::shared_ptr<const TableShape> shape_;
    Value* vals_ = nullptr;
    size_t nvals_ = 0;
    void dropValues() noexcept;  // destroys the shaped values, leaving no shape
    void unshape();  // into entries of its own, in the same order
    friend class TableShape;
};
