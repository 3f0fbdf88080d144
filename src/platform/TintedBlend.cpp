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

uint32_t BlendPixel(uint32_t s, uint32_t d, Colour tint) {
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

#if defined(__SSE2__)
// Every 16-bit lane divided by 255, each lane at most 255 * 255.
inline __m128i Div255Lanes(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels as eight 16-bit lanes: B, G, R, A, B, G, R, A.
inline __m128i BlendLanes(__m128i s, __m128i d, __m128i tint) {
    s = Div255Lanes(_mm_mullo_epi16(s, tint));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    s = Div255Lanes(_mm_mullo_epi16(s, a));
    return _mm_add_epi16(s, Div255Lanes(_mm_mullo_epi16(_mm_sub_epi16(_mm_set1_epi16(255), a), d)));
}

void BlendFour(const uint32_t* source, uint32_t* destination, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i noTopByte = _mm_set1_epi32(0x00FFFFFF);
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination));
    __m128i out;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_andnot_si128(noTopByte, s), zero)) == 0xFFFF) {
        out = d;  // four wholly transparent pixels leave the colours as they are
    } else {
        const __m128i low = BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint);
        const __m128i high = BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint);
        out = _mm_packus_epi16(low, high);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination), _mm_and_si128(out, noTopByte));
}
#endif

}  // namespace

void BlendTintedRow(const uint32_t* source, uint32_t* destination, int count, Colour tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i lanes = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    for (; i + 4 <= count; i += 4) BlendFour(source + i, destination + i, lanes);
#endif
    for (; i < count; ++i) destination[i] = BlendPixel(source[i], destination[i], tint);
}

void BlendTinted(PixelRows<const uint32_t> source, PixelRows<uint32_t> target, int x, int y, Colour tint) {
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(source.width, target.width - x), bottom = std::min(source.height, target.height - y);
    for (int row = top; row < bottom; ++row)
        BlendTintedRow(source.first + static_cast<ptrdiff_t>(row) * source.stride + left,
                       target.first + static_cast<ptrdiff_t>(y + row) * target.stride + x + left, right - left, tint);
}

}  // namespace zb
