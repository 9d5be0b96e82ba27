// UI packages: the designer-made component trees, read from JSON files and checked on load.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace pf::ui {

// Levels an object may nest, children and used components together (deeper trees are
// refused on load, and by the builder for components of other packages).
inline constexpr int kMaxObjectDepth = 32;

// The kinds of object a package tree holds.
enum class WidgetType {
    Component,
    Text,
    RichText,
    TextInput,
    Image,
    Loader,
    Button,
    Graph,
    Group,
    List,
    ProgressBar,
    Slider,
    MovieClip,
};

// The package-file name of a type ("component", "text", ...).
const char* typeName(WidgetType t);
// The type of a package-file name, or nothing.
std::optional<WidgetType> typeFromName(const std::string& name);
// True for the types that hold children, controllers and transitions.
bool isContainerType(WidgetType t);

struct ControllerDef {
    std::string name;
    std::vector<std::string> pages;  // page names; one entry per page
    int selected = 0;
};

struct TransitionDef {
    std::string name;
    double duration = 0;  // seconds of one run
};

// Visible only while a controller of the owning component shows one of the pages.
struct ShowOnDef {
    std::string controller;
    std::vector<int> pages;
};

// One node of a package tree: a component definition or a child inside one. Every field
// is optional in the file; `has` marks which ones the file gave, so that a child that
// uses a component (`src`) overrides only what it names.
struct NodeDef {
    std::string name;
    WidgetType type = WidgetType::Component;
    std::string src;  // component used by this child: "Name" (same package) or "ui://pkg/Name"

    double x = 0, y = 0, width = 0, height = 0;
    double scaleX = 1, scaleY = 1, pivotX = 0, pivotY = 0, rotation = 0, alpha = 1;
    bool pivotAsAnchor = false;
    bool visible = true, touchable = true, grayed = false;
    int sortingOrder = 0;
    std::string text, title, icon, color;
    bool isTemplate = false;  // text holds "{var=default}" placeholders
    Value data;
    std::string group;  // name of a sibling group that governs this child's visibility
    std::optional<ShowOnDef> showOn;

    // Containers.
    std::vector<NodeDef> children;
    std::vector<ControllerDef> controllers;
    std::vector<TransitionDef> transitions;
    std::string scroll;  // "", "vertical", "horizontal", "both"
    bool pageMode = false;
    bool opaque = true;  // catches touches on its whole area

    // Buttons.
    std::string mode = "common";  // "common", "check", "radio"
    bool selected = false;

    // Progress bars and sliders.
    double min = 0, max = 100, value = 0;

    // Lists.
    std::string item;               // default item resource "ui://pkg/Comp"
    std::string layout = "column";  // "column", "row", "grid"
    int columns = 1;
    double lineGap = 0, columnGap = 0;
    bool isVirtual = false;
    bool scrollItemToViewOnClick = true;

    // Movie clips.
    int frames = 1;
    double interval = 0.1;
    bool playing = true;
    int frame = 0;

    // Keys present in the file (for overrides of a used component).
    std::vector<std::string> has;
    bool given(const char* key) const;
};

// A parsed, checked package. Immutable once loaded; shared by every object made from it.
struct Package {
    std::string name;
    std::string file;
    std::map<std::string, NodeDef> components;
    std::vector<std::string> componentOrder;
    std::vector<std::string> images;  // plain items that icons can name

    const NodeDef* component(const std::string& n) const;
    bool hasItem(const std::string& item) const;
};

using PackagePtr = std::shared_ptr<const Package>;

// Parses a package text. On failure returns nullptr and sets error to
// "<file>: <path>: <message>", where path names the component and child chain
// ("components/Main/panel/btnOk").
PackagePtr parsePackage(const std::string& text, const std::string& file, std::string& error);

// Splits "ui://pkg/item" into its two parts; nothing for another text.
std::optional<std::pair<std::string, std::string>> parseUrl(const std::string& url);

class Widget;

// The packages in use, by name. Packages are looked up as "<name>.json" first in the
// directories added with addSearchDir (most recent first), then as "ui/<name>.json"
// through the file resolver (the program's search paths, so downloaded packages come
// first). A name is a plain file stem or one folder and a stem ("hero/<stem>", the heroes'
// own packages); any other name is not looked up.
class PackageRegistry {
  public:
    static PackageRegistry& instance();

    // Resolves a relative file name to a full path, or nothing.
    using Resolver = std::function<std::optional<std::string>(const std::string& relative)>;
    void setResolver(Resolver r) { resolver_ = std::move(r); }
    // Back to the program's search paths (the default resolver).
    void useSearchPaths();
    void addSearchDir(const std::string& dir);
    void clearSearchDirs() { dirs_.clear(); }

    // Adds a package by name. Adding one that is in use does nothing and succeeds. On a
    // missing or invalid file returns false and puts the reason in error (and lastError).
    bool addPackage(const std::string& name, std::string* error = nullptr);
    // Adds a package from a file path; its name is the file's "name" field.
    bool addPackageFile(const std::string& path, std::string* error = nullptr);
    // Removes a package; objects made from it live on.
    void removePackage(const std::string& name);
    void removeAll();
    PackagePtr getPackage(const std::string& name) const;
    bool hasPackage(const std::string& name) const { return getPackage(name) != nullptr; }
    std::vector<std::string> packageNames() const;
    const std::string& lastError() const { return lastError_; }

    // A fresh object of a package's component, or nullptr when the package is not added
    // or has no such component.
    std::shared_ptr<Widget> createObject(const std::string& package, const std::string& component);
    // As createObject for "ui://pkg/Comp".
    std::shared_ptr<Widget> createObjectFromUrl(const std::string& url);

    // Receives a line for every problem met while building objects (a used component of
    // a package that is not added, ...). Default: standard error.
    void setDiagnostics(std::function<void(const std::string&)> fn) { diag_ = std::move(fn); }
    void report(const std::string& line) const;

  private:
    std::optional<std::string> locate(const std::string& name) const;
    bool fail(const std::string& msg, std::string* error);

    std::map<std::string, PackagePtr> packages_;
    std::vector<std::string> dirs_;
    Resolver resolver_;
    std::string lastError_;
    std::function<void(const std::string&)> diag_;
};

}  // namespace pf::ui
