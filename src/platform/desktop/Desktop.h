// The desktop front end: a window (or an offscreen surface) showing the 710 x 1440 design
// screen whole and letter-boxed, drawing the running scene and its UI tree in z-order,
// with the mouse as touches, keys to a hook, sound through SDL_mixer and PNG capture.
// SDL types stay inside the .cpp files; nothing in the game depends on this module.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Node.h"

namespace pf::ui {
class Widget;
}

namespace pf {
class AudioBackend;
}

namespace pf::desktop {

// The uniform fit of the design screen into a target of width x height pixels: the
// largest scale at which the whole design screen fits, centred, the rest left empty.
// The largest window of the design screen's ratio whose client area and frame (border
// sizes in pixels) fit an area of areaWidth x areaHeight: its client width and height.
std::pair<int, int> tallestDesignWindow(int areaWidth, int areaHeight, int frameWidth, int frameHeight);

struct LetterBox {
    int targetWidth = 0;
    int targetHeight = 0;
    double scale = 1;
    double offsetX = 0;  // target pixels left of the design screen
    double offsetY = 0;  // target pixels above it

    static LetterBox fit(int targetWidth, int targetHeight);
    // Target pixel to design point (y down) and back.
    Vec2 toDesign(double px, double py) const;
    Vec2 toTarget(const Vec2& design) const;
    // The design point lies on the design screen.
    static bool onDesignScreen(const Vec2& design);
};

// The font for texts: WindowOptions / Offscreen argument, else the setting "desktopFont",
// else the CJK font of the system (fonts-wqy-microhei).
std::string defaultFontPath();

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

// Missing art is drawn as plain shapes in a colour taken from the asset's name. With this
// development option on (the client's --asset-names) the shapes also show the names of
// the images, clips and animations they stand for. Off by default.
void setShowAssetNames(bool on);
bool showAssetNames();

// The colour a stand-in of that name is filled with (dark enough for white text).
Rgba standInColor(const std::string& name);

// An axis-aligned box in design points (y down).
struct DesignRect {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

// What one render drew, in drawing order, for layout checks.
struct DrawnText {
    std::weak_ptr<ui::Widget> widget;
    int order = 0;             // drawing order among texts and fills
    double size = 0;           // font size in design points
    DesignRect box;            // the widget's box (w or h 0: sized by its text)
    DesignRect extent;         // the laid-out lines
    bool overflows = false;    // the lines need more than the box (height, or one glyph's width)
    struct Piece {
        DesignRect rect;       // one run of one colour on one line
        Rgba color;            // with the widget's opacity in a
    };
    std::vector<Piece> pieces;
};
struct DrawnFill {
    std::weak_ptr<ui::Widget> widget;  // the widget drawn (empty for an animation stand-in)
    std::string what;                  // the stand-in's name when there is no widget
    int order = 0;
    DesignRect rect;
    bool opaque = false;  // nothing behind shows through
    Rgba color;           // with its opacity in a
};
struct RenderReport {
    std::vector<DrawnText> texts;
    std::vector<DrawnFill> fills;
    // Every widget drawn, with its place in the drawing order (before its own fills and texts).
    std::vector<std::pair<std::weak_ptr<ui::Widget>, int>> widgets;
};

// Renders the running scene with SDL's software renderer into a surface of its own:
// needs no display. The design screen is letter-boxed into width x height.
class Offscreen {
  public:
    explicit Offscreen(int width = 710, int height = 1440, const std::string& fontPath = "");
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // False (and error() says why) when SDL could not make the surface or renderer.
    bool ok() const;
    const std::string& error() const;
    // Draws the running scene as it is now.
    void render();
    int width() const;
    int height() const;
    const LetterBox& letterBox() const;
    // Colour of a target pixel / of the pixel under a design point; transparent black
    // outside the target.
    Rgba pixel(int x, int y) const;
    Rgba pixelAtDesign(double x, double y) const;
    // Writes the last rendered frame as a PNG. False when the file cannot be written.
    bool savePng(const std::string& path) const;
    // What the last render drew.
    const RenderReport& report() const;
    // For layout checks: the colour of the design screen under the scene (default dark
    // blue-grey) and whether texts are drawn (default true; their layout is reported
    // either way).
    void setBackground(Rgba c);
    void setDrawTexts(bool on);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Renders the running scene at the design size (710 x 1440) and writes it as a PNG.
bool capturePng(const std::string& path, const std::string& fontPath = "");

// True when SDL can open a window on a real display (not the offscreen or dummy driver).
bool displayAvailable();

// Sound through SDL_mixer for pf::Audio: files are found through the search paths; without
// an audio device, or for a file that is missing or unreadable, it stays silent.
std::unique_ptr<AudioBackend> createSdlAudio();

struct WindowOptions {
    int width = 405;
    int height = 821;
    // The window as tall as the display's usable area allows (its frame included), at the
    // design screen's ratio; width x height when the display's size is not known.
    bool tallAsDisplay = false;
    std::string title = "Game";
    std::string fontPath;  // empty: defaultFontPath()
    // Called with the key code of each key pressed (27 Escape, 13 Enter, 112-123 F1-F12,
    // 48-57 digits, 65-90 letters, 32 space) while no text input is being edited.
    std::function<void(int keyCode)> keyHook;
    bool sound = true;  // plays pf::Audio through SDL_mixer while the window is open
    // Called after each frame is drawn (scripted captures).
    std::function<void()> onFrame;
};

// A resizable desktop window over the running scene. Open it, then pump events, step the
// Director and render; runWindow() does that in real time.
class Window {
  public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (and error() says why) when SDL has no video or cannot make the window.
    bool open(const WindowOptions& options);
    bool isOpen() const;
    const std::string& error() const;
    void close();

    // Handles every pending SDL event: mouse to touches, wheel to scrolling, keys to text
    // input or the key hook, closing to Director::end(). False once the window was closed.
    bool pumpEvents();
    // Draws the running scene and shows it.
    void renderFrame();
    // Window size in window coordinates; resize() asks for a new one.
    int width() const;
    int height() const;
    void resize(int width, int height);
    // The fit of the design screen for mouse coordinates (window coordinates).
    LetterBox mouseLetterBox() const;
    Vec2 windowToDesign(double x, double y) const;
    // The text input being edited, or nullptr.
    std::shared_ptr<ui::Widget> focusedInput() const;
    // A PNG of the current frame at the design size.
    bool capture(const std::string& path) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Opens the window and runs the Director in real time until Director::end() (closing the
// window ends it). Returns 0, or 1 when the window could not be opened (the reason on
// standard error).
int runWindow(const WindowOptions& options = {});

}  // namespace pf::desktop
