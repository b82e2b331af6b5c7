#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/app/PlaceObject.h"
#include "models/app/RouteObject.h"
#include "platform/core/Promise.h"

namespace platform {
class BitmapData;
}

namespace qwd {

class Area;
class Image;

// An area of the world map as the area map, its route navigator and the
// story viewer read it.
struct AreaObject {
  std::string staticID;
  std::string name_id;
  std::shared_ptr<Image> map;
  std::string mov_sound;
  std::vector<RouteObject> routeData;  // catalogue order
  // Element n is the place whose `numInArea` is n; null where the place's
  // master data could not be built (the place is left out of play).
  std::vector<std::shared_ptr<const PlaceObject>> pointArray;
  double area_num = 0;  // position in the area list, equal to the area's `index`
  std::vector<std::shared_ptr<Image>> slides;

  // The bitmaps of the area's intro pictures, in order; rejects when one
  // cannot be loaded.
  platform::Promise<std::vector<std::shared_ptr<platform::BitmapData>>> getSlides() const;
};

}  // namespace qwd
