#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/display/Geometry.h"

namespace qwd {

// The layout of the world map: four quadrant pictures, each holding a group
// of areas, the area buttons' positions and the bounds a drag keeps the map
// in.
class worldMapLayout {
 public:
  struct Quadrant {
    int picture;  // the bitmap "wm" + picture
    double x, y;
    size_t firstArea, lastArea;
  };

  static constexpr double WIDTH = 2400;
  static constexpr double QUADRANT_WIDTH = 1200;
  static constexpr double QUADRANT_HEIGHT = 852;
  static constexpr std::array<Quadrant, 4> QUADRANTS{{
      {1, 0, 0, 0, 4},
      {2, 0, 841, 5, 12},
      {3, 1200, 0, 13, 18},
      {4, 1200, 841, 19, 24},
  }};
  static constexpr std::array<platform::Point, 12> AREA_BUTTONS{{
      {368.05, 178.9},
      {349.25, 360.8},
      {319.95, 463.95},
      {560.9, 526.6},
      {375.95, 576.35},
      {355.95, 768.35},
      {332.9, 927.55},
      {596.65, 1253.8},
      {373.2, 1213.3},
      {682.65, 1267},
      {876.5, 1003.05},
      {638.15, 1028.25},
  }};

  // The quadrant whose group holds area `area`; quadrant 0 when none does.
  static size_t quadrantOf(size_t area);
  // Where the button of area `area` stands; nothing for an area the table
  // has no position for (such an area gets no button and no marker).
  static std::optional<platform::Point> areaButton(size_t area);
  // The rectangle a drag keeps the world map's position in: x from −1200 to
  // 0, y from −840 to 0.
  static platform::Rect dragBounds() { return {-1200, -840, 1200, 840}; }
};

}  // namespace qwd
