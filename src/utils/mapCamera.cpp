/*
 * Computes the party's centre and its shift to a place by plain arithmetic on the thumbnails'
 * layout.
 */
#include "utils/mapCamera.h"

namespace qwd {

std::optional<double> mapCamera::groupCentre(const std::vector<Thumb>& thumbs) {
  if (thumbs.empty()) return std::nullopt;
  if (thumbs.size() == 1) return thumbs[0].x + thumbs[0].width / 2;
  // With x 10 and 110 and width 80: 60 + 40 = 100.
  if (thumbs.size() <= 4) return (thumbs[0].x + thumbs[1].x) / 2 + thumbs[0].width / 2;
  return thumbs[1].x + thumbs[1].width / 2;
}

std::optional<mapCamera::Shift> mapCamera::thumbShift(const std::vector<Thumb>& thumbs, double placeX, double placeY) {
  const std::optional<double> centre = groupCentre(thumbs);
  if (!centre) return std::nullopt;
  // The empty list has returned already, so `thumbs[1]` exists here.
  const Thumb& row = thumbs.size() == 1 ? thumbs[0] : thumbs[1];
  return Shift{placeX - *centre, placeY - row.y};
}

}  // namespace qwd
