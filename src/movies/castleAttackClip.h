#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

namespace qwd {

// The siege's attack clips `castleStoneMc` and `castle_attack_ladder`:
// frame 1 stops; played from "start" each stops at its last frame (34 and
// 52 frames long), where the battle takes the clip away.
class castleAttackClip : public platform::MovieClip {
 public:
  explicit castleAttackClip(std::shared_ptr<const platform::Symbol> symbol);
};

}  // namespace qwd
