// The layout check of a built widget tree, drawn by the desktop renderer with its font:
// texts fit their boxes and the screen, no two shown texts overlap, texts keep their
// contrast against what is drawn behind them, every tap target takes a tap at its centre,
// and panels that cover another screen are opaque where they should be. The rules and
// thresholds are described in docs/ARCHITECTURE.md ("Layout check"). The tree must be on
// the running scene (under a UI root); everything of the scene is drawn, findings are
// only given for widgets inside the tree. Needs the desktop front end (GAME_HAVE_DESKTOP).
#pragma once

#ifdef GAME_HAVE_DESKTOP

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/ui/UI.h"

namespace testsupport::layout {

constexpr double kContrast = 4.5;          // normal text
constexpr double kLargeContrast = 3.0;     // large titles
constexpr double kLargeSize = 24;          // design points: the renderer's largest size
constexpr double kFailShare = 0.2;         // a text fails when over 20% of its background does
constexpr double kOverlap = 2.0;           // points two texts may touch by, in both directions
constexpr double kCoverShare = 0.25;       // a text a quarter covered by a fill drawn after it
constexpr double kStandInCoverShare = 0.1; // ... a tenth by an animation's stand-in
constexpr double kWholeCover = 0.9;        // a popup hides a text whole (90% of it)
constexpr double kCoveringArea = 0.4;      // a component over 40% of the screen covers a screen
constexpr double kLayerArea = 0.5;         // a widget over half the screen is a layer (mask, backdrop)
constexpr double kVeilAlpha = 0.5;         // a lighter mask over the screen dims it, a darker hides it
constexpr double kPanelArea = 0.1;         // an opaque fill over a tenth of it is a panel's backdrop
constexpr double kBackdropArea = 0.25;     // a backdrop spans a quarter of its panel at least
constexpr double kSeeThroughBackdrop = 0.01;
constexpr double kSeeThroughText = 0.1;

struct Finding {
    std::string package, component, child, what;
    std::string line() const { return package + " " + component + " " + child + ": " + what; }
    bool operator<(const Finding& o) const { return line() < o.line(); }
};

struct Options {
    std::string package, component;  // printed with every finding
    std::string state;               // the page state, added to every finding ("c1=2")
    // Tap targets: widgets with a click listener; with allButtons also every button (the
    // package checks, where no code has bound anything yet).
    bool allButtons = false;
    // Components checked as panels covering another screen besides those that span
    // kCoveringArea of the screen (live checks name the top window).
    std::vector<pf::ui::WidgetPtr> covering;
    // Subtrees left out (live checks: the windows under the top one, which it covers).
    std::vector<pf::ui::WidgetPtr> skip;
    // Layers not drawn for the check at all (live checks: the battle's floating numbers and
    // effects, which fly for a moment over whatever is there). Unlike a skipped subtree,
    // whose pixels still stand behind the texts drawn over it, they take no part: a text is
    // judged against the screen without them. Shown again when the check returns.
    std::vector<pf::ui::WidgetPtr> leaveOut;
    // Fields whose children are actors moving over them (the idle field's marching
    // monsters): an actor passing in front of another hides it as the march goes, which is
    // no fault of the layout; everything else of their texts is checked.
    std::vector<pf::ui::WidgetPtr> fields;
};

namespace detail {

inline double channel(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double luminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
inline double contrast(double l1, double l2) {
    if (l1 < l2) std::swap(l1, l2);
    return (l1 + 0.05) / (l2 + 0.05);
}

inline bool inside(const pf::ui::Widget* w, const pf::ui::Widget* tree) {
    for (; w; w = w->parent())
        if (w == tree) return true;
    return false;
}

inline std::string pathOf(const pf::ui::Widget* w, const pf::ui::Widget* tree) {
    std::string p;
    for (; w && w != tree; w = w->parent())
        p = (w->name().empty() ? "(unnamed)" : w->name()) + (p.empty() ? "" : "/" + p);
    return p.empty() ? "(root)" : p;
}

// The child of the nearest common ancestor of a and b on the way to b (nullptr when b
// lies inside a).
inline const pf::ui::Widget* branchTowards(const pf::ui::Widget* a, const pf::ui::Widget* b) {
    for (const pf::ui::Widget* x = b; x; x = x->parent())
        if (x->parent() && inside(a, x->parent())) return inside(a, x) ? nullptr : x;
    return nullptr;
}

// A layer over a: b belongs to a panel of its own beside a (a popup), or spans the screen
// (a mask or a backdrop over everything). What lies under such a layer is not shown.
// A touch area (a button with no title, icon or children: it draws nothing) that takes
// taps over other widgets is a layer too: it closes what is open when tapped beside it.
inline bool layerOver(const pf::ui::Widget* a, const pf::ui::Widget* b, double bArea) {
    if (bArea >= kLayerArea * 710 * 1440) return true;
    const pf::ui::Widget* branch = branchTowards(a, b);
    if (!branch) return false;
    if (branch->type() == pf::ui::WidgetType::List) return true;
    auto* c = dynamic_cast<const pf::ui::Component*>(branch);
    if (branch == b)
        return c && c->type() == pf::ui::WidgetType::Button && c->numChildren() == 0 &&
               c->text().empty() && c->icon().empty();
    return c && c->type() != pf::ui::WidgetType::Button && c->numChildren() > 0;
}

// A widget's box on the design screen (axis-aligned).
inline pf::desktop::DesignRect boxOf(const pf::ui::Widget& w) {
    pf::Vec2 a = w.node()->convertToWorldSpace({0, w.height()});
    pf::Vec2 b = w.node()->convertToWorldSpace({w.width(), 0});
    return {std::min(a.x, b.x), 1440 - std::max(a.y, b.y), std::abs(b.x - a.x), std::abs(a.y - b.y)};
}

// The view of the nearest scrolling ancestor that does not hold the box whole, if any:
// such a widget is scrolled partly out of sight and comes back whole when scrolled to.
inline bool clippedByScroll(const pf::ui::Widget& w, const pf::desktop::DesignRect& r) {
    for (const pf::ui::Widget* p = w.parent(); p; p = p->parent()) {
        auto* c = dynamic_cast<const pf::ui::Component*>(p);
        if (!c || !(c->scrollPane() || c->type() == pf::ui::WidgetType::List)) continue;
        const auto v = boxOf(*p);
        if (r.x < v.x - 0.5 || r.y < v.y - 0.5 || r.right() > v.right() + 0.5 || r.bottom() > v.bottom() + 0.5)
            return true;
    }
    return false;
}

inline double intersect(const pf::desktop::DesignRect& a, const pf::desktop::DesignRect& b,
                        double* dx = nullptr, double* dy = nullptr) {
    const double x = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const double y = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    if (dx) *dx = x;
    if (dy) *dy = y;
    return x > 0 && y > 0 ? x * y : 0;
}

inline std::string hex(double r, double g, double b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(r)),
                  static_cast<int>(std::lround(g)), static_cast<int>(std::lround(b)));
    return buf;
}

inline std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// The pixels of the design screen's rectangle (clamped to the screen).
template <class F>
void eachPixel(const pf::desktop::DesignRect& r, F&& f) {
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    const int x1 = std::min(710, static_cast<int>(std::ceil(r.right())));
    const int y1 = std::min(1440, static_cast<int>(std::ceil(r.bottom())));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(x, y);
}

}  // namespace detail

// Checks the tree as it is shown now. The Director's running scene is drawn three times
// offscreen at the design size: as it is, without texts (the pixels behind them), and
// without texts over another background colour (what shows through).
inline std::vector<Finding> checkLayout(const pf::ui::WidgetPtr& tree, const Options& o = {}) {
    using namespace detail;
    using pf::desktop::DesignRect;
    using pf::desktop::Rgba;
    std::vector<Finding> out;
    std::set<std::string> seen;
    auto add = [&](const pf::ui::Widget* w, const std::string& what) {
        Finding f{o.package, o.component, pathOf(w, tree.get()),
                  o.state.empty() ? what : what + " [" + o.state + "]"};
        if (seen.insert(f.line()).second) out.push_back(std::move(f));
    };
    if (!tree) return out;
    // Two actors of one field (neither inside the other).
    auto actors = [&](const pf::ui::Widget* a, const pf::ui::Widget* b) {
        for (const auto& f : o.fields) {
            auto c = f ? f->asCom() : nullptr;
            if (!c || !inside(a, c.get()) || !inside(b, c.get())) continue;
            const pf::ui::Widget* ba = branchTowards(b, a);
            return ba && ba->parent() == c.get() && !inside(b, ba);
        }
        return false;
    };
    auto skipped = [&](const pf::ui::Widget* w) {
        for (const auto& s : o.skip)
            if (inside(w, s.get())) return true;
        return false;
    };

    pf::desktop::Offscreen full(710, 1440);
    pf::desktop::Offscreen bare(710, 1440);
    pf::desktop::Offscreen through(710, 1440);
    if (!full.ok()) {
        out.push_back({o.package, o.component, "(root)", "no renderer: " + full.error()});
        return out;
    }
    bare.setDrawTexts(false);
    through.setDrawTexts(false);
    through.setBackground({255, 0, 255, 255});
    {
        struct Hidden {
            std::vector<pf::ui::WidgetPtr> layers;
            ~Hidden() {
                for (const auto& w : layers) w->setVisible(true);
            }
        } hidden;
        for (const auto& w : o.leaveOut)
            if (w && w->visible()) {
                w->setVisible(false);
                hidden.layers.push_back(w);
            }
        full.render();
        bare.render();
        through.render();
    }
    const auto& rep = full.report();

    // --- texts: which are shown, and which are covered by something drawn in front ---
    struct Text {
        const pf::desktop::DrawnText* rec;
        pf::ui::WidgetPtr w;
        std::vector<Rgba> veils;  // translucent layers drawn over it, in order
    };
    std::vector<Text> texts;
    for (const auto& t : rep.texts) {
        auto w = t.widget.lock();
        if (!w || !inside(w.get(), tree.get()) || !w->isShown() || t.pieces.empty()) continue;
        if (skipped(w.get()) || clippedByScroll(*w, t.extent)) continue;
        bool hidden = false;
        std::vector<Rgba> veils;
        for (const auto& f : rep.fills) {
            if (f.order < t.order) continue;
            double covered = 0, area = 0;
            for (const auto& p : t.pieces) {
                covered += intersect(p.rect, f.rect);
                area += p.rect.w * p.rect.h;
            }
            auto fw = f.widget.lock();
            if (fw && skipped(fw.get())) continue;  // a skipped layer covers nothing either
            if (fw && actors(w.get(), fw.get())) continue;
            // A pointer's head over a tenth of a text already hides a glyph of it.
            const double share = fw ? kCoverShare : kStandInCoverShare;
            if (area <= 0 || covered < share * area) continue;
            const double fArea = f.rect.w * f.rect.h;
            if (!fw && !f.what.empty() && f.opaque) {
                // An animation's stand-in drawn over the text (a pointer over its target).
                add(w.get(), "text drawn under the stand-in of " + f.what);
                hidden = true;
                break;
            }
            if (fw && inside(fw.get(), tree.get()) && f.color.a < kVeilAlpha * 255 &&
                fArea >= kLayerArea * 710 * 1440) {
                veils.push_back(f.color);  // a dimming mask: seen through, dimmed
                continue;
            }
            // A panel of its own beside the text is a popup over it when it hides the text
            // whole or is a panel's size; a small one that cuts the text (the next tile of
            // a grid over a name) is drawn over it by mistake.
            const bool beside = layerOver(w.get(), fw.get(), fArea) &&
                                (covered >= kWholeCover * area || fArea >= kLayerArea * 710 * 1440 ||
                                 [&] {
                                     auto* b = branchTowards(w.get(), fw.get());
                                     const DesignRect bb = b ? boxOf(*b) : f.rect;
                                     return bb.w * bb.h >= kPanelArea * 710 * 1440;
                                 }());
            if (!fw || !inside(fw.get(), tree.get()) || beside ||
                (f.opaque && fArea >= kPanelArea * 710 * 1440)) {
                // Under another screen, a popup or a mask: not shown.
                hidden = true;
                break;
            }
            if (!f.opaque) {
                // A veil drawn over it (clouds over a locked map): dimmed on purpose.
                hidden = true;
                break;
            }
            // A fill over the whole of a panel beside it hides that panel on purpose (a
            // shade over an empty slot's tile).
            if (auto* branch = branchTowards(fw.get(), w.get()); branch && branch != w.get()) {
                const DesignRect b = boxOf(*branch);
                if (intersect(f.rect, b) >= 0.9 * b.w * b.h) {
                    hidden = true;
                    break;
                }
            }
            add(w.get(), "text drawn under " + pathOf(fw.get(), tree.get()));
            hidden = true;
            break;
        }
        if (!hidden) texts.push_back({&t, w, veils});
    }

    // --- fit: the box and the screen ---
    for (const auto& t : texts) {
        const auto& e = t.rec->extent;
        if (t.rec->overflows)
            add(t.w.get(), "text \"" + t.w->text() + "\" needs " + num(e.w) + " x " + num(e.h) +
                               ", its box is " + num(t.rec->box.w) + " x " + num(t.rec->box.h));
        if (e.x < -0.5 || e.y < -0.5 || e.right() > 710.5 || e.bottom() > 1440.5)
            add(t.w.get(), "text off the screen at (" + num(e.x) + ", " + num(e.y) + ")");
    }

    // --- overlaps between shown texts (of the tree, or the tree's and the screen's) ---
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (inside(texts[j].w.get(), texts[i].w.get()) || inside(texts[i].w.get(), texts[j].w.get()) ||
                actors(texts[i].w.get(), texts[j].w.get()))
                continue;
            bool hit = false;
            for (const auto& a : texts[i].rec->pieces) {
                for (const auto& b : texts[j].rec->pieces) {
                    double dx = 0, dy = 0;
                    intersect(a.rect, b.rect, &dx, &dy);
                    if (dx > kOverlap && dy > kOverlap) hit = true;
                }
                if (hit) break;
            }
            if (hit) add(texts[j].w.get(), "text overlaps " + pathOf(texts[i].w.get(), tree.get()));
        }

    // --- contrast against the pixels behind ---
    for (const auto& t : texts) {
        const double need = t.rec->size >= kLargeSize - 0.01 ? kLargeContrast : kContrast;
        for (const auto& p : t.rec->pieces) {
            int all = 0, bad = 0;
            double sr = 0, sg = 0, sb = 0;
            const double a = p.color.a / 255.0;
            // The pixels the glyphs were drawn on (where the screen with its texts differs
            // from the one without, away from the pieces of texts drawn after it): a text's
            // box is mostly the background between its strokes, and a part of it under a
            // widget drawn later shows no stroke at all.
            std::vector<DesignRect> later;
            for (const auto& u : texts)
                if (u.rec->order > t.rec->order)
                    for (const auto& q : u.rec->pieces)
                        if (intersect(q.rect, p.rect) > 0) later.push_back(q.rect);
            // ... and away from the actors passing in front of it.
            if (!o.fields.empty())
                for (const auto& [dw, at] : rep.widgets)
                    if (auto x = dw.lock(); x && at > t.rec->order && actors(t.w.get(), x.get()))
                        if (const DesignRect b = boxOf(*x); intersect(b, p.rect) > 0) later.push_back(b);
            auto glyph = [&](int x, int y) {
                for (const auto& q : later)
                    if (x + 0.5 >= q.x && x + 0.5 < q.right() && y + 0.5 >= q.y && y + 0.5 < q.bottom()) return false;
                return full.pixel(x, y) != bare.pixel(x, y);
            };
            int ink = 0;
            eachPixel(p.rect, [&](int x, int y) { ink += glyph(x, y); });
            if (ink == 0 && !later.empty()) continue;  // wholly behind what was drawn after it
            eachPixel(p.rect, [&](int x, int y) {
                if (ink > 0 && !glyph(x, y)) return;
                Rgba bg = bare.pixel(x, y);  // the veils are in it already
                // The text's own pixel under the veils: the text over what was there before
                // them, then each veil over it, as the renderer blends.
                double tr = p.color.r, tg = p.color.g, tb = p.color.b;
                double ta = a;
                for (const auto& v : t.veils) {
                    const double va = v.a / 255.0;
                    tr = va * v.r + (1 - va) * tr;
                    tg = va * v.g + (1 - va) * tg;
                    tb = va * v.b + (1 - va) * tb;
                }
                // A translucent text keeps a share of the background.
                tr = ta * tr + (1 - ta) * bg.r;
                tg = ta * tg + (1 - ta) * bg.g;
                tb = ta * tb + (1 - ta) * bg.b;
                ++all;
                sr += bg.r, sg += bg.g, sb += bg.b;
                if (contrast(luminance(tr, tg, tb), luminance(bg.r, bg.g, bg.b)) < need) ++bad;
            });
            if (all > 0 && bad > kFailShare * all) {
                const double mr = sr / all, mg = sg / all, mb = sb / all;
                const double c = contrast(luminance(a * p.color.r + (1 - a) * mr,
                                                    a * p.color.g + (1 - a) * mg,
                                                    a * p.color.b + (1 - a) * mb),
                                          luminance(mr, mg, mb));
                add(t.w.get(), "contrast " + num(c) + ":1 below " + num(need) + ":1 (text " +
                                   hex(p.color.r, p.color.g, p.color.b) + " on " +
                                   hex(mr, mg, mb) + ")");
                break;
            }
        }
    }

    // --- taps at the centre of every tap target ---
    std::vector<pf::ui::Widget*> stack{tree.get()};
    while (!stack.empty()) {
        pf::ui::Widget* w = stack.back();
        stack.pop_back();
        if (!w->isShown() || !w->touchable() || skipped(w)) continue;
        if (auto* c = dynamic_cast<pf::ui::Component*>(w))
            for (int i = 0; i < c->numChildren(); ++i) stack.push_back(c->getChildAt(i).get());
        const bool target = w->hasClickListener() ||
                            (o.allButtons && w->type() == pf::ui::WidgetType::Button);
        if (!target || w == tree.get() || w->width() <= 0 || w->height() <= 0) continue;
        // A touch area behind a panel (tap outside to close) is reached around the panel.
        if (w->width() * w->height() >= kLayerArea * 710 * 1440) continue;
        if (clippedByScroll(*w, boxOf(*w))) continue;
        pf::Vec2 world = w->node()->convertToWorldSpace({w->width() / 2, w->height() / 2});
        const double cx = world.x, cy = 1440 - world.y;
        // Under a panel's opaque backdrop drawn after it: not shown.
        int drawnAt = -1;
        for (const auto& [dw, at] : rep.widgets)
            if (auto x = dw.lock(); x && inside(x.get(), w)) drawnAt = std::max(drawnAt, at);
        for (const auto& f : rep.fills)
            if (auto fw = f.widget.lock(); fw && inside(fw.get(), w)) drawnAt = std::max(drawnAt, f.order);
        for (const auto& t : rep.texts)
            if (auto tw = t.widget.lock(); tw && inside(tw.get(), w)) drawnAt = std::max(drawnAt, t.order);
        bool underPanel = false;
        for (const auto& f : rep.fills) {
            auto fw = f.widget.lock();
            if (f.order > drawnAt && f.opaque && f.rect.w * f.rect.h >= kPanelArea * 710 * 1440 &&
                cx >= f.rect.x && cx < f.rect.right() && cy >= f.rect.y && cy < f.rect.bottom() &&
                !(fw && inside(fw.get(), w)))
                underPanel = true;
        }
        if (underPanel) continue;
        if (cx < 0 || cy < 0 || cx >= 710 || cy >= 1440) {
            add(w, "tap target's centre off the screen at (" + num(cx) + ", " + num(cy) + ")");
            continue;
        }
        auto hit = pf::ui::probeTap(cx, cy);
        bool reached = false;
        for (auto* t = hit.target.get(); t; t = t->parent())
            if (t == w) reached = true;
        // An actor of a field in front of another takes its taps (the player taps the one
        // in front).
        if (!reached && hit.target && actors(w, hit.target.get())) continue;
        if (!reached && hit.target && inside(hit.target.get(), tree.get())) {
            const DesignRect hb = boxOf(*hit.target), wb = boxOf(*w);
            if (layerOver(w, hit.target.get(), hb.w * hb.h)) continue;  // under a popup or a mask
            // A shade laid over the whole target blocks it on purpose (a locked button).
            if (hit.target->type() == pf::ui::WidgetType::Graph && intersect(hb, wb) >= 0.9 * wb.w * wb.h)
                continue;
        }
        if (!reached)
            add(w, "a tap at its centre reaches " +
                       (hit.target ? (inside(hit.target.get(), tree.get())
                                          ? pathOf(hit.target.get(), tree.get())
                                          : "another screen's " + hit.target->name())
                                   : std::string("nothing")));
    }

    // --- covering panels: an opaque backdrop, and no see-through behind their texts ---
    std::vector<pf::ui::WidgetPtr> panels = o.covering;
    auto considerPanel = [&](const pf::ui::WidgetPtr& c) {
        if (c->width() * c->height() >= kCoveringArea * 710 * 1440 &&
            std::find(panels.begin(), panels.end(), c) == panels.end())
            panels.push_back(c);
    };
    if (!dynamic_cast<pf::ui::UIRoot*>(tree.get()))
        considerPanel(tree);
    auto seeThrough = [&](const DesignRect& r) {
        int all = 0, diff = 0;
        eachPixel(r, [&](int x, int y) {
            Rgba a = bare.pixel(x, y), b = through.pixel(x, y);
            ++all;
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++diff;
        });
        return all ? static_cast<double>(diff) / all : 0.0;
    };
    for (const auto& panel : panels) {
        if (!panel->isShown() || skipped(panel.get())) continue;
        const DesignRect box = [&] {
            pf::Vec2 a = panel->node()->convertToWorldSpace({0, panel->height()});
            pf::Vec2 b = panel->node()->convertToWorldSpace({panel->width(), 0});
            return DesignRect{a.x, 1440 - a.y, b.x - a.x, a.y - b.y};
        }();
        // The backdrop: the largest fill of the panel's own drawing that spans a quarter of
        // it, other than a dimming mask (a fill drawn with opacity below 1 on purpose).
        const pf::desktop::DrawnFill* backdrop = nullptr;
        for (const auto& f : rep.fills) {
            auto fw = f.widget.lock();
            if (!fw || !inside(fw.get(), panel.get()) || !fw->isShown()) continue;
            if (fw->type() == pf::ui::WidgetType::Graph && fw->alpha() < 1) continue;
            const double area = intersect(f.rect, box);
            if (area < kBackdropArea * box.w * box.h) continue;
            if (!backdrop || area > intersect(backdrop->rect, box)) backdrop = &f;
        }
        if (backdrop) {
            DesignRect r = backdrop->rect;
            const double share = seeThrough(r);
            if (share > kSeeThroughBackdrop)
                add(backdrop->widget.lock().get(),
                    "backdrop is see-through on " + num(share * 100) + "% of it");
        }
        for (const auto& t : texts) {
            if (!inside(t.w.get(), panel.get())) continue;
            double share = 0;
            for (const auto& p : t.rec->pieces) share = std::max(share, seeThrough(p.rect));
            if (share > kSeeThroughText)
                add(t.w.get(), "text over a see-through part of " + pathOf(panel.get(), tree.get()));
        }
    }
    return out;
}

}  // namespace testsupport::layout

#endif
