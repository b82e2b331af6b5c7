/*
 * Ties route choice, branch button, step rules and area links to one position in one area. The
 * constructor records the opened routes and picks the position; `next`, `prev` and `pressBranch`
 * then change it, and the queries are answered from it. Without a position the moves do nothing.
 */
#include "utils/routeNavigation.h"

#include <cmath>

#include "models/dataController.h"
#include "utils/routeStep.h"

namespace qwd {

routeNavigation::Progress routeNavigation::Progress::of(const dataController& facade) {
  const dataController* f = &facade;
  return Progress{[f](const std::string& sid) { return f->isRouteOpened(sid); },
                  [f](const std::string& sid) { return f->isPointCleared(sid); },
                  [f](const std::string& sid) { return f->isAreaVisited(sid); }};
}

routeNavigation::routeNavigation(std::vector<AreaObject> areas, size_t areaIndex, double point, Progress progress)
    : areas_(std::move(areas)), areaIndex_(areaIndex), progress_(std::move(progress)) {
  // An index outside the list leaves `position_` unset, so a set position implies a valid
  // `areaIndex_`.
  if (areaIndex_ >= areas_.size()) return;
  // Recorded once: a route opened later is missing from `routes_` for the life of this object,
  // although `areaLink` asks about opened routes afresh.
  routes_ = routeChoice::record(areas_[areaIndex_], progress_.isRouteOpened);
  position_ = routeChoice::choose(routes_, point);
  if (position_) branch_.check(routes_, place());
}

const std::vector<double>& routeNavigation::currentRoute() const {
  // Static, because the method returns a reference that has to outlive the call.
  static const std::vector<double> none;
  return position_ ? routes_[position_->route_num] : none;
}

double routeNavigation::place() const {
  return position_ ? routes_[position_->route_num][position_->pcount] : std::nan("");
}

std::shared_ptr<const PlaceObject> routeNavigation::placeObject() const {
  if (!position_) return nullptr;
  const auto& points = areas_[areaIndex_].pointArray;
  const double p = place();
  // Route entries are used as indexes into `pointArray`; one outside it gives null instead of a
  // read past the end.
  if (p < 0 || p >= static_cast<double>(points.size())) return nullptr;
  return points[static_cast<size_t>(p)];
}

bool routeNavigation::clearedAt(double p) const {
  if (areaIndex_ >= areas_.size()) return false;
  const auto& points = areas_[areaIndex_].pointArray;
  // The negated form also refuses NaN, which fails both comparisons, before the cast to an index.
  if (!(p >= 0 && p < static_cast<double>(points.size()))) return false;
  const auto& object = points[static_cast<size_t>(p)];
  return object && progress_.isPointCleared(object->staticID);
}

bool routeNavigation::placeCleared() const { return position_ && clearedAt(place()); }

bool routeNavigation::showsNext() const {
  return position_ && routeStep::showsNext(currentRoute(), pcount(), [this](double p) { return clearedAt(p); });
}

bool routeNavigation::showsPrev() const {
  return position_ && routeStep::showsPrev(currentRoute(), pcount(), [this](double p) { return clearedAt(p); });
}

std::optional<double> routeNavigation::moveTo(size_t pcount) {
  // The callers have already tested that a position exists and that the index lies on the route.
  // Re-evaluating the branch button here ties it to the new place.
  position_->pcount = pcount;
  branch_.check(routes_, place());
  return place();
}

std::optional<double> routeNavigation::next() {
  // Adding 1 to the index avoids subtracting from an unsigned size, which would wrap at 0.
  if (!position_ || pcount() + 1 >= currentRoute().size()) return std::nullopt;
  return moveTo(pcount() + 1);
}

std::optional<double> routeNavigation::prev() {
  if (!position_ || pcount() == 0) return std::nullopt;
  return moveTo(pcount() - 1);
}

bool routeNavigation::pressBranch() {
  if (!position_) return false;
  // The shown place stays the same, so `check` is not repeated. A repeat would set the counter
  // back to 0, and with three routes the presses would swap between the first two without reaching
  // the third.
  const std::optional<RoutePosition> changed = branch_.press(routes_, position_->route_num, place());
  if (!changed) return false;
  position_ = changed;
  return true;
}

placeLinks::Links routeNavigation::links() const {
  if (!position_) return {};
  return placeLinks::lookUp(areas_, areaIndex_, place(), progress_.isAreaVisited);
}

std::optional<placeLinks::Offer> routeNavigation::areaLink() const {
  const auto object = placeObject();
  // The offer depends on the place's label, so a place without an object has no area link.
  if (!object) return std::nullopt;
  return placeLinks::offer(areas_, links(), placeCleared(), object->label, progress_.isRouteOpened);
}

placeLinks::Crossing routeNavigation::crossing(const placeLinks::Offer& offer) const {
  return placeLinks::crossing(areas_, offer, progress_.isAreaVisited);
}

}  // namespace qwd
