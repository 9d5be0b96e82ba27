// Widgets: the live objects built from UI packages, each one over an engine node.
//
// Geometry is in design points with y growing downward, relative to the parent's top
// left. Each widget owns one engine node (its display node); a container adds an inner
// node whose origin is its own top left, so a child's node sits at (x, -y) there and an
// engine action that moves a display node up by 70 points lowers the widget's y by 70.
// Positions, scale, rotation, alpha and colour are read back from the node, so changes
// made by engine actions show through the widget.
//
// Ownership: a container owns its children (shared_ptr); everything else should keep
// widgets by WidgetRef (weak_ptr) or check isDisposed().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/ui/Package.h"
#include "platform/value/Value.h"

namespace pf::ui {

class Widget;
class Component;
class Button;
class List;
class ProgressBar;
class Slider;
class TextInput;
class MovieClip;
class Loader;
class ScrollPane;
class Controller;
class Transition;

using WidgetPtr = std::shared_ptr<Widget>;
using WidgetRef = std::weak_ptr<Widget>;
using ControllerPtr = std::shared_ptr<Controller>;
using TransitionPtr = std::shared_ptr<Transition>;

// A click handler gets the widget whose listener runs (the sender is kept alive for
// the call, so a handler may dispose it).
using ClickHandler = std::function<void(const WidgetPtr& sender)>;

namespace detail {
template <class F>
ClickHandler toClickHandler(F&& f) {
    if constexpr (std::is_invocable_v<F&, const WidgetPtr&>)
        return ClickHandler(std::forward<F>(f));
    else
        return [g = std::forward<F>(f)](const WidgetPtr&) mutable { g(); };
}
}  // namespace detail

// The widget whose display node this is, or nullptr for a plain engine node.
Widget* widgetOfNode(const Node* node);

class Widget : public std::enable_shared_from_this<Widget> {
  public:
    Widget(WidgetType type);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    WidgetType type() const { return type_; }
    const std::string& name() const { return name_; }
    void setName(const std::string& n);
    // "ui://pkg/Comp" for an object made from a package component, else empty.
    const std::string& resourceUrl() const { return resourceUrl_; }
    void setResourceUrl(const std::string& url) { resourceUrl_ = url; }

    // --- tree ---
    Component* parent() const { return parent_; }
    std::shared_ptr<Component> parentPtr() const;
    void removeFromParent();
    // The chain of names from the topmost ancestor, "MainScene/btnBag".
    std::string path() const;

    // --- geometry (design points, y down, relative to the parent's top left) ---
    double x() const;
    double y() const;
    void setX(double v) { setPosition(v, y()); }
    void setY(double v) { setPosition(x(), v); }
    void setPosition(double x, double y);
    double width() const { return width_; }
    double height() const { return height_; }
    virtual void setSize(double w, double h);
    double scaleX() const;
    double scaleY() const;
    void setScale(double sx, double sy);
    void setScale(double s) { setScale(s, s); }
    double pivotX() const { return pivotX_; }
    double pivotY() const { return pivotY_; }
    bool pivotAsAnchor() const { return pivotAsAnchor_; }
    // Scale and rotation turn around the pivot (fractions of the size). As an anchor,
    // the position names where the pivot sits instead of the top left.
    void setPivot(double px, double py, bool asAnchor = false);
    double rotation() const;
    void setRotation(double deg);

    // --- state ---
    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Shown on screen: visible, its group and page conditions met, all ancestors shown,
    // and attached to a root.
    bool isShown() const;
    double alpha() const;
    void setAlpha(double a);
    bool grayed() const { return grayed_; }
    void setGrayed(bool g) { grayed_ = g; }
    bool touchable() const { return node_->isTouchable(); }
    void setTouchable(bool t);
    // The display node's z-order among its siblings: children of a higher order stay in
    // front. Setting the node's z-order directly (as screens do for popups and tips) is
    // the same thing.
    int sortingOrder() const { return node_->getLocalZOrder(); }
    void setSortingOrder(int order);

    // --- content ---
    // Text of a text widget, title of a button or label (its "title" child), else "".
    virtual std::string text() const;
    virtual void setText(const std::string& t);
    // Room for texts of up to `bytes` bytes, so setting one later allocates nothing.
    virtual void reserveText(size_t /*bytes*/) {}
    std::string title() const { return text(); }
    void setTitle(const std::string& t) { setText(t); }
    // The text without colour markup.
    std::string plainText() const;
    // Icon address ("ui://pkg/item") of a loader, button or label (its "icon" child).
    virtual std::string icon() const;
    virtual void setIcon(const std::string& url);
    // Colour "#RRGGBB" of the display node (of the "title" child for a label or button).
    virtual std::string color() const;
    virtual void setColor(const std::string& hex);
    // Template variables: setVar stores a value, flushVars renders "{name=default}"
    // placeholders of the text with them. Chainable.
    virtual Widget& setVar(const std::string& name, const Value& v);
    virtual void flushVars();

    // Custom data: one free value per widget.
    const Value& data() const { return data_; }
    void setData(Value v) { data_ = std::move(v); }

    // --- clicks ---
    // Adds a click listener; F takes (const WidgetPtr&) or nothing. Returns its id.
    template <class F>
    int onClick(F&& f) {
        return addClickListener(detail::toClickHandler(std::forward<F>(f)));
    }
    // Replaces every click listener by this one.
    template <class F>
    int setClick(F&& f) {
        clearClick();
        return onClick(std::forward<F>(f));
    }
    int addClickListener(ClickHandler h);
    void removeClickListener(int id);
    void clearClick();
    bool hasClickListener() const { return !clicks_.empty(); }
    // The same road as a touch released on this widget: check buttons toggle, list items
    // notify their list, and the click bubbles to every ancestor's listeners.
    void dispatchClick();

    // --- engine ---
    // The display node (never null while the widget lives).
    const NodePtr& node() const { return node_; }
    const NodePtr& displayObject() const { return node_; }

    // --- lifetime ---
    // Removes the widget from its parent, drops its children and listeners and stops its
    // timers. Safe from inside its own listeners.
    virtual void dispose();
    bool isDisposed() const { return disposed_; }

    // --- typed views (nullptr when the widget is of another kind) ---
    std::shared_ptr<Component> asCom();
    std::shared_ptr<Button> asButton();
    std::shared_ptr<List> asList();
    std::shared_ptr<ProgressBar> asProgress();
    std::shared_ptr<Slider> asSlider();
    std::shared_ptr<TextInput> asTextInput();
    std::shared_ptr<MovieClip> asMovieClip();
    std::shared_ptr<Loader> asLoader();

    // Applies the properties of a package node (used when objects are built): applyDef
    // before the children are built, applyContent after.
    virtual void applyDef(const NodeDef& d, bool overrideOnly);
    virtual void applyContent(const NodeDef&, bool) {}

  protected:
    friend class Component;
    friend class List;
    friend class ScrollPane;
    friend class UIRoot;

    // Recomputes the node's visibility (own flag, group, page condition, clipping).
    void syncVisible();
    void syncNodeGeometry(double x, double y);
    virtual void onSizeChanged() {}
    void ensureTouchListener();
    static std::string colorToHex(const Color3B& c);
    static bool hexToColor(const std::string& hex, Color3B& out);

    WidgetType type_;
    std::string name_;
    std::string resourceUrl_;
    Component* parent_ = nullptr;
    NodePtr node_;
    double width_ = 0, height_ = 0;
    double pivotX_ = 0, pivotY_ = 0;
    bool pivotAsAnchor_ = false;
    bool visible_ = true;
    bool clipped_ = false;
    bool grayed_ = false;
    bool disposed_ = false;
    double alpha_ = 1;
    Value data_;
    std::string group_;
    std::optional<ShowOnDef> showOn_;
    struct Click {
        int id;
        ClickHandler fn;
    };
    std::vector<Click> clicks_;
    int nextClickId_ = 1;
    uint64_t touchListener_ = 0;
};

// Text, rich text (renders colour markup) and text input.
class TextWidget : public Widget {
  public:
    explicit TextWidget(WidgetType t) : Widget(t) {}
    std::string text() const override { return rendered_; }
    void setText(const std::string& t) override;
    void reserveText(size_t bytes) override {
        source_.reserve(bytes);
        rendered_.reserve(bytes);
    }
    // The text as set, placeholders included.
    const std::string& templateText() const { return source_; }
    bool isTemplate() const { return template_; }
    Widget& setVar(const std::string& name, const Value& v) override;
    void flushVars() override;
    void applyDef(const NodeDef& d, bool overrideOnly) override;

  private:
    void render();
    std::string source_, rendered_;
    bool template_ = false;
    std::map<std::string, std::string> vars_;
};

class TextInput : public TextWidget {
  public:
    TextInput() : TextWidget(WidgetType::TextInput) {}
    // Listeners for text the player types and for the submit key.
    void onChanged(std::function<void(TextInput&)> fn) { changed_.push_back(std::move(fn)); }
    void onSubmit(std::function<void(TextInput&)> fn) { submit_.push_back(std::move(fn)); }
    // Simulates typing: sets the text and runs the changed listeners.
    void input(const std::string& t);
    // Simulates the submit key.
    void submit();
    void dispose() override;

  private:
    std::vector<std::function<void(TextInput&)>> changed_, submit_;
};

// Loader: shows the item an icon address names. Headless, the address is kept as
// text; resolvedItem tells the package item it names when that package is added.
class Loader : public Widget {
  public:
    Loader() : Widget(WidgetType::Loader) {}
    std::string icon() const override { return url_; }
    void setIcon(const std::string& url) override { url_ = url; }
    const std::string& url() const { return url_; }
    void setUrl(const std::string& u) { url_ = u; }
    // {package, item} of the address when that package is added and has the item.
    std::optional<std::pair<std::string, std::string>> resolvedItem() const;
    void applyDef(const NodeDef& d, bool overrideOnly) override;

  private:
    std::string url_;
};

// Plain leaves: image, graph, group. A group hides the siblings that name it.
class Leaf : public Widget {
  public:
    explicit Leaf(WidgetType t) : Widget(t) {}
    std::string icon() const override { return icon_; }
    void setIcon(const std::string& url) override { icon_ = url; }
    void applyDef(const NodeDef& d, bool overrideOnly) override;

  private:
    std::string icon_;
};

class MovieClip : public Widget {
  public:
    MovieClip() : Widget(WidgetType::MovieClip) {}
    int frameCount() const { return frames_; }
    int frame() const { return frame_; }
    void setFrame(int f);
    bool playing() const { return playing_; }
    void setPlaying(bool p);
    double interval() const { return interval_; }
    // Plays frames start..end (end -1: the last frame) `times` times (0: forever), then
    // stops on endAt (-1: end) and calls onEnd once.
    void setPlaySettings(int start = 0, int end = -1, int times = 0, int endAt = -1,
                         Callback<void()> onEnd = nullptr);
    void applyDef(const NodeDef& d, bool overrideOnly) override;
    void dispose() override;

  private:
    void restartTimer();
    void advance();
    int frames_ = 1, frame_ = 0;
    double interval_ = 0.1;
    bool playing_ = true;
    int start_ = 0, end_ = -1, times_ = 0, endAt_ = -1, done_ = 0;
    Callback<void()> onEnd_;
};

class Controller {
  public:
    Controller(Component& owner, const ControllerDef& d);
    const std::string& name() const { return name_; }
    int selectedIndex() const { return selected_; }
    // Changes the page; listeners run only when it changes. An index outside the pages
    // does nothing.
    void setSelectedIndex(int i);
    std::string selectedPage() const;
    void setSelectedPage(const std::string& page);
    int previousIndex() const { return previous_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::vector<std::string>& pageNames() const { return pages_; }
    // Runs after each change; returns an id for removeListener.
    int onChanged(std::function<void(Controller&)> fn);
    void removeListener(int id);
    void clearListeners() { listeners_.clear(); }

  private:
    Component* owner_;
    std::string name_;
    std::vector<std::string> pages_;
    int selected_ = 0, previous_ = -1;
    std::vector<std::pair<int, std::function<void(Controller&)>>> listeners_;
    int nextId_ = 1;
};

// A named transition of a component. Headless it is its timing: a run lasts `duration`
// seconds of the engine clock (under the time scale) while the component is on the
// running scene; the completion runs once when the last run ends.
class Transition {
  public:
    Transition(Component& owner, const TransitionDef& d);
    const std::string& name() const { return name_; }
    double duration() const { return duration_; }
    bool playing() const { return playing_; }
    // One of up to 128 bytes (room for a 64-byte callback and a few values beside it)
    // costs no allocation.
    using Completion = Callback<void(), 128>;
    void play(Completion onComplete = nullptr) { play(1, 0, std::move(onComplete)); }
    // times <= 0 plays forever (no completion); delay in seconds before the first run.
    // Playing again while playing restarts it; the earlier completion is dropped.
    void play(int times, double delay, Completion onComplete = nullptr);
    // Stops without running the completion.
    void stop();

  private:
    Component* owner_;
    std::string name_, key_;
    double duration_ = 0;
    bool playing_ = false;
    uint64_t serial_ = 0;
};

class Component : public Widget {
  public:
    explicit Component(WidgetType t = WidgetType::Component);
    ~Component() override;

    // Adds or moves a child to the front (among children of its sorting order).
    WidgetPtr addChild(const WidgetPtr& child);
    WidgetPtr addChildAt(const WidgetPtr& child, int index);
    void removeChild(const WidgetPtr& child, bool dispose = false);
    void removeChild(Widget* child, bool dispose = false);
    void removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);
    int numChildren() const { return static_cast<int>(children_.size()); }
    WidgetPtr getChildAt(int index) const;
    // The first child of that name, or nullptr.
    WidgetPtr getChild(const std::string& name) const;
    // Typed lookup: nullptr when absent or of another kind.
    template <class T>
    std::shared_ptr<T> getChildAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChild(name));
    }
    // Descends by names separated by "/" ("panel/btnOk").
    WidgetPtr getChildByPath(const std::string& path) const;
    int getChildIndex(const Widget* child) const;
    void setChildIndex(const WidgetPtr& child, int index);
    const std::vector<WidgetPtr>& children() const { return children_; }

    ControllerPtr getController(const std::string& name) const;
    ControllerPtr getControllerAt(int i) const;
    const std::vector<ControllerPtr>& controllers() const { return controllers_; }
    TransitionPtr getTransition(const std::string& name) const;
    const std::vector<TransitionPtr>& transitions() const { return transitions_; }
    // nullptr unless the component scrolls.
    ScrollPane* scrollPane() const { return scroll_.get(); }

    // A label or button shows its text and icon in its "title" and "icon" children.
    std::string text() const override;
    void setText(const std::string& t) override;
    void reserveText(size_t bytes) override;
    std::string icon() const override;
    void setIcon(const std::string& url) override;
    std::string color() const override;
    void setColor(const std::string& hex) override;
    Widget& setVar(const std::string& name, const Value& v) override;
    void flushVars() override;

    // Opaque components catch touches on their whole area.
    bool opaque() const { return opaque_; }
    void setOpaque(bool o);

    void setSize(double w, double h) override;
    void dispose() override;
    void applyDef(const NodeDef& d, bool overrideOnly) override;
    void applyContent(const NodeDef& d, bool overrideOnly) override;

    // The node that holds the children's display nodes.
    const NodePtr& container() const { return container_; }

    // Internals: a controller changed page; re-evaluate page conditions.
    void controllerChanged(Controller& c);
    void refreshChildVisibility();
    // Children's extents (for scrolling).
    virtual double contentWidth() const;
    virtual double contentHeight() const;
    virtual void onScrolled() {}

  protected:
    friend class ScrollPane;
    void insertChild(const WidgetPtr& child, int index);
    int clampIndex(const WidgetPtr& child, int index) const;
    void sortByOrder();
    void restackNodes(int from);
    void setupScroll(const std::string& mode, bool pageMode);
    void onSizeChanged() override;

    NodePtr container_;
    std::vector<WidgetPtr> children_;
    std::vector<ControllerPtr> controllers_;
    std::vector<TransitionPtr> transitions_;
    std::unique_ptr<ScrollPane> scroll_;
    std::string ownText_, ownIcon_;
    bool opaque_ = true;
};

class Button : public Component {
  public:
    Button() : Component(WidgetType::Button) {}
    // "common", "check" or "radio"; a click toggles a check button.
    const std::string& mode() const { return mode_; }
    bool selected() const { return selected_; }
    void setSelected(bool s) { selected_ = s; }
    void applyDef(const NodeDef& d, bool overrideOnly) override;

  private:
    std::string mode_ = "common";
    bool selected_ = false;
};

class ProgressBar : public Component {
  public:
    explicit ProgressBar(WidgetType t = WidgetType::ProgressBar) : Component(t) {}
    double min() const { return min_; }
    double max() const { return max_; }
    double value() const { return value_; }
    void setMin(double v) { min_ = v; }
    void setMax(double v) { max_ = v; }
    // Sets the value at once (stopping a running tween).
    void setValue(double v);
    // Moves the value linearly to v over `duration` seconds of the engine clock.
    void tweenValue(double v, double duration);
    bool tweening() const { return tweening_; }
    // (value - min) / (max - min), 0 when the range is empty.
    double percent() const;
    void applyDef(const NodeDef& d, bool overrideOnly) override;
    void dispose() override;

  protected:
    virtual void valueSet() {}
    double min_ = 0, max_ = 100, value_ = 0;
    bool tweening_ = false;
};

class Slider : public ProgressBar {
  public:
    Slider() : ProgressBar(WidgetType::Slider) {}
    // Runs when the player moves the slider (not on setValue).
    void onChanged(std::function<void(Slider&)> fn) { changed_.push_back(std::move(fn)); }
    // Simulates the player dragging to v (clamped to min..max).
    void dragTo(double v);
    void dispose() override;

  private:
    std::vector<std::function<void(Slider&)>> changed_;
};

// Scrolling of a component's children: a view of the component's size over the
// children's extent.
class ScrollPane {
  public:
    ScrollPane(Component& owner, bool horizontal, bool vertical, bool pageMode);
    double posX() const { return posX_; }
    double posY() const { return posY_; }
    void setPosX(double v, bool animated = false);
    void setPosY(double v, bool animated = false);
    // Position as a fraction 0..1 of the scrollable range.
    double percX() const;
    double percY() const;
    void setPercX(double p, bool animated = false);
    void setPercY(double p, bool animated = false);
    double viewWidth() const;
    double viewHeight() const;
    double contentWidth() const;
    double contentHeight() const;
    // Scrolls so the rectangle (in content coordinates) is in view; with setFirst it
    // becomes the first thing in view.
    void scrollToView(double x, double y, double w, double h, bool animated = false,
                      bool setFirst = false);
    void scrollToView(const Widget& child, bool animated = false, bool setFirst = false);
    void scrollTop(bool animated = false) { setPosY(0, animated); }
    void scrollBottom(bool animated = false) { setPosY(contentHeight(), animated); }
    // Pages of the view's size.
    int currentPageX() const;
    int currentPageY() const;
    void setCurrentPageX(int page, bool animated = false);
    void setCurrentPageY(int page, bool animated = false);
    bool animating() const { return animating_; }
    // Runs after each change of position.
    void onScroll(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    // Applies the position to the children (after the content changed).
    void refresh();

  private:
    void moveTo(double x, double y, bool animated);
    void apply(double x, double y);
    Component* owner_;
    bool horizontal_, vertical_, pageMode_;
    double posX_ = 0, posY_ = 0;
    bool animating_ = false;
    std::vector<std::function<void()>> listeners_;
};

// A list: items laid out in a column, a row or a grid, from a pool of item components.
// In virtual mode it holds components only for the rows in view, reuses them while
// scrolling, and calls the item renderer each time a row comes into view.
class List : public Component {
  public:
    List() : Component(WidgetType::List) {}
    const std::string& defaultItem() const { return defaultItem_; }
    void setDefaultItem(const std::string& url) { defaultItem_ = url; }
    // A component of the url (default item when empty) from the pool or newly made,
    // added at the end. nullptr when the url names nothing.
    WidgetPtr addItemFromPool(const std::string& url = "");
    WidgetPtr getFromPool(const std::string& url = "");
    void returnToPool(const WidgetPtr& item);
    void removeChildToPool(const WidgetPtr& item);
    void removeChildrenToPool();
    size_t poolSize() const;

    // Renderer(index from 0, item) fills one row.
    using ItemRenderer = std::function<void(int index, const WidgetPtr& item)>;
    void setItemRenderer(ItemRenderer r) { renderer_ = std::move(r); }
    // Runs when a click lands inside an item, with that item.
    void onClickItem(std::function<void(const WidgetPtr& item)> fn) {
        clickItem_.push_back(std::move(fn));
    }

    // Virtual mode: the default item gives the row size.
    void setVirtual();
    bool isVirtual() const { return virtual_; }
    // Sets the number of rows. Not virtual: items are added from or returned to the pool
    // and every row is rendered; virtual: the rows in view are rendered.
    void setNumItems(int n);
    int numItems() const;
    // Renders every row in view again.
    void refreshVirtualList();
    // Item index of a child index and back (they differ in virtual mode).
    int childIndexToItemIndex(int childIndex) const;
    int itemIndexToChildIndex(int itemIndex) const;
    // Scrolls so the row of that index is in view (first with setFirst).
    void scrollToView(int index, bool animated = false, bool setFirst = false);
    bool scrollItemToViewOnClick() const { return scrollOnClick_; }
    void setScrollItemToViewOnClick(bool b) { scrollOnClick_ = b; }
    const std::string& layout() const { return layout_; }
    // Lays the items out again (after items changed size or were added by hand).
    void resizeToFit() { layoutItems(); }

    double contentWidth() const override;
    double contentHeight() const override;
    void onScrolled() override;
    void applyDef(const NodeDef& d, bool overrideOnly) override;
    void applyContent(const NodeDef& d, bool overrideOnly) override;
    void dispose() override;

    // Internals: a click inside one of the items.
    void itemClicked(const WidgetPtr& item);

  private:
    void layoutItems();
    void itemSize(double& w, double& h) const;
    void itemPos(int index, double& x, double& y) const;
    void renderVirtual(bool all);
    std::string poolKey(const std::string& url) const;

    std::string defaultItem_;
    std::string layout_ = "column";
    int columns_ = 1;
    double lineGap_ = 0, columnGap_ = 0;
    bool virtual_ = false, scrollOnClick_ = true;
    int numItems_ = 0;
    ItemRenderer renderer_;
    std::vector<std::function<void(const WidgetPtr&)>> clickItem_;
    std::map<std::string, std::vector<WidgetPtr>> pool_;
    std::vector<int> rowIndex_;  // virtual: item index of each child
    bool rendering_ = false;
    mutable double itemW_ = -1, itemH_ = -1;
};

// Builds a fresh object of a package component (the registry uses this).
WidgetPtr buildComponent(const PackagePtr& pkg, const NodeDef& def);

}  // namespace pf::ui
