/*
 * Converts a route row into plain numbers for the map, resolving its links by scanning the route
 * catalogue.
 */
#include "models/app/RouteObject.h"

#include <limits>

#include "models/statics/Area.h"
#include "models/statics/Route.h"

namespace qwd {

namespace {

// The position of `routeSID` among the routes of `areaSID`, NaN when absent.
double positionIn(const Text& areaSID, const Text& routeSID) {
  // Counts only the area's own routes from zero, so the second one gives 1.
  double n = 0;
  for (const auto& r : Route::instances()) {
    if (r->areaSID != areaSID) continue;
    if (r->staticID == routeSID) return n;
    ++n;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// A missing text and an empty one both mean no link.
bool named(const Text& t) { return t.has_value() && !t.view().empty(); }

}  // namespace

RouteObject RouteObject::getRouteObject(const Route& route) {
  RouteObject o;
  o.staticID = route.staticID.str();
  o.name_id = route.name.str();
  // Area numbers are shifted to start at 1, so index 0 becomes 1, whereas `np` and `pp` stay
  // zero-based.
  if (route.nextArea) o.next_area = route.nextArea->index + 1;
  if (route.prevArea) o.prev_area = route.prevArea->index + 1;
  // The check keeps two cases apart: no link leaves `np` unset, while a link that cannot be found
  // gives NaN.
  if (named(route.nextRouteSID)) o.np = positionIn(route.nextAreaSID, route.nextRouteSID);
  if (named(route.prevRouteSID)) o.pp = positionIn(route.prevAreaSID, route.prevRouteSID);
  if (route.placeNumsToTrace.isList())
    for (const auto& n : route.placeNumsToTrace.asList()) o.route.push_back(n.numberOr(0));
  return o;
}

}  // namespace qwd
