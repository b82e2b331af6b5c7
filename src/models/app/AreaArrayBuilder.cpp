/*
 * Turns the sorted areas into map objects, picking each area's routes and places by comparing area
 * ids, so both full lists are walked once per area. Places go through PlaceObjectBuilder, and a
 * platform::Error from it costs only that one slot. hasPlayablePlace then tells a list with
 * nothing but null slots from a usable one.
 */
#include "models/app/AreaArrayBuilder.h"

#include "models/app/PlaceObjectBuilder.h"
#include "models/statics/Area.h"
#include "models/statics/Image.h"
#include "models/statics/Place.h"
#include "models/statics/Route.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace qwd {

std::vector<AreaObject> AreaArrayBuilder::makeAreaArray() {
  std::vector<AreaObject> out;
  const auto areas = Area::getSortedInstancesByNumber();
  out.reserve(areas.size());
  for (size_t n = 0; n < areas.size(); ++n) {
    const Area& area = *areas[n];
    AreaObject a;
    a.staticID = area.staticID.str();
    a.name_id = area.name.str();
    a.map = area.mapImage.row();
    a.mov_sound = area.movieSoundClass.str();
    for (const auto& img : area.imagesOfInitialMovie) a.slides.push_back(img.row());
    for (const auto& r : Route::instances())
      if (r->areaSID == area.staticID) a.routeData.push_back(RouteObject::getRouteObject(*r));
    for (const auto& p : Place::instances()) {
      if (p->areaSID != area.staticID) continue;
      try {
        a.pointArray.push_back(std::make_shared<const PlaceObject>(PlaceObjectBuilder::getPlaceObject(*p)));
      } catch (const platform::Error& e) {
        platform::logLine("makeAreaArray: the place " + p->staticID.str() + " is left out: " + e.message());
        // The null holds the slot: when the second of three places fails, the third still sits at
        // index 2.
        a.pointArray.push_back(nullptr);
      }
    }
    a.area_num = static_cast<double>(n);
    out.push_back(std::move(a));
  }
  return out;
}

// Also false for an empty list and for areas without places.
bool AreaArrayBuilder::hasPlayablePlace(const std::vector<AreaObject>& areas) {
  for (const auto& a : areas)
    for (const auto& p : a.pointArray)
      if (p) return true;
  return false;
}

}  // namespace qwd
