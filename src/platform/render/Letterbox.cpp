#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox::Letterbox(int stageWidth, int stageHeight, int windowWidth, int windowHeight) {
  double sw = std::max(1, stageWidth), sh = std::max(1, stageHeight);
  double ww = std::max(1, windowWidth), wh = std::max(1, windowHeight);
  scale_ = std::min(ww / sw, wh / sh);
  width_ = static_cast<int>(std::lround(sw * scale_));
  height_ = static_cast<int>(std::lround(sh * scale_));
  x_ = (static_cast<int>(ww) - width_) / 2;
  y_ = (static_cast<int>(wh) - height_) / 2;
}

}  // namespace platform
