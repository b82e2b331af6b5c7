#pragma once

#include <cstdint>

namespace platform::pixel {

// Rows of pixels blended normally over an opaque picture, several pixels at
// a time where the processor allows. Each gives, pixel for pixel, what
// `blend(dst[i], src, BlendMode::Normal, true)` gives: a source alpha of 0
// leaves the pixel as it was, any other alpha leaves it opaque. Pixels are
// 0xAARRGGBB, not premultiplied.

// dst[i] takes src[i] over it, for i in [0, n).
void overOpaqueRow(uint32_t* dst, const uint32_t* src, int n);
// dst[i] takes the one colour `src` over it, for i in [0, n).
void colourOverOpaqueRow(uint32_t* dst, int n, uint32_t src);
// dst[i] takes the colour of `argb` over it with the alpha
// alpha(argb) × coverage[i] / 255 (rounded down), as a glyph's coverage
// paints it, for i in [0, n).
void coverageOverOpaqueRow(uint32_t* dst, const uint8_t* coverage, int n, uint32_t argb);

}  // namespace platform::pixel
