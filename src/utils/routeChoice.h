#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/app/AreaObject.h"

namespace qwd {

// The place indexes of each route of an area, in route order; an empty list
// stands for a route that is not opened.
using RecordedRoutes = std::vector<std::vector<double>>;

// A place on one recorded route: the route's index in the area and the
// place's index in the route.
struct RoutePosition {
  size_t route_num = 0;
  size_t pcount = 0;
  bool operator==(const RoutePosition&) const = default;
};

// Chooses the route the navigator puts the player on when it is set up.
// Routes are walked in order in groups: a route that begins at the group's
// head or ends at its tail is a branch of the group, any other route starts
// a new group; the route chosen last wins. Where one route ends at the
// place where the next begins, the player stands at the start of the later
// one.
class routeChoice {
 public:
  // The recorded routes of `area`: for each route, its places when
  // `isRouteOpened(staticID)` holds, else an empty list.
  static RecordedRoutes record(const AreaObject& area, const std::function<bool(const std::string&)>& isRouteOpened);

  // The route and index of place `point`. When the place lies on no opened
  // route, the area's first opened route at its first place (the caller
  // records that place as the new position); nothing when no route is
  // opened.
  static std::optional<RoutePosition> choose(const RecordedRoutes& routes, double point);

  // The index of `point` in `route`, nothing when it is not on it.
  static std::optional<size_t> indexOf(const std::vector<double>& route, double point);
};

}  // namespace qwd
