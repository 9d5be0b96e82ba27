// A read-only JSON document for the package reader (internal to this folder): the nodes
// of one text in one array, members in file order, texts pointing into the source where
// they hold no escape. A member named twice keeps its first place and the later value.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pf::ui::json_detail {

class Doc;

// One value of a Doc; cheap to copy, valid while its Doc and the source text live.
class JValue {
  public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };

    JValue(const Doc* doc, std::uint32_t at) : doc_(doc), at_(at) {}
    JValue() : doc_(nullptr), at_(kNone) {}

    Kind kind() const;
    bool is_object() const { return kind() == Kind::Object; }
    bool is_array() const { return kind() == Kind::Array; }
    bool is_string() const { return kind() == Kind::String; }
    bool is_boolean() const { return kind() == Kind::Bool; }
    bool is_number() const {
        const Kind k = kind();
        return k == Kind::Int || k == Kind::Uint || k == Kind::Float;
    }
    bool is_number_integer() const { return kind() == Kind::Int || kind() == Kind::Uint; }
    bool is_structured() const { return is_object() || is_array(); }

    // As nlohmann's get<double>, get<long long> and get<bool> read them.
    double number() const;
    long long integer() const;
    bool boolean() const;
    std::string_view text() const;

    // Elements of an array or members of an object.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    JValue operator[](std::size_t i) const;       // i-th element or member value
    std::string_view keyAt(std::size_t i) const;  // i-th member name

    // The member named k, or a value of kind Null with found() false.
    JValue find(std::string_view k) const;
    bool contains(std::string_view k) const { return find(k).found(); }
    JValue at(std::string_view k) const { return find(k); }  // callers check contains first
    bool found() const { return at_ != kNone; }

    // The value as nlohmann's ordered_json dump() writes it (compact).
    std::string dump() const;

    // Read as with nlohmann's get<T>(): double, long long, int, bool, std::string.
    template <class T>
    T get() const;

    // Walks the elements or members in order (key() for members).
    class iterator {
      public:
        iterator(const Doc* doc, std::uint32_t of, std::size_t i) : doc_(doc), of_(of), i_(i) {}
        JValue operator*() const { return JValue(doc_, of_)[i_]; }
        JValue value() const { return JValue(doc_, of_)[i_]; }
        std::string_view key() const { return JValue(doc_, of_).keyAt(i_); }
        iterator& operator++() { return ++i_, *this; }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }

      private:
        const Doc* doc_;
        std::uint32_t of_;
        std::size_t i_;
    };
    iterator begin() const { return {doc_, at_, 0}; }
    iterator end() const { return {doc_, at_, size()}; }

  private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    const Doc* doc_;
    std::uint32_t at_;
    friend class Doc;
};

template <>
inline double JValue::get<double>() const {
    return number();
}
template <>
inline long long JValue::get<long long>() const {
    return integer();
}
template <>
inline int JValue::get<int>() const {
    return static_cast<int>(integer());
}
template <>
inline bool JValue::get<bool>() const {
    return boolean();
}
template <>
inline std::string JValue::get<std::string>() const {
    return std::string(text());
}

class Doc {
  public:
    // Reads `text` (which must outlive the Doc). False with `error` set to the text
    // nlohmann's parser gives for invalid JSON.
    bool parse(const std::string& text, std::string& error);
    JValue root() const { return {this, 0}; }

    // The two roads of parse(), for checking one against the other: the quick reader
    // alone (false for any text it does not take), and nlohmann's reader alone.
    bool parseQuick(const std::string& text);
    bool parseWithLibrary(const std::string& text, std::string& error);
    // The Doc points into the text: a temporary one would leave it dangling.
    bool parse(std::string&&, std::string&) = delete;
    bool parseQuick(std::string&&) = delete;
    bool parseWithLibrary(std::string&&, std::string&) = delete;

    // Builder events, as a SAX reader sends them.
    void null();
    void boolean(bool v);
    void integer(std::int64_t v);
    void unsignedInteger(std::uint64_t v);
    void floating(double v);
    void string(std::string_view v);  // v must live as long as the Doc
    void key(std::string_view k);     // likewise
    void startObject();
    void startArray();
    void end();
    // Keeps a copy of a text the reader decoded; the view lives as long as the Doc.
    std::string_view keep(std::string s);

  private:
    struct Node {
        explicit Node(JValue::Kind k) : kind(k) {}
        JValue::Kind kind;
        bool flag = false;
        std::uint32_t first = 0, count = 0;  // Array / Object: range in items_
        union {
            std::int64_t i = 0;
            std::uint64_t u;
            double d;
        };
        std::string_view str;
    };
    struct Item {
        std::string_view key;  // empty for array elements
        std::uint32_t node;
    };
    struct Open {
        std::uint32_t node;
        std::size_t firstPending;  // start of its items in pending_
    };

    void clear();
    void add(Node n);
    bool fastParse(const std::string& text);

    std::vector<Node> nodes_;
    std::vector<Item> items_;
    std::vector<Item> pending_;  // items of the open containers, innermost last
    std::vector<Open> open_;
    std::string_view key_;
    std::deque<std::string> kept_;
    friend class JValue;
};

// Same kinds, values, member names and order all the way down (no recursion).
bool sameValue(const JValue& a, const JValue& b);

}  // namespace pf::ui::json_detail
