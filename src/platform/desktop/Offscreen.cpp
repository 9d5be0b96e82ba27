// Offscreen rendering and PNG capture: SDL's software renderer on a surface of our own.
#include <cstdlib>
#include <cstring>

#include "platform/desktop/SdlContext.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"

namespace pf::desktop {

using detail::api;

// Each construction step fills one more member, so a null renderer or scene marks how far it got;
// the public methods test these instead of a separate state.
struct Offscreen::Impl {
    std::string error;
    bool sdl = false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<detail::SceneRenderer> scene;
    LetterBox box;

    // Order matters: the scene's textures belong to the renderer and its fonts to SDL_ttf, and the
    // renderer draws into the surface. Members are destroyed only after this body, hence the
    // explicit reset before SDL is released.
    ~Impl() {
        scene.reset();
        if (renderer) api().SDL_DestroyRenderer(renderer);
        if (surface) api().SDL_FreeSurface(surface);
        if (sdl) detail::releaseSdl(0);
    }
};

Offscreen::Offscreen(int width, int height, const std::string& fontPath)
    : impl_(std::make_unique<Impl>()) {
    Impl& I = *impl_;
    if (width <= 0 || height <= 0) {
        I.error = "empty size";
        return;
    }
    if (!detail::acquireSdl(0, I.error)) return;
    // Set only after a successful acquire, so the destructor gives back exactly what was taken.
    I.sdl = true;
    I.surface = api().SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (I.surface) I.renderer = api().SDL_CreateSoftwareRenderer(I.surface);
    // Also catches a failed surface, which leaves the renderer null.
    if (!I.renderer) {
        I.error = api().SDL_GetError();
        return;
    }
    I.box = LetterBox::fit(width, height);
    I.scene = std::make_unique<detail::SceneRenderer>(I.renderer, fontPath);
}

Offscreen::~Offscreen() = default;

bool Offscreen::ok() const { return impl_->renderer != nullptr; }
const std::string& Offscreen::error() const { return impl_->error; }
int Offscreen::width() const { return impl_->surface ? impl_->surface->w : 0; }
int Offscreen::height() const { return impl_->surface ? impl_->surface->h : 0; }
const LetterBox& Offscreen::letterBox() const { return impl_->box; }

void Offscreen::render() {
    if (!ok()) return;
    impl_->scene->render(impl_->box);
    // SDL may batch draw commands; flushing puts them into the surface before pixel() or savePng()
    // reads it.
    api().SDL_RenderFlush(impl_->renderer);
}

Rgba Offscreen::pixel(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    uint32_t v;
    // Rows are pitch bytes apart, which may exceed width * 4; each pixel takes 4 bytes in the
    // 32-bit format chosen at creation.
    std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    Rgba c;
    api().SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

Rgba Offscreen::pixelAtDesign(double x, double y) const {
    // The casts drop the fraction: in a 355 x 720 target the scale is 0.5, so design point (101,
    // 51) maps to (50.5, 25.5) and reads pixel (50, 25).
    Vec2 t = impl_->box.toTarget({x, y});
    return pixel(static_cast<int>(t.x), static_cast<int>(t.y));
}

bool Offscreen::savePng(const std::string& path) const {
    if (!impl_->surface || path.empty()) return false;
    auto slash = path.find_last_of('/');
    // For "out/a/shot.png" this creates "out/a"; a bare file name or one directly under the root
    // needs no folder.
    if (slash != std::string::npos && slash > 0) createDirectory(path.substr(0, slash));
    return api().IMG_SavePNG(impl_->surface, path.c_str()) == 0;
}

const RenderReport& Offscreen::report() const {
    // Gives the returned reference something to refer to when construction failed.
    static const RenderReport kNone;
    return impl_->scene ? impl_->scene->report() : kNone;
}

void Offscreen::setBackground(Rgba c) {
    if (impl_->scene) impl_->scene->setBackground(c);
}

void Offscreen::setDrawTexts(bool on) {
    if (impl_->scene) impl_->scene->setDrawTexts(on);
}

bool capturePng(const std::string& path, const std::string& fontPath) {
    Offscreen off(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight), fontPath);
    if (!off.ok()) return false;
    off.render();
    return off.savePng(path);
}

bool displayAvailable() {
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced && (std::strcmp(forced, "offscreen") == 0 || std::strcmp(forced, "dummy") == 0))
        return false;
    // Nothing to reach: no X display, no Wayland socket named, no runtime folder holding
    // one. SDL is not asked (its Wayland part would print an error line of its own).
    auto unset = [](const char* v) {
        const char* s = std::getenv(v);
        return !s || !*s;
    };
    // An empty variable counts as unset, and one that is set is enough to go on and try SDL.
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("XDG_RUNTIME_DIR")) return false;
    // SDL's video alone: the fonts and images are opened with a window.
    std::string error;
    if (!detail::loadSdl(detail::SdlPart::Core, error)) return false;
    if (api().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* d = api().SDL_GetCurrentVideoDriver();
    // SDL can pick a driver without a screen by itself, so the name is checked here too, while the
    // video subsystem is still up.
    bool real = d && std::strcmp(d, "offscreen") != 0 && std::strcmp(d, "dummy") != 0 &&
                api().SDL_GetNumVideoDisplays() > 0;
    api().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Shuts SDL down only if no subsystem remains in use, so a window or sound already running
    // survives this probe.
    if (api().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) api().SDL_Quit();
    return real;
}

}  // namespace pf::desktop
