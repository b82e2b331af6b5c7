/*
 * Records the places of the opened routes and picks the route and index for a player at a given
 * place. Unopened routes stay in the list as empty entries, so an index into it is also an index
 * into the area's routes.
 */
#include "utils/routeChoice.h"

#include <algorithm>

namespace qwd {

RecordedRoutes routeChoice::record(const AreaObject& area,
                                   const std::function<bool(const std::string&)>& isRouteOpened) {
  RecordedRoutes routes;
  routes.reserve(area.routeData.size());
  for (const RouteObject& route : area.routeData) {
    routes.push_back(isRouteOpened(route.staticID) ? route.route : std::vector<double>{});
  }
  return routes;
}

std::optional<size_t> routeChoice::indexOf(const std::vector<double>& route, double point) {
  const auto it = std::find(route.begin(), route.end(), point);
  if (it == route.end()) return std::nullopt;
  return static_cast<size_t>(it - route.begin());
}

std::optional<RoutePosition> routeChoice::choose(const RecordedRoutes& routes, double point) {
  std::optional<double> head, tail;
  std::optional<RoutePosition> chosen;
  std::optional<size_t> firstOpened;
  for (size_t i = 0; i < routes.size(); ++i) {
    const std::vector<double>& route = routes[i];
    if (route.empty()) continue;
    if (!firstOpened) firstOpened = i;
    const std::optional<size_t> index = indexOf(route, point);
    const bool branch = (head && route.front() == *head) || (tail && route.back() == *tail);
    // A branch leaves the group's head and tail unchanged, and it replaces the choice even when
    // the point lies in its middle.
    if (branch) {
      if (index) chosen = RoutePosition{i, *index};
      continue;
    }
    head = route.front();
    tail = route.back();
    if (!index) continue;
    const bool atEnd = *index == 0 || *index == route.size() - 1;
    // A middle place does not displace an earlier choice, but an end does: with routes {1, 2, 3}
    // and {3, 4}, place 3 is first route 0, index 2, then route 1, index 0.
    if (atEnd || !chosen) chosen = RoutePosition{i, *index};
  }
  if (!chosen && firstOpened) chosen = RoutePosition{*firstOpened, 0};
  return chosen;
}

}  // namespace qwd
