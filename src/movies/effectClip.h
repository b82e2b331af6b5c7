#pragma once

#include <memory>

#include "platform/display/MovieClip.h"

namespace qwd {

// A one-shot effect inside the growth movies (the excellent and level-up
// flashes, the skill-up logo, the promotion's skill effects): frame 1 stops
// and shows nothing, so the effect is unseen until its host plays it from a
// label; it then stops on the last frame of that label's stretch (the frame
// before the next label, or its last frame) and stays there.
class effectClip : public platform::MovieClip {
 public:
  explicit effectClip(std::shared_ptr<const platform::Symbol> symbol);
};

}  // namespace qwd
