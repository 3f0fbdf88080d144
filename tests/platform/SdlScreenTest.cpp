/*
 * Tests the SDL drawing pieces on a headless window that uses the software renderer. Before each
 * fixture test, a zip container with one picture is written and loaded through SdlPictureLoader.
 * DrawBar renders tile 1 of that picture on a blue background and reads the frame back as 800x600
 * pixels, which At turns into channels. The tests cover placement, rotation, alpha, mirroring,
 * tinting, window modes and pointer mapping. They also cover text measuring and caching, decoding
 * sheets on first draw or while the loop waits, screenshots, recorded message boxes and Latin-1
 * conversion.
 */
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/OilFixture.h"
#include "platform/RecordingSink.h"
#include "platform/SurfaceMapping.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPictureLoader.h"
#include "platform/sdl/SdlPictureTexture.h"
#include "platform/sdl/SdlWindow.h"
#include "support/TempDir.h"

namespace zb {
namespace {

constexpr uint32_t kBlue = 0xFF0000FF;

struct Rgb {
    int r, g, b;
};
// Frames are row-major with kScreenWidth pixels per row, so (105, 110) sits at index 110*800+105 =
// 88105. Each pixel is a 0xAARRGGBB word, and alpha is ignored.
Rgb At(const std::vector<uint32_t>& frame, int x, int y) {
    const uint32_t p = frame[static_cast<size_t>(y) * kScreenWidth + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}
// Each channel may differ from the expected value by up to 12 either way.
MATCHER_P3(IsColour, r, g, b, "") {
    constexpr int kTolerance = 12;  // blending and filtering round
    return std::abs(arg.r - r) <= kTolerance && std::abs(arg.g - g) <= kTolerance && std::abs(arg.b - b) <= kTolerance;
}
// gtest uses this overload to print an Rgb in failure messages.
void PrintTo(const Rgb& c, std::ostream* os) { *os << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

// An offscreen window with one picture: "bar", two 40x20 tiles; tile 0 red, tile 1 with a
// green left half and a white right half.
class SdlScreen : public ::testing::Test {
protected:
    // The index line gives the picture's name, its file and the 40x20 tile size. The 80x20 sheet
    // puts tile 1 at sheet x 40..79, so its green and white halves split at sheet x 60.
    void SetUp() override {
        testing::WriteZip(dir.path() / "test.oil",
                          {{"index.txt", testing::Bytes("bar\tbar.png\t40\t20\n")},
                           {"bar.png", testing::MakePng(80, 20, [](int x, int) -> uint32_t {
                                if (x < 40) return 0xFFFF0000;
                                return x < 60 ? 0xFF00FF00 : 0xFFFFFFFF;
                            })}});
        SdlPictureLoader loader(window.renderer(), window.rendererAlive());
        // Loading must succeed before find is used; the tests below dereference bar without
        // checking it.
        ASSERT_TRUE(loader.Load(pictures, dir.path() / "test.oil"));
        bar = pictures.find("bar");
    }

    // Blue background, then tile 1 of "bar" at (100, 100), 40x20, with the given parameters.
    std::vector<uint32_t> DrawBar(const DrawParams& params) {
        canvas.clear();
        canvas.beginScene();
        canvas.fillRect(0, 0, kScreenWidth, kScreenHeight, Colour{0, 0, 255, 255});
        canvas.drawTile(*bar, 1, 100, 100, 40, 20, params);
        // The frame is read before endScene, while the scene is still open.
        auto frame = canvas.readFrame();
        canvas.endScene();
        return frame;
    }

    test::TempDir dir;
    SdlWindow window;
    // Members initialise in declaration order, so window exists before the canvas that refers to
    // it.
    SdlCanvas canvas{window};
    ImageList pictures;
    const Picture* bar = nullptr;
};

TEST_F(SdlScreen, OpensHeadlessWithTheSoftwareRenderer) {
    EXPECT_TRUE(window.headless());
    EXPECT_EQ(window.rendererName(), "software");
    EXPECT_FALSE(window.isFullScreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_STREQ(SDL_GetWindowTitle(window.sdlWindow()), "Zorbeline");
}

TEST_F(SdlScreen, DrawsTheChosenTileInPlace) {
    const auto frame = DrawBar(DrawParams{});
    ASSERT_EQ(frame.size(), 800u * 600u);
    // The tile covers x 100..139 and y 100..119, so x 105 is in its green half and x 135 in its
    // white half. Points at x 95 or y 125 lie outside it.
    EXPECT_THAT(At(frame, 105, 110), IsColour(0, 255, 0)) << "left half of tile 1";
    EXPECT_THAT(At(frame, 135, 110), IsColour(255, 255, 255)) << "right half of tile 1";
    EXPECT_THAT(At(frame, 95, 110), IsColour(0, 0, 255)) << "outside";
    EXPECT_THAT(At(frame, 120, 125), IsColour(0, 0, 255)) << "outside";
}

TEST_F(SdlScreen, DrawsATileRotatedAboutItsCentreWithAlpha) {
    DrawParams p;
    p.angle = 90;  // clockwise: the left (green) half ends on top
    p.colour.a = 128;
    const auto frame = DrawBar(p);
    // The 40x20 bar turned on its centre (120, 110) covers x 110..130, y 90..130.
    EXPECT_THAT(At(frame, 120, 95), IsColour(0, 128, 127)) << "green half over blue, half transparent";
    EXPECT_THAT(At(frame, 120, 125), IsColour(128, 128, 255)) << "white half over blue";
    EXPECT_THAT(At(frame, 105, 110), IsColour(0, 0, 255)) << "the unturned bar's end is empty now";
}

// Mirroring swaps the halves, and the tint multiplies each channel, so white becomes red and green
// becomes black.
TEST_F(SdlScreen, MirrorsAndTintsATile) {
    DrawParams p;
    p.mirrorX = true;
    p.colour = {255, 0, 0, 255};  // only red passes
    const auto frame = DrawBar(p);
    EXPECT_THAT(At(frame, 105, 110), IsColour(255, 0, 0)) << "the white half, now on the left, tinted red";
    EXPECT_THAT(At(frame, 135, 110), IsColour(0, 0, 0)) << "the green half, now on the right, tinted to black";
}

// In a 1000x600 window, the 800x600 surface is shown with bars at the sides. readFrame still
// returns only surface pixels, so x 2 is background blue. The full-screen round trip then checks
// that drawing still works after each switch.
TEST_F(SdlScreen, ReadsTheFrameBackAtSurfaceSizeInAnyWindowMode) {
    SDL_SetWindowSize(window.sdlWindow(), 1000, 600);  // pillarboxed
    SDL_PumpEvents();
    const auto wide = DrawBar(DrawParams{});
    ASSERT_EQ(wide.size(), 800u * 600u);
    EXPECT_THAT(At(wide, 110, 110), IsColour(0, 255, 0));
    EXPECT_THAT(At(wide, 2, 300), IsColour(0, 0, 255)) << "the black bar is not part of the frame";

    window.setFullScreen(true);
    SDL_PumpEvents();
    EXPECT_TRUE(window.isFullScreen());
    const auto full = DrawBar(DrawParams{});
    EXPECT_THAT(At(full, 110, 110), IsColour(0, 255, 0)) << "textures survive the switch";

    window.setFullScreen(false);
    SDL_PumpEvents();
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_THAT(At(DrawBar(DrawParams{}), 130, 110), IsColour(255, 255, 255));
}

// A 1000x900 window scales the surface by min(1000/800, 900/600) = 1.25 to 1000x750, leaving
// 75-pixel bars above and below. Flushing the queue drops the resize events, so each poll sees
// only the pushed motion. The position the sink records must equal what WindowToSurface gives for
// the same window and renderer output sizes.
TEST_F(SdlScreen, PointerEventsAndPointerPositionAgreeInALetterboxedWindow) {
    SDL_SetWindowSize(window.sdlWindow(), 1000, 900);
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(window.renderer(), &dw, &dh);

    SdlInput input;
    testing::RecordingSink sink;
    for (const auto& [x, y] : {std::pair{500, 450}, {0, 75}, {999, 824}, {250, 300}}) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window.sdlWindow());
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        SDL_Event got;
        while (SDL_PollEvent(&got)) input.handle(got, sink);
        const Point mapped = WindowToSurface(x, y, 1000, 900, dw, dh);
        // Checked first because back() on an empty vector is undefined.
        ASSERT_FALSE(sink.events.empty());
        EXPECT_EQ(sink.take().back(), "move " + testing::RecordingSink::Pos(mapped.x, mapped.y)) << x << "," << y;
    }
}

// Width grows with the text, is 0 for an empty string, and stays positive for an unknown face,
// which falls back to another font.
TEST_F(SdlScreen, DrawsAndMeasuresText) {
    const FontSpec hud{"Arial Black", 20, {255, 255, 0, 255}};
    const int one = canvas.textWidth(hud, "LAP 1");
    EXPECT_GT(one, 20);
    EXPECT_GT(canvas.textWidth(hud, "LAP 1/3"), one);
    EXPECT_GT(canvas.textWidth(hud, "\xC9T\xC9"), 0) << "Latin-1 text";
    EXPECT_EQ(canvas.textWidth(hud, ""), 0);
    EXPECT_GT(canvas.textWidth(FontSpec{"No Such Face", 20, {}}, "LAP"), 0) << "falls back to a font that exists";

    canvas.clear();
    canvas.drawText(hud, 100, 100, "LAP 1");
    const auto frame = canvas.readFrame();
    // Counts yellowish pixels in the box the text should occupy, 30 rows high and as wide as the
    // measured width.
    int yellow = 0;
    for (int y = 100; y < 130; ++y)
        for (int x = 100; x < 100 + one; ++x) {
            const Rgb c = At(frame, x, y);
            yellow += (c.r > 200 && c.g > 200 && c.b < 60) ? 1 : 0;
        }
    EXPECT_GT(yellow, 40) << "glyphs drawn in the font's colour";
    // A point 20 pixels past the end of the text is still black, as it was after clear.
    EXPECT_THAT(At(frame, 99 + one + 20, 110), IsColour(0, 0, 0));
}

// With room for 4 strings, ten distinct strings leave only 4 cached, and drawing one that is
// already cached does not add another.
TEST(SdlText, KeepsABoundedCacheOfRenderedStrings) {
    SdlWindow window;
    SdlText text(window.renderer(), 4);
    const FontSpec font{"Arial", 12, {}};
    for (int i = 0; i < 10; ++i) text.draw(font, 0, 0, "score " + std::to_string(i));
    EXPECT_EQ(text.cachedStrings(), 4u);
    text.draw(font, 0, 0, "score 9");
    EXPECT_EQ(text.cachedStrings(), 4u);
}

// After loading, the picture has a texture holder but no decoded texture, while its width already
// comes from the file.
TEST_F(SdlScreen, DecodesSheetsWhenFirstDrawnOrWhileTheLoopWaits) {
    ASSERT_NE(bar->texture, nullptr);
    EXPECT_EQ(bar->texture->texture, nullptr) << "loading decodes nothing";
    EXPECT_EQ(bar->width, 80) << "sizes come from the sheet's header";
    EXPECT_THAT(At(DrawBar(DrawParams{}), 105, 110), IsColour(0, 255, 0));

    // Pixels that break after a sound header: the container loads, the picture draws as nothing.
    std::vector<uint8_t> broken = testing::MakePng(8, 8, [](int, int) -> uint32_t { return 0xFFFF0000; });
    std::fill(broken.begin() + 41, broken.end() - 12, uint8_t{0x5A});
    testing::WriteZip(dir.path() / "more.oil", {{"index.txt", testing::Bytes("red\tred.png\t8\t8\nbad\tbad.png\t8\t8\n")},
                                               {"red.png", testing::SolidPng(8, 8)},
                                               {"bad.png", broken}});
    SdlPictureLoader loader(window.renderer(), window.rendererAlive());
    ImageList more;
    ASSERT_TRUE(loader.Load(more, dir.path() / "more.oil"));
    // Each call decodes one pending sheet in loading order and returns true when it did work, so
    // "red" is ready while "bad" is not.
    EXPECT_TRUE(loader.decodeOnePending());
    EXPECT_NE(more.find("red")->texture->texture, nullptr) << "decoded while waiting, in loading order";
    EXPECT_EQ(more.find("bad")->texture->texture, nullptr);
    canvas.clear();
    canvas.fillRect(0, 0, kScreenWidth, kScreenHeight, Colour{0, 0, 255, 255});
    canvas.drawImage(*more.find("bad"), 0, 10, 10);
    EXPECT_THAT(At(canvas.readFrame(), 12, 12), IsColour(0, 0, 255)) << "nothing drawn";
    canvas.endScene();
    // Once the broken sheet has been drawn, nothing is left pending.
    EXPECT_FALSE(loader.decodeOnePending()) << "nothing left to decode";
}

// The screenshot must be written at surface size whatever the window size, and IMG_Load reads it
// back to check that.
TEST_F(SdlScreen, WritesAScreenshotAsAPng) {
    canvas.clear();
    canvas.drawImage(*bar, 0, 10, 10);
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(canvas.saveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 600);
    SDL_FreeSurface(shot);
}

// In headless mode, messageBox stores its text in messages() instead of showing a dialog.
TEST_F(SdlScreen, HeadlessMessageBoxesAreRecordedNotShown) {
    window.messageBox("Cannot be loaded - file error or file crypted!");
    ASSERT_EQ(window.messages().size(), 1u);
    EXPECT_EQ(window.messages()[0], "Cannot be loaded - file error or file crypted!");
}

// Each byte above 0x7F becomes a two-byte UTF-8 sequence, and ASCII bytes pass through unchanged.
TEST(Latin1, BecomesUtf8ForSdl) {
    EXPECT_EQ(Latin1ToUtf8("Caf\xE9 \xFF!"), "Caf\xC3\xA9 \xC3\xBF!");
}

}  // namespace
}  // namespace zb
