// The desktop window: SDL events to touches, scrolling, text input and the key hook; the
// real-time loop that steps the Director and draws each frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/desktop/SdlContext.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"

namespace pf::desktop {

using detail::api;

namespace {

// The one id carried by Began, Moved and Ended, so the dispatcher sees a press, its drag and its
// release as one touch.
constexpr int kMouseTouchId = 0;
constexpr double kWheelStep = 60;  // design points per wheel notch

// Key codes of the desktop host (the values of the Windows virtual keys).
int hostKeyCode(SDL_Keycode k) {
    // A result of 0 means the key has no host code, and key() then leaves the hook uncalled.
    if (k == SDLK_ESCAPE) return 27;
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return 13;
    if (k == SDLK_SPACE) return 32;
    // The ranges rely on SDL numbering these keys in a row: F5 is four past F1, so it gives 112 +
    // 4 = 116.
    if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    return 0;
}

// Opens only web addresses: a page address from outside must not start local programs.
void openWebAddress(const std::string& url) {
    if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0)
        api().SDL_OpenURL(url.c_str());
    else
        std::fprintf(stderr, "desktop: not opening a non-web address\n");
}

// Removes one whole UTF-8 character, not one byte, so that the text stays valid. For "aé" (bytes
// 61 C3 A9) i starts at A9, a continuation byte, steps back to C3, and "a" remains.
std::string dropLastChar(const std::string& s) {
    if (s.empty()) return s;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return s.substr(0, i);
}

}  // namespace

// Everything that lives between open() and close(), together with the input state that the event
// handlers and renderFrame() share.
struct Window::Impl {
    std::string error;
    WindowOptions options;
    // True while this window owes a releaseSdl() for a successful acquireSdl().
    bool sdl = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<detail::SceneRenderer> scene;
    // Set by the quit and close events and only reported by pumpEvents(); the SDL window itself
    // stays until shut().
    bool closed = false;
    // True between a left press on the design screen and its release. Moves and releases without
    // it are dropped, so the engine gets no Moved or Ended without a Began.
    bool pressed = false;
    // Weak, like the edited input below: a handler may remove the widget in the middle of a drag,
    // and the window must not keep it alive.
    std::weak_ptr<ui::Slider> dragging;
    std::weak_ptr<ui::Widget> editing;
    // Text the input method is still composing. While it is not empty, Backspace and Return belong
    // to the input method and not to the field.
    std::string composition;

    ~Impl() { shut(); }

    // Tears down in reverse order of creation: the scene draws through the renderer, and the
    // renderer belongs to the window. Each handle is cleared, so a second call, such as the
    // destructor's after close(), does nothing.
    void shut() {
        scene.reset();
        if (renderer) api().SDL_DestroyRenderer(renderer);
        if (window) api().SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
        if (sdl) detail::releaseSdl(SDL_INIT_VIDEO);
        sdl = false;
    }

    // The letter box in output pixels, for drawing only; mouse positions go through mouseBox().
    LetterBox drawBox() const {
        int w = 0, h = 0;
        api().SDL_GetRendererOutputSize(renderer, &w, &h);
        return LetterBox::fit(w, h);
    }

    // Window coordinates are letter-boxed like the output, at the window's own size (they
    // differ on high-density screens).
    LetterBox mouseBox() const {
        int w = 0, h = 0;
        api().SDL_GetWindowSize(window, &w, &h);
        return LetterBox::fit(w, h);
    }

    // The widget drawn in front at a design point, by the same hit test the engine uses
    // (components that let touches through on their empty area are skipped).
    std::shared_ptr<ui::Widget> frontWidgetAt(const Vec2& design) const {
        if (!scene) return nullptr;
        Vec2 world = uiToWorld(design);
        const auto& drawn = scene->drawnWidgets();
        // The list is in drawing order, so walking it backwards meets the front widget first.
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            // The list dates from the last rendered frame; since then a widget may have been
            // freed, disposed or hidden.
            auto w = it->lock();
            if (!w || w->isDisposed() || !w->isShown() || w->type() == ui::WidgetType::Group)
                continue;
            if (!w->node()->isTouchableInTree()) continue;
            if (auto* c = dynamic_cast<ui::Component*>(w.get()); c && !c->opaque()) continue;
            if (w->node()->hitTest(world)) return w;
        }
        return nullptr;
    }

    void stopEditing() {
        // open() gets here through close() before SDL has been acquired; with nothing being
        // edited, no SDL call is made.
        if (!editing.expired() || !composition.empty()) api().SDL_StopTextInput();
        editing.reset();
        composition.clear();
        if (scene) scene->setEditing(nullptr, "");
    }

    void startEditing(const std::shared_ptr<ui::Widget>& input, const Vec2& design) {
        editing = input;
        composition.clear();
        LetterBox b = mouseBox();
        // The rectangle tells the input method where to put its own window. SDL takes it in window
        // coordinates, hence mouseBox() and not drawBox(): a field 40 design points high at scale
        // 0.5 is 20 high here.
        Vec2 p = b.toTarget(design);
        SDL_Rect rc{static_cast<int>(p.x), static_cast<int>(p.y), 1,
                    static_cast<int>(input->height() * b.scale)};
        api().SDL_SetTextInputRect(&rc);
        api().SDL_StartTextInput();
    }

    // Null as soon as the field is gone, disposed or hidden, so keys and text stop reaching it
    // even before renderFrame() ends the editing.
    std::shared_ptr<ui::TextInput> editedInput() const {
        auto w = editing.lock();
        if (!w || w->isDisposed() || !w->isShown()) return nullptr;
        return w->asTextInput();
    }

    void dragSlider(const std::shared_ptr<ui::Slider>& s, const Vec2& design) {
        Vec2 local = s->node()->convertToNodeSpace(uiToWorld(design));
        // The position along the slider as a fraction, held at the ends when the pointer leaves
        // it. With width 200, range 0 to 10 and local.x 50, f is 0.25 and the value 2.5. A slider
        // without width gives its minimum.
        double f = s->width() > 0 ? std::clamp(local.x / s->width(), 0.0, 1.0) : 0;
        s->dragTo(s->min() + f * (s->max() - s->min()));
    }

    void mouseDown(const Vec2& design) {
        // A press on the bars around the design area leaves pressed false, so its moves and
        // release are ignored too.
        if (!LetterBox::onDesignScreen(design)) return;
        pressed = true;
        auto front = frontWidgetAt(design);
        std::shared_ptr<ui::Slider> slider;
        // The widget hit may be a part inside the slider, so the search climbs through the parents
        // to the nearest one.
        for (ui::Widget* w = front.get(); w && !slider; w = w->parent())
            if (w->type() == ui::WidgetType::Slider) slider = w->asSlider();
        dragging = slider;
        director().getEventDispatcher().dispatchTouch(TouchPhase::Began, kMouseTouchId, design);
        // After the dispatch, so the touch handlers see Began before the value changes. The local
        // pointer keeps the slider alive if a handler removed it.
        if (slider) dragSlider(slider, design);
    }

    void mouseMove(const Vec2& design) {
        // There is no screen check here: a drag that began on the design screen goes on outside
        // it.
        if (!pressed) return;
        director().getEventDispatcher().dispatchTouch(TouchPhase::Moved, kMouseTouchId, design);
        if (auto s = dragging.lock()) dragSlider(s, design);
    }

    void mouseUp(const Vec2& design) {
        if (!pressed) return;
        pressed = false;
        dragging.reset();
        // Looked up before the dispatch, because the Ended handlers may change what lies under the
        // pointer. Whether the widget is still shown is asked again afterwards.
        auto front = frontWidgetAt(design);
        director().getEventDispatcher().dispatchTouch(TouchPhase::Ended, kMouseTouchId, design);
        // A click on a text input starts editing it; a click elsewhere ends the editing.
        if (front && front->type() == ui::WidgetType::TextInput && front->isShown()) {
            // A click on the field already being edited changes nothing, so a composition in
            // progress survives it.
            if (front != editing.lock()) {
                stopEditing();
                startEditing(front, design);
            }
        } else {
            stopEditing();
        }
    }

    void wheel(const Vec2& design, int dx, int dy) {
        if (!scene || !LetterBox::onDesignScreen(design)) return;
        Vec2 world = uiToWorld(design);
        const auto& drawn = scene->drawnWidgets();
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            auto w = it->lock();
            auto* c = w ? dynamic_cast<ui::Component*>(w.get()) : nullptr;
            if (!c || !c->scrollPane() || !w->isShown() || !w->node()->isTouchableInTree() ||
                !w->node()->hitTest(world))
                continue;  // an untouchable view (a field that only clips) takes no wheel
            ui::ScrollPane* sp = c->scrollPane();
            // A notch up moves the content down (towards the start).
            bool vertical = sp->contentHeight() > sp->viewHeight();
            // With posY 100, one notch up (dy = 1) gives 100 - 60 = 40. A pane whose content fits
            // its height takes the same notch sideways, and a horizontal notch moves posX by dx *
            // 60.
            if (vertical && dy != 0)
                sp->setPosY(sp->posY() - dy * kWheelStep);
            else if (dy != 0 || dx != 0)
                sp->setPosX(sp->posX() - (dx != 0 ? -dx : dy) * kWheelStep);
            // Only the front pane under the pointer scrolls, even when it is already at its end;
            // panes behind it get nothing.
            return;
        }
    }

    void key(const SDL_KeyboardEvent& e) {
        // While a field is edited it takes every key but Escape, so typing a letter does not also
        // fire the key hook.
        if (auto in = editedInput()) {
            if (e.keysym.sym == SDLK_BACKSPACE && composition.empty()) {
                in->input(dropLastChar(in->text()));
                return;
            }
            if ((e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) &&
                composition.empty()) {
                in->submit();
                return;
            }
            if (e.keysym.sym != SDLK_ESCAPE) return;  // typing is for the input
            // Escape ends the editing and then goes on to the hook as an ordinary key.
            stopEditing();
        }
        // Checked only after the editing keys: a held Backspace keeps deleting, while a held key
        // calls the hook once.
        if (e.repeat) return;
        int code = hostKeyCode(e.keysym.sym);
        if (code && options.keyHook) director().guard([&] { options.keyHook(code); });
    }

    void handle(const SDL_Event& e) {
        // Fitted anew for each event, since the window may have been resized between two of them.
        LetterBox b = mouseBox();
        switch (e.type) {
            case SDL_QUIT:
                closed = true;
                // Ends the Director as well, because the loop in runWindow() runs until the
                // Director has ended.
                director().end();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    closed = true;
                    director().end();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of finger touches, marked with this id; those
                // are left out here and in the two mouse cases below.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    mouseDown(b.toDesign(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    mouseMove(b.toDesign(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    mouseUp(b.toDesign(e.button.x, e.button.y));
                break;
            case SDL_MOUSEWHEEL: {
                // A flipped wheel reports its amounts with the opposite sign; negating them gives
                // wheel() one direction to deal with.
                int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                int dx = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.x : e.wheel.x;
                wheel(b.toDesign(e.wheel.mouseX, e.wheel.mouseY), dx, dy);
                break;
            }
            case SDL_KEYDOWN:
                key(e.key);
                break;
            case SDL_TEXTINPUT:
                if (auto in = editedInput()) {
                    // The committed text takes the place of the composition and is added at the
                    // end of the field's text.
                    composition.clear();
                    in->input(in->text() + e.text.text);
                }
                break;
            case SDL_TEXTEDITING:
                // Each editing event carries the current composition, so it replaces the old one
                // and is not appended.
                if (editedInput()) composition = e.edit.text;
                break;
            default:
                break;
        }
    }
};

std::pair<int, int> tallestDesignWindow(int areaWidth, int areaHeight, int frameWidth, int frameHeight) {
    // The result is the size inside the frame, so the frame comes off first; the lower bound of 1
    // keeps both sides positive. The products are taken in 64 bits so they cannot overflow an int.
    const int64_t w = std::max(1, areaWidth - frameWidth), h = std::max(1, areaHeight - frameHeight);
    // Multiplying crosswise compares the two ratios without fractions. For a 9:16 design in 1920 x
    // 1000, 1920 * 16 is more than 1000 * 9, so the height limits and the width is 1000 * 9 / 16 =
    // 562.
    const auto dw = static_cast<int64_t>(kDesignWidth), dh = static_cast<int64_t>(kDesignHeight);
    // In whole pixels: the side that limits, the other rounded down to the ratio.
    if (w * dh <= h * dw) return {static_cast<int>(w), std::max<int>(1, static_cast<int>(w * dh / dw))};
    return {std::max<int>(1, static_cast<int>(h * dw / dh)), static_cast<int>(h)};
}

Window::Window() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type; its destructor calls shut(), so a window that was
// never closed still gives back its SDL resources.
Window::~Window() = default;

bool Window::open(const WindowOptions& options) {
    Impl& I = *impl_;
    // Opening again first drops the earlier window, renderer and hold on SDL.
    close();
    I.options = options;
    I.closed = false;
    if (!detail::acquireSdl(SDL_INIT_VIDEO, I.error)) return false;
    I.sdl = true;
    // Without a display (the offscreen driver) the GPU renderers have nothing to draw on:
    // the software renderer draws into the window's plain framebuffer.
    const char* driver = api().SDL_GetCurrentVideoDriver();
    const bool headless =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (headless) api().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    I.window =
        api().SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (I.window && !headless)
        I.renderer = api().SDL_CreateRenderer(I.window, -1, SDL_RENDERER_ACCELERATED);
    if (I.window && !I.renderer)
        I.renderer = api().SDL_CreateRenderer(I.window, -1, SDL_RENDERER_SOFTWARE);
    // A missing window ends here too, since without one no renderer is created.
    if (!I.renderer) {
        // Read before shut(), whose SDL calls could replace the message.
        I.error = api().SDL_GetError();
        I.shut();
        return false;
    }
    if (options.tallAsDisplay && !headless) {
        SDL_Rect area{};
        int top = 0, left = 0, bottom = 0, right = 0;
        // SDL gives a negative index on failure; the first display is used then.
        const int display = std::max(0, api().SDL_GetWindowDisplayIndex(I.window));
        if (api().SDL_GetDisplayUsableBounds(display, &area) == 0 && area.w > 0 && area.h > 0) {
            // The frame is known once the window is mapped (none without a window manager).
            api().SDL_GetWindowBordersSize(I.window, &top, &left, &bottom, &right);
            auto [w, h] = tallestDesignWindow(area.w, area.h, left + right, top + bottom);
            api().SDL_SetWindowSize(I.window, w, h);
            // SDL places the inside of the window, so the left and top borders are added. With an
            // area 1920 wide, w 562 and borders of 8, x is (1920 - 562 - 16) / 2 + 8 = 679 from
            // the area's edge.
            api().SDL_SetWindowPosition(I.window, area.x + (area.w - w - left - right) / 2 + left,
                                        area.y + top);
        }
    }
    api().SDL_StopTextInput();  // only while a text input is edited
    I.scene = std::make_unique<detail::SceneRenderer>(I.renderer, options.fontPath);
    return true;
}

// Stays true after the user closes the window, until close() destroys it; pumpEvents() is what
// reports the closing.
bool Window::isOpen() const { return impl_->window != nullptr; }
const std::string& Window::error() const { return impl_->error; }

void Window::close() {
    // Before shut(), while SDL and the scene that stopEditing() uses still exist.
    impl_->stopEditing();
    impl_->shut();
}

bool Window::pumpEvents() {
    if (!isOpen()) return false;
    SDL_Event e;
    while (api().SDL_PollEvent(&e)) impl_->handle(e);
    // The queue is emptied even after a close event, and only then is the closing reported.
    return !impl_->closed;
}

void Window::renderFrame() {
    Impl& I = *impl_;
    if (!isOpen()) return;
    // The input being edited may have gone with its window.
    if (!I.editing.expired() && !I.editedInput()) I.stopEditing();
    I.scene->setEditing(I.editing.lock().get(), I.composition);
    I.scene->render(I.drawBox());
    api().SDL_RenderPresent(I.renderer);
}

int Window::width() const {
    int w = 0, h = 0;
    if (impl_->window) api().SDL_GetWindowSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (impl_->window) api().SDL_GetWindowSize(impl_->window, &w, &h);
    return h;
}

void Window::resize(int width, int height) {
    if (impl_->window) api().SDL_SetWindowSize(impl_->window, std::max(1, width), std::max(1, height));
}

LetterBox Window::mouseLetterBox() const {
    return impl_->window ? impl_->mouseBox() : LetterBox::fit(0, 0);
}

Vec2 Window::windowToDesign(double x, double y) const { return mouseLetterBox().toDesign(x, y); }

std::shared_ptr<ui::Widget> Window::focusedInput() const { return impl_->editedInput(); }

bool Window::capture(const std::string& path) const {
    // Draws through capturePng() with the font of the last open(), not from this window's
    // renderer.
    return capturePng(path, impl_->options.fontPath);
}

int runWindow(const WindowOptions& options) {
    Window w;
    if (!w.open(options)) {
        std::fprintf(stderr, "desktop: cannot open a window: %s\n", w.error().c_str());
        return 1;
    }
    Director& d = director();
    if (options.sound) Audio::instance().setBackend(createSdlAudio());
    d.setOpenURLHandler(openWebAddress);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!d.isEnded()) {
        auto start = Clock::now();
        // Long stalls (a debugger, a dragged window) count as one short frame.
        double dt = std::min(0.25, std::chrono::duration<double>(start - last).count());
        last = start;
        // Events come before the step and the drawing, so input shows in the same frame; a closed
        // window leaves without another step.
        if (!w.pumpEvents()) break;
        d.step(dt);
        w.renderFrame();
        if (options.onFrame) d.guard(options.onFrame);
        auto spent = Clock::now() - start;
        auto frame = std::chrono::duration<double>(d.getAnimationInterval());
        // Sleeps only for what is left of the frame: with an interval of 16 ms and 5 ms spent, 11
        // ms. A frame that ran over does not wait.
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    // The global handlers are taken back before the window closes, so the Director and the audio
    // do not keep them after this function returns.
    d.setOpenURLHandler(nullptr);
    if (options.sound) Audio::instance().setBackend(nullptr);
    w.close();
    return 0;
}

}  // namespace pf::desktop
