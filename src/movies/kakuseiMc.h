#pragma once

#include <memory>

#include "movies/FrameAction.h"
#include "movies/SoundMovie.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The awakening movie of a promoted card (both variants run these scripts):
// frame 1 waits for the host; "start" (frame 2) and frame 190 play their
// sounds; the skill effects start on frames 110 and 164; the card in
// `cardLayer` shows from frame 222 and fades out over frames 313 to 322;
// frame 345 stops and ends it. Its sounds play out after it is removed.
class kakuseiMc : public SoundMovie {
 public:
  static constexpr int kLastFrame = 345;
  static constexpr const char* kStartSound = "bgm_shoukaku";
  static constexpr const char* kPowerUpSound = "power_up_se";

  explicit kakuseiMc(std::shared_ptr<const platform::Symbol> symbol);

  static std::vector<SymbolUse> symbolUses();

 private:
  void waitForHost();
  void startSound();
  void battleSkill();
  void siegeSkill();
  void powerUpSound();
  void showCard();
  void fadeCard();
  void end();
  static const FrameAction<kakuseiMc> kScript[];
};

}  // namespace qwd
