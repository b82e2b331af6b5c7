/*
 * Wraps pictures in bitmaps placed on a parent clip, and renders scaled copies into new pictures.
 * Both placing methods end in `placed` and both copying methods in `scaledCopy`, where the size
 * checks are made once for both.
 */
#include "utils/imgController.h"

#include <cmath>

#include "models/TempStore.h"
#include "platform/core/Error.h"
#include "platform/core/Value.h"

namespace qwd {

namespace {

// The parent shares ownership of the new bitmap, so a caller may drop the result and the picture
// stays on display.
std::shared_ptr<platform::Bitmap> placed(std::shared_ptr<platform::BitmapData> data,
                                         platform::DisplayObjectContainer& parent, double x, double y) {
  auto bmp = std::make_shared<platform::Bitmap>(std::move(data));
  bmp->setSmoothing(false);
  bmp->setPosition(x, y);
  parent.addChild(bmp);
  return bmp;
}

}  // namespace

std::shared_ptr<platform::Bitmap> imgController::addBitmapForMc(std::shared_ptr<platform::BitmapData> data,
                                                                platform::DisplayObjectContainer& clip, double x,
                                                                double y) {
  return placed(std::move(data), clip, x, y);
}

std::shared_ptr<platform::Bitmap> imgController::addBitmapForSprite(std::shared_ptr<platform::BitmapData> data,
                                                                    platform::Sprite& sprite, double x, double y) {
  return placed(std::move(data), sprite, x, y);
}

std::shared_ptr<platform::BitmapData> imgController::draw(const platform::BitmapData& picture, double w, double h) {
  // Smoothing follows a flag in `TempStore` that is read at each call, so a change to it affects
  // later copies only.
  return scaledCopy(picture, w, h, TempStore::iPhoneIsNewerThan4s);
}

std::shared_ptr<platform::BitmapData> imgController::resize(const platform::BitmapData& data, double w, double h) {
  return scaledCopy(data, w, h, true);
}

std::shared_ptr<platform::BitmapData> imgController::scaledCopy(const platform::BitmapData& src, double w, double h,
                                                                bool smoothing) {
  // The upper bound keeps a bad size from asking for gigabytes.
  constexpr double kLargest = 8192;
  // The test is written as a negated "all good" because NaN fails every comparison and is
  // therefore rejected too.
  if (!(w > 0 && h > 0 && w <= kLargest && h <= kLargest))
    throw platform::Error("a picture copy needs a width and a height from 1 to 8192, not " +
                          platform::numberToText(w) + " x " + platform::numberToText(h));
  // The scale factors below divide by these sizes.
  if (src.width() <= 0 || src.height() <= 0) throw platform::Error("cannot scale an empty picture");
  // A fractional size is rounded up so the scaled content fits: w = 99.2 gives 100 columns, the
  // last only partly covered. The scale itself uses the unrounded w, so a source 200 wide is drawn
  // at 0.496.
  auto out = std::make_shared<platform::BitmapData>(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)),
                                                    true, kClear);
  out->draw(src, platform::Matrix::scaling(w / src.width(), h / src.height()), {}, platform::BlendMode::Normal,
            nullptr, smoothing);
  return out;
}

}  // namespace qwd
