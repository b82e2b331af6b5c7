#pragma once

#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace platform {

class DisplayObject;

// A picture of the whole stage as it would show: everything on the stage
// drawn by the software rasteriser over an opaque background.
class StageCapture {
 public:
  static BitmapData capture(const DisplayObject& stage, int width = 640, int height = 960, uint32_t background = 0xFFFFFF);
  // Captures and writes a PNG file (whole or not at all); throws platform::Error on failure.
  static void toPng(const DisplayObject& stage, const std::string& path, int width = 640, int height = 960,
                    uint32_t background = 0xFFFFFF);
};

}  // namespace platform
