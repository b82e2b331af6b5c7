/*
 * Starts a load for each picture and joins them, giving null pictures an already resolved null so
 * that results keep the indexes of the input.
 */
#include "models/app/PictureLoads.h"

#include "models/statics/Image.h"

namespace qwd {

platform::Promise<PictureLoads::Bitmaps> PictureLoads::bitmapsOf(const std::vector<std::shared_ptr<Image>>& pictures) {
  std::vector<platform::Promise<std::shared_ptr<platform::BitmapData>>> loads;
  loads.reserve(pictures.size());
  for (const auto& p : pictures)
    loads.push_back(p ? p->getBmpDataPromise() : platform::Promise<std::shared_ptr<platform::BitmapData>>::resolved(nullptr));
  return platform::all(loads);
}

}  // namespace qwd
