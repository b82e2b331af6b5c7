#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"

namespace qwd {

// Turns a drawn clip into a bitmap picture in a container of its own. Only
// the last conversion is held; each conversion replaces the previous one.
class convertBmp {
 public:
  // Rasterises `clip`: a transparent picture as large as the clip's
  // displayed width and height (whole pixels, cut down), the clip drawn
  // into it unscaled with the top-left corner of its own bounds at (0, 0).
  // The clip leaves its parent (if any). Returns a new container at the
  // clip's former x and y holding a smoothed bitmap of the picture with
  // automatic pixel snapping; the caller adds the container where it wants.
  // Throws platform::Error for a null clip.
  std::shared_ptr<platform::Sprite> convertToBmp(const std::shared_ptr<platform::DisplayObject>& clip);

  // Frees the picture of the last conversion and takes its bitmap out of
  // its container. Does nothing before the first conversion.
  void deleteBmp();

  const std::shared_ptr<platform::DisplayObject>& lastClip() const { return clip_; }
  const std::shared_ptr<platform::BitmapData>& picture() const { return picture_; }
  const std::shared_ptr<platform::Bitmap>& bitmap() const { return bitmap_; }
  const platform::Matrix& drawingTransform() const { return matrix_; }
  const std::shared_ptr<platform::Sprite>& container() const { return container_; }

 private:
  std::shared_ptr<platform::DisplayObject> clip_;
  std::shared_ptr<platform::BitmapData> picture_;
  std::shared_ptr<platform::Bitmap> bitmap_;
  platform::Matrix matrix_;
  std::shared_ptr<platform::Sprite> container_;
};

}  // namespace qwd
