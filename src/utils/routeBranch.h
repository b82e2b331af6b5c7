#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "utils/routeChoice.h"

namespace qwd {

// The branch button of the route navigator: where two or more recorded
// routes pass the shown place, the button switches between them. It is
// offered only at the shared place of those routes (the highest place index
// on two or more of them), so two routes that share both ends branch at the
// higher-numbered end only.
class routeBranch {
 public:
  // The indexes of the recorded routes that contain `q`, in route order.
  static std::vector<size_t> routesThrough(const RecordedRoutes& routes, double q);
  // The highest place index that occurs on two or more of the routes
  // `through`; nothing when none does.
  static std::optional<double> sharedPlace(const RecordedRoutes& routes, const std::vector<size_t>& through);

  // Evaluates the button for the shown place `q`: true (shown, the counter
  // back to 0) when `q` is the shared place of the routes through it; false
  // otherwise, and a later `press` then does nothing.
  bool check(const RecordedRoutes& routes, double q);

  // A press: when the current route is the one at the counter the counter
  // advances (to 0 past the end); the route at the counter becomes current,
  // with `point` (the player's place) at its index in it. Nothing while the
  // button is hidden or when `point` is not on that route.
  std::optional<RoutePosition> press(const RecordedRoutes& routes, size_t currentRoute, double point);

  bool shown() const { return !through_.empty(); }

 private:
  std::vector<size_t> through_;  // empty while hidden
  size_t counter_ = 0;
};

}  // namespace qwd
