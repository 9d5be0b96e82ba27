/*
 * Parses XML text with pugixml and copies it into elements that own their strings, so nothing
 * refers to the parsed document after the return. Syntax and the single root element are checked
 * first; the recursive copy then checks depth and repeated attributes, and one refusal drops the
 * whole tree.
 */
#include <pugixml.hpp>
#include <string_view>
#include <unordered_set>

#include "platform/data/Data.h"

namespace pf {

namespace {

// Fills `out` from `node`; false with `why` set when the tree is refused.
bool convert(const pugi::xml_node& node, XmlElement& out, int depth, std::string& why) {
    // The root is depth 1, so 256 levels pass and the 257th is refused.
    if (depth > kMaxDataDepth) {
        why = "XML nests too deep";
        return false;
    }
    out.name = node.name();
    // The reader does not check this part of well-formedness itself; a set keeps the
    // check linear in the number of attributes.
    std::unordered_set<std::string_view> seen;
    for (const auto& a : node.attributes()) {
        if (!seen.insert(a.name()).second) {
            why = std::string("XML element <") + node.name() + "> repeats attribute " + a.name();
            return false;
        }
        out.attributes.emplace_back(a.name(), a.value());
    }
    for (const auto& c : node.children()) {
        switch (c.type()) {
            case pugi::node_element: {
                // The child is added first and filled in place. The reference stays valid because
                // the recursion only appends to that child's own lists.
                out.children.emplace_back();
                if (!convert(c, out.children.back(), depth + 1, why)) return false;
                break;
            }
            case pugi::node_pcdata:
            case pugi::node_cdata:
                // Text around child elements is joined: <a>x<b/>y</a> gives a the text "xy".
                out.text += c.value();
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

// The pointer refers into this element's list and lasts only while that list is unchanged.
const std::string* XmlElement::attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(std::string_view childName) const {
    std::vector<const XmlElement*> out;
    for (const auto& c : children)
        if (c.name == childName) out.push_back(&c);
    return out;
}

XmlResult parseXml(std::string_view text) {
    XmlResult r;
    pugi::xml_document doc;
    pugi::xml_parse_result pr = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!pr) {
        r.error = std::string("invalid XML at byte ") + std::to_string(pr.offset) + ": " +
                  pr.description();
        return r;
    }
    pugi::xml_node rootNode = doc.document_element();
    if (!rootNode) {
        r.error = "XML has no root element";
        return r;
    }
    int roots = 0;
    // The parser accepts several top-level elements, and document_element returns just the first,
    // so they are counted here. Comments and other nodes do not count.
    for (const auto& c : doc.children())
        if (c.type() == pugi::node_element) ++roots;
    if (roots > 1) {
        r.error = "XML has more than one root element";
        return r;
    }
    XmlElement root;
    std::string why;
    if (!convert(rootNode, root, 1, why)) {
        r.error = why;
        return r;
    }
    r.root = std::move(root);
    return r;
}

}  // namespace pf
