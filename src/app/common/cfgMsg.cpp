#include "app/common/cfgMsg.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>

#include "app/common/cclog.h"
#include "app/common/cfgDBControl.h"
#include "platform/module/Module.h"

std::unique_ptr<cfgMsg> g_cfgMsg;

namespace {

bool present(const Value& v) { return !v.isNil(); }

// Pages of the connection's cache while a load reads the file.
constexpr int kLoadCachePages = 16;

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

bool wholeNumber(double d) {
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18;
}

// The memory of the tables of one load, taken in order and given back all at once. Blocks
// are mapped whole and filled in by the kernel in one call (blocks of 2 MB and more backed
// by huge pages where the system allows), so a load pays a few page faults rather than
// one for every 4 KB it writes. Fresh blocks are zero.
class cfgArena {
  public:
    // `firstBlock`: the size of the first block, in bytes (later ones double up to 4 MB).
    explicit cfgArena(size_t firstBlock)
        : next_(std::clamp<size_t>(firstBlock, 64 * 1024, kMaxBlock)) {}
    cfgArena(const cfgArena&) = delete;
    cfgArena& operator=(const cfgArena&) = delete;
    ~cfgArena() {
        for (const Block& b : blocks_) ::munmap(b.map, b.size);
    }

    void* take(size_t bytes, size_t align) {
        size_t pad = (align - reinterpret_cast<uintptr_t>(at_) % align) % align;
        if (pad + bytes > left_) {
            grow(bytes + align);
            pad = (align - reinterpret_cast<uintptr_t>(at_) % align) % align;
        }
        char* p = at_ + pad;
        at_ = p + bytes;
        left_ -= pad + bytes;
        if (at_ > filled_) fill();
        return p;
    }
    // The span of the blocks mapped so far.
    uintptr_t low() const { return low_; }
    uintptr_t high() const { return high_; }

    template <class T>
    T* array(size_t n) {
        return static_cast<T*>(take(n * sizeof(T), alignof(T)));
    }

  private:
    static constexpr size_t kHuge = size_t{2} << 20;
    static constexpr size_t kMaxBlock = size_t{4} << 20;

    void grow(size_t need) {
        size_t size = std::max(next_, need);
        next_ = std::min(next_ * 2, kMaxBlock);
        const bool huge = size >= kHuge;
        size = (size + (huge ? kHuge : 4096) - 1) / (huge ? kHuge : 4096) * (huge ? kHuge : 4096);
        // A huge block is mapped with room to start on a 2 MB boundary; the rest is unmapped.
        const size_t mapped = size + (huge ? kHuge : 0);
        void* m =
            ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) throw std::bad_alloc();
        char* base = static_cast<char*>(m);
        if (huge) {
            char* aligned = reinterpret_cast<char*>(
                (reinterpret_cast<uintptr_t>(base) + kHuge - 1) & ~(uintptr_t{kHuge} - 1));
            if (aligned > base) ::munmap(base, static_cast<size_t>(aligned - base));
            char* end = aligned + size;
            if (base + mapped > end) ::munmap(end, static_cast<size_t>(base + mapped - end));
            base = aligned;
#ifdef MADV_HUGEPAGE
            ::madvise(base, size, MADV_HUGEPAGE);
#endif
        }
        blocks_.push_back({base, size});
        low_ = std::min(low_, reinterpret_cast<uintptr_t>(base));
        high_ = std::max(high_, reinterpret_cast<uintptr_t>(base) + size);
        at_ = base;
        left_ = size;
        filled_ = base;
        step_ = huge ? kHuge : kFillStep;
    }

    // Has the kernel fill the block up to the step boundary past at_: a load's memory is
    // taken only as it is written, never a whole block ahead.
    void fill() {
        const Block& b = blocks_.back();
        char* end = static_cast<char*>(b.map) + b.size;
        char* to = filled_ + (static_cast<size_t>(at_ - filled_) + step_ - 1) / step_ * step_;
        if (to > end) to = end;
#ifdef MADV_POPULATE_WRITE
        ::madvise(filled_, static_cast<size_t>(to - filled_),
                  MADV_POPULATE_WRITE);  // a kernel without it faults page by page
#endif
        filled_ = to;
    }

    struct Block {
        void* map;
        size_t size;
    };
    std::vector<Block> blocks_;
    static constexpr size_t kFillStep = 256 * 1024;
    char* at_ = nullptr;
    char* filled_ = nullptr;  // the current block is filled in up to here
    uintptr_t low_ = UINTPTR_MAX, high_ = 0;
    size_t step_ = kFillStep;
    size_t left_ = 0;
    size_t next_;
};

// Integer key -> row position, sized once for its keys; a later put of a key replaces.
// Keys that lie close together are placed by their distance from the smallest (one slot
// per key of the range); others by open addressing.
class KeyIndex {
  public:
    static constexpr uint32_t kNone = UINT32_MAX;

    void size(cfgArena& arena, size_t keys, int64_t low, int64_t high) {
        const uint64_t range = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
        if (range < uint64_t{4} * keys + 64) {
            base_ = low;
            dense_ = static_cast<size_t>(range) + 1;
            rows_ = arena.array<uint32_t>(dense_);
            return;
        }
        size_t cap = 16;
        while (cap * 3 < keys * 5) cap *= 2;  // load at most 3/5
        mask_ = cap - 1;
        slots_ = arena.array<Slot>(cap);
    }
    void put(int64_t key, uint32_t row) {
        if (rows_) {
            rows_[static_cast<uint64_t>(key) - static_cast<uint64_t>(base_)] = row + 1;
            return;
        }
        Slot& s = probe(key);
        s.key = key;
        s.row1 = row + 1;
    }
    uint32_t find(int64_t key) const {
        if (rows_) {
            const uint64_t at = static_cast<uint64_t>(key) - static_cast<uint64_t>(base_);
            return at < dense_ ? rows_[at] - 1 : kNone;  // an empty slot holds 0
        }
        if (!slots_) return kNone;
        for (size_t i = mix(key) & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.row1 == 0) return kNone;
            if (s.key == key) return s.row1 - 1;
        }
    }

  private:
    struct Slot {
        int64_t key;
        uint32_t row1;  // row + 1; 0 for an empty slot
    };
    static size_t mix(int64_t k) {
        uint64_t x = static_cast<uint64_t>(k);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }
    Slot& probe(int64_t key) {
        for (size_t i = mix(key) & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.row1 == 0 || s.key == key) return s;
        }
    }
    // Dense: slot of key `base_ + i` at rows_[i], row + 1 (0 for none).
    int64_t base_ = 0;
    size_t dense_ = 0;
    uint32_t* rows_ = nullptr;
    // Open addressing.
    Slot* slots_ = nullptr;
    size_t mask_ = 0;
};

// A stored text: a 4-byte length, then the bytes.
const char* storeText(cfgArena& arena, std::string_view s) {
    char* p = static_cast<char*>(arena.take(4 + s.size(), 1));
    const auto n = static_cast<uint32_t>(s.size());
    std::memcpy(p, &n, 4);
    std::memcpy(p + 4, s.data(), s.size());
    return p;
}
// Whether the stored text `p` is `s`; neighbouring texts that differ mostly differ at
// their end (numbered names), so the last byte is compared first.
bool sameText(const char* p, std::string_view s) {
    uint32_t n;
    std::memcpy(&n, p, 4);
    if (n != s.size()) return false;
    if (n == 0) return true;
    return p[4 + n - 1] == s[n - 1] && std::memcmp(p + 4, s.data(), n) == 0;
}
std::string_view readText(const char* p) {
    uint32_t n;
    std::memcpy(&n, p, 4);
    return {p + 4, n};
}

}  // namespace

// The cells of the table being read, row after row, and what its columns held so far;
// kept from table to table during a load, so that its memory is reused and each table
// takes exactly its room in the load's arena.
struct cfgLoadBuffer {
    explicit cfgLoadBuffer(size_t fileSize) : arena(std::make_shared<cfgArena>(fileSize / 4)) {}
    std::shared_ptr<cfgArena> arena;
    std::vector<uint8_t> types;   // Value::Type per cell
    std::vector<uint64_t> cells;  // integer, real bits, or address of the stored text
    size_t used = 0;              // cells filled
    std::vector<std::pair<int64_t, uint32_t>> numberKeys;  // whole-number key, row
    int64_t lowKey = 0, highKey = 0;
    struct Seen {
        uint8_t first = 0;               // type of the first cell
        bool same = true;                // every cell of that type
        bool narrow = true;              // every integer fits 32 bits
        const char* lastText = nullptr;  // the last text stored
    };
    std::vector<Seen> seen;  // per column
};

// One cached table. A table keyed by `key` alone is held packed, column by column: each
// column in the narrowest form its cells allow (32- or 64-bit integers, reals as floats
// when each is one exactly or as doubles, texts by their 32-bit distance from the column's
// lowest stored text when they all lie that close or by address, or a
// type byte and eight bytes per cell when it mixes types or holds empty cells), texts
// shared by equal neighbours, all of it in the load's arena, an index by key, and each row
// made into a table when first asked for. Any other table (two-level, or without a key
// column) is filed as tables at once.
class cfgTable {
  public:
    explicit cfgTable(cfgLoadBuffer& buffer) : buf_(&buffer), arena_(buffer.arena) {}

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
        buf_->used = 0;
        buf_->numberKeys.clear();
        buf_->seen.assign(columns.size(), cfgLoadBuffer::Seen{});
    }

    void add(const pf::RowCells& r) {
        if (!packed_) {
            fileRow(whole_, r.row());
            return;
        }
        cfgLoadBuffer& b = *buf_;
        const auto keyType = r.type(keyCol_);
        if (keyType == Value::Type::Nil) return;  // not filed
        const auto row = static_cast<uint32_t>(rows_);
        if (keyType == Value::Type::Int) {
            noteNumberKey(r.integer(keyCol_), row);
        } else if (keyType == Value::Type::Real && wholeNumber(r.real(keyCol_))) {
            noteNumberKey(static_cast<int64_t>(r.real(keyCol_)), row);
        } else {
            if (!otherKeys_.isTable()) otherKeys_ = Value::table();
            otherKeys_.set(
                keyType == Value::Type::Real ? Value(r.real(keyCol_)) : Value(r.text(keyCol_)),
                Value(static_cast<int64_t>(row)));
        }
        const auto cols = static_cast<size_t>(r.size());
        if (b.used + cols > b.cells.size()) {
            const size_t room = std::max(b.cells.size() * 2, cols * 1024);
            b.cells.resize(room);
            b.types.resize(room);
        }
        uint8_t* types = b.types.data() + b.used;
        uint64_t* cells = b.cells.data() + b.used;
        cfgLoadBuffer::Seen* seen = b.seen.data();
        const bool firstRow = rows_ == 0;
        for (size_t c = 0; c < cols; ++c) {
            const int ci = static_cast<int>(c);
            const auto t = r.type(ci);
            uint64_t bits = 0;
            if (t == Value::Type::Int) {
                const int64_t i = r.integer(ci);
                bits = static_cast<uint64_t>(i);
                seen[c].narrow = seen[c].narrow && i == static_cast<int32_t>(i);
            } else if (t == Value::Type::Real) {
                const double d = r.real(ci);
                std::memcpy(&bits, &d, sizeof bits);
            } else if (t == Value::Type::String) {
                bits = text(seen[c], r.text(ci));
            }
            if (firstRow) seen[c].first = static_cast<uint8_t>(t);
            seen[c].same = seen[c].same && static_cast<uint8_t>(t) == seen[c].first;
            types[c] = static_cast<uint8_t>(t);
            cells[c] = bits;
        }
        b.used += cols;
        ++rows_;
    }

    // After the last row: the columns in their forms, and the index of whole-number keys.
    void finish() {
        if (!packed_) return;
        pack();
        const cfgLoadBuffer& b = *buf_;
        if (!b.numberKeys.empty()) {
            index_.size(*arena_, b.numberKeys.size(), b.lowKey, b.highKey);
            for (const auto& [key, row] : b.numberKeys) index_.put(key, row);
        }
        buf_ = nullptr;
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
    // The row under an integer key, or nil.
    Value byInteger(int64_t key) const {
        if (!packed_) return whole_.get(Value(key));
        return rowOrNil(index_.find(key));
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
        Float,  // float per cell, for reals that are floats exactly
        Text,   // address of the stored text per cell
        Text32, // distance of the stored text from the column's base, 32 bits per cell
        Mixed,  // uint64_t bits per cell, and a type byte per cell
    };
    struct Column {
        Form form = Form::Empty;
        const void* cells = nullptr;
        const uint8_t* types = nullptr;  // of a mixed column
        uintptr_t base = 0;              // of a Text32 column
    };

    void noteNumberKey(int64_t key, uint32_t row) {
        cfgLoadBuffer& b = *buf_;
        if (b.numberKeys.empty()) b.lowKey = b.highKey = key;
        b.lowKey = std::min(b.lowKey, key);
        b.highKey = std::max(b.highKey, key);
        b.numberKeys.emplace_back(key, row);
    }

    // A text cell: the stored copy, shared with the column's previous text when equal.
    uint64_t text(cfgLoadBuffer::Seen& seen, std::string_view s) {
        if (!seen.lastText || !sameText(seen.lastText, s)) seen.lastText = storeText(*arena_, s);
        return reinterpret_cast<uintptr_t>(seen.lastText);
    }

    // Copies each column's cells from the load buffer into the arena in the form they
    // allow.
    void pack() {
        const size_t cols = names_.size();
        const cfgLoadBuffer& b = *buf_;
        const uint8_t* types = b.types.data();
        const uint64_t* cells = b.cells.data();
        columns_.assign(cols, Column{});
        for (size_t c = 0; c < cols; ++c) {
            const cfgLoadBuffer::Seen& seen = b.seen[c];
            Column& col = columns_[c];
            if (rows_ == 0) continue;
            if (!seen.same) {
                col.form = Form::Mixed;
                auto* out = arena_->array<uint64_t>(rows_);
                auto* t = arena_->array<uint8_t>(rows_);
                for (size_t r = 0; r < rows_; ++r) {
                    out[r] = cells[r * cols + c];
                    t[r] = types[r * cols + c];
                }
                col.cells = out;
                col.types = t;
                continue;
            }
            switch (static_cast<Value::Type>(seen.first)) {
                case Value::Type::Int:
                    if (seen.narrow) {
                        col.form = Form::Int32;
                        auto* out = arena_->array<int32_t>(rows_);
                        for (size_t r = 0; r < rows_; ++r)
                            out[r] =
                                static_cast<int32_t>(static_cast<int64_t>(cells[r * cols + c]));
                        col.cells = out;
                        continue;
                    }
                    col.form = Form::Int64;
                    break;
                case Value::Type::Real:
                    if (allFloats(cells + c, cols, rows_)) {
                        col.form = Form::Float;
                        auto* out = arena_->array<float>(rows_);
                        for (size_t r = 0; r < rows_; ++r) {
                            double d;
                            std::memcpy(&d, &cells[r * cols + c], sizeof d);
                            out[r] = static_cast<float>(d);
                        }
                        col.cells = out;
                        continue;
                    }
                    col.form = Form::Real;
                    break;
                case Value::Type::String: {
                    // Every text lies in the arena's span so far.
                    const uintptr_t low = arena_->low();
                    if (arena_->high() - low <= UINT32_MAX) {
                        col.form = Form::Text32;
                        col.base = low;
                        auto* out = arena_->array<uint32_t>(rows_);
                        for (size_t r = 0; r < rows_; ++r)
                            out[r] = static_cast<uint32_t>(cells[r * cols + c] - low);
                        col.cells = out;
                        continue;
                    }
                    col.form = Form::Text;
                    break;
                }
                default:
                    continue;  // empty
            }
            auto* out = arena_->array<uint64_t>(rows_);
            for (size_t r = 0; r < rows_; ++r) out[r] = cells[r * cols + c];
            col.cells = out;
        }
    }

    // Whether each of `n` reals, `stride` words apart, is a float exactly: zero, or a
    // normal float's exponent with no mantissa bits past a float's 23.
    static bool allFloats(const uint64_t* bits, size_t stride, size_t n) {
        bool all = true;
        for (size_t r = 0; r < n && all; ++r) {
            const uint64_t b = bits[r * stride];
            const uint64_t exponent = (b >> 52) & 0x7ff;
            all = (b << 1) == 0 ||
                  ((b & 0x1fffffff) == 0 && exponent >= 1023 - 126 && exponent <= 1023 + 127);
        }
        return all;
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
                return Value(readText(reinterpret_cast<const char*>(bits)));
            default:
                return Value();
        }
    }
    Value cell(size_t r, size_t c) const {
        const Column& col = columns_[c];
        const auto* words = static_cast<const uint64_t*>(col.cells);
        switch (col.form) {
            case Form::Int32:
                return Value(static_cast<int64_t>(static_cast<const int32_t*>(col.cells)[r]));
            case Form::Int64:
                return fromBits(Value::Type::Int, words[r]);
            case Form::Real:
                return fromBits(Value::Type::Real, words[r]);
            case Form::Float:
                return Value(static_cast<double>(static_cast<const float*>(col.cells)[r]));
            case Form::Text32:
                return Value(readText(reinterpret_cast<const char*>(
                    col.base + static_cast<const uint32_t*>(col.cells)[r])));
            case Form::Text:
                return fromBits(Value::Type::String, words[r]);
            case Form::Mixed:
                return fromBits(static_cast<Value::Type>(col.types[r]), words[r]);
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
        if (!made_[r].isNil()) return made_[r];
        Value out = Value::table();
        Table& t = *out.tbl();
        const size_t cols = names_.size();
        t.reserve(cols);
        for (size_t c = 0; c < cols; ++c) {
            Value v = cell(r, c);
            if (!v.isNil()) t.setNew(names_[c], hashes_[c], std::move(v));
        }
        made_[r] = out;
        return out;
    }

    cfgLoadBuffer* buf_;               // the load's buffer, until finish
    std::shared_ptr<cfgArena> arena_;  // the load's memory: columns, texts, index
    bool packed_ = false;
    mutable Value whole_;  // filed tables; of a packed table, made when first asked for
    int keyCol_ = -1;
    std::vector<Value> names_;
    std::vector<uint32_t> hashes_;
    size_t rows_ = 0;
    std::vector<Column> columns_;
    KeyIndex index_;
    Value otherKeys_;                  // other keys -> row position
    mutable std::vector<Value> made_;  // rows made so far
};

cfgMsg::Names::Names() = default;
cfgMsg::Names::~Names() = default;

uint32_t cfgMsg::Names::hashOf(std::string_view name) {
    // Whole words only, each mixed in by a multiply: the last word overlaps the one before
    // it, and a name shorter than a word is read as two overlapping halves (no byte loop
    // into a word, which would stall the load that follows it).
    const char* p = name.data();
    const size_t n = name.size();
    auto word = [](const char* at) {
        uint64_t w;
        std::memcpy(&w, at, 8);
        return w;
    };
    auto half = [](const char* at) {
        uint32_t w;
        std::memcpy(&w, at, 4);
        return uint64_t{w};
    };
    uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
    auto mix = [&h](uint64_t w) {
        h = (h ^ w) * 0xff51afd7ed558ccdULL;
        h ^= h >> 32;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8) mix(word(p + i));
        mix(word(p + n - 8));
    } else if (n >= 4) {
        mix(half(p) | half(p + n - 4) << 32);
    } else if (n > 0) {
        mix(uint64_t{static_cast<unsigned char>(p[0])} |
            uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
            uint64_t{static_cast<unsigned char>(p[n - 1])} << 16);
    }
    return static_cast<uint32_t>(h);
}

const cfgTable* cfgMsg::Names::find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const uint32_t hash = hashOf(name);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.entry1 == 0) return nullptr;
        if (s.hash != hash) continue;
        const Entry& e = entries_[s.entry1 - 1];
        if (e.name.size() == name.size() &&
            std::memcmp(e.name.data(), name.data(), name.size()) == 0)
            return e.table.get();
    }
}

void cfgMsg::Names::put(const std::string& name, std::unique_ptr<cfgTable> table) {
    const uint32_t hash = hashOf(name);
    if (!slots_.empty()) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask; slots_[i].entry1 != 0; i = (i + 1) & mask) {
            Entry& e = entries_[slots_[i].entry1 - 1];
            if (slots_[i].hash == hash && e.name == name) {
                e.table = std::move(table);
                return;
            }
        }
    }
    entries_.push_back({name, std::move(table)});
    if (entries_.size() * 2 > slots_.size()) {
        rehash(std::max<size_t>(16, slots_.size() * 2));
        return;
    }
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].entry1 != 0) i = (i + 1) & mask;
    slots_[i] = {hash, static_cast<uint32_t>(entries_.size())};
}

void cfgMsg::Names::rehash(size_t slots) {
    slots_.assign(slots, Slot{});
    const size_t mask = slots - 1;
    for (size_t e = 0; e < entries_.size(); ++e) {
        const uint32_t hash = hashOf(entries_[e].name);
        size_t i = hash & mask;
        while (slots_[i].entry1 != 0) i = (i + 1) & mask;
        slots_[i] = {hash, static_cast<uint32_t>(e + 1)};
    }
}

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
    // The tables take roughly the file's size; a quarter of it starts the arena.
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(db->path(), ec);
    cfgLoadBuffer buffer(ec ? 0 : static_cast<size_t>(fileSize));
    // Every page is read once, in order: a few pages of cache serve the whole load, which
    // then does not hold a second copy of the file's last pages beside the tables.
    const auto cacheSize = db->query("PRAGMA cache_size");
    db->exec("PRAGMA cache_size = " + std::to_string(kLoadCachePages));
    for (const auto& name : *names) {
        auto table = std::make_unique<cfgTable>(buffer);
        const bool ok = db->scan(
            name, [&](const std::vector<Value>& columns) { table->begin(columns); },
            [&](const pf::RowCells& row) { table->add(row); });
        if (!ok) cclog("cfgMsg loadAllDb: table not read", name, db->lastError());
        table->finish();
        cfgMsg_.put(name, std::move(table));
    }
    if (cacheSize && !cacheSize->empty()) {
        const Value was = (*cacheSize)[0].get(Value("cache_size"));
        if (was.isInt()) db->exec("PRAGMA cache_size = " + std::to_string(was.asInt()));
    }
    db->releaseMemory();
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
    const cfgTable* found = cfgMsg_.find(tableName);
    if (!found) return Value();
    const cfgTable& table = *found;
    if (key1.isNil()) return table.whole();
    if (key2.isNil()) {
        // An integer that a real holds exactly is its own number: no conversion needed.
        constexpr int64_t kExact = int64_t{1} << 53;
        if (key1.isInt() && key1.asInt() <= kExact && key1.asInt() >= -kExact)
            return table.byInteger(key1.asInt());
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
