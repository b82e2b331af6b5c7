#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace qwd {

// Places pictures in clips and makes scaled copies of them. Every new
// picture made here starts as white at alpha 0 (fully transparent).
class imgController {
 public:
  static constexpr uint32_t kClear = 0x00FFFFFF;

  // A new bitmap of `data` (no smoothing) at (x, y), added to `clip`.
  std::shared_ptr<platform::Bitmap> addBitmapForMc(std::shared_ptr<platform::BitmapData> data,
                                                   platform::DisplayObjectContainer& clip, double x = 0,
                                                   double y = 0);
  std::shared_ptr<platform::Bitmap> addBitmapForSprite(std::shared_ptr<platform::BitmapData> data,
                                                       platform::Sprite& sprite, double x = 0, double y = 0);
  // A new w × h picture with the loaded picture drawn into it scaled to
  // fit; smoothed only on devices that afford it (TempStore). Throws
  // platform::Error unless both sizes are above 0.
  std::shared_ptr<platform::BitmapData> draw(const platform::BitmapData& picture, double w, double h);
  // A new ceil(w) × ceil(h) picture with `data` drawn into it scaled by
  // w ÷ its width and h ÷ its height, smoothed. Throws platform::Error
  // unless both sizes are above 0.
  std::shared_ptr<platform::BitmapData> resize(const platform::BitmapData& data, double w, double h);

 private:
  static std::shared_ptr<platform::BitmapData> scaledCopy(const platform::BitmapData& src, double w, double h,
                                                          bool smoothing);
};

}  // namespace qwd
