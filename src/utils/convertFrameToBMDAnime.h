#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// A baked animation: every frame of a timeline clip drawn once into a frame
// sheet (rows of at most 1024 px), then shown one frame per call by copying
// it into a single frame bitmap. One instance per animation.
class convertFrameToBMDAnime {
 public:
  static constexpr double kRowWidth = 1024;
  static constexpr double kLayoutWidth = 640;

  // What `convert` hands back: the bitmap to add to the screen and the two
  // calls that drive it (they act on this instance, which must outlive them).
  struct Baked {
    std::shared_ptr<platform::Bitmap> bmp;
    std::function<void(bool)> nextFrame;
    std::function<void()> end;
  };

  // Bakes every frame of `clip`, which is left standing on its last frame.
  Baked convert(platform::MovieClip& clip);
  // Shows the next frame: copied to its centring point when `centred`, to
  // (0, 0) otherwise, cut at the frame bitmap's edges. After the last frame
  // the next call shows the first again; `endFlag` turns true once the last
  // frame has been shown. Does nothing after `end`.
  void nextFrame(bool centred = true);
  // Releases the frame sheet and the frame bitmap.
  void end();

  bool endFlag = false;

  // The packing, for those who place the bitmap.
  unsigned TOTAL = 0;
  double totalW = 0, totalH = 0, maxW = 0, maxH = 0;
  const std::vector<platform::Rect>& rects() const { return rects_; }
  const std::vector<platform::Point>& points() const { return points_; }
  const std::shared_ptr<platform::BitmapData>& sheet() const { return bmd_; }
  const std::shared_ptr<platform::BitmapData>& frameBitmap() const { return bmd2_; }

 private:
  std::shared_ptr<platform::BitmapData> bmd_;
  std::shared_ptr<platform::BitmapData> bmd2_;
  std::shared_ptr<platform::Bitmap> bmp_;
  std::vector<platform::Rect> rects_;
  std::vector<platform::Point> points_;
  unsigned animeIndex_ = 0;
};

}  // namespace qwd
