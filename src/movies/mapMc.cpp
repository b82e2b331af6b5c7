/*
 * Resets the transform of `map_base` once, at construction; no frame script here touches it again.
 */
#include "movies/mapMc.h"

namespace qwd {

mapMc::mapMc(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  auto base = child("map_base");
  base->setPosition(0, 0);
  base->setScaleX(1);
  base->setScaleY(kBaseScaleY);
  base->setRotation(0);
  base->setRotationX(0);
  base->setRotationY(0);
  base->setZ(0);
}

}  // namespace qwd
