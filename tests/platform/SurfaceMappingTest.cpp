/*
 * Checks the pure geometry between windows and the 800x600 surface. WindowToSurface turns a
 * pointer position in window coordinates into a surface point, allowing for drawables with more
 * pixels than window points and for black bars around a 4:3 fit. FitSurface returns that fit's
 * scale, size and centring offsets, and WindowZoomFor picks a whole-number window zoom from the
 * display density and the desktop's usable area.
 */
#include "platform/SurfaceMapping.h"

#include <gtest/gtest.h>

namespace zb {
namespace {

struct MappingCase {
    const char* mode;
    int windowW, windowH;      // window coordinates
    int drawableW, drawableH;  // renderer pixels
    int x, y;                  // pointer, window coordinates
    int expectX, expectY;      // surface coordinates
};

TEST(SurfaceMapping, PointerLandsOnTheSurfacePointUnderIt) {
    // For example, at 1920x1080 the scale is 1.8, so x 960 minus the 240 bar is 720, and 720/1.8
    // is 400. A pointer on the bar clamps to 0, and y 500/1.8 is 277.7, truncated to 277.
    const MappingCase cases[] = {
        {"windowed 1:1", 800, 600, 800, 600, 123, 456, 123, 456},
        {"windowed 1:1, corner", 800, 600, 800, 600, 799, 599, 799, 599},
        {"windowed zoomed 2x", 1600, 1200, 1600, 1200, 801, 601, 400, 300},
        {"high density: points, drawable in pixels", 800, 600, 1600, 1200, 400, 300, 400, 300},
        {"full screen 16:9, pillarbox left edge", 1920, 1080, 1920, 1080, 240, 0, 0, 0},
        {"full screen 16:9, centre", 1920, 1080, 1920, 1080, 960, 540, 400, 300},
        {"full screen 16:9, right edge", 1920, 1080, 1920, 1080, 1679, 1079, 799, 599},
        {"full screen 16:9, on the black bar", 1920, 1080, 1920, 1080, 100, 500, 0, 277},
        {"beyond the right bar", 1920, 1080, 1920, 1080, 1900, 10, 799, 5},
        {"tall window, letterbox", 800, 1000, 800, 1000, 400, 200, 400, 0},
        {"tall window, letterbox middle", 800, 1000, 800, 1000, 400, 500, 400, 300},
        {"full screen 5:4 high density", 1280, 1024, 2560, 2048, 640, 512, 400, 300},
    };
    for (const auto& c : cases) {
        const Point p = WindowToSurface(c.x, c.y, c.windowW, c.windowH, c.drawableW, c.drawableH);
        EXPECT_EQ(p.x, c.expectX) << c.mode;
        EXPECT_EQ(p.y, c.expectY) << c.mode;
    }
}

TEST(SurfaceMapping, FitKeepsFourToThreeAndCentres) {
    const SurfaceFit wide = FitSurface(1920, 1080);
    // 1080/600 gives 1.8, 800*1.8 gives 1440, and (1920-1440)/2 leaves a 240-pixel bar on each
    // side.
    EXPECT_FLOAT_EQ(wide.scale, 1.8f);
    EXPECT_EQ(wide.width, 1440);
    EXPECT_EQ(wide.height, 1080);
    EXPECT_EQ(wide.offsetX, 240);
    EXPECT_EQ(wide.offsetY, 0);

    const SurfaceFit tall = FitSurface(800, 1000);
    EXPECT_EQ(tall.width, 800);
    EXPECT_EQ(tall.height, 600);
    // The width limits this fit: the scale is 1, and (1000-600)/2 gives 200 above and below.
    EXPECT_EQ(tall.offsetY, 200);
}

TEST(SurfaceMapping, DegenerateWindowsMapToTheOrigin) {
    // Zero-sized windows or drawables give the origin instead of dividing by zero.
    EXPECT_EQ(WindowToSurface(10, 10, 0, 0, 0, 0).x, 0);
    EXPECT_EQ(WindowToSurface(10, 10, 800, 600, 0, 0).y, 0);
}

TEST(SurfaceMapping, WindowZoomFollowsDensityButFitsTheDesktop) {
    struct {
        float dpi;
        int usableW, usableH;
        int zoom;
    } cases[] = {
        {96, 1920, 1040, 1},   // ordinary desktop
        {192, 3840, 2080, 2},  // high density
        {288, 3840, 2080, 3},
        {288, 1920, 1040, 1},  // dense but small: what fits
        {192, 700, 500, 1},    // smaller than the surface: never below 1
        {0, 1920, 1040, 1},    // density unknown
    };
    // At 288 dpi, zoom 3 needs 2400x1800, which fits 3840x2080. On 1920x1040 even zoom 2
    // (1600x1200) is too tall, so the zoom falls to 1.
    for (const auto& c : cases) EXPECT_EQ(WindowZoomFor(c.dpi, c.usableW, c.usableH), c.zoom) << c.dpi;
}

}  // namespace
}  // namespace zb
