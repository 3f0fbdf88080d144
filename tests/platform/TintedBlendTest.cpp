/*
 * Checks BlendTinted byte for byte against SDL's own blending blit. Source and Destination build
 * patterned 256 by 256 surfaces. Each test blits the source with SDL_BlitSurface onto one fresh
 * destination, with blend mode, colour modulation and alpha modulation set to match the tint. It
 * then runs BlendTinted onto an identical second destination and compares the two. The tests cover
 * a sweep of tints, every source and destination channel value under each alpha with SDL's
 * unmodulated blit, and placements partly or wholly off the target.
 */
#include "platform/TintedBlend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

namespace zb {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// 256 lets x and y each run over every byte value from 0 to 255 in the patterns below.
constexpr int kSide = 256;

// SDL's pitch is in bytes, so pitch / 4 gives the row length in 32-bit words, which may be longer
// than the width. The function returns a reference so callers can write pixels through it.
uint32_t& At(SDL_Surface& s, int x, int y) { return static_cast<uint32_t*>(s.pixels)[y * (s.pitch / 4) + x]; }

// Every source alpha (x) against a spread of colours and destinations (y); one row in sixteen
// wholly transparent (its colours kept), another wholly opaque.
SurfacePtr Source() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Rows with y % 16 == 5 get alpha 0 and rows with y % 16 == 9 get alpha 255. Every
            // other pixel's alpha is its column, so pixel (3, 20) has alpha 3.
            const uint32_t alpha = y % 16 == 5 ? 0 : y % 16 == 9 ? 255 : uint32_t(x);
            // Red is y, green mixes x and y masked to a byte, and blue is 255 - y. The colours
            // therefore do not depend on the alpha chosen above.
            At(*s, x, y) = (alpha << 24) | (uint32_t(y) << 16) | (uint32_t((x * 7 + y * 3) & 255) << 8) | uint32_t(255 - y);
        }
    return s;
}

SurfacePtr Destination() {
    // The tests compare whole 32-bit words, top byte included, so the blend must leave that byte
    // exactly as SDL's blit leaves it.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888), &SDL_FreeSurface);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            // The unused top byte set, as an opaque copy from a sheet without alpha leaves it.
            At(*s, x, y) = 0xFF000000u | (uint32_t((x * 13 + y) & 255) << 16) | (uint32_t(y) << 8) | uint32_t((x + y * 5) & 255);
    return s;
}

// Builds the pixel view as {pixels, stride in words, width, height}, the same order the tests use
// to pass a source view to BlendTinted.
PixelRows<uint32_t> Rows(SDL_Surface& s) { return {static_cast<uint32_t*>(s.pixels), s.pitch / 4, s.w, s.h}; }

TEST(TintedBlend, GivesSdlsOwnBytesForEveryAlphaAndTintAndWithoutTint) {
    const SurfacePtr source = Source();
    // The blend mode makes SDL mix the source in by its alpha instead of copying it.
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
    std::vector<Colour> tints;
    // Alpha-only tints from 0 to 254, with the colour left at full white.
    for (int a = 0; a < 255; ++a) tints.push_back({255, 255, 255, static_cast<uint8_t>(a)});  // faded
    tints.push_back({255, 255, 255, 255});                                                   // plain
    tints.push_back({255, 180, 90, 255});                                                    // tinted
    tints.push_back({0, 0, 0, 255});
    tints.push_back({200, 1, 254, 30});                                                      // both
    for (const Colour& tint : tints) {
        // Both destinations are rebuilt for every tint, so no earlier blend builds up in them.
        const SurfacePtr bySdl = Destination(), byUs = Destination();
        // The source surface is shared by all tints, so both modulations are reset on each pass
        // before SDL blits.
        SDL_SetSurfaceColorMod(source.get(), tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(source.get(), tint.a);
        ASSERT_EQ(SDL_BlitSurface(source.get(), nullptr, bySdl.get(), nullptr), 0);
        const PixelRows<uint32_t> from = Rows(*source);
        BlendTinted({from.first, from.stride, from.width, from.height}, Rows(*byUs), 0, 0, tint);
        // ASSERT stops at the first differing pixel, and the message names the tint and the
        // position.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                ASSERT_EQ(At(*byUs, x, y), At(*bySdl, x, y)) << "tint " << int(tint.r) << "," << int(tint.g) << ","
                                                            << int(tint.b) << "," << int(tint.a) << " at " << x << "," << y;
    }
}

TEST(TintedBlend, WithoutTintGivesSdlsOwnBytesForEverySourceDestinationAndAlpha) {
    SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
    // Puts v, 255 - v and v ^ 0x5A in the three colour bytes. One sweep of v from 0 to 255 then
    // gives each channel every value.
    const auto channels = [](uint32_t v) { return (v << 16) | ((255 - v) << 8) | (v ^ 0x5Au); };
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
        // Each source value (x) over each destination value (y), in every channel.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) At(*source, x, y) = (alpha << 24) | channels(uint32_t(x));
        const SurfacePtr bySdl = Destination(), byUs = Destination();
        for (SDL_Surface* target : {bySdl.get(), byUs.get()})
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) At(*target, x, y) = (uint32_t((x * 7) & 255) << 24) | channels(uint32_t(y));
        ASSERT_EQ(SDL_BlitSurface(source.get(), nullptr, bySdl.get(), nullptr), 0);
        const PixelRows<uint32_t> from = Rows(*source);
        BlendTinted({from.first, from.stride, from.width, from.height}, Rows(*byUs), 0, 0, Colour{});
        // memcmp runs over pitch * kSide bytes, which covers every row in full.
        ASSERT_EQ(std::memcmp(byUs->pixels, bySdl->pixels, static_cast<size_t>(bySdl->pitch) * kSide), 0) << "alpha " << alpha;
    }
}

TEST(TintedBlend, IsCutToTheTargetOnEverySide) {
    const SurfacePtr source = Source();
    const PixelRows<uint32_t> from = Rows(*source);
    const Colour tint{255, 255, 255, 128};
    struct Case {
        int x, y;
    };
    // Offsets that cut the source at each edge, or move it off the target. For {-101, 0}, only
    // source columns 101 to 255 land, on target columns 0 to 154. {-300, 10} and {256, 0} lie
    // wholly outside, so the target must stay untouched.
    for (const Case c : {Case{-101, 0}, Case{0, -255}, Case{201, 150}, Case{-300, 10}, Case{256, 0}, Case{-50, 201}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const SurfacePtr target = Destination(), expected = Destination();
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
        // No colour modulation is set here, matching the tint's white colour. The alpha modulation
        // carries the tint's 128.
        SDL_SetSurfaceAlphaMod(source.get(), tint.a);
        SDL_Rect at{c.x, c.y, kSide, kSide};
        // SDL clips the blit to the destination surface, and BlendTinted must clip the same way.
        ASSERT_EQ(SDL_BlitSurface(source.get(), nullptr, expected.get(), &at), 0);
        BlendTinted({from.first, from.stride, from.width, from.height}, Rows(*target), c.x, c.y, tint);
        ASSERT_EQ(std::memcmp(target->pixels, expected->pixels, static_cast<size_t>(target->pitch) * kSide), 0);
    }
}

}  // namespace
}  // namespace zb
