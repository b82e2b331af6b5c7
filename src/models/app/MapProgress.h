#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "models/dynamics/SituationWrapper.h"

namespace qwd {

class Me;
class Route;

// The map status queries over one player as he stands when this is made
// (nobody: nothing opened, visited or cleared). Made per question, since
// the player is replaced after every modifier call.
class MapProgress {
 public:
  explicit MapProgress(const Me* player);

  // The player's situation entry of the route has a true `opened`; false
  // when there is none.
  bool isRouteOpened(std::string_view routeSID) const;
  bool isAreaVisited(std::string_view areaSID) const;
  bool isPointCleared(std::string_view placeSID) const;
  // Every place on the route is cleared (true for a route without places);
  // the route's own situation entry is not looked at. A route id that names
  // no route is not cleared.
  bool isRouteCleared(const Route& route) const;
  bool isRouteCleared(std::string_view routeSID) const;
  // The story event has an entry in the situation (opened or played).
  bool hasEventEntry(std::string_view eventSID) const;

  // `index` of the area of the player's position (NaN without one).
  double area_num() const;
  // Position of the player's place among its area's places in catalogue
  // order; NaN when it is not among them.
  double point_num() const;

  const SituationWrapper& situation() const { return situation_; }
  // The player's situation (empty for nobody, or for a record without one).
  // Throws platform::Error for a situation of the wrong shape.
  static std::shared_ptr<Situation> situationOf(const Me* player);

 private:
  const Me* player_;
  SituationWrapper situation_;
};

}  // namespace qwd
