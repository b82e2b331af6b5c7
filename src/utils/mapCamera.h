#pragma once

#include <optional>
#include <vector>

namespace qwd {

// Where the route navigator brings the area map and the party for the
// place shown: the tilted close view of the map clip and the shift that
// centres the party thumbnails on the place.
class mapCamera {
 public:
  // A view of the map clip.
  struct View {
    double x = 0, y = 0, z = 0, rotationX = 0;
    bool operator==(const View&) const = default;
  };
  // A party thumbnail as laid out: its x, y and width.
  struct Thumb {
    double x = 0, y = 0, width = 0;
  };
  struct Shift {
    double dx = 0, dy = 0;
    bool operator==(const Shift&) const = default;
  };

  static constexpr double TILT = 65;

  // The tilted close view at a place at picture x `placeX`.
  static View closeView(double placeX) { return View{300 - placeX, 300, 5000, TILT}; }
  // The map clip stands tilted: only the position is then tweened.
  static bool isTilted(double rotationX) { return rotationX == TILT; }

  // The horizontal centre of the party: the first thumbnail's centre for
  // one member, between the first two for two to four, the second's centre
  // for five or more (the middle column). Nothing without thumbnails.
  static std::optional<double> groupCentre(const std::vector<Thumb>& thumbs);
  // The shift that brings the party's centre to the place's x and its row
  // (the second thumbnail's y, the first's for one member) to the place's y;
  // nothing without thumbnails.
  static std::optional<Shift> thumbShift(const std::vector<Thumb>& thumbs, double placeX, double placeY);
};

}  // namespace qwd
