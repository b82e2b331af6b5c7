/*
 * Supplies the picture loading of a place object, whose other data is already filled in. A holder
 * can be asked for its bitmap as it stands or for a promise that loads it, and both give null
 * without a picture.
 */
#include "models/app/PlaceObject.h"

#include "models/app/EnemyEntryMaker.h"
#include "models/app/PictureLoads.h"
#include "models/statics/Image.h"

namespace qwd {

std::shared_ptr<platform::BitmapData> PlaceObject::Holder::img() const {
  return picture ? picture->getBmpData() : nullptr;
}

platform::Promise<std::shared_ptr<platform::BitmapData>> PlaceObject::Holder::getImage() const {
  if (!picture) return platform::Promise<std::shared_ptr<platform::BitmapData>>::resolved(nullptr);
  return picture->getBmpDataPromise();
}

platform::Promise<std::vector<std::shared_ptr<platform::BitmapData>>> PlaceObject::Floor::getBackgrounds() const {
  return PictureLoads::bitmapsOf(backgrounds);
}

platform::Promise<void> PlaceObject::build() const {
  std::vector<std::shared_ptr<EnemyEntry>> entries;
  for (const auto& group : monsters) entries.insert(entries.end(), group.entry.begin(), group.entry.end());
  // In the battle form the boss entries are left out because the pictures of `monsters` already
  // cover them.
  if (form != Form::Battle) entries.insert(entries.end(), boss.entry.begin(), boss.entry.end());
  return EnemyEntryMaker::decodePictures(entries);
}

}  // namespace qwd
