#pragma once

#include <vector>

#include "models/BaseModel.h"

namespace qwd {

class Area;
class Place;

// A path of one area through some of its places (collection "routes"),
// ordered by its area's `index` x 1000 plus `numInArea`; a route whose area
// is unknown sorts last. The route relation writes the links across area
// borders.
class Route : public BaseModel<Route> {
 public:
  static constexpr const char* collectionName = "routes";
  static const Schema<Route>& schema();

  Text staticID;
  Text name;
  Text areaSID;
  double numInArea = kNaN;
  Text prevAreaSID;
  Text nextAreaSID;
  Text placeSIDsToTraceStr;

  // Written by the route relation; null until a relation row names the route.
  Text prevRouteSID;
  Text nextRouteSID;
  Ref<Route> prevRoute;
  Ref<Route> nextRoute;

  // Set by `build`.
  Ref<Area> area, prevArea, nextArea;
  // The places of the column ordered by `numInArea` (equal numbers keep the
  // column's order); a key that names no place is left out and logged.
  RefList<Place> placesToTrace;
  platform::Value placeNumsToTrace;  // list of numbers

  void build();
  static double sortKey(const Route& r);

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
  using BaseModel::sort;
};

}  // namespace qwd
