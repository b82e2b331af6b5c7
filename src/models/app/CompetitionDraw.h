#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "models/app/GestureObject.h"
#include "platform/core/SeededRandom.h"
#include "utils/random/RandomUniformedPercent.h"

namespace qwd {

// The gestures of one training competition, drawn one per turn with a
// difficulty that rises with the turn count. The stage of the draw counter
// weighs the four lower regular rarities (a repeat-damped chooser), then one
// gesture of the drawn rarity is picked uniformly by a seeded generator of
// the draw's own. Both are seeded from the plain random source at
// construction. Lives as long as the game that made it; event thread only.
class CompetitionDraw {
 public:
  static constexpr const char* NO_GESTURES = "競技会に出せるジェスチャーがありません";

  struct Stage {
    int firstDraw;  // the first draw counter of the stage
    std::array<double, 4> weights;  // "N", "HN", "R", "HR"
    bool mayHide;
  };
  // Stage by draw counter, lowest first; the last one holds from its first
  // draw on.
  static constexpr std::array<Stage, 5> kStages = {{
      {1, {100, 0, 0, 0}, false},
      {11, {50, 50, 0, 0}, false},
      {21, {20, 40, 40, 0}, false},
      {31, {25, 25, 25, 25}, false},
      {41, {25, 25, 25, 25}, true},
  }};
  static constexpr std::array<const char*, 4> kRarities = {"N", "HN", "R", "HR"};

  // Groups the gestures by rarity. Throws platform::Error NO_GESTURES when
  // none of them has one of the four drawn rarities.
  explicit CompetitionDraw(const std::vector<std::shared_ptr<GestureObject>>& gestures);

  // `undo` false: the gesture of the next turn, its `canBeTransparent` set
  // for the stage (the object is shared: the flag tells the latest draw);
  // the counter goes up by one. `undo` true: the counter goes back by one
  // (so the next turn is drawn at the same step) and null is returned.
  // A drawn rarity without gestures gives one of the nearest lower rarity
  // that has some, else of the nearest higher one.
  std::shared_ptr<GestureObject> operator()(bool undo = false);

  int drawCounter() const { return counter_; }

 private:
  static size_t stageOf(int counter);
  const std::vector<std::shared_ptr<GestureObject>>& gesturesNear(size_t rarityIndex) const;

  std::array<std::vector<std::shared_ptr<GestureObject>>, kRarities.size()> byRarity_;
  int counter_ = 1;
  std::optional<size_t> previousStage_;
  RandomUniformedPercent chooser_;
  platform::SeededRandom generator_;
};

}  // namespace qwd
