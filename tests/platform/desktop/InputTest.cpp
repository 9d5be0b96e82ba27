// The window's input side: letter-boxing, mouse clicks through the engine's hit testing,
// the wheel, text input with IME events, the key hook and closing.
#include "DesktopFixture.h"

using namespace desktoptest;
using pf::Vec2;
using pf::desktop::LetterBox;
using pf::desktop::Window;
using pf::desktop::WindowOptions;

namespace {

struct FitCase {
    int w, h;
    Vec2 window;
    Vec2 design;
};

TEST(LetterBoxTest, MapsWindowPointsToDesignPointsAtSeveralSizes) {
    const FitCase cases[] = {
        // The default window: height-bound, 0.1 pixel bars left and right.
        {405, 821, {202.5, 410.5}, {355, 720}},
        {405, 821, {0.1, 0}, {0, 0}},
        // A wide window: bars of 302.78 pixels left and right.
        {1000, 800, {500, 400}, {355, 720}},
        {1000, 800, {302.7778, 0}, {0, 0}},
        {1000, 800, {100, 400}, {-365, 720}},
        // A tall window: bars above and below.
        {710, 2000, {355, 280}, {355, 0}},
        {710, 2000, {0, 1720}, {0, 1440}},
    };
    for (const auto& c : cases) {
        LetterBox b = LetterBox::fit(c.w, c.h);
        Vec2 d = b.toDesign(c.window.x, c.window.y);
        EXPECT_NEAR(d.x, c.design.x, 0.05) << c.w << "x" << c.h;
        EXPECT_NEAR(d.y, c.design.y, 0.05) << c.w << "x" << c.h;
        Vec2 back = b.toTarget(d);
        EXPECT_NEAR(back.x, c.window.x, 1e-6);
        EXPECT_NEAR(back.y, c.window.y, 1e-6);
    }
    EXPECT_FALSE(LetterBox::onDesignScreen({-365, 720}));
    EXPECT_TRUE(LetterBox::onDesignScreen({0, 0}));
    EXPECT_FALSE(LetterBox::onDesignScreen({710, 100}));
}

void pushButton(uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushClick(int x, int y) {
    pushButton(SDL_MOUSEBUTTONDOWN, x, y);
    pushButton(SDL_MOUSEBUTTONUP, x, y);
}

void pushKey(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
}

void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    SDL_PushEvent(&e);
}

class WindowTest : public DesktopTest {
  protected:
    bool openWindow(int w, int h) {
        WindowOptions o;
        o.width = w;
        o.height = h;
        o.keyHook = [this](int code) { keys.push_back(code); };
        win = std::make_unique<Window>();
        if (!win->open(o)) return false;
        win->pumpEvents();  // the window's own start-up events
        win->renderFrame();
        return true;
    }
    void TearDown() override {
        win.reset();
        DesktopTest::TearDown();
    }
    std::unique_ptr<Window> win;
    std::vector<int> keys;
};

#define OPEN_OR_SKIP(w, h) \
    if (!openWindow(w, h)) GTEST_SKIP() << "SDL cannot open an offscreen window: " << win->error()

TEST_F(WindowTest, MouseClickAtAButtonRunsItsHandlerAtTwoWindowSizes) {
    // Window points of the button's centre (design 200, 240), worked out by hand.
    struct Case {
        int w, h;
        int x, y;
    } cases[] = {{405, 821, 114, 137}, {1000, 800, 414, 133}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        OPEN_OR_SKIP(c.w, c.h);
        ASSERT_EQ(win->width(), c.w);
        int clicks = 0;
        child("btnGo")->setClick([&] { ++clicks; });
        pushClick(c.x, c.y);
        EXPECT_TRUE(win->pumpEvents());
        EXPECT_EQ(clicks, 1);
        // A press that leaves the button before the release is no click.
        pushButton(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = c.x;
        move.motion.y = c.y + 200;
        SDL_PushEvent(&move);
        pushButton(SDL_MOUSEBUTTONUP, c.x, c.y + 200);
        win->pumpEvents();
        EXPECT_EQ(clicks, 1);
        win.reset();
    }
    // A click on the bar beside the design screen reaches nothing.
    OPEN_OR_SKIP(1000, 800);
    int clicks = 0;
    screen->setOpaque(true);
    screen->setClick([&] { ++clicks; });
    pushClick(100, 133);
    win->pumpEvents();
    EXPECT_EQ(clicks, 0);
    pushClick(500, 600);
    win->pumpEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, TextInputTakesTypedTextAndSubmits) {
    OPEN_OR_SKIP(710, 1440);  // one window pixel per design point
    auto input = child("name")->asTextInput();
    int submits = 0;
    input->onSubmit([&](pf::ui::TextInput&) { ++submits; });
    pushText("x");  // no input is edited yet
    pushClick(200, 620);
    win->pumpEvents();
    EXPECT_EQ(input->text(), "");
    ASSERT_EQ(win->focusedInput(), input);
    pushText("你好");
    pushKey(SDLK_a);  // typing keys go to the input, not the key hook
    pushText("a");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_BACKSPACE);
    win->pumpEvents();
    EXPECT_EQ(input->text(), "你");
    EXPECT_TRUE(keys.empty());
    pushKey(SDLK_RETURN);
    win->pumpEvents();
    EXPECT_EQ(submits, 1);
    win->renderFrame();  // draws the input being edited
    // A click elsewhere ends the editing.
    pushClick(600, 1300);
    pushText("z");
    win->pumpEvents();
    EXPECT_EQ(win->focusedInput(), nullptr);
    EXPECT_EQ(input->text(), "你");
}

TEST_F(WindowTest, KeysReachTheHookAndClosingEndsTheProgram) {
    OPEN_OR_SKIP(405, 821);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_F1);
    pushKey(SDLK_LSHIFT);  // no code of the host: not passed on
    win->pumpEvents();
    EXPECT_EQ(keys, (std::vector<int>{27, 112}));
    // Escape while editing ends the editing and still reaches the hook.
    pushClick(114, 356);  // the text input (design 200, 625)
    win->pumpEvents();
    ASSERT_NE(win->focusedInput(), nullptr);
    pushKey(SDLK_ESCAPE);
    win->pumpEvents();
    EXPECT_EQ(win->focusedInput(), nullptr);
    EXPECT_EQ(keys.back(), 27);
    EXPECT_FALSE(pf::director().isEnded());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(win->pumpEvents());
    EXPECT_TRUE(pf::director().isEnded());
}

TEST_F(WindowTest, WheelScrollsTheListUnderTheMouse) {
    OPEN_OR_SKIP(710, 1440);
    auto list = child("list")->asList();
    list->setNumItems(5);  // 600 points of rows in a 200-point view
    win->renderFrame();
    auto wheel = [](int x, int y, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = dy;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        SDL_PushEvent(&e);
    };
    wheel(200, 800, -1);
    win->pumpEvents();
    EXPECT_DOUBLE_EQ(list->scrollPane()->posY(), 60);
    wheel(200, 800, 3);  // past the top: held at the start
    win->pumpEvents();
    EXPECT_DOUBLE_EQ(list->scrollPane()->posY(), 0);
    wheel(600, 100, -1);  // not over the list
    win->pumpEvents();
    EXPECT_DOUBLE_EQ(list->scrollPane()->posY(), 0);
}

}  // namespace

// The window opens as tall as the display's usable area allows, frame included, at the
// design screen's 710 : 1440.
TEST(LetterBoxTest, TheTallestWindowOfTheDesignRatioFitsTheDisplayWithItsFrame) {
    struct Case {
        int areaW, areaH, frameW, frameH;
        int w, h;
    } cases[] = {
        {1080, 1920, 0, 0, 946, 1920},    // no window manager: the whole height
        {1920, 1040, 2, 30, 497, 1010},   // a landscape desktop with a title bar
        {600, 1920, 0, 0, 600, 1216},     // a narrow area: its width decides
        {710, 1440, 0, 0, 710, 1440},     // the design size itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.areaW) + "x" + std::to_string(c.areaH));
        const auto [w, h] = pf::desktop::tallestDesignWindow(c.areaW, c.areaH, c.frameW, c.frameH);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}
