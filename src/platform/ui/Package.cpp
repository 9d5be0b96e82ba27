// Package files: reading, checking and looking up.
#include "platform/ui/Package.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/data/Data.h"
#include "platform/fs/FileUtils.h"
#include "platform/ui/JsonDoc.h"
#include "platform/ui/Widget.h"

namespace pf::ui {

namespace {

// File order is kept, so the first problem reported is the first in the file.
using json = json_detail::JValue;

// Turns the JSON text of a UI package into checked NodeDef trees and keeps the loaded packages by
// name. parsePackage drives the reading: the JSON reader splits the text into values, Parser fills
// a NodeDef per component and goes down into its children, and Checker then follows the references
// between components, for which all of them must have been read. A broken rule throws ParseError,
// which parsePackage turns into one error text and a null result. PackageRegistry finds the file,
// stores a package once it has passed as a whole, and builds widgets from its components.
struct TypeName {
    WidgetType type;
    const char* name;
};
// Read both ways, by typeName and typeFromName. A type without a row here could not be named in a
// file and would print as "?".
constexpr TypeName kTypes[] = {
    {WidgetType::Component, "component"},  {WidgetType::Text, "text"},
    {WidgetType::RichText, "richtext"},    {WidgetType::TextInput, "input"},
    {WidgetType::Image, "image"},          {WidgetType::Loader, "loader"},
    {WidgetType::Button, "button"},        {WidgetType::Graph, "graph"},
    {WidgetType::Group, "group"},          {WidgetType::List, "list"},
    {WidgetType::ProgressBar, "progress"}, {WidgetType::Slider, "slider"},
    {WidgetType::MovieClip, "movieclip"},
};

// Thrown inside the parser only; parsePackage turns it into the error text.
struct ParseError {
    std::string path;
    std::string message;
};

// The properties a node may have, by the types that take them.
enum class KeyGroup : std::uint8_t { Common, Container, Button, Progress, List, Clip };

struct NodeKey {
    std::string_view name;
    KeyGroup group;
};

// The index of a row is the id of the property: it picks the slot in Fields. Names must be unique,
// since nodeKeyId returns the first match, while the order is free because ids are looked up by
// name. A property needs a row here before readNode accepts it, and its group decides which types
// may have it.
constexpr NodeKey kNodeKeys[] = {
    {"name", KeyGroup::Common},
    {"type", KeyGroup::Common},
    {"src", KeyGroup::Common},
    {"x", KeyGroup::Common},
    {"y", KeyGroup::Common},
    {"width", KeyGroup::Common},
    {"height", KeyGroup::Common},
    {"scale", KeyGroup::Common},
    {"scaleX", KeyGroup::Common},
    {"scaleY", KeyGroup::Common},
    {"pivot", KeyGroup::Common},
    {"pivotAsAnchor", KeyGroup::Common},
    {"rotation", KeyGroup::Common},
    {"alpha", KeyGroup::Common},
    {"visible", KeyGroup::Common},
    {"touchable", KeyGroup::Common},
    {"grayed", KeyGroup::Common},
    {"sortingOrder", KeyGroup::Common},
    {"text", KeyGroup::Common},
    {"title", KeyGroup::Common},
    {"icon", KeyGroup::Common},
    {"color", KeyGroup::Common},
    {"template", KeyGroup::Common},
    {"data", KeyGroup::Common},
    {"group", KeyGroup::Common},
    {"showOn", KeyGroup::Common},
    {"children", KeyGroup::Container},
    {"controllers", KeyGroup::Container},
    {"transitions", KeyGroup::Container},
    {"scroll", KeyGroup::Container},
    {"pageMode", KeyGroup::Container},
    {"opaque", KeyGroup::Container},
    {"mode", KeyGroup::Button},
    {"selected", KeyGroup::Button},
    {"min", KeyGroup::Progress},
    {"max", KeyGroup::Progress},
    {"value", KeyGroup::Progress},
    {"item", KeyGroup::List},
    {"layout", KeyGroup::List},
    {"columns", KeyGroup::List},
    {"lineGap", KeyGroup::List},
    {"columnGap", KeyGroup::List},
    {"virtual", KeyGroup::List},
    {"scrollItemToViewOnClick", KeyGroup::List},
    {"frames", KeyGroup::Clip},
    {"interval", KeyGroup::Clip},
    {"playing", KeyGroup::Clip},
    {"frame", KeyGroup::Clip},
};
constexpr int kNodeKeyCount = static_cast<int>(std::size(kNodeKeys));

constexpr int nodeKeyId(std::string_view k) {
    for (int i = 0; i < kNodeKeyCount; ++i)
        if (kNodeKeys[i].name == k) return i;
    return -1;
}

// A property name as the reader names it: its text and, for a node property, its place
// among kNodeKeys, found when the program is compiled.
struct Key {
    // Implicit, so that readers can be called with a plain literal such as "x". A name outside
    // kNodeKeys gets id -1, which is fine for members of controllers and transitions, looked up by
    // name; with Fields the name must be in the table, because the id is used as an index
    // unchecked.
    consteval Key(const char* n) : name(n), id(nodeKeyId(n)) {}  // NOLINT: from literals
    const char* name;
    int id;
};

// The place of a name met in a file, or -1 (one hash per member).
int nodeKeyIdOf(std::string_view k) {
    // Built on the first call and kept. The views point at the literals in kNodeKeys, which live
    // as long as the program.
    static const std::unordered_map<std::string_view, int> ids = [] {
        std::unordered_map<std::string_view, int> m;
        for (int i = 0; i < kNodeKeyCount; ++i) m.emplace(kNodeKeys[i].name, i);
        return m;
    }();
    auto it = ids.find(k);
    return it == ids.end() ? -1 : it->second;
}

// Whether a type may have the property with this id; -1, an unknown name, is refused before it can
// index the table. "mode" passes for a button and fails for a text. A list is a container too, so
// it takes both Container and List names.
bool allowedKey(WidgetType t, int id) {
    if (id < 0) return false;
    switch (kNodeKeys[id].group) {
        case KeyGroup::Common:
            return true;
        case KeyGroup::Container:
            return isContainerType(t);
        case KeyGroup::Button:
            return t == WidgetType::Button;
        case KeyGroup::Progress:
            return t == WidgetType::ProgressBar || t == WidgetType::Slider;
        case KeyGroup::List:
            return t == WidgetType::List;
        case KeyGroup::Clip:
            return t == WidgetType::MovieClip;
    }
    return false;
}

// A node's members, each in the place of its name: read once, then looked up directly.
struct Fields {
    // A slot starts as a JValue with found() false, so a property that the file leaves out gets
    // its default from the reader methods.
    json slot[kNodeKeyCount];
};

// The two overloads let the reader methods of Parser work on a raw object, for controllers and
// transitions, and on the sorted slots of a node alike.
json member(const json& o, Key k) { return o.find(k.name); }
json member(const Fields& f, Key k) { return f.slot[k.id]; }

// Counts that size what is built: a clip's frames, a grid's columns, a controller's pages.
constexpr int kMaxCount = 10000;
// Widgets one object may be made of once its used components are expanded.
constexpr long long kMaxObjectWidgets = 100000;

std::string lowHigh(long long lo, long long hi) {
    return std::to_string(lo) + ".." + std::to_string(hi);
}

// Levels of arrays and objects in v, counted without recursing (the value may come from
// a hostile file); stops counting past `limit`.
int jsonDepth(const json& v, int limit) {
    // An explicit stack of values with their level. {"a": [1]} gives 2: the object is level 1, the
    // array level 2, and the number adds nothing. A plain value gives 0.
    std::vector<std::pair<json, int>> todo{{v, 1}};
    int deepest = 0;
    while (!todo.empty()) {
        auto [j, level] = todo.back();
        todo.pop_back();
        if (!j.is_structured()) continue;
        deepest = std::max(deepest, level);
        if (deepest > limit) return deepest;
        for (const auto& c : j) todo.push_back({c, level + 1});
    }
    return deepest;
}

class Parser {
  public:
    explicit Parser(std::string pkgName) : pkg_(std::move(pkgName)) {}

    // A whole number (2 and 2.0 alike) in lo..hi; `outside` is the error for one beyond
    // that range (default: "'<k>' must lie in lo..hi").
    template <class O>
    int whole(const O& o, Key k, const std::string& path, int def, long long lo, long long hi,
              const char* outside = nullptr) {
        // lo and hi must fit an int, since the checked value is cast to one at the end. 2.5 fails
        // the floor test, and a missing member returns def without being held to the range.
        const json v = member(o, k);
        if (!v.found()) return def;
        const std::string key = std::string("'") + k.name + "'";
        if (!v.is_number()) throw ParseError{path, key + " must be a number"};
        const double d = v.get<double>();
        if (std::floor(d) != d) throw ParseError{path, key + " must be a whole number"};
        // Compared as doubles: an integer beyond 64 bits reads as a huge double, not a
        // wrapped one.
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi))
            throw ParseError{path, outside ? outside : key + " must lie in " + lowHigh(lo, hi)};
        return static_cast<int>(d);
    }

    template <class O>
    double num(const O& o, Key k, const std::string& path, double def) {
        // A member written as null is found but is no number, so it is refused instead of taking
        // the default. Ranges are left to the caller.
        const json v = member(o, k);
        if (!v.found()) return def;
        if (!v.is_number())
            throw ParseError{path, std::string("'") + k.name + "' must be a number"};
        return v.get<double>();
    }
    template <class O>
    bool flag(const O& o, Key k, const std::string& path, bool def) {
        const json v = member(o, k);
        if (!v.found()) return def;
        if (!v.is_boolean())
            throw ParseError{path, std::string("'") + k.name + "' must be true or false"};
        return v.get<bool>();
    }
    template <class O>
    std::string str(const O& o, Key k, const std::string& path, std::string def) {
        // A number is accepted as text, so "text": 5 works without quotes. It goes through double,
        // which means that whole numbers above 2^53 can lose digits.
        const json v = member(o, k);
        if (!v.found()) return def;
        if (v.is_number()) return Value(v.get<double>()).toString();
        if (!v.is_string()) throw ParseError{path, std::string("'") + k.name + "' must be a text"};
        return v.get<std::string>();
    }
    template <class O>
    std::pair<double, double> pair(const O& o, Key k, const std::string& path,
                                   std::pair<double, double> def) {
        const json v = member(o, k);
        if (!v.found()) return def;
        // One number stands for both: "scale": 2 gives {2, 2}.
        if (v.is_number()) return {v.get<double>(), v.get<double>()};
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            throw ParseError{path, std::string("'") + k.name + "' must be a number or [x, y]"};
        return {v[0].get<double>(), v[1].get<double>()};
    }

    // Reads one node. `type` is known (from the child's "type" or the component's).
    // `depth` counts the levels of children above this node (0 for a component).
    void readNode(const json& node, NodeDef& d, const std::string& path, int depth) {
        // All members are sorted into slots first, so an unknown or misplaced property is reported
        // ahead of a wrong value. has records the names that the file really gives, which
        // NodeDef::given needs to tell a written default from a missing one.
        Fields o;
        d.has.reserve(node.size());
        for (auto it = node.begin(); it != node.end(); ++it) {
            const int id = nodeKeyIdOf(it.key());
            if (!allowedKey(d.type, id))
                throw ParseError{path, "unknown property '" + std::string(it.key()) +
                                           "' for type '" + typeName(d.type) + "'"};
            o.slot[id] = it.value();
            d.has.emplace_back(it.key());
        }
        d.src = str(o, "src", path, "");
        if (!d.src.empty() && !isContainerType(d.type))
            throw ParseError{path, std::string("type '") + typeName(d.type) +
                                       "' cannot use a component ('src')"};
        d.x = num(o, "x", path, 0);
        d.y = num(o, "y", path, 0);
        d.width = num(o, "width", path, 0);
        d.height = num(o, "height", path, 0);
        if (d.width < 0 || d.height < 0) throw ParseError{path, "size must not be negative"};
        // The pair serves as default for the single axes: "scale": 2 with "scaleX": 3 gives scaleX
        // 3 and scaleY 2.
        auto sc = pair(o, "scale", path, {1, 1});
        d.scaleX = num(o, "scaleX", path, sc.first);
        d.scaleY = num(o, "scaleY", path, sc.second);
        auto pv = pair(o, "pivot", path, {0, 0});
        d.pivotX = pv.first;
        d.pivotY = pv.second;
        d.pivotAsAnchor = flag(o, "pivotAsAnchor", path, false);
        d.rotation = num(o, "rotation", path, 0);
        d.alpha = num(o, "alpha", path, 1);
        if (d.alpha < 0 || d.alpha > 1) throw ParseError{path, "'alpha' must lie in 0..1"};
        d.visible = flag(o, "visible", path, true);
        d.touchable = flag(o, "touchable", path, true);
        d.grayed = flag(o, "grayed", path, false);
        d.sortingOrder = whole(o, "sortingOrder", path, 0, std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max());
        d.text = str(o, "text", path, "");
        d.title = str(o, "title", path, "");
        d.icon = str(o, "icon", path, "");
        d.color = str(o, "color", path, "");
        if (!d.color.empty() && !validColor(d.color))
            throw ParseError{path, "'color' must be #RRGGBB"};
        d.isTemplate = flag(o, "template", path, false);
        if (const json data = member(o, "data"); data.found()) {
            // Measured first: writing the value out for the reader recurses.
            if (jsonDepth(data, kMaxDataDepth) > kMaxDataDepth)
                throw ParseError{path, "'data': JSON nests too deep"};
            // The JValue points into the reader, which ends with parsePackage, so the value is
            // written out as compact JSON and read again by parseJson into a value that the node
            // owns.
            ParseResult r = parseJson(data.dump());
            if (!r) throw ParseError{path, "'data': " + r.error};
            d.data = std::move(*r.value);
        }
        d.group = str(o, "group", path, "");
        if (const json s = member(o, "showOn"); s.found()) {
            if (!s.is_object() || !s.contains("controller") || !s.contains("pages") ||
                !s.at("pages").is_array())
                throw ParseError{path, "'showOn' must be {\"controller\": name, \"pages\": [..]}"};
            ShowOnDef so;
            // The name is merely stored; Checker looks for the controller later, when used
            // components are known as well.
            so.controller = str(s, "controller", path, "");
            for (const auto& p : s.at("pages")) {
                // Unlike whole(), this takes integers alone: 2.0 is refused. The bound below
                // kMaxCount also keeps get<int>() from cutting the value.
                if (!p.is_number_integer() || p.get<long long>() < 0 ||
                    p.get<long long>() >= kMaxCount)
                    throw ParseError{path, "'showOn' pages must be page indexes"};
                so.pages.push_back(p.get<int>());
            }
            d.showOn = so;
        }
        // Type-specific parts.
        if (isContainerType(d.type)) readContainer(o, d, path, depth);
        if (d.type == WidgetType::Button) {
            d.mode = str(o, "mode", path, "common");
            if (d.mode != "common" && d.mode != "check" && d.mode != "radio")
                throw ParseError{path, "'mode' must be common, check or radio"};
            d.selected = flag(o, "selected", path, false);
        }
        if (d.type == WidgetType::ProgressBar || d.type == WidgetType::Slider) {
            d.min = num(o, "min", path, 0);
            d.max = num(o, "max", path, 100);
            d.value = num(o, "value", path, 0);
            if (d.max < d.min) throw ParseError{path, "'max' is below 'min'"};
        }
        if (d.type == WidgetType::List) {
            d.item = str(o, "item", path, "");
            // Just the form of the url is tested here; Checker::local tests whether the component
            // exists, if it belongs to this package.
            if (!d.item.empty() && !parseUrl(d.item))
                throw ParseError{path, "'item' must be ui://package/component"};
            d.layout = str(o, "layout", path, "column");
            if (d.layout != "column" && d.layout != "row" && d.layout != "grid")
                throw ParseError{path, "'layout' must be column, row or grid"};
            d.columns = whole(o, "columns", path, 1, 1, kMaxCount);
            d.lineGap = num(o, "lineGap", path, 0);
            d.columnGap = num(o, "columnGap", path, 0);
            d.isVirtual = flag(o, "virtual", path, false);
            d.scrollItemToViewOnClick = flag(o, "scrollItemToViewOnClick", path, true);
            // readContainer has already stored the file's own choice. A list without one scrolls
            // along its layout, so after reading a list has a direction in any case: horizontal
            // for row, vertical for column and grid.
            if (d.scroll.empty()) d.scroll = d.layout == "row" ? "horizontal" : "vertical";
        }
        if (d.type == WidgetType::MovieClip) {
            // frames comes before frame, whose range depends on it: with 8 frames, 0 to 7 are
            // accepted. At least 1 frame is required, so that range is not empty.
            d.frames = whole(o, "frames", path, 1, 1, kMaxCount);
            d.interval = num(o, "interval", path, 0.1);
            if (d.interval <= 0) throw ParseError{path, "'interval' must be above 0"};
            d.playing = flag(o, "playing", path, true);
            d.frame = whole(o, "frame", path, 0, 0, d.frames - 1, "'frame' lies outside the clip");
        }
    }

    static bool validColor(const std::string& c) {
        if (c.size() != 7 || c[0] != '#') return false;
        // The cast matters: std::isxdigit is undefined for a negative char, which a byte above 127
        // may be.
        return std::all_of(c.begin() + 1, c.end(),
                           [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
    }

    void readContainer(const Fields& o, NodeDef& d, const std::string& path, int depth) {
        // The part of readNode shared by the container types. Controllers and transitions have
        // their own lists of allowed names, as they do not go through Fields, and children come
        // last by recursion into readNode.
        d.scroll = str(o, "scroll", path, "");
        if (!d.scroll.empty() && d.scroll != "vertical" && d.scroll != "horizontal" &&
            d.scroll != "both")
            throw ParseError{path, "'scroll' must be vertical, horizontal or both"};
        d.pageMode = flag(o, "pageMode", path, false);
        d.opaque = flag(o, "opaque", path, true);
        if (const json cs = member(o, "controllers"); cs.found()) {
            if (!cs.is_array()) throw ParseError{path, "'controllers' must be a list"};
            std::set<std::string> names;
            for (const auto& c : cs) {
                if (!c.is_object() || !c.contains("name") || !c.at("name").is_string())
                    throw ParseError{path, "a controller needs a \"name\""};
                ControllerDef cd;
                cd.name = c.at("name").get<std::string>();
                std::string cpath = path + "/controller " + cd.name;
                if (!names.insert(cd.name).second)
                    throw ParseError{cpath, "duplicate controller name"};
                for (auto it = c.begin(); it != c.end(); ++it)
                    if (it.key() != "name" && it.key() != "pages" && it.key() != "count" &&
                        it.key() != "selected")
                        throw ParseError{cpath, "unknown property '" + std::string(it.key()) + "'"};
                // pages wins over count when both are given. "count": 3 yields the pages "0", "1"
                // and "2".
                if (c.contains("pages")) {
                    if (!c.at("pages").is_array())
                        throw ParseError{cpath, "'pages' must be a list"};
                    for (const auto& p : c.at("pages")) {
                        if (!p.is_string()) throw ParseError{cpath, "page names must be texts"};
                        cd.pages.push_back(p.get<std::string>());
                    }
                } else if (c.contains("count")) {
                    if (!c.at("count").is_number_integer())
                        throw ParseError{cpath, "'count' must be a whole number"};
                    const int n = whole(c, "count", cpath, 0, 0, kMaxCount);
                    for (int i = 0; i < n; ++i) cd.pages.push_back(std::to_string(i));
                }
                // Reached with an empty list, a count of 0 or neither property. The range for
                // selected below relies on it: without a page its upper end would be -1.
                if (cd.pages.empty()) throw ParseError{cpath, "a controller needs pages"};
                cd.selected =
                    whole(c, "selected", cpath, 0, 0, static_cast<long long>(cd.pages.size()) - 1,
                          "'selected' lies outside the pages");
                d.controllers.push_back(std::move(cd));
            }
        }
        if (const json ts = member(o, "transitions"); ts.found()) {
            if (!ts.is_array()) throw ParseError{path, "'transitions' must be a list"};
            std::set<std::string> names;
            for (const auto& t : ts) {
                if (!t.is_object() || !t.contains("name") || !t.at("name").is_string())
                    throw ParseError{path, "a transition needs a \"name\""};
                TransitionDef td;
                td.name = t.at("name").get<std::string>();
                std::string tpath = path + "/transition " + td.name;
                if (!names.insert(td.name).second)
                    throw ParseError{tpath, "duplicate transition name"};
                for (auto it = t.begin(); it != t.end(); ++it)
                    if (it.key() != "name" && it.key() != "duration")
                        throw ParseError{tpath, "unknown property '" + std::string(it.key()) + "'"};
                td.duration = num(t, "duration", tpath, 0);
                if (td.duration < 0) throw ParseError{tpath, "'duration' must not be negative"};
                d.transitions.push_back(std::move(td));
            }
        }
        if (const json cs = member(o, "children"); cs.found()) {
            if (!cs.is_array()) throw ParseError{path, "'children' must be a list"};
            // This bounds the recursion between readNode and readContainer, which would otherwise
            // go as deep as the file nests. An empty list is allowed at the limit, as it adds no
            // level.
            if (!cs.empty() && depth >= kMaxObjectDepth)
                throw ParseError{path, "children nest deeper than " +
                                           std::to_string(kMaxObjectDepth) + " levels"};
            // Views are enough here: they point into the source text or the reader's kept copies,
            // and both outlive the loop.
            std::unordered_set<std::string_view> names;
            names.reserve(cs.size());
            d.children.reserve(cs.size());
            size_t idx = 0;
            for (const auto& c : cs) {
                const size_t at = idx++;
                // Used until the name is known; a lambda, so that the text is put together on an
                // error alone and not for every child.
                const auto here = [&] { return path + "/[" + std::to_string(at) + "]"; };
                if (!c.is_object()) throw ParseError{here(), "a child must be an object"};
                const json name = c.find("name");
                if (!name.is_string() || name.text().empty())
                    throw ParseError{here(), "a child needs a \"name\""};
                NodeDef cd;
                cd.name = name.get<std::string>();
                std::string cpath = path + "/" + cd.name;
                if (!names.insert(name.text()).second)
                    throw ParseError{cpath, "duplicate child name"};
                const json type = c.find("type");
                if (!type.is_string()) throw ParseError{cpath, "a child needs a \"type\""};
                auto t = typeFromName(type.get<std::string>());
                if (!t) throw ParseError{cpath, "unknown type '" + type.get<std::string>() + "'"};
                // Set before the call, because readNode picks the allowed properties by d.type.
                cd.type = *t;
                readNode(c, cd, cpath, depth + 1);
                d.children.push_back(std::move(cd));
            }
        }
    }

    std::string pkg_;
};

// Checks references once every component is read.
class Checker {
  public:
    // Keeps a reference, so the package must outlive the checker, and its components must be
    // complete before the first check.
    explicit Checker(const Package& p) : p_(p) {}

    // The component a src names inside this package, or nullptr for another package.
    // Throws when it names a missing component of this package.
    const NodeDef* local(const std::string& ref, const std::string& path, const char* what) {
        std::string comp = ref;
        if (auto u = parseUrl(ref)) {
            if (u->first != p_.name) return nullptr;
            comp = u->second;
        } else if (ref.rfind("ui://", 0) == 0) {
            throw ParseError{path, std::string(what) + " '" + ref + "' is not ui://package/item"};
        }
        const NodeDef* d = p_.component(comp);
        if (!d)
            throw ParseError{path, std::string(what) + " '" + ref + "' names a missing component"};
        return d;
    }

    // What an object built from a node is made of: the levels below it and its widgets,
    // with the used components of this package expanded.
    struct Extent {
        // Starting values for a node without children: no level below it, and the node itself as
        // one widget.
        int depth = 0;
        long long widgets = 1;
    };

    // Checks a node and its children, then the component it uses, and returns the size of the
    // result. stack holds the names of components being expanded, from the outermost to the
    // current one; checkComponent pushes and pops them.
    Extent check(const NodeDef& d, const std::string& path, std::vector<std::string>& stack) {
        std::vector<std::string> ctrls;
        for (const auto& c : d.controllers) ctrls.push_back(c.name);
        // Set when src lies in another package. Its controllers are not known here, so a showOn
        // that may refer to one is let through.
        bool foreignBase = false;
        if (!d.src.empty()) {
            const NodeDef* base = local(d.src, path, "component");
            if (!base) {
                foreignBase = true;
            } else {
                std::string baseName = base->name;
                // If a uses b and b uses a, the stack is [a, b] when the second src is met, so a
                // is found and refused; otherwise the recursion would not end.
                if (std::find(stack.begin(), stack.end(), baseName) != stack.end())
                    throw ParseError{path, "component '" + baseName + "' contains itself"};
                // A child added here may follow a controller of the used component, so those names
                // count too.
                for (const auto& c : base->controllers) ctrls.push_back(c.name);
                // Children of a used component are checked under that component.
            }
        }
        // Called for its throw alone; list items do not count towards the Extent.
        if (d.type == WidgetType::List && !d.item.empty()) local(d.item, path, "list item");
        // Collected ahead of the child loop, so that a child may name a group that stands after
        // it. Groups are looked for among siblings.
        std::set<std::string> groups;
        for (const auto& c : d.children)
            if (c.type == WidgetType::Group) groups.insert(c.name);
        Extent e;
        for (const auto& c : d.children) {
            std::string cpath = path + "/" + c.name;
            if (c.showOn && !foreignBase &&
                std::find(ctrls.begin(), ctrls.end(), c.showOn->controller) == ctrls.end())
                throw ParseError{
                    cpath, "'showOn' names a missing controller '" + c.showOn->controller + "'"};
            if (!c.group.empty() && !groups.count(c.group))
                throw ParseError{cpath, "'group' names a missing group '" + c.group + "'"};
            const Extent ce = check(c, cpath, stack);
            e.depth = std::max(e.depth, ce.depth + 1);
            e.widgets += ce.widgets;
            // Tested after each child, so the sum cannot grow far past the limit before it is
            // refused.
            limit(e, path);
        }
        if (!d.src.empty() && !foreignBase) {
            const NodeDef* base = local(d.src, path, "component");
            // A cycle through it was refused above, where the stack holds it; a long
            // chain is refused before it runs the stack out.
            if (stack.size() > static_cast<size_t>(kMaxObjectDepth))
                limit({kMaxObjectDepth + 1}, path);
            // A component with 3 plain children has depth 1 and 4 widgets. A childless node that
            // uses it becomes one widget holding them: 1 + 4 - 1 = 4, as the root of the component
            // is the node itself, with depth 2.
            const Extent be = checkComponent(*base, stack);
            // The base's children go into this same widget, one level further down.
            if (be.depth > 0) e.depth = std::max(e.depth, be.depth + 1);
            e.widgets += be.widgets - 1;
            limit(e, path);
        }
        return e;
    }

    Extent checkComponent(const NodeDef& comp, std::vector<std::string>& stack) {
        // A finished component is not walked again, so many uses of it cost one walk. An
        // unfinished one has no entry; check refuses it by the stack before coming here.
        if (auto it = done_.find(comp.name); it != done_.end()) return it->second;
        stack.push_back(comp.name);
        const Extent e = check(comp, "components/" + comp.name, stack);
        stack.pop_back();
        done_[comp.name] = e;
        return e;
    }

  private:
    // Components that use components that use components... multiply: refused before
    // anything is built, like deep nesting.
    static void limit(const Extent& e, const std::string& path) {
        if (e.depth > kMaxObjectDepth)
            throw ParseError{path, "objects made of it nest deeper than " +
                                       std::to_string(kMaxObjectDepth) + " levels"};
        if (e.widgets > kMaxObjectWidgets)
            throw ParseError{path, "objects made of it hold more than " +
                                       std::to_string(kMaxObjectWidgets) + " widgets"};
    }

    const Package& p_;
    std::map<std::string, Extent> done_;
};

}  // namespace

const char* typeName(WidgetType t) {
    for (const auto& e : kTypes)
        if (e.type == t) return e.name;
    return "?";
}

std::optional<WidgetType> typeFromName(const std::string& name) {
    for (const auto& e : kTypes)
        if (name == e.name) return e.type;
    return std::nullopt;
}

// Types that can hold children and use a component by src. The same test limits what a component
// itself may be in parsePackage.
bool isContainerType(WidgetType t) {
    return t == WidgetType::Component || t == WidgetType::Button || t == WidgetType::List ||
           t == WidgetType::ProgressBar || t == WidgetType::Slider;
}

// List::applyDef asks this when it overrides, since the value in the NodeDef looks the same
// whether written or defaulted.
bool NodeDef::given(const char* key) const {
    return std::find(has.begin(), has.end(), key) != has.end();
}

// The pointer leads into the package's own map, so it is good as long as the package lives and the
// entry stays.
const NodeDef* Package::component(const std::string& n) const {
    auto it = components.find(n);
    return it == components.end() ? nullptr : &it->second;
}

bool Package::hasItem(const std::string& item) const {
    return components.count(item) || std::find(images.begin(), images.end(), item) != images.end();
}

std::optional<std::pair<std::string, std::string>> parseUrl(const std::string& url) {
    static const std::string kPrefix = "ui://";
    if (url.rfind(kPrefix, 0) != 0) return std::nullopt;
    auto slash = url.find('/', kPrefix.size());
    if (slash == std::string::npos || slash == kPrefix.size() || slash + 1 >= url.size())
        return std::nullopt;
    return std::make_pair(url.substr(kPrefix.size(), slash - kPrefix.size()),
                          url.substr(slash + 1));
}

// Gives a whole package or nullptr, with error set on failure and left alone on success. Syntax
// comes first, then the top-level members, the components one by one and at the end the
// references.
PackagePtr parsePackage(const std::string& text, const std::string& file, std::string& error) {
    json_detail::Doc reader;
    std::string syntax;
    if (!reader.parse(text, syntax)) {
        error = file + ": not valid JSON (" + syntax + ")";
        return nullptr;
    }
    const json doc = reader.root();
    auto pkg = std::make_shared<Package>();
    pkg->file = file;
    try {
        if (!doc.is_object()) throw ParseError{"", "a package must be a JSON object"};
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "name" && it.key() != "components" && it.key() != "images")
                throw ParseError{"", "unknown property '" + std::string(it.key()) + "'"};
        if (!doc.contains("name") || !doc.at("name").is_string() ||
            doc.at("name").get<std::string>().empty())
            throw ParseError{"", "a package needs a \"name\""};
        pkg->name = doc.at("name").get<std::string>();
        Parser parser(pkg->name);
        if (doc.contains("images")) {
            if (!doc.at("images").is_array()) throw ParseError{"images", "must be a list of names"};
            for (const auto& i : doc.at("images")) {
                if (!i.is_string()) throw ParseError{"images", "must be a list of names"};
                pkg->images.push_back(i.get<std::string>());
            }
        }
        if (!doc.contains("components") || !doc.at("components").is_object())
            throw ParseError{"components", "a package needs a \"components\" object"};
        const json& comps = doc.at("components");
        for (auto it = comps.begin(); it != comps.end(); ++it) {
            std::string path = "components/" + std::string(it.key());
            if (!it.value().is_object()) throw ParseError{path, "a component must be an object"};
            NodeDef d;
            d.name = it.key();
            d.type = WidgetType::Component;
            if (it.value().contains("type")) {
                const json& t = it.value().at("type");
                auto tt = t.is_string() ? typeFromName(t.get<std::string>()) : std::nullopt;
                if (!tt || !isContainerType(*tt))
                    throw ParseError{path,
                                     "a component's type must be component, button, list, "
                                     "progress or slider"};
                d.type = *tt;
            }
            parser.readNode(it.value(), d, path, 0);
            // components is for lookup by name; this list keeps the order of the file, in which
            // Checker then goes through them.
            pkg->componentOrder.push_back(d.name);
            pkg->components.emplace(d.name, std::move(d));
        }
        // Not until now, because a component may use one that stands later in the file.
        Checker checker(*pkg);
        std::vector<std::string> stack;
        for (const auto& n : pkg->componentOrder)
            checker.checkComponent(pkg->components.at(n), stack);
    } catch (const ParseError& e) {
        error = file + ": " + (e.path.empty() ? "" : e.path + ": ") + e.message;
        return nullptr;
    }
    return pkg;
}

PackageRegistry& PackageRegistry::instance() {
    static PackageRegistry reg = [] {
        PackageRegistry r;
        r.useSearchPaths();
        return r;
    }();
    return reg;
}

void PackageRegistry::useSearchPaths() {
    // Through the program's search paths, so downloaded packages come first.
    resolver_ = [](const std::string& rel) { return pf::fileUtils().fullPathForFilename(rel); };
}

void PackageRegistry::addSearchDir(const std::string& dir) {
    // A directory added again moves to the front instead of being listed twice; the newest is
    // searched first.
    dirs_.erase(std::remove(dirs_.begin(), dirs_.end(), dir), dirs_.end());
    dirs_.insert(dirs_.begin(), dir);
}

// Searches dirs_ first, then asks resolver_ for the file under ui/. "shop" and "hero/shop" are
// accepted; "a/b/c", "../shop" and "/shop" give nullopt, the last because the part before the
// slash is empty.
std::optional<std::string> PackageRegistry::locate(const std::string& name) const {
    // A package name is a plain file stem, or one folder and a stem ("hero/<stem>"): nothing
    // that walks out of the directory.
    auto plain = [](std::string_view part) {
        return !part.empty() && part != "." && part != ".." && part.find('\\') == std::string_view::npos;
    };
    const auto slash = name.find('/');
    if (slash == std::string::npos ? !plain(name)
                                   : name.find('/', slash + 1) != std::string::npos ||
                                         !plain(std::string_view(name).substr(0, slash)) ||
                                         !plain(std::string_view(name).substr(slash + 1)))
        return std::nullopt;
    for (const auto& d : dirs_) {
        std::filesystem::path p = std::filesystem::path(d) / (name + ".json");
        std::error_code ec;
        // The error_code form does not throw, so a directory that cannot be read counts as not
        // having the file.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    if (resolver_) return resolver_("ui/" + name + ".json");
    return std::nullopt;
}

// Returns false so that callers can end with return fail(...). The text goes to lastError_, to the
// caller's error if there is one, and to report.
bool PackageRegistry::fail(const std::string& msg, std::string* error) {
    lastError_ = msg;
    if (error) *error = msg;
    report(msg);
    return false;
}

bool PackageRegistry::addPackage(const std::string& name, std::string* error) {
    // A loaded package is not read again, so changes to its file need removePackage first.
    if (packages_.count(name)) return true;
    auto path = locate(name);
    if (!path) return fail("UI package '" + name + "' not found", error);
    std::string err;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return fail(*path + ": cannot be read", error);
    std::stringstream ss;
    ss << in.rdbuf();
    PackagePtr pkg = parsePackage(ss.str(), *path, err);
    if (!pkg) return fail(err, error);
    // Urls find a package by this name, so a file whose own name differs would be registered under
    // one that its urls do not use.
    if (pkg->name != name)
        return fail(*path + ": the package is named '" + pkg->name + "', not '" + name + "'",
                    error);
    packages_[name] = pkg;
    return true;
}

bool PackageRegistry::addPackageFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(path + ": cannot be read", error);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string err;
    PackagePtr pkg = parsePackage(ss.str(), path, err);
    if (!pkg) return fail(err, error);
    // Filed under the name in the text, and replacing a loaded package of that name, unlike
    // addPackage, which keeps the first.
    packages_[pkg->name] = pkg;
    return true;
}

// Drops the registry's own reference; a PackagePtr held elsewhere keeps the package alive.
void PackageRegistry::removePackage(const std::string& name) { packages_.erase(name); }

void PackageRegistry::removeAll() { packages_.clear(); }

PackagePtr PackageRegistry::getPackage(const std::string& name) const {
    auto it = packages_.find(name);
    return it == packages_.end() ? nullptr : it->second;
}

std::vector<std::string> PackageRegistry::packageNames() const {
    std::vector<std::string> out;
    for (const auto& [n, p] : packages_) out.push_back(n);
    return out;
}

void PackageRegistry::report(const std::string& line) const {
    if (diag_)
        diag_(line);
    else
        std::cerr << "[ui] " << line << "\n";
}

std::shared_ptr<Widget> PackageRegistry::createObject(const std::string& package,
                                                      const std::string& component) {
    PackagePtr p = getPackage(package);
    // Unknown names give nullptr without a report; List::getFromPool, for one, reports the failure
    // itself.
    if (!p) return nullptr;
    const NodeDef* d = p->component(component);
    if (!d) return nullptr;
    // d points into the package, so p goes along with it.
    return buildComponent(p, *d);
}

std::shared_ptr<Widget> PackageRegistry::createObjectFromUrl(const std::string& url) {
    auto u = parseUrl(url);
    if (!u) return nullptr;
    return createObject(u->first, u->second);
}

}  // namespace pf::ui
