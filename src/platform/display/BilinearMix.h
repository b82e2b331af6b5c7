#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/display/PixelBlend.h"

namespace platform::pixel {

// The bilinear mix of four pixels, q0 and q1 on the upper row, q2 and q3 on
// the lower, `wx` and `wy` (0 to 255, in 256ths) the weights of the right
// column and of the lower row. Mixed premultiplied, so that transparent
// pixels do not darken their neighbours: with all four opaque each channel
// is (Σ c × weight + 32768) >> 16, the weights adding up to 65536.

// One channel at a time, for any four pixels.
inline uint32_t bilinearMixScalar(uint32_t q0, uint32_t q1, uint32_t q2, uint32_t q3, uint32_t wx, uint32_t wy) {
  const uint32_t q[4] = {q0, q1, q2, q3};
  const uint32_t wt[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
  if ((q0 & q1 & q2 & q3) >> 24 == 255) {
    // Red and blue side by side in one 64-bit sum: each lane stays below
    // 255 × 65536, so neither reaches into the other.
    uint64_t rb = 0;
    uint32_t g = 0;
    for (int i = 0; i < 4; ++i) {
      rb += ((static_cast<uint64_t>(q[i] & 0xFF0000) << 16) | (q[i] & 0xFF)) * wt[i];
      g += green(q[i]) * wt[i];
    }
    const uint32_t r = static_cast<uint32_t>(rb >> 32), b = static_cast<uint32_t>(rb);
    return pack(255, (r + 32768) >> 16, (g + 32768) >> 16, (b + 32768) >> 16);
  }
  uint64_t a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    const uint64_t pa = static_cast<uint64_t>(alpha(q[i])) * wt[i];
    a += pa;
    r += red(q[i]) * pa;
    g += green(q[i]) * pa;
    b += blue(q[i]) * pa;
  }
  if (a == 0) return 0;
  return pack(static_cast<uint32_t>((a + 32768) >> 16), static_cast<uint32_t>((r + a / 2) / a),
              static_cast<uint32_t>((g + a / 2) / a), static_cast<uint32_t>((b + a / 2) / a));
}

// The same pixels; four opaque ones mixed in all channels at once where the
// processor allows. The sums are whole numbers, taken across each row
// (c0 × (256 − wx) + c1 × wx, below 65281, fits a 16-bit lane) and then
// down (below 255 × 65536, in 32-bit lanes): the same sums as above.
[[gnu::always_inline]] inline uint32_t bilinearMix(uint32_t q0, uint32_t q1, uint32_t q2, uint32_t q3, uint32_t wx,
                                                   uint32_t wy) {
#if defined(__SSE2__)
  if ((q0 & q1 & q2 & q3) >> 24 == 255) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(q0)), _mm_cvtsi32_si128(static_cast<int>(q1))), zero);
    const __m128i bottom = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(q2)), _mm_cvtsi32_si128(static_cast<int>(q3))), zero);
    const __m128i across = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - wx)),
                                              _mm_set1_epi16(static_cast<short>(wx)));
    __m128i t = _mm_mullo_epi16(top, across), b = _mm_mullo_epi16(bottom, across);
    t = _mm_add_epi16(t, _mm_srli_si128(t, 8));
    b = _mm_add_epi16(b, _mm_srli_si128(b, 8));
    const __m128i up = _mm_set1_epi16(static_cast<short>(256 - wy)), down = _mm_set1_epi16(static_cast<short>(wy));
    const __m128i t32 = _mm_unpacklo_epi16(_mm_mullo_epi16(t, up), _mm_mulhi_epu16(t, up));
    const __m128i b32 = _mm_unpacklo_epi16(_mm_mullo_epi16(b, down), _mm_mulhi_epu16(b, down));
    __m128i s = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(t32, b32), _mm_set1_epi32(32768)), 16);
    s = _mm_packs_epi32(s, s);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, s)));
  }
#endif
  return bilinearMixScalar(q0, q1, q2, q3, wx, wy);
}

}  // namespace platform::pixel
