#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

// A linear or radial gradient in the runtime's convention: the colour ramp
// spans the gradient square from -819.2 to 819.2 (linear: along x; radial:
// the distance from the centre), placed by `matrix`. Colours beyond the ends
// keep the end colours.
struct Gradient {
  enum class Type { Linear, Radial };
  struct Stop {
    uint32_t rgb = 0;    // 0xRRGGBB
    double alpha = 1;    // 0..1
    int ratio = 0;       // 0..255, in ascending order
  };

  Type type = Type::Linear;
  std::vector<Stop> stops;
  Matrix matrix;

  // The matrix that fits the gradient square to a box of `width` × `height`
  // at (tx, ty), turned by `rotation` radians about the box centre.
  static Matrix box(double width, double height, double rotation = 0, double tx = 0, double ty = 0);

  // The colour (0xAARRGGBB, not premultiplied) at a point.
  uint32_t colourAt(Point p) const;
};

}  // namespace platform
