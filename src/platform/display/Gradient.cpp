/*
 * Finds a gradient's colour at a point by mapping the point back into a fixed square centred on
 * the origin and turning its position there into a ratio on a 0 to 255 scale. Gradient::box builds
 * the matrix that lays this square over a box.
 */
#include "platform/display/Gradient.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kHalfSquare = 819.2;

uint32_t mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int shift) {
    double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
    return static_cast<uint32_t>(std::lround(va + (vb - va) * t)) << shift;
  };
  return ch(24) | ch(16) | ch(8) | ch(0);
}

uint32_t argb(const Gradient::Stop& s) {
  auto a = static_cast<uint32_t>(std::lround(std::clamp(s.alpha, 0.0, 1.0) * 255));
  return a << 24 | (s.rgb & 0xFFFFFF);
}
}  // namespace

Matrix Gradient::box(double width, double height, double rotation, double tx, double ty) {
  // The rotation is in radians, unlike that of Matrix::rotation.
  double sx = width / (2 * kHalfSquare), sy = height / (2 * kHalfSquare);
  double cs = std::cos(rotation), sn = std::sin(rotation);
  // The runtime's layout: the square is scaled to the box, turned, and its
  // centre moved to the middle of the box.
  return {cs * sx, sn * sy, -sn * sx, cs * sy, tx + width / 2, ty + height / 2};
}

uint32_t Gradient::colourAt(Point p) const {
  if (stops.empty()) return 0;
  Point q = matrix.inverted().apply(p);
  double r;
  // The left edge, -819.2, gives 0, the centre 127.5 and the right edge 255.
  if (type == Type::Linear) r = (q.x + kHalfSquare) / (2 * kHalfSquare) * 255;
  else r = std::sqrt(q.x * q.x + q.y * q.y) / kHalfSquare * 255;
  // A singular matrix makes r NaN, which is then treated as ratio 0.
  if (!std::isfinite(r)) r = 0;
  if (r <= stops.front().ratio) return argb(stops.front());
  for (size_t i = 1; i < stops.size(); ++i) {
    // Relies on stops in ascending ratio. With stops at 0 and 255, r = 51 gives t = 0.2.
    if (r <= stops[i].ratio) {
      double span = stops[i].ratio - stops[i - 1].ratio;
      double t = span > 0 ? (r - stops[i - 1].ratio) / span : 1;
      return mix(argb(stops[i - 1]), argb(stops[i]), t);
    }
  }
  return argb(stops.back());
}

}  // namespace platform
