/*
 * Finds where a place on the area map leads and what crossing there involves. `lookUp` collects
 * the links to the next and previous areas, `offer` picks at most one of them and checks that its
 * route is open, and `crossing` turns the accepted offer into the area, place and marks to apply.
 * Area numbers in the data count from 1, route indexes from 0.
 */
#include "utils/placeLinks.h"

#include <cmath>

namespace qwd {

namespace {

// The 0-based area index of a 1-based area number inside `areas`.
std::optional<size_t> areaIndexOf(const std::vector<AreaObject>& areas, const std::optional<double>& number) {
  // Range and finiteness are tested before the cast, since converting a NaN or an out-of-range
  // double to an integer is undefined.
  if (!number || !std::isfinite(*number) || *number < 1 || *number > static_cast<double>(areas.size())) {
    return std::nullopt;
  }
  return static_cast<size_t>(*number) - 1;
}

// The route index `index` in `area`, -1 when it names none of its routes.
int routeIndexIn(const AreaObject& area, const std::optional<double>& index) {
  if (!index || !std::isfinite(*index) || *index < 0 || *index >= static_cast<double>(area.routeData.size())) {
    return -1;
  }
  return static_cast<int>(*index);
}

const RouteObject* targetRoute(const std::vector<AreaObject>& areas, const placeLinks::Target& target) {
  // The sign is tested first: -1 marks an unknown route and would become a huge index once cast to
  // size_t.
  if (target.route < 0 || target.area >= areas.size()) return nullptr;
  const AreaObject& area = areas[target.area];
  if (static_cast<size_t>(target.route) >= area.routeData.size()) return nullptr;
  return &area.routeData[static_cast<size_t>(target.route)];
}

}  // namespace

placeLinks::Links placeLinks::lookUp(const std::vector<AreaObject>& areas, size_t areaIndex, double place,
                                     const AreaQuery& isAreaVisited) {
  Links links;
  if (areaIndex >= areas.size()) return links;
  for (const RouteObject& route : areas[areaIndex].routeData) {
    if (route.route.empty()) continue;
    // A route's last place leads on to the next area and its first place back to the previous one;
    // a route with a single place can give both. When several routes match, the last one found is
    // kept.
    if (route.route.back() == place) {
      if (const std::optional<size_t> area = areaIndexOf(areas, route.next_area)) {
        Target target{*area, routeIndexIn(areas[*area], route.np), std::nullopt, false};
        if (const RouteObject* linked = targetRoute(areas, target); linked && !linked->route.empty()) {
          // Going forward enters the linked route at its first place; going back, below, enters it
          // at its last.
          target.arrival = linked->route.front();
          target.firstVisit = !isAreaVisited(areas[*area].staticID);
        }
        // Stored even when the linked route is unknown or empty; `arrival` is then unset and
        // `offer` turns the link down.
        links.next = target;
      }
    }
    if (route.route.front() == place) {
      if (const std::optional<size_t> area = areaIndexOf(areas, route.prev_area)) {
        Target target{*area, routeIndexIn(areas[*area], route.pp), std::nullopt, false};
        if (const RouteObject* linked = targetRoute(areas, target); linked && !linked->route.empty()) {
          target.arrival = linked->route.back();
        }
        links.prev = target;
      }
    }
  }
  return links;
}

std::optional<placeLinks::Offer> placeLinks::offer(const std::vector<AreaObject>& areas, const Links& links,
                                                   bool placeCleared, const std::string& label,
                                                   const RouteQuery& isRouteOpened) {
  std::optional<Offer> offered;
  // A cleared place prefers the way forward and offers the way back only without a next link. An
  // uncleared one offers only the way back, and not from a city or port.
  if (placeCleared) {
    if (links.next) {
      offered = Offer{*links.next, true};
    } else if (links.prev) {
      offered = Offer{*links.prev, false};
    }
  } else if (label != "city" && label != "port" && links.prev) {
    offered = Offer{*links.prev, false};
  }
  if (!offered) return std::nullopt;
  const RouteObject* route = targetRoute(areas, offered->target);
  // The choice is already made here, so a next link that fails this test is not replaced by the
  // previous one.
  if (!route || !offered->target.arrival || !isRouteOpened(route->staticID)) return std::nullopt;
  return offered;
}

placeLinks::Crossing placeLinks::crossing(const std::vector<AreaObject>& areas, const Offer& offer,
                                          const AreaQuery& hasAreaBeenVisited) {
  Crossing crossing;
  crossing.area = offer.target.area;
  crossing.place = offer.target.arrival.value_or(0);
  if (crossing.area < areas.size()) {
    const AreaObject& area = areas[crossing.area];
    if (!hasAreaBeenVisited(area.staticID)) crossing.areaToMark = area.staticID;
    // The intro needs a forward crossing, a first visit as recorded by `lookUp`, and slides to
    // show; `areaToMark` above asks about the visit anew, whatever the direction.
    crossing.intro = offer.forward && offer.target.firstVisit && !area.slides.empty();
  }
  return crossing;
}

}  // namespace qwd
