#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/display/BlendMode.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"
#include "platform/display/PixelRows.h"

namespace platform::pixel {

// Pixel helpers shared by bitmap operations and the rasteriser. Pixels are
// 0xAARRGGBB, not premultiplied.

inline uint32_t alpha(uint32_t p) { return p >> 24; }
inline uint32_t red(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t green(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t blue(uint32_t p) { return p & 0xFF; }
inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
inline uint32_t clampByte(double v) { return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<uint32_t>(v + 0.5); }

// A pixel through a colour transform.
inline uint32_t transform(uint32_t p, const ColorTransform& c) {
  return pack(clampByte(alpha(p) * c.alphaMultiplier + c.alphaOffset), clampByte(red(p) * c.redMultiplier + c.redOffset),
              clampByte(green(p) * c.greenMultiplier + c.greenOffset),
              clampByte(blue(p) * c.blueMultiplier + c.blueOffset));
}

// v / 255 for v < 65535, without a division.
[[gnu::always_inline]] inline uint32_t div255(uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }
// div255 of two 16-bit lanes at once (bits 0-15 and 16-31, each below
// 65408), the results in bits 0-7 and 16-23.
[[gnu::always_inline]] inline uint32_t div255x2(uint32_t v) {
  return ((v + 0x00010001 + ((v >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}
// Over an opaque pixel `d`: each colour channel (s × sa + d × (255 − sa) +
// 127) / 255, red and blue side by side in one word.
[[gnu::always_inline]] inline uint32_t overOpaque(uint32_t s, uint32_t sa, uint32_t d) {
  uint32_t k = 255 - sa;
  uint32_t rb = (s & 0xFF00FF) * sa + (d & 0xFF00FF) * k + 0x007F007F;
  uint32_t g = ((s >> 8) & 0xFF) * sa + ((d >> 8) & 0xFF) * k + 127;
  return 0xFF000000 | div255x2(rb) | div255(g) << 8;
}

// `src` blended normally over the opaque pixel `dst`.
[[gnu::always_inline]] inline uint32_t overOpaquePixel(uint32_t src, uint32_t dst) {
  const uint32_t a = alpha(src);
  if (a == 255) return src;
  return a == 0 ? dst : overOpaque(src, a, dst);
}

// Combines `src` into `dst`. The blended colour shows where something lies
// below; the plain source colour where nothing does. With `opaqueDest` the
// result keeps alpha 255.
[[gnu::always_inline]] inline void blend(uint32_t& dst, uint32_t src, BlendMode mode, bool opaqueDest) {
  uint32_t sa8 = alpha(src);
  if (sa8 == 0) return;
  uint32_t da8 = opaqueDest ? 255 : alpha(dst);
  if (mode == BlendMode::Normal) {
    if (sa8 == 255 || da8 == 0) {
      dst = opaqueDest ? src | 0xFF000000 : src;
      return;
    }
    if (da8 == 255) {
      dst = overOpaque(src, sa8, dst);
      return;
    }
  }
  double sa = sa8 / 255.0, da = da8 / 255.0;
  double oa = sa + da * (1 - sa);
  auto channel = [&](uint32_t s8, uint32_t d8) {
    double s = s8 / 255.0, d = d8 / 255.0, mixed = s;
    if (mode == BlendMode::Multiply) mixed = s * d;
    else if (mode == BlendMode::Add) mixed = std::min(1.0, s + d);
    double cs = (1 - da) * s + da * mixed;
    return clampByte((sa * cs + da * (1 - sa) * d) / oa * 255);
  };
  dst = pack(opaqueDest ? 255 : clampByte(oa * 255), channel(red(src), red(dst)), channel(green(src), green(dst)),
             channel(blue(src), blue(dst)));
}

// Blends one colour into `n` pixels from `dst` on.
inline void blendRow(uint32_t* dst, int n, uint32_t src, BlendMode mode, bool opaqueDest) {
  uint32_t sa = alpha(src);
  if (sa == 0 || n <= 0) return;
  if (mode == BlendMode::Normal && sa == 255) {
    std::fill_n(dst, n, opaqueDest ? src | 0xFF000000 : src);
    return;
  }
  if (mode == BlendMode::Normal && opaqueDest) {
    colourOverOpaqueRow(dst, n, src);
    return;
  }
  for (int i = 0; i < n; ++i) blend(dst[i], src, mode, opaqueDest);
}

// One axis of the pixels of a row mapped through a matrix: the mapped value
// at the centre of pixel 0 is `start` (given with each row) and grows by
// `step` per pixel.
class SpanAxis {
 public:
  explicit SpanAxis(double step) : step_(step), perStep_(step == 0 ? 0 : 1 / step) {}

  // Narrows [x0, x1) in place to a run holding every pixel of the row whose
  // centre maps into [lo, hi), and at most a few pixels more at each end:
  // the caller tests the ends (the pixels that map inside are one run, each
  // bound being crossed once along the row).
  void narrow(double start, double lo, double hi, int& x0, int& x1) const {
    if (step_ == 0) {
      if (!(start >= lo && start < hi)) x1 = x0;
      return;
    }
    // start + x·step within [lo, hi): x within [(lo − start)/step, (hi − start)/step)
    // (swapped when step < 0), worked out with the step's reciprocal: a few
    // units in the last place off the quotient, far less than the pixel of
    // slack at each end.
    double a = (lo - start) * perStep_, b = (hi - start) * perStep_;
    if (a > b) std::swap(a, b);
    // Both ends held to a range an int takes: a nearly level step puts them
    // far beyond the row, on either side.
    const int first = static_cast<int>(std::clamp(std::ceil(a), -1e9, 1e9));
    const int last = static_cast<int>(std::clamp(std::ceil(b), -1e9, 1e9));
    x0 = std::max(x0, first - 2);
    x1 = std::min(x1, last + 2);
  }

 private:
  double step_, perStep_;
};

// A picture drawn through a matrix without a turn, `inv` being its inverse
// (inv.b == inv.c == 0): the source column of the centre of target column
// `x` (the same on every row), and the source row of target row `y`. A
// target pixel is drawn when both lie inside the picture.
inline double sourceColumn(const Matrix& inv, int x) { return inv.apply({0.5, 0.5}).x + x * inv.a; }
inline double sourceRow(const Matrix& inv, int y) { return inv.apply({0.5, y + 0.5}).y; }

}  // namespace platform::pixel
