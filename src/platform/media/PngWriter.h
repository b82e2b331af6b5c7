#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace platform {

// Encodes bitmap data as PNG (8-bit RGBA, or RGB for an opaque picture).
class PngWriter {
 public:
  // Throws platform::Error when the picture is empty or encoding fails.
  static std::vector<uint8_t> encode(const BitmapData& bitmap);
  // Writes the PNG to `path` through a temporary file renamed into place, so
  // the file is whole or untouched. Throws platform::Error on failure.
  static void writeFile(const BitmapData& bitmap, const std::string& path);
};

}  // namespace platform
