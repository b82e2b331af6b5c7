/*
 * Finds the recorded routes that meet at a place and cycles through them press by press. `check`
 * has to run whenever the shown place changes, because `press` works from the route list and
 * counter it stored.
 */
#include "utils/routeBranch.h"

#include <map>

namespace qwd {

std::vector<size_t> routeBranch::routesThrough(const RecordedRoutes& routes, double q) {
  std::vector<size_t> through;
  for (size_t i = 0; i < routes.size(); ++i) {
    if (routeChoice::indexOf(routes[i], q)) through.push_back(i);
  }
  return through;
}

std::optional<double> routeBranch::sharedPlace(const RecordedRoutes& routes, const std::vector<size_t>& through) {
  std::map<double, int> routesPerPlace;
  for (size_t i : through) {
    if (i >= routes.size()) continue;
    for (double place : routes[i]) ++routesPerPlace[place];
  }
  std::optional<double> shared;
  // The map iterates in ascending place order, so the last match is the highest place.
  for (const auto& [place, count] : routesPerPlace) {
    if (count >= 2) shared = place;
  }
  return shared;
}

bool routeBranch::check(const RecordedRoutes& routes, double q) {
  // Cleared first, so that both early returns leave the button hidden.
  through_.clear();
  std::vector<size_t> through = routesThrough(routes, q);
  if (through.size() < 2) return false;
  const std::optional<double> shared = sharedPlace(routes, through);
  if (!shared || *shared != q) return false;
  through_ = std::move(through);
  counter_ = 0;
  return true;
}

std::optional<RoutePosition> routeBranch::press(const RecordedRoutes& routes, size_t currentRoute, double point) {
  if (through_.empty()) return std::nullopt;
  // With routes 0 and 2 stored and the counter at 0, current route 0 moves on to route 2, while
  // current route 2 goes to route 0 without advancing the counter.
  if (through_[counter_] == currentRoute) counter_ = (counter_ + 1) % through_.size();
  const size_t route = through_[counter_];
  if (route >= routes.size()) return std::nullopt;
  const std::optional<size_t> index = routeChoice::indexOf(routes[route], point);
  if (!index) return std::nullopt;
  return RoutePosition{route, *index};
}

}  // namespace qwd
