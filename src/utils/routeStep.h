#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace qwd {

// Whether the navigator offers a step along the current route. A step
// between two neighbouring places is possible exactly when one of them is
// cleared, the same rule that draws a route segment solid.
class routeStep {
 public:
  // `cleared(placeIndex)`: the place is cleared.
  using ClearedQuery = std::function<bool(double placeIndex)>;

  // The next button at index `p` of `route`: hidden at the last index (and
  // past the route), else shown when the place or the one after it is
  // cleared.
  static bool showsNext(const std::vector<double>& route, size_t p, const ClearedQuery& cleared);
  // The prev button: hidden at index 0 (and past the route), else shown when
  // the place or the one before it is cleared.
  static bool showsPrev(const std::vector<double>& route, size_t p, const ClearedQuery& cleared);

  // The alpha of the route line drawn to a place from the one before it:
  // solid when either end is cleared (`previousCleared` nothing at a
  // route's first place), else half transparent.
  static double segmentAlpha(bool placeCleared, std::optional<bool> previousCleared);
};

}  // namespace qwd
