#pragma once
// Blending of pictures straight into the software renderer's framebuffer with SDL 2's own
// arithmetic, four pixels at a time: the same bytes SDL's blits write, several times sooner.
// Tinted or faded (SDL blends those one channel at a time in plain C):
//   s = s * mod / 255 (every channel, alpha included);
//   colour = colour * a / 255 where a = the modulated alpha, unless a is 255;
//   destination = colour + (255 - a) * destination / 255, its unused top byte cleared.
// Plain (SDL's MMX blend, one pixel at a time), a the source's alpha:
//   a = 0: the destination stays; a = 255: the source is copied whole;
//   otherwise each byte = (s * a >> 8) + (d * (255 - a) >> 8), the top byte with 255 for a.
#include <cstdint>

#include "platform/Canvas.h"

namespace zb {

// White and wholly opaque: the picture's own colours, blended as SDL blends without modulation.
inline bool IsPlain(Colour c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// Blends `count` pixels of 0xAARRGGBB onto pixels of 0x00RRGGBB.
void BlendTintedRow(const uint32_t* source, uint32_t* destination, int count, Colour tint);

// Rows of 32-bit pixels, `stride` pixels apart.
template <class Pixel>
struct PixelRows {
    Pixel* first = nullptr;
    int stride = 0;
    int width = 0, height = 0;
};

// Blends the whole source with its top-left corner at (x, y) of the target, cut to the target.
void BlendTinted(PixelRows<const uint32_t> source, PixelRows<uint32_t> target, int x, int y, Colour tint);

}  // namespace zb
