#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Geometry.h"
#include "platform/render/SoftwareRasterizer.h"

namespace platform {

class DisplayObject;

// A picture of the stage kept from one frame to the next, as StageCapture
// draws it: each update redraws only the areas where the drawing changed
// since the one before (the pieces of SoftwareRasterizer::pieces compared
// place by place), and leaves the same pixels as a full capture would.
class IncrementalCapture {
 public:
  IncrementalCapture(int width, int height, uint32_t background = 0xFFFFFF);

  // Brings the picture up to date with `stage` and returns it (valid until
  // the next update).
  const BitmapData& update(const DisplayObject& stage);

  // The areas the last update redrew (the whole picture on the first).
  const std::vector<Rect>& redrawn() const { return redrawn_; }

 private:
  BitmapData frame_;
  uint32_t background_;
  bool drawn_ = false;
  std::vector<SoftwareRasterizer::Piece> last_;
  std::vector<Rect> redrawn_;
};

}  // namespace platform
