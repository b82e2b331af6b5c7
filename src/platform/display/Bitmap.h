#pragma once

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// A display object that shows bitmap data at its own origin, one pixel per
// unit. The data is shared: changing it changes every bitmap that shows it.
// A bitmap is no pointer target of its own: a press on it goes to the
// nearest interactive ancestor.
class Bitmap : public DisplayObject {
 public:
  enum class PixelSnapping { Never, Auto, Always };

  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, PixelSnapping snapping = PixelSnapping::Auto,
                  bool smoothing = false);

  const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
  void setBitmapData(std::shared_ptr<BitmapData> data) {
    data_ = std::move(data);
    contentChanged();
  }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool v) { smoothing_ = v; }
  PixelSnapping pixelSnapping() const { return snapping_; }
  void setPixelSnapping(PixelSnapping s) { snapping_ = s; }

  // The data's area; empty without data or after the data is disposed.
  Rect contentBounds() const override;
  bool hitContent(Point local) const override { return contentBounds().contains(local); }

 protected:
  PointerHit hitLocal(Point local, Point stagePoint) override;

 private:
  std::shared_ptr<BitmapData> data_;
  PixelSnapping snapping_;
  bool smoothing_;
};

}  // namespace platform
