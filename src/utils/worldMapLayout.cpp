/*
 * Finds an area's quadrant by inclusive ranges (12 gives 1, 13 gives 2, 25 falls back to 0) and
 * its button by index.
 */
#include "utils/worldMapLayout.h"

namespace qwd {

size_t worldMapLayout::quadrantOf(size_t area) {
  for (size_t q = 0; q < QUADRANTS.size(); ++q)
    if (area >= QUADRANTS[q].firstArea && area <= QUADRANTS[q].lastArea) return q;
  return 0;
}

std::optional<platform::Point> worldMapLayout::areaButton(size_t area) {
  if (area >= AREA_BUTTONS.size()) return std::nullopt;
  return AREA_BUTTONS[area];
}

}  // namespace qwd
