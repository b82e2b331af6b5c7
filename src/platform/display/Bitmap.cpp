/*
 * Gives a bitmap its area from the shared data, and answers a hit with no target object, only
 * whether the point lies on the picture.
 */
#include "platform/display/Bitmap.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, PixelSnapping snapping, bool smoothing)
    : data_(std::move(data)), snapping_(snapping), smoothing_(smoothing) {}

Rect Bitmap::contentBounds() const {
  if (!data_ || data_->disposed()) return {};
  return {0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

PointerHit Bitmap::hitLocal(Point local, Point) { return {nullptr, hitContent(local)}; }

}  // namespace platform
