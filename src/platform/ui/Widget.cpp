// Widgets: tree, geometry over engine nodes, clicks, controllers and transitions.
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"

namespace pf::ui {

namespace {
const std::string kNoText;
}

// Root.cpp: remembers the widget that claimed the latest touch.
void noteTouched(const WidgetPtr& w);

// ---------------------------------------------------------------------------------------
// Widget

namespace {
// Display node -> widget, for renderers that walk the engine's scene graph.
std::unordered_map<const Node*, Widget*>& widgetsByNode() {
    // Built on first use, so widgets created during static initialisation find it ready. The raw
    // pointers stay valid because the constructor adds the entry and the destructor erases it.
    static std::unordered_map<const Node*, Widget*> map;
    return map;
}
}  // namespace

Widget* widgetOfNode(const Node* node) {
    // Nodes that belong to no widget, such as a component's container_, are not in the map and
    // give nullptr.
    auto it = widgetsByNode().find(node);
    return it == widgetsByNode().end() ? nullptr : it->second;
}

Widget::Widget(WidgetType type) : type_(type), node_(Node::create()) {
    // In node space y runs upward, so (0, 1) is the top left corner. It equals what
    // syncNodeGeometry sets for a pivot of (0, 0).
    node_->setAnchorPoint({0, 1});
    widgetsByNode()[node_.get()] = this;
}

Widget::~Widget() {
    widgetsByNode().erase(node_.get());
    // The node may be held elsewhere (an action target); it must not stay on screen
    // without its widget.
    if (node_ && node_->getParent()) node_->removeFromParent(true);
}

void Widget::setName(const std::string& n) {
    name_ = n;
    node_->setName(n);
}

std::shared_ptr<Component> Widget::parentPtr() const {
    return parent_ ? std::static_pointer_cast<Component>(parent_->shared_from_this()) : nullptr;
}

void Widget::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

// Collects the widgets up to the root and joins the names from the root down. Unnamed levels are
// left out, so a path that passes through one is a label and need not lead back to the widget
// through getChildByPath.
std::string Widget::path() const {
    std::vector<const Widget*> chain;
    for (const Widget* w = this; w; w = w->parent_) chain.push_back(w);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->name_.empty()) continue;
        if (!out.empty()) out += "/";
        out += (*it)->name_;
    }
    return out;
}

// Position is kept only in the node and worked back from there. With the node at 150, width 100
// and pivot 0.5, x is 150 - 50 = 100; when the pivot is the anchor, x is the pivot's own position,
// 150.
double Widget::x() const { return node_->getPositionX() - (pivotAsAnchor_ ? 0 : pivotX_ * width_); }

double Widget::y() const {
    return -node_->getPositionY() - (pivotAsAnchor_ ? 0 : pivotY_ * height_);
}

// Turns a y-down position into the node's y-up one, measured from the parent's top edge. For y =
// 30, height 40 and pivotY 0.5 the pivot lies at 50, so the node goes to -50 with a vertical
// anchor of 0.5. Size, anchor and position are written together because each position depends on
// the other two.
void Widget::syncNodeGeometry(double x, double y) {
    node_->setContentSize({width_, height_});
    node_->setAnchorPoint({pivotX_, 1 - pivotY_});
    double ax = pivotAsAnchor_ ? x : x + pivotX_ * width_;
    double ay = pivotAsAnchor_ ? y : y + pivotY_ * height_;
    node_->setPosition(ax, -ay);
}

void Widget::setPosition(double x, double y) { syncNodeGeometry(x, y); }

void Widget::setSize(double w, double h) {
    // x() and y() subtract a share of the size, so they must be read before the size changes.
    // Growing from 100 to 200 wide at pivot 0.5 then moves the node by 50 and leaves the left edge
    // in place. Negative sizes become 0.
    double px = x(), py = y();
    width_ = std::max(0.0, w);
    height_ = std::max(0.0, h);
    syncNodeGeometry(px, py);
    onSizeChanged();
}

double Widget::scaleX() const { return node_->getScaleX(); }
double Widget::scaleY() const { return node_->getScaleY(); }
void Widget::setScale(double sx, double sy) { node_->setScale(sx, sy); }

void Widget::setPivot(double px, double py, bool asAnchor) {
    // Read under the old pivot, then written back under the new one. The numbers are kept, not
    // always the place on screen: if asAnchor turns on at x = 100 with width 80 and pivot 0.5, x
    // stays 100 but now names the pivot, and the left edge is drawn at 60.
    double ox = x(), oy = y();
    pivotX_ = px;
    pivotY_ = py;
    pivotAsAnchor_ = asAnchor;
    syncNodeGeometry(ox, oy);
}

double Widget::rotation() const { return node_->getRotation(); }
void Widget::setRotation(double deg) { node_->setRotation(deg); }

void Widget::setVisible(bool v) {
    if (visible_ == v) return;
    // visible_ is what the caller asked for. The node's flag is derived from it in syncVisible, so
    // a widget can be visible() and still not be drawn.
    visible_ = v;
    syncVisible();
    // A group governs the siblings that name it.
    if (type_ == WidgetType::Group && parent_) parent_->refreshChildVisibility();
}

// The node is shown only when the widget's own flag, the scroll clipping, its group and its
// controller condition all agree. Group and controller are looked up by name in the parent, and a
// name that finds nothing does not hide the widget. The result is not refreshed by itself:
// whatever changes one of these inputs has to call this again.
void Widget::syncVisible() {
    bool shown = visible_ && !clipped_;
    if (shown && parent_) {
        if (!group_.empty()) {
            auto g = parent_->getChild(group_);
            if (g && g->type() == WidgetType::Group && !g->visible()) shown = false;
        }
        if (shown && showOn_) {
            auto c = parent_->getController(showOn_->controller);
            // With pages {0, 2}, selected page 1 hides the widget and page 2 leaves it shown. An
            // empty page list hides it on every page.
            if (c && std::find(showOn_->pages.begin(), showOn_->pages.end(), c->selectedIndex()) ==
                         showOn_->pages.end())
                shown = false;
        }
    }
    node_->setVisible(shown);
}

// Takes in hidden ancestors, and a tree that is not on a scene counts as not shown even if every
// flag in it is on.
bool Widget::isShown() const { return node_->isVisibleInTree() && node_->getScene() != nullptr; }

double Widget::alpha() const {
    // The node's opacity is whole steps of 1/255; report the exact value set unless an
    // engine action has changed the node since.
    int op = node_->getOpacity();
    // setAlpha(0.5) stores lround(127.5) = 128 in the node, which would read back as about 0.502.
    // While the node still holds 128 the exact 0.5 is returned.
    if (op == static_cast<int>(std::lround(alpha_ * 255))) return alpha_;
    return op / 255.0;
}

void Widget::setAlpha(double a) {
    alpha_ = std::clamp(a, 0.0, 1.0);
    node_->setOpacity(static_cast<int>(std::lround(alpha_ * 255)));
}

void Widget::setTouchable(bool t) { node_->setTouchable(t); }

void Widget::setSortingOrder(int order) {
    // Setting the same order again must not move the widget, since the code below places it last
    // among its equals.
    if (sortingOrder() == order) return;
    node_->setLocalZOrder(order);
    if (parent_) {
        auto self = shared_from_this();
        // The index is deliberately too high: clampIndex brings it down to the end of the children
        // with the same order. The node's z-order has to be set first because sorting and clamping
        // read it.
        parent_->setChildIndex(self, parent_->numChildren());
    }
}

std::string Widget::text() const { return kNoText; }
// A plain widget has neither text nor icon, so the setters drop what they get and the getters
// return an empty string. Callers can therefore use them on any widget without checking its type.
void Widget::setText(const std::string&) {}
std::string Widget::icon() const { return kNoText; }
void Widget::setIcon(const std::string&) {}

// Removes colour tags only: "[color=#FF0000]Hi[/color]" gives "Hi". An opening tag without its "]"
// is kept as ordinary text, while a closing tag is dropped even when nothing opened it.
std::string Widget::plainText() const {
    std::string t = text(), out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size();) {
        if (t.compare(i, 7, "[color=") == 0) {
            size_t close = t.find(']', i);
            if (close != std::string::npos) {
                i = close + 1;
                continue;
            }
        }
        if (t.compare(i, 8, "[/color]") == 0) {
            i += 8;
            continue;
        }
        out += t[i++];
    }
    return out;
}

std::string Widget::colorToHex(const Color3B& c) {
    // Holds "#", six digits and the terminating zero. Each channel is one byte, so two digits are
    // enough for it.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

bool Widget::hexToColor(const std::string& hex, Color3B& out) {
    // Accepts exactly "#" and six hex digits in either case. out is written only on success, so
    // setColor leaves the colour alone when the string is malformed. "#FF8000" is gathered into
    // one number and split by shifts into 255, 128 and 0.
    if (hex.size() != 7 || hex[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char ch = hex[i];
        int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                           : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    out = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>((v >> 8) & 0xFF),
           static_cast<uint8_t>(v & 0xFF)};
    return true;
}

std::string Widget::color() const { return colorToHex(node_->getColor()); }

void Widget::setColor(const std::string& hex) {
    Color3B c;
    if (hexToColor(hex, c)) node_->setColor(c);
}

Widget& Widget::setVar(const std::string&, const Value&) { return *this; }
void Widget::flushVars() {}

int Widget::addClickListener(ClickHandler h) {
    // Ids grow and are not handed out again, which lets dispatchClick tell whether a listener it
    // copied is still registered.
    int id = nextClickId_++;
    clicks_.push_back({id, std::move(h)});
    return id;
}

void Widget::removeClickListener(int id) {
    clicks_.erase(
        std::remove_if(clicks_.begin(), clicks_.end(), [id](const Click& c) { return c.id == id; }),
        clicks_.end());
}

void Widget::clearClick() { clicks_.clear(); }

void Widget::dispatchClick() {
    if (disposed_) return;
    WidgetPtr self = shared_from_this();
    // The selection changes before any handler runs, so handlers read the new state. A check
    // button flips on each click; a radio button only turns on, so clicking it again leaves it
    // selected.
    if (type_ == WidgetType::Button) {
        auto* b = static_cast<Button*>(this);
        if (b->mode() == "check")
            b->setSelected(!b->selected());
        else if (b->mode() == "radio")
            b->setSelected(true);
    }
    // The chain is held for the whole dispatch: a handler may drop any part of it.
    std::vector<WidgetPtr> chain;
    for (Widget* w = this; w; w = w->parent_) chain.push_back(w->shared_from_this());
    for (size_t i = 0; i < chain.size(); ++i) {
        const WidgetPtr& w = chain[i];
        if (w->disposed_) break;
        // Bubbling follows the tree as it is now; a detached part ends it.
        if (i > 0 && chain[i - 1]->parent_ != w.get()) break;
        // The list is told which of its direct children the click came through, not the deeper
        // widget that was touched, and it hears this before its own click listeners run.
        if (i > 0 && w->type_ == WidgetType::List) static_cast<List&>(*w).itemClicked(chain[i - 1]);
        // Handlers may add or remove listeners while the loop runs, so it walks a copy. One added
        // now waits for the next click, and one removed by an earlier handler is caught by the id
        // check and skipped.
        auto listeners = w->clicks_;
        for (auto& c : listeners) {
            if (w->disposed_) break;
            bool live = std::any_of(w->clicks_.begin(), w->clicks_.end(),
                                    [&](const Click& k) { return k.id == c.id; });
            if (!live) continue;
            // The handler receives the widget it was registered on, which during bubbling is an
            // ancestor of the one clicked.
            director().guard([&] { c.fn(w); });
        }
    }
}

void Widget::ensureTouchListener() {
    // insertChild calls this on every insertion, so an existing listener must end it early; 0
    // means there is none. Groups get no listener and do not take touches from the widgets they
    // govern.
    if (touchListener_ || type_ == WidgetType::Group) return;
    // The dispatcher stores these callbacks, and a strong pointer in them would keep the widget
    // alive for as long as the listener exists.
    WidgetRef weak = weak_from_this();
    TouchListener l;
    l.onBegan = [weak](const Touch&) {
        auto w = weak.lock();
        if (!w || w->disposed_) return false;
        // A component that is not opaque declines the touch, so it can reach what lies underneath.
        // The flag is read at each touch, which is why setOpaque has nothing to register again.
        if (auto* c = dynamic_cast<Component*>(w.get()); c && !c->opaque()) return false;
        noteTouched(w);
        return true;
    };
    l.onEnded = [weak](const Touch& t) {
        auto w = weak.lock();
        if (!w || w->disposed_) return;
        // A touch that leaves the widget before it ends is no click.
        if (!w->node_->hitTest(t.location)) return;
        w->dispatchClick();
    };
    // A claimed touch is not offered to listeners below. Ancestors still learn of the click
    // because dispatchClick bubbles it through the widget tree.
    l.swallow = true;
    touchListener_ = director().getEventDispatcher().addTouchListener(node_, std::move(l));
}

void Widget::dispose() {
    if (disposed_) return;
    // Set before anything else so that a repeated call returns at once and running dispatch loops,
    // which test this flag, stop.
    disposed_ = true;
    // Leaving the parent may drop the last other reference, and the lines after it still use this
    // object.
    WidgetPtr keep = shared_from_this();
    removeFromParent();
    clicks_.clear();
    node_->cleanup();
    if (touchListener_) director().getEventDispatcher().removeListener(touchListener_);
    touchListener_ = 0;
}

// Gives nullptr when the widget is of another type. Derived types match too, so a slider also
// answers asProgress.
template <class T>
static std::shared_ptr<T> castTo(Widget* w) {
    return std::dynamic_pointer_cast<T>(w->shared_from_this());
}
std::shared_ptr<Component> Widget::asCom() { return castTo<Component>(this); }
std::shared_ptr<Button> Widget::asButton() { return castTo<Button>(this); }
std::shared_ptr<List> Widget::asList() { return castTo<List>(this); }
std::shared_ptr<ProgressBar> Widget::asProgress() { return castTo<ProgressBar>(this); }
std::shared_ptr<Slider> Widget::asSlider() { return castTo<Slider>(this); }
std::shared_ptr<TextInput> Widget::asTextInput() { return castTo<TextInput>(this); }
std::shared_ptr<MovieClip> Widget::asMovieClip() { return castTo<MovieClip>(this); }
std::shared_ptr<Loader> Widget::asLoader() { return castTo<Loader>(this); }

void Widget::applyDef(const NodeDef& d, bool overrideOnly) {
    // A full pass takes every field, defaults included. An override pass takes only the fields the
    // definition states, so the rest keep their present values.
    auto want = [&](const char* k) { return !overrideOnly || d.given(k); };
    if (!d.name.empty()) setName(d.name);
    double w = want("width") ? d.width : width_;
    double h = want("height") ? d.height : height_;
    // Size and pivot go before position, because setPosition computes the node's place from both.
    if (w != width_ || h != height_) setSize(w, h);
    if (want("pivot") || want("pivotAsAnchor"))
        setPivot(want("pivot") ? d.pivotX : pivotX_, want("pivot") ? d.pivotY : pivotY_,
                 want("pivotAsAnchor") ? d.pivotAsAnchor : pivotAsAnchor_);
    setPosition(want("x") ? d.x : x(), want("y") ? d.y : y());
    if (want("scale") || want("scaleX") || want("scaleY"))
        setScale(want("scale") || want("scaleX") ? d.scaleX : scaleX(),
                 want("scale") || want("scaleY") ? d.scaleY : scaleY());
    if (want("rotation")) setRotation(d.rotation);
    if (want("alpha")) setAlpha(d.alpha);
    // visible_, group_ and showOn_ are stored directly and take effect in the single syncVisible
    // at the end, once all of them are known.
    if (want("visible")) visible_ = d.visible;
    if (want("touchable")) setTouchable(d.touchable);
    if (want("grayed")) grayed_ = d.grayed;
    if (want("sortingOrder")) node_->setLocalZOrder(d.sortingOrder);
    // Widgets built from the same definition must not share one data value, or a change to one
    // would show in the others.
    if (want("data")) data_ = d.data.deepCopy();
    if (want("group")) group_ = d.group;
    if (want("showOn")) showOn_ = d.showOn;
    if (want("color") && !d.color.empty()) setColor(d.color);
    syncVisible();
}

// ---------------------------------------------------------------------------------------
// Texts

void TextWidget::setText(const std::string& t) {
    source_ = t;
    render();
}

Widget& TextWidget::setVar(const std::string& name, const Value& v) {
    // Setting a variable turns the text into a template even if the definition did not. It only
    // stores the value: the text follows at flushVars or the next setText, so setting several
    // variables costs one rendering.
    template_ = true;
    vars_[name] = v.toString();
    return *this;
}

void TextWidget::flushVars() { render(); }

void TextWidget::render() {
    if (!template_) {
        rendered_ = source_;
        return;
    }
    // "{name=default}" takes the variable's value, or the default; "{name}" without a
    // value stays as written.
    std::string out;
    // With source "Lv {n=1}/{max}" and n set to 5 the result is "Lv 5/{max}"; without n it is "Lv
    // 1/{max}". Inserted values are not scanned again, so braces inside them stay literal. A "{"
    // that is never closed ends the loop, and the rest is copied unchanged.
    size_t i = 0;
    while (i < source_.size()) {
        size_t open = source_.find('{', i);
        if (open == std::string::npos) break;
        size_t close = source_.find('}', open + 1);
        if (close == std::string::npos) break;
        out.append(source_, i, open - i);
        std::string inner = source_.substr(open + 1, close - open - 1);
        size_t eq = inner.find('=');
        std::string key = inner.substr(0, eq);
        auto it = vars_.find(key);
        if (it != vars_.end())
            out += it->second;
        else if (eq != std::string::npos)
            out += inner.substr(eq + 1);
        else
            out.append(source_, open, close - open + 1);
        i = close + 1;
    }
    out.append(source_, i, std::string::npos);
    rendered_ = std::move(out);
}

void TextWidget::applyDef(const NodeDef& d, bool overrideOnly) {
    Widget::applyDef(d, overrideOnly);
    // The template flag must be settled before the text, since setText renders at once. If only
    // the flag is overridden, the existing source is rendered again.
    if (!overrideOnly || d.given("template")) template_ = d.isTemplate;
    if (!overrideOnly || d.given("text"))
        setText(d.text);
    else if (d.given("template"))
        render();
}

void TextInput::input(const std::string& t) {
    auto self = shared_from_this();
    // The text is replaced first so that listeners read the new value. Plain setText does not
    // notify them; only input does.
    setText(t);
    // Listeners may change the list or dispose the field, hence the copy here, the held reference
    // above and the disposed_ check in the loop.
    auto ls = changed_;
    for (auto& f : ls) {
        if (disposed_) break;
        director().guard([&] { f(*this); });
    }
}

void TextInput::submit() {
    auto self = shared_from_this();
    auto ls = submit_;
    for (auto& f : ls) {
        if (disposed_) break;
        director().guard([&] { f(*this); });
    }
}

void TextInput::dispose() {
    changed_.clear();
    submit_.clear();
    TextWidget::dispose();
}

// ---------------------------------------------------------------------------------------
// Loader, leaves, movie clip

std::optional<std::pair<std::string, std::string>> Loader::resolvedItem() const {
    auto u = parseUrl(url_);
    if (!u) return std::nullopt;
    auto pkg = PackageRegistry::instance().getPackage(u->first);
    if (!pkg || !pkg->hasItem(u->second)) return std::nullopt;
    return u;
}

void Loader::applyDef(const NodeDef& d, bool overrideOnly) {
    Widget::applyDef(d, overrideOnly);
    if (!overrideOnly || d.given("icon")) url_ = d.icon;
}

void Leaf::applyDef(const NodeDef& d, bool overrideOnly) {
    Widget::applyDef(d, overrideOnly);
    if (!overrideOnly || d.given("icon")) icon_ = d.icon;
}

void MovieClip::setFrame(int f) {
    // An index out of range is ignored, not clamped, and the current frame stays.
    if (f >= 0 && f < frames_) frame_ = f;
}

void MovieClip::setPlaying(bool p) {
    playing_ = p;
    restartTimer();
}

// With 10 frames and arguments (2, 5, 2, 0), frames 2 to 5 play twice, then frame 0 stays on
// screen and onEnd runs. A negative end means the last frame, times of 0 or less repeats without
// end, and a negative endAt rests on the last frame of the range.
void MovieClip::setPlaySettings(int start, int end, int times, int endAt,
                                Callback<void()> onEnd) {
    start_ = std::clamp(start, 0, frames_ - 1);
    end_ = end;
    times_ = times;
    endAt_ = endAt;
    done_ = 0;
    onEnd_ = std::move(onEnd);
    frame_ = start_;
    playing_ = true;
    restartTimer();
}

void MovieClip::restartTimer() {
    static const std::string kKey = "ui.movieclip";
    // Removing the old timer first keeps at most one per clip, and it also starts the current
    // frame's interval afresh.
    node_->unschedule(kKey);
    if (!playing_ || disposed_) return;
    std::weak_ptr<Widget> weak = weak_from_this();
    node_->schedule(
        [weak](double) {
            if (auto w = weak.lock()) static_cast<MovieClip&>(*w).advance();
        },
        interval_, kRepeatForever, kKey);
}

void MovieClip::advance() {
    if (!playing_) return;
    int last = end_ < 0 ? frames_ - 1 : std::min(end_, frames_ - 1);
    if (frame_ < last) {
        ++frame_;
        return;
    }
    // The last frame of the range has been shown for one interval: one run is done.
    ++done_;
    if (times_ > 0 && done_ >= times_) {
        playing_ = false;
        frame_ = endAt_ < 0 ? last : std::clamp(endAt_, 0, frames_ - 1);
        node_->unschedule("ui.movieclip");
        // The callback is moved out and the member cleared before the call, because the callback
        // may start a new run through setPlaySettings. Clearing afterwards would wipe the onEnd of
        // that new run.
        auto cb = std::move(onEnd_);
        onEnd_ = nullptr;
        auto self = shared_from_this();
        if (cb) director().guard(cb);
        return;
    }
    frame_ = start_;
}

void MovieClip::applyDef(const NodeDef& d, bool overrideOnly) {
    Widget::applyDef(d, overrideOnly);
    if (!overrideOnly || d.given("frames")) frames_ = d.frames;
    if (!overrideOnly || d.given("interval")) interval_ = d.interval;
    // frames_ is read first because it bounds the starting frame.
    if (!overrideOnly || d.given("frame")) frame_ = std::min(d.frame, frames_ - 1);
    if (!overrideOnly || d.given("playing")) playing_ = d.playing;
    restartTimer();
}

void MovieClip::dispose() {
    onEnd_ = nullptr;
    Widget::dispose();
}

// ---------------------------------------------------------------------------------------
// Controller and transition

Controller::Controller(Component& owner, const ControllerDef& d)
    : owner_(&owner), name_(d.name), pages_(d.pages), selected_(d.selected) {}

void Controller::setSelectedIndex(int i) {
    // An index out of range or equal to the current one changes nothing and notifies nobody, so
    // listeners that set the page they are already on do not recurse.
    if (i < 0 || i >= pageCount() || i == selected_) return;
    previous_ = selected_;
    selected_ = i;
    // Holding the owner: a listener may dispose it.
    WidgetPtr keep = owner_->shared_from_this();
    // The owner updates its children's visibility before the listeners run, so they see the tree
    // as the new page shows it.
    owner_->controllerChanged(*this);
    auto ls = listeners_;
    for (auto& entry : ls) {
        if (owner_->isDisposed()) break;
        auto& fn = entry.second;  // not a structured binding: clang 14 cannot capture one
        director().guard([&] { fn(*this); });
    }
}

std::string Controller::selectedPage() const { return pages_[selected_]; }

void Controller::setSelectedPage(const std::string& page) {
    // An unknown page name is ignored, and of two pages with the same name the first is chosen.
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it != pages_.end()) setSelectedIndex(static_cast<int>(it - pages_.begin()));
}

int Controller::onChanged(std::function<void(Controller&)> fn) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Controller::removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& p) { return p.first == id; }),
                     listeners_.end());
}

Transition::Transition(Component& owner, const TransitionDef& d)
    : owner_(&owner), name_(d.name), key_("ui.transition." + d.name), duration_(d.duration) {}

void Transition::play(int times, double delay, Completion onComplete) {
    stop();
    playing_ = true;
    // No timer is set in this case, so playing_ stays true until stop or another play, and
    // onComplete is not called.
    if (times <= 0) return;  // until stopped
    uint64_t serial = ++serial_;
    // One timer covers the delay and all the runs: a duration of 0.5 played 3 times after a delay
    // of 0.2 completes at 1.7. A negative delay counts as 0.
    double total = std::max(0.0, delay) + duration_ * times;
    std::weak_ptr<Widget> owner = owner_->weak_from_this();
    Transition* self = this;
    owner_->node()->schedule(
        [owner, self, serial, cb = std::move(onComplete)](double) {
            auto o = owner.lock();
            // The transition lives as long as its owner; a later play or stop changes
            // the serial, which drops this completion.
            if (!o || o->isDisposed() || self->serial_ != serial) return;
            // Cleared before the callback so that the callback can play the transition again
            // without having its new state overwritten.
            self->playing_ = false;
            if (cb) cb();
        },
        total, 1, key_);
}

void Transition::stop() {
    ++serial_;
    playing_ = false;
    owner_->node()->unschedule(key_);
}

// ---------------------------------------------------------------------------------------
// Component

Component::Component(WidgetType t) : Widget(t), container_(Node::create()) {
    // Children's nodes hang under this inner node, not under node_, so scrolling can move them all
    // by moving one node.
    node_->addChild(container_);
}

Component::~Component() {
    // Children may be held elsewhere and outlive the component; their raw parent pointers must not
    // be left pointing at it.
    for (auto& c : children_) c->parent_ = nullptr;
}

int Component::clampIndex(const WidgetPtr& child, int index) const {
    // Children stand in ascending sorting order; a child goes among those of its own.
    int lo = 0, hi = 0;
    // With other children of orders 0, 0 and 5, a child of order 0 may stand at 0 to 2, so a
    // requested 9 becomes 2. The child itself is skipped, so the count is the same whether or not
    // it is still in the list.
    for (const auto& c : children_) {
        if (c == child) continue;
        if (c->sortingOrder() < child->sortingOrder()) ++lo;
        if (c->sortingOrder() <= child->sortingOrder()) ++hi;
    }
    return std::clamp(index, lo, hi);
}

void Component::restackNodes(int from) {
    // Equal z-orders draw in order of arrival; setting the z-order again makes a node the
    // latest arrival, so walking the tail in order rebuilds the drawing order.
    for (int i = std::max(0, from); i < numChildren(); ++i)
        children_[i]->node_->setLocalZOrder(children_[i]->sortingOrder());
}

void Component::sortByOrder() {
    // A z-order set on a display node directly takes effect in the list of children too.
    std::stable_sort(children_.begin(), children_.end(),
                     [](const WidgetPtr& a, const WidgetPtr& b) {
                         return a->sortingOrder() < b->sortingOrder();
                     });
}

void Component::insertChild(const WidgetPtr& child, int index) {
    // A widget has one parent at a time, so it leaves the old one first. parent_ must then be set
    // before syncVisible, which looks up the group and controller through it.
    if (child->parent_) child->parent_->removeChild(child);
    sortByOrder();
    index = clampIndex(child, index);
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    container_->addChild(child->node_, child->sortingOrder());
    restackNodes(index);
    child->ensureTouchListener();
    child->syncVisible();
    if (scroll_) scroll_->refresh();
}

WidgetPtr Component::addChild(const WidgetPtr& child) {
    // Null, the component itself and disposed widgets are handed back without being added. A child
    // already here is moved to the end instead of being inserted twice.
    if (!child || child.get() == this || child->disposed_) return child;
    if (child->parent_ == this)
        setChildIndex(child, numChildren());
    else
        insertChild(child, numChildren());
    return child;
}

WidgetPtr Component::addChildAt(const WidgetPtr& child, int index) {
    if (!child || child.get() == this || child->disposed_) return child;
    if (child->parent_ == this)
        setChildIndex(child, index);
    else
        insertChild(child, index);
    return child;
}

void Component::removeChild(const WidgetPtr& child, bool dispose) {
    removeChild(child.get(), dispose);
}

void Component::removeChild(Widget* child, bool dispose) {
    if (!child || child->parent_ != this) return;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const WidgetPtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // The list may own the last reference, and the child is still used after it is erased.
    WidgetPtr keep = *it;
    children_.erase(it);
    // Cleared before dispose, whose own removeFromParent then finds no parent and does not come
    // back here.
    child->parent_ = nullptr;
    // Kept actions and schedules pause off the scene and resume when it comes back.
    container_->removeChild(child->node_, false);
    if (dispose) child->dispose();
    if (scroll_) scroll_->refresh();
}

void Component::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return;
    removeChild(children_[index].get(), dispose);
}

void Component::removeChildren(bool dispose) {
    while (!children_.empty()) removeChild(children_.back().get(), dispose);
}

WidgetPtr Component::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

WidgetPtr Component::getChild(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

WidgetPtr Component::getChildByPath(const std::string& path) const {
    WidgetPtr cur;
    const Component* at = this;
    size_t i = 0;
    // The comparison includes the end of the string so that a trailing slash yields an empty part.
    // Empty parts fail, so "", "a/" and "a//b" all give nullptr, as does going on past a widget
    // that is not a component.
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        std::string part =
            path.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
        if (!at || part.empty()) return nullptr;
        cur = at->getChild(part);
        if (!cur) return nullptr;
        if (slash == std::string::npos) return cur;
        at = dynamic_cast<const Component*>(cur.get());
        i = slash + 1;
    }
    return cur;
}

int Component::getChildIndex(const Widget* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void Component::setChildIndex(const WidgetPtr& child, int index) {
    int old = getChildIndex(child.get());
    if (old < 0) return;
    WidgetPtr keep = child;
    children_.erase(children_.begin() + old);
    sortByOrder();
    // The index counts places after the child has been taken out: moving a to 2 in [a, b, c] gives
    // [b, c, a]. As sorting may have moved other children too, all nodes are restacked.
    int to = clampIndex(child, index);
    children_.insert(children_.begin() + to, child);
    restackNodes(0);
}

ControllerPtr Component::getController(const std::string& name) const {
    for (const auto& c : controllers_)
        if (c->name() == name) return c;
    return nullptr;
}

ControllerPtr Component::getControllerAt(int i) const {
    if (i < 0 || i >= static_cast<int>(controllers_.size())) return nullptr;
    return controllers_[i];
}

TransitionPtr Component::getTransition(const std::string& name) const {
    for (const auto& t : transitions_)
        if (t->name() == name) return t;
    return nullptr;
}

std::string Component::text() const {
    // A child named "title" carries the component's text; ownText_ serves only while there is
    // none. The child is looked up on each call. Icon and colour follow the same pattern.
    if (auto t = getChild("title")) return t->text();
    return ownText_;
}

void Component::setText(const std::string& t) {
    if (auto c = getChild("title"))
        c->setText(t);
    else
        ownText_ = t;
}

void Component::reserveText(size_t bytes) {
    if (auto c = getChild("title"))
        c->reserveText(bytes);
    else
        ownText_.reserve(bytes);
}

std::string Component::icon() const {
    if (auto t = getChild("icon")) return t->icon();
    return ownIcon_;
}

void Component::setIcon(const std::string& url) {
    if (auto c = getChild("icon"))
        c->setIcon(url);
    else
        ownIcon_ = url;
}

std::string Component::color() const {
    if (auto t = getChild("title")) return t->color();
    return Widget::color();
}

void Component::setColor(const std::string& hex) {
    if (auto t = getChild("title"))
        t->setColor(hex);
    else
        Widget::setColor(hex);
}

Widget& Component::setVar(const std::string& name, const Value& v) {
    if (auto t = getChild("title")) t->setVar(name, v);
    return *this;
}

void Component::flushVars() {
    if (auto t = getChild("title")) t->flushVars();
}

void Component::setOpaque(bool o) { opaque_ = o; }

void Component::setSize(double w, double h) { Widget::setSize(w, h); }

void Component::onSizeChanged() {
    // The container's origin belongs at the top edge, which is at height_ in y-up space, so it has
    // to move whenever the height changes. A scroll pane sets the same position with its offset
    // added.
    if (scroll_)
        scroll_->refresh();
    else
        container_->setPosition(0, height_);
}

void Component::controllerChanged(Controller&) { refreshChildVisibility(); }

void Component::refreshChildVisibility() {
    for (auto& c : children_) c->syncVisible();
}

double Component::contentWidth() const {
    // Measured from 0 over all children, hidden ones included. Children clipped by scrolling have
    // to count, or the range would shrink as they leave the view.
    double w = 0;
    for (const auto& c : children_) w = std::max(w, c->x() + c->width());
    return w;
}

double Component::contentHeight() const {
    double h = 0;
    for (const auto& c : children_) h = std::max(h, c->y() + c->height());
    return h;
}

void Component::setupScroll(const std::string& mode, bool pageMode) {
    // An empty mode removes the pane and puts the container back at the top left. "vertical" and
    // "horizontal" allow one axis, and any other value allows both. A new pane replaces the old
    // one, which a running scroll animation detects.
    if (mode.empty()) {
        scroll_.reset();
        container_->setPosition(0, height_);
        return;
    }
    scroll_ =
        std::make_unique<ScrollPane>(*this, mode != "vertical", mode != "horizontal", pageMode);
    scroll_->refresh();
}

void Component::dispose() {
    if (disposed_) return;
    WidgetPtr keep = shared_from_this();
    for (auto& t : transitions_) t->stop();
    for (auto& c : controllers_) c->clearListeners();
    // Each child's dispose takes it out of children_, so the loop needs a copy of the list.
    auto kids = children_;
    for (auto& k : kids) k->dispose();
    children_.clear();
    Widget::dispose();
}

void Component::applyDef(const NodeDef& d, bool overrideOnly) {
    Widget::applyDef(d, overrideOnly);
    // Existing controllers and transitions are kept by name, so applying a second definition adds
    // new ones and does not reset the selected page or the listeners of the old.
    for (const auto& cd : d.controllers)
        if (!getController(cd.name))
            controllers_.push_back(std::make_shared<Controller>(*this, cd));
    for (const auto& td : d.transitions)
        if (!getTransition(td.name))
            transitions_.push_back(std::make_shared<Transition>(*this, td));
    if (!overrideOnly || d.given("scroll") || d.given("pageMode"))
        setupScroll(d.scroll, d.pageMode);
    if (!overrideOnly || d.given("opaque")) opaque_ = d.opaque;
}

void Component::applyContent(const NodeDef& d, bool overrideOnly) {
    // Text and icon go through setText and setIcon, which look for the "title" and "icon"
    // children, so those must exist before this runs. An empty text that was not stated leaves the
    // child's own text alone. Title is applied after text and wins if both are given.
    if (!overrideOnly || d.given("text")) {
        if (!d.text.empty() || d.given("text")) setText(d.text);
    }
    if (!overrideOnly || d.given("title")) {
        if (!d.title.empty() || d.given("title")) setText(d.title);
    }
    if (!overrideOnly || d.given("icon")) {
        if (!d.icon.empty() || d.given("icon")) setIcon(d.icon);
    }
    refreshChildVisibility();
    if (scroll_) scroll_->refresh();
}

// ---------------------------------------------------------------------------------------
// Button, progress bar, slider

void Button::applyDef(const NodeDef& d, bool overrideOnly) {
    Component::applyDef(d, overrideOnly);
    if (!overrideOnly || d.given("mode")) mode_ = d.mode;
    if (!overrideOnly || d.given("selected")) selected_ = d.selected;
}

void ProgressBar::setValue(double v) {
    // A running tween would overwrite the new value on its next tick, so it is cancelled first.
    if (tweening_) {
        node_->unschedule("ui.tween");
        tweening_ = false;
    }
    value_ = v;
    valueSet();
}

void ProgressBar::tweenValue(double v, double duration) {
    if (duration <= 0) {
        setValue(v);
        return;
    }
    node_->unschedule("ui.tween");
    tweening_ = true;
    // Starts from the value shown now, so a new tween begun halfway through another continues
    // without a jump.
    double from = value_;
    // The callback cannot change what it captured by value, so the elapsed time lives behind a
    // shared pointer.
    auto elapsed = std::make_shared<double>(0);
    std::weak_ptr<Widget> weak = weak_from_this();
    node_->schedule(
        [weak, from, v, duration, elapsed](double dt) {
            auto w = weak.lock();
            if (!w) return;
            auto& bar = static_cast<ProgressBar&>(*w);
            *elapsed += dt;
            double t = std::min(1.0, *elapsed / duration);
            // From 10 to 20 over 2 seconds, the value after 0.5 is 10 + 10 * 0.25 = 12.5. The last
            // step assigns the target itself and so avoids a rounding remainder.
            bar.value_ = t >= 1 ? v : from + (v - from) * t;
            if (t >= 1) {
                bar.tweening_ = false;
                bar.node_->unschedule("ui.tween");
            }
            bar.valueSet();
        },
        0, kRepeatForever, "ui.tween");
}

double ProgressBar::percent() const {
    // An empty or reversed range gives 0 and avoids a division by zero. Only the result is
    // clamped; value_ may lie outside the range.
    if (max_ <= min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

void ProgressBar::applyDef(const NodeDef& d, bool overrideOnly) {
    Component::applyDef(d, overrideOnly);
    if (!overrideOnly || d.given("min")) min_ = d.min;
    if (!overrideOnly || d.given("max")) max_ = d.max;
    if (!overrideOnly || d.given("value")) value_ = d.value;
}

void ProgressBar::dispose() {
    tweening_ = false;
    Component::dispose();
}

void Slider::dragTo(double v) {
    auto self = shared_from_this();
    // Unlike setValue, a drag is held within the range and reported to the listeners.
    setValue(std::clamp(v, min_, max_));
    auto ls = changed_;
    for (auto& f : ls) {
        if (disposed_) break;
        director().guard([&] { f(*this); });
    }
}

void Slider::dispose() {
    changed_.clear();
    ProgressBar::dispose();
}

// ---------------------------------------------------------------------------------------
// Scroll pane

namespace {
constexpr double kScrollAnimTime = 0.3;
const std::string kScrollKey = "ui.scroll";
}  // namespace

ScrollPane::ScrollPane(Component& owner, bool horizontal, bool vertical, bool pageMode)
    : owner_(&owner), horizontal_(horizontal), vertical_(vertical), pageMode_(pageMode) {}

double ScrollPane::viewWidth() const { return owner_->width(); }
double ScrollPane::viewHeight() const { return owner_->height(); }
double ScrollPane::contentWidth() const { return owner_->contentWidth(); }
double ScrollPane::contentHeight() const { return owner_->contentHeight(); }

double ScrollPane::percX() const {
    // Content that fits the view leaves nothing to scroll, so the share is 0 and nothing is
    // divided by zero.
    double range = contentWidth() - viewWidth();
    return range > 0 ? posX_ / range : 0;
}

double ScrollPane::percY() const {
    double range = contentHeight() - viewHeight();
    return range > 0 ? posY_ / range : 0;
}

void ScrollPane::setPosX(double v, bool animated) { moveTo(v, posY_, animated); }
void ScrollPane::setPosY(double v, bool animated) { moveTo(posX_, v, animated); }
void ScrollPane::setPercX(double p, bool animated) {
    moveTo(std::clamp(p, 0.0, 1.0) * std::max(0.0, contentWidth() - viewWidth()), posY_, animated);
}
void ScrollPane::setPercY(double p, bool animated) {
    moveTo(posX_, std::clamp(p, 0.0, 1.0) * std::max(0.0, contentHeight() - viewHeight()),
           animated);
}

void ScrollPane::scrollToView(double x, double y, double w, double h, bool animated,
                              bool setFirst) {
    // Moves no further than needed: with a view 100 high at position 0, an item at y 150 of height
    // 40 gives 150 + 40 - 100 = 90. An item above the view, or any item with setFirst, is aligned
    // to the top. An item already in view causes no movement.
    double tx = posX_, ty = posY_;
    if (vertical_) {
        if (setFirst || y < posY_)
            ty = y;
        else if (y + h > posY_ + viewHeight())
            ty = y + h - viewHeight();
    }
    if (horizontal_) {
        if (setFirst || x < posX_)
            tx = x;
        else if (x + w > posX_ + viewWidth())
            tx = x + w - viewWidth();
    }
    moveTo(tx, ty, animated);
}

void ScrollPane::scrollToView(const Widget& child, bool animated, bool setFirst) {
    // Children's positions are already in content coordinates.
    scrollToView(child.x(), child.y(), child.width(), child.height(), animated, setFirst);
}

int ScrollPane::currentPageX() const {
    // Takes the nearest page, with the halfway point going to the next: in a view 710 wide,
    // position 1000 is page 1 and 1065 is page 2.
    return viewWidth() > 0 ? static_cast<int>(std::lround(posX_ / viewWidth())) : 0;
}
int ScrollPane::currentPageY() const {
    return viewHeight() > 0 ? static_cast<int>(std::lround(posY_ / viewHeight())) : 0;
}
void ScrollPane::setCurrentPageX(int page, bool animated) { setPosX(page * viewWidth(), animated); }
void ScrollPane::setCurrentPageY(int page, bool animated) {
    setPosY(page * viewHeight(), animated);
}

void ScrollPane::moveTo(double x, double y, bool animated) {
    double mx = std::max(0.0, contentWidth() - viewWidth());
    double my = std::max(0.0, contentHeight() - viewHeight());
    // An axis that does not scroll is held at 0 whatever was asked for.
    x = horizontal_ ? std::clamp(x, 0.0, mx) : 0;
    y = vertical_ ? std::clamp(y, 0.0, my) : 0;
    const NodePtr& node = owner_->node();
    // Any earlier animation ends here, also for an immediate jump, since its next tick would pull
    // the position back.
    node->unschedule(kScrollKey);
    animating_ = false;
    if (!animated || (x == posX_ && y == posY_)) {
        apply(x, y);
        return;
    }
    animating_ = true;
    double fx = posX_, fy = posY_;
    auto elapsed = std::make_shared<double>(0);
    std::weak_ptr<Widget> weak = owner_->weak_from_this();
    ScrollPane* self = this;
    node->schedule(
        [weak, self, fx, fy, x, y, elapsed](double dt) {
            auto o = weak.lock();
            // The owner may have received a new pane meanwhile. The raw pointer is compared with
            // the current pane before it is used.
            if (!o || static_cast<Component&>(*o).scrollPane() != self) return;
            *elapsed += dt;
            double t = std::min(1.0, *elapsed / kScrollAnimTime);
            // Fast at first and slower towards the end: at half the time three quarters of the way
            // is done.
            double e = 1 - (1 - t) * (1 - t);  // ease out
            if (t >= 1) {
                self->animating_ = false;
                o->node()->unschedule(kScrollKey);
                self->apply(x, y);
            } else {
                self->apply(fx + (x - fx) * e, fy + (y - fy) * e);
            }
        },
        0, kRepeatForever, kScrollKey);
}

void ScrollPane::apply(double x, double y) {
    bool moved = x != posX_ || y != posY_;
    posX_ = x;
    posY_ = y;
    // Scrolling down raises the content: in a view 400 high, a position of 50 puts the container
    // at 450 instead of 400.
    owner_->container_->setPosition(-posX_, owner_->height() + posY_);
    if (moved) owner_->onScrolled();
    // Children wholly outside the view are not shown (the engine does not clip).
    double vw = viewWidth(), vh = viewHeight();
    for (auto& c : owner_->children_) {
        double cx = c->x() - posX_, cy = c->y() - posY_;
        // Works in view coordinates, and a child that merely touches an edge counts as outside. A
        // child without size at (0, 0) would fail that test, so the next line judges it as a
        // point, with the edges counted as inside.
        bool out = cx + c->width() <= 0 || cy + c->height() <= 0 || cx >= vw || cy >= vh;
        if (c->width() == 0 && c->height() == 0) out = cx < 0 || cy < 0 || cx > vw || cy > vh;
        // Visibility is recomputed only for children that crossed the edge of the view.
        if (out != c->clipped_) {
            c->clipped_ = out;
            c->syncVisible();
        }
    }
    if (moved) {
        // Listeners run after the clipping is up to date, and only if the position changed, so a
        // refresh that merely updates clipping does not notify them.
        auto ls = listeners_;
        for (auto& f : ls) f();
    }
}

void ScrollPane::refresh() {
    // Pulls the position back when the content or view has changed: at position 300 in a view of
    // 400, content shrinking to 500 leaves a range of 100, so the position becomes 100.
    double mx = std::max(0.0, contentWidth() - viewWidth());
    double my = std::max(0.0, contentHeight() - viewHeight());
    apply(horizontal_ ? std::clamp(posX_, 0.0, mx) : 0, vertical_ ? std::clamp(posY_, 0.0, my) : 0);
}

}  // namespace pf::ui
