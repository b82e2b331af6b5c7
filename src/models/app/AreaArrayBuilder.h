#pragma once

#include <string>
#include <vector>

#include "models/app/AreaObject.h"

namespace qwd {

// Builds the area list of the world map in one pass over every area, route
// and place of the master data.
class AreaArrayBuilder {
 public:
  // Every area by `index` ascending, each with its routes and its places
  // built at once (pictures left undecoded). A place whose row cannot be
  // built (an unknown type, a quest place without a boss) is logged by its
  // staticID and left out: its slot in `pointArray` is null, so the other
  // places keep their numbers.
  static std::vector<AreaObject> makeAreaArray();
  // True when at least one place of the list was built.
  static bool hasPlayablePlace(const std::vector<AreaObject>& areas);
};

}  // namespace qwd
