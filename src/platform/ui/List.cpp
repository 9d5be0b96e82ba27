// Lists: item pools, layout, virtual rows and clicks on items.
#include <algorithm>
#include <cmath>

#include "platform/engine/Director.h"
#include "platform/ui/Widget.h"

namespace pf::ui {

// Keeps a list's items in pools keyed by resource url, places them by layout and, for a virtual
// list, holds children for the rows in view alone. An ordinary list counts its children; a virtual
// one has its count in numItems_, and rowIndex_ runs parallel to children_, naming the row that a
// child shows. setNumItems, refreshVirtualList and onScrolled lead to renderVirtual, which works
// out the rows from the scroll position, reuses widgets and then calls renderer_. rendering_ is
// set while the rows change, so that scroll events raised on the way do not start a second pass.
std::string List::poolKey(const std::string& url) const { return url.empty() ? defaultItem_ : url; }

WidgetPtr List::getFromPool(const std::string& url) {
    std::string key = poolKey(url);
    auto& free = pool_[key];
    if (!free.empty()) {
        WidgetPtr w = free.back();
        free.pop_back();
        return w;
    }
    WidgetPtr w = PackageRegistry::instance().createObjectFromUrl(key);
    if (!w) PackageRegistry::instance().report("list '" + path() + "': no item '" + key + "'");
    return w;
}

void List::returnToPool(const WidgetPtr& item) {
    if (!item || item->isDisposed()) return;
    auto& free = pool_[poolKey(item->resourceUrl())];
    // The search keeps a widget in its pool once; a second entry would let getFromPool hand the
    // same widget to two rows.
    if (std::find(free.begin(), free.end(), item) == free.end()) free.push_back(item);
}

size_t List::poolSize() const {
    size_t n = 0;
    for (const auto& [k, v] : pool_) n += v.size();
    return n;
}

WidgetPtr List::addItemFromPool(const std::string& url) {
    WidgetPtr item = getFromPool(url);
    if (!item) return nullptr;
    addChild(item);
    layoutItems();
    return item;
}

void List::removeChildToPool(const WidgetPtr& item) {
    if (!item || item->parent() != this) return;
    WidgetPtr keep = item;
    if (virtual_) {
        // The row entry goes at the same place as the child, and before removeChild, while the
        // index can still be looked up. numItems_ stays as it is.
        int ci = getChildIndex(item.get());
        if (ci >= 0 && ci < static_cast<int>(rowIndex_.size()))
            rowIndex_.erase(rowIndex_.begin() + ci);
    }
    removeChild(item);
    returnToPool(item);
    if (!virtual_) layoutItems();
}

void List::removeChildrenToPool() {
    while (!children_.empty()) {
        WidgetPtr last = children_.back();
        if (virtual_ && !rowIndex_.empty()) rowIndex_.pop_back();
        removeChild(last);
        returnToPool(last);
    }
    rowIndex_.clear();
    if (virtual_) numItems_ = 0;
    layoutItems();
}

void List::setVirtual() {
    if (virtual_) return;
    removeChildrenToPool();
    virtual_ = true;
    if (!scroll_) setupScroll(layout_ == "row" ? "horizontal" : "vertical", false);
}

int List::numItems() const { return virtual_ ? numItems_ : numChildren(); }

// The size of one item as its package defines it, looked up once: a negative itemW_ means not yet
// looked up, and applyDef sets it back to -1. When this gives 0 by 0, the first child's current
// size is used and not cached.
void List::itemSize(double& w, double& h) const {
    if (itemW_ < 0) {
        itemW_ = itemH_ = 0;
        if (auto u = parseUrl(defaultItem_)) {
            auto pkg = PackageRegistry::instance().getPackage(u->first);
            if (const NodeDef* d = pkg ? pkg->component(u->second) : nullptr) {
                itemW_ = d->width;
                itemH_ = d->height;
            }
        }
    }
    w = itemW_;
    h = itemH_;
    if (w == 0 && h == 0 && !children_.empty()) {
        w = children_.front()->width();
        h = children_.front()->height();
    }
}

void List::itemPos(int index, double& x, double& y) const {
    double w, h;
    itemSize(w, h);
    if (layout_ == "row") {
        x = index * (w + columnGap_);
        y = 0;
    } else if (layout_ == "grid") {
        // Integer division and remainder turn the index into a cell. With 3 columns, width 100,
        // gap 10, height 40 and line gap 5, index 7 lies at x = 1 * 110 = 110 and y = 2 * 45 = 90.
        x = (index % columns_) * (w + columnGap_);
        y = (index / columns_) * (h + lineGap_);
    } else {
        x = 0;
        y = index * (h + lineGap_);
    }
}

void List::layoutItems() {
    if (virtual_) {
        for (int i = 0; i < numChildren() && i < static_cast<int>(rowIndex_.size()); ++i) {
            double x, y;
            itemPos(rowIndex_[i], x, y);
            children_[i]->setPosition(x, y);
        }
    } else if (layout_ == "grid") {
        for (int i = 0; i < numChildren(); ++i) {
            double x, y;
            itemPos(i, x, y);
            children_[i]->setPosition(x, y);
        }
    } else {
        // Rows and columns follow each item's own size.
        double at = 0;
        for (auto& c : children_) {
            if (layout_ == "row") {
                c->setPosition(at, 0);
                at += c->width() + columnGap_;
            } else {
                c->setPosition(0, at);
                at += c->height() + lineGap_;
            }
        }
    }
    if (scroll_) scroll_->refresh();
}

double List::contentWidth() const {
    if (!virtual_) return Component::contentWidth();
    double w, h;
    itemSize(w, h);
    if (numItems_ <= 0) return 0;
    if (layout_ == "row") return numItems_ * (w + columnGap_) - columnGap_;
    if (layout_ == "grid") {
        int cols = std::min(columns_, numItems_);
        return cols * (w + columnGap_) - columnGap_;
    }
    return w;
}

double List::contentHeight() const {
    if (!virtual_) return Component::contentHeight();
    double w, h;
    itemSize(w, h);
    if (numItems_ <= 0) return 0;
    if (layout_ == "row") return h;
    // A part-filled grid row counts as a whole one: 7 items in 3 columns give (7 + 2) / 3 = 3
    // rows. The gap after the last row is then taken off again.
    int rows = layout_ == "grid" ? (numItems_ + columns_ - 1) / columns_ : numItems_;
    return rows * (h + lineGap_) - lineGap_;
}

void List::setNumItems(int n) {
    n = std::max(0, n);
    if (virtual_) {
        numItems_ = n;
        // refresh() may report a scroll; with rendering_ set, onScrolled ignores it, and the full
        // pass below runs once with the clamped position.
        rendering_ = true;
        if (scroll_) scroll_->refresh();  // clamps the position to the new content
        rendering_ = false;
        renderVirtual(true);
        return;
    }
    while (numChildren() > n) {
        WidgetPtr last = children_.back();
        removeChild(last);
        returnToPool(last);
    }
    while (numChildren() < n) {
        WidgetPtr item = getFromPool();
        if (!item) break;
        insertChild(item, numChildren());
    }
    layoutItems();
    if (renderer_) {
        // The renderer may change the children, replace renderer_ or drop the last owner of the
        // list, so the loop runs on copies and self keeps the list alive until it ends.
        auto items = children_;
        auto r = renderer_;
        auto self = shared_from_this();
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (disposed_) return;
            director().guard([&] { r(i, items[i]); });
        }
        layoutItems();
    }
}

void List::refreshVirtualList() {
    if (virtual_) renderVirtual(true);
}

// Rebuilds children_ and rowIndex_ in three steps: find the range first..last, match children to
// it, then run renderer_. With all set, rows that kept their widget are rendered again as well;
// without it, just those that got a widget in this pass.
void List::renderVirtual(bool all) {
    if (!virtual_ || rendering_ || disposed_) return;
    rendering_ = true;
    auto self = shared_from_this();
    double w, h;
    itemSize(w, h);
    int first = 0, last = -1;
    if (numItems_ > 0) {
        bool horizontal = layout_ == "row";
        double step = horizontal ? w + columnGap_ : h + lineGap_;
        double pos = scroll_ ? (horizontal ? scroll_->posX() : scroll_->posY()) : 0;
        double view = horizontal ? width_ : height_;
        int per = layout_ == "grid" ? columns_ : 1;
        int lines = (numItems_ + per - 1) / per;
        int firstLine = 0, lastLine = lines - 1;
        // With a step of 45, position 100 and view 200, lines floor(2.2) = 2 to ceil(6.7) - 1 = 6
        // are in view; in a 3-column grid those are items 6 to 20, cut at the last item. A step of
        // 0 cannot be divided by, so then the range covers all lines.
        if (step > 0) {
            firstLine = std::clamp(static_cast<int>(std::floor(pos / step)), 0, lines - 1);
            // A row that only touches the bottom edge is not in view.
            double end = pos + view;
            lastLine = static_cast<int>(std::ceil(end / step)) - 1;
            lastLine = std::clamp(lastLine, firstLine, lines - 1);
        }
        first = firstLine * per;
        last = std::min(numItems_ - 1, (lastLine + 1) * per - 1);
    }

    // Rows that stay in view keep their component; the others are reused.
    std::vector<std::pair<int, WidgetPtr>> kept;
    std::vector<WidgetPtr> free;
    bool aligned = rowIndex_.size() == children_.size();
    for (size_t i = 0; i < children_.size(); ++i) {
        // When the two lists differ in length, no child can be tied to a row; -1 lies outside the
        // range, so all children become free for reuse.
        int idx = aligned ? rowIndex_[i] : -1;
        if (idx >= first && idx <= last)
            kept.emplace_back(idx, children_[i]);
        else
            free.push_back(children_[i]);
    }
    std::vector<std::pair<int, WidgetPtr>> rows;
    std::vector<std::pair<int, WidgetPtr>> toRender;
    for (int idx = first; idx <= last; ++idx) {
        auto it =
            std::find_if(kept.begin(), kept.end(), [idx](const auto& p) { return p.first == idx; });
        WidgetPtr item;
        bool fresh = false;
        if (it != kept.end()) {
            item = it->second;
        } else if (!free.empty()) {
            item = free.back();
            free.pop_back();
            fresh = true;
        } else {
            item = getFromPool();
            if (!item) break;
            fresh = true;
        }
        rows.emplace_back(idx, item);
        if (fresh || all) toRender.emplace_back(idx, item);
    }
    for (auto& f : free) {
        removeChild(f);
        returnToPool(f);
    }
    for (auto& [idx, item] : rows)
        if (item->parent() != this) insertChild(item, numChildren());
    // After the inserts and removals children_ is refilled in row order, so that child i shows row
    // rowIndex_[i] and restackNodes runs on the new order.
    children_.clear();
    rowIndex_.clear();
    for (auto& [idx, item] : rows) {
        children_.push_back(item);
        rowIndex_.push_back(idx);
        item->clipped_ = false;
        item->syncVisible();
    }
    restackNodes(0);
    layoutItems();
    // Cleared before the renderers run, so that one may call setNumItems or refreshVirtualList and
    // get a full pass. layoutItems comes earlier, as its refresh() may raise a scroll.
    rendering_ = false;
    if (renderer_) {
        auto r = renderer_;
        for (auto& entry : toRender) {
            if (disposed_) return;
            // Plain names, not a structured binding: clang 14 cannot capture one.
            const int i = entry.first;
            auto& item = entry.second;
            director().guard([&] { r(i, item); });
        }
    }
}

int List::childIndexToItemIndex(int childIndex) const {
    if (!virtual_) return childIndex;
    if (childIndex < 0 || childIndex >= static_cast<int>(rowIndex_.size())) return -1;
    return rowIndex_[childIndex];
}

int List::itemIndexToChildIndex(int itemIndex) const {
    if (!virtual_) return itemIndex;
    for (size_t i = 0; i < rowIndex_.size(); ++i)
        if (rowIndex_[i] == itemIndex) return static_cast<int>(i);
    return -1;
}

void List::scrollToView(int index, bool animated, bool setFirst) {
    if (!scroll_) return;
    if (virtual_) {
        if (index < 0 || index >= numItems_) return;
        double x, y, w, h;
        // The row may have no widget yet, so its place is computed, not taken from a child.
        itemPos(index, x, y);
        itemSize(w, h);
        scroll_->scrollToView(x, y, w, h, animated, setFirst);
    } else if (auto c = getChildAt(index)) {
        scroll_->scrollToView(*c, animated, setFirst);
    }
}

void List::onScrolled() {
    if (virtual_ && !rendering_) renderVirtual(false);
}

void List::itemClicked(const WidgetPtr& item) {
    auto self = shared_from_this();
    auto ls = clickItem_;
    for (auto& f : ls) {
        if (disposed_) return;
        director().guard([&] { f(item); });
    }
    // A listener may have removed the item, so the parent is checked after the calls.
    if (scrollOnClick_ && scroll_ && item->parent() == this) {
        int idx = childIndexToItemIndex(getChildIndex(item.get()));
        scrollToView(idx, true);
    }
}

void List::applyDef(const NodeDef& d, bool overrideOnly) {
    // With overrideOnly, a property counts if the node itself names it; the others keep the value
    // set earlier.
    auto want = [&](const char* k) { return !overrideOnly || d.given(k); };
    if (want("item")) defaultItem_ = d.item;
    if (want("layout")) layout_ = d.layout;
    if (want("columns")) columns_ = d.columns;
    if (want("lineGap")) lineGap_ = d.lineGap;
    if (want("columnGap")) columnGap_ = d.columnGap;
    if (want("scrollItemToViewOnClick")) scrollOnClick_ = d.scrollItemToViewOnClick;
    itemW_ = itemH_ = -1;
    Component::applyDef(d, overrideOnly);
    // Last, because setVirtual reads layout_ and sets up a scroll if none exists yet.
    if (want("virtual") && d.isVirtual) setVirtual();
}

void List::applyContent(const NodeDef& d, bool overrideOnly) {
    Component::applyContent(d, overrideOnly);
    if (!virtual_) layoutItems();
}

void List::dispose() {
    if (disposed_) return;
    renderer_ = nullptr;
    clickItem_.clear();
    // Moved out first, so that the loop does not walk pool_ while a dispose() might reach back
    // into it. Pooled items are no longer children and are disposed of here.
    auto pools = std::move(pool_);
    pool_.clear();
    for (auto& [k, items] : pools)
        for (auto& i : items) i->dispose();
    Component::dispose();
}

}  // namespace pf::ui
