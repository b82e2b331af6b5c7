/*
 * Makes repeatable noise in two stages. The constructor works out a frequency and wrap period for
 * each octave and shuffles one permutation table per layer from the seed; value then sums the
 * octaves at a point, only reading that state, so the order in which pixels are asked for does not
 * matter.
 */
#include "platform/display/PerlinNoise.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace platform {

namespace {

// Park-Miller minimal standard generator: repeatable across platforms.
class Lcg {
 public:
  explicit Lcg(int64_t seed) {
    seed %= 2147483647;
    if (seed <= 0) seed += 2147483646;
    s_ = seed;
  }
  uint32_t next() {
    // The product stays below 2^46, well within 64 bits.
    s_ = s_ * 16807 % 2147483647;
    return static_cast<uint32_t>(s_);
  }

 private:
  int64_t s_;
};

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without a visible crease.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

int wrap(int v, int period) {
  // The remainder keeps the sign of v: wrap(-1, 4) gets -1 and returns 3.
  int m = v % period;
  return m < 0 ? m + period : m;
}

constexpr double kDiag = 0.70710678118654752;
constexpr double kGradX[8] = {1, -1, 0, 0, kDiag, -kDiag, kDiag, -kDiag};
constexpr double kGradY[8] = {0, 0, 1, -1, kDiag, kDiag, -kDiag, -kDiag};

}  // namespace

// Octaves are capped at the size of the per-octave arrays. Base sizes lose their sign and are at
// least 1, which rules out division by zero.
PerlinNoise::PerlinNoise(const Options& o) : o_(o), octaves_(std::min(o.octaves, 16u)) {
  double bx = std::max(1.0, std::abs(o.baseX)), by = std::max(1.0, std::abs(o.baseY));
  for (unsigned i = 0; i < octaves_; ++i) {
    double fx = std::ldexp(1.0, static_cast<int>(i)) / bx, fy = std::ldexp(1.0, static_cast<int>(i)) / by;
    // Period 0 tells octave not to wrap.
    periodX_[i] = periodY_[i] = 0;
    if (o.stitch && o.width > 0 && o.height > 0) {
      // Round each octave's frequency so a whole number of lattice cells spans the picture.
      periodX_[i] = std::max(1, static_cast<int>(std::lround(o.width * fx)));
      periodY_[i] = std::max(1, static_cast<int>(std::lround(o.height * fy)));
      fx = static_cast<double>(periodX_[i]) / o.width;
      fy = static_cast<double>(periodY_[i]) / o.height;
    }
    freqX_[i] = fx;
    freqY_[i] = fy;
  }
  for (int layer = 0; layer < 4; ++layer) {
    auto& p = perm_[layer];
    std::iota(p.begin(), p.end(), 0);
    // Each seed and layer pair starts differently: seed 0 uses 1 to 4, seed 1 uses 5 to 8.
    // Widening first keeps the product from overflowing.
    Lcg rng(static_cast<int64_t>(o.seed) * 4 + layer + 1);
    // Swapping keeps every value 0 to 255 in the table exactly once.
    for (int i = 255; i > 0; --i) std::swap(p[i], p[rng.next() % (i + 1)]);
  }
}

double PerlinNoise::octave(double x, double y, int periodX, int periodY, int layer) const {
  const auto& p = perm_[layer];
  double fx0 = std::floor(x), fy0 = std::floor(y);
  int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  double dx = x - fx0, dy = y - fy0;
  auto corner = [&](int cx, int cy, double ox, double oy) {
    if (periodX) cx = wrap(cx, periodX);
    if (periodY) cy = wrap(cy, periodY);
    // The masks also bring negative cells into the table; the low three bits pick one of eight
    // gradients.
    int h = p[(p[cx & 255] + cy) & 255] & 7;
    return kGradX[h] * ox + kGradY[h] * oy;
  };
  double n00 = corner(x0, y0, dx, dy), n10 = corner(x0 + 1, y0, dx - 1, dy);
  double n01 = corner(x0, y0 + 1, dx, dy - 1), n11 = corner(x0 + 1, y0 + 1, dx - 1, dy - 1);
  double u = fade(dx), v = fade(dy);
  double a = n00 + (n10 - n00) * u, b = n01 + (n11 - n01) * u;
  // Unit gradients give at most about ±0.707; widen to about ±1.
  return (a + (b - a) * v) * std::numbers::sqrt2;
}

double PerlinNoise::value(double x, double y, int layer) const {
  double sum = 0, weight = 1, total = 0;
  for (unsigned i = 0; i < octaves_; ++i) {
    double n = octave(x * freqX_[i], y * freqY_[i], periodX_[i], periodY_[i], layer & 3);
    sum += (o_.fractal ? n : std::abs(n)) * weight;
    total += weight;
    weight *= 0.5;
  }
  // Dividing by the summed weights keeps the range the same for any octave count. With no octaves
  // sum stays 0, giving 127.5 for fractal noise and 0 for turbulence.
  if (total > 0) sum /= total;
  double v = o_.fractal ? (sum + 1) * 127.5 : sum * 255;
  return std::clamp(v, 0.0, 255.0);
}

}  // namespace platform
