/*
 * Parses JSON text into a flat document and reads it back through small handles. Reader is tried
 * first, and nlohmann's reader, feeding through SaxToDoc, is the fallback; both drive the same Doc
 * calls, where key() has to precede a member's value and end() has to close every container.
 * Values go to nodes_, the children of closed containers to items_, and pending_ and open_ hold
 * what is still unfinished. A JValue is a Doc pointer with a node index, so it is usable only
 * while that Doc lives and is not cleared or parsed into again.
 */
#include "platform/ui/JsonDoc.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace pf::ui::json_detail {

namespace {

using ojson = nlohmann::ordered_json;

// Feeds nlohmann's reader into a Doc: the road for texts the quick reader does not take,
// which gives the library's own verdict and error text.
class SaxToDoc : public nlohmann::json_sax<ojson> {
  public:
    // Every handler returns true to let the parser go on; false stops it. Strings and keys are
    // moved into the Doc with keep(), because the nodes store only views and the parser's own
    // string does not last beyond the call.
    explicit SaxToDoc(Doc& d) : d_(d) {}
    bool null() override { return d_.null(), true; }
    bool boolean(bool v) override { return d_.boolean(v), true; }
    bool number_integer(number_integer_t v) override { return d_.integer(v), true; }
    bool number_unsigned(number_unsigned_t v) override { return d_.unsignedInteger(v), true; }
    bool number_float(number_float_t v, const string_t&) override { return d_.floating(v), true; }
    bool string(string_t& v) override { return d_.string(d_.keep(std::move(v))), true; }
    bool binary(binary_t&) override { return false; }  // not in JSON text
    bool start_object(std::size_t) override { return d_.startObject(), true; }
    bool key(string_t& k) override { return d_.key(d_.keep(std::move(k))), true; }
    bool end_object() override { return d_.end(), true; }
    bool start_array(std::size_t) override { return d_.startArray(), true; }
    bool end_array() override { return d_.end(), true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // The exception's text is copied here since the exception belongs to the parser;
        // parseWithLibrary() hands it to the caller.
        error = ex.what();
        return false;
    }
    std::string error;

  private:
    Doc& d_;
};

// The four characters JSON allows between tokens. std::isspace would also accept a vertical tab
// and a form feed.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value 0 to 15 of a hex digit in either case, or -1 for any other character, which hex4()
// takes as failure.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes a code point in one to four bytes: 0xE9 becomes C3 A9. There is no range check here;
// escape() has already ruled out lone surrogates, and a surrogate pair cannot exceed 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The quick reader: strict JSON as nlohmann reads it, without recursion. Anything it
// does not take (invalid text, a byte-order mark, a number out of range) goes to
// nlohmann's reader, so it may refuse more than the library, never less.
class Reader {
  public:
    // Keeps pointers into the text, and the views it hands to the Doc point there too, so the text
    // must outlive both.
    Reader(const std::string& text, Doc& doc)
        : p_(text.data()), end_(text.data() + text.size()), doc_(doc) {}

    // The outer loop reads one value per turn. Inside the switch, break means a value is complete
    // and goes on to the separator loop, while continue means a container was just opened and its
    // first value comes next. Returns false at the first thing it does not accept, with the Doc
    // left half filled for parseQuick() to clear.
    bool run() {
        // Replaces the call stack, so deep nesting costs heap memory and not stack frames.
        std::vector<bool> inObject;  // kinds of the open containers
        for (;;) {
            // A value.
            skipSpace();
            if (p_ == end_) return false;
            switch (*p_) {
                case '{':
                    ++p_;
                    doc_.startObject();
                    skipSpace();
                    // An empty container is closed at once and never enters inObject; it then
                    // counts as a finished value like a number or a text.
                    if (p_ != end_ && *p_ == '}') {
                        ++p_;
                        doc_.end();
                        break;
                    }
                    inObject.push_back(true);
                    if (!member()) return false;
                    continue;
                case '[':
                    ++p_;
                    doc_.startArray();
                    skipSpace();
                    if (p_ != end_ && *p_ == ']') {
                        ++p_;
                        doc_.end();
                        break;
                    }
                    inObject.push_back(false);
                    continue;
                case '"': {
                    std::string_view s;
                    if (!string(s)) return false;
                    doc_.string(s);
                    break;
                }
                case 't':
                    if (!literal("true")) return false;
                    doc_.boolean(true);
                    break;
                case 'f':
                    if (!literal("false")) return false;
                    doc_.boolean(false);
                    break;
                case 'n':
                    if (!literal("null")) return false;
                    doc_.null();
                    break;
                default:
                    // Any other character is tried as a number. This also rejects a trailing
                    // comma: in [1,] the value after the comma starts with ']', which number()
                    // refuses.
                    if (!number()) return false;
            }
            // After a value: the next one of the open container, or its end.
            for (;;) {
                skipSpace();
                // No container is open, so the document's single value is complete and only the
                // end of the text may follow.
                if (inObject.empty()) return p_ == end_;
                if (p_ == end_) return false;
                const char c = *p_++;
                if (c == ',') {
                    // In an object the next name is read before leaving for the value; in an array
                    // the outer loop can read the value directly.
                    if (inObject.back() && !member()) return false;
                    break;
                }
                // The closer must match the innermost container, so [1} fails. After a match the
                // loop runs again, because the closed container is itself a value inside its
                // parent.
                if (c != (inObject.back() ? '}' : ']')) return false;
                doc_.end();
                inObject.pop_back();
            }
        }
    }

  private:
    void skipSpace() {
        while (p_ != end_ && isSpace(*p_)) ++p_;
    }

    // `"name" :` of a member; its value follows.
    bool member() {
        skipSpace();
        if (p_ == end_ || *p_ != '"') return false;
        std::string_view k;
        if (!string(k)) return false;
        skipSpace();
        if (p_ == end_ || *p_ != ':') return false;
        ++p_;
        doc_.key(k);
        return true;
    }

    // Looks only at the word itself; in "truex" the leftover x is rejected by the separator loop
    // in run(). The length is tested first so that the comparison stays within the text.
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // A text from its opening quote; a view of the source unless it holds escapes.
    bool string(std::string_view& out) {
        // Expects p_ on the opening quote and, on success, leaves it just past the closing one.
        const char* start = ++p_;
        std::string decoded;
        bool escaped = false;
        const char* run = start;  // start of the bytes not yet copied into `decoded`
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (!escaped) {
                    out = std::string_view(start, static_cast<std::size_t>(p_ - start));
                } else {
                    decoded.append(run, p_);
                    // The decoded text exists nowhere in the source, so the Doc has to own it; a
                    // view of the local string would dangle after the return.
                    out = doc_.keep(std::move(decoded));
                }
                ++p_;
                return true;
            }
            // Raw control characters are not allowed inside a JSON string; a line break has to be
            // written as an escape.
            if (c < 0x20) return false;
            if (c == '\\') {
                escaped = true;
                // Copies the plain run before the escape, lets escape() append the decoded
                // character and starts a new run behind it. For a\nb this appends "a", then a
                // newline, and the closing quote adds "b".
                decoded.append(run, p_);
                if (!escape(decoded)) return false;
                run = p_;
                continue;
            }
            if (c < 0x80) {
                ++p_;
                continue;
            }
            // utf8() moves p_ past the whole sequence itself, so nothing is advanced here.
            if (!utf8()) return false;
        }
        return false;
    }

    // One escape from its backslash, appended decoded.
    bool escape(std::string& out) {
        ++p_;
        if (p_ == end_) return false;
        const char c = *p_++;
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low half alone
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, cp);
        return true;
    }

    // Exactly four digits, accumulated onto v, so the caller must pass it in as 0. On failure v
    // may hold a partial value.
    bool hex4(std::uint32_t& v) {
        if (end_ - p_ < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(*p_++);
            if (d < 0) return false;
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        return true;
    }

    // One well-formed UTF-8 sequence of two to four bytes (no overlong form, surrogate
    // or code point past U+10FFFF).
    bool utf8() {
        const auto b = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        // Checks that byte i exists before reading it, and the && chains below test the bytes in
        // order, so a sequence cut off by the end of the text fails without reading past it.
        const auto cont = [&](std::ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
            return end_ - p_ > i && b(i) >= lo && b(i) <= hi;
        };
        const unsigned c = b(0);
        int n = 0;
        // Leads 0xC0 and 0xC1 match no branch, as they could only start overlong forms. The
        // narrowed second byte does the rest: E0 and F0 exclude overlong forms, ED excludes
        // surrogates (U+D800 would be ED A0 80), and F4 stops at U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            n = cont(1) ? 2 : 0;
        } else if (c == 0xE0) {
            n = cont(1, 0xA0) && cont(2) ? 3 : 0;
        } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
            n = cont(1) && cont(2) ? 3 : 0;
        } else if (c == 0xED) {
            n = cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        } else if (c == 0xF0) {
            n = cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        } else if (c >= 0xF1 && c <= 0xF3) {
            n = cont(1) && cont(2) && cont(3) ? 4 : 0;
        } else if (c == 0xF4) {
            n = cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        }
        // With n at 0 the position stays where it was and the result is false.
        p_ += n;
        return n != 0;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? : a whole number without fraction or
    // exponent is signed when negative, unsigned otherwise, and a real beyond 64 bits, as
    // nlohmann reads it.
    bool number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !digit(*p_)) return false;
        std::uint64_t mag = 0;
        bool overflow = false;
        if (*p_ == '0') {
            // A leading zero stands alone: in 01 the number ends here, and run() then rejects the
            // 1 as neither a comma nor a closer.
            ++p_;
        } else {
            for (; p_ != end_ && digit(*p_); ++p_) {
                const auto d = static_cast<std::uint64_t>(*p_ - '0');
                // Tests before multiplying whether mag * 10 + d would exceed 64 bits. The flag
                // stays set, since mag has wrapped by then and is no longer used.
                if (mag > (std::numeric_limits<std::uint64_t>::max() - d) / 10) overflow = true;
                mag = mag * 10 + d;
            }
        }
        bool real = false;
        if (p_ != end_ && *p_ == '.') {
            real = true;
            ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            real = true;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (!real && !overflow) {
            // 2^63, the magnitude of the smallest int64. It does not fit a positive int64, so that
            // one value is given directly and not by negating.
            constexpr auto kMinMag =
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
            if (!negative) {
                doc_.unsignedInteger(mag);
                return true;
            }
            if (mag <= kMinMag) {
                doc_.integer(mag == kMinMag ? std::numeric_limits<std::int64_t>::min()
                                            : -static_cast<std::int64_t>(mag));
                return true;
            }
        }
        // Reached by numbers with a fraction or exponent and by whole numbers too large for 64
        // bits: -9223372036854775809 becomes a double. from_chars ignores the locale, so the
        // decimal point is always a dot.
        double d = 0;
        const auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_) return false;  // out of range: nlohmann's
        doc_.floating(d);
        return true;
    }

    const char* p_;
    const char* end_;
    Doc& doc_;
};

}  // namespace

// --- Doc ---------------------------------------------------------------------------

void Doc::clear() {
    nodes_.clear();
    items_.clear();
    pending_.clear();
    open_.clear();
    // key_ may be a view into the previous text or into kept_, so it is reset along with them.
    key_ = {};
    kept_.clear();
}

// The quick reader's failure carries no message; the library then reads the text again from the
// start and decides. After a quick success, strings without escapes are views of text, so text
// must stay alive and unchanged while the Doc is used.
bool Doc::parse(const std::string& text, std::string& error) {
    return parseQuick(text) || parseWithLibrary(text, error);
}

bool Doc::parseQuick(const std::string& text) {
    clear();
    // A first guess of one node per 16 bytes, 108 for a text of 1600 bytes; it only saves regrowth
    // and sets no limit.
    nodes_.reserve(text.size() / 16 + 8);
    items_.reserve(text.size() / 16 + 8);
    if (Reader(text, *this).run() && open_.empty() && !nodes_.empty()) return true;
    clear();
    return false;
}

bool Doc::parseWithLibrary(const std::string& text, std::string& error) {
    clear();
    SaxToDoc sax(*this);
    bool read = false;
    try {
        read = ojson::sax_parse(text, &sax);
    } catch (const ojson::exception& e) {
        // An exception thrown during parsing takes the same way out as a reported error: the Doc
        // is emptied and the message returned.
        sax.error = e.what();
    }
    if (!read) {
        error = sax.error;
        clear();
        return false;
    }
    return true;
}

// The returned view points at the stored string, so it holds until kept_ is cleared.
std::string_view Doc::keep(std::string s) { return kept_.emplace_back(std::move(s)); }

void Doc::add(Node n) {
    const auto at = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(n);
    // Lists the new node as a child of the open container, under the last key seen. The root has
    // no parent and is not listed.
    if (!open_.empty()) pending_.push_back({key_, at});
}

void Doc::null() { add(Node(JValue::Kind::Null)); }
void Doc::boolean(bool v) {
    Node n{JValue::Kind::Bool};
    n.flag = v;
    add(n);
}
void Doc::integer(std::int64_t v) {
    Node n{JValue::Kind::Int};
    n.i = v;
    add(n);
}
void Doc::unsignedInteger(std::uint64_t v) {
    Node n{JValue::Kind::Uint};
    n.u = v;
    add(n);
}
void Doc::floating(double v) {
    Node n{JValue::Kind::Float};
    n.d = v;
    add(n);
}
void Doc::string(std::string_view v) {
    Node n{JValue::Kind::String};
    n.str = v;
    add(n);
}
void Doc::key(std::string_view k) { key_ = k; }
void Doc::startObject() {
    // add() must run before the push to open_: that way the container is listed in its parent and
    // not in itself, and firstPending starts behind its own entry.
    add(Node(JValue::Kind::Object));
    open_.push_back({static_cast<std::uint32_t>(nodes_.size() - 1), pending_.size()});
}
void Doc::startArray() {
    add(Node(JValue::Kind::Array));
    open_.push_back({static_cast<std::uint32_t>(nodes_.size() - 1), pending_.size()});
}

// Moves the children of the innermost open container from pending_ to items_, where they lie side
// by side. For [1,[2,3]] the inner array closes first and takes items 0 and 1; the outer one then
// takes items 2 and 3. Needs an open container.
void Doc::end() {
    const Open o = open_.back();
    open_.pop_back();
    Node& n = nodes_[o.node];
    const auto begin = pending_.begin() + static_cast<std::ptrdiff_t>(o.firstPending);
    n.first = static_cast<std::uint32_t>(items_.size());
    if (n.kind == JValue::Kind::Array) {
        items_.insert(items_.end(), begin, pending_.end());
    } else {
        // A name met again keeps its first place and takes the later value.
        const std::size_t count = pending_.size() - o.firstPending;
        constexpr std::uint32_t kDropped = 0xffffffffu;
        // Small objects are compared pairwise, which needs no allocation; larger ones use a map to
        // avoid quadratic time. Both give the same result: {"a":1,"b":2,"a":3} becomes a = 3, b =
        // 2.
        if (count <= 16) {
            for (auto i = begin; i != pending_.end(); ++i)
                for (auto j = begin; j != i; ++j)
                    if (j->node != kDropped && j->key == i->key) {
                        j->node = i->node;
                        i->node = kDropped;
                        break;
                    }
        } else {
            std::unordered_map<std::string_view, std::size_t> first;
            first.reserve(count);
            for (auto i = begin; i != pending_.end(); ++i) {
                auto [it, fresh] = first.emplace(i->key, static_cast<std::size_t>(i - begin));
                if (!fresh) {
                    (begin + static_cast<std::ptrdiff_t>(it->second))->node = i->node;
                    i->node = kDropped;
                }
            }
        }
        for (auto i = begin; i != pending_.end(); ++i)
            if (i->node != kDropped) items_.push_back(*i);
    }
    n.count = static_cast<std::uint32_t>(items_.size() - n.first);
    // Only this container's children are removed; its own entry lies before firstPending and waits
    // for the parent to close.
    pending_.erase(begin, pending_.end());
}

// --- JValue ------------------------------------------------------------------------

JValue::Kind JValue::kind() const { return at_ == kNone ? Kind::Null : doc_->nodes_[at_].kind; }

double JValue::number() const {
    const Doc::Node& n = doc_->nodes_[at_];
    switch (n.kind) {
        case Kind::Int:
            return static_cast<double>(n.i);
        case Kind::Uint:
            return static_cast<double>(n.u);
        case Kind::Float:
            return n.d;
        default:
            return 0;
    }
}

// An unsigned value above the int64 range comes back negative, with its bits unchanged; toJson()
// relies on this when it casts back.
long long JValue::integer() const {
    const Doc::Node& n = doc_->nodes_[at_];
    switch (n.kind) {
        case Kind::Int:
            return n.i;
        case Kind::Uint:
            return static_cast<long long>(n.u);
        case Kind::Float:
            return static_cast<long long>(n.d);
        default:
            return 0;
    }
}

bool JValue::boolean() const { return at_ != kNone && doc_->nodes_[at_].flag; }

std::string_view JValue::text() const {
    return at_ == kNone ? std::string_view() : doc_->nodes_[at_].str;
}

// Counts the children left after repeated names were merged, so it can be lower than the number of
// members in the text.
std::size_t JValue::size() const { return is_structured() ? doc_->nodes_[at_].count : 0; }

// Goes through items_ to find the child's node. The index is not checked: i must be below size().
JValue JValue::operator[](std::size_t i) const {
    return {doc_, doc_->items_[doc_->nodes_[at_].first + i].node};
}

// Meaningful for objects only; for an array element, add() stored whatever key was current at the
// time.
std::string_view JValue::keyAt(std::size_t i) const {
    return doc_->items_[doc_->nodes_[at_].first + i].key;
}

// A linear search; names are unique once end() has run, so the first match is the only one. A
// missing name gives a value at kNone, whose kind() is Null, just like a member that holds null.
JValue JValue::find(std::string_view k) const {
    if (!is_object()) return {doc_, kNone};
    const Doc::Node& n = doc_->nodes_[at_];
    for (std::uint32_t i = n.first; i < n.first + n.count; ++i)
        if (doc_->items_[i].key == k) return {doc_, doc_->items_[i].node};
    return {doc_, kNone};
}

namespace {

// Depth is bounded by the caller (the value is measured before it is written out).
ojson toJson(const JValue& v) {
    switch (v.kind()) {
        case JValue::Kind::Null:
            return ojson(nullptr);
        case JValue::Kind::Bool:
            return ojson(v.boolean());
        case JValue::Kind::Int:
            return ojson(static_cast<std::int64_t>(v.integer()));
        case JValue::Kind::Uint:
            // The cast undoes the wrap in integer(): 18446744073709551615 passes through as -1 and
            // comes out whole.
            return ojson(static_cast<std::uint64_t>(v.integer()));
        case JValue::Kind::Float:
            return ojson(v.number());
        case JValue::Kind::String:
            return ojson(std::string(v.text()));
        case JValue::Kind::Array: {
            ojson a = ojson::array();
            for (std::size_t i = 0; i < v.size(); ++i) a.push_back(toJson(v[i]));
            return a;
        }
        case JValue::Kind::Object: {
            ojson o = ojson::object();
            // Appends straight to the underlying vector. The ordered map's own insertion searches
            // all earlier keys each time, which is needless here because end() has already removed
            // duplicates.
            auto& members = o.get_ref<ojson::object_t&>();
            for (std::size_t i = 0; i < v.size(); ++i)
                members.ojson::object_t::Container::emplace_back(std::string(v.keyAt(i)),
                                                                 toJson(v[i]));
            return o;
        }
    }
    return ojson(nullptr);
}

}  // namespace

std::string JValue::dump() const { return toJson(*this).dump(); }

// Strict equality: kinds must match, so 1 and 1.0 differ, and members must come in the same order,
// so {"a":1,"b":2} differs from {"b":2,"a":1}.
bool sameValue(const JValue& a, const JValue& b) {
    // Pairs still to compare. An explicit list in place of recursion keeps deep values off the
    // call stack.
    std::vector<std::pair<JValue, JValue>> todo{{a, b}};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x.kind() != y.kind()) return false;
        switch (x.kind()) {
            case JValue::Kind::Null:
                break;
            case JValue::Kind::Bool:
                if (x.boolean() != y.boolean()) return false;
                break;
            case JValue::Kind::Int:
            case JValue::Kind::Uint:
                // The kinds are already equal, so two unsigned values that wrap in integer() still
                // compare correctly.
                if (x.integer() != y.integer()) return false;
                break;
            case JValue::Kind::Float: {
                const double dx = x.number(), dy = y.number();
                // Two NaNs count as equal here, unlike with ==, and the sign test tells 0.0 from
                // -0.0.
                if (!(dx == dy || (dx != dx && dy != dy)) || std::signbit(dx) != std::signbit(dy))
                    return false;
                break;
            }
            case JValue::Kind::String:
                if (x.text() != y.text()) return false;
                break;
            case JValue::Kind::Array:
            case JValue::Kind::Object:
                if (x.size() != y.size()) return false;
                for (std::size_t i = 0; i < x.size(); ++i) {
                    if (x.is_object() && x.keyAt(i) != y.keyAt(i)) return false;
                    todo.push_back({x[i], y[i]});
                }
                break;
        }
    }
    return true;
}

}  // namespace pf::ui::json_detail
