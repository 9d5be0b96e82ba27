// JSON and XML readers (and the JSON writer) over Value and a small element tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

namespace pf {

// Containers nested deeper than this are refused by the readers and the writer.
inline constexpr int kMaxDataDepth = 256;

struct ParseResult {
    std::optional<Value> value;  // absent when the text was refused
    std::string error;           // why, when refused
    explicit operator bool() const { return value.has_value(); }
};

// JSON text to Value: objects and arrays become tables (array items at 1..n, null items
// and members absent), integers that fit 64 bits integers, other numbers reals.
// A member named twice keeps the later value.
ParseResult parseJson(std::string_view text);

// Value to JSON text. A table whose keys are exactly 1..n (n >= 1) is an array; any other
// table, the empty one included, an object with its keys as text in insertion order.
// Reals are written by the number-to-text rule; infinities and NaN become null. Texts
// that are not valid UTF-8 have their bad bytes replaced by U+FFFD. nullopt for a value
// that holds a cycle or nests deeper than kMaxDataDepth. `indent` < 0 writes one line.
std::optional<std::string> toJson(const Value& v, int indent = -1);

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::vector<XmlElement> children;                             // elements only
    std::string text;  // the element's own character data (text and CDATA), joined

    // The attribute's value, or nullptr when the element has none of that name.
    const std::string* attribute(std::string_view key) const;
    // The first child element of that name, or nullptr.
    const XmlElement* child(std::string_view childName) const;
    // Every child element of that name, in document order.
    std::vector<const XmlElement*> childrenNamed(std::string_view childName) const;
};

struct XmlResult {
    std::optional<XmlElement> root;  // the document element; absent when refused
    std::string error;
    explicit operator bool() const { return root.has_value(); }
};

XmlResult parseXml(std::string_view text);

}  // namespace pf
