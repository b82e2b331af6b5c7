#pragma once

#include "models/BaseModel.h"
#include "models/statics/Route.h"

namespace qwd {

// The links of routes across area borders (collection "routerels"). A
// master-data relation: building a row writes `prevRouteSID`, `prevRoute`,
// `nextRouteSID` and `nextRoute` into the route of `routeSID`, all four every
// time (a later row for the same route wins). No column check, no dictionary,
// no finders.
class RouteRelation : public BaseModel<RouteRelation> {
 public:
  using Target = Route;
  static constexpr const char* collectionName = "routerels";
  static const Schema<RouteRelation>& schema();

  Text staticID = std::string();
  Text routeSID;
  Text prevRouteSID;
  Text nextRouteSID;
  Ref<Route> thisRoute, prevRoute, nextRoute;

  void afterColumns() { staticID = std::string(); }
  // Applies the row. Throws platform::Error when `routeSID` names no route.
  void build();
};

}  // namespace qwd
