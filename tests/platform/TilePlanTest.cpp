/*
 * Checks PlanTile, which splits a tile of 32-bit pixels into rectangles that are either copied,
 * for opaque pixels, or blended, leaving fully transparent areas out. MakeTile builds a test tile
 * from an alpha function with a fixed colour. ExpectDrawsEveryPixelOnce then checks that a plan
 * stays inside the tile, covers each non-transparent pixel exactly once and copies only opaque
 * pixels, and it returns the copied and blended areas. Some tests also compare the plan's cost
 * with that of blending the whole tile as one part.
 */
#include "platform/TilePlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zb {
namespace {

using AlphaAt = std::function<uint32_t(int x, int y)>;

struct Tile {
    int w, h;
    std::vector<uint32_t> pixels;
    // Alpha is the top byte of each pixel.
    uint32_t alpha(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x] >> 24; }
};

Tile MakeTile(int w, int h, const AlphaAt& alphaAt) {
    Tile t{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.pixels[static_cast<size_t>(y) * w + x] = (alphaAt(x, y) << 24) | 0x406080u;
    return t;
}

struct Areas {
    long copied = 0, blended = 0;
};

// Every pixel that shows lies in exactly one part, nothing lies outside the tile, and parts
// copied without blending hold opaque pixels only.
Areas ExpectDrawsEveryPixelOnce(const Tile& tile, const TilePlan& plan, const std::string& name) {
    std::vector<int> covered(tile.pixels.size(), 0);
    Areas areas;
    for (const TilePart& p : plan.parts) {
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.w > 0 && p.h > 0 && p.x + p.w <= tile.w && p.y + p.h <= tile.h) << name;
        (p.opaque ? areas.copied : areas.blended) += static_cast<long>(p.w) * p.h;
        for (int y = p.y; y < p.y + p.h; ++y)
            for (int x = p.x; x < p.x + p.w; ++x) {
                ++covered[static_cast<size_t>(y) * tile.w + x];
                if (p.opaque) {
                    EXPECT_EQ(tile.alpha(x, y), 255u) << name << " copies a pixel that is not opaque at " << x << "," << y;
                }
            }
    }
    for (int y = 0; y < tile.h; ++y)
        for (int x = 0; x < tile.w; ++x) {
            const int times = covered[static_cast<size_t>(y) * tile.w + x];
            EXPECT_LE(times, 1) << name << " draws " << x << "," << y << " twice";
            // Transparent pixels may be left out; every other pixel must be drawn exactly once.
            if (tile.alpha(x, y) != 0) {
                EXPECT_EQ(times, 1) << name << " leaves out " << x << "," << y;
            }
        }
    return areas;
}

// A straight road piece: grass rows (transparent), a soft kerb edge, asphalt (opaque).
uint32_t RoadAcross(int, int y) {
    if (y < 20 || y >= 44) return 0;
    // Rows 20 to 43 show: rows 20, 21, 42 and 43 are soft, so a 64-wide tile has 64*4 blended
    // pixels and 64*20 copied.
    return (y < 22 || y >= 42) ? 128 : 255;
}

TEST(TilePlan, CopiesOpaqueBandsBlendsSoftEdgesAndLeavesOutTransparentRows) {
    struct Case {
        std::string name;
        AlphaAt alpha;
        long copied, blended;
    };
    const Case cases[] = {
        {"road across", RoadAcross, 64 * 20, 64 * 4},
        {"road down", [](int x, int y) { return RoadAcross(y, x); }, 64 * 20, 64 * 4},
    };
    for (const Case& c : cases) {
        const Tile tile = MakeTile(64, 64, c.alpha);
        const TilePlan plan = PlanTile(tile.pixels.data(), 64, 64, 64);
        const Areas areas = ExpectDrawsEveryPixelOnce(tile, plan, c.name);
        EXPECT_EQ(areas.copied, c.copied) << c.name;
        EXPECT_EQ(areas.blended, c.blended) << c.name;
        // Two soft bands and one opaque band make three parts, once the rows in each band are
        // joined.
        EXPECT_LE(plan.parts.size(), 3u) << c.name << ": bands cut alike are joined";
    }
}

TEST(TilePlan, CutsAnyShapeSoundlyAndNeverCostsMoreThanBlendingTheWholeTile) {
    struct Case {
        std::string name;
        int w, h;
        AlphaAt alpha;
    };
    const auto ring = [](int x, int y) -> uint32_t {  // a bend: a quarter ring with soft edges
        // Distance from the tile's corner to the pixel centre: opaque between 62 and 118 and soft
        // within 2 of either edge.
        const double r = std::hypot(x + 0.5, y + 0.5);
        if (r < 60 || r > 120) return 0;
        return (r < 62 || r > 118) ? 90 : 255;
    };
    const auto car = [](int x, int y) -> uint32_t {  // a small sprite with a soft outline
        const double dx = (x - 12.5) / 13.0, dy = (y - 22.5) / 23.0, d = dx * dx + dy * dy;
        return d > 1.0 ? 0 : (d > 0.8 ? 100 : 255);
    };
    const Case cases[] = {
        {"bend", 128, 128, ring},
        {"car", 26, 46, car},
        {"speckled", 40, 40, [](int x, int y) -> uint32_t { return ((x * 7 + y * 13) % 5 == 0) ? 255 : (x + y) % 3 * 100; }},
        {"translucent panel", 32, 32, [](int, int) -> uint32_t { return 160; }},
        {"one opaque pixel", 9, 9, [](int x, int y) -> uint32_t { return x == 4 && y == 4 ? 255 : 0; }},
    };
    for (const Case& c : cases) {
        const Tile tile = MakeTile(c.w, c.h, c.alpha);
        const TilePlan plan = PlanTile(tile.pixels.data(), c.w, c.w, c.h);
        ExpectDrawsEveryPixelOnce(tile, plan, c.name);
        // A tile at alpha 128 everywhere plans as a single blended part, and its cost is the
        // baseline.
        const TilePlan whole = PlanTile(MakeTile(c.w, c.h, [](int, int) { return 128u; }).pixels.data(), c.w, c.w, c.h);
        ASSERT_EQ(whole.parts.size(), 1u);
        EXPECT_LE(plan.cost, whole.cost) << c.name;
    }
    const Tile bend = MakeTile(128, 128, ring);
    const Areas areas = ExpectDrawsEveryPixelOnce(bend, PlanTile(bend.pixels.data(), 128, 128, 128), "bend");
    // The opaque ring covers about pi/4*(118^2-62^2), roughly 7900 pixels, well above a quarter of
    // the tile (4096).
    EXPECT_GT(areas.copied, 128 * 128 / 4) << "most of the asphalt is copied";
    EXPECT_LT(areas.blended, 128 * 128 / 3);
}

TEST(TilePlan, ATransparentTileHasNothingToDraw) {
    const Tile tile = MakeTile(16, 8, [](int, int) { return 0u; });
    EXPECT_TRUE(PlanTile(tile.pixels.data(), 16, 16, 8).parts.empty());
}

TEST(TilePlan, ReadsRowsAtTheirPitch) {
    // Tile 1 of a sheet of two 8x8 tiles side by side: opaque, while tile 0 is transparent.
    std::vector<uint32_t> sheet(16 * 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) sheet[static_cast<size_t>(y) * 16 + x] = 0xFF000000u;
    // The data pointer starts at column 8 of the sheet, the second argument is the row pitch of 16
    // pixels, and the tile is 8x8, so parts come out in tile-local coordinates.
    const TilePlan plan = PlanTile(sheet.data() + 8, 16, 8, 8);
    ASSERT_EQ(plan.parts.size(), 1u);
    EXPECT_EQ(plan.parts[0], (TilePart{0, 0, 8, 8, true}));
}

}  // namespace
}  // namespace zb
