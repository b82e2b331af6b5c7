#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

namespace qwd {

// The tiltable holder of the area map: on construction its `map_base`
// becomes a 3D object whose transform is the identity but for a vertical
// scale of 0.999908 (the area map page tilts the whole clip about its
// horizontal axis).
class mapMc : public platform::MovieClip {
 public:
  static constexpr double kBaseScaleY = 0.999908;

  explicit mapMc(std::shared_ptr<const platform::Symbol> symbol);
};

}  // namespace qwd
