#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

namespace qwd {

// An event title banner: frame 1 stops and plays its flag `flg` from
// "start"; frame 2 stops. So the flag waves while the banner stands still.
class eventTitleMc : public platform::MovieClip {
 public:
  explicit eventTitleMc(std::shared_ptr<const platform::Symbol> symbol);
};

}  // namespace qwd
