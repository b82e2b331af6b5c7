#pragma once

#include <memory>

#include "movies/FrameAction.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// A siege attack clip (the ladder): frame 1 stops; played from "start" it
// stops at frame 52, its last frame, where the battle takes it away.
class castle_attack_ladder : public platform::MovieClip {
 public:
  static constexpr int kLastFrame = 52;
  explicit castle_attack_ladder(std::shared_ptr<const platform::Symbol> symbol);

 private:
  void hold();
  static const FrameAction<castle_attack_ladder> kScript[];
};

}  // namespace qwd
