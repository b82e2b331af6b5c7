/*
 * Cuts a picture by drawing the whole source once per grid cell, shifted so that the cell's corner
 * falls on the origin of a small new bitmap. The constructor refuses a missing picture, which lets
 * the slicing read the source without further tests. The source itself is left unchanged.
 */
#include "utils/BitmapImageSlicer.h"

#include "platform/core/Error.h"
#include "utils/imgController.h"

namespace qwd {

BitmapImageSlicer::BitmapImageSlicer(std::shared_ptr<platform::Bitmap> bitmap) : _origine_bitmap(std::move(bitmap)) {
  if (!_origine_bitmap || !_origine_bitmap->bitmapData()) throw platform::Error("nothing to slice: no picture");
}

std::vector<std::shared_ptr<platform::Bitmap>> BitmapImageSlicer::getSlicedBitmap(int columns, int rows) const {
  if (columns < 1 || rows < 1) throw platform::Error("a picture is sliced into at least one column and one row");
  const platform::BitmapData& src = *_origine_bitmap->bitmapData();
  const double pw = static_cast<double>(src.width()) / columns;
  const double ph = static_cast<double>(src.height()) / rows;
  const platform::Rect piece{0, 0, pw, ph};
  std::vector<std::shared_ptr<platform::Bitmap>> pieces;
  // The cast comes before the product, so the multiplication is done in size_t and not in int.
  pieces.reserve(static_cast<size_t>(columns) * rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      auto data = std::make_shared<platform::BitmapData>(static_cast<int>(pw), static_cast<int>(ph), true,
                                                         imgController::kClear);
      // For a source 90 px wide in 3 columns pw is 30: column 2 draws the source shifted by -60,
      // and the piece is then placed at x = 60.
      data->draw(src, platform::Matrix::translation(-pw * c, -ph * r), {}, platform::BlendMode::Normal, &piece, false);
      auto bmp = std::make_shared<platform::Bitmap>(std::move(data));
      bmp->setPosition(pw * c, ph * r);
      pieces.push_back(std::move(bmp));
    }
  }
  return pieces;
}

}  // namespace qwd
