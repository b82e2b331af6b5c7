#pragma once

#include <memory>

#include "movies/FrameAction.h"
#include "platform/display/MovieClip.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The level-up movie: frame 1 waits for the host, "start" follows; frame 35
// shows "Lv." and `level` in `now`, frame 66 "Lv." and `level` + 1 in
// `next`; frame 120 stops and ends it.
class levelUpEvent : public platform::MovieClip {
 public:
  static constexpr int kLastFrame = 120;

  explicit levelUpEvent(std::shared_ptr<const platform::Symbol> symbol);

  // The player's level after the change minus one, set by the host, so the
  // movie shows one step ending at the new level.
  double level = 0;

  static std::vector<SymbolUse> symbolUses();

 private:
  void waitForHost();
  void showNow();
  void showNext();
  void end();
  static const FrameAction<levelUpEvent> kScript[];
};

}  // namespace qwd
