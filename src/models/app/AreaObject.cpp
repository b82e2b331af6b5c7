/*
 * Loads an area's intro pictures by handing its slides to the shared loader.
 */
#include "models/app/AreaObject.h"

#include "models/app/PictureLoads.h"

namespace qwd {

platform::Promise<std::vector<std::shared_ptr<platform::BitmapData>>> AreaObject::getSlides() const {
  return PictureLoads::bitmapsOf(slides);
}

}  // namespace qwd
