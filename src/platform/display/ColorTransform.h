#pragma once

#include <cstdint>

namespace platform {

// Per-channel multipliers and offsets applied to an object's colours:
// out = in * multiplier + offset (offsets in 0..255 units).
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  // A tint to `rgb` (0xRRGGBB): colour multipliers 0, offsets the colour's
  // channels; alpha is left as it is.
  void setColor(uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
  }
  // The colour offsets as 0xRRGGBB.
  uint32_t color() const {
    auto c = [](double v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return c(redOffset) << 16 | c(greenOffset) << 8 | c(blueOffset);
  }
  bool isIdentity() const { return *this == ColorTransform{}; }
  // This transform applied after `inner` (the parent's applied to the child's).
  ColorTransform concat(const ColorTransform& inner) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * inner.redMultiplier;
    r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
    r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
    r.redOffset = inner.redOffset * redMultiplier + redOffset;
    r.greenOffset = inner.greenOffset * greenMultiplier + greenOffset;
    r.blueOffset = inner.blueOffset * blueMultiplier + blueOffset;
    r.alphaOffset = inner.alphaOffset * alphaMultiplier + alphaOffset;
    return r;
  }
  friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace platform
