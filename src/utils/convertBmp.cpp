/*
 * Draws a clip into an off-screen picture and wraps it in a bitmap inside a new container that
 * takes over the clip's position. The results stay in the members until the next conversion
 * overwrites them, and deleteBmp works on that last set alone.
 */
#include "utils/convertBmp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qwd {

std::shared_ptr<platform::Sprite> convertBmp::convertToBmp(const std::shared_ptr<platform::DisplayObject>& clip) {
  if (!clip) throw platform::Error("convertBmp: no clip to convert");
  // Sizes are cut down to whole pixels; an empty clip gives an empty picture.
  auto side = [](double v) {
    // NaN and infinity are turned into 0 before the cast, which is undefined for them; 99.7
    // becomes 99.
    return std::isfinite(v) && v > 0 ? static_cast<int>(std::min(v, double{platform::BitmapData::kMaxSide})) : 0;
  };
  auto picture = std::make_shared<platform::BitmapData>(side(clip->width()), side(clip->height()), true, 0x00000000);
  platform::Rect own = clip->getBounds(clip.get());
  // Content whose bounds start at (-10, -20) is shifted by (10, 20), so the part left of and above
  // the clip's own origin is not cut off.
  platform::Matrix m = platform::Matrix::translation(-own.x, -own.y);
  picture->draw(*clip, m);
  double x = clip->x(), y = clip->y();
  clip->removeFromParent();

  auto bitmap = std::make_shared<platform::Bitmap>(picture, platform::Bitmap::PixelSnapping::Auto, true);
  auto container = std::make_shared<platform::Sprite>();
  container->setPosition(x, y);
  container->addChild(bitmap);

  clip_ = clip;
  picture_ = std::move(picture);
  bitmap_ = std::move(bitmap);
  matrix_ = m;
  container_ = container;
  return container;
}

void convertBmp::deleteBmp() {
  if (picture_) picture_->dispose();
  if (bitmap_) bitmap_->removeFromParent();
}

}  // namespace qwd
