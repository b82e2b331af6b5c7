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
  // The property that marks an object (and all below it) as private: a
  // device-change code, say. A capture for sharing leaves it out.
  static constexpr const char* PRIVATE_PROP = "privateContent";

  static BitmapData capture(const DisplayObject& stage, int width = 640, int height = 960, uint32_t background = 0xFFFFFF);
  // As `capture`, with every visible object marked PRIVATE_PROP (true) left
  // out, for a picture that leaves the device (a social post).
  static BitmapData captureForSharing(DisplayObject& stage, int width = 640, int height = 960,
                                      uint32_t background = 0xFFFFFF);
  // Captures and writes a PNG file (whole or not at all); throws platform::Error on failure.
  static void toPng(const DisplayObject& stage, const std::string& path, int width = 640, int height = 960,
                    uint32_t background = 0xFFFFFF);
};

}  // namespace platform
