#pragma once

#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"

namespace qwd {

// Cuts a bitmap into a grid of equal pieces, each a new bitmap placed where
// its part lay in the source, so that the pieces together look like it.
class BitmapImageSlicer {
 public:
  // Throws platform::Error for a bitmap without picture data.
  explicit BitmapImageSlicer(std::shared_ptr<platform::Bitmap> bitmap);

  // columns × rows pieces of (width ÷ columns) × (height ÷ rows) px, row by
  // row from the top left, unsmoothed. Throws platform::Error unless both
  // counts are at least 1.
  std::vector<std::shared_ptr<platform::Bitmap>> getSlicedBitmap(int columns = 1, int rows = 1) const;

 private:
  std::shared_ptr<platform::Bitmap> _origine_bitmap;
};

}  // namespace qwd
