#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/app/AreaObject.h"
#include "utils/placeLinks.h"
#include "utils/routeBranch.h"
#include "utils/routeChoice.h"

namespace qwd {

class dataController;

// Where the route navigator stands in one area: the recorded routes, the
// current route and the shown place, the branch button and the area link.
// It keeps a copy of the area list it was made with, so a rebuild of the
// facade's list while the map is shown does not move anything under it.
// Moves change only this state; the caller records the position and shows
// the place.
class routeNavigation {
 public:
  // The player's progress the navigator asks about, by static ID.
  struct Progress {
    std::function<bool(const std::string&)> isRouteOpened;
    std::function<bool(const std::string&)> isPointCleared;
    std::function<bool(const std::string&)> isAreaVisited;
    // The signed-in player's progress as the facade reads it at each call;
    // `facade` must outlive the queries.
    static Progress of(const dataController& facade);
  };

  // Chooses the current route for the player on place `point` of area
  // `areaIndex` (routeChoice::choose). When `point` lies on no opened route
  // the shown place is another one, which the caller records as the
  // position.
  routeNavigation(std::vector<AreaObject> areas, size_t areaIndex, double point, Progress progress);

  // False when no route of the area is opened: nothing to show or move.
  bool hasRoute() const { return position_.has_value(); }
  const std::vector<double>& currentRoute() const;
  size_t route_num() const { return position_ ? position_->route_num : 0; }
  size_t pcount() const { return position_ ? position_->pcount : 0; }
  // The shown place's index in the area.
  double place() const;
  // The shown place, null when the master data could not build it.
  std::shared_ptr<const PlaceObject> placeObject() const;
  bool placeCleared() const;

  bool showsNext() const;
  bool showsPrev() const;
  // One place on or back along the current route (the bounds only, as the
  // buttons' handlers test): the new place's index, nothing at the bound.
  std::optional<double> next();
  std::optional<double> prev();

  // The branch button at the shown place, evaluated at set-up and after
  // each move.
  bool showsBranch() const { return branch_.shown(); }
  // A press on the branch button: the next route through the shown place
  // becomes current. False (nothing changed) while the button is hidden.
  bool pressBranch();

  placeLinks::Links links() const;
  // The area link to offer at the shown place, if any.
  std::optional<placeLinks::Offer> areaLink() const;
  placeLinks::Crossing crossing(const placeLinks::Offer& offer) const;

 private:
  bool clearedAt(double place) const;
  std::optional<double> moveTo(size_t pcount);

  std::vector<AreaObject> areas_;
  size_t areaIndex_;
  Progress progress_;
  RecordedRoutes routes_;
  std::optional<RoutePosition> position_;
  routeBranch branch_;
};

}  // namespace qwd
