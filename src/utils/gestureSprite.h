#pragma once

#include "platform/display/Sprite.h"

namespace qwd {

// A cell of the gesture grid (or the tap area, whose `num` stays 0).
class gestureSprite : public platform::Sprite {
 public:
  double num = 0;
};

}  // namespace qwd
