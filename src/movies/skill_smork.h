#pragma once

#include <memory>

#include "movies/FrameAction.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// The skill-up effect inside the power-up movie (its `skill`): frame 1
// stops; "start" (frame 2) shows the logo of the skill that rose, "battle"
// before "siege", as the holding movie's flags say; frame 47 stops.
class skill_smork : public platform::MovieClip {
 public:
  static constexpr int kLastFrame = 47;

  explicit skill_smork(std::shared_ptr<const platform::Symbol> symbol);

 private:
  void waitForHost();
  void showLogo();
  void end();
  static const FrameAction<skill_smork> kScript[];
};

}  // namespace qwd
