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

// One cached table. A table keyed by `key` alone is held packed: the cells of its keyed
// rows one after another (a type byte and eight bytes each, texts in one buffer shared by
// equal neighbours), an index by key, and each row made into a table when first asked
// for. Any other table (two-level, or without a key column) is filed as tables at once.
class cfgTable {
  public:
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
        for (int c = 0; c < r.size(); ++c) {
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
            types_.push_back(static_cast<uint8_t>(t));
            cells_.push_back(bits);
        }
        ++rows_;
    }

    // After the last row: the index of whole-number keys, sized for them.
    void finish() {
        if (!packed_ || numberKeys_ == 0) return;
        index_.size(numberKeys_);
        const size_t cols = names_.size();
        for (size_t r = 0; r < rows_; ++r) {
            const size_t i = r * cols + static_cast<size_t>(keyCol_);
            const auto t = static_cast<Value::Type>(types_[i]);
            if (t == Value::Type::Int) {
                index_.put(static_cast<int64_t>(cells_[i]), static_cast<uint32_t>(r));
            } else if (t == Value::Type::Real) {
                double d;
                std::memcpy(&d, &cells_[i], sizeof d);
                if (wholeNumber(d)) index_.put(static_cast<int64_t>(d), static_cast<uint32_t>(r));
            }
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
    // A text cell: the stored copy, shared with the column's previous text when equal.
    uint64_t storeText(size_t col, std::string_view s) {
        const char* prev = lastText_[col];
        if (!prev || TextArena::read(prev) != s) prev = lastText_[col] = texts_.store(s);
        return reinterpret_cast<uintptr_t>(prev);
    }
    Value cell(size_t i) const {
        const uint64_t bits = cells_[i];
        switch (static_cast<Value::Type>(types_[i])) {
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
    Value keyOf(size_t row) const { return cell(row * names_.size() + static_cast<size_t>(keyCol_)); }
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
            Value v = cell(r * cols + c);
            if (!v.isNil()) t.setNew(names_[c], hashes_[c], std::move(v));
        }
        made_[r] = out.tablePtr();
        return out;
    }

    bool packed_ = false;
    mutable Value whole_;  // filed tables; of a packed table, made when first asked for
    int keyCol_ = -1;
    std::vector<Value> names_;
    std::vector<uint32_t> hashes_;
    size_t rows_ = 0;
    std::vector<uint8_t> types_;  // per cell, row after row
    std::vector<uint64_t> cells_;  // integer, real bits, or address of the text in texts_
    TextArena texts_;
    std::vector<const char*> lastText_;  // per column, the last text stored
    size_t numberKeys_ = 0;              // rows keyed by a whole number
    KeyIndex index_;
    Value otherKeys_;                 // other keys -> row position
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
    for (const auto& name : *names) {
        auto table = std::make_unique<cfgTable>();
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
