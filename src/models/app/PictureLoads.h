#pragma once

#include <memory>
#include <vector>

#include "platform/core/Promise.h"

namespace platform {
class BitmapData;
}

namespace qwd {

class Image;

// Decodes a list of pictures for the view objects' loading operations.
class PictureLoads {
 public:
  using Bitmaps = std::vector<std::shared_ptr<platform::BitmapData>>;
  // Resolves with one bitmap per picture, in order (null for a null
  // picture); rejects with the first picture that cannot be loaded. A
  // picture decoded before resolves at once.
  static platform::Promise<Bitmaps> bitmapsOf(const std::vector<std::shared_ptr<Image>>& pictures);
};

}  // namespace qwd
