/*
 * Checks that SdlCanvas::drawTile, which splits a tile into parts, gives exactly the same pixels
 * as SDL copying the whole tile with blending. The sheet holds transparent, partly transparent and
 * opaque regions, and the background is a per-pixel gradient, so any misblended pixel changes the
 * frame. Each case draws once through plain SDL and once through drawTile, then counts differing
 * pixels. Afterwards, the picture texture must hold one plan per tile and an opaque copy of the
 * sheet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlPictureTexture.h"
#include "platform/sdl/SdlWindow.h"

namespace zb {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The modulo keeps each channel within a byte, so x = 100 gives red 300 % 256 = 44; blue is fixed.
uint32_t Argb(uint32_t a, int x, int y) {
    return (a << 24) | (static_cast<uint32_t>(x * 3 % 256) << 16) | (static_cast<uint32_t>(y * 5 % 256) << 8) | 0x35u;
}

// Two 64x64 tiles with colour gradients: a road piece (transparent grass rows, soft kerb rows,
// opaque asphalt) and a bush (opaque core, soft rim, transparent corners).
SurfacePtr Sheet() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 128, 64, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            uint32_t a = 0;
            if (x < 64) {
                // In tile 0, rows 0..15 and 48..63 are transparent, rows 16..18 and 45..47 have
                // alpha 60+2x (60..186), and the middle rows are opaque.
                a = (y < 16 || y >= 48) ? 0 : (y < 19 || y >= 45) ? static_cast<uint32_t>(60 + x * 2) : 255;
            } else {
                // r is the distance from the pixel's centre to the bush centre (96, 32). Alpha is
                // 255 up to r 24, then drops 40 per unit, so r 27 gives 135, and beyond 30 it is
                // 0.
                const double r = std::hypot(x - 96 + 0.5, y - 32 + 0.5);
                a = r > 30 ? 0 : (r > 24 ? static_cast<uint32_t>(255 - (r - 24) * 40) : 255);
            }
            // pitch is in bytes, so a row holds pitch/4 32-bit pixels.
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = Argb(a, x, y);
        }
    return s;
}

class TileParts : public ::testing::Test {
protected:
    void SetUp() override {
        const SurfacePtr sheet = Sheet();
        picture.texture = MakePictureTexture(window.renderer(), sheet.get(), window.rendererAlive());
        ASSERT_TRUE(picture.texture);
        SurfacePtr back(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888),
                        &SDL_FreeSurface);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) static_cast<uint32_t*>(back->pixels)[y * (back->pitch / 4) + x] = Argb(0, y, x);
        background = SDL_CreateTextureFromSurface(window.renderer(), back.get());
        ASSERT_NE(background, nullptr);
    }
    void TearDown() override { SDL_DestroyTexture(background); }

    void Background() {
        // Blending is off so the background overwrites the whole previous frame.
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(window.renderer(), background, nullptr, nullptr);
    }

    SdlWindow window;
    SdlCanvas canvas{window};
    Picture picture{.name = "pieces", .index = 0, .width = 128, .height = 64, .tileWidth = 64, .tileHeight = 64, .texture = nullptr};
    SDL_Texture* background = nullptr;
};

TEST_F(TileParts, DrawTheSamePixelsAsBlendingTheWholeTile) {
    struct Case {
        int tile;
        float x, y;
        Colour colour;
    };
    const Case cases[] = {
        {0, 100, 100, {}},
        {1, 300.6f, 200.3f, {}},                         // fractional corner
        {0, -20.7f, -30.2f, {}},                         // cut by the top-left edges
        {1, 770.4f, 571.9f, {}},                         // cut by the bottom-right edges
        {0, 400, 300, {255, 255, 255, 140}},             // faded
        {1, 500, 100, {255, 180, 90, 255}},              // tinted
        {0, 200.5f, 590.5f, {200, 255, 255, 30}},        // tinted, faded and cut
    };
    for (const Case& c : cases) {
        const std::string name = "tile " + std::to_string(c.tile) + " at " + std::to_string(c.x) + "," + std::to_string(c.y);
        // The reference draw applies the case's tint and alpha to the whole texture through SDL's
        // own modulation.
        SDL_Texture* t = picture.texture->texture;
        Background();
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, c.colour.r, c.colour.g, c.colour.b);
        SDL_SetTextureAlphaMod(t, c.colour.a);
        const SDL_Rect src{c.tile * 64, 0, 64, 64};
        const SDL_FRect dst{c.x, c.y, 64, 64};
        SDL_RenderCopyF(window.renderer(), t, &src, &dst);
        const auto whole = canvas.readFrame();

        Background();
        DrawParams params;
        params.colour = c.colour;
        // The same tint and alpha go through drawTile, at the same fractional position and size.
        canvas.drawTile(picture, c.tile, c.x, c.y, 64, 64, params);
        const auto inParts = canvas.readFrame();
        ASSERT_EQ(whole.size(), inParts.size());
        int differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != inParts[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << name;
    }
    // One plan per tile drawn: tile 0 and tile 1.
    EXPECT_EQ(picture.texture->plans.size(), 2u) << "both tiles were drawn in parts";
    EXPECT_NE(picture.texture->solid, nullptr) << "opaque parts are copied from a sheet without alpha";
}

}  // namespace
}  // namespace zb
