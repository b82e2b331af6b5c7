#include "platform/display/PixelRows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/display/PixelBlend.h"

namespace platform::pixel {

namespace {

// One pixel as `blend` with the normal mode gives it over an opaque pixel.
[[gnu::always_inline]] inline uint32_t overOne(uint32_t s, uint32_t d) {
  const uint32_t a = alpha(s);
  return a == 0 ? d : overOpaque(s, a, d);
}

#if defined(__SSE2__)
// Four pixels at once. Each colour channel is div255(s × a + d × (255 − a)
// + 127) in a 16-bit lane, as overOpaque works it out (the sum stays below
// 65153, so neither the sum nor the division's carry leaves its lane); an
// alpha of 255 gives the source exactly, an alpha of 0 keeps the pixel.
[[gnu::always_inline]] inline __m128i overFour(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i a32 = _mm_srli_epi32(s, 24);
  const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
  const __m128i c255 = _mm_set1_epi16(255), c127 = _mm_set1_epi16(127), c1 = _mm_set1_epi16(1);
  const __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
  auto half = [&](__m128i sh, __m128i dh, __m128i ah) {
    __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sh, ah), _mm_mullo_epi16(dh, _mm_sub_epi16(c255, ah))),
                              c127);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, c1), _mm_srli_epi16(v, 8)), 8);
  };
  __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo),
                                 half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi));
  out = _mm_or_si128(out, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  const __m128i keep = _mm_cmpeq_epi32(a32, zero);
  return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, out));
}
#endif

}  // namespace

void overOpaqueRow(uint32_t* dst, const uint32_t* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u)), zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Pictures and glyphs are mostly solid or clear: four opaque pixels
    // replace the target, four clear ones leave it.
    const __m128i a = _mm_and_si128(s, alphas);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), overFour(s, d));
  }
#endif
  for (; i < n; ++i) dst[i] = overOne(src[i], dst[i]);
}

void colourOverOpaqueRow(uint32_t* dst, int n, uint32_t src) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i s = _mm_set1_epi32(static_cast<int>(src));
  for (; i + 4 <= n; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), overFour(s, d));
  }
#endif
  for (; i < n; ++i) dst[i] = overOne(src, dst[i]);
}

void coverageOverOpaqueRow(uint32_t* dst, const uint8_t* coverage, int n, uint32_t argb) {
  const uint32_t rgb = argb & 0xFFFFFF, a = alpha(argb);
  int i = 0;
#if defined(__SSE2__)
  if (a != 0) {
    const __m128i colour = _mm_set1_epi32(static_cast<int>(rgb)), zero = _mm_setzero_si128();
    const __m128i share = _mm_set1_epi16(static_cast<short>(a)), one = _mm_set1_epi16(1);
    for (; i + 4 <= n; i += 4) {
      uint32_t four;
      std::memcpy(&four, coverage + i, 4);
      if (four == 0) continue;  // four uncovered pixels stay
      __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
      if (a != 255) {
        // a × coverage / 255 rounded down, as div255 works it out.
        const __m128i v = _mm_mullo_epi16(c, share);
        c = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
      }
      const __m128i s = _mm_or_si128(_mm_slli_epi32(_mm_unpacklo_epi16(c, zero), 24), colour);
      if (a == 255 && four == 0xFFFFFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);  // four fully covered pixels take the colour
        continue;
      }
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), overFour(s, d));
    }
  }
#endif
  for (; i < n; ++i) dst[i] = overOne(rgb | (a * coverage[i] / 255) << 24, dst[i]);
}

}  // namespace platform::pixel
