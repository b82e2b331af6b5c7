#pragma once

#include <memory>

#include "movies/FrameAction.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// A flag on the besieged castle: frame 1 stops; played from "win" (the
// castle fell) it starts its cloth `flag` again from "start" at frame 41
// and stops at frame 79.
class castle_flag : public platform::MovieClip {
 public:
  static constexpr int kClothFrame = 41;
  static constexpr int kLastFrame = 79;
  explicit castle_flag(std::shared_ptr<const platform::Symbol> symbol);

 private:
  void hold();
  void wave();
  static const FrameAction<castle_flag> kScript[];
};

}  // namespace qwd
