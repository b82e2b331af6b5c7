/*
 * Holds a picture as one row-major array of 32-bit pixels, alpha in the top byte, and does the
 * pixel work on it: copying, mixing, drawing through a matrix, noise, glow and scaling. Copies,
 * merges and glows cut their area with clipSpan, fills and draws with pixelBox, so that what they
 * write lies inside the array. Setting, filling and copying pixels force alpha to 255 in an opaque
 * picture. Pixel work on a disposed picture is stopped by checkLive.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Error.h"
#include "platform/display/BilinearMix.h"
#include "platform/display/PerlinNoise.h"
#include "platform/display/PixelBlend.h"
#include "platform/render/SoftwareRasterizer.h"

namespace platform {

namespace {

using pixel::alpha;
using pixel::blue;
using pixel::clampByte;
using pixel::green;
using pixel::pack;
using pixel::red;
inline uint32_t chA(uint32_t p) { return alpha(p); }
inline uint32_t chR(uint32_t p) { return red(p); }
inline uint32_t chG(uint32_t p) { return green(p); }
inline uint32_t chB(uint32_t p) { return blue(p); }

int shiftOf(Channel c) {
  switch (c) {
    case Channel::Alpha: return 24;
    case Channel::Red: return 16;
    case Channel::Green: return 8;
    case Channel::Blue: return 0;
  }
  return 0;
}

// A source rectangle and destination point clipped to both pictures, in
// whole pixels.
struct Span {
  int sx, sy, dx, dy, w, h;
};

// Rounds to whole pixels, then trims source and destination together so that they stay in step.
// With x = -3, width 10, destination x 5, a source 8 wide and a destination 12 wide, the left cut
// gives source 0, destination 8, length 7, and the right cut leaves length 4.
Span clipSpan(int srcW, int srcH, const Rect& r, Point dest, int dstW, int dstH) {
  // Anything not finite or beyond 1e9 gives an empty span. The limit keeps the casts to int valid
  // and the sums in cut, at most 2e9, within an int.
  for (double v : {r.x, r.y, r.width, r.height, dest.x, dest.y})
    if (!std::isfinite(v) || std::abs(v) > 1e9) return {0, 0, 0, 0, 0, 0};
  int sx = static_cast<int>(std::lround(r.x)), sy = static_cast<int>(std::lround(r.y));
  int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
  int dx = static_cast<int>(std::lround(dest.x)), dy = static_cast<int>(std::lround(dest.y));
  auto cut = [](int& s, int& d, int& len, int srcLen, int dstLen) {
    if (s < 0) {
      d -= s;
      len += s;
      s = 0;
    }
    if (d < 0) {
      s -= d;
      len += d;
      d = 0;
    }
    // The right edge comes last, as it depends on both final starts. Without overlap the length
    // can turn negative, which becomes 0 below.
    len = std::min({len, srcLen - s, dstLen - d});
  };
  cut(sx, dx, w, srcW, dstW);
  cut(sy, dy, h, srcH, dstH);
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  return {sx, sy, dx, dy, w, h};
}

// Whole-pixel bounds of `r` inside a picture of w × h: [x0, x1) × [y0, y1).
struct PixelBox {
  int x0, y0, x1, y1;
};

// Rounds outwards, so a pixel touched only in part is included: x = 1.2 with width 2 covers [1,
// 4). Clamping comes before the cast, so a huge or infinite far edge cannot overflow an int. The
// negated comparisons also send a NaN size to the empty box.
PixelBox pixelBox(const Rect& r, int w, int h) {
  if (!(r.width > 0) || !(r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y)) return {0, 0, 0, 0};
  auto lo = [](double v, int max) { return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(max))); };
  auto hi = [](double v, int max) { return static_cast<int>(std::clamp(std::ceil(v), 0.0, static_cast<double>(max))); };
  return {lo(r.x, w), lo(r.y, h), hi(r.right(), w), hi(r.bottom(), h)};
}

// Boxes that do not meet come out with x1 below x0 or y1 below y0, so a width taken from the
// result may be negative and needs a guard.
PixelBox intersect(PixelBox a, PixelBox b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// One axis of a bilinear sample at `t` (pixel-centre coordinates, inside
// [0, n)): the two neighbours, edges clamped, and the weight of the second
// in 8-bit fixed point.
struct BilinearAxis {
  int i0, i1;
  uint32_t w;
  // Pixel i has its centre at i + 0.5, hence the shift by half. For t = 2.75 and n = 4, scaled is
  // 576, so the neighbours are 2 and 3, the second with weight 64 of 256. For t = 0.25, scaled is
  // -64, so i is -1 and both neighbours clamp to 0, whatever the weight.
  [[gnu::always_inline]] static BilinearAxis at(double t, int n) {
    // t lies within the picture, so the product fits an int and truncation
    // corrected below whole values is floor.
    double scaled = (t - 0.5) * 256;
    int f = static_cast<int>(scaled);
    // The cast rounds towards zero, so -0.3 becomes 0 and has to be taken down to -1 to get the
    // floor.
    f -= static_cast<double>(f) > scaled ? 1 : 0;
    int i = f >> 8;
    return {std::clamp(i, 0, n - 1), std::clamp(i + 1, 0, n - 1), static_cast<uint32_t>(f & 255)};
  }
};

// The bilinear mix of the four pixels at columns x0, x1 and rows y0, y1.
[[gnu::always_inline]] inline uint32_t bilinear(const uint32_t* px, int w, int x0, int x1, int y0, int y1, uint32_t wx,
                                                uint32_t wy) {
  const uint32_t* upper = px + static_cast<size_t>(y0) * w;
  const uint32_t* lower = px + static_cast<size_t>(y1) * w;
  return pixel::bilinearMix(upper[x0], upper[x1], lower[x0], lower[x1], wx, wy);
}

// Blends the pixels `at(i)` for i in [from, to) over the opaque row `out`
// (out[i] takes at(i)), a stretch at a time.
template <typename PixelAt>
void gatherOver(uint32_t* out, int from, int to, PixelAt at) {
  constexpr int kStretch = 128;
  uint32_t stretch[kStretch];
  for (int i = from; i < to; i += kStretch) {
    const int n = std::min(kStretch, to - i);
    for (int k = 0; k < n; ++k) stretch[k] = at(i + k);
    pixel::overOpaqueRow(out + i, stretch, n);
  }
}

// Bilinear sample at (u, v) in pixel-centre coordinates.
[[gnu::always_inline]] inline uint32_t sampleBilinear(const uint32_t* px, int w, int h, double u, double v) {
  BilinearAxis x = BilinearAxis::at(u, w), y = BilinearAxis::at(v, h);
  return bilinear(px, w, x.i0, x.i1, y.i0, y.i1, x.w, y.w);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
  // Zero sides are allowed and give an empty picture. The test comes before the allocation, since
  // a negative side cast to size_t would ask for a huge array.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
    throw Error("invalid bitmap size " + std::to_string(width) + " x " + std::to_string(height));
  if (!transparent_) fillColor |= 0xFF000000;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fillColor);
}

void BitmapData::checkLive() const {
  if (disposed_) throw Error("bitmap data used after dispose");
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  checkLive();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  checkLive();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = transparent_ ? argb : argb | 0xFF000000;
}

const std::vector<uint32_t>& BitmapData::pixels() const {
  checkLive();
  return pixels_;
}

// Writes through this reference skip the forcing of alpha that setPixel32 does for an opaque
// picture. The vector must keep its length of width times height, which the other methods index
// by.
std::vector<uint32_t>& BitmapData::mutablePixels() {
  checkLive();
  return pixels_;
}

void BitmapData::fillRect(const Rect& area, uint32_t argb) {
  checkLive();
  if (!transparent_) argb |= 0xFF000000;
  PixelBox b = pixelBox(area, width_, height_);
  for (int y = b.y0; y < b.y1; ++y)
    std::fill_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_ + b.x0, std::max(0, b.x1 - b.x0), argb);
}

void BitmapData::blendAt(size_t i, uint32_t src, BlendMode mode) { pixel::blend(pixels_[i], src, mode, !transparent_); }

void BitmapData::copyPixels(const BitmapData& src, const Rect& srcRect, Point dest, bool mergeAlpha) {
  checkLive();
  src.checkLive();
  Span s = clipSpan(src.width_, src.height_, srcRect, dest, width_, height_);
  if (s.w == 0 || s.h == 0) return;
  // Copy through a buffer when a picture copies onto itself.
  std::vector<uint32_t> rows;
  const uint32_t* from = src.pixels_.data();
  int stride = src.width_, ox = s.sx, oy = s.sy;
  if (&src == this) {
    rows.resize(static_cast<size_t>(s.w) * s.h);
    for (int y = 0; y < s.h; ++y)
      std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(s.sy + y) * width_ + s.sx, s.w,
                  rows.begin() + static_cast<ptrdiff_t>(y) * s.w);
    from = rows.data();
    stride = s.w;
    ox = oy = 0;
  }
  for (int y = 0; y < s.h; ++y) {
    const uint32_t* in = from + static_cast<size_t>(oy + y) * stride + ox;
    size_t out = static_cast<size_t>(s.dy + y) * width_ + s.dx;
    for (int x = 0; x < s.w; ++x) {
      uint32_t p = src.transparent_ ? in[x] : in[x] | 0xFF000000;
      if (mergeAlpha) blendAt(out + x, p, BlendMode::Normal);
      else pixels_[out + x] = transparent_ ? p : p | 0xFF000000;
    }
  }
}

void BitmapData::merge(const BitmapData& src, const Rect& srcRect, Point dest, unsigned redMultiplier,
                       unsigned greenMultiplier, unsigned blueMultiplier, unsigned alphaMultiplier) {
  checkLive();
  src.checkLive();
  // Merging onto itself reads from a clone, so that pixels already mixed are not mixed again;
  // otherwise an empty 0 x 0 picture stands in and costs no copy.
  BitmapData copy = &src == this ? src.clone() : BitmapData(0, 0);
  const BitmapData& from = &src == this ? copy : src;
  Span s = clipSpan(from.width_, from.height_, srcRect, dest, width_, height_);
  // Multipliers run from 0, which keeps the destination, to 256, which takes the source. Larger
  // ones are cut to 256, as 256 - k would wrap round in unsigned arithmetic. Source 200 over
  // destination 100 with k = 64 gives (12800 + 19200) / 256 = 125.
  unsigned m[4] = {std::min(alphaMultiplier, 256u), std::min(redMultiplier, 256u), std::min(greenMultiplier, 256u),
                   std::min(blueMultiplier, 256u)};
  auto mix = [](uint32_t sv, uint32_t dv, unsigned k) { return (sv * k + dv * (256 - k)) / 256; };
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      uint32_t sp = from.pixels_[static_cast<size_t>(s.sy + y) * from.width_ + s.sx + x];
      if (!from.transparent_) sp |= 0xFF000000;
      uint32_t& dp = pixels_[static_cast<size_t>(s.dy + y) * width_ + s.dx + x];
      uint32_t a = transparent_ ? mix(chA(sp), chA(dp), m[0]) : 255;
      dp = pack(a, mix(chR(sp), chR(dp), m[1]), mix(chG(sp), chG(dp), m[2]), mix(chB(sp), chB(dp), m[3]));
    }
  }
}

void BitmapData::copyChannel(const BitmapData& src, const Rect& srcRect, Point dest, Channel from, Channel to) {
  checkLive();
  src.checkLive();
  // An opaque picture has no alpha to set, so the call leaves it unchanged.
  if (to == Channel::Alpha && !transparent_) return;
  BitmapData copy = &src == this ? src.clone() : BitmapData(0, 0);
  const BitmapData& source = &src == this ? copy : src;
  Span s = clipSpan(source.width_, source.height_, srcRect, dest, width_, height_);
  int fs = shiftOf(from), ts = shiftOf(to);
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      uint32_t sp = source.pixels_[static_cast<size_t>(s.sy + y) * source.width_ + s.sx + x];
      if (!source.transparent_) sp |= 0xFF000000;
      uint32_t v = (sp >> fs) & 0xFF;
      uint32_t& dp = pixels_[static_cast<size_t>(s.dy + y) * width_ + s.dx + x];
      dp = (dp & ~(0xFFu << ts)) | v << ts;
    }
  }
}

void BitmapData::draw(const BitmapData& src, const Matrix& matrix, const ColorTransform& colour, BlendMode blend,
                      const Rect* clip, bool smoothing) {
  checkLive();
  src.checkLive();
  if (src.width_ == 0 || src.height_ == 0) return;
  BitmapData copy = &src == this ? src.clone() : BitmapData(0, 0);
  const BitmapData& from = &src == this ? copy : src;
  // Apart from whole-pixel moves, the loops run over destination pixels and ask the inverse where
  // each centre came from, so an enlarged or turned picture has no holes.
  Matrix inv = matrix.inverted();
  if (!std::isfinite(inv.a) || !std::isfinite(inv.tx) || !std::isfinite(inv.ty)) return;
  PixelBox box = pixelBox(matrix.mapRect(from.rect()), width_, height_);
  if (clip) box = intersect(box, pixelBox(*clip, width_, height_));
  // Most draws change no colour or only the alpha (a faded object).
  bool plainColour = colour.isIdentity();
  ColorTransform alphaPart;
  alphaPart.alphaMultiplier = colour.alphaMultiplier;
  bool alphaOnly = !plainColour && colour == alphaPart && colour.alphaMultiplier >= 0;
  // A faded object's alpha, looked up by source alpha.
  uint32_t fade[256];
  // With a multiplier of 0.5, source alpha 200 looks up 100, already shifted into the top byte.
  if (alphaOnly)
    for (uint32_t a = 0; a < 256; ++a) fade[a] = clampByte(a * colour.alphaMultiplier) << 24;
  auto tone = [&](uint32_t p) __attribute__((always_inline)) {
    if (plainColour) return p;
    if (alphaOnly) return (p & 0xFFFFFF) | fade[chA(p)];
    return pixel::transform(p, colour);
  };
  // Blended normally, plain or faded, into an opaque picture: the pixels of
  // a row are blended over together (see PixelRows).
  const bool rowsOver = blend == BlendMode::Normal && !transparent_ && (plainColour || alphaOnly);
  // A move by whole pixels needs neither sampling nor interpolation.
  bool whole = matrix.a == 1 && matrix.b == 0 && matrix.c == 0 && matrix.d == 1 && matrix.tx == std::floor(matrix.tx) &&
               matrix.ty == std::floor(matrix.ty);
  if (whole) {
    int ox = static_cast<int>(matrix.tx), oy = static_cast<int>(matrix.ty);
    // After this cut, y - oy and box.x0 - ox lie inside the source for each row drawn, so the
    // pixels can be indexed without a test for each.
    box = intersect(box, {ox, oy, ox + from.width_, oy + from.height_});
    uint32_t force = from.transparent_ ? 0 : 0xFF000000;
    for (int y = box.y0; y < box.y1; ++y) {
      const uint32_t* in = from.pixels_.data() + static_cast<size_t>(y - oy) * from.width_ + (box.x0 - ox);
      uint32_t* out = pixels_.data() + static_cast<size_t>(y) * width_ + box.x0;
      int n = box.x1 - box.x0;
      if (rowsOver) {
        if (plainColour && force) {
          for (int i = 0; i < n; ++i) out[i] = in[i] | force;  // opaque over anything: a copy
        } else if (plainColour) {
          pixel::overOpaqueRow(out, in, n);
        } else {
          gatherOver(out, 0, n, [&](int i) { return tone(in[i] | force); });
        }
        continue;
      }
      // Reached only with a transparent destination, since rowsOver has taken the opaque one. A
      // source pixel with alpha 255 simply replaces what is there; the others need the full blend.
      if (plainColour && blend == BlendMode::Normal) {
        for (int i = 0; i < n; ++i) {
          uint32_t p = in[i] | force;
          if (p >> 24 == 255) out[i] = p;
          else pixel::blend(out[i], p, blend, !transparent_);
        }
        continue;
      }
      for (int i = 0; i < n; ++i) pixel::blend(out[i], tone(in[i] | force), blend, !transparent_);
    }
    return;
  }
  // The width test matters: a clip that misses the picture can leave x1 below x0, and the negative
  // width cast to size_t would ask for an enormous column table.
  if (inv.b == 0 && inv.c == 0 && box.x1 > box.x0) {
    // Scaled without a turn: a column's source x is the same on every row
    // (row.x does not depend on y) and a row's source y the same along it,
    // so both are worked out once, as the general path below works them out.
    struct Column {
      bool inside;
      int x, x0, x1;  // nearest; bilinear neighbours
      uint32_t wx;
    };
    std::vector<Column> columns(static_cast<size_t>(box.x1 - box.x0));
    for (int x = box.x0; x < box.x1; ++x) {
      double u = pixel::sourceColumn(inv, x);
      Column& c = columns[static_cast<size_t>(x - box.x0)];
      c.inside = u >= 0 && u < from.width_;
      if (!c.inside) continue;
      c.x = static_cast<int>(u);
      BilinearAxis a = BilinearAxis::at(u, from.width_);
      c.x0 = a.i0, c.x1 = a.i1, c.wx = a.w;
    }
    const uint32_t* src = from.pixels_.data();
    // The common case of a page's pictures: nearest pixels, blended
    // normally into an opaque picture, plain or faded.
    const bool plainNearest =
        !smoothing && blend == BlendMode::Normal && !transparent_ && (plainColour || alphaOnly);
    std::vector<int> nearest;
    if (plainNearest) {
      nearest.resize(columns.size());
      // Folds the inside flag into the index, -1 meaning outside, so the inner loop tests a single
      // number.
      for (size_t i = 0; i < columns.size(); ++i) nearest[i] = columns[i].inside ? columns[i].x : -1;
    }
    const uint32_t force = from.transparent_ ? 0 : 0xFF000000;
    for (int y = box.y0; y < box.y1; ++y) {
      const double v = pixel::sourceRow(inv, y);
      // Tested before the cast below: v = -0.4 would truncate to source row 0 and be drawn though
      // its centre lies outside.
      if (v < 0 || v >= from.height_) continue;
      const BilinearAxis rows = BilinearAxis::at(v, from.height_);
      const uint32_t* near = src + static_cast<size_t>(v) * from.width_;
      uint32_t* out = pixels_.data() + static_cast<size_t>(y) * width_;
      if (plainNearest) {
        uint32_t* o = out + box.x0;
        for (int i = 0; i < box.x1 - box.x0; ++i)
          if (nearest[i] >= 0) o[i] = pixel::overOpaquePixel(tone(near[nearest[i]] | force), o[i]);
        continue;
      }
      for (int x = box.x0; x < box.x1; ++x) {
        const Column& c = columns[static_cast<size_t>(x - box.x0)];
        if (!c.inside) continue;
        uint32_t p = smoothing ? bilinear(src, from.width_, c.x0, c.x1, rows.i0, rows.i1, c.wx, rows.w) : near[c.x];
        if (!from.transparent_) p |= 0xFF000000;
        pixel::blend(out[x], tone(p), blend, !transparent_);
      }
    }
    return;
  }
  const pixel::SpanAxis across(inv.a), down(inv.b);
  for (int y = box.y0; y < box.y1; ++y) {
    Point row = inv.apply({0.5, y + 0.5});
    int x0 = box.x0, x1 = box.x1;
    // The two loops below can only shorten the run, so an end cut too far here would not come back
    // and its pixels would stay undrawn.
    across.narrow(row.x, 0, from.width_, x0, x1);
    down.narrow(row.y, 0, from.height_, x0, x1);
    uint32_t* out = pixels_.data() + static_cast<size_t>(y) * width_;
    auto inside = [&](int x) {
      // The same expression as in sample, worked from row.x each time instead of by adding up
      // steps, so both round alike and a pixel accepted here cannot index outside the source
      // there.
      Point q{row.x + x * inv.a, row.y + x * inv.b};
      return !(q.x < 0 || q.y < 0 || q.x >= from.width_ || q.y >= from.height_);
    };
    // Each source coordinate only grows (or only shrinks) along the row, the
    // rounding of each step too, so the pixels whose centres map into the
    // picture are one run: find its ends, then sample it.
    while (x0 < x1 && !inside(x0)) ++x0;
    while (x1 > x0 && !inside(x1 - 1)) --x1;
    auto sample = [&](int x) __attribute__((always_inline)) {
      Point q{row.x + x * inv.a, row.y + x * inv.b};
      uint32_t p = smoothing ? sampleBilinear(from.pixels_.data(), from.width_, from.height_, q.x, q.y)
                             : from.pixels_[static_cast<size_t>(q.y) * from.width_ + static_cast<size_t>(q.x)];
      return from.transparent_ ? p : p | 0xFF000000;
    };
    if (rowsOver) {
      for (int x = x0; x < x1; ++x) out[x] = pixel::overOpaquePixel(tone(sample(x)), out[x]);
      continue;
    }
    for (int x = x0; x < x1; ++x) pixel::blend(out[x], tone(sample(x)), blend, !transparent_);
  }
}

void BitmapData::draw(const DisplayObject& object, const Matrix& matrix, const ColorTransform& colour, BlendMode blend,
                      const Rect* clip, bool smoothing) {
  checkLive();
  SoftwareRasterizer::draw(object, *this, matrix, colour, blend, clip, smoothing);
}

// Colours are taken at pixel centres in the picture's own coordinates, not relative to the area:
// moving the area uncovers another part of the gradient.
void BitmapData::fillGradient(const Gradient& gradient, const Rect& area, BlendMode blend) {
  checkLive();
  PixelBox b = pixelBox(area, width_, height_);
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x)
      blendAt(static_cast<size_t>(y) * width_ + x, gradient.colourAt({x + 0.5, y + 0.5}), blend);
}

// Replaces every pixel. Red, green, blue and alpha read noise fields 0 to 3; a colour left out of
// the mask becomes 0, but alpha becomes 255. With grey, field 0 fills all three colours and the
// mask matters for alpha alone.
void BitmapData::perlinNoise(double baseX, double baseY, unsigned octaves, int seed, bool stitch, bool fractal,
                             unsigned channels, bool grey) {
  checkLive();
  PerlinNoise noise({baseX, baseY, octaves, seed, stitch, fractal, width_, height_});
  bool doAlpha = transparent_ && (channels & static_cast<unsigned>(Channel::Alpha));
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      uint32_t r = 0, g = 0, b = 0, a = 255;
      if (grey) {
        r = g = b = clampByte(noise.value(x, y, 0));
      } else {
        if (channels & static_cast<unsigned>(Channel::Red)) r = clampByte(noise.value(x, y, 0));
        if (channels & static_cast<unsigned>(Channel::Green)) g = clampByte(noise.value(x, y, 1));
        if (channels & static_cast<unsigned>(Channel::Blue)) b = clampByte(noise.value(x, y, 2));
      }
      if (doAlpha) a = clampByte(noise.value(x, y, 3));
      pixels_[static_cast<size_t>(y) * width_ + x] = pack(a, r, g, b);
    }
  }
}

namespace {

// One box-blur pass of `radius` along rows (step 1) or columns (step w) of a
// w × h plane; values beyond the edges count as 0.
void boxBlur(std::vector<uint32_t>& plane, int w, int h, int radius, bool alongRows) {
  if (radius <= 0) return;
  int lines = alongRows ? h : w, length = alongRows ? w : h;
  size_t step = alongRows ? 1 : static_cast<size_t>(w);
  uint32_t window = static_cast<uint32_t>(2 * radius + 1);
  std::vector<uint32_t> line(static_cast<size_t>(length));
  for (int l = 0; l < lines; ++l) {
    size_t base = alongRows ? static_cast<size_t>(l) * w : static_cast<size_t>(l);
    for (int i = 0; i < length; ++i) line[static_cast<size_t>(i)] = plane[base + i * step];
    uint32_t sum = 0;
    for (int i = 0; i <= std::min(radius, length - 1); ++i) sum += line[static_cast<size_t>(i)];
    for (int i = 0; i < length; ++i) {
      // The divisor stays the full window even near the ends, where fewer values are summed; that
      // is how the outside counts as 0.
      plane[base + i * step] = (sum + window / 2) / window;
      int out = i - radius, in = i + radius + 1;
      if (out >= 0) sum -= line[static_cast<size_t>(out)];
      if (in < length) sum += line[static_cast<size_t>(in)];
    }
  }
}

}  // namespace

// Blurs the source's alpha, strengthens and colours it, then lays the picture over it. The source
// is read into buffers before the first write, so it may be this same picture. Alpha beyond the
// clipped area adds nothing, and the glow does not spread past that area.
void BitmapData::applyFilter(const BitmapData& src, const Rect& srcRect, Point dest, const GlowFilter& glow) {
  checkLive();
  src.checkLive();
  if (glow.inner || glow.knockout) throw Error("bitmap glow: inner and knockout glows are not supported");
  Span s = clipSpan(src.width_, src.height_, srcRect, dest, width_, height_);
  if (s.w == 0 || s.h == 0) return;
  std::vector<uint32_t> picture(static_cast<size_t>(s.w) * s.h), plane(picture.size());
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      uint32_t p = src.pixels_[static_cast<size_t>(s.sy + y) * src.width_ + s.sx + x];
      if (!src.transparent_) p |= 0xFF000000;
      picture[static_cast<size_t>(y) * s.w + x] = p;
      plane[static_cast<size_t>(y) * s.w + x] = chA(p);
    }
  // Half the rounded blur is the radius: 4 and 5 both give 2, a window of 5 pixels, and 1 gives 0,
  // which leaves that axis unblurred.
  int rx = static_cast<int>(std::lround(std::max(0.0, glow.blurX))) / 2;
  int ry = static_cast<int>(std::lround(std::max(0.0, glow.blurY))) / 2;
  // Repeating the box blur turns its flat average into a smoother, bell-like falloff; quality
  // counts the repeats.
  for (int pass = 0; pass < std::clamp(glow.quality, 1, 15); ++pass) {
    boxBlur(plane, s.w, s.h, rx, true);
    boxBlur(plane, s.w, s.h, ry, false);
  }
  uint32_t colour = glow.color & 0xFFFFFF;
  double strength = std::max(0.0, glow.strength), opacity = std::clamp(glow.alpha, 0.0, 1.0);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      size_t i = static_cast<size_t>(y) * s.w + x;
      // Strength is capped before opacity is applied, so a strong glow levels off at the chosen
      // opacity: plane value 100 with strength 4 and opacity 0.5 gives 255 x 0.5, not 400 x 0.5.
      uint32_t a = clampByte(std::min(255.0, plane[i] * strength) * opacity);
      uint32_t out = a == 0 ? 0 : a << 24 | colour;
      pixel::blend(out, picture[i], BlendMode::Normal, false);
      uint32_t& d = pixels_[static_cast<size_t>(s.dy + y) * width_ + s.dx + x];
      d = transparent_ ? out : out | 0xFF000000;
    }
}

BitmapData BitmapData::scaled(double sx, double sy, bool smoothing) const {
  checkLive();
  if (!(sx > 0) || !(sy > 0) || !std::isfinite(sx) || !std::isfinite(sy))
    throw Error("invalid bitmap scale " + std::to_string(sx) + " x " + std::to_string(sy));
  // Sides are rounded up, less a tiny allowance for floating-point noise: 100 x 1.1 comes out
  // slightly above 110 and would otherwise give 111.
  int w = static_cast<int>(std::ceil(width_ * sx - 1e-9)), h = static_cast<int>(std::ceil(height_ * sy - 1e-9));
  BitmapData out(w, h, transparent_, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The new pixel's centre in source coordinates. Rounding up can push it onto the edge: 3
      // pixels at scale 0.5 make 2, and the second centre maps to 3.0, past the last column 2,
      // hence the min for nearest pixels; the bilinear path clamps for itself.
      double u = (x + 0.5) / sx, v = (y + 0.5) / sy;
      uint32_t p;
      if (smoothing) p = sampleBilinear(pixels_.data(), width_, height_, u, v);
      else
        p = pixels_[static_cast<size_t>(std::min(static_cast<int>(v), height_ - 1)) * width_ +
                    static_cast<size_t>(std::min(static_cast<int>(u), width_ - 1))];
      out.pixels_[static_cast<size_t>(y) * w + x] = transparent_ ? p : p | 0xFF000000;
    }
  }
  return out;
}

// Copies the pixel array too, so later changes to one picture do not show in the other.
BitmapData BitmapData::clone() const {
  checkLive();
  return *this;
}

// Does not call checkLive, so a second call does no harm. clear alone would keep the memory;
// shrink_to_fit asks for it to be given back.
void BitmapData::dispose() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = height_ = 0;
  disposed_ = true;
}

}  // namespace platform
