#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/display/BitmapData.h"

namespace platform {

// Turns PNG and JPEG bytes into bitmap data (the format is told by the
// bytes, not by the name).
class ImageDecoder {
 public:
  // The picture, transparent. Bytes that do not decode give an empty (0 × 0)
  // picture; the failure is logged once per `name` (the picture's name, for
  // the log only).
  static BitmapData decode(std::span<const uint8_t> bytes, std::string_view name);

  static bool looksLikePng(std::span<const uint8_t> bytes);
  static bool looksLikeJpeg(std::span<const uint8_t> bytes);
  // Forgets which pictures were reported as not decoding, so that each is
  // reported once again (the state at process start).
  static void resetClassState();
};

}  // namespace platform
