#pragma once

#include <array>
#include <memory>

#include "movies/FrameAction.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class mixMc;

// The gauge bar inside the power-up movie (its `mixGauge.bar`). It reads and
// writes the fields of the movie that holds it (M below, its grandparent):
// on "top" it fills once per whole level left in M's `repeatNum` (raising
// M's `count` and showing the new level on `levelup`), then once to the mark
// of the remaining tenth, where it stops and raises `count` past
// `repeatNum`; with nothing left it goes to "init", where M's excellent
// effect plays when M's `excellent` is set. Outside a power-up movie its
// scripts only stop it.
class mixGaugeBar : public platform::MovieClip {
 public:
  static constexpr int kFillEnd = 33;
  // The frames of the marks of 1 to 9 tenths.
  static constexpr std::array<int, 10> kMarkFrames = {0, 5, 8, 11, 14, 17, 20, 23, 27, 30};

  explicit mixGaugeBar(std::shared_ptr<const platform::Symbol> symbol);

  // block[n]: the fill stops on the mark of n tenths (1 to 9; 0 unused).
  std::array<bool, 10> block{};

 private:
  mixMc* movie() const;
  void init();
  void top();
  void fillEnd();
  void mark(int tenths);
  static const FrameAction<mixGaugeBar> kScript[];
};

}  // namespace qwd
