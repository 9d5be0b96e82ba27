// Building live objects from package definitions.
#include "platform/ui/Widget.h"

namespace pf::ui {

namespace {

// Loading refuses deeper nesting inside a package, so deeper trees can only come from
// components of two packages that use each other.
constexpr int kMaxDepth = kMaxObjectDepth;

// Several kinds share one class, so TextWidget and Leaf take the kind as an argument to tell, say,
// an Image from a Graph.
WidgetPtr makeWidget(WidgetType t) {
    switch (t) {
        case WidgetType::Component:
            return std::make_shared<Component>();
        case WidgetType::Button:
            return std::make_shared<Button>();
        case WidgetType::List:
            return std::make_shared<List>();
        case WidgetType::ProgressBar:
            return std::make_shared<ProgressBar>();
        case WidgetType::Slider:
            return std::make_shared<Slider>();
        case WidgetType::Text:
        case WidgetType::RichText:
            return std::make_shared<TextWidget>(t);
        case WidgetType::TextInput:
            return std::make_shared<TextInput>();
        case WidgetType::Loader:
            return std::make_shared<Loader>();
        case WidgetType::MovieClip:
            return std::make_shared<MovieClip>();
        case WidgetType::Image:
        case WidgetType::Graph:
        case WidgetType::Group:
            return std::make_shared<Leaf>(t);
    }
    // Reached only by a value the switch does not list; the caller still gets a usable widget,
    // never null.
    return std::make_shared<Component>();
}

// Declared ahead because fill() and buildNode() call each other.
WidgetPtr buildNode(const PackagePtr& pkg, const NodeDef& d, int depth);

// Runs in a fixed order: definition, children, then content, so the children are already attached
// when applyContent() runs. A child that buildNode() refuses is left out and its siblings are
// still built.
void fill(Widget& w, const PackagePtr& pkg, const NodeDef& d, bool overrideOnly, int depth) {
    w.applyDef(d, overrideOnly);
    if (auto* com = dynamic_cast<Component*>(&w)) {
        for (const auto& cd : d.children)
            if (auto c = buildNode(pkg, cd, depth + 1)) com->addChild(c);
    }
    w.applyContent(d, overrideOnly);
}

WidgetPtr buildNode(const PackagePtr& pkg, const NodeDef& d, int depth) {
    auto& reg = PackageRegistry::instance();
    // Each use of a component costs two levels, one for its base and one for the base's children:
    // a component that contains itself is met at depth 1, 3, 5 and so on until this stops it.
    if (depth > kMaxDepth) {
        reg.report(pkg->file + ": '" + d.name + "': components nest too deep (a cycle?)");
        return nullptr;
    }
    // A used component brings its own kind unless the child names a more specific one.
    PackagePtr basePkg;
    const NodeDef* base = nullptr;
    if (!d.src.empty()) {
        basePkg = pkg;
        std::string comp = d.src;
        // A plain name is looked up in the same package. A URL naming this package also resolves
        // to pkg directly, without asking the registry.
        if (auto u = parseUrl(d.src)) {
            basePkg = u->first == pkg->name ? pkg : reg.getPackage(u->first);
            comp = u->second;
        }
        base = basePkg ? basePkg->component(comp) : nullptr;
        // Only reported: the node is still built from its own definition, without a base.
        if (!base)
            reg.report(pkg->file + ": '" + d.name + "' uses '" + d.src +
                       "', whose package is not added or has no such component");
    }
    WidgetType type = d.type;
    if (base && type == WidgetType::Component) type = base->type;
    WidgetPtr w = makeWidget(type);
    bool based = base != nullptr;
    if (base) {
        // The base is filled with its own package, so that plain names inside it resolve there and
        // not in the package using it.
        fill(*w, basePkg, *base, false, depth + 1);
        w->setResourceUrl("ui://" + basePkg->name + "/" + base->name);
    }
    // Second pass over the same widget when there is a base: overrideOnly is then true, and the
    // node's own children are added after those of the base.
    fill(*w, pkg, d, based, depth);
    return w;
}

}  // namespace

// The root is filled at depth 0 and does not pass through buildNode(), so a src on def itself is
// not followed here.
WidgetPtr buildComponent(const PackagePtr& pkg, const NodeDef& def) {
    WidgetPtr w = makeWidget(def.type);
    fill(*w, pkg, def, false, 0);
    w->setResourceUrl("ui://" + pkg->name + "/" + def.name);
    return w;
}

}  // namespace pf::ui
