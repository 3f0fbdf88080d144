/*
 * Blends rows of 0xAARRGGBB pixels onto 0x00RRGGBB pixels with the header's two formulas. Each
 * formula has a scalar function and, under SSE2, a four-pixel form that widens bytes to 16-bit
 * lanes; the two must write the same bytes. BlendTintedRow picks the formula once per row and runs
 * the wide form while four pixels remain. BlendTinted clips a source rectangle to the target, one
 * row call at a time.
 */
#include "platform/TintedBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstddef>

namespace zb {

namespace {

// x / 255 for every x from 0 to 255 * 255, without a division.
constexpr uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Because Div255 is exact, colour * a / 255 is at most a and destination * (255 - a) / 255 at most
// 255 - a. Each sum therefore stays within 255 and never carries into the next byte, and the top
// byte comes out zero. Example: source alpha 255 with tint alpha 128 gives a = 128.
uint32_t TintedPixel(uint32_t s, uint32_t d, Colour tint) {
    const uint32_t a = Div255((s >> 24) * tint.a);
    uint32_t r = Div255(((s >> 16) & 0xFF) * tint.r);
    uint32_t g = Div255(((s >> 8) & 0xFF) * tint.g);
    uint32_t b = Div255((s & 0xFF) * tint.b);
    // Multiplying by 255 and dividing by 255 changes nothing, so a = 255 needs no exception.
    r = Div255(r * a);
    g = Div255(g * a);
    b = Div255(b * a);
    r += Div255((255 - a) * ((d >> 16) & 0xFF));
    g += Div255((255 - a) * ((d >> 8) & 0xFF));
    b += Div255((255 - a) * (d & 0xFF));
    return (r << 16) | (g << 8) | b;
}

// Each term rounds down through a shift by 8, not a division by 255. Example: a = 128, source 200
// and destination 100 give 100 + 49 = 149.
uint32_t PlainPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The top byte takes the source's at full weight, as SDL's unused byte does.
        const uint32_t weight = shift == 24 ? 255 : a;
        const uint32_t channel = ((((s >> shift) & 0xFF) * weight) >> 8) + ((((d >> shift) & 0xFF) * (255 - a)) >> 8);
        out |= channel << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Every 16-bit lane divided by 255, each lane at most 255 * 255.
inline __m128i Div255Lanes(__m128i x) {
    // The largest input, 65025, becomes 65280 before the shift, which still fits an unsigned lane.
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha in all four of its 16-bit lanes (B, G, R, A for two pixels).
inline __m128i AlphaLanes(__m128i pixels) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xFF), 0xFF); }

// The alpha lane is tinted first, so AlphaLanes then yields the modulated alpha. Every product is
// at most 255 * 255, so mullo's low 16 bits are the whole product.
inline __m128i TintedLanes(__m128i s, __m128i d, __m128i tint) {
    s = Div255Lanes(_mm_mullo_epi16(s, tint));
    const __m128i a = AlphaLanes(s);
    s = Div255Lanes(_mm_mullo_epi16(s, a));
    return _mm_add_epi16(s, Div255Lanes(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), a), d)));
}

void TintedFour(const uint32_t* source, uint32_t* destination, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i noTopByte = _mm_set1_epi32(0x00FFFFFF);
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination));
    __m128i out;
    // Only the alpha bytes are compared with zero. The skipped result still goes through the final
    // mask, so the top bytes are cleared as in the scalar path.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_andnot_si128(noTopByte, s), zero)) == 0xFFFF) {
        out = d;  // four wholly transparent pixels leave the colours as they are
    } else {
        const __m128i low = TintedLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint);
        const __m128i high = TintedLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint);
        out = _mm_packus_epi16(low, high);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), _mm_and_si128(out, noTopByte));
}

inline __m128i PlainLanes(__m128i s, __m128i d) {
    const __m128i a = AlphaLanes(s);
    // OR with 255 gives the alpha lanes full source weight, as PlainPixel does; XOR with 255
    // equals 255 - a for any a from 0 to 255.
    const __m128i sourceWeight = _mm_or_si128(a, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
    const __m128i destinationWeight = _mm_xor_si128(a, _mm_set1_epi16(255));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sourceWeight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, destinationWeight), 8));
}

void PlainFour(const uint32_t* source, uint32_t* destination) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i solid = _mm_cmpeq_epi32(alpha, alphaMask);
    const int clearBits = _mm_movemask_epi8(clear), solidBits = _mm_movemask_epi8(solid);
    if (clearBits == 0xFFFF) return;
    if (solidBits == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), s);
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination));
    const __m128i blended = _mm_packus_epi16(PlainLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                             PlainLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    // Transparent pixels leave the destination whole, opaque ones are copied whole.
    const __m128i kept = _mm_or_si128(clear, solid);
    const __m128i out = _mm_or_si128(_mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(solid, s)),
                                     _mm_andnot_si128(kept, blended));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), out);
}
#endif

}  // namespace

// The scalar loop finishes the zero to three pixels the wide loop leaves, or all of them without
// SSE2. Example: count 7 blends pixels 0 to 3 at once, then 4, 5 and 6 singly. A count of zero or
// less writes nothing.
void BlendTintedRow(const uint32_t* source, uint32_t* destination, int count, Colour tint) {
    int i = 0;
    if (IsPlain(tint)) {
#if defined(__SSE2__)
        for (; i + 4 <= count; i += 4) PlainFour(source + i, destination + i);
#endif
        for (; i < count; ++i) destination[i] = PlainPixel(source[i], destination[i]);
        return;
    }
#if defined(__SSE2__)
    const __m128i lanes = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    for (; i + 4 <= count; i += 4) TintedFour(source + i, destination + i, lanes);
#endif
    for (; i < count; ++i) destination[i] = TintedPixel(source[i], destination[i], tint);
}

// Example: x = -3, a source 10 wide and a target 800 wide give left 3 and right 10, so seven
// pixels from source column 3 land at target column 0. A source wholly outside gives a count or
// row range of zero or less, and nothing is written.
void BlendTinted(PixelRows<const uint32_t> source, PixelRows<uint32_t> target, int x, int y, Colour tint) {
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(source.width, target.width - x), bottom = std::min(source.height, target.height - y);
    for (int row = top; row < bottom; ++row)
        BlendTintedRow(source.first + static_cast<ptrdiff_t>(row) * source.stride + left,
                       target.first + static_cast<ptrdiff_t>(y + row) * target.stride + x + left, right - left, tint);
}

}  // namespace zb
