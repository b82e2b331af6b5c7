#pragma once

#include <memory>

#include "movies/FrameAction.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// A siege attack clip (the stone): frame 1 stops; played from "start" it
// stops at frame 34, its last frame, where the battle takes it away.
class castleStoneMc : public platform::MovieClip {
 public:
  static constexpr int kLastFrame = 34;
  explicit castleStoneMc(std::shared_ptr<const platform::Symbol> symbol);

 private:
  void hold();
  static const FrameAction<castleStoneMc> kScript[];
};

}  // namespace qwd
