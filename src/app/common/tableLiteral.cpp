/*
 * Turns text holding one table literal into a Value, and a table Value back into a single
 * diagnostic line. Reading has two layers: Lexer cuts the text into tokens, and Reader descends
 * recursively over them, always holding exactly one current token in tok_. Failure travels upwards
 * as a false or nil result, so one malformed token anywhere discards the whole text and no partial
 * table is returned. Writing is a separate recursive walk that masks credential entries and cuts
 * off cycles.
 */
#include "app/common/tableLiteral.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "app/common/cclog.h"

namespace {

// Nesting deeper than this is refused, so that a hostile text cannot exhaust the stack.
constexpr int kMaxDepth = 100;

// End is also the default kind of a Token, so a freshly reset token already means "end of text".
enum class Tok { Name, Number, String, Punct, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;  // name, string contents, or the punctuation character
    Value number;
};

const std::set<std::string_view>& reservedWords() {
    // The views point at string literals, which live for the whole program, so the set can hold
    // them without owning any text.
    static const std::set<std::string_view> words = {
        "and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
        "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
        "repeat",   "return", "then", "true", "until",  "while"};
    return words;
}

class Lexer {
  public:
    explicit Lexer(std::string_view s) : s_(s) {}

    // The next token; false on a malformed one.
    bool next(Token& t) {
        skipSpace();
        // The reset clears whatever the previous token left behind; next() then returns true with
        // kind End once the text is used up, so end of text is not an error.
        t = Token{};
        if (p_ >= s_.size()) return true;
        const char c = s_[p_];
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return name(t);
        // A minus always starts a number here, because skipSpace() has already consumed any "--"
        // comment. There is no subtraction and no space after the sign: "- 5" is refused for
        // having no digits.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
            (c == '.' && p_ + 1 < s_.size() &&
             std::isdigit(static_cast<unsigned char>(s_[p_ + 1]))))
            return number(t);
        if (c == '"' || c == '\'') return quoted(t);
        if (std::string_view("{}[]=,;").find(c) != std::string_view::npos) {
            t.kind = Tok::Punct;
            t.text = std::string(1, c);
            ++p_;
            return true;
        }
        return false;
    }

  private:
    void skipSpace() {
        while (p_ < s_.size()) {
            const char c = s_[p_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++p_;
            } else if (c == '-' && p_ + 1 < s_.size() && s_[p_ + 1] == '-') {
                while (p_ < s_.size() && s_[p_] != '\n') ++p_;
            } else {
                break;
            }
        }
    }

    bool name(Token& t) {
        const size_t b = p_;
        while (p_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_'))
            ++p_;
        t.kind = Tok::Name;
        t.text = std::string(s_.substr(b, p_ - b));
        return true;
    }

    // Whole numbers are read exactly as 64-bit integers and reals as doubles; a number
    // that neither can hold (beyond the integer range, or a real that overflows or
    // underflows) is refused rather than wrapped or rounded to infinity or zero.
    bool number(Token& t) {
        const size_t b = p_;
        const bool negative = s_[p_] == '-';
        if (negative) ++p_;
        // Marks the place after the sign, so that the 0x test and the test for missing digits work
        // the same for "5" and "-5".
        const size_t digits = p_;
        if (p_ + 1 < s_.size() && s_[p_] == '0' && (s_[p_ + 1] == 'x' || s_[p_ + 1] == 'X')) {
            p_ += 2;
            const size_t h = p_;
            while (p_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
            // Refuses a bare "0x" as well as digits that run into another letter, such as "0xFG".
            if (p_ == h || followsName()) return false;
            // The digits are parsed without sign and prefix, since from_chars accepts no "0x"; the
            // sign is applied below.
            uint64_t magnitude = 0;
            const auto r = std::from_chars(s_.data() + h, s_.data() + p_, magnitude, 16);
            if (r.ec != std::errc() || r.ptr != s_.data() + p_) return false;
            constexpr uint64_t kMaxPositive = std::numeric_limits<int64_t>::max();
            // A minus allows one more step of magnitude: 0x8000000000000000 is refused, while
            // -0x8000000000000000 gives the smallest 64-bit integer.
            if (magnitude > kMaxPositive + (negative ? 1 : 0)) return false;
            // Negated in unsigned arithmetic: the smallest integer has no positive twin.
            const uint64_t bits = negative ? ~magnitude + 1 : magnitude;
            t.kind = Tok::Number;
            t.number = Value(static_cast<int64_t>(bits));
            return true;
        }
        bool real = false;
        while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
        if (p_ < s_.size() && s_[p_] == '.') {
            real = true;
            ++p_;
            while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
        }
        // At least one digit must stand beside the point: "5.", ".5" and "-.5" pass, while "-" and
        // "-." are refused.
        if (p_ == digits || (p_ == digits + 1 && s_[digits] == '.')) return false;
        if (p_ < s_.size() && (s_[p_] == 'e' || s_[p_] == 'E')) {
            real = true;
            ++p_;
            if (p_ < s_.size() && (s_[p_] == '+' || s_[p_] == '-')) ++p_;
            const size_t e = p_;
            while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
            // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
            if (p_ == e) return false;
        }
        if (followsName()) return false;
        // The range starts at the sign, which from_chars reads itself, so the smallest integer
        // needs no special treatment in decimal form.
        const char* first = s_.data() + b;
        const char* last = s_.data() + p_;
        t.kind = Tok::Number;
        // The spelling decides the type, not the value: "1" becomes an integer, while "1.0" and
        // "1e0" become doubles.
        if (real) {
            double d = 0;
            const auto r = std::from_chars(first, last, d);
            if (r.ec != std::errc() || r.ptr != last || !std::isfinite(d)) return false;
            t.number = Value(d);
        } else {
            int64_t v = 0;
            const auto r = std::from_chars(first, last, v);
            if (r.ec != std::errc() || r.ptr != last) return false;
            t.number = Value(v);
        }
        return true;
    }

    // A number running straight into a letter or a point ("12ab", "1.2.3") is malformed.
    bool followsName() const {
        return p_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_' || s_[p_] == '.');
    }

    // Collects the contents up to the same quote character that opened the text, so 'say "hi"'
    // needs no escapes. Bytes other than the backslash are copied unchanged, which leaves UTF-8
    // text intact.
    bool quoted(Token& t) {
        const char q = s_[p_++];
        std::string out;
        while (true) {
            // A quoted text has to close on its own line; reaching a line break or the end of the
            // text first makes it malformed.
            if (p_ >= s_.size() || s_[p_] == '\n' || s_[p_] == '\r') return false;
            const char c = s_[p_++];
            if (c == q) break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (p_ >= s_.size()) return false;
            switch (s_[p_++]) {
                case '"':
                    out += '"';
                    break;
                case '\'':
                    out += '\'';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                default:
                    // Unknown escapes, numeric ones such as \65 included, are refused rather than
                    // copied through.
                    return false;
            }
        }
        t.kind = Tok::String;
        t.text = std::move(out);
        return true;
    }

    // A view, not a copy: the source text must outlive the lexer. Tokens own their strings, so the
    // values built from them do not depend on it.
    std::string_view s_;
    size_t p_ = 0;
};

// Recursive-descent parser with one token of lookahead. Each step inspects tok_ and calls
// advance() once the token is used; a false advance() must end the parse, since tok_ is then
// meaningless.
class Reader {
  public:
    explicit Reader(std::string_view s) : lex_(s) {}

    Value read() {
        if (!advance()) return {};
        if (isName("return")) {
            if (!advance()) return {};
            Value t = table(0);
            // Nil can only mean malformed here, because even "{}" gives a table, though an empty
            // one.
            if (t.isNil()) return {};
            if (isPunct(";") && !advance()) return {};
            // Anything left after the literal voids the result, so "return {} x" gives nil.
            return atEnd() ? t : Value();
        }
        if (!isName("local")) return {};
        if (!advance() || tok_.kind != Tok::Name || reservedWords().count(tok_.text)) return {};
        // Copied because the next advance() overwrites tok_, and the name is needed again after
        // the literal.
        const std::string name = tok_.text;
        if (!advance() || !isPunct("=") || !advance()) return {};
        Value t = table(0);
        if (t.isNil()) return {};
        if (isPunct(";") && !advance()) return {};
        if (!isName("return") || !advance()) return {};
        // The returned name must be the one declared: "local a = {} return b" gives nil.
        if (tok_.kind != Tok::Name || tok_.text != name || !advance()) return {};
        if (isPunct(";") && !advance()) return {};
        return atEnd() ? t : Value();
    }

  private:
    bool advance() { return lex_.next(tok_); }
    bool isName(std::string_view n) const { return tok_.kind == Tok::Name && tok_.text == n; }
    bool isPunct(std::string_view p) const { return tok_.kind == Tok::Punct && tok_.text == p; }
    bool atEnd() const { return tok_.kind == Tok::End; }

    // A table literal starting at the current "{"; nil when malformed. Leaves the token after
    // the closing brace current.
    Value table(int depth) {
        // The outermost literal has depth 0, so 100 nested levels pass (0 to 99) and the 101st is
        // refused.
        if (!isPunct("{") || depth >= kMaxDepth || !advance()) return {};
        Value t = Value::table();
        // Counts only fields written without a key: {5, x = 1, 6} stores 5 under 1, 1 under "x"
        // and 6 under 2.
        int64_t position = 0;
        while (!isPunct("}")) {
            Value key;
            bool positional = false;
            if (isPunct("[")) {
                if (!advance()) return {};
                if (tok_.kind == Tok::String)
                    key = Value(tok_.text);
                else if (tok_.kind == Tok::Number && !std::isnan(tok_.number.asNumber()))
                    key = tok_.number;
                else
                    return {};
                if (!advance() || !isPunct("]") || !advance() || !isPunct("=") || !advance())
                    return {};
            } else if (tok_.kind == Tok::Name && !reservedWords().count(tok_.text)) {
                key = Value(tok_.text);
                if (!advance() || !isPunct("=") || !advance()) return {};
            } else {
                positional = true;
                // The number is used up before the value is known, so {nil, 7} stores 7 under 2,
                // not under 1.
                key = Value(++position);
            }
            bool ok = false;
            Value v = value(depth, ok);
            if (!ok) return {};
            // A nil without a key is skipped rather than set, so it cannot overwrite an earlier
            // explicit field: {["a"] = 1, [1] = 2, nil} keeps 2 under 1.
            if (!(positional && v.isNil())) t.set(key, v);
            // The loop tests for "}" again after a separator, so a trailing one is allowed, as in
            // {1,}. In {,} the comma is read as a value and refused.
            if (isPunct(",") || isPunct(";")) {
                if (!advance()) return {};
            } else if (!isPunct("}")) {
                return {};
            }
        }
        if (!advance()) return {};
        return t;
    }

    // A value at the current token; ok false when malformed. Leaves the next token current.
    Value value(int depth, bool& ok) {
        // A separate flag is needed because nil is a legitimate value here and cannot signal
        // failure by itself.
        ok = false;
        Value v;
        if (isPunct("{")) {
            v = table(depth + 1);
            ok = !v.isNil();
            return v;
        }
        if (tok_.kind == Tok::String)
            v = Value(tok_.text);
        else if (tok_.kind == Tok::Number)
            v = tok_.number;
        else if (isName("true"))
            v = Value(true);
        else if (isName("false"))
            v = Value(false);
        else if (!isName("nil"))
            return {};
        // Moves on only after the value has been taken out of tok_, which this call overwrites.
        ok = advance();
        return v;
    }

    Lexer lex_;
    Token tok_;
};

// Appends one table to out. The path holds the tables currently open, from the root down to this
// one, and is popped on the way out; a table shared by two siblings is therefore written in full
// both times, and only a real ancestor counts as a cycle.
void writeTable(std::string& out, const Value& t, std::vector<const Table*>& path) {
    out += '{';
    path.push_back(t.tbl());
    t.tbl()->forEach([&](const Value& k, const Value& v) {
        // Entries under keys that are neither number nor text are left out of the line.
        if (!k.isNumber() && !k.isString()) return;
        out += '[';
        out += k.isString() ? "\"" + k.asString() + "\"" : k.toString();
        out += "] = ";
        // Tested before the value's type, so a whole nested table under a credential key is masked
        // too. A nil still shows as nil, which tells an absent credential from a present one.
        if (k.isString() && isCredentialKey(k.asString()) && !v.isNil()) {
            out += "\"***\"";
        } else if (v.isNumber()) {
            out += v.toString();
        } else if (v.isString()) {
            out += "\"" + v.asString() + "\"";
        } else if (v.isTable()) {
            bool cycle = false;
            for (const Table* p : path) cycle = cycle || p == v.tbl();
            if (cycle)
                out += "{...}";  // a table inside itself is written once
            else
                writeTable(out, v, path);
        } else if (v.isBool()) {
            out += v.isTrue() ? "true" : "false";
        } else {
            out += "nil";
        }
        out += ',';
    });
    path.pop_back();
    out += '}';
}

}  // namespace

Value g_readTableText(std::optional<std::string_view> text) {
    if (!text) return {};
    return Reader(*text).read();
}

std::string sz_T2S(const Value& t) {
    // Every value that is not a table gives this text, a number or a string included.
    if (!t.isTable()) return "table is nil";
    std::string out;
    std::vector<const Table*> path;
    writeTable(out, t, path);
    return out;
}
