#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qwd {

class Route;

// A route of an area as the area map and its route navigator walk it.
struct RouteObject {
  std::string staticID;
  std::string name_id;
  // 1-based numbers of the areas the route leads into and comes from;
  // nothing when the route names none.
  std::optional<double> next_area;
  std::optional<double> prev_area;
  // Position of the linked next (previous) route among its area's routes;
  // NaN when it is not among them; nothing when the route has no link.
  std::optional<double> np;
  std::optional<double> pp;
  // The `numInArea` numbers of the places the route passes, ascending.
  std::vector<double> route;

  // The route's object; its links looked up in the routes of the linked
  // areas, in catalogue order.
  static RouteObject getRouteObject(const Route& route);
};

}  // namespace qwd
