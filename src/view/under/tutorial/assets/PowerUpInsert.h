#pragma once

#include <memory>

#include "movies/FrameAction.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// The power-up movie insert of the tutorial (`s20_強化アニメ_468`), placed
// on a scene that holds itself while it plays. Frame 1 sets `count` 0,
// `lightness` 0, `level` 1 and `repeatNum` 1; frame 5 plays `powerupMc`
// from "start" when the scene's `ios` flag is set; frame 184 starts the
// gauge `mixGauge.bar` on "top" and fills it once per level left (showing
// "Lv:" and level + count); frame 192 loops back to "repeat" while levels
// are left, brightening the ball ring of `ballRingMc` one step, and goes to
// "end" once none are; frame 193 starts the balls' 300-ms fade timer;
// frame 368 plays the scene on. The fade timer ends with the insert.
class PowerUpInsert : public platform::MovieClip {
 public:
  static constexpr int kBalls = 5;
  static constexpr int kFadeMs = 300;

  explicit PowerUpInsert(std::shared_ptr<const platform::Symbol> symbol);
  ~PowerUpInsert() override;

  int count = 0;
  int level = 1;
  int repeatNum = 1;
  double lightness = 0;

  bool fading() const { return fade_ && fade_->running(); }

 private:
  void init();
  void powerUp();
  void startGauge();
  void repeatOrEnd();
  void fadeBalls();
  void resumeScene();
  void brighten();
  void fadeStep();
  std::shared_ptr<platform::DisplayObject> ball(int i) const;
  static const FrameAction<PowerUpInsert> kScript[];

  std::unique_ptr<platform::Timer> fade_;
};

}  // namespace qwd
