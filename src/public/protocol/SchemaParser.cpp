// Schema text parser.
#include "public/protocol/SchemaParser.h"

#include <cstdio>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

using pf::codec::FieldDef;
using pf::codec::Kind;
using pf::codec::ProtocolDef;
using pf::codec::TypeDef;

// A field as written, before its type reference is resolved.
struct RawField {
    std::string name;
    std::string_view nameInText;  // the name where the text has it
    int tag = 0;
    bool array = false;
    // Kept as written, possibly dotted; a name that is not built in is looked up after the whole
    // text is read, so a field may use a type defined further down.
    std::string typeRef;
    // The part in brackets after the type: digits set the decimals of an integer, as in
    // integer(2), and a name picks the key field of an array, as in *Item(id).
    bool hasSuffix = false;
    bool suffixIsDigits = false;
    std::string suffix;
};

// fullName is the dotted path from the outermost type, such as Outer.Inner. The inline body of a
// protocol is stored here too, under a name such as login.request.
struct RawType {
    std::string fullName;
    std::vector<RawField> fields;
};

struct RawProtocol {
    std::string name;
    int tag = 0;
    // Empty when the protocol has no such part.
    std::string request, response;  // type references or full names of inline types
    bool requestInline = false, responseInline = false;
};

// Types nest at most this deep; a deeper text is refused before it runs the stack out
// (each level also repeats every outer name in its full name).
constexpr int kMaxTypeDepth = 32;

// ASCII only, as the "C" locale's classes: a schema name is never anything else.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

// A type's fields up to this many are checked for a repeated name or tag one by one;
// a longer type builds hash sets, so a hostile text cannot make the check quadratic.
constexpr size_t kLinearFieldCheck = 32;

// Recursive-descent reader that makes one pass and records what was written without resolving
// references. The first error throws, and the object is not used after that. It holds views of the
// text and the source name, so both must outlive it.
class Parser {
  public:
    Parser(std::string_view text, std::string_view source) : s_(text), source_(source) {}

    // The first character decides: a dot opens a type, a letter or underscore a protocol. Types
    // met at this level also enter topLevel_, whose order later gives the message ids; nested and
    // inline types do not.
    void parse() {
        for (;;) {
            blanks();
            if (eof()) break;
            if (peek() == '.') {
                std::string full = type("");
                topLevel_.push_back(full);
            } else if (isNameStart(peek())) {
                protocol();
            } else {
                syntax();
            }
        }
    }

    std::vector<RawType> types;  // in definition order, nested ones after their parent starts
    std::vector<RawProtocol> protocols;
    const std::vector<std::string>& topLevel() const { return topLevel_; }

  private:
    [[noreturn]] void syntax() const { fail("syntax error"); }
    [[noreturn]] void fail(const std::string& what) const {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%d", line_);
        throw ProtocolError(what + " at [" + std::string(source_) + "] line (" + buf + ")");
    }

    bool eof() const { return pos_ >= s_.size(); }
    // Gives a NUL at the end of the text, which matches no character the grammar tests for, so
    // callers can compare without asking for eof first.
    char peek() const { return eof() ? '\0' : s_[pos_]; }
    // The one place that moves pos_, which keeps line_ right for error messages. Must not be
    // called at the end of the text.
    void advance() {
        if (s_[pos_] == '\n') ++line_;
        ++pos_;
    }

    // Skips blanks and comments; returns whether anything was skipped.
    bool blanks() {
        size_t start = pos_;
        while (!eof()) {
            char c = peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                advance();
            } else if (c == '#') {
                while (!eof() && peek() != '\n') advance();
            } else {
                break;
            }
        }
        // Callers use the result where the grammar demands a separator, such as between a name and
        // its tag.
        return pos_ != start;
    }

    void expect(char c) {
        if (peek() != c) syntax();
        advance();
    }

    std::string name() {
        if (!isNameStart(peek())) syntax();
        size_t start = pos_;
        while (!eof() && isNameChar(peek())) advance();
        return std::string(s_.substr(start, pos_ - start));
    }

    int number() {
        if (!isDigit(peek())) syntax();
        long long v = 0;
        while (!eof() && isDigit(peek())) {
            v = v * 10 + (peek() - '0');
            // Checked after each digit, so v cannot overflow and the result fits an int:
            // 2147483647 passes, 2147483648 is a syntax error.
            if (v > 0x7fffffff) syntax();
            advance();
        }
        return static_cast<int>(v);
    }

    // Reads a name or a dotted path such as Outer.Inner; no blanks are allowed around the dots.
    std::string typeRef() {
        std::string r = name();
        while (peek() == '.') {
            advance();
            r += "." + name();
        }
        return r;
    }

    // ".Name { members }"; returns the full name.
    std::string type(const std::string& outer) {
        expect('.');
        std::string n = name();
        std::string full = outer.empty() ? n : outer + "." + n;
        blanks();
        expect('{');
        body(full);
        return full;
    }

    // Members up to and including "}"; registers the type.
    void body(const std::string& full) {
        if (++depth_ > kMaxTypeDepth)
            fail("types nest deeper than " + std::to_string(kMaxTypeDepth) + " levels");
        // An index rather than a reference, because a nested type appends to types and may move
        // its elements.
        size_t idx = types.size();
        types.push_back({full, {}});
        std::unordered_set<std::string_view> names;  // views of the text (kLinearFieldCheck)
        std::unordered_set<int> tags;
        for (;;) {
            blanks();
            if (eof()) syntax();
            if (peek() == '}') {
                advance();
                break;
            }
            if (peek() == '.') {
                type(full);
                continue;
            }
            std::string_view nameInText;
            RawField f = field(nameInText);
            // Taken anew for each field for the same reason; field() adds no types, so the
            // reference holds until the end of this round.
            auto& fields = types[idx].fields;
            bool nameTaken = false, tagTaken = false;
            if (fields.size() < kLinearFieldCheck) {
                for (const auto& other : fields) {
                    nameTaken = nameTaken || other.name == f.name;
                    tagTaken = tagTaken || other.tag == f.tag;
                }
            } else {
                // Reached first by field 33: the sets are still empty and take over the 32 earlier
                // fields. From then on a single insert both tests and records a field.
                if (names.empty()) {
                    for (const auto& other : fields) {
                        // A view of the text rather than of other.name, because the fields vector
                        // moves its strings when it grows and views of those could dangle.
                        names.insert(other.nameInText);
                        tags.insert(other.tag);
                    }
                }
                nameTaken = !names.insert(nameInText).second;
                tagTaken = !tags.insert(f.tag).second;
            }
            if (nameTaken) throw ProtocolError("redefine " + f.name + " in type " + full);
            if (tagTaken)
                throw ProtocolError("redefine tag " + std::to_string(f.tag) + " in type " + full);
            f.nameInText = nameInText;
            fields.push_back(std::move(f));
        }
        --depth_;
    }

    // Reads one field, for example "items 3 : *Item(id)": name, tag, an optional star for an
    // array, the type and an optional suffix. nameInText receives the same name as a view of the
    // text.
    RawField field(std::string_view& nameInText) {
        RawField f;
        const size_t start = pos_;
        f.name = name();
        nameInText = s_.substr(start, f.name.size());
        // The blank is required because digits may be part of a name: "items3" would be read as
        // one name with no tag.
        if (!blanks()) syntax();
        f.tag = number();
        blanks();
        expect(':');
        blanks();
        if (peek() == '*') {
            f.array = true;
            advance();
        }
        f.typeRef = typeRef();
        if (peek() == '(') {
            advance();
            blanks();
            f.hasSuffix = true;
            if (isDigit(peek())) {
                f.suffixIsDigits = true;
                // Going through number() drops leading zeros, so (02) is kept as "2", and
                // guarantees that the later std::stoi stays within int.
                f.suffix = std::to_string(number());
            } else {
                f.suffix = name();
            }
            blanks();
            expect(')');
        }
        // A field ends at a blank or at the closing brace of its type.
        if (!eof() && peek() != '}' && !blanks()) syntax();
        return f;
    }

    // Reads, for example, "login 1 { request { ... } response Result }". Either part may be left
    // out, and each is a type reference or an inline body.
    void protocol() {
        RawProtocol p;
        p.name = name();
        if (!blanks()) syntax();
        p.tag = number();
        blanks();
        expect('{');
        for (;;) {
            blanks();
            if (eof()) syntax();
            if (peek() == '}') {
                advance();
                break;
            }
            std::string word = name();
            bool isRequest = word == "request";
            if (!isRequest && word != "response") syntax();
            // A blank may be missing only before an inline body, as in "request{".
            if (!blanks() && peek() != '{') syntax();
            std::string ref;
            bool inl = false;
            if (peek() == '{') {
                advance();
                // The inline body becomes an ordinary type named after the protocol, such as
                // login.request, but gets no message id because it never enters topLevel_.
                ref = p.name + "." + word;
                body(ref);
                inl = true;
            } else {
                ref = typeRef();
            }
            (isRequest ? p.request : p.response) = ref;
            (isRequest ? p.requestInline : p.responseInline) = inl;
        }
        protocols.push_back(std::move(p));
    }

    std::string_view s_;
    std::string_view source_;
    size_t pos_ = 0;
    int line_ = 1;
    int depth_ = 0;  // type bodies open around the current position
    std::vector<std::string> topLevel_;
};

// Leaves kind untouched when it returns false. It is asked before any lookup by name, so a user
// type called string would not be picked for a field written as string.
bool builtin(const std::string& ref, Kind& kind) {
    if (ref == "integer")
        kind = Kind::Integer;
    else if (ref == "boolean")
        kind = Kind::Boolean;
    else if (ref == "string")
        kind = Kind::String;
    else if (ref == "binary")
        kind = Kind::Binary;
    else
        return false;
    return true;
}

}  // namespace

// Lowercase hex padded to three digits: 1 gives "001", 26 gives "01a" and 4095 gives "fff".
std::string messageIdText(int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03x", number);
    return buf;
}

// Works in two stages: the parser collects the raw types and protocols, then the names are
// resolved against the full set, so order of definition does not matter. Failures found in either
// stage leave as a ProtocolError.
ParsedProtocol parseProtocolText(std::string_view text, std::string_view source) {
    Parser p(text, source);
    p.parse();

    // Every type by its full name (views of the names in p.types, which stay put).
    std::unordered_map<std::string_view, const RawType*> rawByName;
    rawByName.reserve(p.types.size());
    for (const auto& t : p.types) {
        // Repeated type names surface here, since the parser itself compares only the fields
        // within a type.
        if (!rawByName.emplace(t.fullName, &t).second)
            throw ProtocolError("redefined " + t.fullName);
    }

    auto schema = std::make_shared<pf::codec::Schema>();
    schema->types.reserve(p.types.size());
    // Resolution order: the field's own type, each enclosing type inside out, top level.
    std::string cand;
    // With scope "A.B" and reference "C" it tries "A.B.C", then "A.C", then "C", and the innermost
    // match wins. An empty result means that nothing matched. The buffer cand is shared between
    // calls to spare allocations.
    auto resolve = [&](std::string_view scope, const std::string& ref) -> std::string {
        for (;;) {
            cand.assign(scope);
            if (!scope.empty()) cand += '.';
            cand += ref;
            if (rawByName.count(cand)) return cand;
            if (scope.empty()) return {};
            auto dot = scope.rfind('.');
            scope = dot == std::string_view::npos ? std::string_view() : scope.substr(0, dot);
        }
    };

    for (const auto& t : p.types) {
        TypeDef def;
        def.name = t.fullName;
        def.fields.reserve(t.fields.size());
        for (const auto& rf : t.fields) {
            FieldDef f;
            f.name = rf.name;
            f.tag = rf.tag;
            f.array = rf.array;
            if (!builtin(rf.typeRef, f.kind)) {
                std::string full = resolve(t.fullName, rf.typeRef);
                if (full.empty())
                    throw ProtocolError("Undefined type " + rf.typeRef + " in type " + t.fullName);
                f.kind = Kind::Record;
                f.typeName = full;
            }
            if (rf.hasSuffix) {
                if (rf.suffixIsDigits) {
                    if (f.kind != Kind::Integer)
                        throw ProtocolError("Invalid decimal " + rf.suffix + " in type " +
                                            t.fullName);
                    f.decimals = std::stoi(rf.suffix);
                    if (f.decimals > 18)
                        throw ProtocolError("Invalid decimal " + rf.suffix + " in type " +
                                            t.fullName);
                } else if (rf.array) {
                    // A map: the key must be a built-in field of the element record type.
                    bool ok = false;
                    if (f.kind == Kind::Record) {
                        // Looks at the raw fields, because the element type may come later in the
                        // list and have no TypeDef yet.
                        const RawType* elem = rawByName.at(f.typeName);
                        for (const auto& ef : elem->fields) {
                            Kind k;
                            if (ef.name == rf.suffix && !ef.array && builtin(ef.typeRef, k))
                                ok = true;
                        }
                    }
                    if (!ok) throw ProtocolError("Invalid map index :" + rf.suffix);
                    f.key = rf.suffix;
                }
            }
            def.fields.push_back(std::move(f));
        }
        schema->types.push_back(std::move(def));
    }

    std::set<int> protoTags;
    for (const auto& rp : p.protocols) {
        // A tag may be used by one protocol only; the set lasts for the whole loop.
        if (!protoTags.insert(rp.tag).second)
            throw ProtocolError("redefined protocol tag " + std::to_string(rp.tag) + " at " +
                                rp.name);
        ProtocolDef d;
        d.name = rp.name;
        d.tag = rp.tag;
        if (!rp.request.empty()) {
            // An inline body already carries its full name. A written reference is resolved from
            // the top level, so a nested type must be given by its full path.
            d.request = rp.requestInline ? rp.request : resolve("", rp.request);
            if (d.request.empty())
                throw ProtocolError("Undefined request type " + rp.request + " in protocol " +
                                    rp.name);
        }
        if (!rp.response.empty()) {
            d.response = rp.responseInline ? rp.response : resolve("", rp.response);
            if (d.response.empty())
                throw ProtocolError("Undefined response type " + rp.response + " in protocol " +
                                    rp.name);
        }
        schema->protocols.push_back(std::move(d));
    }

    // 4095 is fff, the last number that fits three hex digits; message 4096 would get the
    // four-digit id "1000".
    if (p.topLevel().size() > 4095) throw ProtocolError("more than 4095 message types");

    ParsedProtocol out;
    // Errors from the codec's own checks are turned into ProtocolError, so a caller has a single
    // type to catch for a bad schema.
    try {
        schema->finish();
        pf::codec::checkBundle(*schema);
    } catch (const pf::codec::SchemaError& e) {
        throw ProtocolError(e.what());
    }
    out.schema = schema;
    out.messageNames = p.topLevel();
    for (size_t i = 0; i < out.messageNames.size(); ++i) {
        // Ids count from 1 in the order of the top-level types, so the first is "001". Inserting,
        // removing or moving such a type shifts the ids of those after it, and both ends of a
        // connection must agree on them.
        std::string id = messageIdText(static_cast<int>(i + 1));
        out.proto2id[out.messageNames[i]] = id;
        out.id2proto[id] = out.messageNames[i];
    }
    return out;
}
