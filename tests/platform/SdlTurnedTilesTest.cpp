/*
 * Tests SdlTurnedTiles, which draws rotated tiles from copies cached per angle step, against SDL's
 * own rotated copy. Every drawing path must match SDL pixel for pixel. These paths are a direct
 * turn the first time, a cached copy the second time, and the copy blended into the direct
 * framebuffer. One copy must serve every colour and alpha at a step, and the cache must drop its
 * oldest copies to stay within a byte budget. TurnStepsFor must choose the fewest steps, in
 * multiples of 360, that keep the shift small enough.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlPictureTexture.h"
#include "platform/sdl/SdlTurnedTiles.h"
#include "platform/sdl/SdlWindow.h"

namespace zb {
namespace {

// A sheet of two 30x18 tiles with colour and alpha gradients, so any misplaced or misblended
// pixel shows; opaque, the same colours with no transparency at all.
SDL_Surface* GradientSheet(bool opaque = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 18, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The first 3 columns of each tile and the top 2 rows are transparent. Elsewhere alpha
            // runs from 120 to 255, since (x*4+y*3) % 136 is at most 135.
            const uint32_t a = opaque ? 255 : (x % 30 < 3 || y < 2) ? 0 : static_cast<uint32_t>(120 + (x * 4 + y * 3) % 136);
            // Rows are found through pitch in bytes. Blue tells the two tiles apart.
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                (a << 24) | (static_cast<uint32_t>(x * 4) << 16) | (static_cast<uint32_t>(y * 14) << 8) | (x < 30 ? 0x20u : 0xE0u);
        }
    return s;
}

class TurnedTiles : public ::testing::Test {
protected:
    void SetUp() override {
        for (const bool opaque : {false, true}) {
            SDL_Surface* sheet = GradientSheet(opaque);
            (opaque ? opaqueTexture : texture) = MakePictureTexture(window.renderer(), sheet, window.rendererAlive());
            SDL_FreeSurface(sheet);
        }
        ASSERT_TRUE(texture && opaqueTexture);
        // A sheet with no transparency must be flagged opaque.
        ASSERT_TRUE(opaqueTexture->opaque);
    }

    void Background() {
        // Drawing without blending makes the clear replace the whole previous frame.
        SDL_SetRenderDrawBlendMode(window.renderer(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(window.renderer(), 40, 90, 160, 255);
        SDL_RenderClear(window.renderer());
    }

    SdlWindow window;
    SdlCanvas canvas{window};
    std::shared_ptr<PictureTexture> texture, opaqueTexture;
};

TEST_F(TurnedTiles, DrawTheSamePixelsAsSdlTurningTheTileItself) {
    struct Case {
        double angle;
        SDL_FRect dst;
        SDL_FPoint centre;
        SDL_RendererFlip flip;
        Uint8 alpha;
        bool opaque = false;
    };
    const Case cases[] = {
        {33, {100.0f, 100.0f, 30.0f, 18.0f}, {15.0f, 9.0f}, SDL_FLIP_NONE, 255},
        {-147, {200.7f, 50.2f, 30.0f, 18.0f}, {15.0f, 9.0f}, SDL_FLIP_NONE, 160},      // fractional corner
        {90, {300.0f, 300.0f, 30.0f, 18.0f}, {15.0f, 15.3f}, SDL_FLIP_HORIZONTAL, 255}, // off-centre pivot
        {271, {-12.5f, 590.0f, 45.0f, 27.0f}, {22.5f, 13.5f}, SDL_FLIP_VERTICAL, 200},  // stretched, half off
        {17, {400.0f, 200.0f, 30.0f, 18.0f}, {15.0f, 9.0f}, SDL_FLIP_NONE, 255, true},     // soft edges of an opaque tile
    };
    SdlTurnedTiles cache(window.renderer());
    const SDL_Rect tile{30, 0, 30, 18};
    for (const Case& c : cases) {
        const PictureTexture& picture = c.opaque ? *opaqueTexture : *texture;
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(picture.texture, c.alpha);
        // Faded tiles are tinted too; the others are drawn in their own colours.
        const Uint8 green = c.alpha == 255 ? 255 : 200;
        SDL_SetTextureColorMod(picture.texture, 255, green, 255);
        Background();
        // SDL's own rotated copy, with the same modulation, is the reference every cached drawing
        // must equal exactly.
        SDL_RenderCopyExF(window.renderer(), picture.texture, &tile, &c.dst, c.angle, &c.centre, c.flip);
        const auto exact = canvas.readFrame();
        // The first drawing at a step turns the tile directly, the second comes from the copy,
        // the third blends the copy straight into the framebuffer.
        ASSERT_NE(canvas.directFrame(), nullptr);
        for (const char* time : {"first", "second", "third"}) {
            Background();
            const bool direct = std::string_view(time) == "third";
            // Only the third drawing passes the direct framebuffer; the first two pass nullptr.
            ASSERT_TRUE(cache.draw(picture, tile, c.dst, c.angle, c.centre, c.flip, direct ? canvas.directFrame() : nullptr));
            const auto cached = canvas.readFrame();
            ASSERT_EQ(exact.size(), cached.size());
            int differing = 0;
            for (size_t i = 0; i < exact.size(); ++i) differing += exact[i] != cached[i] ? 1 : 0;
            EXPECT_EQ(differing, 0) << "angle " << c.angle << ", " << time << " drawing";
        }
    }
}

TEST_F(TurnedTiles, ReuseOneCopyPerStepWhateverTheColourAndKeepWithinTheirBudget) {
    constexpr size_t kBudget = 64 * 1024;
    SdlTurnedTiles cache(window.renderer(), kBudget);
    const SDL_Rect tile{0, 0, 30, 18};
    const SDL_FRect dst{50, 50, 30, 18};
    const SDL_FPoint centre{15, 9};
    // The first drawing at a step is turned directly and stores no copy.
    ASSERT_TRUE(cache.draw(*texture, tile, dst, 10.0, centre, SDL_FLIP_NONE));
    EXPECT_EQ(cache.entries(), 0u) << "a step drawn once is turned directly";
    // Drawing again at any alpha reuses one copy, and 10.2 falls into the same 1-degree step as
    // 10.0.
    for (const Uint8 alpha : {255, 90, 30}) {
        SDL_SetTextureAlphaMod(texture->texture, alpha);
        ASSERT_TRUE(cache.draw(*texture, tile, dst, 10.0, centre, SDL_FLIP_NONE));
        ASSERT_TRUE(cache.draw(*texture, tile, dst, 10.2, centre, SDL_FLIP_NONE)) << "same 1-degree step";
    }
    EXPECT_EQ(cache.entries(), 1u);

    // Each degree is drawn twice, so each step asks for a copy, far more than a 64 KiB budget
    // holds.
    for (int degree = 0; degree < 360; ++degree)
        for (int time = 0; time < 2; ++time) ASSERT_TRUE(cache.draw(*texture, tile, dst, degree, centre, SDL_FLIP_NONE));
    EXPECT_LE(cache.bytes(), kBudget);
    EXPECT_LT(cache.entries(), 360u) << "the oldest copies went";
    const size_t kept = cache.entries();
    // Drawing the newest step again must reuse its copy and evict nothing.
    ASSERT_TRUE(cache.draw(*texture, tile, dst, 359.0, centre, SDL_FLIP_NONE));
    EXPECT_EQ(cache.entries(), kept) << "the newest copy stayed";
}

TEST(TurnSteps, AreFineEnoughThatNoPixelMovesAQuarterPixel) {
    for (const double reach : {0.5, 10.0, 26.5, 45.3, 68.0, 150.0, 400.0}) {
        const int steps = TurnStepsFor(reach);
        EXPECT_EQ(steps % 360, 0) << reach;
        // reach*pi/steps is half the arc one step moves a point at that reach, and it must stay
        // within kMaxTurnShift.
        EXPECT_LE(reach * std::numbers::pi / steps, kMaxTurnShift) << reach;
        // With 360 fewer steps the bound would be exceeded; the 0.999 allows for rounding.
        EXPECT_GT(reach * std::numbers::pi / (steps - 360), kMaxTurnShift * 0.999) << "no finer than needed: " << reach;
    }
}

// A texture from SDL_CreateTextureFromSurface is turned directly the first time. The second draw
// returns false and caches nothing, leaving the draw to the caller.
TEST_F(TurnedTiles, ATextureWhosePixelsCannotBeReadIsLeftToTheCaller) {
    SDL_Surface* sheet = GradientSheet();
    SDL_Texture* fixed = SDL_CreateTextureFromSurface(window.renderer(), sheet);
    SDL_FreeSurface(sheet);
    const PictureTexture picture(fixed, window.rendererAlive());
    SdlTurnedTiles cache(window.renderer());
    const SDL_Rect tile{0, 0, 30, 18};
    const SDL_FRect dst{50, 50, 30, 18};
    const SDL_FPoint centre{15, 9};
    EXPECT_TRUE(cache.draw(picture, tile, dst, 45.0, centre, SDL_FLIP_NONE)) << "turned directly the first time";
    EXPECT_FALSE(cache.draw(picture, tile, dst, 45.0, centre, SDL_FLIP_NONE));
    EXPECT_EQ(cache.entries(), 0u);
}

}  // namespace
}  // namespace zb
