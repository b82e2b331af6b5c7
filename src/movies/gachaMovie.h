#pragma once

#include <memory>
#include <string>

#include "movies/FrameAction.h"
#include "movies/SoundMovie.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The draw movie of the normal contract (full variant): 143 frames; frame 1
// waits for the host, "start" (frame 2) and frame 92 play their sounds, frame
// 143 stops and ends the movie. The Low variant and the special and area
// movies add the rarity reveal (gachaMovieLow).
class gachaMovie : public SoundMovie {
 public:
  static constexpr int kLastFrame = 143;
  static constexpr const char* kStartSound = "bgm_next_area";
  static constexpr const char* kRevealSound = "potion_se";

  explicit gachaMovie(std::shared_ptr<const platform::Symbol> symbol);

  // The rarity symbol `chara` is to show ("SSR" ... "ESA"); set by the host
  // of the special and area movies before playing.
  std::string flag;

  static std::vector<SymbolUse> symbolUses();

 protected:
  void waitForHost();
  void startSound();
  void revealSound();
  void end();

 private:
  static const FrameAction<gachaMovie> kScript[];
};

}  // namespace qwd
