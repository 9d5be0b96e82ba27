// Drawing of the running scene: engine nodes in z-order, widgets by kind, texts through
// SDL_ttf, images through SDL_image, all as textured or coloured quads so that every
// node's scale, rotation and opacity apply.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/anim/Armature.h"
#include "platform/anim/Particle.h"
#include "platform/anim/Skeleton.h"
#include "platform/desktop/SdlContext.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

namespace pf::desktop {

using detail::api;

// ---------------------------------------------------------------------------------------
// Letter-boxing

LetterBox LetterBox::fit(int w, int h) {
    LetterBox b;
    b.targetWidth = std::max(0, w);
    b.targetHeight = std::max(0, h);
    b.scale = std::min(b.targetWidth / kDesignWidth, b.targetHeight / kDesignHeight);
    if (b.scale <= 0) b.scale = 1e-6;
    b.offsetX = (b.targetWidth - kDesignWidth * b.scale) / 2;
    b.offsetY = (b.targetHeight - kDesignHeight * b.scale) / 2;
    return b;
}

Vec2 LetterBox::toDesign(double px, double py) const {
    return {(px - offsetX) / scale, (py - offsetY) / scale};
}

Vec2 LetterBox::toTarget(const Vec2& d) const {
    return {offsetX + d.x * scale, offsetY + d.y * scale};
}

bool LetterBox::onDesignScreen(const Vec2& d) {
    return d.x >= 0 && d.y >= 0 && d.x < kDesignWidth && d.y < kDesignHeight;
}

namespace {
bool g_showAssetNames = false;
}

void setShowAssetNames(bool on) { g_showAssetNames = on; }
bool showAssetNames() { return g_showAssetNames; }

Rgba standInColor(const std::string& name) {
    // FNV-1a of the name picks the hue; saturation and lightness stay fixed and low, so
    // that a white text on the shape keeps a contrast of 4.5:1 or more.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    const double hue = (h % 360) / 60.0, sat = 0.35, light = 0.18;
    const double chroma = (1 - std::abs(2 * light - 1)) * sat;
    const double x = chroma * (1 - std::abs(std::fmod(hue, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    const double m = light - chroma / 2;
    auto v = [&](double c) { return static_cast<uint8_t>(std::lround((c + m) * 255)); };
    return {v(r), v(g), v(b), 255};
}

std::string defaultFontPath() {
    std::string s = settings().getString("desktopFont");
    if (!s.empty()) return s;
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

namespace detail {

// ---------------------------------------------------------------------------------------
// SDL libraries

namespace {
int g_ttfUsers = 0;
int g_imgUsers = 0;
}  // namespace

bool acquireSdl(uint32_t subsystems, std::string& error) {
    if (!loadSdl(SdlPart::Render, error)) return false;
    if (subsystems && api().SDL_InitSubSystem(subsystems) != 0) {
        error = api().SDL_GetError();
        return false;
    }
    if (g_ttfUsers++ == 0 && api().TTF_Init() != 0) {
        error = api().SDL_GetError();
        --g_ttfUsers;
        if (subsystems) api().SDL_QuitSubSystem(subsystems);
        return false;
    }
    if (g_imgUsers++ == 0) api().IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
}

void releaseSdl(uint32_t subsystems) {
    if (--g_imgUsers == 0) api().IMG_Quit();
    if (--g_ttfUsers == 0) api().TTF_Quit();
    if (subsystems) api().SDL_QuitSubSystem(subsystems);
    if (api().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) api().SDL_Quit();
}

// ---------------------------------------------------------------------------------------
// Renderer

namespace {

constexpr SDL_Color kLetterBoxColor{0, 0, 0, 255};
constexpr SDL_Color kBackground{24, 24, 32, 255};
// Buttons without art: a dark face (coloured titles of every quality stay readable on
// it) with a blue rim, lighter when selected.
constexpr SDL_Color kButtonFill{31, 36, 48, 255};
constexpr SDL_Color kButtonSelected{44, 62, 92, 255};
constexpr SDL_Color kButtonLine{80, 120, 170, 255};
constexpr SDL_Color kTrack{48, 48, 48, 255};
constexpr SDL_Color kBarFill{76, 175, 80, 255};
constexpr SDL_Color kKnob{235, 235, 235, 255};
constexpr SDL_Color kPlaceholderLine{200, 200, 200, 220};
constexpr SDL_Color kPointerFill{250, 250, 250, 255};
constexpr SDL_Color kPointerLine{20, 20, 28, 255};
constexpr SDL_Color kInputFill{0, 0, 0, 70};
constexpr SDL_Color kInputLine{210, 210, 210, 200};
constexpr double kDefaultFontSize = 24;
constexpr double kLabelFontSize = 16;
constexpr double kAnimBoxSize = 120;
constexpr double kPointerDrop = 24;  // the pointer's tip below its node's origin

SDL_Color withAlpha(SDL_Color c, double alpha) {
    c.a = static_cast<uint8_t>(std::clamp(c.a * alpha, 0.0, 255.0));
    return c;
}

SDL_Color gray(SDL_Color c) {
    auto l = static_cast<uint8_t>(0.3 * c.r + 0.59 * c.g + 0.11 * c.b);
    return {l, l, l, c.a};
}

// One span of rich text: its bytes and colour.
struct Span {
    std::string text;
    SDL_Color color;
};

bool parseHex(const std::string& s, SDL_Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    out = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
           255};
    return true;
}

// Splits "[color=#RRGGBB]...[/color]" markup into coloured spans (nesting allowed; an
// unknown or broken tag stays as text).
std::vector<Span> parseMarkup(const std::string& t, SDL_Color base, bool markup) {
    std::vector<Span> out;
    std::vector<SDL_Color> stack{base};
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) out.push_back({cur, stack.back()});
        cur.clear();
    };
    for (size_t i = 0; i < t.size();) {
        if (markup && t.compare(i, 7, "[color=") == 0) {
            size_t close = t.find(']', i);
            SDL_Color c;
            if (close != std::string::npos && parseHex(t.substr(i + 7, close - i - 7), c)) {
                flush();
                c.a = base.a;
                stack.push_back(c);
                i = close + 1;
                continue;
            }
        }
        if (markup && t.compare(i, 8, "[/color]") == 0 && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += 8;
            continue;
        }
        cur += t[i++];
    }
    flush();
    return out;
}

size_t utf8Next(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t usedFrame = 0;
};

// A point of a widget's own space (design points, y down from its top left).
struct Mapper {
    AffineTransform world;
    double height = 0;
    const LetterBox* box = nullptr;
    SDL_FPoint operator()(double ux, double uy) const {
        Vec2 w = world.apply({ux, height - uy});
        Vec2 t = box->toTarget({w.x, kDesignHeight - w.y});
        return {static_cast<float>(t.x), static_cast<float>(t.y)};
    }
    // The scale of the node on screen relative to design points.
    double nodeScale() const { return std::sqrt(std::abs(world.a * world.d - world.b * world.c)); }
};

}  // namespace

struct SceneRenderer::Impl {
    SDL_Renderer* r;
    std::string fontPath;
    bool fontMissingReported = false;
    std::map<int, TTF_Font*> fonts;
    std::unordered_map<std::string, TextTexture> texts;
    std::unordered_map<std::string, SDL_Texture*> images;  // nullptr: no such file
    uint64_t frame = 0;
    LetterBox box;
    const ui::Widget* editing = nullptr;
    std::vector<SDL_FRect> labelAreas;  // placeholder labels of this frame
    std::vector<DesignRect> standIns;   // placeholder boxes of this frame
    std::string composition;
    std::vector<SDL_Rect> clips;
    std::vector<std::weak_ptr<ui::Widget>>* drawn = nullptr;
    SDL_Color background = kBackground;
    bool drawTexts = true;
    RenderReport report;
    int order = 0;
    ui::Widget* current = nullptr;  // the widget being drawn (for the report)
    DrawnText* reportingText = nullptr;  // set while a widget's text is laid out

    // The design box of (x, y, w, h) of a mapper's space.
    DesignRect designRect(const Mapper& m, double x, double y, double w, double h) const {
        SDL_FPoint p[4] = {m(x, y), m(x + w, y), m(x + w, y + h), m(x, y + h)};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        Vec2 a = box.toDesign(x0, y0), b = box.toDesign(x1, y1);
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    void reportFill(const Mapper& m, double w, double h, SDL_Color c, const std::string& what = "") {
        if (c.a == 0 || w <= 0 || h <= 0) return;
        DrawnFill f;
        if (current) f.widget = current->weak_from_this();
        f.what = what;
        f.order = order++;
        f.rect = designRect(m, 0, 0, w, h);
        f.opaque = c.a >= 250;
        f.color = {c.r, c.g, c.b, c.a};
        report.fills.push_back(std::move(f));
    }

    Impl(SDL_Renderer* renderer, std::string font) : r(renderer), fontPath(std::move(font)) {}

    ~Impl() {
        for (auto& [k, t] : texts) api().SDL_DestroyTexture(t.texture);
        for (auto& [k, t] : images)
            if (t) api().SDL_DestroyTexture(t);
        for (auto& [k, f] : fonts) api().TTF_CloseFont(f);
    }

    // --- primitives ---
    void quad(const Mapper& m, double x, double y, double w, double h, SDL_Color c,
              SDL_Texture* tex = nullptr) {
        if (c.a == 0 || w <= 0 || h <= 0) return;
        SDL_FPoint p[4] = {m(x, y), m(x + w, y), m(x + w, y + h), m(x, y + h)};
        SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {p[i], c, uv[i]};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        api().SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    }

    // Points of a mapper's space per target pixel, and the font's pixel size for a text of
    // `size` points there: the whole pixels it holds, so that a text never outgrows the
    // box it was laid out for.
    double pixelUnit(const Mapper& m) const { return 1 / std::max(1e-6, box.scale * m.nodeScale()); }
    static int fontPixels(double size, double unit) {
        return std::max(4, static_cast<int>(std::floor(size / unit + 1e-6)));
    }

    // A text texture of w x h pixels with its top left at (x, y) of the mapper's space: on
    // a node neither turned nor mirrored it lies on whole target pixels at its own size.
    void glyphQuad(const Mapper& m, double x, double y, int w, int h, double unit, SDL_Color c,
                   SDL_Texture* tex) {
        const AffineTransform& t = m.world;
        if (std::abs(t.b) > 1e-9 || std::abs(t.c) > 1e-9 || t.a <= 0 || t.d <= 0) {
            quad(m, x, y, w * unit, h * unit, c, tex);
            return;
        }
        SDL_FPoint o = m(x, y);
        const float x0 = std::round(o.x), y0 = std::round(o.y);
        const float x1 = x0 + static_cast<float>(w), y1 = y0 + static_cast<float>(h);
        SDL_Vertex v[4] = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}},
                           {{x0, y1}, c, {0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        api().SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    }

    void outline(const Mapper& m, double x, double y, double w, double h, SDL_Color c) {
        if (c.a == 0) return;
        double t = 1.5 / std::max(1e-6, box.scale * m.nodeScale());  // about 1.5 pixels
        quad(m, x, y, w, t, c);
        quad(m, x, y + h - t, w, t, c);
        quad(m, x, y + t, t, h - 2 * t, c);
        quad(m, x + w - t, y + t, t, h - 2 * t, c);
    }

    // --- fonts and texts ---
    TTF_Font* font(int px) {
        auto it = fonts.find(px);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = api().TTF_OpenFont(fontPath.c_str(), px);
        if (!f && !fontMissingReported) {
            std::fprintf(stderr, "desktop: font %s: %s; texts are not drawn\n", fontPath.c_str(),
                         api().SDL_GetError());
            fontMissingReported = true;
        }
        fonts[px] = f;
        return f;
    }

    const TextTexture* textTexture(TTF_Font* f, int px, const std::string& s) {
        std::string key = std::to_string(px) + '\n' + s;
        auto it = texts.find(key);
        if (it == texts.end()) {
            TextTexture t;
            if (SDL_Surface* surf = api().TTF_RenderUTF8_Blended(f, s.c_str(), {255, 255, 255, 255})) {
                t.texture = api().SDL_CreateTextureFromSurface(r, surf);
                t.w = surf->w;
                t.h = surf->h;
                api().SDL_FreeSurface(surf);
                if (t.texture) api().SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            }
            it = texts.emplace(key, t).first;
        }
        it->second.usedFrame = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    int textWidth(TTF_Font* f, const std::string& s) {
        int w = 0, h = 0;
        api().TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return w;
    }

    // Lays text out in the box (x, y, w, h) of the mapper's space: lines at "\n", wrapped
    // at the box width when it has one, left and top aligned or centred.
    void drawText(const Mapper& m, const std::string& text, SDL_Color base, bool markup, double bx,
                  double by, double bw, double bh, double size, bool centre) {
        DrawnText* rec = reportingText;
        reportingText = nullptr;
        if (text.empty() || base.a == 0) return;
        // Glyphs are rasterised at the size they are shown in target pixels and drawn one
        // texture pixel on one target pixel: scaled, a thin stroke falls between samples.
        const double unit = pixelUnit(m);  // points of the widget's space per target pixel
        const int px = fontPixels(size, unit);
        TTF_Font* f = font(px);
        if (!f) return;
        const double lineH = api().TTF_FontLineSkip(f) * unit;
        const double maxW = bw > 0 ? bw / unit : 0;  // in font pixels

        struct Piece {
            std::string text;
            SDL_Color color;
            double x;  // font pixels from the line start
            int w;
        };
        std::vector<std::vector<Piece>> lines(1);
        double pen = 0;
        for (const Span& sp : parseMarkup(text, base, markup)) {
            size_t i = 0;
            while (i <= sp.text.size()) {
                size_t nl = sp.text.find('\n', i);
                std::string part = sp.text.substr(i, nl == std::string::npos ? nl : nl - i);
                // Wrap by characters (CJK texts have no spaces).
                while (!part.empty()) {
                    int w = textWidth(f, part);
                    if (maxW <= 0 || pen + w <= maxW + 0.5) {
                        lines.back().push_back({part, sp.color, pen, w});
                        pen += w;
                        break;
                    }
                    size_t cut = 0;
                    for (size_t j = utf8Next(part, 0);; j = utf8Next(part, j)) {
                        if (pen + textWidth(f, part.substr(0, j)) > maxW + 0.5) break;
                        cut = j;
                        if (j >= part.size()) break;
                    }
                    if (cut == 0 && pen == 0) cut = utf8Next(part, 0);  // one char at least
                    if (cut > 0) {
                        std::string head = part.substr(0, cut);
                        int hw = textWidth(f, head);
                        lines.back().push_back({head, sp.color, pen, hw});
                        part.erase(0, cut);
                    }
                    lines.emplace_back();
                    pen = 0;
                }
                if (nl == std::string::npos) break;
                lines.emplace_back();
                pen = 0;
                i = nl + 1;
            }
        }
        double totalH = lines.size() * lineH;
        double y = centre && bh > 0 ? by + (bh - totalH) / 2 : by;
        if (rec) {
            rec->size = size;
            rec->box = designRect(m, bx, by, bw, bh);
            // Glyphs of the font's height sit in each line's skip; half a point of rounding.
            rec->overflows = (bh > 0 && totalH > bh + 0.5);
        }
        const double inkH = api().TTF_FontHeight(f) * unit;
        double ex0 = 1e18, ey0 = 1e18, ex1 = -1e18, ey1 = -1e18;
        for (const auto& line : lines) {
            double lineW = line.empty() ? 0 : (line.back().x + line.back().w) * unit;
            double x0 = centre && bw > 0 ? bx + (bw - lineW) / 2 : bx;
            if (rec && bw > 0 && lineW > bw + 0.5) rec->overflows = true;
            for (const Piece& p : line) {
                if (rec && p.w > 0) {
                    DesignRect d = designRect(m, x0 + p.x * unit, y, p.w * unit, inkH);
                    rec->pieces.push_back({d, {p.color.r, p.color.g, p.color.b, p.color.a}});
                    ex0 = std::min(ex0, d.x), ey0 = std::min(ey0, d.y);
                    ex1 = std::max(ex1, d.right()), ey1 = std::max(ey1, d.bottom());
                }
                if (!drawTexts && rec) continue;
                const TextTexture* t = textTexture(f, px, p.text);
                if (!t) continue;
                glyphQuad(m, x0 + p.x * unit, y, t->w, t->h, unit, p.color, t->texture);
            }
            y += lineH;
        }
        if (rec && ex1 > ex0) rec->extent = {ex0, ey0, ex1 - ex0, ey1 - ey0};
    }

    // --- images ---
    SDL_Texture* image(const std::string& url) {
        if (url.empty()) return nullptr;
        auto it = images.find(url);
        if (it != images.end()) return it->second;
        std::optional<std::string> path;
        if (auto u = ui::parseUrl(url)) {
            // A package's pictures lie beside its file: res/ui/<package>/<item>.png.
            if (auto pkg = ui::PackageRegistry::instance().getPackage(u->first);
                pkg && !pkg->file.empty()) {
                std::string dir = pkg->file.substr(0, pkg->file.find_last_of('/') + 1);
                std::string p = dir + u->first + "/" + u->second + ".png";
                if (fileExists(p)) path = p;
            }
            if (!path)
                path = fileUtils().fullPathForFilename("ui/" + u->first + "/" + u->second + ".png");
        } else {
            path = fileUtils().fullPathForFilename(url);
        }
        SDL_Texture* tex = path ? api().IMG_LoadTexture(r, path->c_str()) : nullptr;
        if (tex) api().SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        images[url] = tex;
        return tex;
    }

    static std::string itemName(const std::string& url) {
        if (auto u = ui::parseUrl(url)) return u->second;
        return url;
    }

    // A missing picture, clip or animation: a plain shape in a colour of its name, with the
    // name on it only under the development option.
    void placeholder(const Mapper& m, double w, double h, const std::string& label, double alpha,
                     bool grayed, double fillAlpha = 1) {
        auto c = [&](SDL_Color k) { return withAlpha(grayed ? gray(k) : k, alpha); };
        Rgba n = standInColor(label);
        SDL_Color fill = c({n.r, n.g, n.b, static_cast<uint8_t>(255 * fillAlpha)});
        // A stand-in laid over an earlier one (a frame over its avatar) is drawn as a rim,
        // so that the one below stays in sight.
        const DesignRect d = designRect(m, 0, 0, w, h);
        bool stacked = false;
        for (const auto& o : standIns) {
            const double ix = std::min(d.right(), o.right()) - std::max(d.x, o.x);
            const double iy = std::min(d.bottom(), o.bottom()) - std::max(d.y, o.y);
            if (ix > 0 && iy > 0 && ix * iy >= 0.6 * o.w * o.h && d.w * d.h >= o.w * o.h) stacked = true;
        }
        standIns.push_back(d);
        if (stacked) {
            const double t = std::max(2.0, std::min(w, h) * 0.08);
            quad(m, 0, 0, w, t, fill);
            quad(m, 0, h - t, w, t, fill);
            quad(m, 0, t, t, h - 2 * t, fill);
            quad(m, w - t, t, t, h - 2 * t, fill);
        } else {
            quad(m, 0, 0, w, h, fill);
            reportFill(m, w, h, fill, label);
        }
        if (!g_showAssetNames) return;
        outline(m, 0, 0, w, h, c(kPlaceholderLine));
        const double size = std::min(kLabelFontSize, std::max(8.0, h * 0.8));
        // Stacked stand-ins (an avatar under its frame) share a centre: only the first of
        // them keeps its label, so that labels never run over each other.
        if (!claimLabelArea(m, label, w, h, size)) return;
        drawText(m, label, c({235, 235, 235, 255}), false, 0, 0, w, h, size, true);
    }

    // The screen area of a placeholder label centred in (0, 0, w, h); false when it meets
    // the area of a label drawn earlier in this frame.
    bool claimLabelArea(const Mapper& m, const std::string& label, double w, double h,
                        double size) {
        if (label.empty()) return true;
        const double unit = pixelUnit(m);
        const int px = fontPixels(size, unit);
        TTF_Font* f = font(px);
        if (!f) return true;
        const double tw = std::min(w, textWidth(f, label) * unit);
        const double th = std::min(h, api().TTF_FontLineSkip(f) * unit);
        SDL_FPoint p[4] = {m((w - tw) / 2, (h - th) / 2), m((w + tw) / 2, (h - th) / 2),
                           m((w + tw) / 2, (h + th) / 2), m((w - tw) / 2, (h + th) / 2)};
        SDL_FRect rc{p[0].x, p[0].y, 0, 0};
        float x1 = p[0].x, y1 = p[0].y;
        for (auto& q : p) {
            rc.x = std::min(rc.x, q.x), rc.y = std::min(rc.y, q.y);
            x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        rc.w = x1 - rc.x, rc.h = y1 - rc.y;
        for (const auto& o : labelAreas)
            if (rc.x < o.x + o.w && o.x < rc.x + rc.w && rc.y < o.y + o.h && o.y < rc.y + rc.h)
                return false;
        labelAreas.push_back(rc);
        return true;
    }

    // --- clipping ---
    bool pushClip(const Mapper& m, double w, double h) {
        SDL_FPoint p[4] = {m(0, 0), m(w, 0), m(w, h), m(0, h)};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        SDL_Rect rc{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
        rc.w = static_cast<int>(std::ceil(x1)) - rc.x;
        rc.h = static_cast<int>(std::ceil(y1)) - rc.y;
        if (!clips.empty()) {
            SDL_Rect out;
            if (!api().SDL_IntersectRect(&rc, &clips.back(), &out)) out = {rc.x, rc.y, 0, 0};
            rc = out;
        }
        clips.push_back(rc);
        if (rc.w <= 0 || rc.h <= 0) return false;
        api().SDL_RenderSetClipRect(r, &rc);
        return true;
    }

    void popClip() {
        clips.pop_back();
        if (clips.empty())
            api().SDL_RenderSetClipRect(r, nullptr);
        else
            api().SDL_RenderSetClipRect(r, &clips.back());
    }

    // --- nodes ---
    void drawNode(const Node& node, double parentAlpha) {
        if (!node.isVisible()) return;
        double alpha = parentAlpha * node.getOpacity() / 255.0;
        ui::Widget* w = ui::widgetOfNode(&node);
        bool clipped = false;
        if (w) {
            drawWidget(*w, node, alpha);
            auto* c = dynamic_cast<ui::Component*>(w);
            if (c && (c->scrollPane() || w->type() == ui::WidgetType::List)) {
                Mapper m{node.nodeToWorldTransform(), w->height(), &box};
                clipped = true;
                if (!pushClip(m, w->width(), w->height())) {
                    popClip();
                    return;
                }
            }
        } else {
            drawAnimStandIn(node, alpha);
        }
        for (const auto& child : node.getChildren()) drawNode(*child, alpha);
        if (clipped) popClip();
    }

    void drawAnimStandIn(const Node& node, double alpha) {
        current = nullptr;
        std::string label;
        if (auto* s = dynamic_cast<const SkeletonAnimation*>(&node)) {
            label = s->getCurrentAnimation(0);
            if (label.empty()) label = "skeleton";
        } else if (auto* a = dynamic_cast<const Armature*>(&node)) {
            label = const_cast<Armature*>(a)->getAnimation()->getCurrentMovementID();
            if (label.empty()) label = "armature";
        } else if (auto* p = dynamic_cast<const ParticleSystem*>(&node)) {
            label = p->isActive() ? "particles" : "";
            if (label.empty()) return;  // an ended system shows nothing
        } else if (auto* f = dynamic_cast<const FrameClip*>(&node)) {
            if (!f->isPlaying()) return;
            label = "clip";
        } else {
            return;
        }
        std::string shape;
        if (auto* a = dynamic_cast<const Armature*>(&node)) shape = a->getData().standIn;
        if (auto* s = dynamic_cast<const SkeletonAnimation*>(&node)) shape = s->getData().standIn;
        if (!node.getName().empty()) label = node.getName() + ": " + label;
        AffineTransform t = node.nodeToWorldTransform();
        if (shape == "pointer") {
            pointer(Mapper{t, 0, &box}, alpha, label);
            return;
        }
        // Stand-ins without a size of their own get a box around their origin.
        Size cs = node.getContentSize();
        double w = cs.width, h = cs.height;
        if (w <= 0 || h <= 0) {
            w = h = kAnimBoxSize;
            AffineTransform shift;
            shift.tx = -w / 2;
            shift.ty = -h / 2;
            t = t.concat(shift);
        }
        placeholder(Mapper{t, h, &box}, w, h, label, alpha, false, 0.45);
    }

    // A pointing arrow light with a dark rim, about 50 points tall, whose tip lies a little
    // below the origin (a target's centre) and whose body lies below and right of it, so
    // that the title centred on the target stays in sight.
    void pointer(const Mapper& m, double alpha, const std::string& label) {
        // The arrow in a 0..30 x 0..46 box, tip at (0, 0); the mapper's y grows down.
        static const double pts[7][2] = {{0, 0}, {0, 40}, {10, 31}, {17, 46},
                                         {24, 43}, {17, 28}, {30, 28}};
        static const int tris[5][3] = {{0, 1, 2}, {0, 2, 5}, {0, 5, 6}, {2, 3, 4}, {2, 4, 5}};
        auto shape = [&](double grow, double dx, double dy, SDL_Color c) {
            c = withAlpha(c, alpha);
            for (const auto& tr : tris) {
                SDL_Vertex v[3];
                for (int i = 0; i < 3; ++i) {
                    const double x = (pts[tr[i]][0] - 12) * grow + 12 + dx;
                    const double y = (pts[tr[i]][1] - 24) * grow + 24 + dy;
                    v[i] = {m(x * 1.1, y * 1.1 + kPointerDrop), c, {0, 0}};
                }
                api().SDL_RenderGeometry(r, nullptr, v, 3, nullptr, 0);
            }
        };
        shape(1.22, 0, 0, kPointerLine);
        shape(1.0, 0, 0, kPointerFill);
        // The arrow's head is solid: it hides what lies under it.
        DrawnFill f;
        f.what = label;
        f.order = order++;
        f.rect = designRect(m, 0, kPointerDrop, 19, 34);
        f.opaque = true;
        f.color = {kPointerFill.r, kPointerFill.g, kPointerFill.b, 255};
        report.fills.push_back(std::move(f));
        if (g_showAssetNames) drawText(m, label, withAlpha({235, 235, 235, 255}, alpha), false, 36, 40, 0, 0, kLabelFontSize, false);
    }

    static SDL_Color nodeColor(const Node& n, double alpha, bool grayed) {
        Color3B c = n.getColor();
        SDL_Color s{c.r, c.g, c.b, 255};
        return withAlpha(grayed ? gray(s) : s, alpha);
    }

    void drawWidget(ui::Widget& w, const Node& node, double alpha) {
        using T = ui::WidgetType;
        drawn->push_back(w.weak_from_this());
        report.widgets.emplace_back(w.weak_from_this(), order++);
        current = &w;
        Mapper m{node.nodeToWorldTransform(), w.height(), &box};
        const bool g = w.grayed() || (w.parent() && grayedAbove(w));
        auto k = [&](SDL_Color c) { return withAlpha(g ? gray(c) : c, alpha); };
        const double W = w.width(), H = w.height();
        switch (w.type()) {
            case T::Graph: {
                SDL_Color c = nodeColor(node, alpha, g);
                quad(m, 0, 0, W, H, c);
                reportFill(m, W, H, c);
                break;
            }
            case T::Image:
            case T::Loader: {
                std::string url = w.icon();
                if (SDL_Texture* tex = image(url)) {
                    quad(m, 0, 0, W, H, nodeColor(node, alpha, g), tex);
                    reportFill(m, W, H, {0, 0, 0, 0});  // a picture's own transparency is unknown
                } else if (!url.empty() || w.type() == T::Image) {
                    placeholder(m, W, H, url.empty() ? w.name() : itemName(url), alpha, g);
                }
                break;
            }
            case T::Text:
            case T::RichText:
            case T::TextInput:
                drawTextWidget(w, node, m, alpha, g);
                break;
            case T::Button: {
                auto* b = static_cast<ui::Button*>(&w);
                // A button with no title, icon or children of its own is a touch area.
                if (b->numChildren() == 0 && b->text().empty() && b->icon().empty()) break;
                SDL_Color fill = k(b->selected() ? kButtonSelected : kButtonFill);
                quad(m, 0, 0, W, H, fill);
                outline(m, 0, 0, W, H, k(kButtonLine));
                reportFill(m, W, H, fill);
                // A button without children of its own shows its text and icon itself.
                if (b->numChildren() == 0 && !b->text().empty()) {
                    beginText(w);
                    drawText(m, b->text(), k({255, 255, 255, 255}), true, 0, 0, W, H,
                             fontSizeFor(H), true);
                }
                break;
            }
            case T::ProgressBar:
            case T::Slider: {
                auto* p = static_cast<ui::ProgressBar*>(&w);
                quad(m, 0, 0, W, H, k(kTrack));
                reportFill(m, W, H, k(kTrack));
                quad(m, 0, 0, W * p->percent(), H, k(kBarFill));
                if (w.type() == T::Slider) {
                    double kw = std::max(6.0, H * 0.6);
                    quad(m, W * p->percent() - kw / 2, -H * 0.15, kw, H * 1.3, k(kKnob));
                }
                break;
            }
            case T::MovieClip: {
                auto* c = static_cast<ui::MovieClip*>(&w);
                std::string label = (w.name().empty() ? std::string("clip") : w.name()) + " " +
                                    std::to_string(c->frame() + 1) + "/" +
                                    std::to_string(c->frameCount());
                placeholder(m, W, H, label, alpha, g);
                break;
            }
            case T::Component:
            case T::Group:
            case T::List:
                break;
        }
    }

    // The next drawText lays out this widget's text: it goes into the report.
    void beginText(ui::Widget& w) {
        DrawnText t;
        t.widget = w.weak_from_this();
        t.order = order++;
        report.texts.push_back(std::move(t));
        reportingText = &report.texts.back();
    }

    static bool grayedAbove(const ui::Widget& w) {
        for (const ui::Widget* p = w.parent(); p; p = p->parent())
            if (p->grayed()) return true;
        return false;
    }

    static double fontSizeFor(double boxHeight) {
        if (boxHeight <= 0) return kDefaultFontSize;
        return std::clamp(boxHeight * 0.8, 8.0, kDefaultFontSize);
    }

    void drawTextWidget(ui::Widget& w, const Node& node, const Mapper& m, double alpha, bool g) {
        using T = ui::WidgetType;
        double bx = 0, by = 0, bw = w.width(), bh = w.height();
        bool centre = false;
        // The title of a button shows centred in the button; one without a size of its
        // own takes the button's box.
        ui::Component* parent = w.parent();
        if (w.name() == "title" && parent && parent->type() == T::Button) {
            centre = true;
            if (bw <= 0 && bh <= 0) {
                bx = -w.x(), by = -w.y(), bw = parent->width(), bh = parent->height();
            }
        }
        if (w.type() == T::TextInput) {
            quad(m, 0, 0, w.width(), w.height(), withAlpha(kInputFill, alpha));
            outline(m, 0, 0, w.width(), w.height(), withAlpha(kInputLine, alpha));
        }
        double size = fontSizeFor(bh);
        std::string text = w.text();
        bool editingThis = editing == &w;
        if (editingThis) text += composition;
        if (!text.empty()) beginText(w);
        drawText(m, text, nodeColor(node, alpha, g), w.type() == T::RichText, bx, by, bw, bh, size,
                 centre);
        if (editingThis) {
            // A caret after the text (on the first line).
            const double unit = pixelUnit(m);
            TTF_Font* f = font(fontPixels(size, unit));
            double cx = f ? textWidth(f, text) * unit : 0;
            cx = std::min(cx, std::max(0.0, w.width() - 2));
            quad(m, cx + 1, 2, 2, std::max(4.0, std::min(bh, size * 1.2) - 4),
                 withAlpha({255, 255, 255, 255}, alpha));
        }
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string fontPath)
    : impl_(std::make_unique<Impl>(renderer,
                                   fontPath.empty() ? defaultFontPath() : std::move(fontPath))) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::setEditing(const ui::Widget* input, std::string composition) {
    impl_->editing = input;
    impl_->composition = std::move(composition);
}

const RenderReport& SceneRenderer::report() const { return impl_->report; }
void SceneRenderer::setBackground(Rgba c) { impl_->background = {c.r, c.g, c.b, 255}; }
void SceneRenderer::setDrawTexts(bool on) { impl_->drawTexts = on; }

void SceneRenderer::render(const LetterBox& box) {
    Impl& I = *impl_;
    ++I.frame;
    I.box = box;
    drawn_.clear();
    I.drawn = &drawn_;
    I.clips.clear();
    I.labelAreas.clear();
    I.standIns.clear();
    I.report = {};
    I.order = 0;
    I.current = nullptr;
    api().SDL_RenderSetClipRect(I.r, nullptr);
    api().SDL_SetRenderDrawBlendMode(I.r, SDL_BLENDMODE_NONE);
    api().SDL_SetRenderDrawColor(I.r, kLetterBoxColor.r, kLetterBoxColor.g, kLetterBoxColor.b, 255);
    api().SDL_RenderClear(I.r);
    SDL_Rect screen{static_cast<int>(std::lround(box.offsetX)),
                    static_cast<int>(std::lround(box.offsetY)),
                    static_cast<int>(std::lround(kDesignWidth * box.scale)),
                    static_cast<int>(std::lround(kDesignHeight * box.scale))};
    api().SDL_SetRenderDrawColor(I.r, I.background.r, I.background.g, I.background.b, 255);
    api().SDL_RenderFillRect(I.r, &screen);
    api().SDL_SetRenderDrawBlendMode(I.r, SDL_BLENDMODE_BLEND);
    // Nothing is drawn outside the design screen.
    I.clips.push_back(screen);
    api().SDL_RenderSetClipRect(I.r, &screen);
    const ScenePtr& scene = director().getRunningScene();
    if (scene && scene->isVisible())
        for (const auto& child : scene->getChildren())
            I.drawNode(*child, scene->getOpacity() / 255.0);
    I.clips.clear();
    api().SDL_RenderSetClipRect(I.r, nullptr);
    // Texts not drawn in this frame are dropped.
    for (auto it = I.texts.begin(); it != I.texts.end();) {
        if (it->second.usedFrame != I.frame) {
            api().SDL_DestroyTexture(it->second.texture);
            it = I.texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace detail
}  // namespace pf::desktop
