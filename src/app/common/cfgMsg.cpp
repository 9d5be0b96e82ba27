#include "app/common/cfgMsg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/common/cclog.h"
#include "app/common/cfgDBControl.h"
#include "platform/module/Module.h"

std::unique_ptr<cfgMsg> g_cfgMsg;

namespace {

bool present(const Value& v) { return !v.isNil(); }

// A row with key1 and key2 goes under key1 then key2; otherwise a row with key goes under
// key; any other row is not stored. A later row with the same key replaces the earlier.
void fileRow(Value& table, const Value& row) {
    const Value key1 = row.get(Value("key1"));
    const Value key2 = row.get(Value("key2"));
    if (present(key1) && present(key2)) {
        Value group = table.get(key1);
        if (!group.isTable()) {
            group = Value::table();
            table.set(key1, group);
        }
        group.set(key2, row);
    } else if (const Value key = row.get(Value("key")); present(key)) {
        table.set(key, row);
    }
}

bool wholeNumber(double d) { return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18; }

// Integer key -> row position, by open addressing, sized once for its keys; a later put
// of a key replaces.
class KeyIndex {
  public:
    static constexpr uint32_t kNone = UINT32_MAX;

    void size(size_t keys) {
        size_t cap = 16;
        while (cap * 3 < keys * 5) cap *= 2;  // load at most 3/5
        slots_.assign(cap, Slot{});
    }
    void put(int64_t key, uint32_t row) {
        Slot& s = probe(key);
        s.key = key;
        s.row1 = row + 1;
    }
    uint32_t find(int64_t key) const {
        if (slots_.empty()) return kNone;
        const size_t mask = slots_.size() - 1;
        for (size_t i = mix(key) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.row1 == 0) return kNone;
            if (s.key == key) return s.row1 - 1;
        }
    }

  private:
    struct Slot {
        int64_t key = 0;
        uint32_t row1 = 0;  // row + 1; 0 for an empty slot
    };
    static size_t mix(int64_t k) {
        uint64_t x = static_cast<uint64_t>(k);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }
    Slot& probe(int64_t key) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = mix(key) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.row1 == 0 || s.key == key) return s;
        }
    }
    std::vector<Slot> slots_;
};

// Texts in blocks that never move, so a cell can point at its text.
class TextArena {
  public:
    // The stored copy: a 4-byte length, then the bytes.
    const char* store(std::string_view s) {
        const size_t need = 4 + s.size();
        if (need > left_) {
            next_ = std::min<size_t>(next_ * 2, 256 * 1024);
            const size_t size = std::max(need, next_);
            blocks_.push_back(std::make_unique<char[]>(size));
            at_ = blocks_.back().get();
            left_ = size;
        }
        char* p = at_;
        const auto n = static_cast<uint32_t>(s.size());
        std::memcpy(p, &n, 4);
        std::memcpy(p + 4, s.data(), s.size());
        at_ += need;
        left_ -= need;
        return p;
    }
    static std::string_view read(const char* p) {
        uint32_t n;
        std::memcpy(&n, p, 4);
        return {p + 4, n};
    }

  private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* at_ = nullptr;
    size_t left_ = 0;
    size_t next_ = 2048;
};

}  // namespace

// The cells of the table being read, row after row; kept from table to table during a
// load so that its memory is reused and each table takes exactly the room it needs.
struct cfgLoadBuffer {
    std::vector<uint8_t> types;   // Value::Type per cell
    std::vector<uint64_t> cells;  // integer, real bits, or address of the stored text
};

// One cached table. A table keyed by `key` alone is held packed, column by column: each
// column in the narrowest form its cells allow (32- or 64-bit integers, reals, texts, or a
// type byte and eight bytes per cell when it mixes types or holds empty cells), texts in
// blocks shared by equal neighbours, an index by key, and each row made into a table when
// first asked for. Any other table (two-level, or without a key column) is filed as
// tables at once.
class cfgTable {
  public:
    explicit cfgTable(cfgLoadBuffer& buffer) : buf_(&buffer) {}

    void begin(const std::vector<Value>& columns) {
        int k = -1, k1 = -1, k2 = -1;
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::string& n = columns[c].asString();
            if (n == "key") k = static_cast<int>(c);
            if (n == "key1") k1 = static_cast<int>(c);
            if (n == "key2") k2 = static_cast<int>(c);
        }
        packed_ = k >= 0 && (k1 < 0 || k2 < 0);
        if (!packed_) {
            whole_ = Value::table();
            return;
        }
        keyCol_ = k;
        names_ = columns;
        for (const auto& n : names_) hashes_.push_back(Table::keyHash(n));
        lastText_.assign(columns.size(), nullptr);
        buf_->types.clear();
        buf_->cells.clear();
    }

    void add(const pf::RowCells& r) {
        if (!packed_) {
            fileRow(whole_, r.row());
            return;
        }
        const auto keyType = r.type(keyCol_);
        if (keyType == Value::Type::Nil) return;  // not filed
        const auto row = static_cast<uint32_t>(rows_);
        if (keyType == Value::Type::Int ||
            (keyType == Value::Type::Real && wholeNumber(r.real(keyCol_)))) {
            ++numberKeys_;  // indexed once all rows are in
        } else {
            if (!otherKeys_.isTable()) otherKeys_ = Value::table();
            otherKeys_.set(keyType == Value::Type::Real ? Value(r.real(keyCol_))
                                                        : Value(r.text(keyCol_)),
                           Value(static_cast<int64_t>(row)));
        }
        const int cols = r.size();
        const size_t at = buf_->cells.size();
        buf_->types.resize(at + static_cast<size_t>(cols));
        buf_->cells.resize(at + static_cast<size_t>(cols));
        uint8_t* types = buf_->types.data() + at;
        uint64_t* cells = buf_->cells.data() + at;
        for (int c = 0; c < cols; ++c) {
            const auto t = r.type(c);
            uint64_t bits = 0;
            if (t == Value::Type::Int) {
                bits = static_cast<uint64_t>(r.integer(c));
            } else if (t == Value::Type::Real) {
                const double d = r.real(c);
                std::memcpy(&bits, &d, sizeof bits);
            } else if (t == Value::Type::String) {
                bits = storeText(static_cast<size_t>(c), r.text(c));
            }
            types[c] = static_cast<uint8_t>(t);
            cells[c] = bits;
        }
        ++rows_;
    }

    // After the last row: the columns in their forms, and the index of whole-number keys.
    void finish() {
        if (!packed_) return;
        pack();
        buf_ = nullptr;
        lastText_ = {};
        if (numberKeys_ == 0) return;
        index_.size(numberKeys_);
        for (size_t r = 0; r < rows_; ++r) {
            const Value key = keyOf(r);
            if (key.isInt())
                index_.put(key.asInt(), static_cast<uint32_t>(r));
            else if (key.isReal() && wholeNumber(key.asNumber()))
                index_.put(static_cast<int64_t>(key.asNumber()), static_cast<uint32_t>(r));
        }
    }

    // The row under a key (numbers normalised as table keys), or nil.
    Value byKey(const Value& key) const {
        if (!packed_) return whole_.get(key);
        if (key.isInt()) return rowOrNil(index_.find(key.asInt()));
        if (key.isReal() && wholeNumber(key.asNumber()))
            return rowOrNil(index_.find(static_cast<int64_t>(key.asNumber())));
        if (!otherKeys_.isTable()) return Value();
        const Value at = otherKeys_.get(key);
        return at.isInt() ? row(static_cast<size_t>(at.asInt())) : Value();
    }

    // The whole table: key -> row, in the order the keys first appeared.
    const Value& whole() const {
        if (packed_ && whole_.isNil()) {
            whole_ = Value::table();
            whole_.tbl()->reserve(rows_);
            for (size_t i = 0; i < rows_; ++i) {
                const Value key = keyOf(i);
                // A key's place is where it first appears; its row, the last with that key.
                const bool last = byKeyRow(key) == i;
                whole_.set(key, last ? row(i) : Value(true));
            }
        }
        return whole_;
    }

  private:
    // How a column's cells are held.
    enum class Form : uint8_t {
        Empty,  // every cell empty
        Int32,  // int32_t per cell
        Int64,  // int64_t per cell
        Real,   // double per cell
        Text,   // address of the stored text per cell
        Mixed,  // uint64_t bits per cell, then a type byte per cell
    };
    struct Column {
        Form form = Form::Empty;
        size_t at = 0;  // start in data_, in 8-byte words
    };

    // A text cell: the stored copy, shared with the column's previous text when equal.
    uint64_t storeText(size_t col, std::string_view s) {
        const char* prev = lastText_[col];
        if (!prev || TextArena::read(prev) != s) prev = lastText_[col] = texts_.store(s);
        return reinterpret_cast<uintptr_t>(prev);
    }

    // Chooses each column's form from its cells in the load buffer and copies them there.
    void pack() {
        const size_t cols = names_.size();
        const uint8_t* types = buf_->types.data();
        const uint64_t* cells = buf_->cells.data();
        columns_.assign(cols, Column{});
        size_t words = 0;
        for (size_t c = 0; c < cols; ++c) {
            bool same = true, narrow = true;
            const uint8_t first = rows_ ? types[c] : 0;
            for (size_t r = 0; r < rows_; ++r) {
                const size_t i = r * cols + c;
                same = same && types[i] == first;
                narrow = narrow && (types[i] != static_cast<uint8_t>(Value::Type::Int) ||
                                    static_cast<int64_t>(cells[i]) ==
                                        static_cast<int32_t>(static_cast<int64_t>(cells[i])));
            }
            Column& col = columns_[c];
            col.at = words;
            if (!same) {
                col.form = Form::Mixed;
                words += rows_ + (rows_ + 7) / 8;
                continue;
            }
            switch (static_cast<Value::Type>(first)) {
                case Value::Type::Int:
                    col.form = narrow ? Form::Int32 : Form::Int64;
                    words += narrow ? (rows_ + 1) / 2 : rows_;
                    break;
                case Value::Type::Real:
                    col.form = Form::Real;
                    words += rows_;
                    break;
                case Value::Type::String:
                    col.form = Form::Text;
                    words += rows_;
                    break;
                default:
                    col.form = Form::Empty;
            }
        }
        data_ = std::make_unique<uint64_t[]>(words);
        for (size_t c = 0; c < cols; ++c) {
            const Column& col = columns_[c];
            uint64_t* out = data_.get() + col.at;
            switch (col.form) {
                case Form::Int32: {
                    auto* p = reinterpret_cast<int32_t*>(out);
                    for (size_t r = 0; r < rows_; ++r)
                        p[r] = static_cast<int32_t>(static_cast<int64_t>(cells[r * cols + c]));
                    break;
                }
                case Form::Int64:
                case Form::Real:
                case Form::Text:
                    for (size_t r = 0; r < rows_; ++r) out[r] = cells[r * cols + c];
                    break;
                case Form::Mixed: {
                    auto* t = reinterpret_cast<uint8_t*>(out + rows_);
                    for (size_t r = 0; r < rows_; ++r) {
                        out[r] = cells[r * cols + c];
                        t[r] = types[r * cols + c];
                    }
                    break;
                }
                case Form::Empty:
                    break;
            }
        }
    }

    static Value fromBits(Value::Type t, uint64_t bits) {
        switch (t) {
            case Value::Type::Int:
                return Value(static_cast<int64_t>(bits));
            case Value::Type::Real: {
                double d;
                std::memcpy(&d, &bits, sizeof d);
                return Value(d);
            }
            case Value::Type::String:
                return Value(TextArena::read(reinterpret_cast<const char*>(bits)));
            default:
                return Value();
        }
    }
    Value cell(size_t r, size_t c) const {
        const Column& col = columns_[c];
        const uint64_t* at = data_.get() + col.at;
        switch (col.form) {
            case Form::Int32:
                return Value(static_cast<int64_t>(reinterpret_cast<const int32_t*>(at)[r]));
            case Form::Int64:
                return fromBits(Value::Type::Int, at[r]);
            case Form::Real:
                return fromBits(Value::Type::Real, at[r]);
            case Form::Text:
                return fromBits(Value::Type::String, at[r]);
            case Form::Mixed:
                return fromBits(
                    static_cast<Value::Type>(reinterpret_cast<const uint8_t*>(at + rows_)[r]),
                    at[r]);
            case Form::Empty:
                break;
        }
        return Value();
    }
    Value keyOf(size_t row) const { return cell(row, static_cast<size_t>(keyCol_)); }
    size_t byKeyRow(const Value& key) const {
        if (key.isInt()) return index_.find(key.asInt());
        if (key.isReal() && wholeNumber(key.asNumber()))
            return index_.find(static_cast<int64_t>(key.asNumber()));
        const Value at = otherKeys_.isTable() ? otherKeys_.get(key) : Value();
        return at.isInt() ? static_cast<size_t>(at.asInt()) : KeyIndex::kNone;
    }
    Value rowOrNil(uint32_t r) const { return r == KeyIndex::kNone ? Value() : row(r); }
    Value row(size_t r) const {
        if (made_.empty()) made_.resize(rows_);
        if (made_[r]) return Value(made_[r]);
        Value out = Value::table();
        Table& t = *out.tbl();
        const size_t cols = names_.size();
        t.reserve(cols);
        for (size_t c = 0; c < cols; ++c) {
            Value v = cell(r, c);
            if (!v.isNil()) t.setNew(names_[c], hashes_[c], std::move(v));
        }
        made_[r] = out.tablePtr();
        return out;
    }

    cfgLoadBuffer* buf_;  // the load's buffer, until finish
    bool packed_ = false;
    mutable Value whole_;  // filed tables; of a packed table, made when first asked for
    int keyCol_ = -1;
    std::vector<Value> names_;
    std::vector<uint32_t> hashes_;
    size_t rows_ = 0;
    std::vector<Column> columns_;
    std::unique_ptr<uint64_t[]> data_;  // the columns, one after another
    TextArena texts_;
    std::vector<const char*> lastText_;  // per column, the last text stored (while loading)
    size_t numberKeys_ = 0;              // rows keyed by a whole number
    KeyIndex index_;
    Value otherKeys_;                     // other keys -> row position
    mutable std::vector<TablePtr> made_;  // rows made so far
};

cfgMsg::cfgMsg() = default;
cfgMsg::~cfgMsg() = default;

Value cfgMsg::buildTable(const Value& rows) {
    Value out = Value::table();
    if (const Table* list = rows.tbl())
        for (int64_t i = 1; i <= list->len(); ++i) fileRow(out, list->get(Value(i)));
    return out;
}

void cfgMsg::loadAllDb() {
    auto db = g_cfgDBControl ? g_cfgDBControl->getDB() : nullptr;
    if (!db) {
        cclog("========not db==== ");
        return;
    }
    auto names = db->tableNames();
    if (!names) {
        cclog("cfgMsg loadAllDb: no table list", db->lastError());
        return;
    }
    cfgLoadBuffer buffer;
    for (const auto& name : *names) {
        auto table = std::make_unique<cfgTable>(buffer);
        const bool ok = db->scan(
            name, [&](const std::vector<Value>& columns) { table->begin(columns); },
            [&](const pf::RowCells& row) { table->add(row); });
        if (!ok) cclog("cfgMsg loadAllDb: table not read", name, db->lastError());
        table->finish();
        cfgMsg_[name] = std::move(table);
    }
}

Value cfgMsg::getCfgMsg(const Value& tableName, const Value& key1, const Value& key2) const {
    if (!tableName.isString()) return Value();
    return lookup(tableName.asString(), key1, key2);
}

Value cfgMsg::getCfgMsg(const char* tableName, const Value& key1, const Value& key2) const {
    if (!tableName) return Value();
    return lookup(tableName, key1, key2);
}

Value cfgMsg::lookup(std::string_view tableName, const Value& key1, const Value& key2) const {
    auto it = cfgMsg_.find(tableName);
    if (it == cfgMsg_.end()) return Value();
    const cfgTable& table = *it->second;
    if (key1.isNil()) return table.whole();
    if (key2.isNil()) {
        // An integer that a real holds exactly is its own number: no conversion needed.
        constexpr int64_t kExact = int64_t{1} << 53;
        if (key1.isInt() && key1.asInt() <= kExact && key1.asInt() >= -kExact)
            return table.byKey(key1);
        auto number = key1.toNumber();
        if (!number) return Value();
        return table.byKey(Value(*number));
    }
    const Value group = table.byKey(key1);
    return group.isTable() ? group.get(key2) : Value();
}

Value getCfgMsg(const Value& tableName, const Value& key1, const Value& key2) {
    return g_cfgMsg ? g_cfgMsg->getCfgMsg(tableName, key1, key2) : Value();
}

Value getCfgMsg(const char* tableName, const Value& key1, const Value& key2) {
    return g_cfgMsg ? g_cfgMsg->getCfgMsg(tableName, key1, key2) : Value();
}

PF_REGISTER_MODULE("app.common.cfgMsg", [] { g_cfgMsg = std::make_unique<cfgMsg>(); });
