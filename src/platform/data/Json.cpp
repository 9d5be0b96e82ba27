/*
 * Turns JSON text into a Value and back. On the way in, parser events drive a stack of open
 * containers: scalars and finished containers go through the same add step, which stores them in
 * the innermost open table or, with the stack empty, makes them the result. On the way out, a
 * recursive writer appends to one string and carries the list of tables it is inside, which serves
 * both the depth limit and the cycle check. In both directions a false return from a step ends the
 * work.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/data/Data.h"

namespace pf {

namespace {

// Builds Values straight from the parser's events, so the text is read once and the
// nesting limit holds before anything deep is built.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
  public:
    bool null() override { return add(Value()); }
    bool boolean(bool v) override { return add(Value(v)); }
    bool number_integer(number_integer_t v) override {
        return add(Value(static_cast<long long>(v)));
    }
    // The parser reports non-negative integers here and negative ones to number_integer.
    // 9223372036854775807 stays an integer; 9223372036854775808 is one too many for a signed
    // 64-bit integer and becomes a real.
    bool number_unsigned(number_unsigned_t v) override {
        if (v <= static_cast<number_unsigned_t>(INT64_MAX))
            return add(Value(static_cast<long long>(v)));
        return add(Value(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return add(Value(v)); }
    bool string(string_t& v) override { return add(Value(std::move(v))); }
    bool binary(binary_t&) override { return fail("binary values are not JSON text"); }
    bool start_object(std::size_t) override { return open(false); }
    // The key waits in the object's own frame until its value arrives. A nested container gets a
    // frame of its own, so the outer key is still there when the inner one closes.
    bool key(string_t& k) override {
        stack_.back().key = Value(std::move(k));
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // The parser's message ends with the text it last read; a reason may be logged,
        // and the text may carry secrets, so that tail is dropped.
        std::string what = ex.what();
        if (auto cut = what.find("; last read"); cut != std::string::npos) what.resize(cut);
        // Drops the bracketed exception id in front of the parser's message.
        if (auto start = what.find("] "); start != std::string::npos) what.erase(0, start + 2);
        return fail("invalid JSON at byte " + std::to_string(position) + ": " + what);
    }

    std::optional<Value> result;
    std::string error;

  private:
    struct Frame {
        Value table;
        bool isArray = false;
        long long next = 1;
        Value key;
    };

    // Keeps the first reason given; the false it returns makes the parser stop.
    bool fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    bool add(Value v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Frame& f = stack_.back();
        if (f.isArray) {
            // The position advances for a null item too, so [10, null, 30] fills keys 1 and 3 and
            // leaves 2 absent.
            Value index(f.next++);
            if (!v.isNil()) f.table.tbl()->set(index, std::move(v));
        } else {
            f.table.tbl()->set(f.key, std::move(v));  // a later null clears an earlier member
        }
        return true;
    }

    // Checked before the push, so 256 nested containers are accepted and the 257th is refused.
    bool open(bool isArray) {
        if (stack_.size() >= static_cast<size_t>(kMaxDataDepth)) return fail("JSON nests too deep");
        stack_.push_back(Frame{Value::table(), isArray, 1, Value()});
        return true;
    }

    // The frame must be popped before the add: the table then lands in its parent, or becomes the
    // result when it was the outermost one.
    bool close() {
        Value t = std::move(stack_.back().table);
        stack_.pop_back();
        return add(std::move(t));
    }

    std::vector<Frame> stack_;
};

// Bad bytes need the replace handler because the library's default is to throw on invalid UTF-8.
// Valid non-ASCII characters are written as they are, not as escapes.
void writeString(std::string& out, const std::string& s) {
    out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void writeNumber(std::string& out, const Value& v) {
    if (v.isInt()) {
        out += std::to_string(v.asInt());
        return;
    }
    double d = v.asNumber();
    out += std::isfinite(d) ? numberToText(d) : std::string("null");
}

void writeKey(std::string& out, const Value& k) {
    // Integer keys are written exactly: the shortened number form could make two keys one.
    if (k.isString())
        writeString(out, k.asString());
    else if (k.isInt())
        writeString(out, std::to_string(k.asInt()));
    else
        writeString(out, k.toString());
}

// With indent 2 and level 3 this starts a line with six spaces. An indent of 0 still breaks lines,
// and a negative one writes nothing.
void newline(std::string& out, int indent, int level) {
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(level), ' ');
}

// On false, out holds a half-written text that the caller must discard, as toJson does.
bool writeValue(std::string& out, const Value& v, int indent, std::vector<const Table*>& path) {
    switch (v.type()) {
        case Value::Type::Nil:
            out += "null";
            return true;
        case Value::Type::Bool:
            out += v.isTrue() ? "true" : "false";
            return true;
        case Value::Type::Int:
        case Value::Type::Real:
            writeNumber(out, v);
            return true;
        case Value::Type::String:
            writeString(out, v.asString());
            return true;
        case Value::Type::Table:
            break;
    }
    const Table* t = v.tbl();
    if (path.size() >= static_cast<size_t>(kMaxDataDepth)) return false;
    // Only tables still being written are in path. One shared by two siblings is popped before the
    // second use and is simply written twice.
    for (const Table* p : path)
        if (p == t) return false;  // a cycle has no JSON form
    path.push_back(t);
    int level = static_cast<int>(path.size());
    const int64_t n = t->len();
    bool ok = true;
    // A table with keys 1 and 2 plus a text key has more entries than its length, so it takes the
    // object form.
    if (n > 0 && static_cast<size_t>(n) == t->size()) {
        out += '[';
        for (int64_t i = 1; i <= n && ok; ++i) {
            if (i > 1) out += ',';
            newline(out, indent, level);
            ok = writeValue(out, t->get(Value(static_cast<long long>(i))), indent, path);
        }
        if (n > 0) newline(out, indent, level - 1);
        out += ']';
    } else {
        out += '{';
        bool first = true;
        t->forEach([&](const Value& k, const Value& val) {
            // The callback has no way to stop the iteration, so after a failure the remaining
            // entries return at once.
            if (!ok) return;
            if (!first) out += ',';
            first = false;
            newline(out, indent, level);
            writeKey(out, k);
            out += indent < 0 ? ":" : ": ";
            ok = writeValue(out, val, indent, path);
        });
        // An object without entries stays {} on one line.
        if (!first) newline(out, indent, level - 1);
        out += '}';
    }
    path.pop_back();
    return ok;
}

}  // namespace

ParseResult parseJson(std::string_view text) {
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = std::string("invalid JSON: ") + e.what();
        ok = false;
    }
    ParseResult r;
    // A result alone does not prove success: for the text "1 x" the value 1 is stored before the
    // parser rejects what follows it.
    if (ok && builder.result) {
        r.value = std::move(builder.result);
    } else {
        r.error = builder.error.empty() ? "invalid JSON" : builder.error;
    }
    return r;
}

std::optional<std::string> toJson(const Value& v, int indent) {
    std::string out;
    std::vector<const Table*> path;
    if (!writeValue(out, v, indent, path)) return std::nullopt;
    return out;
}

}  // namespace pf
