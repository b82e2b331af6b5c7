#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Filters.h"
#include "platform/display/Geometry.h"
#include "platform/display/Gradient.h"

namespace platform {

class DisplayObject;

// Colour channels, as bit flags for channel options.
enum class Channel : unsigned { Red = 1, Green = 2, Blue = 4, Alpha = 8 };

// A picture in memory: width × height pixels, each 0xAARRGGBB, not
// premultiplied, rows top to bottom. An opaque picture (transparent = false)
// keeps every alpha at 255 whatever is written.
//
// Rectangles and points are in pixels; operations clip them to both
// pictures, so parts outside do nothing. Using a disposed picture throws
// platform::Error.
class BitmapData {
 public:
  // Throws platform::Error for a negative size or one above kMaxSide.
  BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
  static constexpr int kMaxSide = 8191;

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  Rect rect() const { return {0, 0, static_cast<double>(width_), static_cast<double>(height_)}; }

  // 0 outside the picture.
  uint32_t getPixel32(int x, int y) const;
  // The colour without alpha (0xRRGGBB).
  uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
  // Ignored outside the picture.
  void setPixel32(int x, int y, uint32_t argb);
  const std::vector<uint32_t>& pixels() const;
  std::vector<uint32_t>& mutablePixels();

  void fillRect(const Rect& area, uint32_t argb);
  // Every pixel to `argb` (transparent black by default).
  void clear(uint32_t argb = 0) { fillRect(rect(), argb); }

  // Copies `src`'s pixels in `srcRect` to `dest` unchanged; with `mergeAlpha`
  // they are laid over the old ones instead.
  void copyPixels(const BitmapData& src, const Rect& srcRect, Point dest, bool mergeAlpha = false);
  // Blends `src`'s pixels in `srcRect` into this at `dest`, each channel
  // new = (src × m + old × (256 − m)) / 256 with its multiplier m in 0..256.
  void merge(const BitmapData& src, const Rect& srcRect, Point dest, unsigned redMultiplier,
             unsigned greenMultiplier, unsigned blueMultiplier, unsigned alphaMultiplier);
  // Copies one channel of `src` into one channel of this.
  void copyChannel(const BitmapData& src, const Rect& srcRect, Point dest, Channel from, Channel to);

  // Draws `src` through `matrix` (source pixels to this picture's pixels),
  // its colours through `colour`, combined by `blend`, only inside `clip`
  // (when given). With `smoothing` the source is sampled bilinearly, else
  // the nearest pixel is taken.
  void draw(const BitmapData& src, const Matrix& matrix = {}, const ColorTransform& colour = {},
            BlendMode blend = BlendMode::Normal, const Rect* clip = nullptr, bool smoothing = false);
  // Draws a display object and its children (see SoftwareRasterizer).
  void draw(const DisplayObject& object, const Matrix& matrix = {}, const ColorTransform& colour = {},
            BlendMode blend = BlendMode::Normal, const Rect* clip = nullptr, bool smoothing = false);

  // Paints `gradient` over `area`, combined by `blend`.
  void fillGradient(const Gradient& gradient, const Rect& area, BlendMode blend = BlendMode::Normal);

  // Perlin noise over the whole picture. `baseX`/`baseY`: the size of the
  // coarsest features in pixels; `octaves` layers, each of twice the
  // frequency and half the weight of the one before; `seed` picks the noise;
  // `stitch` makes the picture tile seamlessly; `fractal` sums signed noise
  // (soft clouds), otherwise absolute values are summed (turbulence).
  // `channels` (Channel flags) says which channels get noise: others are 0,
  // alpha 255. With `grey` one noise goes to red, green and blue alike.
  void perlinNoise(double baseX, double baseY, unsigned octaves, int seed, bool stitch, bool fractal,
                   unsigned channels = 7, bool grey = false);

  // Writes `src`'s pixels in `srcRect`, with an outer glow, to `dest`: the
  // alpha blurred by a box of blurX × blurY pixels `quality` times, times
  // the strength, in the glow's colour and alpha, under the picture. Throws
  // platform::Error for inner or knockout glows, which are not drawn.
  void applyFilter(const BitmapData& src, const Rect& srcRect, Point dest, const GlowFilter& glow);

  // A copy scaled by (sx, sy), its size rounded up, sampled bilinearly with
  // `smoothing`.
  BitmapData scaled(double sx, double sy, bool smoothing = true) const;
  BitmapData clone() const;

  // Marks the picture as being changed in many steps; views of it refresh
  // after `unlock`. Headless, only the state is kept.
  void lock() { ++locks_; }
  void unlock() {
    if (locks_ > 0) --locks_;
  }
  bool locked() const { return locks_ > 0; }

  // Frees the pixels; width and height become 0.
  void dispose();
  bool disposed() const { return disposed_; }

 private:
  void checkLive() const;
  // Blends one non-premultiplied pixel into the one at index `i`.
  void blendAt(size_t i, uint32_t src, BlendMode mode);

  int width_;
  int height_;
  bool transparent_;
  std::vector<uint32_t> pixels_;
  int locks_ = 0;
  bool disposed_ = false;
};

}  // namespace platform
