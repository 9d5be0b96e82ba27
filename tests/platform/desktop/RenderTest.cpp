// Offscreen drawing of the sample package: what reaches the pixels.
#include <set>
#include <tuple>

#include "DesktopFixture.h"
#include "platform/anim/Skeleton.h"

using namespace desktoptest;
using pf::desktop::Offscreen;
using pf::desktop::Rgba;

namespace {

class RenderTest : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        off = std::make_unique<Offscreen>();
        if (!off->ok()) GTEST_SKIP() << "SDL cannot make an offscreen renderer: " << off->error();
        off->render();
        background = off->pixelAtDesign(20, 20);
    }
    void TearDown() override {
        off.reset();
        DesktopTest::TearDown();
    }
    // Pixels of a design rectangle that differ from the background, as a mask.
    std::vector<bool> ink(int x, int y, int w, int h) const {
        std::vector<bool> m;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) m.push_back(off->pixelAtDesign(x + i, y + j) != background);
        return m;
    }
    // The colours of a design rectangle.
    std::vector<uint32_t> pixels(int x, int y, int w, int h) const {
        std::vector<uint32_t> m;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                Rgba c = off->pixelAtDesign(x + i, y + j);
                m.push_back(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a);
            }
        return m;
    }
    static size_t count(const std::vector<bool>& m) { return std::count(m.begin(), m.end(), true); }

    std::unique_ptr<Offscreen> off;
    Rgba background;
};

bool isRed(const Rgba& c) { return c.r > 200 && c.g < 80 && c.b < 80; }

}  // namespace

TEST_F(RenderTest, ButtonImageAndPlaceholderShowAndHiddenChildLeavesNoPixels) {
    EXPECT_EQ(off->pixelAtDesign(5, 5), (Rgba{24, 24, 32, 255}));
    // The button's own area (away from its title) differs from the background.
    EXPECT_NE(off->pixelAtDesign(105, 205), background);
    EXPECT_GT(count(ink(100, 200, 200, 80)), 200u * 80u * 9 / 10);
    // The loader shows the package's picture; a missing picture gets a placeholder box.
    EXPECT_EQ(off->pixelAtDesign(550, 250), (Rgba{255, 0, 0, 255}));
    EXPECT_NE(off->pixelAtDesign(505, 355), background);
    // The hidden child draws nothing until shown.
    EXPECT_EQ(count(ink(400, 400, 100, 100)), 0u);
    child("hiddenBox")->setVisible(true);
    off->render();
    EXPECT_EQ(off->pixelAtDesign(450, 450), (Rgba{255, 0, 255, 255}));
    // Hiding an ancestor hides its whole subtree.
    screen->setVisible(false);
    off->render();
    EXPECT_EQ(count(ink(100, 200, 200, 80)), 0u);
    EXPECT_EQ(off->pixelAtDesign(550, 250), background);
}

TEST_F(RenderTest, StackedPlaceholdersShowOneLabel) {
    pf::desktop::setShowAssetNames(true);
    off->render();
    // Bright label pixels of the stack's centre.
    auto labelInk = [&] {
        size_t n = 0;
        for (int j = 1190; j < 1230; ++j)
            for (int i = 113; i < 207; ++i) n += off->pixelAtDesign(i, j).r > 150;
        return n;
    };
    child("avatar")->setVisible(true);
    off->render();
    const size_t alone = labelInk();
    ASSERT_GT(alone, 10u);
    // Its frame on top: a box and an outline, but no second label over the first.
    child("frame")->setVisible(true);
    off->render();
    const size_t stacked = labelInk();
    EXPECT_GT(stacked, alone * 7 / 10);
    EXPECT_LT(stacked, alone * 13 / 10);
    EXPECT_NE(off->pixelAtDesign(103, 1153), background);  // the frame's own box
    pf::desktop::setShowAssetNames(false);
}

TEST_F(RenderTest, MissingArtIsAPlainShapeOfItsNameWithoutTheDevelopmentOption) {
    ASSERT_FALSE(pf::desktop::showAssetNames());
    child("avatar")->setVisible(true);
    off->render();
    // One colour over the whole box: no name printed on it.
    const Rgba fill = off->pixelAtDesign(160, 1210);
    EXPECT_NE(fill, background);
    EXPECT_EQ(fill, pf::desktop::standInColor("a"));  // the item the loader names
    std::set<std::tuple<int, int, int>> colours;
    for (int j = 1162; j < 1258; j += 3)
        for (int i = 112; i < 208; i += 3) {
            Rgba c = off->pixelAtDesign(i, j);
            colours.insert({c.r, c.g, c.b});
        }
    EXPECT_EQ(colours.size(), 1u);
    // The colour comes from the name and keeps white text readable.
    const Rgba a = pf::desktop::standInColor("avatar"), b = pf::desktop::standInColor("frame");
    EXPECT_NE(a, b);
    EXPECT_EQ(a, pf::desktop::standInColor("avatar"));
    EXPECT_LT(std::max({a.r, a.g, a.b}), 110);
}

TEST_F(RenderTest, TheReportGivesTextBoxesColoursAndOpaqueFills) {
    off->render();
    const auto& rep = off->report();
    ASSERT_FALSE(rep.texts.empty());
    bool sawButtonFill = false;
    for (const auto& f : rep.fills)
        if (auto w = f.widget.lock(); w && w->type() == pf::ui::WidgetType::Button) {
            sawButtonFill = true;
            EXPECT_TRUE(f.opaque);
            EXPECT_NEAR(f.rect.w, w->width(), 1);
        }
    EXPECT_TRUE(sawButtonFill);
    for (const auto& t : rep.texts) {
        ASSERT_FALSE(t.pieces.empty());
        EXPECT_GT(t.extent.w, 0);
        EXPECT_GT(t.size, 0);
    }
    // Without texts the frame keeps everything else.
    off->setDrawTexts(false);
    off->render();
    EXPECT_EQ(off->report().texts.size(), rep.texts.size());
    EXPECT_EQ(off->pixelAtDesign(5, 5), (Rgba{24, 24, 32, 255}));
    off->setBackground({255, 0, 255, 255});
    off->render();
    EXPECT_EQ(off->pixelAtDesign(5, 5), (Rgba{255, 0, 255, 255}));
}

TEST_F(RenderTest, ChineseTextsRenderDistinctGlyphsAndMarkupColours) {
    auto a = ink(100, 400, 60, 60), b = ink(200, 400, 60, 60);
    EXPECT_GT(count(a), 40u);
    EXPECT_GT(count(b), 40u);
    // Missing glyphs would be the same empty box for both characters.
    EXPECT_NE(a, b);
    // The button's title is drawn over the button.
    auto btn = off->pixelAtDesign(105, 205);
    int titleInk = 0;
    for (int x = 150; x < 250; ++x)
        for (int y = 215; y < 265; ++y)
            if (off->pixelAtDesign(x, y) != btn) ++titleInk;
    EXPECT_GT(titleInk, 40);
    // "[color=#FF0000]..." draws red; the tags themselves draw nothing after the text.
    int red = 0;
    for (int x = 100; x < 500; ++x)
        for (int y = 500; y < 540; ++y) red += isRed(off->pixelAtDesign(x, y));
    EXPECT_GT(red, 50);
    child("rich")->setText("[color=#FF0000]红红红红");
    off->render();
    EXPECT_EQ(count(ink(300, 500, 200, 40)), 0u);  // no "[/color]" text drawn
}

TEST_F(RenderTest, PopupStaysAboveItsBackdropWhateverTheOrderOfAdding) {
    auto popup = open("Popup", "Popup");
    popup->setPosition(205, 570);
    popup->setSortingOrder(9);
    auto backdrop = open("Backdrop", "Backdrop");  // added last
    backdrop->setSortingOrder(-5);
    backdrop->node()->setLocalZOrder(5);  // screens set the z-order on the node directly
    off->render();
    EXPECT_EQ(off->pixelAtDesign(355, 720), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(off->pixelAtDesign(100, 100), (Rgba{0, 0, 128, 255}));
    // Without the orders the later one covers the earlier.
    popup->setSortingOrder(0);
    backdrop->node()->setLocalZOrder(0);
    root->addChild(backdrop);
    off->render();
    EXPECT_EQ(off->pixelAtDesign(355, 720), (Rgba{0, 0, 128, 255}));
}

TEST_F(RenderTest, ListClipsItemsToItsView) {
    auto list = child("list")->asList();
    list->setNumItems(3);
    off->render();
    const Rgba green{0, 192, 0, 255};
    EXPECT_EQ(off->pixelAtDesign(150, 750), green);       // row 1
    EXPECT_EQ(off->pixelAtDesign(150, 890), green);       // row 2, inside the view
    EXPECT_EQ(off->pixelAtDesign(150, 915), background);  // row 2, below the view
    list->scrollPane()->setPosY(100);
    off->render();
    EXPECT_EQ(off->pixelAtDesign(150, 705), green);       // row 2 scrolled up into view
    EXPECT_EQ(off->pixelAtDesign(150, 695), background);  // row 1's top, above the view
}

TEST_F(RenderTest, RotationScaleAndOpacityApply) {
    auto bar = child("bar");  // 100 x 20 at (300, 1100)
    EXPECT_TRUE(isRed(off->pixelAtDesign(310, 1110)));
    bar->setPivot(0.5, 0.5);
    bar->setRotation(90);
    off->render();
    EXPECT_TRUE(isRed(off->pixelAtDesign(350, 1110 + 40)));
    EXPECT_EQ(off->pixelAtDesign(350 + 40, 1110), background);
    bar->setRotation(0);
    bar->setScale(2);
    off->render();
    EXPECT_TRUE(isRed(off->pixelAtDesign(350 + 90, 1110)));
    EXPECT_EQ(off->pixelAtDesign(350 + 110, 1110), background);
    bar->setScale(1);
    screen->setAlpha(0.5);  // opacity multiplies down the tree
    off->render();
    Rgba c = off->pixelAtDesign(350, 1110);
    EXPECT_GT(c.r, 120);
    EXPECT_LT(c.r, 150);
    EXPECT_LT(c.g, 40);
}

TEST_F(RenderTest, CaptureWritesAPngOfTheDesignSize) {
    const std::string path = (dir / "shots" / "screen.png").string();
    ASSERT_TRUE(pf::desktop::capturePng(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 710);
    EXPECT_EQ(s->h, 1440);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    ASSERT_NE(rgba, nullptr);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + 250 * rgba->pitch + 550 * 4;
    EXPECT_EQ(p[0], 255);  // the loader's red picture
    EXPECT_EQ(p[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    EXPECT_FALSE(pf::desktop::capturePng((dir / "desk.json" / "x.png").string()));
}

TEST_F(RenderTest, AnimationStandInsShowTheirCurrentAnimation) {
    pf::desktop::setShowAssetNames(true);
    off->render();
    // A movie clip is a labelled box showing its frame.
    EXPECT_GT(count(ink(450, 1300, 200, 60)), 200u * 60u / 2);
    auto frame1 = pixels(450, 1300, 200, 60);
    child("clip")->asMovieClip()->setFrame(3);
    off->render();
    EXPECT_NE(pixels(450, 1300, 200, 60), frame1);

    // A skeleton on the scene: a box around its origin labelled with its animation.
    auto data = std::make_shared<pf::AnimData>();
    data->name = "hero";
    data->animations = {{"idle", 1.0, {}}, {"attack", 0.5, {}}};
    auto sk = std::make_shared<pf::SkeletonAnimation>(data, 1.0);
    pf::director().getRunningScene()->addChild(sk);
    sk->setPosition(pf::uiToWorld({355, 1240}));
    ASSERT_TRUE(sk->setAnimation(0, "idle", true));
    off->render();
    EXPECT_GT(count(ink(295, 1180, 120, 120)), 120u * 120u / 2);
    auto idle = pixels(295, 1180, 120, 120);
    ASSERT_TRUE(sk->setAnimation(0, "attack", false));
    off->render();
    EXPECT_NE(pixels(295, 1180, 120, 120), idle);
    sk->setVisible(false);
    off->render();
    EXPECT_EQ(count(ink(295, 1180, 120, 120)), 0u);
    pf::desktop::setShowAssetNames(false);
}

TEST_F(RenderTest, APointerStandInHasItsTipAtTheOriginAndLeavesTheRestClear) {
    auto data = std::make_shared<pf::AnimData>();
    data->name = "finger";
    data->standIn = "pointer";
    data->animations = {{"tap", 1.0, {}}};
    auto sk = std::make_shared<pf::SkeletonAnimation>(data, 1.0);
    pf::director().getRunningScene()->addChild(sk);
    sk->setPosition(pf::uiToWorld({355, 1240}));
    ASSERT_TRUE(sk->setAnimation(0, "tap", true));
    off->render();
    // The tip lies 24 points below the origin, the arrow below and right of it: the
    // origin (a target's centre) and what lies above it stay clear.
    EXPECT_GT(count(ink(357, 1269, 20, 20)), 100u);
    EXPECT_EQ(count(ink(300, 1180, 60, 75)), 0u);
    // The light body with a dark rim; no text.
    EXPECT_EQ(off->pixelAtDesign(362, 1286), (Rgba{250, 250, 250, 255}));
    for (const auto& t : off->report().texts) EXPECT_TRUE(t.widget.lock()) << "a label was drawn";
}

// At the window's size (405 x 821, a scale of about 0.57) a text is drawn as the font
// rasterises it at that pixel size, one texture pixel on one screen pixel: its strokes are
// the font's own (scaled from a raster of another size, a thin stroke falls between the
// samples: the left radical of "探" lost its vertical, "+" its bar).
TEST_F(RenderTest, TextsAreRasterisedAtTheSizeTheWindowShowsThem) {
    struct Case {
        int width, height;
        double boxHeight;  // the text's size is 0.8 of it, up to 24 points
    } cases[] = {{405, 821, 30}, {405, 821, 22}, {540, 1095, 30}, {710, 1440, 20}};
    const std::string text = "探索下一波倒计时背包格子+5";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " box " + std::to_string(c.boxHeight));
        Offscreen shown(c.width, c.height);
        ASSERT_TRUE(shown.ok());
        auto t = child("textA");
        t->setSize(600, c.boxHeight);
        t->setPosition(20, 300);
        t->setText(text);
        t->setColor("#FFFFFF");
        shown.render();
        const auto& box = shown.letterBox();
        const Rgba ground = shown.pixelAtDesign(5, 5);
        // The font at the pixel size of the text as shown.
        const double size = std::min(24.0, c.boxHeight * 0.8);
        const int px = static_cast<int>(std::floor(size * box.scale));
        TTF_Font* font = TTF_OpenFont(pf::desktop::defaultFontPath().c_str(), px);
        ASSERT_TRUE(font) << TTF_GetError();
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
        TTF_CloseFont(font);
        ASSERT_TRUE(glyphs);
        SDL_Surface* raster = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(glyphs);
        ASSERT_TRUE(raster);
        auto alpha = [&](int x, int y) {
            uint32_t v = static_cast<const uint32_t*>(raster->pixels)[y * raster->pitch / 4 + x];
            return static_cast<int>(v >> 24);
        };
        // The ink of each: its bounding box and the mask inside it.
        struct Ink {
            int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
            void add(int x, int y) { x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y); }
        } font1, screen1;
        for (int y = 0; y < raster->h; ++y)
            for (int x = 0; x < raster->w; ++x)
                if (alpha(x, y) > 0) font1.add(x, y);
        const auto top = box.toTarget({20, 300});
        const int sx0 = static_cast<int>(top.x) - 4, sy0 = static_cast<int>(top.y) - 4;
        for (int y = sy0; y < sy0 + raster->h + 8; ++y)
            for (int x = sx0; x < sx0 + raster->w + 8; ++x)
                if (shown.pixel(x, y) != ground) screen1.add(x, y);
        ASSERT_GE(font1.x1, 0);
        ASSERT_GE(screen1.x1, 0) << "nothing drawn";
        EXPECT_EQ(screen1.x1 - screen1.x0, font1.x1 - font1.x0) << "width of the ink";
        EXPECT_EQ(screen1.y1 - screen1.y0, font1.y1 - font1.y0) << "height of the ink";
        int differ = 0;
        for (int y = font1.y0; y <= font1.y1; ++y)
            for (int x = font1.x0; x <= font1.x1; ++x) {
                const bool inFont = alpha(x, y) > 0;
                const bool onScreen = shown.pixel(screen1.x0 + x - font1.x0, screen1.y0 + y - font1.y0) != ground;
                differ += inFont != onScreen;
            }
        EXPECT_EQ(differ, 0) << "pixels whose ink differs from the font's raster";
        SDL_FreeSurface(raster);
    }
}
